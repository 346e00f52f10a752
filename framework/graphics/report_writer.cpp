/*
 * Records a report's frame, chapter headings, figure starts and cell texts as opcodes in a print
 * file. Opening needs a page layout. BeginReport then turns that layout into margins, fonts,
 * blank-line counts, header and footer, and later calls rely on the font ids, main column and
 * flags set there. Figure starts may be held back until drawing begins. The static helpers work
 * out how a cell's text is padded, aligned and stripped of a meaningless minus sign.
 */
#include "framework/graphics/report_writer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "framework/graphics/report_writer_parts.h"
#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/ini_file.h"
#include "framework/records/page_layout.h"
#include "framework/records/record.h"
#include "framework/records/spread_info.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNCREATE(CHvnPrintFile, CTvxPrintFile)

using namespace tvx_report;

namespace {

constexpr const char* kContentsTitle = "Innholdsfortegnelse";

COLORREF DefaultMarkedBackColour() { return RGB(255, 127, 255); }
COLORREF DefaultWindowColour() { return RGB(255, 255, 255); }
// Neither pointer is ever null, since the setter swaps a null for the default. The getters below
// can therefore call through them without a test.
TvxColourQuery g_markedBackColour = DefaultMarkedBackColour;
TvxColourQuery g_windowColour = DefaultWindowColour;

// Whole units of a value read from a document, truncated toward zero; a
// damaged value (not a number, or beyond the range) gives 0 or the nearest
// limit instead of an undefined conversion.
int TruncateInRange(double value, int low, int high) {
  // This test must come first: every comparison with a NaN is false, so it would pass both range
  // checks and reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value <= low) return low;
  if (value >= high) return high;
  return static_cast<int>(value);
}

// Whole millimetres in tenths, held where the tenths still fit.
int MarginTenths(float millimetres) { return TruncateInRange(millimetres, INT_MIN / 10, INT_MAX / 10) * 10; }

}  // namespace

// Passing null for either query brings back its default, so a caller can replace one colour and
// leave the other at the built-in one.
void TvxSetReportColourQueries(TvxColourQuery markedBackColour, TvxColourQuery windowColour) {
  g_markedBackColour = markedBackColour ? markedBackColour : DefaultMarkedBackColour;
  g_windowColour = windowColour ? windowColour : DefaultWindowColour;
}
COLORREF TvxGetMarkedBackColour() { return g_markedBackColour(); }
COLORREF TvxGetWindowColour() { return g_windowColour(); }

CHvnPrintFile::CHvnPrintFile(int storageMode, int storageSize) : CTvxPrintFile(storageMode, storageSize) {}

// Pending groups, tables and the kept figure go with their vectors; the print
// file then closes and removes its temporary file.
CHvnPrintFile::~CHvnPrintFile() = default;

// The layout is checked before anything is opened, because the frame pieces run by BeginReport
// dereference m_pLayout without testing it.
bool CHvnPrintFile::Open(const char* path, int flags) {
  if (!m_pLayout) return false;
  return CTvxPrintFile::Open(path, flags);
}

// The order matters. WritePageSetup sets the pen width, main column and pending flags that the
// header and footer use, and WriteFonts fills the blank-line counts that Blank reads. A header
// written before them would have no column to select and no blank lines.
void CHvnPrintFile::BeginReport() {
  WritePageSetup();
  WriteFonts();
  WritePageHeader();
  WritePageFooter();
  WriteTitlePage();
  WriteTableOfContents();
}

// The list is empty until WriteFonts has run, so until then every position answers 0.
int CHvnPrintFile::GetBlankLines(int position) const {
  if (position < 0 || position >= static_cast<int>(m_blankLines.size())) return 0;
  return m_blankLines[static_cast<size_t>(position)];
}

void CHvnPrintFile::Blank(int position) { NewLines(GetBlankLines(position)); }

// Accumulator 0 is cleared on each call, so the widths of an earlier set do not widen this one.
// Callers follow up with TabAfterWidest, which places a tab by the same accumulator.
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
  // The two pending flags are used up by WriteDateAndPageNumber, while the other flags set here
  // keep their value for the whole report.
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
  // Fractions of a millimetre are dropped, not rounded: a margin of 15.9 becomes 15 and is passed
  // on as 150.
  SetMargin(3, MarginTenths(m_pLayout->m_bottomMargin));
  SetMargin(0, MarginTenths(m_pLayout->m_leftMargin));
  SetMargin(1, MarginTenths(m_pLayout->m_rightMargin));

  // The width is held as whole hundredths of the layout's unit, so 0.25 becomes 25. It has to be
  // set before the page frame below and the rules of header and footer, which all draw with it.
  m_nPenWidth = TruncateInRange(m_pLayout->m_penWidth1 * 100.0, INT_MIN, INT_MAX);
  if (m_bPageFrame) SetPageFrame(m_nPenWidth, 20, 20);

  // Tested here while the flag is still set; writing the header may clear it.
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
  // The larger of the two counts is used, so a layout with more records than the built-in kinds
  // gets its extra fonts defined too.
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
    // No id is passed, so the fonts must be defined in index order without skipping one; a gap
    // would shift the id of each later font.
    DefineFont(&lf, size, colour);
  }

  // Likewise the blank-line counts: the built-in count where a record is missing.
  CTvxRecordList& blanks = m_pLayout->GetBlankLineList();
  const int blankCount = std::max(blanks.GetCount(), TVX_BLANK_LINE_COUNT);
  m_blankLines.assign(static_cast<size_t>(blankCount), 0);
  for (int i = 0; i < blankCount; ++i) {
    auto* record = DynamicDowncast<CBlankeRecord>(blanks.GetRecord(i));
    // The built-in count depends on the record being absent, not on its value: a record that says
    // 0 keeps 0 blank lines.
    const int n = record ? record->GetCount() : TvxDefaultBlankLines(i);
    // The counts are 16-bit.
    m_blankLines[static_cast<size_t>(i)] = static_cast<int>(static_cast<short>(n));
  }
}

// Puts the date and page number on the header line being written, once. Each header line calls
// this before it ends, and the first call clears the flags, so the later calls add nothing. It
// leaves the header font selected and the alignment at 0.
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
    // Recorded as an opcode and not as text, since the page number differs from page to page while
    // the header is recorded once.
    WriteOpcode(OP_PageNumber);
    SetAlignment(0);
    m_bPageNumberPending = false;
  }
}

void CHvnPrintFile::WritePageHeader() {
  const LONG flags = m_pLayout->m_flags;
  // The page frame already draws a line at the top, so the rule is left out when there is a frame.
  // With no other header line asked for, the header then disappears too.
  const bool ruleBefore = Has(flags, TVX_PF_HEADER_RULE_BEFORE) && !m_bPageFrame;
  const LONG lines = TVX_PF_HEADER_COMPANY | TVX_PF_HEADER_PROJECT | TVX_PF_HEADER_DOCUMENT | TVX_PF_HEADER_MODULE |
                     TVX_PF_HEADER_CHAPTER | TVX_PF_HEADER_RULE_AFTER;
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
    // A text that is asked for but empty takes no line, and the date and page number wait for the
    // next line that does print.
    if (!Has(flags, t.bit) || t.text.empty()) continue;
    WriteText(t.text.c_str());
    WriteDateAndPageNumber();
    NewLine();
  }

  if (Has(flags, TVX_PF_HEADER_MODULE)) {
    // The label has to be measured before the tab is defined, because the tab stands after the
    // measured width.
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
  // Catches the case where no line above took the date and page number, for example when only a
  // rule is asked for or the chosen texts are empty. Otherwise the flags are already clear and
  // nothing is written.
  WriteDateAndPageNumber();
  Blank(TVX_RB_AFTER_HEADER);
  WriteOpcode(OP_EndPageHeader);
}

void CHvnPrintFile::WritePageFooter() {
  const LONG flags = m_pLayout->m_flags;
  const bool ruleAfter = Has(flags, TVX_PF_FOOTER_RULE_AFTER) && !m_bPageFrame;
  // The closing rule counts only when there is no page frame, so a layout asking for that rule
  // alone gets no footer at all when the frame is on.
  if (!Has(flags, TVX_PF_FOOTER_TEXT | TVX_PF_FOOTER_RULE_BEFORE | TVX_PF_FOOTER_DOCUMENT_ID) && !ruleAfter) return;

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
  // This line is ended even when the document has no path, so the footer keeps its height. An
  // empty footer text above, by contrast, takes no line.
  if (Has(flags, TVX_PF_FOOTER_DOCUMENT_ID)) {
    SetAlignment(1);
    WriteText(DocumentPath().c_str());
    SetAlignment(0);
    NewLine();
  }
  if (ruleAfter) HorizontalRule(TVX_POS_LEFT_MARGIN_LESS_GAP, TVX_POS_RIGHT_MARGIN_PLUS_GAP, m_nPenWidth, 0);
  WriteOpcode(OP_EndPageFooter);
}

void CHvnPrintFile::WriteTableOfContents() {
  if (!m_bContents) return;
  BeginTableOfContents(kContentsTitle, TVX_RF_CHAPTER1, TVX_RF_OTHER_HEADING, TVX_RF_LABEL, 0);
}

void CHvnPrintFile::WriteDocumentHeading() {
  // Unlike the opening pieces, this one tests the layout itself and does nothing without one.
  if (!m_pLayout || !Has(m_pLayout->m_flags, TVX_PF_LAST_PAGE_TEXT) || m_pLayout->m_lastPageText.empty()) return;
  WriteHeading(nullptr, -1, -1, 0);
  SelectTextFont(TVX_RF_LABEL);
  NewLine();
  Blank(TVX_RB_BEFORE_CHAPTER1);
  WriteText(m_pLayout->m_lastPageText.c_str());
  NewLine();
}

// ---------------------------------------------------------------------------
// Chapters

void CHvnPrintFile::WriteChapterId(UINT titleId, int level) { WriteChapter(TvxLoadString(titleId).c_str(), level); }

// Level 0 takes the first chapter font and spacing, and every other level shares the second. The
// blank lines come before the kept block opens, so the gap is not part of what is held together.
void CHvnPrintFile::WriteChapter(const char* title, int level) {
  SelectTextFont(level == 0 ? TVX_RF_CHAPTER1 : TVX_RF_CHAPTER2);
  Blank(level == 0 ? TVX_RB_BEFORE_CHAPTER1 : TVX_RB_BEFORE_CHAPTER2);
  // A heading never ends a page: it goes with the first block below it (a
  // kept block, a figure or its first lines) or moves to the next page.
  BeginKeepTogether(1, kChapterKeepLines);
  WriteHeading(title, level, -1, 0);
}

// The titles of blocks standing side by side share one line, each at its own tab. Only the first
// title written puts blank lines before it, since a second gap would push the next title down. If
// the first of three blocks has no title, the second makes the gap and the third joins its line.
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
  // The sign comes from the country settings. With a comma and n = 2, "3" becomes "3,00" and "3,5"
  // becomes "3,50", while "3,456" is left as it is because nothing is cut off.
  const std::string& sign = TvxCountrySettings().GetDecimalSeparator();
  // An empty sign would be found at the end of any text, so there would be no real place to count
  // decimals from.
  if (sign.empty()) return;
  size_t pos = text.rfind(sign);
  if (pos == std::string::npos) {
    text += sign;
    pos = text.size() - sign.size();
  }
  int digits = 0;
  // Starts just past the sign, so a text that has only now been given its sign counts 0 digits.
  // The cast is needed because isdigit is undefined for negative char values.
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
  // The lookup also fills recordColumn, the column's number within the record. The calls below
  // must use that one and not the view column.
  CTvxRecord* record = info->GetCellRecord(column, 0, recordColumn);
  if (!record || !record->GetColInfo(recordColumn)) return 0;
  const std::string format = record->GetColumnFormat(recordColumn);
  const size_t dot = format.find('.');
  if (dot == std::string::npos) return 0;
  // atoi stops at the first character that is not a digit, so "%.2f" gives 2, and "%.f" gives 0.
  int decimals = std::atoi(format.c_str() + dot + 1);
  // An exponent follows the decimals: "e", its sign and two digits.
  if (format.find_first_of("eE", dot + 1) != std::string::npos) decimals += 4;
  return std::max(decimals, 0);
}

int CHvnPrintFile::GetColumnAlignment(int alignFlags, int type, UINT enumBase) {
  // The bits are tested in the order left, right, centre, and the first one set wins: flags 6 give
  // right. Without any of them, text-like types go left and the others right.
  if (alignFlags & 1) return 0;
  if (alignFlags & 2) return 1;
  if (alignFlags & 4) return 2;
  return IsTextLike(type, enumBase) ? 0 : 1;
}

// Only answers the text and writes nothing to the print file, so the result can be used for
// measuring.
std::string CHvnPrintFile::WriteRecordCount(int count) const {
  std::string text;
  TvxCountrySettings().FormatInt(count, text, "%i", true, 0);
  return text;
}

// The base leaves the value alone. The cell comes by reference, so an override can change it.
void CHvnPrintFile::WriteGroupValue(int, int, CTvxDataCell&) {}

// A value over its ratio limit prints on the marked colour.
std::string CHvnPrintFile::WithoutNegativeZero(const std::string& text) {
  // The sign goes only if the rest holds at least one zero, no digit from 1 to 9 and no letter. So
  // "-0,00" becomes "0,00", while "-0,01", "-0 mm" and a lone "-" stay as they are.
  if (text.size() < 2 || text[0] != '-') return text;
  bool digit = false;
  for (size_t i = 1; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '0') {
      digit = true;
    } else if ((c >= '1' && c <= '9') || std::isalpha(c)) {
      return text;
    }
  }
  return digit ? text.substr(1) : text;
}

void CHvnPrintFile::WriteCellText(CTvxDataCell& cell, const std::string& text, int tab, int alignment) {
  // Asked once and kept, so that setting the background and putting it back always go together.
  // Afterwards the background is the window colour, whatever it was before the call.
  const bool marked = cell.IsRatioExceeded();
  if (marked) SetBkColor(TvxGetMarkedBackColour(), false);
  // A value that rounds to zero prints without a sign.
  WriteTabText(WithoutNegativeZero(text).c_str(), tab, alignment);
  if (marked) SetBkColor(TvxGetWindowColour(), false);
}

bool CHvnPrintFile::IncludeTableRow(int row, CTvxSpreadInfo* info) {
  CTvxDataSource* source = info ? info->GetRowSource() : nullptr;
  // Without a spread info or a row source the row is left out.
  return source && source->IsRowPrinted(row, info);
}

// ---------------------------------------------------------------------------
// Figures

void CHvnPrintFile::WriteFigureStart(const PendingFigure& f) {
  // A heading waits on its line until the line ends, while a figure takes the
  // line's place at once: end the heading's line so it prints above the figure.
  if (LastOpcode() == OP_Heading) NewLine();
  // The base class is named on purpose. An unqualified call would come back through the override
  // below, which calls this method again, without end.
  CTvxPrintFile::BeginFigure(f.width, f.height, f.marginX, f.marginY, f.x0, f.y0, f.worldWidth, f.worldHeight,
                             f.flags | (m_bFigureFrames ? kFigureFrame : 0));
}

// A deferred figure is only remembered here, and its start is recorded when FlushPendingFigure
// runs. If that never happens, the start is dropped with the object and no empty figure is left in
// the file.
void CHvnPrintFile::BeginFigure(int width, int height, int marginX, int marginY, float x0, float y0, float worldWidth,
                                float worldHeight, int flags) {
  PendingFigure f{width, height, marginX, marginY, x0, y0, worldWidth, worldHeight, flags};
  if (flags & kDeferredFigure) {
    // The deferral is this class's own matter, so its bit is removed before the flags are handed
    // to the base.
    f.flags &= ~kDeferredFigure;
    m_pPendingFigure = std::make_unique<PendingFigure>(f);
    // Origin and scale are noted at once, so they can be asked for while the start is still held
    // back.
    m_figureOrigin = CTvxPoint(x0, y0);
    NoteFigureScale(width, height, marginX, marginY, worldWidth, worldHeight, flags);
    return;
  }
  WriteFigureStart(f);
}

int CHvnPrintFile::GetWorldOrigin(CTvxPoint& origin) {
  origin = m_figureOrigin;
  return 1;
}

// Called ahead of drawing, so a held figure start lands in the file before the first thing drawn
// in it.
void CHvnPrintFile::BeforeDrawing() { FlushPendingFigure(); }

void CHvnPrintFile::FlushPendingFigure() {
  if (!m_pPendingFigure) return;
  // Dropped first: the figure start itself must not flush again.
  std::unique_ptr<PendingFigure> f = std::move(m_pPendingFigure);
  WriteFigureStart(*f);
}
