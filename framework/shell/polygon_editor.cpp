/*
 * Draws a polygon's corners as selectable points and lets the current row of the corner grid
 * select its point. The derived figure supplies the point layout, whose record list decides
 * whether the view is fitted to the points or scrolled to an empty area. Free functions give the
 * view its defaults and format the cursor's coordinates.
 */
#include "framework/shell/polygon_editor.h"

#include <cstdio>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/ruler.h"

TVX_IMPLEMENT_DYNAMIC(CPolygonPointFigure, CCoorFigure)

namespace {
// Colour-table entries: points, outline, labels.
constexpr int kPointColour = 6, kOutlineColour = 8, kLabelColour = 7;
}  // namespace

CPolygonPointFigure::CPolygonPointFigure() : CCoorFigure(kPointColour, kOutlineColour, kLabelColour, 0, 1) {}

void CPolygonPointFigure::AttachSpreadInfo(CTvxSpreadInfo* info) {
  if (info && info->GetRowSource()) CCoorFigure::AttachSpreadInfo(info);
}

void CPolygonPointFigure::PositionContent() {
  auto* points = DynamicDowncast<CTvxRecordList>(GetPointLayout().GetRowSource());
  if (points && points->GetCount() > 0)
    CenterContent();
  else
    ScrollToPoint(CTvxPoint(-100, -100), 0);
}

int CPolygonPointFigure::SelectGridRecord(CTvxRecord* record, int gridId, int pointsGridId,
                                          const CRuntimeClass* pointClass) {
  // Another grid's row counts as handled; a null record skips the class check and goes on to
  // SelectRecord.
  if (gridId != pointsGridId) return 1;
  if (record && pointClass && !record->IsKindOf(pointClass)) return 0;
  SelectRecord(record);
  return 1;
}

void CPolygonPointFigure::PrepareInsertTool() {
  if (GetSelection().size() > 1) Select(nullptr, false, false);
}

void TvxSetupPolygonEditorView(CTvxDrawView& view) {
  view.m_fGridSpacing = 100.0f;
  view.m_bSnap = true;
  view.m_bGrid = true;
  view.m_nOptions = 63;
  view.m_fRulerMajor = 500.0f;
  view.m_fRulerMinor = 100.0f;
}

std::string TvxPolygonCoordinateText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  std::string s = text;
  // The format above turns -0.4 into "-0", hence this step.
  FixNegativeZero(s);
  return s;
}
