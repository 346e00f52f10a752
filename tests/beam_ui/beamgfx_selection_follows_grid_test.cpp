// The graphic-input window follows the tables: the record of a grid's
// current cell is selected in the figure that edits it, the load figure's
// while a load case may be edited, else the beam figure's.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/load_figure.h"
#include "engine/statics/beam_loads.h"
#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "tests/beam_ui/graphics_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr DWORD kAllEditable = BEAM_VIEW_BEAM_EDITABLE | BEAM_VIEW_LOADS_EDITABLE | BEAM_VIEW_LOADS_SHOWN;
constexpr int kSupportGrid = 2000, kSpanGrid = 2001, kLoadGrid = 2012;

enum Which { kNone, kBeam, kLoads };
enum RecordKind { kNoRecord, kSupport1, kSpan0, kLoad0, kTheLoadCase };

struct Window {
  Window() {
    CBeamBuilder b(beam.run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    b.AddSpan(4000);
    b.AddSpan(5000);
    loadCase = b.AddLoadCase("G");
    CBeamBuilder::AddLoad(loadCase, BEAM_LOAD_POINT, b.Span(0), 2000, 0, 20.0f);
    top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0);
    frame.CreateFrame(&top, {0, 0, 1000, 700}, 1, &beam.doc, kAllEditable);
  }
  ~Window() {
    frame.DestroyWindow();
    top.DestroyWindow();
  }
  CTvxRecord* Record(RecordKind kind) {
    switch (kind) {
      case kSupport1: return beam.Node(1);
      case kSpan0: return beam.Span(0);
      case kLoad0: return loadCase->GetLoads()->GetRecord(0);
      case kTheLoadCase: return loadCase;
      default: return nullptr;
    }
  }
  CKnuteOpplKBGrafView* view() { return frame.GetInputView(); }

  beamgfx::BeamDocument beam;
  CLastKBRec* loadCase = nullptr;
  CWnd top;
  CKnuteOpplKBGrafFrame frame;
};

TEST(GraphicInputGridSelection, TheCurrentCellsRecordIsSelectedInTheFigureThatEditsIt) {
  struct Case {
    const char* name;
    bool loadCaseShown;
    int grid;
    RecordKind record;
    LRESULT result;
    Which selectedIn;  // the figure that then holds that record selected
  } cases[] = {
      // While the loads of a case may be edited only the load grid counts.
      {"support grid beside loads", true, kSupportGrid, kSupport1, 1, kNone},
      {"load grid", true, kLoadGrid, kLoad0, 1, kLoads},
      {"load grid, not a load", true, kLoadGrid, kSupport1, 0, kNone},
      {"load grid, no record", true, kLoadGrid, kNoRecord, 0, kNone},
      // Otherwise the support and span grids reach the beam figure.
      {"support grid", false, kSupportGrid, kSupport1, 1, kBeam},
      {"span grid", false, kSpanGrid, kSpan0, 1, kBeam},
      {"load grid beside the beam", false, kLoadGrid, kLoad0, 1, kNone},
      {"span grid, not a span", false, kSpanGrid, kTheLoadCase, 0, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window w;
    ASSERT_NE(w.view(), nullptr);
    if (c.loadCaseShown) {
      ASSERT_TRUE(w.view()->ShowRecord(w.loadCase));
    }
    ASSERT_EQ(w.frame.AreLoadsEditable(), c.loadCaseShown);
    CTvxRecord* record = w.Record(c.record);
    const LRESULT result =
        w.view()->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(record), static_cast<LPARAM>(c.grid));
    EXPECT_EQ(result, c.result);
    const auto& beamSelection = w.view()->GetBeamFigure()->GetSelection();
    const auto& loadSelection = w.view()->GetLoadFigure()->GetSelection();
    ASSERT_EQ(beamSelection.size(), c.selectedIn == kBeam ? 1u : 0u);
    ASSERT_EQ(loadSelection.size(), c.selectedIn == kLoads ? 1u : 0u);
    if (c.selectedIn == kBeam) {
      EXPECT_EQ(beamSelection[0]->GetRecord(), record);
    }
    if (c.selectedIn == kLoads) {
      EXPECT_EQ(loadSelection[0]->GetRecord(), record);
    }
  }
}

// The cross-section tool gives a clicked span the document's default
// section, in one undo step; a click on a support changes nothing.
TEST(GraphicInputSectionTool, AClickedSpanTakesTheDefaultSection) {
  beamgfx::BeamDocument beam;
  CBeamBuilder b(beam.run);
  CTGeomTvxRec* first = b.AddSection("300x600", 180000.0f, 5.4e9f);
  b.AddSpan(4000);
  b.AddSpan(5000);
  CTGeomTvxRec* chosen = b.AddSection("400x800", 320000.0f, 1.7e10f);
  chosen->SetDefault(1);
  beam.run->SetDefaultSection(chosen);
  ASSERT_EQ(beam.Span(0)->FindSegmentAt(0.0f, true), first);
  CWnd top;
  CKnuteOpplKBGrafFrame frame;
  ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0));
  ASSERT_TRUE(frame.CreateFrame(&top, {0, 0, 1000, 700}, 1, &beam.doc, kAllEditable));
  CKnuteOpplKBGrafView* view = frame.GetInputView();
  view->SetPixelsPerMm(10, 10);
  view->ScrollToDevice(0, 0);
  CBeamFigure* figure = view->GetBeamFigure();
  view->SetActiveFigure(figure);
  frame.OnCmdMsg(ID_BEAM_TOOL_SECTION);
  EXPECT_EQ(frame.GetToolMode(), 8);
  auto click = [&](float x, float y) {
    const POINT p = figure->FigureToDevice({x, y});
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    QCoreApplication::processEvents();  // the deferred press
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  };
  CTvxUndoList* undo = beam.doc.GetUndoList();
  const int steps = undo->GetUndoCount();
  click(4000, -250);  // on the middle support's symbol
  EXPECT_EQ(beam.Span(0)->FindSegmentAt(0.0f, true), first);
  EXPECT_EQ(beam.Span(1)->FindSegmentAt(0.0f, true), first);
  click(2000, -75);  // inside span 1
  EXPECT_EQ(beam.Span(0)->FindSegmentAt(0.0f, true), chosen);
  EXPECT_EQ(beam.Span(1)->FindSegmentAt(0.0f, true), first);
  EXPECT_FLOAT_EQ(beam.Length(0), 4000);  // the span keeps its length
  ASSERT_GT(undo->GetUndoCount(), steps);
  while (undo->GetUndoCount() > steps) undo->Undo();
  EXPECT_EQ(beam.Span(0)->FindSegmentAt(0.0f, true), first);
  frame.DestroyWindow();
  top.DestroyWindow();
}

// The support tools on a beam of 4000 + 5000 whose first support is a column:
// a click on a support sets its type within the end-type rule, a click left
// of the beam or an end type inside it is refused with its message.
TEST(GraphicInputSupportTools, AClickSetsASupportsTypeOrIsRefusedWithItsMessage) {
  struct Case {
    const char* name;
    UINT tool;
    float x, y;
    const char* message;  // null: no message
    int support;          // the support whose type then is `type`
    int type;
  } cases[] = {
      {"left of the beam", ID_BEAM_TOOL_SIMPLE, -300, 200, "Feltet må være på positiv akse", 0,
       BEAM_SUPPORT_COLUMN_BELOW},
      {"on the first support", ID_BEAM_TOOL_SIMPLE, 0, -250, nullptr, 0, BEAM_SUPPORT_FREE},
      {"fixed on an interior support", ID_BEAM_TOOL_FIXED, 4000, -250, "Kan ikke ha utkrager eller fast innspent her.",
       1, BEAM_SUPPORT_FREE},
      {"fixed on the last support", ID_BEAM_TOOL_FIXED, 9000, -250, nullptr, 2, BEAM_SUPPORT_CLAMPED},
      {"a free end inside the beam", ID_BEAM_TOOL_CANTILEVER, 2000, 200,
       "Kan ikke legge til nytt felt bak utkraget eller fast innspent opplegg.", 1, BEAM_SUPPORT_FREE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    beamgfx::BeamDocument beam;
    CBeamBuilder b(beam.run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    b.AddSpan(4000);
    b.AddSpan(5000);
    b.SetSupport(0, BEAM_SUPPORT_COLUMN_BELOW);
    CWnd top;
    CKnuteOpplKBGrafFrame frame;
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0));
    ASSERT_TRUE(frame.CreateFrame(&top, {0, 0, 1000, 700}, 1, &beam.doc, kAllEditable));
    CKnuteOpplKBGrafView* view = frame.GetInputView();
    view->SetPixelsPerMm(10, 10);
    view->ScrollToDevice(0, 0);
    view->Invalidate();
    view->UpdateWindow();  // the symbols take their places on the screen when painted
    QCoreApplication::processEvents();
    CBeamFigure* figure = view->GetBeamFigure();
    view->SetActiveFigure(figure);
    frame.OnCmdMsg(c.tool);
    {
      tvxtest::ScriptedMessageBox box;
      if (c.message) box.ExpectText(c.message);
      const POINT p = figure->FigureToDevice({c.x, c.y});
      view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
      view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
      QCoreApplication::processEvents();  // the deferred press
      view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
      EXPECT_EQ(box.Shown().size(), c.message ? 1u : 0u);
    }
    EXPECT_EQ(beam.SpanCount(), 2);
    EXPECT_FLOAT_EQ(beam.TotalLength(), 9000);
    EXPECT_EQ(beam.Type(c.support), c.type);
    EXPECT_EQ(figure->GetSupport(c.support)->m_nType, c.type);
    frame.DestroyWindow();
    top.DestroyWindow();
  }
}

// Each frame answers for the status panes it has: the curves frame has no
// extent pane, so its ids are left to the default handling there.
TEST(GraphicFrameStatusPanes, EachFrameEnablesOnlyItsOwnPanes) {
  struct Case {
    UINT id;
    bool input, curves;  // handled and enabled by that frame
  } cases[] = {
      {ID_BEAM_PANE_BEAM_LABEL, true, true},    {ID_BEAM_PANE_BEAM_VALUE, true, true},
      {ID_BEAM_PANE_SPAN_LABEL, true, true},    {ID_BEAM_PANE_SPAN_VALUE, true, true},
      {ID_BEAM_PANE_EXTENT_LABEL, true, false}, {ID_BEAM_PANE_EXTENT_VALUE, true, false},
  };
  beamgfx::BeamDocument beam;
  CBeamBuilder(beam.run).AddSpan(4000);
  CWnd top;
  ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0));
  CKnuteOpplKBGrafFrame input;
  CTKombKBSnittGrafFrame curves;
  ASSERT_TRUE(input.CreateFrame(&top, {0, 0, 1000, 350}, 1, &beam.doc, kAllEditable));
  ASSERT_TRUE(curves.CreateFrame(&top, {0, 350, 1000, 700}, 2, &beam.doc, 0));
  auto handled = [](CBjelkeGraphicsFrame& frame, UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    return frame.OnUpdateCmdUI(ui) && ui.m_bEnabled;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(handled(input, c.id), c.input) << c.id;
    EXPECT_EQ(handled(curves, c.id), c.curves) << c.id;
  }
  input.DestroyWindow();
  curves.DestroyWindow();
  top.DestroyWindow();
}

}  // namespace
