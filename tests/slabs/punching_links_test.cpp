// Punching links: areas, the spacing grid and the EN minimum values.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/slabs/punching_links.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

TEST(PunchingLinks, SpacingGrid) {
  // A bar area of 1000 mm2 gives s = 10^6 / area.
  EXPECT_FLOAT_EQ(PunLinkSpacingForArea(1000, 1e6f / 205, 0, 8), 200);  // 205 on the 10 mm grid
  EXPECT_FLOAT_EQ(PunLinkSpacingForArea(1000, 1e6f / 206, 0, 8), 200);  // 206 on the 25 mm grid
  EXPECT_FLOAT_EQ(PunLinkSpacingForArea(1000, 1e6f / 240, 0, 8), 225);
  EXPECT_FLOAT_EQ(PunLinkSpacingForArea(1000, 1e6f / 40, 0, 12), 52);  // phi + 40
}

TEST(PunchingLinks, AreasOfOneAndTwoLegs) {
  CBTArmSkjaerRec link;
  link.m_diameter = 10;
  EXPECT_NEAR(link.GetBarArea(), 2 * kPi * 25, 1e-3);
  EXPECT_EQ(link.GetArea(), 0);
  link.m_spacing = 200;
  EXPECT_NEAR(link.GetArea(), 2 * kPi * 25 * 5, 1e-3);
  link.m_count = 3;
  link.m_singleLeg = 1;
  EXPECT_NEAR(link.GetArea(), 3 * kPi * 25, 1e-3);
}

// By count the required links take trunc(area / bar area + 0.99) links; a
// count that no int holds (no diameter, an absurd area, a total past INT_MAX)
// does not fit, and the links stay as they were.
TEST(PunchingLinks, RequiredLinksByCountRefuseACountNoIntHolds) {
  CBTArmNodvSkjaer list;
  EXPECT_EQ(list.AddArea(1000, true), IDS_BET_REINFORCEMENT_DOES_NOT_FIT);  // diameter 0
  ASSERT_EQ(list.GetLinks().size(), 1u);
  CBTArmSkjaerRec* link = list.GetLinks()[0];
  EXPECT_EQ(link->m_count, 0);
  link->StoreFloat(10, CBTArmSkjaerRec::colDiameter);
  EXPECT_EQ(list.AddArea(1000, true), 0);
  EXPECT_EQ(link->m_count, 7);  // 1000 / 157.08 + 0.99 = 7.36
  EXPECT_EQ(list.AddArea(1e30f, true), IDS_BET_REINFORCEMENT_DOES_NOT_FIT);
  EXPECT_EQ(list.AddArea(INFINITY, true), IDS_BET_REINFORCEMENT_DOES_NOT_FIT);
  EXPECT_EQ(link->m_count, 7);
  link->StoreInt(INT_MAX - 3, CBTArmSkjaerRec::colCount);
  EXPECT_EQ(list.AddArea(1000, true), IDS_BET_REINFORCEMENT_DOES_NOT_FIT);
  EXPECT_EQ(link->m_count, INT_MAX - 3);
}
}  // namespace
