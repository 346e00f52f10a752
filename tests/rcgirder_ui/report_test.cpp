// The concrete beam's report played to PDF through tvxprint: the concrete
// chapters come after the input tables in their order, with the entered
// bars and stirrups, the capacity summaries and the quantities.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/model/rcg_requirements.h"
#include "programs/rcgirder/report/rcg_report.h"
#include "tests/beam_ui/printout_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/test_env.h"

namespace {

using RcgReport = rcgui::WindowTest;

// The report of the document as pdftotext reads it; empty on failure.
std::string ReportText(rcgui::Girder& g, const std::filesystem::path& dir, const std::string& name) {
  return rcgui::PlayedReportText(g.doc, dir, name, true);
}

// Where each text is found, in turn after the one before; npos when missing.
std::vector<size_t> FindInOrder(const std::string& text, std::initializer_list<const char*> parts) {
  std::vector<size_t> at;
  size_t from = 0;
  for (const char* part : parts) {
    const size_t found = text.find(part, from);
    at.push_back(found);
    if (found != std::string::npos) from = found + 1;
  }
  return at;
}

TEST_F(RcgReport, TheConcreteChaptersFollowTheInputInTheirOrder) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  rcgui::Girder g(1);
  g.run->LoadPageDefaults();
  RcgBuildExampleBeam(g.run);
  // The example meets every detailing rule; its bottom bars 5 mm lower than
  // 600 - 45 - 10 give the rules' table an entry to print in each span.
  g.run->GetBottomBars()->GetRecord(0)->StoreFloat(550, CKLArmSKBRec::colLevel);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
  ASSERT_NE(contents, nullptr);
  ASSERT_EQ(contents->GetConcreteSpanChoices()->GetCount(), 3);
  auto* choices = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  const int bits = choices->RunCalculation();
  ASSERT_NE(bits & RCG_CALC_CAPACITY, 0);
  g.doc.SetCalcState(bits);
  const std::filesystem::path dir = tvxtest::MakeTempDir("rcgreport");
  const std::string text = ReportText(g, dir, "rcg-rapport");
  ASSERT_FALSE(text.empty());
  const std::vector<size_t> at = FindInOrder(text, {"Armering i underkant", "Armering i overkant", "Bøylearmering",
                                                    "Kapasitetskontroll", "Kapasitetsutnyttelser feltvis", "Mengder"});
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], std::string::npos) << i;
  // The bars' weight by hand: 4 + 2 bars of 20 mm over 22.7 m and 2 x 3 of
  // 20 mm over 5.6 m at 7850 kg/m3: (6 x 22 700 + 6 x 5 600) mm x 314.16 mm2
  // x 7.85e-6 kg/mm3 = 418.8 kg, printed without decimals.
  // (In the quantities: the material chapter names "Strekkarmeringens flytegrense" before.)
  ASSERT_NE(at[5], std::string::npos);
  const size_t weight = text.find("Strekkarmering", at[5]);
  ASSERT_NE(weight, std::string::npos);
  // The columns' spacing follows the page's layout; the value follows the label.
  EXPECT_EQ(text.substr(text.find_first_not_of(' ', weight + 14), 3), "419");
  // The detailing rules' entries show their texts.
  EXPECT_NE(text.find("Minimumskrav som ikke er oppfylt"), std::string::npos);
  EXPECT_NE(text.find("Underkantarmering har for liten overdekning"), std::string::npos);
  // The chapter heading stands before its first table.
  const size_t chapter = text.rfind("Armering", at[0] == std::string::npos ? 0 : at[0] - 1);
  EXPECT_NE(chapter, std::string::npos);
}

TEST_F(RcgReport, UntickedConcreteOptionsLeaveTheirChaptersOut) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  rcgui::Girder g(1);
  g.run->LoadPageDefaults();
  RcgBuildExampleBeam(g.run);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
  contents->StoreInt(0, CBetBjeUtsRec::colBarsText);
  contents->StoreInt(0, CBetBjeUtsRec::colSpanSummary);
  contents->StoreInt(0, CBetBjeUtsRec::colQuantities);
  auto* choices = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  g.doc.SetCalcState(choices->RunCalculation());
  const std::filesystem::path dir = tvxtest::MakeTempDir("rcgreport");
  const std::string text = ReportText(g, dir, "rcg-uten");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("Armering i underkant"), std::string::npos);
  EXPECT_EQ(text.find("Kapasitetsutnyttelser feltvis"), std::string::npos);
  EXPECT_EQ(text.find("Mengder"), std::string::npos);
}

TEST_F(RcgReport, TheChosenSpansResultTablesStandInTheirChapters) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  rcgui::Girder g(1);
  g.run->LoadPageDefaults();
  RcgBuildExampleBeam(g.run);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
  ASSERT_NE(contents, nullptr);
  // Only span 2 is chosen, for every result table.
  for (int span = 0; span < 3; ++span)
    for (int choice = CDimFeltValgRec::colRequired; choice <= CDimFeltValgRec::colCrack; ++choice)
      contents->GetConcreteSpanChoices()->GetRecord(span)->StoreInt(span == 1 ? 1 : 0, choice);
  auto* choices = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  const int bits = choices->RunCalculation();
  ASSERT_NE(bits & RCG_CALC_CAPACITY, 0);
  ASSERT_NE(bits & RCG_CALC_REQUIRED, 0);
  g.doc.SetCalcState(bits);
  const std::filesystem::path dir = tvxtest::MakeTempDir("rcgreport");
  const std::string text = ReportText(g, dir, "rcg-tabeller");
  ASSERT_FALSE(text.empty());
  const std::vector<size_t> at = FindInOrder(
      text, {"Nødvendig armeringsareal", "Feltnummer: 2", "Kapasitetskontroll", "Kapasitetsutnyttelser feltvis",
             "Sammendrag av kapasitetskontroll, utvidet", "Feltnummer: 2", "Kapasitetskontroll for moment i underkant",
             "Feltnummer: 2", "Kapasitetskontroll for skjærkraft", "Feltnummer: 2"});
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], std::string::npos) << i;
  // The spans not chosen print no concrete table (the statics tables after
  // the quantities have every span).
  ASSERT_NE(at[0], std::string::npos);
  const std::string concrete = text.substr(at[0], text.find("Mengder", at[0]) - at[0]);
  EXPECT_EQ(concrete.find("Feltnummer: 1"), std::string::npos);
  EXPECT_EQ(concrete.find("Feltnummer: 3"), std::string::npos);
}

TEST(RcgPrintContents, SpanChoicesFollowTheSpans) {
  rcgui::Girder g(1);
  g.AddSection(BET_GEOM_RECTANGLE);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
  ASSERT_NE(contents, nullptr);
  for (int i = 0; i < 3; ++i) g.AddSpan(5000);
  ASSERT_EQ(contents->GetConcreteSpanChoices()->GetCount(), 3);
  contents->GetConcreteSpanChoices()->GetRecord(2)->StoreInt(1, CDimFeltValgRec::colCrack);
  g.run->GetSpans()->RemoveRange(1, 1, 0, nullptr);
  ASSERT_EQ(contents->GetConcreteSpanChoices()->GetCount(), 2);
  EXPECT_TRUE(contents->SpanChoice(1, CDimFeltValgRec::colCrack));
  EXPECT_FALSE(contents->SpanChoice(0, CDimFeltValgRec::colCrack));
}

}  // namespace
