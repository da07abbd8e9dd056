#include "text/reprinted_decimal.h"

#include <cstddef>
#include <cstring>

#include "text/decimal_reading.h"
#include "text/fixed_text.h"
#include "text/short_copy.h"

namespace tanjova {

namespace {

// At most this many digits with the printed decimals: below 10^15, a double's spacing
// is below a fifth of the last printed place, so the nearest double prints as the text.
constexpr std::size_t kMostCopiedDigits = 15;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

constexpr char kZeros[] = "000000000000000000000000";
static_assert(sizeof kZeros - 1 >= kMaxFixedPrecision);

}  // namespace

char* WriteReprintedDecimal(char* at, std::string_view text, int decimals) {
  const std::size_t places = static_cast<std::size_t>(DecimalPlaces(decimals));
  const char* const end = text.data() + text.size();
  const char* const integer = text.data() + (!text.empty() && text[0] == '-' ? 1 : 0);
  const char* c = integer;
  while (c != end && IsDigit(*c)) ++c;
  const std::size_t integerDigits = static_cast<std::size_t>(c - integer);
  std::size_t fractionDigits = 0;
  bool plain = integerDigits > 0 && (integerDigits == 1 || *integer != '0');
  if (plain && c != end) {
    plain = *c == '.';
    const char* const fraction = ++c;
    while (c != end && IsDigit(*c)) ++c;
    fractionDigits = static_cast<std::size_t>(c - fraction);
    plain = plain && fractionDigits > 0 && c == end;
  }
  if (!plain || fractionDigits > places || integerDigits + places > kMostCopiedDigits) {
    return WriteFixed(at, ReadDecimalNumber(text), static_cast<int>(places));
  }
  at = CopyShortText(at, text);
  if (places == 0) return at;
  if (fractionDigits == 0) *at++ = '.';
  // All the zeros any count of places needs, stored at once within the room; only
  // those the places need are kept.
  std::memcpy(at, kZeros, sizeof kZeros - 1);
  return at + (places - fractionDigits);
}

}  // namespace tanjova
