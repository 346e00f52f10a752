/*
 * Turns the dimensions of rectangular and circular columns into section values and strips, and
 * keeps each geometry's minimum-reinforcement record current. The column base looks after list
 * 295, from creating its record to leaving it out of older files, while the two shapes supply the
 * record class, the input columns and the section data. On an update the record is ensured first,
 * the inherited update runs next, and the limits are computed last from a material found in the
 * document.
 */
#include "engine/slabs/column_geometry.h"

#include <cmath>
#include <numbers>

#include "engine/concrete/material.h"
#include "engine/slabs/column_minimum.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"

TVX_IMPLEMENT_SERIAL(CBSoyTGTvxRec, CBetTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBRSoyTGTvxRec, CBSoyTGTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBSSoyTGTvxRec, CBSoyTGTvxRec, VERSIONABLE_SCHEMA | 510)

namespace {

constexpr WORD kDimensionFlags = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_USER_MIN | TVX_CF_USER_MAX;
constexpr double kPi = std::numbers::pi;

// Area of the circular segment of diameter D beyond a chord at x from the centre.
double SegmentBeyond(double D, double x) {
  const double r2 = D * D / 4.0;
  // A chord that touches or misses the circle cuts nothing off; past this point the root's
  // argument is positive.
  if (x * x >= r2) return 0.0;
  const double y = std::sqrt(r2 - x * x);
  // The sector r² · atan2(y, x) less the two triangles x · y. At x = 0 this is the half circle.
  return kPi * D * D / 4.0 * std::atan2(y, x) / kPi - x * y;
}

}  // namespace

BetSectionValues BetCircleValues(float D, float Di) {
  const double d = D, di = Di;
  BetSectionValues v;
  v.area = static_cast<float>(kPi / 4.0 * (d * d - di * di));
  v.secondMoment = static_cast<float>(kPi / 64.0 * (d * d * d * d - di * di * di * di));
  // Twice the area over both perimeters, which reduces to (D - Di) / 2: D = 300 with Di = 100
  // gives 100, a solid 300 gives 150.
  v.notionalSize = (D - Di) / 2.0f;
  v.centroidLevel = D / 2.0f;
  return v;
}

void BetCircleStrips(float D, float Di, BetStrips& strips) {
  strips.height = D;
  strips.area.fill(0.0f);
  const int half = kBetStripCount / 2;
  double before = 0.0;
  for (int i = 0; i < half; ++i) {
    // The chord on the strip's inner side. With 40 strips and D = 300, i = 0 lies at 142.5 and
    // gets about 471 mm²; i = 19 lies at 0, so the loop covers half the section.
    const double x = kBetStripShare * D * (half - 1 - i);
    double cut = SegmentBeyond(D, x);
    if (x < Di / 2.0) cut -= SegmentBeyond(Di, x);
    const double area = cut - before;
    // Holds the net area of the strips so far, so it is taken after the hole's segment has come
    // off.
    before = cut;
    strips.area[i] = strips.area[kBetStripCount - 1 - i] = static_cast<float>(area);
  }
}

// ---------------------------------------------------------------------------
// Column base

CBSoyTGTvxRec::CBSoyTGTvxRec() { m_nOwnType = BET_GEOM_COLUMN; }

const std::vector<int>& CBSoyTGTvxRec::GetOwnListIds() const {
  static const std::vector<int> ids{BET_LIST_MATERIAL_VALUES, BET_LIST_COLUMN_MIN_DATA};
  return ids;
}

CTvxRecord* CBSoyTGTvxRec::CreateOwnRecord(int listId) {
  if (listId == BET_LIST_COLUMN_MIN_DATA) return CreateMinimumDataRecord();
  return CBetTGTvxRec::CreateOwnRecord(listId);
}

void CBSoyTGTvxRec::OnUpdate(bool restoring) {
  // ComputeMinimumReinforcement answers 0 without a record in list 295, so the list gets its
  // record before the rest.
  EnsureOneRecord(BET_LIST_COLUMN_MIN_DATA);
  CBetTGTvxRec::OnUpdate(restoring);
  ComputeMinimumReinforcement(0);
}

bool CBSoyTGTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CBetTGTvxRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  // Older files are read list by list, without list 295.
  if (version < kMinimumDataVersion) loadFlags |= 0x10;
  return loadable;
}

bool CBSoyTGTvxRec::IsListStored(CTvxRecordList* child) {
  // The null test matters: GetList may answer null, and a null child would then match it.
  if (child && child == GetList(BET_LIST_COLUMN_MIN_DATA) && GetFileVersion() < kMinimumDataVersion) return false;
  return CBetTGTvxRec::IsListStored(child);
}

CTvxRecord* CBSoyTGTvxRec::GetMinimumValues() {
  CTvxRecordList* list = GetList(BET_LIST_COLUMN_MIN_DATA);
  return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}

int CBSoyTGTvxRec::ComputeMinimumReinforcement(CTvxRecord*) {
  auto* data = DynamicDowncast<CMinArmSoyleRec>(GetMinimumValues());
  if (!data) return 0;
  // The geometry has no material of its own: the limits are those of the
  // document's first EN material, else of its first concrete.
  CBMatTvxRec* material = nullptr;
  if (CTvxRecordList* materials = TekGetRootList(this, TEK_LIST_MATERIALS)) {
    // The EN pass runs over the whole list before any other concrete is considered, so an EN
    // material placed second still wins over another concrete placed first. When a pass finds
    // nothing, its last cast leaves `material` null.
    for (CTvxRecord* record : materials->GetRecords())
      if ((material = DynamicDowncast<CBMatEuroRec>(record))) break;
    if (!material)
      for (CTvxRecord* record : materials->GetRecords())
        if ((material = DynamicDowncast<CBMatTvxRec>(record))) break;
  }
  if (!material) return 0;
  return data->Compute(this, material);
}

bool CBSoyTGTvxRec::IsEurocodeRun() {
  CTekKjoringRec* run = GetRunRecord();
  return run && run->IsEurocode();
}

// ---------------------------------------------------------------------------
// Rectangle

CBRSoyTGTvxRec::CBRSoyTGTvxRec() { m_nOwnType = BET_GEOM_RECT_COLUMN; }

void CBRSoyTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CBSoyTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_width, colWidth,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .min = 60, .userMin = 60, .userMax = 10000});
  AddFloatCol(dx, &m_depth, colDepth,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .min = 60, .userMin = 60, .userMax = 10000});
}

int CBRSoyTGTvxRec::ComputeSectionValues(DWORD flags) {
  StoreSectionValues(BetRectangleValues(m_width, m_depth), flags);
  return 1;
}

int CBRSoyTGTvxRec::ComputeProperties(int) {
  BetStrips strips;
  BetRectangleStrips(m_width, m_depth, strips);
  KeepProperties(strips, m_depth / 2, m_width);
  return 1;
}

CTvxRecord* CBRSoyTGTvxRec::CreateMinimumDataRecord() {
  // The class is settled when the record is created, from the run record at that moment.
  if (IsEurocodeRun()) return new CMinArmRektSoyleEURec;
  return new CMinArmRektSoyleRec;
}

// ---------------------------------------------------------------------------
// Circle

CBSSoyTGTvxRec::CBSSoyTGTvxRec() { m_nOwnType = BET_GEOM_CIRCLE_COLUMN; }

void CBSSoyTGTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CBSoyTGTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_diameter, colDiameter,
              {.flags = kDimensionFlags, .format = "%.0f", .initial = 300, .min = 60, .userMin = 60, .userMax = 10000});
  // Unlike the outer diameter this has no minimum, so 0 can stand for a solid circle.
  AddFloatCol(dx, &m_innerDiameter, colInnerDiameter,
              {.flags = TVX_CF_DEFAULT | TVX_CF_USER_MAX, .format = "%.0f", .userMax = 10000});
}

int CBSSoyTGTvxRec::CheckInput() {
  // Asks for 60 between the diameters, a wall of at least 30: with D = 300 an inner diameter of
  // 240 passes and 241 is refused.
  return m_innerDiameter + 60.0f > m_diameter ? int(IDS_BET_INNER_DIAMETER_TOO_LARGE) : 0;
}

int CBSSoyTGTvxRec::ComputeSectionValues(DWORD flags) {
  StoreSectionValues(BetCircleValues(m_diameter, m_innerDiameter), flags);
  return 1;
}

int CBSSoyTGTvxRec::ComputeProperties(int) {
  BetStrips strips;
  BetCircleStrips(m_diameter, m_innerDiameter, strips);
  // The mean width Ac / D takes the place of the rectangle's b; a solid circle of 300 gives about
  // 236. A zero diameter gives 0 instead of a division by zero.
  const float mean = m_diameter > 0.0f ? BetCircleValues(m_diameter, m_innerDiameter).area / m_diameter : 0.0f;
  KeepProperties(strips, m_diameter / 2, mean);
  return 1;
}

// Reads the kept strips, not the diameters, so the strips must be rebuilt after a diameter
// changes.
float CBSSoyTGTvxRec::GetEdgeWidth(bool bottom) { return BetLargestStripWidth(m_strips, m_centroidLevel, bottom); }

CTvxRecord* CBSSoyTGTvxRec::CreateMinimumDataRecord() {
  if (IsEurocodeRun()) return new CMinArmSirkSoyleEURec;
  return new CMinArmSirkSoyleRec;
}
