/*
 * Implements the load side of the structural model: load cases with their loads, combinations with
 * their rows, and nodes with supports. Cases and combinations register with the run record when
 * they are attached and unregister when they are detached; results are kept in records found by
 * their owning case or combination. A case splits its loads at member ends and passes each piece
 * to end-force and section records, then moves member end actions into support reactions. A
 * combination resets its results and walks its rows, handing each one to the run record. The
 * methods that gather answers use 0 for failure, while the input checks use 0 for no error.
 */
#include "engine/statics/loads.h"

#include <cmath>

#include "engine/statics/matrix.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"

// The second argument names the direct base and has to agree with the class declaration, so a
// change of base class must be made in both places.
TVX_IMPLEMENT_SERIAL(CEnkLastTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnutLastTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CLastTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CEnkKombTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKombTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(COpplLKreftRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(COpplKKreftRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(COpplExtKreftRec, COpplKKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnuteOpplElem, CKnuteTvxElem, VERSIONABLE_SCHEMA | 510)

namespace {

// Makes a child list of a load record through the run record's factory.
CTvxRecordList* MakeList(CTvxRecord* owner, CTekKjoringRec* run, int listId) {
  // Without a run record the owner gets no child list and its list pointer stays null, which is
  // why the users of these lists test for null.
  CTvxRecordList* list = run ? run->CreateList(owner, listId) : nullptr;
  if (list) {
    list->SetOwned(true);
    owner->AddChild(list);
  }
  return list;
}

// Whether a detaching record should tell the run record: not while it is
// replaced by a record of another class, the document closes or undo runs.
bool ShouldUnregister(CTvxRecord* record, bool closing) {
  return !closing && !record->IsBeingReplaced() && TvxDocumentMode != TVX_MODE_CLOSING &&
         TvxDocumentMode != TVX_MODE_RESTORING;
}
}  // namespace

// ---------------------------------------------------------------------------
// Single loads and node loads

void CEnkLastTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  // The base describes its columns first. The column numbers come from the Column enum, and
  // version checks and pointer lookups elsewhere use the same numbers, so renumbering affects them
  // too.
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_type, colType, {.flags = TVX_CF_TYPE_SELECTOR});
  AddPtrCol(dx, &m_member, colMember, 0);
  AddIntCol(dx, &m_int2, colInt2, {});
  AddIntCol(dx, &m_int3, colInt3, {});
  AddFloatCol(dx, &m_x1, colX1, {});
  AddFloatCol(dx, &m_extent, colExtent, {});
  AddFloatCol(dx, &m_value1, colValue1, {});
  AddFloatCol(dx, &m_value2, colValue2, {});
  if (CTekKjoringRec* run = TekGetRunRecord(this)) run->SetColumnFormats(dx, TEK_LIST_LOADS);
}

// The member is identified by its index in the root member list, not in a list of the load case.
// Other columns go to the base.
CTvxRecord* CEnkLastTvxRec::ResolvePointer(int column, int storedIndex) {
  if (column == colMember) return TekResolveInRootList(this, TEK_LIST_MEMBERS, storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

// Records that are not loads are ignored, so replacing a load by something else copies nothing.
void CEnkLastTvxRec::CopyFrom(CTvxRecord* other) {
  if (auto* load = DynamicDowncast<CEnkLastTvxRec>(other)) CopyColumns(load, -1, false);
}

void CKnutLastTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_type, colType, {.flags = TVX_CF_TYPE_SELECTOR});
  AddPtrCol(dx, &m_node, colNode, 0);
  AddIntCol(dx, &m_int2, colInt2, {});
  AddIntCol(dx, &m_int3, colInt3, {});
  AddFloatCol(dx, &m_value, colValue, {});
}

// Works as for single loads, but the index counts in the root node list.
CTvxRecord* CKnutLastTvxRec::ResolvePointer(int column, int storedIndex) {
  if (column == colNode) return TekResolveInRootList(this, TEK_LIST_NODES, storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

// ---------------------------------------------------------------------------
// CLastTvxRec

CLastTvxRec::~CLastTvxRec() = default;

void CLastTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddPtrCol(dx, &m_combination, colCombination, 0);
  AddPtrCol(dx, &m_sourceCase, colSourceCase, 0);
  AddStringCol(dx, &m_name, colName, 0, 0, nullptr);
}

// A further child list needs an entry here and in both GetListSlot and GetListId, which translate
// between list id and member pointer in opposite directions. CreateRecord needs one too if the
// list holds a class of its own.
void CLastTvxRec::CreateChildLists() {
  CTvxRecord::CreateChildLists();
  CTekKjoringRec* run = TekGetRunRecord(this);
  m_pLoads = MakeList(this, run, TEK_LIST_LOADS);
  m_pPieces = MakeList(this, run, TEK_LIST_LOAD_PIECES);
  m_pNodeLoads = MakeList(this, run, TEK_LIST_NODE_LOADS);
}

CTvxRecord* CLastTvxRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  // The programs' cases make a class per load type; the base has one.
  if (list && list == m_pLoads) return new CEnkLastTvxRec;
  // The null test matters: before CreateChildLists, or without a run record, the member pointers
  // are null, and a null list would otherwise match the first of them.
  if (list && list == m_pNodeLoads) return new CKnutLastTvxRec;
  return CTvxRecord::CreateRecord(list, key, column);
}

CTvxRecordList** CLastTvxRec::GetListSlot(int listId) {
  switch (listId) {
    case TEK_LIST_LOADS: return &m_pLoads;
    case TEK_LIST_LOAD_PIECES: return &m_pPieces;
    case TEK_LIST_NODE_LOADS: return &m_pNodeLoads;
    default: return CTvxRecord::GetListSlot(listId);
  }
}

int CLastTvxRec::GetListId(CTvxRecordList* child) {
  if (child && child == m_pLoads) return TEK_LIST_LOADS;
  if (child && child == m_pPieces) return TEK_LIST_LOAD_PIECES;
  if (child && child == m_pNodeLoads) return TEK_LIST_NODE_LOADS;
  return CTvxRecord::GetListId(child);
}

// Both pointers refer to root lists of the model: the combination to list 119, the source case to
// list 117, the same list id that marks ordinary load cases.
CTvxRecord* CLastTvxRec::ResolvePointer(int column, int storedIndex) {
  if (column == colCombination) return TekResolveInRootList(this, TEK_LIST_COMBINATIONS, storedIndex);
  if (column == colSourceCase) return TekResolveInRootList(this, TEK_LIST_LOAD_CASES, storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

void CLastTvxRec::OnUpdate(bool restoring) {
  // Read before the base update, so the decision rests on the state at entry even if the base call
  // changes it.
  const bool replacing = IsBeingReplaced();
  CTvxRecord::OnUpdate(restoring);
  // A restored or replacing case is not registered again and keeps its two pointers. A case
  // without a parent list is not part of a model yet.
  if (restoring || replacing || !GetParentList()) return;
  if (CTekKjoringRec* run = TekGetRunRecord(this)) run->AddLoadCase(this, -1);
  // A newly attached case starts without a scratch combination and without a source case, even if
  // its columns were filled from another case. CopyLoadsOnSpan sets the source later.
  StorePtr(nullptr, colCombination);
  StorePtr(nullptr, colSourceCase);
}

// The run record is told before the base detaches the case, while the case can still be used to
// look the run record up.
void CLastTvxRec::OnDetach(bool closing) {
  if (ShouldUnregister(this, closing))
    if (CTekKjoringRec* run = TekGetRunRecord(this)) run->RemoveLoadCase(this, -1);
  CTvxRecord::OnDetach(closing);
}

CKombTvxRec* CLastTvxRec::GetCombination() { return DynamicDowncast<CKombTvxRec>(GetPtr(colCombination)); }

// A derived case can name its run record directly through GetRunRecord; the general lookup is used
// when that answers null, as the base version does.
CTekKjoringRec* CLastTvxRec::FindRunRecord() {
  CTekKjoringRec* run = GetRunRecord();
  return run ? run : TekGetRunRecord(this);
}

void CLastTvxRec::ClearSplitPieces() {
  if (m_pPieces) m_pPieces->RemoveAll(0, nullptr);
}

// Pieces of the previous load are removed first, so they cannot be returned for this one. The
// returned pointers refer to records in the shared piece list and are valid only until the next
// ClearSplitPieces or SplitLoad; callers must finish with one load before they split the next. If
// the split answers yes but leaves the list empty, the load itself is returned.
std::vector<CEnkLastTvxRec*> CLastTvxRec::SplitLoad(CEnkLastTvxRec* load, float length) {
  float firstPiece = 0.0f;
  ClearSplitPieces();
  if (load->SplitAtSpanEnd(length, firstPiece, 1) && m_pPieces && m_pPieces->GetCount() > 0)
    return TvxRecordsOf<CEnkLastTvxRec>(m_pPieces);
  return {load};
}

// Answers 1 only if each piece that was evaluated answered nonzero. Loads without a member and
// members without an end-force record for this case are passed over and do not count as failures.
int CLastTvxRec::ComputeFixedEndActions() {
  // The reset comes once, before the loop, because several loads or pieces can reach the same
  // end-force record. Resetting inside the loop would drop what earlier loads had put there.
  if (CTekKjoringRec* run = FindRunRecord()) run->ResetEndForces(this);
  int answer = 1;
  for (CEnkLastTvxRec* load : TvxRecordsOf<CEnkLastTvxRec>(m_pLoads)) {
    CStavTvxElem* member = load->GetMember();
    if (!member) continue;
    for (CEnkLastTvxRec* piece : SplitLoad(load, member->GetLength())) {
      // A piece acts on the member it lies on.
      CStavTvxElem* target = piece->GetMember() ? piece->GetMember() : member;
      // The record belongs to the target member, so support code and length are taken from that
      // member too, not from the one the whole load was entered on. The call stands before && so
      // that later pieces are still computed after a failure.
      if (CTvxEndKreftRec* endForces = target->FindEndForces(this))
        answer = piece->GetFixedEndActions(target->GetSupportCode(), target->GetLength(), endForces) && answer;
    }
    ClearSplitPieces();
  }
  return answer;
}

// Walks loads, then pieces, then the sections of the piece's own member. The caller chooses
// between values at the section and values at the support face; the walk is otherwise the same.
// Nothing is reset here, so a second call works on records that already hold the first call's
// results.
int CLastTvxRec::AddActionsAtSections(bool supportFace) {
  int answer = 1;
  for (CEnkLastTvxRec* load : TvxRecordsOf<CEnkLastTvxRec>(m_pLoads)) {
    CStavTvxElem* member = load->GetMember();
    if (!member) continue;
    for (CEnkLastTvxRec* piece : SplitLoad(load, member->GetLength())) {
      CStavTvxElem* target = piece->GetMember() ? piece->GetMember() : member;
      const int code = target->GetSupportCode();
      for (CTvxTverrElem* section : TvxEachOf<CTvxTverrElem>(target->GetSections())) {
        CTLastSnittRec* forces = section->FindLoadCaseRecord(this);
        if (!forces) continue;
        // The section's x belongs to the target member, which may differ from the load's member
        // when the load was split.
        const int one = supportFace ? piece->GetActionsAtSupportFace(code, 0.0f, section->GetX(), forces)
                                    : piece->GetActionsAt(code, 0.0f, section->GetX(), forces);
        // A zero sticks without stopping the work: answers of 1, 0 and 1 give 0, yet all three
        // sections have been treated.
        answer = one && answer;
      }
    }
    ClearSplitPieces();
  }
  return answer;
}

// The order counts: the section records are emptied, then the run record computes section forces,
// and only then are the loads on the member added. Resetting later would wipe out the earlier
// steps. Without a run record only the loads are added.
int CLastTvxRec::ComputeSectionActions() {
  if (CTekKjoringRec* run = FindRunRecord()) {
    run->ResetSectionForces(this);
    run->CalcSectionForces(this);
  }
  return AddActionsAtSections(false);
}

int CLastTvxRec::ComputeSupportFaceActions() { return AddActionsAtSections(true); }

// Takes row 0 of each member's end-force matrix to the start node and row 1 to the end node. It
// reads the matrices as they stand, so the end forces must have been computed first.
int CLastTvxRec::AddEndActionsToNodes() {
  CTekKjoringRec* run = FindRunRecord();
  if (!run) return 0;
  int answer = 1;
  for (CStavTvxElem* member : TvxRecordsOf<CStavTvxElem>(run->GetModelList(TEK_LIST_MEMBERS))) {
    CTvxEndKreftRec* endForces = member->FindEndForces(this);
    const CTvxMatrise* ends = endForces ? endForces->GetEndForceMatrix() : nullptr;
    // Both ends are needed, so a matrix with fewer than two rows is skipped along with members
    // that have no record or no matrix.
    if (!ends || ends->GetRows() < 2) continue;
    const int k = ends->GetColumns();
    auto* statics = DynamicDowncast<CStatikkStav>(member->GetStatikkObject());
    // The statics object may ask for a factor matrix of another size than the number of actions.
    // Without one the size is k, so 3 columns give a 3 by 3 matrix.
    const int size = statics ? statics->GetEndActionFactorSize(k) : k;
    CTvxMatrise factors(size, size);
    // Only the diagonal is set to 1, so the factors passed on form an identity matrix and scale
    // nothing.
    for (int i = 0; i < size; ++i) factors.Element(i, i) = 1.0;
    CKnuteTvxElem* nodes[2] = {member->GetStartNode(), member->GetEndNode()};
    for (int end = 0; end < 2; ++end) {
      // Nodes that are not support nodes, or have no reaction record for this case, are skipped
      // without affecting the answer.
      auto* support = DynamicDowncast<CKnuteOpplElem>(nodes[end]);
      COpplLKreftRec* reaction = support ? support->FindReactionRecord(this) : nullptr;
      if (!reaction) continue;
      CTvxMatrise row(1, k);
      for (int c = 0; c < k; ++c) row.Element(0, c) = ends->Element(end, c);
      answer = reaction->AddEndAction(k, row, factors) && answer;
    }
  }
  return answer;
}

// Fills the target case with copies of the loads and pieces that lie on one member. The target
// must be another case, because its loads are removed before those of this case are read.
void CLastTvxRec::CopyLoadsOnSpan(CStavTvxElem* member, CLastTvxRec* target) {
  if (!target || !target->m_pLoads) return;
  target->m_pLoads->RemoveAll(0, nullptr);
  for (CEnkLastTvxRec* load : TvxRecordsOf<CEnkLastTvxRec>(m_pLoads)) {
    CStavTvxElem* own = load->GetMember();
    // A load without a member is split with length 0. What counts is the member of each resulting
    // piece, so a load entered on a neighbouring member can still contribute a piece here.
    for (CEnkLastTvxRec* piece : SplitLoad(load, own ? own->GetLength() : 0.0f)) {
      if (piece->GetMember() != member) continue;
      // The target makes the record from the piece's type, so a derived case can choose a class to
      // match it.
      CTvxRecord* copy = target->CreateRecord(target->m_pLoads, piece->m_type, CEnkLastTvxRec::colType);
      if (!copy) continue;
      if (!target->m_pLoads->Append(copy, 0, nullptr)) continue;
      // The columns must be copied before ClearSplitPieces below, since the piece may be removed
      // there. The type is then set explicitly to that of the piece.
      copy->CopyColumns(piece, -1, false);
      if (auto* typed = DynamicDowncast<CEnkLastTvxRec>(copy)) typed->m_type = piece->m_type;
    }
    ClearSplitPieces();
  }
  target->StorePtr(this, colSourceCase);
}

// Stops at the first nonzero answer and returns it unchanged. Loads on members are checked before
// node loads, so an error in the former hides one in the latter.
int CLastTvxRec::CheckInput() {
  // The checks only read the loads: the lists are walked without a copy.
  for (CEnkLastTvxRec* load : TvxEachOf<CEnkLastTvxRec>(m_pLoads))
    if (int answer = load->CheckInput()) return answer;
  for (CKnutLastTvxRec* load : TvxEachOf<CKnutLastTvxRec>(m_pNodeLoads))
    if (int answer = load->CheckInput()) return answer;
  return 0;
}

// ---------------------------------------------------------------------------
// CEnkKombTvxRec

void CEnkKombTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddPtrCol(dx, &m_loadCase, colLoadCase, 0);
  AddFloatCol(dx, &m_gammaMax, colGammaMax, {});
  AddIntCol(dx, &m_kind, colKind, {});
  AddFloatCol(dx, &m_gammaMin, colGammaMin, {});
  AddFloatCol(dx, &m_psi, colPsi, {});
  if (CTekKjoringRec* run = TekGetRunRecord(this)) run->SetColumnFormats(dx, TEK_LIST_COMBINATION_ROWS);
}

CTvxRecord* CEnkKombTvxRec::ResolvePointer(int column, int storedIndex) {
  if (column == colLoadCase) return TekResolveInRootList(this, TEK_LIST_LOAD_CASES, storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

// The load case is tested first, so a row with no case and bad factors answers -1. Equal factors
// pass: minimum 1.0 with maximum 1.0 gives 0, while 1.2 with 1.0 gives -2.
int CEnkKombTvxRec::CheckRow() {
  if (!GetPtr(colLoadCase)) return -1;
  // A factor that is not a number contradicts every other.
  if (!std::isfinite(m_gammaMax) || !std::isfinite(m_gammaMin) || !std::isfinite(m_psi)) return -2;
  // A comparison with NaN is false, so this test alone would let such a factor through; the finite
  // test has to come before it.
  if (m_gammaMin > m_gammaMax) return -2;
  return 0;
}

// Existing flags are kept and the two limit flags added. With kindVariable as the last kind the
// column accepts 0 to 1, with kindVariableBySpan 0 to 2. Nothing happens if the kind column is not
// described.
void CEnkKombTvxRec::LimitKinds(CTvxDataExchange& dx, Kind lastKind) {
  CTvxColInfo* kind = dx.m_pInfo ? dx.m_pInfo->FindColumn(colKind) : nullptr;
  if (!kind) return;
  kind->SetFlags(static_cast<WORD>(kind->GetFlags() | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX));
  kind->SetIntProgramMin(kindPermanent);
  kind->SetIntProgramMax(lastKind);
}

// The two outputs are filled even when the row has no load case; only the returned pointer is null
// then.
CLastTvxRec* CEnkKombTvxRec::GetRowData(float& gammaMax, int& kind) {
  gammaMax = m_gammaMax;
  kind = m_kind;
  return DynamicDowncast<CLastTvxRec>(GetPtr(colLoadCase));
}

// Choosing a kind sets matching factors: permanent sets psi and gamma min to 1, both variable
// kinds set gamma min to 0 and leave psi alone. Pasted values skip this, so pasting a kind does
// not overwrite factors. Gamma max is never changed here.
bool CEnkKombTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (column == colKind && (code & TVX_SET_VALIDATE_AFTER) && !(code & TVX_SET_FROM_CLIPBOARD)) {
    if (m_kind == kindPermanent) {
      SetFloat(1.0f, TVX_SET_VALIDATE_AFTER, sender, colPsi);
      SetFloat(1.0f, TVX_SET_VALIDATE_AFTER, sender, colGammaMin);
    } else if (m_kind == kindVariable || m_kind == kindVariableBySpan) {
      SetFloat(0.0f, TVX_SET_VALIDATE_AFTER, sender, colGammaMin);
    }
    return true;
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

// Three ranges apply: a version 603 row gets both load flags, a 605 row only the one for absent
// columns, and rows from 607 on get neither but are refused if newer than the application's data
// version.
bool CEnkKombTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version < kFactorColumnsVersion) {
    // Columns 3 and 4 are absent; the kind read decides gamma min.
    loadFlags |= 0x2 | 0x4;
    return loadable;
  }
  if (version < kCompleteVersion) {
    loadFlags |= 0x2;  // columns may be absent
    return loadable;
  }
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  return loadable;
}

// Keeps reading in step with old files: below version 604 gamma min and psi are reported as not
// stored, so no value is expected for them.
bool CEnkKombTvxRec::IsColumnStored(int column) {
  if ((column == colGammaMin || column == colPsi) && GetFileVersion() < kFactorColumnsVersion) return false;
  return CTvxRecord::IsColumnStored(column);
}

void CEnkKombTvxRec::AfterColumnRead(int column, CArchive& ar) {
  CTvxRecord::AfterColumnRead(column, ar);
  // Old rows have no gamma min: a variable row then has none.
  if (column == colKind && GetFileVersion() < kFactorColumnsVersion &&
      (m_kind == kindVariable || m_kind == kindVariableBySpan))
    m_gammaMin = 0.0f;
}

// ---------------------------------------------------------------------------
// CKombTvxRec

CKombTvxRec::~CKombTvxRec() = default;

void CKombTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // The types the programs' combination forms offer: the beams' from -2 (no
  // type) to 3, the footings' up to 6 (GEO).
  AddIntCol(dx, &m_type, colType, {.flags = TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX, .min = -2, .max = 6});
  AddStringCol(dx, &m_name, colName, 0, 0, nullptr);
}

// The combination has one child list, its rows, made through the run record like the lists of a
// load case.
void CKombTvxRec::CreateChildLists() {
  CTvxRecord::CreateChildLists();
  m_pRows = MakeList(this, TekGetRunRecord(this), TEK_LIST_COMBINATION_ROWS);
}

CTvxRecord* CKombTvxRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pRows) return new CEnkKombTvxRec;
  return CTvxRecord::CreateRecord(list, key, column);
}

CTvxRecordList** CKombTvxRec::GetListSlot(int listId) {
  if (listId == TEK_LIST_COMBINATION_ROWS) return &m_pRows;
  return CTvxRecord::GetListSlot(listId);
}

int CKombTvxRec::GetListId(CTvxRecordList* child) {
  if (child && child == m_pRows) return TEK_LIST_COMBINATION_ROWS;
  return CTvxRecord::GetListId(child);
}

// Registers under the same conditions as a load case: attached to a list, and neither restored nor
// replacing another record.
void CKombTvxRec::OnUpdate(bool restoring) {
  const bool replacing = IsBeingReplaced();
  CTvxRecord::OnUpdate(restoring);
  if (restoring || replacing || !GetParentList()) return;
  if (CTekKjoringRec* run = TekGetRunRecord(this)) run->AddCombination(this, -1);
}

void CKombTvxRec::OnDetach(bool closing) {
  if (ShouldUnregister(this, closing))
    if (CTekKjoringRec* run = TekGetRunRecord(this)) run->RemoveCombination(this, -1);
  CTvxRecord::OnDetach(closing);
}

// Passes a type chosen in a form or pasted to the run record once. Types set by other means are
// not passed on from here.
bool CKombTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  if (column == colType && (code & TVX_SET_VALIDATE_AFTER) &&
      (code & (TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD)) && m_type != m_nPassedType) {
    // Noted before the call, so a notification raised during SetCombinationType with the same type
    // is not passed again. The initial -1 differs from the default type 0, so choosing 0 at first
    // is still passed.
    m_nPassedType = m_type;
    if (CTekKjoringRec* run = TekGetRunRecord(this)) run->SetCombinationType(this, m_type, -1);
  }
  return CTvxRecord::OnFieldChanged(value, code, sender, column);
}

void CKombTvxRec::Reset() {
  if (CTekKjoringRec* run = TekGetRunRecord(this)) run->ResetCombination(this, -1);
}

// This and the following forwarders answer 0 when no run record is found, which the superposition
// methods treat as failure.
int CKombTvxRec::AddCombinationScaled(CKombTvxRec* source, float factor, int argument) {
  CTekKjoringRec* run = TekGetRunRecord(this);
  return run ? run->AddCombinationScaled(this, source, factor, argument) : 0;
}

int CKombTvxRec::AddLoadCaseScaled(CLastTvxRec* source, int mode, float factor, int argument) {
  CTekKjoringRec* run = TekGetRunRecord(this);
  return run ? run->AddLoadCaseScaled(this, source, mode, factor, argument) : 0;
}

int CKombTvxRec::AddCombinationByRow(CKombTvxRec* source, CEnkKombTvxRec* row, int argument) {
  CTekKjoringRec* run = TekGetRunRecord(this);
  return run ? run->AddCombinationByRow(this, source, row, argument) : 0;
}

int CKombTvxRec::AddLoadCaseByRow(CLastTvxRec* source, CEnkKombTvxRec* row, int argument) {
  CTekKjoringRec* run = TekGetRunRecord(this);
  return run ? run->AddLoadCaseByRow(this, source, row, argument) : 0;
}

int CKombTvxRec::ForwardHook(int argument) {
  CTekKjoringRec* run = TekGetRunRecord(this);
  return run ? run->ProgramHook(this, argument) : 0;
}

int CKombTvxRec::ForwardHookEx(int a, int b, int c) {
  CTekKjoringRec* run = TekGetRunRecord(this);
  return run ? run->ProgramHookEx(this, a, b, c) : 0;
}

int CKombTvxRec::ForwardQuery() {
  CTekKjoringRec* run = TekGetRunRecord(this);
  return run ? run->ProgramQuery(this) : 0;
}

// Rebuilds the results from the rows, handing over the whole row so that the receiver can use its
// minimum, maximum and psi. A failing row ends the work at once: if the second of three fails, the
// first remains added and the third is not tried. No rows at all gives reset results and answer 1.
int CKombTvxRec::SuperposeByRows(int argument) {
  Reset();
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(m_pRows)) {
    float gammaMax = 0.0f;
    int kind = 0;
    // A by-span row uses the combination its load case points at. If the case has none, the row
    // falls back to the load case itself, as the other kinds do.
    CLastTvxRec* loadCase = row->GetRowData(gammaMax, kind);
    CKombTvxRec* perSpan =
        (kind == CEnkKombTvxRec::kindVariableBySpan && loadCase) ? loadCase->GetCombination() : nullptr;
    const int answer =
        perSpan ? AddCombinationByRow(perSpan, row, argument) : AddLoadCaseByRow(loadCase, row, argument);
    if (!answer) return 0;
  }
  return 1;
}

// Like SuperposeByRows, but each source gets the single factor gamma max; gamma min and psi are
// not passed. A variable row with 1.5 adds its case with mode 1 and factor 1.5, while a by-span
// combination gets the factor without a mode.
int CKombTvxRec::SuperposeScaled(int argument) {
  Reset();
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(m_pRows)) {
    float gammaMax = 0.0f;
    int kind = 0;
    CLastTvxRec* loadCase = row->GetRowData(gammaMax, kind);
    CKombTvxRec* perSpan =
        (kind == CEnkKombTvxRec::kindVariableBySpan && loadCase) ? loadCase->GetCombination() : nullptr;
    const int answer = perSpan ? AddCombinationScaled(perSpan, gammaMax, argument)
                               : AddLoadCaseScaled(loadCase, kind, gammaMax, argument);
    if (!answer) return 0;
  }
  return 1;
}

// Returns the first row's nonzero code, so -1 or -2 tells the kind of error but not which row
// caused it.
int CKombTvxRec::CheckInput() {
  for (CEnkKombTvxRec* row : TvxRecordsOf<CEnkKombTvxRec>(m_pRows))
    if (int answer = row->CheckRow()) return answer;
  return 0;
}

// ---------------------------------------------------------------------------
// CKnuteOpplElem

const std::vector<int>& CKnuteOpplElem::GetOwnListIds() const {
  // Names the node result lists as well as the three reaction lists, since this answer replaces
  // the base's. It is built once, so the returned reference stays valid.
  static const std::vector<int> ids{
      TEK_LIST_CASE_NODE_RESULTS, TEK_LIST_COMBINATION_NODE_RESULTS, TEK_LIST_NODE_EXTREMES,    TEK_LIST_STATICS_OBJECT,
      TEK_LIST_CASE_REACTIONS,    TEK_LIST_COMBINATION_REACTIONS,    TEK_LIST_REACTION_EXTREMES};
  return ids;
}

// Covers only the reaction lists; records of the node lists named above are made by the base.
CTvxRecord* CKnuteOpplElem::CreateOwnRecord(int listId) {
  switch (listId) {
    case TEK_LIST_CASE_REACTIONS: return new COpplLKreftRec;
    case TEK_LIST_COMBINATION_REACTIONS: return new COpplKKreftRec;
    case TEK_LIST_REACTION_EXTREMES: return new COpplExtKreftRec;
    default: return CKnuteTvxElem::CreateOwnRecord(listId);
  }
}

void CKnuteOpplElem::CreateChildLists() { CKnuteTvxElem::CreateChildLists(); }

void CKnuteOpplElem::OnUpdate(bool restoring) {
  CKnuteTvxElem::OnUpdate(restoring);
  // Two extreme records are wanted, position 0 for ULS and 1 for SLS. They are filled only in a
  // node attached to a model that has a load case list, restored nodes included.
  if (GetParentList() && TekGetRootList(this, TEK_LIST_LOAD_CASES)) FillList(TEK_LIST_REACTION_EXTREMES, 2);
}

// Reaction records are found by the case that owns them, not by position, so the order of the list
// does not matter here.
COpplLKreftRec* CKnuteOpplElem::FindReactionRecord(CLastTvxRec* loadCase) {
  return DynamicDowncast<COpplLKreftRec>(TekFindByOwner(GetList(TEK_LIST_CASE_REACTIONS), loadCase));
}

COpplKKreftRec* CKnuteOpplElem::FindCombinationReactionRecord(CKombTvxRec* combination) {
  return DynamicDowncast<COpplKKreftRec>(TekFindByOwner(GetList(TEK_LIST_COMBINATION_REACTIONS), combination));
}

// Node results and reactions must be added and removed together, with the same index, so each of
// these overrides calls the base and then does the same for the reaction list.
void CKnuteOpplElem::AddLoadCase(CLastTvxRec* loadCase, int index) {
  CKnuteTvxElem::AddLoadCase(loadCase, index);
  AddOwnedResult(TEK_LIST_CASE_REACTIONS, loadCase, index);
}

void CKnuteOpplElem::RemoveLoadCase(CLastTvxRec* loadCase, int index) {
  CKnuteTvxElem::RemoveLoadCase(loadCase, index);
  RemoveOwnedResult(TEK_LIST_CASE_REACTIONS, loadCase, index);
}

void CKnuteOpplElem::ClearLoadCases() {
  CKnuteTvxElem::ClearLoadCases();
  ClearList(TEK_LIST_CASE_REACTIONS);
}

void CKnuteOpplElem::AddCombination(CKombTvxRec* combination, int index) {
  CKnuteTvxElem::AddCombination(combination, index);
  AddOwnedResult(TEK_LIST_COMBINATION_REACTIONS, combination, index);
}

void CKnuteOpplElem::RemoveCombination(CKombTvxRec* combination, int index) {
  CKnuteTvxElem::RemoveCombination(combination, index);
  RemoveOwnedResult(TEK_LIST_COMBINATION_REACTIONS, combination, index);
}

void CKnuteOpplElem::ClearCombinations() {
  CKnuteTvxElem::ClearCombinations();
  ClearList(TEK_LIST_COMBINATION_REACTIONS);
}

// The node's own results are combined first, then the reactions. A missing target record answers 0
// although the base part has been done; a missing source record means nothing to add, and the
// base's answer stands.
int CKnuteOpplElem::AddCombinationScaled(CKombTvxRec* target, CKombTvxRec* source, float factor, int argument) {
  int answer = CKnuteTvxElem::AddCombinationScaled(target, source, factor, argument);
  COpplKKreftRec* to = FindCombinationReactionRecord(target);
  COpplKKreftRec* from = FindCombinationReactionRecord(source);
  if (!to) return 0;
  if (from) answer = to->AddCombinationScaled(from, factor) && answer;
  return answer;
}

int CKnuteOpplElem::AddLoadCaseScaled(CKombTvxRec* target, CLastTvxRec* source, int mode, float factor, int argument) {
  int answer = CKnuteTvxElem::AddLoadCaseScaled(target, source, mode, factor, argument);
  COpplKKreftRec* to = FindCombinationReactionRecord(target);
  COpplLKreftRec* from = FindReactionRecord(source);
  if (!to) return 0;
  if (from) answer = to->AddLoadCaseScaled(from, mode, factor) && answer;
  return answer;
}

int CKnuteOpplElem::AddCombinationByRow(CKombTvxRec* target, CKombTvxRec* source, CEnkKombTvxRec* row, int argument) {
  int answer = CKnuteTvxElem::AddCombinationByRow(target, source, row, argument);
  COpplKKreftRec* to = FindCombinationReactionRecord(target);
  COpplKKreftRec* from = FindCombinationReactionRecord(source);
  if (!to) return 0;
  if (from) answer = to->AddCombinationByRow(from, row) && answer;
  return answer;
}

// Looks up many cases in one call. The base fills its part of each output entry and this adds the
// reaction, so `out` must have room for `count` entries.
void CKnuteOpplElem::FindCaseRecords(CLastTvxRec* const* cases, size_t count, CaseRecords* out) {
  CKnuteTvxElem::FindCaseRecords(cases, count, out);
  TekFindEachInto(GetList(TEK_LIST_CASE_REACTIONS), cases, count, out, &CaseRecords::reaction);
}

void CKnuteOpplElem::FindCombinationRecords(CKombTvxRec* const* combinations, size_t count, CombinationRecords* out) {
  CKnuteTvxElem::FindCombinationRecords(combinations, count, out);
  TekFindEachInto(GetList(TEK_LIST_COMBINATION_REACTIONS), combinations, count, out, &CombinationRecords::reaction);
}

CKnuteTvxElem::CombinationRecords CKnuteOpplElem::FindExtremeRecords(int index) {
  CombinationRecords records = CKnuteTvxElem::FindExtremeRecords(index);
  CTvxRecordList* extremes = GetList(TEK_LIST_REACTION_EXTREMES);
  // An index outside the list leaves the reaction as the base returned it; AddCaseRecordsByRow and
  // FoldExtremeRecords both answer 0 for a null reaction.
  if (extremes && index >= 0 && index < extremes->GetCount())
    records.reaction = DynamicDowncast<COpplKKreftRec>(extremes->GetRecord(index));
  return records;
}

// Does the work of the by-row addition on records already looked up, with the same rule: no target
// reaction is a failure, no source reaction is not.
int CKnuteOpplElem::AddCaseRecordsByRow(const CombinationRecords& to, const CaseRecords& from, CEnkKombTvxRec* row) {
  int answer = CKnuteTvxElem::AddCaseRecordsByRow(to, from, row);
  if (!to.reaction) return 0;
  if (from.reaction) answer = to.reaction->AddLoadCaseByRow(from.reaction, row) && answer;
  return answer;
}

// The node's own extreme is folded whatever it answers; the reactions' fold
// gives the answer.
int CKnuteOpplElem::FoldExtremeRecords(const CombinationRecords& extreme, const CombinationRecords& combination) {
  CKnuteTvxElem::FoldExtremeRecords(extreme, combination);
  auto* target = DynamicDowncast<COpplExtKreftRec>(extreme.reaction);
  // The extreme must be of the extreme class, since only that has UpdateExtreme; a plain
  // combination reaction record in its place answers 0.
  if (!target || !combination.reaction) return 0;
  return target->UpdateExtreme(combination.reaction);
}

// Affects only the reactions of this one case; a case without a record here is passed over.
void CKnuteOpplElem::ResetLoadCaseReactions(CLastTvxRec* loadCase) {
  if (COpplLKreftRec* record = FindReactionRecord(loadCase)) record->Reset();
}
