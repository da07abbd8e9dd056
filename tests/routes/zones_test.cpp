// The state zones by name and by number.

#include "routes/zones.h"

#include <gtest/gtest.h>

using namespace tanjova;

namespace {

// Only letter case is ignored; a leading or trailing space, a missing dot, an unknown state or an
// empty name all give 0.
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

// ZoneName and StateIndexFromName undo each other for 1 to kZoneCount, and any other number names
// nothing.
TEST(ZoneName, NamesZonesOneToTwelveOnly) {
  for (int zone = 1; zone <= kZoneCount; ++zone) {
    EXPECT_EQ(StateIndexFromName(ZoneName(zone)), zone);
  }
  EXPECT_EQ(ZoneName(1), "Johor");
  EXPECT_EQ(ZoneName(12), "Terengganu");
  for (int bad : {0, 13, -1}) EXPECT_EQ(ZoneName(bad), "") << bad;
}

}  // namespace
