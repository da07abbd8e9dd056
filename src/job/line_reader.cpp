#include "job/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace {

// A buffer filled by one line grows by a quarter of its size (cheap, as realloc
// remaps the pages of a large block), up to one byte more than the longest line
// allowed: it is never more than a quarter larger than the longest line.
std::size_t GrownCapacity(std::size_t capacity) {
  return std::min(capacity + std::max<std::size_t>(capacity / 4, 1), LineReader::kLongestLine + 1);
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
    if (errno != EINTR) return Fail(errno);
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
      ++linesRead_;
      return true;
    }
    scanned_ = available;
    if (endOfFile_ || !Refill()) {
      if (error_ != 0 || end_ == begin_) return false;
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
  auto countLines = [&] {
    linesRead_ += std::count(block.begin(), block.end(), '\n');
    if (!block.empty() && block.back() != '\n') ++linesRead_;
  };
  std::size_t lastLineStart = std::string::npos;  // once the block has its size
  try {
    for (;;) {
      const char* start = buffer_.get() + begin_;
      const std::size_t available = end_ - begin_;
      if (block.size() < size) {
        const std::size_t take = std::min(available, size - block.size());
        block.append(start, take);
        begin_ += take;
      } else if (block.back() == '\n') {
        countLines();
        return true;
      } else {
        // Complete the last line.
        if (lastLineStart == std::string::npos) {
          const std::size_t lf = block.rfind('\n');
          lastLineStart = lf == std::string::npos ? 0 : lf + 1;
        }
        const void* lf = std::memchr(start, '\n', available);
        const std::size_t take =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) + 1
                          : available;
        if (block.size() + take - lastLineStart > kLongestLine + (lf != nullptr ? 1 : 0)) {
          block.resize(lastLineStart);
          countLines();
          return Fail(EFBIG);
        }
        block.append(start, take);
        begin_ += take;
        if (lf != nullptr) {
          countLines();
          return true;
        }
      }
      if (begin_ == end_ && (endOfFile_ || !Refill())) {
        countLines();
        if (error_ != 0) return false;
        return !block.empty();
      }
    }
  } catch (const std::bad_alloc&) {
    const std::size_t lf = block.rfind('\n');
    block.resize(lf == std::string::npos ? 0 : lf + 1);
    countLines();
    return Fail(ENOMEM);
  }
}

long long LineReader::RegularFileSize() const {
  struct stat status;
  if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<long long>(status.st_size);
}
