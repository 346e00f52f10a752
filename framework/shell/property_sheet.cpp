#include "framework/shell/property_sheet.h"

#include "framework/records/framework_messages.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/main_frame.h"

TVX_IMPLEMENT_DYNAMIC(CTvxPropertySheet, CPropertySheet)
TVX_IMPLEMENT_DYNAMIC(CTvxPropertyPage, CPropertyPage)

CTvxPropertySheet::CTvxPropertySheet(const std::string& caption, std::unique_ptr<CTvxPropertyInfo> info,
                                     CWnd* parent)
    : CPropertySheet(caption, parent), m_pInfo(std::move(info)) {}

CTvxPropertySheet::~CTvxPropertySheet() {
  if (IsWindow()) DestroyWindow();
}

bool CTvxPropertySheet::AddPages(bool load) {
  m_bLoad = load;
  return m_pInfo->Initialise(this, load);
}

bool CTvxPropertySheet::StoreData() { return m_pInfo->Store(); }

void CTvxPropertySheet::AddPage(CPropertyPage* page) {
  CPropertySheet::AddPage(page);
  if (auto* own = DynamicDowncast<CTvxPropertyPage>(page)) own->m_pInfo = m_pInfo.get();
}

CTvxPropertyPage::CTvxPropertyPage(UINT templateId) : CPropertyPage(templateId) { InstallHandlers(); }

CTvxPropertyPage::~CTvxPropertyPage() {
  // The wrappers go with the window, before the help object.
  if (IsWindow()) DestroyWindow();
}

void CTvxPropertyPage::InstallHandlers() {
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
  OnMessage(TVX_MSG_IS_COMMIT_WITHOUT_STORE,
            [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_NO_STORE); });
  OnMessage(TVX_MSG_IS_SILENT_VALIDATION, [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_SILENT); });
  OnMessage(TVX_MSG_IS_CHANGED, [&form](WPARAM, LPARAM) -> LRESULT { return form.HasFlag(TVX_FORM_CHANGED); });
  OnMessage(TVX_MSG_DATA_CHANGED, [&form](WPARAM set, LPARAM) -> LRESULT {
    form.SetFlag(TVX_FORM_CHANGED, set != 0);
    return 0;
  });
  OnMessage(TVX_MSG_REJECT_KEY, [](WPARAM, LPARAM) -> LRESULT {
    MessageBeep(static_cast<UINT>(-1));
    return 1;
  });
  OnMessage(TVX_MSG_CONTROL_FOCUS, [this](WPARAM id, LPARAM argument) -> LRESULT {
    if (m_pHelpObject)
      ShowFieldHelp(m_pHelpObject.get(), GetTemplateId(), m_nHelpTextId, FocusedChildId(-1), static_cast<int>(id));
    m_formData.ShowControlPrompt(static_cast<int>(id), argument);
    return 0;
  });
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [&form](WPARAM state, LPARAM) -> LRESULT {
    form.NotifyControls(static_cast<int>(state));
    return 0;
  });
  OnMessage(TVX_MSG_RESULT_MASK, [&form](WPARAM mask, LPARAM) -> LRESULT {
    form.m_nResultMask |= static_cast<int>(mask);
    return 0;
  });
  OnMessage(TVX_MSG_REPLACE_MAIN_SOURCE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
  OnMessage(TVX_MSG_DISCONNECT_SOURCE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
}

bool CTvxPropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_formData.WrapControls(this);
  SetupControls();
  if (m_pHelpObject) ShowFieldHelp(m_pHelpObject.get(), GetTemplateId(), m_nHelpTextId, FocusedChildId(0), -1);
  return true;
}

void CTvxPropertyPage::LoadFromInfo() { m_formData.RefreshControls(); }

bool CTvxPropertyPage::OnSetActive() {
  LoadFromInfo();
  CPropertyPage::OnSetActive();
  ExchangeData(false);
  UpdateControls();
  return true;
}

bool CTvxPropertyPage::OnKillActive() {
  // Taking the focus commits the focused control; a refused value keeps it.
  CWnd* focus = CWnd::GetFocus();
  if (focus && focus->GetParent() == this) {
    SetFocus();
    if (CWnd::GetFocus() == focus) return false;
  }
  if (!CPropertyPage::OnKillActive()) return false;
  if (!ExchangeData(true)) return false;
  ReadControls();
  StoreToInfo();
  return true;
}

void CTvxPropertyPage::OnDestroy() {
  m_formData.DestroyWrappers();
  CPropertyPage::OnDestroy();
}

int CTvxPropertyPage::FocusedChildId(int otherwise) const {
  CWnd* focus = CWnd::GetFocus();
  return focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : otherwise;
}
