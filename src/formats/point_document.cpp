/*
 * Writes what surrounds a document's records for each output format: the start, one separator
 * dropped from the first record, and the end. A caller appends the start, passes the records
 * through Records or TakeRecord, then appends the end. pendingSeparator_ is the only state that
 * changes, and once it is cleared no later record is shortened.
 */
#include "formats/point_document.h"

#include "formats/geojson_writer.h"
#include "formats/kml_writer.h"
#include "text/text_encoding.h"

namespace tanjova {

// Only GeoJSON starts with a separator pending; for every other format the view is empty, so
// Records and TakeRecord return the text unchanged.
PointDocument::PointDocument(OutputFormat format, std::string_view name, TextEncoding encoding,
                             bool byteOrderMark)
    : format_(format),
      name_(name),
      encoding_(encoding),
      byteOrderMark_(byteOrderMark),
      pendingSeparator_(format == OutputFormat::kGeoJson ? kGeoJsonFeatureSeparator
                                                         : std::string_view()) {}

void PointDocument::AppendStart(std::string& out) const {
  switch (format_) {
    case OutputFormat::kCsv:
      if (byteOrderMark_) out.append(kUtf8ByteOrderMark);
      break;
    case OutputFormat::kKml:
      AppendKmlHeader(out, name_, encoding_);
      break;
    case OutputFormat::kGeoJson:
      AppendGeoJsonHeader(out);
      break;
    case OutputFormat::kGeoPackage:
    case OutputFormat::kShapefile:
    case OutputFormat::kDxf:
    case OutputFormat::kXlsx:
      break;  // written by the formats module
  }
}

std::string_view PointDocument::Records(std::string_view records) {
  // An empty chunk leaves the separator pending. The first non-empty chunk loses as many leading
  // bytes as the separator has, so it must begin with it.
  if (!pendingSeparator_.empty() && !records.empty()) {
    records.remove_prefix(pendingSeparator_.size());
    pendingSeparator_ = {};
  }
  return records;
}

void PointDocument::AppendEnd(std::string& out) const {
  switch (format_) {
    case OutputFormat::kKml:
      AppendKmlFooter(out);
      break;
    case OutputFormat::kGeoJson:
      AppendGeoJsonFooter(out);
      break;
    case OutputFormat::kCsv:
    case OutputFormat::kGeoPackage:
    case OutputFormat::kShapefile:
    case OutputFormat::kDxf:
    case OutputFormat::kXlsx:
      break;
  }
}

}  // namespace tanjova
