/*
 * Gives the rectangle, T and polygon beams their input columns and passes their dimensions to the
 * section arithmetic in geometry_shapes. A shape answers two requests separately:
 * ComputeSectionValues stores area-type values, and ComputeProperties hands over strips, centroid
 * level and web width. The shared base looks after the minimum-reinforcement records, whose
 * classes come from a virtual factory so that the T-beam can supply its own main-bar record. Those
 * records are readable through the getters once ComputeMinimumReinforcement has succeeded. For
 * older files the T-beam also swaps a stored plain record for its own class while loading.
 */
#include "engine/concrete/geometry_beam.h"

#include <algorithm>

#include "engine/concrete/material.h"
#include "engine/concrete/min_values.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"

TVX_IMPLEMENT_SERIAL(CBBjeTGTvxRec, CBDeBjTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRBjeTGTvxRec, CBBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTBjeTGTvxRec, CBBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBVBjeTGTvxRec, CBBjeTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTGPunktTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {
// Goes with the .min, .userMin and .userMax values of the dimension columns; the point coordinates
// at the end use the two user limits alone.
constexpr WORD kDimensionFlags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
}  // namespace

// ---------------------------------------------------------------------------
// CBBjeTGTvxRec

CBBjeTGTvxRec::CBBjeTGTvxRec() { m_nOwnType = BET_GEOM_BEAM; }

const std::vector<int>& CBBjeTGTvxRec::GetOwnListIds() const {
  static const std::vector<int> ids{BET_LIST_MATERIAL_VALUES, BET_LIST_BEAM_MIN_STIRRUPS, BET_LIST_BEAM_MIN_MAIN};
  return ids;
}

// Both minimum lists go through the virtual CreateMinimumRecord, so a shape changes its record
// classes there and not here.
CTvxRecord* CBBjeTGTvxRec::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_BEAM_MIN_MAIN || listId == BET_LIST_BEAM_MIN_STIRRUPS) return CreateMinimumRecord(listId);
  return CBDeBjTGTvxRec::CreateOwnRecord(listId);
}

// Asks for the two minimum records before the base update runs; ComputeMinimumReinforcement does
// nothing unless both lists hold one.
void CBBjeTGTvxRec::OnUpdate(bool restoring) {
  EnsureOneRecord(BET_LIST_BEAM_MIN_STIRRUPS);
  EnsureOneRecord(BET_LIST_BEAM_MIN_MAIN);
  CBDeBjTGTvxRec::OnUpdate(restoring);
}

// Null for a missing list as well as an empty one, so callers test a single result.
CTvxRecord* CBBjeTGTvxRec::FirstOf(int listId) const {
  CTvxRecordList* list = GetList(listId);
  return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}

// Without a run record the base-law classes are chosen. The caller receives a new, unattached
// record, or null for any other list id.
CTvxRecord* CBBjeTGTvxRec::CreateMinimumRecord(int listId) {
  CTekKjoringRec* run = GetRunRecord();
  const bool eurocode = run && run->IsEurocode();
  // The cast gives both branches of the conditional a common pointer type.
  if (listId == BET_LIST_BEAM_MIN_STIRRUPS)
    return eurocode ? static_cast<CTvxRecord*>(new CMinArmBoyEURec) : new CMinArmBoyRec;
  if (listId == BET_LIST_BEAM_MIN_MAIN)
    return eurocode ? static_cast<CTvxRecord*>(new CMinArmBjeEURec) : new CMinArmBjeRec;
  return nullptr;
}

// Returns 0 and computes nothing if either record is missing, so the pair is not left half
// renewed. The stirrup record is computed before the main-bar one.
int CBBjeTGTvxRec::ComputeMinimumReinforcement(CTvxRecord* material) {
  CTvxRecord* main = FirstOf(BET_LIST_BEAM_MIN_MAIN);
  CTvxRecord* stirrups = FirstOf(BET_LIST_BEAM_MIN_STIRRUPS);
  if (!main || !stirrups) return 0;
  // Null when the material is of another class; ComputeValues then receives that null.
  auto* concrete = DynamicDowncast<CBMatTvxRec>(material);
  if (auto* values = DynamicDowncast<CMinValuesRec>(stirrups)) values->ComputeValues(this, concrete);
  if (auto* values = DynamicDowncast<CMinValuesRec>(main)) values->ComputeValues(this, concrete);
  m_bMinimumComputed = true;
  return 1;
}

// The flag holds back a record that exists since OnUpdate but has not been computed, so its
// initial values are not taken for results.
CTvxRecord* CBBjeTGTvxRec::GetMinimumValues() { return m_bMinimumComputed ? FirstOf(BET_LIST_BEAM_MIN_MAIN) : nullptr; }

CTvxRecord* CBBjeTGTvxRec::GetStirrupMinimumValues() {
  return m_bMinimumComputed ? FirstOf(BET_LIST_BEAM_MIN_STIRRUPS) : nullptr;
}

// ---------------------------------------------------------------------------
// Rectangle

CBRBjeTGTvxRec::CBRBjeTGTvxRec() { m_nOwnType = BET_GEOM_RECTANGLE; }

void CBRBjeTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CBBjeTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_width, colWidth,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .min = 60, .userMin = 60, .userMax = 10000});
  AddFloatCol(dx, &m_height, colHeight,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 600, .min = 60, .userMin = 60, .userMax = 10000});
}

int CBRBjeTGTvxRec::ComputeSectionValues(DWORD flags) {
  StoreSectionValues(BetRectangleValues(m_width, m_height), flags);
  return 1;
}

// The centroid of a rectangle lies at half its height. With 300 x 600 the strips are 15 mm high
// and hold 4500 mm² each, and the level passed on is 300.
int CBRBjeTGTvxRec::ComputeProperties(int) {
  BetStrips strips;
  BetRectangleStrips(m_width, m_height, strips);
  KeepProperties(strips, m_height / 2, m_width);
  return 1;
}

// ---------------------------------------------------------------------------
// T-beam

CBTBjeTGTvxRec::CBTBjeTGTvxRec() { m_nOwnType = BET_GEOM_TEE; }

void CBTBjeTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CBBjeTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_web, colWeb,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .min = 60, .userMin = 60, .userMax = 10000});
  AddFloatCol(dx, &m_height, colHeight,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 600, .min = 60, .userMin = 60, .userMax = 10000});
  AddFloatCol(dx, &m_flange, colFlange,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 200, .min = 60, .userMin = 60, .userMax = 10000});
  // A new T-beam's overhangs are as wide as its web: with none it would be a
  // rectangle that only looks like a T in the list.
  AddFloatCol(dx, &m_left, colLeft, {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .userMax = 10000});
  // Unlike the other dimensions, the overhangs set no lower limit of 60, since a flange on one
  // side alone is a valid shape.
  AddFloatCol(dx, &m_right, colRight, {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .userMax = 10000});
}

// Equal values pass: the flange then fills the whole height. A height of 150 with a flange of 200
// returns the message id, and 0 means no objection.
int CBTBjeTGTvxRec::CheckInput() { return m_height < m_flange ? int(IDS_BET_FLANGE_THICKER_THAN_BEAM) : 0; }

int CBTBjeTGTvxRec::ComputeSectionValues(DWORD flags) {
  StoreSectionValues(BetTeeValues(GetDimensions()), flags);
  return 1;
}

// One copy of the dimensions feeds both the strips and the centroid, which must describe the same
// section. The width handed on is the web's, not the flange's.
int CBTBjeTGTvxRec::ComputeProperties(int) {
  const BetTeeDimensions d = GetDimensions();
  BetStrips strips;
  BetTeeStrips(d, strips);
  KeepProperties(strips, BetTeeValues(d).centroidLevel, m_web);
  return 1;
}

// Counts the overhangs without the part of the flange above the web: 200 * (300 + 300) = 120000
// mm².
float CBTBjeTGTvxRec::GetFlangeArea() { return m_flange * (m_left + m_right); }

// Without overhangs the thickness is reported as 0, whatever the flange column holds, because the
// section is then a rectangle.
float CBTBjeTGTvxRec::GetFlangeThickness() { return m_left + m_right > 0.0f ? m_flange : 0.0f; }

// Two answers behind one switch. The narrower overhang is 0 for a one-sided flange.
float CBTBjeTGTvxRec::GetHeightOrNarrowFlange(bool height) { return height ? m_height : std::min(m_left, m_right); }

// Replaces the main-bar record alone; stirrups keep the base classes.
CTvxRecord* CBTBjeTGTvxRec::CreateMinimumRecord(int listId) {
  if (listId != BET_LIST_BEAM_MIN_MAIN) return CBBjeTGTvxRec::CreateMinimumRecord(listId);
  CTekKjoringRec* run = GetRunRecord();
  if (run && run->IsEurocode()) return new CMinArmT_BjeEURec;
  return new CMinArmT_BjeRec;
}

// For files up to version 612 it requests child updates, which OnChildUpdate needs for its
// conversion. The flag is or-ed in so that those set by the base call survive.
bool CBTBjeTGTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CBBjeTGTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version <= kPlainMinimumRecordVersion) {
    loadFlags |= TVX_LOAD_CHILD_UPDATE;
    return loadable;
  }
  // Data newer than the application's own version is refused even if the base accepts it.
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  return loadable;
}

// An old file keeps a plain beam record in list 291; the T-beam's own
// minimum record takes its place and its column values.
void CBTBjeTGTvxRec::OnChildUpdate(CTvxRecordList* child) {
  CBBjeTGTvxRec::OnChildUpdate(child);
  // The base has already handled the child; the conversion concerns list 291 of old files and
  // nothing else.
  if (child != GetList(BET_LIST_BEAM_MIN_MAIN) || GetFileVersion() > kPlainMinimumRecordVersion) return;
  CTvxRecord* old = child->GetCount() > 0 ? child->GetRecord(0) : nullptr;
  if (!old) return;
  CTvxRecord* replacement = CreateMinimumRecord(BET_LIST_BEAM_MIN_MAIN);
  if (!replacement) return;
  // The stored record already has the right class, so the unused replacement, still owned here, is
  // deleted.
  if (replacement->GetRuntimeClass() == old->GetRuntimeClass()) {
    delete replacement;
    return;
  }
  // Begin and end messages bracket the swap for the views and must stay paired, so no return may
  // come between them.
  CTvxDocument* doc = GetDocument();
  if (doc) doc->SendToViews(TVX_MSG_BEGIN_BULK, 0, 8);
  // Attached first: attaching gives a record its initial values.
  if (!child->ReplaceRecord(old, replacement, -1, -1, -1)) TvxDeletedRecordList().AddTail(old);
  // The old record is still read here, so it must not be destroyed during the replacement step
  // above.
  replacement->CopyColumns(old, -1, false);
  if (doc) doc->SendToViews(TVX_MSG_END_BULK, 0, 8);
}

// ---------------------------------------------------------------------------
// Polygon

CBVBjeTGTvxRec::CBVBjeTGTvxRec() { m_nOwnType = BET_GEOM_POLYGON; }

void CBVBjeTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CBBjeTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_webWidth, colWebWidth,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .min = 60, .userMin = 60, .userMax = 10000});
}

// Replaces the base's ids instead of adding to them, so the three shared lists have to be
// repeated; one left out would be missing for polygons.
const std::vector<int>& CBVBjeTGTvxRec::GetOwnListIds() const {
  static const std::vector<int> ids{BET_LIST_MATERIAL_VALUES, BET_LIST_BEAM_MIN_STIRRUPS, BET_LIST_BEAM_MIN_MAIN,
                                    BET_LIST_POLYGON_POINTS};
  return ids;
}

CTvxRecord* CBVBjeTGTvxRec::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_POLYGON_POINTS) return new CBTGPunktTvxRec;
  return CBBjeTGTvxRec::CreateOwnRecord(listId);
}

// Builds a fresh vector in list order. That order is the outline, so sorting the points would
// change the shape.
std::vector<BetPoint> CBVBjeTGTvxRec::GetPoints() const {
  std::vector<BetPoint> points;
  for (CBTGPunktTvxRec* point : TvxRecordsOf<CBTGPunktTvxRec>(GetPointList())) points.push_back(point->GetPoint());
  return points;
}

int CBVBjeTGTvxRec::ComputeSectionValues(DWORD flags) {
  const std::vector<BetPoint> points = GetPoints();
  if (points.size() < 3) return 1;  // keeps the previous values
  StoreSectionValues(BetPolygonSection(points).section, flags);
  return 1;
}

int CBVBjeTGTvxRec::ComputeProperties(int) {
  const std::vector<BetPoint> points = GetPoints();
  // Too few corners for an area: the previous strips and centroid stay, and the call still reports
  // 1.
  if (points.size() < 3) return 1;
  BetStrips strips;
  BetPolygonStrips(points, strips);
  // The centroid level is measured from the lowest corner, the same zero level as the strips.
  KeepProperties(strips, BetPolygonSection(points).section.centroidLevel, m_webWidth);
  return 1;
}

// Reads the stored strips and centroid level, not the points, so moved corners have no effect
// until those members are renewed.
float CBVBjeTGTvxRec::GetEdgeWidth(bool bottom) { return BetLargestStripWidth(m_strips, m_centroidLevel, bottom); }

// Tests the extent of the corners, not the enclosed area: it must exceed 1 mm both ways. Points
// along one horizontal line have a z extent of 0 and give false.
bool CBVBjeTGTvxRec::HasOutline() {
  const std::vector<BetPoint> points = GetPoints();
  if (points.empty()) return false;
  double ymin = points[0].y, ymax = ymin, zmin = points[0].z, zmax = zmin;
  for (const BetPoint& p : points) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
    zmin = std::min(zmin, p.z);
    zmax = std::max(zmax, p.z);
  }
  return ymax - ymin > 1.0 && zmax - zmin > 1.0;
}

// ---------------------------------------------------------------------------
// CBTGPunktTvxRec

void CBTGPunktTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, TVX_IF_OWNER_VALIDATES);
  // Coordinates may be negative because the origin is free; the section values refer to the lowest
  // corner.
  AddFloatCol(dx, &m_y, colY,
              {.flags = TVX_CF_USER_MIN | TVX_CF_USER_MAX, .format = "%.0f", .userMin = -10000, .userMax = 10000});
  AddFloatCol(dx, &m_z, colZ,
              {.flags = TVX_CF_USER_MIN | TVX_CF_USER_MAX, .format = "%.0f", .userMin = -10000, .userMax = 10000});
}
