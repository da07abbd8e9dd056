/*
 * Looks up a zone's number from its name by a case-insensitive match against kZoneNames.
 */
#include "routes/zones.h"

#include "routes/catalogue.h"

namespace tanjova {

int StateIndexFromName(std::string_view name) {
  for (int i = 0; i < kZoneCount; ++i) {
    // Entry i is zone i + 1, so "johor" gives 1; a name matching no entry gives 0.
    if (EqualsIgnoringCase(name, kZoneNames[static_cast<std::size_t>(i)])) return i + 1;
  }
  return 0;
}

}  // namespace tanjova
