#pragma once
// Decimal numbers read from text, independent of the process locale.

#include <optional>
#include <string_view>

namespace tanjova {

// The value of the decimal number at the start of `text` after leading white space:
// optional sign, digits with an optional fraction, optional exponent. 0 when there is
// none. Hexadecimal, "inf" and "nan" are not decimal numbers, and a number beyond the
// range of double reads as 0 too. What follows the number may be any text without a
// digit ("12.5 m", "3abc"); a text with further digits after the number ("101,5",
// "1.2.3", "12 34") holds no number, as reading its first part would be wrong.
double ReadDecimalNumber(std::string_view text);

// The same number, or nothing when `text` holds none: no digits, further digits after
// the number, or a number beyond the range of double.
std::optional<double> ReadDecimalNumberIfAny(std::string_view text);

// Whether `text` holds a digit.
bool HasDigit(std::string_view text);

// Whether `text` looks like a number written with a decimal comma: after blanks and a
// sign, digits, one comma and digits, then no further "." or ",". Such a text is no
// number with the decimal point, and its warning says how to read it.
bool LooksLikeDecimalComma(std::string_view text);

}  // namespace tanjova
