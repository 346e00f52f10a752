// Loaded areas and openings in the slab plane against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/slabs/punching_geometry.h"

namespace {
TEST(PunchingQuadratic, RootsLinearAndNone) {
  double x1 = 0, x2 = 0;
  ASSERT_TRUE(SolveQuadratic(1, -3, 2, x1, x2));  // (x - 1)(x - 2)
  EXPECT_NEAR(x1, 1.0, 1e-12);
  EXPECT_NEAR(x2, 2.0, 1e-12);
  ASSERT_TRUE(SolveQuadratic(0, 2, -4, x1, x2));
  EXPECT_DOUBLE_EQ(x1, 2.0);
  EXPECT_DOUBLE_EQ(x2, 2.0);
  EXPECT_FALSE(SolveQuadratic(0, 0, 1, x1, x2));
  EXPECT_FALSE(SolveQuadratic(1, 0, 1, x1, x2));
}

TEST(PunchingSurfaces, EdgeCoordinatesOfRectangleAndCircleModes) {
  const PunSurface r = PunSurface::Rectangle(400, 600, 100, -50);
  EXPECT_DOUBLE_EQ(PunEdgeCoordinate(r, kPunRight), 300);
  EXPECT_DOUBLE_EQ(PunEdgeCoordinate(r, kPunOver), -350);
  EXPECT_DOUBLE_EQ(PunEdgeCoordinate(r, kPunLeft), -100);
  EXPECT_DOUBLE_EQ(PunEdgeCoordinate(r, kPunUnder), 250);
  EXPECT_DOUBLE_EQ(PunEdgeCoordinate(r, 7), 0);
  const PunSurface c = PunSurface::Circle(400);
  EXPECT_DOUBLE_EQ(PunEdgeCoordinate(c, kPunRight, kPunCentre), 0);
  // Half the side of the square of equal area: sqrt(400² pi / 4) / 2.
  EXPECT_NEAR(PunEdgeCoordinate(c, kPunRight, kPunEqualSquare), 177.245, 0.001);
  EXPECT_DOUBLE_EQ(PunEdgeCoordinate(c, kPunOver, kPunTrueSize), -200);
}

TEST(PunchingSurfaces, ClearDistances) {
  const PunSurface col = PunSurface::Rectangle(400, 400);
  struct Case {
    PunSurface other;
    double expected;
  } cases[] = {
      {PunSurface::Rectangle(200, 200, 300, 0), 0.0},                         // touching along an edge
      {PunSurface::Rectangle(200, 200, 600, 0), 300.0},                       // gap in X
      {PunSurface::Rectangle(200, 200, 500, 500), std::hypot(200.0, 200.0)},  // diagonal
      {PunSurface::Rectangle(200, 200, 100, 0), -1000.0},                     // overlapping
      {PunSurface::Circle(400, 1000, 0), 600.0},                              // 1000 - 200 - 200
  };
  for (const Case& c : cases) EXPECT_NEAR(PunSurfaceDistance(col, c.other), c.expected, 1e-9);
  // A circle as "this": measured from its centre less its radius.
  EXPECT_NEAR(PunSurfaceDistance(PunSurface::Circle(400, 1000, 0), col), 600.0, 1e-9);
}

TEST(PunchingSurfaces, TangentPointsOfRectangle) {
  const PunSurface o = PunSurface::Rectangle(200, 100, 500, 0);  // x 400..600, z -50..50
  PunPoint a, b;
  ASSERT_TRUE(PunTangentPoints(o, 0, 0, a, b));  // beside the left side
  EXPECT_DOUBLE_EQ(a.x, 400);
  EXPECT_DOUBLE_EQ(b.x, 400);
  EXPECT_DOUBLE_EQ(std::fabs(a.z - b.z), 100);
  // Upper-left of the opening: the corners of the other diagonal.
  ASSERT_TRUE(PunTangentPoints(o, 0, -500, a, b));
  EXPECT_DOUBLE_EQ(a.x, 400);
  EXPECT_DOUBLE_EQ(a.z, 50);
  EXPECT_DOUBLE_EQ(b.x, 600);
  EXPECT_DOUBLE_EQ(b.z, -50);
  EXPECT_FALSE(PunTangentPoints(o, 500, 0, a, b));  // inside
}

TEST(PunchingSurfaces, TangentPointsOfCircleTouchIt) {
  const PunSurface o = PunSurface::Circle(400, 1000, 300);
  PunPoint p[2];
  ASSERT_TRUE(PunTangentPoints(o, 0, 0, p[0], p[1]));
  for (const PunPoint& t : p) {
    // On the circle, and the radius there is perpendicular to the line of sight.
    EXPECT_NEAR(std::hypot(t.x - 1000, t.z - 300), 200, 1e-9);
    EXPECT_NEAR((t.x - 1000) * t.x + (t.z - 300) * t.z, 0, 1e-6);
  }
  EXPECT_GT(std::fabs(p[0].z - p[1].z), 1.0);
}

TEST(PunchingAreaValues, KOfTable61) {
  struct Case {
    double cx, cz;
    int direction, side;
    double k;
  } cases[] = {
      {400, 400, 1, -1, 0.6},    // square
      {1000, 400, 1, -1, 0.45},  // cz / cx = 0.4
      {100, 400, 1, -1, 0.8},    // 4.0
      {400, 800, 1, -1, 0.7},    // 2.0
      {400, 300, 1, -1, 0.525},  // 0.75
      // At an edge (6.44) c1 / 2 c2, c1 along the eccentricity, c2 across the edge:
      {400, 400, 1, kPunLeft, 0.45},    // e along z, edge along Z: cz / (2 cx) = 0.5
      {300, 600, 1, kPunLeft, 0.6},     // 600 / 600 = 1
      {1200, 400, 3, kPunUnder, 0.65},  // e along x, edge along X: cx / (2 cz) = 1.5
      {300, 600, 1, kPunUnder, 0.7},    // an edge across z doubles nothing of cz / cx = 2
      {400, 400, 0, -1, 0.6},           // any other direction: ratio 1
  };
  for (const Case& c : cases)
    EXPECT_NEAR(PunKFactor(PunSurface::Rectangle(c.cx, c.cz), c.direction, c.side), c.k, 1e-12)
        << c.cx << " x " << c.cz << " dir " << c.direction;
}

TEST(PunchingAreaValues, LoadedPerimeterU0) {
  const double d = 200;
  EXPECT_NEAR(PunLoadedPerimeter(PunSurface::Circle(500), kPunInner, 0, d), 1570.8, 0.05);
  EXPECT_DOUBLE_EQ(PunLoadedPerimeter(PunSurface::Rectangle(400, 400), kPunInner, 0, d), 1600);
  // EN 1992-1-1 6.4.5(3), edge: u0 = c2 + 3d <= c2 + 2 c1, c2 along the edge.
  // A 300 (x) by 600 (z) column at an edge along X (direction 1): c2 = 300,
  // c1 = 600: 300 + min(1200, 600) = 900; along Z (direction 3): c2 = 600,
  // c1 = 300: 600 + min(600, 600) = 1200.
  const PunSurface col = PunSurface::Rectangle(300, 600);
  EXPECT_DOUBLE_EQ(PunLoadedPerimeter(col, kPunEdge, 1, d), 900);
  EXPECT_DOUBLE_EQ(PunLoadedPerimeter(col, kPunEdge, 3, d), 1200);
  // Corner: u0 = 3d <= c1 + c2.
  EXPECT_DOUBLE_EQ(PunLoadedPerimeter(col, kPunCorner, 1, d), 600);
  EXPECT_DOUBLE_EQ(PunLoadedPerimeter(PunSurface::Rectangle(200, 200), kPunCorner, 1, d), 400);
}

// Fig. 6.20 of EN 1992-1-1: the parts of u1 perpendicular to the edge count at
// most min(1.5 d, c1 / 2) from the inner face, c1 the depth perpendicular to
// the edge; only that depth can shorten u1*.
TEST(PunchingAreaValues, EdgeReductionUsesDepthPerpendicularToTheEdge) {
  const double d = 200;  // 1.5 d = 300
  const PunSurface deepInZ = PunSurface::Rectangle(400, 1000);
  // Edge under (Z pair): the legs run in z; c1 = cz = 1000: 2 (500 - 300).
  EXPECT_DOUBLE_EQ(PunEdgeReduction(deepInZ, d, -1, kPunUnder), 400);
  // Edge right (X pair): c1 = cx = 400, half 200 < 300: nothing.
  EXPECT_DOUBLE_EQ(PunEdgeReduction(deepInZ, d, kPunRight, -1), 0);
  const PunSurface deepInX = PunSurface::Rectangle(1000, 400);
  EXPECT_DOUBLE_EQ(PunEdgeReduction(deepInX, d, kPunLeft, -1), 400);
  EXPECT_DOUBLE_EQ(PunEdgeReduction(deepInX, d, -1, kPunOver), 0);
  // Corner: each leg against its own depth.
  EXPECT_DOUBLE_EQ(PunEdgeReduction(PunSurface::Rectangle(1000, 800), d, kPunLeft, kPunOver), 200 + 100);
  EXPECT_DOUBLE_EQ(PunEdgeReduction(deepInX, d, -1, -1), 0);
}

TEST(PunchingOpenings, ElongatedOpeningBesideTheAreaIsWidenedWithinReach) {
  // 2000 x 200 beside the column in X, reach 6 d = 1200: sqrt(200 x 1200).
  PunSurface o = PunSurface::Rectangle(2000, 200, 1000, 0);  // x 0..2000
  EXPECT_TRUE(PunWidenElongatedOpening(o, 1200, 0, 0));
  EXPECT_NEAR(o.sizeZ, 489.898, 0.001);
  EXPECT_DOUBLE_EQ(o.sizeX, 2000);
  // From the right: the part from max(left, x - reach) to the right end.
  PunSurface p = PunSurface::Rectangle(2000, 200, -1300, 0);  // x -2300..-300
  EXPECT_TRUE(PunWidenElongatedOpening(p, 1200, 0, 0));
  EXPECT_NEAR(p.sizeZ, std::sqrt(200.0 * 900.0), 1e-9);
  // Elongated along Z, beside the area in Z.
  PunSurface q = PunSurface::Rectangle(200, 2000, 0, 1500);  // z 500..2500
  EXPECT_TRUE(PunWidenElongatedOpening(q, 1200, 0, 0));
  EXPECT_NEAR(q.sizeX, std::sqrt(200.0 * 700.0), 1e-9);
}

TEST(PunchingOpenings, OpeningsNotWidened) {
  PunSurface above = PunSurface::Rectangle(2000, 200, 0, -600);  // straight above, elongated across
  EXPECT_FALSE(PunWidenElongatedOpening(above, 1200, 0, 0));
  EXPECT_DOUBLE_EQ(above.sizeZ, 200);
  PunSurface diagonal = PunSurface::Rectangle(2000, 200, 1500, 600);
  EXPECT_FALSE(PunWidenElongatedOpening(diagonal, 1200, 0, 0));
  PunSurface circle = PunSurface::Circle(300, 800, 0);
  EXPECT_FALSE(PunWidenElongatedOpening(circle, 1200, 0, 0));
}
}  // namespace

namespace {
TEST(PunchingPlateInput, MessagesInTheirOrder) {
  const std::vector<PunSurface> areas{PunSurface::Rectangle(400, 400)};
  // Two overlapping openings and an opening outside the slab: 20052 then 20053.
  const std::vector<PunSurface> openings{PunSurface::Rectangle(200, 200, 800, 0),
                                         PunSurface::Rectangle(200, 200, 850, 50),
                                         PunSurface::Rectangle(200, 200, -1950, 0)};
  EXPECT_EQ(PunCheckPlateInput(areas, openings, -2000, 2000, -2000, 2000),
            (std::vector<int>{PUN_MSG_OPENING_OUTSIDE, PUN_MSG_OPENINGS_OVERLAP}));
  // A loaded area exactly on the slab edge line is inside; one beyond it is not.
  EXPECT_TRUE(PunCheckPlateInput(areas, {}, -200, 200, -kPunNoEdge, kPunNoEdge).empty());
  EXPECT_EQ(PunCheckPlateInput(areas, {}, -199, 2000, -2000, 2000), (std::vector<int>{PUN_MSG_AREA_OUTSIDE}));
  // An opening over the loaded area.
  EXPECT_EQ(PunCheckPlateInput(areas, {PunSurface::Rectangle(100, 100, 150, 0)}, -2000, 2000, -2000, 2000),
            (std::vector<int>{PUN_MSG_AREA_OVERLAPS_OPENING}));
}
}  // namespace
