// The pad example calculated from the menu as a user does it: the options
// dialog keeps checking the example's own bars (16 at 120 both ways) rather
// than designing new ones, so the one-way shear and the cracks pass as they
// do by hand (EN 1992-1-1 6.2.2 and 7.3.4).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <QImage>
#include <QWidget>

#include "framework/records/record_list.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_results.h"
#include "programs/footings/model/footings_root.h"
#include "framework/shell/spread_control.h"
#include "platform/ui/spread_sheet.h"
#include "programs/footings/app/geo_app_ids.h"
#include "programs/footings/ui/result_views.h"
#include "tests/footings_app/app_fixture.h"

TEST_F(FootingsAppTest, ThePadExampleFromTheMenuChecksItsOwnBarsAndPassesShearAndCracks) {
  Start();
  CTvxHemsyWinDoc& doc = Open("footings-fundament.tvxp");
  ASSERT_TRUE(Calculate());
  CTvxRarovaKjor* root = doc.GetRoot();
  ASSERT_NE(root, nullptr);
  for (int id : {GEO_LIST_BOTTOM_BARS, GEO_LIST_BOTTOM_BARS_Z}) {
    CTvxRecordList* bars = root->GetProblem()->GetList(id);
    ASSERT_EQ(bars->GetCount(), 1) << id;
    auto* layer = DynamicDowncast<CLArmSGeoRec>(bars->GetRecord(0));
    EXPECT_EQ(layer->m_diameter, 16) << id;
    EXPECT_EQ(layer->m_spacing, 120) << id;
  }
  for (const std::string& box : m_calcBoxes) {
    EXPECT_EQ(box.find("Skjærkapasiteten"), std::string::npos) << box;
    EXPECT_EQ(box.find("Risskapasiteten"), std::string::npos) << box;
  }
  // Z, 1.2 x 800 + 1.5 x 300 = 1410 kN on 2 x 3 m: 235 kN/m2 net; the shear at
  // d = 600 - 66 - 8 = 526 from the face 1300 mm from the edge.
  CTvxRecordList* capacity = root->GetConcreteResultList(0);
  ASSERT_EQ(capacity->GetCount(), 4);
  auto* z = DynamicDowncast<CGeoKapBDResult>(capacity->GetRecord(3));
  ASSERT_NE(z, nullptr);
  const double d = 526, vEd = 235 * (1.3 - d / 1000);  // 181.9 kN/m
  // vRd,c = CRd,c k (100 rho fck)^(1/3) b d with 0.18 / 1.5, k = 1 + sqrt(200 / d),
  // rho = 1675.5 / (1000 d), C25/30: 203.7 kN/m.
  const double rho = std::numbers::pi * 64 / 0.12 / (1000 * d), k = 1 + std::sqrt(200 / d);
  const double vRdc = 0.12 * k * std::cbrt(100 * rho * 25) * d;
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colShear), vEd, 0.3);
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearCapacity), vRdc, 0.005 * vRdc);
  EXPECT_NEAR(z->Value(CGeoKapBDResult::colShearUtil), vEd / vRdc, 0.01);
  EXPECT_LT(z->Value(CGeoKapBDResult::colShearUtil), 1);
  auto* crack = DynamicDowncast<CGeoRissBDResult>(root->GetConcreteResultList(3)->GetRecord(3));
  ASSERT_NE(crack, nullptr);
  EXPECT_LT(crack->Value(CGeoRissBDResult::colUtil), 1);
}

// Each result chapter of the calculated example opens its own table.
TEST_F(FootingsAppTest, TheResultChaptersOpenTheirOwnTables) {
  Start();
  Open("footings-fundament.tvxp");
  ASSERT_TRUE(Calculate());
  const struct {
    UINT command;
    const char* view;
  } chapters[] = {{ID_GEO_SHOW_CAPACITY, "CGeoKapBDResultView"},
                  {ID_GEO_SHOW_CRACK, "CGeoRisBDResultView"},
                  {ID_GEO_SHOW_BEARING, "CGGrunnbrFundamView"},
                  {ID_GEO_SHOW_MINIMUM, "CGMinArmFundamView"}};
  for (const auto& c : chapters) {
    SCOPED_TRACE(c.view);
    ASSERT_TRUE(Frame()->ExecuteCommand(c.command));
    CView* alpha = Frame()->GetAlphaView();
    ASSERT_NE(alpha, nullptr);
    EXPECT_STREQ(alpha->GetRuntimeClass()->m_lpszClassName, c.view);
  }
  // The minimum values of the example's 600 mm: As,min = 0.26 fctm / fyk b 0.9 t = 720 mm2/m.
  auto* minimum = DynamicDowncast<CGMinArmFundamView>(Frame()->GetAlphaView());
  ASSERT_NE(minimum, nullptr);
  CSpreadControl* grid = minimum->GetGrid(IDC_FOOTINGS_MINIMUM_GRID);
  ASSERT_NE(grid, nullptr);
  // The cells are fetched when the grid is drawn.
  QWidget* widget = minimum->GetWidget();
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  widget->render(&image);
  grid->SetLong(SPR_COL, 2);
  grid->SetLong(SPR_ROW, 1);
  EXPECT_EQ(grid->GetText(SPR_TEXT), "720");
}
