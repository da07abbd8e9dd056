#pragma once
// Seven-parameter datum shift between two ellipsoids, coordinate-frame rotation convention.

#include "geodesy/coordinates.h"
#include "geodesy/ellipsoids.h"
#include "geodesy/geocentric.h"

namespace tanjova {

struct ShiftParameters {
  double tx, ty, tz;  // metres
  double wx, wy, wz;  // radians, about X, Y, Z
  double scale;       // 1 + ppm / 1e6; exactly 1 for a set without scale
};

// The shift from the datum of `from` to the datum of `to`, with its parameters as stored
// for that direction: P_to = scale * R^T * P_from + T, where R = Rx(wx) * Ry(wy) * Rz(wz).
// The reverse runs P_from = R * (P_to - T) / scale.
class SevenParameterShift {
 public:
  SevenParameterShift(const ShiftParameters& parameters, const Ellipsoid& from,
                      const Ellipsoid& to);

  Cartesian Forward(const Cartesian& p) const;  // rotate, scale, translate
  Cartesian Reverse(const Cartesian& p) const;  // translate, rotate, unscale

  // Geodetic to cartesian on the one ellipsoid, the shift, cartesian to geodetic on
  // the other.
  Geodetic Forward(const GeodeticDeg& p) const;
  Geodetic Reverse(const GeodeticDeg& p) const;
  // The same without the height they end with (NaN), for a caller that reads none.
  Geodetic ForwardWithoutHeight(const GeodeticDeg& p) const;
  Geodetic ReverseWithoutHeight(const GeodeticDeg& p) const;

  const ShiftParameters& parameters() const { return s_; }

 private:
  ShiftParameters s_;
  double r_[3][3];  // R, built once from the parameters' angles
  Geocentric from_, to_;
};

}  // namespace tanjova
