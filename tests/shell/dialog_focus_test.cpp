// The window that opened a dialog has the keyboard back when the dialog
// closes, on the control that had it: after F9 and Return in the
// calculation dialog (and the progress window that follows) Ctrl+S saves at
// once, without a click into the window first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "framework/shell/app.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/splitter_frame.h"
#include "framework/shell/tree_view.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using DialogFocusTest = ShellTest;

// Presses Return in the next modal dialog as soon as it is up.
class ReturnInNextDialog {
 public:
  ReturnInNextDialog() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        m_timer.stop();
        ++pressed;
        QTest::keyClick(dialog, Qt::Key_Return);
      }
    });
    m_timer.start(5);
  }
  int pressed = 0;

 private:
  QTimer m_timer;
};

TEST_F(DialogFocusTest, AfterTheCalculationDialogTheShortcutsWorkAtOnce) {
  CTvxPilvoApp& app = Start({WriteDocument("tast.tvxj", 6000.0f)});
  QWidget* main = app.GetMainFrame()->GetWidget();
  main->show();
  main->activateWindow();
  QApplication::setActiveWindow(main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(main, 1000));
  auto* frame = DynamicDowncast<C3WaySplitterFrame>(app.GetMainFrame()->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  CHvnDocument* doc = frame->GetDocument();
  ASSERT_NE(doc, nullptr);
  frame->GetTreeView()->SetFocus();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);

  // The calculation's own dialog, not the fixture's script.
  m_calculationChoice.reset();
  ReturnInNextDialog user;
  QTest::keyClick(focused, Qt::Key_F9);
  ASSERT_EQ(user.pressed, 1);
  // The window manager's answer comes with the next events, before any key
  // the user can type.
  EXPECT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }, 1000));
  EXPECT_EQ(QApplication::focusWidget(), focused);

  doc->SetModifiedFlag(true);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(doc->IsModified()) << "Ctrl+S saved";
}

}  // namespace
}  // namespace shelltest
