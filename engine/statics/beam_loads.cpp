/*
 * Implements the beam's load cases and single loads as records and keeps the self-weight case in
 * step with the spans. A single load turns its columns into BeamLoadValues, calls the load
 * formulas and adds the answer to the end-force or section record it is given. A trapezoid that
 * overruns its span is spread over the following spans, with the parts kept as pieces by its load
 * case. CLastKBRec carries the spans' end actions on to the support reactions. CLasterKBList finds
 * the self-weight case and passes section and span changes to it, reading the density anew each
 * time.
 */
#include "engine/statics/beam_loads.h"

#include <algorithm>
#include <cmath>

#include "engine/statics/beam_model.h"
#include "engine/statics/beam_results.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/beam_statics_math.h"
#include "engine/statics/matrix.h"
#include "engine/statics/support_results.h"
#include "framework/records/document.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CEnkLastKBRec, CEnkLastTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CJevnLastKBRec, CEnkLastKBRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CPunktLastKBRec, CEnkLastKBRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMomentLastKBRec, CEnkLastKBRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTrapesLastKBRec, CEnkLastKBRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLastKBRec, CLastTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CEgenLastKBRec, CLastKBRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CEnkLastKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLasterKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)

namespace {

// For a section the columns are moment, shear and support-face shear reduction. GetActionsAt fills
// the first two and GetActionsAtSupportFace only the third, so each adds zeros where the other
// adds values.
CTvxMatrise Row(double a, double b, double c) {
  CTvxMatrise row(1, 3);
  row.Element(0, 0) = a;
  row.Element(0, 1) = b;
  row.Element(0, 2) = c;
  return row;
}

// Appends a trapezoid piece on `span` to the case's list of split pieces.
CEnkLastKBRec* AppendPiece(CTvxRecordList* pieces, CEnkLastKBRec* from, CStavTvxElem* span, const BeamLoadValues& v) {
  // The list takes the record before its columns are filled. The piece gets m_int2 and m_int3 from
  // the original load but its span from the argument.
  TvxPosition pos = pieces->Append(new CTrapesLastKBRec, 0, nullptr);
  auto* piece = pos ? DynamicDowncast<CEnkLastKBRec>(CTvxRecordList::GetAt(pos)) : nullptr;
  if (!piece) return nullptr;
  piece->StoreInt(from->m_int2, CEnkLastTvxRec::colInt2);
  piece->StoreInt(from->m_int3, CEnkLastTvxRec::colInt3);
  piece->StorePtr(span, CEnkLastTvxRec::colMember);
  piece->StoreFloat(v.x1, CEnkLastTvxRec::colX1);
  piece->StoreFloat(v.extent, CEnkLastTvxRec::colExtent);
  piece->StoreFloat(v.value1, CEnkLastTvxRec::colValue1);
  piece->StoreFloat(v.value2, CEnkLastTvxRec::colValue2);
  return piece;
}

void StoreValues(CEnkLastKBRec* load, const BeamLoadValues& v) {
  load->StoreFloat(v.x1, CEnkLastTvxRec::colX1);
  load->StoreFloat(v.extent, CEnkLastTvxRec::colExtent);
  load->StoreFloat(v.value1, CEnkLastTvxRec::colValue1);
  load->StoreFloat(v.value2, CEnkLastTvxRec::colValue2);
}

}  // namespace

// An unknown kind becomes a uniform load, so the caller gets a record for any key.
CEnkLastKBRec* BeamCreateLoad(int kind) {
  switch (kind) {
    case BEAM_LOAD_POINT: return new CPunktLastKBRec;
    case BEAM_LOAD_MOMENT: return new CMomentLastKBRec;
    case BEAM_LOAD_TRAPEZOID: return new CTrapesLastKBRec;
    default: return new CJevnLastKBRec;
  }
}

// ---------------------------------------------------------------------------
// Single loads

void CEnkLastKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CEnkLastTvxRec::DescribeColumns(dx);
  CStatBjelkTvxRec::ApplyColumnFormats(this, dx, TEK_LIST_LOADS);
}

void CEnkLastKBRec::OnUpdate(bool restoring) {
  CEnkLastTvxRec::OnUpdate(restoring);
  if (!restoring) m_type = GetKind();
}

void CEnkLastKBRec::CopyFrom(CTvxRecord* oldRecord) {
  if (TvxDocumentMode == TVX_MODE_RESTORING || !oldRecord) return;
  // The type is set again after the copy, so that it is this class's kind whatever the old record
  // held, and then the columns this kind does not use are cleared. A point load made from a
  // trapezoid keeps x1 and value1.
  CopyColumns(oldRecord, -1, false);
  m_type = GetKind();
  ClearUnusedColumns();
}

// A uniform load covers the whole span and uses value1 alone. Leftovers would not change its
// forces, but CheckInput tests all four values before it looks at the kind and could reject the
// load for them.
void CJevnLastKBRec::ClearUnusedColumns() {
  m_x1 = 0;
  m_extent = 0;
  m_value2 = 0;
}

void CPunktLastKBRec::ClearUnusedColumns() {
  m_extent = 0;
  m_value2 = 0;
}

void CMomentLastKBRec::ClearUnusedColumns() {
  m_extent = 0;
  m_value2 = 0;
}

BeamLoadValues CEnkLastKBRec::GetValues() const {
  BeamLoadValues v;
  v.x1 = m_x1;
  v.extent = m_extent;
  v.value1 = m_value1;
  v.value2 = m_value2;
  return v;
}

int CEnkLastKBRec::GetFixedEndActions(int supportCode, float length, CTvxEndKreftRec* endForces) {
  auto* target = DynamicDowncast<CTvxKEndKreftRec>(endForces);
  if (!target) return 1;
  CTvxMatrise actions;
  BeamFixedEndMatrix(GetKind(), supportCode, length, GetValues(), actions);
  target->AddActions(CTvxKEndKreftRec::kFixedEndActions, actions);
  return 1;
}

// The support code and length go unused, because the part of the load left of x does not depend on
// how the span is held. The answer is 1 even when nothing was added.
int CEnkLastKBRec::GetActionsAt(int, float, float x, CTLastSnittRec* section) {
  if (!section) return 1;
  const BeamSectionActions r = BeamActionsAt(GetKind(), x, GetValues());
  section->AddActions(this, Row(r.moment, r.shear, 0.0));
  return 1;
}

int CEnkLastKBRec::GetActionsAtSupportFace(int supportCode, float, float x, CTLastSnittRec* section) {
  if (!section || GetKind() == BEAM_LOAD_MOMENT) return 1;
  CStavTvxElem* span = GetMember();
  auto* owner = DynamicDowncast<CTvxTverrElem>(section->GetOwnerRecord());
  if (!span || !owner) return 1;
  const double length = span->GetLength();
  BeamSupportFaces faces;
  auto* start = DynamicDowncast<CKnuteOpplKBElem>(span->GetStartNode());
  auto* end = DynamicDowncast<CKnuteOpplKBElem>(span->GetEndNode());
  // A missing node, or one of another type, counts as having no width, which puts the face at the
  // span end.
  faces.startFace = start ? start->m_width / 2.0 : 0.0;
  faces.endFace = length - (end ? end->m_width / 2.0 : 0.0);
  // The cap at a quarter of the length keeps the 2d zone within half the span length: with length
  // 1600 and depth 500, d becomes 400 and the zone 800 mm.
  faces.depth = std::min<double>(owner->GetEffectiveDepth(), length / 4.0);
  section->AddActions(this, Row(0.0, 0.0, BeamSupportFaceReduction(GetKind(), supportCode, x, GetValues(), faces)));
  return 1;
}

// A nonzero flag leaves this load as entered and puts its parts into the case's pieces; zero trims
// or moves this record itself. The answer is 1 when the load was divided or moved.
// firstPiecePosition is written only when a divided load gets its first piece under a nonzero
// flag. Example: a load at 4000 over 6000 on a span of 5000, followed by one of 3000, leaves 1000
// mm, then 3000 mm, and sends 2000 mm to the third span.
int CEnkLastKBRec::SplitAtSpanEnd(float length, float& firstPiecePosition, int flag) {
  if (GetKind() != BEAM_LOAD_TRAPEZOID) return 0;
  BeamLoadValues first, rest;
  const int split = BeamSplitTrapezoid(length, GetValues(), first, rest);
  if (split == BEAM_SPLIT_NONE) return 0;
  auto* loadCase = DynamicDowncast<CLastTvxRec>(GetOwnerRecord());
  CTvxRecordList* pieces = loadCase ? loadCase->GetPieces() : nullptr;
  if (!pieces) return 0;
  CStavTvxElem* span = GetMember();
  CTekKjoringRec* run = TekGetRunRecord(this);
  CStavTvxElem* next = run && span ? run->GetNextMember(span) : nullptr;
  // What lies past the beam end is left out; the input check reports it.
  CEnkLastKBRec* carried = nullptr;
  if (split == BEAM_SPLIT_MOVED) {
    if (!next) {
      // Wholly past the beam end: an empty piece stands in for it.
      rest.extent = 0.0f;
      if (flag)
        AppendPiece(pieces, this, span, rest);
      else
        StoreValues(this, rest);
      return 1;
    }
    if (flag) {
      // The load as entered stays as it is: a piece moves instead.
      carried = AppendPiece(pieces, this, next, rest);
    } else {
      StoreValues(this, rest);
      StorePtr(next, colMember);
      carried = this;
    }
  } else {
    if (flag) {
      if (CEnkLastKBRec* piece = AppendPiece(pieces, this, span, first)) firstPiecePosition = piece->m_x1;
    } else {
      StoreValues(this, first);
    }
    if (next) carried = AppendPiece(pieces, this, next, rest);
  }
  // The carried load must already have the next span as its member, since the call reads it to
  // find the span after that. Flag zero trims it in place and keeps firstPiecePosition unchanged.
  // Each step goes one span further, so this ends when the rest fits or no span follows.
  if (carried && next) carried->SplitAtSpanEnd(next->GetLength(), firstPiecePosition, 0);
  return 1;
}

// Returns 0 when no test fails, else the id of the message for the first that does. The finite
// test comes before the limits because NaN compares false with both limits and would pass them.
int CEnkLastKBRec::CheckInput() {
  CStavTvxElem* span = GetMember();
  if (!span) return IDS_BEAM_LOAD_ON_REMOVED_SPAN;
  // A position, extent or value that is not a number (only a file can carry
  // one) has no place on the span and would spoil every result.
  for (float value : {m_x1, m_extent, m_value1, m_value2})
    if (!std::isfinite(value)) return IDS_BEAM_LOAD_OUTSIDE_SPAN;
  // A finite but absurd value (a load of 1e38) would overflow in the results.
  if (ColumnOutsideLimits() >= 0) return IDS_BEAM_VALUE_OUTSIDE_LIMITS;
  const int kind = GetKind();
  if (kind == BEAM_LOAD_UNIFORM) return 0;
  if (span->GetLength() < m_x1) return IDS_BEAM_LOAD_OUTSIDE_SPAN;
  if (kind != BEAM_LOAD_TRAPEZOID) return 0;
  CKnuteTvxElem* start = span->GetStartNode();
  if (!start) return IDS_BEAM_LOAD_ON_REMOVED_SPAN;
  CTvxRecordList* nodes = TekGetRootList(this, TEK_LIST_NODES);
  auto* last = nodes && nodes->GetCount() > 0 ? DynamicDowncast<CKnuteTvxElem>(nodes->GetRecord(nodes->GetCount() - 1))
                                              : nullptr;
  // A trapezoid may overrun its own span, since it can be split, but not the beam. Starting from a
  // node at 5000 with x1 4000 and extent 3000 it ends at 12000, which fails if the last node lies
  // at 11000. The last node in list order counts as the beam end.
  if (last && last->m_x < m_x1 + start->m_x + m_extent) return IDS_BEAM_TRAPEZOID_PAST_BEAM_END;
  return 0;
}

// Gives the first column outside its limits, or -1 for none. A value equal to a limit passes, and
// a limit that is not set is not tested.
int CEnkLastKBRec::ColumnOutsideLimits() {
  for (int column : {colX1, colExtent, colValue1, colValue2}) {
    const CTvxColInfo* info = GetColInfo(column);
    if (!info) continue;
    const float value = GetFloat(column);
    if ((info->HasMin() && value < info->GetFloatMin()) || (info->HasMax() && value > info->GetFloatMax()))
      return column;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// CLastKBRec

void CLastKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CLastTvxRec::DescribeColumns(dx);
  const std::string name = TvxLoadString(IDS_BEAM_LOAD_CASE_NAME_DEFAULT);
  RedefineStringCol(dx, colName, TVX_CF_DEFAULT, 0, name.c_str());
  AddIntCol(dx, &m_int3, colInt3, {});
  AddIntCol(dx, &m_category, colCategory,
            {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
             .max = 12,
             .userMax = 12});
  AddBoolCol(dx, &m_dominant, colDominant, TVX_CF_DEFAULT, 0, 0);
}

CTvxRecord* CLastKBRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  // In both lists the key is the load kind, so entered loads and split pieces are made the same
  // way.
  if (list && (list == GetLoads() || list == GetPieces())) return BeamCreateLoad(key);
  return CLastTvxRec::CreateRecord(list, key, column);
}

bool CLastKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // The name is tested only in the pass before it is stored. It has to be unique because a load
  // case can be chosen for a combination row by typing its name.
  if (column == colName && (code & TVX_SET_VALIDATE_BEFORE) && GetParentList() && value)
    if (!GetParentList()->IsNameUnique(this, colName, *static_cast<std::string*>(value))) return false;
  return CLastTvxRec::OnFieldChanged(value, code, sender, column);
}

bool CLastKBRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CLastTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // For a file older than the category column the base class alone decides; the program's data
  // version is compared only for later files. IsColumnStored names the columns that older files
  // lack.
  if (version < kCategoryVersion) {
    loadFlags |= 0x2;  // columns may be absent
    return loadable;
  }
  return version <= TvxDocumentApp().GetDataVersion() && loadable;
}

bool CLastKBRec::IsColumnStored(int column) {
  const int version = GetFileVersion();
  if (column == colInt3 && version < kInt3Version) return false;
  if ((column == colCategory || column == colDominant) && version < kCategoryVersion) return false;
  return CLastTvxRec::IsColumnStored(column);
}

CTekKjoringRec* CLastKBRec::GetRunRecord() { return TekGetRunRecord(this); }

// More than a question: the run's RemoveRowsOfLoadCase is called on the way, and a refusal there
// keeps the case. This step is left out while a document is restored or closed.
bool CLastKBRec::CanBeRemoved(int index, DWORD flags, CObject* sender) {
  if (TvxDocumentMode != TVX_MODE_RESTORING && TvxDocumentMode != TVX_MODE_CLOSING)
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(this))
      if (!run->RemoveRowsOfLoadCase(this)) return false;
  return CLastTvxRec::CanBeRemoved(index, flags, sender);
}

// Shear or moment jumps at point loads and moments, so their positions are collected; uniform and
// trapezoid loads act gradually. Positions are appended unsorted, and duplicates stay.
void CLastKBRec::AddLoadPoints(CStavTvxElem::LoadPoints& points) {
  for (CEnkLastKBRec* load : TvxEachOf<CEnkLastKBRec>(GetLoads())) {
    const int kind = load->GetKind();
    if ((kind == BEAM_LOAD_POINT || kind == BEAM_LOAD_MOMENT) && load->GetMember())
      points[load->GetMember()].push_back(load->m_x1);
  }
}

// Each span adds to both its nodes, so an inner node receives the end of one span and the start of
// the next. A node that is no support leaves a null entry, which AddEndActions passes over.
int CLastKBRec::AddEndActionsToSupports() {
  CTekKjoringRec* run = GetRunRecord();
  if (!run) return 0;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(run->GetModelList(TEK_LIST_MEMBERS))) {
    COpplLKreftRec* reactions[2] = {nullptr, nullptr};
    CKnuteTvxElem* nodes[2] = {span->GetStartNode(), span->GetEndNode()};
    for (int end = 0; end < 2; ++end)
      if (auto* support = DynamicDowncast<CKnuteOpplElem>(nodes[end]))
        reactions[end] = support->FindReactionRecord(this);
    AddEndActions(span->FindEndForces(this), reactions);
  }
  return 1;
}

void CLastKBRec::AddEndActions(CTvxEndKreftRec* endForces, COpplLKreftRec* const reactions[2]) {
  const BeamNode* const none[2] = {nullptr, nullptr};
  AddEndActions(endForces, reactions, none);
}

void CLastKBRec::AddEndActions(CTvxEndKreftRec* endForces, COpplLKreftRec* const reactions[2],
                               const BeamNode* const nodes[2]) {
  const CTvxMatrise* ends = endForces ? endForces->GetEndForceMatrix() : nullptr;
  if (!ends || ends->GetRows() < 2 || ends->GetColumns() < 3) return;
  const CTvxMatrise factors = Row(1.0, 0.0, 0.0);
  for (int end = 0; end < 2; ++end) {
    if (!reactions[end]) continue;
    // The class must match exactly because this way does not call AddEndAction: a derived record
    // might add differently and has to take the general way below. The node is needed for the
    // shares that divide the action.
    if (nodes[end] && reactions[end]->GetRuntimeClass() == RUNTIME_CLASS(COpplLKreftKBRec)) {
      // As its AddEndAction adds the end's moment and shear with the factor 1.
      const BeamNode& node = *nodes[end];
      BeamReactionAddEndAction(static_cast<COpplLKreftKBRec*>(reactions[end])->m_values, ends->Element(end, 0),
                               ends->Element(end, 1), node.springShare, node.belowShare, node.aboveShare);
      continue;
    }
    reactions[end]->AddEndAction(3, Row(ends->Element(end, 0), ends->Element(end, 1), ends->Element(end, 2)), factors);
  }
}

// asked and remove carry the user's answer from one load case to the next, so the question comes
// once. Only cancel returns 0; a no keeps the loads and returns 1.
int CLastKBRec::RemoveLoadsOnSpan(CStavTvxElem* span, int& asked, int& remove) {
  CTvxRecordList* loads = GetLoads();
  if (!span || !loads) return 1;
  for (CEnkLastTvxRec* load : TvxRecordsOf<CEnkLastTvxRec>(loads)) {
    if (load->GetMember() != span) continue;
    if (!asked) {
      const int answer = AfxMessageBox(TvxLoadString(IDS_BEAM_SPAN_HAS_LOADS), MB_YESNOCANCEL | MB_ICONQUESTION, 0);
      if (answer == IDCANCEL) return 0;
      asked = 1;
      remove = answer == IDYES ? 1 : 0;
    }
    if (!remove) return 1;
    // The index is looked up anew for each load, since every removal shifts the rows after it.
    const int index = loads->IndexOf(load);
    if (index >= 0) loads->RemoveIndex(index, 0, nullptr);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// CEgenLastKBRec

bool CEgenLastKBRec::GetDensity() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  CGenMatTvxRec* material = run ? run->GetMaterial() : nullptr;
  m_density = material ? material->m_density : 0.0f;
  m_densityKnown = m_density > 0.0f ? 1 : 0;
  return m_densityKnown != 0;
}

// The section at x = 0 stands for the whole span. A density of 2500 and an area of 100000 mm2 give
// 2.5 kN/m; a span without a section gives 0.
float CEgenLastKBRec::SpanLoadValue(CStavTvxElem* span) {
  CTGeomTvxRec* geometry = span ? span->FindSegmentAt(0.0f, true) : nullptr;
  if (!geometry) return 0.0f;
  return BeamSelfWeight(m_density, geometry->GetFloat(CTGeomTvxRec::colValue1));
}

// Rebuilds from nothing: the old loads go even when the density then proves unknown. Returns 1
// only when the density is known and no span lacks a section; spans without one are skipped while
// the others still get their load.
int CEgenLastKBRec::RecomputeSelfWeight() {
  CTvxRecordList* loads = GetLoads();
  if (!loads) return 0;
  loads->RemoveAll(0, nullptr);
  if (!GetDensity()) return 0;
  int all = 1;
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(TekGetRootList(this, TEK_LIST_MEMBERS))) {
    if (!span->FindSegmentAt(0.0f, true)) {
      all = 0;
      continue;
    }
    SetSpanLoad(span, 1);
  }
  return all;
}

void CEgenLastKBRec::SetSpanLoad(CStavTvxElem* span, int flag) {
  CTvxRecordList* loads = GetLoads();
  if (!loads || !span) return;
  if (!flag) {
    TvxPosition pos = nullptr;
    if (loads->FindRecordByPtr(CEnkLastTvxRec::colMember, span, pos) && pos) loads->RemoveAtPosition(pos, 0, nullptr);
    return;
  }
  // One load per span: a span whose segment was set on its way in has it already.
  TvxPosition found = nullptr;
  CTvxRecord* load = loads->FindRecordByPtr(CEnkLastTvxRec::colMember, span, found);
  if (!load) {
    TvxPosition pos = loads->Append(new CJevnLastKBRec, 0, nullptr);
    if (!pos) return;
    load = CTvxRecordList::GetAt(pos);
  }
  load->StorePtr(span, CEnkLastTvxRec::colMember);
  load->StoreFloat(SpanLoadValue(span), CEnkLastTvxRec::colValue1);
}

// Changes the existing load in place, and a span that has none gets one through SetSpanLoad. The
// stored density is used as it is, so callers refresh it first.
void CEgenLastKBRec::UpdateSpanLoad(CStavTvxElem* span) {
  CTvxRecordList* loads = GetLoads();
  if (!loads || !span) return;
  TvxPosition pos = nullptr;
  CTvxRecord* load = loads->FindRecordByPtr(CEnkLastTvxRec::colMember, span, pos);
  if (!load) {
    SetSpanLoad(span, 1);
    return;
  }
  load->StorePtr(span, CEnkLastTvxRec::colMember);
  load->StoreFloat(SpanLoadValue(span), CEnkLastTvxRec::colValue1);
}

// ---------------------------------------------------------------------------
// CLasterKBList

CEgenLastKBRec* CLasterKBList::FindSelfWeightCase() {
  for (CLastKBRec* loadCase : TvxRecordsOf<CLastKBRec>(this))
    if (loadCase->IsSelfWeight()) return DynamicDowncast<CEgenLastKBRec>(loadCase);
  return nullptr;
}

// All or nothing: an unknown density or a single span without a section gives 0, and the half-made
// case is taken out again. An existing case also gives 0 and is left alone.
int CLasterKBList::CreateSelfWeightCase() {
  if (HasSelfWeightCase()) return 0;
  CTvxUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
  // Making the case is an insertion, so the Undo menu names it "Sett inn".
  CTvxUndoActionScope action(undo, IDS_TVX_ACTION_INSERT);
  TvxPosition pos = Append(new CEgenLastKBRec, 0, nullptr);
  auto* selfWeight = pos ? DynamicDowncast<CEgenLastKBRec>(GetAt(pos)) : nullptr;
  int made = 0;
  if (selfWeight) {
    selfWeight->StoreString(TvxLoadString(IDS_BEAM_SELF_WEIGHT_NAME), CLastTvxRec::colName);
    made = selfWeight->RecomputeSelfWeight();
  }
  if (made) return 1;
  // Nothing may remain: the removal joins the open action, which is rolled back.
  {
    CTvxUndoLock lock(undo);
    RemoveSelfWeightCase();
  }
  action.Cancel();
  return 0;
}

int CLasterKBList::RemoveSelfWeightCase() {
  CEgenLastKBRec* selfWeight = FindSelfWeightCase();
  if (!selfWeight) return 0;
  CTvxUndoList* undo = m_pDocument ? m_pDocument->GetUndoList() : nullptr;
  CTvxUndoActionScope action(undo, IDS_TVX_ACTION_DELETE);
  if (CanRemoveRecord(selfWeight)) RemoveIndex(IndexOf(selfWeight), 0, nullptr);
  return 1;
}

int CLasterKBList::RecomputeSelfWeight() {
  CEgenLastKBRec* selfWeight = FindSelfWeightCase();
  return selfWeight ? selfWeight->RecomputeSelfWeight() : 0;
}

// The density is read first because the span loads are computed from the stored one. Spans are
// matched by their section at x = 0, so a section shared by several spans updates each of them.
int CLasterKBList::OnGeometryChanged(CTGeomTvxRec* geometry) {
  CEgenLastKBRec* selfWeight = FindSelfWeightCase();
  if (!selfWeight || !geometry) return 0;
  selfWeight->GetDensity();
  for (CStavTvxElem* span : TvxRecordsOf<CStavTvxElem>(TekGetRootList(selfWeight, TEK_LIST_MEMBERS)))
    if (span->FindSegmentAt(0.0f, true) == geometry) selfWeight->UpdateSpanLoad(span);
  return 1;
}

int CLasterKBList::OnSpanChanged(CStavTvxElem* span) {
  CEgenLastKBRec* selfWeight = FindSelfWeightCase();
  if (!selfWeight || !span) return 0;
  selfWeight->GetDensity();
  selfWeight->UpdateSpanLoad(span);
  return 1;
}

int CLasterKBList::OnSpanAddedOrRemoved(CStavTvxElem* span, int added) {
  CEgenLastKBRec* selfWeight = FindSelfWeightCase();
  if (!selfWeight || !span) return 0;
  selfWeight->GetDensity();
  // added serves as the flag of SetSpanLoad: zero removes the span's load, any other value sets
  // it.
  selfWeight->SetSpanLoad(span, added);
  return 1;
}

// Collects the cases with loads on the span, asks once, then removes. Cancel returns 0 before any
// load is touched; a no returns 1 and keeps the loads.
int CLasterKBList::RemoveLoadsOnSpan(CStavTvxElem* span) {
  if (!span) return 1;
  // The self-weight case keeps its own loads in step with the spans.
  std::vector<CLastKBRec*> cases;
  std::string names;
  for (CLastKBRec* loadCase : TvxRecordsOf<CLastKBRec>(this)) {
    if (loadCase->IsSelfWeight() || !loadCase->GetLoads()) continue;
    const std::vector<CEnkLastTvxRec*> loads = TvxRecordsOf<CEnkLastTvxRec>(loadCase->GetLoads());
    if (std::none_of(loads.begin(), loads.end(), [span](CEnkLastTvxRec* load) { return load->GetMember() == span; }))
      continue;
    cases.push_back(loadCase);
    names += (names.empty() ? "" : ", ") + loadCase->m_name;
  }
  if (cases.empty()) return 1;
  // One question for the span, naming it and the load cases that lose loads.
  CStatBjelkTvxRec* run = BeamGetRunRecord(span);
  CStavKBList* spans = run ? run->GetSpans() : nullptr;
  // Counted from 1 for the message; 0 when the list of spans cannot be reached.
  const int number = spans ? spans->IndexOf(span) + 1 : 0;
  const int answer = BeamAskDeletion(
      IDS_BEAM_SPAN_HAS_LOADS, TvxFormatC(TvxLoadString(IDS_BEAM_NAMED_SPAN_LOADS).c_str(), number, names.c_str()));
  if (answer == IDCANCEL) return 0;
  // The user has answered already, so the cases must not ask again. With remove at zero each case
  // returns at its first load on the span.
  int asked = 1;
  int remove = answer == IDYES ? 1 : 0;
  for (CLastKBRec* loadCase : cases)
    if (!loadCase->RemoveLoadsOnSpan(span, asked, remove)) return 0;
  return 1;
}

// Passes on the run's check of its load cases; without a run the answer is 0.
int CLasterKBList::GetCalcState() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(GetOwnerRecord());
  return run ? run->Validate(BEAM_VALIDATE_LOAD_CASES, 0) : 0;
}
