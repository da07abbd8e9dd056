#pragma once
// One input line of a job to its output line: the work the job does for every line,
// shared by the conversion on the job's own thread and the conversion in chunks.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/job_settings.h"

// The texts of one record's configured columns, its extra fields and its field count.
struct RecordTexts {
  std::size_t fieldCount = 0;
  std::string_view identifier, x, y, z;
  std::optional<std::string_view> extraFields;
};

// Reads lines as records and writes their output lines. Converts with the calling
// thread's conversion context, which the caller initialises for the job. Reuses its
// buffers from line to line. `settings` must stay unchanged while it is in use.
class RecordConverter {
 public:
  RecordConverter(const JobSettings& settings, bool gridResult);

  // The texts of the record a line holds (valid until the next call); false for a
  // line of fewer than four fields. A comment line must be told apart before.
  bool ReadRecord(std::string_view line, RecordTexts& record);

  // Converts the record's point and appends its output line. Returns the point's X
  // and Y as read and as converted.
  struct Point {
    double x, y, convertedX, convertedY;
  };
  Point AppendRecordLine(const RecordTexts& record, std::string& out);

  // Appends the output of every line of `lines`: lines end at LF (a CR right before
  // the LF is dropped) and a last line may end without one, as LineReader reads
  // them. Comment lines are copied, records converted, other lines passed over.
  void AppendOutputOfLines(std::string_view lines, std::string& out);

 private:
  const JobSettings& settings_;
  bool gridResult_;
  std::vector<std::string_view> fields_;
  std::string extra_;
};
