// Presentation descriptors: the kinds of view column, typed cell access,
// listening and routing, sources that go away or are replaced, and ranges.
#include <gtest/gtest.h>

#include <memory>

#include "framework/records/spread_info.h"
#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {

// A spread info whose cells without a pointer target come from a spare record.
class SupplyingInfo : public CTvxSpreadInfo {
 public:
  // The same spare is given for every column and row; while it is null, nothing is supplied.
  CTvxRecord* GetSubRecord(int, CTvxRecord*) override { return spare; }
  CTvxRecord* spare = nullptr;
};

// Windows that record the messages they get.
class RecordingWindows : public ITvxSpreadWindowService {
 public:
  // Installs itself as the window service and remembers the one before, which the destructor puts
  // back. Tests declare this object ahead of their infos, so that it is destroyed after them and
  // still serves while they shut down.
  RecordingWindows() { previous = TvxSetSpreadWindowService(this); }
  ~RecordingWindows() override { TvxSetSpreadWindowService(previous); }
  // Only child has another owner; every other window, null included, is its own.
  CWnd* GetOwningWindow(CWnd* window) override { return window == child ? parent : window; }
  std::intptr_t SendMessage(CWnd* window, UINT message, std::uintptr_t, std::intptr_t lParam) override {
    messages.push_back({window, message});
    // What lParam points to depends on the message, so it is cast only once the message is known.
    if (message == TVX_MSG_DISCONNECT_SOURCE)
      lastSource = reinterpret_cast<CTvxDisconnectSourceData*>(lParam)->m_pSource;
    if (message == TVX_MSG_REPLACE_MAIN_SOURCE) lastKey = reinterpret_cast<CTvxReplaceMainSourceData*>(lParam)->m_nKey;
    return answer;
  }
  struct Message {
    CWnd* window;
    UINT message;
  };
  std::vector<Message> messages;
  CTvxDataSource* lastSource = nullptr;
  int lastKey = -1;
  std::intptr_t answer = 0;
  // These pointers are made from plain numbers and serve as identities to compare; they must not
  // be dereferenced.
  CWnd* child = reinterpret_cast<CWnd*>(0x10);
  CWnd* parent = reinterpret_cast<CWnd*>(0x20);
  ITvxSpreadWindowService* previous;
};

CWnd* FakeWindow(std::uintptr_t n) { return reinterpret_cast<CWnd*>(n); }

}  // namespace

// ---------------------------------------------------------------------------
// Kinds of view column

TEST(SpreadColumns, EveryKindReadsItsCell) {
  Model targets;
  ItemRecord* t0 = targets.Add();
  ItemRecord* t1 = targets.Add();
  t0->m_int = 7;
  t1->m_int = 8;
  Model rows;
  ItemRecord* r0 = rows.Add();
  ItemRecord* r1 = rows.Add();
  r0->m_int = 1;
  r1->m_int = 2;
  // r0 points at the second target, while r1 keeps a null pointer, so each pointer column below
  // meets one row with a target and one without.
  r0->StorePtr(t1, ItemRecord::colPtr);
  ItemRecord fixed;
  fixed.m_int = 42;
  ItemRecord spare;
  spare.m_int = 99;

  SupplyingInfo info;
  info.spare = &spare;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colInt);                                           // the row record
  info.SetColumn(1, ItemRecord::colPtr, TVX_SUB_POINTER_INDEX, &targets.items());  // pointer as index
  info.SetColumn(2, ItemRecord::colPtr, ItemRecord::colInt, &targets.items());     // through the pointer
  info.SetColumnOfSource(3, ItemRecord::colInt, &fixed);                           // a fixed record
  info.SetColumn(4, -1, ItemRecord::colInt);                                       // supplied by GetSubRecord

  struct Case {
    int viewColumn;
    int row;
    int expected;
  };
  // Pointer indexes count from 1: t1 is the second target, so view column 1 reads 2 in row 0, and
  // 0 in row 1 where the pointer is null. View column 2 reads t1's 8 in row 0 and falls back to
  // the spare's 99 in row 1. View column 3 gives 42 whatever the row.
  const Case cases[] = {{0, 0, 1},  {0, 1, 2},  {1, 0, 2},  {1, 1, 0}, {2, 0, 8},
                        {2, 1, 99}, {3, 0, 42}, {3, 1, 42}, {4, 1, 99}};
  for (const Case& c : cases) {
    // No case expects -1, so a read that leaves v alone is caught.
    int v = -1;
    EXPECT_TRUE(info.GetInt(v, c.viewColumn, c.row)) << c.viewColumn << "," << c.row;
    EXPECT_EQ(v, c.expected) << c.viewColumn << "," << c.row;
  }
  int v = 0;
  EXPECT_FALSE(info.GetInt(v, 0, 2));  // no such row
  EXPECT_FALSE(info.GetInt(v, 9, 0));  // no such view column
  // A column read through a pointer reports the column of the target, but an index column reports
  // the pointer column itself.
  EXPECT_EQ(info.GetRecordColumn(2), ItemRecord::colInt);
  EXPECT_EQ(info.GetRecordColumn(1), ItemRecord::colPtr);
  EXPECT_TRUE(info.IsIndexPointerColumn(1));
  EXPECT_FALSE(info.IsIndexPointerColumn(2));
}

TEST(SpreadColumns, SubRecordFlagOnlyWhenGetSubRecordSupplied) {
  Model rows;
  rows.Add();
  ItemRecord spare;
  SupplyingInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colInt);
  info.SetColumn(1, ItemRecord::colPtr, ItemRecord::colInt);
  int column = 0;
  info.GetCellRecord(0, 0, column);
  // The flag tells about the latest GetCellRecord call. A cell of the row record leaves it false,
  // and so does a cell for which GetSubRecord gave null.
  EXPECT_FALSE(info.WasSubRecordSupplied());
  EXPECT_EQ(info.GetCellRecord(1, 0, column), nullptr);  // no target, nothing supplied
  EXPECT_FALSE(info.WasSubRecordSupplied());
  info.spare = &spare;
  EXPECT_EQ(info.GetCellRecord(1, 0, column), &spare);
  EXPECT_TRUE(info.WasSubRecordSupplied());
}

TEST(SpreadColumns, PointerByIndexSetsClearsAndRefusesIndexesOutsideTheList) {
  Model targets;
  targets.Add();
  ItemRecord* second = targets.Add();
  Model rows;
  ItemRecord* row = rows.Add();
  CTvxSpreadInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colPtr, TVX_SUB_POINTER_INDEX, &targets.items());

  struct Case {
    int value;
    bool answer;
    ItemRecord* target;
  };
  // Span "3" of a two-span list is refused and the old pointer kept; 0 clears it.
  const Case cases[] = {{2, true, second},   {0, true, nullptr}, {2, true, second},  {3, false, second},
                        {-1, false, second}, {0, true, nullptr}, {5, false, nullptr}};
  // All cases write to the same row, so their order matters: each starts from the pointer the
  // previous one left. Value 2 picks the second target; the last case, 5, is refused after 0 has
  // cleared the pointer, so the pointer stays null.
  for (const Case& c : cases) {
    EXPECT_EQ(info.SetInt(c.value, 0, nullptr, 0, 0), c.answer) << c.value;
    EXPECT_EQ(row->m_ptr.m_pTarget, c.target) << c.value;
  }
}

TEST(SpreadColumns, TypedWritesGoThroughTheRecordsSetOperation) {
  Model rows;
  ItemRecord* row = rows.Add();
  CTvxSpreadInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colByte);
  info.SetColumn(1, ItemRecord::colBool);
  info.SetColumn(2, ItemRecord::colLong);
  info.SetColumn(3, ItemRecord::colFloat);
  info.SetColumn(4, ItemRecord::colString);
  EXPECT_TRUE(info.SetByte(9, 0x800, nullptr, 0, 0));
  EXPECT_TRUE(info.SetBool(0, 0x800, nullptr, 1, 0));
  EXPECT_TRUE(info.SetLong(-5, 0x800, nullptr, 2, 0));
  EXPECT_TRUE(info.SetFloat(0.5f, 0x800, nullptr, 3, 0));
  EXPECT_TRUE(info.SetString("tekst", 0x800, nullptr, 4, 0));
  EXPECT_EQ(row->m_byte, 9);
  EXPECT_EQ(row->m_bool, 0);
  EXPECT_EQ(row->m_long, -5);
  EXPECT_FLOAT_EQ(row->m_float, 0.5f);
  EXPECT_EQ(row->m_string, "tekst");
  // Validated like any other set: the hook saw the flag.
  ASSERT_FALSE(row->hookCalls.empty());
  // The last hook call comes from the string write, so it is that write's flag which is checked
  // here.
  EXPECT_TRUE(row->hookCalls.back().code & 0x800);
  EXPECT_TRUE(rows.doc.IsModified());
  // A cell without a record is not set.
  EXPECT_FALSE(info.SetInt(1, 0, nullptr, 0, 5));
  std::string text;
  EXPECT_TRUE(info.GetCellText(text, 4, 0, 0, 0));
  EXPECT_EQ(text, "tekst");
  // text still holds the word from the read above, so the empty result shows that a failed read
  // clears it.
  EXPECT_FALSE(info.GetCellText(text, 4, 3, 0, 0));
  EXPECT_EQ(text, "");
}

TEST(SpreadColumns, MapOrderIsTheStoredOrder) {
  CTvxSpreadInfo info;
  // A new view column goes to the front of its bucket, so 0, 1, 2 set in turn read back as 2, 1,
  // 0.
  for (int n : {0, 1, 2}) info.SetColumn(n, n);
  EXPECT_EQ(info.GetColumnOrder(), (std::vector<int>{2, 1, 0}));
  info.SetColumn(20, 0);
  info.SetColumn(5, 0);
  // 20 lies in bucket 1; 5 joins bucket 0 as its newest entry.
  EXPECT_EQ(info.GetColumnOrder(), (std::vector<int>{5, 2, 1, 0, 20}));
  // Removing a view column takes out its own entry only; the others keep their places.
  info.RemoveColumn(1);
  EXPECT_EQ(info.GetColumnOrder(), (std::vector<int>{5, 2, 0, 20}));
}

// ---------------------------------------------------------------------------
// Listening and routing

TEST(SpreadRouting, TheSendingControlIsNotEchoed) {
  Model rows;
  ItemRecord* row = rows.Add();
  std::vector<std::string> log;
  int control = 0, other = 0;
  // The form listens to the record itself and the grid to the list that holds it, so one change of
  // the record can reach both.
  CTvxSpreadInfo form, grid;
  form.SetMainSource(row);
  form.SetColumn(0, ItemRecord::colInt);
  form.SetColumnDestination(0, new LogDestination(&log, "form", &control));
  grid.SetMainSource(&rows.items());
  grid.SetColumn(3, ItemRecord::colInt);
  grid.SetColumnDestination(3, new LogDestination(&log, "grid", &other));

  std::vector<std::string> senderLog;
  // This is a different object from the form's destination but has the same target. The sender is
  // recognised by what GetTarget returns, not by the destination's own address.
  LogDestination sender(&senderLog, "sender", &control);
  row->SetInt(5, 0x2000, &sender, ItemRecord::colInt);
  // The grid hears the value; the form's destination for the control that
  // made the change does not.
  EXPECT_EQ(log, (std::vector<std::string>{"grid:cell:2"}));
  EXPECT_FALSE(senderLog.empty());  // the control itself shows the value as stored

  log.clear();
  // Without a sender nobody is left out. The expected order also fixes that the list's listener
  // hears the change before the record's own, though the form was set up first.
  row->SetInt(6, 0, nullptr, ItemRecord::colInt);
  EXPECT_EQ(log, (std::vector<std::string>{"grid:cell:2", "form:cell:2"}));
}

TEST(SpreadRouting, InfoWithoutViewColumnsUsesItsOwnDestination) {
  ItemRecord record;
  std::vector<std::string> log;
  int target = 0;
  CTvxSpreadInfo info;
  info.SetOwnDestination(new LogDestination(&log, "own", &target));
  CTvxDataCell cell(&record, ItemRecord::colInt);
  info.RouteCellChange(cell, nullptr, 0);
  // It shares its target with the info's own destination, so the second routing is held back and
  // two calls leave one log entry.
  LogDestination sameControl(&log, "s", &target);
  info.RouteCellChange(cell, &sameControl, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"own:cell:2"}));
}

TEST(SpreadRouting, PointedAtColumnAndThePointerBothReachTheViewColumn) {
  Model targets;
  ItemRecord* a = targets.Add();
  ItemRecord* b = targets.Add();
  Model rows;
  ItemRecord* r0 = rows.Add();
  rows.Add();
  // The pointer is stored before the grid is set up, so this step leaves nothing in the log.
  r0->StorePtr(a, ItemRecord::colPtr);
  std::vector<std::string> log;
  CTvxSpreadInfo grid;
  grid.SetMainSource(&rows.items());
  grid.SetColumn(0, ItemRecord::colInt);
  grid.SetColumn(1, ItemRecord::colLong);
  grid.SetColumn(2, ItemRecord::colPtr, ItemRecord::colString, &targets.items());
  grid.SetColumnDestination(0, new LogDestination(&log, "v0", nullptr));
  grid.SetColumnDestination(2, new LogDestination(&log, "v2", nullptr));

  // The changed record is a target and not a row, yet view column 2 hears of it because it shows
  // that column through r0's pointer. The log carries the record's column number, 5 for colString,
  // not the view column's.
  a->SetString("x", 0, nullptr, ItemRecord::colString);
  EXPECT_EQ(log, (std::vector<std::string>{"v2:cell:5"}));
  log.clear();
  // Now the pointer itself changes, so the same destination is told of column 6, colPtr. The read
  // below must then follow the pointer to b; a still holds "x".
  r0->SetPtr(b, 0, nullptr, ItemRecord::colPtr);
  EXPECT_EQ(log, (std::vector<std::string>{"v2:cell:6"}));
  std::string shown;
  EXPECT_TRUE(grid.GetString(shown, 2, 0));
  EXPECT_EQ(shown, b->m_string);
}

TEST(SpreadRouting, RemovingOneViewColumnKeepsTheOtherOnTheSameColumn) {
  Model rows;
  ItemRecord* row = rows.Add();
  std::vector<std::string> log;
  CTvxSpreadInfo grid;
  grid.SetMainSource(&rows.items());
  grid.SetColumn(0, ItemRecord::colInt);
  grid.SetColumn(1, ItemRecord::colInt);
  grid.SetColumnDestination(0, new LogDestination(&log, "a", nullptr));
  grid.SetColumnDestination(1, new LogDestination(&log, "b", nullptr));
  // Both view columns show colInt of the same list. Taking out one may drop only its own
  // destination, so the change below must still reach "b".
  grid.RemoveColumn(0);
  row->SetInt(3, 0, nullptr, ItemRecord::colInt);
  EXPECT_EQ(log, (std::vector<std::string>{"b:cell:2"}));
  // Row notices still come after the columns went.
  grid.SetOwnDestination(new LogDestination(&log, "own", nullptr));
  grid.RemoveAllColumns();
  log.clear();
  // The new record is row 1, since one row was there before. The notice goes to the info's own
  // destination, which RemoveAllColumns leaves in place.
  rows.Add();
  EXPECT_EQ(log, (std::vector<std::string>{"own:ins:1:1"}));
}

TEST(SpreadRouting, ADeletedInfoLeavesNoRegistrationInItsSubSources) {
  ItemRecord fixed;
  Model rows;
  rows.Add();
  {
    CTvxSpreadInfo info;
    info.SetMainSource(&rows.items());
    info.SetColumnOfSource(0, ItemRecord::colInt, &fixed);
    // The record has a listener after this even though no destination is given.
    info.SetColumnDestination(0, nullptr);
    EXPECT_TRUE(fixed.HasListeners());
  }
  // The info's destructor has run by now and must have signed off from both the fixed record and
  // the list. Otherwise the SetInt below would call into an object that no longer exists.
  EXPECT_FALSE(fixed.HasListeners());
  EXPECT_FALSE(rows.items().HasListeners());
  fixed.SetInt(4, 0, nullptr, ItemRecord::colInt);  // reaches nobody
}

TEST(SpreadRouting, SelectingRowsTellsTheOtherViewsOnly) {
  Model rows;
  rows.Add();
  std::vector<std::string> log;
  CTvxSpreadInfo a, b;
  for (CTvxSpreadInfo* info : {&a, &b}) info->SetMainSource(&rows.items());
  a.SetOwnDestination(new LogDestination(&log, "a", nullptr));
  b.SetOwnDestination(new LogDestination(&log, "b", nullptr));
  // Both infos have a destination on the same list, but a made the selection and so hears nothing;
  // b gets first row 0 with flags 5.
  a.SelectRows(0, 1, true, false, true);
  EXPECT_EQ(log, (std::vector<std::string>{"b:sel:0:5"}));
}

// ---------------------------------------------------------------------------
// Sources that go away or are replaced

TEST(SpreadSources, DeletedRecordDropsTheRowSourceAndTellsTheWindow) {
  RecordingWindows windows;
  auto* record = new ItemRecord;
  CTvxSpreadInfo form;
  form.SetWindow(windows.child);
  // SetWindow keeps the owning window, not the one passed in, so the message checked below is
  // addressed to parent.
  EXPECT_EQ(form.GetWindow(), windows.parent);
  form.SetMainSource(record);
  form.SetColumn(0, ItemRecord::colInt);
  form.SetColumnDestination(0, nullptr);
  // The record goes while the info still listens to it. The info must forget it here, or its own
  // destructor would later reach for a deleted source.
  delete record;
  EXPECT_EQ(form.GetRowSource(), nullptr);
  ASSERT_EQ(windows.messages.size(), 1u);
  EXPECT_EQ(windows.messages[0].message, 0x8025u);
  EXPECT_EQ(windows.messages[0].window, windows.parent);
  // The record is already deleted, so only its address is compared.
  EXPECT_EQ(windows.lastSource, record);
}

TEST(SpreadSources, RecordTakenOutOfItsListKeepsItsViews) {
  Model rows;
  ItemRecord* row = rows.Add();
  // The removal runs inside an undo action, whose item takes over the record. The record is
  // therefore not deleted, and the form keeps its source, unlike in the test above.
  rows.doc.GetUndoList()->BeginAction(27441);
  CTvxSpreadInfo form;
  form.SetMainSource(row);
  form.SetColumn(0, ItemRecord::colInt);
  form.SetColumnDestination(0, nullptr);
  rows.items().RemoveAt(0, 0, nullptr);
  rows.doc.GetUndoList()->EndAction();
  EXPECT_EQ(form.GetRowSource(), row);  // the undo item keeps the record
}

TEST(SpreadSources, DeletedSubSourceIsForgotten) {
  Model rows;
  rows.Add();
  auto* fixed = new ItemRecord;
  CTvxSpreadInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumnOfSource(0, ItemRecord::colInt, fixed);
  info.SetColumnDestination(0, nullptr);
  // Only the view column's sub source is lost; the list stays as the row source.
  delete fixed;
  EXPECT_EQ(info.GetColumnSubSource(0), nullptr);
  EXPECT_EQ(info.GetRowSource(), &rows.items());
}

TEST(SpreadSources, ReplacedSubSourceKeptForUndoKeepsNoRegistration) {
  Model rows;
  ItemRecord* old = rows.Add();
  // Made with new so that it can be deleted before the undo list is cleared; a local would outlive
  // that call.
  auto* info = new CTvxSpreadInfo;
  info->SetMainSource(&rows.items());
  info->SetColumnOfSource(0, ItemRecord::colInt, old);
  info->SetColumnDestination(0, nullptr);
  rows.doc.GetUndoList()->BeginAction(27441);
  // The old record is both a row of the list and the column's fixed source. The column does not
  // move on to the new record: its sub source becomes null.
  rows.items().ReplaceRecord(old, new ItemRecord, 0, 0, -1);
  rows.doc.GetUndoList()->EndAction();
  EXPECT_EQ(info->GetColumnSubSource(0), nullptr);
  // The undo item still holds the old record; the info goes first (its
  // view closed) and the record, when the undo list lets it go, tells no one.
  EXPECT_FALSE(old->HasListeners());
  delete info;
  rows.doc.GetUndoList()->Clear();
}

TEST(SpreadSources, ReplacedRecordOfAnotherClassAsksTheWindowFirst) {
  RecordingWindows windows;
  TestDocument doc;
  ShapeRecord oldRecord;
  CircleRecord circle;
  ShapeRecord sameClass;
  // The casts give the list elements one common type, which the loop over a braced list needs.
  for (CTvxRecord* r :
       {static_cast<CTvxRecord*>(&oldRecord), static_cast<CTvxRecord*>(&circle), static_cast<CTvxRecord*>(&sameClass)})
    r->SetDocument(&doc);

  struct Case {
    CTvxRecord* newRecord;
    CWnd* window;
    std::intptr_t answer;
    CTvxDataSource* expectedSource;
    size_t messages;
  };
  const Case cases[] = {
      {&sameClass, FakeWindow(1), 1, &sameClass, 0},  // same class: followed silently
      {&circle, FakeWindow(1), 1, &oldRecord, 1},     // the window handled it
      {&circle, FakeWindow(1), 0, &circle, 1},        // the window declined
      {&circle, nullptr, 0, &circle, 0},              // no window
  };
  // Each case has an info of its own that starts on oldRecord, so a source replaced in one case
  // does not carry over to the next.
  for (const Case& c : cases) {
    windows.messages.clear();
    windows.answer = c.answer;
    CTvxSpreadInfo info;
    info.SetWindow(c.window);
    info.SetMainSource(&oldRecord);
    info.SetColumn(0, 1);
    info.SetColumnDestination(0, nullptr);
    // The last argument is the key the window receives, checked through lastKey below. A nonzero
    // answer leaves the info on oldRecord; with answer 0 the info moves to the new record.
    TvxReplaceRecordInViews(&doc, &oldRecord, c.newRecord, 1);
    EXPECT_EQ(info.GetRowSource(), c.expectedSource);
    EXPECT_EQ(windows.messages.size(), c.messages);
    if (c.messages) {
      EXPECT_EQ(windows.messages[0].message, 0x8024u);
      EXPECT_EQ(windows.lastKey, 1);
    }
  }
}

// ---------------------------------------------------------------------------
// Rows and ranges

TEST(SpreadRanges, ShortestAndLongestText) {
  Model rows;
  for (const char* text : {"A", "BBB", "CC"}) rows.Add()->m_string = text;
  CTvxSpreadInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colString);
  std::string shortest, longest;
  info.GetTextRange(0, shortest, longest, 0);
  EXPECT_EQ(shortest, "A");
  EXPECT_EQ(longest, "BBB");
  // Length in characters, not bytes.
  rows.Add()->m_string = "ÆØ";
  // The added text has two characters but takes four bytes in UTF-8. Counted in bytes it would
  // beat the three of "BBB"; counted in characters it lies between the two and changes neither
  // result.
  info.GetTextRange(0, shortest, longest, 0);
  EXPECT_EQ(shortest, "A");
  EXPECT_EQ(longest, "BBB");

  Model empty;
  CTvxSpreadInfo none;
  none.SetMainSource(&empty.items());
  none.SetColumn(0, ItemRecord::colString);
  // Both start as "x", so the empty strings below show that a list without rows still sets the
  // results.
  shortest = longest = "x";
  none.GetTextRange(0, shortest, longest, 0);
  EXPECT_EQ(shortest, "");
  EXPECT_EQ(longest, "");
}

TEST(SpreadRanges, NumbersSkipValuesNotComputed) {
  Model rows;
  // 2147483647 is the largest int and 3.4028235e38f below is the largest float; each stands for a
  // value not computed. Leaving them out, the ints 5, -3 and 9 give -3 to 9, and the floats 0.5,
  // -2 and 0.25 give -2 to 0.5.
  for (int v : {5, 2147483647, -3, 9}) rows.Add()->m_int = v;
  const float floats[] = {0.5f, 3.4028235e38f, -2.0f, 0.25f};
  for (int i = 0; i < 4; ++i) rows.At(i)->m_float = floats[i];
  CTvxSpreadInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colInt);
  info.SetColumn(1, ItemRecord::colFloat);
  int lo = 0, hi = 0;
  info.GetIntRange(0, lo, hi);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 9);
  float flo = 0, fhi = 0;
  info.GetFloatRange(1, flo, fhi);
  EXPECT_FLOAT_EQ(flo, -2.0f);
  EXPECT_FLOAT_EQ(fhi, 0.5f);

  Model empty;
  CTvxSpreadInfo none;
  none.SetMainSource(&empty.items());
  none.SetColumn(0, ItemRecord::colInt);
  // Starting from 7 shows that an empty list writes 0 to both ends and does not leave them as they
  // were.
  lo = hi = 7;
  none.GetIntRange(0, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
}

TEST(SpreadRanges, ColumnTextRangeByKind) {
  Model rows;
  rows.Add()->m_bool = 1;
  rows.At(0)->m_long = 1500;
  rows.Add()->m_long = -20;
  CTvxSpreadInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colBool);
  info.SetColumn(1, ItemRecord::colLong);
  std::string lo, hi;
  info.GetColumnTextRange(0, lo, hi, 0, 0);
  // A bool column answers with whole sentences, the "no" text as the low end and the "yes" text as
  // the high end.
  EXPECT_EQ(lo, "Svar nei på spørsmålet");
  EXPECT_EQ(hi, "Svar ja på spørsmålet");
  info.GetColumnTextRange(1, lo, hi, 0, 0);
  // The low end comes from the second row and the high end from the first, both as plain decimal
  // text.
  EXPECT_EQ(lo, "-20");
  EXPECT_EQ(hi, "1500");
}

TEST(SpreadRows, InsertRowAndPermissions) {
  Model rows;
  ItemRecord* first = rows.Add();
  CTvxSpreadInfo info;
  EXPECT_FALSE(info.InsertRow(-1, 0, 0, nullptr));  // no row source
  EXPECT_FALSE(info.CanInsertRow(0));
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colInt);
  EXPECT_TRUE(info.CanInsertRow(0));
  // The new row takes index 0 and pushes first to index 1.
  EXPECT_TRUE(info.InsertRow(-1, 0, 0, nullptr));  // before the first
  EXPECT_EQ(rows.items().GetRecord(1), first);
  // Row 7 lies past the end of a two-row list; the row is added last and the call is not refused,
  // so first stays at index 1.
  EXPECT_TRUE(info.InsertRow(-1, 7, 0, nullptr));  // appended
  EXPECT_EQ(rows.items().GetCount(), 3);
  EXPECT_EQ(info.RowOfRecord(first, 0), 1);
  ItemRecord stranger;
  // A record that is not in the list gives -1.
  EXPECT_EQ(info.RowOfRecord(&stranger, 0), -1);
}

TEST(SpreadRows, LinkedRowAndWeakLinks) {
  Model targets;
  ItemRecord* t = targets.Add();
  Model rows;
  rows.Add();
  ItemRecord* second = rows.Add();
  second->StorePtr(t, ItemRecord::colWeak);
  CTvxSpreadInfo info;
  info.SetMainSource(&rows.items());
  info.SetColumn(0, ItemRecord::colWeak, ItemRecord::colInt, &targets.items());
  info.SetColumn(1, ItemRecord::colInt);
  info.SetColumnOfSource(2, ItemRecord::colInt, nullptr);
  int row = -1, column = -1;
  // Row 0 has a null link, so the search passes over it and stops at row 1. The column handed back
  // is the one shown through the link, colInt, not colWeak.
  EXPECT_EQ(info.FindLinkedRow(0, row, column), t);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, ItemRecord::colInt);
  // Row 0 has no target, yet the answer is true: it depends on how the column is registered, not
  // on whether the pointer is set.
  EXPECT_TRUE(info.IsWeakLink(0, 0));
  EXPECT_FALSE(info.IsWeakLink(1, 0));
  EXPECT_TRUE(info.IsWeakLink(2, 0));  // a fixed-record column without record
}
