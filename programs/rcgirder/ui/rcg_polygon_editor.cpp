#include "programs/rcgirder/ui/rcg_polygon_editor.h"

#include <cstdio>

#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/ruler.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_DYNAMIC(CCoorFigureEx, CPolygonPointFigure)
TVX_IMPLEMENT_DYNAMIC(CGrafVilkSelectTool, CSelectDrawTool)
TVX_IMPLEMENT_DYNAMIC(CBGeomGrafB1View, CBjelkeGraphicsView)
TVX_IMPLEMENT_DYNAMIC(CBVBjeTGB1GrafView, CBGeomGrafB1View)
TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1GrafFrame, CBjelkeGraphicsFrame)

namespace {

// The first polygon geometry of the document's cross-sections.
CTvxDataSource* FirstPolygon(CTvxRecord* root) {
  auto* run = CStatBjelkTvxRec::FromObject(root);
  if (!run) return nullptr;
  for (CTvxRecord* geometry : TvxRecordsOf<CTvxRecord>(run->GetGeometries()))
    if (DynamicDowncast<CBVBjeTGTvxRec>(geometry)) return geometry;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// CBVBjeTGB1GrafView

CBVBjeTGB1GrafView::CBVBjeTGB1GrafView() {
  TvxSetupPolygonEditorView(*this);
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM sender) -> LRESULT {
    return SelectGridRecord(reinterpret_cast<CTvxRecord*>(object), static_cast<int>(sender));
  });
}

CBjelkeGraphicsFrame* CBVBjeTGB1GrafView::GetGraphicsFrame() {
  return DynamicDowncast<CBjelkeGraphicsFrame>(GetParent());
}

void CBVBjeTGB1GrafView::OnInitialUpdate() {
  m_pFigure = new CCoorFigureEx;
  AddFigure(m_pFigure);
  m_pFigure->GetPointInfo().AttachSource(FirstPolygon(GetDocumentRoot()));
  m_pFigure->AttachSpreadInfo(&m_pFigure->GetPointInfo());
  m_pFigure->RebuildObjects();
  CBGeomGrafB1View::OnInitialUpdate();
  m_pFigure->UpdateExtents();
}

void CBVBjeTGB1GrafView::ShowPolygon(CTvxDataSource* geometry) {
  if (!m_pFigure) return;
  BeginUpdate();
  CBTGPunkterKBInfo& points = m_pFigure->GetPointInfo();
  points.AttachSource(geometry);
  if (!m_pFigure->GetSpreadInfo()) m_pFigure->AttachSpreadInfo(&points);
  m_pFigure->RebuildObjects();
  EndUpdate();
}

bool CBVBjeTGB1GrafView::OnCurrentRecordChanged(CTvxChangeView* view) {
  CTvxDataSource* source = view ? view->GetSource() : nullptr;
  if (!source) return false;
  ShowPolygon(source);
  return true;
}

void CBVBjeTGB1GrafView::PositionContent() {
  if (m_pFigure) m_pFigure->PositionContent();
}

int CBVBjeTGB1GrafView::SelectGridRecord(CTvxRecord* record, int gridId) {
  if (!m_pFigure) return 1;
  return m_pFigure->SelectGridRecord(record, gridId, IDC_RCG_POLYGON_POINTS_GRID, RUNTIME_CLASS(CBTGPunktTvxRec));
}

// ---------------------------------------------------------------------------
// CBVBjeTGB1GrafFrame

CBjelkeGraphicsView* CBVBjeTGB1GrafFrame::MakeView() { return new CBVBjeTGB1GrafView; }

int CBVBjeTGB1GrafFrame::OnCreate() {
  if (CBjelkeGraphicsFrame::OnCreate() != 0 || !CreateVertRuler()) return -1;
  OnCmdMsg(ID_RCG_POLYGON_SELECT);
  return 0;
}

void CBVBjeTGB1GrafFrame::OnViewActivated(bool active) {
  CBjelkeGraphicsFrame::OnViewActivated(active);
  if (m_nToolMode == 0 && active) OnCmdMsg(ID_RCG_POLYGON_SELECT);
}

void CBVBjeTGB1GrafFrame::UpdatePositions(const POINT& p) {
  CBVBjeTGB1GrafView* view = GetPolygonView();
  CCoorFigureEx* figure = view ? view->GetFigure() : nullptr;
  if (!figure) return;
  const CTvxPoint at = figure->DeviceToFigure(p);
  SetPaneText(1, TvxPolygonCoordinateText(at.x));
  SetPaneText(3, TvxPolygonCoordinateText(at.y));
}

bool CBVBjeTGB1GrafFrame::RunToolCommand(UINT id) {
  if (id == ID_RCG_POLYGON_SELECT) {
    SelectTool(new CGrafVilkSelectTool, 1);
    return true;
  }
  if (id != ID_RCG_POLYGON_INSERT) return false;
  CBVBjeTGB1GrafView* view = GetPolygonView();
  CCoorFigureEx* figure = view ? view->GetFigure() : nullptr;
  if (!figure) return true;
  figure->PrepareInsertTool();
  view->SetTool(new CCoorDrawTool, true);
  m_nToolMode = 2;
  return true;
}

bool CBVBjeTGB1GrafFrame::UpdateToolCommand(CCmdUI& ui) {
  if (ui.m_nID == ID_RCG_POLYGON_SELECT) {
    ui.Enable(true);
    ui.SetCheck(m_nToolMode == 1 ? 1 : 0);
    return true;
  }
  if (ui.m_nID == ID_RCG_POLYGON_INSERT) {
    CBVBjeTGB1GrafView* view = GetPolygonView();
    CCoorFigureEx* figure = view ? view->GetFigure() : nullptr;
    ui.Enable(figure && figure->HasPointList());
    ui.SetCheck(m_nToolMode == 2 ? 1 : 0);
    return true;
  }
  return false;
}

std::vector<UINT> CBVBjeTGB1GrafFrame::PaneIds() const {
  return {ID_RCG_PANE_Z_LABEL, ID_RCG_PANE_Z_VALUE, ID_RCG_PANE_Y_LABEL, ID_RCG_PANE_Y_VALUE};
}
