#pragma once
// The one process-wide record through which the job, the dispatcher and every
// geodetic operation exchange the job parameters and the results of the last step.

#include <string>
#include <string_view>

// The current zone's old-Cassini polynomial (all values in chains).
struct PolynomialTransform {
  double cassiniEastingOffset = 0.0;
  double cassiniNorthingOffset = 0.0;
  double rsoEastingOffset = 0.0;
  double rsoNorthingOffset = 0.0;
  double northingCoefficients[6] = {};  // a0..a5: 1, U, V, U*V, U^2, V^2
  double eastingCoefficients[6] = {};   // b0..b5
};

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

// One record per thread: the process-wide record of a single-threaded program, and
// a private one for each worker when the command line converts on several cores.
extern thread_local ConversionContext g_context;

// Stores copies of the names, the zone's index and the datum year, then marks the
// context initialised. Touches neither the polynomial, the origin nor any result.
void InitConversionContext(std::string_view stateName, int datumYear,
                           std::string_view sourceProjection, std::string_view targetProjection);

// ASCII letter case is ignored; nothing else is (no trimming).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
