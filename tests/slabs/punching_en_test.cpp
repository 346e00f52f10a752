// The EN punching check against EN 1992-1-1 6.4 worked by hand: an inner
// 400 x 400 column, d = 200 mm, rho_l = 0.6 %, C30/37 with the recommended
// values (gamma_c 1.5, CRd,c = 0.18 / 1.5, vmin = 0.035 k^1.5 fck^0.5,
// vRd,max = 0.4 nu fcd), links B500 of 10 mm at 90 degrees.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/slabs/punching_en.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kD = 200;
const double kU1 = 1600 + 800 * kPi;  // 4113.27
// vRd,c = 0.12 x 2 x (100 x 0.006 x 30)^(1/3); the check's exponent 0.33333.
const double kVRdc = 0.12 * 2 * std::pow(18.0, 0.33333);  // 0.6290

PunEnMaterial C30() {
  PunEnMaterial m;
  m.cRdc = 0.18 / 1.5;
  m.fckShear = m.fck = 30;
  m.fywk = 500;
  m.gammaS = 1.15;
  m.punchingFactor = 1.5;
  m.vMin = [](double k) { return 0.035 * std::pow(k, 1.5) * std::sqrt(30.0); };
  m.vRdMax = [](double, double, double, double) { return 0.4 * 0.6 * (1 - 30.0 / 250) * 20; };  // 4.224
  return m;
}

PunEnInput InnerColumn(PunLoad load) {
  PunEnInput in;
  in.area = PunSurface::Rectangle(400, 400);
  in.d = kD;
  in.asX = in.asZ = 0.006 * 1000 * kD;  // 1200 mm2/m
  in.linkDiameter = 10;
  in.linkAngle = 90;
  in.loads = {load};
  return in;
}

// The case and beta of the input's one load, and vEd = beta |N| / (u1 d);
// answers the beta computed.
double ExpectBeta(const PunEnInput& in, const char* name, int kind, double beta) {
  const PunEnOutcome out = PunCheckEn(in, C30());
  EXPECT_EQ(out.message, 0) << name;
  if (out.results.empty()) return 0;
  const PunEnResult& r = out.results[0];
  EXPECT_EQ(r.caseKind, kind) << name;
  EXPECT_NEAR(r.beta, beta, 1e-6 * beta) << name;
  EXPECT_NEAR(r.vEd, beta * std::fabs(in.loads.at(0).n) * 1e3 / (r.u1 * kD), 1e-6) << name;
  return r.beta;
}

TEST(PunchingEnCheck, InnerColumnWithoutLinks) {
  const PunEnOutcome out = PunCheckEn(InnerColumn({.n = 500}), C30());
  ASSERT_EQ(out.message, 0);
  ASSERT_EQ(out.results.size(), 1u);
  const PunEnResult& r = out.results[0];
  EXPECT_FALSE(out.flags.Any());
  EXPECT_EQ(r.caseKind, kPunInner);
  EXPECT_NEAR(r.u1, kU1, 0.01);
  EXPECT_NEAR(r.beta, 1.0, 1e-12);
  EXPECT_NEAR(r.vEd, 500e3 / (kU1 * kD), 1e-6);  // 0.6078
  EXPECT_NEAR(r.vRdc, kVRdc, 1e-6);
  EXPECT_NEAR(r.vRdc, 0.629, 0.001);
  EXPECT_NEAR(r.rhoPercent, 0.6, 1e-9);
  EXPECT_NEAR(r.vRdcMax, 0.24 * std::pow(60.0, 0.33333), 1e-6);
  EXPECT_NEAR(r.u0, 1600, 1e-9);
  EXPECT_NEAR(r.vEd0, 500e3 / (1600 * kD), 1e-9);  // 1.5625
  EXPECT_NEAR(r.vRdMax, 4.224, 1e-9);
  EXPECT_NEAR(r.crushingRatio, 1.5625 / 4.224, 1e-9);
  EXPECT_EQ(r.u1Reduced, kPunNotComputed);
  EXPECT_EQ(r.vs, kPunNotComputed);
  EXPECT_EQ(r.legs, kPunNotComputedInt);
  EXPECT_EQ(r.uOut, kPunNotComputed);
  EXPECT_EQ(out.warnings, 0u);
}

// vmin governs a lightly reinforced slab: 0.035 x 2^1.5 x sqrt(30) = 0.5422.
TEST(PunchingEnCheck, VminGovernsLowReinforcement) {
  PunEnInput in = InnerColumn({.n = 300});
  in.asX = in.asZ = 0.002 * 1000 * kD;
  const PunEnResult r = PunCheckEn(in, C30()).results.at(0);
  EXPECT_NEAR(r.vRdc, 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0), 1e-9);
}

// With N = 900 kN: vEd = 1.0940 > vRd,c. (6.52) with sr = 0.75 d = 150,
// fywd,ef = min(250 + 0.25 d, 500 / 1.15) = 300:
// Asw = (vEd - 0.75 vRd,c) u1 sr / (1.5 fywd,ef) = 853 mm2 per perimeter.
// (6.54): u_out >= beta VEd / (vRd,c d) = 7155 mm, met by the perimeter at
// 1000 mm (the search steps by sr from 2 d): 1600 + 2000 pi.
TEST(PunchingEnCheck, InnerColumnWithLinks) {
  const PunEnResult r = PunCheckEn(InnerColumn({.n = 900}), C30()).results.at(0);
  const double vEd = 900e3 / (kU1 * kD);
  ASSERT_NEAR(r.vEd, vEd, 1e-9);
  EXPECT_NEAR(r.vs, vEd - 0.75 * kVRdc, 1e-9);
  EXPECT_NEAR(r.fywdEf, 300, 1e-9);
  EXPECT_NEAR(r.sr, 150, 1e-9);
  const double asw = (vEd - 0.75 * kVRdc) * kU1 * 150 / (1.5 * 300);
  EXPECT_NEAR(r.aswPerPerimeter, asw, 1e-6);
  EXPECT_NEAR(r.aswPerPerimeter, 853, 1.0);
  const double leg = kPi * 25;
  EXPECT_EQ(r.legsForArea, static_cast<int>(asw / leg + 0.98));  // 11
  // 9.4.3(1): within 2 d the legs lie at most 1.5 d = 300 apart: 4113 / 300
  // rounded up is 14.
  EXPECT_EQ(r.legs, 14);
  EXPECT_LE(r.u1 / r.legs, 1.5 * kD);
  EXPECT_GE(r.uOut, 900e3 / (kVRdc * kD));
  EXPECT_NEAR(r.uOut, 1600 + 2000 * kPi, 1e-6);
  // The first perimeter at (d + c) / 2 = 300, the last 1.5 d inside u_out:
  // span 1200 - 300 - 300 = 600 in four steps of 150: five perimeters.
  EXPECT_EQ(r.perimeters, 5);
  EXPECT_NEAR(r.radialSpacing, 150, 1e-9);
  EXPECT_NEAR(r.rOut, 900, 1e-9);
  EXPECT_EQ(r.legsOuter, 20);  // 7883 / 400 rounded up
  EXPECT_NEAR(r.aswPerArea, 14 * leg * 1000 / kU1 * 1000 / 150, 1e-6);
  EXPECT_NEAR(r.asXMax, 1200 * 0.02 / 0.006, 1e-6);
  const double rhoWMin = 0.08 * std::sqrt(30.0) / 500;
  EXPECT_NEAR(r.aswMinLeg, rhoWMin * 150 * (kU1 / 14) / 1.5, 1e-9);
}

// The outer perimeter compares the magnitude of the force: a column force
// acting upwards needs the same u_out as the same force downwards.
TEST(PunchingEnCheck, NegativeForceNeedsTheSameOuterPerimeter) {
  const PunEnResult down = PunCheckEn(InnerColumn({.n = 900}), C30()).results.at(0);
  const PunEnResult up = PunCheckEn(InnerColumn({.n = -900}), C30()).results.at(0);
  EXPECT_NEAR(up.uOut, down.uOut, 1e-9);
  EXPECT_GE(up.uOut, 900e3 / (kVRdc * kD));
  EXPECT_EQ(up.perimeters, down.perimeters);
  EXPECT_NEAR(up.vEd, down.vEd, 1e-12);
}

// 9.4.3(1): the radial spacing never exceeds 0.75 d, and there are at least
// two perimeters, also when the span is a hair over a whole number of sr or
// when one perimeter would reach u_out.
TEST(PunchingEnCheck, RadialSpacingNeverAboveThreeQuartersD) {
  for (double n : {650.0, 700.0, 760.0, 820.0, 900.0, 1000.0, 1100.0}) {
    const PunEnResult r = PunCheckEn(InnerColumn({.n = n}), C30()).results.at(0);
    if (r.perimeters == kPunNotComputedInt) continue;
    EXPECT_GE(r.perimeters, 2) << n;
    EXPECT_LE(r.radialSpacing, 0.75 * kD + 1e-9) << n;
    EXPECT_LE(r.u1 / r.legs, 1.5 * kD + 1e-9) << n;
  }
}

TEST(PunchingEnCheck, DistributedLoadInsideThePerimeterEndsTheOuterSearch) {
  // q opposite to N: N + q bx bz changes sign already at the first perimeter
  // (1200 x 1200 mm): 900 - 700 x 1.44 < 0 counts as no force.
  const PunEnResult r = PunCheckEn(InnerColumn({.n = 900, .q = -700}), C30()).results.at(0);
  EXPECT_NEAR(r.uOut, kU1, 1e-6);
}

// An edge 100 mm beyond the right face: the right side and its arcs vanish;
// with the load turned inwards (e3 = -M3 / N = -20 mm) beta = u1 / u1*
// (EN 1992-1-1 6.4.3(4)).
TEST(PunchingEnCheck, EdgeColumn) {
  PunEnInput in = InnerColumn({.n = 500, .m3 = 10});
  in.slab.right = 300;
  const PunEnOutcome out = PunCheckEn(in, C30());
  ASSERT_EQ(out.message, 0);
  EXPECT_TRUE(out.flags.right);
  const PunEnResult& r = out.results.at(0);
  const double u1 = 1400 + 400 * kPi, u1s = 800 + 400 * kPi;
  EXPECT_EQ(r.caseKind, kPunEdge);
  EXPECT_EQ(r.direction, 3);
  EXPECT_NEAR(r.u1, u1, 1e-6);
  EXPECT_NEAR(r.u1Reduced, u1s, 1e-6);
  EXPECT_NEAR(r.beta, u1 / u1s, 1e-9);
  EXPECT_NEAR(r.vEd, u1 / u1s * 500e3 / (u1 * kD), 1e-9);
  // u0 = c2 + min(2 c1, 3 d) = 400 + min(800, 600).
  EXPECT_NEAR(r.u0, 1000, 1e-9);
}

// EN 1992-1-1 6.4.5(3): for an edge column u0 = c2 + 3d <= c2 + 2 c1 with c2
// along the edge. A 300 (x) x 600 (z) column at a slab edge along its left
// face, d = 250: c2 = 600, c1 = 300: u0 = 600 + min(600, 750) = 1200 (not
// 300 + min(1200, 750) = 1050 with the dimensions swapped).
TEST(PunchingEnCheck, EdgeU0TakesTheDimensionAlongTheEdge) {
  PunEnInput in = InnerColumn({.n = 500});
  in.area = PunSurface::Rectangle(300, 600);
  in.d = 250;
  in.asX = in.asZ = 1500;
  in.slab.left = -150;
  const PunEnOutcome out = PunCheckEn(in, C30());
  ASSERT_TRUE(out.flags.left);
  EXPECT_NEAR(out.results.at(0).u0, 1200, 1e-9);
  // Mirrored to an edge along the top face of a 600 x 300 column: the same.
  PunEnInput m = in;
  m.area = PunSurface::Rectangle(600, 300);
  m.slab = {};
  m.slab.top = -150;
  EXPECT_NEAR(PunCheckEn(m, C30()).results.at(0).u0, 1200, 1e-9);
}

// Edges left and under, the load turned inwards from both (e2 = M2 / N =
// -33 mm, e3 = -M3 / N = +33 mm): beta = u1 / u1* (EN 1992-1-1 6.4.3(5)).
TEST(PunchingEnCheck, CornerColumn) {
  PunEnInput in = InnerColumn({.n = 300, .m2 = -10, .m3 = -10});
  in.slab.left = -300;
  in.slab.bottom = 300;
  const PunEnOutcome out = PunCheckEn(in, C30());
  ASSERT_TRUE(out.flags.left && out.flags.under);
  const PunEnResult& r = out.results.at(0);
  EXPECT_EQ(r.caseKind, kPunCorner);
  const double u1 = 1000 + 200 * kPi, u1s = 400 + 200 * kPi;
  EXPECT_NEAR(r.u1, u1, 1e-6);
  EXPECT_NEAR(r.beta, u1 / u1s, 1e-9);
  EXPECT_EQ(r.k, kPunNotComputed);
  EXPECT_NEAR(r.u0, 600, 1e-9);  // 3 d <= c1 + c2
}

// beta of inner, edge and corner columns with no, small and large moments,
// N = 500 kN, d = 200, perimeters at 2 d with quarter circles (EN 1992-1-1
// 6.4.3). An area whose perimeter runs to a slab edge takes the edge or
// corner rule whatever its moment: beta never falls below u1 / u1* as the
// moment shrinks, and a moment across the edge towards the slab's interior
// adds nothing (one towards the edge: the test after this one). Each
// eccentricity takes the k and W1 of its own direction (Table 6.1, (6.39),
// (6.44)); e2 = M2 / N lies along z, e3 = -M3 / N along x.
TEST(PunchingEnCheck, BetaOfInnerEdgeAndCornerColumns) {
  const double r = 400;  // arcs of radius 2 d
  // Inner 400 x 400: u1 = 1600 + 2 pi 400 = 4113.27; W1 = c1^2 / 2 + c1 c2
  // + 4 c2 d + 16 d^2 + 2 pi d c1 = 1702655; k = 0.6.
  const double w1Square = 80000 + 160000 + 320000 + 640000 + 2 * kPi * kD * 400;
  // Inner 600 (x) x 300 (z), u1 = 1800 + 800 pi = 4313.27. Along z c1 = 300,
  // c2 = 600: k(0.5) = 0.45, W1 = 45000 + 180000 + 480000 + 640000 + 2 pi 200
  // 300 = 1721991; along x c1 = 600, c2 = 300: k(2) = 0.70, W1 = 180000 +
  // 180000 + 240000 + 640000 + 2 pi 200 600 = 1993982.
  const double u1Wide = 1800 + 2 * kPi * r;
  const double w1WideZ = 45000 + 180000 + 480000 + 640000 + 2 * kPi * kD * 300;
  const double w1WideX = 180000 + 180000 + 240000 + 640000 + 2 * kPi * kD * 600;
  // Edge 100 mm beyond the right face of the 400 x 400: u1 = 400 + 2 x 500 +
  // 400 pi = 2656.64; u1* keeps 0.5 c1 = 200 of each leg: 800 + 400 pi =
  // 2056.64. Along the edge (z) W1 = int |z| dl: the left side 200^2 = 40000,
  // the two straight sides 2 x 500 x 600 = 600000, the two arcs 2 x 400 (200
  // pi / 2 + 400) = 571327: 1211327; k at cz / 2 cx = 0.5: 0.45.
  const double u1Edge = 1400 + r * kPi, u1sEdge = 800 + r * kPi;
  const double w1EdgeZ = 40000 + 600000 + 2 * r * (200 * kPi / 2 + r);
  // Edge 100 mm beyond the left face of a 300 (x) x 600 (z) column: u1 = 600
  // + 2 x 400 + 400 pi; u1* keeps 0.5 c1 = 150 of each leg: 900 + 400 pi.
  // W1 along z: 300^2 + 2 x 400 x 700 + 2 x 400 (300 pi / 2 + 400) =
  // 1346991; k at cz / 2 cx = 600 / 600 = 1: 0.60.
  const double u1Tall = 1400 + r * kPi, u1sTall = 900 + r * kPi;
  const double w1TallZ = 90000 + 560000 + 2 * r * (300 * kPi / 2 + r);
  // Corner 100 mm beyond the left and under faces: u1 = 2 x 500 + 200 pi,
  // u1* = 2 x 200 + 200 pi; beta = u1 / u1* = 1.5835 for any moment.
  const double u1Corner = 1000 + r * kPi / 2, u1sCorner = 400 + r * kPi / 2;
  const auto square = PunSurface::Rectangle(400, 400), wide = PunSurface::Rectangle(600, 300),
             tall = PunSurface::Rectangle(300, 600);
  const PunSlabEdges none, right{.right = 300}, left{.left = -250}, corner{.left = -300, .bottom = 300};
  const struct {
    const char* name;
    PunSurface area;
    PunSlabEdges slab;
    PunLoad load;
    int kind;
    double beta;
  } cases[] = {
      {"inner, no moment", square, none, {.n = 500}, kPunInner, 1.0},
      {"inner, small M2", square, none, {.n = 500, .m2 = 3}, kPunInner, 1 + 0.6 * kU1 * 6 / w1Square},
      {"inner, large M2", square, none, {.n = 500, .m2 = 50}, kPunInner, 1 + 0.6 * kU1 * 100 / w1Square},
      {"inner 600 x 300, M2", wide, none, {.n = 500, .m2 = 50}, kPunInner, 1 + 0.45 * u1Wide * 100 / w1WideZ},
      {"inner 600 x 300, M3", wide, none, {.n = 500, .m3 = 50}, kPunInner, 1 + 0.70 * u1Wide * 100 / w1WideX},
      {"edge, no moment", square, right, {.n = 500}, kPunEdge, u1Edge / u1sEdge},
      // e3 = -M3 / N = 6 mm towards the edge: (6.39) about the perimeter's
      // centroid, xc = (400 (-600) + 2 x 500 x 50 - 2 x 400 (100 pi + 400)) /
      // u1 = -286.576; W1 = 400 (600 - 286.576) + 2 x 500 (50 + 286.576) + the
      // two arcs 2 x 113266 = 688201: beta = 1 + 0.6 x 2656.64 x 292.576 /
      // 688201 = 1.67765 (u1 / u1* = 1.29173 without the moment).
      {"edge, small M3 outwards", square, right, {.n = 500, .m3 = -3}, kPunEdge, 1.6776511},
      {"edge, large M3 inwards", square, right, {.n = 500, .m3 = 40}, kPunEdge, u1Edge / u1sEdge},
      {"edge, small M2 along",
       square,
       right,
       {.n = 500, .m2 = 3},
       kPunEdge,
       u1Edge / u1sEdge + 0.45 * u1Edge * 6 / w1EdgeZ},
      {"edge, large M2 along",
       square,
       right,
       {.n = 500, .m2 = 50},
       kPunEdge,
       u1Edge / u1sEdge + 0.45 * u1Edge * 100 / w1EdgeZ},
      {"edge 300 x 600, M2 along",
       tall,
       left,
       {.n = 500, .m2 = 50},
       kPunEdge,
       u1Tall / u1sTall + 0.60 * u1Tall * 100 / w1TallZ},
      {"corner, no moment", square, corner, {.n = 500}, kPunCorner, u1Corner / u1sCorner},
      {"corner, small moments inwards",
       square,
       corner,
       {.n = 500, .m2 = -2, .m3 = -2},
       kPunCorner,
       u1Corner / u1sCorner},
      // e2 = -120 (away from the under edge), e3 = +120 (away from the left one).
      {"corner, large moments inwards",
       square,
       corner,
       {.n = 500, .m2 = -60, .m3 = -60},
       kPunCorner,
       u1Corner / u1sCorner},
  };
  for (const auto& c : cases) {
    PunEnInput in = InnerColumn(c.load);
    in.area = c.area;
    in.slab = c.slab;
    ExpectBeta(in, c.name, c.kind, c.beta);
  }
}

// The eccentricity across a free edge towards the outside (EN 1992-1-1
// 6.4.3(4) and (5) Notes): (6.39) with u1 and W1 of the edge's perimeter,
// the eccentricity measured from the perimeter's centroid, about which W1 is
// taken. A 400 x 400 column flush with the slab edge(s), d = 200, a = 2 d =
// 400, C30/37, N = 400 kN, M = 40 kNm: e = M / N = 100 mm; k = 0.6 (c1 / c2 = 1).
//
// Edge on the right (x = 200): the left side (x = -600, 400 long), two
// quarter circles (centres (-200, -+200), r = 400) and the two sides z = -+600
// from x = -200 to the edge. u1 = 1200 + 400 pi = 2456.64; u1* keeps 200 of
// each side: 800 + 400 pi = 2056.64; u1 / u1* = 1.19449.
// Centroid: xc = -(400 x 600 + 2 x 400 (200 pi / 2 + 400)) / u1 = -330.259.
// W1 = int |x - xc| dl: the left side 400 (600 - 330.259) = 107896; the two
// sides 2 x 400 x 330.259 = 264207; each arc, x = -200 - 400 sin(phi) with
// g = 330.259 - 200 = 130.259 and phi0 = asin(g / 400) = 0.33170:
// 400 (2 g phi0 + 800 cos(phi0) - 400 - g pi / 2) = 95278; W1 = 562660.
// Outwards: e = 100 + 330.259 = 430.259 and beta = 1 + 0.6 u1 e / W1 = 2.1271
// (with e = M / N about the column's centre it would be 1.2620).
// Inwards: beta = u1 / u1* = 1.19449.
//
// Inner column: u1 = 1600 + 800 pi, W1 = 1702655: beta = 1 + 0.6 x 4113.27
// x 100 / 1702655 = 1.14495, the same either way.
//
// Corner (edges right and under): the side x = -600 from z = -200 to 200, the
// arc at (-200, -200), the side z = -600 from x = -200 to 200: u1 = 800 + 200
// pi = 1428.32, u1* = 400 + 200 pi = 1028.32, u1 / u1* = 1.38898. By symmetry
// xc = zc = -(400 x 600 + 400 (200 pi / 2 + 400)) / u1 = -368.030 and
// W1x = W1z = 400 (600 - 368.030) + 400 x 368.030 + 400 (2 g phi0 + 800
// cos(phi0) - 400 - g pi / 2) with g = 168.030, phi0 = 0.43353: 323097.
// e3 = 100 towards the right edge: ex = 468.030, ez = 368.030 (the column's
// own offset from the centroid); the two (6.39) terms 0.6 u1 e / W1 = 1.24142
// and 0.97617 combine as (6.43) does: beta = 1 + sqrt(1.24142^2 + 0.97617^2)
// = 2.5792. Both moments inwards: u1 / u1* = 1.38898.
TEST(PunchingEnCheck, BetaWithTheEccentricityTowardsAFreeEdge) {
  const double k = 0.6;
  const double u1Inner = 1600 + 800 * kPi, w1Inner = 1702654.8;
  const double u1Edge = 1200 + 400 * kPi, u1sEdge = 800 + 400 * kPi;
  const double xcEdge = -(400.0 * 600 + 2 * 400 * (200 * kPi / 2 + 400)) / u1Edge;
  auto arc = [](double g) {
    const double phi0 = std::asin(g / 400);
    return 400 * (2 * g * phi0 + 800 * std::cos(phi0) - 400 - g * kPi / 2);
  };
  const double w1Edge = 400 * (600 + xcEdge) + 800 * -xcEdge + 2 * arc(-200 - xcEdge);
  EXPECT_NEAR(xcEdge, -330.259, 0.001);
  EXPECT_NEAR(w1Edge, 562660, 1);
  const double u1Corner = 800 + 200 * kPi, u1sCorner = 400 + 200 * kPi;
  const double xcCorner = -(400.0 * 600 + 400 * (200 * kPi / 2 + 400)) / u1Corner;
  const double w1Corner = 400 * (600 + xcCorner) + 400 * -xcCorner + arc(-200 - xcCorner);
  EXPECT_NEAR(xcCorner, -368.030, 0.001);
  EXPECT_NEAR(w1Corner, 323097, 1);
  const double termX = k * u1Corner * (100 - xcCorner) / w1Corner, termZ = k * u1Corner * -xcCorner / w1Corner;
  const PunSlabEdges none, edge{.right = 200}, corner{.right = 200, .bottom = 200};
  // e3 = -M3 / N points along +x, towards the right edge when positive; e2 =
  // M2 / N along +z, towards the under edge.
  const struct {
    const char* name;
    PunSlabEdges slab;
    PunLoad load;
    int kind;
    double beta;
    double hand;  // the value rounded as worked above
  } cases[] = {
      {"inner", none, {.n = 400, .m3 = -40}, kPunInner, 1 + k * u1Inner * 100 / w1Inner, 1.14495},
      {"edge, inwards", edge, {.n = 400, .m3 = 40}, kPunEdge, u1Edge / u1sEdge, 1.19449},
      {"edge, outwards", edge, {.n = 400, .m3 = -40}, kPunEdge, 1 + k * u1Edge * (100 - xcEdge) / w1Edge, 2.1271},
      {"edge, outwards, N upwards",
       edge,
       {.n = -400, .m3 = 40},
       kPunEdge,
       1 + k * u1Edge * (100 - xcEdge) / w1Edge,
       2.1271},
      {"corner, inwards", corner, {.n = 400, .m2 = -40, .m3 = 40}, kPunCorner, u1Corner / u1sCorner, 1.38898},
      {"corner, outwards",
       corner,
       {.n = 400, .m3 = -40},
       kPunCorner,
       1 + std::sqrt(termX * termX + termZ * termZ),
       2.5792},
  };
  for (const auto& c : cases) {
    PunEnInput in = InnerColumn(c.load);
    in.slab = c.slab;
    EXPECT_NEAR(ExpectBeta(in, c.name, c.kind, c.beta), c.hand, 1e-4) << c.name;
  }
}

// Any moment out of the slab that a user can type turns an edge or corner
// column to (6.39) at once; only rounding noise (an eccentricity of a tenth
// of a micrometre) counts as none. The column and perimeters of the test
// above (flush with the edges, N = 400 kN, k = 0.6): at the edge beta = 1 +
// 0.6 x 2456.64 (e + 330.259) / 562660, 1.86779 at e = 1 mm and 1.89137 at
// 10 mm (u1 / u1* = 1.19449 without a moment). The moment along the edge
// enters too: M2 = 120 kNm (e2 = 300 mm from the centroid line z = 0, W1z =
// 200^2 + 2 x 400 x 600 + 2 x 400 (100 pi + 400) = 1091327) gives the term
// 0.6 x 2456.64 x 300 / 1091327 = 0.40519 beside 1.12714 of M3 = -40:
// beta = 1 + sqrt(1.12714^2 + 0.40519^2) = 2.19775 (2.12714 without it).
// At the corner (xc = zc = -368.030, W1 = 323097): e3 = 4 mm gives the terms
// 0.6 x 1428.32 x 372.030 / 323097 = 0.98678 and 0.97617: beta = 2.38804;
// e3 = 100 and e2 = 50 mm, both outwards, 1.24142 and 1.10879: 2.66449.
TEST(PunchingEnCheck, AnyOutwardMomentTakesTheFullEccentricityFormula) {
  const PunSlabEdges edge{.right = 200}, corner{.right = 200, .bottom = 200};
  const struct {
    const char* name;
    PunSlabEdges slab;
    PunLoad load;
    int kind;
    bool outward;
    double beta;
  } cases[] = {
      {"edge, 1 mm out", edge, {.n = 400, .m3 = -0.4}, kPunEdge, true, 1.867790},
      {"edge, 10 mm out", edge, {.n = 400, .m3 = -4}, kPunEdge, true, 1.891367},
      {"edge, rounding noise", edge, {.n = 400, .m3 = -4e-5}, kPunEdge, false, 1.194492},
      {"edge, out and along", edge, {.n = 400, .m2 = 120, .m3 = -40}, kPunEdge, true, 2.197755},
      {"edge, out and along, N upwards", edge, {.n = -400, .m2 = -120, .m3 = 40}, kPunEdge, true, 2.197755},
      {"corner, 4 mm out", corner, {.n = 400, .m3 = -1.6}, kPunCorner, true, 2.388039},
      {"corner, both out", corner, {.n = 400, .m2 = 20, .m3 = -40}, kPunCorner, true, 2.664492},
  };
  for (const auto& c : cases) {
    PunEnInput in = InnerColumn(c.load);
    in.slab = c.slab;
    const PunEnOutcome out = PunCheckEn(in, C30());
    ASSERT_EQ(out.message, 0) << c.name;
    const PunEnResult& r = out.results.at(0);
    EXPECT_EQ(r.caseKind, c.kind) << c.name;
    EXPECT_EQ(r.outward, c.outward) << c.name;
    EXPECT_NEAR(r.beta, c.beta, 2e-6) << c.name;
  }
}

// beta never falls as a moment towards the free edge grows, and never lies
// below u1 / u1* at an edge or corner, with the other moment absent or not,
// the column force either way.
TEST(PunchingEnCheck, BetaNeverFallsAsAnOutwardMomentGrows) {
  const PunSlabEdges edge{.right = 200}, corner{.right = 200, .bottom = 200}, far{.right = 300},
      left{.left = -300, .top = -250};
  for (const PunSlabEdges& slab : {edge, corner, far, left})
    for (double n : {400.0, -400.0})
      for (double other : {0.0, 15.0, -15.0}) {
        double last = 0;
        for (double m = 0; m <= 200; m += 2.5) {
          // Towards the right and under edges e3 > 0 and e2 > 0; towards the
          // left and top ones e3 < 0 and e2 < 0.
          const double out = slab.left < -kPunNoEdge / 2 ? 1 : -1;
          PunEnInput in = InnerColumn({.n = n, .m2 = other, .m3 = -out * m * n / 400});
          in.slab = slab;
          const PunEnOutcome result = PunCheckEn(in, C30());
          ASSERT_EQ(result.message, 0);
          const PunEnResult& r = result.results.at(0);
          ASSERT_NE(r.caseKind, kPunInner);
          EXPECT_GE(r.beta, r.u1 / r.u1Reduced - 1e-12) << m;
          EXPECT_GE(r.beta, last - 1e-12) << "M = " << m << ", N = " << n << ", other " << other;
          last = r.beta;
        }
      }
}

// An edge of the Z pair runs along x: its parallel eccentricity is e3, with
// W1 = int |x| dl and k at c1 / 2 c2, c1 = cx along e3. An 800 (x) x 200 (z)
// column, the slab edge 100 mm under its bottom face, d = 200, a = 400: the
// sides x = -+800 from z = -100 to the edge (300 each), the two arcs
// (centres (-+400, -100)) and the side z = -500 (800): u1 = 1400 + 400 pi =
// 2656.64; u1* keeps the 100 above the centre of each side: 1000 + 400 pi =
// 2256.64. W1 = 400^2 (the long side) + 2 x 300 x 800 + 2 x 400 (400 pi / 2
// + 400) = 1462655; k(800 / 400 = 2) = 0.70 (at the other reading, 200 /
// 1600, it would be 0.45). N = 500, M3 = 50: e3 = -100 along the edge;
// beta = 1.17725 + 0.70 x 2656.64 x 100 / 1462655 = 1.30440.
TEST(PunchingEnCheck, EdgeOfTheZPairTakesItsOwnAxes) {
  PunEnInput in = InnerColumn({.n = 500, .m3 = 50});
  in.area = PunSurface::Rectangle(800, 200);
  in.slab.bottom = 200;
  const PunEnOutcome out = PunCheckEn(in, C30());
  ASSERT_EQ(out.message, 0);
  ASSERT_TRUE(out.flags.under);
  const PunEnResult& r = out.results.at(0);
  const double u1 = 1400 + 400 * kPi, u1s = 1000 + 400 * kPi;
  const double w1 = 160000 + 480000 + 800 * (400 * kPi / 2 + 400);
  EXPECT_EQ(r.caseKind, kPunEdge);
  EXPECT_NEAR(r.u1Reduced, u1s, 1e-6);
  EXPECT_NEAR(r.k, 0.70, 1e-12);
  EXPECT_NEAR(r.w1x, w1, 0.001 * w1);
  EXPECT_NEAR(r.beta, u1 / u1s + 0.70 * u1 * 100 / w1, 1e-4);
  EXPECT_NEAR(r.beta, 1.30440, 1e-4);
}

// (6.39) inner column with an eccentricity along one axis: beta = 1 + k u1 / W1 e.
TEST(PunchingEnCheck, InnerColumnWithMoment) {
  const PunEnResult r = PunCheckEn(InnerColumn({.n = 500, .m2 = 50}), C30()).results.at(0);
  const double w1 = 400.0 * 400 / 2 + 400.0 * 400 + 4 * 400 * kD + 16 * kD * kD + 2 * kPi * kD * 400;
  EXPECT_NEAR(r.beta, 1 + 0.6 * kU1 / w1 * 100, 1e-4);  // e = 100 mm
  EXPECT_EQ(r.direction, 1);                            // e2 along z: W1 about the X axis
}

TEST(PunchingEnCheck, NoPerimeterBelowSixtyMillimetres) {
  PunEnInput in = InnerColumn({.n = 500});
  in.d = 30;
  EXPECT_EQ(PunCheckEn(in, C30()).message, PUN_MSG_NO_PUNCHING);
}

// The slab edges decide the case, whatever the formula field says; the
// outcome notes a choice that disagrees. The edge 100 mm beyond the right
// face: u1 / u1* = (1400 + 400 pi) / (800 + 400 pi) = 1.2917.
TEST(PunchingEnCheck, TheGeometryDecidesTheFormula) {
  const double u1 = 1400 + 400 * kPi, u1s = 800 + 400 * kPi;
  const struct {
    const char* name;
    double right;
    int formula;
    int kind;
    double beta;
    int note;
  } cases[] = {
      {"inner chosen, edge", 300, kPunFormulaInner, kPunEdge, u1 / u1s, PUN_MSG_CHECKED_AS_EDGE},
      {"edge chosen, edge", 300, kPunFormulaEdgeOrCorner, kPunEdge, u1 / u1s, 0},
      {"edge chosen, no edge", kPunNoEdge, kPunFormulaEdgeOrCorner, kPunInner, 1.0, PUN_MSG_CHECKED_AS_INNER},
      {"inner chosen, no edge", kPunNoEdge, kPunFormulaInner, kPunInner, 1.0, 0},
  };
  for (const auto& c : cases) {
    PunEnInput in = InnerColumn({.n = 500});
    in.slab.right = c.right;
    in.formula = c.formula;
    const PunEnOutcome out = PunCheckEn(in, C30());
    ASSERT_EQ(out.message, 0) << c.name;
    EXPECT_EQ(out.results.at(0).caseKind, c.kind) << c.name;
    EXPECT_NEAR(out.results.at(0).beta, c.beta, 1e-9) << c.name;
    const std::vector<int> notes = c.note ? std::vector<int>{c.note} : std::vector<int>{};
    EXPECT_EQ(out.notes, notes) << c.name;
  }
}

// The footing's inner choice keeps the closed perimeter wherever it fits on
// the slab, 60 mm inside its edge: with the edge 660 mm right of the centre
// (460 beyond the face, a = 400) it fits, and u1 = 1600 + 800 pi although the
// perimeter open to the edge, 400 + 400 pi + 2 x 860 = 3376.6, is shorter
// and governs the plain search. An edge 10 mm nearer leaves no room: the
// edge decides.
TEST(PunchingEnCheck, ClosedPerimeterWhereItFits) {
  PunEnInput in = InnerColumn({.n = 500});
  in.slab.right = 660;
  EXPECT_NEAR(PunCheckEn(in, C30()).kept.TotalLength(), 400 + 400 * kPi + 2 * 860, 1e-6);
  in.closedWhereItFits = true;
  const PunEnOutcome closed = PunCheckEn(in, C30());
  EXPECT_FALSE(closed.flags.Any());
  EXPECT_NEAR(closed.kept.TotalLength(), kU1, 1e-6);
  in.slab.right = 650;
  const PunEnOutcome open = PunCheckEn(in, C30());
  EXPECT_TRUE(open.flags.right);
  EXPECT_EQ(open.results.at(0).caseKind, kPunEdge);
  EXPECT_NEAR(open.kept.TotalLength(), 400 + 400 * kPi + 2 * 850, 1e-6);
}

TEST(PunchingEnCheck, WarningsForCrushingAndLargeBeta) {
  const PunEnOutcome crush = PunCheckEn(InnerColumn({.n = 2000}), C30());  // vEd,0 = 6.25 > 4.224
  EXPECT_TRUE(crush.warnings & PUN_WARN_CRUSHING);
  const PunEnOutcome beta = PunCheckEn(InnerColumn({.n = 1, .m2 = 10}), C30());
  EXPECT_GT(beta.results.at(0).beta, 5.0);
  EXPECT_TRUE(beta.warnings & PUN_WARN_LARGE_BETA);
}

// The elongated opening counts 489.9 mm wide during the check; the input
// opening stays as entered.
TEST(PunchingEnCheck, ElongatedOpeningWidenedOnlyDuringTheCheck) {
  PunEnInput in = InnerColumn({.n = 500});
  in.d = 250;
  in.asX = in.asZ = 1500;
  in.openings = {PunSurface::Rectangle(2000, 200, 1300, 0)};  // x 300..2300, reach 1500
  const PunEnOutcome out = PunCheckEn(in, C30());
  EXPECT_DOUBLE_EQ(in.openings[0].sizeZ, 200);
  // The shadow of the widened opening: the lines from the centre to its
  // corners (300, +-244.9) take the whole right side (400) and, of each right
  // arc (centre (200, +-200), radius 500), the angle from 0 to where the line
  // crosses it.
  const double t = std::sqrt(200.0 * 1200.0) / 2 / 300;
  const double a = 1 + t * t, b = -2 * (200 + 200 * t), c = 2 * 200.0 * 200 - 500.0 * 500;
  const double x = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
  const double angle = std::atan2(t * x - 200, x - 200);
  const double full = 1600 + 2 * kPi * 500;
  EXPECT_NEAR(out.kept.TotalLength(), full - 400 - 2 * angle * 500, 1e-6);
}

TEST(PunchingEnCheck, MirroredLayoutsGiveEqualResults) {
  PunEnInput a = InnerColumn({.n = 900, .m2 = 20});
  PunEnInput b = InnerColumn({.n = 900, .m2 = -20});
  a.openings = {PunSurface::Rectangle(300, 200, 800, 500), PunSurface::Rectangle(200, 200, -700, -100)};
  b.openings = {PunSurface::Rectangle(300, 200, -800, -500), PunSurface::Rectangle(200, 200, 700, 100)};
  const PunEnResult ra = PunCheckEn(a, C30()).results.at(0), rb = PunCheckEn(b, C30()).results.at(0);
  EXPECT_NEAR(ra.u1, rb.u1, 1e-6);
  EXPECT_NEAR(ra.beta, rb.beta, 1e-4);
  EXPECT_NEAR(ra.uOut, rb.uOut, 1e-6);
  EXPECT_EQ(ra.legs, rb.legs);
}
}  // namespace

// ---------------------------------------------------------------------------
// Values that cannot be computed are "not computed", with the reason

namespace {
// Every stored value of a result is finite: computed, or the not-computed maximum.
void ExpectAllFinite(const PunEnResult& r) {
  for (double v : {r.u0,
                   r.u1,
                   r.u1Reduced,
                   r.w1z,
                   r.w1x,
                   r.k,
                   r.beta,
                   r.d,
                   r.rhoPercent,
                   r.vEd0,
                   r.vEd,
                   r.vRdMax,
                   r.crushingRatio,
                   r.vRdc,
                   r.vRdcMax,
                   r.vs,
                   r.fywdEf,
                   r.aswPerArea,
                   r.sr,
                   r.aswPerPerimeter,
                   r.uOut,
                   r.rOut,
                   r.asXMax,
                   r.asZMax,
                   r.aswMinLeg})
    EXPECT_TRUE(std::isfinite(v)) << v;
  for (int n : {r.legsForArea, r.perimeters, r.legs, r.legsOuter}) EXPECT_GE(n, 0);
}

PunSurface Box(double x1, double x2, double z1, double z2) {
  return PunSurface::Rectangle(x2 - x1, z2 - z1, (x1 + x2) / 2, (z1 + z2) / 2);
}

// Five openings shadow everything of the perimeter at 2 d but the middle of
// its right side: the lines from the centre to the corners (700, -150) and
// (700, 150) cut the side x = 600 at z = -+600 x 150 / 700.
PunEnInput StraightSide(PunLoad load) {
  PunEnInput in = InnerColumn(load);
  in.openings = {Box(210, 700, -400, -150), Box(-700, 190, -700, -210), Box(210, 700, 150, 400),
                 Box(-700, 190, 210, 700), Box(-700, -210, -190, 190)};
  return in;
}
const double kStraightU1 = 2 * 600 * 150 / 700.0;  // 257.14
}  // namespace

// A straight line has no lever across itself: an eccentricity across it
// (e3, along x) leaves beta undefined, and nothing that carries beta is
// computed. Along it (e2, z) W1 = 2 (u1 / 2)^2 / 2 and beta = 1 + k u1 |e2| / W1.
TEST(PunchingEnCheck, StraightPerimeterLeftByOpenings) {
  const PunEnOutcome probe = PunCheckEn(StraightSide({.n = 500}), C30());
  ASSERT_EQ(probe.kept.pieces.size(), 1u);
  ASSERT_NEAR(probe.kept.ExtentX(), 0, 1e-9);
  ASSERT_NEAR(probe.kept.TotalLength(), kStraightU1, 1e-6);
  const double w1z = kStraightU1 * kStraightU1 / 4;  // 16531
  const struct {
    PunLoad load;
    int message;
    double beta;  // expected when computed
  } cases[] = {
      {{.n = 500, .m2 = 30, .m3 = 20}, PUN_MSG_STRAIGHT_PERIMETER, 0},  // biaxial: e3 / bx
      {{.n = 500, .m3 = 20}, PUN_MSG_STRAIGHT_PERIMETER, 0},            // e3 across the line
      {{.n = 0, .m3 = 1}, PUN_MSG_STRAIGHT_PERIMETER, 0},               // the force replaced by 1e-19
      {{.n = 500}, 0, 1.0},                                             // centric
      {{.n = 500, .m2 = 30}, 0, 1 + 0.6 * kStraightU1 * 60 / w1z},      // e2 = 60 along the line
  };
  for (const auto& c : cases) {
    const PunEnOutcome out = PunCheckEn(StraightSide(c.load), C30());
    ASSERT_EQ(out.message, 0);
    const PunEnResult& r = out.results.at(0);
    ExpectAllFinite(r);
    EXPECT_EQ(r.message, c.message) << c.load.m2 << " " << c.load.m3;
    EXPECT_NEAR(r.u1, kStraightU1, 1e-6);
    EXPECT_NEAR(r.vRdc, kVRdc, 1e-9);  // needs no beta
    EXPECT_NEAR(r.u0, 1600, 1e-9);
    if (c.message) {
      EXPECT_EQ(out.notes, std::vector<int>{c.message});
      for (double v : {r.beta, r.vEd, r.vEd0, r.crushingRatio, r.vs, r.aswPerPerimeter, r.uOut})
        EXPECT_EQ(v, kPunNotComputed);
      EXPECT_EQ(r.legs, kPunNotComputedInt);
      EXPECT_EQ(r.legsForArea, kPunNotComputedInt);
    } else {
      EXPECT_TRUE(out.notes.empty());
      EXPECT_NEAR(r.beta, c.beta, 1e-9);
      EXPECT_NEAR(r.vEd, c.beta * 500e3 / (kStraightU1 * kD), 1e-6);
    }
  }
}

// A direction without bars gives rho_l = 0: vRd,c is vmin and the links are
// designed, but no bar area brings rho_l to 0.02 (0 x 0.02 / 0 before).
TEST(PunchingEnCheck, NoBarsInOneDirectionLeavesTheMaximumBarsNotComputed) {
  PunEnInput in = InnerColumn({.n = 900});
  in.asX = 0;
  const PunEnOutcome out = PunCheckEn(in, C30());
  const PunEnResult& r = out.results.at(0);
  ExpectAllFinite(r);
  const double vmin = 0.035 * std::pow(2.0, 1.5) * std::sqrt(30.0);  // 0.5422
  EXPECT_NEAR(r.vRdc, vmin, 1e-9);
  EXPECT_NEAR(r.rhoPercent, 0, 1e-12);
  const double vEd = 900e3 / (kU1 * kD);
  EXPECT_NEAR(r.aswPerPerimeter, (vEd - 0.75 * vmin) * kU1 * 150 / (1.5 * 300), 1e-6);
  EXPECT_EQ(r.legs, 14);
  EXPECT_EQ(r.asXMax, kPunNotComputed);
  EXPECT_EQ(r.asZMax, kPunNotComputed);
  EXPECT_EQ(r.message, PUN_MSG_NO_BARS_IN_DIRECTION);
  EXPECT_EQ(out.notes, std::vector<int>{PUN_MSG_NO_BARS_IN_DIRECTION});
}

// Links without area, lying flat or so thin that no int holds their count:
// the counts are not computed (the conversions of inf or 1e11 to int before).
TEST(PunchingEnCheck, LinksThatGiveNoCountAreNotComputed) {
  const struct {
    double diameter, angle;
  } cases[] = {{0, 90}, {10, 0}, {10, 180}, {10, 270}, {1e-4, 90}, {10, std::nan("")}};
  for (const auto& c : cases) {
    PunEnInput in = InnerColumn({.n = 900});
    in.linkDiameter = c.diameter;
    in.linkAngle = c.angle;
    const PunEnOutcome out = PunCheckEn(in, C30());
    const PunEnResult& r = out.results.at(0);
    ExpectAllFinite(r);
    EXPECT_EQ(r.message, PUN_MSG_LINKS_NOT_COMPUTED) << c.diameter << " " << c.angle;
    EXPECT_EQ(r.legs, kPunNotComputedInt);
    EXPECT_EQ(r.legsForArea, kPunNotComputedInt);
    EXPECT_EQ(r.aswPerPerimeter, kPunNotComputed);
    EXPECT_NEAR(r.vs, 900e3 / (kU1 * kD) - 0.75 * kVRdc, 1e-9);  // what needs no link stands
    EXPECT_NEAR(r.vEd0, 900e3 / (1600 * kD), 1e-9);
  }
}

// An edge 100 mm beyond the right face and openings that shadow everything
// left of the column's centre line: u1* = 0 - 0 (u1/u1* was inf before).
TEST(PunchingEnCheck, EdgeCaseWithoutReducedPerimeterGivesNoBeta) {
  PunEnInput in = InnerColumn({.n = 500, .m3 = -10});
  in.slab.right = 300;
  in.openings = {Box(-700, 0, -1000, -210), Box(-700, 0, 210, 1000), Box(-700, -210, -190, 190)};
  const PunEnOutcome out = PunCheckEn(in, C30());
  ASSERT_TRUE(out.flags.right);
  const PunEnResult& r = out.results.at(0);
  ExpectAllFinite(r);
  EXPECT_EQ(r.caseKind, kPunEdge);
  EXPECT_NEAR(r.u1, 600, 1e-9);  // 300 over and 300 under
  EXPECT_NEAR(r.u1Reduced, 0, 1e-9);
  EXPECT_EQ(r.message, PUN_MSG_REDUCED_PERIMETER);
  EXPECT_EQ(r.beta, kPunNotComputed);
  EXPECT_EQ(r.vEd, kPunNotComputed);
  EXPECT_EQ(out.notes, std::vector<int>{PUN_MSG_REDUCED_PERIMETER});
}

TEST(PunchingEnCheck, CountsAreRangeCheckedBeforeTheConversion) {
  const struct {
    double value;
    bool ok;
    int count;
  } cases[] = {{0, true, 0},
               {2.99, true, 2},
               {2147483646.5, true, 2147483646},
               {2147483647.0, false, 7},
               {1e300, false, 7},
               {-0.5, false, 7},
               {HUGE_VAL, false, 7},
               {-HUGE_VAL, false, 7},
               {std::nan(""), false, 7}};
  for (const auto& c : cases) {
    int n = 7;
    EXPECT_EQ(PunCount(c.value, n), c.ok) << c.value;
    EXPECT_EQ(n, c.count) << c.value;
  }
}
