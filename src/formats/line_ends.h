#pragma once
// Lines of a point file end at LF, at CR LF or at a lone CR.

#include <cstddef>
#include <string_view>

#include "formats/byte_search.h"

namespace tanjova {

// The offset of the first CR or LF of `text` at or after `from`, or text.size() when
// none. One search for both, so that a text of many CR-ended lines (and no LF) is
// looked at once, not once per line.
inline std::size_t FindLineBreak(std::string_view text, std::size_t from) {
  const char* const begin = text.data();
  return static_cast<std::size_t>(FindLineBreak(begin + from, begin + text.size()) - begin);
}

// The length of the line end at `at`, where FindLineBreak found a CR or LF: 2 for CR LF, else 1.
// A CR as the text's last byte counts 1; a caller that may still read more must check
// the byte after it first.
inline std::size_t LineEndLength(std::string_view text, std::size_t at) {
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// The number of lines of `text` as FindLineBreak cuts it: one per line end (a CR LF
// counts once) and one for a last line without one.
inline std::size_t CountLines(std::string_view text) {
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = FindLineBreak(text, at);
    at = end < text.size() ? end + LineEndLength(text, end) : end;
  }
  return lines;
}

}  // namespace tanjova
