// The player's layout: the record dispatch, text in columns (wrapping,
// alignment, line feeds), tab stops, measuring, headings, rules, the page
// frame and figures replayed beside the text.
#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/graphics/client_mapping.h"
#include "framework/graphics/printer.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/codepage.h"

namespace {

// Ids beyond these are not taken from a file: a damaged id must not make the
// player allocate without bound.
constexpr int kMaxFontId = 255;

// WrapLine breaks a line after the last character for which this is false, so spaces, hyphens and
// points allow a break and accented letters do not. 0xD7 and 0xF7 are the multiplication and
// division signs, which sit inside the range of accented letters and are left out.
bool IsAlphaNumeric(BYTE c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  // Letters of Windows-1252.
  return c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A || c == 0x9C || c == 0x9E || c == 0x9F || c == 0xAA ||
         c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

}  // namespace

// ---------------------------------------------------------------------------
// Dispatch

int CTvxPrinter::Dispatch(std::int32_t opcode) {
  if (opcode < 0 || opcode >= TVX_PRINT_OPCODE_COUNT)
    TvxThrowArchiveException(CArchiveException::badIndex, m_pFile ? m_pFile->GetFilePath() : std::string());
  if (opcode == OP_Text) {
    std::string utf8;
    if (!m_pReader->ReadTextRun(utf8)) ReadOperands(opcode);  // throws with the reader's cause
    m_run = TvxUtf8ToAnsi(utf8);
    // The run is kept in a member, not a local, so that what is left of it survives when
    // PlayTextRun stops at the end of a page.
    m_bRunPending = true;
    // Text waiting at a tab is settled after the whole run is in the line. When the run stops
    // early the 0 goes straight back and the tab text stays unsettled.
    return PlayTextRun() ? SettleTabText() : 0;
  }
  ReadOperands(opcode);
  switch (opcode) {
    case OP_End: return OnEndOfRecords();
    case OP_DefineColumn: DefineColumn(Int(0), Int(1), Int(2), Int(3)); return 1;
    case OP_DefineColumnFitText: {
      CTvxFontData* font = FontById(Int(1));
      const int width = font ? font->TextWidth(TvxUtf8ToAnsi(Str(0))) : 0;
      // Device pixels become tenths of a millimetre, the unit DefineColumn takes, with 2540
      // hundredths of a millimetre to the inch. A width of 300 at 600 pixels per inch gives 300 *
      // 2540 / 600 = 1270, then 127, which is 12.7 mm. The long long keeps the product from
      // overflowing.
      const int tenths =
          m_nLogPixelsX ? static_cast<int>(static_cast<long long>(width) * 2540 / m_nLogPixelsX / 10) : 0;
      DefineColumn(Int(0), Int(1), tenths + Int(2), Int(3));
      return 1;
    }
    case OP_DeleteColumn:
      m_columns.erase(Int(0));
      // With no column selected Col() finds nothing, and PutChar drops text until a column is
      // selected again.
      if (m_nCurrentColumn == Int(0)) m_nCurrentColumn = -1;
      return 1;
    case OP_DefineTab: DefineTab(Int(0), Int(1), Int(2), Int(3), Int(4), 0, 0); return 1;
    case OP_DefineDecimalTab: DefineTab(Int(0), Int(1), Int(2), Int(3), Int(4), Int(5), 1); return 1;
    case OP_DeleteTab: m_tabs.erase(Int(0)); return 1;
    case OP_DefineFont: OnDefineFont(Int(0), m_record.font, Int(1), static_cast<COLORREF>(Int(2))); return 1;
    case OP_BeginTableOfContents: OnBeginTableOfContents(); return 1;
    case OP_ChapterPageBreak: m_bChapterPageBreak = Int(0) ? 1 : 0; return 1;
    case OP_SetMargin: OnSetMargin(Int(0), Int(1)); return 1;
    case OP_SetFirstPageNumber: m_nFirstPageNumber = Int(0); return 1;
    case OP_SetPageNumberPrefix: m_strPrefix = TvxUtf8ToAnsi(Str(0)); return 1;
    case OP_SelectColumn:
      // An id that was never defined leaves the current column as it is.
      if (m_columns.count(Int(0))) m_nCurrentColumn = Int(0);
      return 1;
    case OP_SetIndent:
      if (CTvxTextColInfo* col = Col()) (Int(0) == 0 ? col->m_nLeftIndent : col->m_nRightIndent) = TenthsToX(Int(1));
      return 1;
    case OP_SetWrapMode:
      if (CTvxTextColInfo* col = Col(); col && Int(0) >= 0 && Int(0) <= 2) col->m_nWrapMode = static_cast<BYTE>(Int(0));
      return 1;
    case OP_SetAlignment:
      if (CTvxTextColInfo* col = Col(); col && Int(0) >= 0 && Int(0) <= 2) {
        // The waiting line was set under the old alignment and must go out with it. If that ends
        // the page, the return comes before the change, so the line keeps its alignment.
        if (!FlushColumn(col, true)) return 0;
        col->m_nAlignment = static_cast<BYTE>(Int(0));
      }
      return 1;
    case OP_SelectTextFont:
      if (CTvxTextColInfo* col = Col(); col && FontById(Int(0))) {
        // The id fits a BYTE because OnDefineFont takes none above kMaxFontId. AddChar relies on
        // the same limit when it packs the id into the upper half of a WORD.
        col->m_nFontId = static_cast<BYTE>(Int(0));
        col->m_pFont = FontById(Int(0));
      }
      // A font change counts as continuing the line in NextRecordContinuesLine, so text waiting at
      // a tab was held back for this record. The question is asked again here, now about the
      // record after it.
      return SettleTabText();
    case OP_BeginRepeatHeader: return OnBeginRepeat();
    case OP_EndRepeatHeader: return OnEndRepeat();
    case OP_EndRepeat: m_repeat = RepeatBlock{}; return 1;
    case OP_BeginPageHeader: return OnRecordDefinition(true);
    case OP_EndPageHeader: return OnEndDefinition(true);
    case OP_BeginPageFooter: return OnRecordDefinition(false);
    case OP_EndPageFooter: return OnEndDefinition(false);
    case OP_BeginKeepTogether: return OnBeginKeepTogether(Int(0), Int(1));
    case OP_EndKeepTogether: return OnEndKeepTogether();
    case OP_BeginFigure: return BeginFigure();
    case OP_EndFigure: return EndFigure();
    case OP_OutputOn: m_bOutput = 1; return 1;
    case OP_OutputOff: m_bOutput = 0; return 1;
    case OP_NewLines: return NewLines(Int(0));
    case OP_NewPage: return NewPage(true);
    case OP_PageNumber: return OnPageNumber();
    case OP_Heading: return OnHeading();
    case OP_HeadingTextAtTab: return PutTabText(m_strHeading, Int(0), Int(1));
    case OP_TextAtTab: return PutTabText(TvxUtf8ToAnsi(Str(0)), Int(0), Int(1));
    case OP_ResetMeasure:
      if (Int(0) >= 0 && Int(0) <= 2) m_measures[Int(0)] = Measure{};
      return 1;
    case OP_MeasureText: MeasureText(Int(0), Int(1), TvxUtf8ToAnsi(Str(0)), Int(2), Int(3)); return 1;
    case OP_MeasureTabSpan: MeasureTabSpan(Int(0), Int(1), Int(2), Int(3), Int(4), Int(5)); return 1;
    case OP_HorizontalRule:
      if (!EnsurePageStarted()) return 0;
      HorizontalRule(Int(1), Int(2), Int(3));
      return 1;
    case OP_PageFrame: SetPageFrame(Int(0), Int(1), Int(2)); return 1;
    default: break;
  }
  // Drawing opcodes are numbered from OP_SetMapMode upwards, and the reserved one inside that
  // range must not reach the figure code.
  if (opcode >= OP_SetMapMode && opcode != OP_HorizontalRule && opcode != OP_Reserved102 && opcode != OP_PageFrame)
    return PlayDrawingRecord(opcode);
  // The reserved records and the comment: read and passed over.
  return 1;
}

// ---------------------------------------------------------------------------
// Definitions

CTvxTextColInfo* CTvxPrinter::Col() {
  // Gives null when no column is selected. The result depends on m_nCopyIndex as well as on the
  // selected id, so callers fetch it again after a step that may have started a new page.
  auto it = m_columns.find(m_nCurrentColumn);
  if (it == m_columns.end()) return nullptr;
  return it->second->GetColumnForMode(m_nCopyIndex);
}

// Null stands both for an id out of range and for a slot that was skipped when a higher id was
// defined first. Callers that need a font fall back to m_pDefaultFont.
CTvxFontData* CTvxPrinter::FontById(int id) {
  if (id < 0 || id >= static_cast<int>(m_fonts.size())) return nullptr;
  return m_fonts[static_cast<size_t>(id)].get();
}

CTvxFontData* CTvxPrinter::ColFont(CTvxTextColInfo* col) {
  if (col && col->m_pFont) return col->m_pFont;
  return m_pDefaultFont.get();
}

void CTvxPrinter::OnDefineFont(int id, const LOGFONT& font, int size, COLORREF colour) {
  // A font is made once; a slot left empty (a font defined further on in the
  // file was met first, in a block played out of order) is filled.
  if (!m_pDevice || id < 0 || id > kMaxFontId || FontById(id)) return;
  LOGFONT lf = font;
  lf.lfHeight = FontHeight(size);
  // Growing the vector leaves empty slots below the new id. It moves the owning pointers but not
  // the fonts, so the m_pFont held by a column stays valid.
  if (id >= static_cast<int>(m_fonts.size())) m_fonts.resize(static_cast<size_t>(id) + 1);
  m_fonts[static_cast<size_t>(id)] = std::make_unique<CTvxFontData>(*m_pDevice, lf, colour);
}

// The first definition of an id wins and a repeated one is ignored, so columns keep their place
// when the same records are played again. Positions are fixed here from the margins and columns
// known at this moment; a later change of margin does not move them.
void CTvxPrinter::DefineColumn(int id, int left, int width, int relativeTo) {
  if (m_columns.count(id)) return;
  int x = TenthsToX(left);
  if (relativeTo >= 0) {
    auto it = m_columns.find(relativeTo);
    // The offset counts from the right edge of the other column. With that column at 200 and 500
    // wide, an offset of 20 gives 720. An unknown id adds nothing and the position counts from 0.
    if (it != m_columns.end()) x += it->second->Body()->m_nLeft + it->second->Body()->m_nWidth;
  } else if (relativeTo == TVX_POS_LEFT_MARGIN) {
    x += m_nMarginLeft;
  }
  int w;
  if (width == TVX_POS_PRINTABLE_RIGHT)
    w = m_nHorzRes - x;
  else if (width == TVX_POS_RIGHT_MARGIN)
    w = m_nHorzRes - m_nMarginRight - x;
  else
    w = TenthsToX(width);
  auto pointers = std::make_unique<CTvxColPointers>();
  pointers->Body()->m_nLeft = x;
  pointers->Body()->m_nWidth = w;
  // The first column defined becomes the current one, so text can follow without a SelectColumn
  // record.
  if (m_columns.empty()) m_nCurrentColumn = id;
  m_columns[id] = std::move(pointers);
}

// Builds the position in steps: a base, an offset from the current column or another tab, a number
// of average characters, then room for decimals. As with columns, an id already defined is left
// alone.
void CTvxPrinter::DefineTab(int id, int position, int relativeTo, int fontId, int charCount, int decimals, int kind) {
  if (m_tabs.count(id)) return;
  long long x = 0;
  // A negative position in the measured range picks a slot of m_measures, counting down from
  // TVX_POS_MEASURED_0, and takes its largest width. This means the texts must be measured before
  // the tab is defined. Other negative values leave the base at 0.
  if (position >= 0)
    x = TenthsToX(position);
  else if (position >= TVX_POS_MEASURED_2 && position <= TVX_POS_MEASURED_0)
    x = m_measures[TVX_POS_MEASURED_0 - position].largest;
  CTvxTextColInfo* col = Col();
  if (col) {
    switch (relativeTo) {
      case TVX_POS_COLUMN_RIGHT: x += col->m_nLeft + col->m_nWidth; break;
      case TVX_POS_COLUMN_LEFT: x += col->m_nLeft; break;
      case TVX_POS_COLUMN_INDENTED_RIGHT: x += col->m_nLeft + col->m_nWidth - col->m_nRightIndent; break;
      case TVX_POS_COLUMN_INDENTED_LEFT: x += col->m_nLeft + col->m_nLeftIndent; break;
      default: break;
    }
  }
  if (relativeTo >= 0) {
    auto it = m_tabs.find(relativeTo);
    if (it != m_tabs.end()) x += it->second.m_nPosition;
  }
  CTvxFontData* font = FontById(fontId);
  if (!font) font = m_pDefaultFont.get();
  if (charCount != 0 && font) x += static_cast<long long>(charCount) * font->GetMetrics().tmAveCharWidth;
  // Moves the stop left to where the decimal sign begins, so that the last decimal ends at the
  // position asked for. With x = 1000, a sign 10 wide, digits 20 wide and 2 decimals, the stop is
  // 1000 - (10 + 40) = 950.
  if (decimals != 0 && font) {
    const char sign = m_header.decimalSign ? m_header.decimalSign : ',';
    x -= font->CharWidth(static_cast<BYTE>(sign)) + static_cast<long long>(decimals) * font->CharWidth('0');
  }
  m_tabs[id] = CTvxTabData{TvxClampPosition(x), decimals, kind};
}

// Margins come in measured from the edge of the paper and are stored from the edge of the
// printable area. A margin of 472 pixels with a border of 100 is kept as 372. One that falls
// inside the unprintable border is ignored and the old margin stays.
void CTvxPrinter::OnSetMargin(int side, int value) {
  const bool horizontal = side == 0 || side == 1;
  const int converted = horizontal ? TenthsToX(value) : TenthsToY(value);
  const int border = side == 0   ? m_nBorderLeft
                     : side == 1 ? m_nBorderRight
                     : side == 2 ? m_nBorderTop
                                 : m_nBorderBottom;
  if (converted < border) return;
  int* margin[] = {&m_nMarginLeft, &m_nMarginRight, &m_nMarginTop, &m_nMarginBottom};
  if (side >= 0 && side <= 3) *margin[side] = converted - border;
}

// ---------------------------------------------------------------------------
// Characters and lines

int CTvxPrinter::PlayTextRun() {
  // Characters are taken one at a time, so that a run that a page ends in
  // goes on at the top of the next page.
  while (!m_run.empty()) {
    const BYTE c = static_cast<BYTE>(m_run.front());
    // The character leaves the run before it is put, because a wrap that ends the page returns 0
    // with the character already in the line. Putting it again on the next page would double it.
    m_run.erase(0, 1);
    if (!PutChar(c, 1)) {
      // Nothing is pending when the page ended on the last character of the run.
      m_bRunPending = !m_run.empty();
      return 0;
    }
  }
  m_bRunPending = false;
  return 1;
}

int CTvxPrinter::PutString(const std::string& ansi, int flag) {
  for (char c : ansi)
    if (!PutChar(static_cast<BYTE>(c), flag)) return 0;
  return 1;
}

// Ascent and descent grow separately to the largest seen in the line, so mixed fonts share one
// baseline. A font with 100 above and 20 below followed by one with 70 and 25 gives a line height
// of 100 + 25 = 125.
void CTvxPrinter::UpdateMetrics(CTvxTextColInfo* col, CTvxFontData* font) {
  if (!font) return;
  const CTvxFontMetrics& tm = font->GetMetrics();
  col->m_nAscentPart = std::max<int>(col->m_nAscentPart, tm.tmAscent + tm.tmInternalLeading + tm.tmExternalLeading);
  col->m_nDescent = std::max<int>(col->m_nDescent, tm.tmDescent);
  col->m_nLineHeight = col->m_nAscentPart + col->m_nDescent;
}

void CTvxPrinter::AddChar(CTvxTextColInfo* col, BYTE c, int flag, int width, CTvxFontData* font, int fontId) {
  if (col->m_line.empty()) {
    col->m_nLineWidth = 0;
    // The height of the former line is dropped at the first character of a new line, or when the
    // caller sets flag. Parts put at tabs pass 0, so a part lower than its neighbour on the same
    // line does not shrink the line.
    if (col->m_bNewLine || flag) {
      col->m_nAscentPart = col->m_nDescent = col->m_nLineHeight = 0;
      col->m_bNewLine = 0;
    }
  }
  // Font id in the upper byte, character in the lower: font 3 with 'A' (65) is stored as 833.
  // FlushLine and WrapLine take the two apart again.
  col->m_line.push_back(static_cast<WORD>((fontId & 0xFF) * 256 + c));
  col->m_nLineWidth += width;
  UpdateMetrics(col, font);
}

// Returns 0 when the page ended, in which case the caller must stop feeding text. Tabs and
// carriage returns are swallowed; line feeds and form feeds become layout steps.
int CTvxPrinter::PutChar(BYTE c, int flag) {
  if (!EnsurePageStarted()) return 0;
  if (c == '\t' || c == '\r') return 1;
  if (c == '\n') return NewLine(true);
  if (c == '\f') return NewPage(true);
  CTvxTextColInfo* col = Col();
  if (!col) return 1;
  CTvxFontData* font = ColFont(col);
  const int width = font ? font->CharWidth(c) : 0;
  int result = 1;
  // A line that fills the column exactly still fits. In a column 1000 wide with indents of 100 and
  // 50 there is room for 850, so 840 + 10 is taken and 840 + 11 wraps.
  if (col->m_nWidth - col->m_nRightIndent - col->m_nLeftIndent < col->m_nLineWidth + width) {
    // Without wrapping the character is dropped and the line stays open; a narrower one after it
    // may still find room.
    if (col->m_nWrapMode == 0) return 1;
    // The wrap may end the page; the character still belongs to the new line.
    result = WrapLine(col);
    // The wrap may have started a page, so the column and its font are looked up again before the
    // character is added.
    col = Col();
    if (!col) return result;
  }
  AddChar(col, c, flag, width, ColFont(col), col->m_nFontId);
  return result;
}

// Prints the line up to the break and carries the rest into the next line. Mode 2 breaks between
// words, the other wrapping mode right before the character that did not fit.
int CTvxPrinter::WrapLine(CTvxTextColInfo* col) {
  const size_t length = col->m_line.size();
  size_t breakAt = length;
  // A text at a tab too long for the column goes on from the column's edge.
  col->m_nTabPosition = -1;
  if (col->m_nWrapMode == 2 && length > 0) {
    size_t i = length;
    while (i > 0 && IsAlphaNumeric(static_cast<BYTE>(col->m_line[i - 1] & 0xFF))) --i;
    // i is one past the last character that is not alphanumeric.
    if (i > 0 && i < length) breakAt = i;
  }
  if (!OutputLine(col, static_cast<int>(breakAt))) return 0;
  // The rest must be copied before the line is cleared, as it lives in the same vector.
  const std::vector<WORD> rest(col->m_line.begin() + static_cast<long>(breakAt), col->m_line.end());
  col->m_line.clear();
  col->m_nLineWidth = 0;
  col->m_nLineHeight = 0;
  col->m_nAscentPart = 0;
  col->m_nDescent = 0;
  for (WORD w : rest) {
    CTvxFontData* font = FontById(w >> 8);
    if (!font) font = m_pDefaultFont.get();
    const BYTE c = static_cast<BYTE>(w & 0xFF);
    // Going through AddChar again rebuilds width and height from the carried characters alone. The
    // font of each character comes from its stored id, not from the column's present font.
    AddChar(col, c, 0, font ? font->CharWidth(c) : 0, font, w >> 8);
  }
  // The carried text is already in the line, so this line feed moves down without flushing it.
  return NewLine(false);
}

// For a column at 100, 1000 wide, with a right indent of 50 and a line of 300, right alignment
// gives 100 + 1000 - 300 - 50 = 750 and centring gives 100 + (1000 - 300 - 50) / 2 = 425. The
// current m_nLineWidth is used, so the line must not be cleared before.
int CTvxPrinter::GetAlignedX(const CTvxTextColInfo* col) const {
  switch (col->m_nAlignment) {
    case 1: return col->m_nLeft + col->m_nWidth - col->m_nLineWidth - col->m_nRightIndent;
    case 2:
      return col->m_nLeft + col->m_nLeftIndent +
             (col->m_nWidth - col->m_nLineWidth - col->m_nRightIndent - col->m_nLeftIndent) / 2;
    default: return col->m_nLeft + col->m_nLeftIndent;
  }
}

// A tab position set by PutTabText takes precedence over the column's alignment. The line then
// starts at the tab, ends there (1) or is centred on it (2).
int CTvxPrinter::OutputLine(CTvxTextColInfo* col, int n) {
  if (col->m_nTabPosition >= 0) {
    int x = col->m_nTabPosition;
    if (col->m_nTabAlignment == 1)
      x -= col->m_nLineWidth;
    else if (col->m_nTabAlignment == 2)
      x -= col->m_nLineWidth / 2;
    return FlushLine(col, n, x);
  }
  int x = GetAlignedX(col);
  // A long left text (a header's document title) would reach under the
  // centred date or the page number: these then follow it, two spaces on.
  if (col->m_nAlignment != 0 && col->m_nDrawnY == col->m_nY && col->m_nDrawnPage == m_nPage) {
    CTvxFontData* font = ColFont(col);
    const int gap = font ? 2 * font->CharWidth(' ') : 0;
    // The text is pushed to the right only if it would come too close. If the earlier text ended
    // at 900 and a space is 12 wide, an x of 850 becomes 924, while an x of 1000 stays.
    x = std::max(x, col->m_nDrawnRight + gap);
  }
  return FlushLine(col, n, x);
}

// Prints the first n characters from x on, but does not clear the line; FlushColumn and WrapLine
// do that. Returns 0 when the page ended before the line was printed, with the line still in the
// column.
int CTvxPrinter::FlushLine(CTvxTextColInfo* col, int n, int x) {
  if (!LineFits(col)) {
    if (!NewPage(false)) return 0;
    col = Col();
    if (!col) return 1;
  }
  // A measuring pass stops here, so it neither prints nor writes to the table of contents.
  if (IsMeasuring()) return 1;
  // Comes after the change of page above, so the entry goes with the page the heading really lands
  // on, and before the test of CanDraw, so that it does not depend on the page being drawn.
  if (m_nMode == modeRunning) WriteContentsEntry();
  if (IsRecording() || !CanDraw() || n <= 0) return 1;
  // Text is placed by its baseline, which lets runs in different sizes stand level.
  const int baseline = GetTop() + col->m_nY + col->m_nAscentPart;
  const int count = std::min<int>(n, static_cast<int>(col->m_line.size()));
  int i = 0;
  while (i < count) {
    const int fontId = col->m_line[static_cast<size_t>(i)] >> 8;
    std::string run;
    // Neighbouring characters in one font go out as a single run. i moves on here even when no
    // font is found below, so the outer loop always ends.
    while (i < count && (col->m_line[static_cast<size_t>(i)] >> 8) == fontId) {
      run += static_cast<char>(col->m_line[static_cast<size_t>(i)] & 0xFF);
      ++i;
    }
    CTvxFontData* font = FontById(fontId);
    if (!font) font = m_pDefaultFont.get();
    if (!font) continue;
    m_pDevice->TextOut(x, baseline, font->GetHandle(), font->GetColour(), font->ToUtf8(run));
    x += font->TextWidth(run);
  }
  // Remembers how far the text beside an open figure reaches; PlaceFigureBesideText uses it to
  // keep the figure clear of the text.
  if (col->m_pFigure) col->m_nTextRight = std::max(col->m_nTextRight, x);
  // These three let OutputLine see that something already stands on this line of this page.
  col->m_nDrawnRight = x;
  col->m_nDrawnY = col->m_nY;
  col->m_nDrawnPage = m_nPage;
  return 1;
}

// Empties the line, printing it first if asked. With print false it only clears, for text
// PutTabText has already put out with FlushLine.
int CTvxPrinter::FlushColumn(CTvxTextColInfo* col, bool print) {
  int result = 1;
  if (print && !col->m_line.empty()) result = OutputLine(col, static_cast<int>(col->m_line.size()));
  // The page may have ended: the line then waits for the next page.
  if (!result) return 0;
  col->m_line.clear();
  col->m_nLineWidth = 0;
  // The tab belongs to the line that has just gone out; left set, it would place the next line
  // there too.
  col->m_nTabPosition = -1;
  return 1;
}

// Works on the body or on the copy now being printed; a column without that copy is passed over.
// After a 0 it can be called again, since columns already flushed have empty lines and print
// nothing twice.
int CTvxPrinter::FlushAllColumns() {
  for (auto& [id, pointers] : m_columns) {
    CTvxTextColInfo* col = m_nCopyIndex == 0 ? pointers->Body() : pointers->Copy(m_nCopyIndex);
    if (col && !FlushColumn(col, true)) return 0;
  }
  return 1;
}

int CTvxPrinter::NewLines(int count) {
  CTvxTextColInfo* col = Col();
  if (!col || count <= 0) return 1;
  // Gives an empty line the height of the current font, so blank lines take up room.
  UpdateMetrics(col, ColFont(col));
  // More blank lines than a page takes end the page instead of filling pages
  // with nothing (a damaged file may ask for two thousand million).
  const long long height = std::max(col->m_nLineHeight, 1);
  const long long room = std::max<long long>(GetBottomLimit() - GetTop(), 0);
  // The one added is the line that crosses the foot of the page. With room for 6000 and lines of
  // 120 the limit is 51: a request for 60 ends the page, one for 51 is carried out in full.
  const int perPage = static_cast<int>(std::min<long long>(room / height + 1, INT_MAX));
  const bool endsPage = count > perPage;
  const int page = m_nPage;
  for (int i = 0; i < (endsPage ? perPage : count); ++i) {
    if (!NewLine(true)) return 0;
    // Once the page has changed the remaining blank lines are dropped, so the next page starts at
    // its top.
    if (endsPage && m_nPage != page) break;
  }
  return 1;
}

// Moves the column down by the height of the line just finished and then asks whether another line
// of that height would fit. While a kept block is measured the answer decides the block; otherwise
// it decides whether a new page starts.
int CTvxPrinter::NewLine(bool flush) {
  CTvxTextColInfo* col = Col();
  if (!col) return 1;
  UpdateMetrics(col, ColFont(col));
  // Read before the flush, because the column is fetched anew after it.
  const int height = col->m_nLineHeight;
  if (flush && !FlushColumn(col, true)) return 0;
  col = Col();
  if (!col) return 1;
  // Only a line that carries text counts for a kept heading: blank lines
  // under it would let it stay alone at the foot of the page.
  const bool text = !col->m_bNewLine;
  col->m_bNewLine = 1;
  col->m_nY += height;
  if (IsMeasuring() && m_nMode == modeRunning && text) {
    ++m_keep.counted;
    if (m_keep.lookingForFigure) ++m_keep.captionLines;
  }
  if (LineFits(col)) {
    if (!IsMeasuring()) return 1;
    if (m_keep.lookingForFigure) {
      // No figure under the heading's lines: they stay on this page.
      if (m_keep.captionLines > kFigureCaptionLines) return EndKeepMeasure(true);
    } else if (KeepHeadingHasItsLines()) {
      // The heading has enough lines to stay, but a figure may follow closely. From here on lines
      // count as caption lines until a figure comes or there are too many.
      m_keep.lookingForFigure = true;
    }
    return 1;
  }
  if (IsMeasuring()) {
    // The page is full before the heading has its lines, so the block does not stay on this page.
    if (!m_keep.lookingForFigure && !KeepHeadingHasItsLines()) return EndKeepMeasure(false);
    // With its lines in place the heading could stay, yet a figure just below may still draw it to
    // the next page. Measuring therefore goes on past the foot of the page, and overflowed makes
    // LineFits accept what follows.
    m_keep.lookingForFigure = m_keep.overflowed = true;
    return 1;
  }
  if (m_nMode == modeRunning) return NewPage(false);
  return 1;
}

// A line ending exactly at the limit fits: with a top of 200, a height of 120 and a limit of 6500,
// y may be 6180 but not 6181. In modes other than not started and running, such as while a header
// is played, nothing is held to the limit.
bool CTvxPrinter::LineFits(const CTvxTextColInfo* col) const {
  if (m_nMode != modeNotStarted && m_nMode != modeRunning) return true;
  if (IsMeasuring() && m_keep.overflowed) return true;
  return GetBottomLimit() >= static_cast<long long>(GetTop()) + col->m_nY + col->m_nLineHeight;
}

// Tests the whole height of the figure from the current line. It does not look at
// m_keep.overflowed as LineFits does, so BeginFigure checks that itself.
bool CTvxPrinter::FigureFits(const CTvxTextColInfo* col) const {
  if (m_nMode != modeNotStarted && m_nMode != modeRunning) return true;
  const int height = col->m_pFigure ? col->m_pFigure->GetMapping().GetAreaHeight() : 0;
  return GetBottomLimit() >= static_cast<long long>(GetTop()) + col->m_nY + height;
}

// ---------------------------------------------------------------------------
// Tab stops, measuring, headings

int CTvxPrinter::PutTabText(const std::string& ansi, int tab, int alignment) {
  CTvxTextColInfo* col = Col();
  if (!col) return 1;
  // Text still waiting, perhaps at an earlier tab of the same line, is printed first, since a
  // column holds one line and one tab position at a time.
  if (!FlushColumn(col, true)) return 0;
  // Here -1 means no tab: the text flows in the column from the current line.
  if (tab == -1) return PutString(ansi, 1);
  auto it = m_tabs.find(tab);
  if (it == m_tabs.end()) return 1;
  const CTvxTabData stop = it->second;

  // Puts a part and prints it so that it starts at x (or ends there when
  // right-aligned), then clears the line without printing it again.
  auto putPart = [&](const std::string& part, int align) -> int {
    for (char c : part)
      if (!PutChar(static_cast<BYTE>(c), 0)) return 0;
    CTvxTextColInfo* c = Col();
    if (!c) return 1;
    int x = stop.m_nPosition;
    if (align == 1)
      x -= c->m_nLineWidth;
    else if (align == 2)
      x -= c->m_nLineWidth / 2;
    if (!FlushLine(c, static_cast<int>(c->m_line.size()), x)) return 0;
    c = Col();
    // The part is already on the page, so it is cleared without printing and the next part starts
    // from an empty line.
    return c ? FlushColumn(c, false) : 1;
  };

  // The last part waits in the line for text that follows it there (a Greek
  // letter in the Symbol font and the rest of the text): it is placed with
  // that text as one, when the line goes out.
  auto putLastPart = [&](const std::string& part, int align) -> int {
    for (char c : part)
      if (!PutChar(static_cast<BYTE>(c), 0)) return 0;
    CTvxTextColInfo* c = Col();
    if (!c) return 1;
    c->m_nTabPosition = stop.m_nPosition;
    c->m_nTabAlignment = static_cast<BYTE>(align);
    return SettleTabText();
  };

  if (stop.m_nKind == 0) {
    if (alignment < 0 || alignment > 2) return 0;
    return putLastPart(ansi, alignment);
  }
  // A text that begins with an asterisk is not treated as a number and starts at the stop.
  if (!ansi.empty() && ansi[0] == '*') return putLastPart(ansi, 0);
  const char sign = m_header.decimalSign ? m_header.decimalSign : ',';
  // The last sign is the one that counts, and the number is split there. With a comma as the sign,
  // "1.250,75" prints "1.250" ending at the stop and ",75" starting at it, so the signs of a table
  // stand under each other.
  const size_t at = ansi.rfind(sign);
  // A whole number ends where the decimal sign would stand, in line with the integer parts of the
  // others.
  if (at == std::string::npos) return putLastPart(ansi, 1);
  if (!putPart(ansi.substr(0, at), 1)) return 0;
  return putLastPart(ansi.substr(at), 0);
}

// Looks at the next opcode and puts the reader back, so the record is still played in its turn. A
// failed read counts as no continuation, and the waiting text is printed.
bool CTvxPrinter::NextRecordContinuesLine() {
  if (!m_pReader) return false;
  const ULONGLONG at = m_pReader->GetPosition();
  std::int32_t next = -1;
  const bool read = m_pReader->ReadOpcode(next);
  m_pReader->SetPosition(at);
  return read && (next == OP_Text || next == OP_SelectTextFont);
}

// Prints the text waiting at a tab once no text or font record follows it. Called after each step
// that may have been the last of such a line; it does nothing when no tab is set.
int CTvxPrinter::SettleTabText() {
  CTvxTextColInfo* col = Col();
  if (!col || col->m_nTabPosition < 0 || NextRecordContinuesLine()) return 1;
  return FlushColumn(col, true);
}

// Turns an amount into device units. Bit 2 means tenths of a millimetre, 4 average characters of
// the font, 8 the id of a tab whose distance from the column's left edge is wanted; with none of
// them the amount is taken as it is. The first bit that matches in this order wins. Bit 1 belongs
// to the callers.
int CTvxPrinter::ConvertAmount(CTvxFontData* font, int amount, int flags) {
  if (flags & 2) return TenthsToX(amount);
  if (flags & 4) return font ? TvxClampPosition(static_cast<long long>(amount) * font->GetMetrics().tmAveCharWidth) : 0;
  if (flags & 8) {
    auto it = m_tabs.find(amount);
    CTvxTextColInfo* col = Col();
    return it != m_tabs.end()
               ? TvxClampPosition(static_cast<long long>(it->second.m_nPosition) - (col ? col->m_nLeft : 0))
               : 0;
  }
  return amount;
}

// Adds up the width of a line in pieces and keeps the widest line seen. Bit 1 of flags starts a
// new line: pieces of 300 and 200 make 500, and a new line of 400 then leaves largest at 500,
// which DefineTab reads.
void CTvxPrinter::MeasureText(int index, int fontId, const std::string& ansi, int amount, int flags) {
  if (index < 0 || index > 2) return;
  Measure& m = m_measures[index];
  if (flags & 1) m.current = 0;
  CTvxFontData* font = FontById(fontId);
  if (!font) font = m_pDefaultFont.get();
  const int width = font ? font->TextWidth(ansi) : 0;
  m.current = TvxClampPosition(static_cast<long long>(m.current) + ConvertAmount(font, amount, flags) + width);
  m.largest = std::max(m.largest, m.current);
}

// Adds the distance between two tabs to the same running width as MeasureText, so texts and tab
// spans can be mixed in one line. An unknown tab counts as position 0.
void CTvxPrinter::MeasureTabSpan(int index, int fontId, int fromTab, int toTab, int amount, int flags) {
  if (index < 0 || index > 2) return;
  Measure& m = m_measures[index];
  if (flags & 1) m.current = 0;
  CTvxFontData* font = FontById(fontId);
  if (!font) font = m_pDefaultFont.get();
  auto from = m_tabs.find(fromTab);
  auto to = m_tabs.find(toTab);
  const long long span = static_cast<long long>(to != m_tabs.end() ? to->second.m_nPosition : 0) -
                         (from != m_tabs.end() ? from->second.m_nPosition : 0);
  m.current = TvxClampPosition(m.current + span + ConvertAmount(font, amount, flags));
  m.largest = std::max(m.largest, m.current);
}

int CTvxPrinter::OnHeading() {
  const std::string number = TvxUtf8ToAnsi(Str(0));
  const std::string title = TvxUtf8ToAnsi(Str(1));
  const int level = Int(0);
  // An empty heading clears the stored text, so that a later HeadingTextAtTab record does not
  // repeat the old one.
  if (number.empty() && title.empty()) {
    m_strHeading.clear();
    return 1;
  }
  // The next heading below a heading that has its lines begins the next
  // part: the measured block ends before it.
  if (IsMeasuring() && m_keep.lookingForFigure) return EndKeepMeasure(true);
  // "2.1" and "Loads" become "2.1  Loads". The text stays in m_strHeading for headers that print
  // it through HeadingTextAtTab.
  m_strHeading = number.empty() ? title : number + "  " + title;
  if (m_bChapterPageBreak && level == 0 && !m_pendingHeading && m_nMode == modeRunning) {
    // The heading opens the next page and is read again there.
    if (!IsMeasuring()) m_pendingHeading = m_record.position;
    return NewPage(true);
  }
  m_pendingHeading = 0;
  // The line before the heading goes out first (with a heading's contents
  // line still waiting in it).
  if (CTvxTextColInfo* col = Col(); col && !FlushColumn(col, true)) return 0;
  // The contents line waits for the heading's line to be printed: that may
  // be on the next page.
  if (m_header.tableOfContents == 0 && m_pContentsFile && !IsMeasuring() && !IsRecording())
    m_strContentsEntry = number + "\t" + title;
  // If printing ends the page here, the contents entry stays waiting until FlushLine puts a line
  // out.
  return PutTabText(m_strHeading, Int(1), Int(2));
}

// ---------------------------------------------------------------------------
// Rules and the page frame

void CTvxPrinter::HorizontalRule(int start, int end, int penWidth) {
  CTvxTextColInfo* col = Col();
  if (!col) return;
  // An empty line may still carry the height of a large font used before it. Limiting it to the
  // default height keeps the rule close to the text above. This comes before the test of CanDraw,
  // so the layout is the same whether or not the page is drawn.
  if (col->m_line.empty() && m_nDefaultLineHeight < col->m_nAscentPart) {
    col->m_nAscentPart = m_nDefaultLineHeight;
    col->m_nDescent = 0;
    col->m_nLineHeight = m_nDefaultLineHeight;
  }
  if (!CanDraw()) return;
  const int width = PenWidthY(penWidth < 0 ? 10 : penWidth);
  // The rule runs through the middle of the current line: a top of 200, y of 480 and a height of
  // 120 give 740. The column does not move down; a line feed must follow.
  const int y = GetTop() + col->m_nY + col->m_nLineHeight / 2;
  int x1;
  switch (start) {
    case TVX_POS_PRINTABLE_LEFT: x1 = 0; break;
    case TVX_POS_LEFT_MARGIN_LESS_GAP: x1 = m_nMarginLeft - m_nFrameGapX; break;
    case TVX_POS_LEFT_MARGIN: x1 = m_nMarginLeft; break;
    case TVX_POS_COLUMN_LEFT: x1 = col->m_nLeft; break;
    // A start that names none of the places above begins at the column's left indent; the end
    // below falls back to the right indent in the same way.
    default: x1 = col->m_nLeft + col->m_nLeftIndent; break;
  }
  int x2;
  switch (end) {
    case TVX_POS_PRINTABLE_RIGHT: x2 = m_nHorzRes; break;
    case TVX_POS_RIGHT_MARGIN_PLUS_GAP: x2 = m_nHorzRes - m_nMarginRight + m_nFrameGapX; break;
    case TVX_POS_RIGHT_MARGIN: x2 = m_nHorzRes - m_nMarginRight; break;
    case TVX_POS_COLUMN_RIGHT: x2 = col->m_nLeft + col->m_nWidth; break;
    default: x2 = col->m_nLeft + col->m_nWidth - col->m_nRightIndent; break;
  }
  m_pDevice->Line(x1, y, x2, y, width, 0);
}

// The margins grow by the gap so that text stays inside the frame. Columns already defined keep
// the positions they took from the old margins, so the frame has to come before columns that lean
// on a margin.
void CTvxPrinter::SetPageFrame(int penWidth, int gapX, int gapY) {
  m_nFramePenWidth = penWidth < 0 ? 10 : penWidth;
  m_bPageFrame = 1;
  m_nFrameGapX = TenthsToX(gapX);
  m_nFrameGapY = TenthsToY(gapY);
  m_nMarginLeft += m_nFrameGapX;
  m_nMarginRight += m_nFrameGapX;
  m_nMarginTop += m_nFrameGapY;
  m_nMarginBottom += m_nFrameGapY;
}

// The pen width is converted apart for each direction, as a device may have different resolutions
// across and down; upright lines take the horizontal width.
void CTvxPrinter::DrawFrame(int left, int top, int right, int bottom, int penWidth) {
  const int wx = PenWidthX(penWidth);
  const int wy = PenWidthY(penWidth);
  m_pDevice->Line(left, top, left, bottom, wx, 0);
  m_pDevice->Line(left, bottom, right, bottom, wy, 0);
  m_pDevice->Line(right, bottom, right, top, wx, 0);
  m_pDevice->Line(right, top, left, top, wy, 0);
}

void CTvxPrinter::DrawPageFrame() {
  if (!CanDraw()) return;
  // Takes the gaps off again to find the frame. A margin of 200 with a gap of 50 is stored as 250,
  // and the frame is drawn at 200.
  DrawFrame(m_nMarginLeft - m_nFrameGapX, m_nMarginTop - m_nFrameGapY, m_nHorzRes - m_nMarginRight + m_nFrameGapX,
            m_nVertRes - m_nMarginBottom + m_nFrameGapY, m_nFramePenWidth);
}

// ---------------------------------------------------------------------------
// Figures

int CTvxPrinter::BeginFigure() {
  // While a block is replayed neither BeginFigure nor EndFigure does anything, so both must keep
  // this test or a figure would be opened without being closed.
  if (m_bReplaying) return 1;
  CTvxTextColInfo* col = Col();
  if (!col || !m_pDevice) return 1;
  const int width = Int(0), height = Int(1), marginX = Int(2), marginY = Int(3), flags = Int(4);
  col->m_nTextRight = 0;
  col->m_nFigureFlags = flags;
  col->m_bFigurePlaced = 0;
  // A figure a damaged file never ended goes before the new one takes the
  // device: surfaces give the DC its objects back in the order they took it.
  col->m_pFigure.reset();
  col->m_pFigure = m_pDevice->CreateFigureSurface();
  if (!col->m_pFigure) return 1;
  CTvxClientMapping& map = col->m_pFigure->GetMapping();
  // A width of 0 takes the room between the column's indents. Otherwise it is in tenths of a
  // millimetre: 800 on a page 4800 pixels and 200 mm wide gives 800 * 4800 / 2000 = 1920.
  const int areaWidth =
      width ? TvxMulDiv(width, m_nHorzRes, m_nHorzSize * 10)
            : TvxClampPosition(static_cast<long long>(col->m_nWidth) - col->m_nLeftIndent - col->m_nRightIndent);
  const int areaHeight = TvxMulDiv(height, m_nVertRes, m_nVertSize * 10);
  map.SetArea(areaWidth, areaHeight, false);
  map.SetMargins(marginX, marginY, true);
  map.SetWorld(Flt(0), Flt(1), Flt(2), Flt(3));
  // Unless flag 0x40 is set the area may change to suit the drawing's proportions. The position
  // below must therefore be worked out afterwards, from the area's width as it is then.
  if (!(flags & 0x40)) map.FitAreaToAspect();
  const long long left = static_cast<long long>(col->m_nLeft) + col->m_nLeftIndent;
  const long long right = static_cast<long long>(col->m_nLeft) + col->m_nWidth - col->m_nRightIndent;
  long long x;
  // Between edges at 100 and 1100, a figure 400 wide starts at 400 when centred (2), at 100 on the
  // left (4) and otherwise at 700 on the right.
  if (flags & 2)
    x = left + (right - left - map.GetAreaWidth()) / 2;
  else if (flags & 4)
    x = left;
  else
    x = right - map.GetAreaWidth();
  map.SetOrigin(TvxClampPosition(x), TvxClampPosition(static_cast<long long>(GetTop()) + col->m_nY), false);
  if (FigureFits(col) && !(IsMeasuring() && m_keep.overflowed)) return 1;
  if (IsMeasuring()) {
    // The figure goes to the next page, and the heading and caption above it
    // with it, unless it would not fit a page of its own either: then the
    // lines stay and the figure alone moves on.
    const long long pageHeight = static_cast<long long>(GetBottomLimit()) - GetTop();
    return EndKeepMeasure(m_keep.lookingForFigure && map.GetAreaHeight() > pageHeight);
  }
  if (m_nMode != modeRunning) return 1;
  // The figure is set to the top of the page before the page changes, as it will open the next
  // one. Its horizontal place is kept.
  map.SetOrigin(TvxClampPosition(x), GetTop(), false);
  return NewPage(false);
}

// Needs an open figure. The horizontal origin stays and the vertical one follows the column's
// current line.
void CTvxPrinter::MoveFigureToTop(CTvxTextColInfo* col) {
  CTvxClientMapping& map = col->m_pFigure->GetMapping();
  map.SetOrigin(map.GetOriginX(), GetTop() + col->m_nY, false);
}

// Moves a left or centred figure to the right of the text beside it, once. If there is no room it
// stays where it is and the test is made again at a later drawing record. A figure on the right is
// not moved, only marked as placed when the text leaves it clear.
void CTvxPrinter::PlaceFigureBesideText(CTvxTextColInfo* col) {
  if (col->m_bFigurePlaced || col->m_nTextRight == 0 || !col->m_pFigure) return;
  CTvxClientMapping& map = col->m_pFigure->GetMapping();
  // The shift is the width of the text plus a gap of 5 mm (500 of 2540 hundredths of a millimetre
  // to the inch). With text from 100 to 900 at 600 pixels per inch it is 900 + 118 - 100 = 918, so
  // a figure at 100 moves to 1018.
  const int a = col->m_nTextRight + m_nLogPixelsX * 500 / 2540 - col->m_nLeftIndent - col->m_nLeft;
  if (col->m_nFigureFlags & (2 | 4)) {
    if (col->m_nLeft + col->m_nWidth - col->m_nRightIndent >= map.GetOriginX() + a + map.GetAreaWidth()) {
      map.SetOrigin(map.GetOriginX() + a, map.GetOriginY(), false);
      col->m_bFigurePlaced = 1;
    }
  } else if (col->m_nLeftIndent + col->m_nLeft + a < map.GetOriginX()) {
    col->m_bFigurePlaced = 1;
  }
}

int CTvxPrinter::EndFigure() {
  if (m_bReplaying) return 1;
  CTvxTextColInfo* col = Col();
  if (!col || !col->m_pFigure) return 1;
  const CTvxClientMapping& map = col->m_pFigure->GetMapping();
  // Copied out as numbers because the mapping goes away with the figure further down.
  const int left = map.GetOriginX(), top = map.GetOriginY();
  const int right = left + map.GetAreaWidth(), bottom = top + map.GetAreaHeight();
  if (CanDraw() && (col->m_nFigureFlags & 1)) DrawFrame(left, top, right, bottom, m_bPageFrame ? m_nFramePenWidth : 0);
  // With flag 0x20 the text goes on below the figure; without it the text goes on beside it. The
  // column moves down only, never back up over text already past the figure.
  if ((col->m_nFigureFlags & 0x20) && bottom > GetTop() + col->m_nY) col->m_nY = bottom - GetTop();
  col->m_pFigure.reset();
  // A heading is complete with the first whole figure below it (inside a
  // block of line count 0 the block's end decides).
  if (IsMeasuring() && m_keep.open == 0 && m_keep.lines > 0) return EndKeepMeasure(true);
  return 1;
}

int CTvxPrinter::PlayDrawingRecord(std::int32_t opcode) {
  // Attribute records come first in the numbering. They are played even when nothing is drawn, so
  // that pens, fonts and modes are right when drawing resumes.
  const bool attribute = opcode <= OP_RestoreBrush;
  CTvxTextColInfo* col = Col();
  if (!col || !col->m_pFigure) return 1;  // outside a figure the records have nothing to draw on
  if (!attribute || opcode == OP_SetTextColor || opcode == OP_SetBkColor) {
    if (!EnsurePageStarted()) return 0;
    // Starting the page may have changed the column or closed its figure, so both are checked
    // again before the figure is placed and used.
    col = Col();
    if (!col || !col->m_pFigure) return 1;
    PlaceFigureBesideText(col);
  }
  if (!attribute && !CanDraw()) return 1;
  CTvxDrawing& d = col->m_pFigure->GetDrawing();
  const auto& r = m_record;
  const auto f = [&](size_t i) { return Flt(i); };
  const auto i = [&](size_t k) { return Int(k); };
  const auto s = [&](size_t k) { return Str(k).c_str(); };
  switch (opcode) {
    case OP_SetMapMode: d.SetMapMode(i(0), i(1) != 0); break;
    case OP_RestoreMapMode: d.RestoreMapMode(); break;
    case OP_SetViewportOrg: d.SetViewportOrg(i(0), i(1), i(2) != 0); break;
    case OP_RestoreViewportOrg: d.RestoreViewportOrg(); break;
    case OP_SetTextAlign: d.SetTextAlign(static_cast<UINT>(i(0)), i(1) != 0); break;
    case OP_RestoreTextAlign: d.RestoreTextAlign(); break;
    case OP_SetTextColor: d.SetTextColor(static_cast<COLORREF>(i(0)), i(1) != 0); break;
    case OP_RestoreTextColor: d.RestoreTextColor(); break;
    case OP_SetBkColor: d.SetBkColor(static_cast<COLORREF>(i(0)), i(1) != 0); break;
    case OP_RestoreBkColor: d.RestoreBkColor(); break;
    case OP_SetBkMode: d.SetBkMode(i(0), i(1) != 0); break;
    case OP_RestoreBkMode: d.RestoreBkMode(); break;
    case OP_SetPolyFillMode: d.SetPolyFillMode(i(0), i(1) != 0); break;
    case OP_RestorePolyFillMode: d.RestorePolyFillMode(); break;
    case OP_SetTickSize: d.SetTickSize(i(0)); break;
    case OP_SetArrowSize: d.SetArrowSize(i(0)); break;
    case OP_SelectPen: d.SelectPen(i(0), i(1), static_cast<COLORREF>(i(2)), i(3) != 0); break;
    case OP_SelectPenIndirect: d.SelectPenIndirect(&r.pen, i(0) != 0); break;
    case OP_RestorePen: d.RestorePen(); break;
    case OP_SelectFont:
      // A record with fewer than the eight style bytes is skipped and the font selected before
      // stays in use.
      if (r.bytes.size() >= 8)
        d.SelectFont(i(0), i(1), i(2), i(3), i(4), r.bytes[0], r.bytes[1], r.bytes[2], r.bytes[3], r.bytes[4],
                     r.bytes[5], r.bytes[6], r.bytes[7], s(0), i(5) != 0);
      break;
    case OP_SelectFontIndirect: d.SelectFontIndirect(&r.font, i(0) != 0); break;
    case OP_RestoreFont: d.RestoreFont(); break;
    case OP_SelectSolidBrush: d.SelectSolidBrush(static_cast<COLORREF>(i(0)), i(1) != 0); break;
    case OP_SelectHatchBrush: d.SelectHatchBrush(i(0), static_cast<COLORREF>(i(1)), i(2) != 0); break;
    case OP_RestoreBrush: d.RestoreBrush(); break;
    case OP_TextOut: d.TextOut(f(0), f(1), s(0)); break;
    case OP_DrawText: d.DrawText(s(0), f(0), f(1), f(2), f(3), static_cast<UINT>(i(0))); break;
    case OP_MoveTo: d.MoveTo(f(0), f(1)); break;
    case OP_LineTo: d.LineTo(f(0), f(1)); break;
    case OP_Rectangle: d.Rectangle(f(0), f(1), f(2), f(3)); break;
    case OP_RoundRect: d.RoundRect(f(0), f(1), f(2), f(3), f(4), f(5)); break;
    case OP_Ellipse: d.Ellipse(f(0), f(1), f(2), f(3)); break;
    case OP_EllipseAt: d.EllipseAt(f(0), f(1), i(0), i(1)); break;
    case OP_Arc: d.Arc(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)); break;
    case OP_Chord: d.Chord(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)); break;
    case OP_Pie: d.Pie(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)); break;
    case OP_Polyline: d.Polyline(r.points.data(), static_cast<int>(r.points.size())); break;
    case OP_Polygon: d.Polygon(r.points.data(), static_cast<int>(r.points.size())); break;
    // All points lie in one array, one polygon after the other, and counts holds the number of
    // points of each.
    case OP_PolyPolygon: d.PolyPolygon(r.points.data(), r.counts.data(), static_cast<int>(r.counts.size())); break;
    case OP_ColouredLine: d.ColouredLine(f(0), f(1), f(2), f(3), static_cast<COLORREF>(i(0)), i(1)); break;
    case OP_DimensionLine: d.DimensionLine(f(0), f(1), f(2), f(3), f(4), s(0), i(0)); break;
    case OP_ArrowLine: d.ArrowLine(f(0), f(1), f(2), f(3), i(0)); break;
    case OP_ArrowLineText: d.ArrowLineText(f(0), f(1), f(2), f(3), s(0), i(0)); break;
    case OP_ScaleLine: d.ScaleLine(f(0), f(1), f(2), f(3), f(4), f(5), s(0), i(0)); break;
    case OP_BreakMark: d.BreakMark(f(0), f(1), f(2), f(3)); break;
    case OP_NumberCircle:
      d.NumberCircle(f(0), f(1), static_cast<COLORREF>(i(0)), static_cast<COLORREF>(i(1)), i(2), i(3), i(4));
      break;
    case OP_BeginPath: d.BeginPath(); break;
    case OP_EndPath: d.EndPath(); break;
    case OP_ArcTo: d.ArcTo(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7)); break;
    case OP_FlattenPath: d.FlattenPath(); break;
    case OP_FillPath: d.FillPath(); break;
    case OP_StrokePath: d.StrokePath(); break;
    case OP_StrokeAndFillPath: d.StrokeAndFillPath(); break;
    case OP_SetArcDirection: d.SetArcDirection(i(0)); break;
    default: break;
  }
  return 1;
}
