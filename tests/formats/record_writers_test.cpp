/*
 * Checks the two record writers, which append one delimited line ending in CR LF to a string: ID,
 * two coordinates, Z and the extra fields. The grid writer formats X and Y with the chosen
 * decimals and reads the Z text again as a number; the geographic writer puts longitude before
 * latitude, in decimal degrees or in degrees, minutes and seconds with the degree sign it is
 * given, and copies the Z text unchanged. The cases are tables of inputs and literal expected
 * lines, covering records without a result, other delimiters, lines longer than the writer's stack
 * buffer and texts of every length.
 */
#include "formats/record_writers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text/dms.h"

using namespace tanjova;

namespace {

// fieldCount is the record's field count in the cases: 4 with no extra fields, 5 with one, 6 with
// two.
struct GridCase {
  const char* z;
  std::size_t fieldCount;
  const char* extra;
  double x;
  double y;
  int decimals;
  const char* line;
};

TEST(WriteGridRecord, WritesTheValuesWithTheChosenDecimals) {
  // Worked numbers: 630123.45678951 gives .4567895 at 7 decimals and .457 at 3; at 0 decimals
  // 630123.55678951 gives 630124, -12.7 gives -13 and Z 10.9 gives 11; 25 decimals write as 16 do.
  const GridCase cases[] = {
      {"10", 4, "", 630123.45678951, -12.7, 7, "P1,630123.4567895,-12.7000000,10.0000000\r\n"},
      {"10", 6, "e,f", 630123.45678951, -12.7, 3, "P1,630123.457,-12.700,10.000,e,f\r\n"},
      {"10.9", 5, "e", 630123.55678951, -12.7, 0, "P1,630124,-13,11,e\r\n"},
      // No result: both coordinates empty, never nan or inf; a quoted Z read inside.
      {"\"10\"", 4, "", NAN, 1.0, 1, "P1,,,10.0\r\n"},
      {"10", 5, "e", 1.0, -INFINITY, 1, "P1,,,10.0,e\r\n"},
      {"10", 4, "", 2.5, 0.1, 16,
       "P1,2.5000000000000000,0.1000000000000000,10.0000000000000000\r\n"},
      {"10", 4, "", 2.5, 0.1, 25,
       "P1,2.5000000000000000,0.1000000000000000,10.0000000000000000\r\n"},
      // The Z text is read as a number again: no number gives 0.
      {"abc", 4, "", 1.0, 2.0, 7, "P1,1.0000000,2.0000000,0.0000000\r\n"},
      {" 12.5m", 4, "", 1.0, 2.0, 1, "P1,1.0,2.0,12.5\r\n"},
      {"", 4, "", 1.0, 2.0, 2, "P1,1.00,2.00,0.00\r\n"},
  };
  for (const GridCase& c : cases) {
    // The prefix shows the writer appends and leaves what the string already held.
    std::string out = "before|";
    WriteGridRecord(out, "P1", c.z, c.fieldCount, c.extra, c.x, c.y, c.decimals, ',');
    EXPECT_EQ(out, std::string("before|") + c.line) << c.z << " with " << c.decimals;
  }
}

// secondsDecimals applies to DMS seconds, degreeDecimals to decimal degrees; only the one that dms
// selects is used.
struct GeographicCase {
  const char* z;
  std::size_t fieldCount;
  const char* extra;
  bool dms;
  int secondsDecimals;
  int degreeDecimals;
  const char* line;
};

TEST(WriteGeographicRecord, WritesLongitudeBeforeLatitudeAndTheZTextAsRead) {
  // Worked DMS: 0.6992 degrees is 41.952 minutes, so 41' and 0.952 × 60 = 57.12"; 0.1375343
  // degrees is 8.252058 minutes, so 08' and 15.12348", written 15.1235" with four decimals;
  // minutes are padded to two digits.
  const GeographicCase cases[] = {
      {"abc", 4, "", false, 4, 7, "P1,101.6992000,3.1375343,abc\r\n"},
      {" 12.50 ", 6, "e,f", false, 0, 7, "P1,101.6992000,3.1375343, 12.50 ,e,f\r\n"},
      {"12.5", 4, "", true, 4, 7, "P1,101o41'57.1200\",3o08'15.1235\",12.5\r\n"},
      {"12.5", 5, "e", true, 0, 7, "P1,101o41'57\",3o08'15\",12.5,e\r\n"},
      {"", 4, "", false, 4, 7, "P1,101.6992000,3.1375343,\r\n"},
      {"1", 4, "", false, 4, 2, "P1,101.70,3.14,1\r\n"},
      {"1", 4, "", false, 4, 10, "P1,101.6992000000,3.1375343000,1\r\n"},
      {"1", 4, "", true, 2, 2, "P1,101o41'57.12\",3o08'15.12\",1\r\n"},
      {"1", 4, "", true, 0, 7, "P1,101o41'57\",3o08'15\",1\r\n"},
  };
  for (const GeographicCase& c : cases) {
    std::string expected = c.line;
    // Each 'o' in the table becomes the Latin-1 degree sign byte before comparing, so the table
    // keeps to plain characters.
    for (char& ch : expected) {
      if (ch == 'o') ch = kLatin1DegreeSign[0];
    }
    std::string out;
    WriteGeographicRecord(out, "P1", c.z, c.fieldCount, c.extra, 101.6992, 3.1375343, c.dms,
                          c.secondsDecimals, c.degreeDecimals, ',', kLatin1DegreeSign);
    EXPECT_EQ(out, expected) << c.line;
  }
}

// Other delimiters separate every field and join the extra fields; column files, which
// cannot hold an empty field, mark a record without a result with "*".
TEST(RecordWriters, WriteTheDelimiterAndTheDegreeSignAsked) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    char separator;
    double x;
    const char* grid;
    const char* geographic;
  };
  // The grid writer shows Z "3" with two decimals, the geographic one copies it as read; with no
  // result, a blank delimiter gives "*" for each coordinate and others give empty fields.
  const Case cases[] = {
      {';', 1.5, "P1;1.50;2.00;3.00;e;f\r\n", "P1;1.50;2.00;3;e;f\r\n"},
      {'\t', 1.5, "P1\t1.50\t2.00\t3.00\te\tf\r\n", "P1\t1.50\t2.00\t3\te\tf\r\n"},
      {' ', 1.5, "P1 1.50 2.00 3.00 e f\r\n", "P1 1.50 2.00 3 e f\r\n"},
      {' ', nan, "P1 * * 3.00 e f\r\n", "P1 * * 3 e f\r\n"},
      {';', nan, "P1;;;3.00;e;f\r\n", "P1;;;3;e;f\r\n"},
  };
  for (const Case& c : cases) {
    // The extra fields are joined with the same delimiter as the record.
    const std::string extra = std::string("e") + c.separator + "f";
    std::string grid, geographic;
    WriteGridRecord(grid, "P1", "3", 6, extra, c.x, 2.0, 2, c.separator);
    WriteGeographicRecord(geographic, "P1", "3", 6, extra, c.x, 2.0, false, 0, 2, c.separator,
                          kLatin1DegreeSign);
    EXPECT_EQ(grid, c.grid);
    EXPECT_EQ(geographic, c.geographic);
  }
  std::string dms;
  // With the UTF-8 sign and no seconds decimals, 101.5 gives 101°30'0" and -2.25 gives -2°15'0":
  // seconds are not padded as minutes are.
  WriteGeographicRecord(dms, "P1", "3", 4, "", 101.5, -2.25, true, 0, 7, ',', kUtf8DegreeSign);
  EXPECT_EQ(dms,
            "P1,101\xC2\xB0"
            "30'0\",-2\xC2\xB0"
            "15'0\",3\r\n");
}

// A line too long for the writers' stack buffer is written in place at the output's end:
// the same bytes, after what the output held.
TEST(RecordWriters, WriteALongLineAsAShortOne) {
  // 5000 bytes of extra field push the line past the writers' stack buffer.
  const std::string extra(5000, 'x');
  std::string grid = "before|";
  WriteGridRecord(grid, "P1", "10", 5, extra, 1.5, -2.25, 2, ',');
  EXPECT_EQ(grid, "before|P1,1.50,-2.25,10.00," + extra + "\r\n");
  std::string geographic = "before|";
  // An empty degree sign is enough here, since DMS is off.
  WriteGeographicRecord(geographic, "P1", "10", 5, extra, 103.5, 1.25, false, 0, 3, ',', "");
  EXPECT_EQ(geographic, "before|P1,103.500,1.250,10," + extra + "\r\n");
}

// Identifiers and Z texts of every length up to beyond the inline copy's, byte for byte.
TEST(RecordWriters, CopyTextsOfEveryLength) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Lengths 0 to 26; at 0 both ID and Z are empty, giving ",103.5,1.2,\r\n".
  for (std::size_t length = 0; length <= letters.size(); ++length) {
    const std::string text = letters.substr(0, length);
    std::string out;
    WriteGeographicRecord(out, text, text, 4, "", 103.5, 1.25, false, 0, 1, ',', "");
    // With one decimal 1.25 is written 1.2.
    EXPECT_EQ(out, text + ",103.5,1.2," + text + "\r\n") << length;
  }
}

}  // namespace
