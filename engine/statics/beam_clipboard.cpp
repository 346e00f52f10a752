// Every paste here runs in two halves. The first reads the whole payload into
// plain values by the kinds of the layouts' columns, taken from new records of
// the classes the rows will go into, and throws at the first thing that does
// not fit (a count beyond what remains or what the list takes, a text longer
// than the data, an unknown flag or geometry type). Only then does the second
// half make records and set the values through the layouts.
#include "engine/statics/beam_clipboard.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/statics/beam_layouts.h"
#include "engine/statics/beam_loads.h"
#include "engine/statics/beam_run_record.h"
#include "engine/statics/combinations.h"
#include "framework/records/action_names.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace {

// What a copy or paste source stands for. The kinds for sections, columns, load cases and
// combinations come in pairs, the whole list and one record of it; material and main geometry have
// no such partner.
enum class ClipKind {
  none,
  material,
  mainGeometry,
  sectionList,
  section,
  columnList,
  column,
  caseList,
  loadCase,
  combinationList,
  combination,
};

// Finds the run from any of its parts: the run itself, a record inside it, or a list, which is
// traced through its owner record. Gives null when none of these leads to a run.
CStatBjelkTvxRec* RunOf(CTvxDataSource* source) {
  if (auto* run = CStatBjelkTvxRec::FromObject(source)) return run;
  if (auto* record = DynamicDowncast<CTvxRecord>(source)) return BeamGetRunRecord(record);
  if (auto* list = DynamicDowncast<CTvxRecordList>(source))
    if (CTvxRecord* owner = list->GetOwnerRecord()) return RunOf(owner);
  return nullptr;
}

// Decides by identity and not by class: the source must be one of this run's own lists or a record
// directly inside one. The node list stands for the whole main geometry, spans included, while the
// span list itself gives none.
ClipKind KindOf(CTvxDataSource* source, CStatBjelkTvxRec* run) {
  if (!source || !run) return ClipKind::none;
  if (source == run->GetNodes()) return ClipKind::mainGeometry;
  if (source == run->GetGeometries()) return ClipKind::sectionList;
  if (source == run->GetColumnGeometries()) return ClipKind::columnList;
  if (source == run->GetLoadCases()) return ClipKind::caseList;
  if (source == run->GetCombinations()) return ClipKind::combinationList;
  auto* record = DynamicDowncast<CTvxRecord>(source);
  CTvxRecordList* parent = record ? record->GetParentList() : nullptr;
  // A record outside a list must stop here, or its null parent could match a list that the run
  // does not have.
  if (!parent) return ClipKind::none;
  if (parent == run->GetMaterials()) return ClipKind::material;
  if (parent == run->GetGeometries()) return ClipKind::section;
  if (parent == run->GetColumnGeometries()) return ClipKind::column;
  if (parent == run->GetLoadCases()) return ClipKind::loadCase;
  if (parent == run->GetCombinations()) return ClipKind::combination;
  return ClipKind::none;
}

// Gives -1 for none, which callers pass on to BeamGetClipboardFormatId before they test the kind.
int FormatOf(ClipKind kind) {
  switch (kind) {
    case ClipKind::material: return BEAM_CF_MATERIAL;
    case ClipKind::mainGeometry: return BEAM_CF_MAIN_GEOMETRY;
    case ClipKind::sectionList: return BEAM_CF_ALL_SECTIONS;
    case ClipKind::section: return BEAM_CF_ONE_SECTION;
    case ClipKind::columnList: return BEAM_CF_ALL_COLUMNS;
    case ClipKind::column: return BEAM_CF_ONE_COLUMN;
    case ClipKind::caseList: return BEAM_CF_ALL_LOAD_CASES;
    case ClipKind::loadCase: return BEAM_CF_ONE_LOAD_CASE;
    case ClipKind::combinationList: return BEAM_CF_ALL_COMBINATIONS;
    case ClipKind::combination: return BEAM_CF_ONE_COMBINATION;
    case ClipKind::none: break;
  }
  return -1;
}

// The one-record format that belongs to a list's format.
int OneRecordFormat(ClipKind listKind) {
  // Lets a single copied record be pasted onto the list it would belong to. Main geometry has no
  // one-record format, so it gives -1 like the single records.
  switch (listKind) {
    case ClipKind::sectionList: return BEAM_CF_ONE_SECTION;
    case ClipKind::columnList: return BEAM_CF_ONE_COLUMN;
    case ClipKind::caseList: return BEAM_CF_ONE_LOAD_CASE;
    case ClipKind::combinationList: return BEAM_CF_ONE_COMBINATION;
    default: return -1;
  }
}

// ---------------------------------------------------------------------------
// Kinds of the layouts' columns

// A record of the class the list makes, not in the list.
std::unique_ptr<CTvxRecord> Prototype(CTvxRecordList* list, int key = -1, int column = -1) {
  // The caller owns the record and it is freed with the pointer, so reading a payload can ask for
  // column types without adding to the list. A null list or a refused key gives null.
  std::unique_ptr<CTvxRecord> record(list ? list->CreateRecord(key, column) : nullptr);
  if (record) record->SetDocument(list->GetDocument());
  return record;
}

// The kind of every view column in map order, as the layout writes it for a
// row record like `row`.
std::vector<int> KindsOf(CTvxSpreadInfo& layout, CTvxRecord* row, CTvxDocument* doc) {
  // The kinds tell ReadGroup how to decode each value, so their order must match the order in
  // which CopyRows wrote the columns. A column may be a pointer index, a plain column of the row
  // record, or a column of a sub-record that the layout makes for the purpose.
  std::vector<int> kinds;
  for (int viewColumn : layout.GetColumnOrder()) {
    const CTvxSpreadInfoColData* col = layout.GetColumn(viewColumn);
    int kind = -1;
    if (col->m_nSubColumn == TVX_SUB_POINTER_INDEX) {
      kind = TVX_COL_PTR;
    } else if (col->m_nSubColumn < 0) {
      kind = row ? row->GetColumnType(col->m_nRecordColumn) : -1;
    } else if (std::unique_ptr<CTvxRecord> sub{layout.CreateTempRecord(viewColumn)}) {
      sub->SetDocument(doc);
      kind = sub->GetColumnType(col->m_nSubColumn);
    }
    // A kind that could not be found is kept as -1, so that position i still belongs to view
    // column i.
    kinds.push_back(kind);
  }
  return kinds;
}

// ---------------------------------------------------------------------------
// Reading

[[noreturn]] void Damaged(CArchive& ar, int cause = CArchiveException::badIndex) {
  // Callers use prototypes right after testing them with this, so it must not return.
  TvxThrowArchiveException(cause, ar.m_strFileName);
}

// Checks a count before anything is sized by it. A count of 1000000 with 40 bytes left in the
// archive throws here instead of starting a long loop.
std::int32_t ReadCount(CArchive& ar, int maxCount) {
  std::int32_t count = 0;
  ar >> count;
  if (count < 0 || count > maxCount) Damaged(ar);
  // Whatever an entry holds, it takes a byte at the least.
  ar.CheckRemaining(static_cast<ULONGLONG>(count));
  return count;
}

// Without a list there is no limit of its own, and only the remaining bytes bound the count.
int MaxCountOf(CTvxRecordList* list) { return list ? list->GetMaxCount() : INT_MAX; }

// One data group written by a layout with columns of these kinds.
CTvxDataGroup ReadGroup(CArchive& ar, const std::vector<int>& kinds, bool replaceAll, int maxRows = INT_MAX) {
  // Reads the row count, then the values row by row. The group only holds plain values; nothing
  // reaches a record until ApplyDataGroup.
  CTvxDataGroup group;
  group.m_bReplaceAll = replaceAll;
  const std::int32_t count = ReadCount(ar, maxRows);
  ULONGLONG rowBytes = 0;
  for (int kind : kinds) rowBytes += TvxValueMinimumBytes(kind);
  // A stricter test than the one in ReadCount, now that the smallest row is known: if three
  // columns took at least 4 bytes each, 100 rows would need 1200 bytes. The product is taken in 64
  // bits so that a large count can't wrap around and pass. Longer texts can still run out of data
  // later, in TvxReadValue.
  ar.CheckRemaining(static_cast<ULONGLONG>(count) * rowBytes);
  group.m_nRows = count;
  for (std::int32_t row = 0; row < count; ++row) {
    std::vector<CTvxDataGroup::Value> values(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
      values[i].kind = kinds[i];
      TvxReadValue(ar, values[i]);
    }
    group.m_rows.push_back(std::move(values));
  }
  return group;
}

// ---------------------------------------------------------------------------
// The layouts of the records

// Every column of a cross-section geometry, one row.
void BindGeometry(CTvxSpreadInfo& info, CTvxRecord* geometry) {
  // View column n is record column n, for writing and reading alike. The columns are set only when
  // the layout has none yet.
  info.AttachSource(geometry);
  info.SetMainSource(geometry);
  if (!info.HasColumns())
    for (int column = 0; column < geometry->GetColumnCount(); ++column) info.SetColumn(column, column);
}

// ---------------------------------------------------------------------------
// Writing

void WriteInt(CArchive& ar, int value) { ar << static_cast<std::int32_t>(value); }

// The type goes ahead of the row because the reader needs it to make a record of the right class,
// and from that the kinds of the columns.
void WriteSection(CArchive& ar, CTvxRecord* geometry) {
  WriteInt(ar, geometry->GetInt(CTGeomTvxRec::colType));
  CTvxSpreadInfo info;
  BindGeometry(info, geometry);
  info.CopyRows(ar);
}

void WriteColumn(CArchive& ar, CStatBjelkTvxRec* run, CTvxRecord* column) {
  CSoylOpplTvxInfo info;
  info.SetRecord(run, column);
  info.CopyRows(ar);
}

// Writes the flag, the case's own row and then its loads. LoadCase in PayloadReader reads in the
// same order and also stops after the row for a self-weight case; the two must change together.
void WriteLoadCase(CArchive& ar, CStatBjelkTvxRec* run, CLastKBRec* loadCase) {
  const bool selfWeight = loadCase->IsSelfWeight() != 0;
  WriteInt(ar, selfWeight ? 1 : 0);
  CLastKBInfo caseInfo;
  caseInfo.SetRecord(run, loadCase);
  caseInfo.CopyRows(ar);
  if (selfWeight) return;  // its loads follow from the beam
  CEnkLastKBInfo loads;
  loads.SetRecord(run, loadCase);
  loads.CopyRows(ar);
}

// Two groups follow each other: the combination's own row, then its load case rows.
void WriteCombination(CArchive& ar, CStatBjelkTvxRec* run, CTvxRecord* combination) {
  CKombKBInfo info;
  info.SetRecord(run, combination);
  info.CopyRows(ar);
  CEnkKombKBInfo rows;
  rows.SetCombination(run, combination, true);
  rows.CopyRows(ar);
}

// Order matters to the reader: it takes the span rows, two integers for each span, the node count,
// and then one group for each node. The same node layout is moved from node to node.
void WriteMainGeometry(CArchive& ar, CStatBjelkTvxRec* run) {
  CStavKBClipInfo spans;
  spans.AttachSource(run);
  spans.CopyRows(ar);
  CTvxRecordList* nodes = run->GetNodes();
  WriteInt(ar, nodes->GetCount());
  CKnuteOpplVKBClipInfo node;
  for (int i = 0; i < nodes->GetCount(); ++i) {
    node.SetNodeByIndex(run, i);
    node.CopyRows(ar);
  }
}

// The casts of `source` rest on KindOf, which has found the record in the list that belongs to its
// kind. List payloads are a count followed by the same bytes that a single record gives.
void WritePayload(CArchive& ar, ClipKind kind, CTvxDataSource* source, CStatBjelkTvxRec* run) {
  switch (kind) {
    case ClipKind::material: {
      CGenMatKBInfo info;
      info.AttachSource(run);
      info.CopyRows(ar);
      break;
    }
    case ClipKind::mainGeometry: WriteMainGeometry(ar, run); break;
    case ClipKind::section: WriteSection(ar, static_cast<CTvxRecord*>(source)); break;
    case ClipKind::sectionList: {
      CTvxRecordList* list = run->GetGeometries();
      WriteInt(ar, list->GetCount());
      for (CTvxRecord* geometry : list->Records()) WriteSection(ar, geometry);
      break;
    }
    case ClipKind::column: WriteColumn(ar, run, static_cast<CTvxRecord*>(source)); break;
    case ClipKind::columnList: {
      CTvxRecordList* list = run->GetColumnGeometries();
      WriteInt(ar, list->GetCount());
      for (CTvxRecord* column : list->Records()) WriteColumn(ar, run, column);
      break;
    }
    case ClipKind::loadCase: WriteLoadCase(ar, run, static_cast<CLastKBRec*>(source)); break;
    case ClipKind::caseList: {
      // The count comes from the filtered cases and not from the list, so it agrees with the
      // number of cases written after it.
      const std::vector<CLastKBRec*> cases = TvxRecordsOf<CLastKBRec>(run->GetLoadCases());
      WriteInt(ar, static_cast<int>(cases.size()));
      for (CLastKBRec* loadCase : cases) WriteLoadCase(ar, run, loadCase);
      break;
    }
    case ClipKind::combination: WriteCombination(ar, run, static_cast<CTvxRecord*>(source)); break;
    case ClipKind::combinationList: {
      CTvxRecordList* list = run->GetCombinations();
      WriteInt(ar, list->GetCount());
      for (CTvxRecord* combination : list->Records()) WriteCombination(ar, run, combination);
      break;
    }
    case ClipKind::none: break;
  }
}

// ---------------------------------------------------------------------------
// Pasting: what the first half reads

struct SectionData {
  // Kept beside the row because AddSection has to create the record by type before the row can be
  // applied.
  int type = 0;
  CTvxDataGroup row;
};

// For a self-weight case `loads` stays empty, and AddLoadCase does not apply it.
struct LoadCaseData {
  bool selfWeight = false;
  CTvxDataGroup row;
  CTvxDataGroup loads;
};

// `row` holds the combination's own values, `rows` the load cases in it with their factors.
struct CombinationData {
  CTvxDataGroup row;
  CTvxDataGroup rows;
};

// There is one pair for each span row, in the same order, and one group for each node.
struct MainGeometryData {
  CTvxDataGroup spans;
  std::vector<std::pair<LONG, LONG>> pairs;
  std::vector<CTvxDataGroup> nodes;
};

// The first half of a paste. Each method mirrors the Write function of the same thing and must
// read in the same order. Column kinds come from prototypes, so the run's lists stay as they are,
// and damage found late in the payload costs nothing but the values read so far.
class PayloadReader {
 public:
  PayloadReader(CArchive& ar, CStatBjelkTvxRec* run) : m_ar(ar), m_run(run), m_doc(run->GetDocument()) {}

  SectionData Section() {
    SectionData data;
    std::int32_t type = 0;
    m_ar >> type;
    // The type must be one this model makes: a record of another class has other columns.
    std::unique_ptr<CTvxRecord> geometry = Prototype(m_run->GetGeometries(), type, CTGeomTvxRec::colType);
    auto* typed = DynamicDowncast<CTGeomTvxRec>(geometry.get());
    // The list may answer an unknown type with null or with a record of another type. Both are
    // refused, since decoding the row with the wrong kinds would misread everything after it.
    if (!typed || typed->GetGeometryType() != type) Damaged(m_ar, CArchiveException::badClass);
    data.type = type;
    CTvxSpreadInfo info;
    BindGeometry(info, geometry.get());
    data.row = ReadGroup(m_ar, KindsOf(info, geometry.get(), m_doc), false);
    return data;
  }

  CTvxDataGroup Column() {
    std::unique_ptr<CTvxRecord> column = Prototype(m_run->GetColumnGeometries());
    if (!column) Damaged(m_ar, CArchiveException::badClass);
    CSoylOpplTvxInfo info;
    info.SetRecord(m_run, column.get());
    return ReadGroup(m_ar, KindsOf(info, column.get(), m_doc), false);
  }

  // The flag must be exactly 0 or 1, because it decides whether a load group follows.
  LoadCaseData LoadCase() {
    LoadCaseData data;
    std::int32_t flag = 0;
    m_ar >> flag;
    if (flag != 0 && flag != 1) Damaged(m_ar);
    data.selfWeight = flag == 1;
    std::unique_ptr<CTvxRecord> loadCase = Prototype(m_run->GetLoadCases());
    if (!loadCase) Damaged(m_ar, CArchiveException::badClass);
    {
      CLastKBInfo info;
      info.SetRecord(m_run, loadCase.get());
      data.row = ReadGroup(m_ar, KindsOf(info, loadCase.get(), m_doc), false);
    }
    // The writer put no loads after a self-weight case, so the next bytes already belong to
    // something else.
    if (data.selfWeight) return data;
    // A uniform load lends its column kinds to all the rows, whatever load each row describes.
    // This holds only as long as the load classes agree on the types of the columns in the layout.
    std::unique_ptr<CTvxRecord> load(BeamCreateLoad(BEAM_LOAD_UNIFORM));
    load->SetDocument(m_doc);
    CEnkLastKBInfo loads;
    loads.SetRecord(m_run, loadCase.get());
    data.loads = ReadGroup(m_ar, KindsOf(loads, load.get(), m_doc), true);
    return data;
  }

  CombinationData Combination() {
    CombinationData data;
    std::unique_ptr<CTvxRecord> combination = Prototype(m_run->GetCombinations());
    if (!combination) Damaged(m_ar, CArchiveException::badClass);
    {
      CKombKBInfo info;
      info.SetRecord(m_run, combination.get());
      data.row = ReadGroup(m_ar, KindsOf(info, combination.get(), m_doc), false);
    }
    // Exists only to answer for its column types and is gone when the method returns.
    CEnkKombTvxRec row;
    row.SetDocument(m_doc);
    CEnkKombKBInfo rows;
    rows.SetCombination(m_run, combination.get(), true);
    data.rows = ReadGroup(m_ar, KindsOf(rows, &row, m_doc), true);
    return data;
  }

  MainGeometryData MainGeometry() {
    MainGeometryData data;
    CTvxRecordList* spans = m_run->GetSpans();
    CTvxRecordList* nodes = m_run->GetNodes();
    {
      std::unique_ptr<CTvxRecord> span = Prototype(spans);
      if (!span) Damaged(m_ar, CArchiveException::badClass);
      CStavKBClipInfo info;
      info.AttachSource(m_run);
      data.spans = ReadGroup(m_ar, KindsOf(info, span.get(), m_doc), true, MaxCountOf(spans));
    }
    // Each pair is two 32-bit integers, 8 bytes; three spans need 24.
    m_ar.CheckRemaining(static_cast<ULONGLONG>(data.spans.m_nRows) * 8);
    for (int i = 0; i < data.spans.m_nRows; ++i) {
      std::int32_t section = -1, span = -1;
      m_ar >> section >> span;
      data.pairs.emplace_back(section, span);
    }
    const std::int32_t count = ReadCount(m_ar, MaxCountOf(nodes));
    std::unique_ptr<CTvxRecord> node = Prototype(nodes);
    if (!node) Damaged(m_ar, CArchiveException::badClass);
    CKnuteOpplVKBClipInfo info;
    // The layout is bound to the run's first node just to get its columns. The kinds are then
    // worked out once and used for every node in the payload.
    info.SetNodeByIndex(m_run, 0);
    const std::vector<int> kinds = KindsOf(info, node.get(), m_doc);
    for (std::int32_t i = 0; i < count; ++i) data.nodes.push_back(ReadGroup(m_ar, kinds, false));
    return data;
  }

  template <class T, class ReadOne>
  std::vector<T> All(CTvxRecordList* list, ReadOne readOne) {
    // The count is held against the capacity of the list it will go into, so a payload too long
    // for it is refused before the old records are removed.
    const std::int32_t count = ReadCount(m_ar, MaxCountOf(list));
    std::vector<T> items;
    for (std::int32_t i = 0; i < count; ++i) items.push_back(readOne());
    return items;
  }

 private:
  CArchive& m_ar;
  CStatBjelkTvxRec* m_run;
  CTvxDocument* m_doc;
};

// ---------------------------------------------------------------------------
// Pasting: the second half

// Removes every record of the list first; false when the user kept some.
bool EmptyList(CTvxRecordList* list) {
  // The removal can be declined, so the count afterwards is the answer and not the call itself.
  if (list->GetCount() > 0) list->RemoveRange(0, list->GetCount(), 0, nullptr);
  return list->GetCount() == 0;
}

// The record is created by type and appended first; the layout is then bound to the record at the
// returned position. If the list refuses either step, this section is skipped and the paste goes
// on with the next.
void AddSection(CStatBjelkTvxRec* run, const SectionData& data) {
  CTvxRecordList* list = run->GetGeometries();
  CTvxRecord* geometry = list->CreateRecord(data.type, CTGeomTvxRec::colType);
  if (!geometry) return;
  TvxPosition at = list->Append(geometry, 0, nullptr);
  if (!at) return;
  CTvxSpreadInfo info;
  BindGeometry(info, CTvxRecordList::GetAt(at));
  info.ApplyDataGroup(data.row);
}

// Adds a new column even when the paste target was an existing one.
void AddColumn(CStatBjelkTvxRec* run, const CTvxDataGroup& row) {
  CTvxRecord* column = run->GetColumnGeometries()->Add(true, 0, nullptr);
  if (!column) return;
  CSoylOpplTvxInfo info;
  info.SetRecord(run, column);
  info.ApplyDataGroup(row);
}

// The case must exist before its layouts can be bound to it, and its own row goes in before its
// loads.
void AddLoadCase(CStatBjelkTvxRec* run, const LoadCaseData& data) {
  CLasterKBList* cases = run->GetLoadCases();
  CTvxRecord* loadCase = nullptr;
  if (data.selfWeight) {
    // There is one self-weight case at most, and its loads come from the beam.
    if (cases->HasSelfWeightCase() || !cases->CreateSelfWeightCase()) return;
    loadCase = cases->FindSelfWeightCase();
  } else {
    loadCase = cases->Add(true, 0, nullptr);
  }
  if (!loadCase) return;
  CLastKBInfo info;
  info.SetRecord(run, loadCase);
  info.ApplyDataGroup(data.row);
  if (data.selfWeight) return;
  CEnkLastKBInfo loads;
  loads.SetRecord(run, loadCase);
  loads.ApplyDataGroup(data.loads);
}

// The combination's own row is applied before the load case rows, in the order they were read.
void AddCombination(CStatBjelkTvxRec* run, const CombinationData& data) {
  CTvxRecord* combination = run->GetCombinations()->Add(true, 0, nullptr);
  if (!combination) return;
  CKombKBInfo info;
  info.SetRecord(run, combination);
  info.ApplyDataGroup(data.row);
  CEnkKombKBInfo rows;
  rows.SetCombination(run, combination, true);
  rows.ApplyDataGroup(data.rows);
}

// Spans come first, then the pairs that refer to them, then the node positions, and the node
// values last. If the old spans could not all be removed, nothing is applied.
bool ApplyMainGeometry(CStatBjelkTvxRec* run, const MainGeometryData& data) {
  if (!EmptyList(run->GetSpans())) return false;
  CStavKBClipInfo spans;
  spans.AttachSource(run);
  spans.ApplyDataGroup(data.spans);
  spans.ApplyPairs(data.pairs);
  // Pasted lengths are no typing, so the nodes are put in place here.
  run->UpdateNodePositions(DynamicDowncast<CStavTvxElem>(run->GetSpans()->GetRecord(0)), 0);
  CTvxRecordList* nodes = run->GetNodes();
  CKnuteOpplVKBClipInfo node;
  // Nodes are matched by index and not created here, so surplus ones are dropped: with four nodes
  // in the payload and three in the run, the first three are used.
  for (size_t i = 0; i < data.nodes.size() && static_cast<int>(i) < nodes->GetCount(); ++i) {
    node.SetNodeByIndex(run, static_cast<int>(i));
    node.ApplyDataGroup(data.nodes[i]);
  }
  return true;
}

// Reads the payload of `format` and, when it is whole, pastes it onto the
// target of `kind`. False when nothing was pasted.
bool PasteFormat(CStatBjelkTvxRec* run, int format, const std::string& bytes) {
  // CMemFile takes a pointer to writable bytes, which the const string does not give. The copy
  // outlives the file and archive that read from it.
  std::vector<BYTE> copy(bytes.begin(), bytes.end());
  CTvxDocument* doc = run->GetDocument();
  // Material takes another road: TvxPastePayload both reads and applies through the layout, so the
  // undo action is opened around the whole call.
  if (format == BEAM_CF_MATERIAL) {
    CGenMatKBInfo info;
    info.AttachSource(run);
    CTvxUndoActionScope action(doc ? doc->GetUndoList() : nullptr, IDS_TVX_ACTION_PASTE);
    return TvxPastePayload(copy.data(), copy.size(), info, TVX_PASTE_REPLACE_ALL);
  }
  // Set by the switch, called only after the archive is closed and the payload has proved whole.
  // The data sits in a shared_ptr because std::function needs callables that can be copied.
  std::function<bool()> apply;
  try {
    // CMemFile takes its size as a UINT; a longer payload would be cut off by the cast.
    if (copy.size() > UINT_MAX) TvxThrowArchiveException(CArchiveException::endOfFile);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    PayloadReader read(ar, run);
    // One-record formats add to the list and leave what is there. The formats for all records
    // empty the list first, and paste nothing if some record stayed.
    switch (format) {
      case BEAM_CF_MAIN_GEOMETRY: {
        auto data = std::make_shared<MainGeometryData>(read.MainGeometry());
        apply = [run, data] { return ApplyMainGeometry(run, *data); };
        break;
      }
      case BEAM_CF_ONE_SECTION: {
        auto data = std::make_shared<SectionData>(read.Section());
        apply = [run, data] {
          AddSection(run, *data);
          return true;
        };
        break;
      }
      case BEAM_CF_ALL_SECTIONS: {
        auto data = std::make_shared<std::vector<SectionData>>(
            read.All<SectionData>(run->GetGeometries(), [&] { return read.Section(); }));
        apply = [run, data] {
          if (!EmptyList(run->GetGeometries())) return false;
          for (const SectionData& section : *data) AddSection(run, section);
          return true;
        };
        break;
      }
      case BEAM_CF_ONE_COLUMN: {
        auto data = std::make_shared<CTvxDataGroup>(read.Column());
        apply = [run, data] {
          AddColumn(run, *data);
          return true;
        };
        break;
      }
      case BEAM_CF_ALL_COLUMNS: {
        auto data = std::make_shared<std::vector<CTvxDataGroup>>(
            read.All<CTvxDataGroup>(run->GetColumnGeometries(), [&] { return read.Column(); }));
        apply = [run, data] {
          if (!EmptyList(run->GetColumnGeometries())) return false;
          for (const CTvxDataGroup& column : *data) AddColumn(run, column);
          return true;
        };
        break;
      }
      case BEAM_CF_ONE_LOAD_CASE: {
        auto data = std::make_shared<LoadCaseData>(read.LoadCase());
        apply = [run, data] {
          AddLoadCase(run, *data);
          return true;
        };
        break;
      }
      case BEAM_CF_ALL_LOAD_CASES: {
        auto data = std::make_shared<std::vector<LoadCaseData>>(
            read.All<LoadCaseData>(run->GetLoadCases(), [&] { return read.LoadCase(); }));
        apply = [run, data] {
          if (!EmptyList(run->GetLoadCases())) return false;
          for (const LoadCaseData& loadCase : *data) AddLoadCase(run, loadCase);
          return true;
        };
        break;
      }
      case BEAM_CF_ONE_COMBINATION: {
        auto data = std::make_shared<CombinationData>(read.Combination());
        apply = [run, data] {
          AddCombination(run, *data);
          return true;
        };
        break;
      }
      case BEAM_CF_ALL_COMBINATIONS: {
        auto data = std::make_shared<std::vector<CombinationData>>(
            read.All<CombinationData>(run->GetCombinations(), [&] { return read.Combination(); }));
        apply = [run, data] {
          if (!EmptyList(run->GetCombinations())) return false;
          for (const CombinationData& combination : *data) AddCombination(run, combination);
          return true;
        };
        break;
      }
      default: return false;
    }
  } catch (const CArchiveException&) {
    // The second half has not begun, so the run is unchanged when the user sees this message.
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  } catch (const CMemoryException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  }
  // Opened only now, so a payload that failed to read leaves no undo action behind. Everything
  // `apply` removes and adds falls within the one paste action.
  CTvxUndoActionScope action(doc ? doc->GetUndoList() : nullptr, IDS_TVX_ACTION_PASTE);
  return apply();
}

}  // namespace

// ---------------------------------------------------------------------------

bool BeamCanCopy(CTvxDataSource* source) { return KindOf(source, RunOf(source)) != ClipKind::none; }

// Gives null when the source is nothing that can be copied or when its format has no id.
std::unique_ptr<CTvxDataObject> BeamCreateClipboardData(CTvxDataSource* source) {
  CStatBjelkTvxRec* run = RunOf(source);
  const ClipKind kind = KindOf(source, run);
  const UINT format = BeamGetClipboardFormatId(FormatOf(kind));
  if (kind == ClipKind::none || format == 0) return nullptr;
  auto file = std::make_unique<CSharedFile>(GMEM_MOVEABLE | GMEM_SHARE, TVX_PAYLOAD_GROW_BYTES);
  {
    CArchive ar(file.get(), CArchive::store);
    WritePayload(ar, kind, source, run);
    // Closing flushes the archive's buffer into the file; the bytes fetched below would otherwise
    // lack the end of the payload.
    ar.Close();
  }
  const std::vector<BYTE> bytes = file->GetBytes();
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(format, std::string(bytes.begin(), bytes.end()));
  return data;
}

// The target's own format comes first and the one-record format second, the same order in which
// BeamPasteClipboardData looks for them.
std::vector<UINT> BeamAcceptedClipboardFormats(CTvxDataSource* source) {
  const ClipKind kind = KindOf(source, RunOf(source));
  std::vector<UINT> formats;
  auto add = [&](int format) {
    if (const UINT id = BeamGetClipboardFormatId(format)) formats.push_back(id);
  };
  if (kind == ClipKind::none) return formats;
  add(FormatOf(kind));
  if (const int one = OneRecordFormat(kind); one >= 0) add(one);
  return formats;
}

// The first format found in the data decides. If reading or applying it fails, the other format is
// not tried.
bool BeamPasteClipboardData(CTvxDataSource* target, const CTvxDataObject& data) {
  CStatBjelkTvxRec* run = RunOf(target);
  const ClipKind kind = KindOf(target, run);
  if (kind == ClipKind::none) return false;
  std::vector<int> formats{FormatOf(kind)};
  if (const int one = OneRecordFormat(kind); one >= 0) formats.push_back(one);
  for (int format : formats) {
    std::string bytes;
    const UINT id = BeamGetClipboardFormatId(format);
    if (id != 0 && data.GetData(id, bytes)) return PasteFormat(run, format, bytes);
  }
  return false;
}

// ---------------------------------------------------------------------------
// The records and lists that travel

#define BEAM_CLIPBOARD_MEMBERS(Class)                                                                    \
  bool Class::CanCopyData() { return BeamCanCopy(this); }                                                \
  std::unique_ptr<CTvxDataObject> Class::CreateClipboardData() { return BeamCreateClipboardData(this); } \
  void Class::Paste(const CTvxDataObject& data) { BeamPasteClipboardData(this, data); }

// Paste drops the result, so a caller who needs to know whether anything was pasted has to call
// BeamPasteClipboardData itself.
BEAM_CLIPBOARD_MEMBERS(CGenMatKBRec)
BEAM_CLIPBOARD_MEMBERS(CKnuteOpplKBList)
BEAM_CLIPBOARD_MEMBERS(CTverrGeomKBList)
BEAM_CLIPBOARD_MEMBERS(CTGeomKBRec)
BEAM_CLIPBOARD_MEMBERS(CSoyleGeomKBList)
BEAM_CLIPBOARD_MEMBERS(CSoylOpplTvxElem)
BEAM_CLIPBOARD_MEMBERS(CLasterKBList)
BEAM_CLIPBOARD_MEMBERS(CLastKBRec)
BEAM_CLIPBOARD_MEMBERS(CKombinasjonerKBList)
BEAM_CLIPBOARD_MEMBERS(CKombKBRec)
#undef BEAM_CLIPBOARD_MEMBERS

// A record of a list may be cut: copied, then removed from its list.
bool CTGeomKBRec::CanCutData() { return BeamCanCopy(this); }
// Uses the test for copying, so a column that is not in the run's own column list can't be cut
// either.
bool CSoylOpplTvxElem::CanCutData() { return BeamCanCopy(this); }
bool CLastKBRec::CanCutData() { return BeamCanCopy(this); }
bool CKombKBRec::CanCutData() { return BeamCanCopy(this); }

// ---------------------------------------------------------------------------
// Reading rows for the programs' own payloads

std::vector<int> BeamLayoutKinds(CTvxSpreadInfo& layout, CTvxRecord* row, CTvxDocument* doc) {
  // The kinds must come from the layout that wrote the rows, with a row record of the class they
  // will go into.
  return KindsOf(layout, row, doc);
}

CTvxDataGroup BeamReadRows(CArchive& ar, const std::vector<int>& kinds, bool replaceAll, int maxRows) {
  // Makes the same checks as the pastes here and throws on damaged data, so callers need to catch
  // archive exceptions and should read everything before changing records.
  return ReadGroup(ar, kinds, replaceAll, maxRows);
}
