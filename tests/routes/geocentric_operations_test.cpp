/*
 * Tests the angle helpers, the held ellipsoid constants, and the conversions between geodetic and
 * earth-centred cartesian coordinates, all reporting through g_context. GeodeticToGeocentric takes
 * latitude and longitude in degrees, a height, a and f, and leaves X, Y and Z in resultX to
 * resultZ. GeocentricToGeodetic takes X, Y, Z, a, b and f. It writes latitude and longitude in
 * both radians and degrees, plus the height, and leaves the result fields holding its input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/angles.h"
#include "geodesy/ellipsoids.h"
#include "model/operations.h"
#include "model/conversion_context.h"

using namespace tanjova;

namespace {

constexpr double kArcSecond = 1.0 / 3600.0;  // degrees

TEST(Angles, PiAndDegreeConversions) {
  // Exact equality: kPi and both converters must match these expressions bit for bit, including
  // dividing by 180 before multiplying by kPi.
  EXPECT_EQ(kPi, 4.0 * std::atan(1.0));
  EXPECT_EQ(DegreesToRadians(90.0), 90.0 / 180.0 * kPi);
  EXPECT_EQ(RadiansToDegrees(1.0), 1.0 * (180.0 / kPi));
}

TEST(Ellipsoids, SemiMinorAxesAreHeldValues) {
  // Everest and GRS80 hold b as exactly a(1 - f); WGS84's held b differs, as checked next.
  EXPECT_EQ(kEverest.b, kEverest.a * (1.0 - kEverest.f));
  EXPECT_EQ(kGrs80.b, kGrs80.a * (1.0 - kGrs80.f));
  // WGS84's held b is 0.105 mm smaller than a * (1 - f).
  EXPECT_NEAR(kWgs84Ellipsoid.a * (1.0 - kWgs84Ellipsoid.f) - kWgs84Ellipsoid.b, 0.000105, 2e-6);
}

struct GeocentricCase {
  const char* name;
  Ellipsoid ellipsoid;
  double x, y, z;
};

// One point (3.5 N, 101.5 E, 50 m) on each ellipsoid. WGS84 and GRS80 expect the same values to
// the printed 0.1 mm.
TEST(GeodeticToGeocentric, WorkedValuesOnThreeEllipsoids) {
  const GeocentricCase cases[] = {
      {"Everest", kEverest, -1269084.1126, 6237747.6992, 386748.6552},
      {"WGS84", kWgs84Ellipsoid, -1269249.9996, 6238563.0596, 386777.1956},
      {"GRS80", kGrs80, -1269249.9996, 6238563.0596, 386777.1956},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GeodeticToGeocentric(3.5, 101.5, 50.0, c.ellipsoid.a, c.ellipsoid.f), 1);
    EXPECT_NEAR(g_context.resultX, c.x, 0.00006);
    EXPECT_NEAR(g_context.resultY, c.y, 0.00006);
    EXPECT_NEAR(g_context.resultZ, c.z, 0.00006);
  }
}

// Runs forward and back on one ellipsoid and compares the angles in degrees and the height with
// the start.
void ExpectRoundTrip(const Ellipsoid& e, double lat, double lon, double h, double angleTol,
                     double heightTol) {
  GeodeticToGeocentric(lat, lon, h, e.a, e.f);
  const double x = g_context.resultX, y = g_context.resultY, z = g_context.resultZ;
  EXPECT_EQ(GeocentricToGeodetic(x, y, z, e.a, e.b, e.f), 1);
  EXPECT_NEAR(g_context.latitudeDeg, lat, angleTol) << lat << " " << lon << " " << h;
  EXPECT_NEAR(g_context.longitudeDeg, lon, angleTol) << lat << " " << lon << " " << h;
  EXPECT_NEAR(g_context.height, h, heightTol) << lat << " " << lon << " " << h;
  // The cartesian input stays in the result fields.
  EXPECT_EQ(g_context.resultX, x);
  EXPECT_EQ(g_context.resultY, y);
  EXPECT_EQ(g_context.resultZ, z);
}

// Half-degree steps over latitudes 0.5 to 7.5 and longitudes 99 to 105.5, from 100 m below the
// ellipsoid to 3000 m above it.
TEST(GeocentricToGeodetic, RoundTripOverThePeninsula) {
  for (const Ellipsoid& e : {kEverest, kWgs84Ellipsoid, kGrs80}) {
    for (double lat = 0.5; lat <= 7.5; lat += 0.5) {
      for (double lon = 99.0; lon <= 105.5; lon += 0.5) {
        for (double h : {-100.0, 0.0, 1200.0, 3000.0}) {
          ExpectRoundTrip(e, lat, lon, h, 1e-9 * kArcSecond, 1e-7);
        }
      }
    }
  }
}

// At 80 degrees and 5 km height, the latitude must still hold to 1e-8 arc second and the height to
// 1 micrometre.
TEST(GeocentricToGeodetic, OneBowringStepHoldsAtHighLatitude) {
  ExpectRoundTrip(kGrs80, 80.0, 101.0, 5000.0, 1e-8 * kArcSecond, 1e-6);
}

// Longitude comes from the arctangent of Y/X, which fixes it only modulo 180 degrees. So 10, 100
// and 170 come back as given, while -30 comes back as 150.
TEST(GeocentricToGeodetic, LongitudeIsFoundModulo180Degrees) {
  const struct {
    double lon, expected;
  } cases[] = {{10.0, 10.0}, {100.0, 100.0}, {170.0, 170.0}, {-30.0, 150.0}};
  for (const auto& c : cases) {
    GeodeticToGeocentric(3.0, c.lon, 0.0, kGrs80.a, kGrs80.f);
    GeocentricToGeodetic(g_context.resultX, g_context.resultY, g_context.resultZ, kGrs80.a,
                         kGrs80.b, kGrs80.f);
    EXPECT_NEAR(g_context.longitudeDeg, c.expected, 1e-9) << c.lon;
    // Radians and degrees describe the same angle.
    EXPECT_DOUBLE_EQ(g_context.longitude * (180.0 / kPi), g_context.longitudeDeg);
    EXPECT_DOUBLE_EQ(g_context.latitude * (180.0 / kPi), g_context.latitudeDeg);
  }
  // After the 180 degree correction the radians come from the degree value.
  GeodeticToGeocentric(3.0, -30.0, 0.0, kGrs80.a, kGrs80.f);
  GeocentricToGeodetic(g_context.resultX, g_context.resultY, g_context.resultZ, kGrs80.a, kGrs80.b,
                       kGrs80.f);
  const double raw = std::atan(g_context.resultY / g_context.resultX) * (180.0 / kPi);
  // An exact match with kPi * ((raw + 180) / 180) shows the radians are computed from the
  // corrected degree value by this very expression.
  EXPECT_EQ(g_context.longitude, kPi * ((raw + 180.0) / 180.0));
}

}  // namespace
