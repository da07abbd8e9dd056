#pragma once
// A route told in words: the path one step a line, each with its method, its defining
// parameters and, where one exists, the EPSG code of the same definition.

#include <string>
#include <vector>

#include "routes/route.h"

namespace tanjova {

// The first line names the pair, the zone and the datum year; one line per step follows
// (none for the identity, which says so).
std::vector<std::string> ExplainRoute(const Route& route);

}  // namespace tanjova
