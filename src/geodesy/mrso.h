#pragma once
// The Malayan RSO: Hotine oblique Mercator on Everest, as the old grid has always been computed.

#include "geodesy/coordinates.h"

namespace tanjova {

class MalayanRso {
 public:
  MalayanRso();

  // Degrees become radians as degrees / 180 * pi. False easting 804671.2996 m.
  GridPoint Forward(const GeodeticDeg& p) const;
  // The longitude from held constants in chains, the latitude from the derived
  // constants with a false easting of 804671.0 m; height 0.
  Geodetic Reverse(const GridPoint& p) const;

 private:
  double cosGammaC_, sinGammaC_;  // rectification angle
  double e_, b_, a_, h_;
  double cosGamma0_, sinGamma0_;  // central-line azimuth at the natural origin
  double lambda0_;                // longitude of the natural origin
  double s2_, s4_, s6_, s8_;      // conformal-to-geodetic series coefficients
};

}  // namespace tanjova
