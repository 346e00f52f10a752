/*
 * Supplies the concrete design parameters that EN 1992-1-1 leaves to national choice. The default
 * class gives the recommended values and the Norwegian class overrides those that differ, at times
 * calling the default or its shared helpers for the common part. Material properties are read by
 * column at each call, so a result follows the current material and nothing is cached here.
 * Without a material those reads give 0, which many formulas catch before they divide. Lengths are
 * in mm, stresses in N/mm² and forces in N.
 */
#include "engine/concrete/national_annex.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/material_view.h"
#include "framework/records/record.h"

TVX_IMPLEMENT_DYNCREATE(CBetNasjonalDefault, CObject)
TVX_IMPLEMENT_DYNCREATE(CBetNasjonalNorwegian, CBetNasjonalDefault)

namespace {

using Col = BetMaterialColumns;
// Strength classes are indexes from 0, used both as offsets from the first name id and in
// comparisons, so their order matters.
constexpr int kStrengthClassC55 = 10;
constexpr int kStrengthClassLastEN = 14;
constexpr int kStrengthClassLastNO = 15;

// Takes radians and must not be given 0. For vertical links at pi/2 it is practically 0, which
// reduces the factor 1 + cot alpha to 1.
float Cot(float alpha) { return 1.0f / std::tan(alpha); }

}  // namespace

// ---------------------------------------------------------------------------
// Material access

float CBetNasjonalDefault::MaterialFloat(int column) const {
  return m_pMaterial ? m_pMaterial->GetFloat(column) : 0.0f;
}
int CBetNasjonalDefault::MaterialInt(int column) const { return m_pMaterial ? m_pMaterial->GetInt(column) : 0; }
float CBetNasjonalDefault::Fck() const { return MaterialFloat(Col::colFck); }
float CBetNasjonalDefault::Fyk() const { return MaterialFloat(Col::colFyk); }

// ---------------------------------------------------------------------------
// Recommended values

float CBetNasjonalDefault::GetUltimateStrainFactor(float& lowerBound) const {
  // The bound is written on every call, so the caller need not preset it; 0 means that it has no
  // effect on a positive strain.
  lowerBound = 0.0f;
  return 0.9f;
}

float CBetNasjonalDefault::GetDuctilityRatio(int ductilityClass) const {
  switch (ductilityClass) {
    case BET_DUCTILITY_B: return 1.08f;
    case BET_DUCTILITY_C: return 1.15f;
    // Class A and any unknown class get the lowest ratio.
    default: return 1.05f;
  }
}

// Needs a material with gamma C set, since nothing guards the division; 1.5 gives 0.12.
float CBetNasjonalDefault::GetCRdc() const { return 0.18f / MaterialFloat(Col::colGammaC); }

float CBetNasjonalDefault::GetVMin(float k) const { return 0.035f * std::pow(k, 1.5f) * std::sqrt(Fck()); }

// The fck to use in shear checks, kept apart from Fck() so that an annex can cap it.
float CBetNasjonalDefault::GetShearFck() const { return Fck(); }

float CBetNasjonalDefault::GetAlphaCW(int flag, float sigmaCp) const {
  // Flag 0 switches the stress rule off; the Norwegian override ignores the flag and applies the
  // rule whatever its value.
  if (flag == 0) return 1.0f;
  return AlphaCWRule(sigmaCp);
}

// Compression is positive. The factor rises, stays level and falls to 0 without jumps: for fcd =
// 20, a stress of 4 gives 1.2, 5 to 10 give 1.25, 15 gives 0.625 and 20 gives 0.
float CBetNasjonalDefault::AlphaCWRule(float sigmaCp) const {
  if (sigmaCp <= 0.0f) return 1.0f;
  const float fcd = MaterialFloat(Col::colFcd);
  // Reached only with a positive stress, so passing this test implies fcd > 0 and the division is
  // defined; with fcd = 0 all the tests fail and the result is 0.
  if (sigmaCp <= 0.25f * fcd) return 1.0f + sigmaCp / fcd;
  if (sigmaCp <= 0.5f * fcd) return 1.25f;
  if (sigmaCp < fcd) return 2.5f * (1.0f - sigmaCp / fcd);
  return 0.0f;
}

float CBetNasjonalDefault::GetNu1(float stressRatio) const {
  // From a stress ratio of 0.8 upwards the higher nu1 may not be used and plain nu applies, for
  // example 0.528 instead of 0.6 for fck = 30.
  if (stressRatio >= 0.8f) return GetNu();
  const float fck = Fck();
  if (fck <= 60.0f) return 0.6f;
  // Joins the level part at fck = 60, where it gives 0.6, and reaches the floor of 0.5 at 80.
  return std::max(0.9f - fck / 200.0f, 0.5f);
}

float CBetNasjonalDefault::GetNu() const { return 0.6f * (1.0f - Fck() / 250.0f); }

float CBetNasjonalDefault::GetAsMinBeam(float btd, float) const {
  const float fyk = Fyk();
  // For fctm = 2.9, fyk = 500 and btd = 100000 this gives about 151 against a floor of 130.
  // Without a yield strength the floor alone decides.
  const float byTension = fyk > 0.0f ? 0.26f * MaterialFloat(Col::colFctm) / fyk * btd : 0.0f;
  return std::max(byTension, 0.0013f * btd);
}

float CBetNasjonalDefault::GetAsMaxBeam(float ac, float) const { return 0.04f * ac; }

float CBetNasjonalDefault::GetSkinReinforcementMin(float, float, float) const { return 0.0f; }

float CBetNasjonalDefault::GetSlabMaxSpacingMain(float h, int concentratedLoad) const {
  // For h = 200 the limits are 250 with a concentrated load and 400 without; the multiples of h
  // govern only in thinner slabs.
  return concentratedLoad ? std::min(2.0f * h, 250.0f) : std::min(3.0f * h, 400.0f);
}

float CBetNasjonalDefault::GetSlabMaxSpacingSecondary(float h, int concentratedLoad) const {
  return concentratedLoad ? std::min(3.0f * h, 400.0f) : std::min(3.5f * h, 450.0f);
}

float CBetNasjonalDefault::GetRhoWMin(float) const {
  const float fyk = Fyk();
  // A ratio, not an area: fck = 25 and fyk = 500 give 0.0008, and the Norwegian factor 0.10 gives
  // 0.001.
  return fyk > 0.0f ? 0.08f * std::sqrt(Fck()) / fyk : 0.0f;
}

float CBetNasjonalDefault::GetSpareShare(float) const { return 0.5f; }
float CBetNasjonalDefault::GetBeta3(float) const { return 0.5f; }

float CBetNasjonalDefault::GetMaxLinkSpacing(float d, float, float alpha, int) const {
  // Uses only d and the angle: d = 450 with vertical links gives 337.5. The Norwegian rule for
  // beams works from z instead.
  return 0.75f * d * (1.0f + Cot(alpha));
}

float CBetNasjonalDefault::GetMaxBentUpSpacing(float d, float, float alpha, int slab) const {
  return slab ? d : 0.6f * d * (1.0f + Cot(alpha));
}

// EN 1992-1-1 (9.8N): st,max = 0.75 d, but not more than 600 mm.
float CBetNasjonalDefault::GetMaxLinkLegSpacing(float d, float, int slab) const {
  return slab ? d : std::min(0.75f * d, 600.0f);
}

float CBetNasjonalDefault::GetMinColumnBarDiameter(int longitudinal) const { return longitudinal ? 8.0f : 6.0f; }

float CBetNasjonalDefault::GetAsMinColumn(float ac, float nEd) const {
  const float gammaS = MaterialFloat(Col::colGammaS);
  const float fyd = gammaS > 0.0f ? Fyk() / gammaS : 0.0f;
  // Compression is positive; a tensile force makes this term negative and leaves the share of the
  // concrete area to decide.
  const float byForce = fyd > 0.0f ? 0.10f * nEd / fyd : 0.0f;
  return std::max(byForce, 0.002f * ac);
}

float CBetNasjonalDefault::GetAsMaxColumn(float ac) const { return 0.04f * ac; }

// Shared by both annexes, which differ in the bar factor. A 300 x 400 column with 12 mm bars gets
// 240 with factor 20 and 180 with factor 15; with 16 mm bars and factor 20 the side of 300
// governs.
float CBetNasjonalDefault::ColumnLinkSpacing(float b1, float b2, float phi, float barFactor) {
  // Without a known bar diameter the bar term must not make the limit vanish.
  const float byBar = phi <= 1.0f ? 800.0f : barFactor * phi;
  return std::min({b1, b2, 400.0f, byBar});
}

float CBetNasjonalDefault::GetMaxColumnLinkSpacing(float b1, float b2, float phi) const {
  return ColumnLinkSpacing(b1, b2, phi, 20.0f);
}

float CBetNasjonalDefault::GetMaxColumnLinkSpacingReduced(float b1, float b2, float phi) const {
  return 0.6f * ColumnLinkSpacing(b1, b2, phi, 20.0f);
}

float CBetNasjonalDefault::GetAsMinWallVertical(float ac) const { return 0.002f * ac; }
float CBetNasjonalDefault::GetMaxWallVerticalSpacing(float t) const { return std::min(3.0f * t, 400.0f); }
float CBetNasjonalDefault::GetAsMaxWallVertical(float ac) const { return 0.04f * ac; }

float CBetNasjonalDefault::GetAsMinWallHorizontal(float ac, float asVertical, int) const {
  return std::max(0.001f * ac, 0.25f * asVertical);
}

float CBetNasjonalDefault::GetMaxWallHorizontalSpacing(float) const { return 400.0f; }

float CBetNasjonalDefault::GetBarDistanceK1(int) const { return 1.0f; }
float CBetNasjonalDefault::GetBarDistanceCap(float, int) const { return BET_NO_LIMIT; }

float CBetNasjonalDefault::GetMaxCrackWidth(int exposure) const {
  // Crack widths are in mm; an exposure outside these two, known or not, gets the stricter value.
  return exposure == BET_EXPOSURE_X0 || exposure == BET_EXPOSURE_XC1 ? 0.4f : 0.3f;
}

float CBetNasjonalDefault::AdjustMaxCrackWidth(float wmax, int, float, float) const { return wmax; }

// Design life is ignored here, while the Norwegian override ignores the structural class instead.
float CBetNasjonalDefault::GetMinCoverDurability(int exposure, int structuralClass, float) const {
  // Table 4.4N by the structural class, shifted by exposure (Table 4.3N's S4 rows).
  int offset = 0;
  switch (exposure) {
    case BET_EXPOSURE_X0: offset = -2; break;
    case BET_EXPOSURE_XC1: offset = -1; break;
    case BET_EXPOSURE_XC2:
    case BET_EXPOSURE_XC3: offset = 1; break;
    case BET_EXPOSURE_XC4: offset = 2; break;
    case BET_EXPOSURE_XD1:
    case BET_EXPOSURE_XS1: offset = 3; break;
    case BET_EXPOSURE_XD2:
    case BET_EXPOSURE_XS2: offset = 4; break;
    case BET_EXPOSURE_XD3:
    case BET_EXPOSURE_XS3: offset = 5; break;
    // Exposures without a row, such as the XF and XA classes, keep offset 0 and get the cover of
    // the structural class itself.
    default: break;
  }
  // One class step is worth 5 mm: S4 gives 25 mm in XC3 and 45 mm in XD3. The floor of 10 mm also
  // absorbs negative sums, such as S1 in X0.
  return std::max(5.0f * static_cast<float>(structuralClass + offset), 10.0f);
}

int CBetNasjonalDefault::GetIndicativeStrengthClass(int exposure) const {
  switch (exposure) {
    case BET_EXPOSURE_X0: return 1;
    case BET_EXPOSURE_XC1: return 3;
    case BET_EXPOSURE_XC2:
    case BET_EXPOSURE_XF2: return 4;
    case BET_EXPOSURE_XC3:
    case BET_EXPOSURE_XC4:
    case BET_EXPOSURE_XD1:
    case BET_EXPOSURE_XD2:
    case BET_EXPOSURE_XS1:
    case BET_EXPOSURE_XF1:
    case BET_EXPOSURE_XF3:
    case BET_EXPOSURE_XA1:
    case BET_EXPOSURE_XA2: return 5;
    case BET_EXPOSURE_XS2:
    case BET_EXPOSURE_XS3:
    case BET_EXPOSURE_XA3: return 6;
    // XD3 and XF4 arrive here together with unknown exposures.
    default: return 7;
  }
}

// The recommended values have no durability classes, which is why GetShownMaterialInputs hides
// that input.
int CBetNasjonalDefault::GetDurabilityClass(int) const { return BET_DURABILITY_UNKNOWN; }

int CBetNasjonalDefault::GetStrengthClassNameId(int strengthClass) const {
  // Relies on the name ids being consecutive and in the order of the class indexes.
  return static_cast<int>(IDS_BET_STRENGTH_CLASS_EN) + strengthClass;
}

int CBetNasjonalDefault::GetDurabilityClassNameId(int) const { return static_cast<int>(IDS_BET_STRENGTH_CLASS_EN); }

int CBetNasjonalDefault::GetStrengthClassNameRange(int& first, int& last) const {
  first = GetStrengthClassNameId(0);
  // Both ends belong to the range: 15 names here, 16 in the Norwegian list.
  last = GetStrengthClassNameId(kStrengthClassLastEN);
  return 1;
}

// The flags match what GetMinCoverDurability uses: the structural class here, the design life in
// the Norwegian annex. Change them together.
int CBetNasjonalDefault::GetShownMaterialInputs(int& strengthClass, int& durability, int& structuralClass,
                                                int& designLife) const {
  strengthClass = 1;
  durability = 0;
  structuralClass = 1;
  designLife = 0;
  return 1;
}

// Scales the tension height by 2 at x = 0, falling linearly to 1 at x = c2; c2 = 100 and x = 50
// give 1.5. A negative x counts as 0, and a c2 of 1 or less switches the increase off, which also
// prevents a division by zero.
float CBetNasjonalDefault::CompressedLayerFactor(float x, float c2) {
  if (c2 > 1.0f && x <= c2) return 2.0f - std::max(x, 0.0f) / c2;
  return 1.0f;
}

float CBetNasjonalDefault::GetEffectiveTensionHeight(float h, float x, float d, float, float c2) const {
  // The smallest of the three governs: h = 500, d = 450 and x = 150 give 125, 250 and 116.7, so
  // 116.7.
  const float r = std::min({2.5f * (h - d), h / 2.0f, (h - x) / 3.0f});
  return r * CompressedLayerFactor(x, c2);
}

// EN 1992-1-1 6.4.5(3) as corrected in 2010: the recommended value is
// 0.4 nu fcd (the former 0.5 nu fcd overrates the crushing resistance by 25 %).
float CBetNasjonalDefault::GetPunchingVRdMax(CTvxRecord*) const { return 0.4f * GetNu() * MaterialFloat(Col::colFcd); }

bool CBetNasjonalDefault::IsSlendernessExceeded(float lambda, float n, float omega, float phiEf, float rm) const {
  const float a = 1.0f / (1.0f + 0.2f * phiEf);
  const float b = std::sqrt(1.0f + 2.0f * omega);
  const float c = 1.7f - rm;
  // The limit is 20 A B C / sqrt(n): phiEf = 2, omega = 0.5, rm = 0 and n = 1 give about 34.3.
  // With n = 0 the limit becomes infinite, so an unloaded column is not reported as slender.
  return lambda > 20.0f * a * b * c / std::sqrt(n);
}

bool CBetNasjonalDefault::IsCrackCheckCombination(int kind, int) const { return kind == 3; }

// ---------------------------------------------------------------------------
// Norwegian annex

float CBetNasjonalNorwegian::GetUltimateStrainFactor(float& lowerBound) const {
  // With the 2.5 % characteristic strain of class A steel, the factor 0.4 gives 1 %, the same as
  // this bound.
  lowerBound = 0.01f;
  return 0.4f;
}

float CBetNasjonalNorwegian::GetDuctilityRatio(int ductilityClass) const {
  switch (ductilityClass) {
    case BET_DUCTILITY_B: return 1.02f;
    case BET_DUCTILITY_C: return 1.04f;
    default: return 1.01f;
  }
}

float CBetNasjonalNorwegian::GetCRdc() const {
  // Small aggregate lowers the shear resistance: with gamma C = 1.5 the result is 0.12 from 16 mm
  // upwards and 0.10 below. An unset size reads as 0 and so takes the lower value.
  const float c = MaterialFloat(Col::colDmax) >= 16.0f ? 0.18f : 0.15f;
  return c / MaterialFloat(Col::colGammaC);
}

float CBetNasjonalNorwegian::GetVMin(float k) const { return 0.035f * std::pow(k, 0.667f) * std::sqrt(GetShearFck()); }

// Strength above 65 brings no further gain in shear; GetVMin goes through this method and so has
// the same cap.
float CBetNasjonalNorwegian::GetShearFck() const { return std::min(Fck(), 65.0f); }

float CBetNasjonalNorwegian::GetAlphaCW(int, float sigmaCp) const { return AlphaCWRule(sigmaCp); }

float CBetNasjonalNorwegian::GetSkinReinforcementMin(float a, float b, float) const {
  // Required only from b = 1000 upwards, and then at least 150: a = 100000 gives 150, a = 250000
  // gives 250.
  return b >= 1000.0f ? std::max(0.001f * a, 150.0f) : 0.0f;
}

float CBetNasjonalNorwegian::GetRhoWMin(float) const {
  const float fyk = Fyk();
  return fyk > 0.0f ? 0.10f * std::sqrt(Fck()) / fyk : 0.0f;
}

float CBetNasjonalNorwegian::GetBeta3(float) const { return 1.0f; }

float CBetNasjonalNorwegian::GetMaxLinkSpacing(float d, float z, float alpha, int slab) const {
  // Slabs keep the recommended limit based on d; only beams switch to z.
  if (slab) return CBetNasjonalDefault::GetMaxLinkSpacing(d, z, alpha, slab);
  return 0.6f * z * (1.0f + Cot(alpha));
}

float CBetNasjonalNorwegian::GetMaxBentUpSpacing(float d, float z, float alpha, int slab) const {
  return slab ? d : 0.6f * z * (1.0f + Cot(alpha));
}

float CBetNasjonalNorwegian::GetMaxLinkLegSpacing(float d, float z, int slab) const {
  return slab ? d : std::min(z, 600.0f);
}

float CBetNasjonalNorwegian::GetMinColumnBarDiameter(int longitudinal) const { return longitudinal ? 10.0f : 6.0f; }

float CBetNasjonalNorwegian::GetAsMinColumn(float ac, float nEd) const {
  const float gammaS = MaterialFloat(Col::colGammaS);
  const float fyd = gammaS > 0.0f ? Fyk() / gammaS : 0.0f;
  // Without a design yield strength the force terms cannot be formed, and the 1 % minimum stands
  // alone.
  if (fyd <= 0.0f) return 0.01f * ac;
  // The force term is capped by the concrete's own capacity. For ac = 90000, fcd = 25.5, fyd =
  // 434.8 and nEd = 1000000 the cap of about 1056 beats 1150 from the force and exceeds the 1 %
  // floor of 900.
  const float byForce = std::min(0.2f * ac * MaterialFloat(Col::colFcd) / fyd, 0.5f * nEd / fyd);
  return std::max(byForce, 0.01f * ac);
}

float CBetNasjonalNorwegian::GetAsMaxColumn(float ac) const { return 0.08f * ac; }

float CBetNasjonalNorwegian::GetMaxColumnLinkSpacing(float b1, float b2, float phi) const {
  const float s = ColumnLinkSpacing(b1, b2, phi, 15.0f);
  // With 16 mm bars governing, 240 becomes 144 from class C55 upwards.
  return MaterialInt(Col::colStrengthClass) >= kStrengthClassC55 ? 0.6f * s : s;
}

float CBetNasjonalNorwegian::GetMaxColumnLinkSpacingReduced(float b1, float b2, float phi) const {
  // Starts from the shared helper and not from GetMaxColumnLinkSpacing, so high-strength concrete
  // is not reduced twice, to 0.36.
  return 0.6f * ColumnLinkSpacing(b1, b2, phi, 15.0f);
}

float CBetNasjonalNorwegian::GetAsMinWallHorizontal(float ac, float asVertical, int flag) const {
  const float fyk = Fyk();
  float byTension = fyk > 0.0f ? 0.15f * MaterialFloat(Col::colFctm) / fyk * ac : 0.0f;
  // The flag doubles only the tension term, not the share of the vertical bars: fctm = 2.9, fyk =
  // 500 and ac = 200000 give 174, or 348 with the flag.
  if (flag) byTension *= 2.0f;
  return std::max(byTension, 0.25f * asVertical);
}

float CBetNasjonalNorwegian::GetBarDistanceK1(int pairedBars) const { return pairedBars ? 2.0f : 1.5f; }

float CBetNasjonalNorwegian::GetBarDistanceCap(float phi, int pairedBars) const {
  // A bar of exactly 32 mm still gets the cap; thicker or paired bars have none.
  return phi <= 32.0f && !pairedBars ? 32.0f : BET_NO_LIMIT;
}

float CBetNasjonalNorwegian::GetMaxCrackWidth(int exposure) const { return exposure == BET_EXPOSURE_X0 ? 0.4f : 0.3f; }

float CBetNasjonalNorwegian::AdjustMaxCrackWidth(float wmax, int exposure, float, float cnom) const {
  if (exposure == BET_EXPOSURE_X0 || exposure == BET_EXPOSURE_XSA) return wmax;
  const float cminDur = GetMaterialView() ? GetMaterialView()->GetMaterialMinCover() : 0.0f;
  // Written as a negated comparison so that a NaN cover leaves the width unchanged as well as zero
  // or a negative one.
  if (!(cminDur > 0.0f)) return wmax;
  // Extra cover relaxes the limit by at most 30 %: cnom = 35 over 25 is 1.4, cut to 1.3, so 0.3
  // becomes 0.39. Too little cover does not tighten it, as the factor stays at 1 or more.
  return wmax * std::clamp(cnom / cminDur, 1.0f, 1.3f);
}

float CBetNasjonalNorwegian::GetMinCoverDurability(int exposure, int, float designLife) const {
  // Exactly 50 years still counts as the shorter life: XC3 gives 25 mm at 50 years and 35 mm at
  // 100.
  const bool longLife = designLife > 50.0f;
  auto pick = [longLife](float upTo50, float above50) { return longLife ? above50 : upTo50; };
  switch (exposure) {
    case BET_EXPOSURE_X0: return 10.0f;
    case BET_EXPOSURE_XC1: return pick(15.0f, 25.0f);
    case BET_EXPOSURE_XD1:
    case BET_EXPOSURE_XD2:
    case BET_EXPOSURE_XD3:
    case BET_EXPOSURE_XS1:
    case BET_EXPOSURE_XS2:
    case BET_EXPOSURE_XF2:
    case BET_EXPOSURE_XF3:
    case BET_EXPOSURE_XF4:
    case BET_EXPOSURE_XA3:
    case BET_EXPOSURE_XA4: return pick(40.0f, 50.0f);
    case BET_EXPOSURE_XS3: return pick(50.0f, 60.0f);
    default: return pick(25.0f, 35.0f);  // XC2-XC4, XF1, XA1, XA2, XSA and others
  }
}

int CBetNasjonalNorwegian::GetIndicativeStrengthClass(int exposure) const {
  // Going through the durability class keeps the two in step: a change of exposure mapping there
  // also moves the class returned here. XC4 gives M60 and so 4.
  switch (GetDurabilityClass(exposure)) {
    case BET_DURABILITY_M90: return 3;
    case BET_DURABILITY_M60: return 4;
    case BET_DURABILITY_M45:
    case BET_DURABILITY_MF45: return 6;
    case BET_DURABILITY_M40:
    case BET_DURABILITY_MF40: return 7;
    default: return 0;
  }
}

int CBetNasjonalNorwegian::GetDurabilityClass(int exposure) const {
  switch (exposure) {
    case BET_EXPOSURE_X0: return BET_DURABILITY_M90;
    case BET_EXPOSURE_XC1:
    case BET_EXPOSURE_XC2:
    case BET_EXPOSURE_XC3:
    case BET_EXPOSURE_XC4:
    case BET_EXPOSURE_XF1: return BET_DURABILITY_M60;
    case BET_EXPOSURE_XD1:
    case BET_EXPOSURE_XS1:
    case BET_EXPOSURE_XA1:
    case BET_EXPOSURE_XA2: return BET_DURABILITY_M45;
    case BET_EXPOSURE_XF2:
    case BET_EXPOSURE_XF3:
    case BET_EXPOSURE_XF4: return BET_DURABILITY_MF45;
    // XD2, XD3, XS2, XS3 and the other unlisted exposures, unknown ones included, get the strict
    // class M40.
    default: return BET_DURABILITY_M40;
  }
}

int CBetNasjonalNorwegian::GetStrengthClassNameId(int strengthClass) const {
  return static_cast<int>(IDS_BET_STRENGTH_CLASS_NO) + strengthClass;
}

int CBetNasjonalNorwegian::GetDurabilityClassNameId(int durabilityClass) const {
  return static_cast<int>(IDS_BET_DURABILITY_CLASS) + durabilityClass;
}

int CBetNasjonalNorwegian::GetStrengthClassNameRange(int& first, int& last) const {
  first = GetStrengthClassNameId(0);
  last = GetStrengthClassNameId(kStrengthClassLastNO);
  return 1;
}

int CBetNasjonalNorwegian::GetShownMaterialInputs(int& strengthClass, int& durability, int& structuralClass,
                                                  int& designLife) const {
  strengthClass = 1;
  durability = 1;
  structuralClass = 0;
  designLife = 1;
  return 1;
}

float CBetNasjonalNorwegian::GetEffectiveTensionHeight(float h, float x, float d, float phi, float c2) const {
  // In thin sections the cover rule can govern: h = 150, d = 110, x = 40 and phi = 20 give 70
  // against 36.7 from the recommended rule, when the layer factor is 1. That factor scales both
  // candidates.
  const float byCover = ((h - d) + 1.5f * phi) * CompressedLayerFactor(x, c2);
  return std::max(CBetNasjonalDefault::GetEffectiveTensionHeight(h, x, d, phi, c2), byCover);
}

float CBetNasjonalNorwegian::GetPunchingVRdMax(CTvxRecord* punching) const {
  // The default ignores its record argument, so null is enough here.
  const float byStrut = CBetNasjonalDefault::GetPunchingVRdMax(nullptr);
  if (!punching) return byStrut;
  const float c2 = punching->GetFloat(2), c3 = punching->GetFloat(3);
  const float c8 = punching->GetFloat(8), c15 = punching->GetFloat(15);
  const float denominator = c2 * c8;
  // A zero product leaves the second limit undefined, so the strut limit applies alone, as it does
  // without a record.
  if (denominator == 0.0f) return byStrut;
  return std::min(byStrut, 1.6f * c3 * c15 / denominator);
}

bool CBetNasjonalNorwegian::IsSlendernessExceeded(float lambda, float n, float omega, float phiEf, float rm) const {
  // Creep lowers the limit only above phiEf = 1.25, where the uncapped factor falls below 1; phiEf
  // = 2 gives 0.893.
  const float a = std::min(1.25f / (1.0f + 0.2f * phiEf), 1.0f);
  // Load and reinforcement sit on the slenderness side, so n = 0 needs no division and gives
  // false. With n = 1, omega = 0.5, rm = 0 and phiEf = 2 the limit corresponds to a slenderness of
  // about 32.8.
  return lambda * std::sqrt(n / (1.0f + 2.0f * omega)) > 13.0f * (2.0f - rm) * a;
}

bool CBetNasjonalNorwegian::IsCrackCheckCombination(int kind, int exposure) const {
  if (kind == 3) return true;
  // Kind 2 is checked in addition to kind 3, but only in these two exposures.
  return kind == 2 && (exposure == BET_EXPOSURE_XD3 || exposure == BET_EXPOSURE_XS3);
}
