#include "formats/gdal/gdal_point_layer_writer.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cstdio>
#include <string>
#include <vector>

#include "formats/gdal/dxf_close.h"
#include "formats/gdal/dxf_text_labels.h"
#include "formats/gdal/gdal_failure.h"

namespace tanjova {

namespace {

// The drivers' names.
const char* DriverName(LayerFormat format) {
  switch (format) {
    case LayerFormat::kGeoPackage:
      return "GPKG";
    case LayerFormat::kShapefile:
      return "ESRI Shapefile";
    case LayerFormat::kDxf:
      return "DXF";
    case LayerFormat::kXlsx:
      break;
  }
  return "XLSX";
}

// The CAD layers of a DXF: one for the points, one for their labels.
constexpr char kDxfPointLayer[] = "POINTS";
constexpr char kDxfLabelLayer[] = "LABELS";

// The height of a DXF's label text in the drawing's units: a metre on a grid (2 mm on a
// plan at 1:500), and about as much as degrees of latitude.
constexpr double kGridLabelHeightM = 1.0;
constexpr double kGeographicLabelHeightDeg = 0.00001;

// A Shapefile's text attributes at the most a dBASE field holds (else GDAL's 80).
constexpr int kShapefileTextWidth = 254;

// The path with its extension replaced.
std::string WithExtension(const std::string& path, const char* extension) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  const bool has = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has ? path.substr(0, dot) : path) + extension;
}

// A DXF label as an OGR style string: the text in quotes, its quotes and backslashes
// escaped.
std::string LabelStyle(std::string_view text) {
  std::string style = "LABEL(t:\"";
  for (char c : text) {
    if (c == '"' || c == '\\') style += '\\';
    style += c;
  }
  style += "\")";
  return style;
}

class GdalPointLayerWriter final : public PointLayerWriter {
 public:
  explicit GdalPointLayerWriter(LayerFormat format) : format_(format) {}
  ~GdalPointLayerWriter() override { Abort(); }

  bool Open(const std::string& path, const std::string& layerName, const LayerSystem& system,
            const std::vector<LayerColumn>& columns, bool threeD) override {
    path_ = path;
    esriWkt_ = system.esriWkt;
    labelHeight_ = system.geographic ? kGeographicLabelHeightDeg : kGridLabelHeightM;
    threeD_ = threeD;
    CPLErrorReset();
    GDALDriverH driver = GDALGetDriverByName(DriverName(format_));
    if (driver == nullptr) return Fail("GDAL has no " + std::string(DriverName(format_)) + " driver");
    if (format_ == LayerFormat::kGeoPackage) {
      // The file is a temporary one, renamed only after it closed whole: a crash leaves
      // nothing under the final name, so SQLite need not journal or flush it as it goes.
      CPLSetThreadLocalConfigOption("OGR_SQLITE_JOURNAL", "OFF");
      CPLSetThreadLocalConfigOption("OGR_SQLITE_SYNCHRONOUS", "OFF");
    }
    dataset_ = GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (format_ == LayerFormat::kGeoPackage) {
      CPLSetThreadLocalConfigOption("OGR_SQLITE_JOURNAL", nullptr);
      CPLSetThreadLocalConfigOption("OGR_SQLITE_SYNCHRONOUS", nullptr);
    }
    if (dataset_ == nullptr) return Fail("cannot create the file");

    OGRSpatialReferenceH srs = nullptr;
    if (format_ == LayerFormat::kGeoPackage && !system.wkt.empty()) {
      srs = OSRNewSpatialReference(nullptr);
      OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
      if (OSRSetFromUserInput(srs, system.wkt.c_str()) != OGRERR_NONE) {
        OSRDestroySpatialReference(srs);
        return Fail("GDAL does not take the target's definition");
      }
    }
    OGRwkbGeometryType type = threeD ? wkbPoint25D : wkbPoint;
    char** options = nullptr;
    switch (format_) {
      case LayerFormat::kGeoPackage:
        options = CSLSetNameValue(options, "FID", "fid");
        options = CSLSetNameValue(options, "GEOMETRY_NAME", "geom");
        // No R-tree: building it when the file closes costs several times the whole
        // conversion of a large file; a GIS builds one when it is asked to.
        options = CSLSetNameValue(options, "SPATIAL_INDEX", "NO");
        break;
      case LayerFormat::kShapefile:
        options = CSLSetNameValue(options, "ENCODING", "UTF-8");  // and a .cpg that says so
        break;
      case LayerFormat::kDxf:
        type = wkbUnknown;
        break;
      case LayerFormat::kXlsx:
        type = wkbNone;
        break;
    }
    layer_ = GDALDatasetCreateLayer(dataset_, layerName.c_str(), srs, type, options);
    CSLDestroy(options);
    if (srs != nullptr) OSRDestroySpatialReference(srs);
    if (layer_ == nullptr) return Fail("cannot create the layer");

    for (const LayerColumn& column : columns) {
      if (!AddColumn(column)) return false;
    }
    definition_ = OGR_L_GetLayerDefn(layer_);
    if (format_ == LayerFormat::kDxf) dxfLayerField_ = OGR_FD_GetFieldIndex(definition_, "Layer");
    // All records in one transaction: a GeoPackage then writes its pages once.
    if (GDALDatasetStartTransaction(dataset_, FALSE) == OGRERR_NONE) transaction_ = true;
    return true;
  }

  bool AddColumn(const LayerColumn& column) override {
    ++columns_;
    numeric_.push_back(column.numeric);
    if (format_ == LayerFormat::kDxf) return true;  // a DXF's records are its labels
    OGRFieldDefnH field = OGR_Fld_Create(column.name.c_str(), column.numeric ? OFTReal : OFTString);
    if (format_ == LayerFormat::kShapefile && !column.numeric) {
      OGR_Fld_SetWidth(field, kShapefileTextWidth);
    }
    const OGRErr made = OGR_L_CreateField(layer_, field, TRUE);
    OGR_Fld_Destroy(field);
    if (made != OGRERR_NONE) return Fail("cannot create the column \"" + column.name + "\"");
    definition_ = OGR_L_GetLayerDefn(layer_);
    DropFeature();  // it was made for the columns before this one
    return true;
  }

  bool Write(const std::vector<LayerField>& fields, const LayerPoint* point) override {
    switch (format_) {
      case LayerFormat::kGeoPackage:
      case LayerFormat::kXlsx:
        return WriteFeature(fields, point);
      case LayerFormat::kShapefile:
        // A Shapefile holds no record without a place (the job's report names them).
        return point == nullptr || WriteFeature(fields, point);
      case LayerFormat::kDxf:
        return point == nullptr || WriteDxfPoint(fields, *point);
    }
    return false;
  }

  bool Commit() override {
    if (dataset_ == nullptr) return Fail("the file is not open");
    CPLErrorReset();
    if (transaction_ && GDALDatasetCommitTransaction(dataset_) != OGRERR_NONE) {
      return Fail("cannot complete the file");
    }
    transaction_ = false;
    DropFeature();
    if (format_ == LayerFormat::kDxf) {
      std::string why;
      if (!DxfCompositionFits(path_, why)) {
        error_ = "cannot complete the file: " + why;
        return false;  // the caller abandons it
      }
    }
    GDALDatasetH dataset = dataset_;
    dataset_ = nullptr;
    GDALClose(dataset);  // writes what the driver held back (XLSX and DXF: the whole file)
    if (CPLGetLastErrorType() >= CE_Failure) return Fail("cannot complete the file");
    // The workbook is packed only at the close, whose failed writes GDAL does not report:
    // it is read again, whole, before it counts as written.
    if (format_ == LayerFormat::kXlsx && !WorkbookReadsBack()) {
      return Fail("the workbook was not written whole");
    }
    if (format_ == LayerFormat::kShapefile && !esriWkt_.empty()) return WritePrj();
    // GDAL writes labels as MTEXT: they become TEXT, through the name GDAL wrote its
    // entities under while it wrote.
    if (format_ == LayerFormat::kDxf &&
        !RewriteLabelsAsText(path_, path_ + ".tmp", kDxfLabelLayer, labelHeight_, error_)) {
      return false;
    }
    return true;
  }

  void Abort() override {
    if (dataset_ == nullptr) return;
    if (transaction_) GDALDatasetRollbackTransaction(dataset_);
    transaction_ = false;
    DropFeature();
    if (format_ == LayerFormat::kDxf) {
      CloseAbandonedDxf(dataset_, path_);
    } else {
      GDALClose(dataset_);
    }
    dataset_ = nullptr;
  }

  const std::string& error() const override { return error_; }

 private:
  bool Fail(const std::string& what) {
    error_ = GdalFailure(what);
    return false;
  }

  // The record's point, in 3D where the layer is and the record has a height.
  OGRGeometryH PointGeometry(const LayerPoint& point) const {
    OGRGeometryH geometry = OGR_G_CreateGeometry(threeD_ ? wkbPoint25D : wkbPoint);
    if (threeD_) {
      OGR_G_SetPoint(geometry, 0, point.x, point.y, point.hasZ ? point.z : 0.0);
    } else {
      OGR_G_SetPoint_2D(geometry, 0, point.x, point.y);
    }
    return geometry;
  }

  // The feature and the point every record is written through: made once, refilled for
  // each record (a feature and a geometry per record cost more than the record's insert).
  void DropFeature() {
    if (feature_ != nullptr) OGR_F_Destroy(feature_);
    feature_ = nullptr;
    if (point_ != nullptr) OGR_G_DestroyGeometry(point_);
    point_ = nullptr;
  }

  bool WriteFeature(const std::vector<LayerField>& fields, const LayerPoint* point) {
    if (feature_ == nullptr) feature_ = OGR_F_Create(definition_);
    OGR_F_SetFID(feature_, OGRNullFID);  // the layer numbers each record anew
    for (std::size_t i = 0; i < columns_; ++i) {
      const int index = static_cast<int>(i);
      if (i >= fields.size()) {
        OGR_F_UnsetField(feature_, index);  // a short record leaves the rest out
      } else if (const LayerField& field = fields[i]; numeric_[i]) {
        if (field.hasNumber) {
          OGR_F_SetFieldDouble(feature_, index, field.number);
        } else {
          OGR_F_SetFieldNull(feature_, index);
        }
      } else {
        setText_.assign(field.text);
        OGR_F_SetFieldString(feature_, index, setText_.c_str());
      }
    }
    const bool placed = point != nullptr && format_ != LayerFormat::kXlsx;
    if (placed) {
      if (point_ == nullptr) point_ = OGR_G_CreateGeometry(threeD_ ? wkbPoint25D : wkbPoint);
      if (threeD_) {
        OGR_G_SetPoint(point_, 0, point->x, point->y, point->hasZ ? point->z : 0.0);
      } else {
        OGR_G_SetPoint_2D(point_, 0, point->x, point->y);
      }
      OGR_F_SetGeometryDirectly(feature_, point_);  // lent for this record only
    }
    const OGRErr made = OGR_L_CreateFeature(layer_, feature_);
    if (placed) point_ = OGR_F_StealGeometry(feature_);
    ++written_;
    return made == OGRERR_NONE || Fail("cannot write a record");
  }

  // A POINT on the points' layer and a label at the same place (an MTEXT, until Commit).
  bool WriteDxfPoint(const std::vector<LayerField>& fields, const LayerPoint& point) {
    for (const bool label : {false, true}) {
      OGRFeatureH feature = OGR_F_Create(definition_);
      if (dxfLayerField_ >= 0) {
        OGR_F_SetFieldString(feature, dxfLayerField_, label ? kDxfLabelLayer : kDxfPointLayer);
      }
      if (label) {
        OGR_F_SetStyleString(feature,
                             LabelStyle(fields.empty() ? std::string_view() : fields[0].text).c_str());
      }
      OGR_F_SetGeometryDirectly(feature, PointGeometry(point));
      const OGRErr made = OGR_L_CreateFeature(layer_, feature);
      OGR_F_Destroy(feature);
      if (made != OGRERR_NONE) return Fail("cannot write a record");
    }
    return true;
  }

  // Whether the written workbook opens and holds every record written.
  bool WorkbookReadsBack() const {
    static const char* const kDrivers[] = {"XLSX", nullptr};
    // The first row names the columns (a configuration option of the driver's, for this
    // thread while the workbook is read).
    CPLSetThreadLocalConfigOption("OGR_XLSX_HEADERS", "FORCE");
    GDALDatasetH dataset = GDALOpenEx(path_.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kDrivers,
                                      nullptr, nullptr);
    OGRLayerH layer = dataset != nullptr && GDALDatasetGetLayerCount(dataset) > 0
                          ? GDALDatasetGetLayer(dataset, 0)
                          : nullptr;
    const bool whole = layer != nullptr && OGR_L_GetFeatureCount(layer, TRUE) == written_;
    if (dataset != nullptr) GDALClose(dataset);
    CPLSetThreadLocalConfigOption("OGR_XLSX_HEADERS", nullptr);
    return whole;
  }

  // The Shapefile's .prj: the definition as given, not as GDAL would word it again.
  bool WritePrj() {
    const std::string path = WithExtension(path_, ".prj");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return Fail("cannot create " + path);
    const bool written = std::fwrite(esriWkt_.data(), 1, esriWkt_.size(), file) == esriWkt_.size();
    if (std::fclose(file) != 0 || !written) return Fail("cannot write " + path);
    return true;
  }

  const LayerFormat format_;
  std::string path_;
  std::string esriWkt_;
  double labelHeight_ = kGridLabelHeightM;  // a DXF's, in the drawing's units
  bool threeD_ = false;
  std::size_t columns_ = 0;
  GDALDatasetH dataset_ = nullptr;
  OGRLayerH layer_ = nullptr;
  OGRFeatureDefnH definition_ = nullptr;
  int dxfLayerField_ = -1;
  bool transaction_ = false;
  GIntBig written_ = 0;  // records
  std::vector<bool> numeric_;  // per column: whether it holds numbers
  OGRFeatureH feature_ = nullptr;
  OGRGeometryH point_ = nullptr;
  std::string setText_;
  std::string error_;
};

}  // namespace

std::unique_ptr<PointLayerWriter> NewGdalPointLayerWriter(LayerFormat format) {
  return std::make_unique<GdalPointLayerWriter>(format);
}

}  // namespace tanjova
