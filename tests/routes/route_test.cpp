// Route: finding a pair's path, and converting along it. The facade's dispatcher runs
// the same steps through the context, so the two must agree bit for bit.

#include <gtest/gtest.h>

#include <string>

#include "routes/conversion_context.h"
#include "routes/dispatcher.h"
#include "routes/polynomial_sets.h"
#include "routes/route.h"
#include "routes/zones.h"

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
