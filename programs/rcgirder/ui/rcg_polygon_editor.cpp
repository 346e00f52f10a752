#include "programs/rcgirder/ui/rcg_polygon_editor.h"

#include <cstdio>

#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/ruler.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_DYNAMIC(CCoorFigureEx, CCoorFigure)
TVX_IMPLEMENT_DYNAMIC(CGrafVilkSelectTool, CSelectDrawTool)
TVX_IMPLEMENT_DYNAMIC(CBGeomGrafB1View, CBjelkeGraphicsView)
TVX_IMPLEMENT_DYNAMIC(CBVBjeTGB1GrafView, CBGeomGrafB1View)
TVX_IMPLEMENT_DYNCREATE(CBVBjeTGB1GrafFrame, CBjelkeGraphicsFrame)

namespace {

// Colour-table entries: points, outline, labels.
constexpr int kPointColour = 6, kOutlineColour = 8, kLabelColour = 7;

// The first polygon geometry of the document's cross-sections.
CTvxDataSource* FirstPolygon(CTvxRecord* root) {
  auto* run = CStatBjelkTvxRec::FromObject(root);
  if (!run) return nullptr;
  for (CTvxRecord* geometry : TvxRecordsOf<CTvxRecord>(run->GetGeometries()))
    if (DynamicDowncast<CBVBjeTGTvxRec>(geometry)) return geometry;
  return nullptr;
}

std::string Millimetres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  std::string s = text;
  FixNegativeZero(s);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// CCoorFigureEx

CCoorFigureEx::CCoorFigureEx() : CCoorFigure(kPointColour, kOutlineColour, kLabelColour, 0, 1) {}

void CCoorFigureEx::AttachSpreadInfo(CTvxSpreadInfo* info) {
  if (info && info->GetRowSource()) CCoorFigure::AttachSpreadInfo(info);
}

// ---------------------------------------------------------------------------
// CBVBjeTGB1GrafView

CBVBjeTGB1GrafView::CBVBjeTGB1GrafView() {
  // Millimetres on a 100 mm grid, labels every 500 mm.
  m_fGridSpacing = 100.0f;
  m_bSnap = true;
  m_bGrid = true;
  m_nOptions = 63;
  m_fRulerMajor = 500.0f;
  m_fRulerMinor = 100.0f;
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
  if (!m_pFigure) return;
  auto* points = DynamicDowncast<CTvxRecordList>(m_pFigure->GetPointInfo().GetRowSource());
  if (points && points->GetCount() > 0)
    m_pFigure->CenterContent();
  else
    m_pFigure->ScrollToPoint(CTvxPoint(-100, -100), 0);
}

int CBVBjeTGB1GrafView::SelectGridRecord(CTvxRecord* record, int gridId) {
  if (gridId != IDC_RCG_POLYGON_POINTS_GRID || !m_pFigure) return 1;
  if (record && !DynamicDowncast<CBTGPunktTvxRec>(record)) return 0;
  m_pFigure->SelectRecord(record);
  return 1;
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
  SetPaneText(1, Millimetres(at.x));
  SetPaneText(3, Millimetres(at.y));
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
  // The tool starts from one selected point or none.
  if (figure->GetSelection().size() > 1) figure->Select(nullptr, false, false);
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
    ui.Enable(figure && figure->GetPointInfo().GetRowSource() != nullptr);
    ui.SetCheck(m_nToolMode == 2 ? 1 : 0);
    return true;
  }
  return false;
}

std::vector<UINT> CBVBjeTGB1GrafFrame::PaneIds() const {
  return {ID_RCG_PANE_Z_LABEL, ID_RCG_PANE_Z_VALUE, ID_RCG_PANE_Y_LABEL, ID_RCG_PANE_Y_VALUE};
}
