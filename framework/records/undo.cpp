/*
 * Takes back and repeats edits of records and lists. Items hold old values or the objects that
 * were taken out, an action groups the items of an edit newest first, and the list keeps finished
 * actions on an undo and a redo stack. AddItem puts an offered item into the open action or, when
 * no action takes it, into the journal, which rolls back without using the stacks. Undo and Redo
 * share Restore: the stores made while the top action is undone offer reverse items, which become
 * an action on the other stack. BeginAction must precede EndAction or CancelAction;
 * CTvxUndoActionScope pairs them.
 */
#include "framework/records/undo.h"

#include <algorithm>
#include <exception>
#include <new>

#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_DYNAMIC(CTvxUndoItem, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeData, CTvxUndoItem)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeBool, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeByte, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeDouble, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeFloat, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeInt, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeLong, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangePtr, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeString, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoChangeTime, CTvxUndoChangeData)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoInsertRecord, CTvxUndoItem)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoRemoveRecord, CTvxUndoItem)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoReplaceRecord, CTvxUndoItem)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoReplaceRecordList, CTvxUndoItem)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoAction, CObject)
TVX_IMPLEMENT_DYNAMIC(CTvxUndoList, CObject)

namespace {
// Texts shown when undo information is lost for lack of memory.
const char kCannotUndoPart[] = "Kan ikke angre denne delhandlingen";
const char kCannotUndoAction[] = "Kan ikke angre denne handlingen";

// An item that inserts, removes or replaces records or lists: every one
// counts, however often the same list changes.
bool IsStructural(const CTvxUndoItem* item) {
  return DynamicDowncast<CTvxUndoInsertRecord>(item) || DynamicDowncast<CTvxUndoRemoveRecord>(item) ||
         DynamicDowncast<CTvxUndoReplaceRecord>(item) || DynamicDowncast<CTvxUndoReplaceRecordList>(item);
}

// Calls `visit` with each object the item names (nulls included).
template <class Visit>
void ForEachNamed(const CTvxUndoItem* item, Visit visit) {
  const CObject* few[2] = {nullptr, nullptr};
  // A count of 0 is a complete answer; only a negative one sends the call on to GetNamedObjects.
  const int count = item->GetFewNamed(few);
  if (count >= 0) {
    for (int i = 0; i < count; ++i) visit(few[i]);
    return;
  }
  for (const CObject* named : item->GetNamedObjects()) visit(named);
}
}  // namespace

std::vector<const CObject*> CTvxUndoItem::GetNamedObjects() const {
  // Serves the items that answer through GetFewNamed. A count of 0 or -1 gives an empty vector, so
  // an item with more than two names must override this method, as the two replace items do.
  const CObject* few[2] = {nullptr, nullptr};
  const int count = GetFewNamed(few);
  return count > 0 ? std::vector<const CObject*>(few, few + count) : std::vector<const CObject*>{};
}

// ---------------------------------------------------------------------------
// Value items

const CRuntimeClass* CTvxUndoChangeData::GetRecordClass() const {
  return m_pRecord ? m_pRecord->GetRuntimeClass() : nullptr;
}

int CTvxUndoChangeData::GetFewNamed(const CObject* named[2]) const {
  named[0] = m_pRecord;
  return 1;
}

void CTvxUndoChangeData::Forget(const CObject* gone) {
  if (m_pRecord == gone) m_pRecord = nullptr;
}

// Needs a record that is not null, which the Undo methods test before they store. It runs inside
// their TVX_MODE_RESTORING scope, so the hook and the notice still see that mode.
void CTvxUndoChangeData::Finish(int kind) {
  m_pRecord->OnUndo(this, kind);
  m_pRecord->NotifyChange(m_pRecord, TVX_SET_RESTORING, nullptr, m_nColumn, -1, false);
}

// Generates Undo for the plain value types. It goes through the record's own store method, not
// straight to the member, because the store is what offers the reverse item: with 5 kept and 7 in
// the column, undo stores 5 and the reverse item keeps 7 for redo.
#define TVX_IMPLEMENT_UNDO_VALUE(cls, store, kind)  \
  void cls::Undo() {                                \
    if (!m_pRecord) return;                         \
    CTvxDocumentModeScope mode(TVX_MODE_RESTORING); \
    m_pRecord->store(m_oldValue, m_nColumn);        \
    Finish(kind);                                   \
  }

TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeBool, StoreBool, TVX_UNDO_BOOL)
TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeByte, StoreByte, TVX_UNDO_BYTE)
TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeDouble, StoreDouble, TVX_UNDO_DOUBLE)
TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeFloat, StoreFloat, TVX_UNDO_FLOAT)
TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeInt, StoreInt, TVX_UNDO_INT)
TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeLong, StoreLong, TVX_UNDO_LONG)
TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeString, StoreString, TVX_UNDO_STRING)
TVX_IMPLEMENT_UNDO_VALUE(CTvxUndoChangeTime, StoreTime, TVX_UNDO_TIME)
#undef TVX_IMPLEMENT_UNDO_VALUE

void CTvxUndoChangePtr::Undo() {
  if (!m_pRecord) return;
  CTvxDocumentModeScope mode(TVX_MODE_RESTORING);
  // A null old target is a valid old value here and is stored like another pointer.
  m_pRecord->StorePtr(m_pOldTarget, m_nColumn);
  Finish(TVX_UNDO_PTR);
}

const CRuntimeClass* CTvxUndoChangePtr::GetRecordClass() const {
  if (m_pOldTarget) return m_pOldTarget->GetRuntimeClass();
  return m_pRecord ? m_pRecord->GetRuntimeClass() : nullptr;
}

int CTvxUndoChangePtr::GetFewNamed(const CObject* named[2]) const {
  named[0] = m_pRecord;
  named[1] = m_pOldTarget;
  return 2;
}

// A pointer whose old target is gone cannot be put back.
void CTvxUndoChangePtr::Forget(const CObject* gone) {
  if (m_pRecord != gone && m_pOldTarget != gone) return;
  // Both pointers go, whichever object is gone. Undo tests m_pRecord alone, and a null
  // m_pOldTarget beside a live record would be taken for an old value of null and stored.
  m_pRecord = nullptr;
  m_pOldTarget = nullptr;
}

// ---------------------------------------------------------------------------
// List items

void CTvxUndoInsertRecord::Undo() {
  if (!m_pList) return;
  CTvxDocumentModeScope mode(TVX_MODE_RESTORING);
  // The index fits only while later changes to the list have been undone already, which the
  // newest-first order of an action ensures. With A inserted at 2 and then B at 2, the first undo
  // takes B from index 2; A has then moved back to 2 and the second undo takes it from there.
  m_pList->RemoveIndex(m_nIndex, TVX_SET_RESTORING, nullptr);
  m_pList->OnUndo(this, TVX_UNDO_INSERT);
}
const CRuntimeClass* CTvxUndoInsertRecord::GetRecordClass() const {
  return m_pList ? m_pList->GetRuntimeClass() : nullptr;
}

int CTvxUndoInsertRecord::GetFewNamed(const CObject* named[2]) const {
  named[0] = m_pList;
  return 1;
}

void CTvxUndoInsertRecord::Forget(const CObject* gone) {
  if (m_pList == gone) m_pList = nullptr;
}

CTvxUndoRemoveRecord::~CTvxUndoRemoveRecord() { delete m_pRecord; }

int CTvxUndoRemoveRecord::GetFewNamed(const CObject* named[2]) const {
  named[0] = m_pList;
  named[1] = m_pRecord;
  return 2;
}

// Without its list the kept record has nowhere to go back to; it stays with
// the item, which deletes it in the end.
void CTvxUndoRemoveRecord::Forget(const CObject* gone) {
  // A kept record deleted elsewhere must be cleared here, or the destructor would delete it a
  // second time. Clearing the list as well is what turns Undo off.
  if (m_pRecord == gone) m_pRecord = nullptr;
  if (m_pList == gone || !m_pRecord) m_pList = nullptr;
}

void CTvxUndoRemoveRecord::Undo() {
  if (!m_pRecord || !m_pList) return;
  CTvxDocumentModeScope mode(TVX_MODE_RESTORING);
  CTvxRecord* record = m_pRecord;
  m_pRecord = nullptr;  // the list owns it again
  m_pList->Reinsert(m_nIndex, record, TVX_SET_RESTORING, nullptr);
  m_pList->OnUndo(this, TVX_UNDO_REMOVE);
}
const CRuntimeClass* CTvxUndoRemoveRecord::GetRecordClass() const {
  return m_pRecord ? m_pRecord->GetRuntimeClass() : nullptr;
}

CTvxUndoReplaceRecord::~CTvxUndoReplaceRecord() { delete m_pOld; }

std::vector<const CObject*> CTvxUndoReplaceRecord::GetNamedObjects() const { return {m_pList, m_pOld, m_pNew}; }

void CTvxUndoReplaceRecord::Forget(const CObject* gone) {
  // The old record is owned by the item, so it is cleared only when it is itself the object gone.
  // If the list or the new record goes instead, m_pOld stays for the destructor to delete, and the
  // null m_pList stops Undo.
  if (m_pOld == gone) m_pOld = nullptr;
  if (m_pList == gone || m_pNew == gone || !m_pOld) {
    m_pList = nullptr;
    m_pNew = nullptr;
  }
}

void CTvxUndoReplaceRecord::Undo() {
  if (!m_pOld || !m_pList) return;
  CTvxDocumentModeScope mode(TVX_MODE_RESTORING);
  CTvxRecord* old = m_pOld;
  // Cleared before the list takes the record back; otherwise the item's destructor would delete a
  // record that is in use again.
  m_pOld = nullptr;
  const bool kept = m_pList->ReplaceRecord(m_pNew, old, m_nOldKey, m_nNewKey, m_nColumn);
  // Without a reverse item nobody else keeps the record taken out.
  if (!kept) TvxDeletedRecordList().AddTail(m_pNew);
  m_pList->OnUndo(this, TVX_UNDO_REPLACE);
}
const CRuntimeClass* CTvxUndoReplaceRecord::GetRecordClass() const {
  return m_pOld ? m_pOld->GetRuntimeClass() : nullptr;
}

// A kept old list that no record took over goes with the item; one that
// another record holds now is that record's.
CTvxUndoReplaceRecordList::~CTvxUndoReplaceRecordList() {
  if (m_pOldList && !m_pOldList->GetOwnerRecord()) delete m_pOldList;
}

std::vector<const CObject*> CTvxUndoReplaceRecordList::GetNamedObjects() const {
  return {m_pOwner, m_pOldList, m_pNewList, m_pOtherRecord};
}

void CTvxUndoReplaceRecordList::Forget(const CObject* gone) {
  if (m_pOldList == gone) m_pOldList = nullptr;
  // The loss of one of the four objects ends the restore, since ReplaceChild is given all of them.
  // The old list stays with the item unless it is the one gone, so that the destructor can still
  // deal with it.
  if (m_pOwner == gone || m_pNewList == gone || m_pOtherRecord == gone || !m_pOldList) {
    m_pOwner = nullptr;
    m_pNewList = nullptr;
    m_pOtherRecord = nullptr;
  }
}

void CTvxUndoReplaceRecordList::Undo() {
  if (!m_pOldList || !m_pOwner) return;
  CTvxDocumentModeScope mode(TVX_MODE_RESTORING);
  CTvxRecordList* old = m_pOldList;
  // Given up before ReplaceChild, so that the item no longer holds a list that is back in the
  // document.
  m_pOldList = nullptr;
  m_pOwner->ReplaceChild(m_pNewList, old, m_pSlot, m_pOtherRecord, m_pOtherSlot);
  m_pOwner->OnUndo(this, TVX_UNDO_REPLACE_LIST);
}
const CRuntimeClass* CTvxUndoReplaceRecordList::GetRecordClass() const {
  return m_pOldList ? m_pOldList->GetRuntimeClass() : nullptr;
}

// ---------------------------------------------------------------------------
// Actions

CTvxUndoAction::CTvxUndoAction(CTvxDocument* document, UINT nameId) : m_nNameId(nameId) {
  // The state is taken before the action's first change. Without a document the defaults stay: not
  // modified, calculation state 0.
  if (document) {
    m_bModified = document->IsModified();
    m_nCalcState = document->GetCalcState();
  }
}

CTvxUndoAction::~CTvxUndoAction() {
  // Newest first, as they were recorded.
  while (!m_items.empty()) m_items.pop_front();
}

void CTvxUndoAction::Forget(const CObject* gone) {
  for (auto& item : m_items) item->Forget(gone);
}

// Runs the items from the front, newest first, because the indexes they hold fit the list only as
// it was right after their own change. The calculation state becomes the bits set both at the
// start and now: a start of 6 (110) and a present 3 (011) give 2 (010).
void CTvxUndoAction::Undo(CTvxDocument* document) {
  for (auto& item : m_items) item->Undo();
  if (document) {
    // Results computed for other input must not come back as valid: only the
    // bits that are still set now may survive.
    document->SetCalcState(m_nCalcState & document->GetCalcState());
    // Comes after the items, whose stores may have marked the document as modified themselves.
    document->SetModifiedFlag(m_bModified);
  }
}

// ---------------------------------------------------------------------------
// The undo list

CTvxUndoList::~CTvxUndoList() { Clear(); }

// Deleting an action deletes the records and lists it still keeps, and their destruction can call
// back into this list. The suppression and the counter make AddItem refuse what is offered
// meanwhile, and the counter makes ForgetObject return at once, so the action is not walked while
// it is being destroyed.
void CTvxUndoList::DeleteAction(CTvxUndoAction* action) {
  CTvxUndoSuppression quiet(this);
  ++m_nDeleting;
  delete action;
  --m_nDeleting;
}

void CTvxUndoList::ForgetObject(const CObject* gone) {
  if (m_nDeleting != 0 || !gone) return;
  if (m_journalNamed.Erase(gone)) {
    m_pJournal->Forget(gone);
    // The key holds a bare address. If it stayed, a new record allocated at the same place would
    // seem to be journaled already, and its old value would be dropped.
    m_journaled.EraseIf([gone](const JournalKey& key) { return key.record == gone; });
  }
  // An object that no item names ends here, without a walk through both stacks. Erasing the name
  // is right because the items let go of the object in the loops below.
  if (!m_named.Erase(gone)) return;
  if (m_pCurrent) m_pCurrent->Forget(gone);
  for (CTvxUndoAction* action : m_undo) action->Forget(gone);
  for (CTvxUndoAction* action : m_redo) action->Forget(gone);
}

// Fails while the list is locked or when memory runs out. An action still open is rolled back, not
// joined, so code that calls others which open actions must hold a CTvxUndoLock to keep its own.
bool CTvxUndoList::BeginAction(UINT nameId) {
  if (m_nLock != 0) return false;
  if (m_nState != stateIdle) {
    // CancelAction does nothing in the undoing and redoing states, so the state is set to
    // recording first to make the rollback happen.
    m_nState = stateRecording;
    CancelAction();
  }
  try {
    m_pCurrent = new CTvxUndoAction(m_pDocument, nameId);
  } catch (const std::bad_alloc&) {
    m_pCurrent = nullptr;
    return false;
  }
  m_nState = stateRecording;
  return true;
}

// Takes over the item in both cases: afterwards it belongs to an action or the journal, or it has
// been deleted, and the caller must not use it again.
bool CTvxUndoList::AddItem(CTvxUndoItem* item) {
  if (!item) return false;
  if (TakesItems()) {
    try {
      const bool journal = IntoJournal();
      auto* change = DynamicDowncast<CTvxUndoChangeData>(item);
      // Structural items skip this test because each insertion or removal has to be reversed
      // separately, even in the same list. For values the first item is enough: if a column goes
      // from 5 to 7 to 9, the item with 5 is kept, the one with 7 is dropped, and a rollback
      // stores 5.
      if (journal && (change || !IsStructural(item))) {
        // The value before the run is all a rollback needs of a column, or
        // of a record whose values the run writes as a block (column -1).
        const CObject* record = nullptr;
        if (change) {
          record = change->GetRecord();
        } else {
          ForEachNamed(item, [&record, first = true](const CObject* named) mutable {
            if (first) record = named;
            first = false;
          });
        }
        // An item dropped here is deleted without ReleaseRecord, since the structural items, which
        // are the ones that keep records or lists, do not get this far.
        if (record && !m_journaled.Insert({record, change ? change->GetColumn() : -1})) {
          delete item;
          return false;
        }
      }
      // The names are entered before the item is added, so that ForgetObject can find the item
      // from the moment it is kept.
      auto& named = journal ? m_journalNamed : m_named;
      ForEachNamed(item, [&named](const CObject* object) {
        if (object) named.Insert(object);
      });
      (journal ? m_pJournal : m_pCurrent)->AddItem(item);
      return true;
    } catch (const std::bad_alloc&) {
      AfxMessageBox(kCannotUndoPart);
    }
  }
  // The item was refused, so it must let go of the record or list it holds before it is deleted;
  // its destructor would otherwise delete that object too.
  item->ReleaseRecord();
  delete item;
  return false;
}

void CTvxUndoList::EndAction() {
  // Under a lock the inner end is ignored and the outer action stays open to collect more.
  if (m_nLock != 0) return;
  if (m_pCurrent) {
    CTvxUndoAction* action = m_pCurrent;
    m_pCurrent = nullptr;
    PushAction(action);
  }
  m_nState = stateIdle;
}

void CTvxUndoList::PushAction(CTvxUndoAction* action) {
  if (!action) return;
  if (!action->HasItems()) {
    DeleteAction(action);
    return;
  }
  // An action handed in directly never passed through AddItem, so its names are entered here. For
  // one recorded in the usual way they are normally present already.
  for (const auto& item : action->GetItems())
    ForEachNamed(item.get(), [this](const CObject* named) {
      if (named) m_named.Insert(named);
    });
  // Makes room before the push: with a limit of 100 and 100 actions kept, the oldest goes and the
  // count is 100 again. A limit of 0 or less empties the stack, yet the new action is still
  // pushed.
  while (static_cast<int>(m_undo.size()) >= m_nLimit && !m_undo.empty()) {
    CTvxUndoAction* oldest = m_undo.back();
    m_undo.pop_back();
    DeleteAction(oldest);
  }
  try {
    m_undo.push_front(action);
    ++m_nPushed;
  } catch (const std::bad_alloc&) {
    AfxMessageBox(kCannotUndoAction);
    DeleteAction(action);
  }
  // Redo items hold indexes and objects that fit the document as it was before this new change.
  // They go even when the push failed, because the document has changed all the same.
  for (CTvxUndoAction* redo : m_redo) DeleteAction(redo);
  m_redo.clear();
}

// Undoes the open action and leaves both stacks as they were. It does nothing while an undo or
// redo runs, whose collecting action must survive. A lock does not stop it.
void CTvxUndoList::CancelAction() {
  if (m_nState == stateRedoing || m_nState == stateUndoing) return;
  CTvxUndoAction* action = m_pCurrent;
  m_pCurrent = nullptr;
  if (action && action->HasItems()) {
    // The rollback's own reverse items are collected and thrown away.
    m_pCurrent = new CTvxUndoAction(m_pDocument, action->GetNameId());
    m_nState = stateUndoing;
    action->Undo(m_pDocument);
    DeleteAction(action);
    action = m_pCurrent;
    m_pCurrent = nullptr;
  }
  if (action) DeleteAction(action);
  m_nState = stateIdle;
}

void CTvxUndoList::Restore(std::deque<CTvxUndoAction*>& from, std::deque<CTvxUndoAction*>& to, int state) {
  // An empty stack has nothing to give back.
  if (from.empty()) return;
  // An open action is newer than the top of the stack, so its changes are rolled back first; the
  // top action's indexes fit the document only without them.
  if (m_pCurrent) CancelAction();
  CTvxUndoAction* top = from.front();
  // Created before the undo, so it records the modified flag and calculation state of this moment,
  // which the opposite step will restore.
  m_pCurrent = new CTvxUndoAction(m_pDocument, top->GetNameId());
  m_nState = state;
  top->Undo(m_pDocument);
  // The action stays on its stack while it runs, so that ForgetObject still reaches its items if
  // an object they name is deleted on the way.
  from.pop_front();
  DeleteAction(top);
  CTvxUndoAction* reverse = m_pCurrent;
  m_pCurrent = nullptr;
  if (reverse->HasItems()) {
    try {
      // Pushed directly because PushAction would empty the redo stack. No trimming is needed, as
      // one action has just left the other stack.
      to.push_front(reverse);
    } catch (const std::bad_alloc&) {
      AfxMessageBox(kCannotUndoAction);
      DeleteAction(reverse);
    }
  } else {
    DeleteAction(reverse);
  }
  m_nState = stateIdle;
}

void CTvxUndoList::Undo() { Restore(m_undo, m_redo, stateUndoing); }

void CTvxUndoList::Redo() { Restore(m_redo, m_undo, stateRedoing); }

void CTvxUndoList::Clear() {
  // Must come before the counter is raised: the journal's leftovers are deleted with ForgetObject
  // working, so that actions still on the stacks let go of them.
  EndJournal();
  {
    CTvxUndoSuppression quiet(this);
    ++m_nDeleting;
    if (m_pCurrent) {
      delete m_pCurrent;
      m_pCurrent = nullptr;
    }
    for (CTvxUndoAction* action : m_undo) delete action;
    for (CTvxUndoAction* action : m_redo) delete action;
    m_undo.clear();
    m_redo.clear();
    m_named.Clear();
    --m_nDeleting;
  }
  m_nState = stateIdle;
}

// Drops the redo stack and then the oldest undo actions: with five kept and a count of 2, three go
// from the back. A negative count acts as 0. An open action and the journal are left alone, and
// names left over in m_named cost no more than a needless walk later.
void CTvxUndoList::KeepNewest(int count) {
  CTvxUndoSuppression quiet(this);
  ++m_nDeleting;
  for (CTvxUndoAction* action : m_redo) delete action;
  m_redo.clear();
  while (static_cast<int>(m_undo.size()) > std::max(count, 0)) {
    delete m_undo.back();
    m_undo.pop_back();
  }
  --m_nDeleting;
}

void CTvxUndoList::BeginJournal() {
  // A journal left open is ended, not rolled back, so the changes it covers stay in the document.
  EndJournal();
  m_pJournal = new CTvxUndoAction(m_pDocument, 0);
}

void CTvxUndoList::RollBackJournal() {
  if (!m_pJournal) return;
  CTvxUndoAction* journal = m_pJournal;
  m_pJournal = nullptr;
  m_journaled.Clear();
  // Emptied along with the pointer: ForgetObject uses m_pJournal as soon as it finds a name in
  // this set.
  m_journalNamed.Clear();
  {
    // The rollback's own stores and removals are no edits: nothing records them.
    CTvxUndoSuppression quiet(this);
    // The open action is set aside and put back with its state, so recording goes on afterwards as
    // if the rollback had not happened.
    CTvxUndoAction* current = m_pCurrent;
    m_pCurrent = nullptr;
    const int state = m_nState;
    m_nState = stateUndoing;
    // With a null document only the items are restored; the modified flag and the calculation
    // state stay as they are.
    journal->Undo(nullptr);
    m_nState = state;
    m_pCurrent = current;
  }
  DeleteAction(journal);
}

void CTvxUndoList::EndJournal() {
  if (!m_pJournal) return;
  CTvxUndoAction* journal = m_pJournal;
  m_pJournal = nullptr;
  m_journaled.Clear();
  m_journalNamed.Clear();
  // What the run removed or replaced goes now, oldest first, as it would
  // have gone at once without the journal: deleted outside the journal's
  // own deletion, so that the actions of the history that name a record
  // let go of it, and the document's views hear of it.
  std::vector<CTvxRecord*> records;
  std::vector<CTvxRecordList*> lists;
  std::vector<CTvxRecord*> replaced;
  const auto& items = journal->GetItems();
  // Items are stored newest first, so the reverse iterators give the oldest first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    CTvxUndoItem* item = it->get();
    if (auto* list = DynamicDowncast<CTvxUndoReplaceRecordList>(item)) {
      if (CTvxRecordList* old = list->GetKeptList(); old && !old->GetOwnerRecord() && old->IsOwned())
        lists.push_back(old);
    } else if (CTvxRecord* kept = item->GetKeptRecord()) {
      (DynamicDowncast<CTvxUndoReplaceRecord>(item) ? replaced : records).push_back(kept);
    }
    // What was collected above is deleted or handed on below, so the item must not delete it too.
    // A list that was not collected is also let go here and stays where it is.
    item->ReleaseRecord();
  }
  DeleteAction(journal);
  for (CTvxRecord* record : records) delete record;
  // A replaced record waits for the deferred deletion, as a replacement
  // outside undo leaves it.
  for (CTvxRecord* record : replaced) TvxDeletedRecordList().AddTail(record);
  for (CTvxRecordList* list : lists) {
    list->Detach();
    delete list;
  }
}

// ---------------------------------------------------------------------------
// The action scope

CTvxUndoActionScope::CTvxUndoActionScope(CTvxUndoList* undo, UINT nameId)
    : m_pUndo(undo && undo->BeginAction(nameId) ? undo : nullptr), m_nUncaught(std::uncaught_exceptions()) {}

CTvxUndoActionScope::~CTvxUndoActionScope() {
  if (!m_pUndo) return;
  // Compares with the count at construction instead of testing for an exception in flight. A scope
  // opened inside a destructor during unwinding starts at 1 and, if it ends normally, still sees
  // 1, so its action is closed and not rolled back.
  if (std::uncaught_exceptions() > m_nUncaught) {
    // A rollback that throws in turn must not end the program while unwinding.
    try {
      m_pUndo->CancelAction();
    } catch (...) {
    }
    return;
  }
  m_pUndo->EndAction();
}

void CTvxUndoActionScope::Cancel() {
  if (!m_pUndo) return;
  CTvxUndoList* undo = m_pUndo;
  // Cleared first, so that the destructor neither closes nor cancels again an action that another
  // scope may have opened since.
  m_pUndo = nullptr;
  undo->CancelAction();
}
