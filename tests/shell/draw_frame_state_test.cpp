// What a draw frame keeps and forgets: the bars and the zoom a frame leaves
// are where the next frame of its kind starts; the cross-hair and the ruler
// markers are forgotten when the window's show state changes and hidden
// when the mouse leaves the view; the frame's view hears the document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSplashScreen>
#include <QTest>
#include <QWidget>

#include "framework/records/framework_messages.h"
#include "framework/shell/alpha_views.h"
#include "framework/shell/doc_template.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/ruler.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/view.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// A plain draw view that a test can listen to.
class ListenedDrawView : public CTvxDrawView {
 public:
  using CWnd::OnMessage;
};

// A frame with a status bar and both rulers around a plain draw view.
class RulerDrawFrame : public CDrawMDIChildWnd {
  TVX_DECLARE_DYNCREATE(RulerDrawFrame)
 public:
  CTvxDrawView* CreateClientView() override { return new ListenedDrawView; }
  int OnCreate() override {
    if (CDrawMDIChildWnd::OnCreate() != 0) return -1;
    CStatusBar* bar = CreateStatusBar();
    if (!bar || !bar->SetIndicators({26066, 26067}) || !CreateVertRuler() || !CreateHorzRuler()) return -1;
    return 0;
  }
};
TVX_IMPLEMENT_DYNCREATE(RulerDrawFrame, CDrawMDIChildWnd)

constexpr DWORD kCrossHairFrame = TVX_GRAPHIC_FRAME | TVX_VIEW_HORZ_CROSS | TVX_VIEW_VERT_CROSS;

class DrawFrameStateTest : public ShellTest {
 protected:
  C3WaySplitterFrame& OpenFrame() {
    CTvxPilvoApp& app = Start({WriteDocument("tegning.tvxj", 6000.0f)});
    auto* frame = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
  RulerDrawFrame* ShowFrame(C3WaySplitterFrame& frame) {
    EXPECT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(RulerDrawFrame), kCrossHairFrame, false));
    return DynamicDowncast<RulerDrawFrame>(frame.GetEmbeddedFrame());
  }
  // The cross-hair on, and the mouse at (x, y) in the view.
  static void Track(CDrawMDIChildWnd& embedded, int x, int y) {
    CTvxDrawView* view = embedded.GetDrawView();
    view->m_bCrossHair = true;
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
  static bool MarksShown(CDrawMDIChildWnd& embedded) {
    return embedded.GetDrawView()->m_crossHair.x != -1 && embedded.GetDrawView()->m_crossHair.y != -1 &&
           embedded.GetHorzRuler()->m_nMarker != -1 && embedded.GetVertRuler()->m_nMarker != -1;
  }
  static bool MarksForgotten(CDrawMDIChildWnd& embedded) {
    return embedded.GetDrawView()->m_crossHair.x == -1 && embedded.GetDrawView()->m_crossHair.y == -1 &&
           embedded.GetHorzRuler()->m_nMarker == -1 && embedded.GetVertRuler()->m_nMarker == -1;
  }
};

TEST_F(DrawFrameStateTest, AFrameOfTheSameKindStartsWithTheBarsAndZoomTheLastOneLeft) {
  C3WaySplitterFrame& frame = OpenFrame();
  RulerDrawFrame* embedded = ShowFrame(frame);
  ASSERT_NE(embedded, nullptr);
  embedded->GetDrawView()->SetZoom(1.5f);
  ASSERT_TRUE(embedded->OnCmdMsg(ID_TVX_VIEW_STATUS_BAR));
  // Another view in the pane puts the frame away; the next frame of the kind comes back as it was.
  ASSERT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(CTvxEmptyView), 0, false));
  embedded = ShowFrame(frame);
  ASSERT_NE(embedded, nullptr);
  CTvxDrawView* view = embedded->GetDrawView();
  EXPECT_FLOAT_EQ(view->m_fZoom, 1.5f);
  EXPECT_FALSE(embedded->IsBarShown(ID_TVX_VIEW_STATUS_BAR));
  EXPECT_FALSE(embedded->GetStatusBar()->IsWindowVisible());
  EXPECT_TRUE(embedded->IsBarShown(ID_TVX_VIEW_RULERS));
  EXPECT_TRUE(embedded->GetHorzRuler()->IsWindowVisible());
  // The view has the status bar's room.
  EXPECT_EQ(view->GetWindowRect().bottom, embedded->GetClientRect().bottom);
  // Showing the bar again through the frame lays it out again.
  ASSERT_TRUE(embedded->OnCmdMsg(ID_TVX_VIEW_STATUS_BAR));
  EXPECT_TRUE(embedded->GetStatusBar()->IsWindowVisible());
  EXPECT_LT(view->GetWindowRect().bottom, embedded->GetClientRect().bottom);
}

// A kept zoom of 0 is a fitted view's (fitted to its own content): the next
// view of the kind starts at its own zoom, not at the smallest one.
TEST_F(DrawFrameStateTest, AFittedViewsZoomIsNotKeptForTheNext) {
  C3WaySplitterFrame& frame = OpenFrame();
  RulerDrawFrame* embedded = ShowFrame(frame);
  ASSERT_NE(embedded, nullptr);
  const float own = embedded->GetDrawView()->m_fZoom;
  ASSERT_GT(own, embedded->GetDrawView()->m_fMinZoom);
  embedded->GetDrawView()->m_fZoom = 0;  // what a fitted beam window leaves
  ASSERT_TRUE(frame.ShowGraphicView(RUNTIME_CLASS(CTvxEmptyView), 0, false));
  embedded = ShowFrame(frame);
  ASSERT_NE(embedded, nullptr);
  EXPECT_FLOAT_EQ(embedded->GetDrawView()->m_fZoom, own);
}

TEST_F(DrawFrameStateTest, AChangeOfShowStateForgetsTheTrackingMarks) {
  C3WaySplitterFrame& frame = OpenFrame();
  RulerDrawFrame* embedded = ShowFrame(frame);
  ASSERT_NE(embedded, nullptr);
  frame.ShowWindow(SW_SHOWNORMAL);
  QApplication::processEvents();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool forgotten;
  } cases[] = {
      {"resized, still normal",
       [&] {
         embedded->MoveWindow({0, 0, 300, 200});
       },
       false},
      {"hidden", [&] { embedded->ShowWindow(SW_HIDE); }, true},
      {"document frame minimised", [&] { frame.ShowWindow(SW_SHOWMINIMIZED); }, true},
      {"document frame maximised", [&] { frame.ShowWindow(SW_SHOWMAXIMIZED); }, true},
  };
  for (const Case& c : cases) {
    frame.ShowWindow(SW_SHOWNORMAL);
    embedded->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    ASSERT_EQ(embedded->GetShowState(), SW_SHOWNORMAL) << c.what;
    Track(*embedded, 50, 40);
    ASSERT_TRUE(MarksShown(*embedded)) << c.what;
    c.change();
    QApplication::processEvents();
    // A repaint of a ruler clears its marker anyway; the view draws its
    // cross-hair again where it remembers it.
    EXPECT_EQ(embedded->GetDrawView()->m_crossHair.x == -1, c.forgotten) << c.what;
    if (c.forgotten) {
      EXPECT_TRUE(MarksForgotten(*embedded)) << c.what;
    }
  }
}

TEST_F(DrawFrameStateTest, TheMarksGoWhenTheMouseLeavesTheViewForARuler) {
  C3WaySplitterFrame& frame = OpenFrame();
  RulerDrawFrame* embedded = ShowFrame(frame);
  ASSERT_NE(embedded, nullptr);
  QWidget* top = frame.GetWidget()->window();
  top->show();
  // The start-up splash screen still stands over the main window; the mouse
  // would reach it instead of the view.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<QSplashScreen*>(w)) w->hide();
  QApplication::processEvents();
  CTvxDrawView* view = embedded->GetDrawView();
  view->m_bCrossHair = true;
  QWidget* viewWidget = view->GetWidget();
  QTest::mouseMove(viewWidget, {60, 50});
  QApplication::processEvents();
  ASSERT_TRUE(MarksShown(*embedded));
  QWidget* ruler = embedded->GetHorzRuler()->GetWidget();
  QTest::mouseMove(ruler, {ruler->width() / 2, ruler->height() / 2});
  QApplication::processEvents();
  EXPECT_TRUE(MarksForgotten(*embedded));
}

TEST_F(DrawFrameStateTest, TheViewOfAnEmbeddedFrameHearsTheDocument) {
  C3WaySplitterFrame& frame = OpenFrame();
  RulerDrawFrame* embedded = ShowFrame(frame);
  ASSERT_NE(embedded, nullptr);
  CTvxDrawView* view = embedded->GetDrawView();
  CHvnDocument* doc = frame.GetTreeDocument();
  ASSERT_NE(doc, nullptr);
  // Painting waits while the document updates, and a sender does not hear itself.
  doc->SendToViews(TVX_MSG_BEGIN_UPDATE, 0, 0, nullptr);
  EXPECT_EQ(view->GetSuspendCount(), 1);
  doc->SendToViews(TVX_MSG_BEGIN_UPDATE, 0, 0, view);
  EXPECT_EQ(view->GetSuspendCount(), 1);
  doc->SendToViews(TVX_MSG_END_UPDATE, 0, 0, nullptr);
  EXPECT_EQ(view->GetSuspendCount(), 0);
  // A document update reaches it too: the undo hint goes on to it as a message.
  int undoHeard = 0;
  static_cast<ListenedDrawView*>(view)->OnMessage(TVX_HINT_UNDO, [&](WPARAM w, LPARAM) {
    undoHeard += w == 1 ? 1 : 100;
    return LRESULT{0};
  });
  TvxUpdateAllViews(*doc, nullptr, TVX_HINT_UNDO, nullptr);
  EXPECT_EQ(undoHeard, 1);
}

}  // namespace
}  // namespace shelltest
