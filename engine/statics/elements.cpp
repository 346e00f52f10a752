/*
 * Holds the members, cross sections and nodes of the beam model and keeps their result records in
 * step with the load cases and combinations. An element creates its own lists when the record tree
 * is built, registers with the existing cases and combinations on update, and afterwards gets Add,
 * Remove and Clear calls as these change. Result records name their case or combination in column
 * 0, and lookups go by that pointer. Before a run a member plans its sections, keeps the standing
 * ones if they match the plan and otherwise makes them anew; load effects are then added per
 * section and node and folded into extremes. An administrator made by the run record may take over
 * creation, columns and change handling.
 */
#include "engine/statics/elements.h"

#include <algorithm>
#include <cmath>

#include "engine/statics/beam_model.h"
#include "engine/statics/loads.h"
#include "engine/statics/run_record.h"

TVX_IMPLEMENT_SERIAL(CTvxElemData, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CAppAdministrator, CObject)
TVX_IMPLEMENT_SERIAL(CStavTvxElem, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxTverrElem, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnuteTvxElem, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTGeomTvxRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStavAvsnittRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStavAvsPrismRec, CStavAvsnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGenMatTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkObject, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkStav, CStatikkObject, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatikkTverr, CStatikkObject, VERSIONABLE_SCHEMA | 510)

// ---------------------------------------------------------------------------
// Helpers

void TekAskColumnFormats(CTvxRecord* record, CTvxDataExchange& dx, int recordType) {
  if (CTekKjoringRec* run = TekGetRunRecord(record)) run->SetColumnFormats(dx, recordType);
}

// Climbs from the record to the top of its own tree and, if that is no run record, asks the record
// for its root. Null is an ordinary answer, given for a null record, a tree without a run record
// and a run record that is being destroyed, so callers must test for it.
CTekKjoringRec* TekGetRunRecord(CTvxRecord* record) {
  if (!record) return nullptr;
  // The top of the record's own tree first: a tree being built or read need
  // not be the document's yet.
  CTvxRecord* top = record;
  while (CTvxRecord* owner = top->GetOwnerRecord()) top = owner;
  auto* run = DynamicDowncast<CTekKjoringRec>(top);
  if (!run) run = DynamicDowncast<CTekKjoringRec>(record->GetRootRecord());
  // While the root goes away its lists empty themselves: no broadcasts then.
  if (!run || run->IsBeingDestroyed()) return nullptr;
  return run;
}

CTvxRecordList* TekGetRootList(CTvxRecord* record, int listId) {
  CTekKjoringRec* run = TekGetRunRecord(record);
  return run ? run->GetModelList(listId) : nullptr;
}

// Looks up the result record whose column 0 points to the given case or combination. A null target
// answers null at once, so that records with an empty pointer are not taken for somebody's result.
CTvxRecord* TekFindByOwner(CTvxRecordList* list, CTvxRecord* target) {
  if (!list || !target) return nullptr;
  TvxPosition pos = list->FindFirstByPtr(0, target);
  return pos ? CTvxRecordList::GetAt(pos) : nullptr;
}

// Finds the records of many owners in one pass over the list; out[i] receives the record of
// targets[i] or null, and must have room for `count` entries. The pass is quick when list and
// targets have the same order: for targets A, B, C and records A, B, C the guess `next` hits each
// time. For records A, C, B the last two are found by the inner search. Targets should be
// distinct: with one record and its owner given twice, one of the two slots stays null.
template <class T>
void TekFindEachByOwner(CTvxRecordList* list, T* const* targets, size_t count, CTvxRecord** out) {
  std::fill(out, out + count, nullptr);
  if (!list || count == 0) return;
  size_t next = 0;  // where the list's order says the next owner stands
  for (CTvxRecord* record : list->Records()) {
    CTvxRecord* owner = record->GetPtr(0);
    if (!owner) continue;
    size_t i = next < count && targets[next] == owner ? next : count;
    if (i == count)
      for (size_t j = 0; j < count; ++j)
        if (targets[j] == owner) {
          i = j;
          break;
        }
    // The owner is not among the targets, for example a combination the caller left out. The guess
    // `next` stays where it is, since the following record may still be the expected one.
    if (i == count) continue;
    // The first record of an owner is the one found.
    if (!out[i]) out[i] = record;
    next = i + 1;
  }
}

// The template's body stands in this source file, so other sources can link only to the types
// instantiated here. A new target type needs its own line.
template void TekFindEachByOwner(CTvxRecordList*, CTvxRecord* const*, size_t, CTvxRecord**);
template void TekFindEachByOwner(CTvxRecordList*, CLastTvxRec* const*, size_t, CTvxRecord**);
template void TekFindEachByOwner(CTvxRecordList*, CKombTvxRec* const*, size_t, CTvxRecord**);

namespace {

// The handlers below work out lengths from stored coordinates and node pointers, so they act just
// on change notices that carry this flag.
constexpr DWORD kAfterChange = TVX_SET_VALIDATE_AFTER;
}  // namespace

// ---------------------------------------------------------------------------
// CTvxElemData

CTvxElemData::~CTvxElemData() { delete m_pAdministrator; }

// A derived element answers with the ids of the lists it holds itself. The same answer decides
// which slots exist, which lists are created and in what order, and which lists CopyFrom takes
// over, so a new list has to be entered there.
const std::vector<int>& CTvxElemData::GetOwnListIds() const {
  static const std::vector<int> none;
  return none;
}

// For an own id the map makes an empty entry if there is none yet, so asking for a slot can
// enlarge the map; GetList notices this by the size. Callers keep the returned address, so entries
// must not move in memory.
CTvxRecordList** CTvxElemData::GetListSlot(int listId) {
  const std::vector<int>& ids = GetOwnListIds();
  if (std::find(ids.begin(), ids.end(), listId) == ids.end()) return CTvxRecord::GetListSlot(listId);
  return &m_lists[listId];
}

int CTvxElemData::GetListId(CTvxRecordList* child) {
  if (child)
    for (auto& [id, list] : m_lists)
      if (list == child) return id;
  return CTvxRecord::GetListId(child);
}

// Answers from a small array instead of searching the map. The array holds the addresses of the
// map's entries, not the lists themselves, so a list exchanged by CopyFrom is seen without a
// rebuild. It is rebuilt when the number of entries differs from the number cached; taking one
// entry out and putting another in between two calls would go unnoticed. With more than kListSlots
// entries the map is searched each time. Though const, the method writes the array after the map
// has grown.
CTvxRecordList* CTvxElemData::GetList(int listId) const {
  if (m_nListSlots != m_lists.size()) {
    if (m_lists.size() > kListSlots) {
      auto it = m_lists.find(listId);
      return it == m_lists.end() ? nullptr : it->second;
    }
    m_nListSlots = 0;
    for (const auto& [id, list] : m_lists) {
      m_listSlotIds[m_nListSlots] = id;
      m_listSlots[m_nListSlots++] = &list;
    }
  }
  for (size_t i = 0; i < m_nListSlots; ++i)
    if (m_listSlotIds[i] == listId) return *m_listSlots[i];
  return nullptr;
}

// First of two hints to the processor: this one fetches the map entries, and PrefetchLists then
// reads those entries to fetch the lists they point to. Called the other way round, the second
// would itself wait for the entries. With an outdated array both do nothing, which costs time but
// changes no result.
void CTvxElemData::PrefetchListEntries() const {
  if (m_nListSlots != m_lists.size()) return;
  for (size_t i = 0; i < m_nListSlots; ++i) __builtin_prefetch(m_listSlots[i]);
}

void CTvxElemData::PrefetchLists() const {
  if (m_nListSlots != m_lists.size()) return;
  for (size_t i = 0; i < m_nListSlots; ++i) __builtin_prefetch(*m_listSlots[i]);
}

CStatikkObject* CTvxElemData::GetStatikkObject() const {
  CTvxRecordList* list = GetList(TEK_LIST_STATICS_OBJECT);
  if (!list || list->GetCount() == 0) return nullptr;
  return DynamicDowncast<CStatikkObject>(list->GetRecord(0));
}

// Builds the administrator first, because it has the first say in which class each list gets.
// `elementListId` tells the run record what kind of element asks. An administrator that exists
// already is kept, so a second call makes no other one.
void CTvxElemData::CreateElementLists(int elementListId) {
  CTvxRecord::CreateChildLists();  // clears the needs-init flag first
  CTekKjoringRec* run = GetRunRecord();
  if (!m_pAdministrator && run) {
    m_pAdministrator = run->CreateAdministrator(elementListId);
    if (m_pAdministrator) m_pAdministrator->SetRecord(this);
  }
  for (int id : GetOwnListIds()) {
    CTvxRecordList* list = nullptr;
    // The administrator makes the list unless the id is one of the run record's. A null from the
    // administrator is final: the run record is not asked instead, the list is left out, and
    // GetList answers null for it. That is why the methods below test every list they fetch.
    if (m_pAdministrator && !IsRunRecordList(id))
      list = m_pAdministrator->CreateList(this, id);
    else if (run)
      list = run->CreateList(this, id);
    if (!list) continue;
    list->SetOwned(true);
    m_lists[id] = list;
    AddChild(list);
  }
}

// Three makers are asked in turn: the administrator, so that an application can put in its own
// class, then the element's CreateOwnRecord by list id, and last the base class. The first record
// made wins.
CTvxRecord* CTvxElemData::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (m_pAdministrator)
    if (CTvxRecord* record = m_pAdministrator->CreateRecord(this, list, key, column)) return record;
  const int id = GetListId(list);
  if (id != 0)
    if (CTvxRecord* record = CreateOwnRecord(id)) return record;
  return CTvxRecord::CreateRecord(list, key, column);
}

void CTvxElemData::OnUpdate(bool restoring) {
  if (m_pAdministrator) m_pAdministrator->OnRecordUpdate(this, restoring);
  CTvxRecord::OnUpdate(restoring);
}

void CTvxElemData::OnDetach(bool closing) {
  if (m_pAdministrator) m_pAdministrator->OnRecordRemove(this, closing);
  CTvxRecord::OnDetach(closing);
}

// An answer of 0 from the administrator means the change goes on to the base class. Any other
// answer ends the matter here with true, and the base class does not hear of it.
bool CTvxElemData::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (m_pAdministrator)
    if (int answer = m_pAdministrator->OnFieldChanged(this, value, code, sender, column)) return answer != 0;
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

bool CTvxElemData::IsLoadableVersion(DWORD& loadFlags) {
  bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  if (m_pAdministrator) {
    DWORD adminFlags = 0;
    // The administrator stands before `loadable` in the condition so that it is asked even when
    // the base has already said no; its load flags must reach the caller in either case.
    // IsColumnStored and IsListStored ask in the same order, and there too both have to agree.
    loadable = m_pAdministrator->IsLoadableVersion(this, adminFlags) && loadable;
    loadFlags |= adminFlags;
  }
  return loadable;
}

bool CTvxElemData::IsColumnStored(int column) {
  bool stored = CTvxRecord::IsColumnStored(column);
  if (m_pAdministrator) stored = m_pAdministrator->IsColumnStored(this, column) && stored;
  return stored;
}

bool CTvxElemData::IsListStored(CTvxRecordList* child) {
  bool stored = CTvxRecord::IsListStored(child);
  if (m_pAdministrator) stored = m_pAdministrator->IsListStored(this, child) && stored;
  return stored;
}

CTvxChangeView* CTvxElemData::GetChangeView(int index, bool existingOnly) {
  CTvxChangeView* view = CTvxRecord::GetChangeView(index, existingOnly);
  if (view && m_pAdministrator) m_pAdministrator->BindViews(this, view);
  return view;
}

// With an administrator, its HasTreeChildren supplies the calculation state, whatever the name
// suggests; the implementation in CAppAdministrator answers the record's GetCalcState.
int CTvxElemData::GetViewCalcState(CObject* view) {
  if (m_pAdministrator) return m_pAdministrator->HasTreeChildren(this, view);
  return CTvxRecord::GetViewCalcState(view);
}

// Writes the class's own kind back into the kind column if it differs, and answers whether the
// caller should go on to fill its lists. It should not while restoring, while the record is being
// replaced or before it stands in a parent list; in the last two cases the kind has been corrected
// all the same.
bool CTvxElemData::UpdateOwnKind(bool restoring, int kind, int ownKind, int kindColumn) {
  if (restoring) return false;
  if (kind != ownKind) StoreInt(ownKind, kindColumn);
  return !IsBeingReplaced() && GetParentList();
}

// Tops the list up to `count` records and removes none, so repeated updates add nothing: a list of
// 1 with count 2 gets one more, a list of 5 stays at 5.
void CTvxElemData::FillList(int listId, int count) {
  CTvxRecordList* list = GetList(listId);
  if (!list) return;
  while (list->GetCount() < count)
    if (!list->Append(nullptr, 0, nullptr)) break;  // no record class for the list
}

// A negative index appends, any other inserts before that position. If the target has a record
// already, that one is returned where it stands and the index is ignored. The pointer in column 0
// is stored once the record is in the list, and from then on TekFindByOwner finds it.
CTvxRecord* CTvxElemData::AddOwnedResult(int listId, CTvxRecord* target, int index) {
  CTvxRecordList* list = GetList(listId);
  if (!list) return nullptr;
  // One record per case or combination, however often it is announced.
  if (CTvxRecord* existing = TekFindByOwner(list, target)) return existing;
  TvxPosition pos = index < 0 ? list->Append(nullptr, 0, nullptr) : list->InsertBeforeIndex(index, nullptr, 0, nullptr);
  if (!pos) return nullptr;
  CTvxRecord* record = CTvxRecordList::GetAt(pos);
  record->StorePtr(target, 0);
  return record;
}

// The index counts only when the target is null. A known target without a record in this list
// removes nothing, since the record at the index would belong to someone else.
void CTvxElemData::RemoveOwnedResult(int listId, CTvxRecord* target, int index) {
  CTvxRecordList* list = GetList(listId);
  if (!list) return;
  // By the record's pointer whenever the target is known: lists that skip
  // some targets do not follow the target list's indexes.
  if (target) {
    if (TvxPosition pos = list->FindFirstByPtr(0, target)) list->RemoveAtPosition(pos, 0, nullptr);
  } else if (index >= 0 && index < list->GetCount()) {
    list->RemoveIndex(index, 0, nullptr);
  }
}

void CTvxElemData::ClearList(int listId) {
  if (CTvxRecordList* list = GetList(listId)) list->RemoveAll(0, nullptr);
}

// ---------------------------------------------------------------------------
// CAppAdministrator

void CAppAdministrator::OnRecordUpdate(CTvxRecord* record, bool) { m_pRecord = record; }

int CAppAdministrator::HasTreeChildren(CTvxRecord* record, CObject*) { return record ? record->GetCalcState() : 0; }

CTvxRecord* CAppAdministrator::GetRootRecord(CTvxRecord* record) { return record ? record->GetRootRecord() : nullptr; }

// ---------------------------------------------------------------------------
// CStavTvxElem

const std::vector<int>& CStavTvxElem::GetOwnListIds() const {
  static const std::vector<int> ids{TEK_LIST_SECTIONS,         TEK_LIST_SEGMENTS,      TEK_LIST_SECTION_DIVISION,
                                    TEK_LIST_SPAN_FORCES,      TEK_LIST_STIFFNESS,     TEK_LIST_END_FORCES,
                                    TEK_LIST_SPAN_DEFLECTIONS, TEK_LIST_STATICS_OBJECT};
  return ids;
}

// Pairs each id of GetOwnListIds with a record class. An id that is missing here makes no record
// unless the administrator or the base class does, and FillList then stops with the list short.
CTvxRecord* CStavTvxElem::CreateOwnRecord(int listId) {
  switch (listId) {
    case TEK_LIST_SECTIONS: return new CTvxTverrElem;
    case TEK_LIST_SEGMENTS: return new CStavAvsPrismRec;
    case TEK_LIST_SECTION_DIVISION: return new CKSnittDelRec;
    case TEK_LIST_SPAN_FORCES: return new CFeltKreftTvxRec;
    case TEK_LIST_STIFFNESS: return new CTvxStivhetRec;
    case TEK_LIST_END_FORCES: return new CTvxEndKreftRec;
    case TEK_LIST_SPAN_DEFLECTIONS: return new CGenForskyFeltRec;
    case TEK_LIST_STATICS_OBJECT: return new CStatikkStav;
    default: return nullptr;
  }
}

void CStavTvxElem::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddPtrCol(dx, &m_material, colMaterial, 0);
  AddIntCol(dx, &m_kind, colKind, {.flags = TVX_CF_TYPE_SELECTOR});
  AddFloatCol(dx, &m_length, colLength, {.flags = 0x1A, .format = "%.0f", .userMax = 100000});
  AddFloatCol(dx, &m_factor1, colFactor1, {.flags = TVX_CF_DEFAULT, .format = "%.2f", .initial = 1.0f});
  AddFloatCol(dx, &m_factor2, colFactor2, {.flags = TVX_CF_DEFAULT, .format = "%.2f", .initial = 1.0f});
  AddFloatCol(dx, &m_factor3, colFactor3, {.flags = TVX_CF_DEFAULT, .format = "%.2f", .initial = 1.0f});
  AddPtrCol(dx, &m_startNode, colStartNode, 0);
  AddPtrCol(dx, &m_endNode, colEndNode, 0);
  // Comes last, when the member's own columns are already described, so the administrator works on
  // the finished set.
  if (m_pAdministrator) m_pAdministrator->DescribeColumns(this, dx);
}

void CStavTvxElem::CreateChildLists() { CreateElementLists(TEK_LIST_MEMBERS); }

void CStavTvxElem::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  if (!UpdateOwnKind(restoring, m_kind, m_nOwnKind, colKind)) return;
  // The two extremes come before the records of the combinations.
  FillList(TEK_LIST_STIFFNESS, 1);
  // Must run before the registration below. If three combinations were registered first, the list
  // would already count 3, FillList would add nothing, and the first two combination records would
  // stand where the extremes are expected. AddCombination and RemoveCombination rely on this too
  // by adding 2 to the index.
  FillList(TEK_LIST_SPAN_FORCES, 2);
  FillList(TEK_LIST_SPAN_DEFLECTIONS, 1);
  RegisterWithCasesAndCombinations();
}

// Catches an element up with the cases and combinations that existed before it. The class decides
// which Add methods are called and which list tells that a case or combination is registered
// already. A section makes no record for a combination that is not calculated, so that one is
// tried again at each update, without effect. For a record that is neither member, section nor
// node nothing happens.
void CTvxElemData::RegisterWithCasesAndCombinations() {
  CTvxRecordList* cases = TekGetRootList(this, TEK_LIST_LOAD_CASES);
  CTvxRecordList* combinations = TekGetRootList(this, TEK_LIST_COMBINATIONS);
  auto* member = DynamicDowncast<CStavTvxElem>(this);
  auto* section = DynamicDowncast<CTvxTverrElem>(this);
  auto* node = DynamicDowncast<CKnuteTvxElem>(this);
  // A second update of the same record must not register it twice.
  const int caseList = member    ? TEK_LIST_END_FORCES
                       : section ? TEK_LIST_CASE_SECTION_FORCES
                                 : TEK_LIST_CASE_NODE_RESULTS;
  const int combinationList = member    ? TEK_LIST_SPAN_FORCES
                              : section ? TEK_LIST_COMBINATION_SECTION_FORCES
                                        : TEK_LIST_COMBINATION_NODE_RESULTS;
  for (CLastTvxRec* loadCase : TvxRecordsOf<CLastTvxRec>(cases)) {
    if (TekFindByOwner(GetList(caseList), loadCase)) continue;
    if (member)
      member->AddLoadCase(loadCase, -1);
    else if (section)
      section->AddLoadCase(loadCase, -1);
    else if (node)
      node->AddLoadCase(loadCase, -1);
  }
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(combinations)) {
    if (TekFindByOwner(GetList(combinationList), combination)) continue;
    if (member)
      member->AddCombination(combination, -1);
    else if (section)
      section->AddCombination(combination, -1);
    else if (node)
      node->AddCombination(combination, -1);
  }
}

bool CStavTvxElem::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (m_pAdministrator)
    if (int answer = m_pAdministrator->OnFieldChanged(this, value, code, sender, column)) return answer != 0;
  // The length follows the nodes when the user picks another node or when a node is inserted or
  // removed. Changes that carry none of the three source flags leave the stored length alone.
  if ((column == colStartNode || column == colEndNode) && (code & kAfterChange) &&
      (code & (TVX_SET_FROM_CONTROL | TVX_SET_OWNER_INSERTED | TVX_SET_OWNER_REMOVED)))
    UpdateLengthFromNodes();
  // Goes past CTvxElemData to CTvxRecord on purpose: the version in between would ask the
  // administrator a second time about the same change.
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

// Translates a stored index into a record of the right root list: materials for the material
// column, nodes for both ends. A new pointer column needs its own case here, or the base class is
// left to resolve it.
CTvxRecord* CStavTvxElem::ResolvePointer(int column, int storedIndex) {
  switch (column) {
    case colMaterial: return TekResolveInRootList(this, TEK_LIST_MATERIALS, storedIndex);
    case colStartNode:
    case colEndNode: return TekResolveInRootList(this, TEK_LIST_NODES, storedIndex);
    default: return CTvxElemData::ResolvePointer(column, storedIndex);
  }
}

// Copies the columns and then takes the lists over from the other member instead of duplicating
// them, so `other` is not usable as a complete member afterwards. A list the other member lacks
// leaves this member's own list in place.
void CStavTvxElem::CopyFrom(CTvxRecord* other) {
  auto* from = DynamicDowncast<CStavTvxElem>(other);
  if (!from) return;
  CopyColumns(from, -1, false);
  // The other member's lists come along, ownership and all.
  for (int id : GetOwnListIds()) {
    CTvxRecordList** theirs = from->GetListSlot(id);
    if (!*theirs) continue;
    ReplaceChild(GetList(id), *theirs, &m_lists[id], from, theirs);
  }
  // The sections taken over are dropped again, so the member has none until PlaceSections makes
  // them.
  ClearList(TEK_LIST_SECTIONS);
}

CKnuteTvxElem* CStavTvxElem::GetStartNode() { return DynamicDowncast<CKnuteTvxElem>(GetPtr(colStartNode)); }
CKnuteTvxElem* CStavTvxElem::GetEndNode() { return DynamicDowncast<CKnuteTvxElem>(GetPtr(colEndNode)); }

// Straight-line distance in double precision, stored as float: from (0, 0, 0) to (3000, 4000, 0)
// it stores 5000 and answers 1. With `onlyPositive` a length of 0 or one that is not a number is
// refused with 0 and the old length stays.
int CStavTvxElem::StoreLengthBetween(const float start[3], const float end[3], bool onlyPositive) {
  const double dx = double(end[0]) - start[0];
  const double dy = double(end[1]) - start[1];
  const double dz = double(end[2]) - start[2];
  const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  if (onlyPositive && !(length > 0.0f)) return 0;
  SetFloat(length, TVX_SET_VALIDATE_AFTER, nullptr, colLength);
  return 1;
}

// Keeps the old length when a node is missing or both ends are the same node. Two different nodes
// at the same place do store a length of 0, unlike in UpdateLengthFromEnds.
int CStavTvxElem::UpdateLengthFromNodes() {
  CKnuteTvxElem* start = GetStartNode();
  CKnuteTvxElem* end = GetEndNode();
  if (!start || !end || start == end) return 0;
  float a[3], b[3];
  start->GetCoordinates(a);
  end->GetCoordinates(b);
  return StoreLengthBetween(a, b, false);
}

// Takes the end points from the statics object if the member has one for members, otherwise from
// the nodes. A missing point or a distance of 0 leaves the stored length unchanged and answers 0.
int CStavTvxElem::UpdateLengthFromEnds() {
  float a[3], b[3];
  if (auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject())) {
    if (!statics->GetStartPoint(a) || !statics->GetEndPoint(b)) return 0;
  } else {
    CKnuteTvxElem* start = GetStartNode();
    CKnuteTvxElem* end = GetEndNode();
    if (!start || !end) return 0;
    start->GetCoordinates(a);
    end->GetCoordinates(b);
  }
  return StoreLengthBetween(a, b, true);
}

// Answers the geometry at x, or null when no segment covers it. The choice matters at a joint: if
// two neighbouring segments both cover x = 2000, the first one answers normally and the second one
// with `preferNext`. Segments are taken in list order, which therefore has to run along the
// member.
CTGeomTvxRec* CStavTvxElem::FindSegmentAt(float x, bool preferNext) {
  std::vector<CStavAvsPrismRec*> segments = TvxRecordsOf<CStavAvsPrismRec>(GetList(TEK_LIST_SEGMENTS));
  for (size_t i = 0; i < segments.size(); ++i) {
    if (!segments[i]->Covers(x)) continue;
    if (preferNext && i + 1 < segments.size() && segments[i + 1]->Covers(x)) return segments[i + 1]->GetGeometryAt(x);
    return segments[i]->GetGeometryAt(x);
  }
  return nullptr;
}

// Collects the load points of all the given cases, keyed by member. One gathering can serve every
// member, which is why PlaceOrKeepSections accepts it from outside.
CStavTvxElem::LoadPoints CStavTvxElem::GatherLoadPoints(CTvxRecordList* loadCases) {
  LoadPoints points;
  for (CLastTvxRec* loadCase : TvxRecordsOf<CLastTvxRec>(loadCases)) loadCase->AddLoadPoints(points);
  return points;
}

void CStavTvxElem::RefineAtLoadPoints(const LoadPoints& points, float tolerance) {
  const auto at = points.find(this);
  if (at == points.end()) return;
  for (const float x : at->second) AddSectionsAtPoint(x, tolerance, nullptr);
}

// Works out where sections should stand without touching a record. The caller compares the result
// with the sections at hand and can keep these if nothing has moved. The arithmetic is repeated in
// PlaceOrKeepSections and has to stay equal there; otherwise new sections would not match the next
// plan and would be made anew at each run.
std::vector<CStavTvxElem::SectionPlace> CStavTvxElem::PlanSections(float spacing, const LoadPoints& points) {
  std::vector<SectionPlace> plan;
  float s = spacing;
  // Without a positive spacing the distance is 0.7 times the section depth at the start of the
  // member, for example 560 for a depth of 800. If no geometry is found there, s stays 0 and the
  // full 21 sections are used.
  if (!(s > 0.0f)) {
    CTGeomTvxRec* geometry = FindSegmentAt(0.0f, false);
    s = geometry ? 0.7f * geometry->GetDepth() : 0.0f;
  }
  const float length = m_length;
  int n = 21;
  if (s > 0.0f) {
    const double count = double(length) / s + 1.0;
    // The count is kept between 3 and 21, and the upper limit is tested before the cast so that a
    // tiny spacing cannot overflow the int. Length 6000 with s = 560 gives 11.7, so n = 11.
    n = count >= 21.0 ? 21 : std::max(3, static_cast<int>(count));
  }
  // The number of intervals is always even, which puts a section at midspan. n = 11 gives 10
  // intervals of 600 on a length of 6000 and thus 11 sections; n = 10 gives the same 10 intervals.
  const int intervals = (n % 2 != 0) ? n - 1 : n;
  const float d = length / static_cast<float>(intervals);
  // Positions are counted, not summed, so that rounding cannot add a section.
  if (length > 0.0f)
    for (int i = 0; i <= intervals; ++i) {
      // The last place takes the length itself, not a product that may be rounded.
      // AddSectionsAtPoint recognises the end section by x >= length and must not miss it by a
      // fraction.
      const float x = i == intervals ? length : d * static_cast<float>(i);
      InsertPlace(plan, x, FindSegmentAt(x, false));
    }
  CTvxRecordList* division = GetList(TEK_LIST_SECTION_DIVISION);
  if (auto* first = division ? DynamicDowncast<CKSnittDelRec>(division->GetRecord(0)) : nullptr) {
    const int count = static_cast<int>(plan.size());
    // The flags are given out over the evenly spaced places, before load points add more. Places
    // inserted later are shown, and a place that is moved keeps its flag.
    for (int i = 0; i < count; ++i) plan[static_cast<size_t>(i)].shown = first->IsShownAt(i, count);
  }
  // While this pointer is set, AddSectionsAtPoint changes the plan instead of the records. It
  // points to a local variable, so it has to be cleared on every way out, exceptions included.
  m_pPlan = &plan;
  try {
    RefineAtLoadPoints(points, d * kRefineTolerance);
  } catch (...) {
    m_pPlan = nullptr;
    throw;
  }
  m_pPlan = nullptr;
  return plan;
}

// Tells whether the standing sections can be reused: same number, positions and geometries as the
// plan, and in each section one result record per owner in the expected order. On the way it
// gathers the records into `seen` so that the run need not search again. After a false answer
// `seen` is only partly filled and must not be used.
bool CStavTvxElem::SectionsFollowPlan(const std::vector<SectionPlace>& plan, KeptSections& seen) {
  CTvxRecordList* sections = GetList(TEK_LIST_SECTIONS);
  if (!sections || sections->GetCount() != static_cast<int>(plan.size()) || plan.empty()) return false;
  seen.owners.clear();
  seen.records.clear();
  seen.sections.clear();
  for (CLastTvxRec* loadCase : TvxEachOf<CLastTvxRec>(TekGetRootList(this, TEK_LIST_LOAD_CASES)))
    seen.owners.push_back(loadCase);
  seen.caseCount = seen.owners.size();
  std::vector<CTvxRecord*> serviceability;
  for (CKombTvxRec* combination : TvxEachOf<CKombTvxRec>(TekGetRootList(this, TEK_LIST_COMBINATIONS))) {
    if (combination->GetType() == TEK_COMB_NOT_CALCULATED) continue;
    seen.owners.push_back(combination);
    if (TekIsServiceabilityType(combination->GetType())) serviceability.push_back(combination);
  }
  seen.combinationCount = seen.owners.size() - seen.caseCount;
  seen.serviceabilityCount = serviceability.size();
  // Serviceability combinations stand in `owners` a second time, for their displacement records.
  // With 2 cases and 3 calculated combinations, 1 of them serviceability, a section contributes 2
  // + 3 + 1 = 6 records, so the displacement record of section 4, counted from 0, is at 4 * 6 + 5
  // = 29.
  seen.owners.insert(seen.owners.end(), serviceability.begin(), serviceability.end());
  seen.records.reserve(plan.size() * seen.PerSection());
  seen.displacements.clear();
  // Offsets into `displacements`: those of section i run from entry i up to, but not including,
  // entry i + 1. The leading 0 makes the array one longer than the number of sections, which
  // PlaceOrKeepSections checks later.
  seen.displacementFrom.assign(1, 0);
  // The records of a list, one per owner from `first` on in the owners' order
  // (as `cast` gives them, while they are at hand).
  auto owners = [&seen](CTvxRecordList* list, size_t first, size_t count, auto cast) {
    // Count and order both have to fit. A case inserted between others is appended in the
    // sections, so their order differs from the root list; the check then fails and the sections
    // are placed anew in the right order.
    if (!list || list->GetCount() != static_cast<int>(count)) return false;
    size_t i = first;
    for (CTvxRecord* record : list->Records()) {
      if (record->GetPtr(0) != seen.owners[i++]) return false;
      seen.records.push_back(cast(record));
    }
    return true;
  };
  auto asCase = [](CTvxRecord* record) -> CTvxRecord* { return DynamicDowncast<CTLastSnittRec>(record); };
  auto asCombination = [](CTvxRecord* record) -> CTvxRecord* { return DynamicDowncast<CTKombSnittRec>(record); };
  auto asIs = [](CTvxRecord* record) { return record; };
  size_t i = 0;
  for (CTvxRecord* record : sections->Records()) {
    auto* section = DynamicDowncast<CTvxTverrElem>(record);
    const SectionPlace& place = plan[i++];
    // Exact comparison of floats is intended: plan and placed sections come from the same
    // arithmetic, so unchanged input gives identical values.
    if (!section || section->GetX() != place.x || section->GetPtr(CTvxTverrElem::colGeometry) != place.geometry)
      return false;
    seen.sections.push_back(section);
    if (!owners(section->GetList(TEK_LIST_CASE_SECTION_FORCES), 0, seen.caseCount, asCase) ||
        !owners(section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES), seen.caseCount, seen.combinationCount,
                asCombination) ||
        !owners(section->GetList(TEK_LIST_SLS_DISPLACEMENTS), seen.caseCount + seen.combinationCount,
                seen.serviceabilityCount, asIs))
      return false;
    for (CTvxRecord* record : TvxEachOf<CTvxRecord>(section->GetList(TEK_LIST_SECTION_DISPLACEMENT)))
      seen.displacements.push_back(record);
    seen.displacementFrom.push_back(seen.displacements.size());
  }
  return true;
}

// Writes the shown flag just where it differs from the plan. `displacements` is false when the
// caller wants the displacement records left as they are.
void CStavTvxElem::ResetKeptSections(const std::vector<SectionPlace>& plan, const KeptSections& seen,
                                     bool displacements) {
  // The sections as the check met them: no list changed since.
  for (size_t i = 0; i < seen.sections.size(); ++i) {
    const int shown = plan[i].shown ? 1 : 0;
    if (seen.sections[i]->m_shown != shown) seen.sections[i]->StoreBool(shown, CTvxTverrElem::colShown);
  }
  if (displacements) ResetKeptDisplacements(seen);
}

void CStavTvxElem::ResetKeptDisplacements(const KeptSections& seen) {
  const size_t perSection = seen.PerSection();
  const size_t firstDisplacement = seen.caseCount + seen.combinationCount;
  // What the run does not write again stays as a new section has it.
  for (size_t i = 0; i + 1 < seen.displacementFrom.size(); ++i) {
    for (size_t d = 0; d < seen.serviceabilityCount; ++d) {
      // Follows the layout SectionsFollowPlan built: cases, then combinations, then serviceability
      // displacements within each section's block. Changing the order there means changing this
      // index.
      CTvxRecord* record = seen.records[i * perSection + firstDisplacement + d];
      record->GetRecordInfo()->SetInitialValues(record);
    }
    for (size_t d = seen.displacementFrom[i]; d < seen.displacementFrom[i + 1]; ++d)
      seen.displacements[d]->GetRecordInfo()->SetInitialValues(seen.displacements[d]);
  }
}

// Inserts before the first place that lies beyond x, so the plan stays sorted and an equal
// position goes after the existing one. InsertSection keeps the same order for the records.
void CStavTvxElem::InsertPlace(std::vector<SectionPlace>& plan, float x, CTGeomTvxRec* geometry) {
  auto at = std::find_if(plan.begin(), plan.end(), [x](const SectionPlace& p) { return p.x > x; });
  plan.insert(at, SectionPlace{x, geometry ? geometry : FindSegmentAt(x, false), true});
}

void CStavTvxElem::PlaceSections(float spacing) { PlaceOrKeepSections(spacing, nullptr); }

// Answers true when the standing sections were kept and false when they were made anew, in which
// case record pointers held from before are no longer valid. `listsUnchanged` is the caller's word
// that no list has changed since `kept` was filled; comparing the plans is then enough and the
// walk through the records is skipped. `points` may be handed in when they have been gathered for
// several members.
bool CStavTvxElem::PlaceOrKeepSections(float spacing, KeptSections* kept, bool listsUnchanged, const LoadPoints* points,
                                       bool leaveDisplacements) {
  LoadPoints own;
  if (!points) {
    own = GatherLoadPoints(TekGetRootList(this, TEK_LIST_LOAD_CASES));
    points = &own;
  }
  // Sections that stand where placing would put them again are kept: their
  // results are reset by the run instead of made anew.
  std::vector<SectionPlace> plan = PlanSections(spacing, *points);
  KeptSections local;
  KeptSections& seen = kept ? *kept : local;
  auto samePlaces = [&plan](const std::vector<SectionPlace>& last) {
    return std::equal(
        plan.begin(), plan.end(), last.begin(), last.end(),
        [](const SectionPlace& a, const SectionPlace& b) { return a.x == b.x && a.geometry == b.geometry; });
  };
  if ((listsUnchanged && kept && !plan.empty() && samePlaces(seen.plan) &&
       seen.displacementFrom.size() == plan.size() + 1 && seen.sections.size() == plan.size()) ||
      SectionsFollowPlan(plan, seen)) {
    ResetKeptSections(plan, seen, !leaveDisplacements);
    seen.plan = std::move(plan);
    if (auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject())) statics->OnSectionsPlaced();
    return true;
  }
  // Emptied before anything is removed, because the gathered pointers belong to the sections about
  // to go. The empty plan also keeps a later call with `listsUnchanged` from matching.
  seen.records.clear();
  seen.plan.clear();
  seen.sections.clear();
  float s = spacing;
  if (!(s > 0.0f)) {
    CTGeomTvxRec* geometry = FindSegmentAt(0.0f, false);
    s = geometry ? 0.7f * geometry->GetDepth() : 0.0f;
  }
  CTvxRecordList* sections = GetList(TEK_LIST_SECTIONS);
  if (!sections) return false;
  // Removes the sections together with their results. From here on the steps repeat those of
  // PlanSections in the same order: even places, shown flags, load points.
  sections->RemoveAll(0, nullptr);
  const float length = m_length;
  int n = 21;
  if (s > 0.0f) {
    const double count = double(length) / s + 1.0;
    n = count >= 21.0 ? 21 : std::max(3, static_cast<int>(count));
  }
  const int intervals = (n % 2 != 0) ? n - 1 : n;
  const float d = length / static_cast<float>(intervals);
  // Positions are counted, not summed, so that rounding cannot add a section.
  if (length > 0.0f)
    for (int i = 0; i <= intervals; ++i) {
      const float x = i == intervals ? length : d * static_cast<float>(i);
      InsertSection(x, FindSegmentAt(x, false));
    }
  if (CTvxRecordList* division = GetList(TEK_LIST_SECTION_DIVISION))
    if (auto* first = DynamicDowncast<CKSnittDelRec>(division->GetRecord(0))) first->DistributeShownFlags(this);
  RefineAtLoadPoints(*points, d * kRefineTolerance);
  // The statics object is told on both ways, whether the sections were kept or made anew.
  if (auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject())) statics->OnSectionsPlaced();
  return false;
}

// Inserts a section before the first one that lies beyond x, or at the end. This keeps the list
// sorted by x, on which AddSectionsAtPoint depends when it looks for neighbours. Without a given
// geometry the one of the segment at x is used.
CTvxTverrElem* CStavTvxElem::InsertSection(float x, CTGeomTvxRec* geometry) {
  CTvxRecordList* sections = GetList(TEK_LIST_SECTIONS);
  if (!sections) return nullptr;
  int index = 0;
  for (CTvxRecord* record : sections->GetRecords()) {
    auto* section = DynamicDowncast<CTvxTverrElem>(record);
    if (section && section->GetX() > x) break;
    ++index;
  }
  TvxPosition pos = index < sections->GetCount() ? sections->InsertBeforeIndex(index, nullptr, 0, nullptr)
                                                 : sections->Append(nullptr, 0, nullptr);
  auto* section = pos ? DynamicDowncast<CTvxTverrElem>(CTvxRecordList::GetAt(pos)) : nullptr;
  if (!section) return nullptr;
  section->StoreFloat(x, CTvxTverrElem::colX);
  section->StoreBool(1, CTvxTverrElem::colShown);
  section->SetPtr(geometry ? geometry : FindSegmentAt(x, false), TVX_SET_VALIDATE_AFTER, nullptr,
                  CTvxTverrElem::colGeometry);
  return section;
}

// Places a section 0.3 on either side of a load point, so that the jump there falls between two
// sections. A nearby section is moved instead of being doubled. For a load at 2000 and sections
// every 500, the section at 2000 moves to 1999.7 and a new one comes at 2000.3. A load at 2250
// with a tolerance below 250 gets two new sections, 2249.7 and 2250.3.
void CStavTvxElem::AddSectionsAtPoint(float x, float tolerance, CTGeomTvxRec* geometry) {
  // While planning the same steps move and insert places of the plan.
  std::vector<CTvxTverrElem*> sections;
  if (!m_pPlan) sections = TvxRecordsOf<CTvxTverrElem>(GetList(TEK_LIST_SECTIONS));
  const int count = m_pPlan ? static_cast<int>(m_pPlan->size()) : static_cast<int>(sections.size());
  if (count == 0) return;
  auto xOf = [&](int i) {
    return m_pPlan ? (*m_pPlan)[static_cast<size_t>(i)].x : sections[static_cast<size_t>(i)]->GetX();
  };
  auto move = [&](int i, float to) {
    if (m_pPlan)
      (*m_pPlan)[static_cast<size_t>(i)].x = to;
    else
      sections[static_cast<size_t>(i)]->StoreFloat(to, CTvxTverrElem::colX);
  };
  auto insert = [&](float p) {
    if (m_pPlan)
      InsertPlace(*m_pPlan, p, geometry);
    else
      InsertSection(p, geometry);
  };
  int before = -1;
  int after = -1;
  for (int i = 0; i < count; ++i) {
    if (xOf(i) <= x)
      before = i;
    else if (after < 0)
      after = i;
  }
  // No section lies beyond x, so the last one serves as the right neighbour as well. A load
  // exactly at the end thus finds the end section on both sides and adds nothing.
  if (after < 0) after = count - 1;
  const float e = before >= 0 ? xOf(before) : -1000.0f;
  const float f = xOf(after);
  // The margin of 0.4 is wider than the 0.3 used for placing, so a second load at the same point
  // finds the pair 1999.7 and 2000.3 around 2000 and stops here.
  if (e >= x - 0.4f && f <= x + 0.4f) return;  // already bracketed
  const float h = x - 0.3f;
  const float l = x + 0.3f;
  // The sections at the member's ends carry the support forces: they never
  // move, and no section goes outside the member.
  const float length = m_length;
  auto atEnd = [&](int i) { return xOf(i) <= 0.0f || xOf(i) >= length; };
  // Drops positions outside the member: for a load at 0 the place at -0.3 is left out, the end
  // section stays at 0 and one new section comes at 0.3.
  auto insertInside = [&](float p) {
    if (p >= 0.0f && p <= length) insert(p);
  };
  if (e < x - tolerance && f > x + tolerance) {
    insertInside(h);
    insertInside(l);
  } else if (f <= x + tolerance) {
    if (atEnd(after)) {
      insertInside(h);
      insertInside(l);
    } else {
      // The move has to come before the insertion. While planning, `after` is a position in the
      // vector, and a place inserted in front of it would shift it. Example: a load at 2490 with
      // tolerance 20 moves the section at 2500 to 2490.3 and adds 2489.7.
      move(after, l);
      insert(h);
    }
  } else if (before >= 0 && !atEnd(before)) {
    move(before, h);
    insert(l);
  } else {
    insertInside(h);
    insertInside(l);
  }
}

int CStavTvxElem::GetSupportCode() {
  // A type that is none of the support types (only a damaged file holds one,
  // and the input check refuses it) counts as a free end: the code stays a
  // code, and its arithmetic defined.
  auto type = [](CKnuteTvxElem* node) {
    const int t = node ? node->GetSupportType() : 0;
    return BeamIsSupportType(t) ? t : BEAM_SUPPORT_CANTILEVER;
  };
  // Packs both ends into one number that depends on the member's direction: types 1 at the start
  // and 2 at the end give 1 + 512 = 513, the reverse gives 258. Start and end can be told apart as
  // long as the type numbers stay below 256.
  return type(GetStartNode()) + 256 * type(GetEndNode());
}

// Like the four methods that follow, hands the work to the member's statics object and answers 0
// when the member has none of the member kind. A 0 therefore does not tell whether anything was
// done.
int CStavTvxElem::CalcStiffness() {
  auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject());
  return statics ? statics->CalcStiffness() : 0;
}

int CStavTvxElem::CalcDeflectionCurve() {
  auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject());
  return statics ? statics->CalcDeflectionCurve() : 0;
}

int CStavTvxElem::CollectDeflections() {
  auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject());
  return statics ? statics->CollectDeflections() : 0;
}

int CStavTvxElem::CheckInput() {
  auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject());
  return statics ? statics->CheckInput() : 0;
}

int CStavTvxElem::PassToStatikkObject(int what) {
  auto* statics = DynamicDowncast<CStatikkStav>(GetStatikkObject());
  return statics ? statics->Forward(what) : 0;
}

// Makes the member prismatic: if there is not exactly one segment, all are replaced by a new one,
// while a single segment is kept and just gets the new geometry.
void CStavTvxElem::SetPrismaticSection(CTGeomTvxRec* geometry, int) {
  CTvxRecordList* segments = GetList(TEK_LIST_SEGMENTS);
  if (!segments) return;
  if (segments->GetCount() != 1) {
    segments->RemoveAll(0, nullptr);
    if (!segments->Append(nullptr, 0, nullptr)) return;
  }
  if (auto* segment = DynamicDowncast<CStavAvsPrismRec>(segments->GetRecord(0))) segment->SetGeometry(geometry);
}

// The index applies to the member's own list; in the sections the record is appended. Lookups go
// by pointer and do not mind, but SectionsFollowPlan compares the order and will have the sections
// placed anew after an insertion in the middle.
void CStavTvxElem::AddLoadCase(CLastTvxRec* loadCase, int index) {
  AddOwnedResult(TEK_LIST_END_FORCES, loadCase, index);
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections())) section->AddLoadCase(loadCase, -1);
}

void CStavTvxElem::RemoveLoadCase(CLastTvxRec* loadCase, int index) {
  RemoveOwnedResult(TEK_LIST_END_FORCES, loadCase, index);
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections())) section->RemoveLoadCase(loadCase, index);
}

void CStavTvxElem::ClearLoadCases() {
  ClearList(TEK_LIST_END_FORCES);
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections())) section->ClearLoadCases();
}

// The member's span-force list leads with two extremes, so combination 0 has its record at
// position 2. The member gets a record for a combination that is not calculated too, whereas its
// sections skip it.
void CStavTvxElem::AddCombination(CKombTvxRec* combination, int index) {
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections())) section->AddCombination(combination, -1);
  // The span-force records of the combinations follow the two extremes.
  AddOwnedResult(TEK_LIST_SPAN_FORCES, combination, index < 0 ? -1 : index + 2);
}

void CStavTvxElem::SetCombinationType(CKombTvxRec* combination, int type, int index) {
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    section->SetCombinationType(combination, type, index);
}

void CStavTvxElem::RemoveCombination(CKombTvxRec* combination, int index) {
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections())) section->RemoveCombination(combination, index);
  RemoveOwnedResult(TEK_LIST_SPAN_FORCES, combination, index < 0 ? -1 : index + 2);
}

void CStavTvxElem::ClearCombinations() {
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections())) section->ClearCombinations();
  // Only the two extremes stay.
  if (CTvxRecordList* forces = GetList(TEK_LIST_SPAN_FORCES))
    while (forces->GetCount() > 2) forces->RemoveIndex(2, 0, nullptr);
}

// Adds the scaled source in every section. The section's call stands before `answer` in the
// condition so that the remaining sections are still worked on after one has failed; the result is
// 1 only if all succeeded, and also 1 when there are no sections. The next four methods follow the
// same pattern.
int CStavTvxElem::AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument) {
  int answer = 1;
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    answer = section->AddCombinationScaled(target, source, factor, argument) && answer;
  return answer;
}

int CStavTvxElem::AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument) {
  int answer = 1;
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    answer = section->AddLoadCaseScaled(target, source, mode, factor, argument) && answer;
  return answer;
}

int CStavTvxElem::AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument) {
  int answer = 1;
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    answer = section->AddCombinationByRow(target, source, row, argument) && answer;
  return answer;
}

int CStavTvxElem::AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument) {
  int answer = 1;
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    answer = section->AddLoadCaseByRow(target, source, row, argument) && answer;
  return answer;
}

int CStavTvxElem::UpdateExtreme(int kind, CKombTvxRec* combination) {
  int answer = 1;
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    answer = section->UpdateExtreme(kind, combination) && answer;
  return answer;
}

CTvxEndKreftRec* CStavTvxElem::FindEndForces(CLastTvxRec* loadCase) {
  return DynamicDowncast<CTvxEndKreftRec>(TekFindByOwner(GetList(TEK_LIST_END_FORCES), loadCase));
}

void CStavTvxElem::ResetEndForces(CLastTvxRec* loadCase) {
  if (CTvxEndKreftRec* record = FindEndForces(loadCase)) record->Reset();
}

void CStavTvxElem::ResetLoadCaseSections(CLastTvxRec* loadCase) {
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    if (CTLastSnittRec* record = section->FindLoadCaseRecord(loadCase)) record->Reset();
}

// With a combination its record is reset in every section; with null it is the extreme at
// `extremeIndex`. An index outside the list resets nothing.
void CStavTvxElem::ResetCombination(CKombTvxRec* combination, int extremeIndex) {
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections())) {
    CTKombSnittRec* record = nullptr;
    if (combination) {
      record = section->FindCombinationRecord(combination);
    } else if (CTvxRecordList* extremes = section->GetList(TEK_LIST_SECTION_EXTREMES)) {
      if (extremeIndex >= 0 && extremeIndex < extremes->GetCount())
        record = DynamicDowncast<CTKombSnittRec>(extremes->GetRecord(extremeIndex));
    }
    if (record) record->Reset();
  }
}

// Brings the member's end forces for the case into the sections, each at its own x. The sections
// must have been placed and the end forces found before; without an end-force record nothing is
// added.
void CStavTvxElem::AddEndForcesToSections(CLastTvxRec* loadCase) {
  CTvxEndKreftRec* endForces = FindEndForces(loadCase);
  if (!endForces) return;
  for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(GetSections()))
    if (CTLastSnittRec* record = section->FindLoadCaseRecord(loadCase))
      record->AddEndForces(endForces, section->GetX());
}

// ---------------------------------------------------------------------------
// CTvxTverrElem

const std::vector<int>& CTvxTverrElem::GetOwnListIds() const {
  static const std::vector<int> ids{TEK_LIST_CASE_SECTION_FORCES,
                                    TEK_LIST_COMBINATION_SECTION_FORCES,
                                    TEK_LIST_SECTION_EXTREMES,
                                    TEK_LIST_SLS_DISPLACEMENTS,
                                    TEK_LIST_SECTION_DISPLACEMENT,
                                    TEK_LIST_STATICS_OBJECT,
                                    TEK_LIST_CAPACITY,
                                    TEK_LIST_CRACK};
  return ids;
}

CTvxRecord* CTvxTverrElem::CreateOwnRecord(int listId) {
  switch (listId) {
    case TEK_LIST_CASE_SECTION_FORCES: return new CTLastSnittRec;
    case TEK_LIST_COMBINATION_SECTION_FORCES: return new CTKombSnittRec;
    case TEK_LIST_CAPACITY: return new CTKapSnittRec;
    case TEK_LIST_CRACK: return new CTRisSnittRec;
    case TEK_LIST_SECTION_EXTREMES: return new CTExtrBDSnittRec;
    case TEK_LIST_SLS_DISPLACEMENTS:
    case TEK_LIST_SECTION_DISPLACEMENT: return new CGenForskyRec;
    case TEK_LIST_STATICS_OBJECT: return new CStatikkTverr;
    default: return nullptr;
  }
}

void CTvxTverrElem::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddFloatCol(dx, &m_x, colX, {.format = "%.0f"});
  AddBoolCol(dx, &m_shown, colShown, 0, 0, 0);
  AddIntCol(dx, &m_kind, colKind, {.flags = TVX_CF_TYPE_SELECTOR});
  AddPtrCol(dx, &m_geometry, colGeometry, 0);
  if (m_pAdministrator) m_pAdministrator->DescribeColumns(this, dx);
}

void CTvxTverrElem::CreateChildLists() { CreateElementLists(TEK_LIST_SECTIONS); }

void CTvxTverrElem::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  if (!UpdateOwnKind(restoring, m_kind, m_nOwnKind, colKind)) return;
  // Registration may come before the extremes here, unlike in the member, because a section keeps
  // its extremes in a list of their own.
  RegisterWithCasesAndCombinations();
  FillList(TEK_LIST_SECTION_EXTREMES, 2);
  FillList(TEK_LIST_SECTION_DISPLACEMENT, 1);
}

CTvxRecord* CTvxTverrElem::ResolvePointer(int column, int storedIndex) {
  if (column == colGeometry) return TekResolveInRootList(this, TEK_LIST_GEOMETRIES, storedIndex);
  return CTvxElemData::ResolvePointer(column, storedIndex);
}

// Takes the other section's result lists over rather than copying them, so `other` loses them.
// Unlike in the member, none of them is emptied afterwards.
void CTvxTverrElem::CopyFrom(CTvxRecord* other) {
  auto* from = DynamicDowncast<CTvxTverrElem>(other);
  if (!from) return;
  CopyColumns(from, -1, false);
  for (int id : GetOwnListIds()) {
    CTvxRecordList** theirs = from->GetListSlot(id);
    if (!*theirs) continue;
    ReplaceChild(GetList(id), *theirs, &m_lists[id], from, theirs);
  }
}

CStavTvxElem* CTvxTverrElem::GetMember() { return DynamicDowncast<CStavTvxElem>(GetOwnerRecord()); }
CTGeomTvxRec* CTvxTverrElem::GetGeometry() {
  // A pointer once resolved is read in place: asking the column table reads
  // the record's head too, one more cache line per section on a long beam.
  CTvxRecord* target = m_geometry.GetTarget();
  return DynamicDowncast<CTGeomTvxRec>(target ? target : GetPtr(colGeometry));
}

CTLastSnittRec* CTvxTverrElem::FindLoadCaseRecord(CLastTvxRec* loadCase) {
  // A record leaves its list before it goes, so an unchanged count also says
  // the remembered record is alive.
  const unsigned long long changes = CTvxRecordList::ProgramChanges();
  FoundCase& found = m_foundCase;
  // The counter is compared before the remembered record is touched, since the record may be gone
  // if any list has changed. Reading its pointer again catches a record that now belongs to
  // another case. A null result is not reused but searched for anew.
  if (loadCase && found.record && found.loadCase == loadCase && found.changes == changes &&
      found.record->GetPtr(0) == loadCase)
    return found.record;
  CTLastSnittRec* record =
      DynamicDowncast<CTLastSnittRec>(TekFindByOwner(GetList(TEK_LIST_CASE_SECTION_FORCES), loadCase));
  found = {loadCase, changes, record};
  return record;
}

CTKombSnittRec* CTvxTverrElem::FindCombinationRecord(CKombTvxRec* combination) {
  return DynamicDowncast<CTKombSnittRec>(TekFindByOwner(GetList(TEK_LIST_COMBINATION_SECTION_FORCES), combination));
}

// Searches by the record's kind, not by its position. ResetCombination in the member goes by
// position instead, so the two numbers should not be mixed up.
CTExtrBDSnittRec* CTvxTverrElem::FindExtremeRecord(int kind) {
  for (CTExtrBDSnittRec* record : TvxEachOf<CTExtrBDSnittRec>(GetList(TEK_LIST_SECTION_EXTREMES)))
    if (record->GetKind() == kind) return record;
  return nullptr;
}

void CTvxTverrElem::AddLoadCase(CLastTvxRec* loadCase, int index) {
  AddOwnedResult(TEK_LIST_CASE_SECTION_FORCES, loadCase, index);
}

void CTvxTverrElem::RemoveLoadCase(CLastTvxRec* loadCase, int index) {
  RemoveOwnedResult(TEK_LIST_CASE_SECTION_FORCES, loadCase, index);
}

void CTvxTverrElem::ClearLoadCases() { ClearList(TEK_LIST_CASE_SECTION_FORCES); }

// A combination that is not calculated gets no records in a section. A serviceability combination
// gets two: its section forces and, appended to a shorter list, its displacements.
void CTvxTverrElem::AddCombination(CKombTvxRec* combination, int index) {
  if (!combination || combination->GetType() == TEK_COMB_NOT_CALCULATED) return;
  AddOwnedResult(TEK_LIST_COMBINATION_SECTION_FORCES, combination, index);
  if (TekIsServiceabilityType(combination->GetType())) AddOwnedResult(TEK_LIST_SLS_DISPLACEMENTS, combination, -1);
}

// Goes by the type passed in, not by the combination's own. It looks after the displacement record
// alone; the force record is the business of AddCombination and RemoveCombination.
void CTvxTverrElem::SetCombinationType(CKombTvxRec* combination, int type, int) {
  if (TekIsServiceabilityType(type)) {
    // A change between two serviceability types keeps the one record.
    if (!TekFindByOwner(GetList(TEK_LIST_SLS_DISPLACEMENTS), combination))
      AddOwnedResult(TEK_LIST_SLS_DISPLACEMENTS, combination, -1);
  } else {
    RemoveOwnedResult(TEK_LIST_SLS_DISPLACEMENTS, combination, -1);
  }
}

void CTvxTverrElem::RemoveCombination(CKombTvxRec* combination, int index) {
  RemoveOwnedResult(TEK_LIST_COMBINATION_SECTION_FORCES, combination, index);
  // Removed by pointer only, because positions differ between the two lists: of the combinations
  // U, S1 and S2, with just the last two for serviceability, S2 is at 2 among the forces but at 1
  // among the displacements.
  if (combination) RemoveOwnedResult(TEK_LIST_SLS_DISPLACEMENTS, combination, -1);
}

void CTvxTverrElem::ClearCombinations() {
  ClearList(TEK_LIST_COMBINATION_SECTION_FORCES);
  ClearList(TEK_LIST_SLS_DISPLACEMENTS);
}

// A missing source record adds nothing; a missing target record is a fault.
int CTvxTverrElem::AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int) {
  CTKombSnittRec* to = FindCombinationRecord(target);
  if (!to) return 0;
  CTKombSnittRec* from = FindCombinationRecord(source);
  return from ? to->AddCombinationScaled(from, factor) : 1;
}

int CTvxTverrElem::AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int) {
  CTKombSnittRec* to = FindCombinationRecord(target);
  if (!to) return 0;
  CTLastSnittRec* from = FindLoadCaseRecord(source);
  return from ? to->AddLoadCaseScaled(from, mode, factor) : 1;
}

int CTvxTverrElem::AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int) {
  CTKombSnittRec* to = FindCombinationRecord(target);
  if (!to) return 0;
  CTKombSnittRec* from = FindCombinationRecord(source);
  return from ? to->AddCombinationByRow(from, row) : 1;
}

int CTvxTverrElem::AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int) {
  CTKombSnittRec* to = FindCombinationRecord(target);
  if (!to) return 0;
  CTLastSnittRec* from = FindLoadCaseRecord(source);
  return from ? to->AddLoadCaseByRow(from, row) : 1;
}

// Folds the combination's section forces into the extreme of the given kind. A missing record on
// either side answers 0, stricter than the Add methods, which let a missing source pass.
int CTvxTverrElem::UpdateExtreme(int kind, CKombTvxRec* combination) {
  CTExtrBDSnittRec* extreme = FindExtremeRecord(kind);
  CTKombSnittRec* record = FindCombinationRecord(combination);
  if (!extreme || !record) return 0;
  return extreme->Fold(record);
}

// ---------------------------------------------------------------------------
// CKnuteTvxElem

const std::vector<int>& CKnuteTvxElem::GetOwnListIds() const {
  static const std::vector<int> ids{TEK_LIST_CASE_NODE_RESULTS, TEK_LIST_COMBINATION_NODE_RESULTS,
                                    TEK_LIST_NODE_EXTREMES, TEK_LIST_STATICS_OBJECT};
  return ids;
}

CTvxRecord* CKnuteTvxElem::CreateOwnRecord(int listId) {
  switch (listId) {
    case TEK_LIST_CASE_NODE_RESULTS: return new CKnutLForskyRec;
    case TEK_LIST_COMBINATION_NODE_RESULTS: return new CKnutKForskyRec;
    case TEK_LIST_NODE_EXTREMES: return new CKnutExtForskyRec;
    case TEK_LIST_STATICS_OBJECT: return new CStatikkObject;
    default: return nullptr;
  }
}

void CKnuteTvxElem::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddFloatCol(dx, &m_x, colX, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  AddFloatCol(dx, &m_y, colY, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  AddFloatCol(dx, &m_z, colZ, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  if (m_pAdministrator) m_pAdministrator->DescribeColumns(this, dx);
}

void CKnuteTvxElem::CreateChildLists() { CreateElementLists(TEK_LIST_NODES); }

// A node has no kind column, so the conditions of UpdateOwnKind are tested directly. The extremes
// have their own list, and their order relative to the registration does not matter.
void CKnuteTvxElem::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  if (restoring || IsBeingReplaced() || !GetParentList()) return;
  RegisterWithCasesAndCombinations();
  FillList(TEK_LIST_NODE_EXTREMES, 2);
}

bool CKnuteTvxElem::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (m_pAdministrator)
    if (int answer = m_pAdministrator->OnFieldChanged(this, value, code, sender, column)) return answer != 0;
  // When coordinates are typed in or pasted, every member that starts or ends at this node gets a
  // new length. Other sources of change do not trigger this.
  if (column >= colX && column <= colZ && (code & kAfterChange) &&
      (code & (TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD))) {
    for (CStavTvxElem* member : TvxRecordsOf<CStavTvxElem>(TekGetRootList(this, TEK_LIST_MEMBERS)))
      if (member->GetStartNode() == this || member->GetEndNode() == this) member->UpdateLengthFromNodes();
  }
  // Skips the CTvxElemData version, which would put the same change to the administrator again.
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

void CKnuteTvxElem::AddLoadCase(CLastTvxRec* loadCase, int index) {
  AddOwnedResult(TEK_LIST_CASE_NODE_RESULTS, loadCase, index);
}
void CKnuteTvxElem::RemoveLoadCase(CLastTvxRec* loadCase, int index) {
  RemoveOwnedResult(TEK_LIST_CASE_NODE_RESULTS, loadCase, index);
}
void CKnuteTvxElem::ClearLoadCases() { ClearList(TEK_LIST_CASE_NODE_RESULTS); }
// Unlike a section, a node makes its record without looking at the type, so combinations that are
// not calculated have one here.
void CKnuteTvxElem::AddCombination(CKombTvxRec* combination, int index) {
  AddOwnedResult(TEK_LIST_COMBINATION_NODE_RESULTS, combination, index);
}
void CKnuteTvxElem::RemoveCombination(CKombTvxRec* combination, int index) {
  RemoveOwnedResult(TEK_LIST_COMBINATION_NODE_RESULTS, combination, index);
}
void CKnuteTvxElem::ClearCombinations() { ClearList(TEK_LIST_COMBINATION_NODE_RESULTS); }

void CKnuteTvxElem::ResetLoadCase(CLastTvxRec* loadCase) {
  if (auto* record = DynamicDowncast<CKnutLForskyRec>(TekFindByOwner(GetList(TEK_LIST_CASE_NODE_RESULTS), loadCase)))
    record->Reset();
}

void CKnuteTvxElem::ResetCombination(CKombTvxRec* combination, int extremeIndex) {
  CombinationRecords records;
  if (combination)
    FindCombinationRecords(&combination, 1, &records);
  else
    records = FindExtremeRecords(extremeIndex);
  ResetRecords(records);
}

// Fetches the records of many cases in one pass over the node's list, so a run need not search per
// case. `out` needs room for `count` entries and is cleared first, which leaves null for a case
// without a record.
void CKnuteTvxElem::FindCaseRecords(CLastTvxRec* const* cases, size_t count, CaseRecords* out) {
  std::fill(out, out + count, CaseRecords{});
  TekFindEachInto(GetList(TEK_LIST_CASE_NODE_RESULTS), cases, count, out, &CaseRecords::node);
}

void CKnuteTvxElem::FindCombinationRecords(CKombTvxRec* const* combinations, size_t count, CombinationRecords* out) {
  std::fill(out, out + count, CombinationRecords{});
  TekFindEachInto(GetList(TEK_LIST_COMBINATION_NODE_RESULTS), combinations, count, out, &CombinationRecords::node);
}

// Selects by position, and a position outside the list gives empty records. ResetCombination and
// FoldExtremeRecords both accept what comes back.
CKnuteTvxElem::CombinationRecords CKnuteTvxElem::FindExtremeRecords(int index) {
  CombinationRecords records;
  CTvxRecordList* extremes = GetList(TEK_LIST_NODE_EXTREMES);
  if (extremes && index >= 0 && index < extremes->GetCount())
    records.node = DynamicDowncast<CKnutKForskyRec>(extremes->GetRecord(index));
  return records;
}

// Keeps the rule of the sections: no target record answers 0, no source record counts as nothing
// to add and answers 1.
int CKnuteTvxElem::AddCaseRecordsByRow(const CombinationRecords& to, const CaseRecords& from, CEnkKombTvxRec* row) {
  if (!to.node) return 0;
  return from.node ? to.node->AddLoadCaseByRow(from.node, row) : 1;
}

// The cast makes sure that the target really is an extreme record; an ordinary combination record
// passed as the extreme answers 0 and stays untouched.
int CKnuteTvxElem::FoldExtremeRecords(const CombinationRecords& extreme, const CombinationRecords& combination) {
  auto* target = DynamicDowncast<CKnutExtForskyRec>(extreme.node);
  if (!target || !combination.node) return 0;
  return target->UpdateExtreme(combination.node);
}

namespace {
CKnutKForskyRec* NodeCombinationRecord(CKnuteTvxElem* node, CKombTvxRec* combination) {
  return DynamicDowncast<CKnutKForskyRec>(
      TekFindByOwner(node->GetList(TEK_LIST_COMBINATION_NODE_RESULTS), combination));
}
CKnutLForskyRec* NodeCaseRecord(CKnuteTvxElem* node, CLastTvxRec* loadCase) {
  return DynamicDowncast<CKnutLForskyRec>(TekFindByOwner(node->GetList(TEK_LIST_CASE_NODE_RESULTS), loadCase));
}
}  // namespace

int CKnuteTvxElem::AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int) {
  CKnutKForskyRec* to = NodeCombinationRecord(this, target);
  if (!to) return 0;
  CKnutKForskyRec* from = NodeCombinationRecord(this, source);
  return from ? to->AddCombinationScaled(from, factor) : 1;
}

int CKnuteTvxElem::AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int) {
  CKnutKForskyRec* to = NodeCombinationRecord(this, target);
  if (!to) return 0;
  CKnutLForskyRec* from = NodeCaseRecord(this, source);
  return from ? to->AddLoadCaseScaled(from, mode, factor) : 1;
}

int CKnuteTvxElem::AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int) {
  CKnutKForskyRec* to = NodeCombinationRecord(this, target);
  if (!to) return 0;
  CKnutKForskyRec* from = NodeCombinationRecord(this, source);
  return from ? to->AddCombinationByRow(from, row) : 1;
}

// Uses the same lookup and adding steps as a run that fetches many records at once, with a count
// of 1, so both ways give the same sums and answers.
int CKnuteTvxElem::AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int) {
  CombinationRecords to;
  FindCombinationRecords(&target, 1, &to);
  CaseRecords from;
  FindCaseRecords(&source, 1, &from);
  return AddCaseRecordsByRow(to, from, row);
}

int CKnuteTvxElem::UpdateExtreme(int index, CKombTvxRec* combination) {
  CombinationRecords records;
  FindCombinationRecords(&combination, 1, &records);
  return FoldExtremeRecords(FindExtremeRecords(index), records);
}

// ---------------------------------------------------------------------------
// CTGeomTvxRec

void CTGeomTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddStringCol(dx, &m_name, colName, 0, 0, nullptr);
  // The initial value is the class's own type, and OnUpdate writes it back if something else was
  // loaded or set. The column thus describes the class and cannot change it.
  AddIntCol(dx, &m_type, colType, {.flags = TVX_CF_DEFAULT | TVX_CF_TYPE_SELECTOR, .initial = m_nOwnType});
  for (int i = 0; i < 6; ++i) AddFloatCol(dx, &m_values[i], colValue1 + i, {});
  AddBoolCol(dx, &m_default, colDefault, TVX_CF_DEFAULT, 0, 0);
  if (CTekKjoringRec* run = GetRunRecord()) run->SetColumnFormats(dx, TEK_LIST_GEOMETRIES);
}

// Passes over CreateElementLists, so a geometry gets no administrator and no own lists here. That
// is also why its column formats are fetched straight from the run record.
void CTGeomTvxRec::CreateChildLists() { CTvxRecord::CreateChildLists(); }

void CTGeomTvxRec::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  // Directly: the type column is the class, not a choice.
  if (m_type != m_nOwnType) StoreInt(m_nOwnType, colType);
}

bool CTGeomTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxElemData::IsLoadableVersion(loadFlags);
  if (GetFileVersion() < kDefaultFlagVersion) loadFlags |= 0x2;
  return loadable;
}

bool CTGeomTvxRec::IsColumnStored(int column) {
  // Files older than kDefaultFlagVersion have no such column. If this test were dropped, reading
  // would expect a value that is not there and everything after it would be taken from the wrong
  // place.
  if (column == colDefault && GetFileVersion() < kDefaultFlagVersion) return false;
  return CTvxElemData::IsColumnStored(column);
}

void CTGeomTvxRec::SetDefault(int on) { SetInt(on ? 1 : 0, 0, nullptr, colDefault); }

// ---------------------------------------------------------------------------
// Segments

void CStavAvsPrismRec::DescribeColumns(CTvxDataExchange& dx) {
  CStavAvsnittRec::DescribeColumns(dx);
  AddPtrCol(dx, &m_geometry, 0, 0);
}

CTvxRecord* CStavAvsPrismRec::ResolvePointer(int column, int storedIndex) {
  if (column == 0) return TekResolveInRootList(this, TEK_LIST_GEOMETRIES, storedIndex);
  return CStavAvsnittRec::ResolvePointer(column, storedIndex);
}

void CStavAvsPrismRec::SetGeometry(CTGeomTvxRec* geometry) {
  SetPtr(geometry, TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER, nullptr, 0);
}

// The position is ignored because a prismatic segment has one geometry along its whole extent;
// other segment kinds can answer by x through the same call.
CTGeomTvxRec* CStavAvsPrismRec::GetGeometryAt(float) { return DynamicDowncast<CTGeomTvxRec>(GetPtr(0)); }

// ---------------------------------------------------------------------------
// CGenMatTvxRec

CGenMatTvxRec::~CGenMatTvxRec() { delete m_pAdministrator; }

void CGenMatTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddStringCol(dx, &m_name, colName, 0, 0, nullptr);
  AddFloatCol(
      dx, &m_modulus, colModulus,
      {.flags = 27, .format = "%.0f", .initial = 20000.0f, .min = 0.1f, .userMin = 1.0f, .userMax = 1000000.0f});
  AddFloatCol(dx, &m_density, colDensity,
              {.flags = 27, .format = "%.0f", .initial = 2500.0f, .userMin = 100.0f, .userMax = 9000.0f});
}

// A material is no element of the CTvxElemData kind and therefore fetches its administrator
// itself. In a tree without a run record it gets none, and the methods below then do nothing or
// answer false.
void CGenMatTvxRec::CreateChildLists() {
  CTvxRecord::CreateChildLists();
  if (CTekKjoringRec* run = TekGetRunRecord(this)) {
    m_pAdministrator = run->CreateAdministrator(TEK_LIST_MATERIALS);
    if (m_pAdministrator) m_pAdministrator->SetRecord(this);
  }
}

// The administrator hears of the change before the base class handles it.
void CGenMatTvxRec::OnChildUpdate(CTvxRecordList* child) {
  if (m_pAdministrator) m_pAdministrator->OnMaterialChildUpdate(this, child);
  CTvxRecord::OnChildUpdate(child);
}

// Copying is up to the administrator alone; without one a material can be neither copied nor cut.
bool CGenMatTvxRec::CanCopyData() { return m_pAdministrator && m_pAdministrator->CanCopyData(this); }
bool CGenMatTvxRec::CanCutData() { return m_pAdministrator && m_pAdministrator->CanCutData(this); }

void CGenMatTvxRec::MaterialOperationA() {
  if (m_pAdministrator) m_pAdministrator->MaterialHookA(this);
}
void CGenMatTvxRec::MaterialOperationB() {
  if (m_pAdministrator) m_pAdministrator->MaterialHookB(this);
}
void CGenMatTvxRec::MaterialOperationC() {
  if (m_pAdministrator) m_pAdministrator->MaterialHookC(this);
}

// ---------------------------------------------------------------------------
// Statics objects

CStavTvxElem* CStatikkStav::GetMember() { return DynamicDowncast<CStavTvxElem>(GetOwnerRecord()); }

// Answers false without touching `xyz` when the member or its start node is missing, so the caller
// must not read the point then. GetEndPoint follows the same rule, and UpdateLengthFromEnds gives
// up if either one fails.
bool CStatikkStav::GetStartPoint(float xyz[3]) {
  CStavTvxElem* member = GetMember();
  CKnuteTvxElem* node = member ? member->GetStartNode() : nullptr;
  if (!node) return false;
  node->GetCoordinates(xyz);
  return true;
}

bool CStatikkStav::GetEndPoint(float xyz[3]) {
  CStavTvxElem* member = GetMember();
  CKnuteTvxElem* node = member ? member->GetEndNode() : nullptr;
  if (!node) return false;
  node->GetCoordinates(xyz);
  return true;
}
