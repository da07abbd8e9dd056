#pragma once
// The definition of each system as a GIS takes it: its geodetic datum and ellipsoid and,
// for a grid, its projection as a PROJ string, every constant to the digits the engine
// computes with. Built from the same constants as the routes, so the two cannot drift.
// Cassini-Soldner(Old) has none: its grid is a polynomial of MRSO(Old), which no map
// projection method expresses.

#include <optional>
#include <string>
#include <string_view>

#include "routes/catalogue.h"

namespace tanjova {

struct SystemDefinition {
  std::string name;           // of the system, with its zone and datum year where they matter
  std::string geodeticName;   // of the latitude and longitude it is defined on
  std::string datumName;      // of the geodetic datum
  std::string ellipsoidName;  // of the datum's ellipsoid
  double a;                   // semi-major axis, metres
  double inverseFlattening;   // 1/f as the engine computes with it
  // The projection as PROJ parameters ("+proj=cass +lat_0=... +x_0=... +y_0=..."), without
  // ellipsoid and units (metres); empty for latitude and longitude.
  std::string projection;
};

// The definition of `system` for a zone (1..12) and datum year (2000 or 2009), which only
// the zoned systems use; nullopt for a system without one (see WhyNoDefinition).
std::optional<SystemDefinition> DefinitionOf(SystemId system, int zone, int datumYear);

// Why `system` has no definition; empty for a system that has one.
std::string_view WhyNoDefinition(SystemId system);

// The definition as one PROJ string of a CRS (+type=crs), ellipsoid and units included.
std::string ProjStringOf(const SystemDefinition& definition);

// Shortest text that reads back as the same double, without the locale.
std::string RoundTripNumber(double value);

}  // namespace tanjova
