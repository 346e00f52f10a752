// The draw view offscreen, driven by mouse messages: a drag moves a point by
// the snapped distance in one undo step that Undo takes back, a double-click
// cancels a gesture, the insert tool puts a point after the selected one, and
// the zoom commands step the zoom.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <vector>

#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/shell/coor_figure.h"
#include "framework/shell/draw_tool.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/graphic_dialogs.h"
#include "framework/shell/ruler.h"
#include "platform/core/resources.h"
#include "tests/shell/point_records.h"
#include "tests/support/scripted_message_box.h"

namespace {

using shelltest::DrawPointOwner;
using shelltest::DrawPointRecord;

// A coordinate figure of three points in a draw view where one world unit is
// one pixel: figure point (x, y) shows at pixel (x + 1000, 1000 - y).
class DrawViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = new DrawPointOwner;
    doc.SetRootRecord(owner);
    owner->CreateChildLists();
    for (auto [x, y] : {std::pair{-900.0f, 900.0f}, {-700.0f, 900.0f}, {-800.0f, 700.0f}}) Add(x, y);
    info.AttachSource(owner->m_pPoints);
    info.SetMainSource(owner->m_pPoints);
    info.SetColumn(0, 0);
    info.SetColumn(1, 1);
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 600, 600}, nullptr, 0));
    ASSERT_TRUE(view.CreateView(&top, {0, 0, 560, 560}, 1, &doc));
    view.SetPixelsPerMm(10, 10);
    view.m_nOptions = TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID;
    figure = new CCoorFigure(0, 1, 2, 0, 1);
    view.AddFigure(figure);
    figure->AttachSpreadInfo(&info);
    figure->RebuildObjects();
    view.ScrollToDevice(0, 0);
    view.SetTool(new CSelectDrawTool, true);
  }
  void TearDown() override {
    view.DestroyWindow();
    top.DestroyWindow();
    info.DetachAll();
  }

  void Add(float x, float y) {
    auto* p = static_cast<DrawPointRecord*>(CTvxRecordList::GetAt(owner->m_pPoints->Append(nullptr, 0, nullptr)));
    p->m_x = x;
    p->m_y = y;
  }
  DrawPointRecord* At(int i) { return static_cast<DrawPointRecord*>(owner->m_pPoints->GetRecord(i)); }
  void Send(UINT message, int x, int y, WPARAM keys = MK_LBUTTON) {
    view.SendMessage(message, keys, MAKELPARAM(x, y));
    QCoreApplication::processEvents();  // the deferred press
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Send(WM_LBUTTONDOWN, x1, y1);
    Send(WM_MOUSEMOVE, (x1 + x2) / 2, (y1 + y2) / 2);
    Send(WM_MOUSEMOVE, x2, y2);
    Send(WM_LBUTTONUP, x2, y2, 0);
  }

  CTvxDocument doc;
  DrawPointOwner* owner = nullptr;
  CTvxSpreadInfo info;
  CWnd top;
  CTvxDrawView view;
  CCoorFigure* figure = nullptr;
};

TEST_F(DrawViewTest, ADragMovesByTheSnappedDistanceAndUndoPutsItBack) {
  const POINT at = figure->FigureToDevice({-900, 900});
  ASSERT_EQ(at.x, 100);
  ASSERT_EQ(at.y, 100);
  Drag(100, 100, 163, 100);  // 63 pixels right: -837 snaps to -800
  EXPECT_FLOAT_EQ(At(0)->m_x, -800);
  EXPECT_FLOAT_EQ(At(0)->m_y, 900);
  CTvxUndoList* undo = doc.GetUndoList();
  ASSERT_EQ(undo->GetUndoCount(), 1);
  EXPECT_EQ(undo->GetUndoNameId(), IDS_TVX_ACTION_GRAPHIC_EDIT);
  // Only the axis that moved was written.
  EXPECT_EQ(undo->GetUndoStack().front()->GetItemCount(), 1);
  undo->Undo();
  EXPECT_FLOAT_EQ(At(0)->m_x, -900);
  EXPECT_FLOAT_EQ(figure->GetPoint(0)->m_x, -900);  // the marker follows the record back
  EXPECT_FALSE(view.IsGestureActive());
  EXPECT_EQ(CTvxDrawView::GetCaptureView(), nullptr);
}

TEST_F(DrawViewTest, AVerticalDragWritesOnlyY) {
  Drag(300, 100, 300, 152);  // the second point, 52 pixels down: 848 snaps to 800
  EXPECT_FLOAT_EQ(At(1)->m_x, -700);
  EXPECT_FLOAT_EQ(At(1)->m_y, 800);
  EXPECT_EQ(doc.GetUndoList()->GetUndoStack().front()->GetItemCount(), 1);
}

// Answers the properties dialog a double-click opens, noting where the point was then.
class PropertiesScript : public ITvxDialogScript {
 public:
  explicit PropertiesScript(std::function<void(CDialog&)> seen)
      : m_seen(std::move(seen)), m_prev(TvxSetDialogScript(this)) {}
  ~PropertiesScript() override { TvxSetDialogScript(m_prev); }
  int RunModal(CDialog& d) override {
    m_seen(d);
    return IDCANCEL;
  }

 private:
  std::function<void(CDialog&)> m_seen;
  ITvxDialogScript* m_prev;
};

TEST_F(DrawViewTest, ADoubleClickCancelsTheGestureInProgress) {
  Send(WM_LBUTTONDOWN, 100, 100);
  Send(WM_MOUSEMOVE, 180, 100);
  EXPECT_TRUE(view.IsGestureActive());
  // The partial move is taken back before the point's properties open.
  std::vector<float> xWhenShown;
  PropertiesScript script([&](CDialog& d) {
    EXPECT_EQ(d.GetTemplateId(), IDD_TVX_COORDINATE_PROPERTIES);
    xWhenShown.push_back(At(0)->m_x);
  });
  Send(WM_LBUTTONDBLCLK, 180, 100);
  EXPECT_EQ(xWhenShown, std::vector<float>{-900.0f});
  EXPECT_FALSE(view.IsGestureActive());
  EXPECT_EQ(doc.GetUndoList()->GetUndoCount(), 0);
  EXPECT_FLOAT_EQ(At(0)->m_x, -900);
}

TEST_F(DrawViewTest, AReleaseThatComesBeforeTheDeferredPressEndsThatPress) {
  // A quick click: both messages arrive before the press is handled.
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 100));
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 100));
  QCoreApplication::processEvents();
  EXPECT_EQ(figure->GetSelection().size(), 1u) << "the press selected the point";
  EXPECT_FALSE(view.IsGestureActive());
  EXPECT_EQ(CTvxDrawView::GetCaptureView(), nullptr);
  EXPECT_NE(CWnd::GetCapture(), &view);
  EXPECT_EQ(doc.GetUndoList()->GetCurrentAction(), nullptr);
}

TEST_F(DrawViewTest, EscapeCancelsTheGestureAndItsCapture) {
  Send(WM_LBUTTONDOWN, 100, 100);
  EXPECT_EQ(CTvxDrawView::GetCaptureView(), &view);
  view.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(view.IsGestureActive());
  EXPECT_EQ(CTvxDrawView::GetCaptureView(), nullptr);
  EXPECT_EQ(doc.GetUndoList()->GetUndoCount(), 0);
}

TEST_F(DrawViewTest, TheInsertToolPutsAPointAfterTheSelectedOne) {
  figure->Select(figure->GetPoint(0), false, true);
  view.SetTool(new CCoorDrawTool, true);
  Send(WM_LBUTTONDOWN, 390, 310);  // figure (-610, 690) snaps to (-600, 700)
  Send(WM_LBUTTONUP, 390, 310, 0);
  ASSERT_EQ(owner->m_pPoints->GetCount(), 4);
  EXPECT_FLOAT_EQ(At(1)->m_x, -600);
  EXPECT_FLOAT_EQ(At(1)->m_y, 700);
  EXPECT_FLOAT_EQ(At(2)->m_x, -700);  // the later points move one on
  ASSERT_EQ(figure->GetObjectCount(), 4);
  EXPECT_EQ(figure->GetSelection(), (std::vector<CTvxDrawObject*>{figure->GetPoint(1)}));
  doc.GetUndoList()->Undo();
  EXPECT_EQ(owner->m_pPoints->GetCount(), 3);
  EXPECT_EQ(figure->GetObjectCount(), 3);
}

TEST_F(DrawViewTest, TheInsertToolWithoutSelectionAsksForAPoint) {
  view.SetTool(new CCoorDrawTool, true);
  tvxtest::ScriptedMessageBox boxes;
  boxes.ExpectText(TvxLoadString(IDS_TVX_CLICK_POINT_FIRST));
  Send(WM_LBUTTONDOWN, 450, 450);
  Send(WM_LBUTTONUP, 450, 450, 0);
  EXPECT_EQ(owner->m_pPoints->GetCount(), 3);
  // A click on a point selects it instead.
  Send(WM_LBUTTONDOWN, 300, 100);
  Send(WM_LBUTTONUP, 300, 100, 0);
  EXPECT_EQ(figure->GetSelection(), (std::vector<CTvxDrawObject*>{figure->GetPoint(1)}));
}

TEST_F(DrawViewTest, ZoomCommandsStepAndStopAtTheLimits) {
  EXPECT_TRUE(view.ExecuteCommand(ID_TVX_ZOOM_IN));
  EXPECT_FLOAT_EQ(view.m_fZoom, 1.5f);
  view.ExecuteCommand(ID_TVX_ZOOM_OUT);
  view.ExecuteCommand(ID_TVX_ZOOM_OUT);
  EXPECT_FLOAT_EQ(view.m_fZoom, 1.0f / 1.5f);
  view.SetZoom(4.0f);
  EXPECT_FALSE(view.ExecuteCommand(ID_TVX_ZOOM_IN));
  EXPECT_FLOAT_EQ(view.m_fZoom, 4.0f);
}

TEST_F(DrawViewTest, ARubberBandSelectsThePointsInside) {
  Drag(50, 50, 350, 150);
  EXPECT_EQ(figure->GetSelection(), (std::vector<CTvxDrawObject*>{figure->GetPoint(0), figure->GetPoint(1)}));
  EXPECT_EQ(doc.GetUndoList()->GetUndoCount(), 0);  // nothing written, nothing to undo
}

// ---------------------------------------------------------------------------
// Rulers

class RulerTest : public DrawViewTest {
 protected:
  void SetUp() override {
    DrawViewTest::SetUp();
    ASSERT_TRUE(vert.CreateRuler(&top, &view, nullptr));
    ASSERT_TRUE(horz.CreateRuler(&top, &view, &vert));
    vert.m_nThickness = 20;
    view.SetRulers(&horz, &vert);
  }
  void TearDown() override {
    view.SetRulers(nullptr, nullptr);
    horz.DestroyWindow();
    vert.DestroyWindow();
    DrawViewTest::TearDown();
  }
  static std::vector<int> Majors(const CTvxRuler& r) {
    std::vector<int> out;
    for (const CTvxRuler::Tick& t : r.ComputeTicks())
      if (t.major) out.push_back(t.pos);
    return out;
  }
  CVertRuler vert;
  CHorzRuler horz;
};

TEST_F(RulerTest, TheLeftEdgeTickSitsPastTheOffsetAndTheLeftRuler) {
  const std::vector<CTvxRuler::Tick> ticks = horz.ComputeTicks();
  ASSERT_FALSE(ticks.empty());
  EXPECT_FLOAT_EQ(ticks.front().value, -1000);
  EXPECT_EQ(ticks.front().pos, 23);
  EXPECT_EQ(horz.Label(ticks.front().value), "-1000");
  // Along the side the top value comes first, 3 pixels down.
  const std::vector<CTvxRuler::Tick> side = vert.ComputeTicks();
  ASSERT_FALSE(side.empty());
  bool topFound = false;
  for (const CTvxRuler::Tick& t : side) topFound |= t.major && t.value == 1000 && t.pos == 3;
  EXPECT_TRUE(topFound);
}

TEST_F(RulerTest, TickSpacingFollowsTheZoom) {
  struct Case {
    float zoom;
    int spacing;  // pixels between major ticks of 100 units
  } cases[] = {{1.0f, 100}, {2.0f, 200}, {0.5f, 50}};
  for (const Case& c : cases) {
    view.SetZoom(c.zoom);
    view.ScrollToDevice(0, 0);
    const std::vector<int> majors = Majors(horz);
    ASSERT_GE(majors.size(), 2u) << c.zoom;
    EXPECT_EQ(majors[1] - majors[0], c.spacing) << c.zoom;
    const std::vector<int> side = Majors(vert);
    ASSERT_GE(side.size(), 2u) << c.zoom;
    EXPECT_EQ(std::abs(side[1] - side[0]), c.spacing) << c.zoom;
  }
}

TEST_F(RulerTest, ScrollingMovesTheScale) {
  view.ScrollToDevice(50, 0);
  const std::vector<CTvxRuler::Tick> ticks = horz.ComputeTicks();
  ASSERT_FALSE(ticks.empty());
  EXPECT_FLOAT_EQ(ticks.front().value, -900);  // visible from -950
  EXPECT_EQ(ticks.front().pos, 50 + 23);
}

TEST_F(RulerTest, TheTickAtZeroReachedFromTheLeftIsLabelledWithoutMinus) {
  // The first tick of a scale that starts left of 0 is computed as -0.
  view.ScrollToDevice(950, 0);
  bool zeroFound = false;
  for (const CTvxRuler::Tick& t : horz.ComputeTicks())
    if (t.major && t.value == 0) {
      zeroFound = true;
      EXPECT_EQ(horz.Label(t.value), "0");
    }
  EXPECT_TRUE(zeroFound);
  EXPECT_EQ(horz.Label(-0.0f), "0");
}

TEST_F(RulerTest, ANegatingRulerTurnsItsLabelsButNotItsTicks) {
  const std::vector<CTvxRuler::Tick> plain = vert.ComputeTicks();
  vert.m_bNegate = true;
  const std::vector<CTvxRuler::Tick> turned = vert.ComputeTicks();
  ASSERT_EQ(plain.size(), turned.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(turned[i].pos, plain[i].pos);
    EXPECT_FLOAT_EQ(turned[i].value, plain[i].value);
  }
  EXPECT_EQ(vert.Label(1000), "-1000");
  EXPECT_EQ(vert.Label(-500), "500");
  EXPECT_EQ(vert.Label(0), "0");        // not "-0"
  EXPECT_EQ(horz.Label(1000), "1000");  // the other ruler keeps its sign
}

TEST(RulerText, NegativeZeroReadsAsZero) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"-0", "0"}, {"0", "0"}, {"-0.5", "-0.5"}, {"-10", "-10"}, {"", ""}};
  for (const Case& c : cases) {
    std::string text = c.in;
    FixNegativeZero(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

// The status panes' read-out of a cursor position: whole units, rounded to
// the nearest (half to even, as printf rounds), a small negative one as "0".
TEST(RulerText, APositionReadsInWholeUnitsAndNeverAsMinusZero) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{250.0f, "250"}, {1234.4f, "1234"}, {-250.6f, "-251"}, {-0.4f, "0"}, {0.0f, "0"}, {2.5f, "2"}};
  for (const auto& c : cases) EXPECT_EQ(TvxPositionText(c.value), c.text) << c.value;
}

}  // namespace

TEST(RulerText, ALabelThatWouldRunIntoTheOneBeforeIsLeftOut) {
  struct Case {
    std::vector<std::pair<int, int>> labels;  // start and length in pixels
    bool forward;
    std::vector<bool> shown;
  };
  const Case cases[] = {
      // Top ruler, labels 28 px long every 50 px: room for all.
      {{{2, 28}, {52, 28}, {102, 28}}, true, {true, true, true}},
      // Every 25 px: every other one (the gap is 4 px).
      {{{2, 28}, {27, 28}, {52, 28}, {77, 28}}, true, {true, false, true, false}},
      // Exactly the gap after the last drawn one still fits.
      {{{0, 20}, {24, 20}}, true, {true, true}},
      {{{0, 20}, {23, 20}}, true, {true, false}},
      // Side ruler: labels run upwards, towards smaller positions.
      {{{300, 28}, {250, 28}, {275, 28}, {200, 28}}, false, {true, true, false, true}},
      {{{300, 28}, {280, 28}}, false, {true, false}},
      {{}, true, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RulerLabelsThatFit(c.labels, c.forward), c.shown);
}
