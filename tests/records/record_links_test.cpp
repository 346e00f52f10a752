// Record links: attachment, pointer columns and back references, child
// lists, replacement through a type selector and deferred deletion.
#include <gtest/gtest.h>

#include "framework/records/change_view.h"
#include "framework/records/program_document.h"
#include "tests/records/records_fixtures.h"
#include "tests/support/test_env.h"

using namespace recfix;

TEST(Attach, InsertionResetsValuesToTheirInitialValues) {
  Model m;
  auto* r = new ItemRecord;
  // Both values are assigned before the record is in a list, so Append overwrites them: 9 becomes
  // 0 and "set before" becomes "abc". Code that fills a new record has to do so after the
  // insertion.
  r->m_int = 9;
  r->m_string = "set before";
  m.items().Append(r, 0, nullptr);
  EXPECT_EQ(r->m_int, 0);
  EXPECT_EQ(r->m_string, "abc");
  EXPECT_EQ(r->m_byte, 2);
}

TEST(Attach, ReinsertionThroughUndoKeepsTheValues) {
  Model m;
  ItemRecord* r = m.Add();
  r->m_int = 9;
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27441);
  m.items().RemoveIndex(0, 0, nullptr);
  undo->EndAction();
  undo->Undo();
  ASSERT_EQ(m.items().GetCount(), 1);
  // The same object comes back, not a copy, and it is not given its initial values a second time;
  // that would turn the 9 into 0.
  EXPECT_EQ(m.items().GetRecord(0), r);
  EXPECT_EQ(r->m_int, 9);
  EXPECT_EQ(r->GetParentList(), &m.items());
}

TEST(Attach, ChildListsAreMadeOnFirstAttachment) {
  TestDocument doc;
  auto* root = new ShapeOwner;
  doc.SetRootRecord(root);
  CTvxRecordList top;
  top.SetDocument(&doc);
  auto* owner = new ShapeOwner;
  EXPECT_TRUE(owner->NeedsChildLists());
  // Append does what the constructor leaves undone: it makes m_pShapes, enters owner as its owner
  // record and passes the document on. Until then there is no child list to use.
  top.Append(owner, 0, nullptr);
  EXPECT_FALSE(owner->NeedsChildLists());
  ASSERT_NE(owner->m_pShapes, nullptr);
  EXPECT_EQ(owner->m_pShapes->GetOwnerRecord(), owner);
  EXPECT_EQ(owner->m_pShapes->GetDocument(), &doc);
  EXPECT_EQ(owner->GetChildLists(), (std::vector<CTvxRecordList*>{owner->m_pShapes}));
}

TEST(Pointers, BackReferenceFollowsTheTarget) {
  Model m;
  ItemRecord* src = m.Add();
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  // SetPtr keeps two sides in step: the pointer in src and an entry in the target's references,
  // found by src and the column. Moving from a to b drops the entry in a and adds one in b.
  src->SetPtr(a, 0, nullptr, ItemRecord::colPtr);
  EXPECT_NE(a->FindReference(src, ItemRecord::colPtr), nullptr);
  src->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  EXPECT_EQ(a->FindReference(src, ItemRecord::colPtr), nullptr);
  EXPECT_NE(b->FindReference(src, ItemRecord::colPtr), nullptr);
  EXPECT_EQ(src->GetPtr(ItemRecord::colPtr), b);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27446);
  // Setting the target that is already there leaves the action empty, so it makes no undo step;
  // clearing the pointer afterwards adds exactly one item.
  src->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  EXPECT_FALSE(undo->GetCurrentAction()->HasItems());
  src->SetPtr(nullptr, 0, nullptr, ItemRecord::colPtr);
  EXPECT_EQ(undo->GetCurrentAction()->GetItemCount(), 1);
  undo->EndAction();
  EXPECT_TRUE(b->GetReferences().empty());
}

TEST(Pointers, ResolvedLazilyExceptWeakOnes) {
  Model m;
  ItemRecord* src = m.Add();
  ItemRecord* target = m.Add();
  src->resolveTo = target;
  src->m_ptr.SetStoredIndex(1);
  // The weak column is read while resolveTo is already set, to show that reading it resolves
  // nothing. The plain column resolves on its first read, which also resets the stored index from
  // 1 to -1 and enters the back reference in target.
  EXPECT_EQ(src->GetPtr(ItemRecord::colWeak), nullptr);
  EXPECT_EQ(src->GetPtr(ItemRecord::colPtr), target);
  EXPECT_EQ(src->m_ptr.GetStoredIndex(), -1);
  EXPECT_NE(target->FindReference(src, ItemRecord::colPtr), nullptr);
}

TEST(Pointers, ResolveAllWalksTheTree) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  a->resolveTo = b;
  b->resolveTo = a;
  m.root->ResolveAllPointers();
  // m_pTarget is read directly because GetPtr would resolve the pointer on the spot and hide a
  // record that the walk had missed. The two records point at each other, so the walk has to cope
  // with a cycle.
  EXPECT_EQ(a->m_ptr.m_pTarget, b);
  EXPECT_EQ(b->m_ptr.m_pTarget, a);
  EXPECT_EQ(a->m_weak.m_pTarget, nullptr);
}

namespace {
// A program document over the fixtures' owner record, saved and opened
// through its file commands.
class LinkFileDocument : public CHvnDocument {
 public:
  // items() dereferences the root's m_pItems without a check, so the child lists are made here,
  // before a test can append to the document or open a file into it.
  LinkFileDocument() {
    auto* root = new OwnerRecord;
    SetRootRecord(root);
    root->CreateChildLists();
  }
  CTvxRecordList& items() { return *static_cast<OwnerRecord*>(GetRootRecord())->m_pItems; }
  ItemRecord* At(int i) { return static_cast<ItemRecord*>(items().GetRecord(i)); }
};

// Installs an application object while the scope lives and puts the previous one back at its end.
// The destructor body runs before the app member is destroyed, so the pointer is replaced while
// its object still exists.
struct FileAppScope {
  FileAppScope() {
    app.m_nModuleId = 20;
    app.m_nNormId = 2;
    app.m_nDataVersion = 624;
    app.m_nLanguageId = 1043;
    previous = TvxSetDocumentApp(&app);
  }
  ~FileAppScope() { TvxSetDocumentApp(previous); }
  CTvxDocumentApp app;
  CTvxDocumentApp* previous;
};
}  // namespace

// Saved with a target, a weak pointer comes back without one; the plain
// pointer beside it to the same record is linked again.
TEST(Pointers, AWeakPointerReadFromAFileStaysWithoutTargetUntilCodeSetsOne) {
  FileAppScope app;
  const std::string path = (tvxtest::MakeTempDir("weak") / "weak.tvxk").string();
  {
    // This document lives inside the block alone. It is gone before the file is opened, so the
    // links checked later were rebuilt by opening and are not left over in memory.
    LinkFileDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.items().Append(nullptr, 0, nullptr);
    doc.items().Append(nullptr, 0, nullptr);
    ItemRecord* target = doc.At(0);
    doc.At(1)->StorePtr(target, ItemRecord::colPtr);
    doc.At(1)->StorePtr(target, ItemRecord::colWeak);
    ASSERT_TRUE(doc.OnSaveDocument(path));
  }
  LinkFileDocument opened;
  ASSERT_TRUE(opened.OnOpenDocument(path));
  ItemRecord* target = opened.At(0);
  ItemRecord* pointing = opened.At(1);
  ASSERT_NE(pointing, nullptr);
  EXPECT_EQ(pointing->m_ptr.m_pTarget, target);
  EXPECT_EQ(pointing->m_weak.m_pTarget, nullptr);
  EXPECT_EQ(pointing->GetPtr(ItemRecord::colWeak), nullptr);
  EXPECT_NE(target->FindReference(pointing, ItemRecord::colPtr), nullptr);
  EXPECT_EQ(target->FindReference(pointing, ItemRecord::colWeak), nullptr);
  pointing->StorePtr(target, ItemRecord::colWeak);
  EXPECT_EQ(pointing->GetPtr(ItemRecord::colWeak), target);
}

TEST(Pointers, RemovalDuringAnActionClearsThemAndUndoPutsThemBack) {
  Model m;
  ItemRecord* target = m.Add();
  ItemRecord* p1 = m.Add();
  ItemRecord* p2 = m.Add();
  p1->StorePtr(target, ItemRecord::colPtr);
  p2->StorePtr(target, ItemRecord::colWeak);
  // Asks for a change view so that slot 0 is filled before the removal; otherwise the later check
  // for null would prove nothing.
  CTvxChangeView* node = target->GetChangeView(0, false);
  ASSERT_NE(node, nullptr);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27441);
  // target was added first and so sits at index 0. Taking it out clears plain and weak pointers
  // alike, empties its references and cuts it from its parent list. The action keeps the record
  // itself, which is why target may still be read below.
  m.items().RemoveIndex(0, 0, nullptr);
  undo->EndAction();
  EXPECT_EQ(p1->m_ptr.m_pTarget, nullptr);
  EXPECT_EQ(p2->m_weak.m_pTarget, nullptr);
  EXPECT_TRUE(target->GetReferences().empty());
  EXPECT_TRUE(target->GetChangeViews()[0] == nullptr);
  EXPECT_EQ(target->GetParentList(), nullptr);
  undo->Undo();
  EXPECT_EQ(m.items().GetRecord(0), target);
  EXPECT_EQ(p1->m_ptr.m_pTarget, target);
  EXPECT_EQ(p2->m_weak.m_pTarget, target);
  EXPECT_NE(target->FindReference(p1, ItemRecord::colPtr), nullptr);
  EXPECT_NE(target->FindReference(p2, ItemRecord::colWeak), nullptr);
  // Redo takes it out again.
  undo->Redo();
  EXPECT_EQ(m.items().GetCount(), 2);
  EXPECT_EQ(p1->m_ptr.m_pTarget, nullptr);
}

TEST(Pointers, DeletionOutsideAnActionClearsThemForGood) {
  Model m;
  ItemRecord* target = m.Add();
  ItemRecord* p1 = m.Add();
  p1->StorePtr(target, ItemRecord::colPtr);
  p1->StorePtr(target, ItemRecord::colWeak);
  // No action is open, so there is nothing to undo and the pointers stay cleared. target is not
  // read after this line; the checks look at the referrer instead.
  m.items().RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(p1->m_ptr.m_pTarget, nullptr);
  EXPECT_EQ(p1->m_weak.m_pTarget, nullptr);
  EXPECT_FALSE(m.doc.GetUndoList()->CanUndo());
}

TEST(Pointers, DeletedReferrerLeavesNoBackReference) {
  Model m;
  ItemRecord* target = m.Add();
  ItemRecord* src = m.Add();
  src->StorePtr(target, ItemRecord::colPtr);
  m.items().RemoveIndex(1, 0, nullptr);
  EXPECT_TRUE(target->GetReferences().empty());
}

TEST(References, FindReferrerByRecordOrList) {
  Model m;
  ItemRecord* target = m.Add();
  ItemRecord* inList = m.Add();
  // This record lives on the stack and is in no list. It stores its pointer before inList does, so
  // a search by list that simply took the first reference added would give the wrong answer.
  ItemRecord outside;
  outside.GetRecordInfo();
  outside.StorePtr(target, ItemRecord::colPtr);
  inList->StorePtr(target, ItemRecord::colPtr);
  EXPECT_EQ(target->FindReferrer(&m.items()), inList);
  EXPECT_EQ(target->FindReferrer(&outside), &outside);
  CTvxRecordList other;
  EXPECT_EQ(target->FindReferrer(&other), nullptr);
  // outside is declared after m and so destroyed before it. Cutting the link here leaves target
  // without an entry for a record that is gone.
  outside.StorePtr(nullptr, ItemRecord::colPtr);
}

TEST(References, RemovingOneThatIsNotThereDoesNothing) {
  ItemRecord a, b;
  // The reference is entered directly, with no pointer column behind it, to exercise the
  // bookkeeping alone. Column 7 finds no entry, while 0x10006 has 6 in its low 16 bits and removes
  // the one made for 6.
  a.AddReference(&b, 6);
  a.RemoveReference(&b, 7);
  EXPECT_EQ(a.GetReferences().size(), 1u);
  a.RemoveReference(&b, 6 + 0x10000);  // ids match in 16 bits
  EXPECT_TRUE(a.GetReferences().empty());
}

TEST(References, TakeOverMovesEveryPointer) {
  Model m;
  ItemRecord* oldTarget = m.Add();
  ItemRecord* newTarget = m.Add();
  ItemRecord* p = m.Add();
  p->StorePtr(oldTarget, ItemRecord::colPtr);
  p->StorePtr(oldTarget, ItemRecord::colWeak);
  // Both columns of p point at oldTarget, which makes two references from one record. Each column
  // has to be redirected, the weak one included, and the entries move along: none left in
  // oldTarget, two in newTarget.
  newTarget->TakeOverReferences(oldTarget);
  EXPECT_EQ(p->m_ptr.m_pTarget, newTarget);
  EXPECT_EQ(p->m_weak.m_pTarget, newTarget);
  EXPECT_TRUE(oldTarget->GetReferences().empty());
  EXPECT_EQ(newTarget->GetReferences().size(), 2u);
}

namespace {
struct ShapeModel {
  ShapeModel() : owner(new ShapeOwner) {
    doc.SetRootRecord(owner);
    owner->CreateChildLists();
  }
  TestDocument doc;
  ShapeOwner* owner;
  CTvxRecordList& shapes() { return *owner->m_pShapes; }
};
}  // namespace

TEST(TypeSelector, ReplacesTheRecordAndMovesReferences) {
  ShapeModel s;
  auto* shape = static_cast<ShapeRecord*>(CTvxRecordList::GetAt(s.shapes().Append(nullptr, 0, nullptr)));
  shape->m_size = 40;
  Model other;
  ItemRecord* referrer = other.Add();
  referrer->StorePtr(shape, ItemRecord::colPtr);
  CTvxSpreadInfo form;
  form.SetMainSource(shape);
  form.SetColumn(0, 1);
  form.SetColumnDestination(0, nullptr);
  s.doc.messages.clear();
  // Column 0 selects the record's type. Writing 1 puts a new CircleRecord in the same row and
  // moves pointers and views to it, so a caller that still holds shape must fetch the record from
  // the list again.
  EXPECT_TRUE(shape->SetInt(1, 0, nullptr, 0));
  CTvxRecord* now = s.shapes().GetRecord(0);
  ASSERT_NE(now, shape);
  EXPECT_TRUE(now->IsKindOf(RUNTIME_CLASS(CircleRecord)));
  EXPECT_EQ(now->GetInt(0), 1);
  EXPECT_EQ(referrer->m_ptr.m_pTarget, now);
  EXPECT_EQ(form.GetRowSource(), now);
  // Not recorded for undo: the old record waits for idle time.
  EXPECT_TRUE(TvxDeletedRecordList().Contains(shape));
  // The change is wrapped in a pair of messages, 0x802c first and 0x802b last. Others may fall
  // between them, so at least two are required and the two ends compared.
  ASSERT_GE(s.doc.messages.size(), 2u);
  EXPECT_EQ(s.doc.messages.front().message, 0x802cu);
  EXPECT_EQ(s.doc.messages.front().lParam, 8);
  EXPECT_EQ(s.doc.messages.back().message, 0x802bu);
  // The queue is reached through a global function and outlives this test, so it is emptied here.
  // shape is a dangling pointer from this line on.
  TvxDeletedRecordList().DeleteAll();
  EXPECT_TRUE(TvxDeletedRecordList().IsEmpty());
  referrer->StorePtr(nullptr, ItemRecord::colPtr);
}

TEST(TypeSelector, SameValueChangesNothingButStillEndsTheBulk) {
  ShapeModel s;
  CTvxRecord* shape = CTvxRecordList::GetAt(s.shapes().Append(nullptr, 0, nullptr));
  s.doc.messages.clear();
  // A new shape already has kind 0, so no record is exchanged. The closing 0x802b must be sent all
  // the same, or a receiver told of the start would wait for an end that does not come.
  shape->SetInt(0, 0, nullptr, 0);
  EXPECT_EQ(s.shapes().GetRecord(0), shape);
  ASSERT_EQ(s.doc.messages.size(), 2u);
  EXPECT_EQ(s.doc.messages[1].message, 0x802bu);
}

TEST(TypeSelector, UndoPutsTheOldRecordBackWithoutMovingPointers) {
  ShapeModel s;
  auto* shape = static_cast<ShapeRecord*>(CTvxRecordList::GetAt(s.shapes().Append(nullptr, 0, nullptr)));
  shape->m_size = 40;
  CTvxUndoList* undo = s.doc.GetUndoList();
  undo->BeginAction(27446);
  shape->SetInt(1, 0, nullptr, 0);
  undo->EndAction();
  CTvxRecord* circle = s.shapes().GetRecord(0);
  // With an action open the old record is kept for undo instead of being queued for deletion. A
  // record in both places would be deleted while Undo still needs it.
  EXPECT_FALSE(TvxDeletedRecordList().Contains(shape));
  EXPECT_EQ(shape->GetParentList(), nullptr);
  std::vector<std::string> log;
  CTvxSpreadInfo grid;
  grid.SetMainSource(&s.shapes());
  grid.SetColumn(0, TVX_ALL_COLUMNS);
  grid.SetColumnDestination(0, new LogDestination(&log, "g", nullptr));
  shape->changes.clear();
  undo->Undo();
  EXPECT_EQ(s.shapes().GetRecord(0), shape);
  // Every column of the record put back is announced as restored.
  EXPECT_EQ(shape->changes, (std::vector<std::pair<DWORD, int>>{{TVX_SET_RESTORING, 0}, {TVX_SET_RESTORING, 1}}));
  EXPECT_EQ(shape->m_kind, 0);
  EXPECT_EQ(shape->m_size, 40);
  EXPECT_EQ(shape->GetParentList(), &s.shapes());
  // The circle went to the redo action; redo brings it back.
  undo->Redo();
  EXPECT_EQ(s.shapes().GetRecord(0), circle);
  EXPECT_FALSE(log.empty());
}

TEST(ChildLists, DetachDeletesOwnedListsOnly) {
  ItemRecord holder;
  auto* owned = new CTvxRecordList;
  owned->SetOwned(true);
  // This list is on the stack and not marked as owned, so DetachChild must leave the object alone.
  // The heap list is marked as owned and deleted when detached; its pointer is not used after
  // that.
  CTvxRecordList borrowed;
  holder.AddChild(owned);
  holder.AddChild(&borrowed);
  EXPECT_EQ(borrowed.GetOwnerRecord(), &holder);
  holder.DetachChild(&borrowed);
  EXPECT_EQ(borrowed.GetOwnerRecord(), nullptr);
  holder.DetachChild(owned);
  EXPECT_TRUE(holder.GetChildLists().empty());
}

TEST(ChildLists, ReplacementIsUndoable) {
  Model m;
  ItemRecord* r = m.Add();
  CTvxRecordList* oldList = &m.items();
  auto* newList = new KeepingList;
  newList->SetOwned(true);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27446);
  // The third argument is the address of the member that names the list, so that m_pItems can be
  // rewritten by the replacement, by Undo and by Redo. The last two are null because the new list
  // comes from no other record. The result is true with an action open and false in the case
  // without one.
  EXPECT_TRUE(m.root->ReplaceChild(oldList, newList, &m.root->m_pItems, nullptr, nullptr));
  undo->EndAction();
  EXPECT_EQ(m.root->m_pItems, newList);
  EXPECT_EQ(newList->GetOwnerRecord(), m.root);
  EXPECT_EQ(oldList->GetOwnerRecord(), nullptr);
  EXPECT_EQ(m.root->GetChildLists(), (std::vector<CTvxRecordList*>{newList}));
  undo->Undo();
  EXPECT_EQ(m.root->m_pItems, oldList);
  EXPECT_EQ(oldList->GetOwnerRecord(), m.root);
  EXPECT_EQ(m.root->GetChildLists(), (std::vector<CTvxRecordList*>{oldList}));
  EXPECT_EQ(oldList->GetRecord(0), r);
  undo->Redo();
  EXPECT_EQ(m.root->m_pItems, newList);
}

TEST(ChildLists, ReplacementWithoutUndoDeletesTheOwnedOldList) {
  Model m;
  auto* newList = new KeepingList;
  newList->SetOwned(true);
  EXPECT_FALSE(m.root->ReplaceChild(&m.items(), newList, &m.root->m_pItems, nullptr, nullptr));
  EXPECT_EQ(m.root->m_pItems, newList);
  EXPECT_EQ(m.root->GetChildLists(), (std::vector<CTvxRecordList*>{newList}));
}

TEST(ChildLists, ReplacementTakesTheListFromAnotherRecord) {
  TestDocument doc;
  auto* root = new ShapeOwner;
  doc.SetRootRecord(root);
  CTvxRecordList top;
  top.SetDocument(&doc);
  auto* a = static_cast<ShapeOwner*>(CTvxRecordList::GetAt(top.Append(new ShapeOwner, 0, nullptr)));
  auto* b = static_cast<ShapeOwner*>(CTvxRecordList::GetAt(top.Append(new ShapeOwner, 0, nullptr)));
  CTvxRecordList* fromB = b->m_pShapes;
  CTvxRecordList* oldA = a->m_pShapes;
  CTvxUndoList* undo = doc.GetUndoList();
  undo->BeginAction(27446);
  // The last two arguments name the record and the member that the new list is taken from. The
  // lists change places: a gets fromB and b gets oldA, and the owner records follow.
  EXPECT_TRUE(a->ReplaceChild(oldA, fromB, &a->m_pShapes, b, &b->m_pShapes));
  undo->EndAction();
  // Kept for undo: the old list takes the place the new one left.
  EXPECT_EQ(a->m_pShapes, fromB);
  EXPECT_EQ(b->m_pShapes, oldA);
  EXPECT_EQ(fromB->GetOwnerRecord(), a);
  EXPECT_EQ(oldA->GetOwnerRecord(), b);
  EXPECT_EQ(b->GetChildLists(), (std::vector<CTvxRecordList*>{oldA}));
  // Both lists now live in records; the undo item must not delete one.
  undo->Clear();
}

TEST(DeferredDeletion, DetachesAndDeletesQueuedRecords) {
  struct Probe : ItemRecord {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    int* m_deaths;
  };
  int deaths = 0;
  TvxDeletedRecordList().AddTail(new Probe(&deaths));
  TvxDeletedRecordList().AddTail(new Probe(&deaths));
  // Exactly two requires an empty queue at the start, so a test that leaves records in the shared
  // queue would break this count.
  EXPECT_EQ(TvxDeletedRecordList().GetCount(), 2);
  TvxDeletedRecordList().DeleteAll();
  EXPECT_EQ(deaths, 2);
  EXPECT_TRUE(TvxDeletedRecordList().IsEmpty());
}

TEST(UpdateTree, ReachesEveryRecordAfterLoading) {
  struct Probe : ItemRecord {
    void OnUpdate(bool restoring) override {
      calls.push_back(restoring);
      ItemRecord::OnUpdate(restoring);
    }
    std::vector<bool> calls;
  };
  Model m;
  auto* p = new Probe;
  m.items().Append(p, 0, nullptr);
  p->calls.clear();
  // The mode holds until the end of the test. OnUpdateTree is given no argument; the record hears
  // true for restoring while the opening mode is set.
  CTvxDocumentModeScope mode(TVX_MODE_OPENING);
  m.root->OnUpdateTree();
  EXPECT_EQ(p->calls, (std::vector<bool>{true}));
}

TEST(TypeSelector, UndoLeavesPointerMovesToTheirOwnItems) {
  ShapeModel s;
  auto* shape = static_cast<ShapeRecord*>(CTvxRecordList::GetAt(s.shapes().Append(nullptr, 0, nullptr)));
  auto* referrer = new ItemRecord;
  CTvxRecordList others;
  // The referrer's list gets the same document as the shape, so its pointer move is recorded in
  // the same action as the replacement.
  others.SetDocument(&s.doc);
  others.Append(referrer, 0, nullptr);
  // Stored before BeginAction, so the action holds the move from shape to circle but not this
  // first link.
  referrer->StorePtr(shape, ItemRecord::colPtr);
  CTvxUndoList* undo = s.doc.GetUndoList();
  undo->BeginAction(27446);
  shape->SetInt(1, 0, nullptr, 0);
  undo->EndAction();
  CTvxRecord* circle = s.shapes().GetRecord(0);
  EXPECT_EQ(referrer->m_ptr.m_pTarget, circle);
  undo->Undo();
  // The pointer comes back through its own undo item; the replacement itself moves nothing.
  EXPECT_EQ(referrer->m_ptr.m_pTarget, shape);
  EXPECT_NE(shape->FindReference(referrer, ItemRecord::colPtr), nullptr);
  EXPECT_TRUE(circle->GetReferences().empty());
  undo->Redo();
  EXPECT_EQ(s.shapes().GetRecord(0), circle);
  EXPECT_EQ(referrer->m_ptr.m_pTarget, circle);
  undo->Clear();
  referrer->StorePtr(nullptr, ItemRecord::colPtr);
}
