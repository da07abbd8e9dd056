#pragma once
// Reads a point file as bytes, one whole line at a time, through a large buffer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "job/line_ends.h"

class LineReader {
 public:
  static constexpr std::size_t kDefaultBufferSize = std::size_t{1} << 20;

  explicit LineReader(std::size_t bufferSize = kDefaultBufferSize);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file; false with error() set when it cannot be opened.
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

  // The size of the open file when it is a regular file, else -1.
  long long RegularFileSize() const;

  // The system's error number of the failed open or read, 0 if none.
  int error() const { return error_; }

 private:
  bool Refill();

  int fd_ = -1;
  int error_ = 0;
  bool endOfFile_ = false;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;    // first unread byte
  std::size_t end_ = 0;      // one past the last byte read
  std::size_t scanned_ = 0;  // bytes from begin_ already known to hold no line end
  std::uint64_t fileBytesRead_ = 0;
  LineBreakFinder breaks_;  // over the unread bytes
};
