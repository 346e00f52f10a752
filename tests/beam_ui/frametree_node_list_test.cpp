// The node-list grid with an insert row: a double-click on the row past the
// last record inserts one as an undoable step; every second click opens the
// sheet's fetch gate, and a key pressed before the second click starts the
// count over.
#include "framework/shell/list_views.h"
#include "tests/beam_ui/tables_fixture.h"

namespace tablestest {
namespace {

// The load-case list with the grid made as the node-list grid with an insert row.
class DynicLoadCaseList : public CLasterKBListView {
 public:
  DynicLoadCaseList() {
    OnMessage(TVX_MSG_CREATE_WRAPPER, [this](WPARAM id, LPARAM child) -> LRESULT {
      if (static_cast<int>(id) != IDC_TVX_OBJECT_GRID) return CallBaseHandler(id, child);
      auto* grid = new CNodeListControlDynic;
      if (!grid->SubclassWindow(reinterpret_cast<CWnd*>(child))) {
        delete grid;
        return 0;
      }
      grid->InitColumns(m_formData.HasFlag(TVX_FORM_GRID_OPTION));
      return reinterpret_cast<LRESULT>(grid);
    });
  }
  CNodeListControlDynic* Dynic() { return dynamic_cast<CNodeListControlDynic*>(GetGrid()); }
};

TEST(NodeListDynic, ADoubleClickOnTheRowPastTheLastRecordInsertsOneUndoably) {
  BeamDocument d;
  d.Builder().UniformBeam(1, 6000, 10);
  d.Builder().AddLoadCase("Q");
  Shown<DynicLoadCaseList> v(d);
  CNodeListControlDynic* grid = v.view->Dynic();
  ASSERT_NE(grid, nullptr);
  CTvxRecordList* cases = d.run->GetLoadCases();
  const int records = cases->GetCount();
  const int steps = d.Undo()->GetUndoCount();
  // A record row opens a view (none here, without a frame) and inserts nothing.
  grid->OnDblClick(1, 1);
  EXPECT_EQ(cases->GetCount(), records);
  grid->SetLong(SPR_COL, 1);
  grid->SetLong(SPR_ROW, records + 1);
  grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  grid->OnDblClick(1, records + 1);
  ASSERT_EQ(cases->GetCount(), records + 1);
  ASSERT_EQ(d.Undo()->GetUndoCount(), steps + 1);
  EXPECT_EQ(d.Undo()->GetUndoNameId(), IDS_TVX_ACTION_INSERT);
  d.Undo()->Undo();
  EXPECT_EQ(cases->GetCount(), records);
}

TEST(NodeListDynic, EverySecondClickOpensTheFetchGateUnlessAKeyCameFirst) {
  struct Case {
    const char* steps;  // c a click, k a key
    const char* gate;   // the gate after each click (closed before it)
  };
  const Case cases[] = {
      {"cccc", "0101"},
      {"ckcc", "001"},
      {"kcc", "01"},
      {"cckcc", "0101"},
  };
  for (const Case& c : cases) {
    BeamDocument d;
    d.Builder().UniformBeam(1, 6000, 10);
    Shown<DynicLoadCaseList> v(d);
    CNodeListControlDynic* grid = v.view->Dynic();
    ASSERT_NE(grid, nullptr);
    std::string gate;
    for (const char* s = c.steps; *s; ++s) {
      if (*s == 'k') {
        short key = '1';
        grid->OnSheetKeyPress(key);
        continue;
      }
      grid->SetBool(SPR_FETCH_GATE, false);
      grid->OnClick(1, 1);
      gate += grid->GetBool(SPR_FETCH_GATE) ? '1' : '0';
    }
    EXPECT_EQ(gate, c.gate) << c.steps;
  }
}

}  // namespace
}  // namespace tablestest
