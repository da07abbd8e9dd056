#pragma once
// A rectangle of a grid's eastings and northings whose every point the grid's reverse
// projection takes inside a latitude/longitude area: a grid point found inside it lies
// inside the area without the reverse being run.

#include <optional>

#include "routes/route.h"
#include "routes/zone_areas.h"

namespace tanjova {

struct GridBox {
  double westM, eastM, southM, northM;  // easting and northing bounds, metres

  // Written so that a NaN lies outside.
  bool Holds(double eastingM, double northingM) const {
    return eastingM >= westM && eastingM <= eastM && northingM >= southM && northingM <= northM;
  }
};

// A box of the grid inside `area`, or nothing where none is found. `reverse` runs from
// the grid to latitude and longitude (its result's `geodetic`), `forward` the other way.
//
// Why it is proven: `reverse` is checked at samples along the box's boundary, each of
// which must lie inside `area` by a margin larger than the reverse can move between two
// samples (see grid_box.cpp), so the whole boundary's image lies inside `area`. The
// reverse is a continuous one-to-one map on the box, so the image of the box is the
// region bounded by the image of its boundary, which lies in the convex hull of that
// boundary's image, hence in the (convex) latitude/longitude rectangle `area`. The margin
// also dwarfs the rounding of the computed reverse.
std::optional<GridBox> ProvenGridBox(const Route& reverse, const Route& forward,
                                     const AreaOfUse& area);

}  // namespace tanjova
