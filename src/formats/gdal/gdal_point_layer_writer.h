#pragma once
// A point layer written through GDAL's vector drivers: GeoPackage, Shapefile, DXF, XLSX.

#include <memory>

#include "formats/point_layer.h"

namespace tanjova {

std::unique_ptr<PointLayerWriter> NewGdalPointLayerWriter(LayerFormat format);

}  // namespace tanjova
