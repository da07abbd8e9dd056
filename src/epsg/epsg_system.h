#pragma once
// An EPSG coordinate system as the job takes it: its code and name from PROJ's database,
// whether it is latitude and longitude or a grid, and the node of our tree it joins.
// A system joins at the node of its datum: GDM2000 (datum 6742), WGS84 (6326 and its
// ensemble) and MRT48 (Kertau 1968, 6245); a system on any other datum joins at WGS84
// through a PROJ transformation.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "routes/catalogue.h"
#include "routes/zone_areas.h"

namespace tanjova {

// "EPSG:NNNN" (letter case ignored, a code of 1 to 9 digits) as its code; nullopt for
// any other text.
std::optional<int> EpsgCodeFromName(std::string_view name);

// "EPSG:NNNN"; several as "EPSG:1 + EPSG:2".
std::string EpsgName(int code);
std::string EpsgNames(const std::vector<int>& codes);

struct EpsgSystem {
  int code = 0;
  std::string name;   // EPSG's name, as PROJ's database holds it
  bool grid = false;  // a projected system (easting, northing); else latitude and longitude
  // The node of the tree whose datum the system is on, or WGS84 for a system on another
  // datum (which then needs a transformation).
  SystemId node = SystemId::kWgs84;
  bool onOurDatum = false;  // the node is the system's own datum
  AreaOfUse area{};         // EPSG's area of use (degrees)
};

// What the job asks of an EPSG code: the system, or one line saying why it cannot be used
// (an unknown code names itself; a vertical, compound, engineering or geocentric system
// says what is accepted), as EpsgDatabase::LookUp answers.
struct EpsgLookup {
  std::optional<EpsgSystem> system;
  std::string error;
};

}  // namespace tanjova
