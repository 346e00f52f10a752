/*
 * Generates the load combinations of a beam run from its load cases, and holds the combination
 * record and the list that owns it. Generation runs inside one undo action: earlier generated
 * combinations of the wanted kind go first, then new ones are appended, and each load case for
 * which the run supplies factors becomes a row. A combination also tells the run record when its
 * type changes, and for that it remembers the type it last announced. The index functions at the
 * end number only the combinations that count for a given kind of result.
 */
#include "engine/statics/combinations.h"

#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/run_record.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CKombKBRec, CKombTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKombinasjonerKBList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr DWORD kValidated = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;

// Answers 0 both for a null record and for a record without the column, so callers take 0 as "not
// set": a case without a category gets no factors, and one without the dominant column never
// leads.
int IntColumn(CTvxRecord* record, int column) {
  return record && record->GetColInfo(column) ? record->GetInt(column) : 0;
}

std::string CaseName(CLastTvxRec* loadCase) {
  return loadCase->GetColInfo(BEAM_CASE_NAME) ? loadCase->GetString(BEAM_CASE_NAME) : std::string();
}

bool IsUls(int type) { return type == TEK_COMB_ULS; }
bool IsSls(int type) { return TekIsServiceabilityType(type); }

// Whether a load case leads combinations of its own: it is marked dominant and
// is not the self-weight, which the user is told cannot lead.
bool LeadsCombinations(CLastTvxRec* loadCase) {
  if (!IntColumn(loadCase, BEAM_CASE_DOMINANT)) return false;
  // Tested after the dominant mark, so the message appears only for a self-weight that is marked,
  // not for each self-weight met.
  if (IntColumn(loadCase, BEAM_CASE_CATEGORY) == BEAM_CATEGORY_SELF_WEIGHT) {
    AfxMessageBox(IDS_COMB_DOMINANT_SELF_WEIGHT, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

}  // namespace

// Answers 1 when all four outputs are set, and 0 when the case has no category, has no run, or the
// run refuses a factor. The outputs may be partly written on 0, as the partial factors are fetched
// before psi, so use them only on 1.
int BeamGetCombinationFactors(CLastTvxRec* loadCase, int type, CLastTvxRec* dominant, float& gammaMax, float& gammaMin,
                              float& psi, int& kind) {
  const int category = IntColumn(loadCase, BEAM_CASE_CATEGORY);
  if (category == 0) return 0;
  CTekKjoringRec* run = TekGetRunRecord(loadCase);
  if (!run) return 0;
  // The partial factors depend on whether any case leads, psi on whether this very case does. With
  // case A leading, A asks with 1 and 1 and the other cases with 1 and 0; with no leading case
  // each asks with 0 and 0.
  if (!run->GetPartialFactors(type, category, dominant != nullptr ? 1 : 0, gammaMax, gammaMin)) return 0;
  if (!run->GetPsiFactor(type, category, dominant == loadCase ? 1 : 0, psi)) return 0;
  // A variable load may act on any set of spans: its rows take the span-by-span
  // envelope, the pattern loading of EN 1992-1-1 5.1.3 (a user may still
  // choose the load on every span at once on a row).
  kind = category == BEAM_CATEGORY_SELF_WEIGHT ? CEnkKombTvxRec::kindPermanent : CEnkKombTvxRec::kindVariableBySpan;
  return 1;
}

// ---------------------------------------------------------------------------
// CKombKBRec

void CKombKBRec::DescribeColumns(CTvxDataExchange& dx) {
  // The base describes the name column, so it has to run before that column is redefined here with
  // its own default text.
  CKombTvxRec::DescribeColumns(dx);
  RedefineStringCol(dx, colName, TVX_CF_DEFAULT, 0, TvxLoadString(IDS_COMB_NAME_DEFAULT).c_str());
  AddBoolCol(dx, &m_generated, colGenerated, TVX_CF_DEFAULT, 0, 0);
}

void CKombKBRec::OnUpdate(bool restoring) {
  CKombTvxRec::OnUpdate(restoring);
  // Attaching registers the combination with the type it has now.
  m_nAnnouncedType = m_type;
}

bool CKombKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  const bool before = (code & TVX_SET_VALIDATE_BEFORE) != 0;
  const bool after = (code & TVX_SET_VALIDATE_AFTER) != 0;
  if (column == colName && before && value && GetParentList()) {
    // A name already used in the list is refused before it is stored. A combination outside a list
    // has nothing to be compared with and takes the name unchecked.
    if (!GetParentList()->IsNameUnique(this, colName, *static_cast<std::string*>(value))) return false;
  }
  if (column == colType) {
    // -1 means that no type change is under way. Only the first call before a change keeps the old
    // type; a repeated one must not overwrite it, and the call after the change sets it back to
    // -1.
    if (before && m_nPreviousType == -1) m_nPreviousType = m_type;
    if (after) {
      PassTypeOn();
      m_nPreviousType = -1;
    }
    // The base would hand the change on a second time.
    return CTvxRecord::OnFieldChanged(value, code, sender, column);
  }
  return CKombTvxRec::OnFieldChanged(value, code, sender, column);
}

// Tells the run of a new type once: nothing happens while the type equals the last announced one,
// or while the combination is in no list and so has no index to give.
void CKombKBRec::PassTypeOn() {
  if (m_type == m_nAnnouncedType || !GetParentList()) return;
  const int old = m_nAnnouncedType;
  // Noted before the run is told, so that a call coming back here in the meantime finds both types
  // equal and returns.
  m_nAnnouncedType = m_type;
  CTekKjoringRec* run = TekGetRunRecord(this);
  if (!run) return;
  const int index = GetParentList()->IndexOf(this);
  if (old == TEK_COMB_NOT_CALCULATED || m_type == TEK_COMB_NOT_CALCULATED) {
    // Whether the sections keep a record at all depends on the type: the
    // combination is registered anew.
    run->RemoveCombination(this, -1);
    run->AddCombination(this, index);
  } else {
    run->SetCombinationType(this, m_type, index);
  }
}

bool CKombKBRec::IsLoadableVersion(DWORD& loadFlags) {
  // Called ahead of the version tests because the base may change the load flags, and its answer
  // counts in the branch for older files too.
  const bool loadable = CKombTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version < kGeneratedVersion) {
    loadFlags |= 0x2;  // columns may be absent
    return loadable;
  }
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  return loadable;
}

bool CKombKBRec::IsColumnStored(int column) {
  // Goes with the flag set in IsLoadableVersion: in the older format the generated column is
  // absent, so it must not be counted among the stored ones.
  if (column == colGenerated && GetFileVersion() < kGeneratedVersion) return false;
  return CKombTvxRec::IsColumnStored(column);
}

// A null view counts as index 0. Where a view has no node class of its own, or creating its node
// gives null, the base makes the node.
CTvxTreeNodeLink* CKombKBRec::CreateTreeNode(CTvxChangeView* view) {
  const char* kind = nullptr;
  switch (view ? view->GetViewIndex() : 0) {
    case 1: kind = "CStatKombItemNode"; break;
    case 3: kind = "CHvnFeltNode"; break;
    case 4:
    case 5:
      if (CTvxTreeNodeLink* node = TvxCreatePlainTreeNode()) return node;
      break;
    default: break;
  }
  if (kind)
    if (CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass(kind)) return node;
  return CKombTvxRec::CreateTreeNode(view);
}

int CKombKBRec::CheckInput() { return CKombTvxRec::CheckInput() != 0 ? static_cast<int>(IDS_COMB_CHECK_FAILED) : 0; }

// Answers a masked bit rather than 0 or 1, so test it for non-zero. With a document state of 6,
// view 1 gets 2, and view 4 gets 4 for a serviceability combination but 0 for others. Without a
// document the state is 0.
int CKombKBRec::GetViewCalcState(CObject* view) {
  CTvxDocument* document = GetDocument();
  const int state = document ? document->GetCalcState() : 0;
  switch (BeamViewIndex(this, view)) {
    case 0: return CheckInput() == 0 ? 1 : 0;
    case 1:
    case 3:
    case 5: return state & 2;
    case 4: return TekIsServiceabilityType(m_type) ? state & 4 : 0;
    default: return CKombTvxRec::GetViewCalcState(view);
  }
}

void CKombKBRec::GetTypeText(std::string& text, int type) {
  // The cast gives null for a run that is not a beam run; such a run is treated like a beam
  // without the concrete model and uses the serviceability name.
  auto* run = DynamicDowncast<CStatBjelkTvxRec>(TekGetRunRecord(this));
  text = TypeTextFor(type, !run || !run->IsConcreteModelEx());
}

void CKombKBRec::GetTypeTextOfCell(std::string& text, CTvxRecord* source) {
  GetTypeText(text, source && source->GetColInfo(colType) ? source->GetInt(colType) : m_type);
}

std::string CKombKBRec::TypeTextFor(int type, bool serviceabilityNamed) {
  if (type == TEK_COMB_NOT_CALCULATED) return TvxLoadString(IDS_COMB_TYPE_NOT_CALCULATED);
  // Types above 6 share the texts of those 5 lower, so 7 is named as 2. The "not calculated" type
  // is tested before this so that it is never shifted, and the characteristic type after it so
  // that a shifted one is recognised.
  if (type > 6) type -= 5;
  if (type == TEK_COMB_CHARACTERISTIC)
    return TvxLoadString(serviceabilityNamed ? IDS_COMB_TYPE_SERVICEABILITY : IDS_COMB_TYPE_CHARACTERISTIC);
  return TvxLoadString(IDS_COMB_TYPE_FIRST + type);
}

// Answers 0 only when the user cancels. `asked` and `remove` belong to the caller and carry the
// one answer from combination to combination: after a "no", later calls find `asked` set and leave
// at their first matching row.
int CKombKBRec::RemoveRowsOfLoadCase(CLastTvxRec* loadCase, int& asked, int& remove) {
  CTvxRecordList* rows = GetRows();
  if (!rows || !loadCase) return 1;
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(rows)) {
    if (row->GetPtr(CEnkKombTvxRec::colLoadCase) != loadCase) continue;
    if (!asked) {
      asked = 1;
      const int answer = AfxMessageBox(IDS_COMB_REMOVE_ROWS_OF_CASE, MB_YESNOCANCEL | MB_ICONQUESTION);
      // The question comes before the first removal, so a cancel leaves the rows of all
      // combinations as they were.
      if (answer == IDCANCEL) return 0;
      remove = answer == IDYES ? 1 : 0;
    }
    if (!remove) return 1;
    TvxPosition pos = rows->FindIndex(rows->IndexOf(row));
    if (pos) rows->RemoveAtPosition(pos, 0, nullptr);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// CKombinasjonerKBList

void CKombinasjonerKBList::RemoveGenerated(bool (*typeTest)(int)) {
  // Both conditions must hold: combinations without the generated mark stay, and generating one
  // kind leaves the generated ones of the other kind alone.
  for (CKombKBRec* combination : TvxRecordsOf<CKombKBRec>(this))
    if (combination->IsGenerated() && typeTest(combination->GetType())) RemoveIndex(IndexOf(combination), 0, nullptr);
}

CKombKBRec* CKombinasjonerKBList::AppendCombination(const std::string& name, int type, bool validate) {
  auto* combination = new CKombKBRec;
  // Appended before its values are set, because the name check and the passing on of the type both
  // need the parent list.
  if (!Append(combination, 0, nullptr)) return nullptr;
  if (validate) {
    combination->SetString(name, kValidated, nullptr, CKombTvxRec::colName);
    combination->SetInt(type, kValidated, nullptr, CKombTvxRec::colType);
    combination->SetInt(1, kValidated, nullptr, CKombKBRec::colGenerated);
  } else {
    combination->StoreString(name, CKombTvxRec::colName);
    combination->StoreInt(type, CKombTvxRec::colType);
    combination->StoreBool(1, CKombKBRec::colGenerated);
  }
  return combination;
}

void CKombinasjonerKBList::AppendRow(CKombTvxRec* combination, CLastTvxRec* loadCase, float gammaMax, float gammaMin,
                                     float psi, int kind, bool validate) {
  CTvxRecordList* rows = combination->GetRows();
  TvxPosition pos = rows ? rows->Append(nullptr, 0, nullptr) : nullptr;
  CTvxRecord* row = pos ? CTvxRecordList::GetAt(pos) : nullptr;
  if (!row) return;
  if (validate) {
    row->SetPtr(loadCase, kValidated, nullptr, CEnkKombTvxRec::colLoadCase);
    row->SetFloat(gammaMax, kValidated, nullptr, CEnkKombTvxRec::colGammaMax);
    row->SetFloat(gammaMin, kValidated, nullptr, CEnkKombTvxRec::colGammaMin);
    row->SetFloat(psi, kValidated, nullptr, CEnkKombTvxRec::colPsi);
    row->SetInt(kind, kValidated, nullptr, CEnkKombTvxRec::colKind);
  } else {
    row->StorePtr(loadCase, CEnkKombTvxRec::colLoadCase);
    row->StoreFloat(gammaMax, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(gammaMin, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(psi, CEnkKombTvxRec::colPsi);
    row->StoreInt(kind, CEnkKombTvxRec::colKind);
  }
}

void CKombinasjonerKBList::AppendRows(CKombTvxRec* combination, int type, CLastTvxRec* dominant, bool validate) {
  for (CLastTvxRec* loadCase : TvxRecordsOf<CLastTvxRec>(TekGetRootList(GetOwnerRecord(), TEK_LIST_LOAD_CASES))) {
    float gammaMax = 0, gammaMin = 0, psi = 0;
    int kind = 0;
    // A case without factors for this type gets no row, so a combination may have fewer rows than
    // there are load cases.
    if (BeamGetCombinationFactors(loadCase, type, dominant, gammaMax, gammaMin, psi, kind))
      AppendRow(combination, loadCase, gammaMax, gammaMin, psi, kind, validate);
  }
}

// Answers the number of combinations made: one without a leading case, and one for each case that
// leads. Four load cases of which two lead give 1 + 2 = 3.
int CKombinasjonerKBList::GenerateUlsCombinations() {
  RemoveGenerated(&IsUls);
  CKombKBRec* plain = AppendCombination(TvxLoadString(IDS_COMB_NO_DOMINANT), TEK_COMB_ULS, false);
  if (!plain) return 0;
  AppendRows(plain, TEK_COMB_ULS, nullptr, false);
  int count = 1;
  for (CLastTvxRec* loadCase : TvxRecordsOf<CLastTvxRec>(TekGetRootList(GetOwnerRecord(), TEK_LIST_LOAD_CASES))) {
    if (!LeadsCombinations(loadCase)) continue;
    CKombKBRec* combination =
        AppendCombination(CaseName(loadCase) + TvxLoadString(IDS_COMB_IS_DOMINANT), TEK_COMB_ULS, false);
    if (!combination) break;
    AppendRows(combination, TEK_COMB_ULS, loadCase, false);
    ++count;
  }
  return count;
}

// Makes one quasi-permanent combination, which needs no leading case, and a characteristic and a
// frequent one for each case that leads: two leading cases give 1 + 2 x 2 = 5.
int CKombinasjonerKBList::GenerateSlsCombinations() {
  RemoveGenerated(&IsSls);
  CKombKBRec* quasi = AppendCombination(TvxLoadString(IDS_COMB_QUASI_PERMANENT), TEK_COMB_QUASI_PERMANENT, true);
  if (!quasi) return 0;
  AppendRows(quasi, TEK_COMB_QUASI_PERMANENT, nullptr, true);
  int count = 1;
  for (CLastTvxRec* loadCase : TvxRecordsOf<CLastTvxRec>(TekGetRootList(GetOwnerRecord(), TEK_LIST_LOAD_CASES))) {
    if (!LeadsCombinations(loadCase)) continue;
    const std::string name = CaseName(loadCase);
    CKombKBRec* characteristic =
        AppendCombination(name + TvxLoadString(IDS_COMB_DOMINANT_CHARACTERISTIC), TEK_COMB_CHARACTERISTIC, true);
    CKombKBRec* frequent = AppendCombination(name + TvxLoadString(IDS_COMB_DOMINANT_FREQUENT), TEK_COMB_FREQUENT, true);
    if (!characteristic || !frequent) break;
    // One walk over the load cases fills both combinations. The factors are asked for separately,
    // so a case may get a row in one and none in the other.
    for (CLastTvxRec* other : TvxRecordsOf<CLastTvxRec>(TekGetRootList(GetOwnerRecord(), TEK_LIST_LOAD_CASES))) {
      float gammaMax = 0, gammaMin = 0, psi = 0;
      int kind = 0;
      if (BeamGetCombinationFactors(other, TEK_COMB_CHARACTERISTIC, loadCase, gammaMax, gammaMin, psi, kind))
        AppendRow(characteristic, other, gammaMax, gammaMin, psi, kind, true);
      if (BeamGetCombinationFactors(other, TEK_COMB_FREQUENT, loadCase, gammaMax, gammaMin, psi, kind))
        AppendRow(frequent, other, gammaMax, gammaMin, psi, kind, true);
    }
    count += 2;
  }
  return count;
}

int CKombinasjonerKBList::Generate(bool uls, bool sls) {
  CTvxRecord* owner = GetOwnerRecord();
  CTvxUndoList* undo = owner ? owner->GetUndoList() : nullptr;
  // The lock is declared after the action and is therefore released before it closes. With two
  // leading cases and both kinds wanted, a single undo action covers all 3 + 5 = 8 combinations.
  CTvxUndoActionScope action(undo, IDS_COMB_UNDO_GENERATE);
  // Actions opened on the way join this one.
  CTvxUndoLock lock(undo);
  int count = 0;
  if (uls) count += GenerateUlsCombinations();
  if (sls) count += GenerateSlsCombinations();
  return count;
}

int CKombinasjonerKBList::GetCalcState() {
  auto* run = DynamicDowncast<CStatBjelkTvxRec>(GetOwnerRecord());
  return run ? run->Validate(BEAM_VALIDATE_COMBINATIONS, 0) : 0;
}

// The position among the calculated combinations, not in the list: with the second of three not
// calculated, the third has index 1. Answers -1 for a combination that is not calculated or not in
// the list.
int CKombinasjonerKBList::IndexOfCalculated(CKombTvxRec* combination) {
  int index = 0;
  for (CKombTvxRec* each : TvxRecordsOf<CKombTvxRec>(this)) {
    if (each->GetType() == TEK_COMB_NOT_CALCULATED) continue;
    if (each == combination) return index;
    ++index;
  }
  return -1;
}

// Counts serviceability combinations only: in a list of ULS, SLS, ULS, SLS the last has index 1.
// Other types give -1.
int CKombinasjonerKBList::IndexOfSls(CKombTvxRec* combination) {
  int index = 0;
  for (CKombTvxRec* each : TvxRecordsOf<CKombTvxRec>(this)) {
    if (!TekIsServiceabilityType(each->GetType())) continue;
    if (each == combination) return index;
    ++index;
  }
  return -1;
}

int CKombinasjonerKBList::RemoveRowsOfLoadCase(CLastTvxRec* loadCase) {
  // Kept outside the loop so that the user is asked at most once for the whole list; a cancel ends
  // the walk with 0.
  int asked = 0;
  int remove = 0;
  for (CKombKBRec* combination : TvxRecordsOf<CKombKBRec>(this))
    if (!combination->RemoveRowsOfLoadCase(loadCase, asked, remove)) return 0;
  return 1;
}
