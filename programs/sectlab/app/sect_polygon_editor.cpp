/*
 * Presents the corner points of a polygon section twice, as rows of a grid in a form and as a
 * figure in a draw view, each over its own point info attached to a root record. Selection travels
 * as TVX_MSG_CURRENT_CELL with a record in it: the form moves its grid there, while the frame
 * passes it to its view and the view to the figure. The frame needs its client view before it can
 * add status bar, rulers and the first tool.
 */
#include "programs/sectlab/app/sect_polygon_editor.h"

#include <algorithm>

#include "engine/concrete/geometry_beam.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/draw_tool.h"
#include "platform/core/resources.h"
#include "platform/ui/frame.h"
#include "programs/sectlab/app/sect_app_ids.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_DYNAMIC(CSectPolygonFigure, CPolygonPointFigure)
TVX_IMPLEMENT_DYNAMIC(CBGeomGrafB1View, CTvxDrawView)
TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1GrafView, CBGeomGrafB1View)
TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1GrafFrame, CDrawMDIChildWnd)
TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1View, CBGeomAlfaB1View)

namespace {

constexpr SectGeometryField kPolygonFields[] = {{1132, 0}, {1184, 1}};
// Headings of the corner grid: the row label, z and y.
constexpr UINT IDS_CORNER = 1152, IDS_Z_HEADING = 1154, IDS_Z_LABEL = 1156, IDS_Y_HEADING = 1158, IDS_Y_LABEL = 1160;

}  // namespace

// Nothing to run: a reference to it makes the linker take this object file from a static library.
void SectPolygonEditorLink() {}

// ---------------------------------------------------------------------------
// CBVBjeTGB1View

CBVBjeTGB1View::CBVBjeTGB1View() : CBGeomAlfaB1View(106, kPolygonFields, "CKolmiTegneInfoVBGeom") {
  // A point chosen elsewhere becomes the grid's current row.
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    // The cast is unchecked, so a sender must pass a CTvxRecord pointer or null.
    auto* record = reinterpret_cast<CTvxRecord*>(object);
    if (!record) return 1;
    // Null counts as handled (1); a record of another class is left alone and answers 0.
    if (!DynamicDowncast<CBTGPunktTvxRec>(record)) return 0;
    if (CSpreadControl* grid = GetPointGrid()) grid->GoToRecord(record);
    return 1;
  });
}

CSpreadControl* CBVBjeTGB1View::GetPointGrid() const {
  // Null when the control is missing or of another class, so each caller here tests the result.
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(IDC_SECT_POLYGON_POINTS_GRID));
}

void CBVBjeTGB1View::OnInitialUpdateHook() {
  CBGeomAlfaB1View::OnInitialUpdateHook();
  CKolmiru1TvxRec* root = GetRoot();
  CSpreadControl* grid = GetPointGrid();
  if (!root || !grid) return;
  // The info gets its source before the grid gets the info.
  m_points.AttachSource(root);
  grid->AttachInfo(&m_points);
  // Grid column 0 is kept for the row label, so z and y stand in columns 1 and 2.
  grid->SetColumn(1, static_cast<int>(IDS_Z_HEADING), 0);
  grid->SetColumn(2, static_cast<int>(IDS_Y_HEADING), 1);
  // Wide enough for "z (mm)" and "Hjørne" on one line.
  grid->SetColumnWidth(-1, 8.0f);
  grid->SetColumnWidth(0, 7.0f);
  grid->SetRowHeight(0, 12.5f);
  // Column first, then row: the three texts share row 0.
  grid->SetCellTextId(IDS_CORNER, 0, 0);
  grid->SetCellTextId(IDS_Z_LABEL, 1, 0);
  grid->SetCellTextId(IDS_Y_LABEL, 2, 0);
  grid->SetSyncSelection(true);
  grid->ShowWindow(SW_SHOW);
  // The form may have its size already.
  const CRect client = GetClientRect();
  if (client.Height() > 0) OnSize(0, client.Width(), client.Height());
}

void CBVBjeTGB1View::OnSize(UINT type, int cx, int cy) {
  CBGeomAlfaB1View::OnSize(type, cx, cy);
  // A minimized form reports no useful size and would squeeze the grid to nothing.
  CSpreadControl* grid = type == SIZE_MINIMIZED ? nullptr : GetPointGrid();
  if (!grid) return;
  const CRect r = grid->GetWindowRect();
  // With top 40 and cy 300 the grid becomes 220 high, leaving 40 below; with cy 60 the height
  // stops at 0 instead of -20.
  grid->MoveWindow(CRect(r.left, r.top, r.right, r.top + std::max(0, cy - 2 * r.top)));
}

// ---------------------------------------------------------------------------
// CBVBjeTGB1GrafView

CBVBjeTGB1GrafView::CBVBjeTGB1GrafView() {
  TvxSetupPolygonEditorView(*this);
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM sender) -> LRESULT {
    return SelectGridRecord(reinterpret_cast<CTvxRecord*>(object), static_cast<int>(sender));
  });
}

void CBVBjeTGB1GrafView::OnInitialUpdate() {
  m_pFigure = new CSectPolygonFigure;
  // The view's stack owns the figure from here; m_pFigure is a plain pointer, null until this
  // method has run.
  AddFigure(m_pFigure);
  m_pFigure->GetPointInfo().AttachSource(GetDocumentRoot());
  m_pFigure->AttachSpreadInfo(&m_pFigure->GetPointInfo());
  // The objects are built from the attached points, so this follows both attach calls.
  m_pFigure->RebuildObjects();
  CBGeomGrafB1View::OnInitialUpdate();
  m_pFigure->UpdateExtents();
  // A polygon without points starts with nothing selected.
  if (m_pFigure->GetObjectCount() > 0)
    if (CTvxFigureObject* first = m_pFigure->GetFigureObject(0))
      m_pFigure->Select(first->GetFirstDrawObject(), false, false);
}

void CBVBjeTGB1GrafView::PositionContent() {
  if (m_pFigure) m_pFigure->PositionContent();
}

int CBVBjeTGB1GrafView::SelectGridRecord(CTvxRecord* record, int gridId) {
  // The message can come before OnInitialUpdate has made the figure; it then counts as handled.
  if (!m_pFigure) return 1;
  return m_pFigure->SelectGridRecord(record, gridId, IDC_SECT_POLYGON_POINTS_GRID, RUNTIME_CLASS(CBTGPunktTvxRec));
}

// ---------------------------------------------------------------------------
// CBVBjeTGB1GrafFrame

std::vector<UINT> CBVBjeTGB1GrafFrame::PaneIds() {
  // The order fixes the pane indexes: labels at 0 and 2, read-outs at 1 and 3. OnCreate and
  // UpdateRulers rely on it.
  return {ID_SECT_PANE_Z_LABEL, ID_SECT_PANE_Z_VALUE, ID_SECT_PANE_Y_LABEL, ID_SECT_PANE_Y_VALUE};
}

CBVBjeTGB1GrafFrame::CBVBjeTGB1GrafFrame() {
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM sender) -> LRESULT {
    CBVBjeTGB1GrafView* view = GetPolygonView();
    return view ? view->SelectGridRecord(reinterpret_cast<CTvxRecord*>(object), static_cast<int>(sender)) : 1;
  });
}

// GetPolygonView casts m_pView to this class without a check, so the two must change together.
CTvxDrawView* CBVBjeTGB1GrafFrame::CreateClientView() { return new CBVBjeTGB1GrafView; }

int CBVBjeTGB1GrafFrame::OnCreate() {
  if (CDrawMDIChildWnd::OnCreate() != 0 || !m_pView) return -1;
  CStatusBar* bar = CreateStatusBar();
  if (!bar || !bar->SetIndicators(PaneIds())) return -1;
  // The labels read as labels; the read-outs start empty.
  for (int pane = 0; pane < bar->GetPaneCount(); ++pane) {
    if (pane % 2 == 0)
      bar->SetPaneBorder(pane, false);
    else
      bar->SetPaneText(pane, "");
  }
  if (!CreateHorzRuler() || !CreateVertRuler()) return -1;
  // Going through the command sets the tool and m_nToolMode together, taking the mode from 0 to 1.
  OnCmdMsg(ID_SECT_TOOL_SELECT);
  return 0;
}

void CBVBjeTGB1GrafFrame::UpdateRulers(UINT flags, int x, int y) {
  CDrawMDIChildWnd::UpdateRulers(flags, x, y);
  CBVBjeTGB1GrafView* view = GetPolygonView();
  CSectPolygonFigure* figure = view ? view->GetFigure() : nullptr;
  if (!figure || !m_pStatusBar) return;
  // The mouse position is in device units; the figure's x is shown as z and its y as y.
  const CTvxPoint at = figure->DeviceToFigure({x, y});
  m_pStatusBar->SetPaneText(1, TvxPolygonCoordinateText(at.x));
  m_pStatusBar->SetPaneText(3, TvxPolygonCoordinateText(at.y));
}

std::string CBVBjeTGB1GrafFrame::GetPaneText(int pane) const {
  return m_pStatusBar ? m_pStatusBar->GetPaneText(pane) : std::string();
}

bool CBVBjeTGB1GrafFrame::OnCmdMsg(UINT id) {
  CBVBjeTGB1GrafView* view = GetPolygonView();
  if (id == ID_SECT_TOOL_SELECT) {
    if (view) view->SetTool(new CSelectDrawTool, true);
    m_nToolMode = 1;
    return true;
  }
  if (id == ID_SECT_TOOL_POINT) {
    CSectPolygonFigure* figure = view ? view->GetFigure() : nullptr;
    // Without a figure the command is still taken, but tool and mode stay as they were.
    if (!figure) return true;
    figure->PrepareInsertTool();
    view->SetTool(new CCoorDrawTool, true);
    m_nToolMode = 2;
    return true;
  }
  return CDrawMDIChildWnd::OnCmdMsg(id);
}

bool CBVBjeTGB1GrafFrame::OnUpdateCmdUI(CCmdUI& ui) {
  const std::vector<UINT> panes = PaneIds();
  // Answering for the panes here keeps the base class from deciding their state.
  if (std::find(panes.begin(), panes.end(), ui.m_nID) != panes.end()) {
    ui.Enable(true);
    return true;
  }
  if (ui.m_nID == ID_SECT_TOOL_SELECT || ui.m_nID == ID_SECT_TOOL_POINT) {
    ui.Enable(true);
    // In mode 2 the point button is checked and the select button is not; in mode 0 neither is.
    ui.SetCheck(m_nToolMode == (ui.m_nID == ID_SECT_TOOL_SELECT ? 1 : 2) ? 1 : 0);
    return true;
  }
  return CDrawMDIChildWnd::OnUpdateCmdUI(ui);
}

bool CBVBjeTGB1GrafFrame::HasCommandHandler(UINT id) {
  // Keep these ids in step with those OnCmdMsg handles.
  return id == ID_SECT_TOOL_SELECT || id == ID_SECT_TOOL_POINT || CDrawMDIChildWnd::HasCommandHandler(id);
}
