#pragma once
// The map the window shows, and what the user does with it: the wheel zooms about the
// pointer, a drag moves the map, a double click goes back to the view of the points, a
// click chooses the point nearest it. Until the user zooms or drags, the view follows
// the points shown. Paint draws the sea and the land, the graticule, the points shaded
// by their density beneath the coast, the zone's box and its label, the chosen point,
// the scale bar and the count of points outside the view.

#include <functional>
#include <optional>
#include <string>

#include "app/map_view.h"
#include "framework/dc.h"

namespace tanjova {

// What the map draws, as the window has it at the moment.
struct MapScene {
  const MapPoints& points;
  std::function<bool(std::size_t)> suspect;  // the records the job's report counts; may be empty
  int zone = -1;                             // index into kZoneAreas; -1 for none
};

class MapPane {
 public:
  // A click chooses the nearest point within this many pixels.
  static constexpr int kPickPixels = 5;
  // Points are counted in square cells of this many pixels, each drawn as one square.
  static constexpr int kCellPixels = 3;
  // A press that moves the pointer less than this is a click, not a drag.
  static constexpr int kDragThresholdPixels = 3;

  // The view on a canvas of width x height pixels.
  MapProjection ProjectionFor(int width, int height) const;

  void Paint(CDC& dc, const MapScene& scene) const;

  // What a mouse message over the canvas changed.
  struct MouseOutcome {
    bool redraw = false;         // the view or the chosen point
    bool readoutChanged = false;  // the pointer's position or the chosen point
  };
  // `points`: the points shown, as PointsChanged was last given them.
  MouseOutcome OnMouse(const MouseMessage& mouse, const MapPoints& points, int width, int height);

  // The position under the pointer; nullopt once it has left the map.
  std::optional<MapPosition> pointer() const { return pointer_; }
  // The record of the point chosen by a click.
  std::optional<std::size_t> chosen() const { return chosen_; }
  // Whether the view follows the points (no zoom or drag since they came).
  bool Following() const { return !view_; }

  // The view follows the points again (a new file).
  void FollowPoints() {
    view_.reset();
    drag_.reset();
  }
  // The records shown have changed: no point is chosen, and the area of the new points,
  // which the view follows, is worked out once here rather than at every paint and
  // every move of the pointer.
  void PointsChanged(const MapPoints& points) {
    chosen_.reset();
    pointsArea_ = MapArea(points);
  }

 private:
  struct Drag {
    POINT from;
    MapView startView;
    bool moved = false;
  };

  GeoBox pointsArea_ = kPeninsulaBox;  // MapArea of the points shown
  std::optional<MapView> view_;        // nullopt: the view of the points
  std::optional<Drag> drag_;
  std::optional<MapPosition> pointer_;
  std::optional<std::size_t> chosen_;
};

// "1 point outside the view", "12,345 points outside the view"; empty for none.
std::string OutsideText(std::size_t count);

}  // namespace tanjova
