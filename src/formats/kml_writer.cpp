#include "formats/kml_writer.h"

#include <charconv>

#include "formats/markup_escapes.h"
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
  out.append("<Placemark><name>");
  AppendXmlField(out, record.identifier, encoding);
  out.append("</name><ExtendedData>");
  AppendData(out, names.z, record.zText, encoding);
  for (std::size_t i = 0; i < record.extraFields.size(); ++i) {
    AppendData(
        out,
        names.ExtraName(static_cast<std::size_t>(record.firstExtraField) - kFirstExtraField + i),
        record.extraFields[i], encoding);
  }
  out.append("</ExtendedData>");
  if (HasPosition(record)) {
    out.append("<Point><coordinates>");
    AppendCoordinates(out, record, degreeDecimals);
    out.append("</coordinates></Point>");
  }
  out.append("</Placemark>\n");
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
