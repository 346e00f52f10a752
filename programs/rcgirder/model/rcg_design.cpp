/*
 * Keeps the outer section points of a concrete beam's spans at the support faces and holds the
 * result lists of spans and section points. Both classes work alike: CreateChildLists makes the
 * lists, OnUpdate gives an empty one its single record, CreateRecord picks the record type, and
 * GetListSlot and GetListId translate between id and list. Lists they don't recognise go to the
 * base class. The calculation phase is one value shared by all section points.
 */
#include "programs/rcgirder/model/rcg_design.h"

#include "engine/concrete/reinforcement_data.h"
#include "engine/statics/beam_run_record.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_results.h"

TVX_IMPLEMENT_SERIAL(CStatikkBetStavKB, CStatikkStavKB, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkBetTverrKB, CStatikkTverr, VERSIONABLE_SCHEMA | 510)

namespace {

int g_calcPhase = 0;

// Drives creating, filling and finding the section point's lists; an id added here also needs a
// case in CreateRecord, or the base class decides its record.
constexpr int kSectionResultLists[] = {RCG_LIST_REQUIRED_RESULT, RCG_LIST_SECTION_SUMMARY, RCG_LIST_MOMENT_BOTTOM,
                                       RCG_LIST_MOMENT_TOP,      RCG_LIST_SHEAR,           RCG_LIST_CRACK,
                                       RCG_LIST_STRESS};

void EnsureOne(CTvxRecordList* list) {
  if (list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
}

CTvxRecordList* MakeOwnedList(CTvxRecord* owner, int listId) {
  CTekKjoringRec* run = TekGetRunRecord(owner);
  // The run chooses the list type. An owner without a run, or a run that makes no list for the id,
  // gets a plain list, so callers never receive null.
  CTvxRecordList* list = run ? run->CreateList(owner, listId) : nullptr;
  if (!list) list = new CTvxRecordList;
  list->SetOwned(true);
  owner->AddChild(list);
  return list;
}

// Distance of the member's first or last section point from its node: half
// the support's width, or the side cover + 25 mm at a free end.
float FaceOffset(CStavTvxElem* member, CKnuteTvxElem* node) {
  auto* support = DynamicDowncast<CKnuteOpplKBElem>(node);
  // A cantilever support counts as a free end, as does a node that is no CKnuteOpplKBElem. A
  // support 300 mm wide gives 150 mm.
  if (support && support->GetSupportType() != BEAM_SUPPORT_CANTILEVER)
    return 0.5f * support->GetFloat(CKnuteOpplKBElem::colWidth);
  float side = 0;
  if (auto* material = DynamicDowncast<CBMatTvxRec>(member->GetPtr(CStavTvxElem::colMaterial)))
    if (CTvxRecord* general = material->GetReinforcementData()) side = general->GetFloat(CKGenArmTvxRec::colSideCover);
  // A member with no positive side cover of its own takes that of the run's material. A cover of
  // 35 mm gives 35 + 25 = 60 mm; with no cover found, the offset is the 25 mm alone.
  if (side <= 0)
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(member))
      if (auto* material = DynamicDowncast<CBMatTvxRec>(run->GetMaterial()))
        if (CTvxRecord* general = material->GetReinforcementData())
          side = general->GetFloat(CKGenArmTvxRec::colSideCover);
  return side + CStatikkBetStavKB::kFreeEndAllowance;
}

}  // namespace

int RcgGetCalcPhase() { return g_calcPhase; }
void RcgSetCalcPhase(int phase) { g_calcPhase = phase; }

// ---------------------------------------------------------------------------
// CStatikkBetStavKB

void CStatikkBetStavKB::OnUpdate(bool restoring) {
  EnsureOne(m_pSummary);
  CStatikkStavKB::OnUpdate(restoring);
}

void CStatikkBetStavKB::CreateChildLists() {
  CStatikkStavKB::CreateChildLists();
  m_pSummary = MakeOwnedList(this, RCG_LIST_SPAN_SUMMARY);
}

CTvxRecord* CStatikkBetStavKB::CreateRecord(CTvxRecordList* list, int key, int column) {
  // Without the null test, a null list would match m_pSummary before CreateChildLists has made it.
  if (list && list == m_pSummary) return new CSammenFeltKBResult;
  return CStatikkStavKB::CreateRecord(list, key, column);
}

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

void CStatikkBetStavKB::OnSectionsPlaced() {
  CStatikkStavKB::OnSectionsPlaced();
  // Points are moved only after the base class has handled the placing, and only in a concrete
  // model.
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  if (run && run->IsConcreteModel())
    if (CStavTvxElem* member = GetMember()) PlaceSectionPoints(member);
}

void CStatikkBetStavKB::PlaceSectionPoints(CStavTvxElem* member) {
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  if (!sections) return;
  // Both faces are measured from the start node: a 7200 mm span between 300 mm wide supports gives
  // a = 150 and e = 7050.
  const float a = FaceOffset(member, member->GetStartNode());
  const float e = member->GetLength() - FaceOffset(member, member->GetEndNode());
  auto xOf = [sections](int i) { return static_cast<CTvxTverrElem*>(sections->GetRecord(i))->GetX(); };
  auto moveTo = [sections](int i, float x) { sections->GetRecord(i)->StoreFloat(x, CTvxTverrElem::colX); };

  // Start: the point before the first one at least 1 mm inside the face moves onto it.
  int first = -1;
  // The 1 mm keeps a point practically on the face from counting as inside: with a = 150, a point
  // at 150.5 is itself moved onto the face instead of getting a near twin.
  for (int i = 0; i < sections->GetCount(); ++i)
    if (xOf(i) >= a + 1.0f) {
      first = i;
      break;
    }
  int start = 0;
  // With first = 0 every point is already inside, so none can be moved and a new one is added at
  // the face.
  if (first == 0) {
    member->InsertSection(a, nullptr);
  } else if (first > 0) {
    moveTo(first - 1, a);
    // Removal shifts the indices, so it comes after the move. With points at 0, 100 and 200 and a
    // = 150, first is 2: the point at 100 moves to 150 and the one at 0 is dropped.
    if (first > 1) sections->RemoveIndexRange(0, first - 1, 0, nullptr);
  }
  // End: the first point at most 1 mm before the face moves onto it.
  for (int i = start; i < sections->GetCount(); ++i)
    if (xOf(i) >= e - 1.0f) {
      moveTo(i, e);
      // The points are taken to lie in rising x, so those after the moved one are outside the
      // face. With e = 7050 and points at 6480, 7100 and 7200, 7100 moves to 7050 and 7200 is
      // dropped.
      if (i + 1 < sections->GetCount()) sections->RemoveIndexRange(i + 1, sections->GetCount() - i - 1, 0, nullptr);
      return;
    }
  // Reached only when no point comes within 1 mm of the end face or beyond it.
  member->InsertSection(e, nullptr);
}

// ---------------------------------------------------------------------------
// CStatikkBetTverrKB

void CStatikkBetTverrKB::OnUpdate(bool restoring) {
  // Indexing the map gives null for a list not made yet, which EnsureOne skips.
  for (int id : kSectionResultLists) EnsureOne(m_lists[id]);
  CStatikkTverr::OnUpdate(restoring);
}

bool CStatikkBetTverrKB::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CStatikkTverr::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Versions before the stress list raise an extra load flag and rest on the base class's answer
  // alone; later ones must also not exceed RCG_DATA_VERSION.
  if (version <= RCG_VERSION_STRESS - 1) {
    loadFlags |= 0x10;
    return loadable;
  }
  return loadable && version <= RCG_DATA_VERSION;
}

bool CStatikkBetTverrKB::IsListStored(CTvxRecordList* child) {
  // Keeps the stress list out of the stored lists for file versions that predate it.
  if (child && child == m_lists[RCG_LIST_STRESS] && GetFileVersion() < RCG_VERSION_STRESS) return false;
  return CStatikkTverr::IsListStored(child);
}

void CStatikkBetTverrKB::CreateChildLists() {
  CStatikkTverr::CreateChildLists();
  for (int id : kSectionResultLists) m_lists[id] = MakeOwnedList(this, id);
}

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
  // The returned address stays valid while other lists are added, as std::map does not move its
  // elements.
  for (int id : kSectionResultLists)
    if (id == listId) return &m_lists[id];
  return CStatikkTverr::GetListSlot(listId);
}

int CStatikkBetTverrKB::GetListId(CTvxRecordList* child) {
  for (int id : kSectionResultLists)
    if (child && m_lists[id] == child) return id;
  return CStatikkTverr::GetListId(child);
}

CTvxRecord* CStatikkBetTverrKB::GetResult(int listId) {
  // The id must be one that has a slot, since the slot is dereferenced directly; a missing or
  // empty list gives null.
  CTvxRecordList* list = *GetListSlot(listId);
  return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}

bool CStatikkBetTverrKB::IsAtMemberEnd() {
  CTvxTverrElem* section = GetSection();
  CStavTvxElem* member = section ? section->GetMember() : nullptr;
  CTvxRecordList* members = member ? member->GetParentList() : nullptr;
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  if (!members || !sections || sections->GetCount() == 0) return false;
  // Only the outer ends of the whole beam count: the first point of the first member or the last
  // point of the last. In a three-span beam the points at the inner supports give false.
  if (member == members->GetRecord(0) && section == sections->GetRecord(0)) return true;
  return member == members->GetRecord(members->GetCount() - 1) &&
         section == sections->GetRecord(sections->GetCount() - 1);
}

float CStatikkBetTverrKB::GetOffset(int face, CBetongTverr* section) {
  CBTArmStrekk* list = section ? section->GetFaceList(face) : nullptr;
  if (!list) return 0.0f;
  auto* slabOrBeam = DynamicDowncast<CBDekBjeTverr>(section);
  // The stirrup diameter is taken off for slab and beam sections only: an edge distance of 45 with
  // 10 mm stirrups gives 35. Without a bar list for the face the offset is 0.
  return list->GetMinEdgeDistance() - (slabOrBeam ? slabOrBeam->GetStirrupDiameter() : 0.0f);
}
