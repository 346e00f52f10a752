// The base punching road's arithmetic by hand: line properties, the shear
// plane of a load over a straight-cornered perimeter, side forces, the side
// check and the face check.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/slabs/punching_base.h"

namespace {
const PunSurface kColumn = PunSurface::Rectangle(400, 400);

PunPerimeter Base(double a) {
  PunPerimeter p;
  PunBuildBasePerimeter(p, kColumn, {}, a, 1000, {});
  return p;
}

TEST(PunchingBase, KvBetweenOneAndOnePointFour) {
  EXPECT_DOUBLE_EQ(PunBaseKv(600), 1.0);
  EXPECT_DOUBLE_EQ(PunBaseKv(50), 1.4);
  EXPECT_DOUBLE_EQ(PunBaseKv(200), 1.3);
}

// The 400 x 400 area at a = 300: a 1000 x 1000 square. Izz = 2 x 1000 x 500²
// (sides over and under) + 2 x 1000³ / 12 (the upright sides).
TEST(PunchingBase, LineProperties) {
  const PunLineProperties lp = PunComputeLineProperties(Base(300));
  EXPECT_NEAR(lp.length, 4000, 1e-9);
  EXPECT_NEAR(lp.xc, 0, 1e-9);
  EXPECT_NEAR(lp.zc, 0, 1e-9);
  EXPECT_NEAR(lp.izz, 2 * 1000 * 500.0 * 500 + 2 * 1e9 / 12, 1e-3);
  EXPECT_NEAR(lp.ixx, lp.izz, 1e-3);
  EXPECT_NEAR(lp.ixz, 0, 1e-3);
}

TEST(PunchingBase, UniformShearWithoutMoments) {
  const PunPerimeter p = Base(300);
  const PunLineProperties lp = PunComputeLineProperties(p);
  PunStressPlane plane;
  ASSERT_EQ(PunComputeStressPlane(p, lp, {.n = 400}, 1, 0, 0, 0, plane), 0);
  EXPECT_NEAR(plane.p0, 100, 1e-9);  // 400 kN over 4000 mm
  for (int side = 0; side < 4; ++side) EXPECT_NEAR(PunSideForce(p, plane, side), 100e3, 1e-6);
  // The distributed load inside the perimeter adds q bx bz: -10 kN/m2 on 1 m2.
  ASSERT_EQ(PunComputeStressPlane(p, lp, {.n = 400, .q = -10}, 1, 1, 0, 0, plane), 0);
  EXPECT_NEAR(plane.p0, (400e3 - 10e3) / 4000, 1e-9);
}

TEST(PunchingBase, MomentTiltsThePlaneSymmetrically) {
  const PunPerimeter p = Base(300);
  const PunLineProperties lp = PunComputeLineProperties(p);
  PunStressPlane plane;
  ASSERT_EQ(PunComputeStressPlane(p, lp, {.n = 400, .m2 = 50}, 1, 0, 0, 0, plane), 0);
  // Cz = -10^6 M2 / (n + bx / bz) = -2.5e7; pz = Cz / Izz.
  EXPECT_NEAR(plane.pz, -2.5e7 / lp.izz, 1e-12);
  EXPECT_NEAR(plane.px, 0, 1e-12);
  const double over = PunSideForce(p, plane, kPunOver), under = PunSideForce(p, plane, kPunUnder);
  EXPECT_NEAR(over + under, 2 * 100e3, 1e-6);
  EXPECT_GT(over, under);
  EXPECT_NEAR(PunSideForce(p, plane, kPunLeft), PunSideForce(p, plane, kPunRight), 1e-6);
  // State 1 leaves the moments out.
  ASSERT_EQ(PunComputeStressPlane(p, lp, {.n = 400, .m2 = 50}, 1, 1, 0, 0, plane), 0);
  EXPECT_EQ(plane.pz, 0);
}

// A strip 1000 wide, d = 200, ft = 2.0, gamma_c = 1.5, Am = 1200 mm2/m:
// A2 = min(100 x 1200 / 2, 200000) = 60000, kv = 1.3,
// Vc = 0.3 x 2 / 1.5 x (200000 + 60000) x 1.3 = 135200 N.
TEST(PunchingBase, SideCheck) {
  PunBaseStrip s{.width = 1000, .d = 200, .asPerMetre = 1200, .meanAsPerMetre = 1200, .firstLayerPerMetre = 1200};
  PunBaseMaterial m{.gammaC = 1.5, .gammaS = 1.15, .fywk = 500, .tensile20 = 2.0, .ft = 2.0, .compressive = 20};
  const PunBaseSideResult ok = PunCheckPerimeterSide(100e3, s, m, 0);
  EXPECT_NEAR(ok.utilisation, 100e3 / 135200, 1e-9);
  EXPECT_NEAR(ok.vmax, 2 * 0.4 * 200000 * 1.3 / 1000, 1e-9);
  // With links: Vcc = 0.4 x 260000 = 104000; Asw = (V - Vcc) 1.15 / 500.
  const PunBaseSideResult links = PunCheckPerimeterSide(200e3, s, m, 2);
  EXPECT_NEAR(links.asw, (200e3 - 104000) * 1.15 / 500, 1e-6);
  EXPECT_NEAR(links.utilisation, 200e3 / (links.asw * 500 / 1.15 + 135200), 1e-9);
  EXPECT_NEAR(links.aswPerMetre, links.asw, 1e-9);
}

// Face: Vmax,face = b 0.3 fc / gamma_c (1 + cot alpha) 0.9 d.
TEST(PunchingBase, FaceCheck) {
  PunBaseStrip s{.width = 400, .d = 200};
  PunBaseMaterial m{.gammaC = 1.5, .compressive = 20};
  const PunBaseSideResult r = PunCheckSideWithoutReinforcement(200e3, s, m, 0);
  const double vmax = 400 * 0.3 * 20 / 1.5 * 0.9 * 200;
  EXPECT_NEAR(r.utilisation, 200e3 / vmax, 1e-9);
  // Links at 45 degrees: cot 1, limited to 0.5.
  EXPECT_NEAR(PunCheckSideWithoutReinforcement(200e3, s, m, 45).vmaxFace, 1.5 * vmax / 400, 1e-6);
}
}  // namespace
