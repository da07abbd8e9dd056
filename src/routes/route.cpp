#include "routes/route.h"

#include <array>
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
  std::array<std::pair<P, P>, kSystemCount * kSystemCount> pairs{};
  for (int s = 0; s < kSystemCount; ++s) {
    for (int t = 0; t < kSystemCount; ++t) {
      pairs[static_cast<std::size_t>(s * kSystemCount + t)] = {static_cast<P>(s),
                                                               static_cast<P>(t)};
    }
  }
  return pairs;
}();

bool IsFlatShiftPair(P source, P target) {
  for (const auto& pair : kShiftAtZeroHeightPairs) {
    if (pair.first == source && pair.second == target) return true;
  }
  return false;
}

bool PathNeedsZone(const Path& path) {
  for (int i = 0; i < path.count; ++i) {
    if (NeedsZone(path.steps[static_cast<std::size_t>(i)])) return true;
  }
  return false;
}

CassiniSoldner CassiniFor(int zone, int datumYear) {
  if (zone == 0) return CassiniSoldner(0.0, 0.0);
  const CassiniOrigin origin = CassiniOriginFor(zone, datumYear);
  return CassiniSoldner(origin.latitude, origin.longitude);
}

int LastShiftOf(const Path& path) {
  int last = -1;
  for (int i = 0; i < path.count; ++i) {
    if (IsShift(path.steps[static_cast<std::size_t>(i)])) last = i;
  }
  return last;
}

OldCassiniPolynomial PolynomialFor(int zone) {
  return zone == 0 ? OldCassiniPolynomial(PolynomialSet{}) : ZonePolynomial(zone);
}

}  // namespace

std::span<const std::pair<SystemId, SystemId>> ConvertingPairs() { return kConvertingPairs; }

std::optional<Route> Route::Find(SystemId source, SystemId target, int zone, int datumYear) {
  if (!PathNeedsZone(PathBetween(source, target))) {
    zone = 0;
  } else if (zone < 1 || zone > kZoneCount) {
    return std::nullopt;
  }
  return Route(source, target, zone, datumYear);
}

bool Route::UsesPointHeight() const {
  if (!shiftTakesPointHeight_) return false;
  for (int i = 0; i < path_.count; ++i) {
    if (IsShift(path_.steps[static_cast<std::size_t>(i)])) return true;
  }
  return false;
}

Route::Route(SystemId source, SystemId target, int zone, int datumYear)
    : source_(source),
      target_(target),
      path_(PathBetween(source, target)),
      zone_(zone),
      datumYear_(datumYear),
      shiftTakesPointHeight_(!IsFlatShiftPair(source, target)),
      lastShift_(LastShiftOf(path_)),
      cassini_(CassiniFor(zone, datumYear)),
      polynomial_(PolynomialFor(zone)),
      mrt48Shift_(Mrt48Shift()),
      gdm2000Shift_(Gdm2000Shift()),
      rsoGeocentric_(RsoGeocentricDefinition()) {}

ConvertedPoint Route::Convert(double x, double y, double height) const {
  return ConvertPoint(x, y, height, true);
}

ConvertedPoint Route::ConvertWithoutHeight(double x, double y, double height) const {
  return ConvertPoint(x, y, height, false);
}

ConvertedPoint Route::ConvertPoint(double x, double y, double height, bool resultHeight) const {
  // Where the path stands: a grid point (easting, northing), or a geodetic position held
  // in radians, or in degrees while it is the point as read.
  double east = x, north = y;
  double h = shiftTakesPointHeight_ ? height : 0.0;
  bool degrees = true;
  ConvertedPoint out;
  if (!IsGrid(source_)) {
    out.passesGeodetic = true;
    out.geodetic = {x, y, height};
  }
  const auto inDegrees = [&] {
    return degrees ? GeodeticDeg{east, north, h}
                   : GeodeticDeg{RadiansToDegrees(east), RadiansToDegrees(north), h};
  };
  const auto inRadians = [&] {
    return degrees ? Geodetic{DegreesToRadians(east), DegreesToRadians(north), h}
                   : Geodetic{east, north, h};
  };
  const auto toGrid = [&](const GridPoint& p) {
    east = p.easting;
    north = p.northing;
  };
  const auto toGeodetic = [&](const Geodetic& p, bool shifted) {
    east = p.longitude;
    north = p.latitude;
    if (shifted) h = p.height;
    degrees = false;
    if (!out.passesGeodetic) {
      out.passesGeodetic = true;
      out.geodetic = inDegrees();
    }
  };

  // The shifts' geodetic positions, the last without its height where none is read.
  const auto shifted = [&](const SevenParameterShift& shift, bool forward, int i) {
    const GeodeticDeg p = inDegrees();
    if (!resultHeight && i == lastShift_) {
      return forward ? shift.ForwardWithoutHeight(p) : shift.ReverseWithoutHeight(p);
    }
    return forward ? shift.Forward(p) : shift.Reverse(p);
  };
  for (int i = 0; i < path_.count; ++i) {
    switch (path_.steps[static_cast<std::size_t>(i)]) {
      case Step::kPolynomialForward:
        toGrid(polynomial_.Forward({east, north}));
        break;
      case Step::kPolynomialReverse:
        toGrid(polynomial_.Reverse({east, north}));
        break;
      case Step::kMalayanRsoReverse:
        toGeodetic(malayanRso_.Reverse({east, north}), false);
        break;
      case Step::kMalayanRsoForward:
        toGrid(malayanRso_.Forward(inDegrees()));
        break;
      case Step::kMrt48ToWgs84:
        toGeodetic(shifted(mrt48Shift_, false, i), true);
        break;
      case Step::kWgs84ToMrt48:
        toGeodetic(shifted(mrt48Shift_, true, i), true);
        break;
      case Step::kWgs84ToGdm2000:
        toGeodetic(shifted(gdm2000Shift_, false, i), true);
        break;
      case Step::kGdm2000ToWgs84:
        toGeodetic(shifted(gdm2000Shift_, true, i), true);
        break;
      case Step::kCassiniForward:
        toGrid(cassini_.Forward(inRadians()));
        break;
      case Step::kCassiniReverse:
        toGeodetic(cassini_.Reverse({east, north}), false);
        break;
      case Step::kRsoGeocentricForward:
        toGrid(rsoGeocentric_.Forward(inRadians()));
        break;
      case Step::kRsoGeocentricReverse:
        toGeodetic(rsoGeocentric_.Reverse({east, north}), false);
        break;
    }
  }
  if (IsGrid(target_)) {
    out.x = east;
    out.y = north;
  } else {
    const GeodeticDeg p = inDegrees();
    out.x = p.longitudeDeg;
    out.y = p.latitudeDeg;
  }
  out.height = h;
  return out;
}

}  // namespace tanjova
