// Tables of a report: the rows of record lists under column headings, several
// tables side by side with their rows interleaved, followed by the first
// table's symbol explanations. Column tabs follow from measured texts (the
// shortest and longest value, the headings, a width text); the next table
// starts after the previous one's widest part.
#include <algorithm>

#include "framework/graphics/report_writer.h"
#include "framework/graphics/report_writer_parts.h"
#include "framework/records/spread_info.h"
#include "platform/core/resources.h"

using namespace tvx_report;

namespace {

// The least width of a table column.
constexpr const char* kLeastColumnText = "****";

std::string SymbolText(const CTvxTableInfo& t, const CTvxTableColInfo& c) {
  return TvxLoadString(c.m_nHeadingIds[t.m_nSymbolLine]);
}

std::string ExplanationText(const CTvxTableColInfo& c) { return ": " + TvxLoadString(c.m_nExplanationId); }

}  // namespace

int CHvnPrintFile::AddTable(CTvxSpreadInfo* info, UINT titleId, int level, UINT rowNumberHeadingId,
                            int rowNumberHeadingLine, int symbolLine, int options) {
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

void CHvnPrintFile::AddTableColumn(int tableId, int column, UINT explanationId, UINT heading0, UINT heading1,
                                   UINT heading2, UINT widthText, UINT enumBase, int alignFlags) {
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
    c.m_nStartTab = ci == 0 ? FirstColumnStartTab(t) : DefineTab(TVX_POS_MEASURED_2, previousStart, 0, 0);
    previousStart = c.m_nStartTab;

    CTvxDataCell linked = info->FindLinkedCell(c.m_nColumn);
    const int type = linked.m_pRecord ? linked.GetType() : TVX_COL_STRING;
    MeasureTableColumn(info, c, linked.m_pRecord != nullptr, type);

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

// The first column starts at the table's left tab, or after the row numbers.
int CHvnPrintFile::FirstColumnStartTab(const CTvxTableInfo& t) {
  if (!(t.m_nOptions & kRowNumbers)) return t.m_nLeftTab;
  ResetMeasure(1);
  if (t.m_nRowNumberHeadingId)
    MeasureTextId(1, TVX_RF_TABLE_HEAD, t.m_nRowNumberHeadingId, 1, kMeasureChars);
  else
    // The widest row number printed is the record count itself.
    MeasureText(1, TVX_RF_DATA, WriteRecordCount(t.m_pSpreadInfo->GetRowCount()).c_str(), 1, kMeasureChars);
  return DefineTab(TVX_POS_MEASURED_1, t.m_nLeftTab, 0, 0);
}

// Accumulator 2 gets the column's width: its width text, or its shortest and
// longest value; never less than the least column text nor its headings.
void CHvnPrintFile::MeasureTableColumn(CTvxSpreadInfo* info, const CTvxTableColInfo& c, bool linked, int type) {
  ResetMeasure(2);
  if (c.m_nWidthText) {
    MeasureTextId(2, TVX_RF_DATA, c.m_nWidthText, 1, kMeasureChars);
  } else {
    std::string shortest, longest;
    if (linked)
      info->GetColumnTextRange(c.m_nColumn, shortest, longest, TextFlags(type, c.m_nEnumBase),
                               static_cast<int>(c.m_nEnumBase));
    MeasureText(2, TVX_RF_DATA, shortest.c_str(), 1, kMeasureChars);
    MeasureText(2, TVX_RF_DATA, longest.c_str(), 1, kMeasureChars);
  }
  MeasureText(2, TVX_RF_DATA, kLeastColumnText, 1, kMeasureChars);
  for (UINT id : c.m_nHeadingIds)
    if (id && !TvxLoadString(id).empty()) MeasureTextId(2, TVX_RF_TABLE_HEAD, id, 1, kMeasureChars);
}

bool CHvnPrintFile::ExplainsTable(const CTvxTableInfo& t) const {
  return m_bExplanations && !(t.m_nOptions & kNoExplanations);
}

void CHvnPrintFile::WriteTables() {
  std::vector<CTvxTableInfo> tables;
  tables.swap(m_tables);
  std::erase_if(tables, [](const CTvxTableInfo& t) { return !t.m_pSpreadInfo || t.m_pSpreadInfo->GetRowCount() <= 0; });
  if (tables.empty()) return;

  for (size_t ti = 0; ti < tables.size(); ++ti) {
    CTvxTableInfo& t = tables[ti];
    t.m_nLeftTab = ti == 0 ? DefineTab(0, TVX_POS_COLUMN_INDENTED_LEFT, 0, 0) : TabAfterTable(tables[ti - 1]);
    DefineTableTabs(t);
    if (m_bExplanations) {
      ResetMeasure(0);
      for (const CTvxTableColInfo& c : t.m_columns)
        MeasureText(0, TVX_RF_EXPLANATION, SymbolText(t, c).c_str(), 1, kMeasureChars);
      t.m_nExplanationTab = TabAfterWidest(t.m_nLeftTab);
    }
  }

  BeginKeepTogether(1, 0);
  std::vector<Heading> headings;
  for (const CTvxTableInfo& t : tables) headings.push_back({t.m_nTitleId, t.m_nLevel, t.m_nOptions, t.m_nLeftTab});
  WriteBlockHeadings(headings);
  WriteTableHeadingLines(tables);
  // The legend never stands alone: it goes on the page of the table's last
  // row, which moves on with it when the two do not fit.
  const bool legend = ExplainsTable(tables.front());
  WriteTableRows(tables, legend);
  WriteTableExplanations(tables.front());
  if (legend) WriteOpcode(OP_EndKeepTogether);
  DeleteTableTabs(tables);
}

// The left tab of the table that follows: after this table's title, its
// columns and its explanations, whichever reaches furthest.
int CHvnPrintFile::TabAfterTable(const CTvxTableInfo& p) {
  ResetMeasure(0);
  if (p.m_nTitleId) {
    const int font = (p.m_nOptions & kNumberedHeading) && p.m_nLevel == 0 ? TVX_RF_CHAPTER1 : TVX_RF_CHAPTER2;
    MeasureTextId(0, font, p.m_nTitleId, 4, kMeasureChars);
  }
  MeasureTabSpan(0, TVX_RF_DATA, p.m_nLeftTab, p.m_nRightTab, 4, kMeasureChars);
  if (ExplainsTable(p))
    for (const CTvxTableColInfo& c : p.m_columns)
      MeasureText(0, TVX_RF_EXPLANATION, ExplanationText(c).c_str(), p.m_nExplanationTab, kMeasureFromTab);
  return TabAfterWidest(p.m_nLeftTab);
}

// Up to three heading lines across the tables; the heads repeat on every
// page when the layout asks for it.
void CHvnPrintFile::WriteTableHeadingLines(const std::vector<CTvxTableInfo>& tables) {
  bool headStarted = false;
  auto startHead = [&] {
    if (headStarted) return;
    if (m_bRepeatTableHeads) WriteOpcode(OP_BeginRepeatHeader);
    SelectTextFont(TVX_RF_TABLE_HEAD);
    Blank(TVX_RB_BEFORE_OTHER);
    headStarted = true;
  };
  for (int line = 0; line < 3; ++line) {
    bool written = false;
    for (const CTvxTableInfo& t : tables) {
      const bool rowHeading =
          (t.m_nOptions & kRowNumbers) && t.m_nRowNumberHeadingId && t.m_nRowNumberHeadingLine == line;
      if (!t.m_bHeadingLine[line] && !rowHeading) continue;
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
}

// Row n of every table on one line; the first line stays with the headings.
void CHvnPrintFile::WriteTableRows(const std::vector<CTvxTableInfo>& tables, bool keepLastWithLegend) {
  int rows = 0;
  for (const CTvxTableInfo& t : tables) rows = std::max(rows, t.m_pSpreadInfo->GetRowCount());
  bool bodyStarted = false;
  for (int row = 0; row < rows; ++row) {
    if (keepLastWithLegend && row == rows - 1) BeginKeepTogether(1, 0);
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
      WriteTableRow(t, row);
      any = true;
    }
    const bool more = std::any_of(tables.begin(), tables.end(),
                                  [row](const CTvxTableInfo& t) { return t.m_pSpreadInfo->GetRowCount() > row + 1; });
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
  // With a legend to follow, the block of the last row ends after it.
  if (!keepLastWithLegend) WriteOpcode(OP_EndKeepTogether);
}

void CHvnPrintFile::WriteTableRow(const CTvxTableInfo& t, int row) {
  if (t.m_nOptions & kRowNumbers) WriteTabNumber(row + 1, nullptr, t.m_nLeftTab, 0);
  for (const CTvxTableColInfo& c : t.m_columns) {
    CTvxDataCell cell = t.m_pSpreadInfo->GetCell(c.m_nColumn, row);
    if (!cell.m_pRecord) continue;
    std::string text;
    cell.GetText(text, TextFlags(cell.GetType(), c.m_nEnumBase), static_cast<int>(c.m_nEnumBase));
    WriteCellText(cell, text, c.m_nValueTab, c.m_nAlignment);
  }
  FlushPendingFigure();
}

// The symbol of every column and its explanation.
void CHvnPrintFile::WriteTableExplanations(const CTvxTableInfo& first) {
  if (!ExplainsTable(first)) return;
  bool firstLine = true;
  for (const CTvxTableColInfo& c : first.m_columns) {
    SelectTextFont(TVX_RF_EXPLANATION);
    if (firstLine) Blank(TVX_RB_PARAGRAPH);
    firstLine = false;
    WriteTabText(SymbolText(first, c).c_str(), first.m_nLeftTab, 0);
    WriteTabText(ExplanationText(c).c_str(), first.m_nExplanationTab, 0);
    NewLine();
  }
}

// Every tab of the tables once (a value tab may be its heading tab).
void CHvnPrintFile::DeleteTableTabs(const std::vector<CTvxTableInfo>& tables) {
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
