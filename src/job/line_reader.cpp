#include "job/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

LineReader::LineReader(std::size_t bufferSize)
    : buffer_(new char[bufferSize]), capacity_(bufferSize) {}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::Open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return false;
  }
  return true;
}

// Moves the unread bytes to the front (growing the buffer when a single line fills
// it) and reads more; false at the end of the file or on an error.
bool LineReader::Refill() {
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    breaks_.Shift(begin_);
    begin_ = 0;
  }
  if (end_ == capacity_) {
    std::unique_ptr<char[]> larger(new char[capacity_ * 2]);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    capacity_ *= 2;
  }
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      fileBytesRead_ += static_cast<std::uint64_t>(got);
      return true;
    }
    if (got == 0) {
      endOfFile_ = true;
      return false;
    }
    if (errno != EINTR) {
      error_ = errno;
      return false;
    }
  }
}

bool LineReader::ReadLine(std::string_view& line) {
  if (fd_ < 0 || error_ != 0) return false;
  for (;;) {
    const std::string_view text(buffer_.get() + begin_, end_ - begin_);
    const std::size_t at = breaks_.Find(text, scanned_);
    // A CR as the last byte read may be the first half of a CR LF: read on first.
    const bool complete =
        at < text.size() && (at + 1 < text.size() || text[at] == '\n' || endOfFile_);
    if (complete) {
      const std::size_t taken = at + LineEndLength(text, at);
      line = text.substr(0, at);
      begin_ += taken;
      breaks_.Shift(taken);
      scanned_ = 0;
      return true;
    }
    scanned_ = at;
    if (endOfFile_ || !Refill()) {
      if (error_ != 0 || end_ == begin_) return false;
      if (scanned_ < end_ - begin_) continue;  // the CR at the end is a line end after all
      line = std::string_view(buffer_.get() + begin_, end_ - begin_);
      breaks_.Shift(end_ - begin_);
      begin_ = end_;
      scanned_ = 0;
      return true;
    }
  }
}

bool LineReader::ReadLines(std::string& block, std::size_t size) {
  block.clear();
  if (fd_ < 0 || error_ != 0) return false;
  size = std::max<std::size_t>(size, 1);
  scanned_ = 0;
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
      // Complete the last line: up to and with its LF, or up to its CR and then as above.
      const std::string_view text(start, available);
      const std::size_t lf = text.find('\n');
      const std::size_t cr = text.substr(0, lf).find('\r');
      take = cr != std::string_view::npos   ? cr + 1
             : lf != std::string_view::npos ? lf + 1
                                            : available;
      complete = cr == std::string_view::npos && lf != std::string_view::npos;
    }
    block.append(start, take);
    begin_ += take;
    if (complete) return true;
    if (begin_ == end_ && (endOfFile_ || !Refill())) {
      if (error_ != 0) return false;
      return !block.empty();
    }
  }
}

bool LineReader::StartsWith(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) return false;
  while (end_ - begin_ < bytes.size() && !endOfFile_ && Refill()) {
  }
  return std::string_view(buffer_.get() + begin_, end_ - begin_).starts_with(bytes);
}

long long LineReader::RegularFileSize() const {
  struct stat status;
  if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<long long>(status.st_size);
}
