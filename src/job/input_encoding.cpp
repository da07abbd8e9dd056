/*
 * Chooses how the input's text is decoded: an explicit choice wins, and for automatic choice a
 * byte order mark means UTF-8. Otherwise a regular file is scanned whole with pread in 1 MiB
 * blocks, which leaves the reader's file offset where it was. A stream gets only a peeked sample.
 * The text counts as UTF-8 only when it is valid UTF-8 and holds at least one multi-byte sequence.
 */
#include "job/input_encoding.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "job/utf8_text.h"

namespace {

constexpr std::size_t kScanBlockBytes = std::size_t{1} << 20;

TextEncoding EncodingOf(const Utf8Scan& scan) {
  // Pure ASCII has no multi-byte sequence, so it is decoded as Latin-1.
  return scan.Valid() && scan.HasMultiByte() ? TextEncoding::kUtf8 : TextEncoding::kLatin1;
}

// The whole regular file behind `fd`, read with pread; nullopt-like false when it
// cannot be read (the job's own reading then reports why).
bool ScanFile(int fd, Utf8Scan& scan) {
  const std::unique_ptr<char[]> block(new char[kScanBlockBytes]);
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(fd, block.get(), kScanBlockBytes, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    scan.Feed(std::string_view(block.get(), static_cast<std::size_t>(got)));
    // Once the bytes are invalid, no later block can make them valid, so the scan stops without
    // Finish.
    if (!scan.Valid()) return true;
    offset += got;
  }
  scan.Finish();
  return true;
}

}  // namespace

TextEncoding DecideInputEncoding(EncodingChoice choice, bool byteOrderMark, LineReader& reader) {
  switch (choice) {
    case EncodingChoice::kUtf8:
      return TextEncoding::kUtf8;
    case EncodingChoice::kLatin1:
      return TextEncoding::kLatin1;
    case EncodingChoice::kAuto:
      break;
  }
  if (byteOrderMark) return TextEncoding::kUtf8;
  Utf8Scan scan;
  // A negative size means the input is no regular file, so only the sample from Peek is judged.
  if (reader.RegularFileSize() >= 0 && ScanFile(reader.descriptor(), scan)) {
    return EncodingOf(scan);
  }
  Utf8Scan sample;
  sample.Feed(reader.Peek(kEncodingSampleBytes));
  return EncodingOf(sample);
}
