/*
 * Binds a spreadsheet control to a list of records through a CTvxSpreadInfo. Rows are fetched on
 * demand by OnFetchRows; typed text is checked and stored when OnLeaveCell runs, in one undo
 * action that may also insert the row. InitColumns must come first, then AttachInfo, and the first
 * fetch prepares the columns. Nearly all work goes through the sheet's single access cell, so
 * helpers save and restore it. m_bChanged marks unsaved input, m_nEditCol an open editor, and
 * m_nBulkDepth holds fetches back during bulk changes. A list variant also tells its parent about
 * rows entered and left.
 */
#include "framework/shell/spread_control.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "framework/graphics/gdi_helpers.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/country_settings.h"
#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "framework/shell/app_options.h"
#include "framework/shell/control_source.h"
#include "platform/core/gdi_types.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"

TVX_IMPLEMENT_DYNAMIC(CSpreadControlColData, CObject)
TVX_IMPLEMENT_DYNCREATE(CSpreadControl, CSpreadSheet)
TVX_IMPLEMENT_DYNCREATE(CListSpreadControl, CSpreadControl)

namespace {

constexpr int kColorBtnFace = 15;
// Set flags of a value the grid stores, and of rows it inserts or removes.
constexpr DWORD kStoreFlags = 0x83800;
constexpr DWORD kRowFlags = 0x82000;
// The bulk brackets' lParam: a stored cell, inserted or deleted rows, a paste.
constexpr LPARAM kBulkCell = 8;
// Both this and kBulkCell are even and not zero, so the bulk handlers of a grid do not count them
// and fetching goes on during such a change.
constexpr LPARAM kBulkRows = 12;
// Zero is counted by the bulk handlers: a paste holds back fetching until its closing message,
// which then brings the grid up to date once.
constexpr LPARAM kBulkPaste = 0;

COLORREF WindowColour() { return TvxGetSysColor(COLOR_WINDOW); }
COLORREF WindowTextColour() { return TvxGetSysColor(COLOR_WINDOWTEXT); }
COLORREF BtnFaceColour() {
  // A system colour reported as 0 would paint marked cells black, so light grey stands in for it.
  const COLORREF c = TvxGetSysColor(kColorBtnFace);
  return c == 0 ? RGB(240, 240, 240) : c;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts to unsigned char are needed because tolower is undefined for the negative values a
  // plain char can hold. Comparison is byte by byte.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- construction

CSpreadControl::CSpreadControl() : m_markedBack(WindowColour()) { InstallHandlers(); }

CSpreadControl::~CSpreadControl() {
  // A view's member info is gone before the base view's window takes this
  // grid along: nothing left to tell.
  if (!m_pInfo || m_infoLifetime.expired()) return;
  // Only columns bound to a view column are taken out of the info. Without a row source nothing
  // was bound, so nothing is removed.
  if (HasRecordList())
    for (auto& col : m_columns)
      if (col->m_nViewColumn >= 0) m_pInfo->RemoveColumn(col->m_nViewColumn);
  // A layout that outlives its grid (a view's member) tells nobody of it.
  if (CTvxDataDestination* own = m_pInfo->GetOwnDestination(); own && own->GetTarget() == this)
    m_pInfo->DeleteDestination();
  // The info may name another window, since AttachInfo does not replace one already set; only this
  // grid's own entry is cleared.
  if (m_pInfo->GetWindow() == this) m_pInfo->SetWindow(nullptr);
}

CSpreadControl* TvxCreateSpreadControl(CWnd* child, bool containerOption) {
  auto* grid = new CSpreadControl;
  // The child must be subclassed before InitColumns, which asks the control how many columns it
  // has. On failure the grid is deleted and the caller gets null.
  if (!grid->SubclassWindow(child)) {
    delete grid;
    return nullptr;
  }
  grid->InitColumns(containerOption);
  return grid;
}

void CSpreadControl::InstallHandlers() {
  OnMessage(WM_SETFOCUS, [this](WPARAM w, LPARAM l) -> LRESULT {
    AnnounceFocus(-1);
    return CallBaseHandler(w, l);
  });
  OnMessage(WM_KILLFOCUS, [this](WPARAM w, LPARAM l) -> LRESULT {
    auto* to = reinterpret_cast<CWnd*>(w);
    bool toParent = false;
    // Looks for the window receiving the focus among this grid's ancestors.
    for (CWnd* p = GetParent(); p && !toParent; p = p->GetParent()) toParent = p == to;
    if (toParent && m_nEditCol >= 0 && !m_bChanged) {
      // Focus going to an ancestor while the editor is open counts as a change, because
      // OnLeaveCell commits only when m_bChanged is set. The new cell -1, -1 means that no other
      // cell is entered.
      m_bChanged = true;
      bool cancel = false;
      OnLeaveCell(GetActiveCol(), GetActiveRow(), -1, -1, cancel);
    }
    return CallBaseHandler(w, l);
  });
  OnMessage(TVX_MSG_BIND, [this](WPARAM, LPARAM l) -> LRESULT {
    AttachInfo(reinterpret_cast<CTvxSpreadInfo*>(l));
    return 1;
  });
  OnMessage(TVX_MSG_SHOW_VALUES, [this](WPARAM, LPARAM) -> LRESULT {
    Resync();
    return 1;
  });
  OnMessage(TVX_MSG_VALUE_CHANGED, [this](WPARAM, LPARAM l) -> LRESULT { return OnDataChanged(l); });
  // Answers 0 when the cell is stored or there is nothing to store, and 1 when validation refuses
  // the text.
  OnMessage(TVX_MSG_VALIDATE_STORE, [this](WPARAM, LPARAM) -> LRESULT {
    if (DropEmptyNewRowCell()) return 0;
    if (!ValidateActiveCell(true)) return 1;
    StoreCell(GetActiveCol(), GetActiveRow());
    return 0;
  });
  OnMessage(TVX_MSG_ROWS_INSERTED, [this](WPARAM, LPARAM l) -> LRESULT {
    // The grid's own insertion is ignored here: InsertRowAt synchronises the rows itself once the
    // insertion is complete.
    if (m_bInserting) return 1;
    auto* row = reinterpret_cast<CTvxRecordRow*>(l);
    CTvxRecordList* list = row && row->m_pRecord ? row->m_pRecord->GetParentList() : nullptr;
    if (list && ParentHandlesListChange(list)) return 1;
    SyncRowCount();
    return 1;
  });
  OnMessage(TVX_MSG_ROWS_REMOVED, [this](WPARAM, LPARAM l) -> LRESULT {
    auto* range = reinterpret_cast<CTvxRecordRange*>(l);
    if (range && range->m_pList && range->m_pList->IsRecordList() && ParentHandlesListChange(range->m_pList)) return 1;
    SyncRowCount();
    // Row 0 yields no record, so the other panes are told that there is no current record, as the
    // one they show may be among those removed.
    OnCurrentCellChanged(0, 0);
    return 1;
  });
  OnMessage(TVX_MSG_ROWS_SELECTED, [](WPARAM, LPARAM) -> LRESULT { return 1; });
  OnMessage(TVX_MSG_FORM_RESIZED, [this](WPARAM, LPARAM l) -> LRESULT { return OnResize(l); });
  OnMessage(TVX_MSG_COMMIT, [this](WPARAM w, LPARAM) -> LRESULT {
    // A cell of a record list that nobody typed in shows what is stored:
    // there is nothing to check (the new-row line after its last row went
    // included), so a focus change asks nothing.
    if (HasRecordList() && m_nEditCol < 0 && !m_bChanged) return 0;
    if (DropEmptyNewRowCell()) return 0;
    return ValidateActiveCell(w != 0) ? 0 : 1;
  });
  OnMessage(TVX_MSG_CALC_STATE_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
    // Only a grid in which PrepareColumns found result columns depends on the calculation state.
    if (m_nResultMask != 0) RefreshData();
    return 1;
  });
  OnMessage(TVX_MSG_CAN_CUT, [this](WPARAM, LPARAM) -> LRESULT { return CanCut(); });
  OnMessage(TVX_MSG_CAN_COPY, [this](WPARAM, LPARAM) -> LRESULT {
    // The sheet reports its selection only after this action has been run, so the block count
    // below would otherwise be out of date.
    SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
    return GetLong(SPR_SEL_BLOCK_COUNT) <= 1;
  });
  OnMessage(TVX_MSG_CAN_PASTE, [this](WPARAM, LPARAM) -> LRESULT { return CanPaste(); });
  OnMessage(TVX_MSG_CAN_INSERT_ROW, [this](WPARAM, LPARAM) -> LRESULT { return CanInsertAt(GetActiveRowIndex()); });
  OnMessage(TVX_MSG_CAN_DELETE, [this](WPARAM, LPARAM) -> LRESULT { return CanDelete(); });
  OnMessage(TVX_MSG_CAN_CHANGE_LIMITS, [this](WPARAM, LPARAM) -> LRESULT { return CanChangeLimits(); });
  OnMessage(TVX_MSG_BEGIN_UPDATE, [this](WPARAM, LPARAM) -> LRESULT {
    ++m_nBulkDepth;
    return 1;
  });
  OnMessage(TVX_MSG_END_UPDATE, [this](WPARAM, LPARAM) -> LRESULT {
    // Brackets may nest; only the outermost end refreshes. An end without a beginning is ignored,
    // so the depth cannot go below zero.
    if (m_nBulkDepth > 0 && --m_nBulkDepth == 0) Resync();
    return 1;
  });
  OnMessage(TVX_MSG_BEGIN_BULK, [this](WPARAM, LPARAM l) -> LRESULT {
    // Zero and odd values suspend fetching; other even ones, such as 8 and 12, do not.
    if (l == 0 || (l & 1)) ++m_nBulkDepth;
    return 1;
  });
  OnMessage(TVX_MSG_END_BULK, [this](WPARAM, LPARAM l) -> LRESULT {
    // The test on l must match the one for the beginning, or the depth would drift and fetching
    // would stay blocked.
    if ((l == 0 || (l & 1)) && m_nBulkDepth > 0 && --m_nBulkDepth == 0) Resync();
    return 1;
  });
  OnMessage(TVX_MSG_ROWS_SORTED, [this](WPARAM, LPARAM) -> LRESULT {
    RefreshData();
    return 1;
  });
  for (UINT message : {TVX_MSG_UNDO_IN_CONTROL, TVX_MSG_REDO_IN_CONTROL})
    OnMessage(message, [this, message](WPARAM, LPARAM) -> LRESULT {
      if (!GetBool(SPR_FETCH_GATE)) return 0;
      // With the gate set OnFetchRows lets only a forced fetch through, so the flag is raised just
      // for the duration of this refresh.
      m_bForcedFetch = true;
      RefreshData();
      m_bForcedFetch = false;
      return message == TVX_MSG_UNDO_IN_CONTROL ? 1 : 0;
    });
  OnCommand(ID_EDIT_CUT, [this](UINT) { OnCut(); });
  OnCommand(ID_EDIT_COPY, [this](UINT) { OnCopy(); });
  OnCommand(ID_EDIT_PASTE, [this](UINT) { OnPaste(); });
  OnCommand(ID_TVX_DELETE_ROWS, [this](UINT) { OnDeleteRows(); });
  OnCommand(ID_TVX_INSERT_ROW, [this](UINT) { OnInsertRow(); });
  OnCommand(ID_TVX_EDIT_LIMITS, [this](UINT) { OpenLimitsDialog(); });
}

// ---------------------------------------------------------------- set-up

void CSpreadControl::InitColumns(bool containerOption) {
  SetOption(TVX_GRID_CONTAINER_OPTION, containerOption);
  const int count = static_cast<int>(GetLong(SPR_MAX_COLS));
  // Earlier column settings, choices included, are thrown away; there is one entry for each column
  // the control reports.
  m_columns.clear();
  for (int i = 0; i < count; ++i) m_columns.push_back(std::make_unique<CSpreadControlColData>());
  const std::string& decimal = TvxCountrySettings().GetDecimalSeparator();
  // A comma is used when the settings name no separator. The cast keeps a character above 127 from
  // becoming a negative number.
  SetLong(SPR_DECIMAL_CHAR, decimal.empty() ? ',' : static_cast<unsigned char>(decimal[0]));
  // Virtual, so a derived grid gets its own set-up here.
  SetupSheet();
}

void CSpreadControl::SetupSheet() {
  const std::pair<int, long> values[] = {{199, 1}, {198, -1}, {201, 1}, {200, 1},  {202, 0},
                                         {205, 0}, {111, 1},  {108, 1}, {109, 1},  {277, 2},
                                         {49, 1},  {46, 5},   {96, 1},  {116, 14}, {6, 1}};
  // Properties are written by their raw ids in array order. CListSpreadControl runs this first and
  // then sets 116 and 6 to 0, so those two must not be written after this function.
  for (const auto& [id, value] : values) SetLong(id, value);
  SetLong(55, static_cast<long>(BtnFaceColour()));
  SetLong(215, 1);
}

void CSpreadControl::AttachInfo(CTvxSpreadInfo* info) {
  m_pInfo = info;
  // The info is not owned and may be gone before the grid. The destructor tests this token before
  // it touches m_pInfo.
  m_infoLifetime = info ? info->Lifetime() : std::weak_ptr<const char>();
  if (!info) return;
  info->SetOwnDestination(new CTvxWndDestination(this, -1));
  // The first window to attach stays the info's window; a further grid does not displace it.
  if (!info->GetWindow()) info->SetWindow(this);
  // Preparation waits for the first fetch or Resync, because cell types and view columns can still
  // be set after the info is attached.
  m_bNeedsPrepare = true;
}

void CSpreadControl::SetColumn(int column, int promptId, int viewColumn) {
  // The sheet counts columns from 1 and m_columns from 0. Column 0, the row headings, thus becomes
  // index -1, for which GetColData returns null.
  if (CSpreadControlColData* col = GetColData(column - 1)) {
    col->m_nPromptId = promptId;
    col->m_nViewColumn = viewColumn;
    col->m_editData.SetFieldName(promptId >= 0 ? TvxLoadString(static_cast<UINT>(promptId)) : std::string());
  }
}

CSpreadControlColData* CSpreadControl::GetColData(int index) const {
  // Callers pass column - 1 unchecked and rely on null for headings, for a missing active cell and
  // for anything beyond the last column.
  return index >= 0 && index < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

// Property reads and writes act on one access cell, given by SPR_COL and SPR_ROW. A helper that
// moves it puts it back with this, so that a caller in the middle of its own work is not
// redirected to another cell.
void CSpreadControl::RestoreAccess(long column, long row) {
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
}

void CSpreadControl::SetColumnCellType(int cellType, int column, bool keepSetting) {
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  SetLong(SPR_COL, column);
  // Row -1 addresses the whole column.
  SetLong(SPR_ROW, -1);
  const long setting = GetLong(SPR_TYPE_SETTING);
  SetLong(SPR_CELL_TYPE, cellType);
  // The setting read above is written again after the type change. Without keepSetting the access
  // cell stays on this column, and later property writes go there.
  if (keepSetting) {
    SetLong(SPR_TYPE_SETTING, setting);
    RestoreAccess(oldCol, oldRow);
  }
}

void CSpreadControl::SetCellText(const std::string& text, int column, int row) {
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  SetText(SPR_TEXT, text);
  RestoreAccess(oldCol, oldRow);
}

void CSpreadControl::SetCellTextId(UINT stringId, int column, int row) {
  SetCellText(TvxLoadString(stringId), column, row);
}

void CSpreadControl::SetCellText2Ids(UINT firstId, UINT secondId, int column, int row) {
  SetCellText(TvxLoadString(firstId) + "\n" + TvxLoadString(secondId), column, row);
}

void CSpreadControl::SetCellTextAt(const std::string& text, int column, int row) { SetCellText(text, column, row); }

void CSpreadControl::SetSheetFont(const char* faceName, float size, COLORREF colour, bool bold, bool italic,
                                  bool strikeOut, bool underline) {
  // From 0, 0 to -1, -1 the block covers the whole sheet, headings included.
  SetLong(SPR_COL, 0);
  SetLong(SPR_ROW, 0);
  SetLong(SPR_COL2, -1);
  SetLong(SPR_ROW2, -1);
  // Only in block mode do the writes reach the whole range. It is switched off again at the end,
  // or later single-cell writes would still change the entire sheet.
  SetBool(SPR_BLOCK_MODE, true);
  SetText(SPR_FONT_NAME, faceName ? faceName : "MS Sans Serif");
  SetDouble(SPR_FONT_SIZE, size);
  SetLong(SPR_FORE_COLOR, static_cast<long>(colour));
  SetBool(SPR_FONT_BOLD, bold);
  SetBool(SPR_FONT_ITALIC, italic);
  SetBool(SPR_FONT_STRIKE, strikeOut);
  SetBool(SPR_FONT_UNDERLINE, underline);
  SetBool(SPR_BLOCK_MODE, false);
}

void CSpreadControl::SetColumnWidth(int column, float width) {
  if (width >= 0) {
    SetColWidth(column, TvxGridWidensCells() ? width * 1.25 : width);
    return;
  }
  // A negative width is a request to widen the column by a fifth of its present width: 10 becomes
  // 12.
  SetColWidth(column, static_cast<float>(GetColWidth(column)) * 1.2f);
}

void CSpreadControl::SetRowHeight(int row, float height) {
  CSpreadSheet::SetRowHeight(row, TvxGridWidensCells() ? height * 1.25 : height);
}

void CSpreadControl::SetColumnChoiceMode(int column, bool on) {
  // With the flag set GetCellText and StoreCellValue treat the value as an integer chosen from the
  // cell's list, not as typed text.
  if (CSpreadControlColData* col = GetColData(column - 1))
    col->m_wFlags = on ? (col->m_wFlags | TVX_GRIDCOL_CHOICE) : (col->m_wFlags & ~TVX_GRIDCOL_CHOICE);
}

void CSpreadControl::SetColumnReadOnly(int column, bool on) {
  // The flag turns off the character filter in OnKeyPress for the column. It does not lock its
  // cells; locking comes from the info through MarkCell.
  if (CSpreadControlColData* col = GetColData(column - 1))
    col->m_wFlags = on ? (col->m_wFlags | TVX_GRIDCOL_UNFILTERED) : (col->m_wFlags & ~TVX_GRIDCOL_UNFILTERED);
}

void CSpreadControl::AddColumnChoice(int column, int value, UINT stringId) {
  AddColumnChoiceText(column, value, TvxLoadString(stringId));
}

void CSpreadControl::AddColumnChoiceText(int column, int value, const std::string& text) {
  CSpreadControlColData* col = GetColData(column - 1);
  if (!col) return;
  if (!col->m_pChoices) col->m_pChoices = std::make_unique<CTvxStringMap>();
  col->m_pChoices->SetChoice(value, text);
  // The flag makes values go through the map, so value 7 can stand at any position in the list.
  // The sheet's own list is filled only by ApplyColumnChoices.
  col->m_wFlags |= TVX_GRIDCOL_HAS_CHOICES;
}

void CSpreadControl::ApplyColumnChoices(int column) {
  CSpreadControlColData* col = GetColData(column - 1);
  if (!col || !col->m_pChoices) return;
  std::string items;
  // The list property takes its items in one string separated by tabs: three choices A, B and C
  // become "A\tB\tC".
  for (int i = 0; i < col->m_pChoices->GetCount(); ++i) items += (i == 0 ? "" : "\t") + col->m_pChoices->GetTextAt(i);
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, -1);
  SetText(SPR_LIST_ITEMS, items);
  RestoreAccess(oldCol, oldRow);
}

void CSpreadControl::ClearColumnChoices(int column) {
  CSpreadControlColData* col = GetColData(column - 1);
  if (!col) return;
  // Only the entries go; the map and its flag remain, so new choices can be added right away.
  if (col->m_pChoices) col->m_pChoices->RemoveAll();
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, -1);
  SetText(SPR_LIST_ITEMS, "");
  RestoreAccess(oldCol, oldRow);
}

// ---------------------------------------------------------------- rows

bool CSpreadControl::HasRecordList() const { return m_pInfo && m_pInfo->GetRowSource(); }

bool CSpreadControl::CanInsertAt(int rowIndex) const {
  if (!(m_nOptions & TVX_GRID_ROWS_EDITABLE) || IsReadOnly()) return false;
  // A grid without a record list is governed by the options alone; with one, the info has the last
  // word.
  return !HasRecordList() || m_pInfo->CanInsertRow(rowIndex);
}

bool CSpreadControl::CanDeleteAt(int rowIndex) const {
  if (!(m_nOptions & TVX_GRID_ROWS_EDITABLE) || IsReadOnly()) return false;
  return !HasRecordList() || m_pInfo->CanRemoveRow(rowIndex);
}

// Answers -1 without a record list. Otherwise it is the records plus one blank line for typing a
// new one, limited by the list's maximum: 5 records show as 6 rows, but as 5 when the list may
// hold only 5.
int CSpreadControl::GetShownRowCount() const {
  if (!HasRecordList()) return -1;
  CTvxDataSource* rows = m_pInfo->GetRowSource();
  int count = rows->GetCount();
  if (CanInsertAt(-1)) ++count;
  return std::min(count, rows->GetMaxCount());
}

void CSpreadControl::SyncRowCount() {
  // The gate is opened so that the refresh at the end passes the test in OnFetchRows.
  SetBool(SPR_FETCH_GATE, false);
  if (HasRecordList()) {
    const int shown = GetShownRowCount();
    SetLong(SPR_ROW_COUNT, shown);
    // A fetch writes only rows that have records, so the last line is emptied here; it may still
    // show the text of a record that moved or was removed.
    if (CanInsertAt(-1) && shown > 0)
      for (int c = 1; c <= GetColumnCount(); ++c) SetCellText("", c, shown);
  } else {
    // An unbound grid is given a single row.
    SetLong(SPR_ROW_COUNT, 1);
  }
  RefreshData();
}

void CSpreadControl::Resync() {
  if (!HasRecordList()) {
    SetLong(SPR_ROW_COUNT, 1);
    return;
  }
  PrepareColumns();
  SetLong(SPR_ROW_COUNT, GetShownRowCount());
  // Unlike SyncRowCount, this puts the gate back as it was after the refresh.
  const bool gate = GetBool(SPR_FETCH_GATE);
  SetBool(SPR_FETCH_GATE, false);
  RefreshData();
  SetBool(SPR_FETCH_GATE, gate);
}

CTvxDocument* CSpreadControl::GetDocument() const { return m_pInfo ? m_pInfo->GetDocument() : nullptr; }

CTvxUndoList* CSpreadControl::GetUndoList() const {
  CTvxDocument* doc = GetDocument();
  return doc ? doc->GetUndoList() : nullptr;
}

void CSpreadControl::SendToViews(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CTvxDocument* doc = GetDocument()) doc->SendToViews(message, wParam, lParam);
}

LRESULT CSpreadControl::SendToContainer(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = GetParent();
  // Without a parent the answer is 0, which callers read as "no": no silent validation, no refused
  // key, no commit without storing.
  return parent ? parent->SendMessage(message, wParam, lParam) : 0;
}

void CSpreadControl::SendStoredHints() {
  if (m_pInfo && m_pInfo->WasSubRecordSupplied()) {
    // Cleared before the message goes out, so a refresh it sets off does not send the hint again.
    m_pInfo->ClearSubRecordFlag();
    SendToViews(TVX_MSG_SHOW_VALUES, 1, reinterpret_cast<LPARAM>(this));
  }
  SendToViews(TVX_MSG_DATA_CHANGED, 1, reinterpret_cast<LPARAM>(this));
}

// ---------------------------------------------------------------- preparing the columns

void CSpreadControl::PrepareColumns() {
  // Runs once for each attached info, and only when there are rows to learn the column types from.
  if (!m_bNeedsPrepare || !HasRecordList()) return;
  // The records inserted below exist only to be measured. Neither the undo list nor the change
  // tracking may see them come and go.
  CTvxUndoLock lock(GetUndoList());
  CTvxChangeTrackingScope tracking(false);
  auto* rowList = DynamicDowncast<CTvxRecordList>(m_pInfo->GetRowSource());
  std::vector<std::pair<CTvxRecordList*, CTvxRecord*>> temporary;
  auto insertTemporary = [&](CTvxRecordList* list) {
    // Only an empty list gets a helper record; a filled one already has a record to read the
    // formats from.
    if (!list || list->GetCount() != 0) return;
    TvxPosition at = list->InsertHead(nullptr, 0, nullptr);
    if (at) temporary.emplace_back(list, CTvxRecordList::GetAt(at));
  };
  insertTemporary(rowList);
  // Assumed at first and taken back as soon as one column with an editable or list type turns up,
  // so a grid of static cells alone stays read-only.
  SetOption(TVX_GRID_READ_ONLY, true);
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  for (int i = 0; i < GetColumnCount(); ++i) {
    CSpreadControlColData* col = m_columns[static_cast<size_t>(i)].get();
    SetLong(SPR_COL, i + 1);
    // Row 1 stands for the whole column when its cell type is read.
    SetLong(SPR_ROW, 1);
    const int type = static_cast<int>(GetLong(SPR_CELL_TYPE));
    // A list that cannot be typed into uses keys to pick an item, so the filter for the value's
    // characters must leave them alone.
    if (type == SPR_TYPE_LIST && !GetBool(SPR_LIST_EDITABLE)) col->m_wFlags |= TVX_GRIDCOL_UNFILTERED;
    if (type == SPR_TYPE_LIST || (type >= SPR_TYPE_EDIT && type <= SPR_TYPE_TEXT_LONG))
      SetOption(TVX_GRID_READ_ONLY, false);
    else if (type != SPR_TYPE_STATIC)
      continue;
    // Columns with no counterpart in the info have no record behind them and need no rules.
    if (col->m_nViewColumn < 0 || !m_pInfo->GetColumn(col->m_nViewColumn)) continue;
    m_pInfo->SetColumnDestination(col->m_nViewColumn, new CTvxSpreadDestination(this, i));
    // Owned by this pass of the loop, so the edit rules must be set up from the cell before the
    // pass ends.
    std::unique_ptr<CTvxRecord> temp(m_pInfo->CreateTempRecord(col->m_nViewColumn));
    CTvxDataCell cell;
    if (temp) {
      temp->SetDocument(m_pInfo->GetDocument());
      cell = CTvxDataCell(temp.get(), m_pInfo->GetRecordColumn(col->m_nViewColumn));
    } else {
      CTvxDataSource* own = m_pInfo->GetColumnSubSource(col->m_nViewColumn);
      // A column with its own sub-list may find that list empty even when the row list is not, so
      // it gets a helper record too.
      insertTemporary(DynamicDowncast<CTvxRecordList>(own ? own : rowList));
      cell = m_pInfo->GetCell(col->m_nViewColumn, 0);
    }
    if (!cell.m_pRecord) continue;
    col->m_editData.SetupFromCell(cell);
    if (const WORD mask = cell.GetResultMask()) {
      // The masks of all columns are gathered; a mask other than zero makes the grid refresh when
      // the calculation state changes. The container is told for each such column.
      m_nResultMask |= mask;
      SendToContainer(TVX_MSG_RESULT_MASK, mask, reinterpret_cast<LPARAM>(this));
    }
  }
  RestoreAccess(oldCol, oldRow);
  // Removed in reverse order of insertion, so a sub-list is emptied before the row record it may
  // belong to disappears.
  for (auto it = temporary.rbegin(); it != temporary.rend(); ++it) {
    const int index = it->first->IndexOf(it->second);
    if (index >= 0) it->first->RemoveIndex(index, 0, nullptr);
  }
  m_bNeedsPrepare = false;
  // Comes last, since the background depends on the read-only option settled in the loop.
  ApplyColumnColours();
}

void CSpreadControl::ApplyColumnColours() {
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  for (int c = 1; c <= GetColumnCount(); ++c) {
    SetLong(SPR_COL, c);
    SetLong(SPR_ROW, -1);
    const bool readOnly = IsReadOnly() || GetLong(SPR_CELL_TYPE) == SPR_TYPE_STATIC;
    const COLORREF back = readOnly ? TvxReadOnlyBackColour() : WindowColour();
    // The colour is written only when it differs, sparing the sheet a needless change.
    if (static_cast<COLORREF>(GetLong(SPR_BACK_COLOR)) != back) SetLong(SPR_BACK_COLOR, static_cast<long>(back));
    SetLong(SPR_FORE_COLOR, static_cast<long>(WindowTextColour()));
  }
  RestoreAccess(oldCol, oldRow);
}

// ---------------------------------------------------------------- fetching and showing

void CSpreadControl::OnFetchRows(int firstRow, int rowsNeeded, int& rowsLoaded, short, bool& atTop, bool& atBottom) {
  const bool gate = GetBool(SPR_FETCH_GATE);
  // There are two ways in: an ordinary fetch with a list, the gate off and no bulk change running,
  // or a forced one while the gate is on. In other cases the output arguments stay untouched.
  if (!((HasRecordList() && !gate && m_nBulkDepth == 0) || (gate && m_bForcedFetch))) return;
  PrepareColumns();
  rowsLoaded = 0;
  if (!HasRecordList()) return;
  const int count = m_pInfo->GetRowSource()->GetCount();
  if (count == 0) return;
  // Rows count from 1 in the sheet and from 0 here. With firstRow 11, 5 rows needed and 13
  // records, i runs from 10 to 12: three rows are loaded and atBottom is set at 12. The new-row
  // line is not fetched.
  for (int i = firstRow - 1; i < count && i < firstRow - 1 + rowsNeeded; ++i) {
    ++rowsLoaded;
    if (i == 0) atTop = true;
    if (i + 1 == count) atBottom = true;
    for (int j = 0; j < GetColumnCount() && j < static_cast<int>(GetLong(SPR_MAX_COLS)); ++j) {
      CTvxDataCell cell = m_pInfo->GetCell(m_columns[static_cast<size_t>(j)]->m_nViewColumn, i);
      std::string text;
      const bool exceeded = GetCellText(text, j, i, cell);
      SetCellTextAndColour(text, j, i, exceeded);
    }
  }
  SetBool(SPR_FETCH_GATE, false);
  // After the first fill the active cell has not been entered through OnLeaveCell, so it is marked
  // here if no cell is.
  if (m_nMarkedCol < 0 && GetActiveCol() >= 1 && GetActiveRow() >= 1) MarkCell(GetActiveCol(), GetActiveRow());
}

// The return value says whether the cell's ratio is exceeded, not whether a text was found. A cell
// without a record gives an empty text and false.
bool CSpreadControl::GetCellText(std::string& text, int columnIndex, int rowIndex, CTvxDataCell& cell) {
  text.clear();
  if (!cell.m_pRecord) return false;
  CSpreadControlColData* col = GetColData(columnIndex);
  if (col && (col->m_wFlags & TVX_GRIDCOL_CHOICE)) {
    // The list index is set on the access cell: it must be this one, or a
    // choice lands on whatever cell or block the sheet last pointed at.
    SetLong(SPR_COL, columnIndex + 1);
    SetLong(SPR_ROW, rowIndex + 1);
    const int value = cell.GetInt();
    if ((col->m_wFlags & TVX_GRIDCOL_HAS_CHOICES) && col->m_pChoices) {
      text = col->m_pChoices->TextOfValue(value);
      // The list item whose text is the value's, compared without regard to case.
      const long items = GetLong(SPR_LIST_COUNT);
      for (long i = 0; i < items; ++i) {
        SetLong(SPR_LIST_ITEM_INDEX, i);
        if (EqualsNoCase(GetText(SPR_LIST_ITEM_TEXT), text)) {
          SetLong(SPR_LIST_INDEX, i);
          break;
        }
      }
    } else {
      // Without a choice map the stored value is itself the position in the list, so 0 shows the
      // first item and 2 the third.
      SetLong(SPR_LIST_INDEX, value);
      SetLong(SPR_LIST_ITEM_INDEX, value);
      text = GetText(SPR_LIST_ITEM_TEXT);
    }
  } else {
    cell.GetText(text, 0, 0);
    // A value that rounds to zero shows no minus sign.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.,", 1) == std::string::npos) text.erase(0, 1);
  }
  return cell.m_pRecord->IsRatioExceeded(cell.m_nColumn);
}

// Leaves the access cell on the cell written; callers that need their old position restore it
// themselves.
void CSpreadControl::SetCellTextAndColour(const std::string& text, int columnIndex, int rowIndex, bool exceeded) {
  const int column = columnIndex + 1, row = rowIndex + 1;
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  COLORREF back;
  // An exceeded value takes precedence over the other backgrounds, followed by the marked cell,
  // read-only cells and the plain window colour.
  if (exceeded) {
    back = TvxMarkedBackColour();
  } else if (column == m_nMarkedCol && row == m_nMarkedRow) {
    if (column == GetActiveCol() && row == GetActiveRow() && m_pInfo &&
        m_pInfo->IsCellLocked(GetColData(columnIndex)->m_nViewColumn, rowIndex)) {
      back = BtnFaceColour();
    } else {
      // The marked cell is no longer active or no longer locked, so the lock is lifted and the
      // mark forgotten, and later edits reach the cell.
      SetBool(SPR_LOCK, false);
      SetBool(SPR_LOCK_CHANGED, true);
      m_nMarkedCol = m_nMarkedRow = -1;
      back = WindowColour();
    }
  } else if (IsReadOnly() || GetLong(SPR_CELL_TYPE) == SPR_TYPE_STATIC) {
    back = TvxReadOnlyBackColour();
  } else {
    back = WindowColour();
  }
  if (static_cast<COLORREF>(GetLong(SPR_BACK_COLOR)) != back) SetLong(SPR_BACK_COLOR, static_cast<long>(back));
  SetText(SPR_TEXT, text);
}

void CSpreadControl::MarkCell(int column, int row) {
  if (!HasRecordList()) return;
  CSpreadControlColData* col = GetColData(column - 1);
  // Only a cell that the info reports as locked is marked, which means greyed and locked in the
  // sheet. Other cells keep their colour and stay open.
  if (!col || !m_pInfo->IsCellLocked(col->m_nViewColumn, row - 1)) return;
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  const auto back = static_cast<COLORREF>(GetLong(SPR_BACK_COLOR));
  // The grey of an earlier mark is not remembered; UnmarkCell would otherwise restore grey as if
  // it were the cell's own colour.
  if (back != BtnFaceColour()) m_markedBack = back;
  SetBool(SPR_LOCK, true);
  SetBool(SPR_LOCK_CHANGED, true);
  m_nMarkedCol = column;
  m_nMarkedRow = row;
  SetLong(SPR_BACK_COLOR, static_cast<long>(BtnFaceColour()));
}

void CSpreadControl::UnmarkCell(int, int) {
  // The arguments are ignored: the remembered position counts, so the right cell is released even
  // if the active cell has moved since.
  if (m_nMarkedCol < 0) return;
  SetLong(SPR_COL, m_nMarkedCol);
  SetLong(SPR_ROW, m_nMarkedRow);
  SetBool(SPR_LOCK, false);
  SetBool(SPR_LOCK_CHANGED, true);
  SetLong(SPR_BACK_COLOR, static_cast<long>(m_markedBack));
  m_nMarkedCol = m_nMarkedRow = -1;
}

LRESULT CSpreadControl::OnDataChanged(LPARAM lParam) {
  if (SendToContainer(TVX_MSG_IS_SILENT_VALIDATION, 0, 0) != 0) return 0;
  auto* update = reinterpret_cast<CTvxUpdateData*>(lParam);
  if (!update || !update->m_cell.m_pRecord || !HasRecordList()) return 1;
  CTvxRecord* record = update->m_cell.m_pRecord;
  if (record->GetParentList() && ParentHandlesListChange(record->GetParentList())) return 1;
  // The column comes from the destination that PrepareColumns attached, which carries the column
  // index. A change without a sender updates no cell.
  const int columnIndex = update->m_pSender ? update->m_pSender->m_nKind : -1;
  if (columnIndex < 0 || columnIndex >= GetColumnCount()) return 1;
  CTvxDataSource* rows = m_pInfo->GetRowSource();
  int rowIndex = -1;
  // The record may be the source itself or one of its rows. Otherwise it may be a record that a
  // row refers to, and then the row holding the reference is the one to redraw.
  if (record == rows || record->GetParentList() == rows) {
    rowIndex = update->m_cell.GetRow();
  } else if (auto* list = DynamicDowncast<CTvxRecordList>(rows)) {
    if (CTvxRecord* referrer = record->FindReferrer(list)) rowIndex = list->IndexOf(referrer);
  }
  if (rowIndex < 0) return 1;
  CTvxDataCell cell = m_pInfo->GetCell(m_columns[static_cast<size_t>(columnIndex)]->m_nViewColumn, rowIndex);
  std::string text;
  // The message can arrive while another operation is using the access cell, so its position is
  // saved.
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  const bool exceeded = GetCellText(text, columnIndex, rowIndex, cell);
  SetCellTextAndColour(text, columnIndex, rowIndex, exceeded);
  RestoreAccess(oldCol, oldRow);
  // Does nothing in this class; a list grid passes the cell on to its parent.
  NotifyParent(columnIndex + 1, rowIndex + 1, cell);
  return 1;
}

bool CSpreadControl::ParentHandlesListChange(CTvxDataSource*) {
  // The form views' OnGridDataChanged comes with the views; until then no
  // parent takes a list change over.
  return false;
}

// ---------------------------------------------------------------- typing and storing

std::string CSpreadControl::GetActiveCellText() {
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  SetLong(SPR_COL, GetActiveCol());
  SetLong(SPR_ROW, GetActiveRow());
  std::string text = GetText(SPR_TEXT);
  RestoreAccess(oldCol, oldRow);
  return text;
}

void CSpreadControl::OnKeyPress(short& character) {
  if (IsReadOnly()) {
    // A character set to 0 is swallowed, so the sheet does not insert it.
    character = 0;
    return;
  }
  // Backspace, Enter and the like are not text and pass unfiltered.
  if (IsControlChar(character)) return;
  // A key typed on a locked cell of the new-row line would be lost.
  GoToNewRowInputCell();
  CSpreadControlColData* col = GetColData(GetActiveColIndex());
  if (!col || (col->m_wFlags & TVX_GRIDCOL_UNFILTERED)) return;
  std::string text;
  int start = 0, length = 0;
  // When no editor is open the key starts a new text, so the filter judges it against an empty
  // one. With an open editor the selected part counts as replaced: start 2 and length 3 pass the
  // range 2 to 5.
  if (m_nEditCol >= 0) {
    text = GetActiveCellText();
    start = static_cast<int>(GetLong(SPR_EDIT_SEL_START));
    length = static_cast<int>(GetLong(SPR_EDIT_SEL_LENGTH));
  }
  const TvxCharVerdict verdict = col->m_editData.FilterChar(
      static_cast<char32_t>(static_cast<unsigned short>(character)), text, start, start + length, false);
  if (verdict != TvxCharVerdict::refuse) return;
  // The container may deal with the refused key itself; the beep comes only when it answers 0.
  if (SendToContainer(TVX_MSG_REJECT_KEY, 0, reinterpret_cast<LPARAM>(this)) == 0) MessageBeep(static_cast<UINT>(-1));
  character = 0;
}

namespace {

// The clipboard keys of a sheet (Ctrl+C or Ctrl+Insert copies, Ctrl+X or
// Shift+Delete cuts, Ctrl+V or Shift+Insert pastes), each with the question
// that allows its command.
struct ClipboardKey {
  UINT key;
  short shift;
  UINT command;
  UINT question;
};
constexpr ClipboardKey kClipboardKeys[] = {
    {'C', SPR_CTRL, ID_EDIT_COPY, TVX_MSG_CAN_COPY},   {VK_INSERT, SPR_CTRL, ID_EDIT_COPY, TVX_MSG_CAN_COPY},
    {'X', SPR_CTRL, ID_EDIT_CUT, TVX_MSG_CAN_CUT},     {VK_DELETE, SPR_SHIFT, ID_EDIT_CUT, TVX_MSG_CAN_CUT},
    {'V', SPR_CTRL, ID_EDIT_PASTE, TVX_MSG_CAN_PASTE}, {VK_INSERT, SPR_SHIFT, ID_EDIT_PASTE, TVX_MSG_CAN_PASTE},
};

}  // namespace

void CSpreadControl::OnKeyDown(short& keyCode, short shift) {
  const UINT key = static_cast<unsigned short>(keyCode);
  if (key == VK_F1 && shift == SPR_CTRL) {
    OpenLimitsDialog();
    return;
  }
  if (key == VK_ESCAPE) {
    RestoreActiveCell();
    return;
  }
  // A cell being edited keeps the keys for its text.
  if (m_nEditCol >= 0) return;
  // Delete with whole rows selected deletes those rows (else it clears the cell).
  auto wholeRowsSelected = [this] {
    if (!HasRecordList()) return false;
    // The selection has to be requested before blocks can be counted. Setting SPR_SEL_BLOCK_INDEX
    // then makes SPR_COL to SPR_ROW2 describe that block, so the access cell is moved by this
    // test.
    SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
    const int blocks = static_cast<int>(GetLong(SPR_SEL_BLOCK_COUNT));
    for (int i = 0; i < blocks; ++i) {
      SetLong(SPR_SEL_BLOCK_INDEX, i);
      if (IsWholeRowBlock(static_cast<int>(GetLong(SPR_COL)), static_cast<int>(GetLong(SPR_COL2)))) return true;
    }
    return false;
  };
  // Shift must be up, because Shift+Delete is the cut key in the table below.
  if (key == VK_DELETE && shift == 0 && wholeRowsSelected()) {
    keyCode = 0;
    if (SendMessage(TVX_MSG_CAN_DELETE, 0, 0) != 0) OnDeleteRows();
    return;
  }
  for (const ClipboardKey& k : kClipboardKeys) {
    if (k.key != key || k.shift != shift) continue;
    // The key is consumed even if the command is not allowed at present, so the sheet does not
    // carry out a clipboard action of its own.
    keyCode = 0;
    if (SendMessage(k.question, 0, 0) == 0) return;
    // A key copies the active cell unless a block is chosen: the access
    // block may still hold the cell an earlier copy took.
    if (k.command == ID_EDIT_COPY && GetLong(SPR_SEL_BLOCK_COUNT) == 0) {
      SetLong(SPR_COL, GetActiveCol());
      SetLong(SPR_ROW, GetActiveRow());
      SetLong(SPR_COL2, -1);
      SetLong(SPR_ROW2, -1);
    }
    // Sent as a command so that keyboard and menu end in the same handlers from InstallHandlers.
    SendMessage(WM_COMMAND, k.command, 0);
    return;
  }
}

void CSpreadControl::RestoreActiveCell() {
  // Without an open editor or a pending change the cell already shows what is stored.
  if (!HasRecordList() || (m_nEditCol < 0 && !m_bChanged)) return;
  // What the cell shows again is what is stored: the record's text, or
  // nothing on the new-row line.
  m_bChanged = false;
  const int column = GetActiveCol(), row = GetActiveRow();
  std::string text;
  bool exceeded = false;
  // On the new-row line IsDataCell is false, so the text stays empty and the cell is cleared.
  if (CSpreadControlColData* col = GetColData(column - 1); col && HasRecordList() && IsDataCell(column, row)) {
    CTvxDataCell cell = m_pInfo->GetCell(col->m_nViewColumn, row - 1);
    exceeded = GetCellText(text, column - 1, row - 1, cell);
  }
  SetCellTextAndColour(text, column - 1, row - 1, exceeded);
}

bool CSpreadControl::IsNewRowLine(int row) const {
  // With 5 records, rows 1 to 5 hold data and row 6 is the new-row line. Rows further down count
  // as such too.
  return HasRecordList() && row - 1 >= m_pInfo->GetRowSource()->GetCount();
}

bool CSpreadControl::DropEmptyNewRowCell() {
  // True tells the caller that there is nothing to check or store. Passing an empty new line on
  // would validate an empty text or add a blank record.
  if (!IsNewRowLine(GetActiveRow()) || !GetActiveCellText().empty()) return false;
  m_bChanged = false;
  return true;
}

bool CSpreadControl::IsCellOpen(int column, int row) {
  CSpreadControlColData* col = GetColData(column - 1);
  return col && HasRecordList() && !m_pInfo->IsCellLocked(col->m_nViewColumn, row - 1);
}

bool CSpreadControl::GoToNewRowInputCell() {
  const int row = GetActiveRow();
  // Nothing to do while an editor is open, on a row with a record, or when the active cell already
  // takes input.
  if (m_nEditCol >= 0 || !IsNewRowLine(row) || IsCellOpen(GetActiveCol(), row)) return false;
  // Takes the first open cell from the left and returns false if the row has none.
  for (int column = 1; column <= GetColumnCount(); ++column) {
    if (!IsCellOpen(column, row)) continue;
    const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
    // The mark belongs to the locked cell being left, and must go before the active cell changes.
    UnmarkCell(GetActiveCol(), row);
    SetLong(SPR_COL, column);
    SetLong(SPR_ROW, row);
    // The action makes the access cell the active one, so column and row have to be set first.
    SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
    RestoreAccess(oldCol, oldRow);
    AnnounceFocus(column);
    return true;
  }
  return false;
}

void CSpreadControl::OpenLimitsDialog() {
  if (!HasRecordList()) return;
  CSpreadControlColData* col = GetColData(GetActiveColIndex());
  const BYTE kind = col ? col->m_editData.GetKind() : 0;
  // Limits exist for numeric kinds only, and the test relies on those kinds lying between int and
  // double in value. A missing column counts as kind 0 and has to fall outside, because col is
  // used below.
  if (kind < TVX_VALUE_INT || kind > TVX_VALUE_DOUBLE) {
    AfxMessageBox(IDS_TVX_NO_LIMITS, MB_OK, 0);
    return;
  }
  CTvxEditData::EditLimits(m_pInfo->GetCell(col->m_nViewColumn, GetActiveRowIndex()));
}

bool CSpreadControl::CanChangeLimits() {
  // The new-row line has no record that could carry limits.
  if (!HasRecordList() || GetActiveRowIndex() >= m_pInfo->GetRowSource()->GetCount()) return false;
  CSpreadControlColData* col = GetColData(GetActiveColIndex());
  if (!col || (col->m_wFlags & TVX_GRIDCOL_CHOICE)) return false;
  const BYTE kind = col->m_editData.GetKind();
  if (kind < TVX_VALUE_INT || kind > TVX_VALUE_DOUBLE) return false;
  return m_pInfo->GetCell(col->m_nViewColumn, GetActiveRowIndex()).m_pRecord && !TvxIsLimitsDialogOpen();
}

void CSpreadControl::OnEditMode(int column, int row, short mode, bool changeMade) {
  // An editor has been opened. From here until it closes m_nEditCol is not negative, which the
  // rest of the class reads as "a cell is being edited".
  if (mode != 0) {
    m_nEditCol = column;
    m_nEditRow = row;
    return;
  }
  m_nEditCol = m_nEditRow = -1;
  // Closing the editor without a change leaves m_bChanged as it was, so a change noted earlier is
  // still committed.
  if (changeMade && !IsReadOnly()) m_bChanged = true;
}

void CSpreadControl::OnChange(int, int) { m_bChanged = true; }

void CSpreadControl::OnClick(int column, int row) { OnCurrentCellChanged(column, row); }

bool CSpreadControl::ValidateActiveCell(bool reformat) {
  CSpreadControlColData* col = GetColData(GetActiveColIndex());
  // A choice comes from a fixed list and needs no check.
  if (!col || (col->m_wFlags & TVX_GRIDCOL_CHOICE)) return true;
  const std::string text = GetActiveCellText();
  CTvxDataCell cell = HasRecordList() ? m_pInfo->GetCell(col->m_nViewColumn, GetActiveRowIndex()) : CTvxDataCell();
  CTvxEditData& rules = col->m_editData;
  std::string formatted;
  bool valid = true;
  switch (rules.GetKind()) {
    case TVX_VALUE_INT: {
      int v = 0;
      // Text that cannot be parsed fails at once. A parsed value passes if the rules accept it, or
      // else if the range check on the cell answers 0.
      valid = rules.ParseInt(text, v) && (rules.IsValidInt(v) || rules.CheckIntRange(v, cell) == 0);
      if (valid) rules.FormatInt(v, formatted);
      break;
    }
    case TVX_VALUE_LONG: {
      LONG v = 0;
      valid = rules.ParseLong(text, v) && (rules.IsValidLong(v) || rules.CheckLongRange(v, cell) == 0);
      if (valid) rules.FormatLong(v, formatted);
      break;
    }
    case TVX_VALUE_FLOAT: {
      float v = 0;
      valid = rules.ParseFloat(text, v) && (rules.IsValidFloat(v) || rules.CheckFloatRange(v, cell) == 0);
      if (valid) rules.FormatFloat(v, formatted);
      break;
    }
    case TVX_VALUE_DOUBLE: {
      double v = 0;
      valid = rules.ParseDouble(text, v) && (rules.IsValidDouble(v) || rules.CheckDoubleRange(v, cell) == 0);
      if (valid) rules.FormatDouble(v, formatted);
      break;
    }
    case TVX_VALUE_TIME:
    // Time and date kinds raise an exception here and in StoreCellValue, so a column bound to such
    // a field cannot be edited through this path.
    case TVX_VALUE_DATE: throw CNotSupportedException();
    // Plain text and unknown kinds pass without being rewritten.
    default: return true;
  }
  if (!valid) {
    // The focus returns to the grid so that the refused text can be corrected where it stands.
    SetFocus();
    return false;
  }
  // The normalised text is written back when asked for. An unbound grid does it regardless,
  // because there is no record to supply a formatted text later.
  if (reformat || !HasRecordList()) SetCellText(formatted, GetActiveCol(), GetActiveRow());
  return true;
}

void CSpreadControl::StoreCell(int column, int row) {
  if (!HasRecordList()) return;
  CSpreadControlColData* col = GetColData(column - 1);
  if (!col) return;
  CTvxDataCell cell = m_pInfo->GetCell(col->m_nViewColumn, row - 1);
  // The sender carries zero-based column and row numbers, while the sheet's own numbers start at
  // 1.
  CTvxSpreadDestination sender(this, column - 1, row - 1);
  // False means that no record stands behind the cell, so the typed text is removed instead of
  // looking as if it had been stored.
  if (!StoreCellValue(cell, column, row, kStoreFlags, &sender)) SetCellText("", column, row);
}

// False is returned only for a missing record or column. A text that does not parse stores nothing
// and still gives true, so callers validate first.
bool CSpreadControl::StoreCellValue(CTvxDataCell& cell, int column, int row, DWORD flags, CObject* sender) {
  if (!cell.m_pRecord) return false;
  CSpreadControlColData* col = GetColData(column - 1);
  if (!col) return false;
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  // Text and list index are read before anything is stored, because storing notifies this grid and
  // others, and they may rewrite the cell.
  const std::string text = GetText(SPR_TEXT);
  const long listIndex = GetLong(SPR_LIST_INDEX);
  RestoreAccess(oldCol, oldRow);
  const int vc = col->m_nViewColumn;
  if (col->m_wFlags & TVX_GRIDCOL_CHOICE) {
    int value = static_cast<int>(listIndex);
    if ((col->m_wFlags & TVX_GRIDCOL_HAS_CHOICES) && col->m_pChoices) {
      value = col->m_pChoices->ValueOfText(text);
      // INT_MIN stands for a text that is not among the choices; the record then keeps its value.
      if (value == INT_MIN) return true;
    }
    // Through the spread info, so that a pointer chosen by index finds its record.
    m_pInfo->SetInt(value, flags, sender, vc, row - 1);
    return true;
  }
  switch (col->m_editData.GetKind()) {
    case TVX_VALUE_TEXT: m_pInfo->SetString(text, flags, sender, vc, row - 1); break;
    case TVX_VALUE_INT: {
      int v = 0;
      if (!col->m_editData.ParseInt(text, v)) break;
      m_pInfo->SetInt(v, flags, sender, vc, row - 1);
      break;
    }
    case TVX_VALUE_LONG: {
      LONG v = 0;
      // Long, float and double values are set on the cell directly, whereas text and int go
      // through the info with the view column and row.
      if (col->m_editData.ParseLong(text, v)) cell.SetLong(v, flags, sender);
      break;
    }
    case TVX_VALUE_FLOAT: {
      float v = 0;
      if (col->m_editData.ParseFloat(text, v)) cell.SetFloat(v, flags, sender);
      break;
    }
    case TVX_VALUE_DOUBLE: {
      double v = 0;
      if (col->m_editData.ParseDouble(text, v)) cell.SetDouble(v, flags, sender);
      break;
    }
    case TVX_VALUE_TIME:
    case TVX_VALUE_DATE: throw CNotSupportedException();
    default: break;
  }
  return true;
}

bool CSpreadControl::IsDataCell(int column, int row) {
  if (!HasRecordList() || row - 1 >= m_pInfo->GetRowSource()->GetCount() || row < 1) return false;
  CSpreadControlColData* col = GetColData(column - 1);
  int recordColumn = 0;
  // A row can exist while the record behind this column does not, for instance in a column with
  // its own sub-records. Such a cell is not a data cell either.
  return col && m_pInfo->GetCellRecord(col->m_nViewColumn, row - 1, recordColumn) != nullptr;
}

bool CSpreadControl::InsertRowAt(int column, int row) {
  if (!CanInsertAt(row - 1)) return false;
  CSpreadControlColData* col = GetColData(column - 1);
  const int vc = col ? col->m_nViewColumn : -1;
  // Row -1 means appending: the index is then the number of records. Otherwise the 1-based sheet
  // row becomes a 0-based index.
  const int index = row == -1 ? m_pInfo->GetRowSource()->GetCount() : row - 1;
  // Silences the handler for inserted rows while the insertion runs. It is reset on the exception
  // path too, or later insertions made elsewhere would be ignored.
  m_bInserting = true;
  bool inserted = false;
  try {
    inserted = m_pInfo->InsertRow(vc, index, kRowFlags, this);
  } catch (...) {
    m_bInserting = false;
    throw;
  }
  m_bInserting = false;
  // Done even if nothing was inserted, so the row count matches the list either way.
  SyncRowCount();
  return inserted;
}

void CSpreadControl::OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) {
  // Committing can move the focus or change cells and so lead back here; the inner call does
  // nothing.
  if (m_bInLeaveCell) return;
  m_bInLeaveCell = true;
  // Resets the flag on each way out, the early return after a refusal and exceptions included.
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{m_bInLeaveCell};
  // An empty text on the new-row line clears m_bChanged, so the commit below is skipped and no
  // blank record is made.
  if (m_bChanged) DropEmptyNewRowCell();
  if (!IsReadOnly() && m_bChanged && !TvxIsLimitsDialogOpen()) {
    CWnd* container = GetParent();
    // The container decides and answers non-zero to refuse. A grid without a parent validates its
    // own cell and turns the result into the same convention.
    const LRESULT refused = container ? container->SendMessage(TVX_MSG_COMMIT, 0, reinterpret_cast<LPARAM>(this))
                                      : (ValidateActiveCell(false) ? 0 : 1);
    // The container may accept the input but ask that it not be stored yet; m_bChanged then stays
    // set.
    const LRESULT withoutStore = SendToContainer(TVX_MSG_IS_COMMIT_WITHOUT_STORE, 0, 0);
    if (refused) {
      // Tells the sheet to stay on the cell.
      cancel = true;
      // An emptied cell shows its stored value again, so that leaving it does not ask once more.
      if (GetActiveCellText().empty()) {
        RestoreActiveCell();
        m_bChanged = false;
      }
      return;
    }
    if (!withoutStore) {
      // Row insertion and value share one action, so a single undo takes back both.
      CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
      SendToViews(TVX_MSG_BEGIN_BULK, 0, kBulkCell);
      if (!IsDataCell(column, row) && HasRecordList()) {
        // Saved first: InsertRowAt ends by synchronising the rows, which clears the new-row line
        // and the typed text with it. The text is put back before it is stored.
        const std::string text = GetActiveCellText();
        if (InsertRowAt(column, row)) {
          SetCellText(text, column, row);
          StoreCell(column, row);
        }
      } else {
        StoreCell(column, row);
      }
      // Sent inside the bulk bracket, after the value is in the record.
      SendStoredHints();
      m_bChanged = false;
      SendToViews(TVX_MSG_END_BULK, 0, kBulkCell);
    }
  }
  // A new row or column of -1 means that the grid is being left without entering another cell, so
  // nothing is marked or announced.
  const bool rowChange = newRow != row && newRow != -1;
  if (rowChange || (newColumn != column && newColumn != -1)) {
    // The old mark must go before MarkCell, which remembers one cell only and would lose track of
    // the first.
    UnmarkCell(column, row);
    if (rowChange) {
      OnRowChanged(row);
      OnColChanged(newRow);
    }
    AnnounceFocus(newColumn);
    MarkCell(newColumn, newRow);
    OnCurrentCellChanged(newColumn, newRow);
  }
}

void CSpreadControl::OnAdvance(bool advanceNext) {
  if (!advanceNext || !CanInsertAt(-1)) return;
  const int row = GetActiveRow();
  // Needed only in a one-column grid on its last shown line, where the sheet has no next cell to
  // move to and would not leave the cell by itself.
  if (row != GetShownRowCount() || GetColumnCount() != 1) return;
  bool cancel = false;
  OnLeaveCell(GetActiveCol(), row, GetActiveCol(), row + 1, cancel);
  // With 3 records the grid shows 4 rows. Storing row 4 makes it show 5, and the active cell moves
  // to row 5. If the list is full or the insertion failed, there is no such row and the cell
  // stays.
  if (!cancel && GetShownRowCount() >= row + 1) SetLong(SPR_ACTIVE_ROW, row + 1);
}

void CSpreadControl::OnBlockSelected(int column, int /*row*/, int, int /*endRow*/) {
  if (!HasRecordList()) return;
  SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
  const int blocks = static_cast<int>(GetLong(SPR_SEL_BLOCK_COUNT));
  const int count = m_pInfo->GetRowSource()->GetCount();
  for (int i = 0; i < blocks; ++i) {
    SetLong(SPR_SEL_BLOCK_INDEX, i);
    const int c = static_cast<int>(GetLong(SPR_COL)), c2 = static_cast<int>(GetLong(SPR_COL2));
    // Only blocks of whole rows select records; a block of single cells is passed over.
    if (!(column <= 0 && GetLong(SPR_COL2) == -1) && !(c <= 0 && c2 == -1)) continue;
    const int first = std::max(static_cast<int>(GetLong(SPR_ROW)), 1);
    const int r2 = static_cast<int>(GetLong(SPR_ROW2));
    // An end row of -1 means down to the last record.
    const int end = r2 == -1 ? count : r2;
    // Sheet rows 3 to 5 become start index 2 and count 3. The three flags tell the info whether
    // this is a later block, the first one and the last one.
    m_pInfo->SelectRows(first - 1, end - first + 1, i > 0, i == 0, i == blocks - 1);
  }
}

void CSpreadControl::OnCurrentCellChanged(int column, int row) {
  // m_bAnnouncing stops the circle in which another pane answers by moving this grid's cell, which
  // would announce again. MoveActiveCell respects it as well.
  if (!(m_nOptions & TVX_GRID_SYNC_SELECTION) || m_bAnnouncing || !HasRecordList()) return;
  CTvxRecord* record = nullptr;
  int recordColumn = 0;
  const int count = m_pInfo->GetRowSource()->GetCount();
  if (CSpreadControlColData* col = GetColData(column - 1); col && row >= 1 && row <= count)
    record = m_pInfo->GetCellRecord(col->m_nViewColumn, row - 1, recordColumn);
  // When the active column has no record of its own the record of view column 0 is used instead.
  if (!record && row >= 1 && row <= count) record = m_pInfo->GetCellRecord(0, row - 1, recordColumn);
  CWnd* parent = GetParent();
  CWnd* frame = parent ? parent->GetParent() : nullptr;
  if (!frame) return;
  m_bAnnouncing = true;
  // Goes to the siblings of this grid's parent. A null record is sent too and tells them that
  // nothing is current.
  for (CWnd* pane : frame->GetChildren())
    if (pane != parent) pane->SendMessage(TVX_MSG_CURRENT_CELL, reinterpret_cast<WPARAM>(record), GetDlgCtrlID());
  m_bAnnouncing = false;
}

void CSpreadControl::OnRowChanged(int) {}
void CSpreadControl::OnColChanged(int) {}
void CSpreadControl::NotifyParent(int, int, CTvxDataCell&) {}

void CSpreadControl::OnTextTip(int column, int, short&, int&, std::string& tipText, bool& showTip) {
  // A cell shows the column's prompt text as its tip; the row headings show none.
  showTip = true;
  if (column <= 0) {
    showTip = false;
    return;
  }
  CSpreadControlColData* col = GetColData(column - 1);
  if (col && col->m_nPromptId >= 0) tipText = TvxLoadString(static_cast<UINT>(col->m_nPromptId));
}

void CSpreadControl::AnnounceFocus(int column) {
  // A negative column stands for the active one. Without column data the prompt id sent is -1.
  CSpreadControlColData* col = GetColData((column < 0 ? GetActiveCol() : column) - 1);
  SendToContainer(TVX_MSG_CONTROL_FOCUS, static_cast<WPARAM>(col ? col->m_nPromptId : -1), 1);
}

void CSpreadControl::GoToRecord(CTvxRecord* record) {
  if (!m_pInfo) return;
  const int column = GetActiveCol();
  CSpreadControlColData* col = GetColData(column - 1);
  // Looked up through the active column, since a record may belong to one column only. A result of
  // -1 becomes row 0, which MoveActiveCell does not accept, so the cell stays where it is.
  const int row = m_pInfo->RowOfRecord(record, col ? col->m_nViewColumn : 0);
  MoveActiveCell(column, row + 1);
}

void CSpreadControl::MoveActiveCell(int column, int row) {
  if (m_bAnnouncing) return;
  const long oldCol = GetLong(SPR_COL), oldRow = GetLong(SPR_ROW);
  UnmarkCell(GetActiveCol(), GetActiveRow());
  const int count = HasRecordList() ? m_pInfo->GetRowSource()->GetCount() : 0;
  // Only rows with records are accepted, so this cannot land on the new-row line.
  if (column >= 1 && column <= GetColumnCount() && row >= 1 && row <= count) {
    SetLong(SPR_COL, column);
    SetLong(SPR_ROW, row);
    SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  }
  // Marks whichever cell is active now, the old one included if the target was out of range.
  MarkCell(GetActiveCol(), GetActiveRow());
  RestoreAccess(oldCol, oldRow);
}

LRESULT CSpreadControl::OnResize(LPARAM lParam) {
  const int width = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(lParam)));
  const int height = static_cast<int>(HIWORD(static_cast<std::uintptr_t>(lParam)));
  // A grid with this option covers the view's whole client area and answers 1; otherwise the
  // answer is 0.
  if (m_nOptions & TVX_GRID_FILL_VIEW) {
    MoveWindow({0, 0, width, height});
    return 1;
  }
  CRect r = GetWindowRect();
  if (width != 0) r.right = width;
  if (height != 0) r.bottom = height;
  if (r.Width() > 0 && r.Height() > 0) MoveWindow(r);
  return 0;
}

// ---------------------------------------------------------------- clipboard and row commands

bool CSpreadControl::TakesText(int column, int row) {
  // The access cell is left on the tested cell, so callers that go on reading properties must set
  // their own position.
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  const long type = GetLong(SPR_CELL_TYPE);
  return (type >= SPR_TYPE_EDIT && type <= SPR_TYPE_TEXT_LONG) || (type == SPR_TYPE_LIST && GetBool(SPR_LIST_EDITABLE));
}

bool CSpreadControl::IsWholeRowBlock(int column, int endColumn) const {
  // Rows chosen by their headings run from column 0 or below to -1. A block dragged over all the
  // cells counts as well: with 5 columns, 1 to 5 is whole and 1 to 4 is not.
  return (column <= 0 && endColumn == -1) || (column == 1 && endColumn == static_cast<int>(GetLong(SPR_MAX_COLS)));
}

bool CSpreadControl::CanPaste() {
  if (IsReadOnly() || !TvxIsClipboardFormatAvailable(CF_TEXT)) return false;
  // The paste goes where GoToPasteTarget sends it: with rows or a block
  // marked, their first cell, not the active cell left elsewhere (which may
  // be locked or of a kind that takes no text).
  int column = GetActiveCol(), row = GetActiveRow();
  SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
  if (const int blocks = static_cast<int>(GetLong(SPR_SEL_BLOCK_COUNT)); blocks > 0) {
    // The last block is taken, as in GoToPasteTarget; both must choose the same cell or the
    // command would be enabled for a cell the paste does not use.
    SetLong(SPR_SEL_BLOCK_INDEX, blocks - 1);
    const int first = static_cast<int>(GetLong(SPR_COL)), last = static_cast<int>(GetLong(SPR_COL2));
    // Whole rows take rows copied with their records, or a row of text
    // whose fields each cell that cannot take one passes over.
    if (HasRecordList() && IsWholeRowBlock(first, last)) return true;
    column = std::max(1, first);
    row = std::max(1, static_cast<int>(GetLong(SPR_ROW)));
  }
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  if (GetBool(SPR_LOCK)) return false;
  const long type = GetLong(SPR_CELL_TYPE);
  // Any list type is accepted, editable or not, because PasteField can pick the matching item.
  return (type >= SPR_TYPE_EDIT && type <= SPR_TYPE_TEXT_LONG) || type == SPR_TYPE_LIST;
}

bool CSpreadControl::CanDelete() {
  if (!CanDeleteAt(GetActiveRowIndex())) return false;
  SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
  const int blocks = static_cast<int>(GetLong(SPR_SEL_BLOCK_COUNT));
  // With nothing selected the active row is the one to delete.
  if (!GetBool(SPR_BLOCK_SELECTED) && blocks == 0) return true;
  // One block of whole rows is enough; OnDeleteRows passes over the others.
  for (int i = 0; i < blocks; ++i) {
    SetLong(SPR_SEL_BLOCK_INDEX, i);
    if (IsWholeRowBlock(static_cast<int>(GetLong(SPR_COL)), static_cast<int>(GetLong(SPR_COL2)))) return true;
  }
  return false;
}

bool CSpreadControl::CanCut() {
  if (IsReadOnly()) return false;
  SetLong(SPR_COL, GetActiveCol());
  SetLong(SPR_ROW, GetActiveRow());
  if (GetBool(SPR_LOCK)) return false;
  if (!CanDelete()) return false;
  // The count is current because CanDelete has just asked for the selection, so this test must
  // stay after that call.
  if (GetLong(SPR_SEL_BLOCK_COUNT) > 1) return false;
  return TakesText(GetActiveCol(), GetActiveRow());
}

void CSpreadControl::EndAccessBlockAtItsStart() {
  // An end before its start, -1 included, is moved to the start: column 3 to -1 becomes 3 to 3.
  // Whole rows from -1 to -1 are left as they are.
  if (GetLong(SPR_COL2) < GetLong(SPR_COL)) SetLong(SPR_COL2, GetLong(SPR_COL));
  if (GetLong(SPR_ROW2) < GetLong(SPR_ROW)) SetLong(SPR_ROW2, GetLong(SPR_ROW));
}

void CSpreadControl::OnCopy() {
  EndAccessBlockAtItsStart();
  // The bounds are read before the actions below, because the block's ends are reset before the
  // record rows are added.
  const int column = static_cast<int>(GetLong(SPR_COL)), column2 = static_cast<int>(GetLong(SPR_COL2));
  const int row = static_cast<int>(GetLong(SPR_ROW)), row2 = static_cast<int>(GetLong(SPR_ROW2));
  SetLong(SPR_ACTION, SPR_ACTION_SELECT_BLOCK);
  SetLong(SPR_ACTION, SPR_ACTION_CLIPBOARD_COPY);
  SetLong(SPR_ACTION, SPR_ACTION_DESELECT);
  SetLong(SPR_COL2, -1);
  SetLong(SPR_ROW2, -1);
  // Whole rows of records go along as the records' own values too.
  if (HasRecordList() && IsWholeRowBlock(column, column2)) AddRowsToClipboard(row, row2);
}

void CSpreadControl::AddRowsToClipboard(int row, int row2) {
  const int count = m_pInfo->GetRowSource()->GetCount();
  const int first = std::max(row, 1) - 1;
  // Limited to the records, so a selected new-row line is left out. Rows 2 to 4 of 10 give first 1
  // and last 3, which is three rows.
  const int last = row2 == -1 ? count - 1 : std::min(row2, count) - 1;
  if (first > last) return;
  CTvxDataObject data;
  // The present contents are fetched and set again together with the rows, so the sheet's text
  // copy stays available to other programs.
  TvxGetClipboardData(data);
  const std::vector<BYTE> rows = TvxCopyRowRangeToPayload(*m_pInfo, first, last - first + 1);
  data.SetData(TvxRegisterClipboardFormat(TVX_CLIPBOARD_DATAGROUP), std::string(rows.begin(), rows.end()));
  TvxSetClipboardData(data);
}

void CSpreadControl::OnCut() {
  if (IsReadOnly()) return;
  SetLong(SPR_COL, GetActiveCol());
  SetLong(SPR_ROW, GetActiveRow());
  // A locked cell cannot be cut, and the clipboard keeps what it had.
  if (GetBool(SPR_LOCK)) return;
  SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
  const int blocks = static_cast<int>(GetLong(SPR_SEL_BLOCK_COUNT));
  bool wholeRows = false;
  if (blocks > 0) {
    SetLong(SPR_SEL_BLOCK_INDEX, blocks - 1);
    wholeRows = GetLong(SPR_COL) == -1 && GetLong(SPR_COL2) == -1;
  }
  if (!wholeRows && !TakesText(GetActiveCol(), GetActiveRow())) return;
  // The last selected block, or the active cell alone (not the cell and
  // whatever the access block's ends still held).
  if (blocks > 0) {
    SetLong(SPR_SEL_BLOCK_INDEX, blocks - 1);
  } else {
    SetLong(SPR_COL, GetActiveCol());
    SetLong(SPR_ROW, GetActiveRow());
    SetLong(SPR_COL2, -1);
    SetLong(SPR_ROW2, -1);
    EndAccessBlockAtItsStart();
  }
  SetLong(SPR_ACTION, SPR_ACTION_SELECT_BLOCK);
  SetLong(SPR_ACTION, SPR_ACTION_CLIPBOARD_COPY);
  OnDeleteRows();
  SetLong(SPR_ACTION, SPR_ACTION_DESELECT);
  m_bChanged = true;
}

void CSpreadControl::OnDeleteRows() {
  if (!HasRecordList() || IsReadOnly()) return;
  // On the new-row line the line itself goes: what was typed there, not yet
  // a record, is taken back.
  if (IsNewRowLine(GetActiveRow())) {
    SetCellText("", GetActiveCol(), GetActiveRow());
    m_bChanged = false;
  }
  // The test uses the active row. On the new-row line the typed text has already been removed at
  // this point, whatever the answer.
  if (!CanDeleteAt(GetActiveRowIndex())) return;
  SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
  SendToViews(TVX_MSG_BEGIN_BULK, 0, kBulkRows);
  {
    // The inner scope closes the undo action before the bulk bracket ends.
    CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_DELETE);
    CTvxDataSource* rows = m_pInfo->GetRowSource();
    const int blocks = static_cast<int>(GetLong(SPR_SEL_BLOCK_COUNT));
    if (GetBool(SPR_BLOCK_SELECTED) || blocks > 0) {
      int removed = 0;
      for (int i = 0; i < blocks; ++i) {
        SetLong(SPR_SEL_BLOCK_INDEX, i);
        if (!IsWholeRowBlock(static_cast<int>(GetLong(SPR_COL)), static_cast<int>(GetLong(SPR_COL2)))) continue;
        const int row = static_cast<int>(GetLong(SPR_ROW)), row2 = static_cast<int>(GetLong(SPR_ROW2));
        const int count = rows->GetCount();
        // Block positions are those from before the deletion, so rows already removed are
        // subtracted. For blocks 2 to 3 and 6 to 7 the first removes two rows, and the second
        // becomes rows 4 to 5. This counts on blocks coming from top to bottom.
        const int first = row > 0 ? row - removed : 1;
        int end = row2 == -1 ? count : row2 - removed;
        if (first > count) continue;
        // A block may reach into the new-row line, which has no record to remove.
        end = std::min(end, count);
        if (end < first || !rows->CanRemoveAt(first - 1)) continue;
        rows->RemoveRange(first - 1, end - first + 1, kRowFlags, this);
        removed += end - first + 1;
      }
    } else {
      const int index = GetActiveRowIndex();
      // Without a selection only the active row goes, provided it is a record.
      if (index < rows->GetCount() && rows->CanRemoveAt(index)) rows->RemoveAt(index, kRowFlags, this);
    }
  }
  SendToViews(TVX_MSG_END_BULK, 0, kBulkRows);
}

void CSpreadControl::OnInsertRow() {
  const int a = GetActiveRowIndex();
  if (!HasRecordList() || !CanInsertAt(a)) return;
  SendToViews(TVX_MSG_BEGIN_BULK, 0, kBulkRows);
  {
    CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_INSERT);
    // On the new-row line the row is appended; elsewhere it is inserted at the active row's own
    // position. InsertRowAt expects sheet rows, so index a is passed as a + 1.
    if (a >= m_pInfo->GetRowSource()->GetCount())
      InsertRowAt(-1, -1);
    else
      InsertRowAt(-1, a + 1);
  }
  SendToViews(TVX_MSG_END_BULK, 0, kBulkRows);
}

bool CSpreadControl::GoToPasteTarget() {
  SetLong(SPR_ACTION, SPR_ACTION_GET_SELECTION);
  const int blocks = static_cast<int>(GetLong(SPR_SEL_BLOCK_COUNT));
  if (blocks == 0) return true;
  // The last block chosen, as a cut takes it: its first cell, the first
  // column of whole rows, the first row of whole columns.
  SetLong(SPR_SEL_BLOCK_INDEX, blocks - 1);
  const int column = std::max(1, static_cast<int>(GetLong(SPR_COL)));
  const int row = std::max(1, static_cast<int>(GetLong(SPR_ROW)));
  // The paste starts in the active cell already, and an open input there need not be finished
  // first.
  if (column == GetActiveCol() && row == GetActiveRow()) return true;
  // What the active cell holds is stored before the paste goes elsewhere.
  if (!FinishCellInput()) return false;
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  return true;
}

void CSpreadControl::OnPaste() {
  if (IsReadOnly()) return;
  CTvxDataObject data;
  std::string text;
  if (!TvxGetClipboardData(data)) return;
  if (!GoToPasteTarget()) return;
  std::string rows;
  // Record rows are preferred over text, since a copy of whole rows puts both on the clipboard.
  // Once this format is present the text is not tried, even if PasteRows refuses the data.
  if (HasRecordList() && data.GetData(TvxRegisterClipboardFormat(TVX_CLIPBOARD_DATAGROUP), rows)) {
    PasteRows(rows);
    return;
  }
  if (!data.GetData(CF_TEXT, text)) return;
  PasteText(text);
}

void CSpreadControl::PasteRows(const std::string& bytes) {
  // The whole payload is read first: a damaged one, or one of other
  // columns, changes nothing.
  CTvxDataGroup group;
  if (!TvxReadRowsPayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), *m_pInfo, group)) return;
  SendToViews(TVX_MSG_BEGIN_BULK, 0, kBulkPaste);
  {
    CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
    // From the active row on; rows beyond the records are appended.
    const int first = GetActiveRowIndex();
    CTvxDataSource* rows = m_pInfo->GetRowSource();
    // Rows are added until the block fits: with 5 records, active index 4 and 3 rows to paste, 7
    // are needed and 2 are appended. A refused insertion ends the loop.
    while (rows->GetCount() < first + group.m_nRows)
      if (!InsertRowAt(-1, -1)) break;
    TvxApplyRowsAt(*m_pInfo, group, first);
  }
  SyncRowCount();
  m_bChanged = true;
  SendStoredHints();
  SendToViews(TVX_MSG_ROWS_WRITTEN, 1, reinterpret_cast<LPARAM>(this));
  SendToViews(TVX_MSG_END_BULK, 0, kBulkPaste);
}

// The result steers PasteText: noRow ends the paste and keeps what was written, skipped goes on
// with the next field, and refused cancels the whole paste.
CSpreadControl::PasteResult CSpreadControl::PasteField(const std::string& field, int column, int row) {
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  // The cell has to be active because ValidateActiveCell below checks the active cell.
  SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  // Pasting below the last record adds rows as it goes.
  if (!IsDataCell(column, row) && HasRecordList() && !InsertRowAt(column, row)) return PasteResult::noRow;
  CSpreadControlColData* col = GetColData(column - 1);
  if (!col || (HasRecordList() && m_pInfo->IsCellLocked(col->m_nViewColumn, row - 1))) return PasteResult::skipped;
  // Set again because inserting a row fills cells and moves the access cell.
  SetLong(SPR_COL, column);
  SetLong(SPR_ROW, row);
  const long type = GetLong(SPR_CELL_TYPE);
  if (!((type >= SPR_TYPE_EDIT && type <= SPR_TYPE_TEXT_LONG) || type == SPR_TYPE_LIST)) return PasteResult::skipped;
  // Kept so that a refused or unstorable field can be replaced by what was there.
  const std::string before = GetText(SPR_TEXT);
  if (type != SPR_TYPE_LIST || GetBool(SPR_LIST_EDITABLE)) {
    SetText(SPR_TEXT, field);
    // Checked without reformatting, since the text shown for a bound cell comes from the record
    // once the value is stored.
    if (!ValidateActiveCell(false)) {
      SetCellText(before, column, row);
      return PasteResult::refused;
    }
  } else {
    // A list that takes no typing gets the item whose text matches, without regard to case.
    // Without a match the chosen item stays as it was.
    const long items = GetLong(SPR_LIST_COUNT);
    for (long i = 0; i < items; ++i) {
      SetLong(SPR_LIST_ITEM_INDEX, i);
      if (EqualsNoCase(GetText(SPR_LIST_ITEM_TEXT), field)) {
        SetLong(SPR_LIST_INDEX, i);
        break;
      }
    }
  }
  // An unbound grid keeps the value in the sheet only.
  if (!HasRecordList()) return PasteResult::stored;
  CTvxDataCell cell = m_pInfo->GetCell(col->m_nViewColumn, row - 1);
  CTvxSpreadDestination sender(this, column - 1, row - 1);
  if (!StoreCellValue(cell, column, row, kStoreFlags, &sender)) SetCellText(before, column, row);
  return PasteResult::stored;
}

void CSpreadControl::PasteText(const std::string& text) {
  SendToViews(TVX_MSG_BEGIN_BULK, 0, kBulkPaste);
  bool refused = false;
  {
    // One action: a field that fails its validation takes the whole paste
    // back, so that no half-written rows stay behind.
    CTvxUndoActionScope action(GetUndoList(), IDS_TVX_ACTION_WRITE_DATA);
    const int startColumn = GetActiveCol();
    int row = GetActiveRow(), offset = 0;
    size_t pos = 0;
    const size_t lastCr = text.rfind('\r');
    const int columns = static_cast<int>(GetLong(SPR_MAX_COLS));
    // For "1\t2\r\n3\t4\r\n" started in column 2 the tab ends "1" for column 2 and the line end
    // ends "2" for column 3. The next row repeats this with "3" and "4", and the final line end
    // stops the loop.
    for (;;) {
      if (pos < text.size() && text[pos] == '\t') ++pos;
      const size_t tab = text.find('\t', pos);
      const size_t crlf = text.find("\r\n", pos);
      size_t end;
      bool last = false, newRow = false;
      if (tab == std::string::npos && crlf == lastCr) {
        end = crlf == std::string::npos ? text.size() : crlf;
        last = true;
      } else if (tab == std::string::npos || (crlf != std::string::npos && crlf < tab)) {
        end = crlf == std::string::npos ? text.size() : crlf;
        newRow = crlf != std::string::npos;
        last = crlf == std::string::npos;
      } else {
        end = tab;
      }
      const int column = startColumn + offset;
      // Fields beyond the sheet's last column are stepped over, so the rest of the text keeps its
      // alignment.
      if (column <= columns) {
        const PasteResult result = PasteField(text.substr(pos, end - pos), column, row);
        if (result == PasteResult::noRow) break;
        if (result == PasteResult::refused) {
          refused = true;
          action.Cancel();
          break;
        }
      }
      if (last) break;
      if (newRow) {
        // The next row starts again under the column in which the paste began, and the position
        // moves past both characters of the line end.
        ++row;
        offset = 0;
        pos = crlf + 2;
      } else {
        ++offset;
        pos = tab + 1;
      }
    }
  }
  if (refused) {
    // The cancelled action may have taken inserted rows back, so the row count is set again and
    // the stored values are shown.
    SyncRowCount();
  } else {
    m_bChanged = true;
    SendStoredHints();
    SendToViews(TVX_MSG_ROWS_WRITTEN, 1, reinterpret_cast<LPARAM>(this));
  }
  // Sent in both cases, because the bracket holds back fetching until it is closed.
  SendToViews(TVX_MSG_END_BULK, 0, kBulkPaste);
}

void CSpreadControl::OnContextMenu(short, int, int, int x, int y) {
  // The menu's commands act on the focused grid, so none is shown for one without the focus.
  if (!HasFocus()) return;
  CMenu menu;
  const std::pair<UINT, UINT> items[] = {{ID_EDIT_CUT, IDS_TVX_ACTION_CUT},
                                         {ID_EDIT_COPY, IDS_TVX_GRID_COPY},
                                         {ID_EDIT_PASTE, IDS_TVX_ACTION_PASTE},
                                         {ID_TVX_DELETE_ROWS, IDS_TVX_ACTION_DELETE},
                                         {ID_TVX_INSERT_ROW, IDS_TVX_ACTION_INSERT}};
  for (const auto& [id, text] : items) menu.AppendMenu(MF_STRING, id, TvxLoadString(text));
  // The commands go to the frame, which routes them to the view and its grid.
  CWnd* frame = GetParent();
  while (frame && !DynamicDowncast<CFrameWnd>(frame)) frame = frame->GetParent();
  // Without a frame above it the grid receives the command itself.
  CWnd* owner = frame ? frame : this;
  // At the cursor: the click's client point on the screen.
  const CPoint at = ClientToScreen({x, y});
  // TPM_RETURNCMD makes the call return the chosen id instead of posting it; 0 means that the menu
  // was dismissed.
  const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, owner);
  if (chosen != 0) owner->ExecuteCommand(chosen);
}

// ---------------------------------------------------------------- list grids

void CListSpreadControl::SetupSheet() {
  CSpreadControl::SetupSheet();
  // Has to follow the base set-up, which gives these two properties other values.
  SetLong(116, 0);
  SetLong(6, 0);
}

void CListSpreadControl::NotifyParent(int, int, CTvxDataCell& cell) {
  // The address is that of the caller's cell, so the parent may use it only while it handles the
  // message.
  SendToContainer(TVX_MSG_GRID_EVENT, reinterpret_cast<WPARAM>(&cell), reinterpret_cast<LPARAM>(this));
}

void CListSpreadControl::OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) {
  if (newRow != row) {
    // The parent hears of the row change before the base class commits the cell. A row of -1 means
    // none and is not reported.
    if (row != -1) SendToContainer(TVX_MSG_GRID_ROW_LEFT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(this));
    if (newRow != -1)
      SendToContainer(TVX_MSG_GRID_ROW_ENTERED, static_cast<WPARAM>(newRow), reinterpret_cast<LPARAM>(this));
  }
  CSpreadControl::OnLeaveCell(column, row, newColumn, newRow, cancel);
}

void CListSpreadControl::OnEnterRow(int row, int) {
  SendToContainer(TVX_MSG_GRID_ROW_ENTERED, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(this));
}

void CListSpreadControl::OnLeaveRow(int row, bool, bool, bool, int, int, bool&) {
  SendToContainer(TVX_MSG_GRID_ROW_LEFT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(this));
}
