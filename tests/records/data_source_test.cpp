// Data sources: listener bookkeeping, delivery order, presentation nodes.
#include <gtest/gtest.h>

#include "framework/records/change_view.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "tests/records/records_fixtures.h"

using namespace recfix;

namespace {

class CountingItem : public ItemRecord {
 public:
  // Only counts and does not pass the call on, so `changes` shows exactly how often the record was
  // told.
  void OnChange(CTvxDataSource*, DWORD, CObject*, int, int) override { ++changes; }
  int changes = 0;
};

CTvxSpreadInfo* Watch(CTvxSpreadInfo& info, CTvxDataSource* source, int viewColumn, int column,
                      std::vector<std::string>* log, const std::string& name) {
  // The source is set while the view has none. A second call for the same view adds a column and
  // leaves the first source in place, whatever is passed.
  if (!info.GetRowSource()) info.SetMainSource(source);
  info.SetColumn(viewColumn, column);
  info.SetColumnDestination(viewColumn, new LogDestination(log, name, nullptr));
  return &info;
}

}  // namespace

TEST(Notification, ListListenersFirstThenRecordThenEveryColumn) {
  Model m;
  ItemRecord* r = m.Add();
  std::vector<std::string> log;
  CTvxSpreadInfo grid, form, all;
  // The three views register in different ways: one through the list, one with the record for a
  // single column, one with the record for every column. The order of their lines in the log is
  // the order of delivery.
  Watch(grid, &m.items(), 0, ItemRecord::colInt, &log, "grid");
  Watch(form, r, 0, ItemRecord::colInt, &log, "form");
  Watch(all, r, 0, TVX_ALL_COLUMNS, &log, "all");
  r->SetInt(4, 0, nullptr, ItemRecord::colInt);
  EXPECT_EQ(log, (std::vector<std::string>{"grid:cell:2", "form:cell:2", "all:cell:2"}));
  log.clear();
  r->SetLong(4, 0, nullptr, ItemRecord::colLong);
  // A change in column 3 reaches none of the views registered for column 2.
  EXPECT_EQ(log, (std::vector<std::string>{"all:cell:3"}));
}

TEST(Notification, RejectedControlValueCallsNoOnChangeWhenListened) {
  CountingItem r;
  r.GetRecordInfo();
  r.refuseBefore = true;
  r.SetInt(3, 0x2800, nullptr, ItemRecord::colInt);
  // The refusal alone does not hold OnChange back. It takes a listener as well, which is why the
  // same call is repeated below once a view is attached.
  EXPECT_EQ(r.changes, 1);  // no listeners: OnChange is still reached
  std::vector<std::string> log;
  CTvxSpreadInfo view;
  Watch(view, &r, 0, ItemRecord::colInt, &log, "view");
  r.SetInt(3, 0x2800, nullptr, ItemRecord::colInt);
  // Now that the record has a listener, the refused value stops both OnChange and the message to
  // the view.
  EXPECT_EQ(r.changes, 1);
  EXPECT_TRUE(log.empty());
  r.refuseBefore = false;
  r.SetInt(3, 0x2800, nullptr, ItemRecord::colInt);
  EXPECT_EQ(r.changes, 2);
  EXPECT_EQ(log.size(), 1u);
}

TEST(Notification, SendingControlIsNotToldTwice) {
  ItemRecord r;
  r.GetRecordInfo();
  std::vector<std::string> log;
  int window = 0;
  CTvxSpreadInfo view;
  view.SetMainSource(&r);
  view.SetColumn(0, ItemRecord::colInt);
  // The column's destination and the sender are separate objects with the same window. The window
  // is what marks them as one control, so the sender is told and the column's own destination is
  // skipped.
  view.SetColumnDestination(0, new LogDestination(&log, "column", &window));
  LogDestination sender(&log, "sender", &window);
  r.SetInt(3, 0x2000, &sender, ItemRecord::colInt);
  EXPECT_EQ(log, (std::vector<std::string>{"sender:cell:2"}));
}

TEST(Notification, SingleRecordViewIgnoresOtherRecords) {
  Model m;
  ItemRecord* shown = m.Add();
  ItemRecord* other = m.Add();
  std::vector<std::string> log;
  CTvxSpreadInfo form;
  Watch(form, shown, 0, ItemRecord::colInt, &log, "form");
  // Registered with the other record too, under the same column.
  other->AddColumnListener(ItemRecord::colInt, &form, 0);
  other->SetInt(2, 0, nullptr, ItemRecord::colInt);
  EXPECT_TRUE(log.empty());
  shown->SetInt(2, 0, nullptr, ItemRecord::colInt);
  EXPECT_EQ(log.size(), 1u);
  // The view is destroyed before the model, so an entry left in this record would point to a view
  // that no longer exists.
  other->RemoveListenerEverywhere(&form);
}

TEST(Listeners, LastColumnRegistrationRemovesTheListener) {
  ItemRecord r;
  CTvxSpreadInfo a, b;
  r.AddColumnListener(1, &a, 0);
  r.AddColumnListener(2, &a, 1);
  r.AddColumnListenerOnce(2, &b, 0);
  // Repeating the registration adds nothing: column 2 has two entries, one for each view.
  r.AddColumnListenerOnce(2, &b, 0);
  EXPECT_EQ(r.FindColumnListeners(2)->size(), 2u);
  EXPECT_EQ(r.GetListeners(), (std::vector<CTvxSpreadInfo*>{&a, &b}));
  r.RemoveColumnListener(1, &a);
  // When its last entry goes, a column's list goes too, and the answer is null rather than an
  // empty list. Callers must test for null before using it.
  EXPECT_EQ(r.FindColumnListeners(1), nullptr);
  EXPECT_EQ(r.GetListeners(), (std::vector<CTvxSpreadInfo*>{&a, &b}));  // still on column 2
  r.RemoveColumnListener(2, &a);
  EXPECT_EQ(r.GetListeners(), (std::vector<CTvxSpreadInfo*>{&b}));
  r.RemoveColumnListener(2, &b);
  EXPECT_FALSE(r.HasListeners());
  // The general list and the column lists must run empty together; a view left in either would
  // still count as a listener.
  EXPECT_EQ(r.FindColumnListeners(2), nullptr);
}

TEST(Listeners, MoveListenerTakesEveryRegistrationAlong) {
  ItemRecord from, to;
  CTvxSpreadInfo info, stay;
  from.AddColumnListener(1, &info, 4);
  from.AddColumnListener(TVX_ALL_COLUMNS, &info, 5);
  from.AddColumnListener(1, &stay, 0);
  from.MoveListener(&info, &to);
  EXPECT_FALSE(from.IsColumnListener(&info));
  EXPECT_TRUE(from.IsColumnListener(&stay));
  // The view column, 4 here and 5 below, moves along with the entry, so the view still knows which
  // of its columns to redraw.
  EXPECT_TRUE(CTvxDataSource::HasColumnListener(to.FindColumnListeners(1), &info, 4));
  EXPECT_TRUE(CTvxDataSource::HasColumnListener(to.FindColumnListeners(TVX_ALL_COLUMNS), &info, 5));
  EXPECT_EQ(to.GetListeners(), (std::vector<CTvxSpreadInfo*>{&info}));
  to.RemoveListenerEverywhere(&info);
  from.RemoveListenerEverywhere(&stay);
  EXPECT_FALSE(to.HasListeners());
}

TEST(Listeners, DeletedRecordTellsItsViews) {
  auto* r = new ItemRecord;
  CTvxSpreadInfo view;
  view.SetMainSource(r);
  view.SetColumn(0, 1);
  view.SetColumnDestination(0, nullptr);
  // The record is on the heap so that it can die before the view. Its destructor has to clear the
  // view's source, or the view would keep a dangling pointer.
  delete r;
  EXPECT_EQ(view.GetRowSource(), nullptr);
}

TEST(ChangeViews, ExistingOnlyNeverGrowsTheArray) {
  ItemRecord r;
  r.GetChangeView(0, false);
  r.GetChangeView(1, false);
  EXPECT_EQ(r.GetChangeView(5, true), nullptr);
  EXPECT_EQ(r.GetChangeViews().size(), 2u);
  // Asking for index 5 with creation allowed grows the array from 2 to 6 entries. Only the entry
  // asked for gets a node; 2, 3 and 4 are filled with null, so code that walks the array must skip
  // nulls.
  CTvxChangeView* v = r.GetChangeView(5, false);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetSource(), &r);
  const auto& views = r.GetChangeViews();
  ASSERT_EQ(views.size(), 6u);
  EXPECT_EQ(views[2], nullptr);
  EXPECT_EQ(views[3], nullptr);
  EXPECT_EQ(views[4], nullptr);
  EXPECT_EQ(r.GetChangeView(5, true), v);
  // The release has to cope with the null entries between the nodes.
  EXPECT_TRUE(r.ReleaseChangeViews(true));
}

TEST(ChangeViews, SetMoveAndRelease) {
  ItemRecord a, b;
  CTvxChangeView node;
  a.SetChangeView(&node, 3);
  EXPECT_EQ(node.GetSource(), &a);
  EXPECT_EQ(a.FindChangeView(&node), 3);
  a.MoveChangeViewsTo(&b);
  EXPECT_EQ(node.GetSource(), &b);
  // Nodes keep their index when they move, so a node at 3 is found at 3 in the new source.
  EXPECT_EQ(b.FindChangeView(&node), 3);
  EXPECT_EQ(a.FindChangeView(&node), -1);
  // The node lives on the stack and is read again below, so this release must detach it without
  // deleting it.
  EXPECT_TRUE(b.ReleaseChangeView(&node, false));
  EXPECT_EQ(node.GetSource(), nullptr);
  EXPECT_FALSE(b.ReleaseChangeView(&node, false));
}

TEST(DataCell, RowIsFoundOnFirstAsk) {
  Model m;
  m.Add();
  ItemRecord* second = m.Add();
  CTvxDataCell cell(second, ItemRecord::colInt);
  EXPECT_EQ(cell.m_nRow, -1);
  // The row is looked up in the record's list on the first call; until then -1 marks it as
  // unknown. The second record added has row 1.
  EXPECT_EQ(cell.GetRow(), 1);
  EXPECT_TRUE(cell.SetInt(6, 0, nullptr));
  EXPECT_EQ(cell.GetInt(), 6);
  EXPECT_EQ(cell.GetType(), TVX_COL_INT);
  ItemRecord loose;
  CTvxDataCell alone(&loose, 0);
  // A record that belongs to no list counts as row 0.
  EXPECT_EQ(alone.GetRow(), 0);
}

TEST(Detach, RunsOnceAndTellsWhetherTheDocumentCloses) {
  struct Probe : ItemRecord {
    void OnDetach(bool closing) override { calls.push_back(closing); }
    std::vector<bool> calls;
  } r;
  {
    // The mode holds until the end of this block, which is what makes OnDetach receive true.
    CTvxDocumentModeScope mode(TVX_MODE_CLOSING);
    r.Detach();
    r.Detach();
  }
  EXPECT_EQ(r.calls, (std::vector<bool>{true}));
  // OnUpdate clears the state that Detach left behind, so the next Detach runs again. It now
  // reports false because the closing mode has ended.
  r.OnUpdate(false);
  EXPECT_EQ(r.GetStateFlags(), 0u);
  r.Detach();
  EXPECT_EQ(r.calls, (std::vector<bool>{true, false}));
}

TEST(Schema, LoadedSourceRemembersTheSchemaItWasStoredWith) {
  // New-class tag, schema 509, name length 10, "CTvxRecord"; a record without
  // columns stores only its empty back-reference list (the null tag).
  BYTE bytes[] = {0xFF, 0xFF, 0xFD, 0x01, 0x0A, 0x00, 'C', 'T', 'v', 'x', 'R', 'e', 'c', 'o', 'r', 'd', 0x00, 0x00};
  CMemFile file(bytes, sizeof bytes);
  CArchive ar(&file, CArchive::load);
  CTvxRecord* r = ar.ReadObjectAs<CTvxRecord>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetStoredSchema(), 509);
  // Nothing may remain unread: leftover bytes would mean that the record and the stored layout
  // disagree.
  EXPECT_TRUE(ar.IsBufferEmpty());
  delete r;
  ItemRecord fresh;
  // A source that was not read from an archive has no stored schema, and -1 says so.
  EXPECT_EQ(fresh.GetStoredSchema(), -1);
}
