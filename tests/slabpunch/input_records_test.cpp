// The input classes of slabpunch: the raise of the tension bars (the area
// the layers can reach and the scaled spacing), the loads' check and input
// state, and the presentation descriptors of material, loads, bars, links
// and openings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "engine/concrete/material_values.h"
#include "tests/slabpunch/slabpunch_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using gjenfix::Document;

TEST(SlabpunchBars, ScaledSpacingIsRoundedDownToFiveAndNotBelowTheSmallest) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float spacing, minSpacing, factor, expected;
  } cases[] = {
      {200, 150, 0.8f, 160},  // 160 is a multiple of 5
      {200, 150, 0.7f, 150},  // 140 is below the smallest spacing
      {212, 0, 1.0f, 210},    // rounded down to 5 mm
      {150, 0, 0.431f, 60},   // 64.65 -> 60
      // Raised bars never get a spacing of zero: a scaled spacing below the
      // 5 mm step keeps the step.
      {4, 0, 0.5f, 5},
      {20, 0, 0.1f, 5},
      // A layer without a spacing holds no bars per metre: nothing to raise.
      {0, 150, 0.5f, 0},
      // A factor that is no factor leaves the spacing as it is.
      {200, 0, 0, 200},
      {200, 0, -1, 200},
      {200, 0, nan, 200},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GjenScaledSpacing(c.spacing, c.minSpacing, c.factor), c.expected)
        << c.spacing << " " << c.minSpacing << " " << c.factor;
}

TEST(SlabpunchBars, ListScalesEveryLayerAndAnswersWhatItCanReach) {
  Document d;
  gjenfix::SlabWithBars(d, 100);
  CGjenBuilder b = d.Builder();
  CBTArmSGjRec* second = b.AddBars(0, 10, 60, 200, 0);
  auto* bars = DynamicDowncast<CBTArmSGjenList>(d.Run()->GetTensionBars(0));
  ASSERT_NE(bars, nullptr);
  // Only layers with a smallest spacing count: phi 16 at 100.
  EXPECT_NEAR(bars->GetMaxAreaPerMetre(), std::numbers::pi / 4 * 256 * 10, 0.01);
  EXPECT_EQ(bars->ScaleSpacing(0.5f), 1);
  EXPECT_EQ(d.Layer(0)->GetFloat(CBTArmSTvxRec::colSpacing), 100.0f);
  EXPECT_EQ(second->GetFloat(CBTArmSTvxRec::colSpacing), 100.0f);
  // The Z list was not asked.
  EXPECT_EQ(d.Layer(3)->GetFloat(CBTArmSTvxRec::colSpacing), 150.0f);
  // An empty list answers TRUE and nothing.
  Document empty;
  EXPECT_EQ(DynamicDowncast<CBTArmSGjenList>(empty.Run()->GetTensionBars(0))->ScaleSpacing(0.5f), 1);
  EXPECT_EQ(empty.Run()->GetTensionBars(0)->GetMaxAreaPerMetre(), 0.0f);
}

TEST(SlabpunchBars, InputNeedsLoadsAndBarsInBothDirections) {
  Document d;
  EXPECT_FALSE(d.doc.HasInput());
  CGjenBuilder b = d.Builder();
  b.AddBars(0, 16, 34, 150);
  b.AddLoad(-800);
  EXPECT_FALSE(d.doc.HasInput());  // X bars only
  b.AddBars(3, 16, 50, 150);
  EXPECT_TRUE(d.doc.HasInput());
  EXPECT_EQ(d.Run()->GetForces()->GetCalcState(), 1);
}

TEST(SlabpunchLoads, FirstFaultyLoadIsShownAndFailsTheCheck) {
  Document d;
  CGjenBuilder b = d.Builder();
  b.AddLoad(-800);
  b.AddLoad(500, 0, 0, 10);    // same sign
  b.AddLoad(-500, 0, 0, -10);  // same sign, not shown: the first fault ends the check
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Gjennomlokking: Normalkraft og jevnt fordelt last kan ikke ha samme fortegn.");
  EXPECT_EQ(d.Run()->GetForces()->CheckInput(), 0);
}

// ---------------------------------------------------------------------------
// Descriptors

TEST(SlabpunchDescriptors, LoadsBarsAndLinksShowTheirRecordColumns) {
  Document d;
  gjenfix::SlabWithBars(d, 75);
  d.Builder().AddLoad(-800, 80, -40, -5);
  CTGjenSnittInfo loads;
  loads.AttachSource(d.Run());
  const float expected[] = {-800, 80, -40, -5};
  for (int view = 0; view < 4; ++view) {
    float value = 0;
    ASSERT_TRUE(loads.GetFloat(value, view, 0));
    EXPECT_EQ(value, expected[view]) << view;
  }
  CBTArmSGjenInfo barsZ(3);
  barsZ.AttachSource(d.Run());
  float value = 0;
  ASSERT_TRUE(barsZ.GetFloat(value, 1, 0));
  EXPECT_EQ(value, 50.0f);  // the Z layer's cover
  ASSERT_TRUE(barsZ.GetFloat(value, 5, 0));
  EXPECT_EQ(value, 75.0f);  // its smallest spacing
  CGjenSkjArmInfo links;
  links.AttachSource(d.Run());
  ASSERT_TRUE(links.GetFloat(value, 0, 0));
  EXPECT_EQ(value, 10.0f);  // link diameter
  ASSERT_TRUE(links.GetFloat(value, 1, 0));
  EXPECT_EQ(value, 90.0f);  // vertical links
}

TEST(SlabpunchDescriptors, MaterialShowsTheMaterialThroughTheValuesAtTheSection) {
  Document d;
  gjenfix::SlabWithBars(d);
  CBMatGjenInfo info;
  info.AttachSource(d.Run());
  CBMatGjenRec* material = d.Run()->GetMaterial();
  CTvxRecord* values = d.Run()->GetSectionMaterialValues();
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->GetPtr(CBMatSniRec::colMaterial), material);
  int strengthClass = 0;
  ASSERT_TRUE(info.GetInt(strengthClass, 0, 0));
  EXPECT_EQ(strengthClass, 5);
  const struct { int view, column; } cases[] = {{1, 3}, {3, 23}, {7, 33}, {22, 4}, {23, 7}, {29, 24}};
  for (const auto& c : cases) {
    float shown = 0;
    ASSERT_TRUE(info.GetFloat(shown, c.view, 0)) << c.view;
    EXPECT_EQ(shown, material->GetFloat(c.column)) << c.view;
  }
  // View columns 18, 19 and 33 are the values at the section themselves.
  float creep = -1;
  ASSERT_TRUE(info.GetFloat(creep, 18, 0));
  EXPECT_EQ(creep, values->GetFloat(CBMatSniRec::colCreep));
  EXPECT_EQ(CBMatGjenInfo::MaterialColumnOf(18), -1);
  EXPECT_EQ(CBMatGjenInfo::MaterialColumnOf(35), 49);
}

TEST(SlabpunchDescriptors, OpeningCellsAreLockedByShape) {
  Document d;
  CGjenBuilder b = d.Builder();
  b.AddOpening(200, 300, -900, 0);
  CBPlateUtsparing* circle = b.AddOpening(200, 200, 900, 0);
  circle->SetGeometry(PunSurface::kCircle, 250, 0, 900, 0);
  CbGjenUtsparInfo info;
  info.AttachSource(d.Run());
  EXPECT_EQ(info.GetRowCount(), 2);
  // The rectangle: hu and bu open, du locked; the circle the other way;
  // past the last row as a circle.
  const struct {
    int row;
    bool hu, bu, du;
  } cases[] = {{0, false, false, true}, {1, true, true, false}, {2, true, true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(info.IsCellLocked(1, c.row), c.hu) << c.row;
    EXPECT_EQ(info.IsCellLocked(2, c.row), c.bu) << c.row;
    EXPECT_EQ(info.IsCellLocked(3, c.row), c.du) << c.row;
    EXPECT_FALSE(info.IsCellLocked(4, c.row)) << c.row;
  }
  float value = 0;
  ASSERT_TRUE(info.GetFloat(value, 1, 0));
  EXPECT_EQ(value, 300.0f);  // hu: the extent along Z
  ASSERT_TRUE(info.GetFloat(value, 4, 0));
  EXPECT_EQ(value, -900.0f);
  ASSERT_TRUE(info.GetFloat(value, 3, 1));
  EXPECT_EQ(value, 250.0f);
  auto* shape = DynamicDowncast<CTvxFlateRec>(d.Run()->GetOpenings()->GetRecord(1))->GetGeometry();
  EXPECT_EQ(info.RowOfRecord(shape, 3), 1);
}

// A regression: the form column picks the shape's class, and the record of
// the new class used to start from its defaults, so that an opening turned
// round in the grid lost its place and sizes.
TEST(SlabpunchOpenings, ANewFormKeepsTheSizesAndPlaceOfTheOpening) {
  Document d;
  d.Builder().AddOpening(250, 150, 600, -300);
  CTvxRecordList* openings = d.Run()->GetOpenings();
  ASSERT_EQ(openings->GetCount(), 1);
  auto* opening = DynamicDowncast<CTvxFlateRec>(openings->GetRecord(0));
  ASSERT_NE(opening, nullptr);
  opening->GetGeometry()->SetInt(PunSurface::kCircle, 0, nullptr, CTvxGeoFlate::colKind);
  CTvxGeoFlate* round = opening->GetGeometry();
  EXPECT_EQ(round->m_kind, PunSurface::kCircle);
  EXPECT_NE(DynamicDowncast<CTvxGeoflateSirk>(round), nullptr);
  EXPECT_FLOAT_EQ(round->m_x, 600);
  EXPECT_FLOAT_EQ(round->m_z, -300);
  EXPECT_FLOAT_EQ(round->m_sizeX, 250);
  EXPECT_FLOAT_EQ(round->m_sizeZ, 150);
  opening->GetGeometry()->SetInt(PunSurface::kRectangle, 0, nullptr, CTvxGeoFlate::colKind);
  EXPECT_EQ(opening->GetGeometry()->m_kind, PunSurface::kRectangle);
  EXPECT_FLOAT_EQ(opening->GetGeometry()->m_x, 600);
}

}  // namespace
