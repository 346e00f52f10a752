#pragma once
// The rcgirder document frame and record tree: the beam layer's three-pane
// frame with the concrete beam's "&Data" and "R&esultater" commands (each
// selects a chapter of the tree), the bending-schedule command and the
// reinforcement tools passed to the graphic frame of the lower pane; the
// tree view with the program's context menu, the "Kapasitetskontroll"
// chapter that follows the calculation state and the command that adds a
// reinforcement section; and the views the program gives its own chapters.
#include <span>

#include "beam/statics_ui/beam_frames.h"
#include "beam/statics_ui/beam_tree.h"

class CBetBjelkeTvxRec;
class CTvxRudalDoc;

class CBetBjelk3WaySplitter : public CStatBjelk3WaySplitter {
  TVX_DECLARE_DYNCREATE(CBetBjelk3WaySplitter)
 public:
  CBetBjelk3WaySplitter();
  // The concrete material view in the concrete models (where the program
  // links one), else the statics material view.
  const CRuntimeClass* GetAlphaViewClass() override;
  CBetBjelkeTvxRec* GetGirder() const;
  CTvxRudalDoc* GetRudalDocument() const;
  // The lower pane's frame when it is of the named class, else null.
  CWnd* GetLowerFrameOf(const char* className) const;
  // Undo and redo as ever, then the reinforcement sections recalculated
  // when the undone step changed reinforcement.
  bool OnCmdMsg(UINT id) override;
  static std::span<const TvxCommand<CBetBjelk3WaySplitter>> Commands();
};

class CTvxBetBjelkeTreeCView : public CStatBjelkeTreeControlView {
  TVX_DECLARE_DYNCREATE(CTvxBetBjelkeTreeCView)
 public:
  CTvxBetBjelkeTreeCView();
  bool LoadContextMenu(CMenu& menu) override;
  // "Nytt a&rmeringssnitt": a new section at the end of list 1316 as one
  // undo step "Sett inn", its item selected and in label editing.
  void OnNewReinforcementSection();
  bool CanAddReinforcementSection();
  static std::span<const TvxCommand<CTvxBetBjelkeTreeCView>> Commands();
  int GetShownState() const { return m_nShownState; }

 protected:
  // The statics chapters, then "Kapasitetskontroll" entry by entry.
  void FollowCalcState(int state) override;

 private:
  int m_nShownState = 0;
};

// The views of the concrete beam's own chapters (the span list's change
// views 2-12, a span's 1-7, the requirements, the quantities).
bool RcgChooseViews(CTvxDataSource* source, int key, BeamViewChoice& choice);
