// spanframe's main window: the status bar's message pane with the key-state
// panes after it, shown and hidden as one bar, and the bars as the user left
// them when the program starts again.
#include <gtest/gtest.h>

#include <QWidget>

#include "framework/shell/program_main_frame.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using MainBars = ShellTest;

bool Checked(CFrameWnd& frame, UINT id) {
  CCmdUI ui;
  ui.m_nID = id;
  frame.UpdateCommand(ui);
  return ui.m_nCheck == 1;
}

TEST_F(MainBars, TheStatusBarHasTheKeyStatePanesAfterTheMessage) {
  CTvxPilvoApp& app = Start();
  CTvxStatusBar& status = app.GetSpanFrame()->GetStatusBar();
  ASSERT_EQ(status.GetPaneCount(), 3);
  EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_CAPS), 0);
  EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_NUM), 1);
  EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_SCRL), 2);
  // Each pane, when its lock is on, reads as the program's text for it.
  app.GetSpanFrame()->OnIdleUpdate();
  const struct {
    UINT id;
    int vk;
    const char* text;
  } panes[] = {{ID_INDICATOR_CAPS, VK_CAPITAL, "CAP"},
               {ID_INDICATOR_NUM, VK_NUMLOCK, "NUM"},
               {ID_INDICATOR_SCRL, VK_SCROLL, "SCRL"}};
  for (const auto& p : panes)
    EXPECT_EQ(status.GetPaneText(status.CommandToIndex(p.id)), (GetKeyState(p.vk) & 1) ? p.text : "") << p.text;
  // "Statuslinje" hides the whole bar, panes and all.
  CSpanMainFrame* frame = app.GetSpanFrame();
  ASSERT_TRUE(Checked(*frame, ID_FRAME_VIEW_STATUS_BAR));
  ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FRAME_VIEW_STATUS_BAR));
  EXPECT_FALSE(Checked(*frame, ID_FRAME_VIEW_STATUS_BAR));
  EXPECT_FALSE(status.IsBarVisible());
  EXPECT_FALSE(status.GetWidget()->parentWidget()->isVisibleTo(frame->GetWidget()));
}

TEST_F(MainBars, TheBarsComeBackAsTheyWereLeftWhenTheProgramStartsAgain) {
  {
    CTvxPilvoApp& app = Start();
    CSpanMainFrame* frame = app.GetSpanFrame();
    ASSERT_TRUE(frame->GetToolBarByIndex(1)->IsWindowVisible());
    frame->ShowControlBar(frame->GetToolBarByIndex(1), false);
    frame->ShowControlBar(frame->GetHelpBar(), false);
    ASSERT_TRUE(frame->ExecuteMenuCommand(ID_FRAME_VIEW_STATUS_BAR));
    // The close box: the bars are kept with the window's placement.
    frame->OnClose();
    Stop();
  }
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
  EXPECT_TRUE(frame->GetToolBarByIndex(0)->IsWindowVisible());
  EXPECT_FALSE(frame->GetToolBarByIndex(1)->IsWindowVisible());
  EXPECT_FALSE(DynamicDowncast<CDockBar>(frame->GetHelpBar())->IsBarVisible());
  EXPECT_FALSE(Checked(*frame, ID_FRAME_VIEW_STATUS_BAR));
  EXPECT_TRUE(Checked(*frame, ID_FRAME_VIEW_TOOLBAR));
}

TEST_F(MainBars, AFirstStartShowsEveryBar) {
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
  EXPECT_TRUE(frame->GetToolBarByIndex(0)->IsWindowVisible());
  EXPECT_TRUE(frame->GetToolBarByIndex(1)->IsWindowVisible());
  EXPECT_TRUE(DynamicDowncast<CDockBar>(frame->GetHelpBar())->IsBarVisible());
  EXPECT_TRUE(Checked(*frame, ID_FRAME_VIEW_STATUS_BAR));
}

}  // namespace
}  // namespace shelltest
