/*
 * Fills the calling thread's conversion context from one job's parameters: it copies the names,
 * derives the zone index and route number from them, and sets the initialised flag last.
 */
#include "model/conversion_context.h"

#include "model/dispatcher.h"
#include "routes/zones.h"

namespace tanjova {

// One per thread, so jobs on different threads never see each other's parameters or results.
thread_local ConversionContext g_context;

void InitConversionContext(std::string_view stateName, int datumYear,
                           std::string_view sourceProjection, std::string_view targetProjection) {
  g_context.stateName.assign(stateName);
  g_context.sourceProjection.assign(sourceProjection);
  g_context.targetProjection.assign(targetProjection);
  g_context.stateIndex = StateIndexFromName(g_context.stateName);
  g_context.datumYear = datumYear;
  g_context.route = RouteFor(g_context.sourceProjection, g_context.targetProjection);
  g_context.initialised = true;
}

}  // namespace tanjova
