// The continuous-beam statics against hand solutions: the three-moment
// equation for equal spans, a clamped end, a rotational spring, a
// cantilever, the deflection of a single span, superposition of a
// combination's rows, the combination generator and the validation messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"
#include "framework/records/change_view.h"
#include "framework/records/undo.h"
#include "platform/core/exceptions.h"
#include "platform/core/services.h"
#include "tests/statics/beam_fixture.h"
#include "tests/support/record_archive_util.h"
#include "tests/support/scripted_message_box.h"

using namespace beamfix;

namespace solverbeam {

constexpr float kE = 20000.0f;  // N/mm2, the material's default
constexpr float kI = 5.4e9f;    // mm4, the geometry's default
constexpr double kQ = 10.0;     // kN/m = N/mm

struct Beam : BeamModel {
  // Equal spans of length l with a uniform load q on every span in one
  // permanent case, and one ULS combination of that case with factors 1.
  Beam(int spans, float l) {
    geometry = AppendGeometry();
    for (int i = 0; i < spans; ++i) AppendSpan(l);
    loadCase = AppendLoadCase();
    loadCase->StoreString("G", CLastTvxRec::colName);
  }
  void LoadAllSpans(double q) {
    for (int i = 0; i < SpanCount(); ++i) AppendLoad(loadCase, BEAM_LOAD_UNIFORM, Span(i), 0, 0, float(q));
  }
  CKombKBRec* AddCombination(int type, const char* name) { return CBeamBuilder(run).AddCombination(type, name); }
  CKombKBRec* UnitCombination(int type = TEK_COMB_ULS) {
    CKombKBRec* c = AddCombination(type, type == TEK_COMB_ULS ? "ULS" : "SLS");
    CBeamBuilder::AddRow(c, loadCase,
                         {.gammaMax = 1.0f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
    return c;
  }
  int Run(bool statics, bool deflections) {
    auto* request = static_cast<CStaBjeBerRec*>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    request->StoreBool(statics, CStaBjeBerRec::colStatics);
    request->StoreBool(deflections, CStaBjeBerRec::colDeflections);
    return request->RunCalculation();
  }
  // The group values of a combination at section `s` of span `span`.
  const float* Groups(int span, int s, CKombTvxRec* c) {
    auto* section = static_cast<CTvxTverrElem*>(Span(span)->GetSections()->GetRecord(s));
    return BeamSectionGroups(section->FindCombinationRecord(c));
  }
  int SectionCount(int span) { return Span(span)->GetSections()->GetCount(); }
  // Force (N) of the load-case reaction at node i.
  float CaseReaction(int node) {
    auto* r = DynamicDowncast<COpplLKreftKBRec>(Node(node)->FindReactionRecord(loadCase));
    return r ? r->m_values[1] : -1.0f;
  }
  // Least (most sagging) group-B moment over a span, kNm.
  float SpanMinimum(int span, CKombTvxRec* c) {
    float least = 1e30f;
    for (int s = 0; s < SectionCount(span); ++s) least = std::min(least, Groups(span, s, c)[BEAM_GROUP_B]);
    return least;
  }

  CTGeomKBRec* geometry;
  CLastKBRec* loadCase;
};

double Knm(double nmm) { return nmm / 1e6; }

TEST(BeamStatics, TwoEqualSpansByThreeMoments) {
  const double l = 5000;
  Beam beam(2, float(l));
  beam.LoadAllSpans(kQ);
  CKombKBRec* c = beam.UnitCombination();
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  // Support moment qL^2/8, hogging: positive inside, shown negated.
  const float* atSupport = beam.Groups(0, beam.SectionCount(0) - 1, c);
  EXPECT_NEAR(atSupport[BEAM_GROUP_A], Knm(kQ * l * l / 8), 0.01);
  auto* first = static_cast<CTvxTverrElem*>(beam.Span(0)->GetSections()->GetRecord(0));
  EXPECT_TRUE(first->FindCombinationRecord(c)->GetColumnFlags(2) & TVX_CF_NEGATED);
  // Reactions 3/8, 10/8, 3/8 qL (N).
  EXPECT_NEAR(beam.CaseReaction(0), 3.0 / 8 * kQ * l, 1.0);
  EXPECT_NEAR(beam.CaseReaction(1), 10.0 / 8 * kQ * l, 1.0);
  EXPECT_NEAR(beam.CaseReaction(2), 3.0 / 8 * kQ * l, 1.0);
  // Span maximum 9qL^2/128 at 3L/8; the sections at every L/20 catch it within 0.5 %.
  EXPECT_NEAR(beam.SpanMinimum(0, c), -Knm(9 * kQ * l * l / 128), 0.005 * Knm(9 * kQ * l * l / 128));
  // The span summary of the combination carries the same.
  auto* summary = DynamicDowncast<CFeltKreftKBRec>(TekFindByOwner(beam.Span(0)->GetList(TEK_LIST_SPAN_FORCES), c));
  ASSERT_NE(summary, nullptr);
  EXPECT_NEAR(summary->m_endMoment, Knm(kQ * l * l / 8), 0.01);
  EXPECT_NEAR(summary->m_startMoment, 0.0, 0.01);
  // In the tree it shows results while the document holds the statics bit.
  beam.doc.SetCalcState(BEAM_RESULT_STATICS);
  EXPECT_EQ(summary->GetViewCalcState(nullptr), BEAM_RESULT_STATICS);
  beam.doc.SetCalcState(0);
  EXPECT_EQ(summary->GetViewCalcState(nullptr), 0);
}

TEST(BeamStatics, ThreeEqualSpansInnerSupports) {
  const double l = 6000;
  Beam beam(3, float(l));
  beam.LoadAllSpans(kQ);
  CKombKBRec* c = beam.UnitCombination();
  ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  // Three moments: M1 = M2 = qL^2/10.
  EXPECT_NEAR(beam.Groups(0, beam.SectionCount(0) - 1, c)[BEAM_GROUP_A], Knm(0.1 * kQ * l * l), 0.01);
  EXPECT_NEAR(beam.Groups(1, beam.SectionCount(1) - 1, c)[BEAM_GROUP_A], Knm(0.1 * kQ * l * l), 0.01);
  // Reactions 0.4, 1.1, 1.1, 0.4 qL.
  EXPECT_NEAR(beam.CaseReaction(0), 0.4 * kQ * l, 1.0);
  EXPECT_NEAR(beam.CaseReaction(1), 1.1 * kQ * l, 1.0);
}

TEST(BeamStatics, ClampedEndTakesThePropMoment) {
  const double l = 4000;
  Beam beam(1, float(l));
  beam.Node(0)->StoreInt(BEAM_SUPPORT_CLAMPED, CKnuteOpplKBElem::colType);
  beam.LoadAllSpans(kQ);
  CKombKBRec* c = beam.UnitCombination();
  ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  // Propped cantilever: qL^2/8 at the clamp, reactions 5/8 and 3/8 qL.
  EXPECT_NEAR(beam.Groups(0, 0, c)[BEAM_GROUP_A], Knm(kQ * l * l / 8), 0.01);
  EXPECT_NEAR(beam.CaseReaction(0), 5.0 / 8 * kQ * l, 1.0);
  EXPECT_NEAR(beam.CaseReaction(1), 3.0 / 8 * kQ * l, 1.0);
}

TEST(BeamStatics, RotationalSpringTakesItsShare) {
  const double l = 4000;
  Beam beam(1, float(l));
  // k = 3EI/L: the end moment is qL^2/8 x 1/(1 + 3EI/(kL)) = qL^2/16.
  const double k = 3.0 * kE * kI / l;
  beam.Node(0)->StoreInt(BEAM_SUPPORT_SPRING, CKnuteOpplKBElem::colType);
  beam.Node(0)->StoreFloat(float(k), CKnuteOpplKBElem::colSpring);
  beam.LoadAllSpans(kQ);
  CKombKBRec* c = beam.UnitCombination();
  ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  EXPECT_NEAR(beam.Groups(0, 0, c)[BEAM_GROUP_A], Knm(kQ * l * l / 16), 0.02);
  // The spring's part of the support moment is the whole of it.
  auto* r = DynamicDowncast<COpplLKreftKBRec>(beam.Node(0)->FindReactionRecord(beam.loadCase));
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(std::abs(r->m_values[2]), kQ * l * l / 16, 0.002 * kQ * l * l / 16);
}

TEST(BeamStatics, CantileverTipLoad) {
  Beam beam(2, 4000.0f);
  beam.SetLength(beam.Span(1), 1000.0f);
  beam.Node(2)->StoreInt(BEAM_SUPPORT_CANTILEVER, CKnuteOpplKBElem::colType);
  // P = 10 kN at the tip, a = 1000 mm: M_B = P a = 10 kNm hogging;
  // reactions R_A = -P a/L = -2.5 kN, R_B = P (1 + a/L) = 12.5 kN.
  Beam::AppendLoad(beam.loadCase, BEAM_LOAD_POINT, beam.Span(1), 1000.0f, 0, 10.0f);
  CKombKBRec* c = beam.UnitCombination();
  ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  EXPECT_NEAR(beam.Groups(1, 0, c)[BEAM_GROUP_A], 10.0, 0.01);
  EXPECT_NEAR(beam.Groups(0, beam.SectionCount(0) - 1, c)[BEAM_GROUP_A], 10.0, 0.01);
  EXPECT_NEAR(beam.CaseReaction(0), -2500.0, 1.0);
  EXPECT_NEAR(beam.CaseReaction(1), 12500.0, 1.0);
}

TEST(BeamStatics, SingleSpanMidDeflection) {
  const double l = 5000;
  Beam beam(1, float(l));
  beam.LoadAllSpans(kQ);
  beam.UnitCombination(TEK_COMB_ULS);
  CKombKBRec* sls = beam.UnitCombination(TEK_COMB_CHARACTERISTIC);
  ASSERT_EQ(beam.Run(true, true), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  // 5 q L^4 / (384 E I), sagging (negative inside, shown negated).
  const double expected = 5 * kQ * l * l * l * l / (384.0 * kE * kI);
  auto* mid = static_cast<CTvxTverrElem*>(beam.Span(0)->GetSections()->GetRecord(beam.SectionCount(0) / 2));
  ASSERT_NEAR(mid->GetX(), l / 2, 1.0);
  auto* w = DynamicDowncast<CTverrForskyKBRec>(TekFindByOwner(mid->GetList(TEK_LIST_SLS_DISPLACEMENTS), sls));
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->GetValue(1), -expected, 0.01 * expected);
  // The span's deflection record holds the same as its least value.
  auto* span = DynamicDowncast<CForskyFeltKBRec>(TekFindByOwner(beam.Span(0)->GetList(TEK_LIST_SPAN_DEFLECTIONS), sls));
  ASSERT_NE(span, nullptr);
  EXPECT_NEAR(span->m_min, -expected, 0.01 * expected);
}

TEST(BeamStatics, CantileverTipDeflectionFollowsTheSpanBeside) {
  const double l = 4000, a = 1000, p = 10000;  // mm, mm, N
  Beam beam(2, float(l));
  beam.SetLength(beam.Span(1), float(a));
  beam.Node(2)->StoreInt(BEAM_SUPPORT_CANTILEVER, CKnuteOpplKBElem::colType);
  Beam::AppendLoad(beam.loadCase, BEAM_LOAD_POINT, beam.Span(1), float(a), 0, float(p / 1000));
  beam.UnitCombination(TEK_COMB_ULS);
  CKombKBRec* sls = beam.UnitCombination(TEK_COMB_CHARACTERISTIC);
  ASSERT_EQ(beam.Run(true, true), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  // Overhang with a tip load: the tip moves P a^2 (L + a) / (3 E I); the
  // span beside it moves the other way.
  const double expected = p * a * a * (l + a) / (3.0 * kE * kI);
  auto* tip = static_cast<CTvxTverrElem*>(beam.Span(1)->GetSections()->GetRecord(beam.SectionCount(1) - 1));
  auto* w = DynamicDowncast<CTverrForskyKBRec>(TekFindByOwner(tip->GetList(TEK_LIST_SLS_DISPLACEMENTS), sls));
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(std::abs(w->GetValue(1)), expected, 0.02 * expected);
  auto* mid = static_cast<CTvxTverrElem*>(beam.Span(0)->GetSections()->GetRecord(beam.SectionCount(0) / 2));
  auto* wMid = DynamicDowncast<CTverrForskyKBRec>(TekFindByOwner(mid->GetList(TEK_LIST_SLS_DISPLACEMENTS), sls));
  ASSERT_NE(wMid, nullptr);
  EXPECT_LT(wMid->GetValue(1) * w->GetValue(1), 0.0f);
  // At the common support the overhang starts from zero.
  auto* root = static_cast<CTvxTverrElem*>(beam.Span(1)->GetSections()->GetRecord(0));
  EXPECT_NEAR(
      DynamicDowncast<CTverrForskyKBRec>(TekFindByOwner(root->GetList(TEK_LIST_SLS_DISPLACEMENTS), sls))->GetValue(1),
      0.0, 1e-6);
}

TEST(BeamStatics, CombinationEqualsHandSuperpositionOfItsRows) {
  const double l = 5000;
  Beam beam(2, float(l));
  beam.LoadAllSpans(kQ);
  CLastKBRec* live = beam.AppendLoadCase();
  Beam::AppendLoad(live, BEAM_LOAD_UNIFORM, beam.Span(0), 0, 0, 5.0f);
  CKombKBRec* c = beam.AddCombination(TEK_COMB_ULS, "ULS");
  CBeamBuilder::AddRow(c, beam.loadCase,
                       {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  CBeamBuilder::AddRow(c, live,
                       {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 0.7f, .kind = CEnkKombTvxRec::kindVariable});
  ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  // At every section: A = each case's moment with its unfavourable factor
  // where positive and its favourable one where not.
  for (int s = 0; s < beam.SectionCount(1); ++s) {
    auto* section = static_cast<CTvxTverrElem*>(beam.Span(1)->GetSections()->GetRecord(s));
    const double g = section->FindLoadCaseRecord(beam.loadCase)->GetFloat(1) / 1e6;
    const double q = section->FindLoadCaseRecord(live)->GetFloat(1) / 1e6;
    const double a = (g > 0 ? 1.35 : 1.0) * g + (q > 0 ? 1.05 : 0.0) * q;
    const double b = (g > 0 ? 1.0 : 1.35) * g + (q > 0 ? 0.0 : 1.05) * q;
    EXPECT_NEAR(beam.Groups(1, s, c)[BEAM_GROUP_A], a, 1e-3) << s;
    EXPECT_NEAR(beam.Groups(1, s, c)[BEAM_GROUP_B], b, 1e-3) << s;
  }
}

TEST(BeamStatics, PerSpanRowTakesEachSpanByItsEffect) {
  const double l = 5000;
  Beam beam(2, float(l));
  beam.LoadAllSpans(kQ);
  CKombKBRec* c = beam.AddCombination(TEK_COMB_ULS, "ULS");
  CBeamBuilder::AddRow(c, beam.loadCase,
                       {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariableBySpan});
  ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  // Span 0 loaded alone gives the sagging maximum of a two-span beam with
  // one span loaded: M(x) = -R x + q x^2/2, R = 7/16 qL, least at x = 7L/16:
  // -49/512 qL^2; times 1.5.
  EXPECT_NEAR(beam.SpanMinimum(0, c), -1.5 * Knm(49.0 / 512 * kQ * l * l), 0.01 * 1.5 * Knm(49.0 / 512 * kQ * l * l));
  // The scratch lists are empty again.
  EXPECT_EQ(beam.run->GetModelList(TEK_LIST_SCRATCH_COMBINATIONS)->GetCount(), 0);
  EXPECT_EQ(beam.run->GetModelList(TEK_LIST_SCRATCH_LOAD_CASES)->GetCount(), 0);
}

// Cancel pressed at the n-th moment the calculation lets an event through.
int g_pumpsLeft = -1;
int g_pumps = 0;
void CancelAtCountedPump() {
  ++g_pumps;
  if (g_pumpsLeft > 0 && --g_pumpsLeft == 0) TvxCancelRequested = true;
}

// Runs the statics with Cancel pressed at pump `at` (0: never); answers
// whether the run was cancelled.
bool RunCancelledAt(Beam& beam, int at) {
  g_pumpsLeft = at;
  g_pumps = 0;
  TvxSetEventPump(&CancelAtCountedPump);
  TvxSetProgressWindow(reinterpret_cast<CWnd*>(&g_pumps));
  bool cancelled = false;
  try {
    beam.Run(true, false);
  } catch (const CUserException&) {
    cancelled = true;
  }
  TvxSetProgressWindow(nullptr);
  TvxSetEventPump(nullptr);
  g_pumpsLeft = -1;
  return cancelled;
}

TEST(BeamStatics, ACancelledRunLeavesNoScratchRecordsBehind) {
  Beam beam(2, 5000.0f);
  // A trapezoid over the inner support is split into pieces during the pass,
  // and the case is taken span by span as well.
  Beam::AppendLoad(beam.loadCase, BEAM_LOAD_TRAPEZOID, beam.Span(0), 4000, 2000, 10, 10);
  CKombKBRec* c = beam.AddCombination(TEK_COMB_ULS, "ULS");
  CBeamBuilder::AddRow(c, beam.loadCase,
                       {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariableBySpan});
  ASSERT_FALSE(RunCancelledAt(beam, 0));
  ASSERT_FALSE(RunCancelledAt(beam, 0));
  const int pumps = g_pumps;
  ASSERT_GT(pumps, 20);
  // Cancel at moments spread over the whole run, the last one included.
  int cancelled = 0;
  for (int at = 1; at <= pumps; at += std::max(1, pumps / 23)) {
    // A run after a cancelled one may let fewer events through.
    if (!RunCancelledAt(beam, at)) break;
    ++cancelled;
    // Nothing of the run's scratch work stays in the document to be saved.
    EXPECT_EQ(beam.run->GetModelList(TEK_LIST_SCRATCH_LOAD_CASES)->GetCount(), 0) << at;
    EXPECT_EQ(beam.run->GetModelList(TEK_LIST_SCRATCH_COMBINATIONS)->GetCount(), 0) << at;
    EXPECT_EQ(beam.loadCase->GetCombination(), nullptr) << at;
    EXPECT_EQ(beam.loadCase->GetPieces()->GetCount(), 0) << at;
    EXPECT_EQ(beam.Span(0)->GetList(TEK_LIST_END_FORCES)->GetCount(), 1) << at;
  }
  EXPECT_GT(cancelled, 10);
  ASSERT_FALSE(RunCancelledAt(beam, 0));
  EXPECT_TRUE(RunCancelledAt(beam, g_pumps));
  // The next run is whole again.
  tvxtest::ScriptedMessageBox boxes;
  EXPECT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
}

TEST(BeamStatics, ValidationMessagesInOrder) {
  BeamModel beam;  // one material, one support, nothing else
  CBeamStatics statics(beam.run);
  EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_SILENT, -1));
  EXPECT_EQ(statics.GetMessages(), (std::vector<UINT>{1801, 1802, 1814, 1803, 1804}));
  // Part 0 shows them in the same order.
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Det er ikke gitt inn noen tverrsnittsgeometrier.")
      .ExpectText("Det er ikke gitt inn noen opplegg eller felt.")
      .ExpectText("Konstruksjonen er ikke stabil")
      .ExpectText("Det er ikke gitt inn noen lasttilfeller.")
      .ExpectText("Det er ikke gitt inn noen kombinasjoner.");
  EXPECT_FALSE(beam.run->Validate(BEAM_VALIDATE_SHOW, -1));
}

TEST(BeamStatics, ValidationOfBrokenInput) {
  Beam beam(2, 3000.0f);
  beam.LoadAllSpans(kQ);
  CKombKBRec* c = beam.UnitCombination();
  CBeamStatics statics(beam.run);
  EXPECT_TRUE(statics.Validate(BEAM_VALIDATE_SILENT, -1));
  // Half widths 3000 + 150 reach past the 3000 mm between the supports.
  beam.Node(1)->StoreFloat(6000.0f, CKnuteOpplKBElem::colWidth);
  EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_GEOMETRY, -1));
  EXPECT_EQ(statics.GetMessages(), (std::vector<UINT>{1815}));
  beam.Node(1)->StoreFloat(300.0f, CKnuteOpplKBElem::colWidth);
  // A row with gamma min above gamma max.
  CBeamBuilder::AddRow(c, beam.loadCase,
                       {.gammaMax = 1.0f, .gammaMin = 2.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
  EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_COMBINATIONS, -1));
  EXPECT_EQ(statics.GetMessages(), (std::vector<UINT>{1813}));
  // A span without material, then one without section as well.
  beam.Span(0)->StorePtr(nullptr, CStavTvxElem::colMaterial);
  EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_GEOMETRY, -1));
  EXPECT_EQ(statics.GetMessages(), (std::vector<UINT>{1806}));
  beam.Span(1)->SetPrismaticSection(nullptr, 0);
  beam.Span(0)->StorePtr(beam.run->GetMaterial(), CStavTvxElem::colMaterial);
  EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_GEOMETRY, -1));
  EXPECT_EQ(statics.GetMessages(), (std::vector<UINT>{1807}));
  // The faulty combination row above is still there: its message follows.
  const char* kCombinationFault =
      "Noen lasttilfeller som inngår i kombinasjoner er blitt slettet, eller det er gitt inn motstridende "
      "lastfaktorer.";
  {
    // Shown, the message names the span without a section.
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Noen staver mangler geometridata.\nGjelder felt nr. 2.").ExpectText(kCombinationFault);
    EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_SHOW, -1));
    EXPECT_EQ(boxes.Pending(), 0u);
  }
  {
    // Both spans without one: both named.
    beam.Span(0)->SetPrismaticSection(nullptr, 0);
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Noen staver mangler geometridata.\nGjelder felt nr. 1, 2.").ExpectText(kCombinationFault);
    EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_SHOW, -1));
    EXPECT_EQ(boxes.Pending(), 0u);
    beam.Span(0)->SetPrismaticSection(beam.geometry, 0);
  }
  // A span that lost its end node.
  beam.Span(1)->SetPrismaticSection(beam.geometry, 0);
  beam.Span(1)->StorePtr(nullptr, CStavTvxElem::colEndNode);
  EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_GEOMETRY, -1));
  EXPECT_EQ(statics.GetMessages(), (std::vector<UINT>{1805}));
}

TEST(BeamStatics, ValidationOfMaterialLoadsAndNodes) {
  Beam beam(2, 3000.0f);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination();
  CBeamStatics statics(beam.run);
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::function<void()> mend;
    int part;
    std::vector<UINT> messages;
  };
  CEnkLastKBRec* load = static_cast<CEnkLastKBRec*>(beam.loadCase->GetLoads()->GetRecord(0));
  const std::vector<Case> cases{
      {"no material",
       [&] { beam.run->GetMaterials()->RemoveAll(0, nullptr); },
       [&] {
         beam.run->GetMaterials()->Append(nullptr, 0, nullptr);
         for (int i = 0; i < beam.SpanCount(); ++i)
           beam.Span(i)->StorePtr(beam.run->GetMaterial(), CStavTvxElem::colMaterial);
       },
       BEAM_VALIDATE_MATERIAL,
       {1800}},
      {"load without span",
       [&] { load->StorePtr(nullptr, CEnkLastTvxRec::colMember); },
       [&] { load->StorePtr(beam.Span(0), CEnkLastTvxRec::colMember); },
       BEAM_VALIDATE_LOAD_CASES,
       {1810}},
      {"clamped inner support",
       [&] { beam.Node(1)->StoreInt(BEAM_SUPPORT_CLAMPED, CKnuteOpplKBElem::colType); },
       // The walk stops at the faulty node, having counted one restraint.
       [&] { beam.Node(1)->StoreInt(BEAM_SUPPORT_FREE, CKnuteOpplKBElem::colType); },
       BEAM_VALIDATE_GEOMETRY,
       {5171, 1814}},
      {"free end alone",
       [&] {
         beam.Node(0)->StoreInt(BEAM_SUPPORT_CANTILEVER, CKnuteOpplKBElem::colType);
         beam.Node(2)->StoreInt(BEAM_SUPPORT_CANTILEVER, CKnuteOpplKBElem::colType);
       },
       [&] {
         beam.Node(0)->StoreInt(BEAM_SUPPORT_FREE, CKnuteOpplKBElem::colType);
         beam.Node(2)->StoreInt(BEAM_SUPPORT_FREE, CKnuteOpplKBElem::colType);
       },
       BEAM_VALIDATE_GEOMETRY,
       {1814}},
  };
  for (const Case& c : cases) {
    c.breakIt();
    EXPECT_FALSE(statics.Validate(c.part, -1)) << c.what;
    EXPECT_EQ(statics.GetMessages(), c.messages) << c.what;
    c.mend();
    EXPECT_TRUE(statics.Validate(BEAM_VALIDATE_SILENT, -1)) << c.what;
  }
}

TEST(BeamStatics, ASpanOfNoLengthIsRefusedBeforeAnyInversion) {
  // A span of length 0 between supports without width has a flexibility of
  // 0: the input check refuses it, so no inversion is tried.
  Beam beam(1, 4000.0f);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination();
  for (int i = 0; i < 2; ++i) beam.Node(i)->StoreFloat(0.0f, CKnuteOpplKBElem::colWidth);
  beam.Span(0)->StoreFloat(0.0f, CStavTvxElem::colLength);
  beam.Node(1)->StoreFloat(0.0f, CKnuteTvxElem::colX);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Noen opplegg overlapper hverandre");
  EXPECT_EQ(beam.Run(true, false), 0);
}

// Values that only a file (or code) can put past the column limits: a
// modulus, second moment or length that is not a positive number, a spring
// that is negative or not finite, a column support whose column has no
// positive stiffness. Each is refused by the input check with the message of
// the record it spoils; mended, the beam checks clean again.
TEST(BeamStatics, UnusableStiffnessInputIsRefused) {
  Beam beam(2, 3000.0f);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination();
  CSoylOpplTvxElem* column = beam.AppendColumn();
  CBeamStatics statics(beam.run);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  CTvxRecord* material = beam.run->GetMaterial();
  struct Case {
    const char* what;
    CTvxRecord* record;
    int column;
    float bad;
    float good;
    UINT message;
  };
  const Case cases[] = {
      {"E 0", material, CGenMatTvxRec::colModulus, 0.0f, kE, 1806},
      {"E negative", material, CGenMatTvxRec::colModulus, -kE, kE, 1806},
      {"E below its program limit 0.1", material, CGenMatTvxRec::colModulus, 0.05f, kE, 1806},
      {"E not a number", material, CGenMatTvxRec::colModulus, nan, kE, 1806},
      {"E endless", material, CGenMatTvxRec::colModulus, inf, kE, 1806},
      {"I 0", beam.geometry, CTGeomKBRec::colSecondMoment, 0.0f, kI, 1807},
      {"I below its program limit 100", beam.geometry, CTGeomKBRec::colSecondMoment, 50.0f, kI, 1807},
      {"I not a number", beam.geometry, CTGeomKBRec::colSecondMoment, nan, kI, 1807},
      {"L 0", beam.Span(1), CStavTvxElem::colLength, 0.0f, 3000.0f, 1815},
      {"L negative", beam.Span(1), CStavTvxElem::colLength, -3000.0f, 3000.0f, 1815},
      {"L not a number", beam.Span(1), CStavTvxElem::colLength, nan, 3000.0f, 1815},
      {"spring negative", beam.Node(1), CKnuteOpplKBElem::colSpring, -1e9f, 0.0f, 1814},
      {"spring not a number", beam.Node(1), CKnuteOpplKBElem::colSpring, nan, 0.0f, 1814},
      {"spring endless", beam.Node(1), CKnuteOpplKBElem::colSpring, inf, 0.0f, 1814},
      {"column Es 0", column, CSoylOpplTvxElem::colModulus, 0.0f, 20000.0f, 1814},
      {"column Ls not a number", column, CSoylOpplTvxElem::colLength, nan, 2500.0f, 1814},
  };
  beam.Node(1)->StoreInt(BEAM_SUPPORT_COLUMN_BELOW, CKnuteOpplKBElem::colType);
  beam.Node(1)->StorePtr(column, CKnuteOpplKBElem::colColumnBelow);
  EXPECT_TRUE(statics.Validate(BEAM_VALIDATE_SILENT, -1));
  for (const Case& c : cases) {
    c.record->StoreFloat(c.bad, c.column);
    EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_GEOMETRY, -1)) << c.what;
    EXPECT_EQ(statics.GetMessages(), std::vector<UINT>{c.message}) << c.what;
    c.record->StoreFloat(c.good, c.column);
    EXPECT_TRUE(statics.Validate(BEAM_VALIDATE_SILENT, -1)) << c.what;
  }
  // A plain support without spring is the usual case, not a fault.
  EXPECT_FLOAT_EQ(beam.Node(0)->m_spring, 0.0f);
}

// Loads and combination factors that are not numbers have no place in the
// beam either: without their refusal they would carry NaN into every result.
TEST(BeamStatics, LoadsAndFactorsThatAreNotNumbersAreRefused) {
  Beam beam(2, 3000.0f);
  beam.LoadAllSpans(kQ);
  CKombKBRec* c = beam.UnitCombination();
  CBeamStatics statics(beam.run);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto* load = static_cast<CEnkLastKBRec*>(beam.loadCase->GetLoads()->GetRecord(0));
  auto* row = c->GetRows()->GetRecord(0);
  for (int column :
       {CEnkLastTvxRec::colX1, CEnkLastTvxRec::colExtent, CEnkLastTvxRec::colValue1, CEnkLastTvxRec::colValue2}) {
    const float kept = load->GetFloat(column);
    load->StoreFloat(nan, column);
    EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_LOAD_CASES, -1)) << column;
    EXPECT_EQ(statics.GetMessages(), std::vector<UINT>{1811}) << column;
    load->StoreFloat(kept, column);
  }
  for (int column : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi}) {
    row->StoreFloat(nan, column);
    EXPECT_FALSE(statics.Validate(BEAM_VALIDATE_COMBINATIONS, -1)) << column;
    EXPECT_EQ(statics.GetMessages(), std::vector<UINT>{1813}) << column;
    row->StoreFloat(1.0f, column);
  }
  EXPECT_TRUE(statics.Validate(BEAM_VALIDATE_SILENT, -1));
}

// The same refusal for a modulus that is no number after a first run (a file
// holding one is refused by the reader; the save never writes one): the run
// stops at the check, and no result record holds anything but numbers.
TEST(BeamStatics, AModulusThatIsNoNumberAfterARunStopsTheNextRun) {
  tvxtest::DataVersionScope version(620);
  Beam beam(2, 3000.0f);
  beam.doc.SetFileVersion(620);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination();
  {
    // A first run leaves sections with results in the file.
    tvxtest::ScriptedMessageBox boxes;
    ASSERT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  }
  beam.run->GetMaterial()->StoreFloat(std::numeric_limits<float>::quiet_NaN(), CGenMatTvxRec::colModulus);
  ASSERT_TRUE(std::isnan(beam.run->GetMaterial()->GetFloat(CGenMatTvxRec::colModulus)));
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Noen staver mangler materialdata.\nGjelder felt nr. 1, 2.");
  EXPECT_EQ(beam.Run(true, true), 0);
  auto* combination = static_cast<CKombTvxRec*>(beam.run->GetCombinations()->GetRecord(0));
  ASSERT_GT(beam.SectionCount(0), 0);
  for (int span = 0; span < beam.SpanCount(); ++span)
    for (int s = 0; s < beam.SectionCount(span); ++s) {
      const float* groups = beam.Groups(span, s, combination);
      ASSERT_NE(groups, nullptr);
      for (int v = 0; v < 12; ++v) EXPECT_TRUE(std::isfinite(groups[v])) << span << " " << s << " " << v;
    }
}

// A finite but absurd load (1e38 kN/m, squared by the moment formulas,
// overflows single precision), as only a file can bring it past the input
// fields, stops at the input check with the limits message of its column,
// as typing it would.
TEST(BeamStatics, ALoadBeyondItsColumnsLimitsStopsTheRunWithTheLimits) {
  struct Case {
    int column;
    float value;
    const char* message;
  };
  const Case cases[] = {
      {CEnkLastTvxRec::colValue1, 1e38f, "Grensene for gyldige verdier er -9000,0 og 9000,0."},
      {CEnkLastTvxRec::colValue2, -9000.5f, "Grensene for gyldige verdier er -9000,0 og 9000,0."},
      {CEnkLastTvxRec::colX1, 1e30f, "Grensene for gyldige verdier er 0 og 99000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Beam beam(2, 3000.0f);
    beam.LoadAllSpans(kQ);
    beam.UnitCombination();
    auto* load = static_cast<CEnkLastKBRec*>(beam.loadCase->GetLoads()->GetRecord(0));
    load->StoreFloat(c.value, c.column);
    {
      tvxtest::ScriptedMessageBox boxes;
      boxes.ExpectText(c.message);
      EXPECT_EQ(beam.Run(true, false), 0);
      EXPECT_EQ(boxes.Shown().size(), 1u);
    }
    // At the limit the same beam calculates.
    load->StoreFloat(c.value > 0 ? (c.column == CEnkLastTvxRec::colX1 ? 0.0f : 9000.0f) : -9000.0f, c.column);
    tvxtest::ScriptedMessageBox boxes;
    EXPECT_EQ(beam.Run(true, false), BEAM_RESULT_STATICS);
  }
}

TEST(BeamStatics, ASpanWhoseStiffnessCannotBeFormedStopsTheRun) {
  // The middle span of three takes a section so stiff that 3 E I overflows
  // single precision: its flexibility L / (3 E I) is 0 and cannot be
  // inverted. The outer spans alone still give an invertible global matrix,
  // so only the answer of the span's own inversion can stop the run.
  Beam beam(3, 4000.0f);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination();
  CTGeomKBRec* stiff = beam.AppendGeometry();
  stiff->StoreFloat(1e38f, CTGeomKBRec::colSecondMoment);
  beam.Span(1)->SetPrismaticSection(stiff, 0);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Feil ved matriseinvertering - Ett pivotelement er null.");
  EXPECT_EQ(beam.Run(true, false), 0);
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST(Combinations, TreeStates) {
  // The tree owns the presentation nodes it asks for; here the test does,
  // and they outlive the model.
  std::unique_ptr<CTvxChangeView> sheetOwner, deflectionsOwner;
  Beam beam(1, 4000.0f);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination(TEK_COMB_ULS);
  CKombKBRec* sls = beam.UnitCombination(TEK_COMB_CHARACTERISTIC);
  auto* list = DynamicDowncast<CKombinasjonerKBList>(beam.run->GetCombinations());
  EXPECT_EQ(list->GetCalcState(), 1);
  CTvxChangeView* sheet = sls->GetChangeView(0, false);
  CTvxChangeView* deflections = sls->GetChangeView(4, false);
  sheetOwner.reset(sheet);
  deflectionsOwner.reset(deflections);
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(deflections, nullptr);
  EXPECT_EQ(sls->GetViewCalcState(sheet), 1);
  EXPECT_EQ(sls->GetViewCalcState(deflections), 0);
  beam.doc.SetCalcState(BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  EXPECT_EQ(sls->GetViewCalcState(deflections), BEAM_RESULT_DEFLECTIONS);
  // A row with contradictory factors fails the check.
  CBeamBuilder::AddRow(sls, beam.loadCase,
                       {.gammaMax = 1.0f, .gammaMin = 2.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
  EXPECT_EQ(sls->GetViewCalcState(sheet), 0);
  EXPECT_EQ(list->GetCalcState(), 0);
}

TEST(Combinations, PositionsAmongCalculatedAndServiceability) {
  Beam beam(1, 4000.0f);
  CKombKBRec* uls = beam.AddCombination(TEK_COMB_ULS, "U");
  CKombKBRec* off = beam.AddCombination(TEK_COMB_NOT_CALCULATED, "X");
  CKombKBRec* sls = beam.AddCombination(TEK_COMB_FREQUENT, "S");
  auto* list = DynamicDowncast<CKombinasjonerKBList>(beam.run->GetCombinations());
  EXPECT_EQ(list->IndexOfCalculated(uls), 0);
  EXPECT_EQ(list->IndexOfCalculated(off), -1);
  EXPECT_EQ(list->IndexOfCalculated(sls), 1);
  EXPECT_EQ(list->IndexOfSls(sls), 0);
  EXPECT_EQ(list->IndexOfSls(uls), -1);
}

TEST(BeamStatics, DeflectionsNeedServiceabilityAndFreshStatics) {
  Beam beam(1, 4000.0f);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination(TEK_COMB_ULS);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Ingen bruksgrensekombinasjoner er definert. Nedbøyninger kan ikke beregnes.");
  EXPECT_EQ(beam.Run(true, true), BEAM_RESULT_STATICS);
  beam.UnitCombination(TEK_COMB_CHARACTERISTIC);
  boxes.ExpectText("Inndata er endret. \nDa må du beregne statikken på nytt.");
  EXPECT_EQ(beam.Run(false, true), 0);
}

TEST(BeamStatics, MissingUlsIsWarned) {
  Beam beam(1, 4000.0f);
  beam.LoadAllSpans(kQ);
  beam.UnitCombination(TEK_COMB_QUASI_PERMANENT);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Ingen bruddgrensekombinasjoner er definert. Statikkresultater bruker bruksgrensekombinasjoner.");
  EXPECT_EQ(beam.Run(true, true), BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
}

TEST(Combinations, TypeChangeReachesTheSections) {
  Beam beam(1, 4000.0f);
  CKombKBRec* c = beam.UnitCombination(TEK_COMB_ULS);
  beam.Span(0)->PlaceSections(0);
  auto* section = static_cast<CTvxTverrElem*>(beam.Span(0)->GetSections()->GetRecord(0));
  EXPECT_EQ(TekFindByOwner(section->GetList(TEK_LIST_SLS_DISPLACEMENTS), c), nullptr);
  c->SetInt(TEK_COMB_FREQUENT, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType);
  EXPECT_NE(TekFindByOwner(section->GetList(TEK_LIST_SLS_DISPLACEMENTS), c), nullptr);
  c->SetInt(TEK_COMB_NOT_CALCULATED, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType);
  EXPECT_EQ(TekFindByOwner(section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES), c), nullptr);
  c->SetInt(TEK_COMB_ULS, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CKombTvxRec::colType);
  EXPECT_NE(TekFindByOwner(section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES), c), nullptr);
}

struct ExpectedRow {
  const char* caseName;
  float gammaMax, gammaMin, psi;
  int kind;
};

void ExpectRows(CKombTvxRec* c, const std::vector<ExpectedRow>& rows) {
  ASSERT_EQ(c->GetRows()->GetCount(), int(rows.size())) << c->m_name;
  for (size_t i = 0; i < rows.size(); ++i) {
    CTvxRecord* row = c->GetRows()->GetRecord(int(i));
    EXPECT_EQ(row->GetPtr(0)->GetString(CLastTvxRec::colName), rows[i].caseName) << c->m_name << i;
    EXPECT_FLOAT_EQ(row->GetFloat(CEnkKombTvxRec::colGammaMax), rows[i].gammaMax) << c->m_name << i;
    EXPECT_FLOAT_EQ(row->GetFloat(CEnkKombTvxRec::colGammaMin), rows[i].gammaMin) << c->m_name << i;
    EXPECT_FLOAT_EQ(row->GetFloat(CEnkKombTvxRec::colPsi), rows[i].psi) << c->m_name << i;
    EXPECT_EQ(row->GetInt(CEnkKombTvxRec::colKind), rows[i].kind) << c->m_name << i;
  }
}

TEST(Combinations, GeneratorWithTwoDominantCases) {
  Beam beam(1, 4000.0f);
  beam.loadCase->StoreInt(BEAM_CATEGORY_SELF_WEIGHT, BEAM_CASE_CATEGORY);
  CLastKBRec* a = beam.AppendLoadCase();
  a->StoreString("A", CLastTvxRec::colName);
  a->StoreInt(2, BEAM_CASE_CATEGORY);  // A: dwellings
  a->StoreInt(1, BEAM_CASE_DOMINANT);
  CLastKBRec* w = beam.AppendLoadCase();
  w->StoreString("W", CLastTvxRec::colName);
  w->StoreInt(11, BEAM_CASE_CATEGORY);  // wind
  w->StoreInt(1, BEAM_CASE_DOMINANT);
  CKombKBRec* own = beam.AddCombination(TEK_COMB_ULS, "Egen");
  auto* list = DynamicDowncast<CKombinasjonerKBList>(beam.run->GetCombinations());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Generate(true, true), 3 + 5);
  // Running again replaces the generated sets and keeps the user's own.
  EXPECT_EQ(list->Generate(true, true), 3 + 5);
  ASSERT_EQ(list->GetCount(), 1 + 3 + 5);
  EXPECT_EQ(list->GetRecord(0), own);
  const std::vector<std::string> names{"Ingen dominerende",
                                       "A er dominerende",
                                       "W er dominerende",
                                       "Tilnærmet permanent",
                                       "A er dominerende. Karakteristisk",
                                       "A er dominerende. Ofte forekommende.",
                                       "W er dominerende. Karakteristisk",
                                       "W er dominerende. Ofte forekommende."};
  const std::vector<int> types{0, 0, 0, 3, 1, 2, 1, 2};
  for (size_t i = 0; i < names.size(); ++i) {
    auto* c = static_cast<CKombKBRec*>(list->GetRecord(int(i) + 1));
    EXPECT_EQ(c->m_name, names[i]);
    EXPECT_EQ(c->GetType(), types[i]) << names[i];
    EXPECT_TRUE(c->IsGenerated());
  }
  // Norwegian annex: permanent 1.35 / 1.0, with a dominant load 1.35 x 0.89;
  // variable 1.5 / 0 with psi0 (A 0.7, wind 0.6) or 1.0 when dominant, each
  // variable row span by span (kind 2).
  const float reduced = 1.35f * 0.89f;
  ExpectRows(static_cast<CKombTvxRec*>(list->GetRecord(1)),
             {{"G", 1.35f, 1.0f, 1.0f, 0}, {"A", 1.5f, 0, 0.7f, 2}, {"W", 1.5f, 0, 0.6f, 2}});
  ExpectRows(static_cast<CKombTvxRec*>(list->GetRecord(2)),
             {{"G", reduced, 1.0f, 1.0f, 0}, {"A", 1.5f, 0, 1.0f, 2}, {"W", 1.5f, 0, 0.6f, 2}});
  // Quasi-permanent: psi2 (A 0.3, wind 0).
  ExpectRows(static_cast<CKombTvxRec*>(list->GetRecord(4)),
             {{"G", 1.0f, 1.0f, 1.0f, 0}, {"A", 1.0f, 0, 0.3f, 2}, {"W", 1.0f, 0, 0.0f, 2}});
  // W characteristic: W psi 1, A psi0; W frequent: W psi1 0.2, A psi2 0.3.
  ExpectRows(static_cast<CKombTvxRec*>(list->GetRecord(7)),
             {{"G", 1.0f, 1.0f, 1.0f, 0}, {"A", 1.0f, 0, 0.7f, 2}, {"W", 1.0f, 0, 1.0f, 2}});
  ExpectRows(static_cast<CKombTvxRec*>(list->GetRecord(8)),
             {{"G", 1.0f, 1.0f, 1.0f, 0}, {"A", 1.0f, 0, 0.3f, 2}, {"W", 1.0f, 0, 0.2f, 2}});
}

// Two spans of 6 m, G = 20 kN/m (self-weight) and Q = 10 kN/m (dwellings,
// dominant), the combinations generated under the Norwegian annex. Q acts on
// any set of spans (EN 1992-1-1 5.1.3): the greatest span moment has Q on
// that span alone. "Q er dominerende": g = 1.35 x 0.89 x 20 = 24.03 and
// q = 1.5 x 10 = 15 kN/m. With q on span 1 only: MB = -(2g + q) L^2 / 16 =
// -141.89 kNm, RA = (g + q) L / 2 + MB / L = 93.44 kN, max M = RA^2 / (2 (g +
// q)) = 111.86 kNm. Q on both spans would give 9 (g + q) L^2 / 128 = 98.80;
// "Ingen dominerende" (g 27, q 1.05 x 10) gives 103.99 patterned.
TEST(Combinations, GeneratedVariableRowsLoadTheSpansOneByOne) {
  Beam beam(2, 6000.0f);
  beam.loadCase->StoreInt(BEAM_CATEGORY_SELF_WEIGHT, BEAM_CASE_CATEGORY);
  beam.LoadAllSpans(20.0);
  CLastKBRec* q = CBeamBuilder(beam.run).AddLoadCase("Q", 2, true);
  for (int i = 0; i < 2; ++i) Beam::AppendLoad(q, BEAM_LOAD_UNIFORM, beam.Span(i), 0, 0, 10.0f);
  auto* list = DynamicDowncast<CKombinasjonerKBList>(beam.run->GetCombinations());
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->Generate(true, true), 0);
  tvxtest::ScriptedMessageBox boxes;
  ASSERT_EQ(beam.Run(true, false) & BEAM_RESULT_STATICS, BEAM_RESULT_STATICS);
  const double g = 1.35 * 0.89 * 20, p = 1.5 * 10, l = 6;
  const double mb = -(2 * g + p) * l * l / 16, ra = (g + p) * l / 2 + mb / l;
  const double expected = ra * ra / (2 * (g + p));  // 111.86
  float least = 1e30f;
  for (CKombTvxRec* c : TvxRecordsOf<CKombTvxRec>(list))
    if (c->GetType() == TEK_COMB_ULS) least = std::min(least, beam.SpanMinimum(0, c));
  // The sections at every L/20 catch the peak within 0.5 %.
  EXPECT_NEAR(-least, expected, 0.005 * expected);
  EXPECT_GT(-least, 9 * (g + p) * l * l / 128 * 1.1);
  // A row the user sets to "Variabel total" loads every span at once.
  for (CKombTvxRec* c : TvxRecordsOf<CKombTvxRec>(list))
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(c->GetRows()))
      if (row->GetInt(CEnkKombTvxRec::colKind) == CEnkKombTvxRec::kindVariableBySpan)
        row->StoreInt(CEnkKombTvxRec::kindVariable, CEnkKombTvxRec::colKind);
  ASSERT_EQ(beam.Run(true, false) & BEAM_RESULT_STATICS, BEAM_RESULT_STATICS);
  least = 1e30f;
  for (CKombTvxRec* c : TvxRecordsOf<CKombTvxRec>(list))
    if (c->GetType() == TEK_COMB_ULS) least = std::min(least, beam.SpanMinimum(0, c));
  const double whole = 9 * (g + p) * l * l / 128;  // 98.80
  EXPECT_NEAR(-least, whole, 0.005 * whole);
}

TEST(Combinations, GeneratorWithoutDominantCaseAndUndo) {
  Beam beam(1, 4000.0f);
  beam.loadCase->StoreInt(BEAM_CATEGORY_SELF_WEIGHT, BEAM_CASE_CATEGORY);
  auto* list = DynamicDowncast<CKombinasjonerKBList>(beam.run->GetCombinations());
  ASSERT_NE(list, nullptr);
  CTvxUndoList* undo = beam.run->GetUndoList();
  ASSERT_NE(undo, nullptr);
  const int before = undo->GetUndoCount();
  EXPECT_EQ(list->Generate(true, true), 2);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(undo->GetUndoCount(), before + 1);
  undo->Undo();
  EXPECT_EQ(list->GetCount(), 0);
}

TEST(Combinations, DominantSelfWeightIsReportedAndSkipped) {
  Beam beam(1, 4000.0f);
  beam.loadCase->StoreInt(BEAM_CATEGORY_SELF_WEIGHT, BEAM_CASE_CATEGORY);
  beam.loadCase->StoreInt(1, BEAM_CASE_DOMINANT);
  auto* list = DynamicDowncast<CKombinasjonerKBList>(beam.run->GetCombinations());
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(
      "Du har angitt egenvekt og dominerende på samme lasttilfelle. Bruk EN1990 som kveldslektyre i kveld.");
  EXPECT_EQ(list->GenerateUlsCombinations(), 1);
}

TEST(Combinations, RemovingACaseAsksOnceForAllCombinations) {
  Beam beam(1, 4000.0f);
  CKombKBRec* first = beam.UnitCombination();
  CKombKBRec* second = beam.UnitCombination(TEK_COMB_CHARACTERISTIC);
  auto* list = DynamicDowncast<CKombinasjonerKBList>(beam.run->GetCombinations());
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText("Denne lasten inngår i kombinasjoner. Skal de fjernes fra disse?", IDCANCEL);
  EXPECT_EQ(list->RemoveRowsOfLoadCase(beam.loadCase), 0);
  EXPECT_EQ(first->GetRows()->GetCount(), 1);
  boxes.Expect(IDYES);
  EXPECT_EQ(list->RemoveRowsOfLoadCase(beam.loadCase), 1);
  EXPECT_EQ(first->GetRows()->GetCount(), 0);
  EXPECT_EQ(second->GetRows()->GetCount(), 0);
}

TEST(Combinations, TypeTexts) {
  EXPECT_EQ(CKombKBRec::TypeTextFor(-2, true), "Beregnes ikke");
  EXPECT_EQ(CKombKBRec::TypeTextFor(0, true), "Brudd");
  EXPECT_EQ(CKombKBRec::TypeTextFor(1, true), "Bruks");
  EXPECT_EQ(CKombKBRec::TypeTextFor(1, false), "Karakteristisk (Bruksgrense)");
  EXPECT_EQ(CKombKBRec::TypeTextFor(8, false), "Tilnærmet permanent (Bruksgrense)");
  // The statics-only beam names type 1 "Bruks".
  Beam beam(1, 4000.0f);
  CKombKBRec* c = beam.AddCombination(TEK_COMB_CHARACTERISTIC, "S");
  std::string text;
  c->GetTypeTextOfCell(text, c);
  EXPECT_EQ(text, "Bruks");
}

}  // namespace solverbeam
