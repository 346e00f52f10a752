// Shear, stresses and cracks of a column row against EN 1992-1-1 6.2 and 7.3
// worked by hand, and the design moment of a row with the shift rule and the
// user's limit.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/slabs/column_engine.h"
#include "tests/concrete/material_fixture.h"

namespace {

using matfix::MaterialDocument;

constexpr double kA20 = std::numbers::pi * 100.0;
constexpr double kFyd = 500.0 / 1.15;

struct SquareColumn {
  SquareColumn() : material(doc.AddMaterial(5, BET_ANNEX_RECOMMENDED)), laws(*material) {
    material->m_ftk = material->m_fyk;
    BetRectangleStrips(400, 400, section.section.strips);
    const BetSectionValues v = BetRectangleValues(400, 400);
    section.section.area = v.area;
    section.section.secondMoment = v.secondMoment;
    section.section.centroidLevel = v.centroidLevel;
    section.faceB = {BetFaceLayer(400, 50, 4, 20, true)};
    section.faceA = {BetFaceLayer(400, 50, 4, 20, false)};
    section.webWidth = 400;
    section.l0 = 3000;
  }
  MaterialDocument doc;
  CBMatEuroRec* material;
  BetMaterialLaws laws;
  BetColumnSection section;
};

// VRd,c of 6.2.2(1) for C30/37, bw = 400, d = 350, 4 Ø20 in tension, recommended values.
double HandVRdc(double nEd) {
  const double d = 350, bw = 400;
  const double k = 1 + std::sqrt(200 / d);
  const double rho = 4 * kA20 / (bw * d);
  const double sigmaCp = std::min(-nEd / 160000.0, 0.2 * 20.0);
  const double v = 0.18 / 1.5 * k * std::cbrt(100 * rho * 30) + 0.15 * sigmaCp;
  const double vMin = 0.035 * std::pow(k, 1.5) * std::sqrt(30.0) + 0.15 * sigmaCp;
  return std::max(v, vMin) * bw * d;
}

}  // namespace

TEST(ColumnShear, WithoutLinksVRdcAndTheStrutLimit) {
  SquareColumn c;
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const double vrdc = HandVRdc(-500e3);
  EXPECT_NEAR(vrdc / 1e3, 154.0, 0.5);
  const BetColumnShearResult r =
      engine.CheckShear({.loads = {.mg = 50e6f, .ng = -500e3f}, .vEd = 100e3f, .cotTheta = 2.5f});
  EXPECT_NEAR(r.vrdc / vrdc, 1.0, 0.002);
  EXPECT_FALSE(r.needsReinforcement);
  EXPECT_EQ(r.requiredAsw, 0.0f);
  EXPECT_EQ(r.vrds, 0.0f);
  // 0.5 bw d nu fcd with nu = 0.6 (1 - 30/250) = 0.528.
  EXPECT_NEAR(r.vrdmax, 0.5 * 400 * 350 * 0.528 * 20, 10.0);
  EXPECT_NEAR(r.utilisation, 100e3 / vrdc, 0.002);
  EXPECT_EQ(r.ratioS, kBetNotComputed);
  EXPECT_EQ(r.warnings, 0u);

  // A row without shear: no requirement, the same strut limit.
  const BetColumnShearResult none =
      engine.CheckShear({.loads = {.mg = 50e6f, .ng = -500e3f}, .vEd = 0, .cotTheta = 2.5f});
  EXPECT_EQ(none.requiredAsw, 0.0f);
  EXPECT_NEAR(none.vrdmax, r.vrdmax, 1.0);
}

TEST(ColumnShear, LinkDesignAndCheckWithTheStrutOfInclinedStruts) {
  SquareColumn c;
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const double z = 0.9 * 350, unit = kFyd * z * 2.5;
  // Design: Asw/s = VEd / (fywd z cot theta); VRd,max = bw z nu1 fcd cot / (1 + cot²), alpha_cw = 1.
  const BetColumnShearResult design =
      engine.CheckShear({.loads = {.mg = 50e6f, .ng = -500e3f}, .vEd = 300e3f, .cotTheta = 2.5f, .mode = 1});
  EXPECT_TRUE(design.needsReinforcement);
  EXPECT_NEAR(design.requiredAsw, 300e3 / unit, 1e-4);
  EXPECT_NEAR(design.providedAsw, design.requiredAsw, 1e-6);
  EXPECT_NEAR(design.vrds, 300e3, 30.0);
  const double vrdmax = 400 * z * 0.528 * 20 * 2.5 / (1 + 2.5 * 2.5);
  EXPECT_NEAR(design.vrdmax / vrdmax, 1.0, 0.002);
  EXPECT_EQ(design.warnings & BET_COLUMN_WARN_STRUT, 0u);

  // Check of 0.5 mm²/mm: VRd,s = 171 kN < 300 kN.
  const BetColumnShearResult check = engine.CheckShear(
      {.loads = {.mg = 50e6f, .ng = -500e3f}, .vEd = 300e3f, .cotTheta = 2.5f, .providedAsw = 0.5f, .mode = 2});
  EXPECT_NEAR(check.vrds, 0.5 * unit, 20.0);
  EXPECT_NEAR(check.utilisation, 300e3 / (0.5 * unit), 0.002);
  EXPECT_NE(check.warnings & BET_COLUMN_WARN_SHEAR, 0u);
  EXPECT_EQ(check.ratioC, kBetNotComputed);
  // Shear beyond the strut.
  const BetColumnShearResult crushed =
      engine.CheckShear({.loads = {.mg = 50e6f}, .vEd = 600e3f, .cotTheta = 2.5f, .mode = 1});
  EXPECT_NE(crushed.warnings & BET_COLUMN_WARN_STRUT, 0u);
}

// The stresses are those of the linear-elastic cracked section (alpha_e =
// Es / Ecm without creep), and kt of (7.9) is 0.4 for a row with long-term
// load, 0.6 for a row of short-term load only (7.3.4(2)).
TEST(ColumnCracks, CrackWidthOfABentRowAgainstTheCrackedSection) {
  SquareColumn c;
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const double es = 200000, ecm = c.material->m_ecm, n = es / ecm, fctm = c.material->m_fctm;
  // Cracked elastic section, 4 Ø20 each face, M = 80 kNm: the compressed bars
  // count with (n - 1) As, x from the first moment of area about the axis.
  const double b = 400, d = 350, d2 = 50, as = 4 * kA20;
  const double qa = b / 2, qb = (n - 1) * as + n * as, qc = -((n - 1) * as * d2 + n * as * d);
  const double x = (-qb + std::sqrt(qb * qb - 4 * qa * qc)) / (2 * qa);
  const double icr = b * x * x * x / 3 + (n - 1) * as * (x - d2) * (x - d2) + n * as * (d - x) * (d - x);
  const double sigmaS = n * 80e6 * (d - x) / icr;
  const double sigmaC = 80e6 * x / icr;
  EXPECT_NEAR(sigmaS, 201.0, 3.0);
  EXPECT_NEAR(sigmaC, 11.82, 0.05);
  // 7.3.4: hc,ef = min(2.5 (h - d), (h - x) / 3, h / 2); sr,max = 3.4 c + 0.425 k1 k2 phi / rho.
  const double hcef = std::min({2.5 * 50.0, (400 - x) / 3, 200.0});
  const double rho = as / (hcef * b);
  const double sr = 3.4 * 40 + 0.8 * 0.5 * 0.425 * 20 / rho;
  struct Row {
    const char* what;
    BetColumnLoads loads;
    bool longTerm;
    double kt;
  };
  const Row rows[] = {{"long-term", {.mg = 80e6f}, true, 0.4}, {"short-term", {.mq = 80e6f}, false, 0.6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const double strain = std::max((sigmaS - row.kt * fctm / rho * (1 + n * rho)) / es, 0.6 * sigmaS / es);
    const double wk = sr * strain;
    const BetColumnCrackResult r = engine.CalcCrackWidth(
        {.loads = row.loads, .longTerm = row.longTerm, .phi = 20, .spacing = 100, .cover = 40, .wLimit = 0.3f}, 0.0f);
    ASSERT_EQ(r.status, 0);
    EXPECT_NEAR(r.maxSteelStress / sigmaS, 1.0, 0.01);
    EXPECT_NEAR(r.minConcreteStress / -sigmaC, 1.0, 0.01);
    EXPECT_NEAR(r.k2, 0.5f, 1e-4f);
    EXPECT_NEAR(r.srMax / sr, 1.0, 0.01);
    EXPECT_NEAR(r.wk / wk, 1.0, 0.02);
    EXPECT_NEAR(r.ratio, r.wk / 0.3f, 1e-5f);
    EXPECT_EQ(r.warnings, 0u);
    // 7.3.2 with N = 0: kc = 0.4, k = 1 - 0.7 x 0.1 = 0.93, Act the half below the centroid.
    EXPECT_FLOAT_EQ(r.kc, 0.4f);
    EXPECT_NEAR(r.asMin, 0.4 * 0.93 * fctm * 80000 / 500, 0.5);
  }

  // A tighter limit is exceeded.
  const BetColumnCrackResult tight =
      engine.CalcCrackWidth({.loads = {.mg = 80e6f}, .phi = 20, .spacing = 100, .cover = 40, .wLimit = 0.1f}, 0.0f);
  EXPECT_NE(tight.warnings & BET_COLUMN_WARN_CRACK, 0u);
  EXPECT_FALSE(c.laws.IsElasticConcrete()) << "the crack check puts the law back";
}

// A compressed row under long-term load, N = -300 kN and M = 100 kNm with the
// creep number 2 and no length: Ec,eff = Ecm / 3 = 10 946, alpha_e = Es /
// Ec,eff = 18.27. The cracked elastic section by hand, x the depth of the
// compressed zone: C = b x sigma_c / 2 at x / 3, the compressed bars (at 50)
// (alpha_e - 1) As sigma_c (x - 50) / x, the tension bars (at 350) alpha_e As
// sigma_c (350 - x) / x; their moment about mid-depth over their sum is
// M / N = 333.3 mm at x = 183.71 mm, which gives sigma_c = 9.447 MPa and
// sigma_s = 156.24 MPa.
TEST(ColumnCracks, CompressedRowUnderCreepAgainstTheCrackedSection) {
  SquareColumn c;
  c.section.l0 = 0;
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const BetColumnCrackResult r = engine.CalcCrackWidth(
      {.loads = {.mg = 100e6f, .ng = -300e3f}, .phi = 20, .spacing = 100, .cover = 40, .wLimit = 0.3f}, 2.0f);
  ASSERT_EQ(r.status, 0);
  EXPECT_NEAR(r.maxSteelStress, 156.24, 0.005 * 156.24);
  EXPECT_NEAR(r.minConcreteStress, -9.447, 0.005 * 9.447);
}

TEST(ColumnCracks, FullyCompressedOrWithoutCrackCheckGivesNoWidth) {
  SquareColumn c;
  BetColumnEngine engine(*c.material, c.laws, c.section);
  const BetColumnCrackResult compressed = engine.CalcCrackWidth(
      {.loads = {.mg = 10e6f, .ng = -2000e3f}, .phi = 20, .spacing = 100, .cover = 40, .wLimit = 0.3f}, 0.0f);
  ASSERT_EQ(compressed.status, 0);
  EXPECT_EQ(compressed.srMax, kBetNotComputed);
  EXPECT_EQ(compressed.wk, kBetNotComputed);
  EXPECT_EQ(compressed.warnings, 0u);
  EXPECT_LT(compressed.minConcreteStress, 0.0f);

  // A zero bar diameter or limit never divides: not computed.
  const BetColumnCrackResult noBar =
      engine.CalcCrackWidth({.loads = {.mg = 80e6f}, .phi = 0, .spacing = 0, .cover = 40, .wLimit = 0.0f}, 0.0f);
  EXPECT_EQ(noBar.srMax, kBetNotComputed);
  EXPECT_EQ(noBar.wk, kBetNotComputed);
  const BetColumnCrackResult noLimit =
      engine.CalcCrackWidth({.loads = {.mg = 80e6f}, .phi = 20, .spacing = 100, .cover = 40, .wLimit = 0.0f}, 0.0f);
  EXPECT_EQ(noLimit.ratio, kBetNotComputed);
  EXPECT_EQ(noLimit.warnings, 0u);

  const BetColumnCrackResult plain = engine.CalcCrackWidth({.loads = {.mg = 80e6f}, .crackCheck = false}, 0.0f);
  EXPECT_EQ(plain.srMax, 0.0f);
  EXPECT_GT(plain.maxSteelStress, 0.0f);
}

TEST(ColumnRowMoment, ShiftRuleLimitAndWarnings) {
  const float d = 350, v = 100e3f;
  struct Case {
    float mg, limit, vrdc;
    float expected;
    unsigned bits;
  };
  const float none = 3.4e38f;
  const Case cases[] = {
      {50e6f, none, 200e3f, 50e6f + v * d, 0},                   // V <= VRd,c: a_l = d
      {50e6f, none, 50e3f, 50e6f + v * 0.9f * d * 2.5f / 2, 0},  // a_l = z cot / 2
      {-50e6f, none, 200e3f, -50e6f - v * d, 0},
      {50e6f, -10e6f, 200e3f, 50e6f, BET_COLUMN_WARN_LIMIT_SIGN},              // opposite signs
      {50e6f, 40e6f, 200e3f, 40e6f * 1.0001f, BET_COLUMN_WARN_LIMIT_SMALLER},  // smaller than applied: the limit
      {50e6f, 60e6f, 200e3f, 60e6f * 1.0001f, 0},                              // shifted moment capped
      {0.0f, none, 200e3f, v * d, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mg << " limit " << c.limit);
    unsigned warnings = 0;
    const float m = BetColumnShiftedDesignMoment(
        {.loads = {.mg = c.mg}, .vEd = v, .cotTheta = 2.5f, .limit = c.limit, .vrdc = c.vrdc, .d = d}, warnings);
    EXPECT_NEAR(m, c.expected, 1e-5f * std::fabs(c.expected) + 1.0f);
    EXPECT_EQ(warnings, c.bits);
  }
  unsigned warnings = 0;
  BetColumnShiftedDesignMoment({.loads = {.mg = 30e6f, .mq = -40e6f}, .vrdc = 1, .d = d}, warnings);
  EXPECT_EQ(warnings, BET_COLUMN_WARN_OPPOSITE_LOADS);
}

TEST(ColumnRowMoment, DistributionOverThePermanentAndVariableParts) {
  float mg = 20e6f, mq = 30e6f;
  BetColumnDistributeMoment(60e6f, mg, mq);  // scaled by 1.2
  EXPECT_FLOAT_EQ(mg, 24e6f);
  EXPECT_FLOAT_EQ(mq, 36e6f);
  mg = 20e6f, mq = 30e6f;
  BetColumnDistributeMoment(40e6f, mg, mq);  // never scaled down
  EXPECT_FLOAT_EQ(mg + mq, 50e6f);
  mg = 20e6f, mq = -50e6f;
  BetColumnDistributeMoment(-40e6f, mg, mq);  // the difference to the larger part
  EXPECT_FLOAT_EQ(mg, 20e6f);
  EXPECT_FLOAT_EQ(mq, -60e6f);
}

TEST(ColumnRowMoment, FacesInTensionOfTheRows) {
  // h = 400 mm: the edge force of M kNm is 6 M / 0.4 = 15 M kN.
  struct Case {
    std::vector<BetColumnLoads> rows;
    int classes;
  };
  const Case cases[] = {
      {{}, 0},
      {{{.mg = 0, .ng = -1000}}, 0},    // compressed throughout
      {{{.mg = 100, .ng = -1000}}, 2},  // 1500 kN edge force: face A in tension
      {{{.mg = -100, .ng = -1000}}, 1},
      {{{.mg = 100, .ng = -1000}, {.ng = -1000, .mq = -100}}, 3},
      {{{.ng = 10}}, 3},  // tension: both faces
  };
  for (const Case& c : cases) EXPECT_EQ(BetColumnClassifyMomentSigns(c.rows, 400), c.classes);
}
