/*
 * Decides whether an input's text is UTF-8 or Latin-1: an explicit choice wins, then a byte-order
 * mark, then a detector fed either the whole regular file through pread at its own offsets,
 * leaving the reader's position untouched, or, for other inputs or a failed scan, the reader's
 * peeked first bytes.
 */
#include "formats/input_encoding.h"

#include <unistd.h>

#include <cerrno>
#include <memory>

#include "text/text_encoding.h"

namespace tanjova {

namespace {

constexpr std::size_t kScanBlockBytes = std::size_t{1} << 20;

// The whole regular file behind `fd`, read with pread; false when it cannot be read (the job's own
// reading then reports why).
bool ScanFile(int fd, EncodingDetector& detector) {
  const std::unique_ptr<char[]> block(new char[kScanBlockBytes]);
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(fd, block.get(), kScanBlockBytes, offset);
    // A read cut short by a signal is retried at the same offset.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    detector.Feed(std::string_view(block.get(), static_cast<std::size_t>(got)));
    // A settled detector ends the scan early, without Finish.
    if (detector.Settled()) return true;
    offset += got;
  }
  detector.Finish();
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
  EncodingDetector file;
  // A failed scan falls through to the sample.
  if (reader.RegularFileSize() >= 0 && ScanFile(reader.descriptor(), file)) return file.Encoding();
  EncodingDetector sample;
  sample.Feed(reader.Peek(kEncodingSampleBytes));
  return sample.Encoding();
}

}  // namespace tanjova
