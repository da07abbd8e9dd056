#pragma once
// The area of use of each state zone's Cassini-Soldner grid, from the EPSG registry:
// south, north, west and east bounds in degrees (GDM2000 latitude and longitude).
// Entry i belongs to zone kZoneNames[i].

#include <array>

#include "routes/zones.h"

struct ZoneArea {
  double southDeg, northDeg, westDeg, eastDeg;
};

// clang-format off
inline constexpr std::array<ZoneArea, kZoneCount> kZoneAreas = {{
    {1.21, 2.95, 102.44, 104.6},   // Johor
    {5.08, 6.72, 99.59, 101.12},   // Kedah and Perlis
    {4.54, 6.29, 101.33, 102.67},  // Kelantan
    {2.03, 3.28, 101.7, 102.71},   // N.Sembilan and Melaka
    {2.45, 4.78, 101.33, 103.67},  // Pahang Barat Daya
    {2.45, 4.78, 101.33, 103.67},  // Pahang Barat Laut
    {2.45, 4.78, 101.33, 103.67},  // Pahang Tenggara
    {2.45, 4.78, 101.33, 103.67},  // Pahang Timur Laut
    {5.12, 5.59, 100.12, 100.56},  // Pulau Pinang
    {3.66, 5.92, 100.07, 102.0},   // Perak
    {2.54, 3.87, 100.76, 101.97},  // Selangor and K. Lumpur
    {3.89, 5.9, 102.38, 103.72},   // Terengganu
}};
// clang-format on
