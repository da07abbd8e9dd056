#include "job/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C library's number conversions skip it.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// ReadDecimalNumber computes a number itself when it has at most this many significant
// digits, their integer is at most 2^53 and the power of ten is at most 10^22.
constexpr int kExactDigits = 19;
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
constexpr int kExactPowerOfTen = 22;
constexpr double kPowersOfTen[kExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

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

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// The largest "%.Nf" text of a finite double has 309 integer digits, a sign and a point.
constexpr int kFixedIntegerRoom = 312;

}  // namespace

double ReadDecimalNumber(std::string_view text) {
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
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    if (significantDigits < kExactDigits) {
      significand = significand * 10 + static_cast<unsigned>(text[at] - '0');
      if (significand != 0) ++significantDigits;
    } else {
      ++scale;
      significantDigits = kExactDigits + 1;  // more digits than the quick reading takes
    }
  }
  digits = at - integerStart;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fractionStart = ++at;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
      if (significantDigits < kExactDigits) {
        significand = significand * 10 + static_cast<unsigned>(text[at] - '0');
        if (significand != 0) ++significantDigits;
        --scale;
      } else {
        significantDigits = kExactDigits + 1;
      }
    }
    digits += at - fractionStart;
  }
  if (digits == 0) return 0.0;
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
    for (; exponentAt < text.size() && IsDigit(text[exponentAt]); ++exponentAt) {
      if (exponent < 100000) exponent = exponent * 10 + (text[exponentAt] - '0');
    }
    if (exponentAt > exponentDigits) {
      end = exponentAt;
      scale += exponentNegative ? -exponent : exponent;
    }
  }
  // An integer of at most 53 bits and a power of ten of at most 22 are both exact
  // doubles, so one multiplication or division rounds the value exactly as
  // from_chars does (the correctly rounded nearest double).
  if (significantDigits <= kExactDigits && significand <= kExactIntegerLimit &&
      scale >= -kExactPowerOfTen && scale <= kExactPowerOfTen) {
    double value = static_cast<double>(significand);
    value = scale < 0 ? value / kPowersOfTen[-scale] : value * kPowersOfTen[scale];
    return negative ? -value : value;
  }
  double value = 0.0;
  const char* first = text.data() + numberStart;
  const char* last = text.data() + end;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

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
  if (decimals != 0) {
    const bool counted = decimals >= 1 && decimals <= kMaxFixedPrecision;
    return FixedToChars(text, value, counted ? decimals : 16);
  }
  // Cut toward zero, at any magnitude (an integral double prints exactly).
  const double cut = std::trunc(value);
  if (cut == 0.0) {
    text[0] = '0';
    return 1;
  }
  if (std::fabs(cut) < 9.0e18) {
    const auto result = std::to_chars(text, text + kDecimalTextRoom, static_cast<long long>(cut));
    return static_cast<std::size_t>(result.ptr - text);
  }
  return FixedToChars(text, cut, 0);
}

void AppendDecimal(std::string& out, double value, int decimals) {
  DecimalText text;
  out.append(text, DecimalToChars(text, value, decimals));
}

std::string FormatDecimal(double value, int decimals) {
  std::string text;
  AppendDecimal(text, value, decimals);
  return text;
}

std::string IntToText(std::int32_t value) {
  std::array<char, 16> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

void AppendText(std::string& out, std::string_view format,
                std::initializer_list<TextArgument> arguments) {
  auto next = arguments.begin();
  auto take = [&](TextArgument::Kind kind) -> const TextArgument& {
    if (next == arguments.end()) throw std::invalid_argument("FormatText: missing argument");
    if (next->kind_ != kind) throw std::invalid_argument("FormatText: argument of another kind");
    return *next++;
  };
  std::size_t at = 0;
  while (at < format.size()) {
    const std::size_t percent = format.find('%', at);
    if (percent == std::string_view::npos) {
      out.append(format.substr(at));
      break;
    }
    out.append(format.substr(at, percent - at));
    std::size_t conversion = percent + 1;
    if (conversion >= format.size()) throw std::invalid_argument("FormatText: lone %");
    const char c = format[conversion];
    if (c == '%') {
      out.push_back('%');
      at = conversion + 1;
    } else if (c == 's') {
      out.append(take(TextArgument::Kind::kText).text_);
      at = conversion + 1;
    } else if (c == 'd') {
      std::array<char, 24> buffer;
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                        take(TextArgument::Kind::kInteger).integer_);
      out.append(buffer.data(), result.ptr);
      at = conversion + 1;
    } else {
      int precision = 6;
      if (c == '.') {
        const std::size_t digitsEnd = SkipDigits(format, conversion + 1);
        precision = 0;
        const auto parsed =
            std::from_chars(format.data() + conversion + 1, format.data() + digitsEnd, precision);
        if (parsed.ec != std::errc() && digitsEnd != conversion + 1) {
          throw std::invalid_argument("FormatText: precision out of range");
        }
        conversion = digitsEnd;
      }
      if (conversion >= format.size() || format[conversion] != 'f') {
        throw std::invalid_argument("FormatText: unsupported conversion");
      }
      AppendFixed(out, take(TextArgument::Kind::kReal).real_, precision);
      at = conversion + 1;
    }
  }
  if (next != arguments.end()) throw std::invalid_argument("FormatText: unused argument");
}

std::string FormatText(std::string_view format, std::initializer_list<TextArgument> arguments) {
  std::string text;
  AppendText(text, format, arguments);
  return text;
}
