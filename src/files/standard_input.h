#pragma once
// The names that stand for the standard input as a job's input.

#include <string_view>

namespace tanjova {

// "-", and the system's names of descriptor 0 ("/dev/stdin", "/dev/fd/0",
// "/proc/self/fd/0"): read from the descriptor itself, and no output name is derived.
inline bool IsStandardInputName(std::string_view path) {
  return path == "-" || path == "/dev/stdin" || path == "/dev/fd/0" || path == "/proc/self/fd/0";
}

// How messages name the standard input.
inline constexpr std::string_view kStandardInputName = "standard input";

// The input's name in messages.
inline std::string_view InputNameInMessages(std::string_view path) {
  return IsStandardInputName(path) ? kStandardInputName : path;
}

}  // namespace tanjova
