/*
 * Decides a text's encoding from its first bytes, held in memory or read from a file, by feeding
 * them once to an EncodingDetector.
 */
#include "text/text_encoding.h"

#include <fstream>
#include <string>

namespace tanjova {

TextEncoding SampleEncoding(std::string_view start) {
  if (start.starts_with(kUtf8ByteOrderMark)) return TextEncoding::kUtf8;
  EncodingDetector detector;
  detector.Feed(start);
  return detector.Encoding();
}

TextEncoding FileSampleEncoding(const char* path, std::size_t sampleBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return TextEncoding::kLatin1;
  std::string sample(sampleBytes, '\0');
  in.read(sample.data(), static_cast<std::streamsize>(sampleBytes));
  // A file shorter than the sample keeps only the bytes read, so no padding zeros are judged.
  sample.resize(static_cast<std::size_t>(in.gcount()));
  return SampleEncoding(sample);
}

}  // namespace tanjova
