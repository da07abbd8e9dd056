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

// The first step of a path from a grid that ends on latitude and longitude; -1 for a
// source of latitude and longitude, or a path between grids that holds none.
int FirstGeodeticStepOf(SystemId source, const Path& path) {
  if (!IsGrid(source)) return -1;
  for (int i = 0; i < path.count; ++i) {
    if (!IsGrid(StepTarget(path.steps[static_cast<std::size_t>(i)]))) return i;
  }
  return -1;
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
      firstGeodeticStep_(FirstGeodeticStepOf(source, path_)),
      sourceIsGrid_(IsGrid(source)),
      targetIsGrid_(IsGrid(target)),
      cassini_(CassiniFor(zone, datumYear)),
      polynomial_(PolynomialFor(zone)),
      mrt48Shift_(Mrt48Shift()),
      gdm2000Shift_(Gdm2000Shift()),
      rsoGeocentric_(RsoGeocentricDefinition()) {}

ConvertedPoint Route::ConvertPoint(double x, double y, double height, bool resultHeight) const {
  // Where the path stands: a grid point (easting, northing) or a geodetic position. A
  // geodetic position is in degrees only before the first step (the point as read): every
  // step that ends on latitude and longitude leaves them in radians.
  double east = x, north = y;
  double h = shiftTakesPointHeight_ ? height : 0.0;
  ConvertedPoint out;
  if (!sourceIsGrid_) {
    out.passesGeodetic = true;
    out.geodetic = {x, y, height};
  }
  // The shift that leaves out its height, -1 for none.
  const int shiftWithoutHeight = resultHeight ? -1 : lastShift_;
  const int count = path_.count;
  for (int i = 0; i < count; ++i) {
    const bool inDegrees = i == 0;
    const auto degrees = [&] {
      return inDegrees ? GeodeticDeg{east, north, h}
                       : GeodeticDeg{RadiansToDegrees(east), RadiansToDegrees(north), h};
    };
    const auto radians = [&] {
      return inDegrees ? Geodetic{DegreesToRadians(east), DegreesToRadians(north), h}
                       : Geodetic{east, north, h};
    };
    const auto toGrid = [&](const GridPoint& p) {
      east = p.easting;
      north = p.northing;
    };
    const auto toGeodetic = [&](const Geodetic& p) {
      east = p.longitude;
      north = p.latitude;
      if (i == firstGeodeticStep_) out.geodetic = {RadiansToDegrees(east), RadiansToDegrees(north), h};
    };
    const auto shift = [&](const SevenParameterShift& shift, bool forward) {
      const GeodeticDeg p = degrees();
      const Geodetic shifted =
          i == shiftWithoutHeight
              ? (forward ? shift.ForwardWithoutHeight(p) : shift.ReverseWithoutHeight(p))
              : (forward ? shift.Forward(p) : shift.Reverse(p));
      h = shifted.height;
      toGeodetic(shifted);
    };
    switch (path_.steps[static_cast<std::size_t>(i)]) {
      case Step::kPolynomialForward:
        toGrid(polynomial_.Forward({east, north}));
        break;
      case Step::kPolynomialReverse:
        toGrid(polynomial_.Reverse({east, north}));
        break;
      case Step::kMalayanRsoReverse:
        toGeodetic(malayanRso_.Reverse({east, north}));
        break;
      case Step::kMalayanRsoForward:
        toGrid(malayanRso_.Forward(degrees()));
        break;
      case Step::kMrt48ToWgs84:
        shift(mrt48Shift_, false);
        break;
      case Step::kWgs84ToMrt48:
        shift(mrt48Shift_, true);
        break;
      case Step::kWgs84ToGdm2000:
        shift(gdm2000Shift_, false);
        break;
      case Step::kGdm2000ToWgs84:
        shift(gdm2000Shift_, true);
        break;
      case Step::kCassiniForward:
        toGrid(cassini_.Forward(radians()));
        break;
      case Step::kCassiniReverse:
        toGeodetic(cassini_.Reverse({east, north}));
        break;
      case Step::kRsoGeocentricForward:
        toGrid(rsoGeocentric_.Forward(radians()));
        break;
      case Step::kRsoGeocentricReverse:
        toGeodetic(rsoGeocentric_.Reverse({east, north}));
        break;
    }
  }
  if (targetIsGrid_ || count == 0) {
    out.x = east;
    out.y = north;
  } else {
    out.x = RadiansToDegrees(east);
    out.y = RadiansToDegrees(north);
  }
  if (firstGeodeticStep_ >= 0) out.passesGeodetic = true;
  out.height = h;
  return out;
}

}  // namespace tanjova
