#include "formats/geojson_writer.h"

#include <charconv>

#include "formats/markup_escapes.h"

namespace tanjova {

namespace {

// Appends a field's text (see AppendFieldText) as a JSON string.
void AppendJsonField(std::string& out, std::string_view field, TextEncoding encoding) {
  out.push_back('"');
  if (IsPlainJsonText(field)) {
    out.append(field);
    out.push_back('"');
    return;
  }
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
  const FieldNames& names = NamesOf(record);
  out.append(kGeoJsonFeatureSeparator);
  // The identifier is the Feature's id too (RFC 7946, 3.2).
  out.append("{\"type\":\"Feature\",\"id\":");
  AppendJsonField(out, record.identifier, encoding);
  out.append(",\"geometry\":");
  // The Z text's number, where the coordinates hold it already: copied, not found again.
  std::size_t zNumber = std::string::npos;
  std::size_t zNumberEnd = std::string::npos;
  if (HasPosition(record)) {
    out.append("{\"type\":\"Point\",\"coordinates\":[");
    zNumber = AppendCoordinates(out, record, degreeDecimals);
    zNumberEnd = out.size();
    out.append("]}");
  } else {
    out.append("null");
  }
  // The properties named as the CSV's column names name the fields; Z a number when it
  // reads as one.
  out.append(",\"properties\":{");
  AppendJsonField(out, names.identifier, encoding);
  out.push_back(':');
  AppendJsonField(out, record.identifier, encoding);
  out.push_back(',');
  AppendJsonField(out, names.z, encoding);
  out.push_back(':');
  if (zNumber != std::string::npos) {
    out.append(out, zNumber, zNumberEnd - zNumber);
  } else if (!AppendZNumberIfAny(out, record.zText)) {
    AppendJsonField(out, record.zText, encoding);
  }
  for (std::size_t i = 0; i < record.extraFields.size(); ++i) {
    out.push_back(',');
    AppendJsonField(
        out,
        names.ExtraName(static_cast<std::size_t>(record.firstExtraField) - kFirstExtraField + i),
        encoding);
    out.push_back(':');
    AppendJsonField(out, record.extraFields[i], encoding);
  }
  out.append("}}");
}

void AppendGeoJsonFooter(std::string& out) { out.append("\n]}\n"); }

}  // namespace tanjova
