#pragma once
// Material values at a section: creep and shrinkage depend on the concrete
// and on the size of the section, so each concrete geometry keeps one record
// per material of the document in its list 242. CBMatSniRec computes the
// creep coefficient, the long-term modulus and the shrinkage strain by the
// older base rules; CBMatEUSnittRec by EN 1992-1-1 Annex B and 3.1.4, and
// builds the four creep curves that the material's stress laws use under
// creep. A creep coefficient, long-term modulus or shrinkage strain typed by
// the user keeps all three until the record is recomputed by force.
#include "engine/statics/spline.h"
#include "framework/records/record.h"

class IBetEuroMaterial;

// The list of material values of a geometry.
inline constexpr int BET_LIST_SECTION_MATERIAL_VALUES = 242;
// Data version from which the user flag (column 4) is stored.
inline constexpr int BET_VERSION_USER_CREEP = 621;

class CBMatSniRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBMatSniRec)
 public:
  enum Column { colCreep = 0, colLongTermModulus = 1, colShrinkage = 2, colMaterial = 3, colUserValues = 4 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  CTvxRecord* ResolvePointer(int column, int storedIndex) override;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  bool IsColumnStored(int column) override;

  // Works the values out again; φ and EcL only when forced or not typed by
  // the user. 0 without material or owning geometry.
  virtual int Compute(int force);
  virtual int BuildCreepCurve(int /*curve*/, int /*design*/) { return 0; }
  virtual const CTvxSpline* GetCreepCurve(int /*curve*/, int /*design*/) { return nullptr; }

  // The concrete material the values belong to (a record that offers
  // IBetConcreteMaterial), or null; its columns are read by BetMaterialColumns.
  CTvxRecord* GetMaterial();
  // The same material as the EN 1992-1-1 material, or null.
  IBetEuroMaterial* GetEuroMaterial();
  // The geometry that owns the record, or null.
  CTvxRecord* GetGeometry() const { return GetOwnerRecord(); }
  // The geometry's notional size h0, at least 1.
  float GetNotionalSize() const;

  float m_creep = 0;
  float m_longTermModulus = 0;
  float m_shrinkage = 0;
  CTvxRecordPtr m_material;
  int m_userValues = 0;

 protected:
  // Stores φ, EcL and εcs unless the user's values stay.
  void StoreValues(float phi, float ec, float shrinkage, int force);
};

class CBMatEUSnittRec : public CBMatSniRec {
  TVX_DECLARE_SERIAL(CBMatEUSnittRec)
 public:
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;
  void OnDetach(bool closing) override;
  int Compute(int force) override;
  int BuildCreepCurve(int curve, int design) override;
  const CTvxSpline* GetCreepCurve(int curve, int design) override;

  // EN 1992-1-1 Annex B: the coefficient of drying shrinkage by h0, and the
  // creep coefficient φ(∞, t0) and total shrinkage εcs(∞) (per mille).
  static float ShrinkageKh(float h0);
  static float CreepCoefficient(float humidity, float h0, float fcm, float t0);
  static float ShrinkageStrain(float humidity, float h0, float fck, float fcm, float alphaDs1, float alphaDs2);

 private:
  CTvxSpline m_curves[4];  // curve 1 design, curve 2 design, curve 1 and 2 characteristic
};

// The material-values record of a material at a geometry (list 242), or null.
CBMatSniRec* BetFindMaterialValues(CTvxRecord* geometry, CTvxRecord* material);
// Appends a record for the material to the geometry's list 242 and computes
// it by force; 0 when the geometry has no such list or the append fails.
int BetAddMaterialValues(CTvxRecord* geometry, CTvxRecord* material);
// Removes the material's record from the geometry; 0 when there is none.
int BetRemoveMaterialValues(CTvxRecord* geometry, CTvxRecord* material);
