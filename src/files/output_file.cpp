#include "files/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <exception>
#include <optional>
#include <random>
#include <string>

#include "files/temporary_files.h"
#include "files/temporary_name.h"

namespace tanjova {

namespace {

// How much of a file to be committed is written before the disk is asked to start on it.
constexpr std::uint64_t kEarlyFlushBytes = std::uint64_t{8} << 20;

// Attempts at a free temporary name before giving up.
constexpr int kTemporaryNameAttempts = 100;

// Symbolic links followed before a name counts as a loop, as the system counts them.
constexpr int kMostLinksFollowed = 40;

constexpr std::string_view kCreate = "create output file";
constexpr std::string_view kReplace = "replace output file";
constexpr std::string_view kWrite = "write output file";

// The folder part of a path with its final "/", empty for a bare file name.
std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::optional<int> DescriptorNumber(std::string_view digits) {
  int number = -1;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return number;
}

// The descriptor that a name of an open descriptor of this process stands for:
// /dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N,
// /proc/thread-self/fd/N and /proc/<this process>/fd/N.
std::optional<int> DescriptorNamed(std::string_view path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string ownProcess = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (std::string_view prefix :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view("/proc/thread-self/fd/"), std::string_view(ownProcess)}) {
    if (path.starts_with(prefix)) return DescriptorNumber(path.substr(prefix.size()));
  }
  return std::nullopt;
}

// Follows `path` while it is a symbolic link, as opening it would, and stops at the
// first name that is no link (it may not exist) or that names an open descriptor.
// Returns false with `error` set for a loop or an unreadable link.
bool FollowLinks(std::string& path, int& error) {
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    if (DescriptorNamed(path)) return true;
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length < 0 || static_cast<std::size_t>(length) == sizeof target) {
      error = length < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    const std::string_view targetText(target, static_cast<std::size_t>(length));
    path = targetText.starts_with('/') ? std::string(targetText)
                                       : std::string(FolderOf(path)).append(targetText);
  }
  error = ELOOP;
  return false;
}

// Whether linkat can give a file opened with O_TMPFILE a name (through /proc).
bool CanNameAnonymousFiles() { return ::access("/proc/self/fd", X_OK) == 0; }

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Fail(std::string_view action, int error) {
  failedAction_ = action;
  error_ = error;
  return false;
}

bool OutputFile::CreateReplacing(const std::string& path) {
  finalPath_ = path;
  int error = 0;
  if (!FollowLinks(finalPath_, error)) return Fail(kCreate, error);

  // Names of open descriptors are written to that descriptor, as "-" is: renaming
  // onto what /proc shows would replace the file behind it (an appended log).
  if (const std::optional<int> descriptor = DescriptorNamed(finalPath_)) {
    fd_ = ::fcntl(*descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) return Fail(kWrite, errno);
    ownsFd_ = true;
    inPlace_ = true;
    return true;
  }

  // Opened before anything is decided, so that the kind of file is the kind of the
  // file opened; neither created nor truncated. Non-blocking, so that a FIFO
  // without a reader fails at once.
  const int probe = ::open(finalPath_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat existing;
  bool replacing = false;
  if (probe >= 0) {
    if (::fstat(probe, &existing) != 0) {
      error = errno;
      ::close(probe);
      return Fail(kWrite, error);
    }
    if (!S_ISREG(existing.st_mode)) {
      // A device or a pipe (/dev/null, a FIFO) is written in place: renaming a file
      // onto its name would replace the device itself.
      const int flags = ::fcntl(probe, F_GETFL);
      if (flags < 0 || ::fcntl(probe, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
        ::close(probe);
        return Fail(kWrite, error);
      }
      fd_ = probe;
      ownsFd_ = true;
      inPlace_ = true;
      return true;
    }
    ::close(probe);
    replacing = true;
  } else if (errno == EACCES && ::lstat(finalPath_.c_str(), &existing) == 0) {
    return Fail(kReplace, EACCES);  // a file the user may not write stays as it is
  } else if (errno == EISDIR || errno == ENXIO) {
    return Fail(kWrite, errno);  // a folder; a FIFO that nobody reads
  } else if (errno != ENOENT) {
    return Fail(kCreate, errno);
  }

  folder_ = FolderOf(finalPath_);
  // A file that replaces another is its owner's alone until it has the old file's group
  // and mode: it never shows what it holds to more people than the old one did.
  const mode_t creationMode = replacing ? (existing.st_mode & 0700) : 0666;
  if (!CreateTemporary(folder_, std::string_view(finalPath_).substr(folder_.size()),
                       creationMode)) {
    return false;
  }
  if (replacing) {
    // The new file takes the old one's group (where the owner may set it) and then
    // its mode, in that order because a change of group clears set-ID bits.
    if (existing.st_gid != ::getegid())
      (void)::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
    (void)::fchmod(fd_, existing.st_mode & 07777);
  }
  return true;
}

// A file without a name where the file system allows it (O_TMPFILE), so that even a
// process killed outright leaves nothing; else a new hidden file beside the output.
bool OutputFile::CreateTemporary(const std::string& folder, std::string_view name, mode_t mode) {
  if (temporary_ == Temporary::kNamelessWhereAllowed && CanNameAnonymousFiles()) {
    fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      ownsFd_ = true;
      anonymous_ = true;
      return true;
    }
    if (errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOTDIR) {
      return Fail(kCreate, errno);  // no folder, or one that may not be written
    }
  }
  // A hidden name beside the output, or a short one when the output's name is
  // already near the length limit of a file name.
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporaryPath_.assign(folder);
    temporaryPath_ += '.';
    temporaryPath_ += name;
    temporaryPath_ += TemporaryNameEnd();
    // O_EXCL: a link planted at the temporary name is not followed.
    fd_ =
        ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ >= 0) {
      ownsFd_ = true;
      NoteTemporaryFile(temporaryPath_);
      return true;
    }
    if (errno == ENAMETOOLONG && name != "tanjova") {
      name = "tanjova";
      continue;
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  temporaryPath_.clear();
  return Fail(kCreate, error);
}

// Gives the file without a name a hidden temporary name beside the output.
bool OutputFile::LinkTemporary() {
  const std::string source = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporaryPath_ = folder_ + ".tanjova" + TemporaryNameEnd();
    NoteTemporaryFile(temporaryPath_);
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temporaryPath_.c_str(), AT_SYMLINK_FOLLOW) ==
        0) {
      anonymous_ = false;
      return true;
    }
    const int error = errno;
    ForgetTemporaryFile(temporaryPath_);
    if (error != EEXIST) {
      temporaryPath_.clear();
      return Fail(kWrite, error);
    }
  }
  temporaryPath_.clear();
  return Fail(kWrite, EEXIST);
}

void OutputFile::UseStandardOutput() {
  fd_ = STDOUT_FILENO;
  ownsFd_ = false;
  inPlace_ = true;
}

bool OutputFile::Write(std::string_view data) {
  while (!data.empty()) {
    const ssize_t put = ::write(fd_, data.data(), data.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return Fail(kWrite, errno);
    }
    if (put == 0) return Fail(kWrite, EIO);  // no progress: never loop on it
    data.remove_prefix(static_cast<std::size_t>(put));
    written_ += static_cast<std::uint64_t>(put);
  }
#ifdef __linux__
  // Only a request to start writing back what has come so far, so that the disk works
  // while the job goes on: Commit's fsync still waits until all of it is on disk.
  if (ownsFd_ && !inPlace_ && written_ - flushStarted_ >= kEarlyFlushBytes) {
    (void)::sync_file_range(fd_, static_cast<off_t>(flushStarted_),
                            static_cast<off_t>(written_ - flushStarted_), SYNC_FILE_RANGE_WRITE);
    flushStarted_ = written_;
  }
#endif
  return true;
}

bool OutputFile::Commit() {
  if (!ownsFd_) return error_ == 0;
  if (inPlace_) {
    const int fd = fd_;
    fd_ = -1;
    ownsFd_ = false;
    if (::close(fd) == 0) return true;
    return Fail(kWrite, errno);
  }
  // On disk before it takes the final name, so that a power cut leaves the old
  // output or the new one, never an empty file.
  if (::fsync(fd_) != 0 && errno != EINVAL) {
    Fail(kWrite, errno);
    Discard();
    return false;
  }
  if (anonymous_ && !LinkTemporary()) {
    Discard();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  ownsFd_ = false;
  if (::close(fd) != 0 || ::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
    Fail(kWrite, errno);
    Discard();
    return false;
  }
  ForgetTemporaryFile(temporaryPath_);
  temporaryPath_.clear();
  // The rename itself on disk.
  const int folder =
      ::open(folder_.empty() ? "." : folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    (void)::fsync(folder);
    ::close(folder);
  }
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
    ForgetTemporaryFile(temporaryPath_);
    temporaryPath_.clear();
  }
}

}  // namespace tanjova
