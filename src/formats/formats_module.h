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

// The module, found beside the program as files/program_module.h finds its modules. Null,
// with a one-line message in `failure` that starts with `what` (such as "Writing a
// GeoPackage"), when it is missing or does not load.
FormatsModule* LoadFormatsModule(std::string_view what, std::string& failure);

}  // namespace tanjova
