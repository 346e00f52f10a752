#pragma once
// The framework's property sheet and page: the sheet owns the data object
// its pages edit (a CTvxPropertyInfo), and each page wraps its controls as a
// framework dialog does, loading from that object when it is shown and
// storing into it when it is left.
#include <memory>

#include "framework/graphics/page_setup.h"
#include "framework/shell/form_data.h"
#include "platform/ui/property_sheet.h"

class CTvxPropertyPage;

class CTvxPropertySheet : public CPropertySheet {
  TVX_DECLARE_DYNAMIC(CTvxPropertySheet)
 public:
  // Takes the info.
  CTvxPropertySheet(const std::string& caption, std::unique_ptr<CTvxPropertyInfo> info, CWnd* parent = nullptr);
  ~CTvxPropertySheet() override;

  void SetTarget(CObject* target) { m_pInfo->SetTarget(target); }
  CTvxPropertyInfo* GetInfo() const { return m_pInfo.get(); }

  // Remembers the flag and initialises the info with this sheet.
  virtual bool AddPages(bool load);
  // The info's values into its target.
  virtual bool StoreData();
  // The page shows and edits this sheet's info.
  void AddPage(CPropertyPage* page) override;

 protected:
  std::unique_ptr<CTvxPropertyInfo> m_pInfo;
  bool m_bLoad = false;
};

class CTvxPropertyPage : public CPropertyPage {
  TVX_DECLARE_DYNAMIC(CTvxPropertyPage)
 public:
  explicit CTvxPropertyPage(UINT templateId);
  ~CTvxPropertyPage() override;

  // The shared help-pane call; the base shows nothing.
  virtual void ShowFieldHelp(CObject* /*helpObject*/, UINT /*templateId*/, UINT /*helpTextId*/, int /*focusedId*/,
                             int /*extra*/) {}
  // The info into the page's members (the base refreshes the bound controls).
  virtual void LoadFromInfo();
  // The page's members into the info.
  virtual void StoreToInfo() {}
  // After the first display's wrapping.
  virtual void SetupControls() {}
  // Enabling after the members went into the controls.
  virtual void UpdateControls() {}
  // After the controls went into the members.
  virtual void ReadControls() {}
  // The members into the controls (false) or back (true); false when a
  // control's value is refused.
  virtual bool ExchangeData(bool /*save*/) { return true; }

  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnDestroy() override;

  CTvxPropertyInfo* GetInfo() const { return m_pInfo; }
  CTvxFormData& GetFormData() { return m_formData; }
  std::unique_ptr<CObject> m_pHelpObject;
  UINT m_nHelpTextId = 0;

 protected:
  CTvxFormData m_formData;

 private:
  friend class CTvxPropertySheet;
  void InstallHandlers();
  int FocusedChildId(int otherwise) const;
  CTvxPropertyInfo* m_pInfo = nullptr;
};
