// A spreadsheet's rows as the job reads them: each row of cells written as a line
// (AppendSpreadsheetRow) splits again into the same cells in the same column numbers, and
// a row of four cells or more reads as a record whose identifier, X, Y and Z are its
// cells at those columns, through the short and the long record path alike.
//
// The input: a first byte choosing the delimiter and the columns, then rows separated by
// LF, their cells by the byte 0x1F; any other byte (quotes, delimiters, CR, blanks) is
// part of a cell.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fields.h"
#include "formats/spreadsheet_input.h"
#include "fuzz_check.h"
#include "job/job_settings.h"
#include "job/record_converter.h"

using namespace tanjova;

namespace {

constexpr char kCellEnd = '\x1F';

// What FieldValue gives for a cell written by AppendSpreadsheetRow: line ends as blanks,
// and in a quoted cell each quote doubled.
std::string ExpectedValue(std::string_view cell, char delimiter) {
  const bool quoted = cell.find_first_of(std::string{delimiter, '"'}) != std::string_view::npos ||
                      (!cell.empty() && (cell[0] == ' ' || cell[0] == '\t' || cell[0] == '\r' ||
                                         cell[0] == '\n'));
  std::string value;
  for (char c : cell) {
    if (c == '"' && quoted) value += '"';
    value += c == '\r' || c == '\n' ? ' ' : c;
  }
  return value;
}

bool BlanksOnly(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr FieldDelimiter kDelimiters[] = {FieldDelimiter::kComma,
                                                   FieldDelimiter::kSemicolon, FieldDelimiter::kTab};
  JobSettings settings;
  settings.delimiter = kDelimiters[data[0] % 3];
  // The identifier, X, Y and Z in some order among the first six columns.
  const int shift = (data[0] / 3) % 3;
  settings.columns = {1 + shift, 2 + shift, 3 + shift, 4 + shift};
  const char delimiter = DelimiterCharacter(settings.delimiter);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  RecordConverter converter(settings, nullptr);
  std::vector<std::string> cells;
  std::vector<std::string_view> fields;
  std::string line;
  std::size_t at = 0;
  while (at <= bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view row = bytes.substr(at, end - at);
    at = end + 1;
    cells.clear();
    for (std::size_t from = 0;;) {
      const std::size_t cellEnd = row.find(kCellEnd, from);
      cells.emplace_back(row.substr(from, cellEnd - from));
      if (cellEnd == std::string_view::npos) break;
      from = cellEnd + 1;
    }
    line.clear();
    AppendSpreadsheetRow(line, cells, delimiter);
    FUZZ_CHECK(!line.empty() && line.back() == '\n' &&
                   line.find_first_of("\r\n") == line.size() - 1,
               "row %s wrote %s", Shown(row).c_str(), Shown(line).c_str());
    line.pop_back();
    if (BlanksOnly(line)) continue;  // a row of one empty cell: no field, as a blank line
    SplitFields(line, delimiter, fields);
    FUZZ_CHECK(fields.size() == cells.size(), "row %s: %zu cells, %zu fields in %s",
               Shown(row).c_str(), cells.size(), fields.size(), Shown(line).c_str());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string expected = ExpectedValue(cells[i], delimiter);
      FUZZ_CHECK(FieldValue(fields[i]) == expected, "cell %zu of %s: %s read as %s", i,
                 Shown(row).c_str(), Shown(expected).c_str(), Shown(FieldValue(fields[i])).c_str());
    }
    RecordTexts record;
    const InputLine kind = converter.ReadLine(line, record);
    if (IsCommentLine(line)) {
      FUZZ_CHECK(kind == InputLine::kComment, "a first cell of \"#\" is a comment: %s",
                 Shown(line).c_str());
      continue;
    }
    if (cells.size() < 4) {
      FUZZ_CHECK(kind == InputLine::kPassedOver, "%zu cells: %s", cells.size(), Shown(line).c_str());
      continue;
    }
    FUZZ_CHECK(kind == InputLine::kRecord && record.fieldCount == cells.size(),
               "%zu cells read as %zu fields: %s", cells.size(), record.fieldCount,
               Shown(line).c_str());
    const std::string_view chosen[] = {record.identifier, record.x, record.y, record.z};
    const int columns[] = {settings.columns.id, settings.columns.x, settings.columns.y,
                           settings.columns.z};
    for (int i = 0; i < 4; ++i) {
      const std::size_t column = static_cast<std::size_t>(columns[i]);
      const std::string expected =
          column <= cells.size() ? ExpectedValue(cells[column - 1], delimiter) : std::string();
      FUZZ_CHECK(FieldValue(chosen[i]) == expected, "column %zu of %s: %s read as %s", column,
                 Shown(line).c_str(), Shown(expected).c_str(), Shown(FieldValue(chosen[i])).c_str());
    }
  }
  return 0;
}
