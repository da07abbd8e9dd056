#include "text/reprinted_decimal.h"

#include <cstddef>
#include <cstring>

#include "text/decimal_reading.h"
#include "text/fixed_text.h"

namespace tanjova {

namespace {

// At most this many digits with the printed decimals: below 10^15, a double's spacing
// is below a fifth of the last printed place, so the nearest double prints as the text.
constexpr std::size_t kMostCopiedDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

char* WriteReprintedDecimal(char* at, std::string_view text, int decimals) {
  const std::size_t places = static_cast<std::size_t>(DecimalPlaces(decimals));
  std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t integerStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t integerDigits = i - integerStart;
  std::size_t fractionDigits = 0;
  bool plain = integerDigits > 0 && (integerDigits == 1 || text[integerStart] != '0');
  if (plain && i < text.size()) {
    plain = text[i] == '.';
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    fractionDigits = i - fractionStart;
    plain = plain && fractionDigits > 0 && i == text.size();
  }
  if (!plain || fractionDigits > places || integerDigits + places > kMostCopiedDigits) {
    return WriteFixed(at, ReadDecimalNumber(text), static_cast<int>(places));
  }
  std::memcpy(at, text.data(), text.size());
  at += text.size();
  if (places == 0) return at;
  if (fractionDigits == 0) *at++ = '.';
  const std::size_t zeros = places - fractionDigits;
  std::memset(at, '0', zeros);
  return at + zeros;
}

}  // namespace tanjova
