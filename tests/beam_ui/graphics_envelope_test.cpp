// The curves of a calculated beam: which figures show for the tree's
// selection and the calculation state, the scale and signs of the moment
// curve against the hand values of two equal spans, the turning-point
// labels, and the section that a pick finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "beam/statics_ui/envelope.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/list_ids.h"
#include "platform/ui/dialog.h"
#include "tests/beam_ui/graphics_fixture.h"

void tvx_resources_beam_link();

namespace {

using beamgfx::BeamDocument;

// Two spans of 6 m under 10 kN/m with factors 1, calculated: the middle
// support takes qL^2/8 = 45 kNm (top in tension), the end reactions are
// 3/8 qL = 22.5 kN and the shear beside the middle support 5/8 qL = 37.5 kN.
struct CalculatedBeam : BeamDocument {
  CalculatedBeam() {
    CBeamBuilder(run).UniformBeam(2, 6000, 10);
    auto* request = static_cast<CStaBjeBerRec*>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    state = request->RunCalculation();
    doc.SetCalcState(state);  // as the document keeps it: the results show
  }
  CKombTvxRec* Combination(int i) { return static_cast<CKombTvxRec*>(run->GetCombinations()->GetRecord(i)); }
  std::unique_ptr<CMinMaxFigure> Bound(CMinMaxFigure* f) {
    f->m_pDocument = &doc;
    f->BindData();
    return std::unique_ptr<CMinMaxFigure>(f);
  }
  int state = 0;
};

std::vector<UINT> Titles(const std::vector<CMinMaxFigure*>& figures) {
  std::vector<UINT> titles;
  for (CMinMaxFigure* f : figures) {
    titles.push_back(f->m_nTitleId);
    delete f;
  }
  return titles;
}

TEST(CurveFigures, TheSelectionAndTheCalculationStateChooseTheFigures) {
  CalculatedBeam beam;
  ASSERT_EQ(beam.state, BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS);
  struct Case {
    const char* what;
    int combination;  // -1: the envelopes
    int state;
    std::vector<UINT> titles;
  } cases[] = {
      {"envelopes",
       -1,
       BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS,
       {IDS_BEAM_ULS_MOMENT_TITLE, IDS_BEAM_ULS_SHEAR_TITLE, IDS_BEAM_SLS_DISPLACEMENT_TITLE}},
      {"envelopes, statics only", -1, BEAM_RESULT_STATICS, {IDS_BEAM_ULS_MOMENT_TITLE, IDS_BEAM_ULS_SHEAR_TITLE}},
      {"an ultimate combination",
       0,
       BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS,
       {IDS_BEAM_COMBINATION_MOMENT_TITLE, IDS_BEAM_COMBINATION_SHEAR_TITLE}},
      {"a characteristic combination",
       1,
       BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS,
       {IDS_BEAM_COMBINATION_MOMENT_TITLE, IDS_BEAM_COMBINATION_SHEAR_TITLE, IDS_BEAM_COMBINATION_DISPLACEMENT_TITLE}},
      {"not calculated", -1, 0, {}},
  };
  for (const Case& c : cases) {
    CKombTvxRec* combination = c.combination >= 0 ? beam.Combination(c.combination) : nullptr;
    EXPECT_EQ(Titles(BeamBuildCurveFigures(beam.run, combination, c.state)), c.titles) << c.what;
  }
}

TEST(CurveFigures, WithoutAnUltimateCombinationTheServiceabilityEnvelopesShow) {
  BeamDocument beam;
  CBeamBuilder b(beam.run);
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(5000);
  CLastKBRec* g = b.AddLoadCase("G");
  CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(0), 0, 0, 10);
  b.AddRow(b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks"), g, {});
  EXPECT_EQ(Titles(BeamBuildCurveFigures(beam.run, nullptr, BEAM_RESULT_STATICS)),
            (std::vector<UINT>{IDS_BEAM_SLS_MOMENT_TITLE, IDS_BEAM_SLS_SHEAR_TITLE}));
}

TEST(CurveFigures, TheMomentCurveIsScaledToItsLargestValueAndLabelledWithTheSagSign) {
  CalculatedBeam beam;
  auto moment = beam.Bound(new CMinMaxMomentFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE));
  ASSERT_TRUE(moment->Collect());
  EXPECT_NEAR(moment->m_fLargest, 45.0f, 0.5f);
  EXPECT_NEAR(moment->CurveScale() * moment->m_fLargest, 1000.0f, 0.01f);
  // The hogging moment at the middle support is a positive maximum: drawn
  // upward, labelled as a negative moment.
  bool found = false;
  for (const CMinMaxPoint& p : moment->m_labels[0])
    if (std::fabs(p.x - 6000) < 1 && p.value > 44) {
      found = true;
      EXPECT_EQ(moment->LabelText(p.value).substr(0, 3), "-45");
    }
  EXPECT_TRUE(found);
  auto shear = beam.Bound(new CMinMaxSkjaerFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_SHEAR_TITLE));
  ASSERT_TRUE(shear->Collect());
  EXPECT_NEAR(shear->m_fLargest, 37.5f, 0.5f);
  EXPECT_EQ(shear->LabelText(22.5f).substr(0, 2), "22");  // shear keeps its sign
  // A zero at a free end reads without a sign, negated or not.
  for (float zero : {0.0f, -0.0f, 0.01f}) {
    EXPECT_NE(moment->LabelText(zero)[0], '-') << zero;
    EXPECT_NE(shear->LabelText(-zero)[0], '-') << zero;
  }
}

TEST(CurveLabels, OnlyTheStartTheEndAndTheTurningPointsAreLabelled) {
  struct Case {
    const char* what;
    std::vector<float> values;  // at x = 0, 1000, 2000, ...
    std::vector<CMinMaxPoint> labels;
  } cases[] = {
      {"falling through zero", {20, 10, 0, -10, -20}, {{0, 20}, {4000, -20}}},
      {"rising from a fixed end", {-30, -20, -10, 0}, {{0, -30}, {3000, 0}}},
      {"a positive maximum", {0, 30, 50, 30, 0}, {{0, 0}, {2000, 50}, {4000, 0}}},
      {"a negative minimum", {0, -30, -50, -30, 0}, {{0, 0}, {2000, -50}, {4000, 0}}},
      {"a level top", {0, 40, 40, 10, 0}, {{0, 0}, {2000, 40}, {4000, 0}}},
  };
  for (const Case& c : cases) {
    CMinMaxLabelRule rule;
    std::vector<CMinMaxPoint> out;
    for (size_t i = 0; i < c.values.size(); ++i)
      rule.Feed(1000.0f * static_cast<float>(i), c.values[i], i + 1 == c.values.size(), out);
    ASSERT_EQ(out.size(), c.labels.size()) << c.what;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_FLOAT_EQ(out[i].x, c.labels[i].x) << c.what;
      EXPECT_FLOAT_EQ(out[i].value, c.labels[i].value) << c.what;
    }
  }
}

// How far the curves reach over a stretch of the beam (what a label keeps
// clear of) is the largest of the points within it and of the curves'
// values where they cross its edges, on the label's side: the same as a walk
// over every point, for stretches within a span, over supports, over the
// whole beam and beyond its ends.
TEST(CurveLabels, TheReachOverAStretchIsTheLargestWithinItAndAtItsEdges) {
  BeamDocument beam;
  CBeamBuilder(beam.run).UniformBeam(9, 6000, 10);
  auto* request = static_cast<CStaBjeBerRec*>(beam.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  const int state = request->RunCalculation();
  ASSERT_NE(state, 0);
  beam.doc.SetCalcState(state);
  CMinMaxMomentFigure figure(TEK_LIST_SECTION_EXTREMES, 0, 0);
  figure.m_pDocument = &beam.doc;
  figure.BindData();
  ASSERT_TRUE(figure.Collect());
  ASSERT_GT(figure.m_curves[0].size(), 50u);
  const float k = figure.CurveScale();
  auto walked = [&](float x1, float x2, bool positive) {
    float reach = 0;
    auto take = [&](float v) {
      if ((v >= 0) == positive) reach = std::max(reach, std::fabs(k * v));
    };
    for (const auto& curve : figure.m_curves)
      for (size_t i = 0; i < curve.size(); ++i) {
        if (curve[i].x >= x1 && curve[i].x <= x2) take(curve[i].value);
        if (i + 1 == curve.size()) continue;
        const CMinMaxPoint& a = curve[i];
        const CMinMaxPoint& b = curve[i + 1];
        for (float edge : {x1, x2})
          if (b.x > a.x && edge > a.x && edge < b.x) take(a.value + (b.value - a.value) * (edge - a.x) / (b.x - a.x));
      }
    return reach;
  };
  const float length = 9 * 6000.0f;
  int compared = 0;
  for (float x1 = -700; x1 < length + 700; x1 += 1370)
    for (float width : {10.0f, 450.0f, 2900.0f, 6000.0f, 17000.0f, 60000.0f})
      for (bool positive : {true, false}) {
        EXPECT_FLOAT_EQ(figure.CurveReach(x1, x1 + width, positive), walked(x1, x1 + width, positive))
            << x1 << " + " << width << (positive ? " sagging" : " hogging");
        ++compared;
      }
  // Both sides reach somewhere: the sagging field moments and the hogging support moments.
  EXPECT_GT(figure.CurveReach(0, length, true), 0.0f);
  EXPECT_GT(figure.CurveReach(0, length, false), 0.0f);
  EXPECT_GT(compared, 400);
}

// The table behind the reach answers the largest magnitude of one sign over
// every stretch of a list, as a walk over it does.
TEST(CurveLabels, TheRangeTableAnswersTheLargestOfEachSideOverEveryStretch) {
  std::vector<CMinMaxPoint> points;
  for (int i = 0; i < 37; ++i) points.push_back({100.0f * i, std::sin(0.7f * i) * (i % 5 == 0 ? 0.0f : 10.0f + i)});
  points[3].value = -0.0f;  // a negative zero counts with the positive side, as the labels' sign does
  for (bool positive : {true, false}) {
    CMinMaxRangeTable table;
    table.Build(points, positive);
    for (size_t from = 0; from <= points.size(); ++from)
      for (size_t end = from; end <= points.size(); ++end) {
        float largest = 0;
        for (size_t i = from; i < end; ++i)
          if ((points[i].value >= 0) == positive) largest = std::max(largest, std::fabs(points[i].value));
        ASSERT_EQ(table.Largest(from, end), largest) << from << ".." << end << (positive ? " +" : " -");
      }
  }
}

TEST(CurvePick, ThePickFindsTheNearestSectionOfItsSpan) {
  CalculatedBeam beam;
  auto moment = beam.Bound(new CMinMaxMomentFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE));
  CTvxRecordList* sections = beam.Span(1)->GetSections();
  ASSERT_GE(sections->GetCount(), 3);
  const float a = sections->GetRecord(1)->GetFloat(0), b = sections->GetRecord(2)->GetFloat(0);
  int span = -1;
  // Halfway between two sections: the right-hand one.
  EXPECT_EQ(moment->PickAt(6000 + (a + b) / 2, span), sections->GetRecord(2));
  EXPECT_EQ(span, 1);
  // A little left of halfway: the left-hand one.
  EXPECT_EQ(moment->PickAt(6000 + (a + b) / 2 - 1, span), sections->GetRecord(1));
  for (float outside : {-10.0f, 12010.0f}) EXPECT_EQ(moment->PickAt(outside, span), nullptr) << outside;
}

TEST(CurvePick, TheDialogNamesTheSpanAndTheSectionsPlace) {
  CalculatedBeam beam;
  CTvxRecord* section = beam.Span(1)->GetSections()->GetRecord(0);
  CStaMinMaxDialog dialog(section, 1, 0, nullptr);
  std::map<UINT, std::string> texts;
  for (const auto& [id, text] : dialog.Texts()) texts[id] = text;
  EXPECT_EQ(texts[IDC_BEAM_PICK_SPAN], "2");
  EXPECT_EQ(texts[IDC_BEAM_PICK_POSITION], "0");
  // The middle support: 45 kNm hogging (top in tension: negative, as the
  // tables show it), 37.5 kN of shear beside it.
  EXPECT_EQ(texts[IDC_BEAM_PICK_MAX_MOMENT], "-45,0");
  EXPECT_FALSE(texts[IDC_BEAM_PICK_MAX_SHEAR].empty());
}

// Answers the modal dialog with OK after reading what it shows.
struct ReadingScript : ITvxDialogScript {
  ReadingScript() : previous(TvxSetDialogScript(this)) {}
  ~ReadingScript() override { TvxSetDialogScript(previous); }
  int RunModal(CDialog& d) override {
    title = d.GetWindowText();
    span = d.GetDlgItemText(IDC_BEAM_PICK_SPAN);
    position = d.GetDlgItemText(IDC_BEAM_PICK_POSITION);
    return IDOK;
  }
  ITvxDialogScript* previous;
  std::string title, span, position;
};

TEST(CurvePick, TheDialogOpensOnItsTemplateWithTheSection) {
  tvx_resources_beam_link();
  CalculatedBeam beam;
  CTvxRecord* section = beam.Span(0)->GetSections()->GetRecord(1);
  ReadingScript script;
  CStaMinMaxDialog dialog(section, 0, 0, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(script.title, "Snittkrefter");
  EXPECT_EQ(script.span, "1");
  EXPECT_EQ(script.position, dialog.Texts()[1].second);
}

}  // namespace
