#pragma once
// The shear reinforcement of a beam section: one stirrup record (diameter,
// cover, spacing, legs) in a provided or a required stirrup list. The shear
// design asks the list for the stirrup area per length and lets the required
// list shorten the spacing.
#include "engine/concrete/rebar_lists.h"

class CBTArmBTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTArmBTvxRec)
 public:
  enum Column { colDiameter = 0, colCover = 1, colSpacing = 2, colLegs = 3 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void OnUpdate(bool restoring) override;
  bool OnFieldChanged(void* value, DWORD code, CObject* sender, int column) override;

  // Legs of a web with the free width d between the stirrup legs' limits:
  // 2 when the leg spacing limit covers it, else an even count.
  static int LegsFor(float freeWidth, float legSpacingLimit);
  // Legs x pi/4 phi_w² (0 without a diameter).
  float GetLegArea() const;
  // The stirrup's diameter goes into the general reinforcement data again,
  // and its cover plus that diameter raises each smaller general cover; TRUE
  // when every store went through. The two steps apart: a diameter written
  // works out the general covers again.
  bool ReapplyValues() { return ReapplyDiameter() & ReapplyCover(); }
  bool ReapplyDiameter();
  bool ReapplyCover();
  CTvxTverrElem* GetSection() const { return DynamicDowncast<CTvxTverrElem>(GetOwnerRecord()); }

  float m_diameter = 0;
  float m_cover = 0;
  float m_spacing = 0;
  int m_legs = 0;
};

// The provided stirrups (list 258); it works on its first record only.
class CBTArmBoyleRec : public CBTArmeringRec {
  TVX_DECLARE_SERIAL(CBTArmBoyleRec)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;
  int CopyFrom(CBTArmeringRec* other) override;

  // Asw/s of the first record (mm²/mm); 0 for an empty list.
  virtual float GetAreaPerLength();
  virtual float GetSpacing();
  // Makes the list hold the stirrup area per length a: a provided list does
  // not change (20006).
  virtual int AddStirrups(float /*areaPerLength*/) { return IDS_BET_REINFORCEMENT_DOES_NOT_FIT; }
  // Column 1 when the list holds exactly one record, else 0.
  virtual float GetCover();

  CBTArmBTvxRec* GetStirrup() const;
  // The label of the stirrups in the section figure of a member kind (empty
  // without a record).
  std::string GetStirrupText(int kind) const;
  // Stirrup area over a length.
  static float GetStirrupAreaPerLength(CBTArmBTvxRec* record, float length);
};

// The required stirrups (list 257): the spacing shortens to give the area asked.
class CBTArmNodvBoyle : public CBTArmBoyleRec {
  TVX_DECLARE_SERIAL(CBTArmNodvBoyle)
 public:
  int AddStirrups(float areaPerLength) override;
};
