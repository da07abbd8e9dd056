#pragma once
// The state zones of the Cassini-Soldner grids and the old-Cassini polynomial, numbered
// 1 to 12.

#include <array>
#include <string_view>

namespace tanjova {

inline constexpr int kZoneCount = 12;

// The state zones in the order of their numbers (zone i + 1 is entry i); also the order
// of the window's Negeri list.
inline constexpr std::array<std::string_view, kZoneCount> kZoneNames = {
    "Johor",
    "Kedah and Perlis",
    "Kelantan",
    "N.Sembilan and Melaka",
    "Pahang Barat Daya",
    "Pahang Barat Laut",
    "Pahang Tenggara",
    "Pahang Timur Laut",
    "Pulau Pinang",
    "Perak",
    "Selangor and K. Lumpur",
    "Terengganu",
};

// The zone the job takes unless told otherwise.
inline constexpr int kPulauPinang = 9;

// 1..12 for a zone name (letter case ignored), 0 for any other text.
int StateIndexFromName(std::string_view name);

// The name of zone 1..12; empty for any other number.
constexpr std::string_view ZoneName(int zone) {
  return zone >= 1 && zone <= kZoneCount ? kZoneNames[static_cast<std::size_t>(zone - 1)]
                                         : std::string_view();
}

}  // namespace tanjova
