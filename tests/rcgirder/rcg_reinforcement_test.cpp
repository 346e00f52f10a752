// Bars and stirrups entered along the concrete beam: edits, rounding of
// generated bars, row numbers, cutting into spans, coverage of the stirrup
// regions, and the counts of the bending schedule.
#include <gtest/gtest.h>

#include "tests/rcgirder/rcg_fixture.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/statics/beam_run_record.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;

namespace {

constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

CKLArmSKBRec* AddBar(CKLArmSKBListe* list) {
  return DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
}

CKLArmBKBRec* AddRegion(Girder& g, int span, float from, float to) {
  auto* region =
      DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)));
  region->SetRegion(g.Span(span), 10, 2, 25, 200, from, to);
  return region;
}

}  // namespace

TEST(RcgBars, EditsKeepStartEndAndLengthInStep) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  CKLArmSKBRec* bar = AddBar(g.run->GetBottomBars());
  bar->SetFloat(1000, kTyped, nullptr, CKLArmSKBRec::colEnd);
  EXPECT_FLOAT_EQ(bar->m_length, 1000);
  bar->SetFloat(2000, kTyped, nullptr, CKLArmSKBRec::colStart);  // beyond the end
  EXPECT_FLOAT_EQ(bar->m_end, 2000);
  EXPECT_FLOAT_EQ(bar->m_length, 0);
  bar->SetFloat(1500, kTyped, nullptr, CKLArmSKBRec::colLength);
  EXPECT_FLOAT_EQ(bar->m_end, 3500);
  EXPECT_EQ(bar->m_row, 0);  // longer than 100 mm: it got a row
}

TEST(RcgBars, ADiameterChangeKeepsTheCover) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  for (bool bottom : {true, false}) {
    SCOPED_TRACE(bottom);
    CKLArmSKBRec* bar = AddBar(bottom ? g.run->GetBottomBars() : g.run->GetTopBars());
    bar->SetFloat(16, kTyped, nullptr, CKLArmSKBRec::colDiameter);
    const float level = bar->m_level;
    bar->SetFloat(20, kTyped, nullptr, CKLArmSKBRec::colDiameter);
    EXPECT_FLOAT_EQ(bar->m_level, bottom ? level - 2 : level + 2);
  }
}

TEST(RcgBars, GeneratedBarsAreRoundedToTenMillimetres) {
  Girder g(1);
  CKLArmSKBRec* bar = AddBar(g.run->GetBottomBars());
  bar->SetBars(16, 3, 550, 199.3f, 1234.0f, 5678.5f, 0, 0, 1);
  EXPECT_FLOAT_EQ(bar->m_start, 1230);
  EXPECT_FLOAT_EQ(bar->m_end, 5680);
  EXPECT_FLOAT_EQ(bar->m_length, 4450);
  EXPECT_FLOAT_EQ(bar->m_spacing, 200);
  bar->SetBars(16, 3, 550, 198, 0, 100, 0, 0, 0);
  EXPECT_FLOAT_EQ(bar->m_spacing, 190);
}

TEST(RcgBars, ANewBarOverTwoRowsGetsTheNextRow) {
  Girder g(1);
  CKLArmSKBListe* list = g.run->GetBottomBars();
  AddBar(list)->SetBars(16, 2, 550, 0, 0, 4000, 0, 0, 0);
  AddBar(list)->SetBars(16, 2, 550, 0, 2000, 6000, 1, 0, 0);
  AddBar(list)->SetBars(16, 2, 550, 0, 7000, 9000, 5, 0, 0);  // does not overlap
  CKLArmSKBRec* bar = AddBar(list);
  bar->SetBars(12, 2, 550, 0, 1000, 5000, -1, 0, 0);
  EXPECT_EQ(list->AssignRow(bar, false), 2);
}

TEST(RcgBars, ABarAcrossTwoSpansBecomesTwoInputRecords) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  g.AddSpan(5000);
  CKLArmSKBRec* bar = AddBar(g.run->GetBottomBars());
  bar->SetBars(20, 3, 550, 0, 4000, 8000, 0, 0.5f, 1);
  ASSERT_TRUE(g.run->PlaceReinforcement(false, 4));
  CTvxRecordList* first = g.Span(0)->GetList(BET_LIST_MEMBER_BOTTOM_BARS);
  CTvxRecordList* second = g.Span(1)->GetList(BET_LIST_MEMBER_BOTTOM_BARS);
  ASSERT_EQ(first->GetCount(), 1);
  ASSERT_EQ(second->GetCount(), 1);
  EXPECT_FLOAT_EQ(first->GetRecord(0)->GetFloat(CKLArmSTvxRec::colStart), 4000);
  EXPECT_FLOAT_EQ(first->GetRecord(0)->GetFloat(CKLArmSTvxRec::colEnd), 8000);
  EXPECT_FLOAT_EQ(second->GetRecord(0)->GetFloat(CKLArmSTvxRec::colStart), -2000);
  EXPECT_FLOAT_EQ(second->GetRecord(0)->GetFloat(CKLArmSTvxRec::colEnd), 2000);
  EXPECT_FLOAT_EQ(second->GetRecord(0)->GetFloat(CKLArmSTvxRec::colStartFactor), 0.5f);
  // Placing again replaces, it does not add.
  ASSERT_TRUE(g.run->PlaceReinforcement(false, 4));
  EXPECT_EQ(first->GetCount(), 1);
}

TEST(RcgBars, BendingScheduleCounts) {
  // Slab bars across the width: the formula trunc(1000 / 150 + 1.5) = 8.
  EXPECT_EQ(RcgBarsAcrossWidth(1000, 150), 8);
  EXPECT_EQ(RcgBarsAcrossWidth(1000, 200), 6);
  // Horizontal hairpins: a single bar still gets its hairpin.
  EXPECT_EQ(RcgHorizontalHairpins(1), 1);
  EXPECT_EQ(RcgHorizontalHairpins(2), 1);
  EXPECT_EQ(RcgHorizontalHairpins(4), 2);
  EXPECT_EQ(RcgHorizontalHairpins(0), 0);
}

TEST(RcgStirrups, RegionsThatCoverTheBeamPassWithoutAQuestion) {
  tvxtest::ScriptedMessageBox boxes;
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  g.AddSpan(5000);
  AddRegion(g, 0, 2000, 6000);
  AddRegion(g, 1, 0, 5000);
  AddRegion(g, 0, 0, 2000);
  EXPECT_TRUE(g.run->GetStirrups()->CheckCoverage());
  // Sorted by span and start.
  EXPECT_FLOAT_EQ(g.run->GetStirrups()->GetRecord(1)->GetFloat(CKLArmBKBRec::colStart), 2000);
}

TEST(RcgStirrups, AGapIsRepairedAfterOneQuestion) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Bøyler mangler eller er gitt inn dobbelt i deler av bjelken. Skal programmet rette dette opp?",
                   IDOK);
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  CKLArmBKBRec* first = AddRegion(g, 0, 0, 1900);
  AddRegion(g, 0, 2000, 6000);
  EXPECT_TRUE(g.run->GetStirrups()->CheckCoverage());
  EXPECT_FLOAT_EQ(first->m_end, 2000);
}

TEST(RcgStirrups, ASpanWithoutStirrupsIsAnError) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Det ikke gitt inn noen bøyler i enkelte felt", IDOK);
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  for (float length : {6000.0f, 5000.0f, 4000.0f}) g.AddSpan(length);
  AddRegion(g, 0, 0, 6000);
  AddRegion(g, 2, 0, 4000);
  EXPECT_FALSE(g.run->GetStirrups()->CheckCoverage());
}

TEST(RcgStirrups, CancelLeavesTheRegionsAsTheyWere) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect(IDCANCEL);
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  CKLArmBKBRec* first = AddRegion(g, 0, 0, 1900);
  AddRegion(g, 0, 2000, 6000);
  EXPECT_FALSE(g.run->GetStirrups()->CheckCoverage());
  EXPECT_FLOAT_EQ(first->m_end, 1900);
}

TEST(RcgStirrups, AShortLastRegionIsExtendedToTheBeamEnd) {
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect(IDOK);
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  g.AddSpan(5000);
  AddRegion(g, 0, 0, 6000);
  CKLArmBKBRec* last = AddRegion(g, 1, 0, 4000);
  EXPECT_TRUE(g.run->GetStirrups()->CheckCoverage());
  EXPECT_FLOAT_EQ(last->m_end, 5000);
}

TEST(RcgStirrups, RegionsGoToTheirSpan) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  g.AddSpan(5000);
  AddRegion(g, 1, 0, 5000);
  ASSERT_TRUE(g.run->PlaceReinforcement(false, 8));
  EXPECT_EQ(g.Span(0)->GetList(BET_LIST_MEMBER_STIRRUPS)->GetCount(), 0);
  ASSERT_EQ(g.Span(1)->GetList(BET_LIST_MEMBER_STIRRUPS)->GetCount(), 1);
  EXPECT_FLOAT_EQ(g.Span(1)->GetList(BET_LIST_MEMBER_STIRRUPS)->GetRecord(0)->GetFloat(CKLArmBTvxRec::colSpacing), 200);
}

TEST(RcgBars, AutomaticRecalculationNeedsStaticsAndPlacesAnEditedBar) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  CBeamBuilder(g.run).UniformBeam(2, 6000, 20);
  g.run->SetAutoRecalc(true);
  EXPECT_FALSE(g.run->IsAutoRecalc());  // no statics yet
  g.doc.AddCalcState(g.CalculateStatics());
  g.run->SetAutoRecalc(true);
  ASSERT_TRUE(g.run->IsAutoRecalc());
  CKLArmSKBRec* bar = AddBar(g.run->GetBottomBars());
  bar->SetFloat(3000, kTyped, nullptr, CKLArmSKBRec::colEnd);
  // The bar reached the sections of the first span up to 3000 mm, not beyond.
  int withBars = 0, without = 0;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections())) {
    const int layers = (*section->GetListSlot(BET_LIST_PROVIDED_BOTTOM))->GetCount();
    (section->GetX() <= 3000 ? withBars : without) += layers > 0 ? 1 : 0;
  }
  EXPECT_GT(withBars, 0);
  EXPECT_EQ(without, 0);
}

TEST(RcgBars, BarEndDataAtASupport) {
  Girder g(1);
  auto* geometry = g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  geometry->SetFloat(600, kTyped, nullptr, CBRBjeTGTvxRec::colHeight);
  g.AddSpan(6000);
  g.AddSpan(5000);
  CTvxRecord* general = g.run->GetGeneralReinforcement();
  int kind = -1;
  float diameter = 0, length = -1, level = 0;
  ASSERT_EQ(g.run->GetBarEndData(6500, true, kind, diameter, length, level, false), 1);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(length, 0.0f);
  EXPECT_FLOAT_EQ(diameter, general->GetFloat(CKGenArmTvxRec::colBottomDiameter));
  EXPECT_FLOAT_EQ(level, 600 - general->GetFloat(CKGenArmTvxRec::colBottomCover) - diameter / 2);
  ASSERT_EQ(g.run->GetBarEndData(100, false, kind, diameter, length, level, false), 1);
  EXPECT_FLOAT_EQ(level, general->GetFloat(CKGenArmTvxRec::colTopCover) + diameter / 2);
}
