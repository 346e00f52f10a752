#pragma once
// The print-file player: plays a print file onto a page device one page per
// call. It owns the page geometry taken from the device, the record loop, the
// page life cycle (page header and footer, a block repeated at the top of
// pages, keep-together blocks, page numbers), the table of contents it
// appends to the print file when it first reaches the end, and the text
// layout: columns with fonts, wrapping and alignment, plain and decimal tab
// stops, measured widths, headings, rules, the page frame and figures placed
// beside the text.
//
// The file is read through the checked reader: a damaged or cut-off file ends
// the printout with a message (once), never with a crash or a loop. Pages may
// be asked for in any order; an earlier page is reached by playing the file
// again from its start with output off.
//
// The table of contents is appended, so it is played last, but it belongs
// where the report asked for it (after the title page, before the first
// chapter): printing, the preview and the page pictures go through the
// pages in sheet order (PageOfSheet), which puts the contents pages there.
// Their page numbers stay "i-1", "i-2", ... and the report's pages keep
// the numbers the contents name.
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/print_device.h"
#include "framework/graphics/print_reader.h"
#include "platform/core/file.h"
#include "platform/core/object.h"

class CTvxPrintFile;
class CTvxTempFile;

// One player font: the device font made from the LOGFONT of its record, the
// text colour given with it, and its metrics on the device.
class CTvxFontData {
 public:
  CTvxFontData(CTvxPrintDevice& device, const LOGFONT& font, COLORREF colour);
  ~CTvxFontData();
  CTvxFontData(const CTvxFontData&) = delete;
  CTvxFontData& operator=(const CTvxFontData&) = delete;

  int GetHandle() const { return m_hFont; }
  // Whether its keys carry symbols: the Symbol font's letters are Greek.
  bool IsSymbol() const { return m_bSymbol; }
  // Text of this font's bytes for the device: Windows-1252, or for a Symbol
  // font the Greek letters of its keys.
  std::string ToUtf8(const std::string& bytes) const;
  COLORREF GetColour() const { return m_colour; }
  const CTvxFontMetrics& GetMetrics() const { return m_tm; }
  // Width of one Windows-1252 character, measured once.
  int CharWidth(BYTE c);
  // Width of a Windows-1252 text as the sum of its characters.
  int TextWidth(const std::string& ansi);

 private:
  CTvxPrintDevice& m_device;
  int m_hFont = 0;
  COLORREF m_colour = 0;
  bool m_bSymbol = false;
  CTvxFontMetrics m_tm;
  std::array<int, 256> m_widths;
};

// One tab stop: device x, decimals, kind (0 plain, 1 decimal).
struct CTvxTabData {
  int m_nPosition = 0;
  int m_nDecimals = 0;
  int m_nKind = 0;
};

// The layout state of one text column.
class CTvxTextColInfo : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxTextColInfo)
 public:
  CTvxTextColInfo() = default;
  ~CTvxTextColInfo() override;
  // A full copy, pending line and figure included (the measuring copy).
  CTvxTextColInfo(const CTvxTextColInfo& other);
  CTvxTextColInfo& operator=(const CTvxTextColInfo&) = delete;

  int m_nLeft = 0;
  int m_nWidth = 0;
  int m_nLeftIndent = 0;
  int m_nRightIndent = 0;
  int m_nY = 0;  // top of the pending line below the top of the text area
  int m_nLineWidth = 0;
  int m_nLineHeight = 0;
  int m_nAscentPart = 0;
  int m_nDescent = 0;
  int m_nTextRight = 0;
  int m_nFigureFlags = 0;
  int m_bFigurePlaced = 0;
  int m_bNewLine = 1;
  // Where the text drawn last on a line ends: a centred or right-aligned
  // text of the same line starts after it instead of drawing over it.
  int m_nDrawnRight = 0;
  int m_nDrawnY = -1;
  int m_nDrawnPage = -1;
  // A text at a tab stop waits in the line for what follows it there (its
  // Greek letters in another font, the rest of it): the whole is placed at
  // the tab with its alignment when the line goes out. -1: no such text.
  int m_nTabPosition = -1;
  BYTE m_nTabAlignment = 0;
  BYTE m_nWrapMode = 0;   // 0 clip, 1 character wrap, 2 word wrap
  BYTE m_nAlignment = 0;  // 0 left, 1 right, 2 centre
  BYTE m_nFontId = 0;
  CTvxFontData* m_pFont = nullptr;  // owned by the player
  std::unique_ptr<CTvxFigureSurface> m_pFigure;
  std::vector<WORD> m_line;  // font id * 256 + character
};

// One defined column: the body state (copy 0), the measuring copy (1) and the
// header and footer copy (2); the copies live only as long as their pass.
class CTvxColPointers {
 public:
  CTvxColPointers();
  ~CTvxColPointers();
  CTvxTextColInfo* GetColumnForMode(int copyIndex);
  CTvxTextColInfo* Body() { return m_pCols[0].get(); }
  CTvxTextColInfo* Copy(int index) { return m_pCols[index].get(); }
  void DeleteCopy(int index) { m_pCols[index].reset(); }

 private:
  std::unique_ptr<CTvxTextColInfo> m_pCols[3];
};

class CTvxPrinter : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxPrinter)
 public:
  // Modes of the page life cycle.
  enum Mode {
    modeNotStarted = 0,
    modeRunning = 1,
    modeHeader = 2,
    modeFooter = 3,
    modeRecordHeader = 4,
    modeRecordFooter = 5,
    modeHeaderEnd = 6,
    modeFooterEnd = 7,
    modeStop = 8,
    modePageComplete = 9,
    modeEndOfFile = 10,
  };

  CTvxPrinter();
  ~CTvxPrinter() override;
  CTvxPrinter(const CTvxPrinter&) = delete;
  CTvxPrinter& operator=(const CTvxPrinter&) = delete;

  // Runs one record's handler after its opcode; 0 stops the record loop.
  virtual int Dispatch(std::int32_t opcode);
  // Opens a print file on disk read-only; false when it cannot be opened or
  // its header is not that of a print file of this version. Such a file gets
  // no table of contents appended.
  virtual bool OpenFile(const char* path);
  // Plays the print file's own (closed) file; its table of contents is
  // appended through it.
  virtual bool AttachPrintFile(CTvxPrintFile* printFile);
  // Stores the device and measures it.
  virtual void PrepareDevice(CTvxPrintDevice* device, CPrintInfo* info);
  // Stores the device without measuring.
  virtual void SetDevice(CTvxPrintDevice* device, CPrintInfo* info);
  // Lets go of everything made on the device (fonts, open figures) before the
  // device goes; the next page needs PrepareDevice again.
  void ReleaseDevice();

  // Plays the page info->m_nCurPage; true when the page was played.
  int PrintPage(CTvxPrintDevice* device, CPrintInfo* info);
  bool CheckHeader();
  void Rewind(int page);
  void ClearDefinitions();
  void ResetState();

  // Plays every page with output off, so that the last page is known (and the
  // table of contents appended); the number of pages, or 0 when the file
  // could not be played.
  int CountPages(CTvxPrintDevice* device);

  // The page played as the given sheet of the printout (both from 1): the
  // table of contents in its place, once CountPages has found it; the page
  // itself when there is none.
  int PageOfSheet(int sheet) const;

  bool HasMorePages() const { return m_bMorePages != 0; }
  int GetLastPage() const { return m_nLastPage; }
  int GetCurrentPage() const { return m_nPage; }
  int GetMode() const { return m_nMode; }
  const CTvxPrintFileHeader& GetHeader() const { return m_header; }
  // Whether a damaged file was met (its message has been shown).
  bool IsDamaged() const { return m_bDamaged; }

  // Device units of layout lengths (tenths of mm), pen widths (hundredths of
  // mm) and font sizes (tenths of a point).
  int TenthsToX(int v) const;
  int TenthsToY(int v) const;
  int PenWidthX(int w) const;
  int PenWidthY(int w) const;
  int FontHeight(int size) const;

 private:
  struct Definition {
    int startPage;
    int height;
    ULONGLONG position;
  };
  struct Measure {
    int largest = 0;
    int current = 0;
  };
  struct RepeatBlock {
    ULONGLONG position = 0;
    int page = 0;
  };
  // What a nested pass (header, footer, definition, keep-together measuring,
  // repeated block) changes and gives back.
  struct SavedState {
    int mode, copyIndex, page, currentColumn;
    int header, footer;
    ULONGLONG pendingHeading;
    RepeatBlock repeat;
    std::string heading;
    Measure measures[3];
    std::string run;
    bool runPending;
  };

  // ---- Page loop (printer.cpp) ----
  bool PlayRecords();
  void SeekPageStart(int page);
  int FindDefinitionForPage(const std::vector<Definition>& list, int page) const;
  void ChooseHeaderFooter(int page);
  int EnsurePageStarted();
  int StartPage();
  void PlayDefinition(const Definition& definition, int mode);
  void PlayPageHeader();
  void PlayPageFooter();
  void PlayRepeatHeader();
  int NewPage(bool explicitBreak);
  int GetTop() const;
  int GetBottomLimit() const;
  int HeaderHeight() const;
  int FooterHeight() const;
  void ResetBodyY();
  SavedState Save() const;
  void Restore(const SavedState& s);
  bool IsMeasuring() const { return m_keep.kind != 0; }
  bool IsRecording() const { return m_nMode == modeRecordHeader || m_nMode == modeRecordFooter; }
  // Output reaches the device: not measuring, not recording, output on.
  bool CanDraw() const;
  int OnEndOfRecords();
  int OnRecordDefinition(bool header);
  int OnEndDefinition(bool header);
  int OnBeginKeepTogether(int kind, int lineCount);
  int OnBeginRepeat();
  int OnEndRepeat();
  bool AppendTableOfContents();
  // Enters the waiting contents line with the current page, when this page
  // is played for the first time.
  void WriteContentsEntry();
  void CloseContentsFile();
  int OnPageNumber();
  void Fail(const CException& e);

  // Operand reading; a cut-off or damaged record throws CArchiveException.
  void ReadOperands(std::int32_t opcode);
  int Int(size_t i) const;
  float Flt(size_t i) const;
  const std::string& Str(size_t i) const;

  // ---- Layout (printer_layout.cpp) ----
  CTvxTextColInfo* Col();
  CTvxFontData* ColFont(CTvxTextColInfo* col);
  CTvxFontData* FontById(int id);
  int PutChar(BYTE c, int flag);
  int PutString(const std::string& ansi, int flag);
  int PlayTextRun();
  void AddChar(CTvxTextColInfo* col, BYTE c, int flag, int width, CTvxFontData* font, int fontId);
  void UpdateMetrics(CTvxTextColInfo* col, CTvxFontData* font);
  int WrapLine(CTvxTextColInfo* col);
  int OutputLine(CTvxTextColInfo* col, int n);
  int GetAlignedX(const CTvxTextColInfo* col) const;
  int FlushLine(CTvxTextColInfo* col, int n, int x);
  int FlushColumn(CTvxTextColInfo* col, bool print);
  int FlushAllColumns();
  int NewLine(bool flush);
  // `count` blank lines; more than a page takes end the page.
  int NewLines(int count);
  bool LineFits(const CTvxTextColInfo* col) const;
  bool FigureFits(const CTvxTextColInfo* col) const;
  void DefineColumn(int id, int left, int width, int relativeTo);
  void DefineTab(int id, int position, int relativeTo, int fontId, int charCount, int decimals, int kind);
  int PutTabText(const std::string& ansi, int tab, int alignment);
  // A text at a tab goes out once the records that continue it on its line
  // (text runs and font switches) have been played.
  int SettleTabText();
  bool NextRecordContinuesLine();
  void MeasureText(int index, int fontId, const std::string& ansi, int amount, int flags);
  void MeasureTabSpan(int index, int fontId, int fromTab, int toTab, int amount, int flags);
  int ConvertAmount(CTvxFontData* font, int amount, int flags);
  int OnHeading();
  void OnDefineFont(int id, const LOGFONT& font, int size, COLORREF colour);
  void OnBeginTableOfContents();
  void OnSetMargin(int side, int value);
  void HorizontalRule(int start, int end, int penWidth);
  void SetPageFrame(int penWidth, int gapX, int gapY);
  void DrawPageFrame();
  void DrawFrame(int left, int top, int right, int bottom, int penWidth);
  int BeginFigure();
  int EndFigure();
  int PlayDrawingRecord(std::int32_t opcode);
  void PlaceFigureBesideText(CTvxTextColInfo* col);
  void MoveFigureToTop(CTvxTextColInfo* col);

  // Source.
  std::unique_ptr<CFile> m_pOwnedFile;
  CFile* m_pFile = nullptr;
  CTvxPrintFile* m_pPrintFile = nullptr;
  std::unique_ptr<CTvxPrintReader> m_pReader;
  CTvxPrintFileHeader m_header;
  CTvxPrintRecord m_record;
  ULONGLONG m_opcodePosition = 0;  // where the record being played starts

  // Device.
  CTvxPrintDevice* m_pDevice = nullptr;
  CPrintInfo* m_pInfo = nullptr;
  int m_nHorzSize = 0;
  int m_nVertSize = 0;
  int m_nHorzRes = 0;
  int m_nVertRes = 0;
  int m_nLogPixelsX = 0;
  int m_nLogPixelsY = 0;
  int m_nBorderLeft = 0;
  int m_nBorderTop = 0;
  int m_nBorderRight = 0;
  int m_nBorderBottom = 0;
  int m_nDefaultLineHeight = 0;
  std::unique_ptr<CTvxFontData> m_pDefaultFont;

  // Page.
  int m_nMarginLeft = 0;
  int m_nMarginRight = 0;
  int m_nMarginTop = 0;
  int m_nMarginBottom = 0;
  int m_bPageFrame = 0;
  int m_nFramePenWidth = 0;
  int m_nFrameGapX = 0;
  int m_nFrameGapY = 0;

  int m_nMode = modeNotStarted;
  int m_nCopyIndex = 0;

  // Pages.
  int m_nPage = 0;
  int m_nHighestPage = 0;
  int m_nLastPage = INT_MAX;
  int m_nLastPrintedPage = 0;
  int m_nTargetPage = 0;
  int m_nFirstPageNumber = 1;
  std::string m_strPrefix;  // Windows-1252
  int m_bMorePages = 1;
  int m_bOutput = 1;
  bool m_bSkipping = false;  // pages before the asked one are played unseen
  bool m_bCounting = false;  // CountPages: nothing reaches the device
  bool m_bDamaged = false;

  std::vector<Definition> m_headers;
  std::vector<Definition> m_footers;
  int m_nHeader = -1;
  int m_nFooter = -1;

  RepeatBlock m_repeat;
  bool m_bReplaying = false;

  // The keep-together block being measured. A block of line count 0 lasts
  // to its end record; a block of line count N is a heading that needs N
  // lines with text (its own first) below its start, or a whole figure,
  // before it may stay on the page. Blocks begun inside the measured one
  // extend it: one of line count 0 to its own end, a further heading by its
  // own N lines. Once the lines are there, a figure that follows within a
  // few lines (its caption) still goes with them.
  struct KeepMeasure {
    int kind = 0;     // 0: not measuring
    int lines = 0;    // lines the last heading of the block needs
    int counted = 0;  // lines with text since that heading
    int open = 0;     // blocks of line count 0 begun and not ended
    bool lookingForFigure = false;
    int captionLines = 0;  // lines with text since the heading had its lines
    // The caption ran past the page foot: the pass goes on without page
    // limits only to see whether a figure follows it.
    bool overflowed = false;
    bool fits = false;  // the decision, once the pass stops
  };
  // A figure that begins within this many lines of text after its heading's
  // lines goes to the next page together with them.
  static constexpr int kFigureCaptionLines = 3;
  // Ends the measuring pass with its decision (the record loop stops).
  int EndKeepMeasure(bool fits);
  // The heading of the measured block has its lines below it.
  bool KeepHeadingHasItsLines() const { return m_keep.open == 0 && m_keep.lines > 0 && m_keep.counted >= m_keep.lines; }
  int OnEndKeepTogether();
  KeepMeasure m_keep;
  ULONGLONG m_keepPosition = 0;

  int m_bChapterPageBreak = 0;
  ULONGLONG m_pendingHeading = 0;

  // Table of contents.
  // Where its first appended record is (0: not appended), the page it
  // starts on and the page it goes before (0: not known yet).
  ULONGLONG m_contentsRecord = 0;
  int m_nContentsFirstPage = 0;
  int m_nContentsPlace = 0;
  // The page a record played now in the main flow begins or goes on: the
  // next one once something is on this one.
  int PageOfNextRecord() const { return m_nMode == modeNotStarted ? m_nPage : m_nPage + 1; }
  bool InMainFlow() const { return !IsMeasuring() && !IsRecording() && m_nCopyIndex == 0 && !m_bReplaying; }
  std::string m_strContentsTitle;
  int m_nContentsTitleFont = 0;
  int m_nContentsMainFont = 0;
  int m_nContentsSubFont = 0;
  int m_nContentsColumn = 0;
  std::unique_ptr<CTvxTempFile> m_pContentsName;
  std::unique_ptr<CFile> m_pContentsFile;

  std::string m_strHeading;  // Windows-1252
  // The contents line ("number TAB title") of a heading whose line is not
  // printed yet: it is entered with the page it is printed on, which is the
  // next one when the heading's line no longer fits.
  std::string m_strContentsEntry;

  // Definitions.
  std::vector<std::unique_ptr<CTvxFontData>> m_fonts;
  std::map<int, std::unique_ptr<CTvxColPointers>> m_columns;
  std::map<int, CTvxTabData> m_tabs;
  Measure m_measures[3];
  int m_nCurrentColumn = -1;

  // The rest of a text run whose page ended inside it (Windows-1252).
  std::string m_run;
  bool m_bRunPending = false;
};
