// The general reinforcement record of the concrete beam, its proposals and
// their numbers, the column layouts of the form and the record's clipboard.
#include "programs/rcgirder/model/rcg_general.h"

#include <algorithm>

#include "engine/statics/beam_model.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/run_record.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/input_names.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"
#include "programs/rcgirder/model/rcg_clipboard.h"
#include "programs/rcgirder/model/rcg_ids.h"

TVX_IMPLEMENT_SERIAL(CKArmFeltKBRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKArmForsKBRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKGenArmKBRec, CKGenArmBjeTvxRec, VERSIONABLE_SCHEMA | 510)

namespace {
// The general reinforcement data form names each field by its symbol, the
// choice of proposals by its prompt.
using G = CKGenArmBjeTvxRec;
const TvxInputNames kGeneralNames(RUNTIME_CLASS(CKGenArmKBRec), 3265,
                                  {{G::colBottomDiameter, 3193},
                                   {G::colTopDiameter, 3194},
                                   {G::colStirrupDiameter, 3195},
                                   {G::colBottomCover, 3196},
                                   {G::colTopCover, 3197},
                                   {G::colSideCover, 3198},
                                   {G::colFlangeDiameter, 3199},
                                   {G::colFlangeCover, 3200},
                                   {CKGenArmKBRec::colProposalMode, 3201}});
}  // namespace
TVX_IMPLEMENT_DYNAMIC(CKGenArmKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKArmForsKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKArmFeltKBInfo, CTvxSpreadInfo)

namespace {

// Asks the beam's run record for the list first and falls back to a plain CTvxRecordList when the
// owner belongs to no run or the run supplies none, so the result is never null. The list is
// marked as owned and added as a child of `owner`; the caller keeps the returned pointer in its
// own member.
CTvxRecordList* MakeOwnedChildList(CTvxRecord* owner, int listId) {
  CTekKjoringRec* run = TekGetRunRecord(owner);
  CTvxRecordList* list = run ? run->CreateList(owner, listId) : nullptr;
  if (!list) list = new CTvxRecordList;
  list->SetOwned(true);
  owner->AddChild(list);
  return list;
}

// The spans of the beam the record belongs to.
int SpanCount(CTvxRecord* record) {
  // A record outside a beam, or a run without a member list, counts as having no spans;
  // OnFieldChanged then refuses every span number.
  CTekKjoringRec* run = TekGetRunRecord(record);
  CTvxRecordList* spans = run ? run->GetModelList(TEK_LIST_MEMBERS) : nullptr;
  return spans ? spans->GetCount() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// CKArmFeltKBRec

void CKArmFeltKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // These bounds are fixed and know nothing of the beam. The limit that depends on its number of
  // spans is applied in OnFieldChanged.
  AddIntCol(dx, &m_first, colFirst,
            {.flags = 11, .format = "%i", .initial = 1, .min = 1, .max = 100, .userMin = 1, .userMax = 20});
  AddIntCol(dx, &m_last, colLast,
            {.flags = 11, .format = "%i", .initial = 1, .min = 1, .max = 100, .userMin = 1, .userMax = 20});
  TekAskColumnFormats(this, dx, RCG_LIST_PROPOSAL_NUMBERS);
}

// Checks a new first or last number before it is stored, each on its own and without comparing the
// two. Supports number one more than spans, so in a beam of three spans kinds 4 and 5 accept 1 to
// 4 and the other kinds 1 to 3. A refused value gives a message and never reaches the base class.
bool CKArmFeltKBRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if ((code & TVX_SET_VALIDATE_BEFORE) && value && (column == colFirst || column == colLast)) {
    // A number without an owning proposal gets kind 0, which is neither of the support kinds, so
    // the plain span count is its limit.
    auto* proposal = DynamicDowncast<CKArmForsKBRec>(GetOwnerRecord());
    const int kind = proposal ? proposal->m_kind : 0;
    const int limit = SpanCount(this) + (kind == RCG_PROPOSAL_TOP_EXTRA || kind == RCG_PROPOSAL_TOP_EXTRA_RUN ? 1 : 0);
    const int number = *static_cast<int*>(value);
    if (number < 1 || number > limit) {
      AfxMessageBox(TvxLoadString(IDS_RCG_PROPOSAL_TOO_LARGE), MB_OK | MB_ICONERROR, 0);
      return false;
    }
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

// The argument is ignored here, and the proposal and the general record give the same answer.
int CKArmFeltKBRec::GetKeptCalcState(int) { return RCG_KEPT_BY_REINFORCEMENT; }

// ---------------------------------------------------------------------------
// CKArmForsKBRec

void CKArmForsKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_kind, colKind, {.format = "%i"});
  AddBoolCol(dx, &m_active, colActive, TVX_CF_DEFAULT, 0, 0);
  AddIntCol(dx, &m_columns, colColumns, {.format = "%i", .initial = 1});
}

void CKArmForsKBRec::CreateChildLists() {
  CTvxRecord::CreateChildLists();
  m_pNumbers = MakeOwnedChildList(this, RCG_LIST_PROPOSAL_NUMBERS);
}

CTvxRecord* CKArmForsKBRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pNumbers) return new CKArmFeltKBRec;
  return CTvxRecord::CreateRecord(list, key, column);
}

// Hands out the address of the member, so the caller can replace the list pointer as well as read
// it. It points to null until CreateChildLists has run.
CTvxRecordList** CKArmForsKBRec::GetListSlot(int listId) {
  if (listId == RCG_LIST_PROPOSAL_NUMBERS) return &m_pNumbers;
  return CTvxRecord::GetListSlot(listId);
}

int CKArmForsKBRec::GetListId(CTvxRecordList* child) {
  if (child && child == m_pNumbers) return RCG_LIST_PROPOSAL_NUMBERS;
  return CTvxRecord::GetListId(child);
}

int CKArmForsKBRec::GetKeptCalcState(int) { return RCG_KEPT_BY_REINFORCEMENT; }

// Appends an empty entry, finds it again through its position and stores the numbers by column.
// Null comes back when the list is not created yet or the new entry is not a number record. For
// the kinds that are not runs `last` has no effect, since GetProposalSpans reads only the first
// number there.
CKArmFeltKBRec* CKArmForsKBRec::AddNumber(int first, int last) {
  if (!m_pNumbers) return nullptr;
  auto* number = DynamicDowncast<CKArmFeltKBRec>(CTvxRecordList::GetAt(m_pNumbers->Append(nullptr, 0, nullptr)));
  if (!number) return nullptr;
  number->StoreInt(first, CKArmFeltKBRec::colFirst);
  number->StoreInt(last, CKArmFeltKBRec::colLast);
  return number;
}

// ---------------------------------------------------------------------------
// CKGenArmKBRec

void CKGenArmKBRec::DescribeColumns(CTvxDataExchange& dx) {
  CKGenArmBjeTvxRec::DescribeColumns(dx);
  // 0 "Aut. armeringsforslag", 1 "Forslag ut fra min.arm.", 2 "Ikke
  // armeringsforslag": the form offers the first and the last.
  AddIntCol(dx, &m_proposalMode, colProposalMode,
            {.flags = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX, .format = "%i", .min = 0, .max = 2});
}

// Fills an empty list with one proposal of each kind, 1 to 6, before the base class updates.
// Nothing is added while restoring, so stored proposals are not doubled, nor when the list already
// has entries. The loop needs the kind values to stay consecutive.
void CKGenArmKBRec::OnUpdate(bool restoring) {
  if (!restoring && m_pProposals && m_pProposals->GetCount() == 0) {
    for (int kind = RCG_PROPOSAL_BOTTOM_RUN; kind <= RCG_PROPOSAL_TOP_LAP; ++kind) {
      CTvxRecord* proposal = CTvxRecordList::GetAt(m_pProposals->Append(nullptr, 0, nullptr));
      if (!proposal) continue;
      proposal->StoreInt(kind, CKArmForsKBRec::colKind);
      // Kinds 1 and 5 take a from and a to number and so have two columns; the others have one.
      const bool run = kind == RCG_PROPOSAL_BOTTOM_RUN || kind == RCG_PROPOSAL_TOP_EXTRA_RUN;
      proposal->StoreInt(run ? 2 : 1, CKArmForsKBRec::colColumns);
    }
  }
  CKGenArmBjeTvxRec::OnUpdate(restoring);
}

void CKGenArmKBRec::CreateChildLists() {
  CKGenArmBjeTvxRec::CreateChildLists();
  m_pProposals = MakeOwnedChildList(this, RCG_LIST_PROPOSALS);
}

CTvxRecord* CKGenArmKBRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pProposals) return new CKArmForsKBRec;
  return CKGenArmBjeTvxRec::CreateRecord(list, key, column);
}

CTvxRecordList** CKGenArmKBRec::GetListSlot(int listId) {
  if (listId == RCG_LIST_PROPOSALS) return &m_pProposals;
  return CKGenArmBjeTvxRec::GetListSlot(listId);
}

int CKGenArmKBRec::GetListId(CTvxRecordList* child) {
  if (child && child == m_pProposals) return RCG_LIST_PROPOSALS;
  return CKGenArmBjeTvxRec::GetListId(child);
}

int CKGenArmKBRec::GetKeptCalcState(int) { return RCG_KEPT_BY_REINFORCEMENT; }

// Returns the first proposal with the kind, or null when there is none, as before OnUpdate has
// filled the list. Callers have to allow for null.
CKArmForsKBRec* CKGenArmKBRec::GetProposal(int kind) {
  for (CKArmForsKBRec* proposal : TvxRecordsOf<CKArmForsKBRec>(m_pProposals))
    if (proposal->m_kind == kind) return proposal;
  return nullptr;
}

bool CKGenArmKBRec::HasActiveProposal(int kind) {
  CKArmForsKBRec* proposal = GetProposal(kind);
  return proposal && proposal->m_active != 0;
}

// An inactive proposal gives an empty result, the same as an active one without numbers. For a run
// kind the entries (3, 4) and (1, 2) come out as 1-2, 3-4; for a single kind the entries 3 and 1
// come out as 1-1, 3-3, whatever their last numbers hold. Entries with the same first number keep
// their list order, and duplicates or overlaps are not merged.
std::vector<RcgProposalRange> CKGenArmKBRec::GetProposalSpans(int kind) {
  std::vector<RcgProposalRange> out;
  CKArmForsKBRec* proposal = GetProposal(kind);
  if (!proposal || !proposal->m_active) return out;
  const bool run = kind == RCG_PROPOSAL_BOTTOM_RUN || kind == RCG_PROPOSAL_TOP_EXTRA_RUN;
  for (CKArmFeltKBRec* number : TvxRecordsOf<CKArmFeltKBRec>(proposal->GetNumbers()))
    out.push_back({number->m_first, run ? number->m_last : number->m_first});
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// Copies the one row that CKGenArmKBInfo lays out. The proposal mode is in that row, but the
// proposals' ticks and numbers are not, so they stay behind.
std::unique_ptr<CTvxDataObject> CKGenArmKBRec::CreateClipboardData() {
  CKGenArmKBInfo info;
  info.AttachSource(this);
  return RcgRowsData(RCG_CF_GENERAL_REINFORCEMENT, {&info});
}

// Reads through the same layout as CreateClipboardData, so a change to the column mapping changes
// both directions. Data without this format is ignored silently; a payload that cannot be applied
// gives a message.
void CKGenArmKBRec::Paste(const CTvxDataObject& data) {
  std::string bytes;
  if (!RcgGetPayload(data, RCG_CF_GENERAL_REINFORCEMENT, bytes)) return;
  CKGenArmKBInfo info;
  info.AttachSource(this);
  if (!TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), info, TVX_PASTE_OVERWRITE))
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
}

// ---------------------------------------------------------------------------
// Layouts

void CKGenArmKBInfo::AttachSource(CTvxDataSource* source) {
  // The source may be the general record itself or another record of the beam. In the second case
  // the way goes from the run to its material and on to the first entry of the reinforcement data
  // list. If a step finds nothing, no source or columns are set.
  CTvxSpreadInfo::AttachSource(source);
  auto* record = DynamicDowncast<CTvxRecord>(source);
  auto* general = DynamicDowncast<CKGenArmKBRec>(source);
  if (!general && record)
    if (CStatBjelkTvxRec* run = BeamGetRunRecord(record))
      if (CTvxRecord* material = run->GetMaterial())
        if (CTvxRecordList* list = *material->GetListSlot(BET_LIST_REINFORCEMENT_DATA))
          general = list->GetCount() > 0 ? DynamicDowncast<CKGenArmKBRec>(list->GetRecord(0)) : nullptr;
  if (!general) return;
  SetMainSource(general);
  // View columns 0 to 5 match the record columns. Views 6 to 10 lie two further on, so view 6
  // shows record column 8 and view 10 shows 12. The last two views are set by name.
  for (int column = 0; column <= 5; ++column) SetColumn(column, column);
  for (int column = 6; column <= 10; ++column) SetColumn(column, column + 2);
  SetColumn(11, CKGenArmTvxRec::colCompressionBars);
  SetColumn(12, CKGenArmKBRec::colProposalMode);
}

namespace {
// Finds the general record the same way as CKGenArmKBInfo::AttachSource, then its proposal of the
// kind. Null means that some link is missing, and the layouts below then stay without a main
// source.
CKArmForsKBRec* ProposalOf(CTvxDataSource* source, int kind) {
  auto* general = DynamicDowncast<CKGenArmKBRec>(source);
  if (!general)
    if (auto* record = DynamicDowncast<CTvxRecord>(source))
      if (CStatBjelkTvxRec* run = BeamGetRunRecord(record))
        if (CTvxRecord* material = run->GetMaterial())
          if (CTvxRecordList* list = *material->GetListSlot(BET_LIST_REINFORCEMENT_DATA))
            general = list->GetCount() > 0 ? DynamicDowncast<CKGenArmKBRec>(list->GetRecord(0)) : nullptr;
  return general ? general->GetProposal(kind) : nullptr;
}
}  // namespace

void CKArmForsKBInfo::AttachSource(CTvxDataSource* source, int kind) {
  CTvxSpreadInfo::AttachSource(source);
  CKArmForsKBRec* proposal = ProposalOf(source, kind);
  if (!proposal) return;
  SetMainSource(proposal);
  SetColumn(0, CKArmForsKBRec::colActive);
}

// The main source is the list of numbers itself, not the proposal. The second column is set only
// for kinds 1 and 5, the same kinds for which GetProposalSpans reads the last number.
void CKArmFeltKBInfo::AttachSource(CTvxDataSource* source, int kind) {
  CTvxSpreadInfo::AttachSource(source);
  CKArmForsKBRec* proposal = ProposalOf(source, kind);
  if (!proposal || !proposal->GetNumbers()) return;
  SetMainSource(proposal->GetNumbers());
  SetColumn(0, CKArmFeltKBRec::colFirst);
  if (kind == RCG_PROPOSAL_BOTTOM_RUN || kind == RCG_PROPOSAL_TOP_EXTRA_RUN) SetColumn(1, CKArmFeltKBRec::colLast);
}
