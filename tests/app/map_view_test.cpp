// The map's geometry: where known positions land in pixels, the area it zooms to, the
// thinning and shading of points, zoom and drag, the points outside the view and the one
// nearest a click, the graticule, the scale bar and the place of the zone's label.

#include "app/map_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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

// Zooming about a pixel keeps the position beneath it there, in and out and near the
// limits of the scale; a drag moves the position it started on along with the pointer.
TEST(MapView, ZoomAndDragKeepThePositionUnderThePointer) {
  const int width = 320, height = 200;
  const MapView start = FittedView({100.1, 100.5, 5.2, 5.6}, width, height);
  const MapProjection before(start, width, height);
  for (const POINT at : {POINT{0, 0}, POINT{160, 100}, POINT{300, 17}, POINT{45, 199}}) {
    const MapPosition held = before.ToPosition(at.x, at.y);
    for (const int delta : {WHEEL_DELTA, -WHEEL_DELTA, 3 * WHEEL_DELTA, 30}) {
      const MapView zoomed = ZoomedAbout(start, width, height, at, WheelZoomFactor(delta));
      const MapProjection after(zoomed, width, height);
      const MapPosition now = after.ToPosition(at.x, at.y);
      EXPECT_NEAR(now.lonDeg, held.lonDeg, 1e-12) << at.x << "," << at.y << " " << delta;
      EXPECT_NEAR(now.latDeg, held.latDeg, 1e-12) << at.x << "," << at.y << " " << delta;
      EXPECT_EQ(zoomed.pixelsPerDegree > start.pixelsPerDegree, delta > 0);
    }
  }
  EXPECT_DOUBLE_EQ(WheelZoomFactor(WHEEL_DELTA), 1.25) << "a notch away from the user zooms in";
  EXPECT_DOUBLE_EQ(WheelZoomFactor(-2 * WHEEL_DELTA), 1 / 1.5625);
  // The scale stays between the whole region and a tenth of a metre a pixel.
  MapView deep = start, far = start;
  for (int notch = 0; notch < 200; ++notch) {
    deep = ZoomedAbout(deep, width, height, {10, 10}, WheelZoomFactor(WHEEL_DELTA));
    far = ZoomedAbout(far, width, height, {10, 10}, WheelZoomFactor(-WHEEL_DELTA));
  }
  EXPECT_DOUBLE_EQ(deep.pixelsPerDegree, kMostPixelsPerDegree);
  EXPECT_DOUBLE_EQ(far.pixelsPerDegree, kLeastPixelsPerDegree);
  EXPECT_TRUE(std::isfinite(deep.centreLonDeg) && std::isfinite(far.centreLatDeg));

  // A drag from (40, 50) to (140, 20): what was at (40, 50) is at (140, 20) now.
  const MapPosition grabbed = before.ToPosition(40, 50);
  const MapView dragged = Panned(start, width, height, {40, 50}, {140, 20});
  const POINT landed = MapProjection(dragged, width, height).ToPixel(grabbed.lonDeg, grabbed.latDeg);
  EXPECT_TRUE(landed == (POINT{140, 20})) << landed.x << "," << landed.y;
  EXPECT_DOUBLE_EQ(dragged.pixelsPerDegree, start.pixelsPerDegree);
  EXPECT_LT(dragged.centreLonDeg, start.centreLonDeg) << "dragged east: the map shows the west";
}

TEST(MapView, ThePositionOfAPixelIsTheInverseOfItsPixel) {
  const MapProjection projection({100, 102, 2, 4}, 200, 200);
  const MapPosition middle = projection.ToPosition(100, 100);
  EXPECT_DOUBLE_EQ(middle.lonDeg, 101);
  EXPECT_DOUBLE_EQ(middle.latDeg, 3);
  const MapPosition corner = projection.ToPosition(0, 0);
  EXPECT_TRUE(projection.ToPixel(corner.lonDeg, corner.latDeg) == (POINT{0, 0}));
  EXPECT_NEAR(corner.latDeg, 4, 1e-12);
  const GeoBox shown = projection.Shown();
  EXPECT_NEAR(shown.northDeg, 4, 1e-12);
  EXPECT_NEAR(shown.southDeg, 2, 1e-12);
  EXPECT_NEAR((shown.eastDeg - shown.westDeg) * std::cos(3 * M_PI / 180), 2, 1e-12);
}

// Points counted by cells of the canvas: the counts, the most in a cell, and the shade,
// which grows with the count and never covers what lies beneath.
TEST(MapView, DensePointsAreCountedByCellAndShadedByTheirCount) {
  const MapProjection projection({100, 102, 2, 4}, 200, 200);  // 100 pixels a degree
  MapPoints points(1000, MapPoint{101, 3});                    // pixel (100, 100)
  points.push_back({101.0f, 3.05f});                           // (100, 95)
  points.push_back({90, 3});                                   // off the canvas
  points.push_back({std::numeric_limits<float>::quiet_NaN(), 3});
  const PointDensity density = DensityOf(points, projection, 3);
  ASSERT_EQ(density.cells.size(), 2u);
  EXPECT_EQ(density.outside, 1u) << "the one off the canvas; the one without a position is nowhere";
  EXPECT_EQ(density.mostInACell, 1000u);
  EXPECT_TRUE(density.cells[0].middle == (POINT{100, 94})) << "cell (33, 31) holds (100, 95)";
  EXPECT_EQ(density.cells[0].count, 1u);
  EXPECT_TRUE(density.cells[1].middle == (POINT{100, 100}));
  EXPECT_EQ(density.cells[1].count, 1000u);
  // Only the records `only` accepts.
  const PointDensity last = DensityOf(points, projection, 3, [](std::size_t r) { return r == 1000; });
  ASSERT_EQ(last.cells.size(), 1u);
  EXPECT_EQ(last.cells[0].count, 1u);

  EXPECT_EQ(DensityOpacity(1, 1000), kLeastDensityOpacity);
  EXPECT_EQ(DensityOpacity(1000, 1000), kMostDensityOpacity);
  EXPECT_EQ(DensityOpacity(5, 5), kMostDensityOpacity);
  int previous = 0;
  for (std::uint32_t count = 1; count <= 1000; count *= 3) {
    const int opacity = DensityOpacity(count, 1000);
    EXPECT_GE(opacity, previous);
    EXPECT_LT(opacity, kOpaque) << "the land shows through";
    previous = opacity;
  }
}

TEST(MapView, PointsOutsideTheViewAndThePointNearestAClick) {
  const MapProjection projection({100, 102, 2, 4}, 200, 200);
  const MapPoints points = {
      {101, 3},                                         // (100, 100)
      {101.03f, 3},                                     // (103, 100)
      {101.5f, 2.5f},                                   // (150, 150)
      {99, 3},                                          // west of the canvas
      {116, 6},                                         // Sabah
      {std::numeric_limits<float>::quiet_NaN(), 3.0f},  // no position: not counted
  };
  EXPECT_EQ(DensityOf(points, projection, 3).outside, 2u);
  EXPECT_EQ(DensityOf({}, projection, 3).outside, 0u);

  struct Case {
    POINT click;
    std::optional<std::size_t> record;
  };
  const Case cases[] = {
      {{100, 100}, 0},            // on it
      {{102, 100}, 1},            // nearer the second
      {{101, 103}, 0},            // 3.2 pixels from the first, 3.6 from the second
      {{150, 155}, 2},            // 5 pixels away: still within reach
      {{150, 156}, std::nullopt}, // 6 pixels away
      {{10, 10}, std::nullopt},   // nothing near
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearestPoint(points, projection, c.click, 5), c.record) << c.click.x << "," << c.click.y;
  }
}

// The graticule's step is the first round one far enough apart, and its labels are in
// the unit of the step.
TEST(MapView, GraticuleStepsAndLabels) {
  struct Step {
    double pixelsPerDegree;
    double stepDeg;
  };
  const Step steps[] = {
      {4, 20},            {40, 2},         {70, 1},         {100, 1},
      {200, 0.5},         {5000, 1 / 60.0}, {9000, 30 / 3600.0}, {1e6, 1 / 3600.0},
  };
  for (const Step& step : steps) {
    EXPECT_NEAR(GraticuleStepDeg(step.pixelsPerDegree, 70), step.stepDeg, 1e-12)
        << step.pixelsPerDegree;
  }
  struct Label {
    double deg, stepDeg;
    bool latitude;
    const char* text;
  };
  const Label labels[] = {
      {3, 1, true, "3\xB0N"},
      {101, 1, false, "101\xB0" "E"},
      {2.9999999999, 1, true, "3\xB0N"},
      {5.5, 0.5, true, "5\xB0" "30'N"},
      {100.25, 0.25, false, "100\xB0" "15'E"},
      {100.0, 0.25, false, "100\xB0" "00'E"},
      {3 + 12.0 / 60 + 30.0 / 3600, 10 / 3600.0, true, "3\xB0" "12'30\"N"},
      {3 + 5.0 / 3600, 5 / 3600.0, true, "3\xB0" "00'05\"N"},
      {-1.5, 0.5, true, "1\xB0" "30'S"},
      {0, 1, true, "0\xB0"},
  };
  for (const Label& label : labels) {
    EXPECT_EQ(GraticuleLabel(label.deg, label.stepDeg, label.latitude), label.text) << label.deg;
  }
  const std::vector<double> values = GraticuleValues(100.2, 101.7, 0.5);
  EXPECT_EQ(values, (std::vector<double>{100.5, 101.0, 101.5}));
  EXPECT_TRUE(GraticuleValues(3, 2, 1).empty());
}

TEST(MapView, TheScaleBarIsARoundLengthWithinItsRoom) {
  struct Case {
    double metresPerPixel;
    double metres;
    int pixels;
    const char* label;
  };
  const Case cases[] = {
      {1100, 100000, 91, "100 km"},  // 110 km of room
      {600, 50000, 83, "50 km"},     // 60 km
      {300, 20000, 67, "20 km"},   // 30 km
      {12, 1000, 83, "1 km"},      // 1.2 km
      {7, 500, 71, "500 m"},       // 700 m
      {0.11, 10, 91, "10 m"},      // 11 m
      {0.004, 0.2, 50, "0.2 m"},   // 0.4 m
  };
  for (const Case& c : cases) {
    const ScaleBar bar = NiceScaleBar(c.metresPerPixel, 100);
    EXPECT_DOUBLE_EQ(bar.metres, c.metres) << c.metresPerPixel;
    EXPECT_EQ(bar.pixels, c.pixels) << c.metresPerPixel;
    EXPECT_EQ(bar.label, c.label) << c.metresPerPixel;
  }
  // On the equator a degree of longitude is a / (180 / pi) metres of GRS 1980.
  EXPECT_NEAR(MetresPerPixel({101, 0, 100}), 6378137.0 * M_PI / 180 / 100, 1e-9);
  // At 5 N the prime vertical is longer by 1 / sqrt(1 - e2 sin2(5 deg)) = 1.0000254.
  EXPECT_NEAR(MetresPerPixel({101, 5, 1}), 111322.32, 0.01);
}

// The zone's label: in the box's top left corner when that is in view, moved along the
// part of the box in view, and on the canvas wherever the box is.
TEST(MapView, TheLabelStaysInsideTheView) {
  const RECT canvas{0, 0, 300, 200};
  const SIZE text{60, 14};
  struct Case {
    RECT box;
    POINT place;
  };
  const Case cases[] = {
      {{50, 40, 250, 180}, {56, 46}},        // the corner in view
      {{-500, -300, 250, 180}, {6, 6}},      // the corner off the top left
      {{280, 40, 600, 180}, {234, 46}},      // mostly off the right: as far right as fits
      {{-500, 190, 800, 900}, {6, 180}},     // only a strip along the bottom in view
      {{-900, -900, -800, -800}, {6, 6}},    // wholly off the canvas, north-west
      {{900, 900, 1000, 1000}, {234, 180}},  // wholly off the canvas, south-east
  };
  for (const Case& c : cases) {
    const POINT place = LabelPlace(c.box, text, canvas, 6);
    EXPECT_TRUE(place == c.place) << c.box.left << "," << c.box.top << " -> " << place.x << ","
                                  << place.y;
    EXPECT_GE(place.x, 0);
    EXPECT_GE(place.y, 0);
    EXPECT_LE(place.x + text.cx, canvas.right);
    EXPECT_LE(place.y + text.cy, canvas.bottom);
  }
  // A label wider than the canvas starts at the canvas's left, inset.
  EXPECT_EQ(LabelPlace({10, 10, 20, 20}, {400, 14}, canvas, 6).x, 6);
}

}  // namespace
