#pragma once
// The cross-check of the engine against PROJ: every step and route, computed by the
// engine and by a PROJ pipeline built from the published definitions of the grids and
// datums, over a 0.1 degree grid of Peninsular Malaysia (1.2 to 6.8 N, 99.6 to 104.6 E).
//
// A run is one cct process over one file of points; a run carries one or more checks
// (a step, or a route through the dispatcher for each zone that shares the pipeline).

#include <functional>
#include <string>
#include <vector>

namespace reference {

// What a difference is held to. Each kind is explained where it is defined.
enum class AllowanceKind {
  kExact,           // 0.01 mm
  kCassiniReverse,  // 0.02 mm + 0.001 mm * (|x| / 100 km)^6
  kRsoInverse,      // 3 mm in latitude, 1 mm in longitude
};

std::string DescribeAllowance(AllowanceKind kind);

struct CheckResult {
  std::string name;  // unique, e.g. "route 7 Johor 2009"
  std::string step;  // what is compared, e.g. "CassiniInverse", "route 3"
  int route = 0;     // 1..7, 0 for a single step
  int zone = 0;      // StateIndex, 0 when the comparison has no zone
  int year = 0;      // datum year, 0 when it plays no part
  AllowanceKind allowance = AllowanceKind::kExact;
  std::string cause;  // what makes the engine differ from PROJ here

  int points = 0;
  int failures = 0;           // points beyond the allowance (or not finite)
  std::string firstFailures;  // a few of them, for the test's message

  // Largest difference on the ground (horizontal, or 3D for cartesian points), mm,
  // and the grid point (degrees) it belongs to.
  double largestMm = 0.0;
  double whereLat = 0.0, whereLon = 0.0;
  double largestNorthMm = 0.0;        // largest |north| component (latitude, northing, or
  double largestEastMm = 0.0;         // |east| component; both 0 for cartesian points)
  double largestHeightMm = -1.0;      // largest |height| difference; -1 when not compared
  double worstShare = 0.0;            // largest difference / allowance at that point
  double allowanceAtLargestMm = 0.0;  // the allowance where the largest difference is
};

struct RunOutcome {
  std::string error;  // cct could not run or gave nothing; checks are then empty
  std::vector<CheckResult> checks;
};

struct Run {
  std::string name;  // usable as a test name: letters, digits, underscores
  std::function<RunOutcome(const std::string& cct)> execute;
};

// Every run, in a fixed order.
const std::vector<Run>& AllRuns();

// PROJ's release from `cct --version` as major * 10000 + minor * 100 + patch; 0 if unknown.
int ProjRelease(const std::string& versionText);
inline constexpr int kOldestProj = 90101;  // 9.1.1

}  // namespace reference
