// The nationally determined parameters, recommended against Norwegian, each
// checked against the value of EN 1992-1-1 or of NS-EN 1992-1-1 NA worked
// out by hand for a C30/37 material with B500 steel (fyk 500, γs 1.15) and
// 20 mm aggregate.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/concrete/national_annex.h"
#include "platform/core/resources.h"
#include "tests/concrete/material_fixture.h"

namespace {

using Annex = const CBetNasjonalDefault&;

// Checks the nationally determined parameters of the recommended and the Norwegian annex. Most of
// them stand in one table: each row has a function that reads one parameter from an annex object,
// and the value expected from either annex. The fixture makes two materials that differ only in
// their annex, and one test runs every row against both. The tests after it change columns of the
// material, try inputs at or outside the limits, and look up the class names by the ids the
// annexes give. Every test has a fixture of its own, so changed columns do not reach the next one.
struct NdpRow {
  std::string name;
  // Both annexes are read through the same base reference, so one function serves both columns of
  // expected values. Integer results such as classes and name ids are converted to double.
  std::function<double(Annex)> value;
  double recommended;
  double norwegian;
  // The tolerance is absolute and shared by both annexes. It is 0 for classes and ids, which must
  // match exactly, and 1e13 for the bar distance caps, because neighbouring floats near 1e19 lie
  // about 1.1e12 apart.
  double tolerance;
};

// Angle of the links to the beam axis. It enters as 1 + cot α, which is 1 for vertical links and 2
// at 45 degrees; that is why the beam's link spacing doubles between those rows, 375 to 750 and
// 270 to 540.
constexpr double kRightAngle = std::numbers::pi / 2;
constexpr double kHalfRightAngle = std::numbers::pi / 4;

// Arguments are chosen so that the annexes part where they differ. For column links with 16 mm
// bars it is 20 φ = 320 against 15 φ = 240, and the reduced rows take 0.6 of that, 192 and 144. A
// bar diameter of 0 means unknown: the φ term is left out, as it would otherwise force the spacing
// to 0, and the cap of 400 remains.
std::vector<NdpRow> NdpTable() {
  return {
      {"gamma_c", [](Annex a) { return a.GetGammaC(); }, 1.5, 1.5, 1e-6},
      {"gamma_s", [](Annex a) { return a.GetGammaS(); }, 1.15, 1.15, 1e-6},
      {"alpha_cc", [](Annex a) { return a.GetAlphaCC(); }, 1.0, 0.85, 1e-6},
      {"alpha_ct", [](Annex a) { return a.GetAlphaCT(); }, 1.0, 0.85, 1e-6},
      {"eps_ud share of eps_uk",
       [](Annex a) {
         // The function returns the share and writes the lower bound to its argument. This row
         // needs the share, so b is just a place for the other result.
         float b;
         return a.GetUltimateStrainFactor(b);
       },
       0.9, 0.4, 1e-6},
      {"eps_ud lower bound",
       [](Annex a) {
         // Here the call is made for its output argument and the returned share is dropped. The
         // recommended annex sets no lower bound and gives 0; the Norwegian one gives a strain of
         // 0.01.
         float b;
         a.GetUltimateStrainFactor(b);
         return b;
       },
       0.0, 0.01, 1e-6},
      {"k class A", [](Annex a) { return a.GetDuctilityRatio(BET_DUCTILITY_A); }, 1.05, 1.01, 1e-6},
      {"k class B", [](Annex a) { return a.GetDuctilityRatio(BET_DUCTILITY_B); }, 1.08, 1.02, 1e-6},
      {"k class C", [](Annex a) { return a.GetDuctilityRatio(BET_DUCTILITY_C); }, 1.15, 1.04, 1e-6},
      {"k other class", [](Annex a) { return a.GetDuctilityRatio(7); }, 1.05, 1.01, 1e-6},
      {"gamma_cE", [](Annex a) { return a.GetGammaCE(); }, 1.2, 1.2, 1e-6},
      {"C_Rd,c (Dmax 20)", [](Annex a) { return a.GetCRdc(); }, 0.12, 0.12, 1e-6},
      // 0.035 k^1.5 sqrt(fck) and 0.035 k^(2/3) sqrt(fck) with k = 2.
      {"v_min k=2", [](Annex a) { return a.GetVMin(2.0f); }, 0.54222, 0.30438, 1e-4},
      {"fck in shear", [](Annex a) { return a.GetShearFck(); }, 30, 30, 1e-6},
      {"k1 shear", [](Annex a) { return a.GetK1Shear(); }, 0.15, 0.15, 1e-6},
      // σcp 4 below 0.25 fcd: 1 + σcp/fcd with fcd 20 and 17.
      {"alpha_cw flag 1", [](Annex a) { return a.GetAlphaCW(1, 4.0f); }, 1.2, 1.0 + 4.0 / 17.0, 1e-5},
      {"alpha_cw flag 0", [](Annex a) { return a.GetAlphaCW(0, 4.0f); }, 1.0, 1.0 + 4.0 / 17.0, 1e-5},
      {"nu = 0.6 (1 - fck/250)", [](Annex a) { return a.GetNu(); }, 0.528, 0.528, 1e-6},
      {"nu1 at full stirrup stress", [](Annex a) { return a.GetNu1(0.9f); }, 0.528, 0.528, 1e-6},
      {"nu1 below 0.8 fyk", [](Annex a) { return a.GetNu1(0.5f); }, 0.6, 0.6, 1e-6},
      // max(0.26 fctm/fyk, 0.0013) bt d with fctm 2.8966.
      {"As,min beam", [](Annex a) { return a.GetAsMinBeam(100000.0f, 0); }, 150.62, 150.62, 0.02},
      {"As,max beam", [](Annex a) { return a.GetAsMaxBeam(100000.0f, 0); }, 4000, 4000, 1e-3},
      {"skin reinforcement b 1200", [](Annex a) { return a.GetSkinReinforcementMin(200000.0f, 1200.0f, 0); }, 0, 200,
       1e-3},
      {"skin reinforcement b 900", [](Annex a) { return a.GetSkinReinforcementMin(200000.0f, 900.0f, 0); }, 0, 0, 1e-6},
      {"slab main, concentrated", [](Annex a) { return a.GetSlabMaxSpacingMain(200.0f, 1); }, 250, 250, 1e-4},
      {"slab main", [](Annex a) { return a.GetSlabMaxSpacingMain(200.0f, 0); }, 400, 400, 1e-4},
      {"slab secondary, concentrated", [](Annex a) { return a.GetSlabMaxSpacingSecondary(200.0f, 1); }, 400, 400, 1e-4},
      {"slab secondary h 100", [](Annex a) { return a.GetSlabMaxSpacingSecondary(100.0f, 0); }, 350, 350, 1e-4},
      {"rho_w,min", [](Annex a) { return a.GetRhoWMin(0); }, 0.08 * std::sqrt(30.0) / 500, 0.10 * std::sqrt(30.0) / 500,
       1e-8},
      {"spare share", [](Annex a) { return a.GetSpareShare(0); }, 0.5, 0.5, 1e-6},
      {"beta3", [](Annex a) { return a.GetBeta3(0); }, 0.5, 1.0, 1e-6},
      {"s_l,max vertical links", [](Annex a) { return a.GetMaxLinkSpacing(500, 450, kRightAngle, 0); }, 375, 270, 1e-2},
      {"s_l,max links at 45 deg", [](Annex a) { return a.GetMaxLinkSpacing(500, 450, kHalfRightAngle, 0); }, 750, 540,
       1e-2},
      {"s_l,max slab", [](Annex a) { return a.GetMaxLinkSpacing(200, 180, kRightAngle, 1); }, 150, 150, 1e-2},
      {"s_b,max at 45 deg", [](Annex a) { return a.GetMaxBentUpSpacing(500, 450, kHalfRightAngle, 0); }, 600, 540,
       1e-2},
      {"s_b,max slab", [](Annex a) { return a.GetMaxBentUpSpacing(200, 180, kHalfRightAngle, 1); }, 200, 200, 1e-4},
      {"s_t,max d 500", [](Annex a) { return a.GetMaxLinkLegSpacing(500, 450, 0); }, 375, 450, 1e-4},
      // 0.75 d = 750 is capped at 600 mm (9.8N); the Norwegian min(z, 600) as well.
      {"s_t,max d 1000", [](Annex a) { return a.GetMaxLinkLegSpacing(1000, 700, 0); }, 600, 600, 1e-4},
      {"s_t,max slab", [](Annex a) { return a.GetMaxLinkLegSpacing(250, 200, 1); }, 250, 250, 1e-4},
      {"column bar diameter", [](Annex a) { return a.GetMinColumnBarDiameter(1); }, 8, 10, 1e-6},
      {"column link diameter", [](Annex a) { return a.GetMinColumnBarDiameter(0); }, 6, 6, 1e-6},
      // Ac 90000, NEd 1 MN, fyd 434.78: 0.10 NEd/fyd = 230; NO floor 0.01 Ac = 900.
      {"As,min column", [](Annex a) { return a.GetAsMinColumn(90000.0f, 1.0e6f); }, 230.0, 900.0, 0.01},
      {"As,max column", [](Annex a) { return a.GetAsMaxColumn(90000.0f); }, 3600, 7200, 1e-3},
      {"s_cl,tmax", [](Annex a) { return a.GetMaxColumnLinkSpacing(500, 500, 16); }, 320, 240, 1e-4},
      {"s_cl,tmax no bar known", [](Annex a) { return a.GetMaxColumnLinkSpacing(500, 500, 0); }, 400, 400, 1e-4},
      {"s_cl,tmax reduced", [](Annex a) { return a.GetMaxColumnLinkSpacingReduced(500, 500, 16); }, 192, 144, 1e-3},
      {"As,v,min wall", [](Annex a) { return a.GetAsMinWallVertical(100000.0f); }, 200, 200, 1e-3},
      {"wall vertical spacing t 100", [](Annex a) { return a.GetMaxWallVerticalSpacing(100.0f); }, 300, 300, 1e-4},
      {"As,v,max wall", [](Annex a) { return a.GetAsMaxWallVertical(100000.0f); }, 4000, 4000, 1e-3},
      {"As,h,min wall", [](Annex a) { return a.GetAsMinWallHorizontal(100000.0f, 0, 0); }, 100, 86.90, 0.01},
      {"As,h,min wall with flag", [](Annex a) { return a.GetAsMinWallHorizontal(100000.0f, 0, 1); }, 100, 173.80, 0.02},
      {"As,h,min wall by vertical", [](Annex a) { return a.GetAsMinWallHorizontal(100000.0f, 1000.0f, 0); }, 250, 250,
       1e-3},
      {"wall horizontal spacing", [](Annex a) { return a.GetMaxWallHorizontalSpacing(0); }, 400, 400, 1e-4},
      {"k1 bar distance", [](Annex a) { return a.GetBarDistanceK1(0); }, 1.0, 1.5, 1e-6},
      {"k1 bar distance, paired", [](Annex a) { return a.GetBarDistanceK1(1); }, 1.0, 2.0, 1e-6},
      {"k2 bar distance", [](Annex a) { return a.GetBarDistanceK2(); }, 5, 5, 1e-6},
      {"bar distance cap phi 25", [](Annex a) { return a.GetBarDistanceCap(25, 0); }, 1e19, 32, 1e13},
      {"bar distance cap phi 40", [](Annex a) { return a.GetBarDistanceCap(40, 0); }, 1e19, 1e19, 1e13},
      {"bar distance cap paired", [](Annex a) { return a.GetBarDistanceCap(25, 1); }, 1e19, 1e19, 1e13},
      {"w_max X0", [](Annex a) { return a.GetMaxCrackWidth(BET_EXPOSURE_X0); }, 0.4, 0.4, 1e-6},
      {"w_max XC1", [](Annex a) { return a.GetMaxCrackWidth(BET_EXPOSURE_XC1); }, 0.4, 0.3, 1e-6},
      {"w_max XD1", [](Annex a) { return a.GetMaxCrackWidth(BET_EXPOSURE_XD1); }, 0.3, 0.3, 1e-6},
      // The material is XC3, 50 years: cmin,dur 25; cnom 30 gives x1.2, cnom 40 the cap x1.3.
      {"w_max adjusted cnom 30", [](Annex a) { return a.AdjustMaxCrackWidth(0.3f, BET_EXPOSURE_XC3, 0, 30); }, 0.3,
       0.36, 1e-5},
      {"w_max adjusted cnom 40", [](Annex a) { return a.AdjustMaxCrackWidth(0.3f, BET_EXPOSURE_XC3, 0, 40); }, 0.3,
       0.39, 1e-5},
      {"w_max adjusted X0", [](Annex a) { return a.AdjustMaxCrackWidth(0.3f, BET_EXPOSURE_X0, 0, 40); }, 0.3, 0.3,
       1e-6},
      {"cmin,dur XC3 S4 50 years", [](Annex a) { return a.GetMinCoverDurability(BET_EXPOSURE_XC3, 4, 50); }, 25, 25,
       1e-4},
      {"cmin,dur XD1 S4 100 years", [](Annex a) { return a.GetMinCoverDurability(BET_EXPOSURE_XD1, 4, 100); }, 35, 50,
       1e-4},
      {"cmin,dur XS3 S4 50 years", [](Annex a) { return a.GetMinCoverDurability(BET_EXPOSURE_XS3, 4, 50); }, 45, 50,
       1e-4},
      {"indicative class XC3", [](Annex a) { return a.GetIndicativeStrengthClass(BET_EXPOSURE_XC3); }, 5, 4, 0},
      {"indicative class XD3", [](Annex a) { return a.GetIndicativeStrengthClass(BET_EXPOSURE_XD3); }, 7, 7, 0},
      {"indicative class XD1", [](Annex a) { return a.GetIndicativeStrengthClass(BET_EXPOSURE_XD1); }, 5, 6, 0},
      {"durability class XC3", [](Annex a) { return a.GetDurabilityClass(BET_EXPOSURE_XC3); }, 0, BET_DURABILITY_M60,
       0},
      {"durability class X0", [](Annex a) { return a.GetDurabilityClass(BET_EXPOSURE_X0); }, 0, BET_DURABILITY_M90, 0},
      {"strength class name C30", [](Annex a) { return a.GetStrengthClassNameId(5); }, 20205, 20225, 0},
      {"durability class name M60", [](Annex a) { return a.GetDurabilityClassNameId(6); }, 20200, 20246, 0},
      {"first class name",
       [](Annex a) {
         // Both ends of the range come back through arguments, so this row and the next make the
         // same call and return one end each. The name of a class lies at the first id plus the
         // class, as class 5 shows with 20205 and 20225.
         int f, l;
         a.GetStrengthClassNameRange(f, l);
         return f;
       },
       20200, 20220, 0},
      {"last class name",
       [](Annex a) {
         int f, l;
         a.GetStrengthClassNameRange(f, l);
         return l;
       },
       20214, 20235, 0},
      {"shown inputs",
       [](Annex a) {
         // Four flags are packed into the digits of one number, so that a single row compares them
         // all.
         int s, d, c, l;
         a.GetShownMaterialInputs(s, d, c, l);
         // The recommended 1010 means that s and c are set, and the Norwegian 1101 that s, d and l
         // are. This stays readable as long as each flag is 0 or 1.
         return s * 1000 + d * 100 + c * 10 + l;
       },
       1010, 1101, 0},
      {"k1 fck", [](Annex a) { return a.GetConcreteStressLimit(30); }, 18, 18, 1e-5},
      {"k3 fyk", [](Annex a) { return a.GetSteelStressLimit(500); }, 400, 400, 1e-4},
      // h 500, x 150, d 450: min(2.5 (h-d), h/2, (h-x)/3) = 116.7; NO (h-d) + 1.5 φ = 80.
      {"h_c,ef deep zone", [](Annex a) { return a.GetEffectiveTensionHeight(500, 150, 450, 20, 0); }, 116.667, 116.667,
       1e-3},
      // h 300, x 100, d 250, φ 25: min(125, 150, 66.7); NO 50 + 37.5 = 87.5.
      {"h_c,ef shallow", [](Annex a) { return a.GetEffectiveTensionHeight(300, 100, 250, 25, 0); }, 66.667, 87.5, 1e-3},
      // x 25 within c2 50: min(125, 150, 91.67) x (2 - 25/50) = 137.5; NO max(137.5, 87.5 x 1.5).
      {"h_c,ef zone within the layer", [](Annex a) { return a.GetEffectiveTensionHeight(300, 25, 250, 25, 50); }, 137.5,
       137.5, 1e-3},
      {"h_c,ef NO cover term governs", [](Annex a) { return a.GetEffectiveTensionHeight(300, 25, 280, 25, 50); }, 75.0,
       86.25, 1e-3},
      {"k3 crack spacing", [](Annex a) { return a.GetCrackSpacingK3(); }, 3.4, 3.4, 1e-6},
      {"k4 crack spacing", [](Annex a) { return a.GetCrackSpacingK4(); }, 0.425, 0.425, 1e-6},
      {"kt long-term", [](Annex a) { return a.GetKt(true); }, 0.4, 0.4, 1e-6},
      {"kt short-term", [](Annex a) { return a.GetKt(false); }, 0.6, 0.6, 1e-6},
      // 0.4 ν fcd = 0.4 x 0.528 x 20 (EN since its 2010 corrigendum); NO 0.4 ν fcd = 0.4 x 0.528 x 17.
      {"v_Rd,max punching", [](Annex a) { return a.GetPunchingVRdMax(nullptr); }, 4.224, 3.5904, 1e-4},
      {"punching factor", [](Annex a) { return a.GetPunchingFactor(); }, 1.5, 1.0, 1e-6},
      // λ 30 against 20 A B C / √n = 27.9; NO λ √(n/(1+2ω)) = 17.9 against 13 (2 - rm) A = 16.9.
      {"slenderness 30", [](Annex a) { return a.IsSlendernessExceeded(30, 0.5f, 0.2f, 1.0f, 0.7f); }, 1, 1, 0},
      {"slenderness 25", [](Annex a) { return a.IsSlendernessExceeded(25, 0.5f, 0.2f, 1.0f, 0.7f); }, 0, 0, 0},
      {"crack check frequent XD3", [](Annex a) { return a.IsCrackCheckCombination(2, BET_EXPOSURE_XD3); }, 0, 1, 0},
      {"crack check frequent XC3", [](Annex a) { return a.IsCrackCheckCombination(2, BET_EXPOSURE_XC3); }, 0, 0, 0},
      {"crack check quasi-permanent", [](Annex a) { return a.IsCrackCheckCombination(3, BET_EXPOSURE_X0); }, 1, 1, 0},
      {"beta1 end support", [](Annex a) { return a.GetEndSupportMomentShare(); }, 0.15, 0.15, 1e-6},
      {"beta2 end support", [](Annex a) { return a.GetEndSupportBottomShare(); }, 0.25, 0.25, 1e-6},
  };
}

class NationalAnnexTest : public ::testing::Test {
 protected:
  // Must stay above the two materials: members are initialised in the order they are declared, and
  // both initialisers below call this document.
  matfix::MaterialDocument document;
  // Strength class 5 is C30/37, the material all expected values in the table are worked for.
  CBMatEuroRec* recommended = document.AddMaterial(5, BET_ANNEX_RECOMMENDED);
  CBMatEuroRec* norwegian = document.AddMaterial(5, BET_ANNEX_NORWEGIAN);
};

// The annex classes are settled first, with assertions that end the test, since a material with
// the wrong annex would fail a large part of the table and hide the cause.
TEST_F(NationalAnnexTest, EveryParameterHasItsRecommendedAndNorwegianValue) {
  ASSERT_TRUE(recommended->GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalDefault)));
  // The Norwegian class derives from the default one, and IsKindOf also holds for derived classes.
  // The check above would pass for either annex; this one tells them apart.
  ASSERT_FALSE(recommended->GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalNorwegian)));
  ASSERT_TRUE(norwegian->GetNationalAnnex()->IsKindOf(RUNTIME_CLASS(CBetNasjonalNorwegian)));
  for (const NdpRow& row : NdpTable()) {
    // Names the row in a failure message, as every row fails on the same two lines.
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(row.value(*recommended->GetNationalAnnex()), row.recommended, row.tolerance);
    EXPECT_NEAR(row.value(*norwegian->GetNationalAnnex()), row.norwegian, row.tolerance);
  }
}

TEST_F(NationalAnnexTest, ValuesFollowTheMaterialColumnsOnEachCall) {
  // The reference is taken once, before any column changes. The annex therefore has to read the
  // material at each call; a value kept from an earlier call would fail the checks below.
  const CBetNasjonalDefault& annex = *norwegian->GetNationalAnnex();
  // C_Rd,c 0.15/γc below 16 mm aggregate.
  norwegian->StoreFloat(12.0f, CBMatEuroRec::colDmax);
  // With 12 mm aggregate 0.15 / 1.5 = 0.10; the table has 0.18 / 1.5 = 0.12 for 20 mm.
  EXPECT_NEAR(annex.GetCRdc(), 0.10, 1e-6);
  // fck in shear is capped at 65 MPa in the Norwegian annex.
  norwegian->StoreFloat(70.0f, CBMatEuroRec::colFck);
  EXPECT_NEAR(annex.GetShearFck(), 65.0, 1e-6);
  // The other material keeps its own fck of 30, which shows that the change reached one record and
  // not both.
  EXPECT_NEAR(recommended->GetNationalAnnex()->GetShearFck(), 30.0, 1e-6);
  // From C55/67 on the column link spacing is reduced by 0.6.
  norwegian->StoreInt(10, CBMatEuroRec::colStrengthClass);
  // 15 φ = 240 for a 16 mm bar, times 0.6 = 144. The plain spacing now gives what the reduced
  // function gives for C30/37 in the table.
  EXPECT_NEAR(annex.GetMaxColumnLinkSpacing(500, 500, 16), 144.0, 1e-3);
}

TEST_F(NationalAnnexTest, Nu1ByConcreteStrength) {
  // Up to 60 MPa the value is 0.6; above that it is 0.9 - fck/200, but at least 0.5. So 70 gives
  // 0.55, 80 gives 0.5 exactly, and 90 would give 0.45 and is held at 0.5.
  const struct { float fck, nu1; } cases[] = {{60, 0.6f}, {70, 0.55f}, {80, 0.5f}, {90, 0.5f}};
  for (const auto& c : cases) {
    recommended->StoreFloat(c.fck, CBMatEuroRec::colFck);
    // The argument is the stirrup stress as a share of fyk. At 0.5 it is below 0.8 and selects
    // this branch; at 0.9 the table expects plain ν, 0.528.
    EXPECT_NEAR(recommended->GetNationalAnnex()->GetNu1(0.5f), c.nu1, 1e-6) << "fck " << c.fck;
  }
}

// An exposure value of 25 matches no class. Each lookup must then answer from a fixed fallback row
// and not read past its table.
TEST_F(NationalAnnexTest, ExposureOutsideTheClassesTakesTheFallbackRows) {
  const CBetNasjonalDefault& rec = *recommended->GetNationalAnnex();
  const CBetNasjonalDefault& no = *norwegian->GetNationalAnnex();
  EXPECT_NEAR(rec.GetMinCoverDurability(25, 4, 50), 20.0, 1e-6);  // offset 0: 5 x S4
  // The fallback is not the strictest row in every lookup: the class 7 here equals that of XD3,
  // but the 20 mm of cover above is less than the 25 mm of XC3.
  EXPECT_EQ(rec.GetIndicativeStrengthClass(25), 7);
  EXPECT_EQ(no.GetDurabilityClass(25), BET_DURABILITY_M40);
  EXPECT_NEAR(no.GetMinCoverDurability(25, 4, 50), 25.0, 1e-6);
}

// The limit of 50 years is inclusive. One year more moves the cover from 15 to 25 mm in one step,
// with no interpolation between the two columns.
TEST_F(NationalAnnexTest, NorwegianDesignLifeOfExactlyFiftyYearsUsesTheShortColumn) {
  const CBetNasjonalDefault& no = *norwegian->GetNationalAnnex();
  EXPECT_NEAR(no.GetMinCoverDurability(BET_EXPOSURE_XC1, 1, 50.0f), 15.0, 1e-6);
  EXPECT_NEAR(no.GetMinCoverDurability(BET_EXPOSURE_XC1, 1, 51.0f), 25.0, 1e-6);
}

TEST_F(NationalAnnexTest, RecommendedSlendernessLimitVanishesAtRm17) {
  // The limit is 20 A B C / √n with C = 1.7 - rm. In the table rows, A = 1 / (1 + 0.2 x 1.0) =
  // 0.833, B = √(1 + 2 x 0.2) = 1.183 and C = 1 give 27.9, which lies between the slenderness
  // values 25 and 30. With rm = 1.7, C and the limit are 0, so even a slenderness of 0.1 exceeds
  // it.
  EXPECT_EQ(recommended->GetNationalAnnex()->IsSlendernessExceeded(0.1f, 0.5f, 0.2f, 1.0f, 1.7f), 1);
}

// Table 4.4N, structural class S4, by exposure class (recommended values).
TEST_F(NationalAnnexTest, MinimumDurabilityCoverReproducesTable44NForS4) {
  // The covers follow 5 x (structural class + offset of the exposure), with a floor of 10 mm. For
  // S4 the offset is -2 for X0, giving 10, then -1 for XC1, giving 15, and 5 for XD3, giving 45.
  const struct {
    int exposure;
    float cover;
  } rows[] = {{BET_EXPOSURE_X0, 10},  {BET_EXPOSURE_XC1, 15}, {BET_EXPOSURE_XC2, 25}, {BET_EXPOSURE_XC3, 25},
              {BET_EXPOSURE_XC4, 30}, {BET_EXPOSURE_XD1, 35}, {BET_EXPOSURE_XS1, 35}, {BET_EXPOSURE_XD2, 40},
              {BET_EXPOSURE_XD3, 45}, {BET_EXPOSURE_XS3, 45}};
  // The call goes through the material this time and not through its annex object, so it also
  // checks that the material passes exposure, structural class and design life on in the right
  // order.
  for (const auto& row : rows)
    EXPECT_NEAR(recommended->GetMinCoverDurability(row.exposure, 4, 50), row.cover, 1e-6)
        << "exposure " << row.exposure;
  // S1 with X0: 5 x (1 - 2) is below the floor of 10 mm.
  EXPECT_NEAR(recommended->GetMinCoverDurability(BET_EXPOSURE_X0, 1, 50), 10.0, 1e-6);
}

// The names the annex objects hand out by id.
TEST_F(NationalAnnexTest, ClassNamesByTheAnnexIds) {
  // Ids are turned into text here, which ties the numbers checked in the table to the strings in
  // the resources.
  const CBetNasjonalDefault& rec = *recommended->GetNationalAnnex();
  const CBetNasjonalDefault& no = *norwegian->GetNationalAnnex();
  // The text must match to the letter, blanks included: this name has them around the slash and
  // the next one has none.
  EXPECT_EQ(TvxLoadString(rec.GetStrengthClassNameId(5)), "C30 / 37");
  EXPECT_EQ(TvxLoadString(rec.GetStrengthClassNameId(15)), "C95/110");
  EXPECT_EQ(TvxLoadString(no.GetStrengthClassNameId(5)), "B30");
  // Class 0 stands for a material with values entered by the user, and it has a name like the
  // others.
  EXPECT_EQ(TvxLoadString(no.GetStrengthClassNameId(0)), "Egendefinert materiale");
  // The whole chain in one line: exposure to durability class, class to name id, id to text.
  EXPECT_EQ(TvxLoadString(no.GetDurabilityClassNameId(no.GetDurabilityClass(BET_EXPOSURE_XD1))), "M45");
  // Exposure names are found by adding the exposure value to the first id, so the order of the
  // constants and that of the strings must change together.
  EXPECT_EQ(TvxLoadString(IDS_BET_EXPOSURE_FIRST + BET_EXPOSURE_XS3), "XS3");
  // The å in this message also checks that the resource text and this source use the same
  // encoding.
  EXPECT_EQ(TvxLoadString(BET_MSG_CONCRETE_STRAIN), "For stor betongtøyning");
}

}  // namespace
