#include "text/fixed_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "text/powers_of_ten.h"

namespace tanjova {

namespace {

using Uint128 = unsigned __int128;

constexpr Uint128 kTenToTheTwenty = Uint128{kIntegerPowersOfTen[19]} * 10;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `count` digits of `value` so that they end at `end`; returns where
// they begin. Two digits at a time, from the last; in 32 bits once the value fits.
char* WriteDigitsBackward(char* end, std::uint64_t value, int count) {
  for (; count >= 2 && value > 0xffffffffU; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  auto small = static_cast<std::uint32_t>(value);
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, kDigitPairs + 2 * (small % 100), 2);
    small /= 100;
  }
  if (count == 1) *--end = static_cast<char>('0' + small % 10);
  return end;
}

// The eight digits of a value below 10^8 as ASCII, the first digit in the lowest byte:
// the value cut in two halves of four digits, each of them in two of two digits, each
// of those in two digits, every cut made in all lanes at once by a multiplication that
// divides exactly in the lane's range (10486 / 2^20 for 100 below 10^4, 103 / 2^10 for
// 10 below 100).
std::uint64_t EightDigits(std::uint32_t value) {
  const std::uint64_t fours = value / 10000 | std::uint64_t{value % 10000} << 32;
  const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007FULL;
  const std::uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000FULL;
  return (tens | (twos - tens * 10) << 8) | 0x3030303030303030ULL;
}

}  // namespace

char* WriteDigits(char* at, std::uint64_t value, int count) {
  static_assert(std::endian::native == std::endian::little, "digits are stored byte by byte");
  const std::uint64_t digits = EightDigits(static_cast<std::uint32_t>(value)) >> (8 * (8 - count));
  std::memcpy(at, &digits, 8);
  return at + count;
}

namespace {

// Decimal digits of a value, 1 for 0.
int DigitCount(std::uint64_t value) {
  const int guess = (std::bit_width(value | 1) * 1233) >> 12;  // 1233 / 4096 ~ log10(2)
  return guess + ((value | 1) >= kIntegerPowersOfTen[guess] ? 1 : 0);
}

}  // namespace

std::optional<std::uint64_t> ScaledDecimal(double value, int precision) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
  if (biasedExponent == 0x7ff) return std::nullopt;  // infinity or NaN
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biasedExponent == 0 ? 1074 : 1075 - biasedExponent;
  if (shift <= 0) return std::nullopt;  // an integer of 2^52 or more
  if (shift > 120) return 0;  // the product is below 2^120 <= half of 2^shift
  const Uint128 power =
      precision < 20 ? Uint128{kIntegerPowersOfTen[precision]} : kTenToTheTwenty;
  const Uint128 product = Uint128{m} * power;
  if (shift < 64) {
    // The usual case, in 64-bit parts: the bits shifted out lie in the low half.
    const auto low = static_cast<std::uint64_t>(product);
    const auto high = static_cast<std::uint64_t>(product >> 64);
    if ((high >> shift) != 0) return std::nullopt;
    std::uint64_t rounded = static_cast<std::uint64_t>(product >> shift);
    const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) {
      if (++rounded == 0) return std::nullopt;
    }
    return rounded;
  }
  Uint128 rounded = product >> shift;
  const Uint128 rest = product & ((Uint128{1} << shift) - 1);
  const Uint128 half = Uint128{1} << (shift - 1);
  if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
  if (rounded >> 64 != 0) return std::nullopt;
  return static_cast<std::uint64_t>(rounded);
}

char* WriteScaledDecimal(char* at, std::uint64_t scaled, int precision) {
  constexpr std::uint64_t kEightDigits = 100000000;
  if (precision <= 16) {
    // The usual numbers: up to eight integer digits, and decimals of up to two words.
    const std::uint64_t unit = kIntegerPowersOfTen[precision];
    const std::uint64_t whole = scaled / unit;
    if (whole < kEightDigits) {
      std::uint64_t fraction = scaled - whole * unit;
      if (whole < 1000) {
        // Angles in degrees: up to three digits, cheaper one by one than all eight.
        if (whole >= 100) *at++ = static_cast<char>('0' + whole / 100);
        if (whole >= 10) *at++ = static_cast<char>('0' + whole / 10 % 10);
        *at++ = static_cast<char>('0' + whole % 10);
      } else {
        at = WriteDigits(at, whole, DigitCount(whole));
      }
      if (precision == 0) return at;
      *at++ = '.';
      if (precision > 8) {
        at = WriteDigits(at, fraction / kEightDigits, precision - 8);
        fraction %= kEightDigits;
        precision = 8;
      }
      return WriteDigits(at, fraction, precision);
    }
  }
  const int width = std::max(DigitCount(scaled), precision + 1);
  char* const end = at + width + (precision > 0 ? 1 : 0);
  char* digits = end;
  if (precision > 0) {
    // 10^20 is beyond 64 bits: with 20 decimals every digit is a decimal.
    const std::uint64_t unit = precision < 20 ? kIntegerPowersOfTen[precision] : 0;
    digits = WriteDigitsBackward(digits, unit != 0 ? scaled % unit : scaled, precision);
    *--digits = '.';
    scaled = unit != 0 ? scaled / unit : 0;
  }
  WriteDigitsBackward(digits, scaled, width - precision);
  return end;
}

namespace {

// "%.<precision>f" of a finite double by exact integer arithmetic: the double is
// m * 2^-s with an integer m below 2^53, so value * 10^precision is m * 10^precision
// (below 2^120) shifted right by s, rounded half to even on the bits shifted out.
// Returns 0 (and writes nothing) unless the rounded result has a fractional part to
// shift out and fits 64 bits; the caller then prints with to_chars.
std::size_t ScaledFixedToChars(char* text, double value, int precision) {
  const std::optional<std::uint64_t> scaled = ScaledDecimal(value, precision);
  if (!scaled) return 0;
  char* out = text;
  if (std::signbit(value)) *out++ = '-';
  return static_cast<std::size_t>(WriteScaledDecimal(out, *scaled, precision) - text);
}

// The largest "%.Nf" text of a finite double has 309 integer digits, a sign and a point.
constexpr int kFixedIntegerRoom = 312;

}  // namespace

void AppendFixed(std::string& out, double value, int precision) {
  if (precision < 0) precision = 6;  // as printf treats a negative precision
  if (precision <= kMaxFixedPrecision) {
    DecimalText text;
    out.append(text, FixedToChars(text, value, precision));
    return;
  }
  std::vector<char> buffer(static_cast<std::size_t>(kFixedIntegerRoom) + precision);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, precision);
  out.append(buffer.data(), result.ptr);
}

namespace {

// The integer digits of a number below 10^8: those of an angle (below 1,000) one or two
// at a time, longer ones all at once.
char* WriteWholeDigits(char* at, std::uint64_t whole) {
  if (whole < 10) {
    *at = static_cast<char>('0' + whole);
    return at + 1;
  }
  if (whole < 100) {
    std::memcpy(at, kDigitPairs + 2 * whole, 2);
    return at + 2;
  }
  if (whole < 1000) {
    *at = static_cast<char>('0' + whole / 100);
    std::memcpy(at + 1, kDigitPairs + 2 * (whole % 100), 2);
    return at + 3;
  }
  return WriteDigits(at, whole, DigitCount(whole));
}

// "%.<precision>f" of the usual coordinate in one pass, or nullptr (nothing written
// that counts) when the value is not one: precision 0 to 16, a normal double m * 2^-s
// with s from 1 to 63 (2^-11 <= |value| < 2^52), below 2^63 once scaled and below
// 10^8 in whole units. The scaled value is m * 10^precision shifted right by s, from
// its two 64-bit halves, rounded half to even on the bits shifted out; the same
// integer as ScaledDecimal's, with none of its checks for the rare ranges.
char* WriteUsualFixed(char* at, double value, int precision) {
  constexpr std::uint64_t kEightDigits = 100000000;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int shift = 1075 - static_cast<int>((bits >> 52) & 0x7ff);
  if (static_cast<unsigned>(precision) > 16 || static_cast<unsigned>(shift - 1) > 62) {
    return nullptr;
  }
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
  const std::uint64_t unit = kIntegerPowersOfTen[precision];
  const Uint128 product = Uint128{m} * unit;
  const auto low = static_cast<std::uint64_t>(product);
  const auto high = static_cast<std::uint64_t>(product >> 64);
  if ((high >> (shift - 1)) != 0) return nullptr;  // 2^63 or more once scaled
  std::uint64_t scaled = low >> shift | high << (64 - shift);
  // The bits shifted out, at the top of a word: beyond half, or half and odd, rounds
  // up. Their lowest bit is always 0, so adding the odd bit cannot overflow.
  const std::uint64_t rest = low << (64 - shift);
  scaled += (rest + (scaled & 1)) > kHalf ? 1 : 0;
  const std::uint64_t whole = scaled / unit;
  if (whole >= kEightDigits) return nullptr;
  *at = '-';
  at += bits >> 63;
  at = WriteWholeDigits(at, whole);
  if (precision == 0) return at;
  *at++ = '.';
  std::uint64_t fraction = scaled - whole * unit;
  if (precision > 8) {
    at = WriteDigits(at, fraction / kEightDigits, precision - 8);
    fraction %= kEightDigits;
    precision = 8;
  }
  return WriteDigits(at, fraction, precision);
}

}  // namespace

char* WriteFixed(char* at, double value, int precision) {
  if (char* const end = WriteUsualFixed(at, value, precision)) return end;
  if (const std::size_t length = ScaledFixedToChars(at, value, precision)) return at + length;
  return std::to_chars(at, at + kDecimalTextRoom, value, std::chars_format::fixed, precision).ptr;
}

std::size_t FixedToChars(DecimalText& text, double value, int precision) {
  return static_cast<std::size_t>(WriteFixed(text, value, precision) - text);
}

std::size_t DecimalToChars(DecimalText& text, double value, int decimals) {
  return FixedToChars(text, value, DecimalPlaces(decimals));
}

void AppendDecimal(std::string& out, double value, int decimals) {
  DecimalText text;
  out.append(text, DecimalToChars(text, value, decimals));
}

}  // namespace tanjova
