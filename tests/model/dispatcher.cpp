#include "model/dispatcher.h"

#include "geodesy/ellipsoids.h"
#include "model/conversion_context.h"
#include "model/operations.h"
#include "routes/catalogue.h"

namespace tanjova {

const RouteInfo kRoutes[7] = {
    {kRouteCassiniOldToMrso, kCassiniOld, kMrsoOld, true},
    {kRouteCassiniOldToMrt48, kCassiniOld, kMrt48, false},
    {kRouteCassiniOldToWgs84, kCassiniOld, kWgs84, false},
    {kRouteCassiniGeocentricToGdm2000, kCassiniGeocentric, kGdm2000, false},
    {kRouteCassiniGeocentricToWgs84, kCassiniGeocentric, kWgs84, false},
    {kRouteWgs84ToCassiniOld, kWgs84, kCassiniOld, true},
    {kRouteWgs84ToCassiniGeocentric, kWgs84, kCassiniGeocentric, true},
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

// WGS84 to the old Cassini grid. The polynomial set is chosen by the RSO northing
// first; where the resulting old-Cassini northing falls under another set (Perak's
// southern one), the reverse is done again with that set, so that this route stays
// the inverse of the forward one.
void Wgs84ToOldCassini(double x, double y, double h) {
  TransformWgs84ToMrt48(y, x, h, kWgs84Ellipsoid.a, kWgs84Ellipsoid.f, kEverest.a, kEverest.b,
                        kEverest.f);
  MrsoForward(g_context.latitudeDeg, g_context.longitudeDeg);
  const double rsoNorthing = g_context.resultY;
  const double rsoEasting = g_context.resultX;
  LoadStatePolynomial(rsoNorthing);
  MrsoToCassiniOld(rsoNorthing, rsoEasting);
  const PolynomialTransform* used = StatePolynomialFor(g_context.stateIndex, rsoNorthing);
  if (StatePolynomialFor(g_context.stateIndex, g_context.resultY) != used) {
    LoadStatePolynomial(g_context.resultY);
    MrsoToCassiniOld(rsoNorthing, rsoEasting);
  }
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
