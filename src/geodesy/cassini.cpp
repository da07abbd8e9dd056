// Cassini-Soldner, the series of Snyder's "Map Projections: A Working Manual" (1987), chapter 13,
// on GRS80 with a and f as this projection has always held them.
#include "geodesy/cassini.h"

#include <cmath>

#include "geodesy/ellipsoids.h"

namespace tanjova {

namespace {

// The flattening as this projection holds it: a 15-digit f that differs from the
// ellipsoid table's held GRS80 f in the last digits. (Its double, 0.00670562136238712,
// is 2.0 * kF exactly.)
constexpr double kF = 0.00335281068119356;
static_assert(2.0 * kF == 0.00670562136238712);
constexpr double kFalseEasting = 0.0;
constexpr double kFalseNorthing = 0.0;

}  // namespace

CassiniSoldner::CassiniSoldner(double originLatitude, double originLongitude)
    : CassiniSoldner(originLatitude, originLongitude, kGrs80.a, kF) {}

CassiniSoldner::CassiniSoldner(double originLatitude, double originLongitude, double a, double f)
    : lat0_(originLatitude), lon0_(originLongitude), a_(a) {
  e2_ = 2.0 * f - f * f;
  oneLessE2_ = 1.0 - e2_;
  const double e = std::sqrt(e2_);
  const double e4 = std::pow(e, 4.0);
  const double e6 = std::pow(e, 6.0);
  c0_ = 1.0 - e2_ * 0.25 - 3.0 * e4 * 0.015625 - 5.0 * e6 * 0.00390625;
  c2_ = 3.0 * e2_ * 0.125 + 3.0 * e4 * 0.03125 + 45.0 * e6 * 0.0009765625;
  c4_ = 15.0 * e4 * 0.00390625 + 45.0 * e6 * 0.0009765625;
  c6_ = 35.0 * e6 / 3072.0;
  const double root = std::sqrt(1.0 - e2_);
  const double e1 = (1.0 - root) / (1.0 + root);
  const double e1sq = e1 * e1, e1cu = e1 * e1 * e1, e1qu = e1 * e1 * e1 * e1;
  f2_ = 3.0 * e1 * 0.5 - 27.0 * e1cu * 0.03125;
  f4_ = 21.0 * e1sq * 0.0625 - 55.0 * e1qu * 0.03125;
  f6_ = 151.0 * e1cu / 96.0;
  f8_ = 1097.0 * e1qu * 0.001953125;
  m0_ = MeridianArc(lat0_);
  aC0_ = a_ * c0_;
  aOneLessE2_ = a_ * (1.0 - e2_);
}

double CassiniSoldner::MeridianArc(double phi) const {
  return MeridianArc(phi, std::sin(2.0 * phi), std::sin(4.0 * phi), std::sin(6.0 * phi));
}

double CassiniSoldner::MeridianArc(double phi, double sin2Phi, double sin4Phi,
                                   double sin6Phi) const {
  return a_ * (c0_ * phi - c2_ * sin2Phi + c4_ * sin4Phi - c6_ * sin6Phi);
}

GridPoint CassiniSoldner::Forward(const Geodetic& p) const {
  const double e2 = e2_;
  // Every sine, cosine and tangent first: the values computed between calls of the
  // library would otherwise be saved and loaded around each call.
  const double phi = p.latitude;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double tanPhi = std::tan(phi);
  const double sin2Phi = std::sin(2.0 * phi);
  const double sin4Phi = std::sin(4.0 * phi);
  const double sin6Phi = std::sin(6.0 * phi);
  const double a = cosPhi * (p.longitude - lon0_);
  const double t = tanPhi * tanPhi;
  const double c = e2 * (cosPhi * cosPhi) / oneLessE2_;
  const double n = a_ / std::sqrt(1.0 - e2 * (sinPhi * sinPhi));
  const double a2 = a * a, a3 = a2 * a, a4 = a3 * a, a5 = a4 * a;

  const double x = n * (a - t * a3 / 6.0 - (8.0 - t + 8.0 * c) * t * a5 / 120.0);
  const double m = MeridianArc(phi, sin2Phi, sin4Phi, sin6Phi);
  const double y = (m - m0_) + n * tanPhi * (a2 * 0.5 + (5.0 - t + 6.0 * c) * a4 / 24.0);
  return {x, y};
}

Geodetic CassiniSoldner::Reverse(const GridPoint& p) const {
  const double e2 = e2_;
  const double m1 = m0_ + (p.northing - kFalseNorthing);
  const double mu = m1 / aC0_;
  const double phi1 = mu + f2_ * std::sin(2.0 * mu) + f4_ * std::sin(4.0 * mu) +
                      f6_ * std::sin(6.0 * mu) + f8_ * std::sin(8.0 * mu);

  const double sinPhi1 = std::sin(phi1);
  const double tanPhi1 = std::tan(phi1);
  const double w = 1.0 - e2 * (sinPhi1 * sinPhi1);
  const double n1 = a_ / std::sqrt(w);
  const double t1 = tanPhi1 * tanPhi1;
  const double r1 = aOneLessE2_ / std::pow(w, 1.5);
  const double d = (p.easting - kFalseEasting) / n1;
  const double d2 = d * d, d3 = d2 * d, d4 = d3 * d, d5 = d4 * d;

  const double phi = phi1 - (n1 * tanPhi1 / r1) * (d2 * 0.5 - (1.0 + 3.0 * t1) * d4 / 24.0);
  const double lambda =
      lon0_ + (d - t1 * d3 / 3.0 + (1.0 + 3.0 * t1) * t1 * d5 / 15.0) / std::cos(phi1);
  return {lambda, phi, 0.0};
}

}  // namespace tanjova
