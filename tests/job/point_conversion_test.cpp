// PointConversion: the geodetic position of a point whose path holds none.

#include "job/point_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "routes/route.h"
#include "routes/zones.h"

using namespace tanjova;

namespace {

// Grid to grid on one datum: the position is the source grid's reverse of the input,
// bit for bit, also where it is found on from the converted point (Cassini-Soldner(Old)
// to MRSO(Old) runs through MRSO(Old) on its way to MRT48), in every zone.
TEST(PointConversion, PositionOfAGridToGridPathIsTheSourceGridsReverse) {
  const SystemId grids[] = {SystemId::kCassiniOld, SystemId::kMrsoOld};
  for (SystemId source : grids) {
    for (SystemId target : grids) {
      for (int zone = 1; zone <= kZoneCount; ++zone) {
        SCOPED_TRACE(std::string(NameOf(source)) + " -> " + std::string(NameOf(target)) + ", " +
                     std::string(ZoneName(zone)));
        JobSettings settings;
        settings.source = source;
        settings.target = target;
        settings.zone = zone;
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
