// The punching check table: the summaries of a calculated pad in its two
// grids with their headings and the formula's text, shown only, and no rows
// for a strip.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <cstdio>
#include <string>

#include "engine/slabs/punching_records.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/spread_sheet.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/calculation/footing_design.h"
#include "programs/footings/ui/footings_dialogs_ids.h"
#include "programs/footings/ui/punching_view.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/ui/ui_test_support.h"

// Runs the punching design on a pad built record by record, shows the outcome in a view drawn
// offscreen and reads the grid cells back as text. Calculate fills the document and leaves the
// summaries in it, Show puts a view on that document, and Cell works only after Show. The window
// and the view are shared through the fixture, while each test owns its document.
void tvx_resources_footings_link();
void tvx_resources_shared_link();

namespace {

class PunchingView : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_footings_link();
    tvx_resources_shared_link();
  }
  // The view goes first, since it was created inside the top window, and the base class tears down
  // last.
  void TearDown() override {
    view.reset();
    top.DestroyWindow();
    UiTest::TearDown();
  }
  // A pad 2000 x 3000 x 500 with bars 16 at 170 under 1500 kN, punched.
  void Calculate(designfix::Document& d) {
    auto* pad = d.Pad();
    // The thickness is not among these values, so the 500 comes from the pad as the fixture builds
    // it.
    const std::pair<int, float> geometry[] = {
        {CGFundProblem::colWidth, 2000},      {CGFundProblem::colLength, 3000},
        {CGFundProblem::colColumnX, 1000},    {CGFundProblem::colColumnZ, 1500},
        {CGFundProblem::colColumnWidth, 400}, {CGFundProblem::colColumnThickness, 400}};
    for (const auto& [column, value] : geometry) pad->StoreFloat(value, column);
    // Both lists get the same layer with cover 50. The depths the tests count on still differ by
    // one bar: 500 - 50 - 8 = 442, and 442 - 16 = 426 for the layer resting on it.
    for (int list : {1041, 1043}) {
      auto* r = DynamicDowncast<CLArmFGeoRec>(CTvxRecordList::GetAt(d.List(list)->Append(nullptr, 0, nullptr)));
      r->SetValues(16, 0, 50, 170, 0, 2000, 0, 0.3f, 0.3f, 0, 3000);
    }
    auto* c =
        DynamicDowncast<CLastFundRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreFloat(1500, CLastGeoRec::colVertical);
    auto* k =
        DynamicDowncast<CKombGeoRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
    // Factors of 1 keep the load at 1500 kN.
    row->StoreFloat(1, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(1, CEnkKombTvxRec::colPsi);
    GeoFootingDesign design(*d.Root());
    tvxtest::ScriptedMessageBox boxes;
    // Equality, not a bit test: a further state bit would fail here too. ASSERT needs a function
    // returning void, and on failure it leaves this helper only.
    ASSERT_EQ(design.MakeResults(false, false, true), FOOTING_STATE_PUNCHING);
    // The design ran on the root, not through the document, so the document's state is set by
    // hand; 0x1ff turns on the nine lowest bits.
    d.doc.SetCalcState(0x1ff);
  }
  void Show(CHvnDocument& doc) {
    ASSERT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1200, 600}, nullptr, 0));
    top.GetWidget()->show();
    view = std::make_unique<CBTArmSkGeoView>();
    view->SetDocument(&doc);
    ASSERT_TRUE(view->CreateView(&top, 1, {0, 0, 1200, 600}));
    view->GetWidget()->show();
    view->OnInitialUpdate();
    QWidget* w = view->GetWidget();
    // Rendering into an image makes the widgets paint without a screen; the picture itself is not
    // examined.
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    w->render(&image);
  }
  // The grid is read through its current cell, so column and row must be set before the text is
  // fetched. Row 0 holds the headings and row 1 the first result.
  std::string Cell(int grid, int column, int row) {
    CSpreadControl* g = view->GetGrid(grid);
    g->SetLong(SPR_COL, column);
    g->SetLong(SPR_ROW, row);
    return g->GetText(SPR_TEXT);
  }

  CWnd top;
  std::unique_ptr<CBTArmSkGeoView> view;
};

}  // namespace

TEST_F(PunchingView, ShowsEachCombinationsSummaryInBothTables) {
  designfix::Document d(GEO_MODEL_PAD);
  Calculate(d);
  Show(d.doc);
  ASSERT_NE(view->GetGrid(IDC_FOOTINGS_PUNCHING_COMPRESSION), nullptr);
  ASSERT_NE(view->GetGrid(IDC_FOOTINGS_PUNCHING_TENSION), nullptr);
  EXPECT_EQ(Cell(IDC_FOOTINGS_PUNCHING_COMPRESSION, 1, 0), "Formel");
  EXPECT_NE(Cell(IDC_FOOTINGS_PUNCHING_COMPRESSION, 8, 0).find("mm"), std::string::npos);
  // The inner column's formula by its text; d = (442 + 426) / 2.
  EXPECT_EQ(Cell(IDC_FOOTINGS_PUNCHING_COMPRESSION, 1, 1), "Innersøyle (6.39)");
  EXPECT_EQ(Cell(IDC_FOOTINGS_PUNCHING_COMPRESSION, 8, 1), "434");
  EXPECT_EQ(Cell(IDC_FOOTINGS_PUNCHING_COMPRESSION, 11, 1), "1600");
  EXPECT_NE(Cell(IDC_FOOTINGS_PUNCHING_TENSION, 1, 0).find("vEd,t"), std::string::npos);
  // Record 0 belongs to grid row 1, because the headings take row 0.
  auto* summary = DynamicDowncast<CTGPResultEURec>(d.Root()->GetPunchingList()->GetRecord(0));
  // vEd,t in two decimals, with the decimal comma of the Norwegian settings or a point.
  char expected[32];
  std::snprintf(expected, sizeof expected, "%.2f", summary->GetFloat(12));
  std::string shown = Cell(IDC_FOOTINGS_PUNCHING_TENSION, 1, 1);
  for (char& ch : shown)
    if (ch == ',') ch = '.';
  EXPECT_EQ(shown, expected);
  EXPECT_NE(view->GetGrid(IDC_FOOTINGS_PUNCHING_TENSION)->GetOptions() & TVX_GRID_READ_ONLY, 0);
}

// Nothing is calculated here: the strip is shown as the fixture builds it, and an empty first
// column in row 1 stands for no rows.
TEST_F(PunchingView, AStripHasNoRows) {
  designfix::Document d(GEO_MODEL_STRIP);
  Show(d.doc);
  EXPECT_EQ(Cell(IDC_FOOTINGS_PUNCHING_COMPRESSION, 1, 1), "");
  EXPECT_EQ(Cell(IDC_FOOTINGS_PUNCHING_TENSION, 1, 1), "");
}
