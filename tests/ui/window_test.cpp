#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <QMdiArea>
#include "platform/ui/application.h"
#include "platform/ui/dialog.h"
#include "platform/ui/frame.h"
#include "tests/support/scripted_message_box.h"

namespace {

class Target : public CWnd {
 public:
  Target() {
    OnMessage(0x8003, [this](WPARAM w, LPARAM l) -> LRESULT {
      received.push_back({w, l});
      return 42;
    });
    OnCommand(100, [this](UINT id) { commands.push_back(id); });
    OnCommand(101, [this](UINT id) { commands.push_back(id); });
    OnUpdate(101, [this](CCmdUI& ui) {
      ui.Enable(enable101);
      ui.SetText("Angre Skrive data\tCtrl+Z");
    });
  }
  std::vector<std::pair<WPARAM, LPARAM>> received;
  std::vector<UINT> commands;
  bool enable101 = true;
};

TEST(WindowMessages, SendReachesTheMessageMapAndAnswers) {
  Target t;
  EXPECT_EQ(t.SendMessage(0x8003, 7, 9), 42);
  ASSERT_EQ(t.received.size(), 1u);
  EXPECT_EQ(t.received[0].first, 7u);
  EXPECT_EQ(t.received[0].second, 9);
  // A message without an entry gets the default answer.
  EXPECT_EQ(t.SendMessage(0x8004, 0, 0), 0);
}

TEST(WindowMessages, PostArrivesOnlyWhenTheLoopRunsAndNotAfterTheWindowDied) {
  Target t;
  ASSERT_TRUE(t.PostMessage(0x8003, 1, 2));
  EXPECT_TRUE(t.received.empty());
  TvxProcessEvents();
  ASSERT_EQ(t.received.size(), 1u);

  auto gone = std::make_unique<Target>();
  gone->PostMessage(0x8003, 3, 4);
  gone.reset();
  TvxProcessEvents();  // must not reach the destroyed object
  SUCCEED();
}

TEST(CommandRouting, UpdateHandlersDecideEnableAndText) {
  Target t;
  CCmdUI ui;
  ui.m_nID = 101;
  t.UpdateCommand(ui);
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(ui.m_strText, "Angre Skrive data\tCtrl+Z");
  EXPECT_TRUE(t.ExecuteCommand(101));

  t.enable101 = false;
  EXPECT_FALSE(t.ExecuteCommand(101));
  EXPECT_EQ(t.commands, (std::vector<UINT>{101}));

  // No update handler: enabled exactly when a command handler exists.
  CCmdUI plain;
  plain.m_nID = 100;
  t.UpdateCommand(plain);
  EXPECT_TRUE(plain.m_bEnabled);
  CCmdUI none;
  none.m_nID = 999;
  t.UpdateCommand(none);
  EXPECT_FALSE(none.m_bEnabled);
  EXPECT_FALSE(t.ExecuteCommand(999));
}

TEST(CommandRouting, WmCommandRunsTheCommand) {
  Target t;
  t.SendMessage(WM_COMMAND, 100, 0);
  EXPECT_EQ(t.commands, (std::vector<UINT>{100}));
}

// ---- dialogs

const char kDialog[] = R"(DIALOG 960 0 0 200 80 "Prøve"
  CONTROL 10 "Edit" 0x50810080 "start" 5 5 100 12
  CONTROL 11 "Button" 0x50010003 "Valg" 5 20 100 12
  CONTROL 12 "Static" 0x40000000 "skjult" 5 35 100 12
  CONTROL 13 "ComboBox" 0x50010003 "" 5 50 100 40
  CONTROL 1 "Button" 0x50010001 "OK" 110 60 40 14
  CONTROL 2 "Button" 0x50010000 "Avbryt" 155 60 40 14
END
)";

class EditDialog : public CDialog {
 public:
  EditDialog() : CDialog(960) {}
  bool OnInitDialog() override {
    initialised = true;
    return true;
  }
  void OnOK() override {
    seen = GetDlgItemText(10);
    CDialog::OnOK();
  }
  bool initialised = false;
  std::string seen;
};

class Script : public ITvxDialogScript {
 public:
  explicit Script(std::function<int(CDialog&)> run) : m_run(std::move(run)), m_prev(TvxSetDialogScript(this)) {}
  ~Script() override { TvxSetDialogScript(m_prev); }
  int RunModal(CDialog& d) override { return m_run(d); }

 private:
  std::function<int(CDialog&)> m_run;
  ITvxDialogScript* m_prev;
};

TEST(TemplateDialogs, ControlsComeFromTheTemplate) {
  ASSERT_TRUE(TvxRegisterResourceText(kDialog));
  EditDialog dlg;
  Script script([](CDialog& d) {
    CControlWnd* edit = d.GetControl(10);
    EXPECT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetClassName(), "Edit");
    EXPECT_EQ(edit->GetStyle(), 0x50810080u);
    EXPECT_EQ(edit->GetWindowText(), "start");
    EXPECT_EQ(d.GetWindowText(), "Prøve");
    // Without WS_VISIBLE the control is hidden.
    EXPECT_FALSE(d.GetDlgItem(12)->IsWindowVisible());
    EXPECT_TRUE(d.GetDlgItem(11)->IsWindowVisible());
    CControlWnd* check = d.GetControl(11);
    check->SetCheck(1);
    EXPECT_EQ(check->GetCheck(), 1);
    CControlWnd* combo = d.GetControl(13);
    combo->AddString("a");
    combo->AddString("b");
    combo->SetCurSel(1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->GetCount(), 2);
    d.SetDlgItemText(10, "skrevet");
    d.PressButton(IDOK);
    return d.GetResult();
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.initialised);
  EXPECT_EQ(dlg.seen, "skrevet");
}

TEST(TemplateDialogs, CancelEndsWithoutOkAndAMissingTemplateAnswersMinusOne) {
  ASSERT_TRUE(TvxRegisterResourceText(kDialog));
  EditDialog dlg;
  Script script([](CDialog& d) {
    d.GetControl(2)->Click();
    return d.GetResult();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.seen, "");
  CDialog missing(12345);
  EXPECT_EQ(missing.DoModal(), -1);
}

TEST(TemplateDialogs, ModelessDialogStaysUntilDestroyed) {
  ASSERT_TRUE(TvxRegisterResourceText(kDialog));
  EditDialog dlg;
  ASSERT_TRUE(dlg.Create(nullptr));
  EXPECT_TRUE(dlg.initialised);
  EXPECT_TRUE(dlg.IsWindow());
  dlg.DestroyWindow();
  EXPECT_FALSE(dlg.IsWindow());
}

// ---- recent files

TEST(RecentFiles, NewestFirstNoDuplicatesAtMostTheSize) {
  CRecentFileList list(4);
  for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) list.Add(p);
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list[0], "/e");
  EXPECT_EQ(list[3], "/b");
  list.Add("/c");
  EXPECT_EQ(list[0], "/c");
  EXPECT_EQ(list[1], "/e");
  EXPECT_EQ(list[2], "/d");
  EXPECT_EQ(list[3], "/b");
  list.Remove(1);
  EXPECT_EQ(list[1], "/d");
  EXPECT_EQ(list[3], "");
}

// ---- frames

const char kFrame[] = R"(MENU 970
  POPUP "&Fil"
    ITEM 100 "&Ny"
    ITEM 101 "&Angre"
    ITEM 102 "Ingen"
  END
END
TOOLBAR 970
  100
  SEPARATOR
  102
END
)";

class TestFrame : public CMDIFrameWnd {
 public:
  TestFrame() {
    OnCommand(100, [this](UINT) { ++runs; });
    OnUpdate(101, [](CCmdUI& ui) {
      ui.Enable(false);
      ui.SetText("Kan ikke Angre");
    });
  }
  int runs = 0;
};

TEST(Frames, MenuItemsAndButtonsFollowTheUpdateHandlers) {
  ASSERT_TRUE(TvxRegisterResourceText(kFrame));
  TestFrame frame;
  ASSERT_TRUE(frame.LoadFrame(970));
  CToolBar bar;
  ASSERT_TRUE(bar.Create(&frame, 1));
  ASSERT_TRUE(bar.LoadToolBar(970));
  CMenu* file = frame.GetMenu()->GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  file->UpdateItems();
  EXPECT_TRUE(file->IsEnabled(0));
  EXPECT_FALSE(file->IsEnabled(1));
  EXPECT_EQ(file->GetMenuString(1), "Kan ikke Angre");
  EXPECT_FALSE(file->IsEnabled(2));
  bar.UpdateButtons();
  EXPECT_TRUE(bar.IsButtonEnabled(0));
  EXPECT_FALSE(bar.IsButtonEnabled(1));
  EXPECT_TRUE(frame.ExecuteMenuCommand(100));
  EXPECT_EQ(frame.runs, 1);
}

TEST(Frames, PlacementEntirelyOffTheScreenIsMovedOntoIt) {
  ASSERT_TRUE(TvxRegisterResourceText(kFrame));
  TestFrame frame;
  ASSERT_TRUE(frame.LoadFrame(970));
  // The offscreen platform's one screen is 800 pixels wide at the origin.
  struct Case {
    CRect stored;
    CRect expected;
  };
  const Case cases[] = {
      {{10, 20, 610, 420}, {10, 20, 610, 420}},          // on the screen: as stored
      {{700, 500, 1300, 900}, {700, 500, 1300, 900}},    // partly on it: as stored
      {{5000, 100, 5600, 500}, {200, 100, 800, 500}},    // right of it
      {{100, -3000, 700, -2600}, {100, 0, 700, 400}},    // above it
      {{-3000, -2000, -2400, -1600}, {0, 0, 600, 400}},  // left of and above it
      {{5000, 100, 6000, 900}, {0, 0, 1000, 800}},       // larger than the screen
  };
  for (const Case& c : cases) {
    TvxWindowPlacement wp;
    wp.normal = c.stored;
    ASSERT_TRUE(frame.SetWindowPlacement(wp));
    TvxWindowPlacement now;
    ASSERT_TRUE(frame.GetWindowPlacement(now));
    EXPECT_EQ(now.normal.left, c.expected.left) << c.stored.left;
    EXPECT_EQ(now.normal.top, c.expected.top) << c.stored.left;
    EXPECT_EQ(now.normal.right, c.expected.right) << c.stored.left;
    EXPECT_EQ(now.normal.bottom, c.expected.bottom) << c.stored.left;
  }
}

TEST(Frames, ChildFramesAndTheActiveOne) {
  ASSERT_TRUE(TvxRegisterResourceText(kFrame));
  TestFrame frame;
  ASSERT_TRUE(frame.LoadFrame(970));
  auto a = std::make_unique<CMDIChildWnd>();
  auto b = std::make_unique<CMDIChildWnd>();
  ASSERT_TRUE(a->Create(&frame, "a"));
  ASSERT_TRUE(b->Create(&frame, "b"));
  EXPECT_EQ(frame.MDIGetActive(), b.get());
  frame.MDIActivate(a.get());
  EXPECT_EQ(frame.MDIGetActive(), a.get());
  a->DestroyWindow();
  EXPECT_EQ(frame.GetChildFrames().size(), 1u);
  EXPECT_EQ(frame.MDIGetActive(), b.get());
}

// The frame loaded, its main window shown at 900 x 700; its document area,
// or null.
QMdiArea* ShownArea(CMDIFrameWnd& frame) {
  if (!TvxRegisterResourceText(kFrame) || !frame.LoadFrame(970)) return nullptr;
  QWidget* main = frame.GetWidget();
  main->resize(900, 700);
  main->show();
  return main->findChild<QMdiArea*>();
}

// New document windows cascade a title bar apart, as on Win32, and start
// again at the corner rather than reach out of the area.
TEST(Frames, NewChildFramesCascadeInsideTheArea) {
  TestFrame frame;
  QMdiArea* area = ShownArea(frame);
  ASSERT_NE(area, nullptr);
  QWidget* main = frame.GetWidget();
  const QSize room = area->viewport()->size();
  ASSERT_GT(room.height(), 400);
  std::vector<std::unique_ptr<CMDIChildWnd>> children;
  std::vector<QPoint> at;
  for (int i = 0; i < 40; ++i) {
    children.push_back(std::make_unique<CMDIChildWnd>());
    ASSERT_TRUE(children.back()->Create(&frame, "c" + std::to_string(i)));
    QWidget* sub = children.back()->GetWidget();
    at.push_back(sub->pos());
    EXPECT_LE(sub->x() + sub->width(), std::max(room.width(), sub->width())) << i;
    EXPECT_LE(sub->y() + sub->height(), std::max(room.height(), sub->height())) << i;
  }
  EXPECT_EQ(at[0], QPoint(0, 0));
  const int step = at[1].x();
  EXPECT_GT(step, 0);
  EXPECT_EQ(at[1], QPoint(step, step));
  bool wrapped = false;
  for (size_t i = 1; i < at.size(); ++i) {
    if (at[i] == QPoint(0, 0)) {
      wrapped = true;
      continue;
    }
    EXPECT_EQ(at[i], at[i - 1] + QPoint(step, step)) << i;
  }
  EXPECT_TRUE(wrapped);
  for (auto& c : children) c->DestroyWindow();
  main->hide();
}

// Documents opened at start-up get their windows before the main window
// shows. They cascade from the area's top-left corner once it shows, a
// window wider or taller than the area included (Qt's own placement put such
// a window partly left of the area, its left edge out of reach).
TEST(Frames, ChildFramesMadeBeforeTheAreaShowsCascadeFromItsCorner) {
  struct Case {
    QSize child;
    const char* what;
  };
  const Case cases[] = {
      {{500, 350}, "smaller than the area"},
      {{870, 560}, "wider and taller than the area"},
      {{870, 300}, "wider than the area"},
  };
  for (const Case& c : cases) {
    TestFrame frame;
    ASSERT_TRUE(TvxRegisterResourceText(kFrame));
    ASSERT_TRUE(frame.LoadFrame(970));
    QWidget* main = frame.GetWidget();
    main->resize(700, 500);
    std::vector<std::unique_ptr<CMDIChildWnd>> children;
    for (int i = 0; i < 2; ++i) {
      children.push_back(std::make_unique<CMDIChildWnd>());
      ASSERT_TRUE(children.back()->Create(&frame, "c" + std::to_string(i)));
      children.back()->GetWidget()->resize(c.child);
    }
    main->show();
    QCoreApplication::processEvents();
    auto* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    ASSERT_LT(area->viewport()->width(), 870);
    const QWidget* first = children[0]->GetWidget();
    const QWidget* second = children[1]->GetWidget();
    EXPECT_EQ(first->pos(), QPoint(0, 0)) << c.what;
    // The second a title bar further, or at the corner again where that
    // would reach past the area.
    const QSize room = area->viewport()->size();
    if (second->pos() != QPoint(0, 0)) {
      EXPECT_GT(second->x(), 0) << c.what;
      EXPECT_EQ(second->x(), second->y()) << c.what;
      EXPECT_LE(second->x() + second->width(), room.width()) << c.what;
      EXPECT_LE(second->y() + second->height(), room.height()) << c.what;
    } else {
      EXPECT_TRUE(c.child.width() > room.width() || c.child.height() > room.height()) << c.what;
    }
    // The area shows the windows from their left edge.
    EXPECT_EQ(area->horizontalScrollBar()->value(), area->horizontalScrollBar()->minimum()) << c.what;
    EXPECT_GE(first->mapTo(area->viewport(), QPoint(0, 0)).x(), 0) << c.what;
    for (auto& child : children) child->DestroyWindow();
    main->hide();
  }
}

// A document window whose size was stored with a larger main window.
class StoredSizeChild : public CMDIChildWnd {
 public:
  explicit StoredSizeChild(QSize size) : m_size(size) {}
  bool PreCreateWindow(CREATESTRUCT& cs) override {
    cs.cx = m_size.width();
    cs.cy = m_size.height();
    return true;
  }

 private:
  QSize m_size;
};

// In a small main window a new document window fits the area: its title bar
// and its buttons show, whether the area was on the screen when the window
// was made or showed later (a document opened at start-up). A window that
// fits keeps its size.
TEST(Frames, ANewDocumentWindowLargerThanTheAreaFitsIt) {
  struct Case {
    QSize stored;
    bool areaShownFirst;
  };
  const Case cases[] = {
      {{870, 560}, true},  {{870, 560}, false}, {{870, 200}, true},
      {{300, 560}, false}, {{300, 200}, true},  {{300, 200}, false},
  };
  for (const Case& c : cases) {
    TestFrame frame;
    ASSERT_TRUE(TvxRegisterResourceText(kFrame));
    ASSERT_TRUE(frame.LoadFrame(970));
    QWidget* main = frame.GetWidget();
    main->resize(600, 400);
    if (c.areaShownFirst) main->show();
    QCoreApplication::processEvents();
    StoredSizeChild child(c.stored);
    ASSERT_TRUE(child.Create(&frame, "a"));
    child.GetWidget()->show();
    main->show();
    QCoreApplication::processEvents();
    auto* area = main->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    const QSize room = area->viewport()->size();
    ASSERT_LT(room.width(), 870);
    ASSERT_LT(room.height(), 560);
    const QRect shown = child.GetWidget()->geometry();
    const char* when = c.areaShownFirst ? "area shown first" : "area shown later";
    EXPECT_EQ(shown.topLeft(), QPoint(0, 0)) << when;
    EXPECT_EQ(shown.width(), std::min(c.stored.width(), room.width())) << c.stored.width() << " " << when;
    EXPECT_EQ(shown.height(), std::min(c.stored.height(), room.height())) << c.stored.height() << " " << when;
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << when;
    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << when;
    child.DestroyWindow();
    main->hide();
  }
}

// A main window made smaller than its document window keeps the whole
// document window within reach through the area's scroll bars.
TEST(Frames, ADocumentWindowLargerThanTheAreaIsReachedByScrolling) {
  TestFrame frame;
  QMdiArea* area = ShownArea(frame);
  ASSERT_NE(area, nullptr);
  QWidget* main = frame.GetWidget();
  auto child = std::make_unique<CMDIChildWnd>();
  ASSERT_TRUE(child->Create(&frame, "a"));
  QWidget* sub = child->GetWidget();
  sub->show();
  sub->setGeometry(0, 0, 800, 600);
  QCoreApplication::processEvents();
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  main->resize(400, 300);
  QCoreApplication::processEvents();
  ASSERT_TRUE(area->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(area->verticalScrollBar()->isVisible());
  // Scrolled to the end, the lower right corner shows.
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  const QRect shown = sub->geometry();
  EXPECT_LE(shown.right(), area->viewport()->width());
  EXPECT_LE(shown.bottom(), area->viewport()->height());
  EXPECT_GE(shown.right(), area->viewport()->width() - 2);
  child->DestroyWindow();
  main->hide();
}

}  // namespace

namespace {

class Ticker : public CWnd {
 public:
  Ticker() {
    OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) -> LRESULT {
      ticks.push_back(static_cast<UINT>(id));
      if (ticks.size() == 2) KillTimer(static_cast<UINT>(id));
      return 0;
    });
  }
  std::vector<UINT> ticks;
};

TEST(Timers, TimerSendsItsIdUntilKilled) {
  Ticker t;
  EXPECT_EQ(t.SetTimer(7, 1), 7u);
  // Waits on the event queue (no sleeping): until two ticks came, then a
  // further 20 ms in which a timer that was not killed would tick again.
  QElapsedTimer clock;
  clock.start();
  QTimer wake;  // wakes the wait now and then should the timer under test never tick
  wake.start(100);
  while (t.ticks.size() < 2 && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QEventLoop quiet;
  QTimer::singleShot(20, &quiet, &QEventLoop::quit);
  quiet.exec();
  EXPECT_EQ(t.ticks, (std::vector<UINT>{7, 7}));
  EXPECT_FALSE(t.KillTimer(7));
}

TEST(WaitCursor, NestsAndEnds) {
  EXPECT_EQ(CWaitCursor::Depth(), 0);
  {
    CWaitCursor outer;
    {
      CWaitCursor inner;
      EXPECT_EQ(CWaitCursor::Depth(), 2);
    }
    EXPECT_EQ(CWaitCursor::Depth(), 1);
  }
  EXPECT_EQ(CWaitCursor::Depth(), 0);
}

}  // namespace
