/*
 * Picks the governing row of a column section into one result record and binds three result tables
 * to lists held by the root record. FillFromRows writes through the Store calls into the columns
 * that DescribeColumns lays out. Each AttachSource runs the base attach and maps the columns only
 * while its descriptor has none, but it looks up its list and sets it as main source on every
 * call.
 */
#include "programs/footings/model/result_infos.h"

#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/footings_root.h"

TVX_IMPLEMENT_SERIAL(CGeoKapSResult, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CGeoKapBDResultInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGeoRisBDResultInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CGeoKapSResultInfo, CTvxSpreadInfo)

void CGeoKapSResult::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  constexpr WORD kMask = FOOTING_STATE_CAPACITY | FOOTING_STATE_COLUMN;
  AddStringCol(dx, &m_direction, colDirection, 0, kMask, "");
  // m_values is indexed by column number, so element 0 stays unused: column 0 is the string
  // described above.
  for (int c = 1; c < kColumns; ++c)
    AddFloatCol(dx, &m_values[c], c,
                {.flags = static_cast<WORD>(c == colUtil ? TVX_CF_RATIO : 0),
                 .mask = kMask,
                 .format = c == colPosition ? "%.0f"
                           : c == colUtil   ? "%.2f"
                                            : "%.1f"});
}

bool CGeoKapSResult::FillFromRows(const std::string& direction, float position, const std::vector<GeoColumnRow>& rows,
                                  float offset) {
  StoreString(direction, colDirection);
  StoreFloat(position + offset, colPosition);
  const GeoColumnRow* governing = nullptr;
  // Starting below zero lets a row with utilisation 0 govern. The strict comparison keeps the
  // earlier of equal rows: 0.80, 0.95, 0.95 gives the second row.
  float largest = -1.0f;
  for (const GeoColumnRow& row : rows)
    if (row.utilisation > largest) {
      largest = row.utilisation;
      governing = &row;
    }
  if (!governing) {
    StoreFloat(offset, colMomentG);
    StoreFloat(-1.0f, colUtil);
    return true;
  }
  const std::pair<int, float> values[] = {{colMomentG, governing->mEdG},    {colNormalG, governing->nEdG},
                                          {colMomentQ, governing->mEdQ},    {colNormalQ, governing->nEdQ},
                                          {colMomentE, governing->me},      {colMomentT, governing->mt},
                                          {colUtil, governing->utilisation}};
  for (const auto& [column, value] : values) StoreFloat(value, column);
  return true;
}

namespace {
// Binds the descriptor to the root's list; the view columns are the record's.
void AttachResults(CTvxSpreadInfo& info, CTvxRecordList* rows, int columns, bool first) {
  // Set on every call, also to null when the source is not the root, so the view does not keep an
  // earlier root's list.
  info.SetMainSource(rows);
  if (!first) return;
  for (int c = 0; c < columns; ++c) info.SetColumn(c, c);
}
CTvxRarovaKjor* RootOf(CTvxDataSource* source) { return dynamic_cast<CTvxRarovaKjor*>(source); }
}  // namespace

void CGeoKapBDResultInfo::AttachSource(CTvxDataSource* source) {
  // Read before the base attach and reused below, so both setup steps follow the same answer even
  // if the base call adds columns.
  const bool first = !HasColumns();
  if (first) CTvxSpreadInfo::AttachSource(source);
  CTvxRarovaKjor* root = RootOf(source);
  AttachResults(*this, root ? root->GetConcreteResultList(GEO_COMBINATION_STR) : nullptr, 20, first);
}

void CGeoRisBDResultInfo::AttachSource(CTvxDataSource* source) {
  const bool first = !HasColumns();
  if (first) CTvxSpreadInfo::AttachSource(source);
  CTvxRarovaKjor* root = RootOf(source);
  AttachResults(*this, root ? root->GetConcreteResultList(GEO_COMBINATION_SLS) : nullptr, 16, first);
}

void CGeoKapSResultInfo::AttachSource(CTvxDataSource* source) {
  const bool first = !HasColumns();
  if (first) CTvxSpreadInfo::AttachSource(source);
  CTvxRarovaKjor* root = RootOf(source);
  AttachResults(*this, root ? root->GetColumnResultList() : nullptr, CGeoKapSResult::kColumns, first);
}
