// The per-combination stability records: eccentricity, effective width and
// the envelope over the passes of a run, worked by hand.
#include <gtest/gtest.h>

#include <cfloat>

#include "programs/footings/model/stability_records.h"
#include "engine/geotechnics/bearing_capacity.h"

namespace {

TEST(StabilityRecord, EccentricityFromTheFirstEdgesMoments) {
  CStabilEnveisRec r;
  double eff = -1, e = -1, n = -1, h = -1;
  int code = 0;
  // Nothing presses down: code 16, nothing written.
  EXPECT_FALSE(r.CalcEccentricity(2000, eff, e, n, h, code));
  EXPECT_EQ(code, SOIL_ERR_UPLIFT);
  EXPECT_EQ(eff, -1);
  // N = -400 kN/m with 300 kNm about the first edge: resultant 0.75 m from
  // it, e = 1.0 - 0.75 = 0.25 m, B' = 1500 mm.
  r.AddLoads(0, -300, 0, 0, -400, 15, 1.0);
  ASSERT_TRUE(r.CalcEccentricity(2000, eff, e, n, h, code));
  EXPECT_NEAR(e, 0.25, 1e-12);
  EXPECT_NEAR(eff, 1500, 1e-9);
  EXPECT_DOUBLE_EQ(h, 15);
  // A centric resultant within 1e-5 m is exactly centric.
  CStabilEnveisRec c;
  c.AddLoads(0, -400.0 * (1.0 - 4e-6), 0, 0, -400, 0, 1.0);
  ASSERT_TRUE(c.CalcEccentricity(2000, eff, e, n, h, code));
  EXPECT_EQ(e, 0.0);
}

TEST(StabilityRecord, TheBearingEnvelopeKeepsTheLargerUtilisation) {
  CStabilEnveisRec r;
  r.AddLoads(0, -400, 0, 0, -400, 50, 1.0);  // centric, 400 kN/m on 2 m
  int w = 0;
  ASSERT_TRUE(r.UpdateEnvelope(2000, 0, 0, 400, 100, 0, 6, w));
  EXPECT_TRUE(r.WasChanged());
  EXPECT_NEAR(r.Value(CStabilEnveisRec::colPressure), 200, 1e-4);
  EXPECT_NEAR(r.Value(CStabilEnveisRec::colBearing), 0.5, 1e-6);
  EXPECT_NEAR(r.Value(CStabilEnveisRec::colSliding), 0.5, 1e-6);
  EXPECT_EQ(w, 0);
  // A smaller pass leaves the columns and reports no change.
  ASSERT_TRUE(r.UpdateEnvelope(2000, 0, 0, 800, 100, 0, 6, w));
  EXPECT_FALSE(r.WasChanged());
  EXPECT_NEAR(r.Value(CStabilEnveisRec::colCapacity), 400, 1e-4);
  // Bearing and sliding both failing in one pass: both bits.
  ASSERT_TRUE(r.UpdateEnvelope(2000, 0, 0, 150, 40, 0, 6, w));
  EXPECT_EQ(w, SOIL_WARN_BEARING | SOIL_WARN_SLIDING);
}

TEST(StabilityRecord, WithoutCapacityTheRatioIsNotComputed) {
  CStabilEnveisRec one;
  one.AddLoads(0, -400, 0, 0, -400, 0, 1.0);
  int w = 0;
  one.UpdateEnvelope(2000, 0, 0, 0, 0, 0, 6, w);
  EXPECT_EQ(one.Value(CStabilEnveisRec::colBearing), FLT_MAX);
  EXPECT_EQ(one.Value(CStabilEnveisRec::colCapacity), 0.0f);
  EXPECT_EQ(one.Value(CStabilEnveisRec::colSliding), FLT_MAX);
  CStabilToveisRec two;
  two.AddLoads(0, -400, 0, 0, -400, 0, 1.0);
  two.UpdateEnvelope(2000, 2000, 0, 0, 0, 0, 0, 0, 6, w);
  EXPECT_EQ(two.Value(CStabilEnveisRec::colBearing), FLT_MAX);
  EXPECT_EQ(two.Value(CStabilEnveisRec::colCapacity), FLT_MAX);
  // A type the records do not know only clears the sliding ratio.
  CStabilEnveisRec other;
  other.AddLoads(0, -400, 0, 0, -400, 0, 1.0);
  other.UpdateEnvelope(2000, 0, 0, 400, 100, 7, 4, w);
  EXPECT_EQ(other.Value(CStabilEnveisRec::colPressure), 0.0f);
  EXPECT_EQ(other.Value(CStabilEnveisRec::colSliding), FLT_MAX);
  EXPECT_EQ(other.Value(CStabilEnveisRec::colBoltForce), 7.0f);
}

TEST(StabilityRecord, OverturningJustAboveOneWarnsOnlyInTheTwoWayRecord) {
  // Destabilising 100.0005 against 100 about the first edge: ratio 1.000005.
  int w1 = 0, w2 = 0;
  CStabilEnveisRec one;
  one.AddLoads(100.0005, -100, 0, 0, -50, 0, 1.0);
  one.UpdateEnvelope(1000, 0, 0, 0, 0, 0, 5, w1);
  EXPECT_NEAR(one.Value(CStabilEnveisRec::colOverturning), 1.000005, 1e-6);
  EXPECT_EQ(w1, 0);
  CStabilToveisRec two;
  two.AddLoads(100.0005, -100, 0, 0, -50, 0, 1.0);
  two.UpdateEnvelope(1000, 1000, 0, 0, 0, 0, 0, 0, 5, w2);
  EXPECT_EQ(w2, 0x400);
  // No stabilising moment: no ratio, no division by zero.
  CStabilEnveisRec free;
  free.AddLoads(50, 0, 0, 0, -50, 0, 1.0);
  EXPECT_EQ(free.UpdateOverturning(0, 1.0), 0.0);
}

TEST(StabilityRecord, CorrectionFactorOfTheWall) {
  CStabilEnveisRec r;
  double f = -1;
  int code = 0;
  EXPECT_FALSE(r.CalcCorrectionFactor(2000, f, code));
  EXPECT_EQ(code, SOIL_ERR_UPLIFT);
  // N = -100, moments -80 about the edge, C1 = 10, C2 = 0, C3 = 0:
  // (1.0 x -100 - (-80)) / 10 = -2: negative, code 4.
  r.AddLoads(0, -80, 0, 0, -100, 0, 1.0);
  r.AddCorrectionLoads(10, 0, 0, 1.0);
  code = 0;
  EXPECT_FALSE(r.CalcCorrectionFactor(2000, f, code));
  EXPECT_EQ(f, 0.0);
  EXPECT_EQ(code, 4);
  // C1 = -40: factor 0.5.
  r.AddCorrectionLoads(-50, 0, 0, 1.0);
  code = 0;
  EXPECT_TRUE(r.CalcCorrectionFactor(2000, f, code));
  EXPECT_NEAR(f, 0.5, 1e-12);
  EXPECT_EQ(code, 0);
}

}  // namespace
