#pragma once
// The old-Cassini polynomial: a zone's old Cassini-Soldner grid to the old RSO grid by a
// second-degree polynomial in chains, and its reverse.

#include "geodesy/coordinates.h"
#include "geodesy/lengths.h"

namespace tanjova {

// One set of the polynomial (all values in chains). Offsets run easting before
// northing; coefficient arrays run northing before easting.
struct PolynomialSet {
  double cassiniEastingOffset = 0.0;
  double cassiniNorthingOffset = 0.0;
  double rsoEastingOffset = 0.0;
  double rsoNorthingOffset = 0.0;
  double northingCoefficients[6] = {};  // a0..a5: 1, U, V, U*V, U^2, V^2
  double eastingCoefficients[6] = {};   // b0..b5
};

// Old Cassini (metres) to old RSO (metres) with one set.
GridPoint PolynomialForward(const PolynomialSet& set, const GridPoint& oldCassini);
// Old RSO to old Cassini with one set by two fixed-point passes; no convergence test.
GridPoint PolynomialReverse(const PolynomialSet& set, const GridPoint& rso);

// A zone's polynomial: one set, or two split at an old-Cassini northing.
class OldCassiniPolynomial {
 public:
  explicit OldCassiniPolynomial(const PolynomialSet& set);
  // `south` below `splitNorthing` (metres), `north` at or above it and for NaN.
  OldCassiniPolynomial(const PolynomialSet& south, const PolynomialSet& north,
                       double splitNorthing);

  // The set is chosen by the old-Cassini northing.
  GridPoint Forward(const GridPoint& oldCassini) const;
  // The set is chosen by the RSO northing first; where the resulting old-Cassini
  // northing falls under the other set, the reverse is done again with that one, so
  // that the reverse stays the inverse of the forward.
  GridPoint Reverse(const GridPoint& rso) const;

  const PolynomialSet& SetFor(double northing) const;

 private:
  PolynomialSet south_, north_;
  double split_;
};

}  // namespace tanjova
