/*
 * Tests the number text functions against the C library: ReadDecimalNumber against strtod, down to
 * the bits, and AppendFixed against printf's %.*f, over seeded random values and chosen ties,
 * range limits and denormals. FormatDecimal's cases fix how a count of decimals picks truncation
 * or a precision, and FormatText is checked for printf-like output and for refusing arguments that
 * do not match its conversions. One test switches the process to a locale with a decimal comma,
 * compiling one if needed, to show that reading and writing keep the point.
 */
#include "job/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Leading whitespace and one sign are accepted; an exponent without digits is left unread, so
// "1e+" gives 1; reading stops at the first byte that cannot continue the number, so "1 000" gives
// 1 and "2.5e-3," gives 0.0025.
TEST(ReadDecimalNumber, TakesTheLongestLeadingDecimalNumber) {
  struct Case {
    const char* text;
    double value;
  };
  // clang-format off
  const Case cases[] = {
      {"101.5", 101.5},       {"  -12.5abc", -12.5},  {"\t\r\n 7", 7.0},   {"+3", 3.0},
      {"5.", 5.0},            {".5", 0.5},            {"-.5e3", -500.0},   {"1E5x", 1e5},
      {"1e", 1.0},            {"1e+", 1.0},           {"2.5e-3,", 0.0025}, {"3.5 ", 3.5},
      {"", 0.0},              {"abc", 0.0},           {"-", 0.0},          {".", 0.0},
      {".e5", 0.0},           {"--5", 0.0},           {"+-5", 0.0},        {"1 000", 1.0},
      // Not decimal numbers: hexadecimal reads as its leading "0", inf and nan as 0.
      {"0x10", 0.0},          {"inf", 0.0},           {"-infinity", 0.0},  {"nan", 0.0},
      {"NAN(1)", 0.0},
      // Beyond the range of double: 0, never infinity.
      {"1e400", 0.0},         {"-1e400", 0.0},        {"1e-400", 0.0},
      {"4.9406564584124654e-324", 4.9406564584124654e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(ReadDecimalNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ReadDecimalNumber, RoundsLikeTheCLibrary) {
  // The fixed seed gives the same texts on every run; 1 + i % 20 significant digits yields texts
  // both shorter and longer than a double needs, and %g writes some of them in exponent form.
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> degrees(-400.0, 400.0);
  for (int i = 0; i < 2000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", 1 + i % 20, degrees(random));
    EXPECT_EQ(ReadDecimalNumber(text), std::strtod(text, nullptr)) << text;
  }
}

struct DecimalCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FormatDecimal, ChoosesThePrecisionByTheCountOfDecimals) {
  const DecimalCase cases[] = {
      // 0: cut toward zero, never rounded, at any magnitude.
      {-12.7, 0, "-12"},
      {12.999, 0, "12"},
      {-0.5, 0, "0"},
      {0.0, 0, "0"},
      {2147483647.9, 0, "2147483647"},
      {3e9, 0, "3000000000"},
      {-3e9, 0, "-3000000000"},
      {1e20, 0, "100000000000000000000"},
      {-12345678901234567890.0, 0, "-12345678901234567168"},
      // 1 to 15 and 17 to 20: that many decimals, rounded.
      {630123.45678951, 3, "630123.457"},
      {-0.0005, 3, "-0.001"},
      {0.125, 2, "0.12"},
      {0.375, 2, "0.38"},
      {101.5, 7, "101.5000000"},
      {3.14159265358979, 15, "3.141592653589790"},
      {0.1, 17, "0.10000000000000001"},
      {0.1, 20, "0.10000000000000000555"},
      // 16, a negative count and any count above 20: 16 decimals.
      {2.5, 16, "2.5000000000000000"},
      {2.5, 25, "2.5000000000000000"},
      {2.5, -1, "2.5000000000000000"},
      {2.5, 21, "2.5000000000000000"},
      {-12.7, 16, "-12.6999999999999993"},
  };
  for (const DecimalCase& c : cases) {
    EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
  }
}

// 20000 values from about 10^-12 to 10^12 in magnitude, each at a precision from 0 to 25; ASSERT
// stops at the first mismatch.
TEST(AppendFixed, PrintsExactlyAsPrintf) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 12);
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    const double value = unit(random) * std::pow(10.0, exponent(random));
    const int precision = i % 26;
    char expected[512];
    std::snprintf(expected, sizeof expected, "%.*f", precision, value);
    text.clear();
    AppendFixed(text, value, precision);
    ASSERT_EQ(text, expected) << value << " with " << precision;
  }
  const double edgeValues[] = {0.5, 1.5, 2.5, -0.0, 1e300, -1.7976931348623157e308, 5e-324};
  for (double value : edgeValues) {
    for (int precision : {0, 7, 16, 20, 70}) {
      // snprintf returns the length written, and the string is cut to it; -1.7976931348623157e308
      // at precision 70 needs 381 characters, within the 400.
      std::string expected(400, '\0');
      expected.resize(std::snprintf(expected.data(), expected.size(), "%.*f", precision, value));
      text.clear();
      AppendFixed(text, value, precision);
      EXPECT_EQ(text, expected) << value << " with " << precision;
    }
  }
}

// Numbers are printed by exact integer arithmetic where the scaled value fits 64 bits
// and by the library beyond; both sides of each limit, and exact halves, print as
// printf prints them.
TEST(AppendFixed, PrintsHalvesAndLimitsAsPrintf) {
  std::vector<double> values;
  for (int j = 1; j <= 60; ++j) {
    for (double k : {1.0, 3.0, 5.0, 7.0, 12345.0, 4503599627370495.0}) {
      // k times 2^-j with odd k has exactly j binary fraction digits, so its decimal expansion
      // ends in 5 at the j-th place, and at precision j - 1 printing meets an exact tie: 3 times
      // 2^-2 is 0.75, a tie at precision 1.
      values.push_back(std::ldexp(k, -j));  // exact halves at some precision
      values.push_back(-std::ldexp(k, -j));
    }
  }
  for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
    // For precision 2 the limit is 2^64 / 100, about 1.8e17, where the value times 10^precision
    // stops fitting 64 bits.
    const double limit = 18446744073709551616.0 / std::pow(10.0, precision);  // 2^64
    for (double scale : {0.999999, 1.0, 1.000001}) values.push_back(limit * scale);
  }
  // 4503599627370495.5 is 2^52 - 0.5, the last double with a half fraction; 2^52 has no fraction
  // bits; the literal 9007199254740993.0 rounds to 2^53.
  const double edges[] = {4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                          // clang-format off
                          9.99999995,         0.99999999999999989, 1e-300,
                          2.2250738585072014e-308, 4.9406564584124654e-324, -1e-25};
  values.insert(values.end(), std::begin(edges), std::end(edges));
  // clang-format on
  std::string text;
  for (double value : values) {
    for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", precision, value);
      text.clear();
      AppendFixed(text, value, precision);
      // hexfloat shows the failing value's exact bits.
      ASSERT_EQ(text, expected) << std::hexfloat << value << " with " << precision;
    }
  }
}

// Short numbers are read by one exact multiplication or division; at and past its
// limits (2^53, 19 digits, 10^22) the reading must still round like the C library.
TEST(ReadDecimalNumber, RoundsLikeTheCLibraryAtTheLimitsOfTheQuickReading) {
  // Cases sit on both sides of each limit: 2^53 and 2^53 + 1, 19 and 20 digits, 1e22 and 1e23; the
  // list also has a negative zero, leading zeros and a denormal.
  const char* texts[] = {
      // clang-format off
      "9007199254740992",      "9007199254740993",        "9007199254740993.0",
      "1234567890123456789",   "12345678901234567891",    "0.1234567890123456789",
      "0.00000000000000000000000123", "1e22", "1e23", "3e-22", "3e-23",
      "123456789e15",          "8.98846567431158e307",    "0.000001e-300",
      "1.7976931348623157e308", "-0.0",                   "00000000000000000000001.5",
      "4.35",                  "103.123456789012345678",  "2.2250738585072011e-308",
      // clang-format on
  };
  for (const char* text : texts) {
    // Comparing the bits tells -0.0 from 0.0, which EXPECT_EQ on doubles would take as equal.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimalNumber(text)),
              std::bit_cast<std::uint64_t>(std::strtod(text, nullptr)))
        << text;
  }
}

// Compiles de_DE.UTF-8 from the installed locale sources into a folder of its own
// and points the C library at it; true when that locale can then be selected.
bool CompileGermanLocale() {
  // mkdtemp overwrites the XXXXXX in place, so the template must be a writable array.
  char folder[] = "/tmp/tanjova-locale-XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  const std::string command =
      std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  // glibc looks for locales under LOCPATH, so the newly compiled one can be selected.
  setenv("LOCPATH", folder, 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(NumberText, IgnoresTheProcessLocale) {
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  bool chosen = false;
  for (const char* name : commaLocales) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = true;
      break;
    }
  }
  if (!chosen) chosen = CompileGermanLocale();
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled";
  // The assert proves the locale really uses a comma, so the checks below would fail if these
  // functions followed it.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(ReadDecimalNumber("101.25"), 101.25);
  // The comma is not a decimal point here, so reading stops there and gives 101.
  EXPECT_EQ(ReadDecimalNumber("101,25"), 101.0);
  EXPECT_EQ(FormatDecimal(101.25, 3), "101.250");
  EXPECT_EQ(FormatText("%.2f|%d", {1.5, 1234567}), "1.50|1234567");
  // Restored so later tests in the same process run in the C locale.
  std::setlocale(LC_ALL, "C");
}

TEST(IntToText, WritesDecimalText) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(2009), "2009");
  EXPECT_EQ(IntToText(-7), "-7");
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::max()), "2147483647");
  // The minimum has a magnitude that int32_t cannot hold as a positive value.
  EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(FormatText, FormatsTextsIntegersAndFixedNumbers) {
  EXPECT_EQ(FormatText("%s%s.%s", {"/d/pts", "-wgs", std::string("csv")}), "/d/pts-wgs.csv");
  EXPECT_EQ(FormatText("%s,%.7f,%.7f,%s\n", {"P1", 101.5, -3.25, "abc"}),
            "P1,101.5000000,-3.2500000,abc\n");
  // %% writes one percent sign, plain %f uses six decimals, and %.0f of the tie 2.5 gives "2" as
  // printf does.
  EXPECT_EQ(FormatText("%d%%|%f|%.0f", {-42, 1.5, 2.5}), "-42%|1.500000|2");
  EXPECT_EQ(FormatText("no conversions", {}), "no conversions");
}

// Each case throws invalid_argument: a double for %d, too few or too many arguments, an
// unsupported conversion, and a lone % at the end.
TEST(FormatText, RefusesMismatchedArguments) {
  EXPECT_THROW(FormatText("%d", {1.5}), std::invalid_argument);
  EXPECT_THROW(FormatText("%s %s", {"a"}), std::invalid_argument);
  EXPECT_THROW(FormatText("%s", {"a", "b"}), std::invalid_argument);
  EXPECT_THROW(FormatText("%x", {1}), std::invalid_argument);
  EXPECT_THROW(FormatText("50%", {}), std::invalid_argument);
}

}  // namespace
