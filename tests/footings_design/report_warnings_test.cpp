// The report's closing warnings of a retaining wall: a cohesive backfill,
// the passive pressure in front, and a resultant behind the centre (earth
// pressure above at rest); the foundations have none.
#include <gtest/gtest.h>

#include <vector>

#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/backfill.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/report/print_contents.h"
#include "tests/footings_design/design_fixture.h"

using designfix::Document;

TEST(ReportWarnings, TheWallWarnsOfWhatItsUserShouldConfirm) {
  Document d(GEO_MODEL_WALL);
  auto* wall = DynamicDowncast<CGStotteProblem>(d.Problem());
  ASSERT_NE(wall, nullptr);
  ASSERT_NE(wall->GetBackfill(), nullptr);
  // Sand behind, no passive pressure, nothing calculated: no warning.
  EXPECT_TRUE(GeoReportWarnings(d.Root()).empty());

  wall->GetBackfill()->StoreInt(1, CGJordBakRec::colPassive);
  EXPECT_EQ(GeoReportWarnings(d.Root()), std::vector<UINT>{23781});

  // Clay behind the wall is cohesive; its record replaces the sand's.
  wall->GetBackfill()->SetInt(SOIL_CLAY_JANBU, 0, nullptr, CGJordMatRec::colKind);
  ASSERT_TRUE(wall->GetBackfill()->UsesCohesion());
  wall->GetBackfill()->StoreInt(0, CGJordBakRec::colPassive);
  EXPECT_EQ(GeoReportWarnings(d.Root()), std::vector<UINT>{23780});

  // A combination whose resultant lies behind the centre.
  auto* pressure = DynamicDowncast<CStabilEnveisRec>(
      CTvxRecordList::GetAt(wall->GetList(GEO_LIST_SOIL_PRESSURE)->Append(nullptr, 0, nullptr)));
  ASSERT_NE(pressure, nullptr);
  pressure->StoreFloat(-40, CStabilEnveisRec::colEccentricity);
  ASSERT_TRUE(pressure->IsEccentricityNegative());
  EXPECT_EQ(GeoReportWarnings(d.Root()), (std::vector<UINT>{23780, 23782}));
}

TEST(ReportWarnings, TheFoundationsPrintNone) {
  for (int model : {GEO_MODEL_PAD, GEO_MODEL_STRIP}) {
    Document d(model);
    EXPECT_TRUE(GeoReportWarnings(d.Root()).empty()) << model;
  }
}
