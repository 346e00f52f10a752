/*
 * Lets combo and list boxes show and store a record's cell, either as item text or, in index mode,
 * as a position or a mapped value. The shared wrapper sends its messages from a table, so one set
 * of code serves both kinds of box. A choice map pairs values with texts and keeps them in box
 * order; a mapped combo box is refilled from it when it drops down. List-type boxes own their
 * control source, while an editable combo box leaves binding, showing and storing to its edit part
 * and hands it the item chosen from the list.
 */
#include "framework/shell/choice_wrappers.h"

#include <cstring>

#include "framework/records/col_info.h"
#include "framework/records/country_settings.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/edit_data.h"
#include "platform/core/resources.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNAMIC(CTvxStringMap, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxChoiceWrapper, CTvxControlWrapper)
TVX_IMPLEMENT_DYNAMIC(CTvxComboBox, CTvxChoiceWrapper)
TVX_IMPLEMENT_DYNCREATE(CListComboBox, CTvxComboBox)
TVX_IMPLEMENT_DYNAMIC(CEditComboBox, CTvxComboBox)
TVX_IMPLEMENT_DYNCREATE(CDropComboBox, CEditComboBox)
TVX_IMPLEMENT_DYNCREATE(CSimpleComboBox, CEditComboBox)
TVX_IMPLEMENT_DYNCREATE(CTvxListBox, CTvxChoiceWrapper)

namespace {

// Both tables fill the same slots in the same order, so a new slot needs a value in each of them.
const TvxChoiceMessages kComboMessages = {
    CB_ADDSTRING, CB_RESETCONTENT,    CB_SETCURSEL,  CB_GETCURSEL,        CB_GETLBTEXT,
    CB_GETCOUNT,  CB_FINDSTRINGEXACT, CBN_SELCHANGE, TVX_COMBO_SET_FLAGS, true};
const TvxChoiceMessages kListMessages = {
    LB_ADDSTRING, LB_RESETCONTENT,    LB_SETCURSEL,  LB_GETCURSEL,       LB_GETTEXT,
    LB_GETCOUNT,  LB_FINDSTRINGEXACT, LBN_SELCHANGE, TVX_LIST_SET_FLAGS, false};

// Choices are keyed by the low 16 bits of their value: -1 and 65535 are the same key, and 65536
// falls together with 0.
WORD Word(int value) { return static_cast<WORD>(static_cast<unsigned>(value) & 0xFFFFu); }

LPARAM Text(const std::string& text) { return reinterpret_cast<LPARAM>(text.c_str()); }

bool CtrlOnly() {
  return (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000);
}

// What the clipboard's text offers to a paste: its first field, as an edit's
// paste takes it; false when the clipboard holds no text.
bool ClipboardField(std::string& field) {
  CTvxDataObject data;
  std::string text;
  if (!TvxIsClipboardFormatAvailable(CF_TEXT) || !TvxGetClipboardData(data) || !data.GetData(CF_TEXT, text))
    return false;
  field = TvxFirstTextField(text);
  return true;
}

}  // namespace

// ---- the choice map

void CTvxStringMap::SetChoice(int value, const std::string& text) {
  const WORD key = Word(value);
  // A known value keeps its place in the order when its text changes, and a new one goes to the
  // end. Setting the same text again returns early, so it does not cause a refill.
  if (std::string* old = m_texts.Find(key)) {
    if (*old == text) return;
    *old = text;
  } else {
    m_texts.SetAt(key, text);
    m_order.push_back(key);
  }
  m_nRefill = 1;
}

void CTvxStringMap::RemoveAll() {
  m_texts.RemoveAll();
  m_order.clear();
  m_nRefill = 1;
}

int CTvxStringMap::IndexOfValue(int value) const {
  const WORD key = Word(value);
  for (size_t i = 0; i < m_order.size(); ++i)
    if (m_order[i] == key) return static_cast<int>(i);
  // INT_MIN stands for "not found" because no 16-bit key can equal it; -1 would be less clear
  // beside the box's own "no selection".
  return INT_MIN;
}

int CTvxStringMap::ValueOfText(const std::string& text) const {
  // An empty text is not looked up, so a choice with an empty text cannot be found this way.
  if (text.empty()) return INT_MIN;
  // If two choices have the same text, the first in the order of OrderedKeys wins, which need not
  // be the order in the box.
  for (WORD key : m_texts.OrderedKeys())
    if (*m_texts.Find(key) == text) return key;
  return INT_MIN;
}

std::string CTvxStringMap::TextOfValue(int value) const {
  const std::string* text = m_texts.Find(Word(value));
  return text ? *text : std::string();
}

std::string CTvxStringMap::GetTextAt(int position) const {
  const int value = GetValueAt(position);
  return value == INT_MIN ? std::string() : TextOfValue(value);
}

int CTvxStringMap::GetValueAt(int position) const {
  // The position may come straight from the box, where -1 means no selection; that too ends as
  // INT_MIN.
  if (position < 0 || position >= GetCount()) return INT_MIN;
  return static_cast<int>(m_order[static_cast<size_t>(position)]);
}

// ---- what combo and list boxes share

CTvxChoiceWrapper::CTvxChoiceWrapper(const TvxChoiceMessages& messages) : m_messages(messages) {}

bool CTvxChoiceWrapper::Attach(int id, CWnd* container) {
  if (!AttachControl(id, container)) return false;
  // A choice box knows dialogs and views only; bit 4 is its choice map.
  m_nFlags &= ~TVX_CONTAINER_DIALOG_BAR;
  return true;
}

void CTvxChoiceWrapper::AddChoice(int value, const std::string& text) {
  // The map is made with the first choice. Nothing is sent to the box here; its items appear with
  // FillChoices.
  if (!m_pChoices) m_pChoices = std::make_unique<CTvxStringMap>();
  m_pChoices->SetChoice(value, text);
  m_nFlags |= TVX_CHOICE_MAPPED;
}

void CTvxChoiceWrapper::AddChoiceString(int value, UINT stringId) { AddChoice(value, TvxLoadString(stringId)); }

void CTvxChoiceWrapper::FillChoices() {
  std::string selected;
  bool hadSelection = false;
  // The selection is remembered by text, not by index, because resetting the content drops it and
  // the refilled list may have other positions.
  const LRESULT index = SendMessage(m_messages.getCurSel);
  if (SendMessage(m_messages.getCount) > 0 && index >= 0) {
    // The item text comes back in a std::string whose address goes in as lParam, not in a
    // character buffer.
    SendMessage(m_messages.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&selected));
    hadSelection = true;
  }
  SendMessage(m_messages.resetContent);
  if (m_pChoices) {
    for (int i = 0; i < m_pChoices->GetCount(); ++i) {
      const std::string text = m_pChoices->GetTextAt(i);
      SendMessage(m_messages.addString, 0, Text(text));
    }
    m_pChoices->ClearRefill();
  }
  // The search starts at -1 to cover the whole list. If the old text is gone it answers -1, and
  // setting that clears the selection.
  if (hadSelection)
    SendMessage(m_messages.setCurSel,
                static_cast<WPARAM>(SendMessage(m_messages.findStringExact, static_cast<WPARAM>(-1), Text(selected))));
}

void CTvxChoiceWrapper::ClearChoices() {
  m_pChoices.reset();
  m_nFlags &= ~(TVX_CHOICE_MAPPED | TVX_CHOICE_INDEX_MODE);
}

void CTvxChoiceWrapper::SetIndexMode(bool on) {
  m_nFlags = on ? (m_nFlags | TVX_CHOICE_INDEX_MODE) : (m_nFlags & ~TVX_CHOICE_INDEX_MODE);
}

int CTvxChoiceWrapper::GetSelectedValue() const {
  // Two failures differ here: -1 means there is no map, while INT_MIN from the map means the text
  // belongs to no choice.
  if (!m_pChoices) return -1;
  // The window text as Win32 reads it, into 256 characters.
  return m_pChoices->ValueOfText(TvxUtf8Left(GetWindowText(), 255));
}

void CTvxChoiceWrapper::AddStrings(UINT firstStringId, int count) {
  // The ids must be consecutive: first id 100 with count 3 loads 100, 101 and 102. These items go
  // to the box only, not into the map, so a later FillChoices removes them.
  for (int i = 0; i < count; ++i) {
    const std::string text = TvxLoadString(firstStringId + static_cast<UINT>(i));
    SendMessage(m_messages.addString, 0, Text(text));
  }
}

void CTvxChoiceWrapper::Copy() {
  const std::string text = SelectedText();
  if (text.empty()) return;
  CTvxDataObject data;
  data.SetData(CF_TEXT, text);
  TvxSetClipboardData(data);
}

void CTvxChoiceWrapper::Paste() {
  std::string field;
  if (!ClipboardField(field)) return;
  // Only an item of exactly that text is chosen.
  for (LRESULT i = 0, n = SendMessage(m_messages.getCount); i < n; ++i) {
    std::string item;
    SendMessage(m_messages.getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    // This comparison heeds upper and lower case, which the box's own exact search does not; hence
    // the loop over the items.
    if (item != field) continue;
    SendMessage(m_messages.setCurSel, static_cast<WPARAM>(i));
    // Selecting by message raises no selection-change notice, so the value has to be stored here
    // explicitly.
    if (!IsCommitWithoutStore()) StoreSelection();
    return;
  }
}

std::string CTvxChoiceWrapper::SelectedText() {
  std::string text;
  const LRESULT index = SendMessage(m_messages.getCurSel);
  if (index >= 0) SendMessage(m_messages.getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text));
  return text;
}

void CTvxChoiceWrapper::StoreSelection() {
  CTvxControlSource* source = GetControlSource();
  if (!source) return;
  const DWORD flags = m_messages.setFlags;
  source->Write(this, [&](CObject* sender) {
    const int type = source->GetColumnType();
    if (type < 0) return;
    if (m_nFlags & TVX_CHOICE_INDEX_MODE) {
      int i = static_cast<int>(SendMessage(m_messages.getCurSel));
      if (m_pChoices && (m_nFlags & TVX_CHOICE_MAPPED)) {
        // Turns the position into the choice's value: with choices 10, 20 and 30, the second item
        // has position 1 and 20 is written. Without a map the position itself is written.
        i = m_pChoices->GetValueAt(i);
        if (i == INT_MIN) return;  // no item chosen: no value to write
      }
      // With boolIndex set, a column other than int gets only 0 or 1: a choice value of 20 is
      // written as 1. Otherwise the number is written as it is.
      source->SetInt(m_messages.boolIndex && type != TVX_COL_INT ? (i != 0) : i, flags, sender);
      return;
    }
    // The item texts are the program's own, written in the regional form.
    const std::string text = SelectedText();
    CTvxCountrySettings& regional = TvxCountrySettings();
    switch (type) {
      case TVX_COL_BYTE: {
        int v = 0;
        regional.ParseInt(text, v);
        // The cast keeps the low 8 bits, so an item text of 300 would be stored as 44.
        source->SetByte(static_cast<BYTE>(v), flags, sender);
        break;
      }
      case TVX_COL_INT: {
        int v = 0;
        regional.ParseInt(text, v);
        source->SetInt(v, flags, sender);
        break;
      }
      case TVX_COL_LONG: {
        LONG v = 0;
        regional.ParseLong(text, v);
        source->SetLong(v, flags, sender);
        break;
      }
      case TVX_COL_FLOAT: {
        float v = 0;
        regional.ParseFloat(text, v);
        source->SetFloat(v, flags, sender);
        break;
      }
      case TVX_COL_DOUBLE: {
        double v = 0;
        regional.ParseDouble(text, v);
        source->SetDouble(v, flags, sender);
        break;
      }
      case TVX_COL_STRING: source->SetString(text, flags, sender); break;
      default: break;  // bool, time and pointer columns take no item text
    }
  });
}

void CTvxChoiceWrapper::ShowValue(const CTvxDataCell& cell) {
  if (!cell.m_pRecord) return;
  if (m_nFlags & TVX_CHOICE_INDEX_MODE) {
    const int v = cell.GetInt();
    int index = v;
    // The reverse of StoreSelection: with choices 10, 20 and 30, a cell value of 20 selects
    // position 1. A value without a choice gives -1, which clears the selection.
    if (m_pChoices && (m_nFlags & TVX_CHOICE_MAPPED)) {
      index = m_pChoices->IndexOfValue(v);
      if (index == INT_MIN) index = -1;
    }
    SendMessage(m_messages.setCurSel, static_cast<WPARAM>(index));
    return;
  }
  std::string text;
  cell.GetText(text, 0, 0);
  LRESULT index = SendMessage(m_messages.findStringExact, static_cast<WPARAM>(-1), Text(text));
  // A cell text that the list lacks is added as a new item, so the box can show it; the add
  // message answers the position where it landed.
  if (index < 0) index = SendMessage(m_messages.addString, 0, Text(text));
  SendMessage(m_messages.setCurSel, static_cast<WPARAM>(index));
}

LRESULT CTvxChoiceWrapper::OnValueChanged(const CTvxUpdateData* data) {
  if (IsSilentValidation() || !data) return 0;
  CTvxControlSource* source = GetControlSource();
  if (!source) return 1;
  if (source->GetCell().IsSameValue(data->m_cell))
    ShowValue(data->m_cell);
  else if (source->GetRowCell().IsSameValue(data->m_cell))
    ShowValue(source->GetCell());
  // The container is told even when neither comparison matched and the box shows nothing new.
  source->NotifyContainer();
  return 1;
}

void CTvxChoiceWrapper::InstallBindingMessages() {
  // Each handler asks for the source when its message arrives, so the handlers can be installed in
  // a constructor, before any bind. Until then showing answers 0 and storing does nothing.
  OnMessage(TVX_MSG_SHOW_VALUES, [this](WPARAM, LPARAM) -> LRESULT {
    CTvxControlSource* source = GetControlSource();
    if (!source) return 0;
    ShowValue(source->GetCell());
    return 1;
  });
  OnMessage(TVX_MSG_VALUE_CHANGED,
            [this](WPARAM, LPARAM data) { return OnValueChanged(reinterpret_cast<const CTvxUpdateData*>(data)); });
  OnMessage(TVX_MSG_VALIDATE_STORE, [this](WPARAM, LPARAM) -> LRESULT {
    StoreSelection();
    return 0;
  });
  OnMessage(TVX_MSG_CAN_COPY, [](WPARAM, LPARAM) -> LRESULT { return 1; });
  OnMessage(TVX_MSG_CAN_PASTE, [](WPARAM, LPARAM) -> LRESULT { return TvxIsClipboardFormatAvailable(CF_TEXT); });
}

// ---- combo boxes

CTvxComboBox::CTvxComboBox() : CTvxChoiceWrapper(kComboMessages) {
  OnMessage(TVX_MSG_BIND, [this](WPARAM viewColumn, LPARAM info) -> LRESULT {
    // Bind is called when the message arrives, not during construction, so the subclass's own
    // version runs. The row is fixed at 0.
    Bind(reinterpret_cast<CTvxSpreadInfo*>(info), static_cast<int>(viewColumn), 0);
    return 1;
  });
  OnMessage(TVX_MSG_UNBIND, [this](WPARAM, LPARAM) -> LRESULT {
    Unbind();
    return 1;
  });
  OnMessage(TVX_MSG_CONNECT, [this](WPARAM, LPARAM) -> LRESULT {
    CTvxControlSource* source = GetControlSource();
    if (!source) return 0;
    source->Connect();
    return 1;
  });
}

void CTvxComboBox::OnDropDown() {
  // Filling waits until the list is about to open, so many changes to the map cost one refill.
  // FillChoices clears the mark, and the next opening skips the work.
  if ((m_nFlags & TVX_CHOICE_MAPPED) && m_pChoices && m_pChoices->NeedsRefill()) FillChoices();
}

bool CTvxComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN) OnDropDown();
  return false;
}

CListComboBox::CListComboBox() {
  InstallBindingMessages();
  OnMessage(TVX_MSG_CAN_CHANGE_LIMITS, [](WPARAM, LPARAM) -> LRESULT { return 0; });
  // A drop-down list has no limits to change.
  OnCommand(ID_TVX_EDIT_LIMITS, [](UINT) { TvxMessageBoxId(true, IDS_TVX_NO_LIMITS); });
  OnCommand(ID_EDIT_COPY, [this](UINT) { Copy(); });
  OnCommand(ID_EDIT_PASTE, [this](UINT) { Paste(); });
}

void CListComboBox::Bind(CTvxSpreadInfo* info, int viewColumn, int row) {
  m_pSource.reset();
  m_pSource = std::make_unique<CTvxControlSource>(info, viewColumn, row, this);
}

void CListComboBox::Unbind() {
  m_pSource.reset();
  // The choices go with the binding and must be added again after a new bind. The mapped flag
  // stays set, which is why the shared code tests m_pChoices together with the flag.
  m_pChoices.reset();
}

void CListComboBox::OnSetFocus(CWnd* oldWnd) {
  CTvxComboBox::OnSetFocus(oldWnd);
  ReportFocus(1);
}

void CListComboBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_F1 && CtrlOnly()) {
    TvxMessageBoxId(true, IDS_TVX_NO_LIMITS);
    return;
  }
  CTvxComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

bool CListComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The selection is stored first; the base class is still called because it handles the drop-down
  // notice.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && !IsCommitWithoutStore()) StoreSelection();
  return CTvxComboBox::OnChildNotify(message, wParam, lParam, result);
}

// ---- editable combo boxes

CEditComboBox::CEditComboBox() {
  // The container's value messages are the edit part's.
  for (UINT m : {TVX_MSG_SHOW_VALUES, TVX_MSG_VALUE_CHANGED, TVX_MSG_VALIDATE_STORE, TVX_MSG_CALC_STATE_CHANGED,
                 TVX_MSG_CAN_CHANGE_LIMITS})
    OnMessage(m, [this, m](WPARAM w, LPARAM l) -> LRESULT { return m_pEdit ? m_pEdit->SendMessage(m, w, l) : 0; });
}

bool CEditComboBox::Attach(int id, CWnd* container, BYTE kind, BYTE mask) {
  if (!CTvxChoiceWrapper::Attach(id, container)) return false;
  // The edit part: the box's child of class "Edit".
  auto edit = std::make_unique<CComboEdit>();
  if (!edit->AttachToCombo(this, this)) return false;
  edit->GetEditData().SetKind(kind);
  edit->GetEditData().SetMask(mask);
  // The edit part is kept only once it is attached. After a failure above, m_pEdit stays null and
  // the forwarded messages answer 0.
  m_pEdit = std::move(edit);
  return true;
}

CTvxControlSource* CEditComboBox::GetControlSource() const { return m_pEdit ? m_pEdit->GetControlSource() : nullptr; }

void CEditComboBox::Bind(CTvxSpreadInfo* info, int viewColumn, int) {
  if (m_pEdit) m_pEdit->SendMessage(TVX_MSG_BIND, static_cast<WPARAM>(viewColumn), reinterpret_cast<LPARAM>(info));
}

void CEditComboBox::Unbind() {
  // Only the edit's binding is dropped; unlike in the list-type boxes, the choice map is kept.
  if (m_pEdit) m_pEdit->SendMessage(TVX_MSG_UNBIND);
}

CTvxSpreadInfo* CEditComboBox::GetSpreadInfo() const {
  CTvxControlSource* source = GetControlSource();
  return source ? source->GetSpreadInfo() : nullptr;
}

bool CEditComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_COMMAND) return false;
  switch (HIWORD(wParam)) {
    case CBN_SELCHANGE: m_nState |= stateChanged; break;
    case CBN_SETFOCUS: m_nState &= static_cast<BYTE>(~(stateChanged | stateConfirmed)); break;
    case CBN_DROPDOWN:
      // Opening the list forgets what an earlier round left behind, so that only a confirmation
      // made from now on counts when it closes.
      m_nState &= static_cast<BYTE>(~(stateChanged | stateConfirmed));
      return CTvxComboBox::OnChildNotify(message, wParam, lParam, result);
    case CBN_SELENDOK: m_nState |= stateConfirmed; break;
    case CBN_CLOSEUP: {
      // A chosen item is the edit's value at once.
      const LRESULT index = SendMessage(CB_GETCURSEL);
      // Closing takes the item over only if CBN_SELENDOK came first. A cancelled list leaves the
      // bit clear, and the edit keeps its text.
      if (!(m_nState & stateConfirmed) || index < 0 || !m_pEdit) break;
      std::string text;
      SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text));
      // Setting the text, marking it and committing must stay in this order, so that Commit finds
      // the new text already marked as modified.
      m_pEdit->SetText(text);
      if (!m_pEdit->IsReadOnly()) m_pEdit->SetModified(true);
      m_pEdit->Commit();
      break;
    }
    default: break;
  }
  return false;
}

// ---- list boxes

CTvxListBox::CTvxListBox() : CTvxChoiceWrapper(kListMessages) {
  InstallBindingMessages();
  OnMessage(TVX_MSG_BIND, [this](WPARAM viewColumn, LPARAM info) -> LRESULT {
    m_pSource.reset();
    m_pSource = std::make_unique<CTvxControlSource>(reinterpret_cast<CTvxSpreadInfo*>(info),
                                                    static_cast<int>(viewColumn), 0, this);
    return 1;
  });
  OnMessage(TVX_MSG_UNBIND, [this](WPARAM, LPARAM) -> LRESULT {
    m_pSource.reset();
    // As in a drop-down list, the choices do not outlive the binding.
    m_pChoices.reset();
    return 1;
  });
  OnMessage(TVX_MSG_CONNECT, [this](WPARAM, LPARAM) -> LRESULT {
    if (!m_pSource) return 0;
    m_pSource->Connect();
    return 1;
  });
  OnCommand(ID_EDIT_COPY, [this](UINT) { Copy(); });
  OnCommand(ID_EDIT_PASTE, [this](UINT) { Paste(); });
}

void CTvxListBox::OnSetFocus(CWnd* oldWnd) {
  CTvxChoiceWrapper::OnSetFocus(oldWnd);
  ReportFocus(1);
}

bool CTvxListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*) {
  // A list box sends this notice only when it has the LBS_NOTIFY style; without it the value is
  // stored only by a paste or the validate message.
  if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE && !IsCommitWithoutStore()) StoreSelection();
  return false;
}
