#pragma once
// A route: the path from one system to another with everything its steps need, built
// once for a job and shared by every thread that converts with it.

#include <cstddef>
#include <optional>
#include <span>
#include <utility>

#include "geodesy/cassini.h"
#include "geodesy/coordinates.h"
#include "geodesy/datum_shift.h"
#include "geodesy/hotine_oblique_mercator.h"
#include "geodesy/mrso.h"
#include "geodesy/polynomial.h"
#include "routes/catalogue.h"
#include "routes/graph.h"

namespace tanjova {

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

// The pairs of systems that convert (source, target): every ordered pair of the
// catalogue, a system with itself included.
std::span<const std::pair<SystemId, SystemId>> ConvertingPairs();

class Route {
 public:
  // The route from `source` to `target` for a zone (1..12, looked at only where the
  // path needs one) and a datum year; nullopt when the path needs a zone and `zone` is
  // none of the table.
  static std::optional<Route> Find(SystemId source, SystemId target, int zone, int datumYear);

  // x is the X column (longitude in degrees, or easting), y the Y column (latitude or
  // northing), height the point's height in metres (0 when heights are not used). The
  // first shift of the path is given that height (0 on the two routes that always
  // gave it 0), a second shift the height the first produced.
  ConvertedPoint Convert(double x, double y, double height) const {
    return convert_(*this, x, y, height);
  }

  // Convert for a caller that reads no height of the result: the last datum shift of
  // the path leaves out the height it would compute (the result's height is NaN); the
  // easting and northing, or latitude and longitude, are Convert's.
  ConvertedPoint ConvertWithoutHeight(double x, double y, double height) const {
    return convertWithoutHeight_(*this, x, y, height);
  }

  // The steps a pair's conversion is compiled for: PathBetween's, found by the compiler.
  static Path CompiledPathOf(SystemId source, SystemId target);

  SystemId source() const { return source_; }
  SystemId target() const { return target_; }
  bool TargetIsGrid() const { return IsGrid(target_); }
  const Path& path() const { return path_; }
  int zone() const { return zone_; }  // 1..12, 0 when the path needs none
  int datumYear() const { return datumYear_; }
  // False where the route gives its shift a height of 0 whatever the point's height.
  bool ShiftTakesPointHeight() const { return shiftTakesPointHeight_; }
  // Whether the point's height matters to the result: the path holds a datum shift that
  // takes it (--use-height).
  bool UsesPointHeight() const;
  const CassiniSoldner& cassini() const { return cassini_; }
  const OldCassiniPolynomial& polynomial() const { return polynomial_; }
  const SevenParameterShift& mrt48Shift() const { return mrt48Shift_; }
  const SevenParameterShift& gdm2000Shift() const { return gdm2000Shift_; }
  const HotineObliqueMercator& rsoGeocentric() const { return rsoGeocentric_; }

 private:
  Route(SystemId source, SystemId target, int zone, int datumYear);

  // A pair's conversion, compiled for the steps of its path (one of kConvertingPairs),
  // with the last shift's height or without it.
  using Converter = ConvertedPoint (*)(const Route& route, double x, double y, double height);
  struct Position;
  template <std::size_t Pair, bool ResultHeight>
  static ConvertedPoint ConvertAlong(const Route& route, double x, double y, double height);
  template <Step S, bool FromDegrees, bool HoldsFirstGeodetic, bool WithoutHeight>
  void Advance(Position& at, ConvertedPoint& out) const;
  static Converter ConverterOf(SystemId source, SystemId target, bool resultHeight);

  SystemId source_, target_;
  Path path_;
  int zone_, datumYear_;
  bool shiftTakesPointHeight_;
  CassiniSoldner cassini_;
  OldCassiniPolynomial polynomial_;
  MalayanRso malayanRso_;
  SevenParameterShift mrt48Shift_, gdm2000Shift_;
  HotineObliqueMercator rsoGeocentric_;
  Converter convert_, convertWithoutHeight_;
};

}  // namespace tanjova
