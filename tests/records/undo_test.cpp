// Undo and redo: actions, stacks, counters and the items of every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {

// A record with double and time columns, which no registration helper makes.
class WideRecord : public CTvxRecord {
  TVX_DECLARE_SERIAL(WideRecord)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    // Column infos find a member by its distance from the start of the CTvxRecord part. The cast
    // to the base comes first, so the distance also holds if that part does not begin where the
    // object does.
    auto offset = [this](const void* member) {
      return static_cast<const char*>(member) - reinterpret_cast<const char*>(static_cast<CTvxRecord*>(this));
    };
    // The column numbers 0 and 1 given here are the ones that StoreDouble and StoreTime are called
    // with further down.
    dx.m_pInfo->AddColumn(0, new CTvxColInfo(TVX_COL_DOUBLE, 0, 0, offset(&m_double)));
    dx.m_pInfo->AddColumn(1, new CTvxColInfo(TVX_COL_TIME, 0, 0, offset(&m_time)));
  }
  double m_double = 0;
  CTime m_time;
};
TVX_IMPLEMENT_SERIAL(WideRecord, CTvxRecord, VERSIONABLE_SCHEMA | 510)

// Logs the undo hook.
std::vector<int> g_undoKinds;
// The log is a global shared by all objects of this class, so a test has to clear it before the
// step it wants to observe.
class HookedItem : public ItemRecord {
 public:
  void OnUndo(CTvxUndoItem*, int kind) override { g_undoKinds.push_back(kind); }
};

struct UndoModel : Model {
  CTvxUndoList& undo() { return *doc.GetUndoList(); }
  // Runs the change inside one action of its own. A change that records nothing leaves no action
  // behind, so the number of calls is not always the number of undo steps.
  void Act(const std::function<void()>& change, UINT name = 27446) {
    undo().BeginAction(name);
    change();
    undo().EndAction();
  }
};

}  // namespace

TEST(UndoActions, EmptyActionLeavesTheStacks) {
  UndoModel m;
  ItemRecord* r = m.Add();
  m.Act([&] { r->StoreInt(1, ItemRecord::colInt); });
  // Puts one action on the redo stack, which the empty action must leave there and the next real
  // one must throw away.
  m.undo().Undo();
  ASSERT_EQ(m.undo().GetRedoCount(), 1);
  m.Act([] {});
  EXPECT_EQ(m.undo().GetUndoCount(), 0);
  EXPECT_EQ(m.undo().GetRedoCount(), 1);
  m.Act([&] { r->StoreInt(2, ItemRecord::colInt); });
  EXPECT_EQ(m.undo().GetUndoCount(), 1);
  EXPECT_EQ(m.undo().GetRedoCount(), 0);
  EXPECT_EQ(m.undo().GetUndoNameId(), 27446u);
  // An empty stack answers with the name 0.
  EXPECT_EQ(m.undo().GetRedoNameId(), 0u);
}

TEST(UndoActions, AtMostOneHundredActions) {
  UndoModel m;
  ItemRecord* r = m.Add();
  // One action more than the limit. Each stores a new value, so the value left after all undo
  // steps tells which action is missing.
  for (int i = 1; i <= 101; ++i) m.Act([&] { r->StoreInt(i, ItemRecord::colInt); });
  EXPECT_EQ(m.undo().GetUndoCount(), 100);
  for (int i = 0; i < 100; ++i) m.undo().Undo();
  EXPECT_FALSE(m.undo().CanUndo());
  // The oldest action (0 -> 1) was dropped.
  EXPECT_EQ(r->m_int, 1);
  EXPECT_EQ(m.undo().GetRedoCount(), 100);
}

TEST(UndoActions, UndoAndRedoOnEmptyStacksDoNothing) {
  UndoModel m;
  ItemRecord* r = m.Add();
  // Written directly, so nothing is recorded and both stacks are really empty when Undo and Redo
  // are called.
  r->m_int = 3;
  m.undo().Undo();
  m.undo().Redo();
  EXPECT_EQ(r->m_int, 3);
  EXPECT_EQ(m.undo().GetState(), CTvxUndoList::stateIdle);
  EXPECT_EQ(m.undo().GetCurrentAction(), nullptr);
}

TEST(UndoActions, ValueThenInsertionUndoneNewestFirst) {
  UndoModel m;
  ItemRecord* r = m.Add();
  m.Act(
      [&] {
        r->StoreInt(7, ItemRecord::colInt);
        m.Add();
      },
      27440);
  ASSERT_EQ(m.items().GetCount(), 2);
  // Undo takes the insertion back first and the value second, the reverse of how they were
  // recorded.
  m.undo().Undo();
  EXPECT_EQ(m.items().GetCount(), 1);
  EXPECT_EQ(r->m_int, 0);
  ASSERT_EQ(m.undo().GetRedoCount(), 1);
  // While undoing, each step puts its counterpart at the front of the redo action. The removal of
  // the new record is noted first and ends up at index 1; the value change follows and takes index
  // 0. Redo can therefore run from the front and repeats the original order.
  CTvxUndoAction* redo = m.undo().GetRedoStack().front();
  EXPECT_EQ(redo->GetNameId(), 27440u);
  ASSERT_EQ(redo->GetItemCount(), 2);
  // Newest first: the value change recorded last, the re-insertion before it.
  EXPECT_TRUE(redo->GetItems()[0]->IsKindOf(RUNTIME_CLASS(CTvxUndoChangeInt)));
  EXPECT_TRUE(redo->GetItems()[1]->IsKindOf(RUNTIME_CLASS(CTvxUndoRemoveRecord)));
  m.undo().Redo();
  EXPECT_EQ(m.items().GetCount(), 2);
  EXPECT_EQ(r->m_int, 7);
  EXPECT_EQ(m.undo().GetUndoCount(), 1);
}

TEST(UndoActions, OpeningAnActionRollsTheOpenOneBack) {
  UndoModel m;
  ItemRecord* r = m.Add();
  m.undo().BeginAction(27446);
  r->StoreInt(5, ItemRecord::colInt);
  m.Add();
  // Returns true because a new action is opened; both changes of the unfinished one are taken back
  // before that.
  EXPECT_TRUE(m.undo().BeginAction(27440));
  EXPECT_EQ(r->m_int, 0);
  EXPECT_EQ(m.items().GetCount(), 1);
  EXPECT_FALSE(m.undo().GetCurrentAction()->HasItems());
  m.undo().EndAction();
  EXPECT_FALSE(m.undo().CanUndo());
  // A rollback is not an undo step: the values 5 and the added record cannot be fetched back with
  // Redo.
  EXPECT_FALSE(m.undo().CanRedo());
}

TEST(UndoActions, CancelRollsBackWithoutTouchingTheStacks) {
  UndoModel m;
  ItemRecord* r = m.Add();
  m.Act([&] { r->StoreInt(2, ItemRecord::colInt); });
  m.undo().BeginAction(27446);
  r->StoreString("changed", ItemRecord::colString);
  m.undo().CancelAction();
  // "abc" is the text a new ItemRecord starts with; only the cancelled change is taken back, and
  // the finished action before it stays on the stack.
  EXPECT_EQ(r->m_string, "abc");
  EXPECT_EQ(m.undo().GetUndoCount(), 1);
  EXPECT_EQ(m.undo().GetRedoCount(), 0);
  EXPECT_EQ(m.undo().GetState(), CTvxUndoList::stateIdle);
}

TEST(UndoActions, LockAndSuppression) {
  UndoModel m;
  ItemRecord* r = m.Add();
  {
    CTvxUndoLock lock(&m.undo());
    // Under a lock no action is opened and the call says so with false. The EndAction that belongs
    // to it must then do nothing, so callers can keep the two calls paired.
    EXPECT_FALSE(m.undo().BeginAction(27446));
    r->StoreInt(4, ItemRecord::colInt);
    m.undo().EndAction();
  }
  EXPECT_FALSE(m.undo().IsLocked());
  EXPECT_FALSE(m.undo().CanUndo());
  m.undo().BeginAction(27446);
  {
    CTvxUndoSuppression quiet(&m.undo());
    r->StoreInt(5, ItemRecord::colInt);
    m.items().RemoveIndex(0, 0, nullptr);  // not kept: deleted at once
  }
  EXPECT_FALSE(m.undo().IsSuppressed());
  // Neither the store nor the removal reached the open action. The record was deleted by the
  // removal, so r must not be used from here on.
  EXPECT_FALSE(m.undo().GetCurrentAction()->HasItems());
  m.undo().EndAction();
  EXPECT_EQ(m.items().GetCount(), 0);
}

// A record offers its changes only while an action is open and nothing
// suppresses it: a calculation's stores with no action make no items at all,
// and what no action keeps does not come back with Undo.
TEST(UndoActions, ChangesAreOfferedOnlyWhileAnActionIsOpen) {
  UndoModel m;
  ItemRecord* r = m.Add();
  EXPECT_FALSE(r->IsUndoRecording());
  r->StoreInt(3, ItemRecord::colInt);
  m.undo().BeginAction(27446);
  EXPECT_TRUE(r->IsUndoRecording());
  {
    CTvxUndoSuppression quiet(&m.undo());
    EXPECT_FALSE(r->IsUndoRecording());
  }
  // The only one of the three stores that is recorded: the first came before the action, the last
  // comes after it.
  r->StoreInt(4, ItemRecord::colInt);
  m.undo().EndAction();
  EXPECT_FALSE(r->IsUndoRecording());
  r->StoreInt(5, ItemRecord::colInt);
  m.items().RemoveIndex(0, 0, nullptr);  // not kept: deleted at once
  // The action stays on the stack although the record it changed is deleted. The test does not
  // undo it and no longer touches r.
  ASSERT_EQ(m.undo().GetUndoCount(), 1);
  EXPECT_EQ(m.items().GetCount(), 0);
}

// The brackets are scopes: an action scope closes its action at the end, rolls
// it back when an exception leaves it or when it is cancelled, and opens none
// under a lock (what is recorded joins the action that holds the lock).
TEST(UndoScopes, ActionScopeEndsCancelsAndRollsBackOnException) {
  UndoModel m;
  ItemRecord* r = m.Add();
  {
    CTvxUndoActionScope action(&m.undo(), 27446);
    EXPECT_TRUE(action.IsOpen());
    r->StoreInt(1, ItemRecord::colInt);
  }
  EXPECT_EQ(m.undo().GetUndoCount(), 1);
  EXPECT_EQ(m.undo().GetState(), CTvxUndoList::stateIdle);
  {
    CTvxUndoActionScope action(&m.undo(), 27446);
    r->StoreInt(2, ItemRecord::colInt);
    // After the cancel the end of the scope has nothing left to close, so the count stays at 1 and
    // the value returns from 2 to 1.
    action.Cancel();
    EXPECT_FALSE(action.IsOpen());
  }
  EXPECT_EQ(r->m_int, 1);
  EXPECT_EQ(m.undo().GetUndoCount(), 1);
  // The exception destroys the scope on its way out, and with it the value and the added record
  // are taken back. Without the rollback an action would remain open for the next caller.
  EXPECT_THROW(
      {
        CTvxUndoActionScope action(&m.undo(), 27446);
        r->StoreInt(3, ItemRecord::colInt);
        m.Add();
        throw std::runtime_error("stopped");
      },
      std::runtime_error);
  EXPECT_EQ(r->m_int, 1);
  EXPECT_EQ(m.items().GetCount(), 1);
  EXPECT_EQ(m.undo().GetUndoCount(), 1);
  EXPECT_EQ(m.undo().GetCurrentAction(), nullptr);
}

TEST(UndoScopes, InnerActionsJoinTheOuterOneUnderALock) {
  UndoModel m;
  ItemRecord* r = m.Add();
  {
    CTvxUndoActionScope outer(&m.undo(), 27446);
    // The lock has to come after the outer action, because under a lock that action would not
    // open. Being declared last, it is also released first, before the outer action ends.
    CTvxUndoLock lock(&m.undo());
    EXPECT_TRUE(m.undo().IsLocked());
    {
      CTvxUndoActionScope inner(&m.undo(), 27440);
      EXPECT_FALSE(inner.IsOpen());
      // The inner scope opened nothing, so this change goes into the outer action and the name
      // 27440 does not appear on the stack.
      r->StoreInt(4, ItemRecord::colInt);
    }
    m.Add();
  }
  EXPECT_FALSE(m.undo().IsLocked());
  ASSERT_EQ(m.undo().GetUndoCount(), 1);
  EXPECT_EQ(m.undo().GetUndoNameId(), 27446u);
  m.undo().Undo();  // one step takes back both changes
  EXPECT_EQ(r->m_int, 0);
  EXPECT_EQ(m.items().GetCount(), 1);
}

TEST(UndoScopes, ScopesLowerWhatTheyRaisedOnEveryExitAndTakeNoList) {
  UndoModel m;
  // The flag is global. The test turns it to the opposite of what it finds, so it shows the change
  // and the restoring with either start value.
  const bool trackingBefore = TvxChangeTracking;
  EXPECT_THROW(
      {
        CTvxUndoLock lock(&m.undo());
        CTvxUndoSuppression quiet(&m.undo());
        CTvxChangeTrackingScope untracked(!trackingBefore);
        EXPECT_TRUE(m.undo().IsLocked());
        EXPECT_TRUE(m.undo().IsSuppressed());
        EXPECT_EQ(TvxChangeTracking, !trackingBefore);
        throw std::runtime_error("stopped");
      },
      std::runtime_error);
  EXPECT_FALSE(m.undo().IsLocked());
  EXPECT_FALSE(m.undo().IsSuppressed());
  EXPECT_EQ(TvxChangeTracking, trackingBefore);
  // All three scopes accept a null list and then do nothing, so code without a document can use
  // them unconditionally.
  CTvxUndoActionScope none(nullptr, 27446);
  CTvxUndoLock noLock(nullptr);
  CTvxUndoSuppression noSuppression(nullptr);
  EXPECT_FALSE(none.IsOpen());
}

TEST(UndoState, RestoresModifiedFlagAndCalculationStateOfTheStart) {
  UndoModel m;
  ItemRecord* r = m.Add();
  // The flag and the state are set before the action begins, since those are the values an undo
  // goes back to.
  m.doc.SetModifiedFlag(false);
  m.doc.SetCalcState(0);
  m.Act([&] { r->StoreInt(3, ItemRecord::colInt); });
  m.doc.SetCalcState(6);  // results computed in between
  m.undo().Undo();
  EXPECT_FALSE(m.doc.IsModified());
  // The state at the start was 0, so the 6 set in between does not survive the undo.
  EXPECT_EQ(m.doc.GetCalcState(), 0);
}

TEST(UndoState, NeverBringsBackResultsThatAreNotValidNow) {
  UndoModel m;
  ItemRecord* r = m.Add();
  m.doc.SetCalcState(6);
  m.Act([&] { r->StoreInt(3, ItemRecord::colInt); });
  EXPECT_EQ(m.doc.GetCalcState(), 4);  // the list keeps bit 4
  // The state at the start was 6, but only 4 is still valid now. An undo keeps what both have in
  // common: 6 & 4 = 4.
  m.undo().Undo();
  EXPECT_EQ(m.doc.GetCalcState(), 4);
  m.doc.SetCalcState(0);
  // The same holds for redo: the current state is 0, so no saved state can bring a bit back.
  m.undo().Redo();
  EXPECT_EQ(m.doc.GetCalcState(), 0);
}

TEST(UndoState, KeepsBitsThatStayValid) {
  UndoModel m;
  ItemRecord* r = m.Add();
  m.doc.SetCalcState(6);
  // Storing into the result column takes no bit away, unlike the int column above, so the state is
  // 6 before and after and 6 & 6 = 6.
  m.Act([&] { r->StoreFloat(1.0f, ItemRecord::colResult); });
  m.undo().Undo();
  EXPECT_EQ(m.doc.GetCalcState(), 6);
  EXPECT_EQ(r->m_result, 0.0f);
}

TEST(UndoItems, EveryValueKindRoundTrips) {
  UndoModel m;
  // Appended by hand because Add makes plain ItemRecords, which would not log the hook. Append
  // returns a position, from which GetAt gets the record.
  auto* r = static_cast<HookedItem*>(CTvxRecordList::GetAt(m.items().Append(new HookedItem, 0, nullptr)));
  ItemRecord* target = m.Add();
  m.Act([&] {
    r->StoreByte(9, ItemRecord::colByte);
    r->StoreBool(0, ItemRecord::colBool);
    r->StoreInt(8, ItemRecord::colInt);
    r->StoreLong(-70000, ItemRecord::colLong);
    r->StoreFloat(0.75f, ItemRecord::colFloat);
    r->StoreString("ny", ItemRecord::colString);
    r->StorePtr(target, ItemRecord::colPtr);
  });
  g_undoKinds.clear();
  m.undo().Undo();
  EXPECT_EQ(r->m_byte, 2);
  EXPECT_EQ(r->m_bool, 1);
  EXPECT_EQ(r->m_int, 0);
  EXPECT_EQ(r->m_long, 0);
  EXPECT_EQ(r->m_float, 0.0f);
  EXPECT_EQ(r->m_string, "abc");
  EXPECT_EQ(r->m_ptr.m_pTarget, nullptr);
  // Undoing the pointer also takes back the reference that the target keeps to its referrer, not
  // just the pointer itself.
  EXPECT_TRUE(target->GetReferences().empty());
  // One call for each restored value, newest first: the pointer stored last gives the leading 6
  // and the byte stored first gives the closing 1.
  EXPECT_EQ(g_undoKinds, (std::vector<int>{6, 7, 3, 5, 4, 0, 1}));
  m.undo().Redo();
  EXPECT_EQ(r->m_byte, 9);
  EXPECT_EQ(r->m_bool, 0);
  EXPECT_EQ(r->m_int, 8);
  EXPECT_EQ(r->m_long, -70000);
  EXPECT_EQ(r->m_float, 0.75f);
  EXPECT_EQ(r->m_string, "ny");
  EXPECT_EQ(r->m_ptr.m_pTarget, target);
}

TEST(UndoItems, DoubleAndTimeRoundTrip) {
  UndoModel m;
  auto* w = new WideRecord;
  CTvxRecordList list;
  // This list is not part of the model, so it needs the document before w can find an undo list to
  // offer its changes to.
  list.SetDocument(&m.doc);
  list.Append(w, 0, nullptr);
  m.Act([&] {
    w->StoreDouble(2.5, 0);
    w->StoreTime(CTime(1000), 1);
  });
  m.undo().Undo();
  EXPECT_EQ(w->m_double, 0.0);
  EXPECT_EQ(w->m_time, CTime(0));
  m.undo().Redo();
  EXPECT_EQ(w->m_double, 2.5);
  EXPECT_EQ(w->m_time, CTime(1000));
  // The list is destroyed before the model, so the undo items that point at its record are deleted
  // while the record still exists.
  m.undo().Clear();
}

TEST(UndoItems, RestoredValuesAreAnnouncedAsRestoring) {
  UndoModel m;
  ItemRecord* r = m.Add();
  m.Act([&] { r->SetInt(4, 0, nullptr, ItemRecord::colInt); });
  // Collects the columns of the changes routed to it. It ignores the destination, which is why a
  // null one is enough below.
  struct FlagWatcher : CTvxSpreadInfo {
    void RouteCellChange(CTvxDataCell& cell, CTvxDataDestination*, int) override { columns.push_back(cell.m_nColumn); }
    std::vector<int> columns;
  } watcher;
  // Connected only after the action, so the single column it reports comes from the undo and not
  // from the first change.
  watcher.SetMainSource(r);
  watcher.SetColumn(0, ItemRecord::colInt);
  watcher.SetColumnDestination(0, nullptr);
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);
  m.undo().Undo();
  EXPECT_EQ(watcher.columns, (std::vector<int>{ItemRecord::colInt}));
  // The mode is global, so it must be back at its start value once the step is over, or later
  // changes would be taken for part of it.
  EXPECT_EQ(TvxDocumentMode, TVX_MODE_NONE);
}

TEST(UndoItems, ItemClassesAndColumns) {
  UndoModel m;
  ItemRecord* r = m.Add();
  // The items are built directly on the stack, with no action and no undo, because only their
  // answers are of interest.
  CTvxUndoChangeInt value(r, ItemRecord::colInt, 1);
  EXPECT_EQ(value.GetRecordClass(), r->GetRuntimeClass());
  EXPECT_EQ(value.GetColumn(), ItemRecord::colInt);
  CTvxUndoChangePtr ptr(r, ItemRecord::colPtr, m.root);
  // A pointer item answers with the class of the record it was given as target, not with that of
  // the record holding the pointer. An insertion answers with the class of the list and has no
  // column, hence -1.
  EXPECT_EQ(ptr.GetRecordClass(), m.root->GetRuntimeClass());
  CTvxUndoInsertRecord insert(&m.items(), 0);
  EXPECT_EQ(insert.GetRecordClass(), m.items().GetRuntimeClass());
  EXPECT_EQ(insert.GetColumn(), -1);
}

TEST(UndoItems, RemovalOfSeveralRecordsComesBackInOrder) {
  UndoModel m;
  std::vector<ItemRecord*> r;
  for (int i = 0; i < 4; ++i) {
    r.push_back(m.Add());
    r.back()->m_int = i;
  }
  m.Act([&] { m.items().RemoveRange(1, 2, 0, nullptr); }, 27441);
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[0], r[3]}));
  m.undo().Undo();
  // Compares addresses, so the same records must come back, not copies, and the two middle ones in
  // their old order.
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[0], r[1], r[2], r[3]}));
  m.undo().Redo();
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[0], r[3]}));
}

TEST(UndoLifetime, ClearingDeletesKeptRecords) {
  // Counts destructor calls through a pointer. The counter is declared before the model, so it is
  // still there when records die with the model.
  struct Probe : ItemRecord {
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    int* m_deaths;
  };
  int deaths = 0;
  UndoModel m;
  m.items().Append(new Probe(&deaths), 0, nullptr);
  m.Act([&] { m.items().RemoveIndex(0, 0, nullptr); });
  // The record has left the list but lives on, owned by the undo item that would put it back.
  EXPECT_EQ(deaths, 0);
  m.undo().Clear();
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(m.undo().CanUndo());
}

// A calculation's journal: seeded runs store the columns of the records over
// and over (values, results, pointers), remove records and add new ones.
// A rollback leaves every value, pointer and the list as they were before
// the run, and a journal that ended keeps nothing of its run for the next.
namespace {

// Holds the address of the record next to its values, so a rollback that builds equal new records
// would not pass. It covers the five columns that StoreSomething writes.
struct ItemValues {
  const CTvxRecord* record;
  int intValue;
  float floatValue;
  std::string text;
  const CTvxRecord* target;
  float result;
  bool operator==(const ItemValues&) const = default;
};

std::vector<ItemValues> ValuesOf(UndoModel& m) {
  std::vector<ItemValues> values;
  for (int i = 0; i < m.items().GetCount(); ++i) {
    ItemRecord* r = m.At(i);
    values.push_back({r, r->m_int, r->m_float, r->m_string, r->m_ptr.GetTarget(), r->m_result});
  }
  return values;
}

// The value is drawn before the column, and that order belongs to the seed: another order of draws
// would give other runs. Values lie from 0 to 49, texts have 0 to 6 characters.
void StoreSomething(ItemRecord* r, UndoModel& m, std::mt19937& random) {
  const int value = static_cast<int>(random() % 50);
  switch (random() % 5) {
    case 0: r->StoreInt(value, ItemRecord::colInt); break;
    case 1: r->StoreFloat(static_cast<float>(value) * 0.5f, ItemRecord::colFloat); break;
    case 2: r->StoreString(std::string(static_cast<size_t>(value % 7), 'x'), ItemRecord::colString); break;
    case 3: r->StoreFloat(static_cast<float>(value), ItemRecord::colResult); break;
    default:
      // Every fifth value clears the pointer, and an empty list does too, which also avoids a
      // remainder by zero. With 12 records, 13 points at index 1 and 10 at nothing. A record may
      // point at itself.
      r->StorePtr(value % 5 == 0 || m.items().GetCount() == 0 ? nullptr : m.At(value % m.items().GetCount()),
                  ItemRecord::colPtr);
      break;
  }
}

// What a calculation does to the records, with no action open.
void RandomRun(UndoModel& m, std::mt19937& random, int steps) {
  // Keeps the changes away from the undo stack, as in a calculation; the journal has to notice
  // them all the same.
  CTvxUndoSuppression quiet(&m.undo());
  for (int step = 0; step < steps; ++step) {
    const int count = m.items().GetCount();
    // Of 20 equally likely draws, 16 store, 2 remove and 2 add. A removal needs at least three
    // records, so it leaves two or more; a draw that cannot be carried out adds a record instead.
    const unsigned op = random() % 20;
    if (op < 16 && count > 0) {
      StoreSomething(m.At(static_cast<int>(random() % count)), m, random);
    } else if (op < 18 && count > 2) {
      m.items().RemoveIndex(static_cast<int>(random() % count), 0, nullptr);
    } else {
      StoreSomething(m.Add(), m, random);
    }
  }
}

}  // namespace

TEST(UndoJournal, ARollBackPutsBackWhatSeededRunsChanged) {
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    UndoModel m;
    std::mt19937 random(seed);
    // The setup runs before any journal and outside any action, so it belongs to the starting
    // point and is never rolled back.
    for (int i = 0; i < 12; ++i) StoreSomething(m.Add(), m, random);
    // A completed run, whose journal goes.
    m.undo().BeginJournal();
    RandomRun(m, random, 400);
    m.undo().EndJournal();
    // Taken after the first run, so the rollback has to stop here and not at the values from
    // before that run.
    const std::vector<ItemValues> before = ValuesOf(m);
    // The next run does not complete: the journal must have kept the first
    // change of every column, also of columns the run before changed.
    m.undo().BeginJournal();
    RandomRun(m, random, 400);
    // Makes sure that the second run changed something; otherwise the comparison after the
    // rollback would prove nothing.
    ASSERT_NE(ValuesOf(m), before) << "seed " << seed;
    m.undo().RollBackJournal();
    // Records removed during the run must be back at their old addresses and positions, and the
    // ones it added must be gone.
    EXPECT_EQ(ValuesOf(m), before) << "seed " << seed;
    // The journal works beside the undo stack: neither the completed run nor the one rolled back
    // leaves an action there.
    EXPECT_EQ(m.undo().GetUndoCount(), 0);
  }
}
