#pragma once

// Malayan RSO (Hotine oblique Mercator on Everest).
// Forward: latitude and longitude in degrees to resultX (easting), resultY (northing),
// resultZ = 0.
int MrsoForward(double latitudeDeg, double longitudeDeg);
// Inverse: northing and easting in metres to latitude and longitude (radians and
// degrees); height becomes 0.
int MrsoInverse(double northing, double easting);
