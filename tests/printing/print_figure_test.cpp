// A figure that a damaged print file never ends stays open in the player
// while the page pictures are drawn, each on a DC of its own: the figure
// moves with the device to the next DC, so nothing is left on a DC that is
// gone when the player lets the device go.
#include <gtest/gtest.h>

#include "framework/graphics/gdi/print_output.h"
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
