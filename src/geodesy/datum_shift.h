#pragma once

// Cartesian seven-parameter shifts; each writes resultX/Y/Z and returns 1.
int ShiftWgs84ToMrt48(double x, double y, double z);    // rotate, then translate
int ShiftMrt48ToWgs84(double x, double y, double z);    // translate, then rotate
int ShiftGdm2000ToWgs84(double x, double y, double z);  // rotate, scale, translate
int ShiftWgs84ToGdm2000(double x, double y, double z);  // translate, rotate, unscale

// Geodetic to cartesian on the source ellipsoid, the shift, cartesian to geodetic on
// the target ellipsoid. Each returns 1.
int TransformMrt48ToWgs84(double latitudeDeg, double longitudeDeg, double height, double srcA,
                          double srcF, double dstA, double dstB, double dstF);
int TransformWgs84ToMrt48(double latitudeDeg, double longitudeDeg, double height, double srcA,
                          double srcF, double dstA, double dstB, double dstF);
int TransformGdm2000ToWgs84(double latitudeDeg, double longitudeDeg, double height, double srcA,
                            double srcF, double dstA, double dstB, double dstF);
int TransformWgs84ToGdm2000(double latitudeDeg, double longitudeDeg, double height, double srcA,
                            double srcF, double dstA, double dstB, double dstF);
