// Key/value groups of a report: row 0 of a spread info as labelled values,
// several groups side by side. Each group's label, symbol, value and unit tabs
// follow from measured texts; the next group starts after the previous one's
// units.
#include <algorithm>

#include "framework/graphics/report_writer.h"
#include "framework/graphics/report_writer_parts.h"
#include "framework/records/spread_info.h"

using namespace tvx_report;

int CHvnPrintFile::AddGroup(CTvxSpreadInfo* info, UINT titleId, int level, UINT labelWidthText, UINT symbolWidthText,
                            UINT valueWidthText, UINT unitWidthText, int options) {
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

void CHvnPrintFile::AddGroupColumn(int groupId, int column, UINT labelId, UINT symbolId, UINT unitId, UINT enumBase) {
  for (CTvxGroupInfo& g : m_groups) {
    if (g.m_nId != groupId) continue;
    g.m_columns.push_back({column, labelId, symbolId, unitId, enumBase});
    return;
  }
}

void CHvnPrintFile::WriteGroups() {
  std::vector<CTvxGroupInfo> groups;
  groups.swap(m_groups);
  std::erase_if(groups, [](const CTvxGroupInfo& g) { return !g.m_pSpreadInfo || !g.m_pSpreadInfo->GetRowSource(); });
  if (groups.empty()) return;

  bool numeric = false;
  for (size_t gi = 0; gi < groups.size(); ++gi) {
    CTvxGroupInfo& g = groups[gi];
    if (gi == 0) g.m_nLabelTab = DefineTab(0, TVX_POS_COLUMN_INDENTED_LEFT, 0, 0);
    DefineGroupTabs(g, numeric);
    if (gi + 1 < groups.size()) groups[gi + 1].m_nLabelTab = TabAfterGroup(g);
  }

  BeginKeepTogether(1, 0);
  std::vector<Heading> headings;
  for (const CTvxGroupInfo& g : groups) headings.push_back({g.m_nTitleId, g.m_nLevel, g.m_nOptions, g.m_nLabelTab});
  WriteBlockHeadings(headings);
  WriteGroupRows(groups, numeric);
  WriteOpcode(OP_EndKeepTogether);

  for (const CTvxGroupInfo& g : groups) {
    // Every tab of the group, so that none outlives it in the player.
    for (int tab : {g.m_nLabelTab, g.m_nSymbolTab, g.m_nValueStartTab, g.m_nDecimalValueTab, g.m_nUnitTab})
      DeleteTab(tab);
  }
}

// Accumulator 0 measures the group's width text of a kind when it has one,
// else the texts of that kind of every column.
void CHvnPrintFile::MeasureGroupTexts(const CTvxGroupInfo& g, UINT widthText, UINT CTvxGroupColInfo::*text, int extra) {
  ResetMeasure(0);
  if (widthText) {
    MeasureTextId(0, TVX_RF_LABEL, widthText, extra, kMeasureChars);
    return;
  }
  for (const CTvxGroupColInfo& c : g.m_columns)
    if (c.*text) MeasureTextId(0, TVX_RF_LABEL, c.*text, extra, kMeasureChars);
}

// The symbol, value and unit tabs of a group whose label tab is set; numeric
// becomes true when any of its values prints as a number.
void CHvnPrintFile::DefineGroupTabs(CTvxGroupInfo& g, bool& numeric) {
  CTvxSpreadInfo* info = g.m_pSpreadInfo;
  MeasureGroupTexts(g, g.m_nLabelWidthText, &CTvxGroupColInfo::m_nLabelId, 2);
  g.m_nSymbolTab = TabAfterWidest(g.m_nLabelTab);
  MeasureGroupTexts(g, g.m_nSymbolWidthText, &CTvxGroupColInfo::m_nSymbolId, 2);
  g.m_nValueStartTab = TabAfterWidest(g.m_nSymbolTab);

  int d = 0;
  for (const CTvxGroupColInfo& c : g.m_columns) d = std::max(d, GetCellDecimals(info, c.m_nColumn));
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
  g.m_nDecimalValueTab = d > 0 ? DefineDecimalTab(TVX_POS_MEASURED_0, g.m_nValueStartTab, TVX_RF_DATA, -2, d)
                               : DefineTab(TVX_POS_MEASURED_0, g.m_nValueStartTab, TVX_RF_DATA, -2);
  if (g.m_nValueWidthText) {
    ResetMeasure(0);
    MeasureTextId(0, TVX_RF_DATA, g.m_nValueWidthText, 2, kMeasureChars);
  }
  g.m_nUnitTab = TabAfterWidest(g.m_nValueStartTab);
}

// The label tab of the group that follows: after this group's widest unit.
int CHvnPrintFile::TabAfterGroup(const CTvxGroupInfo& g) {
  MeasureGroupTexts(g, g.m_nUnitWidthText, &CTvxGroupColInfo::m_nUnitId, 4);
  return TabAfterWidest(g.m_nUnitTab);
}

// Line by line, the n-th value of every group; the first line stays with the headings.
void CHvnPrintFile::WriteGroupRows(std::vector<CTvxGroupInfo>& groups, bool numeric) {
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
      WriteGroupLine(g, c, cell, numeric);
    }
    if (row == 0) WriteOpcode(OP_EndKeepTogether);
    NewLine();
  }
}

// Words stand at the value tab unless the block has numbers, which all align
// on the decimal tab.
void CHvnPrintFile::WriteGroupLine(const CTvxGroupInfo& g, const CTvxGroupColInfo& c, CTvxDataCell& cell,
                                   bool numeric) {
  WriteGroupValue(g.m_nId, c.m_nColumn, cell);
  if (c.m_nLabelId) WriteTabTextId(c.m_nLabelId, g.m_nLabelTab, 0);
  if (c.m_nSymbolId) WriteTabTextId(c.m_nSymbolId, g.m_nSymbolTab, 0);
  if (c.m_nUnitId) WriteTabTextId(c.m_nUnitId, g.m_nUnitTab, 0);
  SelectTextFont(TVX_RF_DATA);
  const int type = cell.GetType();
  std::string text;
  cell.GetText(text, TextFlags(type, c.m_nEnumBase), static_cast<int>(c.m_nEnumBase));
  if (IsTextLike(type, c.m_nEnumBase) && !numeric)
    WriteCellText(cell, text, g.m_nValueStartTab, 0);
  else
    WriteCellText(cell, text, g.m_nDecimalValueTab, 1);
  FlushPendingFigure();
}
