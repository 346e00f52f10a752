// A choice made in a grid cell is stored however the user leaves the cell:
// a menu command (the focus never leaves the grid), a click into another
// pane, closing the window. A support chosen as "Utkrager" and then lost to
// "Fri" without a word would let an engineer believe a cantilever is
// modelled.
#include <QApplication>
#include <QTest>
#include <functional>

#include "beam/statics_ui/beam_core_ids.h"
#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tables_ids.h"
#include "engine/statics/beam_load_formulas.h"
#include "framework/records/undo.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/frame.h"
#include "tests/beam_ui/beam_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace beamtest {
namespace {

class GridLeavePaths : public BeamUiTest {
 protected:
  void SetUp() override {
    BeamUiTest::SetUp();
    Start();
    NewDocument();
    BuildBeam(2);
    QWidget* main = m_app->GetMainFrame()->GetWidget();
    main->show();
    main->activateWindow();
    QApplication::setActiveWindow(main);
    (void)QTest::qWaitForWindowActive(main, 1000);
  }
  // The main geometry's support grid with the first support's type chosen
  // as "Utkrager" from its list, the grid keeping the focus.
  CSpreadControl* ChooseCantilever() {
    if (!FindItem(Tree()->GetTreeCtrl(), "Hovedgeometri").Select()) return nullptr;
    auto* view = DynamicDowncast<CKnuteOpplKBAlfaView>(ActiveFrame()->GetAlphaView());
    if (!view) return nullptr;
    auto* grid = DynamicDowncast<CSpreadControl>(view->GetFormData().FindSpreadControl(IDC_BEAM_SUPPORT_GRID));
    if (!grid) return nullptr;
    grid->SetFocus();
    grid->SetLong(SPR_COL, 2);
    grid->SetLong(SPR_ROW, 1);
    grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
    EXPECT_EQ(grid->GetText(SPR_TEXT), "Fri");
    grid->ChooseListItem(2, 1, 0);
    EXPECT_EQ(grid->GetText(SPR_TEXT), "Utkrager");
    return grid;
  }
  int FirstSupportType() { return Builder().Support(0)->GetInt(CKnuteOpplKBElem::colType); }
};

TEST_F(GridLeavePaths, AChosenSupportTypeIsStoredBeforeAMenuCommandRuns) {
  CSpreadControl* grid = ChooseCantilever();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), grid->GetWidget());
  const int cases = Beam().GetLoadCases()->GetCount();
  // Rediger > Nytt lasttilfelle: the menu's popup took no focus from the grid.
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_BEAM_NEW_LOAD_CASE));
  EXPECT_EQ(Beam().GetLoadCases()->GetCount(), cases + 1);
  EXPECT_EQ(FirstSupportType(), BEAM_SUPPORT_CANTILEVER);
  // The choice and the new load case are two steps to take back.
  CBjelkeDocument* doc = ActiveDocument();
  ASSERT_NE(doc, nullptr);
  doc->GetUndoList()->Undo();
  EXPECT_EQ(FirstSupportType(), BEAM_SUPPORT_CANTILEVER);
  doc->GetUndoList()->Undo();
  EXPECT_EQ(FirstSupportType(), BEAM_SUPPORT_FREE);
}

TEST_F(GridLeavePaths, AChosenSupportTypeIsStoredWhenTheUserClicksIntoTheTree) {
  CSpreadControl* grid = ChooseCantilever();
  ASSERT_NE(grid, nullptr);
  QWidget* tree = Tree()->GetTreeCtrl().GetWidget();
  ASSERT_NE(tree, nullptr);
  tree->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(FirstSupportType(), BEAM_SUPPORT_CANTILEVER);
}

TEST_F(GridLeavePaths, ClosingTheWindowStoresTheChoiceAndSoAsksToSaveIt) {
  CSpreadControl* grid = ChooseCantilever();
  ASSERT_NE(grid, nullptr);
  CBjelkeDocument* doc = ActiveDocument();
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(false);
  tvxtest::ScriptedMessageBox boxes;
  boxes.Expect(IDCANCEL);               // "Lagre endringer ...?": the user thinks again
  ActiveFrame()->GetWidget()->close();  // the window's close box
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(FirstSupportType(), BEAM_SUPPORT_CANTILEVER);
  EXPECT_EQ(ActiveDocument(), doc);
}

}  // namespace
}  // namespace beamtest
