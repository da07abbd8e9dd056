#pragma once
// A point layer written through GDAL's vector drivers: GeoPackage, Shapefile, DXF, XLSX.
// (The formats module writes a GeoPackage's records through SQLite, once this has made
// the file and its layer: geopackage_layer_writer.h.)

#include <memory>

#include "formats/point_layer.h"

namespace tanjova {

std::unique_ptr<PointLayerWriter> NewGdalPointLayerWriter(LayerFormat format);

}  // namespace tanjova
