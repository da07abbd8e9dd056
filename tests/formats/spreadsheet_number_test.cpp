// Number cells as the spreadsheet shows them, from the text the workbook stores.

#include "formats/spreadsheet_number.h"

#include <gtest/gtest.h>

namespace tanjova {
namespace {

TEST(SpreadsheetNumberTest, StoredDigitsBeyondFifteenAreShownAsTheSpreadsheetShowsThem) {
  const struct {
    const char* stored;
    const char* shown;
  } kCases[] = {
      // the shortest text of a double, which a workbook stores
      {"2.2999999999999998", "2.3"},
      {"103.50000000000001", "103.5"},
      {"-1.6499999999999999", "-1.65"},
      {"412345.67800000001", "412345.678"},
      {"0.30000000000000004", "0.3"},
      {"1.2345678901234567", "1.23456789012346"},  // rounded to 15 digits, not cut
      {"0.99999999999999989", "1"},
      // exponents, in plain decimals
      {"1E-3", "0.001"},
      {"-1.2E-3", "-0.0012"},
      {"1.5E+3", "1500"},
      {"2.5e2", "250"},
      {"0E+0", "0"},
      // as they stand: what the spreadsheet shows as it is stored
      {"101.5123456789", "101.5123456789"},
      {"103.123456789012", "103.123456789012"},
      {"1.50000000000000000", "1.50000000000000000"},
      {"-0.0", "-0.0"},
      {"12345678901234567890", "12345678901234567890"},  // a code of many digits
      {"1E+300", "1E+300"},
      // not numbers
      {"P1", "P1"},
      {"", ""},
      {"1.2.3", "1.2.3"},
      {"1E", "1E"},
      {".5", ".5"},
      {"5.", "5."},
      {"2.2999999999999998 m", "2.2999999999999998 m"},
      {"-", "-"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(SpreadsheetNumberText(c.stored), c.shown) << c.stored;
  }
}

}  // namespace
}  // namespace tanjova
