// The minimum reinforcement of each span, on screen and printed: the values of
// the cross-section a span starts with, by EN 1992-1-1 9.2.1.1 and 9.2.2,
// worked out by hand for a 300 x 600 rectangle and a 200 mm slab of C30/37
// (fck 30, fctm 2.90 MPa) and B500 (fyk 500), d = 0.9 h, z = 0.8 h, under the
// program's default annex (the Norwegian one, whose stirrup rules differ
// from the recommended values).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/ui/rcg_minimum_ids.h"
#include "programs/rcgirder/ui/rcg_minimum_views.h"
#include "programs/rcgirder/report/rcg_report.h"
#include "tests/beam_ui/printout_fixture.h"
#include "tests/beam_ui/tables_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/test_env.h"

namespace {

using MinimumViews = rcgui::WindowTest;
using tablestest::Number;
constexpr DWORD kTyped = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL;

// By hand, beam 300 x 600, d = 540:
//   As,min = max(0.26 fctm/fyk, 0.0013) b d = max(0.26 * 2.90 / 500, 0.0013) * 300 * 540 = 244.3 mm2 (both faces);
//   As,max = 0.04 Ac = 0.04 * 300 * 600 = 7200 mm2;
//   NA 9.2.2 (5): rho_w,min = 0.10 sqrt(fck) / fyk = 0.1 * 5.477 / 500 = 0.001095,
//   Asw,min = rho_w,min b sin 90 = 328.6 mm2/m;
//   NA 9.2.2 (6): sl,max = 0.6 z (1 + cot 90) = 0.6 * 480 = 288 mm; (8): st,max = min(z, 600) = 480 mm.
// Slab 200 thick, 1000 wide, d = 180: As,min = 0.26 * 2.90 / 500 * 1000 * 180 = 271.4 mm2; As,max = 8000 mm2.
constexpr double kBeamAsMin = 244.3, kBeamAsMax = 7200, kBeamAswMin = 328.6, kBeamSpacing = 288, kBeamLegs = 480;
constexpr double kSlabAsMin = 271.4, kSlabAsMax = 8000;

// Two spans over one cross-section, its minimum values computed.
template <class Girder>
void TwoSpans(Girder& g, bool slab) {
  auto* geometry = g.template AddSection<CBetTGTvxRec>(slab ? BET_GEOM_SLAB : BET_GEOM_RECTANGLE);
  ASSERT_NE(geometry, nullptr);
  if (slab) {
    geometry->SetFloat(200, kTyped, nullptr, CBDekkTGTvxRec::colThickness);
  } else {
    geometry->SetFloat(300, kTyped, nullptr, CBRBjeTGTvxRec::colWidth);
    geometry->SetFloat(600, kTyped, nullptr, CBRBjeTGTvxRec::colHeight);
  }
  CBMatKBRec* material = g.run->GetConcreteMaterial();
  material->SetInt(5, kTyped, nullptr, CBMatEuroRec::colStrengthClass);
  ASSERT_NEAR(material->GetFloat(CBMatEuroRec::colFctm), 2.9f, 0.01f);
  g.AddSpan(6000);
  g.AddSpan(4000);
  geometry->ComputeMinimumReinforcement(material);
}

double Within(double value, double expected) { return std::abs(value - expected) / expected; }

TEST_F(MinimumViews, TheBeamGridShowsEachSpansMinimumByHand) {
  rcgui::Girder g(1);
  TwoSpans(g, false);
  tablestest::Shown<CMinArBjeKBView> shown(g);
  constexpr int grid = IDC_RCG_MIN_BEAM_GRID;
  EXPECT_EQ(shown.Text(grid, 0, 0), "Felt");
  EXPECT_EQ(shown.Text(grid, 1, 0), "As\nmm2");
  EXPECT_EQ(shown.Text(grid, 6, 0), "CCf,t\nmm");
  ASSERT_EQ(shown.view->GetSpreadInfo()->GetRowCount(), 2);
  for (int row = 1; row <= 2; ++row) {
    SCOPED_TRACE(row);
    EXPECT_LT(Within(Number(shown.Text(grid, 1, row)), kBeamAsMin), 0.005);
    EXPECT_LT(Within(Number(shown.Text(grid, 2, row)), kBeamAsMin), 0.005);
    EXPECT_LT(Within(Number(shown.Text(grid, 3, row)), kBeamAsMax), 0.005);
    // A rectangle has no flange: its flange spacings stay empty.
    EXPECT_EQ(shown.Text(grid, 5, row), "");
    EXPECT_EQ(shown.Text(grid, 6, row), "");
  }
}

TEST_F(MinimumViews, TheStirrupGridShowsTheShearMinimumByHand) {
  rcgui::Girder g(1);
  TwoSpans(g, false);
  tablestest::Shown<CMinArBoyKBView> shown(g);
  constexpr int grid = IDC_RCG_MIN_STIRRUP_GRID;
  EXPECT_EQ(shown.Text(grid, 1, 0), "Asw,min\nmm2");
  EXPECT_EQ(shown.Text(grid, 3, 0), "Sl,max\nmm");
  ASSERT_EQ(shown.view->GetSpreadInfo()->GetRowCount(), 2);
  EXPECT_LT(Within(Number(shown.Text(grid, 1, 1)), kBeamAswMin), 0.005);
  EXPECT_LT(Within(Number(shown.Text(grid, 3, 1)), kBeamSpacing), 0.005);
  EXPECT_LT(Within(Number(shown.Text(grid, 5, 1)), kBeamLegs), 0.005);
}

TEST_F(MinimumViews, TheSlabGridShowsEightColumns) {
  rcgui::Girder g(2);
  TwoSpans(g, true);
  tablestest::Shown<CMinArDekKBView> shown(g);
  constexpr int grid = IDC_RCG_MIN_SLAB_GRID;
  EXPECT_EQ(shown.Text(grid, 3, 0), "ccs\nmm");
  EXPECT_EQ(shown.Text(grid, 8, 0), "Aswb,min\nmm2");
  ASSERT_EQ(shown.view->GetSpreadInfo()->GetRowCount(), 2);
  EXPECT_LT(Within(Number(shown.Text(grid, 1, 2)), kSlabAsMin), 0.005);
  EXPECT_LT(Within(Number(shown.Text(grid, 2, 2)), kSlabAsMax), 0.005);
}

TEST_F(MinimumViews, ASpanWithoutACrossSectionShowsAnEmptyRow) {
  rcgui::Girder g(1);
  TwoSpans(g, false);
  g.Span(1)->GetList(TEK_LIST_SEGMENTS)->GetRecord(0)->StorePtr(nullptr, 0);
  tablestest::Shown<CMinArBjeKBView> shown(g);
  EXPECT_NE(shown.Text(IDC_RCG_MIN_BEAM_GRID, 1, 1), "");
  EXPECT_EQ(shown.Text(IDC_RCG_MIN_BEAM_GRID, 1, 2), "");
}

// The report of the document as pdftotext reads it.
std::string Printed(rcgui::Girder& g, const char* name) {
  const std::filesystem::path dir = tvxtest::MakeTempDir("rcgminimum");
  const std::string printPath = (dir / (std::string(name) + ".prt")).string();
  const std::string pdf = (dir / (std::string(name) + ".pdf")).string();
  if (!RcgPrintReport(g.doc, printPath.c_str())) return {};
#ifdef TVX_TVXPRINT_PATH
  if (tvxtest::RunCommand(tvxtest::Quoted(TVX_TVXPRINT_PATH) + " " + tvxtest::Quoted(printPath) + " " +
                          tvxtest::Quoted(pdf) + " 2>&1")
          .status != 0)
    return {};
  return tvxtest::WithoutContents(tvxtest::RunCommand("pdftotext -layout " + tvxtest::Quoted(pdf) + " -").output);
#else
  return {};
#endif
}

// The words of the line that starts with the row number (a number above
// 999 is printed with a space between its thousands: "7 200" is two words).
std::vector<std::string> RowOf(const std::string& text, size_t from, const char* rowNumber) {
  const size_t line = text.find(std::string("\n") + rowNumber + " ", from);
  std::vector<std::string> words;
  if (line == std::string::npos) return words;
  std::istringstream in(text.substr(line + 1, text.find('\n', line + 1) - line - 1));
  std::string word;
  in >> word;
  while (in >> word) words.push_back(word);
  return words;
}

TEST_F(MinimumViews, TheReportPrintsBothTablesOnlyWhenAskedAndComputed) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  rcgui::Girder g(1);
  g.run->LoadPageDefaults();
  TwoSpans(g, false);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
  ASSERT_NE(contents, nullptr);
  // Without the minimum in the calculation state nothing is printed.
  g.doc.SetCalcState(RCG_CALC_STATICS);
  std::string text = Printed(g, "rcg-min-uten");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("Minimumsarmering, lengderetning"), std::string::npos);
  g.doc.SetCalcState(RCG_CALC_STATICS | RCG_CALC_MINIMUM);
  text = Printed(g, "rcg-min");
  const size_t main = text.find("Minimumsarmering, lengderetning");
  const size_t stirrups = text.find("Minimumsarmering, bøyler");
  ASSERT_NE(main, std::string::npos);
  ASSERT_NE(stirrups, std::string::npos);
  EXPECT_LT(main, stirrups);
  // Printed in whole mm2 and mm: 244.3 -> 244, 7200 -> "7 200", 328.6 -> 329.
  const std::vector<std::string> beam = RowOf(text, main, "2");
  ASSERT_GE(beam.size(), 4u) << text.substr(main, 600);
  EXPECT_EQ(beam[0], "244");
  EXPECT_EQ(beam[1], "244");
  EXPECT_EQ(beam[2] + " " + beam[3], "7 200");
  const std::vector<std::string> shear = RowOf(text, stirrups, "1");
  ASSERT_GE(shear.size(), 3u) << text.substr(stirrups, 600);
  EXPECT_EQ(shear[0], "329");
  EXPECT_EQ(shear[2], "288");
  // Unticked, the tables go.
  contents->StoreInt(0, CBetBjeUtsRec::colMinimum);
  text = Printed(g, "rcg-min-av");
  EXPECT_EQ(text.find("Minimumsarmering, lengderetning"), std::string::npos);
  EXPECT_EQ(text.find("Minimumsarmering, bøyler"), std::string::npos);
}

TEST_F(MinimumViews, ASlabPrintsTheSlabFormAndNoStirrups) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  rcgui::Girder g(2);
  g.run->LoadPageDefaults();
  TwoSpans(g, true);
  g.doc.SetCalcState(RCG_CALC_STATICS | RCG_CALC_MINIMUM);
  const std::string text = Printed(g, "rcg-min-dekke");
  const size_t main = text.find("Minimumsarmering, lengderetning");
  ASSERT_NE(main, std::string::npos);
  EXPECT_EQ(text.find("Minimumsarmering, bøyler"), std::string::npos);
  EXPECT_NE(text.find("ccta", main), std::string::npos);
  // 271.4 -> 271, 8000 -> "8 000".
  const std::vector<std::string> row = RowOf(text, main, "1");
  ASSERT_GE(row.size(), 3u) << text.substr(main, 600);
  EXPECT_EQ(row[0], "271");
  EXPECT_EQ(row[1] + " " + row[2], "8 000");
}

}  // namespace
