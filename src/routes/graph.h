#pragma once
// The tree of the seven projections: six edges, each a method with a step either way.
//
//   Cassini-Soldner(Old) -polynomial- MRSO(Old) -Malayan RSO- MRT48 -shift- WGS84
//   WGS84 -shift- GDM2000 -Cassini-Soldner- Cassini-Soldner Geocentric
//   GDM2000 -Hotine oblique Mercator- RSO Geocentric for Peninsular

#include <array>

#include "routes/projections.h"

// One step of a path: an edge's method run one way.
enum class Step {
  kPolynomialForward,     // Cassini-Soldner(Old) -> MRSO(Old)
  kPolynomialReverse,     // MRSO(Old) -> Cassini-Soldner(Old)
  kMalayanRsoInverse,     // MRSO(Old) -> MRT48
  kMalayanRsoForward,     // MRT48 -> MRSO(Old)
  kMrt48ToWgs84,          // MRT48 -> WGS84
  kWgs84ToMrt48,          // WGS84 -> MRT48
  kWgs84ToGdm2000,        // WGS84 -> GDM2000
  kGdm2000ToWgs84,        // GDM2000 -> WGS84
  kCassiniForward,        // GDM2000 -> Cassini-Soldner Geocentric
  kCassiniInverse,        // Cassini-Soldner Geocentric -> GDM2000
  kRsoGeocentricForward,  // GDM2000 -> RSO Geocentric for Peninsular
  kRsoGeocentricInverse,  // RSO Geocentric for Peninsular -> GDM2000
};

struct Edge {
  Projection a, b;
  Step aToB, bToA;
};

inline constexpr std::array<Edge, 6> kEdges = {{
    {Projection::kCassiniOld, Projection::kMrsoOld, Step::kPolynomialForward,
     Step::kPolynomialReverse},
    {Projection::kMrsoOld, Projection::kMrt48, Step::kMalayanRsoInverse, Step::kMalayanRsoForward},
    {Projection::kMrt48, Projection::kWgs84, Step::kMrt48ToWgs84, Step::kWgs84ToMrt48},
    {Projection::kWgs84, Projection::kGdm2000, Step::kWgs84ToGdm2000, Step::kGdm2000ToWgs84},
    {Projection::kGdm2000, Projection::kCassiniGeocentric, Step::kCassiniForward,
     Step::kCassiniInverse},
    {Projection::kGdm2000, Projection::kRsoGeocentric, Step::kRsoGeocentricForward,
     Step::kRsoGeocentricInverse},
}};

// The most steps a path takes (the longest path of the tree).
inline constexpr int kMostSteps = 6;

struct Path {
  std::array<Step, kMostSteps> steps{};
  int count = 0;  // 0: the identity
};

// The unique path from one projection to another.
Path PathBetween(Projection from, Projection to);

// The projection a step arrives at.
Projection StepTarget(Step step);
// True when the step is one of the seven-parameter shifts.
bool IsShift(Step step);
// True when the step needs the zone (its Cassini origin or polynomial).
bool NeedsZone(Step step);
