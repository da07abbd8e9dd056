// Hotine oblique Mercator variant A (EPSG method 9812), forward and inverse as in IOGP Guidance
// Note 7-2, section 3.2.4, the inverse latitude iterated to convergence; the definition comes from
// the caller (for instance EPSG:3375).
#include "geodesy/hotine_oblique_mercator.h"

#include <cmath>

namespace {

// The latitude iteration stops when a step moves it less than this (about 6e-9 mm).
constexpr double kConvergedRadians = 1e-15;
constexpr int kMostIterations = 30;

// t of the method: tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2)
double ConformalT(double phi, double e) {
  const double eSinPhi = e * std::sin(phi);
  return std::tan(kPi / 4.0 - phi / 2.0) / std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), e / 2.0);
}

}  // namespace

HotineObliqueMercator::HotineObliqueMercator(const ObliqueMercatorDefinition& definition)
    : d_(definition) {
  const double f = 1.0 / d_.inverseFlattening;
  const double e2 = 2.0 * f - f * f;
  e_ = std::sqrt(e2);
  const double phiC = d_.latitudeOfCentre;
  const double sinPhiC = std::sin(phiC), cosPhiC = std::cos(phiC);
  b_ = std::sqrt(1.0 + e2 * std::pow(cosPhiC, 4.0) / (1.0 - e2));
  a_ = d_.a * b_ * d_.scale * std::sqrt(1.0 - e2) / (1.0 - e2 * sinPhiC * sinPhiC);
  const double t0 = ConformalT(phiC, e_);
  const double d = b_ * std::sqrt(1.0 - e2) / (cosPhiC * std::sqrt(1.0 - e2 * sinPhiC * sinPhiC));
  const double dd = d < 1.0 ? 1.0 : d * d;
  const double fF = d + std::copysign(std::sqrt(dd - 1.0), phiC);
  h_ = fF * std::pow(t0, b_);
  const double g = (fF - 1.0 / fF) / 2.0;
  const double gamma0 = std::asin(std::sin(d_.azimuth) / d);
  cosGamma0_ = std::cos(gamma0);
  sinGamma0_ = std::sin(gamma0);
  cosGammaC_ = std::cos(d_.rectifiedToSkew);
  sinGammaC_ = std::sin(d_.rectifiedToSkew);
  lambda0_ = d_.longitudeOfCentre - std::asin(g * std::tan(gamma0)) / b_;
}

GridPoint HotineObliqueMercator::Forward(const Geodetic& p) const {
  const double q = h_ / std::pow(ConformalT(p.latitude, e_), b_);
  const double s = (q - 1.0 / q) / 2.0;
  const double t = (q + 1.0 / q) / 2.0;
  const double bDeltaLambda = b_ * (p.longitude - lambda0_);
  const double v = std::sin(bDeltaLambda);
  const double uu = (-v * cosGamma0_ + s * sinGamma0_) / t;
  const double vSkew = a_ * std::log((1.0 - uu) / (1.0 + uu)) / (2.0 * b_);
  const double uSkew =
      a_ * std::atan2(s * cosGamma0_ + v * sinGamma0_, std::cos(bDeltaLambda)) / b_;
  return {vSkew * cosGammaC_ + uSkew * sinGammaC_ + d_.falseEasting,
          uSkew * cosGammaC_ - vSkew * sinGammaC_ + d_.falseNorthing};
}

Geodetic HotineObliqueMercator::Inverse(const GridPoint& p) const {
  const double de = p.easting - d_.falseEasting;
  const double dn = p.northing - d_.falseNorthing;
  const double vSkew = de * cosGammaC_ - dn * sinGammaC_;
  const double uSkew = dn * cosGammaC_ + de * sinGammaC_;
  const double q = std::exp(-b_ * vSkew / a_);
  const double s = (q - 1.0 / q) / 2.0;
  const double t = (q + 1.0 / q) / 2.0;
  const double v = std::sin(b_ * uSkew / a_);
  const double uu = (v * cosGamma0_ + s * sinGamma0_) / t;
  const double tt = std::pow(h_ / std::sqrt((1.0 + uu) / (1.0 - uu)), 1.0 / b_);
  // The latitude by fixed-point iteration on the isometric latitude, to convergence.
  double phi = kPi / 2.0 - 2.0 * std::atan(tt);
  for (int i = 0; i < kMostIterations; ++i) {
    const double eSinPhi = e_ * std::sin(phi);
    const double next =
        kPi / 2.0 - 2.0 * std::atan(tt * std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), e_ / 2.0));
    const bool converged = std::fabs(next - phi) < kConvergedRadians;
    phi = next;
    if (converged) break;
  }
  const double lambda =
      lambda0_ - std::atan2(s * cosGamma0_ - v * sinGamma0_, std::cos(b_ * uSkew / a_)) / b_;
  return {lambda, phi, 0.0};
}
