#pragma once
// The usual number of a coordinate field ("102.123456789", "-601627.4508099") read from
// two or three 64-bit words of its text, without a step per digit.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/powers_of_ten.h"

namespace tanjova {

namespace usual_decimal {

inline constexpr std::uint64_t kZeroDigits = 0x3030303030303030;  // "00000000"

// Whether the eight bytes of `word` are all digits (byte 0, the first in memory, the
// most significant); if so, `value` is their number. The digits are paired in every
// other byte, then the pairs combined in two multiplications.
inline bool EightDigits(std::uint64_t word, std::uint64_t& value) {
  static_assert(std::endian::native == std::endian::little);
  // A byte below '0' borrows into its top bit when '0' is taken off; one above '9'
  // carries into it when 0x46 is added.
  if (((word + 0x4646464646464646) | (word - kZeroDigits)) & 0x8080808080808080) return false;
  word -= kZeroDigits;
  word = word * 10 + (word >> 8);
  constexpr std::uint64_t kPairs = 0x000000FF000000FF;
  constexpr std::uint64_t kHigh = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t kLow = 1 + (std::uint64_t{10000} << 32);
  value = ((word & kPairs) * kHigh + ((word >> 16) & kPairs) * kLow) >> 32;
  return true;
}

// `word` with its lowest `bytes` bytes (0 to 7: the first in memory) made '0'.
inline std::uint64_t ZerosBelow(std::uint64_t word, std::size_t bytes) {
  const std::uint64_t kept = ~std::uint64_t{0} << (8 * bytes);
  return (word & kept) | (kZeroDigits & ~kept);
}

}  // namespace usual_decimal

// Reads `text` when it is the usual plain decimal: an optional '-', 1 to 7 integer
// digits, a point and 1 to 16 decimals, at least 8 bytes after the sign and at most 19
// digits, whose digits make an integer of at most 2^53. The value is then that
// integer divided by the power of ten of its decimals: both are exact doubles, so the
// one division rounds to the double nearest the decimal, as from_chars reads it. False,
// `value` untouched, for any other text: the general reading takes it.
inline bool ReadUsualDecimal(std::string_view text, double& value) {
  using namespace usual_decimal;
  const char* digits = text.data();
  std::size_t size = text.size();
  const bool negative = size != 0 && digits[0] == '-';
  digits += negative ? 1 : 0;
  size -= negative ? 1 : 0;
  if (size < 8 || size > 20) return false;
  std::uint64_t first;
  std::memcpy(&first, digits, 8);
  // The point: the first byte of the first word equal to '.', where x ^ '.' is zero.
  const std::uint64_t points = first ^ 0x2e2e2e2e2e2e2e2e;
  const std::uint64_t zero = (points - 0x0101010101010101) & ~points & 0x8080808080808080;
  if (zero == 0) return false;
  const std::size_t point = static_cast<std::size_t>(std::countr_zero(zero)) / 8;
  const std::size_t decimals = size - point - 1;
  if (point == 0 || decimals == 0 || decimals > 16 || point + decimals > 19) return false;
  // The integer digits moved to the top of the word, zeros before them.
  std::uint64_t integer;
  if (!EightDigits(first << (8 * (8 - point)) | kZeroDigits >> (8 * point), integer)) return false;
  // The last eight bytes end with the decimals; the bytes among them that precede the
  // decimals (or that the first eight decimals already hold) count as zeros.
  std::uint64_t last;
  std::memcpy(&last, digits + size - 8, 8);
  std::uint64_t fraction;
  if (decimals <= 8) {
    if (!EightDigits(ZerosBelow(last, 8 - decimals), fraction)) return false;
  } else {
    std::uint64_t head;
    std::memcpy(&head, digits + point + 1, 8);
    std::uint64_t high;
    std::uint64_t low;
    if (!EightDigits(head, high) || !EightDigits(ZerosBelow(last, 16 - decimals), low)) {
      return false;
    }
    fraction = high * kIntegerPowersOfTen[decimals - 8] + low;
  }
  // Below 10^19: no overflow.
  const std::uint64_t significand = integer * kIntegerPowersOfTen[decimals] + fraction;
  if (significand > std::uint64_t{1} << 53) return false;
  const double magnitude = static_cast<double>(significand) / kExactPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace tanjova
