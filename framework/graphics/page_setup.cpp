/*
 * Moves page layout values between a document's layout record, the working copy in
 * CTvxSideOppsettInfo and a settings store. Loading from the document comes before
 * LoadFromSettings, because it creates the font and blank-line entries that the settings merely
 * overwrite. StoreToDocument empties those arrays, so the copy has to be loaded again before it is
 * used further. CHvnProject pairs a template's path with a store of its own.
 */
#include "framework/graphics/page_setup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/records/document.h"
#include "framework/records/tvx_helpers.h"

TVX_IMPLEMENT_DYNAMIC(CTvxPropertyInfo, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxSideOppsettInfo, CTvxPropertyInfo)
TVX_IMPLEMENT_DYNAMIC(CTvxProject, CObject)
TVX_IMPLEMENT_DYNAMIC(CHvnProject, CTvxProject)

bool CTvxPropertyInfo::Initialise(CTvxPropertySheet* sheet, bool load) {
  // The sheet is remembered even when the load then fails.
  m_pSheet = sheet;
  return load ? Load() : true;
}

bool CTvxPropertyInfo::Load() { return true; }
bool CTvxPropertyInfo::Store() { return true; }

// ---------------------------------------------------------------------------
// The page-setup info

CKjoringRecord* CTvxSideOppsettInfo::GetLayout() const {
  // A target that is no document, or a root record that is no page layout, gives null; load and
  // store then return false before they change anything.
  auto* document = DynamicDowncast<CTvxDocument>(GetTarget());
  return document ? DynamicDowncast<CKjoringRecord>(document->GetRootRecord()) : nullptr;
}

bool CTvxSideOppsettInfo::LoadFromDocument() {
  CKjoringRecord* layout = GetLayout();
  if (!layout) return false;
  m_flags = layout->m_flags;
  m_topMargin = layout->m_topMargin;
  m_bottomMargin = layout->m_bottomMargin;
  m_leftMargin = layout->m_leftMargin;
  m_rightMargin = layout->m_rightMargin;
  m_penWidth1 = layout->m_penWidth1;
  m_firstPage = layout->m_firstPage;
  m_pagenoPrefix = layout->m_pagenoPrefix;
  m_titleProjectText = layout->m_titleProjectText;
  m_titleDocumentText = layout->m_titleDocumentText;
  m_signature = layout->m_signature;
  m_lastPageText = layout->m_lastPageText;
  m_headerProjectText = layout->m_headerProjectText;
  m_headerDocumentText = layout->m_headerDocumentText;
  m_footerText = layout->m_footerText;
  m_fonts.clear();
  for (int i = 0; i < layout->GetFontList().GetCount(); ++i)
    if (CSkriftRecord* font = layout->GetFont(i)) m_fonts.push_back(font->GetPageFont());
  m_blankLines.clear();
  for (int i = 0; i < layout->GetBlankLineList().GetCount(); ++i)
    m_blankLines.push_back(static_cast<short>(layout->GetBlankLines(i)));
  return true;
}

bool CTvxSideOppsettInfo::StoreToDocument() {
  CKjoringRecord* layout = GetLayout();
  if (!layout) return false;
  layout->m_flags = m_flags;
  layout->m_topMargin = m_topMargin;
  layout->m_bottomMargin = m_bottomMargin;
  layout->m_leftMargin = m_leftMargin;
  layout->m_rightMargin = m_rightMargin;
  layout->m_penWidth1 = m_penWidth1;
  layout->m_firstPage = m_firstPage;
  layout->m_pagenoPrefix = m_pagenoPrefix;
  layout->m_titleProjectText = m_titleProjectText;
  layout->m_titleDocumentText = m_titleDocumentText;
  layout->m_signature = m_signature;
  layout->m_lastPageText = m_lastPageText;
  layout->m_headerProjectText = m_headerProjectText;
  layout->m_headerDocumentText = m_headerDocumentText;
  layout->m_footerText = m_footerText;
  // The smaller count bounds the copy: with three font records and two entries, the third record
  // keeps its font.
  const int fonts = std::min<int>(layout->GetFontList().GetCount(), static_cast<int>(m_fonts.size()));
  for (int i = 0; i < fonts; ++i)
    if (CSkriftRecord* font = layout->GetFont(i)) font->SetPageFont(m_fonts[static_cast<size_t>(i)]);
  const int blanks = std::min<int>(layout->GetBlankLineList().GetCount(), static_cast<int>(m_blankLines.size()));
  for (int i = 0; i < blanks; ++i)
    if (auto* record = DynamicDowncast<CBlankeRecord>(layout->GetBlankLineList().GetRecord(i)))
      record->SetCount(m_blankLines[static_cast<size_t>(i)]);
  // Emptied only after the copy. A second store without a load in between would write the plain
  // values but no fonts or blank lines.
  m_fonts.clear();
  m_blankLines.clear();
  if (auto* document = DynamicDowncast<CTvxDocument>(GetTarget())) document->SetModifiedFlag();
  return true;
}

void CTvxSideOppsettInfo::LoadFromSettings(CProjectIniFile& store) {
  m_topMargin = static_cast<float>(store.GetTopMargin());
  m_bottomMargin = static_cast<float>(store.GetBottomMargin());
  m_leftMargin = static_cast<float>(store.GetLeftMargin());
  m_rightMargin = static_cast<float>(store.GetRightMargin());
  m_penWidth1 = static_cast<float>(store.GetPenWidth());
  m_firstPage = store.GetPagenoStart();
  store.GetPagenoPrefix(m_pagenoPrefix);
  m_flags = store.GetFlag();
  store.GetFirstPageText(m_titleProjectText);
  store.GetInitials(m_signature);
  store.GetLastPageText(m_lastPageText);
  store.GetHeaderText(m_headerProjectText);
  store.GetFooterText(m_footerText);
  // Both counts bound the loop: five fonts in the store and three entries here mean that three are
  // read.
  const LONG fonts = std::min<LONG>(store.GetFontCount(), static_cast<LONG>(m_fonts.size()));
  for (LONG i = 0; i < fonts; ++i) store.GetFont(static_cast<int>(i), m_fonts[static_cast<size_t>(i)]);
  const LONG blanks = std::min<LONG>(store.GetBlankLineCount(), static_cast<LONG>(m_blankLines.size()));
  for (LONG i = 0; i < blanks; ++i)
    m_blankLines[static_cast<size_t>(i)] = static_cast<short>(store.GetBlankLines(static_cast<int>(i)));
}

bool CTvxSideOppsettInfo::SaveToSettings(CProjectIniFile& store) {
  // The chain stops at the first setter that fails, and the loops test ok before each call, so
  // after a failure nothing more is set and Flush is not reached. Values set before it are not
  // taken back here.
  bool ok =
      store.SetTopMargin(m_topMargin) && store.SetBottomMargin(m_bottomMargin) && store.SetLeftMargin(m_leftMargin) &&
      store.SetRightMargin(m_rightMargin) && store.SetPenWidth(m_penWidth1) && store.SetPagenoStart(m_firstPage) &&
      store.SetPagenoPrefix(m_pagenoPrefix) && store.SetFlag(m_flags) && store.SetFirstPageText(m_titleProjectText) &&
      store.SetInitials(m_signature) && store.SetLastPageText(m_lastPageText) &&
      store.SetHeaderText(m_headerProjectText) && store.SetFooterText(m_footerText);
  for (size_t i = 0; ok && i < m_fonts.size(); ++i) ok = store.SetFont(static_cast<int>(i), m_fonts[i]);
  for (size_t i = 0; ok && i < m_blankLines.size(); ++i) ok = store.SetBlankLines(static_cast<int>(i), m_blankLines[i]);
  return ok && store.Flush();
}

// ---------------------------------------------------------------------------
// Templates

void CTvxProject::SetPath(const std::string& path) {
  m_strPath = path;
  std::string title = std::filesystem::path(path).filename().string();
  m_strTitle = TvxUtf8Left(title, 256);
}

// Goes through SetPath so that m_pStore exists from the start; GetStore and Save use it without a
// test.
CHvnProject::CHvnProject(const std::string& path) { CHvnProject::SetPath(path); }

void CHvnProject::SetPath(const std::string& path) {
  // A new path means a new store, so a reference taken from GetStore earlier must not be used
  // after this.
  m_pStore = std::make_unique<CProjectIniFile>(path);
  CTvxProject::SetPath(path);
}

// Each step runs only if the one before it succeeded, so the file is not flushed after a failure.
bool CHvnProject::Save() { return m_pStore->SetTitle(m_strTitle) && m_pStore->WriteDefaults() && m_pStore->Flush(); }

bool CHvnProject::IsReadable(const std::string& path) {
  std::error_code ec;
  // The overload with an error code reports a missing file through ec instead of throwing. The
  // limit is inclusive: a file of exactly 1048576 bytes still passes.
  const auto size = std::filesystem::file_size(path, ec);
  return !ec && size <= kMaxTemplateBytes;
}
