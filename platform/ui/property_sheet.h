#pragma once
// Property sheets: a dialog of tabbed pages, each page a dialog template of
// its own shown inside the sheet, with OK and Cancel below the tabs. A page is
// initialised when it is first shown; leaving it asks it first (it may refuse,
// and then stays in front).
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

class CPropertySheet;
class QTabWidget;

class CPropertyPage : public CDialog {
  TVX_DECLARE_DYNAMIC(CPropertyPage)
 public:
  explicit CPropertyPage(UINT templateId);

  // Becoming the shown page (after the first display's initialisation).
  virtual bool OnSetActive() { return true; }
  // Leaving the page, also before OK; false keeps it in front.
  virtual bool OnKillActive() { return true; }
  // The sheet ends with OK (every page that was shown) or Cancel.
  void OnOK() override {}
  void OnCancel() override {}

  CPropertySheet* GetSheet() const { return m_pSheet; }
  bool IsInitialised() const { return m_bInitialised; }

 protected:
  // OK and Cancel of the page's own keys (Enter, Escape) are the sheet's.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CPropertySheet;
  // The page's window inside the sheet's (not yet initialised).
  bool BuildInSheet(CPropertySheet* sheet);
  CPropertySheet* m_pSheet = nullptr;
  bool m_bInitialised = false;
};

class CPropertySheet : public CDialog {
  TVX_DECLARE_DYNAMIC(CPropertySheet)
 public:
  explicit CPropertySheet(const std::string& caption, CWnd* parent = nullptr);

  // Pages are not owned.
  virtual void AddPage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return m_nActive; }
  // Shows the page as a click on its tab would; false when the page shown
  // refuses to be left.
  bool SetActivePage(int index);
  const std::string& GetCaption() const { return m_strCaption; }

  bool OnInitDialog() override;
  // The shown page is left first; when it refuses, the sheet stays open.
  void OnOK() override;
  void OnCancel() override;

 protected:
  bool BuildWindow(CWnd* parent) override;

 private:
  bool Activate(int index);
  std::string m_strCaption;
  std::vector<CPropertyPage*> m_pages;
  std::vector<std::unique_ptr<CControlWnd>> m_buttons;
  QTabWidget* m_pTabs = nullptr;
  int m_nActive = -1;
  bool m_bSwitching = false;
};
