#pragma once
// The end of a temporary file's name beside an output.

#include <string>

namespace tanjova {

// ".tmp-PID-RANDOM": the process and a random number, so that two processes, or two
// outputs of one, rarely try the same name (O_EXCL settles the rest).
std::string TemporaryNameEnd();

}  // namespace tanjova
