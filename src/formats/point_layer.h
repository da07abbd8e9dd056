#pragma once
// The GIS, CAD and spreadsheet files written and read through GDAL, as the job sees them:
// a point layer written record by record, and a spreadsheet read row by row. Both live
// in the formats module (formats/gdal), a shared module loaded only when such a file is
// asked for (formats_module.h), so that nothing else starts with GDAL.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tanjova {

// The files a point layer is written to.
enum class LayerFormat { kGeoPackage, kShapefile, kDxf, kXlsx };

// A column of the layer: its name and whether its cells are numbers (else text).
struct LayerColumn {
  std::string name;
  bool numeric = false;
};

// The coordinate system of a layer's points as definition texts: WKT2 for a GeoPackage,
// ESRI WKT for a Shapefile's .prj; both empty for a layer without a system. `geographic`:
// the points are longitudes and latitudes in degrees, else grid coordinates in metres.
struct LayerSystem {
  std::string wkt;
  std::string esriWkt;
  bool geographic = false;
};

// One cell of a record, in UTF-8: a number (for a numeric column; none leaves it empty)
// or a text.
struct LayerField {
  std::string_view text;
  double number = 0.0;
  bool hasNumber = false;
};

// A record's place, in the layer's system; z only where the record has a height.
struct LayerPoint {
  double x = 0.0, y = 0.0, z = 0.0;
  bool hasZ = false;
};

// Writes one point layer into the file at a path (a temporary one: the caller renames
// it, and a Shapefile's sidecars, which share its name up to the extension, when it is
// complete). Every call but Abort returns false with error() set when it fails; after a
// failure only Abort is called.
class PointLayerWriter {
 public:
  virtual ~PointLayerWriter() = default;

  // Creates the file `path` with the layer `layerName` of `columns`. `threeD`: the
  // points may have a height. A DXF takes the first column's text as each point's label.
  virtual bool Open(const std::string& path, const std::string& layerName,
                    const LayerSystem& system, const std::vector<LayerColumn>& columns,
                    bool threeD) = 0;

  // Adds a column after the others (for a record with more fields than the first had).
  virtual bool AddColumn(const LayerColumn& column) = 0;

  // Writes a record: one field per column, and its point (null: a record without a
  // place, which the layer holds without a geometry where it can).
  virtual bool Write(const std::vector<LayerField>& fields, const LayerPoint* point) = 0;

  // Completes and closes the file.
  virtual bool Commit() = 0;

  // Closes the file as it is (the caller removes it).
  virtual void Abort() = 0;

  virtual const std::string& error() const = 0;
};

// Reads the rows of a spreadsheet's first sheet, each as the texts of its cells from the
// first column on (empty cells empty), numbers as the cell shows them.
class SpreadsheetReader {
 public:
  virtual ~SpreadsheetReader() = default;

  // False with error() set when the file cannot be read as a spreadsheet.
  virtual bool Open(const std::string& path) = 0;

  // The next row into `cells`; false at the end.
  virtual bool NextRow(std::vector<std::string>& cells) = 0;

  virtual const std::string& error() const = 0;
};

// What the module gives.
class FormatsModule {
 public:
  virtual ~FormatsModule() = default;
  virtual std::unique_ptr<PointLayerWriter> NewLayerWriter(LayerFormat format) = 0;
  virtual std::unique_ptr<SpreadsheetReader> NewSpreadsheetReader() = 0;
};

// The module's one entry: a function of this name and type, with C linkage, returning a
// module object (never null) that lives as long as the process.
inline constexpr char kFormatsModuleEntry[] = "tanjova_formats_module";
using FormatsModuleEntry = FormatsModule* (*)();

}  // namespace tanjova
