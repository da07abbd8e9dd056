#include "text/decimal_reading.h"
#include "text/leading_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <optional>
#include <string>

using namespace tanjova;

namespace {

TEST(ReadDecimalNumber, TakesTheLeadingDecimalNumber) {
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
      {".e5", 0.0},           {"--5", 0.0},           {"+-5", 0.0},        {"1 000", 0.0},
      // Not decimal numbers: hexadecimal, inf and nan read as 0.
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

// A field that reads as 0 because it holds no number is told from one that holds 0.
TEST(ReadDecimalNumberIfAny, TellsTextsWithoutANumber) {
  for (const char* text : {"", " ", "abc", "-", ".", ".e5", "--5", "inf", "nan", "1e400", "-1e400",
                           "1e-400", "0x10"}) {
    EXPECT_FALSE(ReadDecimalNumberIfAny(text)) << '"' << text << '"';
  }
  const std::pair<const char*, double> numbers[] = {{"0", 0.0},      {"-0", 0.0}, {"12abc", 12.0},
                                                    {"12.5m", 12.5}, {"5.", 5.0}, {" .5", 0.5}};
  for (const auto& [text, value] : numbers) {
    ASSERT_TRUE(ReadDecimalNumberIfAny(text)) << '"' << text << '"';
    EXPECT_EQ(*ReadDecimalNumberIfAny(text), value) << '"' << text << '"';
  }
}

// What follows a number may be words or a unit, but not further digits: reading the
// first part of "101,5" or "-12,345.678" would give a plausible wrong coordinate.
TEST(ReadDecimalNumberIfAny, FurtherDigitsAfterTheNumberMakeNoNumber) {
  for (const char* text : {"101,5", "-12,345.678", "1.2.3", "12 34", "101-30-15.25", "101.30.15",
                           "100.3\xC2\xB1"
                           "0.1",
                           "5m2", "1e5x3", "3.5 m 2"}) {
    EXPECT_FALSE(ReadDecimalNumberIfAny(text)) << '"' << text << '"';
  }
  const std::pair<const char*, double> numbers[] = {
      {"3.5 m", 3.5}, {"12abc", 12.0}, {"101,", 101.0}, {"7\xC2\xA0", 7.0}, {"2.5e-3 ", 0.0025}};
  for (const auto& [text, value] : numbers) {
    EXPECT_EQ(ReadDecimalNumberIfAny(text), value) << '"' << text << '"';
  }
}

TEST(LooksLikeDecimalComma, TellsNumbersWrittenWithADecimalComma) {
  for (const char* text : {"101,0787", " -4,5", "+0,5", "12,5 m"}) {
    EXPECT_TRUE(LooksLikeDecimalComma(text)) << '"' << text << '"';
  }
  for (const char* text : {"101.5", "-12,345.678", "1,234,567", "101,", ",5", "abc", "1.5,2"}) {
    EXPECT_FALSE(LooksLikeDecimalComma(text)) << '"' << text << '"';
  }
}

TEST(ReadDecimalNumber, RoundsLikeTheCLibrary) {
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> degrees(-400.0, 400.0);
  for (int i = 0; i < 2000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", 1 + i % 20, degrees(random));
    EXPECT_EQ(ReadDecimalNumber(text), std::strtod(text, nullptr)) << text;
  }
}

// Short numbers are read by one exact multiplication or division; at and past its
// limits (2^53, 19 digits, 10^22) the reading must still round like the C library.
TEST(ReadDecimalNumber, RoundsLikeTheCLibraryAtTheLimitsOfTheQuickReading) {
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
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimalNumber(text)),
              std::bit_cast<std::uint64_t>(std::strtod(text, nullptr)))
        << text;
  }
}

// Fraction digits are taken eight at a time once the number has a significant digit;
// a block that holds one byte just outside '0'..'9' ('/' or ':'), or that would pass
// the 19 digits of the quick reading, is read digit by digit.
TEST(ReadDecimalNumber, ReadsLongFractionsLikeTheCLibrary) {
  std::mt19937_64 random(20261214);
  const std::string wholes[] = {"0", "1", "102", "0000", "523456", "123456789012"};
  for (const std::string& whole : wholes) {
    for (int zeros = 0; zeros < 10; zeros += 3) {
      for (int length = 1; length <= 26; ++length) {
        std::string fraction(static_cast<std::size_t>(zeros), '0');
        for (int i = 0; i < length; ++i) fraction.push_back(static_cast<char>('0' + random() % 10));
        const std::string number = whole + "." + fraction;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimalNumber(number)),
                  std::bit_cast<std::uint64_t>(std::strtod(number.c_str(), nullptr)))
            << number;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimalNumber("-" + number + " m")),
                  std::bit_cast<std::uint64_t>(-std::strtod(number.c_str(), nullptr)))
            << number;
        // A byte next to the digits ends the number: no digits follow, so it reads.
        for (std::size_t at = whole.size() + 1; at <= number.size(); ++at) {
          for (const char end : {'/', ':', 'e'}) {
            std::string cut = number.substr(0, at);
            const double expected = std::strtod(cut.c_str(), nullptr);
            cut.push_back(end);
            cut += "xxxxxxxx";
            EXPECT_EQ(std::bit_cast<std::uint64_t>(ReadDecimalNumber(cut)),
                      std::bit_cast<std::uint64_t>(expected))
                << cut;
          }
        }
      }
    }
  }
}

}  // namespace

namespace {

// The usual plain decimal is read from whole words of its text: every shape around
// its limits (integer digits 1 to 8, decimals 0 to 17, a sign, 8 and 20 bytes, 2^53),
// and each with a byte that is no digit at every position, reads exactly as digit by
// digit, value and end alike.
TEST(ReadLeadingDecimal, TheUsualDecimalReadsAsDigitByDigit) {
  std::mt19937_64 random(20261215);
  const auto check = [](const std::string& text) {
    std::size_t end = 99;
    std::size_t byDigitsEnd = 99;
    const std::optional<double> value = ReadLeadingDecimal(text, end);
    const std::optional<double> byDigits = ReadLeadingDecimalByDigits(text, byDigitsEnd);
    ASSERT_EQ(value.has_value(), byDigits.has_value()) << text;
    if (value) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(*byDigits))
          << text;
    }
    EXPECT_EQ(end, byDigitsEnd) << text;
  };
  for (const char* sign : {"", "-", "+"}) {
    for (int whole = 0; whole <= 8; ++whole) {
      for (int decimals = 0; decimals <= 17; ++decimals) {
        for (int round = 0; round < 3; ++round) {
          std::string text = sign;
          for (int i = 0; i < whole; ++i) text.push_back(static_cast<char>('0' + random() % 10));
          text.push_back('.');
          for (int i = 0; i < decimals; ++i) {
            // Nines on the first round: the largest integers, past 2^53.
            text.push_back(round == 0 ? '9' : static_cast<char>('0' + random() % 10));
          }
          check(text);
          for (std::size_t at = 0; at < text.size(); ++at) {
            for (const char other : {'/', ':', '.', ' ', 'e', '\0'}) {
              std::string changed = text;
              changed[at] = other;
              check(changed);
            }
          }
        }
      }
    }
  }
  for (const char* text : {"9007199254.740992", "9007199254.740993", "900719925.4740993",
                           "0.9007199254740993", "9.007199254740993", "90.07199254740995",
                           "0000000.000000001", "1234567.123456789012", "-0.0000000"}) {
    check(text);
  }
}

}  // namespace
