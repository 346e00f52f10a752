// The minimum-reinforcement rules against EN 1992-1-1 9.2.1.1, 9.2.2 and
// 9.3 worked by hand, the minimum area a design starts from, and the
// minimum values a geometry shows.
#include "engine/concrete/min_rules.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/concrete/counts.h"
#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/min_values.h"
#include "tests/concrete/geometry_fixture.h"
#include "tests/concrete/material_fixture.h"
#include "framework/records/record_archive.h"
#include "tests/support/record_archive_util.h"

namespace {

using matfix::MaterialDocument;

// Checks the minimum-reinforcement rules and the records that show their results, for Eurocode and
// for the base law. Each test builds its own material and geometry, so no state passes between
// tests. Early tests call the helper functions and rule classes directly; later ones go through
// value records, read by column number, and then through a geometry's ComputeMinimumReinforcement,
// which fills the records the geometry holds. Base-law tests that need a tensile strength write it
// to m_tensile1 first. Bar diameters, face distances and the run record's eurocode flag are inputs
// too, set before the compute call.
TEST(MinimumHelpers, BarSpacingAndCount) {
  // No area needed gives a huge but finite spacing instead of a division by zero.
  EXPECT_FLOAT_EQ(GetBarSpacingForArea(0.0f, 12), 1e10f);
  EXPECT_NEAR(GetBarSpacingForArea(565.5f, 12), 200.0, 0.05);  // Ø12 c/c 200 gives 565.5 mm²/m
  // The helper returns the raw quotient plus 0.995, not a whole number: 339.3 / 113.1 = 3.000, so
  // 3.995. Truncating that rounds up, except that a shortfall under 0.005 of a bar does not cost
  // another bar.
  EXPECT_NEAR(GetBarCount(339.3f, 12), 3.995, 0.001);
  EXPECT_EQ(static_cast<int>(GetBarCount(339.3f, 12)), 3);
}

// Both helpers take the larger of As,min and the area the chosen bars give, then subtract 0.3 mm².
// The cases cover each side of that choice, for a count of bars and for a spacing.
TEST(MinimumHelpers, FaceMinimumAreaTakesTheBarsWhenTheyExceedAsMin) {
  // 3 Ø12 = 339.29 mm² against As,min 300: 338.99.
  EXPECT_NEAR(BetBeamFaceMinimumArea(300, 3, 12), 338.99, 0.005);
  // Here As,min governs, 400 against 339.29, and the 0.3 comes off it just the same.
  EXPECT_NEAR(BetBeamFaceMinimumArea(400, 3, 12), 399.7, 0.005);
  // Slab: Ø10 c/c 200 = 392.7 mm²/m; no spacing term below 1 mm.
  EXPECT_NEAR(BetSlabFaceMinimumArea(300, 10, 200), 392.4, 0.01);
  // Taken at face value, a spacing of 0.5 mm would give 78.54 x 1000 / 0.5 = 157080 mm²/m and
  // swamp As,min. It is ignored, which leaves 300 - 0.3.
  EXPECT_NEAR(BetSlabFaceMinimumArea(300, 10, 0.5f), 299.7, 0.01);
}

// The effective depth is passed in by the caller here, 540 = 0.9 x 600, so the rules are checked
// apart from the way the value records find d.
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
  // The strength term governs: 0.26 x 2.8965 / 500 = 0.00151 lies above the floor of 0.0013.
  EXPECT_NEAR(tension.m_asMin, 0.26 * 2.8965 / 500 * 300 * 540, 0.3);
  // The upper limit uses the gross section with the full height 600, not d: 0.04 x 180000 = 7200
  // mm².
  EXPECT_NEAR(tension.m_asMax, 0.04 * 300 * 600, 1);
  // rho_w,min = 0.08 sqrt(30)/500 = 0.000876: Asw,min = 0.000876 x 300 x 1000 = 262.9 mm²/m.
  CMinEUSkjaerBjelke shear;
  shear.Compute(rect, m, 540, 0, 480, std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(shear.m_aswMin, 0.08 * std::sqrt(30.0) / 500 * 300 * 1000, 0.2);
  // For vertical links cot α is 0, so the factor 1 + cot α drops out and 0.75 d = 405 mm is left.
  EXPECT_NEAR(shear.m_slMax, 0.75 * 540, 0.1);
  // Across the section the limit is also 0.75 d, with a cap of 600 mm that 405 does not reach.
  EXPECT_NEAR(shear.m_stMax, std::min(0.75 * 540, 600.0), 0.1);
  EXPECT_EQ(shear.m_compressionSpacing, 0.0f);
}

// EN 1992-1-1 9.3.2 asks for a depth of at least 200 mm before a slab may have shear
// reinforcement, and this one has 150. The rule answers with FLT_MAX as a marker, not with an
// error.
TEST(MinimumRules, ThinEuroSlabCannotTakeShearReinforcement) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 150));
  CMinEUSkjaerDekke shear;
  shear.Compute(slab, m, 135, 120, std::numbers::pi_v<float> / 2);
  EXPECT_EQ(shear.m_aswMin, FLT_MAX);
  // The marker must be tested for before use: read as a largest spacing, FLT_MAX would look like
  // no limit at all, the opposite of what it means here.
  EXPECT_EQ(shear.m_stMax, FLT_MAX);
}

// The faces argument is 1 for tension at the bottom, 2 at the top and 3 at both. The floor of two
// bars must hold for the face in compression as well, so all three values are run.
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
    // The reported area is that of the bars put in, 226.2 mm², not the 75.3 the rule asks for.
    EXPECT_NEAR(r.asBottom, 2 * 113.1, 0.1);
  }
  // A larger minimum on the bottom tension face: As,min for 600 x 1000, d 900:
  // 0.26 x 2.896/500 x 600 x 900 = 813.2 mm²; less two Ø12 at the top = 587.0 -> 3 Ø16 (603.2).
  auto* big = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(big, CBRBjeTGTvxRec::colWidth, 600));
  ASSERT_TRUE(geomfix::UserSetFloat(big, CBRBjeTGTvxRec::colHeight, 1000));
  // The bottom count is 587.0 / 201.06 = 2.92, plus 0.995 = 3.91, truncated to 3. Without the
  // deduction for the top bars it would be 813.2 / 201.06 = 4.04, which gives 5.
  const BetEuroBeamMinimum r = BetComputeEuroBeamMinimum(big, m, 900, 1, 16, 12);
  EXPECT_EQ(r.barsTop, 2);
  EXPECT_EQ(r.barsBottom, 3);
  // The face minimum is kept whole, before the top bars are deducted.
  EXPECT_NEAR(r.asMinFace, 813.2, 0.5);
  // With tension at the bottom only, the top bar is the compression bar, so its diameter 12 is
  // reported and not the 16 of the bottom.
  EXPECT_FLOAT_EQ(r.compressionBar, 12.0f);
}

// The factor kh falls with the height: 1.3 at 200 mm, 1.2 at 300 and 1.0 at 600 in the examples of
// these tests, which fits 1.5 - h/1000 held at 1.0 or more.
TEST(MinimumRules, BaseLawBeamNeverHasFewerThanTwoBars) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->m_tensile1 = 2.0f;
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 200));
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, 300));
  CMinStrekkBjelke rule;
  // The last argument, false, asks for half of the section's minimum, hence the division by 2
  // below.
  rule.Compute(rect, m, 20, false);
  // kh = 1.2: 0.25 x 1.2 x 2/500 x 200 x 300 / 2 = 36 mm² -> one Ø20 by count, two by the rule.
  EXPECT_NEAR(rule.m_asMin, 36.0, 0.01);
  // By count alone 36 / 314.2 = 0.11, plus 0.995 = 1.11, truncates to one bar. The floor of two is
  // applied after the count.
  EXPECT_EQ(rule.m_bars, 2);
}

}  // namespace

// ---------------------------------------------------------------------------
// Minimum values of a geometry

namespace {

// The record gets no depth or lever arm from the caller. It works them out from the geometry, so
// the expected values also pin d = 0.9 h.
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
  // The same 262.9 mm²/m as for the 600 mm beam above, since the stirrup minimum depends on the
  // width and not on the height.
  EXPECT_NEAR(values.Value(0), 0.08 * std::sqrt(30.0) / 500 * 300 * 1000, 0.2);
  EXPECT_NEAR(values.Value(2), 0.75 * 450, 0.01);
  EXPECT_NEAR(values.Value(4), 0.75 * 450, 0.01);
}

// At 180 mm the slab is still under the 200 mm needed for shear reinforcement, so the two shear
// columns carry the FLT_MAX marker while the bending columns are filled as usual.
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
  // Both caps govern: 2h = 360 against 250, and 3h = 540 against 400 in the next column.
  EXPECT_NEAR(values.Value(2), 250.0, 1e-3);
  EXPECT_NEAR(values.Value(3), 400.0, 1e-3);
}

// The width in As,min is that of the edge in tension. With tension at the top the flanges count,
// 500 + 300 + 500 = 1300 mm; at the bottom just the web does. The two faces therefore differ by a
// factor of 1300 / 300, from 244 to 1057 mm².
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

// ---------------------------------------------------------------------------
// Base-law rules and values

namespace {

// The rule uses the distance between the bar centres of the two faces, h less 2 x (35 + 6) = 82
// mm, and falls back to the full height when the reinforcement data hold no distances.
TEST(BaseLawRules, StirrupMinimumAndSpacings) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->m_tensile1 = 2.0f;  // below 2.55: the floor governs
  CTvxRecord* data = m->GetReinforcementData();
  ASSERT_NE(data, nullptr);
  // Centre distances of both faces: 35 + 12/2 each.
  for (int column : {3, 4}) data->StoreFloat(35, column);
  for (int column : {0, 1}) data->StoreFloat(12, column);
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  struct Case {
    float h;
    double largest;
  };
  // Largest spacing min(0.6 (h - 82), 500).
  for (Case c : {Case{600, 0.6 * (600 - 82)}, Case{1200, 500.0}}) {
    // For h = 600 the limit is 310.8 mm; for h = 1200 the formula gives 670.8 and the cap of 500
    // takes over.
    SCOPED_TRACE(c.h);
    ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colWidth, 300));
    ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, c.h));
    CMinSkjaerBjelke rule;
    EXPECT_EQ(rule.Compute(rect, m, 8), 1);
    // 0.2 x 2.55 x 300 x 1000 / 500 = 306 mm²/m; two legs of Ø8 (50.27 mm²) every 328.5 mm.
    EXPECT_NEAR(rule.m_aswMin, 306.0, 0.01);
    // This is the spacing the area asks for, and it is not cut to the largest spacing: at h = 600
    // it stays 328.5 although the limit is 310.8. A user of the rule has to take the smaller of
    // the two.
    EXPECT_NEAR(rule.m_spacing, 2 * 50.265 * 1000 / 306.0, 0.05);
    EXPECT_NEAR(rule.m_maxSpacing, c.largest, 0.01);
    EXPECT_FLOAT_EQ(rule.m_height, c.h);
  }
  // Without face distances: min(h/2, 300).
  for (int column : {0, 1, 3, 4}) data->StoreFloat(0, column);
  CMinSkjaerBjelke rule;
  rule.Compute(rect, m, 8);
  // The section still has h = 1200 from the last case above, so h/2 = 600 is capped at 300.
  EXPECT_NEAR(rule.m_maxSpacing, 300.0, 1e-3);
  ASSERT_TRUE(geomfix::UserSetFloat(rect, CBRBjeTGTvxRec::colHeight, 400));
  // The same rule object is computed again, and the new height must replace the earlier result:
  // 400 / 2 = 200.
  rule.Compute(rect, m, 8);
  EXPECT_NEAR(rule.m_maxSpacing, 200.0, 1e-3);
}

// The area counts the flange overhangs, 400 + 600, without the web. Passing false for full takes a
// quarter of it. Counts follow from truncation: 870 / 78.54 = 11.08 + 0.995 gives 12, and 217.5 /
// 78.54 = 2.77 + 0.995 gives 3.
TEST(BaseLawRules, FlangeBarsOfATeeBeam) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->m_tensile1 = 2.9f;
  geomfix::Document gdoc;
  auto* tee = gdoc.AddGeometry<CBTBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colFlange, 150));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colLeft, 400));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colRight, 600));
  // A = 150 x 1000 x 2.9/500 = 870 mm²; Ø10 = 78.54 mm².
  struct Case {
    float phi;
    bool full;
    double area;
    int bars;
  };
  // A diameter of 0 means no flange bars: area and count are both 0, with no division by a zero
  // bar area, and Compute still returns 1.
  for (Case c : {Case{10, true, 870.0, 12}, Case{10, false, 217.5, 3}, Case{0, true, 0.0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.phi << " " << c.full);
    CMinFlensTBjelke rule;
    EXPECT_EQ(rule.Compute(tee, m, c.phi, c.full), 1);
    EXPECT_NEAR(rule.m_area, c.area, 0.01);
    EXPECT_EQ(rule.m_bars, c.bars);
  }
}

TEST(BaseLawRules, SlabSpacingsNeedAnEnMaterial) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 180));
  // Recommended: main min(2h, 250) with and min(3h, 400) without concentrated
  // loads; secondary without min(3.5h, 450).
  CMinFordelDekke spacing(slab, m);
  EXPECT_NEAR(spacing.m_mainWith, 250.0, 1e-3);
  EXPECT_NEAR(spacing.m_mainWithout, 400.0, 1e-3);
  EXPECT_NEAR(spacing.m_secondaryWithout, 450.0, 1e-3);
  // A plain material is not an EN material, so the spacings stay 0. That zero means no value and
  // must not be read as a spacing limit.
  CBMatTvxRec plain;
  CMinFordelDekke none(slab, &plain);
  EXPECT_EQ(none.m_mainWith, 0.0f);
  EXPECT_EQ(none.m_secondaryWithout, 0.0f);
}

// The geometry's records by run record, computed for a material.
TEST(MinimumValuesOfAGeometry, RecordClassesFollowTheRunRecord) {
  for (int eurocode : {1, 0}) {
    SCOPED_TRACE(eurocode);
    geomfix::Document gdoc;
    // The flag is set before the geometries are added, because the class of the records they hold
    // follows it.
    gdoc.run->eurocode = eurocode;
    auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
    auto* tee = gdoc.AddGeometry<CBTBjeTGTvxRec>();
    auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
    // Record 0 is there as soon as the geometry is added; nothing has been computed at this point.
    auto first = [](CTvxRecord* g, int list) { return (*g->GetListSlot(list))->GetRecord(0); };
    // DynamicDowncast gives null for a record of another class, so each pair of checks proves that
    // the right class is present and that the other one is not.
    EXPECT_EQ(DynamicDowncast<CMinArmBjeEURec>(first(rect, BET_LIST_BEAM_MIN_MAIN)) != nullptr, eurocode == 1);
    EXPECT_EQ(DynamicDowncast<CMinArmBjeRec>(first(rect, BET_LIST_BEAM_MIN_MAIN)) != nullptr, eurocode == 0);
    EXPECT_EQ(DynamicDowncast<CMinArmBoyEURec>(first(rect, BET_LIST_BEAM_MIN_STIRRUPS)) != nullptr, eurocode == 1);
    EXPECT_EQ(DynamicDowncast<CMinArmBoyRec>(first(rect, BET_LIST_BEAM_MIN_STIRRUPS)) != nullptr, eurocode == 0);
    EXPECT_EQ(DynamicDowncast<CMinArmT_BjeEURec>(first(tee, BET_LIST_BEAM_MIN_MAIN)) != nullptr, eurocode == 1);
    EXPECT_EQ(DynamicDowncast<CMinArmT_BjeRec>(first(tee, BET_LIST_BEAM_MIN_MAIN)) != nullptr, eurocode == 0);
    EXPECT_EQ(DynamicDowncast<CMinArmDekEURec>(first(slab, BET_LIST_SLAB_MIN)) != nullptr, eurocode == 1);
    EXPECT_EQ(DynamicDowncast<CMinArmDekRec>(first(slab, BET_LIST_SLAB_MIN)) != nullptr, eurocode == 0);
  }
}

TEST(MinimumValuesOfAGeometry, EuroValuesAreShownOnceComputed) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
  // Before the first computation there are no values to show, and a caller gets null instead of a
  // record full of zeros.
  EXPECT_EQ(rect->GetMinimumValues(), nullptr);
  EXPECT_EQ(slab->GetMinimumValues(), nullptr);
  ASSERT_EQ(rect->ComputeMinimumReinforcement(m), 1);
  ASSERT_EQ(slab->ComputeMinimumReinforcement(m), 1);
  CTvxRecord* main = rect->GetMinimumValues();
  CTvxRecord* stirrups = rect->GetStirrupMinimumValues();
  ASSERT_TRUE(main && stirrups && slab->GetMinimumValues());
  // 300 x 600, d = 540: As,min = 0.26 fctm/fyk bt d; Asw,min = 0.08 sqrt(fck)/fyk bw 1000.
  EXPECT_NEAR(main->GetFloat(0), 0.26 * 2.8965 / 500 * 300 * 540, 0.3);
  EXPECT_NEAR(stirrups->GetFloat(0), 0.08 * std::sqrt(30.0) / 500 * 300 * 1000, 0.2);
  // Slab of 200: As,min = 0.26 fctm/fyk 1000 x 180.
  EXPECT_NEAR(slab->GetMinimumValues()->GetFloat(0), 0.26 * 2.8965 / 500 * 1000 * 180, 0.3);
}

TEST(MinimumValuesOfAGeometry, BaseLawValuesOfBeamsAndSlabs) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  m->m_tensile1 = 2.0f;
  geomfix::Document gdoc;
  // Set before any geometry is added, the slab further down included, so that all of them get
  // base-law records.
  gdoc.run->eurocode = 0;
  auto* tee = gdoc.AddGeometry<CBTBjeTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colWeb, 300));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colHeight, 600));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colFlange, 150));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colLeft, 500));
  ASSERT_TRUE(geomfix::UserSetFloat(tee, CBTBjeTGTvxRec::colRight, 500));
  auto* main = DynamicDowncast<CMinArmT_BjeRec>((*tee->GetListSlot(BET_LIST_BEAM_MIN_MAIN))->GetRecord(0));
  auto* stirrups = DynamicDowncast<CMinArmBoyRec>((*tee->GetListSlot(BET_LIST_BEAM_MIN_STIRRUPS))->GetRecord(0));
  ASSERT_TRUE(main && stirrups);
  // The diameters are inputs held in the same records as the results. They must be stored before
  // the compute call, since counts and spacings are derived from them.
  main->StoreFloat(16, 1);
  main->StoreFloat(10, 11);
  stirrups->StoreFloat(8, 3);
  ASSERT_EQ(tee->ComputeMinimumReinforcement(m), 1);
  // kh = 1.0 for h = 600: As = 0.25 x 2/500 x 300 x 600 = 180 mm² -> 2 Ø16 (trunc(0.895 + 0.995) = 1, at least 2).
  EXPECT_NEAR(main->Value(0), 180.0, 0.01);
  EXPECT_EQ(main->Count(2), 2);
  // The beam has its tension at the bottom here, so the top face gets half, 90 mm², and its count
  // is again raised to two bars.
  EXPECT_NEAR(main->Value(3), 90.0, 0.01);
  EXPECT_EQ(main->Count(5), 2);
  EXPECT_EQ(main->Value(6), 0.0f);  // no web side reinforcement up to 1200
  // Flange: t (bfv + bfh) ft/fyk = 150 x 1000 x 2/500 = 600 mm², a quarter 150 mm²; Ø10 = 78.54 mm².
  EXPECT_NEAR(main->Value(10), 600.0, 0.01);
  EXPECT_NEAR(main->Value(9), 150.0, 0.01);
  EXPECT_EQ(main->Count(13), 8);  // trunc(7.64 + 0.995)
  EXPECT_EQ(main->Count(12), 2);  // trunc(1.91 + 0.995)
  // Stirrups: 0.2 x 2.55 x 300 x 1000/500 = 306 mm²/m.
  EXPECT_NEAR(stirrups->Value(0), 306.0, 0.01);
  EXPECT_NEAR(stirrups->Value(4), 2 * 50.265 * 1000 / 306.0, 0.05);
  EXPECT_FLOAT_EQ(stirrups->Value(2), 600.0f);

  auto* slab = gdoc.AddGeometry<CBDekkTGTvxRec>();
  ASSERT_TRUE(geomfix::UserSetFloat(slab, CBDekkTGTvxRec::colThickness, 200));
  auto* values = DynamicDowncast<CMinArmDekRec>((*slab->GetListSlot(BET_LIST_SLAB_MIN))->GetRecord(0));
  ASSERT_NE(values, nullptr);
  values->StoreFloat(10, 2);
  values->StoreFloat(8, 5);
  ASSERT_EQ(slab->ComputeMinimumReinforcement(m), 1);
  // kh = 1.3: As = 0.25 x 1.3 x 2/500 x 200000 = 260 mm²/m; the top half of it,
  // both spacings for the whole area: Ø10 -> 302.1, Ø8 -> 193.3.
  EXPECT_NEAR(values->Value(0), 260.0, 0.01);
  // The spacing for the area, 302.1 mm, is stored uncut although the largest spacing in column 6
  // is 250.
  EXPECT_NEAR(values->Value(1), 78.54 * 1000 / 260.0, 0.05);
  EXPECT_NEAR(values->Value(3), 130.0, 0.01);
  // Column 3 shows the half area, but this spacing is still worked from the whole 260 mm²/m; from
  // 130 it would be 386.6 mm.
  EXPECT_NEAR(values->Value(4), 50.265 * 1000 / 260.0, 0.05);
  EXPECT_NEAR(values->Value(6), 250.0, 1e-3);  // min(2h, 250)
  EXPECT_NEAR(values->Value(7), 400.0, 1e-3);  // min(3h, 400)
  EXPECT_NEAR(values->Value(8), 450.0, 1e-3);  // min(3.5h, 450)
  EXPECT_EQ(values->Value(9), 0.0f);
}

// Files up to version 612 hold two extra values after column 5 of this record. The program is set
// to version 622 here, so the three cases are an old file, the first one without the values, and a
// file newer than the program.
TEST(MinimumValuesOfAGeometry, OldBeamRecordsSkipTheirTwoRetiredValues) {
  tvxtest::DataVersionScope program(622);
  geomfix::Document gdoc;
  gdoc.run->eurocode = 0;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  auto* main = DynamicDowncast<CMinArmBjeRec>((*rect->GetListSlot(BET_LIST_BEAM_MIN_MAIN))->GetRecord(0));
  ASSERT_NE(main, nullptr);
  struct Case {
    int version;
    bool loadable;
    bool skips;
  };
  for (Case c : {Case{612, true, true}, Case{613, true, false}, Case{623, false, false}}) {
    SCOPED_TRACE(c.version);
    gdoc.doc.SetFileVersion(c.version);
    DWORD flags = 0;
    EXPECT_EQ(main->IsLoadableVersion(flags), c.loadable);
    if (!c.loadable) continue;
    // IsLoadableVersion also tells the loader, by this flag, whether AfterColumnRead has to be
    // called.
    EXPECT_EQ((flags & TVX_LOAD_AFTER_COLUMN) != 0, c.skips);
    CMemFile file;
    {
      CArchive out(&file, CArchive::store);
      // Two stand for the retired values and 42 for whatever follows them, all different, so the
      // next value read shows how far the archive has moved.
      out << std::uint32_t{7} << std::uint32_t{8} << 42.0f;
      // Closing flushes the archive into the memory file; the bytes are taken after that.
      out.Close();
    }
    std::vector<BYTE> bytes = file.GetBytes();
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    main->AfterColumnRead(5, ar);
    if (c.skips) {
      float next = 0;
      ar >> next;
      EXPECT_EQ(next, 42.0f);
    } else {
      std::uint32_t next = 0;
      ar >> next;
      // From version 613 on nothing may be consumed, or every later column of the record would be
      // read out of step.
      EXPECT_EQ(next, 7u);
    }
  }
}

}  // namespace

// A bar of next to no size asks for more bars than an int holds: the count is
// held at the largest count instead of converting an out-of-range float
// (which gave two bars, or whatever the machine made of it).
TEST(MinimumRules, ABarOfNoSizeGivesTheLargestCountNotAnOverflowedOne) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  geomfix::Document gdoc;
  auto* rect = gdoc.AddGeometry<CBRBjeTGTvxRec>();
  // The bottom needs about 248.5 - 226.2 = 22 mm², and a bar of 1e-20 mm has an area near 8e-41
  // mm². The quotient is above 1e41, past the largest float of 3.4e38, so the limit must be
  // applied before the conversion to int.
  const BetEuroBeamMinimum r = BetComputeEuroBeamMinimum(rect, m, 550, 1, 1e-20f, 12);
  EXPECT_EQ(r.barsBottom, kBetMaxCount);
  EXPECT_EQ(r.barsTop, 2);
  // The area is worked from the limited count, so it must not turn into infinity either.
  EXPECT_TRUE(std::isfinite(r.asBottom));
}
