#pragma once
// The --explain text of a job's pair: the PROJ step at the source end (for an EPSG
// system), the steps of the tree between the nodes, and the PROJ step at the target end.

#include <string>
#include <vector>

#include "epsg/epsg_step.h"
#include "job/epsg_ends.h"
#include "routes/route.h"

namespace tanjova {

// The lines of an EPSG step at one end: PROJ's operation, its definition and, for a
// transformation, its code and accuracy.
std::vector<std::string> ExplainEpsgStep(const EpsgStep& step, bool atSource);

// Every line of the pair of `settings`, whose route between the nodes is `route` and
// whose EPSG ends are `epsg`.
std::vector<std::string> ExplainPair(const JobSettings& settings, const Route& route,
                                     const JobEpsgEnds& epsg);

}  // namespace tanjova
