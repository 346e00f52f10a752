/*
 * Binds the records of one beam model to numbered view columns, for the grid sheets, the clipboard
 * payloads and the result tables. A layout is attached to some object of the model, finds the run
 * record that object belongs to, and takes its rows from one of the run's lists or from a single
 * record. Values outside the row record are reached through a pointer column or through
 * GetSubRecord, and names typed for pointers are looked up in the run's lists. Locking and row
 * insertion follow the support type, the load kind and the position of the row. Attaching comes
 * first: without a run, most layouts get neither rows nor columns.
 */
#include "engine/statics/beam_layouts.h"

#include <algorithm>

#include "engine/statics/beam_solver.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "platform/core/archive.h"

TVX_IMPLEMENT_DYNAMIC(CKnuteOpplVKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKnuteOpplVKBClipInfo, CKnuteOpplVKBInfo)
TVX_IMPLEMENT_DYNAMIC(CStavKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CStavKBClipInfo, CStavKBInfo)
TVX_IMPLEMENT_DYNAMIC(CKnuteOpplKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGenMatKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBeamRecordInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CSoylOpplTvxInfo, CBeamRecordInfo)
TVX_IMPLEMENT_DYNAMIC(CSoyleGeomListInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CLasterKBListInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKombinasjonerKBListInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CLastKBInfo, CBeamRecordInfo)
TVX_IMPLEMENT_DYNAMIC(CEnkLastKBInfo, CBeamRecordInfo)
TVX_IMPLEMENT_DYNAMIC(CKombKBInfo, CBeamRecordInfo)
TVX_IMPLEMENT_DYNAMIC(CEnkKombKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CTKombKBSnittInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CTOpplKKreftKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKSnittDelKBInfo, CTvxSpreadInfo)

namespace {

// The values a set from the grid's store carries when a layout sets a
// pointer in place of a typed name.
constexpr DWORD kNodeSwapFlags = TVX_SET_VALIDATE_BEFORE | TVX_SET_VALIDATE_AFTER;

// Climbs from whatever object a layout was attached to up to its run: the object itself, then a
// record's run, then the owner of a list, by recursion. Null when none of these leads to a run, so
// callers test the result before they touch the model.
CStatBjelkTvxRec* RunOf(CTvxDataSource* source) {
  if (auto* run = CStatBjelkTvxRec::FromObject(source)) return run;
  if (auto* record = DynamicDowncast<CTvxRecord>(source)) return BeamGetRunRecord(record);
  if (auto* list = DynamicDowncast<CTvxRecordList>(source))
    if (CTvxRecord* owner = list->GetOwnerRecord()) return RunOf(owner);
  return nullptr;
}

// The id the owner record knows the list by, or -1 for a null list or one without an owner.
int ListIdOf(CTvxRecordList* list) {
  CTvxRecord* owner = list ? list->GetOwnerRecord() : nullptr;
  return owner ? owner->GetListId(list) : -1;
}

// Tells the layout's window that a list it depends on changed.
void TellWindow(CTvxSpreadInfo* info, CTvxRecordList* list) {
  // A layout not shown in a window has nobody to tell. The message carries the list's id and the
  // layout itself, so the receiver can see which of the two to refresh.
  if (!info->GetWindow()) return;
  TvxGetSpreadWindowService()->SendMessage(info->GetWindow(), BEAM_MSG_LAYOUT_LIST_CHANGED,
                                           static_cast<std::uintptr_t>(ListIdOf(list)),
                                           reinterpret_cast<std::intptr_t>(info));
}

// A support row reaches its span data through the span to its right. Null for a null node, and for
// one that has no such span, as at the end of the beam.
CStavTvxElem* SpanOfNode(CTvxRecord* node) {
  return node ? DynamicDowncast<CStavTvxElem>(node->GetPtr(CKnuteOpplKBElem::colSpanRight)) : nullptr;
}

// Looks up the section at position 0 of the span, so a span is represented in the tables by the
// section at its start.
CTGeomTvxRec* SectionOfSpan(CStavTvxElem* span) { return span ? span->FindSegmentAt(0.0f, true) : nullptr; }

// The first record of the list stands for the span; a missing span, a missing list and an empty
// list all give null.
CTvxRecord* StaticsObjectOf(CStavTvxElem* span) {
  CTvxRecordList* list = span ? span->GetList(TEK_LIST_STATICS_OBJECT) : nullptr;
  return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}

// Exchanges the values of a column between two records (of the same class).
void SwapColumn(CTvxRecord* a, CTvxRecord* b, int column) {
  // The column type is asked of the first record alone, which is why both have to be of the same
  // class. Types other than int, float and pointer are left unswapped.
  switch (a->GetColumnType(column)) {
    case TVX_COL_INT: {
      // Both values are read before either is written; setting a first and then reading it would
      // give b its own value back.
      const int va = a->GetInt(column), vb = b->GetInt(column);
      a->SetInt(vb, kNodeSwapFlags, nullptr, column);
      b->SetInt(va, kNodeSwapFlags, nullptr, column);
      break;
    }
    case TVX_COL_FLOAT: {
      const float va = a->GetFloat(column), vb = b->GetFloat(column);
      a->SetFloat(vb, kNodeSwapFlags, nullptr, column);
      b->SetFloat(va, kNodeSwapFlags, nullptr, column);
      break;
    }
    case TVX_COL_PTR: {
      CTvxRecord* va = a->GetPtr(column);
      CTvxRecord* vb = b->GetPtr(column);
      a->SetPtr(vb, kNodeSwapFlags, nullptr, column);
      b->SetPtr(va, kNodeSwapFlags, nullptr, column);
      break;
    }
    default: break;
  }
}

// The support rules shared by the supports sheet and the main geometry.
// Column cells open only for the matching column types; the eccentricity
// only on the first and last support, and only where there is a support.
bool SupportCellLocked(int column, int type, bool endNode) {
  // True means locked. A row whose type could not be read comes in as -1: columns 0, 1 and 4 stay
  // open, while the two column cells and the eccentricity are locked because no listed type
  // matches.
  switch (column) {
    case 0: return false;
    // A spring cannot be chosen in the table; its type is shown, not edited.
    case 1: return type == BEAM_SUPPORT_SPRING;
    case 2: return !(type == BEAM_SUPPORT_COLUMN_BELOW || type == BEAM_SUPPORT_COLUMNS);
    case 3: return !(type == BEAM_SUPPORT_COLUMN_ABOVE || type == BEAM_SUPPORT_COLUMNS);
    case 4: return type == BEAM_SUPPORT_CANTILEVER;
    // For example, a support with columns above and below opens its eccentricity on row 0, but not
    // on row 1 of three. A spring or a cantilever keeps it locked on the end rows too.
    case 5:
      return !(endNode &&
               (type == BEAM_SUPPORT_FREE || type == BEAM_SUPPORT_COLUMN_BELOW || type == BEAM_SUPPORT_COLUMN_ABOVE ||
                type == BEAM_SUPPORT_COLUMNS || type == BEAM_SUPPORT_CLAMPED));
    default: return false;
  }
}

}  // namespace

// Walks the list in order and compares the whole text exactly. When two records share a name the
// first one is returned, so the later one cannot be picked by name. A null list gives null.
CTvxRecord* BeamFindByName(CTvxRecordList* list, int column, const std::string& name) {
  if (!list) return nullptr;
  for (CTvxRecord* record : list->Records())
    if (record->GetString(column) == name) return record;
  return nullptr;
}

// ---------------------------------------------------------------- supports sheet

void CKnuteOpplVKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOf(source);
  if (!run) return;
  CTvxRecordList* columns = run->GetColumnGeometries();
  // The rows are the run's supports, whichever object of the model the sheet was attached to.
  SetMainSource(run->GetNodes());
  SetColumn(vcX, CKnuteTvxElem::colX);
  SetColumn(vcType, CKnuteOpplKBElem::colType);
  // Bound as an index into the column geometries, not as a name; SetString and GetCellText below
  // translate between the name the user sees and the pointer in the record.
  SetColumn(vcColumnBelow, CKnuteOpplKBElem::colColumnBelow, TVX_SUB_POINTER_INDEX, columns);
  SetColumn(vcColumnAbove, CKnuteOpplKBElem::colColumnAbove, TVX_SUB_POINTER_INDEX, columns);
  SetColumn(vcWidth, CKnuteOpplKBElem::colWidth);
  SetColumn(vcEccentricity, CKnuteOpplKBElem::colEccentricity);
  // These three bind the pointers themselves, without an index or a list behind them.
  SetColumn(6, CKnuteOpplKBElem::colSpanRight);
  SetColumn(7, CKnuteOpplKBElem::colColumnBelow);
  SetColumn(8, CKnuteOpplKBElem::colColumnAbove);
}

int CKnuteOpplVKBInfo::SupportTypeOf(int row) {
  // The result of GetInt decides, so a row without a readable type, such as the empty one past the
  // end, gives -1.
  int type = -1;
  return GetInt(type, vcType, row) ? type : -1;
}

// Positions cannot be typed in this sheet. For the other cells the first and last rows count as
// end supports; when there is a single support, row 0 is both.
bool CKnuteOpplVKBInfo::IsCellLocked(int viewColumn, int row) {
  if (viewColumn == vcX) return true;
  const int count = GetRowCount();
  return SupportCellLocked(viewColumn, SupportTypeOf(row), row == 0 || row == count - 1);
}

bool CKnuteOpplVKBInfo::InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) {
  CTvxDataSource* nodes = GetRowSource();
  if (!nodes) return false;
  const bool existing = index >= 0 && index < nodes->GetCount();
  // Just a whole-row insert from a grid on an existing row takes this path; an index equal to the
  // row count goes on to the base class below.
  if (viewColumn == -1 && existing && (flags & TVX_SET_FROM_GRID)) {
    // From a grid the new support goes after the row it was asked on and
    // takes over that row's support data; the row keeps the new defaults.
    if (!nodes->InsertAt(index, false, flags, sender)) return false;
    // Asked on row 2, the old record is still at 2 and the new one at 3. After the swap row 3
    // holds the old support data and row 2 the defaults. Record columns outside the list, such as
    // 9, stay with their own record.
    CTvxRecord* previous = nodes->GetRecord(index);
    CTvxRecord* added = nodes->GetRecord(index + 1);
    if (previous && added)
      for (int column : {3, 4, 5, 6, 7, 8, 10, 11}) SwapColumn(previous, added, column);
    return true;
  }
  // A new row can be started from the type, the width or the eccentricity, or as a whole row; the
  // position and the two column names refuse.
  if (viewColumn == -1 || viewColumn == vcType || viewColumn == vcWidth || viewColumn == vcEccentricity)
    return CTvxSpreadInfo::InsertRow(viewColumn, index, flags, sender);
  return false;
}

bool CKnuteOpplVKBInfo::SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row) {
  // The two name cells hold an index in this layout, so their text cannot go through the base
  // class: the name is looked up among the column geometries and the pointer is set on the node.
  if (viewColumn != vcColumnBelow && viewColumn != vcColumnAbove)
    return CTvxSpreadInfo::SetString(value, flags, sender, viewColumn, row);
  CStatBjelkTvxRec* run = RunOf(GetRowSource());
  CTvxRecord* node = GetRowSource() ? GetRowSource()->GetRecord(row) : nullptr;
  CTvxRecord* column = run ? BeamFindByName(run->GetColumnGeometries(), CSoylOpplTvxElem::colName, value) : nullptr;
  // An unknown name or a missing row fails here, before the node has been touched.
  if (!node || !column) return false;
  const int recordColumn =
      viewColumn == vcColumnBelow ? CKnuteOpplKBElem::colColumnBelow : CKnuteOpplKBElem::colColumnAbove;
  node->SetPtr(column, flags, sender, recordColumn);
  return true;
}

// The reverse of SetString: follows the pointer and shows the column's name. A null pointer is a
// valid empty cell and returns true with no text; false means that the pointer could not be read.
bool CKnuteOpplVKBInfo::GetCellText(std::string& text, int viewColumn, int row, int flags, int stringBase) {
  if (viewColumn != vcColumnBelow && viewColumn != vcColumnAbove)
    return CTvxSpreadInfo::GetCellText(text, viewColumn, row, flags, stringBase);
  text.clear();
  CTvxRecord* target = nullptr;
  if (!GetPtr(target, viewColumn, row)) return false;
  if (target) text = target->GetString(CSoylOpplTvxElem::colName);
  return true;
}

// Goes past the direct base class on purpose. That one would define the sheet's columns, and
// SetNodeByIndex would then find columns present and leave out its own.
void CKnuteOpplVKBClipInfo::AttachSource(CTvxDataSource* source) { CTvxSpreadInfo::AttachSource(source); }

void CKnuteOpplVKBClipInfo::SetNodeByIndex(CStatBjelkTvxRec* root, int index) {
  if (!root) return;
  CTvxRecordList* columns = root->GetColumnGeometries();
  // The row source is a single support and is changed on each call, while the columns are defined
  // once, so one layout can be stepped from support to support.
  SetMainSource(root->GetNodes()->GetRecord(index));
  if (HasColumns()) return;
  SetColumn(vcType, CKnuteOpplKBElem::colType);
  SetColumn(vcWidth, CKnuteOpplKBElem::colWidth);
  SetColumn(vcEccentricity, CKnuteOpplKBElem::colEccentricity);
  // View columns 7 and 8 are indexes here, where the sheet binds the pointers themselves. An index
  // can be written to a payload and looked up again on paste; a pointer would mean nothing there.
  SetColumn(7, CKnuteOpplKBElem::colColumnBelow, TVX_SUB_POINTER_INDEX, columns);
  SetColumn(8, CKnuteOpplKBElem::colColumnAbove, TVX_SUB_POINTER_INDEX, columns);
}

// ---------------------------------------------------------------- spans sheet

CStatBjelkTvxRec* CStavKBInfo::Run() const { return RunOf(GetRowSource()); }

void CStavKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOf(source);
  if (!run) return;
  SetMainSource(run->GetSpans());
  SetColumn(vcLength, CStavTvxElem::colLength);
  // A record column of -1 says the value is not in the span; GetSubRecord supplies the record, and
  // the last argument is the column read from it.
  SetColumn(vcSectionType, -1, CTGeomTvxRec::colType);
  SetColumn(vcSectionName, -1, CTGeomTvxRec::colName);
  SetColumn(vcAxis, -1, CStatikkStavKB::colValue);
  SetColumn(vcSecondMoment, -1, CTGeomKBRec::colSecondMoment);
  SetColumn(vcArea, -1, CTGeomKBRec::colArea);
}

// The axis value lies in the span's statics object, the section cells in the section at its start.
// Null leaves the cell without a record, as for a span that has no section yet.
CTvxRecord* CStavKBInfo::GetSubRecord(int viewColumn, CTvxRecord* rowRecord) {
  auto* span = DynamicDowncast<CStavTvxElem>(rowRecord);
  if (viewColumn == vcAxis) return StaticsObjectOf(span);
  return SectionOfSpan(span);
}

// The axis is answered before the run is tested, since its record needs no list to make it. The
// length lies in the span itself and gets null.
CTvxRecord* CStavKBInfo::CreateTempRecord(int viewColumn) {
  CStatBjelkTvxRec* run = Run();
  if (viewColumn == vcAxis) return new CStatikkStavKB;
  if (!run || viewColumn == vcLength) return nullptr;
  return run->GetGeometries()->CreateRecord(-1, -1);
}

// The type, second moment and area follow from the section, which is exchanged by its name in
// SetString; they are shown here but not typed.
bool CStavKBInfo::IsCellLocked(int viewColumn, int) {
  return viewColumn == vcSectionType || viewColumn == vcSecondMoment || viewColumn == vcArea;
}

bool CStavKBInfo::InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) {
  CTvxDataSource* spans = GetRowSource();
  if (!spans) return false;
  if (viewColumn == vcSectionName) {
    // A section typed on the new row makes a span; a row that exists keeps its place.
    if (index < spans->GetCount()) return false;
    // With three spans, index 3 gets this far and indexes 0 to 2 do not.
    return CTvxSpreadInfo::InsertRow(viewColumn, index, flags, sender);
  }
  if (viewColumn == vcLength || viewColumn == vcAxis || viewColumn == -1)
    return CTvxSpreadInfo::InsertRow(viewColumn, index, flags, sender);
  return false;
}

bool CStavKBInfo::SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row) {
  if (viewColumn != vcSectionName) return CTvxSpreadInfo::SetString(value, flags, sender, viewColumn, row);
  CStatBjelkTvxRec* run = Run();
  auto* geometry =
      run ? DynamicDowncast<CTGeomTvxRec>(BeamFindByName(run->GetGeometries(), CTGeomTvxRec::colName, value)) : nullptr;
  // The name, the row source and the row are all checked before the span is changed, so a name
  // that matches no section leaves the old section in place.
  if (!geometry || !GetRowSource() || !GetRowSource()->GetRecord(row)) return false;
  run->GetSpans()->SetSpanGeometry(row, geometry);
  return true;
}

// Skips the sheet's own AttachSource, since a payload has other columns: no section cells, whose
// place is taken by the index pairs of CopyRows, but the material and both end nodes.
void CStavKBClipInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOf(source);
  if (!run) return;
  SetMainSource(run->GetSpans());
  SetColumn(vcLength, CStavTvxElem::colLength);
  SetColumn(vcAxis, -1, CStatikkStavKB::colValue);
  // Material and nodes are written as positions in their lists, so a paste resolves them in the
  // model it is pasted into.
  SetColumn(6, CStavTvxElem::colMaterial, TVX_SUB_POINTER_INDEX, run->GetMaterials());
  SetColumn(8, CStavTvxElem::colStartNode, TVX_SUB_POINTER_INDEX, run->GetNodes());
  SetColumn(9, CStavTvxElem::colEndNode, TVX_SUB_POINTER_INDEX, run->GetNodes());
}

// After the ordinary rows comes one pair per span i: the index of its section and the index of the
// span to the right of node i, with -1 for a missing one. Three spans that use sections 0, 0 and
// 1, with each node pointing at its own span, give (0,0), (0,1), (1,2). PasteReplaceAll must read
// the same order.
void CStavKBClipInfo::CopyRows(CArchive& ar) {
  CTvxSpreadInfo::CopyRows(ar);
  CStatBjelkTvxRec* run = Run();
  if (!run) return;
  CTvxRecordList* spans = run->GetSpans();
  CTvxRecordList* nodes = run->GetNodes();
  for (int i = 0; i < spans->GetCount(); ++i) {
    CTGeomTvxRec* section = SectionOfSpan(DynamicDowncast<CStavTvxElem>(spans->GetRecord(i)));
    const LONG sectionIndex = section ? run->GetGeometries()->IndexOf(section) : -1;
    CStavTvxElem* nodeSpan = SpanOfNode(nodes->GetRecord(i));
    const LONG spanIndex = nodeSpan ? spans->IndexOf(nodeSpan) : -1;
    ar << sectionIndex << spanIndex;
  }
}

// Reads the rows and all the pairs before the first change, so a payload that ends too early is
// caught while the model is still as it was.
void CStavKBClipInfo::PasteReplaceAll(CArchive& ar) {
  CTvxDataGroup group;
  ReadDataGroup(ar, true, group);
  // A pair is two 4-byte LONGs, so five rows need 40 more bytes. The count is widened before the
  // multiplication, which keeps a large one from overflowing an int.
  ar.CheckRemaining(static_cast<ULONGLONG>(group.m_nRows) * 8);
  std::vector<std::pair<LONG, LONG>> pairs;
  for (int i = 0; i < group.m_nRows; ++i) {
    LONG sectionIndex = -1, spanIndex = -1;
    ar >> sectionIndex >> spanIndex;
    pairs.emplace_back(sectionIndex, spanIndex);
  }
  // Rows go in first, because the pairs refer to spans by index and ApplyPairs looks at no more
  // spans than the list then holds.
  ApplyDataGroup(group);
  ApplyPairs(pairs);
  // Pasted lengths are no typing, so the nodes are put in place here.
  if (CStatBjelkTvxRec* run = Run())
    run->UpdateNodePositions(DynamicDowncast<CStavTvxElem>(run->GetSpans()->GetRecord(0)), 0);
}

void CStavKBClipInfo::ApplyPairs(const std::vector<std::pair<LONG, LONG>>& pairs) {
  CStatBjelkTvxRec* run = Run();
  if (!run) return;
  CTvxRecordList* spans = run->GetSpans();
  CTvxRecordList* nodes = run->GetNodes();
  CTvxRecordList* sections = run->GetGeometries();
  // Stops at the shorter of the two, so neither the span list nor the pairs are read past their
  // end.
  const int count = std::min(spans->GetCount(), static_cast<int>(pairs.size()));
  for (int i = 0; i < count; ++i) {
    // The indexes come from the payload and are tested against this model's lists. With two
    // sections, an index of 2 or -1 yields no section, and the span keeps the one it has.
    const auto [sectionIndex, spanIndex] = pairs[static_cast<size_t>(i)];
    auto* section = sectionIndex >= 0 && sectionIndex < sections->GetCount()
                        ? DynamicDowncast<CTGeomTvxRec>(sections->GetRecord(static_cast<int>(sectionIndex)))
                        : nullptr;
    if (section) run->GetSpans()->SetSpanGeometry(i, section);
    // A span index of -1 or one past the end leaves the node's pointer alone; it does not clear
    // it.
    CTvxRecord* node = nodes->GetRecord(i);
    if (node && spanIndex >= 0 && spanIndex < spans->GetCount())
      node->SetPtr(spans->GetRecord(static_cast<int>(spanIndex)), 0, nullptr, CKnuteOpplKBElem::colSpanRight);
  }
}

// ---------------------------------------------------------------- main geometry

namespace {
// The numbers 2 to 5 are handed unchanged to SupportCellLocked, whose cases use the same numbers
// for the column names, width and eccentricity. Renumbering them here would apply the wrong lock
// rules.
enum MainColumn {
  mcLength = 0,
  mcType = 1,
  mcBelowName = 2,
  mcAboveName = 3,
  mcWidth = 4,
  mcEccentricity = 5,
  mcSectionType = 6,
  mcSectionName = 7,
  mcAxis = 8,
  mcSecondMoment = 9,
  mcArea = 10,
};
}  // namespace

void CKnuteOpplKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOf(source);
  if (!run) return;
  CTvxRecordList* columns = run->GetColumnGeometries();
  SetMainSource(run->GetNodes());
  // A row is a support, so the length is reached through its pointer to the span on the right and
  // read from that span.
  SetColumn(mcLength, CKnuteOpplKBElem::colSpanRight, CStavTvxElem::colLength, run->GetSpans());
  SetColumn(mcType, CKnuteOpplKBElem::colType);
  // Bound by name here, unlike the supports sheet, which binds an index and translates the text
  // itself.
  SetColumn(mcBelowName, CKnuteOpplKBElem::colColumnBelow, CSoylOpplTvxElem::colName, columns);
  SetColumn(mcAboveName, CKnuteOpplKBElem::colColumnAbove, CSoylOpplTvxElem::colName, columns);
  SetColumn(mcWidth, CKnuteOpplKBElem::colWidth);
  SetColumn(mcEccentricity, CKnuteOpplKBElem::colEccentricity);
  SetColumn(mcSectionType, -1, CTGeomTvxRec::colType);
  SetColumn(mcSectionName, -1, CTGeomTvxRec::colName);
  SetColumn(mcAxis, -1, CStatikkStavKB::colValue);
  SetColumn(mcSecondMoment, -1, CTGeomKBRec::colSecondMoment);
  SetColumn(mcArea, -1, CTGeomKBRec::colArea);
  SetColumn(11, CKnuteOpplKBElem::colSpanRight);
  SetColumn(12, CKnuteOpplKBElem::colColumnBelow);
  SetColumn(13, CKnuteOpplKBElem::colColumnAbove);
}

// Goes from the support to the span on its right and from there to the section or statics object.
// The last support has no such span, so these cells have no record on its row.
CTvxRecord* CKnuteOpplKBInfo::GetSubRecord(int viewColumn, CTvxRecord* rowRecord) {
  CStavTvxElem* span = SpanOfNode(rowRecord);
  if (viewColumn == mcAxis) return StaticsObjectOf(span);
  if (viewColumn == mcSectionType || viewColumn == mcSectionName || viewColumn == mcSecondMoment ||
      viewColumn == mcArea)
    return SectionOfSpan(span);
  return nullptr;
}

// Picks the list whose record the column would show: spans for the length, column geometries for
// the two names, sections for the section cells. The axis has no list behind it and gets a plain
// statics object.
CTvxRecord* CKnuteOpplKBInfo::CreateTempRecord(int viewColumn) {
  CStatBjelkTvxRec* run = RunOf(GetRowSource());
  if (!run) return nullptr;
  switch (viewColumn) {
    case mcLength: return run->GetSpans()->CreateRecord(-1, -1);
    case mcBelowName:
    case mcAboveName: return run->GetColumnGeometries()->CreateRecord(-1, -1);
    case mcSectionType:
    case mcSectionName:
    case mcSecondMoment:
    case mcArea: return run->GetGeometries()->CreateRecord(-1, -1);
    case mcAxis: return new CStatikkStavKB;
    default: return nullptr;
  }
}

// Nothing can be inserted ahead of the first support; other indexes are left to the base class.
bool CKnuteOpplKBInfo::CanInsertRow(int index) { return index != 0 && CTvxSpreadInfo::CanInsertRow(index); }

// The last support cannot be removed: with four of them, index 3 is refused before the base class
// is asked.
bool CKnuteOpplKBInfo::CanRemoveRow(int index) {
  return index != GetRowCount() - 1 && CTvxSpreadInfo::CanRemoveRow(index);
}

bool CKnuteOpplKBInfo::IsCellLocked(int viewColumn, int row) {
  const int count = GetRowCount();
  switch (viewColumn) {
    // The length stays open on the last support although it has no span yet, because a length
    // typed there is how InsertRow extends the beam.
    case mcLength: return row >= count;
    case mcBelowName:
    case mcAboveName:
    case mcWidth:
    case mcEccentricity: {
      int type = -1;
      if (!GetInt(type, mcType, row)) type = -1;
      return SupportCellLocked(viewColumn, type, row == 0 || row == count - 1);
    }
    case mcSectionType:
    case mcSecondMoment:
    case mcArea: return true;
    case mcSectionName:
    // The last support has no span to its right that could take a section or an axis value.
    case mcAxis: return row == count - 1;
    default: return false;
  }
}

bool CKnuteOpplKBInfo::InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) {
  CTvxDataSource* nodes = GetRowSource();
  if (!nodes) return false;
  // With four supports this holds from index 3 on; a length on rows 0 to 2 goes to the base class
  // instead.
  if (viewColumn == mcLength && index >= nodes->GetCount() - 1) {
    // A length on the last row makes a new span at the end.
    CTvxRecord* added = nodes->Add(true, flags, sender);
    return added != nullptr;
  }
  if (viewColumn == mcLength || viewColumn == mcType || viewColumn == mcWidth || viewColumn == mcEccentricity ||
      viewColumn == -1)
    return CTvxSpreadInfo::InsertRow(viewColumn, index, flags, sender);
  return false;
}

void CKnuteOpplKBInfo::OnListChanged(CTvxRecordList* list, bool inserted) {
  CStatBjelkTvxRec* run = RunOf(GetRowSource());
  if (!run || !list) return;
  if (list == run->GetNodes()) {
    // Keeps at least one support in the model: when the last one is removed, a new one is added at
    // once. A notice about that addition fails both tests, so it cannot loop.
    if (!inserted && list->GetCount() == 0) list->Add(true, 0, nullptr);
    return;
  }
  // Cells in this table show names from these two lists, so a change in them has to reach the
  // window even though the rows are the same.
  if (list == run->GetColumnGeometries() || list == run->GetGeometries()) TellWindow(this, list);
}

// ---------------------------------------------------------------- material, column data, lists

void CGenMatKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOf(source);
  if (!run || !run->GetMaterials()) return;
  // The layout shows the first material as a single row. Without a material list it returns above
  // and no columns are set.
  SetMainSource(run->GetMaterials()->GetRecord(0));
  SetColumn(0, CGenMatTvxRec::colModulus);
  SetColumn(1, CGenMatTvxRec::colDensity);
}

// The first record attaches the layout and defines its columns; later ones just change the row
// source. A null record leaves the layout on what it showed before.
void CBeamRecordInfo::SetRecord(CStatBjelkTvxRec*, CTvxRecord* record) {
  if (!record) return;
  if (!HasColumns()) {
    // Must come before DefineColumns, since the load layout finds its run through the attached
    // source while it defines its columns.
    CTvxSpreadInfo::AttachSource(record);
    SetMainSource(RowSourceOf(record));
    DefineColumns();
    return;
  }
  SetMainSource(RowSourceOf(record));
}

// The derived class names the list through ListOf; with no root or no list the layout keeps its
// present record.
void CBeamRecordInfo::SetRecordByIndex(CStatBjelkTvxRec* root, int index) {
  CTvxRecordList* list = root ? ListOf(root) : nullptr;
  if (list) SetRecord(root, list->GetRecord(index));
}

void CSoylOpplTvxInfo::DefineColumns() {
  // View columns and record columns carry the same numbers, so a column added to the record ahead
  // of colInnerDiameter also enters this layout and moves the ones after it.
  for (int column = 0; column <= CSoylOpplTvxElem::colInnerDiameter; ++column) SetColumn(column, column);
}

void CSoyleGeomListInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  if (CStatBjelkTvxRec* run = RunOf(source)) SetMainSource(run->GetColumnGeometries());
  // Set whether or not a run was found, so the layout has its column even when it has no rows.
  SetColumn(0, CSoylOpplTvxElem::colName);
}

void CLasterKBListInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  if (CStatBjelkTvxRec* run = RunOf(source)) SetMainSource(run->GetLoadCases());
  SetColumn(0, CLastTvxRec::colName);
}

void CKombinasjonerKBListInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  if (CStatBjelkTvxRec* run = RunOf(source)) SetMainSource(run->GetCombinations());
  SetColumn(0, CKombTvxRec::colName);
}

// ---------------------------------------------------------------- load cases

void CLastKBInfo::DefineColumns() {
  SetColumn(0, CLastTvxRec::colName);
  SetColumn(1, CLastKBRec::colInt3);
}

// Makes the rows the loads inside the case, where a plain record layout shows the record itself. A
// record of another class gives null, and so no rows.
CTvxDataSource* CEnkLastKBInfo::RowSourceOf(CTvxRecord* record) {
  auto* loadCase = DynamicDowncast<CLastTvxRec>(record);
  return loadCase ? loadCase->GetLoads() : nullptr;
}

void CEnkLastKBInfo::DefineColumns() {
  CStatBjelkTvxRec* run = RunOf(GetSource());
  SetColumn(vcKind, CEnkLastTvxRec::colType);
  // The span is an index into the run's span list; when no run is found the column is still
  // defined, but without a list.
  SetColumn(vcSpan, CEnkLastTvxRec::colMember, TVX_SUB_POINTER_INDEX, run ? run->GetSpans() : nullptr);
  SetColumn(vcX1, CEnkLastTvxRec::colX1);
  SetColumn(vcExtent, CEnkLastTvxRec::colExtent);
  SetColumn(vcValue1, CEnkLastTvxRec::colValue1);
  SetColumn(vcValue2, CEnkLastTvxRec::colValue2);
}

// The span cell is tested first and is open even on the empty row, so a new load begins with its
// span. For a uniform load that has one, the kind and first value are open, while position, extent
// and second value are locked. A trapezoid opens all of them.
bool CEnkLastKBInfo::IsCellLocked(int viewColumn, int row) {
  if (viewColumn == vcSpan) return false;
  if (row >= GetRowCount()) return true;
  int kind = -1;
  if (!GetInt(kind, vcKind, row)) kind = -1;
  if (viewColumn == vcX1 && kind == BEAM_LOAD_UNIFORM) return true;
  if ((viewColumn == vcExtent || viewColumn == vcValue2) && kind != BEAM_LOAD_TRAPEZOID) return true;
  // Nothing opens until the load has a span.
  CTvxRecord* span = nullptr;
  return !GetPtr(span, vcSpan, row) || !span;
}

// Span cells are indexes into this list, so adding or removing a span can change what they should
// show.
void CEnkLastKBInfo::OnListChanged(CTvxRecordList* list, bool) {
  CStatBjelkTvxRec* run = RunOf(GetSource());
  if (run && list == run->GetSpans()) TellWindow(this, list);
}

// ---------------------------------------------------------------- combinations

void CKombKBInfo::DefineColumns() {
  SetColumn(0, CKombTvxRec::colType);
  SetColumn(1, CKombTvxRec::colName);
}

void CEnkKombKBInfo::ShowFirstCombination(CStatBjelkTvxRec* root, bool indexMode) {
  SetCombinationByIndex(root, 0, indexMode);
}

void CEnkKombKBInfo::SetCombinationByIndex(CStatBjelkTvxRec* root, int index, bool indexMode) {
  if (root && root->GetCombinations()) SetCombination(root, root->GetCombinations()->GetRecord(index), indexMode);
}

void CEnkKombKBInfo::SetCombination(CStatBjelkTvxRec* root, CTvxRecord* combination, bool indexMode) {
  auto* comb = DynamicDowncast<CKombTvxRec>(combination);
  if (!root || !comb) return;
  // Kept because typed names and list notices are resolved against this root's load cases later
  // on.
  m_pRoot = root;
  if (GetSource() != combination) CTvxSpreadInfo::AttachSource(combination);
  SetMainSource(comb->GetRows());
  CTvxRecordList* cases = root->GetLoadCases();
  // Index mode binds the load case by its position in the list, the other mode by its name. The
  // column is set on every call, so one layout can change between them.
  if (indexMode)
    SetColumn(vcLoadCase, CEnkKombTvxRec::colLoadCase, TVX_SUB_POINTER_INDEX, cases);
  else
    SetColumn(vcLoadCase, CEnkKombTvxRec::colLoadCase, CLastTvxRec::colName, cases);
  SetColumn(vcGammaMax, CEnkKombTvxRec::colGammaMax);
  SetColumn(vcKind, CEnkKombTvxRec::colKind);
  SetColumn(vcGammaMin, CEnkKombTvxRec::colGammaMin);
  SetColumn(vcPsi, CEnkKombTvxRec::colPsi);
}

// The load case is open even on the empty row and is what starts a new one. On existing rows just
// psi can be locked, namely when the kind reads as permanent.
bool CEnkKombKBInfo::IsCellLocked(int viewColumn, int row) {
  if (viewColumn == vcLoadCase) return false;
  if (row >= GetRowCount()) return true;
  if (viewColumn != vcPsi) return false;
  int kind = -1;
  return GetInt(kind, vcKind, row) && kind == CEnkKombTvxRec::kindPermanent;
}

bool CEnkKombKBInfo::SetString(const std::string& value, DWORD flags, CObject* sender, int viewColumn, int row) {
  const CTvxSpreadInfoColData* col = GetColumn(viewColumn);
  // A negative sub-column means the load case is not bound by name, so the text is left to the
  // base class, as for the other columns.
  if (viewColumn != vcLoadCase || !col || col->m_nSubColumn < 0)
    return CTvxSpreadInfo::SetString(value, flags, sender, viewColumn, row);
  CTvxRecord* rowRecord = GetRowSource() ? GetRowSource()->GetRecord(row) : nullptr;
  CTvxRecord* loadCase = m_pRoot ? BeamFindByName(m_pRoot->GetLoadCases(), CLastTvxRec::colName, value) : nullptr;
  // Both the row and a load case of that name must exist before the pointer is set; otherwise
  // nothing changes.
  if (!rowRecord || !loadCase) return false;
  rowRecord->SetPtr(loadCase, flags, sender, CEnkKombTvxRec::colLoadCase);
  return true;
}

void CEnkKombKBInfo::OnListChanged(CTvxRecordList* list, bool) {
  if (m_pRoot && list == m_pRoot->GetLoadCases()) TellWindow(this, list);
}

// ---------------------------------------------------------------- results

void CTKombKBSnittInfo::Setup(CStatBjelkTvxRec* root, int spanIndex, CTvxRecord* combination, int extremeIndex) {
  // Remembered for GetSubRecord, which picks the figures row by row. Rows change with the span on
  // each call, but the columns are set once.
  m_pCombination = combination;
  m_nExtreme = extremeIndex;
  auto* span = root ? DynamicDowncast<CStavTvxElem>(root->GetSpans()->GetRecord(spanIndex)) : nullptr;
  SetMainSource(span ? span->GetSections() : nullptr);
  if (m_bColumnsSet) return;
  m_bColumnsSet = true;
  SetColumn(0, CTvxTverrElem::colX);
  // Entry i gives the sub-record column for view column i + 1, since view column 0 holds the
  // position: view column 1 reads 6 and view column 8 reads 12.
  const int subColumns[] = {6, 5, 3, 2, 8, 9, 11, 12};
  for (int i = 0; i < 8; ++i) SetColumn(i + 1, -1, subColumns[i]);
}

CTvxRecord* CTKombKBSnittInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  auto* section = DynamicDowncast<CTvxTverrElem>(rowRecord);
  if (!section) return nullptr;
  // An extreme index of 0 or more wins over the combination and picks a record by position.
  // Otherwise the section's forces are searched for the record whose column 0 points to the
  // combination; no match gives null and no figures.
  if (m_nExtreme >= 0) {
    CTvxRecordList* extremes = section->GetList(TEK_LIST_SECTION_EXTREMES);
    return extremes ? extremes->GetRecord(m_nExtreme) : nullptr;
  }
  CTvxRecordList* forces = section->GetList(TEK_LIST_COMBINATION_SECTION_FORCES);
  if (!forces || !m_pCombination) return nullptr;
  TvxPosition position = forces->FindFirstByPtr(0, m_pCombination);
  return position ? CTvxRecordList::GetAt(position) : nullptr;
}

void CTOpplKKreftKBInfo::Setup(CStatBjelkTvxRec* root, CTvxRecord* combination, int extremeIndex) {
  // Has to be worked out before m_nExtreme is overwritten below. Going from extreme 2 to -1 makes
  // it true and the columns are set again; going from -1 to 2 keeps them.
  const bool toSingle = m_nExtreme >= 0 && extremeIndex < 0;
  m_pCombination = combination;
  m_nExtreme = extremeIndex;
  // The supports are bound by the first call that has a root and kept from then on, unlike the
  // section table, whose rows are set anew each time.
  if (!GetRowSource() && root) SetMainSource(root->GetNodes());
  if (m_bColumnsSet && !toSingle) return;
  m_bColumnsSet = true;
  // View columns start at 0 here, as there is no position column: view column 0 reads 11 and view
  // column 11 reads 10.
  const int subColumns[] = {11, 14, 15, 16, 19, 20, 2, 4, 5, 7, 9, 10};
  for (int i = 0; i < 12; ++i) SetColumn(i, -1, subColumns[i]);
}

// The same choice as for the sections, made on the support's own lists: by position among its
// extremes, or by the combination its reactions point to.
CTvxRecord* CTOpplKKreftKBInfo::GetSubRecord(int, CTvxRecord* rowRecord) {
  auto* node = DynamicDowncast<CKnuteTvxElem>(rowRecord);
  if (!node) return nullptr;
  if (m_nExtreme >= 0) {
    CTvxRecordList* extremes = node->GetList(TEK_LIST_REACTION_EXTREMES);
    return extremes ? extremes->GetRecord(m_nExtreme) : nullptr;
  }
  CTvxRecordList* reactions = node->GetList(TEK_LIST_COMBINATION_REACTIONS);
  if (!reactions || !m_pCombination) return nullptr;
  TvxPosition position = reactions->FindFirstByPtr(0, m_pCombination);
  return position ? CTvxRecordList::GetAt(position) : nullptr;
}

void CKSnittDelKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CStatBjelkTvxRec* run = RunOf(source);
  // Works on the first span and the first record of its division list. If the run, the span, the
  // list or the record is missing, the column is still set but there is no row.
  auto* span = run ? DynamicDowncast<CStavTvxElem>(run->GetSpans()->GetRecord(0)) : nullptr;
  CTvxRecordList* division = span ? span->GetList(TEK_LIST_SECTION_DIVISION) : nullptr;
  SetMainSource(division ? division->GetRecord(0) : nullptr);
  SetColumn(0, 0);
}
