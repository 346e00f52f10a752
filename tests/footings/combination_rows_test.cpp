// Which cells of a combination's rows take input: the load case always,
// the factors only where the combination's search uses the row's case, psi
// only for a variable row; nothing beyond the last row.
#include <gtest/gtest.h>

#include "programs/footings/model/geo_layouts.h"
#include "tests/footings/footings_fixture.h"

namespace {

TEST(CombinationRowLocks, FactorsOfACaseTheSearchLeavesOutAreLocked) {
  footfix::Document f;
  CLastGeoRec* live = f.AddLoadCase("Trafikk", 100, 0, 0);
  CKombGeoRec* str = f.AddCombination(GEO_COMBINATION_STR, "STR");
  CEnkKombTvxRec* row = f.AddRow(str, live, 0.0f, 1.5f);
  row->StoreInt(1, CEnkKombTvxRec::colKind);  // variable
  // The ground pressure of a capacity combination is not searched over.
  CLastGeoRec* pressure = f.problem->FindCombinationCase(CALC_CASE_GROUND_PRESSURE, str, false);
  CLastGeoRec* weight = f.problem->FindCalculatedCase(CALC_CASE_FOOTING_WEIGHT, false);
  ASSERT_TRUE(pressure && weight);
  ASSERT_TRUE(str->AddCalculatedRow(weight, 1.35f, 1.0f, 1.0f));
  ASSERT_TRUE(str->AddCalculatedRow(pressure, 1.0f, 1.0f, 1.0f));

  CEnkKombGeoInfo user;
  user.BindRows(str->GetRows(), f.List(TEK_LIST_LOAD_CASES));
  EXPECT_FALSE(user.IsCellLocked(0, 0));
  for (int v = 1; v <= 4; ++v) {
    EXPECT_FALSE(user.IsCellLocked(v, 0)) << v;
    EXPECT_TRUE(user.IsCellLocked(v, 1)) << "beyond the last row, column " << v;
  }

  CEnkKombGeoInfo calculated;
  calculated.BindRows(str->GetCalculatedRows(), f.List(GEO_LIST_CALCULATED_CASES));
  struct Case {
    int row, viewColumn;
    bool locked;
  };
  // Row 0 the self weight (permanent), row 1 the ground pressure.
  for (const Case& c : {Case{0, 1, false}, Case{0, 3, false}, Case{0, 4, true}, Case{1, 1, true}, Case{1, 2, true},
                        Case{1, 3, true}, Case{1, 0, false}})
    EXPECT_EQ(calculated.IsCellLocked(c.viewColumn, c.row), c.locked) << c.row << " " << c.viewColumn;
}

}  // namespace
