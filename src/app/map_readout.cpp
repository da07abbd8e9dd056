/*
 * Builds the map's readout from the job's settings, rewritten so that the source is GDM2000
 * latitude and longitude with no EPSG source, height or input path, and converts with the job's
 * own PointConversion made from them. At rounds a position to the shown decimals and reads that
 * text back as the number to convert. It converts through an EPSG runner when the conversion has
 * EPSG ends, and through the route otherwise. It writes the result with the job's record writers
 * and cuts the X and Y fields out of that line. ReadsOutFor lets a caller keep one readout while
 * the target-side settings it compares stay the same.
 */
#include "app/map_readout.h"

#include <cmath>

#include "formats/fields.h"
#include "formats/record_writers.h"
#include "text/decimal_reading.h"
#include "text/fixed_text.h"

namespace tanjova {

namespace {

// The map's positions are GDM2000's latitude and longitude, the national datum.
JobSettings ReadoutSettings(JobSettings settings) {
  settings.source = SystemId::kGdm2000;
  settings.sourceEpsg = {};
  settings.useHeight = false;
  settings.inputPath.clear();
  return settings;
}

// The degrees as shown: text, and the number that text reads as.
std::string DegreeText(double deg) {
  std::string text;
  AppendFixed(text, deg, kReadoutDegreeDecimals);
  return text;
}

// "5.412346" -> "5.412346N"; "-0.5" -> "0.500000S".
std::string WithHemisphere(const std::string& text, char positive, char negative) {
  if (!text.empty() && text.front() == '-') return text.substr(1) + negative;
  return text + positive;
}

}  // namespace

MapReadout::MapReadout(JobSettings settings, PointConversion conversion)
    : settings_(std::move(settings)), conversion_(std::move(conversion)) {
  // The runner exists only when the conversion has EPSG ends; without one, At falls back to the
  // route's own Convert.
  if (conversion_.epsgEnds()) runner_.emplace(*conversion_.epsgEnds());
}

std::optional<MapReadout> MapReadout::For(const JobSettings& settings, std::string& failure) {
  JobSettings readout = ReadoutSettings(settings);
  std::optional<PointConversion> conversion = PointConversion::For(readout, failure);
  if (!conversion) return std::nullopt;
  return MapReadout(std::move(readout), std::move(*conversion));
}

// Only target-side fields and decimals are compared, because ReadoutSettings overwrote the source,
// EPSG source, height and input path of the readout's copy.
bool MapReadout::ReadsOutFor(const JobSettings& s) const {
  const JobSettings& mine = settings_;
  return s.target == mine.target && s.targetEpsg.code == mine.targetEpsg.code &&
         s.zone == mine.zone && s.datumYear == mine.datumYear && s.xyDecimals == mine.xyDecimals &&
         s.degreeDecimals == mine.degreeDecimals && s.secondsDecimals == mine.secondsDecimals &&
         s.dmsOutput == mine.dmsOutput;
}

MapReading MapReadout::At(double lonDeg, double latDeg) {
  MapReading reading;
  reading.lonText = DegreeText(lonDeg);
  reading.latText = DegreeText(latDeg);
  reading.targetGrid = TargetIsGrid(settings_);
  // The number converted is the one the shown text reads as, not lonDeg itself: 5.41234567 shows
  // as "5.412346", and 5.412346 is what gets converted.
  const double lon = ReadDecimalNumber(reading.lonText);
  const double lat = ReadDecimalNumber(reading.latText);
  const ConvertedPoint p = runner_ ? runner_->Convert(conversion_.route(), lon, lat, 0.0)
                                   : conversion_.route().Convert(lon, lat, 0.0);
  // A non-finite result leaves xText and yText empty, which Text shows as no value on the target.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return reading;
  // A record line of the target as the job writes it: ",X,Y,Z\r\n".
  std::string line;
  if (reading.targetGrid) {
    WriteGridRecord(line, "", "0", kMinimumRecordFields, "", p.x, p.y, settings_.xyDecimals, ',');
  } else {
    WriteGeographicRecord(line, "", "0", kMinimumRecordFields, "", p.x, p.y, settings_.dmsOutput,
                          settings_.secondsDecimals, settings_.degreeDecimals, ',', "\xC2\xB0");
  }
  // In a line such as ",X,Y,Z\r\n", x is the index just past the first comma and y just past the
  // second; xText is the text between them, and yText runs up to the third comma.
  const std::size_t x = line.find(',') + 1;
  const std::size_t y = line.find(',', x) + 1;
  reading.xText = line.substr(x, y - 1 - x);
  reading.yText = line.substr(y, line.find(',', y) - y);
  return reading;
}

std::string MapReadout::Text(const MapReading& reading) {
  std::string text = WithHemisphere(reading.latText, 'N', 'S') + " " +
                     WithHemisphere(reading.lonText, 'E', 'W') + " GDM2000";
  if (reading.xText.empty()) return text + " | no value on the target";
  if (reading.targetGrid) return text + " | E " + reading.xText + "  N " + reading.yText;
  return text + " | Lat " + reading.yText + "  Long " + reading.xText;
}

}  // namespace tanjova
