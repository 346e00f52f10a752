#pragma once
// The stress-strain diagram of the concrete beam's material in the graphic
// pane; repainted whenever the material changes.
#include "programs/rcgirder/ui/rcg_record_view.h"

class CBMatKBRec;

class CArbetsDiagramGrafView : public CRcgRecordGraphView {
  TVX_DECLARE_DYNCREATE(CArbetsDiagramGrafView)
 public:
  void OnInitialUpdate() override;
  void OnPaint() override;
  // The material whose diagram is shown; null when the document has none.
  CBMatKBRec* GetMaterial() const;
  // Whether there is a diagram to draw: a material and a cross-section.
  bool HasDiagram() const;
};
