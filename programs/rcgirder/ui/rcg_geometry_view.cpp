/*
 * Draws the shown cross-section as a scaled sketch. The document's first geometry is shown at
 * start, later ones come from tree selections, and OnPaint reads whichever record is current.
 */
#include "programs/rcgirder/ui/rcg_geometry_view.h"

#include "beam/statics_ui/beam_figure.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/change_view.h"
#include "platform/core/resources.h"
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_DYNCREATE(CGeomGraphView, CRcgRecordGraphView)

void CGeomGraphView::OnInitialUpdate() {
  CRcgRecordGraphView::OnInitialUpdate();
  auto* run = m_pDocument ? DynamicDowncast<CBetBjelkeTvxRec>(m_pDocument->GetRootRecord()) : nullptr;
  CTvxRecordList* geometries = run ? run->GetGeometries() : nullptr;
  if (geometries && geometries->GetCount() > 0) ShowRecord(geometries->GetRecord(0));
}

bool CGeomGraphView::OnCurrentRecordChanged(CTvxChangeView* node) {
  // A node whose source is no record passes null to ShowRecord, unlike a missing node, which
  // leaves the shown geometry alone.
  if (node) ShowRecord(DynamicDowncast<CTvxRecord>(node->GetSource()));
  return GetGeometry() != nullptr;
}

void CGeomGraphView::OnPaint() {
  CRcgRecordGraphView::OnPaint();
  CTvxRecord* geometry = GetGeometry();
  if (!geometry) return;
  CClientDCDrawing drawing(this);
  // RcgBeginSketch prepares the drawing for this geometry; when it returns false, nothing is
  // drawn.
  if (RcgBeginSketch(drawing, *geometry, 0)) RcgDrawSketch(drawing, *geometry, false, BeamColour);
}
