// The old-Cassini polynomial sets of the twelve zones (in chains), held as the product has always
// held them.
#include "routes/polynomial_sets.h"

namespace tanjova {

namespace {

// Offsets run easting before northing; coefficient arrays run northing before easting.
// clang-format off
constexpr PolynomialSet kSets[] = {
    // 1 Johor
    {0, 0, 30745.124, 11227.927,
     {-0.0098, -2.0871, -5.27113, -0.47547, -0.64384, 0.58805},
     {0.021, 5.29886, -1.83579, -0.74017, 0.17978, -0.66614}},
    // 2 Kedah and Perlis
    {0, 0, 14652.327, 32818.535,
     {0.0229, -1.67791, -43.47877, -0.78177, -0.71284, -0.00789},
     {-0.0139, 43.48222, -1.60907, 0.02231, 0.28692, -0.05668}},
    // 3 Kelantan
    {0, 0, 23123.367, 32402.468,
     {-0.0055, 0.09802, -16.90028, 3.08499, 1.30902, -0.43245},
     {0.0093, 16.79903, 0.03457, 2.12603, -1.83988, 1.14088}},
    // 4 N.Sembilan and Melaka
    {-12.03, -47.152, 21786.154, 14918.998,
     {-0.0132, 0.04887, -19.7519, -5.29544, -1.48678, 1.39966},
     {-0.011, 19.88167, -0.08787, -3.60882, 2.40011, -1.63052}},
    // 5 Pahang Barat Daya
    {0, 0, 24530.257, 20402.611,
     {-0.019, -2.0555, -15.85, -0.87963, -0.85008, 0.51332},
     {0.0142, 15.96743, -1.75774, -0.77691, 0.84104, -0.57895}},
    // 6 Pahang Barat Laut
    {0, 0, 24530.257, 20402.611,
     {-0.0402, -1.17721, -15.97246, 2.36266, -0.47438, 0.31267},
     {-0.0392, 16.45555, -1.60681, 0.79414, 1.33406, 0.56153}},
    // 7 Pahang Tenggara
    {0, 0, 24530.257, 20402.611,
     {0.1201, -0.65021, -15.75245, -3.5823, 0.62127, -0.85946},
     {-0.1127, 15.98562, -1.29342, 1.27091, 1.81814, 0.1889}},
    // 8 Pahang Timur Laut
    {0, 0, 24530.257, 20402.611,
     {0.0074, -1.85804, -15.531, -0.26344, 0.6903, -0.80353},
     {0.0167, 15.74953, -1.98886, 1.13755, -0.37557, 0.92214}},
    // 9 Pulau Pinang
    {0, 0, 13032.613, 29837.058,
     {0.0035, -0.70331, -48.434, -7.83333, 0, 0},
     {-0.002, 47.88313, -0.97433, 0, 0, 0}},
    // 10 Perak, second set (northing at or above the threshold)
    {0, 6633.947, 15613.508, 26737.765,
     {0.0097, -1.26936, -38.99859, -2.48409, -0.09546, 0.38284},
     {-0.0085, 38.94896, -1.195, -0.4236, 1.13201, -0.44895}},
    // 11 Selangor and K. Lumpur
    {-1081.656, 2781.802, 19407.061, 20245.21,
     {0.00454, -1.05487, -26.99523, -4.56972, -2.38486, 1.43565},
     {-0.01114, 27.09565, -0.88007, -4.10737, 2.26095, -2.38064}},
    // 12 Terengganu
    {0, 0, 27071.372, 27187.737,
     {0.0023, 0.12995, -8.66038, 4.4369, 1.61249, -1.96429},
     {0.0022, 8.65674, 0.21035, 3.95148, -2.29659, 2.52198}},
};

// Perak's first set, for old-Cassini northings below the threshold.
constexpr PolynomialSet kPerakSouthSet{
    0, 6633.947, 15613.508, 26737.765,
    {0.0164, -0.94169, -39.34054, -4.55691, -1.11538, 1.7355},
    {0.0098, 39.34524, -0.98511, -2.53941, 2.35634, -1.56404}};
// clang-format on

constexpr int kPerak = 10;

}  // namespace

const PolynomialSet* StatePolynomialFor(int zone, double northing) {
  if (zone < 1 || zone > 12) return nullptr;
  if (zone == kPerak && northing < kPerakThreshold) return &kPerakSouthSet;
  return &kSets[zone - 1];
}

OldCassiniPolynomial ZonePolynomial(int zone) {
  if (zone == kPerak) return OldCassiniPolynomial(kPerakSouthSet, kSets[zone - 1], kPerakThreshold);
  return OldCassiniPolynomial(kSets[zone - 1]);
}

}  // namespace tanjova
