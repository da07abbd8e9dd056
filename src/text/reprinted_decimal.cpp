#include "text/reprinted_decimal.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/decimal_reading.h"
#include "text/fixed_text.h"
#include "text/short_copy.h"
#include "text/word_bytes.h"

namespace tanjova {

namespace {

// At most this many digits with the printed decimals: below 10^15, a double's spacing
// is below a fifth of the last printed place, so the nearest double prints as the text.
constexpr std::size_t kMostCopiedDigits = 15;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

constexpr char kZeros[] = "000000000000000000000000";
static_assert(sizeof kZeros - 1 >= kMaxFixedPrecision);

// The shape of a text of 4 to 8 bytes, from one word: whether every byte is a digit but
// one point at most, and where that point stands (`size` for none).
bool ShortDecimalShape(const char* text, std::size_t size, std::size_t& point) {
  using namespace word_bytes;
  const std::uint64_t word = LoadWord(text, size);
  const std::uint64_t points = BytesOf(word, '.') & FirstBytes(size);
  if ((NonDigits(word) & FirstBytes(size)) != points || (points & (points - 1)) != 0) {
    return false;
  }
  point = points == 0 ? size : static_cast<std::size_t>(std::countr_zero(points)) / 8;
  return true;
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
