/*
 * Ties a dialog's wrapped controls to field help, prompts, colours and the committing of values.
 * Both constructors register the message handlers; OnInitDialog later wraps the controls and binds
 * the data object to a sketch, so both objects must be set before then. After that the wrappers
 * report focus by message, OnOK moves the focus to make the current field commit, and OnDestroy
 * releases the wrappers. The DDX functions reach the values through the edit wrappers.
 */
#include "framework/shell/tvx_dialog.h"

#include "framework/records/data_source.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/main_window.h"
#include "framework/shell/sketch_info.h"
#include "framework/shell/tvx_edit.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNAMIC(CTvxDialog, CDialog)
TVX_IMPLEMENT_DYNAMIC(CHiddenInfoDlg, CTvxDialog)

CTvxDialog::CTvxDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) { InstallHandlers(); }

CTvxDialog::CTvxDialog(UINT templateId, bool gridOption, CWnd* parent) : CDialog(templateId, parent) {
  m_formData.SetFlag(TVX_FORM_GRID_OPTION, gridOption);
  InstallHandlers();
}

// The members are still alive in this body, so the wrappers can be released through m_formData. A
// derived class's part is already gone, and its OnDestroy override no longer runs.
CTvxDialog::~CTvxDialog() {
  // The wrappers go with the window, before the help object.
  if (IsWindow()) DestroyWindow();
}

void CTvxDialog::InstallHandlers() {
  TvxInstallFormMessages(m_formData,
                         [this](UINT message, MessageHandler handler) { OnMessage(message, std::move(handler)); });
  OnMessage(TVX_MSG_CONTROL_FOCUS, [this](WPARAM id, LPARAM argument) -> LRESULT {
    // Help is optional, but the prompt is shown either way. The focused child's id is -1 when the
    // focus sits deeper, as in the edit inside a combo box, while the message still names the
    // reporting control.
    if (m_pHelpObject)
      ShowFieldHelp(m_pHelpObject.get(), GetTemplateId(), m_nHelpTextId, FocusedChildId(-1), static_cast<int>(id));
    m_formData.ShowControlPrompt(static_cast<int>(id), argument);
    return 0;
  });
  // A read-only or disabled edit takes the colours its wrapper gives.
  OnMessage(WM_CTLCOLORSTATIC, [this](WPARAM colours, LPARAM control) -> LRESULT {
    auto* wnd = reinterpret_cast<CWnd*>(control);
    // A zero answer falls through to the base handler. CTvxEdit gives zero without the read-only
    // style, so an edit that is merely disabled keeps the default colours.
    if (wnd && colours && GetControlKind(wnd) == TVX_KIND_EDIT)
      if (auto* wrapper = DynamicDowncast<CTvxControlWrapper>(m_formData.FindControl(wnd->GetDlgCtrlID())))
        if (LRESULT answer = wrapper->GetReadOnlyColours(*reinterpret_cast<CTvxCtlColor*>(colours))) return answer;
    return CallBaseHandler(colours, control);
  });
}

bool CTvxDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_formData.WrapControls(this);
  CWnd* over = GetParent();
  if (!over) over = TvxGetMainWindow();
  CenterWindow(over);
  if (m_pHelpObject) {
    ShowFieldHelp(m_pHelpObject.get(), GetTemplateId(), m_nHelpTextId, FocusedChildId(0), -1);
    if (auto* sketch = DynamicDowncast<CTegneInfo>(m_pHelpObject.get())) sketch->BindData(m_pDataObject);
  }
  return true;
}

void CTvxDialog::ShowFieldHelp(CObject* helpObject, UINT templateId, UINT helpTextId, int focusedId, int extra) {
  TvxShowHelpInPane(helpObject, templateId, helpTextId, focusedId, extra);
}

void CTvxDialog::OnOK() {
  CWnd* focus = CWnd::GetFocus();
  // Enter triggers OK without moving the focus, so the field would otherwise close uncommitted.
  if (focus && focus->GetParent() == this && m_formData.FindControl(focus->GetDlgCtrlID())) {
    // Losing the focus commits the control; a refused value takes it back.
    SetFocus();
    if (CWnd::GetFocus() == focus) return;
  }
  CDialog::OnOK();
}

void CTvxDialog::OnDestroy() {
  // A parent gets its destroy message before its children are destroyed, so the wrappers let go
  // while their controls still exist.
  m_formData.DestroyWrappers();
  CDialog::OnDestroy();
}

bool CTvxDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->code == TTN_NEEDTEXT) {
    // A control's tool tip is the string of its id.
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    const UINT id = header->idFrom;
    if (id != 0 && TvxHasString(id)) info->text = TvxLoadString(id);
    if (result) *result = 0;
    return true;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

CTvxDocument* CTvxDialog::GetDocument() const { return m_pDataObject ? m_pDataObject->GetDocument() : nullptr; }

int CTvxDialog::FocusedChildId(int otherwise) const {
  CWnd* focus = CWnd::GetFocus();
  return focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : otherwise;
}

void DDX_TvxFloat(CDataExchange* exchange, int id, float& value) {
  auto* edit = DynamicDowncast<CTvxEdit>(exchange->PrepareCtrl(id));
  if (!edit) return;
  if (!exchange->m_bSaveAndValidate) {
    edit->SetFloatValue(value);
    return;
  }
  float parsed = 0;
  // Fail ends the exchange, so value keeps its old content when the text does not parse.
  if (!edit->GetFloatValue(parsed)) exchange->Fail();
  value = parsed;
}

void DDX_TvxInt(CDataExchange* exchange, int id, int& value) {
  auto* edit = DynamicDowncast<CTvxEdit>(exchange->PrepareCtrl(id));
  if (!edit) return;
  if (!exchange->m_bSaveAndValidate) {
    edit->SetIntText(value);
    return;
  }
  int parsed = 0;
  if (!edit->GetIntValue(parsed)) exchange->Fail();
  value = parsed;
}
