#include "app/map_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tanjova {

namespace {

bool OnPeninsula(const MapPoint& point) {
  return point.lonDeg >= kPeninsulaBox.westDeg && point.lonDeg <= kPeninsulaBox.eastDeg &&
         point.latDeg >= kPeninsulaBox.southDeg && point.latDeg <= kPeninsulaBox.northDeg;
}

// Widens [low, high] about its middle to at least `span`.
void Widen(double& low, double& high, double span) {
  const double missing = span - (high - low);
  if (missing > 0) {
    low -= missing / 2;
    high += missing / 2;
  }
}

}  // namespace

GeoBox MapArea(const MapPoints& points) {
  GeoBox box{180, -180, 90, -90};
  for (const MapPoint& point : points) {
    if (!OnPeninsula(point)) continue;
    box.westDeg = std::min<double>(box.westDeg, point.lonDeg);
    box.eastDeg = std::max<double>(box.eastDeg, point.lonDeg);
    box.southDeg = std::min<double>(box.southDeg, point.latDeg);
    box.northDeg = std::max<double>(box.northDeg, point.latDeg);
  }
  if (box.westDeg > box.eastDeg) return kPeninsulaBox;
  const double marginLon = (box.eastDeg - box.westDeg) / 10;
  const double marginLat = (box.northDeg - box.southDeg) / 10;
  box = {box.westDeg - marginLon, box.eastDeg + marginLon, box.southDeg - marginLat,
         box.northDeg + marginLat};
  Widen(box.westDeg, box.eastDeg, kMinimumMapSpanDeg);
  Widen(box.southDeg, box.northDeg, kMinimumMapSpanDeg);
  return box;
}

MapProjection::MapProjection(const GeoBox& area, int width, int height)
    : centreLonDeg_((area.westDeg + area.eastDeg) / 2),
      centreLatDeg_((area.southDeg + area.northDeg) / 2),
      centreX_(width / 2.0),
      centreY_(height / 2.0) {
  const double lonFactor = std::cos(centreLatDeg_ * std::numbers::pi / 180);
  const double spanX = std::max((area.eastDeg - area.westDeg) * lonFactor, 1e-9);
  const double spanY = std::max(area.northDeg - area.southDeg, 1e-9);
  scale_ = std::min(width / spanX, height / spanY);
  lonScale_ = scale_ * lonFactor;
}

POINT MapProjection::ToPixel(double lonDeg, double latDeg) const {
  // A far-off point stays far off the canvas: held within a range that rounds to an int
  // (rounding beyond it would wrap, and could land inside).
  static constexpr double kFarOffPixels = 1 << 24;
  const auto pixel = [](double at) {
    return static_cast<int>(std::lround(std::clamp(at, -kFarOffPixels, kFarOffPixels)));
  };
  return {pixel(centreX_ + (lonDeg - centreLonDeg_) * lonScale_),
          pixel(centreY_ - (latDeg - centreLatDeg_) * scale_)};
}

std::vector<POINT> ThinnedPixels(const MapPoints& points, const MapProjection& projection,
                                 int width, int height,
                                 const std::function<bool(std::size_t)>& only) {
  std::vector<POINT> pixels;
  if (width <= 0 || height <= 0) return pixels;
  std::vector<bool> taken(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::size_t record = 0;
  for (const MapPoint& point : points) {
    if (only && !only(record++)) continue;
    if (!std::isfinite(point.lonDeg) || !std::isfinite(point.latDeg)) continue;
    const POINT pixel = projection.ToPixel(point.lonDeg, point.latDeg);
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= width || pixel.y >= height) continue;
    const std::size_t at = static_cast<std::size_t>(pixel.y) * width + pixel.x;
    if (taken[at]) continue;
    taken[at] = true;
    pixels.push_back(pixel);
  }
  return pixels;
}

}  // namespace tanjova
