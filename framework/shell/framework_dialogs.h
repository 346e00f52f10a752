#pragma once
// The framework's small dialogs: About, company data, the calculation's
// progress dialog and the document information.
#include <memory>
#include <string>

#include "framework/records/program_document.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"

class CTvxDocument;

class CAboutDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CAboutDialog)
 public:
  explicit CAboutDialog(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  bool IsCreditsGestureArmed() const { return m_bArmed; }

 private:
  bool m_bArmed = false;
};

class CFirmaDataDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CFirmaDataDialog)
 public:
  explicit CFirmaDataDialog(CWnd* parent = nullptr);
  // Writes the five values back when the dialog ended with OK.
  ~CFirmaDataDialog() override;
  bool OnInitDialog() override;
  void OnOK() override;

  std::string m_strName, m_strAddress, m_strPlace, m_strPhone, m_strFax;

 private:
  bool m_bOk = false;
};

// Modeless; Cancel sets TvxCancelRequested.
class CTvxCalcDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CTvxCalcDialog)
 public:
  explicit CTvxCalcDialog(bool allowCancel);
  bool OnInitDialog() override;
  void OnCancel() override;
  bool AllowsCancel() const { return m_bAllowCancel; }

 private:
  bool m_bAllowCancel;
};

class CDocumentInfoDialog : public CTvxDialog {
  TVX_DECLARE_DYNAMIC(CDocumentInfoDialog)
 public:
  explicit CDocumentInfoDialog(CTvxDocument* doc, CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  CTvxDocument* m_pDocument;
};

// The calculate command's progress dialog over the main window. The
// control that had the focus when the run began has it again at its end
// (the main window's contents are disabled meanwhile, which takes it away).
class CTvxCalcProgress : public ITvxCalcProgressService {
 public:
  CWnd* Begin(bool withCancel) override;
  void End(CWnd* dialog) override;
  void ShowProgress(CWnd* dialog, int percent) override;

 private:
  std::unique_ptr<CTvxFocusReturn> m_focusReturn;
};
