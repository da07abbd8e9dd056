/*
 * Fills the calling thread's conversion record from the job's parameters. It keeps copies of the
 * names, turns the zone name into its 1-based index by a case-blind match against the zone table,
 * and asks the dispatcher for the pair's route number.
 */
#include "routes/conversion_context.h"

#include "routes/dispatcher.h"
#include "routes/zones.h"

thread_local ConversionContext g_context;

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Returns i + 1 so that 0 can mean no match: a name equal, letter case aside, to kZoneNames[9]
// gives 10. Spaces or any other difference give 0.
int StateIndexFromName(std::string_view name) {
  for (int i = 0; i < kZoneCount; ++i) {
    if (EqualsIgnoringCase(name, kZoneNames[i])) return i + 1;
  }
  return 0;
}

void InitConversionContext(std::string_view stateName, int datumYear,
                           std::string_view sourceProjection, std::string_view targetProjection) {
  g_context.stateName.assign(stateName);
  g_context.sourceProjection.assign(sourceProjection);
  g_context.targetProjection.assign(targetProjection);
  // Read from the stored copy, so the index always agrees with stateName.
  g_context.stateIndex = StateIndexFromName(g_context.stateName);
  g_context.datumYear = datumYear;
  g_context.route = RouteFor(g_context.sourceProjection, g_context.targetProjection);
  g_context.initialised = true;
}
