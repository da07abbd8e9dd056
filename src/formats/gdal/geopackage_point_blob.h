#pragma once
// A point as a GeoPackage geometry blob: the GeoPackage header ("GP", version 0, flags,
// the system's srs_id) without an envelope, then the point as ISO WKB, in the machine's
// byte order (which the flags and the WKB state), as GDAL writes a point.

#include <array>
#include <cstddef>
#include <cstdint>

#include "formats/point_layer.h"

namespace tanjova {

struct GeoPackagePointBlob {
  // Header 8 bytes, WKB Point Z 29 (a 2D point: 21).
  std::array<unsigned char, 37> bytes{};
  std::size_t size = 0;
};

// `point` in the system `srsId`: a Point Z where `threeD` (z 0 without a height), else a Point.
GeoPackagePointBlob GeoPackagePointBlobOf(const LayerPoint& point, std::int32_t srsId, bool threeD);

}  // namespace tanjova
