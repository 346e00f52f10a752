// A window that takes the mouse keeps getting it until it lets go, also when
// it has its own scroll bars (its client area is then a viewport): a release
// outside it after a press that captured reaches it, and once it let go the
// next press goes where the pointer is.
#include <QTest>
#include <QWidget>

#include "tests/ui/ui_test_support.h"

namespace {

class Catcher : public CWnd {
 public:
  explicit Catcher(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  void OnLButtonDown(UINT f, CPoint p) override {
    m_log->push_back(m_name + ".down");
    if (captureOnPress) SetCapture();
    CWnd::OnLButtonDown(f, p);
  }
  void OnLButtonUp(UINT f, CPoint p) override {
    m_log->push_back(m_name + ".up");
    if (GetCapture() == this) ReleaseCapture();
    CWnd::OnLButtonUp(f, p);
  }
  bool captureOnPress = false;

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

struct CaptureCase {
  const char* name;
  DWORD style;
};

class MouseCapture : public UiTest, public ::testing::WithParamInterface<CaptureCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 400, 200}, nullptr, 0));
    ASSERT_TRUE(view.Create("TvxView", "", WS_CHILD | WS_VISIBLE | GetParam().style, {10, 10, 190, 190}, &top, 1));
    ASSERT_TRUE(other.Create("TvxOther", "", WS_CHILD | WS_VISIBLE, {210, 10, 390, 190}, &top, 2));
    view.captureOnPress = true;
    ShowActive(top);
  }
  // Mouse events as the window system hands them to the top-level window, so
  // that Qt picks the receiver (the grabbing widget, if any).
  void Press(QPoint p) { QTest::mousePress(top.GetWidget()->windowHandle(), Qt::LeftButton, {}, p); }
  void Release(QPoint p) { QTest::mouseRelease(top.GetWidget()->windowHandle(), Qt::LeftButton, {}, p); }

  std::vector<std::string> log;
  CWnd top;
  Catcher view{&log, "view"}, other{&log, "other"};
};

TEST_P(MouseCapture, TheReleaseOutsideReachesTheCapturingWindowAndTheNextPressGoesWhereThePointerIs) {
  Press({50, 50});
  ASSERT_EQ(CWnd::GetCapture(), &view);
  Release({300, 50});  // dragged out over the other window
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  Press({300, 50});
  Release({300, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"view.down", "view.up", "other.down", "other.up"}));
}

INSTANTIATE_TEST_SUITE_P(Windows, MouseCapture,
                         ::testing::Values(CaptureCase{"Plain", 0}, CaptureCase{"Scrolled", WS_HSCROLL | WS_VSCROLL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
