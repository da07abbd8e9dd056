/*
 * Converts one typed point by building the line "P,X,Y,Z" and passing it through the same
 * RecordConverter a file's record goes through, then keeps only the output line's values. The
 * settings are copied and forced to columns 1 to 4, no header lines and CSV output without a
 * header, so the built line is read as a record and written as a plain line.
 */
#include "job/single_point.h"

#include <optional>

#include "job/job_report.h"
#include "job/point_conversion.h"
#include "job/record_converter.h"
#include "routes/zones.h"

namespace tanjova {

namespace {

// The fields of the record made of the typed values.
constexpr Columns kPointColumns{1, 2, 3, 4};

}  // namespace

SinglePoint ConvertSinglePoint(const JobSettings& settings, std::string_view x,
                               std::string_view y, std::string_view z) {
  SinglePoint point;
  JobSettings job = settings;
  // Columns 1 to 4 match the built line's order: identifier, X, Y, Z.
  job.columns = kPointColumns;
  job.headerLines = 0;
  job.outputFormat = OutputFormat::kCsv;
  job.writeHeader = false;
  const char separator = DelimiterCharacter(job.delimiter);
  // A separator or line break inside a typed value would split the built line into other fields or
  // lines and shift X, Y and Z.
  for (std::string_view typed : {x, y, z}) {
    if (typed.find(separator) != std::string_view::npos ||
        typed.find_first_of("\r\n") != std::string_view::npos) {
      point.failure = "Type one number in each box, without the field separator";
      return point;
    }
  }
  const std::optional<PointConversion> conversion = PointConversion::For(job, point.failure);
  if (!conversion) return point;

  // With a comma separator, X 12.5, Y 45 and an empty Z give "P,12.5,45,", still four fields.
  std::string line = "P";
  for (std::string_view typed : {x, y, z}) (line += separator) += typed;
  RecordConverter converter(job, &*conversion);
  RecordTexts record;
  if (converter.ReadLine(line, record) != InputLine::kRecord) {
    point.failure = "Type one number in each box";
    return point;
  }
  JobReport report;
  std::string out;
  converter.AppendRecordLine(record, 1, report, out);
  point.warnings = report.Messages(ZoneName(job.zone), ReportStyleOf(job));
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  const std::size_t afterId = out.find(separator);
  // Dropping everything up to the first separator removes the "P" identifier and keeps the
  // converted values.
  point.values = afterId == std::string::npos ? std::string() : out.substr(afterId + 1);
  point.converted = true;
  return point;
}

}  // namespace tanjova
