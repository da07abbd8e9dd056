// Old-Cassini polynomial: a second-degree polynomial in chains per zone, evaluated forward and
// reversed by two fixed-point passes; its coefficient sets are held by the route catalogue.
#include "geodesy/polynomial.h"

#include <cmath>
#include <limits>

namespace tanjova {

namespace {

// Polynomial variables are scaled by this many chains.
constexpr double kScale = 10000.0;

// c0 + c1 U + c2 V + c3 U V + c4 U^2 + c5 V^2, each square one operand.
double Evaluate(const double (&c)[6], double u, double v) {
  return c[0] + c[1] * u + c[2] * v + c[3] * u * v + c[4] * (u * u) + c[5] * (v * v);
}

}  // namespace

GridPoint PolynomialForward(const PolynomialSet& p, const GridPoint& oldCassini) {
  const double u = oldCassini.northing / kChain - p.cassiniNorthingOffset;
  const double v = oldCassini.easting / kChain - p.cassiniEastingOffset;
  const double uu = u / kScale;
  const double vv = v / kScale;
  const double northing =
      (Evaluate(p.northingCoefficients, uu, vv) + u + p.rsoNorthingOffset) * kChain;
  const double easting =
      (Evaluate(p.eastingCoefficients, uu, vv) + v + p.rsoEastingOffset) * kChain;
  return {easting, northing};
}

GridPoint PolynomialReverse(const PolynomialSet& p, const GridPoint& rso) {
  const double u0 = (rso.northing / kChain - p.rsoNorthingOffset) / kScale;
  const double v0 = (rso.easting / kChain - p.rsoEastingOffset) / kScale;
  const double u1 = (u0 * kScale - Evaluate(p.northingCoefficients, u0, v0)) / kScale;
  const double v1 = (v0 * kScale - Evaluate(p.eastingCoefficients, u0, v0)) / kScale;
  const double easting =
      (v0 * kScale - Evaluate(p.eastingCoefficients, u1, v1) + p.cassiniEastingOffset) * kChain;
  const double northing =
      (u0 * kScale - Evaluate(p.northingCoefficients, u1, v1) + p.cassiniNorthingOffset) * kChain;
  return {easting, northing};
}

OldCassiniPolynomial::OldCassiniPolynomial(const PolynomialSet& set)
    : south_(set), north_(set), split_(-std::numeric_limits<double>::infinity()) {}

OldCassiniPolynomial::OldCassiniPolynomial(const PolynomialSet& south, const PolynomialSet& north,
                                           double splitNorthing)
    : south_(south), north_(north), split_(splitNorthing) {}

const PolynomialSet& OldCassiniPolynomial::SetFor(double northing) const {
  return northing < split_ ? south_ : north_;
}

GridPoint OldCassiniPolynomial::Forward(const GridPoint& oldCassini) const {
  return PolynomialForward(SetFor(oldCassini.northing), oldCassini);
}

GridPoint OldCassiniPolynomial::Reverse(const GridPoint& rso) const {
  const PolynomialSet& used = SetFor(rso.northing);
  const GridPoint oldCassini = PolynomialReverse(used, rso);
  const PolynomialSet& fits = SetFor(oldCassini.northing);
  return &fits == &used ? oldCassini : PolynomialReverse(fits, rso);
}

}  // namespace tanjova
