// The EN check over records: the material's values through its annex, and a
// loaded area's loads checked into their result records.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/slabs/punching_plate.h"
#include "tests/concrete/material_fixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

TEST(PunchingPlate, MaterialValuesFromTheRecommendedAnnex) {
  matfix::MaterialDocument d;
  CBMatEuroRec* c30 = d.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  ASSERT_FLOAT_EQ(c30->m_fck, 30);
  const PunEnMaterial m = PunEnMaterialOf(c30);
  EXPECT_NEAR(m.cRdc, 0.12, 1e-6);
  EXPECT_NEAR(m.vMin(2.0), 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0), 1e-5);
  EXPECT_NEAR(m.punchingFactor, 1.5, 1e-9);
  // 0.4 nu fcd = 0.4 x 0.6 (1 - 30 / 250) x 20, whatever the perimeters.
  EXPECT_NEAR(m.vRdMax(0.629, 4113.3, 1.0, 1600), 4.224, 1e-4);
  EXPECT_NEAR(m.vRdMax(1.0, 8000, 1.0, 1600), 4.224, 1e-4);
}

// The Norwegian annex limits vRd,max also by 1.6 vRd,c u1 / (beta u0).
TEST(PunchingPlate, MaterialValuesFromTheNorwegianAnnex) {
  matfix::MaterialDocument d;
  const PunEnMaterial m = PunEnMaterialOf(d.AddMaterial(5, BET_ANNEX_NORWEGIAN));
  EXPECT_NEAR(m.punchingFactor, 1.0, 1e-9);
  EXPECT_NEAR(m.vRdMax(0.629, 4113.3, 1.0, 1600), 1.6 * 0.629 * 4113.3 / 1600, 1e-3);
  // 1.6 x 1.0 x 8000 / 1600 = 8.0 above 0.4 nu fcd = 0.4 x 0.528 x 0.85 x 30 / 1.5.
  EXPECT_NEAR(m.vRdMax(1.0, 8000, 1.0, 1600), 3.5904, 1e-4);
}

TEST(PunchingPlate, LoadedAreaChecksEveryLoadIntoItsResult) {
  matfix::MaterialDocument d;
  const PunEnMaterial m = PunEnMaterialOf(d.AddMaterial(5, BET_ANNEX_RECOMMENDED));
  // The loaded area lives in a list of the material document's run record.
  auto* list = new CTvxRecordList;
  list->SetOwned(true);
  d.run->AddChild(list);
  auto* area = new CTvxLastflateEURec;
  list->Append(area, 0, nullptr);
  area->SetGeometry(PunSurface::kRectangle, 400, 400, 0, 0);
  for (float n : {500.0f, 900.0f}) {
    auto* load = static_cast<CTGPLastEURec*>(CTvxRecordList::GetAt(area->GetLoads()->Append(nullptr, 0, nullptr)));
    load->StoreFloat(n, CTGPLastRec::colN);
  }
  PunEnInput plate;
  plate.d = 200;
  plate.asX = plate.asZ = 1200;
  plate.linkDiameter = 10;
  unsigned warnings = 0;
  ASSERT_EQ(PunCheckLoadedArea(area, plate, m, PunEnRules(), warnings), 0);
  auto* first = static_cast<CTGPLastEURec*>(area->GetLoads()->GetRecord(0))->GetResult();
  auto* second = static_cast<CTGPLastEURec*>(area->GetLoads()->GetRecord(1))->GetResult();
  const double u1 = 1600 + 800 * kPi;
  EXPECT_NEAR(first->GetFloat(3), u1, 0.01);
  EXPECT_NEAR(first->GetFloat(12), 500e3 / (u1 * 200), 1e-5);
  EXPECT_NEAR(first->GetFloat(15), 0.12 * 2 * std::pow(18.0, 0.33333), 1e-5);
  EXPECT_EQ(first->GetFloat(26), FLT_MAX);  // no links
  EXPECT_NEAR(second->GetFloat(12), 900e3 / (u1 * 200), 1e-5);
  EXPECT_EQ(second->GetInt(24), 14);
  EXPECT_NE(second->GetFloat(26), FLT_MAX);
}
}  // namespace
