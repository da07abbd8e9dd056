// PointConversion: the geodetic position of a point whose path holds none.

#include "job/point_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "job/grid_box.h"
#include "routes/route.h"
#include "routes/zones.h"

using namespace tanjova;

namespace {

// A job between two of our systems in a zone, and its name for a failure's trace.
JobSettings SettingsOf(SystemId source, SystemId target, int zone) {
  JobSettings settings;
  settings.source = source;
  settings.target = target;
  settings.zone = zone;
  return settings;
}

std::string PairInZone(SystemId source, SystemId target, int zone) {
  return std::string(NameOf(source)) + " -> " + std::string(NameOf(target)) + ", " +
         std::string(ZoneName(zone));
}

// Grid to grid on one datum: the position is the source grid's reverse of the input,
// bit for bit, also where it is found on from the converted point (Cassini-Soldner(Old)
// to MRSO(Old) runs through MRSO(Old) on its way to MRT48), in every zone.
TEST(PointConversion, PositionOfAGridToGridPathIsTheSourceGridsReverse) {
  const SystemId grids[] = {SystemId::kCassiniOld, SystemId::kMrsoOld};
  for (SystemId source : grids) {
    for (SystemId target : grids) {
      for (int zone = 1; zone <= kZoneCount; ++zone) {
        SCOPED_TRACE(PairInZone(source, target, zone));
        const JobSettings settings = SettingsOf(source, target, zone);
        std::string failure;
        const std::optional<PointConversion> conversion = PointConversion::For(settings, failure);
        ASSERT_TRUE(conversion) << failure;
        const Route toSource = *Route::Find(SystemId::kWgs84, source, zone, settings.datumYear);
        const Route reverse = *Route::Find(source, SystemId::kMrt48, zone, settings.datumYear);
        for (const auto& [lon, lat] : {std::pair{101.0, 4.6}, {103.4, 1.9}, {102.1, 5.6}}) {
          const ConvertedPoint input = toSource.Convert(lon, lat, 0.0);
          const ConvertedPoint converted = conversion->route().Convert(input.x, input.y, 12.5);
          const GeodeticDeg position = conversion->PositionOf(converted, input.x, input.y);
          const GeodeticDeg expected = reverse.Convert(input.x, input.y, 0.0).geodetic;
          EXPECT_EQ(position.longitudeDeg, expected.longitudeDeg);
          EXPECT_EQ(position.latitudeDeg, expected.latitudeDeg);
        }
      }
    }
  }
}

}  // namespace

namespace {

// A case of the area check: a MRSO(Old) point, the grid the position of both pairs
// between the old grids is found from.
struct GridCase {
  std::string what;
  double eastingM, northingM;
};

// Points just inside and just outside every edge of the area where the check finds
// nothing (the zone's widened area within the peninsula), at its corners and mid-edges,
// and about the margin the box keeps from it; then the box's own edges, within a
// micrometre and a metre; then a NaN.
std::vector<GridCase> CasesAbout(const AreaOfUse& area, const GridBox& box, const Route& forward) {
  std::vector<GridCase> cases;
  const double midLat = (area.southDeg + area.northDeg) / 2;
  const double midLon = (area.westDeg + area.eastDeg) / 2;
  for (double inwardDeg : {-0.05, -1e-7, 1e-7, 0.019, 0.021, 0.05}) {
    const std::pair<double, double> lonLats[] = {
        {area.westDeg + inwardDeg, midLat},
        {area.eastDeg - inwardDeg, midLat},
        {midLon, area.southDeg + inwardDeg},
        {midLon, area.northDeg - inwardDeg},
        {area.westDeg + inwardDeg, area.southDeg + inwardDeg},
        {area.eastDeg - inwardDeg, area.northDeg - inwardDeg}};
    for (const auto& [lon, lat] : lonLats) {
      const ConvertedPoint p = forward.Convert(lon, lat, 0.0);
      cases.push_back({"lon " + std::to_string(lon) + " lat " + std::to_string(lat), p.x, p.y});
    }
  }
  const double midE = (box.westM + box.eastM) / 2;
  const double midN = (box.southM + box.northM) / 2;
  for (double outwardM : {-1.0, -1e-6, 0.0, 1e-6, 1.0}) {
    const std::pair<double, double> points[] = {{box.westM - outwardM, midN},
                                                {box.eastM + outwardM, midN},
                                                {midE, box.southM - outwardM},
                                                {midE, box.northM + outwardM},
                                                {box.westM - outwardM, box.southM - outwardM},
                                                {box.eastM + outwardM, box.northM + outwardM}};
    for (const auto& [e, n] : points) {
      cases.push_back({"box edge " + std::to_string(outwardM) + " m out", e, n});
    }
  }
  cases.push_back({"NaN", std::numeric_limits<double>::quiet_NaN(), midN});
  return cases;
}

// A conversion built for the area check only answers it as the reverse of every point
// does, in both directions between the old grids, in zones whose area the peninsula's
// edge cuts (Johor) or not, large and small; a conversion whose positions are read
// returns the position with the check.
TEST(PointConversion, AreaCheckFromTheGridBoxIsTheReversesAnswer) {
  const std::pair<SystemId, SystemId> pairs[] = {{SystemId::kCassiniOld, SystemId::kMrsoOld},
                                                 {SystemId::kMrsoOld, SystemId::kCassiniOld}};
  for (const auto& [source, target] : pairs) {
    for (int zone : {1, 3, 7, 9, 10}) {
      SCOPED_TRACE(PairInZone(source, target, zone));
      const JobSettings settings = SettingsOf(source, target, zone);
      std::string failure;
      const std::optional<PointConversion> read = PointConversion::For(settings, failure);
      const std::optional<PointConversion> checkOnly =
          PointConversion::For(settings, failure, PointConversion::PositionUse::kAreaCheckOnly);
      ASSERT_TRUE(read && checkOnly) << failure;
      const AreaOfUse area = read->areas().InsideArea();
      const Route reverse =
          *Route::Find(SystemId::kMrsoOld, SystemId::kMrt48, zone, settings.datumYear);
      const Route forward =
          *Route::Find(SystemId::kMrt48, SystemId::kMrsoOld, zone, settings.datumYear);
      const std::optional<GridBox> box = ProvenGridBox(reverse, forward, area);
      ASSERT_TRUE(box);  // else the check runs the reverse for every point
      const Route toSource = *Route::Find(SystemId::kMrsoOld, source, zone, settings.datumYear);
      int inside = 0, outside = 0;
      for (const GridCase& c : CasesAbout(area, *box, forward)) {
        SCOPED_TRACE(c.what);
        const ConvertedPoint input = toSource.Convert(c.eastingM, c.northingM, 0.0);
        const ConvertedPoint converted = read->route().Convert(input.x, input.y, 0.0);
        const GeodeticDeg position = read->PositionOf(converted, input.x, input.y);
        const std::optional<SuspectKind> exact = read->areas().Check(position);
        EXPECT_EQ(checkOnly->Locate(converted, input.x, input.y).outside, exact);
        const PointConversion::Located located = read->Locate(converted, input.x, input.y);
        EXPECT_EQ(located.outside, exact);
        EXPECT_TRUE(std::isnan(position.latitudeDeg) ||
                    located.position.latitudeDeg == position.latitudeDeg);
        ++(exact ? outside : inside);
      }
      EXPECT_GT(inside, 0);
      EXPECT_GT(outside, 0);
    }
  }
}

}  // namespace
