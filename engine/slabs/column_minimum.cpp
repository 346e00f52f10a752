#include "engine/slabs/column_minimum.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"

TVX_IMPLEMENT_SERIAL(CMinArmSoyleEURec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmRektSoyleEURec, CMinArmSoyleEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmSirkSoyleEURec, CMinArmRektSoyleEURec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr float kQuarterPi = static_cast<float>(std::numbers::pi / 4.0);
float BarArea(float phi) { return kQuarterPi * phi * phi; }
}  // namespace

int BetColumnBarCount(float area, float phi, int least) {
  if (!(phi > 0.0f)) return INT_MAX;
  const float n = area / BarArea(phi) + 0.995f;
  const int count = n < static_cast<float>(INT_MAX) ? static_cast<int>(n) : INT_MAX;
  return std::max(count, least);
}

float BetColumnLinkArea(float phis, float spacing) {
  if (!(spacing > 0.0f)) return FLT_MAX;
  return BarArea(phis) * 2.0f * 1000.0f / spacing;
}

float BetColumnFaceMinimumArea(float area, int bars, float phi) {
  const float byBars = bars == INT_MAX ? 0.0f : static_cast<float>(bars) * BarArea(phi);
  return std::max(area, byBars) - 0.3f;
}

int CMinEUStrekkSoyle::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float nEd) {
  m_minDiameter = material->GetMinColumnBarDiameter(1);
  m_asMin = material->GetAsMinColumn(geometry->GetArea(), nEd);
  m_asMax = material->GetAsMaxColumn(geometry->GetArea());
  return 1;
}

int CMinEUSkjaerSoyle::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float barDiameter, bool useHeight) {
  m_minDiameter = material->GetMinColumnBarDiameter(0);
  const float h = geometry->GetHeight();
  const float b = useHeight ? h : geometry->GetWebWidth();
  m_maxSpacing = material->GetMaxColumnLinkSpacing(h, b, barDiameter);
  m_reducedSpacing = material->GetMaxColumnLinkSpacingReduced(h, b, barDiameter);
  return 1;
}

int BetComputeRectColumnMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material, BetRectColumnMinimum& m) {
  if (!geometry || !material) return 0;
  CMinEUStrekkSoyle main;
  main.Compute(geometry, material, m.nEd);
  m.asMin = main.m_asMin;
  m.asMax = main.m_asMax;
  m.minBarDiameter = main.m_minDiameter;
  CMinEUSkjaerSoyle links;
  links.Compute(geometry, material, std::min(m.phiA, m.phiB), false);
  m.minStirrupDiameter = links.m_minDiameter;
  m.maxSpacing = links.m_maxSpacing;
  m.reducedSpacing = links.m_reducedSpacing;
  m.areaA = m.areaB = m.asMin / 2.0f;
  m.barsA = BetColumnBarCount(m.areaA, m.phiA, 2);
  m.barsB = BetColumnBarCount(m.areaB, m.phiB, 2);
  m.aswMin = BetColumnLinkArea(m.phiStirrup, m.maxSpacing);
  return 1;
}

int BetComputeCircleColumnMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material, BetCircleColumnMinimum& m) {
  if (!geometry || !material) return 0;
  CMinEUStrekkSoyle main;
  main.Compute(geometry, material, m.nEd);
  m.asMin = main.m_asMin;
  m.asMax = main.m_asMax;
  m.minBarDiameter = main.m_minDiameter;
  CMinEUSkjaerSoyle links;
  links.Compute(geometry, material, m.phi, true);
  m.minStirrupDiameter = links.m_minDiameter;
  m.maxSpacing = links.m_maxSpacing;
  m.reducedSpacing = links.m_reducedSpacing;
  m.area = m.asMin;
  m.bars = BetColumnBarCount(m.area, m.phi, 4);
  m.aswMin = BetColumnLinkArea(m.phiStirrup, m.maxSpacing);
  return 1;
}

// ---------------------------------------------------------------------------
// Geometry data

void CMinArmSoyleEURec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_stirrupDiameter, colStirrupDiameter, 0, 0, "%.1f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_maxSpacing, colMaxSpacing, 0, 0, "%.0f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_reducedSpacing, colReducedSpacing, 0, 0, "%.0f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_barDiameter, colBarDiameter, 0, 0, "%.0f", 0, 0, 0, 0, 0);
}

int CMinArmSoyleEURec::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material) {
  if (!geometry || !material) return 0;
  StoreFloat(0.0f, colBarDiameter);
  CMinEUSkjaerSoyle links;
  links.Compute(geometry, material, m_barDiameter, UsesHeight());
  StoreFloat(links.m_minDiameter, colStirrupDiameter);
  StoreFloat(links.m_maxSpacing, colMaxSpacing);
  StoreFloat(links.m_reducedSpacing, colReducedSpacing);
  return 1;
}

void CMinArmRektSoyleEURec::DescribeColumns(CTvxDataExchange& dx) {
  CMinArmSoyleEURec::DescribeColumns(dx);
  AddFloatCol(dx, &m_minBarDiameter, colMinBarDiameter, 0, 0, "%.1f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_asMin, colAsMin, 0, 0, "%.0f", 0, 0, 0, 0, 0);
  AddFloatCol(dx, &m_asMax, colAsMax, 0, 0, "%.0f", 0, 0, 0, 0, 0);
}

int CMinArmRektSoyleEURec::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material) {
  if (!CMinArmSoyleEURec::Compute(geometry, material)) return 0;
  CMinEUStrekkSoyle main;
  main.Compute(geometry, material, 0.0f);
  StoreFloat(main.m_asMin, colAsMin);
  StoreFloat(main.m_asMax, colAsMax);
  StoreFloat(main.m_minDiameter, colMinBarDiameter);
  return 1;
}
