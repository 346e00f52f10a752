/*
 * Supplies the concrete beam's minimum-reinforcement records with bar diameters and shows their
 * values span by span. The section-level hooks go through SectionDiameter, which takes the first
 * layer entered at the section and falls back to the general reinforcement data; the
 * geometry-level stirrup record does likewise with the run's own bar lists. The layouts use the
 * run's spans as rows and find the record of a row through the geometry of the span's first
 * segment. That record is kept in a one-entry cache, dropped when a layout is attached or a list
 * changes.
 */
#include "programs/rcgirder/model/rcg_minimum.h"

#include "engine/concrete/geometry_beam.h"
#include "engine/concrete/material.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/concrete/section.h"
#include "engine/statics/beam_run_record.h"
#include "programs/rcgirder/model/rcg_ids.h"

TVX_IMPLEMENT_SERIAL(CMinArBjeKBRec, CMinArmBjeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArTBjeKBRec, CMinArmT_BjeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArDekKBRec, CMinArmDekEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CMinArBoyKBRec, CMinArmBoyEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmKBRec, CBTMinArmTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmDekkeKBRec, CBTMinArmDekEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmBjelkeKBRec, CBTMinArmBjelkeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTMinArmT_BjeKBRec, CBTMinArmT_BjeEURec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_DYNAMIC(CMinArKBInfo, CTvxSpreadInfo)
TVX_IMPLEMENT_DYNAMIC(CMinArBjeKBInfo, CMinArKBInfo)
TVX_IMPLEMENT_DYNAMIC(CMinArBoyKBInfo, CMinArKBInfo)
TVX_IMPLEMENT_DYNAMIC(CMinArDekKBInfo, CMinArKBInfo)

namespace {

// Pi/2: the link angles are stored in radians.
constexpr float kRightAngle = 1.5707963267948966f;

// The diameter of the first record of a list (column 0), or 0 when empty.
float FirstDiameter(CTvxRecordList* list) {
  // A null list counts as empty, so the result of a failed lookup can be passed straight in.
  CTvxRecord* first = list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
  return first ? first->GetFloat(0) : 0.0f;
}

// The section's list with this id, or null when there is no section or it has no slot for the id;
// the slot may itself hold null.
CTvxRecordList* SectionList(CBetongTverr* section, int listId) {
  CTvxRecordList** slot = section ? section->GetListSlot(listId) : nullptr;
  return slot ? *slot : nullptr;
}

// The first provided layer's diameter, else the general data's column.
float SectionDiameter(CBetongTverr* section, int listId, int generalColumn) {
  // Only a positive diameter counts as entered: a first layer with diameter 0 falls through to the
  // general data, even if later layers have one.
  const float entered = FirstDiameter(SectionList(section, listId));
  if (entered > 0.0f) return entered;
  CKGenArmTvxRec* general = section ? section->GetReinforcementData() : nullptr;
  return general ? general->GetFloat(generalColumn) : 0.0f;
}

}  // namespace

// No section is at hand at geometry level, so the run's bar lists are read instead. Each face
// falls back by itself: a first bottom bar of 16 and no top bars, with a general top diameter of
// 12, gives min(16, 12) = 12.
void CMinArBoyKBRec::SetDefaultCompressionBar() {
  CStatBjelkTvxRec* run = BeamGetRunRecord(this);
  CTvxRecord* general = nullptr;
  if (run)
    if (auto* material = DynamicDowncast<CBMatTvxRec>(run->GetMaterial())) general = material->GetReinforcementData();
  auto diameter = [&](int listId, int generalColumn) {
    const float entered = run ? FirstDiameter(run->GetModelList(listId)) : 0.0f;
    if (entered > 0.0f) return entered;
    return general ? general->GetFloat(generalColumn) : 0.0f;
  };
  const float bottom = diameter(RCG_LIST_BOTTOM_BARS, CKGenArmTvxRec::colBottomDiameter);
  const float top = diameter(RCG_LIST_TOP_BARS, CKGenArmTvxRec::colTopDiameter);
  // A face with neither bars nor general data yields 0, and the smaller value stored is then 0.
  StoreFloat(std::min(bottom, top), 7);
}

// The three section classes have different bases, so the same two overrides are written out for
// each of them.
#define RCG_FACE_HOOKS(Class)                                                                                 \
  void Class::TakeBottomDiameter(CBetongTverr* section) {                                                     \
    SetBottomDiameter(SectionDiameter(section, BET_LIST_PROVIDED_BOTTOM, CKGenArmTvxRec::colBottomDiameter)); \
  }                                                                                                           \
  void Class::TakeTopDiameter(CBetongTverr* section) {                                                        \
    SetTopDiameter(SectionDiameter(section, BET_LIST_PROVIDED_TOP, CKGenArmTvxRec::colTopDiameter));          \
  }

RCG_FACE_HOOKS(CBTMinArmDekkeKBRec)
RCG_FACE_HOOKS(CBTMinArmBjelkeKBRec)
RCG_FACE_HOOKS(CBTMinArmT_BjeKBRec)
#undef RCG_FACE_HOOKS

void CBTMinArmDekkeKBRec::SetLinkAngle() { StoreFloat(kRightAngle, 14); }
// The angle's column depends on the base class: 14 in the slab record, 17 in both beam records.
void CBTMinArmBjelkeKBRec::SetLinkAngle() { StoreFloat(kRightAngle, 17); }
void CBTMinArmT_BjeKBRec::SetLinkAngle() { StoreFloat(kRightAngle, 17); }

void CBTMinArmBjelkeKBRec::TakeStirrupDiameter(CBetongTverr* section) {
  SetStirrupDiameter(SectionDiameter(section, BET_LIST_PROVIDED_STIRRUPS, CKGenArmTvxRec::colStirrupDiameter));
}

void CBTMinArmT_BjeKBRec::TakeStirrupDiameter(CBetongTverr* section) {
  SetStirrupDiameter(SectionDiameter(section, BET_LIST_PROVIDED_STIRRUPS, CKGenArmTvxRec::colStirrupDiameter));
}

void CBTMinArmT_BjeKBRec::ComputeMinimum(CBetTGTvxRec* geometry, CBMatTvxRec* material, CBetongTverr* section,
                                         int tensionFaces) {
  CKGenArmTvxRec* general = section ? section->GetReinforcementData() : nullptr;
  float phi = 0;
  // The general data may be of a class without the flange columns, so the column is looked up
  // before it is read.
  if (general && general->GetColInfo(CKGenArmBjeTvxRec::colDesignFlange) &&
      general->GetInt(CKGenArmBjeTvxRec::colDesignFlange) != 0) {
    phi = FirstDiameter(SectionList(section, BET_LIST_PROVIDED_FLANGE));
    // No flange layer at this section: the general flange diameter applies.
    if (phi < 1e-19f) phi = general->GetFloat(CKGenArmBjeTvxRec::colFlangeDiameter);
  }
  // Stored even when 0, so that a diameter from an earlier calculation does not linger once the
  // flange option is off. It must be in place before the base calculation.
  SetFlangeDiameter(phi);
  CBTMinArmT_BjeEURec::ComputeMinimum(geometry, material, section, tensionFaces);
}

// ---------------------------------------------------------------------------
// Layouts

void CMinArKBInfo::AttachSource(CTvxDataSource* source) {
  CTvxSpreadInfo::AttachSource(source);
  auto* record = DynamicDowncast<CTvxRecord>(source);
  CStatBjelkTvxRec* run = record ? BeamGetRunRecord(record) : nullptr;
  if (!run) return;
  // The rows are the run's spans, whichever record of the document was attached.
  SetMainSource(run->GetSpans());
  // Slabs get 8 columns, beams and stirrups 6; GetSubRecord supplies the record behind them.
  const int columns = m_nKind == kindSlab ? 8 : 6;
  for (int column = 0; column < columns; ++column) SetColumn(column, -1, column);
  m_nCachedIndex = -1;
  m_pCachedSpan = m_pCachedRecord = nullptr;
}

void CMinArKBInfo::OnListChanged(CTvxRecordList* list, bool inserted) {
  // Cleared before the base class handles the change, so that nothing it does in response is
  // answered with the old record.
  m_nCachedIndex = -1;
  m_pCachedSpan = m_pCachedRecord = nullptr;
  CTvxSpreadInfo::OnListChanged(list, inserted);
}

// Goes from the span to its first segment, that segment's geometry and the first record of the
// minimum list; a missing link anywhere gives null. A span whose later segments have another
// geometry still shows the values of the first.
CTvxRecord* CMinArKBInfo::FindRecord(CTvxRecord* span) {
  auto* member = DynamicDowncast<CStavTvxElem>(span);
  CTvxRecordList* segments = member ? member->GetList(TEK_LIST_SEGMENTS) : nullptr;
  CTvxRecord* segment = segments && segments->GetCount() > 0 ? segments->GetRecord(0) : nullptr;
  auto* geometry = segment ? DynamicDowncast<CBetTGTvxRec>(segment->GetPtr(0)) : nullptr;
  if (!geometry) return nullptr;
  const int listId = m_nKind == kindStirrups ? BET_LIST_BEAM_MIN_STIRRUPS
                     : m_nKind == kindSlab   ? BET_LIST_SLAB_MIN
                                             : BET_LIST_BEAM_MIN_MAIN;
  CTvxRecordList* list = geometry->GetList(listId);
  return list && list->GetCount() > 0 ? list->GetRecord(0) : nullptr;
}

CTvxRecord* CMinArKBInfo::GetSubRecord(int viewColumn, CTvxRecord* rowRecord) {
  if (!rowRecord) return nullptr;
  // The cache answers only for the same span at the same place in the list.
  const int index = rowRecord->GetIndex();
  if (rowRecord != m_pCachedSpan || index != m_nCachedIndex) {
    // A null result is cached too, so a span without a minimum record is not searched again for
    // every column.
    m_pCachedRecord = FindRecord(rowRecord);
    m_pCachedSpan = rowRecord;
    m_nCachedIndex = index;
  }
  // The flange spacings exist only for T-beams.
  if (m_nKind == kindBeam && viewColumn >= 4 && !DynamicDowncast<CMinArmT_BjeEURec>(m_pCachedRecord)) return nullptr;
  // The T-beam test above leaves the cache as it is: columns 0 to 3 of the same row still get
  // their record.
  return m_pCachedRecord;
}
