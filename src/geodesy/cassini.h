#pragma once

// Cassini-Soldner on GRS80, series form, no false easting or northing.
// Forward: point (radians) and origin (radians) to resultX (easting), resultY (northing).
int CassiniForward(double latitude, double longitude, double originLatitude,
                   double originLongitude);
// Inverse: origin (radians), then northing and easting (metres), to latitude and
// longitude (radians and degrees); height becomes 0.
int CassiniInverse(double originLatitude, double originLongitude, double northing, double easting);
