#pragma once
// Lines of a point file end at LF, at CR LF or at a lone CR.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace tanjova {

// Finds the first CR or LF of a text from an offset. It remembers where the next LF
// lies, so that a text of many CR-ended lines (and no LF) is searched for LF once, not
// once per line. Calls go forward through one text, which may grow at its end between
// calls; after bytes are removed from its front, Shift tells it how many.
class LineBreakFinder {
 public:
  // The offset of the first CR or LF at or after `from`, or text.size() when none.
  std::size_t Find(std::string_view text, std::size_t from) {
    if (lf_ < from || lf_ > text.size()) lf_ = from;  // no LF lies in [from, lf_)
    if (lf_ >= text.size() || text[lf_] != '\n') {
      const void* lf = std::memchr(text.data() + lf_, '\n', text.size() - lf_);
      lf_ = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data())
                          : text.size();
    }
    const void* cr = std::memchr(text.data() + from, '\r', lf_ - from);
    return cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data())
                         : lf_;
  }

  // The text lost its first `removed` bytes.
  void Shift(std::size_t removed) { lf_ = lf_ > removed ? lf_ - removed : 0; }

 private:
  std::size_t lf_ = 0;
};

// The length of the line end at `at`, where Find found a CR or LF: 2 for CR LF, else 1.
// A CR as the text's last byte counts 1; a caller that may still read more must check
// the byte after it first.
inline std::size_t LineEndLength(std::string_view text, std::size_t at) {
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// The number of lines of `text` as LineBreakFinder cuts it: one per line end (a CR LF
// counts once) and one for a last line without one.
inline std::size_t CountLines(std::string_view text) {
  LineBreakFinder breaks;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size(); ++lines) {
    const std::size_t end = breaks.Find(text, at);
    at = end < text.size() ? end + LineEndLength(text, end) : end;
  }
  return lines;
}

}  // namespace tanjova
