#include "text/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace tanjova;

namespace {

struct DecimalCase {
  double value;
  int decimals;
  const char* text;
};

// The value as AppendDecimal writes it into an empty text.
std::string Decimal(double value, int decimals) {
  std::string text;
  AppendDecimal(text, value, decimals);
  return text;
}

// Every value printed by AppendFixed at every precision up to kMaxFixedPrecision, as
// printf prints it.
void ExpectPrintsAsPrintfAtEveryPrecision(const std::vector<double>& values) {
  std::string text;
  for (double value : values) {
    for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
      char expected[512];
      std::snprintf(expected, sizeof expected, "%.*f", precision, value);
      text.clear();
      AppendFixed(text, value, precision);
      ASSERT_EQ(text, expected) << std::hexfloat << value << " with " << precision;
    }
  }
}

TEST(AppendDecimal, ChoosesThePrecisionByTheCountOfDecimals) {
  const DecimalCase cases[] = {
      // 0: rounded as "%.0f" (half to even on the exact value), at any magnitude.
      {-4947.639, 0, "-4948"},
      {-12.7, 0, "-13"},
      {12.999, 0, "13"},
      {12.4, 0, "12"},
      {2.5, 0, "2"},
      {3.5, 0, "4"},
      {-0.5, 0, "-0"},
      {0.0, 0, "0"},
      {2147483647.9, 0, "2147483648"},
      {3e9, 0, "3000000000"},
      {-3e9, 0, "-3000000000"},
      {1e20, 0, "100000000000000000000"},
      {-12345678901234567890.0, 0, "-12345678901234567168"},
      // 1 to 20: that many decimals, rounded.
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
    EXPECT_EQ(Decimal(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
  }
}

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
      values.push_back(std::ldexp(k, -j));  // exact halves at some precision
      values.push_back(-std::ldexp(k, -j));
    }
  }
  for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
    const double limit = 18446744073709551616.0 / std::pow(10.0, precision);  // 2^64
    for (double scale : {0.999999, 1.0, 1.000001}) values.push_back(limit * scale);
  }
  const double edges[] = {4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                          // clang-format off
                          9.99999995,         0.99999999999999989, 1e-300,
                          2.2250738585072014e-308, 4.9406564584124654e-324, -1e-25};
  values.insert(values.end(), std::begin(edges), std::end(edges));
  // clang-format on
  ExpectPrintsAsPrintfAtEveryPrecision(values);
}

// The usual coordinate (2^-11 <= |value| < 2^52, below 10^8 in whole units, at most 16
// decimals) is printed in one pass; the rest as before. Both sides of each of those
// limits, carries into one more integer digit, halves, values that round to a signed
// zero, and random coordinates of every size print as printf prints them.
TEST(AppendFixed, PrintsTheUsualCoordinateAsPrintf) {
  // clang-format off
  std::vector<double> values = {
      // Either side of 2^-11 and 2^52.
      std::ldexp(1.0, -11), std::nextafter(std::ldexp(1.0, -11), 0.0),
      std::ldexp(1.0, 52), std::nextafter(std::ldexp(1.0, 52), 0.0),
      // Either side of 10^8 whole units, before and after rounding.
      99999999.5, 99999999.49999999, 99999999.999999985, 100000000.0,
      // Carries into one more integer digit.
      9.99999995, 99.999999951, 999.9999999499999, 999.99999995, 9999.999999996,
      // Zeros, and values that round to a signed zero.
      0.00049, -0.00049, -0.0005, -0.00051, -0.0, 0.0, -0.0004999,
      // Coordinates.
      1.0 / 3, 2.0 / 3, 103.4115181, 1.5165082, -16640.72197955, -58168.66037815,
      630123.45678951};
  // clang-format on
  for (int j = 1; j <= 11; ++j) {
    for (double k : {1.0, 3.0, 5.0, 12345.0}) {
      values.push_back(std::ldexp(k, -j));  // exact halves at some count of decimals
      values.push_back(-std::ldexp(k, -j) - 100);
    }
  }
  for (int precision = 0; precision <= 16; ++precision) {
    const double limit = 9223372036854775808.0 / std::pow(10.0, precision);  // 2^63
    for (double scale : {0.9999999, 1.0, 1.0000001}) values.push_back(limit * scale);
  }
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-4, 9);
  for (int i = 0; i < 3000; ++i) values.push_back(unit(random) * std::pow(10.0, exponent(random)));
  ExpectPrintsAsPrintfAtEveryPrecision(values);
}

}  // namespace
