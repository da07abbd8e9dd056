#pragma once

// Geodetic (degrees, metres) to earth-centred X, Y, Z in resultX/Y/Z. Returns 1.
int GeodeticToGeocentric(double latitudeDeg, double longitudeDeg, double height, double a,
                         double f);

// Earth-centred X, Y, Z to latitude, longitude (radians and degrees) and height by
// one Bowring step; longitude is found modulo 180 degrees. Leaves resultX/Y/Z. Returns 1.
int GeocentricToGeodetic(double x, double y, double z, double a, double b, double f);
