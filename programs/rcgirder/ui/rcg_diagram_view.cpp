#include "programs/rcgirder/ui/rcg_diagram_view.h"

#include "beam/statics_ui/beam_figure.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_DYNCREATE(CArbetsDiagramGrafView, CRcgRecordGraphView)

CBMatKBRec* CArbetsDiagramGrafView::GetMaterial() const {
  auto* run = m_pDocument ? DynamicDowncast<CBetBjelkeTvxRec>(m_pDocument->GetRootRecord()) : nullptr;
  return run ? DynamicDowncast<CBMatKBRec>(run->GetMaterial()) : nullptr;
}

bool CArbetsDiagramGrafView::HasDiagram() const {
  auto* run = m_pDocument ? DynamicDowncast<CBetBjelkeTvxRec>(m_pDocument->GetRootRecord()) : nullptr;
  return GetMaterial() && run->GetGeometries() && run->GetGeometries()->GetCount() > 0;
}

void CArbetsDiagramGrafView::OnInitialUpdate() {
  CRcgRecordGraphView::OnInitialUpdate();
  // Any change of the material repaints the diagram.
  if (CBMatKBRec* material = GetMaterial()) ShowRecord(material);
}

void CArbetsDiagramGrafView::OnPaint() {
  CRcgRecordGraphView::OnPaint();
  if (!HasDiagram()) return;
  CClientDCDrawing drawing(this);
  GetMaterial()->DrawDiagram(drawing, 4, BeamColour);
}
