// The map's geometry: where known positions land in pixels, the area it zooms to,
// and the thinning of points to one per pixel.

#include "app/map_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tanjova;

namespace {

bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// 2 by 2 degrees around (101 E, 3 N) in 200 x 200 pixels: latitude sets the scale
// (100 pixels a degree), a degree of longitude is cos 3 deg of that.
TEST(MapView, KnownPositionsLandOnTheirPixels) {
  const MapProjection projection({100, 102, 2, 4}, 200, 200);
  EXPECT_DOUBLE_EQ(projection.PixelsPerDegree(), 100);
  struct Case {
    double lonDeg, latDeg;
    POINT pixel;
  };
  const double lonPixels = 100 * std::cos(3 * M_PI / 180);  // 99.86
  const Case cases[] = {
      {101, 3, {100, 100}},                                                     // the middle
      {100, 4, {0, 0}},                                                         // north-west corner
      {102, 2, {200, 200}},                                                     // south-east corner
      {101.5, 3.25, {static_cast<int>(std::lround(100 + lonPixels / 2)), 75}},  // north is up
      {99, 3, {static_cast<int>(std::lround(100 - 2 * lonPixels)), 100}},       // off the canvas
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(projection.ToPixel(c.lonDeg, c.latDeg) == c.pixel) << c.lonDeg << " " << c.latDeg;
  }
  // A wide canvas: the area keeps its shape, centred.
  const MapProjection wide({100, 102, 2, 4}, 400, 200);
  EXPECT_TRUE(wide.ToPixel(101, 3) == (POINT{200, 100}));
  EXPECT_TRUE(wide.ToPixel(101, 4) == (POINT{200, 0}));
}

TEST(MapView, TheAreaIsThePointsOnThePeninsulaWithRoomAround) {
  EXPECT_DOUBLE_EQ(MapArea({}).westDeg, kPeninsulaBox.westDeg) << "no points: the peninsula";
  EXPECT_DOUBLE_EQ(MapArea({{0, 0}}).northDeg, kPeninsulaBox.northDeg) << "(0, 0) is no point";

  const GeoBox spread = MapArea({{100, 3}, {102, 5}, {0, 0}});
  EXPECT_DOUBLE_EQ(spread.westDeg, 99.8);
  EXPECT_DOUBLE_EQ(spread.eastDeg, 102.2);
  EXPECT_DOUBLE_EQ(spread.southDeg, 2.8);
  EXPECT_DOUBLE_EQ(spread.northDeg, 5.2);

  const GeoBox one = MapArea({{100.3f, 5.4f}});
  EXPECT_NEAR(one.eastDeg - one.westDeg, kMinimumMapSpanDeg, 1e-9);
  EXPECT_NEAR((one.eastDeg + one.westDeg) / 2, 100.3, 1e-5);  // a float's position
}

TEST(MapView, PointsThinToOnePerPixelOnTheCanvas) {
  const MapProjection projection({100, 102, 2, 4}, 200, 200);
  MapPoints points(100000, MapPoint{101, 3});
  points.push_back({101.5f, 3.25f});
  points.push_back({90, 3});  // off the canvas
  points.push_back({std::numeric_limits<float>::quiet_NaN(), 3});
  // Far off, beyond the range of a pixel's int: off the canvas too.
  for (const MapPoint far : {MapPoint{1e20f, 3}, MapPoint{-1e20f, 3}, MapPoint{101, 1e30f},
                             MapPoint{std::numeric_limits<float>::max(), -1e20f}}) {
    points.push_back(far);
  }
  const std::vector<POINT> pixels = ThinnedPixels(points, projection, 200, 200);
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_TRUE(pixels[0] == (POINT{100, 100}));
  EXPECT_EQ(points.size(), 100007u) << "the data is not thinned";
}

}  // namespace
