/*
 * Fills the numbered columns of the minimum-reinforcement records from a cross-section and its
 * material. Each override of ComputeValues reads its input columns with Value, runs rule objects
 * from min_rules.h and stores their results with Put or PutCount. The T-beam classes let their
 * beam base fill its columns first and then add the flange columns. The same column numbers tie
 * together storing, the data exchange in DescribeColumns and old-file reading, so they cannot be
 * changed in one place alone.
 */
#include "engine/concrete/min_values.h"

#include <cstdint>
#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/min_rules.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "platform/core/archive.h"
#include "framework/records/record_archive.h"

TVX_IMPLEMENT_SERIAL(CMinValuesRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmBjeEURec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmT_BjeEURec, CMinArmBjeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmBoyEURec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmDekEURec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmBjeRec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmT_BjeRec, CMinArmBjeRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmBoyRec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmDekRec, CMinValuesRec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr float kRightAngle = std::numbers::pi_v<float> / 2.0f;
// A slab thinner than 200 mm cannot take shear reinforcement: its least
// links and their share are not set, and the next calculation starts from
// the record as the last one left it.
const TvxUnsetForNone kNoSlabLinks(RUNTIME_CLASS(CMinArmDekEURec), 6);
// Columns 6 and 7 are the ones ComputeValues fills from m_aswMin and m_linksShare; renumbering the
// slab's columns has to carry these two numbers along.
const TvxUnsetForNone kNoSlabLinksShare(RUNTIME_CLASS(CMinArmDekEURec), 7);
}  // namespace

void CMinValuesRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // ColumnCount() may not exceed kMaxColumns, since both arrays are indexed with it; the base-law
  // T-beam already uses all 14.
  for (int column = 0; column < ColumnCount(); ++column) {
    // A column is bound to one array only, so a bar count must be read with Count(): Value() would
    // return the float slot that is not exchanged here.
    if (IsCountColumn(column))
      AddIntCol(dx, &m_counts[column], column, {});
    else
      AddFloatCol(dx, &m_values[column], column, {.format = ColumnFormat(column)});
  }
}

// ---------------------------------------------------------------------------
// Base law

void CMinArmBjeRec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  // Without a geometry or material the record keeps the values it had.
  if (!geometry || !material) return;
  const float phi = Value(1);
  CMinStrekkBjelke whole, half;
  whole.Compute(geometry, material, phi, true);
  Put(0, whole.m_asMin);
  PutCount(2, whole.m_bars);
  Put(6, whole.m_webSide);
  // The top face needs half the minimum; web side reinforcement is taken from the whole run alone.
  half.Compute(geometry, material, phi, false);
  Put(3, half.m_asMin);
  PutCount(5, half.m_bars);
}

bool CMinArmBjeRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CMinValuesRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  // Version 612 still takes this branch, 613 is the first to be held against the application's
  // data version below.
  if (version <= kVersionGate) {
    loadFlags |= TVX_LOAD_AFTER_COLUMN;
    return loadable;
  }
  // A file newer than the application's data version is refused even if the base class accepts it.
  return version > TvxDocumentApp().GetDataVersion() ? false : loadable;
}

void CMinArmBjeRec::AfterColumnRead(int column, CArchive& ar) {
  CMinValuesRec::AfterColumnRead(column, ar);
  // Two values that older files keep behind the top bars and no longer mean anything.
  if (column == 5 && GetFileVersion() <= kVersionGate) {
    // Reading both words moves the archive on to column 6, which would otherwise be filled from
    // them.
    std::uint32_t skipped[2] = {};
    ar >> skipped[0] >> skipped[1];
  }
}

void CMinArmT_BjeRec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  CMinArmBjeRec::ComputeValues(geometry, material);
  // The base returns silently on null, so the test has to be repeated before the flange rules run.
  if (!geometry || !material) return;
  CMinFlensTBjelke quarter, full;
  // Both runs share the diameter in column 11; the flag chooses between a quarter and the full
  // flange force.
  quarter.Compute(geometry, material, Value(11), false);
  Put(9, quarter.m_area);
  PutCount(12, quarter.m_bars);
  full.Compute(geometry, material, Value(11), true);
  Put(10, full.m_area);
  PutCount(13, full.m_bars);
}

void CMinArmBoyRec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  if (!geometry || !material) return;
  CMinSkjaerBjelke rule;
  rule.Compute(geometry, material, Value(3));
  Put(0, rule.m_aswMin);
  Put(4, rule.m_spacing);
  Put(1, rule.m_maxSpacing);
  Put(2, rule.m_height);
}

void CMinArmDekRec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* material) {
  if (!geometry || !material) return;
  CMinStrekkDekke bottom, top;
  // Each face has its own input diameter, column 2 for the bottom and 5 for the top, so equal
  // areas can still give different spacings.
  bottom.Compute(geometry, material, Value(2), true, true);
  Put(0, bottom.m_asMin);
  Put(1, bottom.m_spacing);
  top.Compute(geometry, material, Value(5), false, true);
  Put(3, top.m_asMin);
  Put(4, top.m_spacing);
  CMinFordelDekke spacing(geometry, material);
  Put(6, spacing.m_mainWith);
  Put(7, spacing.m_mainWithout);
  Put(8, spacing.m_secondaryWithout);
}

void CMinArmBjeEURec::ComputeValues(CBetTGTvxRec* geometry, CBMatTvxRec* base) {
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return;
  // The effective depth is estimated from the height alone, as no bar layout is known here: a
  // height of 500 gives 450.
  const float d = 0.9f * geometry->GetHeight();
  CMinEUStrekkBjelke bottom, top;
  bottom.Compute(geometry, material, d, 1);
  // Only As,min is taken from the top run; the maximum and the skin reinforcement come from the
  // bottom one.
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
  // The defaults are set before the null test and on each computation, so columns 6 and 7 are
  // reset even when no EN material is found.
  SetDefaultAngle();
  SetDefaultCompressionBar();
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return;
  const float h = geometry->GetHeight();
  CMinEUSkjaerBjelke shear;
  // Value(7) and Value(6) read back the defaults just stored, so an override of either setter
  // reaches the rule. A height of 500 passes 450 and 400 as the two depths.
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
