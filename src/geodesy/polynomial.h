#pragma once
#include "routes/conversion_context.h"

// One chain in metres.
inline constexpr double kChain = 20.11678249;
// Perak's old-Cassini northing that separates its two polynomial sets (6300 chains).
inline constexpr double kPerakThreshold = 126735.7297;

// The set of a zone (StateIndex) for an old-Cassini northing in metres; nullptr for
// an index outside 1..12. Zone 10 takes its first set below the threshold, else the
// second (also for the threshold itself and for NaN).
const PolynomialTransform* StatePolynomialFor(int stateIndex, double northing);

// Fills the context's polynomial from the zone's set; 0 (block untouched) for an
// index outside 1..12.
int LoadStatePolynomial(double northing);

// Old-Cassini (northing, easting) to RSO resultY/resultX; loads the set itself.
int CassiniOldToMrso(double northing, double easting);
// RSO (northing, easting) to old-Cassini resultY/resultX by two fixed-point passes
// with the loaded set; resultZ = 0.
int MrsoToCassiniOld(double rsoNorthing, double rsoEasting);
