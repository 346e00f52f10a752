#pragma once
// The alphanumeric views of the top right pane: the form-view base that
// builds its controls from a dialog template and owns their form data, the
// pane view base, and the empty view that fills a pane before anything is
// selected.
#include <memory>
#include <vector>

#include "framework/shell/form_data.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/view.h"
#include "platform/ui/child_scroller.h"

class CControlWnd;
class CTvxChangeView;
class CTvxSpreadInfo;

// The empty view's form.
inline constexpr UINT IDD_TVX_EMPTY_VIEW = 459;

class CTvxFormView : public CView {
  TVX_DECLARE_DYNAMIC(CTvxFormView)
 public:
  CTvxFormView(UINT templateId, bool gridOption);
  ~CTvxFormView() override;

  // The window and the template's controls, in the dialog font.
  bool CreateView(CWnd* parent, UINT id, const CRect& rect) override;
  // Wraps the controls.
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, std::intptr_t hint, CObject* hintObject) override;
  void OnDestroy() override;
  // The edit commands go to the focused control of the view; undo and redo
  // the control cannot do go on to the document.
  bool OnCmdMsg(UINT id) override;
  bool OnUpdateCmdUI(CCmdUI& ui) override;
  bool HasCommandHandler(UINT id) override;
  // The form keeps its template's size and scrolls where the window is
  // smaller. With the stretch or single-grid flags of the form data the
  // extent follows the window in the flagged dimensions, but never below
  // what shows every control and each grid's headings and a row (a smaller
  // window scrolls there too; a grid filling the view has bars of its own),
  // and the wrappers hear the new size (TVX_MSG_FORM_RESIZED; 0 where the
  // form keeps its own). A height stretched alone keeps the room the template
  // leaves under its grids: the controls there move down with the bottom
  // edge, and a window lower than the form scrolls to them.
  void OnSize(UINT nType, int cx, int cy) override;
  // The extent of the form: the window's client area where it stretches,
  // else the template's own size.
  CSize GetScrollSize() const { return m_scrollSize; }
  // The form's scroll bars and position; null without a window.
  CTvxChildScroller* GetScroller() const { return m_pScroller.get(); }

  // Hands the help object and the field being edited to the main frame's
  // help pane; nothing without a help object or a pane.
  virtual void ShowFieldHelp(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId, int parameter);
  // The view's help object to the pane again, with the focused field (its
  // window became the active one).
  void ShowHelp();
  // The tree hands over the selected change view; true in the base.
  virtual bool AttachChangeView(CTvxChangeView*) { return true; }
  virtual int GetViewKey() { return m_formData.m_nViewKey; }
  void SetViewKey(int key) { m_formData.m_nViewKey = key; }
  // When the focus is on a child of the view, the view takes it (the control commits).
  virtual void ReleaseFocus();
  // A grid reports a changed list (its id); false: the grid resynchronises itself.
  virtual bool OnGridDataChanged(CWnd* /*grid*/, int /*listId*/) { return false; }

  UINT GetTemplateId() const { return m_nTemplateId; }
  CTvxFormData& GetFormData() { return m_formData; }
  UINT m_nHelpTextId = 0;
  UINT m_nHelpId = 0;
  // The explanatory sketch shown while a control of the view has the focus;
  // owned.
  std::unique_ptr<CObject> m_pHelpObject;

 protected:
  CTvxFormData m_formData;
  // The form follows its window in the stretched dimensions at any size and
  // never scrolls there: the view fits its controls to the window itself.
  bool m_bFollowsWindowWhole = false;

 private:
  void InstallHandlers();
  // The id of the focused direct child (the edit inside a combo box counts
  // as the combo box), else `otherwise`.
  int FocusedChildId(int otherwise) const;
  // The focus is on a control inside the view.
  bool HasFocusedControl() const;
  UINT m_nTemplateId;
  // The template's size in pixels.
  CSize FormSize() const;
  // The lowest bottom edge of the template's grids in dialog units; 0 without grids.
  int GridsBottom() const;
  // The height the template keeps under its grids when controls lie there; 0 otherwise.
  int KeptUnderGrids() const;
  // The smallest surface that shows every shown control whole and each grid's
  // headings and a row, with a margin; the controls under the grids are left
  // out when the grids stretch over them. 0 by 0 for a grid that fills the view.
  CSize LeastSize(bool gridsCoverWhatLiesUnder) const;
  static constexpr int kLeastMargin = 4;  // dialog units
  // How far the controls under the grids were moved down with the window.
  int m_nGrownUnderGrids = 0;
  std::vector<std::unique_ptr<CControlWnd>> m_controls;
  std::unique_ptr<CTvxChildScroller> m_pScroller;
  CSize m_scrollSize;
};

class CHvnAlfaFormView : public CTvxFormView {
  TVX_DECLARE_DYNAMIC(CHvnAlfaFormView)
 public:
  explicit CHvnAlfaFormView(UINT templateId);
  void OnInitialUpdate() override;
  virtual void OnInitialUpdateHook() {}
  // The state of a navigation command; the base disables it.
  virtual void OnUpdateNavigation(CCmdUI& ui) { ui.Enable(false); }
  // The spread info of the data shown; null in the base.
  virtual CTvxSpreadInfo* GetSpreadInfo() { return nullptr; }
  void SetHelpId(UINT id) { m_nHelpId = id; }
};

class CTvxEmptyView : public CHvnAlfaFormView {
  TVX_DECLARE_DYNCREATE(CTvxEmptyView)
 public:
  CTvxEmptyView() : CHvnAlfaFormView(IDD_TVX_EMPTY_VIEW) {}
};
