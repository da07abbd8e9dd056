/*
 * Builds each system's definition: names, ellipsoid and, for a grid, a PROJ projection string.
 * Every number is printed to round-trip digits. The zoned Cassini grid takes its origin from the
 * zone and the datum year, and MRSO(Old) and RSO Geocentric take fixed oblique Mercator constants.
 * Cassini-Soldner(Old) gets no definition. ProjStringOf then appends the ellipsoid and units to
 * make a PROJ CRS string.
 */
#include "routes/system_definitions.h"

#include <charconv>
#include <cmath>

#include "geodesy/angles.h"
#include "routes/cassini_origins.h"
#include "routes/rso_geocentric.h"
#include "routes/zones.h"

namespace tanjova {

namespace {

// The Malayan RSO as its forward computes it (geodesy/mrso.cpp): Hotine oblique Mercator
// measured from the natural origin on Everest, azimuth 323.0257905 deg at the centre 4 N
// 102.25 E, rectified to skew by asin(-0.6) (+360 deg), scale 0.99984, false easting
// 40000 chains.
constexpr double kMrsoLatitudeOfCentreDeg = 4.0;
constexpr double kMrsoLongitudeOfCentreDeg = 102.25;
constexpr double kMrsoAzimuthDeg = 323.0257905;
constexpr double kMrsoScale = 0.99984;
constexpr double kMrsoFalseEastingM = 804671.2996;

// Gives " +name=value" with the value at round-trip precision.
std::string Param(std::string_view name, double value) {
  return " +" + std::string(name) + "=" + RoundTripNumber(value);
}

// Picks the geodetic datum a system lies on: MRSO(Old) shares MRT48's, and every system not listed
// falls to GDM2000 on GRS 1980. The projection is left empty for DefinitionOf to fill.
SystemDefinition Geographic(SystemId system) {
  switch (system) {
    case SystemId::kMrt48:
    case SystemId::kMrsoOld:
      return {"MRT48",
              "MRT48",
              "Malayan Revised Triangulation 1948",
              "Everest 1830 (1967 Definition)",
              kEverest.a,
              kEverest.inverseFlattening,
              ""};
    case SystemId::kWgs84:
      return {"WGS 84", "WGS 84",          "World Geodetic System 1984",
              "WGS 84", kWgs84Ellipsoid.a, kWgs84Ellipsoid.inverseFlattening,
              ""};
    default:
      return {"GDM2000",  "GDM2000", "Geodetic Datum of Malaysia 2000",
              "GRS 1980", kGrs80.a,  kGrs80.inverseFlattening,
              ""};
  }
}

}  // namespace

// to_chars without a precision writes the shortest text that parses back to the same double, in
// C-locale form.
std::string RoundTripNumber(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

std::optional<SystemDefinition> DefinitionOf(SystemId system, int zone, int datumYear) {
  SystemDefinition d = Geographic(system);
  switch (system) {
    case SystemId::kCassiniOld:
      return std::nullopt;
    case SystemId::kGdm2000:
    case SystemId::kMrt48:
    case SystemId::kWgs84:
      return d;
    case SystemId::kCassiniGeocentric: {
      // A zone outside 1..12 has no name, so it gives no definition.
      if (ZoneName(zone).empty()) return std::nullopt;
      const CassiniOrigin origin = CassiniOriginFor(zone, datumYear);
      d.name = "GDM2000 / Cassini-Soldner Geocentric " + std::string(ZoneName(zone)) + " (" +
               std::to_string(datumYear == 2009 ? 2009 : 2000) + " origin)";
      // The engine's Cassini-Soldner holds GRS 1980's flattening as 1/298.2572221.
      d.inverseFlattening = 1.0 / kGrs80.f;
      d.projection = "+proj=cass" + Param("lat_0", RadiansToDegrees(origin.latitude)) +
                     Param("lon_0", RadiansToDegrees(origin.longitude)) + " +x_0=0 +y_0=0";
      return d;
    }
    case SystemId::kMrsoOld:
      d.name = "MRT48 / MRSO(Old)";
      // gamma is asin(-0.6) moved into 0..360 degrees by adding 2π, which comes to about 323.13
      // degrees.
      d.projection = "+proj=omerc +no_uoff" + Param("lat_0", kMrsoLatitudeOfCentreDeg) +
                     Param("lonc", kMrsoLongitudeOfCentreDeg) + Param("alpha", kMrsoAzimuthDeg) +
                     Param("gamma", RadiansToDegrees(std::asin(-0.6) + 2.0 * kPi)) +
                     Param("k", kMrsoScale) + Param("x_0", kMrsoFalseEastingM) + " +y_0=0";
      return d;
    case SystemId::kRsoGeocentric: {
      const ObliqueMercatorDefinition o = RsoGeocentricDefinition();
      d.name = "GDM2000 / RSO Geocentric for Peninsular";
      d.a = o.a;
      d.inverseFlattening = o.inverseFlattening;
      d.projection = "+proj=omerc +no_uoff" + Param("lat_0", RadiansToDegrees(o.latitudeOfCentre)) +
                     Param("lonc", RadiansToDegrees(o.longitudeOfCentre)) +
                     Param("alpha", RadiansToDegrees(o.azimuth)) +
                     Param("gamma", RadiansToDegrees(o.rectifiedToSkew)) + Param("k", o.scale) +
                     Param("x_0", o.falseEasting) + Param("y_0", o.falseNorthing);
      return d;
    }
  }
  // Reached only for a SystemId value that none of the cases above lists.
  return std::nullopt;
}

std::string_view WhyNoDefinition(SystemId system) {
  return system == SystemId::kCassiniOld
             ? "Cassini-Soldner(Old) is a polynomial of the MRSO(Old) grid, which no map "
               "projection method of WKT or PROJ expresses"
             : "";
}

std::string ProjStringOf(const SystemDefinition& definition) {
  const std::string ellipsoid =
      Param("a", definition.a) + Param("rf", definition.inverseFlattening);
  // An empty projection means a geographic system, written as longlat; a grid gets its projection
  // with metres as the unit.
  return definition.projection.empty()
             ? "+proj=longlat" + ellipsoid + " +no_defs +type=crs"
             : definition.projection + ellipsoid + " +units=m +no_defs +type=crs";
}

}  // namespace tanjova
