/*
 * Runs a point through an EPSG route: the source step in reverse to its node, our Route between
 * nodes, then the target step forward to the target system.
 */
#include "epsg/epsg_route.h"

#include <cmath>

namespace tanjova {

EpsgRouteRunner::EpsgRouteRunner(const EpsgEnds& ends) {
  if (ends.source) source_.emplace(*ends.source);
  if (ends.target) target_.emplace(*ends.target);
}

ConvertedPoint EpsgRouteRunner::Convert(const Route& route, double x, double y, double height) {
  if (source_) source_->Reverse(x, y, height);
  ConvertedPoint p = route.Convert(x, y, height);
  if (target_) {
    // A latitude/longitude target node keeps its position as the geodetic one before the target
    // step moves x and y off it.
    if (!p.passesGeodetic && !IsGrid(route.target())) {
      p.passesGeodetic = true;
      p.geodetic = {p.x, p.y, p.height};
    }
    target_->Forward(p.x, p.y, p.height);
  }
  return p;
}

}  // namespace tanjova
