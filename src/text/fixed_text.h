#pragma once
// Doubles printed as fixed-point text exactly as printf prints them, independent of
// the process locale.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tanjova {

// Appends `value` as printf's "%.<precision>f" prints it (round half to even on the
// exact binary value; "nan", "inf" and "-inf" for those values).
void AppendFixed(std::string& out, double value, int precision);

// Room for the text of any double with up to 20 decimals (309 integer digits, a
// sign, a point), for callers that keep such texts on the stack.
inline constexpr int kMaxFixedPrecision = 20;
inline constexpr std::size_t kDecimalTextRoom = 352;
using DecimalText = char[kDecimalTextRoom];

// "%.<precision>f" of `value` into `text`, precision 0 to kMaxFixedPrecision; returns
// the length.
std::size_t FixedToChars(DecimalText& text, double value, int precision);

// "%.<precision>f" of `value` written at `at`, which has kDecimalTextRoom bytes of room;
// returns the end of the text. Precision 0 to kMaxFixedPrecision.
char* WriteFixed(char* at, double value, int precision);

// round(value * 10^precision), half to even on the exact binary value, as an integer:
// the digits of "%.<precision>f" of |value| without the point. Nothing when the
// value is not finite, or is an integer of 2^52 or more, or the result exceeds 64 bits.
// Precision 0 to kMaxFixedPrecision.
std::optional<std::uint64_t> ScaledDecimal(double value, int precision);

// Writes `scaled` as "%.<precision>f" writes the value it was scaled from (without the
// sign): at least one integer digit, then the point and `precision` decimals; returns
// the end of the text (at most 22 bytes; it may write up to 32).
char* WriteScaledDecimal(char* at, std::uint64_t scaled, int precision);

// Writes the `count` digits (1 to 8) of a value below 10^count at `at`, leading zeros
// included, all at once; returns the end of the digits. It writes eight bytes at `at`,
// which must have room for them.
char* WriteDigits(char* at, std::uint64_t value, int count);

// The text of AppendDecimal into `text`; returns the length.
std::size_t DecimalToChars(DecimalText& text, double value, int decimals);

// Appends the text of `value` with a count of decimals, rounded as "%.<decimals>f"
// rounds: 0 to 20 decimals; a negative count or one above 20 gives 16.
void AppendDecimal(std::string& out, double value, int decimals);

// The decimal places that AppendDecimal writes for a count of decimals.
inline int DecimalPlaces(int decimals) {
  return decimals >= 0 && decimals <= kMaxFixedPrecision ? decimals : 16;
}

}  // namespace tanjova
