#pragma once
// The texts of a system's definition that other programs read: WKT2:2019, ESRI WKT (the
// .prj a GIS reads beside a file), a PROJ string and PROJJSON, produced by PROJ from our
// definition (routes/system_definitions.h) with its datum, ellipsoid and system named.
// PROJ is asked through the PROJ module (proj_module.h), loaded on the first such text;
// the PROJ string of a definition of ours is our own and needs no PROJ.

#include <array>
#include <string>
#include <string_view>

#include "routes/system_definitions.h"

namespace tanjova {

enum class CrsFormat { kWkt2, kEsri, kProj, kProjJson };
// The names of the formats, in the enum's order.
inline constexpr std::array<std::string_view, 4> kCrsFormatNames = {"wkt2", "esri", "proj",
                                                                    "projjson"};

struct CrsText {
  std::string text;   // the definition in the format asked for, ending in a line end
  std::string error;  // empty on success; else what PROJ could not do, or why it is missing
};

CrsText CrsTextOf(const SystemDefinition& definition, CrsFormat format);

// The same texts of an EPSG system, as PROJ's database defines EPSG:`code`.
CrsText EpsgCrsTextOf(int code, CrsFormat format);

}  // namespace tanjova
