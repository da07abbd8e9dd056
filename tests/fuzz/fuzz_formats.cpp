// Number and angle texts of arbitrary doubles with arbitrary counts of decimals.
//
// AppendDecimal: exactly printf's "%.Nf" text. AppendDms: degrees, the degree sign, two minute
// digits below 60, "'", seconds below 60 with the chosen decimals and a double quote, worth the
// angle. Every text is well formed and of bounded length.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "text/dms.h"
#include "text/fixed_text.h"

using namespace tanjova;

namespace {

// The longest text of a finite double: a sign, 309 integer digits, a point and 20
// decimals.
constexpr std::size_t kLongestDecimal = 1 + 309 + 1 + kMaxFixedPrecision;
// Degrees, sign, two minute digits, "'", seconds of two digits, decimals and quote.
constexpr std::size_t kLongestDms = kLongestDecimal + 1 + 2 + 1 + 3 + kMaxFixedPrecision + 1;

// The decimals a count asks for: 0, 1 to 20, and 16 for any other count.
int DecimalsOf(int count) {
  if (count == 0) return 0;
  return count >= 1 && count <= kMaxFixedPrecision ? count : 16;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsNonFiniteText(std::string_view text) {
  return text == "nan" || text == "-nan" || text == "inf" || text == "-inf";
}

// Digits, then "." and exactly `decimals` digits when decimals is above 0.
bool IsUnsignedDecimal(std::string_view text, int decimals) {
  std::size_t at = 0;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at == 0 || (at > 1 && text[0] == '0')) return false;
  if (decimals == 0) return at == text.size();
  if (at >= text.size() || text[at] != '.') return false;
  const std::size_t fraction = text.size() - at - 1;
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
  }
  return fraction == static_cast<std::size_t>(decimals);
}

void CheckDecimal(double value, int count) {
  std::string text;
  AppendDecimal(text, value, count);
  const int decimals = DecimalsOf(count);
  FUZZ_CHECK(text.size() <= kLongestDecimal, "%zu characters", text.size());
  if (!std::isfinite(value)) {
    FUZZ_CHECK(IsNonFiniteText(text), "%g gives %s", value, Shown(text).c_str());
    return;
  }
  const std::string_view digits = text[0] == '-' ? std::string_view(text).substr(1) : text;
  FUZZ_CHECK(IsUnsignedDecimal(digits, decimals), "%.17g with %d decimals gives %s", value, count,
             Shown(text).c_str());
  char expected[kLongestDecimal + 8];
  std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
  FUZZ_CHECK(text == expected, "%.17g with %d decimals gives %s, printf %s", value, count,
             Shown(text).c_str(), Shown(expected).c_str());
}

// The leading unsigned whole number of `text` at `at`, which moves past it.
double WholeAt(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr);
}

void CheckDms(double angle, int count) {
  std::string text;
  AppendDms(text, angle, count);
  FUZZ_CHECK(text.size() <= kLongestDms, "%zu characters", text.size());
  if (!std::isfinite(angle)) {
    FUZZ_CHECK(IsNonFiniteText(text), "%g gives %s", angle, Shown(text).c_str());
    return;
  }
  const int decimals = DecimalsOf(count);
  std::size_t at = text[0] == '-' ? 1 : 0;
  const std::size_t degreesStart = at;
  const double degrees = WholeAt(text, at);
  FUZZ_CHECK(at > degreesStart && at + 4 < text.size() && text[at] == kLatin1DegreeSign[0] &&
                 IsDigit(text[at + 1]) && IsDigit(text[at + 2]) && text[at + 3] == '\'' &&
                 text.back() == '"',
             "%.17g gives %s", angle, Shown(text).c_str());
  ++at;
  const double minutes = WholeAt(text, at);
  const std::string_view seconds(text.data() + at + 1, text.size() - at - 2);
  FUZZ_CHECK(minutes < 60.0, "%.17g gives %s", angle, Shown(text).c_str());
  FUZZ_CHECK(IsUnsignedDecimal(seconds, decimals), "%.17g with %d decimals gives %s", angle, count,
             Shown(text).c_str());
  const double secondsValue = std::strtod(std::string(seconds).c_str(), nullptr);
  FUZZ_CHECK(secondsValue < 60.0, "%.17g gives %s", angle, Shown(text).c_str());

  // Worth the angle, within the rounding of the seconds to their decimals after
  // their rounding to 7 decimals, where a double still holds the fractions of a
  // second; a full circle reads as 0.
  const double magnitude = std::fabs(angle);
  if (magnitude < 1e6) {
    const double shown = degrees + minutes / 60.0 + secondsValue / 3600.0;
    const double lastPlace = 0.5 * std::pow(10.0, -decimals);
    const double allowed = (lastPlace + 0.5e-7) / 3600.0 + 1e-13 + magnitude * 1e-15;
    const bool near =
        std::fabs(shown - magnitude) <= allowed || std::fabs(shown + 360.0 - magnitude) <= allowed;
    FUZZ_CHECK(near, "%.17g with %d decimals gives %s, worth %.17g", angle, count,
               Shown(text).c_str(), shown);
    FUZZ_CHECK(text[0] != '-' || angle < 0.0, "%.17g gives %s", angle, Shown(text).c_str());
  }
}

}  // namespace

// Input, zeros where it is short: 8 bytes of a double (little-endian), a byte choosing
// how to read them, a byte choosing the kind of count and 4 bytes of the count.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[14] = {};
  std::memcpy(bytes, data, std::min(size, sizeof bytes));
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  // Any bit pattern, or a value near the angles and grid values of real files.
  double value = std::bit_cast<double>(bits);
  const auto whole = static_cast<double>(static_cast<std::int64_t>(bits));
  if (bytes[8] % 4 == 1) value = whole / 1e15;
  if (bytes[8] % 4 == 2) value = whole / 1e16;
  std::int32_t any = 0;
  std::memcpy(&any, bytes + 10, sizeof any);
  // Counts of decimals near the ones that mean something, or any at all.
  const int count =
      bytes[9] % 2 == 0 ? static_cast<int>(static_cast<std::uint32_t>(any) % 26) - 2 : any;
  CheckDecimal(value, count);
  CheckDms(value, count);
  return 0;
}
