// Bearing capacity of the subsoil kinds against hand values from EN 1997-1
// annex D (D.3, D.4) and Janbu's closed forms, with the partial factors of
// the soil factor record (set M1 of Table A.4: all 1.0, used by DA1
// combination 1 and by DA2; set M2, the recommended and Norwegian values,
// used by DA1 combination 2). Hand values were worked from the annex's
// formulas; tolerance 0.05 % unless stated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>

#include "engine/geotechnics/bearing_capacity.h"
#include "programs/footings/model/soil_factors.h"
#include "programs/footings/model/subsoil.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kTan30 = std::tan(kPi / 6);

void ExpectRel(double actual, double expected, const char* what, double rel = 5e-4) {
  EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << what;
}

TEST(SoilFactorRecord, TheAnnexSetsTheSixFactorsAndTheUserMayChangeThem) {
  for (int annex : {GEO_ANNEX_RECOMMENDED, GEO_ANNEX_NORWEGIAN}) {
    CGJordMatFaktRec factors;
    factors.SetFloat(1.0f, 0, nullptr, CGJordMatFaktRec::colFriction);
    EXPECT_FLOAT_EQ(factors.Factor(CGJordMatFaktRec::colFriction), 1.0f);
    factors.SetAnnex(annex, 0);
    const float expected[6] = {1.0f, 1.25f, 1.25f, 1.4f, 1.25f, 1.4f};
    for (int c = 0; c < 6; ++c) {
      EXPECT_FLOAT_EQ(factors.Factor(c), expected[c]) << "annex " << annex << " factor " << c;
      EXPECT_FLOAT_EQ(factors.GetAnnexValue(c), expected[c]);
    }
    EXPECT_EQ(factors.GetInt(CGJordMatFaktRec::colAnnex), annex);
    EXPECT_EQ(
        DynamicDowncast<CGeoNasjonalNorwegian>(const_cast<CGeoNasjonalDefault*>(factors.GetAnnexObject())) != nullptr,
        annex == GEO_ANNEX_NORWEGIAN);
  }
}

// A drained subsoil with its own factor record.
struct Soil {
  CGJordMatFaktRec factors;
  std::unique_ptr<CGJordUnderRec> soil;
  Soil(int kind, bool m1) : soil(CreateSubsoil(kind)) {
    factors.SetAnnex(GEO_ANNEX_NORWEGIAN, 0);
    if (m1)
      for (int c = 0; c < CGJordMatFaktRec::kFactorCount; ++c) factors.SetFloat(1.0f, 0, nullptr, c);
    soil->SetFactorRecord(&factors);
  }
};

// gamma 19, phi'k 30 deg, c'k 5.
struct Drained : Soil {
  explicit Drained(bool m1) : Soil(SOIL_DRAINED_D4, m1) {
    soil->m_weight = 19.0f;
    soil->m_tanPhi = static_cast<float>(kTan30);
    soil->m_cohesion = 5.0f;
  }
};

CGJordUnderRec::Input Footing(double b, double l, double n, double hB, double hL) {
  CGJordUnderRec::Input in;
  in.b = in.effB = b;
  in.l = in.effL = l;
  in.n = n;
  in.hB = hB;
  in.hL = hL;
  in.depth = 1000;
  return in;
}

TEST(DrainedBearingD4, SquareFootingWithAnInclinedLoad) {
  // 2 x 2 m at 1 m depth, gamma 19, phi'k 30 deg, c'k 5, V = 2000 kN, H = 200 kN across.
  // M1: Nq = 18.401, Nc = 30.140, Ngamma = 20.093; sq = 1.5, sgamma = 0.7,
  // sc = 1.5287; m = 1.5, iq = 0.85624, igamma = 0.77207, ic = 0.84798:
  // R/A' = 5 Nc sc ic + 19 Nq sq iq + 0.5 x 19 x 2 Ngamma sgamma igamma = 850.72.
  Drained m1(true);
  ExpectRel(m1.soil->BearingCapacity(Footing(2000, 2000, -2000, 200, 0)).capacity, 850.72, "M1");
  // M2: tan(phi'd) = tan 30 / 1.25, c'd = 4: Nq = 10.4307, Nc = 20.4182,
  // Ngamma = 8.7118, sq = 1.4193, sc = 1.4638, ic = 0.84100: 430.85.
  Drained m2(false);
  ExpectRel(m2.soil->BearingCapacity(Footing(2000, 2000, -2000, 200, 0)).capacity, 430.85, "M2");
  // The factors themselves.
  DrainedFactors f;
  DrainedSoil d{kTan30, 5.0, 19.0};
  BearingDrainedD4(d, 2000, 2000, -2000, 200, 0, 1000, -1e9, &f);
  ExpectRel(f.nq, 18.4011, "Nq");
  ExpectRel(f.nc, 30.1396, "Nc");
  ExpectRel(f.ngamma, 20.0931, "Ngamma");
  ExpectRel(f.sc, 1.52873, "sc");
  ExpectRel(f.m, 1.5, "m");
  ExpectRel(f.ic, 0.84798, "ic");
}

TEST(DrainedBearingD4, RectangularFootingAndTheSwapOfItsSides) {
  // 2 x 3 m, c' = 0, V = 2000, no H, M1: sq = 1 + (2/3) sin 30 = 1.3333,
  // sgamma = 0.8: 19 x 18.401 x 1.3333 + 0.5 x 19 x 2 x 20.093 x 0.8 = 771.58.
  Drained m1(true);
  m1.soil->m_cohesion = 0;
  ExpectRel(m1.soil->BearingCapacity(Footing(2000, 3000, -2000, 0, 0)).capacity, 771.58, "M1");
  // M2 with H = 150 kN across B: m = 1.6, iq = 0.88273, igamma = 0.81652: 331.97.
  Drained m2(false);
  m2.soil->m_cohesion = 0;
  ExpectRel(m2.soil->BearingCapacity(Footing(2000, 3000, -2000, 150, 0)).capacity, 331.97, "M2");
  // Given the other way round (L' < B', the force along L'): the same footing.
  ExpectRel(m2.soil->BearingCapacity(Footing(3000, 2000, -2000, 0, 150)).capacity, 331.97, "swapped");
}

TEST(DrainedBearingD4, OneWayUsesExponentTwoAndNoShapeFactors) {
  // Strip B = 2 m, V = 500 kN/m, H = 50 kN/m, c' = 5, M1: m = 2, iq = 0.81604,
  // igamma = 0.73717, ic = 0.80547: 688.11 kN/m2.
  DrainedFactors f;
  const BearingResult r = BearingDrainedD4({kTan30, 5.0, 19.0}, 2000, 0, -500, 50, 0, 1000, -1e9, &f);
  ExpectRel(r.capacity, 688.11, "strip");
  EXPECT_DOUBLE_EQ(f.m, 2.0);
  EXPECT_DOUBLE_EQ(f.sq, 1.0);
  EXPECT_DOUBLE_EQ(f.sgamma, 1.0);
}

TEST(DrainedBearingD4, WaterCountsUpToTheDepthAndLightensTheSoilBelow) {
  // Water 1.5 m above the base of a 1 m deep footing: only 1 m counts:
  // q = 19 - 10 = 9, gamma' = 9.
  const SoilOverburden above = DrainedOverburden(19, 1000, 1500, 2000);
  EXPECT_NEAR(above.q, 9.0, 1e-12);
  EXPECT_NEAR(above.gammaBelow, 9.0, 1e-12);
  // Water 0.5 m below the base of a 2 m wide footing: gamma' = 19 - 10 x 0.75.
  const SoilOverburden below = DrainedOverburden(19, 1000, -500, 2000);
  EXPECT_NEAR(below.q, 19.0, 1e-12);
  EXPECT_NEAR(below.gammaBelow, 11.5, 1e-12);
  EXPECT_NEAR(DrainedOverburden(19, 1000, -2500, 2000).gammaBelow, 19.0, 1e-12);
}

// D.4 takes the horizontal load's resultant H = |H| with m between m_B and
// m_L by its direction, however it splits over the sides. Square 2 x 2 m,
// phi' 30 deg, c' 0, gamma 19, D 1 m, dry, V = 1000, H = 100 (set M1):
// Nq = e^(pi tan 30) tan^2 60 = 18.401, Ngamma = 2 (Nq - 1) tan 30 = 20.093,
// sq = 1.5, sgamma = 0.7, m = 1.5 on a square whatever the direction:
// iq = 0.9^1.5 = 0.85381, igamma = 0.9^2.5 = 0.76843; q = 19:
// 19 x 18.401 x 1.5 x 0.85381 + 0.5 x 19 x 2 x 20.093 x 0.7 x 0.76843 =
// 447.77 + 205.35 = 653.12 kPa, along a side as at 45 degrees (sqrt(2) H
// at 45 degrees would give 599.8, 8.2 % less).
TEST(DrainedBearingD4, ALoadAcrossBothSidesTakesItsResultantOnce) {
  Soil m1(SOIL_DRAINED_D4, true);
  m1.soil->m_weight = 19.0f;
  m1.soil->m_tanPhi = static_cast<float>(kTan30);
  m1.soil->m_cohesion = 0;
  const double nq = std::exp(kPi * kTan30) * 3, ngamma = 2 * (nq - 1) * kTan30;
  const double expected = 19 * nq * 1.5 * std::pow(0.9, 1.5) + 0.5 * 19 * 2.0 * ngamma * 0.7 * std::pow(0.9, 2.5);
  EXPECT_NEAR(expected, 653.12, 0.05);
  const double h = 100 / std::sqrt(2.0);
  for (const auto& [hB, hL] : {std::pair{100.0, 0.0}, std::pair{0.0, 100.0}, std::pair{h, h}, std::pair{-h, h}}) {
    const BearingResult r = m1.soil->BearingOf(-1000, hB, hL, 2000, 2000, 2000, 2000, 1000, -1e9);
    ExpectRel(r.capacity, expected, "capacity");
    ExpectRel(r.capacityAlong, expected, "along");
  }
}

TEST(DrainedBearingD4, AHorizontalForceTheSoilCannotTakeGivesNoCapacity) {
  // c' = 0: the base 1 - H / V is not positive once H reaches V.
  const BearingResult r = BearingDrainedD4({kTan30, 0.0, 19.0}, 2000, 2000, -100, 100, 0, 1000, -1e9);
  EXPECT_EQ(r.capacity, 0.0);
  EXPECT_EQ(r.errors, SOIL_WARN_BEARING);
  EXPECT_TRUE(std::isfinite(r.capacity));
}

TEST(UndrainedBearingD3, RectangleWithAWaterTableTakesTheTotalOverburden) {
  // 2 x 3 m, cu,k = 60, D = 1 m, gamma 19, water 0.5 m above the base,
  // V = 1000, H = 100. D.3 is in total stresses: q = gamma D = 19, the
  // water in the soil's pores counting in its unit weight (gamma D - 10 hw
  // = 14 would be an effective stress). M1: A' c = 360, R = min(360, 400) =
  // 360; ic = (1 + sqrt(1 - 100/360)) / 2 = 0.92492, sc = 1 + 0.2 x 2/3:
  // (pi + 2) x 60 x 1.13333 x 0.92492 + 19 = 342.38.
  Soil m1(SOIL_UNDRAINED_D3, true);
  m1.soil->m_weight = 19;
  m1.soil->m_undrained = 60;
  CGJordUnderRec::Input in = Footing(2000, 3000, -1000, 100, 0);
  in.waterAboveBase = 500;
  BearingResult r = m1.soil->BearingCapacity(in);
  ExpectRel(r.capacity, 342.38, "M1");
  ExpectRel(r.sliding, 360.0, "R");
  // M2: cu,d = 60 / 1.4: R = 257.14, ic = 0.89087: 241.48.
  Soil m2(SOIL_UNDRAINED_D3, false);
  m2.soil->m_weight = 19;
  m2.soil->m_undrained = 60;
  r = m2.soil->BearingCapacity(in);
  ExpectRel(r.capacity, 241.48, "M2");
  // No horizontal force: ic = 1; above the sliding resistance: ic = 0.5.
  in.hB = 0;
  ExpectRel(m1.soil->BearingCapacity(in).capacity, (kPi + 2) * 60 * (1 + 0.2 * 2.0 / 3) + 19, "ic 1");
  in.hB = 400;
  ExpectRel(m1.soil->BearingCapacity(in).capacity, (kPi + 2) * 60 * (1 + 0.2 * 2.0 / 3) * 0.5 + 19, "ic 0.5");
}

TEST(ClayBearingJanbu, BearingFactorFollowsTheMobilisedShear) {
  // No horizontal force: Nc = pi + 2; f > 1: omega = pi/2, Nc = 1 + pi/2.
  // One way, B = 2 m, cu 40, gamma 18 (unfactored), D = 1 m.
  ExpectRel(BearingClayJanbu(40, 18, 2000, 0, -300, 0, 1000).capacity, (kPi + 2) * 40 + 18, "f 0");
  ExpectRel(BearingClayJanbu(40, 18, 2000, 0, -300, 100, 1000).capacity, (1 + kPi / 2) * 40 + 18, "f > 1");
  // f = 0.5: t = (1 - sqrt 0.75) / 0.5 = 0.26795, omega = 0.52360 (30 deg):
  // Nc = 1 + pi - pi/6 + cos 30 = 4.4708.
  const BearingResult r = BearingClayJanbu(40, 18, 2000, 0, -300, 40, 1000);
  ExpectRel(r.capacity, (1 + kPi - kPi / 6 + std::cos(kPi / 6)) * 40 + 18, "f 0.5");
  ExpectRel(r.sliding, 80.0, "R = min(c B, 0.4 N)");
  // Without strength the capacity is the overburden, not a division by zero.
  EXPECT_TRUE(std::isfinite(BearingClayJanbu(0, 18, 2000, 0, -300, 40, 1000).capacity));
}

TEST(SandBearingJanbu, WithoutShearTheSurchargeFactorIsPrandtls) {
  // f = 0: N_q = N_p exp(pi tan rho); with b so small that N_gamma does not
  // count, the capacity is q N_q. tan rho 0.64, q = 19.
  JanbuSand soil{0.64, 19.0, 0.0, 0.7};
  const double np = std::pow(0.64 + std::sqrt(1 + 0.64 * 0.64), 2);
  const BearingResult r = BearingSandJanbuOneWay(soil, 1e-6, -100, 0, 1000, -1e9);
  ASSERT_EQ(r.errors, 0);
  ExpectRel(r.capacity, 19.0 * np * std::exp(kPi * 0.64), "q Nq");
  // More shear, less capacity; beyond the largest roughness none at all.
  const double none = BearingSandJanbuOneWay(soil, 2000, -500, 0, 1000, -1e9).capacity;
  const double some = BearingSandJanbuOneWay(soil, 2000, -500, 100, 1000, -1e9).capacity;
  EXPECT_GT(none, some);
  EXPECT_GT(some, 0.0);
  const BearingResult over = BearingSandJanbuOneWay(soil, 2000, -500, 300, 1000, -1e9);
  EXPECT_EQ(over.errors, SOIL_ERR_ROUGHNESS);
  EXPECT_EQ(over.capacity, 0.0);
  // No compression: the uplift bit, no division by zero.
  EXPECT_EQ(BearingSandJanbuOneWay(soil, 2000, 0, 10, 1000, -1e9).errors, SOIL_ERR_UPLIFT);
}

TEST(SandBearingJanbu, AnNGammaIterationThatDoesNotSettleEndsWithTheRoughnessBit) {
  // tan rho 1.0, no attraction, N = -100 per metre: the required roughness
  // is f = |H| / 100. By hand, K = 1 + sqrt 2 = 2.4142, N_p = 5.8284,
  // U = exp(3 pi / 4) 2 N_p / (1 + N_p) = 10.551 x 1.7071 = 18.012.
  struct Case {
    const char* what;
    double h, maxRoughness;
    int errors;
  };
  const Case cases[] = {
      // f = 0.7: settles (the closed form's regular case).
      {"f 0.7 settles", 70, 1.0, 0},
      // f = 0.9: Q = 0.1, R0 = 0.2, d = -0.8, X = 18.012 exp(2 atan(-0.8))
      // x 0.2 - 1 = -0.066, so Q/X + Q^2 = -1.51 has no square root.
      {"f 0.9 no real pass", 90, 1.0, SOIL_ERR_ROUGHNESS},
      // f = 9 with the roughness limit at the program's 10: Q = -8, the
      // passes swing about zero (R0 = -16, 0.033, 0.555, -0.152, 0.328, ...)
      // and never come within 0.001 of the one before: the bound ends it.
      {"f 9 never settles", 900, 10.0, SOIL_ERR_ROUGHNESS},
  };
  for (const Case& c : cases) {
    const JanbuSand soil{1.0, 20.0, 0.0, c.maxRoughness};
    const BearingResult r = BearingSandJanbuOneWay(soil, 2000, -100, c.h, 1000, -1e9);
    EXPECT_EQ(r.errors, c.errors) << c.what;
    EXPECT_TRUE(std::isfinite(r.capacity)) << c.what;
    if (c.errors) {
      EXPECT_EQ(r.capacity, 0.0) << c.what;
    } else {
      EXPECT_GT(r.capacity, 0.0) << c.what;
    }
  }
  // Two-way: the width direction's failure is the result, no length pass.
  const BearingResult both = BearingSandJanbu({1.0, 20.0, 0.0, 10.0}, 2000, 2000, -200, 1800, 0, 1000, -1e9);
  EXPECT_EQ(both.errors, SOIL_ERR_ROUGHNESS);
  EXPECT_EQ(both.capacity, 0.0);
}

TEST(RockBearing, NeedsAContactWidthWithinTheFooting) {
  // qd = 1000 / 1.4; N = -500 kN/m needs 0.7 m of a 2 m footing.
  Soil rock(SOIL_ROCK, false);
  auto* r = DynamicDowncast<CGFjellUnderRec>(rock.soil.get());
  ASSERT_NE(r, nullptr);
  double q = -1;
  int errors = 0;
  // Edge moments that keep the resultant inside: no bolt.
  EXPECT_TRUE(r->BoltForce(2000, -500.0, -500, q, errors));
  EXPECT_EQ(q, 0.0);
  EXPECT_EQ(errors, 0);
  // A load the footing cannot spread: the bearing failure, not a silent stop.
  EXPECT_FALSE(r->BoltForce(2000, -500.0, -2000, q, errors));
  EXPECT_EQ(errors, SOIL_WARN_BEARING);
  // A bolt: (1/2qd) Q^2 + (w + 0.1 - B) Q + (M - N w / 2) = 0, smaller root.
  errors = 0;
  const double qd = 1000 / 1.4, w = 0.7, m = 100.0;
  const double a = 1 / (2 * qd), b = w + 0.1 - 2.0, c = m + 500 * w / 2;
  const double expected = (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
  EXPECT_TRUE(r->BoltForce(2000, m, -500, q, errors));
  ExpectRel(q, expected, "bolt", 1e-4);
}

TEST(FootingSoilCheck, EffectiveWidthFailsCleanlyAtTheHalfWidth) {
  double e = 0;
  int errors = 0;
  // e = 0.5 m on a 2 m footing: B' = 1 m.
  EXPECT_NEAR(FootingEffectiveWidth(2000, 500, -1000, e, errors), 1000.0, 1e-9);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(FootingEffectiveWidth(2000, 1000, -1000, e, errors), 0.0);
  EXPECT_EQ(errors, SOIL_ERR_OVERTURNING);
  errors = 0;
  EXPECT_EQ(FootingEffectiveWidth(2000, 1000, 0, e, errors), 0.0);
  EXPECT_EQ(errors, SOIL_ERR_UPLIFT);
}

TEST(FootingSoilCheck, WarningsOfOnePassAreCombined) {
  // Undrained clay where both bearing and sliding fail: both bits.
  Soil clay(SOIL_UNDRAINED_D3, true);
  clay.soil->m_weight = 19;
  clay.soil->m_undrained = 20;
  FootingSoilActions a;
  a.n = -3000;
  a.hB = 200;
  a.width = 2000;
  a.length = 2000;
  a.depth = 1000;
  const FootingSoilResult r = clay.soil->CheckFooting(a, 6);
  EXPECT_EQ(r.errors, SOIL_WARN_BEARING | SOIL_WARN_SLIDING);
  EXPECT_FALSE(r.Stopped());
  EXPECT_GT(r.utilisation, 1.0);
  // Outside a geotechnical combination only the effective area is found.
  const FootingSoilResult eq = clay.soil->CheckFooting(a, 5);
  EXPECT_EQ(eq.errors, 0);
  EXPECT_NEAR(eq.pressure, 750.0, 1e-9);
}

TEST(SubsoilRecords, TheDrainedKindCarriesTheAnnexAdviceAndFactorsDivide) {
  Drained d(false);
  EXPECT_EQ(d.soil->GetSoilMessage(), IDS_SOIL_ANNEX_D_ADVICE);
  Soil s(SOIL_SAND_JANBU, false);
  EXPECT_EQ(s.soil->GetSoilMessage(), 0u);
  EXPECT_FLOAT_EQ(d.soil->GetDesignValue(CGJordMatRec::colTanPhi, true), static_cast<float>(kTan30) / 1.25f);
  EXPECT_FLOAT_EQ(d.soil->GetDesignValue(CGJordMatRec::colTanPhi, false), static_cast<float>(kTan30));
  EXPECT_FLOAT_EQ(d.soil->GetPartialFactor(CGJordMatRec::colRockPressure), 1.4f);
  EXPECT_FLOAT_EQ(d.soil->GetPartialFactor(CGJordMatRec::colKind), 1.0f);
  // Under the recommended values annex D is used as it stands: no advice.
  d.factors.SetAnnex(GEO_ANNEX_RECOMMENDED, 0);
  EXPECT_EQ(d.soil->GetSoilMessage(), 0u);
}

}  // namespace

namespace {

// A random box of loads on an effective area, and a load within it.
struct BoxCase {
  BearingBox box;
  double n = 0, hB = 0, hL = 0, effB = 0, effL = 0;
};

BoxCase RandomLoadInRandomBox(std::mt19937& random, bool newBox, BoxCase last) {
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  if (newBox) {
    BearingBox& b = last.box;
    b.nMin = uniform(20, 800);
    b.nMax = b.nMin * uniform(1, 3);
    b.hMax = b.nMin * uniform(0, 0.6);
    b.effBMin = uniform(300, 3000);
    b.effBMax = b.effBMin * uniform(1, 1.5);
    b.effLMin = uniform(300, 3000);
    b.effLMax = b.effLMin * uniform(1, 1.5);
  }
  const BearingBox& b = last.box;
  last.n = uniform(b.nMin, b.nMax);
  const double h = uniform(0, b.hMax), angle = uniform(0, 6.3);
  last.hB = h * std::cos(angle);
  last.hL = h * std::sin(angle);
  last.effB = uniform(b.effBMin, b.effBMax);
  last.effL = uniform(b.effLMin, b.effLMax);
  return last;
}

}  // namespace

// The least capacity over a box of loads is never above the capacity of a
// load within it, and where it is positive no load within the box loses
// its capacity (random boxes, soils, depths and water levels; D.4 and D.3
// with the two forces as they are, whose hypotenuse each takes).
TEST(BearingBounds, NoLoadWithinTheBoxGivesLessThanTheLeastCapacity) {
  std::mt19937 random(11);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double waters[5] = {-1e9, -800, 0, 400, 3000};
  int bounded = 0;
  for (int i = 0; i < 400; ++i) {
    const DrainedSoil soil{uniform(0.3, 1.0), i % 2 ? uniform(0, 20) : 0.0, uniform(17, 21)};
    const double cu = uniform(20, 150), depth = uniform(300, 2500), water = waters[i % 5];
    BoxCase c = RandomLoadInRandomBox(random, true, {});
    const double drained = LeastBearingDrainedD4(soil, c.box, depth, water);
    const double undrained = LeastBearingUndrainedD3(cu, soil.gamma, c.box, depth);
    bounded += drained > 0;
    for (int j = 0; j < 40; ++j) {
      c = RandomLoadInRandomBox(random, false, c);
      const double h = std::hypot(c.hB, c.hL);
      const BearingResult d = BearingDrainedD4(soil, c.effB, c.effL, -c.n, c.hB, c.hL, depth, water);
      if (drained > 0) {
        ASSERT_EQ(d.errors, 0) << "box " << i;
        EXPECT_GE(d.capacity, drained * (1 - 1e-12)) << "box " << i;
      }
      const BearingResult u = BearingUndrainedD3(cu, soil.gamma, c.effB, c.effL, -c.n, h, depth);
      EXPECT_GE(u.capacity, undrained * (1 - 1e-12)) << "box " << i;
    }
  }
  EXPECT_GT(bounded, 200);
}

// A box of one load is that load: D.3 on B' = L' = 2 m without a
// horizontal force, cu = 60 kPa, 20 kN/m3 at 1 m depth, water far below:
// sc = 1 + 0.2 = 1.2, ic = 1, q = 20 kPa, so (pi + 2) 60 x 1.2 + 20 = 390.2 kPa.
TEST(BearingBounds, TheBoxOfOneLoadGivesItsCapacity) {
  BearingBox box;
  box.nMin = box.nMax = 500;
  box.effBMin = box.effBMax = box.effLMin = box.effLMax = 2000;
  EXPECT_NEAR(LeastBearingUndrainedD3(60, 20, box, 1000), 390.19, 0.01);
}

// D.4 on a box of one load, B' = 2 m, L' = 3 m, |N| = 1000 kN and |H| = 50 kN
// along B' (k = 1, so m = m_B = (2 + 2/3) / (1 + 2/3) = 1.6), c = 0, tan(phi)
// = 0.7, 20 kN/m3 at 1 m depth, water far below: s_q = 1 + (2/3) sin(phi) =
// 1.38231, s_gamma = 0.8, t = 1 - 50/1000 = 0.95, i_q = 0.95^1.6 = 0.921208,
// i_gamma = 0.95^2.6 = 0.875148: q = 20 x 33.2631 x 1.38231 x 0.921208 + 0.5
// x 20 x 2 x 45.1683 x 0.8 x 0.875148 = 847.14 + 632.46 = 1479.60 kPa, the
// load's own capacity (the least takes the resultant and m's largest value).
TEST(BearingBounds, DrainedD4BoxOfOneLoadGivesItsCapacity) {
  const DrainedSoil soil{0.7, 0, 20};
  BearingBox box;
  box.nMin = box.nMax = 1000, box.hMax = 50;
  box.effBMin = box.effBMax = 2000;
  box.effLMin = box.effLMax = 3000;
  EXPECT_NEAR(BearingDrainedD4(soil, 2000, 3000, -1000, 50, 0, 1000, -1e9).capacity, 1479.60, 0.01);
  EXPECT_NEAR(LeastBearingDrainedD4(soil, box, 1000, -1e9), 1479.60, 0.01);
}

namespace {

// The capacity Janbu's sand gives a load as the soil check hands it the
// forces (each direction at most |H|), the lesser of its two directions.
double SandCapacity(const JanbuSand& soil, const BoxCase& c, double depth, double water, int& errors) {
  const double h = std::hypot(c.hB, c.hL);
  const BearingResult r = BearingSandJanbu(soil, c.effB, c.effL, -c.n, std::min(h, std::sqrt(2.0) * std::fabs(c.hB)),
                                           std::min(h, std::sqrt(2.0) * std::fabs(c.hL)), depth, water);
  errors = r.errors;
  return std::min(r.capacity, r.capacityAlong);
}

}  // namespace

// Janbu's sand: the least capacity over a box is never above the capacity
// of a load within it, and where it is positive no load within the box
// fails (roughness, an N-gamma iteration that does not settle). Random
// boxes, tan(rho), attraction, roughness limits, depths and water levels;
// the loads include the box's corners (the largest |H| on the least |N|
// and the least areas), where the required roughness is largest.
TEST(BearingBounds, JanbuSandNoLoadWithinTheBoxGivesLessThanTheLeastCapacity) {
  std::mt19937 random(23);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double waters[5] = {-1e9, -800, 0, 400, 3000};
  const double roughness[3] = {0.5, 0.7, 1.0};
  int bounded = 0;
  for (int i = 0; i < 300; ++i) {
    const JanbuSand soil{uniform(0.3, 1.0), uniform(17, 21), i % 3 ? 0.0 : uniform(0, 20), roughness[i % 3]};
    JanbuSandBound cells(soil.tanRho);
    const double depth = uniform(300, 2500), water = waters[i % 5];
    BoxCase c = RandomLoadInRandomBox(random, true, {});
    const double least = LeastBearingSandJanbu(soil, cells, c.box, depth, water);
    bounded += least > 0;
    for (int j = 0; j < 40; ++j) {
      c = RandomLoadInRandomBox(random, false, c);
      if (j == 0) {
        c.n = c.box.nMin, c.effB = c.box.effBMin, c.effL = c.box.effLMin;
        c.hB = c.box.hMax, c.hL = 0;
      }
      int errors = 0;
      const double capacity = SandCapacity(soil, c, depth, water, errors);
      if (least > 0) {
        ASSERT_EQ(errors, 0) << "box " << i << " load " << j;
        EXPECT_GE(capacity, least) << "box " << i << " load " << j;
      }
    }
  }
  EXPECT_GT(bounded, 100);
}

// Janbu's sand: the polylines of N_gamma and N_q over f lie at or below the
// factors the capacity is worked out with at every f within their reach,
// and close below them (within 1 %, where a stand-in of the capacity reads
// them), falling and convex. The factors are read back from one-way
// capacities: on dry sand at the surface q = gamma B' N_gamma / 2000; on sand
// of unit weight 10 below water reaching the base, with attraction a, q =
// a N_q - a. Random tan(rho) and f, and f at the pieces' vertices.
TEST(BearingBounds, JanbuSandFactorPolylinesLieCloseBelowTheFactors) {
  std::mt19937 random(61);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int checked = 0;
  for (int i = 0; i < 12; ++i) {
    const double tr = uniform(0.3, 1.0), fMax = uniform(0.05, 0.3);
    JanbuSandBound cells(tr);
    const FallingConvexPolyline* ngamma = nullptr;
    const FallingConvexPolyline* nq = nullptr;
    ASSERT_TRUE(cells.FactorPolylines(fMax, ngamma, nq)) << "tan rho " << tr;
    for (const FallingConvexPolyline* line : {ngamma, nq}) {
      ASSERT_GE(line->End(), fMax);
      ASSERT_EQ(line->f.front(), 0.0);
      for (size_t j = 0; j + 1 < line->f.size(); ++j) {
        EXPECT_LE(line->Slope(j), 0.0);
        if (j > 0) {
          EXPECT_GE(line->Slope(j), line->Slope(j - 1) - 1e-9);
        }
      }
    }
    std::vector<double> fs;
    for (int j = 0; j < 200; ++j) fs.push_back(uniform(0, fMax));
    for (double f : ngamma->f)
      if (f < fMax) fs.push_back(f);
    for (double f : fs) {
      const double b = 2000, n = 500;
      const JanbuSand dry{tr, 19.0, 0.0, 1.0};
      const BearingResult weight = BearingSandJanbuOneWay(dry, b, -n, f * tr * n, 0, -1e9);
      ASSERT_EQ(weight.errors, 0) << "tan rho " << tr << " f " << f;
      const double ngammaOfF = 2000 * weight.capacity / (19.0 * b);
      EXPECT_LE(ngamma->At(f), ngammaOfF) << "tan rho " << tr << " f " << f;
      EXPECT_GT(ngamma->At(f), 0.99 * ngammaOfF) << "tan rho " << tr << " f " << f;
      const double a = 10;
      const JanbuSand wet{tr, 10.0, a, 1.0};
      const BearingResult surcharge = BearingSandJanbuOneWay(wet, b, -n, f * tr * (n + a * b / 1000), 1000, 1000);
      ASSERT_EQ(surcharge.errors, 0) << "tan rho " << tr << " f " << f;
      const double nqOfF = (surcharge.capacity + a) / a;
      EXPECT_LE(nq->At(f), nqOfF) << "tan rho " << tr << " f " << f;
      EXPECT_GT(nq->At(f), 0.99 * nqOfF) << "tan rho " << tr << " f " << f;
      ++checked;
    }
  }
  EXPECT_GT(checked, 2400);
}

// A box of one load bounds that load's capacity closely: the cells of f are
// 2^-12 wide and the iteration stops within 0.001, so the bound lies below
// the capacity by well under 1 % (B' 2.0 m, L' 3.0 m, N 800 kN, H_B 60 kN,
// tan(rho) 0.64, 19 kN/m3 at 1 m depth, the water far below).
TEST(BearingBounds, JanbuSandBoxOfOneLoadBoundsItsCapacityClosely) {
  const JanbuSand soil{0.64, 19.0, 0.0, 0.7};
  BoxCase c;
  c.box.nMin = c.box.nMax = c.n = 800;
  c.box.hMax = c.hB = 60;
  c.box.effBMin = c.box.effBMax = c.effB = 2000;
  c.box.effLMin = c.box.effLMax = c.effL = 3000;
  JanbuSandBound cells(soil.tanRho);
  const double least = LeastBearingSandJanbu(soil, cells, c.box, 1000, -1e9);
  int errors = 0;
  const double capacity = SandCapacity(soil, c, 1000, -1e9, errors);
  ASSERT_EQ(errors, 0);
  EXPECT_LE(least, capacity);
  EXPECT_GT(least, 0.99 * capacity);
  // f = 60 / (0.64 x 800) = 0.117 needs the cells up to it, and no more.
  EXPECT_EQ(cells.ProvenCells(), static_cast<size_t>(60.0 / (0.64 * 800) * 4096 * (1 + 1e-5)) + 1);
}

// Janbu's sand, each side on its own: the least of the sides' least
// capacities is never above a load's min(q_B', q_L'), and each side's line
// of 1/q in f bounds the load's |N| / q_side by alpha |N| + perH h_side,
// h_side = min(|H|, sqrt(2) |H_side|) as the soil check hands it. Random
// boxes, soils (with attraction), depths and water levels, each side's
// force and |H_side|/|N| capped on its own; the loads include each side's
// corner (least |N|, least area, the side's largest force). Both bounds are
// tight enough that lowering them by 2 % fails some load.
TEST(BearingBounds, JanbuSandSidesAndTheirLinesHoldForEveryLoadOfTheBox) {
  std::mt19937 random(41);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double waters[5] = {-1e9, -800, 0, 400, 3000};
  int bounded = 0, lined = 0, brokenSides = 0, brokenLines = 0;
  for (int i = 0; i < 300; ++i) {
    const JanbuSand soil{uniform(0.3, 1.0), uniform(17, 21), i % 3 ? 0.0 : uniform(0, 20), 0.7};
    JanbuSandBound cells(soil.tanRho);
    const double depth = uniform(300, 2500), water = waters[i % 5];
    BoxCase c = RandomLoadInRandomBox(random, true, {});
    const double force[2] = {c.box.hMax * uniform(0.1, 1), c.box.hMax * uniform(0.1, 1)};
    const double slope[2] = {force[0] / c.box.nMin * uniform(0.4, 1), force[1] / c.box.nMin * uniform(0.4, 1)};
    c.box.slope = std::hypot(slope[0], slope[1]);
    // Each side is handed at most |H| and sqrt(2) |H_side|.
    const double handed[2] = {std::min(c.box.hMax, std::sqrt(2.0) * force[0]),
                              std::min(c.box.hMax, std::sqrt(2.0) * force[1])};
    const double handedSlope[2] = {std::min(c.box.slope, std::sqrt(2.0) * slope[0]),
                                   std::min(c.box.slope, std::sqrt(2.0) * slope[1])};
    const double least = LeastBearingSandJanbuSides(soil, cells, c.box, handed, handedSlope, depth, water);
    double alpha[2] = {0, 0}, perH[2] = {0, 0};
    bool line[2];
    for (int s = 0; s < 2; ++s)
      line[s] =
          JanbuSandSideLine(soil, cells, c.box, s, handed[s], handedSlope[s], depth, water, 16, alpha[s], perH[s]);
    bounded += least > 0;
    lined += line[0] && line[1];
    bool sidesFail = false, linesFail = false;
    for (int j = 0; j < 60; ++j) {
      c = RandomLoadInRandomBox(random, false, c);
      if (j < 2) {
        c.n = c.box.nMin, c.effB = c.box.effBMin, c.effL = c.box.effLMin;
        c.hB = j == 0 ? force[0] : 0.0, c.hL = j == 1 ? force[1] : 0.0;
      }
      // Each side's force within its caps, the resultant within the box's.
      c.hB = std::copysign(std::min({std::fabs(c.hB), force[0], slope[0] * c.n}), c.hB);
      c.hL = std::copysign(std::min({std::fabs(c.hL), force[1], slope[1] * c.n}), c.hL);
      const double h = std::hypot(c.hB, c.hL);
      if (h > c.box.hMax) c.hB *= c.box.hMax / h, c.hL *= c.box.hMax / h;
      const double hSide[2] = {std::min(std::hypot(c.hB, c.hL), std::sqrt(2.0) * std::fabs(c.hB)),
                               std::min(std::hypot(c.hB, c.hL), std::sqrt(2.0) * std::fabs(c.hL))};
      const BearingResult r = BearingSandJanbu(soil, c.effB, c.effL, -c.n, hSide[0], hSide[1], depth, water);
      const double q[2] = {r.capacity, r.capacityAlong};
      if (least > 0) {
        ASSERT_EQ(r.errors, 0) << "box " << i << " load " << j;
        EXPECT_GE(std::min(q[0], q[1]), least) << "box " << i << " load " << j;
        sidesFail |= std::min(q[0], q[1]) < least * 1.02;
      }
      for (int s = 0; s < 2; ++s) {
        if (!line[s]) continue;
        // The side's own direction, per metre of the other side (as the two-way capacity takes it).
        const double other = s == 0 ? c.effL : c.effB;
        const BearingResult own = BearingSandJanbuOneWay(soil, s == 0 ? c.effB : c.effL, -1000.0 * c.n / other,
                                                         1000.0 * hSide[s] / other, depth, water);
        ASSERT_EQ(own.errors, 0) << "box " << i << " load " << j << " side " << s;
        if (r.errors == 0) {
          EXPECT_EQ(own.capacity, q[s]);
        }
        const double ratio = c.n / own.capacity, bound = alpha[s] * c.n + perH[s] * hSide[s];
        EXPECT_LE(ratio, bound) << "box " << i << " load " << j << " side " << s;
        linesFail |= ratio > 0.98 * bound;
      }
    }
    brokenSides += sidesFail;
    brokenLines += linesFail;
  }
  EXPECT_GT(bounded, 100);
  EXPECT_GT(lined, 100);
  EXPECT_GT(brokenSides, 10);
  EXPECT_GT(brokenLines, 10);
}

// Where some load of the box needs more roughness than the soil mobilises,
// or its N-gamma iteration may not settle, the box has no bound. tan(rho)
// 1.0, N 100 kN on 2 x 2 m: f = |H| / 100. At f = 0.9 the first pass has
// no real root (AnNGammaIterationThatDoesNotSettleEndsWithTheRoughnessBit),
// so a box reaching f = 0.95 has none, while one up to f = 0.5 has a bound.
TEST(BearingBounds, JanbuSandBoxThatMayFailHasNoBound) {
  struct Case {
    const char* what;
    double hMax, maxRoughness;
    bool bounded;
  };
  const Case cases[] = {
      {"f up to 0.5", 50, 1.0, true},
      {"f up to 0.95: the iteration fails at 0.9", 95, 1.0, false},
      {"f up to 0.5 beyond the roughness limit 0.4", 50, 0.4, false},
  };
  for (const Case& k : cases) {
    const JanbuSand soil{1.0, 20.0, 0.0, k.maxRoughness};
    BearingBox box;
    box.nMin = box.nMax = 100;
    box.hMax = k.hMax;
    box.effBMin = box.effBMax = box.effLMin = box.effLMax = 2000;
    JanbuSandBound cells(soil.tanRho);
    EXPECT_EQ(LeastBearingSandJanbu(soil, cells, box, 1000, -1e9) > 0, k.bounded) << k.what;
  }
  int errors = 0;
  BoxCase c;
  c.n = 100, c.hB = 90, c.effB = c.effL = 2000;
  SandCapacity({1.0, 20.0, 0.0, 1.0}, c, 1000, -1e9, errors);
  EXPECT_EQ(errors, SOIL_ERR_ROUGHNESS);
}

namespace {

// A random box on undrained clay for D.3's lines: cu, weight, depth, one of
// three water levels, and the box.
struct ClayLineCase {
  double cu = 0, gamma = 0, depth = 0, water = 0;
  BoxCase c;
};
ClayLineCase RandomClayLineCase(std::mt19937& random, int i) {
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double waters[3] = {-1e9, 0, 400};
  ClayLineCase k;
  k.cu = uniform(20, 150);
  k.gamma = uniform(17, 21);
  k.depth = uniform(300, 2500);
  k.water = waters[i % 3];
  k.c = RandomLoadInRandomBox(random, true, {});
  return k;
}

}  // namespace

// D.3's capacity falling with |H|: no load within the box gives less than
// atZero - perH |H| of its own |H|, and at the box's largest |H| (or at
// the least sliding resistance A'min cu, where |H| may pass it) the line
// meets the least capacity (random boxes as above).
TEST(BearingBounds, UndrainedD3CapacityFallsNoFasterThanItsLine) {
  std::mt19937 random(31);
  int lines = 0, beyond = 0;
  for (int i = 0; i < 300; ++i) {
    auto [cu, gamma, depth, water, c] = RandomClayLineCase(random, i);
    double atZero = 0, perH = 0;
    if (!LinearBearingUndrainedD3(cu, gamma, c.box, depth, atZero, perH)) continue;
    ++lines;
    const double resistance = c.box.LeastArea() * cu;
    beyond += c.box.hMax > resistance;
    EXPECT_NEAR(atZero - perH * std::min(c.box.hMax, resistance), LeastBearingUndrainedD3(cu, gamma, c.box, depth),
                1e-9 * atZero)
        << "box " << i;
    for (int j = 0; j < 40; ++j) {
      c = RandomLoadInRandomBox(random, false, c);
      const double h = std::hypot(c.hB, c.hL);
      const BearingResult u = BearingUndrainedD3(cu, gamma, c.effB, c.effL, -c.n, h, depth);
      EXPECT_GE(u.capacity, (atZero - perH * h) * (1 - 1e-12)) << "box " << i << " load " << j;
    }
  }
  EXPECT_GT(lines, 50);
  EXPECT_GT(beyond, 10);
}

// The line's ends by hand, one way per metre: B' 1000 mm, cu 40 kPa, gamma
// 20 at 1.0 m depth (q = 20 kPa), so A'min cu = 40 kN/m; (pi + 2) cu =
// 205.664. atZero = 205.664 + 20 = 225.664. With |H|max within the
// resistance (30 kN/m): i_c(30) = (1 + sqrt(1 - 30/40)) / 2 = 0.75, perH =
// 205.664 x 0.25 / 30 = 1.71387. With |H|max past it (60 kN/m) the chord
// ends at 40, where i_c = 0.5: perH = 205.664 x 0.5 / 40 = 2.57080, and at
// 60 the line gives 225.664 - 154.248 = 71.416, below the capacity there
// ((pi + 2) 40 x 0.5 + 20 = 122.832). Where 0.4 |N|min (20 kN/m) lies
// below the chord's end, i_c may drop to 0.5 under the chord: no line.
TEST(BearingBounds, UndrainedD3LineEndsAtTheLeastSlidingResistance) {
  struct Case {
    double hMax, nMin;
    bool given;
    double atZero, perH;
  };
  const Case cases[] = {
      {30, 500, true, 225.664, 1.71387},
      {60, 500, true, 225.664, 2.57080},
      {60, 50, false, 0, 0},
  };
  for (const Case& k : cases) {
    BearingBox box;
    box.oneWay = true;
    box.nMin = k.nMin, box.nMax = 2 * k.nMin, box.hMax = k.hMax;
    box.effBMin = 1000, box.effBMax = 1200;
    double atZero = 0, perH = 0;
    ASSERT_EQ(LinearBearingUndrainedD3(40, 20, box, 1000, atZero, perH), k.given) << k.hMax << " " << k.nMin;
    if (!k.given) continue;
    EXPECT_NEAR(atZero, k.atZero, 1e-3);
    EXPECT_NEAR(perH, k.perH, 1e-5);
    for (double h : {0.0, 20.0, 40.0, 50.0, k.hMax}) {
      if (h > k.hMax) continue;
      const BearingResult u = BearingUndrainedD3(40, 20, 1000, 0, -k.nMin, h, 1000);
      EXPECT_GE(u.capacity, atZero - perH * h - 1e-9) << "H " << h;
    }
  }
}

// The polyline by hand, as the line above: B' 1000 mm, cu 40 kPa, q = 20
// kPa, A'min cu = 40 kN/m, (pi + 2) cu = 205.664, |H|max 60 kN/m (past the
// resistance). Two pieces from |H| = 0: the knots lie evenly in u = sqrt(1 -
// |H| / 40) from 1 to 0, the middle one at u = 0.5, |H| = 40 x 0.75 = 30,
// i_c = 0.75. First piece: perH = 205.664 x 0.25 / 30 = 1.713867, atZero =
// 225.664; second: perH = 205.664 x 0.25 / 10 = 5.14160, atZero = 20 +
// 205.664 x 0.75 + 5.1416 x 30 = 328.496 (at 40: 122.832, i_c = 0.5). At
// |H| = 20 the least line gives 225.664 - 34.277 = 191.387, below the
// capacity 20 + 205.664 (1 + sqrt(0.5)) / 2 = 195.545 and above the single
// chord's 225.664 - 2.5708 x 20 = 174.248. From |H| = 30 one piece is the
// second line; from 40 on (the resistance) there is none.
// The least of the lines at x (the polyline's value where it is concave).
double LeastOfLines(const std::vector<BearingLine>& lines, double x) {
  double q = std::numeric_limits<double>::infinity();
  for (const BearingLine& l : lines) q = std::min(q, l.atZero - l.perH * x);
  return q;
}

TEST(BearingBounds, UndrainedD3PolylineAsWorkedOutByHand) {
  BearingBox box;
  box.oneWay = true;
  box.nMin = 500, box.nMax = 1000, box.hMax = 60;
  box.effBMin = 1000, box.effBMax = 1200;
  std::vector<BearingLine> lines;
  ASSERT_TRUE(UndrainedD3BearingLines(40, 20, box, 1000, 0, 2, lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].atZero, 225.664, 1e-3);
  EXPECT_NEAR(lines[0].perH, 1.713867, 1e-5);
  EXPECT_NEAR(lines[1].atZero, 328.496, 1e-3);
  EXPECT_NEAR(lines[1].perH, 5.14160, 1e-5);
  auto least = [&](double h) { return LeastOfLines(lines, h); };
  EXPECT_NEAR(least(20), 191.387, 1e-3);
  EXPECT_NEAR(least(40), 122.832, 1e-3);
  EXPECT_NEAR(BearingUndrainedD3(40, 20, 1000, 0, -500, 20, 1000).capacity, 195.545, 1e-3);
  ASSERT_TRUE(UndrainedD3BearingLines(40, 20, box, 1000, 30, 1, lines));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].atZero, 328.496, 1e-3);
  EXPECT_NEAR(lines[0].perH, 5.14160, 1e-5);
  EXPECT_FALSE(UndrainedD3BearingLines(40, 20, box, 1000, 40, 4, lines));
  // 0.4 |N|min (20 kN/m) below the resistance: i_c may drop to 0.5 early.
  box.nMin = 50;
  EXPECT_FALSE(UndrainedD3BearingLines(40, 20, box, 1000, 0, 4, lines));
}

// The same polyline in the load's own share s = |H| / (B' cu / 1000) of its
// resistance, by hand (cu 40 kPa, q' 20 kPa, P = (pi + 2) 40 = 205.664):
// two pieces from s = 0 to 1 meet at u = sqrt(1 - s) = 0.5, s = 0.75, i_c =
// 0.75. The first falls by P 0.25 / 0.75 = 68.555 per unit of s from 20 +
// P = 225.664, the second by P 0.25 / 0.25 = 205.664 from 20 + 0.75 P + 0.75
// P = 328.496 (122.832 at s = 1, i_c = 0.5): the lines of the box above with
// |H| = 40 s. A load of B' 1500 mm with |H| 36 kN/m has s = 0.6 (capacity
// 20 + P (1 + sqrt(0.4)) / 2 = 187.868, the lines 184.531); beyond s = 1
// (|H| 70, s = 1.1667) the capacity 122.832 lies above the second line's
// 122.832 - 205.664 x 0.1667 = 88.55. From s = 0.5 to 0.75 in one piece the line is the
// chord of i_c there: i_c (1 + sqrt(0.5)) / 2 = 0.853553 at 0.5.
TEST(BearingBounds, UndrainedD3ShareLinesAsWorkedOutByHand) {
  std::vector<BearingLine> lines;
  ASSERT_TRUE(UndrainedD3ShareLines(40, 20, 1000, 0, 1, 2, lines));
  const BearingLine expected[] = {{225.664, 68.5546}, {328.496, 205.664}};
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t j = 0; j < lines.size(); ++j) {
    EXPECT_NEAR(lines[j].atZero, expected[j].atZero, 1e-3) << j;
    EXPECT_NEAR(lines[j].perH, expected[j].perH, 1e-3) << j;
  }
  // s = 0.6 (B' 1500 mm, |H| 36 kN/m) and 1.1667 (|H| 70, i_c 0.5).
  EXPECT_NEAR(LeastOfLines(lines, 0.6), 184.531, 1e-3);
  EXPECT_NEAR(BearingUndrainedD3(40, 20, 1500, 0, -500, 36, 1000).capacity, 187.868, 1e-3);
  EXPECT_NEAR(LeastOfLines(lines, 70 / 60.0), 88.555, 1e-3);
  EXPECT_NEAR(BearingUndrainedD3(40, 20, 1500, 0, -500, 70, 1000).capacity, 122.832, 1e-3);
  // One piece from s = 0.5 to 0.75: the chord of i_c there.
  ASSERT_TRUE(UndrainedD3ShareLines(40, 20, 1000, 0.5, 0.75, 1, lines));
  ASSERT_EQ(lines.size(), 1u);
  const double p = (std::numbers::pi + 2) * 40;
  EXPECT_NEAR(LeastOfLines(lines, 0.5), 20 + p * 0.853553, 1e-3);
  EXPECT_NEAR(LeastOfLines(lines, 0.75), 20 + p * 0.75, 1e-3);
  // No share beyond the resistance, and none without a piece.
  EXPECT_FALSE(UndrainedD3ShareLines(40, 20, 1000, 0, 1.2, 2, lines));
  EXPECT_FALSE(UndrainedD3ShareLines(40, 20, 1000, 0.8, 0.8, 2, lines));
}

// Every load of random shares within a random range has a capacity of at
// least the least of the share's lines (any width: the share alone counts),
// and within the range not much more.
TEST(BearingBounds, UndrainedD3CapacityStaysAboveItsShareLines) {
  std::mt19937 random(17);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  std::vector<BearingLine> lines;
  for (int k = 0; k < 200; ++k) {
    const double cu = uniform(20, 150), from = uniform(0, 0.9);
    // Beyond the resistance only where the lines reach it.
    const double to = k % 3 == 0 ? 1.0 : uniform(from + 0.01, 1.0);
    const int pieces = 1 + k % 8;
    ASSERT_TRUE(UndrainedD3ShareLines(cu, 19, 1200, from, to, pieces, lines));
    for (int j = 0; j < 20; ++j) {
      const double share = uniform(from, k % 3 == 0 ? 1.5 : to), width = uniform(300, 3000);
      const double h = share * width / 1000 * cu, n = -h * uniform(2.5, 10);
      const double q = BearingUndrainedD3(cu, 19, width, 0, n, h, 1200).capacity;
      const double least = LeastOfLines(lines, share);
      EXPECT_LE(least, q * (1 + 1e-12)) << k << " " << j;
      // Within the range eight pieces lie within 2 % of the cohesion term
      // (i_c bends most near s = 1: a piece from u = 1/8 to 0 lies 1/64 below it).
      if (share <= to && pieces == 8) {
        EXPECT_GT(least, q - 0.02 * (std::numbers::pi + 2) * cu) << k << " " << j;
      }
    }
  }
}

// No load of a random box whose |H| is at least the polyline's start has a
// capacity below the least of its lines, whatever the pieces, and within the
// sliding resistance the least line never lies below the single chord.
// The capacity against the same area's without a horizontal force, by hand:
// two-way, B' 1900 to 2000 mm, L' 3000 mm, cu 50 kPa, q' = 20 kPa, |H|max
// 150 kN. A'min cu = 5.7 x 50 = 285 kN, s = 150 / 285 = 0.526316, i_c =
// (1 + sqrt(0.473684)) / 2 = 0.844124; P = (pi + 2) 50 (1 + 0.2 x 1900 /
// 3000) = 289.643 and Pmax = (pi + 2) 50 (1 + 0.2 x 2000 / 3000) = 291.357.
// Two pieces, the middle knot at u = (1 + 0.688247) / 2 = 0.844124: |H| =
// 285 (1 - 0.712545) = 81.925 kN, i_c = 0.922062. First piece a = 1, b =
// 0.077938 x 150 / 81.925 = 0.142701 (per |H| / |H|max): rise = 1, fall =
// Pmax b / (Pmax + 20) = 0.133534. Second: per kN 0.077938 / 68.075 =
// 0.00114489, b = 0.171733, a = 0.922062 + 0.00114489 x 81.925 = 1.015856:
// rise = (P a + 20) / (P + 20) = 1.014832 (a > 1: least at P), fall =
// 0.160701. Past the resistance (|H|max 300 kN > 285) there is none.
TEST(BearingBounds, UndrainedD3ForceFallsAsWorkedOutByHand) {
  BearingBox box;
  box.nMin = 1000, box.nMax = 2000, box.hMax = 150;
  box.effBMin = 1900, box.effBMax = 2000, box.effLMin = 3000, box.effLMax = 3000;
  std::vector<ForceFall> falls;
  ASSERT_TRUE(UndrainedD3ForceFalls(50, 20, box, 1000, 2, falls));
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_NEAR(falls[0].rise, 1.0, 1e-9);
  EXPECT_NEAR(falls[0].fall, 0.133534, 2e-6);
  EXPECT_NEAR(falls[1].rise, 1.014832, 2e-6);
  EXPECT_NEAR(falls[1].fall, 0.160701, 2e-6);
  box.hMax = 300;
  EXPECT_FALSE(UndrainedD3ForceFalls(50, 20, box, 1000, 2, falls));
}

// A random two-way box within the sliding resistance (its strength, depth
// and water level below or above the base), and loads drawn within it: `f`
// gets each load's capacity, the same area's without a horizontal force and
// |H| / |H|max.
struct UndrainedFallCase {
  double cu = 0, depth = 0, water = 0;
  BearingBox box;
};
template <class Uniform>
UndrainedFallCase RandomUndrainedFallCase(Uniform& uniform, int c) {
  UndrainedFallCase r;
  r.cu = uniform(20, 150), r.depth = uniform(300, 2000), r.water = c % 3 ? -1e9 : uniform(0, 3000);
  BearingBox& box = r.box;
  box.effBMin = uniform(1000, 2000), box.effBMax = box.effBMin + uniform(0, 200);
  box.effLMin = box.effBMax + uniform(0, 1500), box.effLMax = box.effLMin + uniform(0, 200);
  box.nMin = uniform(200, 2000), box.nMax = 2 * box.nMin;
  box.hMax = uniform(0.05, 0.99) * std::min(box.LeastArea() * r.cu, 0.4 * box.nMin);
  return r;
}
template <class Uniform, class F>
void ForLoadsOf(const UndrainedFallCase& r, Uniform& uniform, F&& f) {
  const BearingBox& box = r.box;
  for (int k = 0; k < 20; ++k) {
    const double effB = uniform(box.effBMin, box.effBMax), effL = uniform(box.effLMin, box.effLMax);
    const double h = uniform(0, box.hMax), n = uniform(box.nMin, box.nMax);
    const double q0 = BearingUndrainedD3(r.cu, 20, effB, effL, -n, 0, r.depth).capacity;
    const double q = BearingUndrainedD3(r.cu, 20, effB, effL, -n, h, r.depth).capacity;
    f(q, q0, h / box.hMax);
  }
}
double LeastOfFalls(const std::vector<ForceFall>& falls, double h) {
  double least = std::numeric_limits<double>::infinity();
  for (const ForceFall& f : falls) least = std::min(least, f.rise - f.fall * h);
  return least;
}

// Every load of a two-way box within the sliding resistance keeps q(A', |H|)
// >= q(A', 0) times the least of rise - fall |H| / |H|max over the pieces
// (random boxes, strengths and water levels, below and above the base).
TEST(BearingBounds, UndrainedD3CapacityStaysAboveItsFallsFromTheSameArea) {
  std::mt19937 random(17);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int checked = 0;
  for (int c = 0; c < 200; ++c) {
    const UndrainedFallCase r = RandomUndrainedFallCase(uniform, c);
    std::vector<ForceFall> falls;
    if (!UndrainedD3ForceFalls(r.cu, 20, r.box, r.depth, 1 + c % 8, falls)) continue;
    ForLoadsOf(r, uniform, [&](double q, double q0, double h) {
      EXPECT_GE(q, q0 * LeastOfFalls(falls, h) - 1e-9 * q0) << "case " << c << " H " << h;
      ++checked;
    });
  }
  EXPECT_GT(checked, 2000);
}

// One piece of the polyline drawn again finer: the pieces of a polyline of
// 2 and 4 pieces, each alone (the hand-worked box above: the second of two
// pieces is rise 1.014832, fall 0.160701 as there), and on random boxes the
// eight finer pieces of a piece of eight are the same as those of the whole
// polyline of 64; with the coarse polyline's other pieces they stay below
// the capacity (as UndrainedD3CapacityStaysAboveItsFallsFromTheSameArea)
// and above the coarse polyline's least wherever the load falls.
TEST(BearingBounds, UndrainedD3FinerPiecesStandForTheirCoarsePiece) {
  BearingBox hand;
  hand.nMin = 1000, hand.nMax = 2000, hand.hMax = 150;
  hand.effBMin = 1900, hand.effBMax = 2000, hand.effLMin = 3000, hand.effLMax = 3000;
  std::vector<ForceFall> one;
  ASSERT_TRUE(UndrainedD3ForceFallsOfPieces(50, 20, hand, 1000, 2, 1, 1, one));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].rise, 1.014832, 2e-6);
  EXPECT_NEAR(one[0].fall, 0.160701, 2e-6);
  EXPECT_FALSE(UndrainedD3ForceFallsOfPieces(50, 20, hand, 1000, 2, 1, 2, one));
  std::mt19937 random(41);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int checked = 0;
  for (int c = 0; c < 100; ++c) {
    const UndrainedFallCase r = RandomUndrainedFallCase(uniform, c);
    std::vector<ForceFall> coarse, whole, finer;
    ASSERT_TRUE(UndrainedD3ForceFalls(r.cu, 20, r.box, r.depth, 8, coarse)) << "case " << c;
    ASSERT_TRUE(UndrainedD3ForceFalls(r.cu, 20, r.box, r.depth, 64, whole)) << "case " << c;
    ASSERT_EQ(coarse.size(), 8u);
    ASSERT_EQ(whole.size(), 64u);
    const int piece = c % 8;
    ASSERT_TRUE(UndrainedD3ForceFallsOfPieces(r.cu, 20, r.box, r.depth, 64, 8 * piece, 8, finer)) << "case " << c;
    ASSERT_EQ(finer.size(), 8u);
    for (size_t s = 0; s < 8; ++s) {
      EXPECT_EQ(finer[s].rise, whole[8 * piece + s].rise) << "case " << c << " piece " << s;
      EXPECT_EQ(finer[s].fall, whole[8 * piece + s].fall) << "case " << c << " piece " << s;
    }
    std::vector<ForceFall> drawn = finer;
    for (int j = 0; j < 8; ++j)
      if (j != piece) drawn.push_back(coarse[j]);
    ForLoadsOf(r, uniform, [&](double q, double q0, double h) {
      const double least = LeastOfFalls(drawn, h);
      EXPECT_GE(q, q0 * least - 1e-9 * q0) << "case " << c << " H " << h;
      EXPECT_GE(least, LeastOfFalls(coarse, h) - 1e-12) << "case " << c << " H " << h;
      ++checked;
    });
  }
  EXPECT_GT(checked, 1500);
}

TEST(BearingBounds, UndrainedD3CapacityStaysAboveItsPolyline) {
  std::mt19937 random(37);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int boxes = 0, loads = 0;
  for (int i = 0; i < 300; ++i) {
    auto [cu, gamma, depth, water, c] = RandomClayLineCase(random, i);
    c.box.oneWay = i % 2 == 0;
    const double hLeast = i % 4 < 2 ? 0.0 : uniform(0, c.box.hMax);
    const int pieces = 1 + i % 9;
    std::vector<BearingLine> lines;
    if (!UndrainedD3BearingLines(cu, gamma, c.box, depth, hLeast, pieces, lines)) continue;
    ++boxes;
    double atZero = 0, perH = 0;
    const bool chord = hLeast == 0 && LinearBearingUndrainedD3(cu, gamma, c.box, depth, atZero, perH);
    for (int j = 0; j < 40; ++j) {
      c = RandomLoadInRandomBox(random, false, c);
      if (c.box.oneWay) c.effL = 0, c.hL = 0;
      const double h = std::hypot(c.hB, c.hL);
      if (h < hLeast) continue;
      ++loads;
      double least = std::numeric_limits<double>::infinity();
      for (const BearingLine& l : lines) least = std::min(least, l.atZero - l.perH * h);
      const BearingResult u = BearingUndrainedD3(cu, gamma, c.effB, c.effL, -c.n, h, depth);
      EXPECT_GE(u.capacity, least * (1 - 1e-12)) << "box " << i << " load " << j;
      if (chord && h <= c.box.LeastArea() * cu) {
        EXPECT_GE(least, (atZero - perH * h) * (1 - 1e-9)) << "box " << i << " load " << j;
      }
    }
  }
  EXPECT_GT(boxes, 50);
  EXPECT_GT(loads, 2000);
}

// One way (a strip per metre: no shape factors, D.4's exponent 2, the
// force as it is): no load within a box gives less than the least capacity
// of D.4, D.3 (and D.3's line in |H|) or Janbu's sand, and where a bound is
// given no load fails (random boxes as above, B' alone).
TEST(BearingBounds, OneWayNoLoadWithinTheBoxGivesLessThanTheLeastCapacity) {
  std::mt19937 random(41);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double waters[5] = {-1e9, -800, 0, 400, 3000};
  int drainedBounds = 0, sandBounds = 0, lines = 0;
  for (int i = 0; i < 300; ++i) {
    const DrainedSoil drained{uniform(0.3, 1.0), i % 2 ? uniform(0, 20) : 0.0, uniform(17, 21)};
    const JanbuSand sand{uniform(0.3, 1.0), uniform(17, 21), i % 3 ? 0.0 : uniform(0, 20), 0.7};
    JanbuSandBound cells(sand.tanRho);
    const double cu = uniform(20, 150), depth = uniform(300, 2500), water = waters[i % 5];
    BoxCase c = RandomLoadInRandomBox(random, true, {});
    c.box.oneWay = true;
    const double leastDrained = LeastBearingDrainedD4(drained, c.box, depth, water);
    const double leastUndrained = LeastBearingUndrainedD3(cu, drained.gamma, c.box, depth);
    const double leastSand = LeastBearingSandJanbu(sand, cells, c.box, depth, water);
    double atZero = 0, perH = 0;
    const bool line = LinearBearingUndrainedD3(cu, drained.gamma, c.box, depth, atZero, perH);
    drainedBounds += leastDrained > 0, sandBounds += leastSand > 0, lines += line;
    for (int j = 0; j < 40; ++j) {
      c = RandomLoadInRandomBox(random, false, c);
      if (j == 0) c.n = c.box.nMin, c.effB = c.box.effBMin, c.hB = c.box.hMax;
      const double h = std::fabs(c.hB);
      const BearingResult d = BearingDrainedD4(drained, c.effB, 0, -c.n, h, 0, depth, water);
      if (leastDrained > 0) {
        ASSERT_EQ(d.errors, 0) << "box " << i;
        EXPECT_GE(d.capacity, leastDrained * (1 - 1e-12)) << "box " << i;
      }
      const BearingResult u = BearingUndrainedD3(cu, drained.gamma, c.effB, 0, -c.n, h, depth);
      EXPECT_GE(u.capacity, leastUndrained * (1 - 1e-12)) << "box " << i;
      if (line) {
        EXPECT_GE(u.capacity, (atZero - perH * h) * (1 - 1e-12)) << "box " << i;
      }
      const BearingResult s = BearingSandJanbu(sand, c.effB, 0, -c.n, h, 0, depth, water);
      if (leastSand > 0) {
        ASSERT_EQ(s.errors, 0) << "box " << i;
        EXPECT_GE(s.capacity, leastSand) << "box " << i;
      }
    }
  }
  EXPECT_GT(drainedBounds, 100);
  EXPECT_GT(sandBounds, 100);
  EXPECT_GT(lines, 50);
}

// D.4 one way, c = 0, tan(phi) = 0.7, 20 kN/m3 at 1 m depth, water far below,
// B' = 1.5 m, |N| within [100, 1000] and |H| up to 50 kN/m: the box's least
// |N| alone gives t = 1 - 50/100 = 0.5, but where no load has |H|/|N| above
// 0.01 (its slope) t >= 0.99. N_q = e^(0.7 pi) tan^2(45 + 34.99/2) = 33.263,
// N_gamma = 2 (N_q - 1) 0.7 = 45.168: q = 20 x 33.263 x 0.99^2 + 0.5 x 20 x 1.5
// x 45.168 x 0.99^3 = 652.03 + 657.39 = 1309.42 kPa (251.01 with t = 0.5).
TEST(BearingBounds, DrainedD4LeastCapacityTakesTheBoxsSlope) {
  const DrainedSoil soil{0.7, 0, 20};
  BearingBox box;
  box.oneWay = true;
  box.nMin = 100, box.nMax = 1000, box.hMax = 50;
  box.effBMin = box.effBMax = 1500;
  EXPECT_NEAR(LeastBearingDrainedD4(soil, box, 1000, -1e9), 251.01, 0.01);
  box.slope = 0.01;
  EXPECT_NEAR(LeastBearingDrainedD4(soil, box, 1000, -1e9), 1309.42, 0.01);
}

// D.4's slopes through t on the box above with its slope 0.01 (least
// capacity 1309.42 kPa): |dq/dt| <= 2 x 20 x 33.2631 + 1.5 x 30 x 45.1683 =
// 1330.52 + 2032.57 = 3363.10, so d ln q / dt <= 3363.10 / 1309.42 = 2.56838;
// at a given t only gamma' B' N_gamma t^3 / 2 moves with B': 0.5 x 45.1683
// x 20 / 1000 / 1309.42 = 3.44948e-4 per mm. Without cohesion hold is |N|;
// with c = 5 kPa it grows by c / tan phi = 7.14286 kN/m per m of B'.
TEST(BearingBounds, DrainedD4SlopesThroughTAsWorkedOutByHand) {
  DrainedSoil soil{0.7, 0, 20};
  BearingBox box;
  box.oneWay = true;
  box.nMin = 100, box.nMax = 1000, box.hMax = 50, box.slope = 0.01;
  box.effBMin = box.effBMax = 1500;
  BearingLogSlopes d4;
  ASSERT_TRUE(DrainedD4LogSlopes(soil, box, 1000, -1e9, d4));
  EXPECT_NEAR(d4.perT, 2.56838, 1e-5);
  EXPECT_NEAR(d4.perBAtT, 3.44948e-4, 1e-9);
  EXPECT_EQ(d4.holdPerArea, 0.0);
  soil.cohesion = 5;
  ASSERT_TRUE(DrainedD4LogSlopes(soil, box, 1000, -1e9, d4));
  EXPECT_NEAR(d4.holdPerArea, 7.14286, 1e-5);
}

// The slopes' tests: a random drained and undrained soil, depth, water
// level (far below, below, at, above the base and above the ground on the
// i-th case) and box of loads.
struct SlopeCase {
  DrainedSoil drained;
  double cu = 0, depth = 0, water = 0;
  BoxCase c;
};

SlopeCase RandomSlopeCase(std::mt19937& random, int i) {
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double waters[5] = {-1e9, -800, 0, 400, 3000};
  SlopeCase s;
  s.drained = {uniform(0.3, 1.0), i % 2 ? uniform(0, 20) : 0.0, uniform(17, 21)};
  s.cu = uniform(20, 150), s.depth = uniform(300, 2500), s.water = waters[i % 5];
  s.c = RandomLoadInRandomBox(random, true, {});
  return s;
}

// Two loads within a one-way box: ln q rises from the second to the first by
// no more than the slopes (BearingLogSlopes) times how far B' and |N| rise
// and |H| falls (random boxes, soils, depths and water levels, D.4 with and
// without cohesion, D.3 within its sliding resistance), and where D.3's
// loads may pass that resistance (i_c jumps to 0.5) no slopes are given.
TEST(BearingBounds, OneWayCapacityMovesNoFasterThanItsSlopes) {
  std::mt19937 random(43);
  int drainedSlopes = 0, undrainedSlopes = 0;
  for (int i = 0; i < 300; ++i) {
    auto [drained, cu, depth, water, c] = RandomSlopeCase(random, i);
    c.box.oneWay = true;
    if (i % 3 == 0) c.box.hMax *= 0.1;
    BearingLogSlopes d4, d3;
    const bool hasD4 = DrainedD4LogSlopes(drained, c.box, depth, water, d4);
    const bool hasD3 = UndrainedD3LogSlopes(cu, drained.gamma, c.box, depth, d3);
    drainedSlopes += hasD4, undrainedSlopes += hasD3;
    if (hasD3) {
      ASSERT_LT(c.box.hMax, c.box.LeastArea() * cu) << "box " << i;
      ASSERT_LE(c.box.hMax, 0.4 * c.box.nMin) << "box " << i;
    }
    for (int j = 0; j < 40; ++j) {
      const BoxCase a = RandomLoadInRandomBox(random, false, c), b = RandomLoadInRandomBox(random, false, c);
      const double riseB = std::max(a.effB - b.effB, 0.0), fallH = std::max(std::fabs(b.hB) - std::fabs(a.hB), 0.0);
      const double riseN = std::max(a.n - b.n, 0.0);
      if (hasD4) {
        const double qa = BearingDrainedD4(drained, a.effB, 0, -a.n, std::fabs(a.hB), 0, depth, water).capacity;
        const double qb = BearingDrainedD4(drained, b.effB, 0, -b.n, std::fabs(b.hB), 0, depth, water).capacity;
        EXPECT_LE(std::log(qa / qb), (d4.perB * riseB + d4.perH * fallH + d4.perN * riseN) * (1 + 1e-9) + 1e-12)
            << "box " << i;
        // Through t = 1 - |H| / hold and B' at a given t.
        auto t = [&](const BoxCase& l) { return 1 - std::fabs(l.hB) / (l.n + l.effB / 1000 * d4.holdPerArea); };
        EXPECT_LE(std::log(qa / qb), (d4.perT * std::max(t(a) - t(b), 0.0) + d4.perBAtT * riseB) * (1 + 1e-9) + 1e-12)
            << "box " << i;
      }
      if (hasD3) {
        const double qa = BearingUndrainedD3(cu, drained.gamma, a.effB, 0, -a.n, a.hB, depth).capacity;
        const double qb = BearingUndrainedD3(cu, drained.gamma, b.effB, 0, -b.n, b.hB, depth).capacity;
        EXPECT_LE(std::log(qa / qb), (d3.perB * riseB + d3.perH * fallH) * (1 + 1e-9) + 1e-12) << "box " << i;
      }
    }
  }
  EXPECT_GT(drainedSlopes, 100);
  EXPECT_GT(undrainedSlopes, 30);
}

// The two-way slopes of a box with B' within [1000, 1200] and L' within
// [2000, 2400] mm (b the width, rho = b/l within [0.4167, 0.6]), |N| within
// [500, 800] kN, |H| up to 40 kN along B', 1 m deep, no water near.
// D.3, cu 50 kPa: A'min cu = 2.0 x 50 = 100 kN; the least capacity is
// (pi + 2) 50 (1 + 0.2 x 0.4167) x (1 + sqrt(1 - 0.4)) / 2 + 20 = 267.115;
// |di_c/ds| (pi + 2) cu sc_max = 257.080 x 1.12 / (4 sqrt(0.6)) = 92.929,
// per kN of |H| 92.929 / 100 / 267.115 = 0.0034790; d/dA' = 92.929 x 40 /
// (2.0^2 x 50) = 18.586, so per mm of B' (257.080 x 0.2 / 2.0 + 18.586 x
// 2.4) / 1000 / 267.115 = 2.6323e-4 and of L' (257.080 x 0.2 x 1.2 / 2.0^2
// + 18.586 x 1.2) / 1000 / 267.115 = 1.4124e-4.
// D.4, tan phi 0.7, c 0, gamma 20: Nq = 33.2631, Ngamma = 45.1683; the
// least capacity 20 Nq (1 + 0.4167 sin phi) t^m + 0.5 x 20 x 1.0 x Ngamma
// (1 - 0.3 x 0.6) t^(m+1) with t = 1 - 40 / 500 = 0.92 and m at most m_B =
// 1 + 1 / 1.4167 = 1.70588: 714.940 + 295.571 = 1010.511; |dq/dt| <= 2 x 20
// Nq (1 + 0.6 sin phi) + 3 x 0.5 x 24 Ngamma (1 - 0.3 x 0.4167) = 3211.13,
// per kN of |H| 3211.13 / 500 / 1010.511 = 0.0063555 and of |N| x 40 / 500
// = 5.0844e-4; |dq/drho| <= 20 Nq sin phi + 0.15 x 24 Ngamma + (1321.22 +
// 284.56) (-ln 0.92) / 1.4167^2 = 600.962, so per mm of B' (600.962 / 2.0 +
// 0.5 Ngamma 0.875 x 20) / 1000 / 1010.511 = 6.8847e-4 and of L' 600.962 x
// 1.2 / 2.0^2 / 1000 / 1010.511 = 1.7841e-4.
TEST(BearingBounds, TwoWaySlopesAsWorkedOutByHand) {
  BearingBox box;
  box.nMin = 500, box.nMax = 800, box.hMax = 40;
  box.effBMin = 1000, box.effBMax = 1200, box.effLMin = 2000, box.effLMax = 2400;
  BearingLogSlopes d3;
  ASSERT_TRUE(UndrainedD3LogSlopes(50, 20, box, 1000, d3));
  EXPECT_NEAR(d3.perH, 0.0034790, 1e-7);
  EXPECT_NEAR(d3.perB, 2.6323e-4, 1e-8);
  EXPECT_NEAR(d3.perL, 1.4124e-4, 1e-8);
  EXPECT_EQ(d3.perN, 0.0);
  BearingLogSlopes d4;
  const DrainedSoil soil{0.7, 0, 20};
  // The exponent m follows B'/L' alone only where every force lies along one side.
  EXPECT_FALSE(DrainedD4LogSlopes(soil, box, 1000, -1e9, d4));
  box.hAlongOneSide = true;
  ASSERT_TRUE(DrainedD4LogSlopes(soil, box, 1000, -1e9, d4));
  EXPECT_NEAR(d4.perH, 0.0063555, 1e-7);
  EXPECT_NEAR(d4.perN, 5.0844e-4, 1e-8);
  EXPECT_NEAR(d4.perB, 6.8847e-4, 1e-8);
  EXPECT_NEAR(d4.perL, 1.7841e-4, 1e-8);
  // Where B' may pass L' within the box, either may be the smaller: none.
  box.effBMax = 2100;
  EXPECT_FALSE(DrainedD4LogSlopes(soil, box, 1000, -1e9, d4));
  EXPECT_FALSE(UndrainedD3LogSlopes(50, 20, box, 1000, d3));
}

// Two loads within a two-way box whose B' stays on one side of L': ln q
// moves from the second to the first by no more than the slopes times how
// far B' and L' move either way, |N| rises and |H| falls (random boxes,
// soils, depths and water levels; D.4 with and without cohesion, its forces
// along B' or along L' alone; D.3 within its sliding resistance, forces any way).
TEST(BearingBounds, TwoWayCapacityMovesNoFasterThanItsSlopes) {
  std::mt19937 random(47);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int drainedSlopes = 0, undrainedSlopes = 0;
  for (int i = 0; i < 300; ++i) {
    auto [drained, cu, depth, water, c] = RandomSlopeCase(random, i);
    // B' below L' or, on every other box, above it.
    const double side = c.box.effBMax * uniform(1.0, 1.6);
    c.box.effLMin = side, c.box.effLMax = side * uniform(1, 1.5);
    if (i % 2) std::swap(c.box.effBMin, c.box.effLMin), std::swap(c.box.effBMax, c.box.effLMax);
    if (i % 3 == 0) c.box.hMax *= 0.1;
    c.box.hAlongOneSide = true;
    const bool alongB = i % 4 < 2;
    BearingLogSlopes d4, d3;
    const bool hasD4 = DrainedD4LogSlopes(drained, c.box, depth, water, d4);
    const bool hasD3 = UndrainedD3LogSlopes(cu, drained.gamma, c.box, depth, d3);
    drainedSlopes += hasD4, undrainedSlopes += hasD3;
    for (int j = 0; j < 40; ++j) {
      BoxCase a = RandomLoadInRandomBox(random, false, c), b = RandomLoadInRandomBox(random, false, c);
      const double moveB = std::fabs(a.effB - b.effB), moveL = std::fabs(a.effL - b.effL);
      const double riseN = std::max(a.n - b.n, 0.0);
      if (hasD4) {
        // The sand family hands D.4 a force along one side as it is.
        const double ha = std::hypot(a.hB, a.hL), hb = std::hypot(b.hB, b.hL);
        const double fallH = std::max(hb - ha, 0.0);
        const double qa =
            BearingDrainedD4(drained, a.effB, a.effL, -a.n, alongB ? ha : 0, alongB ? 0 : ha, depth, water).capacity;
        const double qb =
            BearingDrainedD4(drained, b.effB, b.effL, -b.n, alongB ? hb : 0, alongB ? 0 : hb, depth, water).capacity;
        EXPECT_LE(std::log(qa / qb),
                  (d4.perB * moveB + d4.perL * moveL + d4.perH * fallH + d4.perN * riseN) * (1 + 1e-9) + 1e-12)
            << "box " << i;
        auto t = [&](const BoxCase& l, double h) { return 1 - h / (l.n + l.effB * l.effL / 1e6 * d4.holdPerArea); };
        EXPECT_LE(
            std::log(qa / qb),
            (d4.perT * std::max(t(a, ha) - t(b, hb), 0.0) + d4.perBAtT * moveB + d4.perLAtT * moveL) * (1 + 1e-9) +
                1e-12)
            << "box " << i;
      }
      if (hasD3) {
        const double ha = std::hypot(a.hB, a.hL), hb = std::hypot(b.hB, b.hL);
        const double fallH = std::max(hb - ha, 0.0);
        const double qa = BearingUndrainedD3(cu, drained.gamma, a.effB, a.effL, -a.n, ha, depth).capacity;
        const double qb = BearingUndrainedD3(cu, drained.gamma, b.effB, b.effL, -b.n, hb, depth).capacity;
        EXPECT_LE(std::log(qa / qb), (d3.perB * moveB + d3.perL * moveL + d3.perH * fallH) * (1 + 1e-9) + 1e-12)
            << "box " << i;
      }
    }
  }
  EXPECT_GT(drainedSlopes, 100);
  EXPECT_GT(undrainedSlopes, 30);
}

// D.3 one way, cu 40 kPa, gamma 18, 1 m deep (q' = 18), B' within [1500,
// 1600] mm, |N| at least 1000 kN/m: a capacity below 150 needs i_c < (150 -
// 18) / ((pi + 2) 40) = 132 / 205.664 = 0.64182, so s > 1 - (2 x 0.64182 -
// 1)^2 = 1 - 0.28365^2 = 0.91954 and |H| > 0.91954 x 1.5 x 40 = 55.173
// kN/m (0.4 |N| = 400 lies beyond). Every load of the box with less |H|
// keeps a capacity of at least 150; one above 18 + 0.5 x 205.664 = 120.83
// needs none, one above 18 + 205.664 every load.
TEST(BearingBounds, UndrainedD3ForceBelowACapacityAsWorkedOutByHand) {
  BearingBox box;
  box.oneWay = true;
  box.nMin = 1000, box.nMax = 1500, box.hMax = 80;
  box.effBMin = 1500, box.effBMax = 1600;
  const double force = UndrainedD3ForceBelow(40, 18, box, 1000, 150);
  EXPECT_NEAR(force, 55.173, 1e-3);
  for (double h : {0.0, 20.0, 55.0, force})
    for (double effB : {1500.0, 1550.0, 1600.0})
      EXPECT_GE(BearingUndrainedD3(40, 18, effB, 0, -1000, h, 1000).capacity, 150.0) << h << " " << effB;
  EXPECT_LT(BearingUndrainedD3(40, 18, 1500, 0, -1000, 55.4, 1000).capacity, 150.0);
  EXPECT_EQ(UndrainedD3ForceBelow(40, 18, box, 1000, 120.8), std::numeric_limits<double>::infinity());
  EXPECT_EQ(UndrainedD3ForceBelow(40, 18, box, 1000, 224), 0.0);
  // Where 0.4 |N| comes first, beyond it i_c is 0.5.
  box.nMin = 100;
  EXPECT_NEAR(UndrainedD3ForceBelow(40, 18, box, 1000, 150), 40.0, 1e-6);
}

namespace {

// Janbu's N_gamma and N_q of one f as the capacity computes them: on a strip
// of 1 mm under |N| = 1 kN/m at no depth, gamma 2000 kN/m3 without
// attraction gives q = N_gamma; gamma 0 with a = 1 kPa gives q = N_q - 1
// (f = |H| / (tan rho (|N| + a B' / 1000))).
double JanbuNgammaOf(double tanRho, double f) {
  return BearingSandJanbuOneWay({tanRho, 2000, 0, 1.0}, 1, -1, f * tanRho, 0, -1e9).capacity;
}
double JanbuNqOf(double tanRho, double f) {
  return BearingSandJanbuOneWay({tanRho, 0, 1, 1.0}, 1, -1, f * tanRho * 1.001, 0, -1e9).capacity + 1;
}

// The capacity of a one-way load on Janbu's sand.
double OneWaySand(const JanbuSand& sand, const BoxCase& c, double depth, double water) {
  return BearingSandJanbu(sand, c.effB, 0, -c.n, std::fabs(c.hB), 0, depth, water).capacity;
}

// The f where the N-gamma iteration of tan rho takes one pass more, found
// as the largest step of N_gamma between f and f + 1e-6 over [lo, hi].
double JanbuPassStep(double tanRho, double lo, double hi, double& size) {
  double at = lo;
  size = 0;
  for (double f = lo; f < hi; f += 1e-6) {
    const double step = std::fabs(JanbuNgammaOf(tanRho, f + 1e-6) - JanbuNgammaOf(tanRho, f));
    if (step > size) size = step, at = f;
  }
  return at;
}

}  // namespace

namespace {

// A random box on Janbu's sand for the slopes' tests: tan rho, weight and
// (every third) attraction, depth, one of five water levels, and the box,
// its |H| a fifth as large on odd cases.
struct SandSlopeCase {
  JanbuSand sand;
  double depth = 0, water = 0;
  BoxCase c;
};
SandSlopeCase RandomSandSlopeCase(std::mt19937& random, int i) {
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double waters[5] = {-1e9, -800, 0, 400, 3000};
  SandSlopeCase s;
  s.sand.tanRho = uniform(0.4, 0.9);
  s.sand.gamma = uniform(17, 21);
  s.sand.attraction = i % 3 ? 0.0 : uniform(0, 20);
  s.sand.maxRoughness = 0.7;
  s.depth = uniform(300, 2500), s.water = waters[i % 5];
  s.c = RandomLoadInRandomBox(random, true, {});
  if (i % 2) s.c.box.hMax *= 0.2;
  return s;
}

// A load's value moved from `from` by up to a thousandth of the box's
// largest, kept within the box: the twin of a load a little apart.
double NudgedWithin(std::mt19937& random, double from, double lo, double hi) {
  return std::clamp(from + std::uniform_real_distribution<double>(-1e-3, 1e-3)(random) * hi, lo, hi);
}

}  // namespace

// How N_q and N_gamma may move, by hand. tan rho 0.6: K = 0.6 + sqrt(1.36) =
// 1.766190, Np = K^2 = 3.119427. At f = 0 (beta0 = 0, omega = 0):
// |dN_q/domega| = tan rho ((Np + 1) + (Np - 1)) / 2 e^(pi tan rho) = 0.6 x
// 3.119427 x e^1.884956 = 1.871656 x 6.586070 = 12.32673, domega/dbeta0 =
// 2 K and dbeta0/df = 1/2, so |dN_q/df| = 12.32673 x 1.766190 = 21.7713,
// the largest over the first cell (2^-16 wide); the finite difference of
// the capacity's N_q over that cell lies within 1 % below it. Over f
// within [0, 0.05] the iteration stops at the same pass throughout and
// N_gamma falls from 24.04, by about 36.6 per unit of f near 0.05: from f =
// 0.05 to 0.03 it rises by 0.73, and the moves' step plus ngPerF x 0.02
// bounds that rise within 1 % above it, so a bound 1 % tighter fails.
TEST(BearingBounds, JanbuSandMovesByHand) {
  const double w = JanbuSandBound::CellWidth();
  JanbuSandBound cells(0.6);
  JanbuSandBound::Moves moves;
  ASSERT_TRUE(cells.MovesUpTo(w / 2, moves));
  EXPECT_NEAR(moves.nqPerF, 21.7713, 0.002);
  const double nqFall = (JanbuNqOf(0.6, 0) - JanbuNqOf(0.6, w)) / w;
  EXPECT_LE(nqFall, moves.nqPerF);
  EXPECT_GT(nqFall, 0.99 * moves.nqPerF);

  ASSERT_TRUE(cells.MovesUpTo(0.05, moves));
  const double fall = JanbuNgammaOf(0.6, 0.03) - JanbuNgammaOf(0.6, 0.05);
  EXPECT_NEAR(JanbuNgammaOf(0.6, 0), 24.04, 0.01);
  EXPECT_NEAR(fall, 0.73, 0.01);
  const double bound = moves.step + moves.ngPerF * 0.02;
  EXPECT_GE(bound, fall);
  EXPECT_LT(0.99 * bound, fall);
  EXPECT_GE(moves.most, JanbuNgammaOf(0.6, 0));
  EXPECT_LT(moves.most, JanbuNgammaOf(0.6, 0) * 1.001);
}

// Where the iteration takes one pass more (tan rho 0.6 near f = 0.0817),
// N_gamma steps by about 6e-4 of itself: two loads that differ by a few
// hundredths of a kN/m in |H| across that f differ in capacity by more than
// the slopes' terms tell, and the step covers it. Strip B' 1.6 m, |N| 10
// MN/m, gamma 20, 1.0 m deep, the water far below.
TEST(BearingBounds, JanbuSandSlopesCarryTheIterationsStep) {
  const JanbuSand sand{0.6, 20, 0, 0.7};
  double size = 0;
  const double at = JanbuPassStep(sand.tanRho, 0.081, 0.0825, size);
  ASSERT_GT(size, 4e-4 * JanbuNgammaOf(sand.tanRho, at));
  BoxCase a, b;
  a.n = b.n = 10000;
  a.effB = b.effB = 1600;
  b.hB = (at + 2e-6) * sand.tanRho * b.n, a.hB = (at - 1e-6) * sand.tanRho * a.n;
  BoxCase c = a;
  c.box.oneWay = true;
  c.box.nMin = c.box.nMax = 10000, c.box.hMax = b.hB;
  c.box.effBMin = c.box.effBMax = 1600;
  JanbuSandBound cells(sand.tanRho);
  BearingLogSlopes slopes;
  ASSERT_TRUE(JanbuSandLogSlopes(sand, cells, c.box, 1000, -1e9, slopes));
  const double rise = std::log(OneWaySand(sand, a, 1000, -1e9) / OneWaySand(sand, b, 1000, -1e9));
  const double moved = slopes.perH * (b.hB - a.hB);
  EXPECT_GT(rise, 10 * moved);
  EXPECT_LE(rise, slopes.step + moved);
}

// Two loads within a one-way box on Janbu's sand: ln q rises from the second
// to the first by no more than the step and the slopes times how far B' and
// |N| rise and |H| falls (random boxes, tan rho, attraction, depths and
// water levels; pairs anywhere in the box and pairs a little apart, some of
// which cross where the iteration takes one pass more).
TEST(BearingBounds, JanbuSandCapacityMovesNoFasterThanItsSlopes) {
  std::mt19937 random(47);
  int given = 0, pairs = 0;
  for (int i = 0; i < 300; ++i) {
    auto [sand, depth, water, c] = RandomSandSlopeCase(random, i);
    JanbuSandBound cells(sand.tanRho);
    c.box.oneWay = true;
    BearingLogSlopes s;
    if (!JanbuSandLogSlopes(sand, cells, c.box, depth, water, s)) continue;
    ++given;
    for (int j = 0; j < 80; ++j) {
      const BoxCase b = RandomLoadInRandomBox(random, false, c);
      BoxCase a = RandomLoadInRandomBox(random, false, c);
      if (j % 2) {
        // A little apart: |H|, |N| and B' moved by up to a thousandth of the box.
        a = b;
        a.hB = NudgedWithin(random, b.hB, 0.0, c.box.hMax);
        a.n = NudgedWithin(random, b.n, c.box.nMin, c.box.nMax);
        a.effB = NudgedWithin(random, b.effB, c.box.effBMin, c.box.effBMax);
      }
      const double riseB = std::max(a.effB - b.effB, 0.0), fallH = std::max(std::fabs(b.hB) - std::fabs(a.hB), 0.0);
      const double riseN = std::max(a.n - b.n, 0.0);
      const double rise = std::log(OneWaySand(sand, a, depth, water) / OneWaySand(sand, b, depth, water));
      EXPECT_LE(rise, s.step + s.perB * riseB + s.perH * fallH + s.perN * riseN) << "box " << i << " pair " << j;
      ++pairs;
    }
  }
  EXPECT_GT(given, 100);
  EXPECT_GT(pairs, 8000);
}

// Where the box may need more roughness than the sand mobilises, or the
// soil is lighter than water, no slopes are given.
TEST(BearingBounds, JanbuSandSlopesNeedAProvenBox) {
  BearingBox box;
  box.oneWay = true;
  box.nMin = box.nMax = 100, box.hMax = 10;
  box.effBMin = box.effBMax = 1500;
  JanbuSandBound cells(0.6);
  BearingLogSlopes s;
  EXPECT_TRUE(JanbuSandLogSlopes({0.6, 19, 0, 0.7}, cells, box, 1000, -1e9, s));
  EXPECT_FALSE(JanbuSandLogSlopes({0.6, 9, 0, 0.7}, cells, box, 1000, -1e9, s));
  box.hMax = 50;  // f = 50 / 60 beyond the roughness 0.7
  EXPECT_FALSE(JanbuSandLogSlopes({0.6, 19, 0, 0.7}, cells, box, 1000, -1e9, s));
  box.hMax = 10, box.oneWay = false, box.effLMin = box.effLMax = 2000;
  EXPECT_TRUE(JanbuSandLogSlopes({0.6, 19, 0, 0.7}, cells, box, 1000, -1e9, s));
  box.hMax = 50;
  EXPECT_FALSE(JanbuSandLogSlopes({0.6, 19, 0, 0.7}, cells, box, 1000, -1e9, s));
}

// Two loads within a two-way box on Janbu's sand: ln of the lesser of the two
// directions' capacities rises from the second to the first by no more than
// the step and the slopes times how far B' and L' rise, |N| rises and H
// moves (the vector's move; along one side, |H|'s fall). Random boxes, tan
// rho, attraction, depths and water levels; B' above or below L' or either
// (no shape factors, so no side need stay the smaller); forces any way or
// along one side; pairs anywhere and pairs a thousandth of the box apart.
TEST(BearingBounds, JanbuSandTwoWayCapacityMovesNoFasterThanItsSlopes) {
  std::mt19937 random(53);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int given = 0, pairs = 0;
  for (int i = 0; i < 300; ++i) {
    auto [sand, depth, water, c] = RandomSandSlopeCase(random, i);
    JanbuSandBound cells(sand.tanRho);
    // Every fourth box has its forces along B' alone, every fourth along L'.
    const int along = i % 4 < 2 ? i % 4 : 2;
    c.box.hAlongOneSide = along < 2;
    BearingLogSlopes s;
    if (!JanbuSandLogSlopes(sand, cells, c.box, depth, water, s)) continue;
    ++given;
    auto aligned = [&](BoxCase& load) {
      const double h = std::hypot(load.hB, load.hL);
      if (along == 0) load.hB = h, load.hL = 0;
      if (along == 1) load.hB = 0, load.hL = h;
    };
    for (int j = 0; j < 80; ++j) {
      BoxCase b = RandomLoadInRandomBox(random, false, c);
      aligned(b);
      BoxCase a = RandomLoadInRandomBox(random, false, c);
      if (j % 2) {
        a = b;
        const double h = std::hypot(b.hB, b.hL) + uniform(-1e-3, 1e-3) * c.box.hMax;
        const double angle = std::atan2(b.hL, b.hB) + uniform(-1e-3, 1e-3);
        a.hB = std::max(h, 0.0) * std::cos(angle), a.hL = std::max(h, 0.0) * std::sin(angle);
        a.n = NudgedWithin(random, b.n, c.box.nMin, c.box.nMax);
        a.effB = NudgedWithin(random, b.effB, c.box.effBMin, c.box.effBMax);
        a.effL = NudgedWithin(random, b.effL, c.box.effLMin, c.box.effLMax);
        if (std::hypot(a.hB, a.hL) > c.box.hMax) a.hB *= 0.999, a.hL *= 0.999;
      }
      aligned(a);
      const double riseB = std::max(a.effB - b.effB, 0.0), riseL = std::max(a.effL - b.effL, 0.0);
      const double riseN = std::max(a.n - b.n, 0.0);
      const double moveH = c.box.hAlongOneSide ? std::max(std::hypot(b.hB, b.hL) - std::hypot(a.hB, a.hL), 0.0)
                                               : std::hypot(a.hB - b.hB, a.hL - b.hL);
      int errors = 0;
      const double qa = SandCapacity(sand, a, depth, water, errors);
      ASSERT_EQ(errors, 0) << "box " << i << " pair " << j;
      const double qb = SandCapacity(sand, b, depth, water, errors);
      ASSERT_EQ(errors, 0) << "box " << i << " pair " << j;
      EXPECT_LE(std::log(qa / qb), s.step + s.perB * riseB + s.perL * riseL + s.perH * moveH + s.perN * riseN)
          << "box " << i << " pair " << j;
      ++pairs;
    }
  }
  EXPECT_GT(given, 100);
  EXPECT_GT(pairs, 8000);
}

// Two-way, a force that turns without growing moves the lesser direction's
// capacity: tan rho 0.6, gamma 20, no depth or attraction (q = 20 b N_gamma
// / 2000), |N| 1000 kN on B' 1100 x L' 1000 mm, |H| 0.6 kN: f = 0.6 / (0.6 x
// 1000) = 0.001 at most. Load b turns H 0.2 rad from the B' side: the L
// direction takes min(|H|, sqrt(2) |H| sin 0.2) = 0.28096 |H|, f_L = 2.8096e-4;
// load a has H along B' (f_L = 0). |H| is the same, H moves by 2 x 0.6 sin
// 0.1 = 0.11980 kN. q_L = 10 N_gamma(f_L) lies below q_B = 11 N_gamma(0.001)
// in both, so the lesser capacity rises by ln(N_gamma(0) / N_gamma(2.8096e-4))
// = 2.8096e-4 x 36.1 / 24.04 = 4.2e-4 about, while H's move over the hold (600)
// is only 0.11980 / 600 = 2.0e-4 of f: the slope per kN of H's move needs
// sqrt(2) (a bound without it, 1 / sqrt(2) as large, falls short).
TEST(BearingBounds, JanbuSandTwoWaySlopesCarryATurningForce) {
  const JanbuSand sand{0.6, 20, 0, 0.7};
  JanbuSandBound cells(sand.tanRho);
  BearingBox box;
  box.nMin = box.nMax = 1000, box.hMax = 0.6;
  box.effBMin = box.effBMax = 1100, box.effLMin = box.effLMax = 1000;
  BearingLogSlopes s;
  ASSERT_TRUE(JanbuSandLogSlopes(sand, cells, box, 0, -1e9, s));
  BoxCase a, b;
  a.n = b.n = 1000, a.effB = b.effB = 1100, a.effL = b.effL = 1000;
  a.hB = 0.6, b.hB = 0.6 * std::cos(0.2), b.hL = 0.6 * std::sin(0.2);
  int errors = 0;
  const double qa = SandCapacity(sand, a, 0, -1e9, errors), qb = SandCapacity(sand, b, 0, -1e9, errors);
  ASSERT_EQ(errors, 0);
  // The lesser direction is L' in both, and the capacity rises from b to a.
  EXPECT_NEAR(qb, 10 * JanbuNgammaOf(0.6, 0.6 * std::sqrt(2.0) * std::sin(0.2) / 600), 1e-9);
  const double rise = std::log(qa / qb), moved = std::hypot(a.hB - b.hB, a.hL - b.hL);
  EXPECT_NEAR(moved, 0.11980, 1e-5);
  EXPECT_NEAR(rise, 4.2e-4, 0.4e-4);
  EXPECT_LE(rise, s.step + s.perH * moved);
  EXPECT_GT(rise, s.step + s.perH / std::sqrt(2.0) * moved);
}

// A box of small f (heavy loads, little |H|) gets the moves of narrower
// cells: 2^-24 wide below f = 2^-12, 2^-20 below 2^-6 (a heavy wall's f of
// 0.003 to 0.008 among them), else 2^-16. Near f = 0, tan rho 0.6, N_gamma
// (24.04) falls by about 35.8 per unit of f and the iteration stops at the
// same pass, so the step is a cell's own range, the slope times the width
// widened by the proof's intervals: at most 5 x 36 x w (w = 5.96e-8:
// 1.07e-5; 9.54e-7: 1.72e-4; 1.53e-5: 2.75e-3), 4e-7 of N_gamma at the
// finest. Pairs of f within [0, fMax], most of them within a few cells, move
// N_gamma by no more than step + ngPerF (f - f')+.
TEST(BearingBounds, JanbuSandMovesOfSmallFComeFromNarrowerCells) {
  std::mt19937 random(61);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  const double widths[4] = {std::ldexp(1.0, -24), std::ldexp(1.0, -20), std::ldexp(1.0, -20), std::ldexp(1.0, -16)};
  const double reaches[4] = {0.0002, 0.002, 0.008, 0.02};
  for (int k = 0; k < 4; ++k) {
    JanbuSandBound cells(0.6);
    JanbuSandBound::Moves moves;
    ASSERT_TRUE(cells.MovesUpTo(reaches[k], moves));
    const double w = JanbuSandBound::CellWidth(reaches[k]);
    EXPECT_EQ(w, widths[k]);
    EXPECT_NEAR(moves.ngPerF, 35.8, 0.5);
    EXPECT_LE(moves.step, 5 * 36 * w) << k;
    EXPECT_GT(moves.step, 36 * w) << k;
    for (int j = 0; j < 400; ++j) {
      const double f = uniform(0, reaches[k]);
      const double g = j % 2 ? std::clamp(f + uniform(-4, 4) * w, 0.0, reaches[k]) : uniform(0, reaches[k]);
      EXPECT_LE(JanbuNgammaOf(0.6, g) - JanbuNgammaOf(0.6, f), moves.step + moves.ngPerF * std::max(f - g, 0.0))
          << k << " " << f << " " << g;
    }
  }
}
