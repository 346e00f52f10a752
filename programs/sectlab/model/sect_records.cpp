/*
 * Binds the calculation choices and the report switches to numbered columns and settles how files
 * of earlier versions are read into them. The version gate decides whether and by which route a
 * record is read, and IsColumnStored rules out columns the file lacks. m_bModeMissing carries a
 * missing mode column from that query to Serialize, which derives the mode once the base class has
 * read the rest.
 */
#include "programs/sectlab/model/sect_records.h"

#include "engine/statics/elements.h"
#include "engine/statics/run_record.h"
#include "platform/core/archive.h"
#include "framework/records/document.h"
#include "framework/records/record_archive.h"
#include "programs/sectlab/model/sect_ids.h"

TVX_IMPLEMENT_SERIAL(CBetBerRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBetUtsRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinMangelB1Liste, CTvxRecordList, VERSIONABLE_SCHEMA | 510)

namespace {
// Files up to version 616 are read column by column; later ones only up to
// the program's own version.
bool SectGateByColumns(CTvxRecord* record, bool loadable, DWORD& loadFlags) {
  const int version = record->GetFileVersion();
  // The flag is added to those the base class set, because its verdict is worked out before this
  // body runs. A false verdict is still returned unchanged.
  if (version <= SECT_VERSION_PER_COLUMN) {
    loadFlags |= TVX_LOAD_COLUMN_STORED;
    return loadable;
  }
  return version <= TvxDocumentApp().GetDataVersion() && loadable;
}
}  // namespace

// ---------------------------------------------------------------------------
// CBetBerRec

void CBetBerRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, 2);
  for (int c = colMinimum; c <= colStiffness; ++c) AddBoolCol(dx, &m_checks[c], c, TVX_CF_DEFAULT, 0, 1);
  AddIntCol(dx, &m_mode, colMode, {.flags = TVX_CF_DEFAULT, .format = "%i", .initial = 0});
}

void CBetBerRec::Serialize(CArchive& ar) {
  CTvxRecord::Serialize(ar);
  if (ar.IsLoading() && m_bModeMissing) {
    // Needs the design check already read, hence after the base call: a check of 1 gives mode 0, a
    // check of 0 gives mode 1.
    m_mode = m_checks[colDesign] ? 0 : 1;
    // Cleared so that a later load into the same record keeps a mode it does read.
    m_bModeMissing = false;
  }
}

bool CBetBerRec::IsLoadableVersion(DWORD& loadFlags) {
  return SectGateByColumns(this, CTvxRecord::IsLoadableVersion(loadFlags), loadFlags);
}

bool CBetBerRec::IsColumnStored(int column) {
  if (column == colMode && GetFileVersion() < SECT_VERSION_CHOICE_MODE) {
    m_bModeMissing = true;
    return false;
  }
  return CTvxRecord::IsColumnStored(column);
}

void CBetBerRec::ResetChecksForModel(int model) {
  // Checks are cleared here but not set: after a change from beam to slab and back, torsion stays
  // 0.
  if (!SectIsBeam(model)) m_checks[colTorsion] = 0;
  if (!SectIsColumn(model)) m_checks[colNMDiagram] = m_checks[colStiffness] = 0;
}

// ---------------------------------------------------------------------------
// CBetUtsRec

void CBetUtsRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  SetInfoFlags(dx, 2);
  for (int c = 0; c < kColumns; ++c) AddBoolCol(dx, &m_parts[c], c, TVX_CF_DEFAULT, 0, 1);
}

bool CBetUtsRec::IsLoadableVersion(DWORD& loadFlags) {
  return SectGateByColumns(this, CTvxRecord::IsLoadableVersion(loadFlags), loadFlags);
}

bool CBetUtsRec::IsColumnStored(int column) {
  const int version = GetFileVersion();
  if (column == colGraphicReinforcement && version < SECT_VERSION_CHOICE_MODE) return false;
  if (column == colRequirements && version < SECT_VERSION_REQUIREMENTS) return false;
  return CTvxRecord::IsColumnStored(column);
}
