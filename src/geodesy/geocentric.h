#pragma once
// Geodetic <-> earth-centred cartesian on one ellipsoid; the way back by one Bowring step.
// Defined here, inline, so that a datum shift's whole chain compiles into one function.

#include <cmath>
#include <limits>

#include "geodesy/coordinates.h"
#include "geodesy/ellipsoids.h"

namespace tanjova {

class Geocentric {
 public:
  explicit Geocentric(const Ellipsoid& ellipsoid);

  // Degrees become radians as latitudeDeg / 180 * pi and pi * (longitudeDeg / 180).
  Cartesian Forward(const GeodeticDeg& p) const {
    const double phi = p.latitudeDeg / 180.0 * kPi;
    const double lambda = kPi * (p.longitudeDeg / 180.0);
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double n = a_ / std::sqrt(1.0 - e2_ * (sinPhi * sinPhi));
    return {(n + p.height) * cosPhi * std::cos(lambda), (n + p.height) * cosPhi * std::sin(lambda),
            (n * oneLessE2_ + p.height) * sinPhi};
  }

  // Bowring's formula applied once, without iteration. The one-argument arc tangent
  // finds the longitude modulo 180 degrees, and x / cos(longitude) stands in for the
  // distance from the axis in the height.
  Geodetic Reverse(const Cartesian& p) const {
    double phi = 0.0, lambda = 0.0;
    LatitudeAndLongitude(p, phi, lambda);
    const double sinPhi = std::sin(phi);
    const double n = a_ / std::sqrt(1.0 - e2_ * (sinPhi * sinPhi));
    return {lambda, phi, p.x * (1.0 / std::cos(lambda)) * (1.0 / std::cos(phi)) - n};
  }

  // Reverse's latitude and longitude without its height (NaN), which takes two cosines,
  // a sine and a square root more: for a caller that reads no height.
  Geodetic ReverseWithoutHeight(const Cartesian& p) const {
    double phi = 0.0, lambda = 0.0;
    LatitudeAndLongitude(p, phi, lambda);
    return {lambda, phi, std::numeric_limits<double>::quiet_NaN()};
  }

 private:
  // Reverse's latitude (phi) and longitude (lambda), the two share.
  void LatitudeAndLongitude(const Cartesian& p, double& phi, double& lambda) const {
    const double x = p.x, y = p.y, z = p.z;
    const double r = std::sqrt(x * x + y * y);
    const double theta = std::atan(z * a_ / (r * b_));
    const double sinTheta = std::sin(theta);
    const double cosTheta = std::cos(theta);
    phi = std::atan((z + ep2B_ * (sinTheta * sinTheta * sinTheta)) /
                    (r - e2A_ * (cosTheta * cosTheta * cosTheta)));

    const double toDegrees = 180.0 / kPi;
    lambda = std::atan(y / x);
    if (lambda * toDegrees < 0.0) lambda = kPi * ((lambda * toDegrees + 180.0) / 180.0);
  }

  double a_, b_, f_;
  double e2_;         // first eccentricity squared, as (f + f) - f * f
  double ep2_;        // second eccentricity squared
  double oneLessE2_;  // 1 - e2
  double ep2B_;       // ep2 * b, the product Bowring's latitude takes first
  double e2A_;        // e2 * a, likewise
};

}  // namespace tanjova
