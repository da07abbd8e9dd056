// Seven-parameter (Helmert) shift, coordinate-frame rotation (EPSG method 1032 convention);
// the parameter sets are the datums' published ones, held by the route catalogue.
#include "geodesy/datum_shift.h"

#include <cmath>

namespace tanjova {

SevenParameterShift::SevenParameterShift(const ShiftParameters& parameters, const Ellipsoid& from,
                                         const Ellipsoid& to)
    : s_(parameters), from_(from), to_(to) {
  // Only the three rotation angles enter R; all three at zero give the identity.
  const double cx = std::cos(s_.wx), sx = std::sin(s_.wx);
  const double cy = std::cos(s_.wy), sy = std::sin(s_.wy);
  const double cz = std::cos(s_.wz), sz = std::sin(s_.wz);
  r_[0][0] = cz * cy;
  r_[0][1] = -sz * cy;
  r_[0][2] = sy;
  r_[1][0] = cz * sy * sx + sz * cx;
  r_[1][1] = cz * cx - sz * sy * sx;
  r_[1][2] = -cy * sx;
  r_[2][0] = sz * sx - cz * sy * cx;
  r_[2][1] = sz * sy * cx + cz * sx;
  r_[2][2] = cy * cx;
}

Cartesian SevenParameterShift::Forward(const Cartesian& p) const {
  // Indexing r_[k][i] walks down R's column i, so this multiplies by R transposed and then scales.
  const double r1 = (r_[0][0] * p.x + r_[1][0] * p.y + r_[2][0] * p.z) * s_.scale;
  const double r2 = (r_[0][1] * p.x + r_[1][1] * p.y + r_[2][1] * p.z) * s_.scale;
  const double r3 = (r_[0][2] * p.x + r_[1][2] * p.y + r_[2][2] * p.z) * s_.scale;
  return {r1 + s_.tx, r2 + s_.ty, r3 + s_.tz};
}

Cartesian SevenParameterShift::Reverse(const Cartesian& p) const {
  const double d1 = p.x - s_.tx, d2 = p.y - s_.ty, d3 = p.z - s_.tz;
  // Here each sum runs along a row, multiplying by R itself. Since R is orthonormal, this undoes
  // Forward's R transposed.
  return {(r_[0][0] * d1 + r_[0][1] * d2 + r_[0][2] * d3) / s_.scale,
          (r_[1][0] * d1 + r_[1][1] * d2 + r_[1][2] * d3) / s_.scale,
          (r_[2][0] * d1 + r_[2][1] * d2 + r_[2][2] * d3) / s_.scale};
}

Geodetic SevenParameterShift::Forward(const GeodeticDeg& p) const {
  // Degrees on the source ellipsoid become cartesian, are shifted, and come back as radians on the
  // target ellipsoid.
  return to_.Reverse(Forward(from_.Forward(p)));
}

Geodetic SevenParameterShift::Reverse(const GeodeticDeg& p) const {
  // The same chain run backwards: the input lies on the target ellipsoid and the result on the
  // source.
  return from_.Reverse(Reverse(to_.Forward(p)));
}

Geodetic SevenParameterShift::ForwardWithoutHeight(const GeodeticDeg& p) const {
  return to_.ReverseWithoutHeight(Forward(from_.Forward(p)));
}

Geodetic SevenParameterShift::ReverseWithoutHeight(const GeodeticDeg& p) const {
  return from_.ReverseWithoutHeight(Reverse(to_.Forward(p)));
}

}  // namespace tanjova
