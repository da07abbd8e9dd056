#pragma once
// The dispatcher of the conversion context: the seven routes by number, run on the
// context with the named operations.

#include <string_view>

namespace tanjova {

// The seven routes; 0 is a pair of projections without one.
enum RouteNumber : int {
  kNoRoute = 0,
  kRouteCassiniOldToMrso = 1,
  kRouteCassiniOldToMrt48 = 2,
  kRouteCassiniOldToWgs84 = 3,
  kRouteCassiniGeocentricToGdm2000 = 4,
  kRouteCassiniGeocentricToWgs84 = 5,
  kRouteWgs84ToCassiniOld = 6,
  kRouteWgs84ToCassiniGeocentric = 7,
};

struct RouteInfo {
  RouteNumber route;
  std::string_view source;
  std::string_view target;
  bool gridResult;  // true: resultX/resultY hold easting/northing; false: latitude/longitude
};

// In dispatch order: groups by source, targets within a group in table order.
extern const RouteInfo kRoutes[7];

// The route of a pair of projection names, letter case ignored; kNoRoute if none.
RouteNumber RouteFor(std::string_view source, std::string_view target);

// Runs the route of the context's pair on one point: x is the X column (longitude
// or easting), y the Y column (latitude or northing), h the height. Returns 0 when
// no job has initialised the context, else 1 (also for a pair without a route).
int ConversionDispatcher(double x, double y, double h);

}  // namespace tanjova
