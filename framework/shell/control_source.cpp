// The binding of a control to a cell and the window destinations.
#include "framework/shell/control_source.h"

#include <algorithm>

#include "framework/records/program_document.h"
#include "framework/records/record.h"
#include "framework/records/undo.h"
#include "framework/shell/control_wrapper.h"
#include "framework/shell/control_kinds.h"
#include "platform/ui/dialog.h"

TVX_IMPLEMENT_DYNCREATE(CTvxUpdateData, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxWndDestination, CTvxDataDestination)
TVX_IMPLEMENT_DYNAMIC(CTvxSpreadDestination, CTvxWndDestination)
TVX_IMPLEMENT_DYNAMIC(CTvxControlSource, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxTreeNodeSource, CTvxControlSource)

namespace {
LPARAM AsParam(CObject* object) { return reinterpret_cast<LPARAM>(object); }

// Looks the pointer up by address without dereferencing it, so it may be asked about an info that
// has already been destroyed.
bool IsAlive(CTvxSpreadInfo* info) {
  const auto& all = TvxSpreadInfoList();
  return std::find(all.begin(), all.end(), info) != all.end();
}
}  // namespace

// ---- destinations

void CTvxWndDestination::OnCellChanged(CTvxDataCell& cell) {
  if (!m_pWnd) return;
  // The data lives on the stack only while SendMessage runs, so a receiver must copy what it wants
  // to keep.
  CTvxUpdateData data(cell, this);
  m_pWnd->SendMessage(TVX_MSG_VALUE_CHANGED, 0, AsParam(&data));
}

void CTvxWndDestination::OnRowInserted(CTvxRecordRow& row) {
  if (m_pWnd) m_pWnd->SendMessage(TVX_MSG_ROWS_INSERTED, 0, AsParam(&row));
}

void CTvxWndDestination::OnRowsRemoved(CTvxRecordRange& range) {
  if (m_pWnd) m_pWnd->SendMessage(TVX_MSG_ROWS_REMOVED, 0, AsParam(&range));
}

void CTvxWndDestination::OnRowsSelected(CTvxSelectRange& range) {
  if (m_pWnd) m_pWnd->SendMessage(TVX_MSG_ROWS_SELECTED, 0, AsParam(&range));
}

void CTvxWndDestination::OnSorted(CTvxDataSource* list) {
  if (m_pWnd) m_pWnd->SendMessage(TVX_MSG_ROWS_SORTED, 0, AsParam(list));
}

void CTvxSpreadDestination::OnCellChanged(CTvxDataCell& cell) {
  // The row must be set before the base call, which copies the cell into the message data. The
  // cell is passed by reference, so the caller's cell keeps this row too.
  cell.m_nRow = m_nRow;
  CTvxWndDestination::OnCellChanged(cell);
}

// ---- control source

CTvxControlSource::CTvxControlSource(CTvxSpreadInfo* info, int viewColumn, int row, CWnd* owner)
    : CTvxControlSource(info, viewColumn, row, owner, true) {}

// While this constructor runs, the virtual Connect resolves to this class's version, even for a
// derived object. A derived class with its own Connect therefore passes false and calls it from
// its own constructor. The row is set first because Connect reads it.
CTvxControlSource::CTvxControlSource(CTvxSpreadInfo* info, int viewColumn, int row, CWnd* owner, bool connect)
    : m_cell(info, viewColumn), m_pOwner(owner) {
  m_cell.m_nRow = row;
  if (info && !info->GetWindow()) info->SetWindow(owner);
  if (connect) Connect();
}

// The registered flag is tested first, and the info is looked up in the list before it is
// dereferenced. A source that never registered, or gave its column up through KeepColumn, removes
// nothing.
CTvxControlSource::~CTvxControlSource() {
  // The spread info may have gone first (its form closed before the control).
  if (m_bRegistered && IsAlive(m_cell.m_pInfo)) m_cell.m_pInfo->RemoveColumn(m_cell.m_nViewColumn);
}

// An owner that is a control wrapper names its own container; for another window the parent takes
// that part.
CWnd* CTvxControlSource::GetContainer() const {
  if (!m_pOwner) return nullptr;
  if (auto* wrapper = DynamicDowncast<CTvxControlWrapper>(m_pOwner)) return wrapper->GetContainer();
  return m_pOwner->GetParent();
}

LRESULT CTvxControlSource::Connect() {
  CTvxSpreadInfo* info = m_cell.m_pInfo;
  if (!info || !info->GetRowSource()) return 0;
  // A weak link or a missing column skips only the destination. The source then stays
  // unregistered, so its destructor leaves the column alone, but the result mask below is still
  // sent.
  if (!info->IsWeakLink(m_cell.m_nViewColumn, m_cell.m_nRow) && info->GetColumn(m_cell.m_nViewColumn)) {
    info->SetColumnDestination(m_cell.m_nViewColumn, new CTvxWndDestination(m_pOwner, m_cell.m_nViewColumn));
    m_bRegistered = true;
  }
  const CTvxDataCell cell = GetCell();
  CWnd* container = GetContainer();
  if (!cell.m_pRecord || !container) return 0;
  return container->SendMessage(TVX_MSG_RESULT_MASK, cell.GetResultMask(), 0);
}

// Both macros test the info first, so an unbound source answers false and leaves a getter's value
// untouched. The getter adds the reference to T itself, whereas the setter takes T as the whole
// parameter type, which is why strings and times are passed there as const references.
#define TVX_SOURCE_GET(Name, T)                                                                     \
  bool CTvxControlSource::Get##Name(T& value) {                                                     \
    return m_cell.m_pInfo && m_cell.m_pInfo->Get##Name(value, m_cell.m_nViewColumn, m_cell.m_nRow); \
  }
#define TVX_SOURCE_SET(Name, T)                                                                                    \
  bool CTvxControlSource::Set##Name(T value, DWORD flags, CObject* sender) {                                       \
    return m_cell.m_pInfo && m_cell.m_pInfo->Set##Name(value, flags, sender, m_cell.m_nViewColumn, m_cell.m_nRow); \
  }
TVX_SOURCE_GET(Byte, BYTE)
TVX_SOURCE_GET(Bool, int)
TVX_SOURCE_GET(Int, int)
TVX_SOURCE_GET(Long, LONG)
TVX_SOURCE_GET(Float, float)
TVX_SOURCE_GET(Double, double)
TVX_SOURCE_GET(String, std::string)
TVX_SOURCE_GET(Time, CTime)
TVX_SOURCE_GET(Ptr, CTvxRecord*)
TVX_SOURCE_SET(Byte, BYTE)
TVX_SOURCE_SET(Bool, int)
TVX_SOURCE_SET(Int, int)
TVX_SOURCE_SET(Long, LONG)
TVX_SOURCE_SET(Float, float)
TVX_SOURCE_SET(Double, double)
TVX_SOURCE_SET(String, const std::string&)
TVX_SOURCE_SET(Time, const CTime&)
TVX_SOURCE_SET(Ptr, CTvxRecord*)
#undef TVX_SOURCE_GET

bool CTvxControlSource::IsRatioExceeded(bool& value) {
  return m_cell.m_pInfo && m_cell.m_pInfo->IsRatioExceeded(value, m_cell.m_nViewColumn, m_cell.m_nRow);
}
#undef TVX_SOURCE_SET

CTvxDataCell CTvxControlSource::GetCell() {
  return m_cell.m_pInfo ? m_cell.m_pInfo->GetCell(m_cell.m_nViewColumn, m_cell.m_nRow) : CTvxDataCell();
}

CTvxDataCell CTvxControlSource::GetRowCell() {
  return m_cell.m_pInfo ? m_cell.m_pInfo->GetRowCell(m_cell.m_nViewColumn, m_cell.m_nRow) : CTvxDataCell();
}

int CTvxControlSource::GetColumnType() {
  const CTvxDataCell cell = GetCell();
  return cell.m_pRecord ? cell.GetType() : -1;
}

std::string CTvxControlSource::GetText() {
  std::string text;
  if (m_cell.m_pInfo) m_cell.m_pInfo->GetCellText(text, m_cell.m_nViewColumn, m_cell.m_nRow, 0, 0);
  return text;
}

// Runs the callback with a sender that lives on the stack, so the callback must not keep the
// pointer. The inner block ends the undo action before AfterWrite tells the views, so their
// refresh is not part of it. The callback returns nothing, hence the true answer does not tell
// whether a value was stored.
bool CTvxControlSource::Write(CWnd* wrapper, const std::function<void(CObject* sender)>& set) {
  CTvxDocument* document = m_cell.m_pInfo ? m_cell.m_pInfo->GetDocument() : nullptr;
  {
    CTvxUndoActionScope action(document ? document->GetUndoList() : nullptr, IDS_TVX_ACTION_WRITE_DATA);
    CTvxWndDestination sender(wrapper, m_cell.m_nViewColumn);
    set(&sender);
  }
  return AfterWrite(wrapper);
}

// The order matters: views first reload their values if a sub-record was supplied, then hear that
// a value was stored. The flag is cleared so that the next write does not repeat the reload, and
// this happens even when the document is not a CHvnDocument and no view is told.
bool CTvxControlSource::AfterWrite(CWnd* wrapper) {
  CTvxSpreadInfo* info = m_cell.m_pInfo;
  auto* document = dynamic_cast<CHvnDocument*>(info ? info->GetDocument() : nullptr);
  if (info && info->WasSubRecordSupplied()) {
    if (document) document->UpdateAllViews(nullptr, TVX_MSG_SHOW_VALUES, wrapper);
    info->ClearSubRecordFlag();
  }
  if (document) document->UpdateAllViews(nullptr, TVX_MSG_VALUE_STORED, wrapper);
  return true;
}

void CTvxControlSource::NotifyContainer() {
  // The search starts at the owner's parent, so the owner itself never counts. For a control on a
  // plain panel inside a dialog, the panel is passed over and the dialog gets the message; with no
  // view or dialog above, nothing is sent.
  for (CWnd* w = m_pOwner ? m_pOwner->GetParent() : nullptr; w; w = w->GetParent()) {
    if (TvxIsViewOrDialog(w)) {
      w->SendMessage(TVX_MSG_DATA_CHANGED, 1, AsParam(m_pOwner));
      return;
    }
  }
}

bool TvxIsViewOrDialog(CWnd* window) {
  // Dialogs are recognized by type but views by class name, so this code needs no view header.
  return window && (DynamicDowncast<CDialog>(window) || TvxIsKindOfName(window, "CView"));
}

// ---- tree-node source

CTvxTreeNodeSource::CTvxTreeNodeSource(CTvxSpreadInfo* info, int viewColumn, int row, CObject* node, CWnd* treeControl)
    : CTvxControlSource(info, viewColumn, row, treeControl, false), m_pNode(node) {
  // Called here, after the base was built with connect off, so that this class's Connect runs and
  // not the base version.
  Connect();
}

LRESULT CTvxTreeNodeSource::Connect() {
  CTvxSpreadInfo* info = m_cell.m_pInfo;
  if (!info || !info->GetRowSource()) return 0;
  // Set without installing a destination or testing for a weak link, so the base destructor
  // removes the view column for this source too, unless KeepColumn was called.
  m_bRegistered = true;
  const CTvxDataCell cell = GetCell();
  CWnd* container = GetContainer();
  if (!cell.m_pRecord || !container) return 0;
  return container->SendMessage(TVX_MSG_RESULT_MASK, cell.GetResultMask(), 0);
}
