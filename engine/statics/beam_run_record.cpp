/*
 * Holds the beam run as a tree of owned lists, decides which record type each list gets, and keeps
 * spans and support nodes together as one chain. A span or node that is inserted or removed brings
 * its counterpart with it; a guard counter stops that second change from starting another round,
 * and the node positions are then summed again from the span lengths. The printout choices follow
 * spans and combinations by position, so they depend on being told of each change. The run also
 * passes self-weight updates and deletions on to its lists, and makes the national annex object
 * follow its column.
 */
#include "engine/statics/beam_run_record.h"

#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"

#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_archive.h"
#include "framework/records/undo.h"
#include "platform/core/resources.h"
#include "platform/core/services.h"

TVX_IMPLEMENT_SERIAL(CStaBjeBerRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CFeltValgRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKombValgRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStaBjeUtsRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CStatBjelkTvxRec, CTekKjoringRec, VERSIONABLE_SCHEMA | 510)

namespace {

// String ids of the standard's names and of the section kind.
constexpr UINT kStandardNorwegian = 27013;
constexpr UINT kStandardRecommended = 5196;
constexpr UINT kSectionKindGeneral = 1900;

// The table is a local static, so it exists from its first use whatever order the program's
// globals are built in. It starts filled with 0, which is therefore the answer for a format whose
// id has not been set.
std::array<UINT, BEAM_CF_COUNT>& FormatIds() {
  static std::array<UINT, BEAM_CF_COUNT> ids{};
  return ids;
}

// Redefines a numeric descriptor in place.
void RedefineFloat(CTvxDataExchange& dx, int id, WORD flags, const char* format, float def, float min, float userMin,
                   float userMax) {
  auto* col = DynamicDowncast<CTvxFloatColInfo>(dx.m_pInfo->FindColumn(id));
  if (!col) return;
  col->SetFlags(flags);
  col->SetFormat(format, "%f");
  col->SetFloatDefault(def);
  col->SetFloatProgramMin(min);
  col->SetFloatUserMin(userMin);
  col->SetFloatUserMax(userMax);
}

// The flags are set outright here and not added to the ones the column had. A column that is not
// found is passed over, so callers need no test of their own.
void RedefineIntDefault(CTvxDataExchange& dx, int id, int def) {
  CTvxColInfo* col = dx.m_pInfo->FindColumn(id);
  if (!col) return;
  col->SetFlags(TVX_CF_DEFAULT);
  col->SetIntDefault(def);
}

}  // namespace

// A new clipboard format needs a name here as well as a larger BEAM_CF_COUNT: std::array fills the
// places without an initializer with null pointers, and the compiler accepts that silently.
const std::array<const char*, BEAM_CF_COUNT>& BeamClipboardFormatNames() {
  static const std::array<const char*, BEAM_CF_COUNT> names{
      "HVNW RoriRuzez Materialdata",
      "HVNW RoriRuzez Hovedgeometri",
      "HVNW RoriRuzez Alle Tverrsnittsgeometrier",
      "HVNW RoriRuzez En Tverrsnittsgeometri",
      "HVNW RoriRuzez Alle Søylegeometrier",
      "HVNW RoriRuzez En Søylegeometri",
      "HVNW RoriRuzez Alle Lasttilfeller",
      "HVNW RoriRuzez Et Lasttilfelle",
      "HVNW-EU RoriRuzez Alle Kombinasjoner",
      "HVNW-EU RoriRuzez En Kombinasjon",
  };
  return names;
}

void BeamSetClipboardFormatId(int format, UINT id) {
  if (format >= 0 && format < BEAM_CF_COUNT) FormatIds()[format] = id;
}

// An index outside the table gives 0, the same answer as a format that has no id yet, so a caller
// cannot tell the two apart.
UINT BeamGetClipboardFormatId(int format) { return format >= 0 && format < BEAM_CF_COUNT ? FormatIds()[format] : 0; }

// ---------------------------------------------------------------------------
// CStaBjeBerRec

void CStaBjeBerRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // Choosing what to calculate leaves the calculation state alone.
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  // The last argument is the default value, so a new request asks for both the statics and the
  // deflections.
  AddBoolCol(dx, &m_statics, colStatics, TVX_CF_DEFAULT, 0, 1);
  AddBoolCol(dx, &m_deflections, colDeflections, TVX_CF_DEFAULT, 0, 1);
}

// ---------------------------------------------------------------------------
// Printout choices

namespace {

// The owner gets the list as a child, and the caller must put the returned pointer in its own
// slot: GetListId and CreateRecord recognise a list by comparing it with that slot.
CTvxRecordList* MakeOwnedList(CTvxRecord* owner) {
  auto* list = new CTvxRecordList;
  list->SetOwned(true);
  owner->AddChild(list);
  return list;
}

// Appends a span choice with the tick, or inserts it before the index.
void AddSpanChoice(CTvxRecordList* choices, int index, bool ticked) {
  if (!choices) return;
  // With 3 choices, index 1 inserts before the second one, while -1 and 3 both append. No record
  // is passed in; the list makes one, and its type comes from the CreateRecord of the record that
  // owns the list.
  TvxPosition pos = index < 0 || index >= choices->GetCount() ? choices->Append(nullptr, 0, nullptr)
                                                              : choices->InsertBeforeIndex(index, nullptr, 0, nullptr);
  if (pos) CTvxRecordList::GetAt(pos)->StoreBool(ticked ? 1 : 0, CFeltValgRec::colPrint);
}

void RemoveSpanChoice(CTvxRecordList* choices, int index) {
  // An index without a choice is ignored, so a choice list shorter than the span list does no harm
  // here.
  if (choices && index >= 0 && index < choices->GetCount()) choices->RemoveIndex(index, 0, nullptr);
}

// Whether the document is being read from (or written as) a file of a
// version before the combination choices.
bool ReadingOldFile(CTvxDataSource* source) {
  // The version alone does not decide. The document must also be opening, or an older-format scope
  // must be active, so that ordinary editing of a document that came from an old file is not taken
  // for reading one.
  return (TvxDocumentMode == TVX_MODE_OPENING || CTvxOlderFormatScope::IsActive()) &&
         source->GetFileVersion() <= CKombValgRec::kOldVersion;
}

}  // namespace

void CFeltValgRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  // A choice starts unticked; AddSpanChoice stores the wanted tick right after the record is made.
  AddBoolCol(dx, &m_print, colPrint, TVX_CF_DEFAULT, 0, 0);
}

// Entry i belongs to choice i, and so to span i as long as the span hooks have kept the lists in
// step. A missing list gives an empty vector, so callers must check the size before they index it.
std::vector<bool> BeamTickedSpans(CTvxRecordList* spanChoices) {
  std::vector<bool> ticked;
  if (!spanChoices) return ticked;
  for (CTvxRecord* choice : spanChoices->GetRecords()) ticked.push_back(choice->GetInt(CFeltValgRec::colPrint) != 0);
  return ticked;
}

// ---------------------------------------------------------------------------
// CKombValgRec

CKombValgRec::~CKombValgRec() = default;

void CKombValgRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  AddPtrCol(dx, &m_combination, colCombination, 0);
  // The options are laid on consecutive column ids, option 0 on colSummary and option 4 on
  // colSummary + 4. Putting another id in between would bind an option to the wrong column.
  for (int i = 0; i < 5; ++i) AddBoolCol(dx, &m_options[i], colSummary + i, TVX_CF_DEFAULT, 0, 0);
}

void CKombValgRec::CreateChildLists() {
  CTvxRecord::CreateChildLists();
  m_pSpanChoices = MakeOwnedList(this);
}

CTvxRecord* CKombValgRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  // Testing the list first keeps a call without a list from matching a slot that is itself null;
  // such a call goes on to the base class.
  if (list && list == m_pSpanChoices) return new CFeltValgRec;
  return CTvxRecord::CreateRecord(list, key, column);
}

CTvxRecordList** CKombValgRec::GetListSlot(int listId) {
  return listId == listSpanChoices ? &m_pSpanChoices : CTvxRecord::GetListSlot(listId);
}

int CKombValgRec::GetListId(CTvxRecordList* child) {
  return child && child == m_pSpanChoices ? int(listSpanChoices) : CTvxRecord::GetListId(child);
}

// A stored choice names its combination by index, and this turns the index into a pointer by
// looking in the combination list of the root record.
CTvxRecord* CKombValgRec::ResolvePointer(int column, int storedIndex) {
  if (column != colCombination) return CTvxRecord::ResolvePointer(column, storedIndex);
  return TekResolveInRootList(this, TEK_LIST_COMBINATIONS, storedIndex);
}

bool CKombValgRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  // Whether the file can be loaded is still the base class's answer. The old version only adds a
  // load flag and is remembered in m_bOldFile, because OnUpdate later has to make the span choices
  // that such a file does not bring.
  if (ReadingOldFile(this)) {
    loadFlags |= 0x8;
    m_bOldFile = true;
    return loadable;
  }
  return loadable;
}

void CKombValgRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  // A new choice is filled here, and so is one restored from an old file; a choice restored from a
  // newer file keeps the span choices it was stored with. The mark is cleared afterwards, so a
  // later restore is not taken for an old file again.
  if (!restoring || m_bOldFile) FillSpanChoices();
  m_bOldFile = false;
}

CKombTvxRec* CKombValgRec::GetCombination() { return DynamicDowncast<CKombTvxRec>(GetPtr(colCombination)); }

void CKombValgRec::FillSpanChoices() {
  // Choices are only added at the end, unticked, until there are as many as spans: with 1 choice
  // and 3 spans, 2 are added. Existing ticks stay, and surplus choices are not removed. Without a
  // run as root record nothing happens.
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(GetRootRecord());
  if (!run || !run->GetSpans() || !m_pSpanChoices) return;
  while (m_pSpanChoices->GetCount() < run->GetSpans()->GetCount()) AddSpanChoice(m_pSpanChoices, -1, false);
}

// ---------------------------------------------------------------------------
// CStaBjeUtsRec

CStaBjeUtsRec::~CStaBjeUtsRec() = default;

void CStaBjeUtsRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // Choosing what to print leaves the calculation state alone.
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  // The defaults are indexed by column id, so a new column needs its default at the same position
  // in this array. The entry at colStoredCombination is not read, since that column holds a
  // pointer.
  static constexpr int kDefaults[kColumnCount] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1};
  for (int column = 0; column < kColumnCount; ++column) {
    if (column == colStoredCombination)
      AddPtrCol(dx, &m_storedCombination, column, 0);
    else
      AddBoolCol(dx, &m_options[column], column, TVX_CF_DEFAULT, 0, kDefaults[column]);
  }
}

void CStaBjeUtsRec::CreateChildLists() {
  CTvxRecord::CreateChildLists();
  m_pSpanChoices = MakeOwnedList(this);
  m_pCombinationChoices = MakeOwnedList(this);
}

CTvxRecord* CStaBjeUtsRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == m_pSpanChoices) return new CFeltValgRec;
  if (list && list == m_pCombinationChoices) return new CKombValgRec;
  return CTvxRecord::CreateRecord(list, key, column);
}

CTvxRecordList** CStaBjeUtsRec::GetListSlot(int listId) {
  if (listId == listSpanChoices) return &m_pSpanChoices;
  if (listId == listCombinationChoices) return &m_pCombinationChoices;
  return CTvxRecord::GetListSlot(listId);
}

// This is the inverse of GetListSlot. A list added to one must be added to the other, and to
// CreateRecord, or the records in it will be made by the base class.
int CStaBjeUtsRec::GetListId(CTvxRecordList* child) {
  if (child && child == m_pSpanChoices) return listSpanChoices;
  if (child && child == m_pCombinationChoices) return listCombinationChoices;
  return CTvxRecord::GetListId(child);
}

CTvxRecord* CStaBjeUtsRec::ResolvePointer(int column, int storedIndex) {
  if (column != colStoredCombination) return CTvxRecord::ResolvePointer(column, storedIndex);
  return TekResolveInRootList(this, TEK_LIST_COMBINATIONS, storedIndex);
}

bool CStaBjeUtsRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  // An old file has no combination choices. The mark set here makes OnUpdate build them from the
  // run's combinations once the file is in.
  if (ReadingOldFile(this)) {
    loadFlags |= 0x18;
    m_bOldFile = true;
  }
  return loadable;
}

bool CStaBjeUtsRec::IsListStored(CTvxRecordList* child) {
  // The list is left out both when an old file is read and when one is written. Otherwise reading
  // would look for data that is not there, and writing would put in a list that the old format
  // does not know.
  if (child && child == m_pCombinationChoices && ReadingOldFile(this)) return false;
  return CTvxRecord::IsListStored(child);
}

void CStaBjeUtsRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  if (!m_bOldFile) return;
  // The mark is cleared before the early returns below, so the choices are made at most once per
  // load. If choices already exist none are added, which prevents duplicates; otherwise they are
  // appended in the order of the combinations.
  m_bOldFile = false;
  CStatBjelkTvxRec* run = CStatBjelkTvxRec::FromObject(GetRootRecord());
  if (!run || !run->GetCombinations() || !m_pCombinationChoices || m_pCombinationChoices->GetCount() > 0) return;
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(run->GetCombinations()))
    AddCombinationChoice(combination, -1);
}

int CStaBjeUtsRec::OnSpanAppended(CStavTvxElem*) {
  // A span choice holds nothing but its tick, so its position is its only tie to a span. Each span
  // that is appended, inserted or removed must therefore be reported here, or the ticks after it
  // will apply to the wrong spans.
  AddSpanChoice(m_pSpanChoices, -1, true);
  if (m_pCombinationChoices)
    for (CKombValgRec* choice : TvxRecordsOf<CKombValgRec>(m_pCombinationChoices))
      AddSpanChoice(choice->GetSpanChoices(), -1, false);
  return 1;
}

int CStaBjeUtsRec::OnSpanInserted(CStavTvxElem*, int index) {
  AddSpanChoice(m_pSpanChoices, index, true);
  if (m_pCombinationChoices)
    for (CKombValgRec* choice : TvxRecordsOf<CKombValgRec>(m_pCombinationChoices))
      AddSpanChoice(choice->GetSpanChoices(), index, true);
  return 1;
}

int CStaBjeUtsRec::OnSpanRemoved(int index) {
  // The same index is dropped from the common list and from the list of each combination choice,
  // so that all of them still match the span list.
  RemoveSpanChoice(m_pSpanChoices, index);
  if (m_pCombinationChoices)
    for (CKombValgRec* choice : TvxRecordsOf<CKombValgRec>(m_pCombinationChoices))
      RemoveSpanChoice(choice->GetSpanChoices(), index);
  return 1;
}

void CStaBjeUtsRec::AddCombinationChoice(CKombTvxRec* combination, int index) {
  if (!m_pCombinationChoices) return;
  // A negative index appends. Otherwise the choice takes the combination's own index, which keeps
  // both lists in the same order; RemoveCombinationChoice relies on that when it is given only an
  // index.
  TvxPosition pos = index < 0 ? m_pCombinationChoices->Append(nullptr, 0, nullptr)
                              : m_pCombinationChoices->InsertBeforeIndex(index, nullptr, 0, nullptr);
  auto* choice = pos ? DynamicDowncast<CKombValgRec>(CTvxRecordList::GetAt(pos)) : nullptr;
  if (!choice) return;
  choice->StorePtr(combination, CKombValgRec::colCombination);
  // A choice added while a file is read counts as restored, and a restored
  // choice keeps the span choices it has: this one has none yet.
  choice->FillSpanChoices();
}

void CStaBjeUtsRec::RemoveCombinationChoice(CKombTvxRec* combination, int index) {
  if (!m_pCombinationChoices) return;
  // A given combination is looked up by its pointer and the index is then not used, not even when
  // no choice is found. The index counts only when there is no combination to look for.
  if (combination) {
    TvxPosition pos = nullptr;
    if (m_pCombinationChoices->FindRecordByPtr(CKombValgRec::colCombination, combination, pos) && pos)
      m_pCombinationChoices->RemoveAtPosition(pos, 0, nullptr);
  } else if (index >= 0 && index < m_pCombinationChoices->GetCount()) {
    m_pCombinationChoices->RemoveIndex(index, 0, nullptr);
  }
}

void CStaBjeUtsRec::ClearCombinationChoices() {
  if (m_pCombinationChoices) m_pCombinationChoices->RemoveAll(0, nullptr);
}

CKombValgRec* CStaBjeUtsRec::FindCombinationChoice(CKombTvxRec* combination) {
  // The test for a null combination matters: searching for null could otherwise find a choice
  // whose pointer has not been set.
  if (!m_pCombinationChoices || !combination) return nullptr;
  TvxPosition pos = m_pCombinationChoices->FindFirstByPtr(CKombValgRec::colCombination, combination);
  return pos ? DynamicDowncast<CKombValgRec>(CTvxRecordList::GetAt(pos)) : nullptr;
}

bool CStaBjeUtsRec::HasCombinationFigures(int i) {
  // The argument is a position in the choice list, which matches the combination list only while
  // both have the same order. Either kind of curve is enough for a yes.
  auto* choice = m_pCombinationChoices ? DynamicDowncast<CKombValgRec>(m_pCombinationChoices->GetRecord(i)) : nullptr;
  return choice && (choice->GetInt(CKombValgRec::colForceCurves) || choice->GetInt(CKombValgRec::colDeflectionCurves));
}

// ---------------------------------------------------------------------------
// CStatBjelkTvxRec: records and lists

CStatBjelkTvxRec::CStatBjelkTvxRec() { SetNationalAnnexObject(m_annex); }

CStatBjelkTvxRec::~CStatBjelkTvxRec() = default;

void CStatBjelkTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTekKjoringRec::DescribeColumns(dx);
  AddIntCol(dx, &m_modelType, colModelType, {.flags = TVX_CF_TYPE_SELECTOR});
  AddIntCol(dx, &m_setting, colSetting, {.flags = 0x1F, .initial = 3, .min = 1, .max = 4, .userMin = 1, .userMax = 4});
  AddIntCol(dx, &m_annex, colNationalAnnex, {.flags = TVX_CF_DEFAULT, .initial = TEK_ANNEX_NORWEGIAN});
}

void CStatBjelkTvxRec::CreateChildLists() {
  CTekKjoringRec::CreateChildLists();
  // Each id here also needs a case in GetListSlot, CreateList and CreateRecord and a place in
  // GetListId. Without a case in GetListSlot, the new list would be written to whatever slot the
  // base class returns.
  const int ids[] = {TEK_LIST_CALC_REQUEST,
                     TEK_LIST_OUTPUT_CONTENTS,
                     TEK_LIST_MATERIALS,
                     TEK_LIST_GEOMETRIES,
                     TEK_LIST_MEMBERS,
                     TEK_LIST_NODES,
                     TEK_LIST_COLUMN_SUPPORTS,
                     TEK_LIST_LOAD_CASES,
                     TEK_LIST_COMBINATIONS,
                     TEK_LIST_SCRATCH_LOAD_CASES,
                     TEK_LIST_SCRATCH_COMBINATIONS};
  for (int id : ids) {
    CTvxRecordList* list = CreateList(this, id);
    if (!list) continue;
    list->SetOwned(true);
    *GetListSlot(id) = list;
    // The slot is filled before the list becomes a child, so GetListId can name the list from the
    // moment it is in the tree.
    AddChild(list);
  }
}

CTvxRecordList** CStatBjelkTvxRec::GetListSlot(int listId) {
  switch (listId) {
    case TEK_LIST_CALC_REQUEST: return &m_pCalcRequest;
    case TEK_LIST_OUTPUT_CONTENTS: return &m_pPrintout;
    case TEK_LIST_MATERIALS: return &m_pMaterials;
    case TEK_LIST_GEOMETRIES: return &m_pGeometries;
    case TEK_LIST_MEMBERS: return &m_pSpans;
    case TEK_LIST_NODES: return &m_pNodes;
    case TEK_LIST_COLUMN_SUPPORTS: return &m_pColumns;
    case TEK_LIST_LOAD_CASES: return &m_pLoadCases;
    case TEK_LIST_COMBINATIONS: return &m_pCombinations;
    case TEK_LIST_SCRATCH_LOAD_CASES: return &m_pScratchCases;
    case TEK_LIST_SCRATCH_COMBINATIONS: return &m_pScratchCombinations;
    default: return CTekKjoringRec::GetListSlot(listId);
  }
}

int CStatBjelkTvxRec::GetListId(CTvxRecordList* child) {
  // A null child skips the comparison, since it would otherwise match the first slot that has no
  // list.
  if (child)
    for (int id : {TEK_LIST_CALC_REQUEST, TEK_LIST_OUTPUT_CONTENTS, TEK_LIST_MATERIALS, TEK_LIST_GEOMETRIES,
                   TEK_LIST_MEMBERS, TEK_LIST_NODES, TEK_LIST_COLUMN_SUPPORTS, TEK_LIST_LOAD_CASES,
                   TEK_LIST_COMBINATIONS, TEK_LIST_SCRATCH_LOAD_CASES, TEK_LIST_SCRATCH_COMBINATIONS})
      if (*GetListSlot(id) == child) return id;
  return CTekKjoringRec::GetListId(child);
}

CTvxRecord* CStatBjelkTvxRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  // The record type follows from the slot the list sits in, so a list must be in its slot before
  // records are appended to it. A null list becomes 0 and is left to the base class.
  switch (list ? GetListId(list) : 0) {
    case TEK_LIST_CALC_REQUEST: return new CStaBjeBerRec;
    case TEK_LIST_OUTPUT_CONTENTS: return new CStaBjeUtsRec;
    case TEK_LIST_MATERIALS: return new CGenMatKBRec;
    case TEK_LIST_GEOMETRIES: return new CTGeomKBRec;
    case TEK_LIST_MEMBERS: return new CStavTvxElem;
    case TEK_LIST_NODES: return new CKnuteOpplKBElem;
    case TEK_LIST_COLUMN_SUPPORTS: return new CSoylOpplTvxElem;
    case TEK_LIST_LOAD_CASES:
    // Scratch load cases and combinations use the same record types as the real ones, although
    // CreateList gives them plain lists.
    case TEK_LIST_SCRATCH_LOAD_CASES: return new CLastKBRec;
    case TEK_LIST_COMBINATIONS:
    case TEK_LIST_SCRATCH_COMBINATIONS: return new CKombKBRec;
    default: return CTekKjoringRec::CreateRecord(list, key, column);
  }
}

CTvxRecordList* CStatBjelkTvxRec::CreateList(CTvxRecord*, int listId) {
  // The id alone decides; the owner is not looked at. The ids cover more than the run's own
  // children: lists for loads, combination rows and reactions are made here too. An unknown id
  // gives null, which CreateChildLists skips.
  switch (listId) {
    case TEK_LIST_MEMBERS: return new CStavKBList;
    case TEK_LIST_GEOMETRIES: return new CTverrGeomKBList;
    case TEK_LIST_NODES: return new CKnuteOpplKBList;
    case TEK_LIST_COLUMN_SUPPORTS: return new CSoyleGeomKBList;
    case TEK_LIST_LOAD_CASES: return new CLasterKBList;
    case TEK_LIST_LOADS:
    case TEK_LIST_LOAD_PIECES: return new CEnkLastKBList;
    case TEK_LIST_COMBINATIONS: return new CKombinasjonerKBList;
    case TEK_LIST_MATERIALS:
    case TEK_LIST_CALC_REQUEST:
    case TEK_LIST_OUTPUT_CONTENTS:
    case 1213:
    case 1214:
    case TEK_LIST_SCRATCH_LOAD_CASES:
    case TEK_LIST_SCRATCH_COMBINATIONS:
    case TEK_LIST_COMBINATION_ROWS:
    case TEK_LIST_CASE_REACTIONS:
    case TEK_LIST_COMBINATION_REACTIONS:
    case TEK_LIST_REACTION_EXTREMES:
    case TEK_LIST_CASE_NODE_RESULTS:
    case TEK_LIST_COMBINATION_NODE_RESULTS:
    case TEK_LIST_NODE_EXTREMES: return new CTvxRecordList;
    default: return nullptr;
  }
}

CAppAdministrator* CStatBjelkTvxRec::CreateAdministrator(int elementListId) {
  if (elementListId == TEK_LIST_MEMBERS) return new CAppAdmKBStav;
  if (elementListId == TEK_LIST_SECTIONS) return new CAppAdmKBTverr;
  return nullptr;
}

bool CStatBjelkTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  // The base class is asked first in either case, because it may also set load flags. Up to
  // kAllColumnsVersion its answer stands and absent columns are tolerated; after that the file
  // must also be no newer than the data version of this program.
  const bool loadable = CTekKjoringRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version <= kAllColumnsVersion) {
    loadFlags |= 0x2;  // columns may be absent
    return loadable;
  }
  return version <= TvxDocumentApp().GetDataVersion() && loadable;
}

bool CStatBjelkTvxRec::IsColumnStored(int column) {
  // Files from before kSettingVersion do not contain this column. Saying so keeps the columns that
  // follow it from being read one place off.
  if (column == colSetting && GetFileVersion() < kSettingVersion) return false;
  return CTekKjoringRec::IsColumnStored(column);
}

// ---------------------------------------------------------------------------
// Column formats of child records

void CStatBjelkTvxRec::SetColumnFormats(CTvxDataExchange& dx, int recordType) {
  ApplyColumnFormats(nullptr, dx, recordType);
}

void CStatBjelkTvxRec::ApplyColumnFormats(CTvxRecord*, CTvxDataExchange& dx, int recordType) {
  constexpr WORD k27 = 27, k26 = 26, k25 = 25, k24 = 24;
  switch (recordType) {
    case TEK_LIST_GEOMETRIES:
      if (CTvxColInfo* name = dx.m_pInfo->FindColumn(CTGeomTvxRec::colName)) {
        name->SetFlags(TVX_CF_DEFAULT);
        name->SetStringDefault(TvxLoadString(IDS_BEAM_SECTION_NAME_DEFAULT));
      }
      // A 300 x 600 mm rectangle.
      RedefineFloat(dx, CTGeomKBRec::colArea, k27, "%.2e", 180000.0f, 100.0f, 100.0f, 100000000.0f);
      // The default is b h^3 / 12 = 300 x 600^3 / 12 = 5.4e9 mm4, and the area above is 300 x 600
      // = 180000 mm2. The two describe the same rectangle and must be changed together.
      RedefineFloat(dx, CTGeomKBRec::colSecondMoment, k27, "%.2e", 5400000000.0f, 100.0f, 100.0f, 1e15f);
      break;
    case TEK_LIST_LOADS:
      RedefineFloat(dx, CEnkLastTvxRec::colX1, k26, "%.0f", 0, 0, 0, 99000);
      RedefineFloat(dx, CEnkLastTvxRec::colExtent, k26, "%.0f", 0, 0, 0, 99000);
      // Load values may have either sign, from -9000 to 9000, whereas the position and extent
      // above start at 0.
      RedefineFloat(dx, CEnkLastTvxRec::colValue1, k24, "%.1f", 0, 0, -9000, 9000);
      RedefineFloat(dx, CEnkLastTvxRec::colValue2, k24, "%.1f", 0, 0, -9000, 9000);
      RedefineIntDefault(dx, CEnkLastTvxRec::colInt2, 1);
      RedefineIntDefault(dx, CEnkLastTvxRec::colInt3, 1);
      // The four kinds of load the load table offers (uniform, point, moment,
      // trapezoid).
      if (CTvxColInfo* kind = dx.m_pInfo->FindColumn(CEnkLastTvxRec::colType)) {
        // The new flags are added to the ones the column already has, so its other properties
        // survive. Both limits are included, so 0 to 3 gives the four kinds.
        kind->SetFlags(static_cast<WORD>(kind->GetFlags() | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX));
        kind->SetIntProgramMin(0);
        kind->SetIntProgramMax(3);
      }
      break;
    case TEK_LIST_COMBINATION_ROWS:
      // Described with their user limits, so that the input check holds a
      // file's factor to what the form takes many times over: a factor of
      // 1e15 made the design's section forces pass every bound.
      RedefineFloat(dx, CEnkKombTvxRec::colGammaMax, k25, "%.2f", 1.0f, 0, -3, 3);
      RedefineFloat(dx, CEnkKombTvxRec::colGammaMin, k25, "%.2f", 1.0f, 0, -3, 3);
      RedefineFloat(dx, CEnkKombTvxRec::colPsi, k25, "%.2f", 1.0f, 0, -1, 1);
      for (int column : {CEnkKombTvxRec::colGammaMax, CEnkKombTvxRec::colGammaMin, CEnkKombTvxRec::colPsi})
        TvxKeepDescribedFloatLimits(dx.m_pInfo->FindColumn(column));
      // The combination table offers each of the three kinds.
      CEnkKombTvxRec::LimitKinds(dx, CEnkKombTvxRec::kindVariableBySpan);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Model type, annex and standard

void CStatBjelkTvxRec::SetModelType(int type) {
  // Setting the type is more than a change of column: the calculation request, the printout
  // contents and the material are each replaced by one fresh record, so what the user chose in
  // them is lost. Spans, sections and loads are not touched.
  SetInt(type, TVX_SET_VALIDATE_AFTER, nullptr, colModelType);
  for (CTvxRecordList* list : {m_pCalcRequest, m_pPrintout}) {
    if (!list) continue;
    list->RemoveAll(0, nullptr);
    list->Append(nullptr, 0, nullptr);
  }
  if (m_pMaterials) {
    m_pMaterials->RemoveAll(0, nullptr);
    m_pMaterials->Append(nullptr, 0, nullptr);
  }
  // Only an empty node list gets a node. This lone node has no span yet: OnNodeInserted returns
  // early below two nodes, and OnSpanInserted uses it as the start of the first span.
  if (m_pNodes && m_pNodes->GetCount() == 0) m_pNodes->Append(nullptr, 0, nullptr);
}

void CStatBjelkTvxRec::SetNationalAnnex(int value, DWORD flags) {
  // The column must be set before the annex object follows, because FollowAnnexColumn reads
  // m_annex. With flags other than 0 the object is left to OnFieldChanged, which reacts to a
  // validated edit from a control.
  SetInt(value, flags, nullptr, colNationalAnnex);
  if (flags == 0) FollowAnnexColumn();
}

void CStatBjelkTvxRec::FollowAnnexColumn() { SetNationalAnnexObject(m_annex); }

bool CStatBjelkTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  const bool answer = CTekKjoringRec::OnFieldChanged(value, code, sender, column);
  // Both bits must be set, so only an edit that comes from a control and has been validated
  // switches the annex object. The base class's answer is returned unchanged.
  if (column == colNationalAnnex && (code & TVX_SET_VALIDATE_AFTER) && (code & TVX_SET_FROM_CONTROL))
    FollowAnnexColumn();
  return answer;
}

void CStatBjelkTvxRec::OnUndo(CTvxUndoItem* item, int kind) {
  CTekKjoringRec::OnUndo(item, kind);
  // The base class handles the undo first, so m_annex has its restored value when the object
  // follows it. Without this step the calculation would go on with the annex that was just undone.
  if (item && item->GetColumn() == colNationalAnnex) FollowAnnexColumn();
}

void CStatBjelkTvxRec::OnUpdate(bool restoring) {
  CTekKjoringRec::OnUpdate(restoring);
  // The constructor set the annex object from the value the column had then. Restoring can bring
  // another value, so the object has to follow once more.
  if (restoring) FollowAnnexColumn();
}

std::string CStatBjelkTvxRec::GetStandardName() {
  UINT id = 0;
  switch (m_annex) {
    // The Swedish choice, which only stored files carry, computes with the
    // recommended values; the name must say what was applied.
    case TEK_ANNEX_RECOMMENDED:
    case TEK_ANNEX_SWEDISH: id = kStandardRecommended; break;
    case TEK_ANNEX_NORWEGIAN: id = kStandardNorwegian; break;
    default: return {};
  }
  const std::string text = TvxLoadString(id);
  // The resource text has several parts separated by line breaks, and the name is what follows the
  // first break: "A\nB" gives "B". A text without a break gives an empty name, as does an annex
  // with no case above.
  const size_t newline = text.find('\n');
  return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}

void CStatBjelkTvxRec::GetNormDisplayName(std::string& out) { out = GetStandardName(); }

int CStatBjelkTvxRec::GetViewCalcState(CObject* view) {
  switch (BeamViewIndex(this, view)) {
    case 0: return Validate(BEAM_VALIDATE_SILENT, 0);
    // The combinations are validated only if the load cases pass.
    case 1: return Validate(BEAM_VALIDATE_LOAD_CASES, 0) && Validate(BEAM_VALIDATE_COMBINATIONS, 0) ? 1 : 0;
    // The mask keeps the bits 2 and 4 of the document's state, so a state of 5 gives 4. Unlike the
    // view above, a positive answer here is not 1.
    case 2: return m_pDocument ? m_pDocument->GetCalcState() & 6 : 0;
    default: return CTekKjoringRec::GetViewCalcState(view);
  }
}

// ---------------------------------------------------------------------------
// Model access

CGenMatTvxRec* CStatBjelkTvxRec::GetMaterial() {
  // The run works with the first material only. An empty list gives null, so callers must check
  // the result.
  return m_pMaterials && m_pMaterials->GetCount() > 0 ? DynamicDowncast<CGenMatTvxRec>(m_pMaterials->GetRecord(0))
                                                      : nullptr;
}

CStaBjeUtsRec* CStatBjelkTvxRec::GetPrintoutContents() {
  return m_pPrintout && m_pPrintout->GetCount() > 0 ? DynamicDowncast<CStaBjeUtsRec>(m_pPrintout->GetRecord(0))
                                                    : nullptr;
}

CTGeomTvxRec* CStatBjelkTvxRec::GetDefaultSection() {
  const std::vector<CTGeomTvxRec*> geometries = TvxRecordsOf<CTGeomTvxRec>(m_pGeometries);
  // The first section marked as default wins. If none is marked the first in the list serves, so
  // null means that there are no sections at all.
  for (CTGeomTvxRec* geometry : geometries)
    if (geometry->IsDefault()) return geometry;
  return geometries.empty() ? nullptr : geometries.front();
}

void CStatBjelkTvxRec::SetDefaultSection(CTGeomTvxRec* geometry) {
  // This only removes the mark from the others; it does not set it on the given section, which is
  // left to the caller. Passing null clears the mark everywhere.
  for (CTGeomTvxRec* other : TvxRecordsOf<CTGeomTvxRec>(m_pGeometries))
    if (other != geometry && other->IsDefault()) other->SetDefault(0);
}

void CStatBjelkTvxRec::ApplyDefaultSection(int spanIndex) {
  CTGeomTvxRec* geometry = GetDefaultSection();
  CStavKBList* spans = GetSpans();
  if (!geometry || !spans) return;
  spans->SetSpanGeometry(spanIndex, geometry);
  // The views are told after the span has its section, so that they read the new state when they
  // redraw.
  if (m_pDocument) m_pDocument->SendToViews(kMsgDefaultSectionApplied, 0, 0);
}

void CStatBjelkTvxRec::PassToSpanGeometry(int spanIndex, CObject* data) {
  auto* span = m_pSpans ? DynamicDowncast<CStavTvxElem>(m_pSpans->GetRecord(spanIndex)) : nullptr;
  if (!span) return;
  // Only the section at the start of the span, position 0, receives the data. A span without one
  // is passed over.
  if (CTGeomTvxRec* geometry = span->FindSegmentAt(0.0f, true)) geometry->TakeSpanData(data);
}

UINT CStatBjelkTvxRec::GetClipboardFormat() { return BeamGetClipboardFormatId(BEAM_CF_ALL_SECTIONS); }
UINT CStatBjelkTvxRec::GetColumnClipboardFormat() { return BeamGetClipboardFormatId(BEAM_CF_ALL_COLUMNS); }

void CStatBjelkTvxRec::FillSectionKinds(std::vector<std::pair<int, std::string>>& choices) {
  choices.emplace_back(0, TvxLoadString(kSectionKindGeneral));
}

// ---------------------------------------------------------------------------
// Combination broadcasts also keep the printout contents

void CStatBjelkTvxRec::AddCombination(CKombTvxRec* combination, int index) {
  CTekKjoringRec::AddCombination(combination, index);
  // The base class adds the combination first, and its choice then goes in at the same index.
  // Removing and clearing below follow the same order, so the printout choices are the last to
  // change.
  if (CStaBjeUtsRec* contents = GetPrintoutContents()) contents->AddCombinationChoice(combination, index);
}

void CStatBjelkTvxRec::RemoveCombination(CKombTvxRec* combination, int index) {
  CTekKjoringRec::RemoveCombination(combination, index);
  if (CStaBjeUtsRec* contents = GetPrintoutContents()) contents->RemoveCombinationChoice(combination, index);
}

void CStatBjelkTvxRec::ClearCombinations() {
  CTekKjoringRec::ClearCombinations();
  if (CStaBjeUtsRec* contents = GetPrintoutContents()) contents->ClearCombinationChoices();
}

// ---------------------------------------------------------------------------
// Deletion cascades

int CStatBjelkTvxRec::RemoveSpansWithSection(CTGeomTvxRec* geometry) {
  CStavKBList* spans = GetSpans();
  // A run without a span list answers 1, the same value RemoveRowsOfLoadCase returns when its loop
  // has finished, so having nothing to remove does not look like a refusal.
  return spans ? spans->RemoveSpansUsingGeometry(geometry) : 1;
}

int CStatBjelkTvxRec::RemoveLoadsOnSpan(CStavTvxElem* span) {
  CLasterKBList* cases = GetLoadCases();
  return cases ? cases->RemoveLoadsOnSpan(span) : 1;
}

int CStatBjelkTvxRec::GetShownExtreme() {
  // One combination of an ultimate type is enough to show the ultimate extremes. Without any, and
  // also with no combinations at all, the serviceability extremes are shown.
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(m_pCombinations))
    if (TekIsUltimateExtremeType(combination->GetType())) return TEK_EXTREME_ULS;
  return TEK_EXTREME_SLS;
}

int CStatBjelkTvxRec::RemoveRowsOfLoadCase(CLastTvxRec* loadCase) {
  // The combination list asks first whether the rows go.
  if (auto* combinations = DynamicDowncast<CKombinasjonerKBList>(m_pCombinations))
    return combinations->RemoveRowsOfLoadCase(loadCase);
  // Rows of combinations that point at the case.
  for (CKombTvxRec* combination : TvxRecordsOf<CKombTvxRec>(m_pCombinations)) {
    CTvxRecordList* rows = combination->GetRows();
    if (!rows) continue;
    TvxPosition pos = nullptr;
    // The position is not valid once its row is removed, so the search starts from the beginning
    // again after each removal. It ends when no row points at the load case, which also covers
    // several rows with the same case.
    while (rows->FindRecordByPtr(CEnkKombTvxRec::colLoadCase, loadCase, pos) && pos) {
      rows->RemoveAtPosition(pos, 0, nullptr);
      pos = nullptr;
    }
  }
  return 1;
}

int CStatBjelkTvxRec::FreeSupportsWithColumn(CSoylOpplTvxElem* column) {
  CKnuteOpplKBList* nodes = GetNodes();
  return nodes ? nodes->ClearColumnGeometry(column) : 1;
}

// ---------------------------------------------------------------------------
// Self-weight upkeep

int CStatBjelkTvxRec::RecomputeSelfWeight() {
  CLasterKBList* cases = GetLoadCases();
  // While m_nSuspendSelfWeight is not zero, this method and the three below do nothing and return
  // 0. Changes made in that time are not remembered, so whoever suspends the upkeep must have the
  // self-weight recomputed after lifting it.
  return m_nSuspendSelfWeight || !cases ? 0 : cases->RecomputeSelfWeight();
}

int CStatBjelkTvxRec::OnGeometryChanged(CTGeomTvxRec* geometry) {
  CLasterKBList* cases = GetLoadCases();
  return m_nSuspendSelfWeight || !cases ? 0 : cases->OnGeometryChanged(geometry);
}

int CStatBjelkTvxRec::OnSpanChanged(CStavTvxElem* span) {
  CLasterKBList* cases = GetLoadCases();
  return m_nSuspendSelfWeight || !cases ? 0 : cases->OnSpanChanged(span);
}

int CStatBjelkTvxRec::OnSpanAddedOrRemoved(CStavTvxElem* span, int added) {
  CLasterKBList* cases = GetLoadCases();
  return m_nSuspendSelfWeight || !cases ? 0 : cases->OnSpanAddedOrRemoved(span, added);
}

// ---------------------------------------------------------------------------
// Chain of spans and supports

namespace {
void Link(CTvxRecord* record, int column, CTvxRecord* target) {
  // A link that already points at the target is not written again, so it causes no change notice.
  // A null record is ignored, but a null target is written: that is how the last node loses its
  // right-hand span.
  if (record && record->GetPtr(column) != target) record->SetPtr(target, 0, nullptr, column);
}
}  // namespace

int CStatBjelkTvxRec::UpdateNodePositions(CStavTvxElem* span, DWORD flags) {
  // Setting a node's position below can lead back here, and m_nNodeGuard ends such a nested call
  // at once. The guard must come down again on each path after it is raised.
  if (m_nNodeGuard || !span || !m_pSpans) return 0;
  const int first = m_pSpans->IndexOf(span);
  if (first < 0) return 0;
  ++m_nNodeGuard;
  CKnuteTvxElem* start = span->GetStartNode();
  // The beam starts at 0.
  if (first == 0 && start && start->m_x != 0.0f) start->SetFloat(0.0f, flags, nullptr, CKnuteTvxElem::colX);
  // For a later span the sum begins at its start node, whose position is taken as right, so
  // nothing to the left is visited. The sum is kept as double so that float rounding does not
  // build up along the beam.
  double sum = first == 0 || !start ? 0.0 : start->m_x;
  const std::vector<CStavTvxElem*> spans = TvxRecordsOf<CStavTvxElem>(m_pSpans);
  for (size_t i = static_cast<size_t>(first); i < spans.size(); ++i) {
    sum += spans[i]->GetLength();
    // Each end node lands at the sum so far: lengths of 5000 and 4000 from 0 give 5000 and 9000.
    // The comparison uses the value rounded to float, as it is stored, so a node already in place
    // is not written.
    CKnuteTvxElem* end = spans[i]->GetEndNode();
    if (end && end->m_x != static_cast<float>(sum))
      end->SetFloat(static_cast<float>(sum), flags, nullptr, CKnuteTvxElem::colX);
  }
  --m_nNodeGuard;
  return 1;
}

int CStatBjelkTvxRec::OnSpanInserted(CStavTvxElem* span, DWORD flags) {
  if (IsUpdatingChain() || !span || !m_pSpans || !m_pNodes) return 0;
  const int i = m_pSpans->IndexOf(span);
  if (i < 0) return 0;
  // The node appended or inserted below must not make OnNodeInserted create yet another span, so
  // the guard stays up until the links are complete. Returning before it is lowered would leave
  // the chain locked.
  ++m_nSpanGuard;
  const int n = m_pSpans->GetCount();
  auto* following = i + 1 < n ? DynamicDowncast<CStavTvxElem>(m_pSpans->GetRecord(i + 1)) : nullptr;
  CKnuteOpplKBElem* q = nullptr;
  int r = -1;
  float c = 0.0f;
  if (following) {
    // The new span takes over the start node of the span after it. With nodes A, B, C and a new
    // span before B-C, B becomes its start, a new node N goes in after B, and the old span then
    // runs from N to C.
    q = DynamicDowncast<CKnuteOpplKBElem>(following->GetStartNode());
  } else if (i > 0) {
    auto* previous = DynamicDowncast<CStavTvxElem>(m_pSpans->GetRecord(i - 1));
    q = previous ? DynamicDowncast<CKnuteOpplKBElem>(previous->GetEndNode()) : nullptr;
    if (q) {
      // The appended span makes the old end an interior support, so its type and eccentricity are
      // kept in r and c for the new end. r stays -1 when there is nothing to hand over, as with a
      // span inserted before another.
      r = q->m_type;
      // The old end becomes an interior support.
      if (r == BEAM_SUPPORT_CANTILEVER || r == BEAM_SUPPORT_CLAMPED)
        q->SetInt(BEAM_SUPPORT_FREE, 0, nullptr, CKnuteOpplKBElem::colType);
      // An end of type 0 is given no width further down. Once it has become an interior support it
      // needs a width again, so it gets the column's initial value.
      if (q->m_width < 1e-19f)
        q->SetFloat(q->GetFloatInitialValue(CKnuteOpplKBElem::colWidth), 0, nullptr, CKnuteOpplKBElem::colWidth);
      c = q->m_eccentricity;
      // The eccentricity belongs to the end of the beam and moves to the new end. It must be read
      // into c before it is cleared.
      q->SetFloat(0.0f, 0, nullptr, CKnuteOpplKBElem::colEccentricity);
    }
  }
  if (!q) {
    // No neighbour gave a node, as with the first span of a beam, so the span starts at the first
    // node, which is made if there is none.
    if (m_pNodes->GetCount() == 0) m_pNodes->Append(nullptr, 0, nullptr);
    q = DynamicDowncast<CKnuteOpplKBElem>(m_pNodes->GetRecord(0));
  }
  const int qIndex = q ? m_pNodes->IndexOf(q) : -1;
  TvxPosition pos = qIndex >= 0 ? m_pNodes->InsertAfterIndex(qIndex, nullptr, 0, nullptr) : nullptr;
  auto* added = pos ? DynamicDowncast<CKnuteOpplKBElem>(CTvxRecordList::GetAt(pos)) : nullptr;
  if (added) {
    Link(q, CKnuteOpplKBElem::colSpanRight, span);
    // At the end of the beam there is no following span, and this writes null: a node without a
    // right-hand span is the last one.
    Link(added, CKnuteOpplKBElem::colSpanRight, following);
    if (following) Link(following, CStavTvxElem::colStartNode, added);
    Link(span, CStavTvxElem::colStartNode, q);
    Link(span, CStavTvxElem::colEndNode, added);
    if (r >= 0) {
      added->SetInt(r, 0, nullptr, CKnuteOpplKBElem::colType);
      // An end of type 0 gets width 0 and no eccentricity; any other type takes over the old end's
      // eccentricity.
      if (r > 0)
        added->SetFloat(c, 0, nullptr, CKnuteOpplKBElem::colEccentricity);
      else
        added->SetFloat(0.0f, 0, nullptr, CKnuteOpplKBElem::colWidth);
    }
  }
  --m_nSpanGuard;
  // The positions have a guard of their own and are updated after the links, because the sum runs
  // through each span's end node.
  UpdateNodePositions(span, flags);
  return added ? 1 : 0;
}

int CStatBjelkTvxRec::OnNodeInserted(CKnuteOpplKBElem* node, DWORD flags) {
  if (IsUpdatingChain() || !node || !m_pSpans || !m_pNodes) return 0;
  const int k = m_pNodes->IndexOf(node);
  const int n = m_pNodes->GetCount();
  // The node is already in the list. A lone node has nothing to be joined to, so no span is made
  // for it.
  if (k < 0 || n < 2) return 0;
  ++m_nSpanGuard;
  CStavTvxElem* span = nullptr;
  if (k == n - 1) {
    auto* previous = DynamicDowncast<CKnuteOpplKBElem>(m_pNodes->GetRecord(k - 1));
    // Only a node that now lies inside the beam loses its end type. If the previous node is number
    // 0 it is still the start of the beam and keeps its clamped or cantilever support.
    if (previous && k - 1 > 0 &&
        (previous->m_type == BEAM_SUPPORT_CANTILEVER || previous->m_type == BEAM_SUPPORT_CLAMPED))
      previous->SetInt(BEAM_SUPPORT_FREE, 0, nullptr, CKnuteOpplKBElem::colType);
    TvxPosition pos = m_pSpans->Append(nullptr, 0, nullptr);
    span = pos ? DynamicDowncast<CStavTvxElem>(CTvxRecordList::GetAt(pos)) : nullptr;
    if (span && previous) {
      Link(span, CStavTvxElem::colStartNode, previous);
      Link(span, CStavTvxElem::colEndNode, node);
      Link(previous, CKnuteOpplKBElem::colSpanRight, span);
      Link(node, CKnuteOpplKBElem::colSpanRight, nullptr);
      // The new last node takes the eccentricity before the previous one is cleared; the other
      // order would hand over 0.
      node->SetFloat(previous->m_eccentricity, 0, nullptr, CKnuteOpplKBElem::colEccentricity);
      previous->SetFloat(0.0f, 0, nullptr, CKnuteOpplKBElem::colEccentricity);
    }
  } else if (k == 0) {
    // A new first node: the new span runs from it to the old first one.
    TvxPosition pos = m_pSpans->InsertBeforeIndex(0, nullptr, 0, nullptr);
    span = pos ? DynamicDowncast<CStavTvxElem>(CTvxRecordList::GetAt(pos)) : nullptr;
    // The old first node keeps its right-hand span, and that span its start, so only the new span
    // and the new node need links.
    auto* next = DynamicDowncast<CKnuteOpplKBElem>(m_pNodes->GetRecord(1));
    if (span) {
      Link(span, CStavTvxElem::colStartNode, node);
      Link(span, CStavTvxElem::colEndNode, next);
      Link(node, CKnuteOpplKBElem::colSpanRight, span);
    }
  } else {
    auto* previous = DynamicDowncast<CKnuteOpplKBElem>(m_pNodes->GetRecord(k - 1));
    CStavTvxElem* old = previous ? previous->GetSpanRight() : nullptr;
    // Node k - 1 starts span k - 1 in an unbroken chain, which is why that index serves when the
    // previous node has no usable right-hand span.
    const int at = old ? m_pSpans->IndexOf(old) : k - 1;
    TvxPosition pos = m_pSpans->InsertBeforeIndex(at < 0 ? k - 1 : at, nullptr, 0, nullptr);
    span = pos ? DynamicDowncast<CStavTvxElem>(CTvxRecordList::GetAt(pos)) : nullptr;
    if (span && previous) {
      // The new span goes in front of the old one: with a span from A to B and a node N between
      // them, the new span runs A-N and the old one N-B. The old span keeps its length and is not
      // split, so the nodes to its right move by the length of the new span.
      Link(span, CStavTvxElem::colStartNode, previous);
      Link(span, CStavTvxElem::colEndNode, node);
      Link(previous, CKnuteOpplKBElem::colSpanRight, span);
      Link(node, CKnuteOpplKBElem::colSpanRight, old);
      if (old) Link(old, CStavTvxElem::colStartNode, node);
    }
  }
  --m_nSpanGuard;
  if (span) UpdateNodePositions(span, flags);
  return span ? 1 : 0;
}

int CStatBjelkTvxRec::OnSpanRemoved(CStavTvxElem* span) {
  if (IsUpdatingChain() || !span || !m_pNodes) return 0;
  ++m_nSpanGuard;
  auto* start = DynamicDowncast<CKnuteOpplKBElem>(span->GetStartNode());
  auto* end = DynamicDowncast<CKnuteOpplKBElem>(span->GetEndNode());
  // A removed span takes its end node with it and leaves its start node. With nodes A, B, C,
  // removing A-B removes B, and the next span then runs from A to C. The neighbours are read from
  // the span's links, so these must still be intact when this is called.
  CStavTvxElem* next = end ? end->GetSpanRight() : nullptr;
  if (start) Link(start, CKnuteOpplKBElem::colSpanRight, next);
  if (next) Link(next, CStavTvxElem::colStartNode, start);
  if (end) {
    const int index = m_pNodes->IndexOf(end);
    // The guard is up here, so removing the end node does not make OnNodeRemoved take away a
    // second span.
    if (index >= 0) m_pNodes->RemoveIndex(index, 0, nullptr);
  }
  --m_nSpanGuard;
  // The next span now begins further to the left, so the nodes from it onwards move. After the
  // last span is removed there is nothing to move.
  if (next) UpdateNodePositions(next, 0);
  return 1;
}

int CStatBjelkTvxRec::OnNodeRemoved(CKnuteOpplKBElem* node) {
  if (IsUpdatingChain() || !node || !m_pSpans || !m_pNodes) return 0;
  const int k = m_pNodes->IndexOf(node);
  if (k < 0) return 0;
  ++m_nSpanGuard;
  CStavTvxElem* right = node->GetSpanRight();
  CStavTvxElem* ending = nullptr;
  if (k == 0) {
    // The first node goes with the span it starts; the next node starts the beam.
    ending = right;
    // The next node already starts the second span, so clearing this leaves the links below
    // untouched.
    right = nullptr;
  } else if (right) {
    const int index = m_pSpans->IndexOf(right);
    // An interior node takes the span that ends at it, which is the one before its right-hand
    // span. With nodes A, B, C, removing B removes A-B, and B-C becomes A-C.
    ending = index > 0 ? DynamicDowncast<CStavTvxElem>(m_pSpans->GetRecord(index - 1)) : nullptr;
  } else if (m_pSpans->GetCount() > 0) {
    // The last node has no right-hand span; the span that ends at it is the last in the list.
    ending = DynamicDowncast<CStavTvxElem>(m_pSpans->GetRecord(m_pSpans->GetCount() - 1));
  }
  auto* previous = k > 0 ? DynamicDowncast<CKnuteOpplKBElem>(m_pNodes->GetRecord(k - 1)) : nullptr;
  if (ending) {
    const int index = m_pSpans->IndexOf(ending);
    // The span goes while the guard is up, so OnSpanRemoved does not remove a further node in
    // return.
    if (index >= 0) m_pSpans->RemoveIndex(index, 0, nullptr);
  }
  if (previous) Link(previous, CKnuteOpplKBElem::colSpanRight, right);
  if (right) Link(right, CStavTvxElem::colStartNode, previous);
  --m_nSpanGuard;
  // Without a first node the remaining spans start from 0 again.
  CStavTvxElem* from = right;
  // The first span has been removed by now, so record 0 is the old second one. Updating from it
  // moves its start node to 0 and the others after it.
  if (k == 0 && m_pSpans->GetCount() > 0) from = DynamicDowncast<CStavTvxElem>(m_pSpans->GetRecord(0));
  if (from) UpdateNodePositions(from, 0);
  return 1;
}

bool CStatBjelkTvxRec::HasCalculationInput() {
  // Nodes, spans, sections, load cases and combinations must each have at least one record, and a
  // missing list counts as empty. Materials and columns are not asked for. The casts give the
  // different list types one common pointer type, which the loop needs.
  for (CTvxRecordList* list :
       {static_cast<CTvxRecordList*>(GetNodes()), static_cast<CTvxRecordList*>(GetSpans()),
        static_cast<CTvxRecordList*>(GetGeometries()), static_cast<CTvxRecordList*>(GetLoadCases()), GetCombinations()})
    if (!list || list->GetCount() == 0) return false;
  return true;
}
