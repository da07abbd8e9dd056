#pragma once
// Numbers written with a decimal comma ("101,0787"), as point files from decimal-comma
// locales hold them: read by swapping the marks and reading with the decimal point,
// written by writing with the point and turning it into a comma.

#include <cstddef>
#include <string>
#include <string_view>

namespace tanjova {

// `text` with every "." made "," and every "," made ".", in `out` (replaced). A number
// with a decimal comma then reads with the decimal point, and one with a decimal point
// holds a comma and further digits: no number.
void SwapDecimalMarks(std::string_view text, std::string& out);

// Turns every "." of `text[from, to)` into ",": numbers written with the decimal point
// into numbers with the decimal comma.
void WriteDecimalCommas(std::string& text, std::size_t from, std::size_t to);

}  // namespace tanjova
