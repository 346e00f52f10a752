/*
 * Supplies a document's material and general reinforcement records with their class choice, file
 * gates, clipboard data and form labels. The administrator picks the T-beam's or the common
 * reinforcement class from the root's model type, both for a new record and for one read from an
 * older file. For such files the gate sets TVX_LOAD_CHILD_UPDATE, and OnMaterialChildUpdate swaps
 * the record, but only while the document is opening. Copy and paste attach a local grid
 * descriptor, which finds its records through the root, and hand it to the shared clipboard
 * functions.
 */
#include "programs/sectlab/model/sect_materials.h"

#include <algorithm>
#include <span>

#include "engine/concrete/crack_data.h"
#include "engine/concrete/material_values.h"
#include "framework/records/change_view.h"
#include "framework/records/document.h"
#include "framework/records/input_names.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_links.h"
#include "framework/records/undo.h"
#include "programs/sectlab/model/root_record.h"
#include "programs/sectlab/model/sect_clipboard.h"
#include "engine/concrete/material_names.h"

TVX_IMPLEMENT_DYNAMIC(CAppAdmMatB1Rec, CAppAdministrator)
TVX_IMPLEMENT_DYNAMIC(CKGenArmB1Info, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CKGenArmTBjeB1Info, CKGenArmB1Info)
TVX_IMPLEMENT_DYNAMIC(CBMatB1Info, CTvxSpreadInfo)

namespace {

CKolmiru1TvxRec* RootOf(CTvxDataSource* source) {
  return CKolmiru1TvxRec::FromObject(source ? source->GetRootRecord() : nullptr);
}

// Gives 0 when there is no root. No element type has that number, so CreateRecord then falls
// through to the common reinforcement class.
int ModelOf(CTvxDataSource* source) {
  CKolmiru1TvxRec* root = RootOf(source);
  return root ? root->GetModelType() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The material classes

template <class Base>
bool CSectMaterial<Base>::IsLoadableVersion(DWORD& loadFlags) {
  bool loadable = Base::IsLoadableVersion(loadFlags);
  // The administrator's call stands on the left of the && so that it runs, and can set its load
  // flags, even when the base has already refused. With the operands swapped it would be skipped
  // in that case.
  if (CAppAdministrator* admin = this->GetAdministrator())
    loadable = admin->IsLoadableVersion(this, loadFlags) && loadable;
  return loadable;
}

template <class Base>
CTvxChangeView* CSectMaterial<Base>::GetChangeView(int index, bool existingOnly) {
  CTvxChangeView* view = Base::GetChangeView(index, existingOnly);
  if (view && this->GetAdministrator()) this->GetAdministrator()->BindViews(this, view);
  return view;
}

template <class Base>
std::unique_ptr<CTvxDataObject> CSectMaterial<Base>::CreateClipboardData() {
  // The rows of this grid are the geometry's material values, with the material's own columns
  // reached from there. A material whose root has no geometry, or no such values, therefore binds
  // no columns to copy.
  CBMatB1Info info;
  info.AttachSource(this);
  return SectCreatePayload(SECT_FORMAT_MATERIAL, {&info});
}

template <class Base>
void CSectMaterial<Base>::Paste(const CTvxDataObject& data) {
  CBMatB1Info info;
  info.AttachSource(this);
  SectPastePayload(this, data, SECT_FORMAT_MATERIAL, {&info});
}

template <class Base>
CTvxRecord* CSectMaterial<Base>::CreateReinforcementDataRecord() {
  // The administrator has the first choice of class. Without one, or when it returns null, the
  // base creates its own record.
  if (CAppAdministrator* admin = this->GetAdministrator())
    if (CTvxRecord* record = admin->CreateRecord(this, *this->GetListSlot(BET_LIST_REINFORCEMENT_DATA), 0, 0))
      return record;
  return Base::CreateReinforcementDataRecord();
}

TVX_IMPLEMENT_SERIAL(CBMatBjelkeEuroRec, CBMatEuroRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBMatSoyleEuroRec, CBMatEuroRec, VERSIONABLE_SCHEMA | 510)

namespace {
const BetMaterialInputNames kBeamMaterialNames(RUNTIME_CLASS(CBMatBjelkeEuroRec), IDS_BET_MATERIAL_FORM);
const BetMaterialInputNames kColumnMaterialNames(RUNTIME_CLASS(CBMatSoyleEuroRec), IDS_BET_MATERIAL_FORM);

// The general reinforcement form ("Generelle armeringsdata") of each element
// type shows the same columns under labels of the type's faces: the bottom
// and top bars of a slab or beam are the left and right edge's of a column
// or double wall, and the one layer all round of a circular column or
// single wall.
enum : UINT {
  // The ids count on from the form's, so the order here is the numbering: the bottom diameter is
  // 23221 and the flange cover 23235. An entry put in the middle would shift the string of each
  // one after it.
  IDS_GENERAL_FORM = 23220,
  IDS_GEN_BOTTOM_DIAMETER,    // "ØU"
  IDS_GEN_TOP_DIAMETER,       // "ØO"
  IDS_GEN_STIRRUP_DIAMETER,   // "Øb"
  IDS_GEN_BOTTOM_COVER,       // "CU"
  IDS_GEN_TOP_COVER,          // "CO"
  IDS_GEN_SIDE_COVER,         // "CV"
  IDS_GEN_LEFT_DIAMETER,      // "ØV"
  IDS_GEN_RIGHT_DIAMETER,     // "ØH"
  IDS_GEN_LEFT_COVER,         // "CV"
  IDS_GEN_RIGHT_COVER,        // "CH"
  IDS_GEN_COLUMN_SIDE_COVER,  // "CS"
  IDS_GEN_DIAMETER,           // "Ø"
  IDS_GEN_COVER,              // "C"
  IDS_GEN_FLANGE_DIAMETER,    // "ØF"
  IDS_GEN_FLANGE_COVER,       // "CF"
};
// One table serves all three beam types. Its last two columns belong to CKGenArmBjeTvxRec, the
// base of the T-beam's record.
constexpr TvxInputLabel kBeamLabels[] = {{CKGenArmTvxRec::colBottomDiameter, IDS_GEN_BOTTOM_DIAMETER},
                                         {CKGenArmTvxRec::colTopDiameter, IDS_GEN_TOP_DIAMETER},
                                         {CKGenArmTvxRec::colStirrupDiameter, IDS_GEN_STIRRUP_DIAMETER},
                                         {CKGenArmTvxRec::colBottomCover, IDS_GEN_BOTTOM_COVER},
                                         {CKGenArmTvxRec::colTopCover, IDS_GEN_TOP_COVER},
                                         {CKGenArmTvxRec::colSideCover, IDS_GEN_SIDE_COVER},
                                         {CKGenArmBjeTvxRec::colFlangeDiameter, IDS_GEN_FLANGE_DIAMETER},
                                         {CKGenArmBjeTvxRec::colFlangeCover, IDS_GEN_FLANGE_COVER}};
constexpr TvxInputLabel kSlabLabels[] = {{CKGenArmTvxRec::colBottomDiameter, IDS_GEN_BOTTOM_DIAMETER},
                                         {CKGenArmTvxRec::colTopDiameter, IDS_GEN_TOP_DIAMETER},
                                         {CKGenArmTvxRec::colBottomCover, IDS_GEN_BOTTOM_COVER},
                                         {CKGenArmTvxRec::colTopCover, IDS_GEN_TOP_COVER}};
constexpr TvxInputLabel kEdgeLabels[] = {{CKGenArmTvxRec::colBottomDiameter, IDS_GEN_LEFT_DIAMETER},
                                         {CKGenArmTvxRec::colTopDiameter, IDS_GEN_RIGHT_DIAMETER},
                                         {CKGenArmTvxRec::colStirrupDiameter, IDS_GEN_STIRRUP_DIAMETER},
                                         {CKGenArmTvxRec::colBottomCover, IDS_GEN_LEFT_COVER},
                                         {CKGenArmTvxRec::colTopCover, IDS_GEN_RIGHT_COVER},
                                         {CKGenArmTvxRec::colSideCover, IDS_GEN_COLUMN_SIDE_COVER}};
constexpr TvxInputLabel kDoubleWallLabels[] = {{CKGenArmTvxRec::colBottomDiameter, IDS_GEN_LEFT_DIAMETER},
                                               {CKGenArmTvxRec::colTopDiameter, IDS_GEN_RIGHT_DIAMETER},
                                               {CKGenArmTvxRec::colBottomCover, IDS_GEN_LEFT_COVER},
                                               {CKGenArmTvxRec::colTopCover, IDS_GEN_RIGHT_COVER}};
// The single layer is kept in the bottom columns. The top diameter and cover have no entry here,
// so the lookup finds no label for them.
constexpr TvxInputLabel kRoundLabels[] = {{CKGenArmTvxRec::colBottomDiameter, IDS_GEN_DIAMETER},
                                          {CKGenArmTvxRec::colStirrupDiameter, IDS_GEN_STIRRUP_DIAMETER},
                                          {CKGenArmTvxRec::colBottomCover, IDS_GEN_COVER}};
constexpr TvxInputLabel kSingleWallLabels[] = {{CKGenArmTvxRec::colBottomDiameter, IDS_GEN_DIAMETER},
                                               {CKGenArmTvxRec::colBottomCover, IDS_GEN_COVER}};

// The labels the element type's form shows.
std::span<const TvxInputLabel> GeneralLabelsOf(int model) {
  switch (model) {
    case SECT_MODEL_SLAB: return kSlabLabels;
    case SECT_MODEL_RECT_BEAM:
    case SECT_MODEL_TEE_BEAM:
    case SECT_MODEL_POLYGON_BEAM: return kBeamLabels;
    case SECT_MODEL_RECT_COLUMN: return kEdgeLabels;
    case SECT_MODEL_DOUBLE_WALL: return kDoubleWallLabels;
    case SECT_MODEL_CIRCLE_COLUMN: return kRoundLabels;
    case SECT_MODEL_SINGLE_WALL: return kSingleWallLabels;
    // An unknown type gives an empty span, and the lookup then finds no label. The other spans
    // point at constant tables and stay valid after the return.
    default: return {};
  }
}

// Answers by the root's model type, because one record class serves several element types: the
// bottom diameter is labelled as such in a slab but as the left one in a rectangular column.
// `place` and `label` are written only when the result is true.
bool GeneralDataName(const CTvxRecord& record, int column, UINT& place, UINT& label) {
  const CKolmiru1TvxRec* root = RootOf(const_cast<CTvxRecord*>(&record));
  if (!root) return false;
  for (const TvxInputLabel& l : GeneralLabelsOf(root->GetModelType()))
    if (l.column == column) {
      place = IDS_GENERAL_FORM;
      label = l.label;
      return true;
    }
  return false;
}
// Both record classes share the one function, since the model type and not the class picks the
// labels.
const TvxInputNamerEntry kGeneralDataNames(RUNTIME_CLASS(CKGenArmB1Rec), GeneralDataName);
const TvxInputNamerEntry kTeeGeneralDataNames(RUNTIME_CLASS(CKGenArmTBjeB1Rec), GeneralDataName);
}  // namespace

// ---------------------------------------------------------------------------
// CAppAdmMatB1Rec

CTvxRecord* CAppAdmMatB1Rec::CreateRecord(CTvxRecord* record, CTvxRecordList* list, int, int) {
  // The slot holds the material's list pointer, so the comparison lets through only that very
  // list. A request for another one returns null, and CreateReinforcementDataRecord then falls
  // back on its base.
  if (!record || !list || list != *record->GetListSlot(BET_LIST_REINFORCEMENT_DATA)) return nullptr;
  if (ModelOf(record) == SECT_MODEL_TEE_BEAM) return new CKGenArmTBjeB1Rec;
  return new CKGenArmB1Rec;
}

bool CAppAdmMatB1Rec::IsLoadableVersion(CTvxRecord* record, DWORD& loadFlags) {
  const int version = record->GetFileVersion();
  // Older files keep general data of another class: exchanged in the upkeep after loading.
  const bool teeOf612 = version == SECT_VERSION_GENERAL_DATA && ModelOf(record) == SECT_MODEL_TEE_BEAM;
  if (version < SECT_VERSION_GENERAL_DATA || teeOf612) {
    loadFlags |= TVX_LOAD_CHILD_UPDATE;
    return true;
  }
  // Only 612 and later get here. Version 612 passes by the first test whatever the data version
  // is; a later one must not exceed the program's data version.
  return version <= SECT_VERSION_GENERAL_DATA || version <= TvxDocumentApp().GetDataVersion();
}

void CAppAdmMatB1Rec::BindViews(CTvxRecord*, CTvxChangeView* view) {
  if (view) view->AddClipboardFormat(SectFormatId(SECT_FORMAT_MATERIAL));
}

void CAppAdmMatB1Rec::OnMaterialChildUpdate(CTvxRecord* record, CTvxRecordList* child) {
  if (!record || !child || child != *record->GetListSlot(BET_LIST_REINFORCEMENT_DATA)) return;
  // In other modes an update of the list leaves the record's class alone.
  if (TvxDocumentMode != TVX_MODE_OPENING) return;
  ExchangeGeneralData(record, ModelOf(record));
}

void CAppAdmMatB1Rec::ExchangeGeneralData(CTvxRecord* material, int model) {
  CTvxRecordList* list = material ? *material->GetListSlot(BET_LIST_REINFORCEMENT_DATA) : nullptr;
  CTvxRecord* old = list ? list->GetRecord(0) : nullptr;
  if (!old) return;
  const bool tee = model == SECT_MODEL_TEE_BEAM;
  // A record already of the wanted class is kept, so a second call changes nothing. The T-beam
  // class derives from CKGenArmBjeTvxRec and is no kind of CKGenArmB1Rec, so the test tells the
  // two apart in both directions.
  if (tee ? old->IsKindOf(RUNTIME_CLASS(CKGenArmTBjeB1Rec)) : old->IsKindOf(RUNTIME_CLASS(CKGenArmB1Rec))) return;
  CTvxDocument* doc = material->GetDocument();
  // Held to the end of the function, so that the replacement, the copied values and the slab kind
  // all fall under the lock.
  CTvxUndoLock lock(doc ? doc->GetUndoList() : nullptr);
  // The cast gives both arms of the conditional one pointer type; the two classes have no direct
  // conversion to each other.
  CKGenArmTvxRec* fresh = tee ? static_cast<CKGenArmTvxRec*>(new CKGenArmTBjeB1Rec) : new CKGenArmB1Rec;
  // When ReplaceRecord returns false the old record goes to the list of deleted records instead of
  // being freed here. It has to outlive this line, since its columns are read next.
  if (!list->ReplaceRecord(old, fresh, 0, 0, -1)) TvxDeletedRecordList().AddTail(old);
  // The copy comes before the slab kind is set, so that the model type has the last word: a double
  // wall (13) gets 1, a rectangular beam (5) gets 0.
  fresh->CopyColumns(old, -1, false);
  // The same element types are slabs as for a new document (walls included).
  fresh->SetSlabKind(SectIsSlabOrWall(model) ? 1 : 0);
}

// ---------------------------------------------------------------------------
// General reinforcement data

void CKGenArmB1Rec::ComputeCovers(CTvxRecord* material) {
  // The base works out the covers for every element type first; what follows replaces them for a
  // single wall only.
  CKGenArmTvxRec::ComputeCovers(material);
  CKolmiru1TvxRec* root = RootOf(this);
  if (!root || root->GetModelType() != SECT_MODEL_SINGLE_WALL) return;
  CBetTGTvxRec* geometry = root->GetGeometry();
  if (!geometry) return;
  const float t = geometry->GetFloat(10);
  // Puts the bar in the middle of the wall: thickness 200 and diameter 12 give (200 - 12) / 2 =
  // 94. The cover the base left is the lower limit: at thickness 80 the middle gives 34, so a
  // cover of 35 stays. Both faces get the same value.
  const float cover = std::max(m_bottomCover, (t - m_bottomDiameter) / 2.0f);
  StoreCover(cover, colBottomCover);
  StoreCover(cover, colTopCover);
}

// Only the first tree index has a node.
template <class Base, class Info>
CTvxChangeView* CSectGeneralData<Base, Info>::GetChangeView(int index, bool existingOnly) {
  if (index != 0) return nullptr;
  // Looked up before the base may create the view, as only a new view is given the format.
  const bool existed = CTvxDataSource::GetChangeView(0, true) != nullptr;
  CTvxChangeView* view = Base::GetChangeView(0, existingOnly);
  if (view && !existed) view->AddClipboardFormat(SectFormatId(GetClipboardFormat()));
  return view;
}

template <class Base, class Info>
std::unique_ptr<CTvxDataObject> CSectGeneralData<Base, Info>::CreateClipboardData() {
  // The descriptor class is a template argument, and Paste uses the same one, so the groups
  // written and read have the same columns.
  Info info;
  info.AttachSource(this);
  return SectCreatePayload(GetClipboardFormat(), {&info});
}

template <class Base, class Info>
void CSectGeneralData<Base, Info>::Paste(const CTvxDataObject& data) {
  Info info;
  info.AttachSource(this);
  SectPastePayload(this, data, GetClipboardFormat(), {&info});
}

TVX_IMPLEMENT_SERIAL(CKGenArmB1Rec, CKGenArmTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKGenArmTBjeB1Rec, CKGenArmBjeTvxRec, VERSIONABLE_SCHEMA | 510)

void CKGenArmB1Info::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CKolmiru1TvxRec* root = RootOf(source);
  CKGenArmTvxRec* data = root ? root->GetGeneralReinforcement() : nullptr;
  if (!data) return;
  SetMainSource(data);
  // View columns 0 to 5 carry the numbers of their record columns; the compression bars follow as
  // view column 6, whatever their own number.
  for (int c = 0; c <= 5; ++c) SetColumn(c, c);
  SetColumn(6, CKGenArmTvxRec::colCompressionBars);
}

void CKGenArmTBjeB1Info::AttachSource(CTvxDataSource* source) {
  CKGenArmB1Info::AttachSource(source);
  // Tests the record that was bound, not the model type, so a record of the common class keeps
  // just the seven columns set above.
  if (!DynamicDowncast<CKGenArmBjeTvxRec>(GetRowSource())) return;
  // From here the record column is one ahead of the view column: 7 shows column 8, and 11 shows
  // column 12.
  for (int c = 7; c <= 11; ++c) SetColumn(c, c + 1);
}

// ---------------------------------------------------------------------------
// The material grid

namespace {
// Where a view column of the material grid comes from.
enum MaterialSource { kMaterial, kValues, kCrack };
// `column` is a number within the record that `source` names; the view column is the entry's place
// in the table below.
struct MaterialColumn {
  MaterialSource source;
  int column;
};
// The index is the view column: entry 0 is column 31 of the material, entry 19 column 0 of the
// material values and entry 23 column 0 of the crack data. Moving an entry moves its data to
// another view column.
constexpr MaterialColumn kMaterialColumns[] = {
    {kMaterial, 31}, {kMaterial, 3},  {kMaterial, 6},  {kMaterial, 23}, {kMaterial, 5},  {kMaterial, 14},
    {kMaterial, 16}, {kMaterial, 32}, {kMaterial, 33}, {kMaterial, 34}, {kMaterial, 35}, {kMaterial, 18},
    {kMaterial, 19}, {kMaterial, 43}, {kMaterial, 44}, {kMaterial, 36}, {kMaterial, 37}, {kMaterial, 9},
    {kMaterial, 10}, {kValues, 0},    {kValues, 1},    {kMaterial, 26}, {kMaterial, 29}, {kCrack, 0},
    {kCrack, 1},     {kMaterial, 46}, {kMaterial, 30}, {kMaterial, 47}, {kCrack, 4},     {kCrack, 5},
    {kMaterial, 38}, {kMaterial, 4},  {kMaterial, 7},  {kMaterial, 8},  {kMaterial, 27}, {kMaterial, 39},
    {kMaterial, 25}, {kMaterial, 40}, {kMaterial, 24}, {kMaterial, 41}, {kMaterial, 42}, {kMaterial, 45},
    {kValues, 2},    {kMaterial, 48}, {kMaterial, 49},
};
static_assert(std::size(kMaterialColumns) == 45);
// The pointer column of the material values that names their material.
constexpr int kValuesMaterialColumn = 3;
}  // namespace

void CBMatB1Info::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  CKolmiru1TvxRec* root = RootOf(source);
  CBetTGTvxRec* geometry = root ? root->GetGeometry() : nullptr;
  CBMatEuroRec* material = root ? root->GetMaterial() : nullptr;
  CTvxRecordList* values = geometry ? geometry->GetMaterialValuesList() : nullptr;
  // The grid needs a material values record for its row. Without one, or without a material, this
  // returns before any column is bound and m_bColumn keeps its value.
  if (!values || !material || values->GetCount() == 0) return;
  // True for the two column shapes only; walls do not count here, unlike in SectIsColumnLike.
  m_bColumn =
      geometry->GetGeometryType() == SECT_MODEL_RECT_COLUMN || geometry->GetGeometryType() == SECT_MODEL_CIRCLE_COLUMN;
  SetMainSource(values->GetRecord(0));
  // The crack data is a record of its own, bound directly as a source. When it is null its view
  // columns stay unbound and the others keep their places.
  CTvxRecord* crack = material->GetCrackData();
  for (int view = 0; view < static_cast<int>(std::size(kMaterialColumns)); ++view) {
    const MaterialColumn& c = kMaterialColumns[view];
    // A material column takes two steps from the row: pointer column 3 of the values leads to the
    // material, then `c.column` is read there. View column 0 is thus column 31 by way of column 3.
    if (c.source == kMaterial)
      SetColumn(view, kValuesMaterialColumn, c.column);
    else if (c.source == kValues)
      SetColumn(view, c.column);
    else if (crack)
      SetColumnOfSource(view, c.column, crack);
  }
}
