/*
 * Binds the numbered columns and rows of a view to records and their columns, for reading,
 * writing, measuring ranges and passing on change notices. A row source supplies one record per
 * row, and CellRecordOf turns that record and the column's data into the record and column the
 * typed getters and setters work on. Changes come back through listeners registered for the pairs
 * SourceColumnsOf lists, and leave through the destinations owned by the columns or by the info
 * itself. A column is described with SetColumn before SetColumnDestination or ListenToColumn can
 * register it. Living infos stand in one program-wide list, which the two free functions at the
 * end walk to tell views of changed lists and replaced records.
 */
#include "framework/records/spread_info.h"

#include <algorithm>
#include <cstdint>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"

TVX_IMPLEMENT_DYNAMIC(CTvxSpreadInfo, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxSpreadInfoColData, CObject)

std::vector<CTvxSpreadInfo*>& TvxSpreadInfoList() {
  // Built on first use, so an info made during static initialisation already finds it. The
  // pointers are not owned: constructor and destructor of CTvxSpreadInfo enter and remove them.
  static std::vector<CTvxSpreadInfo*> list;
  return list;
}

namespace {

constexpr UINT kIdAnswerYes = 27067;
constexpr UINT kIdAnswerNo = 27068;

// Without a user interface a window owns itself and hears nothing.
class CNoWindows : public ITvxSpreadWindowService {
 public:
  CWnd* GetOwningWindow(CWnd* window) override { return window; }
  std::intptr_t SendMessage(CWnd*, UINT, std::uintptr_t, std::intptr_t) override { return 0; }
};

CNoWindows& BuiltInWindows() {
  static CNoWindows windows;
  return windows;
}

// Null stands for the built-in service; the getter makes the choice at each call.
ITvxSpreadWindowService* g_pWindowService = nullptr;

// Values that were not computed take no part in a range.
bool SkipInt(int v) { return v == TVX_INT_UNSET; }
// Compared with the int marker because GetLong reads through GetInt and so delivers an unset value
// in that form.
bool SkipLong(LONG v) { return v == TVX_INT_UNSET; }
// Everything from the marker upward counts as unset, not just the exact value, so no real value
// may reach that high.
bool SkipFloat(float v) { return v >= TVX_FLOAT_UNSET; }
bool SkipDouble(double v) { return v >= TVX_DOUBLE_UNSET; }
template <class T>
bool SkipNone(T) {
  return false;
}

}  // namespace

// The previous service is returned so that a caller can put it back later. It is null when the
// built-in one was in use, and setting null brings that one back. Ownership of the service stays
// with the caller.
ITvxSpreadWindowService* TvxSetSpreadWindowService(ITvxSpreadWindowService* service) {
  ITvxSpreadWindowService* previous = g_pWindowService;
  g_pWindowService = service;
  return previous;
}

ITvxSpreadWindowService* TvxGetSpreadWindowService() { return g_pWindowService ? g_pWindowService : &BuiltInWindows(); }

// A column owns its destination, so removing the column ends the destination too.
CTvxSpreadInfoColData::~CTvxSpreadInfoColData() { delete m_pDestination; }

CTvxSpreadInfo::CTvxSpreadInfo() { TvxSpreadInfoList().push_back(this); }

namespace {
// Spread infos destroyed since the start: a walk over all of them need not
// look each one up when none went during the walk.
std::uint64_t g_spreadInfosDestroyed = 0;
}  // namespace

// Raising the count and leaving the list come first, so a walk in progress sees that this info is
// gone. With the window cleared, OnDisconnect returns at once and no message goes out on behalf of
// a half-destroyed info.
CTvxSpreadInfo::~CTvxSpreadInfo() {
  ++g_spreadInfosDestroyed;
  std::erase(TvxSpreadInfoList(), this);
  m_pWindow = nullptr;
  DetachAll();
  // Registrations that outlived their columns (a sub source changed by SetColumn).
  std::vector<CTvxDataSource*> others;
  // Moved into a local vector because Forget erases from m_otherSources, which must not happen to
  // the vector being walked.
  others.swap(m_otherSources);
  for (CTvxDataSource* source : others) source->RemoveListenerEverywhere(this);
}

void CTvxSpreadInfo::Serialize(CArchive&) {}

// The attached source takes precedence: when there is one its answer counts, even if the row
// source would give another document.
CTvxDocument* CTvxSpreadInfo::GetDocument() const {
  return m_pAttachedSource ? m_pAttachedSource->GetDocument() : (m_pRowSource ? m_pRowSource->GetDocument() : nullptr);
}

int CTvxSpreadInfo::GetRowCount() const { return m_pRowSource ? m_pRowSource->GetCount() : 0; }

// Keeps the window the service names as owner, which may differ from the one passed in. Null
// clears the window, and then OnDisconnect sends nothing.
void CTvxSpreadInfo::SetWindow(CWnd* window) {
  m_pWindow = window ? TvxGetSpreadWindowService()->GetOwningWindow(window) : nullptr;
}

// ---------------------------------------------------------------------------
// Sources

void CTvxSpreadInfo::SetMainSource(CTvxDataSource* source) {
  // Setting the same source again must not register this info a second time.
  if (source == m_pRowSource) return;
  // With an old source the registration is handed over by MoveListener, also when the new source
  // is null; AddListener is for the first source alone.
  if (m_pRowSource)
    m_pRowSource->MoveListener(this, source);
  else if (source)
    source->AddListener(this);
  m_pRowSource = source;
  // m_otherSources holds sources other than the row source. One that used to be a sub source and
  // now supplies the rows leaves it, since DetachMainSource takes care of its registrations.
  std::erase(m_otherSources, source);
}

void CTvxSpreadInfo::DetachMainSource() {
  if (m_pRowSource) m_pRowSource->RemoveListenerEverywhere(this);
  m_pRowSource = nullptr;
}

// The row source goes before the columns: DetachMainSource drops its registrations in one call,
// and with m_pRowSource null SourceColumnsOf then yields just the sub source entries for
// RemoveAllColumns to undo.
void CTvxSpreadInfo::DetachAll() {
  DeleteDestination();
  DetachMainSource();
  RemoveAllColumns();
}

// Takes the new record as row source and keeps the columns as they are; the key plays no part
// here.
void CTvxSpreadInfo::OnReplaceMainSource(CTvxRecord* newRecord, int) { SetMainSource(newRecord); }

// Asks the window about a source that is going and passes its answer on, 0 without a window. The
// data lives on this stack frame, so the receiver must not keep its address.
int CTvxSpreadInfo::OnDisconnect(CTvxDataSource* source) {
  if (!m_pWindow) return 0;
  CTvxDisconnectSourceData data{this, source};
  return static_cast<int>(TvxGetSpreadWindowService()->SendMessage(m_pWindow, TVX_MSG_DISCONNECT_SOURCE, 0,
                                                                   reinterpret_cast<std::intptr_t>(&data)));
}

// The order matters: the row source and the columns let go of the source first, then the
// registrations, and the window is told last. Whatever it does in response, it no longer meets the
// dying source in a column or as row source.
void CTvxSpreadInfo::OnSourceDeleted(CTvxDataSource* source) {
  if (source == m_pRowSource) SetMainSource(nullptr);
  // No view column may keep a source that is going away, the row source included.
  for (WORD n : m_columns.OrderedKeys()) {
    CTvxSpreadInfoColData* col = *m_columns.Find(n);
    if (col->m_pSubSource == source) col->m_pSubSource = nullptr;
  }
  // A replaced record lives on in the undo list: it must not keep this info,
  // which forgets it here and so cannot unregister when it goes first.
  source->RemoveListenerEverywhere(this);
  // Without this the destructor would call RemoveListenerEverywhere on a source that may be gone
  // by then.
  Forget(source);
  OnDisconnect(source);
}

void CTvxSpreadInfo::Forget(CTvxDataSource* source) { std::erase(m_otherSources, source); }

// ---------------------------------------------------------------------------
// View columns

void CTvxSpreadInfo::SetColumn(int viewColumn, int recordColumn, int subColumn, CTvxDataSource* subSource) {
  // Columns are kept under 16-bit keys, so viewColumn must lie in 0 to 65535, the range GetColumn
  // accepts.
  const WORD key = static_cast<WORD>(viewColumn);
  // A known column is changed in place, which keeps its destination. Nothing is registered here:
  // SetColumnDestination or ListenToColumn must follow for changes in the new source column to be
  // heard.
  if (CTvxSpreadInfoColData** found = m_columns.Find(key)) {
    (*found)->m_nRecordColumn = recordColumn;
    (*found)->m_nSubColumn = subColumn;
    (*found)->m_pSubSource = subSource;
    return;
  }
  m_columns.SetAt(key, new CTvxSpreadInfoColData(recordColumn, subColumn, subSource));
}

// Ties the view column to one fixed record: with record column -1 and the record as sub source,
// CellRecordOf gives that same record for every row, provided column is not negative.
void CTvxSpreadInfo::SetColumnOfSource(int viewColumn, int column, CTvxRecord* record) {
  SetColumn(viewColumn, -1, column, record);
}

CTvxSpreadInfoColData* CTvxSpreadInfo::GetColumn(int viewColumn) const {
  // Checked before the cast, as -1 would otherwise turn into key 65535 and might find a real
  // column.
  if (viewColumn < 0 || viewColumn > 0xffff) return nullptr;
  CTvxSpreadInfoColData* const* found = m_columns.Find(static_cast<WORD>(viewColumn));
  return found ? *found : nullptr;
}

CTvxDataSource* CTvxSpreadInfo::GetColumnSubSource(int viewColumn) const {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  return col ? col->m_pSubSource : nullptr;
}

// Null also when the sub source is a single record, so callers may use the result as a list
// without a further test.
CTvxRecordList* CTvxSpreadInfo::GetSubList(int viewColumn) const {
  CTvxDataSource* sub = GetColumnSubSource(viewColumn);
  return sub && sub->IsRecordList() ? static_cast<CTvxRecordList*>(sub) : nullptr;
}

// Lists the source columns whose changes alter what the view column shows. Record column 4 with
// sub column -1 gives the row source with 4. Record column 4, sub column 2 and a sub source S give
// S with 2, then the row source with 4. The order counts, because ListenToColumn takes the first
// entry alone. The result depends on the present row source and column data, so registering and
// unregistering must see the same state.
std::vector<CTvxSpreadInfo::Registration> CTvxSpreadInfo::SourceColumnsOf(const CTvxSpreadInfoColData* col) const {
  std::vector<Registration> out;
  if (col->m_nSubColumn < 0) {
    if (m_pRowSource) out.push_back({m_pRowSource, col->m_nRecordColumn});
    return out;
  }
  // Without a sub source the row source stands in for it, and the test below then adds no second
  // entry.
  CTvxDataSource* source = col->m_pSubSource ? col->m_pSubSource : m_pRowSource;
  if (source) out.push_back({source, col->m_nSubColumn});
  // A changed pointer of the row record changes what the view column shows.
  if (source != m_pRowSource && m_pRowSource && col->m_nRecordColumn >= 0)
    out.push_back({m_pRowSource, col->m_nRecordColumn});
  return out;
}

// Takes ownership of the destination in every case, also when the view column does not exist; the
// caller must not delete it.
void CTvxSpreadInfo::SetColumnDestination(int viewColumn, CTvxDataDestination* destination) {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  if (!col) {
    delete destination;  // ours from here on, and nowhere to go
    return;
  }
  // Setting the same destination again must not delete the object that is about to be stored.
  if (col->m_pDestination != destination) delete col->m_pDestination;
  col->m_pDestination = destination;
  for (const Registration& r : SourceColumnsOf(col)) {
    r.source->AddColumnListenerOnce(r.column, this, viewColumn);
    // Sources other than the row source are remembered once each, so that the destructor can
    // unregister from them even if the column has since been given another sub source.
    if (r.source != m_pRowSource &&
        std::find(m_otherSources.begin(), m_otherSources.end(), r.source) == m_otherSources.end())
      m_otherSources.push_back(r.source);
  }
}

CTvxDataDestination* CTvxSpreadInfo::GetColumnDestination(int viewColumn) const {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  return col ? col->m_pDestination : nullptr;
}

// Registers a column that has no destination of its own. Just the first source column is heard, so
// a changed pointer in the row record is not reported through this registration.
void CTvxSpreadInfo::ListenToColumn(int viewColumn) {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  if (!col) return;
  std::vector<Registration> regs = SourceColumnsOf(col);
  if (regs.empty()) return;
  regs[0].source->AddColumnListenerOnce(regs[0].column, this, viewColumn);
  if (regs[0].source != m_pRowSource &&
      std::find(m_otherSources.begin(), m_otherSources.end(), regs[0].source) == m_otherSources.end())
    m_otherSources.push_back(regs[0].source);
}

// Undoes the registrations of one view column. RemoveColumnListener takes out this info's entries
// for the source column together, so the entries of its other view columns are collected first and
// added again. With view columns 2 and 5 both on source column 7, unregistering 2 removes both and
// puts 5 back. The column data must still be what it was when registered.
void CTvxSpreadInfo::Unregister(int viewColumn, const CTvxSpreadInfoColData* col) {
  for (const Registration& r : SourceColumnsOf(col)) {
    CTvxDataSource::ListenerList* list = r.source->FindColumnListeners(r.column);
    if (!list) continue;
    // Other view columns of this info on the same source column stay registered.
    std::vector<int> others;
    bool mine = false;
    for (const auto& entry : *list) {
      if (entry->m_pInfo != this) continue;
      if (entry->m_nViewColumn == viewColumn)
        mine = true;
      else
        others.push_back(entry->m_nViewColumn);
    }
    // A source column on which this view column was not registered is left untouched.
    if (!mine) continue;
    r.source->RemoveColumnListener(r.column, this);
    // The listener list found above is not used after the removal, which may have changed or
    // dropped it; the view columns to restore were copied out for that reason.
    for (int other : others) r.source->AddColumnListener(r.column, this, other);
    if (r.source == m_pRowSource)
      r.source->AddListener(this);  // row notices still come
    else if (!r.source->IsColumnListener(this))
      Forget(r.source);
  }
}

// The column is unregistered while its data is still whole, since the data tells where it is
// registered; deletion comes last.
void CTvxSpreadInfo::RemoveColumn(int viewColumn) {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  if (!col) return;
  Unregister(viewColumn, col);
  m_columns.RemoveKey(static_cast<WORD>(viewColumn));
  delete col;
}

void CTvxSpreadInfo::RemoveAllColumns() {
  for (WORD n : m_columns.OrderedKeys()) {
    CTvxSpreadInfoColData* col = *m_columns.Find(n);
    Unregister(n, col);
    delete col;
  }
  // The map still holds the deleted pointers up to this call. That works because Unregister uses
  // the column data it is given and does not look it up in the map.
  m_columns.RemoveAll();
}

std::vector<int> CTvxSpreadInfo::GetColumnOrder() const {
  std::vector<int> out;
  for (WORD n : m_columns.OrderedKeys()) out.push_back(n);
  return out;
}

int CTvxSpreadInfo::GetRecordColumn(int viewColumn) const {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  return col ? col->GetCellColumn() : -1;
}

// Such a column shows a pointer as the target's number in the sub list, counted from 1; GetInt and
// SetInt do the conversion.
bool CTvxSpreadInfo::IsIndexPointerColumn(int viewColumn) const {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  return col && col->m_nSubColumn == TVX_SUB_POINTER_INDEX;
}

// Takes ownership. This destination receives the row notices at any time, but cell changes only
// while the info has no columns, as RouteCellChange decides.
void CTvxSpreadInfo::SetOwnDestination(CTvxDataDestination* destination) {
  if (m_pOwnDestination != destination) delete m_pOwnDestination;
  m_pOwnDestination = destination;
}

void CTvxSpreadInfo::DeleteDestination() {
  delete m_pOwnDestination;
  m_pOwnDestination = nullptr;
}

// ---------------------------------------------------------------------------
// Cells

CTvxRecord* CTvxSpreadInfo::GetSubRecord(int, CTvxRecord*) { return nullptr; }
CTvxRecord* CTvxSpreadInfo::CreateTempRecord(int) { return nullptr; }

// Finds the record a cell stands for, trying in turn: the row record for a plain column, a sub
// source that is itself a record, the target of the row record's pointer column, and last
// GetSubRecord. rowRecord must not be null. recordColumn is set even when the result is null, so
// callers must go by the record.
CTvxRecord* CTvxSpreadInfo::CellRecordOf(CTvxSpreadInfoColData* col, int viewColumn, CTvxRecord* rowRecord,
                                         int& recordColumn) {
  recordColumn = col->GetCellColumn();
  if (col->m_nSubColumn < 0) return rowRecord;
  if (col->m_pSubSource && col->m_pSubSource->IsRecord()) return static_cast<CTvxRecord*>(col->m_pSubSource);
  // A null pointer is not the end: the search goes on to GetSubRecord, which may still supply a
  // record.
  if (col->m_nRecordColumn != -1)
    if (CTvxRecord* target = rowRecord->GetPtr(col->m_nRecordColumn)) return target;
  CTvxRecord* supplied = GetSubRecord(viewColumn, rowRecord);
  // Notes that a record came from GetSubRecord; a later cell that needs none does not reset it
  // here.
  if (supplied) m_bSubRecord = true;
  return supplied;
}

// Null when the row source, the column or the row's record is missing, and recordColumn is then
// left as the caller set it.
CTvxRecord* CTvxSpreadInfo::GetCellRecord(int viewColumn, int row, int& recordColumn) {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  if (!m_pRowSource || !col) return nullptr;
  CTvxRecord* rowRecord = m_pRowSource->GetRecord(row);
  if (!rowRecord) return nullptr;
  return CellRecordOf(col, viewColumn, rowRecord, recordColumn);
}

// The typed reads pass false and the typed writes true, so this is the one place where the two can
// be told apart. Here both get the same record.
CTvxRecord* CTvxSpreadInfo::GetCellRecordFor(bool, int viewColumn, int row, int& recordColumn) {
  return GetCellRecord(viewColumn, row, recordColumn);
}

// Stays on the row record instead of following its pointer. For a column that shows a field of a
// pointed-at record, GetRowCell therefore gives the pointer's cell and GetCell the target's.
CTvxRecord* CTvxSpreadInfo::GetRowRecordOnly(int viewColumn, int row, int& column) {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  if (!m_pRowSource || !col || col->m_nRecordColumn < 0) return nullptr;
  column = col->m_nRecordColumn;
  return m_pRowSource->GetRecord(row);
}

CTvxDataCell CTvxSpreadInfo::GetCell(int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecord(viewColumn, row, column);
  return CTvxDataCell(record, record ? column : 0, row);
}

CTvxDataCell CTvxSpreadInfo::GetRowCell(int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetRowRecordOnly(viewColumn, row, column);
  return CTvxDataCell(record, record ? column : 0, row);
}

// Finds the first row whose cell has a record, as a sample of the column for GetColumnTextRange.
// row keeps its value when there is none.
CTvxRecord* CTvxSpreadInfo::FindLinkedRow(int viewColumn, int& row, int& recordColumn) {
  const int count = GetRowCount();
  for (int i = 0; i < count; ++i) {
    if (CTvxRecord* record = GetCellRecord(viewColumn, i, recordColumn)) {
      row = i;
      return record;
    }
  }
  return nullptr;
}

CTvxDataCell CTvxSpreadInfo::FindLinkedCell(int viewColumn) {
  int row = 0, column = 0;
  CTvxRecord* record = FindLinkedRow(viewColumn, row, column);
  return record ? CTvxDataCell(record, column, row) : CTvxDataCell();
}

bool CTvxSpreadInfo::IsWeakLink(int viewColumn, int row) {
  CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  if (!col || col->m_nSubColumn < 0) return false;
  // Without a pointer column there is no link in the row record to ask about: the cell counts as
  // weak exactly when no sub source is fixed either.
  if (col->m_nRecordColumn == -1) return col->m_pSubSource == nullptr;
  CTvxRecord* rowRecord = m_pRowSource ? m_pRowSource->GetRecord(row) : nullptr;
  return rowRecord && rowRecord->IsWeakPtrColumn(col->m_nRecordColumn);
}

bool CTvxSpreadInfo::CanInsertRow(int index) { return m_pRowSource && m_pRowSource->CanInsert(index); }
bool CTvxSpreadInfo::CanRemoveRow(int index) { return m_pRowSource && m_pRowSource->CanRemove(index); }

// The record's own index is only a candidate, confirmed by reading that row back. A record with
// index 3 in some other list gives -1, because row 3 here holds a different record.
int CTvxSpreadInfo::RowOfRecord(CTvxRecord* record, int viewColumn) {
  if (!record) return -1;
  const int index = record->GetIndex();
  int column = 0;
  return GetCellRecord(viewColumn, index, column) == record ? index : -1;
}

bool CTvxSpreadInfo::IsCellLocked(int, int) { return false; }

bool CTvxSpreadInfo::InsertRow(int, int index, DWORD flags, CObject* sender) {
  if (!m_pRowSource) return false;
  // An index at or past the end appends. With 5 rows, index 4 inserts before the last row, while 5
  // and 9 both add at the end. The result says no more than that there was a row source to ask.
  if (index < m_pRowSource->GetCount())
    m_pRowSource->InsertAt(index, true, flags, sender);
  else
    m_pRowSource->Add(true, flags, sender);
  return true;
}

// ---- typed reads

bool CTvxSpreadInfo::GetByte(BYTE& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  // As in the other typed reads, false means the cell has no record, and value keeps what the
  // caller had in it.
  if (!record) return false;
  value = record->GetByte(column);
  return true;
}

bool CTvxSpreadInfo::GetBool(int& value, int viewColumn, int row) { return GetInt(value, viewColumn, row); }

bool CTvxSpreadInfo::GetInt(int& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  if (!record) return false;
  if (IsIndexPointerColumn(viewColumn)) {
    CTvxRecordList* list = GetSubList(viewColumn);
    CTvxRecord* target = record->GetPtr(column);
    const int index = list && target ? list->IndexOf(target) : -1;
    // Numbers count from 1, so a target at list index 2 reads as 3. 0 stands for no target, no
    // list, or a target that is not in the list.
    value = index >= 0 ? index + 1 : 0;
    return true;
  }
  value = record->GetInt(column);
  return true;
}

// Going through GetInt makes an index pointer column give its number here too.
bool CTvxSpreadInfo::GetLong(LONG& value, int viewColumn, int row) {
  int v = 0;
  if (!GetInt(v, viewColumn, row)) return false;
  value = v;
  return true;
}

bool CTvxSpreadInfo::GetFloat(float& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  if (!record) return false;
  value = record->GetFloat(column);
  return true;
}

bool CTvxSpreadInfo::GetDouble(double& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  if (!record) return false;
  value = record->GetDouble(column);
  return true;
}

bool CTvxSpreadInfo::GetString(std::string& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  if (!record) return false;
  value = record->GetString(column);
  return true;
}

bool CTvxSpreadInfo::GetTime(CTime& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  if (!record) return false;
  value = record->GetTime(column);
  return true;
}

bool CTvxSpreadInfo::GetPtr(CTvxRecord*& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  if (!record) return false;
  value = record->GetPtr(column);
  return true;
}

bool CTvxSpreadInfo::IsRatioExceeded(bool& value, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(false, viewColumn, row, column);
  if (!record) return false;
  value = record->IsRatioExceeded(column);
  return true;
}

// ---- typed writes

bool CTvxSpreadInfo::SetByte(BYTE value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  // As in the other typed writes, a cell without a record writes nothing and answers false;
  // otherwise flags and sender go on to the record's setter unchanged.
  if (!record) return false;
  record->SetByte(value, flags, sender, column);
  return true;
}

bool CTvxSpreadInfo::SetBool(int value, DWORD flags, CObject* sender, int viewColumn, int row) {
  return SetInt(value, flags, sender, viewColumn, row);
}

bool CTvxSpreadInfo::SetInt(int value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  if (!record) return false;
  if (IsIndexPointerColumn(viewColumn)) {
    CTvxRecordList* list = GetSubList(viewColumn);
    // Without a list the count is 0, so only value 0 passes the test and the list is not touched
    // below. With 3 records, 0 clears the pointer, 1 to 3 pick list indexes 0 to 2, and -1 and 4
    // are refused.
    const int count = list ? list->GetCount() : 0;
    // An index outside the list is refused and the pointer kept: clearing it
    // would lose the user's link for a mistyped number.
    if (value < 0 || value > count) return false;
    record->SetPtr(value == 0 ? nullptr : list->GetRecord(value - 1), flags, sender, column);
    return true;
  }
  record->SetInt(value, flags, sender, column);
  return true;
}

bool CTvxSpreadInfo::SetLong(LONG value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  if (!record) return false;
  record->SetLong(value, flags, sender, column);
  return true;
}

bool CTvxSpreadInfo::SetFloat(float value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  if (!record) return false;
  record->SetFloat(value, flags, sender, column);
  return true;
}

bool CTvxSpreadInfo::SetDouble(double value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  if (!record) return false;
  record->SetDouble(value, flags, sender, column);
  return true;
}

bool CTvxSpreadInfo::SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  if (!record) return false;
  record->SetString(value, flags, sender, column);
  return true;
}

bool CTvxSpreadInfo::SetTime(const CTime& value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  if (!record) return false;
  record->SetTime(value, flags, sender, column);
  return true;
}

bool CTvxSpreadInfo::SetPtr(CTvxRecord* value, DWORD flags, CObject* sender, int viewColumn, int row) {
  int column = 0;
  CTvxRecord* record = GetCellRecordFor(true, viewColumn, row, column);
  if (!record) return false;
  record->SetPtr(value, flags, sender, column);
  return true;
}

// The text is emptied first, so a false answer leaves no old text behind. The record comes
// straight from GetCellRecord, not by way of GetCellRecordFor.
bool CTvxSpreadInfo::GetCellText(std::string& text, int viewColumn, int row, int flags, int stringBase) {
  text.clear();
  int column = 0;
  CTvxRecord* record = GetCellRecord(viewColumn, row, column);
  if (!record) return false;
  record->GetColumnText(text, column, flags, stringBase);
  return true;
}

// ---- ranges

template <class T, class Read>
void CTvxSpreadInfo::Range(int /*viewColumn*/, T& min, T& max, Read read, bool (*skip)(T)) {
  // Both results are set before the first row, so callers may pass uninitialised variables. They
  // stay at T{} when no row has a value that counts.
  min = T{};
  max = T{};
  bool first = true;
  const int count = GetRowCount();
  for (int row = 0; row < count; ++row) {
    // Rows without a record and unset values are passed over. For unset, 7, 3 the 7 becomes both
    // min and max through the first flag, then 3 lowers min. Without the flag the starting zero
    // would win as the minimum. T needs no operator but less-than.
    T value{};
    if (!read(value, row) || skip(value)) continue;
    if (first || value < min) min = value;
    if (first || max < value) max = value;
    first = false;
  }
}

void CTvxSpreadInfo::GetByteRange(int viewColumn, BYTE& min, BYTE& max) {
  // Bytes are compared without an unset marker, so every byte read takes part.
  Range<BYTE>(
      viewColumn, min, max, [&](BYTE& v, int row) { return GetByte(v, viewColumn, row); }, SkipNone<BYTE>);
}

void CTvxSpreadInfo::GetIntRange(int viewColumn, int& min, int& max) {
  Range<int>(
      viewColumn, min, max, [&](int& v, int row) { return GetInt(v, viewColumn, row); }, SkipInt);
}

void CTvxSpreadInfo::GetLongRange(int viewColumn, LONG& min, LONG& max) {
  Range<LONG>(
      viewColumn, min, max, [&](LONG& v, int row) { return GetLong(v, viewColumn, row); }, SkipLong);
}

void CTvxSpreadInfo::GetFloatRange(int viewColumn, float& min, float& max) {
  Range<float>(
      viewColumn, min, max, [&](float& v, int row) { return GetFloat(v, viewColumn, row); }, SkipFloat);
}

void CTvxSpreadInfo::GetDoubleRange(int viewColumn, double& min, double& max) {
  Range<double>(
      viewColumn, min, max, [&](double& v, int row) { return GetDouble(v, viewColumn, row); }, SkipDouble);
}

void CTvxSpreadInfo::GetTimeRange(int viewColumn, CTime& min, CTime& max) {
  Range<CTime>(
      viewColumn, min, max, [&](CTime& v, int row) { return GetTime(v, viewColumn, row); }, SkipNone<CTime>);
}

// Orders the targets by their GetIndex, not by address. Targets with index 4, 1 and 6 give the one
// at 1 as low and the one at 6 as high; equal indexes keep the first found, and both results stay
// null when no row has a target.
void CTvxSpreadInfo::GetPtrRange(int viewColumn, CTvxRecord*& low, CTvxRecord*& high) {
  low = high = nullptr;
  int lowIndex = 0, highIndex = 0;
  const int count = GetRowCount();
  for (int row = 0; row < count; ++row) {
    CTvxRecord* target = nullptr;
    if (!GetPtr(target, viewColumn, row) || !target) continue;
    const int index = target->GetIndex();
    if (!low || index < lowIndex) {
      low = target;
      lowIndex = index;
    }
    if (!high || index > highIndex) {
      high = target;
      highIndex = index;
    }
  }
}

// Compares texts by length, not alphabetically, and keeps the first found among equals. Both stay
// empty when no row has a record.
void CTvxSpreadInfo::GetTextRange(int viewColumn, std::string& shortest, std::string& longest, int stringBase) {
  shortest.clear();
  longest.clear();
  bool first = true;
  size_t shortLength = 0, longLength = 0;
  const int count = GetRowCount();
  for (int row = 0; row < count; ++row) {
    int column = 0;
    CTvxRecord* record = GetCellRecord(viewColumn, row, column);
    if (!record) continue;
    std::string text;
    switch (record->GetColumnType(column)) {
      case TVX_COL_STRING: text = record->GetString(column); break;
      case TVX_COL_BYTE:
      // The number selects a string resource: value 2 with a stringBase of 100 loads string 102.
      // Byte columns are read through GetInt too.
      case TVX_COL_INT: text = TvxLoadString(static_cast<UINT>(record->GetInt(column) + stringBase)); break;
      default: record->GetColumnText(text, column, 0, stringBase); break;
    }
    // Measured with TvxUtf8Length rather than size(), as a character may take several bytes in
    // UTF-8.
    const size_t length = TvxUtf8Length(text);
    // The first text must set both lengths; against a starting length of 0 no text could ever be
    // shorter.
    if (first || length < shortLength) {
      shortest = text;
      shortLength = length;
    }
    if (first || length > longLength) {
      longest = text;
      longLength = length;
    }
    first = false;
  }
}

void CTvxSpreadInfo::GetColumnTextRange(int viewColumn, std::string& minText, std::string& maxText, int flags,
                                        int stringBase) {
  minText.clear();
  maxText.clear();
  int row = 0, column = 0;
  CTvxRecord* record = FindLinkedRow(viewColumn, row, column);
  if (!record) return;
  // Type, flags and formatting come from the first row that has a record and are applied to the
  // whole column, so its rows are expected to share one kind of cell.
  const int kind = record->GetColumnType(column);
  const bool thousands = (flags & TVX_SHOW_THOUSANDS) != 0;
  switch (kind) {
    // The two answers are fixed texts, given in the order no, yes without looking at the rows.
    case TVX_COL_BOOL:
      minText = TvxLoadString(kIdAnswerNo);
      maxText = TvxLoadString(kIdAnswerYes);
      return;
    case TVX_COL_BYTE:
    case TVX_COL_INT:
      // Tested ahead of the enum flag of the column, so a string base asked for by the caller wins
      // when both apply.
      if (flags & TVX_SHOW_STRING_BASE) {
        GetTextRange(viewColumn, minText, maxText, stringBase);
        return;
      }
      if (record->GetColumnFlags(column) & TVX_CF_ENUM_TEXT) {
        // With a base of 0 the column's values are themselves the string ids.
        GetTextRange(viewColumn, minText, maxText, 0);
        return;
      }
      if (kind == TVX_COL_BYTE) {
        BYTE lo, hi;
        GetByteRange(viewColumn, lo, hi);
        record->FormatByte(lo, minText, column, thousands);
        record->FormatByte(hi, maxText, column, thousands);
      } else {
        int lo, hi;
        GetIntRange(viewColumn, lo, hi);
        record->FormatIntValue(lo, minText, column, thousands);
        record->FormatIntValue(hi, maxText, column, thousands);
      }
      return;
    // For strings the two results are the shortest and the longest text, not the first and last in
    // sorting order.
    case TVX_COL_STRING: GetTextRange(viewColumn, minText, maxText, stringBase); return;
    case TVX_COL_LONG: {
      LONG lo, hi;
      GetLongRange(viewColumn, lo, hi);
      record->FormatLongValue(lo, minText, column, thousands);
      record->FormatLongValue(hi, maxText, column, thousands);
      return;
    }
    case TVX_COL_FLOAT: {
      float lo, hi;
      GetFloatRange(viewColumn, lo, hi);
      record->FormatFloatValue(lo, minText, column, thousands);
      record->FormatFloatValue(hi, maxText, column, thousands);
      return;
    }
    case TVX_COL_DOUBLE: {
      double lo, hi;
      GetDoubleRange(viewColumn, lo, hi);
      record->FormatDoubleValue(lo, minText, column, thousands);
      record->FormatDoubleValue(hi, maxText, column, thousands);
      return;
    }
    case TVX_COL_TIME: {
      CTime lo, hi;
      GetTimeRange(viewColumn, lo, hi);
      // Times and pointers get the full flags, where the number formats above get just the
      // thousands choice.
      record->FormatTimeValue(lo, minText, column, flags);
      record->FormatTimeValue(hi, maxText, column, flags);
      return;
    }
    case TVX_COL_PTR: {
      CTvxRecord *lo, *hi;
      GetPtrRange(viewColumn, lo, hi);
      record->FormatPtrValue(lo, minText, column, flags);
      record->FormatPtrValue(hi, maxText, column, flags);
      return;
    }
    // Other column types leave both texts empty, as cleared at the start.
    default: return;
  }
}

// ---------------------------------------------------------------------------
// Notices

void CTvxSpreadInfo::SelectRows(int first, int count, bool flag1, bool flag2, bool flag4) {
  // Passes itself as sender, so that whoever hears of the selection can tell where it came from.
  if (m_pRowSource) m_pRowSource->Select(first, count, flag1, flag2, flag4, this);
}

void CTvxSpreadInfo::RouteCellChange(CTvxDataCell& cell, CTvxDataDestination* sendingDestination, int viewColumn) {
  // An info without columns sends every cell change to its own destination. Once it has columns,
  // the one for viewColumn alone counts, and a column without a destination swallows the change.
  CTvxDataDestination* destination = m_columns.IsEmpty() ? m_pOwnDestination : GetColumnDestination(viewColumn);
  if (!destination) return;
  // The control that made the change already shows it.
  if (sendingDestination && sendingDestination->GetTarget() == destination->GetTarget()) return;
  destination->OnCellChanged(cell);
}

void CTvxSpreadInfo::OnRowInserted(CTvxRecordRow& row) {
  if (m_pOwnDestination) m_pOwnDestination->OnRowInserted(row);
}
void CTvxSpreadInfo::OnRowsRemoved(CTvxRecordRange& range) {
  if (m_pOwnDestination) m_pOwnDestination->OnRowsRemoved(range);
}
void CTvxSpreadInfo::OnRowsSelected(CTvxSelectRange& range) {
  if (m_pOwnDestination) m_pOwnDestination->OnRowsSelected(range);
}
void CTvxSpreadInfo::OnSorted(CTvxDataSource* list) {
  if (m_pOwnDestination) m_pOwnDestination->OnSorted(list);
}
// Does nothing here; TvxNotifyListChanged calls it for infos that have a row source and columns.
void CTvxSpreadInfo::OnListChanged(CTvxRecordList*, bool) {}

namespace {
// A view told earlier in a walk may have deleted others; the search is
// needed only once one went since the walk began (a tree of thousands of
// records has as many spread infos).
bool IsAlive(CTvxSpreadInfo* info, std::uint64_t destroyedAtStart) {
  if (g_spreadInfosDestroyed == destroyedAtStart) return true;
  // Only the address is compared, so a pointer to a destroyed info is not followed.
  const std::vector<CTvxSpreadInfo*>& all = TvxSpreadInfoList();
  return std::find(all.begin(), all.end(), info) != all.end();
}
}  // namespace

void TvxNotifyListChanged(CTvxDocument* document, CTvxRecordList* list, bool inserted) {
  // Walks a copy, since OnListChanged may create or destroy infos and so change the program-wide
  // list. Infos created during the walk are not visited.
  std::vector<CTvxSpreadInfo*> infos = TvxSpreadInfoList();
  const std::uint64_t start = g_spreadInfosDestroyed;
  // IsAlive must stay first in the condition, because the tests after it already read from the
  // info.
  for (CTvxSpreadInfo* info : infos)
    if (IsAlive(info, start) && info->GetRowSource() && info->HasColumns() && info->GetDocument() == document)
      info->OnListChanged(list, inserted);
}

void TvxReplaceRecordInViews(CTvxDocument* document, CTvxRecord* oldRecord, CTvxRecord* newRecord, int key) {
  std::vector<CTvxSpreadInfo*> infos = TvxSpreadInfoList();
  const std::uint64_t start = g_spreadInfosDestroyed;
  for (CTvxSpreadInfo* info : infos) {
    if (!IsAlive(info, start)) continue;
    if (!info->GetRowSource() || !info->HasColumns() || info->GetDocument() != document) continue;
    // Only views whose row source is the old record itself are moved; a view that reaches it
    // through a column is passed over.
    if (info->GetRowSource() != oldRecord) continue;
    // With the same class the record columns keep their meaning, so the source is swapped and the
    // view's columns stay.
    if (oldRecord->GetRuntimeClass() == newRecord->GetRuntimeClass()) {
      info->SetMainSource(newRecord);
      continue;
    }
    // A window that shows another class may rebuild itself for the new one.
    if (CWnd* window = info->GetWindow()) {
      // A nonzero answer means the window has dealt with the replacement. The info is not touched
      // after that, so the window may have destroyed it while rebuilding. The data is on the stack
      // and ends with the call.
      CTvxReplaceMainSourceData data{info, newRecord, key};
      if (TvxGetSpreadWindowService()->SendMessage(window, TVX_MSG_REPLACE_MAIN_SOURCE, 0,
                                                   reinterpret_cast<std::intptr_t>(&data)) != 0)
        continue;
    }
    // Reached without a window or when the window answers 0, as the built-in service does for each
    // message.
    info->OnReplaceMainSource(newRecord, key);
  }
}
