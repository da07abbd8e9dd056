// Every text of every definition parses in PROJ, names the ellipsoid the engine computes
// with, and PROJ's conversion between the system and the latitude and longitude of its
// datum gives our numbers.
#include "epsg/crs_text.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <vector>

#include "epsg/proj/proj_handles.h"
#include "geodesy/angles.h"
#include "routes/cassini_origins.h"
#include "routes/route.h"
#include "routes/zones.h"

namespace tanjova {
namespace {

constexpr double kMetresPerDegree = 111320.0;  // near enough at the peninsula's latitudes
// Our forwards compute PROJ's mathematics; the old RSO inverse holds constants of its own,
// 3 mm from its forward's inverse.
constexpr double kAgreementM = 1e-4;
constexpr double kOldRsoInverseM = 3e-3;

struct Case {
  SystemId system;
  int zone, datumYear;
};

std::vector<Case> Cases() {
  std::vector<Case> cases = {{SystemId::kGdm2000, 0, 2009},
                             {SystemId::kMrt48, 0, 2009},
                             {SystemId::kWgs84, 0, 2009},
                             {SystemId::kMrsoOld, 0, 2009},
                             {SystemId::kRsoGeocentric, 0, 2009}};
  for (int zone = 1; zone <= kZoneCount; ++zone) {
    for (int year : {2000, 2009}) cases.push_back({SystemId::kCassiniGeocentric, zone, year});
  }
  return cases;
}

// Points of the case's area: about the zone's origin, or over the peninsula.
std::vector<GeodeticDeg> PointsOf(const Case& c) {
  double lat = 4.0, lon = 102.0, spread = 2.0;
  if (c.system == SystemId::kCassiniGeocentric) {
    const CassiniOrigin o = CassiniOriginFor(c.zone, c.datumYear);
    lat = RadiansToDegrees(o.latitude);
    lon = RadiansToDegrees(o.longitude);
    spread = 0.5;
  }
  std::vector<GeodeticDeg> points;
  for (double i : {-1.0, -0.3, 0.0, 0.6, 1.0}) {
    for (double j : {-1.0, 0.2, 1.0}) points.push_back({lon + j * spread, lat + i * spread, 0.0});
  }
  return points;
}

// How far apart two positions of the same kind are, in metres.
double Apart(bool grid, double x1, double y1, double x2, double y2) {
  if (grid) return std::hypot(x1 - x2, y1 - y2);
  return kMetresPerDegree * std::hypot((x1 - x2) * std::cos(y1 * kPi / 180.0), y1 - y2);
}

TEST(CrsText, EveryFormatParsesAndGivesOurNumbers) {
  const ProjContext context = NewProjContext();
  PJ_CONTEXT* ctx = context.get();
  for (const Case& c : Cases()) {
    const std::optional<SystemDefinition> d = DefinitionOf(c.system, c.zone, c.datumYear);
    ASSERT_TRUE(d) << NameOf(c.system);
    const bool grid = IsGrid(c.system);
    const SystemId node = SystemOf(c.system).geodetic;
    const std::optional<Route> forward = Route::Find(node, c.system, c.zone, c.datumYear);
    const std::optional<Route> reverse = Route::Find(c.system, node, c.zone, c.datumYear);
    ASSERT_TRUE(forward && reverse);
    const double inverseAllowance = c.system == SystemId::kMrsoOld ? kOldRsoInverseM : kAgreementM;
    for (std::size_t f = 0; f < kCrsFormatNames.size(); ++f) {
      const CrsText text = CrsTextOf(*d, static_cast<CrsFormat>(f));
      SCOPED_TRACE(d->name + " as " + std::string(kCrsFormatNames[f]));
      ASSERT_EQ(text.error, "");
      const ProjObject crs(proj_create(ctx, text.text.c_str()));
      ASSERT_TRUE(crs) << text.text;
      EXPECT_EQ(proj_get_type(crs.get()), grid ? PJ_TYPE_PROJECTED_CRS : PJ_TYPE_GEOGRAPHIC_2D_CRS);
      const ProjObject ellipsoid(proj_get_ellipsoid(ctx, crs.get()));
      double a = 0, b = 0, inverseFlattening = 0;
      int computed = 0;
      ASSERT_TRUE(proj_ellipsoid_get_parameters(ctx, ellipsoid.get(), &a, &b, &computed,
                                                &inverseFlattening));
      EXPECT_EQ(a, d->a);
      EXPECT_NEAR(inverseFlattening, d->inverseFlattening, 1e-9);
      if (!grid) continue;
      const ProjObject base(proj_crs_get_geodetic_crs(ctx, crs.get()));
      const ProjObject found(
          proj_create_crs_to_crs_from_pj(ctx, base.get(), crs.get(), nullptr, nullptr));
      ASSERT_TRUE(found);
      const ProjObject op(proj_normalize_for_visualization(ctx, found.get()));
      for (const GeodeticDeg& p : PointsOf(c)) {
        const PJ_COORD projected =
            proj_trans(op.get(), PJ_FWD, proj_coord(p.longitudeDeg, p.latitudeDeg, 0, 0));
        const ConvertedPoint ours = forward->Convert(p.longitudeDeg, p.latitudeDeg, 0.0);
        EXPECT_LT(Apart(true, projected.xy.x, projected.xy.y, ours.x, ours.y), kAgreementM)
            << p.latitudeDeg << " " << p.longitudeDeg;
        const PJ_COORD back = proj_trans(op.get(), PJ_INV, projected);
        const ConvertedPoint oursBack = reverse->Convert(projected.xy.x, projected.xy.y, 0.0);
        EXPECT_LT(Apart(false, back.lp.lam, back.lp.phi, oursBack.x, oursBack.y), inverseAllowance)
            << p.latitudeDeg << " " << p.longitudeDeg;
      }
    }
  }
}

// An EPSG system's texts are PROJ's own definition of its code: each parses back to a
// system PROJ holds equivalent to EPSG:code (the .prj of an EPSG target says what its
// numbers are, not the node it joins our tree at). An unknown code says so.
TEST(CrsText, AnEpsgSystemsTextsAreItsOwnDefinition) {
  const ProjContext context = NewProjContext();
  for (int code : {3377, 3168, 4742, 32648, 29873}) {
    const ProjObject epsg(proj_create(context.get(), ("EPSG:" + std::to_string(code)).c_str()));
    ASSERT_TRUE(epsg) << code;
    for (CrsFormat format : {CrsFormat::kWkt2, CrsFormat::kEsri, CrsFormat::kProjJson}) {
      const CrsText text = EpsgCrsTextOf(code, format);
      ASSERT_EQ(text.error, "") << code;
      const ProjObject parsed(proj_create(context.get(), text.text.c_str()));
      ASSERT_TRUE(parsed) << code << " " << text.text;
      EXPECT_TRUE(proj_is_equivalent_to(parsed.get(), epsg.get(),
                                        PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS))
          << code << " " << text.text;
    }
    EXPECT_NE(EpsgCrsTextOf(code, CrsFormat::kProj).text.find("+proj="), std::string::npos);
  }
  EXPECT_NE(EpsgCrsTextOf(99999, CrsFormat::kWkt2).error, "");
}

TEST(CrsText, TheOldCassiniGridHasNoDefinitionAndSaysWhy) {
  EXPECT_FALSE(DefinitionOf(SystemId::kCassiniOld, kPulauPinang, 2009));
  EXPECT_NE(WhyNoDefinition(SystemId::kCassiniOld).find("polynomial"), std::string_view::npos);
  EXPECT_EQ(WhyNoDefinition(SystemId::kMrsoOld), "");
  EXPECT_FALSE(DefinitionOf(SystemId::kCassiniGeocentric, 13, 2009));
}

}  // namespace
}  // namespace tanjova
