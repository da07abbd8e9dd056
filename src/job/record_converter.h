#pragma once
// One input line of a job to its output line: the work the job does for every line,
// shared by the conversion on the job's own thread and the conversion in chunks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "epsg/epsg_route.h"
#include "formats/column_names.h"
#include "formats/fields.h"
#include "formats/map_record.h"
#include "job/job_report.h"
#include "job/job_settings.h"
#include "job/job_view.h"
#include "job/point_conversion.h"
#include "text/dms_reading.h"

namespace tanjova {

// The texts of one record's configured columns, its extra fields and its field count.
// The texts are the fields as they stand in the line, quotes included.
struct RecordTexts {
  std::size_t fieldCount = 0;
  std::string_view identifier, x, y, z;
  std::optional<std::string_view> extraFields;
};

// What a line of the input is to the job.
enum class InputLine {
  kComment,     // copied to the output
  kRecord,      // four fields or more: converted
  kPassedOver,  // one to three fields: no output line, reported
  kBlank,       // no field at all (empty, or blanks only): no output line
};

// Reads lines as records and writes their output lines, converting with the job's
// conversion. Reuses its buffers from line to line. `settings` and `conversion` must stay
// unchanged while it is in use; converters on several threads may share them.
class RecordConverter {
 public:
  // A converter without a conversion (null) only reads records. `textEncoding` is the
  // input's, in which the output's text is written (the degree sign). `inputHeader` is
  // the last header line of the input, whose names the map formats' properties take.
  RecordConverter(const JobSettings& settings, const PointConversion* conversion,
                  TextEncoding textEncoding = TextEncoding::kLatin1,
                  std::optional<std::string_view> inputHeader = std::nullopt);

  // The names of the fields other than X and Y (the input header's, or ours).
  const FieldNames& fieldNames() const { return fieldNames_; }

  // What `line` is; for a record, its texts (valid until the next call).
  InputLine ReadLine(std::string_view line, RecordTexts& record);

  // The record's X and Y as numbers, each nothing where its field holds none.
  struct Coordinates {
    std::optional<double> x, y;
  };
  Coordinates ReadCoordinates(const RecordTexts& record);

  // Converts the record found on file line `line`, appends its output line and notes
  // in `report` what is suspect about it. Returns the point's X and Y as read and as
  // converted, its geodetic position (NaN without numbers or a result, or where a
  // conversion built for the area check only needed none), and whether it is suspect.
  struct Point {
    double x, y, convertedX, convertedY;
    GeodeticDeg position;
    bool suspect;
  };
  Point AppendRecordLine(const RecordTexts& record, std::int64_t line, JobReport& report,
                         std::string& out);

  // Appends the output of a comment line: the line itself, as a KML comment, or nothing
  // in GeoJSON; nothing when the settings drop comments.
  void AppendCommentLine(std::string_view line, std::string& out) const;

  // Appends the output of every line of `lines` (lines end at LF, CR LF or a lone CR;
  // the last may end without one): comment lines are copied, records converted,
  // other lines passed over. Lines are numbered from 1 in `report`. With `places`, each
  // record's place is appended to it, its offsets counted from the start of `lines` and
  // from the size `out` had on the call. Returns the number of lines.
  std::int64_t AppendOutputOfLines(std::string_view lines, JobReport& report, std::string& out,
                                   std::vector<RecordPlace>* places = nullptr);

 private:
  // Appends the record as a KML Placemark or a GeoJSON Feature; `altitude` is the height
  // the path computed, or NaN for the Z text's.
  void AppendMapRecord(const RecordTexts& record, double longitude, double latitude,
                       double altitude, std::string& out);

  // A field's value as the readers of numbers take it: itself, or with a decimal comma
  // its marks swapped into `buffer` (see SwapDecimalMarks).
  std::string_view PointText(std::string_view field, std::string& buffer) const;

  // Notes in `report` a record without a number in X or Y, with what tells a header
  // line and numbers written with a decimal comma.
  void NoteNoNumber(const RecordTexts& record, const Coordinates& read, std::int64_t line,
                    JobReport& report) const;

  const JobSettings& settings_;
  const PointConversion* conversion_;
  const char separator_;
  const TextEncoding textEncoding_;
  const std::string_view degreeSign_;
  const CoordinateReader readX_;  // angles or decimal numbers
  const CoordinateReader readY_;
  const bool decimalComma_;  // numbers read and written with a comma
  const bool targetIsGrid_;
  // A map format's altitude is the height the path's last shift computes.
  const bool altitudeRead_;
  const FieldNames fieldNames_;
  const MapNameMarkup mapNameMarkup_;  // fieldNames_ as GeoJSON writes them
  std::optional<EpsgRouteRunner> epsg_;        // this thread's PROJ steps, for EPSG systems
  std::string pointX_, pointY_, pointZ_;       // the fields' texts for PointText
  std::string extra_;                          // the extra fields joined, where they are copied
  RecordFields fields_;                        // the last line's scan (each scan sets all of it)
  std::vector<std::string_view> extraFields_;  // of the map formats' records
};

}  // namespace tanjova
