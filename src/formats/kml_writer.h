#pragma once
// Point records as a KML 2.2 document, for Google Earth and other map viewers: a
// Document of Placemarks, one per record, in UTF-8 whatever the input's encoding.
//
// Each Placemark holds the identifier as its <name>, the Z text and the extra fields as
// <ExtendedData> (<Data name="z">, <Data name="field5">, ... each with a <value>), and
// a <Point> with "longitude,latitude[,altitude]" when the record has a position. The
// fields stay apart as named data rather than one <description>, so that viewers list
// them as a table and programs read them back field by field.

#include <string>
#include <string_view>

#include "formats/map_record.h"
#include "formats/point_file_layout.h"
#include "text/utf8_text.h"

namespace tanjova {

// The XML declaration, <kml> and <Document> with `documentName` as its <name>.
void AppendKmlHeader(std::string& out, std::string_view documentName, TextEncoding encoding);

// One Placemark, on a line of its own. Longitude and latitude have `degreeDecimals`
// places; the altitude is the Z text when it is a number. Allocates only when `out`
// has no room.
void AppendKmlPlacemark(std::string& out, const MapRecord& record, TextEncoding encoding,
                        int degreeDecimals);

// A comment line of the input as an XML comment, made safe (see MakeXmlCommentSafe).
void AppendKmlComment(std::string& out, std::string_view commentLine, TextEncoding encoding);

// Closes the Document and the kml element.
void AppendKmlFooter(std::string& out);

}  // namespace tanjova
