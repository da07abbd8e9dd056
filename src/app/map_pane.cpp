/*
 * Paints the map of the records' points and turns mouse messages into pans, zooms and a chosen
 * point. Paint draws back to front: sea, land, graticule lines, the points' density (all points,
 * then the suspect ones over them), the coast, the zone's box, the chosen point's ring, and last
 * the labels, scale bar and count of points off the canvas. Paint and OnMouse both build their
 * projection through ProjectionFor, so the view_ that a drag, the wheel or a double click sets is
 * the one the next Paint shows; with no view_ the points' area is fitted.
 */
#include "app/map_pane.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/peninsula_outline.h"
#include "routes/zone_areas.h"
#include "routes/zones.h"
#include "text/integer_text.h"

namespace tanjova {

namespace {

// The map's colours.
constexpr COLORREF kSeaColor = RGB(214, 229, 238);
constexpr COLORREF kLandColor = RGB(240, 235, 220);
constexpr COLORREF kCoastColor = RGB(110, 110, 100);
constexpr COLORREF kGraticuleColor = RGB(120, 140, 160);
constexpr COLORREF kZoneColor = RGB(200, 40, 40);
constexpr COLORREF kPointColor = RGB(20, 70, 200);
constexpr COLORREF kSuspectColor = RGB(176, 96, 0);  // the result line's warning colour
constexpr COLORREF kChosenColor = RGB(0, 0, 0);
constexpr COLORREF kTextColor = RGB(40, 40, 40);
constexpr COLORREF kPlateColor = RGB(255, 255, 255);  // beneath text on the map
constexpr int kPlateOpacity = 200;
constexpr int kGraticuleOpacity = 90;

// Graticule lines at least this far apart; the scale bar at most this long.
constexpr int kGraticulePixelsApart = 70;
constexpr int kScaleBarMostPixels = 100;
constexpr int kScaleBarHeight = 36;  // the bar and its label, from the canvas's bottom
// Text and marks keep this far from the canvas's edges.
constexpr int kMargin = 4;

// Text on a light plate, so that it reads over points and lines.
void PlateText(CDC& dc, POINT at, const std::string& text, COLORREF color) {
  const SIZE size = dc.GetTextExtent(text);
  dc.FillSolidRect({at.x - 2, at.y, at.x + size.cx + 2, at.y + size.cy}, kPlateColor,
                   kPlateOpacity);
  dc.TextOut(at.x, at.y, text, color);
}

// The density of the points `only` accepts, as squares shaded by their count; returns
// how many of them lie off the canvas.
std::size_t PaintDensity(CDC& dc, const MapPoints& points, const MapProjection& projection,
                         const std::function<bool(std::size_t)>& only, COLORREF color) {
  const PointDensity density = DensityOf(points, projection, MapPane::kCellPixels, only);
  std::vector<std::vector<POINT>> shades(kDensityShades);
  // Cells are sorted into kDensityShades lists by their opacity, so that each shade is drawn with
  // one Dots call rather than one call per cell.
  const int step = (kMostDensityOpacity - kLeastDensityOpacity) / (kDensityShades - 1);
  for (const DensityCell& cell : density.cells) {
    const int opacity = DensityOpacity(cell.count, density.mostInACell);
    shades[static_cast<std::size_t>((opacity - kLeastDensityOpacity) / std::max(step, 1))]
        .push_back(cell.middle);
  }
  for (int shade = 0; shade < kDensityShades; ++shade) {
    dc.Dots(shades[static_cast<std::size_t>(shade)], color, MapPane::kCellPixels,
            kLeastDensityOpacity + shade * step);
  }
  return density.outside;
}

// Strict comparisons: rectangles that only share an edge do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The graticule's lines, or (`labels`) their labels, which give way to the zone's label
// (`clear`).
void PaintGraticule(CDC& dc, const MapProjection& projection, bool labels,
                    const std::optional<RECT>& clear = std::nullopt) {
  // A label fits when its plate, the text widened by 2 pixels each side as PlateText fills it,
  // misses clear; with no clear every label fits.
  const auto fits = [&](POINT at, const std::string& text) {
    const SIZE size = dc.GetTextExtent(text);
    return !clear || !Overlap(*clear, {at.x - 2, at.y, at.x + size.cx + 2, at.y + size.cy});
  };
  const GeoBox shown = projection.Shown();
  const double step = GraticuleStepDeg(projection.PixelsPerDegree(), kGraticulePixelsApart);
  const int width = projection.width(), height = projection.height();
  for (const double lon : GraticuleValues(shown.westDeg, shown.eastDeg, step)) {
    // Only x is used, taken at the view's centre latitude.
    const int x = projection.ToPixel(lon, projection.view().centreLatDeg).x;
    if (labels) {
      const std::string label = GraticuleLabel(lon, step, false);
      if (fits({x + 2, kMargin}, label)) PlateText(dc, {x + 2, kMargin}, label, kGraticuleColor);
    } else {
      dc.Line({x, 0}, {x, height}, kGraticuleColor, 1, kGraticuleOpacity);
    }
  }
  // Latitudes are labelled on the left between the longitudes' labels along the top
  // and the scale bar at the bottom.
  const int lineHeight = dc.GetTextExtent("0").cy;
  for (const double lat : GraticuleValues(shown.southDeg, shown.northDeg, step)) {
    const int y = projection.ToPixel(projection.view().centreLonDeg, lat).y;
    if (labels) {
      const int top = y - lineHeight / 2;
      // Skips a label that would crowd the row of longitude labels at the top (kMargin, a line and
      // 2 pixels) or reach into the kScaleBarHeight strip at the bottom.
      if (top < kMargin + lineHeight + 2 || top + lineHeight > height - kScaleBarHeight) continue;
      const std::string label = GraticuleLabel(lat, step, true);
      if (fits({kMargin + 2, top}, label)) PlateText(dc, {kMargin + 2, top}, label, kGraticuleColor);
    } else {
      dc.Line({0, y}, {width, y}, kGraticuleColor, 1, kGraticuleOpacity);
    }
  }
}

void PaintScaleBar(CDC& dc, const MapProjection& projection) {
  const ScaleBar bar = NiceScaleBar(MetresPerPixel(projection.view()), kScaleBarMostPixels);
  // No bar at all when no nice length fits.
  if (bar.pixels <= 0) return;
  const SIZE text = dc.GetTextExtent(bar.label);
  const int left = kMargin + 2, baseline = projection.height() - kMargin - 2;
  // The plate is as wide as the wider of the bar and its label, which sits just above the bar's
  // baseline.
  dc.FillSolidRect({left - 3, baseline - text.cy - 6, left + std::max(bar.pixels, text.cx) + 4,
                    baseline + 3},
                   kPlateColor, kPlateOpacity);
  dc.Line({left, baseline}, {left + bar.pixels, baseline}, kTextColor, 2);
  dc.Line({left, baseline - 4}, {left, baseline}, kTextColor, 1);
  dc.Line({left + bar.pixels, baseline - 4}, {left + bar.pixels, baseline}, kTextColor, 1);
  dc.TextOut(left, baseline - text.cy - 4, bar.label, kTextColor);
}

}  // namespace

std::string OutsideText(std::size_t count) {
  // Empty for none, so that nothing is shown; else the grouped count with the noun to match, e.g.
  // 1 gives "1 point outside the view".
  if (count == 0) return std::string();
  return GroupedCountText(static_cast<std::int64_t>(count)) +
         (count == 1 ? " point outside the view" : " points outside the view");
}

MapProjection MapPane::ProjectionFor(int width, int height) const {
  return view_ ? MapProjection(*view_, width, height) : MapProjection(pointsArea_, width, height);
}

void MapPane::Paint(CDC& dc, const MapScene& scene) const {
  const RECT canvas = dc.GetClipBox();
  // The clip box's right and bottom serve as the canvas's width and height.
  const MapProjection projection = ProjectionFor(canvas.right, canvas.bottom);
  dc.FillSolidRect(canvas, kSeaColor);

  // The rings are kept in pixels so that the coast can be framed over the points later without
  // projecting again.
  std::vector<std::vector<POINT>> rings;
  for (std::span<const OutlinePoint> ring : kPeninsulaOutline) {
    std::vector<POINT>& pixels = rings.emplace_back();
    for (const OutlinePoint& point : ring) {
      pixels.push_back(projection.ToPixel(point.lonDeg, point.latDeg));
    }
    dc.Polygon(pixels, kLandColor, kLandColor);
  }
  PaintGraticule(dc, projection, false);

  // The points beneath the coast, the zone's box and the labels, shaded by how many
  // share a cell: a dense file leaves them all in sight.
  const std::size_t outside = PaintDensity(dc, scene.points, projection, {}, kPointColor);
  // The suspect points are painted again over the first pass in kSuspectColor; how many of them
  // lie off the canvas is not kept, as the first pass already counted them.
  if (scene.suspect) PaintDensity(dc, scene.points, projection, scene.suspect, kSuspectColor);

  for (const std::vector<POINT>& ring : rings) dc.FramePolygon(ring, kCoastColor);

  std::optional<RECT> zoneBox;
  // A zone outside 0 to kZoneCount - 1, such as a negative one, draws no box and no name.
  if (scene.zone >= 0 && scene.zone < kZoneCount) {
    const AreaOfUse& area = kZoneAreas[static_cast<std::size_t>(scene.zone)];
    const POINT northWest = projection.ToPixel(area.westDeg, area.northDeg);
    const POINT southEast = projection.ToPixel(area.eastDeg, area.southDeg);
    // One pixel is added so that the box takes in its south-east corner.
    zoneBox = RECT{northWest.x, northWest.y, southEast.x + 1, southEast.y + 1};
    dc.FrameRect(*zoneBox, kZoneColor, 2);
  }
  // The chosen index is checked against the points, which may have changed since it was picked.
  if (chosen_ && *chosen_ < scene.points.size()) {
    const MapPoint& point = scene.points[*chosen_];
    dc.Circle(projection.ToPixel(point.lonDeg, point.latDeg), kPickPixels + 1, kChosenColor, 2);
  }

  std::optional<RECT> zoneLabel;
  std::string name;
  POINT namePlace{0, 0};
  // The zone's label is placed before the graticule's labels so that they can give way to it.
  if (zoneBox) {
    name = kZoneNames[static_cast<std::size_t>(scene.zone)];
    const SIZE size = dc.GetTextExtent(name);
    namePlace = LabelPlace(*zoneBox, size, canvas, kMargin + 2);
    zoneLabel = RECT{namePlace.x - 4, namePlace.y - 2, namePlace.x + size.cx + 4,
                     namePlace.y + size.cy + 2};
  }
  PaintGraticule(dc, projection, true, zoneLabel);
  if (zoneLabel) PlateText(dc, namePlace, name, kZoneColor);
  PaintScaleBar(dc, projection);
  if (outside > 0) {
    const std::string text = OutsideText(outside);
    const SIZE size = dc.GetTextExtent(text);
    PlateText(dc, {canvas.right - size.cx - kMargin - 2, canvas.bottom - size.cy - kMargin},
              text, kTextColor);
  }
  dc.FrameRect(canvas, kCoastColor);
}

MapPane::MouseOutcome MapPane::OnMouse(const MouseMessage& mouse, const MapPoints& points,
                                       int width, int height) {
  MouseOutcome outcome;
  const MapProjection projection = ProjectionFor(width, height);
  const auto pointTo = [&](const MapProjection& now) {
    pointer_ = now.ToPosition(mouse.point.x, mouse.point.y);
    outcome.readoutChanged = true;
  };
  switch (mouse.message) {
    case WM_LBUTTONDOWN:
      // A press only records where and from which view; nothing moves until the pointer passes
      // kDragThresholdPixels.
      drag_ = Drag{mouse.point, projection.view()};
      break;
    case WM_MOUSEMOVE:
      if (drag_ && (mouse.keys & MK_LBUTTON)) {
        const int dx = mouse.point.x - drag_->from.x, dy = mouse.point.y - drag_->from.y;
        // Once past the threshold it stays a drag, and each pan is worked out from the view at the
        // press, so small moves back toward the start still pan.
        if (drag_->moved || std::abs(dx) >= kDragThresholdPixels ||
            std::abs(dy) >= kDragThresholdPixels) {
          drag_->moved = true;
          view_ = Panned(drag_->startView, width, height, drag_->from, mouse.point);
          outcome.redraw = true;
        }
      }
      // The readout follows the pointer with or without a drag, through the projection after any
      // pan.
      pointTo(ProjectionFor(width, height));
      break;
    case WM_LBUTTONUP:
      // A release with no drag is a click: it picks the nearest point within kPickPixels, or none.
      if (drag_ && !drag_->moved) {
        chosen_ = NearestPoint(points, projection, mouse.point, kPickPixels);
        outcome.redraw = outcome.readoutChanged = true;
      }
      drag_.reset();
      break;
    case WM_LBUTTONDBLCLK:
      // Dropping view_ fits the points' area again.
      view_.reset();
      drag_.reset();
      outcome.redraw = true;
      pointTo(ProjectionFor(width, height));
      break;
    case WM_MOUSEWHEEL:
      // The wheel zooms from the current view about the pointer, so the place under it stays put.
      view_ = ZoomedAbout(projection.view(), width, height, mouse.point,
                          WheelZoomFactor(mouse.wheelDelta));
      outcome.redraw = true;
      pointTo(ProjectionFor(width, height));
      break;
    case WM_MOUSELEAVE:
      // Leaving the window clears the readout's position.
      pointer_.reset();
      outcome.readoutChanged = true;
      break;
    default:
      break;
  }
  return outcome;
}

}  // namespace tanjova
