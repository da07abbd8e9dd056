#include "job/job_settings.h"

#include "files/output_name.h"

namespace tanjova {

std::string OutputPathOf(const JobSettings& settings) {
  const std::string epsgSuffix =
      settings.targetEpsg.code != 0 ? "-epsg" + std::to_string(settings.targetEpsg.code) : "";
  return DerivedOutputPath(settings.inputPath,
                           settings.targetEpsg.code != 0 ? std::string_view(epsgSuffix)
                                                         : SystemOf(settings.target).outputSuffix,
                           OutputFormatExtension(settings.outputFormat), settings.outputDir);
}

}  // namespace tanjova
