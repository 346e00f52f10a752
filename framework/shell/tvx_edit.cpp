// The edit wrapper and its combo-box variant.
#include "framework/shell/tvx_edit.h"

#include <cstdlib>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/app_options.h"
#include "platform/core/exceptions.h"
#include "platform/core/resources.h"
#include "platform/core/gdi_types.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNCREATE(CTvxEdit, CTvxControlWrapper)
TVX_IMPLEMENT_DYNCREATE(CComboEdit, CTvxEdit)

namespace {
// The high bit of the key state means pressed; the low bit is just the toggle state.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The first field of a clipboard text: up to the first tab (unless the text
// starts with one), or to a line end found after the first character.
std::string FirstField(const std::string& text) {
  // "12\t34\r\n56" gives "12", since the tab at 2 comes before the line end at 5. "7\r\n8" gives
  // "7", and "\t5" stays whole because its tab is at 0. On an empty text the search from 1 finds
  // nothing.
  size_t end = text.size();
  const size_t tab = text.find('\t');
  if (tab != std::string::npos && tab != 0) end = tab;
  const size_t lineEnd = text.find("\r\n", 1);
  if (lineEnd != std::string::npos && lineEnd < end) end = lineEnd;
  return text.substr(0, end);
}
}  // namespace

CTvxEdit::CTvxEdit() {
  // Messages of the container and the binding.
  OnMessage(TVX_MSG_BIND, [this](WPARAM w, LPARAM l) { return OnBind(w, l); });
  OnMessage(TVX_MSG_UNBIND, [this](WPARAM, LPARAM) -> LRESULT {
    // The input rules came from the bound cell, so they are dropped together with the source.
    m_editData.Reset();
    m_pSource.reset();
    return 1;
  });
  OnMessage(TVX_MSG_CONNECT, [this](WPARAM, LPARAM) -> LRESULT {
    if (!m_pSource) return 0;
    m_pSource->Connect();
    const CTvxDataCell cell = m_pSource->GetCell();
    // Without a record there is no cell to take rules from, and the present ones stay in force.
    if (cell.m_pRecord) m_editData.SetupFromCell(cell);
    return 1;
  });
  auto show = [this](WPARAM, LPARAM) -> LRESULT {
    if (!m_pSource) return 0;
    SetText(m_pSource->GetText());
    return 1;
  };
  OnMessage(TVX_MSG_SHOW_VALUES, show);
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, show);
  OnMessage(TVX_MSG_VALUE_CHANGED,
            [this](WPARAM, LPARAM l) { return OnValueChanged(reinterpret_cast<const CTvxUpdateData*>(l)); });
  OnMessage(TVX_MSG_VALIDATE_STORE, [this](WPARAM, LPARAM) -> LRESULT {
    // The answer is 1 for a refused text and 0 otherwise. The result of StoreValue is not passed
    // on, so 0 does not prove that something was written.
    if (!Validate(GetText(), true)) return 1;
    StoreValue();
    return 0;
  });
  OnMessage(TVX_MSG_COMMIT, [this](WPARAM withoutStoring, LPARAM) -> LRESULT {
    // This checks without storing, and 1 again means refused. The text is rewritten in its
    // formatted form when the sender says that no store will follow.
    return Validate(GetText(), withoutStoring == 1) ? 0 : 1;
  });
  OnMessage(TVX_MSG_CAN_UNDO, [this](WPARAM, LPARAM) { return SendMessage(EM_CANUNDO); });
  OnMessage(TVX_MSG_CAN_CUT, [this](WPARAM, LPARAM) -> LRESULT { return !IsReadOnly(); });
  OnMessage(TVX_MSG_CAN_COPY, [this](WPARAM, LPARAM) -> LRESULT {
    const LRESULT sel = SendMessage(EM_GETSEL);
    // The low word is the start of the selection and the high word its end, so equal words mean
    // that nothing is selected.
    return LOWORD(static_cast<std::uintptr_t>(sel)) != HIWORD(static_cast<std::uintptr_t>(sel));
  });
  OnMessage(TVX_MSG_CAN_PASTE,
            [this](WPARAM, LPARAM) -> LRESULT { return !IsReadOnly() && TvxIsClipboardFormatAvailable(CF_TEXT); });
  OnMessage(TVX_MSG_CAN_CHANGE_LIMITS, [this](WPARAM, LPARAM) -> LRESULT {
    const int type = m_pSource ? m_pSource->GetColumnType() : -1;
    return type == TVX_COL_INT || type == TVX_COL_LONG || type == TVX_COL_FLOAT || type == TVX_COL_DOUBLE;
  });
  // An edit control's undo takes back its last change, so redo is the same step.
  auto undo = [this](WPARAM, LPARAM) -> LRESULT {
    bool undone = false;
    if (SendMessage(EM_CANUNDO)) undone = SendMessage(WM_UNDO) != 0;
    // Giving up the focus lets EditKillFocus commit the restored text if the edit is still marked
    // as modified. The focus moves even when there was nothing to undo.
    LeaveFocus();
    return undone;
  };
  OnMessage(TVX_MSG_UNDO_IN_CONTROL, undo);
  OnMessage(TVX_MSG_REDO_IN_CONTROL, undo);
  // Commands of the focused edit.
  CCmdTarget::OnCommand(ID_EDIT_CUT, [this](UINT) { SendMessage(WM_CUT); });
  CCmdTarget::OnCommand(ID_EDIT_COPY, [this](UINT) { SendMessage(WM_COPY); });
  // The edit's own paste is used instead of WM_PASTE because it takes a single field of the
  // clipboard text and validates the result.
  CCmdTarget::OnCommand(ID_EDIT_PASTE, [this](UINT) { Paste(); });
  CCmdTarget::OnCommand(ID_TVX_EDIT_LIMITS, [this](UINT) { OpenLimitsDialog(); });
}

CTvxEdit::~CTvxEdit() = default;

bool CTvxEdit::Attach(int id, CWnd* container, BYTE kind, BYTE mask) {
  // A failed attach leaves the kind and mask as they were.
  if (!AttachControl(id, container)) return false;
  m_editData.SetKind(kind);
  m_editData.SetMask(mask);
  return true;
}

LRESULT CTvxEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    // No exception may leave the window procedure. For the two checking messages it counts as a
    // refusal (1), so a value whose check broke off is not taken as accepted; this covers the
    // exception Validate throws for date and time kinds.
    return CTvxControlWrapper::WindowProc(message, wParam, lParam);
  } catch (const CException& e) {
    TvxReportException(e);
    return message == TVX_MSG_VALIDATE_STORE || message == TVX_MSG_COMMIT ? 1 : 0;
  }
}

bool CTvxEdit::IsReadOnly() const {
  // The style may sit on a window further down the subclass chain, so each one is asked until one
  // has it.
  for (const CWnd* w = this; w; w = w->GetSubclassed())
    if (w->GetStyle() & ES_READONLY) return true;
  return false;
}

void CTvxEdit::SetModified(bool modified) {
  // EditKillFocus commits only when this flag is set, so each path that changes the text on the
  // user's behalf has to set it.
  m_nFlags = modified ? (m_nFlags | TVX_EDIT_MODIFIED) : (m_nFlags & ~TVX_EDIT_MODIFIED);
}

// ---- binding and notices

LRESULT CTvxEdit::OnBind(WPARAM viewColumn, LPARAM info) {
  auto* spreadInfo = reinterpret_cast<CTvxSpreadInfo*>(info);
  // Bound again to the same view column: the old binding must not take the
  // column with it when it goes.
  if (m_pSource && m_pSource->GetSpreadInfo() == spreadInfo &&
      m_pSource->GetViewColumn() == static_cast<int>(viewColumn))
    m_pSource->KeepColumn();
  // Assigning alone would build the new source before destroying the old one, whose clean-up would
  // then run after the new binding was made.
  m_pSource.reset();
  m_pSource = std::make_unique<CTvxControlSource>(spreadInfo, static_cast<int>(viewColumn), 0, this);
  const CTvxDataCell cell = m_pSource->GetCell();
  if (cell.m_pRecord) m_editData.SetupFromCell(cell);
  return 1;
}

LRESULT CTvxEdit::OnValueChanged(const CTvxUpdateData* data) {
  // Notices during a silent validation must not replace the text being checked.
  if (IsSilentValidation() || !data) return 0;
  if (m_pSource) {
    CTvxDataCell bound = m_pSource->GetCell();
    std::string text;
    if (bound.IsSameValue(data->m_cell)) {
      data->m_cell.GetText(text, 0, 0);
      SetText(text);
    } else if (m_pSource->GetRowCell().IsSameValue(data->m_cell)) {
      // The row record now links to another record (or none).
      bound.GetText(text, 0, 0);
      SetText(text);
    }
    // The container is told even when the changed cell was neither the bound one nor the row's.
    m_pSource->NotifyContainer();
  }
  return 1;
}

// ---- values

bool CTvxEdit::GetIntValue(int& value) { return m_editData.ParseInt(GetText(), value); }
bool CTvxEdit::GetLongValue(LONG& value) { return m_editData.ParseLong(GetText(), value); }
bool CTvxEdit::GetFloatValue(float& value) { return m_editData.ParseFloat(GetText(), value); }
bool CTvxEdit::GetDoubleValue(double& value) { return m_editData.ParseDouble(GetText(), value); }

void CTvxEdit::SetIntText(int value) {
  std::string text;
  m_editData.FormatInt(value, text);
  SetText(text);
}

void CTvxEdit::SetLongText(LONG value) {
  std::string text;
  m_editData.FormatLong(value, text);
  SetText(text);
}

void CTvxEdit::SetFloatValue(float value) {
  std::string text;
  m_editData.FormatFloat(value, text);
  SetText(text);
}

void CTvxEdit::SetDoubleText(double value) {
  std::string text;
  m_editData.FormatDouble(value, text);
  SetText(text);
}

bool CTvxEdit::SetFloatValueChecked(float value) {
  if (!m_editData.IsValidFloat(value)) {
    // A value outside the limits is still shown if the range check answers 0. Any other answer
    // leaves the edit's text unchanged.
    const CTvxDataCell cell = m_pSource ? m_pSource->GetCell() : CTvxDataCell();
    if (m_editData.CheckFloatRange(value, cell) != 0) return false;
  }
  SetFloatValue(value);
  return true;
}

// This bypasses the input rules: "12abc" gives 12, and a text without a leading number gives 0.
int CTvxEdit::GetTextAsInt() const { return std::atoi(TvxUtf8Left(GetText(), 40).c_str()); }

void CTvxEdit::SetTextFromInt(int value) { SetText(std::to_string(value)); }

void CTvxEdit::FitIndexLimits() {
  CTvxSpreadInfo* info = m_pSource ? m_pSource->GetSpreadInfo() : nullptr;
  if (!info || !info->IsIndexPointerColumn(m_pSource->GetViewColumn())) return;
  auto* list = DynamicDowncast<CTvxRecordList>(info->GetColumnSubSource(m_pSource->GetViewColumn()));
  // An index may run no further than the list it points into, so the limit follows the current
  // record count, and is 0 when the sub-source is not a record list.
  m_editData.SetIndexLimits(list ? list->GetCount() : 0);
}

bool CTvxEdit::Validate(const std::string& text, bool reformat) {
  const CTvxDataCell cell = m_pSource ? m_pSource->GetCell() : CTvxDataCell();
  // The field's prompt names it in the range message.
  m_editData.SetFieldName(TvxLoadString(static_cast<UINT>(GetReportedId())));
  bool accepted = true;
  std::string shown;
  switch (m_editData.GetKind()) {
    case TVX_VALUE_INT: {
      // The list may have grown or shrunk since the last check, so the limits are renewed before
      // the value is compared with them.
      FitIndexLimits();
      int v = 0;
      // The range check runs only for a number that parsed but lies outside the limits, and its
      // answer 0 accepts the value after all. The other numeric kinds follow the same order.
      accepted = m_editData.ParseInt(text, v) && (m_editData.IsValidInt(v) || m_editData.CheckIntRange(v, cell) == 0);
      if (accepted) m_editData.FormatInt(v, shown);
      break;
    }
    case TVX_VALUE_LONG: {
      LONG v = 0;
      accepted =
          m_editData.ParseLong(text, v) && (m_editData.IsValidLong(v) || m_editData.CheckLongRange(v, cell) == 0);
      if (accepted) m_editData.FormatLong(v, shown);
      break;
    }
    case TVX_VALUE_FLOAT: {
      float v = 0;
      accepted =
          m_editData.ParseFloat(text, v) && (m_editData.IsValidFloat(v) || m_editData.CheckFloatRange(v, cell) == 0);
      if (accepted) m_editData.FormatFloat(v, shown);
      break;
    }
    case TVX_VALUE_DOUBLE: {
      double v = 0;
      accepted =
          m_editData.ParseDouble(text, v) && (m_editData.IsValidDouble(v) || m_editData.CheckDoubleRange(v, cell) == 0);
      if (accepted) m_editData.FormatDouble(v, shown);
      break;
    }
    case TVX_VALUE_TIME:
    case TVX_VALUE_DATE: throw CNotSupportedException();
    default: return true;  // text takes anything
  }
  if (!accepted) {
    // Taking the focus back is also the sign of refusal that CTvxDialog::OnOK looks for. The
    // refused text stays in the edit to be corrected.
    SetFocus();
    return false;
  }
  // Without a source there is no stored value to show later, so an unbound edit is formatted here
  // even when the caller did not ask for it.
  if (reformat || !m_pSource) SetText(shown);
  return true;
}

bool CTvxEdit::StoreValue() { return EditStoreValue(); }

bool CTvxEdit::EditStoreValue() {
  // False means that nothing was written. The text is parsed again below but its range is not
  // checked, so validation has to come before this call.
  if (!m_pSource) return false;
  // A byte column has no text form in the record model: an edit writes nothing there.
  if (m_pSource->GetColumnType() == TVX_COL_BYTE) return false;
  CTvxControlSource& source = *m_pSource;
  switch (m_editData.GetKind()) {
    case TVX_VALUE_TEXT: {
      const std::string text = GetText();
      return source.Write(this, [&](CObject* s) { source.SetString(text, TVX_EDIT_SET_FLAGS, s); });
    }
    case TVX_VALUE_INT: {
      int v = 0;
      // A text that does not parse stops before Write, so no write is started for it.
      return GetIntValue(v) && source.Write(this, [&](CObject* s) { source.SetInt(v, TVX_EDIT_SET_FLAGS, s); });
    }
    case TVX_VALUE_LONG: {
      LONG v = 0;
      return GetLongValue(v) && source.Write(this, [&](CObject* s) { source.SetLong(v, TVX_EDIT_SET_FLAGS, s); });
    }
    case TVX_VALUE_FLOAT: {
      float v = 0;
      return GetFloatValue(v) && source.Write(this, [&](CObject* s) { source.SetFloat(v, TVX_EDIT_SET_FLAGS, s); });
    }
    case TVX_VALUE_DOUBLE: {
      double v = 0;
      return GetDoubleValue(v) && source.Write(this, [&](CObject* s) { source.SetDouble(v, TVX_EDIT_SET_FLAGS, s); });
    }
    case TVX_VALUE_TIME:
    case TVX_VALUE_DATE: throw CNotSupportedException();
    default: return false;
  }
}

// ---- focus and commit

LRESULT CTvxEdit::Commit() { return EditCommit(); }

LRESULT CTvxEdit::EditCommit() {
  // The container decides first, and any nonzero answer is a refusal. Nothing is stored then, and
  // the modified mark stays so that the field is checked again on leaving.
  if (const LRESULT refused = SendToContainer(TVX_MSG_COMMIT, 0, reinterpret_cast<LPARAM>(this))) {
    m_bRefused = true;
    return refused;
  }
  m_bRefused = false;
  // With storing switched off the modified mark also stays, since the text has not reached the
  // record.
  if (IsCommitWithoutStore()) return 0;
  StoreValue();
  if (!IsReadOnly()) SetModified(false);
  return 0;
}

void CTvxEdit::LeaveFocus() {
  // Moving the focus to the parent sends this edit through its kill-focus handling, which commits
  // a modified text.
  if (HasFocus() && GetParent()) GetParent()->SetFocus();
}

void CTvxEdit::OnSetFocus(CWnd*) { EditSetFocus(); }

void CTvxEdit::EditSetFocus() {
  // These steps are kept apart from OnSetFocus so that CComboEdit can ask its host first and then
  // run them; the kill-focus, key and character handlers are split in the same way.
  Default();
  // A refusal during a commit sets the focus back here. Going on would clear the refused state
  // before the commit has finished with it.
  if (IsCommitRunning()) return;
  // Back from the message that refused a value, the refused text is still
  // an edit: Escape takes it back and leaving the field checks it again.
  if (!IsReadOnly()) SetModified(m_bRefused && IsModified());
  m_bRefused = false;
  ReportFocus(1);
}

void CTvxEdit::OnKillFocus(CWnd*) { EditKillFocus(); }

void CTvxEdit::EditKillFocus() {
  Default();
  // The limits dialog takes the focus from the field, which must not count as leaving it. An
  // unmodified text is neither checked nor stored.
  if (!TvxIsLimitsDialogOpen() && IsModified()) Commit();
}

void CTvxEdit::OnKeyDown(UINT nChar, UINT, UINT) { EditKeyDown(nChar); }

void CTvxEdit::EditKeyDown(UINT nChar) {
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT), alt = KeyDown(VK_MENU);
  if (nChar == VK_F1 && ctrl && !shift && !alt) {
    OpenLimitsDialog();
    return;
  }
  // Escape takes back what was typed: the field shows the stored value again.
  if (nChar == VK_ESCAPE && IsModified() && m_pSource) {
    std::string text;
    m_pSource->GetCell().GetText(text, 0, 0);
    SetText(text);
    // With the mark cleared, leaving the field no longer commits anything.
    SetModified(false);
    SendMessage(EM_SETSEL, 0, -1);
  }
  // Delete, Shift+Insert and Ctrl+V are marked here because EditChar marks only characters that
  // the filter accepts.
  const bool changes =
      nChar == VK_DELETE || (nChar == VK_INSERT && shift && !ctrl && !alt) || (nChar == 'V' && ctrl && !alt);
  if (changes && !IsReadOnly()) SetModified(true);
  Default();
}

void CTvxEdit::OnChar(UINT nChar, UINT, UINT) { EditChar(nChar); }

void CTvxEdit::EditChar(UINT nChar) {
  // The selection is read before the control handles the key, so the filter can judge the text as
  // it stands and the part the character would replace.
  const LRESULT sel = SendMessage(EM_GETSEL);
  const int start = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(sel)));
  const int end = static_cast<int>(HIWORD(static_cast<std::uintptr_t>(sel)));
  switch (m_editData.FilterChar(static_cast<char32_t>(nChar), GetText(), start, end, IsReadOnly())) {
    case TvxCharVerdict::pass: Default(); return;
    case TvxCharVerdict::accept:
      Default();
      if (!IsReadOnly()) SetModified(true);
      return;
    // Default is not called, so a refused character never reaches the control.
    case TvxCharVerdict::refuse: RejectKey(); return;
  }
}

// ---- limits, paste, colours

void CTvxEdit::OpenLimitsDialog() {
  if (!m_pSource) return;
  const CTvxDataCell cell = m_pSource->GetCell();
  // Limits are edited for the cell of a record, so a row without one has nothing to open.
  if (!cell.m_pRecord) return;
  CTvxEditData::EditLimits(cell);
}

void CTvxEdit::Paste() {
  if (!TvxIsClipboardFormatAvailable(CF_TEXT)) return;
  CTvxDataObject data;
  std::string text;
  if (!TvxGetClipboardData(data) || !data.GetData(CF_TEXT, text)) return;
  const std::string field = FirstField(text);
  // The whole text is kept because the pasted field is checked in place, together with what
  // surrounds it. Pasting "x" over the 2 of "12" in a number field, for example, is refused if
  // "1x" does not parse, and "12" comes back.
  const std::string before = GetText();
  SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(field.c_str()));
  if (!Validate(GetText(), false)) {
    SetText(before);
    return;
  }
  // The paste is not stored yet; the mark makes leaving the field commit it.
  if (!IsReadOnly()) SetModified(true);
}

LRESULT CTvxEdit::GetReadOnlyColours(CTvxCtlColor& colours) {
  // Zero tells the dialog's colour handler to use its default colours, while 1 says that the
  // background has been set.
  if (!IsReadOnly()) return 0;
  bool exceeded = false;
  if (m_pSource) m_pSource->IsRatioExceeded(exceeded);
  const COLORREF back = exceeded ? TvxMarkedBackColour() : TvxReadOnlyBackColour();
  colours.SetBkColor(back);
  return 1;
}

// ---- the edit part of a combo box

bool CComboEdit::AttachToCombo(CWnd* comboBox, CTvxComboEditHost* host) {
  if (!comboBox) return false;
  // Both pointers are set before attaching because the handlers and GetControlId use them as soon
  // as messages arrive.
  m_pCombo = comboBox;
  m_pHost = host;
  SetOwnerWindow(comboBox->GetParent());
  if (!AttachControl(TVX_COMBO_EDIT_ID, comboBox)) return false;
  // The container kind is the combo box's parent's.
  m_nFlags = (m_nFlags & ~TVX_CONTAINER_KIND_MASK) | TvxContainerKindOf(comboBox->GetParent());
  if (!IsReadOnly()) SetModified(false);
  return true;
}

// Once attached, the edit goes by the combo box's id, as its own is the fixed TVX_COMBO_EDIT_ID.
int CComboEdit::GetControlId() const { return m_pCombo ? m_pCombo->GetDlgCtrlID() : GetDlgCtrlID(); }

bool CComboEdit::StoreValue() {
  // A host that answers true has dealt with the store itself; false then says that this edit wrote
  // nothing.
  if (m_pHost && m_pHost->OnEditStore(this)) return false;
  return EditStoreValue();
}

LRESULT CComboEdit::Commit() {
  // A commit taken over by the host counts as accepted, and EditCommit with its question to the
  // container is skipped.
  if (m_pHost && m_pHost->OnEditCommit(this)) return 0;
  return EditCommit();
}

void CComboEdit::LeaveFocus() {
  // The focus goes to the combo box's parent, since a combo box would hand it straight back to its
  // edit part.
  CWnd* parent = m_pCombo ? m_pCombo->GetParent() : nullptr;
  if (HasFocus() && parent) parent->SetFocus();
}

void CComboEdit::OnSetFocus(CWnd*) {
  // When the host takes the event over, Default is skipped too, so the control does not see the
  // message.
  if (m_pHost && m_pHost->OnEditSetFocus(this)) return;
  EditSetFocus();
}

void CComboEdit::OnKillFocus(CWnd*) {
  if (m_pHost && m_pHost->OnEditKillFocus(this)) return;
  EditKillFocus();
}

void CComboEdit::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_pHost && m_pHost->OnEditKeyDown(this, nChar)) return;
  // The arrows scroll the list's texts into the edit.
  if ((nChar == VK_UP || nChar == VK_DOWN) && !IsReadOnly()) SetModified(true);
  EditKeyDown(nChar);
}

void CComboEdit::OnChar(UINT nChar, UINT, UINT) {
  // The host sees the character before the input filter, so one that it takes is neither filtered
  // nor marked as a change here.
  if (m_pHost && m_pHost->OnEditChar(this, nChar)) return;
  EditChar(nChar);
}
