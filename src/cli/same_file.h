#pragma once
// Telling apart the files a run reads from the files it writes.

#include <optional>
#include <string>
#include <vector>

namespace tanjova {

struct OutputOverInput {
  std::string output;
  std::string input;
};

// The first output that would replace an input of the same run: the same file after
// following links, or the same name where the output does not exist yet. Outputs
// that are devices or pipes are written in place and never count, nor does an empty
// output (the standard output).
std::optional<OutputOverInput> FindOutputOverInput(const std::vector<std::string>& outputs,
                                                   const std::vector<std::string>& inputs);

struct SharedOutput {
  std::string output;
  std::string firstInput, secondInput;
};

// The first output that two different inputs of the run would both write (with
// --output-dir, inputs of one name in different folders), as FindOutputOverInput tells
// files apart. `outputs[i]` belongs to `inputs[i]`; an empty output (the standard
// output) never counts, nor does an input given twice.
std::optional<SharedOutput> FindSharedOutput(const std::vector<std::string>& outputs,
                                             const std::vector<std::string>& inputs);

}  // namespace tanjova
