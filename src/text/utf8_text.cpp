#include "text/utf8_text.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tanjova {

namespace {

// What a byte that starts a character says of it: how many continuation bytes follow
// and the range of the first one (the others are 80 to BF). The narrower first ranges
// keep out overlong forms (E0, F0), surrogates (ED) and code points above U+10FFFF (F4).
struct LeadByte {
  bool valid;
  std::uint8_t continuations;
  std::uint8_t low;
  std::uint8_t high;
};

constexpr LeadByte LeadOf(unsigned char byte) {
  if (byte < 0x80) return {true, 0, 0x80, 0xBF};
  if (byte < 0xC2) return {false, 0, 0x80, 0xBF};  // a continuation byte, or overlong C0/C1
  if (byte < 0xE0) return {true, 1, 0x80, 0xBF};
  if (byte == 0xE0) return {true, 2, 0xA0, 0xBF};
  if (byte == 0xED) return {true, 2, 0x80, 0x9F};
  if (byte < 0xF0) return {true, 2, 0x80, 0xBF};
  if (byte == 0xF0) return {true, 3, 0x90, 0xBF};
  if (byte < 0xF4) return {true, 3, 0x80, 0xBF};
  if (byte == 0xF4) return {true, 3, 0x80, 0x8F};
  return {false, 0, 0x80, 0xBF};
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The number of ASCII bytes at the start of [at, end), found 8 bytes at a time (64 or
// 32 where there are that many; 64 with SSE2, their top bits gathered in one mask); the
// count may stop short of a long ASCII run's end only at a non-ASCII byte.
std::size_t AsciiPrefix(const unsigned char* at, const unsigned char* end) {
  const unsigned char* const start = at;
#if defined(__SSE2__)
  while (end - at >= 64) {
    __m128i blocks[4];
    std::memcpy(blocks, at, 64);
    const __m128i any = _mm_or_si128(_mm_or_si128(blocks[0], blocks[1]),
                                     _mm_or_si128(blocks[2], blocks[3]));
    if (_mm_movemask_epi8(any) != 0) break;
    at += 64;
  }
#endif
  std::uint64_t words[4];
  while (end - at >= 32) {
    std::memcpy(words, at, 32);
    if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) break;
    at += 32;
  }
  while (end - at >= 8) {
    std::memcpy(words, at, 8);
    if ((words[0] & kHighBits) != 0) break;
    at += 8;
  }
  while (at < end && *at < 0x80) ++at;
  return static_cast<std::size_t>(at - start);
}

// The length of the valid character at the start of [at, end), or 0 when none starts
// there; `*invalidLength` is then the length of the invalid sequence: the longest
// start of a valid character, at least one byte.
std::size_t ValidCharacterLength(const unsigned char* at, const unsigned char* end,
                                 std::size_t* invalidLength) {
  const LeadByte lead = LeadOf(*at);
  *invalidLength = 1;
  if (!lead.valid) return 0;
  unsigned char low = lead.low;
  unsigned char high = lead.high;
  for (std::size_t taken = 1; taken <= lead.continuations; ++taken) {
    if (at + taken == end || at[taken] < low || at[taken] > high) {
      *invalidLength = taken;
      return 0;
    }
    low = 0x80;
    high = 0xBF;
  }
  return 1 + std::size_t{lead.continuations};
}

void AppendLatin1AsUtf8(std::string& out, const unsigned char* at, const unsigned char* end) {
  while (at < end) {
    const std::size_t ascii = AsciiPrefix(at, end);
    out.append(reinterpret_cast<const char*>(at), ascii);
    at += ascii;
    for (; at < end && *at >= 0x80; ++at) {
      const char pair[2] = {static_cast<char>(0xC0 | (*at >> 6)),
                            static_cast<char>(0x80 | (*at & 0x3F))};
      out.append(pair, 2);
    }
  }
}

void AppendUtf8Repaired(std::string& out, const unsigned char* at, const unsigned char* end) {
  while (at < end) {
    // Runs of valid text are copied whole.
    const unsigned char* run = at;
    std::size_t invalidLength = 0;
    while (at < end) {
      at += AsciiPrefix(at, end);
      if (at == end) break;
      const std::size_t length = ValidCharacterLength(at, end, &invalidLength);
      if (length == 0) break;
      at += length;
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
    if (at < end) {
      out.append(kReplacementCharacter);
      at += invalidLength;
    }
  }
}

}  // namespace

bool Utf8Scan::TakeContinuations(const unsigned char*& at, const unsigned char* end) {
  for (; remaining_ != 0 && at < end; ++at) {
    if (*at < low_ || *at > high_) return false;
    low_ = 0x80;
    high_ = 0xBF;
    if (--remaining_ == 0) multiByte_ = true;
  }
  return true;
}

void Utf8Scan::Feed(std::string_view block) {
  if (!valid_) return;
  const auto* at = reinterpret_cast<const unsigned char*>(block.data());
  const auto* const end = at + block.size();
  while (true) {
    if (!TakeContinuations(at, end)) {
      valid_ = false;
      return;
    }
    at += AsciiPrefix(at, end);
    if (at == end) return;
    const LeadByte lead = LeadOf(*at++);
    if (!lead.valid) {
      valid_ = false;
      return;
    }
    remaining_ = lead.continuations;
    low_ = lead.low;
    high_ = lead.high;
  }
}

void AppendAsUtf8(std::string& out, std::string_view text, TextEncoding from) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  if (from == TextEncoding::kLatin1) {
    AppendLatin1AsUtf8(out, begin, begin + text.size());
  } else {
    AppendUtf8Repaired(out, begin, begin + text.size());
  }
}

}  // namespace tanjova
