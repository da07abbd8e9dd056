/*
 * Tests the conversion dispatcher: route choice by system names, the guard before any job, the
 * context fields each route writes, which routes carry the height through, letter case, unknown
 * zones and old-Cassini round trips. InitConversionContext takes a zone name, a datum year and the
 * source and target names, and sets up g_context. ConversionDispatcher then takes x, y and a
 * height, runs the chosen route and leaves its results in that same g_context. The first test
 * relies on g_context being separate per thread. The others initialise it before each dispatch and
 * read it right after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "model/conversion_context.h"
#include "model/dispatcher.h"
#include "routes/catalogue.h"

using namespace tanjova;

namespace {

// On a new thread nothing has initialised that thread's context yet.
TEST(ConversionDispatcher, BeforeAnyJobReturnsZeroAndChangesNothing) {
  // A fresh thread gives a context no job has touched, so every field checked is still zero.
  std::thread([] {
    EXPECT_FALSE(g_context.initialised);
    // Without an initialised context, the dispatcher returns 0 and writes nothing.
    EXPECT_EQ(ConversionDispatcher(101.5, 3.5, 10.0), 0);
    EXPECT_EQ(g_context.resultX, 0.0);
    EXPECT_EQ(g_context.resultY, 0.0);
    EXPECT_EQ(g_context.latitudeDeg, 0.0);
    EXPECT_EQ(g_context.originLatitude, 0.0);
    EXPECT_EQ(g_context.polynomialTransform.rsoEastingOffset, 0.0);
  }).join();
}

// RouteFor ignores letter case but otherwise matches exactly, so a trailing space gives kNoRoute.
// Pairs not joined by a route, such as a system to itself or old Cassini to geocentric Cassini,
// also give kNoRoute.
TEST(RouteFor, GroupsTargetsAndLetterCase) {
  const struct {
    const char* from;
    const char* to;
    RouteNumber route;
  } cases[] = {
      {"Cassini-Soldner(Old)", "MRSO(Old)", kRouteCassiniOldToMrso},
      {"Cassini-Soldner(Old)", "MRT48", kRouteCassiniOldToMrt48},
      {"Cassini-Soldner(Old)", "WGS84", kRouteCassiniOldToWgs84},
      {"Cassini-Soldner Geocentric", "GDM2000", kRouteCassiniGeocentricToGdm2000},
      {"Cassini-Soldner Geocentric", "WGS84", kRouteCassiniGeocentricToWgs84},
      {"WGS84", "Cassini-Soldner(Old)", kRouteWgs84ToCassiniOld},
      {"WGS84", "Cassini-Soldner Geocentric", kRouteWgs84ToCassiniGeocentric},
      {"wgs84", "CASSINI-SOLDNER GEOCENTRIC", kRouteWgs84ToCassiniGeocentric},
      {"cassini-soldner(old)", "mrso(old)", kRouteCassiniOldToMrso},
      {"WGS84", "WGS84", kNoRoute},
      {"GDM2000", "WGS84", kNoRoute},
      {"MRT48", "WGS84", kNoRoute},
      {"MRT48", "Cassini-Soldner(Old)", kNoRoute},
      {"MRSO(Old)", "WGS84", kNoRoute},
      {"MRSO(Old)", "Cassini-Soldner(Old)", kNoRoute},
      {"RSO Geocentric for Peninsular", "WGS84", kNoRoute},
      {"WGS84", "RSO Geocentric for Peninsular", kNoRoute},
      {"Cassini-Soldner(Old)", "Cassini-Soldner Geocentric", kNoRoute},
      {"WGS84 ", "Cassini-Soldner Geocentric", kNoRoute},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RouteFor(c.from, c.to), c.route) << c.from << " -> " << c.to;
}

// Every double of the context, by name, to see which fields a route writes.
std::set<std::string> ChangedFields(const ConversionContext& before,
                                    const ConversionContext& after) {
  // Collects the names of the doubles whose bytes differ between the two contexts.
  std::set<std::string> changed;
  auto check = [&](const char* name, double a, double b) {
    // Compares bytes, not values, so 0.0 and -0.0 count as different and two identical NaNs count
    // as the same.
    if (std::memcmp(&a, &b, sizeof a) != 0) changed.insert(name);
  };
  check("originLatitude", before.originLatitude, after.originLatitude);
  check("originLongitude", before.originLongitude, after.originLongitude);
  check("latitude", before.latitude, after.latitude);
  check("longitude", before.longitude, after.longitude);
  check("latitudeDeg", before.latitudeDeg, after.latitudeDeg);
  check("longitudeDeg", before.longitudeDeg, after.longitudeDeg);
  check("height", before.height, after.height);
  check("resultX", before.resultX, after.resultX);
  check("resultY", before.resultY, after.resultY);
  check("resultZ", before.resultZ, after.resultZ);
  // The polynomial transform is compared as one block of bytes and reported under the single name
  // polynomial.
  if (std::memcmp(&before.polynomialTransform, &after.polynomialTransform,
                  sizeof(PolynomialTransform)) != 0)
    changed.insert("polynomial");
  return changed;
}

// Gives every checked double a value far from any real coordinate, so writing a real result shows
// as a change. The polynomial transform goes back to its default, so a route that fills it shows
// too.
void FillWithSentinels() {
  g_context.polynomialTransform = PolynomialTransform{};
  g_context.originLatitude = g_context.originLongitude = 1e9;
  g_context.latitude = g_context.longitude = 1e9;
  g_context.latitudeDeg = g_context.longitudeDeg = g_context.height = 1e9;
  g_context.resultX = g_context.resultY = g_context.resultZ = 1e9;
}

// One dispatcher job: the names, the zone, the x and y inputs, and the set of field names it must
// change.
struct RouteCase {
  const char* from;
  const char* to;
  const char* zone;
  double x, y;
  std::set<std::string> writes;
};

// The geodetic fields, which six of the seven routes below write as a group.
const std::set<std::string> kGeodetic = {"latitude", "longitude", "latitudeDeg", "longitudeDeg",
                                         "height"};

// Union of two name sets; a is taken by value, extended and returned.
std::set<std::string> Join(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The exact set of fields each pairing's dispatch changes. Inputs are easting then northing for
// Cassini sources, and longitude then latitude for WGS84. The last four pairings have no route,
// yet the dispatcher still returns 1 and changes nothing.
TEST(ConversionDispatcher, FieldsEachRouteWrites) {
  const RouteCase cases[] = {
      {"Cassini-Soldner(Old)",
       "MRSO(Old)",
       "Johor",
       -20000,
       10000,
       {"polynomial", "resultX", "resultY"}},
      {"Cassini-Soldner(Old)", "MRT48", "Johor", -20000, 10000,
       Join(kGeodetic, {"polynomial", "resultX", "resultY"})},
      {"Cassini-Soldner(Old)", "WGS84", "Johor", -20000, 10000,
       Join(kGeodetic, {"polynomial", "resultX", "resultY", "resultZ"})},
      {"Cassini-Soldner Geocentric", "GDM2000", "Johor", -62398.481, 50595.630,
       Join(kGeodetic, {"originLatitude", "originLongitude"})},
      {"Cassini-Soldner Geocentric", "WGS84", "Johor", -62398.481, 50595.630,
       Join(kGeodetic, {"originLatitude", "originLongitude", "resultX", "resultY", "resultZ"})},
      {"WGS84", "Cassini-Soldner(Old)", "Johor", 103.0, 2.5,
       Join(kGeodetic, {"polynomial", "resultX", "resultY", "resultZ"})},
      {"WGS84", "Cassini-Soldner Geocentric", "Johor", 103.0, 2.5,
       Join(kGeodetic, {"originLatitude", "originLongitude", "resultX", "resultY", "resultZ"})},
      {"MRSO(Old)", "WGS84", "Johor", 1, 2, {}},
      {"GDM2000", "WGS84", "Johor", 1, 2, {}},
      {"WGS84", "WGS84", "Johor", 1, 2, {}},
      {"RSO Geocentric for Peninsular", "WGS84", "Johor", 1, 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    // Initialises first and then overwrites with sentinels, so only the dispatch's own writes are
    // seen.
    InitConversionContext(c.zone, 2009, c.from, c.to);
    FillWithSentinels();
    const ConversionContext before = g_context;
    EXPECT_EQ(ConversionDispatcher(c.x, c.y, 25.0), 1);
    // Set equality means a route must write exactly the listed fields, no more and no fewer.
    EXPECT_EQ(ChangedFields(before, g_context), c.writes);
  }
}

// Runs each route at heights 0 and 800 and notes whether any output moved. Only geocentric Cassini
// to WGS84 and WGS84 to old Cassini are expected to depend on the height.
TEST(ConversionDispatcher, RoutesThatPassTheHeightOn) {
  const struct {
    const char* from;
    const char* to;
    double x, y;
    bool heightMatters;
  } cases[] = {
      {"Cassini-Soldner(Old)", "WGS84", -20000, 10000, false},
      {"Cassini-Soldner Geocentric", "WGS84", -62398.481, 50595.630, true},
      {"WGS84", "Cassini-Soldner(Old)", 103.0, 2.5, true},
      {"WGS84", "Cassini-Soldner Geocentric", 103.0, 2.5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    InitConversionContext("Johor", 2009, c.from, c.to);
    ConversionDispatcher(c.x, c.y, 0.0);
    const ConversionContext flat = g_context;
    ConversionDispatcher(c.x, c.y, 800.0);
    const bool differs = flat.resultX != g_context.resultX || flat.resultY != g_context.resultY ||
                         flat.latitudeDeg != g_context.latitudeDeg ||
                         flat.longitudeDeg != g_context.longitudeDeg;
    EXPECT_EQ(differs, c.heightMatters);
  }
}

// Zone, source and target names are all matched regardless of letter case. The results are zeroed
// in between, so equality proves the second dispatch wrote the same values.
TEST(ConversionDispatcher, SelectsTheSameRouteWhateverTheLetterCase) {
  InitConversionContext("Johor", 2009, "WGS84", "Cassini-Soldner Geocentric");
  ConversionDispatcher(103.0, 2.5, 0.0);
  const double x = g_context.resultX, y = g_context.resultY;
  EXPECT_NEAR(x, -62398.481, 2.0);  // the Johor worked point, moved about a metre by the shift
  InitConversionContext("JOHOR", 2009, "wgs84", "cassini-soldner geocentric");
  g_context.resultX = g_context.resultY = 0.0;
  ConversionDispatcher(103.0, 2.5, 0.0);
  EXPECT_EQ(g_context.resultX, x);
  EXPECT_EQ(g_context.resultY, y);
}

// After an unknown zone name, the state index is 0 and the origin loaded by the earlier Johor job
// is still used, giving the same easting. On old Cassini to MRSO, the result fields keep the
// values set just before, while the call still returns 1.
TEST(ConversionDispatcher, UnknownZoneWorksOnWhatTheContextHeld) {
  InitConversionContext("Johor", 2009, "WGS84", "Cassini-Soldner Geocentric");
  ConversionDispatcher(103.0, 2.5, 0.0);
  const double x = g_context.resultX;
  InitConversionContext("Sabah", 2009, "WGS84", "Cassini-Soldner Geocentric");
  EXPECT_EQ(g_context.stateIndex, 0);
  EXPECT_EQ(ConversionDispatcher(103.0, 2.5, 0.0), 1);
  EXPECT_EQ(g_context.resultX, x);  // Johor's origin stayed loaded

  InitConversionContext("Sabah", 2009, "Cassini-Soldner(Old)", "MRSO(Old)");
  g_context.resultX = 3.0;
  g_context.resultY = 4.0;
  EXPECT_EQ(ConversionDispatcher(1000.0, 1000.0, 0.0), 1);
  EXPECT_EQ(g_context.resultX, 3.0);
  EXPECT_EQ(g_context.resultY, 4.0);
}

// Old Cassini -> WGS84 -> old Cassini comes back to the start in every zone, on both
// sides of Perak's threshold. Before the reverse chose Perak's set by the old-Cassini
// northing, points south of the threshold came back metres away.
TEST(ConversionDispatcher, OldCassiniRoundTripThroughWgs84) {
  // Perak is tried at several northings on both sides of its threshold, and the other zones once
  // each.
  const struct {
    const char* zone;
    double northing, easting;
  } cases[] = {
      {"Perak", 100000, 10000},
      {"Perak", 60000, -40000},
      {"Perak", 126735.7, 0},
      {"Perak", 150000, 10000},
      {"Perak", 200000, -30000},
      {"Johor", 10000, -20000},
      {"Kedah and Perlis", -30000, 15000},
      {"Pulau Pinang", 5000, 3000},
      {"Selangor and K. Lumpur", 50000, -20000},
      {"Terengganu", 20000, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.northing));
    // The forward takes easting then northing, and the reverse takes longitude then latitude from
    // the forward's geodetic fields.
    InitConversionContext(c.zone, 2009, "Cassini-Soldner(Old)", "WGS84");
    ConversionDispatcher(c.easting, c.northing, 0.0);
    InitConversionContext(c.zone, 2009, "WGS84", "Cassini-Soldner(Old)");
    ConversionDispatcher(g_context.longitudeDeg, g_context.latitudeDeg, 0.0);
    // Shortcuts of the RSO inverse (a few mm) and the two-pass reverse (cm).
    EXPECT_NEAR(g_context.resultY, c.northing, 0.05);
    EXPECT_NEAR(g_context.resultX, c.easting, 0.05);
  }
}

}  // namespace
