#pragma once
// The graphic pane of the slab, rectangle and T-beam cross-sections: the
// section drawn to scale with its dimensions.
#include "programs/rcgirder/model/rcg_geometry.h"
#include "programs/rcgirder/ui/rcg_record_view.h"

class CGeomGraphView : public CRcgRecordGraphView {
  TVX_DECLARE_DYNCREATE(CGeomGraphView)
 public:
  void OnInitialUpdate() override;
  // The tree's record becomes the shown geometry; a selection without a
  // node keeps it. False when none is shown.
  bool OnCurrentRecordChanged(CTvxChangeView* node) override;
  void OnPaint() override;
  CTvxRecord* GetGeometry() const { return GetShownRecord(); }
};
