/*
 * Keeps check rows and their result records paired through creation, loading and removal. A new
 * row's OnUpdate appends a result to the section's list and points the two at each other, and its
 * OnDetach takes that result out again. When a row is restored nothing is created; the
 * ResolvePointer overrides turn stored indices back into records through BetSectionList. The
 * result classes share the code of CBTRowResult and vary it through virtual hooks for column
 * count, count columns, row list and file versions.
 */
#include "engine/concrete/section_rows.h"

#include <algorithm>

#include "engine/statics/elements.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CBTRowResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTKapBDResult, CBTRowResult, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTKapEUBDResult, CBTKapBDResult, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTRisBDResult, CBTRowResult, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTRisEUBDResult, CBTRisBDResult, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTRisBDSnittRec, CTRisSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTRisEuroBDSnittRec, CTRisBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapBDSnittRec, CTKapSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapEuroBDSnittRec, CTKapBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTTorResult, CBTRowResult, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTTorBDSnittRec, CTKapBDSnittRec, VERSIONABLE_SCHEMA | 510)

CTvxRecordList* BetSectionList(CTvxRecord* record, int listId) {
  // A section being destroyed counts as having no lists, so callers neither append to it nor look
  // anything up in it.
  CTvxRecord* section = record ? record->GetOwnerRecord() : nullptr;
  if (!section || section->IsBeingDestroyed()) return nullptr;
  CTvxRecordList** slot = section->GetListSlot(listId);
  return slot ? *slot : nullptr;
}

CTvxRecord* BetListRecordAt(CTvxRecordList* list, int index) {
  return list && index >= 0 && index < list->GetCount() ? list->GetRecord(index) : nullptr;
}

// ---------------------------------------------------------------------------
// Results

namespace {
// A row's results start out not computed, and a run stores a value it could
// not work out as not computed: every value column takes the unset marker.
const struct RowResultsTakeUnset {
  // Runs once during static initialisation, up to kMaxColumns, which is the width of the widest
  // result class, CBTRisEUBDResult with 23 columns.
  RowResultsTakeUnset() {
    for (int column = 1; column <= CBTRowResult::kMaxColumns; ++column)
      TvxRegisterUnsetForNone(RUNTIME_CLASS(CBTRowResult), column);
  }
} kRowResultsTakeUnset;
}  // namespace

// Lays out every result class from its hooks: column c sits at index c - 1 of m_counts or
// m_values. In CBTTorResult column 3 is m_counts[2] and column 4 is m_values[3]. ColumnCount()
// must not exceed kMaxColumns, where both arrays end.
void CBTRowResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddPtrCol(dx, &m_row, 0, 0);
  for (int column = 1; column <= ColumnCount(); ++column) {
    if (IsCountColumn(column))
      AddIntCol(dx, &m_counts[column - 1], column, {});
    else
      AddFloatCol(dx, &m_values[column - 1], column, {});
  }
  // Writing results leaves the document's calculation state alone.
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  TekAskColumnFormats(this, dx, kRecordType);
}

CTvxRecord* CBTRowResult::ResolvePointer(int column, int storedIndex) {
  // The stored index counts in the rows' list (135 or 136), not in the list that holds this
  // result.
  if (column == 0) return BetListRecordAt(BetSectionList(this, RowListId()), storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

bool CBTRowResult::IsLoadableVersion(DWORD& loadFlags) {
  return BetRowLink::IsLoadable(this, VersionGate(), CTvxRecord::IsLoadableVersion(loadFlags), loadFlags);
}

bool CBTRowResult::IsColumnStored(int column) {
  // A column newer than the file is reported as not stored: column 21 of CBTKapEUBDResult starts
  // at version 623, so a file of version 622 is read without it.
  if (GetFileVersion() < FirstVersionOf(column)) return false;
  return CTvxRecord::IsColumnStored(column);
}

// ---------------------------------------------------------------------------
// Link of a row and its result

bool BetRowLink::IsLoadable(CTvxRecord* record, int gate, bool loadable, DWORD& loadFlags) {
  // Three ranges: with gate 606 and a data version of 700, a file of 606 is read column by column,
  // one of 650 keeps the base class's answer, and one of 701 is refused. A refusal by the base
  // class stands in each range.
  const int version = record->GetFileVersion();
  if (version <= gate) {
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    return loadable;
  }
  return version > TvxDocumentApp().GetDataVersion() ? false : loadable;
}

void BetRowLink::CreateResult(CTvxRecord* row, int resultListId, int column) {
  // A row that already has a result keeps it, so repeated updates do not append a second one.
  if (row->GetPtr(column)) return;
  CTvxRecordList* list = BetSectionList(row, resultListId);
  if (!list) return;
  CTvxRecord* result = CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr));
  if (!result) return;
  // Both directions are set: RemoveResult finds the result from the row, and GetRow finds the row
  // from the result.
  row->StorePtr(result, column);
  result->StorePtr(row, 0);
}

void BetRowLink::RemoveResult(CTvxRecord* row, bool closing, int column) {
  // Undo keeps the result with the row's removal; closing removes everything anyway.
  if (closing || TvxDocumentMode == TVX_MODE_RESTORING || TvxDocumentMode == TVX_MODE_CLOSING) return;
  CTvxRecord* result = row->GetPtr(column);
  if (!result) return;
  // The list is taken from the result's own parent, so removal does not depend on finding the
  // section through the row.
  auto* list = dynamic_cast<CTvxRecordList*>(result->GetParent());
  if (!list) return;
  const int index = list->IndexOf(result);
  if (index >= 0) list->RemoveIndex(index, 0, nullptr);
}

CTvxRecord* BetRowLink::ResolveResult(CTvxRecord* row, int resultListId, int storedIndex) {
  return BetListRecordAt(BetSectionList(row, resultListId), storedIndex);
}

// ---------------------------------------------------------------------------
// Crack rows

void CTRisBDSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTRisSnittRec::DescribeColumns(dx);
  AddIntCol(dx, &m_kind, colKind, {});
  AddPtrCol(dx, &m_result, colResult, 0);
  AddFloatCol(dx, &m_longTerm, colLongTerm, {});
  AddFloatCol(dx, &m_shortTerm, colShortTerm, {});
  AddFloatCol(dx, &m_share, colShare, {});
  // The initial factor matches a share of 0 under the rule in OnFieldChanged: max(0.4 + 0.6 · 0,
  // 0.5) = 0.5.
  AddFloatCol(dx, &m_factor, colFactor, {.initial = 0.5f});
  TekAskColumnFormats(this, dx, kRecordType);
}

void CTRisBDSnittRec::OnUpdate(bool restoring) {
  CTRisSnittRec::OnUpdate(restoring);
  if (!restoring) {
    BetRowLink::CreateResult(this, BET_LIST_CRACK_RESULTS);
    return;
  }
  // Files that did not store the share and the factor take the program's.
  if (TvxDocumentMode != TVX_MODE_OPENING || GetFileVersion() > kVersionGate) return;
  CTekKjoringRec* run = TekGetRunRecord(this);
  float share = 0.0f, factor = 0.0f;
  // Without a run record, or when it has no old values to give, both columns stay as they are.
  if (!run || !run->GetOldCrackRowValues(share, factor)) return;
  // The factor is stored last, so the program's value stands even if storing the share
  // recalculates it through OnFieldChanged.
  StoreFloat(share, colShare);
  StoreFloat(factor, colFactor);
}

void CTRisBDSnittRec::OnDetach(bool closing) {
  // Comes before the base class detaches the row, since RemoveResult reads the row's result
  // pointer.
  BetRowLink::RemoveResult(this, closing);
  CTRisSnittRec::OnDetach(closing);
}

bool CTRisBDSnittRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // A changed share sets the factor, with 0.5 as the floor: a share of 0.5 gives 0.7, while 0.1
  // gives 0.46 and is raised to 0.5.
  if (column == colShare) StoreFloat(std::max(0.4f + 0.6f * *static_cast<float*>(value), 0.5f), colFactor);
  return CTRisSnittRec::OnFieldChanged(value, code, sender, column);
}

CTvxRecord* CTRisBDSnittRec::ResolvePointer(int column, int storedIndex) {
  if (column == colResult) return BetRowLink::ResolveResult(this, BET_LIST_CRACK_RESULTS, storedIndex);
  return CTRisSnittRec::ResolvePointer(column, storedIndex);
}

bool CTRisBDSnittRec::IsLoadableVersion(DWORD& loadFlags) {
  return BetRowLink::IsLoadable(this, kVersionGate, CTRisSnittRec::IsLoadableVersion(loadFlags), loadFlags);
}

bool CTRisBDSnittRec::IsColumnStored(int column) {
  // Uses the same gate as OnUpdate, which fills these two columns for such files; the two tests
  // must change together.
  if ((column == colShare || column == colFactor) && GetFileVersion() <= kVersionGate) return false;
  return CTRisSnittRec::IsColumnStored(column);
}

float CTRisEuroBDSnittRec::GetCrackMinimumArea(bool bottom) {
  CBTRowResult* result = GetResult();
  if (!result) return 0.0f;
  const float total = m_longTerm + m_shortTerm;
  // A positive sum puts the top in tension and a negative one the bottom: 30 and -10 add up to 20,
  // so only the top gets an area. The negated comparisons make a sum of 0 count for both faces.
  const bool tension = bottom ? !(total > 0.0f) : !(total < 0.0f);
  return tension && result->Value(BET_RIS_STEEL_STRAIN) > 0.0f ? result->Value(BET_RIS_MIN_AREA) : 0.0f;
}

float CTRisEuroBDSnittRec::GetConcreteStress(float& limit, bool onlyExceedances) {
  CBTRowResult* result = GetResult();
  if (!result) return limit = 0.0f;
  const float stress = result->Value(BET_RIS_CONCRETE_STRESS);
  // The limit is handed back even when the stress is not exceeding it and 0 is returned. With a
  // limit of -18, a stress of -20 is returned, but -15 gives 0 when only exceedances are asked.
  limit = result->Value(BET_RIS_CONCRETE_LIMIT);
  // Compressive stresses are negative: the limit is exceeded by a more negative stress.
  if (onlyExceedances && !(limit > stress)) return 0.0f;
  return stress;
}

float CTRisEuroBDSnittRec::GetSteelStress(float& limit, bool onlyExceedances) {
  CBTRowResult* result = GetResult();
  if (!result) return limit = 0.0f;
  const float stress = result->Value(BET_RIS_STEEL_STRESS);
  limit = result->Value(BET_RIS_STEEL_LIMIT);
  // Tension is positive here, so the comparison runs the other way than for concrete; a stress
  // equal to its limit is no exceedance.
  if (onlyExceedances && !(limit < stress)) return 0.0f;
  return stress;
}

// ---------------------------------------------------------------------------
// Capacity rows

void CTKapBDSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTKapSnittRec::DescribeColumns(dx);
  AddIntCol(dx, &m_kind, colKind, {});
  AddPtrCol(dx, &m_result, colResult, 0);
  // Columns 3 to 8 fill m_values[0] to m_values[5], which is why GetDesignMoment reads index 0 for
  // colMoment.
  for (int column = colMoment; column <= colShear; ++column) AddFloatCol(dx, &m_values[column - colMoment], column, {});
  TekAskColumnFormats(this, dx, kRecordType);
}

void CTKapBDSnittRec::OnUpdate(bool restoring) {
  CTKapSnittRec::OnUpdate(restoring);
  // A restored row gets its result from the stored index through ResolvePointer instead; creating
  // one here would leave it with a second record.
  if (!restoring) BetRowLink::CreateResult(this, BET_LIST_CAPACITY_RESULTS);
}

void CTKapBDSnittRec::OnDetach(bool closing) {
  BetRowLink::RemoveResult(this, closing);
  CTKapSnittRec::OnDetach(closing);
}

CTvxRecord* CTKapBDSnittRec::ResolvePointer(int column, int storedIndex) {
  if (column == colResult) return BetRowLink::ResolveResult(this, BET_LIST_CAPACITY_RESULTS, storedIndex);
  return CTKapSnittRec::ResolvePointer(column, storedIndex);
}

void CTKapEuroBDSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTKapBDSnittRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_secondMoment, colSecondMoment, {});
  AddFloatCol(dx, &m_value10, colValue10, {});
  // The bounds 1.0 and 2.5 stand for struts at 45° and about 21.8°, and hold for both the
  // program's and the user's limits.
  AddFloatCol(dx, &m_cotTheta, colCotTheta,
              {.flags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX | TVX_CF_USER_MIN | TVX_CF_USER_MAX,
               .format = "%.2f",
               .initial = 1.0f,
               .min = 1.0f,
               .max = 2.5f,
               .userMin = 1.0f,
               .userMax = 2.5f});
  // The base class has already asked for formats with type 283; this request follows once columns
  // 9 to 11 are described and uses type 483.
  TekAskColumnFormats(this, dx, kEuroRecordType);
}

// ---------------------------------------------------------------------------
// Capacity rows with torsion

void CTTorBDSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTKapBDSnittRec::DescribeColumns(dx);
  // Columns 9 and 10 have other meanings in CTKapEuroBDSnittRec, so the row's class must be known
  // before they are read by number.
  AddPtrCol(dx, &m_torsionResult, colTorsionResult, 0);
  AddFloatCol(dx, &m_torsion, colTorsion, {});
}

void CTTorBDSnittRec::OnUpdate(bool restoring) {
  // The base class makes the capacity result in column 2; the torsion result is a second record
  // with its own list and pointer column.
  CTKapBDSnittRec::OnUpdate(restoring);
  if (!restoring) BetRowLink::CreateResult(this, BET_LIST_TORSION_RESULTS, colTorsionResult);
}

void CTTorBDSnittRec::OnDetach(bool closing) {
  // Removes just the torsion result; the base class then removes the capacity result.
  BetRowLink::RemoveResult(this, closing, colTorsionResult);
  CTKapBDSnittRec::OnDetach(closing);
}

CTvxRecord* CTTorBDSnittRec::ResolvePointer(int column, int storedIndex) {
  if (column == colTorsionResult) return BetRowLink::ResolveResult(this, BET_LIST_TORSION_RESULTS, storedIndex);
  return CTKapBDSnittRec::ResolvePointer(column, storedIndex);
}
