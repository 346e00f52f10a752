// Edits in the graphic-input window offscreen, by mouse messages and the
// keyboard: a uniform load stretched outward copies itself to each span
// whose middle the mouse passes, a trapezoid's edges dragged with the select
// tool set its start and extent, and the properties of one selected object
// go to every other selected one of its kind in one undo step (several spans
// have none in common; loads of two kinds are not selected together).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_dialogs_ids.h"
#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "engine/statics/beam_loads.h"
#include "framework/graphics/figure.h"
#include "platform/core/resources.h"
#include "tests/beam_ui/dialogs_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

constexpr DWORD kAllEditable = BEAM_VIEW_BEAM_EDITABLE | BEAM_VIEW_LOADS_EDITABLE | BEAM_VIEW_LOADS_SHOWN;
// "Egenskaper...": the property dialogs' undo action, which the copies join.
constexpr UINT kPropertiesAction = IDS_TVX_ACTION_PROPERTIES;

class GraphicEditsTest : public beamdlg::DialogTest {
 protected:
  // Spans of equal length with a load case "G" shown in the load figure.
  void Open(int spans, float length) {
    doc.builder.AddSection("300x600", 180000.0f, 5.4e9f);
    for (int i = 0; i < spans; ++i) doc.builder.AddSpan(length);
    loadCase = doc.builder.AddLoadCase("G");
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0));
    ASSERT_TRUE(frame.CreateFrame(&top, {0, 0, 1000, 700}, 1, &doc, kAllEditable));
    // One pixel is 10 mm of the beam.
    view()->SetPixelsPerMm(10, 10);
    view()->ScrollToDevice(0, 0);
    ASSERT_TRUE(view()->ShowRecord(loadCase));
  }
  void TearDown() override {
    frame.DestroyWindow();
    top.DestroyWindow();
    DialogTest::TearDown();
  }
  CEnkLastKBRec* AddLoad(int kind, int span, float x1, float extent, float q1, float q2 = 0) {
    CEnkLastKBRec* load = CBeamBuilder::AddLoad(loadCase, kind, doc.builder.Span(span), x1, extent, q1, q2);
    doc.GetUndoList()->Clear();
    loads()->RebuildObjects();  // the builder stores without telling the figure
    return load;
  }
  void ClearLoads() {
    loadCase->GetLoads()->RemoveAll(TVX_FIGURE_ROW_FLAGS, nullptr);
    undo()->Clear();
  }
  CKnuteOpplKBGrafView* view() { return frame.GetInputView(); }
  CLoadFigure* loads() { return view()->GetLoadFigure(); }
  CBeamFigure* beam() { return view()->GetBeamFigure(); }
  CTvxUndoList* undo() { return doc.GetUndoList(); }
  int LoadCount() { return loadCase->GetLoads()->GetCount(); }
  CTvxRecord* Load(int i) { return loadCase->GetLoads()->GetRecord(i); }
  float Value(int i, int column) { return Load(i)->GetFloat(column); }
  int SpanOf(int i) {
    for (int s = 0; s < doc.run->GetSpans()->GetCount(); ++s)
      if (Load(i)->GetPtr(CEnkLastTvxRec::colMember) == doc.builder.Span(s)) return s;
    return -1;
  }

  void Send(UINT message, POINT p, WPARAM keys = MK_LBUTTON) {
    view()->SendMessage(message, keys, MAKELPARAM(p.x, p.y));
    QCoreApplication::processEvents();  // the deferred press
  }
  void Click(POINT p, WPARAM keys = 0) {
    Send(WM_MOUSEMOVE, p, keys);
    Send(WM_LBUTTONDOWN, p, MK_LBUTTON | keys);
    Send(WM_LBUTTONUP, p, keys);
  }
  // The middle of a load's symbol on screen (the symbols' screen places are
  // those of their last painting).
  POINT Middle(int row) {
    for (int i = 0; i < loads()->GetLoadCount(); ++i) loads()->GetLoad(i)->RefreshRect();
    CLoadDrawObject* o = loads()->GetLoad(row);
    const CTvxRect r = o->LoadBounds();
    return loads()->FigureToDevice({(r.first.x + r.second.x) / 2, (r.first.y + r.second.y) / 2});
  }
  // Presses a selected load's edge handle and drags the edge at `edgeX`
  // through the stops to the last one (beam x); `during` runs before the
  // release.
  void DragEdge(int row, int handle, float edgeX, const std::vector<float>& stops,
                const std::function<void()>& during = {}) {
    CLoadDrawObject* o = loads()->GetLoad(row);
    o->RefreshRect();
    const RECT h = o->GetHandleRect(handle);
    const POINT press{(h.left + h.right) / 2, (h.top + h.bottom) / 2};
    const int from = loads()->FigureToDevice({edgeX, 0}).x;
    auto at = [&](float x) { return POINT{press.x + loads()->FigureToDevice({x, 0}).x - from, press.y}; };
    Send(WM_MOUSEMOVE, press, 0);
    Send(WM_LBUTTONDOWN, press);
    for (float x : stops) Send(WM_MOUSEMOVE, at(x));
    if (during) during();
    Send(WM_LBUTTONUP, at(stops.back()), 0);
  }

  beamdlg::BeamDocument doc;
  CLastKBRec* loadCase = nullptr;
  CWnd top;
  CKnuteOpplKBGrafFrame frame;
};

// Spans of 2000 mm: span k runs from 2000 k to 2000 (k + 1), its middle at 2000 k + 1000.
TEST_F(GraphicEditsTest, AUniformLoadStretchedOutwardIsCopiedToEachSpanWhoseMiddleTheMousePasses) {
  Open(4, 2000.0f);
  struct Case {
    const char* what;
    int span;    // the uniform load's span
    int handle;  // 3 right edge, 7 left edge
    std::vector<float> stops;
    std::vector<int> copiedTo;
  } cases[] = {
      {"right across two middles", 1, 3, {4300, 4700, 5200, 5800, 6500, 7200, 7500}, {2, 3}},
      {"right, short of the middle", 1, 3, {4300, 4600, 4900}, {}},
      {"left past the first span's middle", 1, 7, {1700, 1300, 900, 600}, {0}},
      {"right from the last span", 3, 3, {8000, 8400, 8800}, {}},
      {"left from the first span", 0, 7, {0, -300, -600}, {}},
      {"inward", 2, 3, {5800, 5200, 4500}, {}},
  };
  for (const Case& c : cases) {
    AddLoad(BEAM_LOAD_UNIFORM, c.span, 0, 0, 12.5f, 12.5f);
    ASSERT_EQ(LoadCount(), 1);
    Click(Middle(0));
    ASSERT_EQ(loads()->GetSelection().size(), 1u) << c.what;
    const float edge = 2000.0f * static_cast<float>(c.handle == 3 ? c.span + 1 : c.span);
    DragEdge(0, c.handle, edge, c.stops);
    ASSERT_EQ(LoadCount(), 1 + static_cast<int>(c.copiedTo.size())) << c.what;
    EXPECT_EQ(SpanOf(0), c.span) << c.what << ": the stretched load stays in its span";
    for (size_t i = 0; i < c.copiedTo.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      EXPECT_EQ(Load(row)->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_UNIFORM) << c.what;
      EXPECT_EQ(SpanOf(row), c.copiedTo[i]) << c.what;
      EXPECT_FLOAT_EQ(Value(row, CEnkLastTvxRec::colValue1), 12.5f) << c.what;
    }
    if (!c.copiedTo.empty()) {
      // The copies of one drag are one undo step.
      undo()->Undo();
      EXPECT_EQ(LoadCount(), 1) << c.what;
    }
    ClearLoads();
  }
}

TEST_F(GraphicEditsTest, ATrapezoidsEdgesDraggedWithTheSelectToolSetItsStartAndExtent) {
  Open(3, 3000.0f);
  struct Case {
    const char* what;
    int span;
    float x1, extent;  // the load as it starts
    int handle;
    float to;  // beam x the edge is dragged to
    int newSpan;
    float newX1, newExtent;
  } cases[] = {
      {"right edge out", 0, 1000, 1000, 3, 2500, 0, 1000, 1500},
      {"right edge in", 0, 1000, 1000, 3, 1500, 0, 1000, 500},
      {"right edge past the beam end", 1, 1000, 1000, 3, 9800, 1, 1000, 5000},
      {"left edge out", 0, 1000, 1000, 7, 500, 0, 500, 1500},
      {"left edge into the span before", 1, 500, 1000, 7, 2000, 0, 2000, 2500},
  };
  for (const Case& c : cases) {
    AddLoad(BEAM_LOAD_TRAPEZOID, c.span, c.x1, c.extent, 20.0f, 30.0f);
    Click(Middle(0));
    ASSERT_EQ(loads()->GetSelection().size(), 1u) << c.what;
    const float start = 3000.0f * static_cast<float>(c.span) + c.x1;
    const float edge = c.handle == 3 ? start + c.extent : start;
    std::string shown;
    DragEdge(0, c.handle, edge, {(edge + c.to) / 2, c.to}, [&] { shown = frame.GetPaneText(5); });
    EXPECT_EQ(SpanOf(0), c.newSpan) << c.what;
    EXPECT_NEAR(Value(0, CEnkLastTvxRec::colX1), c.newX1, 1.0f) << c.what;
    EXPECT_NEAR(Value(0, CEnkLastTvxRec::colExtent), c.newExtent, 1.0f) << c.what;
    // The extent pane follows the drag and is emptied by the release.
    EXPECT_FALSE(shown.empty()) << c.what;
    EXPECT_EQ(frame.GetPaneText(5), "") << c.what;
    // The intensities stay.
    EXPECT_FLOAT_EQ(Value(0, CEnkLastTvxRec::colValue1), 20.0f) << c.what;
    EXPECT_FLOAT_EQ(Value(0, CEnkLastTvxRec::colValue2), 30.0f) << c.what;
    undo()->Undo();
    EXPECT_EQ(SpanOf(0), c.span) << c.what;
    EXPECT_FLOAT_EQ(Value(0, CEnkLastTvxRec::colX1), c.x1) << c.what;
    EXPECT_FLOAT_EQ(Value(0, CEnkLastTvxRec::colExtent), c.extent) << c.what;
    ClearLoads();
  }
}

TEST_F(GraphicEditsTest, TheTypeOfOneOfSeveralSelectedSupportsGoesToAllInOneUndoStep) {
  Open(3, 3000.0f);
  const POINT first = beam()->FigureToDevice({3000.0f, -250.0f});
  const POINT second = beam()->FigureToDevice({6000.0f, -250.0f});
  view()->SetActiveFigure(beam());
  Click(first);
  Click(second, MK_CONTROL);
  ASSERT_EQ(beam()->GetSelection().size(), 2u);
  int shown = 0;
  beamdlg::DialogScript script([&](CDialog& d) {
    ++shown;
    CControlWnd* type = d.GetControl(IDC_BEAM_SUPPORT_TYPE);
    type->SetCurSel(2);  // "Søyle under"
    type->Notify(CBN_SELCHANGE);
    return beamdlg::PressOkElseCancel(d);
  });
  Send(WM_KEYDOWN, {0, 0}, VK_RETURN);
  ASSERT_EQ(shown, 1);
  for (int i : {1, 2}) EXPECT_EQ(doc.builder.Support(i)->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_COLUMN_BELOW);
  for (int i : {0, 3}) EXPECT_EQ(doc.builder.Support(i)->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_FREE);
  for (int i : {1, 2}) EXPECT_EQ(beam()->GetSupport(i)->m_nType, BEAM_SUPPORT_COLUMN_BELOW) << "the symbols follow";
  EXPECT_TRUE(doc.UndoIsIdle());
  ASSERT_EQ(undo()->GetUndoCount(), 1);
  EXPECT_EQ(undo()->GetUndoNameId(), kPropertiesAction);
  undo()->Undo();
  for (int i : {1, 2}) EXPECT_EQ(doc.builder.Support(i)->GetInt(CKnuteOpplKBElem::colType), BEAM_SUPPORT_FREE);
}

TEST_F(GraphicEditsTest, TheValuesOfOneOfSeveralSelectedLoadsGoToTheOthersInOneUndoStep) {
  // Loads of one kind are selected together (the figure refuses a mixed
  // selection); the edited one is clicked last, so that it is the active one.
  Open(3, 3000.0f);
  struct Load {
    float q1, q2, extent;
  };
  struct Case {
    const char* what;
    int kind;
    const char *q1, *q2, *extent;  // typed into the dialog (null: left)
    Load other;                    // the other selected load afterwards
  } cases[] = {
      {"uniform loads", BEAM_LOAD_UNIFORM, "12,5", nullptr, nullptr, {12.5f, 12.5f, 0}},
      {"point loads", BEAM_LOAD_POINT, "7", nullptr, nullptr, {7, 0, 0}},
      // A trapezoid's extent and q2 go along with q1; the other keeps its start.
      {"trapezoid loads", BEAM_LOAD_TRAPEZOID, "7", "-9", "1500", {7, -9, 1500}},
  };
  for (const Case& c : cases) {
    const bool trapezoid = c.kind == BEAM_LOAD_TRAPEZOID;
    AddLoad(c.kind, 0, 500, trapezoid ? 2000.0f : 0.0f, 10.0f, trapezoid ? 20.0f : (c.kind ? 0.0f : 10.0f));
    AddLoad(c.kind, 2, 1000, trapezoid ? 1000.0f : 0.0f, 30.0f, trapezoid ? 40.0f : (c.kind ? 0.0f : 30.0f));
    view()->SetActiveFigure(loads());
    Click(Middle(1));
    Click(Middle(0), MK_CONTROL);
    ASSERT_EQ(loads()->GetSelection().size(), 2u) << c.what;
    ASSERT_EQ(loads()->GetActiveObject(), loads()->GetLoad(0)) << c.what;
    int shown = 0;
    beamdlg::DialogScript script([&](CDialog& d) {
      ++shown;
      d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY1, c.q1);
      if (c.q2) d.SetDlgItemText(IDC_BEAM_LOAD_INTENSITY2, c.q2);
      if (c.extent) d.SetDlgItemText(IDC_BEAM_LOAD_EXTENT, c.extent);
      return beamdlg::PressOkElseCancel(d);
    });
    Send(WM_KEYDOWN, {0, 0}, VK_RETURN);
    ASSERT_EQ(shown, 1) << c.what;
    for (int row : {0, 1}) {
      EXPECT_FLOAT_EQ(Value(row, CEnkLastTvxRec::colValue1), c.other.q1) << c.what << " row " << row;
      EXPECT_FLOAT_EQ(loads()->GetLoad(row)->m_q1, c.other.q1) << c.what << " row " << row << ": the symbol follows";
      if (trapezoid) {
        EXPECT_FLOAT_EQ(Value(row, CEnkLastTvxRec::colValue2), c.other.q2) << c.what << " row " << row;
        EXPECT_FLOAT_EQ(Value(row, CEnkLastTvxRec::colExtent), c.other.extent) << c.what << " row " << row;
        EXPECT_FLOAT_EQ(loads()->GetLoad(row)->m_extent, c.other.extent) << c.what << " row " << row;
      }
    }
    // Each load stays where it was.
    EXPECT_EQ(SpanOf(1), 2) << c.what;
    EXPECT_FLOAT_EQ(Value(1, CEnkLastTvxRec::colX1), 1000.0f) << c.what;
    EXPECT_TRUE(doc.UndoIsIdle());
    ASSERT_EQ(undo()->GetUndoCount(), 1) << c.what;
    EXPECT_EQ(undo()->GetUndoNameId(), kPropertiesAction) << c.what;
    undo()->Undo();
    EXPECT_FLOAT_EQ(Value(0, CEnkLastTvxRec::colValue1), 10.0f) << c.what;
    EXPECT_FLOAT_EQ(Value(1, CEnkLastTvxRec::colValue1), 30.0f) << c.what;
    ClearLoads();
  }
}

// Properties go to several objects only where they have them in common:
// several spans open no dialog, and a load of another kind does not join a
// selection of loads.
TEST_F(GraphicEditsTest, SeveralSpansOpenNoPropertiesAndLoadsOfTwoKindsAreNotSelectedTogether) {
  Open(3, 3000.0f);
  view()->SetActiveFigure(beam());
  Click(beam()->FigureToDevice({1500.0f, -75.0f}));
  Click(beam()->FigureToDevice({4500.0f, -75.0f}), MK_CONTROL);
  ASSERT_EQ(beam()->GetSelection().size(), 2u);
  EXPECT_FALSE(beam()->CanShowProperties());
  int shown = 0;
  {
    beamdlg::DialogScript script([&](CDialog& d) {
      ++shown;
      return beamdlg::PressOkElseCancel(d);
    });
    Send(WM_KEYDOWN, {0, 0}, VK_RETURN);
  }
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(undo()->GetUndoCount(), 0);

  AddLoad(BEAM_LOAD_UNIFORM, 0, 0, 0, 10.0f, 10.0f);
  AddLoad(BEAM_LOAD_POINT, 2, 1500, 0, 20.0f);
  view()->SetActiveFigure(loads());
  Click(Middle(0));
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText(TvxLoadString(IDS_TVX_MIXED_SELECTION));
    Click(Middle(1), MK_CONTROL);
  }
  ASSERT_EQ(loads()->GetSelection().size(), 1u);
  EXPECT_EQ(loads()->GetSelection().front(), loads()->GetLoad(0));
}

// One click on a span, on the beam itself, puts a uniform load on that span,
// as a click above it in the loads' space does.
TEST_F(GraphicEditsTest, OneClickOnASpanAddsTheUniformLoadToIt) {
  Open(3, 3000.0f);
  view()->SetActiveFigure(loads());
  frame.OnCmdMsg(ID_BEAM_TOOL_UNIFORM_LOAD);
  Click(beam()->FigureToDevice({4500.0f, -75.0f}));
  ASSERT_EQ(LoadCount(), 1);
  EXPECT_EQ(Load(0)->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_UNIFORM);
  EXPECT_EQ(SpanOf(0), 1);
  Click(loads()->FigureToDevice({7500.0f, 300.0f}));
  ASSERT_EQ(LoadCount(), 2);
  EXPECT_EQ(SpanOf(1), 2);
}

TEST_F(GraphicEditsTest, APointLoadAddedAfterAUniformLoadKeepsItsPlaceInItsSpan) {
  Open(2, 6000.0f);
  view()->SetActiveFigure(loads());
  frame.OnCmdMsg(ID_BEAM_TOOL_UNIFORM_LOAD);
  Click(loads()->FigureToDevice({3000.0f, 300.0f}));
  frame.OnCmdMsg(ID_BEAM_TOOL_POINT_LOAD);
  Click(loads()->FigureToDevice({8950.0f, 300.0f}));
  ASSERT_EQ(LoadCount(), 2);
  EXPECT_EQ(Load(1)->GetInt(CEnkLastTvxRec::colType), BEAM_LOAD_POINT);
  EXPECT_EQ(SpanOf(1), 1);
  EXPECT_NEAR(Value(1, CEnkLastTvxRec::colX1), 2950.0f, 1.0f);
  EXPECT_NEAR(loads()->GetLoad(1)->m_x1, 2950.0f, 1.0f) << "the symbol stands where the load is";
}

}  // namespace
