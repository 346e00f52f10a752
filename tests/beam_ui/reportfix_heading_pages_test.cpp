// A chapter heading never ends a page: it goes to the next page together
// with the figure, table or lines it heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "beam/statics_ui/beam_graphics_print.h"
#include "engine/statics/beam_load_formulas.h"
#include "tests/beam_ui/printout_fixture.h"

void tvx_resources_beam_link();

namespace {

using beamprint::InstalledFigures;
using beamprint::PrintoutDocument;

// The pages of a pdftotext -layout text, each as its non-empty lines.
std::vector<std::vector<std::string>> Pages(const std::string& text) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n') {
      if (line.find_first_not_of(' ') != std::string::npos) pages.back().push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// A numbered heading, "2.1 Title", and not a line of the table of contents
// (which ends with its page number).
bool IsHeading(const std::string& line) {
  static const std::regex heading(R"(^\s*\d+(\.\d+)*\.? +[A-ZÆØÅ].*)");
  static const std::regex contentsLine(R"(.*\s{3,}\d+\s*$)");
  // A numbered table row ("1 Punktlast  3 000  30,0 ...") carries values.
  static const std::regex decimalValue(R"(\d,\d)");
  return std::regex_match(line, heading) && !std::regex_match(line, contentsLine) &&
         !std::regex_search(line, decimalValue);
}

// A beam of two spans and a number of load cases, each with loads of every
// kind, calculated; the count moves the headings up and down the pages.
void LoadedBeam(PrintoutDocument& d, int cases) {
  d.build.AddSection("300x600", 1.8e5f, 5.4e9f);
  d.build.AddSpan(6000);
  d.build.AddSpan(6000);
  CKombKBRec* uls = d.build.AddCombination(TEK_COMB_ULS, "Brudd");
  CKombKBRec* sls = d.build.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks");
  for (int c = 0; c < cases; ++c) {
    CLastKBRec* lc = d.build.AddLoadCase("Last" + std::to_string(c + 1));
    CBeamBuilder::AddLoad(lc, BEAM_LOAD_UNIFORM, d.build.Span(0), 0, 0, 5.0f + c);
    CBeamBuilder::AddLoad(lc, BEAM_LOAD_TRAPEZOID, d.build.Span(1), 500, 4000, 4.0f, 9.0f);
    CBeamBuilder::AddLoad(lc, BEAM_LOAD_POINT, d.build.Span(0), 3000, 0, 30.0f);
    CBeamBuilder::AddRow(uls, lc, {.gammaMax = 1.5f, .gammaMin = 0.0f});
    CBeamBuilder::AddRow(sls, lc, {.gammaMax = 1.0f, .gammaMin = 0.0f});
  }
}

// The text of the complete report of that beam, calculated; empty when it
// could not be printed.
std::string CompleteReport(int cases, const std::filesystem::path& dir, const std::string& name) {
  PrintoutDocument d;
  LoadedBeam(d, cases);
  d.Calculate();
  CStaBjeUtsRec* contents = d.Contents();
  if (!contents) return {};
  for (int column = 0; column < CStaBjeUtsRec::kColumnCount; ++column) contents->m_options[column] = 1;
  return beamprint::ReportText(d, dir, name);
}

TEST(ReportHeadingPages, AHeadingIsNeverTheLastTextOnItsPage) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  InstalledFigures installed;
  const std::filesystem::path dir = tvxtest::MakeTempDir("reportfix");
  int headings = 0;
  int pages = 0;
  for (int cases = 1; cases <= 8; ++cases) {
    SCOPED_TRACE("load cases: " + std::to_string(cases));
    const std::string text = CompleteReport(cases, dir, "cases" + std::to_string(cases));
#ifdef TVX_TVXPRINT_PATH
    ASSERT_FALSE(text.empty());
    const auto report = Pages(text);
    pages += static_cast<int>(report.size());
    for (size_t p = 0; p + 1 < report.size(); ++p) {
      for (const std::string& line : report[p]) headings += IsHeading(line) ? 1 : 0;
      ASSERT_FALSE(report[p].empty());
      EXPECT_FALSE(IsHeading(report[p].back())) << "page " << p + 1 << " ends with " << report[p].back();
    }
#endif
  }
#ifdef TVX_TVXPRINT_PATH
  EXPECT_GT(headings, 0);
  EXPECT_GT(pages, 8);
#endif
}

// The table of contents stands where the report began it, after the title
// page, on pages of its own numbered from "i-1", under its own heading; each
// entry names the page its heading is printed on, also where a heading moved
// to the next page with the block below it.
TEST(ReportHeadingPages, TheContentsNameThePagesTheHeadingsArePrintedOn) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  InstalledFigures installed;
  const std::filesystem::path dir = tvxtest::MakeTempDir("reportfix-contents");
  static const std::regex entry(R"(^\s*(\d+(?:\.\d+)*\.?)\s+(.*\S)\s{3,}(\d+)\s*$)");
  int checked = 0;
  for (int cases = 1; cases <= 8; ++cases) {
    SCOPED_TRACE("load cases: " + std::to_string(cases));
    const std::string text = CompleteReport(cases, dir, "contents" + std::to_string(cases));
#ifdef TVX_TVXPRINT_PATH
    ASSERT_FALSE(text.empty());
    const auto report = Pages(text);
    // The contents start on the first page that carries their title.
    size_t first = 0;
    while (first < report.size() && std::none_of(report[first].begin(), report[first].end(), [](const std::string& l) {
             return l.find("Innholdsfortegnelse") != std::string::npos;
           }))
      ++first;
    ASSERT_LT(first, report.size());
    size_t end = first;
    while (end < report.size() && !report[end].empty() && report[end].front().find("Side: i-") != std::string::npos)
      ++end;
    ASSERT_GT(end, first);
    // The report's own pages, in order, around the contents.
    std::vector<const std::vector<std::string>*> body;
    for (size_t p = 0; p < report.size(); ++p)
      if (p < first || p >= end) body.push_back(&report[p]);
    for (size_t p = first; p < end; ++p) {
      ASSERT_FALSE(report[p].empty());
      EXPECT_NE(report[p].front().find("Side: i-" + std::to_string(p - first + 1)), std::string::npos)
          << report[p].front();
      // The page header names the contents, not the report's last chapter.
      for (size_t l = 0; l < report[p].size() && report[p][l].find("Innholdsfortegnelse") == std::string::npos; ++l)
        EXPECT_FALSE(IsHeading(report[p][l])) << "page i-" << p - first + 1 << ": " << report[p][l];
    }
    for (size_t p = first; p < end; ++p)
      for (const std::string& line : report[p]) {
        std::smatch m;
        if (!std::regex_match(line, m, entry)) continue;
        const std::regex heading("^\\s*" + std::regex_replace(m[1].str(), std::regex(R"(\.)"), "\\.") + "\\s+" +
                                 std::regex_replace(m[2].str(), std::regex(R"([.()+*?\[\]])"), "\\$&") + "\\s*$");
        size_t printed = 0;
        while (printed < body.size() &&
               std::none_of(body[printed]->begin(), body[printed]->end(),
                            [&](const std::string& l) { return std::regex_match(l, heading); }))
          ++printed;
        ASSERT_LT(printed, body.size()) << "not printed: " << line;
        EXPECT_EQ(m[3].str(), std::to_string(printed + 1)) << line;
        ++checked;
      }
#endif
  }
#ifdef TVX_TVXPRINT_PATH
  EXPECT_GT(checked, 50);
#endif
}

}  // namespace
