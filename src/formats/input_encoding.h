#pragma once
// The encoding of an input's text, where the output needs to know it (the degree sign of
// degrees, minutes and seconds; the UTF-8 text of KML and GeoJSON).

#include <string_view>

#include "formats/line_reader.h"
#include "text/text_encoding.h"

namespace tanjova {

// The pieces of a pipe's text that decide its encoding: its first bytes (which the
// reader holds without reading on).
inline constexpr std::size_t kEncodingSampleBytes = std::size_t{1} << 20;

// `choice` unless it is kAuto. Then UTF-8 when the input started with a UTF-8 byte-order
// mark (`byteOrderMark`) or holds valid UTF-8 with at least one multi-byte character and
// no invalid sequence, else Latin-1. A regular file is read whole for it (from its
// start, through its own reads, leaving `reader` where it is); of other inputs the next
// kEncodingSampleBytes decide, a character cut off at their end counting for nothing.
TextEncoding DecideInputEncoding(EncodingChoice choice, bool byteOrderMark, LineReader& reader);

// Whether the first bytes of an input are those of UTF-16 text without a byte-order
// mark: two characters of which one byte is NUL and the other is not, in the same order
// (little-endian "P\0" "1\0", big-endian "\0P" "\01"). No 8-bit point file starts so.
constexpr bool StartsAsUtf16(std::string_view start) {
  if (start.size() < 4) return false;
  const bool little = start[0] != 0 && start[1] == 0 && start[2] != 0 && start[3] == 0;
  const bool big = start[0] == 0 && start[1] != 0 && start[2] == 0 && start[3] != 0;
  return little || big;
}

}  // namespace tanjova
