#include "text/reprinted_decimal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "text/decimal_reading.h"
#include "text/fixed_text.h"

using namespace tanjova;

namespace {

std::string Reprinted(std::string_view text, int decimals) {
  char out[kDecimalTextRoom];
  return std::string(out, WriteReprintedDecimal(out, text, decimals));
}

std::string ReadAndPrinted(std::string_view text, int decimals) {
  std::string out;
  AppendDecimal(out, ReadDecimalNumber(text), decimals);
  return out;
}

// Copied where the text is a plain decimal, read and printed otherwise: the same text
// as the number read and printed, for both kinds and at the limits between them.
TEST(WriteReprintedDecimal, WritesWhatTheNumberReadPrints) {
  const std::string_view texts[] = {
      "324.271", "-12.5", "0", "-0", "-0.000", "5", "5.", ".5", "-.5", "+5", "007.5", "00",
      "0.0001", "12.50000000", "999999999999999", "99999999999999.9", "9999999999999.99",
      "1234567.1234567", "12345678.1234567", "123456789012345.5", "0.123456789012345678",
      "1e3", "12.5 m", " 12.5", "12.5 ", "", "-", "abc", "1.2.3", "1,5", "0.30000000000000004",
      "9007199254740993", "18446744073709551616", "0.5000000000000000001"};
  for (std::string_view text : texts) {
    for (int decimals = -1; decimals <= 22; ++decimals) {
      EXPECT_EQ(Reprinted(text, decimals), ReadAndPrinted(text, decimals))
          << "\"" << text << "\" with " << decimals;
    }
  }
  std::mt19937_64 random(5);
  std::uniform_int_distribution<int> digits(1, 16), value(0, 9), decimals(0, 20);
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 3 == 0 ? "-" : "";
    const int integerDigits = digits(random) % 9 + 1;
    for (int d = 0; d < integerDigits; ++d) text += static_cast<char>('0' + value(random));
    const int fractionDigits = digits(random) - 1;
    if (fractionDigits > 0) text += '.';
    for (int d = 0; d < fractionDigits; ++d) text += static_cast<char>('0' + value(random));
    const int places = decimals(random);
    ASSERT_EQ(Reprinted(text, places), ReadAndPrinted(text, places))
        << "\"" << text << "\" with " << places;
  }
}

// A height of 4 to 8 bytes is looked at as one word: every such shape, and each with a
// byte that breaks it at every position, prints as the number read and printed.
TEST(WriteReprintedDecimal, ShortTextsReadAsOneWordPrintAsTheNumber) {
  std::mt19937_64 random(7);
  for (const char* sign : {"", "-"}) {
    for (std::size_t size = 4; size <= 8; ++size) {
      for (std::size_t point = 0; point <= size; ++point) {
        std::string text = sign;
        for (std::size_t i = 0; i < size; ++i) {
          text += i == point ? '.' : static_cast<char>('0' + random() % 10);
        }
        const std::size_t first = std::string_view(sign).size();
        for (std::size_t at = first; at <= text.size(); ++at) {
          for (const char other : {'.', '/', ':', '0', ' ', 'e', '\x80'}) {
            std::string changed = text;
            if (at < text.size()) changed[at] = other;
            for (int decimals : {0, 3, 7}) {
              ASSERT_EQ(Reprinted(changed, decimals), ReadAndPrinted(changed, decimals))
                  << "\"" << changed << "\" with " << decimals;
            }
          }
        }
      }
    }
  }
}

}  // namespace
