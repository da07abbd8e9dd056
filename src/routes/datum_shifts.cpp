// The datums' published shift parameters, rotations in radians, each set stored for
// the direction its shift runs forward.
#include "routes/datum_shifts.h"

#include "geodesy/ellipsoids.h"

namespace tanjova {

// Forward runs WGS84 to MRT48; the rotations are in radians.
constexpr ShiftParameters kMrt48ShiftParameters{379.77603,
                                                -775.38371,
                                                86.60926,
                                                1.25893507828438e-05,
                                                1.01914138347079e-05,
                                                -5.87292142581426e-05,
                                                1.0};
constexpr ShiftParameters kGdm2000ShiftParameters{1.69276,
                                                  -1.92994,
                                                  2.07108,
                                                  1.70412008910002e-07,
                                                  -1.38559750061105e-07,
                                                  -2.99130041244584e-08,
                                                  1.00000024859};

// Built anew on each call. The ellipsoids are passed in the order of the forward direction (WGS84,
// then Everest), as datum_shifts.h gives it.
SevenParameterShift Mrt48Shift() {
  return SevenParameterShift(kMrt48ShiftParameters, kWgs84Ellipsoid, kEverest);
}

// Forward runs GDM2000 to WGS84, so the ellipsoids come as GRS80, then WGS84.
SevenParameterShift Gdm2000Shift() {
  return SevenParameterShift(kGdm2000ShiftParameters, kGrs80, kWgs84Ellipsoid);
}

}  // namespace tanjova
