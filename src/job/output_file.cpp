#include "job/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Attempts at a free temporary name before giving up.
constexpr int kTemporaryNameAttempts = 100;

// The folder part of a path with its final "/", empty for a bare file name.
std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::CreateReplacing(const std::string& path) {
  finalPath_ = path;
  // A device or a pipe (/dev/null, a FIFO) is written in place: renaming a file
  // onto its name would replace the device itself.
  struct stat existing;
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode) &&
      !S_ISDIR(existing.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
      error_ = errno;
      return false;
    }
    ownsFd_ = true;
    return true;
  }
  // A symbolic link stays as it is: the file it leads to is the one replaced.
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* target = ::realpath(path.c_str(), nullptr)) {
      finalPath_ = target;
      std::free(target);
    }
  }
  const std::string_view folder = FolderOf(finalPath_);
  // A hidden name beside the output, or a short one when the output's name is
  // already near the length limit of a file name.
  std::string_view name = std::string_view(finalPath_).substr(folder.size());
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporaryPath_.assign(folder);
    temporaryPath_ += '.';
    temporaryPath_ += name;
    temporaryPath_ += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd_ = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      ownsFd_ = true;
      return true;
    }
    if (errno == ENAMETOOLONG && name != "tanjova") {
      name = "tanjova";
      continue;
    }
    if (errno != EEXIST) break;
  }
  error_ = errno;
  temporaryPath_.clear();
  return false;
}

void OutputFile::UseStandardOutput() {
  fd_ = STDOUT_FILENO;
  ownsFd_ = false;
}

bool OutputFile::Write(std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd_, data.data(), data.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool OutputFile::Commit() {
  if (!ownsFd_) return error_ == 0;
  const int fd = fd_;
  fd_ = -1;
  ownsFd_ = false;
  if (temporaryPath_.empty()) {  // written in place
    if (::close(fd) == 0) return true;
    error_ = errno;
    return false;
  }
  if (::close(fd) != 0 || ::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
    error_ = errno;
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    return false;
  }
  temporaryPath_.clear();
  return true;
}

void OutputFile::Discard() {
  if (ownsFd_) {
    ::close(fd_);
    ownsFd_ = false;
  }
  fd_ = -1;
  if (!temporaryPath_.empty()) {
    ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
  }
}
