// Entering the loads of a load case by keyboard: what is typed into a cell is
// stored when the focus leaves the table (Tab, Shift+Tab or a click on another
// control), on the new-load line as on a load's own row, and a refused value
// keeps Tab in the table; a key typed on a locked cell of the new-load line
// goes to its span.
#include <QApplication>
#include <QTest>
#include <functional>

#include "beam/statics_ui/beam_tables_ids.h"
#include "engine/statics/loads.h"
#include "tests/beam_ui/tables_fixture.h"

namespace tablestest {
namespace {

class LoadEntry : public ::testing::Test {
 public:
  void SetUp() override {
    d.Builder().UniformBeam(3, 6000, 0);
    loadCase = d.Builder().AddLoadCase("Nyttelast");
    v = std::make_unique<Shown<CLastKBAlfaView>>(d);
    CTvxChangeView* item = v->ChangeView(loadCase, 0);
    item->SetGraphicFlags(0x40000);  // the tree's item: loads may be edited
    v->view->SetViewKey(0);
    ASSERT_TRUE(v->view->AttachChangeView(item));
    v->Paint();
    grid = v->Grid(IDC_BEAM_LOAD_GRID);
    ASSERT_NE(grid, nullptr);
    QApplication::setActiveWindow(v->top.GetWidget());
  }
  void GoTo(int column, int row) {
    grid->SetFocus();
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  }
  // Keys go where the focus is, as a user's do.
  void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  bool GridHasFocus() const { return QApplication::focusWidget() == grid->GetWidget(); }
  int Loads() const { return loadCase->GetLoads()->GetCount(); }
  CEnkLastTvxRec* Load(int i) const { return static_cast<CEnkLastTvxRec*>(loadCase->GetLoads()->GetRecord(i)); }
  int SpanNumber(int i) const {
    CStavTvxElem* span = Load(i)->GetMember();
    return span ? d.run->GetSpans()->IndexOf(span) + 1 : 0;
  }

  tvxtest::ScriptedMessageBox boxes;
  BeamDocument d;
  CLastKBRec* loadCase = nullptr;
  std::unique_ptr<Shown<CLastKBAlfaView>> v;
  CSpreadControl* grid = nullptr;
};

TEST_F(LoadEntry, WhatIsTypedIsStoredWhenTheCellOrTheTableIsLeft) {
  struct Case {
    const char* name;
    std::function<void(LoadEntry&)> leave;
    bool staysInTable;  // Tab and Shift+Tab move to the next or previous cell
  };
  const Case cases[] = {
      {"Tab", [](LoadEntry& t) { t.Key(Qt::Key_Tab); }, true},
      {"Shift+Tab", [](LoadEntry& t) { t.Key(Qt::Key_Backtab); }, true},
      {"a click on the name",
       [](LoadEntry& t) {
         t.v->view->GetDlgItem(IDC_BEAM_LOAD_CASE_NAME)->GetWidget()->setFocus(Qt::MouseFocusReason);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The new-load line becomes a load on the typed span.
    const int before = Loads();
    GoTo(1, before + 1);
    Type("3");
    c.leave(*this);
    EXPECT_EQ(GridHasFocus(), c.staysInTable);
    ASSERT_EQ(Loads(), before + 1);
    EXPECT_EQ(SpanNumber(before), 3);
    // A load's own cell keeps what was typed into it.
    GoTo(4, before + 1);
    Type("12,5");
    c.leave(*this);
    EXPECT_EQ(GridHasFocus(), c.staysInTable);
    EXPECT_FLOAT_EQ(Load(before)->GetFloat(CEnkLastTvxRec::colValue1), 12.5f);
  }
  EXPECT_EQ(d.Undo()->GetUndoCount(), 6);  // each stored cell one step
}

TEST_F(LoadEntry, ARefusedValueKeepsTabInTheTable) {
  GoTo(1, 1);
  Type("1");
  Key(Qt::Key_Tab);
  ASSERT_EQ(Loads(), 1);
  GoTo(4, 1);
  Type("1e30");
  boxes.Expect(IDNO);  // the limits, and no wish to change them
  Key(Qt::Key_Tab);
  EXPECT_EQ(boxes.Shown().size(), 1u);
  EXPECT_TRUE(GridHasFocus());
  EXPECT_FLOAT_EQ(Load(0)->GetFloat(CEnkLastTvxRec::colValue1), 0.0f);
}

// Undo can leave the active cell on the new-load line, whose cells but the
// span's stay locked until a span is entered: what is typed there goes to
// the span's cell and makes a load, whichever cell of the line was active.
TEST_F(LoadEntry, KeysTypedOnALockedCellOfTheNewLoadLineGoToItsSpan) {
  for (int column = 2; column <= 6; ++column) {
    SCOPED_TRACE(column);
    GoTo(1, 1);
    Type("2");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Loads(), 1);
    GoTo(column, 1);
    d.doc.UndoCommand();  // as Ctrl+Z: the load goes, row 1 is the new-load line again
    ASSERT_EQ(Loads(), 0);
    Type("3");
    EXPECT_EQ(grid->GetActiveCol(), 1);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Loads(), 1);
    EXPECT_EQ(SpanNumber(0), 3);
    d.doc.UndoCommand();
    ASSERT_EQ(Loads(), 0);
  }
}

}  // namespace
}  // namespace tablestest
