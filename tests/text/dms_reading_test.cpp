#include "text/dms_reading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/output_name.h"
#include "formats/point_file_layout.h"
#include "job/convert_job.h"
#include "job/job_settings.h"
#include "routes/catalogue.h"
#include "temp_dir.h"
#include "text/decimal_reading.h"
#include "text/dms.h"

using namespace tanjova;

namespace {

// Degrees, minutes and seconds in decimal degrees, for the expected values.
constexpr double Dms(double degrees, double minutes, double seconds) {
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

// Far below the half unit of any printed second (1.4e-11 degrees for 7 decimals).
constexpr double kSameAngle = 1e-13;

// The texts are written with their marks as UTF-8 where the form is UTF-8; the
// Latin-1 degree sign is the byte B0, and a literal ends after it ("\xB0" "30") so that
// the escape takes no further hex digits.
TEST(ReadDmsAngle, ReadsEveryForm) {
  // clang-format off
  const struct {
    const char* text;
    double angle;
  } cases[] = {
      {"101\xB0" "30'15.25\"", Dms(101, 30, 15.25)},
      {"101°30'15.25\"", Dms(101, 30, 15.25)},
      {"101d30'15.25\"", Dms(101, 30, 15.25)},
      {"101D30'15.25\"", Dms(101, 30, 15.25)},
      {"101°30′15.25″", Dms(101, 30, 15.25)},
      {"101°30'15.25''", Dms(101, 30, 15.25)},
      {"101°30'15.25\"\"", Dms(101, 30, 15.25)},  // a quoted field's inside
      {"101° 30'\t15.25\"", Dms(101, 30, 15.25)},
      {" \t101°30'15.25\" \r", Dms(101, 30, 15.25)},
      {"101:30:15.25", Dms(101, 30, 15.25)},
      {"101 30 15.25", Dms(101, 30, 15.25)},
      {"101\t30  \t15.25", Dms(101, 30, 15.25)},
      // Fewer pieces; only the last has a fraction.
      {"101°", 101.0},
      {"101.25°", 101.25},
      {"101.25", 101.25},
      {".5", 0.5},
      {"101°30'", 101.5},
      {"101°30.5'", Dms(101, 30.5, 0)},
      {"101:30", 101.5},
      {"101 30.5", Dms(101, 30.5, 0)},
      {"101°30'15\"", Dms(101, 30, 15)},
      {"101°05'59.9999999\"", Dms(101, 5, 59.9999999)},
      {"0059°0059'0059\"", Dms(59, 59, 59)},
      // Hemispheres, before or after, blanks between, either case.
      {"N3°30'", 3.5},
      {"3°30'N", 3.5},
      {"3°30' S", -3.5},
      {"S 3 30", -3.5},
      {"s3:30", -3.5},
      {"3°N", 3.0},
      {"3.5N", 3.5},
      {"3.5w", -3.5},
      {"W101:30:15.25", -Dms(101, 30, 15.25)},
      {"101°30'15.25\"E", Dms(101, 30, 15.25)},
      {"e101.5", 101.5},
      {"+101d30'15.25\"E", Dms(101, 30, 15.25)},
      {"+3N", 3.0},
      {"N +3", 3.0},
      // The last piece may go without its mark.
      {"101d30'15", Dms(101, 30, 15)},
      {"101d30", 101.5},
      {"101°30'15.25", Dms(101, 30, 15.25)},
      {"101°30 N", 101.5},
      // Minutes and seconds below 60 as written carry where they round to 60.0.
      {"101°30'59.9999999999999999\"", Dms(101, 31, 0)},
      {"101:59.99999999999999999", 102.0},
      // Signs, as AppendDms writes them.
      {"-0°30'00.0000\"", -0.5},
      {"-0\xB0" "00'0.0360\"", -0.00001},
      {"-2:30", -2.5},
      {"+2:30", 2.5},
      {"-90\xB0" "00'0.0000\"", -90.0},
      {"90°00'00\"", 90.0},
      {"0°00'0\"", 0.0},
      // Degrees need no bound but the range of double.
      {"100000000000000000000\xB0" "00'0.0000\"", 1e20},
  };
  // clang-format on
  for (const auto& c : cases) {
    const std::optional<double> angle = ReadDmsAngle(c.text);
    ASSERT_TRUE(angle.has_value()) << c.text;
    EXPECT_NEAR(*angle, c.angle, kSameAngle * std::max(1.0, std::fabs(c.angle))) << c.text;
  }
  EXPECT_TRUE(std::signbit(*ReadDmsAngle("-0°00'00\"")));
}

TEST(ReadDmsAngle, RefusesMalformedText) {
  const std::string beyondRange = std::string("1") + std::string(400, '0') + "°";
  // clang-format off
  const char* const cases[] = {
      "", " ", "N", "-", "°", "'", "°30'", ".", "N S 3",
      // Minutes and seconds below 60.
      "101°60'", "101:60", "101:30:60", "101°30'60\"", "101 30 60.0",
      // Only the last piece has a fraction.
      "101.5°30'", "101°30.5'15\"", "101:30.5:15", "101.5 30",
      // Digits only: no sign inside, no exponent, no hexadecimal, no words.
      "1e2°", "1e2", "101°-30'", "101°+30'", "101:-30", "0x1A°", "inf", "nan", "- 101",
      // A sign with a hemisphere letter, or two letters.
      "-3°30'S", "N-3°30'", "N3°30'S", "3°30'NN", "3°30'N N", "+-3N",
      // Marks missing, misplaced or of another kind.
      "101°30\"", "101°30''", "101°30″", "101'30°", "101′", "101 °30'", "101°30 15",
      "101°30 '", "101°30'15 \"", "101° 30' 15.25\"\"\"", "101\xC2" "30'", "101\xE2\x80" "30'",
      "101°°", "101°30'15\"16",
      // One kind of separator, at most three pieces.
      "101:30'15\"", "101 30:15", "101 : 30", "101::30", "101:30:", ":30", "101:30:15:10",
      "1 2 3 4", "101°30:15",
      // Anything after the angle.
      "101°30'15.25\"x", "101:30 m", "101.5 m", "12abc", "101,5", "101 30\n15",
      beyondRange.c_str(),
  };
  // clang-format on
  for (const char* text : cases) {
    EXPECT_EQ(ReadDmsAngle(text), std::nullopt) << text;
  }
}

// Which reading a field gets: the decimal number as ever, unless degrees, minutes and
// seconds follow it.
TEST(ReadAngleIfAny, ReadsDegreesMinutesAndSecondsOnlyWhereTheyStand) {
  const struct {
    const char* text;
    std::optional<double> angle;
  } cases[] = {
      // Decimal numbers, with what follows them ignored as ever.
      {"101.5", 101.5},
      {" 101.5 ", 101.5},
      {"-2.5", -2.5},
      {"1.5e2", 150.0},
      {"1e5", 1e5},
      {"3.5 m", 3.5},
      {"12abc", 12.0},
      {"100.3\xC2\xA0", 100.3},  // a no-break space after the number
      {"101\xBA", 101.0},        // the ordinal sign, Latin-1 or UTF-8, read alike
      {"101\xC2\xBA", 101.0},
      // Further digits after a number the reader cannot place: no number.
      {"1.2.3", std::nullopt},
      {"7 -30", std::nullopt},
      {"101-30-15.25", std::nullopt},
      {"101.30.15", std::nullopt},
      {"101\xBA"
       "30'15\"",
       std::nullopt},
      {"101\xC2\xBA"
       "30'15\"",
       std::nullopt},
      {"100.3\xC2\xB1"
       "0.1",
       std::nullopt},
      {"101,5", std::nullopt},
      // Degrees, minutes and seconds.
      {"101:30:15", Dms(101, 30, 15)},
      {"101 30 15.25", Dms(101, 30, 15.25)},
      {"101°30'15.25\"", Dms(101, 30, 15.25)},
      {"101\xB0", 101.0},
      {"101d30'", 101.5},
      {"101'", std::nullopt},
      {"-0°30'00.0000\"", -0.5},
      {"3.5N", 3.5},
      {"3.5S", -3.5},
      {"3.5 s", -3.5},
      {"1e", 1.0},  // east
      {"N3.5", 3.5},
      {"101 .5", Dms(101, 0.5, 0)},
      // Malformed degrees, minutes and seconds are no number, not their first piece.
      {"101°75'", std::nullopt},
      {"101:75", std::nullopt},
      {"101.5 30", std::nullopt},
      {"1e5N", std::nullopt},
      {"12.5 deg", std::nullopt},
      {"3.5 North", std::nullopt},
      // No number at all.
      {"", std::nullopt},
      {"N/A", std::nullopt},
      {"abc", std::nullopt},
      {"1e999", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> angle = ReadAngleIfAny(c.text);
    ASSERT_EQ(angle.has_value(), c.angle.has_value()) << c.text;
    if (angle) {
      EXPECT_NEAR(*angle, *c.angle, kSameAngle * std::max(1.0, std::fabs(*angle))) << c.text;
    }
  }
  // A grid's field reads as a decimal number; what follows holds no number for it.
  EXPECT_EQ(XReaderFor(false)("1000:30"), std::nullopt);
  EXPECT_EQ(XReaderFor(false)("1000 m"), 1000.0);
  EXPECT_EQ(XReaderFor(true)("1000:30"), Dms(1000, 30, 0));
}

// X is a longitude and Y a latitude: a hemisphere letter of the other axis is no number.
TEST(ReadAngleIfAny, TakesOnlyTheHemisphereLettersOfItsAxis) {
  const struct {
    const char* text;
    std::optional<double> longitude, latitude;
  } cases[] = {
      {"3.5E", 3.5, std::nullopt}, {"W101:30", -101.5, std::nullopt},
      {"3.5N", std::nullopt, 3.5}, {"3°30' s", std::nullopt, -3.5},
      {"101.5", 101.5, 101.5},     {"1e", 1.0, std::nullopt},
      {"+3N", std::nullopt, 3.0},  {"E3°30'N", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLongitudeIfAny(c.text), c.longitude) << c.text;
    EXPECT_EQ(ReadLatitudeIfAny(c.text), c.latitude) << c.text;
    EXPECT_EQ(XReaderFor(true)(c.text), c.longitude) << c.text;
    EXPECT_EQ(YReaderFor(true)(c.text), c.latitude) << c.text;
  }
}

// How far an angle read back from AppendDms's text with `decimals` may lie from the
// angle written, in degrees: half a unit of the last printed second (places beyond
// kSecondsDecimals are zeros). With fewer decimals, the seconds are rounded to
// kSecondsDecimals first and then to `decimals`, which may add half a unit of the 7th
// decimal (0.5e-7 seconds, about 1.5 micrometres on the ground).
double ReadBackTolerance(int decimals) {
  const double halfLastSecond = 0.5 * std::pow(10.0, -std::min(decimals, kSecondsDecimals));
  const double firstRounding =
      decimals < kSecondsDecimals ? 0.5 * std::pow(10.0, -kSecondsDecimals) : 0.0;
  return (halfLastSecond + firstRounding) / 3600.0;
}

// The difference of two angles, a whole turn counted as none (AppendDms writes 360 as 0).
double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

// The angles of the read-back tests: over -180..360 and the peninsula, and beside whole
// minutes and seconds, where the printed seconds carry.
std::vector<double> TestAngles() {
  std::vector<double> angles = {0.0,        -0.0,  1e-20,  -1e-9, -1e-5,    -0.5,
                                -0.9999999, 0.5,   90.0,   -90.0, 180.0,    270.0,
                                359.99,     360.0, -180.0, 2.3,   101.6992, 3.1375343};
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> any(-180.0, 360.0), lon(99.5, 104.7), lat(0.8, 7.0),
      small(-1.0, 0.0);
  for (int i = 0; i < 400; ++i) {
    angles.push_back(any(random));
    angles.push_back(lon(random));
    angles.push_back(lat(random));
    angles.push_back(small(random));
  }
  std::uniform_int_distribution<int> second(-180 * 3600, 360 * 3600);
  for (int i = 0; i < 400; ++i) {
    const double whole = second(random) / 3600.0;  // a whole second, also a whole minute
    for (const double offset : {-1e-9, -1.4e-11, -1e-12, 0.0, 1e-12, 1.4e-11, 1e-9}) {
      angles.push_back(whole + offset);
    }
  }
  return angles;
}

// The usual decimal angle and the usual DMS form are read in one quick pass; the same
// text with a blank before it takes the general way. Both give the same double, bit for
// bit, or both none, for either axis.
TEST(ReadAngleIfAny, ReadsTheUsualFormsAsTheGeneralWayReadsThem) {
  std::vector<std::string> texts = {
      "103.411518055", "-2.5", "0", "-0", "-0.0", "103.", "007.25", "1.12345678", "1.123456789",
      "12345678901.12345678", "1234567890.12345678", "123456789012345678.9",
      "1234567890123456789", "12345678901234567890", "9007199254740992", "9007199254740993",
      "0.0000000000000000001", "0.00000000000000000001", "00000000000000000001.5",
      "1.00000000", "-2.100000000", "0.000000000000000000000001",
      // Digits whose integer wraps past 2^64 to a small one.
      "18446744073709551617", "18446744073.709551617",
      // Of other forms, or with other bytes where the digits stand.
      "", "-", ".", "-.", ".5", "-.5", "+1.5", "--1", "1.5e3", "1e5", "103.41151805x",
      "103.4115180x5", "103.x1151805", "103.4115/8055", "103.41151:055", "103.411518055 ",
      "103.411518055N", "1.5.5", "1,5", "101d", "101D30'", "101\xB0", "101\xB0" "30'15.25\"x",
      "-101d30'15.25\"", "101D30'15.2500\"", "101d30'15\"", "101\xB0" "60'15.25\"",
      "101°30'15.25\"", "-1°30'15.2500\"", "101°", "101\xC2", "101\xC2" "30'15.25\"",
  };
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> any(-400.0, 400.0);
  for (int i = 0; i < 3000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", i % 21, any(random));
    texts.emplace_back(text);
  }
  for (const double angle : TestAngles()) {
    for (const int decimals : {0, 4, 7, 9}) {
      std::string text;
      AppendDms(text, angle, decimals);
      texts.push_back(text);
    }
  }
  const auto bits = [](std::optional<double> angle) {
    return angle ? std::optional<std::uint64_t>(std::bit_cast<std::uint64_t>(*angle))
                 : std::nullopt;
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(bits(ReadLongitudeIfAny(text)), bits(ReadLongitudeIfAny(" " + text))) << text;
    EXPECT_EQ(bits(ReadLatitudeIfAny(text)), bits(ReadLatitudeIfAny(" " + text))) << text;
    EXPECT_EQ(bits(ReadAngleIfAny(text)), bits(ReadAngleIfAny(" " + text))) << text;
  }
}

TEST(ReadDmsAngle, ReadsBackWhatAppendDmsWrites) {
  for (const double angle : TestAngles()) {
    for (int decimals = 0; decimals <= 20; ++decimals) {
      std::string text;
      AppendDms(text, angle, decimals);
      const std::optional<double> read = ReadDmsAngle(text);
      ASSERT_TRUE(read.has_value()) << text;
      const double ulps =
          4 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(angle), 1.0);
      EXPECT_LE(std::fabs(AngleDifference(*read, angle)), ReadBackTolerance(decimals) + ulps)
          << std::hexfloat << angle << " " << text << " reads as " << *read;
    }
  }
}

// A piece with a fraction is the number the decimal reader reads from it, bit for bit:
// degrees alone are the angle itself.
TEST(ReadDmsAngle, ReadsAPieceAsTheDecimalReaderReadsIt) {
  std::vector<std::string> pieces = {"5.", ".5", "0.1", "00000000000001.5", "000000000000001.5",
                                     "0.000000000000001", "123456789.012345", "123456789.0123456",
                                     "99999999999999.9", "999999999999999.9", "3.141592653589793"};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> any(0.0, 400.0);
  for (int i = 0; i < 2000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", i % 18, any(random));
    pieces.emplace_back(text);
  }
  for (const std::string& piece : pieces) {
    const std::optional<double> angle = ReadDmsAngle(piece);
    ASSERT_TRUE(angle.has_value()) << piece;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*angle),
              std::bit_cast<std::uint64_t>(ReadDecimalNumber(piece)))
        << piece;
  }
}

// The form AppendDms writes is read in one quick pass; the same text with a blank before
// it takes the general way. Both give the same double, bit for bit, or both none.
TEST(ReadDmsAngle, ReadsTheWrittenFormAsTheGeneralWayReadsIt) {
  std::vector<std::string> texts = {
      "101\xB0" "30'15.25\"", "101°30'15.25\"", "101d30'15.25\"", "101D30'15.25\"",
      "101°30'15\"", "101°30'15.\"", "101°30'.5\"", "-0°00'00\"", "0059°0059'0059\"",
      // 15 digits in a piece, and 16 (then the decimal reader's own rounding).
      "101°30'12.3456789012345\"", "101°30'12.34567890123456\"",
      "123456789012345°30'15\"", "1234567890123456°30'15\"",
      "101°000000000000030'15\"", "101°0000000000000030'15\"",
      "101°30'0000000000000.25\"", "101°30'00000000000000.25\"",
      // Out of range or of another form: none, or read the general way.
      "101°60'15\"", "101°30'60\"", "101°30'59.99999999999999\"", "101°30'15.25\"\"",
      "101°30'15.25''", "+101°30'15.25\"", "101°30''15\"", "101°'15\"", "101°30'\"",
      "°30'15\"", "101°30'15.25\"E",
      // Cut short before the closing mark, which every piece must stop before.
      "\"", "-\"", "101°\"", "101\xC2\"", "101\xC2\xB0\"", "101°30\"", "101°30'15.25 \"",
      "-101\xC2\xB0" "30'15.25\"",
      // Decimals of the seconds, up to eight read at once from the end of the text, and
      // two-digit minutes and seconds, with every other byte where a digit or mark stands.
      "1°2'3.4\"", "1d2'3.45\"", "1d2'3.456\"", "101°30'15.12345678\"",
      "101°30'15.123456789\"", "101°30'15.12 4\"", "101°30'15.1:4\"", "101°30'15./4\"",
      "101°30'15.0/\"", "101°30'15.:0\"", "101°30'15..5\"", "101°30'1.5.5\"", "101°30'5.25\"",
      "101°30'15\"", "101°3x'15\"", "101°30'1x.5\"", "101°30'15x\"", "101°30'/5.25\"",
      "101°3''15.25\"", "101°300'15.25\"", "101°30'150.25\"",
  };
  for (const double angle : TestAngles()) {
    for (const int decimals : {0, 1, 4, 7, 9, 12, 14, 20}) {
      std::string text;
      AppendDms(text, angle, decimals);
      texts.push_back(text);
    }
  }
  for (const std::string& text : texts) {
    const std::optional<double> quick = ReadDmsAngle(text);
    const std::optional<double> general = ReadDmsAngle(" " + text);
    ASSERT_EQ(quick.has_value(), general.has_value()) << text;
    if (quick) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*quick), std::bit_cast<std::uint64_t>(*general))
          << text;
    }
  }
}

// The job reads degrees, minutes and seconds in X and Y of a latitude/longitude input.
class DmsJobTest : public ::testing::Test {
 protected:
  class View : public JobView {
   public:
    void ClearRecordRows() override { places.clear(); }
    void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                      std::string_view, std::optional<std::string_view>) override {}
    void AddRecordPlace(std::int64_t, const RecordPlace& place) override {
      places.push_back(place);
    }
    void ShowReport(const JobReport& report) override {
      noNumber = report.Of(SuspectKind::kNoNumber).count;
    }
    void ShowOutputPath(std::string_view) override {}
    void ShowFailure(std::string_view message) override { ADD_FAILURE() << message; }
    std::vector<RecordPlace> places;
    std::int64_t noNumber = -1;
  };

  // Converts `input` (written to a file named `name`) from `from` to `to` with the
  // other settings of `settings`; the output.
  std::string Convert(std::string_view input, SystemId from, SystemId to,
                      std::string_view name = "pts.csv") {
    const std::string path = dir.File(name);
    WriteBytes(path, input);
    settings.inputPath = path;
    settings.source = from;
    settings.target = to;
    view = View();
    EXPECT_TRUE(RunConvertJob(settings, view));
    return ReadBytes(OutputPathFor(path, SystemOf(to).outputSuffix));
  }

  JobSettings settings;
  TempDir dir;
  View view;
};

// X and Y of each line of a job's output.
std::vector<std::pair<double, double>> OutputNumbers(const std::string& output) {
  std::vector<std::pair<double, double>> numbers;
  std::size_t at = 0;
  while (at < output.size()) {
    const std::size_t end = output.find('\n', at);
    const std::string line = output.substr(at, end - at);
    const std::size_t x = line.find(',') + 1;
    const std::size_t y = line.find(',', x) + 1;
    numbers.emplace_back(ReadDecimalNumber(line.substr(x)), ReadDecimalNumber(line.substr(y)));
    at = end + 1;
  }
  return numbers;
}

// Also with a UTF-8 input, whose output's degree sign is UTF-8.
TEST_F(DmsJobTest, ReadsItsOwnDmsOutputBack) {
  std::string lines;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> lon(99.6, 104.6), lat(1.2, 6.7);
  for (int i = 0; i < 200; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "P%d,%.17g,%.17g,1.5\n", i, lon(random), lat(random));
    lines += line;
  }
  for (const std::string_view start : {std::string_view(), kUtf8ByteOrderMark}) {
    const std::string input = std::string(start) + lines;
    for (const SystemId target : {SystemId::kWgs84, SystemId::kGdm2000}) {
      for (const int decimals : {0, 3, 7, 12}) {
        settings.degreeDecimals = 16;
        settings.dmsOutput = false;
        const auto expected = OutputNumbers(Convert(input, SystemId::kWgs84, target));
        settings.dmsOutput = true;
        settings.secondsDecimals = decimals;
        const std::string dms = Convert(input, SystemId::kWgs84, target);
        EXPECT_EQ(dms.find(kUtf8DegreeSign) != std::string::npos, !start.empty());
        settings.dmsOutput = false;
        const auto read = OutputNumbers(Convert(dms, target, target, "dms.csv"));
        EXPECT_EQ(view.noNumber, 0);
        ASSERT_EQ(read.size(), expected.size());
        const double tolerance = ReadBackTolerance(decimals) + 1e-13;
        for (std::size_t i = 0; i < read.size(); ++i) {
          EXPECT_NEAR(read[i].first, expected[i].first, tolerance)
              << NameOf(target) << " " << decimals;
          EXPECT_NEAR(read[i].second, expected[i].second, tolerance)
              << NameOf(target) << " " << decimals;
        }
      }
    }
  }
}

// Angles whose degrees, minutes and seconds are exact in binary: every form reads to the
// very number of the decimal file.
TEST_F(DmsJobTest, DmsInputConvertsAsItsDecimalInput) {
  const std::string decimal = "A,101.6875,3.125,10\nB,-0.5,2.25,10\n";
  // clang-format off
  const std::string forms =
      "A,101\xB0" "41'15\",3\xB0" "07'30\",10\n"
      "B,-0\xB0" "30'00.0000\",2:15,10\n";
  const std::string moreForms =
      "A,\"101°41′15″\",N3 7 30,10\n"
      "B,W0d30',\"2°15'00.0000\"\"\",10\n";
  // clang-format on
  const std::string expected = Convert(decimal, SystemId::kWgs84, SystemId::kCassiniGeocentric);
  const std::vector<RecordPlace> expectedPlaces = view.places;
  for (const std::string& input : {forms, moreForms}) {
    EXPECT_EQ(Convert(input, SystemId::kWgs84, SystemId::kCassiniGeocentric, "dms.csv"), expected);
    EXPECT_EQ(view.noNumber, 0);
    ASSERT_EQ(view.places.size(), expectedPlaces.size());
    for (std::size_t i = 0; i < view.places.size(); ++i) {
      EXPECT_EQ(view.places[i].inputX, expectedPlaces[i].inputX);
      EXPECT_EQ(view.places[i].inputY, expectedPlaces[i].inputY);
    }
    // The window's preview reads them alike.
    std::string failure;
    view = View();
    ASSERT_TRUE(PreviewRecords(settings, view, failure));
    ASSERT_EQ(view.places.size(), 2u);
    EXPECT_EQ(view.places[0].inputX, 101.6875);
    EXPECT_EQ(view.places[1].inputY, 2.25);
  }
}

TEST_F(DmsJobTest, MalformedAnglesAndGridsReadNoDms) {
  Convert(
      "A,101\xB0"
      "75',3.125,10\nB,101.5,3:30,10\n",
      SystemId::kWgs84, SystemId::kGdm2000);
  EXPECT_EQ(view.noNumber, 1);
  // A grid's fields are decimal numbers: a letter after one is passed over, a colon and
  // further digits make no number.
  const std::string plain =
      Convert("A,-29803.944,17304.904,1\n", SystemId::kCassiniGeocentric, SystemId::kRsoGeocentric);
  EXPECT_EQ(Convert("A,-29803.944 E,17304.904 N,1\n", SystemId::kCassiniGeocentric,
                    SystemId::kRsoGeocentric),
            plain);
  EXPECT_EQ(view.noNumber, 0);
  EXPECT_EQ(Convert("A,-29803.944:30,17304.904 N,1\n", SystemId::kCassiniGeocentric,
                    SystemId::kRsoGeocentric),
            "A,,,1.0000000\r\n");
  EXPECT_EQ(view.noNumber, 1);
}

}  // namespace
