/*
 * Keeps the root record of a footings calculation: two stored integers, a list of options and a
 * list for the problem, each used through its first record. CreateChildLists makes the lists with
 * the CreateList factory, CreateRecord picks the record class for them, and GetListSlot and
 * GetListId translate between list ids and members. The lookups are repeated on every call, not
 * cached, so the relays follow whatever problem the list holds at that moment.
 */
#include "programs/footings/analysis/problem/footings_root.h"

#include "engine/statics/elements.h"
#include "engine/statics/loads.h"
#include "framework/records/document.h"
#include "programs/footings/analysis/loads/geo_combinations.h"
#include "programs/footings/analysis/loads/load_cases.h"
#include "programs/footings/analysis/problem/problem.h"
#include "programs/footings/analysis/soil/soil_factors.h"

TVX_IMPLEMENT_SERIAL(CTvxRarovaKjor, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

void CTvxRarovaKjor::DescribeColumns(CTvxDataExchange& dx) {
  CTekKjoringRec::DescribeColumns(dx);
  AddIntCol(dx, &m_model, colModel, {.flags = TVX_CF_DEFAULT});
  // The initial value repeats the initialiser of m_annex; change both together, or the annex of a
  // new record would depend on which of them was applied.
  AddIntCol(dx, &m_annex, colAnnex, {.flags = TVX_CF_DEFAULT, .initial = TEK_ANNEX_NORWEGIAN});
}

void CTvxRarovaKjor::CreateChildLists() {
  CTekKjoringRec::CreateChildLists();
  // Neither id has a case in this class's CreateList, so both become plain CTvxRecordList objects.
  // The slot is filled before AddChild, because CreateRecord and GetListId recognise a list by
  // comparing it with these members.
  for (int id : {GEO_LIST_CALC_OPTIONS, GEO_LIST_PROBLEM}) {
    CTvxRecordList* list = CreateList(this, id);
    list->SetOwned(true);
    *GetListSlot(id) = list;
    AddChild(list);
  }
}

CTvxRecord* CTvxRarovaKjor::CreateRecord(CTvxRecordList* list, int key, int column) {
  // The null test matters before CreateChildLists has run: a null list would otherwise equal the
  // still-null member and get an options record.
  if (list && list == m_pOptions) return new CRarovaBerRec;
  if (list && list == m_pProblem) return new CRarovaProblem;
  return CTekKjoringRec::CreateRecord(list, key, column);
}

CTvxRecordList** CTvxRarovaKjor::GetListSlot(int listId) {
  if (listId == GEO_LIST_CALC_OPTIONS) return &m_pOptions;
  if (listId == GEO_LIST_PROBLEM) return &m_pProblem;
  return CTekKjoringRec::GetListSlot(listId);
}

int CTvxRarovaKjor::GetListId(CTvxRecordList* child) {
  // Null is tested for the same reason as in CreateRecord, so a null child goes to the base class
  // and does not match an unset member.
  if (child && child == m_pOptions) return GEO_LIST_CALC_OPTIONS;
  if (child && child == m_pProblem) return GEO_LIST_PROBLEM;
  return CTekKjoringRec::GetListId(child);
}

// The class depends on the id alone, and the owner is ignored. Each call makes a new object, so
// asking twice for one id gives two separate lists.
CTvxRecordList* CTvxRarovaKjor::CreateList(CTvxRecord*, int listId) {
  switch (listId) {
    case TEK_LIST_LOAD_CASES:
      return new CLasterGeoList;
    case GEO_LIST_CALCULATED_CASES:
    case GEO_LIST_COMBINATION_CASES:
      return new CBeregneteLasterGeoList;
    case TEK_LIST_COMBINATIONS:
      return new CKomberGeoList;
    case GEO_LIST_SOIL_PRESSURE:
    case GEO_LIST_BEARING:
    case GEO_LIST_STABILITY:
      return new CStabilGeoList;
    case GEO_LIST_CAPACITY:
      return new CKapasGeoList;
    case GEO_LIST_CRACK:
      return new CRisskonGeoList;
    default:
      // Every other list of the model, its loads and its results.
      return new CTvxRecordList;
  }
}

void CTvxRarovaKjor::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  if (recordType != TEK_LIST_LOADS || !dx.m_pInfo) return;
  // Shown while the results that made the loads are valid.
  constexpr WORD kLoadMask = 0x26;
  const struct {
    int column;
    const char* format;
  } formats[] = {{CEnkLastTvxRec::colType, "%s"},    {CEnkLastTvxRec::colInt2, "%s"},
                 {CEnkLastTvxRec::colX1, "%.0f"},    {CEnkLastTvxRec::colExtent, "%.0f"},
                 {CEnkLastTvxRec::colValue1, "%.1f"}, {CEnkLastTvxRec::colValue2, "%.1f"}};
  // A layout may lack some of these columns, and those are skipped. The result mask goes on each
  // column found, the format just on those that are CTvxNumColInfo.
  for (const auto& f : formats)
    if (CTvxColInfo* col = dx.m_pInfo->FindColumn(f.column)) {
      col->SetResultMask(kLoadMask);
      if (auto* numeric = DynamicDowncast<CTvxNumColInfo>(col)) numeric->SetFormat(f.format, f.format);
    }
}

// Null while the list is missing or empty, and also when its first record is of another class.
// Further records in the list are not looked at.
CRarovaProblem* CTvxRarovaKjor::GetProblem() {
  return m_pProblem && m_pProblem->GetCount() > 0 ? DynamicDowncast<CRarovaProblem>(m_pProblem->GetRecord(0))
                                                   : nullptr;
}

CRarovaBerRec* CTvxRarovaKjor::GetCalcOptions() {
  return m_pOptions && m_pOptions->GetCount() > 0 ? DynamicDowncast<CRarovaBerRec>(m_pOptions->GetRecord(0))
                                                   : nullptr;
}

// False both without a problem and when the build fails, so the caller cannot tell the two apart
// from the answer.
bool CTvxRarovaKjor::BuildProblemModel() {
  CRarovaProblem* p = GetProblem();
  return p && p->BuildStructuralModel();
}

int CTvxRarovaKjor::RunCalculation() {
  CRarovaBerRec* options = GetCalcOptions();
  CTvxDocument* doc = GetDocument();
  // Without an options record nothing is run and the result is 0. A missing document does not stop
  // the run; the driver then gets calculation state 0.
  return options ? options->RunCalculation(*this, doc ? doc->GetCalcState() : 0) : 0;
}

std::string CTvxRarovaKjor::GetPartName(int index) {
  CRarovaProblem* p = GetProblem();
  return p ? p->GetPartName(index) : std::string();
}

// The annex lives in the stored column, in the object behind SetNationalAnnexObject and in the
// soil factors, and the three must agree; assigning m_annex directly would leave the other two
// behind. The first two are set even without a problem, but a factors record made later gets
// nothing from this call.
void CTvxRarovaKjor::SetNationalAnnex(int annex) {
  StoreInt(annex, colAnnex);
  SetNationalAnnexObject(annex);
  if (CRarovaProblem* p = GetProblem())
    if (CGJordMatFaktRec* factors = p->GetSoilFactors()) factors->SetAnnex(annex, 0);
}

// ---------------------------------------------------------------------------
// Relays to the problem

void CTvxRarovaKjor::AddLoadCase(CLastTvxRec* c, int i) {
  // An event that arrives while there is no problem is dropped, not queued, and the same holds for
  // the relays below.
  if (CRarovaProblem* p = GetProblem()) p->AddLoadCase(c, i);
}
void CTvxRarovaKjor::RemoveLoadCase(CLastTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->RemoveLoadCase(c, i);
}
void CTvxRarovaKjor::ClearLoadCases() {
  if (CRarovaProblem* p = GetProblem()) p->ClearLoadCases();
}
void CTvxRarovaKjor::AddCombination(CKombTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->AddCombination(c, i);
}
void CTvxRarovaKjor::RemoveCombination(CKombTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->RemoveCombination(c, i);
}
void CTvxRarovaKjor::ClearCombinations() {
  if (CRarovaProblem* p = GetProblem()) p->ClearCombinations();
}
void CTvxRarovaKjor::CalcSectionForces(CLastTvxRec* c) {
  if (CRarovaProblem* p = GetProblem()) p->CalcSectionForces(c);
}
void CTvxRarovaKjor::ResetEndForces(CLastTvxRec* c) {
  if (CRarovaProblem* p = GetProblem()) p->ResetEndForces(c);
}
void CTvxRarovaKjor::ResetSectionForces(CLastTvxRec* c) {
  if (CRarovaProblem* p = GetProblem()) p->ResetSectionForces(c);
}
void CTvxRarovaKjor::ResetCombination(CKombTvxRec* c, int i) {
  if (CRarovaProblem* p = GetProblem()) p->ResetCombination(c, i);
}
int CTvxRarovaKjor::AddCombinationScaled(CKombTvxRec* t, CKombTvxRec* s, float f, int a) {
  CRarovaProblem* p = GetProblem();
  // The relays with an int result answer 0 without a problem, which a caller cannot tell from a 0
  // returned by the problem itself.
  return p ? p->AddCombinationScaled(t, s, f, a) : 0;
}
int CTvxRarovaKjor::AddLoadCaseScaled(CKombTvxRec* t, CLastTvxRec* s, int m, float f, int a) {
  CRarovaProblem* p = GetProblem();
  return p ? p->AddLoadCaseScaled(t, s, m, f, a) : 0;
}
int CTvxRarovaKjor::AddCombinationByRow(CKombTvxRec* t, CKombTvxRec* s, CEnkKombTvxRec* r, int a) {
  CRarovaProblem* p = GetProblem();
  return p ? p->AddCombinationByRow(t, s, r, a) : 0;
}
int CTvxRarovaKjor::AddLoadCaseByRow(CKombTvxRec* t, CLastTvxRec* s, CEnkKombTvxRec* r, int a) {
  CRarovaProblem* p = GetProblem();
  return p ? p->AddLoadCaseByRow(t, s, r, a) : 0;
}
