/*
 * Gives the slab, rectangle, tee and any-shape cross-sections their behaviour in the concrete
 * beam: reactions to edits and removal, copying, the clipboard, the form's columns and the
 * printout. The four record classes get the same overrides from one macro, which pass the shared
 * decisions to RcgGeometryReactions. On the clipboard a section is its kind, one row of values
 * and, for the any-shape kind, its corners. Pasting reads the whole payload into SectionData
 * before the list is changed, then builds the sections from it. One table of shape columns serves
 * both the clipboard row and the form, so a change there affects both.
 */
#include "programs/rcgirder/model/rcg_geometry.h"

#include <climits>
#include <cstdint>
#include <functional>

#include "engine/statics/beam_clipboard.h"
#include "engine/statics/beam_run_record.h"
#include "framework/graphics/report_writer.h"
#include "framework/records/tvx_helpers.h"
#include "framework/records/action_names.h"
#include "framework/records/undo.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/resources.h"
#include "framework/records/document.h"
#include "framework/records/input_names.h"
#include "programs/rcgirder/model/rcg_clipboard.h"
#include "programs/rcgirder/model/rcg_root.h"
#include "programs/rcgirder/model/rcg_minimum.h"

TVX_IMPLEMENT_SERIAL(CBDekkTGKBRec, CBDekkTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRBjeTGKBRec, CBRBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTBjeTGKBRec, CBTBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVBjeTGKBRec, CBVBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CRcgGeometryInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTGPunkterKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_SERIAL(CTverrGeomKBetList, CTverrGeomKBList, VERSIONABLE_SCHEMA | 510)

namespace {
// Each kind's section form, titled by the kind, names its fields by their
// symbols: t, h0, h, b, bfv, bfh and the any-shape form's bv.
enum : UINT {
  // The symbols t, h0, h, b, bfv and bfh lie two past the prompts that PrintedRowsOf uses: prompt
  // 3152 has its symbol at 3154. The two sets of numbers have to move together.
  IDS_SLAB_SECTION = 3141,
  IDS_RECT_SECTION = 3142,
  IDS_TEE_SECTION = 3143,
  IDS_POLYGON_SECTION = 3144,
  IDS_T = 3154,
  IDS_H0 = 3158,
  IDS_H = 3162,
  IDS_B = 3166,
  IDS_BFV = 3170,
  IDS_BFH = 3174,
  IDS_BV = 3192
};
const TvxInputNames kSlabNames(RUNTIME_CLASS(CBDekkTGKBRec), IDS_SLAB_SECTION,
                               {{CBDekkTGTvxRec::colThickness, IDS_T}, {CBetTGTvxRec::colNotionalSize, IDS_H0}});
const TvxInputNames kRectNames(RUNTIME_CLASS(CBRBjeTGKBRec), IDS_RECT_SECTION,
                               {{CBRBjeTGTvxRec::colHeight, IDS_H},
                                {CBRBjeTGTvxRec::colWidth, IDS_B},
                                {CBetTGTvxRec::colNotionalSize, IDS_H0}});
const TvxInputNames kTeeNames(RUNTIME_CLASS(CBTBjeTGKBRec), IDS_TEE_SECTION,
                              {{CBTBjeTGTvxRec::colHeight, IDS_H},
                               {CBTBjeTGTvxRec::colFlange, IDS_T},
                               {CBTBjeTGTvxRec::colWeb, IDS_B},
                               {CBTBjeTGTvxRec::colLeft, IDS_BFV},
                               {CBTBjeTGTvxRec::colRight, IDS_BFH},
                               {CBetTGTvxRec::colNotionalSize, IDS_H0}});
const TvxInputNames kPolygonNames(RUNTIME_CLASS(CBVBjeTGKBRec), IDS_POLYGON_SECTION,
                                  {{CBetTGTvxRec::colNotionalSize, IDS_H0}, {CBVBjeTGTvxRec::colWebWidth, IDS_BV}});
}  // namespace

// Returns true when the change has been dealt with here; `accepted` is then the answer and the
// base class is not called. False passes the change on to the base class.
bool RcgGeometryReactions::Handle(CTGeomTvxRec* geometry, void* value, DWORD code, int column, bool& accepted) {
  CStatBjelkTvxRec* run = BeamGetRunRecord(geometry);
  // This column is taken over for every code. A null `value` means that the record's own flag is
  // read instead. Switching on makes the section the run's default; switching off is accepted but
  // does nothing here.
  if (column == CTGeomTvxRec::colDefault) {
    const bool on = value ? *static_cast<int*>(value) != 0 : geometry->IsDefault();
    if (on && run) run->SetDefaultSection(geometry);
    accepted = true;
    return true;
  }
  // The run is told only after the new value has been validated; earlier stages of the same edit
  // go to the base class.
  if (column == CTGeomTvxRec::colValue1 && (code & TVX_SET_VALIDATE_AFTER)) {
    if (run) run->OnGeometryChanged(geometry);
    accepted = true;
    return true;
  }
  return false;
}

// This is more than a question: outside restoring and closing it asks the run to remove the spans
// that use the section, and the run's answer decides. It should be called only when the section is
// really about to go. A section without a run may always be removed.
bool RcgGeometryReactions::MayRemove(CTGeomTvxRec* geometry) {
  if (TvxDocumentMode == TVX_MODE_RESTORING || TvxDocumentMode == TVX_MODE_CLOSING) return true;
  CStatBjelkTvxRec* run = BeamGetRunRecord(geometry);
  return !run || run->RemoveSpansWithSection(geometry);
}

// Gives the column limit for CopyColumns. Rectangle and tee both keep b in record column 10 and h
// in 11, so between these two the limit is 12. For other pairs, two sections of the same kind
// included, it is 10, because column 10 and those after it differ in meaning from kind to kind.
int RcgGeometryReactions::SharedColumns(CTGeomTvxRec* to, CTvxRecord* from) {
  const int mine = to->GetGeometryType();
  const int theirs = from->GetInt(CTGeomTvxRec::colType);
  const bool beams =
      (mine == BET_GEOM_RECTANGLE && theirs == BET_GEOM_TEE) || (mine == BET_GEOM_TEE && theirs == BET_GEOM_RECTANGLE);
  return beams ? 12 : 10;
}

// Overrides that are alike for the four classes but call different bases. CopyFrom takes the
// shared columns, lets the base copy, then reports a change with column -1, which Handle does not
// catch, so it reaches the base class. OnUpdate leaves the material values alone while restoring
// or while the record is being replaced. Paste goes to the parent list, so a pasted section is
// added there and does not overwrite this one. CanBeRemoved asks MayRemove first, and the base
// only if that agrees.
#define RCG_GEOMETRY_REACTIONS(Class, Base)                                                           \
  std::unique_ptr<CTvxDataObject> Class::CreateClipboardData() { return RcgCopySection(this); }       \
  void Class::Paste(const CTvxDataObject& data) {                                                     \
    if (auto* list = DynamicDowncast<CTverrGeomKBetList>(GetParentList())) list->PasteSections(data); \
  }                                                                                                   \
  void Class::CopyFrom(CTvxRecord* other) {                                                           \
    if (!other) return;                                                                               \
    CopyColumns(other, RcgGeometryReactions::SharedColumns(this, other), true);                       \
    Base::CopyFrom(other);                                                                            \
    OnFieldChanged(nullptr, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CONTROL, nullptr, -1);              \
  }                                                                                                   \
  void Class::OnUpdate(bool restoring) {                                                              \
    Base::OnUpdate(restoring);                                                                        \
    if (!restoring && !IsBeingReplaced()) RecomputeMaterialValues(false);                             \
  }                                                                                                   \
  bool Class::CanBeRemoved(int index, DWORD flags, CObject* sender) {                                 \
    return RcgGeometryReactions::MayRemove(this) && Base::CanBeRemoved(index, flags, sender);         \
  }                                                                                                   \
  bool Class::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {                  \
    bool accepted = true;                                                                             \
    if (RcgGeometryReactions::Handle(this, value, code, column, accepted)) return accepted;           \
    return Base::OnFieldChanged(value, code, sender, column);                                         \
  }

RCG_GEOMETRY_REACTIONS(CBDekkTGKBRec, CBDekkTGTvxRec)
RCG_GEOMETRY_REACTIONS(CBRBjeTGKBRec, CBRBjeTGTvxRec)
RCG_GEOMETRY_REACTIONS(CBTBjeTGKBRec, CBTBjeTGTvxRec)
RCG_GEOMETRY_REACTIONS(CBVBjeTGKBRec, CBVBjeTGTvxRec)
#undef RCG_GEOMETRY_REACTIONS

CTvxRecord* CBDekkTGKBRec::CreateMinimumRecord() { return new CMinArDekKBRec; }

namespace {
// Stirrups have one record type for all beam shapes. For the other lists only the tee has a type
// of its own; the any-shape section shares the rectangle's.
CTvxRecord* BeamMinimumRecord(int listId, bool tee) {
  if (listId == BET_LIST_BEAM_MIN_STIRRUPS) return new CMinArBoyKBRec;
  if (tee) return new CMinArTBjeKBRec;
  return new CMinArBjeKBRec;
}
}  // namespace

CTvxRecord* CBRBjeTGKBRec::CreateMinimumRecord(int listId) { return BeamMinimumRecord(listId, false); }
CTvxRecord* CBTBjeTGKBRec::CreateMinimumRecord(int listId) { return BeamMinimumRecord(listId, true); }
CTvxRecord* CBVBjeTGKBRec::CreateMinimumRecord(int listId) { return BeamMinimumRecord(listId, false); }

// ---------------------------------------------------------------------------
// Clipboard

namespace {

// The most corners that a pasted any-shape section may have.
constexpr int kMaxPoints = 10000;

// View column -> record column of the shape columns of each kind.
const std::vector<std::pair<int, int>>& ShapeColumns(int kind) {
  // Record column 9, h0, is shown last for the slab, rectangle and tee: view 14 of the tee reads
  // record column 9. The any-shape section has it first. The order of the views is also the order
  // of the clipboard row, so changing a pair changes what is copied.
  static const std::vector<std::pair<int, int>> slab{{9, 10}, {10, 9}};
  static const std::vector<std::pair<int, int>> rectangle{{9, 10}, {10, 11}, {11, 9}};
  static const std::vector<std::pair<int, int>> tee{{9, 10}, {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 9}};
  static const std::vector<std::pair<int, int>> polygon{{9, 9}, {10, 10}};
  static const std::vector<std::pair<int, int>> none;
  switch (kind) {
    case BET_GEOM_SLAB: return slab;
    case BET_GEOM_RECTANGLE: return rectangle;
    case BET_GEOM_TEE: return tee;
    case BET_GEOM_POLYGON: return polygon;
    default: return none;
  }
}

// Model type 1 takes the three beam shapes and type 2 only slabs. Any other type, 0 included,
// takes none.
bool KindFitsModel(int kind, int model) {
  if (model == 1) return kind == BET_GEOM_RECTANGLE || kind == BET_GEOM_TEE || kind == BET_GEOM_POLYGON;
  if (model == 2) return kind == BET_GEOM_SLAB;
  return false;
}

// The kind goes first because ReadSection needs it to know which columns follow. Corners are
// written only for the any-shape section. ReadSection has to follow the same order.
void WriteSection(CArchive& ar, CTGeomTvxRec* geometry) {
  ar << static_cast<std::int32_t>(geometry->GetInt(CTGeomTvxRec::colType));
  CRcgGeometryInfo info;
  info.AttachSource(geometry);
  info.CopyRows(ar);
  if (auto* polygon = DynamicDowncast<CBVBjeTGTvxRec>(geometry)) {
    CBTGPunkterKBInfo points;
    points.AttachSource(polygon);
    points.CopyRows(ar);
  }
}

// Runs `write` at once, before returning, so the callers' lambdas may refer to their local
// variables. The archive is closed in its own block before the bytes are fetched, since buffered
// data would otherwise be missing from them.
std::unique_ptr<CTvxDataObject> DataOf(int format, const std::function<void(CArchive&)>& write) {
  auto file = std::make_unique<CSharedFile>(GMEM_MOVEABLE | GMEM_SHARE, TVX_PAYLOAD_GROW_BYTES);
  {
    CArchive ar(file.get(), CArchive::store);
    write(ar);
    ar.Close();
  }
  const std::vector<BYTE> bytes = file->GetBytes();
  auto data = std::make_unique<CTvxDataObject>();
  data->SetData(RcgClipboardFormatId(format), std::string(bytes.begin(), bytes.end()));
  return data;
}

// One section read whole from a payload.
struct SectionData {
  // `hasPoints` tells a section whose corner table was read, even an empty one, from a kind that
  // has no corners.
  int kind = 0;
  CTvxDataGroup row;
  CTvxDataGroup points;
  bool hasPoints = false;
};

// Malformed content is reported as an archive exception, which PasteSections catches together with
// those from the archive itself.
[[noreturn]] void Damaged() { TvxThrowArchiveException(CArchiveException::badIndex); }

// Reads one section without adding anything to the list. Content that does not fit ends in
// Damaged, so a returned SectionData is complete.
SectionData ReadSection(CArchive& ar, CTvxRecordList* list, int model) {
  SectionData data;
  std::int32_t kind = 0;
  ar >> kind;
  // Only the kinds this model kind uses: another kind has other columns.
  if (!KindFitsModel(kind, model)) Damaged();
  // The prototype only tells which column types to expect for this kind, and is deleted on return.
  // The list has to produce a record of exactly the kind asked for, or the payload is refused.
  std::unique_ptr<CTvxRecord> prototype(list->CreateRecord(kind, CTGeomTvxRec::colType));
  auto* typed = DynamicDowncast<CTGeomTvxRec>(prototype.get());
  if (!typed || typed->GetGeometryType() != kind) Damaged();
  // The prototype is not in the list, so it is given the list's document by hand before its layout
  // is used.
  prototype->SetDocument(list->GetDocument());
  data.kind = kind;
  CRcgGeometryInfo info;
  info.AttachSource(prototype.get());
  // At most one row is accepted here, and the check below also refuses an empty group.
  data.row = BeamReadRows(ar, BeamLayoutKinds(info, prototype.get(), list->GetDocument()), false, 1);
  if (data.row.m_nRows != 1) Damaged();
  if (kind == BET_GEOM_POLYGON) {
    data.points = BeamReadRows(ar, {TVX_COL_FLOAT, TVX_COL_FLOAT}, true, kMaxPoints);
    data.hasPoints = true;
  }
  return data;
}

// Appends a new record of the kind and fills it through the same layout that read the data. The
// row comes first, then the corners, and the recalculation last, because it has to see the
// finished shape.
void AddSection(CTvxRecordList* list, const SectionData& data) {
  CTvxRecord* record = list->CreateRecord(data.kind, CTGeomTvxRec::colType);
  TvxPosition at = record ? list->Append(record, 0, nullptr) : nullptr;
  auto* geometry = at ? DynamicDowncast<CTGeomTvxRec>(CTvxRecordList::GetAt(at)) : nullptr;
  if (!geometry) return;
  CRcgGeometryInfo info;
  info.AttachSource(geometry);
  info.ApplyDataGroup(data.row);
  auto* polygon = DynamicDowncast<CBVBjeTGTvxRec>(geometry);
  CTvxRecordList* points = polygon ? polygon->GetPointList() : nullptr;
  if (data.hasPoints && points) {
    // Corners that the new record already has are cleared and one is added for each row read, so
    // four rows give exactly four corners before the values are written from row 0.
    points->RemoveAll(0, nullptr);
    for (int i = 0; i < data.points.m_nRows; ++i) points->Append(nullptr, 0, nullptr);
    CBTGPunkterKBInfo pointInfo;
    pointInfo.AttachSource(polygon);
    TvxApplyRowsAt(pointInfo, data.points, 0);
  }
  // The section values follow from the shape just written.
  geometry->OnFieldChanged(nullptr, TVX_SET_VALIDATE_AFTER | TVX_SET_FROM_CLIPBOARD, nullptr, -1);
}

// Gives 0 also when the list does not belong to a beam run. The list's clipboard methods use the
// base class for 0, while PasteSections refuses it.
int ModelOf(CTvxRecordList* list) {
  CStatBjelkTvxRec* run = DynamicDowncast<CStatBjelkTvxRec>(list->GetOwnerRecord());
  return run ? run->GetModelType() : 0;
}

}  // namespace

// An unknown kind gives -1, and RcgCopySection then returns no data object.
int RcgSectionFormat(int kind) {
  switch (kind) {
    case BET_GEOM_SLAB: return RCG_CF_SLAB_SECTION;
    case BET_GEOM_RECTANGLE: return RCG_CF_RECTANGLE_SECTION;
    case BET_GEOM_TEE: return RCG_CF_TEE_SECTION;
    case BET_GEOM_POLYGON: return RCG_CF_POLYGON_SECTION;
    default: return -1;
  }
}

std::unique_ptr<CTvxDataObject> RcgCopySection(CTGeomTvxRec* geometry) {
  const int format = RcgSectionFormat(geometry->GetInt(CTGeomTvxRec::colType));
  if (format < 0) return nullptr;
  return DataOf(format, [geometry](CArchive& ar) { WriteSection(ar, geometry); });
}

// The columns are set only at the first attachment; later ones change the source alone. One object
// should therefore not be reused for sections of different kinds, as it would keep the first
// kind's shape columns. Views 1 and 8 are left unset.
void CRcgGeometryInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* geometry = DynamicDowncast<CTGeomTvxRec>(source);
  if (!geometry) return;
  SetMainSource(geometry);
  if (!GetColumnOrder().empty()) return;
  SetColumn(0, CTGeomTvxRec::colName);
  for (int column = 2; column <= 7; ++column) SetColumn(column, column);
  for (const auto& [view, record] : ShapeColumns(geometry->GetGeometryType())) SetColumn(view, record);
}

void CBTGPunkterKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* polygon = DynamicDowncast<CBVBjeTGTvxRec>(source);
  if (!polygon || !polygon->GetPointList()) return;
  SetMainSource(polygon->GetPointList());
  SetColumn(0, 0);
  SetColumn(1, 1);
}

// For a slab or beam model copying is possible even with an empty list, which is written as the
// count 0.
bool CTverrGeomKBetList::CanCopyData() { return ModelOf(this) == 0 ? CTverrGeomKBList::CanCopyData() : true; }

// A number of sections comes before the sections themselves, unlike the data of a single section.
// PasteSections reads that number only when the format stands for a whole list.
std::unique_ptr<CTvxDataObject> CTverrGeomKBetList::CreateClipboardData() {
  const int model = ModelOf(this);
  if (model == 0) return CTverrGeomKBList::CreateClipboardData();
  const std::vector<CTGeomTvxRec*> sections = TvxRecordsOf<CTGeomTvxRec>(this);
  return DataOf(model == 2 ? RCG_CF_ALL_SLAB_SECTIONS : RCG_CF_ALL_BEAM_SECTIONS, [&sections](CArchive& ar) {
    ar << static_cast<std::int32_t>(sections.size());
    for (CTGeomTvxRec* geometry : sections) WriteSection(ar, geometry);
  });
}

void CTverrGeomKBetList::Paste(const CTvxDataObject& data) {
  if (ModelOf(this) == 0)
    CTverrGeomKBList::Paste(data);
  else
    PasteSections(data);
}

// Works in three stages: choose a format, read everything, then change the list. It returns false
// if there is no beam run, no usable format, damaged data or sections that could not be removed.
// Both the list's own Paste and the Paste of a single section end up here.
bool CTverrGeomKBetList::PasteSections(const CTvxDataObject& data) {
  const int model = ModelOf(this);
  auto* run = DynamicDowncast<CBetBjelkeTvxRec>(GetOwnerRecord());
  if (!run || model == 0) return false;
  std::vector<UINT> available;
  // Collects the formats that are present in the data; the run then picks one of them and sets
  // `all` when it holds a whole list.
  for (int format = 0; format < RCG_CF_COUNT; ++format)
    if (std::string unused; RcgGetPayload(data, format, unused)) available.push_back(RcgClipboardFormatId(format));
  bool all = false;
  const UINT format = run->FindPasteFormat(available, all);
  std::string bytes;
  if (format == 0 || !data.GetData(format, bytes)) return false;
  std::vector<SectionData> sections;
  try {
    // CMemFile takes its length as a UINT, so a longer payload is refused before the cast could
    // cut it short.
    if (bytes.size() > UINT_MAX) Damaged();
    std::vector<BYTE> copy(bytes.begin(), bytes.end());
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    // The data of a single section carries no count, so it is read as one section.
    std::int32_t count = 1;
    if (all) {
      ar >> count;
      if (count < 0 || count > GetMaxCount()) Damaged();
      // Each section takes at least the four bytes of its kind, so a count of 5 needs 20 more
      // bytes. Checking this first stops a false count before the sections are read.
      ar.CheckRemaining(static_cast<ULONGLONG>(count) * 4);
    }
    for (std::int32_t i = 0; i < count; ++i) sections.push_back(ReadSection(ar, this, model));
  } catch (const CArchiveException&) {
    // Nothing has been added or removed at this point, so the list is as it was before the paste.
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  } catch (const CMemoryException&) {
    TvxMessageBox(true, TVX_PASTE_FAILED_TEXT);
    return false;
  }
  CTvxDocument* doc = GetDocument();
  // Opened only after the payload has been read in full, and kept through both the removal and the
  // additions.
  CTvxUndoActionScope action(doc ? doc->GetUndoList() : nullptr, IDS_TVX_ACTION_PASTE);
  // A pasted list replaces the sections already there, while a single section is added to them. If
  // some sections remain after the removal, nothing is pasted.
  if (all && GetCount() > 0) {
    RemoveRange(0, GetCount(), 0, nullptr);
    if (GetCount() > 0) return false;
  }
  for (const SectionData& section : sections) AddSection(this, section);
  return true;
}

// ---------------------------------------------------------------------------
// The form's layout

TVX_IMPLEMENT_DYNAMIC(CRcgGeometryFormInfo, CTvxSpreadInfo)

void CRcgGeometryFormInfo::AttachSource(CTvxDataSource* source) {
  // A section given directly is used as it is. From any other source the run is found through the
  // root record, and the first section of the form's kind is shown.
  CTvxSpreadInfo::AttachSource(source);
  if (DynamicDowncast<CTGeomTvxRec>(source)) {
    SetGeometry(static_cast<CTvxRecord*>(source));
    return;
  }
  CStatBjelkTvxRec* run = source ? DynamicDowncast<CStatBjelkTvxRec>(source->GetRootRecord()) : nullptr;
  CTvxRecordList* list = run ? run->GetGeometries() : nullptr;
  if (!list) return;
  for (CTvxRecord* record : list->Records())
    if (record->GetInt(CTGeomTvxRec::colType) == m_nKind) {
      SetGeometry(record);
      return;
    }
}

void CRcgGeometryFormInfo::SetGeometry(CTvxRecord* geometry) {
  // A section of another kind counts as none. The columns are set all the same, so the form has
  // its layout without a section, and the null source detaches the one shown before.
  if (geometry && geometry->GetInt(CTGeomTvxRec::colType) != m_nKind) geometry = nullptr;
  if (!HasColumns()) {
    SetColumn(0, CTGeomTvxRec::colName);
    SetColumn(8, CTGeomTvxRec::colDefault);
    for (const auto& [view, record] : ShapeColumns(m_nKind)) SetColumn(view, record);
  }
  SetMainSource(geometry);
}

// ---------------------------------------------------------------------------
// Printout

namespace {

enum : UINT {
  IDS_KIND_SLAB = 3141,
  IDS_CORNER_ROW = 3176,
  IDS_CORNER_Z = 3180,
  IDS_CORNER_Y = 3184,
};

// A printed row of the values: view column of the form layout and the first
// of its three texts (prompt, symbol two on, unit three on).
struct PrintedRow {
  int view;
  UINT prompt;
};

// Rows are listed in the order they are printed, not in the order of the views: the rectangle
// prints h from view 10 before b from view 9. The tee's entry {11, 3152} takes its symbol from
// 3154 and its unit from 3155.
std::vector<PrintedRow> PrintedRowsOf(int kind) {
  switch (kind) {
    case BET_GEOM_SLAB: return {{9, 3152}, {10, 3156}};
    case BET_GEOM_RECTANGLE: return {{10, 3160}, {9, 3164}, {11, 3156}};
    case BET_GEOM_TEE: return {{10, 3160}, {11, 3152}, {9, 3164}, {12, 3168}, {13, 3172}, {14, 3156}};
    case BET_GEOM_POLYGON: return {{9, 3156}, {10, 3188}};
    default: return {};
  }
}

// Counts on the four titles having consecutive numbers, 3141 to 3144. The last one serves the
// any-shape section and also any unknown kind.
UINT KindTitle(int kind) {
  switch (kind) {
    case BET_GEOM_SLAB: return IDS_KIND_SLAB;
    case BET_GEOM_RECTANGLE: return IDS_KIND_SLAB + 1;
    case BET_GEOM_TEE: return IDS_KIND_SLAB + 2;
    default: return IDS_KIND_SLAB + 3;
  }
}

void PrintHeading(CHvnPrintFile& file, CTGeomTvxRec& geometry) {
  const std::string text =
      TvxLoadString(KindTitle(geometry.GetGeometryType())) + ": " + geometry.GetString(CTGeomTvxRec::colName);
  file.SelectTextFont(TVX_RF_OTHER_HEADING);
  file.NewLines(file.GetBlankLines(TVX_RB_BEFORE_OTHER));
  file.WriteText(text.c_str());
  file.NewLines(1);
}

// Prints the corners with z from point column 0 and y from column 1. As with the value rows, each
// symbol lies two and each unit three past its prompt.
void PrintCorners(CHvnPrintFile& file, CBVBjeTGTvxRec& polygon) {
  CBTGPunkterKBInfo points;
  points.AttachSource(&polygon);
  const int table = file.AddTable(&points, 0, 2, IDS_CORNER_ROW, 0, 0, 6);
  file.AddTableColumn(table, 0, IDS_CORNER_Z, IDS_CORNER_Z + 2, IDS_CORNER_Z + 3, 0, 0, 0, 0);
  file.AddTableColumn(table, 1, IDS_CORNER_Y, IDS_CORNER_Y + 2, IDS_CORNER_Y + 3, 0, 0, 0, 0);
  file.WriteTables();
}

}  // namespace

// Prints the heading, then the values and the sketch, each as chosen in the run's printout
// contents. Without a print file, a run or its contents nothing is printed.
void RcgPrintGeometry(CTGeomTvxRec* geometry, CObject* printFile) {
  auto* file = DynamicDowncast<CHvnPrintFile>(printFile);
  CStatBjelkTvxRec* run = geometry ? BeamGetRunRecord(geometry) : nullptr;
  CStaBjeUtsRec* contents = run ? run->GetPrintoutContents() : nullptr;
  if (!file || !contents) return;
  auto* polygon = DynamicDowncast<CBVBjeTGTvxRec>(geometry);
  const bool values = contents->GetInt(CStaBjeUtsRec::colGeometryTables) != 0;
  // An any-shape section without an outline has nothing to draw. If the values are not wanted
  // either, the heading is left out too.
  const bool figure = contents->GetInt(CStaBjeUtsRec::colGeometryFigure) != 0 && (!polygon || polygon->HasOutline());
  if (!values && !figure) return;
  PrintHeading(*file, *geometry);
  // The values first, the sketch below them: a figure begun before the
  // values would lie under their text.
  if (values) {
    if (polygon) PrintCorners(*file, *polygon);
    // The group is given the address of this layout, so the object has to live until WriteGroups
    // has run.
    CRcgGeometryFormInfo info(geometry->GetGeometryType());
    info.SetGeometry(geometry);
    const int group = file->AddGroup(&info, 0, 2, 0, 0, 0, 0, 0);
    for (const PrintedRow& row : PrintedRowsOf(geometry->GetGeometryType()))
      file->AddGroupColumn(group, row.view, row.prompt, row.prompt + 2, row.prompt + 3, 0);
    file->WriteGroups();
  }
  // EndFigure is called only for a sketch that RcgBeginSketch reports as begun.
  if (!figure || !RcgBeginSketch(*file, *geometry, 0)) return;
  RcgDrawSketch(*file, *geometry, false, nullptr);
  file->EndFigure();
}
