// Every pair's PROJ pipeline, run in cct, gives our numbers: within 0.1 mm, or within the
// old RSO inverse's 3 mm where the path runs it; a pair through the old-Cassini
// polynomial gets no pipeline and is told which step.
#include "routes/route_pipeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "cct.h"
#include "geodesy/angles.h"
#include "routes/cassini_origins.h"
#include "routes/zones.h"

namespace tanjova {
namespace {

constexpr double kMetresPerDegree = 111320.0;
constexpr double kAgreementM = 1e-4;
constexpr double kOldRsoInverseM = 3e-3;
constexpr double kHeightM = 75.0;  // given to every point, so that the shifts see one

// Splits the pipeline into cct's arguments.
std::vector<std::string> Tokens(const std::string& pipeline) {
  std::vector<std::string> tokens;
  std::istringstream in(pipeline);
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

bool Holds(const Path& path, Step a, Step b) {
  for (int i = 0; i < path.count; ++i) {
    if (path.steps[static_cast<std::size_t>(i)] == a ||
        path.steps[static_cast<std::size_t>(i)] == b)
      return true;
  }
  return false;
}

TEST(RoutePipeline, EveryExpressiblePairAgreesInCct) {
  const std::string cct = reference::FindCct();
  if (cct.empty()) GTEST_SKIP() << "no cct (Debian proj-bin)";
  for (const auto& [source, target] : ConvertingPairs()) {
    for (int zone : {1, 9, 10, 11}) {
      for (int year : {2000, 2009}) {
        const std::optional<Route> route = Route::Find(source, target, zone, year);
        ASSERT_TRUE(route);
        SCOPED_TRACE(std::string(NameOf(source)) + " -> " + std::string(NameOf(target)) +
                     ", zone " + std::to_string(zone) + ", " + std::to_string(year));
        const RoutePipeline pipeline = PipelineOf(*route);
        if (Holds(route->path(), Step::kPolynomialForward, Step::kPolynomialReverse)) {
          EXPECT_EQ(pipeline.pipeline, "");
          EXPECT_NE(pipeline.inexpressible.find("old-Cassini polynomial"), std::string::npos);
          continue;
        }
        ASSERT_NE(pipeline.pipeline, "") << pipeline.inexpressible;
        // Points of the zone in the source system, by our own conversion from WGS84.
        const CassiniOrigin o = CassiniOriginFor(zone, year);
        const std::optional<Route> into = Route::Find(SystemId::kWgs84, source, zone, year);
        std::vector<reference::Row> rows;
        for (double dLat : {-0.4, 0.0, 0.3}) {
          for (double dLon : {-0.3, 0.2}) {
            const ConvertedPoint p = into->Convert(RadiansToDegrees(o.longitude) + dLon,
                                                   RadiansToDegrees(o.latitude) + dLat, 0.0);
            rows.push_back({p.x, p.y, kHeightM, 0.0});
          }
        }
        const reference::CctOutput out = reference::RunCct(cct, Tokens(pipeline.pipeline), rows);
        ASSERT_EQ(out.error, "") << pipeline.pipeline;
        const double allowance =
            Holds(route->path(), Step::kMalayanRsoReverse, Step::kMalayanRsoReverse)
                ? kOldRsoInverseM
                : kAgreementM;
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const ConvertedPoint ours = route->Convert(rows[i][0], rows[i][1], kHeightM);
          const double dx = out.rows[i][0] - ours.x, dy = out.rows[i][1] - ours.y;
          const double apart =
              route->TargetIsGrid()
                  ? std::hypot(dx, dy)
                  : kMetresPerDegree * std::hypot(dx * std::cos(ours.y * kPi / 180.0), dy);
          EXPECT_LT(apart, allowance) << pipeline.pipeline << "\nrow " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tanjova
