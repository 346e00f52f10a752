#include "programs/sectlab/model/capacity_rows.h"

#include "engine/statics/elements.h"
#include "framework/graphics/report_writer.h"
#include "programs/sectlab/model/root_record.h"

TVX_IMPLEMENT_SERIAL(CTTorEuroBDSnittRec, CTKapEuroBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapBDB1SnittRec, CTTorEuroBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapBDB1SnittList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CTTorBDB1SnittInfo, CTvxSpreadInfo)

void CTTorEuroBDSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  CTKapEuroBDSnittRec::DescribeColumns(dx);
  AddPtrCol(dx, &m_torsionResult, colTorsionResult, 0);
  AddFloatCol(dx, &m_torsion, colTorsion, {});
  TekAskColumnFormats(this, dx, kTorsionRecordType);
}

// A new row makes its torsion result after the capacity result of the base;
// a section without list 277 leaves the pointer empty.
void CTTorEuroBDSnittRec::OnUpdate(bool restoring) {
  CTKapEuroBDSnittRec::OnUpdate(restoring);
  if (!restoring) BetRowLink::CreateResult(this, BET_LIST_TORSION_RESULTS, colTorsionResult);
}

void CTTorEuroBDSnittRec::OnDetach(bool closing) {
  BetRowLink::RemoveResult(this, closing, colTorsionResult);
  CTKapEuroBDSnittRec::OnDetach(closing);
}

CTvxRecord* CTTorEuroBDSnittRec::ResolvePointer(int column, int storedIndex) {
  if (column == colTorsionResult) return BetRowLink::ResolveResult(this, BET_LIST_TORSION_RESULTS, storedIndex);
  return CTKapEuroBDSnittRec::ResolvePointer(column, storedIndex);
}

CTvxRecord* CTKapBDB1SnittList::CreateRecord(int, int) { return new CTKapBDB1SnittRec; }

// The rows show in the tree numbered, whatever they hold.
CTvxTreeNodeLink* CTKapBDB1SnittList::CreateTreeNode(CTvxChangeView* view) {
  if (CTvxTreeNodeLink* node = TvxCreateTreeNodeOfClass("CHvnSnittNode")) return node;
  return CTvxRecordList::CreateTreeNode(view);
}

void CTTorBDB1SnittInfo::Attach(CKolmiru1TvxRec* root) {
  CTvxSpreadInfo::AttachSource(root);
  CTvxRecordList* rows = root ? root->GetCapacitySections() : nullptr;
  CTvxRecordList* results = root ? root->GetSectionList(BET_LIST_TORSION_RESULTS) : nullptr;
  if (!rows || !results) return;
  SetMainSource(rows);
  SetColumn(0, CTTorEuroBDSnittRec::colTorsion);
  for (int column = BET_TOR_CRUSHING; column <= BET_TOR_LINK_UTILISATION; ++column)
    SetColumn(column, CTTorEuroBDSnittRec::colTorsionResult, column, results);
}

void CTKapBDB1SnittList::PrintTorsionTable(CHvnPrintFile& file) {
  // Without a torsion check (its result bit, 0x10) every result column is
  // blank: the report leaves the table out rather than print it empty.
  constexpr int kTorsionBit = 0x10;
  if (!(CTvxRecordList::GetCalcState() & kTorsionBit) || GetCount() == 0) return;
  CTTorBDB1SnittInfo info;
  info.Attach(CKolmiru1TvxRec::FromObject(file.GetPageLayout()));
  if (!info.GetRowSource()) return;
  file.NewLines(1);
  const int table = file.AddTable(&info, 1408, 0, 1313, 0, 0, 3);
  // Explanation, symbol and unit of each view column (0: none).
  static constexpr UINT kTexts[CTTorBDB1SnittInfo::kViewColumns][3] = {
      {1412, 1414, 0},    {1416, 1418, 0},    {1420, 1422, 1423}, {1424, 1426, 1427},
      {1428, 1430, 1431}, {1432, 1434, 1435}, {1436, 1438, 1439}, {1440, 1442, 1443},
      {1444, 1446, 1447}, {1356, 1358, 1359}, {1448, 1450, 1451}, {1348, 1350, 0}};
  for (int column = 0; column < CTTorBDB1SnittInfo::kViewColumns; ++column)
    file.AddTableColumn(table, column, kTexts[column][0], kTexts[column][1], kTexts[column][2], 0, 0, 0, 0);
  file.WriteTables();
}
