#pragma once
// The scan underneath ReadDecimalNumberIfAny (text/decimal_reading.h), inline for the
// readers that need to know where the number ends without paying a second call.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/powers_of_ten.h"
#include "text/usual_decimal.h"
#include "text/white_space.h"

namespace tanjova {

namespace leading_decimal {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ReadDecimalNumber computes a number itself when it has at most this many significant
// digits, their integer is at most 2^53 and the power of ten is at most 10^22.
inline constexpr int kExactDigits = 19;
inline constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
// The decimal scale is counted up to this and held there: far beyond the range of a
// double, and far below the range of int also after adding a held exponent.
inline constexpr int kMostScale = 1 << 20;

// Whether the eight bytes at `p` are all digits; if so, `value` is their number.
inline bool ReadEightDigits(const char* p, std::uint64_t& value) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return usual_decimal::EightDigits(word, value);
}

}  // namespace leading_decimal

// ReadLeadingDecimal (below) read digit by digit, for any text.
[[gnu::always_inline]] inline std::optional<double> ReadLeadingDecimalByDigits(
    std::string_view text, std::size_t& numberEnd) {
  numberEnd = 0;
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  std::size_t numberStart = at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    if (!negative) numberStart = at + 1;  // from_chars takes "-" only
    ++at;
  }
  // One pass gathers the extent of the number and, for the common short numbers,
  // their significant digits as an integer and the power of ten that scales it.
  std::uint64_t significand = 0;
  int significantDigits = 0;
  int scale = 0;  // decimal exponent of the last digit kept in `significand`
  std::size_t digits = 0;
  const std::size_t integerStart = at;
  for (; at < text.size() && leading_decimal::IsDigit(text[at]); ++at) {
    if (significantDigits < leading_decimal::kExactDigits) {
      significand = significand * 10 + static_cast<unsigned>(text[at] - '0');
      if (significand != 0) ++significantDigits;
    } else {
      if (scale < leading_decimal::kMostScale)
        ++scale;  // held, as the exponent is, beyond any double
      significantDigits =
          leading_decimal::kExactDigits + 1;  // more digits than the quick reading takes
    }
  }
  digits = at - integerStart;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fractionStart = ++at;
    // Eight significant digits at once while they all fit in the significand; the
    // same as eight rounds of the loop below.
    std::uint64_t eight = 0;
    while (significand != 0 && significantDigits <= leading_decimal::kExactDigits - 8 &&
           text.size() - at >= 8 && leading_decimal::ReadEightDigits(text.data() + at, eight)) {
      significand = significand * 100000000 + eight;
      significantDigits += 8;
      scale -= 8;
      at += 8;
    }
    if (significand != 0 && significantDigits <= leading_decimal::kExactDigits - 8) {
      // Fewer than eight digits follow (no block was read here), and all of them fit:
      // each is significant and kept, as in the loop below, with no count per digit.
      const std::size_t tailStart = at;
      for (; at < text.size() && leading_decimal::IsDigit(text[at]); ++at) {
        significand = significand * 10 + static_cast<unsigned>(text[at] - '0');
      }
      significantDigits += static_cast<int>(at - tailStart);
      scale -= static_cast<int>(at - tailStart);
    }
    for (; at < text.size() && leading_decimal::IsDigit(text[at]); ++at) {
      if (significantDigits < leading_decimal::kExactDigits) {
        significand = significand * 10 + static_cast<unsigned>(text[at] - '0');
        if (significand != 0) ++significantDigits;
        --scale;
      } else {
        significantDigits = leading_decimal::kExactDigits + 1;
      }
    }
    digits += at - fractionStart;
  }
  if (digits == 0) return std::nullopt;
  std::size_t end = at;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponentAt = end + 1;
    bool exponentNegative = false;
    if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) {
      exponentNegative = text[exponentAt] == '-';
      ++exponentAt;
    }
    int exponent = 0;
    const std::size_t exponentDigits = exponentAt;
    for (; exponentAt < text.size() && leading_decimal::IsDigit(text[exponentAt]); ++exponentAt) {
      if (exponent < 100000) exponent = exponent * 10 + (text[exponentAt] - '0');
    }
    if (exponentAt > exponentDigits) {
      end = exponentAt;
      scale += exponentNegative ? -exponent : exponent;
    }
  }
  numberEnd = end;
  // An integer of at most 53 bits and a power of ten of at most 22 are both exact
  // doubles, so one multiplication or division rounds the value exactly as
  // from_chars does (the correctly rounded nearest double).
  if (significantDigits <= leading_decimal::kExactDigits &&
      significand <= leading_decimal::kExactIntegerLimit &&
      scale >= -kExactPowerOfTen && scale <= kExactPowerOfTen) {
    double value = static_cast<double>(significand);
    value = scale < 0 ? value / kExactPowersOfTen[-scale]
                      : value * kExactPowersOfTen[scale];
    return negative ? -value : value;
  }
  double value = 0.0;
  const char* first = text.data() + numberStart;
  const char* last = text.data() + end;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// ReadDecimalNumberIfAny's number and, in `numberEnd`, the index just past its text
// (past its exponent, if it has one), also when the number is beyond the range of
// double; 0 when there are no digits. Always inlined, so that a reader that ignores
// `numberEnd` pays nothing for it.
// The usual plain decimal (text/usual_decimal.h) is read in a few word operations, any
// other text digit by digit.
[[gnu::always_inline]] inline std::optional<double> ReadLeadingDecimal(std::string_view text,
                                                                       std::size_t& numberEnd) {
  if (double value; ReadUsualDecimal(text, value)) {
    numberEnd = text.size();
    return value;
  }
  return ReadLeadingDecimalByDigits(text, numberEnd);
}

}  // namespace tanjova
