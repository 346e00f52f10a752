// Record lists: insertion, removal, the cached position, sorting, lookup and
// their notices.
#include <gtest/gtest.h>

#include "platform/core/services.h"
#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {

// Row notices of a list, and the list-changed calls every view hears.
class RowWatcher : public CTvxSpreadInfo {
 public:
  // Row notices and list-changed calls go into one log, so their order can be checked against each
  // other. The log is borrowed and must outlive the watcher, which is why tests declare it first.
  RowWatcher(CTvxDataSource* source, std::vector<std::string>* log) : m_log(log) {
    SetMainSource(source);
    SetColumn(0, ItemRecord::colInt);
    SetColumnDestination(0, nullptr);
    SetOwnDestination(new LogDestination(log, "rows", this));
  }
  void OnListChanged(CTvxRecordList*, bool inserted) override {
    m_log->push_back(inserted ? "changed:ins" : "changed:rem");
  }

 private:
  std::vector<std::string>* m_log;
};

class ScriptedBox : public ITvxMessageBoxService {
 public:
  // Answers at once with IDOK and keeps the text, so no dialog holds up the test run.
  int ShowMessageBox(const std::string& text, UINT, UINT) override {
    texts.push_back(text);
    return IDOK;
  }
  std::vector<std::string> texts;
};

}  // namespace

TEST(ListCache, FollowsInsertionsAndRemovals) {
  Model m;
  m.Add();
  EXPECT_EQ(m.items().GetCachedIndex(), 0);
  EXPECT_EQ(m.items().GetCachedPosition(), m.items().GetHeadPosition());
  for (int i = 0; i < 4; ++i) m.Add();
  // There are five records here. Inserting before 3 leaves the cache on the new record at 3, and
  // inserting after 1 puts the next new one at 2 and the cache with it.
  TvxPosition pos = m.items().InsertBeforeIndex(3, nullptr, 0, nullptr);
  EXPECT_EQ(m.items().GetCachedIndex(), 3);
  EXPECT_EQ(m.items().GetCachedPosition(), pos);
  EXPECT_EQ(m.items().IndexOfPosition(pos), 3);
  m.items().InsertAfterIndex(1, nullptr, 0, nullptr);
  EXPECT_EQ(m.items().GetCachedIndex(), 2);
  // Removing the cached record moves the cache to the head.
  m.items().RemoveIndex(2, 0, nullptr);
  EXPECT_EQ(m.items().GetCachedIndex(), 0);
  EXPECT_EQ(m.items().GetCachedPosition(), m.items().GetHeadPosition());
  // Removing below the cached index shifts it down.
  TvxPosition second = m.items().FindIndex(1);
  // FindIndex moves the cache, here to 4. Removing the record at 1 shifts the cached record to 3,
  // so the cached index has to drop by one or it would no longer fit the cached position.
  m.items().FindIndex(4);
  m.items().RemoveAtPosition(second, 0, nullptr);
  EXPECT_EQ(m.items().GetCachedIndex(), 3);
  EXPECT_EQ(m.items().GetRecord(3), CTvxRecordList::GetAt(m.items().GetCachedPosition()));
}

TEST(ListCache, OutOfRangeIndexesAnswerNullAndKeepTheCache) {
  Model m;
  for (int i = 0; i < 3; ++i) m.Add();
  m.items().FindIndex(1);
  // Three records make 0 to 2 the valid indexes, and -1 and 3 are the nearest misses on either
  // side. The cache stays at 1, where the successful lookup put it.
  EXPECT_EQ(m.items().FindIndex(-1), nullptr);
  EXPECT_EQ(m.items().FindIndex(3), nullptr);
  EXPECT_EQ(m.items().GetCachedIndex(), 1);
  EXPECT_EQ(m.items().GetRecord(3), nullptr);
}

TEST(ListCache, WalksReachEveryIndex) {
  Model m;
  std::vector<CTvxRecord*> added;
  for (int i = 0; i < 9; ++i) added.push_back(m.Add());
  // The order mixes long jumps with short steps both ways, such as 8 to 0, 4 to 5 and 5 to 3, so
  // that a cached index and position that had drifted apart would yield a wrong record.
  for (int i : {8, 0, 4, 5, 3, 7, 1}) EXPECT_EQ(m.items().GetRecord(i), added[static_cast<size_t>(i)]) << i;
}

TEST(ListInsert, PlacesAndIndexesAsAsked) {
  Model m;
  ItemRecord* a = m.Add();
  m.items().InsertHead(nullptr, 0, nullptr);
  CTvxRecord* head = m.items().GetRecord(0);
  // The list is head, a at this point, so mid goes between them. Add with true then appends tail,
  // and Add with false puts front first, which moves mid from index 1 to 2.
  CTvxRecord* mid = m.items().InsertAt(1, true, 0, nullptr);
  CTvxRecord* tail = m.items().Add(true, 0, nullptr);
  CTvxRecord* front = m.items().Add(false, 0, nullptr);
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{front, head, mid, a, tail}));
  EXPECT_EQ(mid->GetParentList(), &m.items());
  EXPECT_EQ(mid->GetDocument(), &m.doc);
  EXPECT_EQ(mid->GetOwnerRecord(), m.root);
  EXPECT_EQ(mid->GetIndex(), 2);
  EXPECT_EQ(m.items().IndexOf(tail), 4);
}

TEST(ListInsert, NoticesAndDocumentState) {
  Model m;
  std::vector<std::string> log;
  RowWatcher watcher(&m.items(), &log);
  m.doc.SetCalcState(6);
  m.doc.SetModifiedFlag(false);
  m.doc.messages.clear();
  m.Add();
  m.items().InsertBeforeIndex(0, nullptr, 0, nullptr);
  // Both records land in row 0: the first is appended to an empty list, the second placed before
  // it. The row notice comes ahead of the list-changed call each time.
  EXPECT_EQ(log, (std::vector<std::string>{"rows:ins:0:1", "changed:ins", "rows:ins:0:2", "changed:ins"}));
  EXPECT_TRUE(m.doc.IsModified());
  EXPECT_EQ(m.doc.GetCalcState(), 4);
  ASSERT_FALSE(m.doc.messages.empty());
  EXPECT_EQ(m.doc.messages.back().message, 0x802du);
  EXPECT_EQ(m.doc.messages.back().wParam, 1u);
}

struct IndexedInsertCase {
  int index;
  bool before;
  const char* notice;  // row and how of the insertion notice
};

class IndexedInsert : public ::testing::TestWithParam<IndexedInsertCase> {};

TEST_P(IndexedInsert, ReportsTheRowAndHowItWasPlaced) {
  const IndexedInsertCase& c = GetParam();
  Model m;
  for (int i = 0; i < 3; ++i) m.Add();
  std::vector<std::string> log;
  RowWatcher watcher(&m.items(), &log);
  m.items().InsertAt(c.index, c.before, 0, nullptr);
  ASSERT_FALSE(log.empty());
  // The first entry alone is compared, since the list-changed call follows in the same log. The
  // notice carries the row the new record gets, not the index asked for: after index 1 means row
  // 2.
  EXPECT_EQ(log.front(), c.notice);
}

// Three records at rows 0, 1 and 2; how: 1 appended, 2 before, 3 after.
INSTANTIATE_TEST_SUITE_P(Cases, IndexedInsert,
                         ::testing::Values(IndexedInsertCase{0, true, "rows:ins:0:2"},
                                           IndexedInsertCase{2, true, "rows:ins:2:2"},
                                           IndexedInsertCase{0, false, "rows:ins:1:3"},
                                           IndexedInsertCase{1, false, "rows:ins:2:3"},
                                           IndexedInsertCase{2, false, "rows:ins:3:3"},  // after the last row
                                           IndexedInsertCase{3, false, "rows:ins:3:1"},  // beyond: appended
                                           IndexedInsertCase{3, true, "rows:ins:3:1"}));

TEST(ListInsert, WithChangeTrackingOffMarksNothing) {
  Model m;
  std::vector<std::string> log;
  RowWatcher watcher(&m.items(), &log);
  m.doc.SetCalcState(6);
  m.doc.SetModifiedFlag(false);
  m.doc.messages.clear();
  // The switch is global, so it is turned on again before the checks. With it off, the calculation
  // state stays 6, where an insertion with tracking on brings it to 4.
  TvxChangeTracking = false;
  m.Add();
  m.items().RemoveIndex(0, 0, nullptr);
  TvxChangeTracking = true;
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(m.doc.IsModified());
  EXPECT_EQ(m.doc.GetCalcState(), 6);
  EXPECT_TRUE(m.doc.messages.empty());
}

TEST(ListInsert, CanInsertRespectsTheMaximum) {
  Model m;
  m.items().SetMaxCount(2);
  EXPECT_TRUE(m.items().CanInsert(0));
  m.Add();
  m.Add();
  // Two records fill the list up to its maximum. The limit stops insertion alone; removal is still
  // allowed, though not at index 5, where there is no record.
  EXPECT_FALSE(m.items().CanInsert(0));
  EXPECT_TRUE(m.items().CanRemove(0));
  EXPECT_TRUE(m.items().CanRemoveAt(1));
  EXPECT_FALSE(m.items().CanRemoveAt(5));
}

TEST(ListRemove, RemoveAllSendsOneRangeNotice) {
  Model m;
  for (int i = 0; i < 3; ++i) m.Add();
  std::vector<std::string> log;
  RowWatcher watcher(&m.items(), &log);
  m.items().RemoveAll(0x20, nullptr);
  EXPECT_EQ(m.items().GetCount(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"rows:rem:0:3", "changed:rem"}));
  // An empty list has a null cached position but a cached index of 0, so the index alone does not
  // tell whether a record is cached.
  EXPECT_EQ(m.items().GetCachedPosition(), nullptr);
  EXPECT_EQ(m.items().GetCachedIndex(), 0);
}

namespace {
// Remembers the flags of every removal across the records' deletion.
std::vector<DWORD> g_removals;
class LoggedItem : public ItemRecord {
 public:
  // Each record is asked before it is removed and sees the flags of that removal, which makes this
  // a place to log them.
  bool CanBeRemoved(int index, DWORD flags, CObject* sender) override {
    g_removals.push_back(flags);
    return ItemRecord::CanBeRemoved(index, flags, sender);
  }
};
}  // namespace

TEST(ListRemove, RemovalPassesCarryTheMoreFollowFlag) {
  Model m;
  for (int i = 0; i < 3; ++i) m.items().Append(new LoggedItem, 0, nullptr);
  g_removals.clear();
  m.items().RemoveAll(0x20, nullptr);
  // 0x400000 is added to the caller's 0x20 for each record but the last, giving 0x400020 twice and
  // then plain 0x20. Its absence marks the end of the pass, for a range as well as for the whole
  // list.
  EXPECT_EQ(g_removals, (std::vector<DWORD>{0x400020, 0x400020, 0x20}));
  for (int i = 0; i < 4; ++i) m.items().Append(new LoggedItem, 0, nullptr);
  g_removals.clear();
  m.items().RemoveIndexRange(1, 2, 0, nullptr);
  EXPECT_EQ(g_removals, (std::vector<DWORD>{0x400000, 0}));
  EXPECT_EQ(m.items().GetCount(), 2);
}

TEST(ListRemove, RemoveAllWithARefusingRecordEnds) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* stays = m.Add();
  m.Add();
  stays->refuseRemoval = true;
  std::vector<std::string> log;
  RowWatcher watcher(&m.items(), &log);
  a->m_int = 1;
  m.items().RemoveAll(0, nullptr);
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{stays}));
  // The refusing record splits the removal into two ranges. The second is counted after the first
  // has gone: the third record started at row 2 but is reported at row 1.
  EXPECT_EQ(log, (std::vector<std::string>{"rows:rem:0:1", "changed:rem", "rows:rem:1:1", "changed:rem"}));
  // Asked again, it still refuses and nothing loops.
  m.items().RemoveAll(0, nullptr);
  EXPECT_EQ(m.items().GetCount(), 1);
  // Lifted so that nothing refuses removal when the model is torn down.
  stays->refuseRemoval = false;
}

TEST(ListRemove, RangeFromTheMiddleAndBulkMessages) {
  Model m;
  std::vector<ItemRecord*> r;
  for (int i = 0; i < 5; ++i) r.push_back(m.Add());
  std::vector<std::string> log;
  RowWatcher watcher(&m.items(), &log);
  m.doc.messages.clear();
  m.items().RemoveRange(1, 3, 0, nullptr);
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[0], r[4]}));
  EXPECT_EQ(log.front(), "rows:rem:1:3");
  ASSERT_GE(m.doc.messages.size(), 2u);
  EXPECT_EQ(m.doc.messages.front().message, 0x802cu);
  EXPECT_EQ(m.doc.messages.front().wParam, 1u);
  EXPECT_EQ(m.doc.messages.front().lParam, 8);
  EXPECT_EQ(m.doc.messages.back().message, 0x802bu);
  m.items().RemoveAt(0, 0, nullptr);
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[4]}));
}

TEST(ListRemove, OwnerHearsAboutRemovalsOfCheckedRecords) {
  Model m;
  auto* checked = new CheckedRecord;
  m.items().Append(checked, 0, nullptr);
  // Drops what the insertion may have reported. The removal then reaches the owner as one call
  // with both bits set, 0x3000000, and not as two calls.
  m.root->ownerCodes.clear();
  m.items().RemoveIndex(0, 0, nullptr);
  EXPECT_EQ(m.root->ownerCodes, (std::vector<DWORD>{0x1000000u | 0x2000000u}));
}

TEST(ListSort, AscendingIsStable) {
  Model m;
  std::vector<ItemRecord*> r;
  const int keys[] = {3, 1, 2, 1, 3};
  for (int k : keys) {
    r.push_back(m.Add());
    r.back()->m_int = k;
  }
  std::vector<std::string> log;
  RowWatcher watcher(&m.items(), &log);
  m.items().Sort(ItemRecord::colInt, true);
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[1], r[3], r[2], r[0], r[4]}));
  EXPECT_EQ(log, (std::vector<std::string>{"rows:sorted"}));
  m.items().Sort(ItemRecord::colInt, false);
  // Descending is not the ascending result reversed: records with equal keys keep their relative
  // order, r[0] before r[4] and r[1] before r[3].
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[0], r[4], r[2], r[1], r[3]}));
}

TEST(ListSort, SecondColumnOrdersOnlyWithinRuns) {
  Model m;
  struct Row {
    int a;
    const char* b;
  };
  const Row rows[] = {{2, "b"}, {1, "z"}, {2, "a"}, {1, "y"}, {2, "a"}};
  std::vector<ItemRecord*> r;
  for (const Row& row : rows) {
    r.push_back(m.Add());
    r.back()->m_int = row.a;
    r.back()->m_string = row.b;
  }
  m.items().SortByColumns({ItemRecord::colInt, ItemRecord::colString}, {true, false});
  // The first column ascending gives the runs r[1], r[3] and r[0], r[2], r[4]. The second,
  // descending, sorts inside them: "z" before "y", and "b" before the two "a" rows, which keep
  // their order.
  EXPECT_EQ(m.items().GetRecords(), (std::vector<CTvxRecord*>{r[1], r[3], r[0], r[2], r[4]}));
}

TEST(ListSort, CompareByKind) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  ItemRecord* c = m.Add();
  a->m_byte = 200;
  b->m_byte = 3;
  // Bytes compare as unsigned values: read as signed, 200 would be -56 and come before 3.
  EXPECT_EQ(CTvxRecordList::CompareRecords(a, b, ItemRecord::colByte), 1);
  a->m_float = -0.5f;
  b->m_float = 0.25f;
  // The values differ by less than one, so a difference cut down to an integer would wrongly make
  // them equal.
  EXPECT_EQ(CTvxRecordList::CompareRecords(a, b, ItemRecord::colFloat), -1);
  a->m_string = "abc";
  b->m_string = "abc";
  EXPECT_EQ(CTvxRecordList::CompareRecords(a, b, ItemRecord::colString), 0);
  // Pointers by the index of their target; no target first.
  a->StorePtr(c, ItemRecord::colPtr);
  b->StorePtr(a, ItemRecord::colPtr);
  // a points at c in row 2 and b points at a in row 0, so a compares greater. c has no target and
  // comes before a.
  EXPECT_EQ(CTvxRecordList::CompareRecords(a, b, ItemRecord::colPtr), 1);
  EXPECT_EQ(CTvxRecordList::CompareRecords(c, a, ItemRecord::colPtr), -1);
  EXPECT_EQ(CTvxRecordList::CompareRecords(c, c, ItemRecord::colPtr), 0);
}

TEST(ListFind, ByIntPointerAndText) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  ItemRecord* c = m.Add();
  a->m_int = 5;
  c->m_int = 5;
  b->m_name = "Bjelke";
  c->StorePtr(b, ItemRecord::colPtr);
  TvxPosition pos = m.items().FindByInt(ItemRecord::colInt, 5, nullptr);
  EXPECT_EQ(CTvxRecordList::GetAt(pos), a);
  // The position of the last hit goes back in as the start, and the search goes on behind it.
  // Starting at the hit itself would find a again without end.
  pos = m.items().FindByInt(ItemRecord::colInt, 5, pos);
  EXPECT_EQ(CTvxRecordList::GetAt(pos), c);
  EXPECT_EQ(m.items().FindByInt(ItemRecord::colInt, 5, pos), nullptr);
  TvxPosition p = nullptr;
  // p is both input and output: null starts at the head, and the call leaves it at the position of
  // the record found.
  EXPECT_EQ(m.items().FindRecordByPtr(ItemRecord::colPtr, b, p), c);
  EXPECT_EQ(p, m.items().FindIndex(2));
  EXPECT_EQ(m.items().FindByText(ItemRecord::colName, "bjelke", nullptr, true), nullptr);
  EXPECT_EQ(CTvxRecordList::GetAt(m.items().FindByText(ItemRecord::colName, "bjelke", nullptr, false)), b);
}

// Ignoring case folds the Norwegian and the other accented letters too.
TEST(ListFind, TextIgnoringCaseFoldsTheAccentedLetters) {
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  ItemRecord* c = m.Add();
  a->m_name = "ærfugl";
  b->m_name = "Søyle Å";
  c->m_name = "Éé";
  auto find = [&](const char* text, bool caseSensitive) {
    TvxPosition pos = m.items().FindByText(ItemRecord::colName, text, nullptr, caseSensitive);
    return pos ? CTvxRecordList::GetAt(pos) : nullptr;
  };
  EXPECT_EQ(find("Ærfugl", false), a);
  EXPECT_EQ(find("ÆRFUGL", false), a);
  EXPECT_EQ(find("SØYLE å", false), b);
  EXPECT_EQ(find("éÉ", false), c);
  EXPECT_EQ(find("Ærfugl", true), nullptr);
  // Folding changes case and nothing else: Æ must not be reduced to E, or this search would find
  // the first record.
  EXPECT_EQ(find("Erfugl", false), nullptr);
}

TEST(ListNames, UniqueUnlessAnotherRecordHasIt) {
  ScriptedBox box;
  ITvxMessageBoxService* previous = TvxSetMessageBoxService(&box);
  Model m;
  ItemRecord* a = m.Add();
  ItemRecord* b = m.Add();
  a->m_name = "S1";
  b->m_name = "S2";
  // a already has this name itself. The record asking is left out of the comparison, or keeping
  // its own name would count as a clash.
  EXPECT_TRUE(m.items().IsNameUnique(a, ItemRecord::colName, "S1"));
  EXPECT_TRUE(box.texts.empty());
  EXPECT_FALSE(m.items().IsNameUnique(a, ItemRecord::colName, "S2"));
  EXPECT_EQ(box.texts, (std::vector<std::string>{"Dette navnet er allerede i bruk"}));
  // box is local, so the previous service has to be back before it is destroyed. The checks above
  // are EXPECT and not ASSERT, so a failure does not return early and skip this line.
  TvxSetMessageBoxService(previous);
}

TEST(ListSelect, ReachesEveryOtherListener) {
  Model m;
  m.Add();
  std::vector<std::string> log;
  RowWatcher a(&m.items(), &log), b(&m.items(), &log);
  m.items().Select(0, 1, true, false, true, &a);
  // Both watchers write to the same log under the same name, so a single entry shows that the
  // sender, a, was passed over and b was told.
  EXPECT_EQ(log, (std::vector<std::string>{"rows:sel:0:5"}));
}

TEST(ListLifetime, DeletingAListDeletesItsRecordsAndTellsItsViews) {
  auto* list = new CTvxRecordList;
  auto* r = new ItemRecord;
  list->Append(r, 0, nullptr);
  CTvxSpreadInfo rowView, listView;
  rowView.SetMainSource(r);
  listView.SetMainSource(list);
  // The views are still alive at this point and must not keep pointers to deleted objects. rowView
  // watches the record and not the list, so its null source shows that the record was taken down
  // too.
  delete list;
  EXPECT_EQ(rowView.GetRowSource(), nullptr);
  EXPECT_EQ(listView.GetRowSource(), nullptr);
}
