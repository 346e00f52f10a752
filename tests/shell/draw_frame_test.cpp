// The draw frame embedded in the three-pane frame's graphic pane: it takes
// the pane with its view, bars and ruler, its view gets the item's options
// word, its bar commands reach it through the document frame, and showing a
// plain view again puts the frame away.
#include <gtest/gtest.h>

#include "framework/records/change_view.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/graphic_dialogs.h"
#include "framework/shell/ruler.h"
#include "framework/shell/splitter_frame.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class TestDrawFrame : public CDrawMDIChildWnd {
  TVX_DECLARE_DYNCREATE(TestDrawFrame)
 public:
  CTvxDrawView* CreateClientView() override { return new CTvxDrawView; }
  int OnCreate() override {
    if (CDrawMDIChildWnd::OnCreate() != 0) return -1;
    CStatusBar* bar = CreateStatusBar();
    if (!bar || !bar->SetIndicators({26066, 26067}) || !CreateHorzRuler()) return -1;
    return 0;
  }
};
TVX_IMPLEMENT_DYNCREATE(TestDrawFrame, CDrawMDIChildWnd)

class DrawFrameTest : public ShellTest {
 protected:
  C3WaySplitterFrame& OpenFrame() {
    CTvxPilvoApp& app = Start({WriteDocument("tegning.tvxj", 6000.0f)});
    auto* frame = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
  static bool Checked(CWnd& target, UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    target.OnUpdateCmdUI(ui);
    return ui.m_nCheck == 1 && ui.m_bEnabled;
  }
};

TEST_F(DrawFrameTest, AnEmbeddedFrameTakesTheGraphicPaneAndGoesWhenAViewComesBack) {
  C3WaySplitterFrame& frame = OpenFrame();
  constexpr DWORD kFlags = TVX_GRAPHIC_FRAME | 0x80000;
  ASSERT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(TestDrawFrame), kFlags, false));
  auto* embedded = DynamicDowncast<TestDrawFrame>(frame.GetEmbeddedFrame());
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(frame.GetInnerSplitter()->GetPane(1, 0), embedded);
  EXPECT_TRUE(embedded->IsWindowVisible());
  EXPECT_EQ(frame.GetGraphicView(), nullptr);
  CTvxDrawView* view = frame.GetGraphicDrawView();
  ASSERT_EQ(view, embedded->GetDrawView());
  EXPECT_EQ(view->m_nOptions & 0x80000, 0x80000);
  ASSERT_NE(embedded->GetHorzRuler(), nullptr);
  EXPECT_EQ(embedded->GetHorzRuler()->m_pView, view);
  // The same class again keeps the frame.
  ASSERT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(TestDrawFrame), kFlags, false));
  EXPECT_EQ(frame.GetEmbeddedFrame(), embedded);
  // Its bar commands reach it through the document frame.
  EXPECT_TRUE(Checked(frame, ID_TVX_VIEW_STATUS_BAR));
  EXPECT_TRUE(frame.OnCmdMsg(ID_TVX_VIEW_STATUS_BAR));
  EXPECT_FALSE(Checked(frame, ID_TVX_VIEW_STATUS_BAR));
  EXPECT_FALSE(embedded->GetStatusBar()->IsWindowVisible());
  EXPECT_TRUE(frame.OnCmdMsg(ID_TVX_VIEW_RULERS));
  EXPECT_FALSE(embedded->GetHorzRuler()->IsWindowVisible());
  // A plain view puts the frame away.
  ASSERT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(CTvxEmptyView), 0, false));
  EXPECT_EQ(frame.GetEmbeddedFrame(), nullptr);
  EXPECT_NE(DynamicDowncast<CTvxEmptyView>(frame.GetGraphicView()), nullptr);
  EXPECT_EQ(frame.GetInnerSplitter()->GetPane(1, 0), frame.GetGraphicView());
}

TEST_F(DrawFrameTest, TheOptionsDialogShowsAndHidesTheBarsTheFrameHas) {
  C3WaySplitterFrame& frame = OpenFrame();
  ASSERT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(TestDrawFrame), TVX_GRAPHIC_FRAME, false));
  auto* embedded = DynamicDowncast<TestDrawFrame>(frame.GetEmbeddedFrame());
  ASSERT_NE(embedded, nullptr);
  CTvxDrawView* view = embedded->GetDrawView();
  DialogScript script([&](CDialog& d) {
    for (int id : {IDC_TVX_SHOW_STATUS_BAR, IDC_TVX_SHOW_RULERS}) {
      EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
      EXPECT_EQ(d.GetControl(id)->GetCheck(), BST_CHECKED) << id;
      d.GetControl(id)->SetCheck(BST_UNCHECKED);
    }
    // The graphics tool bar is the main frame's.
    EXPECT_TRUE(d.GetDlgItem(IDC_TVX_SHOW_TOOLBAR)->IsWindowEnabled());
    EXPECT_EQ(d.GetControl(IDC_TVX_SHOW_TOOLBAR)->GetCheck(), BST_CHECKED);
    d.GetControl(IDC_TVX_SHOW_TOOLBAR)->SetCheck(BST_UNCHECKED);
    d.OnOK();
    return d.GetResult();
  });
  ASSERT_TRUE(view->ExecuteCommand(ID_TVX_GRAPHIC_OPTIONS));
  EXPECT_FALSE(embedded->GetStatusBar()->IsWindowVisible());
  EXPECT_FALSE(embedded->GetHorzRuler()->IsWindowVisible());
  auto* main = static_cast<CSpanMainFrame*>(m_app->GetMainFrame());
  EXPECT_FALSE(main->GetGraphicsBar().IsWindowVisible());
  // The frame knows: its commands show the bars unticked, and laying it out
  // again keeps them hidden and gives their room to the view.
  EXPECT_FALSE(Checked(*embedded, ID_TVX_VIEW_STATUS_BAR));
  EXPECT_FALSE(Checked(*embedded, ID_TVX_VIEW_RULERS));
  embedded->RecalcLayout();
  EXPECT_FALSE(embedded->GetStatusBar()->IsWindowVisible());
  EXPECT_EQ(view->GetWindowRect().top, 0);
  EXPECT_EQ(view->GetWindowRect().Height(), embedded->GetClientRect().Height());
}

TEST_F(DrawFrameTest, TheBarCommandsAreDisabledForBarsTheFrameHasNot) {
  C3WaySplitterFrame& frame = OpenFrame();
  ASSERT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(TestDrawFrame), TVX_GRAPHIC_FRAME, false));
  CDrawMDIChildWnd* embedded = frame.GetEmbeddedFrame();
  for (UINT id : {ID_TVX_VIEW_TOOL_BOX, ID_TVX_VIEW_TOOL_BAR}) {
    CCmdUI ui;
    ui.m_nID = id;
    embedded->OnUpdateCmdUI(ui);
    EXPECT_FALSE(ui.m_bEnabled) << id;
  }
}

}  // namespace
}  // namespace shelltest
