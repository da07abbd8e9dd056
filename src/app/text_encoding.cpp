#include "app/text_encoding.h"

#include <fstream>
#include <string>

#include "job/utf8_text.h"

bool IsUtf8Text(std::string_view start) {
  if (start.starts_with(kUtf8ByteOrderMark)) return true;
  // A character cut off by the end of the sample does not count against it: no Finish.
  Utf8Scan scan;
  scan.Feed(start);
  return scan.Valid() && scan.HasMultiByte();
}

bool IsUtf8File(const char* path, std::size_t sampleBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string sample(sampleBytes, '\0');
  in.read(sample.data(), static_cast<std::streamsize>(sampleBytes));
  sample.resize(static_cast<std::size_t>(in.gcount()));
  return IsUtf8Text(sample);
}
