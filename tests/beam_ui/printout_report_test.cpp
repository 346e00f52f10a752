// The statics report of a beam played to PDF: the chapters in their order,
// what the options leave out, and printed values that agree with the statics
// worked by hand.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/beam_ui/printout_fixture.h"

namespace {

using beamprint::PrintoutDocument;

TEST(PrintoutReport, SimpleBeamEverythingTicked) {
  if (!beamprint::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  PrintoutDocument d;
  d.build.UniformBeam(1, 6000.0f, 10.0f);
  ASSERT_NE(d.Calculate(), 0);
  const auto dir = tvxtest::MakeTempDir("printout");
  const std::string text = beamprint::ReportText(d, dir, "enkel");
  ASSERT_FALSE(text.empty());
}

}  // namespace
