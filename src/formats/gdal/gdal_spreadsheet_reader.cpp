#include "formats/gdal/gdal_spreadsheet_reader.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include <string>

#include "formats/gdal/gdal_failure.h"

namespace tanjova {

namespace {

class GdalSpreadsheetReader final : public SpreadsheetReader {
 public:
  ~GdalSpreadsheetReader() override {
    if (dataset_ != nullptr) GDALClose(dataset_);
    for (const char* option : {"OGR_XLSX_HEADERS", "OGR_ODS_HEADERS", "OGR_XLSX_FIELD_TYPES",
                               "OGR_ODS_FIELD_TYPES"}) {
      CPLSetThreadLocalConfigOption(option, nullptr);
    }
  }

  bool Open(const std::string& path) override {
    static const char* const kDrivers[] = {"XLSX", "ODS", nullptr};
    // Every row is a row of cells (the job skips header rows itself), every cell its text:
    // a number as the file holds it, never as a double printed again. The drivers take
    // these as configuration only, set for this thread while the sheet is read.
    for (const char* option : {"OGR_XLSX_HEADERS", "OGR_ODS_HEADERS"}) {
      CPLSetThreadLocalConfigOption(option, "DISABLE");
    }
    for (const char* option : {"OGR_XLSX_FIELD_TYPES", "OGR_ODS_FIELD_TYPES"}) {
      CPLSetThreadLocalConfigOption(option, "STRING");
    }
    CPLErrorReset();
    dataset_ = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers, nullptr,
                          nullptr);
    if (dataset_ == nullptr) return Fail("cannot be read as a spreadsheet");
    if (GDALDatasetGetLayerCount(dataset_) < 1) return Fail("has no sheet");
    layer_ = GDALDatasetGetLayer(dataset_, 0);
    OGR_L_ResetReading(layer_);
    return true;
  }

  bool NextRow(std::vector<std::string>& cells) override {
    cells.clear();
    if (layer_ == nullptr) return false;
    OGRFeatureH feature = OGR_L_GetNextFeature(layer_);
    if (feature == nullptr) return false;
    const int count = OGR_F_GetFieldCount(feature);
    int used = 0;  // up to the last cell that holds something
    for (int i = 0; i < count; ++i) {
      if (OGR_F_IsFieldSetAndNotNull(feature, i)) {
        cells.resize(static_cast<std::size_t>(i));
        cells.emplace_back(OGR_F_GetFieldAsString(feature, i));
        used = i + 1;
      }
    }
    cells.resize(static_cast<std::size_t>(used));
    OGR_F_Destroy(feature);
    return true;
  }

  const std::string& error() const override { return error_; }

 private:
  bool Fail(const std::string& what) {
    error_ = GdalFailure(what);
    return false;
  }

  GDALDatasetH dataset_ = nullptr;
  OGRLayerH layer_ = nullptr;
  std::string error_;
};

}  // namespace

std::unique_ptr<SpreadsheetReader> NewGdalSpreadsheetReader() {
  return std::make_unique<GdalSpreadsheetReader>();
}

}  // namespace tanjova
