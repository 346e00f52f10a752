// The rectangular foundation's stability and bearing tables in both plan
// directions: a pad 1500 x 2500 with a moment about each axis and a
// horizontal force, calculated; the tables show the effective length L0,
// the eccentricity along Z, the capacity along the length and the
// overturning about X beside the width's values, as their records hold them.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <memory>
#include <string>

#include "framework/shell/spread_control.h"
#include "platform/ui/spread_sheet.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/pad_load_case.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/footings_root.h"
#include "programs/footings/ui/wall_views.h"
#include "tests/footings_design/design_fixture.h"
#include "tests/support/scripted_message_box.h"
#include "tests/ui/ui_test_support.h"

void tvx_resources_footings_link();
void tvx_resources_shared_link();

namespace {

class PadSoilViews : public UiTest {
 protected:
  void SetUp() override {
    tvx_resources_footings_link();
    tvx_resources_shared_link();
    const std::pair<int, float> geometry[] = {
        {CGFundProblem::colWidth, 1500},      {CGFundProblem::colLength, 2500},
        {CGFundProblem::colColumnX, 750},     {CGFundProblem::colColumnZ, 1250},
        {CGFundProblem::colColumnWidth, 400}, {CGFundProblem::colColumnThickness, 400},
        {CGFundProblem::colThickness, 500},   {CGFundProblem::colDepth, 1000}};
    for (const auto& [column, value] : geometry) d.Pad()->StoreFloat(value, column);
    auto* c =
        DynamicDowncast<CLastFundRec>(CTvxRecordList::GetAt(d.List(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
    c->StoreString("G", CLastTvxRec::colName);
    c->StoreFloat(1000, CLastGeoRec::colVertical);
    c->StoreFloat(100, CLastGeoRec::colMoment);
    c->StoreFloat(300, CLastFundRec::colMomentX);
    c->StoreFloat(50, CLastGeoRec::colHorizontal);
    for (int type : {GEO_COMBINATION_EQU, GEO_COMBINATION_GEO}) {
      auto* k = DynamicDowncast<CKombGeoRec>(
          CTvxRecordList::GetAt(d.List(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
      k->StoreInt(type, CKombTvxRec::colType);
      k->StoreString(type == GEO_COMBINATION_EQU ? "EQU" : "GEO", CKombTvxRec::colName);
      auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(k->GetRows()->Append(nullptr, 0, nullptr)));
      row->StorePtr(c, CEnkKombTvxRec::colLoadCase);
      for (int col : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
        row->StoreFloat(1, col);
    }
    CRarovaBerRec* options = d.Root()->GetCalcOptions();
    for (int o = CRarovaBerRec::colStability; o <= CRarovaBerRec::colPunching; ++o) options->m_options[o] = 0;
    options->m_options[CRarovaBerRec::colStability] = 1;
    options->m_options[CRarovaBerRec::colBearing] = 1;
    options->m_mode = GEO_MODE_STATICS_ONLY;
    tvxtest::AnyMessageBox boxes;
    const int state = d.doc.RunCalculation();
    ASSERT_NE(state & FOOTING_STATE_BEARING, 0);
    ASSERT_NE(state & FOOTING_STATE_STABILITY, 0);
  }
  void TearDown() override {
    view.reset();
    top.DestroyWindow();
    UiTest::TearDown();
  }
  template <class View>
  View& Show() {
    EXPECT_TRUE(top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 1200, 600}, nullptr, 0));
    top.GetWidget()->show();
    auto* made = new View;
    view.reset(made);
    made->SetDocument(&d.doc);
    EXPECT_TRUE(made->CreateView(&top, 1, {0, 0, 1200, 600}));
    made->GetWidget()->show();
    made->OnInitialUpdate();
    QImage image(made->GetWidget()->size(), QImage::Format_ARGB32_Premultiplied);
    made->GetWidget()->render(&image);
    return *made;
  }
  std::string Cell(int column, int row) {
    CSpreadControl* g = view->GetGrid();
    EXPECT_NE(g, nullptr);
    if (!g) return {};
    g->SetLong(SPR_COL, column);
    g->SetLong(SPR_ROW, row);
    std::string text = g->GetText(SPR_TEXT);
    for (char& ch : text)
      if (ch == ',') ch = '.';
    return text;
  }
  double Number(int column) { return std::stod(Cell(column, 1)); }
  CStabilToveisRec* Record(int list) { return DynamicDowncast<CStabilToveisRec>(d.List(list)->GetRecord(0)); }

  designfix::Document d{GEO_MODEL_PAD};
  CWnd top;
  std::unique_ptr<CGStabilStotteView> view;
};

}  // namespace

// Grid columns 1-10: Komb, B0, L0, EksX, EksZ, qv, Svb, Svl, Sg, Sh.
TEST_F(PadSoilViews, TheBearingTableShowsBothDirections) {
  Show<CGGrunnbrFundamView>();
  ASSERT_EQ(view->GetGrid()->GetLong(SPR_MAX_COLS), 10);
  const char* headings[] = {"Komb", "B0", "L0", "EksX", "EksZ", "qv", "Svb", "Svl", "Sg", "Sh"};
  for (int g = 1; g <= 10; ++g) EXPECT_NE(Cell(g, 0).find(headings[g - 1]), std::string::npos) << g;
  CStabilToveisRec* r = Record(GEO_LIST_BEARING);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Cell(1, 1), "GEO");
  // EN 1997-1 D.1: B' = B - 2 eB and L' = L - 2 eL.
  EXPECT_NEAR(Number(2), 1500 - 2 * std::fabs(Number(4)), 1.01);
  EXPECT_NEAR(Number(3), 2500 - 2 * std::fabs(Number(5)), 1.01);
  // The moment about X leans the resultant along Z: an eccentricity there.
  EXPECT_GT(std::fabs(Number(5)), 100);
  EXPECT_NEAR(Number(3), r->Value(CStabilToveisRec::colEffectiveLength), 0.51);
  EXPECT_NEAR(Number(8), r->Value(CStabilToveisRec::colCapacityAlong), 0.051);
  // The utilisation of the smaller capacity, on the pressure over B' L'.
  EXPECT_NEAR(Number(9), Number(6) / std::min(Number(7), Number(8)), 0.006);
  // Sand under the pad slides on V'd tan(phi'd): a value, not "not computed".
  EXPECT_GT(Number(10), 0);
}

// Grid columns 1-10: Komb, B0, L0, qv, Sm, SmX, MvZ, MsZ, MvX, MsX.
TEST_F(PadSoilViews, TheStabilityTableShowsOverturningAboutEachAxis) {
  Show<CGStabilFundamView>();
  ASSERT_EQ(view->GetGrid()->GetLong(SPR_MAX_COLS), 10);
  const char* headings[] = {"Komb", "B0", "L0", "qv", "Sm", "SmX", "MvZ", "MsZ", "MvX", "MsX"};
  for (int g = 1; g <= 10; ++g) EXPECT_NE(Cell(g, 0).find(headings[g - 1]), std::string::npos) << g;
  CStabilToveisRec* r = Record(GEO_LIST_STABILITY);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Cell(1, 1), "EQU");
  // Sm = -Mv / Ms about each axis.
  EXPECT_NEAR(Number(6), -Number(9) / Number(10), 0.006);
  EXPECT_GT(Number(6), 0);
  EXPECT_NEAR(Number(9), r->Value(CStabilToveisRec::colDestabilisingZ), 0.051);
}
