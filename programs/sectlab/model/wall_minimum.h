#pragma once
// Minimum and maximum reinforcement of walls (EN 1992-1-1 9.6) for a metre of
// wall: small rule objects made on the stack for one computation, the
// minimum result of a wall section (its list 261: the double wall's two
// faces, the single wall's one central layer) and the minimum values of a
// wall geometry (list 295). The Eurocode kinds take their values from the
// material's national annex; the base-law kinds, which the Eurocode results
// build on, from the tensile strength of the concrete.
#include "engine/concrete/min_results.h"
#include "engine/concrete/min_values.h"

class CBetTGTvxRec;
class CBMatTvxRec;

// EN 1992-1-1 9.6.2 and 9.6.3 by the annex of the material: vertical
// minimum, spacing and maximum, horizontal minimum of an inner and of an
// outer wall (from the larger of the vertical area given and the vertical
// minimum) and horizontal spacing. A material without an annex gives zeros.
class CMinEUStrekkVegg {
 public:
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float verticalArea);
  float m_asVMin = 0, m_vSpacing = 0, m_asHMinInner = 0, m_asHMinOuter = 0, m_hSpacing = 0, m_asVMax = 0;
};

// The base-law minimum of one face of a double wall (a share of 0.15) or of a
// single wall (0.3) of Ac ft/fy; with crack control at least 0.25 kh ft/fy Ac.
// The spacings are those of the diameter for the areas, at most 300 mm.
class CMinStrekkVegg {
 public:
  float m_phi = 0, m_as = 0, m_spacing = 0, m_basic = 0, m_basicSpacing = 0;

 protected:
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, float share, bool crackControl);
};

class CMinStrekkVeggDobbel : public CMinStrekkVegg {
 public:
  // `face` tells the faces apart for the caller; both faces follow one rule.
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, int face, bool crackControl);
};

class CMinStrekkVeggEnkel : public CMinStrekkVegg {
 public:
  int Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool crackControl);
};

// kh of the base-law crack rule: 1.5 - h/1000, not below 1.
float BetWallThicknessFactor(float h);
// The spacing of bars of diameter phi for `area` per metre, at most 300 mm;
// 1e10 for an area that is practically none.
float BetWallSpacingForArea(float phi, float area);
// The least area of a face as the design fills it: the larger of the minimum
// and the bars of diameter phi at the largest spacing s (none below 1 mm),
// less 0.3 mm² so that exactly the minimum never fails a comparison.
float BetWallFaceMinimumArea(float area, float phi, float spacing);

// ---------------------------------------------------------------------------
// Minimum results of a wall section (list 261)

class CBTMinArmVeggRec : public CBTMinArmTvxRec {
  TVX_DECLARE_SERIAL(CBTMinArmVeggRec)
 public:
  // The vertical reinforcement the horizontal minimum is based on; the
  // program's own kinds take it from the section.
  virtual void TakeVerticalArea(CBetongTverr* /*section*/) {}
};

// Double wall: 0-2 area, largest spacing and bar diameter of face 1 (the
// face-flag-1 lists), 3-5 the same of face 2, 6/7 and 8/9 the horizontal
// area and spacing of face 1 and face 2; 10 and 11 are not written.
class CBTMinArmVeggDobbelRec : public CBTMinArmVeggRec {
  TVX_DECLARE_SERIAL(CBTMinArmVeggDobbelRec)
 public:
  enum Column {
    colArea1 = 0,
    colSpacing1 = 1,
    colDiameter1 = 2,
    colArea2 = 3,
    colSpacing2 = 4,
    colDiameter2 = 5,
    colHorizontalArea1 = 6,
    colHorizontalSpacing1 = 7,
    colHorizontalArea2 = 8,
    colHorizontalSpacing2 = 9,
  };
  static constexpr int kRecordType = 307;

  void DescribeColumns(CTvxDataExchange& dx) override;
  // Base law: face 1 with crack control unless the sign is 0 or 2, face 2
  // unless it is 0 or 1.
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int sign) override;
  // Face 2 for `top`, else face 1.
  float GetMinimumArea(int kind, bool top) override;

  float m_values[12] = {};

 protected:
  virtual int RecordType() const { return kRecordType; }
  void Put(int column, float value) { StoreFloat(value, column); }
};

// The EN double wall adds 12 As,vmin, 13 largest vertical spacing, 14/15
// As,hmin of an inner and an outer wall, 16 largest horizontal spacing,
// 17 As,vmax and 18 the vertical area (input) of the horizontal rule.
class CBTMinArmVeggDobbelEURec : public CBTMinArmVeggDobbelRec {
  TVX_DECLARE_SERIAL(CBTMinArmVeggDobbelEURec)
 public:
  enum EuroColumn {
    colAsVMin = 12,
    colVSpacing = 13,
    colAsHMinInner = 14,
    colAsHMinOuter = 15,
    colHSpacing = 16,
    colAsVMax = 17,
    colVerticalArea = 18,
  };
  static constexpr int kRecordType = 461;

  void DescribeColumns(CTvxDataExchange& dx) override;
  // Each face half of the vertical minimum at the vertical spacing and half
  // of the inner wall's horizontal minimum at the horizontal spacing.
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int sign) override;

  float m_euro[7] = {};

 protected:
  int RecordType() const override { return kRecordType; }
};

// Single wall: 0 area, 1 largest spacing, 2 bar diameter, 3/4 horizontal
// area and spacing; 5 is not written.
class CBTMinArmVeggEnkelRec : public CBTMinArmVeggRec {
  TVX_DECLARE_SERIAL(CBTMinArmVeggEnkelRec)
 public:
  enum Column { colArea = 0, colSpacing = 1, colDiameter = 2, colHorizontalArea = 3, colHorizontalSpacing = 4 };
  static constexpr int kRecordType = 308;

  void DescribeColumns(CTvxDataExchange& dx) override;
  // Base law with crack control for the signs 1 to 3.
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int sign) override;
  // The one layer, whichever face is asked.
  float GetMinimumArea(int kind, bool top) override;

  float m_values[6] = {};

 protected:
  virtual int RecordType() const { return kRecordType; }
  void Put(int column, float value) { StoreFloat(value, column); }
};

// The EN single wall adds 6 As,vmin, 7 largest vertical spacing, 8/9 As,hmin
// of the whole inner and outer wall (twice the rule's value), 10 largest
// horizontal spacing, 11 As,vmax, 12 the vertical area (input).
class CBTMinArmVeggEnkelEURec : public CBTMinArmVeggEnkelRec {
  TVX_DECLARE_SERIAL(CBTMinArmVeggEnkelEURec)
 public:
  enum EuroColumn {
    colAsVMin = 6,
    colVSpacing = 7,
    colAsHMinInner = 8,
    colAsHMinOuter = 9,
    colHSpacing = 10,
    colAsVMax = 11,
    colVerticalArea = 12,
  };
  static constexpr int kRecordType = 462;

  void DescribeColumns(CTvxDataExchange& dx) override;
  void ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int sign) override;

  float m_euro[7] = {};

 protected:
  int RecordType() const override { return kRecordType; }
};

// ---------------------------------------------------------------------------
// Minimum values of a wall geometry (list 295)

// Base law, double wall (type 298): the columns of the double wall's result
// record 0-11, with crack control on both faces.
class CMinArmVeggDobbRec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmVeggDobbRec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 12; }
  const char* ColumnFormat(int column) const override { return column >= 10 ? "%.0f" : nullptr; }
};

// Base law, single wall (type 299): the columns 0-5 of the single wall's result.
class CMinArmVeggEnkRec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmVeggEnkRec)
 public:
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 6; }
  const char* ColumnFormat(int column) const override { return column == 5 ? "%.0f" : nullptr; }
};

// EN double wall (type 498): 0 As,vmin, 1 largest vertical spacing, 2/3
// As,hmin of an inner and an outer wall, 4 largest horizontal spacing,
// 5 As,vmax, 6 the vertical area of the horizontal rule (0 before each run).
class CMinArmVeggDobbEURec : public CMinValuesRec {
  TVX_DECLARE_SERIAL(CMinArmVeggDobbEURec)
 public:
  enum Column { colAsVMin = 0, colVSpacing, colAsHMinInner, colAsHMinOuter, colHSpacing, colAsVMax, colVerticalArea };
  void ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) override;

 protected:
  int ColumnCount() const override { return 7; }
  // The single wall's horizontal minimum is that of the whole wall.
  virtual float HorizontalFactor() const { return 1.0f; }
};

// EN single wall (type 499): as the double wall, columns 2 and 3 doubled.
class CMinArmVeggEnkEURec : public CMinArmVeggDobbEURec {
  TVX_DECLARE_SERIAL(CMinArmVeggEnkEURec)

 protected:
  float HorizontalFactor() const override { return 2.0f; }
};
