// Figures headless: mapping and extents, hit tests and handles, selection
// rules, rubber band, tab order, drags with move restrictions and snapping,
// and deletion of a marked set with undo.
#include <gtest/gtest.h>

#include "framework/records/framework_messages.h"
#include "platform/core/resources.h"
#include "tests/graphics/figure_fixture.h"
#include "tests/support/scripted_message_box.h"

using namespace figfix;

namespace {

POINT Pt(LONG x, LONG y) { return {x, y}; }

// ---------------------------------------------------------------------------
// Coordinates

TEST(FigureMapping, FigureWorldAndDeviceAgree) {
  // No view is needed here: these two mappings use only the figure's own placement and extent.
  CTvxFigure figure;
  figure.SetPlacement(100, 200, 2000, 1000);
  figure.SetExtent(1000, 500, 10, 20);
  const CTvxPoint w = figure.FigureToWorld({90, 30});
  // (90 + 10) * 2000 / 1000 + 100 and (30 + 20) * 1000 / 500 + 200.
  EXPECT_FLOAT_EQ(w.x, 300);
  EXPECT_FLOAT_EQ(w.y, 300);
  // The inverse: (300 - 100) * 1000 / 2000 - 10 = 90 and (300 - 200) * 500 / 1000 - 20 = 30.
  const CTvxPoint back = figure.WorldToFigure(w);
  EXPECT_FLOAT_EQ(back.x, 90);
  EXPECT_FLOAT_EQ(back.y, 30);

  Fixture fx;
  fx.Show();
  const POINT d = fx.figure->FigureToDevice({250, 900});
  EXPECT_EQ(d.x, 250);
  EXPECT_EQ(d.y, 100);  // y up in the figure, down on the device
  // A size has no origin, so only the scale and the direction apply: 40 up becomes -40 on the
  // device.
  const POINT s = fx.figure->FigureSizeToDevice({30, 40});
  EXPECT_EQ(s.x, 30);
  EXPECT_EQ(s.y, -40);
}

TEST(FigureExtents, DrawnBoundsGrowTheExtentByATenth) {
  Fixture fx;
  fx.Show();
  // The arguments are x from, x to, y from, y to and the mirror switch. A bound of 1000 plus a
  // tenth gives 1100, and the placement and the view's world grow along with it.
  fx.figure->ExtendBounds(0, 1000, 0, 0, false);
  EXPECT_FLOAT_EQ(fx.figure->m_extent.width, 1100);
  EXPECT_FLOAT_EQ(fx.figure->m_placementSize.width, 1100);
  EXPECT_GE(fx.view->m_fWorldWidth, 1100);
  // Inside the extent nothing more changes.
  fx.figure->ExtendBounds(10, 500, 0, 0, false);
  EXPECT_FLOAT_EQ(fx.figure->m_extent.width, 1100);
}

TEST(FigureExtents, NegativeBoundsMoveTheOffsetAndMirrorTurnsY) {
  Fixture fx;
  fx.Show();
  // The margin of a tenth applies below zero as well: 100 becomes an offset of 110, and 200 one of
  // 220.
  fx.figure->ExtendBounds(-100, 0, -200, 0, false);
  EXPECT_FLOAT_EQ(fx.figure->m_offset.x, 110);
  EXPECT_FLOAT_EQ(fx.figure->m_offset.y, 220);
  CTvxFigure mirrored;
  mirrored.ExtendBounds(0, 0, 50, -30, true);
  EXPECT_FLOAT_EQ(mirrored.m_bounds.second.y, 0);  // -y1 = -50 raises nothing
  EXPECT_FLOAT_EQ(mirrored.m_bounds.first.y, 0);
  // Mirroring negates y and so swaps the roles of the two bounds: y1 = -70 gives the upper bound
  // 70, y2 = 40 the lower bound -40. In the call before, -y2 = 30 was not below 0, so the lower
  // bound stayed.
  mirrored.ExtendBounds(0, 0, -70, 40, true);
  EXPECT_FLOAT_EQ(mirrored.m_bounds.second.y, 70);
  EXPECT_FLOAT_EQ(mirrored.m_bounds.first.y, -40);
}

TEST(FigureGrid, LinesAtMultiplesOfTheSpacingInsideTheView) {
  Fixture fx;
  fx.Show();
  fx.view->m_nOptions = TVX_VIEW_HORZ_GRID | TVX_VIEW_VERT_GRID;
  fx.view->m_fGridSpacing = 100;
  std::vector<int> xs, ys;
  fx.figure->GridLines(xs, ys);
  // Visible x 0..500: 0, 100, .., 500; visible y 1000 down to 500.
  EXPECT_EQ(xs, (std::vector<int>{0, 100, 200, 300, 400, 500}));
  EXPECT_EQ(ys, (std::vector<int>{0, 100, 200, 300, 400, 500}));
  fx.view->m_nOptions = TVX_VIEW_VERT_GRID;
  // ys still holds six lines from the first call, so finding it empty shows that GridLines drops
  // old contents.
  fx.figure->GridLines(xs, ys);
  EXPECT_TRUE(ys.empty());
}

// ---------------------------------------------------------------------------
// Hit tests and handles

TEST(FigureHitTest, NearestCentreWinsAndTiesGoToTheFirst) {
  Fixture fx;
  fx.Add(100, 900);  // box 90..110, 90..110 on the device
  fx.Add(115, 900);  // box 105..125
  fx.Add(100, 900);  // same as the first
  fx.Show();
  struct Case {
    POINT p;
    int row;
  } cases[] = {{Pt(106, 100), 0}, {Pt(109, 100), 1}, {Pt(120, 100), 1}, {Pt(300, 300), -1}};
  // The centres lie at x 100, 115 and 100. At 106 the distances are 6 and 9, so row 0 wins, and
  // row 2 ties with it but comes later. At 109 they are 9 and 6, so row 1 wins. At 120 only row 1
  // contains the point.
  for (const Case& c : cases) {
    CTvxDrawObject* hit = fx.figure->HitTest(c.p);
    EXPECT_EQ(hit ? hit->m_pOwner->GetIndex() : -1, c.row) << c.p.x;
  }
}

TEST(FigureHandles, SquaresAroundTheRectangleAndTheirHits) {
  // The handle size is shared between tests, so it is reset before the fixed coordinates below
  // rely on it.
  TvxResetHandleSize();
  CTvxDrawObject o(0xFF | TVX_DRAW_MOVE_RIGHT, 0);
  o.m_rect = {100, 100, 200, 150};
  const int s = TvxHandleSize();
  ASSERT_EQ(s, 5);
  struct Case {
    int handle;
    LONG x, y;
  } cases[] = {{0, 95, 95},   {1, 147, 95}, {2, 200, 95}, {3, 200, 122}, {4, 200, 150},
               {5, 147, 150}, {6, 95, 150}, {7, 95, 122}, {8, 147, 122}};
  // Left and top squares lie outside the rectangle, 100 - 5 = 95, while right and bottom ones
  // start on its edge. Middle ones are centred with the half dropped: (100 + 200 - 5) / 2 = 147
  // and (100 + 150 - 5) / 2 = 122.
  for (const Case& c : cases) {
    const POINT p = o.GetHandlePoint(c.handle);
    EXPECT_EQ(p.x, c.x) << c.handle;
    EXPECT_EQ(p.y, c.y) << c.handle;
  }
  EXPECT_EQ(o.HitTestHandle(Pt(96, 96), true), 0);
  EXPECT_EQ(o.HitTestHandle(Pt(202, 152), true), 4);
  EXPECT_EQ(o.HitTestHandle(Pt(150, 130), true), TVX_HANDLE_MOVE);
  // With false the squares are not tried, and (96, 96) is outside the rectangle itself. A point
  // inside still answers as a move, as the next line shows.
  EXPECT_EQ(o.HitTestHandle(Pt(96, 96), false), -1);
  EXPECT_EQ(o.HitTestHandle(Pt(150, 130), false), TVX_HANDLE_MOVE);
  // Each low bit enables the handle of the same number, so 0x08 leaves handle 3 alone, and no move
  // flag is set.
  CTvxDrawObject fixed(0x08, 0);
  fixed.m_rect = o.m_rect;
  EXPECT_EQ(fixed.HitTestHandle(Pt(96, 96), true), -1);    // handle 0 not enabled
  EXPECT_EQ(fixed.HitTestHandle(Pt(150, 130), true), -1);  // not movable
  EXPECT_EQ(fixed.HitTestHandle(Pt(201, 123), true), 3);
  EXPECT_EQ(o.GetHandleCursor(2), TVX_CURSOR_SIZE_NESW);
  EXPECT_EQ(o.GetHandleCursor(8), TVX_CURSOR_MOVE);
}

TEST(FigureHandles, ZeroWidthQueryIsWidenedByOnePixel) {
  CTvxDrawObject o;
  o.m_rect = {10, 10, 20, 20};
  // The query from 15 to 15 counts as 15 to 16 and so overlaps the box.
  EXPECT_TRUE(o.IntersectsRect({15, 0, 15, 30}));
  EXPECT_TRUE(o.IntersectsRect({30, 30, 5, 5}));  // reversed corners
  // Widened to 20..21 this query only touches the box, whose right edge at 20 is not part of it.
  EXPECT_FALSE(o.IntersectsRect({20, 0, 20, 30}));
}

// ---------------------------------------------------------------------------
// Selection

TEST(FigureSelection, SelectSyncsTheRowsAndKeepsOneActive) {
  Fixture fx;
  for (int i = 0; i < 3; ++i) fx.Add(100.0f + 100 * i, 900);
  fx.Show();
  // The second argument decides between replacing the selection (false) and adding to it (true);
  // the object selected last becomes the active one.
  fx.figure->Select(fx.Box(1), false, true);
  fx.figure->Select(fx.Box(2), true, true);
  EXPECT_EQ(fx.figure->GetSelection().size(), 2u);
  EXPECT_EQ(fx.figure->GetActive(), fx.Box(2));
  EXPECT_EQ(fx.view->selectedRecords, (std::vector<CTvxRecord*>{fx.At(1), fx.At(2)}));
  fx.figure->Select(fx.Box(0), false, true);
  EXPECT_EQ(fx.figure->GetSelection(), (std::vector<CTvxDrawObject*>{fx.Box(0)}));
  fx.figure->Deselect(fx.Box(0));
  EXPECT_EQ(fx.figure->GetActive(), nullptr);
  // Each suspension of painting made during these calls must have been ended again.
  EXPECT_EQ(fx.view->GetSuspendCount(), 0);
}

TEST(FigureSelection, AddingAnotherKindKeepsTheSelectionAndSaysSo) {
  Fixture fx;
  fx.Add(100, 900);
  fx.Add(200, 900);
  fx.Show();
  fx.figure->other = {false, true};
  // MakeObject reads other only while building, and Show has already built both rows as PointBox,
  // so the objects must be made again.
  fx.figure->RebuildObjects();
  fx.figure->Select(fx.Box(0), false, false);
  tvxtest::ScriptedMessageBox boxes;
  // The expected text has to be set up before the Select that brings up the message.
  boxes.ExpectText(TvxLoadString(IDS_TVX_MIXED_SELECTION));
  fx.figure->Select(fx.Box(1), true, false);
  EXPECT_EQ(fx.figure->GetSelection(), (std::vector<CTvxDrawObject*>{fx.Box(0)}));
  ASSERT_EQ(fx.view->releases.size(), 1u);
  EXPECT_EQ(fx.view->releases[0].x, 200);  // the pending gesture ends at the object's centre
  // Without add the other kind replaces the selection.
  fx.figure->Select(fx.Box(1), false, false);
  EXPECT_EQ(fx.figure->GetSelection(), (std::vector<CTvxDrawObject*>{fx.Box(1)}));
}

TEST(FigureSelection, RubberBandTakesSelectableObjectsOfTheFirstKind) {
  Fixture fx;
  for (int i = 0; i < 4; ++i) fx.Add(100.0f + 100 * i, 900);
  fx.Show();
  fx.figure->flags = {TVX_DRAW_SELECTABLE, 0, TVX_DRAW_SELECTABLE, TVX_DRAW_SELECTABLE};
  fx.figure->other = {false, false, false, true};
  fx.figure->RebuildObjects();
  // The band covers all four boxes, 90 to 410 across. Row 0 fixes the kind, row 1 drops out
  // because it has no flags, and row 3 because it is an OtherBox.
  fx.figure->SelectObjectsInRect({50, 50, 450, 150}, false, true);
  EXPECT_EQ(fx.figure->GetSelection(), (std::vector<CTvxDrawObject*>{fx.Box(0), fx.Box(2)}));
  // A band that misses everything clears the old selection without add.
  fx.figure->SelectObjectsInRect({0, 300, 10, 310}, false, true);
  EXPECT_TRUE(fx.figure->GetSelection().empty());
}

TEST(FigureSelection, TabWalksSelectableObjectsAndWraps) {
  Fixture fx;
  for (int i = 0; i < 4; ++i) fx.Add(100.0f + 100 * i, 900);
  fx.Show();
  fx.figure->flags = {TVX_DRAW_SELECTABLE, 0, TVX_DRAW_SELECTABLE, TVX_DRAW_SELECTABLE};
  fx.figure->RebuildObjects();
  // With nothing selected yet, the walk starts at the first selectable object.
  EXPECT_EQ(fx.view->SelectNextObject(), fx.Box(0));
  EXPECT_EQ(fx.view->SelectNextObject(), fx.Box(2));  // row 1 is not selectable
  EXPECT_EQ(fx.view->SelectNextObject(), fx.Box(3));
  EXPECT_EQ(fx.view->SelectNextObject(), fx.Box(0));      // wraps
  EXPECT_EQ(fx.view->SelectPreviousObject(), fx.Box(3));  // Shift+Tab from the first
  // Each step replaces the selection, so five steps leave one object marked.
  EXPECT_EQ(fx.figure->GetSelection(), (std::vector<CTvxDrawObject*>{fx.Box(3)}));
}

TEST(FigureSelection, SelectRecordFromElsewhereDoesNotEchoBack) {
  Fixture fx;
  fx.Add(100, 900);
  fx.Add(200, 900);
  fx.Show();
  // The log must stay empty: the record came from outside, and reporting it back could send the
  // selection round in circles.
  fx.figure->SelectRecord(fx.At(1));
  EXPECT_EQ(fx.figure->GetActive(), fx.Box(1));
  EXPECT_TRUE(fx.view->selectedRecords.empty());
  fx.figure->SelectRecord(nullptr);
  EXPECT_TRUE(fx.figure->GetSelection().empty());
}

// ---------------------------------------------------------------------------
// Drags

TEST(FigureDrag, RestrictedObjectsIgnoreForbiddenDirections) {
  struct Case {
    int flags;
    POINT delta;
    float x, y;  // where the point ends
  } cases[] = {
      {TVX_DRAW_MOVABLE, Pt(30, -20), 130, 920},
      {TVX_DRAW_MOVE_RIGHT, Pt(30, -20), 130, 900},
      {TVX_DRAW_MOVE_RIGHT, Pt(-30, 0), 100, 900},
      {TVX_DRAW_MOVE_UP | TVX_DRAW_MOVE_DOWN, Pt(30, 20), 100, 880},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so every drag starts from (100, 900).
    Fixture fx;
    fx.Add(100, 900);
    fx.Show();
    // Without snapping a pixel of drag is exactly one unit. Up on the device is negative, so a
    // delta of -20 raises y from 900 to 920.
    fx.view->m_bSnap = false;
    fx.figure->flags = {TVX_DRAW_SELECTABLE | c.flags};
    fx.figure->RebuildObjects();
    // Fetched after the rebuild, which makes new boxes.
    CTvxDrawObject* box = fx.Box(0);
    fx.figure->Select(box, false, false);
    fx.figure->BeginDragFeedback(box, false);
    fx.figure->DragFeedback(box, c.delta);
    // The delta is the whole way since the start, not a further step: 30 in both calls ends at
    // 130, not 160.
    fx.figure->EndDrag(box, c.delta);
    EXPECT_FLOAT_EQ(fx.At(0)->m_x, c.x) << c.flags;
    EXPECT_FLOAT_EQ(fx.At(0)->m_y, c.y) << c.flags;
  }
}

TEST(FigureDrag, FocusRectanglesAreErasedByDrawingThemAgain) {
  Fixture fx;
  fx.Add(100, 900);
  fx.Show();
  CTvxDrawObject* box = fx.Box(0);
  fx.figure->Select(box, false, false);
  fx.figure->BeginDragFeedback(box, false);
  fx.figure->DragFeedback(box, Pt(5, 0));
  fx.figure->EndDrag(box, Pt(5, 0));
  const RECT a{90, 90, 110, 110}, b{95, 90, 115, 110};
  // Drawing a focus rectangle inverts pixels, so a second drawing removes it. The start draws a,
  // the feedback erases a and draws b, and the end erases b.
  EXPECT_EQ(fx.view->focusRects, (std::vector<RECT>{a, a, b, b}));
}

TEST(FigureDrag, SnappedMoveXLandsOnTheGrid) {
  Fixture fx;
  fx.Add(100, 900);
  fx.Show();
  fx.figure->kind = TVX_KIND_SNAP_MOVE_X;
  fx.figure->RebuildObjects();
  // Snapping is left on, as it is by default. The left edge at 150 lies midway between 100 and
  // 200, and ties go up.
  fx.view->m_fGridSpacing = 100;
  CTvxDrawObject* box = fx.Box(0);
  fx.figure->Select(box, false, false);
  fx.figure->BeginDragFeedback(box, false);
  // The box's left edge goes from 90 to 150: snapped to 200, x moves by 110.
  fx.figure->DragFeedback(box, Pt(60, 0));
  fx.figure->EndDrag(box, Pt(60, 0));
  EXPECT_FLOAT_EQ(fx.At(0)->m_x, 210);
}

TEST(FigureDrag, OneMoveOfTwoColumnsIsOneUndoStep) {
  Fixture fx;
  fx.Add(100, 900);
  fx.Show();
  fx.view->m_bSnap = false;
  CTvxUndoList* undo = fx.doc.GetUndoList();
  {
    // MoveData writes x and y with separate SetValue calls; the scope joins them into one step and
    // must close before the steps are counted.
    CTvxUndoActionScope action(undo, IDS_TVX_ACTION_GRAPHIC_EDIT);
    // The target is the box's top left corner on the device. From (90, 90) to (120, 70) is 30
    // right and 20 up, hence 130 and 920.
    fx.Box(0)->MoveTo(Pt(120, 70));
  }
  EXPECT_FLOAT_EQ(fx.At(0)->m_x, 130);
  EXPECT_FLOAT_EQ(fx.At(0)->m_y, 920);
  ASSERT_EQ(undo->GetUndoCount(), 1);
  undo->Undo();
  EXPECT_FLOAT_EQ(fx.At(0)->m_x, 100);
  EXPECT_FLOAT_EQ(fx.At(0)->m_y, 900);
}

// ---------------------------------------------------------------------------
// Deletion and enabling

TEST(FigureDelete, MarkedObjectsGoInOneNamedStepThatUndoBringsBack) {
  Fixture fx;
  for (int i = 0; i < 5; ++i) fx.Add(100.0f + 50 * i, 900);
  fx.Show();
  fx.figure->Select(fx.Box(0), false, false);
  fx.figure->Select(fx.Box(2), true, false);
  fx.figure->Select(fx.Box(4), true, false);
  // DeleteObjectData looks up the row afresh for each object, so the figure's objects must shrink
  // together with the list. Of 100, 150, 200, 250 and 300, the rows at 150 and 250 remain.
  fx.figure->DeleteSelected();
  ASSERT_EQ(fx.points().GetCount(), 2);
  EXPECT_FLOAT_EQ(fx.At(0)->m_x, 150);
  EXPECT_FLOAT_EQ(fx.At(1)->m_x, 250);
  CTvxUndoList* undo = fx.doc.GetUndoList();
  ASSERT_EQ(undo->GetUndoCount(), 1);
  EXPECT_EQ(undo->GetUndoNameId(), IDS_TVX_ACTION_DELETE_MARKED);
  EXPECT_EQ(fx.view->GetSuspendCount(), 0);
  bool begun = false, ended = false;
  // The log may hold other messages too, so both flags are gathered over all of it.
  for (const auto& m : fx.doc.messages) {
    begun |= m.message == TVX_MSG_BEGIN_BULK && m.lParam == 8;
    ended |= m.message == TVX_MSG_END_BULK && m.lParam == 8;
  }
  EXPECT_TRUE(begun && ended);
  undo->Undo();
  ASSERT_EQ(fx.points().GetCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(fx.At(i)->m_x, 100.0f + 50 * i);
  // Undo must bring back the boxes as well as the records, without a call to RebuildObjects here.
  EXPECT_EQ(fx.figure->GetObjectCount(), 5);
}

TEST(FigureDelete, InsertAndDeleteNeedASelectionOnceThereAreObjects) {
  Fixture fx;
  fx.Show();
  EXPECT_TRUE(fx.figure->CanInsert(-1));  // no objects yet
  EXPECT_FALSE(fx.figure->CanDelete(0));
  fx.Add(100, 900);
  // Add sets the coordinates directly in the record, so the box is built anew from them.
  fx.figure->RebuildObjects();
  EXPECT_FALSE(fx.figure->CanInsert(-1));
  fx.figure->Select(fx.Box(0), false, false);
  EXPECT_TRUE(fx.figure->CanInsert(-1));
  EXPECT_TRUE(fx.figure->CanDelete(0));
  EXPECT_FALSE(fx.figure->CanShowProperties());
}

}  // namespace
