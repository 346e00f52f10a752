// The arithmetic of the foundations' bounds over factor variants against
// ratios worked out by hand at the corners of small boxes: a ratio of two
// sums linear in the factors takes its extremes at corners of the box.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "programs/footings/model/variant_bound_math.h"

namespace {

// (1 + 2 x1 - x2) / (2 + x1 + x2) over [0, 1] x [0, 1]: the corners give
// (0, 0) 1/2, (1, 0) 3/3 = 1, (0, 1) 0/3 = 0, (1, 1) 2/4 = 1/2, so the
// range is [0, 1], the largest at (1, 0) and the least at (0, 1).
TEST(VariantBoundMath, TheRatioRangeIsItsCornersExtremesAndNamesThem) {
  const std::vector<double> a{2.0, -1.0}, d{1.0, 1.0}, lo{0.0, 0.0}, hi{1.0, 1.0};
  std::vector<double> x;
  const double most = MaxLinearRatio(1.0, 2.0, a, d, lo, hi, 2.0, x);
  EXPECT_GE(most, 1.0);
  EXPECT_NEAR(most, 1.0, 1e-9);
  EXPECT_EQ(x, (std::vector<double>{1.0, 0.0}));

  std::vector<std::vector<double>> vertices;
  const BoundRange r = LinearRatioRange(1.0, a, 2.0, d, lo, hi, 2.0, &vertices);
  EXPECT_NEAR(r.lo, 0.0, 1e-9);
  EXPECT_LE(r.lo, 0.0);
  EXPECT_NEAR(r.hi, 1.0, 1e-9);
  EXPECT_GE(r.hi, 1.0);
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_EQ(vertices[0], (std::vector<double>{1.0, 0.0}));
  EXPECT_EQ(vertices[1], (std::vector<double>{0.0, 1.0}));
  // Without a list the range is the same.
  const BoundRange again = LinearRatioRange(1.0, a, 2.0, d, lo, hi, 2.0, nullptr);
  EXPECT_EQ(again.lo, r.lo);
  EXPECT_EQ(again.hi, r.hi);
}

// |N| = 100 + 50 x over a capacity 200 - perH (10 + 20 x), x within [0, 1].
// perH 2: the capacity runs from 180 to 140, the ratio from 100/180 to
// 150/140 = 1.0714 (the largest at x = 1). perH 10: the capacity reaches
// 200 - 10 x 30 = -100 < 0, so no bound (infinite).
TEST(VariantBoundMath, ALoadOverACapacityFallingWithHIsBoundedWhileTheCapacityStaysPositive) {
  const std::vector<double> a{50.0}, h{20.0}, lo{0.0}, hi{1.0};
  const double bounded = MaxRatioOverFallingLine(100.0, a, 200.0, 2.0, 10.0, h, lo, hi);
  EXPECT_GE(bounded, 150.0 / 140.0);
  EXPECT_NEAR(bounded, 150.0 / 140.0, 1e-9);
  EXPECT_EQ(MaxRatioOverFallingLine(100.0, a, 200.0, 10.0, 10.0, h, lo, hi), std::numeric_limits<double>::infinity());
}

// 5 + 3 x1 - 4 x2 over x1 within [1, 2] and x2 within [-1, 0.5]:
// least 5 + 3 - 2 = 6, largest 5 + 6 + 4 = 15; the terms' size is
// |5| + max(3, 6) + max(4, 2) = 15. A row that moves nothing adds nothing.
TEST(VariantBoundMath, ALinearQuantityRangesOverTheBoxWithTheSizeOfItsTerms) {
  struct Row {
    double c;
  };
  const Row rows[3] = {{3.0}, {-4.0}, {0.0}};
  struct Node {
    std::vector<const Row*> rows;
    std::vector<double> lo, hi;
  } node{{&rows[0], &rows[1], &rows[2]}, {1.0, -1.0, -7.0}, {2.0, 0.5, 9.0}};
  double size = 0;
  const BoundRange r = LinearBoundRange(
      node, 5.0, [](const Row& row) { return row.c; }, size);
  EXPECT_DOUBLE_EQ(r.lo, 6.0);
  EXPECT_DOUBLE_EQ(r.hi, 15.0);
  EXPECT_DOUBLE_EQ(size, 15.0);
}

// The effective width over eccentricities [-0.1, 0.3] m of B = 2000 mm:
// |e| up to 0.3 (B' 1400) and down to 0 (B' 2000, e changes sign); over
// [0.2, 0.3] from 1400 to 1600. An eccentricity below 0.01 mm snaps to 0.
TEST(VariantBoundMath, TheEffectiveExtentFallsWithTheLargestEccentricity) {
  const BoundRange across = EffectiveExtent(2000.0, {-0.1, 0.3});
  EXPECT_DOUBLE_EQ(across.lo, 1400.0);
  EXPECT_DOUBLE_EQ(across.hi, 2000.0);
  const BoundRange aside = EffectiveExtent(2000.0, {0.2, 0.3});
  EXPECT_DOUBLE_EQ(aside.lo, 1400.0);
  EXPECT_DOUBLE_EQ(aside.hi, 1600.0);
  const BoundRange snapped = SnapBoundEccentricity({0.000005, 0.3});
  EXPECT_EQ(snapped.lo, 0.0);
  EXPECT_EQ(snapped.hi, 0.3);
}

}  // namespace
