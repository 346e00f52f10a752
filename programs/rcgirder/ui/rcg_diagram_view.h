#pragma once
// The stress-strain diagram of the concrete beam's material in the graphic
// pane; repainted whenever the material changes.
#include "framework/shell/output_view.h"

class CBMatKBRec;

class CArbetsDiagramGrafView : public CTvxOutputView {
  TVX_DECLARE_DYNCREATE(CArbetsDiagramGrafView)
 public:
  CArbetsDiagramGrafView();
  void OnInitialUpdate() override;
  void OnPaint() override;
  // The material whose diagram is shown; null when the document has none.
  CBMatKBRec* GetMaterial() const;
  // Whether there is a diagram to draw: a material and a cross-section.
  bool HasDiagram() const;
};
