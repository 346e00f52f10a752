#pragma once
// The minimum-reinforcement result of a concrete section (one record in the
// section's list 261): areas, bar counts and spacings of both faces and the
// minimum stirrups, computed with the rules of min_rules.h for the faces in
// tension (1 bottom, 2 top, 3 both). The design starts from it and asks each
// face's minimum area through GetMinimumArea.
#include "framework/records/record.h"

class CBetTGTvxRec;
class CBMatTvxRec;
class CBetongTverr;

class CBTMinArmTvxRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTMinArmTvxRec)
 public:
  // Hooks that take the diameters before computing (the programs fill them).
  virtual void TakeBottomDiameter(CBetongTverr* /*section*/) {}
  virtual void TakeTopDiameter(CBetongTverr* /*section*/) {}
  virtual void TakeStirrupDiameter(CBetongTverr* /*section*/) {}
  virtual void SetLinkAngle() {}
  virtual void ComputeMinimum(CBetTGTvxRec* /*geometry*/, CBMatTvxRec* /*material*/, CBetongTverr* /*section*/,
                              int /*tensionFaces*/) {}
  // The minimum area of one face as the design uses it (kind 3 slab, 4 beam).
  virtual float GetMinimumArea(int /*kind*/, bool /*top*/) { return 0.0f; }
  virtual float GetFlangeMinimumArea() { return 0.0f; }

  void SetBottomDiameter(float phi) { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, 1); }
  void SetTopDiameter(float phi) { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, 3); }
  // The flange bar diameter of a T-beam result; 0 for the other shapes.
  virtual float GetFlangeDiameter() { return 0.0f; }
  virtual void SetFlangeDiameter(float /*phi*/) {}

  // Files up to this version are read column by column; a stored record of
  // this class (no columns) is then followed by eleven retired values.
  static constexpr int kVersionGate = 612;
  bool IsLoadableVersion(DWORD& loadFlags) override;
  void AfterColumnRead(int column, CArchive& ar) override;
};

class CBTMinArmDeBjeRec : public CBTMinArmTvxRec {
  TVX_DECLARE_SERIAL(CBTMinArmDeBjeRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;

  float m_asBottom = 0, m_phiBottom = 0, m_asTop = 0, m_phiTop = 0, m_asMax = 0, m_asFace = 0;
};

class CBTMinArmBjelkeRec : public CBTMinArmDeBjeRec {
  TVX_DECLARE_SERIAL(CBTMinArmBjelkeRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Base law: the bottom and top rules with the faces' diameters (the face
  // not in tension takes half), the stirrups with the stirrup diameter.
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
  float GetMinimumArea(int kind, bool top) override;
  void SetStirrupDiameter(float phi) { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, 10); }

  int m_barsBottom = 0, m_barsTop = 0;
  float m_aswMin = 0, m_maxStirrupSpacing = 0, m_phiStirrup = 0, m_webSide = 0;
};

// The base-law T-beam result: 12 flange area, 13 flange bar diameter, 14 flange bars.
class CBTMinArmT_BjeRec : public CBTMinArmBjelkeRec {
  TVX_DECLARE_SERIAL(CBTMinArmT_BjeRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  // The beam's result, then the flange bars: the full rule unless only the
  // bottom face is in tension (then a quarter).
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
  float GetFlangeMinimumArea() override;
  float GetFlangeDiameter() override { return m_phiFlange; }
  void SetFlangeDiameter(float phi) override { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, 13); }

  float m_flangeArea = 0, m_phiFlange = 0;
  int m_flangeBars = 0;
};

class CBTMinArmDekkeRec : public CBTMinArmDeBjeRec {
  TVX_DECLARE_SERIAL(CBTMinArmDekkeRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Base law: the bottom face the whole minimum, the top half of it; both
  // halves when the top is in tension, no top bars when only the bottom is.
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
  float GetMinimumArea(int kind, bool top) override;

  float m_spacingBottom = 0, m_spacingTop = 0, m_mainWith = 0, m_mainWithout = 0, m_secondaryWithout = 0,
        m_secondaryWith = 0;
};

// The EN beam result.
class CBTMinArmBjelkeEURec : public CBTMinArmBjelkeRec {
  TVX_DECLARE_SERIAL(CBTMinArmBjelkeEURec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void SetLinkAngle() override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;

  float m_aswMinEu = 0, m_slMax = 0, m_sbMax = 0, m_stMax = 0, m_compressionSpacing = 0, m_alpha = 0;
};

// The EN T-beam result: the flange bars besides the beam's.
class CBTMinArmT_BjeEURec : public CBTMinArmBjelkeEURec {
  TVX_DECLARE_SERIAL(CBTMinArmT_BjeEURec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
  float GetFlangeMinimumArea() override { return m_flangeArea - 0.3f; }
  float GetFlangeDiameter() override { return m_phiFlange; }
  void SetFlangeDiameter(float phi) override { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, 21); }

  float m_flangeWithout = 0, m_flangeWith = 0, m_flangeSpacing = 0, m_phiFlange = 0, m_flangeArea = 0;
};

// The EN slab result.
class CBTMinArmDekEURec : public CBTMinArmDekkeRec {
  TVX_DECLARE_SERIAL(CBTMinArmDekEURec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  void SetLinkAngle() override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;

  float m_aswMin = 0, m_linksShare = 0, m_alpha = 0, m_value15 = 0;
};

// One requirement the calculation found unmet (record type 331, the root's
// list 331 in every concrete program): span or member number, the position of
// the section, the requirement's text id (shown as that text) and the value
// checked against. The programs give the columns their formats and the
// requirement its default text through their run record.
class CEnkMinRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CEnkMinRec)
 public:
  static constexpr int kRecordType = 331;
  enum Column { colSpan = 0, colPosition = 1, colRequirement = 2, colValue = 3 };
  void DescribeColumns(CTvxDataExchange& dx) override;

  int m_span = 0;
  float m_position = 0;
  int m_requirement = 0;
  float m_value = 0;
};
