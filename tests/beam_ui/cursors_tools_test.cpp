// The graphic input's tools show their own cursors over a figure of their
// kind (the load tools over the beam too: a click on a span puts the load
// on it); over the other kind they show the draw tools' standard cursor when
// the program has one and otherwise give the cursor back to the view.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <set>

#include "beam/statics_ui/beam_cursors_ids.h"
#include "beam/statics_ui/beam_figure.h"
#include "beam/statics_ui/beam_graphics.h"
#include "beam/statics_ui/beam_tools.h"
#include "beam/statics_ui/load_figure.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/ui_resources.h"
#include "tests/beam_ui/graphics_fixture.h"

void tvx_resources_beam_link();

namespace {

using beamgfx::BeamDocument;

constexpr DWORD kAllEditable = BEAM_VIEW_BEAM_EDITABLE | BEAM_VIEW_LOADS_EDITABLE | BEAM_VIEW_LOADS_SHOWN;

struct ToolCase {
  UINT command;
  UINT cursor;
  bool onLoads;  // a load tool: its own figure is the load figure
};

const ToolCase kTools[] = {
    {ID_BEAM_TOOL_CANTILEVER, 150, false},    {ID_BEAM_TOOL_SIMPLE, 151, false},
    {ID_BEAM_TOOL_FIXED, 152, false},         {ID_BEAM_TOOL_COLUMN_BELOW, 153, false},
    {ID_BEAM_TOOL_COLUMN_ABOVE, 154, false},  {ID_BEAM_TOOL_COLUMN_BOTH, 155, false},
    {ID_BEAM_TOOL_SECTION, 165, false},       {ID_BEAM_TOOL_UNIFORM_LOAD, 163, true},
    {ID_BEAM_TOOL_POINT_LOAD, 161, true},     {ID_BEAM_TOOL_MOMENT_LOAD, 162, true},
    {ID_BEAM_TOOL_TRAPEZOID_LOAD, 164, true},
};

class ToolCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tvx_resources_beam_link();
    CBeamBuilder b(beam.run);
    b.AddSection("300x600", 180000.0f, 5.4e9f);
    b.AddSpan(5000);
    CLastKBRec* g = b.AddLoadCase("G");
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0));
    ASSERT_TRUE(frame.CreateFrame(&top, {0, 0, 1000, 700}, 1, &beam.doc, kAllEditable));
    ASSERT_TRUE(view()->ShowRecord(g));  // the load tools need a load case shown
  }
  void TearDown() override {
    frame.DestroyWindow();
    top.DestroyWindow();
  }
  CKnuteOpplKBGrafView* view() { return frame.GetInputView(); }
  // The mouse over the view: the view is asked for its cursor, as before
  // each mouse move.
  void MoveOver(CTvxFigure* figure) {
    view()->SetActiveFigure(figure);
    view()->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
  HCURSOR Shown() { return view()->GetCursorResource(); }

  BeamDocument beam;
  CWnd top;
  CKnuteOpplKBGrafFrame frame;
};

TEST_F(ToolCursorTest, EachToolShowsItsOwnCursorOverItsFigureAndGivesItBackOverTheOther) {
  std::set<HCURSOR> seen;
  std::set<qint64> pictures;
  for (const ToolCase& c : kTools) {
    SCOPED_TRACE(c.cursor);
    frame.OnCmdMsg(c.command);
    HCURSOR own = TvxLoadCursor(c.cursor);
    ASSERT_NE(own, nullptr);
    CTvxFigure* ownFigure = c.onLoads ? static_cast<CTvxFigure*>(view()->GetLoadFigure()) : view()->GetBeamFigure();
    CTvxFigure* otherFigure = c.onLoads ? static_cast<CTvxFigure*>(view()->GetBeamFigure()) : view()->GetLoadFigure();
    MoveOver(ownFigure);
    EXPECT_EQ(Shown(), own);
    const QCursor shown = TvxPaintTarget(view()->GetWidget())->cursor();
    EXPECT_EQ(shown.shape(), Qt::BitmapCursor);
    EXPECT_EQ(shown.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(shown.hotSpot(), QPoint(7, 7));  // the crosshair's centre is the clicked point
    pictures.insert(shown.pixmap().cacheKey());
    MoveOver(otherFigure);
    if (c.onLoads) {
      EXPECT_EQ(Shown(), own);  // a click on a span puts the load on it
    } else {
      EXPECT_EQ(Shown(), nullptr);  // the program has no standard draw-tool cursor
      EXPECT_NE(TvxPaintTarget(view()->GetWidget())->cursor().shape(), Qt::BitmapCursor);
    }
    MoveOver(ownFigure);
    EXPECT_EQ(Shown(), own);  // loaded once: the same cursor comes back
    seen.insert(own);
  }
  EXPECT_EQ(seen.size(), std::size(kTools));      // one cursor per tool
  EXPECT_EQ(pictures.size(), std::size(kTools));  // and each its own picture
  // The select tool keeps the view's cursor.
  frame.OnCmdMsg(ID_BEAM_TOOL_SELECT);
  MoveOver(view()->GetBeamFigure());
  EXPECT_EQ(Shown(), nullptr);
}

// Runs after the test above: the standard cursor, once the program has one,
// stays registered.
TEST_F(ToolCursorTest, OverTheOtherFigureAToolShowsTheStandardCursorWhenTheProgramHasOne) {
  TvxRegisterResourceFile("cursors_test_standard.xpm",
                          "/* XPM */\nstatic const char* s[] = {\n\"4 4 2 1 1 2\",\n\". c #000000\",\n"
                          "\"  c None\",\n\"....\",\n\".  .\",\n\".  .\",\n\"....\"};\n");
  ASSERT_TRUE(TvxRegisterResourceText("CURSOR 997 \"cursors_test_standard.xpm\"\n"));
  HCURSOR standard = CTvxDrawTool::StandardCursor();
  ASSERT_NE(standard, nullptr);
  const QCursor loaded = [&] {
    MoveOver(view()->GetLoadFigure());
    frame.OnCmdMsg(ID_BEAM_TOOL_SIMPLE);
    MoveOver(view()->GetLoadFigure());
    return TvxPaintTarget(view()->GetWidget())->cursor();
  }();
  EXPECT_EQ(Shown(), standard);
  EXPECT_EQ(loaded.hotSpot(), QPoint(1, 2));  // the hot spot of the picture's values line
  MoveOver(view()->GetBeamFigure());
  EXPECT_EQ(Shown(), TvxLoadCursor(IDC_BEAM_CURSOR_SIMPLE));
}

}  // namespace
