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
    const char* start = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const void* lf = std::memchr(start + scanned_, '\n', available - scanned_);
    if (lf != nullptr) {
      std::size_t length = static_cast<const char*>(lf) - start;
      begin_ += length + 1;
      scanned_ = 0;
      if (length > 0 && start[length - 1] == '\r') --length;
      line = std::string_view(start, length);
      return true;
    }
    scanned_ = available;
    if (endOfFile_ || !Refill()) {
      if (error_ != 0 || end_ == begin_) return false;
      line = std::string_view(buffer_.get() + begin_, end_ - begin_);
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
    if (block.size() < size) {
      const std::size_t take = std::min(available, size - block.size());
      block.append(start, take);
      begin_ += take;
    } else if (block.back() == '\n') {
      return true;
    } else {
      // Complete the last line.
      const void* lf = std::memchr(start, '\n', available);
      const std::size_t take =
          lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) + 1
                        : available;
      block.append(start, take);
      begin_ += take;
      if (lf != nullptr) return true;
    }
    if (begin_ == end_ && (endOfFile_ || !Refill())) {
      if (error_ != 0) return false;
      return !block.empty();
    }
  }
}

long long LineReader::RegularFileSize() const {
  struct stat status;
  if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<long long>(status.st_size);
}
