/*
 * Builds the lines --explain prints for a job's pair, in the order a point travels. The order is
 * the source EPSG system's step onto its node, then the route between the nodes from ExplainRoute,
 * then the step from the target node onto the target EPSG system. ExplainEpsgStep states each
 * end's operation in the direction of travel, while the PROJ definition line is always written
 * node to system.
 */
#include "job/pair_explanation.h"

#include "epsg/epsg_system.h"
#include "routes/catalogue.h"
#include "routes/route_explanation.h"
#include "text/text_format.h"

namespace tanjova {

std::vector<std::string> ExplainEpsgStep(const EpsgStep& step, bool atSource) {
  const std::string system = EpsgName(step.systemCode);
  const std::string node(NameOf(step.node));
  std::vector<std::string> lines;
  // At the source end the point goes from the EPSG system to the node, against the direction the
  // PROJ definition is written, hence the reverse note.
  lines.push_back(
      atSource
          ? FormatText("%s -> %s by PROJ: %s (run in reverse)", {system, node, step.operationName})
          : FormatText("%s -> %s by PROJ: %s", {node, system, step.operationName}));
  lines.push_back("  PROJ definition (" + node + " -> " + system + "): " + step.definition);
  if (step.transformation) {
    // The EPSG codes of the transformation are listed when there are any, else a placeholder.
    const std::string code = step.transformationCodes.empty() ? std::string("(no EPSG code)")
                                                              : EpsgNames(step.transformationCodes);
    // A negative accuracyM stands for an accuracy PROJ does not know.
    const std::string accuracy =
        step.accuracyM < 0 ? std::string("unknown") : AccuracyText(step.accuracyM);
    lines.push_back(FormatText("  through %s, accuracy %s", {code, accuracy}));
  }
  return lines;
}

std::vector<std::string> ExplainPair(const JobSettings& settings, const Route& route,
                                     const JobEpsgEnds& epsg) {
  std::vector<std::string> lines;
  const auto append = [&lines](const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };
  if (epsg.ends.source) append(ExplainEpsgStep(*epsg.ends.source, true));
  // Between two EPSG systems on one node the tree adds nothing.
  if (!(epsg.Any() && settings.source == settings.target)) append(ExplainRoute(route));
  if (epsg.ends.target) append(ExplainEpsgStep(*epsg.ends.target, false));
  return lines;
}

}  // namespace tanjova
