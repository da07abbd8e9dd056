#pragma once
// UTF-8 text: checking a file's bytes for valid UTF-8 as they are read, and turning the
// text of a Latin-1 or UTF-8 file into valid UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

namespace tanjova {

// The encoding of a text as the job has decided it.
enum class TextEncoding { kUtf8, kLatin1 };

// Checks bytes fed to it in order for valid UTF-8 (RFC 3629): overlong forms,
// surrogates (U+D800 to U+DFFF) and code points above U+10FFFF are invalid. A
// character may be split across blocks. Once a sequence is invalid the rest is not
// looked at: Valid() stays false and HasMultiByte() tells what came before.
class Utf8Scan {
 public:
  void Feed(std::string_view block);

  // The input has ended: a character cut off at its end is invalid.
  void Finish() {
    if (remaining_ != 0) valid_ = false;
  }

  // No invalid sequence so far (a character still open at the end of the last block
  // counts as invalid only after Finish).
  bool Valid() const { return valid_; }

  // At least one complete, valid multi-byte character so far.
  bool HasMultiByte() const { return multiByte_; }

 private:
  // Takes the continuation bytes of the open character from [*at, end); false when one
  // is out of its range.
  bool TakeContinuations(const unsigned char*& at, const unsigned char* end);

  bool valid_ = true;
  bool multiByte_ = false;
  std::uint8_t remaining_ = 0;  // continuation bytes the open character still needs
  std::uint8_t low_ = 0x80;     // the range of the next continuation byte
  std::uint8_t high_ = 0xBF;
};

// The replacement character U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Appends `text` as UTF-8: Latin-1 bytes as the characters U+0000 to U+00FF; UTF-8
// copied, each invalid sequence (the longest start of a valid character, or one byte)
// replaced by U+FFFD. The result is always valid UTF-8. Allocates only when `out` has
// no room.
void AppendAsUtf8(std::string& out, std::string_view text, TextEncoding from);

}  // namespace tanjova
