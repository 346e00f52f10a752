/*
 * Fills small dialogs from resource strings, the application, the ini file or the document, and
 * takes the user's entries back on OK. The company data passes through members: the constructor
 * reads them, OnOK copies the controls into them and the destructor writes them out. The progress
 * dialog is run by CTvxCalcProgress, where each successful Begin needs an End, as the main window
 * stays disabled in between. Cancelling that dialog sets the global TvxCancelRequested.
 */
#include "framework/shell/framework_dialogs.h"

#include "framework/records/document.h"
#include "framework/records/ini_file.h"
#include "framework/records/record.h"
#include "framework/records/tvx_helpers.h"
#include "framework/shell/app.h"
#include "framework/shell/shell_ids.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_DYNAMIC(CAboutDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CFirmaDataDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CTvxCalcDialog, CTvxDialog)
TVX_IMPLEMENT_DYNAMIC(CDocumentInfoDialog, CTvxDialog)

// ---- About

CAboutDialog::CAboutDialog(CWnd* parent) : CTvxDialog(IDD_TVX_ABOUT, parent) {
  OnMessage(WM_LBUTTONDBLCLK, [this](WPARAM keys, LPARAM) -> LRESULT {
    // First half of the gesture: a double click with the left button while Ctrl is down. Without
    // Ctrl the state stays as it was.
    if (keys & MK_CONTROL) m_bArmed = true;
    return 0;
  });
  OnMessage(WM_RBUTTONDBLCLK, [this](WPARAM keys, LPARAM) -> LRESULT {
    const bool fire = m_bArmed && (keys & MK_CONTROL);
    // Every right double click uses up the armed state, with or without Ctrl, so the next try has
    // to start with the left button again.
    m_bArmed = false;
    if (fire)
      if (CTvxWinApp* app = TvxGetApp()) app->ShowCreditsDialog();
    return 0;
  });
}

bool CAboutDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  const std::string title = TvxLoadString(IDS_APP_TITLE);
  // The caption from the template is itself the format and gets the title as its one argument, so
  // it may hold at most one string placeholder.
  SetWindowText(TvxFormatC(GetWindowText().c_str(), title.c_str()));
  CTvxWinApp* app = TvxGetApp();
  // Without an application object both stay empty and their lines are blank.
  std::string language, norm;
  if (app) {
    app->GetLanguageName(language);
    app->GetNormName(norm);
  }
  const std::string lines[IDC_TVX_ABOUT_LINE_COUNT] = {
      TvxLoadString(IDS_TVX_IDENT_LINE),
      TvxLoadString(IDS_TVX_IDENT_NAME),
      TvxLoadString(IDS_TVX_IDENT_DESCRIPTION),
      TvxFormatC(TvxLoadString(IDS_TVX_MODULE_NUMBER).c_str(), app ? app->GetModuleId() : 0),
      language,
      norm,
      TvxLoadString(IDS_TVX_IDENT_EXTRA),
  };
  // Entry i goes to control IDC_TVX_ABOUT_LINE1 + i, so the controls need consecutive ids in the
  // order of the array.
  for (int i = 0; i < IDC_TVX_ABOUT_LINE_COUNT; ++i) SetDlgItemText(IDC_TVX_ABOUT_LINE1 + i, lines[i]);
  return true;
}

// ---- company data

CFirmaDataDialog::CFirmaDataDialog(CWnd* parent) : CTvxDialog(IDD_TVX_COMPANY_DATA, parent) {
  CKalvxIniFile family;
  family.GetUserName(m_strName);
  family.GetAddress1(m_strAddress);
  family.GetPostalPlace(m_strPlace);
  family.GetPhone(m_strPhone);
  family.GetFax(m_strFax);
}

CFirmaDataDialog::~CFirmaDataDialog() {
  // Only OnOK sets the flag, so a cancelled dialog writes nothing. The ini file is set when the
  // object dies, not when OK is pressed: a change the caller makes to the public members after OK
  // is written too.
  if (!m_bOk) return;
  CKalvxIniFile family;
  family.SetUserName(m_strName);
  family.SetAddress1(m_strAddress);
  family.SetPostalPlace(m_strPlace);
  family.SetPhone(m_strPhone);
  family.SetFax(m_strFax);
}

bool CFirmaDataDialog::OnInitDialog() {
  // The texts are in place before the base class initialises, so its work there already finds
  // them.
  SetDlgItemText(IDC_TVX_COMPANY_NAME, m_strName);
  SetDlgItemText(IDC_TVX_COMPANY_ADDRESS, m_strAddress);
  SetDlgItemText(IDC_TVX_COMPANY_PLACE, m_strPlace);
  SetDlgItemText(IDC_TVX_COMPANY_PHONE, m_strPhone);
  SetDlgItemText(IDC_TVX_COMPANY_FAX, m_strFax);
  return CTvxDialog::OnInitDialog();
}

void CFirmaDataDialog::OnOK() {
  // The texts are read before the base class ends the dialog, while the controls still exist.
  m_strName = GetDlgItemText(IDC_TVX_COMPANY_NAME);
  m_strAddress = GetDlgItemText(IDC_TVX_COMPANY_ADDRESS);
  m_strPlace = GetDlgItemText(IDC_TVX_COMPANY_PLACE);
  m_strPhone = GetDlgItemText(IDC_TVX_COMPANY_PHONE);
  m_strFax = GetDlgItemText(IDC_TVX_COMPANY_FAX);
  m_bOk = true;
  CTvxDialog::OnOK();
}

// ---- calculation progress

CTvxCalcDialog::CTvxCalcDialog(bool allowCancel) : CTvxDialog(IDD_TVX_CALC), m_bAllowCancel(allowCancel) {}

bool CTvxCalcDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  if (!m_bAllowCancel)
    if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
  SetDlgItemText(IDC_TVX_CALC_TEXT, TvxLoadString(IDS_TVX_CALC_RUNNING));
  if (CWinApp* app = AfxGetApp(); app && !app->m_strAppName.empty()) SetWindowText(app->m_strAppName);
  CenterWindow();
  return true;
}

void CTvxCalcDialog::OnCancel() {
  // With the button hidden, a cancel that still arrives has to be confirmed; with the button shown
  // it takes effect without a question.
  if (!m_bAllowCancel && AfxMessageBox(IDS_TVX_CALC_CANCEL_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  TvxCancelRequested = true;
  // The dialog is modeless, so its window is destroyed rather than ended with a result.
  // CTvxCalcProgress::End deletes the object.
  DestroyWindow();
}

CWnd* CTvxCalcProgress::Begin(bool withCancel) {
  CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
  // Made before the main window is disabled, as disabling takes the focus away from the control
  // that should get it back.
  m_focusReturn = std::make_unique<CTvxFocusReturn>(main);
  if (main) main->EnableWindow(false);
  auto* dialog = new CTvxCalcDialog(withCancel);
  if (!dialog->Create(main)) {
    delete dialog;
    // Begin undoes its own steps on failure, so a null answer leaves the main window enabled and
    // no focus return pending. Otherwise the caller hands the dialog to End.
    if (main) main->EnableWindow(true);
    m_focusReturn.reset();
    return nullptr;
  }
  return dialog;
}

void CTvxCalcProgress::End(CWnd* dialog) {
  CWnd* main = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
  // A user who went to another program meanwhile hears the end and is not
  // interrupted; otherwise the main window takes the focus back where it
  // was (the progress window need not have had it: the window system may
  // not have handed it over before a short run ended).
  const bool away = !(dialog && dialog->HasFocus()) && !TvxApplicationActive();
  delete dialog;
  if (main) {
    // Enabled before the focus is returned, as a disabled window cannot take it.
    main->EnableWindow(true);
    if (away) MessageBeep(static_cast<UINT>(-1));
  }
  if (m_focusReturn) m_focusReturn->Return(!away);
  m_focusReturn.reset();
}

void CTvxCalcProgress::ShowProgress(CWnd* dialog, int percent) {
  // "Beregning pågår... 37 %": the text the dialog starts with and how far the run has come.
  if (auto* calc = DynamicDowncast<CTvxCalcDialog>(dialog))
    calc->SetDlgItemText(IDC_TVX_CALC_TEXT, TvxLoadString(IDS_TVX_CALC_RUNNING) + " " + std::to_string(percent) + " %");
}

// ---- document information

CDocumentInfoDialog::CDocumentInfoDialog(CTvxDocument* doc, CWnd* parent)
    : CTvxDialog(IDD_TVX_DOCUMENT_INFO, parent), m_pDocument(doc) {}

bool CDocumentInfoDialog::OnInitDialog() {
  CTvxDialog::OnInitDialog();
  // Without a document the fields stay as the template has them. The pointer is not owned, so the
  // document must outlive the dialog.
  if (!m_pDocument) return true;
  std::string text;
  TvxFormatStamp(m_pDocument->GetCreatedTime(), m_pDocument->GetCreatedUser(), text);
  SetDlgItemText(IDC_TVX_DOC_CREATED, text);
  TvxFormatStamp(m_pDocument->GetSavedTime(), m_pDocument->GetSavedUser(), text);
  SetDlgItemText(IDC_TVX_DOC_SAVED, text);
  m_pDocument->GetModuleTitle(text);
  SetDlgItemText(IDC_TVX_DOC_MODULE, text);
  SetDlgItemText(IDC_TVX_DOC_LANGUAGE, std::to_string(m_pDocument->GetLanguageId()));
  SetDlgItemText(IDC_TVX_DOC_NORM, GetNormShortName(m_pDocument->GetNormId()));
  SetDlgItemText(IDC_TVX_DOC_CONTENT, m_pDocument->GetContentText());
  return true;
}

void CDocumentInfoDialog::OnOK() {
  if (m_pDocument) {
    m_pDocument->SetContentText(GetDlgItemText(IDC_TVX_DOC_CONTENT).c_str());
    // OK marks the document as modified even when the text is unchanged.
    m_pDocument->SetModifiedFlag(true);
  }
  CTvxDialog::OnOK();
}
