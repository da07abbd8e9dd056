#pragma once
// The EPSG steps of a job's settings: for an EPSG system at either end, PROJ's operation
// between it and the node of the tree it joins, found once for the job.

#include <optional>
#include <string>

#include "epsg/epsg_route.h"
#include "job/job_settings.h"

namespace tanjova {

struct JobEpsgEnds {
  EpsgEnds ends;      // the steps (none for a system that is its node itself)
  AreaOfUse region;   // where the job's points lie (see AreaCheck)
  std::string error;  // one line where an EPSG code cannot be used; else empty
  bool Any() const { return ends.source.has_value() || ends.target.has_value(); }
};

// The EPSG ends of `settings` (for settings without an EPSG system: no steps, the
// peninsula as region).
JobEpsgEnds EpsgEndsOf(const JobSettings& settings);

// "19 m", "0.5 m": EPSG's figure of an accuracy as it stands.
std::string AccuracyText(double metres);

// The warning a run gives once about a step through a transformation accurate to worse
// than 1 m, or of unknown accuracy; empty for none.
std::string LowAccuracyWarning(const EpsgStep& step);

}  // namespace tanjova
