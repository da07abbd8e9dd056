#pragma once
// A decimal number's text printed again with a count of decimals, as AppendDecimal
// prints the number it reads as.

#include <string_view>

namespace tanjova {

// Writes at `at` (kDecimalTextRoom bytes of room) the text AppendDecimal writes for
// ReadDecimalNumber(text) with `decimals`; returns the end of the text. A plain
// decimal ("-12.5": an optional minus, digits without a leading zero, an optional
// point and decimals, no more decimals than are printed and at most 15 digits with
// them) is copied and padded with zeros: its nearest double lies closer to it than
// half the last printed place, so the digits are the same. Any other text is read and
// printed.
char* WriteReprintedDecimal(char* at, std::string_view text, int decimals);

}  // namespace tanjova
