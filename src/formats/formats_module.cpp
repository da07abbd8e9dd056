/*
 * Loads the formats module through LoadProgramModule and calls the module's entry function to get
 * it; the result is null when loading fails.
 */
#include "formats/formats_module.h"

#include "files/program_module.h"

namespace tanjova {

FormatsModule* LoadFormatsModule(std::string_view what, std::string& failure) {
  // Static, so the description outlives the call.
  static constexpr ProgramModule kModule{kFormatsModuleName, "the GDAL formats module",
                                         kFormatsModuleEntry};
  const auto entry =
      reinterpret_cast<FormatsModuleEntry>(LoadProgramModule(kModule, what, failure));
  return entry ? entry() : nullptr;
}

}  // namespace tanjova
