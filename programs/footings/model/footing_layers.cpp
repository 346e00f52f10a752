/*
 * Finds, for a bar layer in a footing section, the geometry it lies in and the general
 * reinforcement record that feeds it. The path runs from the layer to its section, the section's
 * geometry, a bar list id and the problem's record for that list. Both layer classes pass their
 * overrides to the same free functions, so plate layers and ordinary ones follow the same rules.
 */
#include "programs/footings/model/footing_layers.h"

#include <algorithm>
#include <iterator>

#include "engine/concrete/rebar_lists.h"
#include "engine/concrete/reinforcement_data.h"
#include "engine/slabs/column_geometry.h"
#include "engine/statics/elements.h"
#include "programs/footings/calculation/footing_parts.h"
#include "programs/footings/model/problem.h"
#include "programs/footings/model/footing_kinds.h"
#include "programs/footings/model/footing_minimum.h"

TVX_IMPLEMENT_SERIAL(CBTArmSGeoRec, CBTArmSTvxRec, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBTArmSkjGeoRec, CBTArmSGjRec, VERSIONABLE_SCHEMA | 510)

namespace {
constexpr int kFaceLists[] = {BET_LIST_REQUIRED_BOTTOM, BET_LIST_REQUIRED_TOP, BET_LIST_PROVIDED_BOTTOM,
                              BET_LIST_PROVIDED_TOP};
}  // namespace

CBetTGTvxRec* GeoLayerGeometry(const CBTArmSTvxRec& layer) {
  CTvxTverrElem* section = layer.GetSection();
  return section ? DynamicDowncast<CBetTGTvxRec>(section->GetPtr(CTvxTverrElem::colGeometry)) : nullptr;
}

CKGenArmTvxRec* GeoLayerGenArm(const CBTArmSTvxRec& layer) {
  CRarovaProblem* problem = FindProblem(const_cast<CBTArmSTvxRec*>(&layer));
  CBetTGTvxRec* geometry = GeoLayerGeometry(layer);
  if (!problem || !geometry) return nullptr;
  int listId = 0;
  // A part chooses the list by the layer's face. A geometry of neither class keeps id 0, and the
  // problem is still asked.
  if (auto* part = DynamicDowncast<CBDekkGeoGeoRec>(geometry))
    listId = part->GetBarListId(layer.IsBottom());
  else if (DynamicDowncast<CBSoyTGTvxRec>(geometry))
    // The column's geometries name no part: every face takes the column's data.
    listId = GEO_LIST_COLUMN_BARS;
  return DynamicDowncast<CKGenArmTvxRec>(problem->GetGenArmRecord(listId));
}

bool GeoIsSectionLayerList(int listId) {
  return std::find(std::begin(kFaceLists), std::end(kFaceLists), listId) != std::end(kFaceLists);
}

// Kind 11 gives the plate's layer; any other kind, such as slab 3 or column 9, gives the common
// one. The caller takes over the new record.
CTvxRecord* GeoCreateSectionLayer(int kind) {
  if (kind == GEO_KIND_PLATE) return new CBTArmSkjGeoRec;
  return new CBTArmSGeoRec;
}

CBetTGTvxRec* CBTArmSGeoRec::GetGeometry() { return GeoLayerGeometry(*this); }
CKGenArmTvxRec* CBTArmSGeoRec::GetReinforcementData() { return GeoLayerGenArm(*this); }
CBetTGTvxRec* CBTArmSkjGeoRec::GetGeometry() { return GeoLayerGeometry(*this); }
CKGenArmTvxRec* CBTArmSkjGeoRec::GetReinforcementData() { return GeoLayerGenArm(*this); }
