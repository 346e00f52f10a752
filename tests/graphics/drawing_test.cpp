/*
 * Exercises the drawing base class through a mock whose surface operations are replaced, so that
 * only the shared logic runs: default attributes, the bounding box, coordinate conversion, and the
 * breaking down of composite shapes into simpler calls. Tests of stored state use a NiceMock,
 * which ignores calls without expectations. Tests of drawing output use a StrictMock, where an
 * extra call fails as surely as a missing one. The quarter-circle cases share the centre (10, 20)
 * and radius 5, with y pointing up, so their numbers can be compared directly.
 */
#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/graphics/mock_drawing.h"

namespace {

using ::testing::_;
using ::testing::DoAll;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::Return;
using ::testing::SetArgReferee;
using ::testing::StrictMock;

// The pie is cut out in the window colour, so the expectations using this constant hold only where
// that colour is white.
constexpr COLORREF kWhite = 0x00FFFFFF;

TEST(TvxDrawingAttributes, NewDrawingHasTheDefaults) {
  NiceMock<MockDrawing> d;
  EXPECT_EQ(d.GetTickSize(), 20);
  EXPECT_EQ(d.GetArrowSize(), 10);
  EXPECT_EQ(d.GetArcDirection(), AD_COUNTERCLOCKWISE);
  EXPECT_EQ(d.GetRotation(), -1);
  EXPECT_EQ(d.GetBounds(), RECT{});
  EXPECT_EQ(d.GetLastRect(), RECT{});
  EXPECT_EQ(d.IsDeviceDrawing(), 0);
  EXPECT_EQ(d.GetDC(), nullptr);
}

// The one given value goes to both setters, whose defaults differ: -1 yields 20 for the tick and
// 10 for the arrow. The -2 case shows that other negative values are stored unchanged.
struct SizeCase {
  int given;
  int tick;
  int arrow;
};

class TvxDrawingSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TvxDrawingSizes, MinusOneMeansTheDefaultOthersAreKept) {
  NiceMock<MockDrawing> d;
  d.SetTickSize(GetParam().given);
  d.SetArrowSize(GetParam().given);
  EXPECT_EQ(d.GetTickSize(), GetParam().tick);
  EXPECT_EQ(d.GetArrowSize(), GetParam().arrow);
}

INSTANTIATE_TEST_SUITE_P(Cases, TvxDrawingSizes,
                         ::testing::Values(SizeCase{-1, 20, 10}, SizeCase{0, 0, 0}, SizeCase{35, 35, 35},
                                           SizeCase{-2, -2, -2}));

TEST(TvxDrawingBounds, OnePointAfterResetGivesAOnePixelBox) {
  NiceMock<MockDrawing> d;
  // Without this earlier point the reset would prove nothing; if it survived, the box below would
  // start at (1, 1).
  d.MergeBoundsPoint(1, 1);
  d.ResetBounds();
  EXPECT_EQ(d.GetBounds(), RECT{});
  d.MergeBoundsPoint(5, 7);
  EXPECT_EQ(d.GetBounds(), (RECT{5, 7, 6, 8}));
  // Right and bottom lie one past the last pixel. The point (2, 9) moves left from 5 to 2 and
  // bottom from 8 to 9 + 1 = 10, while top 7 and right 6 already cover it.
  d.MergeBoundsPoint(2, 9);
  EXPECT_EQ(d.GetBounds(), (RECT{2, 7, 6, 10}));
}

TEST(TvxDrawingBounds, FirstRectangleTakenAsItIsLaterOnesUnited) {
  NiceMock<MockDrawing> d;
  d.SetBoundsRect(10, 10, 20, 20);
  EXPECT_EQ(d.GetLastRect(), (RECT{10, 10, 20, 20}));
  EXPECT_EQ(d.GetBounds(), (RECT{10, 10, 20, 20}));
  // The last rectangle is replaced, but the bounds grow: left min(10, 15) = 10, top min(10, 5) =
  // 5, right max(20, 30) = 30, bottom max(20, 12) = 20.
  d.SetBoundsRect(15, 5, 30, 12);
  EXPECT_EQ(d.GetLastRect(), (RECT{15, 5, 30, 12}));
  EXPECT_EQ(d.GetBounds(), (RECT{10, 5, 30, 20}));
  // An empty rectangle adds nothing to the union.
  d.MergeBounds(RECT{100, 100, 100, 200});
  EXPECT_EQ(d.GetBounds(), (RECT{10, 5, 30, 20}));
  d.ResetBounds();
  EXPECT_EQ(d.GetBounds(), RECT{});
}

TEST(TvxDrawingBounds, PointsAndRectanglesMix) {
  NiceMock<MockDrawing> d;
  d.MergeBoundsPoint(50, 60);
  d.MergeBounds(RECT{0, 0, 10, 10});
  // The point's box {50, 60, 51, 61} is joined with the rectangle, so the order of the two kinds
  // of merge leaves no gap.
  EXPECT_EQ(d.GetBounds(), (RECT{0, 0, 51, 61}));
}

TEST(TvxDrawingBounds, PointAtTheIntLimitDoesNotOverflow) {
  NiceMock<MockDrawing> d;
  // The usual right = x + 1 would overflow a signed int here, so the edge stays at INT_MAX and the
  // box has no width or height.
  d.MergeBoundsPoint(INT_MAX, INT_MAX);
  EXPECT_EQ(d.GetBounds(), (RECT{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
}

TEST(TvxDrawingMapping, BaseMapsEverythingToZero) {
  NiceMock<MockDrawing> d;
  // The qualified name bypasses virtual dispatch and reaches the base class's own version instead
  // of the mock's.
  EXPECT_EQ(d.CTvxDrawing::WorldToDeviceX(12.5f), 0);
  EXPECT_EQ(d.CTvxDrawing::WorldToDeviceY(-3.0f), 0);
  EXPECT_EQ(d.CTvxDrawing::DeviceToWorldX(40), 0.0f);
  EXPECT_EQ(d.CTvxDrawing::DeviceToWorldY(40), 0.0f);
  // Starting from a nonzero point proves that the call writes the origin and does not merely leave
  // it alone.
  CTvxPoint origin(3, 4);
  EXPECT_EQ(d.BaseWorldOrigin(origin), 0);
  EXPECT_EQ(origin, CTvxPoint(0, 0));
}

TEST(TvxDrawingMapping, RectanglesGoThroughTheSurfaceMapping) {
  NiceMock<MockDrawing> d;
  // A surface with device x = 2 * world x and device y = 100 - world y.
  ON_CALL(d, WorldToDeviceX(_)).WillByDefault([](float x) { return static_cast<int>(2 * x); });
  ON_CALL(d, WorldToDeviceY(_)).WillByDefault([](float y) { return static_cast<int>(100 - y); });
  ON_CALL(d, DeviceToWorldX(_)).WillByDefault([](int x) { return x / 2.0f; });
  ON_CALL(d, DeviceToWorldY(_)).WillByDefault([](int y) { return 100.0f - y; });

  // Corners are converted one by one and not reordered: y 2 becomes 98 and y 40 becomes 60, so top
  // is greater than bottom on this surface with y up.
  EXPECT_EQ(d.WorldToDeviceRect(CTvxRect(1, 2, 30, 40)), (RECT{2, 98, 60, 60}));
  const CTvxRect w = d.DeviceToWorldRect(RECT{10, 20, 30, 90});
  EXPECT_EQ(w.first, CTvxPoint(5, 80));
  EXPECT_EQ(w.second, CTvxPoint(15, 10));
}

TEST(TvxDrawingText, RelativeTextSubtractsTheWorldOrigin) {
  StrictMock<MockDrawing> d;
  // The origin comes back through the reference argument, giving 15 - 10 = 5 and 5 - 20 = -15 for
  // the text position.
  EXPECT_CALL(d, GetWorldOrigin(_)).WillOnce(DoAll(SetArgReferee<0>(CTvxPoint(10, 20)), Return(1)));
  EXPECT_CALL(d, TextOut(5.0f, -15.0f, ::testing::StrEq("A")));
  d.TextOutRelative(15, 5, "A");
}

TEST(TvxDrawingText, LineObjectIsAColouredLine) {
  StrictMock<MockDrawing> d;
  EXPECT_CALL(d, ColouredLine(1.0f, 2.0f, 3.0f, 4.0f, 0x0000FFu, 5));
  d.DrawLineObject(CTvxLine(1, 2, 3, 4), 0x0000FF, 5);
}

// Quarter circle of radius 5 around (10, 20).
struct QuarterCase {
  int quadrant;
  float rx1, ry1, rx2, ry2;  // the filled quarter of the square
  float sx, sy, ex, ey;      // arc start and end, counter-clockwise
};

class TvxQuarterCircle : public ::testing::TestWithParam<QuarterCase> {};

TEST_P(TvxQuarterCircle, FillsTheQuarterThenCutsThePieInWindowColour) {
  const QuarterCase& c = GetParam();
  StrictMock<MockDrawing> d;
  // The order matters: the quarter must be filled before the white pen and brush are selected, and
  // the pie drawn before they are restored. Both selections push, so each needs its restore or the
  // caller's settings would stay displaced.
  InSequence order;
  EXPECT_CALL(d, Rectangle(c.rx1, c.ry1, c.rx2, c.ry2));
  EXPECT_CALL(d, SelectPen(PS_SOLID, -1, kWhite, true));
  EXPECT_CALL(d, SelectSolidBrush(kWhite, true));
  // The pie always gets the full square around the centre, 10 - 5 to 10 + 5 and 20 + 5 to 20 - 5;
  // the quadrant changes only the arc's ends.
  EXPECT_CALL(d, Pie(5.0f, 25.0f, 15.0f, 15.0f, c.sx, c.sy, c.ex, c.ey));
  EXPECT_CALL(d, RestoreBrush()).WillOnce(Return(0));
  EXPECT_CALL(d, RestorePen()).WillOnce(Return(0));
  d.QuarterCircle(10, 20, 5, c.quadrant, false);
}

TEST_P(TvxQuarterCircle, ClockwiseExchangesStartAndEnd) {
  const QuarterCase& c = GetParam();
  StrictMock<MockDrawing> d;
  d.SetArcDirection(AD_CLOCKWISE);
  // A clockwise sweep between unchanged ends would cover the other three quarters, so the ends are
  // exchanged to keep the same one. With true as the last argument the pie is the only call
  // allowed: no rectangle, pen or brush.
  EXPECT_CALL(d, Pie(5.0f, 25.0f, 15.0f, 15.0f, c.ex, c.ey, c.sx, c.sy));
  d.QuarterCircle(10, 20, 5, c.quadrant, true);
}

// Quadrants count counter-clockwise from the upper right. Quadrant 0 fills x 10 to 15 and y 20 to
// 25, with its arc running from (15, 20) to (10, 25).
INSTANTIATE_TEST_SUITE_P(Quadrants, TvxQuarterCircle,
                         ::testing::Values(QuarterCase{0, 10, 25, 15, 20, 15, 20, 10, 25},
                                           QuarterCase{1, 5, 25, 10, 20, 10, 25, 5, 20},
                                           QuarterCase{2, 5, 20, 10, 15, 5, 20, 10, 15},
                                           QuarterCase{3, 10, 20, 15, 15, 10, 15, 15, 20},
                                           // Any other quadrant uses the whole square.
                                           QuarterCase{7, 5, 25, 15, 15, 5, 25, 15, 15}));

TEST(TvxQuarterCircleRotated, TurnsCentreAndQuadrant) {
  StrictMock<MockDrawing> d;
  // A quarter turn takes (x, y) to (-y, x). The square is then built around the turned centre, -20
  // ± 5 by 10 ± 5, rather than being turned itself.
  d.SetRotation(1);
  // (10, 20) turned a quarter is (-20, 10); quadrant 3 + 1 wraps to 0.
  EXPECT_CALL(d, Pie(-25.0f, 15.0f, -15.0f, 5.0f, -15.0f, 10.0f, -20.0f, 15.0f));
  d.QuarterCircleRotated(10, 20, 5, 3, true);

  d.SetRotation(2);
  // (10, 20) turned half is (-10, -20); quadrant 0 becomes 2.
  EXPECT_CALL(d, Pie(-15.0f, -15.0f, -5.0f, -25.0f, -15.0f, -20.0f, -10.0f, -25.0f));
  d.QuarterCircleRotated(10, 20, 5, 0, true);
}

// With a rotation, the quadrant is (rotation + quadrant) mod 4 in C's sense,
// also for quadrants outside 0-3: a positive one folds into a quarter, a
// negative remainder keeps the whole square.
struct RotatedCase {
  int rotation;
  int quadrant;
  float x1, y1, x2, y2, sx, sy, ex, ey;  // the pie's square, start and end
};

class TvxQuarterCircleRotatedQuadrants : public ::testing::TestWithParam<RotatedCase> {};

TEST_P(TvxQuarterCircleRotatedQuadrants, FoldByTheRemainder) {
  const RotatedCase& c = GetParam();
  StrictMock<MockDrawing> d;
  d.SetRotation(c.rotation);
  EXPECT_CALL(d, Pie(c.x1, c.y1, c.x2, c.y2, c.sx, c.sy, c.ex, c.ey));
  d.QuarterCircleRotated(10, 20, 5, c.quadrant, true);
}

INSTANTIATE_TEST_SUITE_P(Cases, TvxQuarterCircleRotatedQuadrants,
                         ::testing::Values(
                             // (10, 20) turned once is (-20, 10); (1 + 7) % 4 = 0: from (-15, 10) to (-20, 15).
                             RotatedCase{1, 7, -25, 15, -15, 5, -15, 10, -20, 15},
                             // Turned twice is (-10, -20); (2 + 5) % 4 = 3: from (-10, -25) to (-5, -20).
                             RotatedCase{2, 5, -15, -15, -5, -25, -10, -25, -5, -20},
                             // (1 - 3) % 4 = -2: the whole square, from (-25, 15) to (-15, 5).
                             RotatedCase{1, -3, -25, 15, -15, 5, -25, 15, -15, 5}));

// The value -1 means no rotation and must not enter the quadrant sum: (-1 + 0) % 4 is -1, which
// would select the whole square with its arc starting at (5, 25). The expected start (15, 20)
// shows that quadrant 0 and the centre are both kept.
TEST(TvxQuarterCircleRotated, WithoutRotationDrawsAsGiven) {
  StrictMock<MockDrawing> d;
  ASSERT_EQ(d.GetRotation(), -1);
  EXPECT_CALL(d, Pie(5.0f, 25.0f, 15.0f, 15.0f, 15.0f, 20.0f, 10.0f, 25.0f));
  d.QuarterCircleRotated(10, 20, 5, 0, true);
}

}  // namespace
