// The numbers of point files and of the window's option boxes, read from arbitrary
// text, against the C library's conversions (this program keeps the "C" locale).
//
// X, Y and Z: the leading decimal number, as strtod reads it, with hexadecimal, "inf",
// "nan", numbers beyond the range of double and numbers followed by further digits
// giving 0. A text that looks like a number with a decimal comma is no number, and with
// its marks swapped reads as the number the comma meant.
// Option boxes: the leading integer, as strtol reads it in base 10, held to 32 bits.

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "text/decimal_comma.h"
#include "text/decimal_reading.h"
#include "text/integer_text.h"

using namespace tanjova;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the leading decimal number of `text` after white space, 0 if none.
std::size_t DecimalPrefix(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::strchr(" \t\n\v\f\r", text[at]) != nullptr && text[at] != 0) {
    ++at;
  }
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    std::size_t end = exponent;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end > exponent) at = end;
  }
  return at;
}

void CheckDecimal(std::string_view text) {
  const double value = ReadDecimalNumber(text);
  FUZZ_CHECK(std::isfinite(value), "%s reads as %g", Shown(text).c_str(), value);
  std::size_t length = DecimalPrefix(text);
  // Further digits after the number: the text holds none.
  if (text.find_first_of("0123456789", length) != std::string_view::npos) length = 0;
  double expected = 0.0;
  bool tiny = false;  // below the normal range: 0 or the subnormal value will do
  if (length > 0) {
    const std::string prefix(text.substr(0, length));
    errno = 0;
    char* end = nullptr;
    expected = std::strtod(prefix.c_str(), &end);
    FUZZ_CHECK(end == prefix.c_str() + prefix.size(), "strtod stopped early in %s",
               Shown(prefix).c_str());
    if (std::isinf(expected)) expected = 0.0;
    tiny = std::fabs(expected) < DBL_MIN;
  }
  const bool same = value == expected && std::signbit(value) == std::signbit(expected);
  FUZZ_CHECK(same || (tiny && (value == 0.0 || value == expected)),
             "%s reads as %.17g, expected %.17g", Shown(text).c_str(), value, expected);
}

void CheckInteger(std::string_view text) {
  const std::int32_t value = ReadLeadingInteger(text);
  const std::string copy(text);  // strtol stops at a NUL byte, as the reader does
  const long wide = std::strtol(copy.c_str(), nullptr, 10);
  const std::int32_t expected = wide > INT32_MAX   ? INT32_MAX
                                : wide < INT32_MIN ? INT32_MIN
                                                   : static_cast<std::int32_t>(wide);
  FUZZ_CHECK(value == expected, "%s reads as %d, expected %d", Shown(text).c_str(), value,
             expected);
}

void CheckDecimalComma(std::string_view text) {
  if (!LooksLikeDecimalComma(text)) return;
  FUZZ_CHECK(!ReadDecimalNumberIfAny(text), "%s reads as a number", Shown(text).c_str());
  std::string swapped;
  SwapDecimalMarks(text, swapped);
  std::string pointed(text);
  pointed[pointed.find(',')] = '.';
  FUZZ_CHECK(ReadDecimalNumberIfAny(swapped) == ReadDecimalNumberIfAny(pointed),
             "%s reads otherwise with its comma made a point", Shown(text).c_str());
  FUZZ_CHECK(ReadDecimalNumberIfAny(swapped).has_value() ||
                 swapped.find_first_of("0123456789", swapped.find('.')) != std::string::npos,
             "%s with its comma made a point is no number", Shown(text).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckDecimal(text);
  CheckDecimalComma(text);
  CheckInteger(text);
  return 0;
}
