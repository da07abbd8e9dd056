#pragma once
// What the map reads out at a position: its latitude and longitude on GDM2000, and the
// target's values there, converted by the job's PointConversion and written as the job
// writes them, so that the numbers are the command line's for the same point.

#include <optional>
#include <string>

#include "epsg/epsg_route.h"
#include "job/job_settings.h"
#include "job/point_conversion.h"

namespace tanjova {

// A position is read out to a millionth of a degree (about a tenth of a metre): the
// numbers shown are the ones converted, so typing them into a point file gives the
// same target values.
inline constexpr int kReadoutDegreeDecimals = 6;

struct MapReading {
  std::string lonText, latText;  // GDM2000, kReadoutDegreeDecimals decimals
  std::string xText, yText;      // the target's, as the job writes them (UTF-8); empty: no value
  bool targetGrid = false;
};

class MapReadout {
 public:
  // For the target, zone and datum year of `settings` (and its decimals, degrees,
  // minutes and seconds); nullopt with the reason in `failure` when that target
  // cannot be converted to.
  static std::optional<MapReadout> For(const JobSettings& settings, std::string& failure);

  // Whether this readout is the one of `settings`: the same target, zone and datum year,
  // and its numbers written alike.
  bool ReadsOutFor(const JobSettings& settings) const;

  // The reading at a position (degrees), rounded as shown before it is converted.
  MapReading At(double lonDeg, double latDeg);

  // "5.412346N 100.312346E GDM2000 | E 12345.6789 N -6789.0123"
  static std::string Text(const MapReading& reading);

 private:
  MapReadout(JobSettings settings, PointConversion conversion);

  JobSettings settings_;
  PointConversion conversion_;
  std::optional<EpsgRouteRunner> runner_;  // the PROJ steps of an EPSG target
};

}  // namespace tanjova
