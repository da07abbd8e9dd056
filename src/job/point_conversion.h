#pragma once
// Everything a job converts its points with, found once from its settings and shared,
// unchanged, by every thread that converts: the route, the way to the geodetic position
// of a point whose path holds none, and the area check of the positions.

#include <limits>
#include <optional>
#include <string>

#include "epsg/epsg_route.h"
#include "geodesy/coordinates.h"
#include "job/area_check.h"
#include "job/grid_box.h"
#include "job/job_settings.h"
#include "routes/route.h"

namespace tanjova {

class PointConversion {
 public:
  // What the caller takes of a point's position: the position itself (the window lists
  // it), or only the area check's answer (which Locate may then find without it).
  enum class PositionUse { kRead, kAreaCheckOnly };

  // The conversion of the settings' pair, zone and datum year; nullopt, with the reason
  // in `failure`, when the path needs a zone and the settings' zone is none of the table
  // or an EPSG system cannot be used.
  static std::optional<PointConversion> For(const JobSettings& settings, std::string& failure,
                                            PositionUse use = PositionUse::kRead);

  // The route between the nodes of the tree; for a job with EPSG systems, the steps at
  // its ends too (run by each thread's own EpsgRouteRunner).
  const Route& route() const { return route_; }
  const std::optional<EpsgEnds>& epsgEnds() const { return epsgEnds_; }
  bool SourceIsGrid() const { return sourceIsGrid_; }
  bool TargetIsGrid() const { return targetIsGrid_; }
  const AreaCheck& areas() const { return areas_; }

  // The point's geodetic position: the first latitude and longitude its path holds (the
  // input for a latitude/longitude source), or, for a path between grids that holds
  // none, the source grid's reverse of the input (x, y). The one place that knows.
  GeodeticDeg PositionOf(const ConvertedPoint& converted, double x, double y) const {
    if (converted.passesGeodetic) return converted.geodetic;
    if (positionFromTarget_) return positionRoute_->Convert(converted.x, converted.y, 0.0).geodetic;
    if (positionRoute_) return positionRoute_->Convert(x, y, 0.0).geodetic;
    return {x, y, 0.0};  // not reached: every path from a grid has its route
  }

  // The point's area check, and its position (NaN where it was not needed).
  struct Located {
    GeodeticDeg position;
    std::optional<SuspectKind> outside;  // as areas().Check(position) answers
  };

  // Locates the point read as (x, y) and converted as `converted`. The answer is always
  // areas().Check(PositionOf(...)); for a conversion built for the check only, a grid
  // point inside the box proven inside the area is answered without the reverse.
  Located Locate(const ConvertedPoint& converted, double x, double y) const {
    // The box is looked at only where the path holds no position, so that the paths that
    // do pay nothing for it.
    if (!converted.passesGeodetic && positionBox_ &&
        (positionFromTarget_ ? positionBox_->Holds(converted.x, converted.y)
                             : positionBox_->Holds(x, y))) {
      constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
      return {{kNone, kNone, 0.0}, std::nullopt};
    }
    const GeodeticDeg position = PositionOf(converted, x, y);
    return {position, areas_.Check(position)};
  }

 private:
  PointConversion(Route route, std::optional<Route> positionRoute, bool positionFromTarget,
                  std::optional<GridBox> positionBox, AreaCheck areas,
                  std::optional<EpsgEnds> epsgEnds, bool sourceIsGrid, bool targetIsGrid)
      : route_(std::move(route)),
        positionRoute_(std::move(positionRoute)),
        positionFromTarget_(positionFromTarget),
        positionBox_(positionBox),
        areas_(areas),
        epsgEnds_(std::move(epsgEnds)),
        sourceIsGrid_(sourceIsGrid),
        targetIsGrid_(targetIsGrid) {}

  Route route_;
  // For a path that holds no latitude and longitude: from the source's point, or from
  // the converted point where that way runs through the target.
  std::optional<Route> positionRoute_;
  bool positionFromTarget_;
  // For a conversion built for the area check only: the box of the grid positionRoute_
  // starts from (source or target) that lies inside the check's area.
  std::optional<GridBox> positionBox_;
  AreaCheck areas_;
  std::optional<EpsgEnds> epsgEnds_;  // for a job with a PROJ step at either end
  bool sourceIsGrid_, targetIsGrid_;
};

}  // namespace tanjova
