/*
 * Turns the forces entered for a rectangular footing's load case into loads on the column member
 * and sums the moments of a case's loads about the footing's edges. TransferToColumn rebuilds the
 * loads and ends with SumLoads, which fills the private sums that the getters hand out, so a
 * getter is current only after a summing. The sums about z = 0 and z = L are kept here, those
 * about the x edges in the base class.
 */
#include "programs/footings/model/pad_load_case.h"

#include "framework/records/input_names.h"
#include "programs/footings/model/input_name_ids.h"
#include "programs/footings/model/single_loads.h"

TVX_IMPLEMENT_SERIAL(CLastFundRec, CLastGeoRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBerLastFundRec, CLastFundRec, VERSIONABLE_SCHEMA | 510)

namespace {
// The load case form names each force by its symbol.
const TvxInputNames kLoadCaseNames(RUNTIME_CLASS(CLastFundRec), IDS_GEO_FORM_LOAD_CASES,
                                   {{CLastGeoRec::colVertical, IDS_GEO_LABEL_N},
                                    {CLastFundRec::colMomentX, IDS_GEO_LABEL_MX},
                                    {CLastGeoRec::colMoment, IDS_GEO_LABEL_MZ},
                                    {CLastGeoRec::colHorizontal, IDS_GEO_LABEL_HX},
                                    {CLastFundRec::colHorizontalZ, IDS_GEO_LABEL_HZ}});
}  // namespace

void CLastFundRec::DescribeColumns(CTvxDataExchange& dx) {
  CLastGeoRec::DescribeColumns(dx);
  const TvxColumnOptions<float> force{
      .flags = TVX_CF_USER_MIN | TVX_CF_USER_MAX, .format = "%.0f", .userMin = -100000.0f, .userMax = 100000.0f};
  AddFloatCol(dx, &m_momentX, colMomentX, force);
  AddFloatCol(dx, &m_horizontalZ, colHorizontalZ, force);
}

bool CLastFundRec::TransferToColumn(CStavTvxElem* column, CKnuteTvxElem* x0, CKnuteTvxElem* xB, CKnuteTvxElem* z0,
                                    CKnuteTvxElem* zL, float height) {
  // The old loads go first, or a second transfer would add the same five loads again.
  if (CTvxRecordList* loads = GetLoads()) loads->RemoveAll(0, nullptr);
  // A positive N presses down while Y points up, so N = 250 is stored as -250.
  AddSingleLoad(FOOTING_LOAD_POINT, column, FOOTING_DIR_Y, FOOTING_SYSTEM_GLOBAL, height, 0, -m_vertical, 0);
  AddSingleLoad(FOOTING_LOAD_POINT, column, FOOTING_DIR_X, FOOTING_SYSTEM_GLOBAL, height, 0, m_horizontal, 0);
  if (auto* mz = DynamicDowncast<CMomLastGeoRec>(
          AddSingleLoad(FOOTING_LOAD_MOMENT, column, FOOTING_DIR_Z, FOOTING_SYSTEM_GLOBAL, height, 0, m_moment, 0)))
    mz->MarkTurningAsHx();
  AddSingleLoad(FOOTING_LOAD_POINT, column, FOOTING_DIR_Z, FOOTING_SYSTEM_GLOBAL, height, 0, m_horizontalZ, 0);
  AddSingleLoad(FOOTING_LOAD_MOMENT, column, FOOTING_DIR_X, FOOTING_SYSTEM_GLOBAL, height, 0, m_momentX, 0);
  // Only moments are summed, because a force sum would overwrite the entered m_horizontalZ with
  // the total of the loads.
  return SumLoads(x0, xB, z0, zL, true, false);
}

bool CLastFundRec::SumLoads(CKnuteTvxElem* x0, CKnuteTvxElem* xB, CKnuteTvxElem* z0, CKnuteTvxElem* zL, bool moments,
                            bool forces) {
  SumSingleLoads(x0, xB, moments, forces);
  // Both sets of sums start from zero, as the loop only adds to them.
  if (moments) m_minusZ0 = m_plusZ0 = m_plusZL = m_minusZL = 0;
  if (moments) m_upliftMinusZ0 = m_upliftPlusZ0 = m_upliftPlusZL = m_upliftMinusZL = 0;
  double hz = forces ? 0.0 : m_horizontalZ;
  for (CEnkLastGeoRec* load : TvxRecordsOf<CEnkLastGeoRec>(GetLoads())) {
    // Each load goes by its own sign: moments of -30 and 50 about z = 0 give m_minusZ0 = -30 and
    // m_plusZ0 = 50, not a net 20. A moment of 0 counts as plus.
    if (moments) {
      const double a = load->MomentAboutX(z0);
      (a < 0 ? m_minusZ0 : m_plusZ0) += a;
      const double b = load->MomentAboutX(zL);
      (b < 0 ? m_minusZL : m_plusZL) += b;
      // An uplift load counts twice on purpose, in the full sums above and in its own share, so
      // that GetSumsWithoutUplift can subtract it.
      if (load->IsUplift()) {
        (a < 0 ? m_upliftMinusZ0 : m_upliftPlusZ0) += a;
        (b < 0 ? m_upliftMinusZL : m_upliftPlusZL) += b;
      }
    }
    double x, y, z, force;
    int direction;
    if (forces && load->GetResultant(x, y, z, force, direction) && direction == FOOTING_DIR_Z)
      hz += load->GetScale1() * force;
  }
  if (forces) m_horizontalZ = static_cast<float>(hz);
  return true;
}

CLastFundRec::FundSums CLastFundRec::GetSums() const {
  FundSums s;
  s.x = GetSingleLoadSums();
  s.minusZ0 = m_minusZ0;
  s.plusZ0 = m_plusZ0;
  s.plusZL = m_plusZL;
  s.minusZL = m_minusZL;
  s.horizontalZ = m_horizontalZ;
  return s;
}

CLastFundRec::FundSums CLastFundRec::GetUpliftSums() const {
  // horizontalZ stays 0, since no uplift share of it is kept.
  FundSums s;
  s.x = CLastGeoRec::GetUpliftSums();
  s.minusZ0 = m_upliftMinusZ0;
  s.plusZ0 = m_upliftPlusZ0;
  s.plusZL = m_upliftPlusZL;
  s.minusZL = m_upliftMinusZL;
  return s;
}

CLastFundRec::FundSums CLastFundRec::GetSumsWithoutUplift() const {
  FundSums s = GetSums();
  s.x = CLastGeoRec::GetSumsWithoutUplift();
  s.minusZ0 -= m_upliftMinusZ0;
  s.plusZ0 -= m_upliftPlusZ0;
  s.plusZL -= m_upliftPlusZL;
  s.minusZL -= m_upliftMinusZL;
  return s;
}
