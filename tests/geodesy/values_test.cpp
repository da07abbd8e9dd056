// The geodesy's value objects alone: worked numbers, round trips, and objects that hold
// nothing but their own constants.

#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/angles.h"
#include "geodesy/cassini.h"
#include "geodesy/datum_shift.h"
#include "geodesy/ellipsoids.h"
#include "geodesy/geocentric.h"
#include "geodesy/mrso.h"

using namespace tanjova;

namespace {

constexpr double kMetresPerDegree = 111320.0;  // near enough on the equator

TEST(Angles, PiIsFourArcTangentsOfOne) { EXPECT_EQ(kPi, 4.0 * std::atan(1.0)); }

// Johor's 2009 origin, radians.
const CassiniSoldner kJohor(kPi * 0.011347535169753087, kPi * 0.5753392530709877);

TEST(CassiniSoldner, JohorWorkedPointsBothWays) {
  const struct {
    double latDeg, lonDeg, easting, northing;
  } cases[] = {{2.5, 103.0, -62398.481, 50595.630}, {1.5, 104.0, 48845.327, -59988.456}};
  for (const auto& c : cases) {
    const GridPoint p = kJohor.Forward(ToRadians({c.lonDeg, c.latDeg, 0.0}));
    EXPECT_NEAR(p.easting, c.easting, 0.0006) << c.latDeg;
    EXPECT_NEAR(p.northing, c.northing, 0.0006) << c.latDeg;
    const GeodeticDeg back = ToDegrees(kJohor.Reverse(p));
    EXPECT_NEAR(back.latitudeDeg, c.latDeg, 1e-9) << c.latDeg;
    EXPECT_NEAR(back.longitudeDeg, c.lonDeg, 1e-9) << c.latDeg;
    EXPECT_EQ(back.height, 0.0);
  }
}

// Each object keeps the meridian arc of its own origin: objects of two zones used in
// turn give what each gives alone.
TEST(CassiniSoldner, ObjectsOfTwoOriginsDoNotMeetInTheMiddle) {
  const CassiniSoldner perak(kPi * 0.02699482038580247, kPi * 0.5600855915740741);
  const Geodetic p = ToRadians({101.0, 4.0, 0.0});
  const GridPoint perakAlone = perak.Forward(p);
  const GridPoint johorAlone = kJohor.Forward(p);
  for (int i = 0; i < 3; ++i) {
    const GridPoint a = kJohor.Forward(p), b = perak.Forward(p);
    EXPECT_EQ(a.northing, johorAlone.northing);
    EXPECT_EQ(b.northing, perakAlone.northing);
    EXPECT_EQ(perak.Reverse(b).latitude, perak.Reverse(perakAlone).latitude);
  }
  EXPECT_GT(std::fabs(perakAlone.northing - johorAlone.northing), 1000.0);
}

TEST(MalayanRso, WorkedPointsAndRoundTrip) {
  const MalayanRso rso;
  const struct {
    double latDeg, lonDeg, easting, northing;
  } cases[] = {
      {4.0, 102.25, 472855.336, 442421.285},  // the projection centre
      {2.0, 101.0, 333386.818, 221592.564},
      {5.0, 103.0, 556214.328, 552875.888},
  };
  for (const auto& c : cases) {
    const GridPoint p = rso.Forward({c.lonDeg, c.latDeg, 0.0});
    EXPECT_NEAR(p.easting, c.easting, 0.0006) << c.latDeg;
    EXPECT_NEAR(p.northing, c.northing, 0.0006) << c.latDeg;
    // The inverse's held constants bring it back within millimetres, not exactly.
    const GeodeticDeg back = ToDegrees(rso.Reverse(p));
    EXPECT_NEAR(back.latitudeDeg, c.latDeg, 0.003 / kMetresPerDegree) << c.latDeg;
    EXPECT_NEAR(back.longitudeDeg, c.lonDeg, 0.003 / kMetresPerDegree) << c.latDeg;
  }
}

TEST(Geocentric, RoundTripAndLongitudeModulo180Degrees) {
  const struct {
    double lonDeg, expectedDeg;
  } cases[] = {{100.0, 100.0}, {10.0, 10.0}, {-30.0, 150.0}};
  for (const Ellipsoid& e : {kEverest, kWgs84Ellipsoid, kGrs80}) {
    const Geocentric g(e);
    for (const auto& c : cases) {
      const GeodeticDeg back = ToDegrees(g.Reverse(g.Forward({c.lonDeg, 3.0, 250.0})));
      EXPECT_NEAR(back.longitudeDeg, c.expectedDeg, 1e-9) << c.lonDeg;
      EXPECT_NEAR(back.latitudeDeg, 3.0, 1e-9) << c.lonDeg;
      if (c.lonDeg > 0) EXPECT_NEAR(back.height, 250.0, 1e-6) << c.lonDeg;
    }
  }
}

// Coordinate-frame convention: a frame turned by +w about Z sees a point on the X axis
// at -w; the reverse undoes the forward.
TEST(SevenParameterShift, ConventionAndReverse) {
  const double w = 1e-5;  // radians
  const SevenParameterShift shift({10.0, -20.0, 30.0, 0.0, 0.0, w, 1.0 + 2e-6}, kGrs80,
                                  kWgs84Ellipsoid);
  const Cartesian p{6378137.0, 0.0, 0.0};
  const Cartesian q = shift.Forward(p);
  const double s = 1.0 + 2e-6;
  EXPECT_NEAR(q.x, s * std::cos(w) * p.x + 10.0, 1e-6);
  EXPECT_NEAR(q.y, -s * std::sin(w) * p.x - 20.0, 1e-6);
  EXPECT_NEAR(q.z, 30.0, 1e-6);
  const Cartesian back = shift.Reverse(q);
  EXPECT_NEAR(back.x, p.x, 1e-6);
  EXPECT_NEAR(back.y, p.y, 1e-6);
  EXPECT_NEAR(back.z, p.z, 1e-6);

  const GeodeticDeg there = ToDegrees(shift.Forward(GeodeticDeg{101.5, 3.5, 40.0}));
  const GeodeticDeg again = ToDegrees(shift.Reverse(there));
  EXPECT_NEAR(again.longitudeDeg, 101.5, 1e-9);
  EXPECT_NEAR(again.latitudeDeg, 3.5, 1e-9);
  EXPECT_NEAR(again.height, 40.0, 1e-5);
}

}  // namespace
