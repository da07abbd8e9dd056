#pragma once
// How a point file is laid out beyond its columns: the character between its fields,
// and the form of the output file.

#include <array>
#include <string_view>

namespace tanjova {

// The character between fields. kSpace splits on runs of blanks and tabs (column
// files); the others on one character each, with the quoted-field rule.
enum class FieldDelimiter { kComma, kSemicolon, kTab, kSpace };

// The mark between a number's whole part and its fraction, in the input and the
// output. kComma goes with a delimiter other than the comma.
enum class DecimalSeparator { kPoint, kComma };

// The output file's form. KML and GeoJSON hold WGS84 longitude and latitude; GeoPackage,
// Shapefile, DXF and XLSX (the layer formats, written through the formats module) any
// target's X and Y.
enum class OutputFormat { kCsv, kKml, kGeoJson, kGeoPackage, kShapefile, kDxf, kXlsx };

// Whether the format is a map document of WGS84 points (KML, GeoJSON).
constexpr bool IsMapFormat(OutputFormat format) {
  return format == OutputFormat::kKml || format == OutputFormat::kGeoJson;
}

// Whether the format is written through the formats module (formats/point_layer.h).
constexpr bool IsLayerFormat(OutputFormat format) {
  return format == OutputFormat::kGeoPackage || format == OutputFormat::kShapefile ||
         format == OutputFormat::kDxf || format == OutputFormat::kXlsx;
}

// The extension an output format gives its file; empty to keep the input's.
constexpr std::string_view OutputFormatExtension(OutputFormat format) {
  switch (format) {
    case OutputFormat::kKml:
      return "kml";
    case OutputFormat::kGeoJson:
      return "geojson";
    case OutputFormat::kGeoPackage:
      return "gpkg";
    case OutputFormat::kShapefile:
      return "shp";
    case OutputFormat::kDxf:
      return "dxf";
    case OutputFormat::kXlsx:
      return "xlsx";
    case OutputFormat::kCsv:
      break;
  }
  return {};
}

// The byte a delimiter writes between fields (a blank for kSpace).
constexpr char DelimiterCharacter(FieldDelimiter delimiter) {
  switch (delimiter) {
    case FieldDelimiter::kSemicolon:
      return ';';
    case FieldDelimiter::kTab:
      return '\t';
    case FieldDelimiter::kSpace:
      return ' ';
    case FieldDelimiter::kComma:
      break;
  }
  return ',';
}

// The names the command line takes, in the order of each enum.
inline constexpr std::array<std::string_view, 4> kDelimiterNames = {"comma", "semicolon", "tab",
                                                                    "space"};
inline constexpr std::array<std::string_view, 2> kDecimalSeparatorNames = {"point", "comma"};
inline constexpr std::array<std::string_view, 7> kFormatNames = {"csv", "kml",  "geojson", "gpkg",
                                                                  "shp", "dxf", "xlsx"};

}  // namespace tanjova
