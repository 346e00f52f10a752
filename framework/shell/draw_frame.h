#pragma once
// The frame of a draw view: a window with a status bar at the bottom, rulers
// along the top and the left and the draw view in the rest, that the
// three-pane frame embeds in its graphic pane. The programs' frames make
// their view, bars and rulers when the window is created; commands 26064 to
// 26067 show or hide the tool box, the tool bar, the status bar and the
// rulers.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/frame.h"
#include "platform/ui/window.h"

class CTvxDocument;
class CTvxDrawView;
class CTvxRuler;

inline constexpr UINT ID_TVX_VIEW_TOOL_BOX = 26064;
inline constexpr UINT ID_TVX_VIEW_TOOL_BAR = 26065;
inline constexpr UINT ID_TVX_VIEW_STATUS_BAR = 26066;
inline constexpr UINT ID_TVX_VIEW_RULERS = 26067;
inline constexpr UINT ID_TVX_DRAW_STATUS_BAR = 59645;

class CDrawMDIChildWnd : public CWnd {
  TVX_DECLARE_DYNCREATE(CDrawMDIChildWnd)
 public:
  CDrawMDIChildWnd();
  ~CDrawMDIChildWnd() override;

  // The frame-loading operation: the window as a child of the parent for
  // the document, with its view, bars and rulers; false when any fails.
  virtual bool LoadFrame(CTvxDocument* document, CWnd* parent, UINT id, const CRect& rect);
  // The view gets the options word of the pane, then its initial update.
  virtual void InitialUpdateFrame(DWORD viewOptions);
  // The frame's client view (none in the base).
  virtual CTvxDrawView* CreateClientView() { return nullptr; }
  virtual void OnViewLButtonDown(UINT, int, int) {}
  virtual void OnViewRButtonDown(UINT, int, int) {}
  // The mouse position to both rulers; the programs' frames add the status panes.
  virtual void UpdateRulers(UINT flags, int x, int y);
  virtual void ScrollHorzRuler(int dx);
  virtual void ScrollVertRuler(int dy);

  CStatusBar* CreateStatusBar();
  CTvxRuler* CreateHorzRuler();
  CTvxRuler* CreateVertRuler();
  void HideTrackingMarks();
  // Places the bars, the rulers and the view in the client area.
  void RecalcLayout();

  CTvxDrawView* GetDrawView() const { return m_pView; }
  CStatusBar* GetStatusBar() const { return m_pStatusBar.get(); }
  CToolBar* GetToolBox() const { return m_pToolBox.get(); }
  CTvxRuler* GetHorzRuler() const { return m_pHorzRuler.get(); }
  CTvxRuler* GetVertRuler() const { return m_pVertRuler.get(); }
  CTvxDocument* GetFrameDocument() const { return m_pDocument; }
  // Shown, or hidden by its command.
  bool IsBarShown(UINT command) const;
  void ShowBar(UINT command, bool show);
  // The show state of the frame as a window placement's: SW_HIDE when it is
  // hidden, else its document frame's (minimised, maximised or normal).
  int GetShowState() const;
  // After a change of the show state: a change to a state other than a
  // plain shown one, or away from the normal one, forgets where the view's
  // cross-hair and the rulers' markers are, and has them repainted without.
  void OnShowStateChanged();
  int GetLastShowState() const { return m_nShowState; }

  int OnCreate() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnShowWindow(bool show, UINT status) override;
  void OnDestroy() override;
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;

 protected:
  CTvxDocument* m_pDocument = nullptr;
  CTvxDrawView* m_pView = nullptr;  // owned
  std::unique_ptr<CStatusBar> m_pStatusBar;
  std::unique_ptr<CTvxRuler> m_pHorzRuler;
  std::unique_ptr<CTvxRuler> m_pVertRuler;
  // The tool box and the tool bar, made by the programs' frames.
  std::unique_ptr<CToolBar> m_pToolBox;
  std::unique_ptr<CToolBar> m_pToolBar;
  int m_nShowState = -1;  // none seen yet
  bool m_bStatusShown = true;
  bool m_bRulersShown = true;
  bool m_bToolBoxShown = true;
  bool m_bToolBarShown = true;
};
