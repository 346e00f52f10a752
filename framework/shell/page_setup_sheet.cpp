/*
 * Edits the print settings of a document on seven property pages. A page copies its part of the
 * sheet's CTvxSideOppsettInfo into members (LoadFromInfo), moves these to and from its controls
 * (ExchangeData) and writes them back (StoreToInfo), so typed values reach the info in two steps
 * that must run in that order. The shared base class handles check boxes and texts from tables
 * that the pages' constructors fill; numbers, fonts and blank lines are added by the pages that
 * have them. TvxRunPageSetup stores the sheet's data only after OK.
 */
#include "framework/shell/page_setup_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "framework/records/program_document.h"
#include "framework/shell/main_window.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/dc.h"
#include "platform/ui/font_dialog.h"

TVX_IMPLEMENT_DYNAMIC(CUtskriftPropPage, CTvxPropertyPage)
TVX_IMPLEMENT_DYNAMIC(CSideOppsettPage, CUtskriftPropPage)
TVX_IMPLEMENT_DYNAMIC(CForsteSidePage, CUtskriftPropPage)
TVX_IMPLEMENT_DYNAMIC(CSisteSidePage, CUtskriftPropPage)
TVX_IMPLEMENT_DYNAMIC(CToppTekstPage, CUtskriftPropPage)
TVX_IMPLEMENT_DYNAMIC(CBunnTekstPage, CUtskriftPropPage)
TVX_IMPLEMENT_DYNAMIC(CSkriftPage, CUtskriftPropPage)
TVX_IMPLEMENT_DYNAMIC(CBlankeLinjerPage, CUtskriftPropPage)
TVX_IMPLEMENT_DYNAMIC(CSideOppsettSheet, CTvxPropertySheet)

namespace {

constexpr UINT kCaptionId = 23148;
constexpr UINT kTemplateExtensionId = 27200;
constexpr UINT kTemplateFilterId = 27201;
// The first of a run of strings: the font at index i has its name at this id plus i, so index 2
// uses 27314.
constexpr UINT kFontNamesId = 27312;
// The text the fonts page shows in the selected font.
constexpr const char* kFontSample = "AaBbCc123";
// Also the first of a run, indexed by the position in m_blankLines.
constexpr UINT kBlankNamesId = 27328;
constexpr UINT kTooLargeId = 27081;
constexpr UINT kTooSmallId = 27082;
// A printf format that takes two strings: the typed text and the name of the expected kind of
// number.
constexpr UINT kCannotConvertId = 27137;
constexpr UINT kIntNameId = 27138;
constexpr UINT kFloatNameId = 27139;

// Page 901.
constexpr int IDC_PAGENO_PREFIX = 23008, IDC_FIRST_PAGE = 23009, IDC_TOP_MARGIN = 23014, IDC_PEN_WIDTH = 23027;
constexpr int IDC_PAGE_FRAME = 23025, IDC_FIGURE_FRAME = 23026;
constexpr int IDC_LOAD_STANDARD = 23019, IDC_SAVE_STANDARD = 23020, IDC_LOAD_TEMPLATE = 23021,
              IDC_SAVE_TEMPLATE = 23022;
// Pages 906 and 907.
constexpr int IDC_FONT_LIST = 23088, IDC_FONT_PREVIEW = 23089, IDC_FONT_EDIT = 23090;
constexpr int IDC_BLANK_LIST = 23104, IDC_BLANK_COUNT = 23105;

// The file dialogs' filter: the names of the "name|pattern|" pairs.
std::string TemplateFilter() {
  const std::string pairs = TvxLoadString(kTemplateFilterId);
  std::string filter;
  size_t start = 0;
  for (int field = 0; start < pairs.size(); ++field) {
    const size_t bar = pairs.find('|', start);
    const std::string piece = pairs.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    // Even fields are names and odd ones patterns, so "A|*.a|B|*.b|" gives "A;;B".
    if (field % 2 == 0 && !piece.empty()) filter += (filter.empty() ? "" : ";;") + piece;
    // A last field without a closing bar ends the loop here; with one, `start` reaches the end of
    // the text.
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return filter;
}

}  // namespace

// ---------------------------------------------------------------------------
// The pages' base

CUtskriftPropPage::CUtskriftPropPage(UINT templateId) : CTvxPropertyPage(templateId) {}

// Null when the page has no info or one of another class, which is why the callers test the
// result.
CTvxSideOppsettInfo* CUtskriftPropPage::GetSetupInfo() const { return DynamicDowncast<CTvxSideOppsettInfo>(GetInfo()); }

void CUtskriftPropPage::LoadFromInfo() {
  CTvxPropertyPage::LoadFromInfo();
  CTvxSideOppsettInfo* info = GetSetupInfo();
  if (!info) return;
  m_flags = info->m_flags;
  m_textValues.clear();
  // m_textValues runs parallel to m_texts: entry i holds the text of the info field that
  // m_texts[i].field points to.
  for (const TextEdit& t : m_texts) m_textValues.push_back(info->*t.field);
}

void CUtskriftPropPage::StoreToInfo() {
  CTvxSideOppsettInfo* info = GetSetupInfo();
  if (!info) return;
  info->m_flags = m_flags;
  // The second bound covers a store before the first load, when m_textValues is still shorter than
  // m_texts.
  for (size_t i = 0; i < m_texts.size() && i < m_textValues.size(); ++i) info->*m_texts[i].field = m_textValues[i];
}

bool CUtskriftPropPage::IsChecked(int id) const {
  const CControlWnd* box = GetControl(id);
  // A box that the template lacks counts as not checked.
  return box && box->GetCheck() == BST_CHECKED;
}

bool CUtskriftPropPage::ExchangeData(bool save) {
  for (const FlagBox& b : m_boxes) {
    CControlWnd* box = GetControl(b.box);
    if (!box) continue;
    // Only the box's own bit changes; the other bits in m_flags keep their values.
    if (save)
      m_flags = IsChecked(b.box) ? (m_flags | b.flag) : (m_flags & ~b.flag);
    else
      box->SetCheck((m_flags & b.flag) ? BST_CHECKED : BST_UNCHECKED);
  }
  // Gives each edit a slot even when nothing has been loaded yet; new slots are empty.
  m_textValues.resize(m_texts.size());
  for (size_t i = 0; i < m_texts.size(); ++i) {
    if (save)
      m_textValues[i] = GetDlgItemText(m_texts[i].id);
    else
      SetDlgItemText(m_texts[i].id, m_textValues[i]);
  }
  return true;
}

void CUtskriftPropPage::UpdateControls() {
  // An entry with a nonzero edit id makes that edit usable only while its box is checked; on page
  // 902, box 23045 governs edit 23046.
  for (const FlagBox& b : m_boxes)
    if (b.edit)
      if (CWnd* edit = GetDlgItem(b.edit)) edit->EnableWindow(IsChecked(b.box));
}

bool CUtskriftPropPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word of wParam is the control's id and the high word its notification code.
  const int id = static_cast<int>(wParam & 0xFFFF);
  const UINT code = static_cast<UINT>(wParam >> 16);
  if (code == BN_CLICKED)
    for (const FlagBox& b : m_boxes)
      if (b.box == id) {
        UpdateControls();
        return true;
      }
  // Clicks on controls outside m_boxes, such as page 901's load and save buttons, go on to the
  // base class.
  return CTvxPropertyPage::OnCommand(wParam, lParam);
}

// Reads an edit as a number from `lower` to `upper`, both included. `value` is written only on
// success; on failure the user gets a message, the focus returns to the edit and the caller must
// stop its exchange.
bool CUtskriftPropPage::ReadNumber(int id, double lower, double upper, double& value, bool integer) {
  std::string text = GetDlgItemText(id);
  // In the "C" locale strtod stops at a comma, so "2,5" would leave ",5" over and be refused; as
  // "2.5" it is read whole.
  for (char& c : text)
    if (c == ',') c = '.';
  const char* begin = text.c_str();
  char* end = nullptr;
  const double parsed = std::strtod(begin, &end);
  while (end && *end == ' ') ++end;
  std::string problem;
  // Refuses an edit with no number, one with text after the number, the "inf" and "nan" that
  // strtod accepts, and a fraction where a whole number is wanted: "12.5" fails there while "12.0"
  // passes.
  if (end == begin || (end && *end) || !std::isfinite(parsed) || (integer && parsed != std::floor(parsed))) {
    char buffer[256];
    // The edit is read again because `text` has had its commas replaced; the message shows what
    // the user typed. A longer message is cut to fit the buffer.
    std::snprintf(buffer, sizeof buffer, TvxLoadString(kCannotConvertId).c_str(), GetDlgItemText(id).c_str(),
                  TvxLoadString(integer ? kIntNameId : kFloatNameId).c_str());
    problem = buffer;
  } else if (parsed > upper) {
    problem = TvxLoadString(kTooLargeId);
  } else if (parsed < lower) {
    problem = TvxLoadString(kTooSmallId);
  }
  if (!problem.empty()) {
    AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(id)) edit->SetFocus();
    return false;
  }
  value = parsed;
  return true;
}

// The format decides how many decimals the edit holds, and a later ReadNumber sees just those:
// 12.34 shown with "%.1f" is read back as 12.3.
void CUtskriftPropPage::ShowNumber(int id, const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  SetDlgItemText(id, buffer);
}

// ---------------------------------------------------------------------------
// 901: page numbers, margins, frames and the defaults and templates

CSideOppsettPage::CSideOppsettPage() : CUtskriftPropPage(901) {
  // Each entry is a check box, its bit in m_flags and the edit it enables, 0 for none. The bits
  // run on from page to page, from 0x1 here to 0x10000000 on page 905, and no two boxes share one.
  SetBoxes({{23010, 0x1, 0},
            {23011, 0x2, 0},
            {23012, 0x4, 0},
            {23013, 0x8, 0},
            {IDC_PAGE_FRAME, 0x10, 0},
            {IDC_FIGURE_FRAME, 0x20, 0}});
  SetTexts({{IDC_PAGENO_PREFIX, &CTvxSideOppsettInfo::m_pagenoPrefix}});
  OnCommand(IDC_LOAD_STANDARD, [this](UINT) { OnLoadStandard(); });
  OnCommand(IDC_SAVE_STANDARD, [this](UINT) { OnSaveStandard(); });
  OnCommand(IDC_LOAD_TEMPLATE, [this](UINT) { OnLoadTemplate(); });
  OnCommand(IDC_SAVE_TEMPLATE, [this](UINT) { OnSaveTemplate(); });
}

void CSideOppsettPage::SetupControls() {
  // The lengths fit the ranges that ExchangeData accepts: three characters for a first page up to
  // 999, five for a margin such as 999.9, four for a pen width such as 10.0.
  const std::pair<int, int> limits[] = {{IDC_FIRST_PAGE, 3}, {23014, 5}, {23015, 5},
                                        {23016, 5},          {23017, 5}, {IDC_PEN_WIDTH, 4}};
  for (const auto& [id, chars] : limits)
    if (CWnd* edit = GetDlgItem(id)) edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars), 0);
}

void CSideOppsettPage::LoadFromInfo() {
  CUtskriftPropPage::LoadFromInfo();
  if (CTvxSideOppsettInfo* info = GetSetupInfo()) {
    m_firstPage = info->m_firstPage;
    // The order must match both the edits' ids and the indexes in StoreToInfo: 0 top, 1 bottom, 2
    // left, 3 right.
    m_margins = {info->m_topMargin, info->m_bottomMargin, info->m_leftMargin, info->m_rightMargin};
    m_penWidth = info->m_penWidth1;
  }
}

void CSideOppsettPage::StoreToInfo() {
  CUtskriftPropPage::StoreToInfo();
  if (CTvxSideOppsettInfo* info = GetSetupInfo()) {
    info->m_firstPage = m_firstPage;
    info->m_topMargin = static_cast<float>(m_margins[0]);
    info->m_bottomMargin = static_cast<float>(m_margins[1]);
    info->m_leftMargin = static_cast<float>(m_margins[2]);
    info->m_rightMargin = static_cast<float>(m_margins[3]);
    info->m_penWidth1 = static_cast<float>(m_penWidth);
  }
}

bool CSideOppsettPage::ExchangeData(bool save) {
  // When saving, the base has already taken the flags and the prefix into the members before a
  // number can be refused below.
  if (!CUtskriftPropPage::ExchangeData(save)) return false;
  if (!save) {
    ShowNumber(IDC_FIRST_PAGE, "%.0f", m_firstPage);
    for (int i = 0; i < 4; ++i) ShowNumber(IDC_TOP_MARGIN + i, "%.1f", m_margins[static_cast<size_t>(i)]);
    ShowNumber(IDC_PEN_WIDTH, "%.2f", m_penWidth);
    return true;
  }
  double first = 0;
  if (!ReadNumber(IDC_FIRST_PAGE, 0, 999, first, true)) return false;
  // The numbers go into locals first, so a refused one leaves m_firstPage, m_margins and
  // m_penWidth as they were. The first refusal ends the pass, and the user sees one message at a
  // time.
  std::array<double, 4> margins{};
  for (int i = 0; i < 4; ++i)
    if (!ReadNumber(IDC_TOP_MARGIN + i, 0, 999, margins[static_cast<size_t>(i)])) return false;
  double pen = m_penWidth;
  // A disabled pen width keeps its value.
  if (IsChecked(IDC_PAGE_FRAME) || IsChecked(IDC_FIGURE_FRAME))
    if (!ReadNumber(IDC_PEN_WIDTH, 0, 10, pen)) return false;
  m_firstPage = static_cast<int>(first);
  m_margins = margins;
  m_penWidth = pen;
  return true;
}

void CSideOppsettPage::UpdateControls() {
  CUtskriftPropPage::UpdateControls();
  // Two boxes share the pen width, which stays usable while either is checked. The base's table
  // ties an edit to one box, so this case is handled here.
  if (CWnd* pen = GetDlgItem(IDC_PEN_WIDTH))
    pen->EnableWindow(IsChecked(IDC_PAGE_FRAME) || IsChecked(IDC_FIGURE_FRAME));
}

// The order matters: the members are filled from the info, the controls from the members, and
// UpdateControls then reads the boxes' new check states.
void CSideOppsettPage::ShowAgain() {
  LoadFromInfo();
  ExchangeData(false);
  UpdateControls();
}

void CSideOppsettPage::OnLoadStandard() {
  CTvxSideOppsettInfo* info = GetSetupInfo();
  if (!info) return;
  CProjectIniFile store;
  // The settings go straight into the info, and ShowAgain then replaces whatever was typed on this
  // page without reading it.
  info->LoadFromSettings(store);
  ShowAgain();
}

void CSideOppsettPage::OnSaveStandard() {
  CTvxSideOppsettInfo* info = GetSetupInfo();
  // A refused number stops the command before the info or the settings are touched. Otherwise the
  // values pass from the controls to the members, then to the info and from there to the store.
  if (!info || !ExchangeData(true)) return;
  StoreToInfo();
  CProjectIniFile store;
  info->SaveToSettings(store);
}

void CSideOppsettPage::OnLoadTemplate() {
  CTvxSideOppsettInfo* info = GetSetupInfo();
  std::string path;
  if (!info || !TvxFileDialogs().GetOpenFileName(GetSheet()->GetCaption(), TemplateFilter(), path)) return;
  // An unreadable file ends the command without a message, and the info stays as it is.
  if (!CHvnProject::IsReadable(path)) return;
  CHvnProject project(path);
  info->LoadFromSettings(project.GetStore());
  ShowAgain();
}

void CSideOppsettPage::OnSaveTemplate() {
  CTvxSideOppsettInfo* info = GetSetupInfo();
  if (!info || !ExchangeData(true)) return;
  // This comes before the file dialog, so the info holds the page's values even when that dialog
  // is cancelled.
  StoreToInfo();
  std::string path;
  if (!TvxFileDialogs().GetSaveFileName(GetSheet()->GetCaption(), TemplateFilter(), "*.kbx", path)) return;
  // A name without an extension gets the templates' own.
  const size_t slash = path.find_last_of("/\\");
  // The search starts after the last slash, so a dot in a folder does not count: "a.b/plan" gets
  // the extension, while "plan.x" keeps its own.
  if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
    path += "." + TvxLoadString(kTemplateExtensionId);
  CHvnProject project(path);
  if (project.Save()) info->SaveToSettings(project.GetStore());
}

// ---------------------------------------------------------------------------
// 902 to 905: the title page, the last page, the header and the footer

CForsteSidePage::CForsteSidePage() : CUtskriftPropPage(902) {
  SetBoxes({{23044, 0x40, 0},
            {23050, 0x80, 0},
            {23045, 0x100, 23046},
            {23047, 0x200, 23049},
            {23040, 0x400, 0},
            {23048, 0x800, 0},
            {23042, 0x1000, 23043},
            {23051, 0x2000, 0},
            {23052, 0x4000, 0}});
  // A text is exchanged whether or not its box is checked, so switching a box off disables the
  // edit but does not lose its text.
  SetTexts({{23046, &CTvxSideOppsettInfo::m_titleProjectText},
            {23049, &CTvxSideOppsettInfo::m_titleDocumentText},
            {23043, &CTvxSideOppsettInfo::m_signature}});
}

CSisteSidePage::CSisteSidePage() : CUtskriftPropPage(903) {
  SetBoxes({{23137, 0x8000, 23136}});
  SetTexts({{23136, &CTvxSideOppsettInfo::m_lastPageText}});
}

CToppTekstPage::CToppTekstPage() : CUtskriftPropPage(904) {
  SetBoxes({{23065, 0x10000, 0},
            {23066, 0x20000, 0},
            {23058, 0x40000, 0},
            {23059, 0x80000, 23060},
            {23056, 0x100000, 23057},
            {23061, 0x200000, 0},
            {23062, 0x400000, 0},
            {23063, 0x800000, 0},
            {23064, 0x1000000, 0}});
  SetTexts({{23060, &CTvxSideOppsettInfo::m_headerProjectText}, {23057, &CTvxSideOppsettInfo::m_headerDocumentText}});
}

CBunnTekstPage::CBunnTekstPage() : CUtskriftPropPage(905) {
  SetBoxes({{23072, 0x2000000, 23073}, {23074, 0x4000000, 0}, {23075, 0x8000000, 0}, {23076, 0x10000000, 0}});
  SetTexts({{23073, &CTvxSideOppsettInfo::m_footerText}});
}

// ---------------------------------------------------------------------------
// 906: the fonts of the text kinds

namespace {

// An entry's font as a LOGFONT; the face name cut to whole characters.
LOGFONT TvxLogFontOf(const CTvxPageFont& entry) {
  LOGFONT lf;
  lf.lfHeight = entry.lfHeight;
  lf.lfWidth = entry.lfWidth;
  lf.lfEscapement = entry.lfEscapement;
  lf.lfOrientation = entry.lfOrientation;
  lf.lfWeight = entry.lfWeight;
  lf.lfItalic = entry.lfItalic;
  lf.lfUnderline = entry.lfUnderline;
  lf.lfStrikeOut = entry.lfStrikeOut;
  lf.lfCharSet = entry.lfCharSet;
  lf.lfOutPrecision = entry.lfOutPrecision;
  lf.lfClipPrecision = entry.lfClipPrecision;
  lf.lfQuality = entry.lfQuality;
  lf.lfPitchAndFamily = entry.lfPitchAndFamily;
  // Leaves the last byte of the face name buffer out of the copy.
  size_t bytes = std::min(entry.faceName.size(), sizeof lf.lfFaceName - 1);
  // In UTF-8 a byte of the form 10xxxxxx continues a character. If the cut would fall on such a
  // byte, it moves back to the character's first byte: with a limit of 31 and a two-byte character
  // at 30 and 31, 30 bytes are copied.
  while (bytes > 0 && bytes < entry.faceName.size() &&
         (static_cast<unsigned char>(entry.faceName[bytes]) & 0xC0) == 0x80)
    --bytes;
  entry.faceName.copy(lf.lfFaceName, bytes);
  return lf;
}

// The way back from TvxLogFontOf. An entry's size and colour have no place in a LOGFONT, so the
// caller must set them itself.
void TvxSetPageFont(CTvxPageFont& entry, const LOGFONT& lf) {
  entry.lfHeight = lf.lfHeight;
  entry.lfWidth = lf.lfWidth;
  entry.lfEscapement = lf.lfEscapement;
  entry.lfOrientation = lf.lfOrientation;
  entry.lfWeight = lf.lfWeight;
  entry.lfItalic = lf.lfItalic;
  entry.lfUnderline = lf.lfUnderline;
  entry.lfStrikeOut = lf.lfStrikeOut;
  entry.lfCharSet = lf.lfCharSet;
  entry.lfOutPrecision = lf.lfOutPrecision;
  entry.lfClipPrecision = lf.lfClipPrecision;
  entry.lfQuality = lf.lfQuality;
  entry.lfPitchAndFamily = lf.lfPitchAndFamily;
  // The bounded length keeps the read inside the buffer even if the name fills it without a
  // terminating zero.
  entry.faceName.assign(lf.lfFaceName, strnlen(lf.lfFaceName, sizeof lf.lfFaceName));
}

}  // namespace

// The sample text of the selected text kind, on white in its font and colour.
class CFontPreviewWnd : public CWnd {
 public:
  explicit CFontPreviewWnd(CSkriftPage& page) : m_page(page) {}
  void OnPaint() override {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    RECT rect{client.left, client.top, client.right, client.bottom};
    dc.FillSolidRect(rect, RGB(255, 255, 255));
    const CTvxPageFont* entry = m_page.GetSelectedFont();
    // Without a selected text kind the pane stays plain white.
    if (!entry) return;
    CFont font;
    const LOGFONT log = TvxLogFontOf(*entry);
    if (!font.CreateFontIndirect(&log)) return;
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(entry->colour);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(kFontSample, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font must leave the device context before `font` is destroyed, which happens ahead of
    // `dc` because it was declared later.
    if (old) dc.SelectObject(old);
  }

 private:
  // The page owns this window through m_pPreview, so the reference must not be used once the page
  // is gone.
  CSkriftPage& m_page;
};

CSkriftPage::CSkriftPage() : CUtskriftPropPage(906) {}

// Defined here because the unique_ptr to the preview needs the complete CFontPreviewWnd, a class
// that exists only in this source file.
CSkriftPage::~CSkriftPage() = default;

void CSkriftPage::SetupControls() {
  if (CControlWnd* preview = GetControl(IDC_FONT_PREVIEW)) {
    m_pPreview = std::make_unique<CFontPreviewWnd>(*this);
    m_pPreview->SubclassWindow(preview);
  }
  CControlWnd* list = GetControl(IDC_FONT_LIST);
  if (!list) return;
  // The names are added in the order of m_fonts, which lets GetSelectedIndex use the list's
  // selection as an index into it.
  if (CTvxSideOppsettInfo* info = GetSetupInfo())
    for (size_t i = 0; i < info->m_fonts.size(); ++i)
      list->AddString(TvxLoadString(kFontNamesId + static_cast<UINT>(i)));
  list->SetCurSel(0);
}

void CSkriftPage::LoadFromInfo() {
  CUtskriftPropPage::LoadFromInfo();
  // The page edits its own copy, so a changed font reaches the info only through StoreToInfo.
  if (CTvxSideOppsettInfo* info = GetSetupInfo()) m_fonts = info->m_fonts;
  ShowPreview();
}

void CSkriftPage::StoreToInfo() {
  CUtskriftPropPage::StoreToInfo();
  if (CTvxSideOppsettInfo* info = GetSetupInfo()) info->m_fonts = m_fonts;
}

// Returns -1 for a missing list, no selection or a line beyond m_fonts, so a result of 0 or more
// can index m_fonts directly.
int CSkriftPage::GetSelectedIndex() const {
  CControlWnd* list = GetControl(IDC_FONT_LIST);
  const int index = list ? list->GetCurSel() : -1;
  return index >= 0 && index < static_cast<int>(m_fonts.size()) ? index : -1;
}

const CTvxPageFont* CSkriftPage::GetSelectedFont() const {
  const int index = GetSelectedIndex();
  return index >= 0 ? &m_fonts[static_cast<size_t>(index)] : nullptr;
}

void CSkriftPage::ShowPreview() {
  if (m_pPreview) m_pPreview->Invalidate();
}

void CSkriftPage::OnEdit() {
  const int index = GetSelectedIndex();
  if (index < 0) return;
  CTvxPageFont& entry = m_fonts[static_cast<size_t>(index)];
  // The dialog works on a copy; the entry is changed only after the user accepts, and cancelling
  // leaves it whole.
  CTvxFontChoice choice;
  choice.font = TvxLogFontOf(entry);
  choice.pointSize = entry.size;
  choice.colour = entry.colour;
  if (!TvxFontDialogs().ChooseFont(TvxLoadString(kFontNamesId + static_cast<UINT>(index)), choice)) return;
  TvxSetPageFont(entry, choice.font);
  entry.size = choice.pointSize;
  entry.colour = choice.colour;
  ShowPreview();
}

bool CSkriftPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const UINT code = static_cast<UINT>(wParam >> 16);
  // A double click on a text kind does the same as the edit button.
  if ((id == IDC_FONT_EDIT && code == BN_CLICKED) || (id == IDC_FONT_LIST && code == LBN_DBLCLK)) {
    OnEdit();
    return true;
  }
  if (id == IDC_FONT_LIST && code == LBN_SELCHANGE) {
    ShowPreview();
    return true;
  }
  return CUtskriftPropPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// 907: the blank lines at each position

CBlankeLinjerPage::CBlankeLinjerPage() : CUtskriftPropPage(907) {}

void CBlankeLinjerPage::SetupControls() {
  // Two characters cover the 0 to 99 that TakeEdit accepts.
  if (CWnd* edit = GetDlgItem(IDC_BLANK_COUNT)) edit->SendMessage(EM_LIMITTEXT, 2, 0);
  CControlWnd* list = GetControl(IDC_BLANK_LIST);
  if (!list) return;
  if (CTvxSideOppsettInfo* info = GetSetupInfo())
    for (size_t i = 0; i < info->m_blankLines.size(); ++i)
      list->AddString(TvxLoadString(kBlankNamesId + static_cast<UINT>(i)));
  list->SetCurSel(0);
}

void CBlankeLinjerPage::LoadFromInfo() {
  CUtskriftPropPage::LoadFromInfo();
  if (CTvxSideOppsettInfo* info = GetSetupInfo()) m_counts = info->m_blankLines;
}

void CBlankeLinjerPage::StoreToInfo() {
  CUtskriftPropPage::StoreToInfo();
  if (CTvxSideOppsettInfo* info = GetSetupInfo()) info->m_blankLines = m_counts;
}

bool CBlankeLinjerPage::ExchangeData(bool save) {
  // Saving takes only the count in the edit; those of the other positions are already in m_counts.
  if (save) return TakeEdit();
  ShowSelected();
  return true;
}

void CBlankeLinjerPage::ShowSelected() {
  const CControlWnd* list = GetControl(IDC_BLANK_LIST);
  const int i = list ? list->GetCurSel() : -1;
  // With nothing selected the edit keeps its content.
  if (i >= 0 && static_cast<size_t>(i) < m_counts.size())
    ShowNumber(IDC_BLANK_COUNT, "%.0f", m_counts[static_cast<size_t>(i)]);
}

bool CBlankeLinjerPage::TakeEdit() {
  const CControlWnd* list = GetControl(IDC_BLANK_LIST);
  const int i = list ? list->GetCurSel() : -1;
  // Nothing selected means nothing to take, which counts as success so that the exchange is not
  // held up.
  if (i < 0 || static_cast<size_t>(i) >= m_counts.size()) return true;
  double count = 0;
  if (!ReadNumber(IDC_BLANK_COUNT, 0, 99, count, true)) return false;
  // The cast loses nothing, as ReadNumber has let through only whole numbers from 0 to 99.
  m_counts[static_cast<size_t>(i)] = static_cast<short>(count);
  return true;
}

bool CBlankeLinjerPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(wParam & 0xFFFF);
  const UINT code = static_cast<UINT>(wParam >> 16);
  if (id == IDC_BLANK_LIST && code == LBN_SELCHANGE) {
    ShowSelected();
    return true;
  }
  if (id == IDC_BLANK_LIST && code == LBN_DBLCLK) {
    if (CWnd* edit = GetDlgItem(IDC_BLANK_COUNT)) edit->SetFocus();
    return true;
  }
  // The count is taken as the focus leaves the edit, while its own position is still selected.
  // Without this, ShowSelected would overwrite a typed count when another position is chosen.
  if (id == IDC_BLANK_COUNT && code == EN_KILLFOCUS) {
    TakeEdit();
    return true;
  }
  return CUtskriftPropPage::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// The sheet and the command

CSideOppsettSheet::CSideOppsettSheet(CWnd* parent)
    : CTvxPropertySheet(TvxLoadString(kCaptionId), std::make_unique<CTvxSideOppsettInfo>(), parent) {}

CSideOppsettSheet::~CSideOppsettSheet() {
  // The pages' windows go with the sheet's, before the pages.
  if (IsWindow()) DestroyWindow();
}

bool CSideOppsettSheet::AddPages(bool load) {
  const bool loaded = CTvxPropertySheet::AddPages(load);
  m_ownedPages.clear();
  m_ownedPages.push_back(std::make_unique<CSideOppsettPage>());
  m_ownedPages.push_back(std::make_unique<CForsteSidePage>());
  m_ownedPages.push_back(std::make_unique<CSisteSidePage>());
  m_ownedPages.push_back(std::make_unique<CToppTekstPage>());
  m_ownedPages.push_back(std::make_unique<CBunnTekstPage>());
  m_ownedPages.push_back(std::make_unique<CSkriftPage>());
  m_ownedPages.push_back(std::make_unique<CBlankeLinjerPage>());
  // The sheet gets plain pointers while m_ownedPages keeps the ownership, so the pages must stay
  // in it as long as the sheet uses them.
  for (auto& page : m_ownedPages) AddPage(page.get());
  return loaded;
}

void TvxRunPageSetup(CHvnDocument& doc) {
  CSideOppsettSheet sheet(TvxGetMainWindow());
  sheet.SetTarget(static_cast<CObject*>(&doc));
  sheet.AddPages(true);
  // After a cancel StoreData is not called, and the edits end with the sheet's own info.
  if (sheet.DoModal() == IDOK) sheet.StoreData();
}
