#pragma once
// Nationally determined parameters of EN 1992-1-1. The concrete material owns
// one annex object and asks it every value that a national annex may set; the
// object keeps no values of its own but reads the concrete and steel values
// from its material's columns on each call, so an edit of the material is seen
// at once. CBetNasjonalDefault gives the recommended values,
// CBetNasjonalNorwegian the Norwegian annex.
#include "platform/core/object.h"

class CTvxRecord;
class IBetEuroMaterial;
class CTvxRecord;

// Exposure classes (material column 29); their names are strings 4472 + index.
enum BetExposureClass : int {
  BET_EXPOSURE_X0 = 0,
  BET_EXPOSURE_XC1 = 1,
  BET_EXPOSURE_XC2 = 2,
  BET_EXPOSURE_XC3 = 3,
  BET_EXPOSURE_XC4 = 4,
  BET_EXPOSURE_XD1 = 5,
  BET_EXPOSURE_XD2 = 6,
  BET_EXPOSURE_XD3 = 7,
  BET_EXPOSURE_XS1 = 8,
  BET_EXPOSURE_XS2 = 9,
  BET_EXPOSURE_XS3 = 10,
  BET_EXPOSURE_XF1 = 11,
  BET_EXPOSURE_XF2 = 12,
  BET_EXPOSURE_XF3 = 13,
  BET_EXPOSURE_XF4 = 14,
  BET_EXPOSURE_XA1 = 15,
  BET_EXPOSURE_XA2 = 16,
  BET_EXPOSURE_XA3 = 17,
  BET_EXPOSURE_XA4 = 18,
  BET_EXPOSURE_XSA = 19,
};
inline constexpr int BET_EXPOSURE_COUNT = 20;
inline constexpr unsigned IDS_BET_EXPOSURE_FIRST = 4472;

// Durability classes of the Norwegian annex; names are strings 20240 + index.
enum BetDurabilityClass : int {
  BET_DURABILITY_UNKNOWN = 0,
  BET_DURABILITY_M30 = 1,
  BET_DURABILITY_MF40 = 2,
  BET_DURABILITY_M40 = 3,
  BET_DURABILITY_MF45 = 4,
  BET_DURABILITY_M45 = 5,
  BET_DURABILITY_M60 = 6,
  BET_DURABILITY_M90 = 7,
  BET_DURABILITY_M120 = 8,
};

// Steel ductility classes (material column 38).
enum BetDuctilityClass : int { BET_DUCTILITY_A = 0, BET_DUCTILITY_B = 1, BET_DUCTILITY_C = 2, BET_DUCTILITY_OWN = 3 };

// National-annex numbers (material column 48).
enum BetAnnexNumber : int { BET_ANNEX_RECOMMENDED = 0, BET_ANNEX_NORWEGIAN = 1 };

// String ids of the class names.
inline constexpr unsigned IDS_BET_STRENGTH_CLASS_EN = 20200;
inline constexpr unsigned IDS_BET_STRENGTH_CLASS_NO = 20220;
inline constexpr unsigned IDS_BET_DURABILITY_CLASS = 20240;

// "No upper limit" of the clear bar distance.
inline constexpr float BET_NO_LIMIT = 1e19f;

class CBetNasjonalDefault : public CObject {
  TVX_DECLARE_DYNCREATE(CBetNasjonalDefault)
 public:
  CBetNasjonalDefault() = default;
  ~CBetNasjonalDefault() override = default;

  // The object is never stored: the material stores its annex number.
  void Serialize(CArchive&) override {}

  // Partial factors and strength factors.
  virtual float GetGammaC() const { return 1.5f; }
  virtual float GetGammaS() const { return 1.15f; }
  virtual float GetSpareFactor1() const { return 1.0f; }
  virtual float GetSpareFactor2() const { return 1.0f; }
  virtual float GetAlphaCC() const { return 1.0f; }
  virtual float GetAlphaCT() const { return 1.0f; }
  // The share of εuk allowed as εud; `lowerBound` x 1000 is the smallest εud in per mille.
  virtual float GetUltimateStrainFactor(float& lowerBound) const;
  // k = (ft/fy)k of a ductility class.
  virtual float GetDuctilityRatio(int ductilityClass) const;
  virtual float GetGammaCE() const { return 1.2f; }

  // Shear.
  virtual float GetCRdc() const;
  virtual float GetVMin(float k) const;
  virtual float GetShearFck() const;
  virtual float GetK1Shear() const { return 0.15f; }
  virtual float GetAlphaCW(int flag, float sigmaCp) const;
  virtual float GetNu1(float stressRatio) const;
  virtual float GetNu() const;

  // Detailing of beams and slabs.
  virtual float GetAsMinBeam(float btd, float unused) const;
  virtual float GetAsMaxBeam(float ac, float unused) const;
  virtual float GetSkinReinforcementMin(float a, float b, float unused) const;
  virtual float GetSlabMaxSpacingMain(float h, int concentratedLoad) const;
  virtual float GetSlabMaxSpacingSecondary(float h, int concentratedLoad) const;
  virtual float GetRhoWMin(float unused) const;
  virtual float GetSpareShare(float unused) const;
  virtual float GetBeta3(float unused) const;
  virtual float GetMaxLinkSpacing(float d, float z, float alpha, int slab) const;
  virtual float GetMaxBentUpSpacing(float d, float z, float alpha, int slab) const;
  virtual float GetMaxLinkLegSpacing(float d, float z, int slab) const;

  // Columns and walls.
  virtual float GetMinColumnBarDiameter(int longitudinal) const;
  virtual float GetAsMinColumn(float ac, float nEd) const;
  virtual float GetAsMaxColumn(float ac) const;
  virtual float GetMaxColumnLinkSpacing(float b1, float b2, float phi) const;
  virtual float GetMaxColumnLinkSpacingReduced(float b1, float b2, float phi) const;
  virtual float GetAsMinWallVertical(float ac) const;
  virtual float GetMaxWallVerticalSpacing(float t) const;
  virtual float GetAsMaxWallVertical(float ac) const;
  virtual float GetAsMinWallHorizontal(float ac, float asVertical, int flag) const;
  virtual float GetMaxWallHorizontalSpacing(float unused) const;

  // Clear distance between bars.
  virtual float GetBarDistanceK1(int pairedBars) const;
  virtual float GetBarDistanceK2() const { return 5.0f; }
  virtual float GetBarDistanceCap(float phi, int pairedBars) const;

  // Durability and crack widths.
  virtual float GetMaxCrackWidth(int exposure) const;
  virtual float AdjustMaxCrackWidth(float wmax, int exposure, float unused, float cnom) const;
  virtual float GetMinCoverDurability(int exposure, int structuralClass, float designLife) const;
  virtual int GetIndicativeStrengthClass(int exposure) const;
  virtual int GetDurabilityClass(int exposure) const;
  virtual int GetStrengthClassNameId(int strengthClass) const;
  virtual int GetDurabilityClassNameId(int durabilityClass) const;
  virtual int GetStrengthClassNameRange(int& first, int& last) const;
  // Whether the form and printout show the indicative strength class, the
  // durability class, the structural class and the design life.
  virtual int GetShownMaterialInputs(int& strengthClass, int& durability, int& structuralClass, int& designLife) const;
  virtual float GetConcreteStressLimit(float fck) const { return 0.6f * fck; }
  virtual float GetSteelStressLimit(float fyk) const { return 0.8f * fyk; }
  virtual float GetEffectiveTensionHeight(float h, float x, float d, float phi, float c2) const;
  virtual float GetCrackSpacingK3() const { return 3.4f; }
  virtual float GetCrackSpacingK4() const { return 0.425f; }
  // kt of 7.3.4(2): 0.6 for short-term loading, 0.4 for long-term loading.
  virtual float GetKt(bool longTerm) const { return longTerm ? 0.4f : 0.6f; }

  // Punching, slenderness, crack combinations, end supports.
  virtual float GetPunchingVRdMax(CTvxRecord* punching) const;
  virtual float GetPunchingFactor() const { return 1.5f; }
  virtual bool IsSlendernessExceeded(float lambda, float n, float omega, float phiEf, float rm) const;
  virtual bool IsCrackCheckCombination(int kind, int exposure) const;
  virtual float GetEndSupportMomentShare() const { return 0.15f; }
  virtual float GetEndSupportBottomShare() const { return 0.25f; }

  // The owning material (not owned): its record, whose columns the rules
  // read, and its view, which the rules ask.
  CTvxRecord* GetMaterial() const { return m_pMaterial; }
  IBetEuroMaterial* GetMaterialView() const { return m_pView; }
  void SetMaterial(CTvxRecord* material, IBetEuroMaterial* view) {
    m_pMaterial = material;
    m_pView = view;
  }

 protected:
  // A column of the material read now; 0 without material.
  float MaterialFloat(int column) const;
  int MaterialInt(int column) const;
  float Fck() const;
  float Fyk() const;
  // The recommended column-link spacing with the bar factor 20 (recommended) or 15.
  static float ColumnLinkSpacing(float b1, float b2, float phi, float barFactor);
  // The reduction of hc,ef when the compression zone lies within the outer
  // layer of the compressed face.
  static float CompressedLayerFactor(float x, float c2);
  // αcw for a compressive stress σcp > 0 (EN 1992-1-1 expression 6.11aN-6.11cN).
  float AlphaCWRule(float sigmaCp) const;

 private:
  CTvxRecord* m_pMaterial = nullptr;
  IBetEuroMaterial* m_pView = nullptr;
};

class CBetNasjonalNorwegian : public CBetNasjonalDefault {
  TVX_DECLARE_DYNCREATE(CBetNasjonalNorwegian)
 public:
  CBetNasjonalNorwegian() = default;
  ~CBetNasjonalNorwegian() override = default;

  float GetAlphaCC() const override { return 0.85f; }
  float GetAlphaCT() const override { return 0.85f; }
  float GetUltimateStrainFactor(float& lowerBound) const override;
  float GetDuctilityRatio(int ductilityClass) const override;
  float GetCRdc() const override;
  float GetVMin(float k) const override;
  float GetShearFck() const override;
  float GetAlphaCW(int flag, float sigmaCp) const override;
  float GetSkinReinforcementMin(float a, float b, float unused) const override;
  float GetRhoWMin(float unused) const override;
  float GetBeta3(float unused) const override;
  float GetMaxLinkSpacing(float d, float z, float alpha, int slab) const override;
  float GetMaxBentUpSpacing(float d, float z, float alpha, int slab) const override;
  float GetMaxLinkLegSpacing(float d, float z, int slab) const override;
  float GetMinColumnBarDiameter(int longitudinal) const override;
  float GetAsMinColumn(float ac, float nEd) const override;
  float GetAsMaxColumn(float ac) const override;
  float GetMaxColumnLinkSpacing(float b1, float b2, float phi) const override;
  float GetMaxColumnLinkSpacingReduced(float b1, float b2, float phi) const override;
  float GetAsMinWallHorizontal(float ac, float asVertical, int flag) const override;
  float GetBarDistanceK1(int pairedBars) const override;
  float GetBarDistanceCap(float phi, int pairedBars) const override;
  float GetMaxCrackWidth(int exposure) const override;
  float AdjustMaxCrackWidth(float wmax, int exposure, float unused, float cnom) const override;
  float GetMinCoverDurability(int exposure, int structuralClass, float designLife) const override;
  int GetIndicativeStrengthClass(int exposure) const override;
  int GetDurabilityClass(int exposure) const override;
  int GetStrengthClassNameId(int strengthClass) const override;
  int GetDurabilityClassNameId(int durabilityClass) const override;
  int GetStrengthClassNameRange(int& first, int& last) const override;
  int GetShownMaterialInputs(int& strengthClass, int& durability, int& structuralClass, int& designLife) const override;
  float GetEffectiveTensionHeight(float h, float x, float d, float phi, float c2) const override;
  float GetPunchingVRdMax(CTvxRecord* punching) const override;
  float GetPunchingFactor() const override { return 1.0f; }
  bool IsSlendernessExceeded(float lambda, float n, float omega, float phiEf, float rm) const override;
  bool IsCrackCheckCombination(int kind, int exposure) const override;
};
