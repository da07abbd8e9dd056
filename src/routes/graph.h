#pragma once
// Paths through the catalogue's tree of edges: the steps from one system to another.

#include <array>
#include <cstddef>

#include "routes/catalogue.h"

namespace tanjova {

// The most steps a path takes (the longest path of the tree).
inline constexpr int kMostSteps = 6;

struct Path {
  std::array<Step, kMostSteps> steps{};
  int count = 0;  // 0: the identity
};

namespace detail {

// Depth-first from `at` (reached from `cameFrom`) towards `to`; appends the steps of the
// way down and returns true when `to` lies below.
constexpr bool WalkTree(SystemId at, SystemId cameFrom, SystemId to, Path& path) {
  if (at == to) return true;
  for (const Edge& edge : kEdges) {
    if (edge.a != at && edge.b != at) continue;
    const SystemId next = edge.a == at ? edge.b : edge.a;
    if (next == cameFrom) continue;
    path.steps[static_cast<std::size_t>(path.count++)] = edge.a == at ? edge.aToB : edge.bToA;
    if (WalkTree(next, at, to, path)) return true;
    --path.count;
  }
  return false;
}

}  // namespace detail

// The unique path from one system to another; constexpr, so that a route's conversion
// can be compiled for each pair's own steps.
constexpr Path PathBetween(SystemId from, SystemId to) {
  Path path;
  detail::WalkTree(from, from, to, path);
  return path;
}

// The edge a step runs along.
const Edge& EdgeOf(Step step);
// The system a step arrives at.
SystemId StepTarget(Step step);
// True when the step is one of the seven-parameter shifts.
bool IsShift(Step step);
// True when the step needs the zone (its Cassini origin or polynomial).
bool NeedsZone(Step step);

}  // namespace tanjova
