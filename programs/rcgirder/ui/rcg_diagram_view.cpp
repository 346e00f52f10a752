#include "programs/rcgirder/ui/rcg_diagram_view.h"

#include "beam/statics_ui/beam_figure.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/records/data_source.h"
#include "framework/shell/control_source.h"
#include "programs/rcgirder/model/rcg_material.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_DYNCREATE(CArbetsDiagramGrafView, CTvxOutputView)

namespace {
// The message the application sends its windows when the colour table changed.
constexpr UINT kColoursChanged = 0x8015;
}  // namespace

CArbetsDiagramGrafView::CArbetsDiagramGrafView() {
  OnMessage(kColoursChanged, [this](WPARAM, LPARAM) {
    Invalidate();
    UpdateWindow();
    return LRESULT{0};
  });
}

CBMatKBRec* CArbetsDiagramGrafView::GetMaterial() const {
  auto* run = m_pDocument ? DynamicDowncast<CBetBjelkeTvxRec>(m_pDocument->GetRootRecord()) : nullptr;
  return run ? DynamicDowncast<CBMatKBRec>(run->GetMaterial()) : nullptr;
}

bool CArbetsDiagramGrafView::HasDiagram() const {
  auto* run = m_pDocument ? DynamicDowncast<CBetBjelkeTvxRec>(m_pDocument->GetRootRecord()) : nullptr;
  return GetMaterial() && run->GetGeometries() && run->GetGeometries()->GetCount() > 0;
}

void CArbetsDiagramGrafView::OnInitialUpdate() {
  CTvxOutputView::OnInitialUpdate();
  // Every column of the material: any change of it repaints the diagram.
  if (CBMatKBRec* material = GetMaterial()) {
    CTvxSpreadInfo* info = CreateSpreadInfo(nullptr, material);
    SetColumnInfo(0, TVX_ALL_COLUMNS);
    info->SetColumnDestination(0, new CTvxWndDestination(this, -1));
  }
}

void CArbetsDiagramGrafView::OnPaint() {
  CTvxOutputView::OnPaint();
  if (!HasDiagram()) return;
  CClientDCDrawing drawing(this);
  GetMaterial()->DrawDiagram(drawing, 4, BeamColour);
}
