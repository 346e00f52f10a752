// Document updates of the graphic views: the record hints go on to the view
// as messages of their own number (wParam 1, lParam the hint object), other
// hints repaint; an output view draws itself again when values or rows change.
#include <gtest/gtest.h>

#include <QApplication>
#include <utility>
#include <vector>

#include "framework/records/framework_messages.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/output_view.h"

namespace {

constexpr UINT kPassedOn[] = {TVX_MSG_DATA_CHANGED, TVX_MSG_ROWS_WRITTEN, TVX_MSG_PASS_ON_HINT, TVX_HINT_UNDO,
                              TVX_HINT_TREE_EDIT};
constexpr std::intptr_t kKeptHints[] = {0, 1, 2, TVX_MSG_VALUE_CHANGED, TVX_MSG_END_UPDATE};

struct Heard {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Records the record-hint messages it gets, once it listens (after its
// window exists, so that its entries come before the view's own).
template <class Base>
class Recording : public Base {
 public:
  void Listen() {
    for (UINT m : kPassedOn)
      this->OnMessage(m, [this, m](WPARAM w, LPARAM l) {
        heard.push_back({m, w, l});
        return this->CallBaseHandler(w, l);
      });
  }
  std::vector<Heard> heard;
};

class PaintCountingOutputView : public Recording<CTvxOutputView> {
 public:
  void OnPaint() override {
    ++paints;
    CTvxOutputView::OnPaint();
  }
  int paints = 0;
};

class GraphicViewUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(draw.CreateView(&top, {0, 0, 200, 200}, 1, nullptr));
    ASSERT_TRUE(output.CreateView(&top, 2, {200, 0, 400, 200}));
    draw.Listen();
    output.Listen();
    QApplication::processEvents();
  }
  void TearDown() override {
    draw.DestroyWindow();
    output.DestroyWindow();
    top.DestroyWindow();
  }
  CWnd top;
  Recording<CTvxDrawView> draw;
  PaintCountingOutputView output;
  CTvxDrawViewData hintObject;  // any object
};

TEST_F(GraphicViewUpdateTest, RecordHintsGoOnAsMessagesAndOthersDoNot) {
  const auto object = reinterpret_cast<LPARAM>(&hintObject);
  for (UINT hint : kPassedOn) {
    draw.heard.clear();
    output.heard.clear();
    draw.OnUpdate(nullptr, hint, &hintObject);
    output.OnUpdate(nullptr, hint, &hintObject);
    for (const std::vector<Heard>* heard : {&draw.heard, &output.heard}) {
      ASSERT_EQ(heard->size(), 1u) << std::hex << hint;
      EXPECT_EQ(heard->front().message, hint);
      EXPECT_EQ(heard->front().wParam, 1u);
      EXPECT_EQ(heard->front().lParam, object);
    }
  }
  for (std::intptr_t hint : kKeptHints) {
    draw.heard.clear();
    output.heard.clear();
    draw.OnUpdate(nullptr, hint, nullptr);
    output.OnUpdate(nullptr, hint, nullptr);
    EXPECT_TRUE(draw.heard.empty()) << hint;
    EXPECT_TRUE(output.heard.empty()) << hint;
  }
}

TEST_F(GraphicViewUpdateTest, AnOutputViewRepaintsWhenValuesOrRowsChange) {
  struct Case {
    UINT message;
    bool repaints;
  } cases[] = {
      {TVX_MSG_VALUE_CHANGED, true}, {TVX_MSG_ROWS_INSERTED, true},    {TVX_MSG_ROWS_REMOVED, true},
      {TVX_MSG_ROWS_WRITTEN, true},  {TVX_MSG_COLOURS_CHANGED, false}, {TVX_MSG_BEGIN_UPDATE, false},
  };
  for (const Case& c : cases) {
    QApplication::processEvents();
    output.paints = 0;
    output.SendMessage(c.message, 1, 0);
    QApplication::processEvents();
    EXPECT_EQ(output.paints > 0, c.repaints) << std::hex << c.message;
  }
}

}  // namespace
