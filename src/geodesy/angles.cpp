/*
 * Defines pi as 4 * atan(1) and the degree and radian conversions. It also stores a geodetic
 * result in the shared conversion context, both in radians and in degrees.
 */
#include "geodesy/angles.h"

#include <cmath>

#include "routes/conversion_context.h"

const double kPi = 4.0 * std::atan(1.0);

double DegreesToRadians(double degrees) { return degrees / 180.0 * kPi; }

double RadiansToDegrees(double radians) { return radians * (180.0 / kPi); }

void StoreGeodeticResult(double latitude, double longitude, double height) {
  const double toDegrees = 180.0 / kPi;
  g_context.latitude = latitude;
  g_context.longitude = longitude;
  g_context.latitudeDeg = latitude * toDegrees;
  g_context.longitudeDeg = longitude * toDegrees;
  g_context.height = height;
}
