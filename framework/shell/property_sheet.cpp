/*
 * Moves data between a sheet's info object and the controls of its pages. AddPage lends the info
 * to a page. OnSetActive then takes the values from info to members to controls, and OnKillActive
 * takes them back the other way. Each step that can refuse comes before StoreToInfo, so a refused
 * value keeps the page active and is not stored.
 */
#include "framework/shell/property_sheet.h"

#include "framework/records/framework_messages.h"
#include "framework/shell/control_wrapper.h"

TVX_IMPLEMENT_DYNAMIC(CTvxPropertySheet, CPropertySheet)
TVX_IMPLEMENT_DYNAMIC(CTvxPropertyPage, CPropertyPage)

CTvxPropertySheet::CTvxPropertySheet(const std::string& caption, std::unique_ptr<CTvxPropertyInfo> info, CWnd* parent)
    : CPropertySheet(caption, parent), m_pInfo(std::move(info)) {}

CTvxPropertySheet::~CTvxPropertySheet() {
  // Members are destroyed before the base destructor runs, so the window has to go here, while
  // m_pInfo still exists.
  if (IsWindow()) DestroyWindow();
}

bool CTvxPropertySheet::AddPages(bool load) {
  m_bLoad = load;
  return m_pInfo->Initialise(this, load);
}

bool CTvxPropertySheet::StoreData() { return m_pInfo->Store(); }

void CTvxPropertySheet::AddPage(CPropertyPage* page) {
  CPropertySheet::AddPage(page);
  // The pointer is borrowed from the sheet. A page of another class is still added, but gets no
  // info.
  if (auto* own = DynamicDowncast<CTvxPropertyPage>(page)) own->m_pInfo = m_pInfo.get();
}

CTvxPropertyPage::CTvxPropertyPage(UINT templateId) : CPropertyPage(templateId) { InstallHandlers(); }

CTvxPropertyPage::~CTvxPropertyPage() {
  // The wrappers go with the window, before the help object.
  if (IsWindow()) DestroyWindow();
}

void CTvxPropertyPage::InstallHandlers() {
  TvxInstallFormMessages(m_formData,
                         [this](UINT message, MessageHandler handler) { OnMessage(message, std::move(handler)); });
  OnMessage(TVX_MSG_CONTROL_FOCUS, [this](WPARAM id, LPARAM argument) -> LRESULT {
    if (m_pHelpObject)
      ShowFieldHelp(m_pHelpObject.get(), GetTemplateId(), m_nHelpTextId, FocusedChildId(-1), static_cast<int>(id));
    m_formData.ShowControlPrompt(static_cast<int>(id), argument);
    return 0;
  });
}

bool CTvxPropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // SetupControls may rely on the wrappers, so wrapping comes first.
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
  // Runs last because enabling may depend on the values just put into the controls.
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
  // Only a direct child of the page counts; focus on the page itself, in a nested window or
  // nowhere gives the fallback.
  return focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : otherwise;
}
