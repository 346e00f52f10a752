// The report's figures: with the graphic figures installed, the statics
// report of a calculated two-span beam shows the beam, its loads and the
// curves with their titles and the hand values at the middle support.
#include <gtest/gtest.h>

#include "beam/statics_ui/beam_graphics_print.h"
#include "tests/beam_ui/printout_fixture.h"

void tvx_resources_beam_link();

namespace {

using beamprint::InstalledFigures;

TEST(ReportFigures, TheCurvesOfTwoEqualSpansCarryTheirTitlesAndTheSupportMoment) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  const std::filesystem::path dir = tvxtest::MakeTempDir("figures");
  beamprint::PrintoutDocument d;
  d.build.UniformBeam(2, 6000, 10);  // qL^2/8 = 45 kNm over the middle support
  ASSERT_NE(d.Calculate(), 0);
  InstalledFigures installed;
  const std::string text = beamprint::ReportText(d, dir, "figurer");
  ASSERT_FALSE(text.empty());
  for (const char* title : {"Moment fra bruddgrensekombinasjoner", "Skjær fra bruddgrensekombinasjoner"})
    EXPECT_NE(text.find(title), std::string::npos) << title;
  EXPECT_NE(text.find("(1)"), std::string::npos);    // the span numbers of the beam figure
  EXPECT_NE(text.find("-45,0"), std::string::npos);  // the hogging moment, labelled as negative
}

// A chapter's heading prints above the figures that follow it.
TEST(ReportFigures, TheResultChapterHeadingPrintsBeforeItsCurves) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  tvx_resources_beam_link();
  const std::filesystem::path dir = tvxtest::MakeTempDir("figures");
  beamprint::PrintoutDocument d;
  d.build.UniformBeam(2, 6000, 10);
  ASSERT_NE(d.Calculate(), 0);
  InstalledFigures installed;
  const std::string text = beamprint::ReportText(d, dir, "kurveoverskrift");
  ASSERT_FALSE(text.empty());
  const size_t heading = text.find("Grafisk presentasjon av snittkrefter og nedbøyninger");
  ASSERT_NE(heading, std::string::npos);
  for (const char* title : {"Forskyvning fra bruksgrensekombinasjoner", "Moment fra bruddgrensekombinasjoner",
                            "Skjær fra bruddgrensekombinasjoner", "Moment fra bruksgrensekombinasjoner"}) {
    const size_t at = text.find(title);
    ASSERT_NE(at, std::string::npos) << title;
    EXPECT_LT(heading, at) << title;
  }
}

}  // namespace
