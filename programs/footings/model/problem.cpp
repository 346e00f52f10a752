/*
 * Keeps a foundation model as one record with child lists and drives the load part of its
 * calculation. One slot table ties each list id to its member pointer, and list creation and
 * look-up in both directions go through it. BuildCalculatedLoads is the main path: it makes the
 * self-weight cases, transfers and applies the load cases, searches the factor variants of each
 * needed combination, and then copies finished soil-pressure records to the bearing and stability
 * lists. Pointer column 0 ties a soil-pressure record to its combination. During a search the
 * envelope steps share m_envelope, which ResetEnvelope fills and EndEnvelope or a load-case or
 * combination event empties.
 */
#include "programs/footings/model/problem.h"

#include "engine/statics/elements.h"
#include "engine/statics/loads.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/stability_records.h"
#include "programs/footings/model/soil_factors.h"
#include "engine/geotechnics/variant_bound_math.h"

TVX_IMPLEMENT_SERIAL(CRarovaProblem, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStabilGeoList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKapasGeoList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CRisskonGeoList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)

namespace {

// A list outside a document reads as state 0, so the view states below report nothing calculated.
int DocumentState(CTvxDataSource* source) {
  CTvxDocument* doc = source->GetDocument();
  return doc ? doc->GetCalcState() : 0;
}

// The section records of one owner (load case or combination) in a list of a section.
template <class T>
T* FindOwned(CTvxRecord* section, int listId, CTvxRecord* owner) {
  // The slot is the address of the section's list pointer, so both the slot and the list it points
  // at are tested before the walk.
  CTvxRecordList** slot = section->GetListSlot(listId);
  if (!slot || !*slot) return nullptr;
  // The first record of class T with this owner wins; a record of another class is passed over
  // even when its owner matches.
  for (CTvxRecord* r : (*slot)->GetRecords())
    if (auto* t = DynamicDowncast<T>(r); t && t->GetOwner() == owner) return t;
  return nullptr;
}

}  // namespace

// Goes up to the run record and takes the first entry of its problem list. Null comes back when
// there is no run record, no list, an empty list or an entry of another class, so callers must
// test it.
CRarovaProblem* FindProblem(CTvxRecord* record) {
  CTekKjoringRec* run = TekGetRunRecord(record);
  CTvxRecordList* list = run ? run->GetModelList(GEO_LIST_PROBLEM) : nullptr;
  return list && list->GetCount() > 0 ? DynamicDowncast<CRarovaProblem>(list->GetRecord(0)) : nullptr;
}

// Stability asks for records as well as the document's flag and answers 0 or 1. The two lists
// below answer the masked bit itself, so a caller may test for non-zero but not compare with 1.
int CStabilGeoList::GetViewCalcState(CObject*) {
  return GetCount() > 0 && (DocumentState(this) & FOOTING_STATE_STABILITY) != 0;
}
int CKapasGeoList::GetViewCalcState(CObject*) { return DocumentState(this) & FOOTING_STATE_CAPACITY; }
int CRisskonGeoList::GetViewCalcState(CObject*) { return DocumentState(this) & FOOTING_STATE_CRACK; }

// The table holds pointers to members, so one static copy serves all problems and is applied with
// this->*. CreateChildLists adds the children in this order, so a moved or inserted entry changes
// the order of the child lists too.
const std::vector<CRarovaProblem::ListSlot>& CRarovaProblem::Slots() {
  // In the order of the document file.
  static const std::vector<ListSlot> slots = {
      {TEK_LIST_MATERIALS, &CRarovaProblem::m_pMaterials},
      {TEK_LIST_MEMBERS, &CRarovaProblem::m_pMembers},
      {TEK_LIST_NODES, &CRarovaProblem::m_pNodes},
      {TEK_LIST_GEOMETRIES, &CRarovaProblem::m_pGeometries},
      {TEK_LIST_LOAD_CASES, &CRarovaProblem::m_pLoadCases},
      {TEK_LIST_COMBINATIONS, &CRarovaProblem::m_pCombinations},
      {GEO_LIST_SOIL_PRESSURE, &CRarovaProblem::m_pSoilPressure},
      {GEO_LIST_CAPACITY, &CRarovaProblem::m_pCapacity},
      {GEO_LIST_CALCULATED_CASES, &CRarovaProblem::m_pCalcCases},
      {GEO_LIST_BEARING, &CRarovaProblem::m_pBearing},
      {GEO_LIST_STABILITY, &CRarovaProblem::m_pStability},
      {GEO_LIST_CRACK, &CRarovaProblem::m_pCrack},
      {GEO_LIST_SOIL_FACTORS, &CRarovaProblem::m_pSoilFactors},
  };
  return slots;
}

CRarovaProblem::~CRarovaProblem() = default;

void CRarovaProblem::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_model, colModel, {.flags = TVX_CF_DEFAULT | TVX_CF_TYPE_SELECTOR, .initial = -1});
}

// The model's own list class has the first say and the run record the second. A list that neither
// makes leaves its member pointer null, which is why the methods below test the pointers before
// use.
void CRarovaProblem::CreateChildLists() {
  CTvxRecord::CreateChildLists();
  CTekKjoringRec* run = TekGetRunRecord(this);
  for (const ListSlot& s : Slots()) {
    CTvxRecordList* list = CreateModelResultList(s.id);
    if (!list && run) list = run->CreateList(this, s.id);
    if (!list) continue;
    list->SetOwned(true);
    this->*s.member = list;
    AddChild(list);
  }
}

CTvxRecord* CRarovaProblem::CreateRecord(CTvxRecordList* list, int key, int column) {
  // A null list has to leave first: a member pointer whose list was not made is null too and would
  // compare equal to it below.
  if (!list) return CTvxRecord::CreateRecord(list, key, column);
  if (list == m_pCombinations) return new CKombGeoRec;
  if (list == m_pSoilFactors) return new CGJordMatFaktRec;
  // The three lists share one virtual factory, so a model that overrides it changes them together
  // and the copies made by BuildStabilityLists have the same class as their source.
  if (list == m_pSoilPressure || list == m_pBearing || list == m_pStability) return CreateSoilPressureRecord();
  if (list == m_pCalcCases || list == m_pLoadCases) return new CLastGeoRec;
  // The root record is the record factory of the lists the design adds.
  if (CTekKjoringRec* run = TekGetRunRecord(this)) return run->CreateRecord(list, key, column);
  return CTvxRecord::CreateRecord(list, key, column);
}

CTvxRecord* CRarovaProblem::CreateSoilPressureRecord() { return new CStabilEnveisRec; }

// Answers false for a record of another class or a missing load case, and the record is then
// unchanged. The B moments are passed minus first, unlike the A pair, so the order of the
// arguments matters.
bool CRarovaProblem::AddUpliftToCombinationRecord(CLastGeoRec* loadCase, double factor, CTvxRecord* rec) {
  auto* r = DynamicDowncast<CStabilEnveisRec>(rec);
  if (!r || !loadCase) return false;
  const CLastGeoRec::Sums s = loadCase->GetUpliftSums();
  return r->AddLoads(s.momentPlusA, s.momentMinusA, s.momentMinusB, s.momentPlusB, s.vertical, s.horizontal, factor);
}

// A cross-cast from the run record to an interface it may or may not implement. dynamic_cast gives
// null for a null pointer as well, so a missing run record needs no test of its own; the concrete
// steps below then answer false, 0 or null.
IGeoConcreteDesign* CRarovaProblem::GetConcreteDesign() {
  return dynamic_cast<IGeoConcreteDesign*>(TekGetRunRecord(this));
}

CTvxRecord* CRarovaProblem::GetGenArmRecord(int listId) {
  IGeoConcreteDesign* design = GetConcreteDesign();
  return design ? design->GetGenArmRecord(listId) : nullptr;
}

CTvxRecord* CRarovaProblem::GetGenArmRecordForList(CTvxRecordList* list) {
  return list ? GetGenArmRecord(GetListId(list)) : nullptr;
}

bool CRarovaProblem::DesignReinforcement() {
  IGeoConcreteDesign* design = GetConcreteDesign();
  return design && design->DesignReinforcement(*this);
}

bool CRarovaProblem::CheckSectionCapacity() {
  IGeoConcreteDesign* design = GetConcreteDesign();
  return design && design->CheckSectionCapacity(*this);
}

int CRarovaProblem::MakeConcreteResults() {
  IGeoConcreteDesign* design = GetConcreteDesign();
  return design ? design->MakeConcreteResults(*this) : 0;
}

// Passes the problem's own calculated-case list in place of the caller's, so CreateRecord takes
// its CLastGeoRec branch even when the asking list is not one the problem knows. Only without that
// list does the caller's decide.
CTvxRecord* CRarovaProblem::CreateCalculatedCase(CTvxRecordList* list, int key, int column) {
  return CreateRecord(m_pCalcCases ? m_pCalcCases : list, key, column);
}

// Hands out the address of the member pointer, so for a known id the slot is non-null even while
// the list itself is null. Ids outside the table go to the base class.
CTvxRecordList** CRarovaProblem::GetListSlot(int listId) {
  for (const ListSlot& s : Slots())
    if (s.id == listId) return &(this->*s.member);
  return CTvxRecord::GetListSlot(listId);
}

// Null is kept out of the loop because an unfilled slot would match it and give a wrong id.
int CRarovaProblem::GetListId(CTvxRecordList* child) {
  if (child)
    for (const ListSlot& s : Slots())
      if (this->*s.member == child) return s.id;
  return CTvxRecord::GetListId(child);
}

// A file older than the calculated cases gets flag 0x4 added and keeps the base class's answer. A
// file newer than FOOTINGS_DATA_VERSION is refused whatever the base says, and versions between
// the two, both ends included, follow the base alone.
bool CRarovaProblem::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version < FOOTINGS_CALCULATED_CASES_VERSION) {
    loadFlags |= 0x4;
    return loadable;
  }
  if (version > FOOTINGS_DATA_VERSION) return false;
  return loadable;
}

// Files older than the calculated cases hold none of these four lists. The version limit must stay
// the same as in IsLoadableVersion, so that both treat a given file as old or neither does.
bool CRarovaProblem::IsListStored(CTvxRecordList* child) {
  if (GetFileVersion() < FOOTINGS_CALCULATED_CASES_VERSION &&
      (child == m_pCalcCases || child == m_pBearing || child == m_pStability || child == m_pCrack))
    return false;
  return CTvxRecord::IsListStored(child);
}

void CRarovaProblem::OnUpdate(bool restoring) {
  // A new problem gets its soil factors (the models add material and geometry).
  if (!restoring && !IsBeingReplaced() && m_pSoilFactors && m_pSoilFactors->GetCount() == 0)
    m_pSoilFactors->Append(nullptr, 0, nullptr);
  CTvxRecord::OnUpdate(restoring);
}

CGJordMatFaktRec* CRarovaProblem::GetSoilFactors() {
  return m_pSoilFactors && m_pSoilFactors->GetCount() > 0
             ? DynamicDowncast<CGJordMatFaktRec>(m_pSoilFactors->GetRecord(0))
             : nullptr;
}

CRarovaBerRec* CRarovaProblem::GetCalcOptions() {
  CTekKjoringRec* run = TekGetRunRecord(this);
  CTvxRecordList* list = run ? run->GetModelList(GEO_LIST_CALC_OPTIONS) : nullptr;
  return list && list->GetCount() > 0 ? DynamicDowncast<CRarovaBerRec>(list->GetRecord(0)) : nullptr;
}

std::vector<CStavTvxElem*> CRarovaProblem::Members() { return TvxRecordsOf<CStavTvxElem>(m_pMembers); }
std::vector<CKnuteTvxElem*> CRarovaProblem::Nodes() { return TvxRecordsOf<CKnuteTvxElem>(m_pNodes); }

// An index outside the list gives null instead of failing, as in GetMember below, so a caller may
// probe fixed positions without knowing the count.
CKnuteTvxElem* CRarovaProblem::GetNode(int index) {
  return m_pNodes && index >= 0 && index < m_pNodes->GetCount()
             ? DynamicDowncast<CKnuteTvxElem>(m_pNodes->GetRecord(index))
             : nullptr;
}

CStavTvxElem* CRarovaProblem::GetMember(int index) {
  return m_pMembers && index >= 0 && index < m_pMembers->GetCount()
             ? DynamicDowncast<CStavTvxElem>(m_pMembers->GetRecord(index))
             : nullptr;
}

// ---------------------------------------------------------------------------
// Which combinations a run needs

bool CRarovaProblem::IsCombinationTypeNeeded(int type) {
  // Without an options record no type is needed, so BuildCalculatedLoads then searches no
  // combination.
  CRarovaBerRec* options = GetCalcOptions();
  if (!options) return false;
  switch (type) {
    case GEO_COMBINATION_STR: return options->GetCapacityCheck();
    case GEO_COMBINATION_SLS: return options->GetCrackCheck();
    case GEO_COMBINATION_EQU: return options->GetStability();
    // The model has the last word here: a skipped bearing check overrides the option that asks for
    // it.
    case GEO_COMBINATION_GEO: return options->GetBearing() && !IsBearingSkipped();
    default: return false;
  }
}

bool CRarovaProblem::HasCombinationOfType(int type) {
  for (CKombTvxRec* c : TvxRecordsOf<CKombTvxRec>(m_pCombinations))
    if (c->GetType() == type) return true;
  return false;
}

// The owner in pointer column 0 identifies the record. EQU and GEO combinations are looked for in
// the stability list first; if it has no record of them, or the type is another, the soil-pressure
// record answers. Null means that no list has one.
CTvxRecord* CRarovaProblem::FindCombinationRecord(CKombTvxRec* combination) {
  if (!combination) return nullptr;
  auto byOwner = [&](CTvxRecordList* list) -> CTvxRecord* {
    if (!list) return nullptr;
    for (CTvxRecord* r : list->GetRecords())
      if (r->GetPtr(0) == combination) return r;
    return nullptr;
  };
  const int type = combination->GetType();
  if (type == GEO_COMBINATION_EQU || type == GEO_COMBINATION_GEO)
    if (CTvxRecord* r = byOwner(m_pStability)) return r;
  return byOwner(m_pSoilPressure);
}

// The text id serves twice, as the kind that identifies the case and as the string that names it,
// so there is one case per kind. With doNotCreate set a missing case gives null; otherwise it is
// appended, and storing its kind lets the next look-up find it.
CLastGeoRec* CRarovaProblem::FindCalculatedCase(int textId, bool doNotCreate) {
  for (CLastGeoRec* c : TvxRecordsOf<CLastGeoRec>(m_pCalcCases))
    if (c->GetKind() == textId) return c;
  if (doNotCreate || !m_pCalcCases) return nullptr;
  auto* made = DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(m_pCalcCases->Append(nullptr, 0, nullptr)));
  if (!made) return nullptr;
  made->StoreInt(textId, CLastGeoRec::colKind);
  // Set, not stored: the tree labelled the case's item as the list announced
  // it, before it had a name.
  made->SetString(TvxLoadString(textId), 0, nullptr, CLastTvxRec::colName);
  return made;
}

// Like FindCalculatedCase, but within the combination's own list, where a match needs both the
// kind and the owner. A null combination or one without a list gives null even when creation is
// allowed.
CLastGeoRec* CRarovaProblem::FindCombinationCase(int textId, CKombGeoRec* combination, bool doNotCreate) {
  CTvxRecordList* list = combination ? combination->GetCalculatedCases() : nullptr;
  if (!list) return nullptr;
  CLastGeoRec* found = nullptr;
  for (CLastGeoRec* c : TvxRecordsOf<CLastGeoRec>(list))
    if (c->GetKind() == textId && c->m_ownerCombination.GetTarget() == combination) {
      found = c;
      break;
    }
  // A pure look-up leaves here with the name untouched, so reading results does not change a
  // record.
  if (found && doNotCreate) return found;
  // The case's text ends in "komb:": the combination's name completes it.
  const std::string name = TvxLoadString(textId) + " " + combination->GetString(CKombTvxRec::colName);
  if (found) {
    // The run's own look-up (creation allowed) names a case of an older run,
    // or of a combination renamed since, afresh.
    if (found->GetString(CLastTvxRec::colName) != name) found->SetString(name, 0, nullptr, CLastTvxRec::colName);
    return found;
  }
  if (doNotCreate) return nullptr;
  auto* made = DynamicDowncast<CLastGeoRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
  if (!made) return nullptr;
  made->StoreInt(textId, CLastGeoRec::colKind);
  made->StorePtr(combination, CLastGeoRec::colOwnerCombination);
  // Set, not stored: the tree labelled the case's item as the list announced
  // it, before it had a name.
  made->SetString(name, 0, nullptr, CLastTvxRec::colName);
  return made;
}

// Members and nodes drop each case while its record still exists; emptying the list first would
// leave no cases to walk and their per-case results would stay behind. The -1 says that no
// position is given.
bool CRarovaProblem::ClearCalculatedCases() {
  for (CLastGeoRec* c : TvxRecordsOf<CLastGeoRec>(m_pCalcCases)) RemoveLoadCase(c, -1);
  if (m_pCalcCases) m_pCalcCases->RemoveAll(0, nullptr);
  return true;
}

// ---------------------------------------------------------------------------
// The calculated-loads step

bool CRarovaProblem::BuildCalculatedLoads() {
  // The self-weight cases come first because ApplyLoadsToElements also walks the calculated cases.
  // The default answers false, so a model that does not override it stops here.
  if (!MakeSelfWeightCases()) return false;
  // From here on a failure is latched in ok: the guarded steps are skipped for the remaining
  // combinations, and false is returned after the loop.
  bool ok = TransferLoadCases() && ApplyLoadsToElements();
  // The progress window shows the combinations' searches done.
  int needed = 0, done = 0;
  // A first pass counts the needed combinations so that each search gets an equal share of the
  // progress. With three needed, the second runs from 1/3 to 2/3. The loop below applies the same
  // test, so needed is at least 1 wherever it divides.
  for (CKombGeoRec* combination : TvxRecordsOf<CKombGeoRec>(m_pCombinations))
    needed += IsCombinationTypeNeeded(combination->GetType());
  for (CKombGeoRec* combination : TvxRecordsOf<CKombGeoRec>(m_pCombinations)) {
    const int type = combination->GetType();
    if (!IsCombinationTypeNeeded(type)) continue;
    SetFactorVariantProgress(double(done) / needed, double(done + 1) / needed);
    ++done;
    PrepareGroundPressureCase(combination, type);
    AddCombinationLoads(combination, type);
    CTvxRecord* rec = nullptr;
    // There is no break, so the last record of the combination counts if there are several. The
    // pointer stays null when there is none, and it is passed on like that.
    for (CTvxRecord* r : m_pSoilPressure ? m_pSoilPressure->GetRecords() : std::vector<CTvxRecord*>{})
      if (r->GetPtr(0) == combination) rec = r;
    ok = ok && ResetCombinationRecord(rec) != 0;
    // The corrected case is added with factor 1 for the duration of the search and taken out below
    // with -1. It must follow the reset, which prepares the record, and come before the variants
    // that build on it.
    AddCalculatedLoad(CALC_CASE_CORRECTED, 1.0, rec, 0);
    ok = ok && combination->CalcFactorVariants(this, rec) && KeepGoverningCases(combination);
    // Not guarded by ok, so the case is taken out after a failed search too and the two calls stay
    // paired. The ground pressure is calculated only after this.
    AddCalculatedLoad(CALC_CASE_CORRECTED, -1.0, rec, 0);
    if (ok && type >= 0 && type <= 3) CalcGroundPressure(rec, combination, 1);
  }
  if (!ok) return false;
  // Comes last because it copies the soil-pressure records, which are final only once all searches
  // are done.
  return BuildStabilityLists();
}

// Both targets are emptied first, so a repeated run does not double their records. The
// soil-pressure records stay where they are and only copies go out: GEO to bearing unless the
// model skips it, EQU to stability, other types nowhere.
bool CRarovaProblem::BuildStabilityLists() {
  if (m_pBearing) m_pBearing->RemoveAll(0, nullptr);
  if (m_pStability) m_pStability->RemoveAll(0, nullptr);
  for (CTvxRecord* rec : m_pSoilPressure ? m_pSoilPressure->GetRecords() : std::vector<CTvxRecord*>{}) {
    auto* combination = DynamicDowncast<CKombTvxRec>(rec->GetPtr(0));
    if (!combination) continue;
    CTvxRecordList* target = nullptr;
    if (combination->GetType() == GEO_COMBINATION_GEO && !IsBearingSkipped()) target = m_pBearing;
    if (combination->GetType() == GEO_COMBINATION_EQU) target = m_pStability;
    if (!target) continue;
    CTvxRecord* copy = CTvxRecordList::GetAt(target->Append(nullptr, 0, nullptr));
    if (copy) copy->CopyColumns(rec, -1, true);
  }
  return true;
}

bool CRarovaProblem::ApplyLoadsToElements() {
  // Only STR and SLS combinations use the members' section forces here, so a run with neither has
  // nothing to apply and succeeds.
  if (!IsCombinationTypeNeeded(GEO_COMBINATION_STR) && !IsCombinationTypeNeeded(GEO_COMBINATION_SLS)) return true;
  // The members' checks of the provided reinforcement are the models' (their members).
  bool ok = true;
  // The three steps run in a fixed order for each case, and ok short-circuits them: after the
  // first failure no later step or case is computed.
  auto apply = [&](CLastTvxRec* c) {
    ok = ok && c->ComputeFixedEndActions() != 0;
    ok = ok && c->ComputeSectionActions() != 0;
    ok = ok && c->ComputeSupportFaceActions() != 0;
  };
  for (CLastTvxRec* c : TvxRecordsOf<CLastTvxRec>(m_pLoadCases)) apply(c);
  // Cases that belong to a combination are left out; only those shared by the whole problem are
  // applied here.
  for (CLastGeoRec* c : TvxRecordsOf<CLastGeoRec>(m_pCalcCases))
    if (!c->BelongsToCombination()) apply(c);
  return ok;
}

bool CRarovaProblem::CalcCombinationForces() {
  // Both answers are fetched once before the loop. Combinations of the other types are passed over
  // without affecting the result.
  const bool capacity = IsCombinationTypeNeeded(GEO_COMBINATION_STR);
  const bool crack = IsCombinationTypeNeeded(GEO_COMBINATION_SLS);
  bool ok = true;
  for (CKombGeoRec* combination : TvxRecordsOf<CKombGeoRec>(m_pCombinations)) {
    const int type = combination->GetType();
    if (!((type == GEO_COMBINATION_STR && capacity) || (type == GEO_COMBINATION_SLS && crack))) continue;
    // The member statics of the models superpose the combination.
    if (ok) ok = combination->SuperposeByRows(-1) != 0;
  }
  return ok;
}

bool CRarovaProblem::BuildStructuralModel() {
  // The index holds raw pointers to sections and their records, so it is dropped before the
  // members go. The default only empties the three lists; if one of them is missing it answers
  // false and empties none.
  m_envelope = EnvelopeIndex{};
  if (!m_pMembers || !m_pNodes || !m_pGeometries) return false;
  m_pMembers->RemoveAll(0, nullptr);
  m_pNodes->RemoveAll(0, nullptr);
  m_pGeometries->RemoveAll(0, nullptr);
  return true;
}

bool CRarovaProblem::CreateNodes(int count) {
  if (!m_pNodes) return false;
  m_pNodes->RemoveAll(0, nullptr);
  bool ok = true;
  // Append stands before ok in the condition, so all count appends are tried even after one fails.
  // With a count of 3 and a failing second append, the third is still made and the answer is
  // false. A count of 0 leaves an empty list and answers true.
  for (int i = 0; i < count; ++i) ok = m_pNodes->Append(nullptr, 0, nullptr) != nullptr && ok;
  return ok;
}

bool CRarovaProblem::CreateMembers(int count) {
  if (!m_pMembers) return false;
  m_pMembers->RemoveAll(0, nullptr);
  bool ok = true;
  for (int i = 0; i < count; ++i) ok = m_pMembers->Append(nullptr, 0, nullptr) != nullptr && ok;
  return ok;
}

// ---------------------------------------------------------------------------
// The input check

bool CRarovaProblem::CheckLoadInput(bool allowEmpty) {
  // Messages are collected first and shown together at the end, so the user sees all the errors of
  // one check and not just the first.
  std::vector<UINT> messages;
  bool error = false;
  if (GetLoadCaseCount() == 0 && !allowEmpty) {
    messages.push_back(IDS_GEO_NO_LOAD_CASES);
    error = true;
  }
  // Bad rows in a combination take precedence: the test for having no combinations at all is made
  // only when the rows are in order.
  bool rowsBad = false;
  for (CKombGeoRec* c : TvxRecordsOf<CKombGeoRec>(m_pCombinations))
    if (c->CheckRows() != 0) {
      rowsBad = true;
      break;
    }
  if (rowsBad) {
    messages.push_back(IDS_GEO_DELETED_LOAD_CASES);
    error = true;
  } else if (GetCombinationCount() == 0 && !allowEmpty) {
    messages.push_back(IDS_GEO_NO_COMBINATIONS);
    error = true;
  }
  bool soilError = false;
  const UINT soil = GetSoilMessage(&soilError);
  // A soil advice without an error is shown once and lets the run go on.
  const bool soilAdviceOnly = soil != 0 && !soilError;
  if (soil != 0 && soilError) {
    messages.push_back(soil);
    error = true;
  }
  for (UINT id : messages) AfxMessageBox(id, MB_OK | (error ? MB_ICONERROR : MB_ICONEXCLAMATION));
  if (soilAdviceOnly && !m_soilAdviceShown) {
    AfxMessageBox(soil, MB_OK | MB_ICONEXCLAMATION);
    m_soilAdviceShown = true;
  }
  // A soil advice is not in the collected messages, so it does not stop the run. With nothing but
  // an advice the first check shows it and answers true, and a later check on the same object
  // answers true without showing it.
  return messages.empty();
}

// ---------------------------------------------------------------------------
// Events and relays

void CRarovaProblem::AddLoadCase(CLastTvxRec* loadCase, int index) {
  m_envelope = EnvelopeIndex{};
  for (CStavTvxElem* m : Members()) m->AddLoadCase(loadCase, index);
  for (CKnuteTvxElem* n : Nodes()) n->AddLoadCase(loadCase, index);
}

void CRarovaProblem::RemoveLoadCase(CLastTvxRec* loadCase, int index) {
  m_envelope = EnvelopeIndex{};
  for (CStavTvxElem* m : Members()) m->RemoveLoadCase(loadCase, index);
  for (CKnuteTvxElem* n : Nodes()) n->RemoveLoadCase(loadCase, index);
}

void CRarovaProblem::ClearLoadCases() {
  m_envelope = EnvelopeIndex{};
  for (CStavTvxElem* m : Members()) m->ClearLoadCases();
  for (CKnuteTvxElem* n : Nodes()) n->ClearLoadCases();
}

// Members and nodes take the combination first, then a soil-pressure record is put at the same
// index, so the list runs parallel to the combinations. With two records, index 1 inserts before
// the second, while index 2 or a negative one appends.
void CRarovaProblem::AddCombination(CKombTvxRec* combination, int index) {
  m_envelope = EnvelopeIndex{};
  for (CStavTvxElem* m : Members()) m->AddCombination(combination, index);
  for (CKnuteTvxElem* n : Nodes()) n->AddCombination(combination, index);
  if (!m_pSoilPressure) return;
  CTvxRecord* made = CreateSoilPressureRecord();
  TvxPosition pos = index < 0 || index >= m_pSoilPressure->GetCount()
                        ? m_pSoilPressure->Append(made, 0, nullptr)
                        : m_pSoilPressure->InsertBeforeIndex(index, made, 0, nullptr);
  // This link is what the searches by owner go by; without it the record would not be found for
  // its combination.
  if (CTvxRecord* rec = CTvxRecordList::GetAt(pos)) rec->StorePtr(combination, 0);
}

void CRarovaProblem::RemoveCombination(CKombTvxRec* combination, int index) {
  m_envelope = EnvelopeIndex{};
  for (CStavTvxElem* m : Members()) m->RemoveCombination(combination, index);
  for (CKnuteTvxElem* n : Nodes()) n->RemoveCombination(combination, index);
  if (m_pSoilPressure) {
    // A given index is trusted to be the combination's position, and the record there goes without
    // a test of its owner. A negative index is looked up by owner instead, and if nothing matches
    // no record is removed.
    int at = index;
    if (index < 0) {
      at = -1;
      for (int i = 0; i < m_pSoilPressure->GetCount(); ++i)
        if (m_pSoilPressure->GetRecord(i)->GetPtr(0) == combination) at = i;
    }
    if (at >= 0 && at < m_pSoilPressure->GetCount()) m_pSoilPressure->RemoveAt(at, 0, nullptr);
  }
  if (auto* geo = DynamicDowncast<CKombGeoRec>(combination)) geo->ClearCalculatedLists();
}

void CRarovaProblem::ClearCombinations() {
  m_envelope = EnvelopeIndex{};
  for (CStavTvxElem* m : Members()) m->ClearCombinations();
  for (CKnuteTvxElem* n : Nodes()) n->ClearCombinations();
  if (m_pSoilPressure) m_pSoilPressure->RemoveAll(0, nullptr);
  // The calculated cases go as well, and through RemoveLoadCase the members and nodes lose their
  // results for them.
  ClearCalculatedCases();
}

void CRarovaProblem::UpgradeOldFile() {
  if (auto* list = DynamicDowncast<CKomberGeoList>(m_pCombinations)) list->UpgradeOldCombinations();
}

void CRarovaProblem::CalcSectionForces(CLastTvxRec* loadCase) {
  for (CStavTvxElem* m : Members()) m->AddEndForcesToSections(loadCase);
}

void CRarovaProblem::ResetEndForces(CLastTvxRec* loadCase) {
  for (CStavTvxElem* m : Members()) m->ResetEndForces(loadCase);
}

void CRarovaProblem::ResetSectionForces(CLastTvxRec* loadCase) {
  for (CStavTvxElem* m : Members()) m->ResetLoadCaseSections(loadCase);
}

void CRarovaProblem::ResetCombination(CKombTvxRec* combination, int index) {
  for (CStavTvxElem* m : Members()) m->ResetCombination(combination, index);
}

int CRarovaProblem::AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument) {
  // The walk stops at the first member that answers 0, so after a failure the members before it
  // have already taken the addition and those after it have not. The three relays below behave the
  // same way.
  return AndOverMembers([&](CStavTvxElem* m) { return m->AddCombinationScaled(target, source, factor, argument); });
}

int CRarovaProblem::AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument) {
  return AndOverMembers([&](CStavTvxElem* m) { return m->AddLoadCaseScaled(target, source, mode, factor, argument); });
}

int CRarovaProblem::AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument) {
  return AndOverMembers([&](CStavTvxElem* m) { return m->AddCombinationByRow(target, source, row, argument); });
}

int CRarovaProblem::AddLoadCaseByRow(CKombTvxRec* target, CLastTvxRec* source, CEnkKombTvxRec* row, int argument) {
  return AndOverMembers([&](CStavTvxElem* m) { return m->AddLoadCaseByRow(target, source, row, argument); });
}

// Sections without a record of the combination are passed over and do not count as failures, so a
// model without sections gives true. The template's body stands here, so only code in this source
// can instantiate it.
template <class Call>
bool CRarovaProblem::AndOverSections(CKombGeoRec* combination, Call call) {
  for (CStavTvxElem* m : Members())
    for (CTvxRecord* s : m->GetSections() ? m->GetSections()->GetRecords() : std::vector<CTvxRecord*>{})
      if (auto* r = FindOwned<CKombSnittGeoRec>(s, TEK_LIST_COMBINATION_SECTION_FORCES, combination))
        if (!call(s, r)) return false;
  return true;
}

bool CRarovaProblem::ResetEnvelope(CKombGeoRec* combination, int flag) {
  // A search starts here: its section records are found once for all its steps.
  m_envelope = EnvelopeIndex{};
  m_envelope.combination = combination;
  bool ok = AndOverSections(combination, [&](CTvxRecord* section, CKombSnittGeoRec* r) {
    // Sections and records are pushed in pairs, so position i means the same section in both
    // vectors and in the case records looked up later.
    m_envelope.sections.push_back(section);
    m_envelope.records.push_back(r);
    return true;
  });
  for (CKombSnittGeoRec* r : m_envelope.records)
    if (ok) ok = r->ResetEnvelope(flag) != 0;
  return ok;
}

const std::vector<CLastSnittGeoRec*>& CRarovaProblem::EnvelopeCaseRecords(CLastGeoRec* loadCase) {
  auto found = m_envelope.cases.find(loadCase);
  if (found != m_envelope.cases.end()) return found->second;
  std::vector<CLastSnittGeoRec*> records;
  // A section without a record of the case still gets an entry, a null, so that positions keep
  // matching. If the second of three sections has none, the result is record, null, record.
  records.reserve(m_envelope.sections.size());
  for (CTvxRecord* section : m_envelope.sections)
    records.push_back(FindOwned<CLastSnittGeoRec>(section, TEK_LIST_CASE_SECTION_FORCES, loadCase));
  // Returning a reference is sound because an unordered_map keeps its elements in place when it
  // grows. It ends when m_envelope is reset, so callers must not hold it across a new search or a
  // load-case event.
  return m_envelope.cases.emplace(loadCase, std::move(records)).first->second;
}

bool CRarovaProblem::AddToEnvelopeSums(CKombGeoRec* combination, CLastGeoRec* loadCase, double factor) {
  // The index is used only for the combination being searched; for another one the sections are
  // walked and their lists scanned. Both ways pass over a section without a record of the case and
  // stop at the first failed addition.
  if (combination && combination == m_envelope.combination) {
    const std::vector<CLastSnittGeoRec*>& cases = EnvelopeCaseRecords(loadCase);
    for (size_t i = 0; i < cases.size(); ++i)
      if (cases[i] && m_envelope.records[i]->AddToRunningSums(cases[i], static_cast<float>(factor)) == 0) return false;
    return true;
  }
  return AndOverSections(combination, [&](CTvxRecord* section, CKombSnittGeoRec* r) {
    auto* c = FindOwned<CLastSnittGeoRec>(section, TEK_LIST_CASE_SECTION_FORCES, loadCase);
    return !c || r->AddToRunningSums(c, static_cast<float>(factor)) != 0;
  });
}

bool CRarovaProblem::UpdateEnvelope(CKombGeoRec* combination) {
  if (combination && combination == m_envelope.combination) {
    for (CKombSnittGeoRec* r : m_envelope.records)
      if (r->UpdateEnvelope() == 0) return false;
    return true;
  }
  return AndOverSections(combination, [&](CTvxRecord*, CKombSnittGeoRec* r) { return r->UpdateEnvelope() != 0; });
}

// Dropping the index ends the search. Later calls for the same combination still work but take the
// slower walk over all sections.
void CRarovaProblem::EndEnvelope(CKombGeoRec*) { m_envelope = EnvelopeIndex{}; }

std::vector<CKombSnittGeoRec*> CRarovaProblem::SearchedSectionRecords() { return EnvelopeRecords(); }

std::vector<int> CRarovaProblem::SearchedSectionMembers() {
  std::vector<int> members;
  for (CTvxRecord* section : EnvelopeSections()) {
    int found = -1;
    // Sections are matched by pointer among members 0 to 4; GetMember gives null for positions the
    // model does not have. The loop ends at the first member that owns the section, and -1 stays
    // for a section that none of them has.
    for (int i = 0; i < 5 && found < 0; ++i)
      if (CStavTvxElem* m = GetMember(i); m && m->GetSections())
        for (CTvxRecord* s : m->GetSections()->GetRecords())
          if (s == section) found = i;
    members.push_back(found);
  }
  return members;
}

std::vector<double> CRarovaProblem::SearchedSectionValues(CLastGeoRec* loadCase) {
  const std::vector<CLastSnittGeoRec*>& records = EnvelopeCaseRecords(loadCase);
  // The values lie in one block per record, so component c of record i is at i *
  // kSectionComponents + c. A section without a record of the case keeps its zeros, which holds
  // the blocks in step with SearchedSectionRecords.
  std::vector<double> values(records.size() * kSectionComponents, 0.0);
  for (size_t i = 0; i < records.size(); ++i) {
    const CLastSnittGeoRec* r = records[i];
    if (!r) continue;
    // As the envelope's running sums take them (kNm and kN).
    values[i * kSectionComponents + 0] = r->Value(CLastSnittGeoRec::colM) / 1e6;
    values[i * kSectionComponents + 1] = r->Value(CLastSnittGeoRec::colV) / 1000.0;
    values[i * kSectionComponents + 2] = r->Value(CLastSnittGeoRec::colN) / 1000.0;
    // Only records with six values carry a second moment; for the others this component stays 0.
    if (r->ValueCount() == 6) values[i * kSectionComponents + 3] = r->Value(CLastSnittGeoRec::colM2) / 1e6;
  }
  return values;
}
