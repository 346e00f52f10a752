/*
 * Moves through the records of a list, adds and deletes them, either from a grid of the list or
 * from a form showing one record. CListOrItemView binds the navigation commands and keeps grids
 * clear of the button bar; the list view works on the grid's active row, the item view on its
 * record's place in the parent list. To open a record they climb to the enclosing splitter frame
 * and ask it to show the record under a view key, as the two grid controls do on a double click.
 * Sheet rows count from 1 and list indexes from 0, so row r is record r - 1.
 */
#include "framework/shell/list_views.h"

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/splitter_frame.h"
#include "platform/ui/frame.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/ui_resources.h"

#include <algorithm>

TVX_IMPLEMENT_DYNAMIC(CListOrItemView, CHvnAlfaFormView)
TVX_IMPLEMENT_DYNAMIC(CObjectListView, CListOrItemView)
TVX_IMPLEMENT_DYNAMIC(CObjectItemView, CListOrItemView)
TVX_IMPLEMENT_DYNCREATE(CNodeListControlStatic, CListSpreadControl)

namespace {

// The navigation commands in button order with their operations.
struct NavigationCommand {
  UINT id;
  void (CListOrItemView::*run)();
};
constexpr NavigationCommand kNavigation[] = {
    {ID_TVX_NAV_PREVIOUS, &CListOrItemView::OnPrevious}, {ID_TVX_NAV_OVERVIEW, &CListOrItemView::OnOverview},
    {ID_TVX_NAV_NEW, &CListOrItemView::OnNew},           {ID_TVX_NAV_EDIT, &CListOrItemView::OnEdit},
    {ID_TVX_NAV_DELETE, &CListOrItemView::OnDelete},     {ID_TVX_NAV_NEXT, &CListOrItemView::OnNext},
};

// Dialog units kept free between the navigation bar and a grid beside it.
constexpr int kNavigationGap = 4;

// Null without a source or a document; the callers pass the result straight on to the undo scope.
CTvxUndoList* UndoOf(CTvxDataSource* source) {
  CTvxDocument* doc = source ? source->GetDocument() : nullptr;
  return doc ? doc->GetUndoList() : nullptr;
}

}  // namespace

C3WaySplitterFrame* TvxSplitterFrameOf(CWnd* window) {
  // The search starts at the parent, so the window itself is never the answer, and the nearest
  // frame wins when frames are nested.
  for (CWnd* up = window ? window->GetParent() : nullptr; up; up = up->GetParent())
    if (auto* frame = DynamicDowncast<C3WaySplitterFrame>(up)) return frame;
  return nullptr;
}

// ---------------------------------------------------------------- CListOrItemView

CListOrItemView::CListOrItemView(UINT templateId) : CHvnAlfaFormView(templateId) {
  for (const NavigationCommand& c : kNavigation) {
    // The member pointer is copied into the handler, which runs long after this loop has ended.
    auto run = c.run;
    OnCommand(c.id, [this, run](UINT) { (this->*run)(); });
    CCmdTarget::OnUpdate(c.id, [this](CCmdUI& ui) { OnUpdateNavigation(ui); });
  }
}

CListOrItemView::~CListOrItemView() = default;

void CListOrItemView::OnInitialUpdate() {
  // The base class goes first, because the bar takes its position from a control of the form.
  CHvnAlfaFormView::OnInitialUpdate();
  CreateNavigationBar();
}

void CListOrItemView::CreateNavigationBar() {
  CWnd* place = GetDlgItem(IDC_TVX_NAVIGATION_PLACE);
  // A form without the placeholder gets no bar, and a repeated initial update does not make a
  // second one.
  if (!place || m_pNavigationBar) return;
  const CRect box = place->GetWindowRect();
  place->ShowWindow(SW_HIDE);
  auto bar = std::make_unique<CToolBar>();
  // On failure the local pointer destroys the half-made bar and m_pNavigationBar stays null, which
  // turns KeepGridsOffNavigationBar into a no-op.
  if (!bar->CreateChild(this, this, ID_TVX_NAVIGATION_BAR) || !bar->LoadToolBar(IDR_TVX_NAVIGATION)) return;
  CSize size = bar->CalcFixedLayout();
  size.cy += 6;
  // The bar keeps the placeholder's lower left corner and grows up and to the right: with a bottom
  // of 300 and a height of 24 + 6 it spans 270 to 300.
  bar->MoveWindow({box.left, box.bottom - size.cy, box.left + size.cx, box.bottom});
  bar->ShowWindow(SW_SHOW);
  bar->UpdateButtons();
  m_pNavigationBar = std::move(bar);
  // Sizes handled before the bar existed moved no grid, so the grids are adjusted once now.
  KeepGridsOffNavigationBar();
}

void CListOrItemView::OnSize(UINT nType, int cx, int cy) {
  // The base class may lay the children out anew, so the grids are checked again after it.
  CHvnAlfaFormView::OnSize(nType, cx, cy);
  KeepGridsOffNavigationBar();
}

void CListOrItemView::KeepGridsOffNavigationBar() {
  if (!m_pNavigationBar) return;
  const CRect bar = m_pNavigationBar->GetWindowRect();
  const int gap = TvxDialogUnitsToPixelsY(kNavigationGap);
  for (CWnd* child : GetChildren()) {
    if (child == m_pNavigationBar.get() || !child->IsWindowVisible()) continue;
    CWnd* control = CWnd::FromWidget(child->GetWidget());
    // The class test prefers the window found through the child's widget and falls back on the
    // child; it is the child that gets moved.
    if (!DynamicDowncast<CSpreadSheet>(control ? control : child)) continue;
    CRect r = child->GetWindowRect();
    // The gap counts as part of the bar vertically but not sideways. With a bar from 270 to 300
    // and a gap of 8, a grid from 0 to 290 is cut to end at 262. The comparisons are strict, so
    // that grid no longer overlaps on the next call and stays put.
    const bool overlaps =
        r.left < bar.right && bar.left < r.right && r.top < bar.bottom + gap && bar.top - gap < r.bottom;
    if (!overlaps) continue;
    // The bar above the grid's middle takes the top, below it the bottom.
    if (bar.top + bar.bottom <= r.top + r.bottom)
      r.top = bar.bottom + gap;
    else
      r.bottom = bar.top - gap;
    // A grid that would have no height left keeps its old rectangle, even though it overlaps the
    // bar.
    if (r.bottom > r.top) child->MoveWindow(r);
  }
}

C3WaySplitterFrame* CListOrItemView::GetSplitterFrame() const {
  return TvxSplitterFrameOf(const_cast<CListOrItemView*>(this));
}

bool CListOrItemView::ShowSource(CTvxDataSource* source, int viewKey) {
  C3WaySplitterFrame* frame = GetSplitterFrame();
  return frame && source && frame->ShowDataSource(source, viewKey);
}

// ---------------------------------------------------------------- CObjectListView

CSpreadControl* CObjectListView::GetGrid() const {
  return dynamic_cast<CSpreadControl*>(m_formData.FindSpreadControl(IDC_TVX_OBJECT_GRID));
}

CTvxRecordList* CObjectListView::GetList() {
  CTvxSpreadInfo* info = GetSpreadInfo();
  // Null also when the rows come from a source that is not a record list; the commands then do
  // nothing.
  return info ? DynamicDowncast<CTvxRecordList>(info->GetRowSource()) : nullptr;
}

int CObjectListView::GetActiveRowIndex() const {
  CSpreadControl* grid = GetGrid();
  return grid ? grid->GetActiveRowIndex() : -1;
}

void CObjectListView::OnUpdateNavigation(CCmdUI& ui) {
  CTvxRecordList* list = GetList();
  // A list was found through the spread info, so the info is not null in the second test.
  if (!list || !GetSpreadInfo()->HasColumns()) {
    ui.Enable(false);
    return;
  }
  // Without a grid r is -1, which disables the commands that need a row, while New still asks
  // CanInsert(-1). With n = 3, Next is enabled for r = 0 and 1 only; at r = 3, the row past the
  // last record, Previous works but Edit and Delete do not.
  const int n = list->GetCount(), r = GetActiveRowIndex();
  switch (ui.m_nID) {
    case ID_TVX_NAV_PREVIOUS: ui.Enable(r > 0); break;
    case ID_TVX_NAV_NEW: ui.Enable(list->CanInsert(r)); break;
    case ID_TVX_NAV_EDIT: ui.Enable(r >= 0 && r < n); break;
    case ID_TVX_NAV_DELETE: ui.Enable(r >= 0 && r < n && list->CanRemoveIndex(r)); break;
    case ID_TVX_NAV_NEXT: ui.Enable(r >= 0 && r < n - 1); break;
    // Overview ends up here, as the list is itself the overview.
    default: ui.Enable(false); break;
  }
}

void TvxMoveActiveRow(CSpreadControl* grid, int step) {
  if (!grid) return;
  const int row = grid->GetActiveRow() + step;
  // Row 0 is the heading, so a step up from row 1 stops here, as does a step beyond the sheet's
  // row count.
  if (row < 1 || row > grid->GetLong(SPR_ROW_COUNT)) return;
  // Column and row must be set before the action, which applies to the cell they name. An active
  // column of 0 becomes 1.
  grid->SetLong(SPR_COL, std::max(1, grid->GetActiveCol()));
  grid->SetLong(SPR_ROW, row);
  grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
}

void CObjectListView::OnPrevious() { TvxMoveActiveRow(GetGrid(), -1); }

void CObjectListView::OnNext() { TvxMoveActiveRow(GetGrid(), 1); }

void CObjectListView::OnNew() {
  CTvxRecordList* list = GetList();
  if (!list || !GetSpreadInfo()->HasColumns()) return;
  {
    // The inner block closes the undo action before the new record is shown, so that showing it is
    // not part of the action.
    CTvxUndoActionScope action(UndoOf(list), IDS_TVX_ACTION_INSERT);
    list->Append(nullptr, TVX_NAV_APPEND_FLAGS, nullptr);
  }
  // Append adds at the end, so the new record is found at the count read after it, less one.
  if (list->GetCount() > 0) ShowSource(list->GetRecord(list->GetCount() - 1), GetViewKey());
}

void CObjectListView::OnEdit() {
  CTvxRecordList* list = GetList();
  const int r = GetActiveRowIndex();
  // The active row can lie past the last record, hence the upper bound.
  if (list && r >= 0 && r < list->GetCount()) ShowSource(list->GetRecord(r), GetViewKey());
}

void CObjectListView::OnDelete() {
  CTvxRecordList* list = GetList();
  if (!list || !GetSpreadInfo()->HasColumns()) return;
  const int r = GetActiveRowIndex();
  // This scope lasts to the end of the method and so encloses the removal.
  CTvxUndoActionScope action(UndoOf(list), IDS_TVX_ACTION_CUT);
  if (r >= 0 && r < list->GetCount() && list->CanRemoveAt(r)) list->RemoveAt(r, TVX_NAV_LIST_REMOVE_FLAGS, GetGrid());
}

// ---------------------------------------------------------------- CObjectItemView

CTvxRecord* CObjectItemView::GetRecord() {
  CTvxSpreadInfo* info = GetSpreadInfo();
  return info ? DynamicDowncast<CTvxRecord>(info->GetRowSource()) : nullptr;
}

CTvxRecordList* CObjectItemView::GetList() {
  CTvxRecord* record = GetRecord();
  // The neighbours are those in the list that owns the shown record; a record without a parent
  // list leaves navigation disabled.
  return record ? record->GetParentList() : nullptr;
}

void CObjectItemView::OnUpdateNavigation(CCmdUI& ui) {
  CTvxRecordList* list = GetList();
  if (!list || !GetSpreadInfo()->HasColumns()) {
    ui.Enable(false);
    return;
  }
  // The position is looked up anew for each button, so it follows insertions and removals made
  // elsewhere.
  const int n = list->GetCount(), i = list->IndexOf(GetRecord());
  switch (ui.m_nID) {
    case ID_TVX_NAV_PREVIOUS: ui.Enable(i > 0); break;
    case ID_TVX_NAV_OVERVIEW: ui.Enable(true); break;
    case ID_TVX_NAV_NEW: ui.Enable(list->CanInsert(i)); break;
    case ID_TVX_NAV_DELETE: ui.Enable(i >= 0 && i < n && list->CanRemoveIndex(i)); break;
    case ID_TVX_NAV_NEXT: ui.Enable(i >= 0 && i < n - 1); break;
    // Edit ends up here, because the record is already open in this view.
    default: ui.Enable(false); break;
  }
}

void CObjectItemView::OnPrevious() {
  CTvxRecordList* list = GetList();
  const int i = list ? list->IndexOf(GetRecord()) : -1;
  // The view does not change its own source; the frame is asked to show the neighbour under the
  // same view key.
  if (i > 0) ShowSource(list->GetRecord(i - 1), GetViewKey());
}

void CObjectItemView::OnNext() {
  CTvxRecordList* list = GetList();
  const int i = list ? list->IndexOf(GetRecord()) : -1;
  if (i >= 0 && i < list->GetCount() - 1) ShowSource(list->GetRecord(i + 1), GetViewKey());
}

void CObjectItemView::OnNew() {
  CTvxRecordList* list = GetList();
  if (!list) return;
  // Focus is given up before the undo action opens, so whatever leaving a field sets off stays
  // outside the insertion.
  ReleaseFocus();
  {
    CTvxUndoActionScope action(UndoOf(list), IDS_TVX_ACTION_INSERT);
    list->Append(nullptr, TVX_NAV_APPEND_FLAGS, nullptr);
  }
  if (list->GetCount() > 0) ShowSource(list->GetRecord(list->GetCount() - 1), GetViewKey());
}

void CObjectItemView::OnDelete() {
  CTvxRecordList* list = GetList();
  CTvxRecord* record = GetRecord();
  if (!list || !record) return;
  ReleaseFocus();
  CTvxUndoActionScope action(UndoOf(list), IDS_TVX_ACTION_CUT);
  // Looked up after the focus is released, since leaving a field may have changed the list.
  // Nothing here chooses what is shown after the removal.
  const int i = list->IndexOf(record);
  if (list->CanRemoveRecord(record) && i >= 0) list->RemoveAt(i, TVX_NAV_APPEND_FLAGS, nullptr);
}

// ---------------------------------------------------------------- CNodeListControlStatic

CNodeListControlStatic::CNodeListControlStatic(int viewKey) : m_nViewKey(viewKey) {}

void CNodeListControlStatic::SetupSheet() {
  CListSpreadControl::SetupSheet();
  ApplyFixedLayout();
  // The parent hears of an entered row at setup, before the user has moved; a sheet with one row
  // or none sends nothing.
  if (GetLong(SPR_ROW_COUNT) > 1 && GetParent()) GetParent()->SendMessage(TVX_MSG_GRID_ROW_ENTERED, 1, 0);
}

void CNodeListControlStatic::OnDblClick(int column, int row) {
  // A double click on the heading, row 0, opens nothing.
  if (row > 0) ShowRowRecord(column, row);
}

bool CNodeListControlStatic::ShowRowRecord(int column, int row) {
  if (!m_pInfo || row < 1) return false;
  int recordColumn = -1;
  // Sheet column 3 is view column 2; the row heading, column 0, is treated like column 1.
  const int viewColumn = column <= 1 ? 0 : column - 1;
  CTvxRecord* record = m_pInfo->GetCellRecord(viewColumn, row - 1, recordColumn);
  if (!record) {
    auto* list = DynamicDowncast<CTvxRecordList>(m_pInfo->GetRowSource());
    // A cell without a record of its own falls back on the record of its row, as long as the row
    // is not past the end of the list.
    record = list && row - 1 < list->GetCount() ? list->GetRecord(row - 1) : nullptr;
  }
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(this);
  return record && frame && frame->ShowDataSource(record, m_nViewKey);
}

// ---------------------------------------------------------------- CNodeListControlDynic

TVX_IMPLEMENT_DYNCREATE(CNodeListControlDynic, CListSpreadControl)

void CNodeListControlDynic::OnDblClick(int column, int row) {
  CTvxDataSource* list = m_pInfo ? m_pInfo->GetRowSource() : nullptr;
  if (!list || row < 1) return;
  // With 3 records, row 4 gives 3 >= 3 and inserts, as does a row further down.
  if (row - 1 >= list->GetCount()) {
    // The row past the last record: a new record, as the grid's insert command.
    OnInsertRow();
    return;
  }
  int recordColumn = -1;
  CTvxRecord* record = m_pInfo->GetCellRecord(column <= 1 ? 0 : column - 1, row - 1, recordColumn);
  // The record behind the cell takes precedence; the row's record serves only when the cell has
  // none.
  if (!record) record = list->GetRecord(row - 1);
  C3WaySplitterFrame* frame = TvxSplitterFrameOf(this);
  if (record && frame) frame->ShowDataSource(record, m_nViewKey);
}

void CNodeListControlDynic::OnClick(int column, int row) {
  // Clicks 2, 4, 6 and so on set the gate, before the base class handles the click; this method
  // never sets it to false.
  if (++m_nClicks % 2 == 0) SetBool(SPR_FETCH_GATE, true);
  CListSpreadControl::OnClick(column, row);
}

void CNodeListControlDynic::OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) {
  // A view key lasts only while its cell is active: after a move, a double click passes 0 to the
  // frame.
  m_nViewKey = 0;
  CListSpreadControl::OnLeaveCell(column, row, newColumn, newRow, cancel);
}

void CNodeListControlDynic::OnSheetKeyPress(short& character) {
  // A key press after a single click starts the count again, so the next click is the first of a
  // pair. From two clicks on the count is kept, odd or even.
  if (m_nClicks < 2) m_nClicks = 0;
  CListSpreadControl::OnSheetKeyPress(character);
}
