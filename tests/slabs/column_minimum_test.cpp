// Column minimum reinforcement by EN 1992-1-1 9.5.2 and 9.5.3 through the
// annex: As,min, bar counts per face and on the ring, link limits and the
// guards against a diameter or spacing of 0.
#include "engine/slabs/column_minimum.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/concrete/material.h"
#include "engine/slabs/column_geometry.h"
#include "tests/concrete/geometry_fixture.h"

namespace {

using geomfix::Document;
using geomfix::UserSetFloat;

struct Column {
  explicit Column(int annex) {
    d.run->makeRecord = [](int id) -> CTvxRecord* { return id == TEK_LIST_MATERIALS ? new CBMatEuroRec : nullptr; };
    material = d.Append(d.run->materials, new CBMatEuroRec);
    material->StoreInt(5, CBMatEuroRec::colStrengthClass);  // C30/37
    material->SetNationalAnnex(annex, 0);
    rect = d.AddGeometry<CBRSoyTGTvxRec>();  // 300 x 300
    circle = d.AddGeometry<CBSSoyTGTvxRec>();
    EXPECT_TRUE(UserSetFloat(circle, CBSSoyTGTvxRec::colDiameter, 400));
  }
  Document d;
  CBMatEuroRec* material;
  CBRSoyTGTvxRec* rect;
  CBSSoyTGTvxRec* circle;
};

constexpr double kFyd = 500.0 / 1.15;

}  // namespace

TEST(ColumnMinimum, RectangleAsMinAndBarsPerFace) {
  struct Case {
    int annex;
    float nEd;     // N
    double asMin;  // hand value
    int bars12;    // per face with Ø12
  };
  const double ac = 90000;
  // Recommended: max(0.10 NEd / fyd, 0.002 Ac). Norwegian: max(min(0.2 Ac fcd / fyd, 0.5 NEd / fyd), 0.01 Ac)
  // with fcd = 0.85 x 30 / 1.5 = 17.
  const Case cases[] = {
      {BET_ANNEX_RECOMMENDED, 0.0f, 0.002 * ac, 2},           // 90 mm² a face: at least 2 bars
      {BET_ANNEX_RECOMMENDED, 1.0e6f, 0.10 * 1e6 / kFyd, 2},  // 115 mm²: 1.017 + 0.995 -> 2
      {BET_ANNEX_NORWEGIAN, 0.0f, 0.01 * ac, 4},              // 450 mm²: 3.98 + 0.995 -> 4
      {BET_ANNEX_NORWEGIAN, 1.0e6f, 0.01 * ac, 4},            // min(704, 1150) < 900
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.annex << " NEd " << c.nEd);
    Column col(c.annex);
    BetRectColumnMinimum m{.phiA = 12, .phiB = 12, .phiStirrup = 6, .nEd = c.nEd};
    ASSERT_EQ(BetComputeRectColumnMinimum(col.rect, col.material, m), 1);
    EXPECT_NEAR(m.asMin, c.asMin, 0.5);
    EXPECT_NEAR(m.areaA, c.asMin / 2, 0.3);
    EXPECT_EQ(m.barsA, c.bars12);
    EXPECT_EQ(m.barsB, c.bars12);
    EXPECT_NEAR(m.asMax, (c.annex == BET_ANNEX_NORWEGIAN ? 0.08 : 0.04) * ac, 0.5);
    // Links: min(b, h, 400, k phi) with k = 20 recommended, 15 Norwegian; reduced 0.6 of it.
    const double s = c.annex == BET_ANNEX_NORWEGIAN ? 180.0 : 240.0;
    EXPECT_FLOAT_EQ(m.maxSpacing, static_cast<float>(s));
    EXPECT_FLOAT_EQ(m.reducedSpacing, static_cast<float>(0.6 * s));
    EXPECT_NEAR(m.aswMin, std::numbers::pi / 4 * 36 * 2 * 1000 / s, 0.01);
    // The face minimum: the bars' area when it exceeds half of As,min, less 0.3 mm².
    const double bars = c.bars12 * std::numbers::pi / 4 * 144;
    EXPECT_NEAR(m.MinimumAreaA(), std::max(bars, c.asMin / 2) - 0.3, 0.01);
  }
}

TEST(ColumnMinimum, CircleGetsAtLeastFourBars) {
  const double ac = std::numbers::pi / 4 * 400 * 400;
  struct Case {
    int annex;
    double asMin;
    int bars16;
  };
  // Recommended 0.002 Ac = 251 mm²: 1.25 bars, at least 4; Norwegian 0.01 Ac = 1257 mm²: 6.25 -> 7.
  for (const Case c : {Case{BET_ANNEX_RECOMMENDED, 0.002 * ac, 4}, Case{BET_ANNEX_NORWEGIAN, 0.01 * ac, 7}}) {
    SCOPED_TRACE(c.annex);
    Column col(c.annex);
    BetCircleColumnMinimum m{.phi = 16, .phiStirrup = 8};
    ASSERT_EQ(BetComputeCircleColumnMinimum(col.circle, col.material, m), 1);
    EXPECT_NEAR(m.asMin, c.asMin, 0.5);
    EXPECT_EQ(m.bars, c.bars16);
    // Both dimensions are D: min(400, 400, 400, k 16).
    EXPECT_FLOAT_EQ(m.maxSpacing, c.annex == BET_ANNEX_NORWEGIAN ? 240.0f : 320.0f);
  }
}

TEST(ColumnMinimum, BarCountRoundingAndFaceMinimum) {
  const float a12 = static_cast<float>(std::numbers::pi / 4 * 144);
  EXPECT_EQ(BetColumnBarCount(1.004f * a12, 12, 1), 1);  // 1.004 + 0.995 < 2
  EXPECT_EQ(BetColumnBarCount(2.004f * a12, 12, 2), 2);
  EXPECT_EQ(BetColumnBarCount(2.01f * a12, 12, 2), 3);
  EXPECT_EQ(BetColumnBarCount(10.0f, 12, 2), 2);
  // Two Ø12 (226.2 mm²) over a smaller half of As,min.
  EXPECT_NEAR(BetColumnFaceMinimumArea(150.0f, 2, 12), 225.9f, 0.05f);
}

TEST(ColumnMinimum, ZeroDiameterOrSpacingGiveNotComputedInsteadOfADivision) {
  EXPECT_EQ(BetColumnBarCount(500.0f, 0.0f, 2), INT_MAX);
  EXPECT_EQ(BetColumnBarCount(500.0f, -1.0f, 2), INT_MAX);
  // Counts no int holds are not computed; a negative area needs the least.
  EXPECT_EQ(BetColumnBarCount(1e30f, 12.0f, 2), INT_MAX);
  EXPECT_EQ(BetColumnBarCount(500.0f, 1e-20f, 2), INT_MAX);
  EXPECT_EQ(BetColumnBarCount(std::nanf(""), 12.0f, 2), INT_MAX);
  EXPECT_EQ(BetColumnBarCount(-1e30f, 12.0f, 4), 4);
  EXPECT_EQ(BetColumnLinkArea(8.0f, 0.0f), FLT_MAX);
  // A count not computed adds no bars to the face minimum.
  EXPECT_FLOAT_EQ(BetColumnFaceMinimumArea(300.0f, INT_MAX, 0.0f), 299.7f);

  Column col(BET_ANNEX_RECOMMENDED);
  BetRectColumnMinimum m{.phiA = 0, .phiB = 0, .phiStirrup = 0};
  ASSERT_EQ(BetComputeRectColumnMinimum(col.rect, col.material, m), 1);
  EXPECT_EQ(m.barsA, INT_MAX);
  EXPECT_FLOAT_EQ(m.maxSpacing, 300.0f);  // an unknown bar does not shrink the spacing
  EXPECT_FLOAT_EQ(m.aswMin, 0.0f);
}

TEST(ColumnMinimumRecords, SectionRecordsFillTheirColumnsFromTheDiameters) {
  Column col(BET_ANNEX_NORWEGIAN);
  CBTMinArmR_SoyEURec rect;
  rect.m_phiA = 16;
  rect.m_phiB = 12;
  rect.m_stirrupDiameter = 8;
  ASSERT_EQ(rect.ComputeMinimum(col.rect, col.material), 1);
  EXPECT_NEAR(rect.m_euro.asMin, 900.0f, 0.5f);  // 0.01 Ac of 300 x 300
  EXPECT_NEAR(rect.m_areaA, 450.0f, 0.3f);
  EXPECT_EQ(rect.m_barsA, 3);  // 450 / 201 = 2.24 -> 3 Ø16
  EXPECT_EQ(rect.m_barsB, 4);  // 450 / 113 = 3.98 -> 4 Ø12
  // Links by the smaller bar: min(300, 300, 400, 15 x 12) = 180.
  EXPECT_FLOAT_EQ(rect.m_maxSpacing, 180.0f);
  EXPECT_NEAR(rect.m_aswMin, std::numbers::pi / 4 * 64 * 2 * 1000 / 180, 0.01);
  EXPECT_NEAR(rect.GetMinimumArea(1), 3 * std::numbers::pi / 4 * 256 - 0.3, 0.01);
  EXPECT_NEAR(rect.GetMinimumArea(0), 4 * std::numbers::pi / 4 * 144 - 0.3, 0.01);

  CBTMinArmS_SoyEURec ring;
  ring.m_phi = 16;
  ASSERT_EQ(ring.ComputeMinimum(col.circle, col.material), 1);
  EXPECT_EQ(ring.m_bars, 7);
  EXPECT_NEAR(ring.GetMinimumArea(0), 7 * std::numbers::pi / 4 * 256 - 0.3, 0.01);
  EXPECT_FLOAT_EQ(ring.m_aswMin, 0.0f);  // no stirrup diameter yet

  CBTMinArmSoyleRec base;  // computes nothing: every minimum stays 0
  EXPECT_EQ(base.ComputeMinimum(col.rect, col.material), 0);
  EXPECT_FLOAT_EQ(base.GetMinimumArea(0), 0.0f);
}
