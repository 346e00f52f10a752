// The record grid over a record list in a dialog: the records' texts in the
// columns, typed values stored through validation as one undo step, locked
// cells, the new row that becomes a record, pasted blocks (a bad field takes
// the whole paste back), copy and paste between two documents, and rows
// deleted and inserted with undo; whole rows on the clipboard as the
// records' own values, and such rows refused whole when they do not fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/records/clipboard_payload.h"
#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/undo.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/ui/clipboard_formats.h"
#include "platform/ui/frame.h"
#include "platform/ui/modal.h"
#include "platform/ui/ui_resources.h"
#include "tests/support/scripted_message_box.h"

namespace gridtest {

// A row: a count with limits 0 to 10, a length in "%.2f", a name.
class GridRow : public CTvxRecord {
  TVX_DECLARE_SERIAL(GridRow)
 public:
  enum Column { colCount = 0, colLength = 1, colName = 2 };
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTvxRecord::DescribeColumns(dx);
    const WORD limits = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX;
    AddIntCol(dx, &m_count, colCount, {.flags = limits, .format = "%i", .max = 10});
    AddFloatCol(dx, &m_length, colLength, {.format = "%.2f"});
    AddStringCol(dx, &m_name, colName, 0, 0, "");
  }
  int m_count = 0;
  float m_length = 0;
  std::string m_name;
};
TVX_IMPLEMENT_SERIAL(GridRow, CTvxRecord, VERSIONABLE_SCHEMA | 1)

class GridOwner : public CTvxRecord {
  TVX_DECLARE_SERIAL(GridOwner)
 public:
  void CreateChildLists() override {
    m_pRows = new CTvxRecordList;
    m_pRows->SetOwned(true);
    m_pRows->SetMaxCount(maxRows);
    AddChild(m_pRows);
  }
  CTvxRecord* CreateRecord(CTvxRecordList*, int, int) override { return new GridRow; }
  CTvxRecordList* m_pRows = nullptr;
  int maxRows = 1000;
};
TVX_IMPLEMENT_SERIAL(GridOwner, CTvxRecord, VERSIONABLE_SCHEMA | 1)

// The rows' three columns as view columns 0, 1, 2; cells of rows whose
// count is 7 are locked in the name column.
class GridInfo : public CTvxSpreadInfo {
 public:
  void AttachSource(CTvxDataSource* source) override {
    CTvxSpreadInfo::AttachSource(source);
    SetMainSource(source);
    for (int c = 0; c < 3; ++c) SetColumn(c, c);
  }
  bool IsCellLocked(int viewColumn, int row) override {
    int count = 0;
    return viewColumn == GridRow::colName && GetInt(count, GridRow::colCount, row) && count == 7;
  }
};

constexpr UINT kGridDialog = 7901;
constexpr int kGridId = 2000;

struct Document {
  Document() : owner(new GridOwner) {
    doc.SetRootRecord(owner);
    owner->CreateChildLists();
  }
  ~Document() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  GridRow* Row(int i) { return static_cast<GridRow*>(owner->m_pRows->GetRecord(i)); }
  int Count() { return owner->m_pRows->GetCount(); }
  GridRow* Add(int count, float length, const std::string& name) {
    auto* row = static_cast<GridRow*>(owner->m_pRows->Add(true, 0, nullptr));
    row->StoreInt(count, GridRow::colCount);
    row->StoreFloat(length, GridRow::colLength);
    row->StoreString(name, GridRow::colName);
    return row;
  }
  CTvxUndoList* Undo() { return doc.GetUndoList(); }
  CTvxDocument doc;
  GridOwner* owner;
};

// A dialog with one three-column grid over a document's rows.
class GridWindow {
 public:
  explicit GridWindow(Document& d, UINT templateId = kGridDialog) : dialog(templateId, nullptr) {
    RegisterTemplate();
    EXPECT_TRUE(dialog.Create(nullptr));
    dialog.GetWidget()->show();
    grid = dynamic_cast<CSpreadControl*>(dialog.GetFormData().FindSpreadControl(kGridId));
    EXPECT_NE(grid, nullptr);
    if (!grid) return;
    info.AttachSource(d.owner->m_pRows);
    grid->AttachInfo(&info);
    for (int c = 1; c <= 3; ++c) grid->SetColumn(c, -1, c - 1);
    grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
    grid->SetFocus();
    Paint();
  }
  ~GridWindow() { dialog.DestroyWindow(); }
  static void RegisterTemplate() {
    [[maybe_unused]] static bool done = TvxRegisterResourceText(
        "DIALOG 7901 0 0 300 200 \"Rader\"\n"
        "  CONTROL 2000 \"SPR32X30_SpreadSheet\" 0x50010000 \"3\" 5 5 290 190\n"
        "END\n"
        "DIALOG 7902 0 0 300 200 \"Rader mellom felt\"\n"
        "  CONTROL 2001 \"Edit\" 0x50810080 \"\" 5 5 60 12\n"
        "  CONTROL 2000 \"SPR32X30_SpreadSheet\" 0x50010000 \"3\" 5 20 290 150\n"
        "  CONTROL 2002 \"Edit\" 0x50810080 \"\" 5 180 60 12\n"
        "END\n");
  }
  // The offscreen platform need not expose the window: the grid paints into
  // an image, which makes it fetch the rows it shows.
  void Paint() {
    QImage image(grid->GetWidget()->size(), QImage::Format_ARGB32_Premultiplied);
    grid->GetWidget()->render(&image);
  }
  std::string Text(int column, int row) {
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    return grid->GetText(SPR_TEXT);
  }
  void GoTo(int column, int row) {
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  }
  void Type(const char* text) { QTest::keyClicks(grid->GetWidget(), text); }
  void Key(Qt::Key key) { QTest::keyClick(grid->GetWidget(), key); }
  void SetClipboard(const std::string& text) {
    CTvxDataObject data;
    data.SetData(CF_TEXT, text);
    ASSERT_TRUE(TvxSetClipboardData(data));
  }

  CTvxDialog dialog;
  CSpreadControl* grid = nullptr;
  GridInfo info;
};

class SpreadControlTest : public ::testing::Test {
 protected:
  tvxtest::ScriptedMessageBox boxes;
};

// ---- showing

TEST_F(SpreadControlTest, TheGridShowsEachRecordsDisplayTextsAndANewRow) {
  Document d;
  d.Add(3, 2.5f, "A");
  d.Add(8, 10, "B");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  EXPECT_EQ(g.grid->GetLong(SPR_ROW_COUNT), 3);  // two records and the new row
  EXPECT_EQ(g.Text(1, 1), "3");
  EXPECT_EQ(g.Text(2, 1), "2,50");  // the regional decimal sign
  EXPECT_EQ(g.Text(3, 2), "B");
  EXPECT_EQ(g.Text(1, 3), "");
  // A value changed elsewhere reaches its cell.
  d.Row(1)->SetString("C", 0, nullptr, GridRow::colName);
  EXPECT_EQ(g.Text(3, 2), "C");
}

// ---- typing

TEST_F(SpreadControlTest, ATypedValueIsStoredThroughValidationAsOneUndoStep) {
  Document d;
  d.Add(3, 2.5f, "A");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(1, 1);
  g.Type("9");
  g.Key(Qt::Key_Down);
  EXPECT_EQ(d.Row(0)->m_count, 9);
  ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
  EXPECT_EQ(d.Undo()->GetUndoNameId(), IDS_TVX_ACTION_WRITE_DATA);
  d.Undo()->Undo();
  EXPECT_EQ(d.Row(0)->m_count, 3);
}

TEST_F(SpreadControlTest, AValueOutOfRangeKeepsTheCellAndStoresNothing) {
  Document d;
  d.Add(3, 2.5f, "A");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(1, 1);
  boxes.Expect(IDNO);  // the range message: keep the limits
  g.Type("11");
  g.Key(Qt::Key_Down);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(g.grid->GetActiveRow(), 1);
  EXPECT_EQ(d.Row(0)->m_count, 3);
  EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
}

TEST_F(SpreadControlTest, EscapePutsTheStoredValueBackAlsoAfterARefusedValue) {
  for (const bool refusedFirst : {false, true}) {
    Document d;
    d.Add(3, 2.5f, "A");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    g.GoTo(1, 1);
    g.Type("11");
    if (refusedFirst) {
      boxes.Expect(IDNO);  // the range message: keep the limits
      g.Key(Qt::Key_Down);
      ASSERT_EQ(boxes.Pending(), 0u);
    }
    g.Key(Qt::Key_Escape);
    EXPECT_EQ(g.Text(1, 1), "3") << refusedFirst;
    // The edit has ended: moving on stores nothing and asks nothing.
    g.Key(Qt::Key_Down);
    EXPECT_EQ(g.grid->GetActiveRow(), 2) << refusedFirst;
    EXPECT_EQ(d.Row(0)->m_count, 3) << refusedFirst;
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0) << refusedFirst;
  }
}

// What is typed into a number cell is the number stored: a point is the
// decimal sign as the comma is, and a text that is no number is named.
TEST_F(SpreadControlTest, ATypedPointIsTheDecimalSign) {
  struct Case {
    const char* typed;
    float stored;
    const char* box;
  };
  const Case cases[] = {{"7.5", 7.5f, nullptr},
                        {"7,5", 7.5f, nullptr},
                        {"1e3", 1000.0f, nullptr},
                        {"12.5.3", 2.5f, "Kan ikke konvertere \"12.5.3\" til flyttall.\nUlovlig tegn."}};
  for (const Case& c : cases) {
    Document d;
    d.Add(3, 2.5f, "A");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    g.GoTo(2, 1);
    if (c.box) boxes.ExpectText(c.box);
    g.Type(c.typed);
    g.Key(Qt::Key_Down);
    EXPECT_EQ(boxes.Pending(), 0u) << c.typed;
    EXPECT_FLOAT_EQ(d.Row(0)->m_length, c.stored) << c.typed;
    if (c.box) g.Key(Qt::Key_Escape);
  }
}

TEST_F(SpreadControlTest, KeysTheColumnRefusesAndEveryKeyOfAReadOnlyGridAreDiscarded) {
  Document d;
  d.Add(3, 2.5f, "A");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(1, 1);
  g.Type("x");
  EXPECT_EQ(g.Text(1, 1), "3");
  g.grid->SetReadOnly(true);
  g.GoTo(3, 1);
  g.Type("Q");
  EXPECT_EQ(g.Text(3, 1), "A");
}

TEST_F(SpreadControlTest, ALockedCellRefusesTyping) {
  Document d;
  d.Add(7, 1, "Locked");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(2, 1);
  g.Key(Qt::Key_Right);  // entering the cell marks it locked in the sheet
  EXPECT_EQ(g.grid->GetActiveCol(), 3);
  g.Type("Z");
  g.Key(Qt::Key_Left);
  EXPECT_EQ(d.Row(0)->m_name, "Locked");
  EXPECT_EQ(g.Text(3, 1), "Locked");
}

TEST_F(SpreadControlTest, LeavingTheNewRowAfterTypingAppendsARecordInTheSameUndoStep) {
  Document d;
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  EXPECT_EQ(g.grid->GetLong(SPR_ROW_COUNT), 1);  // an empty list shows one empty row
  g.GoTo(2, 1);
  g.Type("2,5");
  g.Key(Qt::Key_Tab);
  ASSERT_EQ(d.Count(), 1);
  EXPECT_FLOAT_EQ(d.Row(0)->m_length, 2.5f);
  EXPECT_EQ(g.grid->GetLong(SPR_ROW_COUNT), 2);
  ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
  d.Undo()->Undo();
  EXPECT_EQ(d.Count(), 0);
}

// ---- Tab and Shift+Tab

// A row of values typed as a user types them, Tab after each, fills the
// row's cells one after the other and goes on into the next row.
TEST_F(SpreadControlTest, TabStoresEachCellAndMovesAlongTheRowIntoTheNextOne) {
  Document d;
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  QApplication::setActiveWindow(g.dialog.GetWidget());
  g.GoTo(1, 1);
  for (const char* value : {"3", "2,5", "B", "4", "1", "C"}) {
    g.Type(value);
    g.Key(Qt::Key_Tab);
  }
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Row(0)->m_count, 3);
  EXPECT_FLOAT_EQ(d.Row(0)->m_length, 2.5f);
  EXPECT_EQ(d.Row(0)->m_name, "B");
  EXPECT_EQ(d.Row(1)->m_count, 4);
  EXPECT_FLOAT_EQ(d.Row(1)->m_length, 1.0f);
  EXPECT_EQ(d.Row(1)->m_name, "C");
  EXPECT_EQ(d.Undo()->GetUndoCount(), 6);  // each cell its own step
  // On into the new-row line, still in the grid.
  EXPECT_EQ(g.grid->GetActiveCol(), 1);
  EXPECT_EQ(g.grid->GetActiveRow(), 3);
  EXPECT_TRUE(g.grid->HasFocus());
  // Shift+Tab goes back over the line's start to the row above, storing too.
  g.Key(Qt::Key_Backtab);
  EXPECT_EQ(g.grid->GetActiveCol(), 3);
  EXPECT_EQ(g.grid->GetActiveRow(), 2);
  g.Type("D");
  g.Key(Qt::Key_Backtab);
  EXPECT_EQ(d.Row(1)->m_name, "D");
  EXPECT_EQ(g.grid->GetActiveCol(), 2);
  EXPECT_EQ(g.grid->GetActiveRow(), 2);
}

// Tab past the grid's last cell and Shift+Tab before its first go on to the
// form's next and previous fields, with what was typed stored; a value typed
// into the new-row line's last cell makes a record and Tab goes on in the grid.
TEST_F(SpreadControlTest, TabLeavesTheGridOnlyPastItsLastCellAndShiftTabBeforeItsFirst) {
  Document d;
  d.Add(3, 2.5f, "A");
  GridWindow g(d, 7902);
  ASSERT_TRUE(g.grid);
  QApplication::setActiveWindow(g.dialog.GetWidget());
  CWnd* before = g.dialog.GetDlgItem(2001);
  CWnd* after = g.dialog.GetDlgItem(2002);
  ASSERT_TRUE(before && after);
  // The record's last cell: on to the new-row line.
  g.grid->SetFocus();
  g.GoTo(3, 1);
  g.Type("E");
  g.Key(Qt::Key_Tab);
  EXPECT_EQ(d.Row(0)->m_name, "E");
  EXPECT_TRUE(g.grid->HasFocus());
  EXPECT_EQ(g.grid->GetActiveRow(), 2);
  // The new-row line's last cell, typed into: a record, and the next line.
  g.GoTo(3, 2);
  g.Type("F");
  g.Key(Qt::Key_Tab);
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.Row(1)->m_name, "F");
  EXPECT_TRUE(g.grid->HasFocus());
  EXPECT_EQ(g.grid->GetActiveCol(), 1);
  EXPECT_EQ(g.grid->GetActiveRow(), 3);
  // Left empty, the last cell lets Tab go on to the next field.
  g.GoTo(3, 3);
  g.Key(Qt::Key_Tab);
  EXPECT_EQ(d.Count(), 2);
  EXPECT_TRUE(after->HasFocus());
  // A value the first cell refuses keeps Shift+Tab in the grid, in that cell.
  g.grid->SetFocus();
  g.GoTo(1, 1);
  boxes.Expect(IDNO);  // the range message: keep the limits
  g.Type("11");
  QTest::keyClick(g.grid->GetWidget(), Qt::Key_Backtab);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(d.Row(0)->m_count, 3);
  EXPECT_TRUE(g.grid->HasFocus());
  EXPECT_EQ(g.grid->GetActiveCol(), 1);
  EXPECT_EQ(g.grid->GetActiveRow(), 1);
  // Typed again and accepted: stored, and Shift+Tab goes to the field before.
  g.GoTo(1, 1);
  g.Key(Qt::Key_Escape);
  g.Type("5");
  QTest::keyClick(g.grid->GetWidget(), Qt::Key_Backtab);
  EXPECT_EQ(d.Row(0)->m_count, 5);
  EXPECT_TRUE(before->HasFocus());
}

// ---- pasting

TEST_F(SpreadControlTest, AThreeByFourBlockFillsCellsAndInsertsRowsAsOneAction) {
  Document d;
  d.Add(1, 1, "a");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.SetClipboard("2\t2,5\tB\r\n3\t3,5\tC\r\n4\t4,5\tD\r\n5\t5,5\tE\r\n");
  g.GoTo(1, 1);
  g.grid->OnPaste();
  ASSERT_EQ(d.Count(), 4);
  const int counts[] = {2, 3, 4, 5};
  const char* names[] = {"B", "C", "D", "E"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d.Row(i)->m_count, counts[i]) << i;
    EXPECT_FLOAT_EQ(d.Row(i)->m_length, counts[i] + 0.5f) << i;
    EXPECT_EQ(d.Row(i)->m_name, names[i]) << i;
  }
  ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
  d.Undo()->Undo();
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.Row(0)->m_count, 1);
}

TEST_F(SpreadControlTest, AFieldThatFailsValidationTakesTheWholePasteBack) {
  Document d;
  d.Add(1, 1, "a");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.SetClipboard("2\t2,5\tB\r\n3\t3,5\tC\r\n44\t4,5\tD\r\n5\t5,5\tE\r\n");
  g.GoTo(1, 1);
  boxes.Expect(IDNO);  // 44 is above 10
  g.grid->OnPaste();
  EXPECT_EQ(boxes.Pending(), 0u);
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.Row(0)->m_count, 1);
  EXPECT_EQ(d.Row(0)->m_name, "a");
  EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
  EXPECT_EQ(g.grid->GetLong(SPR_ROW_COUNT), 2);
}

TEST_F(SpreadControlTest, PastedLinesFollowTheTabsAndLineEndsOfTheText) {
  struct Case {
    const char* text;
    int column, row;
    std::vector<std::string> names;  // of rows 1.. after the paste
  } cases[] = {
      // two lines, each closed by CR-LF, at (2, 1): lengths and names of rows 1 and 2
      {"1\tX\r\n2\tY\r\n", 2, 1, {"X", "Y"}},
      // without the closing CR-LF the last field still goes in
      {"1\tX\r\n2\tY", 2, 1, {"X", "Y"}},
      // a tab at the read position is passed over
      {"\tX", 3, 1, {"X", "b"}},
  };
  for (const Case& c : cases) {
    Document d;
    d.Add(1, 1, "a");
    d.Add(2, 2, "b");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    g.SetClipboard(c.text);
    g.GoTo(c.column, c.row);
    g.grid->OnPaste();
    for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(d.Row(static_cast<int>(i))->m_name, c.names[i]) << c.text;
  }
}

// A paste goes to the rows the user marked by their headings, also when the
// active cell stayed in another row: that row keeps its values (and what was
// typed into it is stored, not lost).
TEST_F(SpreadControlTest, APasteGoesToTheSelectedRowsNotToTheActiveCell) {
  const struct Case {
    const char* what;
    bool records;       // whole rows copied with their records, else text
    const char* typed;  // typed into the active cell before the rows were marked
    // Ctrl+V, or the menu's Lim inn (the keys go to the text of a cell
    // being edited)
    bool key;
  } cases[] = {
      {"copied rows", true, "", true},
      {"text of a row", false, "", true},
      {"after typing into the active cell", false, "9", false},
  };
  for (const Case& c : cases) {
    Document d;
    d.Add(1, 1, "A");
    d.Add(2, 2, "B");
    d.Add(3, 3, "C");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    if (c.records) {
      g.grid->SetLong(SPR_COL, -1);
      g.grid->SetLong(SPR_ROW, 3);
      g.grid->SetLong(SPR_COL2, -1);
      g.grid->SetLong(SPR_ROW2, 3);
      g.grid->OnCopy();
    } else {
      g.SetClipboard("3\t3,00\tC\r\n");
    }
    g.GoTo(1, 1);
    g.Type(c.typed);
    const CRect heading = g.grid->GetCellRect(0, 2);
    QTest::mouseClick(g.grid->GetWidget(), Qt::LeftButton, {}, QPoint(heading.left + 3, heading.top + 3));
    ASSERT_EQ(g.grid->GetActiveRow(), 1) << c.what;
    if (c.key)
      QTest::keyClick(g.grid->GetWidget(), Qt::Key_V, Qt::ControlModifier);
    else
      g.grid->OnPaste();
    EXPECT_EQ(d.Row(0)->m_count, *c.typed ? 9 : 1) << c.what;
    EXPECT_EQ(d.Row(0)->m_name, "A") << c.what;
    EXPECT_EQ(d.Row(1)->m_count, 3) << c.what;
    EXPECT_FLOAT_EQ(d.Row(1)->m_length, 3) << c.what;
    EXPECT_EQ(d.Row(1)->m_name, "C") << c.what;
    EXPECT_EQ(d.Count(), 3) << c.what;
  }
}

// The active cell left on a locked cell while whole rows are marked: the
// paste goes to the marked rows, so neither Lim inn nor Ctrl+V asks the
// locked cell.
TEST_F(SpreadControlTest, MarkedRowsTakeAPasteWhileTheActiveCellIsLocked) {
  for (const bool records : {true, false}) {
    Document d;
    d.Add(7, 1, "Locked");
    d.Add(2, 2, "B");
    d.Add(3, 3, "C");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    if (records) {
      g.grid->SetLong(SPR_COL, -1);
      g.grid->SetLong(SPR_ROW, 3);
      g.grid->SetLong(SPR_COL2, -1);
      g.grid->SetLong(SPR_ROW2, 3);
      g.grid->OnCopy();
    } else {
      g.SetClipboard("3\t3,00\tC\r\n");
    }
    g.GoTo(2, 1);
    g.Key(Qt::Key_Right);  // onto the locked name of row 1
    ASSERT_EQ(g.grid->GetActiveCol(), 3);
    EXPECT_EQ(g.grid->SendMessage(TVX_MSG_CAN_PASTE, 0, 0), 0) << "nothing marked: the locked cell refuses";
    const CRect heading = g.grid->GetCellRect(0, 2);
    QTest::mouseClick(g.grid->GetWidget(), Qt::LeftButton, {}, QPoint(heading.left + 3, heading.top + 3));
    EXPECT_NE(g.grid->SendMessage(TVX_MSG_CAN_PASTE, 0, 0), 0) << records;
    QTest::keyClick(g.grid->GetWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.Row(0)->m_name, "Locked") << records;
    EXPECT_EQ(d.Row(1)->m_count, 3) << records;
    EXPECT_FLOAT_EQ(d.Row(1)->m_length, 3) << records;
    EXPECT_EQ(d.Row(1)->m_name, "C") << records;
    EXPECT_EQ(d.Count(), 3) << records;
  }
}

TEST_F(SpreadControlTest, RowsCopiedFromOneDocumentPasteIntoAnother) {
  Document from;
  from.Add(4, 1.25f, "P");
  from.Add(6, 2.5f, "Q");
  Document to;
  {
    GridWindow g(from);
    ASSERT_TRUE(g.grid);
    g.grid->SetLong(SPR_COL, 1);
    g.grid->SetLong(SPR_ROW, 1);
    g.grid->SetLong(SPR_COL2, 3);
    g.grid->SetLong(SPR_ROW2, 2);
    g.grid->OnCopy();
  }
  GridWindow g(to);
  ASSERT_TRUE(g.grid);
  g.GoTo(1, 1);
  g.grid->OnPaste();
  ASSERT_EQ(to.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(to.Row(i)->m_count, from.Row(i)->m_count) << i;
    EXPECT_FLOAT_EQ(to.Row(i)->m_length, from.Row(i)->m_length) << i;
    EXPECT_EQ(to.Row(i)->m_name, from.Row(i)->m_name) << i;
  }
}

// ---- rows

TEST_F(SpreadControlTest, DeletingWholeRowBlocksRemovesThemInOneUndoStep) {
  Document d;
  for (int i = 1; i <= 8; ++i) d.Add(i, 0, std::string(1, static_cast<char>('a' + i - 1)));
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  // Rows 2-3 and 6-7 selected by their row headings.
  g.grid->SetLong(SPR_COL, -1);
  g.grid->SetLong(SPR_ROW, 2);
  g.grid->SetLong(SPR_COL2, -1);
  g.grid->SetLong(SPR_ROW2, 3);
  g.grid->SetLong(SPR_ACTION, SPR_ACTION_SELECT_BLOCK);
  ASSERT_TRUE(g.grid->SendMessage(TVX_MSG_CAN_DELETE, 0, 0));
  g.grid->OnDeleteRows();
  std::string names;
  for (int i = 0; i < d.Count(); ++i) names += d.Row(i)->m_name;
  EXPECT_EQ(names, "adefgh");
  ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
  EXPECT_EQ(d.Undo()->GetUndoNameId(), IDS_TVX_ACTION_DELETE);
  d.Undo()->Undo();
  EXPECT_EQ(d.Count(), 8);
}

// Delete with whole rows selected by their headings removes those rows as
// one undo step; on a cell alone it only clears the cell's text.
TEST_F(SpreadControlTest, TheDeleteKeyRemovesSelectedRows) {
  Document d;
  for (int i = 1; i <= 3; ++i) d.Add(i, 0, std::string(1, static_cast<char>('a' + i - 1)));
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  const CRect heading = g.grid->GetCellRect(0, 2);
  QTest::mouseClick(g.grid->GetWidget(), Qt::LeftButton, {}, QPoint(heading.left + 3, heading.top + 3));
  g.Key(Qt::Key_Delete);
  std::string names;
  for (int i = 0; i < d.Count(); ++i) names += d.Row(i)->m_name;
  EXPECT_EQ(names, "ac");
  ASSERT_EQ(d.Undo()->GetUndoCount(), 1);
  EXPECT_EQ(d.Undo()->GetUndoNameId(), IDS_TVX_ACTION_DELETE);
  d.Undo()->Undo();
  EXPECT_EQ(d.Count(), 3);

  // A click on a cell ends the row selection.
  const CRect cell = g.grid->GetCellRect(3, 1);
  QTest::mouseClick(g.grid->GetWidget(), Qt::LeftButton, {}, QPoint(cell.left + 3, cell.top + 3));
  g.Key(Qt::Key_Delete);
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(d.Row(0)->m_name, "a");
}

// A number cell emptied and refused once shows its stored value again: the
// focus changes after it ask nothing more.
TEST_F(SpreadControlTest, AnEmptiedNumberIsRefusedOnceAndShowsItsValueAgain) {
  Document d;
  d.Add(3, 2.5f, "A");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(1, 1);
  g.Key(Qt::Key_Delete);
  ASSERT_EQ(g.Text(1, 1), "");
  boxes.ExpectText("Kan ikke konvertere \"\" til heltall.\nTom tekst.");
  g.Key(Qt::Key_Down);
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(g.Text(1, 1), "3");
  EXPECT_EQ(d.Row(0)->m_count, 3);
  // What a focus change sends the grid.
  EXPECT_EQ(g.grid->SendMessage(TVX_MSG_COMMIT, 1, 0), 0);
  EXPECT_EQ(g.grid->SendMessage(TVX_MSG_COMMIT, 0, 0), 0);
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

// The new-row line holds nothing to convert: emptied, cleared with Delete or
// deleted with "Slett" after typing, it is left (by a key or a focus change)
// without a question and without a new record; the records stay as they were.
TEST_F(SpreadControlTest, AnEmptyNewRowLineIsLeftWithoutAQuestion) {
  struct Case {
    const char* name;
    std::function<void(GridWindow&)> act;
  };
  const Case cases[] = {
      {"Delete on the empty line", [](GridWindow& g) { g.Key(Qt::Key_Delete); }},
      {"typed and erased",
       [](GridWindow& g) {
         g.Type("5");
         g.Key(Qt::Key_Backspace);
       }},
      {"Slett after typing",
       [](GridWindow& g) {
         g.Type("5");
         g.grid->SendMessage(WM_COMMAND, ID_TVX_DELETE_ROWS, 0);
       }},
      {"Slett after typing and erasing",
       [](GridWindow& g) {
         g.Type("5");
         g.Key(Qt::Key_Backspace);
         g.grid->SendMessage(WM_COMMAND, ID_TVX_DELETE_ROWS, 0);
       }},
      {"Delete, then Slett",
       [](GridWindow& g) {
         g.Key(Qt::Key_Delete);
         g.grid->SendMessage(WM_COMMAND, ID_TVX_DELETE_ROWS, 0);
       }},
  };
  for (const Case& c : cases) {
    for (const bool byFocus : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byFocus ? ", left by a focus change" : ", left by Up"));
      Document d;
      d.Add(3, 2.5f, "A");
      GridWindow g(d);
      ASSERT_TRUE(g.grid);
      for (int column : {1, 2}) {
        const size_t shown = boxes.Shown().size();
        g.GoTo(column, 2);
        c.act(g);
        if (byFocus)
          EXPECT_EQ(g.grid->SendMessage(TVX_MSG_COMMIT, 0, 0), 0);
        else
          g.Key(Qt::Key_Up);
        EXPECT_EQ(boxes.Shown().size(), shown);
        EXPECT_EQ(d.Count(), 1);
        EXPECT_EQ(g.Text(column, 2), "");
      }
      EXPECT_EQ(d.Row(0)->m_count, 3);
      EXPECT_FLOAT_EQ(d.Row(0)->m_length, 2.5f);
    }
  }
}

TEST_F(SpreadControlTest, InsertGoesBeforeTheActiveRecordAndDeleteRemovesTheActiveOne) {
  Document d;
  for (int i = 1; i <= 4; ++i) d.Add(i, 0, std::string(1, static_cast<char>('a' + i - 1)));
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(1, 3);
  g.grid->OnInsertRow();
  ASSERT_EQ(d.Count(), 5);
  EXPECT_EQ(d.Row(2)->m_name, "");
  EXPECT_EQ(d.Row(3)->m_name, "c");
  EXPECT_EQ(d.Undo()->GetUndoNameId(), IDS_TVX_ACTION_INSERT);
  g.GoTo(1, 1);
  g.grid->OnDeleteRows();
  EXPECT_EQ(d.Row(0)->m_name, "b");
  d.Undo()->Undo();
  d.Undo()->Undo();
  std::string names;
  for (int i = 0; i < d.Count(); ++i) names += d.Row(i)->m_name;
  EXPECT_EQ(names, "abcd");
}

TEST_F(SpreadControlTest, AReadOnlyGridNeitherPastesNorCutsNorInsertsNorDeletes) {
  Document d;
  d.Add(1, 1, "a");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.grid->SetReadOnly(true);
  g.SetClipboard("5\t5\tZ\r\n");
  g.GoTo(1, 1);
  g.grid->OnPaste();
  g.grid->OnCut();
  g.grid->OnInsertRow();
  g.grid->OnDeleteRows();
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.Row(0)->m_count, 1);
  EXPECT_EQ(d.Undo()->GetUndoCount(), 0);
  EXPECT_FALSE(g.grid->SendMessage(TVX_MSG_CAN_PASTE, 0, 0));
  EXPECT_FALSE(g.grid->SendMessage(TVX_MSG_CAN_DELETE, 0, 0));
}

// ---- rows as records on the clipboard

TEST_F(SpreadControlTest, WholeRowsGoOnTheClipboardAsRecordsBesideTheirText) {
  struct Case {
    const char* what;
    int column, column2;
    bool rows;  // the records go along
  } cases[] = {
      {"rows by their headings", -1, -1, true},
      {"every column of the rows", 1, 3, true},
      {"two of three columns", 1, 2, false},
  };
  const UINT rowsFormat = TvxRegisterClipboardFormat(TVX_CLIPBOARD_DATAGROUP);
  for (const Case& c : cases) {
    Document d;
    d.Add(4, 1.25f, "P");
    d.Add(6, 2.5f, "Q");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    g.grid->SetLong(SPR_COL, c.column);
    g.grid->SetLong(SPR_ROW, 1);
    g.grid->SetLong(SPR_COL2, c.column2);
    g.grid->SetLong(SPR_ROW2, 2);
    g.grid->OnCopy();
    CTvxDataObject data;
    ASSERT_TRUE(TvxGetClipboardData(data));
    std::string text;
    EXPECT_TRUE(data.GetData(CF_TEXT, text)) << c.what;
    EXPECT_NE(text.find('4'), std::string::npos) << c.what;
    EXPECT_EQ(data.HasFormat(rowsFormat), c.rows) << c.what;
  }
}

TEST_F(SpreadControlTest, CopiedRowsPasteTheRecordsOwnValuesAsOneUndoStep) {
  Document from;
  // A length finer than its "%.2f" text: the text alone would paste 1,23.
  from.Add(4, 1.23456f, "P");
  from.Add(6, 2.5f, "Q");
  Document to;
  to.Add(1, 1, "a");
  to.Add(2, 2, "b");
  {
    GridWindow g(from);
    ASSERT_TRUE(g.grid);
    g.grid->SetLong(SPR_COL, -1);
    g.grid->SetLong(SPR_ROW, 1);
    g.grid->SetLong(SPR_COL2, -1);
    g.grid->SetLong(SPR_ROW2, 2);
    g.grid->OnCopy();
  }
  GridWindow g(to);
  ASSERT_TRUE(g.grid);
  // From the second row on: b is overwritten and one record is appended.
  g.GoTo(1, 2);
  g.grid->OnPaste();
  ASSERT_EQ(to.Count(), 3);
  EXPECT_EQ(to.Row(0)->m_name, "a");
  EXPECT_EQ(to.Row(1)->m_count, 4);
  EXPECT_EQ(to.Row(1)->m_length, 1.23456f);
  EXPECT_EQ(to.Row(1)->m_name, "P");
  EXPECT_EQ(to.Row(2)->m_count, 6);
  EXPECT_EQ(to.Row(2)->m_name, "Q");
  EXPECT_EQ(g.grid->GetLong(SPR_ROW_COUNT), 4);
  ASSERT_EQ(to.Undo()->GetUndoCount(), 1);
  EXPECT_EQ(to.Undo()->GetUndoNameId(), IDS_TVX_ACTION_WRITE_DATA);
  to.Undo()->Undo();
  ASSERT_EQ(to.Count(), 2);
  EXPECT_EQ(to.Row(1)->m_name, "b");
  EXPECT_EQ(to.Row(1)->m_count, 2);
}

TEST_F(SpreadControlTest, RowsThatAreDamagedOrOfOtherColumnsAreRefusedAndChangeNothing) {
  Document from;
  from.Add(4, 1.25f, "P");
  from.Add(6, 2.5f, "Q");
  GridInfo source;
  source.AttachSource(from.owner->m_pRows);
  const std::vector<BYTE> payload = TvxCopyRowRangeToPayload(source, 0, 2);
  const std::string whole(payload.begin(), payload.end());
  std::vector<std::pair<std::string, std::string>> cases = {
      {"a count beyond the data", std::string("\xff\xff\xff\x7f", 4) + whole.substr(4)},
      {"a negative count", std::string("\xff\xff\xff\xff", 4) + whole.substr(4)},
      {"bytes left over: rows of other columns", whole + std::string("\x01\x02\x03", 3)},
  };
  // The last row ends with the name "Q" (its length byte, then the letter),
  // the length and the count.
  std::string longText = whole;
  longText[longText.size() - 10] = '\x7f';
  cases.emplace_back("a text longer than the data", longText);
  for (size_t length = 0; length < whole.size(); ++length)
    cases.emplace_back("cut at " + std::to_string(length), whole.substr(0, length));
  const UINT rowsFormat = TvxRegisterClipboardFormat(TVX_CLIPBOARD_DATAGROUP);
  for (const auto& [what, bytes] : cases) {
    Document d;
    d.Add(1, 1, "a");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    CTvxDataObject data;
    data.SetData(CF_TEXT, "9\t9\tZ\r\n");
    data.SetData(rowsFormat, bytes);
    ASSERT_TRUE(TvxSetClipboardData(data));
    g.GoTo(1, 1);
    boxes.ExpectText(TVX_PASTE_FAILED_TEXT);
    g.grid->OnPaste();
    EXPECT_EQ(boxes.Pending(), 0u) << what;
    ASSERT_EQ(d.Count(), 1) << what;
    EXPECT_EQ(d.Row(0)->m_count, 1) << what;
    EXPECT_EQ(d.Row(0)->m_name, "a") << what;
    EXPECT_EQ(d.Undo()->GetUndoCount(), 0) << what;
  }
}

// ---- keys and the context menu

std::string ClipboardText() {
  CTvxDataObject data;
  std::string text;
  if (TvxGetClipboardData(data)) data.GetData(CF_TEXT, text);
  return text;
}

TEST_F(SpreadControlTest, TheClipboardKeysRunTheGridsCommands) {
  const struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    char command;  // 'c' copy, 'x' cut, 'v' paste
  } cases[] = {
      {Qt::Key_C, Qt::ControlModifier, 'c'}, {Qt::Key_Insert, Qt::ControlModifier, 'c'},
      {Qt::Key_X, Qt::ControlModifier, 'x'}, {Qt::Key_Delete, Qt::ShiftModifier, 'x'},
      {Qt::Key_V, Qt::ControlModifier, 'v'}, {Qt::Key_Insert, Qt::ShiftModifier, 'v'},
  };
  for (const Case& c : cases) {
    const std::string what = QKeySequence(c.key | c.mods).toString().toStdString();
    Document d;
    d.Add(3, 2.5f, "A");
    d.Add(4, 3.5f, "B");
    GridWindow g(d);
    ASSERT_TRUE(g.grid);
    g.SetClipboard("Q\r\n");
    g.GoTo(3, 1);
    if (c.command == 'x') {  // a cut takes whole rows: the first row's heading is clicked
      const CRect heading = g.grid->GetCellRect(0, 1);
      QTest::mouseClick(g.grid->GetWidget(), Qt::LeftButton, {}, QPoint(heading.left + 3, heading.top + 3));
    }
    QTest::keyClick(g.grid->GetWidget(), c.key, c.mods);
    switch (c.command) {
      case 'c':
        EXPECT_EQ(ClipboardText(), "A\r\n") << what;
        EXPECT_EQ(d.Count(), 2) << what;
        break;
      case 'x':  // the row goes, its text onto the clipboard
        EXPECT_EQ(ClipboardText(), "3\t2,50\tA\r\n") << what;
        ASSERT_EQ(d.Count(), 1) << what;
        EXPECT_EQ(d.Row(0)->m_name, "B") << what;
        break;
      case 'v':
        EXPECT_EQ(d.Row(0)->m_name, "Q") << what;
        EXPECT_EQ(d.Undo()->GetUndoCount(), 1) << what;
        break;
    }
  }
}

// The copy keys take the cell the user moved to, not the one an earlier
// copy took.
TEST_F(SpreadControlTest, TheCopyKeysCopyTheActiveCell) {
  Document d;
  d.Add(3, 2.5f, "A");
  d.Add(4, 3.5f, "B");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(3, 1);
  QTest::keyClick(g.grid->GetWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ClipboardText(), "A\r\n");
  const struct Step {
    Qt::Key move;
    Qt::Key key;
    const char* copied;
  } steps[] = {{Qt::Key_Down, Qt::Key_C, "B\r\n"},
               {Qt::Key_Left, Qt::Key_Insert, "3,50\r\n"},
               {Qt::Key_Up, Qt::Key_C, "2,50\r\n"}};
  for (const Step& s : steps) {
    g.Key(s.move);
    QTest::keyClick(g.grid->GetWidget(), s.key, Qt::ControlModifier);
    EXPECT_EQ(ClipboardText(), s.copied);
  }
}

TEST_F(SpreadControlTest, InACellBeingEditedTheClipboardKeysWorkOnItsText) {
  Document d;
  d.Add(3, 2.5f, "A");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  g.GoTo(3, 1);
  g.SetClipboard("BC\tD\r\n");
  g.Key(Qt::Key_F2);  // edits "A", the caret at its end
  QTest::keyClick(g.grid->GetWidget(), Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(g.grid->GetWidget(), Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClick(g.grid->GetWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ClipboardText(), "ABC");  // the cell's text, not its record
  g.Key(Qt::Key_Down);
  EXPECT_EQ(d.Row(0)->m_name, "ABC");
  EXPECT_EQ(d.Count(), 1);
}

// Records where the grid's menu opens and chooses one of its items.
class MenuChoice : public ITvxPopupMenuService {
 public:
  explicit MenuChoice(std::string text) : m_text(std::move(text)), m_prev(TvxSetPopupMenuService(this)) {}
  ~MenuChoice() override { TvxSetPopupMenuService(m_prev); }
  UINT TrackPopupMenu(CMenu& menu, UINT, int x, int y, CWnd*) override {
    at = QPoint(x, y);
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) items.push_back(menu.GetMenuString(i));
    return menu.FindCommandByText(m_text);
  }
  std::optional<QPoint> at;
  std::vector<std::string> items;

 private:
  std::string m_text;
  ITvxPopupMenuService* m_prev;
};

TEST_F(SpreadControlTest, ARightClickOpensTheGridsMenuAtTheCursor) {
  Document d;
  d.Add(3, 2.5f, "A");
  d.Add(4, 3.5f, "B");
  GridWindow g(d);
  ASSERT_TRUE(g.grid);
  // The menu is the focused grid's.
  QWidget* window = g.dialog.GetWidget();
  window->activateWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window, 1000));
  const CRect cell = g.grid->GetCellRect(3, 2);
  const QPoint click(cell.left + 4, cell.top + 4);
  MenuChoice choice("Kopier");
  QTest::mouseClick(g.grid->GetWidget(), Qt::RightButton, {}, click);
  ASSERT_TRUE(choice.at.has_value());
  EXPECT_EQ(*choice.at, g.grid->GetWidget()->mapToGlobal(click));
  EXPECT_EQ(choice.items, (std::vector<std::string>{"Klipp ut", "Kopier", "Lim inn", "Slett", "Sett inn"}));
  EXPECT_EQ(ClipboardText(), "B\r\n");  // the clicked cell became the active one and was copied
}

}  // namespace gridtest
