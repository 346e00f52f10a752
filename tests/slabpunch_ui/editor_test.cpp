// The slab geometry editor offscreen, driven by mouse messages: the tools,
// the snap to the 50 mm grid, the edge question, handle drags, deletion,
// the status panes, and the property dialogs run by the modal-dialog script.
// Every edit is one undo step.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "framework/records/undo.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/ruler.h"
#include "platform/core/resources.h"
#include "programs/slabpunch/app/gjen_app.h"
#include "programs/slabpunch/report/gjen_figure.h"
#include "programs/slabpunch/calculation/punching_builder.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "programs/slabpunch/ui/gjen_editor.h"
#include "programs/slabpunch/ui/gjen_property_dialogs.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"
#include "tests/slabpunch/slabpunch_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/scripted_message_box.h"

namespace {

class SlabEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    [[maybe_unused]] static const bool linked = [] {
      GjenLinkResources();
      return true;
    }();
    GjenInstallPropertyDialogs();
    gjenfix::SlabWithBars(d);
    d.doc.GetUndoList()->Clear();
  }
  void Open() {
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0));
    ASSERT_TRUE(frame.LoadFrame(&d.doc, &top, 1, {0, 0, 900, 700}));
    frame.InitialUpdateFrame(63);
    ASSERT_NE(figure(), nullptr);
  }
  void TearDown() override {
    if (frame.IsWindow()) frame.DestroyWindow();
    if (top.IsWindow()) top.DestroyWindow();
  }
  CGjenGrafiskView* view() { return frame.GetEditorView(); }
  CGjenFigure* figure() { return view() ? view()->GetFigure() : nullptr; }
  CTvxGjennomKjor* run() { return d.Run(); }
  CTvxUndoList* undo() { return d.doc.GetUndoList(); }
  CStatGjenPlate* statics() { return run()->GetPlateStatics(); }
  // A plan point (X, Z) in the view's pixels.
  POINT AtPlan(float x, float z) { return figure()->FigureToDevice({x, -z}); }
  void Send(UINT message, POINT p, WPARAM keys = MK_LBUTTON) {
    view()->SendMessage(message, keys, MAKELPARAM(p.x, p.y));
    QCoreApplication::processEvents();  // the deferred press
  }
  void Click(POINT p) {
    Send(WM_MOUSEMOVE, p, 0);
    Send(WM_LBUTTONDOWN, p);
    Send(WM_LBUTTONUP, p, 0);
  }
  void Drag(POINT from, POINT to) {
    Send(WM_MOUSEMOVE, from, 0);
    Send(WM_LBUTTONDOWN, from);
    Send(WM_MOUSEMOVE, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    Send(WM_MOUSEMOVE, to);
    Send(WM_LBUTTONUP, to, 0);
  }
  void Tool(UINT id) { frame.SendMessage(WM_COMMAND, id, 0); }
  bool Checked(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    frame.OnUpdateCmdUI(ui);
    return ui.m_bEnabled && ui.m_nCheck == 1;
  }
  CTvxFlateRec* Opening(int row) {
    CTvxRecordList* openings = run()->GetOpenings();
    return openings && row < openings->GetCount() ? DynamicDowncast<CTvxFlateRec>(openings->GetRecord(row)) : nullptr;
  }
  CTvxGeoFlate* OpeningShape(int row) {
    CTvxFlateRec* o = Opening(row);
    return o ? o->GetGeometry() : nullptr;
  }
  int OpeningCount() { return run()->GetOpenings() ? run()->GetOpenings()->GetCount() : 0; }
  CTvxGeoFlate* AreaShape() {
    CTvxLastflateEURec* area = statics()->GetFirstLoadedArea();
    return area ? area->GetGeometry() : nullptr;
  }

  gjenfix::Document d;
  CWnd top;
  CGjenGrafiskFrame frame;
};

TEST_F(SlabEditorTest, OpensWithTheSelectToolAndTheLoadedAreaInTheMiddle) {
  Open();
  EXPECT_TRUE(Checked(ID_GJEN_TOOL_SELECT));
  EXPECT_FALSE(Checked(ID_GJEN_TOOL_EDGE_Z));
  EXPECT_EQ(frame.GetPaneText(0), "X-koord:");
  EXPECT_EQ(frame.GetPaneText(2), "Z-koord:");
  const POINT centre = AtPlan(0, 0);
  const CRect client = view()->GetClientRect();
  EXPECT_NEAR(centre.x, client.Width() / 2, 2);
  EXPECT_NEAR(centre.y, client.Height() / 2, 2);
  // 150 mm right of and 100 mm above the origin on screen: X 150, Z -100.
  Send(WM_MOUSEMOVE, figure()->FigureToDevice({150, 100}), 0);
  EXPECT_NEAR(std::stof(frame.GetPaneText(1)), 150, 2);
  EXPECT_NEAR(std::stof(frame.GetPaneText(3)), -100, 2);
  // The tools check their own command.
  Tool(ID_GJEN_TOOL_CIRCLE_OPENING);
  EXPECT_TRUE(Checked(ID_GJEN_TOOL_CIRCLE_OPENING));
  EXPECT_FALSE(Checked(ID_GJEN_TOOL_SELECT));
  EXPECT_EQ(frame.GetToolMode(), 7);
  // Each placing tool has a cursor of its own.
  for (UINT cursor = IDC_GJEN_CURSOR_RECT_COLUMN; cursor <= IDC_GJEN_CURSOR_EDGE_Z; ++cursor)
    EXPECT_NE(TvxLoadCursor(cursor), nullptr) << cursor;
}

// The rulers read the plan's coordinates where the status panes do: X along
// the top, Z (down the screen) along the side.
TEST_F(SlabEditorTest, TheRulersReadThePlanCoordinatesBesideThem) {
  Open();
  CTvxRuler* side = frame.GetVertRuler();
  CTvxRuler* along = frame.GetHorzRuler();
  ASSERT_NE(side, nullptr);
  ASSERT_NE(along, nullptr);
  // The ruler's pixel of a view pixel: its scale offset, and along the top the side ruler's width.
  const auto labelAt = [](CTvxRuler* ruler, int viewPixel, int shift) {
    for (const CTvxRuler::Tick& t : ruler->ComputeTicks())
      if (t.major && std::abs(t.pos - shift - viewPixel) <= 1) return ruler->Label(t.value);
    return std::string("no tick");
  };
  struct Case {
    float x, z;  // plan point
    const char* xText;
    const char* zText;
  } cases[] = {{500, -500, "500", "-500"}, {-500, 500, "-500", "500"}, {0, 0, "0", "0"}};
  for (const Case& c : cases) {
    const POINT p = AtPlan(c.x, c.z);
    Send(WM_MOUSEMOVE, p, 0);
    // The panes read the pixel's own place: within a pixel of the point.
    EXPECT_NEAR(std::stof(frame.GetPaneText(1)), c.x, 2) << c.x;
    EXPECT_NEAR(std::stof(frame.GetPaneText(3)), c.z, 2) << c.z;
    EXPECT_EQ(labelAt(along, p.x, CTvxRuler::kScaleOffset + side->GetThickness()), c.xText) << c.x;
    EXPECT_EQ(labelAt(side, p.y, CTvxRuler::kScaleOffset), c.zText) << c.z;
  }
}

TEST_F(SlabEditorTest, AnEdgePlacedTwiceAsksBeforeItMovesAndEachPlacingIsOneStep) {
  Open();
  Tool(ID_GJEN_TOOL_EDGE_Z);
  Click(AtPlan(-800, 500));
  EXPECT_TRUE(statics()->m_hasLeft);
  EXPECT_FLOAT_EQ(statics()->m_left, -800);
  ASSERT_NE(figure()->GetEdge(GJEN_EDGE_X1), nullptr);
  ASSERT_EQ(undo()->GetUndoCount(), 1);
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Vil du endre plassering av venstre platekant?", IDCANCEL);
    Click(AtPlan(-600, 500));
  }
  EXPECT_FLOAT_EQ(statics()->m_left, -800);  // Cancel leaves it
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Vil du endre plassering av venstre platekant?", IDOK);
    Click(AtPlan(-600, 500));
  }
  EXPECT_FLOAT_EQ(statics()->m_left, -600);
  EXPECT_FLOAT_EQ(figure()->GetEdge(GJEN_EDGE_X1)->m_fCoordinate, -600);
  ASSERT_EQ(undo()->GetUndoCount(), 2);
  undo()->Undo();
  EXPECT_FLOAT_EQ(statics()->m_left, -800);
  undo()->Undo();
  EXPECT_FALSE(statics()->m_hasLeft);
  EXPECT_EQ(figure()->GetEdge(GJEN_EDGE_X1), nullptr);  // the figure follows the undo
}

TEST_F(SlabEditorTest, AnEdgeParallelToXGoesToTheSideOfTheClick) {
  Open();
  Tool(ID_GJEN_TOOL_EDGE_X);
  // Below the origin on screen is positive Z: the Z2 edge, snapped to 50 mm.
  Click(figure()->FigureToDevice({300, -712}));
  EXPECT_TRUE(statics()->m_hasBottom);
  EXPECT_FLOAT_EQ(statics()->m_bottom, 700);
  ASSERT_NE(figure()->GetEdge(GJEN_EDGE_Z2), nullptr);
  EXPECT_EQ(figure()->GetEdge(GJEN_EDGE_Z1), nullptr);
  // Exactly on Z = 0 is taken as Z2 too (headless, so the snap cannot move it).
  {
    tvxtest::ScriptedMessageBox boxes;
    boxes.ExpectText("Vil du endre plassering av øvre platekant?", IDOK);
    figure()->PlaceEdge(true, 100, 0);
  }
  EXPECT_FLOAT_EQ(statics()->m_bottom, 0);
}

TEST_F(SlabEditorTest, AnOpeningLandsOnTheGridAsOneUndoStep) {
  Open();
  Tool(ID_GJEN_TOOL_RECT_OPENING);
  Click(figure()->FigureToDevice({612, -338}));
  ASSERT_EQ(OpeningCount(), 1);
  CTvxGeoFlate* shape = OpeningShape(0);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->m_kind, PunSurface::kRectangle);
  EXPECT_FLOAT_EQ(shape->m_x, 600);
  EXPECT_FLOAT_EQ(shape->m_z, 350);
  EXPECT_FLOAT_EQ(shape->m_sizeX, 200);
  EXPECT_FLOAT_EQ(shape->m_sizeZ, 200);
  ASSERT_EQ(figure()->GetOpeningCount(), 1);
  EXPECT_FLOAT_EQ(figure()->GetOpening(0)->m_x, 600);
  EXPECT_FLOAT_EQ(figure()->GetOpening(0)->m_z, 350);
  ASSERT_EQ(undo()->GetUndoCount(), 1);
  // The circular tool on it turns it round, keeping sizes and place.
  Tool(ID_GJEN_TOOL_CIRCLE_OPENING);
  Click(AtPlan(600, 350));
  ASSERT_EQ(OpeningCount(), 1);
  EXPECT_EQ(OpeningShape(0)->m_kind, PunSurface::kCircle);
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_x, 600);
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_diameter, 200);
  EXPECT_EQ(undo()->GetUndoCount(), 2);
  undo()->Undo();
  undo()->Undo();
  EXPECT_EQ(OpeningCount(), 0);
  EXPECT_EQ(figure()->GetOpeningCount(), 0);
}

TEST_F(SlabEditorTest, TheCircularOpeningToolAddsARoundOpeningOnTheGrid) {
  Open();
  Tool(ID_GJEN_TOOL_CIRCLE_OPENING);
  // On empty ground, off the 50 mm grid: the centre snaps to (600, 350).
  Click(figure()->FigureToDevice({612, -338}));
  ASSERT_EQ(OpeningCount(), 1);
  CTvxGeoFlate* shape = OpeningShape(0);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->m_kind, PunSurface::kCircle);
  EXPECT_FLOAT_EQ(shape->m_x, 600);
  EXPECT_FLOAT_EQ(shape->m_z, 350);
  EXPECT_FLOAT_EQ(shape->m_diameter, 200);
  ASSERT_EQ(figure()->GetOpeningCount(), 1);
  EXPECT_EQ(figure()->GetOpening(0)->m_nForm, PunSurface::kCircle);
  EXPECT_FLOAT_EQ(figure()->GetOpening(0)->m_d, 200);
  EXPECT_FLOAT_EQ(figure()->GetOpening(0)->m_z, 350);
  EXPECT_EQ(undo()->GetUndoCount(), 1);
}

TEST_F(SlabEditorTest, TheColumnToolsTurnTheLoadedAreaAndOnlyIt) {
  Open();
  Tool(ID_GJEN_TOOL_CIRCLE_COLUMN);
  Click(AtPlan(800, 800));  // beside it: nothing
  EXPECT_EQ(AreaShape()->m_kind, PunSurface::kRectangle);
  EXPECT_EQ(undo()->GetUndoCount(), 0);
  Click(AtPlan(0, 0));
  EXPECT_EQ(AreaShape()->m_kind, PunSurface::kCircle);
  EXPECT_EQ(figure()->GetLoadedArea()->m_nForm, PunSurface::kCircle);
  EXPECT_EQ(undo()->GetUndoCount(), 1);
}

TEST_F(SlabEditorTest, HandleDragsResizeOnTheGridAndAnEdgeCannotCrossTheCentre) {
  CGjenBuilder b = d.Builder();
  b.AddOpening(200, 200, 600, 0);
  d.doc.GetUndoList()->Clear();
  Open();
  // Make it circular, d = 200.
  ASSERT_TRUE(figure()->SetOpeningValue(GJEN_CODE_OPENING_FORM, 0, 1));
  figure()->SetOpeningValue(GJEN_CODE_OPENING_DIAMETER, 0, 200);
  undo()->Clear();
  CUtsparingDrawObject* opening = figure()->GetOpening(0);
  ASSERT_NE(opening, nullptr);
  Click(AtPlan(600, 0));
  ASSERT_TRUE(figure()->IsSelected(figure()->GetOpening(0)));
  // The right-hand handle 50 mm outwards: the half size snaps, d = 300.
  opening = figure()->GetOpening(0);
  const POINT handle = opening->GetHandlePoint(3);
  const POINT from{handle.x + 1, handle.y + 1};
  const int step = AtPlan(652, 0).x - AtPlan(600, 0).x;
  Drag(from, {from.x + step, from.y});
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_diameter, 300);
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_x, 600);  // it stays centred
  EXPECT_EQ(undo()->GetUndoCount(), 1);

  // The X2 edge dragged left past the origin stores 0.
  figure()->PlaceEdge(false, 400, 0);
  undo()->Clear();
  CPlatekantDrawObject* edge = figure()->GetEdge(GJEN_EDGE_X2);
  ASSERT_NE(edge, nullptr);
  const POINT onEdge = AtPlan(400, 700);
  Click(onEdge);
  ASSERT_TRUE(figure()->IsSelected(figure()->GetEdge(GJEN_EDGE_X2)));
  Drag(onEdge, AtPlan(-300, 700));
  EXPECT_FLOAT_EQ(statics()->m_right, 0);
  EXPECT_EQ(undo()->GetUndoCount(), 1);
}

// A handle dragged beyond the opposite side gives that size 0, never a
// negative one (the column refuses those with a box, which would fail here),
// and the other size and the centre stay.
TEST_F(SlabEditorTest, AHandleDraggedPastTheOppositeSideWritesZero) {
  struct Case {
    const char* what;
    bool opening;  // else the loaded area
    bool circle;
    int handle;
    float toX, toZ;  // where the handle is let go, in plan millimetres (up on screen is -Z)
  };
  // Openings 200 mm at (600, 0); the loaded area 400 x 400 at the origin.
  const Case cases[] = {
      {"opening's right handle to the left", true, false, 3, 350, 0},
      {"opening's top handle downwards", true, false, 1, 600, 250},
      {"round opening's left handle to the right", true, true, 7, 850, 0},
      {"loaded area's bottom handle upwards", false, false, 5, 0, -400},
  };
  CGjenBuilder b = d.Builder();
  b.AddOpening(200, 200, 600, 0);
  undo()->Clear();
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    figure()->SetOpeningValue(GJEN_CODE_OPENING_FORM, 0, c.circle ? 1 : 0);
    figure()->SetOpeningValue(GJEN_CODE_OPENING_DIAMETER, 0, 200);
    figure()->RebuildObjects();
    view()->Invalidate();
    QCoreApplication::processEvents();  // the objects' places on screen
    undo()->Clear();
    CLastflateDrawObject* object = c.opening ? figure()->GetOpening(0) : figure()->GetLoadedArea();
    ASSERT_NE(object, nullptr);
    Click(c.opening ? AtPlan(600, 0) : AtPlan(0, 0));
    ASSERT_TRUE(figure()->IsSelected(object));
    const POINT handle = object->GetHandlePoint(c.handle);
    const POINT from{handle.x + 1, handle.y + 1};
    const POINT to = AtPlan(c.toX, c.toZ);
    Drag(from, {to.x + 1, to.y + 1});
    CTvxGeoFlate* shape = c.opening ? OpeningShape(0) : AreaShape();
    ASSERT_NE(shape, nullptr);
    const float side = c.opening ? 200 : 400;
    if (c.circle) {
      EXPECT_FLOAT_EQ(shape->m_diameter, 0);
    } else if (c.handle == 3 || c.handle == 7) {
      EXPECT_FLOAT_EQ(shape->m_sizeX, 0);
      EXPECT_FLOAT_EQ(shape->m_sizeZ, side);
    } else {
      EXPECT_FLOAT_EQ(shape->m_sizeZ, 0);
      EXPECT_FLOAT_EQ(shape->m_sizeX, side);
    }
    EXPECT_FLOAT_EQ(shape->m_x, c.opening ? 600 : 0);
    EXPECT_FLOAT_EQ(shape->m_z, 0);
    EXPECT_EQ(undo()->GetUndoCount(), 1);
    // The object on screen is the stored one, not turned inside out.
    object = c.opening ? figure()->GetOpening(0) : figure()->GetLoadedArea();
    EXPECT_LE(object->m_rect.left, object->m_rect.right);
    EXPECT_LE(object->m_rect.top, object->m_rect.bottom);
    undo()->Undo();
    EXPECT_FLOAT_EQ(c.circle ? shape->m_diameter : std::min(shape->m_sizeX, shape->m_sizeZ), side);
  }
}

TEST_F(SlabEditorTest, DeletingTwoOpeningsIsOneStepThatUndoBringsBack) {
  CGjenBuilder b = d.Builder();
  b.AddOpening(200, 200, 600, 0);
  b.AddOpening(200, 200, -600, 0);
  b.AddOpening(100, 100, 0, 600);
  d.doc.GetUndoList()->Clear();
  Open();
  ASSERT_EQ(figure()->GetOpeningCount(), 3);
  Click(AtPlan(600, 0));
  Send(WM_LBUTTONDOWN, AtPlan(-600, 0), MK_LBUTTON | MK_CONTROL);
  Send(WM_LBUTTONUP, AtPlan(-600, 0), MK_CONTROL);
  ASSERT_EQ(figure()->GetSelection().size(), 2u);
  // The loaded area cannot join openings in a selection, nor be deleted.
  EXPECT_TRUE(figure()->CanDelete(0));
  view()->ExecuteCommand(ID_TVX_DELETE_MARKED);
  ASSERT_EQ(OpeningCount(), 1);
  EXPECT_EQ(figure()->GetOpeningCount(), 1);
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_z, 600);
  ASSERT_EQ(undo()->GetUndoCount(), 1);
  undo()->Undo();
  EXPECT_EQ(OpeningCount(), 3);
  EXPECT_EQ(figure()->GetOpeningCount(), 3);
  Click(AtPlan(0, 0));
  EXPECT_FALSE(figure()->CanDelete(0));
}

TEST_F(SlabEditorTest, TheLoadedAreaDialogFollowsTheFormAndStoresInOneStep) {
  Open();
  figure()->SetPlateValue(GJEN_CODE_FORM, 1);
  undo()->Clear();
  Click(AtPlan(0, 0));
  bool sawRules = false;
  {
    tvxtest::DialogScript script([&](CDialog& dialog) {
      // Circular: h and b off, d on; "Rekt" turns that round at once.
      EXPECT_FALSE(dialog.GetDlgItem(IDC_GJEN_HEIGHT)->IsWindowEnabled());
      EXPECT_FALSE(dialog.GetDlgItem(IDC_GJEN_WIDTH)->IsWindowEnabled());
      EXPECT_TRUE(dialog.GetDlgItem(IDC_GJEN_DIAMETER)->IsWindowEnabled());
      CControlWnd* form = dialog.GetControl(IDC_GJEN_SHAPE);
      form->SetCurSel(0);
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GJEN_SHAPE, CBN_SELCHANGE), 0);
      EXPECT_TRUE(dialog.GetDlgItem(IDC_GJEN_HEIGHT)->IsWindowEnabled());
      EXPECT_FALSE(dialog.GetDlgItem(IDC_GJEN_DIAMETER)->IsWindowEnabled());
      sawRules = true;
      dialog.PressButton(IDOK);
      return dialog.GetResult();
    });
    view()->ExecuteCommand(ID_TVX_PROPERTIES);
  }
  EXPECT_TRUE(sawRules);
  EXPECT_EQ(AreaShape()->m_kind, PunSurface::kRectangle);
  EXPECT_EQ(figure()->GetLoadedArea()->m_nForm, PunSurface::kRectangle);  // rebuilt after the dialog
  ASSERT_EQ(undo()->GetUndoCount(), 1);
  EXPECT_EQ(undo()->GetUndoNameId(), IDS_TVX_ACTION_PROPERTIES);
  // The sizes of the rectangle, both in one step.
  Click(AtPlan(0, 0));
  {
    tvxtest::DialogScript script([&](CDialog& dialog) {
      dialog.SetDlgItemText(IDC_GJEN_HEIGHT, "500");
      dialog.SetDlgItemText(IDC_GJEN_WIDTH, "350");
      dialog.PressButton(IDOK);
      return dialog.GetResult();
    });
    view()->ExecuteCommand(ID_TVX_PROPERTIES);
  }
  EXPECT_FLOAT_EQ(AreaShape()->m_sizeZ, 500);
  EXPECT_FLOAT_EQ(AreaShape()->m_sizeX, 350);
  EXPECT_FLOAT_EQ(figure()->GetLoadedArea()->m_h, 500);
  ASSERT_EQ(undo()->GetUndoCount(), 2);
  undo()->Undo();
  EXPECT_FLOAT_EQ(AreaShape()->m_sizeZ, 400);
  EXPECT_FLOAT_EQ(AreaShape()->m_sizeX, 400);
}

// A new form and the new form's sizes typed before one OK: both are stored,
// in one step, and the figure shows them.
TEST_F(SlabEditorTest, TheLoadedAreaTakesANewFormAndItsSizesInOneOk) {
  struct Case {
    int fromForm, toForm;
    std::vector<std::pair<int, const char*>> typed;
    float sizeZ, sizeX, diameter;  // a diameter below 0: as it was
  };
  const Case cases[] = {
      {PunSurface::kRectangle, PunSurface::kCircle, {{IDC_GJEN_DIAMETER, "550"}}, 400, 400, 550},
      {PunSurface::kCircle, PunSurface::kRectangle, {{IDC_GJEN_HEIGHT, "500"}, {IDC_GJEN_WIDTH, "350"}}, 500, 350, -1},
  };
  Open();
  for (const Case& c : cases) {
    figure()->SetPlateValue(GJEN_CODE_FORM, c.fromForm == PunSurface::kCircle ? 1 : 0);
    ASSERT_EQ(AreaShape()->m_kind, c.fromForm);
    const float before = AreaShape()->m_diameter;
    undo()->Clear();
    figure()->Select(figure()->GetLoadedArea(), false, false);
    tvxtest::DialogScript script([&](CDialog& dialog) {
      dialog.GetControl(IDC_GJEN_SHAPE)->SetCurSel(c.toForm == PunSurface::kCircle ? 1 : 0);
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GJEN_SHAPE, CBN_SELCHANGE), 0);
      for (const auto& [id, text] : c.typed) dialog.SetDlgItemText(id, text);
      dialog.PressButton(IDOK);
      return dialog.GetResult();
    });
    figure()->ShowProperties();
    EXPECT_EQ(AreaShape()->m_kind, c.toForm);
    EXPECT_FLOAT_EQ(AreaShape()->m_sizeZ, c.sizeZ);
    EXPECT_FLOAT_EQ(AreaShape()->m_sizeX, c.sizeX);
    EXPECT_FLOAT_EQ(AreaShape()->m_diameter, c.diameter < 0 ? before : c.diameter);
    EXPECT_EQ(figure()->GetLoadedArea()->m_nForm, c.toForm);
    EXPECT_EQ(undo()->GetUndoCount(), 1);
    undo()->Undo();
    figure()->Rebind();
    EXPECT_EQ(AreaShape()->m_kind, c.fromForm);
    EXPECT_FLOAT_EQ(AreaShape()->m_sizeZ, 400);
    EXPECT_FLOAT_EQ(AreaShape()->m_diameter, before);
  }
}

TEST_F(SlabEditorTest, TheEdgeDialogOfZ2StoresZ2AndBadValuesKeepADialogOpen) {
  Open();
  figure()->PlaceEdge(true, 0, 900);
  figure()->PlaceEdge(true, 0, -700);
  undo()->Clear();
  figure()->Select(figure()->GetEdge(GJEN_EDGE_Z2), false, false);
  tvxtest::DialogScript script([&](CDialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(IDC_GJEN_EDGE_COORDINATE), "900");
    dialog.SetDlgItemText(IDC_GJEN_EDGE_COORDINATE, "1250");
    dialog.PressButton(IDOK);
    return dialog.GetResult();
  });
  figure()->ShowProperties();
  EXPECT_FLOAT_EQ(statics()->m_bottom, 1250);
  EXPECT_FLOAT_EQ(statics()->m_top, -700);
  EXPECT_EQ(undo()->GetUndoCount(), 1);

  // An opening with h = -5: refused with the range message, the dialog stays open.
  CGjenBuilder b = d.Builder();
  b.AddOpening(200, 200, 600, 0);
  undo()->Clear();
  figure()->RebuildObjects();
  figure()->Select(figure()->GetOpening(0), false, false);
  bool stayedOpen = false;
  tvxtest::DialogScript refused([&](CDialog& dialog) {
    EXPECT_TRUE(dialog.GetDlgItem(IDC_GJEN_OPENING_X)->IsWindowEnabled());
    dialog.SetDlgItemText(IDC_GJEN_OPENING_HEIGHT, "-5");
    {
      tvxtest::ScriptedMessageBox boxes;
      boxes.Expect(IDNO);
      dialog.PressButton(IDOK);
    }
    stayedOpen = dialog.GetResult() != IDOK;
    dialog.PressButton(IDCANCEL);
    return dialog.GetResult();
  });
  figure()->ShowProperties();
  EXPECT_TRUE(stayedOpen);
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_sizeZ, 200);
}

// Each dialog refuses a value outside its column's limits with the limits in
// the box (and the offer to change them, declined here), or a text that is
// no number; the dialog stays open and the record keeps its value.
TEST_F(SlabEditorTest, ThePropertyDialogsRefuseBadValuesWithTheirLimits) {
  const std::string limits = "Grensene for gyldige verdier er ";
  const std::string offer = ".\nØnsker du å endre grensene?";
  enum Object { kArea, kEdgeX1, kEdgeZ2, kOpening };
  struct Case {
    Object object;
    int control;
    const char* typed;
    std::string message;  // the box's text holds it
  };
  const Case cases[] = {
      {kArea, IDC_GJEN_HEIGHT, "-5", limits + "0 og 10000" + offer},
      {kArea, IDC_GJEN_WIDTH, "12000", limits + "0 og 10000" + offer},
      {kEdgeX1, IDC_GJEN_EDGE_COORDINATE, "50", limits + "-100000 og 0" + offer},
      {kEdgeZ2, IDC_GJEN_EDGE_COORDINATE, "-10", limits + "0 og 100000" + offer},
      {kOpening, IDC_GJEN_OPENING_HEIGHT, "-5", limits + "0 og 10000" + offer},
      {kOpening, IDC_GJEN_OPENING_X, "20000", limits + "-10000 og 10000" + offer},
      {kOpening, IDC_GJEN_OPENING_Z, "-10500", limits + "-10000 og 10000" + offer},
      {kOpening, IDC_GJEN_OPENING_DIAMETER, "abc", "Kan ikke konvertere \"abc\" til flyttall."},
  };
  CGjenBuilder b = d.Builder();
  b.AddOpening(200, 200, 600, 0);
  Open();
  figure()->PlaceEdge(false, -800, 0);
  figure()->PlaceEdge(true, 0, 900);
  undo()->Clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CTvxDrawObject* object = c.object == kArea     ? static_cast<CTvxDrawObject*>(figure()->GetLoadedArea())
                             : c.object == kEdgeX1 ? static_cast<CTvxDrawObject*>(figure()->GetEdge(GJEN_EDGE_X1))
                             : c.object == kEdgeZ2 ? static_cast<CTvxDrawObject*>(figure()->GetEdge(GJEN_EDGE_Z2))
                                                   : static_cast<CTvxDrawObject*>(figure()->GetOpening(0));
    ASSERT_NE(object, nullptr);
    figure()->Select(object, false, false);
    std::vector<tvxtest::ScriptedMessageBox::Box> shown;
    bool stayedOpen = false;
    tvxtest::DialogScript script([&](CDialog& dialog) {
      if (c.control == IDC_GJEN_OPENING_DIAMETER) {
        dialog.GetControl(IDC_GJEN_OPENING_FORM)->SetCurSel(1);  // d is typed only for a round one
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GJEN_OPENING_FORM, CBN_SELCHANGE), 0);
      }
      dialog.SetDlgItemText(c.control, c.typed);
      {
        tvxtest::ScriptedMessageBox boxes;
        boxes.Expect(IDNO);
        dialog.PressButton(IDOK);
        shown = boxes.Shown();
      }
      stayedOpen = dialog.GetResult() != IDOK;
      dialog.PressButton(IDCANCEL);
      return dialog.GetResult();
    });
    figure()->ShowProperties();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(shown.size(), 1u);
    const std::string& text = shown.front().text;
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    EXPECT_NE(shown.front().type & MB_ICONERROR, 0u);
  }
  // The refused values were not stored, nor anything else but the round form
  // chosen before the bad diameter (stored ahead of it, and undone in one step).
  EXPECT_FLOAT_EQ(AreaShape()->m_sizeZ, 400);
  EXPECT_FLOAT_EQ(AreaShape()->m_sizeX, 400);
  EXPECT_FLOAT_EQ(statics()->m_left, -800);
  EXPECT_FLOAT_EQ(statics()->m_bottom, 900);
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_sizeZ, 200);
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_x, 600);
  EXPECT_EQ(OpeningShape(0)->m_kind, PunSurface::kCircle);
  EXPECT_EQ(undo()->GetUndoCount(), 1);
  undo()->Undo();
  EXPECT_EQ(OpeningShape(0)->m_kind, PunSurface::kRectangle);
}

TEST_F(SlabEditorTest, SeveralOpeningsTakeTheEditedSizesOneStepEach) {
  CGjenBuilder b = d.Builder();
  b.AddOpening(200, 200, 600, 0);
  b.AddOpening(200, 200, -600, 0);
  b.AddOpening(200, 200, 0, 600);
  d.doc.GetUndoList()->Clear();
  Open();
  for (int row = 0; row < 3; ++row) figure()->Select(figure()->GetOpening(row), row > 0, false);
  figure()->Select(figure()->GetOpening(0), true, false);  // the active one
  tvxtest::DialogScript script([&](CDialog& dialog) {
    // Several: the position is the active opening's own.
    EXPECT_FALSE(dialog.GetDlgItem(IDC_GJEN_OPENING_X)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(IDC_GJEN_OPENING_Z)->IsWindowEnabled());
    dialog.SetDlgItemText(IDC_GJEN_OPENING_WIDTH, "300");
    dialog.PressButton(IDOK);
    return dialog.GetResult();
  });
  figure()->ShowProperties();
  for (int row = 0; row < 3; ++row) EXPECT_FLOAT_EQ(OpeningShape(row)->m_sizeX, 300) << row;
  EXPECT_FLOAT_EQ(OpeningShape(1)->m_x, -600);  // positions stay
  ASSERT_EQ(undo()->GetUndoCount(), 3);
  undo()->Undo();
  EXPECT_FLOAT_EQ(OpeningShape(0)->m_sizeX, 300);
  int back = 0;
  for (int row = 0; row < 3; ++row) back += OpeningShape(row)->m_sizeX == 200 ? 1 : 0;
  EXPECT_EQ(back, 1);
}

}  // namespace
