// The design rows that the span's statics object makes from the beam
// statics: long-term parts, span limits and the support-moment reduction.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/section_rows.h"
#include "engine/statics/beam_solver.h"
#include "programs/rcgirder/model/rcg_admin.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "tests/rcgirder/rcg_fixture.h"

using rcgfix::Girder;

namespace {

// Two spans of 6 m under 20 kN/m, calculated.
void CalculatedBeam(Girder& g) {
  g.AddSection(BET_GEOM_RECTANGLE);
  CBeamBuilder(g.run).UniformBeam(2, 6000, 20);
  ASSERT_NE(g.CalculateStatics() & 2, 0);
}

CStatikkBetStavKB* StaticsOf(CStavTvxElem* span) {
  return DynamicDowncast<CStatikkBetStavKB>(span->GetStatikkObject());
}

std::vector<CTvxRecord*> RowsOf(CTvxTverrElem* section, int listId) {
  return TvxRecordsOf<CTvxRecord>(*section->GetListSlot(listId));
}

}  // namespace

TEST(RcgDesignRows, WithoutQuasiPermanentCombinationsTheLongTermPartFollowsTheOtherExtreme) {
  Girder g(1);
  CalculatedBeam(g);
  ASSERT_FALSE(g.run->HasQuasiPermanentCombination());
  CStatikkBetStavKB* statics = StaticsOf(g.Span(0));
  ASSERT_NE(statics, nullptr);
  ASSERT_TRUE(statics->CalcUlsSectionForces(nullptr, 0, TEK_EXTREME_ULS));
  // The largest moment sits over the interior support (outside the clear
  // span), the smallest in the span: the span limits of case 1.
  EXPECT_EQ(statics->ClassifySpanExtremes(nullptr, TEK_EXTREME_ULS).k, 1);
  int checked = 0;
  CTvxTverrElem* last =
      static_cast<CTvxTverrElem*>(g.Span(0)->GetSections()->GetRecord(g.Span(0)->GetSections()->GetCount() - 1));
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections())) {
    // The support's own point: below.
    if (section == last) continue;
    CTExtrBDSnittRec* forces = section->FindExtremeRecord(TEK_EXTREME_ULS);
    const float mMax = forces->GetFloat(2), mMin = forces->GetFloat(5);
    for (CTvxRecord* row : RowsOf(section, TEK_LIST_CAPACITY)) {
      const int face = row->GetInt(CTKapBDSnittRec::colKind);
      const float md = row->GetFloat(CTKapBDSnittRec::colMoment);
      if (face == 0) {
        EXPECT_GE(mMax, -1e-6f);
        EXPECT_FLOAT_EQ(md, mMin >= 0 ? mMin : 0.0f);
        EXPECT_NEAR(row->GetFloat(CTKapEuroBDSnittRec::colSecondMoment), mMax - md, 1e-3f);
      } else {
        EXPECT_LE(mMin, 1e-6f);
        EXPECT_FLOAT_EQ(md, mMax <= 0 ? mMax : 0.0f);
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 3);
  // At the face of the interior support (300 mm wide) the top face is in
  // tension: the face moment is qL^2/8 - (5qL/8) a + q a^2/2 = 90 - 75 * 0.15 +
  // 20 * 0.15^2 / 2 = 78.975 kNm. The support is a simple one ("Fri"), which
  // does not restrain rotation, so the design moment is the centre-line
  // moment less F t/8 (EN 1992-1-1 5.3.2.2(4)): 90 - 1.25 * 20 * 6 * 0.3 / 8 =
  // 84.375 kNm, all of it long-term (one load case).
  const std::vector<CTvxRecord*> rows = RowsOf(last, TEK_LIST_CAPACITY);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front()->GetInt(CTKapBDSnittRec::colKind), 0);
  EXPECT_NEAR(rows.front()->GetFloat(CTKapBDSnittRec::colMoment), 84.375f, 0.01f);
  EXPECT_NEAR(rows.front()->GetFloat(CTKapEuroBDSnittRec::colSecondMoment), 0.0f, 0.01f);
}

// A support built into the beam (a column below) restrains rotation: there
// the face moment is the design moment (EN 1992-1-1 5.3.2.2(3)), 78.975 kNm
// at the face of a 300 mm support of two 6 m spans under 20 kN/m.
TEST(RcgDesignRows, AMonolithicSupportKeepsTheFaceMoment) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  CBeamBuilder builder(g.run);
  builder.UniformBeam(2, 6000, 20);
  // A column below that the symmetric beam does not bend (no rotation at B).
  builder.AddColumnBelow(1, "S1", 3000, 5.4e9f, 30000, 1);
  ASSERT_NE(g.CalculateStatics() & 2, 0);
  CStatikkBetStavKB* statics = StaticsOf(g.Span(0));
  ASSERT_TRUE(statics->CalcUlsSectionForces(nullptr, 0, TEK_EXTREME_ULS));
  CTvxTverrElem* last =
      static_cast<CTvxTverrElem*>(g.Span(0)->GetSections()->GetRecord(g.Span(0)->GetSections()->GetCount() - 1));
  const std::vector<CTvxRecord*> rows = RowsOf(last, TEK_LIST_CAPACITY);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front()->GetInt(CTKapBDSnittRec::colKind), 0);
  // The symmetric pair does not turn B, so the column takes no moment and
  // the moments are those of the continuous beam: 78.975 kNm at the face.
  EXPECT_NEAR(rows.front()->GetFloat(CTKapBDSnittRec::colMoment), 78.975f, 0.01f);
}

TEST(RcgDesignRows, ServiceabilityRowsPerCombination) {
  Girder g(1);
  CalculatedBeam(g);
  CStatikkBetStavKB* statics = StaticsOf(g.Span(1));
  ASSERT_TRUE(statics->CalcSlsSectionForces(nullptr, 1));
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(g.Span(1)->GetSections())) {
    const std::vector<CTvxRecord*> rows = RowsOf(section, TEK_LIST_CRACK);
    ASSERT_FALSE(rows.empty());
    for (CTvxRecord* row : rows) {
      auto* combination = DynamicDowncast<CKombTvxRec>(row->GetPtr(CTRisBDSnittRec::colCombination));
      ASSERT_NE(combination, nullptr);
      EXPECT_EQ(combination->GetInt(0), TEK_COMB_CHARACTERISTIC);
      // Long-term part and short-term remainder add up to the moment.
      CTKombSnittRec* forces = section->FindCombinationRecord(combination);
      const float m = forces->GetFloat(row->GetInt(CTRisBDSnittRec::colKind) == 0 ? 2 : 5);
      EXPECT_NEAR(row->GetFloat(CTRisBDSnittRec::colLongTerm) + row->GetFloat(CTRisBDSnittRec::colShortTerm), m, 1e-3f);
    }
  }
}

TEST(RcgDesignRows, ASupportReductionFactorBelowTheThresholdReducesNothing) {
  Girder g(1);
  CalculatedBeam(g);
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  material->StoreFloat(0.004f, CBMatKBRec::colMomentReduction);
  CStatikkBetStavKB* statics = StaticsOf(g.Span(0));
  ASSERT_TRUE(statics->CalcUlsSectionForces(nullptr, 0, TEK_EXTREME_ULS));
  EXPECT_EQ(statics->SupportMomentReduction(false), 0.0f);
  // The beam's first node never reduces.
  material->StoreFloat(0.1f, CBMatKBRec::colMomentReduction);
  EXPECT_EQ(statics->SupportMomentReduction(true), 0.0f);
}

TEST(RcgDesignRows, SectionResultsTakeTheMinimumAndTheReinforcement) {
  Girder g(1);
  CalculatedBeam(g);
  auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(g.run->GetBottomBars()->Append(nullptr, 0, nullptr)));
  bar->SetBars(20, 3, 550, 0, 0, 12000, 0, 1, 1);
  ASSERT_TRUE(g.run->PlaceReinforcement(true, 4));
  CStatikkBetStavKB* statics = StaticsOf(g.Span(0));
  ASSERT_TRUE(statics->StoreSectionResults());
  auto* section = static_cast<CTvxTverrElem*>(g.Span(0)->GetSections()->GetRecord(3));
  auto* point = DynamicDowncast<CStatikkBetTverrKB>(section->GetStatikkObject());
  CTvxRecord* result = point->GetResult(RCG_LIST_REQUIRED_RESULT);
  // Three bars of 20 mm, fully anchored: 3 pi 20^2 / 4 = 942.5 mm2.
  EXPECT_NEAR(result->GetFloat(0), 942.5f, 1.0f);
  EXPECT_FLOAT_EQ(result->GetFloat(1), 0.0f);
  ASSERT_TRUE(statics->MakeSpanSummary());
}

namespace {

// Required bottom bars of 20 mm at the section points, by count (314.16 mm2 a bar).
void SetRequiredBottom(CStavTvxElem* span, const std::vector<int>& counts) {
  const std::vector<CTvxTverrElem*> sections = TvxRecordsOf<CTvxTverrElem>(span->GetSections());
  ASSERT_EQ(sections.size(), counts.size());
  for (size_t i = 0; i < counts.size(); ++i) {
    CTvxRecordList* list = *sections[i]->GetListSlot(BET_LIST_REQUIRED_BOTTOM);
    list->RemoveAll(0, nullptr);
    if (counts[i] == 0) continue;
    CTvxRecord* layer = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
    layer->StoreFloat(20, CBTArmSTvxRec::colDiameter);
    layer->StoreInt(counts[i], CBTArmSTvxRec::colCount);
  }
}

}  // namespace

TEST(RcgRegionQueries, TheBottomZoneAboveAThreshold) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  g.Span(0)->PlaceSections(1000);
  const int n = g.Span(0)->GetSections()->GetCount();
  ASSERT_GE(n, 5);
  std::vector<int> counts(static_cast<size_t>(n), 0);
  counts[2] = 2;
  counts[3] = 3;
  SetRequiredBottom(g.Span(0), counts);
  CStatikkBetStavKB* statics = StaticsOf(g.Span(0));
  auto xOf = [&](int i) { return static_cast<CTvxTverrElem*>(g.Span(0)->GetSections()->GetRecord(i))->GetX(); };
  float least = 0, largest = 0;
  CTvxRecordList* list = nullptr;
  ASSERT_EQ(statics->GetRequiredBottomRange(least, largest, list), 1);
  EXPECT_FLOAT_EQ(least, 0);
  EXPECT_NEAR(largest, 3 * 314.159f, 0.5f);
  EXPECT_EQ(
      list,
      *static_cast<CTvxTverrElem*>(g.Span(0)->GetSections()->GetRecord(3))->GetListSlot(BET_LIST_REQUIRED_BOTTOM));
  float start = 0, end = 0;
  ASSERT_EQ(statics->FindBottomRegionAbove(100, start, end), 1);
  EXPECT_FLOAT_EQ(start, xOf(1));  // the point before the first one above
  EXPECT_FLOAT_EQ(end, xOf(4));    // the first later point below
  // Above the threshold again after the zone: no answer; nothing above: none either.
  counts[static_cast<size_t>(n - 1)] = 1;
  SetRequiredBottom(g.Span(0), counts);
  EXPECT_EQ(statics->FindBottomRegionAbove(100, start, end), 0);
  EXPECT_EQ(statics->FindBottomRegionAbove(5000, start, end), 0);
}

TEST(RcgRegionQueries, BarsEndOrRunOnAtASupport) {
  Girder g(1);
  auto* deep = g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  deep->SetDefault(1);
  g.AddSpan(6000);
  g.AddSpan(5000);
  for (int i = 0; i < 3; ++i) g.Node(i)->StoreFloat(300, CKnuteOpplKBElem::colWidth);
  float half = -1;
  bool continues = true;
  // No neighbour before the first span: the bars end there, no half width.
  EXPECT_TRUE(StaticsOf(g.Span(0))->IsBarEndAtSupport(true, true, false, half, continues));
  EXPECT_FALSE(continues);
  EXPECT_FLOAT_EQ(half, 0);
  // The same section and level on both sides: the bars run on.
  EXPECT_FALSE(StaticsOf(g.Span(0))->IsBarEndAtSupport(false, true, false, half, continues));
  EXPECT_TRUE(continues);
  EXPECT_FLOAT_EQ(half, 0);
  // A shallower second span: by level the deeper span's bars continue but end.
  auto* shallow = g.AddSection<CBRBjeTGKBRec>(BET_GEOM_RECTANGLE);
  shallow->SetFloat(400, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr,
                    CBRBjeTGTvxRec::colHeight);
  g.run->GetSpans()->SetSpanGeometry(1, shallow);
  EXPECT_TRUE(StaticsOf(g.Span(0))->IsBarEndAtSupport(false, true, false, half, continues));
  EXPECT_TRUE(continues);
  // Seen from the shallower span its underside lies above the neighbour's: the bars end at the support face.
  EXPECT_TRUE(StaticsOf(g.Span(1))->IsBarEndAtSupport(true, true, false, half, continues));
  EXPECT_FALSE(continues);
  EXPECT_FLOAT_EQ(half, 150);
}

TEST(RcgResults, EffectiveFlangeWidthsAndStabilityLengthsByHand) {
  Girder g(1);
  auto* tee = g.AddSection<CBTBjeTGKBRec>(BET_GEOM_TEE);
  constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;
  tee->SetFloat(300, kTyped, nullptr, CBTBjeTGTvxRec::colWeb);
  tee->SetFloat(600, kTyped, nullptr, CBTBjeTGTvxRec::colHeight);
  tee->SetFloat(500, kTyped, nullptr, CBTBjeTGTvxRec::colLeft);
  tee->SetFloat(2000, kTyped, nullptr, CBTBjeTGTvxRec::colRight);
  g.AddSpan(6000);
  auto* flanges = DynamicDowncast<CKFlensKBRec>(g.Span(0)->GetList(BET_LIST_MEMBER_FLANGES)->GetRecord(0));
  ASSERT_NE(flanges, nullptr);
  // Without combinations there is no moment to find l0 from: no flange
  // counts, and the overhangs keep what they held (the hand values with
  // statics are in rcg_flange_test.cpp).
  flanges->StoreFloat(500, CKFlensTvxRec::colLeftWidth);
  flanges->StoreFloat(1000, CKFlensTvxRec::colRightWidth);
  flanges->StoreFloat(1800, CKFlensTvxRec::colEffectiveWidth);
  ASSERT_EQ(flanges->ComputeEffectiveWidths(), 1);
  EXPECT_FLOAT_EQ(flanges->GetFloat(CKFlensTvxRec::colLeftWidth), 500);
  EXPECT_FLOAT_EQ(flanges->GetFloat(CKFlensTvxRec::colRightWidth), 1000);
  EXPECT_FLOAT_EQ(flanges->GetFloat(CKFlensTvxRec::colEffectiveWidth), 0);
  // Lateral stability: 50 b / (h/b)^(1/3) and 70 b / (h/b)^(1/3) with h/b = 2.
  ASSERT_EQ(flanges->ComputeStabilityLengths(), 1);
  EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colStability1), 15000.0f / std::pow(2.0f, 0.33333f), 1.0f);
  EXPECT_NEAR(flanges->GetFloat(CKFlensTvxRec::colStability2), 21000.0f / std::pow(2.0f, 0.33333f), 1.0f);
}

TEST(RcgResults, ResultChaptersFollowTheCalculationState) {
  struct Case {
    int index;
    int state;
    bool content;
  };
  for (const Case c : {Case{1, 0x40, true}, Case{1, 0x100, true}, Case{1, 0x10, false}, Case{2, 0x10, true},
                       Case{3, 0x40, true}, Case{5, 0x100, false}, Case{6, 0x100, true}, Case{7, 0x40, false}}) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(CAppAdmKBetStav::HasResultChapter(c.index, c.state) != 0, c.content);
  }
  EXPECT_LT(CAppAdmKBetStav::HasResultChapter(0, 0xFFFF), 0);  // the statics administrator answers
}
