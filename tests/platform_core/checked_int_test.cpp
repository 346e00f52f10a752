// The one float-to-int conversion of drawing and export code: defined for any
// value, truncating or rounding halves upward as TvxRound does, held within
// its limit.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "platform/core/checked_int.h"

TEST(CheckedInt, EveryValueGivesADefinedWholeNumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  constexpr int L = kTvxCheckedIntLimit;
  struct Case {
    double value;
    int truncated, rounded;
  };
  const Case cases[] = {
      {0.0, 0, 0},
      {2.7, 2, 3},
      {-2.7, -2, -3},
      {2.5, 2, 3},
      {-2.5, -2, -2},
      {0.49, 0, 0},
      {1e6 + 0.5, 1000000, 1000001},
      {nan, 0, 0},
      {inf, L, L},
      {-inf, -L, -L},
      {1e30, L, L},
      {-3e9, -L, -L},
      {L + 0.4, L, L},
      {-(L + 0.4), -L, -L},
      {L - 1.0, L - 1, L - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TvxCheckedInt(c.value), c.truncated) << c.value;
    EXPECT_EQ(TvxCheckedInt(c.value, TvxIntRounding::Round), c.rounded) << c.value;
  }
  // A limit of its own: the whole int range.
  EXPECT_EQ(TvxCheckedInt(3e9, TvxIntRounding::Truncate, INT_MAX), INT_MAX);
  EXPECT_EQ(TvxCheckedInt(-3e9, TvxIntRounding::Truncate, INT_MAX), -INT_MAX);
  // Room for what drawing code does next with two coordinates.
  EXPECT_LT(2LL * L + 1, static_cast<long long>(INT_MAX));
}
