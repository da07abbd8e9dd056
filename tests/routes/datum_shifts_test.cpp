// The routes' two seven-parameter shifts, each way: worked values of the cartesian shifts
// and of the shifts between latitudes and longitudes, and each direction undoing the
// other.

#include <gtest/gtest.h>

#include "geodesy/datum_shift.h"
#include "geodesy/ellipsoids.h"
#include "geodesy/geocentric.h"
#include "routes/datum_shifts.h"

using namespace tanjova;

namespace {

constexpr double kArcSecond = 1.0 / 3600.0;

// One shift run one way, with what it makes of one cartesian point and of one point of
// latitude and longitude (101.5 E, 3.5 N, height 0).
struct Direction {
  const char* name;
  SevenParameterShift shift;
  bool forward;
  Cartesian worked;           // from X -1270000, Y 6240000, Z 387000
  GeodeticDeg workedDegrees;  // from 101.5 E, 3.5 N, height 0
  Cartesian Run(const Cartesian& p) const { return forward ? shift.Forward(p) : shift.Reverse(p); }
  Geodetic Run(const GeodeticDeg& p) const { return forward ? shift.Forward(p) : shift.Reverse(p); }
  Cartesian Back(const Cartesian& p) const { return forward ? shift.Reverse(p) : shift.Forward(p); }
  Geodetic Back(const GeodeticDeg& p) const {
    return forward ? shift.Reverse(p) : shift.Forward(p);
  }
};

const Direction kDirections[] = {
    {"MRT48 to WGS84",
     Mrt48Shift(),
     false,
     {-1270009.31474, 6240845.10971, 387004.90217},
     {101.498567093, 3.499787433, -3.5256}},
    {"WGS84 to MRT48",
     Mrt48Shift(),
     true,
     {-1269990.63557, 6239154.89078, 386995.10856},
     {101.501433096, 3.500212574, 3.5206}},
    {"GDM2000 to WGS84",
     Gdm2000Shift(),
     true,
     {-1269998.75598, 6239999.64922, 387001.27988},
     {101.499989657, 3.500011881, -0.5129}},
    {"WGS84 to GDM2000",
     Gdm2000Shift(),
     false,
     {-1270001.24402, 6240000.35078, 386998.72012},
     {101.500010343, 3.499988120, 0.5129}},
};

TEST(DatumShifts, FourShiftsOfOneCartesianPoint) {
  for (const Direction& d : kDirections) {
    const Cartesian p = d.Run(Cartesian{-1270000.0, 6240000.0, 387000.0});
    EXPECT_NEAR(p.x, d.worked.x, 0.000006) << d.name;
    EXPECT_NEAR(p.y, d.worked.y, 0.000006) << d.name;
    EXPECT_NEAR(p.z, d.worked.z, 0.000006) << d.name;
  }
}

TEST(DatumShifts, EachDirectionUndoesTheOther) {
  for (const Direction& d : kDirections) {
    const Cartesian back = d.Back(d.Run(Cartesian{-1270000.0, 6240000.0, 387000.0}));
    EXPECT_NEAR(back.x, -1270000.0, 1e-8) << d.name;
    EXPECT_NEAR(back.y, 6240000.0, 1e-8) << d.name;
    EXPECT_NEAR(back.z, 387000.0, 1e-8) << d.name;
  }
}

// From latitude and longitude on one ellipsoid to latitude and longitude on the other.
TEST(DatumShifts, GeodeticShiftsAtOnePoint) {
  for (const Direction& d : kDirections) {
    const GeodeticDeg p = ToDegrees(d.Run(GeodeticDeg{101.5, 3.5, 0.0}));
    EXPECT_NEAR(p.latitudeDeg, d.workedDegrees.latitudeDeg, 6e-10) << d.name;
    EXPECT_NEAR(p.longitudeDeg, d.workedDegrees.longitudeDeg, 6e-10) << d.name;
    EXPECT_NEAR(p.height, d.workedDegrees.height, 0.00006) << d.name;
  }
  // The cartesian point MRT48 -> WGS84 passes through on the way.
  const Cartesian p = Mrt48Shift().Reverse(Geocentric(kEverest).Forward({101.5, 3.5, 0.0}));
  EXPECT_NEAR(p.x, -1269083.6153, 0.00006);
  EXPECT_NEAR(p.y, 6238543.8529, 0.00006);
  EXPECT_NEAR(p.z, 386750.4665, 0.00006);
}

TEST(DatumShifts, GeodeticRoundTripsOverThePeninsula) {
  for (const Direction& d : kDirections) {
    for (double lat = 1.0; lat <= 7.0; lat += 0.5) {
      for (double lon = 99.5; lon <= 105.0; lon += 0.5) {
        for (double h : {0.0, 1500.0}) {
          const GeodeticDeg back = ToDegrees(d.Back(ToDegrees(d.Run(GeodeticDeg{lon, lat, h}))));
          EXPECT_NEAR(back.latitudeDeg, lat, 1e-9 * kArcSecond) << d.name;
          EXPECT_NEAR(back.longitudeDeg, lon, 1e-9 * kArcSecond) << d.name;
          EXPECT_NEAR(back.height, h, 1e-7) << d.name;
        }
      }
    }
  }
}

}  // namespace
