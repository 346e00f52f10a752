// The graphic-input window offscreen, driven by mouse messages: the support
// tool draws a span, the select tool drags a support in one undo step, the
// point-load tool puts a load on a span; the tool commands follow the view's
// editing permissions and the status panes show the mouse position.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/beam_tools.h"
#include "engine/statics/beam_loads.h"
#include "framework/records/undo.h"
#include "framework/shell/ruler.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

using beamgfx::BeamDocument;

// Passed to Open by the tests that draw or drag. Open(0) leaves out all three options and gives a
// view without editing.
constexpr DWORD kAllEditable = BEAM_VIEW_BEAM_EDITABLE | BEAM_VIEW_LOADS_EDITABLE | BEAM_VIEW_LOADS_SHOWN;

// Each test fills the beam it needs and then calls Open itself, so the window starts on finished
// data. Mouse input goes to the view as messages, while tool choices go to the frame as commands.
class InputWindowTest : public ::testing::Test {
 protected:
  // The fixed scale and the scroll to the origin give every test the same starting mapping. A
  // failed ASSERT here leaves only Open, not the calling test.
  void Open(DWORD options) {
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0));
    ASSERT_TRUE(frame.CreateFrame(&top, {0, 0, 1000, 700}, 1, &beam.doc, options));
    view()->SetPixelsPerMm(10, 10);
    view()->ScrollToDevice(0, 0);
  }
  // The child frame goes before its parent window, and both go while the document handed to
  // CreateFrame still exists.
  void TearDown() override {
    frame.DestroyWindow();
    top.DestroyWindow();
  }
  CKnuteOpplKBGrafView* view() { return frame.GetInputView(); }
  CBeamFigure* beamFigure() { return view()->GetBeamFigure(); }
  CLoadFigure* loadFigure() { return view()->GetLoadFigure(); }
  // Gives the device pixel of a place in the figure under the mapping of the moment. A point taken
  // before a scroll is stale afterwards and must be asked for again.
  POINT At(CTvxFigure* f, float x, float y) { return f->FigureToDevice({x, y}); }
  // Pending events are run after every message, so a press has taken effect before the next move
  // or release arrives.
  void Send(UINT message, POINT p, WPARAM keys = MK_LBUTTON) {
    view()->SendMessage(message, keys, MAKELPARAM(p.x, p.y));
    QCoreApplication::processEvents();  // the deferred press
  }
  // The move comes first with no button held, and the release carries no button either, as with a
  // real mouse.
  void Click(POINT p) {
    Send(WM_MOUSEMOVE, p, 0);
    Send(WM_LBUTTONDOWN, p);
    Send(WM_LBUTTONUP, p, 0);
  }
  // Goes by way of a halfway point at the starting height, so the view gets two moves with the
  // button held before the release.
  void Drag(POINT from, POINT to) {
    Send(WM_LBUTTONDOWN, from);
    Send(WM_MOUSEMOVE, {(from.x + to.x) / 2, from.y});
    Send(WM_MOUSEMOVE, to);
    Send(WM_LBUTTONUP, to, 0);
  }
  // Asks the frame through a command update, the same route a menu or toolbar uses. The check mark
  // is handed back only when a pointer is given.
  bool Enabled(UINT id, int* check = nullptr) {
    CCmdUI ui;
    ui.m_nID = id;
    frame.OnUpdateCmdUI(ui);
    if (check) *check = ui.m_nCheck;
    return ui.m_bEnabled;
  }

  // Declared before the windows and therefore destroyed after them, because the frame is given a
  // pointer to this document.
  BeamDocument beam;
  CWnd top;
  CKnuteOpplKBGrafFrame frame;
};

TEST_F(InputWindowTest, TheSupportToolDrawsASpanAndTheSelectToolDragsASupportThatUndoPutsBack) {
  Open(kAllEditable);
  EXPECT_EQ(frame.GetToolMode(), 1);  // opens with the select tool
  frame.OnCmdMsg(ID_BEAM_TOOL_SIMPLE);
  EXPECT_EQ(frame.GetToolMode(), 3);
  view()->SetActiveFigure(beamFigure());
  // On an empty beam one click makes a whole span, from 0 to 3000. The next click, at 7000, adds
  // 7000 - 3000 = 4000.
  Click(At(beamFigure(), 3000, -100));
  ASSERT_EQ(beam.SpanCount(), 1);
  EXPECT_FLOAT_EQ(beam.Length(0), 3000);
  Click(At(beamFigure(), 7000, -100));
  ASSERT_EQ(beam.SpanCount(), 2);
  EXPECT_FLOAT_EQ(beam.Length(1), 4000);

  frame.OnCmdMsg(ID_BEAM_TOOL_SELECT);
  CTvxUndoList* undo = beam.doc.GetUndoList();
  // Counted after the two spans are drawn, so the later comparison measures the drag alone.
  const int steps = undo->GetUndoCount();
  const POINT support = At(beamFigure(), 3000, -200);
  Click(support);  // selects the middle support
  ASSERT_EQ(beamFigure()->GetSelection().size(), 1u);
  Drag(support, At(beamFigure(), 4000, -200));
  EXPECT_NEAR(beam.Length(0), 4000, 50);  // snapped to the grid of 50
  // Only the middle support moves: what the first span gains, the second loses, and the end stays
  // at 7000.
  EXPECT_FLOAT_EQ(beam.Length(0) + beam.Length(1), 7000);
  ASSERT_EQ(undo->GetUndoCount(), steps + 1);
  // A single undo must restore both lengths, since the drag changed the two spans in one step.
  undo->Undo();
  EXPECT_FLOAT_EQ(beam.Length(0), 3000);
  EXPECT_FLOAT_EQ(beam.Length(1), 4000);
  EXPECT_FLOAT_EQ(beamFigure()->GetSupport(1)->m_x, 3000);  // the figure follows the undo
}

TEST_F(InputWindowTest, ThePointLoadToolPutsALoadOnTheSpanUnderTheClick) {
  CBeamBuilder b(beam.run);
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(5000);
  b.AddSpan(5000);
  CLastKBRec* g = b.AddLoadCase("G");
  Open(kAllEditable);
  EXPECT_FALSE(Enabled(ID_BEAM_TOOL_POINT_LOAD));  // no load case shown yet
  ASSERT_TRUE(view()->ShowRecord(g));
  EXPECT_TRUE(Enabled(ID_BEAM_TOOL_POINT_LOAD));
  frame.OnCmdMsg(ID_BEAM_TOOL_POINT_LOAD);
  view()->SetActiveFigure(loadFigure());
  // 7500 along the beam is 7500 - 5000 = 2500 into the second span, which is the place the row
  // stores.
  Click(At(loadFigure(), 7500, 500));
  ASSERT_EQ(g->GetLoads()->GetCount(), 1);
  CTvxRecord* load = g->GetLoads()->GetRecord(0);
  EXPECT_EQ(load->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_POINT);
  EXPECT_EQ(load->GetPtr(CEnkLastTvxRec::colMember), beam.Span(1));
  EXPECT_NEAR(load->GetFloat(CEnkLastTvxRec::colX1), 2500, 50);
  EXPECT_EQ(beam.doc.GetUndoList()->GetUndoNameId(), IDS_TVX_ACTION_GRAPHIC_EDIT);
}

TEST_F(InputWindowTest, ATrapezoidDragKeepsTheLeastExtentAndALeftDragMovesTheStart) {
  CBeamBuilder b(beam.run);
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(5000);
  b.AddSpan(5000);
  CLastKBRec* g = b.AddLoadCase("G");
  Open(kAllEditable);
  view()->m_bSnap = false;  // the least extent is then 50
  ASSERT_TRUE(view()->ShowRecord(g));
  frame.OnCmdMsg(ID_BEAM_TOOL_TRAPEZOID_LOAD);
  view()->SetActiveFigure(loadFigure());
  // The drag runs in places along the beam, but x1 counts from the start of the span: 7700 - 5000
  // = 2700.
  struct Case {
    float from, to;
    int span;
    float x1, extent;
  } cases[] = {
      {3000, 3030, 0, 3000, 50},   // 30 to the right: the least extent
      {8000, 7700, 1, 2700, 300},  // 300 to the left: the start moves to the release
  };
  for (const Case& c : cases) {
    const POINT from = At(loadFigure(), c.from, 300), to = At(loadFigure(), c.to, 300);
    Send(WM_LBUTTONDOWN, from);
    Send(WM_MOUSEMOVE, {(from.x + to.x) / 2, from.y});
    Send(WM_MOUSEMOVE, to);
    Send(WM_LBUTTONUP, to, 0);
    // Both drags add to the same load case, so the newest load is the last row. The count of 2
    // after the loop shows that neither drag left an extra one.
    CTvxRecord* load = g->GetLoads()->GetRecord(g->GetLoads()->GetCount() - 1);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_TRAPEZOID);
    EXPECT_EQ(load->GetPtr(CEnkLastTvxRec::colMember), beam.Span(c.span)) << c.from;
    EXPECT_NEAR(load->GetFloat(CEnkLastTvxRec::colX1), c.x1, 15) << c.from;
    EXPECT_NEAR(load->GetFloat(CEnkLastTvxRec::colExtent), c.extent, 15) << c.from;
  }
  EXPECT_EQ(g->GetLoads()->GetCount(), 2);
  EXPECT_EQ(frame.GetPaneText(5), "");  // the extent pane is cleared on release
}

TEST_F(InputWindowTest, WithoutEditingTheToolsAreDisabledAndTheSelectToolIsDropped) {
  Open(0);
  int check = 0;
  EXPECT_FALSE(Enabled(ID_BEAM_TOOL_SELECT, &check));
  // Read after the update query above, so the test does not tell whether opening or updating
  // clears the tool.
  EXPECT_EQ(frame.GetToolMode(), 0);
  for (UINT id : {ID_BEAM_TOOL_SIMPLE, ID_BEAM_TOOL_FIXED, ID_BEAM_TOOL_POINT_LOAD, ID_BEAM_TOOL_TRAPEZOID_LOAD})
    EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(InputWindowTest, TheStatusPanesShowThePositionAlongTheBeamAndInTheSpan) {
  CBeamBuilder b(beam.run);
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(4000);
  b.AddSpan(4000);
  Open(kAllEditable);
  struct Case {
    float x;
    const char* beamText;
    const char* spanText;
  } cases[] = {{5000, "5000", "1000"}, {-300, "-300", "-300"}, {9000, "9000", "1000"}};
  for (const Case& c : cases) {
    frame.UpdatePositions(At(beamFigure(), c.x, -100));
    EXPECT_EQ(frame.GetPaneText(1), c.beamText) << c.x;
    EXPECT_EQ(frame.GetPaneText(3), c.spanText) << c.x;
  }
  EXPECT_EQ(frame.GetPaneText(0), "Bjelkeplassering:");
}

// The ruler along the top reads the place along the beam, as the pane does:
// the support at 4000 stands under the tick labelled 4000.
TEST_F(InputWindowTest, TheRulerReadsThePlaceAlongTheBeamBesideIt) {
  CBeamBuilder b(beam.run);
  b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(4000);
  b.AddSpan(4000);
  Open(kAllEditable);
  CTvxRuler* ruler = frame.GetHorzRuler();
  ASSERT_NE(ruler, nullptr);
  ASSERT_EQ(frame.GetVertRuler(), nullptr);
  // The middle support half a window's width from the left edge.
  view()->ScrollBy(At(beamFigure(), 4000, 0).x - 500, 0);
  // Taken again because the scroll moved the mapping. The exact 500 also shows that the scroll was
  // not cut short.
  const POINT support = At(beamFigure(), 4000, 0);
  ASSERT_EQ(support.x, 500);
  bool found = false;
  int checked = 0;
  for (const CTvxRuler::Tick& t : ruler->ComputeTicks()) {
    if (!t.major) continue;
    // Tick positions include the ruler's own offset. Without it they are the view's pixels, which
    // the pane can be asked about.
    const int at = t.pos - CTvxRuler::kScaleOffset;
    frame.UpdatePositions({at, support.y});
    EXPECT_EQ(frame.GetPaneText(1), ruler->Label(t.value)) << t.value;
    ++checked;
    if (t.value == 4000.0f) {
      found = true;
      EXPECT_EQ(at, support.x);
      EXPECT_EQ(ruler->Label(t.value), "4000");
    }
  }
  // Keeps the loop from passing without having compared anything.
  EXPECT_GE(checked, 2);
  EXPECT_TRUE(found);
}

}  // namespace
