/*
 * Keeps the shear links of plate sections: their columns, the area they provide and the least area
 * and spacings they need. A link takes diameter, angle and options from the section's
 * reinforcement data on update, and its list sums the areas. EnsureArea passes a shortfall to
 * AddArea, which the plain list refuses and CBTArmNodvSkjaer meets by changing its first link's
 * spacing or count. The minimum records run their base computation first, then let a small rule
 * object work out the link values and store them as columns.
 */
#include "engine/slabs/punching_links.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/min_rules.h"
#include "engine/concrete/section.h"
#include "engine/slabs/punching_en.h"
#include "framework/records/input_limits.h"
#include "engine/slabs/punching_records.h"
#include "framework/records/record_list.h"

TVX_IMPLEMENT_SERIAL(CBTArmSkjaerRec, CTvxRecord, VERSIONABLE_SCHEMA | 604)

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The spacing is rounded down, so it provides at least area + existing, until the lower limit of
// phi + 40 takes over. Bars of 157 mm2 for 700 mm2/m give 224, rounded to 200 in steps of 25; for
// 1000 they give 157, rounded to 150 in steps of 10. For 4000 with phi 10 the result is the limit
// of 50, which provides less than asked. The sum of the areas must be positive.
float PunLinkSpacingForArea(float barArea, float area, float existing, float phi) {
  float s = barArea * 1000.0f / (area + existing);
  s = s <= 205.0f ? std::floor(s / 10.0f) * 10.0f : std::floor(s / 25.0f) * 25.0f;
  if (phi + 40.0f >= s) s = phi + 40.0f;
  return s;
}

int CMinSkjaerDekke::Compute(CBetTGTvxRec*, CBMatTvxRec* material, float diameter) {
  m_diameter = diameter;
  // The diameter only decides whether there is a ratio at all; its size does not enter. A missing
  // material or an m_fywk of 0 also gives 0, which avoids the division. With m_tensile1 2.5 and
  // m_fywk 500 the ratio is 0.001.
  m_ratio = diameter > 0 && material && material->m_fywk > 0 ? 0.2f * material->m_tensile1 / material->m_fywk : 0.0f;
  m_area = m_ratio * 1000.0f;
  return 1;
}

// The return value is 1 in both branches, so a caller sees from FLT_MAX in the results that no
// links are possible. The angle alpha is in radians.
int CMinEUSkjaerPlate::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float d, float, float alpha) {
  if (!geometry || !material || geometry->GetHeight() < 200.0f) {
    m_linkArea = m_radialSpacing = m_tangentialInside = m_tangentialOutside = FLT_MAX;
    return 1;
  }
  // The fixed 0.08 of (9.5N), whatever the annex, with the characteristic strengths.
  const double rhoWMin = 0.08 * std::sqrt(material->m_fck) / material->m_fyk;
  // The factor 1e6 gives mm2 of link per m2 of plate: m_fck 25 and m_fyk 500 give a ratio of
  // 0.0008, and vertical links then need 533 mm2/m2.
  m_linkArea = static_cast<float>(1e6 * rhoWMin / (1.5 * std::sin(alpha) + std::cos(alpha)));
  m_radialSpacing = 0.75f * d;
  m_tangentialInside = 1.5f * d;
  m_tangentialOutside = 2.0f * d;
  return 1;
}

void CBTArmSkjaerRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_diameter, colDiameter, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  AddFloatCol(dx, &m_angle, colAngle, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 90});
  AddFloatCol(dx, &m_spacing, colSpacing, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  AddIntCol(dx, &m_count, colCount, {.flags = TVX_CF_DEFAULT, .format = "%i"});
  AddFloatCol(dx, &m_weight, colWeight, {.flags = TVX_CF_DEFAULT, .format = "%.2f"});
  AddFloatCol(dx, &m_arrangement, colArrangement, {.flags = TVX_CF_DEFAULT, .format = "%.2f"});
  AddIntCol(dx, &m_singleLeg, colSingleLeg, {.flags = TVX_CF_DEFAULT, .format = "%i"});
  AddIntCol(dx, &m_option, colOption, {.flags = TVX_CF_DEFAULT, .format = "%i"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_LINK);
}

// A closed link crosses the section with two legs and m_singleLeg reduces that to one: diameter 10
// gives 157 or 78.5 mm2.
float CBTArmSkjaerRec::GetBarArea() const {
  return static_cast<float>(kPi / 4 * m_diameter * m_diameter * (m_singleLeg ? 1 : 2));
}

// A count takes precedence over a spacing. The unit follows the choice: mm2 in total for a count,
// mm2 per metre for a spacing.
float CBTArmSkjaerRec::GetArea() const {
  if (m_count > 0) return m_count * GetBarArea();
  if (m_spacing > 0) return GetBarArea() * 1000.0f / m_spacing;
  return 0.0f;
}

// The sum is not range-checked here; CBTArmNodvSkjaer::AddArea does that before it calls.
int CBTArmSkjaerRec::AddCount(int n) {
  StoreInt(m_count + n, colCount);
  return 0;
}

// The area is what has to come in addition to the present one, so the new spacing must cover both.
// Diameter 10 with two legs at 200 has 785 mm2/m; adding 300 asks for 144.7 and stores 140. Zero
// or less leaves the spacing as it is.
int CBTArmSkjaerRec::SetSpacingForArea(float area) {
  if (area > 0) StoreFloat(PunLinkSpacingForArea(GetBarArea(), area, GetArea(), m_diameter), colSpacing);
  return 0;
}

// ---------------------------------------------------------------------------
// Records of the plate sections and the material

TVX_IMPLEMENT_SERIAL(CKGenArmSkjRec, CKGenArmTvxRec, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBTArmSGjRec, CBTArmSTvxRec, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBTArmEUSkjaerRec, CBTArmSkjaerRec, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBTArmSkjaer, CBTArmeringRec, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBTArmNodvSkjaer, CBTArmSkjaer, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBTMinArmPlateRec, CBTMinArmDekkeRec, VERSIONABLE_SCHEMA | 604)
TVX_IMPLEMENT_SERIAL(CBTMinArmPlateEURec, CBTMinArmDekEURec, VERSIONABLE_SCHEMA | 604)

namespace {
// Degrees to radians as the stored link angles have always been converted.
constexpr double kDegree = 3.14159265358979323846 * 0.0055555557;

// Null for a null record, for one that is not a section and for a section with another kind of
// reinforcement data, so callers need a single test.
CKGenArmSkjRec* LinkDataOf(CTvxRecord* record) {
  auto* section = record ? dynamic_cast<CBetongTverr*>(record) : nullptr;
  return section ? dynamic_cast<CKGenArmSkjRec*>(section->GetReinforcementData()) : nullptr;
}
}  // namespace

void CKGenArmSkjRec::DescribeColumns(CTvxDataExchange& dx) {
  CKGenArmTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_linkDiameter, colLinkDiameter, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 10});
  AddFloatCol(dx, &m_linkAngle, colLinkAngle, {.flags = TVX_CF_DEFAULT, .format = "%.0f", .initial = 90});
  // Each a choice of two: links or bent bars, and where they stand.
  constexpr WORD choice = TVX_CF_DEFAULT | TVX_CF_PROGRAM_MIN | TVX_CF_PROGRAM_MAX;
  AddIntCol(dx, &m_linkOption, colLinkOption, {.flags = choice, .format = "%i", .min = 0, .max = 1});
  AddIntCol(dx, &m_linkOption2, colLinkOption2, {.flags = choice, .format = "%i", .min = 0, .max = 1});
  PunAskColumnFormats(this, dx, PUN_FORMATS_LINK_DATA);
}

bool CKGenArmSkjRec::IsColumnStored(int column) {
  // Files older than schema 604 have no such column, so it must not be expected when they are
  // read.
  if (column == colLinkOption && GetFileVersion() < 604) return false;
  return CKGenArmTvxRec::IsColumnStored(column);
}

// kDegree is rounded slightly upwards, so 90 degrees gives about -4e-8 instead of 0; compare with
// a tolerance. An angle of 45 gives 1.
float CKGenArmSkjRec::GetCotAlpha() const { return static_cast<float>(1.0 / std::tan(m_linkAngle * kDegree)); }

void CBTArmSGjRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTArmSTvxRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_minSpacing, colMinSpacing, {.flags = TVX_CF_DEFAULT, .format = "%.0f"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_BAR_LAYER);
}

// The area with the bars at their least spacing, not at the spacing chosen: diameter 12 at 100
// gives 1131 mm2/m. Without a least spacing the result is 0.
float CBTArmSGjRec::GetAreaPerMetre() const {
  if (m_minSpacing <= 0) return 0.0f;
  return static_cast<float>(kPi / 4 * m_diameter * m_diameter * 1000 / m_minSpacing);
}

void CBTArmEUSkjaerRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTArmSkjaerRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_value8, 8, {.format = "%.0f"});
  AddIntCol(dx, &m_value9, 9, {.format = "%i"});
  AddIntCol(dx, &m_value10, 10, {.format = "%i"});
  AddFloatCol(dx, &m_value11, 11, {.format = "%.0f"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_EN_LINK);
}

void CBTArmSkjaerRec::OnUpdate(bool restoring) {
  CTvxRecord::OnUpdate(restoring);
  // A restored link keeps the values it was stored with. On other updates the section's data
  // overwrite them, so a diameter or angle set on the link itself does not last; a link without
  // such a section keeps its own.
  if (restoring) return;
  CTvxRecordList* list = GetParentList();
  if (CKGenArmSkjRec* data = LinkDataOf(list ? list->GetOwnerRecord() : nullptr)) {
    m_diameter = data->m_linkDiameter;
    m_angle = data->m_linkAngle;
    // A nonzero link option makes GetBarArea count one leg instead of two.
    m_singleLeg = data->m_linkOption;
    m_option = data->m_linkOption2;
  }
}

CTvxRecord* CBTArmSkjaer::CreateRecord(int key, int column) {
  // The owner is asked first so that it can supply its own type of link; the plain record is the
  // fallback.
  if (CTvxRecord* owner = GetOwnerRecord())
    if (CTvxRecord* made = owner->CreateRecord(this, key, column)) return made;
  return new CBTArmSkjaerRec;
}

// The sum has a meaning only if the links all have counts or all have spacings, since GetArea
// changes its unit between the two.
float CBTArmSkjaer::GetTotal() const {
  float sum = 0;
  for (CBTArmSkjaerRec* link : GetLinks()) sum += link->GetArea();
  return sum;
}

float CBTArmSkjaer::GetTotalWeighted() const {
  float sum = 0;
  for (CBTArmSkjaerRec* link : GetLinks()) sum += link->GetWeightedArea();
  return sum;
}

int CBTArmSkjaer::CopyFrom(CBTArmeringRec* other) {
  // Copying a list to itself has to stop here, because the next line would empty the source before
  // it is read.
  if (!other || other == this) return 0;
  RemoveAll(0, nullptr);
  for (CTvxRecord* from : other->GetRecords()) {
    TvxPosition pos = Append(nullptr, 0, nullptr);
    if (pos) GetAt(pos)->CopyColumns(from, -1, true);
  }
  return 1;
}

// Zero means success in this family of methods, so this list reports that it cannot take more.
int CBTArmSkjaer::AddArea(float, bool) { return IDS_BET_REINFORCEMENT_DOES_NOT_FIT; }

int CBTArmSkjaer::EnsureArea(float area, bool byCount) {
  const float total = GetTotal();
  // A shortfall of up to 1 is accepted, which keeps rounding from adding a link: 999.2 passes for
  // 1000, while 900 asks AddArea for 100.
  if (total >= area - 1.0f) return 0;
  return AddArea(area - total, byCount);
}

int CBTArmNodvSkjaer::AddArea(float area, bool byCount) {
  if (area <= 0) return 0;
  // The whole area goes to the first record. An empty list, or a first record of another type,
  // gets a new link appended.
  auto* link = DynamicDowncast<CBTArmSkjaerRec>(GetCount() ? GetRecord(0) : nullptr);
  if (!link) {
    link = DynamicDowncast<CBTArmSkjaerRec>(CTvxRecordList::GetAt(Append(nullptr, 0, nullptr)));
    if (!link) return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
  }
  if (!byCount) return link->SetSpacingForArea(area);
  // A count that no int holds (no bar area, an absurd area) does not fit.
  int count = 0;
  // Adding 0.99 rounds up but forgives an excess below a hundredth of a link: 500 / 157 gives 3.18
  // and then 4, while 3.005 stays 3. PunCount must come first, since only then does count hold the
  // value the second test needs. Taking a negative m_count as 0 keeps the subtraction itself from
  // overflowing.
  if (!PunCount(static_cast<double>(area) / link->GetBarArea() + 0.99, count) ||
      count > INT_MAX - std::max(link->m_count, 0))
    return IDS_BET_REINFORCEMENT_DOES_NOT_FIT;
  // A very small area truncates to 0, but any positive demand still gets one link.
  return link->AddCount(std::max(1, count));
}

void CBTMinArmPlateRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmDekkeRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_shearRatio, colShearRatio, {.format = "%.0f"});
  AddFloatCol(dx, &m_zero, colZero, {.format = "%.0f"});
  AddFloatCol(dx, &m_linkDiameter, colLinkDiameter, {.format = "%.0f"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_MINIMUM);
}

void CBTMinArmPlateRec::SetShearDiameter(float phi) { SetFloat(phi, 4096, nullptr, colLinkDiameter); }

void CBTMinArmPlateRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                       int tensionFaces) {
  CBTMinArmDekkeRec::ComputeMinimum(geometry, material, section, tensionFaces);
  CMinSkjaerDekke rule;
  // The ratio depends on the diameter column, so SetShearDiameter has to be called before this;
  // with a diameter of 0 the ratio is stored as 0.
  rule.Compute(geometry, material, m_linkDiameter);
  StoreFloat(rule.m_ratio, colShearRatio);
  StoreFloat(0.0f, colZero);
}

namespace {
// A plate thinner than 200 mm cannot take punching links: their least area
// and spacings are not set.
const TvxUnsetForNone kNoPlateLinkArea(RUNTIME_CLASS(CBTMinArmPlateEURec), CBTMinArmPlateEURec::colLinkArea);
const TvxUnsetForNone kNoPlateRadialSpacing(RUNTIME_CLASS(CBTMinArmPlateEURec), CBTMinArmPlateEURec::colRadialSpacing);
const TvxUnsetForNone kNoPlateSpacingInside(RUNTIME_CLASS(CBTMinArmPlateEURec),
                                            CBTMinArmPlateEURec::colTangentialInside);
const TvxUnsetForNone kNoPlateSpacingOutside(RUNTIME_CLASS(CBTMinArmPlateEURec),
                                             CBTMinArmPlateEURec::colTangentialOutside);
}  // namespace

void CBTMinArmPlateEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmDekEURec::DescribeColumns(dx);
  AddFloatCol(dx, &m_linkDiameter, colLinkDiameter, {.format = "%.0f"});
  AddFloatCol(dx, &m_linkArea, colLinkArea, {.format = "%.0f"});
  AddFloatCol(dx, &m_radialSpacing, colRadialSpacing, {.format = "%.0f"});
  AddFloatCol(dx, &m_tangentialInside, colTangentialInside, {.format = "%.0f"});
  AddFloatCol(dx, &m_tangentialOutside, colTangentialOutside, {.format = "%.0f"});
  PunAskColumnFormats(this, dx, PUN_FORMATS_EN_MINIMUM);
}

void CBTMinArmPlateEURec::SetShearDiameter(float phi) { SetFloat(phi, 4096, nullptr, colLinkDiameter); }

void CBTMinArmPlateEURec::SetLinkAngle() {
  // A negative angle means that none was given and leaves the choice to the base class; 0 counts
  // as given.
  if (m_linkAngle < 0)
    CBTMinArmDekEURec::SetLinkAngle();
  else
    StoreFloat(m_linkAngle, 14);
}

void CBTMinArmPlateEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                         int tensionFaces) {
  CBTMinArmDekEURec::ComputeMinimum(geometry, material, section, tensionFaces);
  // The base values are already in place here; without all three inputs the link columns keep what
  // they held.
  if (!geometry || !material || !section) return;
  auto* source = dynamic_cast<IPunDepthSource*>(section);
  // A section that implements IPunDepthSource supplies its least depth, and the spacings, being
  // multiples of d, follow from that; other sections use their effective depth.
  const float d = source ? source->GetMinimumDepth(section) : section->GetEffectiveDepth();
  CMinEUSkjaerPlate rule;
  // If the conversion yields no material, Compute treats it like a thin plate and the four columns
  // receive FLT_MAX.
  rule.Compute(geometry, BetEuroMaterialOf(material), d, 0.0f, m_alpha);
  StoreFloat(rule.m_linkArea, colLinkArea);
  StoreFloat(rule.m_radialSpacing, colRadialSpacing);
  StoreFloat(rule.m_tangentialInside, colTangentialInside);
  StoreFloat(rule.m_tangentialOutside, colTangentialOutside);
}
