#pragma once
// Which projections hold latitude and longitude (in degrees); the others are grids
// of easting and northing in metres.

#include <algorithm>
#include <array>
#include <string_view>

#include "routes/projections.h"

inline constexpr std::array<std::string_view, 3> kLatLongProjections = {kGdm2000, kMrt48, kWgs84};

inline bool IsLatLong(std::string_view projection) {
  return std::find(kLatLongProjections.begin(), kLatLongProjections.end(), projection) !=
         kLatLongProjections.end();
}
