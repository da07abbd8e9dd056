/*
 * Turns the job's EPSG source and target codes into the steps that join them to WGS84, and warns
 * about steps whose accuracy is low or unknown. EpsgEndsOf opens one EpsgDatabase for both codes
 * and looks each system up. It widens the job's region from the peninsula when a system reaches
 * beyond it, then asks the database for that system's step. The first error stops it.
 * LowAccuracyWarning judges one such step, and AccuracyText writes its figure.
 */
#include "job/epsg_ends.h"

#include <algorithm>
#include <cstdio>

#include "epsg/epsg_database.h"
#include "text/text_format.h"

namespace tanjova {

namespace {

// A transformation worse than this (metres) is named in a warning.
constexpr double kWarnedAccuracyM = 1.0;

// The test is inclusive on all four sides, so an area equal to the outer one counts as within.
bool Within(const AreaOfUse& inner, const AreaOfUse& outer) {
  return inner.southDeg >= outer.southDeg && inner.northDeg <= outer.northDeg &&
         inner.westDeg >= outer.westDeg && inner.eastDeg <= outer.eastDeg;
}

// The smallest area holding both.
AreaOfUse Union(const AreaOfUse& a, const AreaOfUse& b) {
  return {std::min(a.southDeg, b.southDeg), std::max(a.northDeg, b.northDeg),
          std::min(a.westDeg, b.westDeg), std::max(a.eastDeg, b.eastDeg)};
}

}  // namespace

std::string AccuracyText(double metres) {
  char text[32];
  // %g writes fixed or exponent form, whichever is shorter; for example 0.5 gives "0.5 m" and 25
  // gives "25 m".
  std::snprintf(text, sizeof text, "%g m", metres);
  return text;
}

JobEpsgEnds EpsgEndsOf(const JobSettings& settings) {
  JobEpsgEnds result{{}, kPeninsularMalaysiaArea, {}};
  // When neither end is an EPSG code, no database is opened and both steps stay empty.
  if (settings.sourceEpsg.code == 0 && settings.targetEpsg.code == 0) return result;
  // A missing PROJ module is named with the first EPSG system asked for.
  const EpsgDatabase database(EpsgName(settings.sourceEpsg.code != 0 ? settings.sourceEpsg.code
                                                                     : settings.targetEpsg.code));
  // Each pair holds the chosen code and the step of the result that it fills, source first.
  for (const auto& [choice, step] : {std::pair{settings.sourceEpsg, &result.ends.source},
                                     std::pair{settings.targetEpsg, &result.ends.target}}) {
    // An end without a code keeps its empty step.
    if (choice.code == 0) continue;
    const EpsgLookup lookup = database.LookUp(choice.code);
    if (!lookup.system) {
      // On an error, a source step that was already found stays filled in the result.
      result.error = lookup.error;
      return result;
    }
    // A system reaching beyond the peninsula widens the region to Malaysia's parts
    // that it covers.
    if (!Within(lookup.system->area, kPeninsularMalaysiaArea)) {
      // The region grows across the loop, so a source and a target that both reach beyond the
      // peninsula widen it to their combined extent.
      result.region = Union(result.region, lookup.system->area);
    }
    EpsgStepLookup found = database.FindStep(*lookup.system);
    if (!found.error.empty()) {
      result.error = found.error;
      return result;
    }
    *step = std::move(found.step);
  }
  return result;
}

std::string LowAccuracyWarning(const EpsgStep& step) {
  // A step without a transformation gets no warning.
  if (!step.transformation) return {};
  // A negative accuracy counts as unknown and is warned about; for example, 0.8 m passes and 2 m
  // gives "accurate to 2 m".
  if (step.accuracyM >= 0 && step.accuracyM <= kWarnedAccuracyM) return {};
  // The transformation is named by its codes when it has any, and otherwise by its quoted
  // operation name.
  const std::string through = step.transformationCodes.empty()
                                  ? "\"" + step.operationName + "\""
                                  : EpsgNames(step.transformationCodes);
  const std::string accuracy = step.accuracyM < 0 ? std::string("of unknown accuracy")
                                                  : "accurate to " + AccuracyText(step.accuracyM);
  return FormatText("%s joins WGS84 through %s, %s",
                    {EpsgName(step.systemCode), through, accuracy});
}

}  // namespace tanjova
