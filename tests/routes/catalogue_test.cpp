// The catalogue and its tree: what the rest of the product takes from an entry must hold
// for every entry, so that a system added later cannot break it unseen.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "routes/catalogue.h"
#include "routes/graph.h"

using namespace tanjova;

namespace {

TEST(Catalogue, NamesAndOutputSuffixesAreDistinct) {
  std::set<std::string> names, suffixes;
  for (const CoordinateSystem& system : kCatalogue) {
    SCOPED_TRACE(std::string(system.name));
    EXPECT_TRUE(names.insert(std::string(system.name)).second);
    EXPECT_TRUE(suffixes.insert(std::string(system.outputSuffix)).second);
    EXPECT_EQ(SystemFromName(system.name), system.id);
  }
}

// A grid is projected from a geographic node, reached along its path; a geographic
// system is its own node.
TEST(Catalogue, EachGridsGeodeticNodeIsTheFirstGeographicSystemOnItsWay) {
  for (const CoordinateSystem& system : kCatalogue) {
    SCOPED_TRACE(std::string(system.name));
    EXPECT_FALSE(IsGrid(system.geodetic));
    if (!IsGrid(system.id)) {
      EXPECT_EQ(system.geodetic, system.id);
      continue;
    }
    const Path path = PathBetween(system.id, system.geodetic);
    ASSERT_GT(path.count, 0);
    for (int i = 0; i + 1 < path.count; ++i) {
      EXPECT_TRUE(IsGrid(StepTarget(path.steps[static_cast<std::size_t>(i)])));
    }
    EXPECT_EQ(SystemOf(system.geodetic).ellipsoid.a, system.ellipsoid.a);
  }
}

// The edges join every system to every other along exactly one path, and each step
// leads back the way it came.
TEST(Catalogue, TheEdgesFormATree) {
  for (const CoordinateSystem& from : kCatalogue) {
    for (const CoordinateSystem& to : kCatalogue) {
      SCOPED_TRACE(std::string(from.name) + " -> " + std::string(to.name));
      const Path there = PathBetween(from.id, to.id);
      const Path back = PathBetween(to.id, from.id);
      ASSERT_EQ(there.count, back.count);
      if (from.id == to.id) {
        EXPECT_EQ(there.count, 0);
        continue;
      }
      ASSERT_GT(there.count, 0);
      EXPECT_EQ(StepTarget(there.steps[static_cast<std::size_t>(there.count - 1)]), to.id);
      for (int i = 0; i < there.count; ++i) {
        const Edge& edge = EdgeOf(there.steps[static_cast<std::size_t>(i)]);
        EXPECT_EQ(&edge, &EdgeOf(back.steps[static_cast<std::size_t>(back.count - 1 - i)]));
      }
    }
  }
}

}  // namespace
