/*
 * Binds the calculation options to the dialogs that show them and loads them from files of
 * different versions. CRarovaBerInfo finds the root's option record and maps its columns one to
 * one. On loading, CRarovaBerRec judges the file version, leaves out columns that version lacked,
 * and last derives the mode.
 */
#include "programs/footings/model/calc_options.h"

#include "framework/records/record_list.h"
#include "platform/core/archive.h"
#include "programs/footings/model/geo_host.h"
#include "programs/footings/model/geo_list_ids.h"

TVX_IMPLEMENT_SERIAL(CRarovaBerRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CRarovaBerInfo, CTvxSpreadInfo)

void CRarovaBerInfo::AttachSource(CTvxDataSource* root) {
  auto* record = DynamicDowncast<CTvxRecord>(root);
  CTvxRecordList** slot = record ? record->GetListSlot(GEO_LIST_CALC_OPTIONS) : nullptr;
  CTvxRecord* options = slot && *slot && (*slot)->GetCount() > 0 ? (*slot)->GetRecord(0) : nullptr;
  CTvxSpreadInfo::AttachSource(root);
  // Without an option record the descriptor stays attached to the root but maps no columns here.
  if (!options) return;
  SetMainSource(options);
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colMode; ++c) SetColumn(c, c);
}

void CRarovaBerRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, TVX_IF_KEEPS_CALC_STATE);
  // The column number is also the index into m_options, so the seven switches must keep columns 0
  // to 6.
  for (int c = colStability; c <= colPunching; ++c) AddBoolCol(dx, &m_options[c], c, TVX_CF_DEFAULT, 0, 1);
  AddIntCol(dx, &m_mode, colMode, {.flags = TVX_CF_DEFAULT, .format = "%i", .initial = GEO_MODE_DESIGN});
}

bool CRarovaBerRec::IsLoadableVersion(DWORD& loadFlags) {
  const bool loadable = CTvxRecord::IsLoadableVersion(loadFlags);
  const int version = GetFileVersion();
  if (version < kNewOptionsVersion) {
    loadFlags |= 0x2;
    return loadable;
  }
  if (version > FOOTINGS_DATA_VERSION) return false;
  return loadable;
}

bool CRarovaBerRec::IsColumnStored(int column) {
  // From a version 550 file bearing and crack are not read; from a 510 file the mode is not
  // either.
  const int version = GetFileVersion();
  if (column == colMode && version < kModeVersion) return false;
  if ((column == colBearing || column == colCrack) && version < kNewOptionsVersion) return false;
  return CTvxRecord::IsColumnStored(column);
}

void CRarovaBerRec::Serialize(CArchive& ar) {
  CTvxRecord::Serialize(ar);
  // Files before the mode column kept only the design choice.
  if (!ar.IsStoring() && GetFileVersion() < kModeVersion)
    m_mode = m_options[colDesign] ? GEO_MODE_DESIGN : GEO_MODE_CHECK;
}
