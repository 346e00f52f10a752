// Records kept by undo items of different actions: an action that leaves the
// history takes its kept records with it, so no newer action may hold an item
// that writes into one of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {
// Every value item of the undo stack, with the record it would write into.
std::vector<CTvxRecord*> ValueItemRecords(const CTvxUndoList& undo) {
  std::vector<CTvxRecord*> out;
  for (CTvxUndoAction* action : undo.GetUndoStack())
    for (const auto& item : action->GetItems())
      if (auto* value = DynamicDowncast<CTvxUndoChangeData>(item.get())) out.push_back(value->GetRecord());
  return out;
}
}  // namespace

TEST(KeptRecords, RemovingTheTargetOfAnAlreadyRemovedRecordLeavesItsPointer) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  a->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27441);
  m.items().RemoveIndex(0, 0, nullptr);  // a, kept by the first action
  undo->EndAction();
  undo->BeginAction(27441);
  m.items().RemoveIndex(0, 0, nullptr);  // b, whose only referrer is a
  undo->EndAction();
  // The removed record keeps its target; the second action holds only its removal.
  EXPECT_EQ(a->GetPtr(ItemRecord::colPtr), b);
  EXPECT_NE(b->FindReference(a, ItemRecord::colPtr), nullptr);
  ASSERT_EQ(undo->GetUndoStack().front()->GetItemCount(), 1);
  EXPECT_TRUE(DynamicDowncast<CTvxUndoRemoveRecord>(undo->GetUndoStack().front()->GetItems().front().get()));
  // Undoing both puts both back with the pointer between them.
  undo->Undo();
  undo->Undo();
  ASSERT_EQ(m.items().GetCount(), 2);
  EXPECT_EQ(m.At(0), a);
  EXPECT_EQ(m.At(1), b);
  EXPECT_EQ(a->GetPtr(ItemRecord::colPtr), b);
  EXPECT_NE(b->FindReference(a, ItemRecord::colPtr), nullptr);
}

TEST(KeptRecords, AnActionLeavingTheHistoryLeavesNoItemOnTheRecordsItDeletes) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  a->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->m_nLimit = 1;
  undo->BeginAction(27441);
  m.items().RemoveIndex(0, 0, nullptr);
  undo->EndAction();
  undo->BeginAction(27441);
  m.items().RemoveIndex(0, 0, nullptr);
  undo->EndAction();  // pushes the first action out, and a with it
  ASSERT_EQ(undo->GetUndoCount(), 1);
  EXPECT_TRUE(ValueItemRecords(*undo).empty());
  // The deleted record took its back reference along.
  EXPECT_TRUE(b->GetReferences().empty());
  undo->Undo();
  ASSERT_EQ(m.items().GetCount(), 1);
  EXPECT_EQ(m.At(0), b);
  EXPECT_TRUE(b->GetReferences().empty());
}

TEST(KeptRecords, APointerAtALiveRecordIsStillClearedAndRestored) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  a->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27441);
  m.items().RemoveIndex(1, 0, nullptr);  // b, while a is in the list
  undo->EndAction();
  EXPECT_EQ(a->GetPtr(ItemRecord::colPtr), nullptr);
  EXPECT_TRUE(b->GetReferences().empty());
  undo->Undo();
  EXPECT_EQ(a->GetPtr(ItemRecord::colPtr), b);
}

TEST(KeptRecords, ARecordTakingOverReferencesLeavesThoseOfAnAlreadyRemovedRecord) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  ItemRecord* c = m.Add();
  ItemRecord* d = m.Add();
  a->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  d->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27441);
  m.items().RemoveIndex(0, 0, nullptr);  // a, kept
  undo->EndAction();
  undo->BeginAction(27446);
  c->TakeOverReferences(b);
  undo->EndAction();
  // The record in the list follows; the removed one keeps its target.
  EXPECT_EQ(d->GetPtr(ItemRecord::colPtr), c);
  EXPECT_EQ(a->GetPtr(ItemRecord::colPtr), b);
  EXPECT_NE(b->FindReference(a, ItemRecord::colPtr), nullptr);
  EXPECT_EQ(b->FindReference(d, ItemRecord::colPtr), nullptr);
  const std::vector<CTvxRecord*> written = ValueItemRecords(*undo);
  EXPECT_EQ(std::count(written.begin(), written.end(), a), 0);
  EXPECT_EQ(std::count(written.begin(), written.end(), d), 1);
}

// ---- records deleted outside the undo list's keeping

namespace {
// How a record leaves its list while the undo list does not keep it.
enum class Removal { noActionOpen, suppressed };

void RemoveUnkept(CTvxUndoList* undo, CTvxRecordList& list, int index, Removal how) {
  if (how == Removal::noActionOpen) {
    list.RemoveIndex(index, 0, nullptr);
    return;
  }
  // As the calculate command does: an action may be open, but nothing is recorded.
  CTvxUndoActionScope action(undo, 27441);
  CTvxUndoSuppression quiet(undo);
  list.RemoveIndex(index, 0, nullptr);
}
}  // namespace

// An action edits a value of a record, points a pointer away from it and
// inserts into its child list; the record is then deleted outside any kept
// removal. Undo and redo must leave it alone (AddressSanitizer watches) and
// still restore what lives on.
TEST(DeletedRecords, UndoAfterARemovalOutsideTheUndoListTouchesNothingFreed) {
  for (Removal how : {Removal::noActionOpen, Removal::suppressed}) {
    Model m;
    ItemRecord* survivor = m.Add();
    ItemRecord* gone = m.Add();
    auto* owner = new OwnerRecord;  // a record with a child list of its own
    m.items().Append(owner, 0, nullptr);
    survivor->StorePtr(gone, ItemRecord::colPtr);
    CTvxUndoList* undo = m.doc.GetUndoList();

    undo->BeginAction(27446);
    gone->SetInt(7, 0, nullptr, ItemRecord::colInt);
    survivor->SetInt(3, 0, nullptr, ItemRecord::colInt);
    survivor->SetPtr(nullptr, 0, nullptr, ItemRecord::colPtr);  // its old target is `gone`
    owner->m_pItems->Append(nullptr, 0, nullptr);               // an insertion into the owner's list
    undo->EndAction();
    ASSERT_EQ(undo->GetUndoCount(), 1);

    RemoveUnkept(undo, m.items(), 2, how);  // the owner, its list with it
    RemoveUnkept(undo, m.items(), 1, how);  // `gone`
    ASSERT_EQ(m.items().GetCount(), 1);

    undo->Undo();
    EXPECT_EQ(survivor->m_int, 0);
    EXPECT_EQ(survivor->GetPtr(ItemRecord::colPtr), nullptr);  // its target is gone for good
    EXPECT_EQ(m.items().GetCount(), 1);
    ASSERT_TRUE(undo->CanRedo());
    undo->Redo();
    EXPECT_EQ(survivor->m_int, 3);
    undo->Undo();
    EXPECT_EQ(survivor->m_int, 0);
  }
}

// A kept removal whose list goes away with its owner keeps its record until
// the item goes, and puts nothing back.
TEST(DeletedRecords, AKeptRemovalFromAListThatWentAwayRestoresNothing) {
  Model m;
  auto* owner = new OwnerRecord;
  m.items().Append(owner, 0, nullptr);
  owner->m_pItems->Append(nullptr, 0, nullptr);
  CTvxUndoList* undo = m.doc.GetUndoList();
  undo->BeginAction(27441);
  owner->m_pItems->RemoveIndex(0, 0, nullptr);  // kept by the item
  undo->EndAction();
  m.items().RemoveIndex(0, 0, nullptr);  // the owner and its list, not kept
  undo->Undo();
  EXPECT_EQ(m.items().GetCount(), 0);
  EXPECT_FALSE(undo->CanRedo());
}
