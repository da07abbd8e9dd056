// The Cassini-Soldner origins of the zones, for both datum years.

#include "routes/cassini_origins.h"

#include <gtest/gtest.h>

#include "geodesy/angles.h"

using namespace tanjova;

namespace {

// 2009 for datum year 2009, 2000 for every other year.
TEST(CassiniOriginFor, JohorInBothDatumYears) {
  // Zone 1 is checked for 2009 and three other years. Every year but 2009 expects the same origin.
  const struct {
    int year;
    double lat, lon;
  } cases[] = {{2009, 0.0356493331256481, 1.8074815707696537},
               {2000, 0.03564932910169455, 1.8074815771207127},
               {1999, 0.03564932910169455, 1.8074815771207127},
               {2010, 0.03564932910169455, 1.8074815771207127}};
  for (const auto& c : cases) {
    // Takes a 1-based zone number and a datum year, and returns the origin in radians.
    const CassiniOrigin origin = CassiniOriginFor(1, c.year);
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so these are the held values
    // themselves.
    EXPECT_DOUBLE_EQ(origin.latitude, c.lat) << c.year;
    EXPECT_DOUBLE_EQ(origin.longitude, c.lon) << c.year;
  }
}

// Every zone's origin is the published one: degrees, minutes and seconds to five
// decimals of the second (so a digit mistyped in the table of fractions shows).
TEST(CassiniOriginFor, EveryZoneHasItsPublishedOrigin) {
  // One angle as printed: whole degrees and minutes with decimal seconds, all non-negative in the
  // tables below.
  struct Dms {
    int degrees, minutes;
    double seconds;
    // For example, 2 degrees 2 minutes 33.20279 seconds is (2 + 2/60 + 33.20279/3600) degrees,
    // then times pi/180.
    double Radians() const { return (degrees + minutes / 60.0 + seconds / 3600.0) * kPi / 180.0; }
  };
  struct Origin {
    Dms latitude, longitude;
  };
  // clang-format off
  const Origin published2009[] = {
      {{2, 2, 33.20279}, {103, 33, 39.83599}}, {{5, 57, 52.81981}, {100, 38, 10.93028}},
      {{5, 53, 37.07908}, {102, 10, 32.24004}}, {{2, 42, 43.63412}, {101, 56, 22.92628}},
      {{3, 42, 38.69308}, {102, 26, 4.60447}},  {{3, 42, 38.69308}, {102, 26, 4.60447}},
      {{3, 42, 38.69308}, {102, 26, 4.60447}},  {{3, 42, 38.69308}, {102, 26, 4.60447}},
      {{5, 25, 15.20204}, {100, 20, 40.75188}}, {{4, 51, 32.64361}, {100, 48, 55.46334}},
      {{3, 40, 48.37751}, {101, 30, 24.48130}}, {{4, 56, 44.97144}, {102, 53, 37.00068}},
  };
  // Same zone order as the 2009 table; in every row the two years differ only in the seconds.
  const Origin published2000[] = {
      {{2, 2, 33.20196}, {103, 33, 39.83730}}, {{5, 57, 52.82155}, {100, 38, 10.93860}},
      {{5, 53, 37.07975}, {102, 10, 32.24529}}, {{2, 42, 43.63383}, {101, 56, 22.92969}},
      {{3, 42, 38.69263}, {102, 26, 4.60772}},  {{3, 42, 38.69263}, {102, 26, 4.60772}},
      {{3, 42, 38.69263}, {102, 26, 4.60772}},  {{3, 42, 38.69263}, {102, 26, 4.60772}},
      {{5, 25, 15.20433}, {100, 20, 40.76024}}, {{4, 51, 32.64488}, {100, 48, 55.47038}},
      {{3, 40, 48.37778}, {101, 30, 24.48581}}, {{4, 56, 44.97184}, {102, 53, 37.00496}},
  };
  // clang-format on
  // Half the last printed place of the seconds, in radians.
  const double tolerance = 0.000005 / 3600.0 * kPi / 180.0;
  // Both tables run through one loop, and the pointer picks the table for the year.
  for (int year : {2009, 2000}) {
    const Origin* published = year == 2009 ? published2009 : published2000;
    // Zones run from 1 to 12 and index the tables at zone - 1.
    for (int zone = 1; zone <= 12; ++zone) {
      const CassiniOrigin origin = CassiniOriginFor(zone, year);
      const Origin& expected = published[zone - 1];
      EXPECT_NEAR(origin.latitude, expected.latitude.Radians(), tolerance)
          << "zone " << zone << ", " << year;
      EXPECT_NEAR(origin.longitude, expected.longitude.Radians(), tolerance)
          << "zone " << zone << ", " << year;
    }
  }
}

// Zones 5 to 8 must return the very same origin, bit for bit, matching the repeated rows in the
// tables. Only 2009 is checked here.
TEST(CassiniOriginFor, PahangQuartersShareOneOrigin) {
  const CassiniOrigin first = CassiniOriginFor(5, 2009);
  for (int zone = 6; zone <= 8; ++zone) {
    const CassiniOrigin origin = CassiniOriginFor(zone, 2009);
    EXPECT_EQ(origin.latitude, first.latitude) << zone;
    EXPECT_EQ(origin.longitude, first.longitude) << zone;
  }
}

}  // namespace
