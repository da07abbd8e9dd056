// EPSG systems end to end: tanjova-convert beside PROJ's cs2cs on points inside each
// system's area of use, EPSG:3375 beside our RSO Geocentric for Peninsular, the usage
// errors and the warning of a transformation of low accuracy.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "epsg/epsg_database.h"
#include "epsg/epsg_step.h"
#include "epsg/epsg_system.h"
#include "epsg/malaysian_epsg_systems.h"
#include "temp_dir.h"

namespace {

using tanjova::AreaOfUse;

constexpr int kPoints = 1000;
// 0.1 mm, and about that in degrees (a degree of latitude is 110.6 km or more).
constexpr double kGridToleranceM = 1e-4;
constexpr double kDegreeTolerance = 1e-4 / 110'000.0;

struct Point {
  double x, y;
};

// Runs a shell command; its exit status.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The second and third fields (X, Y) of each line of a CSV file, or the first two
// blank-separated numbers of cs2cs's lines.
std::vector<Point> ReadPoints(const std::string& path, bool csv) {
  std::vector<Point> points;
  std::istringstream lines(ReadBytes(path));
  std::string line;
  while (std::getline(lines, line)) {
    if (csv) {
      std::replace(line.begin(), line.end(), ',', ' ');
      std::istringstream fields(line);
      std::string id;
      Point p{};
      fields >> id >> p.x >> p.y;
      points.push_back(p);
    } else {
      std::istringstream fields(line);
      Point p{};
      fields >> p.x >> p.y;
      points.push_back(p);
    }
  }
  return points;
}

// kPoints points spread over the middle of the area (a fixed sequence, the same on
// every run), clipped to Malaysia's.
std::vector<Point> PointsIn(AreaOfUse area) {
  const AreaOfUse& malaysia = tanjova::kMalaysiaArea;
  area = {std::max(area.southDeg, malaysia.southDeg), std::min(area.northDeg, malaysia.northDeg),
          std::max(area.westDeg, malaysia.westDeg), std::min(area.eastDeg, malaysia.eastDeg)};
  const double dLat = area.northDeg - area.southDeg, dLon = area.eastDeg - area.westDeg;
  std::vector<Point> points;
  unsigned state = 20261214u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  };
  for (int i = 0; i < kPoints; ++i) {
    const double u = next(), v = next();
    points.push_back(
        {area.westDeg + dLon * (0.1 + 0.8 * u), area.southDeg + dLat * (0.1 + 0.8 * v)});
  }
  return points;
}

std::string CsvOf(const std::vector<Point>& points) {
  std::string text;
  char line[128];
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::snprintf(line, sizeof line, "P%zu,%.12f,%.12f,0\n", i, points[i].x, points[i].y);
    text += line;
  }
  return text;
}

class EpsgCliTest : public ::testing::Test {
 protected:
  // tanjova-convert with `arguments` (shell words, already quoted where need be).
  int Convert(const std::string& arguments) {
    return Shell(std::string(TANJOVA_CONVERT) + " " + arguments + " >" + dir.File(".out") + " 2>" +
                 dir.File(".err"));
  }
  std::string Errors() { return ReadBytes(dir.File(".err")); }

  // cs2cs from `from` to `to` on the points (X first): its X-first results. Latitude and
  // longitude systems take and give latitude first in EPSG's order.
  // `bbox` chooses the transformation for that area, as tanjova-convert chooses it for
  // Malaysia's (without, cs2cs may take another one for each point).
  std::vector<Point> Cs2cs(const std::string& from, const std::string& to,
                           const std::vector<Point>& points, bool latitudeFirstIn,
                           bool latitudeFirstOut, const std::string& bbox) {
    std::string text;
    char line[128];
    for (const Point& p : points) {
      std::snprintf(line, sizeof line, "%.12f %.12f\n", latitudeFirstIn ? p.y : p.x,
                    latitudeFirstIn ? p.x : p.y);
      text += line;
    }
    WriteBytes(dir.File("cs2cs-in"), text);
    EXPECT_EQ(Shell("cs2cs -f %.12f " + bbox + " " + from + " " + to + " <" + dir.File("cs2cs-in") +
                    " >" + dir.File("cs2cs-out")),
              0);
    std::vector<Point> results = ReadPoints(dir.File("cs2cs-out"), false);
    if (latitudeFirstOut) {
      for (Point& p : results) std::swap(p.x, p.y);
    }
    return results;
  }

  TempDir dir;
};

// The node each curated system joins, by its own datum or WGS 84 (as we name it and as
// EPSG does).
struct Node {
  const char* ours;
  const char* epsg;
};
Node NodeOf(const tanjova::EpsgSystem& system) {
  switch (system.onOurDatum ? system.node : tanjova::SystemId::kWgs84) {
    case tanjova::SystemId::kGdm2000:
      return {"GDM2000", "EPSG:4742"};
    case tanjova::SystemId::kMrt48:
      return {"MRT48", "EPSG:4245"};
    default:
      return {"WGS84", "EPSG:4326"};
  }
}

// Every curated system both ways from the node it joins: PROJ's steps alone, so the
// results are cs2cs's within 0.1 mm.
TEST_F(EpsgCliTest, CuratedSystemsAgreeWithCs2csBothWays) {
  const tanjova::EpsgDatabase database("The test");
  for (int code : tanjova::kMalaysianEpsgCodes) {
    const tanjova::EpsgLookup lookup = database.LookUp(code);
    ASSERT_TRUE(lookup.system) << lookup.error;
    const std::string name = tanjova::EpsgName(code);
    const Node node = NodeOf(*lookup.system);
    // Off our datums, PROJ has transformations for Brunei and for the sea off East
    // Malaysia besides the one for Malaysia we take, and cs2cs takes those where they
    // apply: there, the points are kept inland in Sabah.
    constexpr AreaOfUse kInlandSabah{4.7, 6.0, 116.3, 117.6};
    const bool borneo = lookup.system->area.westDeg > 108.0;
    const std::vector<Point> geographic =
        PointsIn(!lookup.system->onOurDatum && borneo ? kInlandSabah : lookup.system->area);
    WriteBytes(dir.File("geo.csv"), CsvOf(geographic));

    ASSERT_EQ(Convert("-f " + std::string(node.ours) + " -t " + name + " -o " +
                      dir.File("grid.csv") + " " + dir.File("geo.csv")),
              0)
        << Errors();
    const std::vector<Point> ours = ReadPoints(dir.File("grid.csv"), true);
    char bbox[128] = "";
    if (!lookup.system->onOurDatum) {
      const AreaOfUse& m = tanjova::kMalaysiaArea;
      std::snprintf(bbox, sizeof bbox, "--bbox %g,%g,%g,%g", m.westDeg, m.southDeg, m.eastDeg,
                    m.northDeg);
    }
    const std::vector<Point> theirs = Cs2cs(node.epsg, name, geographic, true, false, bbox);
    ASSERT_EQ(ours.size(), geographic.size()) << name;
    ASSERT_EQ(theirs.size(), geographic.size()) << name;
    double worst = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      worst =
          std::max({worst, std::abs(ours[i].x - theirs[i].x), std::abs(ours[i].y - theirs[i].y)});
    }
    EXPECT_LE(worst, kGridToleranceM) << name << " forward";

    WriteBytes(dir.File("grid-in.csv"), CsvOf(theirs));
    ASSERT_EQ(Convert("-f " + name + " -t " + node.ours + " --deg-decimals 12 -o " +
                      dir.File("back.csv") + " " + dir.File("grid-in.csv")),
              0)
        << Errors();
    const std::vector<Point> back = ReadPoints(dir.File("back.csv"), true);
    const std::vector<Point> theirsBack = Cs2cs(name, node.epsg, theirs, false, true, bbox);
    ASSERT_EQ(back.size(), theirs.size()) << name;
    worst = 0;
    double worstRoundTrip = 0;
    for (std::size_t i = 0; i < back.size(); ++i) {
      worst = std::max(
          {worst, std::abs(back[i].x - theirsBack[i].x), std::abs(back[i].y - theirsBack[i].y)});
      worstRoundTrip = std::max({worstRoundTrip, std::abs(back[i].x - geographic[i].x),
                                 std::abs(back[i].y - geographic[i].y)});
    }
    EXPECT_LE(worst, kDegreeTolerance) << name << " reverse";
    // PROJ's transformations keep the height of the point across their Helmert step,
    // so there and back returns within a few millimetres only (cs2cs's as ours).
    EXPECT_LE(worstRoundTrip, lookup.system->onOurDatum ? kDegreeTolerance : 100 * kDegreeTolerance)
        << name << " round trip";
  }
}

// EPSG:3375 is our RSO Geocentric for Peninsular: the same grid within 0.01 mm, both ways.
TEST_F(EpsgCliTest, Epsg3375IsOurRsoGeocentric) {
  WriteBytes(dir.File("geo.csv"), CsvOf(PointsIn({1.3, 6.7, 99.7, 104.5})));
  const std::string geo = dir.File("geo.csv");
  ASSERT_EQ(Convert("-f GDM2000 -t EPSG:3375 -o " + dir.File("epsg.csv") + " " + geo), 0);
  ASSERT_EQ(Convert("-f GDM2000 -t 'RSO Geocentric for Peninsular' -o " + dir.File("ours.csv") +
                    " " + geo),
            0);
  const std::vector<Point> epsg = ReadPoints(dir.File("epsg.csv"), true);
  const std::vector<Point> ours = ReadPoints(dir.File("ours.csv"), true);
  ASSERT_EQ(epsg.size(), static_cast<std::size_t>(kPoints));
  ASSERT_EQ(ours.size(), epsg.size());
  ASSERT_EQ(Convert("-f EPSG:3375 -t GDM2000 --deg-decimals 12 -o " + dir.File("epsg-back.csv") +
                    " " + dir.File("ours.csv")),
            0);
  ASSERT_EQ(Convert("-f 'RSO Geocentric for Peninsular' -t GDM2000 --deg-decimals 12 -o " +
                    dir.File("ours-back.csv") + " " + dir.File("ours.csv")),
            0);
  const std::vector<Point> epsgBack = ReadPoints(dir.File("epsg-back.csv"), true);
  const std::vector<Point> oursBack = ReadPoints(dir.File("ours-back.csv"), true);
  ASSERT_EQ(epsgBack.size(), ours.size());
  for (std::size_t i = 0; i < epsg.size(); ++i) {
    EXPECT_NEAR(epsg[i].x, ours[i].x, 1e-5);
    EXPECT_NEAR(epsg[i].y, ours[i].y, 1e-5);
    EXPECT_NEAR(epsgBack[i].x, oursBack[i].x, 1e-5 / 110'000.0);
    EXPECT_NEAR(epsgBack[i].y, oursBack[i].y, 1e-5 / 110'000.0);
  }
}

// A system off our datums goes through PROJ's transformation: the run names it once,
// whatever the number of files, and the outputs are named for the EPSG system.
TEST_F(EpsgCliTest, ATransformationOfLowAccuracyIsNamedOnceForTheRun) {
  WriteBytes(dir.File("a.csv"), "A1,116.0,5.5,0\n");
  WriteBytes(dir.File("b.csv"), "B1,116.1,5.6,0\n");
  ASSERT_EQ(Convert("-f GDM2000 -t EPSG:29873 " + dir.File("a.csv") + " " + dir.File("b.csv")), 0);
  EXPECT_EQ(
      Errors(),
      "tanjova-convert: warning: EPSG:29873 joins WGS84 through EPSG:1228, accurate to 19 m\n");
  EXPECT_EQ(ReadBytes(dir.File(".out")),
            dir.File("a-epsg29873.csv") + "\n" + dir.File("b-epsg29873.csv") + "\n");
  // On our datums nothing is said.
  ASSERT_EQ(Convert("-f GDM2000 -t EPSG:3376 " + dir.File("a.csv")), 0);
  EXPECT_EQ(Errors(), "");
  ASSERT_EQ(Convert("-f GDM2000 -t EPSG:29873 --explain"), 0);
  const std::string explained = ReadBytes(dir.File(".out"));
  EXPECT_NE(explained.find("WGS84 -> EPSG:29873 by PROJ: Inverse of Timbalai 1948 to WGS 84"),
            std::string::npos)
      << explained;
  EXPECT_NE(explained.find("through EPSG:1228, accuracy 19 m"), std::string::npos) << explained;
  EXPECT_NE(explained.find("+proj=omerc"), std::string::npos) << explained;
}

// A latitude/longitude EPSG target prints degrees (with --dms too), a grid prints metres.
TEST_F(EpsgCliTest, GeographicTargetsPrintDegreesAndGridsMetres) {
  WriteBytes(dir.File("p.csv"), "P1,103.5,1.8,0\n");
  ASSERT_EQ(Convert("-f GDM2000 -t epsg:4742 --dms -o - " + dir.File("p.csv")), 0);
  EXPECT_EQ(ReadBytes(dir.File(".out")),
            "P1,103\xB0"
            "30'0.0000\",1\xB0"
            "48'0.0000\",0\r\n");
  ASSERT_EQ(Convert("-f GDM2000 -t EPSG:3377 -o - " + dir.File("p.csv")), 0);
  EXPECT_EQ(ReadBytes(dir.File(".out")).substr(0, 16), "P1,-6792.3924444");
}

// With a decimal comma, an EPSG grid's line writes every number with the comma, Z too:
// the line is laid out as the target's kind, not as the node it joins.
TEST_F(EpsgCliTest, DecimalCommasReachEveryNumberOfAnEpsgGridLine) {
  WriteBytes(dir.File("p.csv"), "P1;103,5;1,8;12,5\n");
  ASSERT_EQ(Convert("-f GDM2000 -t EPSG:3377 --delimiter semicolon --decimal-separator comma "
                    "--xy-decimals 3 -o - " +
                    dir.File("p.csv")),
            0);
  const std::string line = ReadBytes(dir.File(".out"));
  EXPECT_EQ(line.substr(0, 13), "P1;-6792,392;") << line;
  EXPECT_TRUE(line.ends_with(";12,500\r\n")) << line;
}

}  // namespace
