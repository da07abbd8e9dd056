#include "formats/geojson_writer.h"

#include <charconv>
#include <cstring>

#include "formats/markup_escapes.h"
#include "text/short_copy.h"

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

// A JSON string of a plain text (IsPlainJsonText) written at `at`; nullptr when the
// text is not plain.
char* WritePlainJsonField(char* at, std::string_view field) {
  *at++ = '"';
  at = CopyPlainJsonText(at, field);
  if (at == nullptr) return nullptr;
  *at++ = '"';
  return at;
}

// The constant markup of a property, and of a Feature besides its properties.
constexpr std::size_t kPropertyMarkupRoom = 8;
constexpr std::size_t kFeatureMarkupRoom = 128;

// The Feature of AppendGeoJsonFeature written at `at` (room: FeatureRoom) when every text
// of it is plain and WriteCoordinates takes its places; nullptr otherwise. The usual
// record: no conversion, no escape, one append.
char* WritePlainFeature(char* at, const MapRecord& record, const FieldNames& names,
                        int degreeDecimals) {
  at = PutMarkup(at, ",\n{\"type\":\"Feature\",\"id\":");
  char* const identifier = at;
  at = WritePlainJsonField(at, record.identifier);
  if (at == nullptr) return nullptr;
  const std::string_view identifierField(identifier, static_cast<std::size_t>(at - identifier));
  at = PutMarkup(at, ",\"geometry\":");
  // The Z text's number, where the coordinates hold it already: copied, not found again.
  WrittenCoordinates coordinates{nullptr, nullptr};
  if (HasPosition(record)) {
    at = PutMarkup(at, "{\"type\":\"Point\",\"coordinates\":[");
    coordinates = WriteCoordinates(at, record, degreeDecimals);
    at = PutMarkup(coordinates.end, "]}");
  } else {
    at = PutMarkup(at, "null");
  }
  at = PutMarkup(at, ",\"properties\":{");
  // The names as the job wrote them once, or as each record looks at them.
  if (record.nameMarkup != nullptr) {
    at = CopyShortText(at, record.nameMarkup->jsonIdentifier);
    at = CopyShortText(at, identifierField);  // plain, as the id
    at = CopyShortText(at, record.nameMarkup->jsonZ);
  } else {
    at = WritePlainJsonField(at, names.identifier);
    if (at == nullptr) return nullptr;
    *at++ = ':';
    at = CopyShortText(at, identifierField);  // plain, as the id
    *at++ = ',';
    at = WritePlainJsonField(at, names.z);
    if (at == nullptr) return nullptr;
    *at++ = ':';
  }
  if (coordinates.zNumber != nullptr) {
    const std::size_t size = static_cast<std::size_t>(coordinates.end - coordinates.zNumber);
    at = CopyShortText(at, std::string_view(coordinates.zNumber, size));
  } else if (char* const number = WriteZNumberIfAny(at, record.zText)) {
    at = number;
  } else {
    at = WritePlainJsonField(at, record.zText);
  }
  for (std::size_t i = 0; at != nullptr && i < record.extraFields.size(); ++i) {
    *at++ = ',';
    at = WritePlainJsonField(at, ExtraFieldName(record, names, i));
    if (at == nullptr) break;
    *at++ = ':';
    at = WritePlainJsonField(at, record.extraFields[i]);
  }
  if (at == nullptr) return nullptr;
  return PutMarkup(at, "}}");
}

// The bytes of the identifier's and the Z field's property names, at most.
std::size_t NameRoom(const MapRecord& record, const FieldNames& names) {
  if (record.nameMarkup != nullptr) {
    return record.nameMarkup->jsonIdentifier.size() + record.nameMarkup->jsonZ.size();
  }
  return names.identifier.size() + names.z.size();
}

std::size_t FeatureRoom(const MapRecord& record, const FieldNames& names) {
  const std::size_t room = kFeatureMarkupRoom + 2 * kPropertyMarkupRoom +
                           2 * record.identifier.size() + NameRoom(record, names) +
                           2 * record.zText.size() + 32 + CoordinatesRoom(record);
  // The extra fields' room looked for only where there are any: the usual record has none.
  if (record.extraFields.empty()) return room;
  return room + kPropertyMarkupRoom * record.extraFields.size() + ExtraFieldsRoom(record, names);
}

// The Feature of any record, a text at a time. Kept out of line: the usual record
// then pays nothing for it.
[[gnu::noinline]] void AppendAnyFeature(std::string& out, const MapRecord& record,
                                        const FieldNames& names, TextEncoding encoding,
                                        int degreeDecimals) {
  out.append(kGeoJsonFeatureSeparator);
  // The identifier is the Feature's id too (RFC 7946, 3.2).
  out.append("{\"type\":\"Feature\",\"id\":");
  AppendJsonField(out, record.identifier, encoding);
  out.append(",\"geometry\":");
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
    AppendJsonField(out, ExtraFieldName(record, names, i), encoding);
    out.push_back(':');
    AppendJsonField(out, record.extraFields[i], encoding);
  }
  out.append("}}");
}

}  // namespace

void AppendGeoJsonHeader(std::string& out) {
  out.append("{\"type\":\"FeatureCollection\",\"features\":[");
}

void AppendGeoJsonFeature(std::string& out, const MapRecord& record, TextEncoding encoding,
                          int degreeDecimals) {
  const FieldNames& names = NamesOf(record);
  const bool written = WritesCoordinates(record, degreeDecimals) &&
                       AppendWritten(out, FeatureRoom(record, names), [&](char* at) {
                         return WritePlainFeature(at, record, names, degreeDecimals);
                       });
  if (!written) AppendAnyFeature(out, record, names, encoding, degreeDecimals);
}

void AppendGeoJsonFooter(std::string& out) { out.append("\n]}\n"); }

}  // namespace tanjova
