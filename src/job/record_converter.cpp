#include "job/record_converter.h"

#include <cstring>

#include "job/decimal_reading.h"
#include "job/fields.h"
#include "job/record_writers.h"
#include "routes/conversion_context.h"
#include "routes/dispatcher.h"

RecordConverter::RecordConverter(const JobSettings& settings, bool gridResult)
    : settings_(settings), gridResult_(gridResult) {
  fields_.reserve(64);
}

bool RecordConverter::ReadRecord(std::string_view line, RecordTexts& record) {
  const std::size_t n = SplitFields(line, ',', fields_);
  if (n < kMinimumRecordFields) return false;
  record.fieldCount = n;
  record.identifier = FieldAt(fields_, settings_.idColumn);
  record.x = FieldAt(fields_, settings_.xColumn);
  record.y = FieldAt(fields_, settings_.yColumn);
  record.z = FieldAt(fields_, settings_.zColumn);
  record.extraFields.reset();
  if (n > kMinimumRecordFields) {
    JoinExtraFields(fields_, extra_);
    record.extraFields = extra_;
  }
  return true;
}

RecordConverter::Point RecordConverter::AppendRecordLine(const RecordTexts& record,
                                                         std::string& out) {
  const double x = ReadDecimalNumber(record.x);
  const double y = ReadDecimalNumber(record.y);
  const double height = settings_.useHeight ? ReadDecimalNumber(record.z) : 0.0;
  ConversionDispatcher(x, y, height);
  const std::string_view extra = record.extraFields.value_or(std::string_view());
  if (gridResult_) {
    WriteGridRecord(out, record.identifier, record.z, record.fieldCount, extra, g_context.resultX,
                    g_context.resultY, settings_.xyDecimals);
    return {x, y, g_context.resultX, g_context.resultY};
  }
  WriteGeographicRecord(out, record.identifier, record.z, record.fieldCount, extra,
                        g_context.longitudeDeg, g_context.latitudeDeg, settings_.dmsOutput,
                        settings_.secondsDecimals);
  return {x, y, g_context.longitudeDeg, g_context.latitudeDeg};
}

void RecordConverter::AppendOutputOfLines(std::string_view lines, std::string& out) {
  RecordTexts record;
  while (!lines.empty()) {
    const void* lf = std::memchr(lines.data(), '\n', lines.size());
    std::string_view line = lines;
    if (lf != nullptr) {
      const std::size_t length =
          static_cast<std::size_t>(static_cast<const char*>(lf) - lines.data());
      line = lines.substr(0, length);
      lines.remove_prefix(length + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    } else {
      lines = {};
    }
    if (IsCommentLine(line)) {
      out.append(line);
      out.append(kLineEnd);
    } else if (ReadRecord(line, record)) {
      AppendRecordLine(record, out);
    }
  }
}
