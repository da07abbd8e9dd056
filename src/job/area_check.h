#pragma once
// Whether a record's geodetic position lies where the job's pair is meant for: inside
// Peninsular Malaysia and, for a pair with a zone's Cassini grid on either side, inside
// the zone's area of use widened by 0.1 degree on every side.

#include <optional>

#include "geodesy/coordinates.h"
#include "job/job_report.h"
#include "routes/catalogue.h"
#include "routes/zone_areas.h"

namespace tanjova {

class AreaCheck {
 public:
  // Degrees added to a zone's area of use on every side.
  static constexpr double kZoneMarginDeg = 0.1;

  // For the pair and the zone (1..12; any other number checks the peninsula only).
  // `region` is where the pair's points lie: Peninsular Malaysia for the catalogue's
  // systems, wider for an EPSG system whose area of use reaches beyond it (a position
  // outside it is reported as outside the peninsula).
  AreaCheck(SystemId source, SystemId target, int zone,
            const AreaOfUse& region = kPeninsularMalaysiaArea);

  // kOutsidePeninsula, kOutsideZone, or nothing when the position lies inside (a
  // position outside the peninsula is reported as that only). A position that is not
  // finite lies outside.
  std::optional<SuspectKind> Check(const GeodeticDeg& position) const;

  // The area where Check finds nothing: the region, within the widened zone where there
  // is one (south above north where they do not meet).
  AreaOfUse InsideArea() const;

 private:
  AreaOfUse region_;
  std::optional<AreaOfUse> zone_;  // widened
};

}  // namespace tanjova
