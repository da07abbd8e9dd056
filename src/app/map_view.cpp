/*
 * Works out the map's geometry as plain functions over MapView values. MapArea and FittedView
 * choose the first view from the points. MapProjection maps between positions and pixels with a
 * longitude scale fixed by the view's middle latitude. ZoomedAbout and Panned both go through
 * Holding, which solves for the centre that keeps one position under one pixel. ThinnedPixels,
 * DensityOf and NearestPoint each walk the points once in record order. The graticule, scale bar
 * and label helpers turn a scale or canvas into values to draw.
 */
#include "app/map_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "geodesy/ellipsoids.h"
#include "text/fixed_text.h"

namespace tanjova {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

// The bounds are inclusive, and a NaN coordinate fails every comparison, so points without a
// position never widen MapArea.
bool OnPeninsula(const MapPoint& point) {
  return point.lonDeg >= kPeninsulaBox.westDeg && point.lonDeg <= kPeninsulaBox.eastDeg &&
         point.latDeg >= kPeninsulaBox.southDeg && point.latDeg <= kPeninsulaBox.northDeg;
}

bool HasPosition(const MapPoint& point) {
  return std::isfinite(point.lonDeg) && std::isfinite(point.latDeg);
}

// Widens [low, high] about its middle to at least `span`.
void Widen(double& low, double& high, double span) {
  // For example, [2.0, 2.2] with span 0.6 is missing 0.4 and becomes [1.8, 2.4]; a range already
  // at least `span` wide is left as it is.
  const double missing = span - (high - low);
  if (missing > 0) {
    low -= missing / 2;
    high += missing / 2;
  }
}

double KeptScale(double pixelsPerDegree) {
  return std::clamp(pixelsPerDegree, kLeastPixelsPerDegree, kMostPixelsPerDegree);
}

}  // namespace

GeoBox MapArea(const MapPoints& points) {
  // The box starts inside out, so the first point kept sets all four sides; if no point is kept,
  // west stays above east and the whole peninsula is returned.
  GeoBox box{180, -180, 90, -90};
  for (const MapPoint& point : points) {
    if (!OnPeninsula(point)) continue;
    box.westDeg = std::min<double>(box.westDeg, point.lonDeg);
    box.eastDeg = std::max<double>(box.eastDeg, point.lonDeg);
    box.southDeg = std::min<double>(box.southDeg, point.latDeg);
    box.northDeg = std::max<double>(box.northDeg, point.latDeg);
  }
  if (box.westDeg > box.eastDeg) return kPeninsulaBox;
  // A single point gives zero margins, and Widen then makes a 0.6 degree square about it: a point
  // at (101, 3) gives [100.7, 101.3] by [2.7, 3.3].
  const double marginLon = (box.eastDeg - box.westDeg) / 10;
  const double marginLat = (box.northDeg - box.southDeg) / 10;
  box = {box.westDeg - marginLon, box.eastDeg + marginLon, box.southDeg - marginLat,
         box.northDeg + marginLat};
  Widen(box.westDeg, box.eastDeg, kMinimumMapSpanDeg);
  Widen(box.southDeg, box.northDeg, kMinimumMapSpanDeg);
  return box;
}

MapView FittedView(const GeoBox& area, int width, int height) {
  const double centreLatDeg = (area.southDeg + area.northDeg) / 2;
  // Longitude is shrunk by the cosine of the middle latitude, as MapProjection draws it. The 1e-9
  // floors and the minimum of 1 pixel keep the divisions finite. Taking the smaller fit makes both
  // spans fit: 1° by 0.5° at the equator on 800x600 gives min(800, 1200) = 800.
  const double lonFactor = std::cos(centreLatDeg * kDegree);
  const double spanX = std::max((area.eastDeg - area.westDeg) * lonFactor, 1e-9);
  const double spanY = std::max(area.northDeg - area.southDeg, 1e-9);
  return {(area.westDeg + area.eastDeg) / 2, centreLatDeg,
          std::min(std::max(width, 1) / spanX, std::max(height, 1) / spanY)};
}

MapProjection::MapProjection(const MapView& view, int width, int height)
    : view_(view),
      width_(width),
      height_(height),
      lonScale_(view.pixelsPerDegree * std::cos(view.centreLatDeg * kDegree)) {}

POINT MapProjection::ToPixel(double lonDeg, double latDeg) const {
  // A far-off point stays far off the canvas: held within a range that rounds to an int
  // (rounding beyond it would wrap, and could land inside).
  static constexpr double kFarOffPixels = 1 << 24;
  const auto pixel = [](double at) {
    return static_cast<int>(std::lround(std::clamp(at, -kFarOffPixels, kFarOffPixels)));
  };
  // Pixel y grows downward, so latitude above the centre is subtracted to keep north up.
  return {pixel(width_ / 2.0 + (lonDeg - view_.centreLonDeg) * lonScale_),
          pixel(height_ / 2.0 - (latDeg - view_.centreLatDeg) * view_.pixelsPerDegree)};
}

MapPosition MapProjection::ToPosition(double x, double y) const {
  return {view_.centreLonDeg + (x - width_ / 2.0) / lonScale_,
          view_.centreLatDeg - (y - height_ / 2.0) / view_.pixelsPerDegree};
}

GeoBox MapProjection::Shown() const {
  // For example, 800 pixels wide at 100 pixels per degree on the equator shows 4° either side of
  // the centre longitude.
  const double halfLon = width_ / 2.0 / lonScale_;
  const double halfLat = height_ / 2.0 / view_.pixelsPerDegree;
  return {view_.centreLonDeg - halfLon, view_.centreLonDeg + halfLon,
          view_.centreLatDeg - halfLat, view_.centreLatDeg + halfLat};
}

namespace {

// The view of `scale` that puts `held` under pixel `at`: first the middle latitude,
// which sets the scale of longitude, then the middle longitude at that scale.
MapView Holding(const MapPosition& held, POINT at, double scale, int width, int height) {
  MapView view{held.lonDeg, held.latDeg + (at.y - height / 2.0) / scale, scale};
  const double lonScale = scale * std::cos(view.centreLatDeg * kDegree);
  view.centreLonDeg = held.lonDeg - (at.x - width / 2.0) / lonScale;
  return view;
}

}  // namespace

MapView ZoomedAbout(const MapView& view, int width, int height, POINT at, double factor) {
  const MapPosition held = MapProjection(view, width, height).ToPosition(at.x, at.y);
  // The scale is clamped before Holding, so a zoom past the limits still keeps the position under
  // the pointer while the scale stops at the limit.
  return Holding(held, at, KeptScale(view.pixelsPerDegree * factor), width, height);
}

MapView Panned(const MapView& view, int width, int height, POINT from, POINT to) {
  const MapPosition held = MapProjection(view, width, height).ToPosition(from.x, from.y);
  // The scale is kept; only the centre moves, so that the position under `from` in the old view
  // lands under `to`.
  return Holding(held, to, view.pixelsPerDegree, width, height);
}

double WheelZoomFactor(int wheelDelta) {
  // One notch of WHEEL_DELTA gives 1.25 and one notch back gives 0.8; partial deltas give
  // fractional powers.
  return std::pow(1.25, static_cast<double>(wheelDelta) / WHEEL_DELTA);
}

std::vector<POINT> ThinnedPixels(const MapPoints& points, const MapProjection& projection,
                                 int width, int height,
                                 const std::function<bool(std::size_t)>& only) {
  std::vector<POINT> pixels;
  if (width <= 0 || height <= 0) return pixels;
  // One flag per canvas pixel, row by row. The first point to land on a pixel takes it, so pixels
  // come out in the record order of their first point.
  std::vector<bool> taken(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::size_t record = 0;
  for (const MapPoint& point : points) {
    // The record number advances before the position test, so a point without a position still
    // uses up its number.
    if (only && !only(record++)) continue;
    if (!HasPosition(point)) continue;
    const POINT pixel = projection.ToPixel(point.lonDeg, point.latDeg);
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= width || pixel.y >= height) continue;
    const std::size_t at = static_cast<std::size_t>(pixel.y) * width + pixel.x;
    if (taken[at]) continue;
    taken[at] = true;
    pixels.push_back(pixel);
  }
  return pixels;
}

PointDensity DensityOf(const MapPoints& points, const MapProjection& projection, int cellPixels,
                       const std::function<bool(std::size_t)>& only) {
  PointDensity density;
  if (projection.width() <= 0 || projection.height() <= 0 || cellPixels <= 0) return density;
  // Columns and rows round up so that a partial cell at the right or bottom edge still counts:
  // width 800 in cells of 3 gives 267 columns.
  const int columns = (projection.width() + cellPixels - 1) / cellPixels;
  const int rows = (projection.height() + cellPixels - 1) / cellPixels;
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(columns) *
                                    static_cast<std::size_t>(rows));
  std::size_t record = 0;
  for (const MapPoint& point : points) {
    if (only && !only(record++)) continue;
    if (!HasPosition(point)) continue;
    const POINT pixel = projection.ToPixel(point.lonDeg, point.latDeg);
    // Only points with a position reach this test; they are counted in `outside` when off the
    // canvas, and points without a position are not counted at all.
    if (!projection.OnCanvas(pixel)) {
      ++density.outside;
      continue;
    }
    ++counts[static_cast<std::size_t>(pixel.y / cellPixels) * columns + pixel.x / cellPixels];
  }
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t count = counts[static_cast<std::size_t>(row) * columns + column];
      if (count == 0) continue;
      // The middle is the cell's corner plus half a cell: with 3-pixel cells, column 2 has its
      // middle at x 7.
      density.cells.push_back(
          {{column * cellPixels + cellPixels / 2, row * cellPixels + cellPixels / 2}, count});
      density.mostInACell = std::max(density.mostInACell, count);
    }
  }
  return density;
}

int DensityOpacity(std::uint32_t count, std::uint32_t mostInACell) {
  // With mostInACell 100 and count 10, share = ln 10 / ln 100 = 0.5, shade = ceil(2.5) = 3, and
  // opacity = 180 + 50 * 3 / 5 = 210. Taking the max keeps share at or below 1.
  if (count <= 1 || mostInACell <= 1) return kLeastDensityOpacity;
  const double share = std::log(static_cast<double>(count)) /
                       std::log(static_cast<double>(std::max(count, mostInACell)));
  const int shade = static_cast<int>(std::ceil(share * (kDensityShades - 1)));
  return kLeastDensityOpacity +
         (kMostDensityOpacity - kLeastDensityOpacity) * shade / (kDensityShades - 1);
}

std::optional<std::size_t> NearestPoint(const MapPoints& points, const MapProjection& projection,
                                        POINT at, int withinPixels) {
  std::optional<std::size_t> nearest;
  // Squared distances avoid a square root. Starting at the radius squared admits only points
  // within withinPixels; after the first match a tie needs a strictly smaller distance, so the
  // earliest record wins.
  double best = static_cast<double>(withinPixels) * withinPixels;
  std::size_t record = 0;
  for (const MapPoint& point : points) {
    const std::size_t current = record++;
    if (!HasPosition(point)) continue;
    const POINT pixel = projection.ToPixel(point.lonDeg, point.latDeg);
    const double dx = pixel.x - at.x, dy = pixel.y - at.y;
    const double distance = dx * dx + dy * dy;
    if (distance <= best && (!nearest || distance < best)) {
      best = distance;
      nearest = current;
    }
  }
  return nearest;
}

namespace {

// The graticule's steps, seconds of arc, smallest first.
constexpr std::array<int, 17> kGraticuleStepsSeconds = {
    1,   2,   5,   10,   15,   30,   60,   120,  300,
    600, 900, 1800, 3600, 7200, 18000, 36000, 72000,
};

}  // namespace

// Returns the first step at least leastPixelsApart wide: at 100 pixels per degree with 60 apart,
// 0.5° gives 50 and 1° gives 100, so 1°. Past the table, 20° is used even when its lines are
// closer than that.
double GraticuleStepDeg(double pixelsPerDegree, int leastPixelsApart) {
  for (const int seconds : kGraticuleStepsSeconds) {
    const double stepDeg = seconds / 3600.0;
    if (stepDeg * pixelsPerDegree >= leastPixelsApart) return stepDeg;
  }
  return kGraticuleStepsSeconds.back() / 3600.0;
}

std::string GraticuleLabel(double deg, double stepDeg, bool latitude) {
  const long stepSeconds = std::lround(stepDeg * 3600);
  // Whole steps: the value rounded to its step's unit, so that 2.9999999 reads 3°.
  const long unit = stepSeconds % 3600 == 0 ? 3600 : stepSeconds % 60 == 0 ? 60 : 1;
  long seconds = std::lround(std::fabs(deg) * 3600 / unit) * unit;
  const char hemisphere = latitude ? (deg < 0 ? 'S' : 'N') : (deg < 0 ? 'W' : 'E');
  std::string label = std::to_string(seconds / 3600) + "\xB0";
  seconds %= 3600;
  if (unit < 3600) {
    const long minutes = seconds / 60;
    label += (minutes < 10 ? "0" : "") + std::to_string(minutes) + "'";
  }
  if (unit == 1) {
    const long rest = seconds % 60;
    label += (rest < 10 ? "0" : "") + std::to_string(rest) + "\"";
  }
  // A value that rounds to zero seconds gets no hemisphere letter.
  if (seconds == 0 && std::lround(std::fabs(deg) * 3600) == 0) return label;  // the equator
  return label + hemisphere;
}

std::vector<double> GraticuleValues(double lowDeg, double highDeg, double stepDeg) {
  std::vector<double> values;
  if (!(stepDeg > 0) || !(lowDeg <= highDeg)) return values;
  // Counting whole steps n makes each value an exact multiple of the step: 100.3 to 102.1 by 0.5
  // starts at n = 201, giving 100.5, 101, 101.5 and 102. The negated tests on the line above
  // return nothing for NaN bounds or a step that is not positive.
  for (double n = std::ceil(lowDeg / stepDeg); n * stepDeg <= highDeg; n += 1) {
    values.push_back(n * stepDeg);
  }
  return values;
}

ScaleBar NiceScaleBar(double metresPerPixel, int mostPixels) {
  ScaleBar bar{0, 0, ""};
  if (!(metresPerPixel > 0) || mostPixels <= 0) return bar;
  const double most = metresPerPixel * mostPixels;
  // `power` is the largest power of ten not above `most`, and the multiples are tried largest
  // first. At 12 m a pixel and 100 pixels, most is 1200, so the bar is 1000 m, 83 pixels, "1 km".
  double power = std::pow(10.0, std::floor(std::log10(most)));
  double metres = power;
  for (const double multiple : {5.0, 2.0, 1.0}) {
    if (multiple * power <= most) {
      metres = multiple * power;
      break;
    }
  }
  bar.metres = metres;
  bar.pixels = static_cast<int>(std::lround(metres / metresPerPixel));
  if (metres >= 1000) {
    bar.label = std::to_string(std::lround(metres / 1000)) + " km";
  } else if (metres >= 1) {
    bar.label = std::to_string(std::lround(metres)) + " m";
  } else {
    // Below a metre the decimals follow the power: a power of 0.1 gives one decimal, as in "0.5
    // m".
    AppendFixed(bar.label, metres, static_cast<int>(std::lround(-std::log10(power))));
    bar.label += " m";
  }
  return bar;
}

double MetresPerPixel(const MapView& view) {
  // A degree of longitude on the parallel is N cos(phi) radians' worth, and the map
  // draws it cos(phi) times a degree of latitude: N (the radius of curvature in the
  // prime vertical) per radian per pixelsPerDegree.
  const double sinPhi = std::sin(view.centreLatDeg * kDegree);
  // The first eccentricity squared, from the flattening: e² = f(2 − f).
  const double e2 = kGrs80.f * (2 - kGrs80.f);
  const double primeVertical = kGrs80.a / std::sqrt(1 - e2 * sinPhi * sinPhi);
  return primeVertical * kDegree / view.pixelsPerDegree;
}

POINT LabelPlace(const RECT& box, SIZE text, const RECT& canvas, int inset) {
  // The box's part on the canvas, or the canvas when the box lies wholly off it.
  RECT within{std::max(box.left, canvas.left), std::max(box.top, canvas.top),
              std::min(box.right, canvas.right), std::min(box.bottom, canvas.bottom)};
  if (within.left >= within.right || within.top >= within.bottom) within = canvas;
  const auto held = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
  // The label is first held within the box's visible part, then within the canvas. When the text
  // is wider than the room, `held` returns its low bound, so the label starts at the left inset.
  int x = held(box.left + inset, within.left + inset, within.right - inset - text.cx);
  int y = held(box.top + inset, within.top + inset, within.bottom - inset - text.cy);
  x = held(x, canvas.left + inset, canvas.right - inset - text.cx);
  y = held(y, canvas.top + inset, canvas.bottom - inset - text.cy);
  return {x, y};
}

}  // namespace tanjova
