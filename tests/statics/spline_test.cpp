/*
 * Checks a polynomial fit that takes n conditions, each a value or a slope at some x, and solves
 * for the n coefficients of a polynomial of degree n - 1. A parameterised test runs known
 * polynomials through Init, AddValue or AddSlope, Solve and then evaluation, and compares
 * coefficients, values and slopes. The remaining tests cover the status codes returned when that
 * order is broken, when the number of conditions is wrong, on a restart, and when the conditions
 * leave the polynomial undetermined.
 */
#include "engine/statics/spline.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// With slope set, y is the derivative at x; otherwise it is the value there.
struct Condition {
  bool slope;
  float x;
  float y;
};

// The coefficients need at least as many entries as there are conditions, because the test indexes
// them up to that count.
struct FitCase {
  const char* name;
  std::vector<Condition> conditions;
  std::vector<double> coefficients;  // a0, a1, ...
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase; failures then show the case's name instead of raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class SplineFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(SplineFit, RecoversTheCoefficientsOfAnExactPolynomial) {
  const FitCase& c = GetParam();
  const int n = static_cast<int>(c.conditions.size());
  CTvxSpline spline;
  ASSERT_EQ(spline.Init(n), CTvxSpline::kDone);
  for (const Condition& k : c.conditions) {
    ASSERT_EQ(k.slope ? spline.AddSlope(k.x, k.y) : spline.AddValue(k.x, k.y), CTvxSpline::kDone);
  }
  ASSERT_EQ(spline.Solve(), CTvxSpline::kDone);
  EXPECT_TRUE(spline.IsSolved());
  const CTvxMatrise& a = spline.GetCoefficients();
  // Stops the test before the loop below could read rows that do not exist.
  ASSERT_EQ(a.GetRows(), n);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(a.Element(i, 0), c.coefficients[i], 1e-9) << c.name << " a" << i;

  // Evaluation at a point between the conditions, against the polynomial
  // written out in double.
  const float x = 0.5f;
  // p holds x^i, which serves the value term i and the slope term of coefficient i + 1 alike; the
  // guard stops that look-ahead at the last coefficient. For 1 - 2x + 3x^2 + x^3 at 0.5 the sums
  // reach y = 0.875 and dy = 1.75.
  double y = 0.0, dy = 0.0, p = 1.0;
  for (int i = 0; i < n; ++i) {
    y += c.coefficients[i] * p;
    if (i + 1 < n) dy += (i + 1) * c.coefficients[i + 1] * p;
    p *= x;
  }
  float value = 0.0f, slope = 0.0f;
  ASSERT_EQ(spline.Evaluate(x, value), CTvxSpline::kDone);
  ASSERT_EQ(spline.EvaluateSlope(x, slope), CTvxSpline::kDone);
  EXPECT_NEAR(value, y, 1e-5) << c.name;
  EXPECT_NEAR(slope, dy, 1e-5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Polynomials, SplineFit,
    ::testing::Values(
        // y(0) = 0, y'(0) = 1, y(1) = 2 -> y = x + x^2
        FitCase{"parabola", {{false, 0, 0}, {true, 0, 1}, {false, 1, 2}}, {0, 1, 1}},
        // y = 1 - 2x + 3x^2 + x^3 through x = 0, 1, 2, -1: 1, 3, 17, 5
        FitCase{"cubic values", {{false, 0, 1}, {false, 1, 3}, {false, 2, 17}, {false, -1, 5}}, {1, -2, 3, 1}},
        // y = 2 + 4x^2 - x^4: y(0) = 2, y'(0) = 0, y(1) = 5, y'(1) = 4, y(2) = 2
        FitCase{"quartic mixed",
                {{false, 0, 2}, {true, 0, 0}, {false, 1, 5}, {true, 1, 4}, {false, 2, 2}},
                {2, 0, 4, 0, -1}},
        // y = 3 - x: one value and one slope away from the origin
        FitCase{"line", {{true, 4, -1}, {false, 2, 1}}, {3, -1}},
        // y = x^5 - x through x = 0, 1, -1, 2 and y'(0) = -1, y'(1) = 4
        FitCase{"six conditions",
                {{false, 0, 0}, {false, 1, 0}, {false, -1, 0}, {false, 2, 30}, {true, 0, -1}, {true, 1, 4}},
                {0, -1, 0, 0, 0, 1}}));

TEST(SplineEvaluation, ParabolaThroughValueAndSlopes) {
  CTvxSpline spline;
  spline.Init(3);
  spline.AddValue(0.0f, 0.0f);
  spline.AddSlope(0.0f, 1.0f);
  spline.AddValue(1.0f, 2.0f);
  ASSERT_EQ(spline.Solve(), CTvxSpline::kDone);
  float y = 0.0f, dy = 0.0f;
  spline.Evaluate(0.5f, y);
  spline.EvaluateSlope(0.5f, dy);
  EXPECT_FLOAT_EQ(y, 0.75f);  // 0.5 + 0.25
  EXPECT_FLOAT_EQ(dy, 2.0f);  // 1 + 2 * 0.5
  // Lies outside the conditions' range of 0 to 1: the same polynomial simply continues there.
  spline.Evaluate(-3.0f, y);
  EXPECT_FLOAT_EQ(y, 6.0f);  // -3 + 9
}

TEST(SplineStatus, OperationsBeforeInitAnswerOne) {
  CTvxSpline spline;
  float y = 5.0f;
  EXPECT_EQ(spline.AddValue(0, 0), CTvxSpline::kNotInitialised);
  EXPECT_EQ(spline.AddSlope(0, 0), CTvxSpline::kNotInitialised);
  EXPECT_EQ(spline.Solve(), CTvxSpline::kNotInitialised);
  EXPECT_EQ(spline.Evaluate(0, y), CTvxSpline::kNotInitialised);
  EXPECT_EQ(spline.EvaluateSlope(0, y), CTvxSpline::kNotInitialised);
  // A refused evaluation leaves the caller's output as it was.
  EXPECT_EQ(y, 5.0f);
  EXPECT_EQ(spline.Init(-3), CTvxSpline::kNotInitialised);
  EXPECT_EQ(spline.GetConditionCount(), -1);
}

TEST(SplineStatus, CollectsExactlyNConditions) {
  CTvxSpline spline;
  ASSERT_EQ(spline.Init(2), CTvxSpline::kDone);
  // A different count is refused while a fit is set up, and the count of 2 stays in force.
  EXPECT_EQ(spline.Init(3), CTvxSpline::kOtherSize);
  EXPECT_EQ(spline.GetConditionCount(), 2);
  EXPECT_EQ(spline.AddValue(0, 1), CTvxSpline::kDone);
  EXPECT_EQ(spline.Solve(), CTvxSpline::kIncomplete);
  float y = 5.0f;
  EXPECT_EQ(spline.Evaluate(0, y), CTvxSpline::kNotSolved);
  EXPECT_EQ(spline.EvaluateSlope(0, y), CTvxSpline::kNotSolved);
  EXPECT_EQ(y, 5.0f);
  EXPECT_EQ(spline.AddValue(1, 3), CTvxSpline::kDone);
  // The refused third condition does no harm: the solve that follows still uses the two accepted
  // values.
  EXPECT_EQ(spline.AddSlope(2, 0), CTvxSpline::kFull);
  EXPECT_EQ(spline.Solve(), CTvxSpline::kDone);
  EXPECT_EQ(spline.Evaluate(2, y), CTvxSpline::kDone);
  EXPECT_FLOAT_EQ(y, 5.0f);  // 1 + 2x
}

TEST(SplineStatus, SecondInitWithTheSameCountRestarts) {
  CTvxSpline spline;
  spline.Init(2);
  spline.AddValue(0, 1);
  spline.AddValue(1, 3);
  ASSERT_EQ(spline.Solve(), CTvxSpline::kDone);
  ASSERT_EQ(spline.Init(2), CTvxSpline::kDone);
  EXPECT_FALSE(spline.IsSolved());
  float y = 0.0f;
  EXPECT_EQ(spline.Evaluate(0, y), CTvxSpline::kNotSolved);
  EXPECT_EQ(spline.AddValue(0, 4), CTvxSpline::kDone);
  EXPECT_EQ(spline.AddValue(2, 0), CTvxSpline::kDone);
  ASSERT_EQ(spline.Solve(), CTvxSpline::kDone);
  spline.Evaluate(1, y);
  EXPECT_FLOAT_EQ(y, 2.0f);  // 4 - 2x
}

// For a line a + bx, two values at x = 1 both constrain a + b, and two slopes both constrain b
// alone, so in either case one unknown stays open although the count of conditions is right.
TEST(SplineStatus, ConditionsThatDoNotFixThePolynomialAreSingular) {
  // Two values at the same position.
  CTvxSpline twice;
  twice.Init(2);
  twice.AddValue(1, 1);
  twice.AddValue(1, 2);
  EXPECT_EQ(twice.Solve(), CTvxSpline::kSingular);
  EXPECT_FALSE(twice.IsSolved());
  float y = 0.0f;
  EXPECT_EQ(twice.Evaluate(0, y), CTvxSpline::kNotSolved);

  // Only slopes leave the constant term free.
  CTvxSpline slopes;
  slopes.Init(2);
  slopes.AddSlope(0, 1);
  slopes.AddSlope(1, 1);
  EXPECT_EQ(slopes.Solve(), CTvxSpline::kSingular);
}

}  // namespace
