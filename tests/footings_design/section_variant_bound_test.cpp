// The arithmetic of the section bound's pressure: the largest square of a sum
// linear in the factors over another such sum, over a box of factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "programs/footings/calculation/section_variant_bound.h"

namespace {

// Worked by hand at the four variants of two rows, each factor 0 or 1:
// A = 1 + x1 + x2, L = 2 + x1 - x2: 1/2, 4/3, 4/1 and 9/2 (the largest, both at 1);
// A = 3 - x1 + 2 x2, L = 5 + 3 x1 - x2: 9/5, 4/8, 25/4 (the largest, x1 0 and x2 1) and 16/7.
TEST(SectionVariantBound, TheLargestSquareOverALinearSumIsTakenAtAVariant) {
  struct Case {
    double a0;
    std::vector<double> a;
    double l0;
    std::vector<double> l;
    double lMin, largest;
    std::vector<double> at;
  };
  const std::vector<double> lo{0, 0}, hi{1, 1};
  for (const Case& c :
       {Case{1, {1, 1}, 2, {1, -1}, 1.0, 4.5, {1, 1}}, Case{3, {-1, 2}, 5, {3, -1}, 4.0, 6.25, {0, 1}}}) {
    std::vector<double> x;
    EXPECT_NEAR(MaxSquareOverLinear(c.a0, c.a, c.l0, c.l, lo, hi, c.lMin, x), c.largest, 1e-9);
    EXPECT_EQ(x, c.at);
  }
}

// Random boxes of one to ten rows (some rows of one factor, some that leave
// A alone) against every variant tried: never below the largest value, and
// no more above it than the iteration's own slack.
TEST(SectionVariantBound, TheLargestSquareOverALinearSumIsThatOfEveryVariantTried) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> uniform(-3, 3);
  for (int trial = 0; trial < 2000; ++trial) {
    const int k = 1 + static_cast<int>(random() % 10);
    std::vector<double> a(k), l(k), lo(k), hi(k), x;
    for (int i = 0; i < k; ++i) {
      a[i] = random() % 5 == 0 ? 0.0 : uniform(random);
      l[i] = uniform(random);
      lo[i] = random() % 2 ? 0.0 : 1.0;
      hi[i] = lo[i] + (random() % 3 ? 0.5 : 0.0);
    }
    const double a0 = 20, l0 = 30;
    double largest = 0, lMin = l0;
    for (int mask = 0; mask < (1 << k); ++mask) {
      double sumA = a0, sumL = l0;
      for (int i = 0; i < k; ++i) {
        const double f = (mask >> i) & 1 ? hi[i] : lo[i];
        sumA += a[i] * f, sumL += l[i] * f;
      }
      largest = std::max(largest, sumA * sumA / sumL);
      lMin = std::min(lMin, sumL);
    }
    const double bound = MaxSquareOverLinear(a0, a, l0, l, lo, hi, lMin, x);
    EXPECT_GE(bound, largest) << "trial " << trial;
    EXPECT_LE(bound, largest * (1 + 1e-9)) << "trial " << trial;
  }
}

}  // namespace
