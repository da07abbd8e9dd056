#pragma once
// Cassini-Soldner about one origin, series form, no false easting or northing: on GRS80,
// or on any ellipsoid (its semi-major axis in the grid's unit of length).

#include "geodesy/coordinates.h"

namespace tanjova {

class CassiniSoldner {
 public:
  // The origin in radians.
  CassiniSoldner(double originLatitude, double originLongitude);
  // On the ellipsoid of semi-major axis `a` and flattening `f`.
  CassiniSoldner(double originLatitude, double originLongitude, double a, double f);

  GridPoint Forward(const Geodetic& p) const;  // the height is not used
  Geodetic Reverse(const GridPoint& p) const;  // height 0

  double originLatitude() const { return lat0_; }
  double originLongitude() const { return lon0_; }

 private:
  double MeridianArc(double phi) const;  // metres from the equator
  // The same from the sines of 2 phi, 4 phi and 6 phi, computed by the caller.
  double MeridianArc(double phi, double sin2Phi, double sin4Phi, double sin6Phi) const;

  double lat0_, lon0_;
  double a_;  // semi-major axis, in the grid's unit (metres on GRS80)
  double e2_;
  double oneLessE2_;          // 1 - e2
  double c0_, c2_, c4_, c6_;  // meridian-arc coefficients
  double f2_, f4_, f6_, f8_;  // footpoint series coefficients of sin 2mu .. sin 8mu
  double m0_;                 // meridian arc to the origin, metres
  double aC0_;                // a * c0
  double aOneLessE2_;         // a * (1 - e2)
};

}  // namespace tanjova
