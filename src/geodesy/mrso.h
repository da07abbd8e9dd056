#pragma once
// The Malayan RSO: Hotine oblique Mercator on Everest, as the old grid has always been computed.

#include "geodesy/coordinates.h"

namespace tanjova {

// The constants the inverse holds of its own, as the old grid has always computed it: the
// latitude from the derived constants with these false origin values, the longitude in
// chains.
struct MalayanRsoInverseConstants {
  double falseEastingForLatitude;   // metres
  double falseNorthingForLatitude;  // metres
  double chainK;                    // B/A per chain
  double chainB;
  double chainLongitudeOrigin;  // radians (105.236442875 deg)
  double chainCos, chainMinusSin;
  double chainOffsetAlong;   // chains, 0.6 * 40000
  double chainOffsetAcross;  // chains, 0.8 * 40000
};
inline constexpr MalayanRsoInverseConstants kMalayanRsoInverse{
    804671.0, 0.0,    3.165359608589187e-06, 1.00330320918, 1.83672242125568, 0.8, 0.6,
    24000.0,  32000.0};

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
