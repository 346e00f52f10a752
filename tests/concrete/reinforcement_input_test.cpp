// Reinforcement entered along a member, written into the sections it covers
// (sections at 0, 1000, 2000, 3000 and 4000 mm).
#include <gtest/gtest.h>

#include "tests/concrete/rebar_fixture.h"

using namespace rebarfix;

namespace {

struct BarInput {
  float phi = 16;
  int n = 3;
  float start = 0, end = 4000, f1 = 0, f2 = 0;
};

CKLArmSTvxRec* AddBars(Beam& b, int listId, const BarInput& in) {
  auto* record =
      static_cast<CKLArmSTvxRec*>(CTvxRecordList::GetAt(b.member->GetList(listId)->Append(nullptr, 0, nullptr)));
  record->StoreFloat(in.phi, CKLArmSTvxRec::colDiameter);
  record->StoreInt(in.n, CKLArmSTvxRec::colCount);
  record->StoreFloat(30, CKLArmSTvxRec::colEdgeDistance);
  record->StoreFloat(in.start, CKLArmSTvxRec::colStart);
  record->StoreFloat(in.end, CKLArmSTvxRec::colEnd);
  record->StoreFloat(in.f1, CKLArmSTvxRec::colStartFactor);
  record->StoreFloat(in.f2, CKLArmSTvxRec::colEndFactor);
  return record;
}

int Layers(Beam& b, int section, int listId) { return b.Section(section)->Face(listId)->GetCount(); }
CBTArmSTvxRec* Layer(Beam& b, int section, int listId, int i) {
  return b.Section(section)->Face(listId)->GetLayers()[i];
}

}  // namespace

TEST(ReinforcementInput, BarsGoIntoTheCoveredSectionsOfTheirFace) {
  Beam b;
  CKLArmSTvxRec* bottom = AddBars(b, 302, {.start = 1000, .end = 3000});
  CKLArmSTvxRec* top = AddBars(b, 303, {.phi = 20, .n = 2, .start = 0, .end = 1500});
  EXPECT_EQ(bottom->m_face, 1);
  EXPECT_EQ(top->m_face, 0);
  bottom->WriteToSections();
  top->WriteToSections();
  const int bottoms[] = {0, 1, 1, 1, 0};
  const int tops[] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Layers(b, i, BET_LIST_PROVIDED_BOTTOM), bottoms[i]) << "section " << i;
    EXPECT_EQ(Layers(b, i, BET_LIST_PROVIDED_TOP), tops[i]) << "section " << i;
  }
  CBTArmSTvxRec* layer = Layer(b, 2, BET_LIST_PROVIDED_BOTTOM, 0);
  EXPECT_FLOAT_EQ(layer->m_diameter, 16.0f);
  EXPECT_EQ(layer->m_count, 3);
  EXPECT_FLOAT_EQ(layer->m_edgeDistance, 30.0f);
  // A range ending exactly at a section reaches it, with distance 0 to that end.
  CBTArmSTvxRec* atEnd = Layer(b, 3, BET_LIST_PROVIDED_BOTTOM, 0);
  EXPECT_FLOAT_EQ(atEnd->m_endDistance, 0.0f);
  // Two overlapping records give two layers where they meet.
  AddBars(b, 302, {.start = 2000, .end = 4000})->WriteToSections();
  EXPECT_EQ(Layers(b, 2, BET_LIST_PROVIDED_BOTTOM), 2);
  EXPECT_EQ(Layers(b, 4, BET_LIST_PROVIDED_BOTTOM), 1);
}

TEST(ReinforcementInput, TheNearerEndGovernsWithEqualFactors) {
  Beam b;
  AddBars(b, 302, {.start = 0, .end = 4000})->WriteToSections();
  EXPECT_FLOAT_EQ(Layer(b, 1, BET_LIST_PROVIDED_BOTTOM, 0)->m_endDistance, 1000.0f);  // the start
  EXPECT_FLOAT_EQ(Layer(b, 3, BET_LIST_PROVIDED_BOTTOM, 0)->m_endDistance, 1000.0f);  // the end
  EXPECT_FLOAT_EQ(Layer(b, 2, BET_LIST_PROVIDED_BOTTOM, 0)->m_endDistance, 2000.0f);
}

TEST(ReinforcementInput, ALoopedStartGovernsOnlyFortyDiametersBeforeTheMiddle) {
  // phi 20: 40 phi = 800; the middle of 0..4000 is 2000, so the looped start
  // (F1 = 1) governs at 0 and 1000 but not at 2000 and beyond.
  Beam b;
  AddBars(b, 302, {.phi = 20, .start = 0, .end = 4000, .f1 = 1, .f2 = 0})->WriteToSections();
  struct Expect {
    float distance, factor;
  };
  const Expect expected[] = {{0, 1}, {1000, 1}, {2000, 0}, {1000, 0}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    CBTArmSTvxRec* layer = Layer(b, i, BET_LIST_PROVIDED_BOTTOM, 0);
    EXPECT_FLOAT_EQ(layer->m_endDistance, expected[i].distance) << "section " << i;
    EXPECT_FLOAT_EQ(layer->m_endFactor, expected[i].factor) << "section " << i;
  }
}

TEST(ReinforcementInput, StirrupsGoIntoTheProvidedStirrupsOfTheirRange) {
  Beam b;
  auto* input = static_cast<CKLArmBTvxRec*>(CTvxRecordList::GetAt(b.member->GetList(301)->Append(nullptr, 0, nullptr)));
  input->StoreFloat(12, CKLArmBTvxRec::colDiameter);
  input->StoreInt(4, CKLArmBTvxRec::colLegs);
  input->StoreFloat(28, CKLArmBTvxRec::colCover);
  input->StoreFloat(150, CKLArmBTvxRec::colSpacing);
  input->StoreFloat(500, CKLArmBTvxRec::colStart);
  input->StoreFloat(2000, CKLArmBTvxRec::colEnd);
  // Section 0 had its own stirrup before.
  auto* before = static_cast<CBTArmBTvxRec*>(
      CTvxRecordList::GetAt(b.Section(0)->Stirrups(BET_LIST_PROVIDED_STIRRUPS)->Append(nullptr, 0, nullptr)));
  before->StoreFloat(250, CBTArmBTvxRec::colSpacing);
  input->WriteToSections();

  EXPECT_FLOAT_EQ(b.Section(0)->Stirrups(BET_LIST_PROVIDED_STIRRUPS)->GetSpacing(), 250.0f);
  for (int i : {1, 2}) {
    CBTArmBTvxRec* s = b.Section(i)->Stirrups(BET_LIST_PROVIDED_STIRRUPS)->GetStirrup();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->m_diameter, 12.0f);
    EXPECT_EQ(s->m_legs, 4);
    EXPECT_FLOAT_EQ(s->m_cover, 28.0f);
    EXPECT_FLOAT_EQ(s->m_spacing, 150.0f);
  }
  EXPECT_EQ(b.Section(3)->Stirrups(BET_LIST_PROVIDED_STIRRUPS)->GetCount(), 0);
}
