#pragma once
// The three-pane document frame: the record tree on the left and, on the
// right, the alphanumeric view over the graphic view. The right-hand views
// follow the tree's selection: a view is replaced by a new one of the class
// the selected change view names, and kept when its class is the same. Size,
// show state and splitter positions are kept per frame kind in the user's
// settings ("Oppsett" + kind: "Vindu" + (kind + 1), "Deling").
#include <string>

#include "framework/shell/command_table.h"
#include "framework/shell/main_frame.h"
#include "framework/shell/view.h"
#include "platform/ui/splitter.h"

class CTreeViewEx;
class CTvxDataSource;
class CDrawMDIChildWnd;
class CTvxDrawView;

// Tree keys: each sends a key press to the tree.
inline constexpr UINT ID_TVX_TREE_PAGE_UP = 26032;
inline constexpr UINT ID_TVX_TREE_PAGE_DOWN = 26033;
inline constexpr UINT ID_TVX_TREE_END = 26034;
inline constexpr UINT ID_TVX_TREE_HOME = 26035;
inline constexpr UINT ID_TVX_TREE_LEFT = 26036;
inline constexpr UINT ID_TVX_TREE_UP = 26037;
inline constexpr UINT ID_TVX_TREE_RIGHT = 26038;
inline constexpr UINT ID_TVX_TREE_DOWN = 26039;

// A splitter of the three-pane frame: its active pane is the frame's active
// view, or the focus window when the frame has none.
class CViewExSplitWnd : public CSplitterWnd {
  TVX_DECLARE_DYNCREATE(CViewExSplitWnd)
 public:
  CWnd* GetActivePane() override;
};

class C3WaySplitterFrame : public CTvxMDIChildWnd {
  TVX_DECLARE_DYNCREATE(C3WaySplitterFrame)
 public:
  C3WaySplitterFrame();
  ~C3WaySplitterFrame() override;

  // ---- the program's contract
  // The classes of the first right-hand views (the empty view here).
  virtual const CRuntimeClass* GetAlphaViewClass();
  virtual const CRuntimeClass* GetGraphicViewClass();
  // The creation size: the saved normal size, else 0.8 of the main window
  // (at most 870 by 500). True to create.
  virtual bool GetInitialSize(CREATESTRUCT& cs);

  bool PreCreateWindow(CREATESTRUCT& cs) override;
  bool OnCreateClient(CHvnDocument* doc, const CRuntimeClass* viewClass) override;
  void InitialUpdate() override;
  std::vector<CWnd*> GetViews() override;
  void ActivateFrame(int showCommand = -1) override;
  void OnClose() override;
  void DestroyWindow() override;
  void OnUpdateFrameTitle() override;
  bool OnCmdMsg(UINT id) override;
  // The navigation bar of the top right view follows its view's state.
  void OnIdleUpdate() override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;

  // Replaces the top right view by one of the class (kept when it is of the
  // class already, unless forced); true when the pane shows that class.
  bool ShowAlphaView(const CRuntimeClass* viewClass, bool force);
  // The same for the bottom right pane; the flags go to the view.
  bool ShowGraphicView(const CRuntimeClass* viewClass, DWORD flags, bool force);
  CView* GetAlphaView() const { return m_pAlphaView; }
  // The alphanumeric view's help, when it is a form view.
  void ShowHelpInPane() override;
  // The bottom right view; null while an embedded graphic frame is shown.
  CView* GetGraphicView() const { return m_pGraphicView; }
  CDrawMDIChildWnd* GetEmbeddedFrame() const { return m_pEmbeddedFrame; }
  // The draw view of the graphic pane: the embedded frame's, or the pane's own.
  CTvxDrawView* GetGraphicDrawView() const;
  CTreeViewEx* GetTreeView() const;
  CHvnDocument* GetTreeDocument() const;
  // Selects the tree item of the source's change view of the key; false
  // when there is none.
  bool ShowDataSource(CTvxDataSource* source, int viewKey);
  void OnUpdateShowDataSource(CCmdUI& ui, CTvxDataSource* source, int viewKey);
  // Sends to the alphanumeric, graphic and tree views but the sender;
  // answers the tree's answer.
  LRESULT SendToPanes(UINT message, WPARAM wParam, LPARAM lParam, CWnd* sender);

  // Commands a pane answers (the rows: `TvxAlphaViewRow`, `TvxBottomPaneRow`).
  // The list navigation goes to the top right view; zoom and the view
  // options to the bottom pane: a graphic frame embedded there, which hands
  // them to its view, else the pane's view. A command no pane answers is
  // disabled.
  void PassToAlphaView(UINT id);
  void UpdateFromAlphaView(CCmdUI& ui);
  CWnd* GetBottomPane() const;
  void PassToBottomPane(UINT id);
  void UpdateFromBottomPane(CCmdUI& ui);

  void SetFrameKind(int kind) { m_nFrameKind = kind; }
  int GetFrameKind() const { return m_nFrameKind; }
  CViewExSplitWnd* GetOuterSplitter() const { return m_pOuter; }
  CViewExSplitWnd* GetInnerSplitter() const { return m_pInner; }
  // Forgets that a frame was shown since the start (tests start over).
  static void ResetFirstFrameShown();

 protected:
  // Sets the split from "Deling", or the defaults.
  void RestoreSplit();
  void SaveSettings();

 private:
  CView* MakeView(const CRuntimeClass* viewClass, CWnd* parent, UINT id, const CRect& rect);
  // Swaps a pane's view for a new one; the old one is destroyed.
  void SwapPane(CWnd* oldView, CWnd* newView, int paneId);
  // The views, an embedded frame and the inner splitter, each destroyed and
  // deleted while the frame still stands.
  void DestroyPanes();
  // A graphic frame of the class loaded into the inner splitter, hidden, with its initial update.
  CDrawMDIChildWnd* MakeEmbeddedFrame(const CRuntimeClass* frameClass, UINT id, const CRect& rect, DWORD flags);
  void RunTreeKey(UINT id);
  // The pane view that holds the keyboard focus becomes the active view, as
  // a click or tab into it makes it in a desktop frame; commands go there first.
  void FollowFocus();
  // Whether the embedded graphic frame takes the command at this point of
  // the route (first, or after everything else).
  bool EmbeddedFrameTakes(UINT id, bool first);
  // Without a stored split the tree pane widens to show its labels whole.
  void FitTreePane();

  CViewExSplitWnd* m_pOuter = nullptr;
  CViewExSplitWnd* m_pInner = nullptr;
  CView* m_pAlphaView = nullptr;
  CView* m_pGraphicView = nullptr;
  CDrawMDIChildWnd* m_pEmbeddedFrame = nullptr;
  bool m_bFirstShow = false;
  bool m_bSplitStored = false;
  int m_nFrameKind = 0;
};

// The main frame's active document frame when it is a three-pane frame of
// the document, else null.
C3WaySplitterFrame* TvxFindDocumentFrame(const CTvxDocument* doc);
// The tree pane of a three-pane frame; null for any other window.
CTreeViewEx* TvxGetFrameTreeView(CWnd* frame);

// A frame's command row that passes the commands `first`..`last` on to its
// top right view, or to its bottom pane.
template <class Frame>
constexpr TvxCommand<Frame> TvxAlphaViewRow(UINT first, UINT last) {
  return {.id = first,
          .run = [](Frame& f, UINT id) { f.PassToAlphaView(id); },
          .update = [](Frame& f, CCmdUI& ui) { f.UpdateFromAlphaView(ui); },
          .lastId = last};
}
template <class Frame>
constexpr TvxCommand<Frame> TvxBottomPaneRow(UINT first, UINT last) {
  return {.id = first,
          .run = [](Frame& f, UINT id) { f.PassToBottomPane(id); },
          .update = [](Frame& f, CCmdUI& ui) { f.UpdateFromBottomPane(ui); },
          .lastId = last};
}
