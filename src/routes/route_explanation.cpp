/*
 * Turns a route into readable lines for a person: a heading with the pair, the zone and the datum
 * year, then one numbered line per step of the path. Each line names the step's direction, the
 * method and the constants the route computes with. A shift line also says which height it is
 * given: the first shift takes the point's height or 0, as the route decides, and any later shift
 * takes the height the previous one produced. Numbers go through the locale-free formatters, so
 * the text is the same in every locale.
 */
#include "routes/route_explanation.h"

#include <charconv>
#include <cmath>

#include "geodesy/mrso.h"
#include "routes/datum_shifts.h"
#include "routes/polynomial_sets.h"
#include "routes/system_definitions.h"
#include "routes/zones.h"

namespace tanjova {

namespace {

// About 206264.8 arc seconds per radian, for turning the shifts' stored rotations into arc
// seconds.
constexpr double kArcSecondsPerRadian = 180.0 * 3600.0 / kPi;

// `value` with up to `digits` significant digits, without the locale.
std::string Number(double value, int digits = 12) {
  // 64 characters hold any double at 12 significant digits in general format.
  char text[64];
  // With a precision, general format rounds to at most that many significant digits, so 0.1 + 0.2
  // reads "0.3" at 12 digits. end.ptr marks the end of the written text, which has no terminator.
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  return std::string(text, end.ptr);
}

// Angles to the digits that read back as the same double, so a definition rebuilt from
// the text computes what we compute.
std::string Degrees(double radians) { return RoundTripNumber(RadiansToDegrees(radians)) + " deg"; }

// An ellipsoid as the text names it, with a and 1/f as the shift computes with them.
std::string EllipsoidText(const Ellipsoid& e) {
  // The name is chosen by an exact match of the inverse flattening; an ellipsoid that matches
  // neither Everest nor WGS 84 is labelled GRS 1980.
  const char* name = e.inverseFlattening == kEverest.inverseFlattening        ? "Everest 1830"
                     : e.inverseFlattening == kWgs84Ellipsoid.inverseFlattening ? "WGS 84"
                                                                                : "GRS 1980";
  // 1/f is derived from f, the value the shift computes with, rather than read from
  // inverseFlattening.
  return std::string(name) + " (a = " + RoundTripNumber(e.a) +
         " m, 1/f = " + RoundTripNumber(1.0 / e.f) + ")";
}

// Finds the edge that holds `step` in either direction and names its two systems in the order the
// step runs; returns an empty string when no edge in kEdges holds the step.
std::string Pair(Step step) {
  for (const Edge& edge : kEdges) {
    if (edge.aToB == step)
      return std::string(NameOf(edge.a)) + " -> " + std::string(NameOf(edge.b));
    if (edge.bToA == step)
      return std::string(NameOf(edge.b)) + " -> " + std::string(NameOf(edge.a));
  }
  return {};
}

// `from` and `to` are the ellipsoids of the stored direction; with `reverse` they swap in the
// text, so it reads in the direction the step runs.
std::string ShiftText(const SevenParameterShift& shift, const char* stored, bool reverse,
                      const std::string& height, const Ellipsoid& from, const Ellipsoid& to) {
  const ShiftParameters& s = shift.parameters();
  std::string text =
      "seven-parameter shift, coordinate-frame rotation with the full rotation matrix (EPSG "
      "method 1132; PROJ: helmert +convention=coordinate_frame +exact): "
      "P' = (1 + dS) * R^T * P + T with R = Rx(rX) Ry(rY) Rz(rZ), from " +
      EllipsoidText(reverse ? to : from) + " to " + EllipsoidText(reverse ? from : to) +
      "; parameters as stored for ";
  text += stored;
  text += reverse ? ", run in reverse: P = R * (P' - T) / (1 + dS)" : "";
  // Rotations are shown in arc seconds to 10 digits and the scale as parts per million to 8
  // digits. For example, a scale of 1.000001 shows as dS = 1 ppm.
  text += "; tX = " + Number(s.tx) + " m, tY = " + Number(s.ty) + " m, tZ = " + Number(s.tz) +
          " m, rX = " + Number(s.wx * kArcSecondsPerRadian, 10) +
          "\", rY = " + Number(s.wy * kArcSecondsPerRadian, 10) +
          "\", rZ = " + Number(s.wz * kArcSecondsPerRadian, 10) +
          "\", dS = " + Number((s.scale - 1.0) * 1e6, 8) + " ppm; height: " + height;
  return text;
}

}  // namespace

// route.zone() is 1..12 whenever it is nonzero, so zone - 1 is a valid index into kZoneNames.
std::vector<std::string> ExplainRoute(const Route& route) {
  std::vector<std::string> lines;
  std::string head =
      std::string(NameOf(route.source())) + " -> " + std::string(NameOf(route.target()));
  if (route.zone() != 0) {
    head += ", zone " + std::string(kZoneNames[static_cast<std::size_t>(route.zone() - 1)]) +
            ", datum year " + std::to_string(route.datumYear());
  }
  const Path& path = route.path();
  // A path of 0 steps is described as the identity and gets no step lines.
  head += path.count == 0
              ? ": the identity (the values are read and written again)"
              : ": " + std::to_string(path.count) + " step" + (path.count == 1 ? "" : "s");
  lines.push_back(head);

  // Tracks whether a shift has come earlier on the path, so only the first shift is described as
  // taking the point's height, or 0.
  bool shifted = false;
  for (int i = 0; i < path.count; ++i) {
    const Step step = path.steps[static_cast<std::size_t>(i)];
    std::string height;
    if (IsShift(step)) {
      height = shifted                         ? "the height the previous shift produced"
               : route.ShiftTakesPointHeight() ? "the point's height (Z with --use-height, else 0)"
                                               : "0, whatever the point's height";
      shifted = true;
    }
    std::string text;
    switch (step) {
      case Step::kPolynomialForward:
      case Step::kPolynomialReverse: {
        // Only the zone's offsets are printed, and these are read from the set that a northing of
        // 0 selects.
        const PolynomialSet& set = route.polynomial().SetFor(0.0);
        text =
            std::string("old-Cassini polynomial of the zone, second degree in chains ") +
            "(1 chain = " + Number(kChain) + " m), " +
            (step == Step::kPolynomialForward ? "forward" : "reverse by two fixed-point passes") +
            "; offsets in chains: old Cassini E " + Number(set.cassiniEastingOffset) + ", N " +
            Number(set.cassiniNorthingOffset) + ", RSO E " + Number(set.rsoEastingOffset) + ", N " +
            Number(set.rsoNorthingOffset);
        // Zone 10 is Perak in kZoneNames, the only zone whose polynomial has two sets.
        if (route.zone() == 10) {
          text += "; Perak has two sets, split at the old-Cassini northing " +
                  Number(kPerakThreshold) + " m" +
                  (step == Step::kPolynomialReverse
                       ? ", chosen by the RSO northing and chosen again by the result"
                       : "");
        }
        text += "; no EPSG definition";
        break;
      }
      case Step::kMalayanRsoReverse:
      case Step::kMalayanRsoForward:
        text = std::string("Malayan RSO, ") +
               (step == Step::kMalayanRsoForward ? "forward" : "inverse") +
               ": Hotine oblique Mercator measured from the natural origin (EPSG method 9812 "
               "form) on Everest (a = 6377304.063 m, f = 0.00332444929666289), centre 4 deg N "
               "102.25 deg E, azimuth 323.0257905 deg, rectified to skew asin(-0.6), scale "
               "0.99984, false easting 804671.2996 m, false northing 0 m" +
               (step == Step::kMalayanRsoForward
                    ? std::string()
                    : std::string("; the inverse's latitude from false easting ") +
                          RoundTripNumber(kMalayanRsoInverse.falseEastingForLatitude) +
                          " m, false northing " +
                          RoundTripNumber(kMalayanRsoInverse.falseNorthingForLatitude) +
                          " m, its longitude from held constants in chains: B/A " +
                          RoundTripNumber(kMalayanRsoInverse.chainK) + " per chain, B " +
                          RoundTripNumber(kMalayanRsoInverse.chainB) + ", longitude origin " +
                          Degrees(kMalayanRsoInverse.chainLongitudeOrigin) + ", cos " +
                          RoundTripNumber(kMalayanRsoInverse.chainCos) + ", -sin " +
                          RoundTripNumber(kMalayanRsoInverse.chainMinusSin) + ", offsets " +
                          RoundTripNumber(kMalayanRsoInverse.chainOffsetAlong) + " and " +
                          RoundTripNumber(kMalayanRsoInverse.chainOffsetAcross) + " chains") +
               "; no EPSG definition of the same constants";
        break;
      // The MRT48 parameters are stored for WGS84 -> MRT48, so this step runs them in reverse and
      // the next case runs them forward.
      case Step::kMrt48ToWgs84:
        text = ShiftText(route.mrt48Shift(), "WGS84 -> MRT48", true, height, kWgs84Ellipsoid,
                         kEverest);
        break;
      case Step::kWgs84ToMrt48:
        text = ShiftText(route.mrt48Shift(), "WGS84 -> MRT48", false, height, kWgs84Ellipsoid,
                         kEverest);
        break;
      // The GDM2000 parameters are stored for GDM2000 -> WGS84, so this step runs them forward and
      // the next case runs them in reverse.
      case Step::kGdm2000ToWgs84:
        text = ShiftText(route.gdm2000Shift(), "GDM2000 -> WGS84", false, height, kGrs80,
                         kWgs84Ellipsoid);
        break;
      case Step::kWgs84ToGdm2000:
        text = ShiftText(route.gdm2000Shift(), "GDM2000 -> WGS84", true, height, kGrs80,
                         kWgs84Ellipsoid);
        break;
      case Step::kCassiniForward:
      case Step::kCassiniReverse:
        text = std::string("Cassini-Soldner (EPSG method 9806), ") +
               (step == Step::kCassiniForward ? "forward" : "inverse, series form") +
               ", on GRS 1980 as held (a = " + RoundTripNumber(kGrs80.a) +
               " m, 1/f = " + RoundTripNumber(1.0 / kGrs80.f) + "), origin " +
               Degrees(route.cassini().originLatitude()) + " N " +
               Degrees(route.cassini().originLongitude()) +
               " E, false easting 0 m, false northing 0 m; not EPSG's GDM2000 state grid of "
               "the zone (EPSG:3377 to 3385 carry other origins or false origins: see "
               "docs/epsg.md)";
        break;
      case Step::kRsoGeocentricForward:
      case Step::kRsoGeocentricReverse: {
        const ObliqueMercatorDefinition& d = route.rsoGeocentric().definition();
        text = std::string("Hotine oblique Mercator variant A (EPSG method 9812), ") +
               (step == Step::kRsoGeocentricForward ? "forward" : "inverse") +
               ", on GRS 1980 (a = " + RoundTripNumber(d.a) +
               " m, 1/f = " + RoundTripNumber(d.inverseFlattening) + "), centre " +
               Degrees(d.latitudeOfCentre) + " N " + Degrees(d.longitudeOfCentre) +
               " E, azimuth of the initial line " + Degrees(d.azimuth) + ", rectified to skew " +
               Degrees(d.rectifiedToSkew) + ", scale " + Number(d.scale) + ", false easting " +
               Number(d.falseEasting) + " m, false northing " + Number(d.falseNorthing) +
               " m; EPSG:" + std::to_string(SystemOf(SystemId::kRsoGeocentric).epsg);
        break;
      }
    }
    // Steps are numbered from 1. Pair gives an empty name only for a step that no edge holds.
    lines.push_back(std::to_string(i + 1) + ". " + Pair(step) + ": " + text);
  }
  return lines;
}

}  // namespace tanjova
