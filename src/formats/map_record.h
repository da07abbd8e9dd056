#pragma once
// A point record as the map formats (KML and GeoJSON) write it, and the texts they
// share: a field's text as UTF-8 and the numbers of a position.

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/column_names.h"
#include "formats/point_file_layout.h"
#include "text/utf8_text.h"

namespace tanjova {

struct MapRecord {
  std::string_view identifier;  // the field as it stands in the line, quotes included
  std::string_view zText;       // likewise
  std::span<const std::string_view> extraFields;  // fifth and later fields as they stand
  int firstExtraField = 5;                        // the field number of extraFields[0]
  double longitude, latitude;  // WGS84 degrees; NaN when the record has no result
  // The names of the fields (column_names.h); null for "id", "h" and "field5", ...
  const FieldNames* names = nullptr;
  // The height the path computed (metres), written as the altitude in place of the Z
  // text's number with `altitudeDecimals` places; NaN for the Z text's.
  double altitude = std::numeric_limits<double>::quiet_NaN();
  int altitudeDecimals = 7;
  // The text the altitude is read from, when not zText (zText with its decimal comma
  // made a point).
  std::optional<std::string_view> altitudeText = std::nullopt;
};

// The names of a record's fields: its own, or the defaults of a latitude and longitude
// target.
const FieldNames& NamesOf(const MapRecord& record);

// Appends the Z text's number as JSON and the altitudes write it (shortest round trip);
// false, appending nothing, when the text is no number.
bool AppendZNumberIfAny(std::string& out, std::string_view zText);

// Both coordinates are finite: the record has a position.
bool HasPosition(const MapRecord& record);

// Appends the text a field holds as UTF-8 (see AppendAsUtf8): a field that begins with
// a double quote loses its quotes and each "" inside stands for one quote; anything
// after the closing quote is kept.
void AppendFieldText(std::string& out, std::string_view field, TextEncoding encoding);

// Appends the position as KML and GeoJSON both write it, "longitude,latitude" with
// `degreeDecimals` places as AppendFixed writes them but never as a negative zero
// ("-0.000" is written "0.000"), then the altitude: the computed one where the record
// has it, else the Z text's (AppendAltitudeIfAny). Returns where in `out` the number
// of the Z text itself (zText, as AppendZNumberIfAny writes it) starts when the
// altitude is that number, for a writer that writes it again; else std::string::npos.
std::size_t AppendCoordinates(std::string& out, const MapRecord& record, int degreeDecimals);

// Appends ",<altitude>" when the Z text (its quotes dropped) reads as a decimal number
// (ReadDecimalNumberIfAny): the shortest text that reads back as the same double, and
// "0" for a negative zero. Appends nothing otherwise.
void AppendAltitudeIfAny(std::string& out, std::string_view zText);

}  // namespace tanjova
