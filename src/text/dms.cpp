#include "text/dms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/decimal_reading.h"
#include "text/fixed_text.h"

namespace tanjova {

namespace {

// The texts of an angle (degrees with a leading "-" for a negative angle, minutes as two
// digits, seconds with kSecondsDecimals decimals) together with the whole degrees and
// minutes they were cut from, for a later carry. The texts are short enough to stay
// inside the strings (no allocation) for any angle below 10^13 degrees.
struct DmsParts {
  bool negative = false;
  bool finite = true;
  double wholeDegrees = 0.0;
  double wholeMinutes = 0.0;
  std::string degrees;
  std::string minutes;
  std::string seconds;
};

// Angles at or above this read back from their 16-decimal text unchanged.
constexpr double kExactReadBackFrom = 0.5;

// The value of a text this file printed (digits with an optional fraction): the
// nearest double, as from_chars reads it.
double ReadBack(std::string_view text) { return ReadDecimalNumber(text); }

// The part of a "%.Nf" text before its point.
std::string_view IntegerPart(std::string_view fixedText) {
  return fixedText.substr(0, fixedText.find('.'));
}

void AssignWhole(std::string& text, double value) {
  DecimalText buffer;
  text.assign(buffer, DecimalToChars(buffer, value, 0));
}

// One more minute: 60 minutes become a degree, and 360 degrees become 0.
void CarryMinute(DmsParts& parts) {
  const double minutes = parts.wholeMinutes + 1.0;
  if (minutes < 60.0) {
    AssignWhole(parts.minutes, minutes);
    return;
  }
  parts.minutes = "00";
  const double degrees = parts.wholeDegrees + 1.0;
  AssignWhole(parts.degrees, degrees == 360.0 ? 0.0 : degrees);
}

void PadMinutes(DmsParts& parts) {
  if (parts.minutes.size() == 1) parts.minutes.insert(0, 1, '0');
}

void SplitParts(double angle, DmsParts& parts) {
  if (!std::isfinite(angle)) {
    parts.finite = false;
    AppendFixed(parts.degrees, angle, 0);
    return;
  }
  parts.negative = angle < 0.0;
  const double magnitude = std::fabs(angle);

  // The angle as its 16-decimal text reads back. From 0.5 up, neighbouring doubles lie
  // more than 10^-16 apart (or the text is exact, for a power of two), so that is the
  // angle itself.
  DecimalText buffer;
  double v = magnitude;
  if (magnitude < kExactReadBackFrom) {
    v = ReadBack(std::string_view(buffer, FixedToChars(buffer, magnitude, 16)));
  }
  if (v == 360.0) v = 0.0;
  if (v == 0.0 || v == 90.0 || v == 180.0 || v == 270.0) {
    AssignWhole(parts.degrees, v);
    if (parts.negative && v != 0.0) parts.degrees.insert(0, 1, '-');
    parts.minutes = "00";
    parts.seconds = "00";
    return;
  }

  // Whole degrees and minutes: the integer parts of the 16-decimal texts of v and of
  // m, which are floor(v) and floor(m): rounding at the 16th decimal never reaches the
  // next whole number, as the double below it lies more than 0.5 * 10^-16 from it
  // (and a value below 0.5 keeps its "0").
  parts.wholeDegrees = std::floor(v);
  AssignWhole(parts.degrees, parts.wholeDegrees);
  const double m = (v - parts.wholeDegrees) * 60.0;
  parts.wholeMinutes = std::floor(m);
  AssignWhole(parts.minutes, parts.wholeMinutes);

  const double s = std::fabs(m - parts.wholeMinutes) * 60.0;
  parts.seconds.assign(buffer, FixedToChars(buffer, s, kSecondsDecimals));
  if (ReadBack(IntegerPart(parts.seconds)) >= 60.0) {
    parts.seconds = "00";
    CarryMinute(parts);
  }
  PadMinutes(parts);
  if (parts.negative) parts.degrees.insert(0, 1, '-');
}

void AppendParts(std::string& out, const DmsParts& parts, std::string_view seconds,
                 std::string_view degreeSign) {
  out.append(parts.degrees);
  out.append(degreeSign);
  out.append(parts.minutes);
  out.push_back('\'');
  out.append(seconds);
  out.push_back('"');
}

}  // namespace

void AppendDms(std::string& out, double angle, int secondsDecimals, std::string_view degreeSign) {
  DmsParts parts;
  SplitParts(angle, parts);
  if (!parts.finite) {
    out.append(parts.degrees);
    return;
  }
  DecimalText buffer;
  const double rounded = ReadBack(parts.seconds);
  const int places = DecimalPlaces(secondsDecimals);
  if (places > kSecondsDecimals) {
    // The seconds carry kSecondsDecimals decimals: the further places are zeros, not
    // the digits of the binary value nearest to the rounded seconds (below 60, so no
    // carry).
    std::size_t length = FixedToChars(buffer, rounded, kSecondsDecimals);
    std::memset(buffer + length, '0', static_cast<std::size_t>(places - kSecondsDecimals));
    length += static_cast<std::size_t>(places - kSecondsDecimals);
    AppendParts(out, parts, std::string_view(buffer, length), degreeSign);
    return;
  }
  std::string_view seconds(buffer, DecimalToChars(buffer, rounded, secondsDecimals));
  if (ReadBack(seconds) >= 60.0) {
    // Rounding to fewer places reached a whole minute: carry once more, on the
    // degrees and minutes texts without their sign.
    if (parts.negative) parts.degrees.erase(0, 1);
    seconds = std::string_view(buffer, DecimalToChars(buffer, 0.0, secondsDecimals));
    CarryMinute(parts);
    PadMinutes(parts);
    if (parts.negative) parts.degrees.insert(0, 1, '-');
  }
  AppendParts(out, parts, seconds, degreeSign);
}

namespace {

constexpr std::uint64_t kPowersOfTen[kSecondsDecimals + 1] = {1,      10,      100,     1000,
                                                               10000,  100000,  1000000, 10000000};
constexpr std::uint64_t kSixtySeconds = 60 * kPowersOfTen[kSecondsDecimals];

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// "00", "01", ... "99": the two digits of a value below 100 copied at once.
constexpr std::array<char, 200> kTwoDigits = [] {
  std::array<char, 200> digits{};
  for (int i = 0; i < 100; ++i) {
    digits[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    digits[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return digits;
}();

char* PutTwoDigits(char* at, unsigned value) {
  std::memcpy(at, &kTwoDigits[2 * value], 2);
  return at + 2;
}

// A value below 1,000 without leading zeros.
char* PutWhole(char* at, unsigned value) {
  if (value >= 100) {
    *at++ = static_cast<char>('0' + value / 100);
    return PutTwoDigits(at, value % 100);
  }
  if (value >= 10) return PutTwoDigits(at, value);
  *at++ = static_cast<char>('0' + value);
  return at;
}

// Four digits of a value below 10^4, leading zeros included: two pairs.
char* PutFourDigits(char* at, std::uint32_t value) {
  const std::uint32_t high = value / 100;
  at = PutTwoDigits(at, high);
  return PutTwoDigits(at, value - high * 100);
}

// Writes seconds below 60, given as their value times 10^places (places 0 to
// kSecondsDecimals), as "%.<places>f" writes them: one or two whole digits, then the
// point and the decimals: the usual four as two digit pairs, others at once
// (WriteDigits: it writes eight bytes, within the room the callers of WriteDms give).
char* WriteSeconds(char* at, std::uint64_t scaled, int places) {
  const std::uint64_t unit = kPowersOfTen[places];
  const auto whole = static_cast<unsigned>(scaled / unit);
  at = PutWhole(at, whole);
  if (places == 0) return at;
  *at++ = '.';
  const std::uint64_t fraction = scaled - whole * unit;
  if (places == 4) return PutFourDigits(at, static_cast<std::uint32_t>(fraction));
  return WriteDigits(at, fraction, places);
}

// round(seconds * 10^kSecondsDecimals), half to even on the exact product, as
// ScaledDecimal gives it, for seconds from 0 to 60. The double product is below 2^30,
// where doubles lie at most 2^-23 apart, so it lies within 2^-24 of the exact one: where
// its fraction is further than 2^-20 from one half, the exact product rounds to the
// same integer. Only a product nearer one half takes ScaledDecimal's exact rounding.
std::uint64_t ScaledSeconds(double seconds) {
  const double product = seconds * static_cast<double>(kPowersOfTen[kSecondsDecimals]);
  const auto whole = static_cast<std::uint64_t>(product);
  const double fraction = product - static_cast<double>(whole);  // exact
  constexpr double kMargin = 0x1p-20;
  if (fraction < 0.5 - kMargin) return whole;
  if (fraction > 0.5 + kMargin) return whole + 1;
  return *ScaledDecimal(seconds, kSecondsDecimals);
}

// The seconds' kSecondsDecimals-decimal digits (`scaled`) rounded to fewer `places`, as
// AppendDms rounds them: it rounds the double nearest to their text, half to even on its
// binary value. That double lies within 10^-14 of the text, and the text at least 10^-7
// from any point halfway between two results but on it: off the halfway point the text
// rounds as the integer does. On it, the side of the double decides: the quotient is
// correctly rounded, so it is that double, and the fused product less the digits has
// the sign of the exact difference (zero when the double is the text itself).
std::uint64_t RoundScaledSeconds(std::uint64_t scaled, int places) {
  const std::uint64_t unit = kPowersOfTen[kSecondsDecimals - places];
  const std::uint64_t quotient = scaled / unit;
  const std::uint64_t rest = scaled - quotient * unit;
  if (2 * rest != unit) return quotient + (2 * rest > unit ? 1 : 0);
  constexpr double kScale = static_cast<double>(kPowersOfTen[kSecondsDecimals]);
  const double digits = static_cast<double>(scaled);
  const double side = std::fma(digits / kScale, kScale, -digits);
  if (side != 0.0) return quotient + (side > 0.0 ? 1 : 0);
  return quotient + (quotient & 1);
}

// WriteDms through AppendDms, for the angles its quick path leaves.
char* WriteDmsThroughText(char* at, double angle, int secondsDecimals,
                          std::string_view degreeSign) {
  std::string text;
  AppendDms(text, angle, secondsDecimals, degreeSign);
  return Put(at, text);
}

}  // namespace

char* WriteDms(char* at, double angle, int secondsDecimals, std::string_view degreeSign) {
  // The quick path takes the angles that SplitParts takes as they are (from 0.5 up),
  // below a turn, and not the whole quarters it writes without a fraction.
  const double v = std::fabs(angle);
  if (!(v >= kExactReadBackFrom && v < 360.0)) {
    return WriteDmsThroughText(at, angle, secondsDecimals, degreeSign);
  }
  // The same arithmetic as SplitParts; for a value from 0 up to a turn its floor is
  // the truncated integer.
  int degrees = static_cast<int>(v);
  const double wholeDegrees = degrees;
  const double m = (v - wholeDegrees) * 60.0;
  if (m == 0.0 && degrees % 90 == 0) {
    return WriteDmsThroughText(at, angle, secondsDecimals, degreeSign);
  }
  int minutes = static_cast<int>(m);
  if (minutes >= 60) return WriteDmsThroughText(at, angle, secondsDecimals, degreeSign);
  const double s = (m - minutes) * 60.0;
  // The digits of the seconds' kSecondsDecimals-decimal text, as one integer.
  std::uint64_t seconds = ScaledSeconds(s);
  const int places = DecimalPlaces(secondsDecimals);
  bool carry = seconds >= kSixtySeconds;
  if (carry) {
    seconds = 0;
  } else if (places < kSecondsDecimals) {
    seconds = RoundScaledSeconds(seconds, places);
    if (seconds >= 60 * kPowersOfTen[places]) {
      carry = true;
      seconds = 0;
    }
  }
  if (carry && ++minutes == 60) {
    minutes = 0;
    if (++degrees == 360) degrees = 0;
  }
  *at = '-';
  at += angle < 0.0 ? 1 : 0;
  // The whole degrees (0 to 359), the sign (a byte or two) and the minutes: written
  // digit pair by digit pair and byte by byte, cheaper for so few than the number
  // writer and a copy.
  at = PutWhole(at, static_cast<unsigned>(degrees));
  if (degreeSign.size() == 1) {
    *at++ = degreeSign[0];
  } else if (degreeSign.size() == 2) {
    *at++ = degreeSign[0];
    *at++ = degreeSign[1];
  } else {
    for (const char c : degreeSign) *at++ = c;
  }
  at = PutTwoDigits(at, static_cast<unsigned>(minutes));
  *at++ = '\'';
  if (places >= kSecondsDecimals) {
    // Places beyond kSecondsDecimals are zeros.
    at = WriteSeconds(at, seconds, kSecondsDecimals);
    const std::size_t zeros = static_cast<std::size_t>(places - kSecondsDecimals);
    std::memset(at, '0', zeros);
    at += zeros;
  } else {
    at = WriteSeconds(at, seconds, places);
  }
  *at++ = '"';
  return at;
}

}  // namespace tanjova
