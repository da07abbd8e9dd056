#pragma once
// Hotine oblique Mercator, variant A (u measured from the natural origin), on any ellipsoid.

#include "geodesy/coordinates.h"

namespace tanjova {

struct ObliqueMercatorDefinition {
  double a;                            // semi-major axis, metres
  double inverseFlattening;            // 1 / f
  double latitudeOfCentre;             // radians
  double longitudeOfCentre;            // radians
  double azimuth;                      // of the initial line at the centre, radians
  double rectifiedToSkew;              // angle from the rectified to the skew grid, radians
  double scale;                        // on the initial line
  double falseEasting, falseNorthing;  // metres
};

class HotineObliqueMercator {
 public:
  explicit HotineObliqueMercator(const ObliqueMercatorDefinition& definition);

  GridPoint Forward(const Geodetic& p) const;  // the height is not used
  Geodetic Reverse(const GridPoint& p) const;  // height 0

  const ObliqueMercatorDefinition& definition() const { return d_; }

 private:
  ObliqueMercatorDefinition d_;
  double e2_, e_;                 // eccentricity squared, eccentricity
  double b_, a_, h_;              // B, A and H of the method
  double halfE_, twoB_;           // e / 2 and 2 B, each the same double as computed in place
  double cosGamma0_, sinGamma0_;  // initial line at the natural origin
  double cosGammaC_, sinGammaC_;  // rectified to skew
  double lambda0_;                // longitude of the natural origin, radians
  double s2_, s4_, s6_, s8_;      // conformal to geodetic latitude, series through e^8
};

}  // namespace tanjova
