// The form of a calculated load case: it shows the case's name and its
// single loads with their texts and units, follows the case the tree hands
// it, and lets nothing be changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/records/change_view.h"
#include "framework/shell/spread_control.h"
#include "platform/core/resources.h"
#include "platform/ui/spread_sheet.h"
#include "programs/footings/model/single_loads.h"
#include "programs/footings/ui/calc_case_view.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "tests/footings/footings_fixture.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_footings_link();
void tvx_resources_shared_link();

namespace {

class CalcCaseView : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_footings_link();
    tvx_resources_shared_link();
    member = f.AddMember(f.AddNode(0, 0), f.AddNode(2000, 0));
    weight = f.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false);
    weight->AddSingleLoad(0, member, FOOTING_DIR_Y, 0, 0, 2000, -12.5f, -12.5f);
    weight->AddSingleLoad(1, member, FOOTING_DIR_Y, 0, 500, 0, -30, 0);
    soil = f.problem->FindCalculatedCase(CALC_CASE_SOIL_WEIGHT, false);
    soil->AddSingleLoad(3, member, FOOTING_DIR_Y, 0, 0, 1500, -4, -8);
    // The loads of a calculated case show while the results that use them are valid.
    f.doc.SetCalcState(0x1ff);
  }
  void TearDown() override {
    view.reset();
    top.DestroyWindow();
    UiTest::TearDown();
  }
  void Show() {
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 900, 500}, nullptr, 0));
    top.GetWidget()->show();
    view = std::make_unique<CBerLastGeoAlfaView>();
    view->SetDocument(&f.doc);
    ASSERT_TRUE(view->CreateView(&top, 1, {0, 0, 900, 500}));
    view->GetWidget()->show();
    view->OnInitialUpdate();
    Paint();
  }
  // The grid fetches the rows it shows as it paints.
  void Paint() {
    QWidget* w = view->GetWidget();
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    w->render(&image);
  }
  std::string Cell(int column, int row) {
    CSpreadControl* grid = view->GetLoadsGrid();
    grid->SetLong(SPR_COL, column);
    grid->SetLong(SPR_ROW, row);
    return grid->GetText(SPR_TEXT);
  }
  std::string Name() { return view->GetDlgItem(IDC_FOOTINGS_CASE_NAME)->GetWindowText(); }

  footfix::Document f;
  CStavTvxElem* member = nullptr;
  CLastGeoRec* weight = nullptr;
  CLastGeoRec* soil = nullptr;
  CWnd top;
  std::unique_ptr<CBerLastGeoAlfaView> view;
};

TEST_F(CalcCaseView, ShowsTheFirstCalculatedCaseWithItsLoads) {
  Show();
  ASSERT_NE(view->GetLoadsGrid(), nullptr);
  EXPECT_EQ(Name(), TvxLoadString(CALC_CASE_FOOTING_WEIGHT));
  EXPECT_EQ(view->GetLoadsInfo().GetRowCount(), 2);
  // Headings with their units, as the grid's first row shows them.
  EXPECT_NE(Cell(4, 0).find("x1"), std::string::npos);
  EXPECT_NE(Cell(4, 0).find("mm"), std::string::npos);
  EXPECT_NE(Cell(5, 0).find("kN/m, kN, kNm"), std::string::npos);
  // The kinds and directions by their texts, the member by its part name.
  EXPECT_EQ(Cell(2, 1), "Jevn last");
  EXPECT_EQ(Cell(2, 2), "Punktlast");
  EXPECT_EQ(Cell(3, 1), "Y");
  EXPECT_EQ(Cell(1, 1), "Tå");
  EXPECT_EQ(Cell(4, 2), "500");
}

TEST_F(CalcCaseView, FollowsTheCaseTheTreeHandsOver) {
  Show();
  CTvxChangeView* changeView = soil->GetChangeView(0, false);
  ASSERT_NE(changeView, nullptr);
  std::unique_ptr<CTvxChangeView> owned(changeView);
  EXPECT_TRUE(view->AttachChangeView(changeView));
  Paint();
  EXPECT_EQ(Name(), TvxLoadString(CALC_CASE_SOIL_WEIGHT));
  EXPECT_EQ(view->GetLoadsInfo().GetRowCount(), 1);
  EXPECT_EQ(Cell(2, 1), "Trapeslast");
  // Something else than a load case is not shown.
  EXPECT_FALSE(view->AttachChangeView(nullptr));
  EXPECT_EQ(Name(), TvxLoadString(CALC_CASE_SOIL_WEIGHT));
}

TEST_F(CalcCaseView, GoingUpLeadsToWhereTheCaseCameFrom) {
  CKombGeoRec* combination = f.AddCombination(0, "K1");
  CLastGeoRec* pressure = f.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, combination, false);
  ASSERT_NE(pressure, nullptr);
  ASSERT_TRUE(pressure->BelongsToCombination());
  CLastGeoRec* empty = f.problem->FindCalculatedCase(CALC_CASE_ACTIVE_WALL, false);
  Show();
  auto showCase = [&](CLastGeoRec* c) {
    std::unique_ptr<CTvxChangeView> changeView(c->GetChangeView(0, false));
    EXPECT_TRUE(view->AttachChangeView(changeView.get()));
  };
  // A case of the whole problem: its load cases.
  EXPECT_EQ(view->OverviewSource(), f.List(TEK_LIST_LOAD_CASES));
  // A case without loads stays where it is.
  showCase(empty);
  EXPECT_EQ(view->OverviewSource(), nullptr);
  // A case of one combination: that combination.
  pressure->AddSingleLoad(0, member, FOOTING_DIR_Y, 0, 0, 2000, 40, 40);
  showCase(pressure);
  EXPECT_EQ(view->OverviewSource(), combination);
}

TEST_F(CalcCaseView, NothingCanBeChanged) {
  Show();
  EXPECT_NE(view->GetLoadsGrid()->GetOptions() & TVX_GRID_READ_ONLY, 0);
  EXPECT_NE(view->GetDlgItem(IDC_FOOTINGS_CASE_NAME)->GetStyle() & ES_READONLY, 0u);
  // Another case shown keeps the grid read-only.
  std::unique_ptr<CTvxChangeView> changeView(soil->GetChangeView(0, false));
  ASSERT_TRUE(view->AttachChangeView(changeView.get()));
  EXPECT_NE(view->GetLoadsGrid()->GetOptions() & TVX_GRID_READ_ONLY, 0);
  // A picture of the form goes where TVX_DIALOG_PICTURES says (to look at).
  if (const char* pictures = std::getenv("TVX_DIALOG_PICTURES"))
    view->GetWidget()->grab().save(QDir(QString::fromUtf8(pictures)).filePath("view-261.png"));
}

}  // namespace
