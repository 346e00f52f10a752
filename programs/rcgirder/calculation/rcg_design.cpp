/*
 * Turns the statics of a concrete span into design input and gathers the design's results for
 * display and for laying bars. The span object first puts section points at the support faces; the
 * force steps then read the moments and shears there and write rows to the section's capacity and
 * crack lists. The capacity and crack results point back to those rows through column 0, and the
 * store and summary steps use that link to copy the governing values into one-record lists on the
 * section, then on the span. Hogging moments are positive and belong to face 0, the top; sagging
 * ones are negative and belong to face 1, the bottom. Crack results must be stored before the
 * summaries are made, since a summary reads the stored crack ratio. The last methods scan the
 * required areas along the span to tell where bars or stirrups may change.
 */
#include "programs/rcgirder/calculation/rcg_design.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/material.h"
#include "engine/concrete/moment_need.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/section_results.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_results.h"

TVX_IMPLEMENT_SERIAL(CStatikkBetStavKB, CStatikkStavKB, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkBetTverrKB, CStatikkTverr, VERSIONABLE_SCHEMA | 510)

namespace {

// Shared by the whole process, not kept per beam or per run record.
int g_calcPhase = 0;

// The result lists of a section point, each holding a single record. An id added here is created,
// filled and found by the loops below, but it also needs its case in CreateRecord, or the base
// class decides which record the list gets.
constexpr int kSectionResultLists[] = {RCG_LIST_REQUIRED_RESULT, RCG_LIST_SECTION_SUMMARY, RCG_LIST_MOMENT_BOTTOM,
                                       RCG_LIST_MOMENT_TOP,      RCG_LIST_SHEAR,           RCG_LIST_CRACK,
                                       RCG_LIST_STRESS};

// Only an empty list gets a record, so one that is already there, with its values, stays.
void EnsureOne(CTvxRecordList* list) {
  if (list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
}

// Falls back to a plain list when the owner has no run record or the run makes no list, so the
// callers can store the result without a null test. The list is marked as owned and added to the
// owner's children here, which means callers must not add it again.
CTvxRecordList* MakeOwnedList(CTvxRecord* owner, int listId) {
  CTekKjoringRec* run = TekGetRunRecord(owner);
  CTvxRecordList* list = run ? run->CreateList(owner, listId) : nullptr;
  if (!list) list = new CTvxRecordList;
  list->SetOwned(true);
  owner->AddChild(list);
  return list;
}

// Distance of the member's first or last section point from its node: half
// the support's width, or the side cover + 25 mm at a free end.
float FaceOffset(CStavTvxElem* member, CKnuteTvxElem* node) {
  // Only a real support gives half its width, for example 150 for a width of 300. A cantilever end
  // has its own support type and goes on to the cover rule below.
  auto* support = DynamicDowncast<CKnuteOpplKBElem>(node);
  if (support && support->GetSupportType() != BEAM_SUPPORT_CANTILEVER)
    return 0.5f * support->GetFloat(CKnuteOpplKBElem::colWidth);
  // The member's own material decides the cover; the run's material is asked only when that gives
  // nothing above zero.
  float side = 0;
  if (auto* material = DynamicDowncast<CBMatTvxRec>(member->GetPtr(CStavTvxElem::colMaterial)))
    if (CTvxRecord* general = material->GetReinforcementData()) side = general->GetFloat(CKGenArmTvxRec::colSideCover);
  if (side <= 0)
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(member))
      if (auto* material = DynamicDowncast<CBMatTvxRec>(run->GetMaterial()))
        if (CTvxRecord* general = material->GetReinforcementData())
          side = general->GetFloat(CKGenArmTvxRec::colSideCover);
  // With no cover found in either material the allowance alone remains, so the point still lies
  // inside the free end. A cover of 35 gives 35 + 25 = 60 mm.
  return side + CStatikkBetStavKB::kFreeEndAllowance;
}

}  // namespace

int RcgGetCalcPhase() { return g_calcPhase; }
void RcgSetCalcPhase(int phase) { g_calcPhase = phase; }

// ---------------------------------------------------------------------------
// CStatikkBetStavKB

void CStatikkBetStavKB::OnUpdate(bool restoring) {
  // GetSpanSummary returns null while the list is empty, and MakeSpanSummary then gives up, so the
  // record has to be in place before results are gathered.
  EnsureOne(m_pSummary);
  CStatikkStavKB::OnUpdate(restoring);
}

void CStatikkBetStavKB::CreateChildLists() {
  CStatikkStavKB::CreateChildLists();
  m_pSummary = MakeOwnedList(this, RCG_LIST_SPAN_SUMMARY);
}

CTvxRecord* CStatikkBetStavKB::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pSummary) return new CSammenFeltKBResult;
  return CStatikkStavKB::CreateRecord(list, key, column);
}

// GetListSlot and GetListId are each other's inverse for the summary list. A list known to one and
// not to the other would be created but not recognised again.
CTvxRecordList** CStatikkBetStavKB::GetListSlot(int listId) {
  if (listId == RCG_LIST_SPAN_SUMMARY) return &m_pSummary;
  return CStatikkStavKB::GetListSlot(listId);
}

int CStatikkBetStavKB::GetListId(CTvxRecordList* child) {
  if (child && child == m_pSummary) return RCG_LIST_SPAN_SUMMARY;
  return CStatikkStavKB::GetListId(child);
}

CTvxRecord* CStatikkBetStavKB::GetSpanSummary() {
  return m_pSummary && m_pSummary->GetCount() > 0 ? m_pSummary->GetRecord(0) : nullptr;
}

// A span without a run record counts as plain statics and gets the lower count.
int CStatikkBetStavKB::GetIterationCount() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  return run && run->GetModelType() != BEAM_MODEL_STATICS ? 6 : 3;
}

// The base class has to place its points first, because PlaceSectionPoints moves and removes
// points that already exist. Models that are not concrete keep the points of the base class.
void CStatikkBetStavKB::OnSectionsPlaced() {
  CStatikkStavKB::OnSectionsPlaced();
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  if (run && run->IsConcreteModel())
    if (CStavTvxElem* member = GetMember()) PlaceSectionPoints(member);
}

// Leaves the outermost section points exactly on the two faces. With a length of 5000 and supports
// 300 wide, the faces are at 150 and 4850. Points at 0, 100, 500 ... 4500, 4900, 5000 become 150,
// 500 ... 4500, 4850: 100 and 4900 are moved, 0 and 5000 removed. FacePoint and the support tests
// of the force steps rely on this.
void CStatikkBetStavKB::PlaceSectionPoints(CStavTvxElem* member) {
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  if (!sections) return;
  const float a = FaceOffset(member, member->GetStartNode());
  const float e = member->GetLength() - FaceOffset(member, member->GetEndNode());
  auto xOf = [sections](int i) { return static_cast<CTvxTverrElem*>(sections->GetRecord(i))->GetX(); };
  auto moveTo = [sections](int i, float x) { sections->GetRecord(i)->StoreFloat(x, CTvxTverrElem::colX); };

  // Start: the point before the first one at least 1 mm inside the face moves onto it.
  int first = -1;
  // The 1 mm margin keeps a point that already lies on the face from counting as the first one
  // inside. It is then moved onto the face again instead of getting a near twin beside it.
  for (int i = 0; i < sections->GetCount(); ++i)
    if (xOf(i) >= a + 1.0f) {
      first = i;
      break;
    }
  int start = 0;
  // Even the first point lies inside the face, so there is none to move and a new one is inserted.
  if (first == 0) {
    member->InsertSection(a, nullptr);
  } else if (first > 0) {
    // Move first, then remove: the removal shifts the indexes. The call takes a start index and a
    // count, so the first - 1 points before the moved one go.
    moveTo(first - 1, a);
    if (first > 1) sections->RemoveIndexRange(0, first - 1, 0, nullptr);
  }
  // End: the first point at most 1 mm before the face moves onto it.
  for (int i = start; i < sections->GetCount(); ++i)
    if (xOf(i) >= e - 1.0f) {
      moveTo(i, e);
      // Whatever lies beyond the moved point is over the support and must go, or the last record
      // would no longer be the face point.
      if (i + 1 < sections->GetCount()) sections->RemoveIndexRange(i + 1, sections->GetCount() - i - 1, 0, nullptr);
      return;
    }
  // Reached only when no point comes within 1 mm of the end face or beyond it.
  member->InsertSection(e, nullptr);
}

// ---------------------------------------------------------------------------
// CStatikkBetTverrKB

void CStatikkBetTverrKB::OnUpdate(bool restoring) {
  // GetResult gives null for an empty list and the store steps then do nothing, so each result
  // list gets its record here.
  for (int id : kSectionResultLists) EnsureOne(m_lists[id]);
  CStatikkTverr::OnUpdate(restoring);
}

// Files older than the stress list are marked with flag 0x10 and follow the base class's answer.
// Newer ones must also not exceed the data version of this program.
bool CStatikkBetTverrKB::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CStatikkTverr::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version <= RCG_VERSION_STRESS - 1) {
    loadFlags |= 0x10;
    return loadable;
  }
  return loadable && version <= RCG_DATA_VERSION;
}

// Uses the same version boundary as IsLoadableVersion; the two must move together, or a file would
// be read with a list that it does not hold.
bool CStatikkBetTverrKB::IsListStored(CTvxRecordList* child) {
  if (child && child == m_lists[RCG_LIST_STRESS] && GetFileVersion() < RCG_VERSION_STRESS) return false;
  return CStatikkTverr::IsListStored(child);
}

void CStatikkBetTverrKB::CreateChildLists() {
  CStatikkTverr::CreateChildLists();
  for (int id : kSectionResultLists) m_lists[id] = MakeOwnedList(this, id);
}

// The list's id picks the record type. Bottom and top moments share one type, and so do cracks and
// stresses, which is why StoreCrackResults can fill both records with the same state columns. A
// null list gets id 0 and goes to the base class.
CTvxRecord* CStatikkBetTverrKB::CreateRecord(CTvxRecordList* list, int key, int column) {
  switch (list ? GetListId(list) : 0) {
    case RCG_LIST_REQUIRED_RESULT: return new CNodvKBResult;
    case RCG_LIST_SECTION_SUMMARY: return new CSammenSnittKBResult;
    case RCG_LIST_MOMENT_BOTTOM:
    case RCG_LIST_MOMENT_TOP: return new CMomentKBResult;
    case RCG_LIST_SHEAR: return new CSkjaerKBResult;
    case RCG_LIST_CRACK:
    case RCG_LIST_STRESS: return new CRissKBResult;
    default: return CStatikkTverr::CreateRecord(list, key, column);
  }
}

CTvxRecordList** CStatikkBetTverrKB::GetListSlot(int listId) {
  for (int id : kSectionResultLists)
    if (id == listId) return &m_lists[id];
  return CStatikkTverr::GetListSlot(listId);
}

// The test on child matters: a list not yet created is null in its slot, and a null child would
// otherwise match it.
int CStatikkBetTverrKB::GetListId(CTvxRecordList* child) {
  for (int id : kSectionResultLists)
    if (child && m_lists[id] == child) return id;
  return CStatikkTverr::GetListId(child);
}

// The id must be one that GetListSlot knows, here or in the base class, because the slot is read
// at once. A list that is missing or empty gives null.
CTvxRecord* CStatikkBetTverrKB::GetResult(int listId) {
  CTvxRecordList* list = *GetListSlot(listId);
  return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}

// True only at the two outer ends of the whole beam: the first section of the first member and the
// last section of the last member. Ends at inner supports give false.
bool CStatikkBetTverrKB::IsAtMemberEnd() {
  CTvxTverrElem* section = GetSection();
  CStavTvxElem* member = section ? section->GetMember() : nullptr;
  CTvxRecordList* members = member ? member->GetParentList() : nullptr;
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  if (!members || !sections || sections->GetCount() == 0) return false;
  if (member == members->GetRecord(0) && section == sections->GetRecord(0)) return true;
  return member == members->GetRecord(members->GetCount() - 1) &&
         section == sections->GetRecord(sections->GetCount() - 1);
}

// Takes the stirrup off the smallest edge distance of the face's bars, so 48 with a stirrup of 10
// gives 38. Sections that are not of the slab or beam type have no stirrup to take off, and a
// missing face list gives 0.
float CStatikkBetTverrKB::GetOffset(int face, CBetongTverr* section) {
  CBTArmStrekk* list = section ? section->GetFaceList(face) : nullptr;
  if (!list) return 0.0f;
  auto* slabOrBeam = DynamicDowncast<CBDekBjeTverr>(section);
  return list->GetMinEdgeDistance() - (slabOrBeam ? slabOrBeam->GetStirrupDiameter() : 0.0f);
}

// ---------------------------------------------------------------------------
// Design rows of a span

namespace {

// Start value for searches of a largest or smallest number: beyond any real moment or area, yet
// within the range of a float.
constexpr float kNone = 1e19f;
// Tolerance about zero for signs: a moment of exactly zero then counts for both faces.
constexpr float kTiny = 1e-19f;

// Section-force columns of a combination or extreme record.
enum ForceColumn : int { colMax = 2, colMin = 5, colShear1 = 8, colShear1b = 10, colShear2 = 11, colShear2b = 13 };

// A given combination decides, and index is then ignored; index picks an extreme record only when
// the combination is null.
CTKombSnittRec* ForcesOf(CTvxTverrElem* section, CKombTvxRec* combination, int index) {
  if (combination) return section->FindCombinationRecord(combination);
  return section->FindExtremeRecord(index);
}

// The full width, which callers halve themselves. The column is tested first because not every
// node type has it; those nodes and a null node give 0.
float NodeWidth(CKnuteTvxElem* node) {
  return node && node->GetColInfo(CKnuteOpplKBElem::colWidth) ? node->GetFloat(CKnuteOpplKBElem::colWidth) : 0.0f;
}

int NodeType(CKnuteTvxElem* node) { return node ? node->GetSupportType() : 0; }

// Gives null both for an id the section does not know and for a list not created yet, so callers
// need a single test.
CTvxRecordList* SectionList(CTvxTverrElem* section, int listId) {
  CTvxRecordList** slot = section->GetListSlot(listId);
  return slot ? *slot : nullptr;
}

CTvxRecord* AppendRow(CTvxRecordList* list) {
  TvxPosition at = list ? list->Append(nullptr, 0, nullptr) : nullptr;
  return at ? CTvxRecordList::GetAt(at) : nullptr;
}

CTvxRecord* FirstOf(CTvxRecordList* list) { return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr; }

// Null when the section's statics object is not a concrete one; ForEachPoint passes over such
// sections.
CStatikkBetTverrKB* PointOf(CTvxTverrElem* section) {
  return DynamicDowncast<CStatikkBetTverrKB>(section->GetStatikkObject());
}

}  // namespace

// Finds whether the span's largest and smallest moments lie at a support or in the field, which
// decides how far the design moment may be shifted. In the result k is the case, a and d are the
// support values at start and end, b is the opposite extreme and c its position. Without a member
// the defaults come back.
CStatikkBetStavKB::SpanExtremes CStatikkBetStavKB::ClassifySpanExtremes(CKombTvxRec* combination, int index) {
  SpanExtremes out;
  CStavTvxElem* member = GetMember();
  if (!member) return out;
  // One millimetre past the face, so that the face point itself counts as at the support. A width
  // of 300 gives 151, and the point at 150 falls on the support side; at the other end of a 5000
  // span 4849 takes in the point at 4850.
  const float d0 = NodeWidth(member->GetStartNode()) / 2 + 1;
  const float d1 = member->GetLength() - NodeWidth(member->GetEndNode()) / 2 - 1;
  float maxL = 0, minL = 0, maxR = 0, minR = 0;
  float largest = -kNone, smallest = kNone, xMax = 0, xMin = 0;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections())) {
    CTKombSnittRec* forces = ForcesOf(section, combination, index);
    if (!forces) continue;
    const float x = section->GetX();
    const float mMax = forces->GetFloat(colMax), mMin = forces->GetFloat(colMin);
    // An end with no point in this strip keeps 0. That happens at a free end without width, whose
    // first point lies further in than 1 mm; the limits in CalcUlsSectionForces allow for it.
    if (x <= d0) maxL = mMax, minL = mMin;
    if (x >= d1) maxR = mMax, minR = mMin;
    if (mMax > largest) largest = mMax, xMax = x;
    if (mMin < smallest) smallest = mMin, xMin = x;
  }
  auto inside = [d0, d1](float x) { return x >= d0 && x <= d1; };
  // The spread of the moment at the support, zero or negative since the least value is taken less
  // the greatest.
  out.rangeLeft = minL - maxL;
  out.rangeRight = minR - maxR;
  if (inside(xMax) && inside(xMin)) {
    out.k = 0;
  } else if (!inside(xMax) && inside(xMin)) {
    // The usual continuous span. Moments of 120 at the start, 90 at the end and -80 at x = 2500
    // give k = 1, a = 120, d = 90, b = -80 and c = 2500.
    out.k = 1, out.a = maxL, out.d = maxR, out.b = smallest, out.c = xMin;
  } else if (inside(xMax)) {
    // The mirror case: sagging is greatest at the supports and the largest hogging lies in the
    // field.
    out.k = 2, out.a = minL, out.d = minR, out.b = largest, out.c = xMax;
  } else {
    // Both extremes lie at supports, so no field position divides the span and each limit holds
    // along its whole length.
    out.k = 3, out.a = out.d = largest, out.b = smallest;
  }
  return out;
}

float CStatikkBetStavKB::SupportMomentReduction(bool atStart) {
  CStavTvxElem* member = GetMember();
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  CTvxRecordList* nodes = run ? run->GetModelList(TEK_LIST_NODES) : nullptr;
  if (!member || !nodes || nodes->GetCount() < 2) return 0.0f;
  auto* node = atStart ? member->GetStartNode() : member->GetEndNode();
  const int i = nodes->IndexOf(node), n = nodes->GetCount();
  // Only inner supports go on; the outermost nodes, and a node the list does not hold, give 0.
  if (i <= 0 || i >= n - 1) return 0.0f;
  auto typeAt = [nodes](int k) { return static_cast<CKnuteTvxElem*>(nodes->GetRecord(k))->GetSupportType(); };
  // The support next to a cantilever is left out as well: with nodes 0 to 4 and a cantilever end
  // at node 0, node 1 gives 0.
  if ((i == 1 && typeAt(0) == BEAM_SUPPORT_CANTILEVER) || (i == n - 2 && typeAt(n - 1) == BEAM_SUPPORT_CANTILEVER))
    return 0.0f;
  CTvxRecord* material = member->GetPtr(CStavTvxElem::colMaterial);
  if (!material) material = run->GetMaterial();
  const float r = material && material->GetColInfo(50) ? material->GetFloat(50) : 0.0f;
  if (r < 0.005f) return 0.0f;
  CTvxRecordList* sections = member->GetSections();
  if (!sections || sections->GetCount() == 0) return 0.0f;
  auto* section = static_cast<CTvxTverrElem*>(sections->GetRecord(atStart ? 0 : sections->GetCount() - 1));
  // Reads the capacity rows of the face section, so they must have been written already. The first
  // bottom row is taken, whatever its combination.
  for (CTvxRecord* row : TvxRecordsOf<CTvxRecord>(SectionList(section, TEK_LIST_CAPACITY)))
    if (row->GetInt(CTKapBDSnittRec::colKind) == 1) return -r * row->GetFloat(CTKapBDSnittRec::colMoment);
  return 0.0f;
}

namespace {

// The neighbour member across the support at the start or end of `member`, or null.
CStavTvxElem* MemberAcross(CStatBjelkTvxRec* run, CStavTvxElem* member, bool atStart) {
  CTvxRecordList* spans = run ? run->GetSpans() : nullptr;
  const int i = spans ? spans->IndexOf(member) : -1;
  const int j = atStart ? i - 1 : i + 1;
  // The test on i is needed: a member not in the list has i = -1, which at its end would give j =
  // 0 and so return the first span as its neighbour.
  if (i < 0 || j < 0 || j >= spans->GetCount()) return nullptr;
  return static_cast<CStavTvxElem*>(spans->GetRecord(j));
}

// The face point of `member` at its start or end.
CTvxTverrElem* FacePoint(CStavTvxElem* member, bool atStart) {
  // The outermost record is the face point only once PlaceSectionPoints has run.
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  if (!sections || sections->GetCount() == 0) return nullptr;
  return static_cast<CTvxTverrElem*>(sections->GetRecord(atStart ? 0 : sections->GetCount() - 1));
}

}  // namespace

// Gives the hogging moment to design for at a support that lets the beam rotate. The moment comes
// back unchanged for other support types, a support without width, no hogging, or no neighbour
// with forces. Each member calls it for its own face. With face moments of 60 and 200 whose common
// value is 137.5, the first side gets 137.5 and the second keeps 200.
float CStatikkBetStavKB::NonMonolithicSupportMoment(bool atStart, CKombTvxRec* combination, int index, float moment,
                                                    float shear) {
  CStavTvxElem* member = GetMember();
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  CKnuteTvxElem* node = member ? (atStart ? member->GetStartNode() : member->GetEndNode()) : nullptr;
  const float t = NodeWidth(node);
  if (!node || NodeType(node) != BEAM_SUPPORT_FREE || t <= 0.0f || moment <= 0.0f) return moment;
  CStavTvxElem* other = MemberAcross(run, member, atStart);
  CTvxTverrElem* otherFace = FacePoint(other, !atStart);
  CTKombSnittRec* forces = otherFace ? ForcesOf(otherFace, combination, index) : nullptr;
  if (!forces) return moment;
  // Group A of the other face: its greatest moment with the shear that goes with it.
  const float otherMoment = forces->GetFloat(colMax), otherShear = forces->GetFloat(colMax + 1);
  // Left and right follow the beam's axis, so at its start this member is the right-hand one. With
  // faces of 100 and 120, shears of -180 left and 200 right and a width of 300, the result is 110
  // + 380 x 300 / 8000 = 124.25. The 8000 is the 8 of the formula times 1000, which takes the
  // width from mm to m.
  const float vLeft = atStart ? otherShear : shear, vRight = atStart ? shear : otherShear;
  // EN 1992-1-1 5.3.2.2(4): MEd = Mc - FEd,sup t/8 over a support that does
  // not restrain rotation. With hogging positive, sagging negative and V =
  // dM/dx of the sagging moment, the centre-line moment and the reaction
  // follow from the two faces a = t/2 either side, and the load over the
  // support drops out:
  //   Mc = (Ml + Mr)/2 + (Vr - Vl) a/2 + q a²/2,  F = Vr - Vl + q t,
  //   MEd = Mc - F t/8 = (Ml + Mr)/2 + (Vr - Vl) t/8.
  const float reduced = 0.5f * (moment + otherMoment) + (vRight - vLeft) * t / 8000.0f;
  // Never below the moment at this face itself (a very uneven pair of spans).
  return std::max(reduced, moment);
}

// Writes the capacity rows of every section for one combination, or for an extreme record when the
// combination is null. A section gets a top row, a bottom row or both, with the long-term moment,
// the remainder, the shift limit and the shears. A section without forces or without the list
// makes the result 0, but the others are still done.
int CStatikkBetStavKB::CalcUlsSectionForces(CKombTvxRec* combination, int listMode, int index) {
  CStavTvxElem* member = GetMember();
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  if (!member || !run) return 0;
  const SpanExtremes e = ClassifySpanExtremes(combination, index);
  const bool noQP = !run->HasQuasiPermanentCombination();
  const float length = member->GetLength();
  const int startType = NodeType(member->GetStartNode()), endType = NodeType(member->GetEndNode());
  // The two sets mirror each other: s1 is asked for positive shear at the start and negative shear
  // at the end, s2 for the opposite pairs. Types 2, 5 and 6 are in both, so there the sign does
  // not matter.
  auto s1 = [](int t) { return t == 1 || t == 2 || t == 3 || t == 5 || t == 6; };
  auto s2 = [](int t) { return t == 2 || t == 4 || t == 5 || t == 6; };
  const std::vector<CTvxTverrElem*> sections = TvxRecordsOf<CTvxTverrElem>(member->GetSections());
  int ok = 1;
  for (CTvxTverrElem* section : sections) {
    CTKombSnittRec* r = ForcesOf(section, combination, index);
    CTvxRecordList* rows = SectionList(section, TEK_LIST_CAPACITY);
    if (!r || !rows) {
      ok = 0;
      continue;
    }
    // Extreme record 2 bounds the long-term part of the moment; without it the bounds are 0.
    CTExtrBDSnittRec* q = section->FindExtremeRecord(2);
    const float x = section->GetX();
    const float mMax = r->GetFloat(colMax), mMin = r->GetFloat(colMin);
    const float qMax = q ? q->GetFloat(colMax) : 0.0f, qMin = q ? q->GetFloat(colMin) : 0.0f;
    float v = r->GetFloat(colShear1), w = r->GetFloat(colShear1b);
    // The pair with the larger magnitude governs. Both values change together, since w belongs to
    // its own v.
    if (std::fabs(r->GetFloat(colShear2)) > std::fabs(v)) v = r->GetFloat(colShear2), w = r->GetFloat(colShear2b);
    float limitPlus = -kNone, limitMinus = kNone;
    switch (e.k) {
      case 1:
        // Left of the field extreme the start support's moment is the limit, right of it the end
        // support's. If that side has none, as at a free end with 0, the larger of the two is
        // used: with a = 0 and d = 90 the left part also gets 90.
        limitPlus = x < e.c ? e.a : e.d;
        if (!(limitPlus > kTiny)) limitPlus = std::max(e.a, e.d);
        limitMinus = e.b;
        break;
      case 2:
        // The same rule with the signs turned: the limit must be negative to count, and otherwise
        // the lower of the two is taken.
        limitMinus = x < e.c ? e.a : e.d;
        if (!(limitMinus < -kTiny)) limitMinus = std::min(e.a, e.d);
        limitPlus = e.b;
        break;
      case 3: limitPlus = e.a, limitMinus = e.b; break;
      default: break;
    }
    // The design shear: the shear near a direct support may take the value at its face.
    const bool nearStart = x < length / 2;
    const int t = nearStart ? startType : endType;
    float delta = 0;
    if (v > 0) {
      // The change may lower the shear but not turn its sign, so it stops at -v. With v = 150, w =
      // -30 gives a shear of 120 and w = -200 gives 0; a positive w changes nothing.
      if ((nearStart && s1(t)) || (!nearStart && s2(t))) delta = w > 0 ? 0.0f : std::max(w, -v);
    } else if (v < 0) {
      // Mirror of the positive case: v = -150 with w = 30 gives -120.
      if ((nearStart && s2(t)) || (!nearStart && s1(t))) delta = w < 0 ? 0.0f : std::min(w, -v);
    } else {
      delta = w;
    }
    // Mode -1 adds to the rows already there, so several combinations can be collected one call at
    // a time. Any other mode starts the section afresh.
    if (listMode != -1) rows->RemoveAll(0, nullptr);
    // Long-term moment and second moment add up to m, so a change to md must not change m. Only
    // colShear gets the change at the support; the shift and strut columns keep the full shear v.
    auto addRow = [&](int face, float md, float limit, float m) {
      CTvxRecord* row = AppendRow(rows);
      if (!row) return;
      row->StorePtr(combination, CTKapBDSnittRec::colCombination);
      row->StoreInt(face, CTKapBDSnittRec::colKind);
      row->StoreFloat(md, CTKapBDSnittRec::colMoment);
      row->StoreFloat(limit, CTKapBDSnittRec::colLimit);
      row->StoreFloat(v, CTKapBDSnittRec::colShiftShear);
      row->StoreFloat(v, CTKapBDSnittRec::colStrutShear);
      row->StoreFloat(v + delta, CTKapBDSnittRec::colShear);
      row->StoreFloat(m - md, CTKapEuroBDSnittRec::colSecondMoment);
    };
    // A section without moment passes this test and the one for the bottom, and gets both rows.
    // Because the largest moment is not below the smallest, at least one test holds and the
    // section's shear always reaches a row.
    if (mMax >= -kTiny) {
      // The hogging moment over a support that does not restrain rotation
      // is its centre-line moment less F t/8, not the moment at its face.
      const bool supportEnd = section == sections.front() || section == sections.back();
      const float m = supportEnd ? NonMonolithicSupportMoment(section == sections.front(), combination, index, mMax,
                                                              r->GetFloat(colMax + 1))
                                 : mMax;
      // The long-term part is at most the whole moment and never below zero: 100 with a long-term
      // bound of 60 gives 60.
      float md = std::min(mMax, qMax);
      if (md < 0) md = 0;
      // Without a quasi-permanent combination the part that is always present counts as long-term.
      // Moments between 40 and 100 give 40; between -20 and 100 they give 0.
      if (noQP) md = mMin >= 0 ? mMin : 0.0f;
      // The long-term part grows with the whole.
      if (m != mMax && mMax > kTiny) md = std::min(md * (m / mMax), m);
      // In case 0 no support value bounds the shift, and the section's own moment is stored as the
      // limit.
      addRow(0, md, e.k != 0 ? limitPlus : m, m);
    }
    if (mMin <= kTiny) {
      // Sagging is negative, so the larger number is the smaller moment: -100 with a long-term
      // bound of -60 gives -60.
      float md = std::max(mMin, qMin);
      if (md > 0) md = 0;
      if (noQP) md = mMax <= 0 ? mMax : 0.0f;
      addRow(1, md, e.k != 0 ? limitMinus : mMin, mMin);
    }
  }
  if (e.k == 1) {
    const float cs = std::max(SupportMomentReduction(true), e.rangeLeft);
    const float ce = std::max(SupportMomentReduction(false), e.rangeRight);
    if (cs < 0 || ce < 0)
      for (CTvxTverrElem* section : sections)
        for (CTvxRecord* row : TvxRecordsOf<CTvxRecord>(SectionList(section, TEK_LIST_CAPACITY))) {
          if (row->GetInt(CTKapBDSnittRec::colKind) != 1) continue;
          if (combination && row->GetPtr(CTKapBDSnittRec::colCombination) != combination) continue;
          const float c = section->GetX() < e.c ? cs : ce;
          const float limit = row->GetFloat(CTKapBDSnittRec::colLimit);
          if (c < 0 && limit > -c) row->StoreFloat(limit + c, CTKapBDSnittRec::colLimit);
        }
  }
  return ok;
}

// Writes the crack rows: the long-term moment and the short-term remainder per face and
// combination. Mode -1 adds rows for the given combination only, while other modes clear the list
// and go through the run's serviceability combinations. A combination without a record at a
// section is skipped without making the result 0.
int CStatikkBetStavKB::CalcSlsSectionForces(CKombTvxRec* combination, int mode) {
  CStavTvxElem* member = GetMember();
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  if (!member || !run) return 0;
  const bool noQP = !run->HasQuasiPermanentCombination();
  std::vector<CKombTvxRec*> combinations;
  if (mode == -1) {
    if (combination) combinations.push_back(combination);
  } else {
    for (CKombTvxRec* c : TvxRecordsOf<CKombTvxRec>(run->GetCombinations()))
      if (TekIsServiceabilityType(c->GetInt(0))) combinations.push_back(c);
  }
  int ok = 1;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections())) {
    CTvxRecordList* rows = SectionList(section, TEK_LIST_CRACK);
    if (!rows) {
      ok = 0;
      continue;
    }
    if (mode != -1) rows->RemoveAll(0, nullptr);
    CTExtrBDSnittRec* q = section->FindExtremeRecord(2);
    const float qMax = q ? q->GetFloat(colMax) : 0.0f, qMin = q ? q->GetFloat(colMin) : 0.0f;
    for (CKombTvxRec* c : combinations) {
      CTKombSnittRec* r = section->FindCombinationRecord(c);
      if (!r) continue;
      const float mMax = r->GetFloat(colMax), mMin = r->GetFloat(colMin);
      float mdPlus = std::max(std::min(mMax, qMax), 0.0f);
      float mdMinus = std::min(std::max(mMin, qMin), 0.0f);
      // Without a quasi-permanent combination the smallest hogging and the smallest sagging moment
      // count as long-term. Moments from 30 to 80 give 30 on top and 0 at the bottom.
      if (noQP) mdPlus = std::max(mMin, 0.0f), mdMinus = std::min(mMax, 0.0f);
      // A spread above 2 % of the summed magnitudes gives rows for both faces, even if the moment
      // keeps its sign. Values of 50 and 48 differ by 2, above 1.96, and give two rows; 50 and 49
      // differ by 1, below 1.98, and give the top row only.
      const bool wide = std::fabs(mMax - mMin) > 0.02f * (std::fabs(mMax) + std::fabs(mMin));
      auto addRow = [&](int face, float md, float m) {
        CTvxRecord* row = AppendRow(rows);
        if (!row) return;
        row->StorePtr(c, CTRisBDSnittRec::colCombination);
        row->StoreInt(face, CTRisBDSnittRec::colKind);
        row->StoreFloat(md, CTRisBDSnittRec::colLongTerm);
        row->StoreFloat(m - md, CTRisBDSnittRec::colShortTerm);
      };
      if (mMax > 0 || wide) addRow(0, mdPlus, mMax);
      // Zero belongs to the bottom here, so a combination without any moment still leaves one row.
      if (mMin <= 0 || wide) addRow(1, mdMinus, mMin);
    }
  }
  return ok;
}

namespace {
// Runs the step at each concrete section point and returns 1 only if all succeed. The step stands
// before ok in the condition on purpose: the other way round, one failure would keep the remaining
// points from being updated. Without a member the result is 0; sections with another kind of
// statics object are passed over.
template <class Step>
int ForEachPoint(CStavTvxElem* member, Step step) {
  int ok = 1;
  if (!member) return 0;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections()))
    if (CStatikkBetTverrKB* point = PointOf(section)) ok = step(point, section) && ok;
  return ok;
}
}  // namespace

int CStatikkBetStavKB::StoreSectionResults() {
  return ForEachPoint(GetMember(),
                      [](CStatikkBetTverrKB* point, CTvxTverrElem*) { return point->StoreDesignResults(); });
}

int CStatikkBetStavKB::StoreCrackResults() {
  return ForEachPoint(GetMember(),
                      [](CStatikkBetTverrKB* point, CTvxTverrElem*) { return point->StoreCrackResults(); });
}

// The range is in beam coordinates while sections count from their member's start, hence the start
// node's x is added: a point at 1200 in a span starting at 5000 is tested as 6200. Both limits are
// included. A span outside the range, or a point outside it, counts as success because nothing
// there needs updating.
int CStatikkBetStavKB::UpdateSectionsInRange(float from, float to, int kind) {
  CStavTvxElem* member = GetMember();
  CKnuteTvxElem* start = member ? member->GetStartNode() : nullptr;
  if (!start) return 0;
  const float x0 = start->GetFloat(CKnuteTvxElem::colX);
  if (to < x0 || from > x0 + member->GetLength()) return 1;
  return ForEachPoint(member, [&](CStatikkBetTverrKB* point, CTvxTverrElem* section) {
    const float x = x0 + section->GetX();
    return x < from || x > to ? 1 : point->UpdateAfterEdit(kind);
  });
}

// Makes the section summaries anew and reduces them in the same pass, so no separate call is
// needed before it. The span record gets position and value of the largest bottom and top
// utilisation, then the largest shear utilisation, the least displacement and the largest crack
// ratio. Positions count from the member's start.
int CStatikkBetStavKB::MakeSpanSummary() {
  CTvxRecord* span = GetSpanSummary();
  if (!span) return 0;
  float u1 = -1, x1 = 0, u5 = -1, x5 = 0, u8 = -1, u11 = -1, least10 = kNone;
  const int ok = ForEachPoint(GetMember(), [&](CStatikkBetTverrKB* point, CTvxTverrElem* section) {
    const int made = point->MakeSectionSummary();
    if (CTvxRecord* summary = point->GetResult(RCG_LIST_SECTION_SUMMARY)) {
      const float x = section->GetX();
      // Utilisations start at -1, so a value of 0 is taken too. Of equal values the first along
      // the span keeps its position.
      if (summary->GetFloat(1) > u1) u1 = summary->GetFloat(1), x1 = x;
      if (summary->GetFloat(5) > u5) u5 = summary->GetFloat(5), x5 = x;
      u8 = std::max(u8, summary->GetFloat(8));
      least10 = std::min(least10, summary->GetFloat(10));
      u11 = std::max(u11, summary->GetFloat(11));
    }
    return made;
  });
  // The order is the column order of the span record. The numbers read from the section summary
  // above follow that record's own columns, which are different.
  const float values[7] = {x1, u1, x5, u5, u8, least10, u11};
  for (int column = 0; column < 7; ++column) span->StoreFloat(values[column], column);
  return ok;
}

// ---------------------------------------------------------------------------
// Results of a section point

float CStatikkBetTverrKB::GetLargestRowValue() {
  // Without results the value stays at the large negative start, which is why UpdateAfterEdit
  // tests it against 0 before use.
  float largest = -kNone;
  CTvxTverrElem* section = GetSection();
  for (CTvxRecord* result :
       TvxRecordsOf<CTvxRecord>(section ? SectionList(section, BET_LIST_CAPACITY_RESULTS) : nullptr))
    largest = std::max(largest, result->GetFloat(BET_KAP_REQUIRED_ASW));
  return largest;
}

// Refreshes a single column of the required-result record after one bar list has changed. The kind
// picks both the list and the column: 4 and 5 are the provided bars, 1 and 2 the required ones, 8
// and 7 the provided and required stirrups. An unknown kind gives 0 and changes nothing.
int CStatikkBetTverrKB::UpdateAfterEdit(int kind) {
  CTvxRecord* record = GetResult(RCG_LIST_REQUIRED_RESULT);
  CTvxTverrElem* section = GetSection();
  if (!record || !section) return 0;
  // Provided bars count only with their anchored area, so a bar that has just begun at this
  // section does not show its full area.
  auto anchored = [&](int listId) {
    auto* list = DynamicDowncast<CBTArmeringRec>(SectionList(section, listId));
    return list ? list->GetTotalAnchoredArea() : 0.0f;
  };
  auto total = [&](int listId) {
    auto* list = DynamicDowncast<CBTArmeringRec>(SectionList(section, listId));
    return list ? list->GetTotalArea() : 0.0f;
  };
  // The area the design moments need, not the whole bars laid for it (a
  // section never designed shows its required bars).
  auto required = [&](int face, int listId) {
    const float area = BetMomentNeed(DynamicDowncast<CBetongTverr>(section), face);
    return area >= 0.0f ? area : total(listId);
  };
  // The list holds area per mm and the record area per metre: 0.8 becomes 800. The -1 marks a
  // missing stirrup list, which a true area of 0 must not be mistaken for.
  auto perMetre = [&](int listId) {
    auto* list = DynamicDowncast<CBTArmBoyleRec>(SectionList(section, listId));
    return list ? list->GetAreaPerLength() * 1000.0f : -1.0f;
  };
  switch (kind) {
    case 4: record->StoreFloat(anchored(BET_LIST_PROVIDED_BOTTOM), 0); break;
    case 5: record->StoreFloat(anchored(BET_LIST_PROVIDED_TOP), 1); break;
    case 1: record->StoreFloat(required(1, BET_LIST_REQUIRED_BOTTOM), 2); break;
    case 2: record->StoreFloat(required(0, BET_LIST_REQUIRED_TOP), 3); break;
    case 8:
      // Without a stirrup list the column is left as it was.
      if (const float provided = perMetre(BET_LIST_PROVIDED_STIRRUPS); provided >= 0) record->StoreFloat(provided, 4);
      break;
    case 7: {
      float required = perMetre(BET_LIST_REQUIRED_STIRRUPS);
      if (required < 0) {
        // With no required stirrup list the largest need among the capacity results stands in, or
        // 0 if there is none above zero.
        const float rows = GetLargestRowValue();
        required = rows > 0 ? rows : 0.0f;
      }
      record->StoreFloat(required, 5);
      break;
    }
    default: return 0;
  }
  return 1;
}

int CStatikkBetTverrKB::StoreDesignResults() {
  CTvxRecord* record = GetResult(RCG_LIST_REQUIRED_RESULT);
  CTvxTverrElem* section = GetSection();
  if (!record || !section) return 0;
  // Each kind writes its own column, so their order is free. The return value can be ignored, as
  // the record and section it depends on were tested above.
  for (int kind : {4, 5, 1, 2, 8, 7}) UpdateAfterEdit(kind);
  if (CTvxRecord* minimum = FirstOf(SectionList(section, BET_LIST_MINIMUM))) {
    // Pairs of target and source column. The source is tested before it is read, since the minimum
    // record need not have all three.
    const int columns[3][2] = {{6, 0}, {7, 2}, {8, 12}};
    for (const auto& c : columns)
      if (minimum->GetColInfo(c[1])) record->StoreFloat(minimum->GetFloat(c[1]), c[0]);
  }
  return 1;
}

// Picks the governing results of the section and copies them to the moment, shear and summary
// records. Bending at each face, the shear and the strut are judged separately, so the values may
// come from four different load rows. Results without a row are skipped because the row tells the
// face and holds the moments and shears.
int CStatikkBetTverrKB::MakeSectionSummary() {
  CTvxTverrElem* section = GetSection();
  CTvxRecord* summary = GetResult(RCG_LIST_SECTION_SUMMARY);
  if (!section || !summary) return 0;
  float best[2] = {-1, -1};
  CTvxRecord* bestResult[2] = {nullptr, nullptr};
  CTvxRecord* bestRow[2] = {nullptr, nullptr};
  float asw = -kNone, shearUtil = -1, strut = -1;
  CTvxRecord *shearResult = nullptr, *shearRow = nullptr, *strutResult = nullptr, *strutRow = nullptr;
  for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(SectionList(section, BET_LIST_CAPACITY_RESULTS))) {
    CTvxRecord* row = result->GetPtr(0);
    if (!row) continue;
    const int face = row->GetInt(CTKapBDSnittRec::colKind) == 1 ? 1 : 0;
    const float u = result->GetFloat(BET_KAP_UTILISATION);
    if (u > best[face]) best[face] = u, bestResult[face] = result, bestRow[face] = row;
    const float a = result->GetFloat(BET_KAP_REQUIRED_ASW), su = result->GetFloat(BET_KAP_SHEAR_UTILISATION);
    // The greatest need for stirrups governs; needs within 0.001 count as equal and the shear
    // utilisation then decides. Where no result needs stirrups, all at 0, the most utilised one is
    // shown.
    if (a > asw + 0.001f || (std::fabs(a - asw) <= 0.001f && su > shearUtil))
      asw = a, shearUtil = su, shearResult = result, shearRow = row;
    if (result->GetFloat(BET_KAP_STRUT_UTILISATION) > strut)
      strut = result->GetFloat(BET_KAP_STRUT_UTILISATION), strutResult = result, strutRow = row;
  }
  // Indexed by face, so the top comes first: face 0 is the top and face 1 the bottom.
  const int momentLists[2] = {RCG_LIST_MOMENT_TOP, RCG_LIST_MOMENT_BOTTOM};
  for (int face = 0; face < 2; ++face) {
    CTvxRecord* moment = GetResult(momentLists[face]);
    if (!moment || !bestResult[face]) continue;
    CTvxRecord* result = bestResult[face];
    // The order is the column order of the moment record, and entries 2 to 5 also go to the
    // summary: capacity, utilisation, steel strain and edge strain. Moving an entry therefore
    // changes both records.
    const float values[11] = {bestRow[face]->GetFloat(CTKapBDSnittRec::colMoment),
                              bestRow[face]->GetFloat(CTKapEuroBDSnittRec::colSecondMoment),
                              result->GetFloat(BET_KAP_MRD),
                              result->GetFloat(BET_KAP_UTILISATION),
                              result->GetFloat(BET_KAP_STEEL_STRAIN),
                              result->GetFloat(BET_KAP_EDGE_STRAIN),
                              result->GetFloat(BET_KAP_MED),
                              result->GetFloat(BET_KAP_STATE_EDGE_STRAIN),
                              result->GetFloat(BET_KAP_STATE_STEEL_STRAIN),
                              result->GetFloat(BET_KAP_CREEP_COMPRESSED),
                              result->GetFloat(BET_KAP_CREEP_TENSION)};
    for (int column = 0; column < 11; ++column) moment->StoreFloat(values[column], column);
    // Summary: columns 0-3 from the bottom face's record, 4-7 from the top's.
    const int base = face == 1 ? 0 : 4;
    for (int i = 0; i < 4; ++i) summary->StoreFloat(values[2 + i], base + i);
  }
  // One record is filled from two results: columns 0, 4 and 7 come from the governing strut, the
  // others from the governing shear. Columns 0 and 1 may thus belong to different combinations.
  if (CTvxRecord* shear = GetResult(RCG_LIST_SHEAR)) {
    if (shearResult) {
      shear->StoreFloat(shearRow->GetFloat(CTKapBDSnittRec::colShear), 1);
      shear->StoreFloat(shearResult->GetFloat(BET_KAP_REQUIRED_ASW), 2);
      shear->StoreFloat(shearResult->GetFloat(BET_KAP_SHEAR_UTILISATION), 3);
      shear->StoreFloat(shearResult->GetFloat(BET_KAP_VRDC), 5);
      shear->StoreFloat(shearResult->GetFloat(BET_KAP_VRDS), 6);
      shear->StoreFloat(shearResult->GetFloat(BET_KAP_RATIO_C), 8);
      shear->StoreFloat(shearResult->GetFloat(BET_KAP_RATIO_S), 9);
      summary->StoreFloat(shearResult->GetFloat(BET_KAP_SHEAR_UTILISATION), 8);
    }
    if (strutResult) {
      shear->StoreFloat(strutRow->GetFloat(CTKapBDSnittRec::colShiftShear), 0);
      shear->StoreFloat(strutResult->GetFloat(BET_KAP_STRUT_UTILISATION), 4);
      shear->StoreFloat(strutResult->GetFloat(BET_KAP_VRDMAX), 7);
      summary->StoreFloat(strutResult->GetFloat(BET_KAP_STRUT_UTILISATION), 9);
    }
  }
  // The lowest displacement over all serviceability records, with both their extremes tested. A
  // section without such records gets 0 rather than the start value.
  float least = kNone;
  bool any = false;
  for (CTvxRecord* displacement : TvxRecordsOf<CTvxRecord>(SectionList(section, TEK_LIST_SLS_DISPLACEMENTS))) {
    any = true;
    least = std::min({least, displacement->GetFloat(CTverrForskyExtKBRec::colMax),
                      displacement->GetFloat(CTverrForskyExtKBRec::colMin)});
  }
  summary->StoreFloat(any ? least : 0.0f, 10);
  // Column 4 is the width ratio that StoreCrackResults writes, so a later change there is not seen
  // until the summary is made again.
  CTvxRecordList* cracks = *GetListSlot(RCG_LIST_CRACK);
  CTvxRecord* crack = FirstOf(cracks);
  summary->StoreFloat(crack ? crack->GetFloat(4) : 0.0f, 11);
  return 1;
}

// Fills the crack record from the result with the largest width ratio, and the stress record from
// the highest steel stress and the lowest concrete stress. A missing stress record only drops the
// stress part.
int CStatikkBetTverrKB::StoreCrackResults() {
  CTvxTverrElem* section = GetSection();
  CTvxRecord* crack = GetResult(RCG_LIST_CRACK);
  CTvxRecord* stress = GetResult(RCG_LIST_STRESS);
  if (!section || !crack) return 0;
  // Starts that let the first ordinary result through: a ratio of 0 is above -1, and a concrete
  // stress of 0 or in compression, which is negative, is below 1.
  float ratio = -1, steel = -1000, concrete = 1.0f, steelRatio = 0, concreteRatio = 0;
  // Copies the columns that crack and stress records have in common: the two moment parts, the
  // strains and the creep values.
  auto takeState = [](CTvxRecord* target, CTvxRecord* row, CTvxRecord* result) {
    target->StoreFloat(row->GetFloat(CTRisBDSnittRec::colLongTerm), 0);
    target->StoreFloat(row->GetFloat(CTRisBDSnittRec::colShortTerm), 1);
    target->StoreFloat(result->GetFloat(BET_RIS_EDGE_STRAIN), 5);
    target->StoreFloat(result->GetFloat(BET_RIS_STEEL_STRAIN), 6);
    target->StoreFloat(result->GetFloat(BET_RIS_CREEP_COMPRESSED), 7);
    target->StoreFloat(result->GetFloat(BET_RIS_CREEP_TENSION), 8);
  };
  for (CTvxRecord* result : TvxRecordsOf<CTvxRecord>(SectionList(section, BET_LIST_CRACK_RESULTS))) {
    CTvxRecord* row = result->GetPtr(0);
    if (!row) continue;
    if (result->GetFloat(BET_RIS_WIDTH_RATIO) > ratio) {
      ratio = result->GetFloat(BET_RIS_WIDTH_RATIO);
      crack->StoreFloat(result->GetFloat(BET_RIS_SPACING), 2);
      crack->StoreFloat(result->GetFloat(BET_RIS_WIDTH), 3);
      crack->StoreFloat(ratio, 4);
      crack->StoreFloat(result->GetFloat(BET_RIS_MIN_AREA), 13);
      takeState(crack, row, result);
    }
    if (!stress) continue;
    bool updated = false;
    if (result->GetFloat(BET_RIS_STEEL_STRESS) > steel) {
      steel = result->GetFloat(BET_RIS_STEEL_STRESS);
      const float limit = result->GetFloat(BET_RIS_STEEL_LIMIT);
      stress->StoreFloat(steel, 9);
      stress->StoreFloat(limit, 10);
      // A limit of 0 gives the ratio 0 instead of a division by zero.
      steelRatio = limit != 0 ? steel / limit : 0.0f;
      updated = true;
    }
    if (result->GetFloat(BET_RIS_CONCRETE_STRESS) < concrete) {
      concrete = result->GetFloat(BET_RIS_CONCRETE_STRESS);
      const float limit = result->GetFloat(BET_RIS_CONCRETE_LIMIT);
      stress->StoreFloat(concrete, 11);
      stress->StoreFloat(limit, 12);
      concreteRatio = limit != 0 ? concrete / limit : 0.0f;
      updated = true;
    }
    if (updated) {
      // Steel and concrete extremes may come from different results. Column 14 takes the larger of
      // the two ratios kept so far, while the state columns show the last result that changed
      // either extreme.
      stress->StoreFloat(std::max(steelRatio, concreteRatio), 14);
      takeState(stress, row, result);
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Region queries

namespace {

// Areas closer than this count as equal, so rounding noise does not start or end a zone.
constexpr float kStep = 0.001f;

// The list belongs to the section and is only pointed to, so a demand must not outlive a change of
// the section points.
struct PointDemand {
  float x = 0;
  float area = 0;
  CTvxRecordList* list = nullptr;
};

// The required area of a face list at every section point; a point without
// the list has none (list null).
std::vector<PointDemand> Demands(CStavTvxElem* member, int listId) {
  std::vector<PointDemand> out;
  if (!member) return out;
  for (CTvxTverrElem* section : TvxRecordsOf<CTvxTverrElem>(member->GetSections())) {
    PointDemand d;
    d.x = section->GetX();
    d.list = SectionList(section, listId);
    auto* bars = DynamicDowncast<CBTArmeringRec>(d.list);
    auto* stirrups = DynamicDowncast<CBTArmBoyleRec>(d.list);
    // A stirrup list is a bar list too: its area is per length.
    d.area = stirrups ? stirrups->GetAreaPerLength() : bars ? bars->GetTotalArea() : 0.0f;
    out.push_back(d);
  }
  return out;
}

}  // namespace

// The list returned is that of the first section with the largest area, and stays null when no
// section needs any. The result is 1 in each case.
int CStatikkBetStavKB::GetRequiredBottomRange(float& least, float& largest, CTvxRecordList*& list) {
  least = 1e19f;
  largest = 0;
  list = nullptr;
  for (const PointDemand& d : Demands(GetMember(), BET_LIST_REQUIRED_BOTTOM)) {
    least = std::min(least, d.area);
    if (d.area > largest) largest = d.area, list = d.list;
  }
  return 1;
}

// Finds the stretch where bars beyond the threshold area are needed, extended to the neighbouring
// points that no longer need them. Areas 300, 500, 800, 900, 400 at x = 0, 1000, 2000, 3000, 4000
// with a threshold of 500 give 1000 to 4000. Returns 0 when no point exceeds the threshold or when
// the need rises again further on, as one stretch cannot then describe it.
int CStatikkBetStavKB::FindBottomRegionAbove(float threshold, float& start, float& end) {
  const std::vector<PointDemand> points = Demands(GetMember(), BET_LIST_REQUIRED_BOTTOM);
  const float t = threshold + kStep;
  size_t first = points.size();
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i].area > t) {
      first = i;
      break;
    }
  if (first == points.size()) return 0;
  // One point back, so that the bars begin before the need does; at the first point there is
  // nothing further back.
  start = points[first == 0 ? 0 : first - 1].x;
  end = points.back().x;
  for (size_t j = first + 1; j < points.size(); ++j)
    if (points[j].area < t) {
      end = points[j].x;
      // By now start and end have been written, so a caller must look at the result before using
      // them.
      for (size_t k = j + 1; k < points.size(); ++k)
        if (points[k].area > t) return 0;
      break;
    }
  return 1;
}

// Splits the top demand at its lowest point and gives the largest area on either side, each with
// its list. Areas 800, 300, 200, 400, 900 give least 200, before 800 and after 900. A single
// section without the list clears the outputs and gives 0.
int CStatikkBetStavKB::GetRequiredTopRange(float& least, float& largestBefore, CTvxRecordList*& listBefore,
                                           float& largestAfter, CTvxRecordList*& listAfter, bool flange) {
  least = 1e19f;
  largestBefore = largestAfter = 0;
  listBefore = listAfter = nullptr;
  const std::vector<PointDemand> points =
      Demands(GetMember(), flange ? BET_LIST_REQUIRED_FLANGE : BET_LIST_REQUIRED_TOP);
  bool risen = false;
  CTvxRecordList* lastList = nullptr;
  for (const PointDemand& d : points) {
    if (!d.list) {
      least = largestBefore = largestAfter = 0;
      listBefore = listAfter = nullptr;
      return 0;
    }
    lastList = d.list;
    // A new lowest point moves the split to the right, so a peak that had counted as after now
    // lies before it. In 800, 300, 500, 200, 900 the 500 is compared with 800 and dropped, and the
    // search for the right side starts again.
    if (d.area < least - kStep) {
      least = d.area;
      risen = false;
      if (largestAfter > largestBefore) largestBefore = largestAfter, listBefore = listAfter;
      largestAfter = 0;
      listAfter = nullptr;
    }
    if (!risen && d.area > least + kStep) {
      risen = true;
      largestAfter = d.area;
      listAfter = d.list;
    } else if (risen) {
      // Once the demand has risen, later points belong to the right side until a new lowest point
      // appears.
      if (d.area > largestAfter) largestAfter = d.area, listAfter = d.list;
    } else if (d.area > largestBefore || largestBefore < 1.0f) {
      // The test against 1 also lets points without demand through, so listBefore is set even
      // where no area is required.
      largestBefore = d.area;
      listBefore = d.list;
    }
  }
  // The demand never rose after its lowest point, as in 800, 300, 200: the right side then gets
  // the least area and the last section's list.
  if (!risen) largestAfter = least, listAfter = lastList;
  return 1;
}

// Finds the stretch where the threshold area is enough. Unlike the bottom search it keeps within
// the points that satisfy it: 800, 300, 200, 400, 900 with a threshold of 400 runs from the second
// point to the fourth. Returns 0 when no point lies below or when a second low stretch follows.
int CStatikkBetStavKB::FindTopRegionBelow(float threshold, float& start, float& end, bool flange) {
  std::vector<PointDemand> points = Demands(GetMember(), flange ? BET_LIST_REQUIRED_FLANGE : BET_LIST_REQUIRED_TOP);
  // A point without the list counts with the area of the point before it.
  for (size_t i = 0; i < points.size(); ++i)
    if (!points[i].list) points[i].area = i == 0 ? 0.0f : points[i - 1].area;
  const float t = threshold + kStep;
  size_t first = points.size();
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i].area < t) {
      first = i;
      break;
    }
  if (first == points.size()) return 0;
  start = points[first].x;
  end = points.back().x;
  for (size_t j = first + 1; j < points.size(); ++j)
    if (points[j].area > t) {
      // The point before the rise, since the one at j already needs more than the threshold.
      end = points[j - 1].x;
      for (size_t k = j + 1; k < points.size(); ++k)
        if (points[k].area < t) return 0;
      break;
    }
  return 1;
}

// Finds the zone with the least stirrups and the largest need on both sides of it. Areas 0.9, 0.4,
// 0.4, 0.7 at x = 150, 1000, 2000, 3000 give the zone 1000 to 2000, before 0.9 and after 0.7. The
// record is the first stirrup of the zone's first section. A section without the list ends the
// search with 0.
int CStatikkBetStavKB::GetRequiredStirrupRange(float& least, CTvxRecord*& record, float& start, float& end,
                                               float& largestBefore, float& largestAfter) {
  least = 1e19f;
  record = nullptr;
  start = end = 0;
  largestBefore = largestAfter = 0;
  const std::vector<PointDemand> points = Demands(GetMember(), BET_LIST_REQUIRED_STIRRUPS);
  bool zoneEnded = false;
  for (size_t i = 0; i < points.size(); ++i) {
    const PointDemand& d = points[i];
    if (!d.list) return 0;
    // A lower area restarts the zone here, and what had counted as after becomes part of the side
    // before it.
    if (d.area < least - kStep) {
      least = d.area;
      record = d.list->GetCount() > 0 ? d.list->GetRecord(0) : nullptr;
      start = end = d.x;
      zoneEnded = false;
      largestBefore = std::max(largestBefore, largestAfter);
      largestAfter = 0;
    }
    if (!zoneEnded && d.area > least + kStep) {
      // The first rise closes the zone at the point before. Later points raise largestAfter, even
      // if they fall back to the least area.
      zoneEnded = true;
      end = i > 0 ? points[i - 1].x : d.x;
    }
    if (zoneEnded)
      largestAfter = std::max(largestAfter, d.area);
    else
      largestBefore = std::max(largestBefore, d.area), end = d.x;
  }
  return 1;
}

// Tells whether the bars end at this support and, through continues, whether they can reach into
// the neighbour. Both may be true: the bars then cross the support but a new set begins there
// because the sections differ. byLevel compares undersides, otherwise the offsets are compared;
// flag matters only there. With no neighbour the bars end and halfWidth stays 0.
bool CStatikkBetStavKB::IsBarEndAtSupport(bool atStart, bool byLevel, bool flag, float& halfWidth, bool& continues) {
  CStavTvxElem* member = GetMember();
  CTvxRecordList* members = member ? member->GetParentList() : nullptr;
  halfWidth = 0;
  continues = false;
  if (!members) return true;
  const int index = members->IndexOf(member) + (atStart ? -1 : 1);
  auto* neighbour =
      index >= 0 && index < members->GetCount() ? DynamicDowncast<CStavTvxElem>(members->GetRecord(index)) : nullptr;
  if (!neighbour) return true;
  // Levels and widths less than 1 mm apart count as equal.
  auto within = [](float a, float b) { return std::fabs(a - b) < 1.0f; };
  auto offsetOf = [](CStavTvxElem* m) {
    auto* statics = DynamicDowncast<CStatikkStavKB>(m->GetStatikkObject());
    return statics ? statics->GetFloat(CStatikkStavKB::colValue) : 0.0f;
  };
  auto* mine = DynamicDowncast<CBetTGTvxRec>(member->FindSegmentAt(0, true));
  auto* theirs = DynamicDowncast<CBetTGTvxRec>(neighbour->FindSegmentAt(0, true));
  const float myOffset = offsetOf(member), theirOffset = offsetOf(neighbour);
  bool ends = true;
  // The same section record at the same offset on both sides means an unbroken beam, so no further
  // comparison is needed.
  if (mine && mine == theirs && within(myOffset, theirOffset)) {
    ends = false;
    continues = true;
  } else if (!mine || !theirs || member->GetInt(CStavTvxElem::colKind) == 7 ||
             neighbour->GetInt(CStavTvxElem::colKind) == 7) {
    // Without a concrete section on both sides, or with a member of kind 7, there is nothing to
    // compare and the bars end here.
    ends = true;
  } else if (byLevel) {
    // Offsets grow downwards, so offset plus height is the level of the underside. With equal
    // offsets and widths, heights 500 and 500 let the bars run through; 600 against 500 sets
    // continues but the bars still end; 400 against 500 only ends them.
    const float myUnderside = myOffset + mine->GetSectionHeight();
    const float theirUnderside = theirOffset + theirs->GetSectionHeight();
    if (!(myUnderside < theirUnderside) && !(mine->GetWebWidth() > theirs->GetWebWidth())) {
      continues = true;
      ends = !(within(myUnderside, theirUnderside) && within(mine->GetWebWidth(), theirs->GetWebWidth()));
    }
  } else if (!(theirOffset > myOffset)) {
    const int myKind = member->GetInt(CStavTvxElem::colKind), theirKind = neighbour->GetInt(CStavTvxElem::colKind);
    const bool sameEdges = within(myOffset, theirOffset) && within(mine->GetWebWidth(), theirs->GetWebWidth());
    // Between two members of kind 6 equal offsets suffice and the web widths may differ; other
    // pairs also need equal widths for the bars to run through.
    if (myKind != 5 && theirKind != 5) {
      continues = true;
      ends = !(sameEdges || (myKind == 6 && theirKind == 6 && within(myOffset, theirOffset)));
    } else if (!flag && !(mine->GetWebWidth() > theirs->GetWebWidth())) {
      // Reached only when one of the members is of kind 5. This member's web must then not be the
      // wider one, and flag must be off.
      continues = true;
      ends = !sameEdges;
    }
  }
  // Only bars that stop at the support need the distance to its middle; for those that continue it
  // stays 0.
  if (!continues) halfWidth = NodeWidth(atStart ? member->GetStartNode() : member->GetEndNode()) / 2;
  return ends;
}
