// Point files as surveyors have them, through the whole job: delimiters, the input's
// encoding and byte-order mark, and KML or GeoJSON out (also when converted in chunks).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "files/output_name.h"
#include "job/convert_job.h"
#include "job/job_settings.h"
#include "quiet_view.h"
#include "temp_dir.h"

using namespace tanjova;

namespace {

// Fixture shared by the conversion tests; each test changes `settings` between Convert calls, so
// later calls run with whatever the earlier lines left set.
class PointFileLayoutTest : public ::testing::Test {
 protected:
  // Converts `input` with `settings`; the output's bytes.
  std::string Convert(std::string_view input, const JobThreading& threading = {}) {
    // Each call rewrites the same input and output paths, so only the returned string survives the
    // next call; tests keep earlier outputs as strings to compare with.
    const std::string path = dir.File("pts.csv");
    WriteBytes(path, input);
    settings.inputPath = path;
    QuietView view(false);
    const std::string output = dir.File("out");
    // EXPECT rather than ASSERT, so the test goes on after a failed job and the comparisons that
    // follow report the bytes found at the output path, with the view's failure text beside the
    // failed check.
    EXPECT_TRUE(RunConvertJobTo(settings, view, output, threading)) << view.failure;
    return ReadBytes(output);
  }

  JobSettings settings;
  TempDir dir;
};

// Swaps every `from` for `to`, e.g. Replaced("a,b,c", ',', ';') gives "a;b;c"; used to derive
// another delimiter's expected output from the comma output.
std::string Replaced(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

TEST_F(PointFileLayoutTest, EveryDelimiterReadsAndWritesAsCommasDo) {
  settings.source = SystemId::kWgs84;
  settings.target = SystemId::kCassiniGeocentric;
  // The reference input holds a quoted ID with a comma, a quoted X, extra fields of which one is
  // quoted with a comma inside, a comment line and a two-field line; the other inputs add a blank
  // before 5.41, which must not change the result.
  const std::string commas =
      "P1,100.3,5.4,10\n\"P,2\",\"100.31\",5.41,11,a,\"b,c\"\n# note\nshort,line\n";
  settings.delimiter = FieldDelimiter::kComma;
  const std::string expected = Convert(commas);
  struct Case {
    FieldDelimiter delimiter;
    std::string input;
    char written;
  };
  const Case cases[] = {
      {FieldDelimiter::kSemicolon,
       "P1;100.3;5.4;10\n\"P,2\";\"100.31\"; 5.41;11;a;\"b,c\"\n# note\nshort;line\n", ';'},
      {FieldDelimiter::kTab,
       "P1\t100.3\t5.4\t10\n\"P,2\"\t\"100.31\"\t 5.41\t11\ta\t\"b,c\"\n# note\nshort\tline\n",
       '\t'},
  };
  for (const Case& c : cases) {
    settings.delimiter = c.delimiter;
    // The commas inside quotes stay commas.
    std::string want = Replaced(expected, ',', c.written);
    for (const char* quoted : {"\"P,2\"", "\"b,c\""}) {
      // Five is the length of each quoted text (quote, letter, comma, letter, quote); only the
      // first match is restored, and if none is found the npos position makes std::string::replace
      // throw std::out_of_range.
      want.replace(want.find(Replaced(quoted, ',', c.written)), 5, quoted);
    }
    EXPECT_EQ(Convert(c.input), want) << c.written;
  }
  // Column files: runs of blanks and tabs, no empty field, no quotes.
  settings.delimiter = FieldDelimiter::kComma;
  // The comma run gives the reference for column files; its quoted "a,b" is copied to the output
  // as one extra field.
  const std::string fromCommas = Convert("P1,100.3,5.4,10\nP2,100.31,5.41,11,\"a,b\"\n");
  settings.delimiter = FieldDelimiter::kSpace;
  // Leading, trailing and repeated blanks and tabs separate fields without making empty ones;
  // since quotes are not honoured, the tab inside them splits the field, and the output still
  // equals the comma output with each comma turned into a blank.
  EXPECT_EQ(Convert("  P1   100.3\t5.4 10 \n P2 100.31 5.41 11  \"a\tb\"\n"),
            Replaced(fromCommas, ',', ' '));
}

TEST_F(PointFileLayoutTest, TheDegreeSignIsWrittenInTheInputsEncoding) {
  settings.source = SystemId::kGdm2000;
  settings.target = SystemId::kWgs84;
  settings.dmsOutput = true;
  // The degree sign as one Latin-1 byte, the same sign as a two-byte UTF-8 pair, and the UTF-8
  // byte-order mark.
  const std::string latin1 = "\xB0", utf8 = "\xC2\xB0", bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string input;
    EncodingChoice choice;
    std::string sign;
    std::string start;  // of the output
  };
  // In automatic mode plain ASCII gives Latin-1, valid UTF-8 pairs give UTF-8, one later byte that
  // is not valid UTF-8 turns the whole file to Latin-1, and a mark gives UTF-8 and is copied; an
  // explicit choice overrides what the bytes suggest.
  const Case cases[] = {
      {"ASCII", "P1,101.5,3.5,10\n", EncodingChoice::kAuto, latin1, "P1"},
      {"Latin-1", "P1,101.5,3.5,caf\xE9\n", EncodingChoice::kAuto, latin1, "P1"},
      {"UTF-8", "P1,101.5,3.5,caf\xC3\xA9\n", EncodingChoice::kAuto, utf8, "P1"},
      {"UTF-8 then a stray byte", "P1,101.5,3.5,caf\xC3\xA9\nP2,101.5,3.5,\xE9\n",
       EncodingChoice::kAuto, latin1, "P1"},
      {"byte-order mark", bom + "P1,101.5,3.5,10\n", EncodingChoice::kAuto, utf8, bom + "P1"},
      {"ASCII as UTF-8", "P1,101.5,3.5,10\n", EncodingChoice::kUtf8, utf8, "P1"},
      {"UTF-8 as Latin-1", "P1,101.5,3.5,caf\xC3\xA9\n", EncodingChoice::kLatin1, latin1, "P1"},
  };
  for (const Case& c : cases) {
    settings.encoding = c.choice;
    const std::string output = Convert(c.input);
    // The output begins with the first record's ID and its delimiter, preceded by the mark only
    // when the input had one.
    EXPECT_EQ(output.substr(0, c.start.size() + 1), c.start + ",") << c.what;
    // The DMS longitude's degrees and minutes must have the expected sign between them.
    EXPECT_NE(output.find("101" + c.sign + "29'"), std::string::npos) << c.what << ": " << output;
    // No other form of the sign.
    const std::string other = c.sign == utf8 ? "1" + latin1 : "1" + utf8;
    EXPECT_EQ(output.find(other), std::string::npos) << c.what;
  }
}

// The mark belongs to no record, also after header lines and in chunks.
TEST_F(PointFileLayoutTest, AByteOrderMarkIsCopiedAndNotReadAsPartOfTheFirstRecord) {
  settings.source = SystemId::kWgs84;
  settings.target = SystemId::kCassiniGeocentric;
  // The same record without a mark is the reference.
  const std::string plain = Convert("P1,100.3,5.4,10\n");
  EXPECT_EQ(Convert("\xEF\xBB\xBFP1,100.3,5.4,10\n"), "\xEF\xBB\xBF" + plain);
  settings.headerLines = 1;
  // A header line after the mark leaves no trace: the output is the mark followed by the
  // reference.
  EXPECT_EQ(Convert("\xEF\xBB\xBFid,x,y,z\nP1,100.3,5.4,10\n"), "\xEF\xBB\xBF" + plain);

  settings.headerLines = 0;
  std::string many;
  // 3000 records of about 18 bytes each make roughly 54000 bytes, many 4096-byte chunks, of which
  // only the first starts with the mark.
  for (int i = 0; i < 3000; ++i) many += "P" + std::to_string(i) + ",100.3,5.4,10\n";
  const std::string single = Convert("\xEF\xBB\xBF" + many);
  const JobThreading chunks{.workers = 3, .chunkBytes = 4096, .minimumInputBytes = 0};
  EXPECT_EQ(Convert("\xEF\xBB\xBF" + many, chunks), single);
  // Three mark bytes, then the first record's "P0," unchanged.
  EXPECT_EQ(single.substr(0, 6), "\xEF\xBB\xBFP0,");
}

// A GeoJSON document converted in chunks is the one converted on one thread, and a
// valid FeatureCollection whichever chunk holds the first Feature.
TEST_F(PointFileLayoutTest, MapFormatsConvertInChunksAsOnOneThread) {
  settings.source = SystemId::kGdm2000;
  settings.target = SystemId::kWgs84;
  std::string input;
  // 200 comment lines of about 10 bytes each, about 2000 bytes, fill the first 1024-byte chunks,
  // so the first Feature lies in a later chunk.
  for (int i = 0; i < 200; ++i) input += "# sheet " + std::to_string(i) + "\n";
  for (int i = 0; i < 2000; ++i) {
    // X runs as 101.0, 101.1, … 101.1999; every third record has four fields, the others carry two
    // extra fields.
    input += "P" + std::to_string(i) + ",101." + std::to_string(i) + ",3.5,1" +
             (i % 3 == 0 ? "\n" : ",x,y\n");
  }
  const JobThreading chunks{.workers = 3, .chunkBytes = 1024, .minimumInputBytes = 0};
  for (OutputFormat format : {OutputFormat::kKml, OutputFormat::kGeoJson}) {
    settings.outputFormat = format;
    const std::string single = Convert(input);
    EXPECT_EQ(Convert(input, chunks), single);
    if (format == OutputFormat::kGeoJson) {
      const nlohmann::json document = nlohmann::json::parse(single);
      // Comment lines make no features: one per record, in input order, the last one P1999.
      ASSERT_EQ(document["features"].size(), 2000u);
      EXPECT_EQ(document["features"][1999]["properties"]["id"], "P1999");
    }
  }
}

// A record whose X or Y holds no number is listed without a position: a map point at
// the conversion of 0, 0 would send someone to the wrong place.
TEST_F(PointFileLayoutTest, MapFormatsPlaceNoPointForARecordWithoutNumbers) {
  settings.source = SystemId::kGdm2000;
  settings.target = SystemId::kWgs84;
  settings.outputFormat = OutputFormat::kGeoJson;
  const nlohmann::json document =
      nlohmann::json::parse(Convert("P1,101.5,3.5,10\nP2,abc,3.5,11\nP3,101.5,,12\n"));
  ASSERT_EQ(document["features"].size(), 3u);
  EXPECT_TRUE(document["features"][0]["geometry"].is_object());
  EXPECT_TRUE(document["features"][1]["geometry"].is_null());
  EXPECT_TRUE(document["features"][2]["geometry"].is_null());
  EXPECT_EQ(document["features"][1]["properties"]["id"], "P2");
  settings.outputFormat = OutputFormat::kKml;
  const std::string kml = Convert("P1,101.5,3.5,10\nP2,abc,3.5,11\n");
  // The first and last <Point> tags sit at the same place, so no second point is written for P2,
  // which still has its name.
  EXPECT_EQ(kml.find("<Point>"), kml.rfind("<Point>"));
  EXPECT_NE(kml.find("<name>P2</name>"), std::string::npos);
}

TEST(OutputPathOf, FormatsFoldersAndStreams) {
  struct Case {
    const char* input;
    OutputFormat format;
    const char* folder;
    const char* output;
  };
  // The name gets "-wgs" before the format's extension (added where the input has none); a folder
  // replaces the input's directory, with or without a trailing slash; standard input, descriptor
  // paths and anything resolving into /dev give an empty path, while /dev/shm is an ordinary
  // folder.
  const Case cases[] = {
      {"/data/a.csv", OutputFormat::kCsv, "", "/data/a-wgs.csv"},
      {"/data/a.csv", OutputFormat::kKml, "", "/data/a-wgs.kml"},
      {"/data/a.txt", OutputFormat::kGeoJson, "", "/data/a-wgs.geojson"},
      {"/data/a", OutputFormat::kKml, "", "/data/a-wgs.kml"},
      {"/data/a.csv", OutputFormat::kCsv, "/out", "/out/a-wgs.csv"},
      {"a.csv", OutputFormat::kKml, "out/", "out/a-wgs.kml"},
      {"/dev/shm/a.csv", OutputFormat::kCsv, "", "/dev/shm/a-wgs.csv"},
      {"-", OutputFormat::kCsv, "", ""},
      {"/dev/stdin", OutputFormat::kCsv, "/out", ""},
      {"/dev/fd/63", OutputFormat::kCsv, "", ""},
      {"/proc/self/fd/0", OutputFormat::kCsv, "", ""},
      {"/dev/../dev/null", OutputFormat::kCsv, "", ""},
      {"/data/a.csv", OutputFormat::kCsv, "/dev", ""},
      {"/data/a.csv", OutputFormat::kCsv, "/dev/shm", "/dev/shm/a-wgs.csv"},
  };
  // One settings object for all cases; each case sets every field it depends on.
  JobSettings settings;
  settings.target = SystemId::kWgs84;
  for (const Case& c : cases) {
    settings.inputPath = c.input;
    settings.outputFormat = c.format;
    settings.outputDir = c.folder;
    EXPECT_EQ(OutputPathOf(settings), c.output) << c.input;
  }
}

}  // namespace
