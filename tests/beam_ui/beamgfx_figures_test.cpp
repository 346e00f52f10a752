// How the figures read: a free cantilever end shows no block, a shear curve
// is labelled with the reactions it starts from, the labels of the two
// envelope curves at one support do not cover each other, and the pick
// dialog shows a section with the signs of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdio>
#include <memory>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/envelope.h"
#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_load_formulas.h"
#include "engine/statics/list_ids.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "platform/core/resources.h"
#include "platform/ui/dc.h"
#include "tests/beam_ui/sketch_recorder.h"

namespace {

using beamgfx::BeamDocument;

TEST(BeamFigureSymbols, AFreeEndShowsNothingWhereASupportShowsItsSymbol) {
  struct Case {
    int type;
    bool visible;
  } cases[] = {{BEAM_SUPPORT_CANTILEVER, false}, {BEAM_SUPPORT_FREE, true}, {BEAM_SUPPORT_CLAMPED, true}};
  for (const Case& c : cases) {
    BeamDocument d;
    CBeamBuilder b(d.run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    b.AddSpan(4000);
    b.AddSpan(1500);
    b.SetSupport(2, c.type);
    CBeamFigure figure(5000.0f, 50000.0f, 500.0f, true);
    figure.m_pDocument = &d.doc;
    figure.BindData();
    figure.RebuildObjects();
    CSupportDrawObject* end = figure.GetSupport(2)->Symbol();
    ASSERT_NE(end, nullptr) << c.type;
    sketchtest::SketchRecorder drawing;
    end->DrawShape(&drawing);
    EXPECT_EQ(!drawing.strokes.empty(), c.visible) << c.type;
    // A free end can still be picked.
    const CTvxRect bounds = end->SymbolBounds();
    EXPECT_GT(bounds.second.x - bounds.first.x, 0) << c.type;
  }
}

// Two spans of 6 m under a permanent 10 kN/m and a variable 2 kN/m, one
// ultimate combination G + 1.5 Q with Q left off where it helps: over the
// middle support the moment lies between qL^2/8 of 10 kN/m (45 kNm) and of
// 13 kN/m (58.5 kNm); the end reaction between 3/8 · 10 · 6 = 22.5 kN and
// 3/8 · 13 · 6 = 29.25 kN.
struct EnvelopeBeam : BeamDocument {
  EnvelopeBeam() {
    CBeamBuilder b(run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    b.AddSpan(6000);
    b.AddSpan(6000);
    CLastKBRec* g = b.AddLoadCase("G");
    CLastKBRec* q = b.AddLoadCase("Q", 2);
    for (int i = 0; i < 2; ++i) {
      CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 10);
      CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 2);
    }
    CKombKBRec* uls = b.AddCombination(TEK_COMB_ULS, "Brudd");
    CBeamBuilder::AddRow(uls, g, {});
    CBeamBuilder::AddRow(uls, q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .kind = CEnkKombTvxRec::kindVariable});
    CKombKBRec* sls = b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks");
    CBeamBuilder::AddRow(sls, g, {});
    CBeamBuilder::AddRow(sls, q, {.gammaMax = 1.0f, .gammaMin = 0.0f, .kind = CEnkKombTvxRec::kindVariable});
    auto* request = static_cast<CStaBjeBerRec*>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    state = request->RunCalculation();
    doc.SetCalcState(state);  // as the document keeps it: the results show
  }
  std::vector<CMinMaxLabel> Labels(CMinMaxFigure* raw) {
    std::unique_ptr<CMinMaxFigure> f(raw);
    f->m_pDocument = &doc;
    f->BindData();
    if (!f->Collect()) return {};
    return f->PlaceLabels();
  }
  int state = 0;
};

std::vector<CMinMaxLabel> At(const std::vector<CMinMaxLabel>& labels, float x) {
  std::vector<CMinMaxLabel> out;
  for (const CMinMaxLabel& l : labels)
    if (std::fabs(l.pointX - x) < 1) out.push_back(l);
  return out;
}

// The band a label's text covers upward from its point, for a text of
// height h (world units).
std::pair<float, float> TextBand(const CMinMaxLabel& l, float h) {
  return (l.align & TA_BOTTOM) ? std::pair{l.y, l.y + h} : std::pair{l.y - h, l.y};
}

// The legend on the title's line: a stroke of each curve's colour and its
// text, after the title and apart from it, and nothing of it without curves.
TEST(CurveLegend, EachCurveIsNamedInItsColourAfterTheTitle) {
  EnvelopeBeam beam;
  ASSERT_NE(beam.state & 2, 0);
  struct Case {
    const char* name;
    CMinMaxFigure* figure;
    std::vector<std::pair<std::string, int>> entries;  // text and colour entry
  } cases[] = {
      {"moment",
       new CMinMaxMomentFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE),
       {{"Største", BEAM_COLOUR_MAX_CURVE}, {"Minste", BEAM_COLOUR_MIN_CURVE}}},
      {"shear",
       new CMinMaxSkjaerFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_SHEAR_TITLE),
       {{"Største", BEAM_COLOUR_MAX_CURVE}, {"Minste", BEAM_COLOUR_MIN_CURVE}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CMinMaxFigure> f(c.figure);
    f->m_pDocument = &beam.doc;
    f->BindData();
    sketchtest::SketchRecorder drawing;
    f->Draw(&drawing);
    const float top = f->m_extent.height - f->m_offset.y;
    const std::string title =
        TvxLoadString(c.name == std::string("moment") ? IDS_BEAM_ULS_MOMENT_TITLE : IDS_BEAM_ULS_SHEAR_TITLE);
    // The title's right end as the figure measures it (no surface: 180 a character).
    float right = -f->m_offset.x + CMinMaxFigure::LabelWidth(title, nullptr);
    size_t found = 0;
    for (size_t i = 0; i < drawing.strokes.size(); ++i) {
      const sketchtest::Stroke& s = drawing.strokes[i];
      if (s.what.rfind("text ", 0) != 0) continue;
      for (const auto& [text, colour] : c.entries) {
        if (s.text != text) continue;
        ++found;
        float x = 0, y = 0;
        ASSERT_EQ(std::sscanf(s.what.c_str() + 5, "%f,%f", &x, &y), 2);
        EXPECT_FLOAT_EQ(y, top) << text;  // on the title's line
        EXPECT_GT(x, right) << text;      // after the title or the entry before
        right = x + CMinMaxFigure::LabelWidth(text, nullptr);
        // Led by a stroke in the curve's colour, on the line and left of the text.
        ASSERT_GT(i, 0u);
        const sketchtest::Stroke& stroke = drawing.strokes[i - 1];
        EXPECT_EQ(stroke.what.rfind("line ", 0), 0u) << stroke.what;
        EXPECT_EQ(stroke.penColour, BeamColour(colour)) << text;
      }
    }
    EXPECT_EQ(found, c.entries.size());
    EXPECT_EQ(drawing.OpenPens(), 0);
    EXPECT_EQ(drawing.OpenTextColours(), 0);
  }
}

TEST(CurveLabels, AShearCurveStartsFromTheReactionsAndEachTextIsWrittenOnce) {
  EnvelopeBeam beam;
  ASSERT_NE(beam.state & 2, 0);
  const std::vector<CMinMaxLabel> shear =
      beam.Labels(new CMinMaxSkjaerFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_SHEAR_TITLE));
  std::vector<std::string> start;
  for (const CMinMaxLabel& l : At(shear, 0)) start.push_back(l.text);
  ASSERT_EQ(start.size(), 2u);
  std::sort(start.begin(), start.end());
  EXPECT_EQ(start[0], "22,5");
  EXPECT_EQ(start[1].substr(0, 3), "29,");
  // Both moment curves start from zero at the simple end: one "0,0" there.
  const std::vector<CMinMaxLabel> moment =
      beam.Labels(new CMinMaxMomentFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE));
  const std::vector<CMinMaxLabel> end = At(moment, 0);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].text, "0,0");
}

TEST(CurveLabels, TheTwoSupportMomentsStandApart) {
  EnvelopeBeam beam;
  ASSERT_NE(beam.state & 2, 0);
  const std::vector<CMinMaxLabel> moment =
      beam.Labels(new CMinMaxMomentFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE));
  const std::vector<CMinMaxLabel> support = At(moment, 6000);
  ASSERT_EQ(support.size(), 2u);
  // Hogging, so labelled negative: -58,5 and -45,0 (hand values above).
  std::vector<std::string> texts = {support[0].text, support[1].text};
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts[0], "-45,0");
  EXPECT_EQ(texts[1], "-58,5");
  // Their points are 231 units apart (scale 1000 per 58.5 kNm). Each label
  // stands beyond its own point, and a line of text (at most 300 units at
  // the curves' scale) does not cover the other.
  const float k = 1000.0f / 58.5f;
  for (const CMinMaxLabel& l : support) {
    const float point = k * (l.text == "-45,0" ? 45.0f : 58.5f);
    EXPECT_GE(l.y, point - 5) << l.text;
    EXPECT_NE(l.align & TA_BOTTOM, 0u) << l.text;  // above: the hogging side
  }
  for (float h : {150.0f, 300.0f}) {
    const auto a = TextBand(support[0], h), b = TextBand(support[1], h);
    const bool apartAcross =
        std::fabs(support[0].x - support[1].x) >=
        (CMinMaxFigure::LabelWidth(support[0].text) + CMinMaxFigure::LabelWidth(support[1].text)) / 2;
    EXPECT_TRUE(apartAcross || a.second <= b.first || b.second <= a.first) << "text height " << h;
  }
}

// The box a label's text covers (world units), by the figure's own measure.
struct Box {
  float x1, x2, y1, y2;
};
Box BoxOf(const CMinMaxLabel& l) {
  const float w = CMinMaxFigure::LabelWidth(l.text), h = CMinMaxFigure::LabelHeight();
  const auto [y1, y2] = TextBand(l, h);
  return {l.x - w / 2, l.x + w / 2, y1, y2};
}

TEST(CurveLabels, LabelsCoverNeitherEachOtherNorTheCurvesWhereThereIsRoom) {
  EnvelopeBeam beam;
  ASSERT_NE(beam.state & 2, 0);
  CMinMaxFigure* figures[] = {
      new CMinMaxMomentFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE),
      new CMinMaxSkjaerFigure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_SHEAR_TITLE),
  };
  for (CMinMaxFigure* raw : figures) {
    std::unique_ptr<CMinMaxFigure> f(raw);
    SCOPED_TRACE(f->GetRuntimeClass()->m_lpszClassName);
    f->m_pDocument = &beam.doc;
    f->BindData();
    ASSERT_TRUE(f->Collect());
    const std::vector<CMinMaxLabel> labels = f->PlaceLabels();
    ASSERT_GE(labels.size(), 4u);
    const float top = f->m_extent.height - f->m_offset.y, bottom = -f->m_offset.y;
    for (size_t i = 0; i < labels.size(); ++i) {
      const Box a = BoxOf(labels[i]);
      EXPECT_GE(a.y1, bottom) << labels[i].text;
      EXPECT_LE(a.y2, top) << labels[i].text;
      // Over the beam (12 m) and its margins: the figure's width in print.
      EXPECT_GE(a.x1, -f->m_offset.x) << labels[i].text;
      EXPECT_LE(a.x2, 12000 + f->m_offset.x) << labels[i].text;
      for (size_t j = i + 1; j < labels.size(); ++j) {
        const Box b = BoxOf(labels[j]);
        EXPECT_FALSE(a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2)
            << labels[i].text << " and " << labels[j].text;
      }
      // Clear of both curves over its width: beyond their reach on its side.
      const bool positive = labels[i].y >= 0;
      const float reach = f->CurveReach(a.x1, a.x2, (f->CurveScale() >= 0) == positive);
      EXPECT_GE(positive ? a.y1 : -a.y2, reach) << labels[i].text;
    }
  }
}

TEST(CurveLabels, AZeroOfEitherSignAtOnePointIsWrittenOnce) {
  // Both curves end at zero at a simple end; one of them a hair below.
  CMinMaxMomentFigure figure(TEK_LIST_SECTION_EXTREMES, 0, IDS_BEAM_ULS_MOMENT_TITLE);
  figure.m_fLargest = 50;
  figure.m_labels[0] = {{0, 0.0f}, {3000, 50.0f}, {6000, 0.0f}};
  figure.m_labels[1] = {{0, -0.0f}, {3000, 20.0f}, {6000, -0.01f}};
  std::vector<std::string> texts;
  for (const CMinMaxLabel& l : figure.PlaceLabels()) texts.push_back(l.text);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"-20,0", "-50,0", "0,0", "0,0"}));
}

// The pick dialog reads like the section-force table of the span: the same
// texts with the same signs (a sagging moment positive, a hogging one
// negative), and a sagging span's deflection positive.
TEST(CurvePick, TheDialogShowsTheSectionAsTheTableDoes) {
  EnvelopeBeam beam;
  ASSERT_NE(beam.state & 2, 0);
  CTKombKBSnittInfo table;
  table.Setup(beam.run, 0, nullptr, 0);
  CTvxRecordList* sections = beam.Span(0)->GetSections();
  ASSERT_GT(sections->GetCount(), 4);
  // Dialog field and the table's view column of the same value.
  const std::pair<UINT, int> fields[] = {{IDC_BEAM_PICK_MAX_MOMENT, 2},
                                         {IDC_BEAM_PICK_MIN_MOMENT, 4},
                                         {IDC_BEAM_PICK_MAX_SHEAR, 5},
                                         {IDC_BEAM_PICK_MIN_SHEAR, 7}};
  int sagging = 0;
  for (int row = 0; row < sections->GetCount(); ++row) {
    CStaMinMaxDialog dialog(sections->GetRecord(row), 0, 0, nullptr);
    std::map<UINT, std::string> texts;
    for (const auto& [id, text] : dialog.Texts()) texts[id] = text;
    for (const auto& [id, column] : fields) {
      std::string cell;
      table.GetCellText(cell, column, row, 0, 0);
      EXPECT_EQ(texts[id], cell) << "section " << row << ", field " << id;
    }
    const float x = sections->GetRecord(row)->GetFloat(0);
    if (std::fabs(x - 2250) < 300) {  // near 3/8 of the span: sagging
      ++sagging;
      EXPECT_NE(texts[IDC_BEAM_PICK_MAX_MOMENT].front(), '-') << x;
      EXPECT_NE(texts[IDC_BEAM_PICK_MAX_MOMENT], "0,0") << x;
      EXPECT_NE(texts[IDC_BEAM_PICK_MAX_DISPLACEMENT].front(), '-') << x;
    }
  }
  EXPECT_GT(sagging, 0);
  CStaMinMaxDialog support(sections->GetRecord(sections->GetCount() - 1), 0, 0, nullptr);
  EXPECT_EQ(support.Texts()[2].second.front(), '-');  // the hogging moment over the middle support
}

}  // namespace
