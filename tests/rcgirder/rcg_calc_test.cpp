// The calculation run of a concrete beam: which steps the choices start,
// what the run returns, when it stops, and what the input check asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "engine/concrete/rebar_layer.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "framework/records/program_document.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_general.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "tests/rcgirder/rcg_fixture.h"
#include "platform/core/resources.h"
#include "tests/support/scripted_message_box.h"

using rcgfix::Girder;
using tvxtest::AnyMessageBox;
using tvxtest::ScriptedMessageBox;

namespace {

CBetBjeBerRec* ChoicesOf(Girder& g) {
  return DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
}

// Sets the choices: statics, deflections, minimum, required, capacity,
// quantities, cracks and the mode (0 compute, 1 check).
void Choose(CBetBjeBerRec* c, std::initializer_list<int> ticks, int mode) {
  int* columns[] = {&c->m_statics,  &c->m_deflections, &c->m_minimum, &c->m_required,
                    &c->m_capacity, &c->m_quantities,  &c->m_cracks};
  int i = 0;
  for (int tick : ticks) *columns[i++] = tick;
  c->m_mode = mode;
}

// Two spans of 6 m under 20 kN/m on a rectangular section.
void Beam(Girder& g, bool withUls = true) {
  g.AddSection(BET_GEOM_RECTANGLE);
  CBeamBuilder b(g.run);
  for (int i = 0; i < 2; ++i) b.AddSpan(6000);
  CLastKBRec* load = b.AddLoadCase("G");
  for (int i = 0; i < 2; ++i) CBeamBuilder::AddLoad(load, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 20);
  if (withUls) CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_ULS, "Brudd"), load, {});
  CBeamBuilder::AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), load, {});
}

// A run of `count` bars of `diameter` at `level` along the whole 12 m beam,
// with the anchorage factor `factor` at both ends.
void AddBarRun(CTvxRecordList* list, float diameter, int count, float level, float factor) {
  DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)))
      ->SetBars(diameter, count, level, 0, 0, 12000, 0, factor, factor);
}

// Two-legged stirrups of `diameter` at `spacing` with `cover` over each 6 m span.
void AddSpanStirrups(Girder& g, float diameter, float cover, float spacing) {
  for (int i = 0; i < 2; ++i)
    DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(g.run->GetStirrups()->Append(nullptr, 0, nullptr)))
        ->SetRegion(g.Span(i), diameter, 2, cover, spacing, 0, 6000);
}

// Bars along the whole beam at both faces and stirrups in both spans.
void EnterReinforcement(Girder& g) {
  AddBarRun(g.run->GetBottomBars(), 20, 3, 550, 1);
  AddBarRun(g.run->GetTopBars(), 16, 3, 50, 1);
  AddSpanStirrups(g, 10, 25, 200);
}

}  // namespace

TEST(RcgCalcChoices, DefaultsAndTheOldFilesModeFollowsCompute) {
  Girder g(1);
  CBetBjeBerRec* c = ChoicesOf(g);
  ASSERT_NE(c, nullptr);
  for (int column = 0; column <= 8; ++column)
    EXPECT_EQ(c->GetInt(column), column == CBetBjeBerRec::colMode ? 0 : 1) << column;

  // Files of version 601 have no mode column; later ones up to the
  // program's version have it; newer ones are refused.
  DWORD flags = 0;
  g.doc.SetFileVersion(CBetBjeBerRec::kOldVersion);
  EXPECT_TRUE(c->IsLoadableVersion(flags));
  EXPECT_NE(flags & TVX_LOAD_COLUMN_STORED, 0u);
  EXPECT_FALSE(c->IsColumnStored(CBetBjeBerRec::colMode));
  EXPECT_TRUE(c->IsColumnStored(CBetBjeBerRec::colCompute));
  g.doc.SetFileVersion(RCG_DATA_VERSION);
  flags = 0;
  EXPECT_TRUE(c->IsLoadableVersion(flags));
  EXPECT_TRUE(c->IsColumnStored(CBetBjeBerRec::colMode));
  g.doc.SetFileVersion(RCG_DATA_VERSION + 1);
  EXPECT_FALSE(c->IsLoadableVersion(flags));
}

TEST(RcgCalcRun, CheckingEnteredReinforcementRunsEveryChosenStep) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 1);
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  // Statics, minimum, required and placed, both section forces, capacity,
  // cracks, deflections and quantities; nothing generated when checking.
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_MINIMUM | RCG_CALC_REQUIRED | RCG_CALC_PLACED | RCG_CALC_ULS_FORCES |
                      RCG_CALC_SLS_FORCES | RCG_CALC_CAPACITY | RCG_CALC_CRACKS | RCG_CALC_DEFLECTIONS |
                      RCG_CALC_QUANTITIES);
  EXPECT_EQ(ChoicesOf(g)->m_compute, 0);
  EXPECT_EQ(RcgGetCalcPhase(), 1);
  EXPECT_TRUE(boxes.Shown().empty());
  // The detailing rules ran: with cnom = 35 and stirrups of 10 mm, the
  // stirrup cover 25 is too small, the bottom bars' centre at 550 lies below
  // 600 - 45 - 10 and the top bars' at 50 above 0 + 45 + 8, in both spans.
  ASSERT_FLOAT_EQ(g.run->GetConcreteMaterial()->GetNominalCover(), 35.0f);
  std::map<int, int> perId;
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements())) ++perId[entry->m_requirement];
  EXPECT_EQ(perId[3860], 2);
  EXPECT_EQ(perId[3844], 2);
  EXPECT_EQ(perId[3845], 2);
  for (int id : {3840, 3841, 3855, 3856, 3857, 3858}) EXPECT_EQ(perId[id], 0) << id;
}

// The example T-beam as its file holds it ("Kontrollere", every step
// ticked), calculated without a window: every result bit but the
// generation's, no message box, no capacity exceeded anywhere and no unmet
// requirement. Web 300 x 600, flange 1500 x 200, cnom 35 (XC3: cmin,dur 25
// + 10), stirrups 10 mm with cover 35, so the side cover of the bars is 45:
// - bottom 4 ø20 at level 545 = 600 - (35 + 10) - 10, not below it (3844);
// - their spacing (300 - 20 - 2 x 45) / 3 = 63.3 mm is at least the least
//   centre distance 20 + max(k1 x 20, dg + 5, 20) = 20 + 40 = 60 (k1 = 2,
//   the Norwegian annex to EN 1992-1-1 8.2(2)), so no 3846;
// - the top bars at 55 = 0 + 45 + 10 (no 3845), five of them over an inner
//   support spread across the 1500 mm flange;
// - stirrups c/c 200 at most, under 0.75 d = 409 (3851), with
//   157 / 200 = 0.79 mm2/mm above 0.08 sqrt(25) / 500 x 300 = 0.24 (3850).
TEST(RcgCalcRun, TheExampleBeamCheckedWithoutAWindow) {
  Girder g(1);
  RcgBuildExampleBeam(g.run);
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_DEFLECTIONS | RCG_CALC_MINIMUM | RCG_CALC_REQUIRED | RCG_CALC_PLACED |
                      RCG_CALC_CAPACITY | RCG_CALC_QUANTITIES | RCG_CALC_CRACKS | RCG_CALC_ULS_FORCES |
                      RCG_CALC_SLS_FORCES);
  EXPECT_TRUE(boxes.Shown().empty());
  ASSERT_FLOAT_EQ(g.run->GetConcreteMaterial()->GetNominalCover(), 35.0f);
  for (CEnkMinRec* entry : TvxRecordsOf<CEnkMinRec>(g.run->GetRequirements()))
    ADD_FAILURE() << "requirement " << entry->m_requirement << " in span " << entry->GetInt(0) << " at "
                  << entry->GetFloat(1);
  // The warnings the program shows after a run ("Momentkapasiteten er
  // overskredet", ...) come from these bits of the section points.
  constexpr unsigned kExceeded =
      BET_WARN_STRUT_EXCEEDED | BET_WARN_MOMENT_EXCEEDED | BET_WARN_SHEAR_EXCEEDED | BET_WARN_CRACK_EXCEEDED;
  int points = 0;
  for (int span = 0; span < 3; ++span) {
    for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(g.Span(span)->GetSections())) {
      SCOPED_TRACE(testing::Message() << "span " << span + 1 << " at " << point->GetX());
      auto* section = dynamic_cast<CBetongTverr*>(point);
      ASSERT_NE(section, nullptr);
      EXPECT_EQ(section->GetWarnings() & kExceeded, 0u);
      auto* statics = DynamicDowncast<CStatikkBetTverrKB>(point->GetStatikkObject());
      ASSERT_NE(statics, nullptr);
      for (int list : {RCG_LIST_MOMENT_TOP, RCG_LIST_MOMENT_BOTTOM})
        EXPECT_LE(statics->GetResult(list)->GetFloat(3), 1.0f);
      EXPECT_LE(statics->GetResult(RCG_LIST_SHEAR)->GetFloat(3), 1.0f);
      EXPECT_LE(statics->GetResult(RCG_LIST_SHEAR)->GetFloat(4), 1.0f);
      ++points;
    }
  }
  EXPECT_GT(points, 0);
}

namespace {

// Every result value a run writes into the section points: the capacity and
// crack results and the deflection records, in list order.
std::vector<float> ResultValuesOf(Girder& g) {
  std::vector<float> all;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(g.run->GetSpans()))
    for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(span->GetSections())) {
      for (int list : {BET_LIST_CAPACITY_RESULTS, BET_LIST_CRACK_RESULTS})
        for (CBTRowResult* result : TvxRecordsOf<CBTRowResult>(point->GetList(list)))
          all.insert(all.end(), std::begin(result->m_values), std::end(result->m_values));
      for (CTvxRecord* record : TvxRecordsOf<CTvxRecord>(point->GetList(TEK_LIST_SLS_DISPLACEMENTS)))
        for (int column = 1; column <= CTverrForskyKBetRec::colShortDeflection3; ++column)
          all.push_back(record->GetFloat(column));
    }
  return all;
}

// The number of values in which two runs' results of the same size differ,
// the first five of them reported.
int DifferingValues(const std::vector<float>& got, const char* gotRun, const std::vector<float>& want,
                    const char* wantRun) {
  int differing = 0;
  for (size_t i = 0; i < want.size(); ++i)
    if (got[i] != want[i] && ++differing <= 5)
      ADD_FAILURE() << "value " << i << ": " << got[i] << " " << gotRun << ", " << want[i] << " " << wantRun;
  return differing;
}

}  // namespace

// A run starts from the input alone: the first calculation of a new beam and
// the same calculation again give every result alike, the creep strains of
// the serviceability states included.
TEST(RcgCalcRun, ACalculationAgainOfANewBeamGivesTheFirstRunsResults) {
  Girder g(1);
  RcgBuildExampleBeam(g.run);
  ScriptedMessageBox boxes;
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CRACKS, 0);
  const std::vector<float> first = ResultValuesOf(g);
  ASSERT_GT(first.size(), 100u);
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CRACKS, 0);
  const std::vector<float> second = ResultValuesOf(g);
  ASSERT_EQ(second.size(), first.size());
  EXPECT_EQ(DifferingValues(second, "again", first, "first"), 0);
}

// What one run keeps for the next (the curvatures of recurring moments, the
// result records) must not outlive an edit: the example beam calculated,
// edited and calculated again gives every result of the beam built with the
// edit and calculated once.
TEST(RcgCalcRun, ABeamEditedBetweenTwoRunsGivesTheResultsOfANewBeamWithTheEdit) {
  struct Edit {
    const char* what;
    std::function<void(Girder&)> apply;
  };
  const Edit edits[] = {
      {"two more bottom bars through the beam",
       [](Girder& g) { RcgAddExampleBars(g.run->GetBottomBars(), 2, 545, 50, 22750, 1); }},
      {"four top bars over the supports instead of three",
       [](Girder& g) {
         g.run->GetTopBars()->RemoveAll(0, nullptr);
         RcgAddExampleBars(g.run->GetTopBars(), 2, 55, 50, 22750, 1);
         for (float support : {7200.0f, 15600.0f})
           RcgAddExampleBars(g.run->GetTopBars(), 4, 55, support - 2800, support + 2800, 0);
       }},
  };
  ScriptedMessageBox boxes;
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    Girder edited(1);
    RcgBuildExampleBeam(edited.run);
    ASSERT_NE(ChoicesOf(edited)->RunCalculation() & RCG_CALC_DEFLECTIONS, 0);
    const std::vector<float> before = ResultValuesOf(edited);
    edit.apply(edited);
    ASSERT_NE(ChoicesOf(edited)->RunCalculation() & RCG_CALC_DEFLECTIONS, 0);
    const std::vector<float> again = ResultValuesOf(edited);

    Girder fresh(1);
    RcgBuildExampleBeam(fresh.run);
    edit.apply(fresh);
    ASSERT_NE(ChoicesOf(fresh)->RunCalculation() & RCG_CALC_DEFLECTIONS, 0);
    const std::vector<float> once = ResultValuesOf(fresh);
    ASSERT_EQ(again.size(), once.size());
    EXPECT_NE(again, before);  // the edit reaches the results
    EXPECT_EQ(DifferingValues(again, "edited", once, "new"), 0);
  }
}

// A run again sets every record as a run that lays its section points anew:
// the whole record tree after a second run (the beam unchanged, or a span
// added, removed or lengthened between the runs) stores byte for byte as the
// same beam's whose points were all removed before that run. Long beams of
// like spans and the edits show what a point might carry over from the last
// run; the results themselves are a new beam's (the tests above).
TEST(RcgCalcRun, TheRecordTreeAfterARunAgainIsThatOfARunWithNewSectionPoints) {
  struct Case {
    const char* what;
    int spans;
    std::function<void(Girder&)> edit;
  };
  const Case cases[] = {
      {"2 spans unchanged", 2, [](Girder&) {}},
      {"7 spans unchanged", 7, [](Girder&) {}},
      {"30 spans unchanged", 30, [](Girder&) {}},
      {"a span added", 7,
       [](Girder& g) {
         g.AddSpan(6000);
         RcgReinforceLongBeam(g.run);
       }},
      {"the second span removed", 7,
       [](Girder& g) {
         g.run->GetSpans()->RemoveAt(1, 0, nullptr);
         RcgReinforceLongBeam(g.run);
       }},
      {"the third span lengthened", 7,
       [](Girder& g) {
         g.Span(2)->SetFloat(9000, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, CStavTvxElem::colLength);
         RcgReinforceLongBeam(g.run);
       }},
  };
  AnyMessageBox boxes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Girder again(1), anew(1);
    std::vector<BYTE> stored[2];
    int bits[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      Girder& g = k == 0 ? again : anew;
      RcgBuildLongBeam(g.run, c.spans);
      ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_DEFLECTIONS, 0);
      c.edit(g);
      if (k == 1)
        for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(g.run->GetSpans()))
          span->GetSections()->RemoveAll(0, nullptr);
      bits[k] = ChoicesOf(g)->RunCalculation();
      stored[k] = tvxtest::StoreRecordTree(*g.run, g.doc);
    }
    EXPECT_EQ(bits[0], bits[1]);
    ASSERT_GT(stored[1].size(), 1000u);
    EXPECT_EQ(stored[0].size(), stored[1].size());
    const auto differ = std::mismatch(stored[0].begin(), stored[0].end(), stored[1].begin(), stored[1].end());
    EXPECT_TRUE(differ.first == stored[0].end() && differ.second == stored[1].end())
        << "first differing byte at " << (differ.first - stored[0].begin()) << " of " << stored[1].size();
  }
}

namespace {

// MRd (N mm) of a beam section at its ultimate strain state: the tension
// steel at the design limit eps_ud with the concrete at most at 3.5 per
// mille, or the concrete at 3.5 per mille with the steel below eps_ud
// (whichever the equilibrium reaches first); the concrete's
// parabola-rectangle law (eps_c2 = 2 per mille, EN 1992-1-1 3.1.7) summed
// in thin strips, the steel elastic-plastic without the top branch (Es
// 200 000), the bars As2 at d2 from the compressed edge by compatibility.
double CapacityAtStrainLimits(double as, double d, double as2, double d2, double b, double fcd, double fyd,
                              double epsUd) {
  constexpr double epsCu = 0.0035, epsC2 = 0.002;
  struct State {
    double force, moment;
  };
  // t in [0, 1]: steel at eps_ud, concrete 0 .. eps_cu; t in [1, 2]:
  // concrete at eps_cu, steel eps_ud .. 0.
  auto state = [&](double t) {
    const double ec = t <= 1 ? t * epsCu : epsCu, es = t <= 1 ? epsUd : (2 - t) * epsUd;
    const double x = d * ec / (ec + es);
    double force = 0, moment = 0;
    constexpr int kStrips = 2000;
    for (int i = 0; i < kStrips; ++i) {
      const double y = (i + 0.5) / kStrips * x;  // from the compressed edge
      const double e = ec * (x - y) / x;
      const double sigma = e < epsC2 ? fcd * (1 - (1 - e / epsC2) * (1 - e / epsC2)) : fcd;
      force += sigma * b * x / kStrips;
      moment += sigma * b * x / kStrips * (d - y);
    }
    const double s2 = std::clamp(200000.0 * ec * (x - d2) / x, -fyd, fyd);
    return State{force + as2 * s2 - as * std::min(fyd, 200000.0 * es), moment + as2 * s2 * (d - d2)};
  };
  double lo = 1e-6, hi = 2;
  for (int i = 0; i < 100; ++i) {
    const double t = (lo + hi) / 2;
    (state(t).force > 0 ? hi : lo) = t;
  }
  return state((lo + hi) / 2).moment;
}

}  // namespace

// The example beam's governing checks by hand (C25/30: fcd = 0.85 x 25 / 1.5
// = 14.17 MPa; B500NC: fyd = 500 / 1.15 = 434.8 MPa, the steel strain
// limited to the material's eps_ud = 10 per mille; ø20 = 314.2 mm2).
// Loads: the EN 1990 6.10b combination governs (6.10a: 1.35 x 25 + 1.05 x
// 15 gives less in every arrangement below): g = 1.2015 x 25 = 30.04 kN/m
// on every span, q = 1.5 x 15 = 22.5 kN/m on the spans that make each value
// worse (the generated variable rows pattern the spans). Support moments by
// the three-moment equation for span loads w1..w3 (L1 = 7.2, L2 = 8.4,
// L3 = 7.2 m, hogging positive): 2 MB (L1 + L2) + MC L2 = (w1 L1^3 + w2
// L2^3) / 4 and MB L2 + 2 MC (L2 + L3) = (w2 L2^3 + w3 L3^3) / 4; each
// value below is g's plus the share of q on each span that adds to it (the
// values are linear in the span loads). With the same w = 52.54 on every
// span (the figures in brackets) MB = MC = 6.098 w = 320.4 kNm.
// - Inner support B, span 2's point at its face 150 mm from B: B is a simple
//   support ("Fri", 300 mm) that does not restrain rotation, so the design
//   moment is the centre-line moment less F t/8 (EN 1992-1-1 5.3.2.2(4)),
//   F the reaction of the same arrangement. q on spans 1 and 2, span 3
//   empty: w1 = w2 = 52.54, w3 = 30.04 give MB = 339.9, MC = 247.8 kNm;
//   F = (w1 L1 / 2 + MB / L1) + (w2 L2 / 2 + (MB - MC) / L2) = 236.4 +
//   231.6 = 468.0 kN; MEd = 339.9 - 468.0 x 0.3 / 8 = 322.4 kNm (303.4 with
//   q everywhere; the face moment 339.9 - 231.6 x 0.15 + w2 0.15^2 / 2 =
//   305.8 would be 5 % on the unsafe side). MRd: 5 ø20 = 1571 mm2 at d =
//   545, the bottom 4 ø20 = 1257 mm2 at 55 from the compressed edge, web b =
//   300: the steel at 10 per mille, eps_c = 2.58 per mille, x = 112 mm,
//   MRd = 338.5 kNm; MEd / MRd = 0.95.
// - Span 1 at 2.8 m (near RA / w): M = RA x - w1 x^2 / 2, RA = w1 L1 / 2 -
//   MB / L1. q on spans 1 and 3, span 2 empty: MB = MC = 236.2 kNm, RA =
//   189.1 - 32.8 = 156.3 kN, M = 437.7 - 206.0 = 231.8 kNm (199.0 with q
//   everywhere; its moment shifted by |V| d is capped at the span's
//   greatest). MRd: 4 ø20 at d = 545, the top 2 ø20
//   at 55 (all but unstrained), flange b_eff = 300 + 2 min(0.2 x 600 + 0.1
//   l0, 0.2 l0, 600) = 1500 with l0 = 2 RA / w = 5.95 m (EN 1992-1-1
//   5.3.2.1; every l0 above 4.8 m gives it): eps_c = 1.14 per mille, x = 56 mm, MRd = 287.0 kNm; 0.81.
// - Shear at B, the face in span 1: VEd = w1 (L1 - 0.15) - RA, q on spans 1
//   and 2: 228.5 kN (225.8 with q everywhere; checked at the face). VRd,c = 0.12 k (100 rho fck)^(1/3) bw d
//   with k = 1 + sqrt(200 / 545) = 1.606, rho = 1571 / (300 x 545) = 0.0096:
//   90.9 kN < VEd, so the stirrups carry it: VRd,s = Asw / s z fywd cot(theta)
//   = 157.1 / 120 x 0.9 x 545 x 434.8 x 1.0 = 279.2 kN; VEd / VRd = 0.82.
// Tolerance 1 %: the forces follow from the statics alone; the engine's
// steel law rises by (k - 1) = 1 % over the yield plateau up to eps_uk and
// so adds about 0.3 % to MRd.
TEST(RcgCalcRun, TheExampleBeamsGoverningChecksByHand) {
  Girder g(1);
  RcgBuildExampleBeam(g.run);
  ScriptedMessageBox boxes;
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY, 0);
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  ASSERT_FLOAT_EQ(material->GetFloat(CBMatTvxRec::colFck), 25.0f);
  ASSERT_FLOAT_EQ(material->GetFloat(CBMatEuroRec::colEpsUd), 10.0f);
  const double fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15, bar = 3.14159265358979 * 100;
  const double gd = 1.2015 * 25, qd = 1.5 * 15, l1 = 7.2, l2 = 8.4, l3 = 7.2;
  // MB and MC of span loads w1, w2, w3 (hogging positive).
  auto supportMoments = [&](double w1, double w2, double w3, double& mb, double& mc) {
    const double a11 = 2 * (l1 + l2), a12 = l2, b1 = (w1 * l1 * l1 * l1 + w2 * l2 * l2 * l2) / 4;
    const double a21 = l2, a22 = 2 * (l2 + l3), b2 = (w2 * l2 * l2 * l2 + w3 * l3 * l3 * l3) / 4;
    mb = (b1 * a22 - a12 * b2) / (a11 * a22 - a12 * a21);
    mc = (a11 * b2 - a21 * b1) / (a11 * a22 - a12 * a21);
  };
  // The design moment at B (the centre-line moment less F t/8 with t = 0.3
  // m, F the reaction of the same loads), the moment at 2.8 m and the shear
  // at 7.05 m in span 1; each is linear in the span loads.
  auto values = [&](double w1, double w2, double w3) {
    double mb = 0, mc = 0;
    supportMoments(w1, w2, w3, mb, mc);
    const double ra = w1 * l1 / 2 - mb / l1, vb = w2 * l2 / 2 + (mb - mc) / l2;
    const double reaction = (w1 * l1 - ra) + vb;
    return std::array<double, 3>{mb - reaction * 0.3 / 8, ra * 2.8 - w1 * 2.8 * 2.8 / 2, w1 * 7.05 - ra};
  };
  std::array<double, 3> design = values(gd, gd, gd);
  for (int span = 0; span < 3; ++span) {
    const std::array<double, 3> q = values(span == 0 ? qd : 0, span == 1 ? qd : 0, span == 2 ? qd : 0);
    for (int i = 0; i < 3; ++i) design[i] += std::max(q[i], 0.0);
  }
  // The arrangements named above give the same: q on spans 1 and 2 for B,
  // on spans 1 and 3 for the span moment.
  EXPECT_NEAR(design[0], values(gd + qd, gd + qd, gd)[0], 1e-9);
  EXPECT_NEAR(design[1], values(gd + qd, gd, gd + qd)[1], 1e-9);
  EXPECT_NEAR(design[2], values(gd + qd, gd + qd, gd)[2], 1e-9);
  double mb = 0, mc = 0;
  supportMoments(gd + qd, gd + qd, gd + qd, mb, mc);
  ASSERT_NEAR(mb, 320.4, 0.1);  // q on every span
  ASSERT_NEAR(values(gd + qd, gd + qd, gd + qd)[0], 303.4, 0.1);
  auto resultsAt = [&g](int span, bool last) {
    const std::vector<CTvxTverrElem*> points = TvxRecordsOf<CTvxTverrElem>(g.Span(span)->GetSections());
    return DynamicDowncast<CStatikkBetTverrKB>((last ? points.back() : points.front())->GetStatikkObject());
  };

  // Inner support B, span 2's first point at its face.
  CStatikkBetTverrKB* support = resultsAt(1, false);
  ASSERT_FLOAT_EQ(support->GetSection()->GetX(), 150.0f);
  const double mSupport = design[0];
  EXPECT_NEAR(mSupport, 322.4, 0.1);
  const double mrdSupport = CapacityAtStrainLimits(5 * bar, 545, 4 * bar, 55, 300, fcd, fyd, 0.010) / 1e6;
  EXPECT_NEAR(mrdSupport, 338.5, 0.5);
  CTvxRecord* top = support->GetResult(RCG_LIST_MOMENT_TOP);
  EXPECT_NEAR(top->GetFloat(6), mSupport, 0.01 * mSupport);
  EXPECT_NEAR(top->GetFloat(2), mrdSupport, 0.01 * mrdSupport);
  EXPECT_NEAR(top->GetFloat(3), mSupport / mrdSupport, 0.01);

  // Span 1 at 2.8 m, near the greatest span moment.
  CStatikkBetTverrKB* mid = nullptr;
  for (CTvxTverrElem* p : TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections()))
    if (std::fabs(p->GetX() - 2800.0f) < 0.5f) mid = DynamicDowncast<CStatikkBetTverrKB>(p->GetStatikkObject());
  ASSERT_NE(mid, nullptr);
  const double mSpan = design[1];
  EXPECT_NEAR(mSpan, 231.8, 0.1);
  const double mrdSpan = CapacityAtStrainLimits(4 * bar, 545, 2 * bar, 55, 1500, fcd, fyd, 0.010) / 1e6;
  EXPECT_NEAR(mrdSpan, 287.0, 0.5);
  CTvxRecord* bottom = mid->GetResult(RCG_LIST_MOMENT_BOTTOM);
  EXPECT_NEAR(-bottom->GetFloat(6), mSpan, 0.01 * mSpan);
  EXPECT_NEAR(-bottom->GetFloat(2), mrdSpan, 0.01 * mrdSpan);
  EXPECT_NEAR(bottom->GetFloat(3), mSpan / mrdSpan, 0.01);
  // "Nødvendig armering i underkant" is the area MEd needs, not the whole
  // bars the design lays for it (those are 4 x 20 = 1257 mm2 here). By EN
  // 1992-1-1 3.1.7(3) (lambda 0.8, eta 1) over the effective flange, 1500
  // wide, d = 545: mu = 231.8e6 / (1500 x 545^2 x 14.17) = 0.0367, omega =
  // 1 - sqrt(1 - 2 mu) = 0.0374, x = omega d / 0.8 = 25 mm (within the
  // flange), z = d (1 - omega / 2) = 534.8 mm, As = MEd / (z fyd) = 231.8e6 /
  // (534.8 x 434.8) = 997 mm2. The program interpolates between the
  // capacities of 3 and 4 bars (parabola-rectangle law): within 1.5 %.
  const double mu = mSpan * 1e6 / (1500 * 545.0 * 545.0 * fcd), omega = 1 - std::sqrt(1 - 2 * mu);
  const double asNeeded = mSpan * 1e6 / (545 * (1 - omega / 2) * fyd);
  EXPECT_NEAR(asNeeded, 997, 2);
  ASSERT_TRUE(3 * bar < asNeeded && asNeeded <= 4 * bar);
  EXPECT_NEAR(mid->GetResult(RCG_LIST_REQUIRED_RESULT)->GetFloat(2), asNeeded, 0.015 * asNeeded);

  // Shear at B, span 1's last point at its face.
  CStatikkBetTverrKB* face = resultsAt(0, true);
  ASSERT_FLOAT_EQ(face->GetSection()->GetX(), 7050.0f);
  const double vEd = design[2];
  EXPECT_NEAR(vEd, 228.5, 0.1);
  const double d = 545, k = 1 + std::sqrt(200 / d), rho = 5 * bar / (300 * d);
  const double vrdc = 0.18 / 1.5 * k * std::cbrt(100 * rho * 25) * 300 * d / 1000;
  const double vrds = 2 * 78.54 / 120 * 0.9 * d * fyd / 1000;
  CTvxRecord* shear = face->GetResult(RCG_LIST_SHEAR);
  EXPECT_NEAR(std::fabs(shear->GetFloat(1)), vEd, 0.01 * vEd);
  EXPECT_NEAR(shear->GetFloat(5), vrdc, 0.01 * vrdc);
  EXPECT_NEAR(shear->GetFloat(6), vrds, 0.01 * vrds);
  EXPECT_NEAR(shear->GetFloat(3), vEd / vrds, 0.01);
  EXPECT_TRUE(boxes.Shown().empty());
}

// The generated combinations give the imposed load the row kind "Variabel
// feltvis": the concrete checks follow the worst arrangement of it at every
// section. An engineer who picks "Variabel total" on its rows loads every
// span at once and gets the smaller values of that single arrangement.
TEST(RcgCalcRun, TheExamplesImposedLoadIsPatternedUnlessItsRowsLoadEverySpan) {
  // 6.10b governs: G 0.89 x 1.35 = 1.2015 on every span (unfavourable
  // everywhere it acts here), Q 1.5 where it is unfavourable, else 0.
  const double gd = 1.2015 * 25, qd = 1.5 * 15, l1 = 7.2, l2 = 8.4;
  // Support moments by the three-moment equation (sagging positive, the
  // end supports free), loads q1, q3 on the end spans and q2 on span 2:
  //   2(l1 + l2) MB + l2 MC = -(q1 l1^3 + q2 l2^3) / 4
  //   l2 MB + 2(l1 + l2) MC = -(q2 l2^3 + q3 l1^3) / 4
  auto supports = [&](double q1, double q2, double q3, double& mb, double& mc) {
    const double a = 2 * (l1 + l2), b = l2;
    const double r1 = -(q1 * l1 * l1 * l1 + q2 * l2 * l2 * l2) / 4;
    const double r2 = -(q2 * l2 * l2 * l2 + q3 * l1 * l1 * l1) / 4;
    mb = (r1 * a - r2 * b) / (a * a - b * b);
    mc = (a * r2 - b * r1) / (a * a - b * b);
  };
  // B is a simple support 300 mm wide: the design moment is the centre-line
  // moment less F t/8 (EN 1992-1-1 5.3.2.2(4)) with the reaction of the
  // same arrangement, F = (w1 l1/2 - MB/l1) + (w2 l2/2 + (MC - MB)/l2).
  auto supportMoment = [&](double w1, double w2, double w3) {
    double mb = 0, mc = 0;
    supports(w1, w2, w3, mb, mc);
    const double reaction = (w1 * l1 / 2 - mb / l1) + (w2 * l2 / 2 + (mc - mb) / l2);
    return -mb - reaction * 0.3 / 8;
  };
  // The moment at x = 2.8 m in span 1, RA = w1 l1 / 2 + MB / l1.
  auto spanMoment = [&](double w1, double w2, double w3) {
    double mb = 0, mc = 0;
    supports(w1, w2, w3, mb, mc);
    const double ra = w1 * l1 / 2 + mb / l1, xm = 2.8;
    return ra * xm - w1 * xm * xm / 2;
  };
  auto resultsAt = [](Girder& g, int span, float x) -> CStatikkBetTverrKB* {
    for (CTvxTverrElem* p : TvxRecordsOf<CTvxTverrElem>(g.Span(span)->GetSections()))
      if (std::fabs(p->GetX() - x) < 0.5f) return DynamicDowncast<CStatikkBetTverrKB>(p->GetStatikkObject());
    return nullptr;
  };
  // The imposed load's rows of the ultimate combinations ("Ingen
  // dominerende" and "Nyttelast er dominerende").
  auto imposedRows = [](Girder& g) {
    CTvxRecord* imposed = g.run->GetLoadCases()->GetRecord(1);
    std::vector<CEnkKombTvxRec*> rows;
    for (CKombTvxRec* k : TvxRecordsOf<CKombTvxRec>(g.run->GetCombinations()))
      if (k->GetType() == TEK_COMB_ULS)
        for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(k->GetRows()))
          if (row->m_loadCase.GetTarget() == imposed) rows.push_back(row);
    return rows;
  };

  {
    SCOPED_TRACE("as generated, span by span");
    Girder g(1);
    RcgBuildExampleBeam(g.run);
    const std::vector<CEnkKombTvxRec*> rows = imposedRows(g);
    ASSERT_EQ(rows.size(), 2u);
    for (CEnkKombTvxRec* row : rows)
      EXPECT_EQ(row->GetInt(CEnkKombTvxRec::colKind), CEnkKombTvxRec::kindVariableBySpan);
    ScriptedMessageBox boxes;
    ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY, 0);
    // B: Q on spans 1 and 2, span 3 empty. MB = -183.2 (G) - 156.7 (Q) =
    // -339.9 (-320.4 with Q everywhere); F = 236.3 + 231.6 = 468.0 kN:
    // MEd = 339.9 - 468.0 x 0.3 / 8 = 322.4 kNm.
    double mb = 0, mc = 0;
    supports(gd + qd, gd + qd, gd, mb, mc);
    EXPECT_NEAR(mb, -339.9, 0.1);
    const double mSupport = supportMoment(gd + qd, gd + qd, gd);
    EXPECT_NEAR(mSupport, 322.4, 0.1);
    CStatikkBetTverrKB* face = resultsAt(g, 1, 150);
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->GetResult(RCG_LIST_MOMENT_TOP)->GetFloat(6), mSupport, 0.01 * mSupport);
    // Span 1 at 2.8 m: Q on spans 1 and 3, span 2 empty: MB = -236.2, RA =
    // 156.3 kN, M = 231.8 kNm.
    supports(gd + qd, gd, gd + qd, mb, mc);
    EXPECT_NEAR(mb, -236.2, 0.1);
    const double mSpan = spanMoment(gd + qd, gd, gd + qd);
    EXPECT_NEAR(mSpan, 231.8, 0.1);
    CStatikkBetTverrKB* mid = resultsAt(g, 0, 2800);
    ASSERT_NE(mid, nullptr);
    EXPECT_NEAR(-mid->GetResult(RCG_LIST_MOMENT_BOTTOM)->GetFloat(6), mSpan, 0.01 * mSpan);
    EXPECT_TRUE(boxes.Shown().empty());
  }
  {
    SCOPED_TRACE("rows set to Variabel total");
    Girder g(1);
    RcgBuildExampleBeam(g.run);
    const std::vector<CEnkKombTvxRec*> rows = imposedRows(g);
    ASSERT_EQ(rows.size(), 2u);
    for (CEnkKombTvxRec* row : rows) row->StoreInt(CEnkKombTvxRec::kindVariable, CEnkKombTvxRec::colKind);
    ScriptedMessageBox boxes;
    ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY, 0);
    // Q on every span, w = 52.54 kN/m: MB = MC = -320.4 kNm, F = w l1/2 +
    // 320.4/l1 + w l2/2 = 189.1 + 44.5 + 220.7 = 454.3 kN, MEd = 320.4 -
    // 454.3 x 0.3 / 8 = 303.4 kNm.
    const double w = gd + qd;
    const double mSupport = supportMoment(w, w, w);
    EXPECT_NEAR(mSupport, 303.4, 0.1);
    CStatikkBetTverrKB* face = resultsAt(g, 1, 150);
    ASSERT_NE(face, nullptr);
    EXPECT_NEAR(face->GetResult(RCG_LIST_MOMENT_TOP)->GetFloat(6), mSupport, 0.01 * mSupport);
    // Span 1: RA = 189.1 - 44.5 = 144.6 kN; at 2.8 m M = 404.9 - 206.0 =
    // 199.0 kNm, the greatest RA^2 / 2w = 199.1 at 2.75 m (the point at 2.8 m
    // carries it once its moment is shifted by |V| d).
    const double mSpan = spanMoment(w, w, w);
    EXPECT_NEAR(mSpan, 199.0, 0.1);
    CStatikkBetTverrKB* mid = resultsAt(g, 0, 2800);
    ASSERT_NE(mid, nullptr);
    EXPECT_NEAR(-mid->GetResult(RCG_LIST_MOMENT_BOTTOM)->GetFloat(6), mSpan, 0.01 * mSpan);
    EXPECT_TRUE(boxes.Shown().empty());
  }
}

TEST(RcgCalcRun, QuantitiesByHand) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 0, 0, 0, 0, 1, 0}, 1);
  ScriptedMessageBox boxes;
  EXPECT_EQ(ChoicesOf(g)->RunCalculation(), RCG_CALC_STATICS | RCG_CALC_QUANTITIES);
  CKMengdeKBRec* q = g.run->GetQuantities();
  ASSERT_NE(q, nullptr);
  // 300 x 600 over 12 m: 0.18 m2 x 12 m = 2.16 m3, all of it web.
  EXPECT_NEAR(q->Value(0), 2.16f, 0.001f);
  EXPECT_NEAR(q->Value(1), 2.16f, 0.001f);
  EXPECT_NEAR(q->Value(2), 0.0f, 1e-6f);
  // 3 x 314.16 + 3 x 201.06 mm2 over 12 m at 7850 kg/m3: 88.78 + 56.82 = 145.6 kg.
  EXPECT_NEAR(q->Value(3), 145.6f, 0.5f);
  EXPECT_GT(q->Value(4), 0.0f);
}

TEST(RcgCalcRun, CheckingWithoutBarDependentStepsNeedsNoBars) {
  Girder g(1);
  Beam(g);
  // Minimum reinforcement only, "Kontrollere": the statics run because none are stored.
  Choose(ChoicesOf(g), {0, 0, 1, 0, 0, 0, 0}, 1);
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_MINIMUM);
  EXPECT_TRUE(boxes.Shown().empty());
  // With the statics stored they are kept and still reported.
  g.doc.AddCalcState(bits);
  EXPECT_EQ(ChoicesOf(g)->RunCalculation(), RCG_CALC_STATICS | RCG_CALC_MINIMUM);
}

TEST(RcgCalcRun, MissingBarsOrStirrupsRefuseTheRun) {
  Girder g(1);
  Beam(g);
  Choose(ChoicesOf(g), {1, 0, 1, 0, 1, 0, 0}, 1);
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_RCG_NO_STIRRUPS));
    EXPECT_EQ(ChoicesOf(g)->RunCalculation(), 0);
  }
  // Bars only at the bottom, stirrups entered: the bars' message.
  EnterReinforcement(g);
  g.run->GetTopBars()->RemoveAll(0, nullptr);
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_RCG_NO_BARS));
    EXPECT_EQ(ChoicesOf(g)->RunCalculation(), 0);
  }
  // The silent checks of one tree node.
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 65, 1), 1);
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 65, 0), 0);
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 65, 2), 1);
  EXPECT_EQ(g.run->CheckReinforcementInput(false, false, 68, 0), 1);
}

TEST(RcgCalcRun, ComputingWithoutUltimateCombinationStopsAfterTheStatics) {
  Girder g(1);
  Beam(g, false);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_RCG_NO_ULS));
  EXPECT_EQ(ChoicesOf(g)->RunCalculation(), RCG_CALC_STATICS | RCG_CALC_MINIMUM);
  EXPECT_EQ(RcgGetCalcPhase(), 1);
}

TEST(RcgCalcRun, GeneratingOnlyProposesBarsFromTheMinimum) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 0, 0, 0, 0, 0, 0}, 0);
  // "Forslag ut fra min.arm.": the sections are designed for the minimum
  // alone and the proposal lays bars and stirrups for it, in place of the
  // entered ones.
  DynamicDowncast<CKGenArmKBRec>(g.run->GetGeneralReinforcement())->m_proposalMode = 1;
  ScriptedMessageBox boxes;
  const int bits = ChoicesOf(g)->RunCalculation();
  // No flange widths, no ULS section forces, minimum design only.
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_REINFORCEMENT);
  EXPECT_EQ(ChoicesOf(g)->m_compute, 1);
  EXPECT_EQ(g.run->GetProposalMode(), 1);
  ASSERT_GE(g.run->GetBottomBars()->GetCount(), 1);
  ASSERT_GE(g.run->GetStirrups()->GetCount(), 1);
  // Not the entered 3 ø20 along the whole beam any more.
  auto* first = DynamicDowncast<CKLArmSKBRec>(g.run->GetBottomBars()->GetRecord(0));
  EXPECT_FALSE(first->m_diameter == 20.0f && first->m_count == 3 && first->m_end - first->m_start > 11000.0f);
  EXPECT_TRUE(boxes.Shown().empty());
}

namespace {

// Parabola-rectangle stress block of a concrete up to C50/60 (EN 1992-1-1
// 3.1.7): resultant 0.8095 fcd b x acting 0.416 x below the compressed edge.
constexpr double kAlphaR = 0.8095, kBeta = 0.416;

// The tension area that carries M (N mm) at depth d with the steel yielding.
double RequiredArea(double m, double b, double d, double fcd, double fyd) {
  const double a = kBeta * kAlphaR * fcd * b, bq = kAlphaR * fcd * b * d;
  const double x = (bq - std::sqrt(bq * bq - 4 * a * m)) / (2 * a);
  return kAlphaR * fcd * b * x / fyd;
}

// MRd (N mm) of a tension area As at depth d, with a compression area As2
// at d2 from the compressed edge by strain compatibility (eps_cu2 = 3.5
// per mille, Es = 200 000, the tension steel yielding): the compression
// zone x by bisection on the equilibrium of forces.
double MomentCapacity(double as, double d, double as2, double d2, double b, double fcd, double fyd) {
  auto compressionSteel = [&](double x) { return std::clamp(200000.0 * 0.0035 * (x - d2) / x, -fyd, fyd); };
  double lo = 1, hi = d;
  for (int i = 0; i < 100; ++i) {
    const double x = (lo + hi) / 2;
    (kAlphaR * fcd * b * x + as2 * compressionSteel(x) > as * fyd ? hi : lo) = x;
  }
  const double x = (lo + hi) / 2;
  return kAlphaR * fcd * b * x * (d - kBeta * x) + as2 * compressionSteel(x) * (d - d2);
}

}  // namespace

TEST(RcgCalcRun, DesignAtMidSpanAndAtTheSupportFaceByHand) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 1);
  ScriptedMessageBox boxes;
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY, 0);
  // C25/30, B500: fcd = 0.85 x 25 / 1.5, fyd = 500 / 1.15; 300 x 600.
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  ASSERT_FLOAT_EQ(material->GetFloat(CBMatTvxRec::colFck), 25.0f);
  const double fcd = 0.85 * 25 / 1.5, fyd = 500 / 1.15, b = 300, h = 600;
  const double fctm = 0.3 * std::pow(25.0, 2.0 / 3.0);
  const double q = 20, l = 6000;  // N/mm and mm
  const double pi = 3.14159265358979;
  const std::vector<CTvxTverrElem*> points = TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections());
  ASSERT_GE(points.size(), 3u);
  struct Check {
    CTvxTverrElem* point;
    int momentList;      // the face in tension
    double barDiameter;  // of the required bars (general data) and the entered bars
  };
  // The section point nearest the largest span moment at 3L/8, and the
  // last one, at the face of the interior support.
  CTvxTverrElem* mid = points.front();
  for (CTvxTverrElem* p : points)
    if (std::fabs(p->GetX() - 0.375 * l) < std::fabs(mid->GetX() - 0.375 * l)) mid = p;
  const Check checks[] = {{mid, RCG_LIST_MOMENT_BOTTOM, 20}, {points.back(), RCG_LIST_MOMENT_TOP, 16}};
  for (const Check& c : checks) {
    const double x = c.point->GetX();
    // Two equal spans under q: M(x) = 3qL/8 x - q x^2 / 2 in the first span.
    // The interior support is a simple one ("Fri", 300 mm wide), which does
    // not restrain rotation: at its face the design moment is the centre-line
    // moment less FEd,sup t/8 (EN 1992-1-1 5.3.2.2(4)), qL²/8 - 1.25 qL t/8 =
    // 90 - 150 x 0.3 / 8 = 84.375 kNm, not the face moment 78.98 kNm.
    const bool atSupport = c.point == points.back();
    const double t = 300;
    const double m = atSupport ? q * l * l / 8 - 1.25 * q * l * t / 8 : std::fabs(3 * q * l / 8 * x - q * x * x / 2);
    auto* statics = DynamicDowncast<CStatikkBetTverrKB>(c.point->GetStatikkObject());
    CTvxRecord* moment = statics->GetResult(c.momentList);
    EXPECT_NEAR(std::fabs(moment->GetFloat(0)) * 1e6, m, 0.01 * m) << x;
    // The required bars: the fewest, at least two, covering the larger of
    // the area for M and the minimum 0.26 fctm / fyk b d (EN 1992-1-1
    // 9.2.1.1), at the depth of the required layer. The required area shown
    // is the area for M alone: the program finds it on its own capacity
    // curve (parabola-rectangle law, the other face's bars in compression),
    // the hand value with the rectangular block and no compression bars,
    // within 3 % of each other (218 and 214 mm2 at mid-span, 372 and 362 mm2
    // at the support, whose moment the program also takes 1 % apart).
    const bool bottom = c.momentList == RCG_LIST_MOMENT_BOTTOM;
    CTvxRecordList* required = *c.point->GetListSlot(bottom ? BET_LIST_REQUIRED_BOTTOM : BET_LIST_REQUIRED_TOP);
    ASSERT_TRUE(required && required->GetCount() > 0);
    const double d = h - required->GetRecord(0)->GetFloat(CBTArmSTvxRec::colEdgeDistance);
    const double asMin = std::max(0.26 * fctm / 500 * b * d, 0.0013 * b * d);
    const double bar = pi / 4 * c.barDiameter * c.barDiameter;
    const double forMoment = RequiredArea(m, b, d, fcd, fyd);
    const double bars = std::max(2.0, std::ceil(std::max(forMoment, asMin) / bar));
    EXPECT_NEAR(dynamic_cast<CBTArmeringRec*>(required)->GetTotalArea(), bars * bar, 0.01 * bars * bar) << x;
    CTvxRecord* result = statics->GetResult(RCG_LIST_REQUIRED_RESULT);
    EXPECT_NEAR(result->GetFloat(bottom ? 2 : 3), forMoment, 0.03 * forMoment) << x;
    // MRd of the entered bars: 3 x 20 at level 550 and 3 x 16 at level 50,
    // both 50 mm from their faces; the other face's bars in compression.
    const double bottomBars = 3 * pi / 4 * 400, topBars = 3 * pi / 4 * 256;
    const double mrd = bottom ? MomentCapacity(bottomBars, h - 50, topBars, 50, b, fcd, fyd)
                              : MomentCapacity(topBars, h - 50, bottomBars, 50, b, fcd, fyd);
    EXPECT_NEAR(std::fabs(moment->GetFloat(2)) * 1e6, mrd, 0.01 * mrd) << x;
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

// A document of version 622 was written before the shear utilisations
// (columns 8 and 9), the crack list's stress utilisation (column 14) and the
// stress list 1348 existed: it opens with those at their initial values,
// every other result as it was stored, until the next calculation.
TEST(RcgCalcResults, AVersion622FileOpensWithoutTheLaterUtilisations) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Choose(ChoicesOf(g), {1, 1, 1, 1, 1, 1, 1}, 1);
  ScriptedMessageBox boxes;
  ASSERT_NE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CRACKS, 0);
  auto resultsAt = [&g](int listId) {
    std::vector<std::vector<float>> values;
    for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(g.Span(0)->GetSections())) {
      auto* statics = DynamicDowncast<CStatikkBetTverrKB>(point->GetStatikkObject());
      auto* result = statics ? DynamicDowncast<CRcgValuesRec>(statics->GetResult(listId)) : nullptr;
      std::vector<float> row;
      for (int c = 0; result && c < 15; ++c) row.push_back(result->Value(c));
      values.push_back(row);
    }
    return values;
  };
  const auto shear = resultsAt(RCG_LIST_SHEAR), crack = resultsAt(RCG_LIST_CRACK);
  ASSERT_FALSE(shear.empty());
  bool later = false;
  for (const auto& row : shear) later |= row.at(8) != 0 || row.at(9) != 0;
  EXPECT_TRUE(later) << "the run wrote no shear utilisation to lose";
  g.doc.SetFileVersion(622);
  std::vector<BYTE> bytes;
  {
    CTvxOlderFormatScope older;
    bytes = tvxtest::StoreRecordTree(*g.run, g.doc);
  }
  g.run = tvxtest::ReloadRecordTree<CBetBjelkeTvxRec>(g.doc, bytes);
  const auto shear622 = resultsAt(RCG_LIST_SHEAR), crack622 = resultsAt(RCG_LIST_CRACK);
  const auto stress622 = resultsAt(RCG_LIST_STRESS);
  ASSERT_EQ(shear622.size(), shear.size());
  for (size_t i = 0; i < shear.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(shear622[i].size(), 15u);
    ASSERT_EQ(crack622[i].size(), 15u);
    for (int c = 0; c < 15; ++c) {
      EXPECT_FLOAT_EQ(shear622[i][c], c == 8 || c == 9 ? 0.0f : shear[i][c]) << "shear " << c;
      EXPECT_FLOAT_EQ(crack622[i][c], c == 14 ? 0.0f : crack[i][c]) << "crack " << c;
    }
    // The stress list was not in the file: the point makes its one record new.
    ASSERT_EQ(stress622[i].size(), 15u);
    for (float v : stress622[i]) EXPECT_FLOAT_EQ(v, 0.0f);
  }
}

namespace {

// A general reinforcement record whose generation succeeds (entering the
// bars it is given) or fails, and whose end anchorage fails.
class ProposingData : public CKGenArmKBRec {
 public:
  bool GenerateBars() override {
    if (!generate) return false;
    generate(*root);
    return true;
  }
  bool GenerateEndAnchorage() override { return false; }
  std::function<void(Girder&)> generate;
  Girder* root = nullptr;
};

ProposingData* Propose(Girder& g) {
  CTvxRecordList* list = *g.run->GetConcreteMaterial()->GetListSlot(BET_LIST_REINFORCEMENT_DATA);
  list->RemoveAll(0, nullptr);
  auto* data = new ProposingData;
  data->root = &g;
  list->Append(data, 0, nullptr);
  return data;
}

}  // namespace

TEST(RcgCalcGeneration, AStoppedGenerationGivesTheEnteredBarsBack) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  Propose(g);
  ASSERT_EQ(g.run->GetProposalMode(), 0);
  Choose(ChoicesOf(g), {1, 0, 0, 1, 0, 0, 0}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_RCG_GENERATION_FAILED));
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_ULS_FORCES | RCG_CALC_REQUIRED | RCG_CALC_PLACED);
  ASSERT_EQ(g.run->GetBottomBars()->GetCount(), 1);
  ASSERT_EQ(g.run->GetTopBars()->GetCount(), 1);
  ASSERT_EQ(g.run->GetStirrups()->GetCount(), 2);
  auto* bar = DynamicDowncast<CKLArmSKBRec>(g.run->GetBottomBars()->GetRecord(0));
  EXPECT_FLOAT_EQ(bar->m_diameter, 20.0f);
  EXPECT_EQ(bar->m_count, 3);
  EXPECT_FLOAT_EQ(bar->m_end, 12000.0f);
  auto* stirrup = DynamicDowncast<CKLArmBKBRec>(g.run->GetStirrups()->GetRecord(1));
  EXPECT_EQ(stirrup->GetSpan(), g.Span(1));
  EXPECT_FLOAT_EQ(stirrup->m_spacing, 200.0f);
}

TEST(RcgCalcGeneration, GeneratedBarsReplaceTheEnteredOnesAndAFailedAnchorageWarns) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  ProposingData* data = Propose(g);
  data->generate = [](Girder& girder) {
    AddBarRun(girder.run->GetBottomBars(), 16, 4, 550, 0);
    AddBarRun(girder.run->GetTopBars(), 16, 3, 50, 0);
    AddSpanStirrups(girder, 8, 25, 250);
  };
  Choose(ChoicesOf(g), {1, 0, 0, 1, 0, 0, 0}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_RCG_ANCHORAGE_FAILED));
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_ULS_FORCES | RCG_CALC_REQUIRED | RCG_CALC_PLACED);
  ASSERT_EQ(g.run->GetBottomBars()->GetCount(), 1);
  EXPECT_FLOAT_EQ(DynamicDowncast<CKLArmSKBRec>(g.run->GetBottomBars()->GetRecord(0))->m_diameter, 16.0f);
  EXPECT_EQ(g.run->GetStirrups()->GetCount(), 2);
}

// Generated bars that the capacity check cannot check (no top bars over the
// inner support, where the moment is negative: the section engine finds no
// tension steel there) warn with the generation's capacity message, not
// with the end anchorage's; the run goes on without the capacity bit.
TEST(RcgCalcGeneration, ACapacityCheckFailingAfterGenerationWarnsWithItsOwnMessage) {
  Girder g(1);
  Beam(g);
  EnterReinforcement(g);
  ProposingData* data = Propose(g);
  data->generate = [](Girder& girder) {
    AddBarRun(girder.run->GetBottomBars(), 20, 3, 550, 0);
    AddSpanStirrups(girder, 10, 35, 200);
  };
  Choose(ChoicesOf(g), {1, 0, 0, 1, 0, 0, 0}, 0);
  ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(20004) + "\n" + "Ønsker du mer informasjon?", IDNO);
  boxes.ExpectText(TvxLoadString(IDS_RCG_CAPACITY_FAILED));
  const int bits = ChoicesOf(g)->RunCalculation();
  EXPECT_EQ(bits, RCG_CALC_STATICS | RCG_CALC_ULS_FORCES | RCG_CALC_REQUIRED | RCG_CALC_PLACED);
  for (const ScriptedMessageBox::Box& box : boxes.Shown()) EXPECT_NE(box.text, TvxLoadString(IDS_RCG_ANCHORAGE_FAILED));
  // The generated bars stand.
  ASSERT_EQ(g.run->GetBottomBars()->GetCount(), 1);
  EXPECT_EQ(g.run->GetTopBars()->GetCount(), 0);
}

namespace {
RcgErrorInfo g_shownInfo;
int ShowInfo(const RcgErrorInfo& info) {
  g_shownInfo = info;
  return 7;
}
}  // namespace

TEST(RcgCalcMessages, SectionEngineMessagesOfferWhereTheSectionFailed) {
  Girder g(1);
  TekSectionMessage section{.valueCount = 4, .values = {942.6f, 40, 402.1f, 42}, .member = 2, .position = 1500};
  const std::string text = TvxLoadString(20001) + "\n" + "Ønsker du mer informasjon?";
  RcgSetErrorInfoDialog(&ShowInfo);
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(text, IDNO);
    EXPECT_EQ(g.run->ReportCalcError(20001, MB_OK | MB_ICONERROR, nullptr, 0, &section), 1);
    EXPECT_EQ(boxes.Shown().front().type, static_cast<UINT>(MB_YESNO | MB_ICONERROR));
  }
  {
    ScriptedMessageBox boxes;
    boxes.ExpectText(text, IDYES);
    EXPECT_EQ(g.run->ReportCalcError(20001, MB_OK | MB_ICONERROR, nullptr, 0, &section), 7);
    EXPECT_EQ(g_shownInfo.Texts(), (std::vector<std::string>{"2", "1500", "943", "40", "402", "42"}));
  }
  RcgSetErrorInfoDialog(nullptr);
  {
    // The run's own messages are plain boxes.
    ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_RCG_STATICS_FAILED));
    g.run->ReportCalcError(IDS_RCG_STATICS_FAILED, MB_OK | MB_ICONERROR);
  }
}

TEST(RcgCalcMessages, TheSectionEngineMessagesOfTheRunHaveTheirTexts) {
  // Every status and warning text the section engine hands the run: a box
  // with an empty text would tell the user nothing.
  const std::pair<UINT, const char*> texts[] = {
      {20000, "For stor betongtøyning"},
      {20001, "For stor ståltøyning"},
      {20002, "Flyting i hele tverrsnittet"},
      {20003, "Iterasjonen konvergerer ikke"},
      {20004, "Strekkarmering mangler"},
      {20005, "Dekker kan ikke ha bøylearmering"},
      {20006, "Nødvendig armering rommes ikke"},
      {20008, "Strekkarmeringen ligger delvis utenfor bjelken"},
      {20021, "Trykkbruddkapasiteten overskredet"},
      {20022, "Momentkapasiteten er overskredet"},
      {20023, "Skjærkapasiteten er overskredet"},
      {20024, "Risskapasiteten er overskredet"},
      {20025, "For stor midlere tøyning i tverrsnittet (> (epscu + epsc0)/2)"},
      {20034, "Tverrsnittet må regnes med trykkarmering."},
      {20035, "Tverrsnittet trenger mer trykkarmering."},
      {20041, "Determinanten er lik null for beskjedne krefter"},
      {20042, "Iterasjonen konvergerer ikke for beskjedne krefter"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(TvxLoadString(id), text) << id;
}

namespace {
// A document that notes each warning the run raises instead of showing it.
class NotingDocument : public CHvnDocument {
 public:
  UINT GetWarningMessageId(UINT bit, int) override {
    raised |= bit;
    return 0;
  }
  UINT raised = 0;
};
}  // namespace

// A new document designed at once: the statics lays the section points in
// this very run, and the generation's intermediate checks of its first bars
// must stay as quiet on them as on the sections of a beam calculated before.
// "Momentkapasiteten er overskredet" comes only from a final check that a
// section fails.
TEST(RcgCalcRun, ANewBeamsFirstDesignRunWarnsOnlyOfItsFinalChecks) {
  rcgfix::GirderOf<NotingDocument> g(1);
  RcgBuildExampleBeam(g.run);
  auto* choices = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  ASSERT_NE(choices, nullptr);
  choices->m_statics = 1;
  choices->m_required = 1;
  choices->m_capacity = 1;
  choices->m_mode = 0;
  AnyMessageBox boxes;
  const int bits = choices->RunCalculation();
  ASSERT_TRUE(bits & RCG_CALC_CAPACITY);
  float worst = 0;
  for (int span = 0; span < g.run->GetSpans()->GetCount(); ++span)
    for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(g.Span(span)->GetSections()))
      if (auto* statics = DynamicDowncast<CStatikkBetTverrKB>(point->GetStatikkObject()))
        for (int list : {RCG_LIST_MOMENT_TOP, RCG_LIST_MOMENT_BOTTOM})
          worst = std::max(worst, statics->GetResult(list)->GetFloat(3));
  EXPECT_GT(worst, 0.0f);
  EXPECT_EQ((g.doc.raised & BET_WARN_MOMENT_EXCEEDED) != 0, worst > 1.0f) << "largest utilisation " << worst;
}

// The section summary carries the strut utilisation VEd/VRd,max of the
// shear table (its column 9), at every point of the checked example.
TEST(RcgCalcRun, TheSectionSummaryShowsTheStrutUtilisationOfTheShearTable) {
  Girder g(1);
  RcgBuildExampleBeam(g.run);
  ScriptedMessageBox boxes;
  ASSERT_TRUE(ChoicesOf(g)->RunCalculation() & RCG_CALC_CAPACITY);
  float largest = 0;
  for (int span = 0; span < 3; ++span)
    for (CTvxTverrElem* point : TvxRecordsOf<CTvxTverrElem>(g.Span(span)->GetSections())) {
      auto* statics = DynamicDowncast<CStatikkBetTverrKB>(point->GetStatikkObject());
      ASSERT_NE(statics, nullptr);
      const float strut = statics->GetResult(RCG_LIST_SHEAR)->GetFloat(4);
      EXPECT_FLOAT_EQ(statics->GetResult(RCG_LIST_SECTION_SUMMARY)->GetFloat(9), strut) << "at " << point->GetX();
      largest = std::max(largest, strut);
    }
  // VEd/VRd,max with cot θ = 1: VRd,max = αcw bw z ν1 fcd / 2; near the inner
  // supports about 150 kN against 0.9·545·300·0.54·14.2/2 ≈ 564 kN, so some
  // tenths, never nothing.
  EXPECT_GT(largest, 0.1f);
  EXPECT_LT(largest, 1.0f);
}
