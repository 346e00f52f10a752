#pragma once
// The help pane of the main frame: a docking pane that explains the input
// field being edited with the sketch of the focused dialog or form view at
// the top, a one-line explanation in the middle and the title at the bottom.
// It shows one sketch at a time and keeps the heights of its three rows in
// the user's settings ("Oppsett1", "Deling").
#include <memory>
#include <string>
#include <vector>

#include "framework/shell/alpha_views.h"
#include "framework/shell/sketch_info.h"
#include "platform/ui/frame.h"
#include "platform/ui/splitter.h"

class CHelpDockingWnd;

// The help views' form; its static text fills each view.
inline constexpr UINT IDD_TVX_HELP_VIEW = 919;
inline constexpr int IDC_TVX_HELP_TEXT = 919;

// The three help views: the sketch, the explanation and the title.
class CHelpAllView : public CTvxFormView {
  TVX_DECLARE_DYNAMIC(CHelpAllView)
 public:
  // The text fills the row whatever its size: the form stretches with the
  // row and never scrolls.
  CHelpAllView() : CTvxFormView(IDD_TVX_HELP_VIEW, true) {
    m_formData.SetFlag(TVX_FORM_STRETCH_WIDTH, true);
    m_formData.SetFlag(TVX_FORM_STRETCH_HEIGHT, true);
    m_bFollowsWindowWhole = true;
  }
  void OnPaint() override;
  void OnSize(UINT nType, int cx, int cy) override;
  // The pane this view is in (the parent of its parent), or null.
  CHelpDockingWnd* GetPane() const;
  // Asks the sketch for this row's part.
  virtual void ShowRow(CTegneInfo& sketch, CWnd* text) = 0;
};

class CHelpGraphicView : public CHelpAllView {
  TVX_DECLARE_DYNCREATE(CHelpGraphicView)
 public:
  // The sketch draws on the row itself while the row paints; the row's text
  // control is hidden so that nothing covers the sketch.
  void ShowRow(CTegneInfo& sketch, CWnd* text) override;
};

class CHelpAlfaCView : public CHelpAllView {
  TVX_DECLARE_DYNCREATE(CHelpAlfaCView)
 public:
  void ShowRow(CTegneInfo& sketch, CWnd* text) override { sketch.SetExplanationText(text); }
};

class CHelpAlfaVView : public CHelpAllView {
  TVX_DECLARE_DYNCREATE(CHelpAlfaVView)
 public:
  void ShowRow(CTegneInfo& sketch, CWnd* text) override { sketch.SetTitleText(text); }
};

class CHelpDockingWnd : public CDockBar, public CTvxSketchPane {
  TVX_DECLARE_DYNCREATE(CHelpDockingWnd)
 public:
  CHelpDockingWnd();
  ~CHelpDockingWnd() override;
  // The pane docked at the frame's side, `width` pixels wide to start with,
  // with its splitter and views.
  bool Create(CFrameWnd* frame, const std::string& caption, UINT id, int width = kDefaultWidth);
  virtual void SetHelpObject(CTegneInfo* sketch, UINT templateId, UINT helpTextId, int focusedId, int parameter);
  void ForgetHelpObject(CTegneInfo* sketch);
  void ForgetHelpObject() override { ForgetHelpObject(m_pHelpObject); }
  CTegneInfo* GetHelpObject() const override { return m_pHelpObject; }
  UINT GetTemplateId() const { return m_nTemplateId; }
  // Reads the row heights the first time; redraws.
  void RestoreSplit();
  // The row heights now.
  void GetRowHeights(int heights[3]) const;
  CSplitterWnd& GetSplitter() { return m_splitter; }
  CHelpAllView* GetRowView(int row) const;
  // The rows' texts, or "" for a row without one.
  std::string GetRowText(int row) const;

  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  // Without a help object the rows show nothing (their texts stay in the
  // text controls until cleared).
  void ClearRows();

  CSplitterWnd m_splitter;
  // The three row views, the pane's own: deleted with it.
  std::vector<std::unique_ptr<CView>> m_rows;
  CTegneInfo* m_pHelpObject = nullptr;
  UINT m_nTemplateId = 0;
  bool m_bRestorePending = true;
  int m_lastHeights[3] = {0, 0, 0};
};
