#pragma once
// The first sheet of an XLSX or ODS spreadsheet, read through GDAL.

#include <memory>

#include "formats/point_layer.h"

namespace tanjova {

std::unique_ptr<SpreadsheetReader> NewGdalSpreadsheetReader();

}  // namespace tanjova
