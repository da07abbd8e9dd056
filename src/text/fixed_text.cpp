#include "text/fixed_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tanjova {

namespace {

using Uint128 = unsigned __int128;

constexpr std::uint64_t kPowersOfTenInteger[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};
constexpr Uint128 kTenToTheTwenty = Uint128{kPowersOfTenInteger[19]} * 10;

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WriteFourDigits(char* at, std::uint32_t value) {
  std::memcpy(at, kDigitPairs + 2 * (value / 100), 2);
  std::memcpy(at + 2, kDigitPairs + 2 * (value % 100), 2);
}

void WriteEightDigits(char* at, std::uint32_t value) {
  WriteFourDigits(at, value / 10000);
  WriteFourDigits(at + 4, value % 10000);
}

// Decimal digits of a value, 1 for 0.
int DigitCount(std::uint64_t value) {
  const int guess = (std::bit_width(value | 1) * 1233) >> 12;  // 1233 / 4096 ~ log10(2)
  return guess + (value >= kPowersOfTenInteger[guess] ? 1 : 0);
}

// ScaledFixedToChars' digits: "0" and 20 digits, then room for its fixed-size copies.
constexpr int kDigitsEnd = 21;
constexpr std::size_t kPartCopy = 24;
constexpr std::size_t kDigitsRoom = kDigitsEnd + kPartCopy;
static_assert(1 + 2 * kPartCopy + 1 <= kDecimalTextRoom);

// "%.<precision>f" of a finite double by exact integer arithmetic: the double is
// m * 2^-s with an integer m below 2^53, so value * 10^precision is m * 10^precision
// (below 2^120) shifted right by s, rounded half to even on the bits shifted out.
// Returns 0 (and writes nothing) unless the rounded result has a fractional part to
// shift out and fits 64 bits; the caller then prints with to_chars.
std::size_t ScaledFixedToChars(char* text, double value, int precision) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
  if (biasedExponent == 0x7ff) return 0;  // infinity or NaN
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biasedExponent == 0 ? 1074 : 1075 - biasedExponent;
  if (shift <= 0) return 0;  // an integer of 2^52 or more
  std::uint64_t scaled = 0;
  if (shift <= 120) {
    const Uint128 power =
        precision < 20 ? Uint128{kPowersOfTenInteger[precision]} : kTenToTheTwenty;
    const Uint128 product = Uint128{m} * power;
    Uint128 rounded = product >> shift;
    const Uint128 rest = product & ((Uint128{1} << shift) - 1);
    const Uint128 half = Uint128{1} << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
    if (rounded >> 64 != 0) return 0;
    scaled = static_cast<std::uint64_t>(rounded);
  }  // else the product is below 2^120 <= half of 2^shift: it rounds to 0

  // The 20 digits of `scaled` behind one "0", so that a value below 1 has its "0.";
  // both parts are then copied with one fixed-size copy each, which the room of
  // DecimalText and the zeros behind the digits allow.
  char digits[kDigitsRoom] = {};
  const std::uint64_t high = scaled / 100000000;
  digits[0] = '0';
  WriteEightDigits(digits + 13, static_cast<std::uint32_t>(scaled % 100000000));
  WriteEightDigits(digits + 5, static_cast<std::uint32_t>(high % 100000000));
  WriteFourDigits(digits + 1, static_cast<std::uint32_t>(high / 100000000));
  const int width = std::max(DigitCount(scaled), precision + 1);
  char* out = text;
  if ((bits >> 63) != 0) *out++ = '-';
  std::memcpy(out, digits + kDigitsEnd - width, kPartCopy);
  out += width - precision;
  if (precision > 0) {
    *out++ = '.';
    std::memcpy(out, digits + kDigitsEnd - precision, kPartCopy);
    out += precision;
  }
  return static_cast<std::size_t>(out - text);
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

std::size_t FixedToChars(DecimalText& text, double value, int precision) {
  if (const std::size_t length = ScaledFixedToChars(text, value, precision)) return length;
  const auto result =
      std::to_chars(text, text + kDecimalTextRoom, value, std::chars_format::fixed, precision);
  return static_cast<std::size_t>(result.ptr - text);
}

std::size_t DecimalToChars(DecimalText& text, double value, int decimals) {
  return FixedToChars(text, value, DecimalPlaces(decimals));
}

void AppendDecimal(std::string& out, double value, int decimals) {
  DecimalText text;
  out.append(text, DecimalToChars(text, value, decimals));
}

}  // namespace tanjova
