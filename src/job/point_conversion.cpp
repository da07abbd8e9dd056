#include "job/point_conversion.h"

#include <utility>

#include "job/convert_job.h"
#include "job/epsg_ends.h"

namespace tanjova {

namespace {

// Whether a path from `source` holds a latitude and longitude somewhere.
bool PathHoldsGeodetic(SystemId source, const Path& path) {
  if (!IsGrid(source)) return true;
  for (int i = 0; i < path.count; ++i) {
    if (!IsGrid(StepTarget(path.steps[static_cast<std::size_t>(i)]))) return true;
  }
  return false;
}

// Whether `whole` runs `first`, then `rest`.
bool RunsThrough(const Path& whole, const Path& first, const Path& rest) {
  if (whole.count != first.count + rest.count) return false;
  for (int i = 0; i < whole.count; ++i) {
    const Step step = i < first.count ? first.steps[static_cast<std::size_t>(i)]
                                      : rest.steps[static_cast<std::size_t>(i - first.count)];
    if (whole.steps[static_cast<std::size_t>(i)] != step) return false;
  }
  return true;
}

}  // namespace

std::optional<PointConversion> PointConversion::For(const JobSettings& settings,
                                                    std::string& failure, PositionUse use) {
  std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  if (!route) {
    failure = UnknownZoneMessage(settings.zone);
    return std::nullopt;
  }
  JobEpsgEnds epsg = EpsgEndsOf(settings);
  if (!epsg.error.empty()) {
    failure = epsg.error;
    return std::nullopt;
  }
  std::optional<Route> positionRoute;
  bool positionFromTarget = false;
  SystemId positionGrid = settings.source;
  // A path from an EPSG system starts at its node, which holds latitude and longitude.
  if (settings.sourceEpsg.code == 0 && !PathHoldsGeodetic(settings.source, route->path())) {
    const SystemId geodetic = SystemOf(settings.source).geodetic;
    positionRoute = Route::Find(settings.source, geodetic, settings.zone, settings.datumYear);
    // Where the way to the position runs through the target (Cassini-Soldner(Old) to
    // MRSO(Old) and on to MRT48), it goes on from the converted point: the same steps on
    // the same numbers, without running the path's own steps twice.
    if (settings.targetEpsg.code == 0 && positionRoute) {
      std::optional<Route> rest =
          Route::Find(settings.target, geodetic, settings.zone, settings.datumYear);
      if (rest && RunsThrough(positionRoute->path(), route->path(), rest->path())) {
        positionRoute = std::move(rest);
        positionFromTarget = true;
        positionGrid = settings.target;
      }
    }
  }
  const AreaCheck areas(settings.source, settings.target, settings.zone, epsg.region);
  // The reverse runs for nothing but the check: a box of the grid answers most points.
  std::optional<GridBox> positionBox;
  if (positionRoute && use == PositionUse::kAreaCheckOnly) {
    const std::optional<Route> forward = Route::Find(
        SystemOf(settings.source).geodetic, positionGrid, settings.zone, settings.datumYear);
    if (forward) positionBox = ProvenGridBox(*positionRoute, *forward, areas.InsideArea());
  }
  std::optional<EpsgEnds> ends;
  if (epsg.Any()) ends = std::move(epsg.ends);
  return PointConversion(std::move(*route), std::move(positionRoute), positionFromTarget,
                         positionBox, areas, std::move(ends), tanjova::SourceIsGrid(settings),
                         tanjova::TargetIsGrid(settings));
}

}  // namespace tanjova
