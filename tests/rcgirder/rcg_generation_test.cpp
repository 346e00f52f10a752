// The automatic reinforcement of the concrete beam: bars and stirrups from
// the required reinforcement of the example T-beam, the proposals that
// shape them, the laying of top bars over a layer list, the end anchorage
// and the consistency check of the proposals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/section_rows.h"
#include "engine/concrete/stirrup.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "engine/concrete/min_results.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;
using tvxtest::ScriptedMessageBox;

namespace {

constexpr double kPi = std::numbers::pi;
double BarArea(double d) { return kPi / 4 * d * d; }

CBetBjeBerRec* ChoicesOf(Girder& g) {
  return DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
}

CKGenArmKBRec* GeneralOf(Girder& g) { return DynamicDowncast<CKGenArmKBRec>(g.run->GetGeneralReinforcement()); }

std::vector<CKLArmSKBRec*> Bars(CTvxRecordList* list) { return TvxRecordsOf<CKLArmSKBRec>(list); }

// Two equal spans of `length` (mm) under a uniform `load` (kN/m) in one
// ultimate combination.
void AddTwoEqualSpans(Girder& g, float length, float load) {
  CBeamBuilder b(g.run);
  for (int i = 0; i < 2; ++i) b.AddSpan(length);
  CLastKBRec* loadCase = b.AddLoadCase("G");
  for (int i = 0; i < 2; ++i) CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, load);
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), loadCase, {});
}

// Compute mode with the statics and, when `check`, the required
// reinforcement and the capacity check; nothing else.
CBetBjeBerRec* ChooseGeneration(Girder& g, bool check) {
  CBetBjeBerRec* c = ChoicesOf(g);
  c->m_mode = 0;
  c->m_statics = 1;
  c->m_required = c->m_capacity = check ? 1 : 0;
  c->m_deflections = c->m_minimum = c->m_quantities = c->m_cracks = 0;
  return c;
}

// The example beam with the generation asked for: compute mode, the
// required reinforcement and the capacity check, nothing else.
struct Example {
  Example() {
    RcgBuildExampleBeam(g.run);
    ChooseGeneration(g, true);
  }
  int Run() { return ChoicesOf(g)->RunCalculation(); }
  Girder g{1};
};

// The largest required area of a face list over the section points of a span.
double LargestRequired(CStavTvxElem* span, int listId) {
  double largest = 0;
  for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(span->GetSections())) {
    CTvxRecordList** slot = section->GetListSlot(listId);
    if (auto* list = slot ? DynamicDowncast<CBTArmeringRec>(*slot) : nullptr)
      largest = std::max<double>(largest, list->GetTotalArea());
  }
  return largest;
}

// Generated positions go to the 10 mm grid: a start down, an end up, each
// to the next multiple when within 1.99 mm of it.
float GridStart(float x) { return 10 * std::floor(x / 10 + 0.199f); }
float GridEnd(float x) { return 10 * std::trunc(x / 10 + 0.801f); }

int CountOf(const std::vector<CKLArmSKBRec*>& bars) {
  int n = 0;
  for (CKLArmSKBRec* bar : bars) n += bar->m_count;
  return n;
}

}  // namespace

TEST(RcgGeneration, NewGeneralDataHoldsTheSixProposals) {
  Girder g(1);
  CKGenArmKBRec* general = GeneralOf(g);
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->GetProposalMode(), 0);
  ASSERT_EQ(general->GetProposals()->GetCount(), 6);
  for (int kind = 1; kind <= 6; ++kind) {
    CKArmForsKBRec* proposal = general->GetProposal(kind);
    ASSERT_NE(proposal, nullptr) << kind;
    EXPECT_EQ(proposal->m_active, 0);
    EXPECT_EQ(proposal->m_columns, kind == 1 || kind == 5 ? 2 : 1) << kind;
  }
  // A proposal that is not ticked gives no numbers.
  general->GetProposal(2)->AddNumber(1);
  EXPECT_TRUE(general->GetProposalSpans(2).empty());
  general->GetProposal(2)->m_active = 1;
  ASSERT_EQ(general->GetProposalSpans(2).size(), 1u);
}

TEST(RcgGeneration, TheExampleGetsBarsForItsLargestRequiredAreas) {
  Example ex;
  Girder& g = ex.g;
  ScriptedMessageBox boxes;
  const int bits = ex.Run();
  EXPECT_NE(bits & RCG_CALC_REINFORCEMENT, 0);
  EXPECT_TRUE(boxes.Shown().empty());
  CKGenArmKBRec* general = GeneralOf(g);
  const double a1Bottom = BarArea(general->m_bottomDiameter), a1Top = BarArea(general->m_topDiameter);
  ASSERT_FLOAT_EQ(general->m_bottomDiameter, 16.0f);
  const float c = general->m_sideCover, d = general->m_bottomDiameter;

  // Bottom: every span on its own (no proposal), bars for its largest
  // required area over its whole length, the side cover inside the beam
  // ends. At the inner supports (300 mm wide) the bars of the two spans
  // would lap 50 d into each other, 5 + 5 of 16 mm in one layer of the 300
  // web, which holds 5 at the least spacing (EN 1992-1-1 8.2(2)): both end
  // inside the support instead, the side cover short of its far face.
  const std::vector<CKLArmSKBRec*> bottom = Bars(g.run->GetBottomBars());
  const float starts[] = {0, 7200, 15600}, ends[] = {7200, 15600, 22800};
  for (int i = 0; i < 3; ++i) {
    const double required = LargestRequired(g.Span(i), BET_LIST_REQUIRED_BOTTOM);
    ASSERT_GT(required, 0) << i;
    std::vector<CKLArmSKBRec*> inSpan;
    // The end-anchorage bars (of the stirrup diameter) aside.
    for (CKLArmSKBRec* bar : bottom)
      if (bar->m_diameter == d && bar->m_start < starts[i] + 100 && bar->m_start > starts[i] - 1000)
        inSpan.push_back(bar);
    ASSERT_FALSE(inSpan.empty()) << i;
    // Fractions above 0.1 of a bar round up.
    EXPECT_EQ(CountOf(inSpan), static_cast<int>(std::trunc(required / a1Bottom + 0.9))) << i;
    EXPECT_GE(CountOf(inSpan) * a1Bottom, required - 0.1 * a1Bottom) << i;
    const float from = i == 0 ? starts[i] + c : starts[i] - (150 - c);
    const float to = i == 2 ? ends[i] - c : ends[i] + (150 - c);
    for (CKLArmSKBRec* bar : inSpan) {
      // Positions go to the 10 mm grid, start down and end up.
      EXPECT_NEAR(bar->m_start, GridStart(from), 0.5f) << i;
      EXPECT_NEAR(bar->m_end, GridEnd(to), 0.5f) << i;
    }
  }

  // Top: one run from the side cover at the first support to the side
  // cover at the last, for the largest demand over any support.
  const std::vector<CKLArmSKBRec*> top = Bars(g.run->GetTopBars());
  ASSERT_FALSE(top.empty());
  double topRequired = 0;
  for (int i = 0; i < 3; ++i) topRequired = std::max(topRequired, LargestRequired(g.Span(i), BET_LIST_REQUIRED_TOP));
  std::vector<CKLArmSKBRec*> run;
  for (CKLArmSKBRec* bar : top)
    if (bar->m_diameter == general->m_topDiameter) run.push_back(bar);
  EXPECT_EQ(CountOf(run), static_cast<int>(std::trunc(topRequired / a1Top + 0.9)));
  for (CKLArmSKBRec* bar : top) {
    if (bar->m_diameter != general->m_topDiameter) continue;
    EXPECT_NEAR(bar->m_start, GridStart(c), 0.5f);
    EXPECT_NEAR(bar->m_end, GridEnd(22800 - c), 0.5f);
  }
}

TEST(RcgGeneration, BottomBarsPastAnInnerSupportAreAnchoredBeyondItsFace) {
  // EN 1992-1-1 8.4.3 for the bottom bars (good bond, eta1 = eta2 = 1):
  // lb,rqd = (phi / 4) fyd / fbd, fbd = 2.25 fctd, fctd = alpha_ct fctk,0.05 / gamma_c
  // with fctk,0.05 = 0.7 x 0.30 fck^(2/3) and the Norwegian alpha_ct = 0.85.
  auto basicLength = [](Girder& g) {
    CBMatKBRec* material = g.run->GetConcreteMaterial();
    const double fck = material->GetFloat(CBMatTvxRec::colFck), fyk = material->GetFloat(CBMatTvxRec::colFyk);
    const double fctd = 0.85 * 0.7 * 0.30 * std::pow(fck, 2.0 / 3.0) / 1.5;
    return GeneralOf(g)->m_bottomDiameter / 4 * (fyk / 1.15) / (2.25 * fctd);
  };
  {
    // Two light spans of 5 m: 2 + 2 bars of 16 mm lap in one layer of the
    // 300 web (it holds 5), so the first span's bars run 50 d past the
    // support at 5000 mm, beyond lb,rqd.
    Girder g(1);
    g.AddSection(BET_GEOM_RECTANGLE);
    AddTwoEqualSpans(g, 5000, 10);
    ChooseGeneration(g, true);
    ScriptedMessageBox boxes;
    ChoicesOf(g)->RunCalculation();
    const std::vector<CKLArmSKBRec*> bottom = Bars(g.run->GetBottomBars());
    ASSERT_FALSE(bottom.empty());
    ASSERT_EQ(bottom.front()->m_count + bottom[1]->m_count, 4);
    const double phi = GeneralOf(g)->m_bottomDiameter;
    EXPECT_GE(bottom.front()->m_end - 5000.0, basicLength(g));
    EXPECT_NEAR(bottom.front()->m_end - 5000.0, 50 * phi, 10.0);
  }
  {
    // The example: 5 + 5 bars do not fit one layer; the first span's bars
    // end inside the 300 mm support at 7200 mm, the side cover short of its
    // far face, 300 - c beyond its near face: more than the 10 phi of EN
    // 1992-1-1 9.2.1.5(1) for straight bottom bars at an inner support.
    Example ex;
    ex.Run();
    const std::vector<CKLArmSKBRec*> bottom = Bars(ex.g.run->GetBottomBars());
    ASSERT_FALSE(bottom.empty());
    const float c = GeneralOf(ex.g)->m_sideCover, phi = GeneralOf(ex.g)->m_bottomDiameter;
    EXPECT_NEAR(bottom.front()->m_end, GridEnd(7200 + 150 - c), 0.5f);
    EXPECT_GE(bottom.front()->m_end - (7200 - 150), 10 * phi);
  }
}

TEST(RcgGeneration, StirrupsCoverEverySpanAtTheSpacingOfTheRequiredArea) {
  Example ex;
  ex.Run();
  Girder& g = ex.g;
  const std::vector<CKLArmBKBRec*> stirrups = TvxRecordsOf<CKLArmBKBRec>(g.run->GetStirrups());
  ASSERT_FALSE(stirrups.empty());
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  const double fck = material->GetFloat(CBMatTvxRec::colFck), fyk = material->GetFloat(CBMatTvxRec::colFyk);
  // EN 1992-1-1 9.2.2 (5): rho_w,min = 0.08 sqrt(fck) / fyk.
  const double rhoMin = 0.08 * std::sqrt(fck) / fyk;
  const float lengths[] = {7200, 8400, 7200};
  for (int i = 0; i < 3; ++i) {
    std::vector<CKLArmBKBRec*> regions;
    for (CKLArmBKBRec* s : stirrups)
      if (s->GetSpan() == g.Span(i)) regions.push_back(s);
    ASSERT_FALSE(regions.empty()) << i;
    std::sort(regions.begin(), regions.end(), [](auto* a, auto* b) { return a->m_start < b->m_start; });
    // Regions follow each other from the span's start to its end.
    EXPECT_NEAR(regions.front()->m_start, 0.0f, 0.5f) << i;
    EXPECT_NEAR(regions.back()->m_end, lengths[i], 0.5f) << i;
    for (size_t r = 1; r < regions.size(); ++r) EXPECT_NEAR(regions[r]->m_start, regions[r - 1]->m_end, 10.0f) << i;
    auto* geometry = DynamicDowncast<CBetTGTvxRec>(g.Span(i)->FindSegmentAt(0, true));
    ASSERT_NE(geometry, nullptr);
    for (CKLArmBKBRec* s : regions) {
      const double asw = BarArea(s->m_diameter) * s->m_legs;
      EXPECT_LE(s->m_spacing, asw / (rhoMin * geometry->GetWebWidth()) + 10) << i;
    }
  }
}

TEST(RcgGeneration, ACurtailedSpanGetsHalfItsBarsThroughAndTheRestOverItsPeak) {
  Example ex;
  CKGenArmKBRec* general = GeneralOf(ex.g);
  CKArmForsKBRec* curtailed = general->GetProposal(RCG_PROPOSAL_BOTTOM_CURTAILED);
  curtailed->m_active = 1;
  curtailed->AddNumber(2);
  ex.Run();
  CStatikkBetStavKB* statics = DynamicDowncast<CStatikkBetStavKB>(ex.g.Span(1)->GetStatikkObject());
  float least = 0, largest = 0;
  CTvxRecordList* layers = nullptr;
  ASSERT_TRUE(statics->GetRequiredBottomRange(least, largest, layers));
  const double a1 = BarArea(general->m_bottomDiameter);
  const double base = std::max<double>(least, 0.5 * largest);
  const int nBase = static_cast<int>(std::trunc(base / a1 + 0.9));
  const int nMax = static_cast<int>(std::trunc(largest / a1 + 0.9));
  std::vector<CKLArmSKBRec*> through, extra;
  for (CKLArmSKBRec* bar : Bars(ex.g.run->GetBottomBars())) {
    if (bar->m_start < 6000 || bar->m_start > 14000 || bar->m_diameter != general->m_bottomDiameter) continue;
    (bar->m_end > 15600 ? through : extra).push_back(bar);
  }
  EXPECT_EQ(CountOf(through), nBase);
  EXPECT_EQ(CountOf(through) + CountOf(extra), nMax);
  // The extra bars lie inside the span, round its middle.
  for (CKLArmSKBRec* bar : extra) {
    EXPECT_LT(bar->m_start, 7200 + 4200);
    EXPECT_GT(bar->m_end, 7200 + 4200);
  }
}

TEST(RcgGeneration, ALapSpliceSpanEndsOneTopRunAndStartsTheNext100DiametersEarlier) {
  Example ex;
  CKGenArmKBRec* general = GeneralOf(ex.g);
  CKArmForsKBRec* lap = general->GetProposal(RCG_PROPOSAL_TOP_LAP);
  lap->m_active = 1;
  lap->AddNumber(2);
  ex.Run();
  const std::vector<CKLArmSKBRec*> top = Bars(ex.g.run->GetTopBars());
  ASSERT_GE(top.size(), 2u);
  float firstEnd = 0, secondStart = 1e9f;
  for (CKLArmSKBRec* bar : top) {
    if (bar->m_start < 100) firstEnd = std::max(firstEnd, bar->m_end);
    if (bar->m_end > 22700) secondStart = std::min(secondStart, bar->m_start);
  }
  // Both within span 2 (7200-15600), overlapping by 100 d (within the 10 mm grid).
  EXPECT_GT(secondStart, 7200.0f);
  EXPECT_LT(firstEnd, 15600.0f);
  EXPECT_NEAR(firstEnd - secondStart, 100 * general->m_topDiameter, 20.0f);
}

namespace {

// A layer list of bar counts, owned by the test.
struct Layers {
  explicit Layers(std::initializer_list<int> counts) {
    for (int count : counts) {
      auto* layer = new CBTArmSTvxRec;
      list.Append(layer, 0, nullptr);
      layer->StoreInt(count, CBTArmSTvxRec::colCount);
      layer->StoreFloat(10, CBTArmSTvxRec::colEdgeDistance);
    }
  }
  ~Layers() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    list.RemoveAll(0, nullptr);
  }
  CTvxRecordList list;
};

}  // namespace

TEST(RcgGeneration, TopBarsAreLaidOverTheLayers) {
  struct Case {
    double baseBars, totalBars;
    bool baseMode;
    std::initializer_list<int> layers;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {3.0, 0, true, {5}, {3}},
      {3.05, 0, true, {5}, {3}},                // trunc(3.95)
      {3.2, 0, true, {5}, {4}},                 // a fraction above 0.1 rounds up
      {6.0, 0, true, {4, 4}, {4, 2}},           // spread over the layers in order
      {0.004, 0, true, {4}, {}},                // below 1 mm2: nothing
      {3.0, 9.0, false, {4, 4, 2}, {1, 4, 2}},  // beyond the base: the rest of a layer, then whole ones
      {4.0, 6.0, false, {4, 4, 4}, {4}},        // the last layer written is not cut to the total
      {3.0, 3.0, false, {4}, {1}},              // a partly used layer gives its remainder even without more demand
  };
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  g.AddSpan(6000);
  CKGenArmKBRec* general = GeneralOf(g);
  const double a1 = BarArea(general->m_topDiameter);
  for (const Case& c : cases) {
    Layers layers(c.layers);
    g.run->GetTopBars()->RemoveAll(0, nullptr);
    int row = 0;
    general->LayTopBars(row, static_cast<float>(c.baseBars * a1), static_cast<float>(c.totalBars * a1), 0, 6000, 0,
                        false, c.baseMode, &layers.list, g.run->GetTopBars(), false);
    std::vector<int> counts;
    for (CKLArmSKBRec* bar : Bars(g.run->GetTopBars())) counts.push_back(bar->m_count);
    EXPECT_EQ(counts, c.counts) << c.baseBars << " " << c.totalBars;
    // Base bars advance the caller's row per record, extra bars do not.
    EXPECT_EQ(row, c.baseMode ? static_cast<int>(c.counts.size()) : 0);
  }
  // A slab: one record at the spacing of the area per metre.
  Layers one({1});
  g.run->GetTopBars()->RemoveAll(0, nullptr);
  int row = 0;
  general->LayTopBars(row, static_cast<float>(4 * a1), 0, 0, 6000, 0, true, true, &one.list, g.run->GetTopBars(),
                      false);
  ASSERT_EQ(g.run->GetTopBars()->GetCount(), 1);
  EXPECT_NEAR(Bars(g.run->GetTopBars()).front()->m_spacing, 250.0f, 0.5f);
}

TEST(RcgGeneration, EndAnchorageBarsArePairsOfStirrupBarsFromTheSideCover) {
  Example ex;
  ex.g.CalculateStatics();
  CKGenArmKBRec* general = GeneralOf(ex.g);
  ex.g.run->GetBottomBars()->RemoveAll(0, nullptr);
  // A quarter of 4 bars of 25 mm beyond the capacity: 490.9 mm2 in bars of
  // the stirrup diameter, 10 mm (78.54 mm2): 2 x trunc(490.9 / 157.08 + 1) = 8.
  // One layer of the 300 web holds (300 - 10 - 2 x 45) / (10 + 25) + 1 = 6
  // at the least centre distance: 6, and 2 one more clear distance in.
  const float area = static_cast<float>(0.25 * 4 * BarArea(25));
  general->AddEndAnchorageBars(1, area, true, true);
  ASSERT_EQ(ex.g.run->GetBottomBars()->GetCount(), 2);
  CKLArmSKBRec* bar = Bars(ex.g.run->GetBottomBars()).front();
  CKLArmSKBRec* inner = Bars(ex.g.run->GetBottomBars()).back();
  EXPECT_EQ(bar->m_count, 6);
  EXPECT_EQ(inner->m_count, 2);
  EXPECT_FLOAT_EQ(bar->m_diameter, general->m_stirrupDiameter);
  auto* geometry = DynamicDowncast<CBetTGTvxRec>(ex.g.Span(0)->FindSegmentAt(0, true));
  const float h = geometry->GetSectionHeight();
  const float length = std::max(80 * general->m_bottomDiameter, 2 * h);
  EXPECT_NEAR(bar->m_start, GridStart(general->m_sideCover), 0.5f);
  EXPECT_NEAR(bar->m_end, GridEnd(general->m_sideCover + length), 0.5f);
  // In a layer of their own inside the 25 mm span bars, one clear distance
  // max(phi, 20 mm, dg + 5) in from them (EN 1992-1-1 8.2(2)).
  CBMatKBRec* material = ex.g.run->GetConcreteMaterial();
  const float clear = material->GetMinClearBarDistance(general->m_bottomDiameter, 0);
  EXPECT_GE(clear, std::max(general->m_bottomDiameter, 20.0f));
  EXPECT_NEAR(bar->m_level,
              h - general->m_bottomCover - general->m_bottomDiameter - clear - general->m_stirrupDiameter / 2, 0.01f);
  EXPECT_NEAR(inner->m_level, bar->m_level - general->m_stirrupDiameter - clear, 0.01f);
  EXPECT_FLOAT_EQ(inner->m_start, bar->m_start);
  EXPECT_FLOAT_EQ(bar->m_startFactor, 1.0f);
  EXPECT_FLOAT_EQ(bar->m_endFactor, 0.0f);
}

TEST(RcgGeneration, TheProposalCheckFindsTheFirstInconsistency) {
  struct Number {
    int kind, first, last;
  };
  struct Case {
    int mode;
    std::vector<Number> numbers;
    int expected;
  };
  const Case cases[] = {
      {0, {}, 0},
      {2, {{3, 2, 2}, {2, 2, 2}}, IDS_RCG_PROPOSAL_BOTH},      // the mode goes before every other rule
      {0, {{3, 2, 2}, {2, 2, 2}}, IDS_RCG_PROPOSAL_CONFLICT},  // staggered and curtailed
      {0, {{3, 4, 4}}, IDS_RCG_PROPOSAL_TOO_LARGE},
      {0, {{1, 2, 4}}, IDS_RCG_PROPOSAL_TOO_LARGE},            // a run left over after a span went
      {0, {{1, 1, 2}, {1, 2, 3}}, IDS_RCG_PROPOSAL_CONFLICT},  // overlapping runs
      {0, {{3, 2, 2}, {1, 1, 3}}, IDS_RCG_PROPOSAL_CONFLICT},  // a staggered span inside a run
      {0, {{6, 4, 4}}, IDS_RCG_PROPOSAL_TOO_LARGE},
      {0, {{5, 1, 3}, {4, 2, 2}}, IDS_RCG_PROPOSAL_CONFLICT},  // an extra support inside an extra run
      {0, {{5, 2, 5}}, IDS_RCG_PROPOSAL_TOO_LARGE},
      {0, {{4, 4, 4}, {5, 1, 2}}, 0},  // support N + 1 exists
      {0, {{1, 1, 3}, {5, 1, 4}}, 0},  // one geometry: runs go through
      {0, {{2, 4, 4}}, 0},             // curtailed spans are looked at only with staggered ones
  };
  for (const Case& c : cases) {
    Example ex;
    CKGenArmKBRec* general = GeneralOf(ex.g);
    general->m_proposalMode = c.mode;
    for (const Number& n : c.numbers) {
      general->GetProposal(n.kind)->m_active = 1;
      general->GetProposal(n.kind)->AddNumber(n.first, n.last);
    }
    EXPECT_EQ(general->CheckProposal(), c.expected) << c.mode << " " << c.numbers.size();
  }
}

TEST(RcgGeneration, ARunOverSpansOfAnotherSectionIsRefused) {
  Example ex;
  ex.g.CalculateStatics();
  auto* other = ex.g.AddSection<CBRBjeTGTvxRec>(BET_GEOM_RECTANGLE);
  ASSERT_NE(other, nullptr);
  other->StoreFloat(1234, CBRBjeTGTvxRec::colHeight);
  other->ComputeProperties(0);
  ex.g.Span(1)->SetPrismaticSection(other, 0);
  CKGenArmKBRec* general = GeneralOf(ex.g);
  general->GetProposal(1)->m_active = 1;
  general->GetProposal(1)->AddNumber(1, 2);
  EXPECT_EQ(general->CheckProposal(), IDS_RCG_PROPOSAL_GEOMETRY);
}

TEST(RcgGeneration, ANumberBeyondTheBeamIsRefusedAtEntry) {
  Example ex;
  CKGenArmKBRec* general = GeneralOf(ex.g);
  CKArmFeltKBRec* span = general->GetProposal(2)->AddNumber(1);
  CKArmFeltKBRec* support = general->GetProposal(4)->AddNumber(1);
  ScriptedMessageBox boxes;
  const std::string refused = TvxLoadString(IDS_RCG_PROPOSAL_TOO_LARGE);
  struct Entry {
    CKArmFeltKBRec* record;
    int value;
    bool accepted;
  };
  for (const Entry& e : {Entry{span, 3, true}, Entry{span, 4, false}, Entry{span, 0, false}, Entry{support, 4, true},
                         Entry{support, 5, false}}) {
    if (!e.accepted) boxes.ExpectText(refused);
    EXPECT_EQ(
        e.record->SetInt(e.value, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr, CKArmFeltKBRec::colFirst),
        e.accepted)
        << e.value;
  }
  EXPECT_EQ(span->m_first, 3);
  EXPECT_EQ(support->m_first, 4);
}

TEST(RcgGenerationSpans, AStaggeredSpanSplitsEachLayerIntoTwoPiecesLappedOverItsPeak) {
  Example ex;
  CKGenArmKBRec* general = GeneralOf(ex.g);
  CKArmForsKBRec* staggered = general->GetProposal(RCG_PROPOSAL_BOTTOM_STAGGERED);
  staggered->m_active = 1;
  staggered->AddNumber(2);
  ex.Run();
  CStatikkBetStavKB* statics = DynamicDowncast<CStatikkBetStavKB>(ex.g.Span(1)->GetStatikkObject());
  float least = 0, largest = 0, r1 = 0, r2 = 0;
  CTvxRecordList* layers = nullptr;
  ASSERT_TRUE(statics->GetRequiredBottomRange(least, largest, layers));
  const float aMin = std::max(least, 0.5f * largest);
  ASSERT_TRUE(statics->FindBottomRegionAbove(aMin, r1, r2));
  // Not more than half the peak everywhere: each layer's bars split in two.
  ASSERT_FALSE(2 * aMin > largest);
  const float d = general->m_bottomDiameter;
  std::vector<CKLArmSKBRec*> pieces;
  for (CKLArmSKBRec* bar : Bars(ex.g.run->GetBottomBars()))
    if (bar->m_diameter == d && bar->m_start > 6000 && bar->m_start < 14000) pieces.push_back(bar);
  ASSERT_EQ(pieces.size(), 2u * static_cast<size_t>(layers->GetCount()));
  CKLArmSKBRec* a = pieces[0];
  CKLArmSKBRec* b = pieces[1];
  const int count = layers->GetRecord(0)->GetInt(CBTArmSTvxRec::colCount);
  EXPECT_EQ(a->m_count, count / 2);
  EXPECT_EQ(b->m_count, count - count / 2);
  EXPECT_NE(a->m_row, b->m_row);
  // From the first inner support to 50 d past the peak zone's end, and from
  // 50 d before its start to the second inner support. At the supports the
  // pieces and the neighbours' bars would be more than the web's layer
  // holds: they end inside the 300 mm supports, the side cover short of
  // their far faces.
  const float c = general->m_sideCover;
  EXPECT_NEAR(a->m_start, GridStart(7200 - (150 - c)), 0.5f);
  EXPECT_NEAR(a->m_end, GridEnd(7200 + r2 + 50 * d), 0.5f);
  EXPECT_NEAR(b->m_start, GridStart(7200 + r1 - 50 * d), 0.5f);
  EXPECT_NEAR(b->m_end, GridEnd(15600 + (150 - c)), 0.5f);
}

TEST(RcgGenerationSpans, ASlabNeedingTwoLayersStopsTheGenerationWithItsMessage) {
  Girder g(2);
  g.AddSection(BET_GEOM_SLAB);
  AddTwoEqualSpans(g, 5000, 20);
  CBetBjeBerRec* c = ChooseGeneration(g, false);
  {
    // Generating alone: the sections designed for their minimum, no check.
    ScriptedMessageBox boxes;
    ASSERT_NE(c->RunCalculation() & RCG_CALC_REINFORCEMENT, 0);
  }
  // One record per span, its spacing from the area per metre.
  CKGenArmKBRec* general = GeneralOf(g);
  const double a1 = BarArea(general->m_bottomDiameter);
  const std::vector<CKLArmSKBRec*> bottom = Bars(g.run->GetBottomBars());
  ASSERT_EQ(bottom.size(), 2u);
  const double required = LargestRequired(g.Span(0), BET_LIST_REQUIRED_BOTTOM);
  EXPECT_EQ(bottom[0]->m_count, 0);
  EXPECT_NEAR(bottom[0]->m_spacing, 10 * std::trunc(1000 * a1 / required / 10 + 0.08), 0.5);
  // A required list of two layers cannot be laid in a slab.
  for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(g.Span(0)->GetSections()))
    if (CTvxRecordList** slot = section->GetListSlot(BET_LIST_REQUIRED_BOTTOM);
        slot && *slot && (*slot)->GetCount() > 0)
      (*slot)->Append(nullptr, 0, nullptr);
  g.run->GetBottomBars()->RemoveAll(0, nullptr);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_RCG_SLAB_LAYERS));
  EXPECT_FALSE(general->GenerateBottomBars());
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

// A slab span without demand gets no bottom record: its spacing 1000 A1 / 0
// would be infinite. Here the required layers of span 2 keep their place but
// lose their spacing (a layer without spacing has no area).
TEST(RcgGenerationSpans, ASlabSpanWithoutDemandGetsNoBottomRecord) {
  Girder g(2);
  g.AddSection(BET_GEOM_SLAB);
  AddTwoEqualSpans(g, 5000, 20);
  CBetBjeBerRec* c = ChooseGeneration(g, false);
  ScriptedMessageBox boxes;
  ASSERT_NE(c->RunCalculation() & RCG_CALC_REINFORCEMENT, 0);
  ASSERT_EQ(g.run->GetBottomBars()->GetCount(), 2);
  int emptied = 0;
  for (CTvxRecord* section : TvxRecordsOf<CTvxRecord>(g.Span(1)->GetSections()))
    if (CTvxRecordList** slot = section->GetListSlot(BET_LIST_REQUIRED_BOTTOM); slot && *slot)
      for (CTvxRecord* layer : TvxRecordsOf<CTvxRecord>(*slot)) {
        layer->StoreFloat(0, CBTArmSTvxRec::colSpacing);
        ++emptied;
      }
  ASSERT_GT(emptied, 0);
  ASSERT_DOUBLE_EQ(LargestRequired(g.Span(1), BET_LIST_REQUIRED_BOTTOM), 0.0);
  g.run->GetBottomBars()->RemoveAll(0, nullptr);
  EXPECT_TRUE(GeneralOf(g)->GenerateBottomBars());
  const std::vector<CKLArmSKBRec*> bottom = Bars(g.run->GetBottomBars());
  ASSERT_EQ(bottom.size(), 1u);
  EXPECT_LT(bottom[0]->m_start, 5000.0f);
  EXPECT_TRUE(std::isfinite(bottom[0]->m_spacing));
  EXPECT_GT(bottom[0]->m_spacing, 0.0f);
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(RcgGenerationSpans, AGeneratedTwoSpanSlabPassesItsOwnCheck) {
  // Two slab spans of 5 m under 20 kN/m: the top bars over the inner support
  // are generated for exactly their required area, so MEd/MRd there is just
  // below 1 and the long-term state under creep (written after the moment
  // check) runs close to the steel strain limit. It must be found, not
  // abort the section's check with 20001 and the run with 4229.
  Girder g(2);
  g.AddSection(BET_GEOM_SLAB);
  AddTwoEqualSpans(g, 5000, 20);
  CBetBjeBerRec* c = ChooseGeneration(g, true);
  ScriptedMessageBox boxes;
  EXPECT_NE(c->RunCalculation() & RCG_CALC_CAPACITY, 0);
  EXPECT_TRUE(boxes.Shown().empty());
  // Every capacity result of span 1 has its long-term state, the steel
  // strain within the limit of 10 per mille.
  int nearSupport = 0;
  for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections())) {
    CTvxRecordList** slot = point->GetListSlot(BET_LIST_CAPACITY_RESULTS);
    ASSERT_TRUE(slot && *slot);
    for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(*slot)) {
      const float u = result->GetFloat(BET_KAP_UTILISATION);
      const float steel = result->GetFloat(BET_KAP_STATE_STEEL_STRAIN);
      EXPECT_LE(u, 1.0f) << point->GetX();
      EXPECT_GT(steel, 0.0f) << point->GetX();
      EXPECT_LE(steel, 10.0f) << point->GetX();
      if (point->GetX() > 4500 && u > 0.9f) ++nearSupport;
    }
  }
  EXPECT_GT(nearSupport, 0);
}

TEST(RcgGenerationSpans, GeneratedSlabsAndBeamsPassTheirOwnCheck) {
  // Two equal spans under a uniform load, bars generated for the required
  // areas and checked at once. Near u = 1 over the inner support the
  // long-term state of a slab under creep (phi about 2.9) passes the steel
  // strain limit: with Ec,eff = 1 / (1 / Ec + phi / (1.05 Ecm)) = 6 320 MPa
  // (Ec = 2 fcd / eps_c2) the cracked slab (6 m, 10 kN/m, MEd 39.5 kNm/m,
  // o12 s190 = 595 mm2/m at d = 159, x = 61 mm) would need sigma_s =
  // MEd / (As (d - x / 3)) = 478 MPa > fyd, so the steel sits on its plateau
  // and the strains run on. That state must not stop a check whose MRd
  // carries MEd.
  struct Case {
    int model;
    float length, load;  // mm, kN/m
  };
  const Case cases[] = {{2, 4000, 35}, {2, 5000, 20}, {2, 6000, 10}, {2, 7000, 10},
                        {2, 7000, 20}, {1, 6000, 20}, {1, 7000, 35}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "model " << k.model << ", " << k.length << " mm, " << k.load << " kN/m");
    Girder g(k.model);
    g.AddSection(k.model == 2 ? BET_GEOM_SLAB : BET_GEOM_RECTANGLE);
    AddTwoEqualSpans(g, k.length, k.load);
    CBetBjeBerRec* c = ChooseGeneration(g, true);
    ScriptedMessageBox boxes;
    EXPECT_NE(c->RunCalculation() & RCG_CALC_CAPACITY, 0);
    EXPECT_TRUE(boxes.Shown().empty());
    for (int span = 0; span < 2; ++span)
      for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(g.Span(span)->GetSections())) {
        CTvxRecordList** slot = point->GetListSlot(BET_LIST_CAPACITY_RESULTS);
        ASSERT_TRUE(slot && *slot);
        for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(*slot)) {
          EXPECT_LE(result->GetFloat(BET_KAP_UTILISATION), 1.0f) << point->GetX();
          EXPECT_GT(result->GetFloat(BET_KAP_MRD) * result->GetFloat(BET_KAP_MED), -1e-6f) << point->GetX();
        }
      }
  }
}

// A plain three-span beam designed by the program (compute mode with the
// minimum, the required reinforcement and the capacity check) passes the
// program's own detailing rules: no bar layer closer than its minimum
// spacing, none of the bars it made too close to each other.
TEST(RcgGenerationSpans, AGeneratedThreeSpanBeamKeepsItsOwnSpacingRules) {
  Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  CBeamBuilder b(g.run);
  for (float length : {6000.0f, 7000.0f, 6000.0f}) b.AddSpan(length);
  CLastKBRec* loadCase = b.AddLoadCase("G");
  for (int i = 0; i < 3; ++i) CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 40);
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), loadCase, {});
  CBetBjeBerRec* c = ChooseGeneration(g, true);
  c->m_minimum = 1;
  tvxtest::AnyMessageBox boxes;
  EXPECT_NE(c->RunCalculation() & RCG_CALC_CAPACITY, 0);
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements()))
    EXPECT_TRUE(entry->m_requirement != 3846 && entry->m_requirement != 3847)
        << "spacing rule " << entry->m_requirement << " in span " << entry->m_span << " at " << entry->m_position;
}

// A slab's end anchorage bars are an area per metre: their spacing goes
// down to the 10 mm grid, so that they give at least the missing area, and
// never beyond 300 mm. Bars of 12 mm (113.1 mm2): 481 mm2/m needs 235.1 mm,
// on the grid 230 (491.7 mm2/m); 1200 mm2/m needs 94.2, on the grid 90;
// 300 mm2/m would allow 377, the largest is 300.
TEST(RcgGenerationSpans, ASlabsEndAnchorageBarsGiveTheMissingArea) {
  struct Case {
    float area, spacing;
  };
  for (const Case& c : {Case{481, 230}, Case{1200, 90}, Case{300, 300}}) {
    SCOPED_TRACE(c.area);
    Girder g(2);
    g.AddSection(BET_GEOM_SLAB);
    AddTwoEqualSpans(g, 5000, 20);
    g.CalculateStatics();
    CKGenArmKBRec* general = GeneralOf(g);
    ASSERT_FLOAT_EQ(general->m_bottomDiameter, 12.0f);
    g.run->GetBottomBars()->RemoveAll(0, nullptr);
    general->AddEndAnchorageBars(1, c.area, true, true);
    const std::vector<CKLArmSKBRec*> bars = Bars(g.run->GetBottomBars());
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FLOAT_EQ(bars[0]->m_spacing, c.spacing);
    if (c.spacing < 300) {
      EXPECT_GE(1000 * BarArea(12) / bars[0]->m_spacing, c.area);
    }
  }
}
