/*
 * Ties the view columns of the footing layouts to columns of the records they show. The problem
 * layouts attach to a pad or strip and show a run of neighbouring columns, while the load-case
 * layouts extend the base binding with loads in an order of their own.
 */
#include "programs/footings/analysis/models/foundation_layouts.h"

#include "programs/footings/analysis/models/pad_load_case.h"
#include "programs/footings/analysis/models/pad_problem.h"
#include "programs/footings/analysis/models/strip_problem.h"

TVX_IMPLEMENT_DYNAMIC(CGFundProblemInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGStripeProblemInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNCREATE(CLastFundInfo, CLastGeoInfo)
TVX_IMPLEMENT_DYNCREATE(CLastStripeInfo, CLastGeoInfo)

void CGFundProblemInfo::BindPad(CGFundProblem* pad) {
  if (!pad) return;
  if (GetSource() != pad) AttachSource(pad);
  SetMainSource(pad);
  // The offset is applied blindly, so the kViewColumns record columns from colWidth on must stay
  // consecutive and in view order.
  for (int v = 0; v < kViewColumns; ++v) SetColumn(v, CGFundProblem::colWidth + v);
}

void CGStripeProblemInfo::BindStrip(CGStripeProblem* strip) {
  if (!strip) return;
  if (GetSource() != strip) AttachSource(strip);
  SetMainSource(strip);
  for (int v = 0; v < kViewColumns; ++v) SetColumn(v, CGStripeProblem::colWidth + v);
}

void CLastFundInfo::BindLoadCase(CTvxRecord* loadCase) {
  // The base is called even with null; just the load columns below are skipped then.
  CLastGeoInfo::BindLoadCase(loadCase);
  if (!loadCase) return;
  const int columns[5] = {CLastGeoRec::colVertical, CLastFundRec::colMomentX, CLastGeoRec::colMoment,
                          CLastGeoRec::colHorizontal, CLastFundRec::colHorizontalZ};
  // The shift by one leaves view column 0 to the name, so colMomentX at index 1 lands in view
  // column 2.
  for (int v = 0; v < 5; ++v) SetColumn(v + 1, columns[v]);
}

void CLastStripeInfo::BindLoadCase(CTvxRecord* loadCase) {
  CLastGeoInfo::BindLoadCase(loadCase);
  if (!loadCase) return;
  const int columns[3] = {CLastGeoRec::colVertical, CLastGeoRec::colMoment, CLastGeoRec::colHorizontal};
  for (int v = 0; v < 3; ++v) SetColumn(v + 1, columns[v]);
}
