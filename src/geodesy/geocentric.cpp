// Geodetic <-> geocentric: the closed forward form and Bowring's (1976) one-step inverse
// (the per-point steps are inline in the header).
#include "geodesy/geocentric.h"

namespace tanjova {

Geocentric::Geocentric(const Ellipsoid& ellipsoid)
    : a_(ellipsoid.a),
      b_(ellipsoid.b),
      f_(ellipsoid.f),
      e2_((f_ + f_) - f_ * f_),
      ep2_(e2_ / (1.0 - e2_)),
      oneLessE2_(1.0 - e2_),
      ep2B_(ep2_ * b_),
      e2A_(e2_ * a_) {}

}  // namespace tanjova
