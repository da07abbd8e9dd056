// Any record and comment line, in either encoding, written as KML and as GeoJSON.
//
// Both documents parse (libxml2, nlohmann::json), hold one Placemark / Feature, and give
// back the record's text as valid UTF-8: exactly in JSON, and in XML with the characters
// XML cannot hold as U+FFFD. Coordinates are numbers either parser reads, worth the
// position to the last decimal; the altitude is the Z number exactly.
//
// The input: a byte of flags (the encoding, the decimals, whether the coordinates are
// any doubles or degrees of 7 decimals), 16 bytes of longitude and latitude, then the
// identifier, the Z text and the extra fields, apart at each LF.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fields.h"
#include "formats/geojson_writer.h"
#include "formats/kml_writer.h"
#include "formats/map_record.h"
#include "formats/point_document.h"
#include "fuzz_check.h"
#include "text/decimal_reading.h"
#include "text/utf8_text.h"

using namespace tanjova;

namespace {

// Counts only the ASCII digits 0 to 9.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as JSON writes one: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
  // Shared position: the digits lambda and every test below advance the same index.
  std::size_t at = 0;
  // Moves `at` past a run of digits and returns how many it passed; from 0 on "12e5" it returns 2
  // and leaves `at` at 2.
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at - start;
  };
  if (at < text.size() && text[at] == '-') ++at;
  // The first position after an optional minus, so the leading-zero test can look at the integer
  // part's first digit.
  const std::size_t integer = at;
  // Needs at least one integer digit, and no leading zero before further digits: "0" and "0.5"
  // pass, "012" fails. text[integer] is read only after digits() found one, so it is in range.
  if (digits() == 0 || (text[integer] == '0' && at - integer > 1)) return false;
  // A point must be followed by at least one digit, so "1." fails.
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (digits() == 0) return false;
  }
  // The exponent may carry a sign but needs digits: "1e+" fails and "1E-7" passes.
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (digits() == 0) return false;
  }
  // Anything left over, such as a blank or a second point, rejects the text.
  return at == text.size();
}

// Cuts at each LF and always returns at least one part: "" gives one empty part and "a\n" gives
// "a" and "". The parts view `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    parts.push_back(text.substr(at, end - at));
    if (end == text.size()) return parts;
    at = end + 1;
  }
}

// A field's text as UTF-8, and as an XML parser gives it back.
std::string Utf8Of(std::string_view field, TextEncoding encoding) {
  // AppendFieldText converts the field from `encoding`; the scan gets all the text through Feed
  // and then Finish before it is asked whether the text is valid UTF-8.
  std::string text;
  AppendFieldText(text, field, encoding);
  Utf8Scan scan;
  scan.Feed(text);
  scan.Finish();
  FUZZ_CHECK(scan.Valid(), "%s as UTF-8 is %s", Shown(field).c_str(), Shown(text).c_str());
  return text;
}

// Replaces each control byte other than tab, LF and CR, and each three-byte sequence of U+FFFE or
// U+FFFF, with kReplacementCharacter. All other bytes, multibyte ones included, are copied as they
// are.
std::string AsXmlReadsIt(std::string_view utf8) {
  std::string text;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(utf8[at]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      text += kReplacementCharacter;
    } else if (utf8.substr(at, 3) == "\xEF\xBF\xBE" || utf8.substr(at, 3) == "\xEF\xBF\xBF") {
      text += kReplacementCharacter;
      // Together with the loop's own step, this skips all three bytes of the replaced sequence.
      at += 2;
    } else {
      text.push_back(static_cast<char>(c));
    }
  }
  return text;
}

std::string Content(const xmlNode* node) {
  // libxml2 hands back its own copy of the text, so it is copied into the string and then released
  // with xmlFree.
  xmlChar* content = xmlNodeGetContent(node);
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

// Returns the first element child with the given name. A null parent gives null, so lookups chain,
// as in Child(Child(kml, "Document"), "Placemark").
xmlNode* Child(xmlNode* parent, const char* name) {
  for (xmlNode* child = parent != nullptr ? parent->children : nullptr; child != nullptr;
       child = child->next) {
    if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST name)) return child;
  }
  return nullptr;
}

// Checks the coordinates of a position: each a number as JSON writes one, worth the
// value to half a unit of the last decimal, and the altitude exactly.
void CheckCoordinates(std::string_view text, const MapRecord& record, int decimals,
                      std::optional<double> altitude) {
  std::vector<double> values;
  std::string joined(text);
  // Turning the commas into LF lets Split cut "lon,lat" or "lon,lat,alt" into its numbers.
  std::replace(joined.begin(), joined.end(), ',', '\n');
  const std::vector<std::string_view> numbers = Split(joined);
  FUZZ_CHECK(numbers.size() == (altitude ? 3u : 2u), "coordinates %s", Shown(text).c_str());
  for (const std::string_view number : numbers) {
    FUZZ_CHECK(IsJsonNumber(number), "coordinate %s", Shown(number).c_str());
    values.push_back(std::strtod(std::string(number).c_str(), nullptr));
  }
  const double expected[] = {record.longitude, record.latitude};
  for (int i = 0; i < 2; ++i) {
    // Half a unit of the last decimal, plus one relative step of the double. With 7 decimals and a
    // longitude of 10, that is 5e-8 plus about 2.2e-15.
    const double bound = 0.5 * std::pow(10.0, -decimals) + std::abs(expected[i]) * 0x1p-52;
    FUZZ_CHECK(std::abs(values[i] - expected[i]) <= bound, "%.17g written %s", expected[i],
               Shown(text).c_str());
  }
  // The altitude is written from the Z text, so it must read back as exactly the same double.
  if (altitude) {
    FUZZ_CHECK(values[2] == *altitude, "altitude %.17g written %s", *altitude, Shown(text).c_str());
  }
}

void CheckKml(const MapRecord& record, std::string_view comment, TextEncoding encoding,
              int decimals, std::optional<double> altitude) {
  std::string out;
  // The comment goes in before and after the Placemark, so the document must parse and keep its
  // one Placemark whatever the comment holds.
  AppendKmlHeader(out, record.identifier, encoding);
  AppendKmlComment(out, comment, encoding);
  AppendKmlPlacemark(out, record, encoding, decimals);
  AppendKmlComment(out, comment, encoding);
  AppendKmlFooter(out);
  // XML_PARSE_NONET keeps the parser from reaching the network; the two other flags keep libxml2
  // from printing its errors and warnings.
  xmlDoc* document = xmlReadMemory(out.data(), static_cast<int>(out.size()), "fuzz.kml", nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  FUZZ_CHECK(document != nullptr, "KML does not parse: %s", Shown(out, 2000).c_str());
  xmlNode* kml = xmlDocGetRootElement(document);
  xmlNode* placemark = Child(Child(kml, "Document"), "Placemark");
  FUZZ_CHECK(placemark != nullptr, "no Placemark: %s", Shown(out, 2000).c_str());
  const std::string name = Content(Child(placemark, "name"));
  // The name must equal the identifier as UTF-8, with the substitutions an XML parser makes.
  const std::string expected = AsXmlReadsIt(Utf8Of(record.identifier, encoding));
  FUZZ_CHECK(name == expected, "name %s, expected %s", Shown(name).c_str(),
             Shown(expected).c_str());
  xmlNode* data = Child(Child(placemark, "ExtendedData"), "Data");
  std::size_t fields = 0;
  // Whitespace text nodes between the Data elements are skipped. The first Data holds the Z text,
  // and each one after it holds the next extra field in order.
  for (; data != nullptr; data = data->next) {
    if (data->type != XML_ELEMENT_NODE) continue;
    const std::string value = Content(Child(data, "value"));
    const std::string_view field = fields == 0 ? record.zText : record.extraFields[fields - 1];
    FUZZ_CHECK(value == AsXmlReadsIt(Utf8Of(field, encoding)), "Data %zu: %s", fields,
               Shown(value).c_str());
    ++fields;
  }
  FUZZ_CHECK(fields == 1 + record.extraFields.size(), "%zu Data", fields);
  xmlNode* point = Child(placemark, "Point");
  // A Point is present exactly when the record has a position.
  FUZZ_CHECK((point != nullptr) == HasPosition(record), "Point: %s", Shown(out, 2000).c_str());
  if (point != nullptr) {
    CheckCoordinates(Content(Child(point, "coordinates")), record, decimals, altitude);
  }
  xmlFreeDoc(document);
}

void CheckGeoJson(const MapRecord& record, TextEncoding encoding, int decimals,
                  std::optional<double> altitude) {
  // Two Features, as the job writes them: the first without its separator.
  PointDocument geoJson(OutputFormat::kGeoJson, "fuzz", encoding, false);
  std::string out;
  geoJson.AppendStart(out);
  for (int i = 0; i < 2; ++i) {
    const std::size_t start = out.size();
    AppendGeoJsonFeature(out, record, encoding, decimals);
    geoJson.TakeRecord(out, start);
  }
  geoJson.AppendEnd(out);
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(out);
  } catch (const nlohmann::json::exception& e) {
    // FUZZ_CHECK(false, ...) turns a parse exception into a reported failure that shows the text.
    FUZZ_CHECK(false, "GeoJSON does not parse (%s): %s", e.what(), Shown(out, 2000).c_str());
  }
  FUZZ_CHECK(document["type"] == "FeatureCollection" && document["features"].size() == 2, "%s",
             Shown(out, 2000).c_str());
  for (const nlohmann::json& feature : document["features"]) {
    FUZZ_CHECK(feature["id"] == Utf8Of(record.identifier, encoding), "Feature id %s",
               Shown(feature["id"].dump()).c_str());
    const nlohmann::json& properties = feature["properties"];
    FUZZ_CHECK(properties["id"] == Utf8Of(record.identifier, encoding), "id %s",
               Shown(properties["id"].dump()).c_str());
    // Z a number where it reads as one, else its text.
    const nlohmann::json& z = properties["h"];
    // When the Z text reads as a number, "h" must be a JSON number equal to it; otherwise "h" is
    // the Z text as a string.
    FUZZ_CHECK(altitude ? z.is_number() && z.get<double>() == (*altitude == 0.0 ? 0.0 : *altitude)
                        : z == Utf8Of(record.zText, encoding),
               "h %s", Shown(z.dump()).c_str());
    // The properties are "id", "h" and one entry per extra field; the first extra field is named
    // field5.
    FUZZ_CHECK(properties.size() == 2 + record.extraFields.size(), "%zu properties",
               properties.size());
    for (std::size_t i = 0; i < record.extraFields.size(); ++i) {
      FUZZ_CHECK(
          properties["field" + std::to_string(5 + i)] == Utf8Of(record.extraFields[i], encoding),
          "field %zu", 5 + i);
    }
    const nlohmann::json& geometry = feature["geometry"];
    // The geometry is null exactly when the record has no position, and then its coordinates are
    // not checked.
    FUZZ_CHECK(geometry.is_null() != HasPosition(record), "geometry %s",
               Shown(geometry.dump()).c_str());
    if (geometry.is_null()) continue;
    const nlohmann::json& coordinates = geometry["coordinates"];
    FUZZ_CHECK(coordinates.size() == (altitude ? 3u : 2u), "%s", Shown(out, 2000).c_str());
    const double bound = 0.5 * std::pow(10.0, -decimals);
    FUZZ_CHECK(std::abs(coordinates[0].get<double>() - record.longitude) <=
                   bound + std::abs(record.longitude) * 0x1p-52,
               "longitude %.17g: %s", record.longitude, Shown(out, 2000).c_str());
    FUZZ_CHECK(std::abs(coordinates[1].get<double>() - record.latitude) <=
                   bound + std::abs(record.latitude) * 0x1p-52,
               "latitude %.17g: %s", record.latitude, Shown(out, 2000).c_str());
    if (altitude) FUZZ_CHECK(coordinates[2].get<double>() == *altitude, "altitude");
  }
}

double CoordinateOf(const std::uint8_t* bytes, bool anyDouble) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, bytes, sizeof bits);
  // Any bit pattern, NaN and infinities included.
  if (anyDouble) return std::bit_cast<double>(bits);
  // The low 32 bits as a signed count of 1e-7 degrees: 1234567890 gives 123.456789, and the range
  // is about ±214.748 degrees.
  return static_cast<double>(static_cast<std::int32_t>(bits)) / 1e7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One flag byte and two 8-byte coordinates come before the text.
  if (size < 17) return 0;
  const std::uint8_t flags = data[0];
  const TextEncoding encoding = flags & 1 ? TextEncoding::kLatin1 : TextEncoding::kUtf8;
  // Bits 1 to 7 give 0 to 20 decimals. For example, flags 0x85 give Latin-1, any doubles and 66 %
  // 21 = 3 decimals.
  const int decimals = (flags >> 1) % 21;
  const bool anyDouble = (flags & 0x80) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 17, size - 17);
  // Split always returns a first part, so parts[0] exists even for empty text.
  const std::vector<std::string_view> parts = Split(text);
  const std::string_view zText = parts.size() > 1 ? parts[1] : std::string_view();
  const std::span<const std::string_view> extras =
      parts.size() > 2 ? std::span(parts).subspan(2) : std::span<const std::string_view>();
  const MapRecord record{parts[0],
                         zText,
                         extras,
                         5,
                         CoordinateOf(data + 1, anyDouble),
                         CoordinateOf(data + 9, anyDouble)};
  // When the Z text does not read as a number, there is no altitude: the coordinates hold two
  // values and "h" is text.
  const std::optional<double> altitude = ReadDecimalNumberIfAny(FieldValue(zText));
  // This comment holds "--" and ends with "-", neither of which XML allows inside a comment, so
  // the KML parse shows how AppendKmlComment writes them.
  std::string comment = "#";
  comment.append(parts[0]).append("--").append(zText).append("-");
  CheckKml(record, comment, encoding, decimals, altitude);
  CheckGeoJson(record, encoding, decimals, altitude);
  return 0;
}
