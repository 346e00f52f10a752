/*
 * Keeps the report options of a concrete beam: sixteen option columns on top of the statics
 * report's, and a child list of print choices per span. The span hooks append, insert and remove
 * choice records together with the spans, so a choice record is found by its span's index. Older
 * files hold these choices once for the whole beam; IsLoadableVersion notes that while loading,
 * and OnUpdate then copies the old options to every span.
 */
#include "programs/rcgirder/model/rcg_printout.h"

#include "framework/records/document.h"
#include "framework/records/record_list.h"
#include "programs/rcgirder/model/rcg_ids.h"
#include "programs/rcgirder/model/rcg_requirements.h"

TVX_IMPLEMENT_SERIAL(CBetBjeUtsRec, CStaBjeUtsRec, VERSIONABLE_SCHEMA | 510)

void CBetBjeUtsRec::DescribeColumns(CTvxDataExchange& dx) {
  CStaBjeUtsRec::DescribeColumns(dx);
  // Option i lies in column 18 + i, so the enum and the array must keep the same order; the last
  // is 18 + 15 = 33, colQuantities.
  for (int i = 0; i < kConcreteColumns; ++i) AddBoolCol(dx, &m_concrete[i], colAllData + i, TVX_CF_DEFAULT, 0, 1);
}

void CBetBjeUtsRec::CreateChildLists() {
  CStaBjeUtsRec::CreateChildLists();
  CTekKjoringRec* run = TekGetRunRecord(this);
  m_pConcreteSpans = run ? run->CreateList(this, RCG_LIST_SPAN_PRINT_CHOICES) : nullptr;
  // Without a run, or when the run makes no list, a plain one is used, so AddChild gets a list in
  // either case.
  if (!m_pConcreteSpans) m_pConcreteSpans = new CTvxRecordList;
  m_pConcreteSpans->SetOwned(true);
  AddChild(m_pConcreteSpans);
}

CTvxRecord* CBetBjeUtsRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pConcreteSpans) return new CDimFeltValgRec;
  return CStaBjeUtsRec::CreateRecord(list, key, column);
}

CTvxRecordList** CBetBjeUtsRec::GetListSlot(int listId) {
  if (listId == RCG_LIST_SPAN_PRINT_CHOICES) return &m_pConcreteSpans;
  return CStaBjeUtsRec::GetListSlot(listId);
}

int CBetBjeUtsRec::GetListId(CTvxRecordList* child) {
  if (child && child == m_pConcreteSpans) return RCG_LIST_SPAN_PRINT_CHOICES;
  return CStaBjeUtsRec::GetListId(child);
}

bool CBetBjeUtsRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CStaBjeUtsRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // 611 is kSpanChoicesVersion - 1 and must follow it. Files past this line are older ones, so
  // m_bOldSpans becomes true for them.
  if (version > 611) return loadable && version <= RCG_DATA_VERSION;
  loadFlags |= 0x18;
  m_bOldSpans = version < kSpanChoicesVersion;
  return loadable;
}

bool CBetBjeUtsRec::IsListStored(CTvxRecordList* child) {
  // Older files have no such list, so none may be expected when they are read.
  if (child && child == m_pConcreteSpans && GetFileVersion() < kSpanChoicesVersion) return false;
  return CStaBjeUtsRec::IsListStored(child);
}

void CBetBjeUtsRec::OnUpdate(bool restoring) {
  CStaBjeUtsRec::OnUpdate(restoring);
  // A record that is new rather than restored gets one choice record for each span already in the
  // run.
  if (!restoring && m_pConcreteSpans && m_pConcreteSpans->GetCount() == 0)
    if (auto* run = CStatBjelkTvxRec::FromObject(GetRootRecord()))
      for (int i = 0; i < run->GetSpans()->GetCount(); ++i) m_pConcreteSpans->Append(nullptr, 0, nullptr);
  if (!m_bOldSpans) return;
  // Cleared at once, so the conversion runs a single time after loading.
  m_bOldSpans = false;
  // Old files chose these for every span at once.
  auto* run = CStatBjelkTvxRec::FromObject(GetRootRecord());
  if (!run || !m_pConcreteSpans || m_pConcreteSpans->GetCount() > 0) return;
  // The order gives the choice numbers that SpanChoice takes: colRequired becomes choice 0,
  // colCrackChecks choice 4.
  const int columns[] = {colRequired, colSectionSummary, colMomentChecks, colShearChecks, colCrackChecks};
  for (int i = 0; i < run->GetSpans()->GetCount(); ++i) {
    CTvxRecord* choice = CTvxRecordList::GetAt(m_pConcreteSpans->Append(nullptr, 0, nullptr));
    if (!choice) continue;
    for (int c = 0; c < 5; ++c) choice->StoreInt(GetInt(columns[c]), c);
  }
}

int CBetBjeUtsRec::OnSpanAppended(CStavTvxElem* span) {
  CStaBjeUtsRec::OnSpanAppended(span);
  if (m_pConcreteSpans) m_pConcreteSpans->Append(nullptr, 0, nullptr);
  return 1;
}

int CBetBjeUtsRec::OnSpanInserted(CStavTvxElem* span, int index) {
  CStaBjeUtsRec::OnSpanInserted(span, index);
  if (m_pConcreteSpans) {
    // With three choice records, index 1 moves the last two up, while index 3 or a negative one
    // appends.
    if (index >= 0 && index < m_pConcreteSpans->GetCount())
      m_pConcreteSpans->InsertAt(index, true, 0, nullptr);
    else
      m_pConcreteSpans->Append(nullptr, 0, nullptr);
  }
  return 1;
}

int CBetBjeUtsRec::OnSpanRemoved(int index) {
  CStaBjeUtsRec::OnSpanRemoved(index);
  // An index without a choice record removes nothing.
  if (m_pConcreteSpans && index >= 0 && index < m_pConcreteSpans->GetCount())
    m_pConcreteSpans->RemoveRange(index, 1, 0, nullptr);
  return 1;
}

bool CBetBjeUtsRec::HasDataChapters() {
  return GetOption(colGeometryFigure) || GetOption(colLoadFigures) || GetOption(colCombinationFigures);
}

bool CBetBjeUtsRec::HasGraphicPages() {
  return GetOption(colBarsGraphic) || GetOption(colMomentCurves) || GetOption(colShearCurves) ||
         GetOption(colCrackCurves) || HasInputFigures();
}

bool CBetBjeUtsRec::SpanChoice(int span, int choice) {
  // A span without a choice record counts as not chosen, so callers need not check the index.
  CTvxRecord* record = m_pConcreteSpans && span >= 0 && span < m_pConcreteSpans->GetCount()
                           ? m_pConcreteSpans->GetRecord(span)
                           : nullptr;
  return record && record->GetInt(choice) != 0;
}

bool CBetBjeUtsRec::AnySpanChoice(int choice) {
  for (int i = 0; m_pConcreteSpans && i < m_pConcreteSpans->GetCount(); ++i)
    if (SpanChoice(i, choice)) return true;
  return false;
}
