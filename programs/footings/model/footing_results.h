#pragma once
// The concrete results of footings: one capacity result (list 1025) and one
// crack result (list 1032) per section of a footing part, the column results
// (list 1028) and the punching summaries of the rectangular foundation, one
// per combination (list 1027, the EN punching result's columns).
#include <string>

#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"

class CBMatGeotRec;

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
  enum Column {
    colPart = 0,
    colDistance = 1,
    colMomentPlus = 2,
    colCapacityBottom = 3,
    colUtilBottom = 4,
    colSteelStrainBottom = 5,
    colConcreteStrainBottom = 6,
    colMomentMinus = 7,
    colCapacityTop = 8,
    colUtilTop = 9,
    colSteelStrainTop = 10,
    colConcreteStrainTop = 11,
    colShear = 12,
    colShearReduced = 13,
    colShearBars = 14,
    colShearUtil = 15,
    colStrutUtil = 16,
    colShearCapacity = 17,
    colShearCapacityLinks = 18,
    colStrutCapacity = 19
  };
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
  enum Column {
    colPart = 0,
    colDistance = 1,
    colMomentLong = 2,
    colMomentShort = 3,
    colSpacing = 4,
    colWidth = 5,
    colUtil = 6,
    colConcreteStrain = 7,
    colSteelStrain = 8,
    colCreepStrain = 9,
    colExtra = 10,
    colSteelStress = 11,
    colSteelLimit = 12,
    colConcreteStress = 13,
    colConcreteLimit = 14,
    colMinimumArea = 15
  };
  static constexpr int kColumns = 16;
  void DescribeColumns(CTvxDataExchange& dx) override;
  float Value(int column) const { return column > 0 && column < kColumns ? m_values[column] : 0.0f; }

  // A metre of slab `h` thick with its tension bars (mm, mm2 per metre).
  struct Strip {
    double h, d, cover, spacing, diameter, area;
  };
  // The stress limits and the crack minimum of 7.3.2 (7.1) of the slab,
  // with kc 0.4 for the bending of a rectangle and sigma_s = fyk.
  void StoreLimits(CBMatGeotRec& material, double h);
  // The crack width (7.3.4) of the cracked elastic strip under `moment`
  // (kNm/m, positive for tension in the strip's bars), whose values are
  // stored, with `shownMoment` as the long-term moment, when its share of
  // `wmax` passes `governing`, which it then raises.
  void StoreIfGoverning(CBMatGeotRec& material, double moment, double shownMoment, const Strip& strip, double wmax,
                        double& governing);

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
