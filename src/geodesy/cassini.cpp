#include "geodesy/cassini.h"

#include <cmath>

#include "geodesy/angles.h"
#include "routes/conversion_context.h"

namespace {

// This projection's own ellipsoid constants (GRS80), held.
constexpr double kA = 6378137.0;
constexpr double kF = 0.00335281068119356;
constexpr double kTwoF = 0.00670562136238712;
constexpr double kFalseEasting = 0.0;
constexpr double kFalseNorthing = 0.0;

// Everything derived from the held constants. The values never change, so they are
// computed once, by the same expressions, in the same order as a per-call evaluation.
struct CassiniConstants {
  double e2, e, e4, e6;
  double c0, c2, c4, c6;  // meridian-arc coefficients
  double e1;              // footpoint series parameter
  double f2, f4, f6, f8;  // footpoint series coefficients of sin 2mu .. sin 8mu
};

CassiniConstants DeriveConstants() {
  CassiniConstants k;
  k.e2 = kTwoF - kF * kF;
  k.e = std::sqrt(k.e2);
  k.e4 = std::pow(k.e, 4.0);
  k.e6 = std::pow(k.e, 6.0);
  k.c0 = 1.0 - k.e2 * 0.25 - 3.0 * k.e4 * 0.015625 - 5.0 * k.e6 * 0.00390625;
  k.c2 = 3.0 * k.e2 * 0.125 + 3.0 * k.e4 * 0.03125 + 45.0 * k.e6 * 0.0009765625;
  k.c4 = 15.0 * k.e4 * 0.00390625 + 45.0 * k.e6 * 0.0009765625;
  k.c6 = 35.0 * k.e6 / 3072.0;
  const double root = std::sqrt(1.0 - k.e2);
  k.e1 = (1.0 - root) / (1.0 + root);
  const double e1 = k.e1, e1sq = e1 * e1, e1cu = e1 * e1 * e1, e1qu = e1 * e1 * e1 * e1;
  k.f2 = 3.0 * e1 * 0.5 - 27.0 * e1cu * 0.03125;
  k.f4 = 21.0 * e1sq * 0.0625 - 55.0 * e1qu * 0.03125;
  k.f6 = 151.0 * e1cu / 96.0;
  k.f8 = 1097.0 * e1qu * 0.001953125;
  return k;
}

const CassiniConstants kC = DeriveConstants();

// Meridian arc from the equator to latitude phi, metres.
double MeridianArc(double phi) {
  return kA * (kC.c0 * phi - kC.c2 * std::sin(2.0 * phi) + kC.c4 * std::sin(4.0 * phi) -
               kC.c6 * std::sin(6.0 * phi));
}

// The arc to the zone origin, kept for the last origin asked for: consecutive points
// of a job share one origin.
double MeridianArcToOrigin(double originLatitude) {
  static thread_local double lastOrigin = std::nan("");
  static thread_local double lastArc = 0.0;
  if (originLatitude != lastOrigin) {
    lastArc = MeridianArc(originLatitude);
    lastOrigin = originLatitude;
  }
  return lastArc;
}

}  // namespace

int CassiniForward(double latitude, double longitude, double originLatitude,
                   double originLongitude) {
  const double e2 = kC.e2;
  const double sinPhi = std::sin(latitude);
  const double cosPhi = std::cos(latitude);
  const double tanPhi = std::tan(latitude);
  const double a = cosPhi * (longitude - originLongitude);
  const double t = tanPhi * tanPhi;
  const double c = e2 * (cosPhi * cosPhi) / (1.0 - e2);
  const double n = kA / std::sqrt(1.0 - e2 * (sinPhi * sinPhi));
  const double a2 = a * a, a3 = a2 * a, a4 = a3 * a, a5 = a4 * a;

  g_context.resultX = n * (a - t * a3 / 6.0 - (8.0 - t + 8.0 * c) * t * a5 / 120.0);
  const double m = MeridianArc(latitude);
  const double m0 = MeridianArcToOrigin(originLatitude);
  g_context.resultY = (m - m0) + n * tanPhi * (a2 * 0.5 + (5.0 - t + 6.0 * c) * a4 / 24.0);
  return 1;
}

int CassiniInverse(double originLatitude, double originLongitude, double northing, double easting) {
  const double e2 = kC.e2;
  const double m0 = MeridianArcToOrigin(originLatitude);
  const double m1 = m0 + (northing - kFalseNorthing);
  const double mu = m1 / (kA * kC.c0);
  const double phi1 = mu + kC.f2 * std::sin(2.0 * mu) + kC.f4 * std::sin(4.0 * mu) +
                      kC.f6 * std::sin(6.0 * mu) + kC.f8 * std::sin(8.0 * mu);

  const double sinPhi1 = std::sin(phi1);
  const double tanPhi1 = std::tan(phi1);
  const double w = 1.0 - e2 * (sinPhi1 * sinPhi1);
  const double n1 = kA / std::sqrt(w);
  const double t1 = tanPhi1 * tanPhi1;
  const double r1 = kA * (1.0 - e2) / std::pow(w, 1.5);
  const double d = (easting - kFalseEasting) / n1;
  const double d2 = d * d, d3 = d2 * d, d4 = d3 * d, d5 = d4 * d;

  const double phi = phi1 - (n1 * tanPhi1 / r1) * (d2 * 0.5 - (1.0 + 3.0 * t1) * d4 / 24.0);
  const double lambda =
      originLongitude + (d - t1 * d3 / 3.0 + (1.0 + 3.0 * t1) * t1 * d5 / 15.0) / std::cos(phi1);

  StoreGeodeticResult(phi, lambda, 0.0);
  return 1;
}
