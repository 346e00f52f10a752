#pragma once
// Undo and redo: user edits grouped into named actions whose items know how to
// restore what they changed. Restoring goes through the same store and list
// operations, which record the reverse items for the other stack.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "framework/records/flat_hash.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/types.h"

class CTvxDocument;
class CTvxRecord;
class CTvxRecordList;

// Kinds handed to the OnUndo hook of the record or list concerned.
enum TvxUndoKind : int {
  TVX_UNDO_BOOL = 0,
  TVX_UNDO_BYTE = 1,
  TVX_UNDO_DOUBLE = 2,
  TVX_UNDO_FLOAT = 3,
  TVX_UNDO_INT = 4,
  TVX_UNDO_LONG = 5,
  TVX_UNDO_PTR = 6,
  TVX_UNDO_STRING = 7,
  TVX_UNDO_TIME = 8,
  TVX_UNDO_INSERT = 9,
  TVX_UNDO_REMOVE = 10,
  TVX_UNDO_REPLACE = 11,
  TVX_UNDO_REPLACE_LIST = 12,
};

class CTvxUndoItem : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxUndoItem)
 public:
  ~CTvxUndoItem() override = default;
  virtual void Undo() = 0;
  virtual const CRuntimeClass* GetRecordClass() const = 0;
  // Forgets a kept record before an item that was not recorded is deleted.
  virtual void ReleaseRecord() {}
  virtual int GetColumn() const { return -1; }
  virtual CTvxRecord* GetKeptRecord() const { return nullptr; }
  // The records and lists the item names (kept ones included). An item
  // that names at most two answers GetFewNamed instead, which the undo list
  // asks for each item it keeps, without a vector.
  virtual std::vector<const CObject*> GetNamedObjects() const;
  // Writes what the item names into `named` and answers how many; -1 when
  // GetNamedObjects answers instead.
  virtual int GetFewNamed(const CObject* [2]) const { return -1; }
  // A record or list the item names went away outside the undo list's
  // keeping: the item lets go of it and restores nothing from then on.
  virtual void Forget(const CObject*) {}
};

// Base of the value items: record and column.
class CTvxUndoChangeData : public CTvxUndoItem {
  TVX_DECLARE_DYNAMIC(CTvxUndoChangeData)
 public:
  CTvxUndoChangeData(CTvxRecord* record, int column) : m_pRecord(record), m_nColumn(column) {}
  const CRuntimeClass* GetRecordClass() const override;
  int GetColumn() const override { return m_nColumn; }
  CTvxRecord* GetRecord() const { return m_pRecord; }
  int GetFewNamed(const CObject* named[2]) const override;
  void Forget(const CObject* gone) override;

 protected:
  // After the store: the record's hook, then the notice of the restored value.
  void Finish(int kind);
  CTvxRecord* m_pRecord;
  int m_nColumn;
};

#define TVX_DECLARE_UNDO_VALUE(cls, T)                                           \
  class cls : public CTvxUndoChangeData {                                        \
    TVX_DECLARE_DYNAMIC(cls)                                                     \
   public:                                                                       \
    cls(CTvxRecord* record, int column, T oldValue)                              \
        : CTvxUndoChangeData(record, column), m_oldValue(std::move(oldValue)) {} \
    void Undo() override;                                                        \
    const T& GetOldValue() const { return m_oldValue; }                          \
                                                                                 \
   private:                                                                      \
    T m_oldValue;                                                                \
  };

TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeBool, int)
TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeByte, BYTE)
TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeDouble, double)
TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeFloat, float)
TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeInt, int)
TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeLong, LONG)
TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeString, std::string)
TVX_DECLARE_UNDO_VALUE(CTvxUndoChangeTime, CTime)
#undef TVX_DECLARE_UNDO_VALUE

class CTvxUndoChangePtr : public CTvxUndoChangeData {
  TVX_DECLARE_DYNAMIC(CTvxUndoChangePtr)
 public:
  CTvxUndoChangePtr(CTvxRecord* record, int column, CTvxRecord* oldTarget)
      : CTvxUndoChangeData(record, column), m_pOldTarget(oldTarget) {}
  void Undo() override;
  const CRuntimeClass* GetRecordClass() const override;
  CTvxRecord* GetOldValue() const { return m_pOldTarget; }
  int GetFewNamed(const CObject* named[2]) const override;
  void Forget(const CObject* gone) override;

 private:
  CTvxRecord* m_pOldTarget;
};

// A record was inserted: undo removes it again.
class CTvxUndoInsertRecord : public CTvxUndoItem {
  TVX_DECLARE_DYNAMIC(CTvxUndoInsertRecord)
 public:
  CTvxUndoInsertRecord(CTvxRecordList* list, int index) : m_pList(list), m_nIndex(index) {}
  void Undo() override;
  const CRuntimeClass* GetRecordClass() const override;
  int GetFewNamed(const CObject* named[2]) const override;
  void Forget(const CObject* gone) override;

 private:
  CTvxRecordList* m_pList;
  int m_nIndex;
};

// A record was removed: the item keeps it and undo puts it back.
class CTvxUndoRemoveRecord : public CTvxUndoItem {
  TVX_DECLARE_DYNAMIC(CTvxUndoRemoveRecord)
 public:
  CTvxUndoRemoveRecord(CTvxRecordList* list, CTvxRecord* record, int index)
      : m_pList(list), m_pRecord(record), m_nIndex(index) {}
  ~CTvxUndoRemoveRecord() override;
  void Undo() override;
  const CRuntimeClass* GetRecordClass() const override;
  void ReleaseRecord() override { m_pRecord = nullptr; }
  CTvxRecord* GetKeptRecord() const override { return m_pRecord; }
  int GetFewNamed(const CObject* named[2]) const override;
  void Forget(const CObject* gone) override;

 private:
  CTvxRecordList* m_pList;
  CTvxRecord* m_pRecord;
  int m_nIndex;
};

// A record was replaced by another: the item keeps the old one.
class CTvxUndoReplaceRecord : public CTvxUndoItem {
  TVX_DECLARE_DYNAMIC(CTvxUndoReplaceRecord)
 public:
  CTvxUndoReplaceRecord(CTvxRecordList* list, CTvxRecord* oldRecord, CTvxRecord* newRecord, int newKey, int oldKey,
                        int column)
      : m_pList(list), m_pOld(oldRecord), m_pNew(newRecord), m_nNewKey(newKey), m_nOldKey(oldKey), m_nColumn(column) {}
  ~CTvxUndoReplaceRecord() override;
  void Undo() override;
  const CRuntimeClass* GetRecordClass() const override;
  void ReleaseRecord() override { m_pOld = nullptr; }
  CTvxRecord* GetKeptRecord() const override { return m_pOld; }
  std::vector<const CObject*> GetNamedObjects() const override;
  void Forget(const CObject* gone) override;

 private:
  CTvxRecordList* m_pList;
  CTvxRecord* m_pOld;
  CTvxRecord* m_pNew;
  int m_nNewKey;
  int m_nOldKey;
  int m_nColumn;
};

// A child list was replaced by another: the item keeps the old list.
class CTvxUndoReplaceRecordList : public CTvxUndoItem {
  TVX_DECLARE_DYNAMIC(CTvxUndoReplaceRecordList)
 public:
  CTvxUndoReplaceRecordList(CTvxRecord* owner, CTvxRecordList* oldList, CTvxRecordList* newList, CTvxRecordList** slot,
                            CTvxRecord* otherRecord, CTvxRecordList** otherSlot)
      : m_pOwner(owner),
        m_pOldList(oldList),
        m_pNewList(newList),
        m_pSlot(slot),
        m_pOtherRecord(otherRecord),
        m_pOtherSlot(otherSlot) {}
  ~CTvxUndoReplaceRecordList() override;
  void Undo() override;
  const CRuntimeClass* GetRecordClass() const override;
  void ReleaseRecord() override { m_pOldList = nullptr; }
  CTvxRecordList* GetKeptList() const { return m_pOldList; }
  std::vector<const CObject*> GetNamedObjects() const override;
  void Forget(const CObject* gone) override;

 private:
  CTvxRecord* m_pOwner;
  CTvxRecordList* m_pOldList;
  CTvxRecordList* m_pNewList;
  CTvxRecordList** m_pSlot;
  CTvxRecord* m_pOtherRecord;
  CTvxRecordList** m_pOtherSlot;
};

class CTvxUndoAction : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxUndoAction)
 public:
  CTvxUndoAction(CTvxDocument* document, UINT nameId);
  ~CTvxUndoAction() override;
  CTvxUndoAction(const CTvxUndoAction&) = delete;
  CTvxUndoAction& operator=(const CTvxUndoAction&) = delete;

  void AddItem(CTvxUndoItem* item) { m_items.emplace_front(item); }
  // Restores every item, newest first, then the document's state of the start.
  virtual void Undo(CTvxDocument* document);

  UINT GetNameId() const { return m_nNameId; }
  bool HasItems() const { return !m_items.empty(); }
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Items, newest first.
  const std::deque<std::unique_ptr<CTvxUndoItem>>& GetItems() const { return m_items; }
  // Every item that names the object lets go of it.
  void Forget(const CObject* gone);
  bool GetStartModified() const { return m_bModified; }
  int GetStartCalcState() const { return m_nCalcState; }

 private:
  std::deque<std::unique_ptr<CTvxUndoItem>> m_items;
  UINT m_nNameId;
  bool m_bModified = false;
  int m_nCalcState = 0;
};

class CTvxUndoList : public CObject {
  TVX_DECLARE_DYNAMIC(CTvxUndoList)
 public:
  enum State : int { stateIdle = 0, stateRecording = 1, stateRedoing = 2, stateUndoing = 3 };

  CTvxUndoList() = default;
  ~CTvxUndoList() override;
  CTvxUndoList(const CTvxUndoList&) = delete;
  CTvxUndoList& operator=(const CTvxUndoList&) = delete;

  bool BeginAction(UINT nameId);
  void EndAction();
  void CancelAction();
  // Keeps a finished action of its own items as the newest one (also while
  // the list is locked): a step that cannot record through the stores, such
  // as a calculation that replaces input, hands over how to restore it. The
  // list owns the action; one without items is deleted.
  void PushAction(CTvxUndoAction* action);
  void Undo();
  void Redo();
  // True when the item was kept; otherwise it is released and deleted.
  bool AddItem(CTvxUndoItem* item);
  void Clear();
  // Empties the list but for the newest `count` actions (a calculation's
  // own, kept after it let go of the history before it).
  void KeepNewest(int count);
  // How many actions PushAction has kept so far.
  int GetPushCount() const { return m_nPushed; }
  void SetDocument(CTvxDocument* document) { m_pDocument = document; }
  CTvxDocument* GetDocument() const { return m_pDocument; }
  UINT GetUndoNameId() const { return m_undo.empty() ? 0 : m_undo.front()->GetNameId(); }
  UINT GetRedoNameId() const { return m_redo.empty() ? 0 : m_redo.front()->GetNameId(); }

  bool CanUndo() const { return !m_undo.empty(); }
  bool CanRedo() const { return !m_redo.empty(); }
  int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
  int GetRedoCount() const { return static_cast<int>(m_redo.size()); }
  int GetState() const { return m_nState; }
  CTvxUndoAction* GetCurrentAction() const { return m_pCurrent; }
  // Newest first.
  const std::deque<CTvxUndoAction*>& GetUndoStack() const { return m_undo; }
  const std::deque<CTvxUndoAction*>& GetRedoStack() const { return m_redo; }
  // Raised by CTvxUndoSuppression: offered items are discarded and stores offer none.
  bool IsSuppressed() const { return m_nSuppress != 0; }
  // An offered item would be kept: an action is open and nothing suppresses
  // it, or a calculation's journal is open. Without either the records make
  // no item at all.
  bool TakesItems() const { return (m_pCurrent && m_nSuppress == 0) || (m_pJournal && m_nDeleting == 0); }
  // A calculation's journal: from BeginJournal on, what the document's
  // records and lists change (suppressed or not, outside any action) is
  // kept, each value once with the value it had before, so that a run that
  // does not complete can put the document back as it was
  // (RollBackJournal). EndJournal lets it go; neither touches the stacks.
  void BeginJournal();
  bool IsJournaling() const { return m_pJournal != nullptr; }
  // The journal would take a change of the record's column and keeps its
  // value before the run already: an item offered for it would be dropped,
  // so the record need not make one.
  bool HasJournaled(const CObject* record, int column) const {
    return IntoJournal() && m_nDeleting == 0 && m_journaled.Contains({record, column});
  }
  void RollBackJournal();
  void EndJournal();
  // Raised by CTvxUndoLock: no action can be opened and closing does nothing.
  bool IsLocked() const { return m_nLock != 0; }
  // A record or list was deleted while the undo list did not keep it (removed
  // with no action open or while suppressed, or with its owner): the items
  // that name it let go of it, so that no undo or redo reaches freed memory.
  void ForgetObject(const CObject* gone);

  int m_nLimit = 100;

 private:
  friend class CTvxUndoLock;
  friend class CTvxUndoSuppression;

  int m_nSuppress = 0;
  int m_nLock = 0;
  void DeleteAction(CTvxUndoAction* action);
  // Undoes the top action of one stack into a reverse action for the other.
  void Restore(std::deque<CTvxUndoAction*>& from, std::deque<CTvxUndoAction*>& to, int state);

  std::deque<CTvxUndoAction*> m_undo;  // newest at the front
  std::deque<CTvxUndoAction*> m_redo;
  CTvxUndoAction* m_pCurrent = nullptr;
  int m_nState = stateIdle;
  CTvxDocument* m_pDocument = nullptr;
  // Objects named by the items of the actions (some may be gone by now): a
  // deletion of anything else needs no walk through the stacks.
  TvxFlatSet<const CObject*, TvxPointerHash> m_named;
  // The same for the journal's items, which go with the journal.
  TvxFlatSet<const CObject*, TvxPointerHash> m_journalNamed;
  // While not 0, actions are being deleted: what they keep goes with them.
  int m_nDeleting = 0;
  int m_nPushed = 0;
  CTvxUndoAction* m_pJournal = nullptr;
  // The record columns whose value before the run the journal keeps.
  using JournalKey = TvxColumnKey<CObject, int>;
  TvxFlatSet<JournalKey, TvxColumnKeyHash> m_journaled;
  // The journal, not an action, takes the items offered now.
  bool IntoJournal() const { return m_pJournal && !(m_pCurrent && m_nSuppress == 0); }
};

// The brackets around undo are scopes, so that every exit (return or
// exception) lowers what was raised. Each takes a null list as "no undo".

// Opens an action named by a string id for the scope. At its end the action
// is closed; when an exception unwinds through it, or after Cancel(), the
// action is rolled back instead. Nothing is opened while the list is locked:
// what is recorded then joins the action that holds the lock.
class CTvxUndoActionScope {
 public:
  CTvxUndoActionScope(CTvxUndoList* undo, UINT nameId);
  ~CTvxUndoActionScope();
  CTvxUndoActionScope(const CTvxUndoActionScope&) = delete;
  CTvxUndoActionScope& operator=(const CTvxUndoActionScope&) = delete;

  // True when this scope opened the action (and so closes it).
  bool IsOpen() const { return m_pUndo != nullptr; }
  // Rolls back what was recorded since the scope opened.
  void Cancel();

 private:
  CTvxUndoList* m_pUndo;
  int m_nUncaught;
};

// Holds actions shut for the scope: actions that inner code opens and closes
// join the one already open.
class CTvxUndoLock {
 public:
  explicit CTvxUndoLock(CTvxUndoList* undo) : m_pUndo(undo) {
    if (m_pUndo) ++m_pUndo->m_nLock;
  }
  ~CTvxUndoLock() {
    if (m_pUndo) --m_pUndo->m_nLock;
  }
  CTvxUndoLock(const CTvxUndoLock&) = delete;
  CTvxUndoLock& operator=(const CTvxUndoLock&) = delete;

 private:
  CTvxUndoList* m_pUndo;
};

// Discards undo items for the scope: what changes then cannot be undone.
class CTvxUndoSuppression {
 public:
  explicit CTvxUndoSuppression(CTvxUndoList* undo) : m_pUndo(undo) {
    if (m_pUndo) ++m_pUndo->m_nSuppress;
  }
  ~CTvxUndoSuppression() {
    if (m_pUndo) --m_pUndo->m_nSuppress;
  }
  CTvxUndoSuppression(const CTvxUndoSuppression&) = delete;
  CTvxUndoSuppression& operator=(const CTvxUndoSuppression&) = delete;

 private:
  CTvxUndoList* m_pUndo;
};
