// The KML and GeoJSON writers: documents of awkward records parsed back by a real XML
// parser (libxml2) and a real JSON parser (nlohmann::json).
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <memory>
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
#include "text/decimal_reading.h"

using namespace tanjova;

namespace {

// A record as a point file holds it, and what a map document must give back for it.
struct Row {
  std::string_view identifier;
  std::string_view zText;
  std::vector<std::string_view> extraFields;
  double longitude, latitude;
  // Expected: the texts in UTF-8, and the coordinates as written (none without a
  // position).
  std::string_view name;
  std::string_view z;
  std::vector<std::string_view> extras;
  std::optional<std::string_view> coordinates;
};

constexpr int kDecimals = 7;

// clang-format off
const std::vector<Row> kUtf8Rows = {
    {"P1", "12.5", {}, 101.5, 3.25, "P1", "12.5", {}, "101.5000000,3.2500000,12.5"},
    // Quoted fields: the quotes go, "" is one quote, the delimiter inside stays.
    {"\"A<&>\"\"1\"\", x\"", "\"7\"", {"it's ]]> here", "\"q,\"\"x\"\"\""}, 100.0, 2.0,
     "A<&>\"1\", x", "7", {"it's ]]> here", "q,\"x\""}, "100.0000000,2.0000000,7"},
    // UTF-8 kept, invalid UTF-8 as U+FFFD, tab and CR kept, C0 controls XML cannot hold.
    {"caf\xC3\xA9", "", {"\xFF" "bad", "a\tb\rc", "c\x01" "d"}, -0.00000001, -1e-9,
     "caf\xC3\xA9", "", {"\xEF\xBF\xBD" "bad", "a\tb\rc", "c\x01" "d"}, "0.0000000,0.0000000"},
    // No position: no Point; a Z that is no number gives no altitude.
    {"no result", "abc", {"", "e"}, NAN, 1.0, "no result", "abc", {"", "e"}, std::nullopt},
    {"inf", "-0", {}, INFINITY, 1.0, "inf", "-0", {}, std::nullopt},
    {"negative zero height", "\"-0.0\"", {}, 1.0, 2.0, "negative zero height", "-0.0", {},
     "1.0000000,2.0000000,0"},
    {"long height", "1e-7", {}, 1.0, 2.0, "long height", "1e-7", {}, "1.0000000,2.0000000,1e-07"},
};
const std::vector<Row> kLatin1Rows = {
    {"caf\xE9 \xB0", "\xB5", {"\xFF"}, 101.0, 3.0, "caf\xC3\xA9 \xC2\xB0", "\xC2\xB5",
     {"\xC3\xBF"}, "101.0000000,3.0000000"},
};
// clang-format on

MapRecord RecordOf(const Row& row) {
  return {row.identifier, row.zText, row.extraFields, 5, row.longitude, row.latitude};
}

// The expected XML text of a field: XML cannot hold the control byte 01, which stands
// as U+FFFD there (JSON keeps it as \u0001).
std::string ExpectedXml(std::string_view text) {
  std::string expected;
  for (const char c : text)
    expected += c == '\x01' ? std::string("\xEF\xBF\xBD") : std::string(1, c);
  return expected;
}

std::string Kml(const std::vector<Row>& rows, TextEncoding encoding,
                const std::vector<std::string_view>& comments) {
  std::string out;
  AppendKmlHeader(out, "points <&> 1", encoding);
  for (const std::string_view comment : comments) AppendKmlComment(out, comment, encoding);
  for (const Row& row : rows) AppendKmlPlacemark(out, RecordOf(row), encoding, kDecimals);
  AppendKmlFooter(out);
  return out;
}

// A GeoJSON document as the job writes it: the first Feature's separator dropped.
std::string GeoJson(const std::vector<Row>& rows, TextEncoding encoding) {
  PointDocument document(OutputFormat::kGeoJson, "points", encoding, false);
  std::string out;
  document.AppendStart(out);
  for (const Row& row : rows) {
    const std::size_t start = out.size();
    AppendGeoJsonFeature(out, RecordOf(row), encoding, kDecimals);
    document.TakeRecord(out, start);
  }
  document.AppendEnd(out);
  return out;
}

using XmlDocument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

XmlDocument ParseXml(const std::string& text) {
  return XmlDocument(xmlReadMemory(text.data(), static_cast<int>(text.size()), "test.kml", nullptr,
                                   XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                     &xmlFreeDoc);
}

std::vector<xmlNode*> Children(xmlNode* parent, const char* name) {
  std::vector<xmlNode*> children;
  for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, BAD_CAST name)) {
      children.push_back(child);
    }
  }
  return children;
}

xmlNode* OnlyChild(xmlNode* parent, const char* name) {
  const std::vector<xmlNode*> children = Children(parent, name);
  EXPECT_EQ(children.size(), 1u) << name << " in " << parent->name;
  return children.empty() ? nullptr : children[0];
}

std::string Content(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, BAD_CAST name);
  std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "(none)";
  xmlFree(value);
  return text;
}

void CheckKml(const std::vector<Row>& rows, TextEncoding encoding) {
  const std::string text = Kml(rows, encoding, {});
  const XmlDocument document = ParseXml(text);
  ASSERT_NE(document, nullptr) << text;
  xmlNode* kml = xmlDocGetRootElement(document.get());
  ASSERT_STREQ(reinterpret_cast<const char*>(kml->name), "kml");
  ASSERT_NE(kml->ns, nullptr);
  EXPECT_STREQ(reinterpret_cast<const char*>(kml->ns->href), "http://www.opengis.net/kml/2.2");
  xmlNode* kmlDocument = OnlyChild(kml, "Document");
  ASSERT_NE(kmlDocument, nullptr);
  EXPECT_EQ(Content(OnlyChild(kmlDocument, "name")), "points <&> 1");
  const std::vector<xmlNode*> placemarks = Children(kmlDocument, "Placemark");
  ASSERT_EQ(placemarks.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    xmlNode* placemark = placemarks[i];
    EXPECT_EQ(Content(OnlyChild(placemark, "name")), row.name);
    const std::vector<xmlNode*> data = Children(OnlyChild(placemark, "ExtendedData"), "Data");
    ASSERT_EQ(data.size(), 1 + row.extras.size());
    EXPECT_EQ(Attribute(data[0], "name"), "h");
    EXPECT_EQ(Content(OnlyChild(data[0], "value")), row.z);
    for (std::size_t e = 0; e < row.extras.size(); ++e) {
      EXPECT_EQ(Attribute(data[1 + e], "name"), "field" + std::to_string(5 + e));
      EXPECT_EQ(Content(OnlyChild(data[1 + e], "value")), ExpectedXml(row.extras[e]));
    }
    const std::vector<xmlNode*> points = Children(placemark, "Point");
    if (!row.coordinates) {
      EXPECT_TRUE(points.empty());
      continue;
    }
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(Content(OnlyChild(points[0], "coordinates")), *row.coordinates);
  }
}

TEST(KmlWriter, WritesAKml22DocumentThatParsesBackToTheRecordsText) {
  CheckKml(kUtf8Rows, TextEncoding::kUtf8);
  CheckKml(kLatin1Rows, TextEncoding::kLatin1);
  CheckKml({}, TextEncoding::kUtf8);
}

TEST(KmlWriter, WritesAPlacemarkOnALine) {
  std::string out;
  AppendKmlPlacemark(out, RecordOf(kUtf8Rows[1]), TextEncoding::kUtf8, 2);
  EXPECT_EQ(out,
            "<Placemark><name>A&lt;&amp;&gt;&quot;1&quot;, x</name><ExtendedData>"
            "<Data name=\"h\"><value>7</value></Data>"
            "<Data name=\"field5\"><value>it&apos;s ]]&gt; here</value></Data>"
            "<Data name=\"field6\"><value>q,&quot;x&quot;</value></Data></ExtendedData>"
            "<Point><coordinates>100.00,2.00,7</coordinates></Point></Placemark>\n");
}

// The document's name is a file name: UTF-8 where it is valid UTF-8, whatever the
// encoding of the file's text; otherwise read in that encoding.
TEST(KmlWriter, NamesTheDocumentInUtf8) {
  const struct {
    std::string_view name;
    TextEncoding encoding;
    std::string_view written;
  } cases[] = {
      {"titik-caf\xC3\xA9.csv", TextEncoding::kLatin1, "titik-caf\xC3\xA9.csv"},
      {"titik-caf\xC3\xA9.csv", TextEncoding::kUtf8, "titik-caf\xC3\xA9.csv"},
      {"titik-caf\xE9.csv", TextEncoding::kLatin1, "titik-caf\xC3\xA9.csv"},
      {"a<b.csv", TextEncoding::kLatin1, "a&lt;b.csv"},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendKmlHeader(out, c.name, c.encoding);
    EXPECT_NE(out.find("<name>" + std::string(c.written) + "</name>"), std::string::npos) << out;
  }
}

TEST(KmlWriter, MakesAnyCommentLineSafe) {
  const std::vector<std::string_view> comments = {
      "# plain", "#--", "# a -- b --- c -", "-", "# <&> ]]> \x01\r\n", "# caf\xE9 \xEF\xBF\xBE"};
  for (const TextEncoding encoding : {TextEncoding::kUtf8, TextEncoding::kLatin1}) {
    const std::string text = Kml(kUtf8Rows, encoding, comments);
    const XmlDocument document = ParseXml(text);
    ASSERT_NE(document, nullptr) << text;
    std::vector<std::string> found;
    for (xmlNode* node = OnlyChild(xmlDocGetRootElement(document.get()), "Document")->children;
         node != nullptr; node = node->next) {
      if (node->type == XML_COMMENT_NODE) found.push_back(Content(node));
    }
    ASSERT_EQ(found.size(), comments.size());
    EXPECT_EQ(found[0], " # plain ");
    EXPECT_EQ(found[1], " #- -  ");
    EXPECT_EQ(found[2], " # a - - b - - - c -  ");
    EXPECT_EQ(found[3], " -  ");
    EXPECT_EQ(found[4], " # <&> ]]> \xEF\xBF\xBD\n ");  // CR LF read as LF
    EXPECT_EQ(found[5], encoding == TextEncoding::kUtf8
                            ? " # caf\xEF\xBF\xBD \xEF\xBF\xBD "
                            : " # caf\xC3\xA9 \xC3\xAF\xC2\xBF\xC2\xBE ");
  }
}

void CheckGeoJson(const std::vector<Row>& rows, TextEncoding encoding) {
  const std::string text = GeoJson(rows, encoding);
  nlohmann::json document;
  ASSERT_NO_THROW(document = nlohmann::json::parse(text)) << text;
  EXPECT_EQ(document.size(), 2u);
  EXPECT_EQ(document["type"], "FeatureCollection");
  const nlohmann::json& features = document["features"];
  ASSERT_TRUE(features.is_array());
  ASSERT_EQ(features.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    const nlohmann::json& feature = features[i];
    EXPECT_EQ(feature["type"], "Feature");
    EXPECT_EQ(feature["id"], row.name);
    const nlohmann::json& properties = feature["properties"];
    EXPECT_EQ(properties.size(), 2 + row.extras.size());
    EXPECT_EQ(properties["id"], row.name);
    // Z a number where its text reads as one, else the text.
    const std::optional<double> z = ReadDecimalNumberIfAny(FieldValue(row.zText));
    if (z) {
      ASSERT_TRUE(properties["h"].is_number()) << properties["h"];
      EXPECT_EQ(properties["h"].get<double>(), *z == 0.0 ? 0.0 : *z);
    } else {
      EXPECT_EQ(properties["h"], row.z);
    }
    for (std::size_t e = 0; e < row.extras.size(); ++e) {
      EXPECT_EQ(properties["field" + std::to_string(5 + e)], row.extras[e]);
    }
    const nlohmann::json& geometry = feature["geometry"];
    if (!row.coordinates) {
      EXPECT_TRUE(geometry.is_null());
      continue;
    }
    EXPECT_EQ(geometry["type"], "Point");
    const nlohmann::json& coordinates = geometry["coordinates"];
    ASSERT_TRUE(coordinates.is_array());
    std::string joined;
    for (const nlohmann::json& number : coordinates) {
      ASSERT_TRUE(number.is_number());
      joined += (joined.empty() ? "" : ",") + number.dump();
    }
    // nlohmann prints numbers its own way: compare the values.
    std::vector<double> expected;
    for (std::string_view rest = *row.coordinates; !rest.empty();) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      expected.push_back(std::stod(std::string(rest.substr(0, comma))));
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    ASSERT_EQ(coordinates.size(), expected.size()) << joined;
    for (std::size_t c = 0; c < expected.size(); ++c) {
      EXPECT_EQ(coordinates[c].get<double>(), expected[c]) << joined;
    }
  }
}

TEST(GeoJsonWriter, WritesAFeatureCollectionThatParsesBackToTheRecordsText) {
  CheckGeoJson(kUtf8Rows, TextEncoding::kUtf8);
  CheckGeoJson(kLatin1Rows, TextEncoding::kLatin1);
  CheckGeoJson({}, TextEncoding::kUtf8);
}

TEST(GeoJsonWriter, WritesTheSeparatorBeforeEachFeature) {
  std::string out;
  AppendGeoJsonFeature(out, RecordOf(kUtf8Rows[1]), TextEncoding::kUtf8, 2);
  EXPECT_EQ(out,
            ",\n{\"type\":\"Feature\",\"id\":\"A<&>\\\"1\\\", x\",\"geometry\":{\"type\":"
            "\"Point\",\"coordinates\":[100.00,2.00,7]},\"properties\":{\"id\":\"A<&>\\\"1\\\", "
            "x\",\"h\":7,"
            "\"field5\":\"it's ]]> here\",\"field6\":\"q,\\\"x\\\"\"}}");
  out.clear();
  AppendGeoJsonFeature(out, RecordOf(kUtf8Rows[2]), TextEncoding::kUtf8, 2);
  EXPECT_NE(out.find("\"field7\":\"c\\u0001d\""), std::string::npos) << out;
}

// The names a header gave the fields, and the altitude a datum shift computed, as both
// map formats write them.
TEST(MapFormats, WriteTheHeadersNamesAndTheComputedAltitude) {
  const FieldNames names{"\"Stn\"", "Ht<m>", {"desc", "", "\"re\"\"mark\""}};
  const std::vector<std::string_view> extras = {"pier", "x", "y", "z"};
  MapRecord record{"P1", "100", extras, 5, 101.5, 3.25};
  record.names = &names;
  record.altitude = 96.4712345678;
  record.altitudeDecimals = 3;

  std::string kml;
  AppendKmlPlacemark(kml, record, TextEncoding::kUtf8, 2);
  EXPECT_EQ(kml,
            "<Placemark><name>P1</name><ExtendedData>"
            "<Data name=\"Ht&lt;m&gt;\"><value>100</value></Data>"
            "<Data name=\"desc\"><value>pier</value></Data>"
            "<Data name=\"field6\"><value>x</value></Data>"
            "<Data name=\"re&quot;mark\"><value>y</value></Data>"
            "<Data name=\"field8\"><value>z</value></Data></ExtendedData>"
            "<Point><coordinates>101.50,3.25,96.471</coordinates></Point></Placemark>\n");

  std::string json;
  AppendGeoJsonFeature(json, record, TextEncoding::kUtf8, 2);
  const nlohmann::json feature = nlohmann::json::parse(json.substr(2));
  EXPECT_EQ(feature["id"], "P1");
  EXPECT_EQ(feature["properties"], nlohmann::json({{"Stn", "P1"},
                                                   {"Ht<m>", 100},
                                                   {"desc", "pier"},
                                                   {"field6", "x"},
                                                   {"re\"mark", "y"},
                                                   {"field8", "z"}}));
  EXPECT_EQ(feature["geometry"]["coordinates"], nlohmann::json({101.5, 3.25, 96.471}));
}

// The names' markup a job works out once gives the Features that each record's own look
// at the names gives: plain names, names to escape (in quotes, with a quote, a control,
// Latin-1 text) and the defaults.
TEST(GeoJsonWriter, WritesTheNamesMarkupAsTheNames) {
  const FieldNames headerNames[] = {
      DefaultMapFieldNames(),
      {"Stn", "Height", {}},
      {"\"St\"\"n\"", "H\x01t\\<m>", {"desc"}},
      {"caf\xE9", "\xB5", {}},
  };
  for (const TextEncoding encoding : {TextEncoding::kUtf8, TextEncoding::kLatin1}) {
    for (const FieldNames& names : headerNames) {
      const MapNameMarkup markup = MapNameMarkupOf(names, encoding);
      for (const Row& row : kUtf8Rows) {
        MapRecord record = RecordOf(row);
        record.names = &names;
        std::string looked, marked;
        AppendGeoJsonFeature(looked, record, encoding, kDecimals);
        record.nameMarkup = &markup;
        AppendGeoJsonFeature(marked, record, encoding, kDecimals);
        EXPECT_EQ(marked, looked) << names.identifier << " " << row.name;
      }
    }
  }
}

// The Z property is the Z text's own number, also where the altitude is read from
// another text (a decimal comma made a point) or is none.
TEST(GeoJsonWriter, WritesTheZTextsNumberAsTheProperty) {
  MapRecord record{"P1", "045,10", {}, 5, 101.5, 3.25};
  record.altitudeText = "045.10";
  std::string json;
  AppendGeoJsonFeature(json, record, TextEncoding::kUtf8, 2);
  EXPECT_NE(json.find("\"coordinates\":[101.50,3.25,45.1]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"h\":\"045,10\""), std::string::npos) << json;

  record = MapRecord{"P1", "045.10", {}, 5, 101.5, 3.25};
  json.clear();
  AppendGeoJsonFeature(json, record, TextEncoding::kUtf8, 2);
  EXPECT_NE(json.find("\"coordinates\":[101.50,3.25,45.1]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"h\":45.1}"), std::string::npos) << json;

  record = MapRecord{"P1", "12 m", {}, 5, 101.5, 3.25};
  json.clear();
  AppendGeoJsonFeature(json, record, TextEncoding::kUtf8, 2);
  EXPECT_NE(json.find("\"coordinates\":[101.50,3.25,12]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"h\":12}"), std::string::npos) << json;
}

// A record of plain texts is written at once; any other, text by text. A field in
// quotes is never plain, and stands for the same text: each record written as it is
// must give what it gives with every field quoted. The cases: the usual record, extra
// fields, no position, negative zeros, a text to escape after plain ones (a record
// begun at once, then written text by text), and records longer than the stack's room.
TEST(MapFormats, WriteAPlainRecordAsTheSameRecordQuoted) {
  const std::string longField(5000, 'x');
  const std::string longEscaped = std::string(5000, 'y') + "&";
  const struct {
    std::string_view identifier, zText;
    std::vector<std::string_view> extras;
    double longitude, latitude;
  } cases[] = {
      {"J1", "324.271", {}, 103.4115181, 1.5165082},
      {"J2", "-00.500", {"a", "b c"}, -0.00000001, -1e-9},
      {"J3", "abc", {}, NAN, 1.0},
      {"J4", "", {"plain", "a & b"}, 101.0, 3.0},
      {"J5", "12", {longField}, 101.0, 3.0},
      {"J6", "12", {"plain", longEscaped}, 101.0, 3.0},
      {"J<7>", "12", {}, 101.0, 3.0},
      // Z texts near the usual one, which is copied as it stands.
      {"J8", "0", {}, 101.0, 3.0},
      {"J9", "-0.5", {}, 101.0, 3.0},
      {"J10", "10.0", {}, 101.0, 3.0},
      {"J11", "007", {}, 101.0, 3.0},
      {"J12", "12345678901.234", {}, 101.0, 3.0},
      {"J13", "1234567890123.45", {}, 101.0, 3.0},
      {"J14", "1,5", {}, 101.0, 3.0},
      {"J15", "-", {}, 101.0, 3.0},
  };
  const auto quoted = [](std::string_view text) { return "\"" + std::string(text) + "\""; };
  for (const auto& c : cases) {
    const std::string identifier = quoted(c.identifier);
    const std::string zText = quoted(c.zText);
    std::vector<std::string> extras;
    for (const std::string_view extra : c.extras) extras.push_back(quoted(extra));
    const std::vector<std::string_view> extraViews(extras.begin(), extras.end());
    const MapRecord plain{c.identifier, c.zText, c.extras, 5, c.longitude, c.latitude};
    const MapRecord inQuotes{identifier, zText, extraViews, 5, c.longitude, c.latitude};
    for (const int decimals : {7, 25}) {
      std::string kml = "before", quotedKml = "before";
      AppendKmlPlacemark(kml, plain, TextEncoding::kUtf8, decimals);
      AppendKmlPlacemark(quotedKml, inQuotes, TextEncoding::kUtf8, decimals);
      EXPECT_EQ(kml, quotedKml) << c.identifier << " with " << decimals;
      std::string json = "before", quotedJson = "before";
      AppendGeoJsonFeature(json, plain, TextEncoding::kUtf8, decimals);
      AppendGeoJsonFeature(quotedJson, inQuotes, TextEncoding::kUtf8, decimals);
      EXPECT_EQ(json, quotedJson) << c.identifier << " with " << decimals;
    }
  }
}

// Every text of a few bytes of digits, points and signs, and some longer ones: the text
// as it stands gives what it gives in quotes, which is never copied as it stands.
TEST(AppendAltitudeIfAny, WritesEachNumberTextAsItsQuotedText) {
  std::vector<std::string> texts = {""};
  for (std::size_t grown = 0; grown < texts.size(); ++grown) {
    if (texts[grown].size() == 6) continue;
    for (const char c : std::string_view("-0.19")) texts.push_back(texts[grown] + c);
  }
  for (std::string_view head : {"1234567890", "-1234567890", "0.000000000", "123456789012"}) {
    for (std::string_view tail : {"1", "12", "123", "1.5", ".50", "0", ".1234", "1234"}) {
      texts.push_back(std::string(head) + std::string(tail));
    }
  }
  for (const std::string& text : texts) {
    std::string out, quoted;
    AppendAltitudeIfAny(out, text);
    AppendAltitudeIfAny(quoted, "\"" + text + "\"");
    ASSERT_EQ(out, quoted) << text;
  }
}

TEST(AppendAltitudeIfAny, WritesTheShortestTextThatReadsAsTheZNumber) {
  const struct {
    std::string_view zText;
    std::string_view appended;
  } cases[] = {
      {"45.123", ",45.123"},
      {"-045.1200", ",-45.12"},
      {"\"7\"", ",7"},
      {"0.000", ",0"},
      {"-0", ",0"},
      {"-0.0", ",0"},
      {"0.000012345678901234", ",0.000012345678901234"},  // 15 significant digits
      {"123456789012345", ",123456789012345"},
      {"-0.5", ",-0.5"},
      {"007", ",7"},
      {"12.50", ",12.5"},
      {"-00.000100", ",-0.0001"},
      {"0.0000000000000000001", ",0.0000000000000000001"},
      // Beyond the plain decimals of 15 digits: the shortest text of the double read.
      {"1234567890.1234567", ",1234567890.1234567"},
      {"0.1000000000000000055511151231257827", ",0.1"},
      {"100000000000000000000", ",1e+20"},
      {"1e-7", ",1e-07"},
      {" 12", ",12"},
      {"+12", ",12"},
      {".5", ",0.5"},
      {"12.", ",12"},
      {"1234567890123456", ",1234567890123456"},
      {"12m", ",12"},
      // Copied as they stand (IsShortestDecimal) and the texts near them that are not.
      {"0", ",0"},
      {"0.25", ",0.25"},
      {"-10.25", ",-10.25"},
      {"100", ",100"},
      {"-100.001", ",-100.001"},
      {"12345678901.234", ",12345678901.234"},
      {"123456789012.345", ",123456789012.345"},
      {"-1234567890.12345", ",-1234567890.12345"},
      {"-0.000", ",0"},
      {"00.5", ",0.5"},
      {"-00", ",0"},
      {"10.0", ",10"},
      {"1.5e3", ",1500"},
      {"12.5.", ",12.5"},
      {"--1", ""},
      {"1,5", ""},
      // No number: no altitude.
      {"", ""},
      {"abc", ""},
      {"-", ""},
      {"1e999", ""},
      {"1.2.3", ""},
  };
  for (const auto& c : cases) {
    std::string out;
    AppendAltitudeIfAny(out, c.zText);
    EXPECT_EQ(out, c.appended) << c.zText;
    // In quotes, the text is never copied as it stands: the general reading must agree.
    if (c.zText.starts_with('"')) continue;
    std::string quoted;
    AppendAltitudeIfAny(quoted, "\"" + std::string(c.zText) + "\"");
    EXPECT_EQ(quoted, c.appended) << c.zText << " in quotes";
  }
}

}  // namespace
