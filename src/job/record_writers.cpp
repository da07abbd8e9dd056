/*
 * Writes one CSV output line of a converted record, in grid or geographic form: the identifier,
 * the two coordinates or two empty fields when either result is not finite, Z, then the record's
 * extra fields as they stand and the line end. A grid line reads Z as a number and rewrites it
 * with X and Y's decimals; a geographic line copies Z's text.
 */
#include "job/record_writers.h"

#include <cmath>

#include "job/decimal_reading.h"
#include "job/dms.h"
#include "job/fields.h"
#include "job/fixed_text.h"

namespace {

void AppendLineTail(std::string& out, std::size_t fieldCount, std::string_view extraFields) {
  // Only a record with more than the minimum field count has extra fields; for "a,b" it appends
  // ",a,b".
  if (fieldCount > kMinimumRecordFields) {
    out.push_back(',');
    out.append(extraFields);
  }
  out.append(kLineEnd);
}

// Both coordinates finite; otherwise both fields are left empty.
bool HasResult(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

}  // namespace

void WriteGridRecord(std::string& out, std::string_view identifier, std::string_view zText,
                     std::size_t fieldCount, std::string_view extraFields, double x, double y,
                     int xyDecimals) {
  out.append(identifier);
  out.push_back(',');
  if (HasResult(x, y)) {
    AppendDecimal(out, x, xyDecimals);
    out.push_back(',');
    AppendDecimal(out, y, xyDecimals);
  } else {
    // With the comma after it this leaves both coordinates empty, as in "P,,,12".
    out.push_back(',');
  }
  out.push_back(',');
  AppendDecimal(out, ReadDecimalNumber(FieldValue(zText)), xyDecimals);
  AppendLineTail(out, fieldCount, extraFields);
}

void WriteGeographicRecord(std::string& out, std::string_view identifier, std::string_view zText,
                           std::size_t fieldCount, std::string_view extraFields, double longitude,
                           double latitude, bool dmsOutput, int secondsDecimals,
                           int degreeDecimals) {
  out.append(identifier);
  out.push_back(',');
  if (!HasResult(longitude, latitude)) {
    out.push_back(',');
  } else if (dmsOutput) {
    AppendDms(out, longitude, secondsDecimals);
    out.push_back(',');
    AppendDms(out, latitude, secondsDecimals);
  } else {
    AppendFixed(out, longitude, degreeDecimals);
    out.push_back(',');
    AppendFixed(out, latitude, degreeDecimals);
  }
  out.push_back(',');
  // Z is copied as it stands in the line, quotes included.
  out.append(zText);
  AppendLineTail(out, fieldCount, extraFields);
}
