#pragma once
// The three ellipsoids of the datums, Everest 1830 (1967 definition, EPSG:7016) for MRT48,
// WGS 84 (EPSG:7030) and GRS 1980 (EPSG:7019) for GDM2000: a and 1/f as defined, with f
// and b as the conversions have always held them.

namespace tanjova {

// b is held on its own, never derived from a and f.
struct Ellipsoid {
  double a;                  // semi-major axis, metres
  double f;                  // flattening, as held
  double b;                  // semi-minor axis, metres, as held
  double inverseFlattening;  // 1/f as defined
};

inline constexpr Ellipsoid kEverest{6377304.063, 0.003324449296662885, 6356103.038993155, 300.8017};
inline constexpr Ellipsoid kWgs84Ellipsoid{6378137.0, 0.0033528106647474805, 6356752.31414,
                                           298.257223563};
inline constexpr Ellipsoid kGrs80{6378137.0, 0.0033528106811935607, 6356752.314140284,
                                  298.257222101};

}  // namespace tanjova
