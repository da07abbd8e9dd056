#pragma once
// A text copied into a line being written, without a call for the usual short one.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tanjova {

// Copies `text` to `at` and returns the end of the copy. A text of up to 16 bytes (an
// identifier, a Z text) takes two loads and two stores that may overlap, each within
// the text; a longer one memcpy.
inline char* CopyShortText(char* at, std::string_view text) {
  const char* const from = text.data();
  const std::size_t size = text.size();
  if (size >= 8 && size <= 16) {
    std::uint64_t first;
    std::uint64_t last;
    std::memcpy(&first, from, 8);
    std::memcpy(&last, from + size - 8, 8);
    std::memcpy(at, &first, 8);
    std::memcpy(at + size - 8, &last, 8);
  } else if (size >= 4 && size < 8) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + size - 4, 4);
    std::memcpy(at, &first, 4);
    std::memcpy(at + size - 4, &last, 4);
  } else if (size > 16) {
    std::memcpy(at, from, size);
  } else if (size > 0) {  // 1 to 3 bytes; an empty view may hold no address at all
    at[0] = from[0];
    at[size / 2] = from[size / 2];
    at[size - 1] = from[size - 1];
  }
  return at + size;
}

}  // namespace tanjova
