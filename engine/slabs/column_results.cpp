/*
 * Describes the columns of the force rows and result records of a column section, ties each row to
 * its result and decides which columns a file of a given version holds. Outside a restore, a row's
 * update appends a result to the section's result list and points both records at each other;
 * detaching the row removes that result. In a file the links are list indexes, which
 * ResolvePointer turns back into records. ColumnVersion is the single source for the version
 * rules: both the load gate and IsColumnStored ask it, so a new column needs its version there.
 */
#include "engine/slabs/column_results.h"

#include <algorithm>
#include <type_traits>

#include "engine/concrete/section_rows.h"
#include "engine/statics/elements.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CBTKapSResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTKapEUSResult, CBTKapSResult, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTRisSResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTRisEUSResult, CBTRisSResult, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBNMResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBStiResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapSSnittRec, CTKapSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapEuroSSnittRec, CTKapSSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTRisSSnittRec, CTRisSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTRisEuroSSnittRec, CTRisSSnittRec, VERSIONABLE_SCHEMA | 510)

namespace {

// Files newer than the program are refused; older ones are read column by
// column when they lack some of the record's columns.
bool GateVersion(CTvxDataSource* source, const ColumnVersionedColumns& versions, int lastColumn, DWORD& loadFlags) {
  const int version = source->GetFileVersion();
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  // One column newer than the file is enough to switch the load to asking column by column. For a
  // capacity row in a file of version 610, column 7 (607) passes and column 8 (613) sets the flag.
  for (int column = 0; column <= lastColumn; ++column)
    if (version < versions.ColumnVersion(column)) {
      loadFlags |= TVX_LOAD_COLUMN_STORED;
      break;
    }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Results

void CBTKapSResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddPtrCol(dx, &m_row, colRow, 0);
  // Column 0 is the pointer, so column n lives in m_values[n - 1]. ColumnCount is virtual (9, 7 or
  // 23) and must not exceed kMaxColumns, the size of the array.
  for (int column = 1; column <= ColumnCount(); ++column) AddFloatCol(dx, &m_values[column - 1], column, {});
  TekAskColumnFormats(this, dx, kRecordType);
}

CTvxRecord* CBTKapSResult::ResolvePointer(int column, int storedIndex) {
  if (column == colRow) return BetListRecordAt(BetSectionList(this, RowListId()), storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

CTvxRecord* CBTKapSResult::GetLinkedRecord(int kind, int index) {
  if (kind == 0 && index != -1) return BetListRecordAt(BetSectionList(this, RowListId()), index);
  return nullptr;
}

bool CBTKapSResult::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  // The gate stands first in the condition so that it adds its load flag even when the base has
  // already refused.
  return GateVersion(this, *this, ColumnCount(), loadFlags) && loadable;
}

bool CBTKapSResult::IsColumnStored(int column) {
  return GetFileVersion() >= ColumnVersion(column) && CTvxRecord::IsColumnStored(column);
}

int CBTKapSResult::ColumnVersion(int column) const { return column >= 6 && column <= 9 ? kColumnShearVersion : 0; }

int CBTKapEUSResult::ColumnVersion(int column) const {
  if (column == 21 || column == 22) return kColumnRatiosOfShearVersion;
  if (column == 23) return kColumnLimitVersion;
  // Columns 10 to 20 of the EN kind come out as 0 here, and 6 to 9 keep the base's shear version.
  return CBTKapSResult::ColumnVersion(column);
}

void CBNMResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  for (int column = 0; column < 6; ++column) AddFloatCol(dx, &m_values[column], column, {});
  TekAskColumnFormats(this, dx, kRecordType);
}

// ---------------------------------------------------------------------------
// Rows

template <class Base>
void ColumnRow<Base>::DescribeColumns(CTvxDataExchange& dx) {
  Base::DescribeColumns(dx);
  this->AddIntCol(dx, &m_kind, colKind, {});
  this->AddPtrCol(dx, &m_result, colResult, 0);
  // The order must follow the enum from colMG (3) to colValue8 (8), since the loop indexes with
  // column - colMG.
  float* values[] = {&m_mg, &m_ng, &m_mq, &m_nq, &m_ratio, &m_value8};
  // Column 8 takes its current value as the initial one, so the 0.5 a crack row sets in its
  // constructor survives; the other columns start at 0.
  for (int column = colMG; column <= colValue8; ++column)
    this->AddFloatCol(dx, values[column - colMG], column,
                      {.flags = TVX_CF_DEFAULT, .initial = column == colValue8 ? m_value8 : 0.0f});
  TekAskColumnFormats(this, dx, std::is_same_v<Base, CTKapSnittRec> ? kCapacityRecordType : kCrackRecordType);
}

template <class Base>
void ColumnRow<Base>::OnUpdate(bool restoring) {
  Base::OnUpdate(restoring);
  // While restoring, the link comes back from the stored index, and a row that already has a
  // result must not get a second one.
  if (restoring || this->GetPtr(colResult)) return;
  CTvxRecordList* list = BetSectionList(this, ResultListId());
  if (!list) return;
  CTvxRecord* result = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
  if (!result) return;
  // Both directions are set together: the row's column 2 and the result's column 0.
  this->StorePtr(result, colResult);
  result->StorePtr(this, 0);
}

template <class Base>
void ColumnRow<Base>::OnDetach(bool closing) {
  // Undo keeps the result with the row's removal; closing removes everything anyway.
  if (!closing && TvxDocumentMode != TVX_MODE_RESTORING && TvxDocumentMode != TVX_MODE_CLOSING)
    if (CTvxRecord* result = this->GetPtr(colResult))
      if (auto* list = dynamic_cast<CTvxRecordList*>(result->GetParent())) {
        // The position is looked up now because earlier removals shift the indexes. The base
        // detaches last, after the row's pointer has been used.
        const int index = list->IndexOf(result);
        if (index >= 0) list->RemoveIndex(index, 0, nullptr);
      }
  Base::OnDetach(closing);
}

template <class Base>
CTvxRecord* ColumnRow<Base>::ResolvePointer(int column, int storedIndex) {
  if (column == colResult) return BetListRecordAt(BetSectionList(this, ResultListId()), storedIndex);
  return Base::ResolvePointer(column, storedIndex);
}

template <class Base>
CTvxRecord* ColumnRow<Base>::GetLinkedRecord(int kind, int index) {
  if (kind == 2 && index != -1) return BetListRecordAt(BetSectionList(this, ResultListId()), index);
  return nullptr;
}

template <class Base>
bool ColumnRow<Base>::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = Base::IsLoadableVersion(loadFlags);
  // Column 10 is the last one of the EN capacity row. Rows without columns 9 and 10 answer 0 for
  // them, which never trips the gate.
  return GateVersion(this, *this, 10, loadFlags) && loadable;
}

template <class Base>
bool ColumnRow<Base>::IsColumnStored(int column) {
  return this->GetFileVersion() >= ColumnVersion(column) && Base::IsColumnStored(column);
}

// The template's members are defined in this source file, so other sources can link only against
// the bases instantiated here.
template class ColumnRow<CTKapSnittRec>;
template class ColumnRow<CTRisSnittRec>;

int CTKapSSnittRec::ColumnVersion(int column) const {
  if (column == colRatio) return kColumnRatioVersion;
  if (column == colShear) return kColumnShearVersion;
  return 0;
}

void CTKapEuroSSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTKapSSnittRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_cotTheta, colCotTheta, {.flags = TVX_CF_DEFAULT, .initial = 1.0f});
  // The float maximum stands for no limit; ShiftedMoment of the section treats magnitudes from
  // 1e18 up that way.
  AddFloatCol(dx, &m_limit, colLimit, {.flags = TVX_CF_DEFAULT, .initial = 3.4028235e38f});
  TekAskColumnFormats(this, dx, kEuroRecordType);
}

int CTKapEuroSSnittRec::ColumnVersion(int column) const {
  if (column == colLimit) return kColumnLimitVersion;
  return CTKapSSnittRec::ColumnVersion(column);
}

bool CTRisSSnittRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // Keeps the factor in step with the ratio: 0.5 gives 0.6 x 0.5 + 0.4 = 0.7, while 0.1 gives 0.46
  // and is raised to 0.5.
  if (column == colRatio && (code & TVX_SET_VALIDATE_AFTER))
    StoreFloat(std::max(0.6f * *static_cast<float*>(value) + 0.4f, 0.5f), colFactor);
  return ColumnRow<CTRisSnittRec>::OnFieldChanged(value, code, sender, column);
}

int CTRisSSnittRec::ColumnVersion(int column) const {
  return column == colRatio || column == colFactor ? kColumnRatioVersion : 0;
}
