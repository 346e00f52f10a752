// The three-pane frame passes commands on to its panes: the list navigation
// reaches the top right view from the main frame's bars and menus, and is
// disabled while that view has none.
#include <gtest/gtest.h>

#include "beam/statics_ui/beam_tables.h"
#include "framework/shell/list_views.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/frame.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

class FramePaneCommands : public BeamUiTest {
 protected:
  void SetUp() override {
    BeamUiTest::SetUp();
    Start();
    NewDocument();
    BuildBeam(2);
  }
  bool Enabled(UINT id) {
    CCmdUI ui;
    ui.m_nID = id;
    m_app->GetMainFrame()->UpdateCommand(ui);
    return ui.m_bEnabled;
  }
};

TEST_F(FramePaneCommands, ListNavigationReachesTheTopRightView) {
  ASSERT_TRUE(FindItem(Tree()->GetTreeCtrl(), "Lasttilfelle").Select());
  auto* list = DynamicDowncast<CLasterKBListView>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(list, nullptr);
  CSpreadControl* grid = list->GetGrid();
  ASSERT_NE(grid, nullptr);
  grid->SetLong(SPR_COL, 1);
  grid->SetLong(SPR_ROW, 1);
  grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  EXPECT_FALSE(Enabled(ID_TVX_NAV_PREVIOUS));
  EXPECT_TRUE(Enabled(ID_TVX_NAV_NEXT));
  ASSERT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(ID_TVX_NAV_NEXT));
  EXPECT_EQ(grid->GetActiveRow(), 2);
  EXPECT_TRUE(Enabled(ID_TVX_NAV_PREVIOUS));
  EXPECT_FALSE(Enabled(ID_TVX_NAV_NEXT));
}

TEST_F(FramePaneCommands, ListNavigationIsDisabledWhereTheViewHasNone) {
  ASSERT_TRUE(FindItem(Tree()->GetTreeCtrl(), "Materialdata").Select());
  ASSERT_EQ(DynamicDowncast<CObjectListView>(ActiveFrame()->GetAlphaView()), nullptr);
  for (UINT id : {ID_TVX_NAV_PREVIOUS, ID_TVX_NAV_NEXT, ID_TVX_NAV_NEW}) EXPECT_FALSE(Enabled(id)) << id;
}

}  // namespace
}  // namespace beamtest
