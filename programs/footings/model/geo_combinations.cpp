#include "programs/footings/model/geo_combinations.h"

#include <algorithm>
#include <cmath>

#include "engine/geotechnics/variant_bound_math.h"
#include "engine/statics/run_record.h"
#include "framework/records/change_view.h"
#include "framework/records/input_names.h"
#include "platform/core/resources.h"
#include "programs/footings/calculation/factor_variants.h"
#include "programs/footings/model/geo_clipboard.h"
#include "programs/footings/model/input_name_ids.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/stability_records.h"

TVX_IMPLEMENT_SERIAL(CKombGeoRec, CKombTvxRec, VERSIONABLE_SCHEMA | 510)

CTvxTreeNodeLink* CKombGeoRec::CreateTreeNode(CTvxChangeView* view) {
  if (view && view->GetViewIndex() == 1)
    if (CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CGeoKombItemNode")) return node;
  return CKombTvxRec::CreateTreeNode(view);
}
TVX_IMPLEMENT_SERIAL(CKomberGeoList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)

namespace {
// A combination's rows, typed or put together by the calculation, stand in
// one grid under the headers of the footings' own table.
constexpr TvxInputLabel kRowLabels[] = {{CEnkKombTvxRec::colGammaMax, IDS_GEO_LABEL_GAMMA_MAX},
                                        {CEnkKombTvxRec::colKind, IDS_GEO_LABEL_ROW_KIND},
                                        {CEnkKombTvxRec::colGammaMin, IDS_GEO_LABEL_GAMMA_MIN},
                                        {CEnkKombTvxRec::colPsi, IDS_GEO_LABEL_PSI}};
struct RowNames {
  RowNames() {
    for (int list : {static_cast<int>(TEK_LIST_COMBINATION_ROWS), GEO_LIST_CALCULATED_ROWS})
      TvxRegisterListInputNames(RUNTIME_CLASS(CEnkKombTvxRec), RUNTIME_CLASS(CKombGeoRec), list,
                                IDS_GEO_FORM_COMBINATION, kRowLabels);
  }
} kRowNames;
// The combination's form shows its type beside its name.
const TvxInputNames kCombinationNames(RUNTIME_CLASS(CKombGeoRec), IDS_GEO_FORM_COMBINATION,
                                      {{CKombTvxRec::colType, IDS_GEO_LABEL_COMBINATION_TYPE}});

bool IsSectionForceType(int type) { return type >= 0 && type <= 3; }

CTvxRecordList* MakeOwnedList(CTvxRecord* owner, int listId) {
  CTekKjoringRec* run = TekGetRunRecord(owner);
  CTvxRecordList* list = run ? run->CreateList(owner, listId) : nullptr;
  if (list) {
    list->SetOwned(true);
    owner->AddChild(list);
  }
  return list;
}

CLastGeoRec* RowCase(CEnkKombTvxRec* row) { return DynamicDowncast<CLastGeoRec>(row->m_loadCase.GetTarget()); }

}  // namespace

void CKombGeoRec::CreateChildLists() {
  CKombTvxRec::CreateChildLists();
  m_pCases = MakeOwnedList(this, GEO_LIST_COMBINATION_CASES);
  m_pCalcRows = MakeOwnedList(this, GEO_LIST_CALCULATED_ROWS);
}

CTvxRecord* CKombGeoRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pCases) {
    IGeoProblemHost* host = FindGeoProblemHost(this);
    return host ? host->CreateCalculatedCase(list, key, column) : new CLastGeoRec;
  }
  if (list && list == m_pCalcRows) return new CEnkKombTvxRec;
  return CKombTvxRec::CreateRecord(list, key, column);
}

CTvxRecordList** CKombGeoRec::GetListSlot(int listId) {
  if (listId == GEO_LIST_COMBINATION_CASES) return &m_pCases;
  if (listId == GEO_LIST_CALCULATED_ROWS) return &m_pCalcRows;
  return CKombTvxRec::GetListSlot(listId);
}

int CKombGeoRec::GetListId(CTvxRecordList* child) {
  if (child && child == m_pCases) return GEO_LIST_COMBINATION_CASES;
  if (child && child == m_pCalcRows) return GEO_LIST_CALCULATED_ROWS;
  return CKombTvxRec::GetListId(child);
}

bool CKombGeoRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CKombTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version < FOOTINGS_CALCULATED_CASES_VERSION) {
    loadFlags |= 0x4;  // ask which lists are stored
    return loadable;
  }
  if (version > FOOTINGS_DATA_VERSION) return false;
  return loadable;
}

bool CKombGeoRec::IsListStored(CTvxRecordList* child) {
  if ((child == m_pCases || child == m_pCalcRows) && GetFileVersion() < FOOTINGS_CALCULATED_CASES_VERSION) return false;
  return CKombTvxRec::IsListStored(child);
}

void CKombGeoRec::GetColumnText(std::string& text, int column, int flags, int stringBase) {
  if (column == colType && flags == 0) {
    text = TvxLoadString(IDS_GEO_COMBINATION_TYPE_FIRST + m_type);
    return;
  }
  CKombTvxRec::GetColumnText(text, column, flags, stringBase);
}

int CKombGeoRec::SuperposeByRows(int argument) {
  const int base = CKombTvxRec::SuperposeByRows(argument);
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(m_pCalcRows)) {
    CLastTvxRec* loadCase = DynamicDowncast<CLastTvxRec>(row->m_loadCase.GetTarget());
    auto* asCombination = DynamicDowncast<CKombTvxRec>(row->m_loadCase.GetTarget());
    const int answer = row->m_kind == CEnkKombTvxRec::kindVariableBySpan && asCombination
                           ? AddCombinationByRow(asCombination, row, argument)
                           : AddLoadCaseByRow(loadCase, row, argument);
    if (!answer) return 0;
  }
  return base;
}

bool CKombGeoRec::ClearCalculatedLists() {
  if (m_pCalcRows) m_pCalcRows->RemoveAll(0, nullptr);
  if (m_pCases) m_pCases->RemoveAll(0, nullptr);
  return true;
}

CEnkKombTvxRec* CKombGeoRec::FindCalculatedRow(CLastGeoRec* loadCase) {
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(m_pCalcRows))
    if (row->m_loadCase.GetTarget() == loadCase) return row;
  return nullptr;
}

bool CKombGeoRec::AddCalculatedRow(CLastGeoRec* loadCase, float gammaMax, float gammaMin, float psi) {
  if (!m_pCalcRows || FindCalculatedRow(loadCase)) return false;
  auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(m_pCalcRows->Append(nullptr, 0, nullptr)));
  if (!row) return false;
  row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
  row->StoreInt(CEnkKombTvxRec::kindPermanent, CEnkKombTvxRec::colKind);
  row->StoreFloat(gammaMax, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(gammaMin, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(psi, CEnkKombTvxRec::colPsi);
  return true;
}

bool CKombGeoRec::SetCalculatedRowFactors(CLastGeoRec* loadCase, float gammaMax, float gammaMin, float psi) {
  CEnkKombTvxRec* row = FindCalculatedRow(loadCase);
  if (!row) return false;
  row->StoreFloat(gammaMax, CEnkKombTvxRec::colGammaMax);
  row->StoreFloat(gammaMin, CEnkKombTvxRec::colGammaMin);
  row->StoreFloat(psi, CEnkKombTvxRec::colPsi);
  return true;
}

bool CKombGeoRec::GetCalculatedRowFactors(CLastGeoRec* loadCase, float& gammaMax, float& gammaMin, float& psi) {
  CEnkKombTvxRec* row = FindCalculatedRow(loadCase);
  if (!row) return false;
  gammaMax = row->m_gammaMax;
  gammaMin = row->m_gammaMin;
  psi = row->m_psi;
  return true;
}

bool CKombGeoRec::IncludesLoadCase(int purpose, CLastGeoRec* loadCase) {
  if (purpose != 6 || !loadCase) return true;
  const int k = loadCase->GetKind();
  if (IsSectionForceType(m_type) && k == CALC_CASE_GROUND_PRESSURE) return false;
  if ((m_type == GEO_COMBINATION_EQU || m_type == GEO_COMBINATION_GEO) &&
      (k == CALC_CASE_CORRECTED || k == CALC_CASE_CORRECTED_COMBINATION))
    return false;
  return true;
}

UINT CKombGeoRec::CheckRows() {
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(GetRows())) {
    const int check = row->CheckRow();
    if (check != 0 && check != -3) return IDS_GEO_DELETED_LOAD_CASES;
  }
  return 0;
}

bool CKombGeoRec::IsInputComplete() {
  IGeoProblemHost* host = FindGeoProblemHost(this);
  const bool wall = host && host->GetModelType() == FOOTING_MODEL_WALL;
  if (!wall && (!GetRows() || GetRows()->GetCount() == 0)) return false;
  return CheckRows() == 0;
}

namespace {

// The search's view of one combination: its rows' load cases and the
// problem's steps for the soil-pressure record.
class CombinationSearch : public IFactorVariantTarget {
 public:
  CombinationSearch(CKombGeoRec& combination, IGeoProblemHost& problem, CTvxRecord* record)
      : m_combination(combination),
        m_problem(problem),
        m_record(record),
        m_sectionForces(IsSectionForceType(combination.GetType())),
        m_equilibrium(combination.GetType() == GEO_COMBINATION_EQU),
        m_sums(DynamicDowncast<CStabilEnveisRec>(record)) {}

  std::vector<FactorVariantRow> Rows(CTvxRecordList* list, std::vector<CLastGeoRec*>& cases) {
    std::vector<FactorVariantRow> rows;
    for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(list)) {
      CLastGeoRec* loadCase = RowCase(row);
      FactorVariantRow r;
      r.included = loadCase && m_combination.IncludesLoadCase(6, loadCase);
      r.favourable = double(row->m_gammaMin) * row->m_psi;
      r.unfavourable = double(row->m_gammaMax) * row->m_psi;
      rows.push_back(r);
      cases.push_back(loadCase);
    }
    return rows;
  }

  bool AddLoad(bool calculated, int row, double factor) override {
    CLastGeoRec* loadCase = (calculated ? calculatedCases : userCases)[row];
    if (TakenAtFirst(calculated, row, factor)) m_takenFirst.push_back(TakenRow(calculated, row));
    if (TakenAtSecond(calculated, row, factor)) m_takenSecond.push_back(TakenRow(calculated, row));
    if (m_sums) m_keptSums.push_back(m_sums->GetLoadSums());
    bool ok = m_problem.AddLoadToCombinationRecord(loadCase, factor, m_record);
    // The uplift stays at the factor TakeUplift gave it.
    if (ok && SplitsUplift(loadCase)) ok = m_problem.AddUpliftToCombinationRecord(loadCase, -factor, m_record);
    if (ok && m_sectionForces) ok = m_problem.AddToEnvelopeSums(&m_combination, loadCase, factor);
    return ok;
  }
  bool RemoveLoad(bool calculated, int row, double factor) override {
    CLastGeoRec* loadCase = (calculated ? calculatedCases : userCases)[row];
    // The search takes the rows out in the reverse order of taking them in.
    if (TakenAtFirst(calculated, row, factor) && !m_takenFirst.empty()) m_takenFirst.pop_back();
    if (TakenAtSecond(calculated, row, factor) && !m_takenSecond.empty()) m_takenSecond.pop_back();
    bool ok = true;
    if (m_sectionForces) ok = m_problem.AddToEnvelopeSums(&m_combination, loadCase, -factor);
    ok = ok && m_problem.AddLoadToCombinationRecord(loadCase, -factor, m_record);
    if (ok && SplitsUplift(loadCase)) ok = m_problem.AddUpliftToCombinationRecord(loadCase, factor, m_record);
    // The problem takes the row out of what it keeps beside the sums; the
    // sums themselves go back to what they were before the row came in.
    if (m_sums && !m_keptSums.empty()) {
      if (ok) m_sums->SetLoadSums(m_keptSums.back());
      m_keptSums.pop_back();
    }
    return ok;
  }
  bool AfterUserRows() override { return m_problem.CalcAtRestPressure(&m_combination); }
  bool EvaluateVariant() override {
    // A search of many rows takes long: each variant lets the progress
    // dialog take its events, and its Cancel ends the run here (the
    // calculation's results are then let go; the input is not touched).
    TvxKeepProgressAlive();
    // The soil check takes loads in and out again (the wall's corrections,
    // a bolt's force): the next variant starts from the sums as they were.
    const CStabilEnveisRec::LoadSums sums = m_sums ? m_sums->GetLoadSums() : CStabilEnveisRec::LoadSums{};
    bool ok = m_problem.CalcSoilAction(m_record, &m_combination);
    if (ok && m_sectionForces) ok = m_problem.IterateGroundPressure(m_record, &m_combination);
    if (m_sums) m_sums->SetLoadSums(sums);
    if (ok && m_bound) m_bound->Evaluated();
    return ok;
  }
  bool AsksBranchesItTries() const override { return m_bound && m_bound->AsksBranchesItTries(); }
  bool CanPassOver(const FactorBranch& b) override {
    if (!m_bound) return false;
    const std::vector<FactorVariantRow>& rows = b.calculated ? *m_calculated : *m_user;
    const FactorVariantRow& row = rows[b.row];
    m_branch.loadCase = (b.calculated ? calculatedCases : userCases)[b.row];
    m_branch.factor = b.choice == 0 ? row.favourable : row.unfavourable;
    m_branch.otherFactor = b.choice == 0 ? row.unfavourable : row.favourable;
    m_branch.second = b.choice == 1;
    m_branch.parentAsked = b.parentAsked;
    // The rows after the branch, and in the user's pass every calculated
    // row, are the end of the whole list from the branch's place on.
    const size_t from = (b.calculated ? m_openFromCalculated : m_openFromUser)[size_t(b.row)];
    m_branch.open = std::span<const GeoOpenRow>(m_allOpen).subspan(from);
    m_branch.takenFirst = {};
    if (m_bound->ReadsTakenFirst()) m_branch.takenFirst = m_takenFirst;
    m_branch.takenSecond = {};
    if (m_bound->ReadsTakenSecond()) m_branch.takenSecond = m_takenSecond;
    return m_bound->CannotChange(m_branch);
  }

  // Asks the problem for its bound over every row that takes part.
  void StartBound(const std::vector<FactorVariantRow>& user, const std::vector<FactorVariantRow>& calculated) {
    m_user = &user;
    m_calculated = &calculated;
    m_allOpen.clear();
    m_openFromUser.clear();
    m_openFromCalculated.clear();
    AppendOpen(user, userCases, m_openFromUser);
    AppendOpen(calculated, calculatedCases, m_openFromCalculated);
    m_takenFirst.clear();
    m_takenFirst.reserve(user.size() + calculated.size());
    m_takenSecond.clear();
    m_takenSecond.reserve(user.size() + calculated.size());
    // The bounds allow for the road's rounding of so many rows at most.
    if (m_allOpen.size() > kTwinRoadRows) return;
    m_bound = m_problem.MakeVariantBound(&m_combination, m_record, m_allOpen);
  }

  // In static equilibrium the water under the base destabilises (EN 1990
  // Table A1.2(A), EN 1997-1 2.4.7.2): every variant takes a case's uplift
  // with the row's unfavourable factor (gamma_G,dst) and the rest of the case
  // with the variant's own. The uplift goes into the record before the
  // search (sign 1), out after it (-1); the rows then move the rest alone,
  // so that a bound sees rows linear in their factors.
  bool TakeUplift(const std::vector<FactorVariantRow>& user, const std::vector<FactorVariantRow>& calculated,
                  double sign) {
    bool ok = true;
    auto take = [&](const std::vector<FactorVariantRow>& rows, const std::vector<CLastGeoRec*>& cases) {
      for (size_t i = 0; i < rows.size() && ok; ++i)
        if (rows[i].included && SplitsUplift(cases[i]))
          ok = m_problem.AddUpliftToCombinationRecord(cases[i], sign * rows[i].unfavourable, m_record);
    };
    take(user, userCases);
    take(calculated, calculatedCases);
    return ok;
  }

  std::vector<CLastGeoRec*> userCases, calculatedCases;

 private:
  bool SplitsUplift(CLastGeoRec* loadCase) const { return m_equilibrium && loadCase && loadCase->HasUplift(); }

  // Appends the included rows to the whole list of open rows, and for each
  // row where the rows after it start in that list.
  void AppendOpen(const std::vector<FactorVariantRow>& rows, const std::vector<CLastGeoRec*>& cases,
                  std::vector<size_t>& openFrom) {
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].included) {
        const bool once = std::fabs(rows[i].favourable - rows[i].unfavourable) < kFactorVariantTolerance;
        const double a = rows[i].favourable, b = once ? a : rows[i].unfavourable;
        m_allOpen.push_back({cases[i], std::min(a, b), std::max(a, b), static_cast<int>(m_allOpen.size())});
      }
      openFrom.push_back(m_allOpen.size());
    }
  }

  // Whether the row is taken in at the first (or the second) of two factors that differ.
  bool TakenAt(bool calculated, int row, double factor, bool second) const {
    const std::vector<FactorVariantRow>* rows = calculated ? m_calculated : m_user;
    if (!rows || size_t(row) >= rows->size()) return false;
    const FactorVariantRow& r = (*rows)[size_t(row)];
    return r.included && std::fabs(r.favourable - r.unfavourable) >= kFactorVariantTolerance &&
           factor == (second ? r.unfavourable : r.favourable);
  }
  bool TakenAtFirst(bool calculated, int row, double factor) const { return TakenAt(calculated, row, factor, false); }
  bool TakenAtSecond(bool calculated, int row, double factor) const { return TakenAt(calculated, row, factor, true); }
  GeoOpenRow TakenRow(bool calculated, int row) const {
    const FactorVariantRow& r = (calculated ? *m_calculated : *m_user)[size_t(row)];
    // An included row's place in the whole list is just before the rows after it.
    const size_t after = (calculated ? m_openFromCalculated : m_openFromUser)[size_t(row)];
    return {(calculated ? calculatedCases : userCases)[size_t(row)], r.favourable, r.unfavourable,
            static_cast<int>(after) - 1};
  }

  CKombGeoRec& m_combination;
  IGeoProblemHost& m_problem;
  CTvxRecord* m_record;
  bool m_sectionForces;
  bool m_equilibrium;
  // The record's load sums, and what they were before each row taken in.
  CStabilEnveisRec* m_sums;
  std::vector<CStabilEnveisRec::LoadSums> m_keptSums;
  const std::vector<FactorVariantRow>* m_user = nullptr;
  const std::vector<FactorVariantRow>* m_calculated = nullptr;
  std::unique_ptr<IGeoVariantBound> m_bound;
  GeoBranch m_branch;
  // Every included row (the user's, then the calculated ones) with its
  // factors' range, and per row where the rows after it start there.
  std::vector<GeoOpenRow> m_allOpen;
  std::vector<size_t> m_openFromUser, m_openFromCalculated;
  // The rows taken in at their first (second) factor, kept as the search goes down and up.
  std::vector<GeoOpenRow> m_takenFirst, m_takenSecond;
};

}  // namespace

bool CKombGeoRec::CalcFactorVariants(IGeoProblemHost* problem, CTvxRecord* record) {
  if (!problem) return false;
  // However the search ends (a cancel ends it with an exception), the
  // problem lets go of what it kept for this search.
  struct EnvelopeEnd {
    IGeoProblemHost* problem;
    CKombGeoRec* combination;
    ~EnvelopeEnd() { problem->EndEnvelope(combination); }
  } end{problem, this};
  if (!problem->ResetEnvelope(this, 1)) return false;
  CombinationSearch search(*this, *problem, record);
  const std::vector<FactorVariantRow> user = search.Rows(GetRows(), search.userCases);
  const std::vector<FactorVariantRow> calculated = search.Rows(m_pCalcRows, search.calculatedCases);
  if (!search.TakeUplift(user, calculated, 1.0)) return false;
  if (IsFactorVariantPruning()) search.StartBound(user, calculated);
  const bool ok = RunFactorVariants(user, calculated, search);
  const bool upliftTakenBack = search.TakeUplift(user, calculated, -1.0);
  if (ok) return upliftTakenBack;
  // A search that failed leaves no ground pressure behind: what its case
  // held came from whichever variant the search tried last (or from a
  // bound's own trial loads), which is no result of the combination.
  for (CLastGeoRec* c : TvxRecordsOf<CLastGeoRec>(m_pCases))
    if (c->GetKind() == CALC_CASE_GROUND_PRESSURE)
      if (CTvxRecordList* loads = c->GetLoads()) loads->RemoveAll(0, nullptr);
  return false;
}

void CKombGeoRec::SplitOldCombination(CKombGeoRec* added) {
  if (!added) return;
  added->CopyColumns(this, -1, true);
  IGeoProblemHost* host = FindGeoProblemHost(this);
  const bool skipped = host && host->IsBearingSkipped();
  const std::string name = m_name;
  added->SetInt(skipped ? GEO_COMBINATION_EQU : GEO_COMBINATION_GEO, 0, nullptr, colType);
  added->SetString(name + TvxLoadString(skipped ? IDS_GEO_SUFFIX_STABILITY : IDS_GEO_SUFFIX_BEARING), 0, nullptr,
                   colName);
  SetString(name + TvxLoadString(IDS_GEO_SUFFIX_CAPACITY), 0, nullptr, colName);
  CTvxRecordList* target = added->GetRows();
  if (!target) return;
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(GetRows())) {
    auto* copy = CTvxRecordList::GetAt(target->Append(nullptr, 0, nullptr));
    if (copy) copy->CopyColumns(row, -1, true);
  }
}

bool CKomberGeoList::CanRemoveIndex(int index) {
  CTvxRecord* record = GetRecord(index);
  return record && record->CanCutData() && CanRemove(index);
}

bool CKomberGeoList::IsInputComplete() {
  IGeoProblemHost* host = FindGeoProblemHost(GetOwnerRecord());
  const bool wall = host && host->GetModelType() == FOOTING_MODEL_WALL;
  if (!wall) {
    // The problem's load-case list sits beside this one.
    CTvxRecord* owner = GetOwnerRecord();
    CTvxRecordList** cases = owner ? owner->GetListSlot(TEK_LIST_LOAD_CASES) : nullptr;
    if (!cases || !*cases || (*cases)->GetCount() == 0) return false;
  }
  for (CKombGeoRec* combination : TvxRecordsOf<CKombGeoRec>(this))
    if (!combination->IsInputComplete()) return false;
  return true;
}

bool CKomberGeoList::UpgradeOldCombinations() {
  const std::vector<CKombGeoRec*> old = TvxRecordsOf<CKombGeoRec>(this);
  for (CKombGeoRec* combination : old) {
    const int index = IndexOf(combination);
    auto* added = DynamicDowncast<CKombGeoRec>(InsertAt(index, true, 0, nullptr));
    if (added) combination->SplitOldCombination(added);
  }
  return true;
}

namespace {
std::unique_ptr<CTvxDataObject> DataUnder(const char* formatName, std::string bytes) {
  const UINT format = TvxFindClipboardFormat(formatName);
  if (format == 0) return nullptr;
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(format, std::move(bytes));
  return data;
}

bool BytesOf(const CTvxDataObject& data, const char* formatName, std::string& bytes) {
  const UINT format = TvxFindClipboardFormat(formatName);
  return format != 0 && data.GetData(format, bytes);
}
}  // namespace

std::unique_ptr<CTvxDataObject> CKombGeoRec::CreateClipboardData() {
  auto* list = DynamicDowncast<CKomberGeoList>(GetParentList());
  return list ? DataUnder(GEO_ONE_COMBINATION_FORMAT, GeoCopyCombinations(*list, this)) : nullptr;
}

void CKombGeoRec::Paste(const CTvxDataObject& data) {
  auto* list = DynamicDowncast<CKomberGeoList>(GetParentList());
  std::string bytes;
  if (list && BytesOf(data, GEO_ONE_COMBINATION_FORMAT, bytes)) list->PasteRecord(bytes);
}

std::unique_ptr<CTvxDataObject> CKomberGeoList::CreateClipboardData() {
  return DataUnder(GEO_COMBINATIONS_FORMAT, GeoCopyCombinations(*this));
}

void CKomberGeoList::Paste(const CTvxDataObject& data) {
  std::string bytes;
  if (BytesOf(data, GEO_COMBINATIONS_FORMAT, bytes))
    GeoPasteCombinations(*this, bytes, true);
  else if (BytesOf(data, GEO_ONE_COMBINATION_FORMAT, bytes))
    PasteRecord(bytes);
}

bool CKomberGeoList::PasteRecord(const std::string& bytes) { return GeoPasteCombinations(*this, bytes, false); }
