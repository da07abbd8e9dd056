#pragma once
// The map's geometry: which area of longitude and latitude it shows, and where a
// position lands in its pixels. Values in, values out; the window draws with them.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "framework/dc.h"
#include "routes/zone_areas.h"

namespace tanjova {

// A point's geodetic position, degrees.
struct MapPoint {
  float lonDeg, latDeg;
};

// The positions of the points listed, in record order; 8 bytes a point.
using MapPoints = std::deque<MapPoint>;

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

// Equirectangular, centred on the area's middle: a degree of longitude is the cosine
// of the middle latitude times a degree of latitude, and the whole area fits in
// width x height pixels with north up.
class MapProjection {
 public:
  MapProjection(const GeoBox& area, int width, int height);
  POINT ToPixel(double lonDeg, double latDeg) const;
  double PixelsPerDegree() const { return scale_; }

 private:
  double centreLonDeg_, centreLatDeg_;
  double scale_;     // pixels per degree of latitude
  double lonScale_;  // pixels per degree of longitude
  double centreX_, centreY_;
};

// The points as pixels, at most one per pixel of the canvas: a million points draw
// as the few thousand pixels they cover. The points themselves are not touched.
// With `only`, just the points whose record number it accepts.
std::vector<POINT> ThinnedPixels(const MapPoints& points, const MapProjection& projection,
                                 int width, int height,
                                 const std::function<bool(std::size_t)>& only = {});

}  // namespace tanjova
