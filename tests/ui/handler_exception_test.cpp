// A handler that Qt calls and that fails: the exception is reported through
// the message-box service and stops in the window layer (it never unwinds
// through Qt's event loop), and the window goes on getting its messages.
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/core/exceptions.h"
#include "platform/ui/handler_guard.h"
#include "tests/support/scripted_message_box.h"
#include "tests/ui/ui_test_support.h"

namespace {

constexpr UINT kPosted = 0x8040;

// A window whose next handler call throws what the test set.
class Failing : public CWnd {
 public:
  Failing() {
    OnMessage(kPosted, [this](WPARAM, LPARAM) -> LRESULT { return Hit(); });
    OnMessage(WM_VSCROLL, [this](WPARAM, LPARAM) -> LRESULT { return Hit(); });
  }
  void OnLButtonDown(UINT, CPoint) override { Hit(); }
  void OnKeyDown(UINT, UINT, UINT) override { Hit(); }

  std::function<void()> fail;
  int calls = 0;

 private:
  LRESULT Hit() {
    ++calls;
    if (auto f = std::exchange(fail, nullptr)) f();
    return 0;
  }
};

// The ways Qt reaches a window's handlers: its events through the bridge, a
// posted message, and a control's signal (the scroll bar of the window).
struct EntryPoint {
  const char* name;
  std::function<void(Failing&)> act;
};

const EntryPoint kEntryPoints[] = {
    {"mouse click",
     [](Failing& w) {
       // The window scrolls: its client area is the scroll area's viewport.
       QWidget* client = static_cast<QAbstractScrollArea*>(w.GetWidget())->viewport();
       QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(5, 5));
     }},
    {"key", [](Failing& w) { QTest::keyClick(w.GetWidget(), Qt::Key_A); }},
    {"posted message",
     [](Failing& w) {
       w.PostMessage(kPosted);
       QCoreApplication::processEvents();
     }},
    {"scroll bar",
     [](Failing& w) {
       QScrollBar* bar = static_cast<QAbstractScrollArea*>(w.GetWidget())->verticalScrollBar();
       bar->setValue(bar->value() == 10 ? 20 : 10);
     }},
};

class HandlerException : public UiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Create("TvxFailing", "", WS_VISIBLE | WS_VSCROLL, {0, 0, 300, 200}, nullptr, 0));
    w.SetScrollRange(SB_VERT, 0, 100);
    ShowActive(w);
    w.SetFocus();
  }
  void TearDown() override {
    TvxSetExceptionReporter(nullptr);
    UiTest::TearDown();
  }
  // One failing call through `entry`, then one that works.
  void FailThenWork(const EntryPoint& entry, std::function<void()> fail) {
    w.calls = 0;
    w.fail = std::move(fail);
    entry.act(w);
    EXPECT_EQ(w.calls, 1) << entry.name;
    EXPECT_FALSE(w.fail) << entry.name;
    entry.act(w);
    EXPECT_EQ(w.calls, 2) << entry.name << ": the window stops getting its messages after a failure";
  }
  Failing w;
};

std::vector<std::string> g_reported;
void RecordReport(const CException& e) { g_reported.push_back(e.GetRuntimeClass()->m_lpszClassName); }

TEST_F(HandlerException, EveryEntryPointReportsTheExceptionOnceAsTheFrameworksKind) {
  TvxSetExceptionReporter(&RecordReport);
  const struct {
    const char* what;
    std::function<void()> fail;
    const char* reportedAs;
  } kinds[] = {
      {"archive error", [] { throw CArchiveException(CArchiveException::endOfFile); }, "CArchiveException"},
      {"memory", [] { throw std::bad_alloc(); }, "CMemoryException"},
      {"standard exception", [] { throw std::runtime_error("broken"); }, "CException"},
      {"anything", [] { throw 42; }, "CException"},
  };
  for (const EntryPoint& entry : kEntryPoints) {
    for (const auto& kind : kinds) {
      g_reported.clear();
      FailThenWork(entry, kind.fail);
      EXPECT_EQ(g_reported, std::vector<std::string>{kind.reportedAs}) << entry.name << ", " << kind.what;
    }
  }
}

// Without a framework reporter the platform shows an error box; an exception
// that says its box was shown already shows none.
TEST_F(HandlerException, ThePlatformShowsAnErrorBoxExceptForAUserException) {
  for (const EntryPoint& entry : kEntryPoints) {
    {
      tvxtest::ScriptedMessageBox boxes;
      boxes.Expect();
      FailThenWork(entry, [] { throw std::runtime_error("broken"); });
      ASSERT_EQ(boxes.Shown().size(), 1u) << entry.name;
      EXPECT_EQ(boxes.Shown()[0].type & MB_ICONMASK, MB_ICONERROR) << entry.name;
    }
    {
      tvxtest::ScriptedMessageBox boxes;
      FailThenWork(entry, [] { throw CUserException(); });
      EXPECT_TRUE(boxes.Shown().empty()) << entry.name;
    }
  }
}

}  // namespace
