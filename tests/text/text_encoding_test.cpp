// The rule that decides whether a point file's text is shown as UTF-8.

#include "text/text_encoding.h"

#include <gtest/gtest.h>

using namespace tanjova;

namespace {

TEST(TextEncoding, Utf8NeedsAMarkOrValidUtf8WithAMultiByteCharacter) {
  struct Case {
    const char* name;
    std::string_view bytes;
    bool utf8;
  };
  // A byte-order mark decides alone, even before invalid bytes. A character cut off by the end of
  // the sample still counts as UTF-8, while a lead byte followed by a non-continuation byte, as in
  // "\xC3 x", does not.
  const Case cases[] = {
      {"byte-order mark, ASCII", "\xEF\xBB\xBFP1,1,2,3\n", true},
      {"byte-order mark, then invalid", "\xEF\xBB\xBF\xB0", true},
      {"two-byte character", "Caf\xC3\xA9,1,2\n", true},
      {"three- and four-byte characters", "\xE2\x80\x93 \xF0\x9F\x97\xBA", true},
      {"ASCII only", "P1,100.3,5.4,1\n", false},
      {"empty", "", false},
      {"Latin-1 degree sign", "5\xB0 slope", false},
      {"valid, then a lone continuation byte", "Caf\xC3\xA9 \x80", false},
      {"overlong form of '/'", "\xC0\xAF", false},
      {"overlong three-byte form", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte without its continuation", "\xC3 x", false},
      {"character cut off by the end of the sample", "Caf\xC3\xA9 \xE2\x80", true},
  };
  // Only the kUtf8 result is compared, so the test leaves open which other encoding a sample that
  // is not UTF-8 gets.
  for (const Case& c : cases) {
    EXPECT_EQ(SampleEncoding(c.bytes) == TextEncoding::kUtf8, c.utf8) << c.name;
  }
}

}  // namespace
