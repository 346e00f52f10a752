#pragma once
// The material factors that the soil calculations divide the soil
// parameters by (the single record of the problem's list 900), with the
// EN 1997-1 annex object whose values they start from. Choosing the
// document's annex resets the six factors; the user may then change each.
#include <memory>

#include "framework/records/record.h"

class CGJordMatFaktRec;

// Recommended values of EN 1997-1 (set M2 of Table A.4, with the factor on
// a largest ground pressure on rock).
class CGeoNasjonalDefault : public CObject {
  TVX_DECLARE_DYNAMIC(CGeoNasjonalDefault)
 public:
  explicit CGeoNasjonalDefault(CGJordMatFaktRec* owner = nullptr) : m_pOwner(owner) {}
  virtual float GetGammaWeight() const { return 1.0f; }
  virtual float GetGammaFriction() const { return 1.25f; }
  virtual float GetGammaCohesion() const { return 1.25f; }
  virtual float GetGammaUndrained() const { return 1.4f; }
  virtual float GetGammaAttraction() const { return 1.25f; }
  virtual float GetGammaRockPressure() const { return 1.4f; }
  CGJordMatFaktRec* GetOwner() const { return m_pOwner; }

 private:
  CGJordMatFaktRec* m_pOwner;
};

// The Norwegian annex: the same six values.
class CGeoNasjonalNorwegian : public CGeoNasjonalDefault {
  TVX_DECLARE_DYNAMIC(CGeoNasjonalNorwegian)
 public:
  using CGeoNasjonalDefault::CGeoNasjonalDefault;
};

// Annexes of column 6.
enum GeoAnnex : int { GEO_ANNEX_RECOMMENDED = 0, GEO_ANNEX_NORWEGIAN = 1 };

class CGJordMatFaktRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CGJordMatFaktRec)
 public:
  enum Column {
    colWeight = 0,
    colFriction = 1,
    colCohesion = 2,
    colUndrained = 3,
    colAttraction = 4,
    colRockPressure = 5,
    colAnnex = 6,
  };
  static constexpr int kFactorCount = 6;

  CGJordMatFaktRec();
  ~CGJordMatFaktRec() override;

  void DescribeColumns(CTvxDataExchange& dx) override;
  // A restored record rebuilds its annex object from column 6; the stored
  // factors stay.
  void OnUpdate(bool restoring) override;

  // Replaces the annex object (1 Norwegian, else recommended), stores the
  // annex and sets the six factors to its values, all with the flags.
  virtual void SetAnnex(int annex, DWORD flags);
  // The current annex object's values in column order (0 without one).
  float GetAnnexValue(int factor) const;
  float GetAnnexValue1() const { return GetAnnexValue(0); }
  float GetAnnexValue2() const { return GetAnnexValue(1); }
  float GetAnnexValue3() const { return GetAnnexValue(2); }
  float GetAnnexValue4() const { return GetAnnexValue(3); }
  float GetAnnexValue5() const { return GetAnnexValue(4); }
  float GetAnnexValue6() const { return GetAnnexValue(5); }
  const CGeoNasjonalDefault* GetAnnexObject() const { return m_pAnnex.get(); }

  // The factor of a column 0-5 as stored.
  float Factor(int column) const { return column >= 0 && column < kFactorCount ? m_factors[column] : 1.0f; }

 private:
  void MakeAnnexObject(int annex);

  float m_factors[kFactorCount] = {1.0f, 1.25f, 1.25f, 1.4f, 1.25f, 1.4f};
  int m_annex = GEO_ANNEX_NORWEGIAN;
  std::unique_ptr<CGeoNasjonalDefault> m_pAnnex;
};
