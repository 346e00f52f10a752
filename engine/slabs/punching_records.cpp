/*
 * Holds the records that a punching check reads its geometry and loads from and writes its results
 * to. An area owns one shape record in a list and passes geometric questions on to it; the shape
 * turns itself into a PunSurface, from which the shared geometry functions compute distances,
 * edges and tangents. In the EN variants a load appends its own result row to the area and the two
 * point at each other, so removing the load takes the row with it. Stored pointers come back as
 * indexes into the sibling list of the same owning area.
 */
#include "engine/slabs/punching_records.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CTvxGeoFlate, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxGeoflateRekt, CTvxGeoFlate, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxGeoflateSirk, CTvxGeoflateRekt, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxFlateRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxLastflateRec, CTvxFlateRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxLastflateEURec, CTvxLastflateRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTGPLastRec, COpplKKreftRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTGPLastEURec, CTGPLastRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTGPResultEURec, CTvxRecord, VERSIONABLE_SCHEMA | 622)
TVX_IMPLEMENT_SERIAL(CTGPResult, CTvxRecord, VERSIONABLE_SCHEMA | 604)

void PunAskColumnFormats(CTvxRecord* record, CTvxDataExchange& dx, int type) { TekAskColumnFormats(record, dx, type); }

namespace {
// Removal by the user, not the closing of the document nor an undo or redo.
bool IsUserRemoval() { return TvxDocumentMode != TVX_MODE_RESTORING && TvxDocumentMode != TVX_MODE_CLOSING; }
}  // namespace

// ---------------------------------------------------------------------------
// CTvxGeoFlate

void CTvxGeoFlate::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  // As type selector this column does more than hold a number: a new value makes the owning list
  // swap the record for one of the class that CTvxFlateRec::CreateRecord returns for that key.
  // Pointers to the old record must not be used afterwards.
  AddIntCol(dx, &m_kind, colKind, {.flags = TVX_CF_DEFAULT | TVX_CF_TYPE_SELECTOR, .max = 1, .userMax = 1});
  AddFloatCol(dx, &m_sizeZ, colSizeZ, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 400});
  AddFloatCol(dx, &m_sizeX, colSizeX, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 400});
  AddFloatCol(dx, &m_diameter, colDiameter, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 400});
  AddFloatCol(dx, &m_x, colX, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  AddFloatCol(dx, &m_z, colZ, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_GEOMETRY);
}

void CTvxGeoFlate::CopyFrom(CTvxRecord* oldRecord) {
  // While the document restores, the columns are left alone, and without an old record there is
  // nothing to take over.
  if (TvxDocumentMode == TVX_MODE_RESTORING || !oldRecord) return;
  CopyColumns(oldRecord, -1, false);
}

// The base class has no outline: every side is the centre.
float CTvxGeoFlate::GetEdgeCoordinate(int side, int) { return side == kPunOver || side == kPunUnder ? m_z : m_x; }

// A missing other shape gives 0, so a result of 0 alone does not prove that two shapes touch.
float CTvxGeoFlate::GetDistance(CTvxGeoFlate* other) {
  return other ? static_cast<float>(PunSurfaceDistance(ToSurface(), other->ToSurface())) : 0.0f;
}

// Without an outline there are no tangents; the four outputs stay untouched.
bool CTvxGeoFlate::GetTangentPoints(float, float, float&, float&, float&, float&) { return false; }

// The kind decides which sizes count: a circle ignores the two side lengths, and any other kind is
// treated as a rectangle and ignores the diameter. The sizes not used keep their values in the
// record.
PunSurface CTvxGeoFlate::ToSurface() const {
  if (m_kind == PunSurface::kCircle) return PunSurface::Circle(m_diameter, m_x, m_z);
  return PunSurface::Rectangle(m_sizeX, m_sizeZ, m_x, m_z);
}

// Replaces the centre answer of the base with the real outline. It serves circles as well, because
// ToSurface picks the surface by kind.
float CTvxGeoflateRekt::GetEdgeCoordinate(int side, int mode) {
  return static_cast<float>(PunEdgeCoordinate(ToSurface(), side, mode));
}

float CTvxGeoflateRekt::GetDistance(CTvxGeoFlate* other) { return CTvxGeoFlate::GetDistance(other); }

// The outputs are written only on success; on false the caller's four values are unchanged and
// must not be read as tangent points.
bool CTvxGeoflateRekt::GetTangentPoints(float x, float z, float& x1, float& z1, float& x2, float& z2) {
  PunPoint a, b;
  if (!PunTangentPoints(ToSurface(), x, z, a, b)) return false;
  x1 = static_cast<float>(a.x), z1 = static_cast<float>(a.z);
  x2 = static_cast<float>(b.x), z2 = static_cast<float>(b.z);
  return true;
}

// ---------------------------------------------------------------------------
// CTvxFlateRec

const std::vector<int>& CTvxFlateRec::GetOwnListIds() const {
  static const std::vector<int> ids{PUN_LIST_GEOMETRY};
  return ids;
}

CTvxRecord* CTvxFlateRec::CreateOwnRecord(int listId) {
  // No kind is known on this route, so the shape is a rectangle; CreateRecord makes the choice by
  // kind.
  if (listId == PUN_LIST_GEOMETRY) return new CTvxGeoflateRekt;
  return CTvxElemData::CreateOwnRecord(listId);
}

void CTvxFlateRec::CreateChildLists() { CreateElementLists(0); }

// For the geometry list the key is the shape kind. Only kCircle gives the circle class, the same
// split as in ToSurface, so class and surface agree.
CTvxRecord* CTvxFlateRec::CreateRecord(CTvxRecordList* list, int key, int column) {
  if (list && list == GetList(PUN_LIST_GEOMETRY))
    return key == PunSurface::kCircle ? static_cast<CTvxRecord*>(new CTvxGeoflateSirk) : new CTvxGeoflateRekt;
  return CTvxElemData::CreateRecord(list, key, column);
}

void CTvxFlateRec::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  // GetGeometry relies on a shape standing at index 0, so one is asked for here. During a restore
  // the list is left as it is.
  if (!restoring) FillList(PUN_LIST_GEOMETRY, 1);
}

void CTvxFlateRec::CopyFrom(CTvxRecord* oldRecord) {
  CTvxElemData::CopyFrom(oldRecord);
  // Run as a normal update, not a restoring one, so that the copied area also asks for its shape.
  OnUpdate(false);
}

// Returns null when the list is absent, empty or holds another type. Callers have to check for
// that, as the accessors below do by falling back to zero or an empty surface.
CTvxGeoFlate* CTvxFlateRec::GetGeometry() const {
  CTvxRecordList* list = GetList(PUN_LIST_GEOMETRY);
  return list && list->GetCount() > 0 ? DynamicDowncast<CTvxGeoFlate>(list->GetRecord(0)) : nullptr;
}

void CTvxFlateRec::GetPosition(float& x, float& z) const {
  CTvxGeoFlate* g = GetGeometry();
  x = g ? g->m_x : 0.0f;
  z = g ? g->m_z : 0.0f;
}

float CTvxFlateRec::GetEdgeCoordinate(int side, int mode) const {
  CTvxGeoFlate* g = GetGeometry();
  return g ? g->GetEdgeCoordinate(side, mode) : 0.0f;
}

// size1 is the X side of a rectangle or the diameter of a circle, and size2 counts only for a
// rectangle. With sizes 300 and 500 a rectangle gets X 300 and Z 500, while a circle gets diameter
// 300 and the 500 is dropped. The kind has to be set first, so that the sizes land in the record
// that stays.
void CTvxFlateRec::SetGeometry(int kind, float size1, float size2, float x, float z) {
  CTvxGeoFlate* g = GetGeometry();
  if (!g) return;
  if (g->m_kind != kind) {
    // The kind column selects the class: the list replaces the record.
    g->SetInt(kind, 0, nullptr, CTvxGeoFlate::colKind);
    // g still points at the replaced record, so the new one must be fetched before anything is
    // stored.
    g = GetGeometry();
    if (!g) return;
  }
  if (kind == PunSurface::kRectangle) {
    g->StoreFloat(size1, CTvxGeoFlate::colSizeX);
    g->StoreFloat(size2, CTvxGeoFlate::colSizeZ);
  } else {
    g->StoreFloat(size1, CTvxGeoFlate::colDiameter);
  }
  g->StoreFloat(x, CTvxGeoFlate::colX);
  g->StoreFloat(z, CTvxGeoFlate::colZ);
}

float CTvxFlateRec::GetDistance(CTvxFlateRec* other) const {
  CTvxGeoFlate* g = GetGeometry();
  // The other area may lack a shape; the null is then passed on and answered with 0.
  return g && other ? g->GetDistance(other->GetGeometry()) : 0.0f;
}

int CTvxFlateRec::GetShapeKind() const {
  CTvxGeoFlate* g = GetGeometry();
  return g ? g->m_kind : 0;
}

PunSurface CTvxFlateRec::ToSurface() const {
  CTvxGeoFlate* g = GetGeometry();
  return g ? g->ToSurface() : PunSurface{};
}

// ---------------------------------------------------------------------------
// Loaded areas

const std::vector<int>& CTvxLastflateRec::GetOwnListIds() const {
  // This set stands in for the parent's instead of adding to it, so the geometry id has to be
  // repeated here.
  static const std::vector<int> ids{PUN_LIST_GEOMETRY, PUN_LIST_LOADS};
  return ids;
}

CTvxRecord* CTvxLastflateRec::CreateOwnRecord(int listId) {
  if (listId == PUN_LIST_LOADS) return new CTGPLastRec;
  return CTvxFlateRec::CreateOwnRecord(listId);
}

const std::vector<int>& CTvxLastflateEURec::GetOwnListIds() const {
  static const std::vector<int> ids{PUN_LIST_GEOMETRY, PUN_LIST_LOADS, PUN_LIST_EN_RESULTS};
  return ids;
}

CTvxRecord* CTvxLastflateEURec::CreateOwnRecord(int listId) {
  // The EN load class is needed here because it is the one that makes and links a result row.
  if (listId == PUN_LIST_LOADS) return new CTGPLastEURec;
  if (listId == PUN_LIST_EN_RESULTS) return new CTGPResultEURec;
  return CTvxLastflateRec::CreateOwnRecord(listId);
}

// This and the two figures below are computed from the current shape at every call, so a changed
// size takes effect without any refresh.
float CTvxLastflateEURec::GetKFactor(int direction, int side) const {
  return static_cast<float>(PunKFactor(ToSurface(), direction, side));
}

float CTvxLastflateEURec::GetLoadedPerimeter(int kind, int direction, float d) const {
  return static_cast<float>(PunLoadedPerimeter(ToSurface(), kind, direction, d));
}

float CTvxLastflateEURec::GetEdgeReduction(float d, int sideX, int sideZ) const {
  return static_cast<float>(PunEdgeReduction(ToSurface(), d, sideX, sideZ));
}

// ---------------------------------------------------------------------------
// Punching loads

void CTGPLastRec::DescribeColumns(CTvxDataExchange& dx) {
  COpplKKreftRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_n, colN, {.flags = TVX_CF_DEFAULT, .format = "%.1f"});
  AddFloatCol(dx, &m_m2, colM2, {.flags = TVX_CF_DEFAULT, .format = "%.1f"});
  AddFloatCol(dx, &m_m3, colM3, {.flags = TVX_CF_DEFAULT, .format = "%.1f"});
  AddFloatCol(dx, &m_q, colQ, {.flags = TVX_CF_DEFAULT, .format = "%.1f"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_LOAD);
}

// The product is positive only when both forces have the same sign: 500 and 20 give 10000 and the
// message, 500 and -20 give -10000 and pass. A zero in either passes too, and the small limit lets
// negligible products through.
int CTGPLastRec::CheckLoad() const { return m_n * m_q > 0.001f ? PUN_MSG_SAME_SIGN : 0; }

void CTGPLastEURec::DescribeColumns(CTvxDataExchange& dx) {
  CTGPLastRec::DescribeColumns(dx);
  AddPtrCol(dx, &m_result, colResult, 0);
  PunAskColumnFormats(this, dx, PUN_FORMATS_EN_LOAD);
}

CTGPResultEURec* CTGPLastEURec::GetResult() { return DynamicDowncast<CTGPResultEURec>(GetPtr(colResult)); }

// Appends a result row to the owning area and links both ways, the load through colResult and the
// row through column 0. Nothing is appended during a restore, where ResolvePointer finds the
// partner by index, or while the record is being replaced. Without an owning EN area the load
// simply has no row.
void CTGPLastEURec::OnUpdate(bool restoring) {
  if (!restoring && !IsBeingReplaced()) {
    auto* area = DynamicDowncast<CTvxLastflateEURec>(GetOwnerRecord());
    if (CTvxRecordList* results = area ? area->GetResults() : nullptr) {
      CTvxRecord* result = CTvxRecordList::GetAt(results->Append(nullptr, 0, nullptr));
      if (result) {
        StorePtr(result, colResult);
        result->StorePtr(this, 0);
      }
    }
  }
  CTGPLastRec::OnUpdate(restoring);
}

// Takes the linked row out before the load itself detaches. The row's index is looked up at that
// moment, since earlier removals may have shifted it. Closing, replacing and restoring leave the
// row alone.
void CTGPLastEURec::OnDetach(bool closing) {
  if (!closing && !IsBeingReplaced() && IsUserRemoval())
    if (CTvxRecord* result = GetPtr(colResult))
      if (CTvxRecordList* list = result->GetParentList()) list->RemoveIndex(list->IndexOf(result), 0, nullptr);
  CTGPLastRec::OnDetach(closing);
}

CTvxRecord* CTGPLastEURec::ResolvePointer(int column, int storedIndex) {
  if (column == colResult) {
    auto* area = DynamicDowncast<CTvxLastflateEURec>(GetOwnerRecord());
    CTvxRecordList* results = area ? area->GetResults() : nullptr;
    // The index is checked against the rows present: with three rows 0 to 2 resolve, while -1 or 3
    // gives null.
    return results && storedIndex >= 0 && storedIndex < results->GetCount() ? results->GetRecord(storedIndex) : nullptr;
  }
  return CTGPLastRec::ResolvePointer(column, storedIndex);
}

// ---------------------------------------------------------------------------
// CTGPResultEURec

void CTGPResultEURec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // Results are written by the calculation: their changes do not make it stale.
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  AddPtrCol(dx, &m_load, 0, 0);
  // Column 0 is the load pointer, so the values start at 1. Both arrays are indexed by column
  // number, and each column uses just one of them. INT_MAX and FLT_MAX mark a value as not
  // computed.
  for (int c = 1; c < kColumns; ++c) {
    if (IsIntColumn(c))
      AddIntCol(dx, &m_ints[c], c, {.flags = TVX_CF_DEFAULT, .format = "%i", .initial = INT_MAX});
    else
      AddFloatCol(dx, &m_floats[c], c, {.flags = TVX_CF_DEFAULT, .format = "%.2f", .initial = FLT_MAX});
  }
  PunAskColumnFormats(this, dx, PUN_FORMATS_EN_RESULT);
}

bool CTGPResultEURec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Files up to this version get an extra load flag and keep the base answer. Later ones must also
  // not be newer than the program's data version.
  if (version <= PUN_VERSION_RESULT_SPLIT) {
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    return loadable;
  }
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  return loadable;
}

bool CTGPResultEURec::IsColumnStored(int column) {
  // Column 31, the smallest leg area, is absent from files before this version; reading it there
  // would take the wrong data.
  if (column == 31 && GetFileVersion() < PUN_VERSION_LEG_AREA) return false;
  return CTvxRecord::IsColumnStored(column);
}

CTvxRecord* CTGPResultEURec::ResolvePointer(int column, int storedIndex) {
  if (column == 0) {
    // The mirror of the load's lookup: the index counts in the area's load list.
    auto* area = DynamicDowncast<CTvxLastflateRec>(GetOwnerRecord());
    CTvxRecordList* loads = area ? area->GetLoads() : nullptr;
    return loads && storedIndex >= 0 && storedIndex < loads->GetCount() ? loads->GetRecord(storedIndex) : nullptr;
  }
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

// Copies one outcome into the numbered columns. A column filled by StoreInt must be one that
// IsIntColumn accepts, because DescribeColumns binds it to the integer array on that basis.
void CTGPResultEURec::StoreResult(const PunEnResult& r, bool namesOutwardFormula) {
  // What a float cannot hold, or what is not a number, is not computed.
  auto f = [&](double v, int c) { StoreFloat(std::fabs(v) < FLT_MAX ? static_cast<float>(v) : FLT_MAX, c); };
  // The comparison in f is false for NaN as well as for infinity, so both end as FLT_MAX, as does
  // 1e40; 0.85 is stored as it is.
  f(r.fywdEf, 18), f(r.vs, 17), f(r.aswPerPerimeter, 21), f(r.sr, 20), f(r.rOut, 27);
  StoreInt(r.legsForArea, 22), StoreInt(r.perimeters, 23), StoreInt(r.legs, 24), StoreInt(r.legsOuter, 25);
  f(r.aswPerArea, 19), f(r.asXMax, 28), f(r.asZMax, 29), f(r.aswMinLeg, 31);
  // Column 1 carries either the case kind or, when the caller asks for it and the result is
  // outward, kPunOutwardFormula in its place.
  StoreInt(namesOutwardFormula && r.outward ? kPunOutwardFormula : r.caseKind, 1), StoreInt(r.direction, 30);
  f(r.u1, 3), f(r.u1Reduced, 4), f(r.w1z, 5), f(r.w1x, 6), f(r.beta, 8), f(r.k, 7), f(r.d, 9), f(r.rhoPercent, 10);
  f(r.vEd, 12), f(r.vRdc, 15), f(r.vRdcMax, 16), f(r.uOut, 26);
  f(r.u0, 2), f(r.vEd0, 11), f(r.vRdMax, 13), f(r.crushingRatio, 14);
}

// ---------------------------------------------------------------------------
// CTGPResult

void CTGPResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  AddPtrCol(dx, &m_load, colLoad, 0);
  // The loop binds an unbroken run of columns as floats, so a column of another type must not be
  // numbered inside it.
  for (int c = colForcePerLength; c <= colLinkAreaPerMetre; ++c)
    AddFloatCol(dx, &m_values[c], c, {.format = "%.2f", .initial = FLT_MAX});
  AddStringCol(dx, &m_name, colName, 0, 0, "");
  PunAskColumnFormats(this, dx, PUN_FORMATS_BASE_RESULT);
}

bool CTGPResult::IsColumnStored(int column) {
  // Files older than kSplitVersion lack the columns from colVc2 on, so these must not be read from
  // them.
  if (column >= colVc2 && GetFileVersion() < kSplitVersion) return false;
  return CTvxRecord::IsColumnStored(column);
}
