#include "engine/statics/beam_load_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/statics/matrix.h"

namespace {

// Support codes: start type + 256 x end type (0 free end, 1 simple, 6 clamped).
constexpr int kBothSupported = 1 + 256 * 1;
constexpr int kStartSupportedEndFree = 6 + 256 * 0;
constexpr int kStartFree = 0 + 256 * 1;

BeamLoadValues Load(float x1, float extent, float v1, float v2 = 0) {
  BeamLoadValues v;
  v.x1 = x1;
  v.extent = extent;
  v.value1 = v1;
  v.value2 = v2;
  return v;
}

// Relative tolerance for values built from products of mm lengths.
void ExpectNear(double expected, double actual, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::fabs(expected))) << what;
}

struct EndCase {
  const char* name;
  int kind;
  int code;
  double length;
  BeamLoadValues load;
  BeamEndActions expected;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class FixedEndActions : public ::testing::TestWithParam<EndCase> {};

TEST_P(FixedEndActions, EqualTheClosedFormValues) {
  const EndCase& c = GetParam();
  const BeamEndActions r = BeamFixedEndActions(c.kind, c.code, c.length, c.load);
  ExpectNear(c.expected.startMoment, r.startMoment, "start moment");
  ExpectNear(c.expected.startShear, r.startShear, "start shear");
  ExpectNear(c.expected.endMoment, r.endMoment, "end moment");
  ExpectNear(c.expected.endShear, r.endShear, "end shear");
}

BeamEndActions Ends(double ms, double vs, double me, double ve) {
  BeamEndActions r;
  r.startMoment = ms;
  r.startShear = vs;
  r.endMoment = me;
  r.endShear = ve;
  return r;
}

// q = 10 kN/m = 10 N/mm, L = 6000 mm; P = 20 kN = 20000 N; M0 = 30 kNm = 30e6 Nmm.
const EndCase kEndCases[] = {
    // qL^2/12 = 10 * 36e6 / 12 = 30e6; qL/2 = 30000.
    {"uniform both supported", BEAM_LOAD_UNIFORM, kBothSupported, 6000, Load(0, 0, 10),
     Ends(30e6, 30000, -30e6, 30000)},
    // qL^2/2 = 180e6 at the supported end, qL = 60000.
    {"uniform start supported, end free", BEAM_LOAD_UNIFORM, kStartSupportedEndFree, 6000, Load(0, 0, 10),
     Ends(180e6, 60000, 0, 0)},
    {"uniform start free", BEAM_LOAD_UNIFORM, kStartFree, 6000, Load(0, 0, 10), Ends(0, 0, -180e6, 60000)},
    // a = 2000, b = 4000: P a b^2 / L^2 = 20000 * 2000 * 16e6 / 36e6 = 17777777.78;
    // P a^2 b / L^2 = 20000 * 4e6 * 4000 / 36e6 = 8888888.89;
    // start shear P (1 + 2/3)(2/3)^2 = 20000 * 20/27 = 14814.815; end P (3 - 2/3)(1/3)^2 = 20000 * 7/27.
    {"point both supported", BEAM_LOAD_POINT, kBothSupported, 6000, Load(2000, 0, 20),
     Ends(160e6 / 9.0, 20000.0 * 20.0 / 27.0, -80e6 / 9.0, 20000.0 * 7.0 / 27.0)},
    // At a = 0 everything goes straight into the start support.
    {"point at the start", BEAM_LOAD_POINT, kBothSupported, 6000, Load(0, 0, 20), Ends(0, 20000, 0, 0)},
    // P a = 40e6; P (L - a) = 80e6.
    {"point start supported, end free", BEAM_LOAD_POINT, kStartSupportedEndFree, 6000, Load(2000, 0, 20),
     Ends(40e6, 20000, 0, 0)},
    {"point start free", BEAM_LOAD_POINT, kStartFree, 6000, Load(2000, 0, 20), Ends(0, 0, -80e6, 20000)},
    // a = 1500, b = 4500: M0 b (2a - b) / L^2 = 30e6 * 4500 * (-1500) / 36e6 = -5.625e6;
    // M0 a (2b - a) / L^2 = 30e6 * 1500 * 7500 / 36e6 = 9.375e6; 6 M0 a b / L^3 = 5625.
    {"moment both supported", BEAM_LOAD_MOMENT, kBothSupported, 6000, Load(1500, 0, 30),
     Ends(-5.625e6, 5625, 9.375e6, -5625)},
    {"moment start supported, end free", BEAM_LOAD_MOMENT, kStartSupportedEndFree, 6000, Load(1500, 0, 30),
     Ends(-30e6, 0, 0, 0)},
    {"moment on a cantilever with a free start", BEAM_LOAD_MOMENT, kStartFree, 6000, Load(1500, 0, 30),
     Ends(0, 0, -30e6, 0)},
    // A full-length trapezoid with q1 = q2 is the uniform load.
    {"trapezoid as uniform", BEAM_LOAD_TRAPEZOID, kBothSupported, 6000, Load(0, 6000, 10, 10),
     Ends(30e6, 30000, -30e6, 30000)},
    // Triangle 0 -> w = 12 over the span: w L^2 / 30 = 14.4e6, w L^2 / 20 = 21.6e6,
    // shears 3 w L / 20 = 10800 and 7 w L / 20 = 25200.
    {"trapezoid triangle", BEAM_LOAD_TRAPEZOID, kBothSupported, 6000, Load(0, 6000, 0, 12),
     Ends(14.4e6, 10800, -21.6e6, 25200)},
    // Uniform 10 on the left half: 11 q L^2 / 192 = 20.625e6, 5 q L^2 / 192 = 9.375e6,
    // start shear 13 q L / 32 = 24375, end shear 30000 - 24375.
    {"trapezoid on the left half", BEAM_LOAD_TRAPEZOID, kBothSupported, 6000, Load(0, 3000, 10, 10),
     Ends(20.625e6, 24375, -9.375e6, 5625)},
    // 10 -> 20 from 1000 to 3000 on a 4000 cantilever: the uniform part 20000 N acts at
    // 2000, the triangle 10000 N at 1000 + 2/3 * 2000 = 2333.33 from the start.
    {"trapezoid start supported, end free", BEAM_LOAD_TRAPEZOID, kStartSupportedEndFree, 4000, Load(1000, 2000, 10, 20),
     Ends(40e6 + 10000.0 * 7000.0 / 3.0, 30000, 0, 0)},
    // Arms to the end: 2000 for the uniform part, 4000 - 2333.33 for the triangle.
    {"trapezoid start free", BEAM_LOAD_TRAPEZOID, kStartFree, 4000, Load(1000, 2000, 10, 20),
     Ends(0, 0, -(40e6 + 10000.0 * 5000.0 / 3.0), 30000)},
    {"trapezoid without extent", BEAM_LOAD_TRAPEZOID, kBothSupported, 6000, Load(1000, 0, 10, 20), Ends(0, 0, 0, 0)},
};

INSTANTIATE_TEST_SUITE_P(BeamLoads, FixedEndActions, ::testing::ValuesIn(kEndCases));

TEST(FixedEndMatrix, HoldsStartAndEndRowsWithAZeroThirdColumn) {
  CTvxMatrise m;
  BeamFixedEndMatrix(BEAM_LOAD_UNIFORM, kBothSupported, 6000, Load(0, 0, 10), m);
  ASSERT_EQ(m.GetRows(), 2);
  ASSERT_EQ(m.GetColumns(), 3);
  EXPECT_DOUBLE_EQ(m.Element(0, 0), 30e6);
  EXPECT_DOUBLE_EQ(m.Element(0, 1), 30000);
  EXPECT_DOUBLE_EQ(m.Element(0, 2), 0);
  EXPECT_DOUBLE_EQ(m.Element(1, 0), -30e6);
  EXPECT_DOUBLE_EQ(m.Element(1, 1), 30000);
  EXPECT_DOUBLE_EQ(m.Element(1, 2), 0);
}

struct SectionCase {
  const char* name;
  int kind;
  double x;
  BeamLoadValues load;
  double moment;
  double shear;
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class ActionsAlongTheSpan : public ::testing::TestWithParam<SectionCase> {};

TEST_P(ActionsAlongTheSpan, AreThoseOfTheLoadToTheLeft) {
  const SectionCase& c = GetParam();
  const BeamSectionActions r = BeamActionsAt(c.kind, c.x, c.load);
  ExpectNear(c.moment, r.moment, "moment");
  ExpectNear(c.shear, r.shear, "shear");
}

const SectionCase kSectionCases[] = {
    // q x^2 / 2 = 10 * 4e6 / 2; -q x.
    {"uniform", BEAM_LOAD_UNIFORM, 2000, Load(0, 0, 10), 20e6, -20000},
    {"point to the right", BEAM_LOAD_POINT, 1000, Load(2000, 0, 20), 0, 0},
    {"point exactly at x", BEAM_LOAD_POINT, 2000, Load(2000, 0, 20), 0, 0},
    // (x - a) P = 1000 * 20000.
    {"point to the left", BEAM_LOAD_POINT, 3000, Load(2000, 0, 20), 20e6, -20000},
    {"moment to the right", BEAM_LOAD_MOMENT, 1000, Load(2000, 0, 30), 0, 0},
    {"moment to the left", BEAM_LOAD_MOMENT, 3000, Load(2000, 0, 30), 30e6, 0},
    {"trapezoid to the right", BEAM_LOAD_TRAPEZOID, 500, Load(1000, 2000, 10, 20), 0, 0},
    // 10 -> 15 on 1000..2000: 10000 N at arm 500, triangle 2500 N at arm 333.33.
    {"trapezoid across x", BEAM_LOAD_TRAPEZOID, 2000, Load(1000, 2000, 10, 20), 5e6 + 2500.0 * 1000.0 / 3.0, -12500},
    // Whole load: 20000 N at arm 2000, triangle 10000 N at arm 4000 - 2333.33.
    {"trapezoid to the left", BEAM_LOAD_TRAPEZOID, 4000, Load(1000, 2000, 10, 20), 40e6 + 10000.0 * 5000.0 / 3.0,
     -30000},
    {"trapezoid without extent", BEAM_LOAD_TRAPEZOID, 4000, Load(1000, 0, 10, 20), 0, 0},
};

INSTANTIATE_TEST_SUITE_P(BeamLoads, ActionsAlongTheSpan, ::testing::ValuesIn(kSectionCases));

struct FaceCase {
  const char* name;
  int kind;
  int code;
  double x;
  BeamLoadValues load;
  double expected;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class SupportFaceReduction : public ::testing::TestWithParam<FaceCase> {};

// Faces at 150 and 5850 (300 wide supports on a 6000 span), d = 500, so the
// reduction zones reach 2d = 1000 from each face.
TEST_P(SupportFaceReduction, IsTheLoadCarriedStraightIntoTheSupport) {
  const FaceCase& c = GetParam();
  BeamSupportFaces faces;
  faces.startFace = 150;
  faces.endFace = 5850;
  faces.depth = 500;
  ExpectNear(c.expected, BeamSupportFaceReduction(c.kind, c.code, c.x, c.load, faces), c.name);
}

const FaceCase kFaceCases[] = {
    // Integral of 10 (1 - s/1000) from 150 to 1000 = 10 (850 - (1e6 - 22500) / 2000) = 3612.5.
    {"uniform near the start", BEAM_LOAD_UNIFORM, kBothSupported, 300, Load(0, 0, 10), -3612.5},
    // From 250 to 1000: 10 (750 - (1e6 - 62500) / 2000) = 2812.5.
    {"uniform near the end", BEAM_LOAD_UNIFORM, kBothSupported, 5600, Load(0, 0, 10), 2812.5},
    {"uniform mid-span", BEAM_LOAD_UNIFORM, kBothSupported, 3000, Load(0, 0, 10), 0},
    {"uniform near a free start", BEAM_LOAD_UNIFORM, kStartFree, 300, Load(0, 0, 10), 0},
    // l = 250: -P (1 - 250 / 1000).
    {"point beside the start", BEAM_LOAD_POINT, kBothSupported, 200, Load(400, 0, 20), -15000},
    // o = 350: P (1 - 350 / 1000).
    {"point beside the end", BEAM_LOAD_POINT, kBothSupported, 5600, Load(5500, 0, 20), 13000},
    {"point beyond the zone", BEAM_LOAD_POINT, kBothSupported, 600, Load(400, 0, 20), 0},
    {"moment", BEAM_LOAD_MOMENT, kBothSupported, 200, Load(400, 0, 30), 0},
    // A full-length constant trapezoid is the uniform load.
    {"trapezoid as uniform", BEAM_LOAD_TRAPEZOID, kBothSupported, 300, Load(0, 6000, 10, 10), -3612.5},
    // Loaded 250..650 from the face, section before it: 10 (400 - (650^2 - 250^2) / 2000) = 2200.
    {"trapezoid right of the section", BEAM_LOAD_TRAPEZOID, kBothSupported, 200, Load(400, 400, 10, 10), -2200},
    // p = 0.02 s on 0..1000: integral of 0.02 s (1 - s/1000) = 0.02 (5e5 - 1e9/3000) = 3333.33.
    {"rising trapezoid at the start face", BEAM_LOAD_TRAPEZOID, kBothSupported, 150, Load(150, 1000, 0, 20),
     -10000.0 / 3.0},
    // The mirror image at the end face.
    {"falling trapezoid at the end face", BEAM_LOAD_TRAPEZOID, kBothSupported, 5850, Load(4850, 1000, 20, 0),
     10000.0 / 3.0},
    // The load within 2d lies wholly left of the section.
    {"trapezoid left of the section", BEAM_LOAD_TRAPEZOID, kBothSupported, 900, Load(150, 200, 10, 10), 0},
};

INSTANTIATE_TEST_SUITE_P(BeamLoads, SupportFaceReduction, ::testing::ValuesIn(kFaceCases));

TEST(SupportFaceReduction, IsZeroWithoutEffectiveDepth) {
  BeamSupportFaces faces;
  faces.startFace = 150;
  faces.endFace = 5850;
  faces.depth = 0;
  for (int kind : {BEAM_LOAD_UNIFORM, BEAM_LOAD_POINT, BEAM_LOAD_MOMENT, BEAM_LOAD_TRAPEZOID}) {
    EXPECT_EQ(BeamSupportFaceReduction(kind, kBothSupported, 200, Load(0, 6000, 10, 10), faces), 0.0) << kind;
  }
}

TEST(TrapezoidSplit, DividesAtTheSpanEndWithTheIntensityThere) {
  BeamLoadValues first, rest;
  // 10 -> 30 over 4000..8000 on a 6000 span: at 6000 the intensity is 10 + 20 * 2000 / 4000 = 20.
  ASSERT_EQ(BeamSplitTrapezoid(6000, Load(4000, 4000, 10, 30), first, rest), BEAM_SPLIT_DIVIDED);
  EXPECT_FLOAT_EQ(first.x1, 4000);
  EXPECT_FLOAT_EQ(first.extent, 2000);
  EXPECT_FLOAT_EQ(first.value1, 10);
  EXPECT_FLOAT_EQ(first.value2, 20);
  EXPECT_FLOAT_EQ(rest.x1, 0);
  EXPECT_FLOAT_EQ(rest.extent, 2000);
  EXPECT_FLOAT_EQ(rest.value1, 20);
  EXPECT_FLOAT_EQ(rest.value2, 30);
}

TEST(TrapezoidSplit, MovesALoadThatStartsPastTheEnd) {
  BeamLoadValues first, rest;
  ASSERT_EQ(BeamSplitTrapezoid(6000, Load(7000, 1000, 10, 30), first, rest), BEAM_SPLIT_MOVED);
  EXPECT_FLOAT_EQ(rest.x1, 1000);
  EXPECT_FLOAT_EQ(rest.extent, 1000);
  EXPECT_FLOAT_EQ(rest.value1, 10);
  EXPECT_FLOAT_EQ(rest.value2, 30);
}

TEST(TrapezoidSplit, LeavesALoadThatEndsOnItsSpan) {
  BeamLoadValues first, rest;
  EXPECT_EQ(BeamSplitTrapezoid(6000, Load(4000, 2000, 10, 30), first, rest), BEAM_SPLIT_NONE);
  EXPECT_EQ(BeamSplitTrapezoid(6000, Load(7000, 0, 10, 30), first, rest), BEAM_SPLIT_NONE);
}

TEST(SelfWeight, OfA300By600SectionAt25kNPerCubicMetreIs4Point5) {
  // 2500 kg/m3 * 300 * 600 mm2 * 1e-8 = 4.5 kN/m.
  EXPECT_NEAR(BeamSelfWeight(2500.0f, 300.0f * 600.0f), 4.5f, 1e-6);
}

TEST(SupportCode, TellsSupportedEnds) {
  EXPECT_EQ(BeamSupportCode(6, 1), 6 + 256);
  EXPECT_TRUE(BeamStartSupported(BeamSupportCode(1, 0)));
  EXPECT_FALSE(BeamEndSupported(BeamSupportCode(1, 0)));
  EXPECT_FALSE(BeamStartSupported(BeamSupportCode(0, 6)));
  EXPECT_TRUE(BeamEndSupported(BeamSupportCode(0, 6)));
}

}  // namespace
