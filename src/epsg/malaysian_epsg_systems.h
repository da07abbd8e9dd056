#pragma once
// The EPSG systems a surveyor in Malaysia meets most, as --list and the window's lists
// offer them (their names come from PROJ's database): the GDM2000 state grids, the
// Kertau 1968 state grids, RSO Malaya, GDM2000 / East Malaysia BRSO, Timbalai 1948 /
// RSO Borneo and WGS 84 / UTM zones 47N to 50N. Any other EPSG code of a latitude and
// longitude or projected system is taken too.

#include <array>

namespace tanjova {

// clang-format off
inline constexpr std::array<int, 25> kMalaysianEpsgCodes = {
    3377, 3378, 3379, 3380, 3381, 3382, 3383, 3384, 3385,  // GDM2000 state grids
    4390, 4391, 4392, 4393, 4394, 4395, 4396, 4397, 4398,  // Kertau 1968 state grids
    3168,                                                  // Kertau (RSO) / RSO Malaya (m)
    3376,                                                  // GDM2000 / East Malaysia BRSO
    29873,                                                 // Timbalai 1948 / RSO Borneo (m)
    32647, 32648, 32649, 32650,                            // WGS 84 / UTM 47N-50N
};
// clang-format on

}  // namespace tanjova
