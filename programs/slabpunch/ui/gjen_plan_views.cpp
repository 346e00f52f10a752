/*
 * Shows the run's slab plan in a window and repaints it when the data behind it changes.
 * OnInitialUpdate ties record columns to the window, OnUpdate and OnCurrentRecordChanged add
 * repaints for control messages and for selection, and OnPaint hands a client drawing to DrawPlan.
 * The view keeps no record pointer of its own: its methods fetch the run from the document's root
 * record again and cope with its absence.
 */
#include "programs/slabpunch/ui/gjen_plan_views.h"

#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/change_view.h"
#include "framework/records/framework_messages.h"
#include "framework/shell/app.h"
#include "framework/shell/control_source.h"
#include "programs/slabpunch/report/report.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "programs/slabpunch/ui/gjen_ui_ids.h"

TVX_IMPLEMENT_DYNCREATE(CGjennomDekkGrafView, CTvxOutputView)
TVX_IMPLEMENT_DYNCREATE(CGjennomDekkGrafSkraaView, CGjennomDekkGrafView)

COLORREF GjenColour(int entry) { return HvnTableColour(entry, GjenDefaultColours()); }

// A root record of another type gives null just as a missing document does, so callers need only
// one test.
CTvxGjennomKjor* GjenRunOf(CHvnDocument* doc) {
  return doc ? DynamicDowncast<CTvxGjennomKjor>(doc->GetRootRecord()) : nullptr;
}

CGjennomDekkGrafView::CGjennomDekkGrafView() {
  RepaintOnColourChange();
  RepaintOnUndoAndTreeEdits();
}

CTvxGjennomKjor* CGjennomDekkGrafView::GetRun() const { return GjenRunOf(GetDocument()); }

void CGjennomDekkGrafView::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  CTvxGjennomKjor* run = GetRun();
  CStatGjenPlate* statics = run ? run->GetPlateStatics() : nullptr;
  CTvxLastflateEURec* area = statics ? statics->GetFirstLoadedArea() : nullptr;
  CTvxGeoFlate* shape = area ? area->GetGeometry() : nullptr;
  CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, shape);
  if (!info) return;
  // Every change of the shape, the plate statics or the openings repaints.
  info->SetOwnDestination(new CTvxWndDestination(this, -1));
  // Columns 0 and 1 are bound only when their record exists, while column 2 is set even with a
  // null openings list.
  if (shape) info->SetColumnOfSource(0, TVX_ALL_COLUMNS, shape);
  if (statics) info->SetColumnOfSource(1, TVX_ALL_COLUMNS, statics);
  info->SetColumn(2, TVX_ALL_COLUMNS, TVX_SUB_NONE, run ? run->GetOpenings() : nullptr);
  for (int column = 0; column < 3; ++column) info->SetColumnDestination(column, new CTvxWndDestination(this, -1));
}

void CGjennomDekkGrafView::OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) {
  // The message carries the control that sent it. Only the openings grid and the shape list cause
  // a repaint here, and the base class does not see the message.
  if (hint == TVX_MSG_SHOW_VALUES) {
    auto* control = DynamicDowncast<CWnd>(hintObject);
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == IDC_GJEN_OPENINGS_GRID || id == IDC_GJEN_SHAPE) Invalidate();
    return;
  }
  CTvxOutputView::OnUpdate(sender, hint, hintObject);
}

void CGjennomDekkGrafView::OnPaint() {
  CTvxOutputView::OnPaint();
  if (!GetRun() || !GetDocument()) return;
  CClientDCDrawing drawing(this);
  DrawPlan(drawing);
}

void CGjennomDekkGrafView::DrawPlan(CTvxDrawing& drawing) {
  CTvxGjennomKjor* run = GetRun();
  CHvnDocument* doc = GetDocument();
  if (!run || !doc) return;
  GjenDrawGeometry(run, drawing, (doc->GetCalcState() & kGjenResultsValid) != 0, m_nOblique, GjenColour);
}

bool CGjennomDekkGrafView::OnCurrentRecordChanged(CTvxChangeView* node) {
  CTvxGjennomKjor* run = GetRun();
  const int oblique = node && run && node->GetSource() == run->GetSectionShearList(4) ? 1 : 0;
  // Repainting only on a change of the flag keeps moves between other records from redrawing the
  // plan.
  if (oblique != m_nOblique) {
    m_nOblique = oblique;
    Invalidate();
  }
  return node != nullptr;
}
