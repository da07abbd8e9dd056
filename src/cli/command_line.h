#pragma once
// The options of tanjova-convert, read into the job settings.

#include <optional>
#include <string>
#include <vector>

#include "routes/route.h"

enum class CliAction { kConvert, kPreview, kList, kExplain, kHelp, kVersion };

struct CommandLine {
  CliAction action = CliAction::kConvert;
  std::vector<std::string> inputs;
  std::optional<std::string> output;  // "-" is the standard output
  // The output options given, whatever their value.
  struct GivenOptions {
    bool useHeight = false, dms = false, secondsDecimals = false, xyDecimals = false,
         degreeDecimals = false;
  } given;
};

// Whether the route passes the point's height to a datum shift (--use-height).
bool RouteUsesHeight(const Route& route);

// One sentence for each output option given that has no effect on the pair of
// g_settings (--xy-decimals to latitude and longitude, --dms to a grid, ...).
std::vector<std::string> OptionsWithoutEffect(const CommandLine& commandLine);

// Reads the arguments (without the program name). The job options go into
// g_settings, which must hold its defaults already. Returns false with a one-line
// message naming the valid choices when the arguments are not usable.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                      std::string& error);

// The usage text of --help.
std::string UsageText();
