#include "engine/concrete/min_values.h"

#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/min_rules.h"

TVX_IMPLEMENT_SERIAL(CMinValuesRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmBjeEURec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmT_BjeEURec, CMinArmBjeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmBoyEURec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmDekEURec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr float kRightAngle = std::numbers::pi_v<float> / 2.0f;
}  // namespace

void CMinValuesRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  for (int column = 0; column < ColumnCount(); ++column)
    AddFloatCol(dx, &m_values[column], column, 0, 0, nullptr, 0, 0, 0, 0, 0);
}

void CMinArmBjeEURec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* base) {
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return;
  const float d = 0.9f * geometry->GetHeight();
  CMinEUStrekkBjelke bottom, top;
  bottom.Compute(geometry, material, d, 1);
  top.Compute(geometry, material, d, 0);
  Put(0, bottom.m_asMin);
  Put(2, bottom.m_asMax);
  Put(3, bottom.m_skin);
  Put(1, top.m_asMin);
}

void CMinArmT_BjeEURec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* base) {
  CMinArmBjeEURec::ComputeValues(geometry, base);
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return;
  CMinEUFlensTBjelke flange;
  flange.Compute(geometry, material);
  Put(4, flange.m_spacingWithout);
  Put(5, flange.m_spacingWith);
}

void CMinArmBoyEURec::SetDefaultAngle() { Put(6, kRightAngle); }
void CMinArmBoyEURec::SetDefaultCompressionBar() { Put(7, 0.0f); }

void CMinArmBoyEURec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* base) {
  SetDefaultAngle();
  SetDefaultCompressionBar();
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return;
  const float h = geometry->GetHeight();
  CMinEUSkjaerBjelke shear;
  shear.Compute(geometry, material, 0.9f * h, Value(7), 0.8f * h, Value(6));
  Put(0, shear.m_aswMin);
  Put(1, shear.m_linksShare);
  Put(2, shear.m_slMax);
  Put(3, shear.m_sbMax);
  Put(4, shear.m_stMax);
  Put(5, shear.m_compressionSpacing);
}

void CMinArmDekEURec::SetDefaultAngle() { Put(8, kRightAngle); }

void CMinArmDekEURec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* base) {
  SetDefaultAngle();
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return;
  const float h = geometry->GetHeight();
  const float d = 0.9f * h;
  CMinEUStrekkDekke tension;
  tension.Compute(geometry, material, d);
  Put(0, tension.m_asMin);
  Put(1, tension.m_asMax);
  CMinEUFordelDekke spacing;
  spacing.Compute(geometry, material);
  Put(2, spacing.m_mainWith);
  Put(3, spacing.m_mainWithout);
  Put(4, spacing.m_secondaryWith);
  Put(5, spacing.m_secondaryWithout);
  CMinEUSkjaerDekke shear;
  shear.Compute(geometry, material, d, 0.8f * h, Value(8));
  Put(6, shear.m_aswMin);
  Put(7, shear.m_linksShare);
}
