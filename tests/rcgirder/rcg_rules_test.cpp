// The detailing rules of the entered reinforcement: which unmet rules become
// entries of the requirements list, once per group or per section point.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/concrete/geometry_beam.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;

namespace {

CKLArmSKBRec* AddBar(CTvxRecordList* list, float diameter, float level, float from, float to) {
  auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  bar->SetBars(diameter, 3, level, 0, from, to, 0, 1, 1);
  return bar;
}

CKLArmBKBRec* AddStirrups(Girder& g, int span, float cover) {
  auto* stirrup =
      DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)));
  stirrup->SetRegion(g.Span(span), 10, 2, cover, 200, 0, 3000);
  return stirrup;
}

// Two spans of 6 m, 300 x 600, statics calculated.
void Beam(Girder& g, int kind = BET_GEOM_RECTANGLE) {
  CTGeomTvxRec* geometry = g.AddSection(kind);
  if (kind == BET_GEOM_TEE) {
    geometry->StoreFloat(400, CBTBjeTGTvxRec::colLeft);
    geometry->StoreFloat(400, CBTBjeTGTvxRec::colRight);
  }
  CBeamBuilder(g.run).UniformBeam(2, 6000, 20);
  ASSERT_NE(g.CalculateStatics() & 2, 0);
}

std::vector<CEnkMinRec*> Entries(Girder& g, int id) {
  std::vector<CEnkMinRec*> found;
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements()))
    if (entry->m_requirement == id) found.push_back(entry);
  return found;
}

size_t SectionPoints(Girder& g) {
  size_t count = 0;
  for (int i = 0; i < 2; ++i) count += static_cast<size_t>(g.Span(i)->GetSections()->GetCount());
  return count;
}

}  // namespace

TEST(RcgRules, BarsOutsideTheBeamGiveOneEntryPerFace) {
  Girder g(1);
  Beam(g);
  AddBar(g.run->GetBottomBars(), 20, 550, -10, 6000);
  AddBar(g.run->GetBottomBars(), 20, 550, 6000, 12100);
  AddBar(g.run->GetTopBars(), 16, 50, 0, 12000);
  g.run->CheckReinforcementRules();
  ASSERT_EQ(Entries(g, 3840).size(), 1u);
  EXPECT_EQ(Entries(g, 3840).front()->m_span, 2147483647);
  EXPECT_TRUE(Entries(g, 3841).empty());
}

TEST(RcgRules, ABeamWithoutTopLayersMissesThemAtEverySectionPoint) {
  Girder g(1);
  Beam(g);
  AddBar(g.run->GetBottomBars(), 20, 550, 0, 12000);
  AddStirrups(g, 0, 35);
  ASSERT_TRUE(g.run->PlaceReinforcement(true, 0));
  EXPECT_EQ(g.run->CheckReinforcementRules(), 0);
  EXPECT_EQ(Entries(g, 3856).size(), SectionPoints(g));
  EXPECT_TRUE(Entries(g, 3857).empty());
  // Every section point is done after the missing top: no stirrup entries.
  EXPECT_TRUE(Entries(g, 3858).empty());
}

TEST(RcgRules, OnlyTheFirstFailingStirrupOfAMemberIsListed) {
  Girder g(1);
  Beam(g);
  const float cnom = g.run->GetConcreteMaterial()->GetNominalCover();
  ASSERT_GT(cnom, 10.0f);
  AddStirrups(g, 0, cnom - 10);
  AddStirrups(g, 0, cnom - 5)->SetRegion(g.Span(0), 10, 2, cnom - 5, 200, 3000, 6000);
  AddStirrups(g, 1, cnom);
  g.run->CheckReinforcementRules();
  const std::vector<CEnkMinRec*> entries = Entries(g, 3860);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front()->m_span, 1);
  EXPECT_FLOAT_EQ(entries.front()->m_value, cnom - 10);
}

TEST(RcgRules, BarLevelsAgainstTheFacesAndTheCovers) {
  const float yb = 600;  // top level 0, height 600
  struct Case {
    float level;
    int id;
  };
  Girder probe(1);
  Beam(probe);
  const float cnom = probe.run->GetConcreteMaterial()->GetNominalCover();
  // Stirrups of 10 mm with cover cnom: c = cnom + 10, sb = cnom + 10.
  const float c = cnom + 10, r = 10;
  const Case cases[] = {
      {yb + 5, 3842},          // below the beam
      {yb - c - r + 1, 3844},  // into the cover
      {yb / 2 - 10, 3870},     // in the upper half
      {yb - c - r - 1, 0},     // in place
  };
  for (const Case& k : cases) {
    Girder g(1);
    Beam(g);
    AddStirrups(g, 0, cnom);
    AddBar(g.run->GetBottomBars(), 20, k.level, 0, 6000);
    g.run->CheckReinforcementRules();
    for (int id : {3842, 3844, 3861, 3870}) {
      const std::vector<CEnkMinRec*> found = Entries(g, id);
      EXPECT_EQ(found.size(), id == k.id ? 1u : 0u) << k.level << " " << id;
      if (id == 3844 && !found.empty()) {
        EXPECT_NEAR(found.front()->m_value, yb - c - r, 1e-3f);
      }
    }
  }
}

TEST(RcgRules, FlangeBarsNeedAFlange) {
  for (int kind : {BET_GEOM_RECTANGLE, BET_GEOM_TEE}) {
    Girder g(1);
    Beam(g, kind);
    AddBar(g.run->GetFlangeBars(), 12, 60, 0, 12000);
    g.run->CheckReinforcementRules();
    EXPECT_EQ(Entries(g, 3859).size(), kind == BET_GEOM_RECTANGLE ? 2u : 0u) << kind;
  }
}

// The main reinforcement against As,min = max(0.26 fctm / fyk, 0.0013) bt d
// (EN 1992-1-1 9.2.1.1) takes d from the bars at the section point, not
// the 0.9 h of the cross-section's own table.
TEST(RcgRules, TheMinimumOfTheMainBarsTakesTheDepthOfTheBars) {
  Girder g(1);
  auto* geometry = g.AddSection<CBRBjeTGTvxRec>(BET_GEOM_RECTANGLE);
  ASSERT_NE(geometry, nullptr);
  geometry->StoreFloat(690, CBRBjeTGTvxRec::colWidth);
  geometry->StoreFloat(600, CBRBjeTGTvxRec::colHeight);
  geometry->RecomputeShape();
  CBeamBuilder b(g.run);
  b.AddSpan(6000);
  CLastKBRec* load = b.AddLoadCase("G");
  CBeamBuilder::AddLoad(load, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, 10);
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), load, {});
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), load, {});
  // 2 o16 at 550 and 2 o8 at 50 from the top: d = 550 for either face.
  auto add = [](CTvxRecordList* list, float diameter, float level) {
    DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)))
        ->SetBars(diameter, 2, level, 0, 0, 6000, 0, 1, 1);
  };
  add(g.run->GetBottomBars(), 16, 550);
  add(g.run->GetTopBars(), 8, 50);
  DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)))
      ->SetRegion(g.Span(0), 10, 2, 25, 200, 0, 6000);
  auto* c = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  c->m_mode = 1;
  c->m_statics = c->m_minimum = c->m_capacity = 1;
  c->m_deflections = c->m_required = c->m_quantities = c->m_cracks = 0;
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_NE(c->RunCalculation() & 0x40, 0);
  // C25/30, B500: fctm = 0.3 x 25^(2/3) = 2.565, 0.26 x 2.565 / 500 =
  // 0.001334 > 0.0013. With bt = 690: As,min = 0.001334 x 690 x 550 = 506.2
  // mm2, where 0.9 h = 540 would give 497.0 (1.8 % less). The bars, 2 x 201.1
  // + 2 x 50.3 = 502.7 mm2, lie between the two.
  const double rho = 0.26 * 0.3 * std::pow(25.0, 2.0 / 3) / 500;
  const double asMin = rho * 690 * 550, bars = 2 * 3.14159265358979 / 4 * (256 + 64);
  ASSERT_LT(rho * 690 * 540, bars);
  ASSERT_GT(asMin, bars);
  const std::vector<CEnkMinRec*> entries = Entries(g, 3865);
  EXPECT_EQ(entries.size(), static_cast<size_t>(g.Span(0)->GetSections()->GetCount()));
  for (CEnkMinRec* entry : entries) EXPECT_NEAR(entry->m_value, asMin, 0.001 * asMin);
}
