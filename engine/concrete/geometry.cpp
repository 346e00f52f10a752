/*
 * Keeps the derived values of a concrete section in step with its shape, and one material-values
 * record per material in step with both. A change runs through three stages in a fixed order:
 * ComputeSectionValues writes area, second moment and notional size into columns,
 * ComputeProperties rebuilds the strips and kept members from them, and the material values are
 * then worked out from the new section. The base class drives this sequence, and a shape such as
 * the slab supplies the first two stages. The functions at the end add or remove a material's
 * record in every concrete geometry of the document.
 */
#include "engine/concrete/geometry.h"

#include "engine/concrete/material.h"
#include "engine/concrete/material_values.h"
#include "engine/statics/run_record.h"
#include "framework/records/input_limits.h"

TVX_IMPLEMENT_SERIAL(CBetTGTvxRec, CTGeomTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBDeBjTGTvxRec, CBetTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBDekkTGTvxRec, CBDeBjTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBToveisTGTvxRec, CBDekkTGTvxRec, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr WORD kMinAndUserRange = TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
// A dimension has a default to start from; the notional size, which is computed, uses the range
// flags alone. Neither sets a program maximum.
constexpr WORD kDimensionFlags = TVX_CF_DEFAULT | kMinAndUserRange;

// A shape's second moment is worked out from its dimensions whenever they
// change and as the document opens, never typed: it grows with the fourth
// power of the dimensions the check takes (a hundred times a form's
// largest), far beyond the bound of a typed second moment. Its own bound
// still keeps it clear of float overflow.
const TvxComputedBound kComputedSecondMoment(RUNTIME_CLASS(CBetTGTvxRec), CBetTGTvxRec::colSecondMoment, 1e30);

// The change that makes a geometry work out its section again: a user or
// clipboard edit after it was stored, not one of a series, of a value of the
// record itself or of a removed child.
bool IsShapeEdit(DWORD code, int column) {
  // Working out the section after an edit of the notional size would write the computed value over
  // the typed one.
  if (column == CBetTGTvxRec::colNotionalSize) return false;
  // The section values the geometry stores itself carry neither flag, so storing them does not set
  // off another round of the same calculation.
  if (!(code & (TVX_SET_FROM_CONTROL | TVX_SET_FROM_CLIPBOARD))) return false;
  // While more changes are to follow, the section would be worked out from a half-changed shape.
  if (code & TVX_SET_MORE_FOLLOW) return false;
  return (code & (TVX_SET_VALIDATE_AFTER | TVX_SET_OWNER_REMOVED)) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// CBetTGTvxRec

CBetTGTvxRec::CBetTGTvxRec() { m_nOwnType = BET_GEOM_CONCRETE; }

void CBetTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTGeomTvxRec::DescribeColumns(dx);
  // No initial value is given, since StoreSectionValues fills this column from the shape.
  AddFloatCol(dx, &m_notionalSize, colNotionalSize,
              {.flags = kMinAndUserRange, .format = "%.0f", .min = 60, .userMin = 60, .userMax = 10000});
}

const std::vector<int>& CBetTGTvxRec::GetOwnListIds() const {
  // An override replaces this list of ids instead of adding to it, so a derived class must name
  // the material values again if it is to keep them.
  static const std::vector<int> ids{BET_LIST_MATERIAL_VALUES};
  return ids;
}

// Makes the lists named by the virtual GetOwnListIds, so a derived geometry gets its extra lists
// without overriding this method. Lists that exist already are skipped, which makes a second call
// harmless.
void CBetTGTvxRec::CreateChildLists() {
  CTGeomTvxRec::CreateChildLists();
  CTekKjoringRec* run = GetRunRecord();
  for (int id : GetOwnListIds()) {
    if (GetList(id)) continue;
    // Without a run record no list is made, which is why the methods below test the list for null.
    CTvxRecordList* list = run ? run->CreateList(this, id) : nullptr;
    if (!list) continue;
    list->SetOwned(true);
    m_lists[id] = list;
    AddChild(list);
  }
}

CTvxRecord* CBetTGTvxRec::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_MATERIAL_VALUES) return CreateMaterialValuesRecord();
  return CTGeomTvxRec::CreateOwnRecord(listId);
}

void CBetTGTvxRec::OnUpdate(bool restoring) {
  // The section values first: a material's creep and shrinkage at this
  // geometry follow its notional size.
  if (ComputeSectionValues(0)) ComputeProperties(0);
  // Records are added only in an ordinary update; during restoring or replacement the list is left
  // as it is. The search first keeps a material from getting a second record, and
  // AddMaterialValues computes at once, so it needs the section values from above.
  if (!restoring && !IsBeingReplaced())
    if (CTvxRecordList* materials = TekGetRootList(this, TEK_LIST_MATERIALS))
      for (CTvxRecord* material : materials->GetRecords())
        if (!FindMaterialValues(material)) AddMaterialValues(material);
  CTGeomTvxRec::OnUpdate(restoring);
}

bool CBetTGTvxRec::OnFieldChanged(void* value, DWORD code, CObject* sender, int column) {
  // A change the base class refuses must not reach the section values.
  if (!CTGeomTvxRec::OnFieldChanged(value, code, sender, column)) return false;
  if (IsShapeEdit(code, column)) {
    // The shape goes first, because the material values depend on the notional size it stores.
    RecomputeShape();
    RecomputeMaterialValues(false);
  }
  return true;
}

void CBetTGTvxRec::OnUndo(CTvxUndoItem* item, int kind) {
  CTGeomTvxRec::OnUndo(item, kind);
  // Only the second stage runs: for a slab it rebuilds strips and members and writes no column, so
  // the columns stay as the undo left them.
  if (kind == 3) ComputeProperties(0);
}

void CBetTGTvxRec::CopyFrom(CTvxRecord* other) {
  auto* from = DynamicDowncast<CBetTGTvxRec>(other);
  if (from) {
    CTvxRecordList** theirs = from->GetListSlot(BET_LIST_MATERIAL_VALUES);
    // The exchange needs a list on both sides. With either missing, or a record of another class,
    // only the base copy takes place.
    if (*theirs && GetList(BET_LIST_MATERIAL_VALUES))
      ReplaceChild(GetList(BET_LIST_MATERIAL_VALUES), *theirs, &m_lists[BET_LIST_MATERIAL_VALUES], from, theirs);
  }
  CTGeomTvxRec::CopyFrom(other);
}

// Area of the outermost strip divided by its height, thus the mean width over that strip and not
// the exact width at the edge. A slab 200 mm thick has 40 strips of 5 mm; 5000 mm² / 5 mm gives
// 1000 mm.
float CBetTGTvxRec::GetEdgeWidth(bool bottom) {
  const float delta = m_strips.StripHeight();
  // Written as a negation so that NaN is caught along with zero and negative heights.
  if (!(delta > 0.0f)) return 0.0f;
  return m_strips.area[bottom ? 0 : kBetStripCount - 1] / delta;
}

CTvxRecord* CBetTGTvxRec::FindMaterialValues(CTvxRecord* material) {
  CTvxRecordList* list = GetMaterialValuesList();
  if (!list || !material) return nullptr;
  // Pointer column 3 ties a record to its material; the first match is returned.
  for (CTvxRecord* record : list->GetRecords())
    if (record->GetPtr(3) == material) return record;
  return nullptr;
}

// Does not look for an existing record, so callers check with FindMaterialValues first, as
// OnUpdate and BetAddMaterialToGeometries do.
int CBetTGTvxRec::AddMaterialValues(CTvxRecord* material) {
  CTvxRecordList* list = GetMaterialValuesList();
  if (!list || !material) return 0;
  TvxPosition pos = list->Append(CreateRecord(list, -1, -1), 0, nullptr);
  if (!pos) return 0;
  CTvxRecord* record = CTvxRecordList::GetAt(pos);
  // The material must be set before the calculation, and it is also what later searches find the
  // record by.
  record->SetPtr(material, TVX_SET_VALIDATE_AFTER, nullptr, 3);
  ComputeMaterialValues(record, true);
  return 1;
}

CTvxRecord* CBetTGTvxRec::CreateMaterialValuesRecord() {
  CTekKjoringRec* run = GetRunRecord();
  // With no run record the base-law class is chosen, the same as for a run that is not Eurocode.
  if (run && run->IsEurocode()) return new CBMatEUSnittRec;
  return new CBMatSniRec;
}

void CBetTGTvxRec::ComputeMaterialValues(CTvxRecord* values, bool force) {
  if (auto* sectionValues = DynamicDowncast<CBMatSniRec>(values)) sectionValues->Compute(force ? 1 : 0);
}

// Removes one record per call and returns 0 when the material has none, which is enough as long as
// records are added only after a search.
int CBetTGTvxRec::RemoveMaterialValues(CTvxRecord* material) {
  CTvxRecordList* list = GetMaterialValuesList();
  if (!list || !material) return 0;
  TvxPosition pos = nullptr;
  if (!list->FindRecordByPtr(3, material, pos) || !pos) return 0;
  list->RemoveAtPosition(pos, 0, nullptr);
  return 1;
}

int CBetTGTvxRec::RebuildCreepCurves(int curve, CTvxRecord* material) {
  auto* values = DynamicDowncast<CBMatSniRec>(FindMaterialValues(material));
  if (!values) return 0;
  // Both results are taken before they are combined, so the characteristic curve is built even
  // when the design curve fails.
  const int design = values->BuildCreepCurve(curve, 1);
  const int characteristic = values->BuildCreepCurve(curve, 0);
  return design && characteristic ? 1 : 0;
}

int CBetTGTvxRec::LendCreepCurves(CTvxRecord* material) {
  auto* concrete = DynamicDowncast<CBMatTvxRec>(material);
  // A material of another class gives 0. If this geometry has no record for the material,
  // SetCreepCurves is called with null.
  return concrete ? concrete->SetCreepCurves(FindMaterialValues(material)) : 0;
}

bool CBetTGTvxRec::HasLentCreepCurves(CTvxRecord* material) {
  auto* concrete = DynamicDowncast<CBMatTvxRec>(material);
  return concrete && concrete->HasCreepCurves(FindMaterialValues(material));
}

void CBetTGTvxRec::StoreSectionValues(const BetSectionValues& values, DWORD flags) {
  SetFloat(values.area, flags | kBetSectionValueFlags, nullptr, colArea);
  SetFloat(values.secondMoment, flags | kBetSectionValueFlags, nullptr, colSecondMoment);
  SetFloat(values.notionalSize, flags | kBetSectionValueFlags, nullptr, colNotionalSize);
}

// Area and second moment are read back from the columns, so StoreSectionValues must have run for
// the current shape before this is called.
void CBetTGTvxRec::KeepProperties(const BetStrips& strips, float centroidLevel, float webWidth) {
  m_strips = strips;
  m_centroidLevel = centroidLevel;
  m_area = GetFloat(colArea);
  m_secondMoment = GetFloat(colSecondMoment);
  m_webWidth = webWidth;
}

void CBetTGTvxRec::RecomputeShape() {
  // When the shape cannot be evaluated, the strips and members of the last valid shape stay in
  // place.
  if (ComputeSectionValues(0)) ComputeProperties(0);
}

void CBetTGTvxRec::RecomputeMaterialValues(bool force) {
  CTvxRecordList* list = GetMaterialValuesList();
  if (!list) return;
  for (CTvxRecord* record : list->GetRecords()) ComputeMaterialValues(record, force);
}

void CBetTGTvxRec::EnsureOneRecord(int listId) {
  CTvxRecordList* list = GetList(listId);
  // Only an empty list gets a record, so repeated updates do not pile up more.
  if (list && list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
}

// ---------------------------------------------------------------------------
// Slabs

CBDeBjTGTvxRec::CBDeBjTGTvxRec() { m_nOwnType = BET_GEOM_SLAB_OR_BEAM; }

CBDekkTGTvxRec::CBDekkTGTvxRec() { m_nOwnType = BET_GEOM_SLAB; }

CBToveisTGTvxRec::CBToveisTGTvxRec() { m_nOwnType = BET_GEOM_TWO_WAY_SLAB; }

void CBDekkTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CBDeBjTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_thickness, colThickness,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 200, .min = 60, .userMin = 60, .userMax = 10000});
}

const std::vector<int>& CBDekkTGTvxRec::GetOwnListIds() const {
  // Names the material values again because this list stands in place of the base one.
  static const std::vector<int> ids{BET_LIST_MATERIAL_VALUES, BET_LIST_SLAB_MIN};
  return ids;
}

CTvxRecord* CBDekkTGTvxRec::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_SLAB_MIN) return CreateMinimumRecord();
  return CBDeBjTGTvxRec::CreateOwnRecord(listId);
}

void CBDekkTGTvxRec::OnUpdate(bool restoring) {
  // Done before the base update and also while restoring, so the minimum-values list, where it
  // exists, is not left empty.
  EnsureOneRecord(BET_LIST_SLAB_MIN);
  CBDeBjTGTvxRec::OnUpdate(restoring);
}

int CBDekkTGTvxRec::ComputeSectionValues(DWORD flags) {
  StoreSectionValues(BetSlabValues(m_thickness), flags);
  // A slab can be evaluated at any thickness it holds, so ComputeProperties follows every time.
  return 1;
}

int CBDekkTGTvxRec::ComputeProperties(int) {
  BetStrips strips;
  BetSlabStrips(m_thickness, strips);
  // The section is symmetrical, which puts the centroid at half the thickness, and the web is the
  // whole strip of 1000 mm: a thickness of 200 gives a level of 100.
  KeepProperties(strips, m_thickness / 2, 1000.0f);
  return 1;
}

// ---------------------------------------------------------------------------
// The document's geometries

void BetAddMaterialToGeometries(CTvxRecord* material) {
  // The geometries are found through the material, so it must already be able to reach the
  // document's lists. Geometries that have a record for it are passed over, and calling this twice
  // does no harm.
  for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(TekGetRootList(material, TEK_LIST_GEOMETRIES)))
    if (!geometry->FindMaterialValues(material)) geometry->AddMaterialValues(material);
}

void BetRemoveMaterialFromGeometries(CTvxRecord* material) {
  // Call this while the material can still reach the document's lists; a geometry without a record
  // for it is left unchanged.
  for (CBetTGTvxRec* geometry : TvxRecordsOf<CBetTGTvxRec>(TekGetRootList(material, TEK_LIST_GEOMETRIES)))
    geometry->RemoveMaterialValues(material);
}
