// The print preview shows what prints: a figure that draws in the printer's
// own pixels (map mode MM_TEXT, as the beam figures do) and puts the mode
// back must leave the page's scale as it was, so that its labels and
// everything after it on the page stand where the PDF has them.
#include <gtest/gtest.h>

#include <string>

#include "framework/graphics/gdi_helpers.h"
#include "tests/support/preview_match.h"

namespace {

TEST(PrintPreview, AFigureThatSwitchesTheMapModeLeavesThePageAsItPrints) {
  if (!tvxtest::HavePdfTools()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  const auto dir = tvxtest::MakeTempDir("preview-match");
  const std::string path = (dir / "figur.prt").string();
  {
    CTvxPrintFile file(CTvxPrintFile::kStorageDisk);
    ASSERT_TRUE(file.Open(path.c_str(), 0));
    LOGFONT lf;
    TvxDefaultLogFont(lf);
    file.DefineFont(&lf, 120, 0);
    file.SelectColumn(file.DefineColumn(0, TVX_POS_RIGHT_MARGIN, TVX_POS_LEFT_MARGIN));
    file.SelectTextFont(0);
    file.WriteText("Foran figuren");
    file.NewLines(2);
    file.BeginFigure(1000, 600, 20, 20, 0, 0, 100, 100, 2);
    file.SelectPen(PS_SOLID, 0, RGB(0, 0, 0), true);
    file.Rectangle(0, 0, 100, 100);
    file.SetMapMode(1, true);
    file.TextOut(10, 50, "Etikett");
    file.RestoreMapMode();
    file.RestorePen();
    file.EndFigure();
    file.NewLines(1);
    for (int i = 0; i < 8; ++i) {
      file.WriteText(("Etter figuren " + std::to_string(i)).c_str());
      file.NewLines(1);
    }
    file.Close();
  }
  const std::vector<std::string> differences = tvxtest::PreviewDifferences(tvxtest::PrintFileAt(path), dir);
  EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

}  // namespace
