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

// A byte at a time: find_first_not_of with a set searches the set for every byte.
bool IsDigits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The most significant digits of a plain decimal that AppendPlainDecimal writes.
constexpr std::size_t kPlainDecimalDigits = 15;

// Appends a plain decimal "[-]digits[.digits]" of at most 15 significant digits as the
// shortest text of its double: every double tells such decimals apart, so no text of
// fewer digits reads as the same value, and the text itself loses only its leading
// zeros and the fraction's trailing zeros ("-0" is "0"). False, appending nothing,
// for any other text; it spares the general shortest-text search for the heights that
// surveyors write. The text is put together on the stack and appended once.
bool AppendPlainDecimal(std::string& out, std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  std::string_view integer = text.substr(0, point);
  std::string_view fraction = point == text.npos ? std::string_view() : text.substr(point + 1);
  if (integer.empty() || !IsDigits(integer) || !IsDigits(fraction)) return false;
  if (point != text.npos && fraction.empty()) return false;
  while (!integer.empty() && integer.front() == '0') integer.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  std::size_t fractionZeros = 0;
  if (integer.empty()) {
    while (fractionZeros < fraction.size() && fraction[fractionZeros] == '0') ++fractionZeros;
  }
  if (integer.size() + fraction.size() - fractionZeros > kPlainDecimalDigits) return false;
  if (integer.empty() && fraction.empty()) {
    out.push_back('0');
    return true;
  }
  // A sign, "0." and the digits: at most 15 significant digits and 15 zeros before them.
  char shortest[2 * kPlainDecimalDigits + 3];
  char* at = shortest;
  if (negative) *at++ = '-';
  if (integer.empty()) {
    *at++ = '0';
  } else {
    std::memcpy(at, integer.data(), integer.size());
    at += integer.size();
  }
  if (!fraction.empty()) {
    *at++ = '.';
    std::memcpy(at, fraction.data(), fraction.size());
    at += fraction.size();
  }
  out.append(shortest, at);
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

void AppendCoordinates(std::string& out, const MapRecord& record, int degreeDecimals) {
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
  } else {
    AppendAltitudeIfAny(out, record.altitudeText.value_or(record.zText));
  }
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
