#include "formats/record_writers.h"

#include <cmath>

#include "formats/fields.h"
#include "text/decimal_reading.h"
#include "text/dms.h"
#include "text/fixed_text.h"

namespace tanjova {

namespace {

void AppendLineTail(std::string& out, std::size_t fieldCount, std::string_view extraFields,
                    char separator) {
  if (fieldCount > kMinimumRecordFields) {
    out.push_back(separator);
    out.append(extraFields);
  }
  out.append(kLineEnd);
}

// Both coordinates finite; otherwise both fields are left empty.
bool HasResult(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// The two coordinate fields of a record without a result.
void AppendNoResult(std::string& out, char separator) {
  if (separator == kColumnSeparator) {
    out.append("* *");
  } else {
    out.push_back(separator);
  }
}

}  // namespace

void WriteGridRecord(std::string& out, std::string_view identifier, std::string_view zText,
                     std::size_t fieldCount, std::string_view extraFields, double x, double y,
                     int xyDecimals, char separator) {
  out.append(identifier);
  out.push_back(separator);
  if (HasResult(x, y)) {
    AppendDecimal(out, x, xyDecimals);
    out.push_back(separator);
    AppendDecimal(out, y, xyDecimals);
  } else {
    AppendNoResult(out, separator);
  }
  out.push_back(separator);
  AppendDecimal(out, ReadDecimalNumber(FieldValue(zText)), xyDecimals);
  AppendLineTail(out, fieldCount, extraFields, separator);
}

void WriteGeographicRecord(std::string& out, std::string_view identifier, std::string_view zText,
                           std::size_t fieldCount, std::string_view extraFields, double longitude,
                           double latitude, bool dmsOutput, int secondsDecimals, int degreeDecimals,
                           char separator, std::string_view degreeSign) {
  out.append(identifier);
  out.push_back(separator);
  if (!HasResult(longitude, latitude)) {
    AppendNoResult(out, separator);
  } else if (dmsOutput) {
    AppendDms(out, longitude, secondsDecimals, degreeSign);
    out.push_back(separator);
    AppendDms(out, latitude, secondsDecimals, degreeSign);
  } else {
    AppendFixed(out, longitude, degreeDecimals);
    out.push_back(separator);
    AppendFixed(out, latitude, degreeDecimals);
  }
  out.push_back(separator);
  out.append(zText);
  AppendLineTail(out, fieldCount, extraFields, separator);
}

}  // namespace tanjova
