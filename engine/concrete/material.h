#pragma once
// The concrete and reinforcing-steel material of the concrete programs (a
// record of the material list 114). CBMatTvxRec keeps the concrete, the steel
// and the partial factors beside the generic material's modulus and density,
// owns the general reinforcement data (list 334) and the crack data (list 338)
// and offers the material operations through which the section engine sees a
// material: strain limits, stress-strain laws, creep, covers and bar
// distances. Its own laws are the older base law, used by a record stored as
// a plain CBMatTvxRec. CBMatEuroRec, the material every program uses, adds the
// EN 1992-1-1 material: strength classes with the Table 3.1 values, the two
// concrete curves with creep, the steel law with an inclined top branch and
// ductility classes, durability covers and the national-annex object, whose
// values it forwards under its own names.
//
// Units: MPa, mm; strain columns in per mille (compression negative), strains
// handed to the laws as plain numbers.
#include <memory>

#include "engine/concrete/material_view.h"
#include "engine/concrete/national_annex.h"
#include "engine/concrete/parabola_law.h"
#include "engine/statics/elements.h"

class CTvxSpline;

class CBMatTvxRec : public CGenMatTvxRec, public IBetConcreteMaterial {
  TVX_DECLARE_SERIAL(CBMatTvxRec)
 public:
  CBMatTvxRec() = default;
  ~CBMatTvxRec() override = default;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void CreateChildLists() override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  CTvxRecordList** GetListSlot(int listId) override;
  int GetListId(CTvxRecordList* child) override;
  void OnUpdate(bool restoring) override;
  void OnDetach(bool closing) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;
  bool IsListStored(CTvxRecordList* child) override;

  // Material operations.
  virtual int ValidateStrength();
  virtual CTvxRecord* GetReinforcementData();
  virtual CTvxRecord* GetCrackData();
  virtual void ComputeDerivedValues(int force);
  // The reinforcement records' view (IBetRebarMaterial).
  float GetNominalCover() override;
  float GetBondCover(float phi) override;
  float GetMinClearBarDistance(float phi, int pairedBars) override;
  // No EN bond strength in the base law.
  float GetBondTensileStrength() override { return 0.0f; }
  float GetDesignYieldStrength() override;
  virtual float GetConcreteStrainLimit(int curve, int unused);
  virtual float GetMeanStrainLimit(int curve, int unused);
  virtual float GetSteelStrainLimit(int unused);
  // The concrete stress at strain eps under creep coefficient phi; in
  // incremental mode eps is taken from the creep strain `creepStrain` and
  // the stress returned is the increment over `stress`, else both are
  // updated. `error` receives 0 or BET_MSG_CONCRETE_STRAIN.
  virtual float ConcreteStress(float eps, float phi, int design, int incremental, float& creepStrain, float& stress,
                               int& error, int curve, int unshiftedLimits);
  virtual float ConcreteTangentModulus(float eps, int design, int incremental, float reference, int& error, int curve);
  // When the two operations above are the plain parabola-rectangle law for
  // these arguments (no fitted creep curve), that law with creep applied, so
  // that loops may evaluate it inline; false otherwise.
  virtual bool GetPlainConcreteLaw(int /*curve*/, int /*design*/, int /*loadKind*/, float /*phi*/,
                                   BetParabolaLaw& /*law*/) {
    return false;
  }
  virtual void ApplyCreep(float phi, int design);
  virtual float SteelStress(float eps, int design, int& error);
  virtual float SteelTangentModulus(float eps, int design, int& error);
  // Lets the material values of this material at every geometry compute
  // again; the last record's answer, non-zero without geometries.
  virtual int UpdateSectionMaterialValues(int force);
  virtual void UpdateReinforcementCovers();
  virtual int GetLongTermLoadShare(float& share, float& factor);
  virtual bool AllowsCompressionReinforcement();
  // Creep curves (none in the base law).
  virtual int SetCreepCurves(CTvxRecord* /*provider*/) { return 0; }
  virtual int RebuildCreepCurves() { return 0; }
  virtual bool HasCreepCurves(CTvxRecord*) { return false; }
  // Fills the crack data from the material's exposure columns; the crack
  // data's answer, 0 without crack data.
  virtual int UpdateCrackData();

  void SetStrainShift(float shift) { m_strainShift = shift; }
  float GetStrainShift() const { return m_strainShift; }
  void UpdateLongTermFactor();
  // Crack-width limit, minimum cover (with the placement tolerance), crack
  // factor, and the bond factor of the crack spacing by bond class.
  int GetCrackParameters(float& wk, float& cover, float& factor, float& bond);
  float GetBondFactor();
  float GetFaceCentreDistanceSum();
  float GetReinforcementDataExtra() { return 0.0f; }
  float GetTwiceYieldStrain();

  // Columns 3-30.
  float m_gammaC = 1.5f;
  float m_gammaS = 1.15f;
  float m_fckCube = 30;
  float m_rho = 2400;
  float m_fyk = 500;
  float m_fywk = 500;
  float m_humidity = 40;
  float m_loadingAge = 28;
  int m_environment = 2;
  int m_corrosionSensitive = 0;
  int m_bondClass = 0;
  float m_longTermShare = 0;
  float m_ec = 0;
  float m_ecm = 0;
  float m_epsC0 = 0;
  float m_epsC2 = 0;
  float m_epsCu2 = 0;
  float m_tensile1 = 0;
  float m_tensile2 = 0;
  float m_fcn = 0;
  float m_fck = 25;
  float m_es = 0;
  float m_epsUk = 0;
  float m_longTermFactor = 0.5f;
  float m_tolerance = 10;
  int m_byExposure = 0;
  int m_exposure = BET_EXPOSURE_XC3;
  float m_designLife = 50;

 protected:
  // The geometries of the document (list 112).
  std::vector<CTvxRecord*> GetGeometries();
  // The record class of the general reinforcement data (list 334) and the
  // cover computation it offers.
  virtual CTvxRecord* CreateReinforcementDataRecord();
  virtual void ComputeReinforcementCovers(CTvxRecord* data);
  // Column of the general reinforcement data that allows compression reinforcement.
  static constexpr int kReinforcementCompressionColumn = 7;
  // Column 29 from the environment class of column 11, column 28 cleared.
  void CarryOverEnvironmentClass();
  // Values of the base law under creep.
  struct BaseCreepState {
    float applied = -1.0f;  // no coefficient applied yet
    float epsC0 = 0, epsC = 0, epsCu = 0;
    float e0 = 0, r = 0;
  };
  BaseCreepState m_base;
  float m_strainShift = 0;
  bool m_bCoverUpdate = false;

 private:
  void ComputeBaseLaw(int force);
  float BaseStress(float eps) const;
  CTvxRecordList* m_pReinforcementData = nullptr;
  CTvxRecordList* m_pCrackData = nullptr;
};

// The EN 1992-1-1 material.
class CBMatEuroRec : public CBMatTvxRec, public IBetEuroMaterial {
  TVX_DECLARE_SERIAL(CBMatEuroRec)
 public:
  CBMatEuroRec();
  ~CBMatEuroRec() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  CTvxRecord* CreateRecord(CTvxRecordList* list, int key, int column) override;
  void Serialize(CArchive& ar) override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  // The annex of the document the material belongs to (its own without one).
  int GetDocumentAnnex();
  // Replaces the annex object and takes over its partial factors; the crack
  // data's answer, 0 without crack data.
  int SetNationalAnnex(int annex, DWORD flags);
  void CreateNationalAnnex(int annex);
  // The annex object of the annex the record shows (made again when the
  // stored number was written past SetNationalAnnex, as a default or a load).
  CBetNasjonalDefault* GetNationalAnnex() const;

  // Overrides of the material operations.
  void ComputeDerivedValues(int force) override;
  float GetBondCover(float phi) override;
  float GetMinClearBarDistance(float phi, int pairedBars) override;
  float GetConcreteStrainLimit(int curve, int unused) override;
  float GetMeanStrainLimit(int curve, int unused) override;
  float GetSteelStrainLimit(int unused) override;
  float ConcreteStress(float eps, float phi, int design, int incremental, float& creepStrain, float& stress, int& error,
                       int curve, int unshiftedLimits) override;
  float ConcreteTangentModulus(float eps, int design, int incremental, float reference, int& error, int curve) override;
  bool GetPlainConcreteLaw(int curve, int design, int loadKind, float phi, BetParabolaLaw& law) override;
  // The parabola-rectangle with the creep phi applied as a stretch of its
  // strains (the column engine's own law under creep), whether or not fitted
  // creep curves are lent: false for curve 1.
  bool GetCreepParabola(int curve, int design, float phi, BetParabolaLaw& law);
  // The law ConcreteStress and ConcreteTangentModulus follow for a long-term
  // load (load kind 0) under the creep phi through the fitted creep curve of
  // curve 2: false where they follow another.
  bool GetCreepCurveLaw(int curve, int design, int loadKind, float phi, BetCreepCurveLaw& law);
  void ApplyCreep(float phi, int design) override;
  float SteelStress(float eps, int design, int& error) override;
  float SteelTangentModulus(float eps, int design, int& error) override;
  int GetLongTermLoadShare(float& share, float& factor) override;
  int SetCreepCurves(CTvxRecord* provider) override;
  int RebuildCreepCurves() override;
  bool HasCreepCurves(CTvxRecord* provider) override;
  // The material-values record whose creep curves are lent (null for none).
  const CTvxRecord* GetCreepCurveProvider() const { return m_pCurveProvider; }
  int UpdateCrackData() override;
  // Lets go of the creep curves (they belong to a material-values record).
  void ForgetCreepCurves() override;

  // Operations of this class.
  virtual int ComputeCurveStrains();
  // The plain curve for the diagram and the printout (unshifted strains);
  // curve 0 means column 45.
  float ConcreteStressDiagram(float eps, float phi, int design, float& creepStrain, int& error, int curve) override;
  virtual int ComputeCurve1Strains();
  virtual int ComputeCurve2Values();
  virtual float Curve2TangentModulus(float eps, int design, float reference, int& error);

  void ComputeConcreteValues(int force);
  void ComputeSteelValues(int column);
  float GetBondTensileStrength() override;
  float GetShrinkageAlpha1() override;
  float GetShrinkageAlpha2() override;
  float GetLightweightCreepFactor() override;
  float GetLightweightShrinkageFactor() override;
  float GetCrackBondFactor() { return 0.8f; }
  static float StrainDifference(float a, float b) { return a - b; }
  // The creep strain that a stress causes under phi (plain strain).
  float CreepStrainOf(float phi, float stress);
  // The shifted limit strains of the last applied creep coefficient.
  float GetAppliedCreep() const { return m_appliedCreep; }
  float GetShiftedEpsC1() const { return m_epsC1s; }
  float GetShiftedEpsCu1() const { return m_epsCu1s; }
  float GetShiftedEpsC2() const { return m_epsC2s; }
  float GetShiftedEpsCu2() const { return m_epsCu2s; }

  // Forwarding to the annex object (0 without one).
  float GetGammaC();
  float GetGammaS();
  float GetAlphaCC();
  float GetAlphaCT();
  float GetUltimateStrainFactor(float& lowerBound);
  float GetDuctilityRatio(int ductilityClass);
  virtual float GetGammaCE();
  virtual float GetCRdc();
  virtual float GetVMin(float k);
  virtual float GetShearFck();
  virtual float GetK1Shear();
  virtual float GetAlphaCW(int flag, float sigmaCp);
  virtual float GetNu1(float stressRatio);
  virtual float GetNu();
  virtual float GetAsMinBeam(float btd, float unused);
  virtual float GetAsMaxBeam(float ac, float unused);
  virtual float GetSkinReinforcementMin(float a, float b, float unused);
  virtual float GetSlabMaxSpacingMain(float h, int concentratedLoad);
  virtual float GetSlabMaxSpacingSecondary(float h, int concentratedLoad);
  virtual float GetRhoWMin(float unused);
  virtual float GetSpareShare(float unused);
  virtual float GetBeta3(float unused);
  virtual float GetMaxLinkSpacing(float d, float z, float alpha, int slab);
  virtual float GetMaxBentUpSpacing(float d, float z, float alpha, int slab);
  virtual float GetMaxLinkLegSpacing(float d, float z, int slab);
  virtual float GetMinColumnBarDiameter(int longitudinal);
  virtual float GetAsMinColumn(float ac, float nEd);
  virtual float GetAsMaxColumn(float ac);
  virtual float GetMaxColumnLinkSpacing(float b1, float b2, float phi);
  virtual float GetMaxColumnLinkSpacingReduced(float b1, float b2, float phi);
  virtual float GetAsMinWallVertical(float ac);
  virtual float GetMaxWallVerticalSpacing(float t);
  virtual float GetAsMaxWallVertical(float ac);
  virtual float GetAsMinWallHorizontal(float ac, float asVertical, int flag);
  virtual float GetMaxWallHorizontalSpacing(float unused);
  virtual float GetBarDistanceK1(int pairedBars);
  virtual float GetBarDistanceK2();
  virtual float GetBarDistanceCap(float phi, int pairedBars);
  float GetMaxCrackWidth(int exposure) override;
  float AdjustMaxCrackWidth(float wmax, float unused, float cnom);
  float GetMinCoverDurability(int exposure, int structuralClass, float designLife) override;
  // cmin,dur of this material's own exposure, structural class and design life.
  float GetMaterialMinCover() override;
  int GetIndicativeStrengthClassName(int exposure) override;
  int GetDurabilityClassName(int exposure) override;
  virtual int GetStrengthClassNameId(int strengthClass);
  virtual int GetDurabilityClassNameId(int durabilityClass);
  virtual int GetStrengthClassNameRange(int& first, int& last);
  virtual int GetShownMaterialInputs(int& strengthClass, int& durability, int& structuralClass, int& designLife);
  float GetConcreteStressLimit();
  float GetSteelStressLimit();
  virtual float GetEffectiveTensionHeight(float h, float x, float d, float phi, float c2);
  float GetCrackSpacingK3();
  float GetCrackSpacingK4();
  float GetKt(bool longTerm);
  bool IsCrackCheckCombination(int kind);
  float GetEndSupportMomentShare();
  float GetEndSupportBottomShare();
  float GetPunchingVRdMax(CTvxRecord* punching);
  float GetPunchingFactor();
  bool IsSlendernessExceeded(float lambda, float n, float omega, float phiEf, float rm);

  // Columns 31-49.
  int m_strengthClass = 4;
  float m_fcm = 33.0f;
  float m_fcd = 16.7f;
  float m_fctm = 2.6f;
  float m_fctd = 1.2f;
  float m_exponent = 2.0f;
  int m_cementClass = cementN;
  int m_ductilityClass = BET_DUCTILITY_A;
  float m_ductilityRatio = 1.05f;
  float m_epsLim = 100;
  float m_ftk = 400;
  float m_epsUd = 25;
  float m_epsC1 = 0;
  float m_epsCu1 = 0;
  int m_curve = 2;
  int m_structuralClass = 4;
  float m_deltaCdur = 0;
  int m_annex = BET_ANNEX_NORWEGIAN;
  float m_dmax = 20;

 private:
  // Curve 2 and curve 1 over the shifted limits, without creep curves.
  float PlainCurve2(float eps, float f, int& error) const;
  float PlainCurve1(float eps, float f, float gamma, int& error) const;
  float Curve2WithCreep(float eps, float phi, int design, float f, int& error);
  // Curve 2 under creep through the fitted creep curve `spline` at strength
  // f and creep coefficient phi, with the limits as last shifted.
  BetCreepCurveLaw CreepCurveLawOf(const CTvxSpline* spline, float f, float phi) const;
  float CurveStrength(int curve, int design, float& gamma);
  const CTvxSpline* CreepCurve(int curve, int design) const;

  mutable std::unique_ptr<CBetNasjonalDefault> m_pAnnex;
  bool m_bNew = true;  // not yet attached to a document nor loaded
  float m_appliedCreep = 0;
  bool m_bAppliedDesign = false;
  float m_epsC1s = 0, m_epsCu1s = 0, m_epsC2s = 0, m_epsCu2s = 0;
  bool m_bConcreteBusy = false;
  bool m_bSteelBusy = false;
  const CTvxSpline* m_creepCurves[4] = {nullptr, nullptr, nullptr, nullptr};
  CTvxRecord* m_pCurveProvider = nullptr;
};
