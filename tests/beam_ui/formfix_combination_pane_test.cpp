// The combination list in the table pane stays within its pane however it
// is reached (the tree a second time, the Data menu) and in a maximised or
// small frame: the "Generer kombinasjoner" button shows, or the form's
// scroll bar reaches it.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tables_ids.h"
#include "framework/shell/list_views.h"
#include "platform/ui/child_scroller.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

class CombinationPane : public BeamUiTest {
 protected:
  void Open(int width, int height, bool maximised) {
    NewDocument();
    BuildBeam();
    CTvxMDIFrameWnd* main = m_app->GetMainFrame();
    main->MoveWindow({0, 0, width, height});
    QWidget* top = main->GetWidget();
    top->show();
    QApplication::setActiveWindow(top);
    if (maximised) ActiveFrame()->ShowWindow(SW_SHOWMAXIMIZED);
    QApplication::processEvents();
  }
  CKombinasjonerKBListView* View() const {
    return DynamicDowncast<CKombinasjonerKBListView>(ActiveFrame()->GetAlphaView());
  }
  // The view lies inside its pane, and the button is on screen or the
  // vertical bar can scroll to it.
  void ExpectReachable(const char* how) {
    SCOPED_TRACE(how);
    QApplication::processEvents();
    CKombinasjonerKBListView* view = View();
    ASSERT_NE(view, nullptr);
    QWidget* w = view->GetWidget();
    QWidget* pane = w->parentWidget();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->rect().contains(w->geometry()))
        << "view " << w->width() << "x" << w->height() << " at " << w->x() << "," << w->y() << " in pane "
        << pane->width() << "x" << pane->height();
    CWnd* button = view->GetDlgItem(IDC_BEAM_GENERATE_COMBINATIONS);
    ASSERT_NE(button, nullptr);
    QWidget* b = button->GetWidget();
    // The grid stretches with the pane but never over the button.
    CWnd* grid = view->GetDlgItem(IDC_TVX_OBJECT_GRID);
    ASSERT_NE(grid, nullptr);
    EXPECT_LE(grid->GetWidget()->geometry().bottom(), b->geometry().top()) << "the grid covers the button";
    EXPECT_GT(grid->GetWidget()->height(), 100);
    const bool onScreen = b->geometry().bottom() < w->height();
    CTvxChildScroller* scroller = view->GetScroller();
    ASSERT_NE(scroller, nullptr);
    EXPECT_TRUE(onScreen || scroller->IsBarShown(SB_VERT))
        << "button bottom " << b->geometry().bottom() << " view height " << w->height();
    if (!onScreen) {
      scroller->ScrollIntoView(*button);
      EXPECT_LT(b->geometry().bottom(), w->height());
      EXPECT_GE(b->geometry().top(), 0);
    }
  }
};

struct Case {
  const char* name;
  int width, height;
  bool maximised;
};

class CombinationPaneSizes : public CombinationPane, public ::testing::WithParamInterface<Case> {};

TEST_P(CombinationPaneSizes, TheButtonIsReachableByTreeTwiceAndByTheDataMenu) {
  const Case c = GetParam();
  Open(c.width, c.height, c.maximised);
  ASSERT_TRUE(Tree()->SelectDataSource(Beam().GetCombinations(), 0));
  ExpectReachable("first visit from the tree");
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_BEAM_SHOW_LOAD_CASES));
  ASSERT_TRUE(Tree()->SelectDataSource(Beam().GetCombinations(), 0));
  ExpectReachable("second visit from the tree");
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_BEAM_SHOW_MAIN_GEOMETRY));
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_BEAM_SHOW_COMBINATIONS));
  ExpectReachable("the Data menu");
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_BEAM_SHOW_COMBINATIONS));
  ExpectReachable("the Data menu again");
}

INSTANTIATE_TEST_SUITE_P(Frames, CombinationPaneSizes,
                         ::testing::Values(Case{"maximised", 1400, 900, true}, Case{"maximisedSmall", 900, 500, true},
                                           Case{"small", 900, 500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace beamtest
