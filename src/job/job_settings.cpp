#include "job/job_settings.h"

#include "files/output_name.h"

namespace tanjova {

std::string OutputPathOf(const JobSettings& settings) {
  return DerivedOutputPath(settings.inputPath, SystemOf(settings.target).outputSuffix,
                           OutputFormatExtension(settings.outputFormat), settings.outputDir);
}

}  // namespace tanjova
