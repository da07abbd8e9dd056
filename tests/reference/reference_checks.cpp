#include "reference_checks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <utility>

#include "cct.h"
#include "geodesy/angles.h"
#include "geodesy/ellipsoids.h"
#include "model/conversion_context.h"
#include "model/dispatcher.h"
#include "model/operations.h"
#include "routes/catalogue.h"
#include "routes/polynomial_sets.h"
#include "routes/route.h"
#include "routes/rso_geocentric.h"
#include "routes/zones.h"

using namespace tanjova;

namespace reference {

namespace {

constexpr double kPiRef = std::numbers::pi;

// ---------------------------------------------------------------------------------
// The published definitions of the grids and datums. They are held here on their own,
// in the units they are published in, and are not taken from the engine: a constant
// broken in the engine then shows as a difference from PROJ.

struct EllipsoidDefinition {
  const char* name;
  double a;   // metres
  double rf;  // 1 / flattening
};
constexpr EllipsoidDefinition kEverestDef{"Everest", 6377304.063, 300.8017};
constexpr EllipsoidDefinition kWgs84Def{"WGS84", 6378137.0, 298.257223563};
// GRS80 as the geocentric grids hold it: 1/f = 298.2572221, not PROJ's built-in
// 298.257222101.
constexpr EllipsoidDefinition kGrs80Def{"GRS80", 6378137.0, 298.2572221};

// A seven-parameter set as published: translations in metres, rotations in arc-seconds
// (coordinate-frame convention), scale in parts per million.
struct HelmertDefinition {
  double x, y, z, rx, ry, rz, ppm;
};
// Applied as given in the direction WGS84 -> MRT48 (rotate, then translate).
// clang-format off
constexpr HelmertDefinition kMrt48Helmert{379.77603, -775.38371, 86.60926,
                                          2.59674,   2.10213,    -12.11377, 0.0};
// Applied as given in the direction GDM2000 -> WGS84 (rotate and scale, then translate).
constexpr HelmertDefinition kGdm2000Helmert{1.69276, -1.92994, 2.07108,  0.03515,
                                            -0.02858, -0.00617, 0.24859};
// clang-format on

// The Malayan RSO: Hotine oblique Mercator on Everest, u from the natural origin.
constexpr double kRsoLatCentre = 4.0;        // degrees
constexpr double kRsoLonCentre = 102.25;     // degrees
constexpr double kRsoAzimuth = 323.0257905;  // degrees, at the projection centre
constexpr double kRsoScale = 0.99984;
constexpr double kRsoFalseEasting = 804671.2996;  // 40000 chains
// The false easting of the latitude half of our inverse.
constexpr double kRsoInverseFalseEasting = 804671.0;

// The rectification angle exactly: arcsin(-0.6) + 360 degrees. (The rounded
// 323.1301024 would move points by 0.8 mm.)
double RsoRectificationDegrees() { return (std::asin(-0.6) + 2.0 * kPiRef) * 180.0 / kPiRef; }

// The azimuth at the projection centre whose azimuth at the natural origin is the
// rectification angle itself: sin(alpha) = D sin(gamma_c), with PROJ's D.
double RsoAzimuthForRectification() {
  const double f = 1.0 / kEverestDef.rf;
  const double e2 = f * (2.0 - f);
  const double phi = kRsoLatCentre * kPiRef / 180.0;
  const double b = std::sqrt(1.0 + e2 * std::pow(std::cos(phi), 4.0) / (1.0 - e2));
  const double d = b * std::sqrt(1.0 - e2) /
                   (std::cos(phi) * std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi)));
  return (std::asin(-0.6 * d) + 2.0 * kPiRef) * 180.0 / kPiRef;
}

// RSO Geocentric for Peninsular: GDM2000 / Peninsula RSO, EPSG:3375, Hotine oblique
// Mercator variant A on GRS80 with EPSG's 1/f.
constexpr EllipsoidDefinition kGrs80EpsgDef{"GRS80", 6378137.0, 298.257222101};
constexpr double kRsoGeoAzimuth = 323.0 + 1.0 / 60.0 + 32.86728 / 3600.0;  // degrees
constexpr double kRsoGeoGamma = 323.0 + 7.0 / 60.0 + 48.3685 / 3600.0;     // degrees
constexpr double kRsoGeoFalseEasting = 804671.0;

// The Cassini-Soldner origins of the state zones, as published: latitude and longitude
// in degrees divided by 180, for the 2009 and the 2000 realisation.
struct OriginDefinition {
  const char* id;     // part of a test name
  const char* label;  // for the report
  int zones[4];       // StateIndex values that share the origin, 0-terminated
  double lat2009, lon2009, lat2000, lon2000;
};
// clang-format off
constexpr OriginDefinition kOrigins[] = {
    {"Johor", "Johor", {1}, 0.011347535169753087, 0.5753392530709877, 0.01134753388888889,
     0.5753392550925925},
    {"KedahPerlis", "Kedah and Perlis", {2}, 0.03313706760802469, 0.5590909417901234,
     0.03313707029320988, 0.5590909546296297},
    {"Kelantan", "Kelantan", {3}, 0.03274240598765432, 0.5676423457407408,
     0.032742407021604934, 0.5676423538425927},
    {"NSembilanMelaka", "N.Sembilan and Melaka", {4}, 0.015067336604938272,
     0.5663316763580247, 0.015067336157407407, 0.5663316816203704},
    {"Pahang", "Pahang (all four zones)", {5, 6, 7, 8}, 0.020615267098765433,
     0.5690811797376543, 0.02061526640432099, 0.5690811847530864},
    {"PulauPinang", "Pulau Pinang", {9}, 0.030116052530864197, 0.5574702961111111,
     0.03011605606481482, 0.5574703090123456},
    {"Perak", "Perak", {10}, 0.02699482038580247, 0.5600855915740741, 0.02699482234567901,
     0.5600856024382715},
    {"Selangor", "Selangor and K. Lumpur", {11}, 0.020445027021604938, 0.5639266686728396,
     0.020445027438271604, 0.563926675632716},
    {"Terengganu", "Terengganu", {12}, 0.02747680777777778, 0.571631173888889,
     0.027476808395061728, 0.5716311804938272},
};
// clang-format on
constexpr int kYears[] = {2009, 2000};

// ---------------------------------------------------------------------------------
// The grid and the ground distance of a difference.

struct GridPoint {
  double lat, lon, h;  // degrees, metres
};

// 1.2 to 6.8 N and 99.6 to 104.6 E every 0.1 degree, with heights from -50 m to
// 2950 m spread over the points so that every step that carries a height sees one.
const std::vector<GridPoint>& Grid() {
  static const std::vector<GridPoint> grid = [] {
    std::vector<GridPoint> g;
    for (int i = 0; i <= 56; ++i) {
      for (int j = 0; j <= 50; ++j) {
        g.push_back({(12 + i) / 10.0, (996 + j) / 10.0, 50.0 * ((7 * i + 13 * j) % 61) - 50.0});
      }
    }
    return g;
  }();
  return grid;
}

// Millimetres on the ground per radian of latitude and of longitude at a latitude
// (GRS80 radii; the ellipsoid makes no difference at this precision).
struct GroundScale {
  double northPerRadian, eastPerRadian;
};
GroundScale GroundScaleAt(double latDeg) {
  const double a = 6378137.0, e2 = 0.00669438;
  const double phi = latDeg * kPiRef / 180.0;
  const double w = std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
  return {1000.0 * a * (1.0 - e2) / (w * w * w), 1000.0 * a / w * std::cos(phi)};
}

// A difference in millimetres: north and east components (or NaN when the comparison
// has none), the height (NaN when not compared) and the distance the allowance bounds.
struct Difference {
  double north, east, height, distance;
};
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

Difference GeodeticDifference(double latOurs, double lonOurs, double latRef, double lonRef) {
  const GroundScale s = GroundScaleAt(latRef);
  const double north = (latOurs - latRef) * kPiRef / 180.0 * s.northPerRadian;
  const double east = (lonOurs - lonRef) * kPiRef / 180.0 * s.eastPerRadian;
  return {north, east, kNone, std::hypot(north, east)};
}

Difference GridDifference(double eOurs, double nOurs, double eRef, double nRef) {
  const double north = (nOurs - nRef) * 1000.0, east = (eOurs - eRef) * 1000.0;
  return {north, east, kNone, std::hypot(north, east)};
}

Difference CartesianDifference(const double ours[3], const double ref[3]) {
  const double d =
      std::sqrt((ours[0] - ref[0]) * (ours[0] - ref[0]) + (ours[1] - ref[1]) * (ours[1] - ref[1]) +
                (ours[2] - ref[2]) * (ours[2] - ref[2])) *
      1000.0;
  return {kNone, kNone, kNone, d};
}

// ---------------------------------------------------------------------------------
// Allowances.
//
// kExact: the engine computes the same mathematics as PROJ, so the two agree within
//   0.01 mm. Its small shortcuts stay inside: one Bowring step is below a micrometre, and
//   the conformal-latitude series of the RSO inverse, cut after the e^8 term, reaches
//   0.009 mm at 6.8 N (seen in the check of the inverse's latitude half).
// kCassiniReverse: our inverse is the classic series (footpoint latitude, then terms to
//   the fifth power of x / N); PROJ inverts its forward exactly. The series' own error
//   grows with the sixth power of the distance from the origin's meridian:
//   0.02 mm + 0.001 mm * (|x| / 100 km)^6.
// kRsoInverse: the latitude half of our RSO inverse uses the false easting 804671.0 m
//   for 804671.2996 m and the rectification angle where the forward uses the azimuth at
//   the natural origin; the longitude half works in chains with held k, B' and lambda0'.
//   Together: 3 mm in latitude and 1 mm in longitude.

constexpr double kExactMm = 0.01;
constexpr double kRsoNorthMm = 3.0;
constexpr double kRsoEastMm = 1.0;

double CassiniInverseAllowanceMm(double eastingMetres) {
  return 0.02 + 0.001 * std::pow(std::fabs(eastingMetres) / 100000.0, 6.0);
}

// The difference as a share of the allowance (above 1 is a failure).
double ShareOfAllowance(AllowanceKind kind, const Difference& d, double eastingMetres) {
  switch (kind) {
    case AllowanceKind::kExact: {
      double share = d.distance / kExactMm;
      if (!std::isnan(d.height)) share = std::max(share, std::fabs(d.height) / kExactMm);
      return share;
    }
    case AllowanceKind::kCassiniReverse:
      return d.distance / CassiniInverseAllowanceMm(eastingMetres);
    case AllowanceKind::kRsoInverse:
      return std::max(std::fabs(d.north) / kRsoNorthMm, std::fabs(d.east) / kRsoEastMm);
  }
  return kNone;
}

double AllowanceAt(AllowanceKind kind, double eastingMetres) {
  switch (kind) {
    case AllowanceKind::kExact:
      return kExactMm;
    case AllowanceKind::kCassiniReverse:
      return CassiniInverseAllowanceMm(eastingMetres);
    case AllowanceKind::kRsoInverse:
      return kNone;  // two allowances, one per component
  }
  return kNone;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

// Collects the differences of one check.
class Tally {
 public:
  explicit Tally(CheckResult base) : r_(std::move(base)) {}

  // eastingMetres: the grid easting the allowance depends on (Cassini inverse only).
  void Add(const GridPoint& where, const Difference& d, double eastingMetres = 0.0) {
    ++r_.points;
    const double share = ShareOfAllowance(r_.allowance, d, eastingMetres);
    const bool finite = std::isfinite(d.distance) &&
                        (std::isnan(d.height) || std::isfinite(d.height)) && std::isfinite(share);
    if (!finite || share > 1.0) {
      if (++r_.failures <= 5) {
        r_.firstFailures += "\n  at " + Fixed(where.lat, 1) + " N " + Fixed(where.lon, 1) +
                            " E: " + (finite ? Fixed(d.distance, 4) + " mm" : "not finite") +
                            (std::isnan(d.north) ? ""
                                                 : " (north " + Fixed(d.north, 4) + ", east " +
                                                       Fixed(d.east, 4) + ")") +
                            (std::isnan(d.height) ? "" : ", height " + Fixed(d.height, 4)) + " mm";
      }
    }
    if (!finite) return;
    if (d.distance > r_.largestMm || r_.points == 1) {
      r_.largestMm = d.distance;
      r_.whereLat = where.lat;
      r_.whereLon = where.lon;
      r_.allowanceAtLargestMm = AllowanceAt(r_.allowance, eastingMetres);
    }
    r_.worstShare = std::max(r_.worstShare, share);
    r_.largestNorthMm =
        std::isnan(d.north) ? -1.0 : std::max(r_.largestNorthMm, std::fabs(d.north));
    r_.largestEastMm = std::isnan(d.east) ? -1.0 : std::max(r_.largestEastMm, std::fabs(d.east));
    if (!std::isnan(d.height))
      r_.largestHeightMm = std::max(r_.largestHeightMm, std::fabs(d.height));
  }

  CheckResult Finish() { return std::move(r_); }

 private:
  CheckResult r_;
};

CheckResult Base(std::string name, std::string step, int route, int zone, int year,
                 AllowanceKind allowance, std::string cause) {
  CheckResult r;
  r.name = std::move(name);
  r.step = std::move(step);
  r.route = route;
  r.zone = zone;
  r.year = year;
  r.allowance = allowance;
  r.cause = std::move(cause);
  return r;
}

// ---------------------------------------------------------------------------------
// PROJ pipelines from the definitions above.

using Tokens = std::vector<std::string>;

std::string Num(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

Tokens Step(bool inverse, Tokens body) {
  Tokens t{"+step"};
  if (inverse) t.push_back("+inv");
  t.insert(t.end(), body.begin(), body.end());
  return t;
}

Tokens Cart(const EllipsoidDefinition& e, bool inverse) {
  return Step(inverse, {"+proj=cart", "+a=" + Num(e.a), "+rf=" + Num(e.rf)});
}

// Our "rotate, then translate" is PROJ's exact coordinate-frame Helmert run forward;
// "translate, then rotate" is the same step run inverse. (Without +exact PROJ linearises
// the rotation, which moves the MRT48 set by about 11 mm.)
Tokens Helmert(const HelmertDefinition& h, bool inverse) {
  Tokens body{"+proj=helmert",    "+convention=coordinate_frame",
              "+exact",           "+x=" + Num(h.x),
              "+y=" + Num(h.y),   "+z=" + Num(h.z),
              "+rx=" + Num(h.rx), "+ry=" + Num(h.ry),
              "+rz=" + Num(h.rz)};
  if (h.ppm != 0.0) body.push_back("+s=" + Num(h.ppm));
  return Step(inverse, body);
}

Tokens Cass(double latDeg, double lonDeg, bool inverse) {
  return Step(inverse, {"+proj=cass", "+lat_0=" + Num(latDeg), "+lon_0=" + Num(lonDeg), "+x_0=0",
                        "+y_0=0", "+a=" + Num(kGrs80Def.a), "+rf=" + Num(kGrs80Def.rf)});
}

Tokens OmercWith(double azimuthDeg, double falseEasting, bool inverse) {
  return Step(inverse, {"+proj=omerc", "+no_uoff", "+lat_0=" + Num(kRsoLatCentre),
                        "+lonc=" + Num(kRsoLonCentre), "+alpha=" + Num(azimuthDeg),
                        "+gamma=" + Num(RsoRectificationDegrees()), "+k=" + Num(kRsoScale),
                        "+x_0=" + Num(falseEasting), "+y_0=0", "+a=" + Num(kEverestDef.a),
                        "+rf=" + Num(kEverestDef.rf)});
}

Tokens Omerc(bool inverse) { return OmercWith(kRsoAzimuth, kRsoFalseEasting, inverse); }

Tokens OmercRsoGeocentric(bool inverse) {
  return Step(inverse, {"+proj=omerc", "+no_uoff", "+lat_0=4", "+lonc=102.25",
                        "+alpha=" + Num(kRsoGeoAzimuth), "+gamma=" + Num(kRsoGeoGamma),
                        "+k=0.99984", "+x_0=" + Num(kRsoGeoFalseEasting), "+y_0=0",
                        "+a=" + Num(kGrs80EpsgDef.a), "+rf=" + Num(kGrs80EpsgDef.rf)});
}

Tokens Pipeline(std::initializer_list<Tokens> steps) {
  Tokens t{"+proj=pipeline"};
  for (const Tokens& s : steps) t.insert(t.end(), s.begin(), s.end());
  return t;
}

// ---------------------------------------------------------------------------------
// The engine's side.

std::string ZoneName(int zone) { return std::string(kZoneNames[zone - 1]); }

void StartJob(int zone, int year, SystemId source, SystemId target) {
  InitConversionContext(ZoneName(zone), year, NameOf(source), NameOf(target));
}

std::vector<Row> GeodeticRows(bool withHeight) {
  std::vector<Row> rows;
  for (const GridPoint& g : Grid()) rows.push_back({g.lon, g.lat, withHeight ? g.h : 0.0, 0.0});
  return rows;
}

// The grid's cartesian images on an ellipsoid, by the engine.
std::vector<Row> GeocentricRows(const Ellipsoid& e) {
  std::vector<Row> rows;
  for (const GridPoint& g : Grid()) {
    GeodeticToGeocentric(g.lat, g.lon, g.h, e.a, e.f);
    rows.push_back({g_context.resultX, g_context.resultY, g_context.resultZ, 0.0});
  }
  return rows;
}

struct OriginRadians {
  double lat, lon;
};
OriginRadians OriginFor(const OriginDefinition& o, int year) {
  return year == 2009 ? OriginRadians{o.lat2009 * kPi, o.lon2009 * kPi}
                      : OriginRadians{o.lat2000 * kPi, o.lon2000 * kPi};
}
// Degrees for PROJ.
double OriginLatDeg(const OriginDefinition& o, int year) {
  return (year == 2009 ? o.lat2009 : o.lat2000) * 180.0;
}
double OriginLonDeg(const OriginDefinition& o, int year) {
  return (year == 2009 ? o.lon2009 : o.lon2000) * 180.0;
}

// The grid's Cassini-Soldner images (easting, northing) for an origin, by the engine.
std::vector<Row> CassiniRows(const OriginDefinition& o, int year, bool withHeight) {
  const OriginRadians origin = OriginFor(o, year);
  std::vector<Row> rows;
  for (const GridPoint& g : Grid()) {
    CassiniForward(DegreesToRadians(g.lat), DegreesToRadians(g.lon), origin.lat, origin.lon);
    rows.push_back({g_context.resultX, g_context.resultY, withHeight ? g.h : 0.0, 0.0});
  }
  return rows;
}

// ---------------------------------------------------------------------------------
// The runs.

struct EllipsoidPair {
  const EllipsoidDefinition* def;
  const Ellipsoid* engine;
};
const EllipsoidPair kEllipsoids[] = {
    {&kEverestDef, &kEverest}, {&kWgs84Def, &kWgs84Ellipsoid}, {&kGrs80Def, &kGrs80}};

RunOutcome GeocentricForwardRun(const std::string& cct, const EllipsoidPair& e) {
  const std::vector<Row> rows = GeodeticRows(true);
  const CctOutput ref = RunCct(cct, Pipeline({Cart(*e.def, false)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(Base(std::string("GeodeticToGeocentric on ") + e.def->name, "GeodeticToGeocentric", 0, 0,
               0, AllowanceKind::kExact, "none: the same closed formula"));
  for (size_t i = 0; i < rows.size(); ++i) {
    const GridPoint& g = Grid()[i];
    GeodeticToGeocentric(g.lat, g.lon, g.h, e.engine->a, e.engine->f);
    const double ours[3] = {g_context.resultX, g_context.resultY, g_context.resultZ};
    t.Add(g, CartesianDifference(ours, ref.rows[i].data()));
  }
  return {"", {t.Finish()}};
}

RunOutcome GeocentricInverseRun(const std::string& cct, const EllipsoidPair& e) {
  const std::vector<Row> rows = GeocentricRows(*e.engine);
  const CctOutput ref = RunCct(cct, Pipeline({Cart(*e.def, true)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(Base(std::string("GeocentricToGeodetic on ") + e.def->name, "GeocentricToGeodetic", 0, 0,
               0, AllowanceKind::kExact,
               "one Bowring step where PROJ iterates to convergence (below a micrometre)"));
  for (size_t i = 0; i < rows.size(); ++i) {
    GeocentricToGeodetic(rows[i][0], rows[i][1], rows[i][2], e.engine->a, e.engine->b, e.engine->f);
    Difference d = GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg, ref.rows[i][1],
                                      ref.rows[i][0]);
    d.height = (g_context.height - ref.rows[i][2]) * 1000.0;
    t.Add(Grid()[i], d);
  }
  return {"", {t.Finish()}};
}

struct ShiftCase {
  const char* name;
  int (*shift)(double, double, double);
  const EllipsoidPair* source;
  const HelmertDefinition* set;
  bool inverse;
};
const ShiftCase kShifts[] = {
    {"ShiftWgs84ToMrt48", ShiftWgs84ToMrt48, &kEllipsoids[1], &kMrt48Helmert, false},
    {"ShiftMrt48ToWgs84", ShiftMrt48ToWgs84, &kEllipsoids[0], &kMrt48Helmert, true},
    {"ShiftGdm2000ToWgs84", ShiftGdm2000ToWgs84, &kEllipsoids[2], &kGdm2000Helmert, false},
    {"ShiftWgs84ToGdm2000", ShiftWgs84ToGdm2000, &kEllipsoids[1], &kGdm2000Helmert, true},
};

RunOutcome ShiftRun(const std::string& cct, const ShiftCase& s) {
  const std::vector<Row> rows = GeocentricRows(*s.source->engine);
  const CctOutput ref = RunCct(cct, Pipeline({Helmert(*s.set, s.inverse)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(Base(s.name, s.name, 0, 0, 0, AllowanceKind::kExact,
               "none: the same rotation matrix, never linearised"));
  for (size_t i = 0; i < rows.size(); ++i) {
    s.shift(rows[i][0], rows[i][1], rows[i][2]);
    const double ours[3] = {g_context.resultX, g_context.resultY, g_context.resultZ};
    t.Add(Grid()[i], CartesianDifference(ours, ref.rows[i].data()));
  }
  return {"", {t.Finish()}};
}

struct CompositeCase {
  const char* name;
  int (*transform)(double, double, double, double, double, double, double, double);
  const EllipsoidPair* source;
  const EllipsoidPair* target;
  const HelmertDefinition* set;
  bool inverse;
};
const CompositeCase kComposites[] = {
    {"TransformMrt48ToWgs84", TransformMrt48ToWgs84, &kEllipsoids[0], &kEllipsoids[1],
     &kMrt48Helmert, true},
    {"TransformWgs84ToMrt48", TransformWgs84ToMrt48, &kEllipsoids[1], &kEllipsoids[0],
     &kMrt48Helmert, false},
    {"TransformGdm2000ToWgs84", TransformGdm2000ToWgs84, &kEllipsoids[2], &kEllipsoids[1],
     &kGdm2000Helmert, false},
    {"TransformWgs84ToGdm2000", TransformWgs84ToGdm2000, &kEllipsoids[1], &kEllipsoids[2],
     &kGdm2000Helmert, true},
};

RunOutcome CompositeRun(const std::string& cct, const CompositeCase& c) {
  const std::vector<Row> rows = GeodeticRows(true);
  const CctOutput ref = RunCct(cct,
                               Pipeline({Cart(*c.source->def, false), Helmert(*c.set, c.inverse),
                                         Cart(*c.target->def, true)}),
                               rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(Base(c.name, c.name, 0, 0, 0, AllowanceKind::kExact,
               "one Bowring step (below a micrometre)"));
  const Ellipsoid& s = *c.source->engine;
  const Ellipsoid& d = *c.target->engine;
  for (size_t i = 0; i < rows.size(); ++i) {
    const GridPoint& g = Grid()[i];
    c.transform(g.lat, g.lon, g.h, s.a, s.f, d.a, d.b, d.f);
    Difference diff = GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg,
                                         ref.rows[i][1], ref.rows[i][0]);
    diff.height = (g_context.height - ref.rows[i][2]) * 1000.0;
    t.Add(g, diff);
  }
  return {"", {t.Finish()}};
}

std::string OriginCheckName(const char* what, const OriginDefinition& o, int year) {
  return std::string(what) + " " + o.label + " " + std::to_string(year);
}

RunOutcome CassiniForwardRun(const std::string& cct, const OriginDefinition& o, int year) {
  const std::vector<Row> rows = GeodeticRows(false);
  const CctOutput ref =
      RunCct(cct, Pipeline({Cass(OriginLatDeg(o, year), OriginLonDeg(o, year), false)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(Base(OriginCheckName("CassiniForward", o, year), "CassiniForward", 0, o.zones[0], year,
               AllowanceKind::kExact, "none: the same series as PROJ's forward"));
  const OriginRadians origin = OriginFor(o, year);
  for (size_t i = 0; i < rows.size(); ++i) {
    const GridPoint& g = Grid()[i];
    CassiniForward(DegreesToRadians(g.lat), DegreesToRadians(g.lon), origin.lat, origin.lon);
    t.Add(g, GridDifference(g_context.resultX, g_context.resultY, ref.rows[i][0], ref.rows[i][1]));
  }
  return {"", {t.Finish()}};
}

constexpr const char* kCassiniReverseCause =
    "the classic series inverse (footpoint latitude, terms to (x/N)^5); PROJ inverts exactly";

// The step, and route 4 through the dispatcher for every zone of the origin.
RunOutcome CassiniInverseRun(const std::string& cct, const OriginDefinition& o, int year) {
  const std::vector<Row> rows = CassiniRows(o, year, true);
  const CctOutput ref =
      RunCct(cct, Pipeline({Cass(OriginLatDeg(o, year), OriginLonDeg(o, year), true)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  RunOutcome outcome;
  {
    Tally t(Base(OriginCheckName("CassiniInverse", o, year), "CassiniInverse", 0, o.zones[0], year,
                 AllowanceKind::kCassiniReverse, kCassiniReverseCause));
    const OriginRadians origin = OriginFor(o, year);
    for (size_t i = 0; i < rows.size(); ++i) {
      CassiniInverse(origin.lat, origin.lon, rows[i][1], rows[i][0]);
      t.Add(Grid()[i],
            GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg, ref.rows[i][1],
                               ref.rows[i][0]),
            rows[i][0]);
    }
    outcome.checks.push_back(t.Finish());
  }
  for (int zone : o.zones) {
    if (zone == 0) break;
    Tally t(Base("route 4 " + ZoneName(zone) + " " + std::to_string(year), "route 4", 4, zone, year,
                 AllowanceKind::kCassiniReverse, kCassiniReverseCause));
    StartJob(zone, year, SystemId::kCassiniGeocentric, SystemId::kGdm2000);
    for (size_t i = 0; i < rows.size(); ++i) {
      ConversionDispatcher(rows[i][0], rows[i][1], rows[i][2]);
      t.Add(Grid()[i],
            GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg, ref.rows[i][1],
                               ref.rows[i][0]),
            rows[i][0]);
    }
    outcome.checks.push_back(t.Finish());
  }
  return outcome;
}

RunOutcome MrsoForwardRun(const std::string& cct) {
  const std::vector<Row> rows = GeodeticRows(false);
  const CctOutput ref = RunCct(cct, Pipeline({Omerc(false)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(Base("MrsoForward", "MrsoForward", 0, 0, 0, AllowanceKind::kExact,
               "none: the full Hotine oblique Mercator"));
  for (size_t i = 0; i < rows.size(); ++i) {
    const GridPoint& g = Grid()[i];
    MrsoForward(g.lat, g.lon);
    t.Add(g, GridDifference(g_context.resultX, g_context.resultY, ref.rows[i][0], ref.rows[i][1]));
  }
  return {"", {t.Finish()}};
}

// The grid's RSO images (easting, northing), by the engine.
std::vector<Row> RsoRows() {
  std::vector<Row> rows;
  for (const GridPoint& g : Grid()) {
    MrsoForward(g.lat, g.lon);
    rows.push_back({g_context.resultX, g_context.resultY, 0.0, 0.0});
  }
  return rows;
}

constexpr const char* kRsoInverseCause =
    "latitude: the false easting 804671.0 m for 804671.2996 m and the rectification angle for "
    "the azimuth at the natural origin; longitude: the chain formula's held k, B' and lambda0'";

RunOutcome MrsoInverseRun(const std::string& cct) {
  const std::vector<Row> rows = RsoRows();
  const CctOutput ref = RunCct(cct, Pipeline({Omerc(true)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(
      Base("MrsoInverse", "MrsoInverse", 0, 0, 0, AllowanceKind::kRsoInverse, kRsoInverseCause));
  for (size_t i = 0; i < rows.size(); ++i) {
    MrsoInverse(rows[i][1], rows[i][0]);
    t.Add(Grid()[i], GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg,
                                        ref.rows[i][1], ref.rows[i][0]));
  }
  return {"", {t.Finish()}};
}

// The latitude half of our inverse is the exact Hotine inverse with its two shortcuts
// put into PROJ's parameters: false easting 804671.0 m, and an azimuth at the centre
// whose azimuth at the natural origin is the rectification angle. With them the two
// agree within 0.01 mm (what is left is the conformal-latitude series, cut after the e^8
// term where PROJ iterates), so a change to either shortcut shows.
RunOutcome MrsoInverseLatitudeRun(const std::string& cct) {
  const std::vector<Row> rows = RsoRows();
  const CctOutput ref = RunCct(
      cct, Pipeline({OmercWith(RsoAzimuthForRectification(), kRsoInverseFalseEasting, true)}),
      rows);
  if (!ref.error.empty()) return {ref.error, {}};
  Tally t(Base("MrsoInverse latitude half, shortcuts modelled", "MrsoInverse latitude half", 0, 0,
               0, AllowanceKind::kExact,
               "with FE' 804671.0 m and the rectification angle as gamma0 given to PROJ: the "
               "conformal-latitude series cut after the e^8 term, where PROJ iterates"));
  for (size_t i = 0; i < rows.size(); ++i) {
    MrsoInverse(rows[i][1], rows[i][0]);
    Difference d = GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg, ref.rows[i][1],
                                      ref.rows[i][0]);
    d.east = kNone;
    d.distance = std::fabs(d.north);
    t.Add(Grid()[i], d);
  }
  return {"", {t.Finish()}};
}

// Routes 2 and 3 start on the old Cassini grid, which PROJ does not know: for every
// zone the engine takes the grid's old-Cassini images (route 6) to the RSO grid
// (route 1), and PROJ carries on from those RSO points.
struct OldCassiniInputs {
  std::vector<Row> oldCassini;  // per zone, Grid().size() rows each, zone order
  std::vector<Row> rso;
};
const OldCassiniInputs& OldCassiniAndRsoRows() {
  static const OldCassiniInputs inputs = [] {
    OldCassiniInputs in;
    for (int zone = 1; zone <= kZoneCount; ++zone) {
      StartJob(zone, 2009, SystemId::kWgs84, SystemId::kCassiniOld);
      const size_t first = in.oldCassini.size();
      for (const GridPoint& g : Grid()) {
        ConversionDispatcher(g.lon, g.lat, 0.0);
        in.oldCassini.push_back({g_context.resultX, g_context.resultY, 0.0, 0.0});
      }
      StartJob(zone, 2009, SystemId::kCassiniOld, SystemId::kMrsoOld);
      for (size_t i = first; i < in.oldCassini.size(); ++i) {
        ConversionDispatcher(in.oldCassini[i][0], in.oldCassini[i][1], 0.0);
        in.rso.push_back({g_context.resultX, g_context.resultY, 0.0, 0.0});
      }
    }
    return in;
  }();
  return inputs;
}

RunOutcome OldCassiniRouteRun(const std::string& cct, int route) {
  const OldCassiniInputs& in = OldCassiniAndRsoRows();
  const Tokens pipeline = route == 2
                              ? Pipeline({Omerc(true)})
                              : Pipeline({Omerc(true), Cart(kEverestDef, false),
                                          Helmert(kMrt48Helmert, true), Cart(kWgs84Def, true)});
  const CctOutput ref = RunCct(cct, pipeline, in.rso);
  if (!ref.error.empty()) return {ref.error, {}};
  RunOutcome outcome;
  const size_t n = Grid().size();
  for (int zone = 1; zone <= kZoneCount; ++zone) {
    const std::string r = "route " + std::to_string(route);
    Tally t(
        Base(r + " " + ZoneName(zone), r, route, zone, 0, AllowanceKind::kRsoInverse,
             route == 2 ? kRsoInverseCause : std::string(kRsoInverseCause) + "; one Bowring step"));
    StartJob(zone, 2009, SystemId::kCassiniOld, route == 2 ? SystemId::kMrt48 : SystemId::kWgs84);
    for (size_t i = 0; i < n; ++i) {
      const size_t k = (zone - 1) * n + i;
      // The routes drop the height: the grid's heights go in, PROJ works at 0.
      ConversionDispatcher(in.oldCassini[k][0], in.oldCassini[k][1], Grid()[i].h);
      t.Add(Grid()[i], GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg,
                                          ref.rows[k][1], ref.rows[k][0]));
    }
    outcome.checks.push_back(t.Finish());
  }
  return outcome;
}

RunOutcome Route5Run(const std::string& cct, const OriginDefinition& o, int year) {
  const std::vector<Row> rows = CassiniRows(o, year, true);
  const CctOutput ref = RunCct(
      cct,
      Pipeline({Cass(OriginLatDeg(o, year), OriginLonDeg(o, year), true), Cart(kGrs80Def, false),
                Helmert(kGdm2000Helmert, false), Cart(kWgs84Def, true)}),
      rows);
  if (!ref.error.empty()) return {ref.error, {}};
  RunOutcome outcome;
  for (int zone : o.zones) {
    if (zone == 0) break;
    Tally t(Base("route 5 " + ZoneName(zone) + " " + std::to_string(year), "route 5", 5, zone, year,
                 AllowanceKind::kCassiniReverse,
                 std::string(kCassiniReverseCause) + "; one Bowring step"));
    StartJob(zone, year, SystemId::kCassiniGeocentric, SystemId::kWgs84);
    for (size_t i = 0; i < rows.size(); ++i) {
      ConversionDispatcher(rows[i][0], rows[i][1], rows[i][2]);
      t.Add(Grid()[i],
            GeodeticDifference(g_context.latitudeDeg, g_context.longitudeDeg, ref.rows[i][1],
                               ref.rows[i][0]),
            rows[i][0]);
    }
    outcome.checks.push_back(t.Finish());
  }
  return outcome;
}

// Route 6 ends on the old Cassini grid, which PROJ does not know. Compared up to the
// RSO grid (the route's steps), and end to end through the dispatcher against PROJ's
// RSO point taken to the old grid by the engine's own polynomial reverse, with the
// route's choice of Perak's set.
RunOutcome Route6Run(const std::string& cct) {
  const std::vector<Row> rows = GeodeticRows(true);
  const CctOutput ref = RunCct(cct,
                               Pipeline({Cart(kWgs84Def, false), Helmert(kMrt48Helmert, false),
                                         Cart(kEverestDef, true), Omerc(false)}),
                               rows);
  if (!ref.error.empty()) return {ref.error, {}};
  RunOutcome outcome;
  {
    Tally t(Base("route 6 up to the RSO grid", "route 6 to RSO", 6, 0, 0, AllowanceKind::kExact,
                 "one Bowring step (below a micrometre)"));
    for (size_t i = 0; i < rows.size(); ++i) {
      const GridPoint& g = Grid()[i];
      TransformWgs84ToMrt48(g.lat, g.lon, g.h, kWgs84Ellipsoid.a, kWgs84Ellipsoid.f, kEverest.a,
                            kEverest.b, kEverest.f);
      MrsoForward(g_context.latitudeDeg, g_context.longitudeDeg);
      t.Add(g,
            GridDifference(g_context.resultX, g_context.resultY, ref.rows[i][0], ref.rows[i][1]));
    }
    outcome.checks.push_back(t.Finish());
  }
  for (int zone = 1; zone <= kZoneCount; ++zone) {
    Tally t(Base("route 6 " + ZoneName(zone), "route 6", 6, zone, 0, AllowanceKind::kExact,
                 "one Bowring step up to the RSO grid; the polynomial reverse is the engine's on "
                 "both sides"));
    StartJob(zone, 2009, SystemId::kWgs84, SystemId::kCassiniOld);
    const OldCassiniPolynomial polynomial = ZonePolynomial(zone);
    for (size_t i = 0; i < rows.size(); ++i) {
      const GridPoint& g = Grid()[i];
      ConversionDispatcher(g.lon, g.lat, g.h);
      const double oursE = g_context.resultX, oursN = g_context.resultY;
      const ::GridPoint refOld = polynomial.Reverse({ref.rows[i][0], ref.rows[i][1]});
      t.Add(g, GridDifference(oursE, oursN, refOld.easting, refOld.northing));
    }
    outcome.checks.push_back(t.Finish());
  }
  return outcome;
}

RunOutcome Route7Run(const std::string& cct, const OriginDefinition& o, int year) {
  // The route drops the height: PROJ gets 0, the dispatcher the grid's heights.
  const std::vector<Row> rows = GeodeticRows(false);
  const CctOutput ref = RunCct(
      cct,
      Pipeline({Cart(kWgs84Def, false), Helmert(kGdm2000Helmert, true), Cart(kGrs80Def, true),
                Cass(OriginLatDeg(o, year), OriginLonDeg(o, year), false)}),
      rows);
  if (!ref.error.empty()) return {ref.error, {}};
  RunOutcome outcome;
  for (int zone : o.zones) {
    if (zone == 0) break;
    Tally t(Base("route 7 " + ZoneName(zone) + " " + std::to_string(year), "route 7", 7, zone, year,
                 AllowanceKind::kExact, "one Bowring step (below a micrometre)"));
    StartJob(zone, year, SystemId::kWgs84, SystemId::kCassiniGeocentric);
    for (size_t i = 0; i < rows.size(); ++i) {
      const GridPoint& g = Grid()[i];
      ConversionDispatcher(g.lon, g.lat, g.h);
      t.Add(g,
            GridDifference(g_context.resultX, g_context.resultY, ref.rows[i][0], ref.rows[i][1]));
    }
    outcome.checks.push_back(t.Finish());
  }
  return outcome;
}

// RSO Geocentric for Peninsular, forward and inverse, against PROJ's omerc (variant A).
RunOutcome RsoGeocentricRun(const std::string& cct, bool inverse) {
  const HotineObliqueMercator rso(RsoGeocentricDefinition());
  std::vector<Row> rows = GeodeticRows(false);
  if (inverse) {
    for (Row& row : rows) {
      const ::GridPoint p = rso.Forward({DegreesToRadians(row[0]), DegreesToRadians(row[1]), 0.0});
      row = {p.easting, p.northing, 0.0, 0.0};
    }
  }
  const CctOutput ref = RunCct(cct, Pipeline({OmercRsoGeocentric(inverse)}), rows);
  if (!ref.error.empty()) return {ref.error, {}};
  const char* name = inverse ? "RsoGeocentricInverse" : "RsoGeocentricForward";
  Tally t(Base(name, name, 0, 0, 0, AllowanceKind::kExact,
               inverse ? "none: the full inverse, latitude iterated to convergence"
                       : "none: the full Hotine oblique Mercator"));
  for (size_t i = 0; i < rows.size(); ++i) {
    if (inverse) {
      const Geodetic g = rso.Reverse({rows[i][0], rows[i][1]});
      t.Add(Grid()[i],
            GeodeticDifference(RadiansToDegrees(g.latitude), RadiansToDegrees(g.longitude),
                               ref.rows[i][1], ref.rows[i][0]));
    } else {
      const ::GridPoint p =
          rso.Forward({DegreesToRadians(rows[i][0]), DegreesToRadians(rows[i][1]), 0.0});
      t.Add(Grid()[i], GridDifference(p.easting, p.northing, ref.rows[i][0], ref.rows[i][1]));
    }
  }
  return {"", {t.Finish()}};
}

// ---------------------------------------------------------------------------------
// Every pair beyond the seven routes, along its path in the tree: the engine's Route
// against a PROJ pipeline of the same steps. PROJ has no model of the old-Cassini
// polynomial: a path that starts there is compared from the RSO grid onward (the
// engine's polynomial forward gives PROJ its input), and one that ends there end to end
// with the engine's own polynomial reverse applied to PROJ's RSO point.

// A name usable in a test name.
std::string IdOf(SystemId p) {
  std::string id;
  for (char c : NameOf(p)) {
    if (std::isalnum(static_cast<unsigned char>(c))) id.push_back(c);
  }
  return id;
}

bool IsLegacyPair(SystemId a, SystemId b) {
  for (const RouteInfo& info : kRoutes) {
    if (SystemFromName(info.source) == a && SystemFromName(info.target) == b) return true;
  }
  return false;
}

bool PathHolds(const Path& path, ::Step step) {
  for (int i = 0; i < path.count; ++i) {
    if (path.steps[static_cast<size_t>(i)] == step) return true;
  }
  return false;
}

bool PathNeedsZone(const Path& path) {
  for (int i = 0; i < path.count; ++i) {
    if (NeedsZone(path.steps[static_cast<size_t>(i)])) return true;
  }
  return false;
}

// The PROJ steps of one step of a path (none for the polynomial).
Tokens ProjStep(::Step step, const OriginDefinition& o, int year) {
  auto join = [](std::initializer_list<Tokens> parts) {
    Tokens t;
    for (const Tokens& p : parts) t.insert(t.end(), p.begin(), p.end());
    return t;
  };
  switch (step) {
    case ::Step::kPolynomialForward:
    case ::Step::kPolynomialReverse:
      return {};
    case ::Step::kMalayanRsoReverse:
      return Omerc(true);
    case ::Step::kMalayanRsoForward:
      return Omerc(false);
    case ::Step::kMrt48ToWgs84:
      return join({Cart(kEverestDef, false), Helmert(kMrt48Helmert, true), Cart(kWgs84Def, true)});
    case ::Step::kWgs84ToMrt48:
      return join({Cart(kWgs84Def, false), Helmert(kMrt48Helmert, false), Cart(kEverestDef, true)});
    case ::Step::kWgs84ToGdm2000:
      return join({Cart(kWgs84Def, false), Helmert(kGdm2000Helmert, true), Cart(kGrs80Def, true)});
    case ::Step::kGdm2000ToWgs84:
      return join({Cart(kGrs80Def, false), Helmert(kGdm2000Helmert, false), Cart(kWgs84Def, true)});
    case ::Step::kCassiniForward:
      return Cass(OriginLatDeg(o, year), OriginLonDeg(o, year), false);
    case ::Step::kCassiniReverse:
      return Cass(OriginLatDeg(o, year), OriginLonDeg(o, year), true);
    case ::Step::kRsoGeocentricForward:
      return OmercRsoGeocentric(false);
    case ::Step::kRsoGeocentricReverse:
      return OmercRsoGeocentric(true);
  }
  return {};
}

struct PairZone {
  const OriginDefinition* origin;  // the zone's Cassini origin
  int zone;                        // its first zone
  int year;
};

RunOutcome PairRun(const std::string& cct, SystemId a, SystemId b, const PairZone& z) {
  const std::string zoneName = ZoneName(z.zone);
  const Route route = *Route::Find(a, b, z.zone, z.year);
  const Path& path = route.path();
  const bool fromOld = a == SystemId::kCassiniOld, toOld = b == SystemId::kCassiniOld;

  // The grid in the source's own form (heights as they are), and PROJ's input.
  const Route toSource = *Route::Find(SystemId::kWgs84, a, z.zone, z.year);
  const OldCassiniPolynomial polynomial = ZonePolynomial(z.zone);
  std::vector<Row> source, projInput;
  for (const GridPoint& g : Grid()) {
    const ConvertedPoint p = toSource.Convert(g.lon, g.lat, 0.0);
    source.push_back({p.x, p.y, g.h, 0.0});
    if (fromOld) {
      const ::GridPoint rso = polynomial.Forward({p.x, p.y});
      projInput.push_back({rso.easting, rso.northing, g.h, 0.0});
    } else {
      projInput.push_back(source.back());
    }
  }
  Tokens pipeline{"+proj=pipeline"};
  for (int i = 0; i < path.count; ++i) {
    const Tokens step = ProjStep(path.steps[static_cast<size_t>(i)], *z.origin, z.year);
    pipeline.insert(pipeline.end(), step.begin(), step.end());
  }
  const CctOutput ref = RunCct(cct, pipeline, projInput);
  if (!ref.error.empty()) return {ref.error, {}};

  AllowanceKind allowance = AllowanceKind::kExact;
  std::string cause = "one Bowring step per shift (below a micrometre)";
  if (PathHolds(path, ::Step::kMalayanRsoReverse)) {
    allowance = AllowanceKind::kRsoInverse;
    cause = std::string(kRsoInverseCause) + "; one Bowring step per shift";
  } else if (PathHolds(path, ::Step::kCassiniReverse)) {
    allowance = AllowanceKind::kCassiniReverse;
    cause = std::string(kCassiniReverseCause) + "; one Bowring step per shift";
  }
  if (fromOld) cause = "from the RSO grid onward; " + cause;
  if (toOld) cause += "; the polynomial reverse is the engine's on both sides";
  const std::string pair = std::string(NameOf(a)) + " -> " + std::string(NameOf(b));
  const bool zoned = PathNeedsZone(path);
  Tally t(Base(zoned ? pair + " " + zoneName + " " + std::to_string(z.year) : pair, pair, 0,
               zoned ? z.zone : 0, zoned ? z.year : 0, allowance, cause));
  for (size_t i = 0; i < source.size(); ++i) {
    const ConvertedPoint ours = route.Convert(source[i][0], source[i][1], source[i][2]);
    double refX = ref.rows[i][0], refY = ref.rows[i][1];
    if (toOld) {
      const ::GridPoint old = polynomial.Reverse({refX, refY});
      refX = old.easting;
      refY = old.northing;
    }
    t.Add(Grid()[i],
          IsGrid(b) ? GridDifference(ours.x, ours.y, refX, refY)
                    : GeodeticDifference(ours.y, ours.x, refY, refX),
          a == SystemId::kCassiniGeocentric ? source[i][0] : 0.0);
  }
  return {"", {t.Finish()}};
}

// The zones a pair is compared in when its path needs one: Johor in 2009, Perak (both
// of its polynomial sets) in 2000.
std::vector<PairZone> PairZones() { return {{&kOrigins[0], 1, 2009}, {&kOrigins[6], 10, 2000}}; }

}  // namespace

std::string DescribeAllowance(AllowanceKind kind) {
  switch (kind) {
    case AllowanceKind::kExact:
      return "0.01 mm (no shortcut)";
    case AllowanceKind::kCassiniReverse:
      return "0.02 mm + 0.001 mm x (|x| / 100 km)^6 (series Cassini inverse)";
    case AllowanceKind::kRsoInverse:
      return "3 mm in latitude, 1 mm in longitude (RSO inverse shortcuts)";
  }
  return {};
}

const std::vector<Run>& AllRuns() {
  static const std::vector<Run> runs = [] {
    std::vector<Run> r;
    for (const EllipsoidPair& e : kEllipsoids) {
      r.push_back({std::string("GeodeticToGeocentric_") + e.def->name,
                   [&e](const std::string& cct) { return GeocentricForwardRun(cct, e); }});
    }
    for (const EllipsoidPair& e : kEllipsoids) {
      r.push_back({std::string("GeocentricToGeodetic_") + e.def->name,
                   [&e](const std::string& cct) { return GeocentricInverseRun(cct, e); }});
    }
    for (const ShiftCase& s : kShifts) {
      r.push_back({s.name, [&s](const std::string& cct) { return ShiftRun(cct, s); }});
    }
    for (const CompositeCase& c : kComposites) {
      r.push_back({c.name, [&c](const std::string& cct) { return CompositeRun(cct, c); }});
    }
    for (const OriginDefinition& o : kOrigins) {
      for (int year : kYears) {
        const std::string suffix = std::string("_") + o.id + "_" + std::to_string(year);
        r.push_back({"CassiniForward" + suffix, [&o, year](const std::string& cct) {
                       return CassiniForwardRun(cct, o, year);
                     }});
        r.push_back({"CassiniInverse" + suffix, [&o, year](const std::string& cct) {
                       return CassiniInverseRun(cct, o, year);
                     }});
      }
    }
    r.push_back({"MrsoForward", [](const std::string& cct) { return MrsoForwardRun(cct); }});
    r.push_back({"MrsoInverse", [](const std::string& cct) { return MrsoInverseRun(cct); }});
    r.push_back({"MrsoInverseLatitudeHalf",
                 [](const std::string& cct) { return MrsoInverseLatitudeRun(cct); }});
    r.push_back({"Route2", [](const std::string& cct) { return OldCassiniRouteRun(cct, 2); }});
    r.push_back({"Route3", [](const std::string& cct) { return OldCassiniRouteRun(cct, 3); }});
    for (const OriginDefinition& o : kOrigins) {
      for (int year : kYears) {
        r.push_back({std::string("Route5_") + o.id + "_" + std::to_string(year),
                     [&o, year](const std::string& cct) { return Route5Run(cct, o, year); }});
      }
    }
    r.push_back({"Route6", [](const std::string& cct) { return Route6Run(cct); }});
    r.push_back({"RsoGeocentricForward",
                 [](const std::string& cct) { return RsoGeocentricRun(cct, false); }});
    r.push_back({"RsoGeocentricInverse",
                 [](const std::string& cct) { return RsoGeocentricRun(cct, true); }});
    for (const OriginDefinition& o : kOrigins) {
      for (int year : kYears) {
        r.push_back({std::string("Route7_") + o.id + "_" + std::to_string(year),
                     [&o, year](const std::string& cct) { return Route7Run(cct, o, year); }});
      }
    }
    for (const auto& pair : ConvertingPairs()) {
      const SystemId a = pair.first, b = pair.second;
      const Path path = PathBetween(a, b);
      // The seven routes have their runs above; a name to itself has no step, and
      // MRSO(Old) to the old Cassini grid only the polynomial, which PROJ does not know.
      if (a == b || IsLegacyPair(a, b)) continue;
      if (path.count == 1 && path.steps[0] == ::Step::kPolynomialReverse) continue;
      const std::string id = "Pair_" + IdOf(a) + "_" + IdOf(b);
      if (!PathNeedsZone(path)) {
        r.push_back({id, [a, b](const std::string& cct) {
                       return PairRun(cct, a, b, PairZones().front());
                     }});
        continue;
      }
      for (const PairZone& z : PairZones()) {
        r.push_back({id + "_" + ZoneName(z.zone) + "_" + std::to_string(z.year),
                     [a, b, z](const std::string& cct) { return PairRun(cct, a, b, z); }});
      }
    }
    return r;
  }();
  return runs;
}

int ProjRelease(const std::string& versionText) {
  const size_t at = versionText.find("Rel. ");
  if (at == std::string::npos) return 0;
  int parts[3] = {0, 0, 0};
  const char* p = versionText.data() + at + 5;
  const char* end = versionText.data() + versionText.size();
  for (int i = 0; i < 3; ++i) {
    const auto r = std::from_chars(p, end, parts[i]);
    if (r.ec != std::errc()) return i == 0 ? 0 : parts[0] * 10000 + parts[1] * 100 + parts[2];
    p = r.ptr;
    if (p < end && *p == '.')
      ++p;
    else
      break;
  }
  return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

}  // namespace reference
