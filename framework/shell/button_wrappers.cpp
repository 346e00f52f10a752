/*
 * Ties push buttons, check boxes and radio groups to cells of a record, and drives an edit's
 * number from an up-down control. A bind message creates a CTvxControlSource, a connect message
 * connects it, and show and value-changed messages carry the cell to the control with BM_SETCHECK.
 * The way back starts at a click or at the validate message and goes through the source's Write.
 * Radio buttons share the source of their group's first button, so they depend on what Attach
 * works out.
 */
#include "framework/shell/button_wrappers.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "framework/shell/edit_data.h"
#include "framework/shell/control_kinds.h"
#include "framework/shell/tvx_edit.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNAMIC(CTvxButton, CTvxControlWrapper)
TVX_IMPLEMENT_DYNCREATE(CPushButton, CTvxButton)
TVX_IMPLEMENT_DYNCREATE(CCheckBox, CTvxButton)
TVX_IMPLEMENT_DYNCREATE(CRadioButton, CTvxButton)
TVX_IMPLEMENT_DYNCREATE(CTvxBitmapButton, CTvxControlWrapper)
TVX_IMPLEMENT_DYNCREATE(CTvxRichEditCtrl, CTvxControlWrapper)
TVX_IMPLEMENT_DYNCREATE(CSliderCtrl, CTvxControlWrapper)
TVX_IMPLEMENT_DYNCREATE(CSpinButton, CTvxControlWrapper)

namespace {

// BN_CLICKED is 0, so the high word alone proves nothing; the WM_COMMAND test has to go with it.
bool IsClick(UINT message, WPARAM wParam) { return message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED; }

// The notice rule of a bound button: a change of the bound cell shows the
// changed value, a change of the row record's link shows the bound cell
// afresh; then the container hears that the data changed.
LRESULT ValueChanged(CTvxControlWrapper& wrapper, CTvxControlSource* source, LPARAM lParam,
                     const std::function<void(const CTvxDataCell&)>& show) {
  const auto* data = reinterpret_cast<const CTvxUpdateData*>(lParam);
  if (wrapper.IsSilentValidation() || !data) return 0;
  if (!source) return 1;
  if (source->GetCell().IsSameValue(data->m_cell))
    show(data->m_cell);
  else if (source->GetRowCell().IsSameValue(data->m_cell))
    show(source->GetCell());
  // Reached even when neither cell matched: the container is also told of a change in some other
  // cell.
  source->NotifyContainer();
  return 1;
}

}  // namespace

// ---- buttons

CTvxButton::CTvxButton() {
  OnMessage(TVX_MSG_BIND, [this](WPARAM viewColumn, LPARAM info) -> LRESULT {
    // The old source is destroyed before the new one is built; a plain assignment would build the
    // new one first, and two sources would exist for this button at once.
    m_pSource.reset();
    m_pSource = std::make_unique<CTvxControlSource>(reinterpret_cast<CTvxSpreadInfo*>(info),
                                                    static_cast<int>(viewColumn), 0, this);
    return 1;
  });
  OnMessage(TVX_MSG_UNBIND, [this](WPARAM, LPARAM) -> LRESULT {
    m_pSource.reset();
    return 1;
  });
  OnMessage(TVX_MSG_CONNECT, [this](WPARAM, LPARAM) -> LRESULT {
    if (!m_pSource) return 0;
    m_pSource->Connect();
    return 1;
  });
}

bool CTvxButton::Attach(int id, CWnd* container) {
  if (!AttachControl(id, container)) return false;
  m_nFlags &= ~TVX_CONTAINER_DIALOG_BAR;
  return true;
}

void CTvxButton::OnSetFocus(CWnd* oldWnd) {
  CTvxControlWrapper::OnSetFocus(oldWnd);
  ReportFocus(1);
}

// ---- check boxes

CCheckBox::CCheckBox() {
  OnMessage(TVX_MSG_SHOW_VALUES, [this](WPARAM, LPARAM) -> LRESULT {
    int value = 0;
    if (!m_pSource || !m_pSource->GetBool(value)) return 0;
    SendMessage(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
    return 1;
  });
  OnMessage(TVX_MSG_VALUE_CHANGED, [this](WPARAM, LPARAM data) {
    return ValueChanged(*this, m_pSource.get(), data, [this](const CTvxDataCell& cell) {
      SendMessage(BM_SETCHECK, cell.m_pRecord && cell.GetInt() ? BST_CHECKED : BST_UNCHECKED);
    });
  });
  // A dialog's OK stores every field; a box as it was shown writes nothing,
  // so the document is not marked modified by what did not change.
  OnMessage(TVX_MSG_VALIDATE_STORE, [this](WPARAM, LPARAM) -> LRESULT {
    const LRESULT state = SendMessage(BM_GETCHECK);
    int stored = 0;
    // Only a definite state equal to the stored one ends here. The third state with 0 stored would
    // also compare equal, so the last test sends it on to StoreValue, which writes nothing for it.
    if (m_pSource && m_pSource->GetBool(stored) && (state == BST_CHECKED) == (stored != 0) &&
        (state == BST_CHECKED || state == BST_UNCHECKED))
      return 0;
    StoreValue();
    return 0;
  });
}

void CCheckBox::StoreValue() {
  // BST_UNCHECKED is 0 and BST_CHECKED is 1, so the state itself serves as the value to write.
  const int state = static_cast<int>(SendMessage(BM_GETCHECK));
  if (!m_pSource) return;
  m_pSource->Write(this, [&](CObject* sender) {
    // The third state stands for "as it is": nothing is written.
    if (state == BST_UNCHECKED || state == BST_CHECKED) m_pSource->SetInt(state, TVX_CHECK_SET_FLAGS, sender);
  });
}

bool CCheckBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (IsClick(message, wParam) && !IsCommitWithoutStore()) StoreValue();
  return false;
}

// ---- radio buttons

CRadioButton::CRadioButton() {
  OnMessage(TVX_MSG_SHOW_VALUES, [this](WPARAM, LPARAM) -> LRESULT {
    int value = 0;
    CTvxControlSource* source = GroupSource();
    if (!source || !source->GetInt(value)) return 0;
    ShowValue(value);
    return 1;
  });
  OnMessage(TVX_MSG_VALUE_CHANGED, [this](WPARAM, LPARAM data) {
    // A cell without a record counts as 0 and so selects the button at index 0.
    return ValueChanged(*this, GroupSource(), data,
                        [this](const CTvxDataCell& cell) { ShowValue(cell.m_pRecord ? cell.GetInt() : 0); });
  });
  // As a check box's: the button of the stored choice writes nothing again.
  OnMessage(TVX_MSG_VALIDATE_STORE, [this](WPARAM, LPARAM) -> LRESULT {
    int stored = 0;
    if (CTvxControlSource* source = GroupSource(); source && source->GetInt(stored) && stored == m_nIndex) return 0;
    StoreValue();
    return 0;
  });
}

bool CRadioButton::Attach(int id, CWnd* container) {
  CWnd* self = container ? container->GetDlgItem(id) : nullptr;
  if (!self) return false;
  // Every radio group begins with a window that has the group style.
  int steps = 0;
  CWnd* first = self;
  // Walks back through the siblings and counts them, whatever their kind: with A (WS_GROUP), B and
  // C, button C takes two steps and gets index 2. If no window has the style, the first sibling
  // ends the walk.
  while (!(first->GetStyle() & WS_GROUP)) {
    CWnd* previous = first->GetWindow(GW_HWNDPREV);
    if (!previous) break;
    first = previous;
    ++steps;
  }
  m_nIndex = steps;
  // The first window is looked up once, here. If it is not a CRadioButton at this moment, m_pFirst
  // becomes null and GroupSource yields no binding for this button.
  m_pFirst = first == self ? this : DynamicDowncast<CRadioButton>(first->GetPermanent());
  return CTvxButton::Attach(id, container);
}

std::vector<CWnd*> CRadioButton::GroupWindows() const {
  std::vector<CWnd*> windows;
  if (!m_pFirst) return windows;
  // Stops before the next window with WS_GROUP; the first one is exempt because it normally has
  // the style itself. Windows of every kind are counted, as in Attach, so positions here equal
  // m_nIndex.
  for (CWnd* w = m_pFirst; w; w = w->GetWindow(GW_HWNDNEXT)) {
    if (w != m_pFirst && (w->GetStyle() & WS_GROUP)) break;
    windows.push_back(w);
  }
  return windows;
}

void CRadioButton::StoreValue() {
  CTvxControlSource* source = GroupSource();
  if (SendMessage(BM_GETCHECK) != BST_CHECKED || !source) return;
  source->Write(this, [&](CObject* sender) { source->SetInt(m_nIndex, TVX_RADIO_SET_FLAGS, sender); });
}

void CRadioButton::ShowValue(int value) {
  if (m_pFirst != this) {
    SendMessage(BM_SETCHECK, value == m_nIndex ? BST_CHECKED : BST_UNCHECKED);
    return;
  }
  SetGroupValue(value);
}

void CRadioButton::SetGroupValue(int index) {
  const std::vector<CWnd*> group = GroupWindows();
  // Windows of another kind are passed over but keep their place: in radio, edit, radio the second
  // radio button has index 2. An index outside the group, such as -1, clears every radio button.
  for (size_t i = 0; i < group.size(); ++i)
    if (GetControlKind(group[i]) == TVX_KIND_RADIO_BUTTON)
      group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED);
}

int CRadioButton::GetGroupValue() const {
  const std::vector<CWnd*> group = GroupWindows();
  for (size_t i = 0; i < group.size(); ++i)
    if (GetControlKind(group[i]) == TVX_KIND_RADIO_BUTTON && group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED)
      return static_cast<int>(i);
  return -1;
}

bool CRadioButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (IsClick(message, wParam) && !IsCommitWithoutStore()) StoreValue();
  return false;
}

// ---- bitmap buttons, rich edits

bool CTvxBitmapButton::Attach(int id, CWnd* container, bool loadPictures) {
  if (!AttachControl(id, container)) return false;
  m_nFlags &= ~TVX_CONTAINER_DIALOG_BAR;
  if (loadPictures)
    for (CWnd* w = GetSubclassed(); w; w = w->GetSubclassed())
      if (auto* control = DynamicDowncast<CControlWnd>(w)) control->AutoLoadPictures();
  return true;
}

void CTvxBitmapButton::OnSetFocus(CWnd* oldWnd) {
  CTvxControlWrapper::OnSetFocus(oldWnd);
  ReportFocus(0);
}

// Only -1, which makes Windows give up the creation, is passed on; any other result becomes 0.
int CTvxRichEditCtrl::OnCreate() { return Default() == -1 ? -1 : 0; }

// ---- up-down

bool CSpinButton::Attach(int id, CWnd* container, int options) {
  if (!AttachControl(id, container)) return false;
  m_pContainer = container;
  m_nOptions = options;
  if (IsWindow()) ModifyStyle((options & TVX_SPIN_WRAP) ? 0 : UDS_WRAP, (options & TVX_SPIN_WRAP) ? UDS_WRAP : 0);
  return true;
}

void CSpinButton::SetBuddyById(int id) {
  CWnd* container = m_pContainer ? m_pContainer : GetParent();
  m_pBuddy = container ? DynamicDowncast<CTvxEdit>(container->GetDlgItem(id)) : nullptr;
}

bool CSpinButton::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY) return false;
  auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
  if (nm->hdr.code != UDN_DELTAPOS) return false;
  // A zero answer to UDN_DELTAPOS lets the control move its own position; Step does not read that
  // position.
  if (result) *result = 0;
  // The control's own step count is not used: one step of the buddy.
  Step(nm->iDelta < 0);
  return true;
}

void CSpinButton::Step(bool up) {
  if (!m_pBuddy) return;
  if (!m_pBuddy->HasFocus()) m_pBuddy->SetFocus();
  CTvxEditData& rules = m_pBuddy->GetEditData();
  const BYTE kind = rules.GetKind();
  double value = 0, lower = 0, upper = 0;
  switch (kind) {
    case TVX_VALUE_INT: {
      int v = 0;
      if (!m_pBuddy->GetIntValue(v)) return;
      value = v;
      // Without a limit the full int range applies. The sum is made in double, so INT_MAX + 1 is
      // 2147483648 and is seen as beyond the limit instead of overflowing.
      lower = rules.HasLower() ? rules.GetIntLower() : INT_MIN;
      upper = rules.HasUpper() ? rules.GetIntUpper() : INT_MAX;
      break;
    }
    case TVX_VALUE_LONG: {
      LONG v = 0;
      if (!m_pBuddy->GetLongValue(v)) return;
      value = v;
      lower = rules.HasLower() ? rules.GetLongLower() : INT_MIN;
      upper = rules.HasUpper() ? rules.GetLongUpper() : INT_MAX;
      break;
    }
    case TVX_VALUE_FLOAT: {
      float v = 0;
      if (!m_pBuddy->GetFloatValue(v)) return;
      value = v;
      lower = rules.HasLower() ? rules.GetFloatLower() : -FLT_MAX;
      upper = rules.HasUpper() ? rules.GetFloatUpper() : FLT_MAX;
      break;
    }
    case TVX_VALUE_DOUBLE: {
      if (!m_pBuddy->GetDoubleValue(value)) return;
      lower = rules.HasLower() ? rules.GetDoubleLower() : -DBL_MAX;
      upper = rules.HasUpper() ? rules.GetDoubleUpper() : DBL_MAX;
      break;
    }
    default: return;
  }
  const double d = up ? m_dStep : -m_dStep;
  // With snapping the value first drops to a multiple of the step: 7 with step 5 goes up to
  // floor(1.4) * 5 + 5 = 10. With TVX_SPIN_NO_SNAP it goes to 12.
  double n = (m_nOptions & TVX_SPIN_NO_SNAP) ? value + d : std::floor(value / m_dStep) * m_dStep + d;
  const bool beyond = up ? n > upper : !(n >= lower);
  if (beyond) {
    // Without the wrap option the key is refused and nothing changes.
    if (!(m_nOptions & TVX_SPIN_WRAP)) {
      m_pBuddy->RejectKey();
      return;
    }
    // Wrapping lands on the other limit itself and drops the excess: from 9 up by 3 within 0 to
    // 10, 12 becomes 0.
    n = up ? lower : upper;
  }
  // Integer kinds lose the fraction toward zero, 2.7 to 2 and -2.7 to -2, which cannot carry the
  // value past an integer limit.
  switch (kind) {
    case TVX_VALUE_INT: m_pBuddy->SetIntText(static_cast<int>(std::trunc(n))); break;
    case TVX_VALUE_LONG: m_pBuddy->SetLongText(static_cast<LONG>(std::trunc(n))); break;
    case TVX_VALUE_FLOAT: m_pBuddy->SetFloatValue(static_cast<float>(n)); break;
    // Only the double kind gets here; the first switch has already turned away unknown kinds.
    default: m_pBuddy->SetDoubleText(n); break;
  }
  m_pBuddy->UpdateWindow();
  // Commit comes last so that it finds the new text and the modified mark in place. A read-only
  // buddy shows the new number but is not marked.
  if (!m_pBuddy->IsReadOnly()) m_pBuddy->SetModified(true);
  if (m_nOptions & TVX_SPIN_COMMIT) m_pBuddy->Commit();
}
