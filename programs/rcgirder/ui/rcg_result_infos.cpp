/*
 * Maps the design's result records to view columns. A layout takes a list as its main source, one
 * row per record: the section points of a span, the spans or the quantities. A view column set
 * with main column -1 is read from the row's sub-record, which GetSubRecord finds through
 * RcgResultOf. Columns are defined on the first binding only; later bindings just change the rows.
 */
#include "programs/rcgirder/ui/rcg_result_infos.h"

#include "engine/concrete/section.h"
#include "engine/statics/list_ids.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_results.h"

TVX_IMPLEMENT_DYNAMIC(CRcgSpanSectionsInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CMomentKBResultInfo, CRcgSpanSectionsInfo)
TVX_IMPLEMENT_DYNAMIC(CSkjaerKBResultInfo, CRcgSpanSectionsInfo)
TVX_IMPLEMENT_DYNAMIC(CRissKBResultInfo, CRcgSpanSectionsInfo)
TVX_IMPLEMENT_DYNAMIC(CSpenKBResultInfo, CRcgSpanSectionsInfo)
TVX_IMPLEMENT_DYNAMIC(CNodvKBResultInfo, CRcgSpanSectionsInfo)
TVX_IMPLEMENT_DYNAMIC(CSammenSnittKBResultInfo, CRcgSpanSectionsInfo)
TVX_IMPLEMENT_DYNAMIC(CSammenFeltKBResultInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKFlensKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKMengdeKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CForskyFeltKBetInfo, CForskyFeltKBInfo)

namespace {

// Null at each stage (no owner, no slot, no list, an empty list) gives null, so callers need to
// test only the result.
CTvxRecord* FirstOf(CTvxRecord* owner, int listId) {
  CTvxRecordList** slot = owner ? owner->GetListSlot(listId) : nullptr;
  return slot && *slot && (*slot)->GetCount() > 0 ? (*slot)->GetRecord(0) : nullptr;
}

// The section's x: column 0 of the point.
constexpr int kSectionX = 0;

}  // namespace

// The statics object is searched first. An empty list there counts as missing, so the search goes
// on to the element's own list of the same id.
CTvxRecord* RcgResultOf(CTvxRecord* element, int listId) {
  auto* data = DynamicDowncast<CTvxElemData>(element);
  CTvxRecord* statics = data ? data->GetStatikkObject() : nullptr;
  if (CTvxRecord* result = FirstOf(statics, listId)) return result;
  return FirstOf(element, listId);
}

// ---- one span's section points

bool CRcgSpanSectionsInfo::BindSpan(CStatBjelkTvxRec* root, int index) {
  CTvxRecordList* spans = root ? root->GetSpans() : nullptr;
  auto* span = spans ? DynamicDowncast<CStavTvxElem>(spans->GetRecord(index)) : nullptr;
  return span && BindSpanRecord(root, span);
}

// The first call attaches the root and defines the columns; later calls only swap in the section
// list of another span. A null span changes nothing, so the former one stays bound.
bool CRcgSpanSectionsInfo::BindSpanRecord(CStatBjelkTvxRec* root, CStavTvxElem* span) {
  if (!span) return false;
  if (!HasColumns()) {
    if (root && !GetSource()) AttachSource(root);
    SetColumn(0, kSectionX);
    DefineColumns();
  }
  m_pSpan = span;
  SetMainSource(span->GetSections());
  return true;
}

// The column does not matter here: every result column of a row comes from the same record, and
// the derived class picks its list through GetResultList.
CTvxRecord* CRcgSpanSectionsInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  return RcgResultOf(rowRecord, GetResultList());
}

// The face is set before the span is bound because GetResultList depends on it. Both faces share
// one column layout, so a change of face needs no new columns.
bool CMomentKBResultInfo::BindSpan(CStatBjelkTvxRec* root, int index, bool bottom) {
  m_bBottom = bottom;
  return CRcgSpanSectionsInfo::BindSpan(root, index);
}

int CMomentKBResultInfo::GetResultList() const { return m_bBottom ? RCG_LIST_MOMENT_BOTTOM : RCG_LIST_MOMENT_TOP; }

void CMomentKBResultInfo::DefineColumns() {
  for (int v = 1; v <= 11; ++v) SetColumn(v, -1, v - 1);
}

int CSkjaerKBResultInfo::GetResultList() const { return RCG_LIST_SHEAR; }
void CSkjaerKBResultInfo::DefineColumns() {
  for (int v = 1; v <= 10; ++v) SetColumn(v, -1, v - 1);
}

int CRissKBResultInfo::GetResultList() const { return RCG_LIST_CRACK; }
void CRissKBResultInfo::DefineColumns() {
  for (int v = 1; v <= 9; ++v) SetColumn(v, -1, v - 1);
  // View columns 1-9 are record columns 0-8; view column 10 jumps to record column 13, so record
  // columns 9-12 are not in the layout.
  SetColumn(10, -1, 13);
}

int CSpenKBResultInfo::GetResultList() const { return RCG_LIST_STRESS; }
void CSpenKBResultInfo::DefineColumns() {
  SetColumn(1, -1, 0);
  SetColumn(2, -1, 1);
  // View columns 3-10 read record columns 5-12 (3 + 2 = 5, 10 + 2 = 12). Record columns 2-4 and 13
  // are left out.
  for (int v = 3; v <= 10; ++v) SetColumn(v, -1, v + 2);
  SetColumn(11, -1, 14);
}

int CNodvKBResultInfo::GetResultList() const { return RCG_LIST_REQUIRED_RESULT; }
void CNodvKBResultInfo::DefineColumns() {
  for (int v = 1; v <= 9; ++v) SetColumn(v, -1, v - 1);
}

int CSammenSnittKBResultInfo::GetResultList() const { return RCG_LIST_SECTION_SUMMARY; }
void CSammenSnittKBResultInfo::DefineColumns() {
  for (int v = 1; v <= 12; ++v) SetColumn(v, -1, v - 1);
}

// ---- the spans

void CSammenFeltKBResultInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* root = CStatBjelkTvxRec::FromObject(source);
  if (!root) return;
  // The rows are set on every attach, but the columns only once, so a layout can be attached again
  // without defining them twice.
  SetMainSource(root->GetSpans());
  if (HasColumns()) return;
  SetColumn(0, CStavTvxElem::colLength);
  for (int v = 1; v <= 7; ++v) SetColumn(v, -1, v - 1);
}

CTvxRecord* CSammenFeltKBResultInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  return RcgResultOf(rowRecord, RCG_LIST_SPAN_SUMMARY);
}

void CKFlensKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* root = CStatBjelkTvxRec::FromObject(source);
  if (!root) return;
  SetMainSource(root->GetSpans());
  if (HasColumns()) return;
  for (int v = 0; v <= 4; ++v) SetColumn(v, -1, v);
}

CTvxRecord* CKFlensKBInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  return RcgResultOf(rowRecord, BET_LIST_MEMBER_FLANGES);
}

void CKMengdeKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* root = CBetBjelkeTvxRec::FromObject(source);
  if (!root) return;
  SetMainSource(root->GetQuantities());
  if (HasColumns()) return;
  for (int v = 0; v <= 4; ++v) SetColumn(v, v);
}

void CForskyFeltKBetInfo::BindSource(CStatBjelkTvxRec* root, CTvxRecord* combination) {
  // Read before AttachSource and Setup, so that columns added by those calls cannot stop the
  // short-term columns 3-5 from being added below.
  const bool first = !HasColumns();
  if (root && !GetSource()) AttachSource(root);
  Setup(root, combination ? -1 : 1, combination);
  if (!first) return;
  SetColumn(3, -1, CForskyFeltKBetRec::colShortPermanent);
  SetColumn(4, -1, CForskyFeltKBetRec::colShortMax);
  SetColumn(5, -1, CForskyFeltKBetRec::colShortMin);
}
