#include "programs/rcgirder/model/rcg_results.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/elements.h"
#include "programs/rcgirder/model/rcg_ids.h"

TVX_IMPLEMENT_SERIAL(CRcgValuesRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CNodvKBResult, CRcgValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CSammenFeltKBResult, CRcgValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CSammenSnittKBResult, CRcgValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMomentKBResult, CRcgValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CSkjaerKBResult, CRcgValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CRissKBResult, CRcgValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKMengdeKBRec, CRcgValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBoyeListeKonvRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CArmSnittRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CArmSnittList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKFlensKBRec, CKFlensTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CForskyFeltKBetRec, CForskyFeltKBRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTverrForskyKBetRec, CTverrForskyKBRec, VERSIONABLE_SCHEMA | 510)

void CRcgValuesRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  for (int column = 0; column < ColumnCount(); ++column) AddFloatCol(dx, &m_values[column], column, {});
  // The root gives the span summary and the quantities their formats.
  if (DynamicDowncast<CSammenFeltKBResult>(this))
    TekAskColumnFormats(this, dx, RCG_LIST_SPAN_SUMMARY);
  else if (DynamicDowncast<CKMengdeKBRec>(this))
    TekAskColumnFormats(this, dx, RCG_LIST_QUANTITIES);
}

void CKMengdeKBRec::Clear() {
  for (int column = 0; column < ColumnCount(); ++column) StoreFloat(0.0f, column);
}

void CKMengdeKBRec::AddTo(float value, int column) {
  if (column >= 0 && column < ColumnCount()) StoreFloat(m_values[column] + value, column);
}

void CBoyeListeKonvRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_stirrupShape, colStirrupShape, {.flags = 0x1F, .max = 5, .userMax = 5});
  AddIntCol(dx, &m_mainShape, colMainShape, {.flags = 0x1F, .max = 2, .userMax = 2});
  AddIntCol(dx, &m_hairpinShape, colHairpinShape, {.flags = 0x1F, .max = 3, .userMax = 3});
  AddFloatCol(dx, &m_limit, colLimit, {.flags = 0x1F, .format = "%.2f", .initial = 0.5f, .max = 1, .userMax = 1});
  AddFloatCol(dx, &m_slabWidth, colSlabWidth, {.flags = 0x1, .format = "%.0f", .initial = 1000});
  AddStringCol(dx, &m_stirrupSteel, colStirrupSteel, 1, 0, "B500C");
  AddStringCol(dx, &m_mainSteel, colMainSteel, 1, 0, "B500C");
  AddStringCol(dx, &m_hairpinSteel, colHairpinSteel, 1, 0, "B500C");
}

void CArmSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_x, colX, {.format = "%.0f"});
  AddStringCol(dx, &m_name, colName, 0, 0, "");
}

namespace {

CStavTvxElem* MemberOf(CTvxRecord* record) { return DynamicDowncast<CStavTvxElem>(record->GetOwnerRecord()); }

// The stretch of the member where the ultimate envelope sags (smallest moment
// below 0), between the interpolated zero points; the member length when the
// sections give none.
float SaggingLength(CStavTvxElem* member) {
  float first = -1, last = -1;
  CTvxTverrElem* previous = nullptr;
  float previousMoment = 0;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections())) {
    CTExtrBDSnittRec* extreme = section->FindExtremeRecord(TEK_EXTREME_ULS);
    if (!extreme || !extreme->GetColInfo(5)) continue;
    const float m = extreme->GetFloat(5);
    if (!TvxIsComputedResult(m)) continue;
    if (previous && (m < 0) != (previousMoment < 0) && m != previousMoment) {
      const float x0 = previous->GetX(), x1 = section->GetX();
      const float zero = x0 + (x1 - x0) * previousMoment / (previousMoment - m);
      if (first < 0) first = zero;
      last = zero;
    } else if (!previous && m < 0) {
      first = section->GetX();
    }
    if (m < 0) last = section->GetX();
    previous = section;
    previousMoment = m;
  }
  return first >= 0 && last > first ? last - first : member->GetLength();
}

}  // namespace

int CKFlensKBRec::ComputeEffectiveWidths() {
  CStavTvxElem* member = MemberOf(this);
  auto* tee = member ? DynamicDowncast<CBTBjeTGTvxRec>(member->FindSegmentAt(0, true)) : nullptr;
  if (!member || member->GetInt(CStavTvxElem::colKind) != 6 || !tee) {
    for (int column = colEffectiveWidth; column <= colRightWidth; ++column) StoreFloat(0.0f, column);
    return 1;
  }
  const float l0 = SaggingLength(member);
  auto part = [l0](float b) { return std::min({0.2f * b + 0.1f * l0, 0.2f * l0, b}); };
  const float left = std::max(0.0f, part(tee->GetFloat(CBTBjeTGTvxRec::colLeft)));
  const float right = std::max(0.0f, part(tee->GetFloat(CBTBjeTGTvxRec::colRight)));
  StoreFloat(left + right + tee->GetFloat(CBTBjeTGTvxRec::colWeb), colEffectiveWidth);
  StoreFloat(left, colLeftWidth);
  StoreFloat(right, colRightWidth);
  return 1;
}

int CKFlensKBRec::ComputeStabilityLengths() {
  CStavTvxElem* member = MemberOf(this);
  const int kind = member ? member->GetInt(CStavTvxElem::colKind) : 0;
  auto* geometry = member ? DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true)) : nullptr;
  if (kind < 5 || kind > 7 || !geometry || !(geometry->GetWebWidth() > 0)) {
    StoreFloat(FLT_MAX, colStability1);
    StoreFloat(FLT_MAX, colStability2);
    return 1;
  }
  const float b = geometry->GetWebWidth();
  const float ratio = geometry->GetSectionHeight() / b;
  const float root = std::cbrt(ratio);
  StoreFloat(ratio > 2.5f ? 0.0f : 50.0f * b / root, colStability1);
  StoreFloat(ratio > 3.5f ? 0.0f : 70.0f * b / root, colStability2);
  return 1;
}
