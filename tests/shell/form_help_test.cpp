// A form view hands its explanatory sketch to the main frame's help pane: on
// its first update with no field, and with the focused control as the group
// and field whenever a control gets the focus; the sketch leaves the pane
// with the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "framework/shell/alpha_views.h"
#include "framework/shell/help_pane.h"
#include "platform/ui/ui_resources.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

constexpr UINT kForm = 29980;
constexpr int kWidth = 1722, kHeight = 1718;

const char kFormTemplate[] = R"(DIALOG 29980 0 0 200 60 ""
  CONTROL 1722 "Edit" 0x50810080 "" 5 5 60 12
  CONTROL 1718 "Edit" 0x50810080 "" 5 25 60 12
END
)";

class HelpForm : public CHvnAlfaFormView {
 public:
  HelpForm() : CHvnAlfaFormView(kForm) {}
};

class FormHelpTest : public ShellTest {
 protected:
  CHelpDockingWnd& Pane() { return *DynamicDowncast<CHelpDockingWnd>(m_app->GetMainFrame()->GetHelpBar()); }
  // A form view in the main window, shown and active, with a sketch of its own.
  std::unique_ptr<HelpForm> OpenForm(bool withSketch) {
    EXPECT_TRUE(TvxRegisterResourceText(kFormTemplate));
    CTvxMDIFrameWnd* main = Start().GetMainFrame();
    auto view = std::make_unique<HelpForm>();
    if (withSketch) {
      view->m_pHelpObject = std::make_unique<CTegneInfo>();
      view->m_nHelpTextId = 4711;
    }
    EXPECT_TRUE(view->CreateView(main, 29981, CRect{0, 0, 300, 120}));
    QWidget* top = main->GetWidget();
    top->show();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    (void)QTest::qWaitForWindowActive(top, 1000);
    view->SendMessage(WM_INITIALUPDATE);
    return view;
  }
};

TEST_F(FormHelpTest, TheFocusedControlBecomesTheSketchsGroupAndField) {
  std::unique_ptr<HelpForm> view = OpenForm(true);
  CHelpDockingWnd& pane = Pane();
  auto* sketch = DynamicDowncast<CTegneInfo>(view->m_pHelpObject.get());
  // The first update: the view's sketch with the focused control (the
  // first one of the active window) as the group, and no field.
  ASSERT_EQ(pane.GetHelpObject(), sketch);
  EXPECT_EQ(pane.GetTemplateId(), kForm);
  EXPECT_EQ(sketch->m_nTitleId, 4711u);
  EXPECT_EQ(sketch->m_nGroupId, kWidth);
  EXPECT_EQ(sketch->m_nFieldId, -1);
  for (int id : {kHeight, kWidth}) {
    view->GetDlgItem(id)->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(sketch->m_nGroupId, id);
    EXPECT_EQ(sketch->m_nFieldId, id);
  }
  // The view goes, and its sketch leaves the pane.
  view.reset();
  EXPECT_EQ(pane.GetHelpObject(), nullptr);
}

TEST_F(FormHelpTest, AViewWithoutASketchLeavesThePaneAlone) {
  CTegneInfo other;
  std::unique_ptr<HelpForm> view = OpenForm(false);
  Pane().SetHelpObject(&other, 1, 0, 5, 6);
  view->GetDlgItem(kWidth)->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(Pane().GetHelpObject(), &other);
  EXPECT_EQ(other.m_nGroupId, 5);
  Pane().ForgetHelpObject(&other);
}

}  // namespace
}  // namespace shelltest
