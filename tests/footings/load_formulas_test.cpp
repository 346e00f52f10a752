// Single-load actions of the footing members against the closed forms worked
// by hand (N and Nmm; relative tolerance 1e-6).
#include "programs/footings/calculation/load_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

constexpr int kClamped = 1 + 256 * 1;
constexpr int kStartFree = 0 + 256 * 1;  // cantilever from the end
constexpr int kEndFree = 1 + 256 * 0;    // cantilever from the start

FootingLocalLoad Load(double x1, double extent, std::initializer_list<double> start,
                      std::initializer_list<double> end = {0, 0, 0}) {
  FootingLocalLoad l;
  l.x1 = x1;
  l.extent = extent;
  int i = 0;
  for (double v : start) l.start[i++] = v;
  i = 0;
  for (double v : end) l.end[i++] = v;
  return l;
}

void ExpectRow(const double (&expected)[6], const FootingActionRow& row, const char* what) {
  for (int c = 0; c < 6; ++c)
    EXPECT_NEAR(row.v[c], expected[c], 1e-6 * std::max(1.0, std::fabs(expected[c]))) << what << " column " << c;
}

struct EndCase {
  const char* name;
  int kind;
  int code;
  FootingLocalLoad load;
  double start[6];
  double end[6];
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class FixedEndActions : public ::testing::TestWithParam<EndCase> {};

TEST_P(FixedEndActions, MatchTheClosedForms) {
  const EndCase& c = GetParam();
  FootingActionRow start, end;
  FootingFixedEndActions(c.kind, c.code, 1000.0, c.load, start, end);
  EXPECT_EQ(start.columns, FootingActionColumns(c.kind));
  ExpectRow(c.start, start, "start");
  ExpectRow(c.end, end, "end");
}

// L = 1000 mm throughout. Point load at a = 250 (b = 750, alpha 0.25) with
// px 3, py -20, pz 4 kN; moment load at a = 250 with My 5, Mz 10 kNm.
INSTANTIATE_TEST_SUITE_P(EveryKindAndEnd, FixedEndActions,
                         ::testing::Values(
                             // 10 kN/m downward clamped: M = qL^2/12 = 833 333, V = qL/2 = 5000.
                             EndCase{"uniform_clamped",
                                     FOOTING_LOAD_UNIFORM,
                                     kClamped,
                                     Load(0, 0, {2, -10, 0}),
                                     {-1000, 833333.333, 5000, 0, 0, 0},
                                     {-1000, -833333.333, 5000, 0, 0, 0}},
                             EndCase{"uniform_from_end",
                                     FOOTING_LOAD_UNIFORM,
                                     kStartFree,
                                     Load(0, 0, {2, -10, 0}),
                                     {0, 0, 0, 0, 0, 0},
                                     {-2000, -5e6, 10000, 0, 0, 0}},
                             EndCase{"uniform_from_start",
                                     FOOTING_LOAD_UNIFORM,
                                     kEndFree,
                                     Load(0, 0, {2, -10, 0}),
                                     {-2000, 5e6, 10000, 0, 0, 0},
                                     {0, 0, 0, 0, 0, 0}},
                             // -a b^2 py / L^2 = 2 812 500; -(1-a)^2 (1+2a) py = 16 875; a^2 b py / L^2 = -937 500.
                             EndCase{"point_clamped",
                                     FOOTING_LOAD_POINT,
                                     kClamped,
                                     Load(250, 0, {3, -20, 4}),
                                     {-2250, 2812500, 16875, 0, -562500, -3375},
                                     {-750, -937500, 3125, 0, 187500, -625}},
                             EndCase{"point_from_end",
                                     FOOTING_LOAD_POINT,
                                     kStartFree,
                                     Load(250, 0, {3, -20, 4}),
                                     {0, 0, 0, 0, 0, 0},
                                     {-3000, -1.5e7, 20000, 0, -3e6, -4000}},
                             EndCase{"point_from_start",
                                     FOOTING_LOAD_POINT,
                                     kEndFree,
                                     Load(250, 0, {3, -20, 4}),
                                     {-3000, 5e6, 20000, 0, 1e6, -4000},
                                     {0, 0, 0, 0, 0, 0}},
                             // -(1-3a)(1-a) Mz = -1 875 000; 6 a (1-a) Mz / L = 11 250; -(1-3(1-a)) a Mz = 3 125 000.
                             EndCase{"moment_clamped",
                                     FOOTING_LOAD_MOMENT,
                                     kClamped,
                                     Load(250, 0, {0, 5, 10}),
                                     {0, -1875000, 11250, 0, -937500, 5625},
                                     {0, 3125000, -11250, 0, 1562500, -5625}},
                             EndCase{"moment_from_end",
                                     FOOTING_LOAD_MOMENT,
                                     kStartFree,
                                     Load(250, 0, {0, 5, 10}),
                                     {0, 0, 0, 0, 0, 0},
                                     {0, 1e7, 0, 0, 5e6, 0}},
                             EndCase{"moment_from_start",
                                     FOOTING_LOAD_MOMENT,
                                     kEndFree,
                                     Load(250, 0, {0, 5, 10}),
                                     {0, 1e7, 0, 0, 5e6, 0},
                                     {0, 0, 0, 0, 0, 0}},
                             // Triangle 0 -> q = -10 over the whole member: MA = qL^2/30, MB = -qL^2/20,
                             // shears -3qL/20 and -7qL/20; axial 0 -> 6 with its centroid at 2L/3.
                             EndCase{"trapezoid_clamped",
                                     FOOTING_LOAD_TRAPEZOID,
                                     kClamped,
                                     Load(0, 1000, {0, 0, 0}, {6, -10, 0}),
                                     {-1000, 333333.333, 1500, 0, 0, 0},
                                     {-2000, -500000, 3500, 0, 0, 0}},
                             // Cantilever from the end: M = (L - a - 2c/3) dq c / 2 = -1 666 667.
                             EndCase{"trapezoid_from_end",
                                     FOOTING_LOAD_TRAPEZOID,
                                     kStartFree,
                                     Load(0, 1000, {0, 0, 0}, {6, -10, 0}),
                                     {0, 0, 0, 0, 0, 0},
                                     {-3000, -1666666.667, 5000, 0, 0, 0}},
                             EndCase{"trapezoid_from_start",
                                     FOOTING_LOAD_TRAPEZOID,
                                     kEndFree,
                                     Load(0, 1000, {0, 0, 0}, {6, -10, 0}),
                                     {-3000, 3333333.333, 5000, 0, 0, 0},
                                     {0, 0, 0, 0, 0, 0}}));

TEST(FootingActionsAt, PointLoadActsOnlyPastItsPosition) {
  const FootingLocalLoad p = Load(300, 0, {3, -20, 4});
  const FootingActionRow at = FootingActionsAt(FOOTING_LOAD_POINT, 300, p);
  const double zero[6] = {0, 0, 0, 0, 0, 0};
  ExpectRow(zero, at, "at the load");
  // 100 mm past: N = px, M = -(x - x1) py, V = py, M2 = (x - x1) pz, V2 = pz.
  const double past[6] = {3000, 2e6, -20000, 0, 4e5, 4000};
  ExpectRow(past, FootingActionsAt(FOOTING_LOAD_POINT, 400, p), "past the load");
}

TEST(FootingActionsAt, LineLoadsCountThePartBeforeTheSection) {
  // Uniform: x qx, -x^2 qy / 2, x qy.
  const double uniform[6] = {1000, 1.25e6, -5000, 0, 0, 0};
  ExpectRow(uniform, FootingActionsAt(FOOTING_LOAD_UNIFORM, 500, Load(0, 0, {2, -10, 0})), "uniform");
  // Triangle 0 -> -10 over 0..1000, section at 500: the part is a triangle
  // rising to -5 with V = -1250 and its centroid 166.7 mm before the section.
  const double half[6] = {0, 208333.333, -1250, 0, 0, 0};
  ExpectRow(half, FootingActionsAt(FOOTING_LOAD_TRAPEZOID, 500, Load(0, 1000, {0, 0, 0}, {0, -10, 0})),
            "trapezoid part");
  // Past its end the whole load: V = -5000 at 333.3 mm from the start.
  const double whole[6] = {0, 5e6 * (1200.0 - 1000.0 * 2 / 3) / 1000.0, -5000, 0, 0, 0};
  ExpectRow(whole, FootingActionsAt(FOOTING_LOAD_TRAPEZOID, 1200, Load(0, 1000, {0, 0, 0}, {0, -10, 0})),
            "trapezoid whole");
  // A moment load acts past its position with its own value.
  EXPECT_DOUBLE_EQ(FootingActionsAt(FOOTING_LOAD_MOMENT, 400, Load(250, 0, {0, 5, 10})).v[1], 1e7);
  EXPECT_DOUBLE_EQ(FootingActionsAt(FOOTING_LOAD_MOMENT, 250, Load(250, 0, {0, 5, 10})).v[1], 0.0);
}

TEST(FootingFaceReduction, CarriesTheLoadNearAHeldFaceIntoTheSupport) {
  FootingFaces faces;
  faces.start = 0;
  faces.end = 800;
  faces.depth = 400;
  // Section 100 mm past the start face, d = 400: u = 800, o = 100:
  // q (u - o - (u^2 - o^2) / 4d) = -10 (700 - 393.75).
  const FootingLocalLoad q = Load(0, 0, {0, -10, 0});
  EXPECT_NEAR(FootingFaceReduction(FOOTING_LOAD_UNIFORM, kClamped, 100, q, faces), -3062.5, 1e-6);
  // The same as a trapezoid with equal ends over 0..800.
  EXPECT_NEAR(
      FootingFaceReduction(FOOTING_LOAD_TRAPEZOID, kClamped, 100, Load(0, 800, {0, -10, 0}, {0, -10, 0}), faces),
      -3062.5, 1e-6);
  // The zone ends at the other face when that is nearer than 2d: u = 500.
  faces.end = 500;
  EXPECT_NEAR(FootingFaceReduction(FOOTING_LOAD_UNIFORM, kClamped, 100, q, faces), -2500.0, 1e-6);
  // A point load beyond the section within 2d of the start face:
  // P (1 - av / 2d) with av = 300.
  faces.end = 2000;
  EXPECT_NEAR(FootingFaceReduction(FOOTING_LOAD_POINT, kClamped, 100, Load(300, 0, {0, -20, 0}), faces), -12500.0,
              1e-6);
  // End side: the sign turns.
  EXPECT_NEAR(FootingFaceReduction(FOOTING_LOAD_POINT, kClamped, 1900, Load(1700, 0, {0, -20, 0}), faces), 12500.0,
              1e-6);
  // A free start reduces nothing on its side; no depth, no reduction.
  EXPECT_EQ(FootingFaceReduction(FOOTING_LOAD_UNIFORM, kStartFree, 100, q, faces), 0.0);
  faces.depth = 0;
  EXPECT_EQ(FootingFaceReduction(FOOTING_LOAD_UNIFORM, kClamped, 100, q, faces), 0.0);
}

TEST(FootingResultantAlong, PlacesEachKindsResultant) {
  FootingResultant r;
  ASSERT_TRUE(FootingResultantAlong(FOOTING_LOAD_UNIFORM, 2000, 0, 0, -10, 0, r));
  EXPECT_DOUBLE_EQ(r.force, -20.0);
  EXPECT_DOUBLE_EQ(r.fraction, 0.5);
  ASSERT_TRUE(FootingResultantAlong(FOOTING_LOAD_POINT, 2000, 500, 0, 7, 0, r));
  EXPECT_DOUBLE_EQ(r.fraction, 0.25);
  // Triangle 0 -> 10 over the whole member: 5 kN at two thirds.
  ASSERT_TRUE(FootingResultantAlong(FOOTING_LOAD_TRAPEZOID, 1000, 0, 1000, 0, 10, r));
  EXPECT_NEAR(r.force, 5.0, 1e-12);
  EXPECT_NEAR(r.fraction, 2.0 / 3.0, 1e-12);
  // Trapezoid 10 -> 20 over 500..1500 of 2000: 15 kN at (5 x 0.5 + 10 x 0.5833) / 15.
  ASSERT_TRUE(FootingResultantAlong(FOOTING_LOAD_TRAPEZOID, 2000, 500, 1000, 10, 20, r));
  EXPECT_NEAR(r.force, 15.0, 1e-12);
  EXPECT_NEAR(r.fraction, (5.0 * (2 * 0.75 + 0.25) / 3 + 10.0 * 0.5) / 15.0, 1e-12);
  EXPECT_FALSE(FootingResultantAlong(FOOTING_LOAD_MOMENT, 2000, 500, 0, 7, 0, r));
}

}  // namespace
