/*
 * Describes, loads and computes the records behind the concrete design's result views,
 * working-drawing sections and bending schedule. Value records take their formats from a table
 * keyed by class name. A drawing section keeps span, point number and distance in step: an edit is
 * checked first, then dependent columns are stored under a flag that stops them from being handled
 * again. Flange widths follow from the hogging length of the moment envelope. In a concrete model
 * a section point gets its curvatures from the section engine, gathers slopes and deflections by
 * kind, and is folded into the span's extremes after their reset.
 */
#include "programs/rcgirder/model/rcg_results.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/section.h"
#include "engine/concrete/section_rows.h"
#include "engine/statics/elements.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/input_names.h"
#include "engine/statics/beam_load_formulas.h"
#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "programs/rcgirder/model/rcg_ids.h"

// The class names are also the keys of the format table, so renaming a class here without its
// table entry would drop its columns to the default format.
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
  // The runtime class gives the name of the derived record, which lets this one method serve every
  // value record; ColumnCount is virtual for the same reason. The base class itself has 0 columns
  // and adds none.
  const char* name = GetRuntimeClass()->m_lpszClassName;
  for (int column = 0; column < ColumnCount(); ++column) {
    const RcgResultFormat f = RcgResultColumnFormat(name, column);
    AddFloatCol(dx, &m_values[column], column, {.flags = f.flags, .mask = f.mask, .format = f.format});
  }
}

namespace {
// The version that brought the shear and stress utilisations.
constexpr int kUtilisationVersion = RCG_VERSION_STRESS;

// These column numbers must stay in step with the record layouts: a column added in a later
// version needs its own test here, or older files would be read as if they held it.
bool IsLaterColumn(const CRcgValuesRec& record, int column) {
  if (DynamicDowncast<CSkjaerKBResult>(&record)) return column == 8 || column == 9;
  if (DynamicDowncast<CRissKBResult>(&record)) return column == 14;
  return false;
}
}  // namespace

// Only the shear and crack records have a version rule of their own; the others keep the base
// class's answer. From the utilisation version on, a file is accepted up to RCG_DATA_VERSION. An
// older one gets flag 0x02 added and keeps the base answer, while IsColumnStored leaves out the
// columns it lacks.
bool CRcgValuesRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  if (!DynamicDowncast<CSkjaerKBResult>(this) && !DynamicDowncast<CRissKBResult>(this)) return loadable;
  const int version = GetFileVersion();
  if (version >= kUtilisationVersion) return loadable && version <= RCG_DATA_VERSION;
  loadFlags |= 0x02;
  return loadable;
}

// Answering true for a column that an older file does not hold would shift the reading of what
// follows it.
bool CRcgValuesRec::IsColumnStored(int column) {
  if (IsLaterColumn(*this, column) && GetFileVersion() < kUtilisationVersion) return false;
  return CTvxRecord::IsColumnStored(column);
}

void CKMengdeKBRec::Clear() {
  for (int column = 0; column < ColumnCount(); ++column) StoreFloat(0.0f, column);
}

// A column outside 0 to 4 is ignored. Sums build on the present value, so Clear has to come before
// a new round of additions.
void CKMengdeKBRec::AddTo(float value, int column) {
  if (column >= 0 && column < ColumnCount()) StoreFloat(m_values[column] + value, column);
}

namespace {
// The bending-schedule settings dialog names its shape choices by their
// group boxes and its values by their labels.
enum : UINT {
  IDS_SCHEDULE_SETTINGS = 23176,
  IDS_SCHEDULE_STIRRUPS = 23177,
  IDS_SCHEDULE_MAIN = 23178,
  IDS_SCHEDULE_HAIRPINS = 23179,
  IDS_SCHEDULE_LIMIT = 23180,
  IDS_SCHEDULE_WIDTH = 23181
};
const TvxInputNames kScheduleNames(RUNTIME_CLASS(CBoyeListeKonvRec), IDS_SCHEDULE_SETTINGS,
                                   {{CBoyeListeKonvRec::colStirrupShape, IDS_SCHEDULE_STIRRUPS},
                                    {CBoyeListeKonvRec::colMainShape, IDS_SCHEDULE_MAIN},
                                    {CBoyeListeKonvRec::colHairpinShape, IDS_SCHEDULE_HAIRPINS},
                                    {CBoyeListeKonvRec::colLimit, IDS_SCHEDULE_LIMIT},
                                    {CBoyeListeKonvRec::colSlabWidth, IDS_SCHEDULE_WIDTH}});
}  // namespace

void CBoyeListeKonvRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // The initial values given here repeat the member initialisers in the class; change both
  // together.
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
  // The range starts at -1 so that a step before the first point gets through to OnFieldChanged,
  // which turns it into the last point of the span before.
  AddIntCol(dx, &m_number, colNumber,
            {.flags = 31, .format = "%i", .min = -1, .max = 100, .userMin = -1, .userMax = 100});
  AddFloatCol(dx, &m_distance, colDistance, {.format = "%.0f"});
  AddStringCol(dx, &m_name, colName, 1, 0, "A");
  AddBoolCol(dx, &m_include, colInclude, 1, 0, 1);
}

CStavTvxElem* CArmSnittRec::GetSpan() { return DynamicDowncast<CStavTvxElem>(GetPtr(colSpan)); }

// The span is stored as its index in the root's member list. A negative index means no span and
// resolves to null.
CTvxRecord* CArmSnittRec::ResolvePointer(int column, int storedIndex) {
  if (column == colSpan) {
    CTvxRecordList* spans = TekGetRootList(this, TEK_LIST_MEMBERS);
    return spans && storedIndex >= 0 ? spans->GetRecord(storedIndex) : nullptr;
  }
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

void CArmSnittRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  // A restored or replaced section keeps the name it had; naming it by its place again would
  // overwrite a name the user typed.
  if (restoring || IsBeingReplaced()) return;
  CTvxRecordList* list = GetParentList();
  const int index = list ? list->IndexOf(this) : 0;
  // Index 2 gives "C". The clamp keeps the result within the letters A to Z, also when the index
  // is -1 because the list does not hold the record.
  StoreString(std::string(1, static_cast<char>('A' + std::clamp(index, 0, 25))), colName);
}

namespace {

// A missing span, list or point gives position 0, so callers need no null tests of their own.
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

// The loop stops at the first point beyond x or at the last point, with the point before it in
// `before`. With points at 0, 500 and 1000, x = 700 stops at 1000; 500 is 200 away against 300, so
// the number is 1. At x = 750 the distances are equal and the strict comparison keeps point 2. The
// points must ascend.
int CArmSnittRec::SnapDistance(float x) {
  CStavTvxElem* span = GetSpan();
  CTvxRecordList* points = span ? span->GetSections() : nullptr;
  if (!points || points->GetCount() == 0) return 0;
  int i = 0;
  // So far to the left that it loses every comparison: when x lies before the first point, i stays
  // 0 and i - 1 is not chosen.
  float before = -1e19f;
  while (i + 1 < points->GetCount() && points->GetRecord(i)->GetFloat(0) <= x) {
    before = points->GetRecord(i)->GetFloat(0);
    ++i;
  }
  const float at = points->GetRecord(i)->GetFloat(0);
  const int number = std::fabs(before - x) < std::fabs(at - x) ? i - 1 : i;
  // While the flag is set, OnFieldChanged passes changes straight to the base class, so these two
  // stores neither step to another span nor snap again.
  m_bAdjusting = true;
  StoreInt(number, colNumber);
  StoreFloat(PointPosition(span, number), colDistance);
  m_bAdjusting = false;
  return number;
}

// Works in two phases. Before a change it refuses values that do not fit, returning false without
// reaching the base class; after it, the columns that depend on the changed one are brought into
// line.
bool CArmSnittRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  const bool before = (code & TVX_SET_VALIDATE_BEFORE) != 0;
  const bool after = (code & TVX_SET_VALIDATE_AFTER) != 0;
  if (m_bAdjusting) return CTvxRecord::OnFieldChanged(value, code, sender, column);
  if (before && column == colSpan) {
    // The value points to the record pointer, hence the double indirection. Clearing the span is
    // allowed; a span must be in the root's member list, since that is where ResolvePointer finds
    // it again.
    auto* span = static_cast<CTvxRecord*>(value ? *static_cast<CTvxRecord**>(value) : nullptr);
    CTvxRecordList* spans = TekGetRootList(this, TEK_LIST_MEMBERS);
    if (span && (!spans || spans->IndexOf(span) < 0)) return false;
  }
  if (before && column == colNumber) {
    // Numbers one past either end are let through on purpose, because the phase after the change
    // turns them into a step to the neighbouring span. With 11 points, -1 and 11 pass while 12 is
    // refused.
    const int n = value ? *static_cast<int*>(value) : 0;
    if (!GetSpan() || n < -1 || n > PointCount(GetSpan())) return false;
  }
  // A name names one section of the drawing: a second "A" is refused with
  // "Dette navnet er allerede i bruk".
  if (before && column == colName && value && GetParentList() &&
      !GetParentList()->IsNameUnique(this, colName, *static_cast<std::string*>(value)))
    return false;
  // A change flagged TVX_SET_MORE_FOLLOW is not followed up here, so the span and number of a
  // combined edit are not adjusted against half-changed values.
  if (after && !(code & TVX_SET_MORE_FOLLOW)) {
    m_bAdjusting = true;
    if (column == colSpan || column == colNumber) {
      CStavTvxElem* span = GetSpan();
      CTvxRecordList* spans = TekGetRootList(this, TEK_LIST_MEMBERS);
      int n = m_number;
      if (column == colNumber && span && spans) {
        // One step past either end of a span moves to its neighbour.
        const int index = spans->IndexOf(span);
        // With 11 points in the span, 11 becomes point 0 of the next span, and -1 becomes the last
        // point of the previous one. At the outer ends of the beam there is no neighbour and n is
        // left for the clamp below.
        if (n >= PointCount(span) && index + 1 < spans->GetCount()) {
          span = DynamicDowncast<CStavTvxElem>(spans->GetRecord(index + 1));
          n = 0;
        } else if (n < 0 && index > 0) {
          span = DynamicDowncast<CStavTvxElem>(spans->GetRecord(index - 1));
          n = PointCount(span) - 1;
        }
        // Stored while m_bAdjusting is set; otherwise the span change would be handled as an edit
        // of its own.
        if (span != GetSpan()) StorePtr(span, colSpan);
      }
      // At the beam's outer ends this brings -1 back to 0 and a number past the end back to the
      // last point. It also fits the old number into a newly chosen span with fewer points. The
      // inner max keeps the upper bound from falling below the lower one when there are no points.
      n = std::clamp(n, 0, std::max(PointCount(span) - 1, 0));
      StoreInt(n, colNumber);
      // The distance follows the number, so a distance typed earlier is replaced once the span or
      // number changes.
      StoreFloat(PointPosition(span, n), colDistance);
    }
    m_bAdjusting = false;
    // A distance from the drawing goes to the nearest section point; a
    // typed one stays as typed and is where the section is drawn.
    if (column == colDistance && (code & kSnapEdit)) SnapDistance(m_distance);
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

// The span conditions exclude each other and are tested in this order, because a null span also
// has 0 points and would otherwise report 4. The bit 0x10 is added independently: a number beyond
// the points in a beam without placed reinforcement gives 0x10 + 8 = 0x18.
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

// A list without an owner record or a document refuses too, since neither the spans nor the
// calculation state can then be read.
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
  // From 20 at x = 1000 to -30 at x = 2000 the zero point is 1000 - 1000 * 20 / (-50) = 1400. The
  // formula does not require opposite signs: with equal signs it extrapolates outside the two
  // points, which the caller has to limit.
  if (m1 == m0) return x1;
  return x0 - (x1 - x0) * m0 / (m1 - m0);
}

// A span with a free end (the other end carries it).
bool IsCantilever(CStavTvxElem* member) {
  // With a node missing the member is not taken as a cantilever, and its width is then found from
  // its moments.
  if (!member->GetStartNode() || !member->GetEndNode()) return false;
  const int code = member->GetSupportCode();
  return !BeamStartSupported(code) || !BeamEndSupported(code);
}

// The span beside a cantilever: the member supported at both ends that
// shares the cantilever's supported node; null when there is none (a
// cantilever from a clamped end alone).
CStavTvxElem* SpanBeside(CStavTvxElem* cantilever) {
  // Exactly one end of a cantilever between two nodes may carry it; the neighbour is sought at
  // that end's node.
  CKnuteTvxElem* support =
      BeamStartSupported(cantilever->GetSupportCode()) ? cantilever->GetStartNode() : cantilever->GetEndNode();
  CTvxRecordList* members = TekGetRootList(cantilever, TEK_LIST_MEMBERS);
  if (!support || !members) return nullptr;
  for (CStavTvxElem* member : TvxRecordsOf<CStavTvxElem>(members)) {
    // Other cantilevers at the same support are passed over, as they are not the span l2 of the
    // rule. The first match in list order is taken.
    if (member == cantilever || IsCantilever(member)) continue;
    if (member->GetStartNode() == support || member->GetEndNode() == support) return member;
  }
  return nullptr;
}

}  // namespace

// A start of -1 means that no stretch is open, which works because positions are not negative.
// Moments 20, -30, -10 and 30 at 1000, 2000, 3000 and 4000 open a stretch at 1400 and close it at
// 3250, giving 1850. A moment of exactly 0 inside a stretch does not close it.
float RcgNegativeMomentLength(const std::vector<std::pair<float, float>>& points, float spanLength) {
  float l0 = 0, start = -1, xPrev = 0, mPrev = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto [x, m] = points[i];
    const bool last = i + 1 == points.size();
    if (start < 0 && m < 0) {
      start = ZeroBetween(xPrev, mPrev, x, m);
    } else if (start >= 0 && (m > 0 || last)) {
      // With -30 at 5000 and -10 at 6000 as the last points the line reaches zero at 6500; a span
      // length of 6200 limits the end to 6200. If the moment grows more negative instead, the zero
      // point lies behind and the end becomes the last point.
      float end = ZeroBetween(xPrev, mPrev, x, m);
      // Still negative at the last point, the zero point of the last two
      // points lies beyond it: kept between that point and the span's end.
      if (m <= 0) end = std::clamp(end, x, std::max(x, spanLength));
      // Stretches are compared, not added: with hogging at both supports the longer one counts.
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
  // The loop relies on the width and stability columns being numbered consecutively. Mask 0x40
  // makes them valid with the capacity checks.
  for (int column = colEffectiveWidth; column <= colStability2; ++column)
    RedefineFloatCol(dx, column, {.mask = 0x40, .format = "%.0f"});
}

int CKFlensKBRec::ComputeEffectiveWidths() {
  CStavTvxElem* member = MemberOf(this);
  // The geometry at position 0 stands for the whole member; a change of section further along is
  // not looked at.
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
  // The ultimate envelope is preferred, and the serviceability one serves when it is all there is.
  const int envelope = uls ? TEK_EXTREME_ULS : TEK_EXTREME_SLS;
  std::vector<std::pair<float, float>> points;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections())) {
    CTExtrBDSnittRec* extreme = section->FindExtremeRecord(envelope);
    // A section without the extreme record, without column 5 or without a computed value counts as
    // moment 0; a placeholder number would otherwise enter the interpolation of the zero points.
    const float m = extreme && extreme->GetColInfo(5) ? extreme->GetFloat(5) : 0.0f;
    points.emplace_back(section->GetX(), TvxIsComputedResult(m) ? m : 0.0f);
  }
  // A cantilever's moment hogs all along, so it has no stretch of negative
  // moment to measure, which would leave it the web alone: its hogging zone
  // runs on over the support into the span beside it, which EN 1992-1-1
  // Figure 5.2 takes as 0.15 l2 + l3.
  float l0 = 0;
  if (IsCantilever(member)) {
    CStavTvxElem* beside = SpanBeside(member);
    // A cantilever of 2000 beside a span of 6000 gets 0.15 * 6000 + 2000 = 2900.
    l0 = 0.15f * (beside ? beside->GetLength() : 0.0f) + member->GetLength();
  } else {
    l0 = RcgNegativeMomentLength(points, member->GetLength());
  }
  // For an overhang of 800 and l0 = 2900 the limits are 160 + 290 = 450, 580 and 800, so 450
  // counts. With l0 = 0 the second limit is 0 and no flange is included. The outer max keeps a
  // negative overhang from giving a negative width.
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
  // The web width is tested as "not greater than 0" so that a NaN is turned away as well; the
  // divisions by b below depend on it.
  if (kind < 5 || kind > 7 || !geometry || !(geometry->GetWebWidth() > 0)) {
    StoreFloat(FLT_MAX, colStability1);
    StoreFloat(FLT_MAX, colStability2);
    return 1;
  }
  const float b = geometry->GetWebWidth();
  const float ratio = geometry->GetSectionHeight() / b;
  // The exponent as the rule is stored, not exactly one third.
  const float root = std::pow(ratio, 0.33333f);
  // With b = 200 and h = 400 the ratio is 2 and the root about 1.26, which gives roughly 7940 and
  // 11110. A ratio of 3 gives 0 here but still a length in the next column.
  StoreFloat(ratio > 2.5f ? 0.0f : 50.0f * b / root, colStability1);
  StoreFloat(ratio > 3.5f ? 0.0f : 70.0f * b / root, colStability2);
  return 1;
}

void CForskyFeltKBetRec::DescribeColumns(CTvxDataExchange& dx) {
  CForskyFeltKBRec::DescribeColumns(dx);
  // Flag 0x40 shows the stored values with the opposite sign, which is why Fold takes its extremes
  // the other way round.
  const TvxColumnOptions<float> shown{.flags = 0x40, .mask = 4, .format = "%.1f", .initial = FLT_MAX};
  AddFloatCol(dx, &m_shortMin, colShortMin, shown);
  AddFloatCol(dx, &m_shortPermanent, colShortPermanent, shown);
  AddFloatCol(dx, &m_shortMax, colShortMax, shown);
}

// Each start value loses against the first section folded in. Without this call the initial
// FLT_MAX of m_shortMin would survive every max in Fold.
void CForskyFeltKBetRec::Reset() {
  m_shortMin = -1e20f;
  m_shortPermanent = m_shortMax = 1e20f;
  CForskyFeltKBRec::Reset();
}

// The names follow the negated display: m_shortMin takes the largest stored value and m_shortMax
// the smallest. Stored values of -12 and 3 leave 3 and -12, shown as -3 and 12. Both extremes
// enter both comparisons because either of them may be the larger at a given section.
void CForskyFeltKBetRec::Fold(CGenForskyRec* section) {
  if (auto* record = DynamicDowncast<CTverrForskyKBetRec>(section)) {
    const float w1 = record->GetValue(RCG_DEFL_SHORT_MAX);
    const float w2 = record->GetValue(RCG_DEFL_SHORT_PERMANENT);
    const float w3 = record->GetValue(RCG_DEFL_SHORT_MIN);
    m_shortMin = std::max({m_shortMin, w1, w3});
    m_shortPermanent = std::min(m_shortPermanent, w2);
    m_shortMax = std::min({m_shortMax, w1, w3});
  }
  CForskyFeltKBRec::Fold(section);
}

// ---------------------------------------------------------------------------
// CTverrForskyKBetRec

void CTverrForskyKBetRec::DescribeColumns(CTvxDataExchange& dx) {
  CTverrForskyKBRec::DescribeColumns(dx);
  // Column 10 + i belongs to m_short[i], in threes of curvature, slope and deflection. The other
  // methods rely on this offset.
  for (int i = 0; i < 9; ++i) AddFloatCol(dx, &m_short[i], colShortCurvature1 + i, {.mask = 4});
}

// AddValue adds to what is there, so slopes and deflections must be zeroed before a new summation.
// The curvatures are kept as ComputeCurvaturesFrom left them.
void CTverrForskyKBetRec::Reset() {
  for (int column :
       {colShortDeflection1, colShortDeflection2, colShortDeflection3, colShortSlope1, colShortSlope2, colShortSlope3})
    m_short[column - colShortCurvature1] = 0.0f;
  CTverrForskyKBRec::Reset();
}

namespace {

// The column of a short-term kind (4-6, -4 to -6, 260-262), the swap
// exchanging the two extremes; -1 for another kind.
int ShortTermColumn(int kind, bool swapped) {
  using R = CTverrForskyKBetRec;
  // The permanent kinds 5, -5 and 261 have no counterpart and give the same column whether swapped
  // or not; GetValue uses that to recognise them.
  switch (kind) {
    case 4: return swapped ? R::colShortDeflection3 : R::colShortDeflection1;
    case 5: return R::colShortDeflection2;
    case 6: return swapped ? R::colShortDeflection1 : R::colShortDeflection3;
    case -4: return swapped ? R::colShortSlope3 : R::colShortSlope1;
    case -5: return R::colShortSlope2;
    case -6: return swapped ? R::colShortSlope1 : R::colShortSlope3;
    case 260: return swapped ? R::colShortCurvature3 : R::colShortCurvature1;
    case 261: return R::colShortCurvature2;
    case 262: return swapped ? R::colShortCurvature1 : R::colShortCurvature3;
    default: return -1;
  }
}

// The long-term and short-term moments (N mm) of the section's crack row of
// a combination and extreme (column 1: 0 or 1).
bool CrackRowMoments(CTvxTverrElem* section, CTvxRecord* combination, int extreme, float& longTerm, float& shortTerm) {
  // The slot may be absent, or present with no list in it; both count as no crack row and leave
  // the two moments untouched.
  CTvxRecordList** slot = section->GetListSlot(TEK_LIST_CRACK);
  if (!slot || !*slot) return false;
  for (CTvxRecord* record : (*slot)->Records()) {
    auto* row = DynamicDowncast<CTRisBDSnittRec>(record);
    // A row matches by the identity of its combination record, not by its name or number.
    if (!row || row->GetPtr(CTRisBDSnittRec::colCombination) != combination || row->m_kind != extreme) continue;
    longTerm = row->m_longTerm * 1e6f;
    shortTerm = row->m_shortTerm * 1e6f;
    return true;
  }
  return false;
}

}  // namespace

// Fills three long-term and three short-term curvatures for the record's combination and returns
// the first long-term one. A statics model or a section that is not a concrete one is left to the
// base class. The code is 0 on success, the engine's status after a failure, and 1 when there is
// nothing to compute from.
float CTverrForskyKBetRec::ComputeCurvaturesFrom(CTvxTverrElem* section, CTKombSnittRec* forces, bool cantilever,
                                                 float modulus, int& code) {
  CStatBjelkTvxRec* run = BeamGetRunRecord(section);
  auto* concrete = DynamicDowncast<CBDekBjeTverr>(section);
  if (!run || run->GetModelType() == BEAM_MODEL_STATICS || !concrete)
    return CTverrForskyKBRec::ComputeCurvaturesFrom(section, forces, cantilever, modulus, code);
  code = 1;
  CTvxRecord* combination = GetPtr(0);
  float aLong = 0, aShort = 0, bLong = 0, bShort = 0;
  const bool hasA = CrackRowMoments(section, combination, 0, aLong, aShort);
  const bool hasB = CrackRowMoments(section, combination, 1, bLong, bShort);
  if (!hasA && !hasB) return 0.0f;
  // With a single crack row both extremes use its moments, so the two extreme curvatures come out
  // alike.
  if (!hasB) bLong = aLong, bShort = aShort;
  if (!hasA) aLong = bLong, aShort = bShort;
  concrete->SelectReinforcementSet(BET_SET_PROVIDED);
  // Lives until the method returns and so spans all the curvature calls below.
  const CBDekBjeTverr::LayerHold hold(*concrete);
  int status = 0;
  // One curvature into `target`; false when the engine failed.
  auto curvature = [&](float m1, float m2, bool longTerm, float& target) {
    // The target is written only on success, so a failed call leaves the earlier curvature in
    // place.
    int handled = 0;
    const float kappa = concrete->ComputeCurvature(m1, m2, longTerm, handled, status);
    if (status) return false;
    target = kappa;
    return true;
  };
  // The long-term state of an extreme; a state the engine cannot split into
  // its long-term and short-term parts, but lets the run go on, is taken
  // whole as long-term.
  auto longTermOf = [&](float m1, float m2, float& target) {
    int handled = 0;
    const float kappa = concrete->ComputeCurvature(m1, m2, true, handled, status);
    if (!status) {
      target = kappa;
      return true;
    }
    // A failure with `handled` still 0 is final; otherwise the whole moment m1 + m2 is tried once
    // more as long-term.
    return handled && curvature(m1 + m2, 0.0f, true, target);
  };
  // The chain stops at the first failure, so the status still belongs to the call that failed.
  // Short-term curvatures take the full moment in one part: 60 long-term and 25 short-term enter
  // as 85 and 0. The permanent state uses the long-term moment of extreme 1 alone.
  const bool done = longTermOf(aLong, aShort, m_curvature1) &&
                    curvature(aLong + aShort, 0.0f, false, m_short[colShortCurvature1 - colShortCurvature1]) &&
                    longTermOf(bLong, bShort, m_curvature3) &&
                    curvature(bLong + bShort, 0.0f, false, m_short[colShortCurvature3 - colShortCurvature1]) &&
                    curvature(bLong, 0.0f, true, m_curvature2) &&
                    curvature(bLong, 0.0f, false, m_short[colShortCurvature2 - colShortCurvature1]);
  if (!done) {
    code = status ? status : 1;
    return 0.0f;
  }
  code = 0;
  return m_curvature1;
}

int CTverrForskyKBetRec::AddValue(float value, int kind) {
  // Curvature kinds 260 to 262 are not summed here and go to the base class. Kind -5 maps to
  // column 14 and so adds to m_short[4].
  if (kind == 4 || kind == 5 || kind == 6 || kind == -4 || kind == -5 || kind == -6) {
    m_short[ShortTermColumn(kind, false) - colShortCurvature1] += value;
    return 1;
  }
  return CTverrForskyKBRec::AddValue(value, kind);
}

float CTverrForskyKBetRec::GetValue(int kind, int* flag) {
  // Kind 4 reads column 12 and sets the flag to 18, the opposite extreme. Kind 5 has no opposite
  // and leaves the caller's flag as it was. Kinds without a short-term column are answered by the
  // base class.
  const int column = ShortTermColumn(kind, false);
  if (column < 0) return CTverrForskyKBRec::GetValue(kind, flag);
  // As the statics' kinds do, the flag answers the column of the other extreme.
  if (const int swapped = ShortTermColumn(kind, true); flag && swapped != column) *flag = swapped;
  return m_short[column - colShortCurvature1];
}
