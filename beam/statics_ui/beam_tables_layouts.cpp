// The layouts that only the beam table views use, the list follower, the
// grids of the main geometry and the combination, and the set-up helpers.
#include "beam/statics_ui/beam_dialogs.h"
#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tables_ids.h"
#include "beam/statics_ui/beam_tables_setup.h"
#include "engine/statics/list_ids.h"
#include "engine/statics/section_results.h"
#include "framework/records/country_settings.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "framework/shell/splitter_frame.h"
#include "platform/core/resources.h"

// Connects the beam grids to the records behind them, for reading and for typing. Layouts pair a
// row source with view columns; the result layouts use the spans as rows and fetch a result record
// for each one through BeamSpanResult. The grids send a few columns through the layout's
// GetCellText and SetString and leave the others to CSpreadControl. The set-up helpers expect
// columns and headings to be laid down first; BeamShowRows then attaches the layout and asks for
// the values.
TVX_IMPLEMENT_DYNAMIC(CGenGeomInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGenGeomListInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CFeltKreftKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CForskyFeltKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBeamListFollower, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNCREATE(CKnuteOpplKBSpreadControl, CSpreadControl)
TVX_IMPLEMENT_DYNCREATE(CStavKBSpreadControl, CSpreadControl)
TVX_IMPLEMENT_DYNCREATE(CKombKBSpreadControl, CSpreadControl)
TVX_IMPLEMENT_DYNCREATE(CNodeListControlGeom, CNodeListControlStatic)
TVX_IMPLEMENT_DYNCREATE(CNodeListControlFeltKreft, CNodeListControlStatic)

namespace {

// The hint that repaints the views without erasing.
constexpr UINT kHintRepaint = 32871;

// Accepts either the run itself or a source below it, whose root record is then tried. Null comes
// back for a null source or a root of another type, so callers test the result.
CStatBjelkTvxRec* RunOfSource(CTvxDataSource* source) {
  if (!source) return nullptr;
  if (auto* run = CStatBjelkTvxRec::FromObject(source)) return run;
  return CStatBjelkTvxRec::FromObject(source->GetRootRecord());
}

// The text a grid column shows in a row, through the layout.
bool LayoutText(CTvxSpreadInfo* info, CSpreadControl& grid, int columnIndex, int rowIndex, std::string& text) {
  // The index counts from 0 here. The layout knows only view columns, which can differ from the
  // grid's order, so the column data translates. On false the text is left as it was.
  CSpreadControlColData* col = grid.GetColData(columnIndex);
  if (!info || !col) return false;
  info->GetCellText(text, col->m_nViewColumn, rowIndex, 0, 0);
  return true;
}

// The typed text of a cell, handed to the layout as a name.
bool StoreName(CTvxSpreadInfo* info, CSpreadControl& grid, int column, int row, DWORD flags, CObject* sender) {
  // Column and row are sheet positions counted from 1, while column data and layout rows count
  // from 0: sheet column 3, row 2 uses column data 2 and layout row 1.
  CSpreadControlColData* col = grid.GetColData(column - 1);
  if (!info || !col) return false;
  // SPR_TEXT reads the cell that SPR_COL and SPR_ROW point at, so both are moved for the read and
  // put back before the layout is told of the new text.
  const long oldCol = grid.GetLong(SPR_COL), oldRow = grid.GetLong(SPR_ROW);
  grid.SetLong(SPR_COL, column);
  grid.SetLong(SPR_ROW, row);
  const std::string text = grid.GetText(SPR_TEXT);
  grid.SetLong(SPR_COL, oldCol);
  grid.SetLong(SPR_ROW, oldRow);
  info->SetString(text, flags, sender, col->m_nViewColumn, row - 1);
  return true;
}

}  // namespace

// Finds one result record of a span. A kind of 0 or more is a position in the span's result list;
// a negative kind looks for the record whose column 0 points to the combination. Null means no
// such list, no combination given or no match.
CTvxRecord* BeamSpanResult(CTvxRecord* span, int listId, int kind, CTvxRecord* combination) {
  auto* element = DynamicDowncast<CTvxElemData>(span);
  CTvxRecordList* list = element ? element->GetList(listId) : nullptr;
  if (!list) return nullptr;
  if (kind >= 0) return list->GetRecord(kind);
  if (!combination) return nullptr;
  TvxPosition at = list->FindFirstByPtr(0, combination);
  return at ? CTvxRecordList::GetAt(at) : nullptr;
}

// ---------------------------------------------------------------- set-up helpers

void BeamSetGridColumns(CSpreadControl& grid, std::initializer_list<BeamGridColumn> columns) {
  // Sheet row 0 takes the headings. A column with a unit gets heading and unit together, one
  // without gets the heading alone, and with neither the heading cell is left untouched.
  for (const BeamGridColumn& c : columns) {
    grid.SetColumn(c.column, c.promptId, c.viewColumn);
    if (c.unit)
      grid.SetCellText2Ids(c.heading, c.unit, c.column, 0);
    else if (c.heading)
      grid.SetCellTextId(c.heading, c.column, 0);
  }
}

void BeamSetupSheet(CSpreadControl& grid, float headingHeight, UINT rowHeading) {
  grid.SetSheetFont(nullptr, 8, 0, false, false, false, false);
  grid.SetRowHeight(0, headingHeight);
  // Cell 0, 0 is the corner above the row headings; an id of 0 leaves it as it is.
  if (rowHeading) grid.SetCellTextId(rowHeading, 0, 0);
}

// Starts at 1 because column 0 holds the row headings. Call it after the columns are set, since it
// goes by the current column count.
void BeamSetStaticColumns(CSpreadControl& grid) {
  for (int c = 1; c <= grid.GetColumnCount(); ++c) grid.SetColumnCellType(SPR_TYPE_STATIC, c, false);
}

void BeamShowRows(CSpreadControl* grid, CTvxSpreadInfo* info) {
  if (!grid) return;
  // The layout must be in place before the message, because the values are then read through it.
  grid->AttachInfo(info);
  grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
  // The new-row line keeps nothing of the rows shown before.
  grid->SyncRowCount();
}

// Picks which extreme a result view opens with, the ultimate one first. The return value alone is
// ambiguous: 0 stands both for ultimate extremes and for no combination at all. Only a titleId
// other than 0 says that there is something to show.
int BeamShownExtreme(CStatBjelkTvxRec* run, UINT& titleId) {
  titleId = 0;
  if (!run) return 0;
  if (run->HasUlsCombination()) {
    titleId = 1310;
    return 0;
  }
  if (run->HasSlsCombination()) {
    titleId = 1314;
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- CGenGeomInfo

void CGenGeomInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  // Opens with the geometry whose type is 0; the run is found from whatever source was attached.
  SetGeometryByKey(RunOfSource(source), 0);
}

void CGenGeomInfo::SetGeometry(CTvxRecord* geometry, int columns) {
  // Columns map one to one to the record's and are made once, so a later call with another count
  // changes only the source.
  if (!HasColumns())
    for (int i = 0; i < columns; ++i) SetColumn(i, i);
  SetMainSource(geometry);
}

void CGenGeomInfo::SetGeometryByKey(CStatBjelkTvxRec* root, int key) {
  CTvxRecordList* list = root ? root->GetGeometries() : nullptr;
  if (!list) return;
  // The first record with the key wins. Without a match the layout keeps the source it had.
  for (CTvxRecord* record : list->Records())
    if (record->GetInt(CTGeomTvxRec::colType) == key) {
      SetGeometry(record);
      return;
    }
}

// ---------------------------------------------------------------- CGenGeomListInfo

void CGenGeomListInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOfSource(source);
  if (!run) return;
  // The geometry list replaces the source that the base attached. Without a run the function has
  // already returned, leaving the base's attachment in place.
  SetMainSource(run->GetGeometries());
  SetColumn(0, CTGeomTvxRec::colName);
  SetColumn(1, CTGeomTvxRec::colType);
}

bool CGenGeomListInfo::IsCellLocked(int viewColumn, int row) {
  // The type is locked because it is settled when the row is inserted, through m_nPendingType, and
  // not by typing.
  return viewColumn == 1 || CTvxSpreadInfo::IsCellLocked(viewColumn, row);
}

// Passes the type of the new geometry to the list through m_nPendingType, which has to be set
// before the base class inserts the row. Plain statics takes type 0 and a concrete slab type 3
// without asking; other models open the dialog.
bool CGenGeomListInfo::InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) {
  CStatBjelkTvxRec* run = RunOfSource(GetRowSource());
  CTverrGeomKBList* list = run ? run->GetGeometries() : nullptr;
  if (!list) return false;
  switch (run->GetModelType()) {
    case BEAM_MODEL_STATICS: list->m_nPendingType = 0; break;
    case BEAM_MODEL_CONCRETE_SLAB: list->m_nPendingType = 3; break;
    default: {
      // The user chooses the kind (a rectangle first); Cancel inserts nothing.
      CVelgGeomDial dialog(5, list);
      if (dialog.DoModal() != IDOK) {
        list->m_nPendingType = -1;
        return false;
      }
    }
  }
  const bool inserted = CTvxSpreadInfo::InsertRow(viewColumn, index, flags, sender);
  // Back to -1 whether or not the insertion worked, so that a later one does not inherit this
  // type. The Cancel path does the same.
  list->m_nPendingType = -1;
  return inserted;
}

// ---------------------------------------------------------------- result layouts

void CFeltKreftKBInfo::Setup(CStatBjelkTvxRec* root, int kind, CTvxRecord* combination) {
  m_nKind = kind;
  // A combination counts only with a negative kind; with kind 0 or 1 it is dropped, so the two
  // choices cannot be mixed.
  m_pCombination = kind < 0 ? combination : nullptr;
  // Rows and columns are set on the first call only. Later calls just switch kind and combination,
  // so the caller must refresh the grid afterwards.
  if (!GetRowSource() && root) SetMainSource(root->GetSpans());
  if (HasColumns()) return;
  SetColumn(0, CStavTvxElem::colLength);
  // Column 0 is read from the span itself. The -1 marks columns 1 to 7 as fields of the record
  // that GetSubRecord returns.
  for (int i = 1; i <= 7; ++i) SetColumn(i, -1, i);
}

CTvxRecord* CFeltKreftKBInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  // Looked up on each call from the current kind and combination, which is why Setup can switch
  // results without touching the columns.
  return BeamSpanResult(rowRecord, TEK_LIST_SPAN_FORCES, m_nKind, m_pCombination);
}

void CForskyFeltKBInfo::Setup(CStatBjelkTvxRec* root, int kind, CTvxRecord* combination) {
  m_nKind = kind;
  m_pCombination = kind < 0 ? combination : nullptr;
  if (!GetRowSource() && root) SetMainSource(root->GetSpans());
  if (HasColumns()) return;
  // All three columns come from the deflection record; unlike the force layout, none is read from
  // the span.
  SetColumn(0, -1, CForskyFeltKBRec::colPermanentMin);
  SetColumn(1, -1, CForskyFeltKBRec::colMin);
  SetColumn(2, -1, CForskyFeltKBRec::colMax);
}

CTvxRecord* CForskyFeltKBInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  // Position 0 serves every case but a real combination. Kind 1, the serviceability extremes, is
  // therefore read from position 0 and not 1, and a negative kind without a combination falls back
  // to the same record.
  return BeamSpanResult(rowRecord, TEK_LIST_SPAN_DEFLECTIONS, m_nKind < 0 && m_pCombination ? -1 : 0, m_pCombination);
}

// ---------------------------------------------------------------- CBeamListFollower

namespace {
// Tells the follower's callback of a renamed record.
class CRenameDestination : public CTvxDataDestination {
 public:
  explicit CRenameDestination(CBeamListFollower* follower) : m_pFollower(follower) {}
  void* GetTarget() override { return m_pFollower; }
  // The null list marks a rename, which lets the call past the follower's comparison with its own
  // row source.
  void OnCellChanged(CTvxDataCell&) override { m_pFollower->OnListChanged(nullptr, false); }
  void OnRowInserted(CTvxRecordRow&) override {}
  void OnRowsRemoved(CTvxRecordRange&) override {}
  void OnRowsSelected(CTvxSelectRange&) override {}
  void OnSorted(CTvxDataSource*) override {}

 private:
  CBeamListFollower* m_pFollower;
};
}  // namespace

void CBeamListFollower::Follow(CTvxRecordList* list, int nameColumn, Callback callback) {
  // The callback is stored before the source changes, so a notification raised while attaching
  // already reaches the new one.
  m_callback = std::move(callback);
  SetMainSource(list);
  // The name column and its destination are made once, with the first list that is not null. Later
  // calls swap list and callback only, and their nameColumn has no effect.
  if (!list || HasColumns()) return;
  SetColumn(0, nameColumn);
  SetColumnDestination(0, new CRenameDestination(this));
}

void CBeamListFollower::OnListChanged(CTvxRecordList* list, bool) {
  // Null: a record of the list was renamed.
  if (m_callback && (!list || list == GetRowSource())) m_callback(DynamicDowncast<CTvxRecordList>(GetRowSource()));
}

// ---------------------------------------------------------------- grids

bool CKnuteOpplKBSpreadControl::StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender) {
  // Sheet columns 3 and 4 are indexes 2 and 3 in GetCellText; the two functions must name the same
  // columns, or text is shown by one route and stored by another.
  if (column == 3 || column == 4) return StoreName(m_pInfo, *this, column, row, flags, sender);
  return CSpreadControl::StoreCellValue(cell, column, row, flags, sender);
}

bool CKnuteOpplKBSpreadControl::IsDataCell(int column, int row) {
  // Only rows that have a record count as data. With four records, rows 1 to 4 qualify and the
  // new-row line, row 5, does not.
  if ((column == 3 || column == 4) && HasRecordList()) return row >= 1 && row <= m_pInfo->GetRowSource()->GetCount();
  return CSpreadControl::IsDataCell(column, row);
}

bool CKnuteOpplKBSpreadControl::GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) {
  if (columnIndex == 2 || columnIndex == 3) {
    LayoutText(m_pInfo, *this, columnIndex, rowIndex, text);
    return false;
  }
  return CSpreadControl::GetCellText(text, columnIndex, rowIndex, cell);
}

void CKnuteOpplKBSpreadControl::OnTopLeftChange(int, int, int, int newTop) {
  // Keeps the partner scrolled to the same top row. The comparison ends the exchange when the
  // partner scrolls this grid in return.
  if (m_pPartner && m_pPartner->GetLong(SPR_TOP_ROW) != newTop) m_pPartner->SetLong(SPR_TOP_ROW, newTop);
}

void CKnuteOpplKBSpreadControl::OnSheetKeyPress(short& character) {
  constexpr int kXColumn = 1;
  // The cast makes negative codes large, so they count as printable. Control characters such as
  // Backspace (8) go to the base class.
  const bool printable = static_cast<unsigned short>(character) >= 0x20;
  if (!printable || IsReadOnly() || GetActiveCol() != kXColumn || !IsNewRowLine(GetActiveRow())) {
    CSpreadControl::OnSheetKeyPress(character);
    return;
  }
  // A character typed in the X column of the new-row line is dropped, and the user is told that X
  // comes from the spans.
  character = 0;
  if (m_bToldXFromSpans) return;
  // Set before the message opens, so keys that arrive meanwhile do not open a second one.
  // OnLeaveCell clears it, and the next visit can tell again.
  m_bToldXFromSpans = true;
  TvxMessageBoxId(false, IDS_BEAM_SUPPORT_X_FROM_SPANS);
}

void CKnuteOpplKBSpreadControl::OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) {
  m_bToldXFromSpans = false;
  CSpreadControl::OnLeaveCell(column, row, newColumn, newRow, cancel);
}

bool CStavKBSpreadControl::IsDataCell(int column, int row) {
  // Same rule as in the support grid, here for column 3 alone, which is index 2 in GetCellText.
  if (column == 3 && HasRecordList()) return row >= 1 && row <= m_pInfo->GetRowSource()->GetCount();
  return CSpreadControl::IsDataCell(column, row);
}

bool CStavKBSpreadControl::StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender) {
  if (column == 3) return StoreName(m_pInfo, *this, column, row, flags, sender);
  return CSpreadControl::StoreCellValue(cell, column, row, flags, sender);
}

bool CStavKBSpreadControl::GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) {
  if (columnIndex == 2) {
    LayoutText(m_pInfo, *this, columnIndex, rowIndex, text);
    return false;
  }
  return CSpreadControl::GetCellText(text, columnIndex, rowIndex, cell);
}

void CStavKBSpreadControl::OnClick(int column, int row) {
  // Remembered for OnLeaveCell, which repaints the views only when the grid has been clicked.
  m_bClicked = true;
  CSpreadControl::OnClick(column, row);
}

void CStavKBSpreadControl::OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) {
  // The base class goes first because it may set cancel; a refused leave must not trigger the
  // repaint.
  CSpreadControl::OnLeaveCell(column, row, newColumn, newRow, cancel);
  if (column == 3 && !cancel && m_bClicked) SendToViews(kHintRepaint, 0, 0);
}

void CStavKBSpreadControl::OnTopLeftChange(int, int, int, int newTop) {
  if (m_pPartner && m_pPartner->GetLong(SPR_TOP_ROW) != newTop) m_pPartner->SetLong(SPR_TOP_ROW, newTop);
}

bool CKombKBSpreadControl::StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender) {
  if (column == 1) return StoreName(m_pInfo, *this, column, row, flags, sender);
  return CSpreadControl::StoreCellValue(cell, column, row, flags, sender);
}

bool CKombKBSpreadControl::GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) {
  // Index 0 is sheet column 1, the one StoreCellValue hands to StoreName.
  if (columnIndex == 0) {
    LayoutText(m_pInfo, *this, columnIndex, rowIndex, text);
    return false;
  }
  // The factors as their list items show them: two decimals.
  if (columnIndex >= 2 && cell.m_pRecord) {
    // From index 2 on, a factor of 1.5 appears as 1.50, with the country's number format. Cells
    // without a record fall through to the base class.
    text.clear();
    TvxCountrySettings().FormatDouble(cell.GetFloat(), text, "%.2f", false, 2);
    return false;
  }
  return CSpreadControl::GetCellText(text, columnIndex, rowIndex, cell);
}

bool CKombKBSpreadControl::IsDataCell(int column, int row) {
  // Goes by the layout's row count: with three rows, sheet row 3 gives 2 < 3 and is data, row 4
  // gives 3 < 3 and is not.
  if (column == 1) return m_pInfo && row - 1 < m_pInfo->GetRowCount();
  return CSpreadControl::IsDataCell(column, row);
}

void CNodeListControlGeom::ApplyFixedLayout() {
  SetSheetFont("MS Sans Serif", 8, 0, false, false, false, false);
  SetColumnWidth(1, 30);
  SetColumnWidth(2, 12);
  BeamSetStaticColumns(*this);
}

// Opens the forces behind a row counted from 0. View column 1 leads to the force record and column
// 0 to the span, which is the fallback when there is no force record or the frame does not show
// it. False means that nothing was shown.
bool BeamShowSpanForcesRow(CWnd* window, CTvxSpreadInfo* info, int row) {
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(window);
  if (!frame || !info || row < 0 || row >= info->GetRowCount()) return false;
  int recordColumn = 0;
  if (CTvxRecord* forces = info->GetCellRecord(1, row, recordColumn))
    if (frame->ShowDataSource(forces, 0)) return true;
  CTvxRecord* span = info->GetCellRecord(0, row, recordColumn);
  return span && frame->ShowDataSource(span, 0);
}

// Sheet rows count from 1, so a double click on the heading row becomes -1 and is turned away by
// the range check.
void CNodeListControlFeltKreft::OnDblClick(int, int row) { BeamShowSpanForcesRow(this, m_pInfo, row - 1); }
