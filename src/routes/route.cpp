/*
 * Converts points between one pair of systems along the unique path of the catalogue's tree. A
 * Route builds, once in its constructor, every object its steps may need: the zone's Cassini
 * origin and polynomial, both datum shifts and the RSO definition. Per point, it calls one of two
 * function pointers taken from a table of ConvertAlong instantiations, with or without the
 * result's height. Each of these runs the pair's steps unrolled at compile time, carrying a
 * Position from step to step through Advance.
 */
#include "routes/route.h"

#include <array>
#include <cstddef>
#include <utility>

#include "routes/cassini_origins.h"
#include "routes/datum_shifts.h"
#include "routes/polynomial_sets.h"
#include "routes/rso_geocentric.h"
#include "routes/zones.h"

namespace tanjova {

namespace {

using P = SystemId;

// Every ordered pair, by source in the order of the names, then by target.
constexpr std::array<std::pair<P, P>, kSystemCount* kSystemCount> kConvertingPairs = [] {
  // Pair (s, t) sits at s * kSystemCount + t: GDM2000 (2) to WGS84 (6) is entry 20. CompiledPathOf
  // and ConverterOf index with the same formula.
  std::array<std::pair<P, P>, kSystemCount * kSystemCount> pairs{};
  for (int s = 0; s < kSystemCount; ++s) {
    for (int t = 0; t < kSystemCount; ++t) {
      pairs[static_cast<std::size_t>(s * kSystemCount + t)] = {static_cast<P>(s),
                                                               static_cast<P>(t)};
    }
  }
  return pairs;
}();

// Matches only the listed ordered pairs; the reverse directions keep the point's height.
bool IsFlatShiftPair(P source, P target) {
  for (const auto& pair : kShiftAtZeroHeightPairs) {
    if (pair.first == source && pair.second == target) return true;
  }
  return false;
}

// True when any step touches a zoned system. The identity path has no steps, so it gives false.
bool PathNeedsZone(const Path& path) {
  for (int i = 0; i < path.count; ++i) {
    if (NeedsZone(path.steps[static_cast<std::size_t>(i)])) return true;
  }
  return false;
}

// Find passes zone 0 only when no step of the path needs a zone. An origin at 0,0 is built instead
// of indexing the table at -1, and no Cassini step of such a path reads it.
CassiniSoldner CassiniFor(int zone, int datumYear) {
  if (zone == 0) return CassiniSoldner(0.0, 0.0);
  const CassiniOrigin origin = CassiniOriginFor(zone, datumYear);
  return CassiniSoldner(origin.latitude, origin.longitude);
}

// A constant per pair, so that each step can be a template argument of Advance.
template <std::size_t Pair>
constexpr Path kPathOf = PathBetween(kConvertingPairs[Pair].first, kConvertingPairs[Pair].second);

// Asks the catalogue's kind of the system the step arrives at.
constexpr bool EndsOnGrid(Step step) {
  for (const Edge& edge : kEdges) {
    if (edge.aToB == step) return IsGrid(edge.b);
    if (edge.bToA == step) return IsGrid(edge.a);
  }
  return false;
}

constexpr bool IsShiftStep(Step step) {
  for (const Edge& edge : kEdges) {
    if (edge.aToB == step || edge.bToA == step) return edge.method == Method::kSevenParameterShift;
  }
  return false;
}

// The first step of a path from a grid that ends on latitude and longitude; -1 for a
// source of latitude and longitude, or a path between grids that holds none.
constexpr int FirstGeodeticStepOf(P source, const Path& path) {
  // Example: Cassini-Soldner(Old) to WGS84 runs PolynomialForward (to MRSO, a grid), then
  // MalayanRsoReverse (to MRT48), so this gives 1.
  if (!IsGrid(source)) return -1;
  for (int i = 0; i < path.count; ++i) {
    if (!EndsOnGrid(path.steps[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

// Example: Cassini-Soldner Geocentric to MRT48 runs CassiniReverse, Gdm2000ToWgs84, Wgs84ToMrt48,
// so this gives 2.
constexpr int LastShiftOf(const Path& path) {
  int last = -1;
  for (int i = 0; i < path.count; ++i) {
    if (IsShiftStep(path.steps[static_cast<std::size_t>(i)])) last = i;
  }
  return last;
}

// Zone 0 gets an all-zero set; as with CassiniFor, no step of its path uses it.
OldCassiniPolynomial PolynomialFor(int zone) {
  return zone == 0 ? OldCassiniPolynomial(PolynomialSet{}) : ZonePolynomial(zone);
}

}  // namespace

std::span<const std::pair<SystemId, SystemId>> ConvertingPairs() { return kConvertingPairs; }

// A path that needs no zone ignores the one given: GDM2000 to WGS84 with zone 99 still finds a
// route. A path that needs one must get 1..kZoneCount.
std::optional<Route> Route::Find(SystemId source, SystemId target, int zone, int datumYear) {
  if (!PathNeedsZone(PathBetween(source, target))) {
    zone = 0;
  } else if (zone < 1 || zone > kZoneCount) {
    return std::nullopt;
  }
  return Route(source, target, zone, datumYear);
}

// False for the flat pairs even though their paths hold shifts. Otherwise true only when the path
// holds a shift; Cassini-Soldner(Old) to MRSO(Old) has none.
bool Route::UsesPointHeight() const {
  if (!shiftTakesPointHeight_) return false;
  for (int i = 0; i < path_.count; ++i) {
    if (IsShift(path_.steps[static_cast<std::size_t>(i)])) return true;
  }
  return false;
}

// Both converters are chosen here, once per route, so each point costs one indirect call.
Route::Route(SystemId source, SystemId target, int zone, int datumYear)
    : source_(source),
      target_(target),
      path_(PathBetween(source, target)),
      zone_(zone),
      datumYear_(datumYear),
      shiftTakesPointHeight_(!IsFlatShiftPair(source, target)),
      cassini_(CassiniFor(zone, datumYear)),
      polynomial_(PolynomialFor(zone)),
      mrt48Shift_(Mrt48Shift()),
      gdm2000Shift_(Gdm2000Shift()),
      rsoGeocentric_(RsoGeocentricDefinition()),
      convert_(ConverterOf(source, target, true)),
      convertWithoutHeight_(ConverterOf(source, target, false)) {}

// Where a path stands between its steps: a grid point (easting, northing) or a geodetic
// position. A geodetic position is in degrees only before the first step (the point as
// read): every step that ends on latitude and longitude leaves them in radians.
struct Route::Position {
  double east, north;
  double h;  // metres

  // Degrees is true only while the position is still the point as read. After any geodetic step
  // east and north hold radians.
  template <bool Degrees>
  GeodeticDeg InDegrees() const {
    if constexpr (Degrees) return {east, north, h};
    return {RadiansToDegrees(east), RadiansToDegrees(north), h};
  }
  template <bool Degrees>
  Geodetic InRadians() const {
    if constexpr (Degrees) return {DegreesToRadians(east), DegreesToRadians(north), h};
    return {east, north, h};
  }
  // Neither overload touches h. Only a shift step changes the height.
  void To(const GridPoint& p) {
    east = p.easting;
    north = p.northing;
  }
  void To(const Geodetic& p) {
    east = p.longitude;
    north = p.latitude;
  }
};

template <Step S, bool FromDegrees, bool HoldsFirstGeodetic, bool WithoutHeight>
void Route::Advance(Position& at, ConvertedPoint& out) const {
  // Exactly one branch is compiled for each step.
  if constexpr (S == Step::kPolynomialForward) {
    at.To(polynomial_.Forward({at.east, at.north}));
  } else if constexpr (S == Step::kPolynomialReverse) {
    at.To(polynomial_.Reverse({at.east, at.north}));
  } else if constexpr (S == Step::kMalayanRsoReverse) {
    at.To(malayanRso_.Reverse({at.east, at.north}));
  } else if constexpr (S == Step::kMalayanRsoForward) {
    at.To(malayanRso_.Forward(at.InDegrees<FromDegrees>()));
  } else if constexpr (S == Step::kCassiniForward) {
    at.To(cassini_.Forward(at.InRadians<FromDegrees>()));
  } else if constexpr (S == Step::kCassiniReverse) {
    at.To(cassini_.Reverse({at.east, at.north}));
  } else if constexpr (S == Step::kRsoGeocentricForward) {
    at.To(rsoGeocentric_.Forward(at.InRadians<FromDegrees>()));
  } else if constexpr (S == Step::kRsoGeocentricReverse) {
    at.To(rsoGeocentric_.Reverse({at.east, at.north}));
  } else {
    // A new non-shift Step without its own branch stops the build here.
    static_assert(IsShiftStep(S));
    constexpr bool kMrt48 = S == Step::kMrt48ToWgs84 || S == Step::kWgs84ToMrt48;
    // The directions each parameter set runs forward, as datum_shifts.h gives them; the other two
    // shifts run in reverse.
    constexpr bool kForward = S == Step::kWgs84ToMrt48 || S == Step::kGdm2000ToWgs84;
    const SevenParameterShift& shift = kMrt48 ? mrt48Shift_ : gdm2000Shift_;
    const GeodeticDeg p = at.InDegrees<FromDegrees>();
    Geodetic shifted;
    // Only for the path's last shift, and only when the caller wants no result height.
    if constexpr (WithoutHeight) {
      shifted = kForward ? shift.ForwardWithoutHeight(p) : shift.ReverseWithoutHeight(p);
    } else {
      shifted = kForward ? shift.Forward(p) : shift.Reverse(p);
    }
    at.To(shifted);
    at.h = shifted.height;
  }
  // Records the position after the first step that ends on latitude and longitude. That step left
  // radians, so they are turned into degrees.
  if constexpr (HoldsFirstGeodetic) {
    out.passesGeodetic = true;
    out.geodetic = at.InDegrees<false>();
  }
}

template <std::size_t Pair, bool ResultHeight>
ConvertedPoint Route::ConvertAlong(const Route& route, double x, double y, double height) {
  constexpr P kSource = kConvertingPairs[Pair].first;
  constexpr P kTarget = kConvertingPairs[Pair].second;
  constexpr Path kPath = kPathOf<Pair>;
  constexpr int kFirstGeodetic = FirstGeodeticStepOf(kSource, kPath);
  // The shift that leaves out its height, -1 for none.
  constexpr int kWithoutHeight = ResultHeight ? -1 : LastShiftOf(kPath);
  ConvertedPoint out;
  // A geographic source already holds its geodetic position: the point as read, in degrees.
  if constexpr (!IsGrid(kSource)) {
    out.passesGeodetic = true;
    out.geodetic = {x, y, height};
  }
  // Flat pairs start their shifts from height 0.
  Position at{x, y, route.shiftTakesPointHeight_ ? height : 0.0};
  // The fold runs the steps in order. Each index fixes FromDegrees (the first step only), whether
  // it records the geodetic position, and whether it drops the height.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (route.Advance<kPathOf<Pair>.steps[I], I == 0, static_cast<int>(I) == kFirstGeodetic,
                   static_cast<int>(I) == kWithoutHeight>(at, out),
     ...);
  }
  (std::make_index_sequence<static_cast<std::size_t>(kPath.count)>());
  // On the identity path the input comes back unchanged, so degrees stay degrees. Otherwise a
  // geographic target was left in radians by its last step.
  if constexpr (IsGrid(kTarget) || kPath.count == 0) {
    out.x = at.east;
    out.y = at.north;
  } else {
    const GeodeticDeg p = at.InDegrees<false>();
    out.x = p.longitudeDeg;
    out.y = p.latitudeDeg;
  }
  out.height = at.h;
  return out;
}

// Holds the paths of all 49 pairs, computed at compile time and indexed like kConvertingPairs.
Path Route::CompiledPathOf(SystemId source, SystemId target) {
  static constexpr auto kPaths = []<std::size_t... Pair>(std::index_sequence<Pair...>) {
    return std::array<Path, sizeof...(Pair)>{kPathOf<Pair>...};
  }
  (std::make_index_sequence<kConvertingPairs.size()>());
  return kPaths[static_cast<std::size_t>(source) * kSystemCount + static_cast<std::size_t>(target)];
}

// For each pair, entry 0 drops the result height and entry 1 keeps it. For example, GDM2000 to
// WGS84 without height is kConverters[20][0].
Route::Converter Route::ConverterOf(SystemId source, SystemId target, bool resultHeight) {
  static constexpr auto kConverters = []<std::size_t... Pair>(std::index_sequence<Pair...>) {
    return std::array<std::array<Converter, 2>, sizeof...(Pair)>{
        {{&ConvertAlong<Pair, false>, &ConvertAlong<Pair, true>}...}};
  }
  (std::make_index_sequence<kConvertingPairs.size()>());
  const std::size_t pair =
      static_cast<std::size_t>(source) * kSystemCount + static_cast<std::size_t>(target);
  return kConverters[pair][resultHeight ? 1 : 0];
}

}  // namespace tanjova
