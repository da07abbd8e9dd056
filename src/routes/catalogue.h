#pragma once
// The catalogue of coordinate systems: one entry per system, holding everything the
// routes, the job and the front-ends ask of it, and the tree of edges that joins them.
//
//   Cassini-Soldner(Old) -polynomial- MRSO(Old) -Malayan RSO- MRT48 -shift- WGS84
//   WGS84 -shift- GDM2000 -Cassini-Soldner- Cassini-Soldner Geocentric
//   GDM2000 -Hotine oblique Mercator- RSO Geocentric for Peninsular
//
// Adding a system is adding its entry and the edge that joins it to the tree (and, for a
// new method, a geodesy class and the step that runs it in Route).

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "geodesy/ellipsoids.h"

namespace tanjova {

// The systems, in the order of the window's From and To lists.
enum class SystemId {
  kCassiniOld,
  kCassiniGeocentric,
  kGdm2000,
  kMrt48,
  kMrsoOld,
  kRsoGeocentric,
  kWgs84,
};
inline constexpr int kSystemCount = 7;

enum class SystemKind {
  kGeographic,  // latitude and longitude (degrees), X the longitude
  kGrid,        // easting and northing (metres)
};

// Where a system's points are meant to lie (the job's area check).
enum class AreaOfUseKind {
  kPeninsula,  // Peninsular Malaysia
  kZone,       // the chosen zone's area of use (and the peninsula)
};

struct CoordinateSystem {
  SystemId id;
  std::string_view name;  // as the window's lists and --list show it
  SystemKind kind;
  // The latitude and longitude the system is defined on: itself for a geographic system,
  // the geodetic node of the tree a grid is projected from.
  SystemId geodetic;
  Ellipsoid ellipsoid;  // of `geodetic`
  // The definition depends on the zone (a Cassini-Soldner origin or a zone's polynomial).
  bool zoned;
  std::string_view outputSuffix;  // marks the system in an output file's name
  int epsg;                       // the EPSG system of exactly this definition; 0 for none
  AreaOfUseKind area;
};

// clang-format off
inline constexpr std::array<CoordinateSystem, kSystemCount> kCatalogue = {{
    // id, name, kind, geodetic node, its ellipsoid, zoned, output suffix, EPSG, area of use
    {SystemId::kCassiniOld, "Cassini-Soldner(Old)", SystemKind::kGrid, SystemId::kMrt48,
     kEverest, true, "-cas_soldner", 0, AreaOfUseKind::kZone},
    {SystemId::kCassiniGeocentric, "Cassini-Soldner Geocentric", SystemKind::kGrid,
     SystemId::kGdm2000, kGrs80, true, "-cas", 0, AreaOfUseKind::kZone},
    {SystemId::kGdm2000, "GDM2000", SystemKind::kGeographic, SystemId::kGdm2000, kGrs80, false,
     "-gdm2000", 0, AreaOfUseKind::kPeninsula},
    {SystemId::kMrt48, "MRT48", SystemKind::kGeographic, SystemId::kMrt48, kEverest, false,
     "-mrt48", 0, AreaOfUseKind::kPeninsula},
    {SystemId::kMrsoOld, "MRSO(Old)", SystemKind::kGrid, SystemId::kMrt48, kEverest, false,
     "-mrso", 0, AreaOfUseKind::kPeninsula},
    {SystemId::kRsoGeocentric, "RSO Geocentric for Peninsular", SystemKind::kGrid,
     SystemId::kGdm2000, kGrs80, false, "-rso-geo", 3375, AreaOfUseKind::kPeninsula},
    {SystemId::kWgs84, "WGS84", SystemKind::kGeographic, SystemId::kWgs84, kWgs84Ellipsoid,
     false, "-wgs", 0, AreaOfUseKind::kPeninsula},
}};
// clang-format on

// The catalogue holds each system at the index of its id.
static_assert([] {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    if (kCatalogue[i].id != static_cast<SystemId>(i)) return false;
  }
  return true;
}());

constexpr const CoordinateSystem& SystemOf(SystemId id) {
  return kCatalogue[static_cast<std::size_t>(id)];
}
constexpr std::string_view NameOf(SystemId id) { return SystemOf(id).name; }
// The grids of the catalogue as bits by id, so that the question asked for every point
// is one shift and mask.
inline constexpr unsigned kGridBits = [] {
  unsigned bits = 0;
  for (const CoordinateSystem& system : kCatalogue) {
    if (system.kind == SystemKind::kGrid) bits |= 1u << static_cast<int>(system.id);
  }
  return bits;
}();
// True for a grid of eastings and northings (metres); false for latitude and longitude.
constexpr bool IsGrid(SystemId id) { return (kGridBits >> static_cast<int>(id)) & 1u; }

// The names in the catalogue's order.
inline constexpr std::array<std::string_view, kSystemCount> kSystemNames = [] {
  std::array<std::string_view, kSystemCount> names{};
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) names[i] = kCatalogue[i].name;
  return names;
}();

// ASCII letter case is ignored; nothing else is (no trimming).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The system of a name, letter case ignored; nullopt for any other text.
std::optional<SystemId> SystemFromName(std::string_view name);

// The methods of the edges.
enum class Method {
  kOldCassiniPolynomial,   // a zone's second-degree polynomial in chains
  kMalayanRso,             // Hotine oblique Mercator on Everest, as the old grid is computed
  kSevenParameterShift,    // a datum shift
  kCassiniSoldner,         // about a zone's origin
  kHotineObliqueMercator,  // variant A, EPSG:3375
};

// One step of a path: an edge's method run one way.
enum class Step {
  kPolynomialForward,     // Cassini-Soldner(Old) -> MRSO(Old)
  kPolynomialReverse,     // MRSO(Old) -> Cassini-Soldner(Old)
  kMalayanRsoReverse,     // MRSO(Old) -> MRT48
  kMalayanRsoForward,     // MRT48 -> MRSO(Old)
  kMrt48ToWgs84,          // MRT48 -> WGS84
  kWgs84ToMrt48,          // WGS84 -> MRT48
  kWgs84ToGdm2000,        // WGS84 -> GDM2000
  kGdm2000ToWgs84,        // GDM2000 -> WGS84
  kCassiniForward,        // GDM2000 -> Cassini-Soldner Geocentric
  kCassiniReverse,        // Cassini-Soldner Geocentric -> GDM2000
  kRsoGeocentricForward,  // GDM2000 -> RSO Geocentric for Peninsular
  kRsoGeocentricReverse,  // RSO Geocentric for Peninsular -> GDM2000
};

struct Edge {
  SystemId a, b;
  Method method;
  Step aToB, bToA;
};

// The tree, in the order --list prints it.
inline constexpr std::array<Edge, kSystemCount - 1> kEdges = {{
    {SystemId::kCassiniOld, SystemId::kMrsoOld, Method::kOldCassiniPolynomial,
     Step::kPolynomialForward, Step::kPolynomialReverse},
    {SystemId::kMrsoOld, SystemId::kMrt48, Method::kMalayanRso, Step::kMalayanRsoReverse,
     Step::kMalayanRsoForward},
    {SystemId::kMrt48, SystemId::kWgs84, Method::kSevenParameterShift, Step::kMrt48ToWgs84,
     Step::kWgs84ToMrt48},
    {SystemId::kWgs84, SystemId::kGdm2000, Method::kSevenParameterShift, Step::kWgs84ToGdm2000,
     Step::kGdm2000ToWgs84},
    {SystemId::kGdm2000, SystemId::kCassiniGeocentric, Method::kCassiniSoldner,
     Step::kCassiniForward, Step::kCassiniReverse},
    {SystemId::kGdm2000, SystemId::kRsoGeocentric, Method::kHotineObliqueMercator,
     Step::kRsoGeocentricForward, Step::kRsoGeocentricReverse},
}};

// Pairs whose datum shift is given a height of 0 whatever the point's height, as these
// two conversions have always been computed.
inline constexpr std::pair<SystemId, SystemId> kShiftAtZeroHeightPairs[] = {
    {SystemId::kCassiniOld, SystemId::kWgs84},
    {SystemId::kWgs84, SystemId::kCassiniGeocentric},
};

}  // namespace tanjova
