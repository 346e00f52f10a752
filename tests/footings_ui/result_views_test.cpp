// The concrete result forms of a calculated pad 2000 x 3000 x 500 under a
// centric 400 x 400 column with 1000 kN (ultimate and quasi-permanent), bars
// 16 at 170 both ways: the capacity tables, the crack table, the minimum
// table and the column table with their headings and hand values, shown only;
// without a quasi-permanent combination the crack table shows no values.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <vector>
#include <QWidget>
#include <memory>
#include <string>

#include "framework/shell/spread_control.h"
#include "platform/ui/spread_sheet.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_load_case.h"
#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/result_views.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_footings_link();
void tvx_resources_shared_link();

namespace {

class ResultViews : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_footings_link();
    tvx_resources_shared_link();
  }
  void TearDown() override {
    view.reset();
    top.DestroyWindow();
    UiTest::TearDown();
  }
  // The pad calculated with a combination of each given type (ultimate and
  // quasi-permanent when not told), capacity and crack control asked for.
  void Calculate(designfix::Document& d, const std::vector<int>& types = {GEO_COMBINATION_STR, GEO_COMBINATION_SLS}) {
    auto* pad = d.Pad();
    const std::pair<int, float> geometry[] = {
        {CGFundProblem::colWidth, 2000},      {CGFundProblem::colLength, 3000},
        {CGFundProblem::colColumnX, 1000},    {CGFundProblem::colColumnZ, 1500},
        {CGFundProblem::colColumnWidth, 400}, {CGFundProblem::colColumnThickness, 400},
        {CGFundProblem::colThickness, 500}};
    for (const auto& [column, value] : geometry) pad->StoreFloat(value, column);
    const std::pair<int, float> layers[] = {{1041, 50}, {1043, 66}};
    for (const auto& [list, cover] : layers) {
      auto* data = DynamicDowncast<CKGenArmTvxRec>(d.Root()->GetMaterialRecord()->GetGenArmRecord(list));
      data->StoreFloat(16, CKGenArmTvxRec::colBottomDiameter);
      data->StoreFloat(cover, CKGenArmTvxRec::colBottomCover);
      auto* r = DynamicDowncast<CLArmFGeoRec>(CTvxRecordList::GetAt(d.List(list)->Append(nullptr, 0, nullptr)));
      r->SetValues(16, 0, cover, 170, 0, 2000, 0, 0.3f, 0.3f, 0, 3000);
    }
    auto* c =
        DynamicDowncast<CLastFundRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("G", CLastTvxRec::colName);
    c->StoreFloat(1000, CLastGeoRec::colVertical);
    for (int type : types) {
      auto* k = DynamicDowncast<CKombGeoRec>(
          CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
      k->StoreInt(type, CKombTvxRec::colType);
      auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
      row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
      row->StoreFloat(1, CEnkKombTvxRec::colGammaMax);
      row->StoreFloat(1, CEnkKombTvxRec::colGammaMin);
      row->StoreFloat(1, CEnkKombTvxRec::colPsi);
    }
    CRarovaBerRec* options = d.Root()->GetCalcOptions();
    for (int o = CRarovaBerRec::colStability; o <= CRarovaBerRec::colPunching; ++o) options->m_options[o] = 0;
    options->m_options[CRarovaBerRec::colCapacity] = 1;
    options->m_options[CRarovaBerRec::colCrack] = 1;
    options->m_mode = GEO_MODE_CHECK;
    tvxtest::ScriptedMessageBox boxes;
    const bool sls = std::find(types.begin(), types.end(), GEO_COMBINATION_SLS) != types.end();
    if (sls) boxes.ExpectText("Risskapasiteten er overskredet");
    const int state = d.doc.RunCalculation();
    ASSERT_EQ(state & 0x70, sls ? 0x70 : 0x30);
  }
  template <class View>
  View& Show(CHvnDocument& doc) {
    EXPECT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1200, 600}, nullptr, 0));
    top.GetWidget()->show();
    auto* made = new View;
    view.reset(made);
    made->SetDocument(&doc);
    EXPECT_TRUE(made->CreateView(&top, 1, {0, 0, 1200, 600}));
    made->GetWidget()->show();
    made->OnInitialUpdate();
    QWidget* w = made->GetWidget();
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    w->render(&image);
    return *made;
  }
  // A cell's text, a decimal comma shown as a point.
  std::string Cell(int grid, int column, int row) {
    CSpreadControl* g = view->GetGrid(grid);
    EXPECT_NE(g, nullptr) << grid;
    if (!g) return {};
    g->SetLong(SPR_COL, column);
    g->SetLong(SPR_ROW, row);
    std::string text = g->GetText(SPR_TEXT);
    for (char& ch : text)
      if (ch == ',') ch = '.';
    return text;
  }

  CWnd top;
  std::unique_ptr<CGeoResultFormView> view;
};

}  // namespace

TEST_F(ResultViews, TheCapacityTablesShowTheMomentAndTheShearOfEachFace) {
  designfix::Document d(GEO_MODEL_PAD);
  Calculate(d);
  Show<CGeoKapBDResultView>(d.doc);
  EXPECT_EQ(Cell(IDC_FOOTINGS_CAPACITY_MOMENT, 1, 0), "Retning");
  EXPECT_EQ(Cell(IDC_FOOTINGS_CAPACITY_MOMENT, 3, 0), "M+\nkNm/m");
  EXPECT_EQ(Cell(IDC_FOOTINGS_CAPACITY_SHEAR, 3, 0), "T\nkN/m");
  // Z at its second face, 1700 from the edge: m = 1000 / 6 x 1.3^2 / 2 =
  // 140.8 kNm/m, shown positive (tension at the bottom is negative inside).
  EXPECT_EQ(Cell(IDC_FOOTINGS_CAPACITY_MOMENT, 1, 4), "Z");
  EXPECT_EQ(Cell(IDC_FOOTINGS_CAPACITY_MOMENT, 2, 4), "1700");
  EXPECT_EQ(Cell(IDC_FOOTINGS_CAPACITY_MOMENT, 3, 4), "140.8");
  // The shear at d = 500 - 66 - 8 = 426 from the face: 166.67 x (1.3 - 0.426) = 145.7 kN/m.
  EXPECT_EQ(Cell(IDC_FOOTINGS_CAPACITY_SHEAR, 3, 4), "145.7");
  EXPECT_NE(view->GetGrid(IDC_FOOTINGS_CAPACITY_SHEAR)->GetOptions() & TVX_GRID_READ_ONLY, 0);
}

TEST_F(ResultViews, TheCrackTableShowsTheQuasiPermanentMomentOfEachFace) {
  designfix::Document d(GEO_MODEL_PAD);
  Calculate(d);
  Show<CGeoRisBDResultView>(d.doc);
  EXPECT_EQ(Cell(IDC_FOOTINGS_CRACK_GRID, 6, 0), "wk\nmm");
  EXPECT_EQ(Cell(IDC_FOOTINGS_CRACK_GRID, 1, 4), "Z");
  EXPECT_EQ(Cell(IDC_FOOTINGS_CRACK_GRID, 3, 4), "140.8");
  // The limits: 0.8 fyk = 400 MPa and 0.6 fck = 15 MPa (compression shown negative).
  EXPECT_EQ(Cell(IDC_FOOTINGS_CRACK_GRID, 12, 4), "400");
  EXPECT_EQ(Cell(IDC_FOOTINGS_CRACK_GRID, 14, 4), "-15.0");
}

// Crack control asked for without a quasi-permanent combination: nothing was
// computed, so the crack table shows its headings and no rows of zeros.
TEST_F(ResultViews, WithoutAQuasiPermanentCombinationTheCrackTableShowsNoValues) {
  designfix::Document d(GEO_MODEL_PAD);
  Calculate(d, {GEO_COMBINATION_STR});
  EXPECT_EQ(d.doc.GetCalcState() & FOOTING_STATE_CRACK, 0);
  Show<CGeoRisBDResultView>(d.doc);
  EXPECT_EQ(Cell(IDC_FOOTINGS_CRACK_GRID, 6, 0), "wk\nmm");
  for (int row = 1; row <= 4; ++row)
    for (int column : {3, 6, 7, 12}) EXPECT_EQ(Cell(IDC_FOOTINGS_CRACK_GRID, column, row), "") << row << " " << column;
}

TEST_F(ResultViews, TheMinimumTableShowsEachDirectionsValues) {
  designfix::Document d(GEO_MODEL_PAD);
  Calculate(d);
  Show<CGMinArmFundamView>(d.doc);
  EXPECT_EQ(Cell(IDC_FOOTINGS_MINIMUM_GRID, 1, 0), "Retning");
  EXPECT_EQ(Cell(IDC_FOOTINGS_MINIMUM_GRID, 2, 0), "As\nmm2");
  EXPECT_EQ(Cell(IDC_FOOTINGS_MINIMUM_GRID, 1, 1), "X");
  EXPECT_EQ(Cell(IDC_FOOTINGS_MINIMUM_GRID, 1, 2), "Z");
  // As,min = 0.26 x 2.565 / 500 x 1000 x 0.9 x 500 = 600; As,max = 0.04 x 500 x 1000; min(2h, 250).
  EXPECT_EQ(Cell(IDC_FOOTINGS_MINIMUM_GRID, 2, 1), "600");
  EXPECT_EQ(Cell(IDC_FOOTINGS_MINIMUM_GRID, 3, 1), "20000");
  EXPECT_EQ(Cell(IDC_FOOTINGS_MINIMUM_GRID, 4, 1), "250");
}

TEST_F(ResultViews, TheColumnTableHasItsHeadingsAndNoRowsBeforeAColumnCheck) {
  designfix::Document d(GEO_MODEL_PAD);
  Show<CGeoKapSResultView>(d.doc);
  EXPECT_EQ(Cell(IDC_FOOTINGS_COLUMN_GRID, 1, 0), "Retning");
  EXPECT_EQ(Cell(IDC_FOOTINGS_COLUMN_GRID, 5, 0), "NEdQ)\nkN");
  EXPECT_EQ(Cell(IDC_FOOTINGS_COLUMN_GRID, 8, 0), "Us");
  EXPECT_EQ(Cell(IDC_FOOTINGS_COLUMN_GRID, 1, 1), "");
}
