// A text longer than its cell stays on one line in a row of one line's
// height, cut at the cell's right edge, instead of wrapping into a second
// line that the row cuts in half; a row tall enough shows the wrapped lines.
#include <QImage>
#include <QWidget>

#include "platform/ui/spread_sheet.h"
#include "tests/ui/ui_test_support.h"

namespace {

// The pixel rows of a cell's inside that hold dark (text) pixels.
std::vector<int> InkRows(const QImage& image, const CRect& cell) {
  std::vector<int> rows;
  for (int y = cell.top + 2; y < cell.bottom - 2; ++y) {
    bool ink = false;
    for (int x = cell.left + 2; x < cell.right - 2 && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
    if (ink) rows.push_back(y - cell.top);
  }
  return rows;
}

struct TextCase {
  const char* name;
  double rowPoints;  // the row's height, 0: the sheet's one-line default
  bool wraps;        // whether the text goes on over several whole lines
};

class SheetText : public UiTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SheetText, ALongTextShowsWholeLinesOnly) {
  CSpreadSheet sheet;
  ASSERT_TRUE(sheet.CreateSheet(WS_VISIBLE, {0, 0, 400, 200}, nullptr, 2000, 2));
  sheet.SetLong(SPR_ROW_COUNT, 1);
  if (GetParam().rowPoints > 0) sheet.SetRowHeight(1, GetParam().rowPoints);
  sheet.SetColWidth(1, 12);
  sheet.SetLong(SPR_COL, 1);
  sheet.SetLong(SPR_ROW, 1);
  sheet.SetText(SPR_TEXT, "Nyttelast bolig er dominerende, Karakteristisk");
  sheet.GetWidget()->show();
  QImage image(sheet.GetWidget()->size(), QImage::Format_RGB32);
  sheet.GetWidget()->render(&image);
  const CRect cell = sheet.GetCellRect(1, 1);
  const std::vector<int> ink = InkRows(image, cell);
  ASSERT_FALSE(ink.empty());
  // No text touches the cell's top or bottom edge (a line cut by the row).
  EXPECT_GT(ink.front(), 2);
  EXPECT_LT(ink.back(), cell.Height() - 3);
  // Gaps between runs of ink rows part the lines.
  int lines = 1;
  for (size_t i = 1; i < ink.size(); ++i) lines += ink[i] > ink[i - 1] + 1 ? 1 : 0;
  EXPECT_EQ(lines > 1, GetParam().wraps) << lines;
}

INSTANTIATE_TEST_SUITE_P(Rows, SheetText,
                         ::testing::Values(TextCase{"OneLineRow", 0, false}, TextCase{"TallRow", 80, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
