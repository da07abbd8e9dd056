#pragma once
// The old-Cassini polynomial of each zone: one set, or Perak's two.

#include "geodesy/polynomial.h"

namespace tanjova {

// Perak's old-Cassini northing that separates its two polynomial sets (6300 chains).
inline constexpr double kPerakThreshold = 126735.7297;

// The set of a zone (1..12) for an old-Cassini northing in metres; nullptr for an
// index outside 1..12. Zone 10 takes its first set below the threshold, else the
// second (also for the threshold itself and for NaN).
const PolynomialSet* StatePolynomialFor(int zone, double northing);

// The polynomial of a zone (1..12) with its choice of set.
OldCassiniPolynomial ZonePolynomial(int zone);

}  // namespace tanjova
