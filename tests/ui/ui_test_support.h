#pragma once
// Window-test helpers: Qt's test events (through shortcut override and focus
// handling as a user's keys go), deferred deletes flushed after each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/window.h"

// Drains the event loop and deletes what waits for deferred deletion.
inline void FlushUiEvents() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class UiTest : public ::testing::Test {
 protected:
  void TearDown() override { FlushUiEvents(); }
};

// A top-level window made with Create, shown and made active so that focus
// and keys reach it.
inline void ShowActive(CWnd& wnd) {
  QWidget* w = wnd.GetWidget();
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  (void)QTest::qWaitForWindowActive(w, 1000);
}

// Runs the event loop until the condition holds or a number of turns passed
// (no sleeping: each turn waits for events at most a few milliseconds).
inline bool RunLoopUntil(const std::function<bool()>& done, int turns = 200) {
  // The wake timer ends each wait: processEvents with a time limit returns at
  // once when nothing is pending, before a timer the condition needs is due.
  QTimer wake;
  wake.start(5);
  for (int i = 0; i < turns; ++i) {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return done();
}
