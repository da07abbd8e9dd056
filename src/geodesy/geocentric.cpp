#include "geodesy/geocentric.h"

#include <cmath>

#include "geodesy/angles.h"
#include "routes/conversion_context.h"

int GeodeticToGeocentric(double latitudeDeg, double longitudeDeg, double height, double a,
                         double f) {
  const double phi = latitudeDeg / 180.0 * kPi;
  const double lambda = kPi * (longitudeDeg / 180.0);
  const double e2 = (f + f) - f * f;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double n = a / std::sqrt(1.0 - e2 * (sinPhi * sinPhi));
  g_context.resultX = (n + height) * cosPhi * std::cos(lambda);
  g_context.resultY = (n + height) * cosPhi * std::sin(lambda);
  g_context.resultZ = (n * (1.0 - e2) + height) * sinPhi;
  return 1;
}

// Bowring's formula applied once, without iteration.
int GeocentricToGeodetic(double x, double y, double z, double a, double b, double f) {
  const double p = std::sqrt(x * x + y * y);
  const double theta = std::atan(z * a / (p * b));
  const double e2 = (f + f) - f * f;
  const double ep2 = e2 / (1.0 - e2);
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  const double phi = std::atan((z + ep2 * b * (sinTheta * sinTheta * sinTheta)) /
                               (p - e2 * a * (cosTheta * cosTheta * cosTheta)));
  const double sinPhi = std::sin(phi);
  const double n = a / std::sqrt(1.0 - e2 * (sinPhi * sinPhi));

  const double toDegrees = 180.0 / kPi;
  // One-argument arc tangent: the longitude is found modulo 180 degrees.
  double lambda = std::atan(y / x);
  if (lambda * toDegrees < 0.0) lambda = kPi * ((lambda * toDegrees + 180.0) / 180.0);

  // x / cos(lambda) stands in for p.
  StoreGeodeticResult(phi, lambda, x * (1.0 / std::cos(lambda)) * (1.0 / std::cos(phi)) - n);
  return 1;
}
