#pragma once
// Whether a field holds a number at all: ReadDecimalNumber reads 0 from a text without
// one, and a surveyor's empty or misplaced field must not pass as a point at 0.

#include <string_view>

// True when `text` starts (after white space) with a decimal number that
// ReadDecimalNumber reads as `value`: digits, with an optional sign and fraction, and
// not a non-zero number beyond the range of double (which reads as 0).
bool HoldsDecimalNumber(std::string_view text, double value);
