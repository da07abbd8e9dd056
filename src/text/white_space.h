#pragma once
// The blank characters that the readers of numbers skip.

namespace tanjova {

// White space as the C library's number conversions skip it: blank, tab, line feed,
// vertical tab, form feed and carriage return.
inline bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace tanjova
