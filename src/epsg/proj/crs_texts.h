#pragma once
// The definition texts of systems as PROJ writes them (epsg/crs_text.h).

#include "epsg/crs_text.h"

namespace tanjova {

// A definition of ours in `format`, with its datum, ellipsoid and system named.
CrsText ProjCrsTextOf(const SystemDefinition& definition, CrsFormat format);

// EPSG:`code` as PROJ's database defines it.
CrsText ProjEpsgCrsTextOf(int code, CrsFormat format);

}  // namespace tanjova
