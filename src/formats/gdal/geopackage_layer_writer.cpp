#include "formats/gdal/geopackage_layer_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/gdal/gdal_point_layer_writer.h"
#include "formats/gdal/geopackage_point_blob.h"

namespace tanjova {

namespace {

// A table's or column's name as an SQL identifier: in double quotes, its own doubled.
std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// GDAL's column types for a GeoPackage's attributes.
const char* ColumnType(bool numeric) { return numeric ? "REAL" : "TEXT"; }

// The trigger through which GDAL keeps gpkg_ogr_contents' count of the layer's features
// as records are inserted one by one.
std::string CountTriggerName(const std::string& table) {
  return "trigger_insert_feature_count_" + table;
}

// Records inserted by one statement: an insert's own work (AUTOINCREMENT's sequence
// written back, the statement's start and end) then costs little per record, and the
// records held back stay few.
constexpr std::size_t kRowsPerInsert = 64;

// A record's cell held back for its insert: a null, a text or a blob (bytes at an offset
// in the writer's buffer), or a number.
struct Cell {
  enum Kind : unsigned char { kNull, kText, kNumber, kBlob };
  Kind kind = kNull;
  std::size_t offset = 0, size = 0;
  double number = 0.0;
};

class GeoPackageLayerWriter final : public PointLayerWriter {
 public:
  ~GeoPackageLayerWriter() override { Abort(); }

  bool Open(const std::string& path, const std::string& layerName, const LayerSystem& system,
            const std::vector<LayerColumn>& columns, bool threeD) override {
    threeD_ = threeD;
    {
      // GDAL makes the file whole but for its records.
      const std::unique_ptr<PointLayerWriter> gdal =
          NewGdalPointLayerWriter(LayerFormat::kGeoPackage);
      if (!gdal->Open(path, layerName, system, columns, threeD) || !gdal->Commit()) {
        error_ = gdal->error();
        return false;
      }
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      return Fail("cannot open the file");
    }
    // The file is a temporary one, renamed only once it is closed whole: a crash leaves
    // nothing under the final name, so SQLite need not journal or flush it as it goes.
    if (!Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN")) return false;
    if (!ReadLayer()) return false;
    for (const LayerColumn& column : columns) numeric_.push_back(column.numeric);
    if (columnNames_.size() != numeric_.size()) return Fail("GDAL made other columns", false);
    // The count trigger costs an update per record: the count is set once at the end.
    if (!countTrigger_.empty() && !Execute("DROP TRIGGER " + Quoted(CountTriggerName(table_)))) {
      return false;
    }
    return PrepareInsert();
  }

  bool AddColumn(const LayerColumn& column) override {
    // The records so far go in with the columns they had; then the column is added as
    // GDAL adds one to a GeoPackage's layer.
    if (!Flush()) return false;
    if (!Execute("ALTER TABLE " + Quoted(table_) + " ADD COLUMN " + Quoted(column.name) + " " +
                 ColumnType(column.numeric))) {
      return false;
    }
    columnNames_.push_back(column.name);
    numeric_.push_back(column.numeric);
    return PrepareInsert();
  }

  bool Write(const std::vector<LayerField>& fields, const LayerPoint* point) override {
    if (point != nullptr) {
      const GeoPackagePointBlob blob = GeoPackagePointBlobOf(*point, srsId_, threeD_);
      AddCell(Cell::kBlob,
              std::string_view(reinterpret_cast<const char*>(blob.bytes.data()), blob.size));
      if (!placed_) {
        minX_ = maxX_ = point->x;
        minY_ = maxY_ = point->y;
        placed_ = true;
      }
      minX_ = std::min(minX_, point->x);
      minY_ = std::min(minY_, point->y);
      maxX_ = std::max(maxX_, point->x);
      maxY_ = std::max(maxY_, point->y);
    } else {
      AddCell(Cell::kNull);
    }
    for (std::size_t i = 0; i < numeric_.size(); ++i) {
      if (i >= fields.size()) {
        AddCell(Cell::kNull);  // a short record leaves the rest out
      } else if (const LayerField& field = fields[i]; !numeric_[i]) {
        AddCell(Cell::kText, field.text);
      } else if (field.hasNumber) {
        AddCell(Cell::kNumber, {}, field.number);
      } else {
        AddCell(Cell::kNull);
      }
    }
    return ++pendingRows_ < rowsPerInsert_ || Flush();
  }

  bool Commit() override {
    if (db_ == nullptr) return Fail("the file is not open", false);
    if (!Flush()) return false;
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    // The layer's extent and last change in gpkg_contents, its count of features in
    // gpkg_ogr_contents, and the count's trigger back, as GDAL leaves them when it closes
    // (a layer without records keeps no extent and an unknown count).
    std::string sql =
        "UPDATE gpkg_contents SET last_change = strftime('%Y-%m-%dT%H:%M:%fZ', 'now')";
    if (placed_) sql += ", min_x = ?1, min_y = ?2, max_x = ?3, max_y = ?4";
    sql += " WHERE lower(table_name) = lower(?5)";
    sqlite3_stmt* contents = nullptr;
    bool done = sqlite3_prepare_v2(db_, sql.c_str(), -1, &contents, nullptr) == SQLITE_OK;
    if (done && placed_) {
      sqlite3_bind_double(contents, 1, minX_);
      sqlite3_bind_double(contents, 2, minY_);
      sqlite3_bind_double(contents, 3, maxX_);
      sqlite3_bind_double(contents, 4, maxY_);
    }
    if (done) {
      sqlite3_bind_text(contents, 5, table_.c_str(), -1, SQLITE_STATIC);
      done = sqlite3_step(contents) == SQLITE_DONE;
    }
    sqlite3_finalize(contents);
    if (!done) return Fail("cannot complete the file");
    if (hasCountTable_ && written_ > 0 &&
        !Execute("UPDATE gpkg_ogr_contents SET feature_count = " + std::to_string(written_) +
                 " WHERE lower(table_name) = lower(" + Literal(table_) + ")")) {
      return false;
    }
    if (!countTrigger_.empty() && !Execute(countTrigger_)) return false;
    if (!Execute("COMMIT")) return false;
    sqlite3* db = db_;
    db_ = nullptr;
    if (sqlite3_close(db) != SQLITE_OK) {
      error_ = "cannot complete the file";
      return false;
    }
    return true;
  }

  void Abort() override {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    if (db_ == nullptr) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  const std::string& error() const override { return error_; }

 private:
  bool Fail(const std::string& what, bool withSqlite = true) {
    error_ = what;
    if (withSqlite && db_ != nullptr) error_ += std::string(": ") + sqlite3_errmsg(db_);
    return false;
  }

  bool Execute(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ||
           Fail("cannot write the file");
  }

  // A text as an SQL literal: in single quotes, its own doubled.
  static std::string Literal(const std::string& text) {
    std::string literal = "'";
    for (char c : text) {
      if (c == '\'') literal += '\'';
      literal += c;
    }
    return literal + '\'';
  }

  // The rows of a query, each as the texts of its columns (a null as an empty text).
  bool Rows(const std::string& sql, std::vector<std::vector<std::string>>& rows) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
      return Fail("cannot read the file");
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(query)) == SQLITE_ROW) {
      std::vector<std::string>& row = rows.emplace_back();
      for (int i = 0; i < sqlite3_column_count(query); ++i) {
        const unsigned char* text = sqlite3_column_text(query, i);
        row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(query);
    return step == SQLITE_DONE || Fail("cannot read the file");
  }

  // The layer as GDAL made it: its table, geometry column and system, its attribute
  // columns in order, the count's table and trigger.
  bool ReadLayer() {
    std::vector<std::vector<std::string>> rows;
    if (!Rows("SELECT table_name, column_name, srs_id FROM gpkg_geometry_columns", rows)) {
      return false;
    }
    if (rows.size() != 1) return Fail("GDAL made no point layer", false);
    table_ = rows[0][0];
    const std::string geometry = rows[0][1];
    srsId_ = static_cast<std::int32_t>(std::stol(rows[0][2]));
    rows.clear();
    if (!Rows("SELECT name, pk FROM pragma_table_info(" + Literal(table_) + ")", rows)) {
      return false;
    }
    for (const std::vector<std::string>& column : rows) {
      if (column[1] == "0" && column[0] != geometry) columnNames_.push_back(column[0]);
    }
    geometry_ = geometry;
    rows.clear();
    if (!Rows("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
              "'gpkg_ogr_contents'",
              rows)) {
      return false;
    }
    hasCountTable_ = rows[0][0] != "0";
    rows.clear();
    if (!Rows("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = " +
                  Literal(CountTriggerName(table_)),
              rows)) {
      return false;
    }
    if (!rows.empty()) countTrigger_ = rows[0][0];
    return true;
  }

  // An insert of `rows` records into the columns as they are now: for each, its
  // geometry, then its fields (the layer numbers the records itself, in their order).
  bool PrepareInsertOf(std::size_t rows, sqlite3_stmt*& insert) {
    std::string sql = "INSERT INTO " + Quoted(table_) + " (" + Quoted(geometry_);
    std::string row = "(?";
    for (const std::string& name : columnNames_) {
      sql += ", " + Quoted(name);
      row += ", ?";
    }
    row += ")";
    sql += ") VALUES " + row;
    for (std::size_t i = 1; i < rows; ++i) sql += ", " + row;
    return sqlite3_prepare_v2(db_, sql.c_str(), -1, &insert, nullptr) == SQLITE_OK ||
           Fail("cannot write the file");
  }

  // The insert of a whole batch of records: as many as SQLite takes parameters for, at
  // most kRowsPerInsert.
  bool PrepareInsert() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    const std::size_t cellsPerRow = numeric_.size() + 1;
    const auto parameters =
        static_cast<std::size_t>(sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    rowsPerInsert_ = std::clamp<std::size_t>(parameters / cellsPerRow, 1, kRowsPerInsert);
    return PrepareInsertOf(rowsPerInsert_, insert_);
  }

  void AddCell(Cell::Kind kind, std::string_view bytes = {}, double number = 0.0) {
    cells_.push_back({kind, bytes_.size(), bytes.size(), number});
    bytes_.append(bytes);
  }

  // Inserts the records held back, in one statement.
  bool Flush() {
    if (pendingRows_ == 0) return true;
    sqlite3_stmt* insert = insert_;
    if (pendingRows_ != rowsPerInsert_ && !PrepareInsertOf(pendingRows_, insert)) return false;
    int made = SQLITE_OK;
    for (std::size_t i = 0; i < cells_.size() && made == SQLITE_OK; ++i) {
      const Cell& cell = cells_[i];
      const int parameter = static_cast<int>(i) + 1;
      // An empty text is a text, not a null: its pointer is never null.
      const char* bytes = cell.size > 0 ? bytes_.data() + cell.offset : "";
      const int size = static_cast<int>(cell.size);
      switch (cell.kind) {
        case Cell::kNull:
          made = sqlite3_bind_null(insert, parameter);
          break;
        case Cell::kText:
          made = sqlite3_bind_text(insert, parameter, bytes, size, SQLITE_STATIC);
          break;
        case Cell::kNumber:
          made = sqlite3_bind_double(insert, parameter, cell.number);
          break;
        case Cell::kBlob:
          made = sqlite3_bind_blob(insert, parameter, bytes, size, SQLITE_STATIC);
          break;
      }
    }
    if (made == SQLITE_OK) made = sqlite3_step(insert);
    if (insert == insert_) {
      sqlite3_reset(insert);
    } else {
      sqlite3_finalize(insert);
    }
    if (made != SQLITE_DONE) return Fail("cannot write a record");
    written_ += static_cast<std::int64_t>(pendingRows_);
    pendingRows_ = 0;
    cells_.clear();
    bytes_.clear();
    return true;
  }

  bool threeD_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::string table_;
  std::string geometry_;
  std::int32_t srsId_ = 0;
  std::vector<std::string> columnNames_;
  std::vector<bool> numeric_;  // per column: whether it holds numbers
  bool hasCountTable_ = false;
  std::string countTrigger_;  // its definition, empty when the file has none
  std::int64_t written_ = 0;  // records inserted
  // The records held back for the next insert: their cells, row by row, whose texts and
  // blobs are in bytes_.
  std::size_t rowsPerInsert_ = 1;
  std::size_t pendingRows_ = 0;
  std::vector<Cell> cells_;
  std::string bytes_;
  bool placed_ = false;  // whether a record had a place: the extent below is known
  double minX_ = 0.0, minY_ = 0.0, maxX_ = 0.0, maxY_ = 0.0;
  std::string error_;
};

}  // namespace

std::unique_ptr<PointLayerWriter> NewGeoPackageLayerWriter() {
  return std::make_unique<GeoPackageLayerWriter>();
}

}  // namespace tanjova
