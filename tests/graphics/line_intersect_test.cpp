// Where two drawing lines meet and where the point lies on each segment.
#include <gtest/gtest.h>

#include "framework/graphics/geometry.h"

namespace {

TEST(LineIntersect, ThePointAndItsPositionOnEachSegment) {
  struct Case {
    const char* name;
    CTvxLine a, b;
    int code, other;
    float x, y;
  };
  const Case cases[] = {
      // The diagonals of a square cross in the middle of both.
      {"crossing", CTvxLine(0, 0, 10, 10), CTvxLine(0, 10, 10, 0), 0, 0, 5, 5},
      // The second line's crossing lies beyond the end of the first.
      {"beyond", CTvxLine(0, 0, 4, 4), CTvxLine(0, 10, 10, 0), 1, 0, 5, 5},
      // ... and before the start of the second.
      {"before", CTvxLine(0, 0, 10, 10), CTvxLine(7, 3, 9, 1), 0, -1, 5, 5},
      // A vertical edge (measured along y) and a sloping line.
      {"vertical", CTvxLine(10, 10, 10, 0), CTvxLine(0, 0, 20, 10), 0, 0, 10, 5},
      // Its rise exceeds 100 times its run: taken as the vertical x = 0.
      {"steep", CTvxLine(0, 0, 1, 150), CTvxLine(-5, 20, 5, 20), 0, 0, 0, 20},
      // Its run exceeds 100 times its rise: taken as the horizontal y = 0.
      {"flat", CTvxLine(0, 0, 150, 1), CTvxLine(30, -5, 30, 5), 0, 0, 30, 0},
  };
  for (const Case& c : cases) {
    float x = -1, y = -1;
    int other = 9;
    EXPECT_EQ(c.a.Intersect(c.b, x, y, other), c.code) << c.name;
    EXPECT_EQ(other, c.other) << c.name;
    EXPECT_NEAR(x, c.x, 1e-4) << c.name;
    EXPECT_NEAR(y, c.y, 1e-4) << c.name;
  }
}

TEST(LineIntersect, ParallelLinesMeetNowhere) {
  float x = -1, y = -1;
  int other = 0;
  EXPECT_EQ(CTvxLine(0, 0, 10, 5).Intersect(CTvxLine(0, 1, 10, 6), x, y, other), 2);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(CTvxLine(3, 0, 3, 5).Intersect(CTvxLine(4, 0, 4, 5), x, y, other), 2);
  EXPECT_EQ(other, 2);
}

}  // namespace
