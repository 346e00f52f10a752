// Numbers in exponent form in a printed table: the main geometry's second
// moment and area print as the grid shows them, apart from the column before.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/beam_ui/printout_fixture.h"

void tvx_resources_beam_link();

namespace {

// The blank-separated words of the first line after `heading` that starts
// with the row label `label`.
std::vector<std::string> RowWords(const std::string& text, const std::string& heading, const std::string& label) {
  const size_t start = text.find(heading);
  if (start == std::string::npos) return {};
  std::istringstream lines(text.substr(start));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    if (!row.empty() && row.front() == label) return row;
  }
  return {};
}

TEST(PrintoutNumbers, ExponentValuesOfTheMainGeometryPrintWholeAndApart) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  const std::filesystem::path dir = tvxtest::MakeTempDir("numbers");
  struct Case {
    float area, secondMoment;
    const char* areaText;
    const char* momentText;
  };
  const Case cases[] = {
      {180000.0f, 5.4e9f, "1,80e+05", "5,40e+09"},
      {250000.0f, 1.25e10f, "2,50e+05", "1,25e+10"},
      {90000.0f, 6.75e8f, "9,00e+04", "6,75e+08"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.momentText);
    beamprint::PrintoutDocument d;
    d.build.AddSection("Snitt", c.area, c.secondMoment);
    d.build.UniformBeam(1, 6000.0f, 10.0f);
    const std::string text = beamprint::ReportText(d, dir, "tall" + std::to_string(n++));
    ASSERT_FALSE(text.empty());
    const std::vector<std::string> row = RowWords(text, "Hovedgeometri", "1");
    ASSERT_GE(row.size(), 2u) << text;
    // The last two words are I and A, each on its own.
    EXPECT_EQ(row[row.size() - 2], c.momentText);
    EXPECT_EQ(row.back(), c.areaText);
  }
}

// The factors of a combination's rows print with two decimals, as the
// combination's grid shows them.
TEST(PrintoutNumbers, CombinationFactorsPrintWithTwoDecimals) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  const std::filesystem::path dir = tvxtest::MakeTempDir("factors");
  beamprint::PrintoutDocument d;
  d.build.AddSection("300x600", 180000.0f, 5.4e9f);
  d.build.AddSpan(6000.0f);
  CLastKBRec* g = d.build.AddLoadCase("Egenvekt", 1);
  CLastKBRec* q = d.build.AddLoadCase("Nyttelast", 2, true);
  CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, d.build.Span(0), 0, 0, 10.0f);
  CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, d.build.Span(0), 0, 0, 5.0f);
  CKombKBRec* uls = d.build.AddCombination(TEK_COMB_ULS, "Brudd");
  CBeamBuilder::AddRow(uls, g,
                       {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
  CBeamBuilder::AddRow(uls, q, {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 0.7f, .kind = CEnkKombTvxRec::kindVariable});
  const std::string text = beamprint::ReportText(d, dir, "faktorer");
  ASSERT_FALSE(text.empty());
  struct Row {
    const char* label;
    std::vector<std::string> factors;  // max gamma, min gamma, psi
  };
  for (const Row& r : {Row{"Egenvekt", {"1,35", "1,00", "1,00"}}, Row{"Nyttelast", {"1,50", "0,00", "0,70"}}}) {
    const std::vector<std::string> row = RowWords(text, "Lastkombinasjoner", r.label);
    ASSERT_GE(row.size(), 3u) << text;
    EXPECT_EQ(std::vector<std::string>(row.end() - 3, row.end()), r.factors) << r.label;
  }
}

}  // namespace
