#pragma once
// The page setup's data: the working copy of a document's page layout that the
// page-setup sheet edits (`CTvxSideOppsettInfo`), its load and store against
// the document and against a page-setup store (the user's defaults or a
// template file), and the template file itself (`CHvnProject`). The sheet and
// its pages are windows and live with the user interface; what they edit is
// here, so that it is the same with or without a display.
#include <memory>
#include <string>
#include <vector>

#include "framework/records/ini_file.h"
#include "framework/records/page_layout.h"
#include "platform/core/object.h"

class CTvxPropertySheet;

// The data object behind a framework property sheet: the object it works on
// and the sheet that shows it.
class CTvxPropertyInfo : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxPropertyInfo)
 public:
  void SetTarget(CObject* target) { m_pTarget = target; }
  CObject* GetTarget() const { return m_pTarget; }
  CTvxPropertySheet* GetSheet() const { return m_pSheet; }

  // Remembers the sheet and, with load, loads the data.
  virtual bool Initialise(CTvxPropertySheet* sheet, bool load);
  virtual bool Load();
  virtual bool Store();

 private:
  CObject* m_pTarget = nullptr;
  CTvxPropertySheet* m_pSheet = nullptr;
};

// The page-setup sheet's values while it is open. Its target is the document
// whose root record carries the page layout.
class CTvxSideOppsettInfo : public CTvxPropertyInfo {
  TVX_DECLARE_DYNAMIC(CTvxSideOppsettInfo)
 public:
  bool Load() override { return LoadFromDocument(); }
  bool Store() override { return StoreToDocument(); }

  // The document's page layout into the info; false without one.
  bool LoadFromDocument();
  // The info into the document's page layout, directly (no undo, no change
  // notice); the document is marked modified and the font and blank-line
  // arrays emptied.
  bool StoreToDocument();
  // The values of a page-setup store; fonts and blank lines only as far as
  // the info holds entries. The two document headings are not touched.
  void LoadFromSettings(CProjectIniFile& store);
  // The same values into a store (the two counts are not written).
  bool SaveToSettings(CProjectIniFile& store);

  LONG m_flags = 0;
  float m_topMargin = 0;
  float m_bottomMargin = 0;
  float m_leftMargin = 0;
  float m_rightMargin = 0;
  float m_penWidth1 = 0;
  int m_firstPage = 1;
  std::string m_pagenoPrefix;
  std::string m_titleProjectText;
  std::string m_titleDocumentText;
  std::string m_signature;
  std::string m_lastPageText;
  std::string m_headerProjectText;
  std::string m_headerDocumentText;
  std::string m_footerText;
  std::vector<CTvxPageFont> m_fonts;
  std::vector<short> m_blankLines;

 private:
  CKjoringRecord* GetLayout() const;
};

// A page-setup template: its path and title.
class CTvxProject : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxProject)
 public:
  // Keeps the path; the title is the path's file title (at most 256 characters).
  virtual void SetPath(const std::string& path);
  const std::string& GetPath() const { return m_strPath; }
  const std::string& GetTitle() const { return m_strTitle; }

 protected:
  std::string m_strPath;
  std::string m_strTitle;
};

// A template with its store over the file.
class CHvnProject : public CTvxProject {
  TVX_DECLARE_DYNAMIC(CHvnProject)
 public:
  // Templates larger than this are not read: they are not page setups.
  static constexpr unsigned long long kMaxTemplateBytes = 1 << 20;

  explicit CHvnProject(const std::string& path);
  void SetPath(const std::string& path) override;
  CProjectIniFile& GetStore() { return *m_pStore; }
  // The title, every key with its built-in value, then the file written.
  bool Save();
  // Whether the file may be read as a template (present and not too large).
  static bool IsReadable(const std::string& path);

 private:
  std::unique_ptr<CProjectIniFile> m_pStore;
};
