/*
 * Ties each result record to its load case or combination through pointer column 0.
 * DescribeColumns registers the pointer, and ResolvePointer turns the stored index back into a
 * record by looking in a list of the root record; which list is fixed by the constructor and is
 * not among the columns described here. The span displacement summary also adapts to files older
 * than its column 0.
 */
#include "engine/statics/results.h"

#include "framework/records/document.h"

TVX_IMPLEMENT_SERIAL(CTekResultRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTLastSnittRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKombSnittRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTExtrBDSnittRec, CTKombSnittRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CFeltKreftTvxRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxEndKreftRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTvxStivhetRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKSnittDelRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGenForskyRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CGenForskyFeltRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnutLForskyRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnutKForskyRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKnutExtForskyRec, CKnutKForskyRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTKapSnittRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CTRisSnittRec, CTekResultRec, VERSIONABLE_SCHEMA | 510)

CTvxRecord* TekResolveInRootList(CTvxRecord* record, int listId, int index) {
  // Each failed lookup ends in null, including one made while the root is being destroyed. A list
  // of three records accepts indexes 0 to 2.
  if (!record || index < 0) return nullptr;
  CTvxRecord* root = record->GetRootRecord();
  if (!root || root->IsBeingDestroyed()) return nullptr;
  CTvxRecordList* list = *root->GetListSlot(listId);
  if (!list || index >= list->GetCount()) return nullptr;
  return list->GetRecord(index);
}

void CTekResultRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  AddPtrCol(dx, &m_owner, 0, 0);
}

CTvxRecord* CTekResultRec::ResolvePointer(int column, int storedIndex) {
  if (column == 0) return TekResolveInRootList(this, m_nOwnerListId, storedIndex);
  return CTvxRecord::ResolvePointer(column, storedIndex);
}

void CTKombSnittRec::DescribeColumns(CTvxDataExchange& dx) {
  // The base goes first and takes column 0, so subclasses must number their own columns from 2.
  CTekResultRec::DescribeColumns(dx);
  AddIntCol(dx, &m_value1, 1, {});
}

int CTKombSnittRec::ResetIf(int flag) {
  // Reset is virtual, so the subclass's own clearing runs here.
  if (flag) Reset();
  return 1;
}

// The base is asked first so that its load flags are set in every case. A file of version 610 gets
// flag 0x2 and the base's answer; from 611 on, the version must also not exceed the program's own
// data version.
bool CGenForskyFeltRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTekResultRec::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version < kPointerVersion) {
    loadFlags |= 0x2;  // column 0 may be absent
    return loadable;
  }
  // A record from a newer program may carry columns this one cannot read.
  if (version > TvxDocumentApp().GetDataVersion()) return false;
  return loadable;
}

bool CGenForskyFeltRec::IsColumnStored(int column) {
  // Uses the same version limit as IsLoadableVersion; the two must change together, or column 0
  // would be expected in files flagged as lacking it.
  if (column == 0 && GetFileVersion() < kPointerVersion) return false;
  return CTekResultRec::IsColumnStored(column);
}
