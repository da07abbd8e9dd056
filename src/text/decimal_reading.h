#pragma once
// Decimal numbers read from text, independent of the process locale.

#include <optional>
#include <string_view>

namespace tanjova {

// The value of the longest decimal number at the start of `text` after leading
// white space: optional sign, digits with an optional fraction, optional exponent.
// 0 when there is none. Hexadecimal, "inf" and "nan" are not decimal numbers, and a
// number beyond the range of double reads as 0 too.
double ReadDecimalNumber(std::string_view text);

// The same number, or nothing when `text` holds none: no digits, or a number beyond
// the range of double.
std::optional<double> ReadDecimalNumberIfAny(std::string_view text);

}  // namespace tanjova
