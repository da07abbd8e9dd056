#pragma once
// The encodings of point files' text and the one rule that decides between them: UTF-8
// when the text starts with the UTF-8 byte-order mark, or is valid UTF-8 holding at
// least one multi-byte character; otherwise Latin-1, one byte for one character.

#include <array>
#include <cstddef>
#include <string_view>

#include "text/utf8_text.h"

namespace tanjova {

// The encoding of the input's text as the settings ask for it; kAuto decides from the
// input (a UTF-8 byte-order mark, or valid UTF-8 holding a multi-byte character).
enum class EncodingChoice { kAuto, kUtf8, kLatin1 };

// The names the command line takes, in the order of the enum.
inline constexpr std::array<std::string_view, 3> kEncodingNames = {"auto", "utf-8", "latin-1"};

// The UTF-8 byte-order mark.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Decides the encoding of a text fed to it in order, by the rule above (the byte-order
// mark is the caller's to look for: a text that starts with one is UTF-8 outright).
class EncodingDetector {
 public:
  void Feed(std::string_view block) { scan_.Feed(block); }
  // The whole text has been fed: a character cut off at its end then counts against
  // UTF-8. Without it, a sample cut off in a character is judged on what it holds.
  void Finish() { scan_.Finish(); }
  // Nothing fed later can make the text UTF-8 any more.
  bool Settled() const { return !scan_.Valid(); }
  TextEncoding Encoding() const {
    return scan_.Valid() && scan_.HasMultiByte() ? TextEncoding::kUtf8 : TextEncoding::kLatin1;
  }

 private:
  Utf8Scan scan_;
};

// The rule applied to `start`, the first bytes of a text (its byte-order mark included).
// A multi-byte character cut off by the end of `start` does not count against it.
TextEncoding SampleEncoding(std::string_view start);

// The rule applied to the first `sampleBytes` of a file; Latin-1 for a file that cannot
// be read.
TextEncoding FileSampleEncoding(const char* path, std::size_t sampleBytes = std::size_t{1} << 20);

}  // namespace tanjova
