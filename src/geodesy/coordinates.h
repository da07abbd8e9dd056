#pragma once
// The values the geodesy takes and returns: east before north, radians unless the
// name says Deg, metres for lengths.

#include "geodesy/angles.h"

namespace tanjova {

// A geodetic position in radians; the height above the ellipsoid in metres.
struct Geodetic {
  double longitude = 0.0;  // radians
  double latitude = 0.0;   // radians
  double height = 0.0;     // metres
};

// A geodetic position in decimal degrees, as the files hold it.
struct GeodeticDeg {
  double longitudeDeg = 0.0;
  double latitudeDeg = 0.0;
  double height = 0.0;  // metres
};

// A point on a projected grid, metres.
struct GridPoint {
  double easting = 0.0;
  double northing = 0.0;
};

// Earth-centred, earth-fixed X, Y, Z, metres.
struct Cartesian {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Each angle times (180 / pi); the height as it is.
inline GeodeticDeg ToDegrees(const Geodetic& p) {
  return {RadiansToDegrees(p.longitude), RadiansToDegrees(p.latitude), p.height};
}

// Each angle as (degrees / 180) * pi; the height as it is.
inline Geodetic ToRadians(const GeodeticDeg& p) {
  return {DegreesToRadians(p.longitudeDeg), DegreesToRadians(p.latitudeDeg), p.height};
}

}  // namespace tanjova
