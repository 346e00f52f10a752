// A combo box tells its parent that its list closed once the event loop has
// run (Qt hides the list before it reports a choice). The notice waits for
// the loop, so a control object that goes before then, as when a form is
// replaced by another and hides its boxes on the way out, must not be
// reached any more.
#include <QApplication>
#include <QComboBox>
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "tests/ui/ui_test_support.h"

namespace {

constexpr int kCombo = 1821;

// A window that counts the close-up notices of its controls.
class Parent : public CWnd {
 public:
  Parent() {
    OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
      if (HIWORD(w) == CBN_CLOSEUP) ++closeUps;
      return 0;
    });
  }
  int closeUps = 0;
};

class ComboCloseUp : public UiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Create("TvxTop", "", WS_VISIBLE, {0, 0, 200, 100}, nullptr, 0));
    parent.GetWidget()->show();
    TvxDialogControl box{
        .id = kCombo, .className = "ComboBox", .style = 0x50210003, .text = "", .x = 5, .y = 5, .cx = 80, .cy = 60};
    combo = std::make_unique<CControlWnd>(&parent, box);
    Box()->addItem("Fri");
    Box()->show();
  }
  void TearDown() override {
    combo.reset();
    parent.DestroyWindow();
    UiTest::TearDown();
  }
  QComboBox* Box() const { return qobject_cast<QComboBox*>(combo->GetWidget()); }

  Parent parent;
  std::unique_ptr<CControlWnd> combo;
};

TEST_F(ComboCloseUp, AClosedListIsReportedOnceTheLoopRuns) {
  Box()->hidePopup();
  EXPECT_EQ(parent.closeUps, 0);
  QApplication::processEvents();
  EXPECT_EQ(parent.closeUps, 1);
}

// Without the guard the notice reads the freed control (valgrind shows it).
TEST_F(ComboCloseUp, AControlGoneBeforeTheLoopRunsReportsNothing) {
  // The window goes first: the box hides, closing its list, and its widget
  // is deleted later; then the control object goes, before the loop runs.
  combo->DestroyWindow();
  combo.reset();
  QApplication::processEvents();
  EXPECT_EQ(parent.closeUps, 0);
}

}  // namespace
