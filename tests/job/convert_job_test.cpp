/*
 * Tests that run the conversion job on small files written into a temporary folder and watch it
 * through JobView subclasses that record every call. RunConvertJob and RunConvertJobTo convert a
 * file, and PreviewRecords lists records without writing anything. ExpectedLine recomputes a
 * record's output line through Route::Find and snprintf, apart from the writers under test, so
 * output bytes can be compared exactly. Further tests cover the failures that must leave an
 * earlier output untouched, and the report of suspect records on one thread and in chunks. The
 * fixture's view accumulates across runs, so tests assign a fresh RecordingView before each run
 * whose calls they check.
 */
#include "job/convert_job.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/output_name.h"
#include "formats/fields.h"
#include "formats/line_reader.h"
#include "formats/record_writers.h"
#include "job/job_settings.h"
#include "routes/catalogue.h"
#include "routes/route.h"
#include "routes/zones.h"
#include "temp_dir.h"
#include "text/dms.h"

using namespace tanjova;

namespace {

// One AddRecordRow call kept as owned strings; the defaulted == lets whole vectors of rows be
// compared with EXPECT_EQ.
struct Row {
  std::int64_t number;
  std::string identifier, x, y, z;
  std::optional<std::string> extra;
  bool operator==(const Row&) const = default;
};

// Lets gtest print a Row in failure messages; an absent extra prints as "(none)", so it cannot be
// mistaken for an empty one.
std::ostream& operator<<(std::ostream& out, const Row& row) {
  return out << row.number << ":[" << row.identifier << "|" << row.x << "|" << row.y << "|" << row.z
             << "|" << (row.extra ? *row.extra : "(none)") << "]";
}

// Keeps everything the job reports.
class RecordingView : public JobView {
 public:
  // Empties places as well as rows, and counts the calls so a test can check that one job run
  // clears the view once.
  void ClearRecordRows() override {
    rows.clear();
    places.clear();
    ++clears;
  }
  void AddRecordRow(std::int64_t row, std::string_view identifier, std::string_view x,
                    std::string_view y, std::string_view z,
                    std::optional<std::string_view> extra) override {
    // Copies each view into a std::string so the kept rows do not depend on the caller's buffers
    // after the call returns.
    rows.push_back({row, std::string(identifier), std::string(x), std::string(y), std::string(z),
                    extra ? std::optional<std::string>(std::string(*extra)) : std::nullopt});
  }
  // The n-th place must carry row number n, so places arrive in order from 0 with no gap.
  void AddRecordPlace(std::int64_t row, const RecordPlace& place) override {
    EXPECT_EQ(row, static_cast<std::int64_t>(places.size()));
    places.push_back(place);
  }
  void ShowProgress(const JobProgress& report) override { progress.push_back(report); }
  // With the default of -1 this never asks to stop. With 1 it returns false until the first
  // progress report is stored, then true from then on.
  bool CancelRequested() const override {
    return cancelAfterReports >= 0 && static_cast<int>(progress.size()) >= cancelAfterReports;
  }
  void ShowOutputPath(std::string_view path) override { outputPaths.emplace_back(path); }
  void ShowFailure(std::string_view message) override { failures.emplace_back(message); }

  int cancelAfterReports = -1;  // asks to stop once this many progress reports came; -1 never
  std::vector<RecordPlace> places;
  std::vector<JobProgress> progress;
  std::vector<Row> rows;
  std::vector<std::string> outputPaths;
  std::vector<std::string> failures;
  // Counts ClearRecordRows calls since this view was made; tests reset it by assigning a new
  // RecordingView.
  int clears = 0;
};

// Every test starts from the defaults, with its own folder.
class ConvertJobTest : public ::testing::Test {
 protected:
  // Writes the input file and points the settings at it.
  std::string Input(std::string_view bytes, std::string_view name = "pts.csv") {
    // Returns the path so a test can name it in the failure message it expects.
    const std::string path = dir.File(name);
    WriteBytes(path, bytes);
    settings.inputPath = path;
    return path;
  }

  // Looks the zone up by name, so the zone used by ExpectedLine and the one named in report
  // messages match.
  void Pair(SystemId from, SystemId to, std::string_view zone) {
    settings.source = from;
    settings.target = to;
    settings.zone = StateIndexFromName(zone);
  }

  // The name the job writes to without an explicit output: the input path with the target's
  // suffix, e.g. pts.csv to the geocentric Cassini target gives pts-cas.csv, and an input named
  // points gives points-cas.
  std::string OutputPath() const {
    return OutputPathFor(settings.inputPath, SystemOf(settings.target).outputSuffix);
  }

  // The line the job must write for one record of the settings' pair: the record's
  // point through the pair's route, printed here with printf (not with the writers
  // under test). Quoted Z texts are read inside their quotes. Lines of degrees, minutes
  // and seconds are checked by DmsLineMatches instead.
  std::string ExpectedLine(std::string_view id, double x, double y, std::string_view zText,
                           double height, std::size_t fieldCount = 4,
                           std::string_view extra = "") const {
    // The route the job uses for the same pair, zone and datum year, so expected values come from
    // the route alone and not from the writers.
    const Route route =
        *Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
    const ConvertedPoint p = route.Convert(x, y, height);
    // Decimals outside 0..20 print with 16 places: a setting of 25 gives "%.16f", which the
    // decimals test expects the job to match.
    const auto fixed = [](double value, int decimals) {
      if (decimals < 0 || decimals > 20) decimals = 16;
      char text[400];
      std::snprintf(text, sizeof text, "%.*f", decimals, value);
      return std::string(text);
    };
    std::string line(id);
    // A grid target writes Z as a number with xyDecimals places: "4.85" gives "4.8500000". Text
    // holding no number gives 0, e.g. "e5" gives "0.0000000".
    if (route.TargetIsGrid()) {
      std::string z(zText);
      // A Z quoted whole is read inside its quotes: "\"1\"" is read as 1.
      if (z.size() >= 2 && z.front() == '"' && z.back() == '"') z = z.substr(1, z.size() - 2);
      char* end = nullptr;
      // If strtod consumes nothing (end stays at the start, as for empty text), Z is written as 0.
      const double zValue = std::strtod(z.c_str(), &end);
      line += "," + fixed(p.x, settings.xyDecimals) + "," + fixed(p.y, settings.xyDecimals) + "," +
              fixed(end == z.c_str() ? 0.0 : zValue, settings.xyDecimals);
    } else {
      // A latitude/longitude target copies the Z text unchanged, quotes included, e.g. "\"1,5\"".
      line += "," + fixed(p.x, settings.degreeDecimals) + "," +
              fixed(p.y, settings.degreeDecimals) + "," + std::string(zText);
    }
    // The caller passes the extra fields already joined by commas; they are written only when the
    // record has more than four fields.
    if (fieldCount > 4) line += "," + std::string(extra);
    // Every output line ends in CR LF, whatever line end the input used.
    return line + "\r\n";
  }

  // Whether `line` is "ID,D°MM'S.SS",D°MM'S.SS",Z" for the point through the pair's
  // route, its seconds with `decimals` places and within half their last unit.
  ::testing::AssertionResult DmsLineMatches(const std::string& line, std::string_view id, double x,
                                            double y, std::string_view zText, int decimals) const {
    // Converted with height 0, the same as the job when useHeight is off.
    const ConvertedPoint p =
        Route::Find(settings.source, settings.target, settings.zone, settings.datumYear)
            ->Convert(x, y, 0.0);
    const std::string degree(kLatin1DegreeSign);
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Splits on every comma; a valid line has four fields, and the last still holds the CR LF,
    // hence the comparison with zText plus "\r\n".
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
         start = comma + 1) {
      fields.push_back(line.substr(start, comma - start));
    }
    fields.push_back(line.substr(start));
    if (fields.size() != 4 || fields[0] != id || fields[3] != std::string(zText) + "\r\n") {
      return ::testing::AssertionFailure() << "fields of " << line;
    }
    const double expected[2] = {p.x, p.y};
    for (int i = 0; i < 2; ++i) {
      const std::string& angle = fields[1 + i];
      const std::size_t sign = angle.find(degree);
      const std::size_t minute = angle.find('\'');
      // The expected form is degrees, the degree sign, exactly two minute digits, an apostrophe,
      // the seconds and a closing double quote.
      if (sign == std::string::npos || minute != sign + degree.size() + 2 || angle.back() != '"') {
        return ::testing::AssertionFailure() << "form of " << angle;
      }
      // The seconds lie between the apostrophe and the closing quote; their places are counted
      // after the decimal point, 0 if there is none.
      const std::string seconds = angle.substr(minute + 1, angle.size() - minute - 2);
      const std::size_t point = seconds.find('.');
      const int places =
          point == std::string::npos ? 0 : static_cast<int>(seconds.size() - point - 1);
      // Degrees plus minutes/60 plus seconds/3600; e.g. 100, 22 and 0 seconds read as about
      // 100.3667.
      const double value = std::stod(angle.substr(0, sign)) +
                           std::stod(angle.substr(sign + degree.size(), 2)) / 60 +
                           std::stod(seconds) / 3600;
      // Half a unit of the last written place of seconds, plus 1e-7 seconds of slack, turned into
      // degrees: with 4 decimals, (0.00005 + 1e-7)/3600.
      const double tolerance = (0.5 * std::pow(10.0, -decimals) + 1e-7) / 3600;
      if (places != decimals || std::fabs(value - expected[i]) > tolerance) {
        return ::testing::AssertionFailure() << angle << " for " << expected[i];
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Made afresh for each test; within one test the settings carry over from run to run.
  JobSettings settings;
  TempDir dir;
  RecordingView view;
};

// The settings both front-ends start with.
TEST(JobSettings, HoldTheDefaults) {
  const JobSettings settings;
  EXPECT_EQ(settings.inputPath, "");
  EXPECT_EQ(settings.source, SystemId::kWgs84);
  EXPECT_EQ(settings.target, SystemId::kCassiniGeocentric);
  EXPECT_EQ(ZoneName(settings.zone), "Pulau Pinang");
  EXPECT_EQ(settings.datumYear, 2009);
  EXPECT_EQ(settings.headerLines, 0);
  EXPECT_EQ(settings.secondsDecimals, 4);
  EXPECT_EQ(settings.xyDecimals, 7);
  // Columns count from 1: the extra-fields test reads column 5 of "a,b,c,d,e,f" as "e", and column
  // 0 reads empty.
  EXPECT_EQ((std::vector<int>{settings.columns.id, settings.columns.x, settings.columns.y,
                              settings.columns.z}),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(settings.useHeight);
  EXPECT_FALSE(settings.dmsOutput);
}

TEST_F(ConvertJobTest, SkipsHeaderLinesCopiesCommentsAndPassesOverShortLines) {
  // Two header lines are dropped, comment lines are copied, and lines of fewer than four fields
  // and blank lines are passed over; " # not..." is a record because its # is not first.
  Input(
      "ID,Long,Lat,h\r\n"
      "second header,1,2,3\n"
      "# Penang, control points\r\n"
      " # not a comment,100.30,5.40,1\n"
      "P1,100.3436,5.4206,4.85\r\n"
      "\n"
      "P2,100.27,5.42\n"
      "   \t\n"
      "P3 , 100.2686 ,\t5.4246, 735.2 ,Penang Hill, upper\n"
      "#last, comment without line end");
  settings.headerLines = 2;
  ASSERT_TRUE(RunConvertJob(settings, view));

  // Leading spaces and tabs are dropped from fields and trailing ones kept ("P3 ", "735.2 ").
  // Extra fields are joined by a comma without their spaces, so "Penang Hill, upper" becomes
  // "Penang Hill,upper".
  const std::vector<Row> rows = {
      {0, "# not a comment", "100.30", "5.40", "1", std::nullopt},
      {1, "P1", "100.3436", "5.4206", "4.85", std::nullopt},
      {2, "P3 ", "100.2686 ", "5.4246", "735.2 ", "Penang Hill,upper"},
  };
  EXPECT_EQ(view.rows, rows);
  // One clear for one job run.
  EXPECT_EQ(view.clears, 1);
  EXPECT_EQ(view.outputPaths, std::vector<std::string>{dir.File("pts-cas.csv")});
  EXPECT_TRUE(view.failures.empty());

  // Header lines are not copied. Comments are copied with CR LF, the last one too, though the
  // input ends without a line end.
  const std::string expected =
      "# Penang, control points\r\n" + ExpectedLine("# not a comment", 100.30, 5.40, "1", 0.0) +
      ExpectedLine("P1", 100.3436, 5.4206, "4.85", 0.0) +
      ExpectedLine("P3 ", 100.2686, 5.4246, "735.2 ", 0.0, 6, "Penang Hill,upper") +
      "#last, comment without line end\r\n";
  EXPECT_EQ(ReadBytes(dir.File("pts-cas.csv")), expected);
}

TEST_F(ConvertJobTest, WithoutHeaderLinesTheFirstLineIsARecord) {
  Input("ID,Long,Lat,h\nP1,100.3436,5.4206,4.85\n");
  ASSERT_TRUE(RunConvertJob(settings, view));
  // With no header lines skipped, the column-name line is record 0.
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[0].identifier, "ID");
  // The texts that hold no number have no result: nothing is converted from a made-up 0.
  EXPECT_EQ(ReadBytes(OutputPath()),
            "ID,,,0.0000000\r\n" + ExpectedLine("P1", 100.3436, 5.4206, "4.85", 0.0));
}

TEST_F(ConvertJobTest, ReadsNumbersOnlyAsDecimalText) {
  // Hex, inf, nan and values that overflow a double are no numbers; text after a number's end
  // ("xyz", "m") leaves the number readable.
  Input("A,0x10,inf,nan\nB,1e400,-1e400,0\nD, 100.5xyz,5.25 ,7m\nE,100.5,5.25,7\n");
  settings.useHeight = true;
  ASSERT_TRUE(RunConvertJob(settings, view));
  // With useHeight, "7m" gives the height 7, just as "7" does.
  const std::string d = ExpectedLine("D", 100.5, 5.25, "7m", 7.0);
  const std::string e = ExpectedLine("E", 100.5, 5.25, "7", 7.0);
  // A and B get empty X and Y; their Z texts "nan" and "0" both write as 0 on the grid.
  EXPECT_EQ(ReadBytes(OutputPath()), "A,,,0.0000000\r\nB,,,0.0000000\r\n" + d + e);
  // Compares all but the first character, the record's letter: D and E convert to the same line.
  EXPECT_EQ(d.substr(1), e.substr(1));
}

TEST_F(ConvertJobTest, ReadsLinesOfAnyLengthWhole) {
  // The record has 2601 fields: four columns, the 2500-character field, and the 2596 numbers 5 to
  // 2600.
  std::string longField(2500, 'x');
  std::string record = "P1,100.3436,5.4206,4.85," + longField;
  std::string extra = longField;
  for (int i = 5; i <= 2600; ++i) {
    const std::string number = std::to_string(i);
    record.append(",").append(number);
    extra.append(",").append(number);
  }
  record += "\r\n";
  Input(record + record + "P2,100.27,5.42,1\n");
  ASSERT_TRUE(RunConvertJob(settings, view));
  ASSERT_EQ(view.rows.size(), 3u);
  // The extra holds every field after the fourth, the long field first, joined by commas.
  EXPECT_EQ(view.rows[0].extra, extra);
  EXPECT_EQ(view.rows[1].extra, extra);
  EXPECT_EQ(view.rows[2].identifier, "P2");
  const std::string line = ExpectedLine("P1", 100.3436, 5.4206, "4.85", 0.0, 2601, extra);
  EXPECT_EQ(ReadBytes(OutputPath()), line + line + ExpectedLine("P2", 100.27, 5.42, "1", 0.0));
}

TEST_F(ConvertJobTest, ColumnsTheRecordLacksReadAsEmptyText) {
  Input("P1,100.3436,5.4206,4.85\nP2,100.27,5.42,1,e5\n");
  Pair(SystemId::kWgs84, SystemId::kCassiniGeocentric, "Pulau Pinang");
  // Column 0 gives an empty identifier, and Z from column 5 is empty on a four-field record.
  settings.columns.id = 0;
  settings.columns.z = 5;
  ASSERT_TRUE(RunConvertJob(settings, view));
  const std::vector<Row> rows = {
      {0, "", "100.3436", "5.4206", "", std::nullopt},
      {1, "", "100.27", "5.42", "e5", "e5"},
  };
  // On P2, column 5 holds "e5", which shows as both Z and the extra.
  EXPECT_EQ(view.rows, rows);
  // On the grid, Z "e5" holds no number and is written as 0.
  EXPECT_EQ(ReadBytes(OutputPath()), ExpectedLine("", 100.3436, 5.4206, "", 0.0) +
                                         ExpectedLine("", 100.27, 5.42, "e5", 0.0, 5, "e5"));

  // Geographic lines keep the Z text, empty here.
  Input("P1,-1018.701,-2901.648,61.2\n", "old.csv");
  Pair(SystemId::kCassiniOld, SystemId::kWgs84, "Selangor and K. Lumpur");
  settings.columns.id = 1;
  settings.columns.x = 2;
  settings.columns.y = 3;
  // A column far beyond any record's fields reads as empty text, so the geographic line ends with
  // an empty Z.
  settings.columns.z = 2147483647;
  ASSERT_TRUE(RunConvertJob(settings, view));
  EXPECT_EQ(ReadBytes(dir.File("old-wgs.csv")), ExpectedLine("P1", -1018.701, -2901.648, "", 0.0));
}

// The extra is the fields after the fourth by position, "e,f", even though those same fields serve
// as the identifier and X here.
TEST_F(ConvertJobTest, ExtraFieldsAreTakenByPositionWhateverTheColumns) {
  Input("a,b,c,d,e,f\n");
  settings.columns.id = 5;
  settings.columns.x = 6;
  settings.columns.y = 1;
  settings.columns.z = 2;
  ASSERT_TRUE(RunConvertJob(settings, view));
  EXPECT_EQ(view.rows, (std::vector<Row>{{0, "e", "f", "a", "b", "e,f"}}));
}

// Each route writes with its writer: grid values in metres, or longitude and
// latitude; the examples' points give values in the expected range.
struct RouteCase {
  SystemId from;
  SystemId to;
  const char* zone;
  double x, y;
  const char* suffix;
  // Whether Z is written as a number with seven places (grid) or copied as text.
  bool grid;
  double xNear, yNear, tolerance;  // where the written X and Y must lie
};

TEST_F(ConvertJobTest, EveryRouteWritesWithItsWriter) {
  const RouteCase cases[] = {
      {SystemId::kCassiniOld, SystemId::kMrsoOld, "Selangor and K. Lumpur", -1018.701, -2901.648,
       "-mrso", true, 410992.7, 348355.2, 1.0},
      {SystemId::kCassiniOld, SystemId::kMrt48, "Selangor and K. Lumpur", -1018.701, -2901.648,
       "-mrt48", false, 101.6934, 3.1478, 0.01},
      {SystemId::kCassiniOld, SystemId::kWgs84, "Johor", 20990.884, -64675.495, "-wgs", false,
       103.7497, 1.4577, 1e-6},
      {SystemId::kCassiniGeocentric, SystemId::kGdm2000, "Kedah and Perlis", -29803.944, 17304.904,
       "-gdm2000", false, 100.3671, 6.1211, 0.001},
      {SystemId::kCassiniGeocentric, SystemId::kWgs84, "Kedah and Perlis", -29803.944, 17304.904,
       "-wgs", false, 100.3671, 6.1211, 1e-6},
      {SystemId::kWgs84, SystemId::kCassiniOld, "Perak", 101.0787, 4.5975, "-cas_soldner", true,
       29214.986, 104534.659, 0.01},
      {SystemId::kWgs84, SystemId::kCassiniGeocentric, "Pulau Pinang", 100.3436, 5.4206, "-cas",
       true, -115.503, -33.367, 0.01},
      // The projection centre of the GDM2000 RSO grid (PROJ: 472830.4261, 442454.0987).
      {SystemId::kGdm2000, SystemId::kRsoGeocentric, "Johor", 102.25, 4.0, "-rso-geo", true,
       472830.4261, 442454.0987, 0.0001},
      {SystemId::kMrsoOld, SystemId::kWgs84, "Johor", 472855.336, 442421.285, "-wgs", false,
       102.2485, 3.9998, 0.0001},
      {SystemId::kWgs84, SystemId::kWgs84, "Johor", 101.25, 3.5, "-wgs", false, 101.25, 3.5, 0.0},
  };
  // Each case gets a fresh view; the output is named pts plus the case's suffix plus .csv.
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.from)) + " to " + std::string(NameOf(c.to)));
    Pair(c.from, c.to, c.zone);
    std::string record = "P1,";
    // std::to_string writes six decimals, enough for every X and Y here, so the record reads back
    // as the doubles passed to ExpectedLine.
    record.append(std::to_string(c.x)).append(",").append(std::to_string(c.y)).append(",7.5");
    Input(record + "\n");
    view = RecordingView();
    ASSERT_TRUE(RunConvertJob(settings, view));
    const std::string out = ReadBytes(dir.File(std::string("pts") + c.suffix + ".csv"));
    EXPECT_EQ(out, ExpectedLine("P1", c.x, c.y, "7.5", 0.0));
    std::vector<std::string_view> fields;
    // The trailing CR LF is cut off before splitting, so the count is that of the written fields
    // alone.
    const std::size_t n = SplitFields(std::string_view(out).substr(0, out.size() - 2), ',', fields);
    ASSERT_EQ(n, 4u);
    EXPECT_NEAR(std::stod(std::string(fields[1])), c.xNear, c.tolerance);
    EXPECT_NEAR(std::stod(std::string(fields[2])), c.yNear, c.tolerance);
    // Grid output writes Z "7.5" as "7.5000000"; latitude/longitude output copies the text.
    EXPECT_EQ(fields[3], c.grid ? "7.5000000" : "7.5");
  }
}

TEST_F(ConvertJobTest, HeightIsPassedOnlyWhenAskedFor) {
  // This route's datum shift depends on the height.
  Pair(SystemId::kWgs84, SystemId::kCassiniOld, "Perak");
  Input("P1,101.0787,4.5975,2500\n");
  ASSERT_TRUE(RunConvertJob(settings, view));
  // Each run writes to the same default output, so each result is read before the next run
  // replaces it.
  const std::string withoutHeight = ReadBytes(OutputPath());
  settings.useHeight = true;
  ASSERT_TRUE(RunConvertJob(settings, view));
  const std::string withHeight = ReadBytes(OutputPath());

  EXPECT_EQ(withoutHeight, ExpectedLine("P1", 101.0787, 4.5975, "2500", 0.0));
  EXPECT_EQ(withHeight, ExpectedLine("P1", 101.0787, 4.5975, "2500", 2500.0));
  EXPECT_NE(withHeight, withoutHeight);
  // On a grid the written Z comes from the Z text, whether or not the height was used.
  EXPECT_NE(withoutHeight.find(",2500.0000000\r\n"), std::string::npos);
}

TEST_F(ConvertJobTest, WritesDecimalsAndDegreesMinutesSecondsAsChosen) {
  // The extra " b" is written as "b", its leading space dropped.
  Input("P1,100.3436,5.4206,4.85,a, b\n");
  // 25 lies outside 0..20, so ExpectedLine prints 16 places and the job must as well.
  for (int decimals : {0, 3, 7, 16, 25}) {
    settings.xyDecimals = decimals;
    ASSERT_TRUE(RunConvertJob(settings, view));
    EXPECT_EQ(ReadBytes(OutputPath()), ExpectedLine("P1", 100.3436, 5.4206, "4.85", 0.0, 6, "a,b"))
        << decimals;
  }
  Input("P1,-29803.944,17304.904,10.2\n");
  Pair(SystemId::kCassiniGeocentric, SystemId::kWgs84, "Kedah and Perlis");
  settings.dmsOutput = true;
  for (int decimals : {0, 4}) {
    settings.secondsDecimals = decimals;
    // The seconds get 0 and then 4 places.
    ASSERT_TRUE(RunConvertJob(settings, view));
    const std::string out = ReadBytes(OutputPath());
    EXPECT_TRUE(DmsLineMatches(out, "P1", -29803.944, 17304.904, "10.2", decimals));
    const std::string degree(kLatin1DegreeSign);
    // Both lines start with 100 degrees 22 minutes of longitude, whatever the seconds' places.
    EXPECT_EQ(out.substr(0, 9), "P1,100" + degree + "22") << decimals;
  }
}

// A zone outside the table for a path that needs one: a failure, no file, an earlier
// output as it was.
TEST_F(ConvertJobTest, AZoneOutsideTheTableWritesNoFile) {
  Input("P1,100.3436,5.4206,4.85\n");
  const struct {
    SystemId from, to;
    int zone;
    const char* failure;
  } cases[] = {
      {SystemId::kWgs84, SystemId::kCassiniGeocentric, 0,
       "No zone numbered 0; the zones are numbered 1 to 12"},
      {SystemId::kGdm2000, SystemId::kCassiniOld, 13,
       "No zone numbered 13; the zones are numbered 1 to 12"},
      {SystemId::kCassiniOld, SystemId::kWgs84, -1,
       "No zone numbered -1; the zones are numbered 1 to 12"},
  };
  // OutputPath depends on the target, so each case writes the earlier output under its own
  // target's name; the listing is taken after that write.
  for (const auto& c : cases) {
    settings.source = c.from;
    settings.target = c.to;
    settings.zone = c.zone;
    WriteBytes(OutputPath(), "earlier output\n");
    const std::string listing = FolderListing(dir.path());
    view = RecordingView();
    // A zone outside 1..12 fails before the view gets rows or an output path.
    EXPECT_FALSE(RunConvertJob(settings, view));
    EXPECT_EQ(view.failures, std::vector<std::string>{c.failure});
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(view.outputPaths.empty());
    EXPECT_EQ(ReadBytes(OutputPath()), "earlier output\n");
    EXPECT_EQ(FolderListing(dir.path()), listing);
  }
}

TEST_F(ConvertJobTest, AnInputThatCannotBeReadIsReportedAndNothingIsWritten) {
  const std::string earlier = dir.File("missing-cas.csv");
  WriteBytes(earlier, "earlier output\n");
  settings.inputPath = dir.File("missing.csv");
  // A missing input fails at open, and the earlier output of that name stays as it was.
  EXPECT_FALSE(RunConvertJob(settings, view));
  EXPECT_EQ(view.failures,
            std::vector<std::string>{"Cannot open input file \"" + dir.File("missing.csv") +
                                     "\": No such file or directory"});
  EXPECT_EQ(ReadBytes(earlier), "earlier output\n");

  // A folder opens but cannot be read as a file.
  std::filesystem::create_directory(dir.File("folder.csv"));
  settings.inputPath = dir.File("folder.csv");
  view = RecordingView();
  // A folder opens, then fails on read with "Is a directory", and no output or other file appears.
  EXPECT_FALSE(RunConvertJob(settings, view));
  EXPECT_EQ(view.failures, std::vector<std::string>{"Cannot read input file \"" +
                                                    dir.File("folder.csv") + "\": Is a directory"});
  EXPECT_TRUE(view.outputPaths.empty());
  EXPECT_EQ(FolderListing(dir.path()), "folder.csv\nmissing-cas.csv\n");
}

TEST_F(ConvertJobTest, AnOutputThatCannotBeCreatedIsReported) {
  Input("P1,100.3436,5.4206,4.85\n");
  const std::string output = dir.File("no-such-folder/out.csv");
  // The output's folder does not exist, so the file cannot even be created.
  EXPECT_FALSE(RunConvertJobTo(settings, view, output));
  EXPECT_EQ(view.failures, std::vector<std::string>{"Cannot create output file \"" + output +
                                                    "\": No such file or directory"});

  // The output name is taken by a folder: the finished file cannot replace it.
  std::filesystem::create_directory(OutputPath());
  view = RecordingView();
  EXPECT_FALSE(RunConvertJob(settings, view));
  EXPECT_EQ(view.failures, std::vector<std::string>{"Cannot write output file \"" + OutputPath() +
                                                    "\": Is a directory"});
  // No partly written or other leftover file remains beside the input and the folder.
  EXPECT_EQ(FolderListing(dir.path()), "pts-cas.csv\npts.csv\n");
}

// Limits the size of the files this process writes, for one test.
class FileSizeLimit {
 public:
  // Lowers the soft file-size limit. Ignoring SIGXFSZ turns a write past the limit into a failed
  // write ("File too large") rather than a signal that ends the test process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back the saved limit and the earlier handler, so later tests write without a limit.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(ConvertJobTest, AFailedWriteLeavesTheEarlierOutputAsItWas) {
  std::string records;
  // About 28 bytes a line, several megabytes in all, far past the 100000-byte limit, so the write
  // fails part way.
  for (int i = 0; i < 200000; ++i) {
    records.append("P").append(std::to_string(i)).append(",100.3436,5.4206,4.85\n");
  }
  Input(records);
  WriteBytes(OutputPath(), "earlier output\n");
  {
    // The limit lasts only for this block and is lifted before the output is read back.
    FileSizeLimit limit(100000);
    EXPECT_FALSE(RunConvertJob(settings, view));
  }
  EXPECT_EQ(view.failures, std::vector<std::string>{"Cannot write output file \"" + OutputPath() +
                                                    "\": File too large"});
  EXPECT_TRUE(view.outputPaths.empty());
  // The failed job leaves the earlier file whole and no other file in the folder.
  EXPECT_EQ(ReadBytes(OutputPath()), "earlier output\n");
  EXPECT_EQ(FolderListing(dir.path()), "pts-cas.csv\npts.csv\n");
}

TEST_F(ConvertJobTest, ASuccessfulJobReplacesTheEarlierOutput) {
  Input("P1,100.3436,5.4206,4.85\n");
  WriteBytes(OutputPath(), "earlier output\n");
  ASSERT_TRUE(RunConvertJob(settings, view));
  EXPECT_EQ(ReadBytes(OutputPath()), ExpectedLine("P1", 100.3436, 5.4206, "4.85", 0.0));
  EXPECT_EQ(FolderListing(dir.path()), "pts-cas.csv\npts.csv\n");

  // An explicit output path, and an input without extension.
  Input("P1,100.3436,5.4206,4.85\n", "points");
  view = RecordingView();
  // An explicit path is used as given, with no suffix.
  ASSERT_TRUE(RunConvertJobTo(settings, view, dir.File("chosen.txt")));
  EXPECT_EQ(view.outputPaths, std::vector<std::string>{dir.File("chosen.txt")});
  ASSERT_TRUE(RunConvertJob(settings, view));
  // An input without an extension gets the suffix alone: points-cas.
  EXPECT_EQ(view.outputPaths.back(), dir.File("points-cas"));
  EXPECT_EQ(ReadBytes(dir.File("points-cas")), ReadBytes(dir.File("chosen.txt")));
}

// Row numbers count usable records, not lines: the comment line, "P2,100.2,5.2" (three fields) and
// the blank line are passed over, and the preview stops after P6 without reading P7.
TEST_F(ConvertJobTest, PreviewListsTheFirstFiveUsableRecords) {
  Input(
      "Station,Long,Lat,h,Note\n"
      "# comment,1,2,3\n"
      "P1,100.1,5.1,1\n"
      "P2,100.2,5.2\n"
      "P3, 100.3 ,5.3,3,a, b\r\n"
      "\n"
      " # blank first,100.4,5.4,4\n"
      "P5,100.5,5.5,5,z5\n"
      "P6,100.6,5.6,6\n"
      "P7,100.7,5.7,7\n");
  settings.headerLines = 1;
  std::string failure;
  ASSERT_TRUE(PreviewRecords(settings, view, failure));
  const std::vector<Row> rows = {
      {0, "P1", "100.1", "5.1", "1", std::nullopt},
      {1, "P3", "100.3 ", "5.3", "3", "a,b"},
      {2, "# blank first", "100.4", "5.4", "4", std::nullopt},
      {3, "P5", "100.5", "5.5", "5", "z5"},
      {4, "P6", "100.6", "5.6", "6", std::nullopt},
  };
  EXPECT_EQ(view.rows, rows);
  EXPECT_TRUE(view.outputPaths.empty());
  // A preview writes nothing.
  EXPECT_EQ(FolderListing(dir.path()), "pts.csv\n");

  // The header line is a record when it is not skipped; Z in column 5 shows the
  // same text as the extra fields.
  settings.headerLines = 0;
  settings.columns.z = 5;
  ASSERT_TRUE(PreviewRecords(settings, view, failure));
  ASSERT_EQ(view.rows.size(), 5u);
  EXPECT_EQ(view.rows[0], (Row{0, "Station", "Long", "Lat", "Note", "Note"}));
  // P1 has no fifth field, so its Z is empty.
  EXPECT_EQ(view.rows[1].z, "");

  settings.inputPath = dir.File("missing.csv");
  // The failed preview also leaves the view without the five rows it held: the view is cleared
  // before the failure.
  EXPECT_FALSE(PreviewRecords(settings, view, failure));
  EXPECT_TRUE(view.rows.empty());
  EXPECT_EQ(failure, "Cannot open input file \"" + dir.File("missing.csv") +
                         "\": No such file or directory");
}

}  // namespace

namespace {

// The line of `text` that starts at `offset`, without its line end.
std::string LineAt(const std::string& text, std::uint64_t offset) {
  // An offset equal to the text's size gives an empty line; the line ends at the first CR or LF.
  const std::string rest = text.substr(offset);
  return rest.substr(0, rest.find_first_of("\r\n"));
}

// Each record's place names the start of its line in the input and in the output,
// and carries its X and Y as read and as written, for grid and for latitude and
// longitude results; a preview names the input lines only.
TEST_F(ConvertJobTest, RecordPlacesNameEachRecordsLinesAndNumbers) {
  const std::string input =
      "Station,Long,Lat,h\r\n"
      "# comment,1,2,3\r\n"
      "P1,100.3436,5.4206,4.85\r\n"
      "short,1\n"
      "P2,100.4,5.3,1,extra\n"
      "P3,100.5,5.5,2";
  Input(input);
  // One header line skipped; the comment and the short line have no place, so only P1, P2 and P3
  // do.
  settings.headerLines = 1;
  struct Case {
    SystemId from;
    SystemId to;
  };
  // Written with seven decimals: metres, or degrees (of points near the zone's origin).
  constexpr double kTolerance = 0.5e-7;
  const Case cases[] = {
      {SystemId::kWgs84, SystemId::kCassiniGeocentric},
      {SystemId::kCassiniGeocentric, SystemId::kGdm2000},
  };
  for (const Case& c : cases) {
    settings.source = c.from;
    settings.target = c.to;
    view = RecordingView();
    ASSERT_TRUE(RunConvertJob(settings, view)) << NameOf(c.to);
    const std::string output = ReadBytes(OutputPath());
    ASSERT_EQ(view.places.size(), 3u) << NameOf(c.to);
    const char* ids[] = {"P1", "P2", "P3"};
    for (std::size_t i = 0; i < 3; ++i) {
      const RecordPlace& place = view.places[i];
      // The input offset is the start of the record's line, so its first three bytes are the
      // identifier and a comma.
      EXPECT_EQ(LineAt(input, place.inputOffset).substr(0, 3), std::string(ids[i]) + ",")
          << NameOf(c.to);
      const std::string line = LineAt(output, place.outputOffset);
      std::vector<std::string_view> fields;
      SplitFields(line, ',', fields);
      ASSERT_GE(fields.size(), 3u) << line;
      EXPECT_EQ(fields[0], ids[i]) << NameOf(c.to);
      EXPECT_NEAR(place.outputX, std::stod(std::string(fields[1])), kTolerance) << line;
      EXPECT_NEAR(place.outputY, std::stod(std::string(fields[2])), kTolerance) << line;
    }
    // The input numbers are the values as read, exactly.
    EXPECT_EQ(view.places[1].inputX, 100.4);
    EXPECT_EQ(view.places[1].inputY, 5.3);
  }

  view = RecordingView();
  std::string failure;
  ASSERT_TRUE(PreviewRecords(settings, view, failure));
  ASSERT_EQ(view.places.size(), 3u);
  // The preview gives input offsets and input numbers, but no output: outputX is NaN.
  EXPECT_EQ(LineAt(input, view.places[2].inputOffset), "P3,100.5,5.5,2");
  EXPECT_EQ(view.places[2].inputX, 100.5);
  EXPECT_TRUE(std::isnan(view.places[2].outputX));

  // The geodetic position the job's checks take, and whether the report counts the
  // record: here a record without a number in X, and one outside the zone.
  Input("P1,abc,5.4,1\nP2,100.3,5.4,1\nP3,103.5,1.5,1\n");
  settings.headerLines = 0;
  settings.source = SystemId::kWgs84;
  settings.target = SystemId::kCassiniGeocentric;
  view = RecordingView();
  ASSERT_TRUE(RunConvertJob(settings, view));
  ASSERT_EQ(view.places.size(), 3u);
  // P1 has no number in X, so it is suspect and its longitude is NaN; P3 lies outside Pulau
  // Pinang's zone and is suspect; P2 is neither.
  EXPECT_TRUE(view.places[0].suspect);
  EXPECT_FALSE(view.places[1].suspect);
  EXPECT_TRUE(view.places[2].suspect);
  // The source is latitude and longitude, so the checked position is P2's input as read.
  EXPECT_DOUBLE_EQ(view.places[1].lonDeg, 100.3);
  EXPECT_DOUBLE_EQ(view.places[1].latDeg, 5.4);
  EXPECT_TRUE(std::isnan(view.places[0].lonDeg));
}

// Identical records of about 28 bytes a line, so the input size grows with the count.
std::string ManyRecords(int count) {
  std::string records;
  for (int i = 0; i < count; ++i) {
    records.append("P").append(std::to_string(i)).append(",100.3436,5.4206,4.85\n");
  }
  return records;
}

// Progress comes every few thousand records, never goes back, and ends at the whole
// input; a view's Cancel stops the job with no output and the earlier one intact.
TEST_F(ConvertJobTest, ProgressMovesToTheEndAndCancelLeavesNoOutput) {
  const std::string records = ManyRecords(20000);
  Input(records);
  ASSERT_TRUE(RunConvertJob(settings, view));
  // 20000 records give at least four reports; their record counts rise strictly.
  ASSERT_GE(view.progress.size(), 4u);
  for (std::size_t i = 1; i < view.progress.size(); ++i) {
    EXPECT_GE(view.progress[i].inputBytesRead, view.progress[i - 1].inputBytesRead);
    EXPECT_GT(view.progress[i].records, view.progress[i - 1].records);
  }
  EXPECT_EQ(view.progress.back().records, 20000);
  EXPECT_EQ(view.progress.back().inputBytesRead, records.size());
  EXPECT_EQ(view.progress.back().inputBytes, records.size());

  WriteBytes(OutputPath(), "earlier output\n");
  view = RecordingView();
  // Stops at the first report, after some records but before the last.
  view.cancelAfterReports = 1;
  EXPECT_FALSE(RunConvertJob(settings, view));
  EXPECT_EQ(view.failures, std::vector<std::string>{std::string(kCancelledMessage)});
  EXPECT_TRUE(view.outputPaths.empty());
  EXPECT_LT(view.progress.back().records, 20000) << "stopped early";
  EXPECT_EQ(ReadBytes(OutputPath()), "earlier output\n");
  EXPECT_EQ(FolderListing(dir.path()), "pts-cas.csv\npts.csv\n");

  // Comments and long lines, few records: Cancel is looked at within every 64 KiB of
  // input read.
  for (const std::string line :
       {"# " + std::string(60, 'c') + "\n", "P1,100.3,5.4,1," + std::string(3000, 'x') + "\n"}) {
    std::string text;
    while (text.size() < (std::size_t{1} << 20)) text += line;
    Input(text);
    view = RecordingView();
    view.cancelAfterReports = 1;
    EXPECT_FALSE(RunConvertJob(settings, view));
    ASSERT_FALSE(view.progress.empty());
    // The first report, where Cancel is asked, comes within 64 KiB plus one line: for the comment,
    // 65536 + 63 bytes.
    EXPECT_LE(view.progress.front().inputBytesRead, (std::uint64_t{64} << 10) + line.size());
    EXPECT_EQ(ReadBytes(OutputPath()), "earlier output\n");
  }

  // Inside one line of 6 MiB as well: once the reader's first buffer is full, progress
  // comes within every 64 KiB of the line, and Cancel stops the job there.
  constexpr std::uint64_t kStep = std::uint64_t{64} << 10;
  const std::string hugeLine = "P1,100.3,5.4,1," + std::string(std::size_t{6} << 20, 'x') + "\n";
  Input(hugeLine + "P2,100.4,5.5,2\n");
  view = RecordingView();
  ASSERT_TRUE(RunConvertJob(settings, view));
  std::uint64_t before = 0;
  for (const JobProgress& progress : view.progress) {
    // Only reports inside the huge line are checked; the loop stops at the first at or past its
    // end.
    if (progress.inputBytesRead >= hugeLine.size()) break;
    // Each gap between reports inside the line is at most 64 KiB; the first report has no earlier
    // one to measure from.
    if (before > 0) {
      EXPECT_LE(progress.inputBytesRead - before, kStep);
    }
    before = progress.inputBytesRead;
  }
  EXPECT_GT(before, 0u) << "progress inside the line";
  // The first report comes once the reader's first buffer is full, within one more step.
  EXPECT_LE(view.progress.front().inputBytesRead, LineReader::kDefaultBufferSize + kStep);
  for (std::size_t i = 1; i < view.progress.size(); ++i) {
    EXPECT_GE(view.progress[i].inputBytesRead, view.progress[i - 1].inputBytesRead);
  }
  WriteBytes(OutputPath(), "earlier output\n");
  view = RecordingView();
  view.cancelAfterReports = 1;
  EXPECT_FALSE(RunConvertJob(settings, view));
  EXPECT_EQ(view.failures, std::vector<std::string>{std::string(kCancelledMessage)});
  // Cancel takes effect inside the line, before the line's end has been read.
  EXPECT_LT(view.progress.front().inputBytesRead, hugeLine.size()) << "stopped inside the line";
  EXPECT_EQ(ReadBytes(OutputPath()), "earlier output\n");
  EXPECT_EQ(FolderListing(dir.path()), "pts-cas.csv\npts.csv\n");
}

}  // namespace

namespace {

// What a job shows of its report, with or without listing rows (a view that lists
// none lets a large input convert in chunks).
class ReportView : public JobView {
 public:
  // `zoneName` names the job's zone in the report's messages.
  ReportView(bool listsRows, std::string_view zoneName, ReportStyle style = {})
      : listsRows_(listsRows), zoneName_(zoneName), style_(style) {}
  // False lets a large enough input convert in chunks; true keeps the job on the calling thread.
  bool ListsRecordRows() const override { return listsRows_; }
  void ClearRecordRows() override { rows = 0; }
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {
    ++rows;
  }
  // Renders the report's messages with the zone's name and the case's style; tests expect one
  // report per job.
  void ShowReport(const JobReport& report) override {
    warnings = report.Messages(zoneName_, style_);
    ++reports;
  }
  void ShowOutputPath(std::string_view) override {}
  void ShowFailure(std::string_view message) override { failures.emplace_back(message); }

  bool listsRows_;
  std::string zoneName_;
  ReportStyle style_;
  int rows = 0;
  int reports = 0;
  std::vector<std::string> warnings;
  std::vector<std::string> failures;
};

}  // namespace

// Each kind of suspect record and each input the job once read wrongly: the rows, the
// output bytes and the report, the same on one thread and in chunks of a few bytes.
TEST_F(ConvertJobTest, ReportsSuspectRecordsTheSameOnOneThreadAndInChunks) {
  struct Case {
    std::string_view name;
    SystemId from, to;
    std::string_view zone;
    int header;
    std::string input;
    int rows;
    // A function, so ExpectedLine runs after Pair and Input in the loop have set this case's
    // settings; evaluated where the cases are built, it would use the previous settings.
    std::function<std::string()> output;
    std::vector<std::string> warnings;
    FieldDelimiter delimiter = FieldDelimiter::kComma;
    DecimalSeparator decimalSeparator = DecimalSeparator::kPoint;
  };
  // A comma-separated line as the delimiter `to` writes it, its decimal points made
  // commas when `decimalComma`.
  const auto written = [](std::string line, char to, bool decimalComma) {
    for (char& c : line) {
      if (c == ',') {
        c = to;
      } else if (c == '.' && decimalComma) {
        c = ',';
      }
    }
    return line;
  };
  const FieldDelimiter semicolon = FieldDelimiter::kSemicolon;
  const DecimalSeparator comma = DecimalSeparator::kComma;
  const SystemId wgs = SystemId::kWgs84, casGeo = SystemId::kCassiniGeocentric,
                 casOld = SystemId::kCassiniOld, mrso = SystemId::kMrsoOld,
                 gdm = SystemId::kGdm2000;
  const std::string_view penang = "Pulau Pinang";
  const Case cases[] = {
      {"a header line not skipped, text and an empty X",
       wgs,
       casGeo,
       penang,
       0,
       "ID,Long,Lat,h\nP1,100.3,5.4,1\nP2,abc,5.4,1\nP3,,5.4,1\n",
       4,
       [this] {
         // "ID" has no numbers and its Z "h" writes as 0; P2 and P3 get empty X and Y but keep Z
         // 1.
         return "ID,,,0.0000000\r\n" + ExpectedLine("P1", 100.3, 5.4, "1", 0) +
                "P2,,,1.0000000\r\nP3,,,1.0000000\r\n";
       },
       {"3 records have no number in X or Y (lines 1, 3, 4): both coordinate fields are left "
        "empty; if line 1 is a header line, skip it: --header 1, or the window's Header box"}},
      {"no number after the header lines: no hint",
       wgs,
       casGeo,
       penang,
       2,
       "Penang\nID,Long,Lat,h\nP1,100.3,5.4,1\nP2,100.3,Y,1\n",
       2,
       [this] { return ExpectedLine("P1", 100.3, 5.4, "1", 0) + "P2,,,1.0000000\r\n"; },
       {"1 record has no number in X or Y (line 4): both coordinate fields are left empty"}},
      // Pulau Pinang's area of use is 5.12 to 5.59 N, 100.12 to 100.56 E; widened by 0.1.
      {"just inside and just outside the widened zone",
       wgs,
       casGeo,
       penang,
       0,
       "A,100.659,5.4,0\nB,100.661,5.4,0\nC,100.3,5.021,0\nD,100.3,5.019,0\nE,101.7,3.15,0\n",
       5,
       [this] {
         // Records outside the zone are still converted and written; only the report names them.
         return ExpectedLine("A", 100.659, 5.4, "0", 0) + ExpectedLine("B", 100.661, 5.4, "0", 0) +
                ExpectedLine("C", 100.3, 5.021, "0", 0) + ExpectedLine("D", 100.3, 5.019, "0", 0) +
                ExpectedLine("E", 101.7, 3.15, "0", 0);
       },
       {"3 records lie outside the zone Pulau Pinang (lines 2, 4, 5): more than 0.1 degree "
        "beyond its area of use"}},
      {"outside the peninsula counts under that kind only; more than five lines",
       wgs,
       casGeo,
       penang,
       0,
       "A,103.8,1.05,0\nB,0,0,0\nC,1,1,0\nD,2,2,0\nE,3,3,0\nF,4,4,0\n",
       6,
       [this] {
         std::string all = ExpectedLine("A", 103.8, 1.05, "0", 0);
         for (int i = 0; i < 5; ++i) {
           // B to F are the points (0,0) to (4,4); the message lists five lines and then "...".
           all += ExpectedLine(std::string(1, static_cast<char>('B' + i)), i, i, "0", 0);
         }
         return all;
       },
       {"6 records lie outside Peninsular Malaysia (lines 1, 2, 3, 4, 5, ...)"}},
      {"a latitude/longitude target checks its output",
       casGeo,
       gdm,
       penang,
       0,
       "A,-115.5,-33.4,1\nB,1,1e308,1\n",
       2,
       [this] {
         return ExpectedLine("A", -115.5, -33.4, "1", 0) + ExpectedLine("B", 1, 1e308, "1", 0);
       },
       {"1 record lies outside Peninsular Malaysia (line 2)"}},
      {"grid to grid checks the position of the old RSO's inverse",
       casOld,
       mrso,
       "Johor",
       0,
       "A,0,0,0\nB,1e6,0,0\n",
       2,
       [this] { return ExpectedLine("A", 0, 0, "0", 0) + ExpectedLine("B", 1e6, 0, "0", 0); },
       {"1 record lies outside Peninsular Malaysia (line 2)"}},
      {"no result: empty coordinates, never nan",
       casGeo,
       gdm,
       penang,
       0,
       "A,1e300,1e300,7,x\n",
       1,
       [] { return std::string("A,,,7,x\r\n"); },
       {"1 record has no result (line 1): a coordinate is not a finite number; both coordinate "
        "fields are left empty"}},
      {"lines of fewer than four fields; blank lines are not reported",
       wgs,
       casGeo,
       penang,
       0,
       "P1,100.3,5.4\n\n  \nP2,100.3,5.4,\n",
       1,
       [this] { return ExpectedLine("P2", 100.3, 5.4, "", 0); },
       {"1 line was passed over (line 1): fewer than four fields; a point without a height needs "
        "an empty fourth field, as in P1,101.5,3.5,"}},
      {"a lone CR ends a line, CR LF stays one, CR CR LF is two",
       wgs,
       casGeo,
       penang,
       0,
       "P1,100.3,5.4,1\rP2,100.31,5.41,2\r\r\nP3,x,5.4,3\r\n",
       3,
       [this] {
         return ExpectedLine("P1", 100.3, 5.4, "1", 0) + ExpectedLine("P2", 100.31, 5.41, "2", 0) +
                "P3,,,3.0000000\r\n";
       },
       {"1 record has no number in X or Y (line 4): both coordinate fields are left empty"}},
      {"quoted fields: numbers from inside, other fields as they stood",
       wgs,
       casGeo,
       penang,
       0,
       "\"P1\",\"100.3\",\"5.4\",\"1\",\"a, \"\"b\"\"\",c\n",
       1,
       [this] { return ExpectedLine("\"P1\"", 100.3, 5.4, "\"1\"", 0, 6, "\"a, \"\"b\"\"\",c"); },
       {}},
      {"quoted fields to latitude and longitude keep Z as it stood",
       casGeo,
       gdm,
       penang,
       0,
       "P1 ,\"-115.5\", \"-33.4\",\"1,5\"\n",
       1,
       [this] { return ExpectedLine("P1 ", -115.5, -33.4, "\"1,5\"", 0); },
       {}},
      {"a number followed by further digits is no number, a number followed by none is one",
       wgs,
       casGeo,
       penang,
       0,
       "\"C1\",\"100,300.5\",\"5.4\",1\nP2,100.3.1,5.4,2\nP3,100.3 1,5.4,3\n"
       "P4,100.3\xC2\xB1"
       "0.1,5.4,4\nP5,100.3 m,5.4 m,5\nP6,100.3\xC2\xA0,5.4abc,6\n",
       6,
       [this] {
         // C1, P2 and P3 have further digits after where the number would end, so they are no
         // numbers; P5's " m" ends the number and leaves it readable.
         return "\"C1\",,,1.0000000\r\nP2,,,2.0000000\r\nP3,,,3.0000000\r\n"
                "P4,,,4.0000000\r\n" +
                ExpectedLine("P5", 100.3, 5.4, "5", 0) + ExpectedLine("P6", 100.3, 5.4, "6", 0);
       },
       {"4 records have no number in X or Y (lines 1, 2, 3, 4): both coordinate fields are left "
        "empty"}},
      {"decimal commas under the decimal point: no number, and the hint",
       wgs,
       casGeo,
       penang,
       0,
       "P1;100,3;5,4;12,5\nP2;100.3;5.4\n",
       1,
       [] { return std::string("P1;;;0.0000000\r\n"); },
       {"1 record has no number in X or Y (line 1): both coordinate fields are left empty; "
        "numbers written with a decimal comma need --decimal-separator comma",
        "1 line was passed over (line 2): fewer than four fields; a point without a height needs "
        "an empty fourth field, as in P1;101.5;3.5;"},
       semicolon},
      {"decimal commas read and written, to a grid",
       wgs,
       casGeo,
       penang,
       0,
       "P1;100,3;5,4;12,5;a.b\nP2;100.3;5.4;1\n",
       2,
       [&, this] {
         // Only the expected grid line is rewritten; the extra "a.b" is added after it unchanged.
         // P2's "100.3" is no number under a decimal comma, and its Z is written as "1,0000000".
         const std::string p1 = written(ExpectedLine("P1", 100.3, 5.4, "12.5", 0), ';', true);
         return p1.substr(0, p1.size() - 2) + ";a.b\r\nP2;;;1,0000000\r\n";
       },
       {"1 record has no number in X or Y (line 2): both coordinate fields are left empty"},
       semicolon,
       comma},
      {"decimal commas read and written, to latitude and longitude",
       casGeo,
       gdm,
       penang,
       0,
       "P1;-115,5;-33,4;1,5\n",
       1,
       [&, this] { return written(ExpectedLine("P1", -115.5, -33.4, "1.5", 0), ';', true); },
       {},
       semicolon,
       comma},
      {"column files: \"*\" for the coordinates of a record without a number",
       wgs,
       casGeo,
       penang,
       0,
       "P1 abc 5.4 1\nP2 100.3\n",
       1,
       [] { return std::string("P1 * * 1.0000000\r\n"); },
       {"1 record has no number in X or Y (line 1): both coordinate fields hold \"*\"; if line "
        "1 is a header line, skip it: --header 1, or the window's Header box",
        "1 line was passed over (line 2): fewer than four fields; a point without a height needs "
        "a fourth field, as in P1 101.5 3.5 *"},
       FieldDelimiter::kSpace},
  };
  // Each case runs once with a listing view, which keeps the job on the calling thread, and then
  // in chunks; every run must give the same bytes and messages.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pair(c.from, c.to, c.zone);
    settings.headerLines = c.header;
    settings.delimiter = c.delimiter;
    settings.decimalSeparator = c.decimalSeparator;
    Input(c.input);
    const std::string expected = c.output();
    // The style comes from the settings, so hints use the case's delimiter, e.g. "P1;101.5;3.5;".
    ReportView listing(true, ZoneName(settings.zone), ReportStyleOf(settings));
    ASSERT_TRUE(RunConvertJob(settings, listing))
        << (listing.failures.empty() ? "" : listing.failures[0]);
    EXPECT_EQ(listing.rows, c.rows);
    EXPECT_EQ(ReadBytes(OutputPath()), expected);
    EXPECT_EQ(listing.reports, 1);
    EXPECT_EQ(listing.warnings, c.warnings);
    // Chunks of 1 to 64 bytes split records, CR LF pairs and quoted fields across chunk
    // boundaries.
    for (std::size_t chunkBytes : {1u, 5u, 64u}) {
      ReportView chunked(false, ZoneName(settings.zone), ReportStyleOf(settings));
      // Two workers, chunks of chunkBytes, and no minimum input size, so even these short inputs
      // are chunked.
      const JobThreading threading{2, chunkBytes, 0};
      ASSERT_TRUE(RunConvertJob(settings, chunked, threading));
      EXPECT_EQ(ReadBytes(OutputPath()), expected) << "chunks of " << chunkBytes;
      EXPECT_EQ(chunked.warnings, c.warnings) << "chunks of " << chunkBytes;
    }
  }
}

TEST_F(ConvertJobTest, StrictJobWithSuspectRecordsLeavesTheEarlierOutput) {
  settings.strict = true;
  Input("P1,100.3,5.4,1\nP2,x,5.4,1\n");
  WriteBytes(OutputPath(), "earlier");
  ReportView view(true, ZoneName(settings.zone));
  // Strict mode turns a suspect record into a failure: the warning is still shown once, and the
  // earlier output stays.
  EXPECT_FALSE(RunConvertJob(settings, view));
  EXPECT_EQ(view.warnings.size(), 1u);
  ASSERT_EQ(view.failures.size(), 1u);
  EXPECT_NE(view.failures[0].find("Suspect records"), std::string::npos) << view.failures[0];
  EXPECT_EQ(ReadBytes(OutputPath()), "earlier");
  EXPECT_EQ(FolderListing(dir.path()), "pts-cas.csv\npts.csv\n");

  Input("P1,100.3,5.4,1\n");
  // With no suspect record, strict mode writes as usual.
  EXPECT_TRUE(RunConvertJob(settings, view));
  EXPECT_EQ(ReadBytes(OutputPath()), ExpectedLine("P1", 100.3, 5.4, "1", 0));
}

TEST_F(ConvertJobTest, RefusesUtf16TextBeforeWritingAnything) {
  // With a byte-order mark, or without one: two characters of a NUL byte and another.
  for (const std::string start : {std::string("\xFF\xFE"
                                              "P\0001\0,\0",
                                              8),
                                  std::string("\xFE\xFF"
                                              "\0P\0001\0,",
                                              8),
                                  std::string("P\0001\0,\0", 6), std::string("\0P\0001\0,", 6)}) {
    // The explicit lengths keep the embedded NUL bytes, which would end a C string; "\000" is
    // written out so that the "1" after it is not read as part of the escape.
    const std::string path = Input(start);
    ReportView view(true, ZoneName(settings.zone));
    EXPECT_FALSE(RunConvertJob(settings, view));
    // The refusal comes before any output file is created, and the preview gives the same message.
    EXPECT_EQ(view.failures, std::vector<std::string>{
                                 "\"" + path + "\" is UTF-16 text; save it as UTF-8 or ANSI text"});
    EXPECT_EQ(FolderListing(dir.path()), "pts.csv\n");
    std::string failure;
    EXPECT_FALSE(PreviewRecords(settings, view, failure));
    EXPECT_EQ(failure, view.failures[0]);
  }
  // One byte only, or NUL bytes elsewhere: 8-bit text.
  for (const std::string text :
       {std::string("\xFF"), std::string("P\0 1,100.3,5.4,1\n", 17), std::string("P\0", 2)}) {
    Input(text);
    ReportView view(true, ZoneName(settings.zone));
    // The size in the message tells which input failed.
    EXPECT_TRUE(RunConvertJob(settings, view)) << text.size();
  }
}
