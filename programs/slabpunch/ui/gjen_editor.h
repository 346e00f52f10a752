#pragma once
// The slab geometry editor: a draw frame with both rulers and the X/Z
// position of the mouse in its status bar, a draw view that owns the slab
// figure, and the tools that place edges and openings and change the
// loaded area's form. The three-pane frame embeds the editor in its
// graphic pane for the input items; the program's second template uses it
// on its own.
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_tool.h"
#include "framework/shell/draw_view.h"

class CGjenFigure;

// Tool commands and the frame's status panes.
inline constexpr UINT ID_GJEN_TOOL_SELECT = 2032;
inline constexpr UINT ID_GJEN_TOOL_EDGE_Z = 2033;
inline constexpr UINT ID_GJEN_TOOL_EDGE_X = 2034;
inline constexpr UINT ID_GJEN_TOOL_RECT_COLUMN = 2035;
inline constexpr UINT ID_GJEN_TOOL_CIRCLE_COLUMN = 2036;
inline constexpr UINT ID_GJEN_TOOL_RECT_OPENING = 2037;
inline constexpr UINT ID_GJEN_TOOL_CIRCLE_OPENING = 2038;
inline constexpr UINT ID_GJEN_PANE_X_LABEL = 5024;
inline constexpr UINT ID_GJEN_PANE_X_VALUE = 5025;
inline constexpr UINT ID_GJEN_PANE_Z_LABEL = 5026;
inline constexpr UINT ID_GJEN_PANE_Z_VALUE = 5027;
// The tools' cursors.
inline constexpr UINT IDC_GJEN_CURSOR_RECT_COLUMN = 150;
inline constexpr UINT IDC_GJEN_CURSOR_CIRCLE_COLUMN = 151;
inline constexpr UINT IDC_GJEN_CURSOR_RECT_OPENING = 152;
inline constexpr UINT IDC_GJEN_CURSOR_CIRCLE_OPENING = 153;
inline constexpr UINT IDC_GJEN_CURSOR_EDGE_X = 154;
inline constexpr UINT IDC_GJEN_CURSOR_EDGE_Z = 155;
inline constexpr UINT GJEN_HID_GRAPHIC_EDITOR = 0x20008;

class CGjennomGraphicsView : public CTvxDrawView {
  TVX_DECLARE_DYNAMIC(CGjennomGraphicsView)
};

class CGjenGrafiskView : public CGjennomGraphicsView {
  TVX_DECLARE_DYNCREATE(CGjenGrafiskView)
 public:
  CGjenGrafiskView();
  // The figure, bound to the document and built, then the framework's update.
  void OnInitialUpdate() override;
  // The loaded area's centre in the middle of the window.
  void PositionContent() override;
  // Values changed in the forms are read again.
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnSize(UINT type, int cx, int cy) override;
  CGjenFigure* GetFigure() const { return m_pFigure; }
  // Re-reads what the control of the hint object shows.
  void RefreshControl(CObject* hintObject);
  // The openings grid's current row selects its opening (1: answered).
  int SelectGridRecord(CTvxRecord* record, int gridId);

 private:
  CGjenFigure* m_pFigure = nullptr;  // owned by the view's figure list
  POINT m_placed{-1, -1};            // the scroll position PositionContent chose
};

class CGjennomGraphicsFrame : public CDrawMDIChildWnd {
  TVX_DECLARE_DYNAMIC(CGjennomGraphicsFrame)
};

class CGjenGrafiskFrame : public CGjennomGraphicsFrame {
  TVX_DECLARE_DYNCREATE(CGjenGrafiskFrame)
 public:
  CGjenGrafiskFrame();
  CTvxDrawView* CreateClientView() override;
  int OnCreate() override;
  void InitialUpdateFrame(DWORD viewOptions) override;
  void OnShowWindow(bool show, UINT status) override;
  // The mouse position as X and Z in the status panes.
  void UpdateRulers(UINT flags, int x, int y) override;
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;

  int GetToolMode() const { return m_nToolMode; }
  CGjenGrafiskView* GetEditorView() const { return static_cast<CGjenGrafiskView*>(m_pView); }
  std::string GetPaneText(int pane) const;

 private:
  int m_nToolMode = 0;
};

// The placing tools' base: the framework's press, no cursor of its own.
class CGjenDrawTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CGjenDrawTool)
 public:
  bool SetCursor(const POINT&) override { return false; }

 protected:
  CGjenFigure* Figure() const;
  // The press in figure units, snapped where the view snaps.
  bool SnappedPoint(const POINT& p, float& x, float& y) const;
  bool ShowCursor(UINT id) const;
};

// 0 rectangular, 1 circular: turns the loaded area's form.
class CLastflateDrawTool : public CGjenDrawTool {
  TVX_DECLARE_DYNAMIC(CLastflateDrawTool)
 public:
  explicit CLastflateDrawTool(int variant) : m_nVariant(variant) {}
  void OnLButtonDown(UINT flags, const POINT& p) override;
  bool SetCursor(const POINT& p) override;
  int m_nVariant;
};

// 0 rectangular, 1 circular: adds an opening or turns one's form.
class CUtsparingDrawTool : public CGjenDrawTool {
  TVX_DECLARE_DYNAMIC(CUtsparingDrawTool)
 public:
  explicit CUtsparingDrawTool(int variant) : m_nVariant(variant) {}
  void OnLButtonDown(UINT flags, const POINT& p) override;
  bool SetCursor(const POINT& p) override;
  int m_nVariant;
};

// 0 an edge parallel to Z, 1 parallel to X.
class CPlatekantDrawTool : public CGjenDrawTool {
  TVX_DECLARE_DYNAMIC(CPlatekantDrawTool)
 public:
  explicit CPlatekantDrawTool(int variant) : m_nVariant(variant) {}
  void OnLButtonDown(UINT flags, const POINT& p) override;
  bool SetCursor(const POINT& p) override;
  int m_nVariant;
};
