// spanframe as it first comes up: its start picture while it starts, and the
// help pane's width its own, not the docked panes' common one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QWidget>

#include "framework/shell/help_pane.h"
#include "platform/ui/frame.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using SpanframeStart = ShellTest;

int DockWidth(CWnd* bar) {
  QWidget* inside = bar ? bar->GetWidget() : nullptr;
  auto* dock = inside ? qobject_cast<QDockWidget*>(inside->parentWidget()) : nullptr;
  return dock ? dock->width() : -1;
}

TEST_F(SpanframeStart, SpanframesHelpPaneStartsAtItsOwnWidthAndOtherPanesAtTheCommonOne) {
  CTvxPilvoApp& app = Start();
  CSpanMainFrame* frame = app.GetSpanFrame();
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

class StartingApp : public CTvxPilvoApp {
 public:
  StartingApp() { m_strExecutablePath = "/opt/kalvx/bin/spanframe"; }
  CWnd* GetSplash() const { return m_pSplash && m_pSplash->IsWindow() ? m_pSplash.get() : nullptr; }
};

TEST_F(SpanframeStart, ThePictureOfTheProgramShowsWhileItStarts) {
  StartingApp app;
  ASSERT_TRUE(app.CTvxWinApp::InitInstance());
  CWnd* splash = app.GetSplash();
  ASSERT_NE(splash, nullptr);
  // The whole picture, not an empty window.
  EXPECT_EQ(splash->GetWidget()->width(), 360);
  EXPECT_EQ(splash->GetWidget()->height(), 150);
}

}  // namespace
}  // namespace shelltest
