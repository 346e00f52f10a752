// The polygon beam's section editor in the graphic pane of its document:
// a new section has no corners and starts with the select tool, corners set
// out with the point tool follow each other in the corner grid and undo
// takes them back one by one, the grid's current row is the editor's
// selected point, the status bar reads the cursor in whole millimetres, and
// the corner grid fills the form's height.
#include <QApplication>
#include <QWidget>
#include <utility>

#include "engine/concrete/geometry_beam.h"
#include "framework/records/framework_messages.h"
#include "framework/records/undo.h"
#include "framework/shell/ruler.h"
#include "programs/sectlab/ui/sect_polygon_editor.h"
#include "programs/sectlab/model/root_record.h"
#include "tests/sectlab_ui/sectui_fixture.h"

namespace sectui {
namespace {

class PolygonEditor : public SectUiTest {
 protected:
  // A new polygon beam with its geometry node selected.
  void Open() {
    CTvxKolm1Doc& doc = NewDocument(SECT_MODEL_POLYGON_BEAM);
    m_app->GetKolmiFrame()->GetWidget()->resize(1300, 900);
    m_app->GetKolmiFrame()->ShowWindow(SW_SHOW);
    QApplication::processEvents();
    ASSERT_TRUE(Command(ID_SECT_SHOW_GEOMETRY));
    QApplication::processEvents();
    frame = ActiveFrame();
    ASSERT_NE(frame, nullptr);
    editor = DynamicDowncast<CBVBjeTGB1GrafFrame>(frame->GetEmbeddedFrame());
    form = DynamicDowncast<CBVBjeTGB1View>(frame->GetAlphaView());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(form, nullptr);
    view = editor->GetPolygonView();
    ASSERT_NE(view, nullptr);
    figure = view->GetFigure();
    ASSERT_NE(figure, nullptr);
    auto* geometry = DynamicDowncast<CBVBjeTGTvxRec>(doc.GetRoot()->GetGeometry());
    ASSERT_NE(geometry, nullptr);
    points = geometry->GetPointList();
    ASSERT_NE(points, nullptr);
    undo = doc.GetUndoList();
    undo->Clear();
    // One pixel is one millimetre.
    view->SetPixelsPerMm(10, 10);
    view->ScrollToDevice(0, 0);
  }
  // A press and release of the left button, as the mouse gives them.
  void Click(POINT p) {
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    QApplication::processEvents();  // the deferred press
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    QApplication::processEvents();
  }
  void AddCorners(std::initializer_list<std::pair<float, float>> corners) {
    for (auto [z, y] : corners) {
      CTvxRecord* point = CTvxRecordList::GetAt(points->Append(nullptr, 0, nullptr));
      point->StoreFloat(z, 0);
      point->StoreFloat(y, 1);
    }
    QApplication::processEvents();
  }
  bool Checked(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    m_app->GetKolmiFrame()->OnUpdateCmdUI(ui);
    return ui.m_nCheck == 1;
  }

  CKolmi3WaySplitter* frame = nullptr;
  CBVBjeTGB1GrafFrame* editor = nullptr;
  CBVBjeTGB1View* form = nullptr;
  CBVBjeTGB1GrafView* view = nullptr;
  CCoorFigureEx* figure = nullptr;
  CTvxRecordList* points = nullptr;
  CTvxUndoList* undo = nullptr;
};

TEST_F(PolygonEditor, ANewSectionHasNoCornersAndTheSelectTool) {
  Open();
  EXPECT_EQ(points->GetCount(), 0);
  EXPECT_EQ(figure->GetObjectCount(), 0);
  EXPECT_EQ(editor->GetToolMode(), 1);
  EXPECT_TRUE(Checked(ID_SECT_TOOL_SELECT));
  EXPECT_FALSE(Checked(ID_SECT_TOOL_POINT));
  // The tools are the main frame's second bar's commands.
  ASSERT_TRUE(Command(ID_SECT_TOOL_POINT));
  EXPECT_EQ(editor->GetToolMode(), 2);
  EXPECT_TRUE(Checked(ID_SECT_TOOL_POINT));
  ASSERT_TRUE(Command(ID_SECT_TOOL_SELECT));
  EXPECT_EQ(editor->GetToolMode(), 1);
}

TEST_F(PolygonEditor, CornersSetOutWithThePointToolFollowInOrderAndUndoTakesThemBack) {
  Open();
  ASSERT_TRUE(Command(ID_SECT_TOOL_POINT));
  const std::pair<float, float> pressed[] = {{-10, 20}, {290, -30}, {310, 590}, {10, 610}};
  for (auto [z, y] : pressed) Click(figure->FigureToDevice({z, y}));
  ASSERT_EQ(points->GetCount(), 4);
  // Snapped to the 100 mm grid, in the order pressed: z in column 0, y in 1.
  const float expected[][2] = {{0, 0}, {300, 0}, {300, 600}, {0, 600}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(points->GetRecord(i)->GetFloat(0), expected[i][0]) << i;
    EXPECT_FLOAT_EQ(points->GetRecord(i)->GetFloat(1), expected[i][1]) << i;
  }
  EXPECT_EQ(figure->GetObjectCount(), 4);
  // The corner grid lists them.
  ASSERT_NE(form->GetPointGrid(), nullptr);
  EXPECT_EQ(form->GetPointInfo().GetRowCount(), 4);
  ASSERT_EQ(undo->GetUndoCount(), 4);
  undo->Undo();
  EXPECT_EQ(points->GetCount(), 3);
  EXPECT_FLOAT_EQ(points->GetRecord(2)->GetFloat(1), 600);
  undo->Undo();
  undo->Undo();
  undo->Undo();
  EXPECT_EQ(points->GetCount(), 0);
  EXPECT_EQ(figure->GetObjectCount(), 0);
}

TEST_F(PolygonEditor, TheCornerGridsRowIsTheEditorsSelectedPoint) {
  Open();
  AddCorners({{0, 0}, {300, 0}, {300, 600}, {0, 600}});
  ASSERT_EQ(figure->GetObjectCount(), 4);
  CSpreadControl* grid = form->GetPointGrid();
  ASSERT_NE(grid, nullptr);
  // The grid announces its current row to the panes beside the form.
  grid->OnCurrentCellChanged(1, 3);
  EXPECT_EQ(figure->GetSelection(), (std::vector<CTvxDrawObject*>{figure->GetPoint(2)}));
  // Another grid's row and a record of another class change nothing.
  CTvxRecord* first = points->GetRecord(0);
  EXPECT_EQ(editor->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(first), 2066), 1);
  EXPECT_EQ(
      editor->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(ActiveDocument()->GetRoot()->GetGeometry()),
                          IDC_SECT_POLYGON_POINTS_GRID),
      0);
  EXPECT_EQ(figure->GetSelection(), (std::vector<CTvxDrawObject*>{figure->GetPoint(2)}));
}

TEST_F(PolygonEditor, TheStatusBarReadsTheCursorInWholeMillimetres) {
  Open();
  EXPECT_EQ(editor->GetPaneText(0), "Z-koord:");
  EXPECT_EQ(editor->GetPaneText(2), "Y-koord:");
  const POINT p = figure->FigureToDevice({250.0f, 1230.0f});
  editor->UpdateRulers(0, p.x, p.y);
  EXPECT_EQ(editor->GetPaneText(1), "250");
  EXPECT_EQ(editor->GetPaneText(3), "1230");
}

// Each ruler's label reads what the status bar reads at that tick: z along
// the top, y (up the screen) along the side, neither turned.
TEST_F(PolygonEditor, TheRulersReadTheSectionsCoordinatesBesideThem) {
  Open();
  CTvxRuler* side = editor->GetVertRuler();
  CTvxRuler* along = editor->GetHorzRuler();
  ASSERT_NE(side, nullptr);
  ASSERT_NE(along, nullptr);
  // One pixel is ten millimetres, the origin in the middle of the pane.
  view->SetPixelsPerMm(1, 1);
  const CRect client = view->GetClientRect();
  const POINT origin = figure->FigureToDevice({0.0f, 0.0f});
  view->ScrollBy(origin.x - client.Width() / 2, origin.y - client.Height() / 2);
  int checked = 0;
  for (CTvxRuler* ruler : {along, side}) {
    // The ruler's pixel of a view pixel: its scale offset, and along the top the side ruler's width.
    const int shift = CTvxRuler::kScaleOffset + (ruler == along ? side->GetThickness() : 0);
    for (const CTvxRuler::Tick& t : ruler->ComputeTicks()) {
      if (!t.major) continue;
      const int at = t.pos - shift;
      if (ruler == along)
        editor->UpdateRulers(0, at, client.Height() / 2);
      else
        editor->UpdateRulers(0, client.Width() / 2, at);
      EXPECT_EQ(editor->GetPaneText(ruler == along ? 1 : 3), ruler->Label(t.value)) << t.value;
      ++checked;
    }
  }
  EXPECT_GE(checked, 4);
  // A known point: y 500 above the origin reads 500 on the side ruler.
  const POINT p = figure->FigureToDevice({0.0f, 500.0f});
  bool found = false;
  for (const CTvxRuler::Tick& t : side->ComputeTicks())
    if (t.major && t.value == 500.0f) {
      found = true;
      EXPECT_EQ(t.pos - CTvxRuler::kScaleOffset, p.y);
      EXPECT_EQ(side->Label(t.value), "500");
    }
  EXPECT_TRUE(found);
}

TEST_F(PolygonEditor, TheCornerGridFillsTheFormsHeight) {
  Open();
  CSpreadControl* grid = form->GetPointGrid();
  ASSERT_NE(grid, nullptr);
  const CRect before = grid->GetWindowRect();
  form->OnSize(0, 600, 700);
  const CRect after = grid->GetWindowRect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.Height(), 700 - 2 * before.top);
}

}  // namespace
}  // namespace sectui
