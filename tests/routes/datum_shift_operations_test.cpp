/*
 * Tests the datum-shift operations that report through g_context. It covers four cartesian shifts,
 * checked at one worked point and as inverses of each other, and four composite transforms between
 * latitude, longitude and height on two ellipsoids. A Shift takes X, Y and Z in metres and leaves
 * the shifted point in resultX to resultZ. A Transform takes latitude and longitude in degrees and
 * a height, then the source a and f and the target a, b and f. It writes latitudeDeg, longitudeDeg
 * and height.
 */
#include <gtest/gtest.h>

#include "model/operations.h"
#include "geodesy/ellipsoids.h"
#include "model/conversion_context.h"

using namespace tanjova;

namespace {

// One arc second in degrees, so the angle tolerances below read in degrees.
constexpr double kArcSecond = 1.0 / 3600.0;
using Shift = int (*)(double, double, double);
using Transform = int (*)(double, double, double, double, double, double, double, double);

// One cartesian point through each shift; 6e-6 m is just over half the last printed place of the
// expected values.
TEST(DatumShift, FourShiftsOfOneCartesianPoint) {
  const struct {
    const char* name;
    Shift shift;
    double x, y, z;
  } cases[] = {
      {"MRT48 to WGS84", ShiftMrt48ToWgs84, -1270009.31474, 6240845.10971, 387004.90217},
      {"WGS84 to MRT48", ShiftWgs84ToMrt48, -1269990.63557, 6239154.89078, 386995.10856},
      {"GDM2000 to WGS84", ShiftGdm2000ToWgs84, -1269998.75598, 6239999.64922, 387001.27988},
      {"WGS84 to GDM2000", ShiftWgs84ToGdm2000, -1270001.24402, 6240000.35078, 386998.72012},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every shift returns 1 on this point.
    EXPECT_EQ(c.shift(-1270000.0, 6240000.0, 387000.0), 1);
    EXPECT_NEAR(g_context.resultX, c.x, 0.000006);
    EXPECT_NEAR(g_context.resultY, c.y, 0.000006);
    EXPECT_NEAR(g_context.resultZ, c.z, 0.000006);
  }
}

// Each shift followed by its partner must return to the start within 1e-8 m. Listing both orders
// puts each direction first once.
TEST(DatumShift, EachPairUndoesTheOther) {
  const struct {
    Shift there, back;
  } pairs[] = {{ShiftMrt48ToWgs84, ShiftWgs84ToMrt48},
               {ShiftWgs84ToMrt48, ShiftMrt48ToWgs84},
               {ShiftGdm2000ToWgs84, ShiftWgs84ToGdm2000},
               {ShiftWgs84ToGdm2000, ShiftGdm2000ToWgs84}};
  for (const auto& p : pairs) {
    p.there(-1270000.0, 6240000.0, 387000.0);
    p.back(g_context.resultX, g_context.resultY, g_context.resultZ);
    EXPECT_NEAR(g_context.resultX, -1270000.0, 1e-8);
    EXPECT_NEAR(g_context.resultY, 6240000.0, 1e-8);
    EXPECT_NEAR(g_context.resultZ, 387000.0, 1e-8);
  }
}

// One composite and its reverse, the two ellipsoids it joins, and its expected output in degrees
// and metres for the point 3.5 N, 101.5 E at height 0.
struct CompositeCase {
  const char* name;
  Transform transform, reverse;
  Ellipsoid source, target;
  double lat, lon, h;
};

// Each entry's reverse is another entry's forward, so the round trips below run every transform in
// both directions.
const CompositeCase kComposites[] = {
    {"MRT48 to WGS84", TransformMrt48ToWgs84, TransformWgs84ToMrt48, kEverest, kWgs84Ellipsoid,
     3.499787433, 101.498567093, -3.5256},
    {"GDM2000 to WGS84", TransformGdm2000ToWgs84, TransformWgs84ToGdm2000, kGrs80, kWgs84Ellipsoid,
     3.500011881, 101.499989657, -0.5129},
    {"WGS84 to MRT48", TransformWgs84ToMrt48, TransformMrt48ToWgs84, kWgs84Ellipsoid, kEverest,
     3.500212574, 101.501433096, 3.5206},
    {"WGS84 to GDM2000", TransformWgs84ToGdm2000, TransformGdm2000ToWgs84, kWgs84Ellipsoid, kGrs80,
     3.499988120, 101.500010343, 0.5129},
};

TEST(DatumShift, CompositesAtOnePoint) {
  for (const auto& c : kComposites) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        c.transform(3.5, 101.5, 0.0, c.source.a, c.source.f, c.target.a, c.target.b, c.target.f),
        1);
    // 6e-10 degree for the angles and 0.06 mm for the height, each just over half the last printed
    // place.
    EXPECT_NEAR(g_context.latitudeDeg, c.lat, 6e-10);
    EXPECT_NEAR(g_context.longitudeDeg, c.lon, 6e-10);
    EXPECT_NEAR(g_context.height, c.h, 0.00006);
  }
  // The cartesian point on the way and at the end of MRT48 -> WGS84.
  TransformMrt48ToWgs84(3.5, 101.5, 0.0, kEverest.a, kEverest.f, kWgs84Ellipsoid.a,
                        kWgs84Ellipsoid.b, kWgs84Ellipsoid.f);
  // These match the Everest geocentric point after the MRT48 shift, which the composite leaves in
  // the result fields.
  EXPECT_NEAR(g_context.resultX, -1269083.6153, 0.00006);
  EXPECT_NEAR(g_context.resultY, 6238543.8529, 0.00006);
  EXPECT_NEAR(g_context.resultZ, 386750.4665, 0.00006);
}

TEST(DatumShift, CompositeRoundTripsOverThePeninsula) {
  for (const auto& c : kComposites) {
    SCOPED_TRACE(c.name);
    for (double lat = 1.0; lat <= 7.0; lat += 0.5) {
      for (double lon = 99.5; lon <= 105.0; lon += 0.5) {
        for (double h : {0.0, 1500.0}) {
          c.transform(lat, lon, h, c.source.a, c.source.f, c.target.a, c.target.b, c.target.f);
          // The reverse swaps the ellipsoids: the target's a and f become the source, and the
          // source's a, b and f become the target.
          c.reverse(g_context.latitudeDeg, g_context.longitudeDeg, g_context.height, c.target.a,
                    c.target.f, c.source.a, c.source.b, c.source.f);
          // Angles must come back within a billionth of an arc second, and the height within 0.1
          // micrometre.
          EXPECT_NEAR(g_context.latitudeDeg, lat, 1e-9 * kArcSecond);
          EXPECT_NEAR(g_context.longitudeDeg, lon, 1e-9 * kArcSecond);
          EXPECT_NEAR(g_context.height, h, 1e-7);
        }
      }
    }
  }
}

}  // namespace
