#pragma once
// The three ellipsoids of the datums: Everest (MRT48), WGS84 and GRS80 (GDM2000), with
// a, f and b as the conversions have always held them.

namespace tanjova {

// b is held on its own, never derived from a and f.
struct Ellipsoid {
  double a;  // semi-major axis, metres
  double f;  // flattening
  double b;  // semi-minor axis, metres
};

inline constexpr Ellipsoid kEverest{6377304.063, 0.003324449296662885, 6356103.038993155};
inline constexpr Ellipsoid kWgs84Ellipsoid{6378137.0, 0.0033528106647474805, 6356752.31414};
inline constexpr Ellipsoid kGrs80{6378137.0, 0.0033528106811935607, 6356752.314140284};

}  // namespace tanjova
