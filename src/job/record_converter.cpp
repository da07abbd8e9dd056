/*
 * Turns a job's input lines into output lines. AppendOutputOfLines splits a block into lines, and
 * ReadLine sorts each one and picks its id, x, y and z fields. AppendRecordLine reads the numbers,
 * converts them through the shared PointConversion or this converter's EPSG runner, writes CSV,
 * KML or GeoJSON text and notes suspect points in the JobReport. Scratch buffers (fields_, extra_,
 * pointX_, pointY_, pointZ_, extraFields_) are members reused from line to line. Views a
 * RecordTexts holds into them last only until the next line is read.
 */
#include "job/record_converter.h"

#include <cmath>
#include <limits>

#include "formats/fields.h"
#include "formats/geojson_writer.h"
#include "formats/kml_writer.h"
#include "formats/line_ends.h"
#include "formats/record_writers.h"
#include "text/decimal_comma.h"
#include "text/decimal_reading.h"
#include "text/dms.h"
#include "text/fixed_text.h"

namespace tanjova {

// The X and Y readers are chosen once by whether the source is a grid. The path's height is kept
// only for a map format, with useHeight, on a route that uses the point's height. altitudeRead_
// and epsg_ test conversion for null, but AppendRecordLine uses conversion_ directly, so
// converting records needs a conversion.
RecordConverter::RecordConverter(const JobSettings& settings, const PointConversion* conversion,
                                 TextEncoding textEncoding,
                                 std::optional<std::string_view> inputHeader)
    : settings_(settings),
      conversion_(conversion),
      separator_(DelimiterCharacter(settings.delimiter)),
      textEncoding_(textEncoding),
      degreeSign_(textEncoding == TextEncoding::kUtf8 ? kUtf8DegreeSign : kLatin1DegreeSign),
      readX_(XReaderFor(!SourceIsGrid(settings))),
      readY_(YReaderFor(!SourceIsGrid(settings))),
      decimalComma_(settings.decimalSeparator == DecimalSeparator::kComma),
      targetIsGrid_(TargetIsGrid(settings)),
      altitudeRead_(conversion != nullptr && settings.outputFormat != OutputFormat::kCsv &&
                    settings.useHeight && conversion->route().UsesPointHeight()),
      fieldNames_(FieldNamesOf(
          inputHeader,
          {settings.columns.id, settings.columns.x, settings.columns.y, settings.columns.z},
          targetIsGrid_ ? kGridColumnNames : kGeographicColumnNames,
          DelimiterCharacter(settings.delimiter))),
      mapNameMarkup_(MapNameMarkupOf(fieldNames_, textEncoding)) {
  // epsg_ exists only when a PROJ step lies at either end; otherwise records go through the route
  // alone.
  if (conversion != nullptr && conversion->epsgEnds()) epsg_.emplace(*conversion->epsgEnds());
}

InputLine RecordConverter::ReadLine(std::string_view line, RecordTexts& record) {
  if (IsCommentLine(line)) return InputLine::kComment;
  // One pass that keeps only the fields the job uses: no view for every field, and a
  // line of a million fields needs no more memory than a short one.
  ScanRecordFields(
      line, separator_,
      {settings_.columns.id, settings_.columns.x, settings_.columns.y, settings_.columns.z},
      fields_);
  const RecordFields& fields = fields_;
  const std::size_t n = fields.count;
  // A line of too few fields is blank when it has none; any other such line is passed over, which
  // AppendOutputOfLines notes.
  if (n < kMinimumRecordFields) return n == 0 ? InputLine::kBlank : InputLine::kPassedOver;
  record.fieldCount = n;
  record.identifier = fields.chosen[0];
  record.x = fields.chosen[1];
  record.y = fields.chosen[2];
  record.z = fields.chosen[3];
  // Reset first, so that a record without extra fields does not keep the previous line's.
  record.extraFields.reset();
  if (n > kMinimumRecordFields) {
    // The extra fields as they stand in the line, copied only where blanks go.
    record.extraFields = fields.tail;
    // extra_ is a member, so the view into it stays valid after this call until the next ReadLine
    // rewrites it.
    if (fields.tailHasBlanksAfterSeparators) {
      extra_.clear();
      AppendJoinedTail(fields.tail, separator_, extra_);
      record.extraFields = extra_;
    }
  }
  return InputLine::kRecord;
}

// With a decimal comma the field is rewritten into `buffer`, and the view lasts until that buffer
// is reused. X, Y and Z each have their own buffer, so all three can be held at once.
std::string_view RecordConverter::PointText(std::string_view field, std::string& buffer) const {
  if (!decimalComma_) return field;
  SwapDecimalMarks(field, buffer);
  return buffer;
}

RecordConverter::Coordinates RecordConverter::ReadCoordinates(const RecordTexts& record) {
  return {readX_(PointText(FieldValue(record.x), pointX_)),
          readY_(PointText(FieldValue(record.y), pointY_))};
}

void RecordConverter::NoteNoNumber(const RecordTexts& record, const Coordinates& read,
                                   std::int64_t line, JobReport& report) const {
  // headerLike is set if a field that failed has no digit. decimalComma is set only when the job
  // does not read commas already and a failing field looks like a decimal comma.
  bool headerLike = false;
  bool decimalComma = false;
  const std::pair<std::string_view, bool> fields[] = {{FieldValue(record.x), !read.x},
                                                      {FieldValue(record.y), !read.y}};
  for (const auto& [field, noNumber] : fields) {
    if (!noNumber) continue;
    // A header's words hold no digit; a number cut short by what follows does.
    headerLike = headerLike || !HasDigit(field);
    decimalComma = decimalComma || (!decimalComma_ && LooksLikeDecimalComma(field));
  }
  report.NoteNoNumber(line, headerLike, decimalComma);
}

RecordConverter::Point RecordConverter::AppendRecordLine(const RecordTexts& record,
                                                         std::int64_t line, JobReport& report,
                                                         std::string& out) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const Coordinates read = ReadCoordinates(record);
  // Both coordinates must read: one failing field makes the whole record numberless, with NaN for
  // the missing value.
  const bool numbers = read.x && read.y;
  const double x = read.x.value_or(kNone);
  const double y = read.y.value_or(kNone);
  if (!numbers) NoteNoNumber(record, read, line, report);
  const std::string_view zText = PointText(record.z, pointZ_);
  // Without useHeight the height is 0, so the Z text never enters the conversion.
  const double height = settings_.useHeight ? ReadDecimalNumber(FieldValue(zText)) : 0.0;
  const Route& route = conversion_->route();
  // A record without numbers has no result: nothing is computed from a made-up 0.
  ConvertedPoint p;
  if (numbers) {
    // An EPSG runner takes every point when present; otherwise the route runs with the height only
    // when the altitude will be written.
    if (epsg_) {
      p = epsg_->Convert(route, x, y, height);
    } else if (altitudeRead_) {
      p = route.Convert(x, y, height);
    } else {
      p = route.ConvertWithoutHeight(x, y, height);  // nothing reads it
    }
  } else {
    p.x = p.y = kNone;
  }
  const std::string_view extra = record.extraFields.value_or(std::string_view());
  // Room for the whole line in one step: a long line then costs one allocation of its
  // size rather than a doubling string's copy from the half-size one.
  const std::size_t room =
      record.identifier.size() + record.z.size() + extra.size() + kRecordNumbersRoom;
  // Reserves only when the free capacity is short of the line's room, so most lines add no
  // allocation.
  if (out.capacity() - out.size() < room) out.reserve(out.size() + room);
  const std::size_t lineStart = out.size();
  if (IsMapFormat(settings_.outputFormat)) {
    // With the point's height through a datum shift, the altitude is the WGS84
    // ellipsoidal height the path computed; else the Z text's number.
    const double altitude = numbers && altitudeRead_ ? p.height : kNone;
    AppendMapRecord(record, p.x, p.y, altitude, out);
  } else if (targetIsGrid_) {
    // The Z field is written as the number it reads as.
    WriteGridRecord(out, record.identifier, zText, record.fieldCount, extra, p.x, p.y,
                    settings_.xyDecimals, separator_);
  } else {
    WriteGeographicRecord(out, record.identifier, record.z, record.fieldCount, extra, p.x, p.y,
                          settings_.dmsOutput, settings_.secondsDecimals, settings_.degreeDecimals,
                          separator_, degreeSign_);
  }
  // Swaps the marks in the numbers only. E.g. output "P1;3.50;101.20;12,0" plus a one-byte line
  // end at lineStart 0, a geographic line with Z text "12,0", gives numbersEnd 20 - 1 - 4 = 15.
  // The span [3, 15) then covers "3.50;101.20;".
  if (decimalComma_ && !IsMapFormat(settings_.outputFormat)) {
    // The numbers lie between the identifier and the Z text as read (geographic lines)
    // or the extra fields and the line end.
    std::size_t numbersEnd = out.size() - kLineEnd.size();
    if (record.fieldCount > kMinimumRecordFields) numbersEnd -= extra.size() + 1;
    if (!targetIsGrid_) numbersEnd -= record.z.size();
    WriteDecimalCommas(out, lineStart + record.identifier.size() + 1, numbersEnd);
  }
  GeodeticDeg position{kNone, kNone, 0.0};
  // position stays NaN unless the point is located. A non-finite result is noted as kNoResult and
  // skips the area check.
  bool suspect = !numbers;
  if (!numbers) {
    // Noted above.
  } else if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    report.Note(SuspectKind::kNoResult, line);
    suspect = true;
  } else {
    // Locate takes the input x and y as well, for a path between grids whose position comes from
    // the source grid's reverse.
    const PointConversion::Located located = conversion_->Locate(p, x, y);
    position = located.position;
    if (located.outside) {
      report.Note(*located.outside, line);
      suspect = true;
    }
  }
  return {x, y, p.x, p.y, position, suspect};
}

void RecordConverter::AppendMapRecord(const RecordTexts& record, double longitude, double latitude,
                                      double altitude, std::string& out) {
  // The extra fields one by one, as the joined text splits again.
  extraFields_.clear();
  if (record.extraFields) SplitFields(*record.extraFields, separator_, extraFields_);
  MapRecord map{record.identifier, record.z,     extraFields_, kFirstExtraField,    longitude,
                latitude,          &fieldNames_, altitude,     settings_.xyDecimals};
  map.nameMarkup = &mapNameMarkup_;
  // With a decimal comma the map writer gets the Z text with its marks swapped by PointText, held
  // in pointZ_.
  if (decimalComma_) map.altitudeText = PointText(FieldValue(record.z), pointZ_);
  if (settings_.outputFormat == OutputFormat::kKml) {
    AppendKmlPlacemark(out, map, textEncoding_, settings_.degreeDecimals);
  } else {
    AppendGeoJsonFeature(out, map, textEncoding_, settings_.degreeDecimals);
  }
}

void RecordConverter::AppendCommentLine(std::string_view line, std::string& out) const {
  if (settings_.dropComments) return;
  // CSV copies the line with the job's line end and KML wraps it as a comment; every other format
  // writes nothing for it.
  switch (settings_.outputFormat) {
    case OutputFormat::kCsv:
      out.append(line);
      out.append(kLineEnd);
      break;
    case OutputFormat::kKml:
      AppendKmlComment(out, line, textEncoding_);
      break;
    case OutputFormat::kGeoJson:
    case OutputFormat::kGeoPackage:  // the layer formats hold records only
    case OutputFormat::kShapefile:
    case OutputFormat::kDxf:
    case OutputFormat::kXlsx:
      break;
  }
}

std::int64_t RecordConverter::AppendOutputOfLines(std::string_view lines, JobReport& report,
                                                  std::string& out,
                                                  std::vector<RecordPlace>* places) {
  RecordTexts record;
  std::int64_t number = 0;
  std::size_t at = 0;
  const std::size_t outputStart = out.size();
  while (at < lines.size()) {
    const std::size_t end = FindLineBreak(lines, at);
    const std::size_t lineStart = at;
    const std::string_view line = lines.substr(at, end - at);
    // The position moves past the whole line end, whatever its length. A last line without a break
    // ends at lines.size(), which ends the loop.
    at = end < lines.size() ? end + LineEndLength(lines, end) : end;
    // Lines are counted from 1 within this block, comment and blank lines included. These are the
    // numbers the report gets, and the count is returned.
    ++number;
    switch (ReadLine(line, record)) {
      case InputLine::kComment:
        AppendCommentLine(line, out);
        break;
      case InputLine::kRecord: {
        report.NoteRecord(number);
        // recordStart is an offset from where this call began writing to out, while lineStart is
        // an offset in `lines`.
        const std::size_t recordStart = out.size() - outputStart;
        const Point point = AppendRecordLine(record, number, report, out);
        if (places != nullptr) {
          places->push_back({lineStart, recordStart, point.x, point.y, point.convertedX,
                             point.convertedY, point.position.longitudeDeg,
                             point.position.latitudeDeg, point.suspect});
        }
        break;
      }
      case InputLine::kPassedOver:
        report.Note(SuspectKind::kPassedOver, number);
        break;
      case InputLine::kBlank:
        break;
    }
  }
  return number;
}

}  // namespace tanjova
