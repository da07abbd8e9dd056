#pragma once

// pi as 4 * atan(1), computed once at start-up and shared by every computation.
extern const double kPi;

// (degrees / 180) * pi
double DegreesToRadians(double degrees);
// radians * (180 / pi), the factor formed as 180.0 / pi
double RadiansToDegrees(double radians);

// Stores a geodetic result in the context: latitude and longitude in radians and in
// degrees (radians * (180 / pi)), and the height in metres.
void StoreGeodeticResult(double latitude, double longitude, double height);
