#include "cli/signal_cleanup.h"

#include <signal.h>

#include <cerrno>

#include "files/temporary_files.h"

namespace tanjova {

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Runs with the signal blocked and its handler reset to the default (SA_RESETHAND),
// so the signal raised again ends the process as soon as the handler returns. The
// interrupted code's errno is left as it found it.
void RemoveTemporaryFilesAndEnd(int signalNumber) {
  const int interruptedErrno = errno;
  RemoveTemporaryFiles();
  errno = interruptedErrno;
  ::raise(signalNumber);
}

}  // namespace

void InstallSignalCleanup() {
  struct sigaction action = {};
  action.sa_handler = RemoveTemporaryFilesAndEnd;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kCleanedSignals) {
    struct sigaction previous = {};
    if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
      continue;
    }
    ::sigaction(signalNumber, &action, nullptr);
  }
}

}  // namespace tanjova
