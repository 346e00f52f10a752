/*
 * Holds the bars and stirrup regions entered along a concrete beam and carries them into its
 * cross-sections. A change to a record adjusts its dependent columns and, with automatic
 * recalculation on, asks the root to recalculate. The lists' PlaceInSections clears the members'
 * inputs and lets each record write itself to them again. Bar positions run along the whole beam,
 * while a stirrup region belongs to one span and counts from that span's start. The lists also
 * assign rows to bars, check that the stirrups cover the beam, and copy and paste their rows.
 */
#include "programs/rcgirder/model/rcg_reinforcement.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "framework/records/document.h"
#include "framework/records/input_names.h"
#include "framework/records/undo.h"
#include "platform/core/services.h"
#include "programs/rcgirder/model/rcg_clipboard.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_root.h"

TVX_IMPLEMENT_SERIAL(CKLArmSKBRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKLArmSKBListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CKLArmSKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_SERIAL(CKLArmBKBRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKLArmBKBListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CKLArmBKBInfo, CTvxSpreadInfo)

namespace {
// The farthest position along a beam a bar or stirrup record takes (mm).
constexpr float kRcgMaxPosition = 1e6f;

// Each face's bars are one class in three lists: the form of each list (its
// title in the tree) names the columns by the grid's headings.
enum : UINT {
  IDS_BOTTOM_BARS = 23150,
  IDS_TOP_BARS = 23151,
  IDS_FLANGE_BARS = 23152,
  IDS_STIRRUPS = 23153,
  IDS_HEAD_BOTTOM_DIAMETER = 23154,
  IDS_HEAD_BOTTOM_COUNT = 23155,
  IDS_HEAD_BOTTOM_SPACING = 23156,
  IDS_HEAD_TOP_DIAMETER = 23157,
  IDS_HEAD_TOP_COUNT = 23158,
  IDS_HEAD_TOP_SPACING = 23159,
  IDS_HEAD_FLANGE_DIAMETER = 23160,
  IDS_HEAD_FLANGE_COUNT = 23161,
  IDS_HEAD_COVER = 23162,
  IDS_HEAD_X1 = 23163,
  IDS_HEAD_X2 = 23164,
  IDS_HEAD_X3 = 23165,
  IDS_HEAD_F1 = 23166,
  IDS_HEAD_F2 = 23167,
  IDS_HEAD_DIAMETER = 23168,
  IDS_HEAD_LEGS = 23169,
  IDS_HEAD_SPACING = 23170,
  IDS_HEAD_STIRRUP_X1 = 23171,
  IDS_HEAD_STIRRUP_X2 = 23172,
};

// One face's form: its own headings of the diameter, count and spacing (a
// beam's form shows the count, a slab's the spacing), the rest alike.
void RegisterFaceNames(int listId, UINT place, UINT diameter, UINT count, UINT spacing) {
  const TvxInputLabel labels[] = {
      {CKLArmSKBRec::colDiameter, diameter},       {CKLArmSKBRec::colCount, count},
      {CKLArmSKBRec::colLevel, IDS_HEAD_COVER},    {CKLArmSKBRec::colStart, IDS_HEAD_X1},
      {CKLArmSKBRec::colEnd, IDS_HEAD_X2},         {CKLArmSKBRec::colLength, IDS_HEAD_X3},
      {CKLArmSKBRec::colStartFactor, IDS_HEAD_F1}, {CKLArmSKBRec::colEndFactor, IDS_HEAD_F2},
      {CKLArmSKBRec::colSpacing, spacing},
  };
  // The flange's form has no spacing column (the last).
  const size_t shown = spacing ? std::size(labels) : std::size(labels) - 1;
  // A spacing heading of 0 cuts off the last label, so 8 of the 9 are registered; a label added
  // after the spacing would be cut in its place.
  TvxRegisterListInputNames(RUNTIME_CLASS(CKLArmSKBRec), RUNTIME_CLASS(CBetBjelkeTvxRec), listId, place,
                            std::span<const TvxInputLabel>(labels, shown));
}

// Registration happens in the constructor of a static object, so the forms are named without any
// explicit call.
const struct BarNames {
  BarNames() {
    RegisterFaceNames(RCG_LIST_BOTTOM_BARS, IDS_BOTTOM_BARS, IDS_HEAD_BOTTOM_DIAMETER, IDS_HEAD_BOTTOM_COUNT,
                      IDS_HEAD_BOTTOM_SPACING);
    RegisterFaceNames(RCG_LIST_TOP_BARS, IDS_TOP_BARS, IDS_HEAD_TOP_DIAMETER, IDS_HEAD_TOP_COUNT, IDS_HEAD_TOP_SPACING);
    RegisterFaceNames(RCG_LIST_FLANGE_BARS, IDS_FLANGE_BARS, IDS_HEAD_FLANGE_DIAMETER, IDS_HEAD_FLANGE_COUNT, 0);
  }
} kBarNames;
const TvxInputNames kStirrupNames(RUNTIME_CLASS(CKLArmBKBRec), IDS_STIRRUPS,
                                  {{CKLArmBKBRec::colDiameter, IDS_HEAD_DIAMETER},
                                   {CKLArmBKBRec::colLegs, IDS_HEAD_LEGS},
                                   {CKLArmBKBRec::colSpacing, IDS_HEAD_SPACING},
                                   {CKLArmBKBRec::colCover, IDS_HEAD_COVER},
                                   {CKLArmBKBRec::colStart, IDS_HEAD_STIRRUP_X1},
                                   {CKLArmBKBRec::colEnd, IDS_HEAD_STIRRUP_X2}});

constexpr float kPi = 3.14159265358979f;
constexpr float kSteelDensity = 7.85e-6f;  // kg/mm3
constexpr UINT IDS_STIRRUPS_REPAIR = 4240;
constexpr UINT IDS_STIRRUPS_MISSING = 4241;
// Positions along the beam (mm) that differ by no more than this count as meeting.
constexpr float kCoverageTolerance = 1.0f;
constexpr float kEverywhere = 1e19f;  // a range along the beam that holds every section point

// Null when there is no run, the material is not a concrete one or it has no general data;
// GeneralValue turns that null into its fallback.
CTvxRecord* GeneralData(CTvxRecord* record) {
  CStatBjelkTvxRec* run = BeamGetRunRecord(record);
  auto* material = run ? DynamicDowncast<CBMatTvxRec>(run->GetMaterial()) : nullptr;
  return material ? material->GetReinforcementData() : nullptr;
}

// The column is looked up first because the record's class may lack it: the flange columns belong
// to CKGenArmBjeTvxRec.
float GeneralValue(CTvxRecord* general, int column, float fallback) {
  return general && general->GetColInfo(column) ? general->GetFloat(column) : fallback;
}

// Kind 2 is treated as a slab, whose bars are given by spacing instead of count. A record without
// a run gives 0 and so counts as a beam.
int ModelKindOf(CTvxRecord* record) {
  CStatBjelkTvxRec* run = record ? BeamGetRunRecord(record) : nullptr;
  return run ? run->GetModelType() : 0;
}

float SectionHeight(CTGeomTvxRec* geometry) { return RcgSectionHeight(geometry); }
float TopOffset(CStavTvxElem* span) { return RcgTopOffset(span); }

CTvxRecordList* ListOf(CTvxRecord* record, int listId) {
  CTvxRecordList** slot = record->GetListSlot(listId);
  return slot ? *slot : nullptr;
}

CBetBjelkeTvxRec* RootOf(CTvxRecord* record) {
  return record ? CBetBjelkeTvxRec::FromObject(TekGetRunRecord(record)) : nullptr;
}

void MarkChanged(CTvxRecord* record) {
  if (CBetBjelkeTvxRec* root = RootOf(record)) root->SetReinforcementChanged(true);
}

bool IsBefore(DWORD code) { return (code & TVX_SET_VALIDATE_BEFORE) != 0; }
bool IsAfter(DWORD code) { return (code & TVX_SET_VALIDATE_AFTER) != 0; }

}  // namespace

// 0 for null or for a geometry that is not concrete; a caller that derives a level from the height
// must test for it.
float RcgSectionHeight(CTGeomTvxRec* geometry) {
  auto* concrete = DynamicDowncast<CBetTGTvxRec>(geometry);
  return concrete ? concrete->GetSectionHeight() : 0.0f;
}

// How far the span's top lies below the line that bar levels are measured from; 0 when the span
// has no statics object of the expected class.
float RcgTopOffset(CStavTvxElem* span) {
  auto* statics = span ? DynamicDowncast<CStatikkStavKB>(span->GetStatikkObject()) : nullptr;
  return statics ? statics->GetFloat(CStatikkStavKB::colValue) : 0.0f;
}

// The number of gaps rounded to the nearest, plus one bar: 1000 / 300 = 3.33 gives 4 bars, 1000 /
// 150 = 6.67 gives 8. A spacing of 0 or less gives none.
int RcgBarsAcrossWidth(float width, float spacing) {
  return spacing > 0 ? static_cast<int>(width / spacing + 1.5f) : 0;
}

// Two bars share a hairpin and an odd bar gets one of its own: 5 bars need 3.
int RcgHorizontalHairpins(int bars) { return bars > 0 ? (bars + 1) / 2 : 0; }

// The cover is taken off on both sides: a web of 300 by 500 with cover 35 gives 230 by 430.
RcgStirrupSize RcgStirrupOuterSize(float webWidth, float height, float cover) {
  return {webWidth - 2 * cover, height - 2 * cover};
}

// ---------------------------------------------------------------------------
// Tension bars

void CKLArmSKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddFloatCol(dx, &m_diameter, colDiameter,
              {.flags = 26, .format = "%.1f", .initial = 12, .min = 1, .userMin = 3, .userMax = 40});
  AddIntCol(dx, &m_count, colCount, {.flags = 27, .format = "%i", .min = 1, .userMin = 1, .userMax = 20});
  AddFloatCol(dx, &m_level, colLevel, {.flags = 24, .format = "%.0f", .userMin = -1000, .userMax = 1000});
  AddFloatCol(dx, &m_spacing, colSpacing, {.flags = 27, .format = "%.0f", .min = 10, .userMin = 50, .userMax = 1000});
  // A start lies anywhere along the beam, however long: the input check
  // holds the open side of a column to a multiple of its user limits.
  AddFloatCol(dx, &m_start, colStart, {.flags = 24, .format = "%.0f", .userMin = -500, .userMax = kRcgMaxPosition});
  AddFloatCol(dx, &m_end, colEnd, {.flags = 8, .format = "%.0f"});
  AddFloatCol(dx, &m_length, colLength, {.flags = 26, .format = "%.0f", .min = 50, .userMin = 100, .userMax = 15000});
  AddFloatCol(dx, &m_startFactor, colStartFactor, {.flags = 31, .format = "%.2f", .max = 1, .userMax = 1});
  AddFloatCol(dx, &m_endFactor, colEndFactor, {.flags = 31, .format = "%.2f", .max = 1, .userMax = 1});
  // Row -1 means that no row has been assigned yet; OnFieldChanged and AssignRow test for it.
  AddIntCol(dx, &m_row, colRow, {.flags = 11, .format = "%i", .initial = -1, .min = -1, .userMin = -1});
  AddPtrCol(dx, &m_link, colLink, 0);
}

CTvxRecord* CKLArmSKBRec::ResolvePointer(int column, int storedIndex) {
  // The drawing's link is made again by the drawing.
  if (column == colLink) return nullptr;
  return CTvxElemData::ResolvePointer(column, storedIndex);
}

int CKLArmSKBRec::GetKeptCalcState(int column) {
  // The row and the link are never written to the members, unlike the diameter, count, level and
  // extent, so they are answered apart.
  return column == colRow || column == colLink ? 0xFFFF : RCG_KEPT_BY_REINFORCEMENT;
}

// The face belongs to the list, as one class serves bottom, top and flange bars. A record outside
// such a list keeps the flags it has.
void CKLArmSKBRec::TakeFaceFromList() {
  if (auto* list = DynamicDowncast<CKLArmSKBListe>(GetParentList())) {
    m_bottom = list->IsBottom() ? 1 : 0;
    m_flange = list->IsFlange() ? 1 : 0;
  }
}

void CKLArmSKBRec::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  // The face is not among the columns, so restored bars need it set as well; it therefore comes
  // before the early return.
  TakeFaceFromList();
  if (restoring || IsBeingReplaced()) return;
  CTvxRecord* general = GeneralData(this);
  float diameter = 0, level = 0;
  if (m_flange) {
    diameter = GeneralValue(general, CKGenArmBjeTvxRec::colFlangeDiameter, 10);
    level = GeneralValue(general, CKGenArmBjeTvxRec::colFlangeCover, 35) + diameter / 2;
  } else {
    const bool bottom = m_bottom != 0;
    diameter = GeneralValue(general, bottom ? CKGenArmTvxRec::colBottomDiameter : CKGenArmTvxRec::colTopDiameter, 12);
    CStatBjelkTvxRec* run = BeamGetRunRecord(this);
    const float h = run ? SectionHeight(run->GetDefaultSection()) : 0.0f;
    // Levels run downwards to the bar's centre. With height 500, cover 35 and diameter 12 a bottom
    // bar gets 500 - 35 - 6 = 459, a top bar 35 + 6 = 41. Without a section height a bottom bar is
    // placed by the top formula.
    if (bottom && h > 0)
      level = h - GeneralValue(general, CKGenArmTvxRec::colBottomCover, 35) - diameter / 2;
    else
      level = GeneralValue(general, CKGenArmTvxRec::colTopCover, 35) + diameter / 2;
  }
  StoreFloat(diameter, colDiameter);
  // The level is stored last, so it stands whatever the new diameter has done to it.
  StoreFloat(level, colLevel);
}

// Called before and after a change. The call before remembers the old extent and diameter; the
// call after makes start, end and length agree, has the sections recalculated and moves the level
// with the diameter. m_bAdjusting keeps the stores made here from being handled as new edits, and
// a change with more to follow goes straight to the base class.
bool CKLArmSKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (IsBefore(code) && !m_bAdjusting) {
    switch (column) {
      case colStart: m_oldStart = m_start; break;
      case colEnd: m_oldEnd = m_end; break;
      case colLength: m_oldEnd = m_start + m_length; break;
      case colRow: break;
      // For the other columns a remembered extent of 0 to 0 makes any bar placed elsewhere count
      // as moved, so a new diameter or count also reaches the sections. The recalculated range
      // then includes position 0.
      default: m_oldStart = m_oldEnd = 0; break;
    }
    // A positive value tells the call after the change that the level must follow; it is set back
    // to 0 there.
    if (column == colDiameter) m_oldDiameter = m_diameter;
  }
  if (!IsAfter(code) || m_bAdjusting || (code & TVX_SET_MORE_FOLLOW))
    return CTvxElemData::OnFieldChanged(value, code, sender, column);
  m_bAdjusting = true;
  if (column == colStart || column == colEnd || column == colLength) {
    // A start beyond the end takes the end along, and an end before the start takes the start
    // along, so the length becomes 0 and not negative: start 3000 on a bar from 1000 to 2000 gives
    // 3000 to 3000.
    if (column == colStart && m_start > m_end) StoreFloat(m_start, colEnd);
    if (column == colEnd && m_start > m_end) StoreFloat(m_end, colStart);
    if (column == colLength)
      StoreFloat(m_start + m_length, colEnd);
    else
      StoreFloat(m_end - m_start, colLength);
    // The row depends on which bars overlap, so it is assigned only after start, end and length
    // agree. A bar that already has a row keeps it.
    if (m_length > kShortBar && m_row < 0)
      if (auto* list = DynamicDowncast<CKLArmSKBListe>(GetParentList())) StoreInt(list->AssignRow(this, false), colRow);
    // The grid and the drawing show the columns derived here as well.
    for (int derived : {colStart, colEnd, colLength})
      if (derived != column) NotifyChange(this, 0, nullptr, derived, -1, false);
  }
  // A new row, or any change to a flange bar, starts no recalculation here.
  if (column != colRow && !m_flange) {
    // With automatic recalculation the sections get the bar at once.
    CBetBjelkeTvxRec* root = RootOf(this);
    const bool moved = m_start != m_oldStart || m_end != m_oldEnd;
    // The remembered extent is tested beside the new one, so that a bar cut down to almost nothing
    // can still be taken out of the sections it covered. The range joins both extents for the same
    // reason.
    if (root && root->IsAutoRecalc() && (m_length > kShortBar || m_oldEnd - m_oldStart > kShortBar) && moved)
      root->RecalcAfterEdit(m_bottom ? 4 : 5, std::min(m_oldStart, m_start), std::max(m_oldEnd, m_end));
  }
  if (column == colDiameter && m_oldDiameter > 0) {
    // The bar keeps its cover: its centre moves by half the change.
    const float half = (m_diameter - m_oldDiameter) / 2;
    // From 12 to 16 a bottom bar at 459 goes up to 457 and a top bar at 41 goes down to 43. Flange
    // bars follow the top rule, since their level also counts from the top.
    StoreFloat(m_bottom && !m_flange ? m_level - half : m_level + half, colLevel);
    m_oldDiameter = 0;
  }
  m_bAdjusting = false;
  return CTvxElemData::OnFieldChanged(value, code, sender, column);
}

void CKLArmSKBRec::OnUndo(CTvxUndoItem* item, int kind) {
  CTvxElemData::OnUndo(item, kind);
  // Undo of these kinds only flags the reinforcement as changed at the root; no recalculation is
  // started here.
  if (kind == 3 || kind == 4) MarkChanged(this);
}

// Fills in a whole bar under the guard, so that a half-filled bar is neither given a row nor sent
// to the sections. The row and the end factors are taken as given, the measures are rounded to 10
// mm.
void CKLArmSKBRec::SetBars(float diameter, int count, float level, float spacing, float from, float to, int row,
                           float startFactor, float endFactor) {
  m_bAdjusting = true;
  StoreFloat(diameter, colDiameter);
  StoreFloat(level, colLevel);
  StoreInt(count, colCount);
  // Rounded down to 10 mm unless less than about 1 mm is lacking: 149.3 becomes 150, 148 becomes
  // 140. The spacing thus grows by a fraction of a millimetre at most.
  StoreFloat(10.0f * std::trunc(spacing / 10.0f + 0.08f), colSpacing);
  // The ends are rounded outwards, apart from an overshoot of under 2 mm: start 1005 becomes 1000
  // and 1009 becomes 1010, end 2005 becomes 2010 and 2001 becomes 2000. floor is needed for starts
  // before the beam: -5 gives -10, where trunc would give 0.
  StoreFloat(10.0f * std::floor(from / 10.0f + 0.199f), colStart);
  StoreFloat(10.0f * std::trunc(to / 10.0f + 0.801f), colEnd);
  // Taken from the rounded ends, so that the three columns agree.
  StoreFloat(m_end - m_start, colLength);
  StoreFloat(startFactor, colStartFactor);
  StoreFloat(endFactor, colEndFactor);
  StoreInt(row, colRow);
  m_bAdjusting = false;
}

// Gives every span the bar reaches an input record in the span's own coordinates; s is the sum of
// the lengths before it. A bar from 4000 to 9000 over spans of 6000 and 5000 becomes 4000 to 9000
// in the first and -2000 to 3000 in the second: the ends are not cut at the supports. False
// without a run, or when writing to the sections fails.
bool CKLArmSKBRec::DistributeToMembers(bool write) {
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  if (!run) return false;
  const int listId = m_flange   ? BET_LIST_MEMBER_FLANGE_BARS
                     : m_bottom ? BET_LIST_MEMBER_BOTTOM_BARS
                                : BET_LIST_MEMBER_TOP_BARS;
  bool ok = true;
  float s = 0;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(run->GetSpans())) {
    const float length = span->GetFloat(CStavTvxElem::colLength);
    CTvxRecordList* inputs = span->GetList(listId);
    // A bar that only touches the span's start or end does not belong to it.
    if (inputs && m_end > s && m_start < s + length) {
      TvxPosition at = inputs->Append(nullptr, 0, nullptr);
      auto* input = at ? DynamicDowncast<CKLArmSTvxRec>(CTvxRecordList::GetAt(at)) : nullptr;
      if (input) {
        const float t = TopOffset(span);
        // The height at the span's start serves for the whole span.
        const float h = SectionHeight(span->FindSegmentAt(0, true));
        const float distance = m_bottom && !m_flange ? (t + h) - m_level : m_level - t;
        input->StoreFloat(m_diameter, CKLArmSTvxRec::colDiameter);
        input->StoreInt(m_count, CKLArmSTvxRec::colCount);
        // The edge distance is the clear cover, not the distance to the centre: level 459 in a
        // section of 500 lies 41 from the bottom, which for a 12 mm bar leaves 35.
        input->StoreFloat(distance - m_diameter / 2, CKLArmSTvxRec::colEdgeDistance);
        input->StoreFloat(m_spacing, CKLArmSTvxRec::colSpacing);
        input->StoreFloat(m_start - s, CKLArmSTvxRec::colStart);
        input->StoreFloat(m_end - s, CKLArmSTvxRec::colEnd);
        input->StoreFloat(m_startFactor, CKLArmSTvxRec::colStartFactor);
        input->StoreFloat(m_endFactor, CKLArmSTvxRec::colEndFactor);
        // After one failure the remaining spans still get their input records, but nothing more is
        // written to the sections.
        if (write && ok && !input->WriteToSections()) ok = false;
      }
    }
    s += length;
  }
  return ok;
}

// Counts the bars at one end of this record when that end lies less than 50 mm from the position
// and its factor is above the limit. A width of 1 or more asks for the number by spacing, so 1000
// with spacing 200 gives 6; a smaller width uses the entered count.
int CKLArmSKBRec::CountHairpinEnd(float position, float limit, float width, bool atStart) {
  const float end = atStart ? m_start : m_end;
  const float factor = atStart ? m_startFactor : m_endFactor;
  if (std::fabs(end - position) >= 50.0f || factor <= limit) return 0;
  return width >= 1.0f ? RcgBarsAcrossWidth(width, m_spacing) : m_count;
}

// For a slab the bars are those in one metre of width, so the weight is per metre: spacing 200
// gives 5 bars. Five 16 mm bars of 6000 mm weigh 5 * 201 * 6000 * 7.85e-6, about 47 kg.
float CKLArmSKBRec::GetWeight(int modelKind) {
  const float bars = modelKind == 2 ? (m_spacing > 0 ? 1000.0f / m_spacing : 0.0f) : static_cast<float>(m_count);
  return bars * kPi / 4 * m_diameter * m_diameter * m_length * kSteelDensity;
}

// All spans are cleared before the first bar is distributed, because one bar may write to several
// spans. With rebuild the provided layers of the sections are emptied and written again, so no old
// layers remain beside the new; without it only the members' inputs are made anew. The first bar
// that fails ends the work.
bool CKLArmSKBListe::PlaceInSections(bool rebuild) {
  CStatBjelkTvxRec* run = DynamicDowncast<CStatBjelkTvxRec>(GetOwnerRecord());
  if (!run) return false;
  const int memberList = m_flange   ? BET_LIST_MEMBER_FLANGE_BARS
                         : m_bottom ? BET_LIST_MEMBER_BOTTOM_BARS
                                    : BET_LIST_MEMBER_TOP_BARS;
  const int sectionList = m_flange   ? BET_LIST_PROVIDED_FLANGE
                          : m_bottom ? BET_LIST_PROVIDED_BOTTOM
                                     : BET_LIST_PROVIDED_TOP;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(run->GetSpans())) {
    if (CTvxRecordList* inputs = span->GetList(memberList)) inputs->RemoveAll(0, nullptr);
    if (rebuild)
      for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(span->GetSections()))
        if (CTvxRecordList* layers = ListOf(section, sectionList)) layers->RemoveAll(0, nullptr);
  }
  for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(this))
    if (!bar->DistributeToMembers(rebuild)) return false;
  return true;
}

// Finds a row where the bar lies clear of those it overlaps; the caller stores it. Unless
// renumbering, a bar keeps its own row if no overlapping bar has it. Otherwise it goes one above
// the largest: overlapping rows 0 and 2 give 3, the gap at 1 is not filled, and no overlap gives
// 0.
int CKLArmSKBListe::AssignRow(CKLArmSKBRec* record, bool renumber) {
  int largest = -1;
  bool rowUsed = false;
  for (CKLArmSKBRec* other : TvxRecordsOf<CKLArmSKBRec>(this)) {
    // Both comparisons are strict, so bars that meet end to end can share a row.
    if (other == record || !(other->m_start < record->m_end && record->m_start < other->m_end)) continue;
    largest = std::max(largest, other->m_row);
    if (other->m_row == record->m_row) rowUsed = true;
  }
  if (!renumber && record->m_row != -1 && !rowUsed) return record->m_row;
  return largest + 1;
}

void CKLArmSKBListe::OnUndo(CTvxUndoItem* item, int kind) {
  CTvxRecordList::OnUndo(item, kind);
  if (kind == 9 || kind == 10) MarkChanged(GetOwnerRecord());
}

int CKLArmSKBListe::SortByStart() {
  Sort(CKLArmSKBRec::colStart, true);
  return 1;
}

int CKLArmSKBListe::CountHairpinEnds(float position, float limit, float width, bool atStart) {
  int count = 0;
  for (CKLArmSKBRec* bar : TvxRecordsOf<CKLArmSKBRec>(this))
    count += bar->CountHairpinEnd(position, limit, width, atStart);
  return count;
}

// Beam and slab rows differ in one column, count against spacing, so each kind has its own format
// and a paste accepts only rows from the same face and kind.
int CKLArmSKBListe::GetClipboardFormat() {
  if (m_flange) return RCG_CF_FLANGE_BARS;
  const bool slab = ModelKindOf(GetOwnerRecord()) == 2;
  if (m_bottom) return slab ? RCG_CF_BOTTOM_BARS_SLAB : RCG_CF_BOTTOM_BARS_BEAM;
  return slab ? RCG_CF_TOP_BARS_SLAB : RCG_CF_TOP_BARS_BEAM;
}

std::unique_ptr<CTvxDataObject> CKLArmSKBListe::CreateClipboardData() {
  CKLArmSKBInfo info;
  info.AttachSource(this);
  return RcgRowsData(GetClipboardFormat(), {&info});
}

void CKLArmSKBListe::Paste(const CTvxDataObject& data) {
  std::string bytes;
  // Data without this list's format leaves the bars as they are; otherwise the pasted rows replace
  // them all.
  if (!RcgGetPayload(data, GetClipboardFormat(), bytes)) return;
  CKLArmSKBInfo info;
  info.AttachSource(this);
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), info, TVX_PASTE_REPLACE_ALL);
}

void CKLArmSKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* list = DynamicDowncast<CKLArmSKBListe>(source);
  if (!list) return;
  SetMainSource(list);
  SetColumn(0, CKLArmSKBRec::colDiameter);
  if (ModelKindOf(list->GetOwnerRecord()) == 2)
    SetColumn(3, CKLArmSKBRec::colSpacing);
  else
    SetColumn(1, CKLArmSKBRec::colCount);
  // The spacing is skipped since it was placed above for a slab, and a beam does not show it.
  for (int column = CKLArmSKBRec::colLevel; column <= CKLArmSKBRec::colRow; ++column)
    if (column != CKLArmSKBRec::colSpacing) SetColumn(column, column);
}

// ---------------------------------------------------------------------------
// Stirrups

void CKLArmBKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddPtrCol(dx, &m_span, colSpan, 0);
  // Each column is held to what its form takes, also on the side the form
  // leaves to the user: a stirrup region from a file is written as it stands
  // into the bending schedule, where a diameter of 4 m or a region running
  // 1e15 mm would give legs and counts no machine can bend.
  AddFloatCol(dx, &m_diameter, colDiameter,
              {.flags = 30, .format = "%.0f", .initial = 10, .min = 1, .max = 40, .userMin = 3, .userMax = 40});
  AddIntCol(dx, &m_legs, colLegs,
            {.flags = 31, .format = "%i", .initial = 2, .min = 2, .max = 8, .userMin = 2, .userMax = 8});
  AddFloatCol(dx, &m_cover, colCover,
              {.flags = 31, .format = "%.0f", .initial = 35, .min = 5, .max = 100, .userMin = 15, .userMax = 100});
  AddFloatCol(dx, &m_spacing, colSpacing,
              {.flags = 31, .format = "%.0f", .initial = 300, .min = 10, .max = 500, .userMin = 50, .userMax = 500});
  // A start lies anywhere along the beam, however long, but not beyond the
  // longest beam the program writes positions for.
  AddFloatCol(dx, &m_start, colStart,
              {.flags = 14, .format = "%.0f", .min = -500, .max = kRcgMaxPosition, .userMin = -500});
  AddFloatCol(dx, &m_end, colEnd, {.flags = 6, .format = "%.0f", .min = -500, .max = kRcgMaxPosition});
  AddPtrCol(dx, &m_link, colLink, 0);
}

CTvxRecord* CKLArmBKBRec::ResolvePointer(int column, int storedIndex) {
  if (column == colSpan) {
    // The span is stored as its index in the root's member list; a negative index means no span.
    CTvxRecordList* spans = TekGetRootList(this, TEK_LIST_MEMBERS);
    return spans && storedIndex >= 0 ? spans->GetRecord(storedIndex) : nullptr;
  }
  if (column == colLink) return nullptr;
  return CTvxElemData::ResolvePointer(column, storedIndex);
}

int CKLArmBKBRec::GetKeptCalcState(int column) { return column == colLink ? 0xFFFF : RCG_KEPT_BY_REINFORCEMENT; }

void CKLArmBKBRec::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  if (restoring || IsBeingReplaced()) return;
  CTvxRecord* general = GeneralData(this);
  const float diameter = GeneralValue(general, CKGenArmTvxRec::colStirrupDiameter, 10);
  StoreFloat(diameter, colDiameter);
  // The general cover reaches to the main bars, as the bar levels above show. The stirrup lies
  // outside them, so its own cover is smaller by its diameter: 35 - 10 = 25.
  StoreFloat(GeneralValue(general, CKGenArmTvxRec::colBottomCover, 35) - diameter, colCover);
  StoreInt(2, colLegs);
}

void CKLArmBKBRec::OnUndo(CTvxUndoItem* item, int kind) {
  CTvxElemData::OnUndo(item, kind);
  if (kind == 3 || kind == 4 || kind == 6) MarkChanged(this);
}

bool CKLArmBKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // The guard keeps the recalculation's own stores out.
  static bool busy = false;
  // The base class comes first, so the change is complete before the sections are recalculated.
  // The guard is static and thus shared by all regions: a store to another region during the
  // recalculation does not start a second one.
  const bool accepted = CTvxElemData::OnFieldChanged(value, code, sender, column);
  if (!IsAfter(code) || busy || (code & TVX_SET_MORE_FOLLOW) || column == colLink) return accepted;
  CBetBjelkeTvxRec* root = RootOf(this);
  if (root && root->IsAutoRecalc()) {
    busy = true;
    // A region may have left its span: every section point is updated.
    root->RecalcAfterEdit(8, -kEverywhere, kEverywhere);
    busy = false;
  }
  return accepted;
}

void CKLArmBKBRec::SetRegion(CStavTvxElem* span, float diameter, int legs, float cover, float spacing, float from,
                             float to) {
  StorePtr(span, colSpan);
  StoreFloat(diameter, colDiameter);
  StoreFloat(cover, colCover);
  StoreInt(legs, colLegs);
  // Rounded as in SetBars: 199.3 becomes 200, 198 becomes 190. The start and end are kept as
  // given.
  StoreFloat(10.0f * std::trunc(spacing / 10.0f + 0.08f), colSpacing);
  StoreFloat(from, colStart);
  StoreFloat(to, colEnd);
}

// Unlike a bar, a region goes to its own span only, and its positions need no shift as they
// already count from that span's start. False when the region has no span or no input record can
// be made.
bool CKLArmBKBRec::DistributeToMember(bool write) {
  CStavTvxElem* span = GetSpan();
  CTvxRecordList* inputs = span ? span->GetList(BET_LIST_MEMBER_STIRRUPS) : nullptr;
  if (!inputs) return false;
  TvxPosition at = inputs->Append(nullptr, 0, nullptr);
  auto* input = at ? DynamicDowncast<CKLArmBTvxRec>(CTvxRecordList::GetAt(at)) : nullptr;
  if (!input) return false;
  input->StoreFloat(m_diameter, CKLArmBTvxRec::colDiameter);
  input->StoreInt(m_legs, CKLArmBTvxRec::colLegs);
  input->StoreFloat(m_cover, CKLArmBTvxRec::colCover);
  input->StoreFloat(m_spacing, CKLArmBTvxRec::colSpacing);
  input->StoreFloat(m_start, CKLArmBTvxRec::colStart);
  input->StoreFloat(m_end, CKLArmBTvxRec::colEnd);
  return write ? input->WriteToSections() != 0 : true;
}

float CKLArmBKBRec::GetWeight() {
  CStavTvxElem* span = GetSpan();
  auto* geometry = span ? DynamicDowncast<CBetTGTvxRec>(span->FindSegmentAt(m_start, true)) : nullptr;
  // Written as a negation so that a spacing that is not a number also gives 0, as does a region
  // without a span or concrete geometry.
  if (!geometry || !(m_spacing > 0)) return 0.0f;
  // The share of the web width that goes with each leg. Two legs give 2 * (h + b), one closed
  // stirrup around the section; four legs give 4h + 2.68b.
  float k = 1.0f;
  switch (m_legs) {
    case 4: k = 0.67f; break;
    case 6: k = 0.47f; break;
    case 8: k = 0.36f; break;
    default: break;
  }
  // The number of stirrups is length over spacing, not rounded, and the section's full measures
  // are used without taking off the cover. The height is that at the region's start.
  return (m_end - m_start) / m_spacing * static_cast<float>(m_legs) * kPi / 4 * m_diameter * m_diameter *
         (geometry->GetSectionHeight() + k * geometry->GetWebWidth()) * kSteelDensity;
}

// Only the members' inputs are cleared here, not the layers in the sections. A region without a
// span fails, and the regions after it are then not placed.
bool CKLArmBKBListe::PlaceInSections(bool write) {
  CStatBjelkTvxRec* run = DynamicDowncast<CStatBjelkTvxRec>(GetOwnerRecord());
  if (!run) return false;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(run->GetSpans()))
    if (CTvxRecordList* inputs = span->GetList(BET_LIST_MEMBER_STIRRUPS)) inputs->RemoveAll(0, nullptr);
  for (CKLArmBKBRec* region : TvxRecordsOf<CKLArmBKBRec>(this))
    if (!region->DistributeToMember(write)) return false;
  return true;
}

// Walks the regions along the beam and tests that each starts where the one before ended, from the
// beam's start to its end. Gaps and overlaps are closed if the user agrees; a span passed over
// between regions is reported and not mended. No regions at all count as covered, while a declined
// repair or missing statics gives false.
bool CKLArmBKBListe::CheckCoverage() {
  if (GetCount() == 0) return true;
  CStatBjelkTvxRec* run = DynamicDowncast<CStatBjelkTvxRec>(GetOwnerRecord());
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  if (!spans || spans->GetCount() == 0) return false;
  // Each region is compared with the one before it, so the walk needs the order by span and then
  // by start. The list itself stays in this order afterwards.
  SortByColumns({CKLArmBKBRec::colSpan, CKLArmBKBRec::colStart}, {true, true});
  auto staticsOf = [](CTvxRecord* span) {
    return span ? DynamicDowncast<CStatikkStavKB>(static_cast<CStavTvxElem*>(span)->GetStatikkObject()) : nullptr;
  };
  CStatikkStavKB* firstSpan = staticsOf(spans->GetRecord(0));
  CStatikkStavKB* lastSpan = staticsOf(spans->GetRecord(spans->GetCount() - 1));
  if (!firstSpan || !lastSpan) return false;
  // With 2 | 8 the positions count along the beam; with 8 alone, as in the repairs below, they
  // count from the span's start, as the region's own columns do.
  float expected = firstSpan->GetStartX(2 | 8);
  const float beamEnd = lastSpan->GetEndX(2 | 8);
  int previousNumber = 0;
  CKLArmBKBRec* previous = nullptr;
  bool asked = false;
  const std::vector<CKLArmBKBRec*> regions = TvxRecordsOf<CKLArmBKBRec>(this);
  for (size_t i = 0; i < regions.size(); ++i) {
    CKLArmBKBRec* region = regions[i];
    CStavTvxElem* span = region->GetSpan();
    const int number = span ? spans->IndexOf(span) + 1 : 0;
    // Spans are numbered from 1, so with previousNumber at 0 a first region outside span 1 is
    // caught too. A step from 1 to 3 means that span 2 has no stirrups.
    if (!span || number > previousNumber + 1) {
      AfxMessageBox(IDS_STIRRUPS_MISSING, MB_OK | MB_ICONERROR);
      return false;
    }
    CStatikkStavKB* statics = staticsOf(span);
    CKnuteTvxElem* startNode = span->GetStartNode();
    // The start node's x turns the region's positions into positions along the beam.
    const float spanStart = startNode ? startNode->GetFloat(CKnuteTvxElem::colX) : 0.0f;
    const bool last = i + 1 == regions.size();
    // Only the last region is held against the beam's end; the others are tested through the start
    // of the next one.
    const bool short_ = last && std::fabs(beamEnd - (region->m_end + spanStart)) > kCoverageTolerance;
    const bool fault = std::fabs(expected - (region->m_start + spanStart)) > kCoverageTolerance || short_;
    if (fault) {
      // Asked at the first fault only. A refusal therefore comes before any position has been
      // changed, and after an OK further faults are closed without asking.
      if (!asked) {
        asked = true;
        if (AfxMessageBox(IDS_STIRRUPS_REPAIR, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return false;
      }
      // The first region is moved to the beam's start. Within a span the earlier region gives way:
      // 0 to 2000 followed by 2500 to 6000 makes it 0 to 2500. At a change of span the new region
      // is moved to its span's start and the earlier one to its own span's end.
      if (!previous) {
        region->SetFloat(firstSpan->GetStartX(8), 0, nullptr, CKLArmBKBRec::colStart);
      } else if (number == previousNumber) {
        previous->SetFloat(region->m_start, 0, nullptr, CKLArmBKBRec::colEnd);
      } else {
        if (statics) region->SetFloat(statics->GetStartX(8), 0, nullptr, CKLArmBKBRec::colStart);
        if (CStatikkStavKB* before = staticsOf(previous->GetSpan()))
          previous->SetFloat(before->GetEndX(8), 0, nullptr, CKLArmBKBRec::colEnd);
      }
      // The last region is brought to the end of its span, whether it stopped short of it or ran
      // beyond.
      if (short_ && statics) region->SetFloat(statics->GetEndX(8), 0, nullptr, CKLArmBKBRec::colEnd);
    }
    // Read after the repair, so the next region is measured against the corrected end.
    expected = region->m_end + spanStart;
    previousNumber = number;
    previous = region;
  }
  return true;
}

std::unique_ptr<CTvxDataObject> CKLArmBKBListe::CreateClipboardData() {
  CKLArmBKBInfo info;
  info.AttachSource(this);
  // One format serves beams and slabs, since the stirrup columns do not depend on the model kind.
  return RcgRowsData(RCG_CF_STIRRUPS, {&info});
}

void CKLArmBKBListe::Paste(const CTvxDataObject& data) {
  std::string bytes;
  if (!RcgGetPayload(data, RCG_CF_STIRRUPS, bytes)) return;
  CKLArmBKBInfo info;
  info.AttachSource(this);
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), info, TVX_PASTE_REPLACE_ALL);
}

void CKLArmBKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* list = DynamicDowncast<CKLArmBKBListe>(source);
  if (!list) return;
  SetMainSource(list);
  // Pairs of view column and record column: 3 and 4 change places, the rest keep their number.
  // Copy and paste both attach this layout, so a new order here also changes the clipboard rows.
  static const int kColumns[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 5}, {6, 6}};
  for (const auto& column : kColumns) SetColumn(column[0], column[1]);
}
