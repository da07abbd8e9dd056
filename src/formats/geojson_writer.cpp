#include "formats/geojson_writer.h"

#include <charconv>

#include "formats/markup_escapes.h"

namespace tanjova {

namespace {

// Appends a field's text (see AppendFieldText) as a JSON string.
void AppendJsonField(std::string& out, std::string_view field, TextEncoding encoding) {
  out.push_back('"');
  const std::size_t from = out.size();
  AppendFieldText(out, field, encoding);
  EscapeJsonString(out, from);
  out.push_back('"');
}

}  // namespace

void AppendGeoJsonHeader(std::string& out) {
  out.append("{\"type\":\"FeatureCollection\",\"features\":[");
}

void AppendGeoJsonFeature(std::string& out, const MapRecord& record, TextEncoding encoding,
                          int degreeDecimals) {
  out.append(kGeoJsonFeatureSeparator);
  out.append("{\"type\":\"Feature\",\"geometry\":");
  if (HasPosition(record)) {
    out.append("{\"type\":\"Point\",\"coordinates\":[");
    AppendCoordinates(out, record, degreeDecimals);
    out.append("]}");
  } else {
    out.append("null");
  }
  out.append(",\"properties\":{\"id\":");
  AppendJsonField(out, record.identifier, encoding);
  out.append(",\"z\":");
  AppendJsonField(out, record.zText, encoding);
  for (std::size_t i = 0; i < record.extraFields.size(); ++i) {
    char name[24] = ",\"field";
    const std::to_chars_result end = std::to_chars(name + 7, name + sizeof name - 2,
                                                   record.firstExtraField + static_cast<int>(i));
    out.append(name, end.ptr);
    out.append("\":");
    AppendJsonField(out, record.extraFields[i], encoding);
  }
  out.append("}}");
}

void AppendGeoJsonFooter(std::string& out) { out.append("\n]}\n"); }

}  // namespace tanjova
