#include "routes/graph.h"

namespace {

// Depth-first from `at` (reached from `cameFrom`) towards `to`; appends the steps of the
// way down and returns true when `to` lies below.
bool Walk(Projection at, Projection cameFrom, Projection to, Path& path) {
  if (at == to) return true;
  for (const Edge& edge : kEdges) {
    Projection next;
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

Path PathBetween(Projection from, Projection to) {
  Path path;
  Walk(from, from, to, path);
  return path;
}

Projection StepTarget(Step step) {
  for (const Edge& edge : kEdges) {
    if (edge.aToB == step) return edge.b;
    if (edge.bToA == step) return edge.a;
  }
  return Projection::kWgs84;  // not reached: every step belongs to an edge
}

bool IsShift(Step step) {
  return step == Step::kMrt48ToWgs84 || step == Step::kWgs84ToMrt48 ||
         step == Step::kWgs84ToGdm2000 || step == Step::kGdm2000ToWgs84;
}

bool NeedsZone(Step step) {
  return step == Step::kPolynomialForward || step == Step::kPolynomialReverse ||
         step == Step::kCassiniForward || step == Step::kCassiniInverse;
}
