#pragma once
// The graphic pane of the slab, rectangle and T-beam cross-sections: the
// section drawn to scale with its dimensions.
#include <functional>

#include "platform/core/types.h"
#include "programs/rcgirder/ui/rcg_record_view.h"

class CTvxDrawing;
class CTvxRecord;

// The sketch of a slab strip, rectangle or T-beam: the figure around the
// section (mode 1 leaves room beside it) and false for any other record;
// then its outline and, unless bare, its dimension lines, in the colours of
// the table by entry (6 the outline, 0 the dimension lines, 1 their texts).
bool RcgBeginSketch(CTvxDrawing& drawing, CTvxRecord& geometry, int mode);
void RcgDrawSketch(CTvxDrawing& drawing, CTvxRecord& geometry, bool bare,
                   const std::function<COLORREF(int)>& colours);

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
