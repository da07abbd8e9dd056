#include "job/map_record.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "job/decimal_reading.h"
#include "job/fields.h"
#include "job/fixed_text.h"
#include "job/utf8_text.h"

namespace {

// A number text that is a minus sign before zeros (and a point): a negative zero, or
// a negative value rounded to zero.
bool IsNegativeZeroText(std::string_view text) {
  return text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == text.npos;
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

void AppendDegrees(std::string& out, double degrees, int decimals) {
  const std::size_t start = out.size();
  AppendFixed(out, degrees, decimals);
  if (IsNegativeZeroText(std::string_view(out).substr(start))) out.erase(start, 1);
}

void AppendAltitudeIfAny(std::string& out, std::string_view zText) {
  const std::optional<double> altitude = ReadDecimalNumberIfAny(FieldValue(zText));
  if (!altitude) return;
  char text[32];
  const double value = *altitude == 0.0 ? 0.0 : *altitude;  // no "-0"
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  out.push_back(',');
  out.append(text, end.ptr);
}
