#pragma once
// Doubles printed as fixed-point text exactly as printf prints them, independent of
// the process locale.

#include <cstddef>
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
