#pragma once
// Loads the formats module, the shared module that writes and reads files through GDAL
// (point_layer.h), when a job first needs it: a run that writes CSV, KML or GeoJSON
// never loads GDAL.

#include <string>
#include <string_view>

#include "formats/point_layer.h"

namespace tanjova {

// The module's file name.
inline constexpr std::string_view kFormatsModuleName = "tanjova_gdal.so";

// The module, found at a fixed place beside the program's own files: lib/ARCH/tanjova/ in
// the installed tree (from bin/; lib/tanjova/ where CMake knows no architecture) and
// lib/tanjova/ in the build tree. Never searched for in the working
// folder or through the environment. Null, with a one-line message in `failure` that
// starts with `what` (such as "Writing a GeoPackage"), when it is missing or does not load.
FormatsModule* LoadFormatsModule(std::string_view what, std::string& failure);

}  // namespace tanjova
