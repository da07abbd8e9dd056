#include "job/job_settings.h"

#include "files/output_name.h"
#include "formats/spreadsheet_input.h"

namespace tanjova {

namespace {

// The output's extension: the format's, or for CSV the input's, but for a spreadsheet
// input, whose CSV output is no spreadsheet.
std::string_view OutputExtensionOf(const JobSettings& settings) {
  if (settings.outputFormat == OutputFormat::kCsv && IsSpreadsheetPath(settings.inputPath)) {
    return "csv";
  }
  return OutputFormatExtension(settings.outputFormat);
}

}  // namespace

std::string OutputPathOf(const JobSettings& settings) {
  const std::string epsgSuffix =
      settings.targetEpsg.code != 0 ? "-epsg" + std::to_string(settings.targetEpsg.code) : "";
  return DerivedOutputPath(settings.inputPath,
                           settings.targetEpsg.code != 0 ? std::string_view(epsgSuffix)
                                                         : SystemOf(settings.target).outputSuffix,
                           OutputExtensionOf(settings), settings.outputDir);
}

}  // namespace tanjova
