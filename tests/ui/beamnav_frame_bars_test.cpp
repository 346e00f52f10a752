// The main window's bars: their places and visibility kept in the
// application profile and found again by a new frame, what cannot be read
// left alone, and the status bar's key-state panes following the lock keys.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <memory>

#include "platform/core/profile.h"
#include "platform/core/resources.h"
#include "platform/ui/frame.h"
#include "tests/ui/ui_test_support.h"

namespace {

// Tests that carry the state of a main window's bars from one frame to the next through the
// profile. Each test builds a BarFrame from the resource text below. The save and load tests
// change one frame, call SaveBarState, let that frame go and call LoadBarState on a fresh one, so
// the profile section is all the two share. The last test needs no saved state: it sends lock keys
// to the frame's window and reads the status bar's panes after each UpdatePanes.
const char kFrame[] = R"(MENU 971
  POPUP "&Fil"
    ITEM 100 "&Ny"
  END
END
TOOLBAR 971
  100
END
)";

constexpr const char* kProfile = "MainToolBar";

// A main window with two tool bars, a docked pane and a status bar, shown.
struct BarFrame {
  // LoadFrame comes first because every bar is created with the frame as its parent. Both tool
  // bars load the same resource and differ only in their ids, 59392 and 59500. The checks are
  // EXPECT since gtest's ASSERT macros cannot be used in a constructor.
  BarFrame() {
    EXPECT_TRUE(TvxRegisterResourceText(kFrame));
    EXPECT_TRUE(frame.LoadFrame(971));
    EXPECT_TRUE(first.Create(&frame, 59392));
    EXPECT_TRUE(first.LoadToolBar(971));
    EXPECT_TRUE(second.Create(&frame, 59500));
    EXPECT_TRUE(second.LoadToolBar(971));
    EXPECT_TRUE(pane.CreateBar(&frame, "Hjelpeinfo", 16660, true));
    EXPECT_TRUE(status.Create(&frame));
    frame.GetWidget()->show();
  }
  // The destructor body runs before the members go, so the window is destroyed while the bar
  // objects still exist.
  ~BarFrame() { frame.DestroyWindow(); }
  // Asks the widget that holds the status bar, and is true only while the frame itself is shown,
  // as Qt's isVisible() also depends on the ancestors.
  bool StatusShown() const { return status.GetWidget()->parentWidget()->isVisible(); }

  CMDIFrameWnd frame;
  CToolBar first, second;
  CDockBar pane;
  CStatusBar status;
};

class FrameBars : public UiTest {
 protected:
  // Starts each test without a kept state, so one saved by an earlier test is not found.
  void SetUp() override { TvxWriteProfileString(kProfile, "Bars", std::nullopt); }
};

TEST_F(FrameBars, ANewFrameFindsTheBarsAsTheLastOneLeftThem) {
  {
    BarFrame old;
    old.second.ShowWindow(SW_HIDE);
    old.pane.ShowBar(false);
    old.status.ShowBar(false);
    ASSERT_TRUE(old.frame.SaveBarState(kProfile));
  }
  BarFrame next;
  // All bars show before the load, so the hidden ones below can only come from LoadBarState.
  EXPECT_TRUE(next.second.IsWindowVisible());
  EXPECT_TRUE(next.pane.IsBarVisible());
  EXPECT_TRUE(next.StatusShown());
  ASSERT_TRUE(next.frame.LoadBarState(kProfile));
  EXPECT_TRUE(next.first.IsWindowVisible());
  EXPECT_FALSE(next.second.IsWindowVisible());
  EXPECT_FALSE(next.pane.IsBarVisible());
  EXPECT_FALSE(next.StatusShown());
}

TEST_F(FrameBars, AFrameMovedBarToAnotherEdgeComesBackThere) {
  {
    BarFrame old;
    auto* main = qobject_cast<QMainWindow*>(old.frame.GetWidget());
    // Qt moves a tool bar that the window already has instead of adding it twice.
    main->addToolBar(Qt::LeftToolBarArea, qobject_cast<QToolBar*>(old.second.GetWidget()));
    ASSERT_TRUE(old.frame.SaveBarState(kProfile));
  }
  BarFrame next;
  auto* main = qobject_cast<QMainWindow*>(next.frame.GetWidget());
  auto* second = qobject_cast<QToolBar*>(next.second.GetWidget());
  EXPECT_EQ(main->toolBarArea(second), Qt::TopToolBarArea);
  ASSERT_TRUE(next.frame.LoadBarState(kProfile));
  EXPECT_EQ(main->toolBarArea(second), Qt::LeftToolBarArea);
}

TEST_F(FrameBars, AStateThatCannotBeReadChangesNothing) {
  const struct {
    const char* what;
    std::optional<std::string> stored;
  } cases[] = {
      {"nothing kept", std::nullopt},
      {"an empty text", std::string()},
      {"no base-64 text", std::string("%%% ikke tilstand %%%")},
      {"base-64 of something else", QByteArray("noe helt annet").toBase64().toStdString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TvxWriteProfileString(kProfile, "Bars", c.stored);
    // With a 0 stored here, the status bar still showing at the end proves that a failed load
    // leaves it alone too.
    TvxWriteProfileString(kProfile, "StatusBar", "0");
    BarFrame frame;
    // Hidden beforehand, so that a failed load which put the bars back to their defaults would be
    // noticed.
    frame.second.ShowWindow(SW_HIDE);
    EXPECT_FALSE(frame.frame.LoadBarState(kProfile));
    EXPECT_TRUE(frame.first.IsWindowVisible());
    EXPECT_FALSE(frame.second.IsWindowVisible());
    EXPECT_TRUE(frame.StatusShown());
  }
}

// ---- key-state panes

TEST_F(FrameBars, KeyStatePanesShowTheirTextWhileTheirLockIsOn) {
  tvx::SetString(ID_INDICATOR_CAPS, "CAP");
  tvx::SetString(ID_INDICATOR_NUM, "NUM");
  tvx::SetString(ID_INDICATOR_SCRL, "SCRL");
  BarFrame f;
  ASSERT_TRUE(f.status.SetIndicators({ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
  // The message pane is the bar's own; the three panes follow it.
  ASSERT_EQ(f.status.GetPaneCount(), 3);
  // Checked again at the end: updating the panes must not touch the message text.
  f.status.SetWindowText("Klar");
  const struct {
    UINT pane;
    int vk;
    Qt::Key key;
    const char* text;
  } locks[] = {{ID_INDICATOR_CAPS, VK_CAPITAL, Qt::Key_CapsLock, "CAP"},
               {ID_INDICATOR_NUM, VK_NUMLOCK, Qt::Key_NumLock, "NUM"},
               {ID_INDICATOR_SCRL, VK_SCROLL, Qt::Key_ScrollLock, "SCRL"}};
  // Null until the widget has a native window, which it got when the constructor showed the frame.
  QWindow* window = f.frame.GetWidget()->windowHandle();
  ASSERT_NE(window, nullptr);
  for (const auto& lock : locks) {
    SCOPED_TRACE(lock.text);
    const int index = f.status.CommandToIndex(lock.pane);
    ASSERT_GE(index, 0);
    // Each press turns the lock over; the pane follows at the next update.
    for (int press = 0; press < 2; ++press) {
      // The low bit is the lock's toggle state. It is read, not assumed, so the test works from
      // either start: from off, the pane goes from empty to CAP on the first press and back to
      // empty on the second.
      const bool on = (GetKeyState(lock.vk) & 1) != 0;
      f.status.UpdatePanes(f.frame);
      EXPECT_EQ(f.status.GetPaneText(index), on ? lock.text : "");
      QTest::keyClick(window, lock.key);
      EXPECT_EQ((GetKeyState(lock.vk) & 1) != 0, !on);
      f.status.UpdatePanes(f.frame);
      EXPECT_EQ(f.status.GetPaneText(index), on ? "" : lock.text);
    }
  }
  EXPECT_EQ(f.status.GetWindowText(), "Klar");
}

}  // namespace
