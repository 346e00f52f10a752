// Control perimeters against EN 1992-1-1 6.4.2 and 6.4.3 worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/slabs/perimeters.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kD = 200;  // effective depth of the examples
const PunSurface kColumn = PunSurface::Rectangle(400, 400);

PunPerimeter En(const PunSurface& area, const PunSlabEdges& slab, PunEdgeFlags flags, double a = 2 * kD) {
  PunPerimeter p;
  PunBuildEnPerimeter(p, area, slab, a, 6 * kD, flags);
  return p;
}

TEST(PunchingPerimeters, InnerRectangleHasFourSidesAndFourQuarterArcs) {
  PunPerimeter p;
  const double u1 = PunBuildEnPerimeter(p, kColumn, {}, 2 * kD, 6 * kD, {});
  EXPECT_NEAR(u1, 1600 + 800 * kPi, 1e-6);  // 4 x 400 + 2 pi 400
  ASSERT_EQ(p.pieces.size(), 8u);
  EXPECT_NEAR(p.ExtentX(), 1200, 1e-9);
  EXPECT_NEAR(p.ExtentZ(), 1200, 1e-9);
  EXPECT_DOUBLE_EQ(p.SideLength(kPunOver), 400);
}

TEST(PunchingPerimeters, CircularAreaGivesOneCircleOfFourArcs) {
  PunPerimeter p;
  const double u = PunBuildEnPerimeter(p, PunSurface::Circle(400), {}, 400, 1200, {});
  EXPECT_NEAR(u, 2 * kPi * 600, 1e-6);
  ASSERT_EQ(p.pieces.size(), 4u);
  for (const PunPiece& piece : p.pieces) EXPECT_TRUE(piece.IsArc());
}

TEST(PunchingPerimeters, AssumedEdgeOpensTheSideAndItsArcs) {
  PunSlabEdges slab;
  slab.right = 300;
  // Without the edge the right side would need 60 mm of slab beyond 600.
  PunPerimeter closed;
  EXPECT_EQ(PunBuildEnPerimeter(closed, kColumn, slab, 400, 1200, {}), 0.0);
  const PunPerimeter p = En(kColumn, slab, {.right = true});
  // Top and bottom run from x = 300 to -200 (500 each), left side 400, two arcs.
  EXPECT_NEAR(p.TotalLength(), 1400 + 400 * kPi, 1e-6);
  for (const PunPiece& piece : p.pieces) EXPECT_LE(piece.MaxX(), 300 + 1e-9);
  // A slab edge beyond the reach cannot be assumed.
  PunSlabEdges far;
  far.right = 1300;
  PunPerimeter none;
  EXPECT_EQ(PunBuildEnPerimeter(none, kColumn, far, 400, 1200, {.right = true}), 0.0);
}

TEST(PunchingPerimeters, SixtyMillimetreRuleOfASideWithoutEdge) {
  PunSlabEdges slab;
  slab.left = -200 - 400 - 50;  // 50 mm beyond the left side: too little slab
  PunPerimeter p;
  EXPECT_EQ(PunBuildBasePerimeter(p, kColumn, slab, 400, 1200, {}), 0.0);
  EXPECT_GT(PunBuildBasePerimeter(p, kColumn, slab, 400, 1200, {.left = true}), 0.0);
  slab.left = -200 - 400 - 60;
  EXPECT_GT(PunBuildBasePerimeter(p, kColumn, slab, 400, 1200, {}), 0.0);
}

TEST(PunchingPerimeters, BasePerimeterOf400At300Is4000) {
  PunPerimeter p;
  EXPECT_NEAR(PunBuildBasePerimeter(p, kColumn, {}, 300, 1200, {}), 4000, 1e-9);
  ASSERT_EQ(p.pieces.size(), 4u);
  EXPECT_DOUBLE_EQ(p.SidePosition(kPunRight), 500);
  EXPECT_DOUBLE_EQ(p.SidePosition(kPunOver), -500);
}

// u1* of EN 1992-1-1 Fig. 6.20: for the 400 x 400 column at an edge 100 mm
// beyond its right face, u1* = c2 + 2 min(1.5 d, c1 / 2) + 2 pi d = 800 + 400 pi.
TEST(PunchingPerimeters, EdgeReducedLength) {
  PunSlabEdges slab;
  slab.right = 300;
  const PunPerimeter p = En(kColumn, slab, {.right = true});
  EXPECT_NEAR(PunEdgeReducedLength(p, 0, 0, kPunRight, -1), 800 + 400 * kPi, 1e-6);
  // The same column at an edge under it, mirrored: the same length.
  PunSlabEdges under;
  under.bottom = 300;
  const PunPerimeter q = En(kColumn, under, {.under = true});
  EXPECT_NEAR(PunEdgeReducedLength(q, 0, 0, -1, kPunUnder), 800 + 400 * kPi, 1e-6);
  EXPECT_NEAR(PunEdgeReducedLength(q, 0, 0, -1, -1), q.TotalLength(), 1e-9);
}

TEST(PunchingPerimeters, CornerReducedLength) {
  PunSlabEdges slab;
  slab.left = -300;
  slab.top = -300;
  const PunPerimeter p = En(kColumn, slab, {.left = true, .over = true});
  // Right side from z = -300 to 200, bottom from -300 to 200, one arc.
  EXPECT_NEAR(p.TotalLength(), 1000 + 200 * kPi, 1e-6);
  // EN: u1* = min(1.5d, c1/2) + min(1.5d, c2/2) + pi d = 200 + 200 + 200 pi.
  EXPECT_NEAR(PunCornerReducedLength(p, 0, 0, kPunLeft, kPunOver), 400 + 200 * kPi, 1e-6);
}

// W1 of an inner rectangular column, EN 1992-1-1 (6.41):
// W1 = c1²/2 + c1 c2 + 4 c2 d + 16 d² + 2 pi d c1.
TEST(PunchingPerimeters, W1OfInnerColumnMatchesExpression641) {
  const double c1 = 400, c2 = 600;
  const PunSurface col = PunSurface::Rectangle(c1, c2);  // c1 along x
  const PunPerimeter p = En(col, {}, {});
  const double w1x = c1 * c1 / 2 + c1 * c2 + 4 * c2 * kD + 16 * kD * kD + 2 * kPi * kD * c1;
  const double w1z = c2 * c2 / 2 + c2 * c1 + 4 * c1 * kD + 16 * kD * kD + 2 * kPi * kD * c2;
  EXPECT_NEAR(PunW1ForX(p, 0), w1x, 1e-6 * w1x);
  EXPECT_NEAR(PunW1ForZ(p, 0), w1z, 1e-6 * w1z);
  // Circle of radius R: W1 = 4 R² about any diameter.
  PunPerimeter c;
  PunBuildEnPerimeter(c, PunSurface::Circle(400), {}, 400, 1200, {});
  EXPECT_NEAR(PunW1ForZ(c, 0), 4 * 600.0 * 600.0, 1e-3);
}

TEST(PunchingPerimeters, W1OfEdgePerimeterFindsTheHalvingLine) {
  PunSlabEdges slab;
  slab.right = 300;
  const PunPerimeter p = En(kColumn, slab, {.right = true});
  // The halving line x0: the search stops within half a per cent of the length.
  double exact = 0;
  {
    double lo = -600, hi = 300;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      double b = 0, a = 0;
      PunSplitLengthByX(p, mid, b, a);
      (b < a ? lo : hi) = mid;
    }
    exact = lo;
  }
  // Integral of |x - x0| about the exact halving line, by sampling.
  double sampled = 0;
  const int n = 20000;
  for (const PunPiece& piece : p.pieces)
    for (int i = 0; i < n; ++i) sampled += std::fabs(piece.At((i + 0.5) / n).x - exact) * piece.Length() / n;
  EXPECT_NEAR(PunW1ForX(p, 0), sampled, 0.01 * sampled);
}

TEST(PunchingPerimeters, OpeningBesideTheColumnCutsTheShadow) {
  PunPerimeter p = En(kColumn, {}, {});
  const double full = p.TotalLength();
  // 200 x 200 opening 400 mm right of the column face: tangents to the
  // corners (500, -100) and (500, 100); the right side at x = 600 loses the
  // part between z = -120 and 120.
  const PunSurface opening = PunSurface::Rectangle(200, 200, 600, 0);
  PunCutAtOpening(p, kColumn, opening, 6 * kD);
  EXPECT_NEAR(full - p.TotalLength(), 240, 1e-6);
  for (const PunPiece& piece : p.pieces) {
    if (piece.side == kPunRight) {
      EXPECT_TRUE(piece.MaxZ() <= -120 + 1e-6 || piece.MinZ() >= 120 - 1e-6);
    }
  }
  // Beyond the reach of 6 d nothing is cut.
  PunPerimeter q = En(kColumn, {}, {});
  PunCutAtOpening(q, kColumn, PunSurface::Rectangle(200, 200, 200 + 1400 + 100, 0), 6 * kD);
  EXPECT_NEAR(q.TotalLength(), full, 1e-9);
}

TEST(PunchingPerimeters, OpeningAtACornerCutsTheArc) {
  PunPerimeter p = En(kColumn, {}, {});
  const double full = p.TotalLength();
  // A small opening on the diagonal: tangent corners (500, -700) and
  // (700, -500) seen from the centre; angles of the two lines from +x.
  const PunSurface opening = PunSurface::Rectangle(200, 200, 600, -600);
  PunCutAtOpening(p, kColumn, opening, 6 * kD);
  // The top-right arc centred (200, -200) radius 400 loses the angle between
  // the crossings of the two lines; computed from the circle-line crossings.
  auto crossAngle = [](double ux, double uz) {
    // s (ux, uz) on the circle |q - (200, -200)| = 400.
    const double a = ux * ux + uz * uz, b = -2 * (ux * 200 + uz * -200), c = 2 * 200.0 * 200.0 - 400.0 * 400.0;
    const double s = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
    return std::atan2(s * uz + 200, s * ux - 200);
  };
  const double lost = std::fabs(crossAngle(500, -700) - crossAngle(700, -500)) * 400;
  EXPECT_NEAR(full - p.TotalLength(), lost, 1e-6);
}

// Invariants: a perimeter's length does not depend on where it starts, and a
// mirrored layout gives the same lengths.
TEST(PunchingPerimeters, MirroredLayoutsGiveEqualLengths) {
  PunSlabEdges right, left;
  right.right = 350;
  left.left = -350;
  const PunSurface o1 = PunSurface::Rectangle(300, 150, 200, -700);
  const PunSurface o2 = PunSurface::Rectangle(300, 150, -200, -700);
  PunPerimeter a = En(kColumn, right, {.right = true});
  PunPerimeter b = En(kColumn, left, {.left = true});
  PunCutAtOpening(a, kColumn, o1, 1200);
  PunCutAtOpening(b, kColumn, o2, 1200);
  EXPECT_NEAR(a.TotalLength(), b.TotalLength(), 1e-6);
  EXPECT_NEAR(PunW1ForZ(a, 0), PunW1ForZ(b, 0), 1e-3 * PunW1ForZ(a, 0));
  // Rotating the piece order leaves every property alone.
  PunPerimeter c = a;
  std::rotate(c.pieces.begin(), c.pieces.begin() + 3, c.pieces.end());
  EXPECT_NEAR(c.TotalLength(), a.TotalLength(), 1e-9);
  EXPECT_NEAR(PunEdgeReducedLength(c, 0, 0, kPunRight, -1), PunEdgeReducedLength(a, 0, 0, kPunRight, -1), 1e-9);
  EXPECT_NEAR(PunW1ForX(c, 0), PunW1ForX(a, 0), 1e-9);
}
}  // namespace

namespace {
// The base road's corner perimeter: for a 400 x 400 area 100 mm from both
// edges of a slab corner, dx = dz = 500 to the far faces, theta = 45 degrees,
// both intercepts a / cos 45 + 500 from the slab corner.
TEST(PunchingPerimeters, ObliqueCornerPerimeter) {
  PunSlabEdges slab;
  slab.left = -300;
  slab.top = -300;
  PunPerimeter p;
  const double i = 200 / std::cos(kPi / 4) + 500;
  EXPECT_NEAR(PunBuildObliquePerimeter(p, kColumn, slab, 200, 1000), i * std::sqrt(2.0), 1e-6);
  ASSERT_EQ(p.pieces.size(), 1u);
  EXPECT_EQ(p.pieces[0].side, kPunOblique);
  EXPECT_NEAR(p.pieces[0].x1, -300 + i, 1e-9);
  EXPECT_NEAR(p.pieces[0].z2, -300 + i, 1e-9);
  // Its distance from the origin through the two axis intercepts.
  const double e = -300 + i - 300;  // both intercepts on the axes
  EXPECT_NEAR(p.SidePosition(kPunOblique), std::fabs(e * e) / std::hypot(e, e), 1e-6);
  // Without a slab corner within the reach: none.
  PunPerimeter none;
  EXPECT_EQ(PunBuildObliquePerimeter(none, kColumn, PunSlabEdges{}, 200, 1000), 0.0);
}
}  // namespace
