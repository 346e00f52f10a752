// The tree control's pictures and its single-expand style: an item shows its
// image, and its selected image while it holds the caret; a missing picture
// keeps the numbering of the ones after it; with TVS_SINGLEEXPAND the new
// caret item opens and the old branch closes as the parent's answer allows.
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/image_list.h"
#include "platform/ui/tree_ctrl.h"
#include "platform/ui/ui_resources.h"
#include "tests/ui/ui_test_support.h"

namespace {

// A 16 by 16 picture of one colour.
std::string SolidXpm(const char* colour) {
  std::string xpm = "/* XPM */\nstatic const char* p[] = {\n\"16 16 1 1\",\n\"x c " + std::string(colour) + "\",\n";
  for (int i = 0; i < 16; ++i) xpm += "\"xxxxxxxxxxxxxxxx\"" + std::string(i < 15 ? ",\n" : "\n");
  return xpm + "};\n";
}

// The parent of a tree: answers TVN_SINGLEEXPAND as told and counts the notices.
class TreeParent : public CWnd {
 public:
  bool OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code != TVN_SINGLEEXPAND) return false;
    ++singleExpands;
    *result = answer;
    return true;
  }
  LRESULT answer = TVNRET_DEFAULT;
  int singleExpands = 0;
};

class TreePictures : public UiTest {
 protected:
  void MakeTree(DWORD extraStyle) {
    ASSERT_TRUE(parent.Create("TvxTop", "", WS_VISIBLE, {0, 0, 300, 300}, nullptr, 0));
    ShowActive(parent);
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | extraStyle, {0, 0, 300, 300},
                            &parent, 1));
  }
  void TearDown() override {
    tree.DestroyWindow();
    parent.DestroyWindow();
    UiTest::TearDown();
  }
  // The colours found in an item's row, left of its text.
  std::vector<QRgb> RowColours(HTREEITEM item) {
    CRect r;
    EXPECT_TRUE(tree.GetItemRect(item, r));
    QImage image(tree.GetWidget()->size(), QImage::Format_RGB32);
    tree.GetWidget()->render(&image);
    std::vector<QRgb> colours;
    QWidget* viewport = tree.GetWidget()->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
    const QPoint offset = viewport ? viewport->mapTo(tree.GetWidget(), QPoint(0, 0)) : QPoint(0, 0);
    const int y = offset.y() + (r.top + r.bottom) / 2;
    for (int x = offset.x() + r.left; x < offset.x() + r.left + 40 && x < image.width(); ++x)
      colours.push_back(image.pixel(x, y) & 0xFFFFFF);
    return colours;
  }
  static bool Has(const std::vector<QRgb>& colours, QRgb colour) {
    for (QRgb c : colours)
      if (c == colour) return true;
    return false;
  }

  TreeParent parent;
  CTreeCtrl tree;
};

TEST_F(TreePictures, AnItemShowsItsSelectedImageOnlyWhileItHoldsTheCaret) {
  TvxRegisterResourceFile("frametree-red.xpm", SolidXpm("#FF0000"));
  TvxRegisterResourceFile("frametree-blue.xpm", SolidXpm("#0000FF"));
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16));
  EXPECT_EQ(images.Add("frametree-red.xpm"), 0);
  // A picture nobody has still takes its number.
  EXPECT_EQ(images.Add("frametree-none.xpm"), 1);
  EXPECT_EQ(images.Add("frametree-blue.xpm"), 2);
  EXPECT_EQ(images.GetIcon(1), nullptr);
  ASSERT_NE(images.GetIcon(2), nullptr);
  MakeTree(0);
  tree.SetImageList(&images);
  HTREEITEM first = tree.InsertItem("Første", 0, 2);
  HTREEITEM second = tree.InsertItem("Andre", 0, 2);
  HTREEITEM plain = tree.InsertItem("Uten bilde", 1, 1);
  const QRgb red = 0xFF0000, blue = 0x0000FF;
  ASSERT_TRUE(tree.SelectItem(first));
  EXPECT_TRUE(Has(RowColours(first), blue));
  EXPECT_FALSE(Has(RowColours(first), red));
  EXPECT_TRUE(Has(RowColours(second), red));
  ASSERT_TRUE(tree.SelectItem(second));
  EXPECT_TRUE(Has(RowColours(first), red));
  EXPECT_TRUE(Has(RowColours(second), blue));
  const std::vector<QRgb> none = RowColours(plain);
  EXPECT_FALSE(Has(none, red) || Has(none, blue));
  tree.SetImageList(nullptr);
}

TEST_F(TreePictures, SingleExpandOpensTheNewItemAndClosesTheOldBranchAsTheParentAllows) {
  struct Case {
    const char* name;
    DWORD style;
    LRESULT answer;
    bool firstOpen, secondOpen;  // after moving from the first branch's child to the second item
  };
  const Case cases[] = {
      {"default", TVS_SINGLEEXPAND, TVNRET_DEFAULT, false, true},
      {"old kept", TVS_SINGLEEXPAND, TVNRET_SKIPOLD, true, true},
      {"new left", TVS_SINGLEEXPAND, TVNRET_SKIPNEW, false, false},
      {"both kept", TVS_SINGLEEXPAND, TVNRET_SKIPOLD | TVNRET_SKIPNEW, true, false},
      {"without the style", 0, TVNRET_DEFAULT, true, false},
  };
  for (const Case& c : cases) {
    MakeTree(c.style);
    parent.answer = c.answer;
    parent.singleExpands = 0;
    HTREEITEM first = tree.InsertItem("A", 0, 0);
    HTREEITEM child = tree.InsertItem("A1", 0, 0, first);
    tree.InsertItem("A11", 0, 0, child);
    HTREEITEM second = tree.InsertItem("B", 0, 0);
    tree.InsertItem("B1", 0, 0, second);
    tree.Expand(first, TVE_EXPAND);
    ASSERT_TRUE(tree.SelectItem(child)) << c.name;
    // The item taking the caret opens, and a parent of the new item stays open.
    EXPECT_EQ(tree.IsExpanded(child), c.style != 0 && !(c.answer & TVNRET_SKIPNEW)) << c.name;
    EXPECT_TRUE(tree.IsExpanded(first)) << c.name;
    ASSERT_TRUE(tree.SelectItem(second)) << c.name;
    EXPECT_EQ(tree.IsExpanded(first), c.firstOpen) << c.name;
    EXPECT_EQ(tree.IsExpanded(second), c.secondOpen) << c.name;
    EXPECT_EQ(parent.singleExpands, c.style != 0 ? 2 : 0) << c.name;
    tree.DestroyWindow();
    parent.DestroyWindow();
  }
}

}  // namespace
