#pragma once
// Powers of ten as the number readers and writers take them: every one a 64-bit integer
// holds, and every one a double holds exactly.

#include <cstdint>

namespace tanjova {

// 10^0 to 10^19.
inline constexpr std::uint64_t kIntegerPowersOfTen[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// The largest power of ten a double holds exactly, and 10^0 to it.
inline constexpr int kExactPowerOfTen = 22;
inline constexpr double kExactPowersOfTen[kExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace tanjova
