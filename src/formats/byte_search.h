#pragma once
// Finding one byte in the short fields of a record line, and the end of a line.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first CR or LF in [from, end), or `end` when there is none. Sixteen bytes are
// compared at once (SSE2) while more than sixteen remain, then the last sixteen of the
// range, which may overlap bytes already looked at (they hold no line end, so the
// first one found is the first of the range); a range of fewer than sixteen bytes, or
// a processor without SSE2, is searched eight bytes at a time as FindByte searches
// (the lowest match of either byte is exact) and the rest byte by byte. No byte
// outside the range is read.
inline const char* FindLineBreak(const char* from, const char* end) {
#if defined(__SSE2__)
  constexpr std::ptrdiff_t kBlock = 16;
  if (end - from >= kBlock) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const auto breaks = [&](const char* at) {
      __m128i bytes;
      std::memcpy(&bytes, at, sizeof bytes);
      return static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr))));
    };
    for (; end - from > kBlock; from += kBlock) {
      if (const unsigned found = breaks(from); found != 0) return from + std::countr_zero(found);
    }
    const char* const last = end - kBlock;
    const unsigned found = breaks(last);
    return found != 0 ? last + std::countr_zero(found) : end;
  }
#endif
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  constexpr std::uint64_t kLf = kOnes * '\n';
  constexpr std::uint64_t kCr = kOnes * '\r';
  for (; end - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    const std::uint64_t lfs = word ^ kLf;
    const std::uint64_t crs = word ^ kCr;
    const std::uint64_t matches = (((lfs - kOnes) & ~lfs) | ((crs - kOnes) & ~crs)) & kTops;
    if (matches != 0) return from + std::countr_zero(matches) / 8;
  }
  for (; from < end; ++from) {
    if (*from == '\n' || *from == '\r') return from;
  }
  return end;
}

}  // namespace tanjova
