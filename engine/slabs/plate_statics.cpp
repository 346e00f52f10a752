/*
 * Keeps the statics record of a plate with its load areas and sections, and runs the reinforcement
 * and side checks of those sections. Child lists come from the run record or the base class first,
 * and PunCompletePlateLists then adds those still lacking, so the lists are in place before a
 * check uses them. A side check collects depth, bars, links and material into a strip, has the
 * capacity computed from it, enlarges the lists to the areas required and writes the figures to a
 * result record. Sections reach the plate through their owner and run-time casts, so a missing
 * partner is met with a default.
 */
#include "engine/slabs/plate_statics.h"

#include <algorithm>
#include <cmath>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/statics/run_record.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CBStatikkPlate, CStatikkStav, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBStatikkEUPlate, CBStatikkPlate, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBPlateTverr, CBDekkeTverr, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBEUPlateTverr, CBPlateTverr, VERSIONABLE_SCHEMA | 604)

namespace {
// Pi over 180 with the reciprocal rounded to single precision; it differs from the exact factor by
// about 3 parts in 100 million.
constexpr double kDegree = 3.14159265358979323846 * 0.0055555557;
}

CTvxRecordList* PunCreatePlateList(int listId, bool en) {
  switch (listId) {
    case PUN_LIST_WORKING:
    case PUN_LIST_KEPT: return en ? new CBGjenLinjeEUList : new CBGjenLinjeList;
    // The oblique lists are of the base kind whichever code applies.
    case PUN_LIST_OBLIQUE_WORKING:
    case PUN_LIST_OBLIQUE_KEPT: return new CBGjenLinjeList;
    case PUN_LIST_REQUIRED_LINKS: return new CBTArmNodvSkjaer;
    case PUN_LIST_PROVIDED_LINKS: return new CBTArmSkjaer;
    case BET_LIST_REQUIRED_BOTTOM:
    case BET_LIST_REQUIRED_TOP: {
      auto* list = new CBTArmNodvStrekk;
      // The face flag is 1 for bottom and 0 for top, here and for the provided lists below.
      list->SetFaceFlag(listId == BET_LIST_REQUIRED_BOTTOM ? 1 : 0);
      return list;
    }
    case BET_LIST_PROVIDED_BOTTOM:
    case BET_LIST_PROVIDED_TOP: {
      auto* list = new CBTArmStrekk;
      list->SetFaceFlag(listId == BET_LIST_PROVIDED_BOTTOM ? 1 : 0);
      return list;
    }
    // An unlisted id still gets a plain list, so callers need no null test.
    default: return new CTvxRecordList;
  }
}

void PunCompletePlateLists(CTvxRecord* owner, const std::vector<int>& ids, std::map<int, CTvxRecordList*>& lists,
                           bool en) {
  for (int id : ids) {
    // An entry can exist and hold null, because GetListSlot creates one when asked for an address.
    // Lists already present are kept, so a second call adds nothing.
    if (lists.count(id) && lists[id]) continue;
    CTvxRecordList* list = PunCreatePlateList(id, en);
    list->SetOwned(true);
    // The map and the owner's children refer to the same list; the map serves look-up by id.
    lists[id] = list;
    owner->AddChild(list);
  }
}

// ---------------------------------------------------------------------------
// CBStatikkPlate

CBStatikkPlate::~CBStatikkPlate() = default;

void CBStatikkPlate::DescribeColumns(CTvxDataExchange& dx) {
  CStatikkStav::DescribeColumns(dx);
  AddBoolCol(dx, &m_hasLeft, colHasLeft, TVX_CF_DEFAULT, 0, 0);
  AddBoolCol(dx, &m_hasRight, colHasRight, TVX_CF_DEFAULT, 0, 0);
  AddBoolCol(dx, &m_hasTop, colHasTop, TVX_CF_DEFAULT, 0, 0);
  AddBoolCol(dx, &m_hasBottom, colHasBottom, TVX_CF_DEFAULT, 0, 0);
  // The coordinates count only together with their flags: GetSlabEdge ignores the default of -5000
  // until the left edge is marked as present.
  AddFloatCol(dx, &m_left, colLeft, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = -5000});
  AddFloatCol(dx, &m_right, colRight, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 5000});
  AddFloatCol(dx, &m_top, colTop, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = -5000});
  AddFloatCol(dx, &m_bottom, colBottom, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 5000});
  PunAskColumnFormats(this, dx, PUN_FORMATS_STATICS);
}

void CBStatikkPlate::CreateChildLists() {
  CStatikkStav::CreateChildLists();
  static const std::vector<int> ids{PUN_LIST_LOAD_AREAS, TEK_LIST_SECTIONS, PUN_LIST_OBLIQUE_SECTIONS};
  // The run record gets the first chance to supply a list. Without a run, or where it returns
  // null, the completion below steps in.
  if (CTekKjoringRec* run = TekGetRunRecord(this))
    for (int id : ids)
      if (CTvxRecordList* list = run->CreateList(this, id)) {
        list->SetOwned(true);
        m_lists[id] = list;
        AddChild(list);
      }
  PunCompletePlateLists(this, ids, m_lists, IsEn());
}

CTvxRecord* CBStatikkPlate::CreateRecord(CTvxRecordList* list, int key, int column) {
  // The record type follows from which list is asking, found by comparing pointers in m_lists.
  const int id = GetListId(list);
  if (id == PUN_LIST_LOAD_AREAS) return IsEn() ? new CTvxLastflateEURec : new CTvxLastflateRec;
  if (id == TEK_LIST_SECTIONS) return IsEn() ? new CBEUPlateTverr : new CBPlateTverr;
  // Oblique sections are of the base type even in a Eurocode run, matching the lists that
  // PunCreatePlateList makes for oblique lines.
  if (id == PUN_LIST_OBLIQUE_SECTIONS) return new CBPlateTverr;
  return CStatikkStav::CreateRecord(list, key, column);
}

CTvxRecordList** CBStatikkPlate::GetListSlot(int listId) {
  // Indexing adds a null entry for an id not yet present. The address stays valid while other ids
  // are added, since a map does not move its elements.
  if (listId == PUN_LIST_LOAD_AREAS || listId == TEK_LIST_SECTIONS || listId == PUN_LIST_OBLIQUE_SECTIONS)
    return &m_lists[listId];
  return CStatikkStav::GetListSlot(listId);
}

int CBStatikkPlate::GetListId(CTvxRecordList* child) {
  if (child)
    for (auto& [id, list] : m_lists)
      if (list == child) return id;
  return CStatikkStav::GetListId(child);
}

CTvxRecordList* CBStatikkPlate::GetList(int listId) const {
  // Looks up with find, so asking for an absent list gives null and adds no entry.
  auto it = m_lists.find(listId);
  return it == m_lists.end() ? nullptr : it->second;
}

float CBStatikkPlate::GetSlabEdge(int side) const {
  switch (side) {
    // An edge the slab lacks lies at 1e19 on its own side, so comparisons treat the slab as
    // endless there without a special case.
    case kPunRight: return m_hasRight ? m_right : 1e19f;
    case kPunOver: return m_hasTop ? m_top : -1e19f;
    case kPunLeft: return m_hasLeft ? m_left : -1e19f;
    case kPunUnder: return m_hasBottom ? m_bottom : 1e19f;
    default: return 0.0f;
  }
}

PunSlabEdges CBStatikkPlate::GetSlabEdges() const {
  // The order is that of the fields in PunSlabEdges, left, right, top, bottom, and not that of the
  // side numbers.
  return {GetSlabEdge(kPunLeft), GetSlabEdge(kPunRight), GetSlabEdge(kPunOver), GetSlabEdge(kPunUnder)};
}

bool CBStatikkPlate::IsInside(CTvxFlateRec* surface) const {
  // No surface cannot stick out, so null counts as inside.
  if (!surface) return true;
  for (int side : {kPunRight, kPunOver, kPunLeft, kPunUnder}) {
    const float slab = GetSlabEdge(side), edge = surface->GetEdgeCoordinate(side, kPunTrueSize);
    // Over and left are the sides of smaller coordinates, where the slab edge must not exceed the
    // surface's edge; on the other two the test is reversed. Edges that coincide count as inside.
    const bool inside = side == kPunOver || side == kPunLeft ? slab <= edge : slab >= edge;
    if (!inside) return false;
  }
  return true;
}

bool CBStatikkPlate::AreAreasInside() {
  for (CTvxFlateRec* area : GetAreaRecords())
    if (!IsInside(area)) return false;
  return true;
}

bool CBStatikkPlate::IsClearOfAreas(CTvxFlateRec* opening) {
  for (CTvxFlateRec* area : GetAreaRecords())
    if (opening && opening->GetDistance(area) < 0) return false;
  return true;
}

void CBStatikkEUPlate::DescribeColumns(CTvxDataExchange& dx) {
  CBStatikkPlate::DescribeColumns(dx);
  AddIntCol(dx, &m_formula, colFormula, {.flags = TVX_CF_DEFAULT, .format = "%i"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_EN_STATICS);
}

// ---------------------------------------------------------------------------
// CBPlateTverr

const std::vector<int>& CBPlateTverr::GetOwnListIds() const {
  // Built once, by the first object that asks, and shared by all sections afterwards, so the ids
  // must not depend on the object.
  static const std::vector<int> ids = [this] {
    std::vector<int> all = CBDekkeTverr::GetOwnListIds();
    all.insert(all.end(), {PUN_LIST_REQUIRED_LINKS, PUN_LIST_PROVIDED_LINKS, PUN_LIST_BASE_RESULTS});
    return all;
  }();
  return ids;
}

void CBPlateTverr::CreateChildLists() {
  CBDekkeTverr::CreateChildLists();
  // The base class has made its lists by now, so this adds those still absent. SetFaceFlags comes
  // last so that it finds the complete set.
  PunCompletePlateLists(this, GetOwnListIds(), m_lists, IsEn());
  SetFaceFlags();
}

bool CBPlateTverr::IsEn() const {
  // The cast is needed because the look-up takes a non-const record. Without a run the base rules
  // apply.
  CTekKjoringRec* run = TekGetRunRecord(const_cast<CBPlateTverr*>(this));
  return run && run->IsEurocode();
}

CTvxRecord* CBPlateTverr::CreateOwnRecord(int listId) {
  switch (listId) {
    case PUN_LIST_REQUIRED_LINKS:
    case PUN_LIST_PROVIDED_LINKS: return new CBTArmSkjaerRec;
    case PUN_LIST_BASE_RESULTS: return new CTGPResult;
    // Top bars get their own record type here; the bottom lists are left to the base class.
    case BET_LIST_REQUIRED_TOP:
    case BET_LIST_PROVIDED_TOP: return new CBTArmSGjRec;
    default: return CBDekkeTverr::CreateOwnRecord(listId);
  }
}

CTvxRecord* CBPlateTverr::CreateMinimumRecord() {
  if (IsEn()) return new CBTMinArmPlateEURec;
  return new CBTMinArmPlateRec;
}

CStavTvxElem* CBPlateTverr::GetMember() {
  // The owner may be a statics record, which then names the member, or the member itself. With
  // neither, the result is null, and the casts on it elsewhere yield null too.
  CTvxRecord* owner = GetOwnerRecord();
  if (auto* statics = DynamicDowncast<CStatikkStav>(owner)) return statics->GetMember();
  return DynamicDowncast<CStavTvxElem>(owner);
}

int CBPlateTverr::CopyProvidedToRequired() {
  // Links are copied here and the remaining lists by the base class, so both steps are needed for
  // a full copy.
  if (CBTArmSkjaer* required = GetShearList(PUN_LIST_REQUIRED_LINKS))
    required->CopyFrom(GetShearList(PUN_LIST_PROVIDED_LINKS));
  return CBDekkeTverr::CopyProvidedToRequired();
}

int CBPlateTverr::CopyRequiredToProvided() {
  if (CBTArmSkjaer* provided = GetShearList(PUN_LIST_PROVIDED_LINKS))
    provided->CopyFrom(GetShearList(PUN_LIST_REQUIRED_LINKS));
  return CBDekkeTverr::CopyRequiredToProvided();
}

int CBPlateTverr::SelectReinforcementSet(int set) {
  m_pShear = GetShearList(set == BET_SET_REQUIRED ? PUN_LIST_REQUIRED_LINKS : PUN_LIST_PROVIDED_LINKS);
  // The results are emptied on a change of set, so figures computed with the other reinforcement
  // do not remain.
  if (CTvxRecordList* results = GetList(PUN_LIST_BASE_RESULTS)) results->RemoveAll(0, nullptr);
  return CBDekkeTverr::SelectReinforcementSet(set);
}

int CBPlateTverr::ClearRequiredReinforcement() {
  if (CTvxRecordList* links = GetList(PUN_LIST_REQUIRED_LINKS)) links->RemoveAll(0, nullptr);
  return CBDekkeTverr::ClearRequiredReinforcement();
}

// Takes over the provided bars and links together with the geometry, and sets the section's own
// position. The required lists keep their contents.
void CBPlateTverr::TakeReinforcementFrom(CBPlateTverr* other, float position) {
  if (!other) return;
  StoreFloat(position, colX);
  StorePtr(other->GetGeometry(), colGeometry);
  for (int id : {int{BET_LIST_PROVIDED_TOP}, int{BET_LIST_PROVIDED_BOTTOM}})
    BetCopyReinforcementList(other->GetList(id), GetList(id));
  if (CBTArmSkjaer* links = GetShearList(PUN_LIST_PROVIDED_LINKS))
    links->CopyFrom(other->GetShearList(PUN_LIST_PROVIDED_LINKS));
}

CBTArmStrekk* CBPlateTverr::GetTensionList(int layer) const {
  // Layer 0 is the top face; any other number means the bottom.
  return DynamicDowncast<CBTArmStrekk>(GetList(layer == 0 ? BET_LIST_PROVIDED_TOP : BET_LIST_PROVIDED_BOTTOM));
}

float CBPlateTverr::GetTensionArea(int layer) const { return BetListArea(GetTensionList(layer)); }

float CBPlateTverr::GetMinimumDepth(CBetongTverr*) {
  // A member with a perimeter supplies the depth, so the minimum uses the same depth as the side
  // checks. The section passed in is not consulted.
  if (auto* host = dynamic_cast<IPunPerimeterHost*>(GetMember())) return host->GetPerimeterDepth();
  return GetEffectiveDepth();
}

void CBPlateTverr::PrepareMinimumRecord(CBTMinArmTvxRec* minimum, bool withAngle) {
  CBTArmStrekk* top = DynamicDowncast<CBTArmStrekk>(GetList(BET_LIST_PROVIDED_TOP));
  // The first top row supplies both diameters, bottom included. With no top bars the record keeps
  // the diameters it had.
  CBTArmSTvxRec* first = top && top->GetCount() ? DynamicDowncast<CBTArmSTvxRec>(top->GetRecord(0)) : nullptr;
  if (first) {
    minimum->SetBottomDiameter(first->GetBarDiameter());
    minimum->SetTopDiameter(first->GetBarDiameter());
  }
  auto* data = dynamic_cast<CKGenArmSkjRec*>(GetReinforcementData());
  // Without reinforcement data the link diameter is set to 0, not left as it was.
  const float phi = data ? data->m_linkDiameter : 0.0f;
  if (auto* en = DynamicDowncast<CBTMinArmPlateEURec>(minimum)) {
    en->SetShearDiameter(phi);
    // The angle is stored in degrees and handed over in radians: 90 becomes about 1.5708.
    if (withAngle && data) en->SetLinkAngleRadians(static_cast<float>(data->m_linkAngle * kDegree));
  } else if (auto* base = DynamicDowncast<CBTMinArmPlateRec>(minimum)) {
    base->SetShearDiameter(phi);
  }
}

int CBPlateTverr::ComputeMinimumReinforcement(int kind) {
  if (IsEn()) return ComputeMinimumEU(kind);
  CBTMinArmTvxRec* minimum = GetMinimumRecord();
  // Returns 1 here as well, so the return value does not tell whether a minimum was computed.
  if (!minimum) return 1;
  PrepareMinimumRecord(minimum, false);
  minimum->ComputeMinimum(GetGeometry(), GetMaterial(), this, kind);
  return 1;
}

int CBPlateTverr::ComputeMinimumEU(int kind) {
  CBTMinArmTvxRec* minimum = GetMinimumRecord();
  if (!minimum) return 1;
  // The link angle is not passed on here; the Eurocode section class overrides the caller and does
  // pass it.
  PrepareMinimumRecord(minimum, false);
  minimum->ComputeMinimum(GetGeometry(), GetMaterial(), this, kind);
  return 1;
}

int CBEUPlateTverr::ComputeMinimumReinforcement(int kind) {
  CBTMinArmTvxRec* minimum = GetMinimumRecord();
  if (!minimum) return 1;
  PrepareMinimumRecord(minimum, true);
  minimum->ComputeMinimum(GetGeometry(), GetMaterial(), this, kind);
  return 1;
}

// ---------------------------------------------------------------------------
// The base road's side checks

namespace {
PunBaseMaterial BaseMaterialOf(CBMatTvxRec* m) {
  PunBaseMaterial mat;
  // Without a material the check runs on the default values of PunBaseMaterial.
  if (!m) return mat;
  mat.gammaC = m->m_gammaC;
  mat.gammaS = m->m_gammaS;
  mat.fywk = m->m_fywk;
  mat.tensile20 = m->m_tensile1;
  mat.ft = m->m_tensile2;
  mat.compressive = m->m_fcn;
  return mat;
}

void StoreResult(CTGPResult* result, int column, double value) {
  // Accepts a null result, so a check can be run for its utilisation alone.
  if (result) result->StoreFloat(static_cast<float>(value), column);
}
}  // namespace

float CBPlateTverr::GetRequiredLinkAngle() const {
  CBTArmSkjaer* links = GetShearList(PUN_LIST_REQUIRED_LINKS);
  CBTArmSkjaerRec* first = links && links->GetCount() ? DynamicDowncast<CBTArmSkjaerRec>(links->GetRecord(0)) : nullptr;
  // Gives 0 when there is no first link row or it holds no links, whatever angle the row carries.
  return first && first->m_count > 0 ? first->m_angle : 0.0f;
}

int CBPlateTverr::CheckPerimeterSide(float v, CTGPResult* result, int type, float& utilisation) {
  CBTArmSkjaer* links = GetShearList(PUN_LIST_REQUIRED_LINKS);
  // An empty link list gets one row up front, so that there is a record to read the angle from
  // below.
  if (links && links->GetCount() == 0) links->Append(nullptr, 0, nullptr);
  auto* host = dynamic_cast<IPunPerimeterHost*>(GetMember());
  // A non-null host came from GetMember, so the member can be used here without another test.
  auto* statics = host ? dynamic_cast<CBStatikkPlate*>(GetMember()->GetStatikkObject()) : nullptr;
  const int layer = statics ? statics->GetDepthLayerIndex() : 0;
  CBTArmStrekk* face = GetFaceList(layer == 0 ? 0 : 1);
  PunBaseStrip strip;
  // The side length must be set on the section before the check; it is not a parameter.
  strip.width = m_sideLength;
  strip.d = host ? host->GetPerimeterDepth() : GetEffectiveDepth();
  strip.asPerMetre = BetListArea(face);
  // The mean equals the section's own area unless the top layer is checked and the member can
  // supply a mean for the bars at the area.
  strip.meanAsPerMetre = strip.asPerMetre;
  if (layer == 0)
    if (auto* plate = dynamic_cast<IPunPlateBars*>(GetMember())) strip.meanAsPerMetre = plate->GetMeanBarsAtArea(layer);
  CBTArmSTvxRec* first = face && face->GetCount() ? DynamicDowncast<CBTArmSTvxRec>(face->GetRecord(0)) : nullptr;
  strip.firstLayerPerMetre = first ? first->GetArea() : 0.0f;
  CBTArmSkjaerRec* link = links && links->GetCount() ? DynamicDowncast<CBTArmSkjaerRec>(links->GetRecord(0)) : nullptr;
  // Links count as vertical when no row gives an angle.
  strip.linkAngle = link ? link->m_angle : 90.0f;
  const PunBaseMaterial mat = BaseMaterialOf(GetMaterial());
  const PunBaseSideResult r = PunCheckPerimeterSide(v, strip, mat, type);
  // Bars are enlarged before links. A nonzero code ends the check at once, with nothing written to
  // the result record.
  if (r.asRequired > 0 && face)
    if (const int code = face->EnsureArea(static_cast<float>(r.asRequired), GetGeometry(), true, GetMaterial(), false))
      return code;
  utilisation = static_cast<float>(r.utilisation);
  if (r.asw > 0 && links) {
    // The links chosen carry what they hold, not what was asked.
    if (const int code = links->EnsureArea(static_cast<float>(r.asw), true)) return code;
    const double sinA = std::sin(strip.linkAngle * 3.14159265358979323846 / 180);
    // Capacity of the links actually in the list. An area of 1000 at 90 degrees with fywk 500 and
    // gammaS 1.25 carries 400000; with vc = 200000 a force of 300000 gives a utilisation of 0.5.
    const double vsProvided = links->GetTotal() * sinA * mat.fywk / mat.gammaS;
    // The stored values are per unit of width. An area of 1 or less takes vc2, a larger one vc1.
    const double vc = (r.asw > 1.0 ? r.vc1 : r.vc2) * strip.width;
    utilisation = static_cast<float>(v / (vsProvided + vc));
  }
  StoreResult(result, CTGPResult::colForcePerLength, r.forcePerLength);
  // This is the area asked for, while the utilisation below reflects the links chosen.
  StoreResult(result, CTGPResult::colLinkArea, r.asw);
  StoreResult(result, CTGPResult::colUtilisation, utilisation);
  StoreResult(result, CTGPResult::colVc1, r.vc1);
  StoreResult(result, CTGPResult::colVc2, r.vc2);
  StoreResult(result, CTGPResult::colMinimum, r.minimum);
  StoreResult(result, CTGPResult::colVmax, r.vmax);
  StoreResult(result, CTGPResult::colWidth, r.width);
  StoreResult(result, CTGPResult::colLinkAreaPerMetre, r.aswPerMetre);
  return 0;
}

int CBPlateTverr::CheckSideWithoutReinforcement(float v, CTGPResult* result, float linkAngle, float& utilisation) {
  auto* host = dynamic_cast<IPunPerimeterHost*>(GetMember());
  // Only width and depth are filled in; the other strip fields keep their defaults, and the link
  // angle comes from the caller.
  PunBaseStrip strip;
  strip.width = m_sideLength;
  strip.d = host ? host->GetPerimeterDepth() : GetEffectiveDepth();
  const PunBaseSideResult r = PunCheckSideWithoutReinforcement(v, strip, BaseMaterialOf(GetMaterial()), linkAngle);
  utilisation = static_cast<float>(r.utilisation);
  StoreResult(result, CTGPResult::colFaceUtilisation, r.utilisation);
  StoreResult(result, CTGPResult::colVmaxFace, r.vmaxFace);
  StoreResult(result, CTGPResult::colForcePerLength, r.forcePerLength);
  // The figures are stored before the message is returned, so a failed check still shows by how
  // much. A utilisation of exactly 1.0 passes.
  return r.utilisation > 1.0 ? PUN_MSG_FACE_CRUSHING : 0;
}
