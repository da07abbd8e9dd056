// tanjova: the desktop window.

#include <csignal>

#include "app/tanjova_app.h"

int main(int argc, char** argv) {
  // Beyond a file size limit (ulimit -f) a write then fails and Convert reports it,
  // instead of the signal ending the program with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  tanjova::CTanjovaApp app;
  return app.Run(argc, argv);
}
