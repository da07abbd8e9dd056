#pragma once
// Geodetic <-> earth-centred cartesian on one ellipsoid; the way back by one Bowring step.

#include "geodesy/coordinates.h"
#include "geodesy/ellipsoids.h"

namespace tanjova {

class Geocentric {
 public:
  explicit Geocentric(const Ellipsoid& ellipsoid);

  // Degrees become radians as latitudeDeg / 180 * pi and pi * (longitudeDeg / 180).
  Cartesian Forward(const GeodeticDeg& p) const;

  // Bowring's formula applied once, without iteration. The one-argument arc tangent
  // finds the longitude modulo 180 degrees, and x / cos(longitude) stands in for the
  // distance from the axis in the height.
  Geodetic Reverse(const Cartesian& p) const;

  // Reverse's latitude and longitude without its height (NaN), which takes two cosines,
  // a sine and a square root more: for a caller that reads no height.
  Geodetic ReverseWithoutHeight(const Cartesian& p) const;

 private:
  // Reverse's latitude (phi) and longitude (lambda), the two share.
  void LatitudeAndLongitude(const Cartesian& p, double& phi, double& lambda) const;

  double a_, b_, f_;
  double e2_;   // first eccentricity squared, as (f + f) - f * f
  double ep2_;  // second eccentricity squared
};

}  // namespace tanjova
