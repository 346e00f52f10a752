/*
 * Connects views to records: each bind attaches a data source, names the record or list that
 * supplies the rows as main source, and maps view column numbers to record columns. A bind that is
 * given nothing to show returns early and leaves the layout as it was. Lists of the problem are
 * found by list id, and pointer columns are bound together with the list that turns the pointer
 * into an index. The rows of a combination also decide which cells are locked, by asking their
 * combination.
 */
#include "programs/footings/model/geo_layouts.h"

#include "engine/statics/list_ids.h"
#include "engine/statics/loads.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"

TVX_IMPLEMENT_DYNAMIC(CLastGeoInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKombGeoInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CEnkKombGeoInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CEnkLastGeoInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CLasterGeoInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKomberGeoInfo, CTvxSpreadInfo)

namespace {
// The slot is the address of the record's list pointer, so both the slot and the list behind it
// can be null; either way the caller gets null and skips its bind.
CTvxRecordList* ListOf(CTvxRecord* record, int listId) {
  CTvxRecordList** slot = record ? record->GetListSlot(listId) : nullptr;
  return slot ? *slot : nullptr;
}
}  // namespace

void CLastGeoInfo::BindLoadCase(CTvxRecord* loadCase) {
  if (!loadCase) return;
  // Binding the same record again skips the attachment but still sets the main source and the
  // columns.
  if (GetSource() != loadCase) CTvxSpreadInfo::AttachSource(loadCase);
  SetMainSource(loadCase);
  SetColumn(0, CLastTvxRec::colName);
}

bool CLastGeoInfo::IsNameDefault() {
  auto* record = DynamicDowncast<CTvxRecord>(GetRowSource());
  return record && record->GetString(CLastTvxRec::colName) == record->GetStringInitialValue(CLastTvxRec::colName);
}

bool CKombGeoInfo::BindCombination(CTvxRecord* combination) {
  if (!combination) return false;
  if (GetSource() != combination) CTvxSpreadInfo::AttachSource(combination);
  SetMainSource(combination);
  SetColumn(0, CKombTvxRec::colType);
  SetColumn(1, CKombTvxRec::colName);
  return true;
}

void CEnkKombGeoInfo::BindRows(CTvxDataSource* rows, CTvxRecordList* loadCases) {
  if (!rows) return;
  if (GetSource() != rows) CTvxSpreadInfo::AttachSource(rows);
  SetMainSource(rows);
  SetColumn(0, CEnkKombTvxRec::colLoadCase, TVX_SUB_POINTER_INDEX, loadCases);
  SetColumn(1, CEnkKombTvxRec::colGammaMax);
  SetColumn(2, CEnkKombTvxRec::colKind);
  SetColumn(3, CEnkKombTvxRec::colGammaMin);
  SetColumn(4, CEnkKombTvxRec::colPsi);
}

bool CEnkKombGeoInfo::IsCellLocked(int viewColumn, int row) {
  if (viewColumn < 1 || viewColumn > 4) return CTvxSpreadInfo::IsCellLocked(viewColumn, row);
  int column = 0;
  auto* rowRecord = DynamicDowncast<CEnkKombTvxRec>(GetRowRecordOnly(viewColumn, row, column));
  if (!rowRecord) return true;
  // Psi is settled before the combination is asked: kind 0 locks it, any other kind opens it, so
  // the last test covers view columns 1 to 3 only.
  if (viewColumn == 4 && rowRecord->GetInt(CEnkKombTvxRec::colKind) == 0) return true;
  if (viewColumn == 4) return false;
  CTvxRecordList* rows = rowRecord->GetParentList();
  auto* combination = rows ? DynamicDowncast<CKombGeoRec>(rows->GetOwnerRecord()) : nullptr;
  auto* loadCase = DynamicDowncast<CLastGeoRec>(rowRecord->GetPtr(CEnkKombTvxRec::colLoadCase));
  return combination && !combination->IncludesLoadCase(6, loadCase);
}

void CEnkLastGeoInfo::BindLoadCase(CTvxRecord* problem, CTvxRecord* loadCase) {
  auto* c = DynamicDowncast<CLastTvxRec>(loadCase);
  if (!c) return;
  if (GetSource() != loadCase) CTvxSpreadInfo::AttachSource(loadCase);
  SetMainSource(c->GetLoads());
  // The columns are set once and kept when another case is bound, and with them the member list of
  // the first problem. One layout object therefore serves the cases of a single problem.
  if (HasColumns()) return;
  SetColumn(0, CEnkLastTvxRec::colType);
  SetColumn(1, CEnkLastTvxRec::colMember, TVX_SUB_POINTER_INDEX, ListOf(problem, TEK_LIST_MEMBERS));
  SetColumn(2, CEnkLastTvxRec::colInt2);
  SetColumn(3, CEnkLastTvxRec::colX1);
  SetColumn(4, CEnkLastTvxRec::colExtent);
  SetColumn(5, CEnkLastTvxRec::colValue1);
  SetColumn(6, CEnkLastTvxRec::colValue2);
}

void CEnkLastGeoInfo::BindCalcLoadCaseAt(CTvxRecord* problem, int index) {
  CTvxRecordList* cases = ListOf(problem, 1029);
  if (cases) BindLoadCase(problem, cases->GetRecord(index));
}

void CEnkLastGeoInfo::GetColumnTextRange(int viewColumn, std::string& minText, std::string& maxText, int flags,
                                         int stringBase) {
  if (viewColumn != 1) {
    CTvxSpreadInfo::GetColumnTextRange(viewColumn, minText, maxText, flags, stringBase);
    return;
  }
  minText.clear();
  maxText.clear();
  // The first load sets both texts, since the cleared minimum would otherwise stay the shortest.
  // Names of 2, 5 and 3 characters give the 2 as minimum and the 5 as maximum; without loads both
  // stay empty.
  bool first = true;
  for (int row = 0; row < GetRowCount(); ++row) {
    CTvxRecord* load = GetRowSource()->GetRecord(row);
    if (!load) continue;
    std::string name;
    load->GetColumnText(name, CEnkLastTvxRec::colMember, 0, 0);
    if (first || name.size() < minText.size()) minText = name;
    if (first || name.size() > maxText.size()) maxText = name;
    first = false;
  }
}

void CLasterGeoInfo::BindLoadCaseList(CTvxRecord* problem, bool calculated) {
  CTvxRecordList* list = ListOf(problem, calculated ? 1029 : TEK_LIST_LOAD_CASES);
  if (!list) return;
  CTvxSpreadInfo::AttachSource(list);
  SetMainSource(list);
  SetColumn(0, CLastTvxRec::colName);
}

void CKomberGeoInfo::BindCombinationList(CTvxRecord* problem) {
  CTvxRecordList* list = ListOf(problem, TEK_LIST_COMBINATIONS);
  if (!list) return;
  CTvxSpreadInfo::AttachSource(list);
  SetMainSource(list);
  SetColumn(0, CKombTvxRec::colName);
}
