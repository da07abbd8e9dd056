#include "job/point_conversion.h"

#include <utility>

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

}  // namespace

std::optional<PointConversion> PointConversion::For(const JobSettings& settings) {
  std::optional<Route> route =
      Route::Find(settings.source, settings.target, settings.zone, settings.datumYear);
  if (!route) return std::nullopt;
  std::optional<Route> positionRoute;
  if (!PathHoldsGeodetic(settings.source, route->path())) {
    positionRoute = Route::Find(settings.source, SystemOf(settings.source).geodetic, settings.zone,
                                settings.datumYear);
  }
  return PointConversion(std::move(*route), std::move(positionRoute),
                         AreaCheck(settings.source, settings.target, settings.zone));
}

}  // namespace tanjova
