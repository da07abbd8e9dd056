#pragma once
// The pair of systems a Python Transformer converts between, both ways: the job's
// settings read from the names through the command line's options, and the job's
// conversion of the pair each way. Immutable once built; threads share it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "job/job_settings.h"
#include "job/point_conversion.h"
#include "point_arrays.h"

namespace tanjova {

// The flags of tanjova.check, one kind per point as the job's report counts it.
enum PointFlag : std::uint8_t {
  kFlagOutsideZone = 1,
  kFlagOutsidePeninsula = 2,
  kFlagNoResult = 4,
};

// The outputs of a range of points: x and y, written at the same flat index as read.
struct PointOutputs {
  double* x;
  double* y;
};

class SystemPair {
 public:
  // Reads the names, the zone's name and the datum year as --from, --to, --negeri and
  // --datum; throws std::invalid_argument with the command line's message (naming the
  // valid choices) for a name or value it refuses.
  SystemPair(const std::string& source, const std::string& target, const std::string& zone,
             int datumYear, bool useHeight);

  const JobSettings& settings() const { return settings_; }

  // Converts points [begin, end) of x, y (and z, used as the height with useHeight):
  // NaN for both coordinates where an input is not finite or the result is not.
  void Convert(bool inverse, const StridedDoubles& x, const StridedDoubles& y,
               const StridedDoubles* z, std::ptrdiff_t begin, std::ptrdiff_t end,
               PointOutputs out) const;

  // The PointFlag of each point of [begin, end) into flags (0: nothing suspect).
  void Check(bool inverse, const StridedDoubles& x, const StridedDoubles& y,
             const StridedDoubles* z, std::ptrdiff_t begin, std::ptrdiff_t end,
             std::uint8_t* flags) const;

  // The --explain text of the direction, one line per entry.
  std::vector<std::string> Explain(bool inverse) const;

  // Where the pair is meant for, in degrees: west, south, east, north. The zone's area
  // when either system is a zone's grid, else Peninsular Malaysia.
  std::array<double, 4> AreaOfUse() const;

 private:
  const PointConversion& Of(bool inverse) const { return inverse ? inverse_ : forward_; }

  JobSettings settings_;
  PointConversion forward_, inverse_;
};

}  // namespace tanjova
