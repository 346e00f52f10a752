// The player's page loop: device measuring, the record loop, page start and
// page break, page headers and footers, repeated blocks, keep-together
// passes, the end of the records and the table of contents.
#include "framework/graphics/printer.h"

#include <algorithm>
#include <cstring>

#include "framework/graphics/client_mapping.h"
#include "framework/graphics/print_file.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/codepage.h"

// Plays a print file's records onto a device one page at a time. PrintPage brings the reader to
// the wanted page, then PlayRecords passes opcodes to Dispatch until a handler returns 0, and
// m_nMode tells why it stopped. Page headers, footers, repeated blocks and keep-together passes
// run that same loop from inside a handler, so they put back the layout state and reader position
// they disturb. A source must be opened and PrepareDevice called before pages are played. At the
// end of the records, contents lines gathered on the way may be appended to the file and played as
// further pages.
TVX_IMPLEMENT_DYNAMIC(CTvxTextColInfo, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxPrinter, CObject)

namespace {

// Message when the contents' scratch file cannot be made.
constexpr UINT IDS_TVX_CANNOT_OPEN_FILE = 27280;
// A file that never reaches its end is not played for ever.
constexpr int kMaxPages = 100000;

}  // namespace

// ---------------------------------------------------------------------------
// Fonts, columns

namespace {

bool IsSymbolFont(const LOGFONT& font) {
  return font.lfCharSet == SYMBOL_CHARSET ||
         std::strncmp(font.lfFaceName, CTvxPrintFile::kSymbolFaceName, LF_FACESIZE) == 0;
}

// A Symbol font's letters are drawn as the Greek letters they stand for, in
// the printout's own face (the Symbol font is not on every system, and Greek
// from the text's face matches the text around it).
LOGFONT DeviceFontOf(const LOGFONT& font) {
  if (!IsSymbolFont(font)) return font;
  LOGFONT lf;
  // The defaults supply the face and character set; just size, angle and style are copied below.
  // Copying the Symbol face or charset as well would undo the substitution.
  TvxDefaultLogFont(lf);
  lf.lfHeight = font.lfHeight;
  lf.lfWidth = font.lfWidth;
  lf.lfEscapement = font.lfEscapement;
  lf.lfOrientation = font.lfOrientation;
  lf.lfWeight = font.lfWeight;
  lf.lfItalic = font.lfItalic;
  lf.lfUnderline = font.lfUnderline;
  lf.lfStrikeOut = font.lfStrikeOut;
  return lf;
}

}  // namespace

// The symbol flag is taken from the record's font, not from the substitute made by DeviceFontOf,
// which no longer shows that its bytes are Greek keys. ToUtf8 depends on that flag.
CTvxFontData::CTvxFontData(CTvxPrintDevice& device, const LOGFONT& font, COLORREF colour)
    : m_device(device), m_colour(colour), m_bSymbol(IsSymbolFont(font)) {
  m_hFont = device.CreateFont(DeviceFontOf(font));
  if (m_hFont) m_tm = device.GetFontMetrics(m_hFont);
  // -1 marks a width not measured yet, since 0 is a valid result.
  m_widths.fill(-1);
}

std::string CTvxFontData::ToUtf8(const std::string& bytes) const {
  return m_bSymbol ? TvxSymbolToUtf8(bytes) : TvxAnsiToUtf8(bytes);
}

// The device keeps its fonts until it goes: a player may outlive the device
// it last played on.
CTvxFontData::~CTvxFontData() = default;

int CTvxFontData::CharWidth(BYTE c) {
  int& w = m_widths[c];
  // The byte goes through ToUtf8 first, so a Symbol key is measured as its Greek letter. Without a
  // device font the width is stored as 0.
  if (w < 0) w = m_hFont ? m_device.GetTextWidth(m_hFont, ToUtf8(std::string(1, static_cast<char>(c)))) : 0;
  return w;
}

int CTvxFontData::TextWidth(const std::string& ansi) {
  int w = 0;
  for (char c : ansi) w += CharWidth(static_cast<BYTE>(c));
  return w;
}

CTvxTextColInfo::~CTvxTextColInfo() = default;

// Written out because the figure is held by a unique_ptr and has to be cloned. The font pointer is
// shared, as the player owns the fonts. A new field must be added here too, or the measuring copy
// starts with its default.
CTvxTextColInfo::CTvxTextColInfo(const CTvxTextColInfo& o)
    : CObject(),
      m_nLeft(o.m_nLeft),
      m_nWidth(o.m_nWidth),
      m_nLeftIndent(o.m_nLeftIndent),
      m_nRightIndent(o.m_nRightIndent),
      m_nY(o.m_nY),
      m_nLineWidth(o.m_nLineWidth),
      m_nLineHeight(o.m_nLineHeight),
      m_nAscentPart(o.m_nAscentPart),
      m_nDescent(o.m_nDescent),
      m_nTextRight(o.m_nTextRight),
      m_nFigureFlags(o.m_nFigureFlags),
      m_bFigurePlaced(o.m_bFigurePlaced),
      m_bNewLine(o.m_bNewLine),
      m_nDrawnRight(o.m_nDrawnRight),
      m_nDrawnY(o.m_nDrawnY),
      m_nDrawnPage(o.m_nDrawnPage),
      m_nTabPosition(o.m_nTabPosition),
      m_nTabAlignment(o.m_nTabAlignment),
      m_nWrapMode(o.m_nWrapMode),
      m_nAlignment(o.m_nAlignment),
      m_nFontId(o.m_nFontId),
      m_pFont(o.m_pFont),
      m_pFigure(o.m_pFigure ? o.m_pFigure->Clone() : nullptr),
      m_line(o.m_line) {}

CTvxColPointers::CTvxColPointers() { m_pCols[0] = std::make_unique<CTvxTextColInfo>(); }
CTvxColPointers::~CTvxColPointers() = default;

CTvxTextColInfo* CTvxColPointers::GetColumnForMode(int copyIndex) {
  // An index out of range falls back to the body, which exists from construction on.
  if (copyIndex < 0 || copyIndex > 2) copyIndex = 0;
  if (!m_pCols[copyIndex]) {
    const CTvxTextColInfo& body = *m_pCols[0];
    if (copyIndex == 1) {
      // The measuring copy takes the pending line, height and figure along, so the pass goes on
      // exactly where the body stands.
      m_pCols[1] = std::make_unique<CTvxTextColInfo>(body);
    } else {
      // The header and footer copy takes over position, width and indents alone. It starts at
      // height 0 with an empty line and no font, so nothing of the body's text leaks into a page
      // header.
      auto copy = std::make_unique<CTvxTextColInfo>();
      copy->m_nLeft = body.m_nLeft;
      copy->m_nWidth = body.m_nWidth;
      copy->m_nLeftIndent = body.m_nLeftIndent;
      copy->m_nRightIndent = body.m_nRightIndent;
      m_pCols[2] = std::move(copy);
    }
  }
  return m_pCols[copyIndex].get();
}

// ---------------------------------------------------------------------------
// Construction, source, device

CTvxPrinter::CTvxPrinter() = default;

CTvxPrinter::~CTvxPrinter() {
  // Columns may point at fonts: drop them first.
  m_columns.clear();
  m_fonts.clear();
  m_pDefaultFont.reset();
  CloseContentsFile();
}

bool CTvxPrinter::CheckHeader() {
  if (!m_pFile) return false;
  m_pReader = std::make_unique<CTvxPrintReader>(*m_pFile);
  return m_pReader->ReadHeader(m_header);
}

bool CTvxPrinter::OpenFile(const char* path) {
  m_pPrintFile = nullptr;
  m_pOwnedFile = std::make_unique<CFile>();
  if (!path || !m_pOwnedFile->Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
    m_pOwnedFile.reset();
    m_pFile = nullptr;
    return false;
  }
  m_pFile = m_pOwnedFile.get();
  if (!CheckHeader()) {
    // The reader was built on this file by CheckHeader; the file pointer is cleared together with
    // the owned file so that it does not dangle.
    m_pOwnedFile.reset();
    m_pFile = nullptr;
    return false;
  }
  ResetState();
  return true;
}

bool CTvxPrinter::AttachPrintFile(CTvxPrintFile* printFile) {
  m_pOwnedFile.reset();
  m_pPrintFile = nullptr;
  m_pFile = nullptr;
  if (!printFile || !printFile->IsClosed() || !printFile->GetFile()) return false;
  m_pFile = printFile->GetFile();
  if (!CheckHeader()) {
    m_pFile = nullptr;
    return false;
  }
  // Set once the header has been accepted. A null m_pPrintFile, as after OpenFile, is what keeps
  // AppendTableOfContents and the scratch file from being used.
  m_pPrintFile = printFile;
  // A file whose contents another player appended has them where it began.
  m_contentsRecord = m_header.tableOfContents ? printFile->GetAppendOffset() : 0;
  ResetState();
  return true;
}

void CTvxPrinter::ReleaseDevice() {
  // Columns hold plain pointers to the fonts, so they go before them.
  m_columns.clear();
  m_fonts.clear();
  m_pDefaultFont.reset();
  m_pDevice = nullptr;
  m_pInfo = nullptr;
}

void CTvxPrinter::SetDevice(CTvxPrintDevice* device, CPrintInfo* info) {
  m_pDevice = device;
  m_pInfo = info;
}

void CTvxPrinter::PrepareDevice(CTvxPrintDevice* device, CPrintInfo* info) {
  SetDevice(device, info);
  if (!device) return;
  const CTvxDeviceCaps caps = device->GetCaps();
  m_nHorzSize = caps.horzSize;
  m_nVertSize = caps.vertSize;
  m_nHorzRes = caps.horzRes;
  m_nVertRes = caps.vertRes;
  m_nLogPixelsX = caps.logPixelsX;
  m_nLogPixelsY = caps.logPixelsY;
  m_nBorderLeft = caps.offsetX;
  m_nBorderTop = caps.offsetY;
  // What is left of the sheet beyond the printable area: a width of 2550 with an offset of 75 and
  // 2400 printable leaves 75. A device that gives no physical size gets 0.
  m_nBorderRight = caps.physWidth > 0 ? std::max(0, caps.physWidth - caps.offsetX - caps.horzRes) : 0;
  m_nBorderBottom = caps.physHeight > 0 ? std::max(0, caps.physHeight - caps.offsetY - caps.vertRes) : 0;

  // Fonts of an earlier device are of no use on this one.
  m_columns.clear();
  m_fonts.clear();
  LOGFONT lf;
  TvxDefaultLogFont(lf);
  lf.lfHeight = FontHeight(80);
  m_pDefaultFont = std::make_unique<CTvxFontData>(*device, lf, 0);
  m_nDefaultLineHeight = m_pDefaultFont->GetMetrics().tmHeight;
}

// ---------------------------------------------------------------------------
// Units

namespace {
// Multiplies in 64 bits before dividing, so large lengths at a high resolution do not overflow an
// int. The division drops the fraction.
int Scale(long long v, long long num, long long den) {
  if (den == 0) return 0;
  return TvxClampPosition(v * num / den);
}
}  // namespace

// An inch is 2540 hundredths of a millimetre, and the factor 10 turns tenths into hundredths. At
// 300 dpi a length of 254 gives 254 * 3000 / 2540 = 300 units.
int CTvxPrinter::TenthsToX(int v) const { return Scale(v, static_cast<long long>(m_nLogPixelsX) * 10, 2540); }
int CTvxPrinter::TenthsToY(int v) const { return Scale(v, static_cast<long long>(m_nLogPixelsY) * 10, 2540); }
// Widths are hundredths already, so there is no factor 10. A thin pen can come out as 0: 5 at 300
// dpi is 1500 / 2540.
int CTvxPrinter::PenWidthX(int w) const { return Scale(w, m_nLogPixelsX, 2540); }
int CTvxPrinter::PenWidthY(int w) const { return Scale(w, m_nLogPixelsY, 2540); }
// 720 tenths of a point make an inch: size 120 at 300 dpi gives 120 * 300 / 720 = 50.
int CTvxPrinter::FontHeight(int size) const { return TvxMulDiv(size, m_nLogPixelsY, 720); }

// ---------------------------------------------------------------------------
// State

void CTvxPrinter::ClearDefinitions() {
  m_columns.clear();
  m_fonts.clear();
  m_tabs.clear();
  m_nCurrentColumn = -1;
  for (Measure& m : m_measures) m = Measure{};
}

// Puts the player back before the first record but keeps what was learned about the whole file:
// m_nHighestPage, m_nLastPage and the contents' place and scratch file. Clearing m_nHighestPage
// here would enter headings in the contents again on a replay.
void CTvxPrinter::ResetState() {
  m_nMode = modeNotStarted;
  m_nCopyIndex = 0;
  m_nPage = 1;
  m_nLastPrintedPage = 0;
  m_nTargetPage = 0;
  m_nFirstPageNumber = 1;
  m_strPrefix.clear();
  m_bMorePages = 1;
  m_bOutput = 1;
  m_bSkipping = false;
  m_headers.clear();
  m_footers.clear();
  m_nHeader = -1;
  m_nFooter = -1;
  m_repeat = RepeatBlock{};
  m_bReplaying = false;
  m_keep = KeepMeasure{};
  m_bChapterPageBreak = 0;
  m_pendingHeading = 0;
  m_strHeading.clear();
  m_strContentsEntry.clear();
  m_nMarginLeft = m_nMarginRight = m_nMarginTop = m_nMarginBottom = 0;
  m_bPageFrame = 0;
  m_nFramePenWidth = m_nFrameGapX = m_nFrameGapY = 0;
  m_run.clear();
  m_bRunPending = false;
  // The records begin right behind the file header.
  if (m_pReader) m_pReader->SetPosition(TVX_PRINTFILE_HEADER_SIZE);
}

// Definitions have to go as well, because playing from the start meets their records again. Page 1
// needs no skipping; for a later page output stays off until NewPage reaches the target.
void CTvxPrinter::Rewind(int page) {
  ClearDefinitions();
  ResetState();
  if (page >= 2) {
    m_nTargetPage = page;
    m_bSkipping = true;
    if (m_pDevice) m_pDevice->BeginWait();
  }
}

// The reader position, m_keep and m_bReplaying are not part of the saved state; a nested pass has
// to look after those itself.
CTvxPrinter::SavedState CTvxPrinter::Save() const {
  SavedState s{m_nMode,      m_nCopyIndex, m_nPage, m_nCurrentColumn, m_nHeader, m_nFooter, m_pendingHeading, m_repeat,
               m_strHeading, {},           m_run,   m_bRunPending};
  std::copy(std::begin(m_measures), std::end(m_measures), std::begin(s.measures));
  return s;
}

void CTvxPrinter::Restore(const SavedState& s) {
  m_nMode = s.mode;
  m_nCopyIndex = s.copyIndex;
  m_nPage = s.page;
  m_nCurrentColumn = s.currentColumn;
  m_nHeader = s.header;
  m_nFooter = s.footer;
  m_pendingHeading = s.pendingHeading;
  m_repeat = s.repeat;
  m_strHeading = s.heading;
  std::copy(std::begin(s.measures), std::end(s.measures), std::begin(m_measures));
  m_run = s.run;
  m_bRunPending = s.runPending;
}

void CTvxPrinter::ResetBodyY() {
  // Just the height goes back to the top. A line still pending in a column is kept and goes out on
  // the new page.
  for (auto& [id, col] : m_columns) col->Body()->m_nY = 0;
}

bool CTvxPrinter::CanDraw() const {
  return m_pDevice && !IsMeasuring() && !IsRecording() && m_bOutput && !m_bSkipping && !m_bCounting;
}

// ---------------------------------------------------------------------------
// Operands

void CTvxPrinter::ReadOperands(std::int32_t opcode) {
  m_record.Clear();
  m_record.opcode = opcode;
  m_record.position = m_opcodePosition;
  if (!m_pReader->ReadRecordOperands(m_record)) {
    const auto status = m_pReader->GetStatus();
    TvxThrowArchiveException(status == CTvxPrintReader::truncated || status == CTvxPrintReader::endOfData
                                 ? CArchiveException::endOfFile
                                 : CArchiveException::badIndex,
                             m_pFile ? m_pFile->GetFilePath() : std::string());
  }
}

// An operand the record does not have reads as 0, and as an empty string in Str, so handlers need
// no check of their own.
int CTvxPrinter::Int(size_t i) const { return i < m_record.ints.size() ? m_record.ints[i] : 0; }
float CTvxPrinter::Flt(size_t i) const { return i < m_record.floats.size() ? m_record.floats[i] : 0.0f; }
const std::string& CTvxPrinter::Str(size_t i) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string empty;
  return i < m_record.strings.size() ? m_record.strings[i] : empty;
}

void CTvxPrinter::Fail(const CException& e) {
  // The message once per player: the preview asks for pages again and again.
  if (!m_bDamaged) TvxReportException(e);
  m_bDamaged = true;
}

// ---------------------------------------------------------------------------
// Page loop

bool CTvxPrinter::PlayRecords() {
  // Ends when a handler returns 0 or by an exception, so callers look at m_nMode to learn the
  // reason for the stop.
  for (;;) {
    int result;
    // The rest of a text run cut by a page end comes before the next opcode; reading on first
    // would put later records ahead of it.
    if (m_bRunPending) {
      result = PlayTextRun();
    } else {
      std::int32_t opcode = 0;
      // Taken before the opcode is read, so handlers can come back to the start of their own
      // record.
      m_opcodePosition = m_pReader->GetPosition();
      // The first appended record has been reached in the ordinary flow. Nested passes are left
      // out, as their modes would give a wrong page.
      if (m_opcodePosition == m_contentsRecord && InMainFlow()) m_nContentsFirstPage = PageOfNextRecord();
      if (!m_pReader->ReadOpcode(opcode)) {
        // Records that run past the end of the data: the file is damaged.
        TvxThrowArchiveException(CArchiveException::endOfFile, m_pFile ? m_pFile->GetFilePath() : std::string());
      }
      result = Dispatch(opcode);
    }
    if (!result) return true;
  }
}

int CTvxPrinter::PrintPage(CTvxPrintDevice* device, CPrintInfo* info) {
  SetDevice(device, info);
  if (!m_pReader || !info) return 0;
  const int page = static_cast<int>(info->m_nCurPage);
  int result = 0;
  try {
    ChooseHeaderFooter(page);
    // The page before left modePageComplete or another end mode; the new one has to count as not
    // started so that its header is played.
    m_nMode = modeNotStarted;
    ResetBodyY();
    SeekPageStart(page);
    PlayRecords();
    // The loop must have stopped in one of the end modes. Stopping while still not started or
    // running means the page was not finished.
    result = m_nMode >= modeHeaderEnd && m_nMode <= modeEndOfFile ? 1 : 0;
  } catch (const CException& e) {
    Fail(e);
    result = 0;
  }
  if (!result) m_bMorePages = 0;
  // Raised after the page has been played: WriteContentsEntry compares against it during play to
  // tell a first pass from a repeated one.
  m_nHighestPage = std::max(m_nHighestPage, page);
  m_nLastPrintedPage = page;
  return result;
}

int CTvxPrinter::CountPages(CTvxPrintDevice* device) {
  if (!m_pReader || !device) return 0;
  CPrintInfo info;
  // Makes CanDraw false while layout and page breaks still run as in a real printout, so the pages
  // come out the same.
  m_bCounting = true;
  int pages = 0;
  for (int page = 1; page <= kMaxPages; ++page) {
    info.m_nCurPage = static_cast<UINT>(page);
    const int result = PrintPage(device, &info);
    pages = page;
    if (!result || m_nMode == modeEndOfFile) break;
  }
  m_bCounting = false;
  // The end may be met on a page with nothing on it: if page 6 stays empty, the loop stops at 6
  // but m_nLastPage is 5.
  if (m_nLastPage != INT_MAX) pages = std::min(pages, m_nLastPage);
  return m_bDamaged && pages == 0 ? 0 : pages;
}

// With page 3 played last, page 4 simply goes on from the reader's position, page 6 plays 4 and 5
// unseen, and page 2 starts over from the first record.
void CTvxPrinter::SeekPageStart(int page) {
  if (page <= m_nLastPrintedPage) {
    Rewind(page);
  } else if (page > m_nLastPrintedPage + 1) {
    m_nTargetPage = page;
    m_nPage = m_nLastPrintedPage + 1;
    m_bSkipping = true;
    if (m_pDevice) m_pDevice->BeginWait();
  }
  // Play resumes at the stored heading position, so the rest of a run belonging to the old
  // position is dropped; PlayRecords would otherwise put it out first.
  if (m_pendingHeading) {
    m_pReader->SetPosition(m_pendingHeading);
    m_run.clear();
    m_bRunPending = false;
  }
}

int CTvxPrinter::FindDefinitionForPage(const std::vector<Definition>& list, int page) const {
  int found = -1;
  // The last match wins, so a later definition for the same page replaces an earlier one. With
  // start pages 1, 1 and 4, page 3 gets index 1 and page 5 gets index 2; -1 means none applies.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].startPage <= page) found = static_cast<int>(i);
  return found;
}

void CTvxPrinter::ChooseHeaderFooter(int page) {
  m_nHeader = FindDefinitionForPage(m_headers, page);
  m_nFooter = FindDefinitionForPage(m_footers, page);
}

int CTvxPrinter::HeaderHeight() const { return m_nHeader >= 0 ? m_headers[static_cast<size_t>(m_nHeader)].height : 0; }
int CTvxPrinter::FooterHeight() const { return m_nFooter >= 0 ? m_footers[static_cast<size_t>(m_nFooter)].height : 0; }

// The body ends where the footer begins: 3000 units with a margin of 100 and a footer of 80 give
// 2820.
int CTvxPrinter::GetBottomLimit() const { return m_nVertRes - m_nMarginBottom - FooterHeight(); }

// Columns count their height from this line, so it moves with the mode: body text starts below the
// page header, the footer at the bottom limit, and the header itself at the top margin.
int CTvxPrinter::GetTop() const {
  switch (m_nMode) {
    case modeNotStarted:
    case modeRunning:
    case modeHeaderEnd: return m_nMarginTop + HeaderHeight();
    case modeFooter: return GetBottomLimit();
    default: return m_nMarginTop;
  }
}

int CTvxPrinter::EnsurePageStarted() {
  if (m_nMode != modeNotStarted) return 1;
  ChooseHeaderFooter(m_nPage);
  // A repeated block is played from within StartPage while the mode is still not started, so its
  // first text comes here again. Starting the page a second time would recurse.
  if (!m_bReplaying && !StartPage()) return 0;
  // Also replaces the modeHeaderEnd that OnEndRepeat leaves behind.
  m_nMode = modeRunning;
  return 1;
}

int CTvxPrinter::StartPage() {
  // The page header and a repeated table head read records of their own;
  // the record that starts the page (a figure's first stroke, a rule) is
  // played after them with its own operands.
  const CTvxPrintRecord starting = m_record;
  const ULONGLONG startingPosition = m_opcodePosition;
  if (m_bPageFrame) DrawPageFrame();
  if (m_nHeader >= 0) PlayPageHeader();
  PlayRepeatHeader();
  m_record = starting;
  m_opcodePosition = startingPosition;
  // Done last, when the page header and repeated block have taken their room.
  if (CTvxTextColInfo* col = Col(); col && col->m_pFigure) MoveFigureToTop(col);
  return 1;
}

void CTvxPrinter::PlayDefinition(const Definition& definition, int mode) {
  const SavedState saved = Save();
  const ULONGLONG position = m_pReader->GetPosition();
  m_nMode = mode;
  m_nCopyIndex = 2;
  // The saved state holds the body's run. Left in place, it would be the first thing PlayRecords
  // prints into the header.
  m_run.clear();
  m_bRunPending = false;
  m_pReader->SetPosition(definition.position);
  PlayRecords();
  // The next header or footer has to start from a new copy at height 0.
  for (auto& [id, col] : m_columns) col->DeleteCopy(2);
  Restore(saved);
  m_pReader->SetPosition(position);
}

void CTvxPrinter::PlayPageHeader() {
  if (m_nHeader >= 0) PlayDefinition(m_headers[static_cast<size_t>(m_nHeader)], modeHeader);
}

void CTvxPrinter::PlayPageFooter() {
  if (m_nFooter >= 0) PlayDefinition(m_footers[static_cast<size_t>(m_nFooter)], modeFooter);
}

void CTvxPrinter::PlayRepeatHeader() {
  // The page on which the block was begun has it already, so it is repeated from the following
  // page on. Page 0 means no block has been met.
  if (!m_repeat.page || m_repeat.page >= m_nPage) return;
  const ULONGLONG position = m_pReader->GetPosition();
  // A block at or behind the reading position will be reached by ordinary play and would appear
  // twice.
  if (m_repeat.position >= position) return;
  const int column = m_nCurrentColumn;
  CTvxTextColInfo* col = Col();
  const BYTE fontId = col ? col->m_nFontId : 0;
  CTvxFontData* font = col ? col->m_pFont : nullptr;
  const std::string run = m_run;
  const bool runPending = m_bRunPending;
  m_run.clear();
  m_bRunPending = false;
  // The copy index is left as it is: the block is laid out in the columns in use, so their heights
  // move down and the text that follows lands below it.
  m_bReplaying = true;
  m_pReader->SetPosition(m_repeat.position);
  try {
    PlayRecords();
  } catch (...) {
    // The exception ends in PrintPage; a flag left set would make later pages skip StartPage.
    m_bReplaying = false;
    throw;
  }
  m_bReplaying = false;
  m_pReader->SetPosition(position);
  m_run = run;
  m_bRunPending = runPending;
  m_nCurrentColumn = column;
  // The block's records may have switched column and font. The text that goes on here was begun
  // with the old ones, so both are put back.
  if (CTvxTextColInfo* c = Col()) {
    c->m_nFontId = fontId;
    c->m_pFont = font;
  }
}

// Returns 1 when the record loop may go on, as while skipping to a later page, and 0 when it has
// to stop.
int CTvxPrinter::NewPage(bool explicitBreak) {
  // While measuring: a block that reaches an explicit break fits on this
  // page; one that overflows it does not, unless its heading had its lines:
  // then the pass looks on past the foot for a figure the lines caption.
  if (IsMeasuring()) {
    if (explicitBreak) return EndKeepMeasure(true);
    if (!m_keep.lookingForFigure) return EndKeepMeasure(false);
    m_keep.overflowed = true;
    return 1;
  }
  // A break before anything is on the page (the page before has just
  // filled to its last line) would send out an empty page.
  if (m_nMode == modeNotStarted && explicitBreak) return 1;
  if (m_nMode == modeNotStarted) {
    if (!EnsurePageStarted()) return 0;
  } else if (m_nMode != modeRunning) {
    return 0;
  }
  // Played before the page count goes up, so a page number in the footer is that of the page just
  // finished.
  PlayPageFooter();
  ++m_nPage;
  // No target means the page being played is the one asked for, and the loop stops here.
  if (!m_nTargetPage) {
    m_nMode = modePageComplete;
    return 0;
  }
  m_nMode = modeNotStarted;
  ResetBodyY();
  if (m_nPage >= m_nTargetPage) {
    m_bSkipping = false;
    // Makes the skipped pages count as played. With target 6, reaching page 6 sets this to 5,
    // turns output on and clears the target, so the next break ends the page.
    m_nLastPrintedPage = m_nPage - 1;
    m_nTargetPage = 0;
    if (m_pDevice) m_pDevice->EndWait();
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Page headers and footers, repeated blocks, keep-together

int CTvxPrinter::OnRecordDefinition(bool header) {
  if (m_nMode != modeNotStarted && m_nMode != modeRunning) return 1;
  const SavedState saved = Save();
  // Already behind the opening record, so PlayDefinition can start here without meeting that
  // record again.
  const ULONGLONG start = m_pReader->GetPosition();
  m_nMode = header ? modeRecordHeader : modeRecordFooter;
  m_nCopyIndex = 2;
  PlayRecords();
  int height = 0;
  for (auto& [id, col] : m_columns) {
    // The tallest column sets the height: columns ending at 40 and 65 reserve 65.
    if (CTvxTextColInfo* copy = col->Copy(2)) height = std::max(height, copy->m_nY);
    col->DeleteCopy(2);
  }
  // The reader is not moved back: the definition's records have been consumed and the body goes on
  // behind them.
  Restore(saved);
  (header ? m_headers : m_footers).push_back(Definition{m_nPage, height, start});
  return 1;
}

int CTvxPrinter::OnEndDefinition(bool header) {
  const int playing = header ? modeHeader : modeFooter;
  const int recording = header ? modeRecordHeader : modeRecordFooter;
  if (m_nMode == playing) {
    FlushAllColumns();
    m_nMode = header ? modeHeaderEnd : modeFooterEnd;
    return 0;
  }
  if (m_nMode == recording) {
    m_nMode = modeStop;
    return 0;
  }
  return 1;
}

// The position lies behind the opening record, so a replay does not set the page anew.
int CTvxPrinter::OnBeginRepeat() {
  m_repeat.position = m_pReader->GetPosition();
  m_repeat.page = m_nPage;
  return 1;
}

int CTvxPrinter::OnEndRepeat() {
  // In the ordinary flow the block is plain body text and its end means nothing; in a replay it is
  // what stops the nested loop.
  if (!m_bReplaying) return 1;
  m_nMode = modeHeaderEnd;
  return 0;
}

int CTvxPrinter::OnBeginKeepTogether(int kind, int lineCount) {
  // On a page not started yet the block already has the most room it can get, so measuring would
  // change nothing.
  if (m_nMode == modeNotStarted || kind == 0) return 1;
  if (IsMeasuring()) {
    // A block begun below a heading that already has its lines is the next
    // part of the report: the measured block ends before it.
    if (m_keep.lookingForFigure) return EndKeepMeasure(true);
    if (lineCount == 0) {
      ++m_keep.open;
    } else {
      m_keep.lines = lineCount;
      m_keep.counted = 0;
    }
    return 1;
  }
  // A kind other than 0 switches IsMeasuring on, which turns drawing off and makes NewPage decide
  // instead of breaking. A block with line count 0 counts itself as open.
  m_keep = KeepMeasure{kind, lineCount, 0, lineCount == 0 ? 1 : 0};
  m_keepPosition = m_pReader->GetPosition();
  const SavedState saved = Save();
  // Measuring runs on new copies of the columns, so the body's lines and heights stay untouched
  // whatever the pass does.
  for (auto& [id, col] : m_columns) {
    col->DeleteCopy(1);
    col->GetColumnForMode(1);
  }
  m_nCopyIndex = 1;
  bool passed = false;
  try {
    PlayRecords();
    // EndKeepMeasure leaves modeStop. Another mode means the loop stopped without a decision, and
    // the caller's loop is then ended too.
    passed = m_nMode == modeStop;
  } catch (...) {
    m_keep = KeepMeasure{};
    throw;
  }
  for (auto& [id, col] : m_columns) col->DeleteCopy(1);
  Restore(saved);
  // Read before m_keep is cleared, and m_keep is cleared before NewPage, which would otherwise
  // still take itself to be measuring.
  const bool fits = m_keep.fits;
  m_keep = KeepMeasure{};
  // Back behind the opening record: the block is now played for real without being measured again,
  // on this page or the next.
  m_pReader->SetPosition(m_keepPosition);
  if (!passed) return 0;
  if (fits) return 1;
  // A block that does not fit on a page it starts at the top of would not fit
  // on the next one either: it is played here rather than after an empty page.
  if (CTvxTextColInfo* col = Col(); col && col->m_nY == 0 && col->m_line.empty()) return 1;
  return NewPage(false);
}

int CTvxPrinter::EndKeepMeasure(bool fits) {
  m_keep.fits = fits;
  m_nMode = modeStop;
  return 0;
}

int CTvxPrinter::OnEndKeepTogether() {
  if (!IsMeasuring()) return 1;
  // The end of a block begun before the measured one (a table's last end
  // record below its heading) changes nothing.
  if (m_keep.open == 0) return 1;
  // Inner blocks lengthen the measured one; the decision waits for the outermost end.
  if (--m_keep.open > 0) return 1;
  if (m_keep.lines == 0) return EndKeepMeasure(true);
  // A heading still short of its lines is measured on past the end record. With 2 lines needed and
  // 1 counted, the pass continues into the text below.
  if (KeepHeadingHasItsLines()) m_keep.lookingForFigure = true;
  return 1;
}

// ---------------------------------------------------------------------------
// End of records and the table of contents

int CTvxPrinter::OnEndOfRecords() {
  // The block reached the end without a break: it fits.
  if (IsMeasuring()) return EndKeepMeasure(true);
  const bool mainFlow = (m_nMode == modeNotStarted || m_nMode == modeRunning) && m_nCopyIndex == 0 && !m_bReplaying;
  // The contents are appended over the end record, so the reader returns to that position and
  // plays them as further pages. AppendTableOfContents has closed the scratch file, so the next
  // end record ends the printout.
  if (mainFlow && m_pContentsFile) {
    const ULONGLONG endRecord = m_opcodePosition;
    if (AppendTableOfContents()) {
      m_pReader->SetPosition(endRecord);
      return 1;
    }
  }
  // Taken now because the mode is overwritten below.
  const bool started = m_nMode != modeNotStarted;
  if (m_nMode == modeRunning) {
    FlushAllColumns();
    PlayPageFooter();
  }
  if (!IsRecording()) m_nMode = modeEndOfFile;
  if (mainFlow) {
    // A page that nothing was written on (the last line filled the one
    // before) is not a page of the printout.
    m_nLastPage = started || m_nPage == 1 ? m_nPage : m_nPage - 1;
    if (m_pInfo) m_pInfo->SetMaxPage(static_cast<UINT>(m_nLastPage));
  }
  return 0;
}

void CTvxPrinter::CloseContentsFile() {
  if (m_pContentsFile) {
    m_pContentsFile->Abort();
    m_pContentsFile.reset();
  }
  m_pContentsName.reset();  // removes the file
}

namespace {

struct ContentsLine {
  std::string number, title, page;  // UTF-8
  bool main = false;
};

std::vector<ContentsLine> ParseContents(const std::string& text) {
  std::vector<ContentsLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Keeps at most 255 bytes of a line; start still moves past the whole line, so the cut-off
    // rest is not taken for a new entry.
    std::string line = text.substr(start, std::min<size_t>(end - start, 255));
    start = end + 1;
    ContentsLine entry;
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string::npos ? std::string::npos : line.find('\t', tab1 + 1);
    // A line without a tab becomes the number as a whole, with title and page left empty.
    entry.number = TvxAnsiToUtf8(line.substr(0, tab1));
    if (tab1 != std::string::npos)
      entry.title =
          TvxAnsiToUtf8(line.substr(tab1 + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab1 - 1));
    if (tab2 != std::string::npos) entry.page = TvxAnsiToUtf8(line.substr(tab2 + 1));
    const size_t dot = entry.number.find('.');
    // A main entry has its first dot as the last character: "3." is one, "3.1" and "3.1." are not.
    entry.main = dot != std::string::npos && dot + 1 == entry.number.size();
    lines.push_back(std::move(entry));
  }
  return lines;
}

}  // namespace

bool CTvxPrinter::AppendTableOfContents() {
  if (!m_pPrintFile || !m_pContentsFile) return false;
  const ULONGLONG endRecord = m_opcodePosition;
  bool ok = false;
  try {
    std::string text;
    m_pContentsFile->SeekToBegin();
    char buffer[4096];
    for (UINT got; (got = m_pContentsFile->Read(buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    const std::vector<ContentsLine> lines = ParseContents(text);

    CTvxPrintFile& out = *m_pPrintFile;
    // Ids the file already uses are not handed out again.
    int nextColumn = 0;
    int nextTab = 0;
    // The map is ordered by id, so its last key is the largest: ids 0, 1 and 4 give 5.
    if (!m_columns.empty()) nextColumn = m_columns.rbegin()->first + 1;
    if (!m_tabs.empty()) nextTab = m_tabs.rbegin()->first + 1;
    out.ReserveIds(nextColumn, nextTab, static_cast<int>(m_fonts.size()));
    if (!out.BeginAppend(endRecord)) return false;
    const std::string prefix = TvxAnsiToUtf8(m_strPrefix) + "i-";
    // The contents start on the next page, or on this one while nothing
    // is on it yet; that page is numbered 1.
    out.SetFirstPageNumber(2 - PageOfNextRecord());
    out.SetPageNumberPrefix(prefix.c_str());
    out.WritePageBreak();
    out.SelectColumn(m_nContentsColumn);
    out.SelectTextFont(m_nContentsTitleFont);
    // The title as an unnumbered heading: the contents pages' page headers
    // show it rather than the report's last chapter.
    out.WriteHeading(TvxAnsiToUtf8(m_strContentsTitle).c_str(), -1, -1, 0);
    out.NewLines(2);
    out.ResetMeasure(0);
    for (const ContentsLine& l : lines) {
      if (l.number.empty()) continue;
      // Numbers are measured in the font they are printed in, so that the title tab defined below
      // can clear the widest of them.
      out.MeasureText(0, l.main ? m_nContentsMainFont : m_nContentsSubFont, l.number.c_str(), 2, 5);
    }
    const int titleTab = out.DefineTab(TVX_POS_MEASURED_0, TVX_POS_COLUMN_INDENTED_LEFT, 0, 0);
    bool first = true;
    for (const ContentsLine& l : lines) {
      // A blank line sets off a main entry from the one before; the first entry needs none.
      if (l.main && !first) out.NewLines(1);
      first = false;
      out.SelectTextFont(l.main ? m_nContentsMainFont : m_nContentsSubFont);
      out.SetAlignment(0);
      out.WriteText(l.number.c_str());
      out.WriteTabText(l.title.c_str(), titleTab, 0);
      out.SelectTextFont(m_nContentsSubFont);
      // Alignment 1 is right, so the page number ends at the column's right edge on the same line
      // as number and title.
      out.SetAlignment(1);
      out.WriteText(l.page.c_str());
      out.NewLines(1);
    }
    out.EndAppend();

    // The file now holds its table of contents: mark it so in the header.
    m_header.tableOfContents = 1;
    // OnEndOfRecords sends the reader to this very position, where PlayRecords notes the contents'
    // first page.
    m_contentsRecord = endRecord;
    const BYTE flag[4] = {1, 0, 0, 0};
    m_pFile->Seek(8, CFile::begin);
    m_pFile->Write(flag, 4);
    ok = true;
  } catch (const CException&) {
    ok = false;
  }
  CloseContentsFile();
  return ok;
}

void CTvxPrinter::WriteContentsEntry() {
  if (m_strContentsEntry.empty()) return;
  std::string line;
  // The swap empties the member before the tests below, so a rejected entry does not wait on and
  // get a later page.
  line.swap(m_strContentsEntry);
  // A page at or below m_nHighestPage has been played before, and its headings are in the scratch
  // file already.
  if (m_header.tableOfContents != 0 || !m_pContentsFile || m_nHighestPage >= m_nPage) return;
  // The number as printed, without the prefix: page 3 with first number 5 is entered as 7.
  line += "\t" + std::to_string(m_nFirstPageNumber + m_nPage - 1) + "\n";
  try {
    m_pContentsFile->Write(line.data(), static_cast<UINT>(line.size()));
  } catch (const CException&) {
    // Without the scratch file no contents are appended, rather than a list with gaps.
    CloseContentsFile();
  }
}

int CTvxPrinter::OnPageNumber() {
  const int number = m_nFirstPageNumber + m_nPage - 1;
  return PutString(m_strPrefix + std::to_string(number), 1);
}

int CTvxPrinter::PageOfSheet(int sheet) const {
  const int first = m_nContentsFirstPage;
  // Pages stay in their order while the contents or the last page are unknown, or when the
  // contents already begin on page 1.
  if (first < 2 || m_nLastPage == INT_MAX || first > m_nLastPage) return sheet;
  // A place not recorded is 0 and becomes 1, the front; a place behind the contents themselves is
  // drawn back to their first page.
  const int place = std::clamp(m_nContentsPlace, 1, first);
  const int contents = m_nLastPage - first + 1;
  if (sheet < place || sheet > m_nLastPage) return sheet;
  // With 10 pages, contents from page 9 and place 2, sheets 2 and 3 show pages 9 and 10, sheet 4
  // shows page 2 and sheet 10 shows page 8.
  if (sheet < place + contents) return first + (sheet - place);
  return sheet - contents;
}

void CTvxPrinter::OnBeginTableOfContents() {
  // Recorded ahead of the return below, so a file that already has its contents learns their place
  // too. Later passes keep the first value. On a started page 1 the place is 2.
  if (m_nContentsPlace == 0 && InMainFlow()) m_nContentsPlace = PageOfNextRecord();
  // After a rewind this record is played again; the open scratch file with its entries is kept,
  // not begun anew.
  if (m_header.tableOfContents == 1 || m_pContentsFile || !m_pPrintFile) return;
  m_strContentsTitle = TvxUtf8ToAnsi(Str(0));
  m_nContentsTitleFont = Int(0);
  m_nContentsMainFont = Int(1);
  m_nContentsSubFont = Int(2);
  m_nContentsColumn = Int(3);
  // The scratch file is made new and private (mkstemp) and removed at the end.
  m_pContentsName = std::make_unique<CTvxTempFile>();
  auto file = std::make_unique<CFile>();
  if (m_pContentsName->GetPath().empty() || !file->Open(m_pContentsName->GetPath(), CFile::modeReadWrite)) {
    // Copied for the message, because the temporary file object is released before the box is
    // shown.
    std::string name = m_pContentsName->GetPath();
    if (name.empty()) {
      TvxGetTempPath(name);
      name += "~tvx";
    }
    m_pContentsName.reset();
    TvxErrorBoxFormat(IDS_TVX_CANNOT_OPEN_FILE, 0, name.c_str());
    return;
  }
  m_pContentsFile = std::move(file);
}
