#include "text/reprinted_decimal.h"

#include <bit>
#include <cstddef>
#include <cstdint>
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

// The shape of a text of 4 to 8 bytes from one word: its first four bytes and its last
// four (which overlap below 8 bytes). Whether every byte is a digit but one point at
// most, and where that point stands (`size` for none).
bool ShortDecimalShape(const char* text, std::size_t size, std::size_t& point) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7f;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  std::uint32_t head;
  std::uint32_t tail;
  std::memcpy(&head, text, 4);
  std::memcpy(&tail, text + size - 4, 4);
  const std::uint64_t word = head | std::uint64_t{tail} << 32;
  // The top bit of each byte that is '.' (a byte x ^ '.' that is exactly zero).
  const std::uint64_t other = word ^ 0x2e2e2e2e2e2e2e2e;
  const std::uint64_t points = ~(((other & kLow7) + kLow7) | other) & kTops;
  // With the points made '0', every byte must be a digit: a byte below '0' borrows into
  // its top bit when '0' is taken off, one above '9' carries into it when 0x46 is added.
  const std::uint64_t digits = word ^ ((points >> 7) * 0x1e);
  if (((digits + 0x4646464646464646) | (digits - 0x3030303030303030)) & kTops) return false;
  if (points == 0) {
    point = size;
    return true;
  }
  // Byte j of the word is text[j] in the head, text[size - 8 + j] in the tail.
  const auto at = [size](int bit) {
    const auto j = static_cast<std::size_t>(bit / 8);
    return j < 4 ? j : size - 8 + j;
  };
  point = at(std::countr_zero(points));
  return point == at(63 - std::countl_zero(points));
}

}  // namespace

char* WriteReprintedDecimal(char* at, std::string_view text, int decimals) {
  const std::size_t places = static_cast<std::size_t>(DecimalPlaces(decimals));
  const char* const end = text.data() + text.size();
  const char* const integer = text.data() + (!text.empty() && text[0] == '-' ? 1 : 0);
  const auto size = static_cast<std::size_t>(end - integer);
  std::size_t integerDigits = 0;
  std::size_t fractionDigits = 0;
  bool plain = false;
  if (std::size_t point = 0; size >= 4 && size <= 8) {
    // The usual height, in one word.
    plain = ShortDecimalShape(integer, size, point) && point > 0 &&
            (point == 1 || *integer != '0') && point != size - 1;
    integerDigits = point;
    fractionDigits = point < size ? size - point - 1 : 0;
  } else {
    const char* c = integer;
    while (c != end && IsDigit(*c)) ++c;
    integerDigits = static_cast<std::size_t>(c - integer);
    plain = integerDigits > 0 && (integerDigits == 1 || *integer != '0');
    if (plain && c != end) {
      plain = *c == '.';
      const char* const fraction = ++c;
      while (c != end && IsDigit(*c)) ++c;
      fractionDigits = static_cast<std::size_t>(c - fraction);
      plain = plain && fractionDigits > 0 && c == end;
    }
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
