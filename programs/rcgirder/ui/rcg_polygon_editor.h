#pragma once
// The editor of a polygon cross-section in the graphic pane: the corner
// points as a coordinate figure that the user selects, moves, deletes and
// inserts with the mouse, in step with the corner-point grid of the form.
#include "beam/statics_ui/beam_graphics.h"
#include "framework/shell/polygon_editor.h"
#include "programs/rcgirder/model/rcg_geometry.h"

// Command and status-pane ids of the editor.
inline constexpr UINT ID_RCG_POLYGON_SELECT = 2016;
inline constexpr UINT ID_RCG_POLYGON_INSERT = 2100;
inline constexpr UINT ID_RCG_PANE_Z_LABEL = 5040;
inline constexpr UINT ID_RCG_PANE_Z_VALUE = 5041;
inline constexpr UINT ID_RCG_PANE_Y_LABEL = 5042;
inline constexpr UINT ID_RCG_PANE_Y_VALUE = 5043;
// The corner-point grid of the polygon's form.
inline constexpr int IDC_RCG_POLYGON_POINTS_GRID = 2053;

// The corner points of a polygon geometry of the girder's sections.
class CCoorFigureEx : public CPolygonPointFigure {
  TVX_DECLARE_DYNAMIC(CCoorFigureEx)
 public:
  CBTGPunkterKBInfo& GetPointInfo() { return m_points; }
  CTvxSpreadInfo& GetPointLayout() override { return m_points; }

 private:
  CBTGPunkterKBInfo m_points;
};

// The select tool of the editor.
class CGrafVilkSelectTool : public CSelectDrawTool {
  TVX_DECLARE_DYNAMIC(CGrafVilkSelectTool)
};

// Initial update and painting of the draw view, nothing more.
class CBGeomGrafB1View : public CBjelkeGraphicsView {
  TVX_DECLARE_DYNAMIC(CBGeomGrafB1View)
};

class CBVBjeTGB1GrafView : public CBGeomGrafB1View {
  TVX_DECLARE_DYNAMIC(CBVBjeTGB1GrafView)
 public:
  CBVBjeTGB1GrafView();
  CBjelkeGraphicsFrame* GetGraphicsFrame() override;
  void OnInitialUpdate() override;
  bool OnCurrentRecordChanged(CTvxChangeView* view) override;
  void PositionContent() override;
  // The corner-point grid's current record (0x8037).
  int SelectGridRecord(CTvxRecord* record, int gridId);
  // The figure shows the points of that polygon geometry.
  void ShowPolygon(CTvxDataSource* geometry);
  CCoorFigureEx* GetFigure() const { return m_pFigure; }

 private:
  CCoorFigureEx* m_pFigure = nullptr;  // owned by the view's stack
};

class CBVBjeTGB1GrafFrame : public CBjelkeGraphicsFrame {
  TVX_DECLARE_DYNCREATE(CBVBjeTGB1GrafFrame)
 public:
  CBjelkeGraphicsView* MakeView() override;
  int OnCreate() override;
  void OnViewActivated(bool active) override;
  void UpdatePositions(const POINT& p) override;
  CBVBjeTGB1GrafView* GetPolygonView() const { return static_cast<CBVBjeTGB1GrafView*>(m_pView); }

 protected:
  bool RunToolCommand(UINT id) override;
  bool UpdateToolCommand(CCmdUI& ui) override;
  std::vector<UINT> PaneIds() const override;
};
