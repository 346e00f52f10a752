#pragma once
// The column results of the rectangular foundation (list 1028) and the grid
// descriptors of the concrete result tables: capacity (list 1025), crack
// (list 1032) and column results, each bound to the root record.
#include <string>
#include <vector>

#include "framework/records/record.h"
#include "framework/records/spread_info.h"

// The capacity values of one row of a column section: moments and normal
// forces of permanent and variable load, the moments of the minimum
// eccentricity and the additional moment, and the row's utilisation.
struct GeoColumnRow {
  float mEdG = 0, nEdG = 0, mEdQ = 0, nEdQ = 0, me = 0, mt = 0, utilisation = 0;
};

// The column result of one section of the column: column 0 the bending
// direction ("om Z", "om X", "X + Z"), 1 the position, 2-8 the governing row.
class CGeoKapSResult : public CTvxRecord {
  TVX_DECLARE_SERIAL(CGeoKapSResult)
 public:
  enum Column {
    colDirection = 0,
    colPosition = 1,
    colMomentG = 2,
    colNormalG = 3,
    colMomentQ = 4,
    colNormalQ = 5,
    colMomentE = 6,
    colMomentT = 7,
    colUtil = 8
  };
  static constexpr int kColumns = 9;
  void DescribeColumns(CTvxDataExchange& dx) override;
  // Keeps the row with the largest utilisation, the first of equal ones;
  // without rows the utilisation stays -1 and column 2 holds the offset.
  bool FillFromRows(const std::string& direction, float position, const std::vector<GeoColumnRow>& rows, float offset);
  float Value(int column) const { return column > 0 && column < kColumns ? m_values[column] : 0.0f; }

  std::string m_direction;
  float m_values[kColumns] = {};
};

class CGeoKapBDResultInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGeoKapBDResultInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

class CGeoRisBDResultInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGeoRisBDResultInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};

class CGeoKapSResultInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CGeoKapSResultInfo)
 public:
  void AttachSource(CTvxDataSource* source) override;
};
