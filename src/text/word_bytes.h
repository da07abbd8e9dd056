#pragma once
// A short text's bytes looked at in one 64-bit word: which are digits, which are a given
// byte. Byte i of a word is the text's byte i (the first lowest).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tanjova::word_bytes {

static_assert(std::endian::native == std::endian::little);

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
inline constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;

// The 1 to 8 bytes at `at` in one word, the bytes past them 0; reads none outside them
// (a byte read twice is ORed with itself).
inline std::uint64_t LoadWord(const char* at, std::size_t size) {
  if (size >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, at, 4);
    std::memcpy(&last, at + size - 4, 4);
    return first | (std::uint64_t{last} << (8 * (size - 4)));
  }
  const auto byte = [at](std::size_t i) {
    return std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  };
  return byte(0) | byte(size / 2) | byte(size - 1);
}

// The high bit of each byte of `word` that is not an ASCII digit.
inline std::uint64_t NonDigits(std::uint64_t word) {
  const std::uint64_t x = word ^ (kOnes * '0');  // a digit's byte now below 10
  return (((x & kLow7) + kOnes * (0x80 - 10)) | x) & kHigh;
}

// The high bit of each byte of `word` that is `c`, and of no other.
inline std::uint64_t BytesOf(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The high bits of the first `size` bytes of a word (1 to 8).
inline std::uint64_t FirstBytes(std::size_t size) { return kHigh >> (8 * (8 - size)); }

}  // namespace tanjova::word_bytes
