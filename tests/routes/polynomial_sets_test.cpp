// The old-Cassini polynomial of each zone: worked conversions, the reverse's residual,
// and the choice of Perak's two sets.

#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/polynomial.h"
#include "routes/polynomial_sets.h"

using namespace tanjova;

namespace {

struct OldCassiniCase {
  const char* name;
  int zone;
  double northing, easting;        // old Cassini
  double rsoNorthing, rsoEasting;  // old RSO
};

const OldCassiniCase kWorked[] = {
    {"Johor", 1, 10000, -20000, 235878.1555, 598502.3151},
    {"Kedah and Perlis", 2, -30000, 15000, 630143.4616, 309624.6524},
    {"Pulau Pinang", 9, 5000, 3000, 605210.7361, 265197.8500},
    {"Perak, first set", 10, 100000, 10000, 504388.4972, 323962.7876},
    {"Perak, second set", 10, 150000, 10000, 554383.0319, 324156.7215},
    {"Perak, at the threshold", 10, 126735.7297, 0, 531160.9094, 314067.2331},
    {"Selangor and K. Lumpur", 11, 50000, -20000, 401303.5347, 392150.5907},
    {"Pahang Barat Laut", 6, 20000, -40000, 430494.8292, 453508.7903},
};

TEST(ZonePolynomial, WorkedConversions) {
  for (const auto& c : kWorked) {
    const GridPoint rso = ZonePolynomial(c.zone).Forward({c.easting, c.northing});
    EXPECT_NEAR(rso.northing, c.rsoNorthing, 0.00006) << c.name;
    EXPECT_NEAR(rso.easting, c.rsoEasting, 0.00006) << c.name;
  }
}

TEST(ZonePolynomial, WorkedReverses) {
  const struct {
    int zone;
    double northing, easting, expectNorthing, expectEasting;
  } cases[] = {{1, 10000, -20000, 10000.0000, -20000.0000},
               {2, -30000, 15000, -29999.9991, 15000.0026}};
  for (const auto& c : cases) {
    const OldCassiniPolynomial polynomial = ZonePolynomial(c.zone);
    const GridPoint back = polynomial.Reverse(polynomial.Forward({c.easting, c.northing}));
    EXPECT_NEAR(back.northing, c.expectNorthing, 0.00006) << c.zone;
    EXPECT_NEAR(back.easting, c.expectEasting, 0.00006) << c.zone;
  }
}

// The two fixed-point passes of every set leave at most 0.1 mm in Johor, and elsewhere
// 2 cm within half the polynomial's range of its offsets and 4 cm over all of it.
TEST(PolynomialReverse, TwoPassResidualStaysWithinItsBounds) {
  for (int zone = 1; zone <= 12; ++zone) {
    for (double northingOffsetMetres : {0.0, 200000.0}) {  // both Perak sets
      const PolynomialSet* set = StatePolynomialFor(zone, northingOffsetMetres);
      ASSERT_NE(set, nullptr);
      for (double uu = -1.0; uu <= 1.0; uu += 0.25) {
        for (double vv = -1.0; vv <= 1.0; vv += 0.25) {
          const double northing = (uu * 10000 + set->cassiniNorthingOffset) * kChain;
          const double easting = (vv * 10000 + set->cassiniEastingOffset) * kChain;
          if (StatePolynomialFor(zone, northing) != set) {
            continue;  // the point belongs to Perak's other set
          }
          const GridPoint back =
              PolynomialReverse(*set, PolynomialForward(*set, {easting, northing}));
          const bool inner = std::fabs(uu) <= 0.5 && std::fabs(vv) <= 0.5;
          const double bound = zone == 1 ? 0.0001 : (inner ? 0.02 : 0.04);
          EXPECT_LT(std::fabs(back.northing - northing), bound)
              << "zone " << zone << " U " << uu << " V " << vv;
          EXPECT_LT(std::fabs(back.easting - easting), bound)
              << "zone " << zone << " U " << uu << " V " << vv;
        }
      }
    }
  }
}

// Perak takes its first set below the threshold, its second at it, above it and for
// NaN; a zone outside 1..12 has none.
TEST(StatePolynomialFor, PerakThresholdAndInvalidZones) {
  const struct {
    double northing;
    double firstCoefficient;
  } perak[] = {{kPerakThreshold, 0.0097}, {std::nan(""), 0.0097}, {126735.7296, 0.0164}};
  for (const auto& c : perak) {
    const PolynomialSet* set = StatePolynomialFor(10, c.northing);
    ASSERT_NE(set, nullptr) << c.northing;
    EXPECT_EQ(set->northingCoefficients[0], c.firstCoefficient) << c.northing;
  }
  for (int bad : {0, 13, -1}) EXPECT_EQ(StatePolynomialFor(bad, 0.0), nullptr) << bad;
}

TEST(StatePolynomialFor, PahangQuartersShareOffsetsButNotCoefficients) {
  double northings[4];
  for (int zone = 5; zone <= 8; ++zone) {
    EXPECT_EQ(StatePolynomialFor(zone, 20000.0)->rsoNorthingOffset, 20402.611) << zone;
    northings[zone - 5] = ZonePolynomial(zone).Forward({-40000.0, 20000.0}).northing;
  }
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(northings[i], northings[j]);
}

TEST(PolynomialReverse, AllZeroSetReturnsTheInput) {
  const GridPoint p = PolynomialReverse(PolynomialSet{}, {-3000.0, 5000.0});
  EXPECT_NEAR(p.northing, 5000.0, 1e-9);
  EXPECT_NEAR(p.easting, -3000.0, 1e-9);
}

}  // namespace
