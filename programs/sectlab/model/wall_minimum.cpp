/*
 * Computes the minimum reinforcement of walls per metre and stores it in numbered record columns.
 * A short-lived rule object turns geometry, material and, for the base law, bar diameter into
 * areas and spacings, and a record copies its fields out with Put. The base-law rules work from
 * the strengths ft and fy, while CMinEUStrekkVegg asks the Eurocode material. Section records
 * first take their inputs from the section; geometry records read them from their own columns.
 */
#include "programs/sectlab/model/wall_minimum.h"

#include <algorithm>
#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/min_rules.h"
#include "engine/statics/elements.h"

TVX_IMPLEMENT_SERIAL(CBTMinArmVeggRec, CBTMinArmTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmVeggDobbelRec, CBTMinArmVeggRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmVeggDobbelEURec, CBTMinArmVeggDobbelRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmVeggEnkelRec, CBTMinArmVeggRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmVeggEnkelEURec, CBTMinArmVeggEnkelRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmVeggDobbRec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmVeggEnkRec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmVeggDobbEURec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmVeggEnkEURec, CMinArmVeggDobbEURec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr float kMaxBaseSpacing = 300.0f;
constexpr float kNoSpacing = 1e10f;
float BarArea(float phi) { return std::numbers::pi_v<float> / 4.0f * phi * phi; }
}  // namespace

// Falls linearly with the thickness in mm: 200 mm gives 1.3, and from 500 mm on the lower limit of
// 1 holds.
float BetWallThicknessFactor(float h) { return std::max(1.5f - h / 1000.0f, 1.0f); }

float BetWallSpacingForArea(float phi, float area) {
  // Keeps a zero area out of the division below. The 300 mm cap applies here as well, so this
  // branch returns 300.
  if (area < 1e-10f) return std::min(kNoSpacing, kMaxBaseSpacing);
  // Bars of 10 mm (78.5 mm²) for 390 mm² need 78.5 * 1000 / 390 = 201 mm; for 180 mm² the 436 mm
  // found is cut to 300. A zero diameter gives a spacing of 0.
  return std::min(BarArea(phi) * 1000.0f / area, kMaxBaseSpacing);
}

float BetWallFaceMinimumArea(float area, float phi, float spacing) {
  // The test keeps a zero spacing, which a zero diameter yields, out of the division. Where the
  // cap has governed, the bars exceed the minimum: 10 mm bars at 300 mm hold 261.8 mm², so a
  // minimum of 180 is replaced and 261.5 returned.
  const float bars = spacing >= 1.0f ? BarArea(phi) * 1000.0f / spacing : 0.0f;
  return std::max(area, bars) - 0.3f;
}

// ---------------------------------------------------------------------------
// Rules

int CMinEUStrekkVegg::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* base, float verticalArea) {
  *this = {};
  // The fields have just been cleared, so a missing geometry or Eurocode material leaves zeros.
  // The return value is 1 in that case too and cannot be used to detect it.
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return 1;
  const float ac = geometry->GetArea();
  const float h = geometry->GetHeight();
  m_asVMin = material->GetAsMinWallVertical(ac);
  // The vertical minimum must be known before this line, since the horizontal minimum rests on the
  // larger of it and the area given. A given area of 0 therefore means the minimum itself.
  const float vertical = std::max(verticalArea, m_asVMin);
  m_vSpacing = material->GetMaxWallVerticalSpacing(h);
  m_asVMax = material->GetAsMaxWallVertical(ac);
  m_asHMinInner = material->GetAsMinWallHorizontal(ac, vertical, 0);
  m_asHMinOuter = material->GetAsMinWallHorizontal(ac, vertical, 1);
  m_hSpacing = material->GetMaxWallHorizontalSpacing(h);
  return 1;
}

int CMinStrekkVegg::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, float share, bool crackControl) {
  *this = {};
  m_phi = phi;
  if (!geometry || !material) return 1;
  const float ft = material->GetFloat(CBMatTvxRec::colTensile1);
  const float fy = material->GetFloat(CBMatTvxRec::colFyk);
  const float ac = geometry->GetArea();
  const float ratio = fy > 0.0f ? ft / fy : 0.0f;
  m_basic = share * ac * ratio;
  m_as = m_basic;
  // With ft 3, fy 500, h 200 and Ac 200000, the ratio is 0.006. A share of 0.15 gives a basic area
  // of 180, and crack control raises m_as to 0.25 * 1.3 * 0.006 * 200000 = 390. m_basic stays
  // unraised because the records use it for the horizontal bars.
  if (crackControl) m_as = std::max(m_basic, 0.25f * BetWallThicknessFactor(geometry->GetHeight()) * ratio * ac);
  m_spacing = BetWallSpacingForArea(phi, m_as);
  m_basicSpacing = BetWallSpacingForArea(phi, m_basic);
  return 1;
}

int CMinStrekkVeggDobbel::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, int, bool crackControl) {
  // The thickness factor is at least 1, so the crack area is at least 0.25 Ac ft/fy and outweighs
  // the share of 0.15 at any thickness.
  return CMinStrekkVegg::Compute(geometry, material, phi, 0.15f, crackControl);
}

int CMinStrekkVeggEnkel::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* material, float phi, bool crackControl) {
  // Crack control changes the result only below 300 mm here, where the thickness factor exceeds
  // 0.3 / 0.25 = 1.2.
  return CMinStrekkVegg::Compute(geometry, material, phi, 0.3f, crackControl);
}

// ---------------------------------------------------------------------------
// Results of a wall section

void CBTMinArmVeggDobbelRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmVeggRec::DescribeColumns(dx);
  for (int column = 0; column < 12; ++column)
    AddFloatCol(dx, &m_values[column], column, {.format = column >= 10 ? "%.0f" : nullptr});
  // RecordType is virtual, so the test fails for the derived Eurocode record. That class asks for
  // the formats itself, once its own columns have been added after these.
  if (RecordType() == kRecordType) TekAskColumnFormats(this, dx, kRecordType);
}

void CBTMinArmVeggDobbelRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                            int sign) {
  TakeBottomDiameter(section);
  TakeTopDiameter(section);
  TakeVerticalArea(section);
  CMinStrekkVeggDobbel face1, face2;
  // Sign 1 gives crack control to face 1 alone, 2 to face 2 alone, 0 to neither and other values
  // to both.
  face1.Compute(geometry, material, m_values[colDiameter1], 1, sign != 0 && sign != 2);
  face2.Compute(geometry, material, m_values[colDiameter2], 0, sign != 0 && sign != 1);
  Put(colArea1, face1.m_as);
  Put(colSpacing1, face1.m_spacing);
  Put(colArea2, face2.m_as);
  Put(colSpacing2, face2.m_spacing);
  Put(colHorizontalArea1, face1.m_basic);
  Put(colHorizontalSpacing1, face1.m_basicSpacing);
  Put(colHorizontalArea2, face2.m_basic);
  Put(colHorizontalSpacing2, face2.m_basicSpacing);
}

float CBTMinArmVeggDobbelRec::GetMinimumArea(int, bool top) {
  return top ? BetWallFaceMinimumArea(m_values[colArea2], m_values[colDiameter2], m_values[colSpacing2])
             : BetWallFaceMinimumArea(m_values[colArea1], m_values[colDiameter1], m_values[colSpacing1]);
}

void CBTMinArmVeggDobbelEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmVeggDobbelRec::DescribeColumns(dx);
  for (int i = 0; i < 7; ++i) AddFloatCol(dx, &m_euro[i], colAsVMin + i, {.format = "%.0f"});
  if (RecordType() == kRecordType) TekAskColumnFormats(this, dx, kRecordType);
}

void CBTMinArmVeggDobbelEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                              int) {
  TakeBottomDiameter(section);
  TakeTopDiameter(section);
  TakeVerticalArea(section);
  CMinEUStrekkVegg rule;
  rule.Compute(geometry, material, m_euro[colVerticalArea - colAsVMin]);
  // The order must follow EuroColumn from colAsVMin to colAsVMax. The loop stops after six values
  // so that the input in column 18 is not overwritten.
  const float values[] = {rule.m_asVMin,      rule.m_vSpacing, rule.m_asHMinInner,
                          rule.m_asHMinOuter, rule.m_hSpacing, rule.m_asVMax};
  for (int i = 0; i < 6; ++i) Put(colAsVMin + i, values[i]);
  // Relies on the spacing column standing directly after its area column. A vertical minimum of
  // 400 mm² becomes 200 on both faces, and the diameters in columns 2 and 5 stay untouched.
  for (int area : {colArea1, colArea2}) {
    Put(area, rule.m_asVMin / 2.0f);
    Put(area + 1, rule.m_vSpacing);
  }
  for (int area : {colHorizontalArea1, colHorizontalArea2}) {
    Put(area, rule.m_asHMinInner / 2.0f);
    Put(area + 1, rule.m_hSpacing);
  }
}

void CBTMinArmVeggEnkelRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmVeggRec::DescribeColumns(dx);
  for (int column = 0; column < 6; ++column)
    AddFloatCol(dx, &m_values[column], column, {.format = column == 5 ? "%.0f" : nullptr});
  if (RecordType() == kRecordType) TekAskColumnFormats(this, dx, kRecordType);
}

void CBTMinArmVeggEnkelRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                           int sign) {
  TakeBottomDiameter(section);
  TakeVerticalArea(section);
  CMinStrekkVeggEnkel rule;
  rule.Compute(geometry, material, m_values[colDiameter], sign >= 1 && sign <= 3);
  Put(colArea, rule.m_as);
  Put(colSpacing, rule.m_spacing);
  Put(colHorizontalArea, rule.m_basic);
  Put(colHorizontalSpacing, rule.m_basicSpacing);
}

float CBTMinArmVeggEnkelRec::GetMinimumArea(int, bool) {
  return BetWallFaceMinimumArea(m_values[colArea], m_values[colDiameter], m_values[colSpacing]);
}

void CBTMinArmVeggEnkelEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmVeggEnkelRec::DescribeColumns(dx);
  for (int i = 0; i < 7; ++i) AddFloatCol(dx, &m_euro[i], colAsVMin + i, {.format = "%.0f"});
  if (RecordType() == kRecordType) TekAskColumnFormats(this, dx, kRecordType);
}

void CBTMinArmVeggEnkelEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                             int) {
  TakeBottomDiameter(section);
  TakeVerticalArea(section);
  CMinEUStrekkVegg rule;
  rule.Compute(geometry, material, m_euro[colVerticalArea - colAsVMin]);
  Put(colAsVMin, rule.m_asVMin);
  Put(colVSpacing, rule.m_vSpacing);
  // These two columns are doubled, while colHorizontalArea below takes the rule's value as it is:
  // 150 gives 300 in column 8 and 150 in column 3.
  Put(colAsHMinInner, 2.0f * rule.m_asHMinInner);
  Put(colAsHMinOuter, 2.0f * rule.m_asHMinOuter);
  Put(colHSpacing, rule.m_hSpacing);
  Put(colAsVMax, rule.m_asVMax);
  Put(colArea, rule.m_asVMin);
  Put(colSpacing, rule.m_vSpacing);
  Put(colHorizontalArea, rule.m_asHMinInner);
  Put(colHorizontalSpacing, rule.m_hSpacing);
}

// ---------------------------------------------------------------------------
// Minimum values of a wall geometry

void CMinArmVeggDobbRec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  CMinStrekkVeggDobbel face1, face2;
  // The diameters are the record's own columns 2 and 5. The Puts below skip both, so a repeated
  // run starts from the same input.
  face1.Compute(geometry, material, Value(2), 1, true);
  face2.Compute(geometry, material, Value(5), 0, true);
  Put(0, face1.m_as);
  Put(1, face1.m_spacing);
  Put(3, face2.m_as);
  Put(4, face2.m_spacing);
  Put(6, face1.m_basic);
  Put(7, face1.m_basicSpacing);
  Put(8, face2.m_basic);
  Put(9, face2.m_basicSpacing);
}

void CMinArmVeggEnkRec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  CMinStrekkVeggEnkel rule;
  rule.Compute(geometry, material, Value(2), true);
  Put(0, rule.m_as);
  Put(1, rule.m_spacing);
  Put(3, rule.m_basic);
  Put(4, rule.m_basicSpacing);
}

void CMinArmVeggDobbEURec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  // Clearing the input first makes the horizontal minimum rest on the vertical minimum alone,
  // whatever the column held before.
  Put(colVerticalArea, 0.0f);
  CMinEUStrekkVegg rule;
  rule.Compute(geometry, material, Value(colVerticalArea));
  // The single wall reuses this method through the virtual factor: it returns 2, so an inner
  // minimum of 150 is stored as 300.
  const float k = HorizontalFactor();
  const float values[] = {rule.m_asVMin,          rule.m_vSpacing, k * rule.m_asHMinInner,
                          k * rule.m_asHMinOuter, rule.m_hSpacing, rule.m_asVMax};
  for (int column = 0; column < 6; ++column) Put(column, values[column]);
}
