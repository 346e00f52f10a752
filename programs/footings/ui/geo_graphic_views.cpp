/*
 * Paints the drawings of the lower pane, one kind per view class. The base view registers its
 * window as a destination for the problem's changes at the initial update, and each paint hands
 * the root, the kind and the record to GeoDrawProblem. The derived views differ in their kind; the
 * stability view also picks the record, from a tree node or from a grid's current row.
 */
#include "programs/footings/ui/geo_graphic_views.h"

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/app.h"
#include "framework/shell/control_source.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/footings_root.h"

TVX_IMPLEMENT_DYNCREATE(CGeoBasGrafView, CTvxOutputView)
TVX_IMPLEMENT_DYNCREATE(CRarovaGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaGjennomGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaResultGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaResultRissGrafView, CGeoBasGrafView)
TVX_IMPLEMENT_DYNCREATE(CRarovaStabilResultGrafView, CGeoBasGrafView)

COLORREF GeoColour(int entry) { return HvnTableColour(entry, GeoDefaultColours()); }

CGeoBasGrafView::CGeoBasGrafView() {
  RepaintOnColourChange();
  RepaintOnUndoAndTreeEdits();
}

CTvxRarovaKjor* CGeoBasGrafView::GetRoot() const { return GeoRootOf(GetDocument()); }

void CGeoBasGrafView::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  CTvxRarovaKjor* root = GetRoot();
  CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
  CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, root);
  if (!info || !problem) return;
  // Every change of the problem's data repaints.
  info->SetOwnDestination(new CTvxWndDestination(this, -1));
  info->SetColumnOfSource(0, TVX_ALL_COLUMNS, problem);
  info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
}

void CGeoBasGrafView::OnPaint() {
  CTvxOutputView::OnPaint();
  CTvxRarovaKjor* root = GetRoot();
  if (!root) return;
  // Drawn on the client area after the base has painted, so the drawing lies on top.
  CClientDCDrawing drawing(this);
  GeoDrawProblem(root, drawing, m_nKind, GetDrawnRecord(), GeoColour);
}

CRarovaStabilResultGrafView::CRarovaStabilResultGrafView() {
  m_nKind = GEO_DRAW_STABILITY;
  OnMessage(TVX_MSG_CURRENT_CELL, [this](WPARAM object, LPARAM) -> LRESULT {
    OnCurrentRow(reinterpret_cast<CObject*>(object));
    return 0;
  });
}

// A load case counts only if its kind is ground pressure, and a combination is taken as it is. A
// node with any other source clears both pointers, which brings back the governing result.
bool CRarovaStabilResultGrafView::OnCurrentRecordChanged(CTvxChangeView* node) {
  m_pLoadCase = nullptr;
  CTvxDataSource* source = node ? node->GetSource() : nullptr;
  if (!source) return false;
  m_pRecord = nullptr;
  if (auto* loadCase = DynamicDowncast<CLastGeoRec>(source);
      loadCase && loadCase->GetInt(CLastGeoRec::colKind) == CALC_CASE_GROUND_PRESSURE)
    m_pLoadCase = loadCase;
  // A calculated combination's item: the ground pressure of that combination.
  if (auto* combination = DynamicDowncast<CKombTvxRec>(source)) m_pRecord = combination;
  Invalidate();
  return true;
}

// A stability result is used directly, but a combination's row is first looked up in the problem.
// A row that is no record keeps the present choice.
void CRarovaStabilResultGrafView::OnCurrentRow(CObject* row) {
  auto* record = DynamicDowncast<CTvxRecord>(row);
  if (!record) return;
  // GetDrawnRecord prefers the load case, so an old one left here would hide the row just chosen.
  m_pLoadCase = nullptr;
  m_pRecord = nullptr;
  if (DynamicDowncast<CStabilEnveisRec>(record)) {
    m_pRecord = record;
  } else if (auto* combination = DynamicDowncast<CKombTvxRec>(record)) {
    CTvxRarovaKjor* root = GetRoot();
    CRarovaProblem* problem = root ? root->GetProblem() : nullptr;
    if (problem) m_pRecord = problem->FindCombinationRecord(combination);
  }
  Invalidate();
}
