#include "framework/shell/alpha_views.h"

#include <algorithm>

#include "framework/records/framework_messages.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/main_window.h"
#include "framework/shell/sketch_info.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/dialog.h"
#include "platform/ui/fonts.h"
#include "platform/ui/frame.h"
#include "platform/ui/spread_sheet.h"
#include "framework/records/spread_info.h"

TVX_IMPLEMENT_DYNAMIC(CTvxFormView, CView)

namespace {

// The window service of the spread infos: a control's data belongs to the
// view, dialog, bar or frame it sits in; messages go through the windows'
// message maps.
class CWindowSpreadService : public ITvxSpreadWindowService {
 public:
  CWnd* GetOwningWindow(CWnd* window) override {
    CWnd* parent = window ? window->GetParent() : nullptr;
    if (parent && (DynamicDowncast<CView>(parent) || DynamicDowncast<CDialog>(parent) ||
                   DynamicDowncast<CFrameWnd>(parent) || TvxIsKindOfName(parent, "CControlBar")))
      return parent;
    return window;
  }
  std::intptr_t SendMessage(CWnd* window, UINT message, std::uintptr_t wParam, std::intptr_t lParam) override {
    return window ? window->SendMessage(message, wParam, lParam) : 0;
  }
};

// Installed when the first form view is made (the windows exist from then on).
void InstallSpreadWindowService() {
  static CWindowSpreadService service;
  static bool installed = false;
  if (installed) return;
  installed = true;
  TvxSetSpreadWindowService(&service);
}

}  // namespace
TVX_IMPLEMENT_DYNAMIC(CHvnAlfaFormView, CTvxFormView)
TVX_IMPLEMENT_DYNCREATE(CTvxEmptyView, CHvnAlfaFormView)

CTvxFormView::CTvxFormView(UINT templateId, bool gridOption) : m_nTemplateId(templateId) {
  InstallSpreadWindowService();
  m_formData.SetFlag(TVX_FORM_GRID_OPTION, gridOption);
  InstallHandlers();
}

CTvxFormView::~CTvxFormView() {
  // The wrappers go with the window, before the help object.
  if (IsWindow()) DestroyWindow();
}

bool CTvxFormView::CreateView(CWnd* parent, UINT id, const CRect& rect) {
  if (!CView::CreateView(parent, id, rect)) return false;
  TvxSetDialogFont(*this);
  if (const TvxDialogTemplate* t = TvxFindDialogTemplate(m_nTemplateId))
    for (const TvxDialogControl& c : t->controls) m_controls.push_back(std::make_unique<CControlWnd>(this, c));
  // Labels mark their mnemonics instead of showing the "&".
  TvxLinkTemplateControls(*this, m_controls);
  m_pScroller = std::make_unique<CTvxChildScroller>(*this);
  m_scrollSize = FormSize();
  m_pScroller->SetScrollSizes(m_scrollSize);
  return true;
}

CSize CTvxFormView::FormSize() const {
  const TvxDialogTemplate* t = TvxFindDialogTemplate(m_nTemplateId);
  return t ? CSize{TvxDialogUnitsToPixelsX(t->cx), TvxDialogUnitsToPixelsY(t->cy)} : CSize{};
}

void CTvxFormView::InstallHandlers() {
  CTvxFormData& form = m_formData;
  OnMessage(TVX_MSG_CONNECT, [&form](WPARAM, LPARAM) -> LRESULT {
    form.ConnectControls();
    return 0;
  });
  OnMessage(TVX_MSG_SHOW_VALUES, [&form](WPARAM, LPARAM) -> LRESULT {
    form.RefreshControls();
    return 0;
  });
  OnMessage(TVX_MSG_CREATE_WRAPPER, [&form](WPARAM id, LPARAM child) -> LRESULT {
    return reinterpret_cast<LRESULT>(form.CreateWrapper(reinterpret_cast<CWnd*>(child), static_cast<int>(id)));
  });
  OnMessage(TVX_MSG_COMMIT, [&form](WPARAM, LPARAM control) -> LRESULT {
    return form.CommitControl(reinterpret_cast<CWnd*>(control));
  });
  OnMessage(TVX_MSG_IS_COMMITTING, [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_COMMITTING); });
  OnMessage(TVX_MSG_IS_CHANGED, [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_CHANGED); });
  OnMessage(TVX_MSG_DATA_CHANGED, [&form](WPARAM set, LPARAM) -> LRESULT {
    form.SetFlag(TVX_FORM_CHANGED, set != 0);
    return 0;
  });
  OnMessage(TVX_MSG_REJECT_KEY, [](WPARAM, LPARAM) -> LRESULT {
    MessageBeep(static_cast<UINT>(-1));
    return 1;
  });
  OnMessage(TVX_MSG_CONTROL_FOCUS, [this, &form](WPARAM id, LPARAM argument) -> LRESULT {
    if (m_pHelpObject)
      ShowFieldHelp(m_pHelpObject.get(), m_nTemplateId, m_nHelpTextId, FocusedChildId(-1), static_cast<int>(id));
    form.ShowControlPrompt(static_cast<int>(id), argument);
    return 0;
  });
  OnMessage(WM_HELPHITTEST, [this](WPARAM, LPARAM) -> LRESULT { return m_nHelpId; });
  // Help files cannot be shown here: the box says so and carries the view's context.
  OnMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    if (!m_nHelpId) return 0;
    AfxMessageBox(TvxLoadString(IDS_TVX_HELP_NOT_AVAILABLE), MB_OK | MB_ICONINFORMATION, m_nHelpId);
    return 1;
  });
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [&form](WPARAM state, LPARAM) -> LRESULT {
    form.NotifyControls(static_cast<int>(state));
    return 0;
  });
  OnMessage(TVX_MSG_RESULT_MASK, [&form](WPARAM mask, LPARAM) -> LRESULT {
    form.m_nResultMask |= static_cast<int>(mask);
    return 0;
  });
  OnMessage(TVX_MSG_COLOURS_REPAINT, [this](WPARAM, LPARAM) -> LRESULT {
    Invalidate();
    UpdateWindow();
    return 0;
  });
  for (UINT message : {TVX_MSG_BEGIN_BULK, TVX_MSG_END_BULK, TVX_MSG_BEGIN_UPDATE, TVX_MSG_END_UPDATE})
    OnMessage(message, [&form, message](WPARAM w, LPARAM l) -> LRESULT {
      form.SendToWrappers(message, w, l);
      return 0;
    });
}

void CTvxFormView::OnInitialUpdate() {
  m_formData.WrapControls(this);
  if (!m_pHelpObject) return;
  ShowHelp();
  if (auto* sketch = DynamicDowncast<CTegneInfo>(m_pHelpObject.get())) sketch->BindData(GetDocument());
}

void CTvxFormView::ShowHelp() {
  if (m_pHelpObject) ShowFieldHelp(m_pHelpObject.get(), m_nTemplateId, m_nHelpTextId, FocusedChildId(0), -1);
}

void CTvxFormView::ShowFieldHelp(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId, int parameter) {
  TvxShowHelpInPane(helpObject, templateId, helpTextId, focusedId, parameter);
}

int CTvxFormView::FocusedChildId(int otherwise) const {
  CWnd* focus = CWnd::GetFocus();
  if (focus && focus->GetDlgCtrlID() == TVX_COMBO_EDIT_ID && focus->GetParent() &&
      focus->GetParent()->GetParent() == this)
    focus = focus->GetParent();
  return focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : otherwise;
}

void CTvxFormView::OnUpdate(CView*, std::intptr_t hint, CObject* hintObject) {
  switch (hint) {
    case TVX_MSG_SHOW_VALUES:
      if (auto* wnd = dynamic_cast<CWnd*>(hintObject))
        if (CWnd* control = GetDlgItem(wnd->GetDlgCtrlID())) control->SendMessage(TVX_MSG_SHOW_VALUES);
      break;
    case TVX_MSG_DATA_CHANGED:
    case TVX_MSG_ROWS_WRITTEN:
    case TVX_MSG_PASS_ON_HINT:
    case TVX_HINT_UNDO:
    case TVX_HINT_TREE_EDIT: SendMessage(static_cast<UINT>(hint), 1, reinterpret_cast<LPARAM>(hintObject)); break;
    default: break;
  }
}

void CTvxFormView::OnDestroy() {
  // The pane shows no help of a window that is gone (the object may outlive it).
  TvxForgetHelpInPane(DynamicDowncast<CTegneInfo>(m_pHelpObject.get()));
  m_formData.DestroyWrappers();
  m_pScroller.reset();
  CView::OnDestroy();
}

// ---- the edit commands

namespace {

// The commands passed to the focused control as WM_COMMAND, with the question
// that enables each.
struct FocusedCommand {
  UINT id;
  UINT question;
};
constexpr FocusedCommand kFocusedCommands[] = {
    {ID_EDIT_CUT, TVX_MSG_CAN_CUT},
    {ID_EDIT_COPY, TVX_MSG_CAN_COPY},
    {ID_EDIT_PASTE, TVX_MSG_CAN_PASTE},
    {ID_TVX_DELETE_ROWS, TVX_MSG_CAN_DELETE},
    {ID_TVX_INSERT_ROW, TVX_MSG_CAN_INSERT_ROW},
    {ID_TVX_EDIT_LIMITS, TVX_MSG_CAN_CHANGE_LIMITS},
};

const FocusedCommand* FindFocusedCommand(UINT id) {
  for (const FocusedCommand& c : kFocusedCommands)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace

bool CTvxFormView::HasFocusedControl() const {
  CWnd* focus = CWnd::GetFocus();
  if (!focus || focus == this) return false;
  for (CWnd* up = focus->GetParent(); up; up = up->GetParent())
    if (up == this) return true;
  return false;
}

bool CTvxFormView::OnCmdMsg(UINT id) {
  if (id == ID_EDIT_UNDO || id == ID_EDIT_REDO) {
    const UINT message = id == ID_EDIT_UNDO ? TVX_MSG_UNDO_IN_CONTROL : TVX_MSG_REDO_IN_CONTROL;
    // What the control cannot take back, the document's undo list does.
    if (HasFocusedControl() && m_formData.SendToFocused(message, 0, 0) != 0) return true;
    return CView::OnCmdMsg(id);
  }
  if (FindFocusedCommand(id)) {
    if (HasFocusedControl()) m_formData.SendToFocused(WM_COMMAND, id, 0);
    return true;
  }
  return CView::OnCmdMsg(id);
}

bool CTvxFormView::OnUpdateCmdUI(CCmdUI& ui) {
  if (ui.m_nID == ID_EDIT_UNDO) {
    if (HasFocusedControl() && m_formData.SendToFocused(TVX_MSG_CAN_UNDO, 0, 0) != 0) {
      ui.Enable(true);
      return true;
    }
    // The document decides.
    return CView::OnUpdateCmdUI(ui);
  }
  if (const FocusedCommand* c = FindFocusedCommand(ui.m_nID)) {
    ui.Enable(HasFocusedControl() && m_formData.SendToFocused(c->question, 0, 0) != 0);
    return true;
  }
  return CView::OnUpdateCmdUI(ui);
}

bool CTvxFormView::HasCommandHandler(UINT id) {
  return FindFocusedCommand(id) != nullptr || CView::HasCommandHandler(id);
}

// ---- sizing

int CTvxFormView::GridsBottom() const {
  const TvxDialogTemplate* t = TvxFindDialogTemplate(m_nTemplateId);
  int gridBottom = 0;
  if (t)
    for (const TvxDialogControl& c : t->controls)
      if (c.className == TVX_SPREAD_CLASS) gridBottom = std::max(gridBottom, c.y + c.cy);
  return gridBottom;
}

int CTvxFormView::KeptUnderGrids() const {
  const TvxDialogTemplate* t = TvxFindDialogTemplate(m_nTemplateId);
  const int gridBottom = GridsBottom();
  if (!t || gridBottom == 0) return 0;
  for (const TvxDialogControl& c : t->controls)
    if (c.y >= gridBottom) return FormSize().cy - TvxDialogUnitsToPixelsY(gridBottom);
  return 0;
}

CSize CTvxFormView::LeastSize(bool gridsCoverWhatLiesUnder) const {
  // A grid that fills the view has scroll bars of its own.
  if (m_bFollowsWindowWhole || m_formData.HasFlag(TVX_FORM_SINGLE_GRID)) return {};
  const CPoint scrolled = m_pScroller ? m_pScroller->GetScrollPosition() : CPoint{};
  const int gridsBottom = GridsBottom() > 0 ? TvxDialogUnitsToPixelsY(GridsBottom()) : -1;
  CSize least;
  for (CWnd* child : GetChildren()) {
    if (!child->IsWindowVisible()) continue;
    // Its place on the surface.
    CRect r = child->GetWindowRect();
    r = {r.left + scrolled.x, r.top + scrolled.y, r.right + scrolled.x, r.bottom + scrolled.y};
    // A grid's control answers through the object that subclassed it.
    CWnd* control = CWnd::FromWidget(child->GetWidget());
    if (auto* grid = DynamicDowncast<CSpreadSheet>(control ? control : child)) {
      const CSize smallest = grid->GetLeastSize();
      r.right = r.left + smallest.cx;
      r.bottom = r.top + smallest.cy;
    } else if (gridsCoverWhatLiesUnder && gridsBottom >= 0 && r.top >= gridsBottom) {
      continue;
    }
    least = {std::max(least.cx, r.right), std::max(least.cy, r.bottom)};
  }
  if (least.cx > 0) least.cx += TvxDialogUnitsToPixelsX(kLeastMargin);
  if (least.cy > 0) least.cy += TvxDialogUnitsToPixelsY(kLeastMargin);
  return least;
}

void CTvxFormView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  const bool fill = m_formData.HasFlag(TVX_FORM_SINGLE_GRID);
  const bool width = fill || m_formData.HasFlag(TVX_FORM_STRETCH_WIDTH);
  const bool height = fill || m_formData.HasFlag(TVX_FORM_STRETCH_HEIGHT);
  // Controls under the grids (buttons, the navigation bar) stay under them:
  // the grids take only the height the window gains over the form, and a
  // window lower than the form scrolls over it.
  const int kept = height && !width ? KeptUnderGrids() : 0;
  const CSize own = FormSize();
  // A stretched dimension follows the window down to the least size that
  // shows every control and each grid's headings and a row; a smaller window
  // scrolls over that size, as over the form's own in the other dimensions.
  const CSize least = width || height ? LeastSize(height && kept == 0) : CSize{};
  if (m_pScroller)
    m_pScroller->SetScrollSizes({width ? least.cx : own.cx, height ? (kept > 0 ? own.cy : least.cy) : own.cy});
  const CSize client = m_pScroller ? m_pScroller->GetClientSize() : CSize{cx, cy};
  const CSize surface{std::max(client.cx, least.cx), std::max(client.cy, kept > 0 ? own.cy : least.cy)};
  m_scrollSize = {width ? surface.cx : own.cx, height ? surface.cy : own.cy};
  if (kept > 0 && !m_controls.empty()) {
    const int grown = std::max(0, client.cy - own.cy);
    const int gridBottom = own.cy - kept;
    const int top = m_pScroller ? m_pScroller->GetScrollPosition().y : 0;
    if (grown != m_nGrownUnderGrids) {
      // Whatever lies under the grids' bottom moves with the window's bottom edge.
      for (CWnd* child : GetChildren()) {
        CRect r = child->GetWindowRect();
        if (r.top + top < gridBottom + m_nGrownUnderGrids || r.Height() <= 0) continue;
        const int by = grown - m_nGrownUnderGrids;
        child->MoveWindow({r.left, r.top + by, r.right, r.bottom + by});
      }
      m_nGrownUnderGrids = grown;
    }
  }
  if (!width && !height) return;
  // The grids' far edges go to the surface's, where it shows now; grids with
  // controls under them end where those begin.
  const CPoint scrolled = m_pScroller ? m_pScroller->GetScrollPosition() : CPoint{};
  const int passedWidth = surface.cx - scrolled.x;
  const int passedHeight = kept > 0 ? own.cy - kept + m_nGrownUnderGrids - scrolled.y : surface.cy - scrolled.y;
  const CSize passed{width ? passedWidth : 0, height ? passedHeight : 0};
  if (nType == SIZE_RESTORED || nType == SIZE_MAXIMIZED)
    m_formData.SendToWrappers(TVX_MSG_FORM_RESIZED, nType, MAKELPARAM(passed.cx, passed.cy));
}

void CTvxFormView::ReleaseFocus() {
  CWnd* focus = CWnd::GetFocus();
  for (CWnd* up = focus ? focus->GetParent() : nullptr; up; up = up->GetParent())
    if (up == this) {
      SetFocus();
      return;
    }
}

CHvnAlfaFormView::CHvnAlfaFormView(UINT templateId) : CTvxFormView(templateId, true) {
  m_nHelpId = templateId + TVX_HID_BASE_FORM;
}

void CHvnAlfaFormView::OnInitialUpdate() {
  CTvxFormView::OnInitialUpdate();
  OnInitialUpdateHook();
  m_formData.RefreshControls();
}
