#pragma once
// Angles: pi and the two conversions every step uses, with their exact order of operations.

namespace tanjova {

// pi, the double nearest to it: the value 4 * atan(1) gives.
inline constexpr double kPi = 3.141592653589793;

// (degrees / 180) * pi
inline double DegreesToRadians(double degrees) { return degrees / 180.0 * kPi; }
// radians * (180 / pi), the factor formed as 180.0 / pi
inline double RadiansToDegrees(double radians) { return radians * (180.0 / kPi); }

}  // namespace tanjova
