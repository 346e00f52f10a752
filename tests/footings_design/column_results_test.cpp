// The column result keeps the row of the largest utilisation: the first of
// equal ones, and without rows a utilisation of -1 with the offset in the
// permanent moment's place.
#include <gtest/gtest.h>

#include "programs/footings/model/result_infos.h"

TEST(ColumnResults, TheRowOfTheLargestUtilisationGovernsTheFirstOfEqualOnes) {
  const struct {
    const char* name;
    std::vector<GeoColumnRow> rows;
    float utilisation, momentG, momentE;
  } cases[] = {
      {"largest",
       {{10, 500, 5, 100, 10, 2, 0.4f}, {20, 800, 8, 300, 16, 4, 0.7f}, {15, 600, 6, 200, 12, 3, 0.5f}},
       0.7f,
       20,
       16},
      {"equal: the first", {{10, 500, 5, 100, 10, 2, 0.6f}, {20, 800, 8, 300, 16, 4, 0.6f}}, 0.6f, 10, 10},
      {"zero utilisation still counts", {{30, 100, 0, 0, 2, 0, 0.0f}}, 0.0f, 30, 2},
      {"no rows", {}, -1.0f, 250, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CGeoKapSResult r;
    ASSERT_TRUE(r.FillFromRows("om Z", 0, c.rows, 250));
    EXPECT_EQ(r.m_direction, "om Z");
    EXPECT_FLOAT_EQ(r.Value(CGeoKapSResult::colPosition), 250);
    EXPECT_FLOAT_EQ(r.Value(CGeoKapSResult::colUtil), c.utilisation);
    EXPECT_FLOAT_EQ(r.Value(CGeoKapSResult::colMomentG), c.momentG);
    EXPECT_FLOAT_EQ(r.Value(CGeoKapSResult::colMomentE), c.momentE);
  }
}
