#pragma once
// The page-setup sheet of a document ("Utskriftsformat"): seven pages over a
// working copy of the document's page layout, with the user's defaults and
// template files loaded and saved from the first page. The document changes
// only when the sheet ends with OK.
#include <array>
#include <string>
#include <memory>
#include <vector>

#include "framework/shell/property_sheet.h"

class CHvnDocument;

// Base of the seven pages: check boxes that set print options (with the edit
// each one enables) and text edits, exchanged with the info.
class CUtskriftPropPage : public CTvxPropertyPage {
  TVX_DECLARE_DYNAMIC(CUtskriftPropPage)
 public:
  explicit CUtskriftPropPage(UINT templateId);

  struct FlagBox {
    int box;
    LONG flag;
    int edit;  // 0: none
  };
  struct TextEdit {
    int id;
    std::string CTvxSideOppsettInfo::*field;
  };

  void LoadFromInfo() override;
  void StoreToInfo() override;
  void UpdateControls() override;
  bool ExchangeData(bool save) override;

  CTvxSideOppsettInfo* GetSetupInfo() const;

 protected:
  using CTvxPropertyPage::OnCommand;
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;
  void SetBoxes(std::vector<FlagBox> boxes) { m_boxes = std::move(boxes); }
  void SetTexts(std::vector<TextEdit> texts) { m_texts = std::move(texts); }
  // A number (a whole one with `integer`) of an edit within its limits; a text
  // that is none or lies outside them is told and the edit takes the focus.
  bool ReadNumber(int id, double lower, double upper, double& value, bool integer = false);
  void ShowNumber(int id, const char* format, double value);
  bool IsChecked(int id) const;

  LONG m_flags = 0;
  std::vector<std::string> m_textValues;

 private:
  std::vector<FlagBox> m_boxes;
  std::vector<TextEdit> m_texts;
};

class CSideOppsettPage : public CUtskriftPropPage {
  TVX_DECLARE_DYNAMIC(CSideOppsettPage)
 public:
  CSideOppsettPage();
  void SetupControls() override;
  void LoadFromInfo() override;
  void StoreToInfo() override;
  void UpdateControls() override;
  bool ExchangeData(bool save) override;

  void OnLoadStandard();
  void OnSaveStandard();
  void OnLoadTemplate();
  void OnSaveTemplate();

 private:
  void ShowAgain();
  int m_firstPage = 1;
  std::array<double, 4> m_margins{};
  double m_penWidth = 0;
};

class CForsteSidePage : public CUtskriftPropPage {
  TVX_DECLARE_DYNAMIC(CForsteSidePage)
 public:
  CForsteSidePage();
};

class CSisteSidePage : public CUtskriftPropPage {
  TVX_DECLARE_DYNAMIC(CSisteSidePage)
 public:
  CSisteSidePage();
};

class CToppTekstPage : public CUtskriftPropPage {
  TVX_DECLARE_DYNAMIC(CToppTekstPage)
 public:
  CToppTekstPage();
};

class CBunnTekstPage : public CUtskriftPropPage {
  TVX_DECLARE_DYNAMIC(CBunnTekstPage)
 public:
  CBunnTekstPage();
};

class CSkriftPage : public CUtskriftPropPage {
  TVX_DECLARE_DYNAMIC(CSkriftPage)
 public:
  CSkriftPage();
  ~CSkriftPage() override;
  void SetupControls() override;
  void LoadFromInfo() override;
  void StoreToInfo() override;
  // Opens the font dialog on the selected entry; OK stores the font, its
  // size and colour into the entry and shows the sample again.
  void OnEdit();
  // The sample text is drawn again in the selected entry's font.
  void ShowPreview();
  // The entry of the selected text kind, or null.
  const CTvxPageFont* GetSelectedFont() const;
  int GetSelectedIndex() const;
  // The window that draws the sample.
  CWnd* GetPreview() const { return m_pPreview.get(); }
  std::vector<CTvxPageFont> m_fonts;

 protected:
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  std::unique_ptr<CWnd> m_pPreview;
};

class CBlankeLinjerPage : public CUtskriftPropPage {
  TVX_DECLARE_DYNAMIC(CBlankeLinjerPage)
 public:
  CBlankeLinjerPage();
  void SetupControls() override;
  void LoadFromInfo() override;
  void StoreToInfo() override;
  bool ExchangeData(bool save) override;
  std::vector<short> m_counts;

 protected:
  bool OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowSelected();
  bool TakeEdit();
};

class CSideOppsettSheet : public CTvxPropertySheet {
  TVX_DECLARE_DYNAMIC(CSideOppsettSheet)
 public:
  explicit CSideOppsettSheet(CWnd* parent = nullptr);
  ~CSideOppsettSheet() override;
  // The info initialised, then the seven pages in their order.
  bool AddPages(bool load) override;
  CTvxSideOppsettInfo& GetSetupInfo() { return static_cast<CTvxSideOppsettInfo&>(*m_pInfo); }

 private:
  std::vector<std::unique_ptr<CPropertyPage>> m_ownedPages;
};

// The page-setup command of a document: the sheet over the document, whose
// values go into the document when it ends with OK.
void TvxRunPageSetup(CHvnDocument& doc);
