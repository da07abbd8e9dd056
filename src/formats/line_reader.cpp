#include "formats/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "files/standard_input.h"

namespace tanjova {

namespace {

// A buffer filled by one line grows by a quarter of its size (cheap, as realloc
// remaps the pages of a large block), up to two bytes more than the longest line
// allowed, room for its line end (a CR needs the byte after it to tell a lone CR from
// CR LF): it is never more than a quarter larger than the longest line.
std::size_t GrownCapacity(std::size_t capacity) {
  return std::min(capacity + std::max<std::size_t>(capacity / 4, 1), LineReader::kLongestLine + 2);
}

}  // namespace

LineReader::LineReader(std::size_t bufferSize)
    : buffer_(static_cast<char*>(std::malloc(bufferSize)), std::free), capacity_(bufferSize) {
  if (!buffer_) throw std::bad_alloc();
}

bool LineReader::Fail(int error) {
  error_ = error;
  return false;
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::Open(const std::string& path) {
  // A descriptor of its own, so that closing it leaves the standard input open.
  fd_ = IsStandardInputName(path) ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                  : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  return true;
}

// Moves the unread bytes to the front (growing the buffer when a single line fills
// it) and reads more; false at the end of the file or on an error.
bool LineReader::Refill(std::size_t step) {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == capacity_) {
    // One line fills the buffer.
    if (capacity_ > kLongestLine) return Fail(EFBIG);
    const std::size_t larger = GrownCapacity(capacity_);
    char* grown = static_cast<char*>(std::realloc(buffer_.get(), larger));
    if (grown == nullptr) return Fail(ENOMEM);
    (void)buffer_.release();
    buffer_.reset(grown);
    capacity_ = larger;
  }
  for (;;) {
    const std::size_t room = capacity_ - end_;
    const ssize_t got = ::read(fd_, buffer_.get() + end_, step == 0 ? room : std::min(room, step));
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      fileBytesRead_ += static_cast<std::uint64_t>(got);
      return true;
    }
    if (got == 0) {
      endOfFile_ = true;
      return false;
    }
    if (errno != EINTR) return Fail(errno);
  }
}

bool LineReader::ReadLine(std::string_view& line) {
  if (fd_ < 0 || error_ != 0) return false;
  for (;;) {
    const std::string_view text(buffer_.get() + begin_, end_ - begin_);
    const std::size_t at = FindLineBreak(text, scanned_);
    // A CR as the last byte read may be the first half of a CR LF: read on first.
    const bool complete =
        at < text.size() && (at + 1 < text.size() || text[at] == '\n' || endOfFile_);
    if (complete) {
      const std::size_t taken = at + LineEndLength(text, at);
      line = text.substr(0, at);
      begin_ += taken;
      scanned_ = 0;
      ++linesRead_;
      return true;
    }
    scanned_ = at;
    // A line longer than the watch step: looked at before each step of it is read.
    std::size_t step = 0;
    if (keepReading_ && text.size() >= watchStep_ && !endOfFile_) {
      if (!keepReading_(fileBytesRead_)) return Fail(ECANCELED);
      step = watchStep_;
    }
    if (endOfFile_ || !Refill(step)) {
      if (error_ != 0 || end_ == begin_) return false;
      if (scanned_ < end_ - begin_) continue;  // the CR at the end is a line end after all
      line = std::string_view(buffer_.get() + begin_, end_ - begin_);
      begin_ = end_;
      scanned_ = 0;
      ++linesRead_;
      return true;
    }
  }
}

bool LineReader::ReadLines(std::string& block, std::size_t size) {
  block.clear();
  if (fd_ < 0 || error_ != 0) return false;
  size = std::max<std::size_t>(size, 1);
  scanned_ = 0;
  // The lines of the block count as read, also those before a failure.
  auto countLines = [&] { linesRead_ += static_cast<std::int64_t>(CountLines(block)); };
  // Where the block's last line starts, once the block has its size; and the block cut
  // back to its whole lines after a failure.
  auto lastLineStart = [&] {
    const std::size_t end = block.find_last_of("\r\n");
    return end == std::string::npos ? 0 : end + 1;
  };
  std::size_t lineStart = std::string::npos;
  try {
    for (;;) {
      const char* start = buffer_.get() + begin_;
      const std::size_t available = end_ - begin_;
      std::size_t take = 0;
      bool complete = false;
      if (block.size() < size) {
        take = std::min(available, size - block.size());
      } else if (block.back() == '\n') {
        complete = true;
      } else if (block.back() == '\r') {
        // A lone CR ends the block; a CR LF is completed by its LF.
        if (available > 0) {
          take = start[0] == '\n' ? 1 : 0;
          complete = true;
        }
      } else {
        // Complete the last line: up to and with its LF, or up to its CR and then as
        // above; a line longer than kLongestLine is refused.
        if (lineStart == std::string::npos) lineStart = lastLineStart();
        const std::string_view text(start, available);
        const std::size_t lf = text.find('\n');
        const std::size_t cr = text.substr(0, lf).find('\r');
        const bool ended = cr != std::string_view::npos || lf != std::string_view::npos;
        take = cr != std::string_view::npos   ? cr + 1
               : lf != std::string_view::npos ? lf + 1
                                              : available;
        complete = cr == std::string_view::npos && lf != std::string_view::npos;
        if (block.size() + take - lineStart > kLongestLine + (ended ? 1 : 0)) {
          block.resize(lineStart);
          countLines();
          return Fail(EFBIG);
        }
      }
      block.append(start, take);
      begin_ += take;
      if (complete) {
        countLines();
        return true;
      }
      if (begin_ == end_ && (endOfFile_ || !Refill())) {
        countLines();
        if (error_ != 0) return false;
        return !block.empty();
      }
    }
  } catch (const std::bad_alloc&) {
    block.resize(lastLineStart());
    countLines();
    return Fail(ENOMEM);
  }
}

bool LineReader::StartsWith(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) return false;
  while (end_ - begin_ < bytes.size() && !endOfFile_ && Refill()) {
  }
  return std::string_view(buffer_.get() + begin_, end_ - begin_).starts_with(bytes);
}

bool LineReader::SkipPrefix(std::string_view bytes) {
  if (!StartsWith(bytes)) return false;
  begin_ += bytes.size();
  scanned_ = 0;
  return true;
}

std::string_view LineReader::Peek(std::size_t size) {
  if (fd_ < 0 || error_ != 0) return {};
  size = std::min(size, capacity_);
  while (end_ - begin_ < size && !endOfFile_ && Refill()) {
  }
  return std::string_view(buffer_.get() + begin_, std::min(size, end_ - begin_));
}

long long LineReader::RegularFileSize() const {
  struct stat status;
  if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<long long>(status.st_size);
}

}  // namespace tanjova
