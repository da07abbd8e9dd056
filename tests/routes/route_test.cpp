// Route: finding a pair's path, and converting along it. The model's dispatcher
// (tests/model) runs the seven routes it knows through its context with the named
// operations, so the two must agree bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "model/conversion_context.h"
#include "model/dispatcher.h"
#include "routes/catalogue.h"
#include "routes/datum_shifts.h"
#include "routes/polynomial_sets.h"
#include "routes/route.h"
#include "routes/zones.h"

using namespace tanjova;

namespace {

// Names as a front-end is given them, through the catalogue and the zone table, to a
// route: letter case is ignored and nothing else; the zone is looked at only where the
// path needs one.
TEST(RouteFind, NamesZonesAndFailures) {
  enum Outcome { kFound, kNoSystem, kUnknownZone };
  const struct {
    const char *from, *to, *zone;
    Outcome outcome;
    int routeZone;  // of the route found
  } cases[] = {
      {"WGS84", "Cassini-Soldner Geocentric", "Johor", kFound, 1},
      {"wgs84", "CASSINI-SOLDNER GEOCENTRIC", "JOHOR", kFound, 1},
      {"WGS84 ", "Cassini-Soldner Geocentric", "Johor", kNoSystem, 0},
      {"WGS 84", "Cassini-Soldner Geocentric", "Johor", kNoSystem, 0},
      {"WGS84", "Cassini-Soldner Geocentric", "Sabah", kUnknownZone, 0},
      {"Cassini-Soldner(Old)", "MRSO(Old)", "", kUnknownZone, 0},
      {"Cassini-Soldner(Old)", "MRSO(Old)", "Perak", kFound, 10},
      {"GDM2000", "WGS84", "", kFound, 0},  // no step needs the zone
      {"MRT48", "RSO Geocentric for Peninsular", "Nowhere", kFound, 0},
      {"MRT48", "Cassini-Soldner Geocentric", "Nowhere", kUnknownZone, 0},
      {"MRT48", "Cassini-Soldner Geocentric", "Terengganu", kFound, 12},
      {"WGS84", "WGS84", "", kFound, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to + ", " + c.zone);
    const std::optional<SystemId> source = SystemFromName(c.from);
    const std::optional<SystemId> target = SystemFromName(c.to);
    if (!source || !target) {
      EXPECT_EQ(c.outcome, kNoSystem);
      continue;
    }
    const std::optional<Route> route =
        Route::Find(*source, *target, StateIndexFromName(c.zone), 2009);
    EXPECT_EQ(route ? kFound : kUnknownZone, c.outcome);
    if (route) {
      EXPECT_EQ(route->zone(), c.routeZone);
    }
  }
  // The zone numbers of the table, and none beyond them.
  for (int zone : {-1, 0, 13}) {
    EXPECT_FALSE(Route::Find(SystemId::kWgs84, SystemId::kCassiniOld, zone, 2009)) << zone;
  }
  for (int zone : {1, 12}) {
    EXPECT_TRUE(Route::Find(SystemId::kWgs84, SystemId::kCassiniOld, zone, 2009)) << zone;
  }
}

// Every route of the model, zone and datum year over a spread of points, with and without
// height.
TEST(RouteConvert, AgreesWithTheDispatcherBitForBit) {
  for (const RouteInfo& info : kRoutes) {
    const SystemId source = *SystemFromName(info.source);
    const SystemId target = *SystemFromName(info.target);
    for (int zone = 1; zone <= kZoneCount; ++zone) {
      for (int year : {2000, 2009}) {
        const std::string_view zoneName = ZoneName(zone);
        const Route route = *Route::Find(source, target, zone, year);
        InitConversionContext(zoneName, year, info.source, info.target);
        for (int i = 0; i < 5; ++i) {
          const bool geographic = !IsGrid(source);
          const double x = geographic ? 100.1 + 0.9 * i : -60000.0 + 31000.0 * i;
          const double y = geographic ? 1.4 + 1.2 * i : -50000.0 + 27000.0 * i + 80000.0;
          const double h = 130.0 * i;
          ConversionDispatcher(x, y, h);
          const ConvertedPoint p = route.Convert(x, y, h);
          SCOPED_TRACE(std::string(info.source) + " -> " + std::string(info.target) + ", " +
                       std::string(zoneName) + ", " + std::to_string(year));
          EXPECT_EQ(p.x, info.gridResult ? g_context.resultX : g_context.longitudeDeg);
          EXPECT_EQ(p.y, info.gridResult ? g_context.resultY : g_context.latitudeDeg);
        }
      }
    }
  }
}

// A point of the peninsula in the form of each projection, for a zone and year: from
// the point as latitude and longitude through the route that leads there.
struct Sample {
  double x, y;
};
Sample SampleIn(SystemId p, int zone, int year, double lonDeg, double latDeg) {
  const ConvertedPoint c =
      Route::Find(SystemId::kWgs84, p, zone, year)->Convert(lonDeg, latDeg, 0.0);
  return {c.x, c.y};
}

// Every ordered pair, there and back, over the peninsula: the way back returns the point
// within what the old grids' reverses allow, and a name to itself
// returns the values as they are.
TEST(RouteConvert, EveryPairConvertsThereAndBack) {
  const struct {
    int zone;
    double lonDeg, latDeg;
  } points[] = {{1, 103.4, 1.9},   // Johor
                {10, 101.0, 4.6},  // Perak, both polynomial sets
                {10, 100.9, 3.9},
                {3, 102.1, 5.6},   // Kelantan
                {7, 103.1, 3.2}};  // Pahang Tenggara
  for (const auto& pt : points) {
    for (int year : {2000, 2009}) {
      for (const auto& [a, b] : ConvertingPairs()) {
        SCOPED_TRACE(std::string(NameOf(a)) + " -> " + std::string(NameOf(b)) + ", " +
                     std::string(ZoneName(pt.zone)) + " " + std::to_string(year));
        const Sample s = SampleIn(a, pt.zone, year, pt.lonDeg, pt.latDeg);
        const Route there = *Route::Find(a, b, pt.zone, year);
        const Route back = *Route::Find(b, a, pt.zone, year);
        const ConvertedPoint mid = there.Convert(s.x, s.y, 0.0);
        const ConvertedPoint end = back.Convert(mid.x, mid.y, 0.0);
        // The polynomial's two-pass reverse leaves up to 2 cm in the inner zone; the RSO
        // inverse's held constants up to 3 mm.
        bool polynomial = false;
        for (int i = 0; i < there.path().count; ++i) {
          const Step step = there.path().steps[static_cast<std::size_t>(i)];
          polynomial |= step == Step::kPolynomialForward || step == Step::kPolynomialReverse;
        }
        const double allowance = (polynomial ? 0.02 : 0.005) / (IsGrid(a) ? 1.0 : 111000.0);
        EXPECT_NEAR(end.x, s.x, allowance);
        EXPECT_NEAR(end.y, s.y, allowance);
        if (a == b) {
          EXPECT_EQ(mid.x, s.x);
          EXPECT_EQ(mid.y, s.y);
        }
        EXPECT_EQ(mid.passesGeodetic,
                  !(IsGrid(a) && IsGrid(b) && there.path().count <= 1 &&
                    (a == SystemId::kCassiniOld || a == SystemId::kMrsoOld || a == b)));
      }
    }
  }
}

// Without the last shift's height, every pair gives Convert's point and geodetic
// position bit for bit, at heights that move the result; only the height is left out.
// Each pair's conversion runs the steps the compiler found for it: they must be the
// path's, which the explanation and the pipelines show.
TEST(RouteConvert, CompiledStepsAreThePath) {
  for (const auto& [a, b] : ConvertingPairs()) {
    SCOPED_TRACE(std::string(NameOf(a)) + " -> " + std::string(NameOf(b)));
    const Path compiled = Route::CompiledPathOf(a, b);
    const Path path = PathBetween(a, b);
    ASSERT_EQ(compiled.count, path.count);
    for (int i = 0; i < path.count; ++i) {
      EXPECT_EQ(compiled.steps[static_cast<std::size_t>(i)],
                path.steps[static_cast<std::size_t>(i)]);
    }
  }
}

TEST(RouteConvert, WithoutHeightGivesTheSamePoint) {
  for (int zone : {1, 10}) {
    for (int year : {2000, 2009}) {
      for (const auto& [a, b] : ConvertingPairs()) {
        SCOPED_TRACE(std::string(NameOf(a)) + " -> " + std::string(NameOf(b)) + ", " +
                     std::string(ZoneName(zone)) + " " + std::to_string(year));
        const Sample s = SampleIn(a, zone, year, zone == 1 ? 103.4 : 101.0, zone == 1 ? 1.9 : 4.6);
        const Route route = *Route::Find(a, b, zone, year);
        for (double h : {0.0, 850.0}) {
          const ConvertedPoint with = route.Convert(s.x, s.y, h);
          const ConvertedPoint without = route.ConvertWithoutHeight(s.x, s.y, h);
          EXPECT_EQ(without.x, with.x);
          EXPECT_EQ(without.y, with.y);
          EXPECT_EQ(without.passesGeodetic, with.passesGeodetic);
          EXPECT_EQ(without.geodetic.longitudeDeg, with.geodetic.longitudeDeg);
          EXPECT_EQ(without.geodetic.latitudeDeg, with.geodetic.latitudeDeg);
        }
      }
    }
  }
}

// The first shift of a new path takes the point's height, the second the height the
// first produced: MRT48 to GDM2000 is the two shifts in turn.
TEST(RouteConvert, SecondShiftTakesTheHeightOfTheFirst) {
  const Route route = *Route::Find(SystemId::kMrt48, SystemId::kGdm2000, 0, 2009);
  const SevenParameterShift mrt48 = Mrt48Shift(), gdm2000 = Gdm2000Shift();
  for (double h : {0.0, 120.0, 2100.0}) {
    const Geodetic wgs84 = mrt48.Reverse(GeodeticDeg{101.7, 3.1, h});
    const GeodeticDeg expected = ToDegrees(gdm2000.Reverse(ToDegrees(wgs84)));
    const ConvertedPoint p = route.Convert(101.7, 3.1, h);
    EXPECT_EQ(p.x, expected.longitudeDeg) << h;
    EXPECT_EQ(p.y, expected.latitudeDeg) << h;
    EXPECT_EQ(p.height, expected.height) << h;
  }
  // The two routes that always gave their shift a height of 0 still do.
  for (const auto& [from, to, x, y] :
       {std::tuple{SystemId::kCassiniOld, SystemId::kWgs84, 1000.0, 2000.0},
        std::tuple{SystemId::kWgs84, SystemId::kCassiniGeocentric, 103.5, 2.0}}) {
    const Route flat = *Route::Find(from, to, 1, 2009);
    EXPECT_FALSE(flat.ShiftTakesPointHeight()) << NameOf(from);
    EXPECT_EQ(flat.Convert(x, y, 900.0).x, flat.Convert(x, y, 0.0).x) << NameOf(from);
  }
}

// The point's height moves the result exactly where the route says it uses it: along a
// shift that takes it. Of the seven routes the product began with, only Cassini-Soldner
// Geocentric -> WGS84 and WGS84 -> Cassini-Soldner(Old) take it.
TEST(RouteConvert, TheHeightMovesTheResultWhereTheRouteUsesIt) {
  const struct {
    SystemId from, to;
    bool usesHeight;
  } routes[] = {
      {SystemId::kCassiniOld, SystemId::kMrsoOld, false},
      {SystemId::kCassiniOld, SystemId::kMrt48, false},
      {SystemId::kCassiniOld, SystemId::kWgs84, false},
      {SystemId::kCassiniGeocentric, SystemId::kGdm2000, false},
      {SystemId::kCassiniGeocentric, SystemId::kWgs84, true},
      {SystemId::kWgs84, SystemId::kCassiniOld, true},
      {SystemId::kWgs84, SystemId::kCassiniGeocentric, false},
  };
  for (const auto& r : routes) {
    EXPECT_EQ(Route::Find(r.from, r.to, 1, 2009)->UsesPointHeight(), r.usesHeight)
        << NameOf(r.from) << " -> " << NameOf(r.to);
  }
  for (const auto& [a, b] : ConvertingPairs()) {
    SCOPED_TRACE(std::string(NameOf(a)) + " -> " + std::string(NameOf(b)));
    const Sample s = SampleIn(a, 1, 2009, 103.0, 2.5);
    const Route route = *Route::Find(a, b, 1, 2009);
    const ConvertedPoint flat = route.Convert(s.x, s.y, 0.0);
    const ConvertedPoint high = route.Convert(s.x, s.y, 800.0);
    EXPECT_EQ(flat.x != high.x || flat.y != high.y, route.UsesPointHeight());
  }
}

// The Johor worked point (2.5 N, 103 E: easting -62398.481 on GDM2000) from WGS84, moved
// about a metre by the shift.
TEST(RouteConvert, JohorWorkedPointFromWgs84) {
  const ConvertedPoint p = Route::Find(SystemId::kWgs84, SystemId::kCassiniGeocentric, 1, 2009)
                               ->Convert(103.0, 2.5, 0.0);
  EXPECT_NEAR(p.x, -62398.481, 2.0);
}

// The geodetic position a path passes through: the point itself from WGS84, the first
// inverse's result from a grid, none on the old grids alone.
TEST(RouteConvert, CarriesTheGeodeticPositionItPasses) {
  const Route fromWgs84 = *Route::Find(SystemId::kWgs84, SystemId::kCassiniGeocentric, 1, 2009);
  const ConvertedPoint a = fromWgs84.Convert(103.5, 2.0, 12.0);
  EXPECT_TRUE(a.passesGeodetic);
  EXPECT_EQ(a.geodetic.longitudeDeg, 103.5);
  EXPECT_EQ(a.geodetic.latitudeDeg, 2.0);

  const Route toGdm2000 = *Route::Find(SystemId::kCassiniGeocentric, SystemId::kGdm2000, 1, 2009);
  const ConvertedPoint b = toGdm2000.Convert(1000.0, 2000.0, 0.0);
  EXPECT_TRUE(b.passesGeodetic);
  EXPECT_EQ(b.geodetic.longitudeDeg, b.x);
  EXPECT_EQ(b.geodetic.latitudeDeg, b.y);

  const Route oldGrids = *Route::Find(SystemId::kCassiniOld, SystemId::kMrsoOld, 10, 2009);
  EXPECT_FALSE(oldGrids.Convert(1000.0, 2000.0, 0.0).passesGeodetic);
}

// Old Cassini -> WGS84 -> old Cassini comes back to the start in every zone, on both
// sides of Perak's threshold. Before the reverse chose Perak's set by the old-Cassini
// northing, points south of the threshold came back metres away.
TEST(RouteConvert, OldCassiniRoundTripThroughWgs84) {
  const struct {
    int zone;
    double northing, easting;
  } cases[] = {
      {10, 100000, 10000},  // Perak
      {10, 60000, -40000},  {10, 126735.7, 0},  {10, 150000, 10000},
      {10, 200000, -30000}, {1, 10000, -20000},  // Johor
      {2, -30000, 15000},                        // Kedah and Perlis
      {9, 5000, 3000},                           // Pulau Pinang
      {11, 50000, -20000},                       // Selangor and K. Lumpur
      {12, 20000, 20000},                        // Terengganu
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ZoneName(c.zone)) + " " + std::to_string(c.northing));
    const ConvertedPoint wgs84 = Route::Find(SystemId::kCassiniOld, SystemId::kWgs84, c.zone, 2009)
                                     ->Convert(c.easting, c.northing, 0.0);
    const ConvertedPoint back = Route::Find(SystemId::kWgs84, SystemId::kCassiniOld, c.zone, 2009)
                                    ->Convert(wgs84.x, wgs84.y, 0.0);
    // Shortcuts of the RSO inverse (a few mm) and the two-pass reverse (cm).
    EXPECT_NEAR(back.y, c.northing, 0.05);
    EXPECT_NEAR(back.x, c.easting, 0.05);
  }
}

// Perak's two sets: the reverse re-chooses its set where the old-Cassini northing falls
// on the other side of the split, so that it stays the inverse of the forward there too.
TEST(ZonePolynomial, PerakReverseUndoesTheForwardOnBothSidesOfTheSplit) {
  const OldCassiniPolynomial perak = ZonePolynomial(10);
  for (double offset : {-3000.0, -40.0, -0.01, 0.0, 0.01, 40.0, 3000.0}) {
    const GridPoint oldCassini{5000.0, kPerakThreshold + offset};
    const GridPoint rso = perak.Forward(oldCassini);
    EXPECT_EQ(&perak.SetFor(oldCassini.northing) == &perak.SetFor(kPerakThreshold), offset >= 0.0);
    const GridPoint back = perak.Reverse(rso);
    EXPECT_NEAR(back.northing, oldCassini.northing, 0.01) << offset;
    EXPECT_NEAR(back.easting, oldCassini.easting, 0.01) << offset;
  }
}

}  // namespace
