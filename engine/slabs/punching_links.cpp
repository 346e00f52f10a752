#include "engine/slabs/punching_links.h"

#include <cfloat>
#include <cmath>

TVX_IMPLEMENT_SERIAL(CBTArmSkjaerRec, CTvxRecord, VERSIONABLE_SCHEMA | 604)

namespace {
constexpr double kPi = 3.14159265358979323846;
}

float PunLinkSpacingForArea(float barArea, float area, float existing, float phi) {
  float s = barArea * 1000.0f / (area + existing);
  s = s <= 205.0f ? std::floor(s / 10.0f) * 10.0f : std::floor(s / 25.0f) * 25.0f;
  if (phi + 40.0f >= s) s = phi + 40.0f;
  return s;
}

bool PunEnLinkMinimum(float h, float d, float fck, float fyk, float alphaDegrees, PunLinkMinimum& out) {
  if (h < 200.0f) {
    out = {FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    return false;
  }
  const double alpha = alphaDegrees * kPi / 180;
  const double rhoWMin = 0.08 * std::sqrt(fck) / fyk;
  out.areaPerSlabArea = static_cast<float>(1e6 * rhoWMin / (1.5 * std::sin(alpha) + std::cos(alpha)));
  out.radialSpacing = 0.75f * d;
  out.tangentialInside = 1.5f * d;
  out.tangentialOutside = 2.0f * d;
  return true;
}

void CBTArmSkjaerRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_diameter, colDiameter, TVX_CF_DEFAULT, 0, "%.0f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_angle, colAngle, TVX_CF_DEFAULT, 0, "%.0f", 90, 0, 0, 0, 0);
  AddFloatCol(dx, &m_spacing, colSpacing, TVX_CF_DEFAULT, 0, "%.0f", 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_count, colCount, TVX_CF_DEFAULT, 0, "%i", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_weight, colWeight, TVX_CF_DEFAULT, 0, "%.2f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_arrangement, colArrangement, TVX_CF_DEFAULT, 0, "%.2f", 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_singleLeg, colSingleLeg, TVX_CF_DEFAULT, 0, "%i", 0, 0, 0, 0, 0);
  AddIntCol(dx, &m_option, colOption, TVX_CF_DEFAULT, 0, "%i", 0, 0, 0, 0, 0);
}

float CBTArmSkjaerRec::GetBarArea() const {
  return static_cast<float>(kPi / 4 * m_diameter * m_diameter * (m_singleLeg ? 1 : 2));
}

float CBTArmSkjaerRec::GetArea() const {
  if (m_count > 0) return m_count * GetBarArea();
  if (m_spacing > 0) return GetBarArea() * 1000.0f / m_spacing;
  return 0.0f;
}

int CBTArmSkjaerRec::AddCount(int n) {
  StoreInt(m_count + n, colCount);
  return 0;
}

int CBTArmSkjaerRec::SetSpacingForArea(float area) {
  if (area > 0) StoreFloat(PunLinkSpacingForArea(GetBarArea(), area, GetArea(), m_diameter), colSpacing);
  return 0;
}
