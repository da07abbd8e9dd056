/*
 * Writes a route as one PROJ pipeline string: each step of the path becomes a projection step or a
 * shift between cartesian coordinates. The projections come from the system definitions, so the
 * pipeline uses the same constants as the route. A step with no PROJ form stops the build, and the
 * result then carries an empty pipeline and a reason instead.
 */
#include "routes/route_pipeline.h"

#include "routes/datum_shifts.h"
#include "routes/system_definitions.h"

namespace tanjova {

namespace {

// Arc seconds per radian; PROJ's helmert takes rotations in arc seconds.
constexpr double kArcSecondsPerRadian = 180.0 * 3600.0 / kPi;

// Adds " +inv" when `inverse` is set, so the same operation text serves both directions.
std::string Step(bool inverse, const std::string& operation) {
  return std::string(" +step") + (inverse ? " +inv " : " ") + operation;
}

// The projection of a grid, with its ellipsoid.
std::string Projection(SystemId grid, const Route& route, bool inverse) {
  // The zone and datum year are passed through for the zoned grids; the other systems ignore them.
  const std::optional<SystemDefinition> d = DefinitionOf(grid, route.zone(), route.datumYear());
  return Step(inverse, d->projection + " +a=" + RoundTripNumber(d->a) +
                           " +rf=" + RoundTripNumber(d->inverseFlattening));
}

// PROJ's cart converts latitude, longitude and height to geocentric X, Y, Z on the given
// ellipsoid, and back again when inverted.
std::string Cartesian(const Ellipsoid& e, bool inverse) {
  // The flattening as the shift computes with it.
  return Step(inverse,
              "+proj=cart +a=" + RoundTripNumber(e.a) + " +rf=" + RoundTripNumber(1.0 / e.f));
}

// A shift stored for `from` -> `to`, run forward or (`reverse`) from `to` to `from`. Our
// "rotate and scale, then translate" is PROJ's exact coordinate-frame Helmert forward.
std::string Shift(const ShiftParameters& s, const Ellipsoid& from, const Ellipsoid& to,
                  bool reverse) {
  // The parameters are printed to the digits that read back as the same doubles, so PROJ computes
  // with exactly the stored values.
  std::string helmert =
      "+proj=helmert +convention=coordinate_frame +exact +x=" + RoundTripNumber(s.tx) +
      " +y=" + RoundTripNumber(s.ty) + " +z=" + RoundTripNumber(s.tz) +
      " +rx=" + RoundTripNumber(s.wx * kArcSecondsPerRadian) +
      " +ry=" + RoundTripNumber(s.wy * kArcSecondsPerRadian) +
      " +rz=" + RoundTripNumber(s.wz * kArcSecondsPerRadian);
  // The scale term is left out when the scale is exactly 1; otherwise it goes in as parts per
  // million.
  if (s.scale != 1.0) helmert += " +s=" + RoundTripNumber((s.scale - 1.0) * 1e6);
  // A shift runs as cartesian on the starting ellipsoid, then helmert (inverted when reversed),
  // then inverse cartesian on the ending ellipsoid. For MRT48 -> WGS84 that is cart on Everest,
  // inverse helmert, then inverse cart on WGS 84.
  return Cartesian(reverse ? to : from, false) + Step(reverse, helmert) +
         Cartesian(reverse ? from : to, true);
}

}  // namespace

// Walks the path in order, appending one or more steps per step of the path. The first step with
// no PROJ form returns at once, discarding the text built so far.
RoutePipeline PipelineOf(const Route& route) {
  std::string text = "+proj=pipeline";
  const Path& path = route.path();
  bool shifted = false;
  for (int i = 0; i < path.count; ++i) {
    const ::tanjova::Step step = path.steps[static_cast<std::size_t>(i)];
    // Only the first shift gets the height set to 0; later shifts keep the height the previous
    // shift produced, as Convert does.
    if (IsShift(step) && !shifted && !route.ShiftTakesPointHeight()) {
      text += " +step +proj=set +v_3=0";  // this pair shifts at height 0
    }
    shifted = shifted || IsShift(step);
    switch (step) {
      case Step::kPolynomialForward:
      case Step::kPolynomialReverse:
        // The step is numbered from 1, as in ExplainRoute.
        return {"", "step " + std::to_string(i + 1) +
                        ", the old-Cassini polynomial, has no exact PROJ form: PROJ's horner "
                        "takes one polynomial each way, while the zone's reverse is two "
                        "fixed-point passes of the forward polynomial (and Perak has two sets "
                        "split at a northing)"};
      case Step::kMalayanRsoForward:
      case Step::kMalayanRsoReverse:
        text += Projection(SystemId::kMrsoOld, route, step == Step::kMalayanRsoReverse);
        break;
      case Step::kWgs84ToMrt48:
        text += Shift(kMrt48ShiftParameters, kWgs84Ellipsoid, kEverest, false);
        break;
      case Step::kMrt48ToWgs84:
        text += Shift(kMrt48ShiftParameters, kWgs84Ellipsoid, kEverest, true);
        break;
      case Step::kGdm2000ToWgs84:
        text += Shift(kGdm2000ShiftParameters, kGrs80, kWgs84Ellipsoid, false);
        break;
      case Step::kWgs84ToGdm2000:
        text += Shift(kGdm2000ShiftParameters, kGrs80, kWgs84Ellipsoid, true);
        break;
      case Step::kCassiniForward:
      case Step::kCassiniReverse:
        text += Projection(SystemId::kCassiniGeocentric, route, step == Step::kCassiniReverse);
        break;
      case Step::kRsoGeocentricForward:
      case Step::kRsoGeocentricReverse:
        text += Projection(SystemId::kRsoGeocentric, route, step == Step::kRsoGeocentricReverse);
        break;
    }
  }
  // The identity passes the values through (cct takes no pipeline without a step).
  if (path.count == 0) text += " +step +proj=noop";
  return {text, ""};
}

}  // namespace tanjova
