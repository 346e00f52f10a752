#pragma once
// Punching shear links: the link record of a plate section (diameter, angle,
// spacing or count, one or two legs) with its areas and the spacing that
// gives an area, and the EN minimum values of the links of a slab
// (EN 1992-1-1 9.4.3 and (9.11)).
#include "engine/concrete/min_results.h"
#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "framework/records/record.h"

// The spacing that gives `area` (mm2/m) beside `existing` with bars of
// `barArea`: rounded down to 10 mm up to 205 mm, to 25 mm above, and never
// below phi + 40.
float PunLinkSpacingForArea(float barArea, float area, float existing, float phi);

class CBetTGTvxRec;
class CBMatTvxRec;
class CBMatEuroRec;

// The base rules' minimum shear reinforcement of a plate: the ratio
// 0.2 ft / fywk (ft the material's column 20) and the arrangement for
// ratio x 1000 with the link diameter; no ratio without a diameter.
class CMinSkjaerDekke {
 public:
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float diameter);
  float m_ratio = 0;
  float m_area = 0, m_diameter = 0;  // the arrangement
};

// The EN minimum punching links of a plate (EN 1992-1-1 9.4.3 and (9.11)):
// the link area per slab area 10^6 rho_w,min / (1.5 sin alpha + cos alpha)
// with rho_w,min = 0.08 sqrt(fck) / fyk (mm2/m2), the largest radial spacing
// 0.75 d and tangential spacings 1.5 d within and 2 d outside the basic
// control perimeter. A slab thinner than 200 mm takes no links: every value
// the float maximum. alpha in radians; z is not used.
class CMinEUSkjaerPlate {
 public:
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, float z, float alpha);
  float m_linkArea = 0, m_radialSpacing = 0, m_tangentialInside = 0, m_tangentialOutside = 0;
};

class CBTArmSkjaerRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTArmSkjaerRec)
 public:
  enum Column {
    colDiameter = 0,
    colAngle = 1,
    colSpacing = 2,
    colCount = 3,
    colWeight = 4,
    colArrangement = 5,
    colSingleLeg = 6,
    colOption = 7
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // pi/4 phi² per link: one leg when column 6 is set, else two.
  float GetBarArea() const;
  // count x bar area, else bar area x 1000 / spacing, else 0.
  float GetArea() const;
  float GetWeightedArea() const { return GetArea() * 1.0f; }
  void OnUpdate(bool restoring) override;
  int AddCount(int n);
  int SetSpacingForArea(float area);

  float m_diameter = 0, m_angle = 90, m_spacing = 0;
  int m_count = 0;
  float m_weight = 0, m_arrangement = 0;
  int m_singleLeg = 0, m_option = 0;
};

// ---------------------------------------------------------------------------
// Records of the plate sections and the material

// The general reinforcement data of a punching material (list 334): the
// shear links besides the bars. Column 10 came with file version 604.
class CKGenArmSkjRec : public CKGenArmTvxRec {
  TVX_DECLARE_SERIAL(CKGenArmSkjRec)
 public:
  enum Column { colLinkDiameter = 8, colLinkAngle = 9, colLinkOption = 10, colLinkOption2 = 11 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  bool IsColumnStored(int column) override;
  float GetCotAlpha() const;
  bool IsColumn10Zero() const { return m_linkOption == 0; }

  float m_linkDiameter = 10, m_linkAngle = 90;
  int m_linkOption = 0, m_linkOption2 = 0;
};

// A bar layer of a plate section, laid out per metre by its spacing (column 7).
class CBTArmSGjRec : public CBTArmSTvxRec {
  TVX_DECLARE_SERIAL(CBTArmSGjRec)
 public:
  enum { colBarSpacing = 7 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  float GetArea(int k = -1) override;
  // pi/4 phi² x 1000 / spacing; 0 without a spacing.
  float GetAreaPerMetre() const;

  float m_barSpacing = 150;
};

// The EN link record of a plate (list 435): what the program records of the
// arrangement it chose.
class CBTArmEUSkjaerRec : public CBTArmSkjaerRec {
  TVX_DECLARE_SERIAL(CBTArmEUSkjaerRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;

  float m_value8 = 0;
  int m_value9 = 0, m_value10 = 0;
  float m_value11 = 0;
};

// The provided shear links of a plate section (list 318).
class CBTArmSkjaer : public CBTArmeringRec {
  TVX_DECLARE_SERIAL(CBTArmSkjaer)
 public:
  CTvxRecord* CreateRecord(int key, int column) override;
  float GetTotalArea() override { return GetTotal(); }
  int CopyFrom(CBTArmeringRec* other) override;

  float GetTotal() const;
  float GetTotalWeighted() const;
  std::vector<CBTArmSkjaerRec*> GetLinks() const { return TvxRecordsOf<CBTArmSkjaerRec>(this); }
  // The provided links take no area: 20006.
  virtual int AddArea(float area, bool byCount);
  // 0 when the links hold the area (less 1 mm²), else what AddArea answers.
  virtual int EnsureArea(float area, bool byCount);
};

// The required shear links of a plate section (list 317): the first record
// takes the area, by count or by spacing.
class CBTArmNodvSkjaer : public CBTArmSkjaer {
  TVX_DECLARE_SERIAL(CBTArmNodvSkjaer)
 public:
  int AddArea(float area, bool byCount) override;
};

// The minimum reinforcement of a plate section under the base rules: the
// slab's, and the minimum shear ratio 0.2 ft / fywk with the link diameter.
class CBTMinArmPlateRec : public CBTMinArmDekkeRec {
  TVX_DECLARE_SERIAL(CBTMinArmPlateRec)
 public:
  enum Column { colShearRatio = 12, colZero = 13, colLinkDiameter = 14 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
  void SetShearDiameter(float phi);

  float m_shearRatio = 0, m_zero = 0, m_linkDiameter = 0;
};

// The EN minimum of a plate section: the slab's, and the minimum punching
// links of EN 1992-1-1 9.4.3 (columns 16-20).
class CBTMinArmPlateEURec : public CBTMinArmDekEURec {
  TVX_DECLARE_SERIAL(CBTMinArmPlateEURec)
 public:
  enum Column {
    colLinkDiameter = 16,
    colLinkArea = 17,
    colRadialSpacing = 18,
    colTangentialInside = 19,
    colTangentialOutside = 20
  };

  void DescribeColumns(CTvxDataExchange& dx) override;
  void SetLinkAngle() override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
  void SetShearDiameter(float phi);
  // The link angle the section gives (radians); the slab's right angle without one.
  void SetLinkAngleRadians(float alpha) { m_linkAngle = alpha; }

  float m_linkDiameter = 0, m_linkArea = 0, m_radialSpacing = 0, m_tangentialInside = 0, m_tangentialOutside = 0;

 private:
  float m_linkAngle = -1;
};

// The depth at which the EN plate minimum computes the links: a section's
// plate answers it (mean effective depth at the loaded area).
class IPunDepthSource {
 public:
  virtual ~IPunDepthSource() = default;
  virtual float GetMinimumDepth(CBetongTverr* section) = 0;
};
