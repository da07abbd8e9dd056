#include "formats/map_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "formats/fields.h"
#include "formats/markup_escapes.h"
#include "text/decimal_reading.h"
#include "text/fixed_text.h"
#include "text/short_copy.h"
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

void AppendDegrees(std::string& out, double degrees, int decimals) {
  const std::size_t start = out.size();
  AppendFixed(out, degrees, decimals);
  if (IsNegativeZeroText(std::string_view(out).substr(start))) out.erase(start, 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The most significant digits of a plain decimal that AppendPlainDecimal writes.
constexpr std::ptrdiff_t kPlainDecimalDigits = 15;

// Writes a plain decimal "[-]digits[.digits]" of at most 15 significant digits as the
// shortest text of its double: every double tells such decimals apart, so no text of
// fewer digits reads as the same value, and the text itself loses only its leading
// zeros and the fraction's trailing zeros ("-0" is "0"). Never longer than the text.
// Returns nullptr, writing nothing, for any other text; it spares the general
// shortest-text search for the heights that surveyors write. One pass finds the digits
// kept, which stand together in the text.
char* WritePlainDecimal(char* out, std::string_view text) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const bool negative = at != end && *at == '-';
  if (negative) ++at;
  const char* integer = at;
  while (at != end && IsDigit(*at)) ++at;
  const char* const point = at;
  if (point == integer) return nullptr;
  const char* kept = point;  // the end of the digits kept: the fraction's last nonzero one
  if (at != end) {
    if (*at != '.') return nullptr;
    const char* const fraction = ++at;
    while (at != end && IsDigit(*at)) ++at;
    if (at != end || at == fraction) return nullptr;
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
  if (significant > kPlainDecimalDigits) return nullptr;
  if (integer == point && kept == point) {
    *out++ = '0';
    return out;
  }
  if (negative) *out++ = '-';
  if (integer == point) *out++ = '0';
  std::memcpy(out, integer, static_cast<std::size_t>(kept - integer));
  return out + (kept - integer);
}

}  // namespace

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

char* DropNegativeZeroSign(char* at, char* end) {
  if (!IsNegativeZeroText(std::string_view(at, static_cast<std::size_t>(end - at)))) return end;
  std::memmove(at, at + 1, static_cast<std::size_t>(end - at - 1));
  return end - 1;
}

std::size_t AppendCoordinates(std::string& out, const MapRecord& record, int degreeDecimals) {
  if (WritesCoordinates(record, degreeDecimals)) {
    std::size_t zNumber = std::string::npos;
    AppendWritten(out, CoordinatesRoom(record), [&](char* at) {
      const WrittenCoordinates written = WriteCoordinates(at, record, degreeDecimals);
      if (written.zNumber != nullptr) zNumber = out.size() + (written.zNumber - at);
      return written.end;
    });
    return zNumber;
  }
  AppendDegrees(out, record.longitude, degreeDecimals);
  out.push_back(',');
  AppendDegrees(out, record.latitude, degreeDecimals);
  if (std::isfinite(record.altitude)) {
    out.push_back(',');
    AppendDegrees(out, record.altitude, record.altitudeDecimals);
    return std::string::npos;
  }
  const std::size_t comma = out.size();
  AppendAltitudeIfAny(out, record.altitudeText.value_or(record.zText));
  return !record.altitudeText && out.size() > comma ? comma + 1 : std::string::npos;
}

namespace {

// WriteZNumberIfAny for any text but the one it copies (IsShortestDecimal).
[[gnu::noinline]] char* WriteAnyZNumber(char* at, std::string_view zText) {
  const std::string_view text = FieldValue(zText);
  if (char* const end = WritePlainDecimal(at, text)) return end;
  const std::optional<double> altitude = ReadDecimalNumberIfAny(text);
  if (!altitude) return nullptr;
  const double value = *altitude == 0.0 ? 0.0 : *altitude;  // no "-0"
  return std::to_chars(at, at + 32, value).ptr;
}

}  // namespace

char* WriteZNumberIfAny(char* at, std::string_view zText) {
  if (IsShortestDecimal(zText)) return CopyShortText(at, zText);
  return WriteAnyZNumber(at, zText);
}

bool AppendZNumberIfAny(std::string& out, std::string_view zText) {
  const std::size_t start = out.size();
  out.resize(start + zText.size() + 32);
  const char* const end = WriteZNumberIfAny(out.data() + start, zText);
  out.resize(end == nullptr ? start : static_cast<std::size_t>(end - out.data()));
  return end != nullptr;
}

void AppendAltitudeIfAny(std::string& out, std::string_view zText) {
  out.push_back(',');
  if (!AppendZNumberIfAny(out, zText)) out.pop_back();
}

MapNameMarkup MapNameMarkupOf(const FieldNames& names, TextEncoding encoding) {
  // As the writer writes any field's text (AppendFieldText, then the escapes).
  const auto json = [encoding](std::string_view name) {
    std::string text = "\"";
    AppendFieldText(text, name, encoding);
    EscapeJsonString(text, 1);
    return text + '"';
  };
  return {json(names.identifier) + ':', ',' + json(names.z) + ':'};
}

const FieldNames& DefaultMapFieldNames() {
  static const FieldNames kDefaults{"id", std::string(kGeographicColumnNames.z), {}};
  return kDefaults;
}

}  // namespace tanjova
