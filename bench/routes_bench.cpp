// Cost of one point through each of the seven routes.
#include <benchmark/benchmark.h>

#include <vector>

#include "routes/route.h"

namespace {

struct Point {
  double x, y;
};

// A spread of points across the zone, so that no input is repeated back to back.
std::vector<Point> PointsAround(double x0, double y0, double step) {
  std::vector<Point> points;
  for (int i = -16; i < 16; ++i)
    for (int j = -16; j < 16; ++j) points.push_back({x0 + i * step, y0 + j * step});
  return points;
}

void RunRoute(benchmark::State& state, const char* zone, const char* from, const char* to,
              double x0, double y0, double step) {
  const Route route = *Route::Find(from, to, zone, 2009);
  const std::vector<Point> points = PointsAround(x0, y0, step);
  std::size_t i = 0;
  for (auto _ : state) {
    const Point& p = points[i];
    i = (i + 1) % points.size();
    const ConvertedPoint out = route.Convert(p.x, p.y, 25.0);
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}

void Route1_CassiniOldToMrso(benchmark::State& s) {
  RunRoute(s, "Perak", "Cassini-Soldner(Old)", "MRSO(Old)", 10000, 100000, 1500);
}
void Route2_CassiniOldToMrt48(benchmark::State& s) {
  RunRoute(s, "Perak", "Cassini-Soldner(Old)", "MRT48", 10000, 100000, 1500);
}
void Route3_CassiniOldToWgs84(benchmark::State& s) {
  RunRoute(s, "Perak", "Cassini-Soldner(Old)", "WGS84", 10000, 100000, 1500);
}
void Route4_CassiniGeocentricToGdm2000(benchmark::State& s) {
  RunRoute(s, "Johor", "Cassini-Soldner Geocentric", "GDM2000", -20000, 10000, 1500);
}
void Route5_CassiniGeocentricToWgs84(benchmark::State& s) {
  RunRoute(s, "Johor", "Cassini-Soldner Geocentric", "WGS84", -20000, 10000, 1500);
}
void Route6_Wgs84ToCassiniOld(benchmark::State& s) {
  RunRoute(s, "Perak", "WGS84", "Cassini-Soldner(Old)", 100.9, 4.9, 0.01);
}
void Route7_Wgs84ToCassiniGeocentric(benchmark::State& s) {
  RunRoute(s, "Johor", "WGS84", "Cassini-Soldner Geocentric", 103.5, 2.0, 0.01);
}

BENCHMARK(Route1_CassiniOldToMrso);
BENCHMARK(Route2_CassiniOldToMrt48);
BENCHMARK(Route3_CassiniOldToWgs84);
BENCHMARK(Route4_CassiniGeocentricToGdm2000);
BENCHMARK(Route5_CassiniGeocentricToWgs84);
BENCHMARK(Route6_Wgs84ToCassiniOld);
BENCHMARK(Route7_Wgs84ToCassiniGeocentric);

}  // namespace
