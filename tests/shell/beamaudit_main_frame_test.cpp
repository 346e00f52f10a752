// spanframe's main window as it first comes up: the help pane's width is the
// program's own, not the docked panes' common one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QWidget>

#include "framework/shell/help_pane.h"
#include "platform/ui/frame.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using HelpPaneStart = ShellTest;

int DockWidth(CWnd* bar) {
  QWidget* inside = bar ? bar->GetWidget() : nullptr;
  auto* dock = inside ? qobject_cast<QDockWidget*>(inside->parentWidget()) : nullptr;
  return dock ? dock->width() : -1;
}

TEST_F(HelpPaneStart, SpanframesHelpPaneStartsAtItsOwnWidthAndOtherPanesAtTheCommonOne) {
  CTvxPilvoApp& app = Start();
  CMainFrame* frame = app.GetSpanFrame();
  ASSERT_NE(frame, nullptr);
  frame->GetWidget()->resize(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(DockWidth(frame->GetHelpBar()), 160);

  // A pane that names no width gets the common one beside it.
  CDockBar other;
  ASSERT_TRUE(other.CreateBar(frame, "Annen", 16661, false));
  QApplication::processEvents();
  EXPECT_EQ(DockWidth(&other), CDockBar::kDefaultWidth);
  EXPECT_EQ(CDockBar::kDefaultWidth, 170);
}

}  // namespace
}  // namespace shelltest
