#include "geodesy/mrso.h"

#include <cmath>

#include "geodesy/angles.h"
#include "routes/conversion_context.h"

namespace {

// Defining constants of the Malayan RSO, held.
constexpr double kA = 6377304.063;  // Everest semi-major axis, m
constexpr double kF = 0.00332444929666289;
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
constexpr double kInverseFalseEasting = 804671.0;  // the latitude half of the inverse
constexpr double kInverseFalseNorthing = 0.0;
constexpr double kChainMetres = 20.11678249;

// The longitude half of the inverse works in chains with its own held constants.
constexpr double kChainK = 3.165359608589187e-06;  // B/A per chain
constexpr double kChainB = 1.00330320918;
constexpr double kChainLonOrigin = 1.83672242125568;  // 105.236442875 deg
constexpr double kChainCos = 0.8;
constexpr double kChainMinusSin = 0.6;
constexpr double kChainOffsetAlong = 24000.0;   // 0.6 * 40000 chains
constexpr double kChainOffsetAcross = 32000.0;  // 0.8 * 40000 chains

// Quantities derived from the defining constants. They never change, so they are
// computed once, by the same expressions a per-call evaluation would use.
struct RsoConstants {
  double gammaC, cosGammaC, sinGammaC;  // rectification angle
  double e2, e, b, a, t0, d, f, h, g;
  double gamma0, cosGamma0, sinGamma0;  // central-line azimuth at the natural origin
  double lambda0;                       // longitude of the natural origin
  double s2, s4, s6, s8;                // conformal-to-geodetic series coefficients
};

RsoConstants DeriveConstants() {
  RsoConstants k;
  k.gammaC = std::asin(-0.6) + kTwoPi;
  k.cosGammaC = std::cos(k.gammaC);
  k.sinGammaC = std::sin(k.gammaC);
  k.e2 = kTwoF - kF * kF;
  k.e = std::sqrt(k.e2);
  const double sinPhiC = std::sin(kLatCentre);
  const double cosPhiC = std::cos(kLatCentre);
  k.b = std::pow(1.0 + k.e2 * std::pow(cosPhiC, 4.0) / (1.0 - k.e2), 0.5);
  k.a = kA * k.b * kK0 * std::sqrt(1.0 - k.e2) / (1.0 - k.e2 * (sinPhiC * sinPhiC));
  k.t0 = std::tan(kQuarterPiLessHalfLatCentre) /
         std::pow((1.0 - k.e * sinPhiC) / (1.0 + k.e * sinPhiC), k.e / 2.0);
  k.d = k.b * std::sqrt(1.0 - k.e2) / (cosPhiC * std::sqrt(1.0 - k.e2 * (sinPhiC * sinPhiC)));
  k.f = k.d + std::sqrt(k.d * k.d - 1.0);
  k.h = k.f * std::pow(k.t0, k.b);
  k.g = (k.f - 1.0 / k.f) / 2.0;
  k.gamma0 = std::asin(std::sin(kAzimuthCentre) / k.d);
  k.cosGamma0 = std::cos(k.gamma0);
  k.sinGamma0 = std::sin(k.gamma0);
  k.lambda0 = kLonCentre - std::asin(k.g * std::tan(k.gamma0)) / k.b;
  const double e2 = k.e2;
  const double e4 = std::pow(k.e, 4.0), e6 = std::pow(k.e, 6.0), e8 = std::pow(k.e, 8.0);
  k.s2 = e2 / 2.0 + 5.0 * e4 / 24.0 + e6 / 12.0 + 13.0 * e8 / 360.0;
  k.s4 = 7.0 * e4 / 48.0 + 29.0 * e6 / 240.0 + 811.0 * e8 / 11520.0;
  k.s6 = 7.0 * e6 / 120.0 + 81.0 * e8 / 1120.0;
  k.s8 = 4279.0 * e8 / 161280.0;
  return k;
}

const RsoConstants kR = DeriveConstants();

}  // namespace

// Hotine oblique Mercator, u measured from the natural origin.
int MrsoForward(double latitudeDeg, double longitudeDeg) {
  const double phi = latitudeDeg / 180.0 * kPi;
  const double lambda = longitudeDeg / 180.0 * kPi;
  const double e = kR.e, b = kR.b, a = kR.a;
  const double eSinPhi = e * std::sin(phi);
  const double t =
      std::tan(kQuarterPi - phi / 2.0) / std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), e / 2.0);
  const double q = kR.h / std::pow(t, b);
  const double s = (q - 1.0 / q) / 2.0;
  const double tt = (q + 1.0 / q) / 2.0;
  const double bDeltaLambda = b * (lambda - kR.lambda0);
  const double v = std::sin(bDeltaLambda);
  const double u = (-v * kR.cosGamma0 + s * kR.sinGamma0) / tt;
  const double vv = a * std::log((1.0 - u) / (1.0 + u)) / (2.0 * b);
  const double uu =
      (a / b) * std::atan((s * kR.cosGamma0 + v * kR.sinGamma0) / std::cos(bDeltaLambda));
  g_context.resultX = vv * kR.cosGammaC + uu * kR.sinGammaC + kFalseEasting;
  g_context.resultY = uu * kR.cosGammaC - vv * kR.sinGammaC + kFalseNorthing;
  g_context.resultZ = 0.0;
  return 1;
}

int MrsoInverse(double northing, double easting) {
  // Longitude: in chains, with the held constants.
  const double nc = northing / kChainMetres;
  const double ec = easting / kChainMetres;
  const double p = kChainCos * nc - kChainMinusSin * ec + kChainOffsetAlong;
  const double q = kChainCos * ec + kChainMinusSin * nc - kChainOffsetAcross;
  const double lambda =
      kChainLonOrigin -
      std::atan((kChainMinusSin * std::sin(kChainK * p) - kChainCos * std::sinh(kChainK * q)) /
                std::cos(kChainK * p)) /
          kChainB;

  // Latitude: in metres, from the derived constants.
  const double b = kR.b, a = kR.a;
  const double ep = easting - kInverseFalseEasting;
  const double np = northing - kInverseFalseNorthing;
  const double vp = kR.cosGammaC * ep - kR.sinGammaC * np;
  const double up = kR.cosGammaC * np + kR.sinGammaC * ep;
  const double qp = std::exp(-b * vp / a);
  const double sp = (qp - 1.0 / qp) / 2.0;
  const double tp = (qp + 1.0 / qp) / 2.0;
  const double vvp = std::sin(b * up / a);
  const double uup = (vvp * kR.cosGammaC + sp * kR.sinGammaC) / tp;
  const double tt = std::pow(kR.h / std::sqrt((1.0 + uup) / (1.0 - uup)), 1.0 / b);
  const double chi = kHalfPi - 2.0 * std::atan(tt);
  const double phi = chi + kR.s2 * std::sin(2.0 * chi) + kR.s4 * std::sin(4.0 * chi) +
                     kR.s6 * std::sin(6.0 * chi) + kR.s8 * std::sin(8.0 * chi);

  StoreGeodeticResult(phi, lambda, 0.0);
  return 1;
}
