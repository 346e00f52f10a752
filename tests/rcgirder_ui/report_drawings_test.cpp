// The reinforcement drawings in the concrete beam's report, played to PDF
// through tvxprint: the bar and stirrup figures follow the bar tables with
// their titles and the bars' labels, and leave with their option.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/report/rcg_report.h"
#include "tests/beam_ui/printout_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/test_env.h"

namespace {

using RcgReportDrawings = rcgui::WindowTest;

std::string DrawingsText(rcgui::Girder& g, const std::string& name) {
  return rcgui::PlayedReportText(g.doc, tvxtest::MakeTempDir("rcgdrawings"), name, false);
}

TEST_F(RcgReportDrawings, TheBarAndStirrupDrawingsFollowTheBarTables) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  for (int drawn : {1, 0}) {
    SCOPED_TRACE(drawn);
    rcgui::Girder g(1);
    g.run->LoadPageDefaults();
    RcgBuildExampleBeam(g.run);
    auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
    ASSERT_NE(contents, nullptr);
    contents->StoreInt(drawn, CBetBjeUtsRec::colBarsGraphic);
    auto* choices = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    g.doc.SetCalcState(choices->RunCalculation());
    const std::string text = DrawingsText(g, drawn ? "rcg-tegninger" : "rcg-uten-tegninger");
    ASSERT_FALSE(text.empty());
    const size_t stirrupTable = text.find("Bøylearmering");
    ASSERT_NE(stirrupTable, std::string::npos);
    const size_t mainTitle = text.find("Hovedarmering", stirrupTable);
    if (!drawn) {
      EXPECT_EQ(mainTitle, std::string::npos);
      continue;
    }
    ASSERT_NE(mainTitle, std::string::npos);
    // The example's bars: 4 ø20 at the bottom, 2 ø20 at the top and 3 ø20
    // more over each inner support; stirrups ø10 at 200 and 120.
    EXPECT_NE(text.find("4 ø20", mainTitle), std::string::npos);
    EXPECT_NE(text.find("2 ø20", mainTitle), std::string::npos);
    EXPECT_NE(text.find("3 ø20", mainTitle), std::string::npos);
    const size_t stirrupTitle = text.find("Bøylearmering", mainTitle);
    ASSERT_NE(stirrupTitle, std::string::npos);
    EXPECT_NE(text.find("cc 200", stirrupTitle), std::string::npos);
    EXPECT_NE(text.find("cc 120", stirrupTitle), std::string::npos);
  }
}

TEST_F(RcgReportDrawings, TheUtilisationCurvesFollowTheSpanSummary) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  rcgui::Girder g(1);
  g.run->LoadPageDefaults();
  RcgBuildExampleBeam(g.run);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
  ASSERT_NE(contents, nullptr);
  contents->StoreInt(0, CBetBjeUtsRec::colShearCurves);
  auto* choices = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  const int state = choices->RunCalculation();
  ASSERT_NE(state & RCG_CALC_CAPACITY, 0);
  g.doc.SetCalcState(state);
  const std::string text = DrawingsText(g, "rcg-kurver");
  ASSERT_FALSE(text.empty());
  const size_t summary = text.find("Kapasitetsutnyttelser feltvis");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_NE(text.find("Momentutnyttelse UK", summary), std::string::npos);
  EXPECT_NE(text.find("Momentutnyttelse OK", summary), std::string::npos);
  // The shear curve's option is off.
  EXPECT_EQ(text.find("Skjærutnyttelse", summary), std::string::npos);
}

}  // namespace
