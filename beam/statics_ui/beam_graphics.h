#pragma once
// The graphic windows of the beam programs: the graphic input (the load
// figure over the beam figure, edited with the mouse tools) and the curves
// of section forces and displacements. A frame holds the tool mode, runs the
// tool commands under their enabling rules and shows the mouse position
// along the beam and in its span (and the extent of a load being drawn) in
// its status panes; its view stacks the figures.
#include <array>
#include <string>
#include <vector>

#include "beam/statics_ui/beam_graphics_ids.h"
#include "beam/statics_ui/load_figure.h"
#include "framework/shell/draw_frame.h"
#include "framework/shell/draw_view.h"

class CBeamFigure;
class CKombTvxRec;
class CMinMaxDialog;
class CBjelkeGraphicsFrame;

class CBjelkeGraphicsView : public CTvxDrawView {
  TVX_DECLARE_DYNAMIC(CBjelkeGraphicsView)
 public:
  virtual CBjelkeGraphicsFrame* GetGraphicsFrame() { return nullptr; }
  // The view became active or inactive (it took or lost the focus).
  void OnActivateView(bool activate);
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
};

class CKnuteOpplKBGrafView : public CBjelkeGraphicsView {
  TVX_DECLARE_DYNAMIC(CKnuteOpplKBGrafView)
 public:
  CKnuteOpplKBGrafView();
  CBjelkeGraphicsFrame* GetGraphicsFrame() override;
  // Creates and binds the load figure over the beam figure.
  void OnInitialUpdate() override;
  // A tree selection: a load case is shown in the load figure (true).
  bool OnCurrentRecordChanged(CTvxChangeView* view) override;
  bool ShowRecord(CTvxRecord* record);
  // Hint 32871 (a default section applied) repaints without erasing; the
  // others go to the base.
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  // The grid's current record (0x8037): 1 for another grid, 0 for a record of another class.
  int SelectGridRecord(CTvxRecord* record, int gridId);

  CLoadFigure* GetLoadFigure() const { return m_pLoadFigure; }
  CBeamFigure* GetBeamFigure() const { return m_pBeamFigure; }
  // Scrolls to the bottom of the stack, so that the beam and the loads just
  // above it are in sight.
  void PositionContent() override;
  // Zooms so that the beam, with a margin at each end, fills the window's
  // width (the next window does so too unless this one ends at a zoom the
  // user chose, which it then keeps).
  void FitBeam();
  // True while the window fits its beam: it started fitted and the user has
  // not zoomed since.
  bool FollowsBeam() const;
  void SaveViewSettings() override;
  // Keeps the beam in sight (and fitted, until the user zooms) while the
  // window takes its size, until the user scrolls.
  void OnSize(UINT type, int cx, int cy) override;

 private:
  CLoadFigure* m_pLoadFigure = nullptr;  // owned by the view's stack
  CBeamFigure* m_pBeamFigure = nullptr;
  int m_nPlacedScrollY = -1;  // the scroll position PositionContent chose
  bool m_bFitBeam = false;    // the window fits its beam until the user zooms
  float m_fFittedZoom = 0;    // the zoom FitBeam chose
};

class CTKombKBSnittGrafView : public CBjelkeGraphicsView {
  TVX_DECLARE_DYNAMIC(CTKombKBSnittGrafView)
 public:
  CTKombKBSnittGrafView();
  int OnCreate() override;
  CBjelkeGraphicsFrame* GetGraphicsFrame() override;
  virtual CMinMaxDialog* CreatePickDialog(CTvxRecord* section, int spanIndex);
  // The figures of the selection and the calculation state, then the kept
  // settings of the view.
  virtual void BuildFigures();
  // After a selection change or a calculation: built anew at zoom 1. With
  // `keepPlace` (the same curves anew) the part of the stack the user looks
  // at stays in sight; otherwise the stack shows from its top.
  void RenewFigures(bool keepPlace);
  void OnInitialUpdate() override { BuildFigures(); }
  // Scrolls to the top of the stack: the moment curve and its title.
  void PositionContent() override;
  // Keeps the top in sight while the window takes its size, until the user
  // scrolls.
  void OnSize(UINT type, int cx, int cy) override;
  bool OnCurrentRecordChanged(CTvxChangeView* view) override;
  // The tree selection: a combination or a span-forces record's combination, else the envelopes.
  void ShowCombination(CTvxRecord* selection);
  CKombTvxRec* GetCombination() const { return m_pCombination; }

 private:
  CKombTvxRec* m_pCombination = nullptr;
  int m_nPlacedScrollY = -1;  // the scroll position PositionContent chose
};

// The frame around a graphic view: tool mode, tool commands, status panes.
class CBjelkeGraphicsFrame : public CDrawMDIChildWnd, public IBeamExtentPane {
  TVX_DECLARE_DYNAMIC(CBjelkeGraphicsFrame)
 public:
  // Loads the frame as a child of the parent and gives its view the
  // options word and its initial update.
  bool CreateFrame(CWnd* parent, const CRect& rect, UINT id, CTvxDocument* document, DWORD viewOptions);
  void InitialUpdateFrame(DWORD viewOptions) override;
  CTvxDrawView* CreateClientView() override;
  virtual CBjelkeGraphicsView* MakeView() = 0;
  virtual void OnViewActivated(bool active);
  virtual bool IsBeamEditable() const { return false; }
  virtual bool AreLoadsEditable() const { return false; }
  // The mouse position in beam and span coordinates into panes 1 and 3.
  virtual void UpdatePositions(const POINT& p) = 0;
  void UpdateRulers(UINT flags, int x, int y) override;

  void SelectTool(CTvxDrawTool* tool, int mode);
  int GetToolMode() const { return m_nToolMode; }
  CBjelkeGraphicsView* GetView() const { return static_cast<CBjelkeGraphicsView*>(m_pView); }
  // The status panes: labels at even, values at odd places.
  std::string GetPaneText(int pane) const;
  void SetPaneText(int pane, const std::string& text);
  void ShowLoadExtent(float value) override;
  void ClearLoadExtent() override;

  int OnCreate() override;
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;

 protected:
  virtual bool RunToolCommand(UINT id) = 0;
  virtual bool UpdateToolCommand(CCmdUI& ui) = 0;
  // The ids of the status panes, labels and values in turn.
  virtual std::vector<UINT> PaneIds() const = 0;
  void ShowPositions(float beamX, float spanX);

  int m_nToolMode = 0;
  std::array<std::string, 6> m_panes;
};

class CKnuteOpplKBGrafFrame : public CBjelkeGraphicsFrame {
  TVX_DECLARE_DYNCREATE(CKnuteOpplKBGrafFrame)
 public:
  CBjelkeGraphicsView* MakeView() override;
  int OnCreate() override;
  void InitialUpdateFrame(DWORD viewOptions) override;
  bool OnCmdMsg(UINT id) override;
  CToolBar* GetToolBox() const { return m_pToolBox.get(); }
  // After the editing permissions or the shown load case changed: the tool
  // follows them and the tool box shows what may be used.
  void RefreshTools();
  bool IsBeamEditable() const override;
  bool AreLoadsEditable() const override;
  void UpdatePositions(const POINT& p) override;
  CKnuteOpplKBGrafView* GetInputView() const { return static_cast<CKnuteOpplKBGrafView*>(m_pView); }

 protected:
  bool RunToolCommand(UINT id) override;
  bool UpdateToolCommand(CCmdUI& ui) override;
  std::vector<UINT> PaneIds() const override;
};

class CTKombKBSnittGrafFrame : public CBjelkeGraphicsFrame {
  TVX_DECLARE_DYNCREATE(CTKombKBSnittGrafFrame)
 public:
  CBjelkeGraphicsView* MakeView() override;
  void UpdatePositions(const POINT& p) override;
  CTKombKBSnittGrafView* GetCurvesView() const { return static_cast<CTKombKBSnittGrafView*>(m_pView); }

 protected:
  bool RunToolCommand(UINT id) override;
  bool UpdateToolCommand(CCmdUI& ui) override;
  std::vector<UINT> PaneIds() const override;
};
