/*
 * Builds the oblique Mercator definition of RSO Geocentric on GRS 1980 from fixed constants, with
 * its angles given in degrees, minutes and seconds and converted to radians.
 */
#include "routes/rso_geocentric.h"

#include "geodesy/ellipsoids.h"

namespace tanjova {

namespace {

// Degrees, minutes and seconds to radians.
double Dms(double degrees, double minutes, double seconds) {
  // For example, 102 15 0 becomes 102.25 degrees before it is converted to radians.
  return DegreesToRadians(degrees + minutes / 60.0 + seconds / 3600.0);
}

}  // namespace

ObliqueMercatorDefinition RsoGeocentricDefinition() {
  return {kGrs80.a,
          kGrs80.inverseFlattening,
          Dms(4, 0, 0),
          Dms(102, 15, 0),
          Dms(323, 1, 32.86728),
          Dms(323, 7, 48.3685),
          0.99984,
          804671.0,
          0.0};
}

}  // namespace tanjova
