// The GIS, CAD and spreadsheet outputs read back as the programs that open them do,
// through GDAL: the records, their places in the file's own coordinate system, their
// attributes and their text.

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "formats/fields.h"
#include "job/convert_job.h"
#include "job/job_settings.h"
#include "quiet_view.h"
#include "temp_dir.h"
#include "text/decimal_reading.h"

namespace tanjova {
namespace {

// Points in the Peninsula as WGS84 longitude and latitude, with a header, a height, a
// text in UTF-8, a record without a height and one without a place.
constexpr const char* kInput =
    "name,lon,lat,height,remark\n"
    "P1,101.5123456789,3.1234567891,10.5,Bukit Tinggi \xC3\xA9\n"
    "P2,100.9876543219,4.5678912345,,x\n"
    "P3,abc,3.2,5,no place\n";

// 0.1 mm as degrees of latitude, and as metres.
constexpr double kTenthMillimetreDeg = 0.0001 / 111000.0;

// One record as ReadLayer leaves it. Only fields that are set and not null get a key, so
// `fields.at("height")` throws for a record without a height. `point` stays empty for a null or
// empty geometry, and `style` stays empty when GDAL gives no style string.
struct Feature {
  std::map<std::string, std::string> fields;
  std::optional<std::array<double, 3>> point;  // x, y, z
  bool threeD = false;
  std::string style;
};

// The first layer's name, its features in reading order, and its spatial reference exported as
// WKT.
struct Layer {
  std::string name;
  std::vector<Feature> features;
  std::string wkt;  // the file's system, empty for none
};

// The first layer of a file as GDAL reads it.
Layer ReadLayer(const std::string& path, const char* const* openOptions = nullptr) {
  Layer layer;
  GDALDatasetH dataset =
      GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, openOptions, nullptr);
  // An unopenable file marks the test failed but still returns an empty Layer, so the caller
  // carries on and fails on its own checks.
  if (dataset == nullptr) {
    ADD_FAILURE() << "GDAL cannot open " << path;
    return layer;
  }
  // Only layer 0 is read; any further layers in the file are ignored.
  OGRLayerH ogrLayer = GDALDatasetGetLayer(dataset, 0);
  layer.name = OGR_L_GetName(ogrLayer);
  // A layer without a spatial reference leaves `wkt` empty, which the GIS test asserts against.
  if (OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(ogrLayer)) {
    char* wkt = nullptr;
    // OSRExportToWkt allocates the string, so it is freed with CPLFree once it has been copied
    // into `layer.wkt`.
    OSRExportToWkt(srs, &wkt);
    layer.wkt = wkt;
    CPLFree(wkt);
  }
  OGR_L_ResetReading(ogrLayer);
  while (OGRFeatureH f = OGR_L_GetNextFeature(ogrLayer)) {
    Feature feature;
    for (int i = 0; i < OGR_F_GetFieldCount(f); ++i) {
      // Unset and null fields are skipped rather than stored as empty text, so an empty CSV cell
      // and a missing one read the same here.
      if (!OGR_F_IsFieldSetAndNotNull(f, i)) continue;
      feature.fields[OGR_Fld_GetNameRef(OGR_F_GetFieldDefnRef(f, i))] =
          OGR_F_GetFieldAsString(f, i);
    }
    // Only the first vertex is taken, since every feature here is a point. For a 2D geometry
    // OGR_G_GetZ gives 0, so `threeD` is what tells a zero height from no height.
    if (OGRGeometryH g = OGR_F_GetGeometryRef(f); g != nullptr && !OGR_G_IsEmpty(g)) {
      feature.point = {OGR_G_GetX(g, 0), OGR_G_GetY(g, 0), OGR_G_GetZ(g, 0)};
      feature.threeD = OGR_G_Is3D(g);
    }
    if (const char* style = OGR_F_GetStyleString(f)) feature.style = style;
    layer.features.push_back(std::move(feature));
    // The caller owns each feature that OGR_L_GetNextFeature returns, so it is destroyed once its
    // values are copied.
    OGR_F_Destroy(f);
  }
  GDALClose(dataset);
  return layer;
}

// The lines of a CSV output of the same input and settings, split into fields.
std::vector<std::vector<std::string>> CsvOutput(JobSettings settings, const TempDir& dir) {
  // The format is forced to CSV while the input, systems and options stay the caller's. This gives
  // the layer tests a text reference of the same records, written over any earlier reference.csv
  // in `dir`.
  settings.outputFormat = OutputFormat::kCsv;
  QuietView view;
  const std::string path = dir.File("reference.csv");
  EXPECT_TRUE(RunConvertJobTo(settings, view, path)) << view.failure;
  std::vector<std::vector<std::string>> lines;
  std::string text = ReadBytes(path);
  std::size_t at = 0;
  while (at < text.size()) {
    // The output is split at CRLF line ends, one vector of fields per line.
    const std::size_t end = text.find("\r\n", at);
    std::vector<std::string_view> fields;
    SplitFields(std::string_view(text).substr(at, end - at), ',', fields);
    lines.emplace_back();
    // Each split field goes through FieldValue before it is stored, so the lines hold field values
    // rather than the raw CSV text.
    for (std::string_view f : fields) lines.back().emplace_back(FieldValue(f));
    at = end + 2;
  }
  return lines;
}

// Our conversion of the input's places to `geographic` (longitude, latitude), to 12 decimals.
std::vector<std::array<double, 2>> OurPositions(JobSettings settings, SystemId geographic,
                                                const TempDir& dir) {
  // Clearing any EPSG target makes the plain geographic `target` the output's system, so CSV
  // columns 1 and 2 are its longitude and latitude. Column 0 is the name.
  settings.target = geographic;
  settings.targetEpsg = {};
  // At 12 decimals of a degree, rounding is about 1e-12 × 111000 m ≈ 0.1 µm, far below the 0.1 mm
  // tolerance the positions are compared with.
  settings.degreeDecimals = 12;
  std::vector<std::array<double, 2>> positions;
  for (const auto& line : CsvOutput(settings, dir)) {
    positions.push_back({ReadDecimalNumber(line[1]), ReadDecimalNumber(line[2])});
  }
  return positions;
}

// The point, moved by PROJ (through GDAL's spatial references) from the file's own
// system to that system's longitude and latitude.
std::array<double, 2> ToBaseGeographic(const std::string& wkt, double x, double y) {
  // The file's own WKT is parsed and its geographic base cloned. The comparison therefore rests on
  // PROJ's reading of the file's system, not on our conversion.
  OGRSpatialReferenceH file = OSRNewSpatialReference(wkt.c_str());
  OGRSpatialReferenceH geographic = OSRCloneGeogCS(file);
  // Traditional GIS order makes x longitude or easting and y latitude or northing on both sides.
  // Without it, a geographic system defined latitude first would swap the values against
  // OurPositions' columns.
  OSRSetAxisMappingStrategy(file, OAMS_TRADITIONAL_GIS_ORDER);
  OSRSetAxisMappingStrategy(geographic, OAMS_TRADITIONAL_GIS_ORDER);
  OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(file, geographic);
  EXPECT_NE(transform, nullptr);
  // OCTTransform takes a z pointer; the height is not compared through this path, so z starts at 0
  // and is dropped.
  double z = 0.0;
  if (transform != nullptr) {
    EXPECT_TRUE(OCTTransform(transform, 1, &x, &y, &z));
  }
  OCTDestroyCoordinateTransformation(transform);
  OSRDestroySpatialReference(geographic);
  OSRDestroySpatialReference(file);
  return {x, y};
}

// Each test gets a fresh TempDir with points.csv holding kInput. Settings converts WGS84 longitude
// and latitude to RSO Geocentric, skipping one header line.
class LayerFormatsTest : public ::testing::Test {
 protected:
  // The drivers are registered once for the whole suite, before any GDAL open or create in these
  // tests.
  static void SetUpTestSuite() { GDALAllRegister(); }

  // The input path is built from `dir`, so a test that rewrites points.csv (the GeoPackage and DXF
  // tests do) changes what these settings read.
  JobSettings Settings(OutputFormat format) const {
    JobSettings settings;
    settings.inputPath = dir.File("points.csv");
    settings.source = SystemId::kWgs84;
    settings.target = SystemId::kRsoGeocentric;
    settings.headerLines = 1;
    settings.outputFormat = format;
    return settings;
  }

  // Runs before each test, after `dir` is constructed, so every test starts from kInput.
  void SetUp() override { WriteBytes(dir.File("points.csv"), kInput); }

  TempDir dir;
};

// One GIS output to check: its format, file name, feature count, optional EPSG target, and the
// geographic system its positions are compared in.
struct GisCase {
  OutputFormat format;
  const char* output;
  // kInput has three records and P3 has no place. A GeoPackage keeps P3 with a null geometry,
  // giving 3 features; a Shapefile leaves it out, giving 2.
  std::size_t features;  // the record without a place: a null geometry, or left out
  int targetEpsg;        // 0: our RSO Geocentric
  // GDM2000 for our RSO Geocentric, WGS84 for EPSG:32647. OurPositions converts to this system so
  // both sides are compared in the same datum.
  SystemId base;         // the target's geographic system
};

TEST_F(LayerFormatsTest, GisLayersHoldEveryRecordInTheTargetsOwnSystem) {
  const GisCase cases[] = {
      {OutputFormat::kGeoPackage, "points-rso-geo.gpkg", 3, 0, SystemId::kGdm2000},
      {OutputFormat::kShapefile, "points-rso-geo.shp", 2, 0, SystemId::kGdm2000},
      {OutputFormat::kGeoPackage, "points-epsg32647.gpkg", 3, 32647, SystemId::kWgs84},
      {OutputFormat::kShapefile, "points-epsg32647.shp", 2, 32647, SystemId::kWgs84},
  };
  for (const GisCase& c : cases) {
    SCOPED_TRACE(c.output);
    JobSettings settings = Settings(c.format);
    // With an EPSG target, the job's `target` is set to WGS84 and `targetEpsg` carries the code.
    if (c.targetEpsg != 0) {
      settings.target = SystemId::kWgs84;  // the node EPSG:32647 joins
      settings.targetEpsg = {c.targetEpsg, true};
    }
    QuietView view;
    ASSERT_TRUE(RunConvertJob(settings, view)) << view.failure;
    EXPECT_EQ(view.shown, dir.File(c.output));
    const Layer layer = ReadLayer(dir.File(c.output));
    // A GeoPackage layer takes the input's stem ("points"); a Shapefile layer takes the output
    // file's stem, such as "points-rso-geo".
    EXPECT_EQ(layer.name, c.format == OutputFormat::kGeoPackage ? "points"
                                                                : std::filesystem::path(c.output).stem().string());
    ASSERT_EQ(layer.features.size(), c.features);
    ASSERT_FALSE(layer.wkt.empty());
    // OSRAutoIdentifyEPSG only sets an authority code when the WKT matches a known EPSG
    // definition. So this checks that the written system is recognised as 32647, not merely
    // similar to it.
    if (c.targetEpsg != 0) {
      OGRSpatialReferenceH srs = OSRNewSpatialReference(layer.wkt.c_str());
      OSRAutoIdentifyEPSG(srs);
      const char* code = OSRGetAuthorityCode(srs, nullptr);
      EXPECT_STREQ(code, "32647");
      OSRDestroySpatialReference(srs);
    }
    const std::vector<std::array<double, 2>> ours = OurPositions(settings, c.base, dir);
    // Only the first two features have places. Each one is moved back to geographic by PROJ and
    // must lie within kTenthMillimetreDeg of our own conversion.
    for (std::size_t i = 0; i < 2; ++i) {
      const Feature& feature = layer.features[i];
      ASSERT_TRUE(feature.point.has_value());
      const auto [lon, lat] = ToBaseGeographic(layer.wkt, (*feature.point)[0], (*feature.point)[1]);
      EXPECT_NEAR(lon, ours[i][0], kTenthMillimetreDeg);
      EXPECT_NEAR(lat, ours[i][1], kTenthMillimetreDeg);
    }
    // Attributes as the CSV header names them, text in UTF-8, heights as 3D points.
    const Feature& p1 = layer.features[0];
    EXPECT_EQ(p1.fields.at("name"), "P1");
    EXPECT_EQ(p1.fields.at("remark"), "Bukit Tinggi \xC3\xA9");
    // The height comes back as a text field and is parsed again. Exact equality holds because 10.5
    // is exact in binary.
    EXPECT_EQ(ReadDecimalNumber(p1.fields.at("height")), 10.5);
    EXPECT_TRUE(p1.threeD);
    EXPECT_EQ((*p1.point)[2], 10.5);
    EXPECT_EQ(layer.features[1].fields.at("name"), "P2");
    // Only the GeoPackage keeps the placeless third record, so only it is checked for P3 without a
    // point.
    if (c.format == OutputFormat::kGeoPackage) {
      EXPECT_EQ(layer.features[2].fields.at("name"), "P3");
      EXPECT_FALSE(layer.features[2].point.has_value());
    }
  }
}

// The rows of an SQL query on an SQLite file, a line each: every value with its type, a
// blob in hexadecimal.
std::string QueryRows(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string rows;
  // SQLite can hand back a handle even when opening fails, so the handle is closed on this path
  // too.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "SQLite cannot open " << path;
    return rows;
  }
  sqlite3_stmt* query = nullptr;
  // A failed prepare leaves `query` null, so the loop is skipped and sqlite3_finalize gets null,
  // which SQLite treats as a no-op.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
  }
  while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(query); ++i) {
      // Each value is written as its SQLite type code, a space and its text, followed by "|", with
      // one line per row. For example, integrity_check's single text row comes out as "3 ok|".
      switch (sqlite3_column_type(query, i)) {
        case SQLITE_NULL:
          rows += "null";
          break;
        // A blob is written as uppercase hex, two digits per byte with the high nibble first, so
        // byte 0x4A becomes "4A".
        case SQLITE_BLOB: {
          rows += "blob ";
          const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(query, i));
          for (int b = 0; b < sqlite3_column_bytes(query, i); ++b) {
            rows += "0123456789ABCDEF"[bytes[b] >> 4];
            rows += "0123456789ABCDEF"[bytes[b] & 15];
          }
          break;
        }
        // Integer, float and text values share this branch: type code 1, 2 or 3, then the text
        // SQLite converts the value to.
        default:
          rows += std::to_string(sqlite3_column_type(query, i)) + " " +
                  reinterpret_cast<const char*>(sqlite3_column_text(query, i));
      }
      rows += "|";
    }
    rows += "\n";
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return rows;
}

// Everything a GeoPackage holds for its layer `table` but the time of its last change:
// the schema, GDAL's metadata tables, the AUTOINCREMENT sequence and every record.
std::string GeoPackageContents(const std::string& path, const std::string& table) {
  // The query results are concatenated, and ORDER BY keeps the row order stable between the two
  // files. gpkg_contents leaves out last_change, and gpkg_spatial_ref_sys compares only names, ids
  // and organisations, not the definition text.
  return QueryRows(path, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name") +
         QueryRows(path,
                   "SELECT table_name, data_type, identifier, description, min_x, min_y, max_x, "
                   "max_y, srs_id FROM gpkg_contents") +
         QueryRows(path, "SELECT * FROM gpkg_ogr_contents") +
         QueryRows(path, "SELECT * FROM gpkg_geometry_columns") +
         // (the systems' definitions as GDAL words them again when it reads one)
         QueryRows(path, "SELECT srs_name, srs_id, organization FROM gpkg_spatial_ref_sys") +
         QueryRows(path, "SELECT * FROM sqlite_sequence") +
         QueryRows(path, "SELECT * FROM \"" + table + "\" ORDER BY fid");
}

// A GeoPackage holds its records exactly as GDAL's own writer stores the same features
// (GDAL copies ours, feature by feature, into a new file): the same tables, columns,
// geometry blobs, texts, extent and feature count; SQLite finds it sound and GDAL reads it
// without a warning.
TEST_F(LayerFormatsTest, AGeoPackageHoldsItsRecordsAsGdalWritesThem) {
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      // UTF-8, no height, no place, an empty text, and a record with more fields than the
      // header names (a column added after the first records); more records than one
      // insert takes.
      {"records of every kind",
       [] {
         // The input is kInput, plus P4 with an empty height and remark, P5 with a sixth field,
         // and 150 Q records. Q0 reads 101.40,3.0150, Q10 reads 101.410,3.0140, and Q149 reads
         // 101.4149,3.01.
         std::string input = std::string(kInput) + "P4,101.5,3.2,,\n" +
                             "P5,101.6,3.3,2,r,a sixth field \xE2\x82\xAC\n";
         // (the last ones widen the extent south and west)
         for (int i = 0; i < 150; ++i) {
           input += "Q" + std::to_string(i) + ",101.4" + std::to_string(i) + ",3.0" +
                    std::to_string(150 - i) + ",1,q\n";
         }
         return input;
       }()},
      {"no record with a place", "name,lon,lat,height,remark\nP3,abc,3.2,5,no place\n"},
      {"no record", "name,lon,lat,height,remark\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This overwrites the points.csv that Settings reads, so each case converts its own input into
    // the same output name.
    WriteBytes(dir.File("points.csv"), c.input);
    QuietView view;
    ASSERT_TRUE(RunConvertJob(Settings(OutputFormat::kGeoPackage), view)) << view.failure;
    const std::string ours = dir.File("points-rso-geo.gpkg");
    const std::string theirs = dir.File("gdal.gpkg");
    // The previous case's copy is removed so each GDAL copy starts without an existing file.
    std::filesystem::remove(theirs);

    // The quiet handler keeps GDAL's messages off the test output but still records the last
    // error, which is checked after the copy. The reset stops an earlier message from counting.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
    GDALDatasetH source = GDALOpenEx(ours.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                     nullptr, nullptr);
    ASSERT_NE(source, nullptr);
    // The FID and geometry column names are fixed and the spatial index is left out, so the copy's
    // schema can equal ours column for column.
    const char* arguments[] = {"-f", "GPKG", "-lco", "FID=fid", "-lco", "GEOMETRY_NAME=geom",
                               "-lco", "SPATIAL_INDEX=NO", nullptr};
    GDALVectorTranslateOptions* options =
        GDALVectorTranslateOptionsNew(const_cast<char**>(arguments), nullptr);
    GDALDatasetH copy = GDALVectorTranslate(theirs.c_str(), nullptr, 1, &source, options, nullptr);
    GDALVectorTranslateOptionsFree(options);
    ASSERT_NE(copy, nullptr);
    // Both datasets are closed before SQLite reads the files, so the copy is fully written.
    GDALClose(copy);
    GDALClose(source);
    EXPECT_EQ(CPLGetLastErrorType(), CE_None) << CPLGetLastErrorMsg();
    CPLPopErrorHandler();

    EXPECT_EQ(GeoPackageContents(ours, "points"), GeoPackageContents(theirs, "points"));
    // integrity_check returns a single text row "ok" for a sound database, which QueryRows writes
    // as "3 ok|".
    EXPECT_EQ(QueryRows(ours, "PRAGMA integrity_check"), "3 ok|\n");
    // last_change is the one value GeoPackageContents leaves out. Here only its form is checked: a
    // UTC timestamp with milliseconds.
    const std::regex timestamp(R"(3 \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\|\n)");
    EXPECT_TRUE(
        std::regex_match(QueryRows(ours, "SELECT last_change FROM gpkg_contents"), timestamp));
  }
}

TEST_F(LayerFormatsTest, AShapefilesPrjIsTheDefinitionThatPrjWrites) {
  // A CSV run with writePrj produces the reference .prj. It is removed before the Shapefile run,
  // so the file compared afterwards is one the Shapefile writer created itself.
  JobSettings settings = Settings(OutputFormat::kCsv);
  settings.writePrj = true;
  QuietView view;
  ASSERT_TRUE(RunConvertJob(settings, view)) << view.failure;
  const std::string prj = ReadBytes(dir.File("points-rso-geo.prj"));
  ASSERT_FALSE(prj.empty());
  std::filesystem::remove(dir.File("points-rso-geo.prj"));
  ASSERT_TRUE(RunConvertJob(Settings(OutputFormat::kShapefile), view)) << view.failure;
  EXPECT_EQ(ReadBytes(dir.File("points-rso-geo.prj")), prj);
  // The .cpg sidecar declares the attributes' encoding as UTF-8.
  EXPECT_EQ(ReadBytes(dir.File("points-rso-geo.cpg")), "UTF-8");
}

// The entities of a DXF's ENTITIES section by type ("POINT", "TEXT"), as counts.
std::map<std::string, int> DxfEntityCounts(const std::string& path) {
  std::map<std::string, int> counts;
  const std::string text = ReadBytes(path);
  // Scanning starts at the ENTITIES section and moves through each group code 0 line. Without an
  // ENTITIES section both finds give npos, so the map stays empty.
  for (std::size_t at = text.find("\n  0\n", text.find("\nENTITIES\n"));
       at != std::string::npos; at = text.find("\n  0\n", at + 1)) {
    // 5 is the length of "\n  0\n", so `begin` is the first character of the entity type on the
    // next line.
    const std::size_t begin = at + 5;
    const std::string type = text.substr(begin, text.find('\n', begin) - begin);
    // ENDSEC closes the section, so entities in later sections are never counted.
    if (type == "ENDSEC") break;
    ++counts[type];
  }
  return counts;
}

// Each placed record is a POINT on the layer POINTS and a TEXT of its identifier on the
// layer LABELS at the same place, a metre high on a grid, some 1.1 m in degrees.
TEST_F(LayerFormatsTest, ADxfHoldsAPointAndATextLabelPerPlacedRecord) {
  // An identifier with the characters that DXF texts escape.
  std::string input = kInput;
  // The two characters "P1" are replaced with an identifier holding a space, a backslash, a caret
  // and non-ASCII bytes. The comma after it stays.
  input.replace(input.find("P1,"), 2, "BM 1\\a^b \xC3\xA9");
  WriteBytes(dir.File("points.csv"), input);
  // For RSO the text height is 1 ground unit. For WGS84 it is 1e-05 degrees, about 1e-05 × 111000
  // m ≈ 1.11 m.
  const struct {
    SystemId target;
    const char* output;
    const char* textHeight;  // in GDAL's style string
  } cases[] = {{SystemId::kRsoGeocentric, "points-rso-geo", "s:1g"},
               {SystemId::kWgs84, "points-wgs", "s:1e-05g"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    JobSettings settings = Settings(OutputFormat::kDxf);
    settings.target = c.target;
    QuietView view;
    ASSERT_TRUE(RunConvertJob(settings, view)) << view.failure;
    const std::string path = dir.File(std::string(c.output) + ".dxf");
    // P3 has no place, so each of the two placed records gives one POINT and one TEXT.
    EXPECT_EQ(DxfEntityCounts(path), (std::map<std::string, int>{{"POINT", 2}, {"TEXT", 2}}));
    const Layer dxf = ReadLayer(path);
    // A GeoPackage of the same settings is the reference for names and positions. The lambda
    // switches `settings` to GeoPackage, which is harmless because the next case builds its
    // settings again.
    const Layer gpkg = [&] {
      settings.outputFormat = OutputFormat::kGeoPackage;
      QuietView gpkgView;
      EXPECT_TRUE(RunConvertJob(settings, gpkgView));
      return ReadLayer(dir.File(std::string(c.output) + ".gpkg"));
    }();
    std::vector<const Feature*> points, labels;
    // Any feature not on POINTS counts as a label, and the loop below then checks that each label
    // really is on LABELS.
    for (const Feature& f : dxf.features) {
      (f.fields.at("Layer") == "POINTS" ? points : labels).push_back(&f);
    }
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(labels.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const Feature& expected = gpkg.features[i];
      EXPECT_EQ(labels[i]->fields.at("Layer"), "LABELS");
      EXPECT_EQ(labels[i]->fields.at("Text"), expected.fields.at("name"));
      EXPECT_NE(labels[i]->style.find(c.textHeight), std::string::npos) << labels[i]->style;
      for (const Feature* f : {points[i], labels[i]}) {
        ASSERT_TRUE(f->point.has_value());
        // x and y must agree within 1e-6 file units; the height must be equal exactly.
        EXPECT_NEAR((*f->point)[0], (*expected.point)[0], 1e-6);
        EXPECT_NEAR((*f->point)[1], (*expected.point)[1], 1e-6);
        EXPECT_EQ((*f->point)[2], (*expected.point)[2]);
      }
    }
  }
}

TEST_F(LayerFormatsTest, AnXlsxHoldsTheCsvCellForCellWithNumbersAsNumbers) {
  JobSettings settings = Settings(OutputFormat::kXlsx);
  QuietView view;
  ASSERT_TRUE(RunConvertJob(settings, view)) << view.failure;
  // writeHeader is set only after the XLSX run, so the reference CSV's first line names the
  // columns the way the XLSX header row does.
  settings.writeHeader = true;
  const auto csv = CsvOutput(settings, dir);
  // The first row names the columns; the types are the cells' (GDAL's XLSX driver takes
  // these as configuration).
  CPLSetConfigOption("OGR_XLSX_HEADERS", "FORCE");
  CPLSetConfigOption("OGR_XLSX_FIELD_TYPES", "AUTO");
  GDALDatasetH dataset = GDALOpenEx(dir.File("points-rso-geo.xlsx").c_str(),
                                    GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  ASSERT_NE(dataset, nullptr);
  OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
  ASSERT_EQ(static_cast<std::size_t>(OGR_FD_GetFieldCount(definition)), csv[0].size());
  for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i) {
    OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, i);
    EXPECT_EQ(OGR_Fld_GetNameRef(field), csv[0][static_cast<std::size_t>(i)]);
    // Columns 1 to 3 hold easting, northing and height and must be real; column 0 (name) and
    // column 4 (remark) must be text.
    const bool number = i >= 1 && i <= 3;  // easting, northing, height
    EXPECT_EQ(OGR_Fld_GetType(field) == OFTReal, number) << OGR_Fld_GetNameRef(field);
  }
  // Row 0 of the CSV is the header, so the features are matched from row 1.
  std::size_t row = 1;
  while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
    ASSERT_LT(row, csv.size());
    for (int i = 0; i < OGR_F_GetFieldCount(f); ++i) {
      SCOPED_TRACE(std::to_string(row) + ":" + std::to_string(i));
      const std::string& cell = csv[row][static_cast<std::size_t>(i)];
      if (OGR_Fld_GetType(OGR_F_GetFieldDefnRef(f, i)) == OFTReal) {
        // A CSV cell without a number, such as P2's empty height, must be unset in the XLSX. A
        // cell with a number must hold exactly that double.
        const std::optional<double> number = ReadDecimalNumberIfAny(cell);
        EXPECT_EQ(OGR_F_IsFieldSetAndNotNull(f, i) != 0, number.has_value());
        if (number) {
          EXPECT_EQ(OGR_F_GetFieldAsDouble(f, i), *number);
        }
      } else {
        EXPECT_EQ(OGR_F_GetFieldAsString(f, i), cell);
      }
    }
    OGR_F_Destroy(f);
    ++row;
  }
  // Each CSV data line must have been matched by exactly one feature, with no lines left over.
  EXPECT_EQ(row, csv.size());
  GDALClose(dataset);
}

// A Cancel, --strict or a failure of the library leaves nothing under the final names, and
// an earlier output with all its sidecars as it was.
TEST_F(LayerFormatsTest, AnUnfinishedLayerLeavesTheEarlierOutputWhole) {
  std::string many = "name,lon,lat,height,remark\n";
  for (int i = 0; i < 10000; ++i) many += "P" + std::to_string(i) + ",101.5,3.1,1,r\n";
  class CancellingView : public QuietView {
   public:
    // Cancel is requested from the very start, so the second run never finishes a layer.
    bool CancelRequested() const override { return true; }
  };
  for (OutputFormat format : {OutputFormat::kGeoPackage, OutputFormat::kShapefile,
                              OutputFormat::kDxf, OutputFormat::kXlsx}) {
    TempDir folder;
    JobSettings settings = Settings(format);
    settings.inputPath = folder.File("points.csv");
    WriteBytes(settings.inputPath, many);
    QuietView first;
    ASSERT_TRUE(RunConvertJob(settings, first)) << first.failure;
    // The listing and the bytes of every file are taken after the first successful run, sidecars
    // included, for comparison after the two failed runs.
    const std::string listing = FolderListing(folder.path());
    std::map<std::string, std::string> earlier;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      earlier[entry.path().string()] = ReadBytes(entry.path().string());
    }
    CancellingView cancelling;
    EXPECT_FALSE(RunConvertJob(settings, cancelling));
    EXPECT_EQ(cancelling.failure, "Cancelled");
    settings.strict = true;
    // The appended record has no readable place, which makes the strict run fail.
    WriteBytes(settings.inputPath, many + "Q,x,y,1,r\n");
    QuietView strict;
    EXPECT_FALSE(RunConvertJob(settings, strict));
    EXPECT_NE(strict.failure.find("no output written (strict)"), std::string::npos);
    // The input is restored so the folder listing matches. The input file is also left out of the
    // byte comparison below.
    WriteBytes(settings.inputPath, many);
    EXPECT_EQ(FolderListing(folder.path()), listing);
    for (const auto& [path, bytes] : earlier) {
      if (path != settings.inputPath) {
        EXPECT_EQ(ReadBytes(path), bytes) << path;
      }
    }
  }
}

TEST_F(LayerFormatsTest, AMissingFolderIsAFailureNamingTheOutput) {
  QuietView view;
  const std::string output = dir.File("none/out.gpkg");
  EXPECT_FALSE(RunConvertJobTo(Settings(OutputFormat::kGeoPackage), view, output));
  // The message names the full output path followed by the system's error text, and nothing is
  // created in `dir`.
  EXPECT_EQ(view.failure,
            "Cannot create output file \"" + output + "\": No such file or directory");
  EXPECT_EQ(FolderListing(dir.path()), "points.csv\n");
}

// A workbook of the driver `driver` at `path`: a header row, then rows of numbers and texts
// in the cells' own types (an empty cell left unset).
void WriteWorkbook(const char* driver, const std::string& path) {
  // A vector workbook is created with zero raster size and no band type.
  GDALDatasetH dataset =
      GDALCreate(GDALGetDriverByName(driver), path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(dataset, nullptr);
  // wkbNone makes the sheet a plain table without geometry.
  OGRLayerH layer = GDALDatasetCreateLayer(dataset, "Sheet1", nullptr, wkbNone, nullptr);
  const std::pair<const char*, OGRFieldType> columns[] = {
      {"name", OFTString}, {"lon", OFTReal}, {"lat", OFTReal}, {"height", OFTReal}, {"remark", OFTString}};
  for (const auto& [name, type] : columns) {
    OGRFieldDefnH field = OGR_Fld_Create(name, type);
    OGR_L_CreateField(layer, field, TRUE);
    OGR_Fld_Destroy(field);
  }
  struct Row {
    const char* name;
    double lon, lat;
    std::optional<double> height;
    const char* remark;
  };
  // P2's remark holds a comma and P3's holds quotes, so kWorkbookAsCsv has to quote them. P2 has
  // no height, which leaves the cell unset rather than 0.
  const Row rows[] = {{"P1", 101.5123456789, 3.1234567891, 10.5, "Bukit Tinggi \xC3\xA9"},
                      {"P2", 100.9876543219, 4.5678912345, std::nullopt, "x, y"},
                      {"P3", 102.25, 2.75, -1.125, "\"quoted\""}};
  for (const Row& row : rows) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldString(f, 0, row.name);
    OGR_F_SetFieldDouble(f, 1, row.lon);
    OGR_F_SetFieldDouble(f, 2, row.lat);
    if (row.height) OGR_F_SetFieldDouble(f, 3, *row.height);
    OGR_F_SetFieldString(f, 4, row.remark);
    EXPECT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  }
  GDALClose(dataset);
}

// The same rows as a CSV file holds them.
constexpr const char* kWorkbookAsCsv =
    "name,lon,lat,height,remark\n"
    "P1,101.5123456789,3.1234567891,10.5,Bukit Tinggi \xC3\xA9\n"
    "P2,100.9876543219,4.5678912345,,\"x, y\"\n"
    "P3,102.25,2.75,-1.125,\"\"\"quoted\"\"\"\n";

TEST_F(LayerFormatsTest, ASpreadsheetInputConvertsAsTheSameDataInCsv) {
  WriteBytes(dir.File("same.csv"), kWorkbookAsCsv);
  for (const auto& [driver, input] :
       {std::pair{"XLSX", "sheet.xlsx"}, std::pair{"ODS", "sheet.ods"}}) {
    SCOPED_TRACE(driver);
    WriteWorkbook(driver, dir.File(input));
    for (OutputFormat format : {OutputFormat::kCsv, OutputFormat::kGeoJson}) {
      JobSettings settings = Settings(format);
      // The GeoJSON cases use WGS84 as their target.
      if (format == OutputFormat::kGeoJson) settings.target = SystemId::kWgs84;
      settings.inputPath = dir.File(input);
      QuietView fromSheet;
      ASSERT_TRUE(RunConvertJob(settings, fromSheet)) << fromSheet.failure;
      // The output extension follows the output format, not the spreadsheet input's extension.
      EXPECT_EQ(std::filesystem::path(fromSheet.shown).extension(),
                format == OutputFormat::kCsv ? ".csv" : ".geojson");
      settings.inputPath = dir.File("same.csv");
      QuietView fromCsv;
      ASSERT_TRUE(RunConvertJob(settings, fromCsv)) << fromCsv.failure;
      std::string expected = ReadBytes(fromCsv.shown);
      if (format == OutputFormat::kGeoJson) {
        // The document is named after its input.
        for (std::size_t at; (at = expected.find("same")) != std::string::npos;) {
          expected.replace(at, 4, "sheet");
        }
      }
      EXPECT_EQ(ReadBytes(fromSheet.shown), expected);
    }
  }
}

// A workbook as a spreadsheet program stores it: each number as the shortest text of its
// double ("2.3" as "2.2999999999999998", 0.001 as "1E-3"), texts inline. Rows of cells,
// a cell beginning with '#' a number (the rest its stored text), any other a text.
void WriteStoredWorkbook(const std::string& path,
                         const std::vector<std::vector<std::string>>& rows) {
  std::string sheet =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string row = std::to_string(r + 1);
    sheet += "<row r=\"" + row + "\">";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      // Column letters come from 'A' plus the index, which holds only up to 26 columns; the rows
      // here have 5.
      const std::string ref = std::string(1, static_cast<char>('A' + c)) + row;
      const std::string& cell = rows[r][c];
      // A "#" cell becomes a typed-less <v> number holding the text after the "#". Any other cell
      // becomes an inline string.
      sheet += cell[0] == '#' ? "<c r=\"" + ref + "\"><v>" + cell.substr(1) + "</v></c>"
                              : "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + cell +
                                    "</t></is></c>";
    }
    sheet += "</row>";
  }
  sheet += "</sheetData></worksheet>";
  const std::string relationships = "http://schemas.openxmlformats.org/package/2006/relationships";
  const std::string office = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  // These are the minimal package parts: content types, the root relationship, the workbook, its
  // relationship to the sheet, and the sheet itself.
  const std::pair<std::string, std::string> parts[] = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
       "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" "
       "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
       "<Override PartName=\"/xl/workbook.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
       "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
       "</Types>"},
      {"_rels/.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" +
                          relationships + "\"><Relationship Id=\"rId1\" Type=\"" + office +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
       "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
           office + "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" + relationships +
           "\"><Relationship Id=\"rId1\" Type=\"" + office +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet},
  };
  for (const auto& [name, text] : parts) {
    // Through GDAL's /vsizip/ path, each part is written as its own entry of the zip archive at
    // `path`.
    VSILFILE* file = VSIFOpenL(("/vsizip/" + path + "/" + name).c_str(), "wb");
    ASSERT_NE(file, nullptr) << name;
    EXPECT_EQ(VSIFWriteL(text.data(), 1, text.size(), file), text.size());
    VSIFCloseL(file);
  }
}

TEST_F(LayerFormatsTest, ASpreadsheetsNumbersAreReadAsItShowsThem) {
  // The stored digits are a double's shortest text, and the reader must show them as a person
  // would see them. 2.2999999999999998 reads as 2.3, 1.0150000000000001E+2 as 101.5,
  // 0.30000000000000004 as 0.3, and 1E-3 as 0.001.
  WriteStoredWorkbook(dir.File("stored.xlsx"),
                      {{"name", "lon", "lat", "height", "code"},
                       {"P1", "#103.50000000000001", "#1.6499999999999999", "#2.2999999999999998",
                        "#12345678901234567890"},
                       {"P2", "#101.5123456789", "#3.1234567891", "#1E-3", "A-7"},
                       {"P3", "#1.0150000000000001E+2", "#2.75", "#-1.125", "#0.30000000000000004"}});
  WriteBytes(dir.File("shown.csv"),
             "name,lon,lat,height,code\n"
             "P1,103.5,1.65,2.3,12345678901234567890\n"
             "P2,101.5123456789,3.1234567891,0.001,A-7\n"
             "P3,101.5,2.75,-1.125,0.3\n");
  JobSettings settings = Settings(OutputFormat::kCsv);
  settings.target = SystemId::kWgs84;  // the coordinates' own digits come through
  settings.inputPath = dir.File("stored.xlsx");
  QuietView fromSheet;
  ASSERT_TRUE(RunConvertJob(settings, fromSheet)) << fromSheet.failure;
  settings.inputPath = dir.File("shown.csv");
  QuietView fromCsv;
  ASSERT_TRUE(RunConvertJob(settings, fromCsv)) << fromCsv.failure;
  EXPECT_EQ(ReadBytes(fromSheet.shown), ReadBytes(fromCsv.shown));
  // The output is also checked directly for the height 2.3 and all 20 digits of the code, so two
  // equally wrong outputs cannot pass.
  EXPECT_NE(ReadBytes(fromSheet.shown).find(",2.3,12345678901234567890"), std::string::npos)
      << ReadBytes(fromSheet.shown);
}

TEST_F(LayerFormatsTest, AFileThatIsNoSpreadsheetIsAFailure) {
  // The file holds CSV text under an .xlsx name, so reading it as a spreadsheet fails.
  WriteBytes(dir.File("not.xlsx"), "P1,101.5,3.1,1\n");
  JobSettings settings = Settings(OutputFormat::kCsv);
  settings.inputPath = dir.File("not.xlsx");
  QuietView view;
  EXPECT_FALSE(RunConvertJob(settings, view));
  // rfind with position 0 can only match at the start, so this is a starts-with test on the
  // failure message.
  EXPECT_EQ(view.failure.rfind("Cannot read input file \"" + settings.inputPath + "\": ", 0), 0u)
      << view.failure;
  // The failed run must leave no output beside the two input files.
  EXPECT_EQ(FolderListing(dir.path()), "not.xlsx\npoints.csv\n");
}

}  // namespace
}  // namespace tanjova
