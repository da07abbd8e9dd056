#include "formats/map_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "formats/fields.h"
#include "text/decimal_reading.h"
#include "text/fixed_text.h"
#include "text/utf8_text.h"

namespace tanjova {

namespace {

// A number text that is a minus sign before zeros (and a point): a negative zero, or
// a negative value rounded to zero.
bool IsNegativeZeroText(std::string_view text) {
  if (text.size() < 2 || text[0] != '-') return false;
  for (const char c : text.substr(1)) {
    if (c != '0' && c != '.') return false;
  }
  return true;
}

// Writes `degrees` at `at` as AppendFixed appends it, without the sign of a text that
// rounds to zero; `at` has kDecimalTextRoom bytes of room. Returns the end of the text.
char* WriteDegrees(char* at, double degrees, int decimals) {
  char* const end = WriteFixed(at, degrees, decimals);
  if (!IsNegativeZeroText(std::string_view(at, static_cast<std::size_t>(end - at)))) return end;
  std::memmove(at, at + 1, static_cast<std::size_t>(end - at - 1));
  return end - 1;
}

void AppendDegrees(std::string& out, double degrees, int decimals) {
  const std::size_t start = out.size();
  AppendFixed(out, degrees, decimals);
  if (IsNegativeZeroText(std::string_view(out).substr(start))) out.erase(start, 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The most significant digits of a plain decimal that AppendPlainDecimal writes.
constexpr std::ptrdiff_t kPlainDecimalDigits = 15;

// Appends a plain decimal "[-]digits[.digits]" of at most 15 significant digits as the
// shortest text of its double: every double tells such decimals apart, so no text of
// fewer digits reads as the same value, and the text itself loses only its leading
// zeros and the fraction's trailing zeros ("-0" is "0"). False, appending nothing,
// for any other text; it spares the general shortest-text search for the heights that
// surveyors write. One pass finds the digits kept, which stand together in the text.
bool AppendPlainDecimal(std::string& out, std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  const char* integer = at;
  while (at != end && IsDigit(*at)) ++at;
  const char* const point = at;
  if (point == integer) return false;
  const char* kept = point;  // the end of the digits kept: the fraction's last nonzero one
  if (at != end) {
    if (*at != '.') return false;
    const char* const fraction = ++at;
    while (at != end && IsDigit(*at)) ++at;
    if (at != end || at == fraction) return false;
    kept = at;
    while (kept != fraction && kept[-1] == '0') --kept;
    if (kept == fraction) kept = point;  // a fraction of zeros: no point
  }
  while (integer != point && *integer == '0') ++integer;
  std::ptrdiff_t significant = 0;
  if (integer != point) {
    significant = (point - integer) + (kept != point ? kept - point - 1 : 0);
  } else if (kept != point) {
    const char* first = point + 1;  // the fraction's first nonzero digit
    while (*first == '0') ++first;
    significant = kept - first;
  }
  if (significant > kPlainDecimalDigits) return false;
  if (integer == point && kept == point) {
    out.push_back('0');
    return true;
  }
  if (negative) out.push_back('-');
  if (integer == point) out.push_back('0');
  out.append(integer, kept);
  return true;
}

}  // namespace

bool HasPosition(const MapRecord& record) {
  return std::isfinite(record.longitude) && std::isfinite(record.latitude);
}

void AppendFieldText(std::string& out, std::string_view field, TextEncoding encoding) {
  if (field.empty() || field[0] != '"') {
    AppendAsUtf8(out, field, encoding);
    return;
  }
  const std::string_view inside = InsideQuotes(field);
  // The text inside the quotes, a piece between "" pairs at a time.
  for (std::size_t at = 0; at < inside.size();) {
    const std::size_t pair = inside.find("\"\"", at);
    const std::size_t end = pair == inside.npos ? inside.size() : pair;
    AppendAsUtf8(out, inside.substr(at, end - at), encoding);
    if (pair == inside.npos) break;
    out.push_back('"');
    at = pair + 2;
  }
  const std::size_t closing = 1 + inside.size();
  if (closing + 1 < field.size()) AppendAsUtf8(out, field.substr(closing + 1), encoding);
}

std::size_t AppendCoordinates(std::string& out, const MapRecord& record, int degreeDecimals) {
  if (degreeDecimals >= 0 && degreeDecimals <= kMaxFixedPrecision) {
    // The usual places: both angles written on the stack and appended at once.
    char text[2 * kDecimalTextRoom];
    char* at = WriteDegrees(text, record.longitude, degreeDecimals);
    *at++ = ',';
    at = WriteDegrees(at, record.latitude, degreeDecimals);
    out.append(text, at);
  } else {
    AppendDegrees(out, record.longitude, degreeDecimals);
    out.push_back(',');
    AppendDegrees(out, record.latitude, degreeDecimals);
  }
  if (std::isfinite(record.altitude)) {
    out.push_back(',');
    AppendDegrees(out, record.altitude, record.altitudeDecimals);
    return std::string::npos;
  }
  const std::size_t comma = out.size();
  AppendAltitudeIfAny(out, record.altitudeText.value_or(record.zText));
  return !record.altitudeText && out.size() > comma ? comma + 1 : std::string::npos;
}

bool AppendZNumberIfAny(std::string& out, std::string_view zText) {
  const std::string_view text = FieldValue(zText);
  if (AppendPlainDecimal(out, text)) return true;
  const std::optional<double> altitude = ReadDecimalNumberIfAny(text);
  if (!altitude) return false;
  char shortest[32];
  const double value = *altitude == 0.0 ? 0.0 : *altitude;  // no "-0"
  const std::to_chars_result end = std::to_chars(shortest, shortest + sizeof shortest, value);
  out.append(shortest, end.ptr);
  return true;
}

void AppendAltitudeIfAny(std::string& out, std::string_view zText) {
  out.push_back(',');
  if (!AppendZNumberIfAny(out, zText)) out.pop_back();
}

const FieldNames& NamesOf(const MapRecord& record) {
  static const FieldNames kDefaults{"id", std::string(kGeographicColumnNames.z), {}};
  return record.names != nullptr ? *record.names : kDefaults;
}

}  // namespace tanjova
