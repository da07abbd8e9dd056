#pragma once
// The conversion context of the model: one record per thread through which the named
// operations and the dispatcher exchange the job parameters and the results of the last
// step. The model runs the geodesy's steps in its own order, as the conversions were
// first written, for the tests to check the engine's Route against.

#include <string>
#include <string_view>

#include "geodesy/polynomial.h"
#include "routes/catalogue.h"

namespace tanjova {

// The current zone's old-Cassini polynomial (all values in chains).
using PolynomialTransform = PolynomialSet;

struct ConversionContext {
  bool initialised = false;
  PolynomialTransform polynomialTransform;
  double originLatitude = 0.0;   // radians
  double originLongitude = 0.0;  // radians
  std::string stateName;
  int datumYear = 0;
  int stateIndex = 0;  // 1..12, 0 for a name outside the zone table
  std::string targetProjection;
  std::string sourceProjection;
  double latitude = 0.0;      // radians
  double longitude = 0.0;     // radians
  double latitudeDeg = 0.0;   // decimal degrees
  double longitudeDeg = 0.0;  // decimal degrees
  double height = 0.0;        // metres
  double resultX = 0.0;       // easting, or geocentric X (metres)
  double resultY = 0.0;       // northing, or geocentric Y (metres)
  double resultZ = 0.0;       // geocentric Z (metres)
  // Derived from the two projection names by InitConversionContext, so that the
  // dispatcher need not compare texts for every point (0: the pair has no route).
  int route = 0;
};

// One record per thread.
extern thread_local ConversionContext g_context;

// Stores copies of the names, the zone's index and the datum year, then marks the
// context initialised. Touches neither the polynomial, the origin nor any result.
void InitConversionContext(std::string_view stateName, int datumYear,
                           std::string_view sourceProjection, std::string_view targetProjection);

}  // namespace tanjova
