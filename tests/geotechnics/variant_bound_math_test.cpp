// The arithmetic of the foundations' bounds over factor variants against
// ratios worked out by hand at the corners of small boxes: a ratio of two
// sums linear in the factors takes its extremes at corners of the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "engine/geotechnics/variant_bound_math.h"

#include "engine/geotechnics/bearing_capacity.h"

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

// The largest and the least ratio (a0 + sum a_i x_i) / (d0 + sum d_i x_i)
// over every corner of the box, and the least denominator there.
struct CornerRatios {
  double most = -1e300, least = 1e300, dMin = 1e300;
};
CornerRatios RatiosAtCorners(double a0, Terms a, double d0, Terms d, Terms lo, Terms hi) {
  CornerRatios c;
  const size_t k = a.size();
  for (size_t v = 0; v < (size_t{1} << k); ++v) {
    double A = a0, D = d0;
    for (size_t i = 0; i < k; ++i) {
      const double x = (v >> i) & 1 ? hi[i] : lo[i];
      A += a[i] * x, D += d[i] * x;
    }
    c.most = std::max(c.most, A / D), c.least = std::min(c.least, A / D), c.dMin = std::min(c.dMin, D);
  }
  return c;
}

// k random rows of a ratio of linear sums (a0 + a.x) / (d0 + d.x), x_i
// within [lo_i, hi_i]: the terms of both signs, the factors' ranges at or
// above 0, the denominator's rows small beside its base d0 = 20 (so that it
// stays above 0 over every box).
struct RatioRows {
  std::vector<double> a, d, lo, hi;
  double a0 = 0, d0 = 20;
};
RatioRows RandomRatioRows(size_t k, std::mt19937& random) {
  std::uniform_real_distribution<double> term(-5, 5), end(0, 1.5);
  RatioRows r;
  r.a.resize(k), r.d.resize(k), r.lo.resize(k), r.hi.resize(k);
  for (size_t i = 0; i < k; ++i) {
    r.a[i] = term(random), r.d[i] = term(random) / 5;
    r.lo[i] = end(random), r.hi[i] = r.lo[i] + end(random);
  }
  r.a0 = term(random);
  return r;
}

// A branch's open rows are the end of one list: each end's sums, read from
// the list's tail sums, are those a walk over the end's own rows gives (to
// their rounding), and the ratio bounds started from them, walking the rows
// or taking each pass's sums from the list's TailRatioSums, still hold every
// corner of that end's box and lie within 1e-9 of its extremes. Over a list
// of 9 random rows (d_i of both signs, one row of d_i = 0 and two of one
// key a_i / d_i), every end from the whole list to the empty one (whose
// sums are 0: the base alone).
TEST(VariantBoundMath, EachEndOfAListFindsItsSumsInTheListsTailSums) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> term(-5, 5), end(0, 1.5);
  const size_t n = 9;
  std::vector<double> a(n), d(n), lo(n), hi(n);
  for (size_t i = 0; i < n; ++i) {
    a[i] = term(random), d[i] = term(random) / 5;
    lo[i] = end(random), hi[i] = lo[i] + end(random);
  }
  a[3] = 0;  // a row that moves nothing
  d[5] = 0;  // a row that moves only the numerator
  a[7] = 2 * a[6], d[7] = 2 * d[6];
  std::vector<ColumnTailSums> aTails, dTails;
  ColumnTailSumsOf(a, lo, hi, aTails);
  ColumnTailSumsOf(d, lo, hi, dTails);
  TailRatioSums sums;
  sums.Build(a, d, lo, hi);
  ASSERT_EQ(sums.Rows(), n);
  ASSERT_EQ(aTails.size(), n + 1);
  const double a0 = 1.5, d0 = 20;
  for (size_t from = 0; from <= n; ++from) {
    SCOPED_TRACE(from);
    const Terms ta = Terms(a).subspan(from), td = Terms(d).subspan(from);
    const Terms tlo = Terms(lo).subspan(from), thi = Terms(hi).subspan(from);
    double walkedSize = 0, tailSize = 0;
    const BoundRange walked = LinearSumRange(a0, ta, tlo, thi, walkedSize);
    const BoundRange tail = TailSumRange(a0, aTails[from], tailSize);
    EXPECT_NEAR(tail.lo, walked.lo, 1e-12 * walkedSize);
    EXPECT_NEAR(tail.hi, walked.hi, 1e-12 * walkedSize);
    EXPECT_NEAR(tailSize, walkedSize, 1e-12 * walkedSize);
    // Every corner of the end's box, by hand.
    const auto [most, least, dMin] = RatiosAtCorners(a0, ta, d0, td, tlo, thi);
    ASSERT_GT(dMin, 0);
    const BoundRange r = LinearRatioRange(a0, ta, d0, td, tlo, thi, dMin, nullptr, aTails[from], dTails[from]);
    EXPECT_GE(r.hi, most);
    EXPECT_LE(r.lo, least);
    EXPECT_NEAR(r.hi, most, 1e-9);
    EXPECT_NEAR(r.lo, least, 1e-9);
    const std::function<bool(double)> none = [](double) { return false; };
    const double largest = LargestAbsLinearRatio(a0, ta, d0, td, tlo, thi, dMin, none, aTails[from], dTails[from]);
    EXPECT_GE(largest, std::max({most, -least, 0.0}));
    EXPECT_NEAR(largest, std::max({most, -least, 0.0}), 1e-9);
    const BoundRange passes = TailRatioRange(a0, d0, sums, from, dMin, aTails[from], dTails[from]);
    EXPECT_GE(passes.hi, most);
    EXPECT_LE(passes.lo, least);
    EXPECT_NEAR(passes.hi, most, 1e-9);
    EXPECT_NEAR(passes.lo, least, 1e-9);
    const double largestByPasses = TailLargestAbsRatio(a0, d0, sums, from, dMin, none, aTails[from], dTails[from]);
    EXPECT_GE(largestByPasses, std::max({most, -least, 0.0}));
    EXPECT_NEAR(largestByPasses, std::max({most, -least, 0.0}), 1e-9);
  }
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

// |(1 + 2 x1 - x2) / (2 + x1 + x2)| over the unit box is at most 1 (the
// corners above; at (1, 0) the ratio is 1, and with the numerator negated
// -1). A test that rejects values above 0.6 is met by a variant's value at
// once: the returned value is rejected and is one the box reaches (at most
// 1); a test that rejects nothing gets the full bound.
TEST(VariantBoundMath, TheLargestAbsoluteRatioStopsAtTheFirstRejectedValueAVariantReaches) {
  const std::vector<double> a{2.0, -1.0}, negated{-2.0, 1.0}, d{1.0, 1.0}, lo{0.0, 0.0}, hi{1.0, 1.0};
  const auto none = [](double) { return false; };
  const double full = LargestAbsLinearRatio(1.0, a, 2.0, d, lo, hi, 2.0, none);
  EXPECT_GE(full, 1.0);
  EXPECT_NEAR(full, 1.0, 1e-9);
  const double fullNegated = LargestAbsLinearRatio(-1.0, negated, 2.0, d, lo, hi, 2.0, none);
  EXPECT_GE(fullNegated, 1.0);
  EXPECT_NEAR(fullNegated, 1.0, 1e-9);
  const auto above = [](double v) { return v > 0.6; };
  for (const auto& [a0, terms] : {std::pair{1.0, a}, std::pair{-1.0, negated}}) {
    const double stopped = LargestAbsLinearRatio(a0, terms, 2.0, d, lo, hi, 2.0, above);
    EXPECT_GT(stopped, 0.6);
    EXPECT_LE(stopped, 1.0 + 1e-12);
  }
  // The load over a falling capacity likewise (150/140 at x = 1, 100/180 at x = 0).
  const std::vector<double> n{50.0}, h{20.0}, one{1.0}, zero{0.0};
  const std::function<bool(double)> beyondOne = [](double v) { return v > 1.0; };
  const double load = MaxRatioOverFallingLine(100.0, n, 200.0, 2.0, 10.0, h, zero, one, &beyondOne);
  EXPECT_GT(load, 1.0);
  EXPECT_LE(load, 150.0 / 140.0 + 1e-12);
}

// A section value ranging over [2, 8] against kept extremes: it stays
// within [1, 10]; a kept largest of 7 is passed unless a variant already
// reaches 9, or the branching row leaves the value untouched and this is
// its second branch (the first decides the largest); a kept least of 3
// likewise with the first branch.
TEST(VariantBoundMath, ASectionValueStaysWithinItsKeptOrReachedExtremes) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double keptMax, keptMin, reachedMax, reachedMin;
    bool untouched, second, stays;
  };
  const Case cases[] = {
      {10, 1, -inf, inf, false, false, true}, {7, 1, -inf, inf, false, false, false},
      {7, 1, 9, inf, false, false, true},     {7, 1, -inf, inf, true, true, true},
      {7, 1, -inf, inf, true, false, false},  {10, 3, -inf, inf, false, true, false},
      {10, 3, -inf, 1.5, false, true, true},  {10, 3, -inf, inf, true, false, true},
      {10, 3, -inf, inf, true, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SectionValueStays({2, 8}, 0, c.untouched, c.second, c.keptMax, c.keptMin, c.reachedMax, c.reachedMin),
              c.stays)
        << c.keptMax << " " << c.keptMin << " " << c.reachedMax << " " << c.reachedMin << " " << c.untouched << " "
        << c.second;
}

// c = c0 + x1 + x2 over [0, 1] x [0, 1] where g = g0 - x1 >= 0 (x1 <= g0):
// there c's largest is c0 + min(g0, 1) + 1 (none where g0 < 0).
// - c0 -1.5, g0 0.25: -1.5 + 0.25 + 1 = -0.25 < 0, shown by mu = 1
//   (max of -1.5 + 0.25 + (1 - 1) x1 + x2 = -0.25);
// - c0 -1.5, g0 0.75: 0.25 > 0, and at g0 0.5 it reaches 0 (not below);
// - c0 -1.5, g0 -0.1: no x has g >= 0;
// - c0 -2.5 with g0 2 (every x): 0.5 below 0 over the whole box;
// - c0 -1.5 with g0 2: 0.5 at (1, 1).
TEST(VariantBoundMath, ALinearSumIsShownBelowZeroWhereAHalfSpaceHolds) {
  const std::vector<double> c{1.0, 1.0}, g{-1.0, 0.0}, lo{0.0, 0.0}, hi{1.0, 1.0};
  struct Case {
    double c0, g0;
    bool below;
  };
  const Case cases[] = {{-1.5, 0.25, true}, {-1.5, 0.75, false}, {-1.5, 0.5, false},
                        {-1.5, -0.1, true}, {-2.5, 2.0, true},   {-1.5, 2.0, false}};
  for (const Case& k : cases) EXPECT_EQ(LinearBelowZeroWhere(k.c0, c, k.g0, g, lo, hi), k.below) << k.c0 << " " << k.g0;
  // The half-space's own terms count too: g = -1 + x1 + x2 >= 0 leaves the
  // corners (1, 0), (0, 1) and (1, 1), where c = -2.5 + 3 x1 has 0.5 at x1 = 1;
  // with x1 held at 0 by g = -x1 >= 0 the same c stays at -2.5.
  const std::vector<double> c2{3.0, 0.0}, g2{1.0, 1.0}, g3{-1.0, 0.0};
  EXPECT_FALSE(LinearBelowZeroWhere(-2.5, c2, -1.0, g2, lo, hi));
  EXPECT_TRUE(LinearBelowZeroWhere(-2.5, c2, 0.0, g3, lo, hi));
}

// The largest c0 + sum c_i x_i of every variant (each x_i at lo_i or hi_i)
// where g0 + sum g_i x_i >= 0, walked one by one (-infinity where none).
double LargestOnEveryVariant(double c0, const std::vector<double>& c, double g0, const std::vector<double>& g,
                             const std::vector<double>& lo, const std::vector<double>& hi) {
  const size_t k = c.size();
  double most = -std::numeric_limits<double>::infinity();
  for (size_t corner = 0; corner < (size_t{1} << k); ++corner) {
    double cv = c0, gv = g0;
    for (size_t i = 0; i < k; ++i) {
      const double x = corner >> i & 1 ? hi[i] : lo[i];
      cv += c[i] * x, gv += g[i] * x;
    }
    if (gv >= 0) most = std::max(most, cv);
  }
  return most;
}

// A knapsack: c = -8 + 6 x1 + 5 x2 + 5 x3 where g = 5 - 4 x1 - 3 x2 - 3 x3
// >= 0, each x at 0 or 1. The variants where g holds are none, one row, or
// none of two (4 + 3 > 5): c is at most -8 + 6 = -2. Over the continuous
// box the largest is at x2 = 1, x3 = 2/3 (rates 5/3, 5/3, 3/2): -8 + 5 +
// 10/3 = 1/3 > 0. The branch and bound over x2, x3, x1 in that order, each
// branch with Dantzig's bound: the root 1/3; x2 = 1 (room 2, -3) 1/3; x3
// does not fit, so x3 = 0, where x1's half gives 0, not below; x1 does not
// fit: the variant -3. x2 = 0: 0; x3 = 1 (room 2, -3): 0; x1 does not fit:
// -3; x3 = 0: -8 + 6 = -2. Eight branches show it, seven do not. With
// -1.5 instead of -8 the variant x1 = 1 (g = 1) has 4.5: never shown; with
// -10 the continuous box's -5/3 shows it.
TEST(VariantBoundMath, AKnapsackOnTheVariantsShowsWhatTheContinuousBoxDoesNot) {
  const std::vector<double> c{6.0, 5.0, 5.0}, g{-4.0, -3.0, -3.0}, lo{0.0, 0.0, 0.0}, hi{1.0, 1.0, 1.0};
  EXPECT_FALSE(LinearBelowZeroWhere(-8, c, 5, g, lo, hi));
  EXPECT_FALSE(LinearBelowZeroWhereOnVariants(-8, c, 5, g, lo, hi, 7));
  for (int nodes : {8, 1000}) EXPECT_TRUE(LinearBelowZeroWhereOnVariants(-8, c, 5, g, lo, hi, nodes)) << nodes;
  EXPECT_FALSE(LinearBelowZeroWhereOnVariants(-1.5, c, 5, g, lo, hi, 1000));
  EXPECT_TRUE(LinearBelowZeroWhere(-10, c, 5, g, lo, hi));
  EXPECT_TRUE(LinearBelowZeroWhereOnVariants(-10, c, 5, g, lo, hi, 0));
  // A row of negative factors (x1 from -1 to 0, its terms' signs turned) is the same knapsack.
  const std::vector<double> cFlip{-6.0, 5.0, 5.0}, gFlip{4.0, -3.0, -3.0}, loFlip{-1.0, 0.0, 0.0};
  const std::vector<double> hiFlip{0.0, 1.0, 1.0};
  EXPECT_FALSE(LinearBelowZeroWhere(-8, cFlip, 5, gFlip, loFlip, hiFlip));
  EXPECT_TRUE(LinearBelowZeroWhereOnVariants(-8, cFlip, 5, gFlip, loFlip, hiFlip, 1000));
}

// Against every variant of random lists of up to twelve rows (terms of both
// signs and 0, rows of one factor): where the test holds, every variant with
// g >= 0 has c < 0; and with room for every branch it holds wherever every
// such variant lies clearly below 0. Half the lists are near ties: terms of
// a few sizes, so that many variants share the largest c.
TEST(VariantBoundMath, TheKnapsackOnTheVariantsShowsWhatEveryVariantShows) {
  std::mt19937 random(5);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int shown = 0, beyondContinuous = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const size_t k = 1 + trial % 12;
    const bool ties = trial % 2 == 1;
    auto term = [&] { return ties ? std::round(uniform(-3.5, 3.5)) : uniform(-5, 5); };
    std::vector<double> c(k), g(k), lo(k), hi(k);
    for (size_t i = 0; i < k; ++i) {
      c[i] = trial % 7 == 0 && i == 0 ? 0.0 : term();
      g[i] = trial % 5 == 0 && i == 1 ? 0.0 : term();
      lo[i] = ties ? 0.0 : uniform(0, 1.2), hi[i] = i % 4 == 3 ? lo[i] : lo[i] + (ties ? 1.0 : uniform(0, 1));
    }
    const double g0 = ties ? std::round(uniform(-3, 6)) : uniform(-3, 6);
    double most = LargestOnEveryVariant(0, c, g0, g, lo, hi);
    // c0 puts the variants' largest c near 0, within 1.5 below to 0.5 above
    // (of ties: at 0, 1 below or 1 above).
    const double shift = ties ? std::round(uniform(-1.5, 1.5)) : uniform(-1.5, 0.5);
    const double c0 = std::isfinite(most) ? -most + shift : uniform(-10, 2);
    most += c0;
    const bool full = LinearBelowZeroWhereOnVariants(c0, c, g0, g, lo, hi, 1 << 20);
    if (full) {
      EXPECT_LT(most, 0) << trial;
    }
    if (most < -1e-6) {
      EXPECT_TRUE(full) << trial;
    }
    for (int nodes : {0, 1, 3, 10}) {
      if (LinearBelowZeroWhereOnVariants(c0, c, g0, g, lo, hi, nodes)) {
        EXPECT_LT(most, 0) << trial << " " << nodes;
      }
    }
    shown += full;
    beyondContinuous += full && !LinearBelowZeroWhere(c0, c, g0, g, lo, hi);
  }
  // The lists test both answers, and the knapsack shows what the box alone does not.
  EXPECT_GT(shown, 1500);
  EXPECT_GT(beyondContinuous, 60);
}

// The knapsack's best variant: of the hand knapsack above, x1 = 1 alone
// (-8 + 6 = -2; x2 or x3 alone -3, two rows do not fit). Against every
// variant of random lists: with room for every branch the best is the
// largest c where g >= 0; with few branches whatever it returns is a variant
// where g holds.
TEST(VariantBoundMath, TheKnapsacksBestVariantIsTheLargestWhereTheHalfSpaceHolds) {
  const std::vector<double> c{6.0, 5.0, 5.0}, g{-4.0, -3.0, -3.0}, lo{0.0, 0.0, 0.0}, hi{1.0, 1.0, 1.0};
  std::vector<double> x;
  ASSERT_TRUE(BestVariantWhere(-8, c, 5, g, lo, hi, 1000, x));
  EXPECT_EQ(x, (std::vector<double>{1.0, 0.0, 0.0}));
  EXPECT_FALSE(BestVariantWhere(-8, c, -1, g, lo, hi, 1000, x));  // no variant where g >= 0
  std::mt19937 random(11);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  int found = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    const size_t k = 1 + trial % 12;
    std::vector<double> cs(k), gs(k), los(k), his(k);
    for (size_t i = 0; i < k; ++i) {
      cs[i] = uniform(-5, 5), gs[i] = uniform(-5, 5);
      los[i] = uniform(-0.5, 1.2), his[i] = i % 5 == 4 ? los[i] : los[i] + uniform(-1, 1);
    }
    const double g0 = uniform(-3, 6), c0 = uniform(-2, 2);
    const double most = LargestOnEveryVariant(c0, cs, g0, gs, los, his);
    auto check = [&](const std::vector<double>& v, double& value) {
      double cv = c0, gv = g0;
      for (size_t i = 0; i < k; ++i) {
        EXPECT_TRUE(v[i] == los[i] || v[i] == his[i]) << trial;
        cv += cs[i] * v[i], gv += gs[i] * v[i];
      }
      EXPECT_GE(gv, -1e-9) << trial;
      value = cv;
    };
    std::vector<double> best;
    const bool any = BestVariantWhere(c0, cs, g0, gs, los, his, 1 << 20, best);
    EXPECT_EQ(any, std::isfinite(most)) << trial;
    if (any) {
      double value = 0;
      check(best, value);
      EXPECT_NEAR(value, most, 1e-9) << trial;
      ++found;
    }
    std::vector<double> some;
    if (BestVariantWhere(c0, cs, g0, gs, los, his, 3, some)) {
      double value = 0;
      check(some, value);
      EXPECT_LE(value, most + 1e-9) << trial;
    }
  }
  EXPECT_GT(found, 1000);
}

// The multiplier is the turn where the slope's walk in the order of the
// turns first reaches 0. By hand: from -3.5, rises 1 at 1, 2 at 2, 1 at 3
// and 5 at 4 give -2.5, -0.5, 0.5: the turn at 3. The selection is held
// against that walk on random turns: few distinct ats (many ties), zero
// rises, slopes that the rises never reach, slopes that sum to 0 at a turn
// (the walk's own rounding decides there), and ats and rises of many sizes.
TEST(VariantBoundMath, TheSlopesTurnIsTheSortedWalksTurn) {
  auto walk = [](double slope, std::vector<std::pair<double, double>> turns) { return SlopeTurnByWalk(slope, turns); };
  std::vector<std::pair<double, double>> hand{{4, 5}, {2, 2}, {3, 1}, {1, 1}};
  EXPECT_EQ(SlopeTurn(-3.5, hand), 3.0);
  std::vector<std::pair<double, double>> none;
  EXPECT_EQ(SlopeTurn(-1.0, none), 0.0);
  std::vector<std::pair<double, double>> short_{{0.5, 1}, {2.5, 0}, {1.5, 1}};
  EXPECT_EQ(SlopeTurn(-7.0, short_), 2.5);
  std::mt19937 random(921);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int reached = 0, unreached = 0;
  for (int n = 0; n < 3000; ++n) {
    const size_t k = 1 + random() % (n % 3 == 0 ? 8 : 400);
    const int kind = n % 5;
    std::vector<std::pair<double, double>> turns;
    double total = 0;
    for (size_t i = 0; i < k; ++i) {
      double at = 0, rise = 0;
      if (kind == 0) {  // few ats, small whole rises, some of them 0
        at = 1 + double(random() % 6), rise = double(random() % 3);
      } else if (kind == 1) {  // every at shared by several turns
        at = 0.25 * double(1 + random() % 4), rise = unit(random);
      } else {  // ats and rises spread over many sizes
        at = std::exp(12 * unit(random) - 6), rise = (random() % 7 == 0) ? 0.0 : std::exp(8 * unit(random) - 4);
      }
      turns.emplace_back(at, rise);
      total += rise;
    }
    // A slope within the rises' reach, one beyond it, or one the whole
    // rises of a prefix bring to exactly 0.
    double slope = -total * unit(random);
    if (n % 7 == 0) slope = -total * (1.5 + unit(random)) - 1;
    if (kind == 0 && n % 2 == 0) slope = -double(random() % (size_t(total) + 1));
    if (!(slope < 0)) slope = -0.5;
    const double expected = walk(slope, turns);
    (expected == std::max_element(turns.begin(), turns.end())->first && slope + total < 0 ? unreached : reached)++;
    EXPECT_EQ(SlopeTurn(slope, turns), expected) << "case " << n << ", " << k << " turns, slope " << slope;
  }
  EXPECT_GT(reached, 2000);
  EXPECT_GT(unreached, 300);
}

// A hint tells true at once only where the test itself holds: on random
// boxes (rows of one factor, g of both signs and 0) the constant c0 is put
// where the test turns (found by halving) and a little either side of it,
// and each hint (0, the multiplier the test takes, near it, far beyond)
// must give the test's own answer; a hint near the best shows most of the
// tests that hold without the walk.
TEST(VariantBoundMath, AHintedMultiplierGivesTheTestsOwnAnswer) {
  std::mt19937 random(922);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int shownAtHint = 0, holding = 0;
  for (int n = 0; n < 300; ++n) {
    const size_t k = 1 + random() % 60;
    std::vector<double> c(k), g(k), lo(k), hi(k);
    for (size_t i = 0; i < k; ++i) {
      c[i] = 10 * unit(random), g[i] = (random() % 5 == 0) ? 0.0 : 10 * unit(random);
      lo[i] = random() % 2 == 0 ? 0.0 : 1.0, hi[i] = random() % 6 == 0 ? lo[i] : lo[i] + 0.5 + unit(random) / 4;
    }
    const double g0 = 5 * unit(random);
    auto holds = [&](double c0) { return LinearBelowZeroWhere(c0, c, g0, g, lo, hi); };
    // The test holds for c0 far below and not far above; halve to where it turns.
    double below = -1e4, above = 1e4;
    if (!holds(below) || holds(above)) continue;
    for (int step = 0; step < 200; ++step) {
      const double mid = (below + above) / 2;
      (holds(mid) ? below : above) = mid;
    }
    for (double c0 : {below - 1.0, below - 1e-6, below - 1e-9, below, above, above + 1e-9, above + 1e-3}) {
      double mu = 0;
      const bool own = LinearBelowZeroWhereNear(-1.0, c0, c, g0, g, lo, hi, &mu);
      EXPECT_EQ(own, holds(c0));
      holding += own;
      for (double hint : {0.0, mu, mu * (1 + 1e-12), mu * 1.01, mu * 0.99, mu + 1.0, 3 * mu + 5, 1e6}) {
        double at = -1;
        EXPECT_EQ(LinearBelowZeroWhereNear(hint, c0, c, g0, g, lo, hi, &at), own)
            << "case " << n << ", c0 " << c0 << ", hint " << hint << ", mu " << mu;
        shownAtHint += own && hint == mu && at == hint;
      }
    }
  }
  EXPECT_GT(holding, 500);
  EXPECT_GT(shownAtHint, holding / 2);
  // A hint below where the test stops, where phi is all but flat: phi(mu)
  // = c0 - 1e-14 mu + 1 + max(0, mu - 1e6), least at mu = 1e6 (c0 + 1 -
  // 1e-8), where the terms' size is |c0| + 2e6 + 1, against |c0| + 1e6 + 1
  // at mu = 0. With c0 = -1 - 1.5e-4 the test fails there (-1.5e-4 >
  // -1e-10 x 2e6 = -2e-4) though phi at 0 lies below -1.1e-10 of its own
  // size (-1.1e-4): the hint 0 must not show it. With c0 = -1 - 3e-4 both hold.
  const std::vector<double> cFlat{1.0, -1e6}, gFlat{0.0, 1.0}, loFlat{0.0, 0.0}, hiFlat{1.0, 1.0};
  for (const auto& [c0, own] : {std::pair{-1 - 1.5e-4, false}, std::pair{-1 - 3e-4, true}}) {
    EXPECT_EQ(LinearBelowZeroWhere(c0, cFlat, -1e-14, gFlat, loFlat, hiFlat), own) << c0;
    EXPECT_EQ(LinearBelowZeroWhereNear(0.0, c0, cFlat, -1e-14, gFlat, loFlat, hiFlat, nullptr), own) << c0;
  }
}

// A utilisation ratio warns above 1 with the first variant that keeps it. A
// branch bounded by 1.1 while the kept ratio is 0.8 may hold that variant:
// a variant known to reach 1.3 does not close it (the warning would come
// later, perhaps after another), while one reaching 0.95 closes a branch
// bounded by 0.9, and once the kept ratio is above 1 (the warning shown)
// what a variant reaches closes it as for any other value.
TEST(VariantBoundMath, ARatioThatMayWarnFirstIsClosedOnlyByTheKeptOne) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double bound, kept, reached;
    bool stays;
  };
  const Case cases[] = {
      {1.1, 0.8, 1.3, false}, {1.1, 0.8, -inf, false}, {0.9, 0.8, 0.95, true}, {1.0, 0.8, 1.3, true},
      {1.1, 1.2, -inf, true}, {1.4, 1.2, 1.5, true},   {1.4, 1.2, 1.3, false}, {0.7, 0.8, -inf, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoundRatioStays(c.bound, c.kept, c.reached), c.stays) << c.bound << " " << c.kept << " " << c.reached;
}

// The pressure 1000 D / B' of a 2000 mm footing, D = d0 + d1 x and D e =
// D + m0 + m1 x (e in m from the centre, B' = 2000 - 2000 |e|), x in [0, 1];
// 1000 D / B' is convex in x (a square over a linear sum), so its largest is
// at a corner. With one row the chord of D^2 is exact at both corners:
// - D 100 -> 200, e 0.4 -> 0.1 (m0 -60, m1 -120): 100000 / 1200 = 83.33 and
//   200000 / 1800 = 111.11, while 1000 Dmax / B'min = 200000 / 1200 = 166.67;
// - D 100 -> 200, e 0.1 -> -0.3 (m0 -90, m1 -170): 100000 / 1800 = 55.56 and
//   200000 / 1400 = 142.86, the largest behind the centre (the e >= 0 form
//   alone, D^2 / (-2 (m0 + m1 x)) = 40000 / 520 = 76.9 there, is too low);
// - D 200 -> 100, e 0.1 -> -0.3 (m0 -180, m1 50): 111.11 and 71.43, below
//   200000 / 1400 = 142.86.
TEST(VariantBoundMath, ThePressureTakesTheLoadAndItsEffectiveWidthTogether) {
  struct Case {
    double d0, d1, m0, m1, largest;
  };
  const Case cases[] = {{100, 100, -60, -120, 200000.0 / 1800},
                        {100, 100, -90, -170, 200000.0 / 1400},
                        {200, -100, -180, 50, 200000.0 / 1800}};
  for (const Case& c : cases) {
    const std::vector<double> d{c.d1}, m{c.m1}, lo{0.0}, hi{1.0};
    const double e0 = 1 + c.m0 / c.d0, e1 = 1 + (c.m0 + c.m1) / (c.d0 + c.d1);
    const double dMin = std::min(c.d0, c.d0 + c.d1), dMax = std::max(c.d0, c.d0 + c.d1);
    const double effMin = 2000 - 2000 * std::max(std::fabs(e0), std::fabs(e1));
    const double q = MaxPressureOverEffectiveWidth(c.d0, d, c.m0, m, lo, hi, 2000, dMin, dMax, effMin, e1 < 0);
    EXPECT_GE(q, c.largest * (1 - 1e-12)) << c.d0;
    EXPECT_NEAR(q, c.largest, 1e-6 * c.largest) << c.d0;
  }
}

// A one-way box 2 m wide over the rows' factors [lo, hi]: the ranges of |N|
// and H and the sizes of the terms worked out from them.
struct OneWayBox {
  std::vector<double> n, m, h, lo, hi;
  double n0 = 0, m0 = 0, h0 = 0;
  OneWayLoadSums Sums() const {
    double nSize = 0, mSize = 0, hSize = 0;
    const BoundRange nRange = LinearSumRange(n0, n, lo, hi, nSize), hRange = LinearSumRange(h0, h, lo, hi, hSize);
    LinearSumRange(m0, m, lo, hi, mSize);
    return {.width = 2000,
            .n0 = n0,
            .m0 = m0,
            .h0 = h0,
            .n = n,
            .m = m,
            .h = h,
            .lo = lo,
            .hi = hi,
            .nMin = nRange.lo,
            .nMax = nRange.hi,
            .hRange = hRange,
            .nSize = nSize,
            .mSize = mSize,
            .hSize = hSize};
  }
};

// The pressure |N|^2 / w (w = |N| B' / 1000 = -2 M in front of the centre)
// of a wall 2 m wide: |N| 100 + 20 x1 + 40 x2, M -60 - 20 x1 - 60 x2:
// (0, 0) 100^2 / 120 = 83.33, (1, 0) 120^2 / 160 = 90, (0, 1) 140^2 / 240 =
// 81.67, (1, 1) 160^2 / 280 = 91.43 kPa. Below 91.5 with the chord from
// |N|min = 100: 260 |N| - 16000 - 91.5 w is 31200 - 16000 - 14640 = 560 > 0
// at (1, 0) (the chord lies 20 x 40 = 800 above 120^2 there); from a floor
// of 115 (the variant of 100 shown apart): 275 |N| - 18400 - 91.5 w is -1880,
// -40, -1860 and 44000 - 18400 - 25620 = -20 at the four corners. Below
// 91.4 it fails at (1, 1): 44000 - 18400 - 25592 = 8. Behind the centre (M
// -120 on |N| 100: e = -0.2 m, B' 1.6 m, 62.5 kPa) only w = 2 (W |N| + M) =
// 160 shows the variant: -2 M = 240 would pass it below 62.
TEST(VariantBoundMath, ThePressuresChordFromAFloorShowsTheVariantsAboveIt) {
  const OneWayBox two{.n = {20, 40}, .m = {-20, -60}, .h = {0, 0}, .lo = {0, 0}, .hi = {1, 1}, .n0 = 100, .m0 = -60};
  const OneWayLoadSums box = two.Sums();
  EXPECT_FALSE(OneWayPressureStays(box, 91.5, 0, false, kTwinRoadRelative));
  EXPECT_TRUE(OneWayPressureStays(box, 91.5, 115, false, kTwinRoadRelative));
  EXPECT_FALSE(OneWayPressureStays(box, 91.4, 115, false, kTwinRoadRelative));
  // Every variant below the floor: each is shown apart.
  EXPECT_TRUE(OneWayPressureStays(box, 1, 170, false, kTwinRoadRelative));
  const OneWayBox none{.n = {0}, .m = {0}, .h = {0}, .lo = {0}, .hi = {1}, .n0 = 100, .m0 = -120};
  const OneWayLoadSums behind = none.Sums();
  EXPECT_TRUE(OneWayPressureStays(behind, 62, 0, false, kTwinRoadRelative));
  EXPECT_FALSE(OneWayPressureStays(behind, 62, 0, true, kTwinRoadRelative));
  EXPECT_TRUE(OneWayPressureStays(behind, 63, 0, true, kTwinRoadRelative));
}

// Calls at(|N|, M) at every corner of the box of rows n, m between lo and hi
// on top of n0, m0: what every variant of a two-factor box can be.
template <class At>
void ForEveryCorner(double n0, const std::vector<double>& n, double m0, const std::vector<double>& m,
                    const std::vector<double>& lo, const std::vector<double>& hi, At at) {
  for (unsigned corner = 0; corner < (1u << n.size()); ++corner) {
    double N = n0, M = m0;
    for (size_t i = 0; i < n.size(); ++i) {
      const double x = (corner >> i) & 1 ? hi[i] : lo[i];
      N += n[i] * x, M += m[i] * x;
    }
    at(N, M);
  }
}

// Random boxes of five rows, some across the centre: where the test tells
// every variant's pressure below P, no corner of |N| at or above the floor
// lies above it; and P a little above their largest is told.
TEST(VariantBoundMath, ThePressuresChordHoldsOverEveryCornerAboveTheFloor) {
  std::mt19937 random(11);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  int told = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const size_t k = 5;
    std::vector<double> n(k), m(k), h(k, 0.0), lo(k), hi(k);
    const double n0 = uniform(100, 200), m0 = -n0 * uniform(0.6, 1.1);
    for (size_t i = 0; i < k; ++i)
      n[i] = uniform(0, 30), m[i] = -n[i] * uniform(0.3, 1.3), lo[i] = uniform(0, 1), hi[i] = lo[i] + uniform(0, 0.5);
    double nMin = 1e300, nMax = 0, eLo = 1e300, eHi = -1e300;
    std::vector<std::pair<double, double>> corners;  // |N| and the pressure
    ForEveryCorner(n0, n, m0, m, lo, hi, [&](double N, double M) {
      const double e = 1 + M / N;
      nMin = std::min(nMin, N), nMax = std::max(nMax, N), eLo = std::min(eLo, e), eHi = std::max(eHi, e);
      corners.push_back({N, 1000 * N / (2000 - 2000 * std::fabs(e))});
    });
    if (1 - std::max(std::fabs(eLo), std::fabs(eHi)) <= 0) continue;
    const double floor = uniform(nMin, nMax);
    double most = 0;
    for (const auto& [N, p] : corners)
      if (N >= floor) most = std::max(most, p);
    const OneWayBox rows{.n = n, .m = m, .h = h, .lo = lo, .hi = hi, .n0 = n0, .m0 = m0};
    const OneWayLoadSums box = rows.Sums();
    for (double p : {most * uniform(0.9, 1.1), most * (1 - 1e-9)})
      EXPECT_FALSE(OneWayPressureStays(box, p, floor, eLo < 0, kTwinRoadRelative) && p < most) << trial;
    told += OneWayPressureStays(box, most * 1.3, floor, eLo < 0, kTwinRoadRelative);
  }
  EXPECT_GT(told, 200);
}

// Undrained sliding |H| / (B' cu / 1000), cu 50 kPa, W 2 m: |N| 100 + 20 x1
// + 20 x2, M -80 - 30 x1 + 10 x2 (e = 1 + M / |N|), H 60 + 20 x1: (0, 0)
// B' 1.6 m, 60 / 80 = 0.75; (1, 0) M -110, B' 1.833, 80 / 91.67 = 0.873;
// (0, 1) M -70, B' 1.167, 60 / 58.33 = 1.029; (1, 1) |N| 140, M -100, B'
// 1.429, 80 / 71.43 = 1.12, while the box's largest H over its least B'
// gives 80 / 58.33 = 1.371. With the plane u v <= 80 v + 100 (u - 80), the
// test 80 |N| + 100 H - 8000 - t cu w < 0 (w = -2 M) at t = 1.13 (t cu
// 56.5): -3040, -2830, -310 and 11200 + 8000 - 8000 - 11300 = -100; at t =
// 1.11 (55.5) (1, 1) gives +100.
TEST(VariantBoundMath, TheUndrainedSlidingFollowsEachVariantsOwnWidth) {
  const OneWayBox two{
      .n = {20, 20}, .m = {-30, 10}, .h = {20, 0}, .lo = {0, 0}, .hi = {1, 1}, .n0 = 100, .m0 = -80, .h0 = 60};
  const OneWayLoadSums box = two.Sums();
  EXPECT_TRUE(UndrainedSlidingStays(box, 50, 1.13, kTwinRoadRelative));
  EXPECT_FALSE(UndrainedSlidingStays(box, 50, 1.11, kTwinRoadRelative));
  EXPECT_FALSE(UndrainedSlidingStays(box, 0, 1.13, kTwinRoadRelative));
}

// Random boxes of five rows in front of the centre and across it: the
// bound is never below the largest pressure of the box's corners and never
// above 1000 Dmax / B'min.
TEST(VariantBoundMath, ThePressureBoundHoldsOverEveryCorner) {
  std::mt19937 random(7);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  for (int trial = 0; trial < 200; ++trial) {
    const size_t k = 5;
    std::vector<double> d(k), m(k), lo(k), hi(k);
    const double d0 = uniform(100, 200), m0 = -d0 * uniform(0.5, 1.0);
    for (size_t i = 0; i < k; ++i) {
      d[i] = uniform(0, 30), m[i] = -d[i] * uniform(0.6, 1.2), lo[i] = uniform(0, 1), hi[i] = lo[i] + uniform(0, 0.5);
    }
    double dMin = 1e300, dMax = 0, eLo = 1e300, eHi = -1e300, most = 0;
    ForEveryCorner(d0, d, m0, m, lo, hi, [&](double D, double M) {
      const double e = 1 + M / D;
      dMin = std::min(dMin, D), dMax = std::max(dMax, D), eLo = std::min(eLo, e), eHi = std::max(eHi, e);
      most = std::max(most, 1000 * D / (2000 - 2000 * std::fabs(e)));
    });
    const double effMin = 2000 - 2000 * std::max(std::fabs(eLo), std::fabs(eHi));
    if (effMin <= 0) continue;
    const double q = MaxPressureOverEffectiveWidth(d0, d, m0, m, lo, hi, 2000, dMin, dMax, effMin, eLo < 0);
    EXPECT_GE(q, most * (1 - 1e-12)) << trial;
    EXPECT_LE(q, 1000 * dMax / effMin) << trial;
  }
}

// One row, U = |N| = 100 + 20 x, M = -60 - 20 x, 2 m wide: e = 1 + M / |N|
// is 0.4 at x = 0 (B' 1.2 m, 1000 U / B' = 83.33) and 0.333 at x = 1 (B' 1.333
// m, 90). With uMax 120 and dMin 100, U D <= 120 D + 100 U - 12000 = 10000 +
// 4400 x over -2 M = 120 + 40 x rises with x (4400 x 120 > 10000 x 40): 90
// at x = 1, where U and D are at their largest, so the bound is the value.
// U = |N| + 10 H with H = 5 - 10 x (U 150 to 70, uMax 150): 150 D + 100 U
// - 15000 = 15000 - 5000 x over 120 + 40 x falls: 125 at x = 0, the value
// there (D at its least); at x = 1 it lies at 62.5, above the value 52.5.
TEST(VariantBoundMath, TheForceLineOverTheEffectiveWidthOfOneRowIsWorkedOutByHand) {
  const std::vector<double> d{20}, m{-20}, lo{0}, hi{1};
  EXPECT_NEAR(ForceLineOverEffectiveWidth(100, d, 120, 100, d, -60, m, lo, hi, 2000, 100, 1200, false), 90.0, 1e-9);
  const std::vector<double> u{20 - 100};
  EXPECT_NEAR(ForceLineOverEffectiveWidth(150, u, 150, 100, d, -60, m, lo, hi, 2000, 100, 1200, false), 125.0, 1e-9);
}

// Random boxes of six light rows beside a heavy base, some across the
// centre, U = |N| plus or minus a share of a horizontal sum (the sand's line
// of 1/q): the bound of 1000 U / B' is never below its value at any corner
// or at random points inside, and lies within 2 % of the largest of those
// in most boxes (a bound lowered by 2 % fails there).
TEST(VariantBoundMath, TheForceLineOverTheEffectiveWidthHoldsOverTheWholeBox) {
  std::mt19937 random(17);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
  int close = 0;
  const int trials = 200;
  for (int trial = 0; trial < trials; ++trial) {
    const size_t k = 6;
    std::vector<double> d(k), m(k), h(k), u(k), lo(k), hi(k);
    const double d0 = uniform(300, 600), m0 = -d0 * uniform(trial % 2 ? 0.95 : 0.7, 1.0), h0 = uniform(-30, 30);
    const double share = uniform(0.5, 3.0) * (trial % 3 ? 1.0 : -1.0);
    for (size_t i = 0; i < k; ++i) {
      d[i] = uniform(-5, 14), m[i] = uniform(-4, 4), h[i] = uniform(-3, 3);
      lo[i] = uniform(0, 1), hi[i] = lo[i] + uniform(0, 0.5);
      u[i] = d[i] + share * h[i];
    }
    const double u0 = d0 + share * h0;
    auto at = [&](const std::vector<double>& x, double& D, double& U, double& e) {
      D = d0, U = u0;
      double M = m0;
      for (size_t i = 0; i < k; ++i) D += d[i] * x[i], U += u[i] * x[i], M += m[i] * x[i];
      e = 1 + M / D;
    };
    // The box's ranges from its corners (D, U and e are monotone or ratios of linear sums along each row).
    double dMin = 1e300, uMax = -1e300, eLo = 1e300, eHi = -1e300, most = -1e300;
    std::vector<double> x(k);
    for (unsigned corner = 0; corner < (1u << k); ++corner) {
      for (size_t i = 0; i < k; ++i) x[i] = (corner >> i) & 1 ? hi[i] : lo[i];
      double D, U, e;
      at(x, D, U, e);
      dMin = std::min(dMin, D), uMax = std::max(uMax, U), eLo = std::min(eLo, e), eHi = std::max(eHi, e);
      most = std::max(most, 1000 * U / (2000 - 2000 * std::fabs(e)));
    }
    for (int j = 0; j < 200; ++j) {
      for (size_t i = 0; i < k; ++i) x[i] = uniform(lo[i], hi[i]);
      double D, U, e;
      at(x, D, U, e);
      most = std::max(most, 1000 * U / (2000 - 2000 * std::fabs(e)));
    }
    const double effMin = 2000 - 2000 * std::max(std::fabs(eLo), std::fabs(eHi));
    ASSERT_GT(effMin, 0);
    const double bound = ForceLineOverEffectiveWidth(u0, u, uMax, d0, d, m0, m, lo, hi, 2000, dMin, effMin, eLo < 0);
    EXPECT_GE(bound, most * (1 - 1e-12)) << trial;
    close += bound * 0.98 < most;
  }
  EXPECT_GT(close, trials / 2);
}

// Lines above sampled functions. Convex g = x^2 sampled at 0, 0.5, .., 2
// with linear cells: the upper hull is the chord from (0, 0) to (2, 4), the
// one line 0 + 2 x. Concave g = sqrt(x) at 0, 1, 4: both edges, 0 + 1 x and
// then (2 - 1) / (4 - 1) = 1/3 with a = 1 - 1/3 = 2/3. A monotone cell from
// g = 1 at 0 to g = 3 at 1 is lifted to 3 at both ends: the level line 3.
TEST(VariantBoundMath, TheHullLinesLieAboveEverySampledPointAndFollowItsUpperEdges) {
  const std::vector<bool> linear4(4, true), linear2(2, true), monotone(1, false);
  std::vector<double> px, py;
  struct Case {
    std::vector<double> x, g;
    const std::vector<bool>* linear;
    std::vector<BoundLine> expected;
  };
  const std::vector<Case> cases = {
      {{0, 0.5, 1, 1.5, 2}, {0, 0.25, 1, 2.25, 4}, &linear4, {{0, 2}}},
      {{0, 1, 4}, {0, 1, 2}, &linear2, {{0, 1}, {2.0 / 3, 1.0 / 3}}},
      {{0, 1}, {1, 3}, &monotone, {{3, 0}}},
      {{0.7}, {5}, &monotone, {{5, 0}}},
  };
  for (const Case& c : cases) {
    StepPointsAbove(c.x, c.g, *c.linear, 1.0, px, py);
    const std::vector<BoundLine> lines = UpperHullLines(px, py);
    ASSERT_EQ(lines.size(), c.expected.size());
    for (size_t j = 0; j < lines.size(); ++j) {
      EXPECT_NEAR(lines[j].a, c.expected[j].a, 1e-12);
      EXPECT_NEAR(lines[j].b, c.expected[j].b, 1e-12);
      for (size_t p = 0; p < c.x.size(); ++p) EXPECT_GE(lines[j].At(c.x[p]), c.g[p]);
    }
  }
  // Below: -g's hull for the concave sqrt is its chord, -(0 + 2/4 x): sqrt(x) >= x / 2 on [0, 4].
  StepPointsAbove(std::vector<double>{0, 1, 4}, std::vector<double>{0, 1, 2}, linear2, -1.0, px, py);
  const std::vector<BoundLine> below = UpperHullLines(px, py);
  ASSERT_EQ(below.size(), 1u);
  EXPECT_NEAR(-below[0].b, 0.5, 1e-12);
}

// n g(e) with n = 2 + x1, n e = x2 (x in [0, 1]^2) and g = e^2: the
// largest is x2^2 / n = 1/2 at (0, 1). e ranges over [0, 1/2], where the
// chord of g is 0.5 e, so n g <= 0.5 n e = 0.5 x2 <= 0.5: the bound over the
// line is exact. The level line g <= 1/4 gives the corner bound 3/4.
TEST(VariantBoundMath, ALineAboveTheUnitTermBoundsItsProductWithTheReactionAsALinearSum) {
  std::vector<double> e, g;
  for (int j = 0; j <= 8; ++j) e.push_back(j / 16.0), g.push_back(e.back() * e.back());
  std::vector<double> px, py;
  StepPointsAbove(e, g, std::vector<bool>(8, true), 1.0, px, py);
  std::vector<BoundLine> lines = UpperHullLines(px, py);
  auto bound = [](const BoundLine& l) {
    // a n + b (n e) = a (2 + x1) + b x2, each row at its larger end.
    return 2 * l.a + std::max(0.0, l.a) + std::max(0.0, l.b);
  };
  EXPECT_NEAR(LeastOverLines(lines, bound), 0.5, 1e-12);
  EXPECT_NEAR(bound(BoundLine{0.25, 0}), 0.75, 1e-12);
  // Of a convex sequence of values the least is found, wherever it lies.
  for (const std::vector<double>& values :
       {std::vector<double>{5, 3, 2, 4, 7}, {1, 2}, {9, 8, 7, 6, 5, 4, 3}, std::vector<double>{4}}) {
    lines.clear();
    for (double v : values) lines.push_back({v, 0});
    EXPECT_EQ(LeastOverLines(lines, [](const BoundLine& l) { return l.a; }),
              *std::min_element(values.begin(), values.end()));
  }
}

// A branch of |N| 400 to 500 kN/m, e 0.3 to 0.4 m on a footing 2000 mm wide
// (M/|N| = e - 1.0 from -0.7 to -0.6), H 50 to 80 kN/m, B' 1200 to 1400 mm,
// and a subsoil whose ln q rises by at most 0.0005 per mm of B', 0.01 per kN
// that |H| falls and perN per kN that |N| rises. By hand, for a row of d|N| =
// 20, dM = -2, dH = 0: de = (dM - e0 d|N|) / |N'|, the numerator -2 + 0.7 x
// 20 = 12 and -2 + 0.6 x 20 = 10, so e moves outwards (B' does not rise) and
// the ratio rises by ln(1 + 20/500) = 0.03922 less perN x 20: the twin bears
// more with perN 0.0015 (0.00922 left), not with 0.002 (-0.00078). With dM
// = -30 (numerators -16 and -18: e moves inwards by up to 18/400 m) B' may
// rise by 2000 (0.045 + 2e-5) = 90.04 mm: ln(1 + 90.04 / 1109.96) = 0.0780
// and 0.0005 x 90.04 = 0.0450 more. With dH = -5 (H keeps its sign, |H|
// falls by 5) the capacity may rise by 0.05 more. A twin whose resultant may
// pass the floor of e is not compared, and where no variant is at least as
// heavy as the floor of |N| nothing is left to compare.
TEST(VariantBoundMath, ABranchWhoseTwinsBearMoreIsToldFromTheLoadsMoveAndTheCapacitysSlopes) {
  struct Case {
    double dN, dM, dH, perN;
    double nFloor, eFloor;
    bool expected;
  };
  const double below = -std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {20, -2, 0, 0.0015, 0, below, true},
      {20, -2, 0, 0.002, 0, below, false},
      {20, -30, 0, 0.0015, 0, below, false},
      {20, -2, -5, 0.0015, 0, below, false},
      {20, -2, 5, 0.0015, 0, below, true},
      // The twin lighter: its ratio is smaller.
      {-20, 2, 0, 0.0, 0, below, false},
      // e 0.3 - 12/400 = 0.27 m at least: a floor of 0.28 m refuses it.
      {20, -2, 0, 0.0015, 0, 0.28, false},
      {20, -2, 0, 0.0015, 0, 0.26, true},
      // No variant of |N| 501 or more.
      {20, -2, 0, 0.01, 501, below, true},
  };
  for (const Case& c : cases) {
    BearingTwinBox box;
    box.width = 2000, box.n = {400, 500}, box.e = {0.3, 0.4}, box.h = {50, 80}, box.effB = {1200, 1400};
    box.nFloor = c.nFloor, box.eFloor = c.eFloor;
    BearingBox soil;
    soil.oneWay = true;
    const bool twin = BearingTwinBearsMore(box, c.dN, c.dM, c.dH, soil, [&](const BearingBox&, BearingLogSlopes& s) {
      s.perB = 0.0005, s.perH = 0.01, s.perN = c.perN;
      return true;
    });
    EXPECT_EQ(twin, c.expected) << c.dN << " " << c.dM << " " << c.dH << " " << c.perN;
  }
}

// The subsoil's slopes are asked over loads that hold both variants: for a
// row of d|N| 20, dM -2 and dH 4, |N| from 400 to 500 + 20, |H| up to 80 + 4,
// B' from 1200 less the move of e (the numerator -2 + 0.7 x 20 = 12: 2000
// (12 / 400 + twice the snap) = 60.04 mm) to 1400 plus it, and a known
// largest |H|/|N| of 0.2 raised to (0.2 x 400 + 4) / 400 = 0.21 for the
// twin. A subsoil without slopes shows nothing, and a twin without room for
// the capacity's rise (a lighter one) does not ask for them.
TEST(VariantBoundMath, TheTwinsSlopesAreAskedOverTheLoadsOfBothVariants) {
  BearingTwinBox box;
  box.width = 2000, box.n = {400, 500}, box.e = {0.3, 0.4}, box.h = {50, 80}, box.effB = {1200, 1400};
  BearingBox soil;
  soil.oneWay = true, soil.hMax = 80, soil.slope = 0.2;
  int asks = 0;
  BearingBox asked;
  auto slopesOf = [&](const BearingBox& b, BearingLogSlopes&) {
    asked = b, ++asks;
    return false;
  };
  EXPECT_FALSE(BearingTwinBearsMore(box, 20, -2, 4, soil, slopesOf));
  ASSERT_EQ(asks, 1);
  const double dB = 2000 * (12.0 / 400 + 2 * kSnappedEccentricity);
  EXPECT_NEAR(dB, 60.04, 1e-9);
  EXPECT_DOUBLE_EQ(asked.nMin, 400);
  EXPECT_DOUBLE_EQ(asked.nMax, 520);
  EXPECT_DOUBLE_EQ(asked.hMax, 84);
  EXPECT_NEAR(asked.effBMin, 1200 - dB, 1e-9);
  EXPECT_NEAR(asked.effBMax, 1400 + dB, 1e-9);
  EXPECT_NEAR(asked.slope, 0.21, 1e-12);
  EXPECT_FALSE(BearingTwinBearsMore(box, -20, 2, 4, soil, slopesOf));
  EXPECT_EQ(asks, 1);
}

// How far |H| falls from a variant with H in [lo, hi] to its twin at H + dH,
// by hand: with H 50..80 and dH 4 (H' 54..84, positive in both) |H| rises by
// 4, a fall of -4 (0 unsigned); with dH -4 it falls by 4. With H -80..-50
// the signs swap. Where H or H' may lie on either side of 0 (H -10..30, or
// H 5..30 and H' -25..0) |H| may fall by |dH| whichever way H moves.
TEST(VariantBoundMath, TheFallOfHFollowsItsSignInBothVariants) {
  struct Case {
    double lo, hi, dH, signedFall, fall;
  };
  const Case cases[] = {
      {50, 80, 4, -4, 0},  {50, 80, -4, 4, 4}, {-80, -50, -4, -4, 0}, {-80, -50, 4, 4, 4},
      {-10, 30, -4, 4, 4}, {-10, 30, 4, 4, 4}, {5, 30, -30, 30, 30},  {0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " + " << c.dH);
    EXPECT_EQ(TwinSignedFallOfH(c.lo, c.hi, c.dH), c.signedFall);
    EXPECT_EQ(TwinFallOfH(c.lo, c.hi, c.dH), c.fall);
  }
}

// The twin's terms, by hand for a box of |N| 400..500 kN/m, e 0.3..0.4 m
// and B' 1200..1400 mm of a 2000 mm footing. A heavier twin (d|N| 20, dM
// -2): the numerator dM - (e0 - 1) d|N| is 12 at e0 0.3 and 10 at 0.4, so
// de = 12 / 400 = 0.03 m, dB = 2000 (0.03 + 2 x 0.00001) = 60.04 mm; e
// stays positive and moves outwards, so B' does not rise; |N| gains at
// least ln(1 + 20/500). A lighter one (d|N| -20, dM 2): the numerator is
// -12 .. -10, de = 12 / 380, e moves inwards, so B' may rise by all of dB;
// |N| falls by at most ln(1 - 20/400).
TEST(VariantBoundMath, TheTwinsTermsFollowTheMoveOfNAndE) {
  BearingTwinBox box;
  box.width = 2000, box.n = {400, 500}, box.e = {0.3, 0.4}, box.h = {50, 80}, box.effB = {1200, 1400};
  BearingTwinMove heavier;
  ASSERT_TRUE(BearingTwinTerms(box, 20, -2, 4, heavier));
  EXPECT_FALSE(heavier.none);
  EXPECT_DOUBLE_EQ(heavier.nOwn, 400);
  EXPECT_DOUBLE_EQ(heavier.nLeast, 400);
  EXPECT_NEAR(heavier.dB, 60.04, 1e-9);
  EXPECT_NEAR(heavier.bLeast, 1139.96, 1e-9);
  EXPECT_EQ(heavier.riseB, 0.0);
  EXPECT_EQ(heavier.width, 0.0);
  EXPECT_NEAR(heavier.load, std::log(1.04), 1e-12);
  EXPECT_EQ(heavier.rounding, 0.0);

  BearingTwinMove lighter;
  ASSERT_TRUE(BearingTwinTerms(box, -20, 2, 4, lighter));
  const double dB = 2000 * (12.0 / 380 + 2 * kSnappedEccentricity);
  EXPECT_DOUBLE_EQ(lighter.nLeast, 380);
  EXPECT_NEAR(lighter.riseB, dB, 1e-9);
  EXPECT_NEAR(lighter.width, std::log(1 + dB / (1200 - dB)), 1e-12);
  EXPECT_NEAR(lighter.load, std::log(0.95), 1e-12);

  // No variant of |N| 501 or more: none is asked about, and every one stays.
  box.nFloor = 501;
  BearingTwinMove none;
  ASSERT_TRUE(BearingTwinTerms(box, 20, -2, 4, none));
  EXPECT_TRUE(none.none);
  // A twin whose |N| may vanish, or whose B' may not be positive, shows nothing.
  box.nFloor = 0;
  BearingTwinMove refused;
  EXPECT_FALSE(BearingTwinTerms(box, -400, 0, 0, refused));
  box.effB = {50, 1400};
  EXPECT_FALSE(BearingTwinTerms(box, 20, -2, 4, refused));
}

// The reference the halves are measured against: whether `stays` holds on
// every sub-box of the box [lo, hi] with its
// heaviest rows (at most `most` and 8, by `weight(i)`; a row of weight 0 is never
// split) each at one end of its range. A row that takes only its two factors
// has every variant of the box in one of the sub-boxes, and each is bounded
// without the spread of those rows: rows that move a value far more than the
// others keep a bound over the whole box too loose to close a branch of the
// others. The box is as it was afterwards.
template <class Weight, class Stays>
bool StaysOnSplitBox(std::vector<double>& lo, std::vector<double>& hi, size_t most, Weight weight, Stays stays) {
  const std::vector<std::pair<double, size_t>> heavy = HeaviestOpenRows(lo, hi, most, weight);
  const size_t k = heavy.size();
  double lo0[kMostSplitRows], hi0[kMostSplitRows];
  for (size_t j = 0; j < k; ++j) lo0[j] = lo[heavy[j].second], hi0[j] = hi[heavy[j].second];
  bool all = true;
  for (size_t mask = 0; mask < (size_t{1} << k) && all; ++mask) {
    for (size_t j = 0; j < k; ++j) lo[heavy[j].second] = hi[heavy[j].second] = (mask >> j) & 1 ? hi0[j] : lo0[j];
    all = stays();
  }
  for (size_t j = 0; j < k; ++j) lo[heavy[j].second] = lo0[j], hi[heavy[j].second] = hi0[j];
  return all;
}

// f = 10 x0 + 6 x1 - 4 x2 + x3 + 0.5 x4 over [0, 1]^5, bounded over a box by
// its largest value plus half the spread of its open rows (a bound that
// loosens with the open rows, as the wall's do). Over the whole box: 17.5 +
// 0.5 (10 + 6 + 4 + 1 + 0.5) = 28.25. Limit 20, split on four rows: x0 = 0
// gives 7.5 + 5.75 = 13.25 (stays); x0 = 1 gives 17.5 + 5.75 = 23.25, so
// x1: 0 gives 11.5 + 2.75 = 14.25 (stays), 1 gives 17.5 + 2.75 = 20.25, so
// x2: 0 gives 17.5 + 0.75 = 18.25 and 1 gives 13.5 + 0.75 = 14.25 (both
// stay): seven boxes asked where the sixteen sub-boxes were (each at most
// 17.5 + 0.25). Over the limits from 10 to 30 the halves prove a limit
// wherever the sixteen sub-boxes do, never one that some variant passes,
// and a box that stays whole is asked once.
TEST(VariantBoundMath, TheHalvesAskAWholeBoxOnceAndSplitOnlyWhereItDoesNotStay) {
  const std::vector<double> c{10, 6, -4, 1, 0.5};
  std::vector<double> lo(5, 0.0), hi(5, 1.0);
  auto weight = [&](size_t i) { return std::fabs(c[i]) * (hi[i] - lo[i]); };
  double limit = 20;
  int asked = 0;
  auto stays = [&] {
    ++asked;
    double bound = 0;
    for (size_t i = 0; i < c.size(); ++i) bound += std::max(c[i] * lo[i], c[i] * hi[i]) + 0.5 * weight(i);
    return bound <= limit;
  };
  EXPECT_TRUE(StaysOnBoxOrHalves(lo, hi, 4, weight, stays));
  EXPECT_EQ(asked, 7);
  asked = 0;
  EXPECT_TRUE(StaysOnSplitBox(lo, hi, 4, weight, stays));
  EXPECT_EQ(asked, 16);

  // The largest value any variant reaches: 17.5.
  double reached = -1e9;
  for (int v = 0; v < 32; ++v) {
    double f = 0;
    for (size_t i = 0; i < c.size(); ++i) f += c[i] * ((v >> i) & 1);
    reached = std::max(reached, f);
  }
  ASSERT_EQ(reached, 17.5);
  for (limit = 10; limit <= 30; limit += 0.25) {
    SCOPED_TRACE(limit);
    asked = 0;
    const bool whole = stays();
    asked = 0;
    const bool halves = StaysOnBoxOrHalves(lo, hi, 4, weight, stays);
    if (whole) {
      EXPECT_EQ(asked, 1);
    }
    const bool split = StaysOnSplitBox(lo, hi, 4, weight, stays);
    EXPECT_TRUE(!split || halves);
    EXPECT_TRUE(!halves || limit >= reached);
    EXPECT_EQ(halves, limit >= 17.75);
    // The box is as it was.
    EXPECT_EQ(lo, std::vector<double>(5, 0.0));
    EXPECT_EQ(hi, std::vector<double>(5, 1.0));
  }
}

// A bound made of three tests in turn, each a linear sum's largest value
// over the box plus half the spread of its open rows, at or below its limit
// (a bound that only tightens on a sub-box). On random sums and limits over
// six rows the halves that ask only from their box's first failing test
// prove what the halves asking every test prove, never a limit some variant
// passes, ask no more single tests, and leave the box as it was.
TEST(VariantBoundMath, TheHalvesAskOnlyTheTestsThatFailedOnTheirBox) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> term(-10, 10), slack(-2, 6);
  constexpr size_t kRows = 6, kTests = 3;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<std::vector<double>> c(kTests, std::vector<double>(kRows));
    for (auto& sum : c)
      for (double& t : sum) t = term(random);
    std::vector<double> lo(kRows, 0.0), hi(kRows, 1.0);
    // Each test's limit lies near the largest value its variants reach.
    std::vector<double> limit(kTests);
    std::vector<double> reached(kTests, -1e9);
    for (size_t t = 0; t < kTests; ++t) {
      for (int v = 0; v < (1 << kRows); ++v) {
        double f = 0;
        for (size_t i = 0; i < kRows; ++i) f += c[t][i] * ((v >> i) & 1);
        reached[t] = std::max(reached[t], f);
      }
      limit[t] = reached[t] + slack(random);
    }
    auto weight = [&](size_t i) { return (hi[i] - lo[i]) * (std::fabs(c[0][i]) + std::fabs(c[1][i])); };
    int asked = 0;
    auto holds = [&](size_t t) {
      ++asked;
      double bound = 0;
      for (size_t i = 0; i < kRows; ++i)
        bound += std::max(c[t][i] * lo[i], c[t][i] * hi[i]) + 0.5 * std::fabs(c[t][i]) * (hi[i] - lo[i]);
      return bound <= limit[t];
    };
    const bool all = StaysOnBoxOrHalves(lo, hi, 4, weight, [&] {
      for (size_t t = 0; t < kTests; ++t)
        if (!holds(t)) return false;
      return true;
    });
    const int askedAll = asked;
    asked = 0;
    const bool from = StaysOnBoxOrHalvesFrom(lo, hi, 4, kTests, weight, [&](size_t first) {
      for (size_t t = first; t < kTests; ++t)
        if (!holds(t)) return t;
      return kTests;
    });
    EXPECT_EQ(from, all);
    EXPECT_LE(asked, askedAll);
    bool passed = false;
    for (size_t t = 0; t < kTests; ++t) passed = passed || reached[t] > limit[t];
    EXPECT_TRUE(!from || !passed);
    EXPECT_EQ(lo, std::vector<double>(kRows, 0.0));
    EXPECT_EQ(hi, std::vector<double>(kRows, 1.0));
  }
}

// The ratio's passes take the rows two at a time: with one to seven rows
// (an odd last row left over or not) on random boxes, the range holds the
// ratio of every corner, its ends lie within 1e-9 of the largest and the
// least corner (a ratio of linear sums takes its extremes at corners), and
// the maximiser named is a corner with the largest ratio.
TEST(VariantBoundMath, TheRatioRangeHoldsEveryCornerWhateverTheNumberOfRows) {
  std::mt19937 random(7);
  for (size_t k = 1; k <= 7; ++k)
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(k * 100 + trial);
      const auto [a, d, lo, hi, a0, d0] = RandomRatioRows(k, random);
      const auto [most, least, dMin] = RatiosAtCorners(a0, a, d0, d, lo, hi);
      ASSERT_GT(dMin, 0);
      std::vector<std::vector<double>> vertices;
      const BoundRange r = LinearRatioRange(a0, a, d0, d, lo, hi, dMin, &vertices);
      EXPECT_GE(r.hi, most);
      EXPECT_LE(r.lo, least);
      EXPECT_NEAR(r.hi, most, 1e-9);
      EXPECT_NEAR(r.lo, least, 1e-9);
      ASSERT_EQ(vertices.size(), 2u);
      double A = a0, D = d0;
      for (size_t i = 0; i < k; ++i) {
        EXPECT_TRUE(vertices[0][i] == lo[i] || vertices[0][i] == hi[i]);
        A += a[i] * vertices[0][i], D += d[i] * vertices[0][i];
      }
      EXPECT_NEAR(A / D, most, 1e-9);
    }
}

// Started from any variant (a random one with factors beyond the box's
// ranges, taken into them; or one of another number of rows), the ratio's
// bound holds every corner and lies within 1e-9 of the largest, and leaves
// the maximiser in place of the start.
TEST(VariantBoundMath, TheRatioStartedFromAVariantReachesTheLargestOfEveryCorner) {
  std::mt19937 random(29);
  std::uniform_real_distribution<double> start(-1, 3);
  for (size_t k = 1; k <= 7; ++k)
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(k * 100 + trial);
      const auto [a, d, lo, hi, a0, d0] = RandomRatioRows(k, random);
      std::vector<double> x(trial % 5 == 0 ? k + 1 : k);
      for (double& v : x) v = start(random);
      const auto [most, least, dMin] = RatiosAtCorners(a0, a, d0, d, lo, hi);
      ASSERT_GT(dMin, 0);
      const double r = MaxLinearRatioFrom(a0, d0, a, d, lo, hi, dMin, x);
      EXPECT_GE(r, most);
      EXPECT_NEAR(r, most, 1e-9);
      ASSERT_EQ(x.size(), k);
      double A = a0, D = d0;
      for (size_t i = 0; i < k; ++i) {
        EXPECT_TRUE(x[i] == lo[i] || x[i] == hi[i]);
        A += a[i] * x[i], D += d[i] * x[i];
      }
      EXPECT_NEAR(A / D, most, 1e-9);
    }
}

// Both ends started from variants, as a split box's parts ask them (each
// part's starts the last part's maximisers): over random boxes of one to
// nine rows, their parts with rows fixed at either end in turn, and starts
// beyond the box, of another number of rows, or none, the range holds the
// ratio of every corner worked out in long double, its ends lie within 1e-9
// of the largest and least, and each start is left at a corner whose ratio
// is that end's.
TEST(VariantBoundMath, TheRatioRangeStartedFromVariantsHoldsEveryCornerOfEachPart) {
  std::mt19937 random(41);
  std::uniform_real_distribution<double> start(-1, 3);
  std::uniform_int_distribution<int> coin(0, 1);
  auto corners = [](double a0, const std::vector<double>& a, double d0, const std::vector<double>& d,
                    const std::vector<double>& lo, const std::vector<double>& hi) {
    long double most = -std::numeric_limits<long double>::infinity(), least = -most, dMin = least;
    const size_t k = a.size();
    for (size_t v = 0; v < (size_t{1} << k); ++v) {
      long double A = a0, D = d0;
      for (size_t i = 0; i < k; ++i) {
        const long double x = (v >> i) & 1 ? hi[i] : lo[i];
        A += (long double)a[i] * x, D += (long double)d[i] * x;
      }
      most = std::max(most, A / D), least = std::min(least, A / D), dMin = std::min(dMin, D);
    }
    return std::array<long double, 3>{most, least, dMin};
  };
  auto ratioAt = [](double a0, const std::vector<double>& a, double d0, const std::vector<double>& d,
                    const std::vector<double>& x) {
    long double A = a0, D = d0;
    for (size_t i = 0; i < a.size(); ++i) A += (long double)a[i] * x[i], D += (long double)d[i] * x[i];
    return A / D;
  };
  for (size_t k = 1; k <= 9; ++k)
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(k * 100 + trial);
      auto [a, d, lo, hi, a0, d0] = RandomRatioRows(k, random);
      std::vector<double> most(trial % 5 == 0 ? k + 1 : trial % 5 == 1 ? 0 : k), least(trial % 3 == 0 ? k + 2 : k);
      for (double& v : most) v = start(random);
      for (double& v : least) v = start(random);
      // The whole box, then parts each with one more row fixed at a random end.
      for (size_t fixed = 0; fixed <= k; ++fixed) {
        if (fixed > 0) {
          const size_t row = fixed - 1;
          lo[row] = hi[row] = coin(random) ? hi[row] : lo[row];
        }
        const auto [cornerMost, cornerLeast, dMin] = corners(a0, a, d0, d, lo, hi);
        ASSERT_GT(dMin, 0);
        const BoundRange r = LinearRatioRangeFrom(a0, a, d0, d, lo, hi, double(dMin), most, least);
        EXPECT_GE((long double)r.hi, cornerMost);
        EXPECT_LE((long double)r.lo, cornerLeast);
        EXPECT_NEAR(r.hi, double(cornerMost), 1e-9);
        EXPECT_NEAR(r.lo, double(cornerLeast), 1e-9);
        ASSERT_EQ(most.size(), k);
        ASSERT_EQ(least.size(), k);
        for (size_t i = 0; i < k; ++i) {
          EXPECT_TRUE(most[i] == lo[i] || most[i] == hi[i]);
          EXPECT_TRUE(least[i] == lo[i] || least[i] == hi[i]);
        }
        EXPECT_NEAR(double(ratioAt(a0, a, d0, d, most)), double(cornerMost), 1e-9);
        EXPECT_NEAR(double(ratioAt(a0, a, d0, d, least)), double(cornerLeast), 1e-9);
      }
    }
}

// The ratio x over [0, 1] where 0.5 - x >= 0: the whole box reaches 1 (x =
// 1), its part where the half-space holds 0.5 (x = 0.5 in the continuous
// box; every corner there, x = 0, reaches 0). Asked for 0.6 the bound lies
// within [0.5, 0.6]; asked for 0.4, below what the continuous part reaches,
// it stays above 0.5 (no multiplier takes x + mu (0.5 - x) below it over
// both ends). Then over random boxes of up to 7 rows and half-spaces of
// every sign, the bound holds every corner where the half-space holds,
// whatever the target asked for.
TEST(VariantBoundMath, TheRatioWhereAHalfSpaceHoldsIsBoundedBelowTheWholeBoxs) {
  const std::vector<double> a{1.0}, d{0.0}, g{-1.0}, lo{0.0}, hi{1.0};
  const double closes = MaxLinearRatioWhere(0.0, a, 1.0, d, 0.5, g, lo, hi, 1.0, 0.6);
  EXPECT_LE(closes, 0.6);
  EXPECT_GE(closes, 0.5 - 1e-12);
  EXPECT_GE(MaxLinearRatioWhere(0.0, a, 1.0, d, 0.5, g, lo, hi, 1.0, 0.4), 0.5 - 1e-12);

  std::mt19937 random(23);
  std::uniform_real_distribution<double> term(-5, 5), end(0, 1.5), aim(-1, 1);
  int held = 0;
  for (size_t k = 1; k <= 7; ++k)
    for (int trial = 0; trial < 40; ++trial) {
      SCOPED_TRACE(k * 100 + trial);
      std::vector<double> ra(k), rd(k), rg(k), rlo(k), rhi(k);
      for (size_t i = 0; i < k; ++i) {
        ra[i] = term(random), rd[i] = term(random) / 5, rg[i] = term(random);
        rlo[i] = end(random), rhi[i] = rlo[i] + end(random);
      }
      const double a0 = term(random), d0 = 20, g0 = term(random);
      const auto [whole, least, dMin] = RatiosAtCorners(a0, ra, d0, rd, rlo, rhi);
      ASSERT_GT(dMin, 0);
      double most = -std::numeric_limits<double>::infinity();
      for (size_t v = 0; v < (size_t{1} << k); ++v) {
        double A = a0, D = d0, G = g0;
        for (size_t i = 0; i < k; ++i) {
          const double x = (v >> i) & 1 ? rhi[i] : rlo[i];
          A += ra[i] * x, D += rd[i] * x, G += rg[i] * x;
        }
        if (G >= 0) most = std::max(most, A / D);
      }
      const double target = least + (whole - least) * (0.5 + aim(random) / 2);
      const double bound = MaxLinearRatioWhere(a0, ra, d0, rd, g0, rg, rlo, rhi, dMin, target);
      EXPECT_LE(bound, whole + 1e-9);
      if (most > -std::numeric_limits<double>::infinity()) {
        EXPECT_GE(bound, most);
      }
      held += bound <= target && bound < whole - 1e-6;
    }
  // The half-space closes some boxes the whole box does not.
  EXPECT_GT(held, 20);
}

// The snap's edges, by hand, for |N| 1,000,000..1,001,000 kN/m on a strip
// 1600 mm wide, e -1..1 mm, B' 1596..1600 mm, the sizes of |N|'s and M's
// terms 1e6 and 8e5. A row of d|N| 40 and dM -36 (about the edge; -4 kNm
// about the centre): the numerator dM - (e - 0.8) d|N| = -4 - 40 e lies
// within -4.04..-3.96, so e moves left by up to de = 4.04e-6 m. The road's
// e may differ by eRound = 2e-11 (8e5 + 0.801 x 1e6) / 1e6 = 3.202e-11 m. A
// variant just right of the snap (e from 1e-5 - eRound to 1e-5 + 4.04e-6 +
// eRound = 9.99996798e-6..1.404003202e-5 m) may have its twin within it (B'
// = B): that edge is left out, and elsewhere B' rises by at most 2000 (de +
// 2 eRound) = 8.08012808e-3 mm (0.02808012808 mm with the edge taken in,
// the snap's 0.02 mm more). The rounding is 2^-23 + 8e-11 (1 + 2000 x 8e5 /
// 1e6 / B'least), B'least = 1596 - 2000 (4.04006404e-6 + 1e-5) =
// 1595.97191987. A row of dM -28 (+4 kNm about the centre) moves the
// edge's variants right by more than the rounding: its twin's B' does not
// rise there.
TEST(VariantBoundMath, TheTwinsTermsLeaveTheSnapsEdgesOut) {
  BearingTwinBox box;
  box.width = 1600, box.n = {1e6, 1.001e6}, box.e = {-0.001, 0.001}, box.h = {100, 200}, box.effB = {1596, 1600};
  box.nSize = 1e6, box.mSize = 8e5;
  BearingTwinMove away;
  BearingTwinEdges edges;
  ASSERT_TRUE(BearingTwinTermsAwayFromSnap(box, 40, -36, 0, box.e, false, away, edges));
  ASSERT_EQ(edges.count, 1);
  EXPECT_NEAR(edges.edge[0].lo, 9.99996798e-6, 1e-14);
  EXPECT_NEAR(edges.edge[0].hi, 1.404003202e-5, 1e-14);
  EXPECT_NEAR(away.riseB, 8.08012808e-3, 1e-11);
  EXPECT_NEAR(away.bLeast, 1595.97191987192, 1e-8);
  EXPECT_NEAR(away.load, std::log1p(40 / 1.001e6), 1e-15);
  EXPECT_NEAR(away.rounding, 1.0 / (1 << 23) + 8e-11 * (1 + 1600 / 1595.97191987192), 1e-15);
  BearingTwinMove taken;
  ASSERT_TRUE(BearingTwinTermsAwayFromSnap(box, 40, -36, 0, box.e, true, taken, edges));
  EXPECT_EQ(edges.count, 0);
  EXPECT_NEAR(taken.riseB, 0.02808012808, 1e-11);
  // Near the right edge (e 0.01..0.0102 mm) a row of dM -31.99959 (4.1e-4
  // kNm about the centre) moves e right by (4.1e-4 - 40 e) / |N'|, at most
  // 1e-11 m: less than the road's e may differ by, so its twin may still
  // fall within the snap: an edge.
  BearingTwinMove barely;
  ASSERT_TRUE(BearingTwinTermsAwayFromSnap(box, 40, -31.99959, 0, {1e-5, 1.02e-5}, false, barely, edges));
  EXPECT_EQ(edges.count, 1);
  EXPECT_GT(barely.riseB, 0.0);
  // Over the edge alone, a twin whose e moves right leaves B' as it is.
  BearingTwinMove outwards;
  ASSERT_TRUE(BearingTwinTermsAwayFromSnap(box, 40, -28, 0, {9.99996798e-6, 1.404003202e-5}, false, outwards, edges));
  EXPECT_EQ(edges.count, 0);
  EXPECT_EQ(outwards.riseB, 0.0);
}

// With the box above and slopes of 1e-3 per mm of B' alone, the row that
// moves e left gains ln(1 + 40 / 1.001e6) = 3.996e-5 in |N|: with the edge
// taken in, B' may rise by 0.028208 mm (ln(1 + 0.028208 / 1595.97) =
// 1.7675e-5, the capacity 2.8208e-5: 4.616e-5 with the rounding, too much);
// away from it by 8.208e-3 mm (5.143e-6 + 8.208e-6 + 2.79e-7 = 1.363e-5).
// Its edge's variants need a twin whose e moves right (the row of dM -28),
// and that row's own edge (left of the snap) one that moves e left.
TEST(VariantBoundMath, TheSnapsEdgesAreShownByATwinMovingOutwards) {
  BearingTwinBox box;
  box.width = 1600, box.n = {1e6, 1.001e6}, box.e = {-0.001, 0.001}, box.h = {100, 200}, box.effB = {1596, 1600};
  box.nSize = 1e6, box.mSize = 8e5;
  BearingBox soil;
  soil.oneWay = true;
  auto slopesOf = [](const BearingBox&, BearingLogSlopes& s) {
    s.perB = 1e-3;
    return true;
  };
  const BearingTwinStep left{40, -36, 0}, right{40, -28, 0};
  const BearingTwinStep leftOnly[] = {left}, both[] = {left, right}, rightFirst[] = {right, left};
  EXPECT_FALSE(BearingTwinsBearMore(box, leftOnly, 1, soil, slopesOf));
  EXPECT_TRUE(BearingTwinsBearMore(box, both, 1, soil, slopesOf));
  EXPECT_TRUE(BearingTwinsBearMore(box, rightFirst, 1, soil, slopesOf));
  // Both moving e the same way: the edge stays open.
  const BearingTwinStep sameWay[] = {left, {30, -26, 0}};
  EXPECT_FALSE(BearingTwinsBearMore(box, sameWay, 1, soil, slopesOf));
}

// D.4's capacity through t = 1 - |H| / hold (no cohesion: hold = |N|): for
// |N| 400..500 kN/m, H 50..80 kN/m (positive), |H|/|N| at most 0.2, a row of
// d|N| 20 and dH +4 moves t by ((|H| - |H'|) + s d|N|) / |N'| <= (-4 + 0.2 x
// 20) / 420 = 0 (at |N| 400 and |H| 80: t = 0.8 and t' = 1 - 84/420 = 0.8):
// the capacity does not rise, and the twin's |N| gains ln(1 + 20/500) =
// 0.03922, while perN x 20 = 0.04 (perN 0.002) would have refused it. With
// dH +2, t may rise by (-2 + 4) / 400 = 0.005, perT 3 x 0.005 = 0.015 (still
// shown); with dH -4 (|H| falls) by 8 / 400 = 0.02, 0.06 (not shown).
TEST(VariantBoundMath, ATwinMovingHAndNInProportionKeepsD4sCapacity) {
  BearingTwinBox box;
  box.width = 2000, box.n = {400, 500}, box.e = {0.3, 0.4}, box.h = {50, 80}, box.effB = {1200, 1400};
  BearingBox soil;
  soil.oneWay = true, soil.hMax = 80, soil.slope = 0.2;
  auto slopesOf = [](const BearingBox&, BearingLogSlopes& s) {
    s.perH = 0.01, s.perN = 0.002, s.perB = 0.0005;
    s.perT = 3, s.perBAtT = 0.0005;
    return true;
  };
  auto shown = [&](double dH) {
    BearingTwinMove move;
    BearingTwinEdges edges;
    return BearingTwinTermsAwayFromSnap(box, 20, -2, dH, box.e, true, move, edges) &&
           BearingTwinSlopesHold(box, move, soil, slopesOf);
  };
  EXPECT_TRUE(shown(4));
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(-4));
  // Without the slope in t only perH and perN serve: refused.
  BearingTwinMove move;
  BearingTwinEdges edges;
  ASSERT_TRUE(BearingTwinTermsAwayFromSnap(box, 20, -2, 4, box.e, true, move, edges));
  EXPECT_FALSE(BearingTwinSlopesHold(box, move, soil, [](const BearingBox&, BearingLogSlopes& s) {
    s.perH = 0.01, s.perN = 0.002, s.perB = 0.0005;
    return true;
  }));
}

// The bound against the reference load on a 2000 x 3000 pad (q_ref 500
// kPa, perB 1e-4 per mm, perForce 2) over one row: |N| = 1000 + 100 x, E_B
// = 5 + x kNm, H_B = 20 - 10 x, x in [0, 1], the box's |e_B| at most 6 mm
// and |H|/|N| at most 0.02. By hand: kB = 2000 (1/2000 + 1e-4) = 1.2,
// Xmax = 1.2 x 0.006 + 2 x 0.02 = 0.0472, g = 1 / 0.9528 = 1.049538; the
// largest sum is at x = 1 with both signs +: 1100 + g (1.2 x 6 + 2 x 10) =
// 1128.5474, times 1e6 / (2000 x 3000 x 500) = 0.3761825 (0.376186 with
// the arithmetic's margins, a few millionths of it). The variant at x
// = 1 itself (e_B = 6/1100 m, B' = 1989.09 mm, |H| = 10) has q >= 500
// exp(-(1e-4 x 10.909 + 2 x 10/1100)) = 490.456 and a ratio of at most 1e6
// x 1100 / (1989.09 x 3000 x 490.456) = 0.375850: the bound lies 0.09 %
// above it. A step of 0.001 raises it by e^0.001; an Xmax of 1 gives none.
TEST(VariantBoundMath, TheReferenceLoadsBoundFollowsTheVariantsOwnEccentricityAndForce) {
  ReferenceBearing r;
  r.width = 2000, r.length = 3000, r.capacity = 500, r.perB = 1e-4, r.perForce = 2;
  const std::vector<double> nTerms{100}, eTerms{1}, hTerms{-10}, none{0}, lo{0}, hi{1};
  const LinearSum n{1000, nTerms}, eB{5, eTerms}, eL{0, none}, hB{20, hTerms}, hL{0, none};
  const double bound = ReferenceBearingRatio(r, n, eB, eL, hB, hL, lo, hi, 0.006, 0, 0.02);
  EXPECT_NEAR(bound, 0.376186, 2e-6);
  EXPECT_GE(bound, 0.375850);
  // Each variant's ratio by the slopes' own inequality lies below the bound.
  for (double x : {0.0, 0.25, 0.5, 1.0}) {
    const double nx = 1000 + 100 * x, e = (5 + x) / nx, h = std::fabs(20 - 10 * x);
    const double effB = 2000 - 2000 * e, q = 500 * std::exp(-(1e-4 * 2000 * e + 2 * h / nx));
    EXPECT_LT(1e6 * nx / (effB * 3000 * q), bound) << x;
  }
  r.step = 0.001;
  EXPECT_NEAR(ReferenceBearingRatio(r, n, eB, eL, hB, hL, lo, hi, 0.006, 0, 0.02), bound * std::exp(0.001), 1e-9);
  r.step = 0;
  EXPECT_TRUE(std::isinf(ReferenceBearingRatio(r, n, eB, eL, hB, hL, lo, hi, 0.006, 0, 0.5)));
}

// D.3's i_c = (1 + sqrt(1 - min(s, 1))) / 2 of a load and of its twin of the
// same |H|, s = |H| / (A' cu) each over its own area.
double UndrainedIc(double s) { return (1 + std::sqrt(1 - std::min(s, 1.0))) / 2; }

// Worked by hand: with no rounding of |H| a twin whose area falls has the
// larger share, so its i_c does not rise; one whose area grows by 1 % (fall
// -0.01) from a load at its resistance (s = 1, hMost = A' cu) has s' =
// 1/1.01 and i_c' - i_c = 0.5 sqrt(1 - 1/1.01) = 0.5 sqrt(0.0099), which is
// the bound; a load far from its resistance (s <= 0.1) gains (s - s') / (4
// sqrt(1 - s)) at most: 0.1 x 0.0099 / (4 sqrt(0.9)) = 2.609e-4.
TEST(VariantBoundMath, TheTwinsICRisesOnlyWhereItsShareOfTheResistanceFalls) {
  const double cu = 60, area = 6;
  struct Case {
    double hMost, hRound, fall, rise;
  };
  const Case cases[] = {
      {360, 0, 1e-3, 0},
      {360, 0, -0.01, 0.5 * std::sqrt(1 - 1 / 1.01)},
      {36, 0, -0.01, 0.1 * (1 - 1 / 1.01) / (4 * std::sqrt(0.9))},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(UndrainedTwinIcRise(c.hMost, c.hRound, c.fall, area, cu), c.rise, 1e-12 + 1e-9 * c.rise)
        << c.hMost << " " << c.fall;
  }
  // The rounding of |H| alone moves s by 2 hRound / (A' cu): near s = 1 by the square root of it.
  EXPECT_NEAR(UndrainedTwinIcRise(360, 1e-3, 0, area, cu), 0.5 * std::sqrt(2e-3 / 360), 1e-12);
}

// Against every load of a grid: |H| from 0 to its largest, the load's area
// from its least up, the twin's area (1 - fall) times it, the road's |H| of
// the load hRound higher and of the twin hRound lower (the worst of either).
TEST(VariantBoundMath, TheTwinsICRiseHoldsOverEveryLoadOfTheBox) {
  const double cu = 45;
  struct Case {
    double hMost, hRound, fall, areaLeast;
  };
  const Case cases[] = {
      {400, 5e-5, 2e-6, 6},     // the area falls by more than the rounding undoes, s up to beyond 1
      {400, 5e-5, 2e-8, 6},     // by less: only small |H| keep the bound from 0
      {400, 5e-5, -3e-7, 6},    // the area may grow a little
      {100, 1e-3, -1e-3, 2.5},  // far from the resistance
      {300, 0, 1e-4, 5.9},
  };
  for (const Case& c : cases) {
    const double bound = UndrainedTwinIcRise(c.hMost, c.hRound, c.fall, c.areaLeast, cu);
    double most = 0;
    for (int i = 0; i <= 4000; ++i) {
      const double h = c.hMost * i / 4000.0;
      for (const double area : {c.areaLeast, c.areaLeast * 1.01, c.areaLeast * 1.2}) {
        const double s = (h + c.hRound) / (area * cu);
        const double twin = std::max(h - c.hRound, 0.0) / (area * (1 - c.fall) * cu);
        most = std::max(most, UndrainedIc(twin) - UndrainedIc(s));
      }
    }
    EXPECT_LE(most, bound) << c.hMost << " " << c.fall;
    // Not far above the grid's largest either (a bound of 0.5 would hold but show nothing).
    EXPECT_LE(bound, std::max(4 * most, 1e-9)) << c.hMost << " " << c.fall;
  }
}

// A knapsack as the chain meets it: the value is a where b reaches 10 (far
// below otherwise). Row 0 raises both sums (second factor), row 1 neither
// (first); rows 2 to 5 trade, turning in the order of their rates -da/db:
// row 2 (-3, +6) at 0.5, row 5 (+2, -3) at 2/3 (second at the start, as it
// raises a), row 3 (-4, +5) at 0.8, row 4 (-6, +6) at 1. The chain's
// variants: a = 7, 4, 2, -2, -8 with b = -1, 5, 8, 13, 19; the best that
// reaches 10 is the fourth, a = -2 (rows 0, 2, 3). By hand over the 16
// choices of the trades the largest is a = 0 (rows 0, 2, 3, 5: b = 10): the
// chain passes it, as it drops row 5 before it takes row 3; the rows
// turned up to two places before and after its best variant, tried in
// every combination, find it.
TEST(VariantBoundMath, TheTradeChainsCoreFindsTheKnapsackTheChainPasses) {
  const std::vector<double> da = {5, -1, -3, -4, -6, 2}, db = {2, -1, 6, 5, 6, -3};
  auto best = [&](size_t core) {
    double a = 0, b = 0;
    auto turn = [&](size_t i, bool second) { a += (second ? 1 : -1) * da[i], b += (second ? 1 : -1) * db[i]; };
    auto value = [&] { return b >= 10 ? a : a - 1000; };
    const std::vector<char> second = BestOnTradeChain(da, db, core, turn, value);
    double chosen = 0;
    for (size_t i = 0; i < da.size(); ++i) chosen += second[i] ? da[i] : 0;
    return std::pair{chosen, second};
  };
  EXPECT_EQ(best(0).first, -2);
  EXPECT_EQ(best(0).second, (std::vector<char>{1, 0, 1, 1, 0, 0}));
  EXPECT_EQ(best(2).first, 0);
  EXPECT_EQ(best(2).second, (std::vector<char>{1, 0, 1, 1, 0, 1}));
}

// With a core as wide as the trades the chain tries every variant a value
// rising with both sums may take as its largest: it meets the largest over
// all 2^12 variants of random rows (a knapsack's shape and a smooth one),
// and the rows it returns give that value.
TEST(VariantBoundMath, TheTradeChainWithAWideCoreMeetsTheLargestOfEveryVariant) {
  std::mt19937 random(74);
  std::uniform_real_distribution<double> move(-10, 10);
  for (int round = 0; round < 40; ++round) {
    const size_t n = 12;
    std::vector<double> da(n), db(n);
    for (size_t i = 0; i < n; ++i) da[i] = move(random), db[i] = move(random);
    // Every fifth row moves one sum only.
    if (round % 5 == 0) da[3] = 0, db[7] = 0;
    const double reach = move(random);
    auto valueOf = [&](double a, double b) {
      return round % 2 == 0 ? (b >= reach ? a : a - 1000) : a + 3 * std::tanh(b - reach);
    };
    double most = -std::numeric_limits<double>::infinity();
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
      double a = 0, b = 0;
      for (size_t i = 0; i < n; ++i)
        if (mask >> i & 1) a += da[i], b += db[i];
      most = std::max(most, valueOf(a, b));
    }
    double a = 0, b = 0;
    auto turn = [&](size_t i, bool second) { a += (second ? 1 : -1) * da[i], b += (second ? 1 : -1) * db[i]; };
    const std::vector<char> second = BestOnTradeChain(da, db, n, turn, [&] { return valueOf(a, b); });
    double sa = 0, sb = 0;
    for (size_t i = 0; i < n; ++i)
      if (second[i]) sa += da[i], sb += db[i];
    EXPECT_NEAR(valueOf(sa, sb), most, 1e-9) << round;
  }
}

// f(x) = c.x + q (a.x)^2 over a box of factors, bounded over a part of it
// as the bounds of the search do: each row's derivative c_i + 2 q a_i (a.x)
// enclosed over the part (a.x within its exact range), x0 each row at the
// end its derivative favours, f(x0) plus each open row's step times the
// part of its derivative that points away from x0 (a small slack for the
// rounding). Split at the row that adds the most, x0's end first.
struct QuadraticOnBox {
  std::vector<double> c, a;
  double q = 0;
  double At(const std::vector<double>& x) const {
    double linear = 0, s = 0;
    for (size_t i = 0; i < x.size(); ++i) linear += c[i] * x[i], s += a[i] * x[i];
    return linear + q * s * s;
  }
  PartBound Bound(std::span<const double> lo, std::span<const double> hi, double target) const {
    double sLo = 0, sHi = 0;
    for (size_t i = 0; i < lo.size(); ++i)
      sLo += std::min(a[i] * lo[i], a[i] * hi[i]), sHi += std::max(a[i] * lo[i], a[i] * hi[i]);
    std::vector<double> x0(lo.begin(), lo.end());
    PartBound r;
    double excess = 0, widest = 0;
    for (size_t i = 0; i < lo.size(); ++i) {
      if (!(hi[i] > lo[i])) continue;
      const double g1 = c[i] + 2 * q * a[i] * sLo, g2 = c[i] + 2 * q * a[i] * sHi;
      const double step = hi[i] - lo[i];
      const double fromLo = std::max(0.0, std::max(g1, g2) * step), fromHi = std::max(0.0, -std::min(g1, g2) * step);
      const bool atHi = fromHi < fromLo;
      if (atHi) x0[i] = hi[i];
      const double adds = atHi ? fromHi : fromLo;
      excess += adds;
      if (adds > widest) widest = adds, r.row = i, r.hiFirst = atHi;
    }
    const double atX0 = At(x0);
    r.most = atX0 + excess + 1e-9;
    r.stays = r.most <= target;
    r.hopeless = !(widest > 0) || atX0 > target;
    return r;
  }
};

// (x1 - x2)^2 over {0, 1}^2 (0, 1, 1, 0 at the corners): over the whole box
// both derivatives lie within [-2, 2], so x0 = (0, 0) and the bound is
// 0 + 2 + 2 = 4. Split at the first row, x1 = 0 first: (x2)^2 rises with
// x2, x0 = (0, 1), and no row is left to add: 1; x1 = 1: (1 - x2)^2, x0 =
// (1, 0): 1. The parts' largest is the box's largest, 1.
TEST(VariantBoundMath, APartsBoundOfAWorkedCaseIsItsLargestCorner) {
  const QuadraticOnBox f{{0.0, 0.0}, {1.0, -1.0}, 1.0};
  const std::vector<double> lo{0.0, 0.0}, hi{1.0, 1.0};
  const PartBound whole = f.Bound(lo, hi, 1.5);
  EXPECT_NEAR(whole.most, 4.0, 1e-6);
  EXPECT_FALSE(whole.stays);
  int asked = 0;
  const double most = LargestOverParts(lo, hi, whole, 100, [&](std::span<const double> l, std::span<const double> h) {
    ++asked;
    return f.Bound(l, h, 1.5);
  });
  EXPECT_NEAR(most, 1.0, 1e-6);
  EXPECT_EQ(asked, 2);
  // Below the largest corner no part can stay; with too few parts none is shown.
  auto below = [&](std::span<const double> l, std::span<const double> h) { return f.Bound(l, h, 0.5); };
  EXPECT_EQ(LargestOverParts(lo, hi, f.Bound(lo, hi, 0.5), 100, below), std::numeric_limits<double>::infinity());
  auto bound = [&](std::span<const double> l, std::span<const double> h) { return f.Bound(l, h, 1.5); };
  EXPECT_EQ(LargestOverParts(lo, hi, whole, 1, bound), std::numeric_limits<double>::infinity());
}

// Against every variant of random boxes of up to ten rows (factors 0/1.5
// and 1/1.35, some rows fixed, terms of both signs, f convex or concave),
// each part's bound asked through `ask(f, lo, hi, target)`: with room for
// every part, a target at or above the largest variant is always shown and
// the parts' largest is at least every variant's value and at most the
// target; a target below it never is.
template <class Ask>
void ExpectPartsBoundHoldsOverEveryVariant(unsigned seed, Ask ask) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int round = 0; round < 2000; ++round) {
    const size_t k = 1 + random() % 10;
    QuadraticOnBox f;
    f.q = unit(random);
    std::vector<double> lo(k), hi(k);
    for (size_t i = 0; i < k; ++i) {
      f.c.push_back(unit(random)), f.a.push_back(unit(random));
      const unsigned kind = random() % 5;
      lo[i] = kind == 0 ? 1.0 : kind == 1 ? 0.7 : 0.0;
      hi[i] = kind == 0 ? 1.35 : kind == 1 ? 0.7 : 1.5;
    }
    double largest = -std::numeric_limits<double>::infinity();
    std::vector<double> x(k);
    for (unsigned mask = 0; mask < (1u << k); ++mask) {
      for (size_t i = 0; i < k; ++i) x[i] = mask >> i & 1u ? hi[i] : lo[i];
      largest = std::max(largest, f.At(x));
    }
    const double target = largest + (round % 3 == 0 ? 1e-6 : 0.05 * unit(random) + 0.05);
    auto bound = [&](std::span<const double> l, std::span<const double> h) { return ask(f, l, h, target); };
    const double most = LargestOverParts(lo, hi, ask(f, lo, hi, target), 1 << 12, bound);
    ASSERT_LT(most, std::numeric_limits<double>::infinity()) << round;
    EXPECT_GE(most, largest) << round;
    EXPECT_LE(most, target) << round;
    const double under = largest - 0.01;
    auto belowBound = [&](std::span<const double> l, std::span<const double> h) { return ask(f, l, h, under); };
    EXPECT_EQ(LargestOverParts(lo, hi, ask(f, lo, hi, under), 1 << 12, belowBound),
              std::numeric_limits<double>::infinity())
        << round;
  }
}

TEST(VariantBoundMath, ThePartsBoundHoldsOverEveryVariant) {
  ExpectPartsBoundHoldsOverEveryVariant(
      17, [](const QuadraticOnBox& f, std::span<const double> l, std::span<const double> h, double target) {
        return f.Bound(l, h, target);
      });
}

// The same bound on the face of a part where the rows whose derivative
// keeps its sign over the part sit at the end it favours (the part's
// largest is the face's): the parts then split the faces, and the largest
// still bounds every variant and is shown for a target at or above it.
TEST(VariantBoundMath, ThePartsBoundOnFacesHoldsOverEveryVariant) {
  std::vector<double> faceLo, faceHi;
  int faces = 0;
  ExpectPartsBoundHoldsOverEveryVariant(
      29, [&](const QuadraticOnBox& f, std::span<const double> l, std::span<const double> h, double target) {
        double sLo = 0, sHi = 0;
        for (size_t i = 0; i < l.size(); ++i)
          sLo += std::min(f.a[i] * l[i], f.a[i] * h[i]), sHi += std::max(f.a[i] * l[i], f.a[i] * h[i]);
        faceLo.assign(l.begin(), l.end()), faceHi.assign(h.begin(), h.end());
        bool fixed = false;
        for (size_t i = 0; i < l.size(); ++i) {
          if (!(h[i] > l[i])) continue;
          const double g1 = f.c[i] + 2 * f.q * f.a[i] * sLo, g2 = f.c[i] + 2 * f.q * f.a[i] * sHi;
          if (std::min(g1, g2) >= 0) faceLo[i] = h[i], fixed = true;
          if (std::max(g1, g2) <= 0) faceHi[i] = l[i], fixed = true;
        }
        if (!fixed) return f.Bound(l, h, target);
        ++faces;
        PartBound r = f.Bound(faceLo, faceHi, target);
        r.faceLo = faceLo, r.faceHi = faceHi;
        return r;
      });
  // The table is not vacuous: many parts were bounded on a face.
  EXPECT_GT(faces, 2000);
}

// A worked case of a face and its carry: the whole box [0, 1]^3 bounded on
// its face x3 = 1 with carry 7 and split at x1; the parts asked are the
// face's halves (x3 fixed at 1 in both), each handed 7; the first of them
// splits at x2 without a face of its own, handing on 9, which its parts get.
TEST(VariantBoundMath, APartsFaceIsSplitAndItsCarryHandedDown) {
  const std::vector<double> lo{0, 0, 0}, hi{1, 1, 1}, faceLo{0, 0, 1}, faceHi{1, 1, 1};
  PartBound whole;
  whole.most = 10, whole.row = 0, whole.hiFirst = false;
  whole.faceLo = faceLo, whole.faceHi = faceHi, whole.carry = 7;
  struct Asked {
    std::vector<double> lo, hi;
    double carry;
  };
  std::vector<Asked> asked;
  const double most =
      LargestOverParts(lo, hi, whole, 100, [&](std::span<const double> l, std::span<const double> h, double carry) {
        asked.push_back({{l.begin(), l.end()}, {h.begin(), h.end()}, carry});
        PartBound r;
        r.most = 1.0 + double(asked.size());
        r.stays = asked.size() != 1;
        if (!r.stays) r.row = 1, r.hiFirst = true, r.carry = 9;
        return r;
      });
  ASSERT_EQ(asked.size(), 4u);
  const std::vector<double> lowHalf{0, 0, 1}, highHalf{1, 1, 1};
  EXPECT_EQ(asked[0].lo, lowHalf);
  EXPECT_EQ(asked[0].hi, (std::vector<double>{0, 1, 1}));
  EXPECT_EQ(asked[0].carry, 7);
  // The first part's split, its high end of x2 first.
  EXPECT_EQ(asked[1].lo, (std::vector<double>{0, 1, 1}));
  EXPECT_EQ(asked[1].carry, 9);
  EXPECT_EQ(asked[2].hi, (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(asked[2].carry, 9);
  EXPECT_EQ(asked[3].lo, (std::vector<double>{1, 0, 1}));
  EXPECT_EQ(asked[3].hi, highHalf);
  EXPECT_EQ(asked[3].carry, 7);
  EXPECT_EQ(most, 5.0);
}

// V = A + 1000 P / (X - 2000 |e|), e = offset + turn M / D, at one variant.
struct PressedBox {
  PressedLinear f;
  std::vector<double> a, p, d, m;
  double At(const std::vector<double>& x) const {
    double va = f.a0, vp = f.p0, vd = f.d0, vm = f.m0;
    for (size_t i = 0; i < x.size(); ++i) va += a[i] * x[i], vp += p[i] * x[i], vd += d[i] * x[i], vm += m[i] * x[i];
    const double e = f.offset + f.turn * vm / vd;
    return va + 1000.0 * vp / (f.extent - 2000.0 * std::fabs(e));
  }
  double E(const std::vector<double>& x) const {
    double vd = f.d0, vm = f.m0;
    for (size_t i = 0; i < x.size(); ++i) vd += d[i] * x[i], vm += m[i] * x[i];
    return f.offset + f.turn * vm / vd;
  }
};

TEST(VariantBoundMath, APressedValueIsItsOwnRangeWhereNoRowIsOpen) {
  // X 2000 mm, e = 1 - M/D: M 100 of D 100 centres the resultant (W = 2000,
  // V = 10 + 1000 * 40 / 2000 = 30); M 90 puts it 0.1 m off (W = 1800, V = 10 + 40000 / 1800).
  for (const auto& [m0, value] : {std::pair{100.0, 30.0}, std::pair{90.0, 10.0 + 40000.0 / 1800.0}}) {
    PressedLinear f;
    f.a0 = 10, f.p0 = 40, f.d0 = 100, f.m0 = m0, f.extent = 2000, f.offset = 1, f.turn = -1;
    const double e = 1 - m0 / 100;
    const BoundRange r = PressedLinearRange(f, {}, {}, {e, e}, 100, 100);
    EXPECT_NEAR(r.lo, value, 1e-9);
    EXPECT_NEAR(r.hi, value, 1e-9);
  }
}

// Against every variant of random boxes of up to nine light rows (factors
// 0/1.5 and 1/1.35, some fixed) near a resultant on either side of the
// centre or across it, the pressure's part of either sign or of both: the
// range holds every variant, and is finite wherever e keeps its sign or P
// does; with few rows open it lies close to the variants' own extremes.
TEST(VariantBoundMath, ThePressedRangeHoldsEveryVariant) {
  std::mt19937 random(23);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int finite = 0;
  for (int round = 0; round < 3000; ++round) {
    const size_t k = random() % 10;
    PressedBox b;
    b.f.extent = 2000.0 + 1000.0 * std::fabs(unit(random));
    b.f.offset = b.f.extent / 2000.0;
    b.f.turn = round % 2 ? 1.0 : -1.0;
    const double centre = round % 3 == 0 ? 0.02 * unit(random) : 0.25 * unit(random) * b.f.offset;
    b.f.d0 = 150.0 + 100.0 * std::fabs(unit(random));
    b.f.m0 = b.f.turn * (centre - b.f.offset) * b.f.d0;
    const double pSign = round % 5 == 0 ? 0.0 : unit(random) < 0 ? -1.0 : 1.0;
    b.f.a0 = 50.0 * unit(random);
    b.f.p0 = pSign * (20.0 + 30.0 * std::fabs(unit(random)));
    std::vector<double> lo(k), hi(k);
    for (size_t i = 0; i < k; ++i) {
      b.d.push_back(5.0 + 9.0 * std::fabs(unit(random)));
      b.m.push_back(b.f.turn * (centre - b.f.offset) * b.d.back() + 4.0 * unit(random));
      b.a.push_back(3.0 * unit(random));
      b.p.push_back((pSign == 0 ? 30.0 : 3.0) * unit(random));
      const unsigned kind = random() % 5;
      lo[i] = kind == 0 ? 1.0 : kind == 1 ? 0.7 : 0.0;
      hi[i] = kind == 0 ? 1.35 : kind == 1 ? 0.7 : 1.5;
    }
    b.f.a = b.a, b.f.p = b.p, b.f.d = b.d, b.f.m = b.m;
    double least = std::numeric_limits<double>::infinity(), most = -least;
    BoundRange e{least, most}, d{least, most};
    std::vector<double> x(k);
    for (unsigned mask = 0; mask < (1u << k); ++mask) {
      double vd = b.f.d0;
      for (size_t i = 0; i < k; ++i) x[i] = mask >> i & 1u ? hi[i] : lo[i], vd += b.d[i] * x[i];
      const double v = b.At(x), ex = b.E(x);
      least = std::min(least, v), most = std::max(most, v);
      e = {std::min(e.lo, ex), std::max(e.hi, ex)}, d = {std::min(d.lo, vd), std::max(d.hi, vd)};
    }
    const BoundRange r = PressedLinearRange(b.f, lo, hi, e, d.lo, d.hi);
    const double tolerance = 1e-9 * (std::fabs(least) + std::fabs(most) + 1);
    EXPECT_LE(r.lo, least + tolerance) << round;
    EXPECT_GE(r.hi, most - tolerance) << round;
    if (e.lo >= 0 || e.hi <= 0 || pSign != 0) {
      ASSERT_TRUE(std::isfinite(r.lo) && std::isfinite(r.hi)) << round;
      ++finite;
      // Second order in the open rows' steps: a few light rows leave it close.
      size_t open = 0;
      for (size_t i = 0; i < k; ++i) open += hi[i] > lo[i];
      if (open <= 3 && (e.lo >= 0 || e.hi <= 0)) {
        EXPECT_LT(r.hi - most, 0.02 * (most - least) + 0.05) << round;
        EXPECT_LT(least - r.lo, 0.02 * (most - least) + 0.05) << round;
      }
    }
  }
  EXPECT_GT(finite, 2000);
}

// 1e6 D / (B' L') at one variant, e_B = B/2000 + M_B/D, e_L = L/2000 - M_L/D.
struct PadPressureBox {
  double d0 = 0, mB0 = 0, mL0 = 0, width = 0, length = 0;
  std::vector<double> d, mB, mL;
  void At(const std::vector<double>& x, double& q, double& eB, double& eL, double& n) const {
    double vd = d0, vB = mB0, vL = mL0;
    for (size_t i = 0; i < x.size(); ++i) vd += d[i] * x[i], vB += mB[i] * x[i], vL += mL[i] * x[i];
    eB = width / 2000.0 + vB / vd, eL = length / 2000.0 - vL / vd, n = vd;
    q = 1e6 * vd / ((width - 2000.0 * std::fabs(eB)) * (length - 2000.0 * std::fabs(eL)));
  }
};

TEST(VariantBoundMath, APadsPressureWithNoRowOpenIsItsOwn) {
  // 2000 x 3000, D 600 kN, e_B = 1 + M_B / 600 = 0.1 (M_B -540), e_L = 1.5 -
  // M_L / 600 = -0.2 (M_L 1020): B' 1800, L' 2600, q = 1e6 * 600 / (1800 * 2600).
  const double q = MaxPadPressure(600, {}, -540, {}, 1020, {}, {}, {}, 2000, 3000, {0.1, 0.1}, {-0.2, -0.2}, 600, 600);
  EXPECT_NEAR(q, 1e6 * 600 / (1800.0 * 2600.0), 1e-9);
}

// Against every variant of random boxes of up to nine light rows (factors
// 0/1.5 and 1/1.35, some fixed) near a resultant on either side of either
// centre or across it: the bound holds every variant, its variant reaches
// the largest where few rows are open, and it lies close above it there
// (second order: within 5 % for two light rows).
TEST(VariantBoundMath, ThePadsPressureBoundHoldsEveryVariant) {
  std::mt19937 random(29);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int round = 0; round < 2000; ++round) {
    const size_t k = round % 2 ? random() % 10 : 10 + random() % 3;
    PadPressureBox b;
    b.width = 1500.0 + 1500.0 * std::fabs(unit(random)), b.length = 1500.0 + 1500.0 * std::fabs(unit(random));
    const double spread = round % 3 == 0 ? 0.01 : 0.3;
    const double cB = spread * unit(random) * b.width / 2000.0, cL = spread * unit(random) * b.length / 2000.0;
    b.d0 = 150.0 + 300.0 * std::fabs(unit(random));
    b.mB0 = (cB - b.width / 2000.0) * b.d0, b.mL0 = (b.length / 2000.0 - cL) * b.d0;
    std::vector<double> lo(k), hi(k);
    for (size_t i = 0; i < k; ++i) {
      b.d.push_back((round % 4 == 0 ? 30.0 : 14.0) * (0.3 + std::fabs(unit(random))));
      b.mB.push_back((cB - b.width / 2000.0) * b.d.back() + 6.0 * unit(random));
      b.mL.push_back((b.length / 2000.0 - cL) * b.d.back() + 6.0 * unit(random));
      const unsigned kind = random() % 5;
      lo[i] = kind == 0 ? 1.0 : kind == 1 ? 0.7 : 0.0;
      hi[i] = kind == 0 ? 1.35 : kind == 1 ? 0.7 : 1.5;
    }
    double most = -std::numeric_limits<double>::infinity();
    BoundRange eB{1e9, -1e9}, eL{1e9, -1e9}, n{1e9, -1e9};
    std::vector<double> x(k);
    for (unsigned mask = 0; mask < (1u << k); ++mask) {
      for (size_t i = 0; i < k; ++i) x[i] = mask >> i & 1u ? hi[i] : lo[i];
      double q = 0, vB = 0, vL = 0, vn = 0;
      b.At(x, q, vB, vL, vn);
      most = std::max(most, q);
      eB = {std::min(eB.lo, vB), std::max(eB.hi, vB)}, eL = {std::min(eL.lo, vL), std::max(eL.hi, vL)};
      n = {std::min(n.lo, vn), std::max(n.hi, vn)};
    }
    std::vector<double> best;
    const double bound =
        MaxPadPressure(b.d0, b.d, b.mB0, b.mB, b.mL0, b.mL, lo, hi, b.width, b.length, eB, eL, n.lo, n.hi, &best);
    ASSERT_TRUE(std::isfinite(bound)) << round;
    EXPECT_GE(bound, most * (1 - 1e-12)) << round;
    ASSERT_EQ(best.size(), k) << round;
    size_t open = 0;
    for (size_t i = 0; i < k; ++i) open += hi[i] > lo[i];
    if (round % 4 != 0 && open <= 2 && (eB.lo >= 0 || eB.hi <= 0) && (eL.lo >= 0 || eL.hi <= 0)) {
      EXPECT_LT(bound, most * 1.05) << round;
      double q = 0, vB = 0, vL = 0, vn = 0;
      b.At(best, q, vB, vL, vn);
      EXPECT_GT(q, most * 0.99) << round;
    }
  }
}

}  // namespace
