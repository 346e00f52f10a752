// The load figures of the report stay with the line that names their load
// case: a page break never falls between a case's line and its figure.
#include <gtest/gtest.h>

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
  return beamprint::ReportWords(d, tvxtest::MakeTempDir("load_figure_keep"), name);
}

// Every line naming a case (its name is "Last<n>") must have the figure's
// first label, a value with one decimal, below it on the same page.
void ExpectEachCaseLineOnItsFiguresPage(const std::vector<Word>& words, const std::string& lineMarker) {
  const std::regex label(R"(-?\d+,\d)");
  const std::regex caseName(R"(Last\d+)");
  int checked = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    if (!std::regex_match(words[i].text, caseName)) continue;
    if (!lineMarker.empty() && (i + 1 >= words.size() || words[i + 1].text != lineMarker)) continue;
    size_t j = i + 1;
    while (j < words.size() && !std::regex_match(words[j].text, label)) ++j;
    ASSERT_LT(j, words.size()) << words[i].text;
    ++checked;
    EXPECT_EQ(words[j].page, words[i].page) << words[i].text << " on page " << words[i].page;
    if (words[j].page == words[i].page) {
      EXPECT_GT(words[j].top, words[i].top) << words[i].text;
    }
  }
  EXPECT_GT(checked, 0);
}

// A beam whose cases each carry loads of every kind (tall figures), so that
// the figures fill several pages and the lines fall all over the page.
void LoadedBeam(PrintoutDocument& d, int cases, int combinations) {
  d.build.AddSection("300x600", 1.8e5f, 5.4e9f);
  d.build.AddSpan(6000);
  d.build.AddSpan(6000);
  std::vector<CLastKBRec*> loadCases;
  for (int c = 0; c < cases; ++c) {
    CLastKBRec* lc = d.build.AddLoadCase("Last" + std::to_string(c + 1));
    CBeamBuilder::AddLoad(lc, BEAM_LOAD_UNIFORM, d.build.Span(0), 0, 0, 5.0f + c);
    CBeamBuilder::AddLoad(lc, BEAM_LOAD_TRAPEZOID, d.build.Span(1), 500, 4000, 4.0f, 9.0f);
    CBeamBuilder::AddLoad(lc, BEAM_LOAD_POINT, d.build.Span(0), 3000, 0, 30.0f);
    CBeamBuilder::AddLoad(lc, BEAM_LOAD_MOMENT, d.build.Span(1), 3000, 0, 12.0f);
    loadCases.push_back(lc);
  }
  for (int k = 0; k < combinations; ++k) {
    CKombKBRec* combination = d.build.AddCombination(0, "K" + std::to_string(k + 1));
    for (CLastKBRec* lc : loadCases) CBeamBuilder::AddRow(combination, lc, {.gammaMax = 1.2f, .gammaMin = 1.0f});
  }
}

TEST(ReportLoadFigurePages, ACaseLineIsNeverLeftAtThePageFootWithoutItsFigure) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  InstalledFigures installed;
  struct Case {
    const char* name;
    int cases, combinations;
    int option;
    const char* marker;  // the word after the case's name on its line
  } cases[] = {
      {"combinations-a", 3, 3, CStaBjeUtsRec::colCombinationFigures, "eksklusive"},
      {"combinations-b", 2, 5, CStaBjeUtsRec::colCombinationFigures, "eksklusive"},
      {"load-cases", 9, 0, CStaBjeUtsRec::colLoadFigures, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrintoutDocument d;
    LoadedBeam(d, c.cases, c.combinations);
    CStaBjeUtsRec* contents = d.Contents();
    ASSERT_NE(contents, nullptr);
    for (int column = 0; column < CStaBjeUtsRec::kColumnCount; ++column) contents->m_options[column] = 0;
    contents->m_options[c.option] = 1;
    const std::vector<Word> words = ReportWords(d, c.name);
#ifdef TVX_TVXPRINT_PATH
    ASSERT_FALSE(words.empty());
    ASSERT_GT(words.back().page, 1) << "the report must run over several pages";
    ExpectEachCaseLineOnItsFiguresPage(words, c.marker);
#endif
  }
}

}  // namespace
