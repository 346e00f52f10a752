#include "programs/sectlab/model/capacity_rows.h"

#include "engine/statics/elements.h"

TVX_IMPLEMENT_SERIAL(CTTorEuroBDSnittRec, CTKapEuroBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapBDB1SnittRec, CTTorEuroBDSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapBDB1SnittList, CTvxRecordList, VERSIONABLE_SCHEMA | 510)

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
