#pragma once
// Paths through the catalogue's tree of edges: the steps from one system to another.

#include <array>

#include "routes/catalogue.h"

namespace tanjova {

// The most steps a path takes (the longest path of the tree).
inline constexpr int kMostSteps = 6;

struct Path {
  std::array<Step, kMostSteps> steps{};
  int count = 0;  // 0: the identity
};

// The unique path from one system to another.
Path PathBetween(SystemId from, SystemId to);

// The edge a step runs along.
const Edge& EdgeOf(Step step);
// The system a step arrives at.
SystemId StepTarget(Step step);
// True when the step is one of the seven-parameter shifts.
bool IsShift(Step step);
// True when the step needs the zone (its Cassini origin or polynomial).
bool NeedsZone(Step step);

}  // namespace tanjova
