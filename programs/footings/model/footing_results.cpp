/*
 * Describes the result columns of footing sections and fills the crack results. StoreLimits writes
 * the limits that depend on material and thickness, while StoreIfGoverning is called once per
 * candidate moment and keeps the worst, with the running maximum held by the caller. Each group of
 * results carries its own state bit as column mask, so capacity, crack and punching results are
 * tied to their own part of the calculation.
 */
#include "programs/footings/model/footing_results.h"

#include "framework/records/document.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/footings_root.h"

#include <cmath>

#include "engine/concrete/section_checks.h"
#include "programs/footings/calculation/footing_design_math.h"
#include "programs/footings/model/footing_material.h"

TVX_IMPLEMENT_SERIAL(CFundGjennomGeoList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGeoKapBDResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGeoRissBDResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmSkGeoRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CBTArmSkGeoInfo, CTvxSpreadInfo)

int CFundGjennomGeoList::GetViewCalcState(CObject*) {
  CTvxDocument* doc = GetDocument();
  return doc && (doc->GetCalcState() & FOOTING_STATE_PUNCHING) ? 1 : 0;
}

void CGeoKapBDResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  constexpr WORD kMask = FOOTING_STATE_CAPACITY;
  AddStringCol(dx, &m_part, colPart, 0, kMask, "");
  for (int c = 1; c < kColumns; ++c) {
    // Columns 2, 3, 7 and 8 are the moments and their capacities, flagged as negated; 4, 9, 15 and
    // 16 are utilisations. Distance and shear bars show no decimals, moments and shear forces one,
    // and utilisations and strains two.
    const bool negated = c == 2 || c == 3 || c == 7 || c == 8;
    const bool ratio = c == 4 || c == 9 || c == 15 || c == 16;
    const char* format = c == 1 || c == 14                                      ? "%.0f"
                         : (negated || c >= 12) && !ratio && c != 15 && c != 16 ? "%.1f"
                                                                                : "%.2f";
    AddFloatCol(dx, &m_values[c], c,
                {.flags = static_cast<WORD>((negated ? TVX_CF_NEGATED : 0) | (ratio ? TVX_CF_RATIO : 0)),
                 .mask = kMask,
                 .format = format});
  }
}

void CGeoRissBDResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  constexpr WORD kMask = FOOTING_STATE_CRACK;
  AddStringCol(dx, &m_part, colPart, 0, kMask, "");
  // Indexed by column number, so the empty first entry stands for the part's name. A new column
  // needs its format at the same place here.
  static const char* const kFormats[kColumns] = {"",     "%.0f", "%.1f", "%.1f", "%.0f", "%.2f", "%.2f", "%.2f",
                                                 "%.2f", "%.2f", "%.2f", "%.0f", "%.0f", "%.1f", "%.1f", "%.0f"};
  for (int c = 1; c < kColumns; ++c) {
    const WORD flags = static_cast<WORD>((c == 2 || c == 3 ? TVX_CF_NEGATED : 0) | (c == 6 ? TVX_CF_RATIO : 0));
    AddFloatCol(dx, &m_values[c], c, {.flags = flags, .mask = kMask, .format = kFormats[c]});
  }
}

void CBTArmSkGeoRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  for (int c = 0; c < 6; ++c) AddFloatCol(dx, &m_values[c], c, {.format = "%.2f"});
  TekAskColumnFormats(this, dx, GEO_LIST_PUNCHING);
}

void CBTArmSkGeoInfo::AttachSource(CTvxDataSource* source) {
  auto* root = dynamic_cast<CTvxRarovaKjor*>(source);
  const bool first = !HasColumns();
  if (first) CTvxSpreadInfo::AttachSource(source);
  // Set on each attach so that the grid follows the new root; the column layout below is made
  // once.
  SetMainSource(root ? root->GetPunchingList() : nullptr);
  if (!first) return;
  for (int i = 0; i <= 28; ++i) SetColumn(i, i + 1);
  SetColumn(29, 31);
}

void CGeoRissBDResult::StoreLimits(CBMatGeotRec& material, double h) {
  // Half the thickness is the tension zone of a metre strip. Example: h 300, size factor 1, fctm
  // 2.9 and fyk 500 give 0.4 * 2.9 * 1000 * 150 / 500 = 348 mm2 per metre.
  const double asMin = 0.4 * BetCrackSizeFactor(float(h)) * material.m_fctm * 1000 * h / 2 / material.m_fyk;
  StoreFloat(float(0.8 * material.m_fyk), colSteelLimit);
  StoreFloat(float(-0.6 * material.m_fck), colConcreteLimit);
  StoreFloat(float(asMin), colMinimumArea);
}

void CGeoRissBDResult::StoreIfGoverning(CBMatGeotRec& material, double moment, double shownMoment, const Strip& strip,
                                        double wmax, double& governing) {
  // Typical concrete and steel moduli step in when the material has none, which keeps the
  // divisions below defined; their ratio is then about 6.45.
  const double ecm = material.m_ecm > 0 ? material.m_ecm : 31000.0;
  const double es = material.m_es > 0 ? material.m_es : 200000.0;
  const GeoCrackedSection cs = GeoCrackedElastic(moment, strip.area, strip.d, es / ecm);
  // Without a compression zone there is no cracked section to check. The negated test also turns
  // away a NaN.
  if (!(cs.x > 0)) return;
  BetCrackInput in;
  in.h = float(strip.h);
  in.ec = float(cs.sigmaC / ecm);
  // Extends the steel strain in a straight line from the bars to the tension face. With h 300, d
  // 250 and x 50 the factor is 250 / 200 = 1.25.
  in.et = float(cs.sigmaS / es * (strip.h - cs.x) / (strip.d - cs.x));
  in.sigmaS = float(cs.sigmaS);
  in.c = float(strip.cover);
  in.s = float(strip.spacing);
  in.phi = float(strip.diameter);
  in.as = float(strip.area);
  in.d = float(strip.d);
  in.b = 1000;
  const BetCrackResult w = BetCrackWidth(material, in);
  // `wmax` must be positive. On a tie the earlier moment stays, and the stored values all belong
  // to one and the same moment.
  const double use = w.wk / wmax;
  if (use <= governing) return;
  governing = use;
  const std::pair<int, double> values[] = {{colMomentLong, shownMoment},
                                           {colSpacing, w.srMax},
                                           {colWidth, w.wk},
                                           {colUtil, use},
                                           {colConcreteStrain, in.ec * 1000},
                                           {colSteelStrain, cs.sigmaS / es * 1000},
                                           {colSteelStress, cs.sigmaS},
                                           {colConcreteStress, cs.sigmaC}};
  for (const auto& [column, value] : values) StoreFloat(float(value), column);
}
