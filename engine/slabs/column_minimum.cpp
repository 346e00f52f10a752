/*
 * Works out the limits for column reinforcement (least and largest steel area, smallest bar and
 * link diameters, largest link spacing) and stores them in two families of records. The geometry's
 * records are filled without bars or axial force, while the section results use the diameters and
 * the force they hold. Both families ask the EN material through the same two helper classes, one
 * for the main bars and one for the links. For the section results a plain struct takes the inputs
 * in and brings limits, bar counts and link area back, which are then written to the record by
 * column.
 */
#include "engine/slabs/column_minimum.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/min_rules.h"

TVX_IMPLEMENT_SERIAL(CMinArmSoyleRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmRektSoyleRec, CMinArmSoyleRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmSirkSoyleRec, CMinArmRektSoyleRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmSoyleEURec, CMinArmSoyleRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmRektSoyleEURec, CMinArmSoyleEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArmSirkSoyleEURec, CMinArmRektSoyleEURec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr float kQuarterPi = static_cast<float>(std::numbers::pi / 4.0);
float BarArea(float phi) { return kQuarterPi * phi * phi; }
}  // namespace

// Rounds up, but lets the area exceed a whole number of bars by up to 0.005 of a bar. For 16 mm
// bars (201 mm²), 700 mm² gives 3.48 + 0.995 = 4.48, so 4 bars; 2.004 bars' worth still gives 2.
// INT_MAX means that no count exists, as for a diameter of 0, and BetColumnFaceMinimumArea tests
// for it.
int BetColumnBarCount(float area, float phi, int least) {
  if (!(phi > 0.0f)) return INT_MAX;
  const float n = area / BarArea(phi) + 0.995f;
  // Range-checked before the conversion: no count for what no int holds (or
  // is no number), none below 0.
  if (!(n < static_cast<float>(INT_MAX))) return INT_MAX;
  // `least` applies after the rounding, so a zero or negative area still gives the least count.
  return std::max(n > 0.0f ? static_cast<int>(n) : 0, least);
}

float BetColumnLinkArea(float phis, float spacing) {
  if (!(spacing > 0.0f)) return FLT_MAX;
  // Two legs per link, summed over 1000 mm of column: 8 mm links at 200 mm give 50.3 · 2 · 5 = 503
  // mm²/m. The column engine counts Asw/s in mm²/mm instead.
  return BarArea(phis) * 2.0f * 1000.0f / spacing;
}

float BetColumnFaceMinimumArea(float area, int bars, float phi) {
  // INT_MAX marks a missing count, not a number of bars; multiplied out it could swamp the area.
  const float byBars = bars == INT_MAX ? 0.0f : static_cast<float>(bars) * BarArea(phi);
  // The larger of the required area and the area of the counted bars, less a margin of 0.3: 600
  // mm² with two 20 mm bars gives 628.3 - 0.3 = 628.0. With no area and no bars the result is
  // slightly negative.
  return std::max(area, byBars) - 0.3f;
}

int CMinEUStrekkSoyle::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float nEd) {
  m_minDiameter = material->GetMinColumnBarDiameter(1);
  // Of the three limits only the least area depends on the axial force. Neither pointer is tested
  // here, so callers must do it.
  m_asMin = material->GetAsMinColumn(geometry->GetArea(), nEd);
  m_asMax = material->GetAsMaxColumn(geometry->GetArea());
  return 1;
}

int CMinEUSkjaerSoyle::Compute(CBetTGTvxRec* geometry, CBMatEuroRec* material, float barDiameter, bool useHeight) {
  m_minDiameter = material->GetMinColumnBarDiameter(0);
  const float h = geometry->GetHeight();
  // For a circle the web width is the mean Ac / D, about 236 for D = 300, so `useHeight` lets the
  // full diameter stand for both dimensions.
  const float b = useHeight ? h : geometry->GetWebWidth();
  m_maxSpacing = material->GetMaxColumnLinkSpacing(h, b, barDiameter);
  m_reducedSpacing = material->GetMaxColumnLinkSpacingReduced(h, b, barDiameter);
  return 1;
}

// The caller fills in the bar and stirrup diameters and nEd beforehand; the rest of `m` is output.
// On 0 nothing in `m` has been changed.
int BetComputeRectColumnMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material, BetRectColumnMinimum& m) {
  if (!geometry || !material) return 0;
  CMinEUStrekkSoyle main;
  main.Compute(geometry, material, m.nEd);
  m.asMin = main.m_asMin;
  m.asMax = main.m_asMax;
  m.minBarDiameter = main.m_minDiameter;
  CMinEUSkjaerSoyle links;
  // One link spacing serves both faces, so the thinner of the two bar diameters decides it.
  links.Compute(geometry, material, std::min(m.phiA, m.phiB), false);
  m.minStirrupDiameter = links.m_minDiameter;
  m.maxSpacing = links.m_maxSpacing;
  m.reducedSpacing = links.m_reducedSpacing;
  m.areaA = m.areaB = m.asMin / 2.0f;
  // Each face carries half the minimum and at least two bars. With asMin = 1400 and 16 mm bars a
  // face needs 700 mm², which gives 4 bars.
  m.barsA = BetColumnBarCount(m.areaA, m.phiA, 2);
  m.barsB = BetColumnBarCount(m.areaB, m.phiB, 2);
  // Based on the ordinary largest spacing, not the reduced one.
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
  // The ring carries the whole minimum, not half of it as a rectangle's face does, and never has
  // fewer than four bars.
  m.bars = BetColumnBarCount(m.area, m.phi, 4);
  m.aswMin = BetColumnLinkArea(m.phiStirrup, m.maxSpacing);
  return 1;
}

// ---------------------------------------------------------------------------
// Geometry data

void CMinArmSoyleRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddFloatCol(dx, &m_stirrupDiameter, colStirrupDiameter, {.format = StirrupDiameterFormat()});
  AddFloatCol(dx, &m_maxSpacing, colMaxSpacing, {.format = "%.0f"});
  AddFloatCol(dx, &m_reducedSpacing, colReducedSpacing, {.format = "%.0f"});
}

void CMinArmSoyleEURec::DescribeColumns(CTvxDataExchange& dx) {
  CMinArmSoyleRec::DescribeColumns(dx);
  AddFloatCol(dx, &m_barDiameter, colBarDiameter, {.format = "%.0f"});
}

int CMinArmSoyleEURec::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* base) {
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return 0;
  // No bars are known at the geometry, so the diameter is set to 0 before links.Compute reads
  // m_barDiameter below; a value left from earlier would otherwise enter the spacing.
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
  AddFloatCol(dx, &m_minBarDiameter, colMinBarDiameter, {.format = "%.1f"});
  AddFloatCol(dx, &m_asMin, colAsMin, {.format = "%.0f"});
  AddFloatCol(dx, &m_asMax, colAsMax, {.format = "%.0f"});
}

int CMinArmRektSoyleEURec::Compute(CBetTGTvxRec* geometry, CBMatTvxRec* base) {
  // The inherited step also tests the geometry and the material, which main.Compute uses untested.
  if (!CMinArmSoyleEURec::Compute(geometry, base)) return 0;
  CMinEUStrekkSoyle main;
  // The geometry carries no axial force, so the least area is that for nEd = 0.
  main.Compute(geometry, BetEuroMaterialOf(base), 0.0f);
  StoreFloat(main.m_asMin, colAsMin);
  StoreFloat(main.m_asMax, colAsMax);
  StoreFloat(main.m_minDiameter, colMinBarDiameter);
  return 1;
}

// ---------------------------------------------------------------------------
// Section results

TVX_IMPLEMENT_SERIAL(CBTMinArmSoyleRec, CBTMinArmTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmR_SoyRec, CBTMinArmSoyleRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmR_SoyEURec, CBTMinArmR_SoyRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmS_SoyRec, CBTMinArmSoyleRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmS_SoyEURec, CBTMinArmS_SoyRec, VERSIONABLE_SCHEMA | 510)

namespace {
void Store(CTvxRecord* r, int column, float value) { r->SetFloat(value, TVX_SET_VALIDATE_AFTER, nullptr, column); }
void StoreCount(CTvxRecord* r, int column, int value) { r->SetInt(value, TVX_SET_VALIDATE_AFTER, nullptr, column); }

// Both EN records keep the limits in columns of the same names; `storeBars`
// stores the shape's own areas and bar counts between them.
template <class Rec, class Minimum, class StoreBars>
void StoreEuroMinimum(Rec* r, const Minimum& m, StoreBars storeBars) {
  Store(r, Rec::colAsMin, m.asMin);
  Store(r, Rec::colAsMax, m.asMax);
  Store(r, Rec::colMinBar, m.minBarDiameter);
  Store(r, Rec::colMinStirrup, m.minStirrupDiameter);
  Store(r, Rec::colSpacing, m.maxSpacing);
  Store(r, Rec::colReduced, m.reducedSpacing);
  storeBars();
  Store(r, Rec::colAswMin, m.aswMin);
  // The same spacing goes into two columns, colSpacing of the EN block and colMaxSpacing of the
  // common base; a change to one must follow in the other.
  Store(r, Rec::colMaxSpacing, m.maxSpacing);
}
}  // namespace

void CBTMinArmSoyleRec::FloatCol(CTvxDataExchange& dx, float* member, int id, const char* format) {
  AddFloatCol(dx, member, id, {.format = format});
}

// Takes seven consecutive columns from `first`. A record's own column names must follow this
// order, because StoreEuroMinimum writes by those names.
void CBTMinArmSoyleRec::DescribeEuroColumns(CTvxDataExchange& dx, BetColumnEuroMinimum& v, int first) {
  FloatCol(dx, &v.minBar, first, "%.1f");
  FloatCol(dx, &v.asMin, first + 1, "%.0f");
  FloatCol(dx, &v.asMax, first + 2, "%.0f");
  FloatCol(dx, &v.nEd, first + 3, "%.0f");
  FloatCol(dx, &v.minStirrup, first + 4, "%.1f");
  FloatCol(dx, &v.spacing, first + 5, "%.0f");
  FloatCol(dx, &v.reduced, first + 6, "%.0f");
}

// The diameters are taken from the section first because the two-argument ComputeMinimum reads
// them from the record. A material that is not EN becomes null in the cast, and the EN records
// then keep their earlier limits.
void CBTMinArmSoyleRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section, int) {
  // The programs' own kinds take the diameters of the section's bars here.
  TakeBottomDiameter(section);
  TakeTopDiameter(section);
  TakeStirrupDiameter(section);
  SetLinkAngle();
  ComputeMinimum(geometry, DynamicDowncast<CBMatEuroRec>(material));
}

void CBTMinArmSoyleRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmTvxRec::DescribeColumns(dx);
  FloatCol(dx, &m_aswMin, colAswMin, "%.0f");
  FloatCol(dx, &m_maxSpacing, colMaxSpacing, "%.0f");
  FloatCol(dx, &m_stirrupDiameter, colStirrupDiameter, "%.1f");
}

void CBTMinArmR_SoyRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmSoyleRec::DescribeColumns(dx);
  FloatCol(dx, &m_areaB, colAreaB, "%.0f");
  FloatCol(dx, &m_phiB, colDiameterB, "%.1f");
  AddIntCol(dx, &m_barsB, colBarsB, {.format = "%i"});
  FloatCol(dx, &m_areaA, colAreaA, "%.0f");
  FloatCol(dx, &m_phiA, colDiameterA, "%.1f");
  AddIntCol(dx, &m_barsA, colBarsA, {.format = "%i"});
  FloatCol(dx, &m_old9, 9, "%.0f");
  FloatCol(dx, &m_old10, 10, "%.0f");
}

float CBTMinArmR_SoyRec::GetMinimumArea(int face) {
  // Any nonzero `face` means face A, 0 means face B.
  return face ? BetColumnFaceMinimumArea(m_areaA, m_barsA, m_phiA) : BetColumnFaceMinimumArea(m_areaB, m_barsB, m_phiB);
}

void CBTMinArmR_SoyEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmR_SoyRec::DescribeColumns(dx);
  DescribeEuroColumns(dx, m_euro, colMinBar);
}

int CBTMinArmR_SoyEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material) {
  // The inputs come from the record itself, so its diameters and nEd must be set before the call.
  // On failure nothing is stored.
  BetRectColumnMinimum m{.phiA = m_phiA, .phiB = m_phiB, .phiStirrup = m_stirrupDiameter, .nEd = m_euro.nEd};
  if (!BetComputeRectColumnMinimum(geometry, material, m)) return 0;
  StoreEuroMinimum(this, m, [&] {
    Store(this, colAreaA, m.areaA);
    Store(this, colAreaB, m.areaB);
    StoreCount(this, colBarsA, m.barsA);
    StoreCount(this, colBarsB, m.barsB);
  });
  return 1;
}

void CBTMinArmS_SoyRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmSoyleRec::DescribeColumns(dx);
  FloatCol(dx, &m_area, colArea, "%.0f");
  FloatCol(dx, &m_phi, colDiameterB, "%.1f");
  AddIntCol(dx, &m_bars, colBars, {.format = "%i"});
  FloatCol(dx, &m_old6, 6, "%.0f");
}

// A ring has no separate faces, so the argument is ignored and the answer covers all its bars.
float CBTMinArmS_SoyRec::GetMinimumArea(int) { return BetColumnFaceMinimumArea(m_area, m_bars, m_phi); }

void CBTMinArmS_SoyEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmS_SoyRec::DescribeColumns(dx);
  DescribeEuroColumns(dx, m_euro, colMinBar);
}

int CBTMinArmS_SoyEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatEuroRec* material) {
  BetCircleColumnMinimum m{.phi = m_phi, .phiStirrup = m_stirrupDiameter, .nEd = m_euro.nEd};
  if (!BetComputeCircleColumnMinimum(geometry, material, m)) return 0;
  // The limits are stored as for the rectangle; only the bar part differs, with one area and one
  // count for the whole ring.
  StoreEuroMinimum(this, m, [&] {
    Store(this, colArea, m.area);
    StoreCount(this, colBars, m.bars);
  });
  return 1;
}
