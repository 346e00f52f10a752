// Qt events reach window objects as Win32 messages, in Win32's order, and
// Default() lets Qt's own handling run only when a handler asks for it.
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <sstream>

#include "platform/ui/dialog.h"
#include "platform/ui/frame.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/tree_ctrl.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Builds small live windows, feeds them Qt events or command ids, and compares the strings they
// record with the exact sequence expected. The fixture's probes share one log, emptied after
// set-up so that messages from creating and showing the windows do not count. Other window classes
// test what a handler's answer leads to: a wheel turn left to the control, a Tab kept by a grid, a
// refused letter, a message-map entry that calls the one behind it. The last part runs command ids
// through a main frame and notes in a global list which target took them.
std::string Hex(UINT v) {
  std::ostringstream s;
  s << std::hex << v;
  return s.str();
}

// Records every standard message it gets, as "name:arg".
class Probe : public CWnd {
 public:
  // The log is borrowed, not owned, and must outlive the probe. The overrides write to it before
  // they call the base, so whatever the base handler sets off is logged after its cause.
  explicit Probe(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnSetFocus(CWnd* old) override {
    Log("setfocus", NameOf(old));
    CWnd::OnSetFocus(old);
  }
  void OnKillFocus(CWnd* next) override {
    Log("killfocus", NameOf(next));
    CWnd::OnKillFocus(next);
  }
  void OnKeyDown(UINT c, UINT n, UINT f) override {
    // Key codes are logged in hexadecimal without a prefix, as Win32 tables give them: the A key
    // is 41 and the down arrow 28.
    Log("keydown", Hex(c));
    CWnd::OnKeyDown(c, n, f);
  }
  void OnKeyUp(UINT c, UINT n, UINT f) override {
    Log("keyup", Hex(c));
    CWnd::OnKeyUp(c, n, f);
  }
  void OnChar(UINT c, UINT n, UINT f) override {
    Log("char", std::string(1, static_cast<char>(c)));
    CWnd::OnChar(c, n, f);
  }
  void OnLButtonDown(UINT f, CPoint p) override {
    Log("ldown", std::to_string(p.x) + "," + std::to_string(p.y));
    CWnd::OnLButtonDown(f, p);
  }
  void OnLButtonUp(UINT f, CPoint p) override {
    Log("lup", std::to_string(p.x) + "," + std::to_string(p.y));
    CWnd::OnLButtonUp(f, p);
  }
  void OnLButtonDblClk(UINT f, CPoint p) override {
    Log("ldbl", "");
    CWnd::OnLButtonDblClk(f, p);
  }
  void OnSize(UINT t, int cx, int cy) override {
    Log("size", std::to_string(cx) + "x" + std::to_string(cy));
    CWnd::OnSize(t, cx, cy);
  }
  void OnPaint() override { ++paints; }  // consumes: Qt does not paint
  // Counted apart from the log, so that a repaint between two messages cannot upset an exact
  // comparison.
  int paints = 0;

 private:
  static std::string NameOf(CWnd* w) {
    // The cast gives null both for no window at all and for a window that is not a Probe, so
    // either is logged as "-".
    auto* p = dynamic_cast<Probe*>(w);
    return p ? p->m_name : "-";
  }
  void Log(const std::string& what, const std::string& arg) { m_log->push_back(m_name + "." + what + ":" + arg); }
  std::vector<std::string>* m_log;
  std::string m_name;
};

class EventBridge : public UiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 300, 200}, nullptr, 0));
    // Rectangles are left, top, right, bottom, not width and height: this one is 90 wide and 20
    // high.
    ASSERT_TRUE(a.Create("TvxProbe", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 10, 100, 30}, &top, 1));
    ASSERT_TRUE(b.Create("TvxProbe", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 50, 100, 70}, &top, 2));
    ShowActive(top);
    log.clear();
  }
  // Declared before the probes, so it is destroyed after them and their pointer to it stays valid
  // throughout.
  std::vector<std::string> log;
  Probe top{&log, "top"}, a{&log, "a"}, b{&log, "b"};
};

TEST_F(EventBridge, MessagesArriveInWin32Order) {
  struct Case {
    const char* name;
    // The parameters hide the fixture's members of the same names; the lambdas capture nothing and
    // can reach the probes only this way.
    std::function<void(Probe& a, Probe& b)> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"focus moves",
       [](Probe& a, Probe& b) {
         // The loop has already focused a, so this call gives a.killfocus:b and then b.setfocus:a;
         // the next call gives the reverse pair. The window losing the focus hears of it first,
         // and each is told who the other one is.
         b.SetFocus();
         a.SetFocus();
       },
       {"a.killfocus:b", "b.setfocus:a", "b.killfocus:a", "a.setfocus:b"}},
      {"typed letter",
       [](Probe& a, Probe&) { QTest::keyClick(a.GetWidget(), Qt::Key_A); },
       {"a.keydown:41", "a.char:a", "a.keyup:41"}},
      {"arrow key types nothing",
       [](Probe& a, Probe&) { QTest::keyClick(a.GetWidget(), Qt::Key_Down); },
       {"a.keydown:28", "a.keyup:28"}},
      {"click",
       [](Probe& a, Probe&) { QTest::mouseClick(a.GetWidget(), Qt::LeftButton, {}, QPoint(5, 7)); },
       {"a.ldown:5,7", "a.lup:5,7"}},
  };
  for (const Case& c : cases) {
    // Every case starts with the focus on a. The log is cleared after this call, not before,
    // because the call may itself log focus messages.
    a.SetFocus();
    log.clear();
    c.act(a, b);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

// The mouse's other messages: the cursor before each move, the wheel, the
// context menu, leaving the window.
class MouseRecorder : public CWnd {
 public:
  MouseRecorder() {
    // One handler serves four messages; m is captured by value, so each entry remembers the
    // message it was registered for. None of them passes the message on.
    for (UINT m : {WM_SETCURSOR, WM_MOUSEWHEEL, WM_CONTEXTMENU, WM_NCMOUSEMOVE})
      OnMessage(m, [this, m](WPARAM w, LPARAM) -> LRESULT {
        // The turn is a signed number in the high word. Without the cast to short, -120 would be
        // read as 65416.
        got.push_back(m == WM_MOUSEWHEEL    ? "wheel:" + std::to_string(static_cast<short>(HIWORD(w)))
                      : m == WM_SETCURSOR   ? "setcursor"
                      : m == WM_CONTEXTMENU ? "contextmenu"
                                            : "ncmousemove");
        // Set while the message is handled, so the test can read the shape back from the Qt widget
        // after a move.
        if (m == WM_SETCURSOR) SetCursor(IDC_CROSS);
        return 1;
      });
  }
  void OnMouseMove(UINT, CPoint p) override { got.push_back("move:" + std::to_string(p.x)); }
  std::vector<std::string> got;
};

TEST_F(EventBridge, CursorWheelContextMenuAndLeaving) {
  MouseRecorder m;
  ASSERT_TRUE(m.Create("TvxProbe", "", WS_CHILD | WS_VISIBLE, {120, 10, 220, 60}, &top, 3));
  QWidget* w = m.GetWidget();
  // One move must give two entries, setcursor and then move:12, since the cursor is asked for
  // before the move is delivered.
  QTest::mouseMove(w, QPoint(12, 5));
  EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);
  QWheelEvent wheel(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &wheel);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(w, &menu);
  // Qt's leave event carries no position; the window is expected to hear it as WM_NCMOUSEMOVE.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
  const std::vector<std::string> expected{"setcursor", "move:12", "wheel:-120", "contextmenu", "ncmousemove"};
  EXPECT_EQ(m.got, expected);
}

// A turn of the wheel that no handler of the window takes scrolls the
// control under the mouse, as Win32's default handling does: a tree and a
// sheet of more rows than they show.
TEST_F(EventBridge, TheWheelScrollsATreeAndASheetThatDoNotTakeItThemselves) {
  // One notch of the wheel is 120 units, and a negative value turns it towards the user, which
  // scrolls down.
  auto turn = [](QWidget* w) {
    QWheelEvent wheel(QPointF(20, 20), w->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
  };
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, {0, 0, 200, 100}, &top, 4));
  for (int i = 0; i < 60; ++i) tree.InsertItem("Punkt " + std::to_string(i + 1), 0, 0);
  auto* view = qobject_cast<QAbstractScrollArea*>(tree.GetWidget());
  ASSERT_NE(view, nullptr);
  QApplication::processEvents();  // the tree lays out its items
  // Without a scroll range the value could not leave 0, and the check after the turn would fail
  // for the wrong reason.
  ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
  ASSERT_EQ(view->verticalScrollBar()->value(), 0);
  // A Qt scroll area takes its wheel events through the viewport, so the tree gets the turn there,
  // while the sheet below gets it on its own widget.
  turn(view->viewport());
  EXPECT_GT(view->verticalScrollBar()->value(), 0);

  CSpreadSheet sheet;
  ASSERT_TRUE(sheet.CreateSheet(WS_VISIBLE, {0, 120, 300, 220}, &top, 5, 2));
  sheet.SetLong(SPR_ROW_COUNT, 200);
  // Sheet rows count from 1, so 1 means not scrolled.
  ASSERT_EQ(sheet.GetLong(SPR_TOP_ROW), 1);
  turn(sheet.GetWidget());
  EXPECT_GT(sheet.GetLong(SPR_TOP_ROW), 1);
}

// A window that wants Tab (a grid) hears it; others leave it to the dialog's
// navigation.
class TabTaker : public Probe {
 public:
  using Probe::Probe;
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    // The answer that claims Tab for this window. Everything else goes on to Probe, so the
    // remaining messages are still dispatched as usual.
    if (message == WM_GETDLGCODE) return DLGC_WANTTAB;
    return Probe::WindowProc(message, w, l);
  }
  void OnKeyDown(UINT c, UINT, UINT) override { tabs += c == VK_TAB ? 1 : 0; }  // consumed: focus stays
  int tabs = 0;
};

TEST_F(EventBridge, TabMovesTheFocusUnlessTheWindowWantsIt) {
  TabTaker grid(&log, "grid");
  ASSERT_TRUE(grid.Create("TvxProbe", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {10, 90, 100, 110}, &top, 4));
  a.SetFocus();
  QTest::keyClick(a.GetWidget(), Qt::Key_Tab);
  // Only the loss of focus is checked, not which window gets it.
  EXPECT_FALSE(a.HasFocus());  // moved on
  grid.SetFocus();
  QTest::keyClick(grid.GetWidget(), Qt::Key_Tab);
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_EQ(grid.tabs, 1);
}

TEST_F(EventBridge, SizeAndPaintReachTheWindowAndAConsumedPaintSkipsQt) {
  // The new size is 130 - 10 by 50 - 10, hence 120x40. The log is searched rather than compared
  // whole, as other messages may stand beside it.
  a.MoveWindow({10, 10, 130, 50});
  EXPECT_NE(std::find(log.begin(), log.end(), "a.size:120x40"), log.end());
  // Read after the move, since resizing may paint too. No event loop runs before the second
  // reading, so UpdateWindow has to paint at once.
  const int before = a.paints;
  a.UpdateWindow();
  EXPECT_GT(a.paints, before);
}

// An edit that refuses the letter x: its WM_CHAR handler does not call
// Default for it, so Qt never types it.
class NoX : public CWnd {
 public:
  void OnChar(UINT c, UINT n, UINT f) override {
    if (c != 'x') CWnd::OnChar(c, n, f);
  }
  void OnKeyDown(UINT c, UINT n, UINT f) override {
    // Noted before the base call and for every key: x is refused as a character, yet its key press
    // is still heard.
    keys.push_back(c);
    CWnd::OnKeyDown(c, n, f);
  }
  std::vector<UINT> keys;
};

const char kEditDialog[] = R"(DIALOG 961 0 0 200 80 "Prøve"
  CONTROL 10 "Edit" 0x50810080 "" 5 5 100 12
  CONTROL 11 "Edit" 0x50810080 "" 5 20 100 12
END
)";

TEST_F(EventBridge, ASubclassingWrapperFiltersCharactersAndDefaultTypesTheRest) {
  ASSERT_TRUE(TvxRegisterResourceText(kEditDialog));
  CDialog dialog(961);
  ASSERT_TRUE(dialog.Create(nullptr));
  ShowActive(dialog);
  NoX wrapper;
  // The wrapper takes over an edit that the dialog has already made, so the dialog must be created
  // first. Afterwards both the lookup by id and the lookup by widget have to give the wrapper.
  ASSERT_TRUE(wrapper.SubclassWindow(dialog.GetDlgItem(10)));
  EXPECT_EQ(dialog.GetDlgItem(10), &wrapper);
  EXPECT_EQ(CWnd::FromWidget(wrapper.GetWidget()), &wrapper);
  wrapper.SetFocus();
  QTest::keyClicks(wrapper.GetWidget(), "axbx");
  EXPECT_EQ(wrapper.GetWindowText(), "ab");
  // Key codes have no case, so the typed "axbx" is heard as capitals, all four of them, while only
  // "ab" arrives as text.
  EXPECT_EQ(wrapper.keys, (std::vector<UINT>{'A', 'X', 'B', 'X'}));
  dialog.DestroyWindow();
}

// Message-map entries of a derived class come in front of the base's, which
// stay reachable.
class Base : public CWnd {
 public:
  Base() {
    OnMessage(0x8003, [this](WPARAM, LPARAM) -> LRESULT {
      calls.push_back("base");
      return 1;
    });
  }
  std::vector<std::string> calls;
};
class Derived : public Base {
 public:
  Derived() {
    OnMessage(0x8003, [this](WPARAM w, LPARAM l) -> LRESULT {
      calls.push_back("derived");
      // Runs the entry that Base registered for the same message. It returns 1, so the sender gets
      // 1 + 10 = 11.
      return CallBaseHandler(w, l) + 10;
    });
  }
};

TEST(MessageMaps, ADerivedEntryRunsFirstAndReachesTheBase) {
  // Never created as a window: the message map answers without one.
  Derived d;
  EXPECT_EQ(d.SendMessage(0x8003), 11);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"derived", "base"}));
}

// Creation in two steps and destruction in Win32's order.
class Tracked : public CWnd {
 public:
  // With ownsItself set, the object must come from new and nobody else may delete it; with refuse
  // set, its creation fails.
  Tracked(std::vector<std::string>* log, std::string name, bool refuse = false, bool ownsItself = false)
      : m_log(log), m_name(std::move(name)), m_refuse(refuse), m_ownsItself(ownsItself) {}
  int OnCreate() override {
    m_log->push_back(m_name + ".create");
    // -1 from OnCreate makes Create fail, which the test sees as false and no window.
    return m_refuse ? -1 : 0;
  }
  void OnDestroy() override { m_log->push_back(m_name + ".destroy"); }
  void PostNcDestroy() override {
    m_log->push_back(m_name + ".ncdestroy");
    // Must come last: after it no member, not even the log pointer, may be touched.
    if (m_ownsItself) delete this;
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
  bool m_refuse, m_ownsItself;
};

TEST_F(EventBridge, CreateSendsWmCreateAndDestroyGoesToTheContainerFirst) {
  std::vector<std::string> events;
  Tracked box(&events, "box");
  ASSERT_TRUE(box.Create("TvxBox", "", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, &top, 5));
  Tracked first(&events, "first");
  ASSERT_TRUE(first.Create("TvxBox", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &box, 6));
  // Not deleted by the test. It goes when box is destroyed, and so it is not asked about its
  // window afterwards, as first and box are.
  auto* second = new Tracked(&events, "second", false, true);
  ASSERT_TRUE(second->Create("TvxBox", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &box, 7));
  Tracked refused(&events, "refused", true);
  EXPECT_FALSE(refused.Create("TvxBox", "", WS_CHILD, {0, 0, 10, 10}, &box, 8));
  EXPECT_FALSE(refused.IsWindow());
  events.clear();
  box.DestroyWindow();
  // The destroy notices run from the container down to its children in the order they were made;
  // the final notices run the other way, children first and the container last.
  EXPECT_EQ(events, (std::vector<std::string>{"box.destroy", "first.destroy", "second.destroy", "first.ncdestroy",
                                              "second.ncdestroy", "box.ncdestroy"}));
  EXPECT_FALSE(first.IsWindow());
  EXPECT_FALSE(box.IsWindow());
}

TEST_F(EventBridge, SiblingWalksFollowTheZOrder) {
  // Made in order a, b: a lies on top, as a dialog's first control does.
  EXPECT_EQ(top.GetWindow(GW_CHILD), &a);
  EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
  EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), nullptr);
  EXPECT_EQ(b.GetWindow(GW_HWNDPREV), &a);
  EXPECT_EQ(b.GetWindow(GW_HWNDFIRST), &a);
  EXPECT_EQ(a.GetWindow(GW_HWNDLAST), &b);
  // Raising b turns the order a, b into b, a, so the first child and the walk from it both change.
  b.BringWindowToTop();
  EXPECT_EQ(top.GetWindow(GW_CHILD), &b);
  EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), &a);
}

}  // namespace

namespace {

// Commands go: active document frame's view, its document, the document
// frame, the main frame, the application. Each target here handles its own
// id and the shared id 10, and records who ran it.
std::vector<std::string> g_routed;

class RoutedView : public CWnd {
 public:
  RoutedView() {
    OnCommand(1, [](UINT) { g_routed.push_back("view"); });
    OnCommand(10, [](UINT) { g_routed.push_back("view"); });
  }
};

class RoutedChild : public CMDIChildWnd {
 public:
  RoutedChild() {
    OnCommand(3, [](UINT) { g_routed.push_back("child"); });
    OnCommand(10, [](UINT) { g_routed.push_back("child"); });
  }

 protected:
  // False lets the command go on to the document frame, which is how id 3 gets to "child". The ids
  // taken here must match those in DocumentHasCommand.
  bool DocumentCommand(UINT id) override {
    if (id != 2 && id != 10) return false;
    g_routed.push_back("document");
    return true;
  }
  bool DocumentHasCommand(UINT id) override { return id == 2 || id == 10; }
};

class RoutedMain : public CMDIFrameWnd {
 public:
  RoutedMain() {
    OnCommand(4, [](UINT) { g_routed.push_back("main"); });
    OnCommand(10, [](UINT) { g_routed.push_back("main"); });
  }
};

class RoutedApp : public CWinApp {
 public:
  RoutedApp() {
    OnCommand(5, [](UINT) { g_routed.push_back("app"); });
    OnCommand(10, [](UINT) { g_routed.push_back("app"); });
  }
};

// The menu names only id 1; the other ids are run without any menu item.
const char kRoutedFrame[] = R"(MENU 973
  POPUP "&Fil"
    ITEM 1 "&En"
  END
END
)";

TEST(CommandRouting, ViewThenDocumentThenChildFrameThenMainFrameThenApplication) {
  ASSERT_TRUE(TvxRegisterResourceText(kRoutedFrame));
  // Never handed to the frame, yet id 5 must reach it, so it has to be alive while the commands
  // run.
  RoutedApp app;
  RoutedMain main;
  ASSERT_TRUE(main.LoadFrame(973));
  auto child = std::make_unique<RoutedChild>();
  ASSERT_TRUE(child->Create(&main, "Dokument"));
  auto* view = new RoutedView;
  ASSERT_TRUE(view->Create("TvxView", "", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, child.get(), 0xE900));
  child->SetContent(view);
  const struct {
    UINT id;
    const char* who;
  } cases[] = {{1, "view"}, {2, "document"}, {3, "child"}, {4, "main"}, {5, "app"}, {10, "view"}};
  for (const auto& c : cases) {
    g_routed.clear();
    EXPECT_TRUE(main.ExecuteCommand(c.id)) << c.id;
    // Exactly one name is expected: for id 10, which all five know, the view answers and the
    // routing stops there.
    EXPECT_EQ(g_routed, (std::vector<std::string>{c.who})) << c.id;
  }
  // Without a document frame the main frame comes first.
  child->DestroyWindow();
  child.reset();
  g_routed.clear();
  EXPECT_TRUE(main.ExecuteCommand(10));
  EXPECT_EQ(g_routed, (std::vector<std::string>{"main"}));
  // Id 2 was the document's alone. With the document frame gone nobody takes it, and the result is
  // false.
  EXPECT_FALSE(main.ExecuteCommand(2));
  main.DestroyWindow();
}

}  // namespace
