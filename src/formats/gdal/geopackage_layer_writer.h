#pragma once
// A GeoPackage point layer: GDAL creates the file, its metadata tables, the layer's table
// and its columns, exactly as it makes them for a GIS; the records then go in through one
// prepared SQLite insert, in one transaction, each point a GeoPackage blob, and at the
// end the layer's extent, last change and feature count are brought up to date as GDAL
// would have them.

#include <memory>

#include "formats/point_layer.h"

namespace tanjova {

std::unique_ptr<PointLayerWriter> NewGeoPackageLayerWriter();

}  // namespace tanjova
