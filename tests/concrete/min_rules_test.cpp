// The minimum-reinforcement rules against EN 1992-1-1 9.2.1.1, 9.2.2 and
// 9.3 worked by hand, the minimum area a design starts from, and the
// minimum values a geometry shows.
#include "engine/concrete/min_rules.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/min_values.h"
#include "tests/concrete/geometry_fixture.h"
#include "tests/concrete/material_fixture.h"

namespace {

using matfix::MaterialDocument;

TEST(MinimumHelpers, BarSpacingAndCount) {
  EXPECT_FLOAT_EQ(GetBarSpacingForArea(0.0f, 12), 1e10f);
  EXPECT_NEAR(GetBarSpacingForArea(565.5f, 12), 200.0, 0.05);  // Ø12 c/c 200 gives 565.5 mm²/m
  EXPECT_NEAR(GetBarCount(339.3f, 12), 3.995, 0.001);
  EXPECT_EQ(static_cast<int>(GetBarCount(339.3f, 12)), 3);
}

TEST(MinimumHelpers, FaceMinimumAreaTakesTheBarsWhenTheyExceedAsMin) {
  // 3 Ø12 = 339.29 mm² against As,min 300: 338.99.
  EXPECT_NEAR(BetBeamFaceMinimumArea(300, 3, 12), 338.99, 0.005);
  EXPECT_NEAR(BetBeamFaceMinimumArea(400, 3, 12), 399.7, 0.005);
  // Slab: Ø10 c/c 200 = 392.7 mm²/m; no spacing term below 1 mm.
  EXPECT_NEAR(BetSlabFaceMinimumArea(300, 10, 200), 392.4, 0.01);
  EXPECT_NEAR(BetSlabFaceMinimumArea(300, 10, 0.5f), 299.7, 0.01);
}

TEST(MinimumRules, EuroBeamTensionAndShear) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 300));
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, 600));
  // As,min = max(0.26 fctm/fyk, 0.0013) bt d = 0.26 x 2.896/500 x 300 x 540 = 244.0 mm².
  CMinEUStrekkBjelke tension;
  EXPECT_EQ(tension.Compute(rect, m, 540, 1), 1);
  EXPECT_NEAR(tension.m_asMin, 0.26 * 2.8965 / 500 * 300 * 540, 0.3);
  EXPECT_NEAR(tension.m_asMax, 0.04 * 300 * 600, 1);
  // rho_w,min = 0.08 sqrt(30)/500 = 0.000876: Asw,min = 0.000876 x 300 x 1000 = 262.9 mm²/m.
  CMinEUSkjaerBjelke shear;
  shear.Compute(rect, m, 540, 0, 480, std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(shear.m_aswMin, 0.08 * std::sqrt(30.0) / 500 * 300 * 1000, 0.2);
  EXPECT_NEAR(shear.m_slMax, 0.75 * 540, 0.1);
  EXPECT_NEAR(shear.m_stMax, std::min(0.75 * 540, 600.0), 0.1);
  EXPECT_EQ(shear.m_compressionSpacing, 0.0f);
}

TEST(MinimumRules, ThinEuroSlabCannotTakeShearReinforcement) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 150));
  CMinEUSkjaerDekke shear;
  shear.Compute(slab, m, 135, 120, std::numbers::pi_v<float> / 2);
  EXPECT_EQ(shear.m_aswMin, FLT_MAX);
  EXPECT_EQ(shear.m_stMax, FLT_MAX);
}

TEST(MinimumRules, EuroBeamMinimumGivesAtLeastTwoBarsOnEachFace) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 200));
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, 300));
  // As,min = 0.26 x 2.896/500 x 200 x 250 = 75.3 mm², less than two Ø12 on either face.
  for (int faces : {1, 2, 3}) {
    SCOPED_TRACE(faces);
    const BetEuroBeamMinimum r = BetComputeEuroBeamMinimum(rect, m, 250, faces, 12, 12);
    EXPECT_EQ(r.barsBottom, 2);
    EXPECT_EQ(r.barsTop, 2);
    EXPECT_NEAR(r.asBottom, 2 * 113.1, 0.1);
  }
  // A larger minimum on the bottom tension face: As,min for 600 x 1000, d 900:
  // 0.26 x 2.896/500 x 600 x 900 = 813.2 mm²; less two Ø12 at the top = 587.0 -> 3 Ø16 (603.2).
  auto* big = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(big, CBRBjeTGTvxRec::colWidth, 600));
  ASSERT_TRUE(geomfix::UserSetFloat(big, CBRBjeTGTvxRec::colHeight, 1000));
  const BetEuroBeamMinimum r = BetComputeEuroBeamMinimum(big, m, 900, 1, 16, 12);
  EXPECT_EQ(r.barsTop, 2);
  EXPECT_EQ(r.barsBottom, 3);
  EXPECT_NEAR(r.asMinFace, 813.2, 0.5);
  EXPECT_FLOAT_EQ(r.compressionBar, 12.0f);
}

TEST(MinimumRules, BaseLawBeamNeverHasFewerThanTwoBars) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->m_tensile1 = 2.0f;
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 200));
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, 300));
  CMinStrekkBjelke rule;
  rule.Compute(rect, m, 20, false);
  // kh = 1.2: 0.25 x 1.2 x 2/500 x 200 x 300 / 2 = 36 mm² -> one Ø20 by count, two by the rule.
  EXPECT_NEAR(rule.m_asMin, 36.0, 0.01);
  EXPECT_EQ(rule.m_bars, 2);
}

}  // namespace

// ---------------------------------------------------------------------------
// Minimum values of a geometry

namespace {

TEST(MinimumValues, EuroStirrupsOfABeamOfHeight500) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 300));
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, 500));
  CMinArmBoyEURec values;
  values.ComputeValues(rect, m);
  // Vertical links and no compression bars by default; d = 450, z = 400.
  EXPECT_NEAR(values.Value(6), std::numbers::pi / 2, 1e-6);
  EXPECT_EQ(values.Value(7), 0.0f);
  EXPECT_EQ(values.Value(5), 0.0f);
  EXPECT_NEAR(values.Value(0), 0.08 * std::sqrt(30.0) / 500 * 300 * 1000, 0.2);
  EXPECT_NEAR(values.Value(2), 0.75 * 450, 0.01);
  EXPECT_NEAR(values.Value(4), 0.75 * 450, 0.01);
}

TEST(MinimumValues, EuroSlabOf180HasNoShearReinforcement) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 180));
  CMinArmDekEURec values;
  values.ComputeValues(slab, m);
  EXPECT_EQ(values.Value(6), FLT_MAX);
  EXPECT_EQ(values.Value(7), FLT_MAX);
  // As,min = 0.26 x 2.8965/500 x 1000 x 162 = 244.0 mm²/m; main spacing min(2h, 250) with concentrated loads.
  EXPECT_NEAR(values.Value(0), 0.26 * 2.8965 / 500 * 1000 * 162, 0.3);
  EXPECT_NEAR(values.Value(2), 250.0, 1e-3);
  EXPECT_NEAR(values.Value(3), 400.0, 1e-3);
}

TEST(MinimumValues, EuroBeamTensionFacesByTheirEdgeWidths) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* tee = gdoc.AddGeometry<CBTBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colWeb, 300));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colHeight, 600));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colFlange, 150));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colLeft, 500));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colRight, 500));
  CMinArmT_BjeEURec values;
  values.ComputeValues(tee, m);
  // d = 540: bottom edge 300 wide, top edge 1300 wide.
  const double factor = 0.26 * 2.8965 / 500 * 540;
  EXPECT_NEAR(values.Value(0), factor * 300, 0.5);
  EXPECT_NEAR(values.Value(1), factor * 1300, 2.0);
  EXPECT_GT(values.Value(4), 0.0f);
}

}  // namespace
