// Cost of one point through each of the seven routes, then through every other pair.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "routes/catalogue.h"
#include "routes/route.h"
#include "routes/zones.h"

using namespace tanjova;

namespace {

struct Point {
  double x, y;
};

// A spread of points across the zone, so that no input is repeated back to back.
std::vector<Point> PointsAround(double x0, double y0, double step) {
  // This makes a 32 × 32 grid of 1024 points, with i and j running from -16 to 15. With x0 = 10000
  // and step 1500, x runs from -14000 to 32500.
  std::vector<Point> points;
  for (int i = -16; i < 16; ++i)
    for (int j = -16; j < 16; ++j) points.push_back({x0 + i * step, y0 + j * step});
  return points;
}

// Every point is converted with the same height, 25.0, cycling through the points in order.
void RunPoints(benchmark::State& state, const Route& route, const std::vector<Point>& points) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = points[i];
    i = (i + 1) % points.size();
    const ConvertedPoint out = route.Convert(p.x, p.y, 25.0);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}

void RunRoute(benchmark::State& state, const char* zone, SystemId from, SystemId to, double x0,
              double y0, double step) {
  // Find's result is dereferenced unchecked, so a route must exist for the pair, zone and datum
  // year given.
  RunPoints(state, *Route::Find(from, to, StateIndexFromName(zone), 2009),
            PointsAround(x0, y0, step));
}

void Route1_CassiniOldToMrso(benchmark::State& s) {
  // Projected sources take a metre grid with a 1500 step. Geographic sources below take degrees
  // with a 0.01 step.
  RunRoute(s, "Perak", SystemId::kCassiniOld, SystemId::kMrsoOld, 10000, 100000, 1500);
}
void Route2_CassiniOldToMrt48(benchmark::State& s) {
  RunRoute(s, "Perak", SystemId::kCassiniOld, SystemId::kMrt48, 10000, 100000, 1500);
}
void Route3_CassiniOldToWgs84(benchmark::State& s) {
  RunRoute(s, "Perak", SystemId::kCassiniOld, SystemId::kWgs84, 10000, 100000, 1500);
}
void Route4_CassiniGeocentricToGdm2000(benchmark::State& s) {
  RunRoute(s, "Johor", SystemId::kCassiniGeocentric, SystemId::kGdm2000, -20000, 10000, 1500);
}
void Route5_CassiniGeocentricToWgs84(benchmark::State& s) {
  RunRoute(s, "Johor", SystemId::kCassiniGeocentric, SystemId::kWgs84, -20000, 10000, 1500);
}
void Route6_Wgs84ToCassiniOld(benchmark::State& s) {
  RunRoute(s, "Perak", SystemId::kWgs84, SystemId::kCassiniOld, 100.9, 4.9, 0.01);
}
void Route7_Wgs84ToCassiniGeocentric(benchmark::State& s) {
  RunRoute(s, "Johor", SystemId::kWgs84, SystemId::kCassiniGeocentric, 103.5, 2.0, 0.01);
}

BENCHMARK(Route1_CassiniOldToMrso);
BENCHMARK(Route2_CassiniOldToMrt48);
BENCHMARK(Route3_CassiniOldToWgs84);
BENCHMARK(Route4_CassiniGeocentricToGdm2000);
BENCHMARK(Route5_CassiniGeocentricToWgs84);
BENCHMARK(Route6_Wgs84ToCassiniOld);
BENCHMARK(Route7_Wgs84ToCassiniGeocentric);

// Every other pair (Johor, 2009), on points of the source's own form: a spread over the
// zone in WGS84, taken to the source first.
void RunPair(benchmark::State& state, SystemId source, SystemId target) {
  const int johor = StateIndexFromName("Johor");
  // This route is used only to prepare the inputs, outside timing, so every timed point is already
  // in the source's own coordinates.
  const Route toSource = *Route::Find(SystemId::kWgs84, source, johor, 2009);
  std::vector<Point> points;
  for (const Point& p : PointsAround(103.5, 2.0, 0.01)) {
    const ConvertedPoint c = toSource.Convert(p.x, p.y, 25.0);
    points.push_back({c.x, c.y});
  }
  RunPoints(state, *Route::Find(source, target, johor, 2009), points);
}

// These are the pairs timed by the named benchmarks above. RegisterPairs skips them so no pair is
// measured twice.
constexpr std::pair<SystemId, SystemId> kSevenRoutes[] = {
    {SystemId::kCassiniOld, SystemId::kMrsoOld},
    {SystemId::kCassiniOld, SystemId::kMrt48},
    {SystemId::kCassiniOld, SystemId::kWgs84},
    {SystemId::kCassiniGeocentric, SystemId::kGdm2000},
    {SystemId::kCassiniGeocentric, SystemId::kWgs84},
    {SystemId::kWgs84, SystemId::kCassiniOld},
    {SystemId::kWgs84, SystemId::kCassiniGeocentric},
};

bool RegisterPairs() {
  for (const auto& pair : ConvertingPairs()) {
    bool seven = false;
    // Each converting pair is compared against all seven routes by value.
    for (const auto& route : kSevenRoutes) seven |= route == pair;
    if (seven) continue;
    const SystemId a = pair.first, b = pair.second;
    const std::string name = "Pair/" + std::string(NameOf(a)) + " -> " + std::string(NameOf(b));
    // Names read "Pair/<source> -> <target>". The lambda captures both system ids by value.
    benchmark::RegisterBenchmark(name.c_str(), [a, b](benchmark::State& s) { RunPair(s, a, b); });
  }
  return true;
}
// The registration runs during static initialization, before the benchmark runner lists or runs
// benchmarks.
const bool kPairsRegistered = RegisterPairs();

}  // namespace
