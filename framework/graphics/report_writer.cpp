#include "framework/graphics/report_writer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/ini_file.h"
#include "framework/records/page_layout.h"
#include "framework/records/record.h"
#include "framework/records/spread_info.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNCREATE(CHvnPrintFile, CTvxPrintFile)

namespace {

// Program identification texts of each program's string table.
constexpr UINT kIdProductFamily = 27008;
constexpr UINT kIdModuleTitle = 27009;
constexpr UINT kIdProgramDescription = 27010;
constexpr UINT kIdCreditLine = 27381;

constexpr const char* kContentsTitle = "Innholdsfortegnelse";
constexpr const char* kLabelModule = "Programmodul:";
constexpr const char* kLabelSystem = "Programsystem:";
constexpr const char* kLabelNorm = "Norm:";
constexpr const char* kLabelPhone = "Telefon:";
constexpr const char* kLabelFax = "Telefaks:";
constexpr const char* kLabelDate = "Dato:";
constexpr const char* kLabelTime = "Tid:";
constexpr const char* kLabelSignature = "Signatur:";
constexpr const char* kLabelDocument = "Dokument:";
// The least width of a table column.
constexpr const char* kLeastColumnText = "****";

// MeasureText flags: a new line, the extra in average characters; or the
// extra as a tab whose position is added.
constexpr int kMeasureChars = 5;
constexpr int kMeasureFromTab = 9;

COLORREF DefaultMarkedBackColour() { return RGB(255, 127, 255); }
COLORREF DefaultWindowColour() { return RGB(255, 255, 255); }
TvxColourQuery g_markedBackColour = DefaultMarkedBackColour;
TvxColourQuery g_windowColour = DefaultWindowColour;

// Whole units of a value read from a document, truncated toward zero; a
// damaged value (not a number, or beyond the range) gives 0 or the nearest
// limit instead of an undefined conversion.
int TruncateInRange(double value, int low, int high) {
  if (std::isnan(value)) return 0;
  if (value <= low) return low;
  if (value >= high) return high;
  return static_cast<int>(value);
}

// Whole millimetres in tenths, held where the tenths still fit.
int MarginTenths(float millimetres) {
  return TruncateInRange(millimetres, INT_MIN / 10, INT_MAX / 10) * 10;
}

bool Has(LONG flags, LONG bit) { return (flags & bit) != 0; }

bool IsByteOrInt(int type) { return type == TVX_COL_BYTE || type == TVX_COL_INT; }

// Byte and int columns with enumeration texts, bools, strings and times are
// words; everything else is a number.
bool IsTextLike(int type, UINT enumBase) {
  if (IsByteOrInt(type)) return enumBase != 0;
  return type == TVX_COL_BOOL || type == TVX_COL_STRING || type == TVX_COL_TIME;
}

int TextFlags(int type, UINT enumBase) {
  return IsByteOrInt(type) && enumBase != 0 ? (TVX_SHOW_STRING_BASE | TVX_SHOW_THOUSANDS)
                                            : TVX_SHOW_THOUSANDS;
}

}  // namespace

void TvxSetReportColourQueries(TvxColourQuery markedBackColour, TvxColourQuery windowColour) {
  g_markedBackColour = markedBackColour ? markedBackColour : DefaultMarkedBackColour;
  g_windowColour = windowColour ? windowColour : DefaultWindowColour;
}
COLORREF TvxGetMarkedBackColour() { return g_markedBackColour(); }
COLORREF TvxGetWindowColour() { return g_windowColour(); }

CHvnPrintFile::CHvnPrintFile(int storageMode, int storageSize)
    : CTvxPrintFile(storageMode, storageSize) {}

// Pending groups, tables and the kept figure go with their vectors; the print
// file then closes and removes its temporary file.
CHvnPrintFile::~CHvnPrintFile() = default;

bool CHvnPrintFile::Open(const char* path, int flags) {
  if (!m_pLayout) return false;
  return CTvxPrintFile::Open(path, flags);
}

void CHvnPrintFile::BeginReport() {
  WritePageSetup();
  WriteFonts();
  WritePageHeader();
  WritePageFooter();
  WriteTitlePage();
  WriteTableOfContents();
}

int CHvnPrintFile::GetBlankLines(int position) const {
  if (position < 0 || position >= static_cast<int>(m_blankLines.size())) return 0;
  return m_blankLines[static_cast<size_t>(position)];
}

void CHvnPrintFile::Blank(int position) { NewLines(GetBlankLines(position)); }

void CHvnPrintFile::MeasureTexts(int fontId, const std::vector<std::string>& texts, int extra) {
  ResetMeasure(0);
  for (const std::string& t : texts) MeasureText(0, fontId, t.c_str(), extra, kMeasureChars);
}

std::string CHvnPrintFile::DocumentPath() const {
  CTvxDocument* doc = m_pLayout ? m_pLayout->GetDocument() : nullptr;
  return doc ? doc->GetPathName() : std::string();
}

// ---------------------------------------------------------------------------
// The report frame

void CHvnPrintFile::WritePageSetup() {
  const LONG flags = m_pLayout->m_flags;
  m_bPageNumberPending = Has(flags, TVX_PF_HEADER_PAGE_NUMBER);
  m_bDateTimePending = Has(flags, TVX_PF_HEADER_DATE_TIME);
  m_bChapterPageBreak = Has(flags, TVX_PF_NEW_PAGE_CHAPTER);
  m_bRepeatTableHeads = Has(flags, TVX_PF_REPEAT_TABLE_HEAD);
  m_bExplanations = Has(flags, TVX_PF_TABLE_LEGENDS);
  m_bContents = Has(flags, TVX_PF_CONTENTS);
  m_bPageFrame = Has(flags, TVX_PF_PAGE_FRAME);
  m_bFigureFrames = Has(flags, TVX_PF_FIGURE_FRAME);

  // Whole millimetres, in tenths.
  SetMargin(2, MarginTenths(m_pLayout->m_topMargin));
  SetMargin(3, MarginTenths(m_pLayout->m_bottomMargin));
  SetMargin(0, MarginTenths(m_pLayout->m_leftMargin));
  SetMargin(1, MarginTenths(m_pLayout->m_rightMargin));

  m_nPenWidth = TruncateInRange(m_pLayout->m_penWidth1 * 100.0, INT_MIN, INT_MAX);
  if (m_bPageFrame) SetPageFrame(m_nPenWidth, 20, 20);

  if (m_bPageNumberPending) {
    SetFirstPageNumber(m_pLayout->m_firstPage);
    SetPageNumberPrefix(m_pLayout->m_pagenoPrefix.c_str());
  }

  m_nMainColumn = DefineColumn(0, TVX_POS_RIGHT_MARGIN, TVX_POS_LEFT_MARGIN);
  SelectColumn(m_nMainColumn);
  SetChapterPageBreak(m_bChapterPageBreak ? 1 : 0);
}

void CHvnPrintFile::WriteFonts() {
  // Font id k is the k-th font record. A layout with fewer records than the
  // report's text kinds gets the built-in fonts for the rest, so that no font
  // id the report selects is left undefined.
  CTvxRecordList& fonts = m_pLayout->GetFontList();
  const int count = std::max(fonts.GetCount(), TVX_FONT_COUNT);
  for (int i = 0; i < count; ++i) {
    LOGFONT lf;
    int size = 0;
    COLORREF colour = 0;
    if (CSkriftRecord* font = m_pLayout->GetFont(i)) {
      font->GetLogFont(lf, size, colour);
    } else {
      CSkriftRecord fallback;
      fallback.SetPageFont(TvxDefaultPageFont(i));
      fallback.GetLogFont(lf, size, colour);
    }
    DefineFont(&lf, size, colour);
  }

  // Likewise the blank-line counts: the built-in count where a record is missing.
  CTvxRecordList& blanks = m_pLayout->GetBlankLineList();
  const int blankCount = std::max(blanks.GetCount(), TVX_BLANK_LINE_COUNT);
  m_blankLines.assign(static_cast<size_t>(blankCount), 0);
  for (int i = 0; i < blankCount; ++i) {
    auto* record = DynamicDowncast<CBlankeRecord>(blanks.GetRecord(i));
    const int n = record ? record->GetCount() : TvxDefaultBlankLines(i);
    // The counts are 16-bit.
    m_blankLines[static_cast<size_t>(i)] = static_cast<int>(static_cast<short>(n));
  }
}

void CHvnPrintFile::WriteDateAndPageNumber() {
  if (m_bDateTimePending) {
    SelectTextFont(TVX_RF_HEADER);
    SetAlignment(2);
    WriteText(FormatDateText().c_str());
    WriteText("  ");
    WriteText(FormatTimeText().c_str());
    SetAlignment(0);
    m_bDateTimePending = false;
  }
  if (m_bPageNumberPending) {
    SelectTextFont(TVX_RF_HEADER);
    SetAlignment(1);
    WriteOpcode(OP_PageNumber);
    SetAlignment(0);
    m_bPageNumberPending = false;
  }
}

void CHvnPrintFile::WritePageHeader() {
  const LONG flags = m_pLayout->m_flags;
  const bool ruleBefore = Has(flags, TVX_PF_HEADER_RULE_BEFORE) && !m_bPageFrame;
  const LONG lines = TVX_PF_HEADER_COMPANY | TVX_PF_HEADER_PROJECT | TVX_PF_HEADER_DOCUMENT |
                     TVX_PF_HEADER_MODULE | TVX_PF_HEADER_CHAPTER | TVX_PF_HEADER_RULE_AFTER;
  // Page numbers and date alone make no header.
  if (!Has(flags, lines) && !ruleBefore) return;

  WriteOpcode(OP_BeginPageHeader);
  SelectColumn(m_nMainColumn);
  SelectTextFont(TVX_RF_HEADER);
  if (ruleBefore) {
    HorizontalRule(TVX_POS_LEFT_MARGIN_LESS_GAP, TVX_POS_RIGHT_MARGIN_PLUS_GAP, m_nPenWidth, 0);
    NewLine();
  }

  std::string company;
  if (Has(flags, TVX_PF_HEADER_COMPANY)) CKalvxIniFile().GetUserName(company);
  const struct {
    LONG bit;
    const std::string& text;
  } texts[] = {{TVX_PF_HEADER_COMPANY, company},
               {TVX_PF_HEADER_PROJECT, m_pLayout->m_headerProjectText},
               {TVX_PF_HEADER_DOCUMENT, m_pLayout->m_headerDocumentText}};
  for (const auto& t : texts) {
    if (!Has(flags, t.bit) || t.text.empty()) continue;
    WriteText(t.text.c_str());
    WriteDateAndPageNumber();
    NewLine();
  }

  if (Has(flags, TVX_PF_HEADER_MODULE)) {
    MeasureTexts(TVX_RF_LABEL, {kLabelModule}, 1);
    const int tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
    WriteText(kLabelModule);
    WriteTabTextId(kIdModuleTitle, tab, 0);
    WriteDateAndPageNumber();
    NewLine();
    DeleteTab(tab);
  }
  if (Has(flags, TVX_PF_HEADER_CHAPTER)) {
    WriteHeadingAtTab(-1, 0);
    WriteDateAndPageNumber();
    NewLine();
  }
  if (Has(flags, TVX_PF_HEADER_RULE_AFTER)) {
    HorizontalRule(TVX_POS_LEFT_MARGIN_LESS_GAP, TVX_POS_RIGHT_MARGIN_PLUS_GAP, m_nPenWidth, 0);
    NewLine();
  }
  WriteDateAndPageNumber();
  Blank(TVX_RB_AFTER_HEADER);
  WriteOpcode(OP_EndPageHeader);
}

void CHvnPrintFile::WritePageFooter() {
  const LONG flags = m_pLayout->m_flags;
  const bool ruleAfter = Has(flags, TVX_PF_FOOTER_RULE_AFTER) && !m_bPageFrame;
  if (!Has(flags, TVX_PF_FOOTER_TEXT | TVX_PF_FOOTER_RULE_BEFORE | TVX_PF_FOOTER_DOCUMENT_ID) &&
      !ruleAfter)
    return;

  WriteOpcode(OP_BeginPageFooter);
  SelectColumn(m_nMainColumn);
  SelectTextFont(TVX_RF_FOOTER);
  Blank(TVX_RB_BEFORE_FOOTER);
  if (Has(flags, TVX_PF_FOOTER_RULE_BEFORE)) {
    HorizontalRule(TVX_POS_LEFT_MARGIN_LESS_GAP, TVX_POS_RIGHT_MARGIN_PLUS_GAP, m_nPenWidth, 0);
    NewLine();
  }
  if (Has(flags, TVX_PF_FOOTER_TEXT) && !m_pLayout->m_footerText.empty()) {
    WriteText(m_pLayout->m_footerText.c_str());
    NewLine();
  }
  if (Has(flags, TVX_PF_FOOTER_DOCUMENT_ID)) {
    SetAlignment(1);
    WriteText(DocumentPath().c_str());
    SetAlignment(0);
    NewLine();
  }
  if (ruleAfter)
    HorizontalRule(TVX_POS_LEFT_MARGIN_LESS_GAP, TVX_POS_RIGHT_MARGIN_PLUS_GAP, m_nPenWidth, 0);
  WriteOpcode(OP_EndPageFooter);
}

void CHvnPrintFile::WriteTitlePage() {
  const LONG flags = m_pLayout->m_flags;
  // The document heading alone opens no title page.
  const LONG opening = TVX_PF_TITLE_COMPANY | TVX_PF_TITLE_ADDRESS | TVX_PF_TITLE_PROJECT |
                       TVX_PF_TITLE_DATE | TVX_PF_TITLE_TIME | TVX_PF_TITLE_SIGNATURE |
                       TVX_PF_TITLE_PROGRAM_ID | TVX_PF_TITLE_DOCUMENT_ID;
  if (!Has(flags, opening)) return;

  CKalvxIniFile company;
  if (Has(flags, TVX_PF_TITLE_COMPANY)) {
    std::string name;
    company.GetUserName(name);
    if (!name.empty()) {
      SelectTextFont(TVX_RF_COMPANY);
      WriteText(name.c_str());
      NewLine();
    }
  }

  if (Has(flags, TVX_PF_TITLE_ADDRESS)) {
    SelectTextFont(TVX_RF_ADDRESS);
    std::string line1, line2, place, phone, fax;
    company.GetAddress1(line1);
    company.GetAddress2(line2);
    company.GetPostalPlace(place);
    company.GetPhone(phone);
    company.GetFax(fax);
    for (const std::string* line : {&line1, &line2, &place}) {
      if (line->empty()) continue;
      WriteText(line->c_str());
      NewLine();
    }
    MeasureTexts(TVX_RF_ADDRESS, {kLabelPhone, kLabelFax}, 1);
    const int tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
    const std::pair<const char*, const std::string*> numbers[] = {{kLabelPhone, &phone},
                                                                  {kLabelFax, &fax}};
    for (const auto& [label, value] : numbers) {
      if (value->empty()) continue;
      WriteText(label);
      WriteTabText(value->c_str(), tab, 0);
      NewLine();
    }
    DeleteTab(tab);
  }

  const std::pair<LONG, const std::string*> headings[] = {
      {TVX_PF_TITLE_PROJECT, &m_pLayout->m_titleProjectText},
      {TVX_PF_TITLE_DOCUMENT, &m_pLayout->m_titleDocumentText}};
  for (const auto& [bit, text] : headings) {
    if (!Has(flags, bit) || text->empty()) continue;
    SelectTextFont(TVX_RF_PROJECT);
    Blank(TVX_RB_BEFORE_CHAPTER1);
    WriteText(text->c_str());
    NewLine();
  }

  // Date, time and signature.
  struct Line {
    LONG bit;
    const char* label;
    std::string value;
  };
  const Line stamps[] = {{TVX_PF_TITLE_DATE, kLabelDate, FormatLongDateText()},
                         {TVX_PF_TITLE_TIME, kLabelTime, FormatTimeText()},
                         {TVX_PF_TITLE_SIGNATURE, kLabelSignature, m_pLayout->m_signature}};
  std::vector<std::string> labels;
  for (const Line& l : stamps)
    if (Has(flags, l.bit)) labels.emplace_back(l.label);
  MeasureTexts(TVX_RF_LABEL, labels, 1);
  int tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
  if (!labels.empty()) {
    SelectTextFont(TVX_RF_LABEL);
    Blank(TVX_RB_BEFORE_CHAPTER1);
  }
  for (const Line& l : stamps) {
    if (!Has(flags, l.bit)) continue;
    SelectTextFont(TVX_RF_LABEL);
    WriteText(l.label);
    SelectTextFont(TVX_RF_DATA);
    WriteTabText(l.value.c_str(), tab, 0);
    NewLine();
  }
  DeleteTab(tab);

  if (Has(flags, TVX_PF_TITLE_PROGRAM_ID)) {
    MeasureTexts(TVX_RF_LABEL, {kLabelSystem, kLabelModule, kLabelNorm}, 1);
    tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
    SelectTextFont(TVX_RF_LABEL);
    Blank(TVX_RB_BEFORE_CHAPTER1);
    WriteTextId(kIdCreditLine);
    NewLine();
    std::string norm;
    m_pLayout->GetNormDisplayName(norm);
    const std::pair<const char*, std::string> ids[] = {
        {kLabelSystem, TvxLoadString(kIdProductFamily)},
        {kLabelModule, TvxLoadString(kIdModuleTitle)},
        {kLabelNorm, norm}};
    for (const auto& [label, value] : ids) {
      SelectTextFont(TVX_RF_LABEL);
      WriteText(label);
      SelectTextFont(TVX_RF_DATA);
      WriteTabText(value.c_str(), tab, 0);
      NewLine();
    }
    SelectTextFont(TVX_RF_LABEL);
    WriteTextId(kIdProgramDescription);
    NewLine();
    DeleteTab(tab);
  }

  if (Has(flags, TVX_PF_TITLE_DOCUMENT_ID)) {
    MeasureTexts(TVX_RF_LABEL, {kLabelDocument}, 1);
    tab = TabAfterWidest(TVX_POS_COLUMN_INDENTED_LEFT);
    SelectTextFont(TVX_RF_LABEL);
    Blank(TVX_RB_BEFORE_CHAPTER1);
    WriteText(kLabelDocument);
    SelectTextFont(TVX_RF_DATA);
    WriteTabText(DocumentPath().c_str(), tab, 0);
    NewLine();
    // The tab serves this one line only.
    DeleteTab(tab);
  }

  std::string extra;
  m_pLayout->GetExtraTitle(extra);
  if (!extra.empty()) {
    SelectTextFont(TVX_RF_PROJECT);
    Blank(TVX_RB_BEFORE_CHAPTER1);
    WriteText(extra.c_str());
    NewLine();
  }
  WriteOpcode(OP_NewPage);
}

void CHvnPrintFile::WriteTableOfContents() {
  if (!m_bContents) return;
  BeginTableOfContents(kContentsTitle, TVX_RF_CHAPTER1, TVX_RF_OTHER_HEADING, TVX_RF_LABEL, 0);
}

void CHvnPrintFile::WriteDocumentHeading() {
  if (!m_pLayout || !Has(m_pLayout->m_flags, TVX_PF_LAST_PAGE_TEXT) ||
      m_pLayout->m_lastPageText.empty())
    return;
  WriteHeading(nullptr, -1, -1, 0);
  SelectTextFont(TVX_RF_LABEL);
  NewLine();
  Blank(TVX_RB_BEFORE_CHAPTER1);
  WriteText(m_pLayout->m_lastPageText.c_str());
  NewLine();
}

// ---------------------------------------------------------------------------
// Chapters

void CHvnPrintFile::WriteChapterId(UINT titleId, int level) {
  WriteChapter(TvxLoadString(titleId).c_str(), level);
}

void CHvnPrintFile::WriteChapter(const char* title, int level) {
  SelectTextFont(level == 0 ? TVX_RF_CHAPTER1 : TVX_RF_CHAPTER2);
  Blank(level == 0 ? TVX_RB_BEFORE_CHAPTER1 : TVX_RB_BEFORE_CHAPTER2);
  WriteHeading(title, level, -1, 0);
}

bool CHvnPrintFile::WriteBlockHeadings(const std::vector<Heading>& headings) {
  bool any = false;
  for (const Heading& h : headings) {
    if (h.titleId == 0) continue;
    if (h.options & kNumberedHeading) {
      SelectTextFont(h.level == 0 ? TVX_RF_CHAPTER1 : TVX_RF_CHAPTER2);
      if (!any) Blank(h.level == 0 ? TVX_RB_BEFORE_CHAPTER1 : TVX_RB_BEFORE_CHAPTER2);
      WriteHeadingId(h.titleId, h.level, h.tab, 0);
    } else {
      SelectTextFont(TVX_RF_CHAPTER2);
      if (!any) Blank(TVX_RB_BEFORE_CHAPTER2);
      WriteTabTextId(h.titleId, h.tab, 0);
    }
    any = true;
  }
  if (any) NewLine();
  return any;
}

// ---------------------------------------------------------------------------
// Helpers

void CHvnPrintFile::PadDecimals(std::string& text, int n) {
  if (n <= 0) return;
  const std::string& sign = TvxCountrySettings().GetDecimalSeparator();
  if (sign.empty()) return;
  size_t pos = text.rfind(sign);
  if (pos == std::string::npos) {
    text += sign;
    pos = text.size() - sign.size();
  }
  int digits = 0;
  for (size_t i = pos + sign.size(); i < text.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(text[i]))) ++digits;
  while (digits < n) {
    text += '0';
    ++digits;
  }
}

int CHvnPrintFile::GetCellDecimals(CTvxSpreadInfo* info, int column) {
  if (!info) return 0;
  int recordColumn = 0;
  CTvxRecord* record = info->GetCellRecord(column, 0, recordColumn);
  if (!record || !record->GetColInfo(recordColumn)) return 0;
  const std::string format = record->GetColumnFormat(recordColumn);
  const size_t dot = format.find('.');
  if (dot == std::string::npos) return 0;
  int decimals = std::atoi(format.c_str() + dot + 1);
  if (format.find_first_of("eE", dot + 1) != std::string::npos) decimals += 5;
  return std::max(decimals, 0);
}

int CHvnPrintFile::GetColumnAlignment(int alignFlags, int type, UINT enumBase) {
  if (alignFlags & 1) return 0;
  if (alignFlags & 2) return 1;
  if (alignFlags & 4) return 2;
  return IsTextLike(type, enumBase) ? 0 : 1;
}

std::string CHvnPrintFile::WriteRecordCount(int count) const {
  std::string text;
  TvxCountrySettings().FormatInt(count, text, "%i", true, 0);
  return text;
}

void CHvnPrintFile::WriteGroupValue(int, int, CTvxDataCell&) {}

bool CHvnPrintFile::IncludeTableRow(int row, CTvxSpreadInfo* info) {
  CTvxDataSource* source = info ? info->GetRowSource() : nullptr;
  return source && source->IsRowPrinted(row, info);
}

// ---------------------------------------------------------------------------
// Groups

int CHvnPrintFile::AddGroup(CTvxSpreadInfo* info, UINT titleId, int level, UINT labelWidthText,
                            UINT symbolWidthText, UINT valueWidthText, UINT unitWidthText,
                            int options) {
  CTvxGroupInfo g;
  g.m_nId = m_nNextGroupId++;
  g.m_nTitleId = titleId;
  g.m_nLevel = level;
  g.m_nLabelWidthText = labelWidthText;
  g.m_nSymbolWidthText = symbolWidthText;
  g.m_nValueWidthText = valueWidthText;
  g.m_nUnitWidthText = unitWidthText;
  g.m_nOptions = options;
  g.m_pSpreadInfo = info;
  m_groups.push_back(std::move(g));
  return m_groups.back().m_nId;
}

void CHvnPrintFile::AddGroupColumn(int groupId, int column, UINT labelId, UINT symbolId,
                                   UINT unitId, UINT enumBase) {
  for (CTvxGroupInfo& g : m_groups) {
    if (g.m_nId != groupId) continue;
    g.m_columns.push_back({column, labelId, symbolId, unitId, enumBase});
    return;
  }
}

void CHvnPrintFile::WriteGroups() {
  std::vector<CTvxGroupInfo> groups;
  groups.swap(m_groups);
  std::erase_if(groups, [](const CTvxGroupInfo& g) {
    return !g.m_pSpreadInfo || !g.m_pSpreadInfo->GetRowSource();
  });
  if (groups.empty()) return;

  // Layout, group after group.
  bool numeric = false;
  std::vector<int> decimals(groups.size(), 0);
  for (size_t gi = 0; gi < groups.size(); ++gi) {
    CTvxGroupInfo& g = groups[gi];
    CTvxSpreadInfo* info = g.m_pSpreadInfo;
    if (gi == 0) g.m_nLabelTab = DefineTab(0, TVX_POS_COLUMN_INDENTED_LEFT, 0, 0);

    ResetMeasure(0);
    if (g.m_nLabelWidthText)
      MeasureTextId(0, TVX_RF_LABEL, g.m_nLabelWidthText, 2, kMeasureChars);
    else
      for (const CTvxGroupColInfo& c : g.m_columns)
        if (c.m_nLabelId) MeasureTextId(0, TVX_RF_LABEL, c.m_nLabelId, 2, kMeasureChars);
    g.m_nSymbolTab = TabAfterWidest(g.m_nLabelTab);

    ResetMeasure(0);
    if (g.m_nSymbolWidthText)
      MeasureTextId(0, TVX_RF_LABEL, g.m_nSymbolWidthText, 2, kMeasureChars);
    else
      for (const CTvxGroupColInfo& c : g.m_columns)
        if (c.m_nSymbolId) MeasureTextId(0, TVX_RF_LABEL, c.m_nSymbolId, 2, kMeasureChars);
    g.m_nValueStartTab = TabAfterWidest(g.m_nSymbolTab);

    int d = 0;
    for (const CTvxGroupColInfo& c : g.m_columns) d = std::max(d, GetCellDecimals(info, c.m_nColumn));
    decimals[gi] = d;
    ResetMeasure(0);
    for (const CTvxGroupColInfo& c : g.m_columns) {
      CTvxDataCell cell = info->GetCell(c.m_nColumn, 0);
      if (!cell.m_pRecord) continue;
      const int type = cell.GetType();
      if (!IsTextLike(type, c.m_nEnumBase)) numeric = true;
      std::string text;
      cell.GetText(text, TextFlags(type, c.m_nEnumBase), static_cast<int>(c.m_nEnumBase));
      if (d > 0) PadDecimals(text, d);
      MeasureText(0, TVX_RF_DATA, text.c_str(), 2, kMeasureChars);
    }
    g.m_nDecimalValueTab =
        d > 0 ? DefineDecimalTab(TVX_POS_MEASURED_0, g.m_nValueStartTab, TVX_RF_DATA, -2, d)
              : DefineTab(TVX_POS_MEASURED_0, g.m_nValueStartTab, TVX_RF_DATA, -2);
    if (g.m_nValueWidthText) {
      ResetMeasure(0);
      MeasureTextId(0, TVX_RF_DATA, g.m_nValueWidthText, 2, kMeasureChars);
    }
    g.m_nUnitTab = TabAfterWidest(g.m_nValueStartTab);

    if (gi + 1 < groups.size()) {
      ResetMeasure(0);
      if (g.m_nUnitWidthText)
        MeasureTextId(0, TVX_RF_LABEL, g.m_nUnitWidthText, 4, kMeasureChars);
      else
        for (const CTvxGroupColInfo& c : g.m_columns)
          if (c.m_nUnitId) MeasureTextId(0, TVX_RF_LABEL, c.m_nUnitId, 4, kMeasureChars);
      groups[gi + 1].m_nLabelTab = TabAfterWidest(g.m_nUnitTab);
    }
  }

  BeginKeepTogether(1, 0);
  std::vector<Heading> headings;
  for (const CTvxGroupInfo& g : groups)
    headings.push_back({g.m_nTitleId, g.m_nLevel, g.m_nOptions, g.m_nLabelTab});
  WriteBlockHeadings(headings);

  size_t rows = 0;
  for (const CTvxGroupInfo& g : groups) rows = std::max(rows, g.m_columns.size());
  bool firstRow = true;
  for (size_t row = 0; row < rows; ++row) {
    for (CTvxGroupInfo& g : groups) {
      if (row >= g.m_columns.size()) continue;
      const CTvxGroupColInfo& c = g.m_columns[row];
      CTvxDataCell cell = g.m_pSpreadInfo->GetCell(c.m_nColumn, 0);
      if (!cell.m_pRecord) continue;
      SelectTextFont(TVX_RF_LABEL);
      if (firstRow) Blank(TVX_RB_PARAGRAPH);
      firstRow = false;
      WriteGroupValue(g.m_nId, c.m_nColumn, cell);
      if (c.m_nLabelId) WriteTabTextId(c.m_nLabelId, g.m_nLabelTab, 0);
      if (c.m_nSymbolId) WriteTabTextId(c.m_nSymbolId, g.m_nSymbolTab, 0);
      if (c.m_nUnitId) WriteTabTextId(c.m_nUnitId, g.m_nUnitTab, 0);
      SelectTextFont(TVX_RF_DATA);
      const bool marked = cell.IsRatioExceeded();
      if (marked) SetBkColor(TvxGetMarkedBackColour(), false);
      const int type = cell.GetType();
      std::string text;
      cell.GetText(text, TextFlags(type, c.m_nEnumBase), static_cast<int>(c.m_nEnumBase));
      if (IsTextLike(type, c.m_nEnumBase)) {
        if (numeric)
          WriteTabText(text.c_str(), g.m_nDecimalValueTab, 1);
        else
          WriteTabText(text.c_str(), g.m_nValueStartTab, 0);
      } else {
        WriteTabText(text.c_str(), g.m_nDecimalValueTab, 1);
      }
      if (marked) SetBkColor(TvxGetWindowColour(), false);
      FlushPendingFigure();
    }
    if (row == 0) WriteOpcode(OP_EndKeepTogether);
    NewLine();
  }

  WriteOpcode(OP_EndKeepTogether);
  for (const CTvxGroupInfo& g : groups) {
    // Every tab of the group, so that none outlives it in the player.
    for (int tab : {g.m_nLabelTab, g.m_nSymbolTab, g.m_nValueStartTab, g.m_nDecimalValueTab,
                    g.m_nUnitTab})
      DeleteTab(tab);
  }
}

// ---------------------------------------------------------------------------
// Tables

int CHvnPrintFile::AddTable(CTvxSpreadInfo* info, UINT titleId, int level,
                            UINT rowNumberHeadingId, int rowNumberHeadingLine, int symbolLine,
                            int options) {
  CTvxTableInfo t;
  t.m_nId = m_nNextTableId++;
  t.m_nTitleId = titleId;
  t.m_nLevel = level;
  t.m_nRowNumberHeadingId = rowNumberHeadingId;
  t.m_nRowNumberHeadingLine = rowNumberHeadingLine;
  t.m_nSymbolLine = std::clamp(symbolLine, 0, 2);
  t.m_nOptions = options;
  t.m_pSpreadInfo = info;
  m_tables.push_back(std::move(t));
  return m_tables.back().m_nId;
}

void CHvnPrintFile::AddTableColumn(int tableId, int column, UINT explanationId, UINT heading0,
                                   UINT heading1, UINT heading2, UINT widthText, UINT enumBase,
                                   int alignFlags) {
  for (CTvxTableInfo& t : m_tables) {
    if (t.m_nId != tableId) continue;
    CTvxTableColInfo c;
    c.m_nColumn = column;
    c.m_nExplanationId = explanationId;
    c.m_nHeadingIds[0] = heading0;
    c.m_nHeadingIds[1] = heading1;
    c.m_nHeadingIds[2] = heading2;
    c.m_nWidthText = widthText;
    c.m_nEnumBase = enumBase;
    c.m_nAlignFlags = alignFlags;
    for (int line = 0; line < 3; ++line)
      if (c.m_nHeadingIds[line]) t.m_bHeadingLine[line] = true;
    t.m_columns.push_back(c);
    return;
  }
}

void CHvnPrintFile::DefineTableTabs(CTvxTableInfo& t) {
  CTvxSpreadInfo* info = t.m_pSpreadInfo;
  int previousStart = -1;
  for (size_t ci = 0; ci < t.m_columns.size(); ++ci) {
    CTvxTableColInfo& c = t.m_columns[ci];
    if (ci == 0) {
      if (t.m_nOptions & kRowNumbers) {
        ResetMeasure(1);
        if (t.m_nRowNumberHeadingId)
          MeasureTextId(1, TVX_RF_TABLE_HEAD, t.m_nRowNumberHeadingId, 1, kMeasureChars);
        else
          // The widest row number printed is the record count itself.
          MeasureText(1, TVX_RF_DATA, WriteRecordCount(info->GetRowCount()).c_str(), 1,
                      kMeasureChars);
        c.m_nStartTab = DefineTab(TVX_POS_MEASURED_1, t.m_nLeftTab, 0, 0);
      } else {
        c.m_nStartTab = t.m_nLeftTab;
      }
    } else {
      c.m_nStartTab = DefineTab(TVX_POS_MEASURED_2, previousStart, 0, 0);
    }
    previousStart = c.m_nStartTab;

    CTvxDataCell linked = info->FindLinkedCell(c.m_nColumn);
    const int type = linked.m_pRecord ? linked.GetType() : TVX_COL_STRING;
    ResetMeasure(2);
    if (c.m_nWidthText) {
      // A width text stands for the widest value.
      MeasureTextId(2, TVX_RF_DATA, c.m_nWidthText, 1, kMeasureChars);
    } else {
      std::string shortest, longest;
      if (linked.m_pRecord)
        info->GetColumnTextRange(c.m_nColumn, shortest, longest, TextFlags(type, c.m_nEnumBase),
                                 static_cast<int>(c.m_nEnumBase));
      MeasureText(2, TVX_RF_DATA, shortest.c_str(), 1, kMeasureChars);
      MeasureText(2, TVX_RF_DATA, longest.c_str(), 1, kMeasureChars);
    }
    MeasureText(2, TVX_RF_DATA, kLeastColumnText, 1, kMeasureChars);
    for (UINT id : c.m_nHeadingIds)
      if (id && !TvxLoadString(id).empty())
        MeasureTextId(2, TVX_RF_TABLE_HEAD, id, 1, kMeasureChars);

    c.m_nAlignment = GetColumnAlignment(c.m_nAlignFlags, type, c.m_nEnumBase);
    // Right-aligned text ends at the column's right edge; left and centred
    // text starts at its left edge (a centre would need half a width, which
    // only the player knows).
    const int position = c.m_nAlignment == 1 ? TVX_POS_MEASURED_2 : 0;
    if (c.m_nAlignment == 2) c.m_nAlignment = 0;
    const bool wordType = IsTextLike(type, c.m_nEnumBase);
    c.m_nHeadingTab = DefineTab(position, c.m_nStartTab, wordType ? TVX_RF_DATA : 0, wordType ? 1 : 0);
    const int d = (type == TVX_COL_FLOAT || type == TVX_COL_DOUBLE) ? GetCellDecimals(info, c.m_nColumn) : 0;
    c.m_nValueTab = d > 0 ? DefineDecimalTab(position, c.m_nStartTab, TVX_RF_DATA, 0, d) : c.m_nHeadingTab;
  }
  t.m_nRightTab = DefineTab(TVX_POS_MEASURED_2, previousStart >= 0 ? previousStart : t.m_nLeftTab, 0, 0);
}

void CHvnPrintFile::WriteTables() {
  std::vector<CTvxTableInfo> tables;
  tables.swap(m_tables);
  std::erase_if(tables, [](const CTvxTableInfo& t) {
    return !t.m_pSpreadInfo || t.m_pSpreadInfo->GetRowCount() <= 0;
  });
  if (tables.empty()) return;

  auto symbolText = [](const CTvxTableInfo& t, const CTvxTableColInfo& c) {
    return TvxLoadString(c.m_nHeadingIds[t.m_nSymbolLine]);
  };
  auto explanationText = [](const CTvxTableColInfo& c) {
    return ": " + TvxLoadString(c.m_nExplanationId);
  };
  auto explains = [this](const CTvxTableInfo& t) {
    return m_bExplanations && !(t.m_nOptions & kNoExplanations);
  };

  for (size_t ti = 0; ti < tables.size(); ++ti) {
    CTvxTableInfo& t = tables[ti];
    if (ti == 0) {
      t.m_nLeftTab = DefineTab(0, TVX_POS_COLUMN_INDENTED_LEFT, 0, 0);
    } else {
      const CTvxTableInfo& p = tables[ti - 1];
      ResetMeasure(0);
      if (p.m_nTitleId) {
        const int font = (p.m_nOptions & kNumberedHeading) && p.m_nLevel == 0 ? TVX_RF_CHAPTER1
                                                                               : TVX_RF_CHAPTER2;
        MeasureTextId(0, font, p.m_nTitleId, 4, kMeasureChars);
      }
      MeasureTabSpan(0, TVX_RF_DATA, p.m_nLeftTab, p.m_nRightTab, 4, kMeasureChars);
      if (explains(p))
        for (const CTvxTableColInfo& c : p.m_columns)
          MeasureText(0, TVX_RF_EXPLANATION, explanationText(c).c_str(), p.m_nExplanationTab,
                      kMeasureFromTab);
      t.m_nLeftTab = TabAfterWidest(p.m_nLeftTab);
    }
    DefineTableTabs(t);
    if (m_bExplanations) {
      ResetMeasure(0);
      for (const CTvxTableColInfo& c : t.m_columns)
        MeasureText(0, TVX_RF_EXPLANATION, symbolText(t, c).c_str(), 1, kMeasureChars);
      t.m_nExplanationTab = TabAfterWidest(t.m_nLeftTab);
    }
  }

  BeginKeepTogether(1, 0);
  std::vector<Heading> headings;
  for (const CTvxTableInfo& t : tables)
    headings.push_back({t.m_nTitleId, t.m_nLevel, t.m_nOptions, t.m_nLeftTab});
  WriteBlockHeadings(headings);

  // Heading lines.
  bool headStarted = false;
  for (int line = 0; line < 3; ++line) {
    bool written = false;
    for (const CTvxTableInfo& t : tables) {
      const bool rowHeading = (t.m_nOptions & kRowNumbers) && t.m_nRowNumberHeadingId &&
                              t.m_nRowNumberHeadingLine == line;
      if (!t.m_bHeadingLine[line] && !rowHeading) continue;
      auto startHead = [&] {
        if (headStarted) return;
        if (m_bRepeatTableHeads) WriteOpcode(OP_BeginRepeatHeader);
        SelectTextFont(TVX_RF_TABLE_HEAD);
        Blank(TVX_RB_BEFORE_OTHER);
        headStarted = true;
      };
      if (rowHeading) {
        startHead();
        WriteTabTextId(t.m_nRowNumberHeadingId, t.m_nLeftTab, 0);
        written = true;
      }
      for (const CTvxTableColInfo& c : t.m_columns) {
        if (!c.m_nHeadingIds[line]) continue;
        startHead();
        WriteTabTextId(c.m_nHeadingIds[line], c.m_nHeadingTab, c.m_nAlignment);
        written = true;
      }
    }
    if (written) {
      FlushPendingFigure();
      NewLine();
    }
  }

  // Rows, interleaved.
  int rows = 0;
  for (const CTvxTableInfo& t : tables) rows = std::max(rows, t.m_pSpreadInfo->GetRowCount());
  bool bodyStarted = false;
  for (int row = 0; row < rows; ++row) {
    bool any = false;
    for (const CTvxTableInfo& t : tables) {
      CTvxSpreadInfo* info = t.m_pSpreadInfo;
      if (info->GetRowCount() <= row || !IncludeTableRow(row, info)) continue;
      if (!bodyStarted) {
        if (m_bRepeatTableHeads) WriteOpcode(OP_EndRepeatHeader);
        SelectTextFont(TVX_RF_DATA);
        Blank(TVX_RB_TABLE_BODY);
        bodyStarted = true;
      }
      if (t.m_nOptions & kRowNumbers) WriteTabNumber(row + 1, nullptr, t.m_nLeftTab, 0);
      for (const CTvxTableColInfo& c : t.m_columns) {
        CTvxDataCell cell = info->GetCell(c.m_nColumn, row);
        if (!cell.m_pRecord) continue;
        const bool marked = cell.IsRatioExceeded();
        if (marked) SetBkColor(TvxGetMarkedBackColour(), false);
        std::string text;
        cell.GetText(text, TextFlags(cell.GetType(), c.m_nEnumBase), static_cast<int>(c.m_nEnumBase));
        WriteTabText(text.c_str(), c.m_nValueTab, c.m_nAlignment);
        if (marked) SetBkColor(TvxGetWindowColour(), false);
      }
      FlushPendingFigure();
      any = true;
    }
    const bool more = std::any_of(tables.begin(), tables.end(), [row](const CTvxTableInfo& t) {
      return t.m_pSpreadInfo->GetRowCount() > row + 1;
    });
    if (m_bRepeatTableHeads && !more) {
      WriteOpcode(OP_EndRepeatHeader);
      WriteOpcode(OP_EndRepeat);
    }
    if (row == 0) WriteOpcode(OP_EndKeepTogether);
    if (any) NewLine();
  }
  if (m_bRepeatTableHeads) {
    WriteOpcode(OP_EndRepeatHeader);
    WriteOpcode(OP_EndRepeat);
  }
  WriteOpcode(OP_EndKeepTogether);

  // The first table's symbol explanations.
  const CTvxTableInfo& first = tables.front();
  if (explains(first)) {
    bool firstLine = true;
    for (const CTvxTableColInfo& c : first.m_columns) {
      SelectTextFont(TVX_RF_EXPLANATION);
      if (firstLine) Blank(TVX_RB_PARAGRAPH);
      firstLine = false;
      WriteTabText(symbolText(first, c).c_str(), first.m_nLeftTab, 0);
      WriteTabText(explanationText(c).c_str(), first.m_nExplanationTab, 0);
      NewLine();
    }
  }

  for (const CTvxTableInfo& t : tables) {
    std::vector<int> tabs{t.m_nLeftTab, t.m_nRightTab, t.m_nExplanationTab};
    for (const CTvxTableColInfo& c : t.m_columns)
      tabs.insert(tabs.end(), {c.m_nStartTab, c.m_nHeadingTab, c.m_nValueTab});
    std::vector<int> deleted;
    for (int tab : tabs) {
      if (tab < 0 || std::find(deleted.begin(), deleted.end(), tab) != deleted.end()) continue;
      DeleteTab(tab);
      deleted.push_back(tab);
    }
  }
}

// ---------------------------------------------------------------------------
// Figures

void CHvnPrintFile::WriteFigureStart(const PendingFigure& f) {
  CTvxPrintFile::BeginFigure(f.width, f.height, f.marginX, f.marginY, f.x0, f.y0, f.worldWidth,
                             f.worldHeight, f.flags | (m_bFigureFrames ? kFigureFrame : 0));
}

void CHvnPrintFile::BeginFigure(int width, int height, int marginX, int marginY, float x0,
                                float y0, float worldWidth, float worldHeight, int flags) {
  PendingFigure f{width, height, marginX, marginY, x0, y0, worldWidth, worldHeight, flags};
  if (flags & kDeferredFigure) {
    f.flags &= ~kDeferredFigure;
    m_pPendingFigure = std::make_unique<PendingFigure>(f);
    m_figureOrigin = CTvxPoint(x0, y0);
    return;
  }
  WriteFigureStart(f);
}

int CHvnPrintFile::GetWorldOrigin(CTvxPoint& origin) {
  origin = m_figureOrigin;
  return 1;
}

void CHvnPrintFile::BeforeDrawing() { FlushPendingFigure(); }

void CHvnPrintFile::FlushPendingFigure() {
  if (!m_pPendingFigure) return;
  // Dropped first: the figure start itself must not flush again.
  std::unique_ptr<PendingFigure> f = std::move(m_pPendingFigure);
  WriteFigureStart(*f);
}
