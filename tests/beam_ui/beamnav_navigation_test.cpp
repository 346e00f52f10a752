// The navigation bar of the result tables in the program's frame: the span
// summary steps through its rows (extremes) or through the combinations (one
// combination), the section forces step from span to span, and each offers
// its overview and its row's details.
#include <gtest/gtest.h>

#include "beam/statics_ui/beam_tables.h"
#include "beam/statics_ui/beam_tables_ids.h"
#include "engine/statics/list_ids.h"
#include "platform/ui/frame.h"
#include "tests/beam_ui/beam_fixture.h"

namespace beamtest {
namespace {

// The navigation commands in the bar's order.
constexpr UINT kPrevious = ID_TVX_NAV_PREVIOUS, kOverview = ID_TVX_NAV_OVERVIEW, kNew = ID_TVX_NAV_NEW,
               kEdit = ID_TVX_NAV_EDIT, kDelete = ID_TVX_NAV_DELETE, kNext = ID_TVX_NAV_NEXT;

// Gives each test a calculated beam of three spans with two combinations, and helpers that ask the
// active frame for its view and its commands. Spans are counted from 0 here, while grid rows and
// the tree's span labels count from 1.
class ResultNavigation : public BeamUiTest {
 protected:
  void SetUp() override {
    BeamUiTest::SetUp();
    NewDocument();
    BuildBeam(3);
    // The tests open result tables and look up stored forces, so the calculation comes before
    // them.
    ASSERT_TRUE(Calculate());
    CTvxRecordList* combinations = Beam().GetCombinations();
    // Records 0 and 1 are taken by position below, and the steps expect the second to be the last,
    // so a third combination would upset the expected button states.
    ASSERT_EQ(combinations->GetCount(), 2);
    uls = combinations->GetRecord(0);
    sls = combinations->GetRecord(1);
  }

  template <class View>
  View* Alpha() const {
    // Gives null when the frame shows another kind of view, which is how the tests tell which
    // table is open. It is asked again after a command, since the command may have changed the
    // view.
    return DynamicDowncast<View>(ActiveFrame()->GetAlphaView());
  }
  // Which of the six commands the frame enables, as the bar and the menu see them.
  std::vector<bool> Enabled() const {
    // The states come in the bar's order: previous, overview, new, edit, delete, next. Each
    // command gets a fresh CCmdUI, so one answer cannot carry over to the next.
    std::vector<bool> states;
    for (UINT id : {kPrevious, kOverview, kNew, kEdit, kDelete, kNext}) {
      CCmdUI ui;
      ui.m_nID = id;
      ActiveFrame()->UpdateCommand(ui);
      states.push_back(ui.m_bEnabled);
    }
    return states;
  }
  bool Run(UINT id) const { return ActiveFrame()->ExecuteCommand(id); }
  std::string Selected() const {
    CTreeCtrlEx& tree = Tree()->GetTreeCtrl();
    return CTreeItemRef(tree.GetSelectedItem(), &tree).GetLabel();
  }
  static void GoToRow(CSpreadControl* grid, int row) {
    grid->SetLong(SPR_COL, 1);
    grid->SetLong(SPR_ROW, row);
    // The action works on the column and row set just before it, so it has to come last.
    grid->SetLong(SPR_ACTION, SPR_ACTION_ACTIVE_CELL);
  }
  // A span's forces of one combination.
  CTvxRecord* Forces(int span, CTvxRecord* combination) const {
    // A span without an element, a list or a record for the combination gives null, which the
    // caller has to check.
    auto* element = DynamicDowncast<CTvxElemData>(Beam().GetSpans()->GetRecord(span));
    CTvxRecordList* list = element ? element->GetList(TEK_LIST_SPAN_FORCES) : nullptr;
    TvxPosition at = list ? list->FindFirstByPtr(0, combination) : nullptr;
    return at ? CTvxRecordList::GetAt(at) : nullptr;
  }

  CTvxRecord* uls = nullptr;
  CTvxRecord* sls = nullptr;
};

using States = std::vector<bool>;

TEST_F(ResultNavigation, TheBarSitsAboveTheTitleOfBothResultTables) {
  for (UINT show : {ID_BEAM_SHOW_SECTION_FORCES, ID_BEAM_SHOW_MOMENT_SHEAR}) {
    ASSERT_TRUE(Run(show)) << show;
    auto* view = Alpha<CBeamNavigationView>();
    ASSERT_NE(view, nullptr) << show;
    CToolBar* bar = view->GetNavigationBar();
    ASSERT_NE(bar, nullptr) << show;
    EXPECT_EQ(bar->GetButtonCount(), 6);
    CWnd* title = view->GetDlgItem(IDC_BEAM_TABLE_TITLE);
    ASSERT_NE(title, nullptr);
    // Both rectangles come from GetWindowRect and so compare directly; the bar may touch the title
    // but not overlap it.
    EXPECT_LE(bar->GetWindowRect().bottom, title->GetWindowRect().top) << show;
    EXPECT_TRUE(bar->IsWindowVisible());
  }
}

TEST_F(ResultNavigation, TheBarsButtonsFollowTheCurrentRowAtIdleTime) {
  ASSERT_TRUE(Run(ID_BEAM_SHOW_SECTION_FORCES));
  auto* summary = Alpha<CFeltKreftKBAlfaView>();
  ASSERT_NE(summary, nullptr);
  CToolBar* bar = summary->GetNavigationBar();
  ASSERT_NE(bar, nullptr);
  // Reads the buttons themselves, not the frame's answer to a command, so the test shows that the
  // idle pass carries the states over to the bar.
  const auto buttons = [bar] {
    std::vector<bool> states;
    for (int i = 0; i < bar->GetButtonCount(); ++i) states.push_back(bar->IsButtonEnabled(i));
    return states;
  };
  CSpreadControl* grid = summary->GetGrid(IDC_BEAM_SPAN_FORCE_GRID);
  // The order 1, 3, 2 makes buttons change both ways: from row 1 to 3 previous comes on and next
  // goes off, and from 3 to 2 next comes on again.
  struct Step {
    int row;
    States enabled;
  } steps[] = {{1, {false, false, false, true, false, true}},
               {3, {true, false, false, true, false, false}},
               {2, {true, false, false, true, false, true}}};
  for (const Step& s : steps) {
    GoToRow(grid, s.row);
    m_app->GetMainFrame()->OnIdleUpdate();
    EXPECT_EQ(buttons(), s.enabled) << "row " << s.row;
  }
}

TEST_F(ResultNavigation, TheExtremesSummaryStepsThroughItsRowsAndEditsARowsSpan) {
  ASSERT_TRUE(Run(ID_BEAM_SHOW_SECTION_FORCES));
  auto* summary = Alpha<CFeltKreftKBAlfaView>();
  ASSERT_NE(summary, nullptr);
  // A summary without a combination is the one of the extremes; here previous and next move the
  // active row.
  ASSERT_EQ(summary->GetCombination(), nullptr);
  CSpreadControl* grid = summary->GetGrid(IDC_BEAM_SPAN_FORCE_GRID);
  GoToRow(grid, 1);
  EXPECT_EQ(Enabled(), (States{false, false, false, true, false, true}));
  ASSERT_TRUE(Run(kNext));
  EXPECT_EQ(grid->GetActiveRow(), 2);
  EXPECT_EQ(Enabled(), (States{true, false, false, true, false, true}));
  ASSERT_TRUE(Run(kNext));
  // The second step has reached row 3, the last one, so next is off.
  EXPECT_EQ(Enabled(), (States{true, false, false, true, false, false}));
  ASSERT_TRUE(Run(kPrevious));
  EXPECT_EQ(grid->GetActiveRow(), 2);
  // The second row's section forces: the span's item under the extremes.
  ASSERT_TRUE(Run(kEdit));
  auto* sections = Alpha<CTKombKBSnittAlfaView>();
  ASSERT_NE(sections, nullptr);
  // Row 2 of the summary is span index 1, which the tree labels as number 2.
  EXPECT_EQ(sections->GetSpanIndex(), 1);
  EXPECT_EQ(sections->GetCombination(), nullptr);
  EXPECT_EQ(Selected(), "Feltnummer: 2");
}

TEST_F(ResultNavigation, ACombinationsSummaryStepsThroughTheCombinations) {
  ASSERT_TRUE(ActiveFrame()->Show(uls, 1));
  auto* summary = Alpha<CFeltKreftKBAlfaView>();
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(summary->GetCombination(), uls);
  // Previous and next now follow the combinations and not the rows: the first combination has no
  // previous one, and the second, further down, has no next. Overview is on here, unlike in the
  // extremes summary.
  EXPECT_EQ(Enabled(), (States{false, true, false, true, false, true}));
  ASSERT_TRUE(Run(kNext));
  // The view is fetched anew instead of using the earlier pointer, as the step may have replaced
  // it.
  ASSERT_NE(Alpha<CFeltKreftKBAlfaView>(), nullptr);
  EXPECT_EQ(Alpha<CFeltKreftKBAlfaView>()->GetCombination(), sls);
  EXPECT_EQ(Selected(), "G + Q");
  EXPECT_EQ(Enabled(), (States{true, true, false, true, false, false}));
  ASSERT_TRUE(Run(kPrevious));
  EXPECT_EQ(Alpha<CFeltKreftKBAlfaView>()->GetCombination(), uls);
  // "Editere": the current row's forces of this combination.
  GoToRow(Alpha<CFeltKreftKBAlfaView>()->GetGrid(IDC_BEAM_SPAN_FORCE_GRID), 3);
  ASSERT_TRUE(Run(kEdit));
  auto* sections = Alpha<CTKombKBSnittAlfaView>();
  ASSERT_NE(sections, nullptr);
  // Row 3 gives span index 2, and the combination of the summary is kept.
  EXPECT_EQ(sections->GetSpanIndex(), 2);
  EXPECT_EQ(sections->GetCombination(), uls);
  // "Oversikt" from a combination's summary: the combinations among the results.
  ASSERT_TRUE(ActiveFrame()->Show(sls, 1));
  ASSERT_TRUE(Run(kOverview));
  EXPECT_NE(Alpha<CKombResultKBListView>(), nullptr);
  EXPECT_EQ(Selected(), "Enkeltkombinasjoner");
}

TEST_F(ResultNavigation, SectionForcesStepFromSpanToSpanInTheirBinding) {
  struct Case {
    const char* binding;
    CTvxRecord* combination;
  } cases[] = {{"extremes", nullptr}, {"ultimate combination", uls}, {"characteristic combination", sls}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    // The extremes have no combination to look up forces by, so the span's own record is shown;
    // for a combination it is the forces record of the first span.
    CTvxRecord* first = c.combination ? Forces(0, c.combination) : Beam().GetSpans()->GetRecord(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(ActiveFrame()->Show(first, 0));
    ASSERT_NE(Alpha<CTKombKBSnittAlfaView>(), nullptr);
    EXPECT_EQ(Alpha<CTKombKBSnittAlfaView>()->GetSpanIndex(), 0);
    // Edit stays off in the section forces, whichever span is shown; only overview and the steps
    // to a neighbouring span are offered.
    EXPECT_EQ(Enabled(), (States{false, true, false, false, false, true}));
    for (int span = 1; span < 3; ++span) {
      ASSERT_TRUE(Run(kNext));
      auto* sections = Alpha<CTKombKBSnittAlfaView>();
      ASSERT_NE(sections, nullptr);
      EXPECT_EQ(sections->GetSpanIndex(), span);
      // A step must change the span alone: the combination, or null for the extremes, has to stay
      // the same.
      EXPECT_EQ(sections->GetCombination(), c.combination);
      EXPECT_EQ(Selected(), "Feltnummer: " + std::to_string(span + 1));
    }
    // The loop ends at span index 2, the last of three, so next is off and the step back below
    // lands on index 1.
    EXPECT_EQ(Enabled(), (States{true, true, false, false, false, false}));
    ASSERT_TRUE(Run(kPrevious));
    EXPECT_EQ(Alpha<CTKombKBSnittAlfaView>()->GetSpanIndex(), 1);
    // The overview is the span summary of the same binding.
    ASSERT_TRUE(Run(kOverview));
    auto* summary = Alpha<CFeltKreftKBAlfaView>();
    ASSERT_NE(summary, nullptr);
    // For the extremes this expects null, the summary that is bound to no combination.
    EXPECT_EQ(summary->GetCombination(), c.combination);
  }
}

}  // namespace
}  // namespace beamtest
