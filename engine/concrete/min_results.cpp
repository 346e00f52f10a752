/*
 * Works out the minimum reinforcement of beam, T-beam and slab sections, by a base law or by the
 * EN rules, and keeps it as serialisable records. ComputeMinimum first lets the Take hooks supply
 * bar diameters, then runs short-lived calculators and writes their results by column number.
 * Those numbers must agree with the ones DescribeColumns ties to the members, because the area
 * getters later read the members. Each derived class calls its parent's DescribeColumns and
 * carries on from the parent's last column. A separate record type holds one unmet requirement,
 * with formats taken from the run record.
 */
#include "engine/concrete/min_results.h"

#include <algorithm>
#include <cstdint>
#include <numbers>

#include "engine/concrete/geometry.h"
#include "engine/concrete/material.h"
#include "engine/concrete/min_rules.h"
#include "engine/concrete/section.h"
#include "engine/statics/elements.h"
#include "engine/statics/run_record.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "framework/records/record_archive.h"
#include "platform/core/archive.h"

// The second argument names the direct base, so the runtime class chain mirrors the C++
// inheritance. AfterColumnRead relies on this runtime class to tell a plain base record from a
// derived one.
TVX_IMPLEMENT_SERIAL(CBTMinArmTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmDeBjeRec, CBTMinArmTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmBjelkeRec, CBTMinArmDeBjeRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmDekkeRec, CBTMinArmDeBjeRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmT_BjeRec, CBTMinArmBjelkeRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmBjelkeEURec, CBTMinArmBjelkeRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmT_BjeEURec, CBTMinArmBjelkeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmDekEURec, CBTMinArmDekkeRec, VERSIONABLE_SCHEMA | 510)

namespace {

// In radians, as the shear rules pass the angle to std::sin; a right angle gives the factor 1.
constexpr float kRightAngle = std::numbers::pi_v<float> / 2.0f;

float BarArea(float phi) { return std::numbers::pi_v<float> / 4.0f * phi * phi; }

}  // namespace

// The parent is asked first, so its own changes to loadFlags are kept on both paths. Versions up
// to 612 return before the document's data version is looked at; from 613 on, a record newer than
// that data version is refused whatever the parent answered.
bool CBTMinArmTvxRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version <= kVersionGate) {
    loadFlags |= TVX_LOAD_AFTER_COLUMN;
    return loadable;
  }
  return version > TvxDocumentApp().GetDataVersion() ? false : loadable;
}

// Derived records inherit this hook, so the exact class test is what keeps them from skipping
// bytes that belong to their own data.
void CBTMinArmTvxRec::AfterColumnRead(int column, CArchive& ar) {
  CTvxRecord::AfterColumnRead(column, ar);
  // Only a record of the base class itself, which has no columns, kept them.
  if (column != 0xffff || GetRuntimeClass() != RUNTIME_CLASS(CBTMinArmTvxRec) || GetFileVersion() > kVersionGate)
    return;
  // The values are read only to move the archive past them: eleven of 32 bits, 44 bytes in all.
  // Reading fewer or more would put whatever follows in the archive out of step.
  for (int i = 0; i < 11; ++i) {
    std::uint32_t retired = 0;
    ar >> retired;
  }
}

// Both macros expect a parameter named dx where they are used, and take the member's address, so
// the member must belong to the record being described.
#define BET_FLOAT_COL(member, column, text) AddFloatCol(dx, &(member), column, {.format = text})
#define BET_INT_COL(member, column) AddIntCol(dx, &(member), column, {.format = "%i"})

// Columns 0 to 5 are common to beams and slabs. From 6 on the two branches differ: column 6 is a
// bar count in a beam but a spacing in a slab, so a column number means something only together
// with the class.
void CBTMinArmDeBjeRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmTvxRec::DescribeColumns(dx);
  BET_FLOAT_COL(m_asBottom, 0, "%.0f");
  BET_FLOAT_COL(m_phiBottom, 1, "%.1f");
  BET_FLOAT_COL(m_asTop, 2, "%.0f");
  BET_FLOAT_COL(m_phiTop, 3, "%.1f");
  BET_FLOAT_COL(m_asMax, 4, "%.0f");
  BET_FLOAT_COL(m_asFace, 5, "%.0f");
}

void CBTMinArmBjelkeRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmDeBjeRec::DescribeColumns(dx);
  BET_INT_COL(m_barsBottom, 6);
  BET_INT_COL(m_barsTop, 7);
  BET_FLOAT_COL(m_aswMin, 8, "%.0f");
  BET_FLOAT_COL(m_maxStirrupSpacing, 9, "%.0f");
  BET_FLOAT_COL(m_phiStirrup, 10, "%.0f");
  BET_FLOAT_COL(m_webSide, 11, "%.0f");
}

// The kind argument is ignored, since the class already fixes the shape. The result reflects the
// last ComputeMinimum together with the diameter the face holds now, so changing a diameter
// without computing again mixes a new bar size with an old bar count.
float CBTMinArmBjelkeRec::GetMinimumArea(int, bool top) {
  return top ? BetBeamFaceMinimumArea(m_asTop, m_barsTop, m_phiTop)
             : BetBeamFaceMinimumArea(m_asBottom, m_barsBottom, m_phiBottom);
}

// Without geometry or material it returns before touching anything, so earlier results stay in the
// record.
void CBTMinArmBjelkeRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                        int tensionFaces) {
  if (!geometry || !material) return;
  // The diameters come first because the bar counts and the stirrup spacing below are worked out
  // from the members these hooks fill.
  TakeBottomDiameter(section);
  TakeTopDiameter(section);
  TakeStirrupDiameter(section);
  CMinStrekkBjelke bottom, top;
  // The flag asks for the whole minimum: with tensionFaces 1 the bottom gets it and the top half,
  // with 2 the reverse, with 3 both get it whole.
  bottom.Compute(geometry, material, m_phiBottom, tensionFaces != 2);
  top.Compute(geometry, material, m_phiTop, tensionFaces != 1);
  StoreFloat(bottom.m_asMin, 0);
  StoreInt(bottom.m_bars, 6);
  StoreFloat(top.m_asMin, 2);
  StoreInt(top.m_bars, 7);
  // The side area depends on neither the diameter nor the whole flag, so the top calculator holds
  // the same value and one of them is enough.
  StoreFloat(bottom.m_webSide, 11);
  CMinSkjaerBjelke stirrups;
  stirrups.Compute(geometry, material, m_phiStirrup);
  StoreFloat(stirrups.m_aswMin, 8);
  // The tighter of two limits wins. For example, 8 mm stirrups that need 328 mm to give the area,
  // in a beam whose largest spacing is 250 mm, store 250.
  StoreFloat(std::min(stirrups.m_maxSpacing, stirrups.m_spacing), 9);
}

void CBTMinArmT_BjeRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmBjelkeRec::DescribeColumns(dx);
  BET_FLOAT_COL(m_flangeArea, 12, "%.0f");
  BET_FLOAT_COL(m_phiFlange, 13, "%.1f");
  BET_INT_COL(m_flangeBars, 14);
}

// The flange diameter is used as it stands in column 13, so it has to be set before this call. The
// null test is repeated because the parent returns nothing that would tell it stopped early.
void CBTMinArmT_BjeRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                       int tensionFaces) {
  CBTMinArmBjelkeRec::ComputeMinimum(geometry, material, section, tensionFaces);
  if (!geometry || !material) return;
  CMinFlensTBjelke flange;
  flange.Compute(geometry, material, m_phiFlange, tensionFaces != 1);
  StoreFloat(flange.m_area, 12);
  StoreInt(flange.m_bars, 14);
}

// Follows the pattern of the beam faces: with an area of 400 mm² and 4 bars of 12 mm (452.4 mm²)
// the answer is 452.1. With no flange bars it is -0.3, which any real area exceeds.
float CBTMinArmT_BjeRec::GetFlangeMinimumArea() {
  return std::max(m_flangeArea, static_cast<float>(m_flangeBars) * BarArea(m_phiFlange)) - 0.3f;
}

void CBTMinArmDekkeRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                       int tensionFaces) {
  if (!geometry || !material) return;
  TakeBottomDiameter(section);
  TakeTopDiameter(section);
  // (whole, per face): both set give As, one of them As/2, neither nothing.
  const bool bottomWhole = tensionFaces != 2;
  // The top passes false for whole, so it never gets more than As/2. With As = 300, faces 1 give
  // 300 below and 0 above, faces 2 give 150 and 150, faces 3 give 300 and 150.
  const bool topPerFace = tensionFaces != 1;
  CMinStrekkDekke bottom, top;
  bottom.Compute(geometry, material, m_phiBottom, bottomWhole, true);
  top.Compute(geometry, material, m_phiTop, false, topPerFace);
  StoreFloat(bottom.m_asMin, 0);
  StoreFloat(bottom.m_spacing, 6);
  StoreFloat(top.m_asMin, 2);
  StoreFloat(top.m_spacing, 7);
  CMinFordelDekke spacing(geometry, material);
  StoreFloat(spacing.m_mainWith, 8);
  StoreFloat(spacing.m_mainWithout, 9);
  StoreFloat(spacing.m_secondaryWithout, 10);
}

void CBTMinArmDekkeRec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmDeBjeRec::DescribeColumns(dx);
  BET_FLOAT_COL(m_spacingBottom, 6, "%.0f");
  BET_FLOAT_COL(m_spacingTop, 7, "%.0f");
  BET_FLOAT_COL(m_mainWith, 8, "%.0f");
  BET_FLOAT_COL(m_mainWithout, 9, "%.0f");
  BET_FLOAT_COL(m_secondaryWithout, 10, "%.0f");
  BET_FLOAT_COL(m_secondaryWith, 11, "%.0f");
}

// The stored spacing counts as well as the area, so a face whose spacing was cut by a limit
// answers with the larger area that this spacing gives.
float CBTMinArmDekkeRec::GetMinimumArea(int, bool top) {
  return top ? BetSlabFaceMinimumArea(m_asTop, m_phiTop, m_spacingTop)
             : BetSlabFaceMinimumArea(m_asBottom, m_phiBottom, m_spacingBottom);
}

// ---------------------------------------------------------------------------
// EN beam

void CBTMinArmBjelkeEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmBjelkeRec::DescribeColumns(dx);
  BET_FLOAT_COL(m_aswMinEu, 12, "%.0f");
  BET_FLOAT_COL(m_slMax, 13, "%.0f");
  BET_FLOAT_COL(m_sbMax, 14, "%.0f");
  BET_FLOAT_COL(m_stMax, 15, "%.0f");
  BET_FLOAT_COL(m_compressionSpacing, 16, "%.0f");
  AddFloatCol(dx, &m_alpha, 17, {.format = "%.0f", .initial = kRightAngle});
}

// ComputeMinimum calls this on each run that gets past its null tests, so an angle stored in
// column 17 earlier is overwritten. A derived class that wants inclined links has to override this
// method.
void CBTMinArmBjelkeEURec::SetLinkAngle() { StoreFloat(kRightAngle, 17); }

// Needs an EN material and a section besides the geometry; if one is missing, the record keeps its
// former values.
void CBTMinArmBjelkeEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* base, CBetongTverr* section,
                                          int tensionFaces) {
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material || !section) return;
  TakeBottomDiameter(section);
  TakeTopDiameter(section);
  TakeStirrupDiameter(section);
  SetLinkAngle();
  // With both faces in tension the depth is asked for with 1, as for the bottom alone, and that
  // single d then serves both edges.
  const float d = section->GetFaceEffectiveDepth(tensionFaces == 2 ? 0 : 1);
  const float z = section->GetLayerDistance();
  const BetEuroBeamMinimum m = BetComputeEuroBeamMinimum(geometry, material, d, tensionFaces, m_phiBottom, m_phiTop);
  StoreFloat(m.asMinFace, 5);
  StoreFloat(m.asMax, 4);
  StoreFloat(m.skin, 11);
  StoreFloat(m.asBottom, 0);
  StoreInt(m.barsBottom, 6);
  StoreFloat(m.asTop, 2);
  StoreInt(m.barsTop, 7);
  CMinEUSkjaerBjelke shear;
  // Runs after the bending minimum because it needs the compression bar chosen there, and after
  // SetLinkAngle because it reads m_alpha.
  shear.Compute(geometry, material, d, m.compressionBar, z, m_alpha);
  StoreFloat(shear.m_aswMin, 12);
  // The base law puts the whole stirrup minimum in column 8; here that column holds only the share
  // the links must carry, and the whole minimum goes to column 12.
  StoreFloat(shear.m_linksShare, 8);
  StoreFloat(shear.m_slMax, 13);
  StoreFloat(shear.m_sbMax, 14);
  StoreFloat(shear.m_stMax, 15);
  StoreFloat(shear.m_compressionSpacing, 16);
  // A compression spacing of 0 means the rule does not apply, which the first test filters out.
  // With 240 mm from a 16 mm bar and a longitudinal limit of 300 mm, column 9 gets 240; with a
  // limit of 200 it gets 200.
  const bool byCompression = shear.m_compressionSpacing > 1.0f && shear.m_compressionSpacing <= shear.m_slMax;
  StoreFloat(byCompression ? shear.m_compressionSpacing : shear.m_slMax, 9);
}

void CBTMinArmT_BjeEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmBjelkeEURec::DescribeColumns(dx);
  BET_FLOAT_COL(m_flangeWithout, 18, "%.0f");
  BET_FLOAT_COL(m_flangeWith, 19, "%.0f");
  BET_FLOAT_COL(m_flangeSpacing, 20, "%.0f");
  BET_FLOAT_COL(m_phiFlange, 21, "%.1f");
  BET_FLOAT_COL(m_flangeArea, 22, "%.0f");
}

// The flange part needs no section, so it still runs when the parent has stopped for want of one.
void CBTMinArmT_BjeEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* base, CBetongTverr* section,
                                         int tensionFaces) {
  CBTMinArmBjelkeEURec::ComputeMinimum(geometry, base, section, tensionFaces);
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material) return;
  CMinEUFlensTBjelke flange;
  flange.Compute(geometry, material);
  StoreFloat(flange.m_spacingWithout, 18);
  StoreFloat(flange.m_spacingWith, 19);
  // Only the bottom in tension leaves the flange out of tension, hence the spacing without; for
  // faces 2 and 3 the spacing with applies.
  const float spacing = tensionFaces == 1 ? flange.m_spacingWithout : flange.m_spacingWith;
  StoreFloat(spacing, 20);
  // Width at the edge y = h less the web, that is both overhangs together. Where that edge is no
  // wider than the web, the clamp below turns the area into 0.
  const float overhangs = geometry->GetWidthAtDepth(geometry->GetHeight()) - geometry->GetWebWidth();
  // Bars at this spacing across the overhangs: 12 mm bars (113.1 mm²) over 600 mm at 300 mm give
  // 226 mm². A zero spacing stores 0 instead of dividing by it.
  StoreFloat(spacing > 0.0f ? BarArea(m_phiFlange) * std::max(overhangs, 0.0f) / spacing : 0.0f, 22);
}

// ---------------------------------------------------------------------------
// EN slab

void CBTMinArmDekEURec::DescribeColumns(CTvxDataExchange& dx) {
  CBTMinArmDekkeRec::DescribeColumns(dx);
  BET_FLOAT_COL(m_aswMin, 12, "%.0f");
  BET_FLOAT_COL(m_linksShare, 13, "%.0f");
  AddFloatCol(dx, &m_alpha, 14, {.format = "%.0f", .initial = kRightAngle});
  BET_FLOAT_COL(m_value15, 15, "%.2f");
}

// The angle is column 14 in a slab but 17 in a beam, so each EN branch needs its own override.
void CBTMinArmDekEURec::SetLinkAngle() { StoreFloat(kRightAngle, 14); }

// No stirrup diameter is taken, as none of the slab rules used here reads one.
void CBTMinArmDekEURec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* base, CBetongTverr* section,
                                       int tensionFaces) {
  CBMatEuroRec* material = BetEuroMaterialOf(base);
  if (!geometry || !material || !section) return;
  TakeBottomDiameter(section);
  TakeTopDiameter(section);
  SetLinkAngle();
  const float d = section->GetFaceEffectiveDepth(tensionFaces == 2 ? 0 : 1);
  const float z = section->GetLayerDistance();
  CMinEUStrekkDekke tension;
  tension.Compute(geometry, material, d);
  CMinEUFordelDekke spacing;
  spacing.Compute(geometry, material);
  CMinEUSkjaerDekke shear;
  shear.Compute(geometry, material, d, z, m_alpha);
  // A face that can be in tension needs the whole minimum of EN 9.2.1.1 /
  // 9.3.1.1: the top alone (2, as over a column) or both faces (moments of
  // both signs, or none known); a bottom that is never in tension keeps half.
  float bottom = tension.m_asMin, top = tension.m_asMin;
  float bottomLimit = spacing.m_mainWith, topLimit = spacing.m_mainWith;
  if (tensionFaces == 2) {
    // The halved area and the wider class of spacing limit go together: the bottom is then treated
    // as a face away from the moment.
    bottom = tension.m_asMin / 2.0f;
    bottomLimit = spacing.m_mainWithout;
  } else if (tensionFaces == 1) {
    bottom = tension.m_asMin;
    top = 0.0f;
    // The limit has to be cleared along with the area. No area gives a spacing of 1e10, so an
    // uncleared limit would win the minimum below and ask for top bars; with both at 0, column 7
    // becomes 0 and GetMinimumArea drops the spacing term.
    topLimit = 0.0f;
  }
  StoreFloat(bottom, 0);
  // For 300 mm²/m and 12 mm bars the area allows 377 mm; a limit of 250 mm wins and is stored.
  // GetMinimumArea then answers 452.1 rather than 299.7, because bars at 250 mm give 452.4 mm²/m.
  StoreFloat(std::min(bottomLimit, GetBarSpacingForArea(bottom, m_phiBottom)), 6);
  StoreFloat(top, 2);
  StoreFloat(std::min(topLimit, GetBarSpacingForArea(top, m_phiTop)), 7);
  StoreFloat(tension.m_asMin, 5);
  StoreFloat(tension.m_asMax, 4);
  StoreFloat(spacing.m_mainWith, 8);
  StoreFloat(spacing.m_mainWithout, 9);
  StoreFloat(spacing.m_secondaryWith, 10);
  StoreFloat(spacing.m_secondaryWithout, 11);
  // For a slab thinner than 200 mm both shear columns receive FLT_MAX, so a reader must treat that
  // value as a marker and not as an area.
  StoreFloat(shear.m_aswMin, 12);
  StoreFloat(shear.m_linksShare, 13);
}

// ---------------------------------------------------------------------------
// CEnkMinRec

TVX_IMPLEMENT_SERIAL(CEnkMinRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {
// An entry without a span, a position or a value to name stores "none" there
// (a rule of the whole beam): the input check of the next run lets it pass.
const struct RequirementsTakeNone {
  // Runs during static initialisation, so no caller has to register the columns. The requirement
  // column is not registered, as an entry without its text id would say nothing.
  RequirementsTakeNone() {
    for (int column : {CEnkMinRec::colSpan, CEnkMinRec::colPosition, CEnkMinRec::colValue})
      TvxRegisterUnsetForNone(RUNTIME_CLASS(CEnkMinRec), column);
  }
} kRequirementsTakeNone;
}  // namespace

void CEnkMinRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddIntCol(dx, &m_span, colSpan, {});
  AddFloatCol(dx, &m_position, colPosition, {});
  AddIntCol(dx, &m_requirement, colRequirement, {});
  AddFloatCol(dx, &m_value, colValue, {});
  // The columns above are added with empty formats, which stay that way when the record has no run
  // record.
  if (CTekKjoringRec* run = TekGetRunRecord(this)) run->SetColumnFormats(dx, kRecordType);
}
