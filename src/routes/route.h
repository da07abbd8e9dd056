#pragma once
// A route: the path from one projection to another with everything its steps need, built
// once for a job and shared by every thread that converts with it.

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "geodesy/cassini.h"
#include "geodesy/coordinates.h"
#include "geodesy/datum_shift.h"
#include "geodesy/hotine_oblique_mercator.h"
#include "geodesy/mrso.h"
#include "geodesy/polynomial.h"
#include "routes/graph.h"
#include "routes/projections.h"

// One point converted.
struct ConvertedPoint {
  double x = 0.0;       // easting (metres) on a grid target, else longitude (degrees)
  double y = 0.0;       // northing (metres) on a grid target, else latitude (degrees)
  double height = 0.0;  // metres: as given, or as the last shift left it
  // The first latitude and longitude the path holds (degrees), where it holds one: the
  // point itself for a source of latitude and longitude.
  bool passesGeodetic = false;
  GeodeticDeg geodetic;
};

// The pairs of projections that convert (source, target): every ordered pair of the
// seven, a name with itself included.
std::span<const std::pair<Projection, Projection>> ConvertingPairs();

enum class RouteFailure {
  kNone,
  kNoConversion,  // a name the engine does not know
  kUnknownZone,   // the path needs a zone and the name is none of the table
};

class Route {
 public:
  // The route from `source` to `target` (names, letter case ignored) for a zone and a
  // datum year; nullopt, with the reason in `failure`, when there is none.
  static std::optional<Route> Find(std::string_view source, std::string_view target,
                                   std::string_view zone, int datumYear,
                                   RouteFailure* failure = nullptr);

  // x is the X column (longitude in degrees, or easting), y the Y column (latitude or
  // northing), height the point's height in metres (0 when heights are not used). The
  // first shift of the path is given that height (0 on the two routes that always
  // gave it 0), a second shift the height the first produced.
  ConvertedPoint Convert(double x, double y, double height) const;

  Projection source() const { return source_; }
  Projection target() const { return target_; }
  bool TargetIsGrid() const { return IsGrid(target_); }
  const Path& path() const { return path_; }
  int zone() const { return zone_; }  // 1..12, 0 when the path needs none
  int datumYear() const { return datumYear_; }
  // False where the route gives its shift a height of 0 whatever the point's height.
  bool ShiftTakesPointHeight() const { return shiftTakesPointHeight_; }
  const CassiniSoldner& cassini() const { return cassini_; }
  const OldCassiniPolynomial& polynomial() const { return polynomial_; }
  const SevenParameterShift& mrt48Shift() const { return mrt48Shift_; }
  const SevenParameterShift& gdm2000Shift() const { return gdm2000Shift_; }
  const HotineObliqueMercator& rsoGeocentric() const { return rsoGeocentric_; }

 private:
  Route(Projection source, Projection target, int zone, int datumYear);

  Projection source_, target_;
  Path path_;
  int zone_, datumYear_;
  bool shiftTakesPointHeight_;
  CassiniSoldner cassini_;
  OldCassiniPolynomial polynomial_;
  MalayanRso malayanRso_;
  SevenParameterShift mrt48Shift_, gdm2000Shift_;
  HotineObliqueMercator rsoGeocentric_;
};
