/*
 * Decides whether a record's position lies in the pair's region and, when either system is zoned
 * and the zone is 1..12, in that zone's area widened by kZoneMarginDeg; the constructor fixes both
 * areas once, Check tests each position, and InsideArea gives their overlap.
 */
#include "job/area_check.h"

#include <algorithm>

namespace tanjova {

namespace {

bool UsesZone(SystemId system) { return SystemOf(system).area == AreaOfUseKind::kZone; }

// Written so that a NaN lies outside.
bool Inside(const AreaOfUse& area, const GeodeticDeg& p) {
  return p.latitudeDeg >= area.southDeg && p.latitudeDeg <= area.northDeg &&
         p.longitudeDeg >= area.westDeg && p.longitudeDeg <= area.eastDeg;
}

}  // namespace

AreaCheck::AreaCheck(SystemId source, SystemId target, int zone, const AreaOfUse& region)
    : region_(region) {
  // Out-of-range zone numbers, or pairs with no zoned side, leave zone_ empty, so only the region
  // is tested.
  if (zone < 1 || zone > kZoneCount || !(UsesZone(source) || UsesZone(target))) return;
  const AreaOfUse& area = kZoneAreas[static_cast<std::size_t>(zone - 1)];
  zone_ = AreaOfUse{area.southDeg - kZoneMarginDeg, area.northDeg + kZoneMarginDeg,
                    area.westDeg - kZoneMarginDeg, area.eastDeg + kZoneMarginDeg};
}

std::optional<SuspectKind> AreaCheck::Check(const GeodeticDeg& position) const {
  if (!Inside(region_, position)) return SuspectKind::kOutsidePeninsula;
  if (zone_ && !Inside(*zone_, position)) return SuspectKind::kOutsideZone;
  return std::nullopt;
}

AreaOfUse AreaCheck::InsideArea() const {
  if (!zone_) return region_;
  return {std::max(region_.southDeg, zone_->southDeg), std::min(region_.northDeg, zone_->northDeg),
          std::max(region_.westDeg, zone_->westDeg), std::min(region_.eastDeg, zone_->eastDeg)};
}

}  // namespace tanjova
