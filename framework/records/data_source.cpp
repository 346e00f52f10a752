/*
 * Passes value changes from records and lists on to the views that show them, and keeps the
 * registrations this needs. NotifyChange wraps a change in a cell and hands it to the sending
 * control, then to the column entries, which route it to their spread info, and at last to
 * OnChange. A CTvxDataCell names one value by record and column and forwards reads and writes to
 * the record. Column entries are owned here, while spread infos are plain pointers, so an info
 * must unregister before it goes away.
 */
#include "framework/records/data_source.h"

#include <algorithm>

#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "platform/core/archive.h"

bool TvxChangeTracking = true;
int TvxDocumentMode = TVX_MODE_NONE;

TVX_IMPLEMENT_DYNAMIC(CTvxDataCell, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxRecordRow, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxRecordRange, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxSelectRange, CTvxRecordRange)
TVX_IMPLEMENT_DYNAMIC(CTvxDataDestination, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxSpreadInfoCol, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxSpreadInfoCell, CTvxSpreadInfoCol)
TVX_IMPLEMENT_SERIAL(CTvxDataSource, CObject, VERSIONABLE_SCHEMA | 510)

// ---------------------------------------------------------------------------
// CTvxDataCell

void CTvxDataCell::Copy(const CTvxDataCell& other) {
  m_pRecord = other.m_pRecord;
  m_nColumn = other.m_nColumn;
  m_nRow = other.m_nRow;
}

bool CTvxDataCell::IsSameValue(const CTvxDataCell& other) const {
  // The row is left out: it merely caches where the record stands, while record and column
  // identify the value.
  return m_pRecord == other.m_pRecord && m_nColumn == other.m_nColumn;
}

int CTvxDataCell::GetRow() {
  // -1 means not looked up yet. The position is then kept, so this cell does not follow later
  // moves in the list; without a record or parent list it is 0.
  if (m_nRow == -1) {
    CTvxRecordList* list = m_pRecord ? m_pRecord->GetParentList() : nullptr;
    m_nRow = list ? list->IndexOf(m_pRecord) : 0;
  }
  return m_nRow;
}

// A cell may lack a record: reads then answer -1 for the type and zero or empty otherwise, and the
// setters answer false.
int CTvxDataCell::GetType() const { return m_pRecord ? m_pRecord->GetColumnType(m_nColumn) : -1; }
bool CTvxDataCell::IsRatioExceeded() const { return m_pRecord && m_pRecord->IsRatioExceeded(m_nColumn); }
WORD CTvxDataCell::GetResultMask() const { return m_pRecord ? m_pRecord->GetColumnResultMask(m_nColumn) : 0; }
int CTvxDataCell::GetInt() const { return m_pRecord ? m_pRecord->GetInt(m_nColumn) : 0; }
float CTvxDataCell::GetFloat() const { return m_pRecord ? m_pRecord->GetFloat(m_nColumn) : 0.0f; }
std::string CTvxDataCell::GetString() const { return m_pRecord ? m_pRecord->GetString(m_nColumn) : std::string(); }

bool CTvxDataCell::SetInt(int value, DWORD flags, CObject* sender) {
  return m_pRecord && m_pRecord->SetInt(value, flags, sender, m_nColumn);
}
bool CTvxDataCell::SetLong(LONG value, DWORD flags, CObject* sender) {
  return m_pRecord && m_pRecord->SetLong(value, flags, sender, m_nColumn);
}
bool CTvxDataCell::SetFloat(float value, DWORD flags, CObject* sender) {
  return m_pRecord && m_pRecord->SetFloat(value, flags, sender, m_nColumn);
}
bool CTvxDataCell::SetDouble(double value, DWORD flags, CObject* sender) {
  return m_pRecord && m_pRecord->SetDouble(value, flags, sender, m_nColumn);
}
bool CTvxDataCell::SetString(const std::string& value, DWORD flags, CObject* sender) {
  return m_pRecord && m_pRecord->SetString(value, flags, sender, m_nColumn);
}
bool CTvxDataCell::SetTime(const CTime& value, DWORD flags, CObject* sender) {
  return m_pRecord && m_pRecord->SetTime(value, flags, sender, m_nColumn);
}
bool CTvxDataCell::SetPtr(CTvxRecord* target, DWORD flags, CObject* sender) {
  return m_pRecord && m_pRecord->SetPtr(target, flags, sender, m_nColumn);
}
void CTvxDataCell::GetText(std::string& text, int flags, int stringBase) const {
  text.clear();
  if (m_pRecord) m_pRecord->GetColumnText(text, m_nColumn, flags, stringBase);
}

// ---------------------------------------------------------------------------
// CTvxSpreadInfoCol

void CTvxSpreadInfoCol::Notify(CTvxDataCell& cell, CTvxDataDestination* sendingDestination) {
  CTvxDataSource* rowSource = m_pInfo->GetRowSource();
  if (rowSource && rowSource->IsRecord()) {
    // A single-record view hears only about the record it shows.
    int recordColumn = 0;
    CTvxRecord* shown = m_pInfo->GetCellRecord(m_nViewColumn, 0, recordColumn);
    // When no shown record can be found, the change is passed on rather than dropped.
    if (shown && shown != cell.m_pRecord) return;
  }
  m_pInfo->RouteCellChange(cell, sendingDestination, m_nViewColumn);
}

// ---------------------------------------------------------------------------
// CTvxDataSource

CTvxDataSource::~CTvxDataSource() {
  // The views let go of this source but are not deleted. A released view leaves a null slot, hence
  // the test.
  for (CTvxChangeView* view : m_changeViews)
    if (view) view->SetSource(nullptr);
}

void CTvxDataSource::Serialize(CArchive& ar) {
  if (ar.IsLoading()) m_nStoredSchema = static_cast<int>(ar.GetObjectSchema());
}

// These defaults describe a source without rows: lookups and inserts answer null, and notices do
// nothing. Questions such as CanRemoveAt and IsRowPrinted raise no objection.
CTvxRecord* CTvxDataSource::GetRecord(int) { return nullptr; }
bool CTvxDataSource::CanInsert(int) { return false; }
bool CTvxDataSource::CanRemove(int) { return false; }
bool CTvxDataSource::CanRemoveAt(int) { return true; }
bool CTvxDataSource::CanRemoveRecord(CTvxRecord*) { return true; }
TvxPosition CTvxDataSource::GetPosition(int) { return nullptr; }
CTvxRecord* CTvxDataSource::GetNext(TvxPosition&) { return nullptr; }
CTvxRecord* CTvxDataSource::InsertAt(int, bool, DWORD, CObject*) { return nullptr; }
CTvxRecord* CTvxDataSource::Add(bool, DWORD, CObject*) { return nullptr; }
void CTvxDataSource::RemoveAt(int, DWORD, CObject*) {}
void CTvxDataSource::RemoveRange(int, int, DWORD, CObject*) {}
void CTvxDataSource::Select(int, int, bool, bool, bool, CObject*) {}
void CTvxDataSource::OnChange(CTvxDataSource*, DWORD, CObject*, int, int) {}
bool CTvxDataSource::IsRowPrinted(int, CTvxSpreadInfo*) { return true; }
int CTvxDataSource::GetColumnIdShift(int) { return 0; }
bool CTvxDataSource::IsColumnStored(int) { return true; }
void CTvxDataSource::AfterColumnRead(int, CArchive&) {}
bool CTvxDataSource::IsListStored(CTvxRecordList*) { return true; }
void CTvxDataSource::OnChildUpdate(CTvxRecordList*) {}
void CTvxDataSource::RemoveChild(CTvxDataSource*) {}
void CTvxDataSource::OnUndo(CTvxUndoItem*, int) {}
void CTvxDataSource::OnDetach(bool) {}

CTvxRecord* CTvxDataSource::GetRootRecord() { return m_pDocument ? m_pDocument->GetRootRecord() : nullptr; }
int CTvxDataSource::GetCalcState() { return m_pDocument ? m_pDocument->GetCalcState() : 0; }
int CTvxDataSource::GetFileVersion() const { return m_pDocument ? m_pDocument->GetFileVersion() : 0; }

bool CTvxDataSource::IsLoadableVersion(DWORD& loadFlags) {
  if (!m_pDocument) return true;
  return m_pDocument->IsLoadableVersion(loadFlags);
}

void CTvxDataSource::NotifyChange(CTvxDataSource* source, DWORD flags, CObject* sender, int column, int row,
                                  bool rejected) {
  if (m_pColumnListeners) {
    // The cast relies on IsRecord being true just for CTvxRecord objects. A change from another
    // source gives a cell without a record.
    CTvxDataCell cell(source && source->IsRecord() ? static_cast<CTvxRecord*>(source) : nullptr, column, row);
    CTvxDataDestination* sending = nullptr;
    if (flags & 0x2000) {
      sending = DynamicDowncast<CTvxDataDestination>(sender);
      // The control shows the value as stored (or its old value when refused).
      if (sending) sending->OnCellChanged(cell);
    }
    // A refused change concerns the sending control alone; listeners, tree images and OnChange are
    // skipped.
    if (rejected) return;
    // Delivery may change the registrations: walk by index and look the list up again.
    const WORD keys[2] = {static_cast<WORD>(column), TVX_ALL_COLUMNS};
    // When the column is itself TVX_ALL_COLUMNS, both keys are equal, and a second pass would tell
    // the same listeners twice.
    const int keyCount = keys[0] == TVX_ALL_COLUMNS ? 1 : 2;
    for (int k = 0; k < keyCount; ++k) {
      const WORD key = keys[k];
      for (size_t i = 0;; ++i) {
        // Removing an entry can erase the column's list or the whole map, so a pointer kept from
        // the previous turn could dangle.
        ListenerList* list = m_pColumnListeners ? FindColumnListeners(key) : nullptr;
        if (!list || i >= list->size()) break;
        (*list)[i]->Notify(cell, sending);
      }
    }
    if (NeedsTreeRefresh()) RefreshChangeViews(1);
  }
  OnChange(source, flags, sender, column, row);
}

void CTvxDataSource::Detach() {
  if (m_dwState & stateDetached) return;
  // Children are detached before this source's own OnDetach, and the bit is set last, so both run
  // with the source still marked as attached.
  DetachChildren();
  OnDetach(TvxDocumentMode == TVX_MODE_CLOSING || TvxDocumentMode == TVX_MODE_RESTORING);
  m_dwState |= stateDetached;
}

void CTvxDataSource::OnUpdate(bool) {
  // Clears all state bits, stateDetached included, so that Detach can work again; while
  // stateReplacing is set, they are kept.
  if (!(m_dwState & stateReplacing)) m_dwState = 0;
}

// ---------------------------------------------------------------------------
// Listener bookkeeping

const std::vector<CTvxSpreadInfo*>& CTvxDataSource::GetListeners() const {
  static const std::vector<CTvxSpreadInfo*> none;
  return m_pListeners ? *m_pListeners : none;
}

void CTvxDataSource::AddListener(CTvxSpreadInfo* info) {
  if (!m_pListeners) m_pListeners = std::make_unique<std::vector<CTvxSpreadInfo*>>();
  if (std::find(m_pListeners->begin(), m_pListeners->end(), info) == m_pListeners->end()) m_pListeners->push_back(info);
}

void CTvxDataSource::RemoveListener(CTvxSpreadInfo* info) {
  if (!m_pListeners) return;
  std::erase(*m_pListeners, info);
  // No vector stands for no listeners. A reference from GetListeners dies with it, so it must not
  // be held across a removal.
  if (m_pListeners->empty()) m_pListeners.reset();
}

bool CTvxDataSource::IsColumnListener(CTvxSpreadInfo* info) const {
  if (!m_pColumnListeners) return false;
  for (auto& [column, list] : *m_pColumnListeners)
    for (auto& entry : list)
      if (entry->m_pInfo == info) return true;
  return false;
}

CTvxDataSource::ListenerList* CTvxDataSource::FindColumnListeners(int column) {
  if (!m_pColumnListeners) return nullptr;
  auto it = m_pColumnListeners->find(static_cast<WORD>(column));
  return it == m_pColumnListeners->end() ? nullptr : &it->second;
}

CTvxDataSource::ListenerList* CTvxDataSource::GetColumnListeners(int column) {
  if (!m_pColumnListeners) m_pColumnListeners = std::make_unique<std::map<WORD, ListenerList>>();
  // Creates an empty list for a new column, which the caller is expected to fill;
  // FindColumnListeners looks without creating.
  return &(*m_pColumnListeners)[static_cast<WORD>(column)];
}

// An info can show the same column in several view columns, so an entry counts as present just
// when both match.
bool CTvxDataSource::HasColumnListener(const ListenerList* list, CTvxSpreadInfo* info, int viewColumn) {
  if (!list) return false;
  for (auto& entry : *list)
    if (entry->m_pInfo == info && entry->m_nViewColumn == viewColumn) return true;
  return false;
}

void CTvxDataSource::AddColumnListener(int column, CTvxSpreadInfo* info, int viewColumn) {
  // Does not look for an existing entry, so a repeated call brings a second notice per change. The
  // info also joins the general list, which NotifySourceDeleted uses.
  GetColumnListeners(column)->push_back(std::make_unique<CTvxSpreadInfoCol>(info, viewColumn));
  AddListener(info);
}

void CTvxDataSource::AddColumnListenerOnce(int column, CTvxSpreadInfo* info, int viewColumn) {
  if (HasColumnListener(FindColumnListeners(column), info, viewColumn)) return;
  AddColumnListener(column, info, viewColumn);
}

void CTvxDataSource::RemoveColumnListener(int column, CTvxSpreadInfo* info) {
  if (ListenerList* list = FindColumnListeners(column)) {
    std::erase_if(*list, [info](const auto& entry) { return entry->m_pInfo == info; });
    if (list->empty()) {
      // list points into the map and is gone after this erase.
      m_pColumnListeners->erase(static_cast<WORD>(column));
      if (m_pColumnListeners->empty()) m_pColumnListeners.reset();
    }
  }
  // The info leaves the general list once its last column entry is gone.
  if (!IsColumnListener(info)) RemoveListener(info);
}

void CTvxDataSource::DeleteColumnListeners() { m_pColumnListeners.reset(); }

void CTvxDataSource::MoveListener(CTvxSpreadInfo* info, CTvxDataSource* newSource) {
  if (m_pColumnListeners) {
    for (auto& [column, list] : *m_pColumnListeners) {
      for (auto it = list.begin(); it != list.end();) {
        if ((*it)->m_pInfo == info) {
          // The view column is read before the erase below destroys the entry. A null newSource
          // just unregisters the info.
          if (newSource && newSource != this) newSource->AddColumnListener(column, info, (*it)->m_nViewColumn);
          it = list.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Empty lists go in a pass of their own, since erasing a map element inside the range loop
    // would invalidate its iterator.
    std::erase_if(*m_pColumnListeners, [](const auto& entry) { return entry.second.empty(); });
    if (m_pColumnListeners->empty()) m_pColumnListeners.reset();
  }
  RemoveListener(info);
  if (newSource && newSource != this) newSource->AddListener(info);
}

void CTvxDataSource::NotifySourceDeleted() {
  if (!m_pListeners) return;
  // A listener may unregister itself while it hears the notice.
  std::vector<CTvxSpreadInfo*> listeners = *m_pListeners;
  // The copy holds plain pointers, so an info must stay alive until its own turn, whatever the
  // earlier ones do.
  for (CTvxSpreadInfo* info : listeners) info->OnSourceDeleted(this);
}

// ---------------------------------------------------------------------------
// Presentation nodes

CTvxChangeView* CTvxDataSource::GetChangeView(int index, bool existingOnly) {
  if (index < 0) return nullptr;
  const size_t at = static_cast<size_t>(index);
  if (at >= m_changeViews.size()) {
    if (existingOnly) return nullptr;
    // Fills up to, but not including, the wanted slot: index 2 in an empty list gives two null
    // slots, and the new view is pushed as the third.
    m_changeViews.resize(at, nullptr);
  }
  if (at == m_changeViews.size() || !m_changeViews[at]) {
    if (existingOnly) return nullptr;
    auto* view = new CTvxChangeView;
    view->SetSource(this);
    if (at == m_changeViews.size())
      m_changeViews.push_back(view);
    else
      m_changeViews[at] = view;
  }
  return m_changeViews[at];
}

void CTvxDataSource::SetChangeView(CTvxChangeView* view, int index) {
  if (view && !view->GetSource()) view->SetSource(this);
  // -1 appends, and lower values store nothing. A view already in the slot is replaced without
  // being deleted or told, so it must be released beforehand.
  if (index == -1 || static_cast<size_t>(index) == m_changeViews.size()) {
    m_changeViews.push_back(view);
    return;
  }
  if (index < -1) return;
  if (static_cast<size_t>(index) > m_changeViews.size()) m_changeViews.resize(static_cast<size_t>(index), nullptr);
  if (static_cast<size_t>(index) == m_changeViews.size())
    m_changeViews.push_back(view);
  else
    m_changeViews[static_cast<size_t>(index)] = view;
}

int CTvxDataSource::FindChangeView(CTvxChangeView* view) const {
  for (size_t i = 0; i < m_changeViews.size(); ++i)
    if (m_changeViews[i] == view) return static_cast<int>(i);
  return -1;
}

bool CTvxDataSource::ReleaseChangeView(CTvxChangeView* view, bool deleteIt) {
  // A null view must not be searched for, as FindChangeView would match an empty slot.
  int index = view ? FindChangeView(view) : -1;
  if (index < 0) return false;
  // The slot is emptied, not erased, so the other views keep their indexes, and the list no longer
  // holds the view while it is deleted.
  m_changeViews[static_cast<size_t>(index)] = nullptr;
  if (deleteIt)
    delete view;
  else
    view->SetSource(nullptr);
  return true;
}

bool CTvxDataSource::ReleaseChangeViews(bool deleteThem) {
  bool all = true;
  // ReleaseChangeView stands before all in the condition, so one failure does not keep later views
  // from being released.
  for (size_t i = 0; i < m_changeViews.size(); ++i)
    if (CTvxChangeView* view = m_changeViews[i]) all = ReleaseChangeView(view, deleteThem) && all;
  return all;
}

void CTvxDataSource::MoveChangeViewsTo(CTvxDataSource* other) {
  for (size_t i = 0; i < m_changeViews.size(); ++i) {
    CTvxChangeView* view = m_changeViews[i];
    if (!view) continue;
    // The view keeps its index in the new source. Its source is set before SetChangeView, which
    // then leaves it alone; a null other merely detaches the views.
    m_changeViews[i] = nullptr;
    view->SetSource(other);
    if (other) other->SetChangeView(view, static_cast<int>(i));
  }
}

void CTvxDataSource::RefreshChangeViews(int flag) {
  for (CTvxChangeView* view : m_changeViews)
    if (view) view->UpdateTreeImages(flag);
}

CTvxTreeNodeLink* CTvxDataSource::CreateTreeNode(CTvxChangeView*) { return TvxCreatePlainTreeNode(); }

// Null tells that this class has nothing to offer the clipboard.
std::unique_ptr<CTvxDataObject> CTvxDataSource::CreateClipboardData() { return nullptr; }
