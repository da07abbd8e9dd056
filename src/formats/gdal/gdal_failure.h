#pragma once
// A failure of a GDAL call as the module's writers and reader report it.

#include <string>
#include <string_view>

namespace tanjova {

// `what` failed, followed by GDAL's last message where it left one.
std::string GdalFailure(std::string_view what);

}  // namespace tanjova
