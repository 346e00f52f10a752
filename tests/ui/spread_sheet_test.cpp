// The spreadsheet control of the record grids: virtual-mode fetching, the
// property-access rules, typing and the events of a move, locked and list
// cells, block selection and the copy to the clipboard.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/clipboard_formats.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spread_sheet.h"
#include "tests/ui/ui_test_support.h"

namespace {

// A sheet that answers the fetch from a table of texts and records its events.
class TableSheet : public CSpreadSheet {
 public:
  explicit TableSheet(int rows, int columns = 3) : m_rows(rows), m_columns(columns) {}

  // Answers with the rows that exist: of 10 rows, a call for 5 from row 8 writes rows 8 to 10,
  // adds 3 to rowsLoaded and sets atBottom. The request is recorded before the gate is looked at,
  // so a refused fetch shows in the list too. With the gate set nothing is loaded, and the sheet
  // has to ask again later.
  void OnFetchRows(int firstRow, int rowsNeeded, int& rowsLoaded, short, bool& atTop, bool& atBottom) override {
    fetches.push_back({firstRow, rowsNeeded});
    if (GetBool(SPR_FETCH_GATE)) return;
    // Writing a cell means moving SPR_COL and SPR_ROW, which the code that caused the fetch may be
    // using; they are put back at the end. Without that, a fetch during a paint would change which
    // cell the next property access means.
    const long col = GetLong(SPR_COL), row = GetLong(SPR_ROW);
    for (int r = firstRow; r < firstRow + rowsNeeded && r <= m_rows; ++r) {
      for (int c = 1; c <= m_columns; ++c) {
        SetLong(SPR_COL, c);
        SetLong(SPR_ROW, r);
        SetText(SPR_TEXT, "r" + std::to_string(r) + "c" + std::to_string(c));
      }
      ++rowsLoaded;
      atTop = atTop || r == 1;
      atBottom = atBottom || r == m_rows;
    }
    SetLong(SPR_COL, col);
    SetLong(SPR_ROW, row);
  }
  // Mode 1 is the start of an edit and 0 its end, so "edit 1,1 0 changed" is an edit of cell 1,1
  // that ended with a new text.
  void OnEditMode(int column, int row, short mode, bool changeMade) override {
    events.push_back("edit " + std::to_string(column) + "," + std::to_string(row) + " " + std::to_string(mode) +
                     (changeMade ? " changed" : ""));
  }
  void OnChange(int column, int row) override {
    events.push_back("change " + std::to_string(column) + "," + std::to_string(row));
  }
  // The attempt is recorded even when it is then cancelled through cancelLeave.
  void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) override {
    events.push_back("leave " + std::to_string(column) + "," + std::to_string(row) + " to " +
                     std::to_string(newColumn) + "," + std::to_string(newRow));
    cancel = cancelLeave;
  }
  void OnAdvance(bool next) override { events.push_back(next ? "advance" : "advance up"); }
  // Records the character before it may be refused, so typed holds every key that arrived, while
  // the cell holds those let through. Setting the character to 0 discards it.
  void OnSheetKeyPress(short& character) override {
    typed += static_cast<char>(character);
    if (character == refuse) character = 0;
  }
  void OnBlockSelected(int column, int row, int endColumn, int endRow) override {
    events.push_back("block " + std::to_string(column) + "," + std::to_string(row) + " " + std::to_string(endColumn) +
                     "," + std::to_string(endRow));
  }

  // The text of a cell as the property access reads it.
  std::string Cell(int column, int row) {
    // Reading moves the access cell and leaves it here, so a property read or written afterwards
    // means this cell. The active cell, which takes the typing, is a separate one.
    SetLong(SPR_COL, column);
    SetLong(SPR_ROW, row);
    return GetText(SPR_TEXT);
  }
  // Points the following property reads and writes at a cell. A -1 stands for all columns or all
  // rows, so 2,-1 is the whole of column 2.
  void Access(int column, int row) {
    SetLong(SPR_COL, column);
    SetLong(SPR_ROW, row);
  }

  std::vector<std::pair<int, int>> fetches;
  std::vector<std::string> events;
  std::string typed;
  short refuse = 0;
  bool cancelLeave = false;

 private:
  int m_rows;
  int m_columns;
};

class SpreadSheetTest : public UiTest {
 protected:
  // Builds a sheet that is shown, focused and painted. The paint matters: it makes the sheet fetch
  // the rows in view, so a test starts with their texts loaded. A second call replaces the sheet
  // of the first.
  void Make(int rows, int columns = 3, int height = 300) {
    sheet = std::make_unique<TableSheet>(rows, columns);
    ASSERT_TRUE(sheet->CreateSheet(WS_VISIBLE | WS_TABSTOP, {0, 0, 400, height}, nullptr, 2000, columns));
    sheet->SetLong(SPR_ROW_COUNT, rows);
    ShowActive(*sheet);
    sheet->SetFocus();
    Paint();
  }
  // repaint() draws at once, unlike update(), so the fetches it causes have been made when this
  // returns.
  void Paint() { sheet->GetWidget()->repaint(); }
  void Type(const char* keys) { QTest::keyClicks(sheet->GetWidget(), keys); }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(sheet->GetWidget(), key, mods); }
  // The sheet is destroyed while the base fixture is still set up.
  void TearDown() override {
    sheet.reset();
    UiTest::TearDown();
  }
  std::unique_ptr<TableSheet> sheet;
};

// ---- virtual mode

TEST_F(SpreadSheetTest, ATenThousandRowSheetFetchesOnlyTheRowsItShows) {
  Make(10000);
  int first = 0, last = 0;
  sheet->GetShownRows(first, last);
  EXPECT_EQ(first, 1);
  EXPECT_GT(last, 3);
  EXPECT_LT(last, 40);
  // The shown rows start at 1, so the number of the last one is also their count.
  EXPECT_EQ(sheet->GetFetchedRowCount(), last);
  EXPECT_EQ(sheet->Cell(2, 3), "r3c2");

  // Scrolling to the middle fetches the rows that come into view, no more.
  sheet->ScrollToRow(5000);
  Paint();
  int first2 = 0, last2 = 0;
  sheet->GetShownRows(first2, last2);
  EXPECT_EQ(first2, 5000);
  // The count is of all rows fetched so far: the first screenful is kept, and the new one, far
  // below it, shares no row with it.
  EXPECT_EQ(sheet->GetFetchedRowCount(), last + (last2 - first2 + 1));
  EXPECT_EQ(sheet->fetches.back(), (std::pair<int, int>{5000, last2 - 5000 + 1}));

  // Painting again asks for nothing; a refresh asks for the shown rows again.
  const size_t asked = sheet->fetches.size();
  Paint();
  EXPECT_EQ(sheet->fetches.size(), asked);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_REFRESH);
  Paint();
  EXPECT_EQ(sheet->fetches.size(), asked + 1);
  // A refresh forgets every fetched row, also those out of view, so the count falls back to the
  // one screenful just asked for.
  EXPECT_EQ(sheet->GetFetchedRowCount(), last2 - first2 + 1);
}

TEST_F(SpreadSheetTest, RowsAFetchDidNotLoadAreAskedForAgainAndTheGateIsLeftToTheContainer) {
  Make(50);
  sheet->SetBool(SPR_FETCH_GATE, true);
  // The paint in Make has already loaded the rows; the refresh drops them, so that the next paint
  // has to ask while the gate is set.
  sheet->SetLong(SPR_ACTION, SPR_ACTION_REFRESH);
  Paint();
  EXPECT_EQ(sheet->GetFetchedRowCount(), 0);
  EXPECT_TRUE(sheet->GetBool(SPR_FETCH_GATE));
  sheet->SetBool(SPR_FETCH_GATE, false);
  Paint();
  EXPECT_GT(sheet->GetFetchedRowCount(), 0);
  EXPECT_EQ(sheet->Cell(1, 1), "r1c1");
}

// ---- property access

TEST_F(SpreadSheetTest, ACellTakesItsOwnValueElseItsColumnsElseTheSheets) {
  Make(5);
  // Column 2 for every row (-1), then one cell of it.
  sheet->Access(2, -1);
  sheet->SetLong(SPR_BACK_COLOR, 0x00FF00);
  sheet->SetLong(SPR_CELL_TYPE, SPR_TYPE_STATIC);
  sheet->Access(2, 3);
  sheet->SetLong(SPR_BACK_COLOR, 0x0000FF);
  struct Case {
    int col, row;
    // Cell 2,3 has its own colour but takes its type from column 2; cell 2,1 takes both from the
    // column; cell 1,3 has neither and falls back to the sheet's white and edit type.
    long back, type;
  } cases[] = {{2, 3, 0x0000FF, SPR_TYPE_STATIC}, {2, 1, 0x00FF00, SPR_TYPE_STATIC}, {1, 3, 0xFFFFFF, SPR_TYPE_EDIT}};
  for (const Case& c : cases) {
    sheet->Access(c.col, c.row);
    EXPECT_EQ(sheet->GetLong(SPR_BACK_COLOR), c.back) << c.col << "," << c.row;
    EXPECT_EQ(sheet->GetLong(SPR_CELL_TYPE), c.type) << c.col << "," << c.row;
  }
  // A later write to the whole column replaces the cell's own value.
  sheet->Access(2, -1);
  sheet->SetLong(SPR_BACK_COLOR, 0x123456);
  sheet->Access(2, 3);
  EXPECT_EQ(sheet->GetLong(SPR_BACK_COLOR), 0x123456);
  // Every column and row at once.
  sheet->Access(-1, -1);
  sheet->SetLong(SPR_LOCK, 1);
  sheet->Access(1, 4);
  EXPECT_TRUE(sheet->GetBool(SPR_LOCK));
}

TEST_F(SpreadSheetTest, BlockModeWritesTheBlockAndAChangeOfTypeResetsItsSetting) {
  Make(6);
  sheet->Access(1, 2);
  // SPR_COL and SPR_ROW give one corner of the block and SPR_COL2 and SPR_ROW2 the other: here
  // columns 1 to 2 of rows 2 to 3. The checks below take both corners, then one cell to the right
  // and one beneath.
  sheet->SetLong(SPR_COL2, 2);
  sheet->SetLong(SPR_ROW2, 3);
  sheet->SetBool(SPR_BLOCK_MODE, true);
  sheet->SetLong(SPR_FORE_COLOR, 0x0000FF);
  sheet->SetBool(SPR_BLOCK_MODE, false);
  for (auto [c, r, inside] :
       std::vector<std::tuple<int, int, bool>>{{1, 2, true}, {2, 3, true}, {3, 2, false}, {1, 4, false}}) {
    sheet->Access(c, r);
    EXPECT_EQ(sheet->GetLong(SPR_FORE_COLOR), inside ? 0x0000FF : 0) << c << "," << r;
  }
  sheet->Access(3, -1);
  sheet->SetLong(SPR_CELL_TYPE, SPR_TYPE_LIST);
  sheet->SetLong(SPR_TYPE_SETTING, SPR_LIST_SETTING_EDITABLE);
  sheet->Access(3, 2);
  EXPECT_TRUE(sheet->GetBool(SPR_LIST_EDITABLE));
  sheet->Access(3, -1);
  // The column is a list already; writing the same type again still clears the setting, so a
  // setting has to be written after the type.
  sheet->SetLong(SPR_CELL_TYPE, SPR_TYPE_LIST);
  sheet->Access(3, 2);
  EXPECT_EQ(sheet->GetLong(SPR_TYPE_SETTING), 0);
  EXPECT_FALSE(sheet->GetBool(SPR_LIST_EDITABLE));
}

TEST_F(SpreadSheetTest, FontWidthsAndHeightsAreKept) {
  Make(3);
  sheet->Access(0, 0);
  sheet->SetLong(SPR_COL2, -1);
  sheet->SetLong(SPR_ROW2, -1);
  sheet->SetBool(SPR_BLOCK_MODE, true);
  sheet->SetText(SPR_FONT_NAME, "Liberation Sans");
  sheet->SetDouble(SPR_FONT_SIZE, 8);
  sheet->SetBool(SPR_FONT_BOLD, true);
  sheet->SetBool(SPR_BLOCK_MODE, false);
  // Block mode is off again, so this reads the single access cell 0,0, the corner where the block
  // began.
  EXPECT_DOUBLE_EQ(sheet->GetDouble(SPR_FONT_SIZE), 8);
  EXPECT_TRUE(sheet->GetBool(SPR_FONT_BOLD));
  sheet->SetColWidth(2, 12.5);
  sheet->SetColWidth(0, 3.27);
  EXPECT_DOUBLE_EQ(sheet->GetColWidth(2), 12.5);
  EXPECT_DOUBLE_EQ(sheet->GetColWidth(0), 3.27);
  sheet->SetRowHeight(0, 21);
  sheet->SetLong(SPR_DECIMAL_CHAR, ',');
  EXPECT_EQ(sheet->GetLong(SPR_DECIMAL_CHAR), ',');
  // Properties the sheet gives no meaning keep what was written.
  sheet->SetLong(277, 2);
  EXPECT_EQ(sheet->GetLong(277), 2);
}

// ---- typing and moving

TEST_F(SpreadSheetTest, TypingEditsTheActiveCellAndAMoveRaisesEditModeChangeAndLeaveCellInOrder) {
  Make(5);
  Type("42");
  EXPECT_EQ(sheet->typed, "42");
  // During an edit the property access gives the editor's text, before anything is stored. The
  // first key replaced the fetched "r1c1" instead of adding to it.
  EXPECT_EQ(sheet->Cell(1, 1), "42");  // the text being edited
  Key(Qt::Key_Down);
  // The edit ends and its change is reported before the sheet asks to leave, so a handler of the
  // leave finds the new text in the cell.
  EXPECT_EQ(sheet->events,
            (std::vector<std::string>{"edit 1,1 1", "edit 1,1 0 changed", "change 1,1", "leave 1,1 to 1,2"}));
  EXPECT_EQ(sheet->GetLong(SPR_ACTIVE_ROW), 2);
  EXPECT_EQ(sheet->Cell(1, 1), "42");
}

TEST_F(SpreadSheetTest, ACancelledLeaveKeepsTheCellInEditMode) {
  Make(5);
  sheet->cancelLeave = true;
  Type("9");
  Key(Qt::Key_Down);
  EXPECT_EQ(sheet->GetLong(SPR_ACTIVE_ROW), 1);
  // The leave attempt is recorded too, so an edit start as the last event means that the sheet
  // went back into edit mode after the refusal.
  EXPECT_EQ(sheet->events.back(), "edit 1,1 1");
  Type("1");
  // The resumed edit goes on with the text it had: "9" and "1" give "91", where a fresh edit would
  // have replaced it.
  EXPECT_EQ(sheet->Cell(1, 1), "91");
}

// The focus leaving an edited cell ends the edit and leaves the cell, but
// not for a menu: opened by the mouse or by Alt on the menu bar, it must not
// validate the cell (an emptied number cell said "Tom tekst").
TEST_F(SpreadSheetTest, OnlyAFocusThatIsNoMenusLeavesTheEditedCell) {
  const struct {
    Qt::FocusReason reason;
    bool leaves;
  } cases[] = {{Qt::MouseFocusReason, true},
               {Qt::TabFocusReason, true},
               {Qt::OtherFocusReason, true},
               {Qt::PopupFocusReason, false},
               {Qt::MenuBarFocusReason, false}};
  for (const auto& c : cases) {
    Make(5);
    // A child of the sheet's own widget, so the focus moves within one window. It is destroyed at
    // the end of each round, before the next Make deletes its parent.
    QLineEdit other(sheet->GetWidget());
    other.show();
    Type("7");
    sheet->events.clear();
    other.setFocus(c.reason);
    QApplication::processEvents();
    // A focus that goes elsewhere has no new cell to name, so the leave reports -1,-1 as its
    // target.
    const bool left =
        std::find(sheet->events.begin(), sheet->events.end(), "leave 1,1 to -1,-1") != sheet->events.end();
    EXPECT_EQ(left, c.leaves) << "reason " << c.reason;
  }
}

TEST_F(SpreadSheetTest, ADiscardedCharacterIsNotTyped) {
  Make(3);
  sheet->refuse = 'x';
  Type("1x2");
  EXPECT_EQ(sheet->typed, "1x2");
  EXPECT_EQ(sheet->Cell(1, 1), "12");
}

TEST_F(SpreadSheetTest, LockedAndStaticCellsRefuseTyping) {
  Make(3);
  sheet->Access(1, 1);
  sheet->SetBool(SPR_LOCK, true);
  sheet->Access(2, -1);
  sheet->SetLong(SPR_CELL_TYPE, SPR_TYPE_STATIC);
  // Column 1 is refused by the lock on its cell, column 2 by the static type of the whole column.
  // The empty event list at the end shows that no edit was even started.
  for (int col : {1, 2}) {
    sheet->Access(col, 1);
    sheet->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
    const std::string before = sheet->Cell(col, 1);
    Type("7");
    EXPECT_EQ(sheet->Cell(col, 1), before) << col;
  }
  EXPECT_TRUE(sheet->events.empty());
}

TEST_F(SpreadSheetTest, EnterOnTheLastRowAdvancesAndEscapeCancelsTheEdit) {
  Make(2);
  sheet->Access(1, 2);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  Key(Qt::Key_Return);
  // There is no row below row 2 to move to, so Enter raises the advance event instead.
  EXPECT_EQ(sheet->events.back(), "advance");
  Type("5");
  Key(Qt::Key_Escape);
  // The end carries no "changed" and no change event follows it; the fetched text is back in the
  // cell.
  EXPECT_EQ(sheet->events.back(), "edit 1,2 0");
  EXPECT_EQ(sheet->Cell(1, 2), "r2c1");
}

// ---- list cells

TEST_F(SpreadSheetTest, AListCellOffersItsItemsAndALetterPicksOne) {
  Make(3);
  sheet->Access(2, -1);
  sheet->SetLong(SPR_CELL_TYPE, SPR_TYPE_LIST);
  // Tabs part the items, and their indexes count from 0.
  sheet->SetText(SPR_LIST_ITEMS, "Jevn last\tPunktlast\tMomentlast\tTrapeslast");
  sheet->Access(2, 1);
  EXPECT_EQ(sheet->GetLong(SPR_LIST_COUNT), 4);
  // SPR_LIST_ITEM_INDEX picks the item whose text is read next; SPR_LIST_INDEX, used below, is the
  // cell's selected item.
  sheet->SetLong(SPR_LIST_ITEM_INDEX, 2);
  EXPECT_EQ(sheet->GetText(SPR_LIST_ITEM_TEXT), "Momentlast");
  sheet->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  // A small "t" finds "Trapeslast", index 3, the one item that starts with that letter, so the
  // case of the letter does not matter.
  Type("t");
  sheet->Access(2, 1);
  EXPECT_EQ(sheet->GetLong(SPR_LIST_INDEX), 3);
  EXPECT_EQ(sheet->GetText(SPR_TEXT), "Trapeslast");
  EXPECT_EQ(sheet->events.back(), "change 2,1");
  // Selecting by index writes the item's text.
  sheet->Access(2, 2);
  sheet->SetLong(SPR_LIST_INDEX, 1);
  EXPECT_EQ(sheet->GetText(SPR_TEXT), "Punktlast");
}

// ---- blocks and copying

TEST_F(SpreadSheetTest, TheSelectActionMakesTheAccessBlockTheSelectionThatThePropertiesReport) {
  Make(8);
  // Whole rows 2 to 3.
  sheet->Access(-1, 2);
  sheet->SetLong(SPR_COL2, -1);
  sheet->SetLong(SPR_ROW2, 3);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_SELECT_BLOCK);
  EXPECT_TRUE(sheet->GetBool(SPR_BLOCK_SELECTED));
  EXPECT_EQ(sheet->GetLong(SPR_SEL_BLOCK_COUNT), 1);
  // Blocks are numbered from 0. Once one is picked, the column and row properties give its
  // corners, with -1 as the column of whole rows.
  sheet->SetLong(SPR_SEL_BLOCK_INDEX, 0);
  EXPECT_EQ(sheet->GetLong(SPR_COL), -1);
  EXPECT_EQ(sheet->GetLong(SPR_ROW), 2);
  EXPECT_EQ(sheet->GetLong(SPR_ROW2), 3);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_DESELECT);
  EXPECT_FALSE(sheet->GetBool(SPR_BLOCK_SELECTED));
}

TEST_F(SpreadSheetTest, ShiftArrowsSelectABlockAndTheCopyActionsPutItsTextsOnTheClipboard) {
  Make(4);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(sheet->events.back(), "block 1,1 2,2");
  // The copy sequence of the grid: select the access block, copy, deselect.
  sheet->SetLong(SPR_ACTION, SPR_ACTION_SELECT_BLOCK);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_CLIPBOARD_COPY);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_DESELECT);
  CTvxDataObject data;
  ASSERT_TRUE(TvxGetClipboardData(data));
  std::string text;
  ASSERT_TRUE(data.GetData(CF_TEXT, text));
  // Tabs part the cells and each row ends in CR LF, the last one too. The text outlives the
  // deselection.
  EXPECT_EQ(text, "r1c1\tr1c2\r\nr2c1\tr2c2\r\n");
}

TEST_F(SpreadSheetTest, CopyingRowsThatWereNeverShownFetchesThemFirst) {
  Make(500);
  // Rows 400 and 401 lie far below what the first paint showed, so their texts can reach the
  // clipboard only through a fetch made by the copy.
  sheet->Access(1, 400);
  sheet->SetLong(SPR_COL2, 2);
  sheet->SetLong(SPR_ROW2, 401);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_SELECT_BLOCK);
  sheet->SetLong(SPR_ACTION, SPR_ACTION_CLIPBOARD_COPY);
  CTvxDataObject data;
  ASSERT_TRUE(TvxGetClipboardData(data));
  std::string text;
  ASSERT_TRUE(data.GetData(CF_TEXT, text));
  EXPECT_EQ(text, "r400c1\tr400c2\r\nr401c1\tr401c2\r\n");
}

}  // namespace

namespace {

TEST_F(SpreadSheetTest, ADialogsSheetControlTakesItsColumnCountFromTheTemplateAndCanBeSubclassed) {
  ASSERT_TRUE(
      TvxRegisterResourceText("DIALOG 64990 0 0 200 120 \"Grid\"\n"
                              "  CONTROL 2004 \"SPR32X30_SpreadSheet\" 0x50010000 \"12\" 5 5 190 110\n"
                              "END\n"));
  CDialog dialog(64990);
  ASSERT_TRUE(dialog.Create(nullptr));
  ShowActive(dialog);
  // The 12 given here is just how many columns the fetch fills in; the sheet's own column count
  // comes from the control's text "12" in the template.
  TableSheet grid(20, 12);
  // The dialog has to be created first, since this takes over a control that already exists in it.
  ASSERT_TRUE(grid.SubclassDlgItem(2004, &dialog));
  EXPECT_EQ(grid.GetLong(SPR_MAX_COLS), 12);
  grid.SetLong(SPR_ROW_COUNT, 20);
  grid.GetWidget()->repaint();
  EXPECT_GT(grid.GetFetchedRowCount(), 0);
  EXPECT_EQ(grid.Cell(12, 1), "r1c12");
  // The window goes while both objects still live; grid, declared last, would otherwise be
  // destroyed before the dialog that holds its control.
  dialog.DestroyWindow();
}

}  // namespace
