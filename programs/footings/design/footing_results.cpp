/*
 * Describes the columns of the concrete result records, giving each its number format, its flags
 * and the calculation state it belongs to, and connects the punching summaries to their grid.
 * Column 0 of the capacity and crack results is text held in its own string, so their loops over
 * the float values start at 1 and the first float stays unused.
 */
#include "programs/footings/design/footing_results.h"

#include "framework/records/document.h"
#include "programs/footings/analysis/loads/load_cases.h"
#include "programs/footings/design/footings_root.h"

TVX_IMPLEMENT_SERIAL(CFundGjennomGeoList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGeoKapBDResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGeoRissBDResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmSkGeoRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CBTArmSkGeoInfo, CTvxSpreadInfo)

int CFundGjennomGeoList::GetViewCalcState(CObject*) {
  // Without a document the summaries count as not calculated.
  CTvxDocument* doc = GetDocument();
  return doc && (doc->GetCalcState() & FOOTING_STATE_PUNCHING) ? 1 : 0;
}

void CGeoKapBDResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  constexpr WORD kMask = FOOTING_STATE_CAPACITY;
  AddStringCol(dx, &m_part, colPart, 0, kMask, "");
  for (int c = 1; c < kColumns; ++c) {
    const bool negated = c == 2 || c == 3 || c == 7 || c == 8;
    const bool ratio = c == 4 || c == 9 || c == 15 || c == 16;
    // Distance and shear bars (1, 14) show no decimals; moments, shears and capacities (2, 3, 7,
    // 8, 12, 13, 17-19) one; strains and utilisations two.
    const char* format = c == 1 || c == 14 ? "%.0f" : (negated || c >= 12) && !ratio && c != 15 && c != 16 ? "%.1f" : "%.2f";
    AddFloatCol(dx, &m_values[c], c,
                {.flags = static_cast<WORD>((negated ? TVX_CF_NEGATED : 0) | (ratio ? TVX_CF_RATIO : 0)),
                 .mask = kMask, .format = format});
  }
}

void CGeoRissBDResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  constexpr WORD kMask = FOOTING_STATE_CRACK;
  AddStringCol(dx, &m_part, colPart, 0, kMask, "");
  // Indexed by column number, with entry 0 only a placeholder. A column added without a format
  // here would leave a null pointer.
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
  // Asked for once the six columns exist, under the punching list's id.
  TekAskColumnFormats(this, dx, GEO_LIST_PUNCHING);
}

void CBTArmSkGeoInfo::AttachSource(CTvxDataSource* source) {
  auto* root = dynamic_cast<CTvxRarovaKjor*>(source);
  // Read before the base call, because the column layout is set up on the first attachment only.
  // Later calls merely exchange the list, which becomes null when the source is of another class.
  const bool first = !HasColumns();
  if (first) CTvxSpreadInfo::AttachSource(source);
  SetMainSource(root ? root->GetPunchingList() : nullptr);
  if (!first) return;
  for (int i = 0; i <= 28; ++i) SetColumn(i, i + 1);
  // Record column 30 is skipped, which is why this one stands outside the loop.
  SetColumn(29, 31);
}
