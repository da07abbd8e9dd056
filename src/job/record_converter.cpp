#include "job/record_converter.h"

#include <cstring>

#include "job/decimal_reading.h"
#include "job/fields.h"
#include "job/fixed_text.h"
#include "job/record_writers.h"

namespace {

// Beyond its texts, an output line holds three numbers, separators and a line end.
constexpr std::size_t kLineNumbersRoom = 3 * kDecimalTextRoom + 16;
// Lines up to this long are split into a view per field (the quickest way for the
// usual short records, and at most 16 bytes a byte of line); longer ones are read in
// one pass that keeps only what the job uses.
constexpr std::size_t kLongestSplitLine = 4096;

}  // namespace

RecordConverter::RecordConverter(const JobSettings& settings, const Route* route)
    : settings_(settings), route_(route) {
  fields_.reserve(64);
}

bool RecordConverter::ReadRecord(std::string_view line, RecordTexts& record) {
  if (line.size() > kLongestSplitLine) return ReadLongRecord(line, record);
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

bool RecordConverter::ReadLongRecord(std::string_view line, RecordTexts& record) {
  RecordFields fields;
  ScanRecordFields(line, ',',
                   {settings_.idColumn, settings_.xColumn, settings_.yColumn, settings_.zColumn},
                   fields);
  const std::size_t n = fields.count;
  if (n < kMinimumRecordFields) return false;
  record.fieldCount = n;
  record.identifier = fields.chosen[0];
  record.x = fields.chosen[1];
  record.y = fields.chosen[2];
  record.z = fields.chosen[3];
  record.extraFields.reset();
  if (n > kMinimumRecordFields) {
    // The extra fields as they stand in the line, copied only where blanks go.
    record.extraFields = fields.tail;
    if (fields.tailHasBlanksAfterSeparators) {
      extra_.clear();
      AppendJoinedTail(fields.tail, ',', extra_);
      record.extraFields = extra_;
    }
  }
  return true;
}

RecordConverter::Point RecordConverter::AppendRecordLine(const RecordTexts& record,
                                                         std::string& out) {
  const double x = ReadDecimalNumber(record.x);
  const double y = ReadDecimalNumber(record.y);
  const double height = settings_.useHeight ? ReadDecimalNumber(record.z) : 0.0;
  const ConvertedPoint p = route_->Convert(x, y, height);
  const std::string_view extra = record.extraFields.value_or(std::string_view());
  // Room for the whole line in one step: a long line then costs one allocation of its
  // size rather than a doubling string's copy from the half-size one.
  const std::size_t room =
      record.identifier.size() + record.z.size() + extra.size() + kLineNumbersRoom;
  if (out.capacity() - out.size() < room) out.reserve(out.size() + room);
  if (route_->TargetIsGrid()) {
    WriteGridRecord(out, record.identifier, record.z, record.fieldCount, extra, p.x, p.y,
                    settings_.xyDecimals);
  } else {
    WriteGeographicRecord(out, record.identifier, record.z, record.fieldCount, extra, p.x, p.y,
                          settings_.dmsOutput, settings_.secondsDecimals);
  }
  return {x, y, p.x, p.y};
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
