/*
 * Keeps one wrapper object for each child control of a dialog or form view and talks to them by
 * private messages. WrapControls asks the container for each wrapper, and the handler that
 * TvxInstallFormMessages enters leads that request back to CreateWrapper. Grids go into a map by
 * control id, the other wrappers into a list, and refresh, validation and calculation state are
 * sent over both. m_nFlags is the shared state: controls can ask through the container whether a
 * commit or a silent validation is running. Binding works once WrapControls has set the owner, and
 * DestroyWrappers makes the form ready to be wrapped again.
 */
#include "framework/shell/form_data.h"

#include <map>
#include <string>

#include "framework/records/spread_info.h"
#include "framework/shell/form_bindings.h"
#include "framework/shell/app_options.h"
#include "framework/shell/choice_wrappers.h"
#include "framework/shell/main_window.h"
#include "framework/shell/shell_ids.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNAMIC(CTvxFormData, CObject)

namespace {

// Lowers a form-data flag again on every way out of a scope.
class CFlagScope {
 public:
  // m_old takes this one bit before the body changes it, so a nested scope hands back what the
  // outer scope had set.
  CFlagScope(int& flags, int flag, bool on) : m_flags(flags), m_flag(flag), m_old(flags & flag) {
    m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
  }
  // Puts back the saved bit alone: if a control raises TVX_FORM_CHANGED (0x2) during a scope on
  // TVX_FORM_SILENT (0x40), 0x2 stays raised.
  ~CFlagScope() { m_flags = (m_flags & ~m_flag) | m_old; }
  CFlagScope(const CFlagScope&) = delete;
  CFlagScope& operator=(const CFlagScope&) = delete;

 private:
  int& m_flags;
  int m_flag;
  int m_old;
};

// Argument 1 shows the prompt without making it the one the frame restores.
void ShowPrompt(UINT stringId, LPARAM promptArgument) { TvxShowPrompt(stringId, promptArgument == 1); }

}  // namespace

// ---- the form data

namespace {
// The bindings without a control, by form.
std::map<const CTvxFormData*, std::vector<int>>& UnboundIds() {
  static std::map<const CTvxFormData*, std::vector<int>> ids;
  return ids;
}
}  // namespace

// Looks up without inserting, so asking about a form that bound everything adds no entry to the
// map.
std::vector<int> TvxUnboundControlIds(const CTvxFormData& form) {
  auto it = UnboundIds().find(&form);
  return it == UnboundIds().end() ? std::vector<int>() : it->second;
}

CTvxFormData::CTvxFormData() : m_spreads(17) {}

CTvxFormData::~CTvxFormData() {
  // The map is keyed by address, and a later form may get the same one; without this it would
  // inherit these ids.
  UnboundIds().erase(this);
  // The map holds bare pointers, so the grids are deleted by hand, while the other wrappers go
  // with their unique_ptr. After DestroyWrappers the map is empty and nothing is deleted twice.
  m_spreads.ForEach([](WORD, CWnd*& grid) { delete grid; });
}

bool CTvxFormData::WrapControls(CWnd* container) {
  // A null container leaves the pending flag raised, so a later call can still wrap.
  if (!HasFlag(TVX_FORM_WRAP_PENDING) || !container) return true;
  m_pOwner = container;
  const bool isDialog = DynamicDowncast<CDialog>(container) != nullptr;
  CollectPopupLists();
  // Top of the Z order first; the wrappers keep the order in which the
  // children were found. The next sibling is taken before the child is
  // wrapped, as wrapping may take the child's place.
  std::vector<CWnd*> children;
  for (CWnd* w = container->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) children.push_back(w);
  for (CWnd* child : children) {
    // Wrapping an earlier child may have moved this one under another parent; it is then no direct
    // child any more.
    if (child->GetParent() != container) continue;
    const int id = child->GetDlgCtrlID();
    if (id <= 0) continue;
    // Goes through the container's message map, so a container can answer with a wrapper of its
    // own. Whatever comes back is owned by this object from here on.
    auto* wrapper = reinterpret_cast<CWnd*>(
        container->SendMessage(TVX_MSG_CREATE_WRAPPER, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(child)));
    if (!wrapper) continue;
    if (TvxIsKindOfName(wrapper, TVX_SPREAD_CONTROL_CLASS)) {
      CWnd* old = nullptr;
      // When two grids share an id the later one wins. The earlier must be deleted first, since
      // SetAt overwrites the only pointer to it.
      if (m_spreads.Lookup(static_cast<WORD>(id), old)) delete old;
      m_spreads.SetAt(static_cast<WORD>(id), wrapper);
    } else {
      m_wrappers.emplace_back(wrapper);
    }
  }
  // A form view whose only control is one grid: the grid fills the view.
  if (!isDialog && m_spreads.GetCount() == 1 && m_wrappers.empty()) {
    SetFlag(TVX_FORM_SINGLE_GRID, true);
    // The count of 1 checked above guarantees a first key and an entry for it.
    if (auto* grid = dynamic_cast<CSpreadControl*>(*m_spreads.Find(m_spreads.OrderedKeys().front()))) {
      grid->SetFillView(true);
      grid->SetLong(SPR_SCROLL_BARS, SPR_SCROLL_BARS_BOTH);
    }
  }
  // Further calls now return at once, until DestroyWrappers raises the flag again.
  SetFlag(TVX_FORM_WRAP_PENDING, false);
  return true;
}

void CTvxFormData::DestroyWrappers() {
  for (auto& wrapper : m_wrappers) wrapper->DestroyWindow();
  m_wrappers.clear();
  m_spreads.ForEach([](WORD, CWnd*& grid) {
    grid->DestroyWindow();
    delete grid;
  });
  // The loop has deleted the grids but left their pointers in the map; they must go before a
  // lookup or the destructor uses them.
  m_spreads.RemoveAll();
  DestroyPopupLists();
  if (TvxControlPromptsOn()) ShowPrompt(IDS_TVX_IDLE_PROMPT, 0);
  SetFlag(TVX_FORM_WRAP_PENDING, true);
}

// Searches the list in wrapping order, so of two controls with one id the topmost in the Z order
// is found. Grids are not in this list, and a wrapper whose window has another parent is passed
// over.
CWnd* CTvxFormData::FindControl(int id) const {
  for (const auto& wrapper : m_wrappers)
    if (wrapper->GetDlgCtrlID() == id && wrapper->GetParent() == m_pOwner) return wrapper.get();
  return nullptr;
}

CTvxChoiceWrapper* CTvxFormData::FindChoice(int id) const { return dynamic_cast<CTvxChoiceWrapper*>(FindControl(id)); }

CWnd* CTvxFormData::FindSpreadControl(int id) const {
  CWnd* grid = nullptr;
  return m_spreads.Lookup(static_cast<WORD>(id), grid) ? grid : nullptr;
}

// Does nothing before WrapControls has set the owner. An info that already has a window keeps it,
// so one info can serve several calls.
void CTvxFormData::BindControl(int id, CTvxSpreadInfo* info, int viewColumn) {
  if (!m_pOwner || !info) return;
  if (!info->GetWindow()) info->SetWindow(m_pOwner);
  CWnd* child = m_pOwner->GetDlgItem(id);
  if (!child) {
    // Each failed call is recorded, so an id bound twice in vain is listed twice.
    UnboundIds()[this].push_back(id);
    return;
  }
  child->SendMessage(TVX_MSG_BIND, static_cast<WPARAM>(viewColumn), reinterpret_cast<LPARAM>(info));
}

LRESULT CTvxFormData::CommitControl(CWnd* control) {
  // Sending the commit message can lead back here; the flag ends such a nested call before it
  // reaches a control.
  if (HasFlag(TVX_FORM_COMMITTING)) return 1;
  if (!control) return 0;
  CFlagScope committing(m_nFlags, TVX_FORM_COMMITTING, true);
  // wParam 1 tells the control to validate without storing.
  return control->SendMessage(TVX_MSG_COMMIT, HasFlag(TVX_FORM_NO_STORE) ? 1 : 0, 0);
}

// A control's prompt is the string whose id equals the control id. Id 0 shows prompt 0, and a
// control without a string gets the idle prompt.
void CTvxFormData::ShowControlPrompt(int id, LPARAM promptArgument) {
  if (!TvxControlPromptsOn()) return;
  if (id == 0) {
    ShowPrompt(0, promptArgument);
    return;
  }
  // The standard dialog buttons OK .. No have the framework's own prompts.
  UINT stringId = static_cast<UINT>(id);
  // The prompts must be consecutive strings in the order of the button ids: IDCANCEL is 2 and IDOK
  // is 1, so Cancel takes IDS_TVX_PROMPT_OK + 1.
  if (id >= IDOK && id <= IDNO) stringId = IDS_TVX_PROMPT_OK + static_cast<UINT>(id - IDOK);
  if (!TvxHasString(stringId)) {
    ShowPrompt(IDS_TVX_IDLE_PROMPT, 0);
    return;
  }
  ShowPrompt(stringId, promptArgument);
}

LRESULT CTvxFormData::SendToFocused(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* focus = CWnd::GetFocus();
  if (!focus) return 0;
  if (focus->GetParent() != m_pOwner) {
    // A cell editor inside a grid: the grid answers for it.
    for (WORD key : m_spreads.OrderedKeys()) {
      CWnd* grid = *m_spreads.Find(key);
      bool inside = false;
      // Climbs from the focused window to the top. Both the wrapper and the control it subclasses
      // count as the grid, as either may be the one in the parent chain.
      for (CWnd* w = focus->GetParent(); w && !inside; w = w->GetParent())
        inside = w == grid || w == grid->GetSubclassed();
      if (!inside) continue;
      // An answer of 0 counts as not handled: no other grid is asked, and the focused window gets
      // the message itself.
      if (LRESULT answer = grid->SendMessage(message, wParam, lParam)) return answer;
      break;
    }
  }
  return focus->SendMessage(message, wParam, lParam);
}

LRESULT CTvxFormData::SendToWrappers(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT sum = 0;
  for (const auto& wrapper : m_wrappers) sum += wrapper->SendMessage(message, wParam, lParam);
  for (WORD key : m_spreads.OrderedKeys()) sum += (*m_spreads.Find(key))->SendMessage(message, wParam, lParam);
  return sum;
}

bool CTvxFormData::ValidateAll(bool silent) {
  CFlagScope quiet(m_nFlags, TVX_FORM_SILENT, silent);
  // The sum is taken over all controls, so one refusal does not keep the rest from being validated
  // and stored. An answer of 0 means accepted.
  return SendToWrappers(TVX_MSG_VALIDATE_STORE, 0, 0) == 0;
}

void CTvxFormData::NotifyControls(int state) {
  // Nothing is passed on until some control has sent TVX_MSG_RESULT_MASK with a nonzero mask.
  if (m_nResultMask != 0) SendToWrappers(TVX_MSG_CALC_STATE_CHANGED, static_cast<WPARAM>(state), 0);
}

// Combo boxes of this layer keep their drop-down lists inside their own
// widget: no top-level list window is ever left behind, so the lists below
// stay empty and the three steps keep only their order.
void CTvxFormData::SnapshotPopupLists() {
  m_snapshot.clear();
  m_bHasSnapshot = true;
}

void CTvxFormData::CollectPopupLists() {
  // Each snapshot is used up by one collection; without a snapshot before it the call does
  // nothing.
  if (!m_bHasSnapshot) return;
  m_bHasSnapshot = false;
  m_snapshot.clear();
}

void CTvxFormData::DestroyPopupLists() {
  for (CWnd* list : m_popupLists)
    if (list->IsWindow()) list->DestroyWindow();
  m_popupLists.clear();
}

// The container messages a dialog and a property page answer alike from
// their form data (focus and colours stay with each container).
void TvxInstallFormMessages(CTvxFormData& form, const TvxMessageInstaller& install) {
  // The handlers hold the form by reference, so it must live as long as the container can still
  // dispatch messages to them.
  install(TVX_MSG_CONNECT, [&form](WPARAM, LPARAM) -> LRESULT {
    form.ConnectControls();
    return 0;
  });
  install(TVX_MSG_SHOW_VALUES, [&form](WPARAM, LPARAM) -> LRESULT {
    form.RefreshControls();
    return 0;
  });
  install(TVX_MSG_CREATE_WRAPPER, [&form](WPARAM id, LPARAM child) -> LRESULT {
    return reinterpret_cast<LRESULT>(form.CreateWrapper(reinterpret_cast<CWnd*>(child), static_cast<int>(id)));
  });
  install(TVX_MSG_COMMIT,
          [&form](WPARAM, LPARAM control) -> LRESULT { return form.CommitControl(reinterpret_cast<CWnd*>(control)); });
  install(TVX_MSG_IS_COMMITTING, [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_COMMITTING); });
  install(TVX_MSG_IS_COMMIT_WITHOUT_STORE,
          [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_NO_STORE); });
  install(TVX_MSG_IS_SILENT_VALIDATION, [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_SILENT); });
  install(TVX_MSG_IS_CHANGED, [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_CHANGED); });
  install(TVX_MSG_DATA_CHANGED, [&form](WPARAM set, LPARAM) -> LRESULT {
    form.SetFlag(TVX_FORM_CHANGED, set != 0);
    return 0;
  });
  install(TVX_MSG_REJECT_KEY, [](WPARAM, LPARAM) -> LRESULT {
    // -1 asks for the plain beep instead of one of the system sounds.
    MessageBeep(static_cast<UINT>(-1));
    return 1;
  });
  install(TVX_MSG_CALC_STATE_CHANGED, [&form](WPARAM state, LPARAM) -> LRESULT {
    form.NotifyControls(static_cast<int>(state));
    return 0;
  });
  install(TVX_MSG_RESULT_MASK, [&form](WPARAM mask, LPARAM) -> LRESULT {
    // Masks add up over the controls: 0x1 from one and 0x4 from another give 0x5.
    form.m_nResultMask |= static_cast<int>(mask);
    return 0;
  });
  install(TVX_MSG_REPLACE_MAIN_SOURCE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
  install(TVX_MSG_DISCONNECT_SOURCE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
}
