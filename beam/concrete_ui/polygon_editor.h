#pragma once
// The polygon cross-section editor of the concrete programs, in the graphic
// pane beside the polygon's form: the corner points as a coordinate figure
// (z from point column 0 drawn as x, y from column 1) that the user selects,
// moves, deletes and inserts with the mouse, in step with the corner grid of
// the form, with rulers and the cursor's z and y in its status bar.
//
// One editor serves every program. What differs between them (the tool
// commands' ids, the corner grid's id, the layout of the points and which
// polygon the editor shows) the program gives once at its start
// (`ConcreteSetPolygonEditorProgram`); the templates and the tree's change
// views name the frame and the view by their class names.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/spread_info.h"
#include "framework/shell/coor_figure.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"

class CSpreadControl;
class CTvxChangeView;
class CTvxRecord;

// The status panes of the editor: labels and read-outs in turn.
inline constexpr UINT ID_CONCRETE_PANE_Z_LABEL = 5040;
inline constexpr UINT ID_CONCRETE_PANE_Z_VALUE = 5041;
inline constexpr UINT ID_CONCRETE_PANE_Y_LABEL = 5042;
inline constexpr UINT ID_CONCRETE_PANE_Y_VALUE = 5043;

// What a program gives its polygon editor.
struct ConcretePolygonEditorProgram {
  // The select tool's and the insert tool's commands.
  UINT selectCommand = 0;
  UINT insertCommand = 0;
  // The corner grid of the polygon's form: its current row is the selected point.
  int pointsGridId = 0;
  // The program's layout of the corner points (view column 0 z, 1 y).
  std::function<std::unique_ptr<CTvxSpreadInfo>()> makePointLayout;
  // What the point layout is bound to when the editor opens, from the document's root.
  std::function<CTvxDataSource*(CTvxRecord* root)> firstPolygon;
  // A tree item chosen while the editor shows binds the points to the item's
  // source (a document with several polygons); else the editor keeps its polygon.
  bool followsTreeSelection = false;
  // The editor opens with its first point selected.
  bool selectsFirstPoint = false;
};

// The program's editor; set once at its start, before any editor opens.
void ConcreteSetPolygonEditorProgram(ConcretePolygonEditorProgram program);

// A polygon form's answer when a record is chosen elsewhere (in the editor):
// a corner point becomes the points grid's current row; another record is
// not the form's (0); none counts as answered.
LRESULT ConcreteShowChosenPoint(CTvxRecord* record, CSpreadControl* pointsGrid);

// The corner points of the polygon the editor shows.
class CCoorFigureEx : public CCoorFigure {
  TVX_DECLARE_DYNAMIC(CCoorFigureEx)
 public:
  CCoorFigureEx();
  // Only a layout that has its points.
  void AttachSpreadInfo(CTvxSpreadInfo* info) override;
  // The program's layout of the points.
  CTvxSpreadInfo& GetPointLayout() { return *m_pPoints; }
  bool HasPointList() { return GetPointLayout().GetRowSource() != nullptr; }
  // Fitted to the points; without any, the area around (-100, -100) in sight.
  void PositionContent();
  // The corner grid's current row (message 0x8037) selects its point: 1 when
  // handled (another grid's row is ignored), 0 for a record of another class.
  int SelectGridRecord(CTvxRecord* record, int gridId);
  // The point tool goes on from one selected point or none.
  void PrepareInsertTool();

 private:
  std::unique_ptr<CTvxSpreadInfo> m_pPoints;
};

// The select tool of the editor; it behaves as the framework's.
class CGrafVilkSelectTool : public CSelectDrawTool {
  TVX_DECLARE_DYNAMIC(CGrafVilkSelectTool)
};

// Initial update and painting of the draw view, nothing more.
class CBGeomGrafB1View : public CTvxDrawView {
  TVX_DECLARE_DYNAMIC(CBGeomGrafB1View)
};

class CBVBjeTGB1GrafFrame;

class CBVBjeTGB1GrafView : public CBGeomGrafB1View {
  TVX_DECLARE_DYNCREATE(CBVBjeTGB1GrafView)
 public:
  // Millimetres on a 100 mm snapping grid with labels every 500 mm.
  CBVBjeTGB1GrafView();
  // The figure over the program's first polygon.
  void OnInitialUpdate() override;
  // A tree item's polygon, when the program's editor follows the tree.
  bool OnCurrentRecordChanged(CTvxChangeView* view) override;
  void PositionContent() override;
  // Taking the focus activates the frame's select tool when none was chosen yet.
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  // The corner grid's current record (0x8037).
  int SelectGridRecord(CTvxRecord* record, int gridId);
  // The figure shows the points of that polygon.
  void ShowPolygon(CTvxDataSource* polygon);
  CCoorFigureEx* GetFigure() const { return m_pFigure; }

 private:
  CBVBjeTGB1GrafFrame* GetEditorFrame() const;
  CCoorFigureEx* m_pFigure = nullptr;  // owned by the view's stack
};

class CBVBjeTGB1GrafFrame : public CDrawMDIChildWnd {
  TVX_DECLARE_DYNCREATE(CBVBjeTGB1GrafFrame)
 public:
  // The current cell of a grid beside the editor goes on to the view.
  CBVBjeTGB1GrafFrame();
  // Embedded in a pane: the frame as a child of `parent`, then its initial update.
  bool CreateFrame(CWnd* parent, const CRect& rect, UINT id, CTvxDocument* document, DWORD viewOptions);
  CTvxDrawView* CreateClientView() override;
  // The status bar with its four panes, both rulers, then the select tool.
  int OnCreate() override;
  void InitialUpdateFrame(DWORD viewOptions) override;
  // The rulers, and the cursor's z and y in panes 1 and 3 while the status bar shows.
  void UpdateRulers(UINT flags, int x, int y) override;
  // The view took (true) or lost the focus: the select tool when none was chosen yet.
  void OnViewActivated(bool active);
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;

  CBVBjeTGB1GrafView* GetPolygonView() const { return static_cast<CBVBjeTGB1GrafView*>(m_pView); }
  // 0 before any tool was chosen, 1 select, 2 insert.
  int GetToolMode() const { return m_nToolMode; }
  std::string GetPaneText(int pane) const;

 private:
  static std::vector<UINT> PaneIds();
  int m_nToolMode = 0;
};
