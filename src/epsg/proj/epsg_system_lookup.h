#pragma once
// An EPSG system looked up in PROJ's database (epsg/epsg_system.h says what the job takes).

#include <proj.h>

#include "epsg/epsg_system.h"

namespace tanjova {

EpsgLookup LookUpEpsgSystem(PJ_CONTEXT* context, int code);

}  // namespace tanjova
