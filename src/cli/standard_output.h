#pragma once
// What the command line prints on its standard output, with the first failure kept
// to be reported once the work is done.

#include <string_view>

namespace tanjova {

class StandardOutput {
 public:
  // Makes sure descriptors 0, 1 and 2 are open, so that no file the job opens takes
  // their place: a closed one is opened read-only on /dev/null, on which a write
  // fails (and is reported) rather than landing in an output file. Returns whether
  // descriptor 0 was closed (then the standard input reads as empty: the caller says so).
  static bool KeepStandardDescriptors();

  void Print(std::string_view text);
  void PrintLine(std::string_view text);

  // Writes out what is buffered; false when a write has failed so far.
  bool Flush();

  // The system's error number of the first failed write, 0 if none.
  int error() const { return error_; }

 private:
  void Check(bool written);

  int error_ = 0;
};

}  // namespace tanjova
