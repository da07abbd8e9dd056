#include "geodesy/datum_shift.h"

#include <cmath>

#include "geodesy/geocentric.h"
#include "routes/conversion_context.h"

namespace {

struct ShiftParameters {
  double tx, ty, tz;  // metres
  double wx, wy, wz;  // radians, about X, Y, Z
  double scale;       // 1 for a set without scale
};

// Applied as stored in the direction WGS84 -> MRT48 (rotate, then translate).
constexpr ShiftParameters kMrt48Set{379.77603,
                                    -775.38371,
                                    86.60926,
                                    1.25893507828438e-05,
                                    1.01914138347079e-05,
                                    -5.87292142581426e-05,
                                    1.0};
// Applied as stored in the direction GDM2000 -> WGS84.
// clang-format off
constexpr ShiftParameters kGdm2000Set{1.69276,  -1.92994, 2.07108, 1.70412008910002e-07,
                                      -1.38559750061105e-07, -2.99130041244584e-08,
                                      1.00000024859};

struct RotationMatrix {
  double r[3][3];
  // clang-format on
};

// R = Rx(wx) * Ry(wy) * Rz(wz). The sines and cosines of the held angles never
// change, so the matrix is built once; its entries are those of a per-call build.
RotationMatrix BuildRotation(const ShiftParameters& s) {
  const double cx = std::cos(s.wx), sx = std::sin(s.wx);
  const double cy = std::cos(s.wy), sy = std::sin(s.wy);
  const double cz = std::cos(s.wz), sz = std::sin(s.wz);
  RotationMatrix m;
  m.r[0][0] = cz * cy;
  m.r[0][1] = -sz * cy;
  m.r[0][2] = sy;
  m.r[1][0] = cz * sy * sx + sz * cx;
  m.r[1][1] = cz * cx - sz * sy * sx;
  m.r[1][2] = -cy * sx;
  m.r[2][0] = sz * sx - cz * sy * cx;
  m.r[2][1] = sz * sy * cx + cz * sx;
  m.r[2][2] = cy * cx;
  return m;
}

const RotationMatrix kMrt48Rotation = BuildRotation(kMrt48Set);
const RotationMatrix kGdm2000Rotation = BuildRotation(kGdm2000Set);

// s * R^T * P + T
void RotateThenTranslate(const ShiftParameters& s, const RotationMatrix& m, bool scaled, double x,
                         double y, double z) {
  double r1 = m.r[0][0] * x + m.r[1][0] * y + m.r[2][0] * z;
  double r2 = m.r[0][1] * x + m.r[1][1] * y + m.r[2][1] * z;
  double r3 = m.r[0][2] * x + m.r[1][2] * y + m.r[2][2] * z;
  if (scaled) {
    r1 *= s.scale;
    r2 *= s.scale;
    r3 *= s.scale;
  }
  g_context.resultX = r1 + s.tx;
  g_context.resultY = r2 + s.ty;
  g_context.resultZ = r3 + s.tz;
}

// R * (P - T) / s
void TranslateThenRotate(const ShiftParameters& s, const RotationMatrix& m, bool scaled, double x,
                         double y, double z) {
  const double d1 = x - s.tx, d2 = y - s.ty, d3 = z - s.tz;
  double q1 = m.r[0][0] * d1 + m.r[0][1] * d2 + m.r[0][2] * d3;
  double q2 = m.r[1][0] * d1 + m.r[1][1] * d2 + m.r[1][2] * d3;
  double q3 = m.r[2][0] * d1 + m.r[2][1] * d2 + m.r[2][2] * d3;
  if (scaled) {
    q1 /= s.scale;
    q2 /= s.scale;
    q3 /= s.scale;
  }
  g_context.resultX = q1;
  g_context.resultY = q2;
  g_context.resultZ = q3;
}

using Shift = int (*)(double, double, double);

int Transform(Shift shift, double latitudeDeg, double longitudeDeg, double height, double srcA,
              double srcF, double dstA, double dstB, double dstF) {
  GeodeticToGeocentric(latitudeDeg, longitudeDeg, height, srcA, srcF);
  shift(g_context.resultX, g_context.resultY, g_context.resultZ);
  GeocentricToGeodetic(g_context.resultX, g_context.resultY, g_context.resultZ, dstA, dstB, dstF);
  return 1;
}

}  // namespace

int ShiftWgs84ToMrt48(double x, double y, double z) {
  RotateThenTranslate(kMrt48Set, kMrt48Rotation, false, x, y, z);
  return 1;
}

int ShiftMrt48ToWgs84(double x, double y, double z) {
  TranslateThenRotate(kMrt48Set, kMrt48Rotation, false, x, y, z);
  return 1;
}

int ShiftGdm2000ToWgs84(double x, double y, double z) {
  RotateThenTranslate(kGdm2000Set, kGdm2000Rotation, true, x, y, z);
  return 1;
}

int ShiftWgs84ToGdm2000(double x, double y, double z) {
  TranslateThenRotate(kGdm2000Set, kGdm2000Rotation, true, x, y, z);
  return 1;
}

int TransformMrt48ToWgs84(double latitudeDeg, double longitudeDeg, double height, double srcA,
                          double srcF, double dstA, double dstB, double dstF) {
  return Transform(ShiftMrt48ToWgs84, latitudeDeg, longitudeDeg, height, srcA, srcF, dstA, dstB,
                   dstF);
}

int TransformWgs84ToMrt48(double latitudeDeg, double longitudeDeg, double height, double srcA,
                          double srcF, double dstA, double dstB, double dstF) {
  return Transform(ShiftWgs84ToMrt48, latitudeDeg, longitudeDeg, height, srcA, srcF, dstA, dstB,
                   dstF);
}

int TransformGdm2000ToWgs84(double latitudeDeg, double longitudeDeg, double height, double srcA,
                            double srcF, double dstA, double dstB, double dstF) {
  return Transform(ShiftGdm2000ToWgs84, latitudeDeg, longitudeDeg, height, srcA, srcF, dstA, dstB,
                   dstF);
}

int TransformWgs84ToGdm2000(double latitudeDeg, double longitudeDeg, double height, double srcA,
                            double srcF, double dstA, double dstB, double dstF) {
  return Transform(ShiftWgs84ToGdm2000, latitudeDeg, longitudeDeg, height, srcA, srcF, dstA, dstB,
                   dstF);
}
