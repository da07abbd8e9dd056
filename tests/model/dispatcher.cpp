#include "model/dispatcher.h"

#include "geodesy/ellipsoids.h"
#include "model/conversion_context.h"
#include "model/operations.h"
#include "routes/catalogue.h"
#include "routes/polynomial_sets.h"
#include "routes/zones.h"

namespace tanjova {

const RouteInfo kRoutes[7] = {
    {kRouteCassiniOldToMrso, NameOf(SystemId::kCassiniOld), NameOf(SystemId::kMrsoOld), true},
    {kRouteCassiniOldToMrt48, NameOf(SystemId::kCassiniOld), NameOf(SystemId::kMrt48), false},
    {kRouteCassiniOldToWgs84, NameOf(SystemId::kCassiniOld), NameOf(SystemId::kWgs84), false},
    {kRouteCassiniGeocentricToGdm2000, NameOf(SystemId::kCassiniGeocentric),
     NameOf(SystemId::kGdm2000), false},
    {kRouteCassiniGeocentricToWgs84, NameOf(SystemId::kCassiniGeocentric), NameOf(SystemId::kWgs84),
     false},
    {kRouteWgs84ToCassiniOld, NameOf(SystemId::kWgs84), NameOf(SystemId::kCassiniOld), true},
    {kRouteWgs84ToCassiniGeocentric, NameOf(SystemId::kWgs84), NameOf(SystemId::kCassiniGeocentric),
     true},
};

RouteNumber RouteFor(std::string_view source, std::string_view target) {
  // The first source group that matches decides; its targets are tried in table order.
  for (const RouteInfo& group : kRoutes) {
    if (!EqualsIgnoringCase(source, group.source)) continue;
    for (const RouteInfo& r : kRoutes) {
      if (r.source == group.source && EqualsIgnoringCase(target, r.target)) return r.route;
    }
    return kNoRoute;
  }
  return kNoRoute;
}

namespace {

void OldCassiniToMrt48(double x, double y) {
  CassiniOldToMrso(y, x);
  MrsoInverse(g_context.resultY, g_context.resultX);
}

void CassiniGeocentricToGdm2000(double x, double y) {
  LoadCassiniOrigin();
  CassiniInverse(g_context.originLatitude, g_context.originLongitude, y, x);
}

// WGS84 to the old Cassini grid: up to the RSO grid, then the zone's polynomial reverse,
// which re-chooses Perak's set where the old-Cassini northing falls under the other, so
// that this route stays the inverse of the forward one. The context then holds the set
// of the result's northing. A zone outside the table reverses with the set the context
// holds, as the named operation does.
void Wgs84ToOldCassini(double x, double y, double h) {
  TransformWgs84ToMrt48(y, x, h, kWgs84Ellipsoid.a, kWgs84Ellipsoid.f, kEverest.a, kEverest.b,
                        kEverest.f);
  MrsoForward(g_context.latitudeDeg, g_context.longitudeDeg);
  const int zone = g_context.stateIndex;
  if (zone < 1 || zone > kZoneCount) {
    MrsoToCassiniOld(g_context.resultY, g_context.resultX);
    return;
  }
  const GridPoint p = ZonePolynomial(zone).Reverse({g_context.resultX, g_context.resultY});
  g_context.resultX = p.easting;
  g_context.resultY = p.northing;
  g_context.resultZ = 0.0;
  LoadStatePolynomial(p.northing);
}

}  // namespace

int ConversionDispatcher(double x, double y, double h) {
  if (!g_context.initialised) return 0;
  switch (g_context.route) {
    case kRouteCassiniOldToMrso:
      CassiniOldToMrso(y, x);
      break;
    case kRouteCassiniOldToMrt48:
      OldCassiniToMrt48(x, y);
      break;
    case kRouteCassiniOldToWgs84:
      OldCassiniToMrt48(x, y);
      TransformMrt48ToWgs84(g_context.latitudeDeg, g_context.longitudeDeg, 0.0, kEverest.a,
                            kEverest.f, kWgs84Ellipsoid.a, kWgs84Ellipsoid.b, kWgs84Ellipsoid.f);
      break;
    case kRouteCassiniGeocentricToGdm2000:
      CassiniGeocentricToGdm2000(x, y);
      break;
    case kRouteCassiniGeocentricToWgs84:
      CassiniGeocentricToGdm2000(x, y);
      TransformGdm2000ToWgs84(g_context.latitudeDeg, g_context.longitudeDeg, h, kGrs80.a, kGrs80.f,
                              kWgs84Ellipsoid.a, kWgs84Ellipsoid.b, kWgs84Ellipsoid.f);
      break;
    case kRouteWgs84ToCassiniOld:
      Wgs84ToOldCassini(x, y, h);
      break;
    case kRouteWgs84ToCassiniGeocentric:
      LoadCassiniOrigin();
      TransformWgs84ToGdm2000(y, x, 0.0, kWgs84Ellipsoid.a, kWgs84Ellipsoid.f, kGrs80.a, kGrs80.b,
                              kGrs80.f);
      CassiniForward(g_context.latitude, g_context.longitude, g_context.originLatitude,
                     g_context.originLongitude);
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace tanjova
