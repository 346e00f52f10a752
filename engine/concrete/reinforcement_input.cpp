/*
 * Spreads bars and stirrups that are entered once for a stretch of a member over the sections of
 * that member. The column tables store the input fields, and a bar record takes its face and
 * flange flags from the list it stands in, so OnUpdate has to run before the bars are written.
 * WriteToSections then walks the owning member's sections and fills layer or stirrup records in
 * the provided lists of those within the stretch. Bars are appended as new layers, while stirrups
 * overwrite the one record a section has.
 */
#include "engine/concrete/reinforcement_input.h"

TVX_IMPLEMENT_SERIAL(CKLArmSTvxRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKLArmSTvxListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKLArmBTvxRec, CTvxElemData, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CKFlensTvxRec, CTvxRecord, VERSIONABLE_SCHEMA | 510)

namespace {

// A record without an owning member gives no sections, so the write loops do nothing and
// WriteToSections still returns 1.
std::vector<CTvxTverrElem*> SectionsOf(CStavTvxElem* member) {
  return member ? TvxRecordsOf<CTvxTverrElem>(member->GetSections()) : std::vector<CTvxTverrElem*>{};
}

CTvxRecordList* SectionList(CTvxTverrElem* section, int listId) { return *section->GetListSlot(listId); }

}  // namespace

// ---------------------------------------------------------------------------
// CKLArmSTvxRec

void CKLArmSTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddFloatCol(dx, &m_diameter, colDiameter, {});
  AddIntCol(dx, &m_count, colCount, {});
  AddFloatCol(dx, &m_edgeDistance, colEdgeDistance, {});
  AddFloatCol(dx, &m_spacing, colSpacing, {});
  AddFloatCol(dx, &m_start, colStart, {});
  AddFloatCol(dx, &m_end, colEnd, {});
  AddFloatCol(dx, &m_startFactor, colStartFactor, {});
  AddFloatCol(dx, &m_endFactor, colEndFactor, {});
}

void CKLArmSTvxRec::OnUpdate(bool restoring) {
  CTvxElemData::OnUpdate(restoring);
  // The flags are not columns of the record. Outside a CKLArmSTvxListe they keep the values they
  // had, at first 1 and 0.
  if (auto* list = DynamicDowncast<CKLArmSTvxListe>(GetParentList())) {
    m_face = list->GetFaceFlag();
    m_flange = list->GetFlangeFlag();
  }
}

int CKLArmSTvxRec::WriteToSections() {
  // Turns a distance into anchorage reserve: a diameter of 16 gives 80 * 16 = 1280, so a section
  // 640 from the bar end has half a unit.
  const float reserveUnit = kReserveDiameters * m_diameter;
  for (CTvxTverrElem* section : SectionsOf(GetMember())) {
    const float x = section->GetX();
    // Both ends count as inside the range.
    if (x > m_end || x < m_start) continue;
    // The flange flag is asked first, so the face flag has no say for flange bars.
    const int listId = m_flange ? BET_LIST_PROVIDED_FLANGE : m_face ? BET_LIST_PROVIDED_BOTTOM : BET_LIST_PROVIDED_TOP;
    CTvxRecordList* list = SectionList(section, listId);
    // Each call appends a layer without looking for an earlier one, so writing the same record
    // twice doubles its bars in the section.
    TvxPosition pos = list ? list->Append(nullptr, 0, nullptr) : nullptr;
    auto* layer = pos ? DynamicDowncast<CBTArmSTvxRec>(CTvxRecordList::GetAt(pos)) : nullptr;
    if (!layer) continue;
    layer->StoreFloat(m_diameter, CBTArmSTvxRec::colDiameter);
    layer->StoreInt(m_count, CBTArmSTvxRec::colCount);
    layer->StoreFloat(m_edgeDistance, CBTArmSTvxRec::colEdgeDistance);
    layer->StoreFloat(m_spacing, CBTArmSTvxRec::colSpacing);
    // The end with the smaller anchorage reserve governs.
    const float startReserve = reserveUnit > 0.0f ? m_startFactor + (x - m_start) / reserveUnit : m_startFactor;
    const float endReserve = reserveUnit > 0.0f ? m_endFactor + (m_end - x) / reserveUnit : m_endFactor;
    // Equal reserves go to the start. With diameter 16, a bar from 0 to 6000, both factors 0 and x
    // = 1000, the reserves are 0.78 and 3.91, so distance 1000 and the start factor are stored.
    const bool startGoverns = endReserve >= startReserve;
    layer->StoreFloat(startGoverns ? x - m_start : m_end - x, CBTArmSTvxRec::colEndDistance);
    layer->StoreFloat(startGoverns ? m_startFactor : m_endFactor, CBTArmSTvxRec::colEndFactor);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// CKLArmBTvxRec

void CKLArmBTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxElemData::DescribeColumns(dx);
  AddFloatCol(dx, &m_diameter, colDiameter, {});
  AddIntCol(dx, &m_legs, colLegs, {});
  AddFloatCol(dx, &m_cover, colCover, {});
  AddFloatCol(dx, &m_spacing, colSpacing, {});
  AddFloatCol(dx, &m_start, colStart, {});
  AddFloatCol(dx, &m_end, colEnd, {});
}

int CKLArmBTvxRec::WriteToSections() {
  for (CTvxTverrElem* section : SectionsOf(GetMember())) {
    const float x = section->GetX();
    if (x < m_start || x > m_end) continue;
    CTvxRecordList* list = SectionList(section, BET_LIST_PROVIDED_STIRRUPS);
    if (!list) continue;
    // A section without its stirrup record gets one rather than losing the input.
    if (list->GetCount() == 0) list->Append(nullptr, 0, nullptr);
    // Just the first record is used, so where two stirrup ranges overlap the one written last
    // stands.
    auto* stirrup = list->GetCount() > 0 ? DynamicDowncast<CBTArmBTvxRec>(list->GetRecord(0)) : nullptr;
    if (!stirrup) continue;
    stirrup->StoreFloat(m_diameter, CBTArmBTvxRec::colDiameter);
    stirrup->StoreInt(m_legs, CBTArmBTvxRec::colLegs);
    stirrup->StoreFloat(m_cover, CBTArmBTvxRec::colCover);
    stirrup->StoreFloat(m_spacing, CBTArmBTvxRec::colSpacing);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// CKFlensTvxRec

void CKFlensTvxRec::DescribeColumns(CTvxDataExchange& dx) {
  CTvxRecord::DescribeColumns(dx);
  // The loop index is both column number and place in m_values, so the order of the column enum is
  // the order of the array.
  for (int i = 0; i < 5; ++i) AddFloatCol(dx, &m_values[i], i, {});
}
