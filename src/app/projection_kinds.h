#pragma once
// Whether a projection, named as the window's lists name it, holds latitude and
// longitude (in degrees) rather than a grid of eastings and northings.

#include <string_view>

#include "routes/projections.h"

inline bool IsLatLong(std::string_view projection) {
  const std::optional<Projection> known = ProjectionFromName(projection);
  return known && !IsGrid(*known);
}
