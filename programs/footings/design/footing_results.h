#pragma once
// The concrete results of footings: one capacity result (list 1025) and one
// crack result (list 1032) per section of a footing part, the column results
// (list 1028) and the punching summaries of the rectangular foundation, one
// per combination (list 1027, the EN punching result's columns).
#include <string>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

// The punching summaries: shown while the punching bit holds.
class CFundGjennomGeoList : public CTvxRecordList {
  TVX_DECLARE_SERIAL(CFundGjennomGeoList)
 public:
  int GetViewCalcState(CObject* view) override;
};

// Capacity result of a section of a footing part: column 0 the part,
// 1 the section's distance, 2-19 the extremes and utilisations.
class CGeoKapBDResult : public CTvxRecord {
  TVX_DECLARE_SERIAL(CGeoKapBDResult)
 public:
  enum Column { colPart = 0, colDistance = 1, colMomentPlus = 2, colCapacityBottom = 3, colUtilBottom = 4,
                colSteelStrainBottom = 5, colConcreteStrainBottom = 6, colMomentMinus = 7, colCapacityTop = 8,
                colUtilTop = 9, colSteelStrainTop = 10, colConcreteStrainTop = 11, colShear = 12,
                colShearReduced = 13, colShearBars = 14, colShearUtil = 15, colStrutUtil = 16, colShearCapacity = 17,
                colShearCapacityLinks = 18, colStrutCapacity = 19 };
  static constexpr int kColumns = 20;
  void DescribeColumns(CTvxDataExchange& dx) override;
  float Value(int column) const { return column > 0 && column < kColumns ? m_values[column] : 0.0f; }

  std::string m_part;
  float m_values[kColumns] = {};
};

// Crack result of a section: column 0 the part, 1 the distance, 2-15 the governing crack check.
class CGeoRissBDResult : public CTvxRecord {
  TVX_DECLARE_SERIAL(CGeoRissBDResult)
 public:
  enum Column { colPart = 0, colDistance = 1, colMomentLong = 2, colMomentShort = 3, colSpacing = 4, colWidth = 5,
                colUtil = 6, colConcreteStrain = 7, colSteelStrain = 8, colCreepStrain = 9, colExtra = 10,
                colSteelStress = 11, colSteelLimit = 12, colConcreteStress = 13, colConcreteLimit = 14,
                colMinimumArea = 15 };
  static constexpr int kColumns = 16;
  void DescribeColumns(CTvxDataExchange& dx) override;
  float Value(int column) const { return column > 0 && column < kColumns ? m_values[column] : 0.0f; }

  std::string m_part;
  float m_values[kColumns] = {};
};

// Six float columns kept for documents that hold them.
class CBTArmSkGeoRec : public CTvxRecord {
  TVX_DECLARE_SERIAL(CBTArmSkGeoRec)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override;
  float m_values[6] = {};
};

// The punching summaries in a grid: view column i is record column i + 1
// for i = 0-28, view column 29 record column 31.
class CBTArmSkGeoInfo : public CTvxSpreadInfo {
  TVX_DECLARE_DYNAMIC(CBTArmSkGeoInfo)
 public:
  void AttachSource(CTvxDataSource* root) override;
};
