/*
 * Decides which concrete record and list classes the statics model gets for its spans and section
 * points. CreateRecord picks the class from the id the list has in its owning record and leaves
 * other ids to the base administrator. CreateList draws on two sources, the base administrator and
 * the run record's factory, and for a span's bar lists it goes straight to the factory.
 * OnRecordUpdate then fills the lists that later steps expect to hold records, except while
 * restoring. The span administrator also tells the tree, from the document's calculation state,
 * which result chapters have content.
 */
#include "programs/rcgirder/model/rcg_admin.h"

#include "engine/concrete/geometry.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "engine/concrete/reinforcement_input.h"
#include "engine/concrete/section.h"
#include "programs/rcgirder/calculation/rcg_design.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_minimum.h"
#include "programs/rcgirder/model/rcg_results.h"

TVX_IMPLEMENT_DYNAMIC(CAppAdmKBetStav, CAppAdmKBStav)
TVX_IMPLEMENT_DYNAMIC(CAppAdmKBetTverr, CAppAdmKBTverr)

namespace {

// Lists the statics administrators do not make come from the run record's factory.
CTvxRecordList* FromRunRecord(CTvxRecord* record, int listId) {
  CTekKjoringRec* run = record ? TekGetRunRecord(record) : nullptr;
  return run ? run->CreateList(record, listId) : nullptr;
}

// Gives 0 for a null list or a record without element data, so the switches on it take their
// default branch to the base.
int ListIdOf(CTvxRecord* record, CTvxRecordList* list) {
  auto* element = DynamicDowncast<CTvxElemData>(record);
  return element && list ? element->GetListId(list) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Spans

void CAppAdmKBetStav::OnRecordUpdate(CTvxRecord* record, bool restoring) {
  CAppAdmKBStav::OnRecordUpdate(record, restoring);
  auto* span = DynamicDowncast<CStavTvxElem>(record);
  if (!span || restoring) return;
  // The count test keeps repeated updates from adding a second record; CalcFlangeWidths reads
  // record 0 of this list and fails without it.
  if (CTvxRecordList* flanges = span->GetList(BET_LIST_MEMBER_FLANGES))
    if (flanges->GetCount() == 0) flanges->Append(nullptr, 0, nullptr);
}

CTvxRecord* CAppAdmKBetStav::CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) {
  switch (ListIdOf(record, list)) {
    case TEK_LIST_SPAN_DEFLECTIONS: return new CForskyFeltKBetRec;
    case TEK_LIST_STATICS_OBJECT: return new CStatikkBetStavKB;
    case BET_LIST_MEMBER_FLANGES: return new CKFlensKBRec;
    case BET_LIST_MEMBER_STIRRUPS: return new CKLArmBTvxRec;
    case BET_LIST_MEMBER_BOTTOM_BARS:
    case BET_LIST_MEMBER_TOP_BARS:
    case BET_LIST_MEMBER_FLANGE_BARS: return new CKLArmSTvxRec;
    default: return CAppAdmKBStav::CreateRecord(record, list, key, column);
  }
}

CTvxRecordList* CAppAdmKBetStav::CreateList(CTvxRecord* record, int listId) {
  switch (listId) {
    case BET_LIST_MEMBER_STIRRUPS: return new CTvxRecordList;
    case BET_LIST_MEMBER_BOTTOM_BARS:
    case BET_LIST_MEMBER_TOP_BARS:
    case BET_LIST_MEMBER_FLANGE_BARS: return FromRunRecord(record, listId);  // with the face flags
    default:
      if (CTvxRecordList* list = CAppAdmKBStav::CreateList(record, listId)) return list;
      return FromRunRecord(record, listId);
  }
}

// Returns the masked bits, not 1: with calcState 0x50, chapter 1 gives 0x40, chapter 2 gives 0x10
// and chapter 6 gives 0. An index outside 1-7 gives -1, which HasTreeChildren takes as "ask the
// base", unlike 0, which means a known but empty chapter.
int CAppAdmKBetStav::HasResultChapter(int index, int calcState) {
  switch (index) {
    case 1: return calcState & (0x40 | 0x100);
    case 2: return calcState & 0x10;
    case 3:
    case 4:
    case 5: return calcState & 0x40;
    case 6:
    case 7: return calcState & 0x100;
    default: return -1;
  }
}

int CAppAdmKBetStav::HasTreeChildren(CTvxRecord* record, CObject* view) {
  const int index = record ? BeamViewIndex(record, view) : -1;
  CTvxDocument* doc = record ? record->GetDocument() : nullptr;
  const int answer = HasResultChapter(index, doc ? static_cast<int>(doc->GetCalcState()) : 0);
  return answer >= 0 ? answer : CAppAdmKBStav::HasTreeChildren(record, view);
}

// ---------------------------------------------------------------------------
// Section points

void CAppAdmKBetTverr::OnRecordUpdate(CTvxRecord* record, bool restoring) {
  CAppAdmKBTverr::OnRecordUpdate(record, restoring);
  auto* section = DynamicDowncast<CTvxTverrElem>(record);
  if (!section || restoring) return;
  CTvxRecordList* extremes = section->GetList(TEK_LIST_SECTION_EXTREMES);
  if (!extremes) return;
  // A refused append must end the loop, since the count would then never reach kExtremeCount.
  while (extremes->GetCount() < kExtremeCount)
    if (!extremes->Append(nullptr, 0, nullptr)) break;
  // Column 1 of records 2 and 3 gets the record's own index as its kind; the first two records are
  // left as they are. The second bound covers a list that the loop above could not fill.
  for (int kind = 2; kind < kExtremeCount && kind < extremes->GetCount(); ++kind) {
    CTvxRecord* extreme = extremes->GetRecord(kind);
    if (extreme->GetColInfo(1)) extreme->StoreInt(kind, 1);
  }
}

CTvxRecord* CAppAdmKBetTverr::CreateRecord(CTvxRecord* record, CTvxRecordList* list, int key, int column) {
  switch (ListIdOf(record, list)) {
    case TEK_LIST_SLS_DISPLACEMENTS: return new CTverrForskyKBetRec;
    case TEK_LIST_STATICS_OBJECT: return new CStatikkBetTverrKB;
    case BET_LIST_MINIMUM: {
      // By the section's cross-section kind: a polygon beam takes the beam's record.
      if (DynamicDowncast<CBDekkeTverr>(record)) return new CBTMinArmDekkeKBRec;
      if (DynamicDowncast<CBTBjeTverr>(record)) return new CBTMinArmT_BjeKBRec;
      if (DynamicDowncast<CBRBjeTverr>(record) || DynamicDowncast<CBVBjeTverr>(record)) return new CBTMinArmBjelkeKBRec;
      return new CBTMinArmKBRec;
    }
    default: return CAppAdmKBTverr::CreateRecord(record, list, key, column);
  }
}

CTvxRecordList* CAppAdmKBetTverr::CreateList(CTvxRecord* record, int listId) {
  // The base is asked first for all ids here; the run record's factory gets those it returns null
  // for.
  if (CTvxRecordList* list = CAppAdmKBTverr::CreateList(record, listId)) return list;
  return FromRunRecord(record, listId);
}
