#pragma once
#include <array>
#include <string_view>

inline constexpr int kZoneCount = 12;

// The state zones in StateIndex order (index i + 1 is entry i); also the order of
// the window's Negeri list.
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

// 1..12 for a zone name (letter case ignored), 0 for any other text.
int StateIndexFromName(std::string_view name);
