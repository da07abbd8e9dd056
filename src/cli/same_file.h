#pragma once
// Telling apart the files a run reads from the files it writes.

#include <optional>
#include <string>
#include <vector>

struct OutputOverInput {
  std::string output;
  std::string input;
};

// The first output that would replace an input of the same run: the same file after
// following links, or the same name where the output does not exist yet. Outputs
// that are devices or pipes are written in place and never count.
std::optional<OutputOverInput> FindOutputOverInput(const std::vector<std::string>& outputs,
                                                   const std::vector<std::string>& inputs);
