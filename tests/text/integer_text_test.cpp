/*
 * Checks three integer text helpers against tables of expected outputs. ReadLeadingInteger is
 * shown to skip the C library's white space, take at most one sign, stop at the first non-digit,
 * give 0 when no digit follows, and clamp values beyond 32 bits to the nearest end. IntToText and
 * GroupedCountText are checked at zero, at small and negative values, and at the type limits.
 */
#include "text/integer_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using namespace tanjova;

namespace {

TEST(ReadLeadingInteger, TakesTheDigitsAfterBlanksAndOneSign) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // A result of 0 stands both for a read zero and for text with no digit after the blanks and
  // sign, as with "-", "+-5" or "0x10", so these cases cannot tell the two apart.
  const Case cases[] = {
      {"7", 7},
      {"  12", 12},
      {"\t\r\n\v\f3", 3},
      {"+4", 4},
      {"-5", -5},
      {"007", 7},
      {"12abc", 12},
      {"3.9", 3},
      {"1e3", 1},
      {"4 5", 4},
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"-", 0},
      {"+-5", 0},
      {"--5", 0},
      {"- 5", 0},
      {"0x10", 0},
      {"\xA0"
       "5",
       0},  // only the C library's white space is skipped
      {"2147483647", kMax},
      {"-2147483648", kMin},
      // Beyond the 32-bit range: the nearest end of it.
      {"2147483648", kMax},
      {"-2147483649", kMin},
      {"99999999999999999999999999", kMax},
      {"-99999999999999999999999999x", kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadLeadingInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(IntToText, WritesDecimalText) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(2009), "2009");
  EXPECT_EQ(IntToText(-7), "-7");
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::max()), "2147483647");
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(GroupedCountText, GroupsThousandsFromTheRight) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {979103, "979,103"},
      {10000000, "10,000,000"},
      {-1234, "-1,234"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  // The int64 minimum has no positive counterpart; its case shows the full digits grouped by three
  // from the right after the sign.
  for (const auto& [count, text] : cases) EXPECT_EQ(GroupedCountText(count), text) << count;
}

}  // namespace
