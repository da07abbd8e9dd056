#pragma once
// Finds and loads a shared module of the program's own (the GDAL formats module, the PROJ
// module) when a job first needs it, so that a run that needs neither starts neither
// library.

#include <string>
#include <string_view>

namespace tanjova {

// What a module is and what to say when it cannot be had.
struct ProgramModule {
  std::string_view fileName;  // such as "tanjova_gdal.so"
  std::string_view title;     // as messages name it, such as "the GDAL formats module"
  const char* entryName;      // its one entry, a function with C linkage
};

// The module's entry, found at a fixed place beside the program's own files: lib/ARCH/tanjova/
// in the installed tree (from bin/; lib/tanjova/ where CMake knows no architecture) and
// lib/tanjova/ in the build tree. Never searched for in the working folder or through the
// environment. Loaded once and kept for the life of the process; a later call finds it
// loaded. Null, with a one-line message in `failure` that starts with `what` (such as
// "Writing a GeoPackage"), when it is missing or does not load.
void* LoadProgramModule(const ProgramModule& module, std::string_view what, std::string& failure);

}  // namespace tanjova
