#include "programs/rcgirder/model/rcg_results.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/elements.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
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
  const char* name = GetRuntimeClass()->m_lpszClassName;
  for (int column = 0; column < ColumnCount(); ++column) {
    const RcgResultFormat f = RcgResultColumnFormat(name, column);
    AddFloatCol(dx, &m_values[column], column, {.flags = f.flags, .mask = f.mask, .format = f.format});
  }
}

namespace {
// The version that brought the shear and stress utilisations.
constexpr int kUtilisationVersion = RCG_VERSION_STRESS;

bool IsLaterColumn(const CRcgValuesRec& record, int column) {
  if (DynamicDowncast<CSkjaerKBResult>(&record)) return column == 8 || column == 9;
  if (DynamicDowncast<CRissKBResult>(&record)) return column == 14;
  return false;
}
}  // namespace

bool CRcgValuesRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  if (!DynamicDowncast<CSkjaerKBResult>(this) && !DynamicDowncast<CRissKBResult>(this)) return loadable;
  const int version = GetFileVersion();
  if (version >= kUtilisationVersion) return loadable && version <= RCG_DATA_VERSION;
  loadFlags |= 0x02;
  return loadable;
}

bool CRcgValuesRec::IsColumnStored(int column) {
  if (IsLaterColumn(*this, column) && GetFileVersion() < kUtilisationVersion) return false;
  return CTvxRecord::IsColumnStored(column);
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
  AddPtrCol(dx, &m_span, colSpan, 0);
  AddIntCol(dx, &m_number, colNumber,
            {.flags = 31, .format = "%i", .min = -1, .max = 100, .userMin = -1, .userMax = 100});
  AddFloatCol(dx, &m_distance, colDistance, {.format = "%.0f"});
  AddStringCol(dx, &m_name, colName, 1, 0, "A");
  AddBoolCol(dx, &m_include, colInclude, 1, 0, 1);
}

CStavTvxElem* CArmSnittRec::GetSpan() { return DynamicDowncast<CStavTvxElem>(GetPtr(colSpan)); }

CTvxRecord* CArmSnittRec::ResolvePointer(int column, int storedIndex) {
  if (column == colSpan) {
    CTvxRecordList* spans = TekGetRootList(this, TEK_LIST_MEMBERS);
    return spans && storedIndex >= 0 ? spans->GetRecord(storedIndex) : nullptr;
  }
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

void CArmSnittRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  if (restoring || IsBeingReplaced()) return;
  CTvxRecordList* list = GetParentList();
  const int index = list ? list->IndexOf(this) : 0;
  StoreString(std::string(1, static_cast<char>('A' + std::clamp(index, 0, 25))), colName);
}

namespace {

float PointPosition(CStavTvxElem* span, int number) {
  CTvxRecordList* points = span ? span->GetSections() : nullptr;
  CTvxRecord* point = points ? points->GetRecord(number) : nullptr;
  return point ? point->GetFloat(0) : 0.0f;
}

int PointCount(CStavTvxElem* span) {
  CTvxRecordList* points = span ? span->GetSections() : nullptr;
  return points ? points->GetCount() : 0;
}

}  // namespace

int CArmSnittRec::SnapDistance(float x) {
  CStavTvxElem* span = GetSpan();
  CTvxRecordList* points = span ? span->GetSections() : nullptr;
  if (!points || points->GetCount() == 0) return 0;
  int i = 0;
  float before = -1e19f;
  while (i + 1 < points->GetCount() && points->GetRecord(i)->GetFloat(0) <= x) {
    before = points->GetRecord(i)->GetFloat(0);
    ++i;
  }
  const float at = points->GetRecord(i)->GetFloat(0);
  const int number = std::fabs(before - x) < std::fabs(at - x) ? i - 1 : i;
  m_bAdjusting = true;
  StoreInt(number, colNumber);
  StoreFloat(PointPosition(span, number), colDistance);
  m_bAdjusting = false;
  return number;
}

bool CArmSnittRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  const bool before = (code & TVX_SET_VALIDATE_BEFORE) != 0;
  const bool after = (code & TVX_SET_VALIDATE_AFTER) != 0;
  if (m_bAdjusting) return CTvxRecord::OnFieldChanged(value, code, sender, column);
  if (before && column == colSpan) {
    auto* span = static_cast<CTvxRecord*>(value ? *static_cast<CTvxRecord**>(value) : nullptr);
    CTvxRecordList* spans = TekGetRootList(this, TEK_LIST_MEMBERS);
    if (span && (!spans || spans->IndexOf(span) < 0)) return false;
  }
  if (before && column == colNumber) {
    const int n = value ? *static_cast<int*>(value) : 0;
    if (!GetSpan() || n < -1 || n > PointCount(GetSpan())) return false;
  }
  // A name names one section of the drawing: a second "A" is refused with
  // "Dette navnet er allerede i bruk".
  if (before && column == colName && value && GetParentList() &&
      !GetParentList()->IsNameUnique(this, colName, *static_cast<std::string*>(value)))
    return false;
  if (after && !(code & TVX_SET_MORE_FOLLOW)) {
    m_bAdjusting = true;
    if (column == colSpan || column == colNumber) {
      CStavTvxElem* span = GetSpan();
      CTvxRecordList* spans = TekGetRootList(this, TEK_LIST_MEMBERS);
      int n = m_number;
      if (column == colNumber && span && spans) {
        // One step past either end of a span moves to its neighbour.
        const int index = spans->IndexOf(span);
        if (n >= PointCount(span) && index + 1 < spans->GetCount()) {
          span = DynamicDowncast<CStavTvxElem>(spans->GetRecord(index + 1));
          n = 0;
        } else if (n < 0 && index > 0) {
          span = DynamicDowncast<CStavTvxElem>(spans->GetRecord(index - 1));
          n = PointCount(span) - 1;
        }
        if (span != GetSpan()) StorePtr(span, colSpan);
      }
      n = std::clamp(n, 0, std::max(PointCount(span) - 1, 0));
      StoreInt(n, colNumber);
      StoreFloat(PointPosition(span, n), colDistance);
    }
    m_bAdjusting = false;
    // A distance from the drawing goes to the nearest section point; a
    // typed one stays as typed and is where the section is drawn.
    if (column == colDistance && (code & kSnapEdit)) SnapDistance(m_distance);
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

int CArmSnittRec::CheckState() {
  int state = 0;
  CTvxDocument* doc = GetDocument();
  if (!doc || !(doc->GetCalcState() & 0x200)) state |= 0x10;
  CStavTvxElem* span = GetSpan();
  if (!span)
    state |= 2;
  else if (PointCount(span) == 0)
    state |= 4;
  else if (m_number >= PointCount(span))
    state |= 8;
  return state;
}

CTvxTreeNodeLink* CArmSnittList::CreateTreeNode(CTvxChangeView* view) {
  CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CRcgSectionListNode");
  return node ? node : CTvxRecordList::CreateTreeNode(view);
}

bool CArmSnittList::CanInsert(int index) {
  CTvxRecordList* spans = GetOwnerRecord() ? TekGetRootList(GetOwnerRecord(), TEK_LIST_MEMBERS) : nullptr;
  CTvxDocument* doc = GetOwnerRecord() ? GetOwnerRecord()->GetDocument() : nullptr;
  if (!spans || spans->GetCount() == 0 || !doc || !(doc->GetCalcState() & 0x200)) return false;
  return CTvxRecordList::CanInsert(index);
}

namespace {

CStavTvxElem* MemberOf(CTvxRecord* record) { return DynamicDowncast<CStavTvxElem>(record->GetOwnerRecord()); }

// The interpolated zero point between two points of opposite moments; the
// later point when the moment did not change (no division by zero).
float ZeroBetween(float x0, float m0, float x1, float m1) {
  if (m1 == m0) return x1;
  return x0 - (x1 - x0) * m0 / (m1 - m0);
}

}  // namespace

float RcgNegativeMomentLength(const std::vector<std::pair<float, float>>& points, float spanLength) {
  float l0 = 0, start = -1, xPrev = 0, mPrev = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto [x, m] = points[i];
    const bool last = i + 1 == points.size();
    if (start < 0 && m < 0) {
      start = ZeroBetween(xPrev, mPrev, x, m);
    } else if (start >= 0 && (m > 0 || last)) {
      float end = ZeroBetween(xPrev, mPrev, x, m);
      // Still negative at the last point, the zero point of the last two
      // points lies beyond it: kept between that point and the span's end.
      if (m <= 0) end = std::clamp(end, x, std::max(x, spanLength));
      l0 = std::max(l0, end - start);
      start = -1;
    }
    xPrev = x;
    mPrev = m;
  }
  return l0;
}

void CKFlensKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CKFlensTvxRec::DescribeColumns(dx);
  for (int column = colEffectiveWidth; column <= colStability2; ++column)
    RedefineFloatCol(dx, column, {.mask = 0x40, .format = "%.0f"});
}

int CKFlensKBRec::ComputeEffectiveWidths() {
  CStavTvxElem* member = MemberOf(this);
  auto* tee = member ? DynamicDowncast<CBTBjeTGTvxRec>(member->FindSegmentAt(0, true)) : nullptr;
  if (!member || !tee || tee->GetInt(CTGeomTvxRec::colType) != BET_GEOM_TEE) {
    for (int column = colEffectiveWidth; column <= colRightWidth; ++column) StoreFloat(0.0f, column);
    return 1;
  }
  auto* run = DynamicDowncast<CStatBjelkTvxRec>(BeamGetRunRecord(member));
  const bool uls = run && run->HasUlsCombination(), sls = run && run->HasSlsCombination();
  if (!uls && !sls) {
    StoreFloat(0.0f, colEffectiveWidth);
    return 1;
  }
  const int envelope = uls ? TEK_EXTREME_ULS : TEK_EXTREME_SLS;
  std::vector<std::pair<float, float>> points;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections())) {
    CTExtrBDSnittRec* extreme = section->FindExtremeRecord(envelope);
    const float m = extreme && extreme->GetColInfo(5) ? extreme->GetFloat(5) : 0.0f;
    points.emplace_back(section->GetX(), TvxIsComputedResult(m) ? m : 0.0f);
  }
  const float l0 = RcgNegativeMomentLength(points, member->GetLength());
  auto part = [l0](float b) { return std::max(0.0f, std::min({0.2f * b + 0.1f * l0, 0.2f * l0, b})); };
  const float left = part(tee->GetFloat(CBTBjeTGTvxRec::colLeft));
  const float right = part(tee->GetFloat(CBTBjeTGTvxRec::colRight));
  StoreFloat(left + right, colEffectiveWidth);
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
  // The exponent as the rule is stored, not exactly one third.
  const float root = std::pow(ratio, 0.33333f);
  StoreFloat(ratio > 2.5f ? 0.0f : 50.0f * b / root, colStability1);
  StoreFloat(ratio > 3.5f ? 0.0f : 70.0f * b / root, colStability2);
  return 1;
}

void CForskyFeltKBetRec::DescribeColumns(CTvxDataExchange& dx) {
  CForskyFeltKBRec::DescribeColumns(dx);
  const TvxColumnOptions<float> shown{.flags = 0x40, .mask = 4, .format = "%.1f", .initial = FLT_MAX};
  AddFloatCol(dx, &m_shortMin, colShortMin, shown);
  AddFloatCol(dx, &m_shortPermanent, colShortPermanent, shown);
  AddFloatCol(dx, &m_shortMax, colShortMax, shown);
}

void CForskyFeltKBetRec::Reset() {
  CForskyFeltKBRec::Reset();
  m_shortMin = m_shortPermanent = m_shortMax = FLT_MAX;
}
