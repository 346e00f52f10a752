#pragma once
// The print file: a device-independent recording of a printout. Each text
// layout call and each drawing call becomes one opcode record; the player
// later renders the records page by page. Being a drawing surface, it lets
// figures draw into a printout exactly as they draw on screen.
//
// Layout (little-endian): a 20-byte header (magic, version, table-of-contents
// flag, time of writing, decimal sign, three filler bytes), then records; the
// first is a comment with the identification text and the last the end
// record. Texts are stored in Windows-1252; the Greek letters it lacks are
// written as their keys in a Symbol font of the text font's size, which the
// writer defines the first time a text font needs it and switches to around
// them (also inside a text at a tab stop, whose pieces the player joins).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/drawing.h"
#include "framework/graphics/print_opcodes.h"
#include "platform/core/collections.h"
#include "platform/core/file.h"

class CTvxPrintFile : public CTvxDrawing {
  TVX_DECLARE_DYNAMIC(CTvxPrintFile)
 public:
  // Open flags.
  static constexpr int kMemoryFile = 1;     // keep the records in memory
  static constexpr int kTemporaryFile = 2;  // delete the file with the object

  // Intermediate-file modes of the user setting.
  static constexpr int kStorageFromSetting = -1;  // the user's setting, read once
  static constexpr int kStorageByCaller = 0;      // the caller's memory flag decides
  static constexpr int kStorageDisk = 1;
  static constexpr int kStorageSharedMemory = 2;
  static constexpr int kStorageMemory = 3;

  static constexpr UINT kMinGrowStep = 1024;
  // Face of the fonts Greek letters are written in.
  static constexpr const char* kSymbolFaceName = "Symbol";
  static constexpr UINT kMaxGrowStep = 65535;

  // The intermediate-file mode and, for shared memory, the grow size; by
  // default those of the user's setting [Oppsett] "Mellomfil", read on the
  // first construction of a print file.
  explicit CTvxPrintFile(int storageMode = kStorageFromSetting, int storageSize = 0);
  ~CTvxPrintFile() override;
  CTvxPrintFile(const CTvxPrintFile&) = delete;
  CTvxPrintFile& operator=(const CTvxPrintFile&) = delete;

  // Hooks for the report writer: after the header, before the end record,
  // and before every drawing record (so that drawing always falls inside a
  // figure block).
  virtual void BeginReport();
  virtual void WriteDocumentHeading();
  virtual void BeforeDrawing();

  // Creates the file (path null: a temporary name on disk, no name in
  // memory) and writes the header and the identification record. False when
  // a disk file cannot be created or the print file is already open.
  virtual bool Open(const char* path, int flags);
  // Writes the end record and leaves the file at offset 0 for the player.
  // Nothing is written once closed, so that a late call cannot overwrite the
  // header the player reads.
  void Close();
  // Records appended to a closed file (the player's table of contents): the
  // writer is positioned at the given offset (that of the end record) and
  // takes records again until EndAppend writes a new end record. False when
  // the file is not closed or the offset lies outside it.
  bool BeginAppend(ULONGLONG offset);
  void EndAppend();
  // Where the appended records begin (0: nothing appended): another player
  // of this file finds the table of contents there.
  ULONGLONG GetAppendOffset() const { return m_appendOffset; }
  // Loads a print file from disk into memory as a closed file, so that a
  // player can play it and append to it; the file on disk is not changed.
  // Reading stops at kMaxLoadBytes (an endless input such as a device):
  // false then, with `tooLarge` set.
  static constexpr ULONGLONG kMaxLoadBytes = 256ull * 1024 * 1024;
  bool Load(const char* path, bool* tooLarge = nullptr);
  // Ids below these are taken: later definitions get higher ones.
  void ReserveIds(int nextColumn, int nextTab, int nextFont);
  void WritePageBreak();

  // Drawing surface.
  CDC* GetDC() override;
  bool IsDeviceDrawing() override;
  int WorldToDeviceX(float x) override;
  int WorldToDeviceY(float y) override;
  float DeviceToWorldX(int x) override;
  float DeviceToWorldY(int y) override;
  void BeginFigure(int width, int height, int marginX, int marginY, float x0, float y0, float worldWidth,
                   float worldHeight, int flags) override;
  void EndFigure() override;
  // Inside a figure whose scale the file knows, in the figure surfaces' label
  // font (Arial 8 pt) until the figure chooses another font; else 0.
  float GetTextWidth(const char* text) override;
  float GetTextHeight() override;
  void SetMapMode(int mode, bool push) override;
  void RestoreMapMode() override;
  void SetViewportOrg(int x, int y, bool push) override;
  void RestoreViewportOrg() override;
  void SetTextAlign(UINT align, bool push) override;
  void RestoreTextAlign() override;
  void SetTextColor(COLORREF colour, bool push) override;
  void RestoreTextColor() override;
  void SetBkColor(COLORREF colour, bool push) override;
  void RestoreBkColor() override;
  void SetBkMode(int mode, bool push) override;
  void RestoreBkMode() override;
  void SetPolyFillMode(int mode, bool push) override;
  void RestorePolyFillMode() override;
  void SetTickSize(int size) override;
  void SetArrowSize(int size) override;
  void SelectPenIndirect(const LOGPEN* pen, bool push) override;
  void SelectPen(int style, int width, COLORREF colour, bool push) override;
  int RestorePen() override;
  void SelectFontIndirect(const LOGFONT* font, bool push) override;
  void SelectFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, const char* faceName, bool push) override;
  int RestoreFont() override;
  void SelectSolidBrush(COLORREF colour, bool push) override;
  void SelectHatchBrush(int hatch, COLORREF colour, bool push) override;
  int RestoreBrush() override;
  void TextOut(float x, float y, const char* text) override;
  void DrawText(const char* text, float x1, float y1, float x2, float y2, UINT format) override;
  void MoveTo(float x, float y) override;
  void LineTo(float x, float y) override;
  void Rectangle(float x1, float y1, float x2, float y2) override;
  void RoundRect(float x1, float y1, float x2, float y2, float w, float h) override;
  void Ellipse(float x1, float y1, float x2, float y2) override;
  void EllipseAt(float x, float y, int width, int height) override;
  void Arc(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;
  void Chord(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;
  void Pie(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;
  void Polyline(const CTvxPoint* points, int count) override;
  void Polygon(const CTvxPoint* points, int count) override;
  void PolyPolygon(const CTvxPoint* points, const int* counts, int polygonCount) override;
  void ColouredLine(float x1, float y1, float x2, float y2, COLORREF colour, int width) override;
  void DimensionLine(float x1, float y1, float x2, float y2, float value, const char* format, int flags) override;
  void ArrowLine(float x1, float y1, float x2, float y2, int flags) override;
  void ArrowLineText(float x1, float y1, float x2, float y2, const char* text, int flags) override;
  void ScaleLine(float x1, float y1, float x2, float y2, float from, float to, const char* format, int flags) override;
  void BreakMark(float x1, float y1, float x2, float y2) override;
  void NumberCircle(float x, float y, COLORREF colour, COLORREF textColour, int size, int number, int flags) override;
  void BeginPath() override;
  void EndPath() override;
  void FlattenPath() override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  void SetArcDirection(int direction) override;
  void ArcTo(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) override;

  // Text layout. Ids are handed out from 0 by kind.
  int DefineColumn(int left, int width, int relativeTo);
  int DefineTab(int position, int relativeTo, int fontId, int charCount);
  int DefineDecimalTab(int position, int relativeTo, int fontId, int charCount, int decimals);
  void DeleteTab(int id);
  int DefineFont(const LOGFONT* font, int size, COLORREF textColour);
  // The Symbol font of a font this file defined (same size, weight and
  // colour), defined on first use; -1 for a font the file did not define.
  int SymbolFontOf(int fontId);
  void BeginTableOfContents(const char* title, int titleFont, int mainEntryFont, int subEntryFont, int column);
  // Also turns heading numbering on for the rest of the file.
  void SetChapterPageBreak(int on);
  void SetMargin(int side, int value);
  void SetFirstPageNumber(int number);
  void SetPageNumberPrefix(const char* text);
  void SelectColumn(int id);
  void SetAlignment(int alignment);
  void SelectTextFont(int fontId);
  void BeginKeepTogether(int kind, int lineCount);
  // Ends the block a BeginKeepTogether opened.
  void EndKeepTogether();
  void NewLines(int count);
  void WriteComment(const char* text);
  void WriteHeading(const char* title, int level, int tabId, int alignment);
  void WriteHeadingId(UINT stringId, int level, int tabId, int alignment);
  void WriteHeadingAtTab(int tabId, int alignment);
  // Text runs: consecutive text goes into one run.
  void WriteChar(char32_t ch);
  void WriteText(const char* text);
  void WriteTextId(UINT stringId);
  void WriteTabText(const char* text, int tabId, int alignment);
  void WriteTabTextId(UINT stringId, int tabId, int alignment);
  // The number formatted with thousands separators; a null format means "%i".
  void WriteTabNumber(int value, const char* format, int tabId, int alignment);
  void ResetMeasure(int accumulator);
  void MeasureText(int accumulator, int fontId, const char* text, int amount, int flags);
  void MeasureTextId(int accumulator, int fontId, UINT stringId, int amount, int flags);
  void MeasureTabSpan(int accumulator, int fontId, int fromTab, int toTab, int amount, int flags);
  void HorizontalRule(int start, int end, int penWidth, int extra);
  void SetPageFrame(int penWidth, int gapX, int gapY);

  // The file the records were written to (the player reads the same object
  // after Close); null before a successful Open.
  CFile* GetFile() const { return m_pFile.get(); }
  const std::string& GetFileName() const { return m_strFileName; }
  int GetOpenFlags() const { return m_nOpenFlags; }
  bool IsOpen() const { return m_pFile != nullptr && !m_bClosed; }
  bool IsClosed() const { return m_bClosed != 0; }
  int GetCurrentColumn() const { return m_nCurrentColumn; }
  bool IsColumnDefined(int id) const;
  // Grow step of a memory file (0 for a disk file).
  UINT GetGrowStep() const;
  int GetStorageMode() const { return m_nStorageMode; }
  // Reads the setting now: the mode, and the grow size for shared memory.
  static int ReadStorageSetting(int& size);

  // Current date (short and long regional picture) and time of day, for
  // report headers.
  static std::string FormatDateText();
  static std::string FormatLongDateText();
  static std::string FormatTimeText();

 protected:
  // Keeps the scale of a figure begun (or about to begin) for GetTextWidth.
  void NoteFigureScale(int width, int height, int marginX, int marginY, float worldWidth, float worldHeight, int flags);

  // Record writing for this class and the report writer.
  void WriteOpcode(std::int32_t op);
  int LastOpcode() const { return m_nLastOpcode; }
  void WriteInt(std::int32_t value);
  void WriteFloat(float value);
  void WriteByte(BYTE value);
  // Length including the NUL, then the Windows-1252 bytes; null: length 0.
  void WriteString(const char* utf8);
  // The same for bytes already in the file's code page.
  void WriteAnsiString(const std::string& bytes);
  void WritePoints(const CTvxPoint* points, int count);
  void WriteLogFont(const LOGFONT* font);
  void WriteLogPen(const LOGPEN* pen);
  void WriteRaw(const void* data, std::size_t size);
  // Pushes buffered bytes to the file.
  void FlushBuffer();

 private:
  bool IsWritable() const;
  void WriteHeader();
  void WriteFloats(std::initializer_list<float> values);
  void AppendTextBytes(const std::string& ansi);
  std::string MakeHeadingNumber(int level);
  // The text font selected in the column the player writes into; -1 when
  // none was selected there.
  int CurrentTextFont() const;
  // The Symbol font a text needs for its Greek letters in the current text
  // font; -1 when it has none or the font is not known.
  int SymbolFontForText(const char* utf8);
  // A font switch inside a text, which leaves the column's text font as it is.
  void WriteFontSwitch(int fontId);
  void DeleteTemporaryFile();

  int m_nOpenFlags = 0;
  int m_nNextColumnId = 0;
  int m_nNextTabId = 0;
  int m_nNextFontId = 0;
  int m_nNextRuleNumber = 0;
  int m_nCurrentColumn = -1;
  int m_nLastOpcode = 0;
  int m_bClosed = 0;
  ULONGLONG m_appendOffset = 0;
  int m_bHeadingNumbering = 0;
  std::unique_ptr<CFile> m_pFile;
  std::string m_strFileName;
  CTvxWordMap<int> m_definedColumns;
  int m_nFirstColumn = -1;
  struct FontDefinition {
    LOGFONT font;
    int size = 0;
    COLORREF colour = 0;
    int symbolFont = -1;  // its Symbol font, once defined
  };
  std::map<int, FontDefinition> m_fontDefinitions;
  std::map<int, int> m_columnFonts;  // column id -> text font selected there
  std::vector<WORD> m_headingCounters;

  int m_nStorageMode = kStorageByCaller;
  UINT m_nGrowStep = kMinGrowStep;
  // Pushes of GDI objects not yet restored; the restores answer them.
  // Millimetres per world unit of the open figure (0: none open, or its
  // scale is the page's to choose), and whether it chose a font of its own.
  float m_fFigureMmPerWorldX = 0;
  float m_fFigureMmPerWorldY = 0;
  bool m_bFigureFontChosen = false;
  int m_nPenDepth = 0;
  int m_nFontDepth = 0;
  int m_nBrushDepth = 0;
  std::vector<BYTE> m_buffer;
  bool m_bOwnsTemporaryName = false;
};
