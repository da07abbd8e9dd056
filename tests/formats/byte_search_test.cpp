#include "formats/byte_search.h"

#include <gtest/gtest.h>

#include <string>

using namespace tanjova;

namespace {

// Every length up to three words, the byte at every place or nowhere, among bytes that
// differ from it by one bit or by a borrow (0x01 and 0x80 away): the first match only,
// never a byte before it and never past the end.
TEST(FindByte, FindsTheFirstMatchWithinTheRange) {
  const char byte = ',';
  const char neighbours[] = {
      ',' ^ 0x01, static_cast<char>(',' ^ 0x80), static_cast<char>(',' ^ 0x81), ',' - 1, ',' + 1,
      '\0'};
  for (std::size_t length = 0; length <= 24; ++length) {
    for (std::size_t place = 0; place <= length; ++place) {  // `length`: no match
      for (const char other : neighbours) {
        // One byte more than the range, a match, so that a search past the end shows.
        std::string text(length + 1, other);
        text[length] = byte;
        if (place < length) {
          text[place] = byte;
          if (place + 1 < length) text[place + 1] = byte;  // a second match after it
        }
        const char* found = FindByte(text.data(), text.data() + length, byte);
        EXPECT_EQ(found - text.data(), static_cast<std::ptrdiff_t>(place))
            << "length " << length << " place " << place << " other " << int(other);
      }
    }
  }
}

// Every length up to past three 16-byte blocks, a CR or an LF (or both, either first)
// at every place or none, among bytes next to them: the first line end only, never
// one past the range (a line end follows it in memory).
TEST(FindLineBreak, FindsTheFirstCrOrLfWithinTheRange) {
  const char neighbours[] = {'\n' ^ 0x01, '\r' ^ 0x01, '\n' - 1, '\r' + 1,
                             static_cast<char>('\n' ^ 0x80), '\0', 'x'};
  for (std::size_t length = 0; length <= 52; ++length) {
    for (std::size_t place = 0; place <= length; ++place) {  // `length`: no line end
      for (const char other : neighbours) {
        for (const char* ends : {"\n", "\r", "\r\n", "\n\r"}) {
          std::string text(length + 1, other);
          text[length] = '\n';
          for (std::size_t i = 0; ends[i] != '\0' && place + i < length; ++i) {
            text[place + i] = ends[i];
          }
          const char* found = FindLineBreak(text.data(), text.data() + length);
          EXPECT_EQ(found - text.data(), static_cast<std::ptrdiff_t>(place))
              << "length " << length << " place " << place << " other " << int(other);
        }
      }
    }
  }
}

}  // namespace
