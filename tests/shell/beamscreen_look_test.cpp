// How spanframe's windows open on a screen of ordinary size: every tool-bar
// button in sight, a main window that uses the screen, a document frame whose
// tree shows its labels whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

#include "framework/shell/shell_ids.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "programs/spanframe/app/span_app.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// The buttons a tool bar has put in its overflow menu instead of on itself.
std::vector<std::string> HiddenButtons(CToolBar& bar) {
  std::vector<std::string> hidden;
  auto* qbar = qobject_cast<QToolBar*>(bar.GetWidget());
  if (!qbar) return {"no tool bar"};
  for (QAction* action : qbar->actions()) {
    QWidget* button = qbar->widgetForAction(action);
    if (!button || !button->isVisible()) hidden.push_back(action->toolTip().toStdString());
  }
  return hidden;
}

TEST_F(ShellTest, BothToolBarsShowEveryButtonInAWindow900PixelsWide) {
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
  ASSERT_NE(frame, nullptr);
  frame->MoveWindow({0, 0, 900, 650});
  frame->GetWidget()->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(HiddenButtons(frame->GetToolBar()), std::vector<std::string>{});
  EXPECT_EQ(HiddenButtons(frame->GetGraphicsBar()), std::vector<std::string>{});
  // Each on a row of its own.
  const QRect first = frame->GetToolBar().GetWidget()->geometry();
  const QRect second = frame->GetGraphicsBar().GetWidget()->geometry();
  EXPECT_GE(second.top(), first.bottom());
}

TEST_F(ShellTest, WithoutAStoredPlacementTheMainWindowTakesThreeQuartersOfTheScreen) {
  CTvxPilvoApp& app = Start();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const CRect r = app.GetMainFrame()->GetWindowRect();
  EXPECT_EQ(r.Width(), area.width() * 3 / 4);
  EXPECT_EQ(r.Height(), area.height() * 3 / 4);
}

QTreeWidget* TreeWidget(C3WaySplitterFrame& frame) {
  return qobject_cast<QTreeWidget*>(frame.GetTreeView()->GetTreeCtrl().GetWidget());
}

// The main window of a 1400 by 900 screen: the new document's frame is
// 840 by 500, a fifth of it (168 pixels) too narrow for the model's label.
TEST_F(ShellTest, ANewDocumentsTreeShowsItsLabelsWhole) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* main = app.GetMainFrame();
  main->MoveWindow({0, 0, 1050, 675});
  main->ExecuteMenuCommand(ID_FILE_NEW);
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  QTreeWidget* tree = TreeWidget(*frame);
  ASSERT_NE(tree, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0);
  int width = 0, minimum = 0;
  frame->GetOuterSplitter()->GetColumnInfo(0, width, minimum);
  EXPECT_GT(width, 840 / 5);
  EXPECT_LE(width, 840 * 2 / 5);
}

// The tree never takes more than two fifths, and a split the user stored wins.
TEST_F(ShellTest, TheTreeWidensToTwoFifthsAtMostAndNotOverAStoredSplit) {
  CTvxPilvoApp& app = Start();
  CTvxMDIFrameWnd* main = app.GetMainFrame();
  main->MoveWindow({0, 0, 500, 500});
  main->ExecuteMenuCommand(ID_FILE_NEW);
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  int width = 0, minimum = 0;
  frame->GetOuterSplitter()->GetColumnInfo(0, width, minimum);
  EXPECT_GT(width, 400 / 5);
  EXPECT_LE(width, 400 * 2 / 5);
  frame->GetOuterSplitter()->SetColumnInfo(0, 90, 10);
  frame->GetOuterSplitter()->RecalcLayout();
  frame->OnClose();
  main->ExecuteMenuCommand(ID_FILE_NEW);
  frame = DynamicDowncast<C3WaySplitterFrame>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  frame->GetOuterSplitter()->GetColumnInfo(0, width, minimum);
  EXPECT_EQ(width, 90);
}

}  // namespace
}  // namespace shelltest
