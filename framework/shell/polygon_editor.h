#pragma once
// What every polygon cross-section editor shares, whichever program and
// frame it lives in: the corner points as a coordinate figure (z from point
// column 0 drawn as x, y from column 1), the editor's grid and rulers, where
// it looks first, the corner grid's current row as the selected point, the
// start of the point tool, and the read-out of the cursor's coordinates.
#include <string>

#include "framework/records/spread_info.h"
#include "framework/shell/coor_figure.h"

class CTvxDrawView;

class CPolygonPointFigure : public CCoorFigure {
  TVX_DECLARE_DYNAMIC(CPolygonPointFigure)
 public:
  CPolygonPointFigure();
  // Only a layout that has its points.
  void AttachSpreadInfo(CTvxSpreadInfo* info) override;
  // The layout of the points (the program's descriptor of its point list).
  virtual CTvxSpreadInfo& GetPointLayout() = 0;
  bool HasPointList() { return GetPointLayout().GetRowSource() != nullptr; }
  // Fitted to the points; without any, the area around (-100, -100) in sight.
  void PositionContent();
  // The corner grid's current row (message 0x8037) selects its point: 1 when
  // handled (another grid's row is ignored), 0 for a record of another class.
  int SelectGridRecord(CTvxRecord* record, int gridId, int pointsGridId, const CRuntimeClass* pointClass);
  // The point tool goes on from one selected point or none.
  void PrepareInsertTool();
};

// The editor view's start: millimetres on a 100 mm snapping grid with
// labels every 500 mm.
void TvxSetupPolygonEditorView(CTvxDrawView& view);
// A coordinate of the cursor as the status panes show it (whole mm).
std::string TvxPolygonCoordinateText(float value);
