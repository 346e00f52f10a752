/*
 * Gives the material, punching loads, tension bars and openings of a slab document their clipboard
 * transfer, input checks and grid mapping. Copy and paste both go through presentation
 * descriptors: a list or record finds the run record at the root of its document, builds
 * descriptors on the stack, and the shared helpers attach them to the run before rows are written
 * or read. Attaching is what selects a descriptor's row source and maps its view columns to record
 * columns, so a descriptor has to be attached before its cells are used. The bar list also raises
 * reinforcement by tightening the spacing of its layers.
 */
#include "programs/slabpunch/model/input_records.h"

#include <cmath>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material_values.h"
#include "framework/records/clipboard_payload.h"
#include "framework/records/record_list.h"
#include "platform/core/services.h"
#include "programs/slabpunch/calculation/run_record.h"
#include "engine/concrete/material_names.h"

TVX_IMPLEMENT_SERIAL(CBMatGjenRec, CBMatEuroRec, VERSIONABLE_SCHEMA | 624)

namespace {
const BetMaterialInputNames kMaterialNames(RUNTIME_CLASS(CBMatGjenRec), IDS_BET_MATERIAL_FORM);
}  // namespace
TVX_IMPLEMENT_SERIAL(CTGjenSnittList, CTvxRecordList, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_SERIAL(CBTArmSGjenList, CBTArmStrekk, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_SERIAL(CbGjenUtsparList, CTvxRecordList, VERSIONABLE_SCHEMA | 624)
TVX_IMPLEMENT_DYNAMIC(CBMatGjenInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CTGjenSnittInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CBTArmSGjenInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGjenSkjArmInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CbGjenUtsparInfo, CTvxSpreadInfo)

namespace {
// The raised spacings are whole multiples of this (mm).
constexpr float kSpacingStep = 5.0f;

CTvxGjennomKjor* RunOf(CTvxDataSource* source) {
  // Null both for a null source and for a root record of another class; callers have to test for
  // it.
  return source ? DynamicDowncast<CTvxGjennomKjor>(source->GetRootRecord()) : nullptr;
}

// The rows of each descriptor in turn, bound to the run record, under a format.
std::unique_ptr<CTvxDataObject> CopyBlocks(const char* format, const std::vector<CTvxSpreadInfo*>& infos,
                                           CTvxGjennomKjor* run) {
  if (!run) return nullptr;
  for (CTvxSpreadInfo* info : infos) info->AttachSource(run);
  const std::vector<BYTE> bytes = TvxCreateDataGroupFile(infos)->GetBytes();
  auto data = std::make_unique<CTvxDataObject>();
  // The string is built from an iterator range, so zero bytes inside the binary block are kept;
  // building it from a plain char pointer would stop at the first one.
  data->SetData(TvxRegisterClipboardFormat(format), std::string(bytes.begin(), bytes.end()));
  return data;
}

// The same blocks read back, each replacing the rows it covers; a payload
// that cannot be read whole changes nothing and tells the user.
void PasteBlocks(const char* format, const CTvxDataObject& data, const std::vector<CTvxSpreadInfo*>& infos,
                 CTvxGjennomKjor* run) {
  std::string bytes;
  // Without a run record or data in this format nothing happens and no message appears.
  if (!run || !data.GetData(TvxRegisterClipboardFormat(format), bytes)) return;
  std::vector<CTvxPasteBlock> blocks;
  for (CTvxSpreadInfo* info : infos) {
    info->AttachSource(run);
    // The blocks hold plain pointers to descriptors on the caller's stack, so they are valid only
    // during this paste.
    blocks.push_back({info, TVX_PASTE_REPLACE_ALL});
  }
  TvxPastePayload(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), blocks);
}
}  // namespace

// ---------------------------------------------------------------------------
// CBMatGjenRec

void CBMatGjenRec::SetUpNewMaterial() {
  ComputeDerivedValues(0);
  CTvxRecordList* geometries = TekGetRootList(this, TEK_LIST_GEOMETRIES);
  // A geometry that has no CBMatSniRec for this material is skipped.
  for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(geometries))
    if (auto* values = DynamicDowncast<CBMatSniRec>(geometry->FindMaterialValues(this))) values->Compute(1);
}

std::unique_ptr<CTvxDataObject> CBMatGjenRec::CreateClipboardData() {
  CBMatGjenInfo info;
  return CopyBlocks(GJEN_FORMAT_MATERIAL, {&info}, RunOf(this));
}

void CBMatGjenRec::Paste(const CTvxDataObject& data) {
  CBMatGjenInfo info;
  PasteBlocks(GJEN_FORMAT_MATERIAL, data, {&info}, RunOf(this));
}

// ---------------------------------------------------------------------------
// CTGjenSnittList

std::unique_ptr<CTvxDataObject> CTGjenSnittList::CreateClipboardData() {
  CTGjenSnittInfo info;
  return CopyBlocks(GJEN_FORMAT_LOADS, {&info}, RunOf(this));
}

void CTGjenSnittList::Paste(const CTvxDataObject& data) {
  CTGjenSnittInfo info;
  PasteBlocks(GJEN_FORMAT_LOADS, data, {&info}, RunOf(this));
}

int CTGjenSnittList::CheckInput() {
  // CheckLoad answers 0 for a sound load, otherwise the string resource id of its message.
  // Checking stops at the first fault, and an empty list passes.
  for (CTGPLastRec* load : TvxRecordsOf<CTGPLastRec>(this))
    if (const int message = load->CheckLoad()) {
      AfxMessageBox(static_cast<UINT>(message), MB_OK | MB_ICONERROR);
      return 0;
    }
  return 1;
}

// ---------------------------------------------------------------------------
// CBTArmSGjenList

float GjenScaledSpacing(float spacing, float minSpacing, float factor) {
  // A layer without a spacing holds no bars per metre to raise.
  if (!(spacing > 0.0f) || !(factor > 0.0f) || !std::isfinite(factor)) return spacing;
  // A smaller spacing means more steel, so rounding down never gives less than the factor asks
  // for. 150 mm times 0.83 is 124.5, which becomes 120; with a smallest spacing of 125 the result
  // is 125, so that limit need not be a multiple of the step.
  const float rounded = kSpacingStep * std::floor(spacing * factor / kSpacingStep);
  // Rounding down must not leave the layer without a spacing (no bars at all).
  return std::max({minSpacing, rounded, kSpacingStep});
}

// The layers are added together: two layers of 500 and 300 give 800, not the larger of them. An
// empty list gives 0.
float CBTArmSGjenList::GetMaxAreaPerMetre() {
  float total = 0;
  for (CBTArmSGjRec* layer : TvxRecordsOf<CBTArmSGjRec>(this)) total += layer->GetAreaPerMetre();
  return total;
}

// The answer is the same whichever bar list is asked, because both directions are fetched through
// the run record instead of looking at this list's own rows.
int CBTArmSGjenList::GetCalcState() {
  CTvxGjennomKjor* run = RunOf(this);
  CBTArmStrekk* x = run ? run->GetTensionBars(0) : nullptr;
  CBTArmStrekk* z = run ? run->GetTensionBars(3) : nullptr;
  return x && z && x->GetCount() > 0 && z->GetCount() > 0 ? 1 : 0;
}

std::unique_ptr<CTvxDataObject> CBTArmSGjenList::CreateClipboardData() {
  CBTArmSGjenInfo x(0), z(3);
  CGjenSkjArmInfo links;
  return CopyBlocks(GJEN_FORMAT_BARS, {&x, &z, &links}, RunOf(this));
}

void CBTArmSGjenList::Paste(const CTvxDataObject& data) {
  // The descriptors stand in the same order as in CreateClipboardData: X, Z, links. Change both
  // together.
  CBTArmSGjenInfo x(0), z(3);
  CGjenSkjArmInfo links;
  PasteBlocks(GJEN_FORMAT_BARS, data, {&x, &z, &links}, RunOf(this));
}

int CBTArmSGjenList::ScaleSpacing(float factor) {
  for (CBTArmSGjRec* layer : TvxRecordsOf<CBTArmSGjRec>(this)) {
    const float spacing = GjenScaledSpacing(layer->m_spacing, layer->m_minSpacing, factor);
    // An unchanged spacing is not stored again. The exact comparison is sound because
    // GjenScaledSpacing hands back the very same value when it cannot scale. The method answers 1
    // even when no layer changed, so the result does not tell whether steel was added.
    if (spacing != layer->m_spacing) layer->StoreFloat(spacing, CBTArmSTvxRec::colSpacing);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Presentation descriptors

int CBMatGjenInfo::MaterialColumnOf(int viewColumn) {
  // Indexed by view column: view column 3 shows material column 23. The entries at 18, 19 and 33
  // are -1 and have to agree with the own columns set in AttachSource.
  static const int kMap[kViewColumns] = {31, 3,  6,  23, 5, 16, 32, 33, 34, 35, 18, 19, 43, 44, 36, 37, 9,  10,
                                         -1, -1, 29, 38, 4, 7,  8,  27, 39, 25, 40, 24, 41, 42, 45, -1, 48, 49};
  return viewColumn >= 0 && viewColumn < kViewColumns ? kMap[viewColumn] : -1;
}

void CBMatGjenInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* run = DynamicDowncast<CTvxGjennomKjor>(source);
  CTvxRecord* row = run ? run->GetSectionMaterialValues() : nullptr;
  SetMainSource(row);
  // These view columns show columns 0, 1 and 2 of the row itself; the loop below passes over them
  // because their map entry is -1.
  const int own[] = {18, 19, 33};
  for (int k = 0; k < 3; ++k) SetColumn(own[k], k);
  for (int view = 0; view < kViewColumns; ++view)
    if (const int column = MaterialColumnOf(view); column >= 0) SetColumn(view, CBMatSniRec::colMaterial, column);
}

void CTGjenSnittInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* run = DynamicDowncast<CTvxGjennomKjor>(source);
  SetMainSource(run ? run->GetForces() : nullptr);
  // Relies on the four load columns being numbered consecutively from colN.
  for (int view = 0; view < 4; ++view) SetColumn(view, CTGPLastRec::colN + view);
}

void CBTArmSGjenInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* run = DynamicDowncast<CTvxGjennomKjor>(source);
  SetMainSource(run ? run->GetTensionBars(m_direction) : nullptr);
  // Diameter, cover and spacing have the same number in the view and in the record; view columns 3
  // and 4 get no mapping here.
  for (int view = 0; view < 3; ++view) SetColumn(view, view);
  SetColumn(5, CBTArmSGjRec::colMinSpacing);
}

void CGjenSkjArmInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* run = DynamicDowncast<CTvxGjennomKjor>(source);
  CBMatTvxRec* material = run ? run->GetMaterial() : nullptr;
  // The links belong to the material, not to a bar list, so the same link data appear whichever
  // direction is being edited.
  SetMainSource(material ? material->GetReinforcementData() : nullptr);
  for (int view = 0; view < 4; ++view) SetColumn(view, CKGenArmSkjRec::colLinkDiameter + view);
}

void CbGjenUtsparInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* run = DynamicDowncast<CTvxGjennomKjor>(source);
  SetMainSource(run ? run->GetOpenings() : nullptr);
  // No pointer column is named; GetSubRecord leads from the opening to its shape record instead.
  for (int view = 0; view < 6; ++view) SetColumn(view, -1, view);
}

CTvxRecord* CbGjenUtsparInfo::GetSubRecord(int viewColumn, CTvxRecord* rowRecord) {
  if (auto* opening = DynamicDowncast<CTvxFlateRec>(rowRecord)) return opening->GetGeometry();
  return CTvxSpreadInfo::GetSubRecord(viewColumn, rowRecord);
}

// The reverse of GetSubRecord: cells belong to the shape record, so a row is found by searching
// for the opening that owns it. Other records go to the base class.
int CbGjenUtsparInfo::RowOfRecord(CTvxRecord* record, int viewColumn) {
  CTvxDataSource* rows = GetRowSource();
  const int count = rows ? rows->GetCount() : 0;
  for (int row = 0; row < count; ++row)
    if (auto* opening = DynamicDowncast<CTvxFlateRec>(rows->GetRecord(row)))
      if (opening->GetGeometry() == record) return row;
  return CTvxSpreadInfo::RowOfRecord(record, viewColumn);
}

bool CbGjenUtsparInfo::IsCellLocked(int viewColumn, int row) {
  CTvxDataSource* rows = GetRowSource();
  auto* opening =
      rows && row >= 0 && row < rows->GetCount() ? DynamicDowncast<CTvxFlateRec>(rows->GetRecord(row)) : nullptr;
  // A row outside the list counts as a circle, which leaves du open and locks hu and bu on the
  // entry line. View columns can be compared with CTvxGeoFlate columns directly because
  // AttachSource maps them one to one.
  const int shape = opening ? opening->GetShapeKind() : PunSurface::kCircle;
  if (viewColumn == CTvxGeoFlate::colSizeZ || viewColumn == CTvxGeoFlate::colSizeX) return shape == PunSurface::kCircle;
  if (viewColumn == CTvxGeoFlate::colDiameter) return shape == PunSurface::kRectangle;
  return CTvxSpreadInfo::IsCellLocked(viewColumn, row);
}

bool CbGjenUtsparInfo::InsertRow(int viewColumn, int index, DWORD flags, CObject* sender) {
  CTvxDataSource* rows = GetRowSource();
  // Counted before the insertion, so it is also the index of an appended row: with two openings
  // the new one is row 2. Counted afterwards, it would point past the new row.
  const int count = rows ? rows->GetCount() : 0;
  if (!CTvxSpreadInfo::InsertRow(viewColumn, index, flags, sender)) return false;
  // The line past the last row locks as a circle's, so what was typed there
  // (du, Xu or Zu) belongs to a circle; a new record alone would be a rectangle.
  if (index >= count && viewColumn > CTvxGeoFlate::colKind)
    SetInt(PunSurface::kCircle, flags, nullptr, CTvxGeoFlate::colKind, count);
  return true;
}
