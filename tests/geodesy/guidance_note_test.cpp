// The worked examples of EPSG Guidance Note 7-2 (Coordinate Conversions and
// Transformations including Formulas) for Cassini-Soldner and Hotine oblique Mercator,
// run through our geodesy classes on the examples' own ellipsoids, forward and reverse,
// with off-centre points computed by PROJ (cct) from the same definitions; and for Hotine
// oblique Mercator the off-centre values PROJ publishes in its own test data.

#include <gtest/gtest.h>

#include <limits>

#include "geodesy/angles.h"
#include "geodesy/cassini.h"
#include "geodesy/hotine_oblique_mercator.h"

using namespace tanjova;

namespace {

double Dms(double degrees, double minutes, double seconds) {
  return DegreesToRadians(degrees + minutes / 60.0 + seconds / 3600.0);
}

struct WorkedPoint {
  double latitudeDeg, longitudeDeg;  // as given (Trinidad's west longitudes negative)
  double easting, northing;          // in the grid's unit
  const char* source;
};

// Trinidad 1903 / Trinidad Grid, in Clarke's links: Clarke 1858 with a = 20926348
// Clarke's feet (0.66 feet a link), 1/f = 294.2606764; origin 10 26 30 N, 61 20 W;
// false easting 430000.00, false northing 325000.00 links. The class has no false
// origin: the test adds it.
TEST(GuidanceNote, CassiniSoldnerTrinidadGrid) {
  constexpr double kLinksA = 31706587.88;
  constexpr double kFalseEasting = 430000.00, kFalseNorthing = 325000.00;
  const CassiniSoldner trinidad(Dms(10, 26, 30), -Dms(61, 20, 0), kLinksA, 1.0 / 294.2606764);
  const WorkedPoint points[] = {
      {10.0, -62.0, 66644.94, 82536.22, "the note's example"},
      {10.75, -61.0, 611245.5844, 494625.7946, "PROJ, north-east of the origin"},
      {11.0, -60.5, 882736.2795, 632612.9124, "PROJ, 50 km further"},
      {10.2, -61.8, 175808.4339, 192312.7691, "PROJ, south-west"},
  };
  for (const WorkedPoint& w : points) {
    const GridPoint grid =
        trinidad.Forward({DegreesToRadians(w.longitudeDeg), DegreesToRadians(w.latitudeDeg), 0.0});
    const double tolerance = w.source[0] == 't' ? 0.005 : 0.0005;  // the note gives 2 decimals
    EXPECT_NEAR(grid.easting + kFalseEasting, w.easting, tolerance) << w.source;
    EXPECT_NEAR(grid.northing + kFalseNorthing, w.northing, tolerance) << w.source;
    const Geodetic back =
        trinidad.Reverse({w.easting - kFalseEasting, w.northing - kFalseNorthing});
    // 3e-10 radian is about 0.01 link (2 mm), twice the rounding of the note's values.
    EXPECT_NEAR(back.latitude, DegreesToRadians(w.latitudeDeg), 3e-10) << w.source;
    EXPECT_NEAR(back.longitude, DegreesToRadians(w.longitudeDeg), 3e-10) << w.source;
  }
}

// Timbalai 1948 / RSO Borneo (m): Everest 1830 (1967 definition), a = 6377298.556 m,
// 1/f = 300.8017; centre 4 N 115 E, azimuth 53 18 56.9537, rectified to skew
// 53 07 48.3685, scale 0.99984; the centre at E 590476.87 m, N 442857.65 m (variant B).
// Our class measures from the natural origin (variant A): its false origin is the
// centre's grid values less what the class gives the centre without one.
TEST(GuidanceNote, HotineObliqueMercatorRsoBorneo) {
  ObliqueMercatorDefinition d{6377298.556,
                              300.8017,
                              Dms(4, 0, 0),
                              Dms(115, 0, 0),
                              Dms(53, 18, 56.9537),
                              Dms(53, 7, 48.3685),
                              0.99984,
                              0.0,
                              0.0};
  const GridPoint centre =
      HotineObliqueMercator(d).Forward({d.longitudeOfCentre, d.latitudeOfCentre, 0.0});
  d.falseEasting = 590476.87 - centre.easting;
  d.falseNorthing = 442857.65 - centre.northing;
  const HotineObliqueMercator borneo(d);
  const WorkedPoint points[] = {
      {5.0 + 23.0 / 60 + 14.1129 / 3600, 115.0 + 48.0 / 60 + 19.8196 / 3600, 679245.73, 596562.78,
       "the note's example"},
      {6.5, 116.5, 755548.3014, 719963.6264, "PROJ, north of Kota Kinabalu"},
      {2.5, 113.0, 368626.0448, 276546.7290, "PROJ, Sarawak"},
      {5.0, 118.5, 978171.3226, 555661.4080, "PROJ, eastern Sabah"},
  };
  for (const WorkedPoint& w : points) {
    const GridPoint grid =
        borneo.Forward({DegreesToRadians(w.longitudeDeg), DegreesToRadians(w.latitudeDeg), 0.0});
    const double tolerance = w.source[0] == 't' ? 0.005 : 0.0005;
    EXPECT_NEAR(grid.easting, w.easting, tolerance) << w.source;
    EXPECT_NEAR(grid.northing, w.northing, tolerance) << w.source;
    const Geodetic back = borneo.Reverse({w.easting, w.northing});
    EXPECT_NEAR(back.latitude, DegreesToRadians(w.latitudeDeg), 1e-9) << w.source;
    EXPECT_NEAR(back.longitude, DegreesToRadians(w.longitudeDeg), 1e-9) << w.source;
  }
}

// Values PROJ publishes in its own test data (test/gie/builtins.gie, "Oblique
// Mercator"), each to the tolerance given there: a point far off the centre of a fully
// oblique sphere, and a point off the centre on GRS80. PROJ's omerc is measured from the
// centre (variant B); our class measures from the natural origin (variant A), so its false
// origin is what it gives the centre, negated. PROJ gives no rectified angle: it is then
// the azimuth.
TEST(GuidanceNote, HotineObliqueMercatorPublishedByProj) {
  struct Case {
    const char* operation;  // as PROJ's test data gives it
    double a, inverseFlattening;
    double latitudeOfCentreDeg, azimuthDeg;
    double longitudeDeg, latitudeDeg;  // forward: accept
    double easting, northing;          // forward: expect
    double toleranceMetres;
  };
  const Case cases[] = {
      {"+proj=omerc +a=6400000 +lat_0=45 +alpha=35.264383770917604", 6400000.0,
       std::numeric_limits<double>::infinity(), 45.0, 35.264383770917604, 2.0, 1.0,
       -3569.825230822232, -5093592.310871849768, 0.001},
      // The two points 0.5 and 2 degrees north on the prime meridian: the centre (0, 0),
      // the initial line due north.
      {"+proj=omerc +ellps=GRS80 +lat_1=0.5 +lat_2=2", 6378137.0, 298.257222101, 0.0, 0.0, 2.0,
       1.0, 222650.796885261, 110642.229314984, 0.0001},
  };
  for (const Case& c : cases) {
    ObliqueMercatorDefinition d{c.a,
                                c.inverseFlattening,
                                DegreesToRadians(c.latitudeOfCentreDeg),
                                0.0,
                                DegreesToRadians(c.azimuthDeg),
                                DegreesToRadians(c.azimuthDeg),
                                1.0,
                                0.0,
                                0.0};
    const GridPoint centre =
        HotineObliqueMercator(d).Forward({d.longitudeOfCentre, d.latitudeOfCentre, 0.0});
    d.falseEasting = -centre.easting;
    d.falseNorthing = -centre.northing;
    const HotineObliqueMercator projection(d);
    const GridPoint grid = projection.Forward(
        {DegreesToRadians(c.longitudeDeg), DegreesToRadians(c.latitudeDeg), 0.0});
    EXPECT_NEAR(grid.easting, c.easting, c.toleranceMetres) << c.operation;
    EXPECT_NEAR(grid.northing, c.northing, c.toleranceMetres) << c.operation;
    // Back from the published grid values, to the same distance on the ground.
    const Geodetic back = projection.Reverse({c.easting, c.northing});
    const double radians = c.toleranceMetres / c.a;
    EXPECT_NEAR(back.latitude, DegreesToRadians(c.latitudeDeg), radians) << c.operation;
    EXPECT_NEAR(back.longitude, DegreesToRadians(c.longitudeDeg), radians) << c.operation;
  }

  // PROJ's inverse values on GRS80, given to 1e-9 degree (about 0.1 mm): the grid
  // point (200 m, 100 m) in each quadrant.
  const HotineObliqueMercator grs80(
      {6378137.0, 298.257222101, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0});
  struct Inverse {
    double easting, northing, longitudeDeg, latitudeDeg;
  };
  const Inverse inverses[] = {
      {200, 100, 0.001796631, 0.000904369},
      {200, -100, 0.001796631, -0.000904369},
      {-200, 100, -0.001796631, 0.000904369},
      {-200, -100, -0.001796631, -0.000904369},
  };
  for (const Inverse& i : inverses) {
    const Geodetic back = grs80.Reverse({i.easting, i.northing});
    EXPECT_NEAR(RadiansToDegrees(back.longitude), i.longitudeDeg, 5e-10) << i.easting << " " << i.northing;
    EXPECT_NEAR(RadiansToDegrees(back.latitude), i.latitudeDeg, 5e-10) << i.easting << " " << i.northing;
  }
}

}  // namespace
