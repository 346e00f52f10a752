// The sheet control's last row and list cells as a user meets them: Enter or
// Down from a changed cell of the last row leaves the cell downward (so that
// a new-row line can become a record and the next one is entered), and a
// list cell drops down its items as wide as the widest, choosing on a click
// and closing unchanged on Escape or a click outside, as a combo box does.
#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/spread_sheet.h"
#include "tests/ui/ui_test_support.h"

namespace {

// A sheet of one text column and a list column whose leave-cell handler may
// add a row, as a grid's new-row line does when its typed value is stored.
class GrowingSheet : public CSpreadSheet {
 public:
  void OnLeaveCell(int column, int row, int newColumn, int newRow, bool& cancel) override {
    events.push_back("leave " + std::to_string(column) + "," + std::to_string(row) + " to " +
                     std::to_string(newColumn) + "," + std::to_string(newRow));
    cancel = cancelLeave;
    if (!cancel && grow && newRow > GetLong(SPR_ROW_COUNT)) SetLong(SPR_ROW_COUNT, newRow);
  }
  void OnAdvance(bool next) override { events.push_back(next ? "advance" : "advance up"); }
  void OnChange(int column, int row) override {
    events.push_back("change " + std::to_string(column) + "," + std::to_string(row));
  }
  std::string Cell(int column, int row) {
    SetLong(SPR_COL, column);
    SetLong(SPR_ROW, row);
    return GetText(SPR_TEXT);
  }
  void Activate(int column, int row) {
    SetLong(SPR_COL, column);
    SetLong(SPR_ROW, row);
    SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  }

  std::vector<std::string> events;
  bool grow = true;
  bool cancelLeave = false;
};

class SheetUse : public UiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sheet.CreateSheet(WS_VISIBLE | WS_TABSTOP, {0, 0, 300, 200}, nullptr, 2000, 2));
    sheet.SetLong(SPR_ROW_COUNT, 2);
    sheet.SetColWidth(2, 6);
    sheet.SetLong(SPR_COL, 2);
    sheet.SetLong(SPR_ROW, -1);
    sheet.SetLong(SPR_CELL_TYPE, SPR_TYPE_LIST);
    sheet.SetText(SPR_LIST_ITEMS, "Fri\tSøyle under/over\tInnspent");
    ShowActive(sheet);
    sheet.SetFocus();
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    sheet.DestroyWindow();
    UiTest::TearDown();
  }
  void Key(Qt::Key key) { QTest::keyClick(sheet.GetWidget(), key); }
  static QListWidget* Popup() { return qobject_cast<QListWidget*>(QApplication::activePopupWidget()); }

  GrowingSheet sheet;
};

TEST_F(SheetUse, EnterOrDownFromAChangedCellOfTheLastRowLeavesItDownward) {
  struct Case {
    const char* name;
    Qt::Key key;
    const char* typed;  // nothing typed: the cell is unchanged
    bool grow;          // the leave-cell handler adds the row below
    std::string lastEvent;
    int activeRow;
  };
  const Case cases[] = {
      {"Enter after typing, a row added", Qt::Key_Return, "5", true, "leave 1,2 to 1,3", 3},
      {"Down after typing, a row added", Qt::Key_Down, "5", true, "leave 1,2 to 1,3", 3},
      {"Enter after typing, no row added", Qt::Key_Return, "5", false, "leave 1,2 to 1,3", 2},
      {"Enter on an unchanged cell", Qt::Key_Return, "", true, "advance", 2},
      {"Down on an unchanged cell", Qt::Key_Down, "", true, "advance", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet.SetLong(SPR_ROW_COUNT, 2);
    sheet.Activate(1, 2);
    sheet.grow = c.grow;
    sheet.events.clear();
    QTest::keyClicks(sheet.GetWidget(), c.typed);
    Key(c.key);
    ASSERT_FALSE(sheet.events.empty());
    EXPECT_EQ(sheet.events.back(), c.lastEvent);
    EXPECT_EQ(sheet.GetLong(SPR_ACTIVE_ROW), c.activeRow);
    if (*c.typed) {
      EXPECT_EQ(sheet.Cell(1, 2), c.typed);
    }
  }
  // Once the cell was left, a second Enter on the same last row advances.
  sheet.SetLong(SPR_ROW_COUNT, 2);
  sheet.Activate(1, 2);
  sheet.grow = false;
  QTest::keyClicks(sheet.GetWidget(), "7");
  Key(Qt::Key_Return);
  Key(Qt::Key_Return);
  EXPECT_EQ(sheet.events.back(), "advance");
}

TEST_F(SheetUse, ARefusedLeaveOfTheLastRowKeepsTheCellInEditing) {
  sheet.Activate(1, 2);
  sheet.cancelLeave = true;
  QTest::keyClicks(sheet.GetWidget(), "9");
  Key(Qt::Key_Return);
  EXPECT_EQ(sheet.GetLong(SPR_ACTIVE_ROW), 2);
  // Still editing: the next key adds to the text instead of starting anew.
  QTest::keyClicks(sheet.GetWidget(), "1");
  sheet.cancelLeave = false;
  Key(Qt::Key_Up);
  EXPECT_EQ(sheet.Cell(1, 2), "91");
}

TEST_F(SheetUse, AListCellDropsDownAsWideAsItsWidestItemFromTheItemItShows) {
  sheet.SetLong(SPR_COL, 2);
  sheet.SetLong(SPR_ROW, 1);
  sheet.SetText(SPR_TEXT, "Innspent");
  sheet.Activate(2, 1);
  Key(Qt::Key_F4);
  QListWidget* popup = Popup();
  ASSERT_NE(popup, nullptr);
  const QFontMetrics metrics(popup->font());
  EXPECT_GE(popup->viewport()->width(), metrics.horizontalAdvance(QStringLiteral("Søyle under/over")));
  EXPECT_EQ(popup->currentRow(), 2);
  // Wider than the cell it drops from.
  const CRect cell = sheet.GetCellRect(2, 1);
  EXPECT_GT(popup->width(), cell.right - cell.left);
}

TEST_F(SheetUse, TheDroppedListChoosesOnAClickAndClosesUnchangedOnEscapeOrAClickOutside) {
  sheet.Activate(2, 1);
  struct Case {
    const char* name;
    int close;  // 0 Escape, 1 a click outside, 2 a click on the second item
    std::string text;
  };
  const Case cases[] = {
      {"Escape", 0, ""},
      {"a click outside", 1, ""},
      {"a click on an item", 2, "Søyle under/over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key(Qt::Key_F4);
    QListWidget* popup = Popup();
    ASSERT_NE(popup, nullptr);
    if (c.close == 0) {
      QTest::keyClick(popup, Qt::Key_Escape);
    } else if (c.close == 1) {
      QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(popup->width() + 40, -30));
    } else {
      const QRect item = popup->visualItemRect(popup->item(1));
      QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    }
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(sheet.Cell(2, 1), c.text);
  }
}

}  // namespace
