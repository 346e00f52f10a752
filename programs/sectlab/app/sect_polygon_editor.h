#pragma once
// The polygon beam's section editor in the graphic pane: its corner points
// as a coordinate figure that the user selects, moves, deletes and adds to
// with the mouse, in step with the corner grid of the geometry form, with
// rulers and the cursor's z and y in its status bar.
#include <string>
#include <vector>

#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"
#include "framework/shell/polygon_editor.h"
#include "framework/shell/spread_control.h"
#include "programs/sectlab/app/sect_views.h"
#include "programs/sectlab/model/polygon_points.h"

// The status panes of the editor: labels and read-outs in turn.
inline constexpr UINT ID_SECT_PANE_Z_LABEL = 5040;
inline constexpr UINT ID_SECT_PANE_Z_VALUE = 5041;
inline constexpr UINT ID_SECT_PANE_Y_LABEL = 5042;
inline constexpr UINT ID_SECT_PANE_Y_VALUE = 5043;
// The corner grid of the polygon beam's geometry form.
inline constexpr int IDC_SECT_POLYGON_POINTS_GRID = 2000;

// The corner points of the document's polygon geometry.
class CSectPolygonFigure : public CPolygonPointFigure {
  TVX_DECLARE_DYNAMIC(CSectPolygonFigure)
 public:
  CTvxSpreadInfo& GetPointLayout() override { return m_points; }
  CBTGPunkterB1Info& GetPointInfo() { return m_points; }

 private:
  CBTGPunkterB1Info m_points;
};

// Initial update and painting of the draw view, nothing more.
class CBGeomGrafB1View : public CTvxDrawView {
  TVX_DECLARE_DYNAMIC(CBGeomGrafB1View)
};

class CBVBjeTGB1GrafView : public CBGeomGrafB1View {
  TVX_DECLARE_DYNCREATE(CBVBjeTGB1GrafView)
 public:
  CBVBjeTGB1GrafView();
  // The figure over the points of the root's geometry; its first point selected.
  void OnInitialUpdate() override;
  void PositionContent() override;
  // The corner grid's current record (0x8037).
  int SelectGridRecord(CTvxRecord* record, int gridId);
  CSectPolygonFigure* GetFigure() const { return m_pFigure; }

 private:
  CSectPolygonFigure* m_pFigure = nullptr;  // owned by the view's stack
};

class CBVBjeTGB1GrafFrame : public CDrawMDIChildWnd {
  TVX_DECLARE_DYNCREATE(CBVBjeTGB1GrafFrame)
 public:
  // The current cell of a grid beside the editor goes on to the view.
  CBVBjeTGB1GrafFrame();
  CTvxDrawView* CreateClientView() override;
  // The status bar with its four panes, both rulers, then the select tool.
  int OnCreate() override;
  void UpdateRulers(UINT flags, int x, int y) override;
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;

  CBVBjeTGB1GrafView* GetPolygonView() const { return static_cast<CBVBjeTGB1GrafView*>(m_pView); }
  // 1 select, 2 new points.
  int GetToolMode() const { return m_nToolMode; }
  std::string GetPaneText(int pane) const;

 private:
  static std::vector<UINT> PaneIds();
  int m_nToolMode = 0;
};

// The polygon beam's geometry form: h0 and bw, and the corner grid that
// fills the form's height.
class CBVBjeTGB1View : public CBGeomAlfaB1View {
  TVX_DECLARE_DYNCREATE(CBVBjeTGB1View)
 public:
  CBVBjeTGB1View();
  // The fields, then the corner grid over the points.
  void OnInitialUpdateHook() override;
  // The grid keeps its left, top and width and takes the height less twice its top.
  void OnSize(UINT type, int cx, int cy) override;
  CSpreadControl* GetPointGrid() const;
  CBTGPunkterB1Info& GetPointInfo() { return m_points; }

 private:
  CBTGPunkterB1Info m_points;
};

void SectPolygonEditorLink();
