/*
 * Checks the matrix class on small matrices whose results are worked by hand, known in closed form
 * or multiplied back to the identity. Most tests build operands with Make, run one operation and
 * pass the result to ExpectNear, which compares the sizes before the elements; a tolerance of 0
 * there demands exact equality. Comparison and determinant cases are tables fed through
 * parameterised suites. Failure paths are tested as closely as successes: the returned code must
 * be right, and where the target was filled beforehand it must keep its contents.
 */
#include "engine/statics/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace {

// The first row fixes the column count, so later rows must not be longer: j follows each row's own
// length and is not checked against c. A shorter row leaves zeros at its end.
CTvxMatrise Make(std::initializer_list<std::initializer_list<double>> rows) {
  const int r = static_cast<int>(rows.size());
  // An empty list has no first row to look at, so the size is taken as 0 without touching begin().
  const int c = r ? static_cast<int>(rows.begin()->size()) : 0;
  CTvxMatrise m(r, c);
  int i = 0;
  for (const auto& row : rows) {
    int j = 0;
    for (double v : row) m.Element(i, j++) = v;
    ++i;
  }
  return m;
}

// Writes the diagonal only and relies on a new matrix being zero everywhere else.
CTvxMatrise Identity(int n) {
  CTvxMatrise m(n, n);
  for (int i = 0; i < n; ++i) m.Element(i, i) = 1.0;
  return m;
}

// The tolerance is relative for expected values above 1 in magnitude and absolute below that. With
// relTol 1e-9, an expected -4200 may be off by 4.2e-6, an expected 0.5 or 0 by 1e-9.
void ExpectNear(const CTvxMatrise& actual, const CTvxMatrise& expected, double relTol) {
  // A failed ASSERT leaves this helper before the loop can read elements that actual does not
  // have. It does not stop the calling test, which carries on after the call.
  ASSERT_EQ(actual.GetRows(), expected.GetRows());
  ASSERT_EQ(actual.GetColumns(), expected.GetColumns());
  for (int i = 0; i < expected.GetRows(); ++i) {
    for (int j = 0; j < expected.GetColumns(); ++j) {
      const double e = expected.Element(i, j);
      const double tol = relTol * (std::fabs(e) > 1.0 ? std::fabs(e) : 1.0);
      EXPECT_NEAR(actual.Element(i, j), e, tol) << "element (" << i << ", " << j << ")";
    }
  }
}

// ---- sizing and element access

TEST(MatrixSizing, NewMatricesAreZeroAndResizingClearsThem) {
  CTvxMatrise empty;
  EXPECT_EQ(empty.GetRows(), 0);
  EXPECT_EQ(empty.GetColumns(), 0);

  CTvxMatrise m(2, 3);
  EXPECT_EQ(m.GetRows(), 2);
  EXPECT_EQ(m.GetColumns(), 3);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.Element(i, j), 0.0);

  // The 5 lies outside the 1x2 size set next, so it is the later growth to 3x3 that would reveal
  // it if shrinking merely hid old values.
  m.Element(1, 2) = 5.0;
  EXPECT_TRUE(m.SetSize(1, 2));
  EXPECT_EQ(m.Element(0, 0), 0.0);
  EXPECT_EQ(m.Element(0, 1), 0.0);
  // Growing again after shrinking must not bring old values back.
  m.Element(0, 1) = 3.0;
  EXPECT_TRUE(m.SetSize(3, 3));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m.Element(i, j), 0.0);
  // Size zero is a valid request and reports success, not failure.
  EXPECT_TRUE(m.SetSize(0, 0));
  EXPECT_EQ(m.GetRows(), 0);
}

// Each dimension is clamped on its own: -3 by 4 becomes 0 by 4, so the valid dimension is kept
// although the matrix holds no elements.
TEST(MatrixSizing, NegativeSizesCountAsZero) {
  CTvxMatrise m(2, 2);
  EXPECT_TRUE(m.SetSize(-3, 4));
  EXPECT_EQ(m.GetRows(), 0);
  EXPECT_EQ(m.GetColumns(), 4);
  const CTvxMatrise n(5, -1);
  EXPECT_EQ(n.GetRows(), 5);
  EXPECT_EQ(n.GetColumns(), 0);
}

// Covering takes the larger value of each dimension separately: 2x5 and 4x1 give 4x5, a size that
// neither operand has.
TEST(MatrixSizing, CoverAndLikeTakeTheOperandSizes) {
  CTvxMatrise a(2, 5), b(4, 1), m;
  EXPECT_TRUE(m.SetSizeToCover(a, b));
  EXPECT_EQ(m.GetRows(), 4);
  EXPECT_EQ(m.GetColumns(), 5);
  EXPECT_TRUE(m.SetSizeLike(b));
  EXPECT_EQ(m.GetRows(), 4);
  EXPECT_EQ(m.GetColumns(), 1);
}

// The steps build on one another, so each expected matrix also carries the effects of the earlier
// calls.
TEST(MatrixElements, RowAndColumnOperationsTouchOnlyTheirLine) {
  CTvxMatrise m = Make({{1, 2, 3}, {4, 5, 6}});
  m.ScaleRow(1, -2.0);
  ExpectNear(m, Make({{1, 2, 3}, {-8, -10, -12}}), 0.0);
  m.ZeroColumn(1);
  ExpectNear(m, Make({{1, 0, 3}, {-8, 0, -12}}), 0.0);
  m.ZeroRow(0);
  ExpectNear(m, Make({{0, 0, 0}, {-8, 0, -12}}), 0.0);
  m.Zero();
  // Comparing with a new 2x3 matrix also proves that Zero keeps the size.
  ExpectNear(m, CTvxMatrise(2, 3), 0.0);
}

TEST(MatrixElements, CopiesAreIndependent) {
  CTvxMatrise a = Make({{1, 2}, {3, 4}});
  CTvxMatrise b(a);
  // Starts larger than the source, so the size checks below show that assignment takes over the
  // source's size.
  CTvxMatrise c(5, 5);
  c = a;
  // Changed after both copies were made: shared storage would show the 9 in b or c. The later Copy
  // into d does see it.
  a.Element(0, 0) = 9.0;
  EXPECT_EQ(b.Element(0, 0), 1.0);
  EXPECT_EQ(c.Element(0, 0), 1.0);
  EXPECT_EQ(c.GetRows(), 2);
  EXPECT_EQ(c.GetColumns(), 2);
  CTvxMatrise d;
  EXPECT_TRUE(d.Copy(a));
  ExpectNear(d, Make({{9, 2}, {3, 4}}), 0.0);
}

// ---- sums, products and blocks

TEST(MatrixArithmetic, SumsAndDifferencesAreElementWise) {
  const CTvxMatrise a = Make({{1, 2}, {3, 4}});
  const CTvxMatrise b = Make({{10, 20}, {30, 40}});
  CTvxMatrise m;
  EXPECT_TRUE(m.SetSum(a, b));
  ExpectNear(m, Make({{11, 22}, {33, 44}}), 0.0);
  EXPECT_TRUE(m.SetDifference(a, b));
  ExpectNear(m, Make({{-9, -18}, {-27, -36}}), 0.0);
  ExpectNear(a + b, Make({{11, 22}, {33, 44}}), 0.0);
}

// The result takes the covering size 2x3, and b counts as zero beyond its single element: 1 - 10 =
// -9, while the other five elements of a pass through unchanged.
TEST(MatrixArithmetic, ASmallerOperandCountsZeroOutsideItsSize) {
  const CTvxMatrise a = Make({{1, 2, 3}, {4, 5, 6}});
  const CTvxMatrise b = Make({{10}});
  CTvxMatrise m;
  EXPECT_TRUE(m.SetDifference(a, b));
  ExpectNear(m, Make({{-9, 2, 3}, {4, 5, 6}}), 0.0);
}

TEST(MatrixArithmetic, OperandsMayBeTheTargetItself) {
  CTvxMatrise a = Make({{1, 2}, {3, 4}});
  const CTvxMatrise b = Make({{5, 6}, {7, 8}});
  EXPECT_TRUE(a.SetSum(a, b));
  ExpectNear(a, Make({{6, 8}, {10, 12}}), 0.0);
  a = Make({{1, 2}, {3, 4}});
  // The product needs the old elements until the end. Written straight into a, the first element
  // would become 19 and the next 19*6 + 2*8 = 130 instead of 1*6 + 2*8 = 22.
  EXPECT_TRUE(a.SetProduct(a, b));
  ExpectNear(a, Make({{19, 22}, {43, 50}}), 0.0);
  a = Make({{1, 2}, {3, 4}});
  EXPECT_TRUE(a.SetProduct(a, a));
  ExpectNear(a, Make({{7, 10}, {15, 22}}), 0.0);
}

TEST(MatrixArithmetic, ProductsFollowRowByColumn) {
  CTvxMatrise m;
  EXPECT_TRUE(m.SetProduct(Make({{1, 2}, {3, 4}}), Make({{5, 6}, {7, 8}})));
  ExpectNear(m, Make({{19, 22}, {43, 50}}), 0.0);
  // 2x3 times 3x1: (1*7 + 2*8 + 3*9, 4*7 + 5*8 + 6*9)
  ExpectNear(Make({{1, 2, 3}, {4, 5, 6}}) * Make({{7}, {8}, {9}}), Make({{50}, {122}}), 0.0);
}

TEST(MatrixArithmetic, ProductAccumulatesBeyondDoublePrecision) {
  // 1e16 + 1 - 1e16 is 0 in double arithmetic but 1 with a wider accumulator.
  CTvxMatrise m;
  // Doubles near 1e16 lie 2 apart, so adding 1 is a tie that rounds back to 1e16 and the middle
  // term is lost.
  ASSERT_TRUE(m.SetProduct(Make({{1e16, 1, -1e16}}), Make({{1}, {1}, {1}})));
  EXPECT_EQ(m.Element(0, 0), 1.0);
}

// SetProduct reports the mismatch by returning false and leaves the target as it was. The operator
// has no status to return, so its caller has to recognise the refusal by the empty result.
TEST(MatrixArithmetic, ProductOfMismatchedSizesIsRefused) {
  CTvxMatrise m = Make({{3}});
  EXPECT_FALSE(m.SetProduct(Make({{1, 2}}), Make({{1, 2}})));
  ExpectNear(m, Make({{3}}), 0.0);
  const CTvxMatrise product = Make({{1, 2}}) * Make({{1, 2, 3}});
  EXPECT_EQ(product.GetRows(), 0);
}

TEST(MatrixArithmetic, AddBlockAddsAtTheOffsetOrRefusesWhatDoesNotFit) {
  CTvxMatrise m(3, 4);
  // A value already in place tells adding from overwriting: the block's 1 must give 2 here.
  m.Element(1, 2) = 1.0;
  const CTvxMatrise block = Make({{1, 2}, {3, 4}});
  EXPECT_TRUE(m.AddBlock(1, 2, block));
  ExpectNear(m, Make({{0, 0, 0, 0}, {0, 0, 2, 2}, {0, 0, 3, 4}}), 0.0);

  const CTvxMatrise before(m);
  EXPECT_FALSE(m.AddBlock(2, 2, block));  // one row too many
  EXPECT_FALSE(m.AddBlock(1, 3, block));  // one column too many
  EXPECT_FALSE(m.AddBlock(-1, 0, block));
  ExpectNear(m, before, 0.0);

  // The matrix is both source and target, and at offset 0, 0 it just fits into itself.
  EXPECT_TRUE(m.AddBlock(0, 0, m));  // doubles every element
  ExpectNear(m, Make({{0, 0, 0, 0}, {0, 0, 4, 4}, {0, 0, 6, 8}}), 0.0);
}

// ---- comparison

struct EqualCase {
  double a;
  double b;
  bool equal;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// EqualCase.
void PrintTo(const EqualCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class MatrixIsEqual : public ::testing::TestWithParam<EqualCase> {};

// Both orders are compared because the result must not depend on which matrix is asked.
TEST_P(MatrixIsEqual, ComparesSignedValuesWithinTolerance) {
  const EqualCase& c = GetParam();
  EXPECT_EQ(Make({{c.a}}).IsEqual(Make({{c.b}})), c.equal);
  EXPECT_EQ(Make({{c.b}}).IsEqual(Make({{c.a}})), c.equal);
}

// Meeting either tolerance is enough. 1e7 and 1e7 + 5e-4 miss the absolute 1e-6 but lie within
// 1e-10 * 1e7 = 1e-3; 1e-7 and 9e-7 differ ninefold, yet by only 8e-7.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixIsEqual,
    ::testing::Values(EqualCase{1, -1, false},                                // the sign counts
                      EqualCase{-2, -2, true}, EqualCase{5e-7, -4e-7, true},  // both within 1e-6 of each other
                      EqualCase{1, 1.0000005, true},                          // within the absolute 1e-6
                      EqualCase{1, 1.000002, false}, EqualCase{1e7, 1e7 + 5e-4, true},  // within 1e-10 relative
                      EqualCase{1e7, 1e7 + 0.5, false}, EqualCase{1e-7, 9e-7, true}, EqualCase{0, 2e-6, false}));

// Both matrices hold two zeros, so the shape alone makes them unequal. Two empty matrices are
// equal.
TEST(MatrixIsEqualSizes, DifferentSizesAreNeverEqual) {
  EXPECT_FALSE(CTvxMatrise(2, 1).IsEqual(CTvxMatrise(1, 2)));
  EXPECT_TRUE(CTvxMatrise(0, 0).IsEqual(CTvxMatrise()));
}

// ---- determinant

struct DeterminantCase {
  const char* name;
  CTvxMatrise m;
  double det;
};

void PrintTo(const DeterminantCase& c, std::ostream* os) { *os << c.name; }

class MatrixDeterminant : public ::testing::TestWithParam<DeterminantCase> {};

// EXPECT_DOUBLE_EQ allows four units in the last place. For an expected 0 that leaves practically
// no room, so the singular cases must cancel completely.
TEST_P(MatrixDeterminant, MatchesTheHandWorkedValue) {
  EXPECT_DOUBLE_EQ(GetParam().m.Determinant(), GetParam().det) << GetParam().name;
}

// A matrix that is not square yields 0 and no error, so a caller cannot tell it from a singular
// one by the value alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixDeterminant,
    ::testing::Values(DeterminantCase{"1x1", Make({{5}}), 5},
                      // 3*6 - 8*4
                      DeterminantCase{"2x2", Make({{3, 8}, {4, 6}}), -14},
                      // 6(-2*7 - 5*8) - 1(4*7 - 5*2) + 1(4*8 + 2*2) = -324 - 18 + 36
                      DeterminantCase{"3x3", Make({{6, 1, 1}, {4, -2, 5}, {2, 8, 7}}), -306},
                      // 0(0*8 + 9) - 1(8 - 12) + 2(-3 - 0) = 4 - 6
                      DeterminantCase{"3x3 zero pivot", Make({{0, 1, 2}, {1, 0, 3}, {4, -3, 8}}), -2},
                      // rows in arithmetic progression are dependent
                      DeterminantCase{"singular", Make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), 0},
                      DeterminantCase{"zero row", Make({{1, 2, 3}, {0, 0, 0}, {7, 8, 9}}), 0},
                      // upper triangular: product of the diagonal
                      DeterminantCase{"4x4 triangular",
                                      Make({{2, 1, 7, 3}, {0, 3, 5, 1}, {0, 0, -1, 4}, {0, 0, 0, 0.5}}), -3},
                      // a minor whose column holds nothing above 1e-30 counts 0
                      DeterminantCase{"negligible column", Make({{1, 0, 0}, {0, 1e-31, 0}, {0, 0, 1}}), 0},
                      DeterminantCase{"not square", Make({{1, 2, 3}, {4, 5, 6}}), 0}));

// ---- cofactor inverse

TEST(MatrixCofactorInverse, InvertsA2x2ByHand) {
  // det = 4*6 - 7*2 = 10; inverse = [[6, -7], [-2, 4]] / 10
  int status = -1;
  // The status starts at -1 so that the 0 expected below must have been written by the call.
  const CTvxMatrise inv = Make({{4, 7}, {2, 6}}).InvertByCofactors(status);
  EXPECT_EQ(status, 0);
  ExpectNear(inv, Make({{0.6, -0.7}, {-0.2, 0.4}}), 1e-15);
}

// The second matrix has a zero in its top left corner, and the sizes run from 3 to 6. Both a * inv
// and inv * a are checked.
TEST(MatrixCofactorInverse, MultipliesBackToIdentity) {
  const std::vector<CTvxMatrise> cases = {
      Make({{6, 1, 1}, {4, -2, 5}, {2, 8, 7}}),
      Make({{0, 1, 2}, {1, 0, 3}, {4, -3, 8}}),
      Make({{2, -1, 0, 3}, {1, 4, 2, 0}, {0, 5, 1, -2}, {3, 0, 2, 1}}),
      Make({{1, 2, 0, 0, 1, 3},
            {0, 1, 4, 2, 0, 1},
            {3, 0, 1, 0, 2, 0},
            {1, 1, 0, 5, 0, 2},
            {0, 2, 1, 0, 3, 1},
            {2, 0, 0, 1, 1, 4}}),
  };
  for (const CTvxMatrise& a : cases) {
    int status = -1;
    const CTvxMatrise inv = a.InvertByCofactors(status);
    // A failed inversion returns an empty matrix, which would make the products below meaningless.
    ASSERT_EQ(status, 0);
    const int n = a.GetRows();
    ExpectNear(a * inv, Identity(n), 1e-12);
    ExpectNear(inv * a, Identity(n), 1e-12);
  }
}

TEST(MatrixCofactorInverse, IllConditionedHilbertMatrixMatchesItsIntegerInverse) {
  // The 4x4 Hilbert matrix 1/(i+j+1) has the integer inverse below; its
  // condition number of about 1.5e4 costs some digits.
  CTvxMatrise h(4, 4);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) h.Element(i, j) = 1.0 / (i + j + 1);
  int status = -1;
  const CTvxMatrise inv = h.InvertByCofactors(status);
  ASSERT_EQ(status, 0);
  // The tolerance is wider than the 1e-12 used above to leave room for the lost digits: the
  // element 6480 may be off by about 6.5e-6.
  ExpectNear(
      inv,
      Make({{16, -120, 240, -140}, {-120, 1200, -2700, 1680}, {240, -2700, 6480, -4200}, {-140, 1680, -4200, 2800}}),
      1e-9);
}

TEST(MatrixCofactorInverse, SingularOrNonSquareGivesStatusSixAndAnEmptyMatrix) {
  // In turn: dependent rows, a second row twice the first, a matrix that is not square, and an
  // empty one. The braced list lives as long as the loop, so the reference stays valid.
  for (const CTvxMatrise& a :
       {Make({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), Make({{1, 2}, {2, 4}}), Make({{1, 2, 3}, {4, 5, 6}}), CTvxMatrise()}) {
    // Starts at the success value, so a call that left the status alone would fail the test.
    int status = 0;
    const CTvxMatrise inv = a.InvertByCofactors(status);
    EXPECT_EQ(status, CTvxMatrise::kCofactorSingular);
    EXPECT_EQ(inv.GetRows(), 0);
    EXPECT_EQ(inv.GetColumns(), 0);
  }
}

// ---- tridiagonal inverse

TEST(MatrixTridiagonalInverse, InvertsTheSecondDifferenceMatrix) {
  // [[2,-1,0],[-1,2,-1],[0,-1,2]]^-1 = [[3,2,1],[2,4,2],[1,2,3]] / 4
  const CTvxMatrise a = Make({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}});
  // Unlike the cofactor inverse, this one writes into a matrix the caller has already sized to
  // match; a target of another size is refused.
  CTvxMatrise inv(3, 3);
  ASSERT_EQ(a.InvertTridiagonal(inv), CTvxMatrise::kInvertDone);
  ExpectNear(inv, Make({{0.75, 0.5, 0.25}, {0.5, 1.0, 0.5}, {0.25, 0.5, 0.75}}), 1e-14);
}

TEST(MatrixTridiagonalInverse, OneByOne) {
  CTvxMatrise inv(1, 1);
  ASSERT_EQ(Make({{4}}).InvertTridiagonal(inv), CTvxMatrise::kInvertDone);
  EXPECT_EQ(inv.Element(0, 0), 0.25);
  inv.Element(0, 0) = 7.0;
  // The pivot need not be exactly zero to be rejected: 1e-151 already counts as zero.
  EXPECT_EQ(Make({{1e-151}}).InvertTridiagonal(inv), CTvxMatrise::kInvertZeroPivot);
  EXPECT_EQ(inv.Element(0, 0), 7.0);  // untouched on failure
}

TEST(MatrixTridiagonalInverse, MemberFlexibilityInvertsToTheStiffness) {
  // L = 5000 mm, EI = 2e12 Nmm2: f11 = L/(3EI), f12 = -L/(6EI); the stiffness
  // is (EI/L) [[4, 2], [2, 4]] with EI/L = 4e8.
  const double L = 5000.0, EI = 2e12;
  // The elements are below 1e-9 and must still pass as pivots. The determinant is (1/9 - 1/36)
  // (L/EI)^2 = (L/EI)^2 / 12, so the diagonal of the inverse is (1/3) * 12 * EI/L = 4 EI/L =
  // 1.6e9.
  const CTvxMatrise flexibility = Make({{L / (3 * EI), -L / (6 * EI)}, {-L / (6 * EI), L / (3 * EI)}});
  CTvxMatrise stiffness(2, 2);
  ASSERT_EQ(flexibility.InvertTridiagonal(stiffness), CTvxMatrise::kInvertDone);
  ExpectNear(stiffness, Make({{1.6e9, 8e8}, {8e8, 1.6e9}}), 1e-12);
}

TEST(MatrixTridiagonalInverse, LargerSystemMultipliesBackToIdentity) {
  const int n = 8;
  CTvxMatrise a(n, n);
  for (int i = 0; i < n; ++i) {
    // The diagonal runs from 4 to 11 and outweighs the off-diagonal elements of its row, so no
    // pivot vanishes. The band is unsymmetric and contains a zero on either side: above the
    // diagonal at i = 6, below it at i = 2.
    a.Element(i, i) = 4.0 + i;
    if (i + 1 < n) {
      a.Element(i, i + 1) = 1.5 - 0.25 * i;
      a.Element(i + 1, i) = -1.0 + 0.5 * i;
    }
  }
  CTvxMatrise inv(n, n);
  ASSERT_EQ(a.InvertTridiagonal(inv), CTvxMatrise::kInvertDone);
  ExpectNear(a * inv, Identity(n), 1e-12);
  ExpectNear(inv * a, Identity(n), 1e-12);
}

TEST(MatrixTridiagonalInverse, ZeroPivotDuringEliminationGivesCodeOne) {
  // After the first step row 1 becomes [0, 0, 1]: its pivot is zero.
  const CTvxMatrise a = Make({{1, 1, 0}, {1, 1, 1}, {0, 1, 1}});
  CTvxMatrise inv = Make({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}});
  // The matrix itself is regular, with determinant -1. It is refused because the elimination does
  // not exchange rows to find another pivot.
  EXPECT_EQ(a.InvertTridiagonal(inv), CTvxMatrise::kInvertZeroPivot);
  ExpectNear(inv, Make({{7, 7, 7}, {7, 7, 7}, {7, 7, 7}}), 0.0);
}

TEST(MatrixTridiagonalInverse, OutOfRatioEliminationGivesCodeTwo) {
  CTvxMatrise inv(2, 2);
  // Below the diagonal 1e11 times the diagonal: the forward step is refused.
  EXPECT_EQ(Make({{1, 1}, {1e11, 1}}).InvertTridiagonal(inv), CTvxMatrise::kInvertRatioFailed);
  // Above the diagonal 1e-11 times it: the backward step is refused.
  EXPECT_EQ(Make({{1, 1e-11}, {1, 1}}).InvertTridiagonal(inv), CTvxMatrise::kInvertRatioFailed);
  // A ratio of exactly 1e10 still passes.
  EXPECT_EQ(Make({{1, 0}, {1e10, 1}}).InvertTridiagonal(inv), CTvxMatrise::kInvertDone);
  // The zero above the diagonal passes although 1e-11 was refused: only a nonzero element can be
  // too small. At -1e10 the tolerance amounts to 1e-5.
  ExpectNear(inv, Make({{1, 0}, {-1e10, 1}}), 1e-15);
}

TEST(MatrixTridiagonalInverse, RefusesShapesItCannotInvert) {
  CTvxMatrise inv(3, 3);
  EXPECT_EQ(Make({{1, 2, 3}, {4, 5, 6}}).InvertTridiagonal(inv), CTvxMatrise::kInvertBadShape);
  // The 3x3 matrix below was inverted in an earlier test, so the 2x2 target is the only reason for
  // this refusal.
  CTvxMatrise small(2, 2);
  EXPECT_EQ(Make({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}).InvertTridiagonal(small), CTvxMatrise::kInvertBadShape);
  // An element outside the band would be left standing: refused, not a wrong inverse.
  EXPECT_EQ(Make({{2, -1, 1}, {-1, 2, -1}, {0, -1, 2}}).InvertTridiagonal(inv), CTvxMatrise::kInvertBadShape);
}

}  // namespace
