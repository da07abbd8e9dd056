#include "routes/rso_geocentric.h"

namespace tanjova {

namespace {

// Degrees, minutes and seconds to radians.
double Dms(double degrees, double minutes, double seconds) {
  return DegreesToRadians(degrees + minutes / 60.0 + seconds / 3600.0);
}

}  // namespace

ObliqueMercatorDefinition RsoGeocentricDefinition() {
  return {6378137.0,
          298.257222101,
          Dms(4, 0, 0),
          Dms(102, 15, 0),
          Dms(323, 1, 32.86728),
          Dms(323, 7, 48.3685),
          0.99984,
          804671.0,
          0.0};
}

}  // namespace tanjova
