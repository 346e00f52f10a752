// spanframe's help pane as the user meets it with two documents: it shows
// the help of the document in front, its rows fit without scroll bars, and
// it is empty once the last document is closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "framework/shell/alpha_views.h"
#include "framework/shell/help_pane.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/child_scroller.h"
#include "platform/ui/frame.h"
#include "beam/statics_ui/beam_frames.h"
#include "programs/spanframe/app/span_document.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class HelpPaneFollowTest : public ShellTest {
 protected:
  CHelpDockingWnd& Pane() { return *DynamicDowncast<CHelpDockingWnd>(m_app->GetMainFrame()->GetHelpBar()); }
  CStatBjelk3WaySplitter* NewFrame() {
    EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_NEW));
    return DynamicDowncast<CStatBjelk3WaySplitter>(m_app->GetMainFrame()->MDIGetActive());
  }
  void Front(CStatBjelk3WaySplitter* frame) {
    m_app->GetMainFrame()->MDIActivate(frame);
    QApplication::processEvents();
    m_app->GetMainFrame()->OnIdleUpdate();
  }
  // The rows paint, as they do on screen; their texts then show.
  void PaintPane() {
    for (int row = 0; row < 3; ++row) (void)Pane().GetRowView(row)->GetWidget()->grab();
  }
};

TEST_F(HelpPaneFollowTest, ThePaneFollowsTheDocumentInFrontAndEmptiesWithTheLastOne) {
  Start();
  QWidget* main = m_app->GetMainFrame()->GetWidget();
  main->show();
  CStatBjelk3WaySplitter* first = NewFrame();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->GetTreeView()->GetTreeCtrl().FindItemByLabel("Hovedgeometri").Select());
  CStatBjelk3WaySplitter* second = NewFrame();
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(second->GetTreeView()->GetTreeCtrl().FindItemByLabel("Materialdata").Select());
  ASSERT_NE(first, second);
  auto templateOf = [](CStatBjelk3WaySplitter* f) {
    auto* form = DynamicDowncast<CTvxFormView>(f->GetAlphaView());
    return form ? form->GetTemplateId() : 0u;
  };
  ASSERT_NE(templateOf(first), templateOf(second));
  for (CStatBjelk3WaySplitter* f : {first, second, first}) {
    Front(f);
    EXPECT_EQ(Pane().GetTemplateId(), templateOf(f));
  }
  // The rows fit their texts without scroll bars, the one-line row too.
  PaintPane();
  EXPECT_FALSE(Pane().GetRowText(2).empty());
  for (int row = 0; row < 3; ++row) {
    CTvxChildScroller* scroller = Pane().GetRowView(row)->GetScroller();
    ASSERT_NE(scroller, nullptr);
    EXPECT_FALSE(scroller->IsBarShown(SB_VERT)) << row;
    EXPECT_FALSE(scroller->IsBarShown(SB_HORZ)) << row;
  }
  for (CStatBjelk3WaySplitter* f : {first, second}) {
    Front(f);
    ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_FILE_CLOSE));
  }
  for (int i = 0; i < 5; ++i) {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
  m_app->GetMainFrame()->OnIdleUpdate();
  PaintPane();
  EXPECT_EQ(m_app->GetMainFrame()->MDIGetActive(), nullptr);
  EXPECT_EQ(Pane().GetHelpObject(), nullptr);
  for (int row = 1; row < 3; ++row) EXPECT_EQ(Pane().GetRowText(row), "") << row;
}

}  // namespace
}  // namespace shelltest
