// A dialog centred over a window opens over that window on the screen, also
// when the window is a child deep inside the main window (whose own geometry
// is in its parent's coordinates), and it stays on the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "tests/ui/ui_test_support.h"

namespace {

constexpr UINT kPlaced = 29971;

struct PlaceCase {
  const char* name;
  CRect child;   // in the top window, which stands at (100, 150)
  bool centred;  // centred over the child, else only pushed onto the screen
};

class DialogPlace : public UiTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(DialogPlace, OverTheWindowOnTheScreen) {
  ASSERT_TRUE(TvxRegisterResourceText("DIALOG 29971 0 0 120 150 \"Plassert\"\nEND\n"));
  CWnd top, child;
  ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 600, 420}, nullptr, 0));
  top.GetWidget()->move(100, 150);
  ASSERT_TRUE(child.Create("TvxChild", "", WS_CHILD | WS_VISIBLE, GetParam().child, &top, 1));
  top.GetWidget()->show();
  CDialog dialog(kPlaced, &top);
  ASSERT_TRUE(dialog.Create(&top));
  dialog.CenterWindow(&child);
  const QRect placed = dialog.GetWidget()->frameGeometry();
  const QRect over(child.GetWidget()->mapToGlobal(QPoint(0, 0)), child.GetWidget()->size());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                       << placed.height() << " screen " << screen.width() << "x" << screen.height();
  if (GetParam().centred) {
    EXPECT_LE((placed.center() - over.center()).manhattanLength(), 4);
  }
  dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Children, DialogPlace,
                         ::testing::Values(PlaceCase{"InTheMiddle", {300, 150, 500, 350}, true},
                                           PlaceCase{"AtTheTopLeft", {0, 0, 200, 40}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
