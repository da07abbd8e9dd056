#include <gtest/gtest.h>

#include <string>

#include "model/conversion_context.h"
#include "routes/zones.h"

using namespace tanjova;

namespace {

TEST(StateIndexFromName, ZoneNamesAndTheirIndexes) {
  const struct {
    const char* name;
    int index;
  } cases[] = {
      {"Johor", 1},
      {"johor", 1},
      {"JOHOR", 1},
      {"Johor ", 0},
      {" Johor", 0},
      {"Pahang Barat Daya", 5},
      {"Pahang Barat Laut", 6},
      {"Pahang Tenggara", 7},
      {"Pahang Timur Laut", 8},
      {"Pulau Pinang", 9},
      {"Perak", 10},
      {"n.sembilan and melaka", 4},
      {"N Sembilan and Melaka", 0},
      {"Selangor and K. Lumpur", 11},
      {"Terengganu", 12},
      {"Sabah", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StateIndexFromName(c.name), c.index) << c.name;
}

TEST(InitConversionContext, KeepsOwnCopiesAndTheLatestNames) {
  std::string state = "Johor", from = "WGS84", to = "Cassini-Soldner Geocentric";
  g_context.originLatitude = 0.5;
  g_context.resultX = 7.0;
  InitConversionContext(state, 2000, from, to);
  state = "changed";
  from.clear();
  EXPECT_TRUE(g_context.initialised);
  EXPECT_EQ(g_context.stateName, "Johor");
  EXPECT_EQ(g_context.sourceProjection, "WGS84");
  EXPECT_EQ(g_context.targetProjection, "Cassini-Soldner Geocentric");
  EXPECT_EQ(g_context.stateIndex, 1);
  EXPECT_EQ(g_context.datumYear, 2000);
  // Neither the origin nor the results are touched.
  EXPECT_EQ(g_context.originLatitude, 0.5);
  EXPECT_EQ(g_context.resultX, 7.0);

  InitConversionContext("Perak", 2009, "Cassini-Soldner(Old)", "MRSO(Old)");
  EXPECT_EQ(g_context.stateName, "Perak");
  EXPECT_EQ(g_context.stateIndex, 10);
  EXPECT_EQ(g_context.datumYear, 2009);
  EXPECT_EQ(g_context.sourceProjection, "Cassini-Soldner(Old)");
}

}  // namespace
