#pragma once
// Crack data of a concrete material (the one record of its list 338): the
// crack-width limit and the minimum cover that follow from the exposure or
// environment class. CRissdataTvxRec fills them from the fixed table of the
// base material law; CRissdataEuroRec takes them from the national-annex
// object through the EN material. Values the user types also become the
// values of the user-defined class.
#include "framework/records/record.h"

class IBetEuroMaterial;

class CRissdataTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CRissdataTvxRec)
 public:
  enum Column { colWk = 0, colFactor = 1, colCover = 2, colOwnWk = 3, colOwnFactor = 4, colOwnCover = 5 };
  // Environment classes of the older rules (material column 11); 3 is user-defined.
  static constexpr int kOwnEnvironmentClass = 3;

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  // Columns 0-2 from the exposure class (byExposure set) or from the
  // environment class; false for an undefined class (all three then 0).
  bool SetByExposureClass(int byExposure, int environment, int exposure, int corrosionSensitive, float designLife);
  int GetValues(float& wk, float& cover, float& factor);
  float GetMinCover() { return m_cover; }

  float m_wk = 0.4f;
  float m_factor = 1.0f;
  float m_cover = 25;
  float m_ownWk = 0.2f;
  float m_ownFactor = 2.5f;
  float m_ownCover = 60;

 private:
  void Fill(float wk, float factor, float cover);
  bool m_bBusy = false;
};

class CRissdataEuroRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CRissdataEuroRec)
 public:
  enum Column {
    colWmax = 0,
    colCover = 1,
    colOwnWmax = 2,
    colOwnCover = 3,
    colStrengthClassName = 4,
    colDurabilityClassName = 5
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  // wmax, cmin,dur + the cover addition and the class names from the annex
  // object of the material; 1.
  int SetFromAnnex(IBetEuroMaterial* material, int exposure, int structuralClass, float coverAddition,
                   float designLife);
  int GetValues(float& wmax, float& cover, int& strengthClassName);
  float GetMinCover() { return m_cover; }

  float m_wmax = 0.4f;
  float m_cover = 25;
  float m_ownWmax = 0.2f;
  float m_ownCover = 60;
  int m_strengthClassName = 0;
  int m_durabilityClassName = 0;

 private:
  bool m_bBusy = false;
};

// The minimum cover of either kind of crack data; 0 for anything else.
float BetCrackDataMinCover(CTvxRecord* crackData);
// EN 1992-1-1 4.4.1.2: the minimum cover is never below 10 mm, however much an
// allowance (Δc,dur) takes off the durability cover or a file holds.
inline constexpr float kBetLeastMinCover = 10.0f;  // mm
float BetLeastMinCover(float cover);
