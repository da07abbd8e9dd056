#include <gtest/gtest.h>

#include "geodesy/angles.h"
#include "routes/cassini_origins.h"
#include "routes/operations.h"
#include "routes/conversion_context.h"

namespace {

TEST(LoadCassiniOrigin, JohorInBothDatumYears) {
  const struct {
    int year;
    double lat, lon;
  } cases[] = {{2009, 0.0356493331256481, 1.8074815707696537},
               {2000, 0.03564932910169455, 1.8074815771207127},
               {1999, 0.03564932910169455, 1.8074815771207127},
               {2010, 0.03564932910169455, 1.8074815771207127}};
  for (const auto& c : cases) {
    g_context.stateIndex = 1;
    g_context.datumYear = c.year;
    EXPECT_EQ(LoadCassiniOrigin(), 1);
    EXPECT_DOUBLE_EQ(g_context.originLatitude, c.lat) << c.year;
    EXPECT_DOUBLE_EQ(g_context.originLongitude, c.lon) << c.year;
  }
}

TEST(LoadCassiniOrigin, PahangQuartersShareOneOrigin) {
  g_context.datumYear = 2009;
  g_context.stateIndex = 5;
  LoadCassiniOrigin();
  const double lat = g_context.originLatitude, lon = g_context.originLongitude;
  EXPECT_DOUBLE_EQ(lat, 0.020615267098765433 * kPi);
  for (int zone = 6; zone <= 8; ++zone) {
    g_context.stateIndex = zone;
    LoadCassiniOrigin();
    EXPECT_EQ(g_context.originLatitude, lat);
    EXPECT_EQ(g_context.originLongitude, lon);
  }
}

TEST(LoadCassiniOrigin, IndexOutsideTheTableLeavesTheOrigin) {
  for (int bad : {0, 13}) {
    g_context.originLatitude = 0.25;
    g_context.originLongitude = 1.75;
    g_context.stateIndex = bad;
    EXPECT_EQ(LoadCassiniOrigin(), 1);
    EXPECT_EQ(g_context.originLatitude, 0.25);
    EXPECT_EQ(g_context.originLongitude, 1.75);
  }
}

}  // namespace
