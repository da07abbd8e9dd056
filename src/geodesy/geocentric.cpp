// Geodetic <-> geocentric: the closed forward form and Bowring's (1976) one-step inverse.
#include "geodesy/geocentric.h"

#include <cmath>
#include <limits>

namespace tanjova {

Geocentric::Geocentric(const Ellipsoid& ellipsoid)
    : a_(ellipsoid.a),
      b_(ellipsoid.b),
      f_(ellipsoid.f),
      e2_((f_ + f_) - f_ * f_),
      ep2_(e2_ / (1.0 - e2_)) {}

Cartesian Geocentric::Forward(const GeodeticDeg& p) const {
  const double phi = p.latitudeDeg / 180.0 * kPi;
  const double lambda = kPi * (p.longitudeDeg / 180.0);
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double n = a_ / std::sqrt(1.0 - e2_ * (sinPhi * sinPhi));
  return {(n + p.height) * cosPhi * std::cos(lambda), (n + p.height) * cosPhi * std::sin(lambda),
          (n * (1.0 - e2_) + p.height) * sinPhi};
}

void Geocentric::LatitudeAndLongitude(const Cartesian& p, double& phi, double& lambda) const {
  const double x = p.x, y = p.y, z = p.z;
  const double r = std::sqrt(x * x + y * y);
  const double theta = std::atan(z * a_ / (r * b_));
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  phi = std::atan((z + ep2_ * b_ * (sinTheta * sinTheta * sinTheta)) /
                  (r - e2_ * a_ * (cosTheta * cosTheta * cosTheta)));

  const double toDegrees = 180.0 / kPi;
  lambda = std::atan(y / x);
  if (lambda * toDegrees < 0.0) lambda = kPi * ((lambda * toDegrees + 180.0) / 180.0);
}

Geodetic Geocentric::Reverse(const Cartesian& p) const {
  double phi = 0.0, lambda = 0.0;
  LatitudeAndLongitude(p, phi, lambda);
  const double sinPhi = std::sin(phi);
  const double n = a_ / std::sqrt(1.0 - e2_ * (sinPhi * sinPhi));
  return {lambda, phi, p.x * (1.0 / std::cos(lambda)) * (1.0 / std::cos(phi)) - n};
}

Geodetic Geocentric::ReverseWithoutHeight(const Cartesian& p) const {
  double phi = 0.0, lambda = 0.0;
  LatitudeAndLongitude(p, phi, lambda);
  return {lambda, phi, std::numeric_limits<double>::quiet_NaN()};
}

}  // namespace tanjova
