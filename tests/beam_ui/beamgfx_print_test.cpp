// The report's figures on paper: played to PDF through tvxprint and read
// back word by word with their boxes (pdftotext -bbox), a load stands over
// its span in the beam figure, the beam figure's texts keep apart and
// inside the page, and so do the curves' titles and labels, on a short beam
// as on a long one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>

#include "beam/statics_ui/beam_graphics_print.h"
#include "engine/statics/beam_load_formulas.h"
#include "tests/beam_ui/printout_fixture.h"

void tvx_resources_beam_link();

namespace {

using beamprint::InstalledFigures;
using beamprint::PrintoutDocument;
using Word = beamprint::ReportWord;

std::vector<Word> ReportWords(PrintoutDocument& d, const std::string& name) {
  return beamprint::ReportWords(d, tvxtest::MakeTempDir("gfxprint"), name);
}

bool Overlap(const Word& a, const Word& b) {
  return a.page == b.page && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const Word* Find(const std::vector<Word>& words, const std::string& text, int page = 0) {
  for (const Word& w : words)
    if (w.text == text && (page == 0 || w.page == page)) return &w;
  return nullptr;
}

// Only the figures of the input: the beam under the loads of each case.
void FiguresOnly(PrintoutDocument& d) {
  CStaBjeUtsRec* contents = d.Contents();
  ASSERT_NE(contents, nullptr);
  for (int column = 0; column < CStaBjeUtsRec::kColumnCount; ++column) contents->m_options[column] = 0;
  contents->m_options[CStaBjeUtsRec::colGeometryFigure] = 1;
  contents->m_options[CStaBjeUtsRec::colLoadFigures] = 1;
}

struct BeamCase {
  const char* name;
  std::vector<float> spans;
};

const BeamCase kBeams[] = {
    {"short", {1500}},
    {"unequal", {4000, 8000}},
    {"long", {15000, 15000, 15000}},
};

TEST(ReportFigurePages, APointLoadStandsOverItsPlaceInTheBeamFigureBelow) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  InstalledFigures installed;
  for (const BeamCase& beam : kBeams) {
    SCOPED_TRACE(beam.name);
    PrintoutDocument d;
    d.build.AddSection("300x600", 1.8e5f, 5.4e9f);
    for (float length : beam.spans) d.build.AddSpan(length);
    CLastKBRec* loads = d.build.AddLoadCase("Nyttelast");
    // A point load in the middle of each span, of a magnitude its own.
    for (size_t i = 0; i < beam.spans.size(); ++i)
      CBeamBuilder::AddLoad(loads, BEAM_LOAD_POINT, d.build.Span(static_cast<int>(i)), beam.spans[i] / 2, 0,
                            11.0f + static_cast<float>(i));
    FiguresOnly(d);
    const std::vector<Word> words = ReportWords(d, beam.name);
    ASSERT_FALSE(words.empty());
    for (size_t i = 0; i < beam.spans.size(); ++i) {
      const Word* number = Find(words, "(" + std::to_string(i + 1) + ")");
      const Word* label = Find(words, std::to_string(11 + i) + ",0");
      ASSERT_TRUE(number && label) << "span " << i + 1;
      EXPECT_EQ(label->page, number->page);
      // Both centred on the middle of the span: within half a millimetre.
      EXPECT_NEAR(label->Centre(), number->Centre(), 1.5) << "span " << i + 1;
      // The label stays inside its block, below the name of its case.
      const Word* caseName = Find(words, "Nyttelast", label->page);
      ASSERT_NE(caseName, nullptr);
      EXPECT_GT(label->top, caseName->bottom) << "span " << i + 1;
    }
  }
}

TEST(ReportFigurePages, TheBeamFiguresTextsKeepApartAndInsideThePage) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  InstalledFigures installed;
  for (const BeamCase& beam : kBeams) {
    SCOPED_TRACE(beam.name);
    PrintoutDocument d;
    d.build.AddSection("300x600", 1.8e5f, 5.4e9f);
    for (float length : beam.spans) d.build.AddSpan(length);
    FiguresOnly(d);
    const std::vector<Word> words = ReportWords(d, std::string("unloaded-") + beam.name);
    ASSERT_FALSE(words.empty());
    // Inside the page's frame: right of the running head's left edge, and
    // 10 mm short of the paper's right edge.
    const Word* head = Find(words, "Programmodul:");
    ASSERT_NE(head, nullptr);
    const double right = 595 - 28;
    // The words of the figure block: near the first span's number.
    const Word* first = Find(words, "(1)");
    ASSERT_NE(first, nullptr);
    std::vector<const Word*> figure;
    for (const Word& w : words) {
      if (w.page != first->page || std::abs(w.top - first->top) > 60) continue;
      const bool spanNumber = w.text.size() > 2 && w.text.front() == '(' && w.text.back() == ')';
      const bool length = std::any_of(beam.spans.begin(), beam.spans.end(),
                                      [&](float l) { return w.text == std::to_string(static_cast<int>(l)); });
      if (spanNumber || length || w.text == "AI" || w.text == "300x600") figure.push_back(&w);
    }
    ASSERT_EQ(figure.size(), 4 * beam.spans.size());
    for (const Word* w : figure) {
      EXPECT_GE(w->left, head->left - 6) << w->text;
      EXPECT_LE(w->right, right) << w->text;
    }
    for (size_t i = 0; i < figure.size(); ++i)
      for (size_t j = i + 1; j < figure.size(); ++j)
        EXPECT_FALSE(Overlap(*figure[i], *figure[j])) << figure[i]->text << " and " << figure[j]->text;
  }
}

// The curves' titles and end labels stay inside the page's frame, on a
// short beam as on a long one.
TEST(ReportFigurePages, TheCurvesTitlesAndLabelsStayOnThePage) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  InstalledFigures installed;
  struct Case {
    const char* name;
    int spans;
    float length;
  } cases[] = {{"short", 1, 1500}, {"long", 3, 15000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintoutDocument d;
    d.build.UniformBeam(c.spans, c.length, 10);
    ASSERT_NE(d.Calculate(), 0);
    CStaBjeUtsRec* contents = d.Contents();
    for (int column = 0; column < CStaBjeUtsRec::kColumnCount; ++column) contents->m_options[column] = 0;
    contents->m_options[CStaBjeUtsRec::colUlsForceCurves] = 1;
    const std::vector<Word> words = ReportWords(d, std::string("curves-") + c.name);
    ASSERT_FALSE(words.empty());
    const Word* head = Find(words, "Programmodul:");
    const Word* title = Find(words, "Moment");
    ASSERT_TRUE(head && title);
    EXPECT_GE(title->left, head->left - 6);
    for (const Word& w : words)
      if (w.page == title->page && w.text.find(',') != std::string::npos) {
        EXPECT_GE(w.left, head->left - 6) << w.text;
        EXPECT_LE(w.right, 595 - 28) << w.text;
      }
  }
}

}  // namespace
