#pragma once
// Finding one byte in the short fields of a record line.

#include <bit>
#include <cstdint>
#include <cstring>

namespace tanjova {

// The first byte equal to `byte` in [from, end), or `end` when there is none. Eight
// bytes are looked at once in a 64-bit word while eight remain (a word never reaches
// past `end`), the rest one by one. Inline, it is quicker than a call of memchr for the
// few bytes between two separators. In a word, a byte that matches is 0 after the xor;
// (x - 0x01..) & ~x & 0x80.. then sets the top bit of the lowest zero byte and of none
// below it (bits above it may be wrong, but only the lowest one is read).
inline const char* FindByte(const char* from, const char* end, char byte) {
  static_assert(std::endian::native == std::endian::little, "byte i of a word is from[i]");
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
  for (; end - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    word ^= pattern;
    const std::uint64_t matches = (word - kOnes) & ~word & kTops;
    if (matches != 0) return from + std::countr_zero(matches) / 8;
  }
  for (; from < end; ++from) {
    if (*from == byte) return from;
  }
  return end;
}

}  // namespace tanjova
