// The result views of the calculated example: each chapter's command or
// tree item shows its view with a row for each section point of the span
// (or each span), the values of the records in the columns the view names,
// the face and span a moment item asks for, and blank result columns while
// the state lacks their bits.
#include <functional>
#include <string>
#include <vector>

#include "engine/concrete/section.h"
#include "framework/shell/list_views.h"
#include "platform/ui/spread_sheet.h"
#include "framework/shell/shell_ids.h"
#include "platform/ui/frame.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_results.h"
#include "programs/rcgirder/ui/rcg_result_views.h"
#include "tests/rcgirder_app/app_fixture.h"
#include "tests/support/scripted_message_box.h"

namespace rcgapp {
namespace {

class ViewsTest : public AppTest {
 protected:
  CView* ShowBy(UINT command) {
    EXPECT_TRUE(m_app->GetMainFrame()->ExecuteMenuCommand(command)) << command;
    return ActiveFrame()->GetAlphaView();
  }
  std::string Text(CTvxSpreadInfo& info, int column, int row) {
    std::string text;
    info.GetCellText(text, column, row, 0, 0);
    return text;
  }
  CStavTvxElem* Span(CTvxRudalDoc* doc, int i) {
    return static_cast<CStavTvxElem*>(doc->GetGirder()->GetSpans()->GetRecord(i));
  }
};

struct SectionViewCase {
  UINT command;
  const char* viewClass;
  int listId;
};

TEST_F(ViewsTest, EachCheckCommandShowsItsViewWithTheFirstSpansPoints) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  // "Kapasitetskontroll &skjær" shows the shear check and "&riss" the crack
  // check, as the chapters are listed.
  const SectionViewCase cases[] = {
      {ID_RCG_SHOW_REQUIRED, "CNodvKBResultView", RCG_LIST_REQUIRED_RESULT},
      {ID_RCG_SHOW_SECTION_SUMMARY, "CSammenSnittKBAlfaView", RCG_LIST_SECTION_SUMMARY},
      {ID_RCG_SHOW_MOMENT_CHECK, "CMomentKBAlfaView", RCG_LIST_MOMENT_BOTTOM},
      {ID_RCG_SHOW_SHEAR_CHECK, "CSkjaerKBAlfaView", RCG_LIST_SHEAR},
      {ID_RCG_SHOW_CRACK_CHECK, "CRissKBAlfaView", RCG_LIST_CRACK},
  };
  const int points = Span(doc, 0)->GetSections()->GetCount();
  ASSERT_GT(points, 2);
  for (const SectionViewCase& c : cases) {
    SCOPED_TRACE(c.viewClass);
    auto* view = DynamicDowncast<CRcgSectionTableView>(ShowBy(c.command));
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, c.viewClass);
    CRcgSpanSectionsInfo& info = view->Info();
    EXPECT_EQ(info.GetSpan(), Span(doc, 0));
    EXPECT_EQ(info.GetResultList(), c.listId);
    ASSERT_EQ(info.GetRowCount(), points);
    EXPECT_EQ(view->GetSheet()->GetShownRowCount(), points);
    EXPECT_EQ(view->GetDlgItem(1032)->GetWindowText(), "1");
    // Column 0 is the point's x; the first result column its record's column.
    CTvxRecord* point = Span(doc, 0)->GetSections()->GetRecord(1);
    float x = 0;
    ASSERT_TRUE(info.GetFloat(x, 0, 1));
    EXPECT_FLOAT_EQ(x, point->GetFloat(0));
    CTvxRecord* result = RcgResultOf(point, c.listId);
    ASSERT_NE(result, nullptr);
    float value = 0;
    ASSERT_TRUE(info.GetFloat(value, 1, 1));
    EXPECT_FLOAT_EQ(value, result->GetFloat(0));
  }
}

TEST_F(ViewsTest, TheStressViewMapsItsColumnsToTheStressRecord) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  CTreeItemRef span2 = FindItem("Spenningskontroll").GetChild().GetNextSibling();
  ASSERT_EQ(span2.GetLabel(), "Feltnummer: 2");
  span2.Select();
  auto* view = DynamicDowncast<CSpenKBAlfaView>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetInfo().GetSpan(), Span(doc, 1));
  EXPECT_EQ(view->GetDlgItem(1032)->GetWindowText(), "2");
  CTvxRecord* point = Span(doc, 1)->GetSections()->GetRecord(2);
  CTvxRecord* stress = RcgResultOf(point, RCG_LIST_STRESS);
  ASSERT_NE(stress, nullptr);
  // View columns 1, 2, 3-10 and 11 are record columns 0, 1, 5-12 and 14.
  const std::pair<int, int> map[] = {{1, 0}, {2, 1}, {3, 5}, {7, 9}, {10, 12}, {11, 14}};
  for (auto [viewColumn, recordColumn] : map) {
    float value = 0;
    ASSERT_TRUE(view->GetInfo().GetFloat(value, viewColumn, 2)) << viewColumn;
    EXPECT_FLOAT_EQ(value, stress->GetFloat(recordColumn)) << viewColumn;
  }
}

TEST_F(ViewsTest, TheTopMomentItemOfSpanTwoShowsTheTopRecords) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  CTreeItemRef span2 = FindItem("Kapasitetskontroll for moment i overkant").GetChild().GetNextSibling();
  span2.Select();
  auto* view = DynamicDowncast<CMomentKBAlfaView>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->GetInfo().IsBottom());
  EXPECT_EQ(view->GetInfo().GetResultList(), RCG_LIST_MOMENT_TOP);
  EXPECT_EQ(view->GetDlgItem(1032)->GetWindowText(), "2");
  CTvxRecord* point = Span(doc, 1)->GetSections()->GetRecord(0);
  float capacity = 0;
  ASSERT_TRUE(view->GetInfo().GetFloat(capacity, 3, 0));
  EXPECT_FLOAT_EQ(capacity, RcgResultOf(point, RCG_LIST_MOMENT_TOP)->GetFloat(2));
  // The capacity shows negated with one decimal.
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.1f", -capacity);
  std::string text = Text(view->GetInfo(), 3, 0);
  for (char& ch : text)
    if (ch == ',') ch = '.';
  EXPECT_EQ(text, expected);
  // The bottom item of the same span switches the face back.
  FindItem("Kapasitetskontroll for moment i underkant").GetChild().GetNextSibling().Select();
  EXPECT_TRUE(view->GetInfo().IsBottom() ||
              DynamicDowncast<CMomentKBAlfaView>(ActiveFrame()->GetAlphaView())->GetInfo().IsBottom());
}

// A table view with the navigation bar shows each grid clear of the bar: the
// capacity summary, a form of one grid, had the grid fill the view from its
// top, under the bar's buttons. Every item of the calculated tree is shown,
// in the window's first size and in a larger one.
TEST_F(ViewsTest, NoGridOfATableViewLiesUnderTheNavigationBar) {
  ASSERT_NE(Calculated(), nullptr);
  std::vector<CTreeItemRef> items;
  std::function<void(const CTreeItemRef&)> collect = [&](const CTreeItemRef& item) {
    for (CTreeItemRef c = item; !c.IsEmpty(); c = c.GetNextSibling()) {
      items.push_back(c);
      collect(c.GetChild());
    }
  };
  collect(CTreeItemRef(Tree().GetRootItem(), &Tree()));
  int checked = 0;
  bool summarySeen = false;
  auto check = [&](const std::string& label) {
    auto* view = DynamicDowncast<CListOrItemView>(ActiveFrame()->GetAlphaView());
    CToolBar* bar = view ? view->GetNavigationBar() : nullptr;
    if (!bar || !bar->IsWindowVisible()) return;
    summarySeen = summarySeen || DynamicDowncast<CSammenFeltKBResultView>(view) != nullptr;
    const CRect b = bar->GetWindowRect();
    for (CWnd* child : view->GetChildren()) {
      CWnd* control = CWnd::FromWidget(child->GetWidget());
      if (!child->IsWindowVisible() || !DynamicDowncast<CSpreadSheet>(control ? control : child)) continue;
      const CRect g = child->GetWindowRect();
      ++checked;
      if (b.top + b.bottom <= g.top + g.bottom)
        EXPECT_GE(g.top, b.bottom) << label;
      else
        EXPECT_LE(g.bottom, b.top) << label;
    }
  };
  for (const CTreeItemRef& item : items) {
    ASSERT_TRUE(item.Select()) << item.GetLabel();
    check(item.GetLabel());
  }
  CRect frame = ActiveFrame()->GetWindowRect();
  ActiveFrame()->MoveWindow({frame.left, frame.top, frame.right + 300, frame.bottom + 300});
  ShowBy(ID_RCG_SHOW_SUMMARY);
  check("summary, larger");
  EXPECT_TRUE(summarySeen);
  EXPECT_GT(checked, 0);
}

TEST_F(ViewsTest, TheSpanTablesHaveARowPerSpan) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  auto* summary = DynamicDowncast<CSammenFeltKBResultView>(ShowBy(ID_RCG_SHOW_SUMMARY));
  ASSERT_NE(summary, nullptr);
  ASSERT_EQ(summary->GetInfo().GetRowCount(), 3);
  const float lengths[] = {7200, 8400, 7200};
  for (int row = 0; row < 3; ++row) {
    float length = 0;
    ASSERT_TRUE(summary->GetInfo().GetFloat(length, 0, row));
    EXPECT_FLOAT_EQ(length, lengths[row]);
    float ratio = 0;
    ASSERT_TRUE(summary->GetInfo().GetFloat(ratio, 5, row));
    EXPECT_FLOAT_EQ(ratio, RcgResultOf(Span(doc, row), RCG_LIST_SPAN_SUMMARY)->GetFloat(4));
  }
  auto* flanges = DynamicDowncast<CKFlensKBView>(ShowBy(ID_RCG_SHOW_FLANGE_WIDTHS));
  ASSERT_NE(flanges, nullptr);
  ASSERT_EQ(flanges->GetInfo().GetRowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    CTvxRecord* record = Span(doc, row)->GetList(BET_LIST_MEMBER_FLANGES)->GetRecord(0);
    float left = 0, right = 0, sum = 0;
    ASSERT_TRUE(flanges->GetInfo().GetFloat(left, 1, row));
    ASSERT_TRUE(flanges->GetInfo().GetFloat(right, 2, row));
    ASSERT_TRUE(flanges->GetInfo().GetFloat(sum, 0, row));
    EXPECT_FLOAT_EQ(left, record->GetFloat(1));
    EXPECT_FLOAT_EQ(sum, left + right);
  }
  ShowBy(ID_BEAM_SHOW_DEFLECTIONS);
  auto* deflections = DynamicDowncast<CForskyFeltKBetView>(ActiveFrame()->GetAlphaView());
  ASSERT_NE(deflections, nullptr);
  EXPECT_EQ(deflections->GetInfo().GetRowCount(), 3);
  EXPECT_EQ(deflections->GetDlgItem(1141)->GetWindowText(), "Ekstremverdier fra alle brukskombinasjoner");
  auto* quantities = ShowBy(ID_RCG_SHOW_QUANTITIES);
  ASSERT_NE(quantities, nullptr);
  EXPECT_STREQ(quantities->GetRuntimeClass()->m_lpszClassName, "CKMengdeBjeView");
}

TEST_F(ViewsTest, ResultColumnsAreValidOnlyWithTheirStateBits) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  CTvxRecord* span = RcgResultOf(Span(doc, 0), RCG_LIST_SPAN_SUMMARY);
  CTvxRecord* point = RcgResultOf(Span(doc, 0)->GetSections()->GetRecord(0), RCG_LIST_REQUIRED_RESULT);
  ASSERT_NE(span, nullptr);
  ASSERT_NE(point, nullptr);
  for (int c = 0; c < 7; ++c) EXPECT_TRUE(span->IsColumnActive(c)) << c;
  // Without crack checks the crack utilisation goes, without deflections the
  // deflection; the capacity columns stay.
  doc->SetCalcState(doc->GetCalcState() & ~(0x100 | 0x4));
  EXPECT_FALSE(span->IsColumnActive(6));
  EXPECT_FALSE(span->IsColumnActive(5));
  EXPECT_TRUE(span->IsColumnActive(1));
  // Required but not placed reinforcement: the required columns only.
  doc->SetCalcState(0x1E);
  const bool required[] = {false, false, true, true, false, true, true, false, true};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(point->IsColumnActive(c), required[c]) << c;
}

// Data > "Generelle armeringsdata" shows what the tree item of that name shows:
// its form above the reinforcement drawing, not the empty "Armering" folder.
TEST_F(ViewsTest, TheGeneralReinforcementCommandShowsTheTreeItemsForm) {
  CTvxRudalDoc* doc = Calculated();
  ASSERT_NE(doc, nullptr);
  FindItem("Generelle armeringsdata").Select();
  CView* byTree = ActiveFrame()->GetAlphaView();
  ASSERT_NE(byTree, nullptr);
  const std::string treeClass = byTree->GetRuntimeClass()->m_lpszClassName;
  FindItem("Armering i underkant").Select();
  CView* byMenu = ShowBy(ID_RCG_SHOW_GENERAL_REINFORCEMENT);
  ASSERT_NE(byMenu, nullptr);
  EXPECT_EQ(std::string(byMenu->GetRuntimeClass()->m_lpszClassName), treeClass);
  EXPECT_EQ(Tree().GetItemText(Tree().GetSelectedItem()), "Generelle armeringsdata");
}

}  // namespace
}  // namespace rcgapp
