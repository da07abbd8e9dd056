/*
 * Tests the old-Cassini polynomial operations that work through the global g_context. A test sets
 * stateIndex to a zone first. CassiniOldToMrso or MrsoToCassiniOld then leaves its northing in
 * resultY and its easting in resultX, returning 1, or 0 for a zone outside 1..12.
 * LoadStatePolynomial fills polynomialTransform for a zone and a northing, and the northing picks
 * one of Perak's two sets. Fields persist from one call to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/operations.h"
#include "model/conversion_context.h"

using namespace tanjova;

namespace {

// One worked point: an old-Cassini northing and easting in a zone, and the old RSO values the
// forward must give to within 0.00006.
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

TEST(CassiniOldToMrso, WorkedConversions) {
  for (const auto& c : kWorked) {
    SCOPED_TRACE(c.name);
    g_context.stateIndex = c.zone;
    // Acts as a marker, so the last check shows the forward leaves resultZ as it found it.
    g_context.resultZ = 42.0;
    EXPECT_EQ(CassiniOldToMrso(c.northing, c.easting), 1);
    EXPECT_NEAR(g_context.resultY, c.rsoNorthing, 0.00006);
    EXPECT_NEAR(g_context.resultX, c.rsoEasting, 0.00006);
    EXPECT_EQ(g_context.resultZ, 42.0);
  }
}

TEST(MrsoToCassiniOld, WorkedReverses) {
  const struct {
    int zone;
    double northing, easting, expectNorthing, expectEasting;
  } cases[] = {{1, 10000, -20000, 10000.0000, -20000.0000},
               {2, -30000, 15000, -29999.9991, 15000.0026}};
  for (const auto& c : cases) {
    g_context.stateIndex = c.zone;
    CassiniOldToMrso(c.northing, c.easting);
    // Set to non-zero so the check below shows the reverse clears resultZ to 0.
    g_context.resultZ = 9.0;
    EXPECT_EQ(MrsoToCassiniOld(g_context.resultY, g_context.resultX), 1);
    EXPECT_NEAR(g_context.resultY, c.expectNorthing, 0.00006);
    EXPECT_NEAR(g_context.resultX, c.expectEasting, 0.00006);
    EXPECT_EQ(g_context.resultZ, 0.0);
  }
}

TEST(MrsoToCassiniOld, TwoPassResidualStaysWithinItsBounds) {
  for (int zone = 1; zone <= 12; ++zone) {
    for (double northingOffsetMetres : {0.0, 200000.0}) {  // both Perak sets
      g_context.stateIndex = zone;
      LoadStatePolynomial(northingOffsetMetres);
      // Copied because CassiniOldToMrso below reloads g_context.polynomialTransform for each
      // point.
      const PolynomialTransform p = g_context.polynomialTransform;
      // U and V run over a 9 by 9 grid from -1 to 1; each lies 10000 times U or V from the offset
      // before scaling by kChain.
      for (double uu = -1.0; uu <= 1.0; uu += 0.25) {
        for (double vv = -1.0; vv <= 1.0; vv += 0.25) {
          const double northing = (uu * 10000 + p.cassiniNorthingOffset) * kChain;
          const double easting = (vv * 10000 + p.cassiniEastingOffset) * kChain;
          if (StatePolynomialFor(zone, northing) !=
              StatePolynomialFor(zone, northingOffsetMetres)) {
            continue;  // the point belongs to Perak's other set
          }
          CassiniOldToMrso(northing, easting);
          MrsoToCassiniOld(g_context.resultY, g_context.resultX);
          const bool inner = std::fabs(uu) <= 0.5 && std::fabs(vv) <= 0.5;
          // Johor must come back within 0.1 mm; other zones within 2 cm where both |U| and |V| are
          // at most 0.5, and 4 cm elsewhere.
          const double bound = zone == 1 ? 0.0001 : (inner ? 0.02 : 0.04);
          EXPECT_LT(std::fabs(g_context.resultY - northing), bound)
              << "zone " << zone << " U " << uu << " V " << vv;
          EXPECT_LT(std::fabs(g_context.resultX - easting), bound)
              << "zone " << zone << " U " << uu << " V " << vv;
        }
      }
    }
  }
}

TEST(LoadStatePolynomial, PerakThresholdAndInvalidZones) {
  g_context.stateIndex = 10;
  // kPerakThreshold and a NaN northing both give the second set, whose first coefficient is
  // 0.0097; 126735.7296 gives the first set, 0.0164.
  LoadStatePolynomial(kPerakThreshold);
  EXPECT_EQ(g_context.polynomialTransform.northingCoefficients[0], 0.0097);  // second set
  LoadStatePolynomial(std::nan(""));
  EXPECT_EQ(g_context.polynomialTransform.northingCoefficients[0], 0.0097);
  LoadStatePolynomial(126735.7296);
  EXPECT_EQ(g_context.polynomialTransform.northingCoefficients[0], 0.0164);  // first set

  // For zones 0, 13 and -1, both calls return 0 and change nothing: the transform keeps the first
  // set and the results stay 1 and 2.
  for (int bad : {0, 13, -1}) {
    g_context.stateIndex = bad;
    g_context.resultX = 1.0;
    g_context.resultY = 2.0;
    EXPECT_EQ(LoadStatePolynomial(0.0), 0);
    EXPECT_EQ(CassiniOldToMrso(1000.0, 1000.0), 0);
    EXPECT_EQ(g_context.polynomialTransform.northingCoefficients[0], 0.0164);  // untouched
    EXPECT_EQ(g_context.resultX, 1.0);
    EXPECT_EQ(g_context.resultY, 2.0);
  }
}

TEST(CassiniOldToMrso, PahangQuartersShareOffsetsButNotCoefficients) {
  double northings[4];
  for (int zone = 5; zone <= 8; ++zone) {
    g_context.stateIndex = zone;
    CassiniOldToMrso(20000.0, -40000.0);
    northings[zone - 5] = g_context.resultY;
    // The four Pahang quarters share this offset, yet give four different northings for one point.
    EXPECT_EQ(g_context.polynomialTransform.rsoNorthingOffset, 20402.611);
  }
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(northings[i], northings[j]);
}

TEST(PolynomialTransform, AllZeroBlockReturnsTheInput) {
  // With every coefficient and offset zero, the reverse returns its input to within 1e-9.
  g_context.polynomialTransform = PolynomialTransform{};
  MrsoToCassiniOld(5000.0, -3000.0);
  EXPECT_NEAR(g_context.resultY, 5000.0, 1e-9);
  EXPECT_NEAR(g_context.resultX, -3000.0, 1e-9);
}

}  // namespace
