#include "job/convert_job.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "job/fields.h"
#include "job/job_settings.h"
#include "job/line_reader.h"
#include "job/number_text.h"
#include "job/output_file.h"
#include "job/output_name.h"
#include "job/record_writers.h"
#include "routes/conversion_context.h"
#include "routes/dispatcher.h"

namespace {

// Output is gathered in memory and written in pieces of about this size.
constexpr std::size_t kOutputFlushSize = std::size_t{1} << 20;
// Room for the record lines that follow the last flush.
constexpr std::size_t kOutputSlack = std::size_t{64} << 10;

std::string FileFailure(std::string_view what, std::string_view path, int error) {
  return FormatText("Cannot %s \"%s\": %s", {what, path, std::strerror(error)});
}

bool RouteHasGridResult(Route route) {
  for (const RouteInfo& info : kRoutes) {
    if (info.route == route) return info.gridResult;
  }
  return false;
}

// The texts of one record's configured columns, its extra fields and its field count.
struct RecordTexts {
  std::size_t fieldCount = 0;
  std::string_view identifier, x, y, z;
  std::optional<std::string_view> extraFields;
};

// Reads the input after its header lines and hands out its comment lines and records
// (lines of fewer than four fields are passed over). Reuses its buffers from line
// to line.
class RecordSource {
 public:
  bool Open(const JobSettings& settings, std::string& failure) {
    settings_ = &settings;
    if (!reader_.Open(settings.inputPath)) {
      failure = FileFailure("open input file", settings.inputPath, reader_.error());
      return false;
    }
    std::string_view line;
    for (int i = 0; i < settings.headerLines && reader_.ReadLine(line); ++i) {
    }
    fields_.reserve(64);
    return true;
  }

  enum class Item { kComment, kRecord, kEnd };

  // The next comment line (in `comment`) or record (in `record`).
  Item Next(std::string_view& comment, RecordTexts& record) {
    std::string_view line;
    while (reader_.ReadLine(line)) {
      if (IsCommentLine(line)) {
        comment = line;
        return Item::kComment;
      }
      const std::size_t n = SplitFields(line, ',', fields_);
      if (n < kMinimumRecordFields) continue;
      record.fieldCount = n;
      record.identifier = FieldAt(fields_, settings_->idColumn);
      record.x = FieldAt(fields_, settings_->xColumn);
      record.y = FieldAt(fields_, settings_->yColumn);
      record.z = FieldAt(fields_, settings_->zColumn);
      record.extraFields.reset();
      if (n > kMinimumRecordFields) {
        JoinExtraFields(fields_, extra_);
        record.extraFields = extra_;
      }
      return Item::kRecord;
    }
    return Item::kEnd;
  }

  // After kEnd: false with a message when the input could not be read to its end.
  bool ReadToEnd(std::string& failure) const {
    if (reader_.error() == 0) return true;
    failure = FileFailure("read input file", settings_->inputPath, reader_.error());
    return false;
  }

 private:
  const JobSettings* settings_ = nullptr;
  LineReader reader_;
  std::vector<std::string_view> fields_;
  std::string extra_;
};

// The job itself; `outputPath` null means the standard output.
bool ConvertRecords(JobView& view, const std::string* outputPath) {
  const JobSettings& settings = g_settings;
  view.ClearRecordRows();
  InitConversionContext(settings.stateName, settings.datumYear, settings.sourceProjection,
                        settings.targetProjection);
  const Route route = RouteFor(settings.sourceProjection, settings.targetProjection);
  if (route == kNoRoute) {
    view.ShowFailure(NoConversionMessage(settings.sourceProjection, settings.targetProjection));
    return false;
  }
  const bool gridResult = RouteHasGridResult(route);

  std::string failure;
  RecordSource source;
  if (!source.Open(settings, failure)) {
    view.ShowFailure(failure);
    return false;
  }
  OutputFile output;
  if (outputPath == nullptr) {
    output.UseStandardOutput();
  } else if (!output.CreateReplacing(*outputPath)) {
    view.ShowFailure(FileFailure("create output file", *outputPath, output.error()));
    return false;
  }

  std::string text;
  text.reserve(kOutputFlushSize + kOutputSlack);
  std::string_view comment;
  RecordTexts record;
  std::int64_t row = 0;
  bool written = true;
  for (;;) {
    const RecordSource::Item item = source.Next(comment, record);
    if (item == RecordSource::Item::kEnd) break;
    if (item == RecordSource::Item::kComment) {
      text.append(comment);
      text.append(kLineEnd);
    } else {
      view.AddRecordRow(row, record.identifier, record.x, record.y, record.z,
                        record.extraFields);
      const double x = ReadDecimalNumber(record.x);
      const double y = ReadDecimalNumber(record.y);
      const double height = settings.useHeight ? ReadDecimalNumber(record.z) : 0.0;
      ConversionDispatcher(x, y, height);
      const std::string_view extra = record.extraFields.value_or(std::string_view());
      if (gridResult) {
        WriteGridRecord(text, record.identifier, record.z, record.fieldCount, extra,
                        g_context.resultX, g_context.resultY, settings.xyDecimals);
      } else {
        WriteGeographicRecord(text, record.identifier, record.z, record.fieldCount, extra,
                              g_context.longitudeDeg, g_context.latitudeDeg,
                              settings.dmsOutput, settings.secondsDecimals);
      }
      ++row;
    }
    if (text.size() >= kOutputFlushSize) {
      written = output.Write(text);
      if (!written) break;
      text.clear();
    }
  }
  if (written && !source.ReadToEnd(failure)) {
    output.Discard();
    view.ShowFailure(failure);
    return false;
  }
  if (!written || !output.Write(text) || !output.Commit()) {
    output.Discard();
    view.ShowFailure(outputPath ? FileFailure("write output file", *outputPath, output.error())
                                : FormatText("Cannot write to standard output: %s",
                                             {std::strerror(output.error())}));
    return false;
  }
  if (outputPath != nullptr) view.ShowOutputPath(*outputPath);
  return true;
}

}  // namespace

std::string NoConversionMessage(std::string_view source, std::string_view target) {
  return FormatText("No conversion from %s to %s", {source, target});
}

bool RunConvertJob(JobView& view) {
  const std::string outputPath = OutputPathFor(g_settings.inputPath, g_settings.targetProjection);
  return ConvertRecords(view, &outputPath);
}

bool RunConvertJobTo(JobView& view, const std::string& outputPath) {
  return ConvertRecords(view, &outputPath);
}

bool RunConvertJobToStandardOutput(JobView& view) { return ConvertRecords(view, nullptr); }

bool PreviewRecords(JobView& view, std::string& failure, int rowLimit) {
  view.ClearRecordRows();
  RecordSource source;
  if (!source.Open(g_settings, failure)) return false;
  std::string_view comment;
  RecordTexts record;
  for (int row = 0; row < rowLimit;) {
    const RecordSource::Item item = source.Next(comment, record);
    if (item == RecordSource::Item::kEnd) return source.ReadToEnd(failure);
    if (item == RecordSource::Item::kRecord) {
      view.AddRecordRow(row, record.identifier, record.x, record.y, record.z,
                        record.extraFields);
      ++row;
    }
  }
  return true;
}
