#pragma once
// RSO Geocentric for Peninsular: GDM2000 / Peninsula RSO, EPSG:3375.

#include "geodesy/hotine_oblique_mercator.h"

namespace tanjova {

// Hotine oblique Mercator variant A on GRS80 (a = 6378137 m, 1/f = 298.257222101): centre
// 4 N 102 15 E, azimuth of the initial line 323 01 32.86728, rectified to skew
// 323 07 48.3685, scale 0.99984 on the initial line, false easting 804671 m, false
// northing 0 m.
ObliqueMercatorDefinition RsoGeocentricDefinition();

}  // namespace tanjova
