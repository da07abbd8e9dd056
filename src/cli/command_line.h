#pragma once
// The options of tanjova-convert, read into the job settings.

#include <optional>
#include <string>
#include <vector>

enum class CliAction { kConvert, kPreview, kList, kExplain, kHelp, kVersion };

struct CommandLine {
  CliAction action = CliAction::kConvert;
  std::vector<std::string> inputs;
  std::optional<std::string> output;  // "-" is the standard output
};

// Reads the arguments (without the program name). The job options go into
// g_settings, which must hold its defaults already. Returns false with a one-line
// message naming the valid choices when the arguments are not usable.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                      std::string& error);

// The usage text of --help.
std::string UsageText();
