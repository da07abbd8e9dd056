/*
 * Loads the PROJ module as a program module and calls its one entry; null, with failure set, where
 * loading fails.
 */
#include "epsg/proj_module.h"

#include "files/program_module.h"

namespace tanjova {

ProjModule* LoadProjModule(std::string_view what, std::string& failure) {
  static constexpr ProgramModule kModule{kProjModuleName, "the PROJ module", kProjModuleEntry};
  const auto entry = reinterpret_cast<ProjModuleEntry>(LoadProgramModule(kModule, what, failure));
  return entry ? entry() : nullptr;
}

}  // namespace tanjova
