#pragma once
// The two seven-parameter shifts of the routes, with the ellipsoids they join.

#include "geodesy/datum_shift.h"

namespace tanjova {

// WGS84 (WGS84 ellipsoid) to MRT48 (Everest), without scale.
extern const ShiftParameters kMrt48ShiftParameters;
// GDM2000 (GRS80) to WGS84 (WGS84 ellipsoid).
extern const ShiftParameters kGdm2000ShiftParameters;

SevenParameterShift Mrt48Shift();    // forward: WGS84 -> MRT48
SevenParameterShift Gdm2000Shift();  // forward: GDM2000 -> WGS84

}  // namespace tanjova
