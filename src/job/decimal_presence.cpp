#include "job/decimal_presence.h"

#include "job/white_space.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool HoldsDecimalNumber(std::string_view text, double value) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  bool nonZero = false;
  auto skipDigits = [&] {
    for (; at < text.size() && IsDigit(text[at]); ++at, ++digits) nonZero |= text[at] != '0';
  };
  skipDigits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    skipDigits();
  }
  // A value of 0 from non-zero digits is a number beyond the range of double.
  return digits > 0 && (value != 0.0 || !nonZero);
}
