// A figure that a damaged print file never ends stays open in the player
// while the page pictures are drawn, each on a DC of its own: the figure
// moves with the device to the next DC, so nothing is left on a DC that is
// gone when the player lets the device go. A figure moved to the next page
// draws there with the pens it chose.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/graphics/gdi/print_output.h"
#include "framework/graphics/gdi_helpers.h"
#include "framework/graphics/print_file.h"
#include "framework/graphics/printer.h"
#include "platform/ui/dc.h"

namespace {

TEST(PrintFigure, AFigureLeftOpenByADamagedFileOutlivesThePagePicturesSafely) {
  CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(file.Open(nullptr, CTvxPrintFile::kMemoryFile));
  file.SelectColumn(file.DefineColumn(0, TVX_POS_RIGHT_MARGIN, TVX_POS_LEFT_MARGIN));
  file.BeginFigure(1000, 400, 20, 20, 0, -1, 10, 2, 0);
  file.SelectPen(0, 0, 0, true);
  file.MoveTo(0, 0);
  file.LineTo(10, 0);
  // No EndFigure: the file ends inside the figure.
  file.Close();
  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(&file));
  {
    CTvxPagePictures pictures(player, 150);
    ASSERT_GE(pictures.GetPageCount(), 1);
    for (int round = 0; round < 2; ++round) {
      CBitmap bitmap;
      EXPECT_TRUE(pictures.Render(1, 60, bitmap));
    }
  }
}

}  // namespace

namespace {

// How many pixels of a page picture are clearly red.
int RedPixels(CBitmap& bitmap) {
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return -1;
  CBitmap* old = dc.SelectObject(&bitmap);
  const CSize size = bitmap.GetSize();
  int red = 0;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      const int r = static_cast<int>(c & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                b = static_cast<int>((c >> 16) & 0xFF);
      if (r > 200 && g < 80 && b < 80) ++red;
    }
  dc.SelectObject(old);
  return red;
}

// Exposes the records of a page header.
class HeaderPrintFile : public CTvxPrintFile {
 public:
  HeaderPrintFile() : CTvxPrintFile(kStorageMemory) {}
  void Op(std::int32_t op) { WriteOpcode(op); }
};

// A figure that does not fit below the text moves to the next page, whose
// header is played before the figure's first stroke: that stroke, its red
// outline, is still drawn there with its pen and its own corners.
TEST(PrintFigure, AFigureMovedToTheNextPageKeepsItsFirstStroke) {
  HeaderPrintFile file;
  ASSERT_TRUE(file.Open(nullptr, CTvxPrintFile::kMemoryFile));
  LOGFONT lf;
  TvxDefaultLogFont(lf);
  file.DefineFont(&lf, 100, 0);
  file.SelectColumn(file.DefineColumn(0, TVX_POS_RIGHT_MARGIN, TVX_POS_LEFT_MARGIN));
  file.SelectTextFont(0);
  file.Op(OP_BeginPageHeader);
  file.SelectColumn(0);
  file.SelectTextFont(0);
  file.WriteText("Topptekst");
  file.NewLines(2);
  file.Op(OP_EndPageHeader);
  // Most of the page in lines; a 150 mm high figure does not fit below them.
  for (int i = 0; i < 50; ++i) {
    file.WriteText(("Linje " + std::to_string(i)).c_str());
    file.NewLines(1);
  }
  file.BeginFigure(1000, 1500, 20, 20, 0, 0, 100, 100, 2);
  file.SelectPen(PS_SOLID, 20, RGB(255, 0, 0), true);
  file.Rectangle(0, 0, 100, 100);
  file.RestorePen();
  file.EndFigure();
  file.Close();
  CTvxPrinter player;
  ASSERT_TRUE(player.AttachPrintFile(&file));
  CTvxPagePictures pictures(player, 100);
  ASSERT_EQ(pictures.GetPageCount(), 2);
  CBitmap first, second;
  ASSERT_TRUE(pictures.Render(1, 400, first));
  ASSERT_TRUE(pictures.Render(2, 400, second));
  EXPECT_EQ(RedPixels(first), 0);
  EXPECT_GT(RedPixels(second), 100);
}

}  // namespace

namespace {

// The preview lays a job out on the page the PDF job measures, to the pixel:
// a page a few pixels taller or narrower than the PDF's breaks a line that
// just fits at the PDF page's foot one line earlier, and every later page of
// the preview then differs from the printed one.
TEST(PreviewPage, IsThePageThePdfJobLaysOut) {
  CTvxPrintFile file(CTvxPrintFile::kStorageMemory);
  ASSERT_TRUE(file.Open(nullptr, CTvxPrintFile::kMemoryFile));
  file.SelectColumn(file.DefineColumn(0, TVX_POS_RIGHT_MARGIN, TVX_POS_LEFT_MARGIN));
  file.Close();
  const std::string pdfPath = ::testing::TempDir() + "/preview_page.pdf";
  for (int dpi : {100, 150, 300, 600}) {
    SCOPED_TRACE(dpi);
    CDC pdf;
    ASSERT_TRUE(pdf.CreatePdfDC(pdfPath, kTvxPaperWidthMm, kTvxPaperHeightMm, false, dpi));
    ASSERT_GT(pdf.StartDoc("Side"), 0);
    const int width = pdf.GetDeviceCaps(HORZRES), height = pdf.GetDeviceCaps(VERTRES);
    pdf.AbortDoc();
    const CSize page = CDC::PdfPagePixels(kTvxPaperWidthMm, kTvxPaperHeightMm, false, dpi);
    EXPECT_EQ(page.cx, width);
    EXPECT_EQ(page.cy, height);
    CTvxPrinter player;
    ASSERT_TRUE(player.AttachPrintFile(&file));
    CTvxPagePictures pictures(player, dpi);
    // A picture as wide as the PDF's page is exactly as tall as it.
    EXPECT_EQ(pictures.HeightForWidth(width), height);
  }
}

}  // namespace
