/*
 * Prepares the slab sections of the footing members for the concrete checks. GeoPlaceSlabSection
 * replaces a member's sections with one that carries the given geometry and bars, so it has to
 * come before any force is stored on that section. The other functions fill a combination's record
 * with its extremes, rebuild the member's load rows, compute minimum reinforcement and look up a
 * part's geometry by name. Missing input is reported as false or null.
 */
#include "programs/footings/calculation/footing_sections.h"

#include "engine/concrete/min_results.h"
#include "engine/concrete/section.h"
#include "programs/footings/calculation/section_forces.h"
#include "programs/footings/model/footing_members.h"

namespace {
// One layer of the bars in a provided list of the section; true without bars.
bool AddLayer(CTvxRecordList* provided, const GeoSectionBars& bars) {
  // No bars is a valid case, not a failure, so a part without top bars still gets its section.
  if (!provided || !(bars.diameter > 0) || !(bars.spacing > 0)) return true;
  CTvxRecord* layer = CTvxRecordList::GetAt(provided->Append(nullptr, 0, nullptr));
  if (!layer) return false;
  layer->StoreFloat(bars.diameter, CBTArmSTvxRec::colDiameter);
  // The record wants the distance to the bar's edge, not its centre: a centre at 56 mm and a
  // diameter of 12 mm give 50 mm.
  layer->StoreFloat(bars.centre - bars.diameter / 2, CBTArmSTvxRec::colEdgeDistance);
  layer->StoreFloat(bars.spacing, CBTArmSTvxRec::colSpacing);
  return true;
}
}  // namespace

CBDekkeTverr* GeoPlaceSlabSection(CStavTvxElem* member, float x, CTGeomTvxRec* geometry, const GeoSectionBars& bars,
                                  const GeoSectionBars& top) {
  CTvxRecordList* sections = member ? member->GetSections() : nullptr;
  if (!sections || !geometry) return nullptr;
  // Happens before the new section exists, so a failure further down does not bring the old
  // sections back.
  sections->RemoveAll(0, nullptr);
  auto* placed = DynamicDowncast<CBDekkeTverr>(CTvxRecordList::GetAt(sections->Append(new CBDekkeTverr, 0, nullptr)));
  if (!placed) return nullptr;
  placed->StoreFloat(x, CTvxTverrElem::colX);
  placed->StorePtr(geometry, CTvxTverrElem::colGeometry);
  if (!AddLayer(placed->GetList(BET_LIST_PROVIDED_BOTTOM), bars) ||
      !AddLayer(placed->GetList(BET_LIST_PROVIDED_TOP), top))
    return nullptr;
  // The checks read the bars the part was given.
  placed->SelectReinforcementSet(BET_SET_PROVIDED);
  return placed;
}

bool GeoStoreSectionForce(CTvxTverrElem* section, const GeoSectionForce& f) {
  auto* r = section ? DynamicDowncast<CKombSnittGeoRec>(section->FindCombinationRecord(f.combination)) : nullptr;
  if (!r) return false;
  r->InitEnvelope();
  // Each extreme is written to every column that carries it, and the unused ones get 0, so no
  // value of an earlier calculation survives in columns 1 to 14.
  const std::pair<int, float> values[] = {{1, f.mMax}, {2, f.vMax},  {3, 0.0f},   {4, f.mMin}, {5, f.vMin},
                                          {6, 0.0f},   {7, f.vMax},  {8, f.vMax}, {9, f.vMin}, {10, f.vMin},
                                          {11, 0.0f},  {12, f.mMax}, {13, 0.0f},  {14, f.mMin}};
  for (const auto& [column, value] : values) r->StoreFloat(value, column);
  return true;
}

bool GeoMakeMemberRows(CStavTvxElem* member, const std::vector<CKombTvxRec*>& uls,
                       const std::vector<CKombTvxRec*>& sls) {
  CStatikkStavGeo* statics = GeoMemberStatics(member);
  if (!statics) return false;
  bool ok = statics->ClearUlsRows() && statics->ClearSlsRows();
  // Once a step fails, the short circuit skips the rest; rows already added stay in place.
  for (CKombTvxRec* c : uls) ok = ok && statics->AddUlsCombination(c);
  for (CKombTvxRec* c : sls) ok = ok && statics->AddSlsCombination(c);
  return ok;
}

// The result lands in the section's own minimum record, so a true return only says that the
// computation was run.
bool GeoComputeSectionMinimum(CBDekkeTverr* section, CBMatTvxRec* material, int tensionFaces) {
  CBTMinArmTvxRec* minimum = section ? section->GetMinimumRecord() : nullptr;
  if (!minimum || !material) return false;
  minimum->ComputeMinimum(section->GetGeometry(), material, section, tensionFaces);
  return true;
}

CTGeomTvxRec* GeoPartGeometry(CTvxRecordList* geometries, const std::string& name) {
  CTGeomTvxRec* geometry = nullptr;
  for (CTGeomTvxRec* g : TvxRecordsOf<CTGeomTvxRec>(geometries))
    if (g->m_name == name) geometry = g;
  return geometry;
}
