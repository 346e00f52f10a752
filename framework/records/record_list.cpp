/*
 * Keeps records in a doubly linked chain and tells the undo list, the owner record, the document's
 * views and the listeners when it changes. The insertion methods lead to Insert, which links a
 * node, notes the undo item, attaches the record and then notifies through OnInserted; Reinsert
 * does the same with a lighter attachment. Removals pass through RemoveRecordAt one record at a
 * time, and its callers report the collected index ranges afterwards. One cached node and its
 * index speed up access by index, so code that links or unlinks must leave that pair correct. Link
 * changes also call Touched, since FindFirstByPtr relies on m_nChanges to know when its index is
 * out of date.
 */
#include "framework/records/record_list.h"

#include <algorithm>
#include <cstring>

#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/spread_info.h"
#include "framework/records/undo.h"
#include "platform/core/codepage.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CTvxRecordList, CTvxDataSource, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr UINT kNameInUse = 27459;
}  // namespace

CTvxRecordList::~CTvxRecordList() {
  // Set before RemoveAll, because IsUndoRecording answers false in this state. The removed records
  // are then deleted instead of being handed to the undo list.
  m_dwState |= stateDestroying;
  RemoveAll(0, nullptr);
  // Records that refused to leave go with their list all the same.
  while (m_pHead) {
    CTvxRecordNode* node = m_pHead;
    CTvxRecord* record = node->record;
    Unlink(node);
    record->Detach();
    record->SetParentList(nullptr);
    delete record;
  }
  if (CTvxDocument* doc = GetDocument())
    if (CTvxUndoList* undo = doc->GetUndoList()) undo->ForgetObject(this);
  NotifySourceDeleted();
  DeleteColumnListeners();
  m_pOwner = nullptr;
}

// ---------------------------------------------------------------------------
// Nodes

CTvxRecordNode* CTvxRecordList::LinkBefore(CTvxRecordNode* before, CTvxRecord* record) {
  Touched();
  auto* node = new CTvxRecordNode{record, nullptr, nullptr};
  // A null position means the head. If it is still null after this, the list is empty and the new
  // node becomes both ends.
  if (!before) before = m_pHead;
  if (!before) {
    m_pHead = m_pTail = node;
  } else {
    node->next = before;
    node->prev = before->prev;
    if (before->prev)
      before->prev->next = node;
    else
      m_pHead = node;
    before->prev = node;
  }
  ++m_nCount;
  return node;
}

// A null position means the tail. On an empty list the work goes to LinkBefore, which handles the
// case of a first node.
CTvxRecordNode* CTvxRecordList::LinkAfter(CTvxRecordNode* after, CTvxRecord* record) {
  if (!after) after = m_pTail;
  if (!after) return LinkBefore(nullptr, record);
  Touched();
  auto* node = new CTvxRecordNode{record, after, after->next};
  if (after->next)
    after->next->prev = node;
  else
    m_pTail = node;
  after->next = node;
  ++m_nCount;
  return node;
}

// Frees the node but neither the record nor the cache entry. A caller that goes on using the list
// must repair m_pCached, and must check whether the node was the cached one before calling, as
// RemoveRecordAt does.
void CTvxRecordList::Unlink(CTvxRecordNode* node) {
  Touched();
  if (node->prev)
    node->prev->next = node->next;
  else
    m_pHead = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    m_pTail = node->prev;
  --m_nCount;
  delete node;
}

// Gives a snapshot, so a caller can run code that changes the chain while it loops. The pointers
// do not keep the records alive.
std::vector<CTvxRecord*> CTvxRecordList::GetRecords() const {
  std::vector<CTvxRecord*> out;
  out.reserve(static_cast<size_t>(m_nCount));
  for (CTvxRecordNode* n = m_pHead; n; n = n->next) out.push_back(n->record);
  return out;
}

// The callers use m_pDocument and its undo list without further checks once this returns true, so
// both null tests have to stay in here.
bool CTvxRecordList::IsUndoRecording() const {
  CTvxUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
  return undo && undo->TakesItems() && !(m_dwState & stateDestroying);
}

// ---------------------------------------------------------------------------
// Data-source answers

CTvxRecord* CTvxRecordList::GetRecord(int index) {
  TvxPosition pos = FindIndex(index);
  return pos ? GetAt(pos) : nullptr;
}

// The limit is strict: with a maximum of 3, a list of 3 records takes no more. Insert does not ask
// this itself, so a caller that wants the limit kept must ask first.
bool CTvxRecordList::CanInsert(int) { return m_nCount < m_nMaxCount && m_nCount < INT_MAX; }
bool CTvxRecordList::CanRemove(int) { return m_nCount > 0; }
bool CTvxRecordList::CanRemoveAt(int index) {
  CTvxRecord* record = GetRecord(index);
  return record && CanRemoveRecord(record);
}
bool CTvxRecordList::CanRemoveRecord(CTvxRecord* record) { return CanRemove(IndexOf(record)); }

// The position moves on before the record is returned, so the caller may remove that record
// without losing its place. It becomes null behind the last record.
CTvxRecord* CTvxRecordList::GetNext(TvxPosition& position) {
  auto* node = static_cast<CTvxRecordNode*>(position);
  if (!node) return nullptr;
  position = node->next;
  return node->record;
}

// Passes no record, so Insert has the owner create one. The result is null when the owner creates
// none.
CTvxRecord* CTvxRecordList::InsertAt(int index, bool before, DWORD flags, CObject* sender) {
  TvxPosition pos =
      before ? InsertBeforeIndex(index, nullptr, flags, sender) : InsertAfterIndex(index, nullptr, flags, sender);
  return pos ? GetAt(pos) : nullptr;
}

CTvxRecord* CTvxRecordList::Add(bool append, DWORD flags, CObject* sender) {
  TvxPosition pos = append ? Append(nullptr, flags, sender) : InsertHead(nullptr, flags, sender);
  return pos ? GetAt(pos) : nullptr;
}

// The two bulk messages bracket the removal and belong together. RemoveIndex simply does nothing
// for a bad index, so the closing message is still sent.
void CTvxRecordList::RemoveAt(int index, DWORD flags, CObject* sender) {
  if (m_pDocument) m_pDocument->SendToViews(TVX_MSG_BEGIN_BULK, 1, 8);
  RemoveIndex(index, flags, sender);
  if (m_pDocument) m_pDocument->SendToViews(TVX_MSG_END_BULK, 1, 8);
}

void CTvxRecordList::RemoveRange(int index, int count, DWORD flags, CObject* sender) {
  if (m_pDocument) m_pDocument->SendToViews(TVX_MSG_BEGIN_BULK, 1, 8);
  RemoveIndexRange(index, count, flags, sender);
  if (m_pDocument) m_pDocument->SendToViews(TVX_MSG_END_BULK, 1, 8);
}

void CTvxRecordList::Select(int first, int count, bool flag1, bool flag2, bool flag4, CObject* sender) {
  // Packs the three switches into bits: flag1 and flag4 together give 0x5.
  const WORD flags = static_cast<WORD>((flag1 ? 0x1 : 0) | (flag2 ? 0x2 : 0) | (flag4 ? 0x4 : 0));
  CTvxSelectRange range(this, first, count, flags);
  // The loop walks its own copy, so a callback that adds or removes a listener does not disturb
  // the iteration. The sender is skipped because the selection came from it.
  std::vector<CTvxSpreadInfo*> listeners = GetListeners();
  for (CTvxSpreadInfo* info : listeners)
    if (info != sender) info->OnRowsSelected(range);
}

void CTvxRecordList::DetachChildren() {
  for (CTvxRecordNode* n = m_pHead; n; n = n->next) n->record->Detach();
}

CTvxTreeNodeLink* CTvxRecordList::CreateTreeNode(CTvxChangeView* view) {
  CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CHvnListNode");
  return node ? node : CTvxDataSource::CreateTreeNode(view);
}

void CTvxRecordList::RemoveChild(CTvxDataSource* child) {
  for (CTvxRecordNode* n = m_pHead; n; n = n->next)
    if (n->record == child) {
      // The node may be freed by this call, so the walk must end here and not read n->next.
      RemoveAtPosition(n, 0, nullptr);
      return;
    }
}

CTvxDataSource* CTvxRecordList::GetParent() const { return m_pOwner; }

// Without an owner no record can be made. Insert then returns null before it has linked anything.
CTvxRecord* CTvxRecordList::CreateRecord(int key, int column) {
  return m_pOwner ? m_pOwner->CreateRecord(this, key, column) : nullptr;
}

int CTvxRecordList::GetKeptCalcState(int) { return 0; }
void CTvxRecordList::OnAttached(bool) {}

// ---------------------------------------------------------------------------
// Insertion

TvxPosition CTvxRecordList::Insert(CTvxRecordNode* at, bool before, CTvxRecord* record, int how, DWORD flags,
                                   CObject* sender) {
  // A null record asks for a new one. If none is made, the method leaves with chain, cache and
  // undo list unchanged.
  if (!record) record = CreateRecord(-1, -1);
  if (!record) return nullptr;
  CTvxRecordNode* node;
  int index;
  // Works out the index without a walk where it can. Appending reads m_nCount after linking, so
  // the count already includes the new node and the last index is one less.
  if (how == TVX_INSERTED_HEAD) {
    node = LinkBefore(m_pHead, record);
    index = 0;
  } else if (how == TVX_APPENDED) {
    node = LinkAfter(m_pTail, record);
    index = m_nCount - 1;
  } else {
    node = before ? LinkBefore(at, record) : LinkAfter(at, record);
    // The index-based callers leave their index in m_nInsertIndex. With 4 there, inserting before
    // gives 4 and inserting after gives 5. A caller that had only a position leaves -1, meaning
    // unknown.
    index = m_nInsertIndex >= 0 ? m_nInsertIndex + (before ? 0 : 1) : -1;
  }
  // Linking may have shifted the cached node, so the cache is set anew in both cases. With an
  // unknown index it falls back to the head at 0, which is right for any list that is not empty.
  if (index >= 0) {
    m_pCached = node;
    m_nCachedIndex = index;
  } else {
    m_pCached = m_pHead;
    m_nCachedIndex = 0;
  }
  if (IsUndoRecording()) m_pDocument->GetUndoList()->AddItem(new CTvxUndoInsertRecord(this, IndexOfPosition(node)));
  record->AttachToList(this);
  OnInserted(record, node, how, flags, sender);
  return node;
}

TvxPosition CTvxRecordList::InsertHead(CTvxRecord* record, DWORD flags, CObject* sender) {
  return Insert(nullptr, true, record, TVX_INSERTED_HEAD, flags, sender);
}

TvxPosition CTvxRecordList::Append(CTvxRecord* record, DWORD flags, CObject* sender) {
  return Insert(nullptr, false, record, TVX_APPENDED, flags, sender);
}

TvxPosition CTvxRecordList::InsertBefore(TvxPosition position, CTvxRecord* record, DWORD flags, CObject* sender) {
  if (!position) return InsertHead(record, flags, sender);
  return Insert(static_cast<CTvxRecordNode*>(position), true, record, TVX_INSERTED_BEFORE, flags, sender);
}

TvxPosition CTvxRecordList::InsertAfter(TvxPosition position, CTvxRecord* record, DWORD flags, CObject* sender) {
  if (!position) return Append(record, flags, sender);
  return Insert(static_cast<CTvxRecordNode*>(position), false, record, TVX_INSERTED_AFTER, flags, sender);
}

// The index is where the new record will stand. With 3 records, index 3 or more appends and index
// 1 puts it between the first two.
TvxPosition CTvxRecordList::InsertBeforeIndex(int index, CTvxRecord* record, DWORD flags, CObject* sender) {
  // An index beyond the records appends, one before them goes to the head.
  if (index >= m_nCount) return Append(record, flags, sender);
  if (index < 0) index = 0;
  m_nInsertIndex = index;
  TvxPosition pos = InsertBefore(FindIndex(index), record, flags, sender);
  // Must go back to -1, or a later insertion by position would take this index for its own and
  // store a wrong one in the cache.
  m_nInsertIndex = -1;
  return pos;
}

// The index is that of the record to stand behind. With 3 records, index 2 gives the new record
// index 3 as an insertion after, while index 3 goes through Append; a negative index has nothing
// to stand behind and means the head.
TvxPosition CTvxRecordList::InsertAfterIndex(int index, CTvxRecord* record, DWORD flags, CObject* sender) {
  // Only an index beyond the records appends; after the last one is still "after".
  if (index < 0) return InsertHead(record, flags, sender);
  if (index >= m_nCount) return Append(record, flags, sender);
  m_nInsertIndex = index;
  TvxPosition pos = InsertAfter(FindIndex(index), record, flags, sender);
  m_nInsertIndex = -1;
  return pos;
}

// Links a record that already exists and never creates one. In place of AttachToList it sets the
// parent list and calls OnUpdate, telling it whether the document is being restored. An index out
// of range is brought to the nearest end: with 3 records, 7 becomes 3 and -2 becomes 0.
TvxPosition CTvxRecordList::Reinsert(int index, CTvxRecord* record, DWORD flags, CObject* sender) {
  if (!record) return nullptr;
  CTvxRecordNode* node;
  int how;
  if (index >= m_nCount) {
    node = LinkAfter(m_pTail, record);
    index = m_nCount - 1;
    how = TVX_APPENDED;
  } else {
    if (index < 0) index = 0;
    node = LinkBefore(static_cast<CTvxRecordNode*>(FindIndex(index)), record);
    how = TVX_INSERTED_BEFORE;
  }
  // FindIndex has just cached the node that used to stand at this index, and linking pushed it one
  // further. Without this the cache would name the wrong node for the index.
  m_pCached = node;
  m_nCachedIndex = index;
  if (IsUndoRecording()) m_pDocument->GetUndoList()->AddItem(new CTvxUndoInsertRecord(this, index));
  record->SetParentList(this);
  record->OnUpdate(TvxDocumentMode == TVX_MODE_RESTORING);
  OnInserted(record, node, how, flags, sender);
  return node;
}

// Runs after the record is linked and attached. With change tracking off, listeners and views hear
// nothing, but the owner validation at the end still takes place.
void CTvxRecordList::OnInserted(CTvxRecord* record, TvxPosition position, int how, DWORD flags, CObject* sender) {
  OnCountChanging(record, true, flags, sender);
  if (TvxChangeTracking) {
    if (HasListeners()) {
      const int index = IndexOfPosition(position);
      // Insert may have left the cache at the head because it did not know the index. It has been
      // found now, so caching it saves the listeners' lookups another walk.
      if (position != m_pCached && index >= 0) {
        m_pCached = static_cast<CTvxRecordNode*>(position);
        m_nCachedIndex = index;
      }
      CTvxRecordRow row(record, position, index, how);
      std::vector<CTvxSpreadInfo*> listeners = GetListeners();
      for (CTvxSpreadInfo* info : listeners) info->OnRowInserted(row);
    }
    TvxNotifyListChanged(m_pDocument, this, true);
    if (m_pDocument) m_pDocument->SendToViews(TVX_MSG_LIST_CHANGED, 1, 0);
  }
  if (record->GetInfoFlags() & TVX_IF_OWNER_VALIDATES)
    TvxValidateWithOwners(m_pOwner, nullptr, flags | TVX_SET_OWNER_INSERTED, sender, -1);
}

void CTvxRecordList::NotifyAllColumns(CTvxRecord* record, TvxPosition position, DWORD flags, CObject* sender) {
  // Found once before the loop, since it can mean a walk through the whole chain.
  const int row = IndexOfPosition(position);
  const int count = record->GetColumnCount();
  for (int column = 0; column < count; ++column) record->NotifyChange(record, flags, sender, column, row, false);
}

// For an insertion this is called with the record already in the list, for a removal while it is
// still there. The kept calculation state is passed on only for records that have input columns
// and lack TVX_IF_KEEPS_CALC_STATE.
void CTvxRecordList::OnCountChanging(CTvxRecord* record, bool, DWORD, CObject*) {
  if (!TvxChangeTracking || !m_pDocument) return;
  m_pDocument->SetModifiedFlag(true);
  if (record->GetInputColumnCount() > 0 && !(record->GetInfoFlags() & TVX_IF_KEEPS_CALC_STATE))
    m_pDocument->KeepCalcState(record->GetKeptCalcState(-1));
}

// ---------------------------------------------------------------------------
// Removal

bool CTvxRecordList::RemoveRecordAt(TvxPosition position, int index, DWORD flags, CObject* sender) {
  // Removes one record but does not tell the listeners; the callers do that through OnRemovedEx,
  // so that neighbours can be reported as one range. A null position or a record that refuses
  // gives false with the list unchanged. After true the node is gone, so the caller must have read
  // its successor before. An index of -1 means unknown.
  auto* node = static_cast<CTvxRecordNode*>(position);
  if (!node) return false;
  CTvxRecord* record = node->record;
  if (index == -1) index = IndexOfPosition(node);
  if (!record->CanBeRemoved(index, flags, sender)) return false;
  OnCountChanging(record, false, flags, sender);
  bool kept = false;
  // The answer decides who owns the record from here on. If the undo list took the item, the
  // record lives on and only its views and the references to it are released below; otherwise it
  // is deleted.
  if (IsUndoRecording()) kept = m_pDocument->GetUndoList()->AddItem(new CTvxUndoRemoveRecord(this, record, index));
  // Read now because the record may already be deleted when the flags are needed at the end.
  const WORD infoFlags = record->GetInfoFlags();
  record->Detach();
  record->SetParentList(nullptr);
  // The node leaves first, so that nothing finds the record in the list
  // while it is being deleted.
  const bool wasCached = node == m_pCached;
  Unlink(node);
  // Repairs the cache. An empty list has none, a removed cached node is replaced by the head, and
  // a removal further forward moves the cached index down: with 5 cached, removing index 2 leaves
  // 4.
  if (m_nCount == 0) {
    m_pCached = nullptr;
    m_nCachedIndex = 0;
  } else if (wasCached) {
    m_pCached = m_pHead;
    m_nCachedIndex = 0;
  } else if (index < m_nCachedIndex) {
    --m_nCachedIndex;
  }
  if (kept) {
    record->ReleaseChangeViews(true);
    record->ClearReferencesToThis(true);
  } else {
    delete record;
  }
  if (infoFlags & TVX_IF_OWNER_VALIDATES)
    TvxValidateWithOwners(m_pOwner, nullptr, flags | TVX_SET_OWNER_REMOVED, sender, -1);
  return true;
}

namespace {
// Collects consecutive removals at the same index into range notices.
struct RunTracker {
  int first = -1;
  int count = 0;
  std::vector<std::pair<int, int>> runs;
  // Records behind a removed one move up, so removing three neighbours from index 4 on reports 4,
  // 4, 4, which becomes the single run (4, 3). A different index closes the run and starts a new
  // one.
  void Removed(int at) {
    if (count > 0 && at == first) {
      ++count;
      return;
    }
    Flush();
    first = at;
    count = 1;
  }
  void Flush() {
    if (count > 0) runs.emplace_back(first, count);
    count = 0;
  }
};
}  // namespace

void CTvxRecordList::RemoveAll(DWORD flags, CObject* sender) {
  // A record that refuses stays where it is; the walk goes on behind it, so
  // the run always ends.
  RunTracker tracker;
  // The number of records that refused is also the index of the node at hand, since all others
  // before it are gone. If C refuses among A to E, the removals happen at 0, 0, 1, 1 and give the
  // runs (0, 2) and (1, 2).
  int kept = 0;
  CTvxRecordNode* node = m_pHead;
  while (node) {
    // Read before the removal, which frees the node.
    CTvxRecordNode* next = node->next;
    const DWORD f = next ? (flags | TVX_SET_MORE_FOLLOW) : flags;
    if (RemoveRecordAt(node, kept, f, sender))
      tracker.Removed(kept);
    else
      ++kept;
    node = next;
  }
  tracker.Flush();
  // Sent only after the walk, so a listener cannot change the chain under it. Each run counts from
  // the list as the runs before it left it, so they must be reported in this order.
  for (auto [first, count] : tracker.runs) OnRemovedEx(first, count, flags, sender);
}

void CTvxRecordList::RemoveAtPosition(TvxPosition position, DWORD flags, CObject* sender) {
  if (!position) return;
  // Must be taken before the removal, as the position is no longer valid afterwards.
  const int index = IndexOfPosition(position);
  if (RemoveRecordAt(position, index, flags, sender)) OnRemovedEx(index, 1, flags, sender);
}

void CTvxRecordList::RemoveRangeAt(TvxPosition position, int count, DWORD flags, CObject* sender) {
  if (!position || count < 1) return;
  if (count == 1) {
    RemoveAtPosition(position, flags, sender);
    return;
  }
  const bool fromHead = position == m_pHead;
  if (fromHead && count >= m_nCount) {
    RemoveAll(flags, sender);
    return;
  }
  // The index comes from the head, from RemoveIndexRange through m_nInsertIndex, or else from a
  // lookup.
  const int first = fromHead ? 0 : (m_nInsertIndex >= 0 ? m_nInsertIndex : IndexOfPosition(position));
  RunTracker tracker;
  int kept = 0;
  auto* node = static_cast<CTvxRecordNode*>(position);
  for (int i = 0; i < count && node; ++i) {
    CTvxRecordNode* next = node->next;
    // The flag is left off for the last record to be tried, which is either the last of the count
    // or the last of the list.
    const DWORD f = (i < count - 1 && next) ? (flags | TVX_SET_MORE_FOLLOW) : flags;
    if (RemoveRecordAt(node, first + kept, f, sender))
      tracker.Removed(first + kept);
    else
      ++kept;
    node = next;
  }
  tracker.Flush();
  if (fromHead || HasListeners())
    for (auto [at, n] : tracker.runs) OnRemovedEx(at, n, flags, sender);
}

void CTvxRecordList::RemoveIndex(int index, DWORD flags, CObject* sender) {
  m_nInsertIndex = index;
  if (TvxPosition pos = FindIndex(index)) RemoveAtPosition(pos, flags, sender);
  m_nInsertIndex = -1;
}

// Leaves the index in m_nInsertIndex for RemoveRangeAt and resets it even when the index is out of
// range and nothing is removed.
void CTvxRecordList::RemoveIndexRange(int index, int count, DWORD flags, CObject* sender) {
  m_nInsertIndex = index;
  if (TvxPosition pos = FindIndex(index)) RemoveRangeAt(pos, count, flags, sender);
  m_nInsertIndex = -1;
}

void CTvxRecordList::OnRemoved(int first, int count) {
  if (!TvxChangeTracking) return;
  CTvxRecordRange range(this, first, count);
  std::vector<CTvxSpreadInfo*> listeners = GetListeners();
  for (CTvxSpreadInfo* info : listeners) info->OnRowsRemoved(range);
  TvxNotifyListChanged(m_pDocument, this, false);
  if (m_pDocument) m_pDocument->SendToViews(TVX_MSG_LIST_CHANGED, 1, 0);
}

void CTvxRecordList::OnRemovedEx(int first, int count, DWORD, CObject*) { OnRemoved(first, count); }

// ---------------------------------------------------------------------------
// Replacement

bool CTvxRecordList::ReplaceRecord(CTvxRecord* oldRecord, CTvxRecord* newRecord, int newKey, int oldKey, int column) {
  // Swaps the record inside its node, so positions, indexes and the cache stay valid. The old
  // record is not deleted here: true means the undo list took the item for it, false that it did
  // not or that nothing was replaced.
  CTvxRecordNode* node = m_pHead;
  while (node && node->record != oldRecord) node = node->next;
  if (!node || !newRecord || newRecord == oldRecord) return false;
  oldRecord->SetStateFlags(stateReplacing);
  newRecord->SetStateFlags(stateReplacing);
  node->record = newRecord;
  Touched();
  bool kept = false;
  if (IsUndoRecording())
    kept = m_pDocument->GetUndoList()->AddItem(
        new CTvxUndoReplaceRecord(this, oldRecord, newRecord, newKey, oldKey, column));
  newRecord->AttachToList(this);
  TvxReplaceRecordInViews(m_pDocument, oldRecord, newRecord, newKey);
  DWORD flags = 0;
  // While a document is being restored, references and values are not taken over from the old
  // record. Otherwise the new record first receives the references and then the column values.
  if (m_pDocument && TvxDocumentMode == TVX_MODE_RESTORING) {
    flags = TVX_SET_RESTORING;
  } else {
    newRecord->TakeOverReferences(oldRecord);
    newRecord->CopyFrom(oldRecord);
  }
  // The views move before the old record announces its end and drops its listeners and links, so
  // they follow the new record instead of losing their source.
  oldRecord->MoveChangeViewsTo(newRecord);
  oldRecord->SetParentList(nullptr);
  oldRecord->NotifySourceDeleted();
  oldRecord->DeleteColumnListeners();
  oldRecord->ReleaseLinks();
  oldRecord->ClearStateFlags(stateReplacing);
  newRecord->ClearStateFlags(stateReplacing);
  // Comes last, when both records have left the replacing state and the new one has its final
  // values.
  NotifyAllColumns(newRecord, node, flags, nullptr);
  return kept;
}

// ---------------------------------------------------------------------------
// Lookup

int CTvxRecordList::IndexOf(const CTvxRecord* record) const {
  int i = 0;
  for (CTvxRecordNode* n = m_pHead; n; n = n->next, ++i)
    if (n->record == record) return i;
  return -1;
}

int CTvxRecordList::IndexOfPosition(TvxPosition position) {
  // Only the cached position is answered at once; any other costs a walk from the head. A null
  // position or one of another list gives -1.
  if (position && position == m_pCached) return m_nCachedIndex;
  int i = 0;
  for (CTvxRecordNode* n = m_pHead; n; n = n->next, ++i)
    if (n == position) return i;
  return -1;
}

// Moves the cache to the node it returns, so reading the indexes in sequence takes one step each.
// An index out of range gives null and leaves the cache alone.
TvxPosition CTvxRecordList::FindIndex(int index) {
  if (index < 0 || index >= m_nCount) return nullptr;
  if (!m_pCached) {
    m_pCached = m_pHead;
    m_nCachedIndex = 0;
  }
  if (index == m_nCachedIndex) return m_pCached;
  // Walk from the nearest of the cached node, the head and the tail.
  CTvxRecordNode* node;
  int at;
  // With 100 records, index 40 cached and 45 wanted, the distances are 5, 45 and 54, so the walk
  // takes 5 steps from the cached node. At most one of the two loops below runs.
  const int fromCache = std::abs(index - m_nCachedIndex);
  const int fromHead = index;
  const int fromTail = m_nCount - 1 - index;
  if (fromCache <= fromHead && fromCache <= fromTail) {
    node = m_pCached;
    at = m_nCachedIndex;
  } else if (fromHead <= fromTail) {
    node = m_pHead;
    at = 0;
  } else {
    node = m_pTail;
    at = m_nCount - 1;
  }
  while (at < index) {
    node = node->next;
    ++at;
  }
  while (at > index) {
    node = node->prev;
    --at;
  }
  m_pCached = node;
  m_nCachedIndex = index;
  return node;
}

// The search starts behind `after`, so passing the last hit finds the next one, and null starts at
// the head.
TvxPosition CTvxRecordList::FindByInt(int column, int value, TvxPosition after) {
  CTvxRecordNode* n = after ? static_cast<CTvxRecordNode*>(after)->next : m_pHead;
  for (; n; n = n->next)
    if (n->record->GetInt(column) == value) return n;
  return nullptr;
}

TvxPosition CTvxRecordList::FindByPtr(int column, CTvxRecord* target, TvxPosition after) {
  CTvxRecordNode* n = after ? static_cast<CTvxRecordNode*>(after)->next : m_pHead;
  for (; n; n = n->next)
    if (n->record->GetPtr(column) == target) return n;
  return nullptr;
}

// Answers repeated searches for a pointer target from an index over one column. The index is made
// anew when m_nChanges has moved or another column is asked for, so alternating between columns
// rebuilds it each time.
TvxPosition CTvxRecordList::FindFirstByPtr(int column, const CTvxRecord* target) {
  if (!target) return nullptr;
  if (m_nIndexedAt != m_nChanges || m_nIndexedColumn != column) {
    m_ptrEntries.clear();
    m_ptrIndex.Clear();
    for (CTvxRecordNode* n = m_pHead; n; n = n->next) {
      // The cast below holds only for pointer columns, so each record's own column type is
      // checked.
      if (n->record->GetColumnType(column) != TVX_COL_PTR) continue;
      const auto* pointer = static_cast<const CTvxRecordPtr*>(n->record->GetColumnData(column));
      if (pointer->m_pTarget) m_ptrEntries.push_back({pointer->m_pTarget, pointer, n});
    }
    constexpr size_t kLookThrough = 16;
    // Up to 16 entries are simply looked through and the map stays empty, which is how the lookup
    // below tells the two cases apart. From 17 on the map gives the entry's place in m_ptrEntries.
    if (m_ptrEntries.size() > kLookThrough)
      for (size_t i = 0; i < m_ptrEntries.size(); ++i) m_ptrIndex.TryEmplace(m_ptrEntries[i].target, i);
    m_nIndexedAt = m_nChanges;
    m_nIndexedColumn = column;
  }
  const PtrEntry* entry = nullptr;
  if (m_ptrIndex.Empty()) {
    for (const PtrEntry& e : m_ptrEntries)
      if (e.target == target) {
        entry = &e;
        break;
      }
  } else if (const size_t* at = m_ptrIndex.Find(target)) {
    entry = &m_ptrEntries[*at];
  }
  // The member still points where it did when the index was made: a record
  // leaving the list would have made the index anew.
  if (entry && entry->pointer->m_pTarget == target) return entry->node;
  // A target the index lacks, or an entry whose pointer has changed since, does not settle the
  // matter. This walk reads the pointers as they are now, at full cost for a target nobody points
  // at.
  for (CTvxRecordNode* n = m_pHead; n; n = n->next)
    if (n->record->GetPtr(column) == target) return n;
  return nullptr;
}

// The position goes in as the last hit and comes back as the new one. It is null after a miss, and
// a further call would start again at the head, so a loop must stop there.
CTvxRecord* CTvxRecordList::FindRecordByInt(int column, int value, TvxPosition& position) {
  position = FindByInt(column, value, position);
  return position ? GetAt(position) : nullptr;
}

CTvxRecord* CTvxRecordList::FindRecordByPtr(int column, CTvxRecord* target, TvxPosition& position) {
  position = FindByPtr(column, target, position);
  return position ? GetAt(position) : nullptr;
}

TvxPosition CTvxRecordList::FindByText(int column, const std::string& text, TvxPosition after, bool caseSensitive) {
  CTvxRecordNode* n = after ? static_cast<CTvxRecordNode*>(after)->next : m_pHead;
  for (; n; n = n->next) {
    const std::string value = n->record->GetString(column);
    if (caseSensitive ? value == text : TvxEqualNoCase(value, text)) return n;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Sorting

int CTvxRecordList::CompareRecords(CTvxRecord* a, CTvxRecord* b, int column) {
  // The column type is taken from the first record alone, so both must have the same type in this
  // column. A difference that is NaN gives 0, as neither comparison holds.
  auto sign = [](auto d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); };
  switch (a->GetColumnType(column)) {
    case TVX_COL_BYTE:
    case TVX_COL_BOOL:
    case TVX_COL_INT:
    case TVX_COL_LONG: {
      // Compared instead of subtracted, because the difference of two distant ints can overflow.
      const int x = a->GetInt(column), y = b->GetInt(column);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TVX_COL_FLOAT: return sign(a->GetFloat(column) - b->GetFloat(column));
    case TVX_COL_DOUBLE: return sign(a->GetDouble(column) - b->GetDouble(column));
    case TVX_COL_STRING: return sign(std::strcmp(a->GetString(column).c_str(), b->GetString(column).c_str()));
    case TVX_COL_TIME: {
      const auto x = a->GetTime(column).GetTime(), y = b->GetTime(column).GetTime();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TVX_COL_PTR: {
      CTvxRecord* x = a->GetPtr(column);
      CTvxRecord* y = b->GetPtr(column);
      // A null pointer sorts before a set one, and two nulls are equal. Set pointers are ordered
      // by their targets' index in their own list, not by address.
      if (!x || !y) return x ? 1 : (y ? -1 : 0);
      const int i = x->GetIndex(), j = y->GetIndex();
      return i < j ? -1 : (i > j ? 1 : 0);
    }
    default: return 0;
  }
}

// An insertion sort over the records of `count` nodes, quadratic in the worst case. The strict
// comparison in both directions keeps equal records in order: 3a, 1, 3b ascending becomes 1, 3a,
// 3b.
void CTvxRecordList::SortRun(CTvxRecordNode* first, int count, int column, bool ascending) {
  std::vector<CTvxRecord*> placed;
  placed.reserve(static_cast<size_t>(count));
  CTvxRecordNode* n = first;
  for (int i = 0; i < count && n; ++i, n = n->next) {
    CTvxRecord* record = n->record;
    // Before the first record it precedes, so equal records keep their order.
    auto at = std::find_if(placed.begin(), placed.end(), [&](CTvxRecord* p) {
      const int c = CompareRecords(record, p, column);
      return ascending ? c < 0 : c > 0;
    });
    placed.insert(at, record);
  }
  // The nodes stay where they are and only take other records, so the cached node and index still
  // match. A position held from before the sort may now give another record.
  n = first;
  for (CTvxRecord* record : placed) {
    n->record = record;
    n = n->next;
  }
  // No node was linked, but the pointer index stores nodes with their targets and is out of date
  // now.
  Touched();
}

void CTvxRecordList::Sort(int column, bool ascending) {
  SortRun(m_pHead, m_nCount, column, ascending);
  NotifySorted();
}

// Sorts by the first column and then, for each further one, only within runs that are equal in all
// columns before it. If the first column reads 1, 1, 2, 2, 2, the second column sorts the first
// two and the last three apart. The shorter of the two vectors sets how many columns count, and
// listeners are told once at the end.
void CTvxRecordList::SortByColumns(const std::vector<int>& columns, const std::vector<bool>& ascending) {
  const size_t n = std::min(columns.size(), ascending.size());
  if (n == 0) return;
  SortRun(m_pHead, m_nCount, columns[0], ascending[0]);
  for (size_t k = 1; k < n; ++k) {
    CTvxRecordNode* start = m_pHead;
    while (start) {
      int length = 1;
      // Extends the run while the records equal its first one. `end` is outside the run and starts
      // the next, and it stays valid because SortRun moves no nodes.
      CTvxRecordNode* end = start->next;
      for (; end; end = end->next, ++length) {
        bool equal = true;
        for (size_t j = 0; j < k && equal; ++j) equal = CompareRecords(start->record, end->record, columns[j]) == 0;
        if (!equal) break;
      }
      if (length > 1) SortRun(start, length, columns[k], ascending[k]);
      start = end;
    }
  }
  NotifySorted();
}

void CTvxRecordList::NotifySorted() {
  std::vector<CTvxSpreadInfo*> listeners = GetListeners();
  for (CTvxSpreadInfo* info : listeners) info->OnSorted(this);
}

// ---------------------------------------------------------------------------
// Others

bool CTvxRecordList::IsNameUnique(CTvxRecord* exceptRecord, int column, const std::string& text) {
  for (CTvxRecordNode* n = m_pHead; n; n = n->next) {
    // The comparison is exact, including case, and an empty text clashes with another empty one.
    // `exceptRecord` lets a record keep its own name. The first clash brings up a message box, so
    // this is not a silent test.
    if (n->record != exceptRecord && n->record->GetString(column) == text) {
      AfxMessageBox(kNameInUse);
      return false;
    }
  }
  return true;
}

// The owner and document are set before OnAttached, so an override can use them. A null record
// clears the owner but leaves the document as it was.
void CTvxRecordList::AttachToRecord(CTvxRecord* record) {
  m_pOwner = record;
  if (record) SetDocument(record->GetDocument());
  OnAttached(TvxDocumentMode == TVX_MODE_OPENING);
}

void CTvxRecordList::OnUpdateTree() {
  OnUpdate(TvxDocumentMode == TVX_MODE_OPENING);
  // The list is updated before its records, and the loop runs over a snapshot because an update
  // may change the chain.
  for (CTvxRecord* record : GetRecords()) record->OnUpdateTree();
}
