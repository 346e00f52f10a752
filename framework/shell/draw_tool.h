#pragma once
// Mouse tools of the draw views: the base keeps the press, last and release
// points and turns Enter, Insert, Delete and double-clicks into the view's
// commands; the selection tool clicks, Ctrl+clicks, rubber-bands, moves,
// drags handles and walks the objects with Tab.
#include "platform/core/gdi_types.h"
#include "platform/ui/window.h"

class CTvxDrawView;
class CTvxFigure;

// The draw tools' standard cursor, a resource of the program.
inline constexpr UINT IDC_TVX_DRAW_TOOL = 997;

class CTvxDrawTool : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDrawTool)
 public:
  virtual void OnLButtonDown(UINT flags, const POINT& p);
  virtual void OnLButtonDownHook() {}
  virtual void OnLButtonUp(UINT flags, const POINT& p);
  virtual void OnLButtonDblClk(UINT flags, const POINT& p);
  virtual void OnMouseMove(UINT flags, const POINT& p);
  virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
  virtual void OnCancel() {}
  // True when it set a cursor.
  virtual bool SetCursor(const POINT&) { return false; }
  // The standard cursor (null when the program has none).
  static HCURSOR StandardCursor();

  static bool NoModifierKeys();
  static bool OnlyShiftKey();

  CTvxDrawView* m_pView = nullptr;
  static UINT s_keyFlags;
  static POINT s_press;
  static POINT s_last;
  static POINT s_release;
};

class CSelectDrawTool : public CTvxDrawTool {
  TVX_DECLARE_DYNAMIC(CSelectDrawTool)
 public:
  enum Mode { modeNone = 0, modeRubberBand = 1, modeMove = 2, modeHandle = 3 };

  void OnLButtonDown(UINT flags, const POINT& p) override;
  void OnLButtonUp(UINT flags, const POINT& p) override;
  void OnLButtonDblClk(UINT flags, const POINT& p) override;
  void OnMouseMove(UINT flags, const POINT& p) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  bool SetCursor(const POINT& p) override;

  bool m_bPending = false;
  int m_nMode = modeNone;
  int m_nHandle = -1;
  POINT m_handleOffset;
  CTvxFigure* m_pFigure = nullptr;
  RECT m_band;
};

// The standard cursor that stands for a draw object's handle cursor.
UINT TvxStandardCursor(int handleCursor);
