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

}  // namespace

std::optional<PointConversion> PointConversion::For(const JobSettings& settings,
                                                    std::string& failure) {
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
  // A path from an EPSG system starts at its node, which holds latitude and longitude.
  if (settings.sourceEpsg.code == 0 && !PathHoldsGeodetic(settings.source, route->path())) {
    positionRoute = Route::Find(settings.source, SystemOf(settings.source).geodetic, settings.zone,
                                settings.datumYear);
  }
  std::optional<EpsgEnds> ends;
  if (epsg.Any()) ends = std::move(epsg.ends);
  return PointConversion(std::move(*route), std::move(positionRoute),
                         AreaCheck(settings.source, settings.target, settings.zone, epsg.region),
                         std::move(ends), tanjova::SourceIsGrid(settings),
                         tanjova::TargetIsGrid(settings));
}

}  // namespace tanjova
