#pragma once
// The map's geometry: which area of longitude and latitude it shows, where a position
// lands in its pixels and which position a pixel stands for, zooming and panning, the
// shading of dense points, the graticule, the scale bar and the place of a box's label.
// Values in, values out; the window draws with them.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/block_array.h"
#include "framework/dc.h"
#include "routes/zone_areas.h"

namespace tanjova {

// A point's geodetic position, degrees.
struct MapPoint {
  float lonDeg, latDeg;
};

// The positions of the points listed, in record order; 8 bytes a point.
using MapPoints = BlockArray<MapPoint>;

// A position on the map, degrees.
struct MapPosition {
  double lonDeg, latDeg;
};

struct GeoBox {
  double westDeg, eastDeg, southDeg, northDeg;
};

// Peninsular Malaysia, onshore and offshore (EPSG's West Malaysia).
inline constexpr GeoBox kPeninsulaBox{
    kPeninsularMalaysiaArea.westDeg, kPeninsularMalaysiaArea.eastDeg,
    kPeninsularMalaysiaArea.southDeg, kPeninsularMalaysiaArea.northDeg};

// The area the map shows: the box of the points that lie on the peninsula, widened
// by a tenth on every side and to at least kMinimumMapSpanDeg each way, so that the
// coast around them shows; without such points, the whole peninsula.
inline constexpr double kMinimumMapSpanDeg = 0.6;
GeoBox MapArea(const MapPoints& points);

// What the map shows: the position at the middle of its canvas and its scale.
struct MapView {
  double centreLonDeg, centreLatDeg;
  double pixelsPerDegree;  // of latitude
};

// The scales a view keeps to: from the whole region to a tenth of a metre a pixel.
inline constexpr double kLeastPixelsPerDegree = 4;
inline constexpr double kMostPixelsPerDegree = 1e6;

// The view that fits `area` in width x height pixels.
MapView FittedView(const GeoBox& area, int width, int height);

// Equirectangular about the view's middle: a degree of longitude is the cosine of the
// middle latitude times a degree of latitude, north up.
class MapProjection {
 public:
  MapProjection(const MapView& view, int width, int height);
  // The whole area fits in width x height pixels, centred.
  MapProjection(const GeoBox& area, int width, int height)
      : MapProjection(FittedView(area, width, height), width, height) {}

  POINT ToPixel(double lonDeg, double latDeg) const;
  // The position at pixel (x, y); the exact inverse of ToPixel before its rounding.
  MapPosition ToPosition(double x, double y) const;
  double PixelsPerDegree() const { return view_.pixelsPerDegree; }
  const MapView& view() const { return view_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The area the canvas covers.
  GeoBox Shown() const;
  bool OnCanvas(POINT pixel) const {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < width_ && pixel.y < height_;
  }

 private:
  MapView view_;
  int width_, height_;
  double lonScale_;  // pixels per degree of longitude
};

// The view scaled by `factor` (within the scales kept) about pixel `at`, which keeps
// the position beneath it.
MapView ZoomedAbout(const MapView& view, int width, int height, POINT at, double factor);
// The view with the position at pixel `from` moved to pixel `to`, as a drag moves it.
MapView Panned(const MapView& view, int width, int height, POINT from, POINT to);
// The zoom of a turn of the wheel: 1.25 times per notch, in for a turn away from the user.
double WheelZoomFactor(int wheelDelta);

// The points as pixels, at most one per pixel of the canvas: a million points draw
// as the few thousand pixels they cover. The points themselves are not touched.
// With `only`, just the points whose record number it accepts.
std::vector<POINT> ThinnedPixels(const MapPoints& points, const MapProjection& projection,
                                 int width, int height,
                                 const std::function<bool(std::size_t)>& only = {});

// The points counted in square cells of `cellPixels` on the canvas: each cell that holds
// any, at its middle pixel, with how many; the greatest count too, and how many points
// with a position lie off the canvas, all in one pass over the points.
struct DensityCell {
  POINT middle;
  std::uint32_t count;
};
struct PointDensity {
  std::vector<DensityCell> cells;
  std::uint32_t mostInACell = 0;
  std::size_t outside = 0;
};
PointDensity DensityOf(const MapPoints& points, const MapProjection& projection, int cellPixels,
                       const std::function<bool(std::size_t)>& only = {});
// How opaque a cell of `count` points is drawn, one of kDensityShades steps from
// kLeastDensityOpacity (one point) to kMostDensityOpacity (the most in a cell), by the
// logarithm of the count: a lone point shows, and the densest cells still let the coast
// and the land show through.
inline constexpr int kDensityShades = 6;
inline constexpr int kLeastDensityOpacity = 180;
inline constexpr int kMostDensityOpacity = 230;
int DensityOpacity(std::uint32_t count, std::uint32_t mostInACell);

// The record of the point nearest pixel `at`, if one lies within `withinPixels` of it.
std::optional<std::size_t> NearestPoint(const MapPoints& points, const MapProjection& projection,
                                        POINT at, int withinPixels);

// The graticule: lines of latitude and longitude a round step apart (whole degrees,
// minutes or seconds) with at least `leastPixelsApart` between them.
double GraticuleStepDeg(double pixelsPerDegree, int leastPixelsApart);
// A line's label in the unit of its step: "3°N", "101°30'E", "3°12'30\"N" (Latin-1).
std::string GraticuleLabel(double deg, double stepDeg, bool latitude);
// The values of the lines within [low, high], in order.
std::vector<double> GraticuleValues(double lowDeg, double highDeg, double stepDeg);

// A scale bar of a round length (1, 2 or 5 times a power of ten metres) at most
// `mostPixels` long, for `metresPerPixel`.
struct ScaleBar {
  double metres;
  int pixels;
  std::string label;  // "500 m", "2 km"
};
ScaleBar NiceScaleBar(double metresPerPixel, int mostPixels);
// The ground length of a pixel along the parallel through the view's middle (GRS 1980).
double MetresPerPixel(const MapView& view);

// Where a label of `text` pixels goes for `box` on `canvas`: inside the box's top left
// corner, `inset` pixels in, moved along the part of the box on the canvas, and always
// wholly on the canvas (a label wider than the canvas from its left, inset).
POINT LabelPlace(const RECT& box, SIZE text, const RECT& canvas, int inset);

}  // namespace tanjova
