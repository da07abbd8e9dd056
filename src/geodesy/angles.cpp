#include "geodesy/angles.h"

#include <cmath>

const double kPi = 4.0 * std::atan(1.0);

double DegreesToRadians(double degrees) { return degrees / 180.0 * kPi; }

double RadiansToDegrees(double radians) { return radians * (180.0 / kPi); }
