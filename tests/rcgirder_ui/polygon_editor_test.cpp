// The polygon cross-section editor: the corner points of the first polygon
// geometry in a coordinate figure, points inserted in order with the insert
// tool and taken back by undo, the tool commands and the status panes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <utility>

#include "framework/records/undo.h"
#include "programs/rcgirder/ui/rcg_polygon_editor.h"
#include "tests/rcgirder_ui/rcgui_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace {

// Each test calls Open first. It fills the document, creates a parent window and then the frame on
// that document, and sets a fixed scale and scroll position so that figure coordinates map to
// known pixels. The view, figure and points helpers read through the frame and the polygon, so
// they hold nothing of their own. Presses and grid changes are sent as window messages, and the
// tests compare the point records with the figure's objects and selection.
class PolygonEditor : public rcgui::WindowTest {
 protected:
  void Open(bool withPolygon) {
    if (withPolygon) {
      polygon = g.AddSection<CBVBjeTGTvxRec>(BET_GEOM_POLYGON);
      ASSERT_NE(polygon, nullptr);
      // A rectangle of 300 x 600 mm, corner by corner.
      if (points()->GetCount() == 0)
        for (auto [z, y] : {std::pair{0.0f, 0.0f}, {300.0f, 0.0f}, {300.0f, 600.0f}, {0.0f, 600.0f}}) {
          // Append gives a position in the list, which GetAt turns into the record. The record
          // keeps z in column 0 and y in column 1.
          CTvxRecord* point = CTvxRecordList::GetAt(points()->Append(nullptr, 0, nullptr));
          point->StoreFloat(z, 0);
          point->StoreFloat(y, 1);
        }
    }
    // Drops whatever the set-up left in the undo list, so that a test counts its own steps only.
    g.doc.GetUndoList()->Clear();
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0));
    ASSERT_TRUE(frame.CreateFrame(&top, {0, 0, 900, 700}, 1, &g.doc, 0));
    // One pixel is one millimetre.
    view()->SetPixelsPerMm(10, 10);
    view()->ScrollToDevice(0, 0);
  }
  void TearDown() override {
    // The frame is a child of top, so it goes first.
    frame.DestroyWindow();
    top.DestroyWindow();
  }
  CBVBjeTGB1GrafView* view() { return frame.GetPolygonView(); }
  CCoorFigureEx* figure() { return view()->GetFigure(); }
  // Null when Open was called without a polygon; such a test must not read the points.
  CTvxRecordList* points() { return polygon ? polygon->GetPointList() : nullptr; }
  void Click(POINT p) {
    view()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    // Without this turn of the event loop the button would come up before the press had been
    // handled.
    QCoreApplication::processEvents();  // the deferred press
    view()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    QCoreApplication::processEvents();
  }
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    frame.OnUpdateCmdUI(ui);
    return ui.m_bEnabled;
  }

  // Members are destroyed in reverse order, so the document here outlives the frame that was
  // created on it.
  rcgui::Girder g{1};
  CBVBjeTGTvxRec* polygon = nullptr;
  CWnd top;
  CBVBjeTGB1GrafFrame frame;
};

TEST_F(PolygonEditor, TheInsertToolAddsCornersInOrderAndUndoTakesThemBack) {
  Open(true);
  const int before = points()->GetCount();
  // Start from the last corner, so the new ones follow it.
  if (before > 0) figure()->Select(figure()->GetPoint(before - 1), false, true);
  ASSERT_TRUE(frame.OnCmdMsg(ID_RCG_POLYGON_INSERT));
  EXPECT_EQ(frame.GetToolMode(), 2);
  // Each press lies 10 mm off a grid crossing in both directions, so only snapping gives the
  // expected values: 410 becomes 400 and 1190 becomes 1200, while 890 and 910 both become 900.
  const POINT presses[] = {figure()->FigureToDevice({410, 1190}), figure()->FigureToDevice({890, 1210}),
                           figure()->FigureToDevice({910, 1490})};
  for (const POINT& p : presses) Click(p);
  ASSERT_EQ(points()->GetCount(), before + 3);
  // Snapped to the 100 mm grid, in the order pressed: z in column 0, y in 1.
  const float expected[][2] = {{400, 1200}, {900, 1200}, {900, 1500}};
  for (int i = 0; i < 3; ++i) {
    CTvxRecord* point = points()->GetRecord(before + i);
    EXPECT_FLOAT_EQ(point->GetFloat(0), expected[i][0]) << i;
    EXPECT_FLOAT_EQ(point->GetFloat(1), expected[i][1]) << i;
  }
  // The figure holds one object for each corner, so it must grow and shrink with the list.
  EXPECT_EQ(figure()->GetObjectCount(), before + 3);
  // Activated, the frame centres the points.
  view()->PositionContent();
  rcgui::Painted(frame, "rcg-polygon-editor.png");
  // Puts back the scroll position that PositionContent may have changed for the picture.
  view()->ScrollToDevice(0, 0);
  CTvxUndoList* undo = g.doc.GetUndoList();
  // Each click is an undo step of its own: three steps, and the first Undo takes back just the
  // last corner.
  ASSERT_EQ(undo->GetUndoCount(), 3);
  undo->Undo();
  EXPECT_EQ(points()->GetCount(), before + 2);
  undo->Undo();
  undo->Undo();
  EXPECT_EQ(points()->GetCount(), before);
  EXPECT_EQ(figure()->GetObjectCount(), before);
}

TEST_F(PolygonEditor, ChoosingTheInsertToolClearsASelectionOfSeveralPoints) {
  Open(true);
  ASSERT_GE(points()->GetCount(), 2);
  figure()->Select(figure()->GetPoint(0), false, true);
  // With true as the second argument the point joins the selection instead of replacing it, which
  // gives the two selected points checked next.
  figure()->Select(figure()->GetPoint(1), true, true);
  ASSERT_EQ(figure()->GetSelection().size(), 2u);
  frame.OnCmdMsg(ID_RCG_POLYGON_INSERT);
  EXPECT_TRUE(figure()->GetSelection().empty());
  // One selected point stays selected.
  figure()->Select(figure()->GetPoint(0), false, true);
  frame.OnCmdMsg(ID_RCG_POLYGON_SELECT);
  EXPECT_EQ(frame.GetToolMode(), 1);
  frame.OnCmdMsg(ID_RCG_POLYGON_INSERT);
  EXPECT_EQ(figure()->GetSelection().size(), 1u);
}

TEST_F(PolygonEditor, WithoutAPolygonTheFigureIsEmptyAndInsertingIsDisabled) {
  Open(false);
  EXPECT_EQ(frame.GetToolMode(), 1);
  EXPECT_EQ(figure()->GetObjectCount(), 0);
  EXPECT_FALSE(Enabled(ID_RCG_POLYGON_INSERT));
  EXPECT_TRUE(Enabled(ID_RCG_POLYGON_SELECT));
}

TEST_F(PolygonEditor, TheCornerGridSelectsItsPointAndOtherGridsChangeNothing) {
  Open(true);
  ASSERT_GE(points()->GetCount(), 2);
  CTvxRecord* second = points()->GetRecord(1);
  // The message carries the record of the current row in WPARAM and the grid's id in LPARAM.
  EXPECT_EQ(view()->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(second), IDC_RCG_POLYGON_POINTS_GRID),
            1);
  EXPECT_EQ(figure()->GetSelection(), (std::vector<CTvxDrawObject*>{figure()->GetPoint(1)}));
  // Another grid's id still gives 1 but leaves the selection alone. The polygon's own record,
  // which is not a corner, gives 0 from the corner grid.
  EXPECT_EQ(view()->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(second), 2066), 1);
  EXPECT_EQ(view()->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(polygon), IDC_RCG_POLYGON_POINTS_GRID),
            0);
  EXPECT_EQ(figure()->GetSelection(), (std::vector<CTvxDrawObject*>{figure()->GetPoint(1)}));
}

TEST_F(PolygonEditor, TheStatusBarShowsTheCursorInWholeMillimetres) {
  Open(true);
  // The point goes from figure to device coordinates here and back again in UpdateRulers, so the
  // panes must show the numbers put in: z in pane 1 and y in pane 3.
  const POINT p = figure()->FigureToDevice({250.0f, 1234.0f});
  frame.UpdateRulers(0, p.x, p.y);
  EXPECT_EQ(frame.GetPaneText(1), "250");
  EXPECT_EQ(frame.GetPaneText(3), "1234");
  EXPECT_EQ(frame.GetPaneText(0), "Z-koord:");
}

}  // namespace
