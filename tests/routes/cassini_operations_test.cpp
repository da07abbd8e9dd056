/*
 * Tests the Cassini-Soldner forward and inverse operations about the Johor origin held below, with
 * worked points each way, the origin and meridian cases, east-west symmetry and round trips.
 * CassiniForward takes latitude, longitude and the origin, all in radians. It leaves an easting in
 * g_context.resultX and a northing in resultY. CassiniInverse takes the origin, then the northing
 * before the easting, and writes the geodetic fields. Both report only through the shared
 * g_context, so each check reads it straight after its own call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/angles.h"
#include "model/operations.h"
#include "model/conversion_context.h"

using namespace tanjova;

namespace {

// Johor, datum year 2009.
const double kJohorLat = kPi * 0.011347535169753087;
const double kJohorLon = kPi * 0.5753392530709877;

// Converts the worked points from degrees to radians; the origin constants above are already
// radians.
double Rad(double deg) { return deg / 180.0 * kPi; }

TEST(CassiniForward, JohorWorkedPoints) {
  const struct {
    double lat, lon, x, y;
  } cases[] = {{2.5, 103.0, -62398.481, 50595.630}, {1.5, 104.0, 48845.327, -59988.456}};
  for (const auto& c : cases) {
    // A marker set first, so the check below proves the forward writes only X and Y.
    g_context.resultZ = 77.0;
    EXPECT_EQ(CassiniForward(Rad(c.lat), Rad(c.lon), kJohorLat, kJohorLon), 1);
    // 0.0006 m is just over half the last printed place of the expected values.
    EXPECT_NEAR(g_context.resultX, c.x, 0.0006);
    EXPECT_NEAR(g_context.resultY, c.y, 0.0006);
    EXPECT_EQ(g_context.resultZ, 77.0);  // left alone
  }
}

TEST(CassiniForward, OriginMeridianAndSymmetry) {
  CassiniForward(kJohorLat, kJohorLon, kJohorLat, kJohorLon);
  // The origin itself maps to exactly zero on both axes, not merely close to it.
  EXPECT_EQ(g_context.resultX, 0.0);
  EXPECT_EQ(g_context.resultY, 0.0);

  CassiniForward(Rad(2.6), kJohorLon, kJohorLat, kJohorLon);
  // Any point on the origin meridian has an easting of exactly zero.
  EXPECT_EQ(g_context.resultX, 0.0);
  const double onMeridian = g_context.resultY;
  CassiniForward(Rad(2.6), kJohorLon + 0.01, kJohorLat, kJohorLon);
  const double eastX = g_context.resultX, eastY = g_context.resultY;
  CassiniForward(Rad(2.6), kJohorLon - 0.01, kJohorLat, kJohorLon);
  // Moving 0.01 radian east or west of the meridian gives mirrored eastings and the same northing,
  // bit for bit.
  EXPECT_EQ(g_context.resultX, -eastX);
  EXPECT_EQ(g_context.resultY, eastY);
  // At the same latitude, a point off the meridian has a larger northing than the point on it.
  EXPECT_GT(eastY, onMeridian);
}

TEST(CassiniInverse, JohorWorkedPoints) {
  // Markers: the inverse must leave the cartesian result fields alone and set the height to zero.
  g_context.resultX = 1.0;
  g_context.resultY = 2.0;
  g_context.resultZ = 3.0;
  g_context.height = 99.0;
  // At northing and easting zero, the inverse returns the origin, here read in degrees.
  EXPECT_EQ(CassiniInverse(kJohorLat, kJohorLon, 0.0, 0.0), 1);
  EXPECT_NEAR(g_context.latitudeDeg, 2.04255633, 1e-8);
  EXPECT_NEAR(g_context.longitudeDeg, 103.56106555, 1e-8);
  EXPECT_EQ(g_context.height, 0.0);
  EXPECT_EQ(g_context.resultX, 1.0);
  EXPECT_EQ(g_context.resultY, 2.0);
  EXPECT_EQ(g_context.resultZ, 3.0);

  // The first forward worked point, passed northing first, comes back a few billionths of a degree
  // off, as the expected values keep.
  CassiniInverse(kJohorLat, kJohorLon, 50595.630, -62398.481);
  EXPECT_NEAR(g_context.latitudeDeg, 2.5000000008, 1e-10);
  EXPECT_NEAR(g_context.longitudeDeg, 103.0000000036, 1e-10);
  // The radian and degree latitudes are written from the same angle.
  EXPECT_DOUBLE_EQ(g_context.latitude * (180.0 / kPi), g_context.latitudeDeg);
}

// Ground distance in metres between two nearby points given in radians.
double GroundError(double lat, double lon, double lat2, double lon2) {
  // A flat approximation: the latitude difference is scaled by r, and the longitude difference by
  // r times cos(lat). This is enough for errors of millimetres.
  const double r = 6378137.0;
  return std::hypot((lat2 - lat) * r, (lon2 - lon) * r * std::cos(lat));
}

TEST(CassiniInverse, RoundTripWithTheForward) {
  // Two longitude spans, each with its error limit: 0.1 mm within half a degree, and 3 mm out to
  // 3.6 degrees.
  const struct {
    double spanDeg, tolerance;
  } bands[] = {{0.5, 0.0001}, {3.6, 0.003}};  // half a degree; about 400 km east and west
  for (const auto& band : bands) {
    for (double dLat = -band.spanDeg; dLat <= band.spanDeg; dLat += band.spanDeg / 4) {
      for (double dLon = -band.spanDeg; dLon <= band.spanDeg; dLon += band.spanDeg / 4) {
        // Latitude is clamped to half a degree either side of the origin while longitude runs the
        // whole span, so the wide band stretches only east and west. For example, dLat 1.8 becomes
        // 0.5.
        const double lat = kJohorLat + Rad(dLat > 0.5 ? 0.5 : (dLat < -0.5 ? -0.5 : dLat));
        const double lon = kJohorLon + Rad(dLon);
        CassiniForward(lat, lon, kJohorLat, kJohorLon);
        // The forward leaves the easting in resultX and the northing in resultY, and the inverse
        // wants the northing first, hence Y before X.
        CassiniInverse(kJohorLat, kJohorLon, g_context.resultY, g_context.resultX);
        EXPECT_LT(GroundError(lat, lon, g_context.latitude, g_context.longitude), band.tolerance)
            << dLat << " " << dLon;
      }
    }
  }
}

}  // namespace
