// Hotine oblique Mercator variant A (EPSG method 9812), forward and inverse as in IOGP Guidance
// Note 7-2 (Hotine Oblique Mercator), the inverse latitude by the series through e^8 then iterated
// to convergence; the definition comes from the caller (for instance EPSG:3375).
#include "geodesy/hotine_oblique_mercator.h"

#include <cmath>

namespace tanjova {

namespace {

// The latitude iteration stops when what a step leaves is below this (about 6e-6 mm on the earth):
// the iteration contracts by at most e^2 a step, so a step of d leaves at most about e^2 d.
constexpr double kConvergedRadians = 1e-15;
constexpr int kMostIterations = 30;

// t of the method: tan(pi/4 - phi/2) / ((1 - e sin phi) / (1 + e sin phi))^(e/2), with
// halfE = e / 2 computed once by the caller.
double ConformalT(double phi, double e, double halfE) {
  const double eSinPhi = e * std::sin(phi);
  return std::tan(kPi / 4.0 - phi / 2.0) / std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), halfE);
}

}  // namespace

HotineObliqueMercator::HotineObliqueMercator(const ObliqueMercatorDefinition& definition)
    : d_(definition) {
  const double f = 1.0 / d_.inverseFlattening;
  const double e2 = 2.0 * f - f * f;
  e2_ = e2;
  e_ = std::sqrt(e2);
  halfE_ = e_ / 2.0;
  const double phiC = d_.latitudeOfCentre;
  const double sinPhiC = std::sin(phiC), cosPhiC = std::cos(phiC);
  b_ = std::sqrt(1.0 + e2 * std::pow(cosPhiC, 4.0) / (1.0 - e2));
  twoB_ = 2.0 * b_;
  a_ = d_.a * b_ * d_.scale * std::sqrt(1.0 - e2) / (1.0 - e2 * sinPhiC * sinPhiC);
  const double t0 = ConformalT(phiC, e_, halfE_);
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
  const double e4 = e2 * e2, e6 = e4 * e2, e8 = e4 * e4;
  s2_ = e2 / 2.0 + 5.0 * e4 / 24.0 + e6 / 12.0 + 13.0 * e8 / 360.0;
  s4_ = 7.0 * e4 / 48.0 + 29.0 * e6 / 240.0 + 811.0 * e8 / 11520.0;
  s6_ = 7.0 * e6 / 120.0 + 81.0 * e8 / 1120.0;
  s8_ = 4279.0 * e8 / 161280.0;
}

GridPoint HotineObliqueMercator::Forward(const Geodetic& p) const {
  const double q = h_ / std::pow(ConformalT(p.latitude, e_, halfE_), b_);
  const double s = (q - 1.0 / q) / 2.0;
  const double t = (q + 1.0 / q) / 2.0;
  const double bDeltaLambda = b_ * (p.longitude - lambda0_);
  const double v = std::sin(bDeltaLambda);
  const double uu = (-v * cosGamma0_ + s * sinGamma0_) / t;
  const double vSkew = a_ * std::log((1.0 - uu) / (1.0 + uu)) / twoB_;
  const double uSkew =
      a_ * std::atan2(s * cosGamma0_ + v * sinGamma0_, std::cos(bDeltaLambda)) / b_;
  return {vSkew * cosGammaC_ + uSkew * sinGammaC_ + d_.falseEasting,
          uSkew * cosGammaC_ - vSkew * sinGammaC_ + d_.falseNorthing};
}

Geodetic HotineObliqueMercator::Reverse(const GridPoint& p) const {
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
  // The latitude: the conformal-latitude series through e^8 from chi, then the fixed-point
  // iteration on the isometric latitude to convergence (from there one step, rarely two).
  const double chi = kPi / 2.0 - 2.0 * std::atan(tt);
  double phi = chi + s2_ * std::sin(2.0 * chi) + s4_ * std::sin(4.0 * chi) +
               s6_ * std::sin(6.0 * chi) + s8_ * std::sin(8.0 * chi);
  for (int i = 0; i < kMostIterations; ++i) {
    const double eSinPhi = e_ * std::sin(phi);
    const double next =
        kPi / 2.0 - 2.0 * std::atan(tt * std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), halfE_));
    const bool converged = std::fabs(next - phi) * e2_ < kConvergedRadians;
    phi = next;
    if (converged) break;
  }
  const double lambda =
      lambda0_ - std::atan2(s * cosGamma0_ - v * sinGamma0_, std::cos(b_ * uSkew / a_)) / b_;
  return {lambda, phi, 0.0};
}

}  // namespace tanjova
