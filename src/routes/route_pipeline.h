#pragma once
// A route as a PROJ pipeline that `cct` runs: each step of the path as the PROJ operation
// of the same definition (a projection of routes/system_definitions.h, or a seven-
// parameter shift between cartesian coordinates with the full rotation matrix). Input and
// output as cct takes them: longitude and latitude in degrees or easting and northing in
// metres, then the height.

#include <string>

#include "routes/route.h"

namespace tanjova {

struct RoutePipeline {
  // "+proj=pipeline +step ..." on one line; empty when a step has no PROJ form.
  std::string pipeline;
  // When `pipeline` is empty: which step PROJ cannot express and why.
  std::string inexpressible;
};

RoutePipeline PipelineOf(const Route& route);

}  // namespace tanjova
