// Route: finding a pair's path, and converting along it. The facade's dispatcher runs
// the same steps through the context, so the two must agree bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "model/conversion_context.h"
#include "routes/datum_shifts.h"
#include "model/dispatcher.h"
#include "routes/polynomial_sets.h"
#include "routes/route.h"
#include "routes/zones.h"

using namespace tanjova;

namespace {

TEST(RouteFind, NamesZonesAndFailures) {
  const struct {
    const char *from, *to, *zone;
    RouteFailure failure;
  } cases[] = {
      {"WGS84", "Cassini-Soldner Geocentric", "Johor", RouteFailure::kNone},
      {"wgs84", "CASSINI-SOLDNER GEOCENTRIC", "JOHOR", RouteFailure::kNone},
      {"WGS84 ", "Cassini-Soldner Geocentric", "Johor", RouteFailure::kNoConversion},
      {"WGS 84", "Cassini-Soldner Geocentric", "Johor", RouteFailure::kNoConversion},
      {"WGS84", "Cassini-Soldner Geocentric", "Sabah", RouteFailure::kUnknownZone},
      {"Cassini-Soldner(Old)", "MRSO(Old)", "", RouteFailure::kUnknownZone},
      {"GDM2000", "WGS84", "", RouteFailure::kNone},  // no step needs the zone
      {"MRT48", "RSO Geocentric for Peninsular", "Nowhere", RouteFailure::kNone},
      {"MRT48", "Cassini-Soldner Geocentric", "Nowhere", RouteFailure::kUnknownZone},
      {"WGS84", "WGS84", "", RouteFailure::kNone},
  };
  for (const auto& c : cases) {
    RouteFailure failure = RouteFailure::kNone;
    const std::optional<Route> route = Route::Find(c.from, c.to, c.zone, 2009, &failure);
    EXPECT_EQ(failure, c.failure) << c.from << " -> " << c.to << ", " << c.zone;
    EXPECT_EQ(route.has_value(), c.failure == RouteFailure::kNone) << c.from;
  }
}

// Every route, zone and datum year over a spread of points, with and without height.
TEST(RouteConvert, AgreesWithTheDispatcherBitForBit) {
  for (const RouteInfo& info : kRoutes) {
    for (int zone = 1; zone <= kZoneCount; ++zone) {
      for (int year : {2000, 2009}) {
        const std::string_view zoneName = kZoneNames[static_cast<std::size_t>(zone - 1)];
        const Route route = *Route::Find(info.source, info.target, zoneName, year);
        InitConversionContext(zoneName, year, info.source, info.target);
        for (int i = 0; i < 5; ++i) {
          const bool geographic = info.source == "WGS84";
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
Sample SampleIn(SystemId p, std::string_view zone, int year, double lonDeg, double latDeg) {
  const ConvertedPoint c =
      Route::Find("WGS84", NameOf(p), zone, year)->Convert(lonDeg, latDeg, 0.0);
  return {c.x, c.y};
}

// Every ordered pair, there and back, over the peninsula: the way back returns the point
// within what the old grids' reverses allow, and a name to itself
// returns the values as they are.
TEST(RouteConvert, EveryPairConvertsThereAndBack) {
  const struct {
    const char* zone;
    double lonDeg, latDeg;
  } points[] = {{"Johor", 103.4, 1.9},
                {"Perak", 101.0, 4.6},
                {"Perak", 100.9, 3.9},
                {"Kelantan", 102.1, 5.6},
                {"Pahang Tenggara", 103.1, 3.2}};
  for (const auto& pt : points) {
    for (int year : {2000, 2009}) {
      for (const auto& [a, b] : ConvertingPairs()) {
        SCOPED_TRACE(std::string(NameOf(a)) + " -> " + std::string(NameOf(b)) + ", " + pt.zone +
                     " " + std::to_string(year));
        const Sample s = SampleIn(a, pt.zone, year, pt.lonDeg, pt.latDeg);
        const Route there = *Route::Find(NameOf(a), NameOf(b), pt.zone, year);
        const Route back = *Route::Find(NameOf(b), NameOf(a), pt.zone, year);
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

// The first shift of a new path takes the point's height, the second the height the
// first produced: MRT48 to GDM2000 is the two shifts in turn.
TEST(RouteConvert, SecondShiftTakesTheHeightOfTheFirst) {
  const Route route = *Route::Find("MRT48", "GDM2000", "", 2009);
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
       {std::tuple{"Cassini-Soldner(Old)", "WGS84", 1000.0, 2000.0},
        std::tuple{"WGS84", "Cassini-Soldner Geocentric", 103.5, 2.0}}) {
    const Route flat = *Route::Find(from, to, "Johor", 2009);
    EXPECT_FALSE(flat.ShiftTakesPointHeight());
    EXPECT_EQ(flat.Convert(x, y, 900.0).x, flat.Convert(x, y, 0.0).x) << from;
  }
}

// The geodetic position a path passes through: the point itself from WGS84, the first
// inverse's result from a grid, none on the old grids alone.
TEST(RouteConvert, CarriesTheGeodeticPositionItPasses) {
  const Route fromWgs84 = *Route::Find("WGS84", "Cassini-Soldner Geocentric", "Johor", 2009);
  const ConvertedPoint a = fromWgs84.Convert(103.5, 2.0, 12.0);
  EXPECT_TRUE(a.passesGeodetic);
  EXPECT_EQ(a.geodetic.longitudeDeg, 103.5);
  EXPECT_EQ(a.geodetic.latitudeDeg, 2.0);

  const Route toGdm2000 = *Route::Find("Cassini-Soldner Geocentric", "GDM2000", "Johor", 2009);
  const ConvertedPoint b = toGdm2000.Convert(1000.0, 2000.0, 0.0);
  EXPECT_TRUE(b.passesGeodetic);
  EXPECT_EQ(b.geodetic.longitudeDeg, b.x);
  EXPECT_EQ(b.geodetic.latitudeDeg, b.y);

  const Route oldGrids = *Route::Find("Cassini-Soldner(Old)", "MRSO(Old)", "Perak", 2009);
  EXPECT_FALSE(oldGrids.Convert(1000.0, 2000.0, 0.0).passesGeodetic);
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
