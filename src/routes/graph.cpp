#include "routes/graph.h"

namespace tanjova {

namespace {

// Depth-first from `at` (reached from `cameFrom`) towards `to`; appends the steps of the
// way down and returns true when `to` lies below.
bool Walk(SystemId at, SystemId cameFrom, SystemId to, Path& path) {
  if (at == to) return true;
  for (const Edge& edge : kEdges) {
    SystemId next;
    Step step;
    if (edge.a == at) {
      next = edge.b;
      step = edge.aToB;
    } else if (edge.b == at) {
      next = edge.a;
      step = edge.bToA;
    } else {
      continue;
    }
    if (next == cameFrom) continue;
    path.steps[static_cast<std::size_t>(path.count++)] = step;
    if (Walk(next, at, to, path)) return true;
    --path.count;
  }
  return false;
}

}  // namespace

Path PathBetween(SystemId from, SystemId to) {
  Path path;
  Walk(from, from, to, path);
  return path;
}

const Edge& EdgeOf(Step step) {
  for (const Edge& edge : kEdges) {
    if (edge.aToB == step || edge.bToA == step) return edge;
  }
  return kEdges[0];  // not reached: every step belongs to an edge
}

SystemId StepTarget(Step step) {
  const Edge& edge = EdgeOf(step);
  return edge.aToB == step ? edge.b : edge.a;
}

bool IsShift(Step step) { return EdgeOf(step).method == Method::kSevenParameterShift; }

bool NeedsZone(Step step) {
  const Edge& edge = EdgeOf(step);
  return SystemOf(edge.a).zoned || SystemOf(edge.b).zoned;
}

}  // namespace tanjova
