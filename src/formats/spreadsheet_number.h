#pragma once
// A number cell's text as the spreadsheet shows it. A workbook stores a number as the
// shortest text that reads back to its double, up to 17 significant digits ("2.3" is
// stored as "2.2999999999999998", 0.001 as "1E-3"), but the spreadsheet keeps and shows
// 15 significant digits, in plain decimals: the surveyor typed, and sees, "2.3".

#include <string>
#include <string_view>

namespace tanjova {

// `cell` as the spreadsheet shows it: a number written with a decimal point and more than
// 15 significant digits, or with an exponent, becomes its double rounded to 15
// significant digits in plain decimals, without trailing zeros ("-0.0012" for
// "-1.2E-3"). Any other text, an integer of many digits (a code or a number held as
// text) included, is returned as it is; so is an exponent beyond 20 places either way.
std::string SpreadsheetNumberText(std::string_view cell);

}  // namespace tanjova
