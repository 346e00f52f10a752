// The print preview of spanframe's calculated examples shows what their PDF
// prints: everything after the first beam figure on a page too (the figures
// draw their symbols in the printer's own pixels and set the map mode back).
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/statics/beam_builder.h"
#include "framework/graphics/gdi/print_output.h"
#include "framework/graphics/printer.h"
#include "framework/shell/shell_ids.h"
#include "programs/spanframe/app/span_app.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/preview_match.h"
#include "tests/support/scripted_message_box.h"

namespace shelltest {
namespace {

using BeamPreviewTest = ShellTest;

TEST_F(BeamPreviewTest, EachExamplesPreviewShowsWhatPrints) {
  if (!tvxtest::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  for (const char* name : {"spanframe-eksempel.tvxj", "spanframe-utkrager.tvxj", "spanframe-laster.tvxj"}) {
    CTvxPilvoApp& app = Start({std::string(TVX_EXAMPLES_DIR) + "/" + name});
    CSpanMainFrame* frame = app.GetSpanFrame();
    auto* doc = DynamicDowncast<CTvxPilvoDoc>(frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr) << name;
    {
      tvxtest::AnyMessageBox boxes;
      ASSERT_TRUE(frame->ExecuteMenuCommand(ID_TVX_CALCULATE)) << name;
    }
    ASSERT_NE(doc->GetCalcState(), 0) << name;
    const auto report = [&]() {
      std::unique_ptr<CTvxPrintFile> file;
      frame->CreatePrintFile(static_cast<CObject*>(doc), file);
      return file;
    };
    const std::vector<std::string> differences = tvxtest::PreviewDifferences(report, m_work);
    EXPECT_TRUE(differences.empty()) << name << ": " << ::testing::PrintToString(differences);
    Stop();
  }
}

// The labels of the curves are measured in the font they print in: on a
// long beam, where the largest and the smallest moment of a span stand side
// by side, the printed numbers neither touch nor run together ("45,423,3").
TEST_F(BeamPreviewTest, PrintedCurveLabelsStandApart) {
  if (!tvxtest::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::string path = (m_work / "lang.tvxj").string();
  {
    CTvxPilvoApp maker;
    CTvxPilvoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CBeamBuilder b(doc.GetBeam());
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    for (int i = 0; i < 8; ++i) b.AddSpan(6000.0f);
    CLastKBRec* g = b.AddLoadCase("G", 1);
    CLastKBRec* q = b.AddLoadCase("Q", 2, true);
    for (int i = 0; i < 8; ++i) {
      CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 10.0f);
      CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 20.0f);
    }
    CKombKBRec* uls = b.AddCombination(TEK_COMB_ULS, "Brudd");
    CBeamBuilder::AddRow(uls, g,
                         {.gammaMax = 1.35f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
    CBeamBuilder::AddRow(uls, q,
                         {.gammaMax = 1.5f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
    CKombKBRec* sls = b.AddCombination(TEK_COMB_CHARACTERISTIC, "Bruks");
    CBeamBuilder::AddRow(sls, g,
                         {.gammaMax = 1.0f, .gammaMin = 1.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindPermanent});
    CBeamBuilder::AddRow(sls, q,
                         {.gammaMax = 1.0f, .gammaMin = 0.0f, .psi = 1.0f, .kind = CEnkKombTvxRec::kindVariable});
    ASSERT_TRUE(doc.OnSaveDocument(path));
  }
  CTvxPilvoApp& app = Start({path});
  CSpanMainFrame* frame = app.GetSpanFrame();
  auto* doc = DynamicDowncast<CTvxPilvoDoc>(frame->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  {
    tvxtest::AnyMessageBox boxes;
    ASSERT_TRUE(frame->ExecuteMenuCommand(ID_TVX_CALCULATE));
  }
  ASSERT_NE(doc->GetCalcState(), 0);
  std::unique_ptr<CTvxPrintFile> file;
  frame->CreatePrintFile(static_cast<CObject*>(doc), file);
  ASSERT_NE(file, nullptr);
  const std::string pdf = (m_work / "lang.pdf").string();
  {
    CTvxPrinter player;
    ASSERT_TRUE(player.AttachPrintFile(file.get()));
    ASSERT_GT(TvxPlayToPdf(player, pdf, "lang"), 0);
  }
  const std::vector<tvxtest::PdfWord> words = tvxtest::PdfWords(pdf);
  ASSERT_FALSE(words.empty());
  int labels = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    const tvxtest::PdfWord& a = words[i];
    EXPECT_LE(std::count(a.text.begin(), a.text.end(), ','), 1) << "page " << a.page << ": " << a.text;
    labels += a.text.find(',') != std::string::npos ? 1 : 0;
    for (size_t j = i + 1; j < words.size(); ++j) {
      const tvxtest::PdfWord& b = words[j];
      if (a.page != b.page) continue;
      // Words of one line at least a point apart (a blank at 8 pt is 2.2),
      // and no boxes that share more than a sliver.
      const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
      const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      EXPECT_FALSE(across > -1.0 && down > 0.5)
          << "page " << a.page << ": \"" << a.text << "\" touches \"" << b.text << "\"";
    }
  }
  EXPECT_GT(labels, 0);
  Stop();
}

// The printout of an example as it prints: each page's lines below the
// page header (three lines), by pdftotext's layout.
std::vector<std::vector<std::string>> PrintedPages(CSpanMainFrame* frame, CTvxPilvoDoc* doc, const std::string& pdf) {
  std::unique_ptr<CTvxPrintFile> file;
  frame->CreatePrintFile(static_cast<CObject*>(doc), file);
  std::vector<std::vector<std::string>> pages;
  CTvxPrinter player;
  if (!file || !player.AttachPrintFile(file.get()) || TvxPlayToPdf(player, pdf, "sider") <= 0) return pages;
  int count = 0;
  for (const tvxtest::PdfWord& w : tvxtest::PdfWords(pdf)) count = std::max(count, w.page);
  for (int page = 1; page <= count; ++page) {
    const std::string text = tvxtest::RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                                 std::to_string(page) + " " + tvxtest::Quoted(pdf) + " -")
                                 .output;
    std::vector<std::string> lines;
    std::istringstream in(text);
    int header = 3;
    for (std::string line; std::getline(in, line);) {
      if (line.find_first_not_of(" \f\r") == std::string::npos) continue;
      if (header > 0) {
        --header;
        continue;
      }
      lines.push_back(line);
    }
    pages.push_back(lines);
  }
  return pages;
}

// No page ends with a heading (a chapter, a span number) whose lines are on
// the next, and no page starts with a legend whose table is on the page
// before: a legend stays with its table's last row.
TEST_F(BeamPreviewTest, NoPageEndsWithAHeadingOrStartsWithALegend) {
  if (!tvxtest::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const std::regex heading(R"(^\s*(Feltnummer: \d+|\d+(\.\d+)*\.?\s+\S.*[A-Za-zæøåÆØÅ].*)\s*$)");
  const std::regex tableRow(R"(^[\s\d,.-]+$)");
  const std::regex legend(R"(^\s*\S+\s+: \S)");
  for (const char* name : {"spanframe-laster.tvxj", "spanframe-eksempel.tvxj", "spanframe-utkrager.tvxj"}) {
    SCOPED_TRACE(name);
    CTvxPilvoApp& app = Start({std::string(TVX_EXAMPLES_DIR) + "/" + name});
    CSpanMainFrame* frame = app.GetSpanFrame();
    auto* doc = DynamicDowncast<CTvxPilvoDoc>(frame->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    {
      tvxtest::AnyMessageBox boxes;
      ASSERT_TRUE(frame->ExecuteMenuCommand(ID_TVX_CALCULATE));
    }
    const auto pages = PrintedPages(frame, doc, (m_work / "sider.pdf").string());
    ASSERT_GT(pages.size(), 1u);
    for (size_t p = 0; p < pages.size(); ++p) {
      const std::vector<std::string>& lines = pages[p];
      if (lines.empty()) continue;
      // The table of contents lists headings and nothing below them.
      if (std::any_of(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("Innholdsfortegnelse") != std::string::npos; }))
        continue;
      const std::string& last = lines.back();
      if (p + 1 < pages.size()) {
        EXPECT_FALSE(std::regex_match(last, heading) && !std::regex_match(last, tableRow))
            << "page " << p + 1 << " ends with \"" << last << "\"";
      }
      EXPECT_FALSE(std::regex_search(lines.front(), legend))
          << "page " << p + 1 << " starts with \"" << lines.front() << "\"";
    }
    Stop();
  }
}

// "Materialdata" is a chapter of its own between the input figures and
// "Geometri": the chapters are numbered 1, 2, 3, ... in the order they print.
TEST_F(BeamPreviewTest, TheMaterialDataIsAChapterInTheOrderOfTheChapters) {
  if (!tvxtest::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  CTvxPilvoApp& app = Start({std::string(TVX_EXAMPLES_DIR) + "/spanframe-laster.tvxj"});
  CSpanMainFrame* frame = app.GetSpanFrame();
  auto* doc = DynamicDowncast<CTvxPilvoDoc>(frame->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  const auto pages = PrintedPages(frame, doc, (m_work / "kapitler.pdf").string());
  const std::regex chapter(R"(^\s*(\d+)\. (\S.*\S)\s*$)");
  std::vector<std::string> titles;
  for (const auto& lines : pages)
    for (const std::string& line : lines) {
      std::smatch m;
      if (!std::regex_match(line, m, chapter) || m[2].str().find_first_of("0123456789") != std::string::npos) continue;
      if (!titles.empty() && titles.back() == m[2].str()) continue;
      EXPECT_EQ(std::stoi(m[1].str()), static_cast<int>(titles.size()) + 1) << m[2].str();
      titles.push_back(m[2].str());
    }
  ASSERT_GE(titles.size(), 4u);
  EXPECT_EQ(titles[0], "Grafisk presentasjon av inndata");
  EXPECT_EQ(titles[1], "Materialdata");
  EXPECT_EQ(titles[2], "Geometri");
  Stop();
}

}  // namespace
}  // namespace shelltest
