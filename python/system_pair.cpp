/*
 * Builds one source/target pair for the Python module with the command line's parser, and holds
 * two point conversions, forward and reversed, chosen by the inverse flag. Convert and Check each
 * handle one index range. Each call makes its own EPSG runner when the conversion has EPSG ends,
 * and skips points whose inputs are not finite. Convert writes NaN for points without a finite
 * result, while Check flags them as no result and tests every other converted position against the
 * conversion's areas. Explain and AreaOfUse read the stored settings.
 */
#include "system_pair.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "cli/command_line.h"
#include "job/convert_job.h"
#include "job/epsg_ends.h"
#include "job/pair_explanation.h"
#include "routes/zone_areas.h"

namespace tanjova {

namespace {

// Both output coordinates are set to NaN for a point that has no finite result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

JobSettings ReadSettings(const std::string& source, const std::string& target,
                         const std::string& zone, int datumYear, bool useHeight) {
  // "--option=value" keeps a value that begins with a dash a value; --explain is the
  // action that reads the pair without an input file.
  const ParsedCommandLine parsed =
      ParseCommandLine({"--explain", "--from=" + source, "--to=" + target, "--negeri=" + zone,
                        "--datum=" + std::to_string(datumYear)});
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  JobSettings settings = parsed.commandLine.settings;
  // The height choice is not passed through the command line; it is set on the parsed settings.
  settings.useHeight = useHeight;
  return settings;
}

// The settings are taken by value, so settings_ stays untouched. System and EPSG code are swapped
// together so the two ends stay consistent.
JobSettings Reversed(JobSettings settings) {
  std::swap(settings.source, settings.target);
  std::swap(settings.sourceEpsg, settings.targetEpsg);
  return settings;
}

PointConversion ConversionOf(const JobSettings& settings) {
  std::string failure;
  std::optional<PointConversion> conversion = PointConversion::For(settings, failure);
  // The failure text becomes the exception message, so building a SystemPair throws before the
  // object exists.
  if (!conversion) throw std::invalid_argument(failure);
  return std::move(*conversion);
}

// The PROJ steps of an EPSG system at either end, for the calling thread alone.
std::optional<EpsgRouteRunner> RunnerOf(const PointConversion& conversion) {
  if (!conversion.epsgEnds()) return std::nullopt;
  // A new runner is built per Convert or Check call, so each thread works with its own.
  return std::optional<EpsgRouteRunner>(std::in_place, *conversion.epsgEnds());
}

ConvertedPoint ConvertPoint(const PointConversion& conversion,
                            std::optional<EpsgRouteRunner>& runner, double x, double y,
                            double height) {
  return runner ? runner->Convert(conversion.route(), x, y, height)
                : conversion.route().Convert(x, y, height);
}

bool Finite(double x, double y, const StridedDoubles* z, std::ptrdiff_t i, bool useHeight) {
  // z is dereferenced only when useHeight is true, which callers set to false whenever z is null.
  return std::isfinite(x) && std::isfinite(y) && (!useHeight || std::isfinite((*z)[i]));
}

}  // namespace

SystemPair::SystemPair(const std::string& source, const std::string& target,
                       const std::string& zone, int datumYear, bool useHeight)
    : settings_(ReadSettings(source, target, zone, datumYear, useHeight)),
      forward_(ConversionOf(settings_)),
      inverse_(ConversionOf(Reversed(settings_))) {}

void SystemPair::Convert(bool inverse, const StridedDoubles& x, const StridedDoubles& y,
                         const StridedDoubles* z, std::ptrdiff_t begin, std::ptrdiff_t end,
                         PointOutputs out) const {
  const PointConversion& conversion = Of(inverse);
  std::optional<EpsgRouteRunner> runner = RunnerOf(conversion);
  // Height is used only when it is enabled and a z array was passed; otherwise every point
  // converts at height 0.0.
  const bool useHeight = settings_.useHeight && z != nullptr;
  for (std::ptrdiff_t i = begin; i < end; ++i) {
    const double xi = x[i], yi = y[i];
    double outX = kNaN, outY = kNaN;
    if (Finite(xi, yi, z, i, useHeight)) {
      const ConvertedPoint p = ConvertPoint(conversion, runner, xi, yi, useHeight ? (*z)[i] : 0.0);
      if (std::isfinite(p.x) && std::isfinite(p.y)) {
        outX = p.x;
        outY = p.y;
      }
    }
    out.x[i] = outX;
    out.y[i] = outY;
  }
}

void SystemPair::Check(bool inverse, const StridedDoubles& x, const StridedDoubles& y,
                       const StridedDoubles* z, std::ptrdiff_t begin, std::ptrdiff_t end,
                       std::uint8_t* flags) const {
  const PointConversion& conversion = Of(inverse);
  std::optional<EpsgRouteRunner> runner = RunnerOf(conversion);
  const bool useHeight = settings_.useHeight && z != nullptr;
  for (std::ptrdiff_t i = begin; i < end; ++i) {
    const double xi = x[i], yi = y[i];
    // A point stays kFlagNoResult unless its inputs and both converted coordinates are finite.
    std::uint8_t flag = kFlagNoResult;
    if (Finite(xi, yi, z, i, useHeight)) {
      const ConvertedPoint p = ConvertPoint(conversion, runner, xi, yi, useHeight ? (*z)[i] : 0.0);
      if (std::isfinite(p.x) && std::isfinite(p.y)) {
        // An empty result means inside, giving flag 0. A peninsula miss maps to its own flag, and
        // any other kind maps to kFlagOutsideZone.
        const auto outside = conversion.areas().Check(conversion.PositionOf(p, xi, yi));
        flag = !outside                                     ? 0
               : *outside == SuspectKind::kOutsidePeninsula ? kFlagOutsidePeninsula
                                                            : kFlagOutsideZone;
      }
    }
    flags[i] = flag;
  }
}

std::vector<std::string> SystemPair::Explain(bool inverse) const {
  // Reversed settings are used for the inverse, so the explanation matches the route of
  // Of(inverse).
  const JobSettings settings = inverse ? Reversed(settings_) : settings_;
  return ExplainPair(settings, Of(inverse).route(), EpsgEndsOf(settings));
}

std::array<double, 4> SystemPair::AreaOfUse() const {
  // If either end's area is a zone, the zone's bounds are used; otherwise the peninsula's. Zones
  // count from 1, so zone 1 reads kZoneAreas[0].
  const bool zoned = SystemOf(settings_.source).area == AreaOfUseKind::kZone ||
                     SystemOf(settings_.target).area == AreaOfUseKind::kZone;
  const tanjova::AreaOfUse& area =
      zoned ? kZoneAreas[static_cast<std::size_t>(settings_.zone - 1)] : kPeninsularMalaysiaArea;
  return {area.westDeg, area.southDeg, area.eastDeg, area.northDeg};
}

}  // namespace tanjova
