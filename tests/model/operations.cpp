/*
 * Implements the named operations on the calling thread's conversion context: each takes its
 * inputs as arguments, runs one geodesy step and writes its results back into g_context, where the
 * next operation or the dispatcher reads them. The Transform functions chain three steps through
 * resultX/Y/Z, so their order matters: each step overwrites the cartesian values the previous one
 * left. The projection and shift objects are built once, on first use, and are shared by every
 * thread; only the context is per thread.
 */
#include "model/operations.h"

#include "geodesy/cassini.h"
#include "geodesy/geocentric.h"
#include "geodesy/mrso.h"
#include "model/conversion_context.h"
#include "routes/cassini_origins.h"
#include "routes/datum_shifts.h"

namespace tanjova {

namespace {

// A function-local static is initialised once, even when several threads reach it first together.
const MalayanRso& TheMalayanRso() {
  static const MalayanRso rso;
  return rso;
}

// Built once from Mrt48Shift() and reused for both directions of that shift.
const SevenParameterShift& TheMrt48Shift() {
  static const SevenParameterShift shift = Mrt48Shift();
  return shift;
}

// Built once from Gdm2000Shift() and reused for both directions of that shift.
const SevenParameterShift& TheGdm2000Shift() {
  static const SevenParameterShift shift = Gdm2000Shift();
  return shift;
}

// The ellipsoid of the axes and flattening the operations are given one by one.
Ellipsoid EllipsoidOf(double a, double f, double b) {
  // Zero-initialised first, so any member not set here holds 0; callers with no minor axis pass b
  // as 0.0.
  Ellipsoid e{};
  e.a = a;
  e.f = f;
  e.b = b;
  return e;
}

// Overwrites all three results, so a following step reads only this point's values.
void StoreCartesian(const Cartesian& p) {
  g_context.resultX = p.x;
  g_context.resultY = p.y;
  g_context.resultZ = p.z;
}

// Goes through StoreGeodeticResult so the degree copies always match the radians just stored.
void StoreGeodetic(const Geodetic& p) { StoreGeodeticResult(p.latitude, p.longitude, p.height); }

using CartesianShift = int (*)(double, double, double);

// The shift is given copies of resultX/Y/Z, so it may overwrite those same fields; the steps'
// return values are ignored and 1 is always returned.
int Transform(CartesianShift shift, double latitudeDeg, double longitudeDeg, double height,
              double srcA, double srcF, double dstA, double dstB, double dstF) {
  GeodeticToGeocentric(latitudeDeg, longitudeDeg, height, srcA, srcF);
  shift(g_context.resultX, g_context.resultY, g_context.resultZ);
  GeocentricToGeodetic(g_context.resultX, g_context.resultY, g_context.resultZ, dstA, dstB, dstF);
  return 1;
}

}  // namespace

// Both units are kept so that later degree-taking steps, such as MrsoForward or the Transforms,
// need no conversion.
void StoreGeodeticResult(double latitude, double longitude, double height) {
  g_context.latitude = latitude;
  g_context.longitude = longitude;
  g_context.latitudeDeg = RadiansToDegrees(latitude);
  g_context.longitudeDeg = RadiansToDegrees(longitude);
  g_context.height = height;
}

// For zone 0 (an unknown name) the origin fields keep whatever an earlier call left, and 1 is
// still returned.
int LoadCassiniOrigin() {
  const int zone = g_context.stateIndex;
  if (zone >= 1 && zone <= 12) {
    const CassiniOrigin origin = CassiniOriginFor(zone, g_context.datumYear);
    g_context.originLatitude = origin.latitude;
    g_context.originLongitude = origin.longitude;
  }
  return 1;
}

int CassiniForward(double latitude, double longitude, double originLatitude,
                   double originLongitude) {
  // Forward takes longitude before latitude (x before y), with height 0.
  const GridPoint p =
      CassiniSoldner(originLatitude, originLongitude).Forward({longitude, latitude, 0.0});
  g_context.resultX = p.easting;
  g_context.resultY = p.northing;
  return 1;
}

// Arguments come as northing, easting but Reverse takes easting first.
int CassiniInverse(double originLatitude, double originLongitude, double northing, double easting) {
  StoreGeodetic(CassiniSoldner(originLatitude, originLongitude).Reverse({easting, northing}));
  return 1;
}

int MrsoForward(double latitudeDeg, double longitudeDeg) {
  const GridPoint p = TheMalayanRso().Forward({longitudeDeg, latitudeDeg, 0.0});
  g_context.resultX = p.easting;
  g_context.resultY = p.northing;
  g_context.resultZ = 0.0;
  return 1;
}

int MrsoInverse(double northing, double easting) {
  StoreGeodetic(TheMalayanRso().Reverse({easting, northing}));
  return 1;
}

int GeodeticToGeocentric(double latitudeDeg, double longitudeDeg, double height, double a,
                         double f) {
  StoreCartesian(Geocentric(EllipsoidOf(a, f, 0.0)).Forward({longitudeDeg, latitudeDeg, height}));
  return 1;
}

int GeocentricToGeodetic(double x, double y, double z, double a, double b, double f) {
  StoreGeodetic(Geocentric(EllipsoidOf(a, f, b)).Reverse({x, y, z}));
  return 1;
}

int ShiftWgs84ToMrt48(double x, double y, double z) {
  StoreCartesian(TheMrt48Shift().Forward(Cartesian{x, y, z}));
  return 1;
}

int ShiftMrt48ToWgs84(double x, double y, double z) {
  StoreCartesian(TheMrt48Shift().Reverse(Cartesian{x, y, z}));
  return 1;
}

int ShiftGdm2000ToWgs84(double x, double y, double z) {
  StoreCartesian(TheGdm2000Shift().Forward(Cartesian{x, y, z}));
  return 1;
}

int ShiftWgs84ToGdm2000(double x, double y, double z) {
  StoreCartesian(TheGdm2000Shift().Reverse(Cartesian{x, y, z}));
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

// The set chosen can depend on the northing as well as the zone; on a null set the context keeps
// its previous polynomial.
int LoadStatePolynomial(double northing) {
  const PolynomialSet* set = StatePolynomialFor(g_context.stateIndex, northing);
  if (set == nullptr) return 0;
  // Copied into the context so that a later MrsoToCassiniOld reverses with this same set.
  g_context.polynomialTransform = *set;
  return 1;
}

int CassiniOldToMrso(double northing, double easting) {
  // On failure nothing is computed, so resultX/resultY still hold the previous point's values.
  if (LoadStatePolynomial(northing) == 0) return 0;
  const GridPoint p = PolynomialForward(g_context.polynomialTransform, {easting, northing});
  g_context.resultY = p.northing;
  g_context.resultX = p.easting;
  return 1;
}

int MrsoToCassiniOld(double rsoNorthing, double rsoEasting) {
  // Loads no set itself: it reverses with whatever polynomial the context holds, so the caller
  // must have loaded the right one.
  const GridPoint p = PolynomialReverse(g_context.polynomialTransform, {rsoEasting, rsoNorthing});
  g_context.resultX = p.easting;
  g_context.resultY = p.northing;
  g_context.resultZ = 0.0;
  return 1;
}

}  // namespace tanjova
