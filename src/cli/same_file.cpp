#include "cli/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>

#include "files/standard_input.h"

namespace tanjova {

namespace {

// The name of `path` made absolute and lexically normal, for comparing names.
std::filesystem::path NormalName(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal();
}

// What tells a file apart from others, as a text to look up: the device and inode of an
// existing regular file, the normal name of a file that does not exist yet; nothing for
// a device or a pipe, which is written in place and never counts. The standard input's
// name stands for the file open on it; `nameless` gives no name key to a missing one.
std::optional<std::string> FileKey(const std::string& path, bool nameless = false) {
  const bool standardInput = IsStandardInputName(path);
  struct stat status;
  const int found = standardInput ? ::fstat(STDIN_FILENO, &status) : ::stat(path.c_str(), &status);
  if (found != 0) {
    if (standardInput || nameless) return std::nullopt;
    return "n" + NormalName(path).string();
  }
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  return "i" + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace

// Each check looks every file up once in a table of the others: a run of thousands of
// inputs is checked at once.
std::optional<OutputOverInput> FindOutputOverInput(const std::vector<std::string>& outputs,
                                                   const std::vector<std::string>& inputs) {
  std::unordered_map<std::string, std::size_t> inputKeys;  // to the first input of the key
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (const auto key = FileKey(inputs[i])) inputKeys.try_emplace(*key, i);
  }
  for (const std::string& output : outputs) {
    if (output.empty()) continue;  // the standard output
    const auto key = FileKey(output);
    if (!key) continue;
    if (const auto found = inputKeys.find(*key); found != inputKeys.end()) {
      return OutputOverInput{output, inputs[found->second]};
    }
  }
  return std::nullopt;
}

std::optional<SharedOutput> FindSharedOutput(const std::vector<std::string>& outputs,
                                             const std::vector<std::string>& inputs) {
  // Per output file: its first input, and the first later input that is another file.
  struct Sharing {
    std::size_t first;
    std::optional<std::string> firstInputKey;
    std::optional<std::size_t> other;
  };
  std::unordered_map<std::string, Sharing> sharings;
  std::optional<std::size_t> firstShared;  // the `first` of the earliest output shared
  std::string firstSharedKey;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i].empty()) continue;
    const auto key = FileKey(outputs[i]);
    if (!key) continue;
    const auto inputKey = FileKey(inputs[i]);
    const auto [at, added] = sharings.try_emplace(*key, Sharing{i, inputKey, std::nullopt});
    Sharing& sharing = at->second;
    if (added || sharing.other) continue;
    // An input given twice is no second input; a device or pipe always is.
    if (inputKey && inputKey == sharing.firstInputKey) continue;
    sharing.other = i;
    if (!firstShared || sharing.first < *firstShared) {
      firstShared = sharing.first;
      firstSharedKey = *key;
    }
  }
  if (!firstShared) return std::nullopt;
  const Sharing& shared = sharings.at(firstSharedKey);
  return SharedOutput{outputs[shared.first], inputs[shared.first], inputs[*shared.other]};
}

}  // namespace tanjova
