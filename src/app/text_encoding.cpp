#include "app/text_encoding.h"

#include <fstream>
#include <string>

namespace {

// The length of the UTF-8 sequence a lead byte starts and the range its second byte
// must lie in (which rules out overlong forms, surrogates and values past U+10FFFF);
// length 0 for a byte that cannot start one.
struct LeadByte {
  int length;
  unsigned char secondLow, secondHigh;
};

LeadByte LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

bool IsUtf8Text(std::string_view start) {
  if (start.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) return true;
  bool multiByte = false;
  for (std::size_t i = 0; i < start.size();) {
    const auto byte = static_cast<unsigned char>(start[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    const LeadByte lead = LeadOf(byte);
    if (lead.length == 0) return false;
    for (int k = 1; k < lead.length; ++k) {
      if (i + k >= start.size()) return multiByte;  // cut off by the end of the sample
      const auto next = static_cast<unsigned char>(start[i + k]);
      const unsigned char low = k == 1 ? lead.secondLow : 0x80;
      const unsigned char high = k == 1 ? lead.secondHigh : 0xBF;
      if (next < low || next > high) return false;
    }
    multiByte = true;
    i += static_cast<std::size_t>(lead.length);
  }
  return multiByte;
}

bool IsUtf8File(const char* path, std::size_t sampleBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string sample(sampleBytes, '\0');
  in.read(sample.data(), static_cast<std::streamsize>(sampleBytes));
  sample.resize(static_cast<std::size_t>(in.gcount()));
  return IsUtf8Text(sample);
}
