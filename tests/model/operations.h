#pragma once
// The named operations of the conversion context: each runs one step of the value engine
// on the context's values and leaves its results in the context, returning 1 (0 where
// noted). Angles in radians unless the name says Deg.

#include "routes/polynomial_sets.h"

namespace tanjova {

// Stores a geodetic result: latitude and longitude in radians and in degrees
// (radians * (180 / pi)), and the height in metres.
void StoreGeodeticResult(double latitude, double longitude, double height);

// Loads the zone's Cassini-Soldner origin for the context's datum year into
// originLatitude/originLongitude (radians). Leaves them for an index outside 1..12.
int LoadCassiniOrigin();

// Cassini-Soldner forward: point and origin to resultX (easting), resultY (northing).
int CassiniForward(double latitude, double longitude, double originLatitude,
                   double originLongitude);
// Cassini-Soldner inverse: origin, then northing and easting (metres), to latitude and
// longitude; height becomes 0.
int CassiniInverse(double originLatitude, double originLongitude, double northing, double easting);

// Malayan RSO forward: degrees to resultX (easting), resultY (northing), resultZ = 0.
int MrsoForward(double latitudeDeg, double longitudeDeg);
// Malayan RSO inverse: northing and easting to latitude and longitude; height becomes 0.
int MrsoInverse(double northing, double easting);

// Geodetic (degrees, metres) to earth-centred X, Y, Z in resultX/Y/Z.
int GeodeticToGeocentric(double latitudeDeg, double longitudeDeg, double height, double a,
                         double f);
// Earth-centred X, Y, Z to latitude, longitude and height by one Bowring step; leaves
// resultX/Y/Z.
int GeocentricToGeodetic(double x, double y, double z, double a, double b, double f);

// Cartesian seven-parameter shifts into resultX/Y/Z.
int ShiftWgs84ToMrt48(double x, double y, double z);    // rotate, then translate
int ShiftMrt48ToWgs84(double x, double y, double z);    // translate, then rotate
int ShiftGdm2000ToWgs84(double x, double y, double z);  // rotate, scale, translate
int ShiftWgs84ToGdm2000(double x, double y, double z);  // translate, rotate, unscale

// Geodetic to cartesian on the source ellipsoid, the shift (left in resultX/Y/Z),
// cartesian to geodetic on the target ellipsoid.
int TransformMrt48ToWgs84(double latitudeDeg, double longitudeDeg, double height, double srcA,
                          double srcF, double dstA, double dstB, double dstF);
int TransformWgs84ToMrt48(double latitudeDeg, double longitudeDeg, double height, double srcA,
                          double srcF, double dstA, double dstB, double dstF);
int TransformGdm2000ToWgs84(double latitudeDeg, double longitudeDeg, double height, double srcA,
                            double srcF, double dstA, double dstB, double dstF);
int TransformWgs84ToGdm2000(double latitudeDeg, double longitudeDeg, double height, double srcA,
                            double srcF, double dstA, double dstB, double dstF);

// Fills the context's polynomial from the zone's set; 0 (block untouched) for an
// index outside 1..12.
int LoadStatePolynomial(double northing);
// Old-Cassini (northing, easting) to RSO resultY/resultX; loads the set itself (0,
// results untouched, for an index outside 1..12).
int CassiniOldToMrso(double northing, double easting);
// RSO (northing, easting) to old-Cassini resultY/resultX by two fixed-point passes
// with the loaded set; resultZ = 0.
int MrsoToCassiniOld(double rsoNorthing, double rsoEasting);

}  // namespace tanjova
