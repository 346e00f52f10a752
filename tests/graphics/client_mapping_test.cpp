#include <gtest/gtest.h>

#include <climits>

#include "framework/graphics/client_mapping.h"

namespace {

// A device with 10 pixels per millimetre both ways: one pixel per tenth.
CTvxClientMapping TenthPixelDevice() {
  CTvxClientMapping m;
  m.SetDeviceCaps(200, 2000, 100, 1000);
  return m;
}

TEST(TvxClientMapping, ViewMapsWorldPixelsWithYUp) {
  CTvxClientMapping m;
  m.SetArea(200, 100, false);
  m.SetWorld(0, 0, 200, 100);
  EXPECT_EQ(m.WorldToDeviceX(0), 0);
  EXPECT_EQ(m.WorldToDeviceY(0), 99);
  EXPECT_EQ(m.WorldToDeviceX(200), 200);
  EXPECT_EQ(m.WorldToDeviceY(100), -1);
}

TEST(TvxClientMapping, OffsetMarginsAndOriginWorkedByHand) {
  CTvxClientMapping m;
  m.SetArea(400, 300, false);
  m.SetOrigin(50, 20, false);
  m.SetMargins(20, 10, false);  // inner 360 x 280
  m.SetWorld(5, -10, 90, 70);   // 4 device units per world unit both ways
  ASSERT_EQ(m.GetInnerWidth(), 360);
  ASSERT_EQ(m.GetInnerHeight(), 280);
  // x: (13 + 5) * 360 / 90 = 72, + margin 20 + origin 50.
  EXPECT_EQ(m.WorldToDeviceX(13), 142);
  // y: 20 + 10 + 280 - (24 - 10) * 280 / 70 - 1 = 310 - 56 - 1.
  EXPECT_EQ(m.WorldToDeviceY(24), 253);
  EXPECT_FLOAT_EQ(m.DeviceToWorldX(142), 13.0f);
  EXPECT_FLOAT_EQ(m.DeviceToWorldY(253), 24.0f);
  // The world point (-x0, -y0) is the bottom-left corner of the inner area.
  EXPECT_EQ(m.WorldToDeviceX(-5), 70);
  EXPECT_EQ(m.WorldToDeviceY(10), 309);
}

struct RoundCase {
  float world;
  int deviceX;
};

class TvxClientMappingRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(TvxClientMappingRounding, HalvesRoundUpward) {
  CTvxClientMapping m;
  m.SetArea(360, 280, false);
  m.SetWorld(0, 0, 90, 70);  // 4 device units per world unit
  EXPECT_EQ(m.WorldToDeviceX(GetParam().world), GetParam().deviceX);
}

INSTANTIATE_TEST_SUITE_P(Cases, TvxClientMappingRounding,
                         ::testing::Values(RoundCase{0.125f, 1},    // 0.5 -> 1
                                           RoundCase{-0.125f, 0},   // -0.5 -> 0
                                           RoundCase{0.1f, 0},      // 0.4 -> 0
                                           RoundCase{-0.375f, -1},  // -1.5 -> -1
                                           RoundCase{0.625f, 3}));  // 2.5 -> 3

TEST(TvxClientMapping, InnerAreaNeverBelowTen) {
  CTvxClientMapping m;
  m.SetArea(15, 40, false);
  m.SetMargins(5, 25, false);
  EXPECT_EQ(m.GetInnerWidth(), 10);
  EXPECT_EQ(m.GetInnerHeight(), 10);
}

TEST(TvxClientMapping, TenthsConvertWithTheDeviceResolution) {
  CTvxClientMapping m;
  m.SetDeviceCaps(254, 600, 254, 300);
  // 25 * 600 / 2540 = 5.9 -> 6; 25 * 300 / 2540 = 2.95 -> 3.
  EXPECT_EQ(m.TenthsToDeviceX(25), 6);
  EXPECT_EQ(m.TenthsToDeviceY(25), 3);
  m.SetArea(1000, 500, true);  // 236.2 -> 236, 59.05 -> 59
  EXPECT_EQ(m.GetAreaWidth(), 236);
  EXPECT_EQ(m.GetAreaHeight(), 59);
}

TEST(TvxClientMapping, MulDivRoundsHalfAwayFromZero) {
  EXPECT_EQ(TvxMulDiv(5, 1, 2), 3);
  EXPECT_EQ(TvxMulDiv(-5, 1, 2), -3);
  EXPECT_EQ(TvxMulDiv(7, 1, 3), 2);
  EXPECT_EQ(TvxMulDiv(1, 1, 0), -1);
  EXPECT_EQ(TvxMulDiv(2000000000, 4, 2), -1);  // does not fit
}

TEST(TvxClientMapping, WideWorldCentresVertically) {
  CTvxClientMapping m = TenthPixelDevice();
  m.SetArea(400, 300, false);
  m.SetWorld(0, 0, 200, 100);
  // World 2:1 is wider than the area's 400:300; inner height 400 / 2 = 200.
  m.CenterToAspect();
  EXPECT_EQ(m.GetMarginY(), 50);
  EXPECT_EQ(m.GetInnerHeight(), 200);
  EXPECT_EQ(m.GetInnerWidth(), 400);
  EXPECT_EQ(m.GetAreaHeight(), 300);
}

TEST(TvxClientMapping, TallWorldCentresHorizontally) {
  CTvxClientMapping m = TenthPixelDevice();
  m.SetArea(400, 300, false);
  m.SetWorld(0, 0, 100, 200);
  // World 1:2; inner width 300 / 2 = 150, margins (400 - 150) / 2.
  m.CenterToAspect();
  EXPECT_EQ(m.GetMarginX(), 125);
  EXPECT_EQ(m.GetInnerWidth(), 150);
}

TEST(TvxClientMapping, FitShrinksTheAreaKeepingItsOrigin) {
  CTvxClientMapping m = TenthPixelDevice();
  m.SetArea(400, 300, false);
  m.SetOrigin(7, 9, false);
  m.SetMargins(0, 10, false);  // inner 400 x 280
  m.SetWorld(0, 0, 200, 100);
  m.FitAreaToAspect();
  EXPECT_EQ(m.GetInnerHeight(), 200);
  EXPECT_EQ(m.GetAreaHeight(), 220);
  EXPECT_EQ(m.GetAreaWidth(), 400);
  EXPECT_EQ(m.GetOriginX(), 7);
  EXPECT_EQ(m.GetOriginY(), 9);
}

TEST(TvxClientMapping, FigureUsesTenthMarginsAndCentres) {
  CTvxClientMapping m = TenthPixelDevice();
  m.SetArea(400, 300, false);
  m.BeginFigure(20, 10, 0, 0, 360, 140);
  // Inner 360 x 280 first; the world 360:140 is wider, so inner height 140
  // and margin y (300 - 140) / 2 = 80.
  EXPECT_EQ(m.GetMarginX(), 20);
  EXPECT_EQ(m.GetMarginY(), 80);
  EXPECT_EQ(m.GetInnerHeight(), 140);
  EXPECT_EQ(m.WorldToDeviceX(0), 20);
  EXPECT_EQ(m.WorldToDeviceY(0), 219);  // 80 + 140 - 0 - 1
  EXPECT_EQ(m.WorldToDeviceX(360), 380);
  EXPECT_EQ(m.WorldToDeviceY(140), 79);
}

TEST(TvxClientMapping, FigureExtentZeroCountsAsOneNegativeIsKept) {
  CTvxClientMapping m = TenthPixelDevice();
  m.SetArea(100, 100, false);
  m.BeginFigure(0, 0, 0, 0, 0.0f, -50.0f);
  EXPECT_FLOAT_EQ(m.GetWorldSize().width, 1.0f);
  EXPECT_FLOAT_EQ(m.GetWorldSize().height, -50.0f);
}

TEST(TvxClientMapping, EmptyWorldDoesNotBreakTheMapping) {
  CTvxClientMapping m;
  m.SetArea(100, 50, false);
  EXPECT_EQ(m.WorldToDeviceX(5), 0);
  EXPECT_EQ(m.WorldToDeviceY(5), 49);
}

// World coordinates replayed from a print file (or a beam of a huge span) can
// be anything a float holds; the device coordinate then stops at the checked
// limit, +-2^29, instead of wrapping, and what drawing code adds to it fits.
struct FarCase {
  float world;
  int deviceX;
  int deviceY;
};

class TvxClientMappingFarPoints : public ::testing::TestWithParam<FarCase> {};

TEST_P(TvxClientMappingFarPoints, StopAtTheCheckedLimit) {
  CTvxClientMapping m;
  m.SetArea(400, 300, false);
  m.SetOrigin(50, 20, false);
  m.SetMargins(20, 10, false);
  m.SetWorld(5, -10, 90, 70);
  EXPECT_EQ(m.WorldToDeviceX(GetParam().world), GetParam().deviceX);
  EXPECT_EQ(m.WorldToDeviceY(GetParam().world), GetParam().deviceY);
}

INSTANTIATE_TEST_SUITE_P(Cases, TvxClientMappingFarPoints,
                         ::testing::Values(
                             // x: round saturates at INT_MAX, + 20 + 50 is far beyond 2^29.
                             // y: 20 + 10 + 280 - INT_MAX - 1 is far below -2^29.
                             FarCase{1e30f, 536870912, -536870912},
                             // x: INT_MIN + 70; y: 309 - INT_MIN: both beyond the limit.
                             FarCase{-1e30f, -536870912, 536870912}));

TEST(TvxClientMapping, FarDevicePointsMapBackWithoutWrapping) {
  CTvxClientMapping m;
  m.SetArea(400, 300, false);
  m.SetOrigin(50, 20, false);
  m.SetMargins(20, 10, false);
  m.SetWorld(5, -10, 90, 70);
  // (INT_MIN - 70) * 90 / 360 - 5 and (309 - INT_MIN) * 70 / 280 + 10, about -/+ 5.3687e8.
  EXPECT_FLOAT_EQ(m.DeviceToWorldX(INT_MIN), -536870934.5f);
  EXPECT_FLOAT_EQ(m.DeviceToWorldY(INT_MIN), 536870999.25f);
}

TEST(TvxClientMapping, HugeMarginsLeaveTheSmallestInnerArea) {
  CTvxClientMapping m;
  m.SetArea(2000000000, 2000000000, false);
  // 2 x 2000000000 passes INT_MAX; the inner area is then below 10 and held there.
  m.SetMargins(2000000000, 2000000000, false);
  EXPECT_EQ(m.GetInnerWidth(), 10);
  EXPECT_EQ(m.GetInnerHeight(), 10);
  m.SetMargins(-2000000000, -2000000000, false);
  // 2000000000 + 4000000000 does not fit: the inner area stops at INT_MAX.
  EXPECT_EQ(m.GetInnerWidth(), 2147483647);
  EXPECT_EQ(m.GetInnerHeight(), 2147483647);
}

}  // namespace
