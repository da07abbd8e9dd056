#pragma once
// The options of tanjova-convert, read into a command line: the action, the inputs and
// outputs, and the job settings as a value.

#include <optional>
#include <string>
#include <vector>

#include "epsg/crs_text.h"
#include "job/job_settings.h"

namespace tanjova {

enum class CliAction { kConvert, kPreview, kList, kExplain, kPrintCrs, kHelp, kVersion };

struct CommandLine {
  CliAction action = CliAction::kConvert;
  JobSettings settings;  // the defaults, then the options; inputPath is left empty
  std::vector<std::string> inputs;
  std::optional<std::string> output;          // "-" is the standard output
  bool asProj = false;                        // --explain as a PROJ pipeline
  SystemId printedSystem = SystemId::kWgs84;  // of --print-crs
  int printedEpsg = 0;                        // of --print-crs EPSG:NNNN (0: printedSystem)
  CrsFormat crsFormat = CrsFormat::kWkt2;     // of --print-crs
  // The output options given, whatever their value.
  struct GivenOptions {
    bool useHeight = false, dms = false, secondsDecimals = false, xyDecimals = false,
         degreeDecimals = false;
  } given;
};

// One sentence for each output option given that has no effect on the command line's
// pair (--xy-decimals to latitude and longitude, --dms to a grid, ...).
std::vector<std::string> OptionsWithoutEffect(const CommandLine& commandLine);

// The command line of the arguments, or a usage error.
struct ParsedCommandLine {
  CommandLine commandLine;
  std::string error;  // one line naming the valid choices; empty when the arguments are usable
};

// Reads the arguments (without the program name): each option and its value first, then
// the checks across options.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The source's (target's) name as messages give it: the catalogue's, or EPSG:NNNN.
std::string SourceName(const JobSettings& settings);
std::string TargetName(const JobSettings& settings);

// The usage text of --help.
std::string UsageText();

}  // namespace tanjova
