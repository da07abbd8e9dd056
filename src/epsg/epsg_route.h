#pragma once
// A route to or from EPSG systems: an optional PROJ step at the source end, a Route of
// our tree between the nodes, and an optional PROJ step at the target end. The steps'
// definitions are found once for a job (EpsgEnds); each thread runs them with a runner
// of its own (PROJ's objects are not shared between threads).

#include <optional>

#include "epsg/epsg_step.h"
#include "routes/route.h"

namespace tanjova {

struct EpsgEnds {
  std::optional<EpsgStep> source;  // the source system -> its node (run in reverse)
  std::optional<EpsgStep> target;  // the target's node -> the target system
};

class EpsgRouteRunner {
 public:
  explicit EpsgRouteRunner(const EpsgEnds& ends);

  // As Route::Convert, with the ends' steps around `route` (from the source's node to
  // the target's node). The geodetic position is the first latitude and longitude of a
  // node the point passes.
  ConvertedPoint Convert(const Route& route, double x, double y, double height);

 private:
  std::optional<EpsgStepRunner> source_, target_;
};

}  // namespace tanjova
