// The reinforcement sections in the concrete beam's report, played to PDF
// through tvxprint: each included section with its span and distance and
// its cross-section, a section that cannot be drawn with the note saying so.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/statics/elements.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_printout.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/report/rcg_report.h"
#include "tests/beam_ui/printout_fixture.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/test_env.h"

namespace {

using RcgReportSections = rcgui::WindowTest;

std::string ReportText(rcgui::Girder& g, const std::string& name) {
  return tvxtest::WithoutContents(rcgui::PlayedReportText(g.doc, tvxtest::MakeTempDir("rcgsections"), name, false));
}

CArmSnittRec* AddSection(CBetBjelkeTvxRec* run, int span, int number, int include) {
  CTvxRecordList* sections = run->GetReinforcementSections();
  auto* section = DynamicDowncast<CArmSnittRec>(CTvxRecordList::GetAt(sections->Append(nullptr, 0, nullptr)));
  // As the dialog writes them: the distance follows span and number.
  constexpr DWORD kValidated = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;
  section->SetPtr(run->GetSpans()->GetRecord(span), kValidated, nullptr, CArmSnittRec::colSpan);
  section->SetInt(number, kValidated, nullptr, CArmSnittRec::colNumber);
  section->StoreInt(include, CArmSnittRec::colInclude);
  return section;
}

TEST_F(RcgReportSections, IncludedSectionsPrintWithTheirPlaceAndDrawing) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  rcgui::Girder g(1);
  g.run->LoadPageDefaults();
  RcgBuildExampleBeam(g.run);
  auto* contents = DynamicDowncast<CBetBjeUtsRec>(g.run->GetPrintoutContents());
  ASSERT_NE(contents, nullptr);
  contents->StoreInt(1, CBetBjeUtsRec::colBarsGraphic);
  auto* choices = DynamicDowncast<CBetBjeBerRec>(g.run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  g.doc.SetCalcState(choices->RunCalculation());
  ASSERT_TRUE(g.doc.GetCalcState() & 0x200);
  const int state = g.doc.GetCalcState();
  AddSection(g.run, 1, 2, 1);                        // A: drawn
  AddSection(g.run, 0, 1, 0);                        // B: left out
  CArmSnittRec* wrong = AddSection(g.run, 2, 1, 1);  // C: beyond its points
  wrong->StoreInt(1000, CArmSnittRec::colNumber);
  // D: a distance typed between the points of span 1 prints as typed.
  CArmSnittRec* typed = AddSection(g.run, 0, 1, 1);
  const float p1 =
      static_cast<CStavTvxElem*>(g.run->GetSpans()->GetRecord(0))->GetSections()->GetRecord(1)->GetFloat(0);
  const int typedX = static_cast<int>(std::lround(p1)) + 123;
  ASSERT_TRUE(typed->SetFloat(static_cast<float>(typedX), TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr,
                              CArmSnittRec::colDistance));
  g.doc.SetCalcState(state);
  const std::string text = ReportText(g, "rcg-snitt");
  ASSERT_FALSE(text.empty());
  const size_t chapter = text.find("Presentasjon av alle snitt");
  ASSERT_NE(chapter, std::string::npos);
  const size_t a = text.find("Snitt A", chapter);
  ASSERT_NE(a, std::string::npos);
  EXPECT_NE(text.find("Snitt: A", a), std::string::npos);
  // Span 2 and the distance of its point 2.
  const auto* span = static_cast<CStavTvxElem*>(g.run->GetSpans()->GetRecord(1));
  const int x = static_cast<int>(std::lround(span->GetSections()->GetRecord(2)->GetFloat(0)));
  ASSERT_GT(x, 0);
  std::string block = text.substr(a, text.find("Snitt C", chapter) - a);
  std::erase_if(block, [](char ch) { return ch == ' ' || ch == '\xA0'; });
  EXPECT_NE(block.find("\n2\n"), std::string::npos) << block;
  EXPECT_NE(block.find(std::to_string(x)), std::string::npos) << block;
  EXPECT_EQ(text.find("Snitt B", chapter), std::string::npos);
  const size_t c = text.find("Snitt C", chapter);
  ASSERT_NE(c, std::string::npos);
  EXPECT_NE(text.find("Dette snittet ligger feil, og kan ikke tegnes.", c), std::string::npos);
  EXPECT_EQ(text.find("Dette snittet ligger feil", a), text.find("Dette snittet ligger feil", c));
  const size_t d = text.find("Snitt D", c);
  ASSERT_NE(d, std::string::npos);
  // The text of a page comes values first: D's distance stands before its drawing.
  const size_t drawn = text.find("Snitt: D", d);
  ASSERT_NE(drawn, std::string::npos);
  std::string typedBlock = text.substr(chapter, drawn - chapter);
  std::erase_if(typedBlock, [](char ch) { return ch == ' ' || ch == '\xA0'; });
  EXPECT_NE(typedBlock.find(std::to_string(typedX)), std::string::npos) << typedBlock;
}

}  // namespace
