#include "text/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace tanjova;

namespace {

struct ScanCase {
  std::string_view bytes;
  bool valid;
  bool multiByte;
};

// clang-format off
const ScanCase kScanCases[] = {
    {"", true, false},
    {"plain ASCII, 0-9", true, false},
    {"caf\xC3\xA9", true, true},                       // U+00E9
    {"\xC2\x80", true, true},                          // U+0080, the smallest two-byte form
    {"\xDF\xBF", true, true},                          // U+07FF
    {"\xE0\xA0\x80", true, true},                      // U+0800
    {"\xED\x9F\xBF", true, true},                      // U+D7FF, below the surrogates
    {"\xEE\x80\x80", true, true},                      // U+E000, above them
    {"\xEF\xBB\xBF", true, true},                      // the byte-order mark
    {"\xEF\xBF\xBF", true, true},                      // U+FFFF
    {"\xF0\x90\x80\x80", true, true},                  // U+10000
    {"\xF4\x8F\xBF\xBF", true, true},                  // U+10FFFF
    {"\x7F", true, false},
    {"caf\xE9", false, false},                         // Latin-1 e-acute
    {"\xB0", false, false},                            // Latin-1 degree sign
    {"\x80", false, false},                            // a lone continuation byte
    {"\xC0\xAF", false, false},                        // overlong '/'
    {"\xC1\xBF", false, false},                        // overlong U+007F
    {"\xE0\x9F\xBF", false, false},                    // overlong U+07FF
    {"\xF0\x8F\xBF\xBF", false, false},                // overlong U+FFFF
    {"\xED\xA0\x80", false, false},                    // U+D800
    {"\xED\xBF\xBF", false, false},                    // U+DFFF
    {"\xF4\x90\x80\x80", false, false},                // U+110000
    {"\xF5\x80\x80\x80", false, false},
    {"\xFF", false, false},
    {"\xC3", false, false},                            // cut off at the end
    {"\xE2\x82", false, false},
    {"\xF0\x9F\x98", false, false},
    {"\xC3x", false, false},                           // a continuation byte missing
    {"\xC3\xA9\xC3", false, true},                    // valid, then cut off
    {"\xC3\xA9\xFF", false, true},                     // what came before an invalid byte counts
};
// clang-format on

TEST(Utf8Scan, TellsValidityAndMultiByteCharactersAcrossAnyBlockSplit) {
  for (const ScanCase& c : kScanCases) {
    // Whole, in two blocks cut anywhere, and a byte at a time, with ASCII around it so
    // that the 8-, 32- and 64-byte steps meet the sequence at every offset.
    const std::string longPad(71, 'p');
    for (const std::string_view pad :
         {std::string_view(), std::string_view("0123456"),
          std::string_view("0123456789abcdefghijklmnopqrstuvwxyz!"), std::string_view(longPad)}) {
      const std::string text = std::string(pad) + std::string(c.bytes);
      for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        Utf8Scan scan;
        scan.Feed(std::string_view(text).substr(0, cut));
        scan.Feed(std::string_view(text).substr(cut));
        scan.Finish();
        EXPECT_EQ(scan.Valid(), c.valid) << '"' << text << "\" cut at " << cut;
        EXPECT_EQ(scan.HasMultiByte(), c.multiByte) << '"' << text << "\" cut at " << cut;
      }
      Utf8Scan bytes;
      for (const char byte : text) bytes.Feed(std::string_view(&byte, 1));
      bytes.Finish();
      EXPECT_EQ(bytes.Valid(), c.valid) << '"' << text << "\" byte by byte";
    }
  }
}

TEST(Utf8Scan, FindsOneBadByteAnywhereInLongAsciiAndWaitsForFinish) {
  for (std::size_t at = 0; at < 100; ++at) {
    std::string text(100, 'a');
    text[at] = '\x80';
    Utf8Scan scan;
    scan.Feed(text);
    EXPECT_FALSE(scan.Valid()) << at;
  }
  Utf8Scan open;
  open.Feed(std::string(70, 'a') + "\xE2\x82");
  EXPECT_TRUE(open.Valid());  // the character may go on in the next block
  open.Feed("\xAC");          // the euro sign
  open.Finish();
  EXPECT_TRUE(open.Valid());
  EXPECT_TRUE(open.HasMultiByte());
}

struct AppendCase {
  std::string_view text;
  TextEncoding from;
  std::string_view utf8;
};

#define FFFD "\xEF\xBF\xBD"
// clang-format off
const AppendCase kAppendCases[] = {
    {"", TextEncoding::kLatin1, ""},
    {"plain", TextEncoding::kLatin1, "plain"},
    {"caf\xE9", TextEncoding::kLatin1, "caf\xC3\xA9"},
    {"12\xB0" "30'", TextEncoding::kLatin1, "12\xC2\xB0" "30'"},
    {"\x80\xA0\xBF\xC0\xFF", TextEncoding::kLatin1, "\xC2\x80\xC2\xA0\xC2\xBF\xC3\x80\xC3\xBF"},
    {std::string_view("a\0b", 3), TextEncoding::kLatin1, std::string_view("a\0b", 3)},
    {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::kUtf8,
     "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    {"caf\xE9", TextEncoding::kUtf8, "caf" FFFD},
    {"caf\xE9s", TextEncoding::kUtf8, "caf" FFFD "s"},
    {"\xC3", TextEncoding::kUtf8, FFFD},
    // The longest start of a valid character is one invalid sequence; the byte that
    // breaks it starts the next.
    {"\xE2\x82x", TextEncoding::kUtf8, FFFD "x"},
    {"\xF0\x9F\x98\xC3\xA9", TextEncoding::kUtf8, FFFD "\xC3\xA9"},
    {"\xE2\x82\xE2\x82\xAC", TextEncoding::kUtf8, FFFD "\xE2\x82\xAC"},
    // Bytes that start no character are one sequence each.
    {"\xC0\xAF", TextEncoding::kUtf8, FFFD FFFD},
    {"\xED\xA0\x80", TextEncoding::kUtf8, FFFD FFFD FFFD},
    {"\xF4\x90\x80\x80", TextEncoding::kUtf8, FFFD FFFD FFFD FFFD},
    {"\x80\xBF", TextEncoding::kUtf8, FFFD FFFD},
    {"\xFF" "abcdefghijklmnopqrstuvwxyz0123456789\xFE", TextEncoding::kUtf8,
     FFFD "abcdefghijklmnopqrstuvwxyz0123456789" FFFD},
};
// clang-format on
#undef FFFD

TEST(AppendAsUtf8, GivesValidUtf8FromEitherEncoding) {
  for (const AppendCase& c : kAppendCases) {
    std::string out = "before:";
    AppendAsUtf8(out, c.text, c.from);
    EXPECT_EQ(out, "before:" + std::string(c.utf8)) << '"' << c.text << '"';
    Utf8Scan scan;
    scan.Feed(out);
    scan.Finish();
    EXPECT_TRUE(scan.Valid()) << '"' << c.text << '"';
  }
}

TEST(AppendAsUtf8, RepairsEveryTwoByteText) {
  // Every pair of bytes, behind ASCII so that the word steps meet it, comes out valid and
  // keeps its ASCII bytes.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string text =
          "0123456789" + std::string{static_cast<char>(first), static_cast<char>(second)};
      for (const TextEncoding from : {TextEncoding::kUtf8, TextEncoding::kLatin1}) {
        std::string out;
        AppendAsUtf8(out, text, from);
        Utf8Scan scan;
        scan.Feed(out);
        scan.Finish();
        ASSERT_TRUE(scan.Valid()) << first << ' ' << second;
        ASSERT_EQ(out.substr(0, 10), "0123456789");
      }
    }
  }
}

}  // namespace
