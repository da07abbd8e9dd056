#pragma once
// The zones' areas of use, from the EPSG registry (the extents of the zones' Cassini
// grids), in degrees.

#include <array>

#include "routes/zones.h"

namespace tanjova {

struct AreaOfUse {
  double southDeg;
  double northDeg;
  double westDeg;
  double eastDeg;
};

// In the zone order of kZoneNames (StateIndex - 1).
// clang-format off
inline constexpr std::array<AreaOfUse, kZoneCount> kZoneAreas = {{
    // south, north, west,   east
    {1.21,   2.95,  102.44, 104.6},   // Johor
    {5.08,   6.72,  99.59,  101.12},  // Kedah and Perlis
    {4.54,   6.29,  101.33, 102.67},  // Kelantan
    {2.03,   3.28,  101.7,  102.71},  // N.Sembilan and Melaka
    {2.45,   4.78,  101.33, 103.67},  // Pahang Barat Daya
    {2.45,   4.78,  101.33, 103.67},  // Pahang Barat Laut
    {2.45,   4.78,  101.33, 103.67},  // Pahang Tenggara
    {2.45,   4.78,  101.33, 103.67},  // Pahang Timur Laut
    {5.12,   5.59,  100.12, 100.56},  // Pulau Pinang
    {3.66,   5.92,  100.07, 102.0},   // Perak
    {2.54,   3.87,  100.76, 101.97},  // Selangor and K. Lumpur
    {3.89,   5.9,   102.38, 103.72},  // Terengganu
}};
// clang-format on

// Peninsular Malaysia, onshore and offshore (EPSG's area "Malaysia - West Malaysia").
inline constexpr AreaOfUse kPeninsularMalaysiaArea = {1.13, 7.81, 98.02, 105.82};

}  // namespace tanjova
