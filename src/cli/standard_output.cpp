/*
 * Writes to the standard output through C stdio and keeps only the first failure's error number,
 * so later writes cannot hide it; Flush reports whether any write has failed.
 * KeepStandardDescriptors comes first in main, before anything opens files.
 */
#include "cli/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tanjova {

bool StandardOutput::KeepStandardDescriptors() {
  bool inputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    // A descriptor counts as closed only when fcntl fails with EBADF; any other failure leaves it
    // alone.
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    if (fd == 0) inputClosed = true;
    const int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
  return inputClosed;
}

void StandardOutput::Check(bool written) {
  // Callers clear errno before each write, so a failure that set none is kept as EIO.
  if (!written && error_ == 0) error_ = errno != 0 ? errno : EIO;
}

void StandardOutput::Print(std::string_view text) {
  errno = 0;
  Check(std::fwrite(text.data(), 1, text.size(), stdout) == text.size());
}

void StandardOutput::PrintLine(std::string_view text) {
  Print(text);
  errno = 0;
  Check(std::fputc('\n', stdout) != EOF);
}

bool StandardOutput::Flush() {
  errno = 0;
  Check(std::fflush(stdout) == 0);
  return error_ == 0;
}

}  // namespace tanjova
