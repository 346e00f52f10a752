#pragma once
// Minimum and maximum longitudinal reinforcement and the transverse limits of
// columns by EN 1992-1-1 9.5.2 and 9.5.3, with the nationally determined
// values of the material's annex: two rule objects, the plain arithmetic of
// the section's minimum (half of As,min per face of a rectangle, the whole on
// the ring of a circle, bar counts, minimum links) and the minimum data of a
// column geometry (list 295). Units: mm, mm², N; Asw/s in mm²/m.
#include <climits>

#include "engine/concrete/min_results.h"
#include "framework/records/record.h"

class CBetTGTvxRec;
class CBMatTvxRec;
class CBMatEuroRec;

// Bars needed for `area` with diameter phi: the integer part of
// area / (pi/4 phi²) + 0.995, at least `least`. INT_MAX (not computed) for a
// diameter that is not positive.
int BetColumnBarCount(float area, float phi, int least);
// Asw/s of two legs of diameter phis per metre at the spacing s (mm²/m); the
// float maximum (not computed) for a spacing that is not positive.
float BetColumnLinkArea(float phis, float spacing);
// The minimum area of a face or a ring: the larger of the area and the bars,
// less 0.3 mm² so that exactly the minimum never fails a comparison. A count
// that was not computed counts no bars.
float BetColumnFaceMinimumArea(float area, int bars, float phi);

class CMinEUStrekkSoyle {
 public:
  // NEd as a magnitude (N).
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float nEd);
  float m_minDiameter = 0, m_asMin = 0, m_asMax = 0;
};

class CMinEUSkjaerSoyle {
 public:
  // With useHeight the smaller dimension is h as well (circles), else the web width.
  int Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float barDiameter, bool useHeight);
  float m_minDiameter = 0, m_maxSpacing = 0, m_reducedSpacing = 0;
};

// The section's minimum of a rectangular column.
struct BetRectColumnMinimum {
  // Inputs: the bar diameters of face A and B, the stirrup diameter, NEd.
  float phiA = 0, phiB = 0, phiStirrup = 0, nEd = 0;
  // Results.
  float minBarDiameter = 0, asMin = 0, asMax = 0;
  float areaA = 0, areaB = 0;
  int barsA = 0, barsB = 0;
  float minStirrupDiameter = 0, maxSpacing = 0, reducedSpacing = 0;
  float aswMin = 0;  // mm²/m, two legs
  float MinimumAreaA() const { return BetColumnFaceMinimumArea(areaA, barsA, phiA); }
  float MinimumAreaB() const { return BetColumnFaceMinimumArea(areaB, barsB, phiB); }
};
int BetComputeRectColumnMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material, BetRectColumnMinimum& m);

// The section's minimum of a circular column (one ring).
struct BetCircleColumnMinimum {
  float phi = 0, phiStirrup = 0, nEd = 0;
  float minBarDiameter = 0, asMin = 0, asMax = 0;
  float area = 0;
  int bars = 0;
  float minStirrupDiameter = 0, maxSpacing = 0, reducedSpacing = 0;
  float aswMin = 0;
  float MinimumArea() const { return BetColumnFaceMinimumArea(area, bars, phi); }
};
int BetComputeCircleColumnMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material, BetCircleColumnMinimum& m);

// Minimum data of a column geometry (list 295). The base of every kind:
// 0 minimum stirrup diameter, 1 maximum spacing, 2 reduced spacing (record
// type 295). Compute is the operation the geometry runs with the document's
// material; here it computes nothing and leaves the values at 0: the base
// rules of non-Eurocode run records, which carry these kinds, give no column
// limits in this system.
class CMinArmSoyleRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CMinArmSoyleRec)
 public:
  enum Column { colStirrupDiameter = 0, colMaxSpacing = 1, colReducedSpacing = 2 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // 1 when the limits were computed.
  virtual int Compute(CBetTGTvxRec* /*geometry*/, CBMatTvxRec* /*material*/) { return 0; }

  float m_stirrupDiameter = 0, m_maxSpacing = 0, m_reducedSpacing = 0;

 protected:
  virtual const char* StirrupDiameterFormat() const { return "%.0f"; }
};

// The rectangle and the circle under non-Eurocode run records.
class CMinArmRektSoyleRec : public CMinArmSoyleRec {
  TVX_DECLARE_SERIAL(CMinArmRektSoyleRec)
};

class CMinArmSirkSoyleRec : public CMinArmRektSoyleRec {
  TVX_DECLARE_SERIAL(CMinArmSirkSoyleRec)
};

// The EN kinds (record types 495-497) add 3 the bar diameter the spacing rule
// used (reset to 0, i.e. unknown, before each computation), and compute the
// limits of EN 1992-1-1 9.5.3 with an EN material.
class CMinArmSoyleEURec : public CMinArmSoyleRec {
  TVX_DECLARE_SERIAL(CMinArmSoyleEURec)
 public:
  enum EuroColumn { colBarDiameter = 3 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

  float m_barDiameter = 0;

 protected:
  const char* StirrupDiameterFormat() const override { return "%.1f"; }
  virtual bool UsesHeight() const { return false; }
};

// Adds 4 minimum longitudinal bar diameter, 5 As,min (NEd = 0), 6 As,max (EN 9.5.2).
class CMinArmRektSoyleEURec : public CMinArmSoyleEURec {
  TVX_DECLARE_SERIAL(CMinArmRektSoyleEURec)
 public:
  enum Column { colMinBarDiameter = 4, colAsMin = 5, colAsMax = 6 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

  float m_minBarDiameter = 0, m_asMin = 0, m_asMax = 0;
};

class CMinArmSirkSoyleEURec : public CMinArmRektSoyleEURec {
  TVX_DECLARE_SERIAL(CMinArmSirkSoyleEURec)

 protected:
  bool UsesHeight() const override { return true; }
};

// ---------------------------------------------------------------------------
// Minimum-reinforcement results of a column section (the section's list 261)

// The EN values both shapes keep in seven columns in a row: minimum bar
// diameter, As,min, As,max, NEd used (N, set by the owning program), minimum
// stirrup diameter, scl,tmax and the reduced spacing.
struct BetColumnEuroMinimum {
  float minBar = 0, asMin = 0, asMax = 0, nEd = 0, minStirrup = 0, spacing = 0, reduced = 0;
};

// The base: 0 minimum Asw/s (mm²/m, two legs), 1 maximum stirrup spacing,
// 2 the stirrup diameter used. Its computation leaves every minimum at 0.
class CBTMinArmSoyleRec : public CBTMinArmTvxRec {
  TVX_DECLARE_SERIAL(CBTMinArmSoyleRec)
 public:
  using CBTMinArmTvxRec::ComputeMinimum;
  using CBTMinArmTvxRec::GetMinimumArea;

  enum Column { colAswMin = 0, colMaxSpacing = 1, colStirrupDiameter = 2, colDiameterB = 4, colDiameterA = 7 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  // Works out the minimum for the section's geometry and material; 1 when it did.
  virtual int ComputeMinimum(CBetTGTvxRec* /*geometry*/, CBMatEuroRec* /*material*/) { return 0; }
  // The minimum area of face 0 (face B, or the ring) or 1 (face A), mm²; 0 for the base.
  virtual float GetMinimumArea(int /*face*/) { return 0.0f; }
  // The section engine's questions, answered for the column's faces: the
  // four preparation hooks (empty here; the programs' own kinds take the
  // section's diameters there), then the computation above.
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int tensionFaces) override;
  float GetMinimumArea(int /*kind*/, bool top) override { return GetMinimumArea(top ? 1 : 0); }
  void SetStirrupDiameter(float phi) { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, colStirrupDiameter); }
  void SetFaceBDiameter(float phi) { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, colDiameterB); }
  void SetFaceADiameter(float phi) { SetFloat(phi, TVX_SET_VALIDATE_AFTER, nullptr, colDiameterA); }

  float m_aswMin = 0, m_maxSpacing = 0, m_stirrupDiameter = 0;

 protected:
  void FloatCol(CTvxDataExchange& dx, float* member, int id, const char* format);
  // The seven EN columns from `first` on.
  void DescribeEuroColumns(CTvxDataExchange& dx, BetColumnEuroMinimum& values, int first);
};

// Rectangle: 3 area, 4 diameter, 5 bars of face B; 6, 7, 8 the same of face A;
// 9, 10 two areas of the older rule.
class CBTMinArmR_SoyRec : public CBTMinArmSoyleRec {
  TVX_DECLARE_SERIAL(CBTMinArmR_SoyRec)
 public:
  enum RectColumn { colAreaB = 3, colBarsB = 5, colAreaA = 6, colBarsA = 8 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  float GetMinimumArea(int face) override;

  float m_areaB = 0, m_phiB = 0, m_areaA = 0, m_phiA = 0, m_old9 = 0, m_old10 = 0;
  int m_barsB = 0, m_barsA = 0;
};

// Rectangle by EN: the EN values from column 11 on.
class CBTMinArmR_SoyEURec : public CBTMinArmR_SoyRec {
  TVX_DECLARE_SERIAL(CBTMinArmR_SoyEURec)
 public:
  enum EuroColumn { colMinBar = 11, colAsMin, colAsMax, colNEd, colMinStirrup, colSpacing, colReduced };

  void DescribeColumns(CTvxDataExchange& dx) override;
  int ComputeMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material) override;

  BetColumnEuroMinimum m_euro;
};

// Circle: 3 area of the ring, 4 diameter, 5 bars, 6 an area of the older rule.
class CBTMinArmS_SoyRec : public CBTMinArmSoyleRec {
  TVX_DECLARE_SERIAL(CBTMinArmS_SoyRec)
 public:
  enum CircleColumn { colArea = 3, colBars = 5 };

  void DescribeColumns(CTvxDataExchange& dx) override;
  float GetMinimumArea(int face) override;

  float m_area = 0, m_phi = 0, m_old6 = 0;
  int m_bars = 0;
};

// Circle by EN: the EN values from column 7 on.
class CBTMinArmS_SoyEURec : public CBTMinArmS_SoyRec {
  TVX_DECLARE_SERIAL(CBTMinArmS_SoyEURec)
 public:
  enum EuroColumn { colMinBar = 7, colAsMin, colAsMax, colNEd, colMinStirrup, colSpacing, colReduced };

  void DescribeColumns(CTvxDataExchange& dx) override;
  int ComputeMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material) override;

  BetColumnEuroMinimum m_euro;
};
