// A program at rest with a document open does no work: the main frame's
// idle update (tool bar, status panes, the document windows' modified marks)
// changes only what changed, so the event loop is left to wait. A mark
// written again at every idle time kept the loop busy, and with the document
// window maximised each write reached the main window's title, which the
// window manager answered with events of its own.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "framework/shell/app.h"
#include "framework/shell/main_frame.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Counts the title and modified-mark changes of the windows it watches.
class TitleWrites : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowTitleChange || e->type() == QEvent::ModifiedChange) ++count;
    return false;
  }
};

// The outer event loop for a while: idle time comes when it waits.
void RunOuterLoop() {
  QEventLoop loop;
  QTimer::singleShot(30, &loop, &QEventLoop::quit);
  loop.exec();
}

using IdleUpdateTest = ShellTest;

TEST_F(IdleUpdateTest, AtRestTheMaximisedDocumentWindowsTitleIsWrittenOnlyWhenItsMarkChanges) {
  CTvxPilvoApp& app = Start({WriteDocument("rolig.tvxj", 6000.0f)});
  CTvxMDIFrameWnd* main = app.GetMainFrame();
  auto* frame = DynamicDowncast<CTvxMDIChildWnd>(main->MDIGetActive());
  ASSERT_NE(frame, nullptr);
  CHvnDocument* doc = frame->GetDocument();
  ASSERT_NE(doc, nullptr);
  main->GetWidget()->show();
  frame->GetWidget()->showMaximized();
  // Settle what opening and maximising started.
  main->OnIdleUpdate();
  RunOuterLoop();

  TitleWrites writes;
  main->GetWidget()->installEventFilter(&writes);
  frame->GetWidget()->installEventFilter(&writes);
  ASSERT_TRUE(app.ConnectIdle());
  for (int i = 0; i < 5; ++i) RunOuterLoop();
  EXPECT_EQ(writes.count, 0) << "a document at rest";

  // An edit, then the user's next key: the mark comes once and stays.
  doc->SetModifiedFlag(true);
  QTest::keyClick(main->GetWidget(), Qt::Key_Shift);
  for (int i = 0; i < 5; ++i) RunOuterLoop();
  EXPECT_TRUE(frame->HasModifiedMark());
  EXPECT_LE(writes.count, 2) << "the document window's mark, and the main window's title that shows it";
  const int marked = writes.count;
  for (int i = 0; i < 5; ++i) RunOuterLoop();
  EXPECT_EQ(writes.count, marked);
  app.DisconnectIdle();
  main->GetWidget()->removeEventFilter(&writes);
  frame->GetWidget()->removeEventFilter(&writes);
}

}  // namespace
}  // namespace shelltest
