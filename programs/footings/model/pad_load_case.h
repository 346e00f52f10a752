#pragma once
// The load case of the rectangular foundation: N, two moments and two
// horizontal forces at the top of the column, turned into loads on the
// column member, with the moments of its loads about the four footing edges
// split into their negative and non-negative parts for the stability checks.
#include "programs/footings/model/load_cases.h"

class CLastFundRec : public CLastGeoRec {
  TVX_DECLARE_SERIAL(CLastFundRec)
 public:
  enum Column { colMomentX = 8, colHorizontalZ = 9 };

  void DescribeColumns(CTvxDataExchange& dx) override;

  // The case's loads as point loads and moments on the column at height a,
  // then its moment sums about the four edges.
  bool TransferToColumn(CStavTvxElem* column, CKnuteTvxElem* x0, CKnuteTvxElem* xB, CKnuteTvxElem* z0,
                        CKnuteTvxElem* zL, float height);
  // The base's sums about the edges x = 0 and x = B, and the sums about the
  // edges z = 0 and z = L; with force sums also Hz from the loads.
  bool SumLoads(CKnuteTvxElem* x0, CKnuteTvxElem* xB, CKnuteTvxElem* z0, CKnuteTvxElem* zL, bool moments, bool forces);
  struct FundSums {
    CLastGeoRec::Sums x;
    double minusZ0 = 0, plusZ0 = 0, plusZL = 0, minusZL = 0;
    double horizontalZ = 0;
  };
  FundSums GetSums() const;
  // The share of the uplift loads (CLastGeoRec::GetUpliftSums), and the sums without it.
  FundSums GetUpliftSums() const;
  FundSums GetSumsWithoutUplift() const;

  float m_momentX = 0;
  float m_horizontalZ = 0;

 private:
  double m_minusZ0 = 0, m_plusZ0 = 0, m_plusZL = 0, m_minusZL = 0;
  double m_upliftMinusZ0 = 0, m_upliftPlusZ0 = 0, m_upliftPlusZL = 0, m_upliftMinusZL = 0;
};

// The calculated load case of the rectangular foundation.
class CBerLastFundRec : public CLastFundRec {
  TVX_DECLARE_SERIAL(CBerLastFundRec)
};
