// Nested loops, idle time, posted messages, focus and commit order, and the
// frame's accelerators against a focused edit.
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <functional>

#include "platform/core/services.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"
#include "tests/ui/ui_test_support.h"

namespace {

class IdleCounter : public CWinApp {
 public:
  // Returning false says that no idle work is left, so one idle period counts once instead of
  // being called again at once.
  bool OnIdle(long) override {
    ++idles;
    return false;
  }
  int idles = 0;
};

// Runs the outer event loop for a while (idle time comes when it waits).
void RunOuterLoop() {
  // The loop lives for 20 ms, long enough to run out of events and wait, which is when idle time
  // comes.
  QEventLoop loop;
  QTimer::singleShot(20, &loop, &QEventLoop::quit);
  loop.exec();
}

const char kModalDialog[] = R"(DIALOG 962 0 0 100 40 "Modal"
  CONTROL 1 "Button" 0x50010001 "OK" 5 5 40 14
END
)";

TEST(ModalLoops, NoIdleProcessingInsideDialogsMessageBoxesAndPopupMenus) {
  ASSERT_TRUE(TvxRegisterResourceText(kModalDialog));
  struct Case {
    const char* name;
    std::function<void()> runNestedLoop;
  };
  // Each case sets its closing timer first, because the call after it blocks until the dialog, box
  // or menu is gone. The timer then fires inside the nested loop.
  const Case cases[] = {
      {"DoModal",
       [] {
         CDialog dialog(962);
         QTimer::singleShot(30, [&dialog] { dialog.EndDialog(IDOK); });
         EXPECT_EQ(dialog.DoModal(), IDOK);
       }},
      {"message box",
       [] {
         QTimer::singleShot(30, [] {
           if (QWidget* box = QApplication::activeModalWidget()) box->close();
         });
         TvxQtMessageBoxes().ShowMessageBox("Prøve", MB_OK, 0);
       }},
      {"popup menu",
       [] {
         CMenu menu;
         menu.AppendMenu(MF_STRING, 100, "Punkt");
         QTimer::singleShot(30, [] {
           if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
         });
         menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr);
       }},
  };
  for (const Case& c : cases) {
    IdleCounter app;
    ASSERT_TRUE(app.ConnectIdle());
    int inside = -1;
    QTimer::singleShot(10, [&] { inside = app.idles; });
    // No event loop runs between this reading and the nested one, so any increase seen right after
    // runNestedLoop came from inside it. The outer loop must then raise the count, which shows
    // that idle time was only held back and not lost.
    const int before = app.idles;
    c.runNestedLoop();
    EXPECT_EQ(app.idles, before) << c.name << ": idle ran inside the nested loop";
    RunOuterLoop();
    EXPECT_GT(app.idles, before) << c.name << ": the outer loop's idle time";
    // The app is a local of this pass, so it is disconnected before it is destroyed and the next
    // case connects its own.
    app.DisconnectIdle();
  }
  FlushUiEvents();
}

class Receiver : public CWnd {
 public:
  Receiver() {
    OnMessage(0x8030, [this](WPARAM w, LPARAM) -> LRESULT {
      got.push_back(static_cast<int>(w));
      return 0;
    });
  }
  std::vector<int> got;
};

// Idle time comes once after each thing that happened, not each time the
// loop waits: what the idle work changes (a title, a repaint) is no new
// activity, so a program at rest rests.
TEST(IdleTime, ComesOnceAfterAnEventAndNotForWhatItChangedItself) {
  Receiver window;
  ASSERT_TRUE(window.Create("TvxTop", "", WS_VISIBLE, {0, 0, 200, 100}, nullptr, 0));
  ShowActive(window);
  class TitleWriter : public CWinApp {
   public:
    bool OnIdle(long) override {
      ++idles;
      // As the frame's idle update did: a new title and a repaint each time.
      widget->setWindowTitle(QString::number(idles));
      widget->update();
      return false;
    }
    QWidget* widget = nullptr;
    int idles = 0;
  } app;
  app.widget = window.GetWidget();
  // Events left from creating and showing the window are used up before idle time is connected, so
  // they do not add to the count.
  FlushUiEvents();
  ASSERT_TRUE(app.ConnectIdle());
  // The loop runs twice so that idle work which wakes itself shows up: if the new title or repaint
  // counted as activity, the second run would raise the count above 1.
  RunOuterLoop();
  RunOuterLoop();
  EXPECT_EQ(app.idles, 1) << "once at the start, then at rest";
  const struct {
    const char* what;
    std::function<void()> happen;
    int more;
  } steps[] = {
      {"a posted message", [&] { window.PostMessage(0x8030, 1); }, 1},
      {"a key", [&] { QTest::keyClick(window.GetWidget(), Qt::Key_A); }, 1},
      {"a repaint", [&] { window.GetWidget()->update(); }, 0},
      {"a new title", [&] { window.GetWidget()->setWindowTitle("Tittel"); }, 0},
      {"nothing", [] {}, 0},
  };
  // Only the difference is compared, as the count goes on from step to step: the posted message
  // takes it from 1 to 2 and the key to 3, where it stays for the other three.
  for (const auto& step : steps) {
    const int before = app.idles;
    step.happen();
    RunOuterLoop();
    RunOuterLoop();
    EXPECT_EQ(app.idles - before, step.more) << step.what;
  }
  app.DisconnectIdle();
  window.DestroyWindow();
  FlushUiEvents();
}

TEST(PostedMessages, ArriveInOrderAreHeldWhileThePumpRunsAndSkipDestroyedWindows) {
  Receiver live;
  ASSERT_TRUE(live.Create("TvxProbe", "", 0, {0, 0, 10, 10}, nullptr, 0));
  Receiver destroyed;
  ASSERT_TRUE(destroyed.Create("TvxProbe", "", 0, {0, 0, 10, 10}, nullptr, 0));
  {
    // While this object lives, posted messages wait in the queue even if events are processed, and
    // idle time is not allowed either. Leaving the block ends the hold but, as the next lines rely
    // on, delivers nothing by itself.
    CTvxHoldPostedMessages hold;  // the calculation's pump
    live.PostMessage(0x8030, 1);
    live.PostMessage(0x8030, 2);
    destroyed.PostMessage(0x8030, 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(live.got.empty());
    EXPECT_FALSE(TvxIdleAllowed());
  }
  // The window goes after the hold has ended and before the queue is emptied, so message 3 is
  // still waiting for a window that no longer exists. It must be dropped and also leave the
  // pending count, which ends at 0.
  destroyed.DestroyWindow();
  FlushUiEvents();
  EXPECT_EQ(live.got, (std::vector<int>{1, 2}));
  EXPECT_TRUE(destroyed.got.empty());
  EXPECT_EQ(TvxPendingPostedMessages(), 0);
}

// Focus changes commit a control (WM_KILLFOCUS) for the reasons Win32 moves
// the focus for, never when a menu opens.
class Committer : public CWnd {
 public:
  void OnKillFocus(CWnd* next) override {
    ++commits;
    CWnd::OnKillFocus(next);
  }
  int commits = 0;
};

TEST(FocusOrder, AFocusReasonCommitsOrNot) {
  CWnd top;
  ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 200, 100}, nullptr, 0));
  Committer edit;
  ASSERT_TRUE(edit.Create("TvxProbe", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 50, 20}, &top, 1));
  CWnd other;
  ASSERT_TRUE(other.Create("TvxProbe", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 30, 50, 50}, &top, 2));
  ShowActive(top);
  const struct {
    Qt::FocusReason reason;
    int commits;
  } cases[] = {
      {Qt::MouseFocusReason, 1},    {Qt::TabFocusReason, 1},          {Qt::BacktabFocusReason, 1},
      {Qt::ShortcutFocusReason, 1}, {Qt::ActiveWindowFocusReason, 1}, {Qt::OtherFocusReason, 1},
      {Qt::PopupFocusReason, 0},    {Qt::MenuBarFocusReason, 0},
  };
  for (const auto& c : cases) {
    // Every case starts with the focus in the edit, since the previous one moved it away, and with
    // the count cleared just before the move being tested.
    edit.GetWidget()->setFocus(Qt::OtherFocusReason);
    edit.commits = 0;
    other.GetWidget()->setFocus(c.reason);
    EXPECT_EQ(edit.commits, c.commits) << "reason " << c.reason;
  }
  top.DestroyWindow();
}

const char kCommitDialog[] = R"(DIALOG 963 0 0 200 80 "Prøve"
  CONTROL 10 "Edit" 0x50810080 "" 5 5 100 12
  CONTROL 1 "Button" 0x50010001 "OK" 110 60 40 14
END
)";

TEST(FocusOrder, NoCommitOnceTheDialogEnded) {
  ASSERT_TRUE(TvxRegisterResourceText(kCommitDialog));
  class OkDialog : public CDialog {
   public:
    OkDialog() : CDialog(963) {}
    bool OnInitDialog() override {
      // The edit is attached here because the dialog's controls must exist first. From then on the
      // control's messages, WM_KILLFOCUS among them, reach the Committer object.
      edit.SubclassWindow(GetDlgItem(10));
      return true;
    }
    Committer edit;
  } dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  ShowActive(dialog);
  dialog.edit.SetFocus();
  dialog.edit.commits = 0;
  dialog.EndDialog(IDOK);
  // This focus move would commit the edit in an open dialog. After EndDialog the count must stay
  // 0, or a cancelled dialog could still store or validate its last field.
  dialog.GetDlgItem(IDOK)->SetFocus();
  EXPECT_EQ(dialog.edit.commits, 0);
  dialog.DestroyWindow();
}

// A validation box shown when the edit loses the focus to a click on OK
// swallows that click, as on Win32: the dialog stays open.
class Validating : public CWnd {
 public:
  void OnKillFocus(CWnd* next) override {
    CWnd::OnKillFocus(next);
    if (!refuse) return;
    // The timer has to be set before the box is shown, because ShowMessageBox does not return
    // until the box closes. The whole exchange thus happens inside the focus change.
    QTimer::singleShot(10, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    TvxQtMessageBoxes().ShowMessageBox("Verdien er for stor", MB_OK, 0);
  }
  bool refuse = true;
};

TEST(FocusOrder, AValidationBoxFromAFocusOutSwallowsTheClickThatMovedTheFocus) {
  ASSERT_TRUE(TvxRegisterResourceText(kCommitDialog));
  class OkDialog : public CDialog {
   public:
    OkDialog() : CDialog(963) {}
    bool OnInitDialog() override {
      edit.SubclassWindow(GetDlgItem(10));
      return true;
    }
    // The base class is not called, so OK only counts and the dialog stays open for the second
    // click.
    void OnOK() override { ++oks; }
    Validating edit;
    int oks = 0;
  } dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  ShowActive(dialog);
  QWidget* ok = dialog.GetDlgItem(IDOK)->GetWidget();
  dialog.edit.SetFocus();
  // The press moves the focus to the button, which runs OnKillFocus and shows the box before the
  // click is complete. OnOK must not run after the box has closed.
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(dialog.oks, 0);
  // Once the value is accepted, the next click goes through.
  dialog.edit.refuse = false;
  // The dialog is made active again, as the message box had taken the activation and the focus
  // change depends on it.
  ShowActive(dialog);
  dialog.edit.SetFocus();
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(dialog.oks, 1);
  dialog.DestroyWindow();
}

// Menu and accelerator table share the number 971, so LoadFrame is given one id for both. The key
// comes from the table, while the text after the tab in the menu is what the item shows.
const char kAccelFrame[] = R"(MENU 971
  POPUP "&Rediger"
    ITEM 57643 "&Angre\tCtrl+Z"
  END
END
ACCELERATORS 971
  57643 "Ctrl+Z"
END
)";

TEST(Accelerators, TheFramesAcceleratorWinsOverAFocusedEdit) {
  ASSERT_TRUE(TvxRegisterResourceText(kAccelFrame));
  struct Frame : CFrameWnd {
    Frame() {
      OnCommand(57643, [this](UINT) { ++undos; });
    }
    int undos = 0;
  } frame;
  ASSERT_TRUE(frame.LoadFrame(971));
  auto* main = frame.GetWidget();
  auto* edit = new QLineEdit(main);
  static_cast<QMainWindow*>(main)->setCentralWidget(edit);
  ShowActive(frame);
  edit->setFocus();
  // The rows build on each other: text and undo count carry over, so the expected values are
  // running totals.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int undos;
    const char* text;
  } cases[] = {
      {Qt::Key_B, Qt::NoModifier, 0, "ab"},       // typing reaches the edit
      {Qt::Key_Z, Qt::ControlModifier, 1, "ab"},  // Ctrl+Z is the frame's Undo, not the edit's
      {Qt::Key_A, Qt::ControlModifier, 1, "ab"},  // no accelerator: the edit's own key
  };
  // Setting the text clears the edit's undo history, leaving the typed "b" as the only thing it
  // could undo. If the edit took Ctrl+Z itself, the text would go back to "a" and the frame's
  // count would stay 0.
  edit->setText("a");
  // The cursor is put behind the "a" so that typing gives "ab".
  edit->setCursorPosition(1);
  for (const auto& c : cases) {
    QTest::keyClick(edit, c.key, c.mods);
    EXPECT_EQ(frame.undos, c.undos) << c.key;
    EXPECT_EQ(edit->text().toStdString(), c.text) << c.key;
  }
  // The text looks the same whether or not Ctrl+A arrived, so the selection is what shows that the
  // edit got the key.
  EXPECT_EQ(edit->selectedText().toStdString(), "ab");
  frame.DestroyWindow();
}

}  // namespace
