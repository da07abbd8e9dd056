#include "cli/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "files/standard_input.h"

namespace tanjova {

namespace {

// The name of `path` made absolute and lexically normal, for comparing names.
std::filesystem::path NormalName(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal();
}

bool SameFile(const std::string& output, const std::string& input) {
  const bool standardInput = IsStandardInputName(input);
  struct stat outputStatus;
  struct stat inputStatus;
  if (::stat(output.c_str(), &outputStatus) != 0) {
    return !standardInput && NormalName(output) == NormalName(input);
  }
  if (!S_ISREG(outputStatus.st_mode)) return false;
  const int found =
      standardInput ? ::fstat(STDIN_FILENO, &inputStatus) : ::stat(input.c_str(), &inputStatus);
  return found == 0 && inputStatus.st_dev == outputStatus.st_dev &&
         inputStatus.st_ino == outputStatus.st_ino;
}

}  // namespace

std::optional<OutputOverInput> FindOutputOverInput(const std::vector<std::string>& outputs,
                                                   const std::vector<std::string>& inputs) {
  for (const std::string& output : outputs) {
    if (output.empty()) continue;  // the standard output
    for (const std::string& input : inputs) {
      if (SameFile(output, input)) return OutputOverInput{output, input};
    }
  }
  return std::nullopt;
}

std::optional<SharedOutput> FindSharedOutput(const std::vector<std::string>& outputs,
                                             const std::vector<std::string>& inputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (outputs[i].empty() || outputs[j].empty() || !SameFile(outputs[i], outputs[j])) continue;
      if (SameFile(inputs[i], inputs[j])) continue;
      return SharedOutput{outputs[i], inputs[i], inputs[j]};
    }
  }
  return std::nullopt;
}

}  // namespace tanjova
