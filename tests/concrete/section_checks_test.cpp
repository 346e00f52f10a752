// The section checks against EN 1992-1-1 worked by hand: VRd,c and VRd,max
// (6.2), the crack width (7.8-7.14), the size factor k and kc (7.3.2), the
// transformed section, the design moment with the shift of the moment curve
// and the bending design of a row, also as the invariant that a designed
// section passes its own capacity check.
#include "engine/concrete/section_checks.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/statics/list_ids.h"
#include "tests/concrete/material_fixture.h"

namespace {

using matfix::MaterialDocument;

constexpr float kPi = std::numbers::pi_v<float>;
float BarArea(float phi) { return kPi / 4.0f * phi * phi; }

// ---------------------------------------------------------------------------
// Shear

TEST(Shear, VRdcOfARectangleWithThreeBars25) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  // k = 1 + sqrt(200/550) = 1.603, rho = 1472.6/165000 = 0.00893,
  // 0.12 k (100 rho 30)^(1/3) = 0.575 MPa -> 95.0 kN; vmin = 0.035 k^1.5 sqrt(30) = 0.389 MPa.
  EXPECT_NEAR(m->GetVMin(1.0f + std::sqrt(200.0f / 550.0f)), 0.389, 0.001);
  const float vrdc = BetComputeVRdc(*m, 0.0f, 300 * 600, 300, 550, 3 * BarArea(25));
  EXPECT_NEAR(vrdc / 1000.0f, 95.0, 0.1);
}

TEST(Shear, CapsOfKAndTheReinforcementRatio) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  // d = 50: k = 2.0 (capped); a ratio of 3 % counts as 2 %.
  const float capped = BetComputeVRdc(*m, 0, 300 * 100, 300, 50, 0.03f * 300 * 50);
  EXPECT_NEAR(capped, 0.12 * 2.0 * std::cbrt(100 * 0.02 * 30) * 300 * 50, 1.0);
  // A ratio so small that vmin governs.
  EXPECT_NEAR(BetComputeVRdc(*m, 0, 300 * 600, 300, 550, 1.0f),
              m->GetVMin(1.0f + std::sqrt(200.0f / 550.0f)) * 300 * 550, 1.0);
  EXPECT_EQ(BetComputeVRdc(*m, 0, 0, 0, 550, 1000.0f), 0.0f);
}

TEST(Shear, ARowJustBelowVRdcNeedsNoLinks) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  BetShearInput in{.vStrut = 90e3f,
                   .vEd = 94.9e3f,
                   .bw = 300,
                   .d = 550,
                   .vrdc = BetComputeVRdc(*m, 0.0f, 300 * 600, 300, 550, 3 * BarArea(25))};
  BetShearResult r;
  ASSERT_EQ(BetShearRequirement(*m, in, r), 0);
  EXPECT_FALSE(r.needsReinforcement);
  EXPECT_EQ(r.requiredAsw, 0.0f);
  BetShearResistances(*m, in, 0.0f, r);
  // VRd,max = 0.5 bw d nu fcd, nu = 0.6 (1 - 30/250) = 0.528, fcd = 20.
  EXPECT_NEAR(r.vrdmax / 1000.0f, 0.5 * 300 * 550 * 0.528 * 20 / 1000.0, 0.5);
  EXPECT_NEAR(r.utilisation, 94.9 / 95.0, 0.002);
  EXPECT_EQ(r.ratioS, kBetNotComputed);
  EXPECT_FALSE(r.shearExceeded);
}

TEST(Shear, LinksAreRequiredAboveVRdcAndGiveVRds) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  BetShearInput in{.vStrut = 300e3f,
                   .vEd = 300e3f,
                   .bw = 300,
                   .d = 550,
                   .vrdc = BetComputeVRdc(*m, 0.0f, 300 * 600, 300, 550, 3 * BarArea(25)),
                   .cotTheta = 2.5f};
  BetShearResult r;
  ASSERT_EQ(BetShearRequirement(*m, in, r), 0);
  ASSERT_TRUE(r.needsReinforcement);
  // Asw/s = VEd / (z fywd cot theta) = 300000 / (495 x 434.78 x 2.5) = 0.5576 mm²/mm.
  EXPECT_NEAR(r.requiredAsw, 0.5576, 0.001);
  BetShearResistances(*m, in, r.requiredAsw, r);
  EXPECT_NEAR(r.vrds, 300e3, 10);
  EXPECT_NEAR(r.utilisation, 1.0, 1e-4);
  EXPECT_FALSE(r.shearExceeded);  // exactly 1.0 raises no warning
  // VRd,max = bw z nu1 fcd cot/(1 + cot²); the links work at VEd/(VRd,s gamma_s) = 87 % of fyk,
  // above 80 %, so nu1 = nu = 0.528: 300 x 495 x 0.528 x 20 x 2.5/7.25.
  EXPECT_NEAR(r.vrdmax, 300 * 495 * 0.528 * 20 * 2.5 / 7.25, 5);
  // With twice the links they work at 43 %: nu1 = 0.6.
  BetShearResistances(*m, in, 2 * r.requiredAsw, r);
  EXPECT_NEAR(r.vrdmax, 300 * 495 * 0.6 * 20 * 2.5 / 7.25, 5);
  EXPECT_NEAR(r.utilisation, 0.5, 1e-4);
}

TEST(Shear, ASectionWithoutLeverArmReportsTheSingularStatus) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  BetShearResult r;
  EXPECT_EQ(BetShearRequirement(*m, {.vEd = 1e3f, .bw = 300, .d = 0}, r), BET_STATUS_SINGULAR);
  EXPECT_EQ(BetShearRequirement(*m, {.vEd = 1e3f, .bw = 0, .d = 550}, r), BET_STATUS_SINGULAR);
}

// ---------------------------------------------------------------------------
// Crack control

TEST(CrackControl, SizeFactorK) {
  struct Row {
    float h, k;
  };
  for (const Row row : {Row{200, 1.0f}, Row{300, 1.0f}, Row{550, 0.825f}, Row{800, 0.65f}, Row{1200, 0.65f}}) {
    SCOPED_TRACE(row.h);
    EXPECT_NEAR(BetCrackSizeFactor(row.h), row.k, 1e-6);
  }
}

TEST(CrackControl, KcOfAWebAndOfAFlange) {
  EXPECT_FLOAT_EQ(BetCrackKc(300, 0), 0.4f);
  EXPECT_NEAR(BetCrackKc(300, 200), 0.9 * (300 - 100) / 300.0, 1e-6);
  EXPECT_FLOAT_EQ(BetCrackKc(120, 200), 0.5f);  // at least 0.5
}

TEST(CrackControl, CrackWidthOfACrackedRectangle) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  // 300 x 600, d 550, 3 Ø20, cover 40, spacing 100, sigma_s 250 MPa, edge strains -0.4 and 2.5 per mille:
  // x = (1 - 2.5/2.9) 600 = 82.76; hc,ef = min(2.5 x 50, 300, 517.2/3) = 125; rho = 942.5/37500 = 0.02513;
  // k2 = 0.5; sr,max = 3.4 x 40 + 0.8 x 0.5 x 0.425 x 20/0.02513 = 271.3 mm;
  // (250 - 0.4 x 2.896/0.02513 (1 + 6.091 x 0.02513))/200000 = 0.984e-3; wk = 0.267 mm.
  BetCrackInput in{.h = 600,
                   .ec = -0.0004f,
                   .et = 0.0025f,
                   .sigmaS = 250,
                   .c = 40,
                   .s = 100,
                   .phi = 20,
                   .as = 3 * BarArea(20),
                   .d = 550,
                   .b = 300,
                   .c2 = 0};
  const BetCrackResult r = BetCrackWidth(*m, in);
  ASSERT_TRUE(r.cracked);
  EXPECT_NEAR(r.x, 82.76, 0.05);
  EXPECT_NEAR(r.k2, 0.5, 1e-6);
  EXPECT_NEAR(r.acEff, 37500, 1);
  EXPECT_NEAR(r.srMax, 271.3, 0.2);
  EXPECT_NEAR(r.wk, 0.267, 0.001);
  // Short-term loading, kt = 0.6: (250 - 0.6 x 2.896/0.02513 x 1.1531)/200000 = 0.8514e-3; wk = 0.231 mm.
  in.longTerm = false;
  EXPECT_NEAR(BetCrackWidth(*m, in).wk, 0.231, 0.001);
  in.longTerm = true;

  // Bars further apart than 5 (c + phi/2): sr,max = 1.3 (h - x).
  in.s = 300;
  EXPECT_NEAR(BetCrackWidth(*m, in).srMax, 1.3 * (600 - 82.76), 0.1);
}

// kt of 7.3.4(2) follows the duration of the case's load: 0.6 only where
// all of it is short-term. A quasi-permanent combination is long-term load
// even where its moment was put in the short-term part.
TEST(CrackControl, ACaseIsLongTermUnlessAllItsLoadIsShortTerm) {
  struct Row {
    const char* what;
    float moment, axial;
    int kind;
    bool longTerm;
  };
  const Row rows[] = {
      {"short-term moment only", 0, 0, -1, false},
      {"long-term moment", -90, 0, -1, true},
      {"long-term axial force", 0, -400, -1, true},
      {"quasi-permanent combination", 0, 0, TEK_COMB_QUASI_PERMANENT, true},
      {"frequent combination without long-term part", 0, 0, TEK_COMB_FREQUENT, false},
      {"characteristic combination", 0, 0, TEK_COMB_CHARACTERISTIC, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(BetIsLongTermCase(row.moment, row.axial, row.kind), row.longTerm);
  }
}

TEST(CrackControl, TensionOverTheWholeDepth) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  BetCrackInput in{.h = 600,
                   .ec = 0.0005f,
                   .et = 0.0015f,
                   .sigmaS = 300,
                   .c = 40,
                   .s = 100,
                   .phi = 20,
                   .as = 3 * BarArea(20),
                   .d = 550,
                   .b = 300};
  const BetCrackResult r = BetCrackWidth(*m, in);
  EXPECT_NEAR(r.k2, (0.0015 + 0.0005) / (2 * 0.0015), 1e-6);
  EXPECT_LT(r.x, 0.0f);  // the zero line lies below the section; hc,ef uses (h - x)/3 then
}

TEST(CrackControl, EqualEdgeStrainsAreUncrackedWithoutNaN) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  for (float strain : {0.0f, -0.0003f, 0.0003f}) {
    SCOPED_TRACE(strain);
    const BetCrackResult r = BetCrackWidth(*m, {.h = 600,
                                                .ec = strain,
                                                .et = strain,
                                                .sigmaS = 0,
                                                .c = 40,
                                                .s = 100,
                                                .phi = 20,
                                                .as = 942,
                                                .d = 550,
                                                .b = 300});
    EXPECT_FALSE(r.cracked);
    EXPECT_EQ(r.wk, 0.0f);
    EXPECT_EQ(r.srMax, 0.0f);
    EXPECT_TRUE(std::isfinite(r.x));
    EXPECT_TRUE(std::isfinite(r.k2));
  }
}

TEST(CrackControl, TransformedSectionOfARectangleWithBottomBars) {
  // 300 x 600 with 942.5 mm² at 50, n = 6.09: (n - 1) As = 4797.6 mm²;
  // u = 4797.6 (50 - 300)/184797.6 = -6.49 mm; I = 5.4e9 + 180000 u² + 4797.6 (293.51 - 50)².
  const float n = 200000.0f / 32837.0f;
  const BetTransformedSection t = BetTransformSection(180000, 300, 5.4e9f, {{50, 3 * BarArea(20)}}, n);
  const double added = (n - 1) * 3 * BarArea(20);
  const double u = added * (50 - 300) / (180000 + added);
  EXPECT_NEAR(t.area, 180000 + added, 0.5);
  EXPECT_NEAR(t.centroidLevel, 300 + u, 0.01);
  EXPECT_NEAR(t.secondMoment, 5.4e9 + 180000 * u * u + added * (300 + u - 50) * (300 + u - 50), 1e5);
}

// ---------------------------------------------------------------------------
// Design moment

TEST(DesignMoment, ShiftOfTheMomentCurveAndLimits) {
  struct Row {
    const char* what;
    BetDesignMomentInput in;
    float expected;
    unsigned warnings;
  };
  // z = 495, V = 100 kN: without links C = 1.1111112 (a_l = d), with links cot/2.
  const float shiftPlain = 100e3f * 1.1111112f * 495.0f;
  const float shiftLinks = 100e3f * 1.25f * 495.0f;
  const Row rows[] = {
      {"negative moment, no links needed",
       {.m1 = -100e6f, .limit = 1e30f, .vShift = 100e3f, .vEd = 80e3f, .cotTheta = 2.5f, .vrdc = 95e3f, .z = 495},
       -100e6f - shiftPlain,
       0},
      {"positive moment with links and a further moment",
       {.m1 = 60e6f,
        .m2 = 40e6f,
        .limit = 1e30f,
        .extra = 5e6f,
        .vShift = 100e3f,
        .vEd = 150e3f,
        .cotTheta = 2.5f,
        .vrdc = 95e3f,
        .z = 495},
       100e6f + shiftLinks + 5e6f,
       0},
      {"zero moment keeps the shift only",
       {.limit = 1e30f, .vShift = 100e3f, .vEd = 80e3f, .vrdc = 95e3f, .z = 495},
       shiftPlain,
       0},
      {"cut back to the limit",
       {.m1 = -100e6f, .limit = -120e6f, .vShift = 100e3f, .vEd = 80e3f, .vrdc = 95e3f, .z = 495},
       -120e6f * 1.0001f,
       0},
      {"limit of the wrong sign",
       {.m1 = -100e6f, .limit = 50e6f, .vShift = 100e3f, .vrdc = 95e3f, .z = 495},
       -100e6f,
       BET_WARN_LIMIT_WRONG_SIGN},
      {"limit exceeded",
       {.m1 = -100e6f, .limit = -50e6f, .vShift = 100e3f, .vrdc = 95e3f, .z = 495},
       -100e6f,
       BET_WARN_LIMIT_EXCEEDED},
      {"parts of opposite signs", {.m1 = -100e6f, .m2 = 60e6f, .limit = 1e30f}, -40e6f, BET_WARN_OPPOSITE_PARTS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    unsigned warnings = 0;
    EXPECT_NEAR(BetDesignMoment(row.in, warnings), row.expected, 1e-5 * std::fabs(row.expected) + 1.0);
    EXPECT_EQ(warnings, row.warnings);
  }
}

TEST(DesignMoment, AcceptableUtilisation) {
  EXPECT_TRUE(BetIsUtilisationAcceptable(-200e6f, -150e6f));
  EXPECT_TRUE(BetIsUtilisationAcceptable(-200e6f, -200e6f));
  EXPECT_FALSE(BetIsUtilisationAcceptable(-200e6f, -201e6f));
  EXPECT_FALSE(BetIsUtilisationAcceptable(-200e6f, 10e6f));  // opposite sign
  EXPECT_FALSE(BetIsUtilisationAcceptable(0.5f, 0.0f));      // below 1 N·mm never suffices
}

// ---------------------------------------------------------------------------
// Bending design of a row

// A rectangle b x h of C30/37 with bottom bars of one diameter at 50 mm,
// designed by whole bars as the required lists add them.
struct DesignCase {
  DesignCase(float b, float h, int annex = BET_ANNEX_RECOMMENDED)
      : material(doc.AddMaterial(5, annex)), laws(*material) {
    material->m_ftk = material->m_fyk;
    BetRectangleStrips(b, h, section.strips);
    const BetSectionValues values = BetRectangleValues(b, h);
    section.area = values.area;
    section.secondMoment = values.secondMoment;
    section.centroidLevel = values.centroidLevel;
    bottom.push_back({.level = 50, .edgeDistance = 50, .area = 2 * BarArea(16)});
  }
  BetSolverBinding Bind() { return {.laws = &laws, .section = &section, .bottom = &bottom}; }
  int Design(float med, BetDesignRowResult& result) {
    const float h = section.strips.height;
    return BetDesignBendingRow(
        solver, Bind(), med, [] {},
        [&](float dM, float) {
          const float as = BetAreaForMoment(dM, h, material->m_fyk);
          bottom[0].area += std::ceil(as / BarArea(16)) * BarArea(16);
          return 0;
        },
        result);
  }

  MaterialDocument doc;
  CBMatEuroRec* material;
  BetMaterialLaws laws;
  BetSolverSection section;
  BetSolverLayers bottom;
  CBTToynTvxRec solver;
};

// As of a singly reinforced rectangle for MEd by the parabola-rectangle block.
double HandArea(double b, double d, double med, double fcd, double fyd) {
  const double alpha = 17.0 / 21.0, beta = 99.0 / 238.0;
  const double c = beta / (alpha * b * fcd);
  const double force = (d - std::sqrt(d * d - 4 * c * med)) / (2 * c);
  return force / fyd;
}

TEST(BendingDesign, ADesignedRectangleCarriesItsMomentWithAtLeastTheHandArea) {
  DesignCase s(300, 600);
  BetDesignRowResult result;
  const float med = -200e6f;
  ASSERT_EQ(s.Design(med, result), 0);
  const double u = med / result.mrd;
  EXPECT_GE(u, 0.0);
  EXPECT_LE(u, 1.0);
  // Hand: As = 888 mm² for 200 kNm (fcd 20, fyd 434.8, d 550).
  const double hand = HandArea(300, 550, 200e6, 20, 500 / 1.15);
  EXPECT_NEAR(hand, 888, 2);
  EXPECT_GE(s.bottom[0].area, 0.99 * hand);
  EXPECT_GT(result.additions, 0);
}

TEST(BendingDesign, DesignedSectionsPassTheirOwnCheck) {
  struct Row {
    float b, h, medKNm;
  };
  for (const Row row : {Row{250, 400, -60}, Row{300, 600, -150}, Row{300, 600, -320}, Row{400, 800, -500},
                        Row{200, 350, -30}, Row{500, 1000, -900}}) {
    SCOPED_TRACE(testing::Message() << row.b << "x" << row.h << " " << row.medKNm);
    DesignCase s(row.b, row.h, BET_ANNEX_NORWEGIAN);
    BetDesignRowResult result;
    ASSERT_EQ(s.Design(row.medKNm * 1e6f, result), 0);
    float mrd = 0;
    unsigned warnings = 0;
    ASSERT_EQ(BetComputeMomentCapacity(s.solver, s.Bind(), row.medKNm * 1e6f, mrd, warnings), 0);
    EXPECT_TRUE(BetIsUtilisationAcceptable(mrd, row.medKNm * 1e6f)) << mrd;
  }
}

TEST(BendingDesign, AdditionsThatBringNoCapacityEndWithTheFailureStatus) {
  DesignCase s(300, 600);
  BetDesignRowResult result;
  int calls = 0;
  const int status = BetDesignBendingRow(
      s.solver, s.Bind(), -200e6f, [] {},
      [&](float, float) {
        ++calls;
        return 0;  // the face takes nothing
      },
      result);
  EXPECT_EQ(status, BET_STATUS_NO_CONVERGENCE);
  EXPECT_EQ(calls, kBetMaxDesignAdditions);
}

TEST(BendingDesign, AFailingAdditionEndsTheDesignWithItsStatus) {
  DesignCase s(300, 600);
  BetDesignRowResult result;
  EXPECT_EQ(BetDesignBendingRow(
                s.solver, s.Bind(), -200e6f, [] {}, [](float, float) { return 20006; }, result),
            20006);
  EXPECT_EQ(result.additions, 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Torsion (EN 1992-1-1 6.3)
//
// 300 x 600 web, C30/37 recommended (fcd 20, fctd 0.7 x 2.8965/1.5 = 1.3517,
// nu = 0.6 (1 - 30/250) = 0.528), B500 (fyd = fywd = 434.78), bar centres
// 50 mm from the edges: A/u = 180000/1800 = 100 = 2 x 50, so t_ef = 100,
// Ak = 500 x 200 = 100000 mm², uk = 2 (500 + 200) = 1400 mm.

namespace {

BetTorsionInput TorsionRow(float tEdKNm, float cotTheta) {
  return {.tEd = tEdKNm * 1e6f,
          .vEd = 50e3f,
          .cotTheta = cotTheta,
          .h = 600,
          .bw = 300,
          .edgeCentre = 50,
          .z = 500,
          .mEd = -100e6f,  // bottom in tension
          .shearUtilisation = 0.25f,
          .strutUtilisation = 0.2f,
          .vrdc = 95e3f,
          .vrds = 200e3f,
          .linkDiameter = 10,
          .linkSpacing = 150,
          .tensionBar = 20,
          .compressionBar = 12};
}

}  // namespace

TEST(Torsion, TheThinWalledSectionResistancesAndReinforcementByHand) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  struct Row {
    float cotTheta;
    double trdmax;  // 2 nu fcd Ak tef sin cos
    double asw;     // TEd / (2 Ak fywd cot), mm²/m of one wall
    double asl;     // TEd uk cot / (2 Ak fyd)
  };
  // TEd = 30 kNm. cot 1: sin cos = 0.5; cot 2.5: 2.5/7.25.
  for (const Row row : {Row{1.0f, 105.6e6, 345.0, 483.0}, Row{2.5f, 105.6e6 * 2.5 / 7.25 / 0.5, 138.0, 1207.5}}) {
    SCOPED_TRACE(row.cotTheta);
    const BetTorsionResult r = BetTorsionCheck(*m, TorsionRow(30, row.cotTheta));
    EXPECT_NEAR(r.tef, 100, 1e-3);
    EXPECT_NEAR(r.ak, 100000, 1);
    EXPECT_NEAR(r.uk, 1400, 1e-2);
    EXPECT_NEAR(r.trdmax, row.trdmax, 1e-4 * row.trdmax);
    // (6.29): the strut takes torsion and shear together.
    EXPECT_NEAR(r.crushing, 30e6 / row.trdmax + 0.2, 1e-4);
    EXPECT_NEAR(r.trdc, 2 * 1e5 * 100 * 1.35169, 1e3);
    // (6.31) 50/95 + 30/27.03 = 1.64 > 1: torsion reinforcement.
    ASSERT_TRUE(r.designed);
    EXPECT_NEAR(r.aswPerMetre, row.asw, 0.002 * row.asw);
    // A Ø10 leg (78.54 mm²) per wall; c/c 150 provides 0.5236 mm²/mm, shear takes 50/200.
    EXPECT_NEAR(r.spacing, 78.54 / (row.asw / 1000), 0.5);
    EXPECT_NEAR(r.linkUtilisation, 0.25 + row.asw / 1000 / 0.5236, 1e-3);
    EXPECT_NEAR(r.maxSpacing, 225, 1e-3);  // u/8 = 1800/8
    EXPECT_NEAR(r.asl, row.asl, 0.002 * row.asl);
    // Per side (h - tef)/uk, per chord (bw - tef)/uk.
    EXPECT_NEAR(r.sideArea, row.asl * 500 / 1400, 0.002 * row.asl);
    EXPECT_NEAR(r.tensionArea, row.asl * 200 / 1400, 0.002 * row.asl);
    EXPECT_FALSE(r.topInTension);
    EXPECT_FALSE(r.crushingExceeded);
    EXPECT_FALSE(r.linksExceeded);
  }
}

TEST(Torsion, BarCountsAndTheCompressedChord) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  // cot 1: sides 172.5 mm² of Ø10 bars (78.54): trunc(2.196 + 0.98) = 3 (z/350 asks 1);
  // tension chord 69.0 mm² of Ø20: 1 bar; the compressed chord's 69.0 mm² are
  // carried by 0.7 MEd/(h - tef)/fyd = 322 mm² of bending compression: none.
  BetTorsionResult r = BetTorsionCheck(*m, TorsionRow(30, 1.0f));
  EXPECT_EQ(r.sideBars, 3);
  EXPECT_EQ(r.tensionBars, 1);
  EXPECT_NEAR(r.compressionArea, 0.0, 1e-3);
  EXPECT_EQ(r.compressionBars, 0);
  // A deep web asks for a side bar every 350 mm; a hogging moment puts the top in tension.
  BetTorsionInput in = TorsionRow(30, 1.0f);
  in.z = 1500;
  in.mEd = 10e6f;  // 0.7 x 10e6/500/434.78 = 32.2 mm² off the bottom chord
  r = BetTorsionCheck(*m, in);
  EXPECT_EQ(r.sideBars, 4);
  EXPECT_TRUE(r.topInTension);
  EXPECT_NEAR(r.compressionArea, 69.0 - 32.2, 0.3);
  EXPECT_EQ(r.compressionBars, 1);  // 36.8 mm² of Ø12 (113.1)
}

TEST(Torsion, SmallTorsionOrAnUncrackedSectionNeedsNoTorsionReinforcement) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  struct Row {
    const char* what;
    float tEdKNm, vEdKN;
    double linkUtilisation;
  };
  // Below 0.05 kNm the shear utilisation stands; (6.31) 20/95 + 10/27.03 = 0.580 <= 1.
  for (const Row row : {Row{"0.04 kNm", 0.04f, 50, 0.25}, Row{"uncracked", 10, 20, 20 / 95.0 + 10e6 / 27.0338e6}}) {
    SCOPED_TRACE(row.what);
    BetTorsionInput in = TorsionRow(row.tEdKNm, 1.0f);
    in.vEd = row.vEdKN * 1e3f;
    const BetTorsionResult r = BetTorsionCheck(*m, in);
    EXPECT_FALSE(r.designed);
    EXPECT_NEAR(r.linkUtilisation, row.linkUtilisation, 1e-3);
    EXPECT_EQ(r.aswPerMetre, 0.0f);
    EXPECT_EQ(r.asl, 0.0f);
    EXPECT_EQ(r.spacing, kBetNotComputed);
    EXPECT_EQ(r.maxSpacing, kBetNotComputed);
    EXPECT_NEAR(r.crushing, row.tEdKNm * 1e6 / 105.6e6 + 0.2, 1e-4);
  }
}

TEST(Torsion, ExceededStrutsAndMissingLinksAreFlagged) {
  MaterialDocument doc;
  CBMatEuroRec* m = doc.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  // 90 kNm: 90/105.6 + 0.2 = 1.05 on the strut.
  BetTorsionResult r = BetTorsionCheck(*m, TorsionRow(90, 1.0f));
  EXPECT_TRUE(r.crushingExceeded);
  EXPECT_TRUE(r.linksExceeded);  // 0.25 + 1035/523.6
  // No stirrup: the links' utilisation cannot be worked out and counts as exceeded.
  BetTorsionInput in = TorsionRow(30, 1.0f);
  in.linkSpacing = 0;
  in.linkDiameter = 0;
  r = BetTorsionCheck(*m, in);
  EXPECT_EQ(r.linkUtilisation, kBetNotComputed);
  EXPECT_TRUE(r.linksExceeded);
  EXPECT_EQ(r.spacing, kBetNotComputed);
  EXPECT_EQ(r.sideBars, 1);  // no bar size: only the bar every 350 mm
  // A web of no size gives nothing, and no NaN.
  in = TorsionRow(30, 1.0f);
  in.bw = 0;
  r = BetTorsionCheck(*m, in);
  EXPECT_FALSE(r.designed);
  EXPECT_EQ(r.crushing, 0.0f);
}
