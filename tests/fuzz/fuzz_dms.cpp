// Latitudes and longitudes read from arbitrary text as degrees, minutes and seconds.
//
// Any text: a value read is finite; ReadAngleIfAny gives the DMS angle wherever
// ReadDmsAngle reads one and else the decimal number or nothing; an accepted angle with
// its hemisphere letter swapped (N and S, E and W), or without a letter given a leading
// minus, reads as the negated angle; read for one axis, a text without a letter of the
// other axis reads as the same angle.
// The first 8 bytes as a double and the 9th as a count of seconds decimals: the text
// AppendDms writes reads back within half a unit of its last second (plus the rounding
// of the seconds to 7 decimals first), also with its marks written in UTF-8.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "text/decimal_reading.h"
#include "text/dms.h"
#include "text/dms_reading.h"

using namespace tanjova;

namespace {

bool IsWhiteSpace(char c) { return std::strchr(" \t\n\v\f\r", c) != nullptr && c != 0; }

// The opposite hemisphere's letter, in the same case; 0 for any other character.
char OppositeHemisphere(char c) {
  switch (c) {
    case 'N':
      return 'S';
    case 'S':
      return 'N';
    case 'E':
      return 'W';
    case 'W':
      return 'E';
    case 'n':
      return 's';
    case 's':
      return 'n';
    case 'e':
      return 'w';
    case 'w':
      return 'e';
    default:
      return 0;
  }
}

bool SameValue(std::optional<double> a, std::optional<double> b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

void CheckText(std::string_view text) {
  const std::optional<double> dms = ReadDmsAngle(text);
  const std::optional<double> angle = ReadAngleIfAny(text);
  if (dms) FUZZ_CHECK(std::isfinite(*dms), "%s reads as %g", Shown(text).c_str(), *dms);
  if (dms) {
    FUZZ_CHECK(SameValue(angle, dms), "%s: DMS %.17g, the field %.17g", Shown(text).c_str(), *dms,
               angle.value_or(-1.0));
  } else if (angle) {
    const std::optional<double> decimal = ReadDecimalNumberIfAny(text);
    FUZZ_CHECK(SameValue(angle, decimal), "%s reads as %.17g, not as its number",
               Shown(text).c_str(), *angle);
  }
  if (!dms) return;
  for (const auto& [axis, others] :
       {std::pair{AngleAxis::kLongitude, "NnSs"}, std::pair{AngleAxis::kLatitude, "EeWw"}}) {
    if (text.find_first_of(others) != std::string_view::npos) continue;
    FUZZ_CHECK(SameValue(ReadDmsAngle(text, axis), dms), "%s reads otherwise for one axis",
               Shown(text).c_str());
  }

  // An accepted text holds at most one hemisphere letter (the degree letter d is none).
  std::string swapped(text);
  bool letter = false;
  for (char& c : swapped) {
    if (const char opposite = OppositeHemisphere(c)) {
      c = opposite;
      letter = true;
    }
  }
  if (letter) {
    const std::optional<double> negated = ReadDmsAngle(swapped);
    FUZZ_CHECK(negated && *negated == -*dms, "%s reads as %.17g, %s as %.17g", Shown(text).c_str(),
               *dms, Shown(swapped).c_str(), negated.value_or(-1.0));
    return;
  }
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) return;
  std::string minus(text);
  minus.insert(at, 1, '-');
  const std::optional<double> negated = ReadDmsAngle(minus);
  FUZZ_CHECK(negated && *negated == -*dms, "%s reads as %.17g, %s as %.17g", Shown(text).c_str(),
             *dms, Shown(minus).c_str(), negated.value_or(-1.0));
}

// The text with each Latin-1 degree sign and each double quote in UTF-8.
std::string InUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    if (c == kLatin1DegreeSign[0]) {
      utf8 += "\xC2\xB0";
    } else if (c == '"') {
      utf8 += "\xE2\x80\xB3";
    } else {
      utf8.push_back(c);
    }
  }
  return utf8;
}

void CheckReadBack(double angle, int decimals) {
  if (!std::isfinite(angle)) return;
  std::string text;
  AppendDms(text, angle, decimals);
  const std::optional<double> read = ReadDmsAngle(text);
  FUZZ_CHECK(read.has_value(), "%.17g with %d decimals: %s reads as no angle", angle, decimals,
             Shown(text).c_str());
  // Places beyond 7 are zeros; with fewer, the seconds were rounded to 7 first. A whole
  // turn counts as none (360 is written as 0).
  const int shown =
      decimals >= 0 && decimals <= 20 ? std::min(decimals, kSecondsDecimals) : kSecondsDecimals;
  const double seconds = 0.5 * std::pow(10.0, -shown) +
                         (shown < kSecondsDecimals ? 0.5 * std::pow(10.0, -kSecondsDecimals) : 0.0);
  const double ulps = 8 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(angle), 1.0);
  const double off = std::fabs(std::remainder(*read - angle, 360.0));
  FUZZ_CHECK(off <= seconds / 3600.0 + ulps, "%.17g with %d decimals: %s reads as %.17g", angle,
             decimals, Shown(text).c_str(), *read);
  const std::string utf8 = InUtf8(text);
  FUZZ_CHECK(SameValue(ReadAngleIfAny(text), read) && SameValue(ReadDmsAngle(utf8), read),
             "%s and %s do not read alike", Shown(text).c_str(), Shown(utf8).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text);
  if (size >= sizeof(double) + 1) {
    double angle = 0.0;
    std::memcpy(&angle, data, sizeof angle);
    CheckReadBack(angle, static_cast<int>(data[sizeof angle]) - 2);
  }
  return 0;
}
