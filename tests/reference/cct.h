#pragma once
// Runs PROJ's coordinate conversion tool `cct` on a whole file of points, with a fixed
// argument vector (no shell, nothing built from data).

#include <array>
#include <string>
#include <vector>

namespace reference {

// Four columns, as cct reads and writes them: x, y, z, t. Angles in degrees, longitude
// first. The fourth column carries the point's index, which every step passes through,
// so that each output line is matched to its input line.
using Row = std::array<double, 4>;

// The cct to use: $TANJOVA_CCT when set, else `cct` on PATH. Empty when there is none.
std::string FindCct();

// `cct --version`, first line, or empty when it cannot be run.
std::string CctVersion(const std::string& cct);

struct CctOutput {
  // One row per input row, in input order; a point cct failed on is all NaN.
  std::vector<Row> rows;
  // Empty on success; otherwise what went wrong (cct's own message included).
  std::string error;
};

// One cct process over all rows. `operation` is the pipeline, one token per element
// ("+proj=pipeline", "+step", ...).
CctOutput RunCct(const std::string& cct, const std::vector<std::string>& operation,
                 const std::vector<Row>& rows);

}  // namespace reference
