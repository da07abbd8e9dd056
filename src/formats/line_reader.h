#pragma once
// Reads a point file as bytes, one whole line at a time, through a large buffer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "formats/line_ends.h"

namespace tanjova {

class LineReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;
  // Lines longer than this (1 GiB) are refused once this much of them is read.
  static constexpr std::size_t kLongestLine = std::size_t{1} << 30;

  explicit LineReader(std::size_t bufferSize = kDefaultBufferSize);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file, or the standard input for a name IsStandardInputName knows; false
  // with error() set when it cannot be opened.
  bool Open(const std::string& path);

  // The next line without its line end (LF, CR LF or a lone CR); a last line
  // without one counts too. The view stays valid until the next call. False at
  // the end of the file or on a read error (then error() is not 0).
  bool ReadLine(std::string_view& line);

  // Replaces `block` with the bytes of the next whole lines as they are in the file,
  // line ends included: at least `size` bytes (a long line whole) unless the file
  // ends first, cut right after a line end or at the end of the file. Lines already given
  // by ReadLine are not repeated. False when nothing is left or on a read error
  // (then error() is not 0).
  bool ReadLines(std::string& block, std::size_t size);

  // The byte offset in the file of the next unread byte: before a ReadLine, where the
  // line it gives starts.
  std::uint64_t Offset() const { return fileBytesRead_ - (end_ - begin_); }

  // Whether the unread bytes start with `bytes`, reading as many as that takes. False
  // also on a read error (then error() is not 0).
  bool StartsWith(std::string_view bytes);

  // Skips `bytes` when the unread bytes start with them (a byte-order mark); whether
  // they did. Skipped bytes are part of no line.
  bool SkipPrefix(std::string_view bytes);

  // Up to `size` of the unread bytes (at most the buffer's size), reading as many as
  // that takes; fewer at the end of the file or on a read error.
  std::string_view Peek(std::size_t size);

  // While ReadLine reads one line longer than `step` bytes, it reads at most `step` bytes
  // of it at a time and calls `keepReading` before each read with the offset in the file
  // up to which the line has been read. A false answer stops the reading: ReadLine then
  // fails with ECANCELED. A reader of a file of one huge line can thus be stopped within
  // `step` bytes of it, as between ordinary lines.
  void WatchLongLines(std::size_t step, std::function<bool(std::uint64_t offset)> keepReading) {
    watchStep_ = std::max<std::size_t>(step, 1);
    keepReading_ = std::move(keepReading);
  }

  // The open file's descriptor, -1 before Open.
  int descriptor() const { return fd_; }

  // The size of the open file when it is a regular file, else -1.
  long long RegularFileSize() const;

  // The system's error number of the failed open or read, 0 if none: ENOMEM when
  // a line does not fit in memory, EFBIG for a line longer than kLongestLine.
  int error() const { return error_; }

  // The number of lines given so far (by ReadLine, or in the blocks of ReadLines);
  // after a failed read, the line that could not be read is the next one.
  std::int64_t linesRead() const { return linesRead_; }

 private:
  // `step`: at most that many bytes are read (0: as many as the buffer takes).
  bool Refill(std::size_t step = 0);
  bool Fail(int error);

  int fd_ = -1;
  int error_ = 0;
  bool endOfFile_ = false;
  std::int64_t linesRead_ = 0;
  // Grown in place with realloc, which moves large blocks by remapping their pages:
  // a long line never needs its old and its new buffer at once.
  std::unique_ptr<char, void (*)(void*)> buffer_{nullptr, std::free};
  std::size_t capacity_;
  std::size_t begin_ = 0;    // first unread byte
  std::size_t end_ = 0;      // one past the last byte read
  std::size_t scanned_ = 0;  // bytes from begin_ already known to hold no line end
  std::uint64_t fileBytesRead_ = 0;
  std::size_t watchStep_ = 0;
  std::function<bool(std::uint64_t)> keepReading_;
};

}  // namespace tanjova
