#pragma once
// Cassini-Soldner on GRS80 about one origin, series form, no false easting or northing.

#include "geodesy/coordinates.h"

namespace tanjova {

class CassiniSoldner {
 public:
  // The origin in radians.
  CassiniSoldner(double originLatitude, double originLongitude);

  GridPoint Forward(const Geodetic& p) const;  // the height is not used
  Geodetic Reverse(const GridPoint& p) const;  // height 0

  double originLatitude() const { return lat0_; }
  double originLongitude() const { return lon0_; }

 private:
  double MeridianArc(double phi) const;  // metres from the equator

  double lat0_, lon0_;
  double e2_;
  double c0_, c2_, c4_, c6_;  // meridian-arc coefficients
  double f2_, f4_, f6_, f8_;  // footpoint series coefficients of sin 2mu .. sin 8mu
  double m0_;                 // meridian arc to the origin, metres
};

}  // namespace tanjova
