/*
 * Checks the float geometry values: points, rectangles and lines, and the equations derived from
 * lines. An equation is either sloped, with slope and intercept on the y axis, or marked vertical,
 * in which case the intercept holds x. Lines that are nearly upright or nearly level are treated
 * as exactly so, and the perpendicular and offset functions have a separate result for each kind.
 */
#include <gtest/gtest.h>

#include "framework/graphics/geometry.h"

namespace {

TEST(TvxGeometry, ValuesCarryTheirRunTimeClass) {
  CTvxLine line(0, 0, 1, 1);
  // A line is a kind of rectangle here: both are held as two corner points, but only a line's
  // order of ends has a meaning.
  EXPECT_TRUE(line.IsKindOf(RUNTIME_CLASS(CTvxRect)));
  EXPECT_STREQ(line.GetRuntimeClass()->m_lpszClassName, "CTvxLine");
  CTvxPoint p(1.5f, -2.0f);
  CTvxPoint copy(p);
  EXPECT_EQ(copy.x, 1.5f);
  EXPECT_EQ(copy.y, -2.0f);
  EXPECT_STREQ(copy.GetRuntimeClass()->m_lpszClassName, "CTvxPoint");
}

TEST(TvxGeometry, NormalizeOrdersBothAxes) {
  // Each axis is ordered separately: here only x is swapped, in the second rectangle only y, so a
  // corner may be mixed from both points.
  CTvxRect r(5, 1, 2, 7);
  r.Normalize();
  EXPECT_EQ(r.first, CTvxPoint(2, 1));
  EXPECT_EQ(r.second, CTvxPoint(5, 7));
  CTvxRect s(1, 9, 4, 3);
  s.Normalize();
  EXPECT_EQ(s.first, CTvxPoint(1, 3));
  EXPECT_EQ(s.second, CTvxPoint(4, 9));
}

TEST(TvxGeometry, LengthIsEuclidean) {
  EXPECT_FLOAT_EQ(CTvxLine(1, 2, 4, 6).Length(), 5.0f);
  EXPECT_FLOAT_EQ(CTvxLine(3, 3, 3, 3).Length(), 0.0f);
}

// One line from (x1, y1) to (x2, y2) with its expected equation; when vertical is 1, intercept is
// an x and slope stays 0.
struct SlopeCase {
  float x1, y1, x2, y2;
  int vertical;
  float slope, intercept;
};

class TvxLineSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(TvxLineSlope, ClassifiesAndSolves) {
  const SlopeCase& c = GetParam();
  // The intercept comes from the start point: for (1, 1) to (3, 5) the slope is 4 / 2 = 2 and the
  // intercept 1 - 2 * 1 = -1.
  const CTvxLineEquation eq = CTvxLine(c.x1, c.y1, c.x2, c.y2).GetSlope();
  EXPECT_EQ(eq.vertical, c.vertical);
  EXPECT_FLOAT_EQ(eq.slope, c.slope);
  EXPECT_FLOAT_EQ(eq.intercept, c.intercept);
}

INSTANTIATE_TEST_SUITE_P(Cases, TvxLineSlope,
                         ::testing::Values(
                             // |dx| * 100 equals |dy|: not below it, so the line is sloped.
                             SlopeCase{0, 0, 1, 100, 0, 100.0f, 0.0f},
                             SlopeCase{0, 0, 1, 101, 1, 0.0f, 0.0f},    // steep enough to count as vertical
                             SlopeCase{0, 0, 101, 1, 0, 0.0f, 0.0f},    // flat enough to count as horizontal
                             SlopeCase{2, 5, 2, 9, 1, 0.0f, 2.0f},      // exactly vertical: intercept is x
                             SlopeCase{1, 1, 3, 5, 0, 2.0f, -1.0f},     // y = 2x - 1
                             SlopeCase{1, 3, 201, 4, 0, 0.0f, 3.0f}));  // horizontal keeps the start's y

TEST(TvxGeometry, PerpendicularOfEachKind) {
  // The result passes through the given point with slope -1 / 2. Vertical and level lines have no
  // such reciprocal to use, so they simply change into each other.
  const CTvxLineEquation sloped = CTvxLine(1, 1, 3, 5).GetPerpendicular(CTvxPoint(3, 5));
  EXPECT_EQ(sloped.vertical, 0);
  EXPECT_FLOAT_EQ(sloped.slope, -0.5f);
  EXPECT_FLOAT_EQ(sloped.intercept, 6.5f);  // 5 - 3 * (-0.5)

  const CTvxLineEquation ofVertical = CTvxLine(2, 0, 2, 10).GetPerpendicular(CTvxPoint(4, 7));
  EXPECT_EQ(ofVertical.vertical, 0);
  EXPECT_FLOAT_EQ(ofVertical.slope, 0.0f);
  EXPECT_FLOAT_EQ(ofVertical.intercept, 7.0f);

  const CTvxLineEquation ofHorizontal = CTvxLine(0, 3, 10, 3).GetPerpendicular(CTvxPoint(4, 7));
  EXPECT_EQ(ofHorizontal.vertical, 1);
  EXPECT_FLOAT_EQ(ofHorizontal.intercept, 4.0f);
}

TEST(TvxGeometry, PointAtDistanceFromEitherEnd) {
  const CTvxLine line(0, 0, 3, 4);  // length 5
  // One fifth of the way, so (3 / 5, 4 / 5); from the far end the same step is taken off (3, 4).
  const CTvxPoint a = line.PointAtDistance(1.0f, true);
  EXPECT_FLOAT_EQ(a.x, 0.6f);
  EXPECT_FLOAT_EQ(a.y, 0.8f);
  const CTvxPoint b = line.PointAtDistance(1.0f, false);
  EXPECT_FLOAT_EQ(b.x, 2.4f);
  EXPECT_FLOAT_EQ(b.y, 3.2f);
  // Distances are not cut off at the end: 10 is twice the length and gives twice the end point.
  const CTvxPoint beyond = line.PointAtDistance(10.0f, true);
  EXPECT_FLOAT_EQ(beyond.x, 6.0f);
  EXPECT_FLOAT_EQ(beyond.y, 8.0f);
}

TEST(TvxGeometry, PointAtDistanceOnZeroLengthIsTheEndItself) {
  // There is no direction to follow, and dividing by the length of 0 would not give a usable
  // point.
  const CTvxLine line(2, 7, 2, 7);
  EXPECT_EQ(line.PointAtDistance(3.0f, true), CTvxPoint(2, 7));
  EXPECT_EQ(line.PointAtDistance(3.0f, false), CTvxPoint(2, 7));
}

TEST(TvxGeometry, OffsetAlongEachKindOfLine) {
  CTvxLineEquation vertical;
  vertical.vertical = 1;
  // On a vertical line the distance goes wholly into y, on a level one wholly into x, with its
  // sign kept.
  EXPECT_EQ(CTvxLine::OffsetAlong(vertical, CTvxPoint(1, 2), 3.0f), CTvxPoint(1, 5));

  CTvxLineEquation horizontal;  // slope 0, not vertical
  EXPECT_EQ(CTvxLine::OffsetAlong(horizontal, CTvxPoint(1, 2), -3.0f), CTvxPoint(-2, 2));

  // Slope 0.75 through the origin: a 3-4-5 triangle, so 5 along is (4, 3).
  CTvxLineEquation sloped;
  sloped.slope = 0.75f;
  // The step in x is 5 / sqrt(1 + 0.75 * 0.75) = 5 / 1.25 = 4, and y follows as 4 * 0.75 = 3. The
  // sign of the distance picks the direction along x.
  const CTvxPoint up = CTvxLine::OffsetAlong(sloped, CTvxPoint(0, 0), 5.0f);
  EXPECT_FLOAT_EQ(up.x, 4.0f);
  EXPECT_FLOAT_EQ(up.y, 3.0f);
  const CTvxPoint down = CTvxLine::OffsetAlong(sloped, CTvxPoint(0, 0), -5.0f);
  EXPECT_FLOAT_EQ(down.x, -4.0f);
  EXPECT_FLOAT_EQ(down.y, -3.0f);
}

}  // namespace
