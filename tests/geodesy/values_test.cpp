// The geodesy's value objects alone: worked numbers, round trips, and objects that hold
// nothing but their own constants.

#include <gtest/gtest.h>

#include <algorithm>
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

// Each conversion with its own order of operations, to the last bit.
TEST(Angles, DegreeConversionsKeepTheirOrderOfOperations) {
  EXPECT_EQ(DegreesToRadians(90.0), 90.0 / 180.0 * kPi);
  EXPECT_EQ(RadiansToDegrees(1.0), 1.0 * (180.0 / kPi));
}

TEST(Ellipsoids, SemiMinorAxesAreHeldValues) {
  EXPECT_EQ(kEverest.b, kEverest.a * (1.0 - kEverest.f));
  EXPECT_EQ(kGrs80.b, kGrs80.a * (1.0 - kGrs80.f));
  // WGS84's held b is 0.105 mm smaller than a * (1 - f).
  EXPECT_NEAR(kWgs84Ellipsoid.a * (1.0 - kWgs84Ellipsoid.f) - kWgs84Ellipsoid.b, 0.000105, 2e-6);
}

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

// The reverse of the origin itself and of a worked point's rounded grid values.
TEST(CassiniSoldner, JohorWorkedReverses) {
  const struct {
    double easting, northing, latDeg, lonDeg, tolerance;
  } cases[] = {
      {0.0, 0.0, 2.04255633, 103.56106555, 1e-8},
      {-62398.481, 50595.630, 2.5000000008, 103.0000000036, 1e-10},
  };
  for (const auto& c : cases) {
    const GeodeticDeg p = ToDegrees(kJohor.Reverse({c.easting, c.northing}));
    EXPECT_NEAR(p.latitudeDeg, c.latDeg, c.tolerance) << c.easting;
    EXPECT_NEAR(p.longitudeDeg, c.lonDeg, c.tolerance) << c.easting;
    EXPECT_EQ(p.height, 0.0) << c.easting;
  }
}

TEST(CassiniSoldner, OriginMeridianAndSymmetry) {
  const double lat0 = kJohor.originLatitude(), lon0 = kJohor.originLongitude();
  const GridPoint origin = kJohor.Forward({lon0, lat0, 0.0});
  EXPECT_EQ(origin.easting, 0.0);
  EXPECT_EQ(origin.northing, 0.0);

  const double lat = DegreesToRadians(2.6);
  const GridPoint onMeridian = kJohor.Forward({lon0, lat, 0.0});
  EXPECT_EQ(onMeridian.easting, 0.0);
  const GridPoint east = kJohor.Forward({lon0 + 0.01, lat, 0.0});
  const GridPoint west = kJohor.Forward({lon0 - 0.01, lat, 0.0});
  EXPECT_EQ(west.easting, -east.easting);
  EXPECT_EQ(west.northing, east.northing);
  EXPECT_GT(east.northing, onMeridian.northing);
}

// Ground distance in metres between two nearby points given in radians.
double GroundError(const Geodetic& a, const Geodetic& b) {
  const double r = 6378137.0;
  return std::hypot((b.latitude - a.latitude) * r,
                    (b.longitude - a.longitude) * r * std::cos(a.latitude));
}

// The series reverse undoes the forward within 0.1 mm up to half a degree from the
// origin, and within 3 mm some 400 km east and west.
TEST(CassiniSoldner, ReverseUndoesTheForward) {
  const struct { double spanDeg, tolerance; } bands[] = {{0.5, 0.0001}, {3.6, 0.003}};
  for (const auto& band : bands) {
    for (double dLat = -band.spanDeg; dLat <= band.spanDeg; dLat += band.spanDeg / 4) {
      for (double dLon = -band.spanDeg; dLon <= band.spanDeg; dLon += band.spanDeg / 4) {
        const Geodetic p{kJohor.originLongitude() + DegreesToRadians(dLon),
                         kJohor.originLatitude() + DegreesToRadians(std::clamp(dLat, -0.5, 0.5)),
                         0.0};
        EXPECT_LT(GroundError(p, kJohor.Reverse(kJohor.Forward(p))), band.tolerance)
            << dLat << " " << dLon;
      }
    }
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

// The reverse of the projection centre's rounded grid values, and of the false origin:
// the held longitude of the natural origin, just south of the equator.
TEST(MalayanRso, WorkedReverses) {
  const MalayanRso rso;
  const struct {
    double easting, northing;
    double latDeg, latTolerance, lonDeg, lonTolerance;
  } cases[] = {
      {472855.336, 442421.285, 4.0000000085, 1e-10, 102.2499999971, 1e-10},
      {804671.2996, 0.0, -0.00017, 0.000005, 105.236442875, 1e-9},
  };
  for (const auto& c : cases) {
    const GeodeticDeg p = ToDegrees(rso.Reverse({c.easting, c.northing}));
    EXPECT_NEAR(p.latitudeDeg, c.latDeg, c.latTolerance) << c.easting;
    EXPECT_NEAR(p.longitudeDeg, c.lonDeg, c.lonTolerance) << c.easting;
    EXPECT_EQ(p.height, 0.0) << c.easting;
  }
}

// Over the peninsula the reverse's held constants stay within 3 mm in latitude and
// 1 mm in longitude of the forward's point.
TEST(MalayanRso, ReverseUndoesTheForwardOverThePeninsula) {
  const MalayanRso rso;
  const double metresPerDegree = kEverest.a * kPi / 180.0;
  for (double lat = 1.5; lat <= 6.5; lat += 0.25) {
    for (double lon = 100.0; lon <= 104.0; lon += 0.25) {
      const GeodeticDeg back = ToDegrees(rso.Reverse(rso.Forward({lon, lat, 0.0})));
      EXPECT_LT(std::fabs(back.latitudeDeg - lat) * metresPerDegree, 0.003) << lat << " " << lon;
      EXPECT_LT(std::fabs(back.longitudeDeg - lon) * metresPerDegree * std::cos(lat / 180.0 * kPi),
                0.001)
          << lat << " " << lon;
    }
  }
}

TEST(Geocentric, WorkedValuesOnThreeEllipsoids) {
  const struct {
    const char* name;
    Ellipsoid ellipsoid;
    double x, y, z;
  } cases[] = {
      {"Everest", kEverest, -1269084.1126, 6237747.6992, 386748.6552},
      {"WGS84", kWgs84Ellipsoid, -1269249.9996, 6238563.0596, 386777.1956},
      {"GRS80", kGrs80, -1269249.9996, 6238563.0596, 386777.1956},
  };
  for (const auto& c : cases) {
    const Cartesian p = Geocentric(c.ellipsoid).Forward({101.5, 3.5, 50.0});
    EXPECT_NEAR(p.x, c.x, 0.00006) << c.name;
    EXPECT_NEAR(p.y, c.y, 0.00006) << c.name;
    EXPECT_NEAR(p.z, c.z, 0.00006) << c.name;
  }
}

// One Bowring step brings every point of the peninsula back within 1e-9 arc-seconds and
// 0.1 micrometre of height, and a point at 80 degrees north within ten times that.
TEST(Geocentric, OneBowringStepUndoesTheForward) {
  constexpr double kArcSecond = 1.0 / 3600.0;  // degrees
  auto expectRoundTrip = [](const Ellipsoid& e, double lat, double lon, double h,
                            double angleTolerance, double heightTolerance) {
    const Geocentric g(e);
    const GeodeticDeg back = ToDegrees(g.Reverse(g.Forward({lon, lat, h})));
    EXPECT_NEAR(back.latitudeDeg, lat, angleTolerance) << lat << " " << lon << " " << h;
    EXPECT_NEAR(back.longitudeDeg, lon, angleTolerance) << lat << " " << lon << " " << h;
    EXPECT_NEAR(back.height, h, heightTolerance) << lat << " " << lon << " " << h;
  };
  for (const Ellipsoid& e : {kEverest, kWgs84Ellipsoid, kGrs80}) {
    for (double lat = 0.5; lat <= 7.5; lat += 0.5) {
      for (double lon = 99.0; lon <= 105.5; lon += 0.5) {
        for (double h : {-100.0, 0.0, 1200.0, 3000.0}) {
          expectRoundTrip(e, lat, lon, h, 1e-9 * kArcSecond, 1e-7);
        }
      }
    }
  }
  expectRoundTrip(kGrs80, 80.0, 101.0, 5000.0, 1e-8 * kArcSecond, 1e-6);
}

TEST(Geocentric, RoundTripAndLongitudeModulo180Degrees) {
  const struct {
    double lonDeg, expectedDeg;
  } cases[] = {{100.0, 100.0}, {10.0, 10.0}, {170.0, 170.0}, {-30.0, 150.0}};
  for (const Ellipsoid& e : {kEverest, kWgs84Ellipsoid, kGrs80}) {
    const Geocentric g(e);
    for (const auto& c : cases) {
      const GeodeticDeg back = ToDegrees(g.Reverse(g.Forward({c.lonDeg, 3.0, 250.0})));
      EXPECT_NEAR(back.longitudeDeg, c.expectedDeg, 1e-9) << c.lonDeg;
      EXPECT_NEAR(back.latitudeDeg, 3.0, 1e-9) << c.lonDeg;
      if (c.lonDeg > 0) {
        EXPECT_NEAR(back.height, 250.0, 1e-6) << c.lonDeg;
      }
    }
  }
}

// A longitude found below 0 is moved on by 180 degrees in degrees, and its radians are
// taken from that degree value.
TEST(Geocentric, ALongitudeMovedOnTakesItsRadiansFromDegrees) {
  const Geocentric g(kGrs80);
  const Cartesian p = g.Forward({-30.0, 3.0, 0.0});
  const double raw = std::atan(p.y / p.x) * (180.0 / kPi);
  EXPECT_EQ(g.Reverse(p).longitude, kPi * ((raw + 180.0) / 180.0));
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
