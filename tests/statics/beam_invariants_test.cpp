// Invariants of the continuous-beam statics over a few generated beams (equal
// and unequal spans, clamped ends, a spring, a cantilever; uniform, point,
// moment and trapezoidal loads): the reactions of every load case carry its
// loads, a symmetric beam under symmetric loads gives mirrored moments and
// reactions, and a combination is the sum of its rows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/statics/beam_builder.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/section_results.h"
#include "engine/statics/support_results.h"
#include "tests/statics/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

using namespace beamfix;

namespace beaminvariants {

// A generated beam: how to build it, whether its supports, spans and the
// loads of every case are symmetric about its middle, and the vertical total
// (N) of the loads of its cases G and Q, worked out by hand.
struct BeamCase {
  const char* name;
  bool symmetric;
  std::function<void(CBeamBuilder&)> build;
  double totalG, totalQ;
};

// Two equal spans; G on both, Q as two point loads mirrored about the middle support.
void TwoEqualSpans(CBeamBuilder& b) {
  b.AddSpan(6000.0f);
  b.AddSpan(6000.0f);
  CLastKBRec* g = b.AddLoadCase("G");
  for (int i = 0; i < 2; ++i) b.AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 10.0f);
  CLastKBRec* q = b.AddLoadCase("Q");
  b.AddLoad(q, BEAM_LOAD_POINT, b.Span(0), 2000.0f, 0, 20.0f);
  b.AddLoad(q, BEAM_LOAD_POINT, b.Span(1), 4000.0f, 0, 20.0f);
}

// Spans 4, 6 and 4 m between clamped ends; mirrored trapezoids in the side spans.
void ClampedThreeSpans(CBeamBuilder& b) {
  for (float length : {4000.0f, 6000.0f, 4000.0f}) b.AddSpan(length);
  b.SetSupport(0, BEAM_SUPPORT_CLAMPED);
  b.SetSupport(3, BEAM_SUPPORT_CLAMPED);
  CLastKBRec* g = b.AddLoadCase("G");
  for (int i = 0; i < 3; ++i) b.AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 8.0f);
  b.AddLoad(g, BEAM_LOAD_POINT, b.Span(1), 3000.0f, 0, 15.0f);
  CLastKBRec* q = b.AddLoadCase("Q");
  b.AddLoad(q, BEAM_LOAD_TRAPEZOID, b.Span(0), 1000.0f, 2000.0f, 5.0f, 15.0f);
  b.AddLoad(q, BEAM_LOAD_TRAPEZOID, b.Span(2), 1000.0f, 2000.0f, 15.0f, 5.0f);
}

// Spans of 5 and 6 m and a 1.5 m cantilever, a rotational spring at the left end;
// a point moment, a trapezoid and a tip load.
void SpringAndCantilever(CBeamBuilder& b) {
  for (float length : {5000.0f, 6000.0f, 1500.0f}) b.AddSpan(length);
  b.SetSupport(0, BEAM_SUPPORT_SPRING, 2.0e10f);
  b.SetSupport(3, BEAM_SUPPORT_CANTILEVER);
  CLastKBRec* g = b.AddLoadCase("G");
  for (int i = 0; i < 3; ++i) b.AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 6.0f);
  CLastKBRec* q = b.AddLoadCase("Q");
  b.AddLoad(q, BEAM_LOAD_MOMENT, b.Span(1), 1500.0f, 0, 10.0f);
  b.AddLoad(q, BEAM_LOAD_TRAPEZOID, b.Span(1), 1000.0f, 3000.0f, 5.0f, 15.0f);
  b.AddLoad(q, BEAM_LOAD_POINT, b.Span(2), 1500.0f, 0, 10.0f);
}

const BeamCase kBeams[] = {
    // G: 10 kN/m x 12 m; Q: 2 x 20 kN.
    {"TwoEqualSpans", true, &TwoEqualSpans, 120000.0, 40000.0},
    // G: 8 kN/m x 14 m + 15 kN; Q: two trapezoids of (5 + 15) / 2 kN/m x 2 m.
    {"ClampedThreeSpans", true, &ClampedThreeSpans, 127000.0, 40000.0},
    // G: 6 kN/m x 12.5 m; Q: (5 + 15) / 2 kN/m x 3 m + 10 kN, the moment none.
    {"SpringAndCantilever", false, &SpringAndCantilever, 75000.0, 40000.0},
};

class BeamInvariants : public ::testing::TestWithParam<BeamCase> {
 protected:
  void SetUp() override {
    CBeamBuilder b(m.run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    GetParam().build(b);
    for (int i = 0; i < m.run->GetLoadCases()->GetCount(); ++i) cases.push_back(LoadCase(i));
    // Every row permanent with one factor, so both groups of the combination
    // are the plain sum of its rows.
    combination = b.AddCombination(TEK_COMB_ULS, "1,35 G + 1,5 Q");
    b.AddRow(combination, cases[0], {.gammaMax = 1.35f, .gammaMin = 1.35f});
    b.AddRow(combination, cases[1], {.gammaMax = 1.5f, .gammaMin = 1.5f});
    auto* request = static_cast<CStaBjeBerRec*>(m.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    request->StoreBool(true, CStaBjeBerRec::colStatics);
    request->StoreBool(false, CStaBjeBerRec::colDeflections);
    ASSERT_EQ(request->RunCalculation(), BEAM_RESULT_STATICS);
  }

  CLastKBRec* LoadCase(int i) { return static_cast<CLastKBRec*>(m.run->GetLoadCases()->GetRecord(i)); }
  CTvxTverrElem* Section(int span, int s) {
    return static_cast<CTvxTverrElem*>(m.Span(span)->GetSections()->GetRecord(s));
  }
  int SectionCount(int span) { return m.Span(span)->GetSections()->GetCount(); }
  // The vertical reaction (N) of a node in a load case; none at a free end.
  double Reaction(int node, CLastKBRec* loadCase) {
    auto* r = DynamicDowncast<COpplLKreftKBRec>(m.Node(node)->FindReactionRecord(loadCase));
    return r ? r->m_values[1] : 0.0;
  }
  double CaseMoment(int span, int s, CLastKBRec* loadCase) {
    return Section(span, s)->FindLoadCaseRecord(loadCase)->GetFloat(1);
  }

  tvxtest::ScriptedMessageBox boxes;
  BeamModel m;
  std::vector<CLastKBRec*> cases;
  CKombKBRec* combination = nullptr;
};

TEST_P(BeamInvariants, ReactionsOfEveryLoadCaseCarryItsLoads) {
  const double totals[] = {GetParam().totalG, GetParam().totalQ};
  for (int c = 0; c < 2; ++c) {
    double reactions = 0;
    for (int node = 0; node < m.NodeCount(); ++node) reactions += Reaction(node, cases[c]);
    EXPECT_NEAR(reactions, totals[c], 1e-4 * totals[c]) << "case " << c;
  }
}

TEST_P(BeamInvariants, SymmetricBeamGivesMirroredMomentsAndReactions) {
  if (!GetParam().symmetric) GTEST_SKIP() << "not symmetric";
  const int spans = m.SpanCount();
  for (CLastKBRec* loadCase : cases) {
    double scale = 1.0;
    for (int node = 0; node < m.NodeCount(); ++node) scale = std::max(scale, std::abs(Reaction(node, loadCase)));
    for (int node = 0; node < m.NodeCount(); ++node)
      EXPECT_NEAR(Reaction(node, loadCase), Reaction(m.NodeCount() - 1 - node, loadCase), 1e-4 * scale) << node;
    for (int span = 0; span < spans; ++span) {
      const int mirror = spans - 1 - span;
      const double length = m.Span(span)->GetLength();
      ASSERT_EQ(SectionCount(span), SectionCount(mirror));
      double peak = 1.0;
      for (int s = 0; s < SectionCount(span); ++s) peak = std::max(peak, std::abs(CaseMoment(span, s, loadCase)));
      for (int s = 0; s < SectionCount(span); ++s) {
        const int t = SectionCount(mirror) - 1 - s;
        ASSERT_NEAR(Section(mirror, t)->GetX(), length - Section(span, s)->GetX(), 1.0) << span << "/" << s;
        EXPECT_NEAR(CaseMoment(span, s, loadCase), CaseMoment(mirror, t, loadCase), 1e-4 * peak)
            << "span " << span << " section " << s;
      }
    }
  }
}

TEST_P(BeamInvariants, CombinationIsTheSumOfItsRows) {
  for (int span = 0; span < m.SpanCount(); ++span) {
    for (int s = 0; s < SectionCount(span); ++s) {
      const double sum = (1.35 * CaseMoment(span, s, cases[0]) + 1.5 * CaseMoment(span, s, cases[1])) / 1e6;
      const float* groups = BeamSectionGroups(Section(span, s)->FindCombinationRecord(combination));
      const double tolerance = 1e-4 * std::max(1.0, std::abs(sum));
      EXPECT_NEAR(groups[BEAM_GROUP_A], sum, tolerance) << span << "/" << s;
      EXPECT_NEAR(groups[BEAM_GROUP_B], sum, tolerance) << span << "/" << s;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(GeneratedBeams, BeamInvariants, ::testing::ValuesIn(kBeams),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace beaminvariants
