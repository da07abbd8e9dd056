// Hotine oblique Mercator, the variant measured from the natural origin (EPSG method 9812),
// on Everest with the Malayan RSO's constants as the old grid has always held them.
#include "geodesy/mrso.h"

#include <cmath>

#include "geodesy/ellipsoids.h"
#include "geodesy/lengths.h"

namespace tanjova {

namespace {

// A comes from the Everest table; only the flattening below is held apart from it.
constexpr double kA = kEverest.a;  // metres
// The flattening and its double as the old grid holds them: a 15-digit f that differs
// from the ellipsoid table's held Everest f in the last digits.
constexpr double kF = 0.00332444929666289;
// Held as its own constant, so 2f is this value rather than kF doubled in code; e^2 is formed from
// it below.
constexpr double kTwoF = 0.00664889859332578;
constexpr double kK0 = 0.99984;                                     // scale on the central line
constexpr double kLatCentre = 0.0698131700797732;                   // 4 deg
constexpr double kQuarterPiLessHalfLatCentre = 0.7504915783575613;  // 43 deg
constexpr double kAzimuthCentre = 5.63786361308242;                 // 323.0257905 deg
constexpr double kLonCentre = 1.7845991601642;                      // 102.25 deg
constexpr double kTwoPi = 6.28318530717959;
constexpr double kQuarterPi = 0.785398163397448;
constexpr double kHalfPi = 1.5707963267949;
constexpr double kFalseEasting = 804671.2996;  // 40000 chains
constexpr double kFalseNorthing = 0.0;
// The reverse takes its latitude against 804671.0 m rather than the forward's 804671.2996 m; these
// and the chain constants come from kMalayanRsoInverse.
constexpr double kInverseFalseEasting = kMalayanRsoInverse.falseEastingForLatitude;
constexpr double kInverseFalseNorthing = kMalayanRsoInverse.falseNorthingForLatitude;
constexpr double kChainK = kMalayanRsoInverse.chainK;
constexpr double kChainB = kMalayanRsoInverse.chainB;
constexpr double kChainLonOrigin = kMalayanRsoInverse.chainLongitudeOrigin;
constexpr double kChainCos = kMalayanRsoInverse.chainCos;
constexpr double kChainMinusSin = kMalayanRsoInverse.chainMinusSin;
constexpr double kChainOffsetAlong = kMalayanRsoInverse.chainOffsetAlong;
constexpr double kChainOffsetAcross = kMalayanRsoInverse.chainOffsetAcross;

}  // namespace

MalayanRso::MalayanRso() {
  // asin(-0.6) lies in (-pi/2, 0), and adding 2 pi keeps its sine and cosine, so cos gammaC = 0.8
  // and sin gammaC = -0.6.
  const double gammaC = std::asin(-0.6) + kTwoPi;
  cosGammaC_ = std::cos(gammaC);
  sinGammaC_ = std::sin(gammaC);
  const double e2 = kTwoF - kF * kF;
  e_ = std::sqrt(e2);
  const double sinPhiC = std::sin(kLatCentre);
  const double cosPhiC = std::cos(kLatCentre);
  // B = sqrt(1 + e^2 cos^4 phiC / (1 - e^2)), here taken as a power of one half.
  b_ = std::pow(1.0 + e2 * std::pow(cosPhiC, 4.0) / (1.0 - e2), 0.5);
  a_ = kA * b_ * kK0 * std::sqrt(1.0 - e2) / (1.0 - e2 * (sinPhiC * sinPhiC));
  // t0 uses the held tan argument: pi/4 - phiC/2 is 45 - 4/2 = 43 degrees.
  const double t0 = std::tan(kQuarterPiLessHalfLatCentre) /
                    std::pow((1.0 - e_ * sinPhiC) / (1.0 + e_ * sinPhiC), e_ / 2.0);
  const double d = b_ * std::sqrt(1.0 - e2) / (cosPhiC * std::sqrt(1.0 - e2 * (sinPhiC * sinPhiC)));
  // F takes the positive root; H = F t0^B and G = (F - 1/F)/2 follow from it.
  const double f = d + std::sqrt(d * d - 1.0);
  h_ = f * std::pow(t0, b_);
  const double g = (f - 1.0 / f) / 2.0;
  const double gamma0 = std::asin(std::sin(kAzimuthCentre) / d);
  cosGamma0_ = std::cos(gamma0);
  sinGamma0_ = std::sin(gamma0);
  lambda0_ = kLonCentre - std::asin(g * std::tan(gamma0)) / b_;
  const double e4 = std::pow(e_, 4.0), e6 = std::pow(e_, 6.0), e8 = std::pow(e_, 8.0);
  s2_ = e2 / 2.0 + 5.0 * e4 / 24.0 + e6 / 12.0 + 13.0 * e8 / 360.0;
  s4_ = 7.0 * e4 / 48.0 + 29.0 * e6 / 240.0 + 811.0 * e8 / 11520.0;
  s6_ = 7.0 * e6 / 120.0 + 81.0 * e8 / 1120.0;
  s8_ = 4279.0 * e8 / 161280.0;
}

GridPoint MalayanRso::Forward(const GeodeticDeg& p) const {
  // Division by 180 comes before multiplying by pi, as the header states; the other order can
  // differ in the last bit.
  const double phi = p.latitudeDeg / 180.0 * kPi;
  const double lambda = p.longitudeDeg / 180.0 * kPi;
  const double e = e_, b = b_, a = a_;
  const double eSinPhi = e * std::sin(phi);
  const double t =
      std::tan(kQuarterPi - phi / 2.0) / std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), e / 2.0);
  // Q = H / t^B; S and T are (Q - 1/Q)/2 and (Q + 1/Q)/2.
  const double q = h_ / std::pow(t, b);
  const double s = (q - 1.0 / q) / 2.0;
  const double tt = (q + 1.0 / q) / 2.0;
  const double bDeltaLambda = b * (lambda - lambda0_);
  const double v = std::sin(bDeltaLambda);
  const double u = (-v * cosGamma0_ + s * sinGamma0_) / tt;
  const double vv = a * std::log((1.0 - u) / (1.0 + u)) / (2.0 * b);
  const double uu = (a / b) * std::atan((s * cosGamma0_ + v * sinGamma0_) / std::cos(bDeltaLambda));
  // Skew to rectified with cos 0.8 and sin -0.6: E = 0.8 v - 0.6 u + 40000 chains, N = 0.8 u + 0.6
  // v.
  return {vv * cosGammaC_ + uu * sinGammaC_ + kFalseEasting,
          uu * cosGammaC_ - vv * sinGammaC_ + kFalseNorthing};
}

Geodetic MalayanRso::Reverse(const GridPoint& p) const {
  // Longitude: in chains, with the held constants.
  const double nc = p.northing / kChain;
  const double ec = p.easting / kChain;
  // With E and N in chains and a false easting of 40000 chains, cp = 0.8 N - 0.6 (E - 40000) along
  // the line; the 24000 is that 0.6 * 40000.
  const double cp = kChainCos * nc - kChainMinusSin * ec + kChainOffsetAlong;
  // cq = 0.8 (E - 40000) + 0.6 N across the line, the 32000 being 0.8 * 40000.
  const double cq = kChainCos * ec + kChainMinusSin * nc - kChainOffsetAcross;
  // chainK is B/A per chain, so K cp and K cq stand where Reverse's latitude path has B u / A and
  // B v / A.
  const double lambda =
      kChainLonOrigin -
      std::atan((kChainMinusSin * std::sin(kChainK * cp) - kChainCos * std::sinh(kChainK * cq)) /
                std::cos(kChainK * cp)) /
          kChainB;

  // Latitude: in metres, from the derived constants.
  const double b = b_, a = a_;
  const double ep = p.easting - kInverseFalseEasting;
  const double np = p.northing - kInverseFalseNorthing;
  const double vp = cosGammaC_ * ep - sinGammaC_ * np;
  const double up = cosGammaC_ * np + sinGammaC_ * ep;
  const double qp = std::exp(-b * vp / a);
  const double sp = (qp - 1.0 / qp) / 2.0;
  const double tp = (qp + 1.0 / qp) / 2.0;
  const double vvp = std::sin(b * up / a);
  const double uup = (vvp * cosGammaC_ + sp * sinGammaC_) / tp;
  const double tt = std::pow(h_ / std::sqrt((1.0 + uup) / (1.0 - uup)), 1.0 / b);
  const double chi = kHalfPi - 2.0 * std::atan(tt);
  // The latitude is the series alone, with no iteration after it.
  const double phi = chi + s2_ * std::sin(2.0 * chi) + s4_ * std::sin(4.0 * chi) +
                     s6_ * std::sin(6.0 * chi) + s8_ * std::sin(8.0 * chi);
  return {lambda, phi, 0.0};
}

}  // namespace tanjova
