#pragma once
// The ordered list of records owned by a record: insertion, removal,
// replacement, sorting and lookup, all undoable and notified.
#include <atomic>
#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/records/data_source.h"
#include "framework/records/flat_hash.h"
#include "framework/records/record_storage.h"

// One node of a record list; a list position points at one.
struct CTvxRecordNode {
  // A list's nodes lie side by side, as its records do.
  TVX_RECORD_STORAGE
  CTvxRecord* record = nullptr;
  CTvxRecordNode* prev = nullptr;
  CTvxRecordNode* next = nullptr;
};

class CTvxRecordList : public CTvxDataSource {
  TVX_DECLARE_SERIAL(CTvxRecordList)
 public:
  CTvxRecordList() = default;
  ~CTvxRecordList() override;

  // Maximum, owned flag and the records in the document's form.
  void Serialize(CArchive& ar) override;
  // The reader's: lets go of a record taken while it was still being read,
  // when that reading fails (the archive deletes it, the list must not).
  void ReleaseFailedRead(CTvxRecord* record);

  // Data-source answers of a list.
  bool IsRecordList() const override { return true; }
  CTvxRecord* GetRecord(int index) override;
  int GetCount() const override { return m_nCount; }
  int GetMaxCount() const override { return m_nMaxCount; }
  bool CanInsert(int index) override;
  bool CanRemove(int index) override;
  bool CanRemoveAt(int index) override;
  bool CanRemoveRecord(CTvxRecord* record) override;
  TvxPosition GetPosition(int index) override { return FindIndex(index); }
  CTvxRecord* GetNext(TvxPosition& position) override;
  CTvxRecord* InsertAt(int index, bool before, DWORD flags, CObject* sender) override;
  CTvxRecord* Add(bool append, DWORD flags, CObject* sender) override;
  void RemoveAt(int index, DWORD flags, CObject* sender) override;
  void RemoveRange(int index, int count, DWORD flags, CObject* sender) override;
  void Select(int first, int count, bool flag1, bool flag2, bool flag4, CObject* sender) override;
  void DetachChildren() override;
  void RemoveChild(CTvxDataSource* child) override;
  // A list is shown by a list node, which keeps an item per record.
  CTvxTreeNodeLink* CreateTreeNode(CTvxChangeView* view) override;
  CTvxDataSource* GetParent() const override;

  virtual void OnInserted(CTvxRecord* record, TvxPosition position, int how, DWORD flags, CObject* sender);
  virtual void NotifyAllColumns(CTvxRecord* record, TvxPosition position, DWORD flags, CObject* sender);
  virtual void OnRemoved(int first, int count);
  virtual void OnRemovedEx(int first, int count, DWORD flags, CObject* sender);
  virtual void OnCountChanging(CTvxRecord* record, bool inserting, DWORD flags, CObject* sender);
  virtual void OnAttached(bool loading);
  virtual CTvxRecord* CreateRecord(int key, int column);
  virtual int GetKeptCalcState(int column);

  // Insertion of a record, or of a new one from CreateRecord(-1, -1) when null.
  TvxPosition InsertHead(CTvxRecord* record, DWORD flags, CObject* sender);
  TvxPosition Append(CTvxRecord* record, DWORD flags, CObject* sender);
  TvxPosition InsertBefore(TvxPosition position, CTvxRecord* record, DWORD flags, CObject* sender);
  TvxPosition InsertAfter(TvxPosition position, CTvxRecord* record, DWORD flags, CObject* sender);
  TvxPosition InsertBeforeIndex(int index, CTvxRecord* record, DWORD flags, CObject* sender);
  TvxPosition InsertAfterIndex(int index, CTvxRecord* record, DWORD flags, CObject* sender);
  // Puts a removed record back (undo of a removal).
  TvxPosition Reinsert(int index, CTvxRecord* record, DWORD flags, CObject* sender);

  void RemoveAll(DWORD flags, CObject* sender);
  void RemoveAtPosition(TvxPosition position, DWORD flags, CObject* sender);
  // False when the record refused to leave.
  bool RemoveRecordAt(TvxPosition position, int index, DWORD flags, CObject* sender);
  void RemoveRangeAt(TvxPosition position, int count, DWORD flags, CObject* sender);
  void RemoveIndex(int index, DWORD flags, CObject* sender);
  void RemoveIndexRange(int index, int count, DWORD flags, CObject* sender);

  // True when the replacement was recorded for undo.
  bool ReplaceRecord(CTvxRecord* oldRecord, CTvxRecord* newRecord, int newKey, int oldKey, int column);

  int IndexOf(const CTvxRecord* record) const;
  int IndexOfPosition(TvxPosition position);
  TvxPosition FindIndex(int index);
  TvxPosition FindByInt(int column, int value, TvxPosition after);
  TvxPosition FindByPtr(int column, CTvxRecord* target, TvxPosition after);
  CTvxRecord* FindRecordByInt(int column, int value, TvxPosition& position);
  CTvxRecord* FindRecordByPtr(int column, CTvxRecord* target, TvxPosition& position);
  // The first record whose pointer column `column` points at `target`, as
  // FindByPtr from the head finds it. An index of the targets, made anew
  // after the list changed, answers without a walk; a target the index does
  // not hold (a pointer set or changed since) is looked for by a walk.
  TvxPosition FindFirstByPtr(int column, const CTvxRecord* target);
  TvxPosition FindByText(int column, const std::string& text, TvxPosition after, bool caseSensitive);

  void Sort(int column, bool ascending);
  void SortByColumns(const std::vector<int>& columns, const std::vector<bool>& ascending);
  void NotifySorted();
  static int CompareRecords(CTvxRecord* a, CTvxRecord* b, int column);

  bool IsNameUnique(CTvxRecord* exceptRecord, int column, const std::string& text);
  void SetOwnerRecord(CTvxRecord* record) { m_pOwner = record; }
  CTvxRecord* GetOwnerRecord() const { return m_pOwner; }
  void AttachToRecord(CTvxRecord* record);
  void OnUpdateTree();

  void SetMaxCount(int count) { m_nMaxCount = count; }
  bool IsOwned() const { return m_nOwned != 0; }
  void SetOwned(bool owned) { m_nOwned = owned ? 1 : 0; }
  TvxPosition GetHeadPosition() const { return m_pHead; }
  TvxPosition GetTailPosition() const { return m_pTail; }
  static CTvxRecord* GetAt(TvxPosition position) { return static_cast<CTvxRecordNode*>(position)->record; }
  // The cached lookup.
  int GetCachedIndex() const { return m_nCachedIndex; }
  TvxPosition GetCachedPosition() const { return m_pCached; }
  int GetInsertIndex() const { return m_nInsertIndex; }
  // Records in list order (a copy: for walks during which the list may change).
  std::vector<CTvxRecord*> GetRecords() const;
  // Changes of order or membership of every list in the program: what a walk
  // of lists found stays true while this answers the same.
  static unsigned long long ProgramChanges() { return s_programChanges.load(std::memory_order_relaxed); }

  // Walks the records in list order without copying them; the list must not
  // change during the walk.
  class Range {
   public:
    class Iterator {
     public:
      explicit Iterator(CTvxRecordNode* node) : m_node(node) {}
      CTvxRecord* operator*() const { return m_node->record; }
      Iterator& operator++() {
        m_node = m_node->next;
        return *this;
      }
      bool operator!=(const Iterator& other) const { return m_node != other.m_node; }

     private:
      CTvxRecordNode* m_node;
    };
    explicit Range(CTvxRecordNode* head) : m_head(head) {}
    Iterator begin() const { return Iterator(m_head); }
    Iterator end() const { return Iterator(nullptr); }

   private:
    CTvxRecordNode* m_head;
  };
  Range Records() const { return Range(m_pHead); }

 private:
  CTvxRecordNode* LinkBefore(CTvxRecordNode* before, CTvxRecord* record);
  CTvxRecordNode* LinkAfter(CTvxRecordNode* after, CTvxRecord* record);
  void Unlink(CTvxRecordNode* node);
  TvxPosition Insert(CTvxRecordNode* at, bool before, CTvxRecord* record, int how, DWORD flags, CObject* sender);
  void SortRun(CTvxRecordNode* first, int count, int column, bool ascending);
  // The order or the records changed: the pointer index is out of date.
  void Touched() {
    ++m_nChanges;
    s_programChanges.fetch_add(1, std::memory_order_relaxed);
  }
  static inline std::atomic<unsigned long long> s_programChanges{0};
  bool IsUndoRecording() const;

  int m_nMaxCount = INT_MAX;
  int m_nInsertIndex = -1;
  int m_nCachedIndex = 0;
  CTvxRecordNode* m_pCached = nullptr;
  CTvxRecord* m_pOwner = nullptr;
  CTvxRecordNode* m_pHead = nullptr;
  CTvxRecordNode* m_pTail = nullptr;
  int m_nCount = 0;
  int m_nOwned = 0;
  // Changes of order or membership, and the pointer index as of one of them.
  unsigned m_nChanges = 0;
  unsigned m_nIndexedAt = 0;
  int m_nIndexedColumn = -1;
  // The records' pointer members as of the index, in list order; a short
  // list is looked through, a longer one through the map of first places.
  struct PtrEntry {
    const CTvxRecord* target;
    const CTvxRecordPtr* pointer;
    CTvxRecordNode* node;
  };
  std::vector<PtrEntry> m_ptrEntries;
  TvxFlatMap<const CTvxRecord*, size_t, TvxPointerHash> m_ptrIndex;
};

// The records of a list that are of class T, walked in list order without a
// copy; the list must not change during the walk. Nothing for a null list.
template <class T>
class TvxTypedRange {
 public:
  class Iterator {
   public:
    explicit Iterator(CTvxRecordNode* node) : m_node(node) { Skip(); }
    T* operator*() const { return static_cast<T*>(m_node->record); }
    Iterator& operator++() {
      m_node = m_node->next;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return m_node != other.m_node; }

   private:
    void Skip() {
      while (m_node && !DynamicDowncast<T>(m_node->record)) m_node = m_node->next;
    }
    CTvxRecordNode* m_node;
  };
  explicit TvxTypedRange(const CTvxRecordList* list)
      : m_head(list ? static_cast<CTvxRecordNode*>(list->GetHeadPosition()) : nullptr) {}
  Iterator begin() const { return Iterator(m_head); }
  Iterator end() const { return Iterator(nullptr); }

 private:
  CTvxRecordNode* m_head;
};

template <class T>
TvxTypedRange<T> TvxEachOf(const CTvxRecordList* list) {
  return TvxTypedRange<T>(list);
}

// The records of a list that are of class T, in list order; none for a null
// list. Taken straight from the list's nodes: the calculations ask for a
// section's bar layers many thousand times a run.
template <class T>
std::vector<T*> TvxRecordsOf(const CTvxRecordList* list) {
  std::vector<T*> out;
  for (T* typed : TvxEachOf<T>(list)) out.push_back(typed);
  return out;
}
