#pragma once
// The report writer of every printout. It records into a print file: opening
// writes the report frame taken from the document's page layout (margins,
// fonts, blank lines, page header and footer, title page, table of contents),
// closing writes the closing text. In between the programs write chapter
// headings, key/value groups (one record as labelled values) and tables (a
// record list as rows), described through presentation descriptors.
//
// The writer never knows a text width: it records measuring requests and tab
// stops defined relative to measured widths, so that the player lays the same
// file out correctly on every printer and in the preview.
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/print_file.h"

class CKalvxIniFile;
class CKjoringRecord;
class CTvxSpreadInfo;
class CTvxDataCell;

// Font ids of the report, one per text kind of the page layout.
enum TvxReportFont : int {
  TVX_RF_COMPANY = 0,
  TVX_RF_ADDRESS = 1,
  TVX_RF_PROJECT = 2,
  TVX_RF_HEADER = 3,
  TVX_RF_FOOTER = 4,
  TVX_RF_CHAPTER1 = 5,
  TVX_RF_CHAPTER2 = 6,
  TVX_RF_TABLE_HEAD = 7,
  TVX_RF_OTHER_HEADING = 8,
  TVX_RF_LABEL = 9,
  TVX_RF_DATA = 10,
  TVX_RF_EXPLANATION = 11,
};

// Blank-line positions of the report, in the order of the page layout's list.
enum TvxReportBlank : int {
  TVX_RB_AFTER_HEADER = 0,
  TVX_RB_BEFORE_FOOTER = 1,
  TVX_RB_BEFORE_CHAPTER1 = 2,
  TVX_RB_BEFORE_CHAPTER2 = 3,
  TVX_RB_BEFORE_OTHER = 4,
  TVX_RB_PARAGRAPH = 5,
  TVX_RB_TABLE_BODY = 6,
};

// The application's colours of values (the shell installs its own colour
// table; headless the defaults are white windows and pink marks).
using TvxColourQuery = COLORREF (*)();
void TvxSetReportColourQueries(TvxColourQuery markedBackColour, TvxColourQuery windowColour);
COLORREF TvxGetMarkedBackColour();
COLORREF TvxGetWindowColour();

// One column of a key/value group.
struct CTvxGroupColInfo {
  int m_nColumn = 0;  // view column of the spread info
  UINT m_nLabelId = 0;
  UINT m_nSymbolId = 0;
  UINT m_nUnitId = 0;
  UINT m_nEnumBase = 0;  // 0 = no enumeration texts
};

// One key/value block: row 0 of a spread info, four columns wide.
struct CTvxGroupInfo {
  int m_nId = 0;
  UINT m_nTitleId = 0;
  int m_nLevel = 0;
  UINT m_nLabelWidthText = 0;
  UINT m_nSymbolWidthText = 0;
  UINT m_nValueWidthText = 0;
  UINT m_nUnitWidthText = 0;
  int m_nOptions = 0;  // bit 0: numbered heading
  int m_nLabelTab = -1;
  int m_nSymbolTab = -1;
  int m_nValueStartTab = -1;
  int m_nDecimalValueTab = -1;
  int m_nUnitTab = -1;
  CTvxSpreadInfo* m_pSpreadInfo = nullptr;  // not owned
  std::vector<CTvxGroupColInfo> m_columns;
};

// One column of a table.
struct CTvxTableColInfo {
  int m_nColumn = 0;
  UINT m_nExplanationId = 0;
  UINT m_nHeadingIds[3] = {0, 0, 0};
  UINT m_nWidthText = 0;
  UINT m_nEnumBase = 0;
  int m_nAlignFlags = 0;  // bit 0 left, bit 1 right, bit 2 centre, 0 by type
  // Filled when the table is written.
  int m_nStartTab = -1;
  int m_nHeadingTab = -1;
  int m_nValueTab = -1;
  int m_nAlignment = 0;  // 0 left, 1 right, 2 centre
};

// One table: the rows of a record list.
struct CTvxTableInfo {
  int m_nId = 0;
  UINT m_nTitleId = 0;
  int m_nLevel = 0;
  UINT m_nRowNumberHeadingId = 0;
  int m_nRowNumberHeadingLine = 0;
  int m_nSymbolLine = 0;
  int m_nOptions = 0;  // bit 0 numbered heading, bit 1 row numbers, bit 2 no explanations
  int m_nLeftTab = -1;
  int m_nRightTab = -1;
  int m_nExplanationTab = -1;
  bool m_bHeadingLine[3] = {false, false, false};
  CTvxSpreadInfo* m_pSpreadInfo = nullptr;  // not owned
  std::vector<CTvxTableColInfo> m_columns;
};

class CHvnPrintFile : public CTvxPrintFile {
  TVX_DECLARE_DYNCREATE(CHvnPrintFile)
 public:
  // Options of groups and tables.
  static constexpr int kNumberedHeading = 0x1;
  static constexpr int kRowNumbers = 0x2;
  static constexpr int kNoExplanations = 0x4;
  // Figure start flag: keep the figure until something is drawn or a value written.
  static constexpr int kDeferredFigure = 0x10;
  static constexpr int kFigureFrame = 0x1;
  // Lines with text a chapter heading is kept with: its own and the next (a
  // table's or group's first row, or a whole figure, when those come first).
  static constexpr int kChapterKeepLines = 2;

  explicit CHvnPrintFile(int storageMode = kStorageFromSetting, int storageSize = 0);
  ~CHvnPrintFile() override;

  // The document's page layout; set before opening, not owned.
  void SetPageLayout(CKjoringRecord* layout) { m_pLayout = layout; }
  CKjoringRecord* GetPageLayout() const { return m_pLayout; }

  // Fails without a page layout, since the report frame comes from it.
  bool Open(const char* path, int flags) override;
  void BeginReport() override;
  void WriteDocumentHeading() override;
  void BeforeDrawing() override;
  void BeginFigure(int width, int height, int marginX, int marginY, float x0, float y0, float worldWidth,
                   float worldHeight, int flags) override;
  int GetWorldOrigin(CTvxPoint& origin) override;

  // Hooks of the programs: every group value before it is written, and
  // whether a table row is printed (the base asks the list).
  virtual void WriteGroupValue(int groupId, int columnId, CTvxDataCell& cell);
  virtual bool IncludeTableRow(int row, CTvxSpreadInfo* info);

  // The parts of the report frame.
  void WritePageSetup();
  void WriteFonts();
  void WritePageHeader();
  void WritePageFooter();
  void WriteTitlePage();
  void WriteTableOfContents();
  void WriteDateAndPageNumber();

  // Chapter headings: level 0 in the level-1 font, deeper levels in the other.
  void WriteChapterId(UINT titleId, int level);
  void WriteChapter(const char* title, int level);

  // Key/value groups, written side by side.
  int AddGroup(CTvxSpreadInfo* info, UINT titleId, int level, UINT labelWidthText, UINT symbolWidthText,
               UINT valueWidthText, UINT unitWidthText, int options);
  void AddGroupColumn(int groupId, int column, UINT labelId, UINT symbolId, UINT unitId, UINT enumBase);
  void WriteGroups();

  // Tables, written side by side with their rows interleaved.
  int AddTable(CTvxSpreadInfo* info, UINT titleId, int level, UINT rowNumberHeadingId, int rowNumberHeadingLine,
               int symbolLine, int options);
  void AddTableColumn(int tableId, int column, UINT explanationId, UINT heading0, UINT heading1, UINT heading2,
                      UINT widthText, UINT enumBase, int alignFlags);
  void WriteTables();

  // Emits a kept figure start once.
  void FlushPendingFigure();

  // Blank-line count of a position (0 beyond the list).
  int GetBlankLines(int position) const;
  const std::vector<CTvxGroupInfo>& GetPendingGroups() const { return m_groups; }
  const std::vector<CTvxTableInfo>& GetPendingTables() const { return m_tables; }
  int GetMainColumn() const { return m_nMainColumn; }
  int GetPenWidth() const { return m_nPenWidth; }

  // Appends the locale decimal sign when missing, then zeros until n digits
  // follow the last decimal sign; n = 0 leaves the text alone.
  static void PadDecimals(std::string& text, int n);
  // Decimals of a view column's printf format on row 0's record: the number
  // after the first '.', plus 5 for an exponent; 0 without record, format or '.'.
  static int GetCellDecimals(CTvxSpreadInfo* info, int column);
  // "-0", "-0,0", "-0.000" and the like without their sign: a value printed
  // as zero has none. Other texts are answered as they are.
  static std::string WithoutNegativeZero(const std::string& text);
  // 0 left, 1 right, 2 centre for a column of that type.
  static int GetColumnAlignment(int alignFlags, int type, UINT enumBase);

 protected:
  void DefineTableTabs(CTvxTableInfo& table);
  // The text of the widest row number of a table.
  std::string WriteRecordCount(int count) const;

  void Blank(int position);
  void NewLine() { NewLines(1); }
  // ResetMeasure(0), then MeasureText(0, font, text, extra, 5) for each text.
  void MeasureTexts(int fontId, const std::vector<std::string>& texts, int extra);
  // A tab after the widest text of accumulator 0, relative to a tab.
  int TabAfterWidest(int relativeTo) { return DefineTab(TVX_POS_MEASURED_0, relativeTo, 0, 0); }
  // The titles of groups or tables at their left tabs; true when any was written.
  struct Heading {
    UINT titleId;
    int level;
    int options;
    int tab;
  };
  bool WriteBlockHeadings(const std::vector<Heading>& headings);

 private:
  struct PendingFigure {
    int width, height, marginX, marginY;
    float x0, y0, worldWidth, worldHeight;
    int flags;
  };
  void WriteFigureStart(const PendingFigure& f);
  std::string DocumentPath() const;
  // A cell's text at a tab, on the marked colour when over its ratio limit.
  void WriteCellText(CTvxDataCell& cell, const std::string& text, int tab, int alignment);

  // Pieces of the title page, in the order they print.
  void WriteTitleCompany(CKalvxIniFile& company);
  void WriteTitleAddress(CKalvxIniFile& company);
  void WriteTitleHeadings();
  void WriteTitleStamps();
  void WriteTitleProgramId();
  void WriteTitleDocumentId();
  void WriteTitleExtra();
  void WriteTitleValue(const char* label, const std::string& value, int tab);

  // Pieces of the key/value groups.
  void MeasureGroupTexts(const CTvxGroupInfo& g, UINT widthText, UINT CTvxGroupColInfo::*text, int extra);
  void DefineGroupTabs(CTvxGroupInfo& g, bool& numeric);
  int TabAfterGroup(const CTvxGroupInfo& g);
  void WriteGroupRows(std::vector<CTvxGroupInfo>& groups, bool numeric);
  void WriteGroupLine(const CTvxGroupInfo& g, const CTvxGroupColInfo& c, CTvxDataCell& cell, bool numeric);

  // Pieces of the tables.
  int FirstColumnStartTab(const CTvxTableInfo& t);
  void MeasureTableColumn(CTvxSpreadInfo* info, const CTvxTableColInfo& c, bool linked, int type);
  bool ExplainsTable(const CTvxTableInfo& t) const;
  int TabAfterTable(const CTvxTableInfo& previous);
  void WriteTableHeadingLines(const std::vector<CTvxTableInfo>& tables);
  // The rows; with `keepLastWithLegend` the last row opens a block that the
  // caller ends after the legend.
  void WriteTableRows(const std::vector<CTvxTableInfo>& tables, bool keepLastWithLegend);
  void WriteTableRow(const CTvxTableInfo& t, int row);
  void WriteTableExplanations(const CTvxTableInfo& first);
  void DeleteTableTabs(const std::vector<CTvxTableInfo>& tables);

  CKjoringRecord* m_pLayout = nullptr;
  std::vector<int> m_blankLines;
  std::vector<CTvxGroupInfo> m_groups;
  int m_nNextGroupId = 0;
  std::vector<CTvxTableInfo> m_tables;
  int m_nNextTableId = 0;
  int m_nMainColumn = -1;
  int m_nPenWidth = 0;
  bool m_bChapterPageBreak = false;
  bool m_bRepeatTableHeads = false;
  bool m_bExplanations = false;
  bool m_bContents = false;
  bool m_bPageFrame = false;
  bool m_bFigureFrames = false;
  bool m_bPageNumberPending = false;
  bool m_bDateTimePending = false;
  std::unique_ptr<PendingFigure> m_pPendingFigure;
  CTvxPoint m_figureOrigin;
};
