/*
 * Answers questions about one step by finding the edge in kEdges whose aToB or bToA is that step.
 * It then reads that edge's target, method or the zoning of its two ends.
 */
#include "routes/graph.h"

namespace tanjova {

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
