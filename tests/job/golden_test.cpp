// Every pair of projections, and for the seven the product began with both datum years,
// every zone and the output options, against the stored outputs in tests/data/golden:
// the conversion must not change a single byte.
// tests/data/golden/README.md says how the cases are made and when to remake them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "job/convert_job.h"
#include "job/job_settings.h"
#include "routes/catalogue.h"
#include "routes/route.h"
#include "routes/zones.h"
#include "temp_dir.h"

using namespace tanjova;

namespace {

const std::string kGoldenDir = TANJOVA_GOLDEN_DIR;

struct GoldenCase {
  std::string name;
  SystemId source = SystemId::kWgs84, target = SystemId::kWgs84;
  int datumYear = 0;
  std::vector<int> zones;  // 1..12
  std::vector<std::string> options;
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& c) { return out << c.name; }

std::vector<int> ZoneList(const std::string& text) {
  std::vector<int> zones;
  if (text == "all") {
    for (int zone = 1; zone <= kZoneCount; ++zone) zones.push_back(zone);
    return zones;
  }
  std::istringstream in(text);
  std::string number;
  while (std::getline(in, number, ',')) zones.push_back(std::stoi(number));
  return zones;
}

// The code of each projection in cases.txt, and the inputs a case from it reads: the
// WGS84 points serve the other sources of latitude and longitude too.
struct ProjectionCode {
  std::string_view code;
  SystemId system;
  std::string_view input;
};
constexpr ProjectionCode kCodes[] = {
    {"cassini-old", SystemId::kCassiniOld, "cassini-old"},
    {"cassini-geocentric", SystemId::kCassiniGeocentric, "cassini-geocentric"},
    {"gdm2000", SystemId::kGdm2000, "wgs84"},
    {"mrt48", SystemId::kMrt48, "wgs84"},
    {"mrso-old", SystemId::kMrsoOld, "mrso-old"},
    {"rso-geocentric", SystemId::kRsoGeocentric, "rso-geocentric"},
    {"wgs84", SystemId::kWgs84, "wgs84"},
};

const ProjectionCode& CodeOf(std::string_view code) {
  for (const ProjectionCode& c : kCodes) {
    if (c.code == code) return c;
  }
  throw std::invalid_argument("no projection " + std::string(code));
}

const ProjectionCode& CodeOf(SystemId system) {
  for (const ProjectionCode& c : kCodes) {
    if (c.system == system) return c;
  }
  throw std::invalid_argument("no code for " + std::string(NameOf(system)));
}

// SOURCE:TARGET in codes.
void SetPair(const std::string& pair, GoldenCase& c) {
  const std::size_t colon = pair.find(':');
  if (colon == std::string::npos) throw std::invalid_argument("no pair " + pair);
  c.source = CodeOf(std::string_view(pair).substr(0, colon)).system;
  c.target = CodeOf(std::string_view(pair).substr(colon + 1)).system;
}

std::vector<GoldenCase> ReadCases() {
  std::ifstream in(kGoldenDir + "/cases.txt");
  std::vector<GoldenCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    GoldenCase c;
    std::string pair, zones, option;
    fields >> c.name >> pair >> c.datumYear >> zones;
    SetPair(pair, c);
    c.zones = ZoneList(zones);
    while (fields >> option) c.options.push_back(option);
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string InputPath(const GoldenCase& c, int zone) {
  char name[64];
  std::snprintf(name, sizeof name, "/input/%s-%02d.csv",
                std::string(CodeOf(c.source).input).c_str(), zone);
  return kGoldenDir + name;
}

// The job settings of a case for one zone: the command line's defaults (what
// regenerate.sh converts with), then the case's pair, datum year and options.
JobSettings SettingsOf(const GoldenCase& c, int zone) {
  JobSettings settings;
  settings.inputPath = InputPath(c, zone);
  settings.source = c.source;
  settings.target = c.target;
  settings.zone = zone;
  settings.datumYear = c.datumYear;
  for (const std::string& option : c.options) {
    const std::size_t equals = option.find('=');
    const std::string key = option.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
    if (key == "header") {
      settings.headerLines = std::stoi(value);
    } else if (key == "xy-decimals") {
      settings.xyDecimals = std::stoi(value);
    } else if (key == "sec-decimals") {
      settings.secondsDecimals = std::stoi(value);
    } else if (key == "dms") {
      settings.dmsOutput = true;
    } else if (key == "use-height") {
      settings.useHeight = true;
    } else if (key == "columns") {
      Columns& columns = settings.columns;
      std::sscanf(value.c_str(), "%d,%d,%d,%d", &columns.id, &columns.x, &columns.y, &columns.z);
    } else {
      throw std::invalid_argument("unknown golden option " + option);
    }
  }
  return settings;
}

class FailureCollector : public JobView {
 public:
  explicit FailureCollector(bool listsRows) : listsRows_(listsRows) {}
  bool ListsRecordRows() const override { return listsRows_; }
  void ClearRecordRows() override {}
  void AddRecordRow(std::int64_t, std::string_view, std::string_view, std::string_view,
                    std::string_view, std::optional<std::string_view>) override {}
  void ShowOutputPath(std::string_view) override {}
  void ShowFailure(std::string_view message) override { failures += std::string(message) + "\n"; }
  std::string failures;

 private:
  bool listsRows_;
};

// Where two outputs first differ, as the line number and both lines.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t lineStart = at == 0 ? 0 : expected.rfind('\n', at - 1) + 1;
  const std::size_t lineNumber = 1 + static_cast<std::size_t>(std::count(
                                         expected.begin(), expected.begin() + lineStart, '\n'));
  auto lineAt = [&](const std::string& text) {
    if (lineStart >= text.size()) return std::string("(end of output)");
    return text.substr(lineStart, text.find('\n', lineStart) - lineStart);
  };
  return "first difference at line " + std::to_string(lineNumber) +
         "\n  expected: " + lineAt(expected) + "\n  actual:   " + lineAt(actual);
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// The outputs of a case's zones, joined: converted on the calling thread for a view
// that lists the records, else in chunks of `threading`.
std::string ConvertCase(const GoldenCase& c, bool listsRows, const JobThreading& threading) {
  TempDir dir;
  std::string outputs;
  for (int zone : c.zones) {
    FailureCollector view(listsRows);
    const std::string output = dir.File("out.csv");
    EXPECT_TRUE(RunConvertJobTo(SettingsOf(c, zone), view, output, threading))
        << "zone " << zone << ": " << view.failures;
    outputs += ReadBytes(output);
  }
  return outputs;
}

TEST_P(GoldenTest, OutputIsByteForByteTheStoredOne) {
  const GoldenCase& c = GetParam();
  const std::string expected = ReadBytes(kGoldenDir + "/expected/" + c.name + ".csv");
  const std::string actual = ConvertCase(c, true, {});
  ASSERT_EQ(actual.size(), expected.size()) << FirstDifference(expected, actual);
  ASSERT_TRUE(actual == expected) << FirstDifference(expected, actual);
}

// In chunks of a few lines on several threads, the output is the same to the byte.
TEST_P(GoldenTest, ChunkedOutputIsTheStoredOne) {
  const GoldenCase& c = GetParam();
  const std::string expected = ReadBytes(kGoldenDir + "/expected/" + c.name + ".csv");
  const std::string actual =
      ConvertCase(c, false, {.workers = 3, .chunkBytes = 700, .minimumInputBytes = 0});
  ASSERT_EQ(actual.size(), expected.size()) << FirstDifference(expected, actual);
  ASSERT_TRUE(actual == expected) << FirstDifference(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The seven conversions the product began with have cases over every zone in both datum
// years.
TEST(GoldenCases, CoverTheFirstSevenPairsInEveryDatumAndZone) {
  constexpr std::pair<SystemId, SystemId> kFirstPairs[] = {
      {SystemId::kCassiniOld, SystemId::kMrsoOld},
      {SystemId::kCassiniOld, SystemId::kMrt48},
      {SystemId::kCassiniOld, SystemId::kWgs84},
      {SystemId::kCassiniGeocentric, SystemId::kGdm2000},
      {SystemId::kCassiniGeocentric, SystemId::kWgs84},
      {SystemId::kWgs84, SystemId::kCassiniOld},
      {SystemId::kWgs84, SystemId::kCassiniGeocentric},
  };
  const std::vector<GoldenCase> cases = ReadCases();
  for (const auto& [source, target] : kFirstPairs) {
    for (int year : {2000, 2009}) {
      bool allZones = false;
      for (const GoldenCase& c : cases) {
        allZones |= c.source == source && c.target == target && c.datumYear == year &&
                    static_cast<int>(c.zones.size()) == kZoneCount;
      }
      EXPECT_TRUE(allZones) << NameOf(source) << " -> " << NameOf(target) << ", " << year;
    }
  }
}

// Each case is named after its pair and datum year.
TEST(GoldenCases, AreNamedAfterTheirPairAndDatum) {
  for (const GoldenCase& c : ReadCases()) {
    const std::string prefix = "pair-" + std::string(CodeOf(c.source).code) + "-" +
                               std::string(CodeOf(c.target).code) + "-" +
                               std::to_string(c.datumYear);
    EXPECT_TRUE(c.name == prefix || c.name.starts_with(prefix + "-")) << c.name;
  }
}

// Every pair has a case of its own.
TEST(GoldenCases, CoverEveryPair) {
  const std::vector<GoldenCase> cases = ReadCases();
  for (const auto& [a, b] : ConvertingPairs()) {
    bool covered = false;
    for (const GoldenCase& c : cases) covered |= c.source == a && c.target == b;
    EXPECT_TRUE(covered) << NameOf(a) << " -> " << NameOf(b);
  }
}

}  // namespace
