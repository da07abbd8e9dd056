#include "cli/same_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace {

// The name of `path` made absolute and lexically normal, for comparing names.
std::filesystem::path NormalName(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal();
}

bool SameFile(const std::string& output, const std::string& input) {
  struct stat outputStatus;
  struct stat inputStatus;
  if (::stat(output.c_str(), &outputStatus) != 0) {
    return NormalName(output) == NormalName(input);
  }
  if (!S_ISREG(outputStatus.st_mode)) return false;
  return ::stat(input.c_str(), &inputStatus) == 0 && inputStatus.st_dev == outputStatus.st_dev &&
         inputStatus.st_ino == outputStatus.st_ino;
}

}  // namespace

std::optional<OutputOverInput> FindOutputOverInput(const std::vector<std::string>& outputs,
                                                   const std::vector<std::string>& inputs) {
  for (const std::string& output : outputs) {
    for (const std::string& input : inputs) {
      if (SameFile(output, input)) return OutputOverInput{output, input};
    }
  }
  return std::nullopt;
}
