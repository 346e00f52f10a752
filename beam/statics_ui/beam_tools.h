#pragma once
// The mouse tools of the graphic input: the select tool that also drags
// span ends and supports, the support tools that add spans or change support
// types, the cross-section tool, and the load tools that add loads or change
// their type. A tool acts on the view's current figure and does nothing on a
// figure of the other kind.
#include "framework/shell/draw_tool.h"

class CBeamFigure;
class CLoadFigure;

// The view's current figure as a beam figure (null otherwise).
CBeamFigure* BeamFigureOf(CTvxDrawView* view);
// The load figure the load tools act on: the current figure, or the view's
// load figure while the mouse is over the beam (null otherwise).
CLoadFigure* LoadFigureOf(CTvxDrawView* view);

class CBeamSelectTool : public CSelectDrawTool {
  TVX_DECLARE_DYNAMIC(CBeamSelectTool)
 public:
  void OnLButtonDown(UINT flags, const POINT& p) override;
  void OnLButtonUp(UINT flags, const POINT& p) override;
  void OnMouseMove(UINT flags, const POINT& p) override;

  // 0 nothing special, 2 a support may be dragged, 3 a span's end handle is dragged.
  int m_nDragMode = 0;
};

class CBeamDrawTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CBeamDrawTool)
 public:
  explicit CBeamDrawTool(int supportType) : m_nType(supportType) {}
  void OnLButtonDown(UINT flags, const POINT& p) override;
  bool SetCursor(const POINT& p) override;
  int m_nType;
};

class CBeamTvsnTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CBeamTvsnTool)
 public:
  explicit CBeamTvsnTool(int kind) : m_nKind(kind) {}
  void OnLButtonDown(UINT flags, const POINT& p) override;
  bool SetCursor(const POINT& p) override;
  int m_nKind;
};

class CLoadDrawTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CLoadDrawTool)
 public:
  explicit CLoadDrawTool(int loadType) : m_nType(loadType) {}
  void OnLButtonDown(UINT flags, const POINT& p) override;
  bool SetCursor(const POINT& p) override;
  int m_nType;
};

class CTrapLoadDrawTool : public CLoadDrawTool {
  TVX_DECLARE_DYNAMIC(CTrapLoadDrawTool)
 public:
  CTrapLoadDrawTool();
  void OnLButtonDown(UINT flags, const POINT& p) override;
  void OnMouseMove(UINT flags, const POINT& p) override;
  void OnLButtonUp(UINT flags, const POINT& p) override;

  // The extent while dragging: the distance, at least the minimum.
  static float DraggedExtent(float distance, float minimum) { return distance > minimum ? distance : minimum; }
  float MinimumExtent() const;

  // 0 idle, 1 pressed, 2 dragging left, 3 dragging right.
  int m_nState = 0;
  int m_nRow = -1;

 private:
  void Stretch(float pressX, float x);
};
