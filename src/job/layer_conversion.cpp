#include "job/layer_conversion.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "epsg/crs_text.h"
#include "files/output_file_group.h"
#include "files/standard_input.h"
#include "formats/column_names.h"
#include "formats/fields.h"
#include "formats/formats_module.h"
#include "formats/record_writers.h"
#include "formats/point_layer.h"
#include "job/threaded_layer_writer.h"
#include "routes/system_definitions.h"
#include "text/decimal_comma.h"
#include "text/decimal_reading.h"
#include "text/text_format.h"
#include "text/utf8_text.h"

namespace tanjova {

namespace {

// Records between two progress reports (and looks at the view's Cancel), as the job's.
constexpr std::int64_t kRecordsPerProgress = 4096;

// Where the fields of an output record stand (column_names.h): the identifier, X, Y, Z,
// then the extra fields.
constexpr std::size_t kIdentifierField = 0, kXField = 1, kYField = 2, kZField = 3,
                      kFirstExtraOutputField = 4;

struct LayerFiles {
  LayerFormat format;
  std::string_view description;              // for messages: "Writing a GeoPackage"
  std::vector<std::string_view> extensions;  // the output's own first
  std::vector<std::string_view> leftovers;   // what the library may leave while it writes
};

LayerFiles LayerFilesOf(OutputFormat format) {
  switch (format) {
    case OutputFormat::kShapefile:
      return {LayerFormat::kShapefile, "Writing a Shapefile", {"shp", "shx", "dbf", "prj", "cpg"}, {}};
    case OutputFormat::kDxf:
      return {LayerFormat::kDxf, "Writing a DXF drawing", {"dxf"}, {"dxf.tmp"}};
    case OutputFormat::kXlsx:
      return {LayerFormat::kXlsx, "Writing an Excel workbook", {"xlsx"}, {}};
    default:
      break;
  }
  return {LayerFormat::kGeoPackage,
          "Writing a GeoPackage",
          {"gpkg"},
          {"gpkg-journal", "gpkg-wal", "gpkg-shm"}};
}

// The layer's name: the input's file name without its extension.
std::string LayerNameOf(std::string_view inputPath) {
  std::string_view name = InputNameInMessages(inputPath);
  name = name.substr(name.find_last_of('/') + 1);  // npos + 1 is 0: the whole name
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

// The target's definition texts, as --prj writes them: an EPSG target's is PROJ's own
// definition of its code, ours our exact one. Empty texts for a target without one; false
// with `failure` when PROJ cannot give them.
bool TargetSystemOf(const JobSettings& settings, LayerSystem& system, std::string& failure) {
  CrsText wkt, esri;
  if (settings.targetEpsg.code != 0) {
    wkt = EpsgCrsTextOf(settings.targetEpsg.code, CrsFormat::kWkt2);
    esri = EpsgCrsTextOf(settings.targetEpsg.code, CrsFormat::kEsri);
  } else {
    const std::optional<SystemDefinition> definition =
        DefinitionOf(settings.target, settings.zone, settings.datumYear);
    if (!definition) return true;
    wkt = CrsTextOf(*definition, CrsFormat::kWkt2);
    esri = CrsTextOf(*definition, CrsFormat::kEsri);
  }
  failure = !wkt.error.empty() ? wkt.error : esri.error;
  system.wkt = std::move(wkt.text);
  system.esriWkt = std::move(esri.text);
  return failure.empty();
}

// A name or text of the input in UTF-8, without the quotes it stood in.
std::string Utf8FieldText(std::string_view field, TextEncoding encoding) {
  std::string text;
  AppendAsUtf8(text, FieldValue(field), encoding);
  return text;
}

// The record's fields and place as the layer takes them, from its output line.
class LayerRecordBuilder {
 public:
  LayerRecordBuilder(const JobSettings& settings, TextEncoding encoding, LayerFormat format)
      : separator_(DelimiterCharacter(settings.delimiter)),
        decimalComma_(settings.decimalSeparator == DecimalSeparator::kComma),
        encoding_(encoding),
        format_(format),
        numericCoordinates_(TargetIsGrid(settings) || !settings.dmsOutput) {}

  // The columns: the identifier, Z and the extra fields; an XLSX holds X and Y as well
  // (as numbers, but for degrees-minutes-seconds), and Z as a number.
  std::vector<LayerColumn> Columns(const FieldNames& names, const CoordinateNames& coordinates,
                                   std::size_t extraFields) const {
    std::vector<LayerColumn> columns;
    columns.push_back({Utf8FieldText(names.identifier, encoding_), false});
    if (format_ == LayerFormat::kDxf) return columns;
    if (format_ == LayerFormat::kXlsx) {
      columns.push_back({std::string(coordinates.x), numericCoordinates_});
      columns.push_back({std::string(coordinates.y), numericCoordinates_});
    }
    columns.push_back({Utf8FieldText(names.z, encoding_), format_ == LayerFormat::kXlsx});
    for (std::size_t i = 0; i < extraFields; ++i) columns.push_back(ExtraColumn(names, i));
    return columns;
  }

  LayerColumn ExtraColumn(const FieldNames& names, std::size_t index) const {
    return {Utf8FieldText(names.ExtraName(index), encoding_), false};
  }

  // Reads `line` (an output line, its end included): the fields in `fields` (valid
  // until the next call) and the number of extra fields.
  std::size_t Read(std::string_view line, std::vector<LayerField>& fields) {
    line.remove_suffix(kLineEnd.size());
    SplitFields(line, separator_, split_);
    const std::size_t count = split_.size();
    texts_.resize(count);
    fields.clear();
    height_ = count > kZField ? NumberOf(split_[kZField]) : std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
      if (format_ == LayerFormat::kDxf && i != kIdentifierField) break;
      const bool coordinate = i == kXField || i == kYField;
      if (coordinate && format_ != LayerFormat::kXlsx) continue;
      texts_[i].clear();
      AppendAsUtf8(texts_[i], FieldValue(split_[i]), encoding_);
      LayerField field{texts_[i]};
      if ((coordinate && numericCoordinates_) || i == kZField) {
        const std::optional<double> number = i == kZField ? height_ : NumberOf(split_[i]);
        field.hasNumber = number.has_value();
        field.number = number.value_or(0.0);
      }
      fields.push_back(field);
    }
    return count > kFirstExtraOutputField ? count - kFirstExtraOutputField : 0;
  }

  // The record's Z as a number, if its output holds one (after Read).
  std::optional<double> Height() const { return height_; }

 private:
  std::optional<double> NumberOf(std::string_view field) {
    std::string_view text = FieldValue(field);
    if (decimalComma_) {
      SwapDecimalMarks(text, number_);
      text = number_;
    }
    return ReadDecimalNumberIfAny(text);
  }

  const char separator_;
  const bool decimalComma_;
  const TextEncoding encoding_;
  const LayerFormat format_;
  const bool numericCoordinates_;
  std::vector<std::string_view> split_;
  std::vector<std::string> texts_;
  std::string number_;
  std::optional<double> height_;  // of the record last read
};

}  // namespace

bool ConvertToLayer(const JobSettings& settings, JobView& view, const std::string& outputPath,
                    RecordSource& source) {
  const LayerFiles files = LayerFilesOf(settings.outputFormat);
  std::string failure;
  FormatsModule* module = LoadFormatsModule(files.description, failure);
  if (module == nullptr) {
    view.ShowFailure(failure);
    return false;
  }
  LayerSystem system;
  system.geographic = !TargetIsGrid(settings);
  if (files.format == LayerFormat::kGeoPackage || files.format == LayerFormat::kShapefile) {
    if (!TargetSystemOf(settings, system, failure)) {
      view.ShowFailure(failure);
      return false;
    }
  }
  OutputFileGroup group;
  if (!group.Prepare(outputPath, files.extensions, files.leftovers)) {
    view.ShowFailure(FileFailure(group.failedAction(), outputPath, group.error()));
    return false;
  }
  // A GeoPackage's inserts take about a third of its time: they go on a thread of their
  // own while the next records are converted.
  const std::unique_ptr<PointLayerWriter> writer =
      files.format == LayerFormat::kGeoPackage
          ? NewThreadedLayerWriter(module->NewLayerWriter(files.format))
          : module->NewLayerWriter(files.format);
  const auto writeFailure = [&] {
    writer->Abort();
    group.Discard();
    view.ShowFailure(FormatText("Cannot write output file \"%s\": %s", {outputPath, writer->error()}));
    return false;
  };
  const auto fail = [&](std::string_view message) {
    writer->Abort();
    group.Discard();
    view.ShowFailure(message);
    return false;
  };

  LayerRecordBuilder builder(settings, source.textEncoding(), files.format);
  RecordConverter& converter = source.converter();
  const FieldNames& names = converter.fieldNames();
  std::size_t extraColumns =
      source.headerView() ? names.extra.size() : source.ExtraFieldsOfFirstRecord();
  const CoordinateNames& coordinates =
      TargetIsGrid(settings) ? kGridColumnNames : kGeographicColumnNames;
  if (!writer->Open(group.temporaryPath(), LayerNameOf(settings.inputPath), system,
                    builder.Columns(names, coordinates, extraColumns), true)) {
    return writeFailure();
  }

  std::string_view comment;
  RecordTexts record;
  std::string line;
  std::vector<LayerField> fields;
  std::int64_t row = 0;
  const bool listsRows = view.ListsRecordRows();
  const std::uint64_t inputBytes =
      static_cast<std::uint64_t>(std::max(source.reader().RegularFileSize(), 0LL));
  try {
    for (;;) {
      const RecordSource::Item item = source.Next(comment, record);
      if (item == RecordSource::Item::kEnd) break;
      if (item == RecordSource::Item::kComment) continue;  // a layer holds records only
      if (listsRows) {
        view.AddRecordRow(row, record.identifier, record.x, record.y, record.z,
                          record.extraFields);
      }
      line.clear();
      const RecordConverter::Point point =
          converter.AppendRecordLine(record, source.lines(), source.report(), line);
      const std::size_t extra = builder.Read(line, fields);
      while (files.format != LayerFormat::kDxf && extraColumns < extra) {
        if (!writer->AddColumn(builder.ExtraColumn(names, extraColumns))) return writeFailure();
        ++extraColumns;
      }
      const bool placed = std::isfinite(point.convertedX) && std::isfinite(point.convertedY);
      LayerPoint place{point.convertedX, point.convertedY};
      if (const std::optional<double> height = builder.Height()) {
        place.z = *height;
        place.hasZ = true;
      }
      if (!writer->Write(fields, placed ? &place : nullptr)) return writeFailure();
      view.AddRecordPlace(row, {source.LineOffset(), 0, point.x, point.y, point.convertedX,
                                point.convertedY, point.position.longitudeDeg,
                                point.position.latitudeDeg, point.suspect});
      if (++row % kRecordsPerProgress == 0) {
        view.ShowProgress({source.reader().Offset(), inputBytes, row});
        if (view.CancelRequested()) break;
      }
    }
  } catch (const std::bad_alloc&) {
    return fail(source.OutOfMemory(std::max<std::int64_t>(source.lines(), 1)));
  }
  view.ShowProgress({source.reader().Offset(), inputBytes, row});
  if (view.CancelRequested()) return fail(kCancelledMessage);
  if (!source.ReadToEnd(failure)) return fail(failure);
  view.ShowReport(source.report());
  if (settings.strict && !source.report().Empty()) {
    return fail(
        FormatText("Suspect records in \"%s\"; no output written (strict)", {source.name()}));
  }
  if (!writer->Commit()) return writeFailure();
  if (!group.Commit()) {
    view.ShowFailure(FileFailure(group.failedAction(), outputPath, group.error()));
    return false;
  }
  return true;
}

}  // namespace tanjova
