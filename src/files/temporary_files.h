#pragma once
// The names of the temporary files that the process has open, so that a signal that
// ends it can remove them first.

#include <string>

namespace tanjova {

// Notes a temporary file's path; false when it cannot be noted (then a signal
// leaves the file behind).
bool NoteTemporaryFile(const std::string& path);

// Forgets a path noted before (after the file has been renamed or removed).
void ForgetTemporaryFile(const std::string& path);

// Removes every noted file. Safe to call from a signal handler.
void RemoveTemporaryFiles();

}  // namespace tanjova
