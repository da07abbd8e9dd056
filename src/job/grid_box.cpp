#include "job/grid_box.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tanjova {

namespace {

// Degrees every sample's position keeps inside the area, on every side: about 2 km, well
// inside the 0.1 degree by which a zone's area is widened. A wider margin allows fewer
// samples (the box is built once per job, in about a third of a millisecond).
constexpr double kMarginDeg = 0.02;
// Grid metres between two samples on the box's boundary: any point of the boundary lies
// within half of that of a sample.
constexpr double kSampleSpacingM = 800.0;
// The most degrees of latitude, or of longitude, that one grid metre spans in and near
// the peninsula: a degree of latitude spans more than 110.5 km of the ground on the
// datums' ellipsoids, a degree of longitude more than 110.2 km south of 8 degrees north,
// and a grid metre is at most 1.0002 ground metres (the grid's scale factor is at least
// 0.9998).
constexpr double kMaxDegPerGridM = 1e-5;
// A point of the boundary reverses to within a quarter of the margin of the position of
// its nearest sample, so inside the area.
static_assert(kMaxDegPerGridM * kSampleSpacingM / 2 < kMarginDeg / 4);
// The candidate box comes from the forward projection of this many points on each edge
// of the area shrunk by kCandidateMargins margins (a little more than the samples keep,
// for the bend of the grid's lines).
constexpr int kEdgeSamples = 64;
constexpr double kCandidateMargins = 1.5;
// A box whose boundary needs more samples than that is not worth its cost.
constexpr double kMostSamples = 8000;
// Candidates tried, each shrunk from the last by kShrinkFraction of its size per side.
constexpr int kTries = 3;
constexpr double kShrinkFraction = 0.02;

// Written so that a NaN lies outside.
bool Inside(const AreaOfUse& area, const GeodeticDeg& p) {
  return p.latitudeDeg >= area.southDeg && p.latitudeDeg <= area.northDeg &&
         p.longitudeDeg >= area.westDeg && p.longitudeDeg <= area.eastDeg;
}

AreaOfUse Shrunk(const AreaOfUse& area, double deg) {
  return {area.southDeg + deg, area.northDeg - deg, area.westDeg + deg, area.eastDeg - deg};
}

// The box between the forward images of the area's four edges: east of every point of
// the west edge, north of every point of the south edge, and so on.
GridBox Candidate(const Route& forward, const AreaOfUse& area) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  GridBox box{-kInfinity, kInfinity, -kInfinity, kInfinity};
  for (int i = 0; i <= kEdgeSamples; ++i) {
    const double t = static_cast<double>(i) / kEdgeSamples;
    const double lat = area.southDeg + t * (area.northDeg - area.southDeg);
    const double lon = area.westDeg + t * (area.eastDeg - area.westDeg);
    box.westM = std::max(box.westM, forward.Convert(area.westDeg, lat, 0.0).x);
    box.eastM = std::min(box.eastM, forward.Convert(area.eastDeg, lat, 0.0).x);
    box.southM = std::max(box.southM, forward.Convert(lon, area.southDeg, 0.0).y);
    box.northM = std::min(box.northM, forward.Convert(lon, area.northDeg, 0.0).y);
  }
  return box;
}

// Whether every sample of the box's boundary, no farther than kSampleSpacingM apart,
// reverses to a position inside `inner`.
bool BoundaryInside(const Route& reverse, const GridBox& box, const AreaOfUse& inner) {
  const double corners[5][2] = {{box.westM, box.southM},
                                {box.eastM, box.southM},
                                {box.eastM, box.northM},
                                {box.westM, box.northM},
                                {box.westM, box.southM}};
  for (int edge = 0; edge < 4; ++edge) {
    const double* from = corners[edge];
    const double* to = corners[edge + 1];
    const double lengthM = std::abs(to[0] - from[0]) + std::abs(to[1] - from[1]);
    const int segments = std::max(1, static_cast<int>(std::ceil(lengthM / kSampleSpacingM)));
    for (int i = 0; i < segments; ++i) {  // the edge's end is the next edge's start
      const double t = static_cast<double>(i) / segments;
      const double e = from[0] + t * (to[0] - from[0]);
      const double n = from[1] + t * (to[1] - from[1]);
      if (!Inside(inner, reverse.Convert(e, n, 0.0).geodetic)) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<GridBox> ProvenGridBox(const Route& reverse, const Route& forward,
                                     const AreaOfUse& area) {
  const AreaOfUse inner = Shrunk(area, kMarginDeg);
  GridBox box = Candidate(forward, Shrunk(area, kCandidateMargins * kMarginDeg));
  for (int i = 0; i < kTries; ++i) {
    const double widthM = box.eastM - box.westM;
    const double heightM = box.northM - box.southM;
    // Also false for NaN or infinite bounds.
    if (!(widthM > 0 && heightM > 0 && 2 * (widthM + heightM) / kSampleSpacingM <= kMostSamples)) {
      return std::nullopt;
    }
    if (BoundaryInside(reverse, box, inner)) return box;
    box = {box.westM + kShrinkFraction * widthM, box.eastM - kShrinkFraction * widthM,
           box.southM + kShrinkFraction * heightM, box.northM - kShrinkFraction * heightM};
  }
  return std::nullopt;
}

}  // namespace tanjova
