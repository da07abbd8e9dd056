#include "formats/kml_writer.h"

#include <charconv>

#include "formats/markup_escapes.h"
#include "text/short_copy.h"
#include "text/utf8_text.h"

namespace tanjova {

namespace {

// Appends a field's text (see AppendFieldText), escaped for XML.
void AppendXmlField(std::string& out, std::string_view field, TextEncoding encoding) {
  if (IsPlainXmlText(field)) {
    out.append(field);
    return;
  }
  const std::size_t from = out.size();
  AppendFieldText(out, field, encoding);
  EscapeXmlText(out, from);
}

// A Data element; `name` is a field of the input's header or a name of ours.
void AppendData(std::string& out, std::string_view name, std::string_view field,
                TextEncoding encoding) {
  out.append("<Data name=\"");
  AppendXmlField(out, name, encoding);
  out.append("\"><value>");
  AppendXmlField(out, field, encoding);
  out.append("</value></Data>");
}

// The constant markup of a Data element, and of a Placemark besides its Data.
constexpr std::size_t kDataMarkupRoom = 40;
constexpr std::size_t kPlacemarkMarkupRoom = 128;

// A Data element whose name and value are plain (IsPlainXmlText), written at `at`;
// nullptr when one is not.
[[gnu::always_inline]] inline char* WritePlainData(char* at, std::string_view name,
                                                  std::string_view field) {
  at = PutMarkup(at, "<Data name=\"");
  at = CopyPlainXmlText(at, name);
  if (at == nullptr) return nullptr;
  at = PutMarkup(at, "\"><value>");
  at = CopyPlainXmlText(at, field);
  if (at == nullptr) return nullptr;
  return PutMarkup(at, "</value></Data>");
}

// The Placemark of AppendKmlPlacemark written at `at` (room: PlacemarkRoom) when every
// text of it is plain and WriteCoordinates takes its places; nullptr otherwise. The
// usual record: no conversion, no escape, one append.
char* WritePlainPlacemark(char* at, const MapRecord& record, const FieldNames& names,
                          int degreeDecimals) {
  at = PutMarkup(at, "<Placemark><name>");
  at = CopyPlainXmlText(at, record.identifier);
  if (at == nullptr) return nullptr;
  at = PutMarkup(at, "</name><ExtendedData><Data name=\"");
  at = CopyPlainXmlText(at, names.z);
  if (at == nullptr) return nullptr;
  at = PutMarkup(at, "\"><value>");
  // The usual Z text, a number as it stands, is plain and written as the altitude too.
  const bool zShortest = IsShortestDecimal(record.zText);
  at = zShortest ? CopyShortText(at, record.zText) : CopyPlainXmlText(at, record.zText);
  if (at == nullptr) return nullptr;
  at = PutMarkup(at, "</value></Data>");
  for (std::size_t i = 0; at != nullptr && i < record.extraFields.size(); ++i) {
    at = WritePlainData(at, ExtraFieldName(record, names, i), record.extraFields[i]);
  }
  if (at == nullptr) return nullptr;
  at = PutMarkup(at, "</ExtendedData>");
  if (HasPosition(record)) {
    at = PutMarkup(at, "<Point><coordinates>");
    at = WriteCoordinates(at, record, degreeDecimals, zShortest).end;
    at = PutMarkup(at, "</coordinates></Point>");
  }
  return PutMarkup(at, "</Placemark>\n");
}

std::size_t PlacemarkRoom(const MapRecord& record, const FieldNames& names) {
  const std::size_t room = kPlacemarkMarkupRoom + kDataMarkupRoom + record.identifier.size() +
                           names.z.size() + record.zText.size() + CoordinatesRoom(record);
  // The extra fields' room looked for only where there are any: the usual record has none.
  if (record.extraFields.empty()) return room;
  return room + kDataMarkupRoom * record.extraFields.size() + ExtraFieldsRoom(record, names);
}

// The Placemark of any record, a text at a time. Kept out of line: the usual record
// then pays nothing for it.
[[gnu::noinline]] void AppendAnyPlacemark(std::string& out, const MapRecord& record,
                                          const FieldNames& names, TextEncoding encoding,
                                          int degreeDecimals) {
  out.append("<Placemark><name>");
  AppendXmlField(out, record.identifier, encoding);
  out.append("</name><ExtendedData>");
  AppendData(out, names.z, record.zText, encoding);
  for (std::size_t i = 0; i < record.extraFields.size(); ++i) {
    AppendData(out, ExtraFieldName(record, names, i), record.extraFields[i], encoding);
  }
  out.append("</ExtendedData>");
  if (HasPosition(record)) {
    out.append("<Point><coordinates>");
    AppendCoordinates(out, record, degreeDecimals);
    out.append("</coordinates></Point>");
  }
  out.append("</Placemark>\n");
}

}  // namespace

void AppendKmlHeader(std::string& out, std::string_view documentName, TextEncoding encoding) {
  out.append(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
      "<Document>\n<name>");
  const std::size_t from = out.size();
  // The name comes from the file system, not from the file's text: UTF-8 where it is
  // valid UTF-8, whatever the text's encoding.
  Utf8Scan name;
  name.Feed(documentName);
  name.Finish();
  AppendAsUtf8(out, documentName, name.Valid() ? TextEncoding::kUtf8 : encoding);
  EscapeXmlText(out, from);
  out.append("</name>\n");
}

void AppendKmlPlacemark(std::string& out, const MapRecord& record, TextEncoding encoding,
                        int degreeDecimals) {
  const FieldNames& names = NamesOf(record);
  const bool written = WritesCoordinates(record, degreeDecimals) &&
                       AppendWritten(out, PlacemarkRoom(record, names), [&](char* at) {
                         return WritePlainPlacemark(at, record, names, degreeDecimals);
                       });
  if (!written) AppendAnyPlacemark(out, record, names, encoding, degreeDecimals);
}

void AppendKmlComment(std::string& out, std::string_view commentLine, TextEncoding encoding) {
  out.append("<!-- ");
  const std::size_t from = out.size();
  AppendAsUtf8(out, commentLine, encoding);
  MakeXmlCommentSafe(out, from);
  out.append(" -->\n");
}

void AppendKmlFooter(std::string& out) { out.append("</Document>\n</kml>\n"); }

}  // namespace tanjova
