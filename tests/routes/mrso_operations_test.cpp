/*
 * Tests the MRSO forward and inverse at worked points and by round trip. MrsoForward takes
 * latitude and longitude in degrees, leaves the easting in resultX and the northing in resultY,
 * and sets resultZ to zero. MrsoInverse takes the northing then the easting, writes latitude and
 * longitude in degrees and radians, and sets the height to zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/angles.h"
#include "model/operations.h"
#include "model/conversion_context.h"

using namespace tanjova;

namespace {

TEST(MrsoForward, WorkedPoints) {
  const struct {
    double lat, lon, e, n;
  } cases[] = {
      {4.0, 102.25, 472855.336, 442421.285},  // the projection centre
      {2.0, 101.0, 333386.818, 221592.564},
      {5.0, 103.0, 556214.328, 552875.888},
  };
  for (const auto& c : cases) {
    // A marker the forward must overwrite with zero.
    g_context.resultZ = 5.0;
    EXPECT_EQ(MrsoForward(c.lat, c.lon), 1);
    EXPECT_NEAR(g_context.resultX, c.e, 0.0006) << c.lat;
    EXPECT_NEAR(g_context.resultY, c.n, 0.0006) << c.lat;
    EXPECT_EQ(g_context.resultZ, 0.0);
  }
}

TEST(MrsoInverse, WorkedPoints) {
  g_context.height = 12.0;
  EXPECT_EQ(MrsoInverse(442421.285, 472855.336), 1);
  EXPECT_NEAR(g_context.latitudeDeg, 4.0000000085, 1e-10);
  EXPECT_NEAR(g_context.longitudeDeg, 102.2499999971, 1e-10);
  EXPECT_EQ(g_context.height, 0.0);
  EXPECT_DOUBLE_EQ(g_context.longitude * (180.0 / kPi), g_context.longitudeDeg);

  // The false origin: the held longitude of the natural origin, just south of the equator.
  MrsoInverse(0.0, 804671.2996);
  EXPECT_NEAR(g_context.longitudeDeg, 105.236442875, 1e-9);
  EXPECT_NEAR(g_context.latitudeDeg, -0.00017, 0.000005);

  // Northing first: swapped arguments give another point.
  MrsoInverse(472855.336, 442421.285);
  // Swapping the arguments moves the latitude by more than 0.1 degree, which pins down the
  // argument order.
  EXPECT_GT(std::fabs(g_context.latitudeDeg - 4.0), 0.1);
}

TEST(MrsoInverse, RoundTripWithTheForward) {
  // Metres per degree on a sphere of this radius, used to turn angle errors into ground distances.
  const double metresPerDegree = 6377304.063 * kPi / 180.0;
  for (double lat = 1.5; lat <= 6.5; lat += 0.25) {
    for (double lon = 100.0; lon <= 104.0; lon += 0.25) {
      MrsoForward(lat, lon);
      MrsoInverse(g_context.resultY, g_context.resultX);
      // Round-trip limits are 3 mm north-south and 1 mm east-west, the latter scaled by
      // cos(latitude).
      EXPECT_LT(std::fabs(g_context.latitudeDeg - lat) * metresPerDegree, 0.003)
          << lat << " " << lon;
      EXPECT_LT(
          std::fabs(g_context.longitudeDeg - lon) * metresPerDegree * std::cos(lat / 180.0 * kPi),
          0.001)
          << lat << " " << lon;
    }
  }
}

}  // namespace
