#pragma once
// The scrolling graphic view of the editable drawings: a stack of figures in
// one float world (the headless half, CTvxFigureHost), painted double-buffered
// on a window with scroll bars; the mouse and keys go to the current tool.
// Every left-button gesture, from the deferred press to the release, is one
// undo action "Grafisk endring av data"; a double-click, a lost capture, Esc
// or the window's end cancels it.
#include <deque>
#include <memory>
#include <string>

#include "framework/graphics/figure.h"
#include "framework/records/undo.h"
#include "platform/ui/window.h"

class CTvxChangeView;
class CTvxDrawTool;
class CTvxRecord;
class CTvxRuler;
class CView;

// Commands of the draw views (cut, copy and paste are the standard edit
// commands of tvx_edit.h).
inline constexpr UINT ID_TVX_DELETE_MARKED = 26016;
inline constexpr UINT ID_TVX_INSERT_OBJECT = 26017;
inline constexpr UINT ID_TVX_PROPERTIES = 26019;
inline constexpr UINT ID_TVX_CROSS_HAIR = 26068;
inline constexpr UINT ID_TVX_GRID = 26069;
inline constexpr UINT ID_TVX_SNAP = 26070;
inline constexpr UINT ID_TVX_ZOOM_IN = 26071;
inline constexpr UINT ID_TVX_ZOOM_OUT = 26072;
inline constexpr UINT ID_TVX_GRAPHIC_OPTIONS = 26073;
inline constexpr UINT ID_TVX_GRAPHIC_COLOURS = 26074;
inline constexpr UINT ID_TVX_SELECT_TOOL = 26075;

// A left-button press on its way to its deferred handling.
class CTvxMouseData : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxMouseData)
 public:
  CTvxMouseData(UINT flags, int x, int y) : m_nFlags(flags), m_x(x), m_y(y) {}
  UINT m_nFlags;
  int m_x;
  int m_y;
};

// The settings of one kind of draw view.
class CTvxDrawViewData : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxDrawViewData)
 public:
  float m_fZoom = 1.0f;
  float m_fGridSpacing = 100.0f;
  bool m_bSnap = true;
  bool m_bGrid = false;
  bool m_bCrossHair = false;
  bool m_bToolBox = true;
  bool m_bToolBar = true;
  bool m_bStatusBar = true;
  bool m_bRulers = true;
};

class CTvxDrawView : public CWnd, public CTvxFigureHost {
  TVX_DECLARE_DYNCREATE(CTvxDrawView)
 public:
  CTvxDrawView();
  ~CTvxDrawView() override;

  // A child window with scroll bars over the document (not owned).
  bool CreateView(CWnd* parent, const CRect& rect, UINT id, CTvxDocument* document);
  void SetDocument(CTvxDocument* document) { m_pDocument = document; }

  // ---- tools
  void SetTool(CTvxDrawTool* tool, bool owned);
  void DeleteTool();
  CTvxDrawTool* GetTool() const { return m_pTool; }

  // ---- one capture view at a time
  static CTvxDrawView* GetCaptureView();
  void SetCaptureView();
  void ReleaseCaptureView();
  void ReleaseMouse();

  void SetZoomAndRepaint(float zoom) { SetZoom(zoom); }
  // The tree selection changed: the program's view picks its record and
  // rebuilds its figures; true when the view shows the selection.
  virtual bool OnCurrentRecordChanged(CTvxChangeView*) { return true; }
  // Places the content after the frame was activated.
  virtual void PositionContent() {}
  // A document update: hint 0 repaints, 1 repaints the draw object given,
  // 2 repaints at once unless painting waits; the record hints 0x8011,
  // 0x8029, 0x802A, 0x8031 and 0x8032 go on to the view as messages
  // (wParam 1, lParam the hint object).
  virtual void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject);
  // The root record of the view's document, or null.
  CTvxRecord* GetDocumentRoot() const;
  bool IsGestureActive() const { return m_pGesture != nullptr; }
  // Cancels a gesture in progress: its undo action is rolled back.
  void CancelGesture();

  // ---- CTvxFigureHost
  void InvalidateDeviceRect(const RECT& rect, bool erase) override;
  void InvalidateAll(bool erase) override;
  void RepaintNow() override;
  void SendLButtonUp(const POINT& p) override;
  void DrawFocusRect(const RECT& rect) override;
  void DrawGridLines(CTvxDrawing* drawing, const std::vector<int>& xs, const std::vector<int>& ys) override;
  void DrawTracker(CTvxDrawing* drawing, const CTvxDrawObject& object, bool active) override;
  CTvxDocument* GetFigureDocument() const override { return m_pDocument; }
  CObject* GetViewObject() override { return this; }
  CWnd* GetSpreadWindow() override { return this; }
  void OnVisibleRectChanged() override;

  // ---- window
  int OnCreate() override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnCaptureChanged(CWnd* newCapture) override;

  // The rulers that follow the view (the draw frame's; not owned).
  void SetRulers(CTvxRuler* horizontal, CTvxRuler* vertical);
  virtual bool HasHorzRuler() const { return m_pHorzRuler != nullptr; }
  virtual bool HasVertRuler() const { return m_pVertRuler != nullptr; }
  // Erases the cross-hair and both ruler markers.
  void HideTrackingMarks();

  // The cross-hair lines through the point (R2_NOT: drawn twice they vanish).
  void DrawCrossHair(const POINT& p, bool force);
  POINT m_crossHair{-1, -1};

  // ---- settings of the kind of view, options and help
  // The bars the options dialog shows and hides besides the rulers.
  enum FrameBar { kToolBoxBar, kGraphicsToolBar, kStatusBar };
  // The bar, or null when there is none: the draw frame's tool box and
  // status bar, the main frame's graphics tool bar.
  virtual CWnd* GetFrameBar(FrameBar bar);
  // Whether the bar is shown, and showing or hiding it: a draw frame's bars
  // through the frame (which keeps their state and lays itself out again),
  // the others as windows.
  bool IsFrameBarShown(FrameBar bar);
  void ShowFrameBar(FrameBar bar, bool show);
  // Either ruler shown; both rulers shown or hidden.
  bool AreRulersShown() const;
  void ShowRulers(bool show);
  // The window of that kind around the view: its draw frame, its document
  // frame or the program's main frame; null when there is none.
  enum FramePane { kDrawFramePane, kDocumentFramePane, kMainFramePane };
  CWnd* GetFramePane(FramePane kind) const;
  // The kind of view its settings are kept for: the frame's and the view's class.
  virtual std::string GetSettingsKind() const;
  // World size, then the kept settings of this kind of view and the zoom.
  // A view may preset grid spacing, snap, grid, options and ruler marks before.
  virtual void OnInitialUpdate();
  // The settings of this kind of view taken from this one (at the view's end).
  virtual void SaveViewSettings();
  // The options dialog (command 26073).
  void OnOptions();
  void SetHelpId(UINT id) { m_nHelpId = id; }
  UINT GetHelpId() const { return m_nHelpId; }
  // The clipboard format "HVNW DrawView", registered at program start.
  static UINT RegisterDrawViewClipboardFormat();
  static UINT GetDrawViewClipboardFormat();

 protected:
  // Update handlers by command id (the document update above has the same name).
  using CCmdTarget::OnUpdate;
  // The deferred press.
  void OnDeferredPress();
  void UpdateScrollBars();
  void OnScroll(int bar, UINT code);
  // The step of a scroll-bar arrow, in pixels.
  int GetScrollLine(int bar) const;
  // WM_MOUSEWHEEL: the keys held and the turn (120 a notch).
  void OnWheel(UINT keys, int delta);
  static constexpr int kMinScrollLine = 16;
  static constexpr int kWheelDelta = 120;
  static constexpr int kWheelLines = 3;
  void ShowContextMenu(const POINT& p);
  void RegisterCommands();

  CTvxDocument* m_pDocument = nullptr;
  CTvxDrawTool* m_pTool = nullptr;
  bool m_bToolOwned = false;
  std::deque<CTvxMouseData> m_presses;
  std::unique_ptr<CTvxUndoActionScope> m_pGesture;
  UINT m_nHelpId = 0;
  CTvxRuler* m_pHorzRuler = nullptr;
  CTvxRuler* m_pVertRuler = nullptr;
};
