#pragma once
// The step of an EPSG system found in PROJ's database: the best operation in Malaysia's
// area between the system and the node it joins (epsg/epsg_step.h).

#include <proj.h>

#include "epsg/epsg_step.h"

namespace tanjova {

// The step of a system; nullopt with an empty error where the system is its node itself
// (a latitude/longitude system on our datum), nullopt with the reason where PROJ has no
// usable operation.
EpsgStepLookup FindEpsgStep(PJ_CONTEXT* context, const EpsgSystem& system);

}  // namespace tanjova
