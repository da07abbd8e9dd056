// The formats module's entry: the one symbol the program looks up once it has loaded the
// module (formats/formats_module.h).

#include <cpl_error.h>
#include <gdal.h>

#include "formats/gdal/gdal_point_layer_writer.h"
#include "formats/gdal/gdal_spreadsheet_reader.h"
#include "formats/gdal/geopackage_layer_writer.h"
#include "formats/point_layer.h"

namespace tanjova {

namespace {

class GdalFormatsModule final : public FormatsModule {
 public:
  GdalFormatsModule() {
    GDALAllRegister();
    // GDAL's messages reach the user through the writers' and the reader's errors, not
    // printed on their own.
    CPLSetErrorHandler(CPLQuietErrorHandler);
  }

  std::unique_ptr<PointLayerWriter> NewLayerWriter(LayerFormat format) override {
    if (format == LayerFormat::kGeoPackage) return NewGeoPackageLayerWriter();
    return NewGdalPointLayerWriter(format);
  }

  std::unique_ptr<SpreadsheetReader> NewSpreadsheetReader() override {
    return NewGdalSpreadsheetReader();
  }
};

}  // namespace

}  // namespace tanjova

extern "C" __attribute__((visibility("default"))) tanjova::FormatsModule* tanjova_formats_module() {
  // One for the life of the process, as GDAL's drivers are.
  static tanjova::GdalFormatsModule module;
  return &module;
}
