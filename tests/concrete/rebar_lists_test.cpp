// Face lists: totals, and the required list adding bars for an area, opening
// new layers further in until mid-height (300 wide rectangle, 16 mm bars with
// 35 mm side cover: 6 bars side by side at 37 mm centres).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/concrete/counts.h"
#include "tests/concrete/rebar_fixture.h"

using namespace rebarfix;

namespace {
constexpr float kBar16 = 3.14159265f / 4 * 256;
constexpr float kBar12 = 3.14159265f / 4 * 144;

CBTArmStrekk* RequiredBottom(Beam& b) { return b.Section(0)->Face(BET_LIST_REQUIRED_BOTTOM); }
}  // namespace

TEST(RebarLists, BarsForAnAreaRoundUpAtNinetyNineHundredths) {
  struct Case {
    float bars;
    int expected;
  };
  for (Case c : {Case{2.02f, 3}, Case{1.99f, 2}, Case{1.0f, 1}, Case{0.05f, 1}}) {
    Beam b;
    CBTArmStrekk* list = RequiredBottom(b);
    ASSERT_EQ(list->AddArea(c.bars * kBar16, b.geometry, true, b.material, true), 0);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetLayers()[0]->m_count, c.expected) << c.bars << " bars";
    // The first layer of an empty list takes the face defaults.
    EXPECT_FLOAT_EQ(list->GetLayers()[0]->m_diameter, 16.0f);
    EXPECT_FLOAT_EQ(list->GetLayers()[0]->m_edgeDistance, 35.0f);
  }
}

TEST(RebarLists, NothingIsAddedForNoArea) {
  Beam b;
  CBTArmStrekk* list = RequiredBottom(b);
  EXPECT_EQ(list->AddArea(0, b.geometry, true, b.material, true), 0);
  EXPECT_EQ(list->AddArea(-100, b.geometry, true, b.material, true), 0);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_FLOAT_EQ(list->GetTotalArea(), 0.0f);
  EXPECT_FLOAT_EQ(list->GetMeanBarDiameter(false), 0.0f);
}

TEST(RebarLists, AFullLayerSpillsIntoANewLayerOneClearDistanceIn) {
  Beam b;
  CBTArmStrekk* list = RequiredBottom(b);
  ASSERT_EQ(list->AddArea(8 * kBar16, b.geometry, true, b.material, true), 0);
  std::vector<CBTArmSTvxRec*> layers = list->GetLayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->m_count, 6);
  EXPECT_EQ(layers[1]->m_count, 2);
  // 35 + 16 + max(16, 16 + 5, 20)
  EXPECT_FLOAT_EQ(layers[1]->m_edgeDistance, 72.0f);
  EXPECT_FLOAT_EQ(layers[1]->m_diameter, 16.0f);
  EXPECT_NEAR(list->GetTotalArea(), 8 * kBar16, 0.01);
  EXPECT_EQ(list->GetTotalBarCount(false), 8);
  EXPECT_FLOAT_EQ(list->GetMeanBarDiameter(false), 16.0f);
  EXPECT_FLOAT_EQ(list->GetMinEdgeDistance(), 35.0f);
  EXPECT_FLOAT_EQ(list->GetOuterLayerCentreDistance(), 43.0f);
}

TEST(RebarLists, ALayerBeyondMidHeightDoesNotFitAndTheFilledLayersStay) {
  // 150 mm high: layers at 35 and 72 fit below 75, the next at 109 does not.
  Beam b;
  ASSERT_TRUE(geomfix::UserSetFloat(b.geometry, CBRBjeTGTvxRec::colHeight, 150));
  CBTArmStrekk* list = RequiredBottom(b);
  EXPECT_EQ(list->AddArea(13 * kBar16, b.geometry, true, b.material, true), 20006);
  std::vector<CBTArmSTvxRec*> layers = list->GetLayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->m_count, 6);
  EXPECT_EQ(layers[1]->m_count, 6);
}

// A height of a kilometre leaves room for some 13,000 layers below
// mid-height; an area no section takes ends at the most layers a face opens,
// with the failure code, and an area beyond any bar count at once.
TEST(RebarLists, AnAbsurdHeightOrAreaEndsWithTheFailureCodeWithoutEndlessLayers) {
  struct Case {
    const char* what;
    float height, area;
    bool byCount;
  };
  for (Case c :
       {Case{"1 km high, 1e8 mm² by count", 1e6f, 1e8f, true}, Case{"1 km high, 1e9 mm² by spacing", 1e6f, 1e9f, false},
        Case{"600 high, 1e30 mm² by count", 600, 1e30f, true},
        Case{"600 high, infinite area", 600, std::numeric_limits<float>::infinity(), true}}) {
    SCOPED_TRACE(c.what);
    Beam b;
    b.geometry->StoreFloat(c.height, CBRBjeTGTvxRec::colHeight);
    b.geometry->ComputeProperties(0);
    CBTArmStrekk* list = RequiredBottom(b);
    EXPECT_EQ(list->AddArea(c.area, b.geometry, true, b.material, c.byCount), 20006);
    EXPECT_LE(static_cast<size_t>(list->GetCount()), kBetMaxFaceLayers);
  }
}

TEST(RebarLists, EnsureAreaAcceptsOneSquareMillimetreShort) {
  Beam b;
  CBTArmStrekk* list = RequiredBottom(b);
  ASSERT_EQ(list->AddArea(2 * kBar16, b.geometry, true, b.material, true), 0);
  EXPECT_EQ(list->EnsureArea(2 * kBar16 + 0.9f, b.geometry, true, b.material, true), 0);
  EXPECT_EQ(list->GetLayers()[0]->m_count, 2);
  EXPECT_EQ(list->EnsureArea(2 * kBar16 + 5.0f, b.geometry, true, b.material, true), 0);
  EXPECT_EQ(list->GetLayers()[0]->m_count, 3);
}

TEST(RebarLists, AProvidedListNeverGrows) {
  Beam b;
  CBTArmStrekk* provided = b.Section(0)->Face(BET_LIST_PROVIDED_BOTTOM);
  AddLayer(provided, 16, 2, 35);
  EXPECT_EQ(provided->AddArea(kBar16, b.geometry, true, b.material, true), 20006);
  EXPECT_EQ(provided->EnsureArea(2 * kBar16 + 0.5f, b.geometry, true, b.material, true), 0);
  EXPECT_EQ(provided->EnsureArea(3 * kBar16, b.geometry, true, b.material, true), 20006);
  EXPECT_EQ(provided->GetLayers()[0]->m_count, 2);
}

TEST(RebarLists, SpacingRoundsDownTo25AboveAnd10Below205) {
  struct Case {
    float spacing, minimum, expected;
  };
  for (Case c : {Case{240, 37, 225}, Case{204, 37, 200}, Case{206, 37, 200}, Case{250, 37, 250}, Case{99.5f, 37, 90},
                 Case{33, 37, 37}})
    EXPECT_FLOAT_EQ(BetRoundSpacingDown(c.spacing, c.minimum), c.expected) << c.spacing;
}

TEST(RebarLists, PerMetreAreaByARoundedSpacing) {
  Beam b(new CBDekkTGTvxRec);
  b.member->SetKind(BET_GEOM_SLAB);
  b.material->Data()->SetSlabKind(1);
  CBTArmStrekk* list = RequiredBottom(b);
  // 12 mm bars every 240 mm give 471 mm²/m; the spacing becomes 225 mm.
  ASSERT_EQ(list->AddArea(kBar12 * 1000 / 240, b.geometry, true, b.material, false), 0);
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_FLOAT_EQ(list->GetLayers()[0]->m_spacing, 225.0f);
  EXPECT_NEAR(list->GetTotalArea(), kBar12 * 1000 / 225, 0.01);

  // Far more than one layer holds (12 mm every 12 + 21 = 33 mm at most)
  // spills into a second layer.
  ASSERT_EQ(list->AddArea(5000, b.geometry, true, b.material, false), 0);
  std::vector<CBTArmSTvxRec*> layers = list->GetLayers();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_FLOAT_EQ(layers[0]->m_spacing, 33.0f);
  EXPECT_GE(list->GetTotalArea(), kBar12 * 1000 / 225 + 5000 - 1);
}

TEST(RebarLists, BarSpacingAndBarsNearALevel) {
  Beam b;
  CBTArmStrekk* face = b.Section(0)->Face(BET_LIST_PROVIDED_BOTTOM);
  CBTArmSTvxRec* a = AddLayer(face, 16, 3, 35);
  AddLayer(face, 16, 2, 35);   // same level
  AddLayer(face, 16, 2, 100);  // another level
  EXPECT_NEAR(CBTArmStrekk::CountBarsNearDepth(face, b.geometry, 43, 16, false), 5.002f, 1e-4);
  // (300 - 16 - 70) over 5 - 1 gaps
  EXPECT_NEAR(CBTArmStrekk::GetLayerBarSpacing(face, a, b.geometry, 35, false, false), 214.0f / 4, 1e-3);
  EXPECT_FLOAT_EQ(CBTArmStrekk::GetLayerBarSpacing(b.Section(1)->Face(BET_LIST_PROVIDED_BOTTOM), nullptr, b.geometry,
                                                   35, false, false),
                  1e19f);
  // Sorting by edge distance.
  face->GetLayers()[0]->StoreFloat(120, CBTArmSTvxRec::colEdgeDistance);
  face->SortByEdgeDistance();
  EXPECT_FLOAT_EQ(face->GetLayers()[0]->m_edgeDistance, 35.0f);
  EXPECT_FLOAT_EQ(face->GetLayers()[2]->m_edgeDistance, 120.0f);
}

TEST(RebarLists, CopyFromReplacesTheLayers) {
  Beam b;
  CBTArmStrekk* provided = b.Section(0)->Face(BET_LIST_PROVIDED_BOTTOM);
  CBTArmStrekk* required = RequiredBottom(b);
  AddLayer(required, 20, 4, 40);
  AddLayer(provided, 12, 2, 30);
  AddLayer(provided, 12, 2, 60);
  provided->CopyFrom(required);
  ASSERT_EQ(provided->GetCount(), 1);
  EXPECT_FLOAT_EQ(provided->GetLayers()[0]->m_diameter, 20.0f);
  EXPECT_EQ(provided->GetLayers()[0]->m_count, 4);
  EXPECT_NEAR(provided->GetTotalArea(), required->GetTotalArea(), 1e-3);
}

TEST(RebarLists, LayersAtOneLevelShareOneLabel) {
  Beam b;
  CBTArmStrekk* face = b.Section(0)->Face(BET_LIST_PROVIDED_BOTTOM);
  AddLayer(face, 16, 3, 35);
  AddLayer(face, 12, 2, 37);  // 35 + 8 and 37 + 6: one level
  CBTArmSTvxRec* bundles = AddLayer(face, 20, 2, 90);
  bundles->StoreInt(2, CBTArmSTvxRec::colBundle);
  const std::vector<BetLayerLabel> labels = face->GetLayerLabels(b.geometry);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "2Ø12 + 3Ø16");
  EXPECT_FLOAT_EQ(labels[0].level, 43.0f);
  EXPECT_EQ(labels[1].text, "2x2Ø20");

  // A slab's layers per metre.
  Beam s(new CBDekkTGTvxRec);
  s.member->SetKind(BET_GEOM_SLAB);
  CBTArmStrekk* slab = s.Section(0)->Face(BET_LIST_PROVIDED_BOTTOM);
  AddLayer(slab, 12, 0, 25)->StoreFloat(150, CBTArmSTvxRec::colSpacing);
  CBTArmSTvxRec* paired = AddLayer(slab, 10, 0, 60);
  paired->StoreFloat(200, CBTArmSTvxRec::colSpacing);
  paired->StoreInt(2, CBTArmSTvxRec::colBundle);
  const std::vector<BetLayerLabel> slabLabels = slab->GetLayerLabels(s.geometry);
  ASSERT_EQ(slabLabels.size(), 2u);
  EXPECT_EQ(slabLabels[0].text, "Ø12cc150");
  EXPECT_EQ(slabLabels[1].text, "2xØ10cc200");
}
