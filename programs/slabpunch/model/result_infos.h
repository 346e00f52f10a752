#pragma once
// The presentations through which slabpunch's forms and report read the
// plate statics and the results: the geometry of loaded area and slab edges
// in one row, the shear reinforcement per section and per side, the minimum
// shear reinforcement and the EN 1992 results of each load.
#include "framework/records/spread_info.h"

// One row: the first loaded area's shape, h, b and d, the slab thickness,
// then the plate statics' four edge checks, X1, X2, Z1, Z2 and the formula.
class CStatGjenPlateInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CStatGjenPlateInfo)
 public:
  enum ViewColumn {
    vcShape = 0,
    vcHeight = 1,
    vcWidth = 2,
    vcDiameter = 3,
    vcThickness = 4,
    vcHasX1 = 5,
    vcX1 = 9,
    vcFormula = 13,
  };
  static constexpr int kViewColumns = 14;
  void AttachSource(CTvxDataSource* source) override;
};

// The shear reinforcement of each section line of a kind (0 X, 3 Z, 4 oblique).
class CBTArmSkGjInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTArmSkGjInfo)
 public:
  explicit CBTArmSkGjInfo(int kind = 0) : m_kind(kind) {}
  void AttachSource(CTvxDataSource* source) override;
  void SetKind(int kind) { m_kind = kind; }
  int GetKind() const { return m_kind; }

 private:
  int m_kind;
};

// The summaries of a kind, one per side.
class CBTArmSkGjFellInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTArmSkGjFellInfo)
 public:
  explicit CBTArmSkGjFellInfo(int kind = 0) : m_kind(kind) {}
  void AttachSource(CTvxDataSource* source) override;
  void SetKind(int kind) { m_kind = kind; }
  int GetKind() const { return m_kind; }

 private:
  int m_kind;
};

// The minimum shear reinforcement, columns as stored.
class CBTMinArmSkGjInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTMinArmSkGjInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

// The EN 1992 results of the first loaded area: view column v shows record
// column v + 1 (the formula first), the last one column 31.
class CGjenEUResultInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGjenEUResultInfo)
 public:
  static constexpr int kViewColumns = 30;
  void AttachSource(CTvxDataSource* source) override;
};
