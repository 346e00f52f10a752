/*
 * Keeps a footing's reinforcement data as one record per concrete part and finds the record that
 * belongs to a given bar list. The position in the list carries the meaning: for a pad, 0 and 1
 * are the two slab directions and 2 the column; for a wall, 0 is the slab and 1 the stem. New
 * records are appended on the first update, and a pad's crossing layers are then stacked by
 * deriving the inner direction's cover from the outer's. Recomputing covers therefore has to end
 * with the stacking.
 */
#include "programs/footings/design/footing_material.h"

#include "engine/concrete/reinforcement_data.h"
#include "engine/slabs/punching_links.h"
#include "engine/statics/run_record.h"
#include "programs/footings/analysis/models/footing_parts.h"
#include "programs/footings/analysis/models/pad_problem.h"
#include "programs/footings/design/footings_root.h"

TVX_IMPLEMENT_SERIAL(CGeoGenArmListe, CTvxRecordList, VERSIONABLE_SCHEMA | 510)
TVX_IMPLEMENT_SERIAL(CBMatGeotRec, CBMatEuroRec, VERSIONABLE_SCHEMA | 510)

int CBMatGeotRec::Model() {
  // Without a run record of the expected class the model is GEO_MODEL_NONE, which the callers
  // treat as neither pad nor wall.
  auto* root = DynamicDowncast<CTvxRarovaKjor>(TekGetRunRecord(this));
  return root ? root->GetModelType() : GEO_MODEL_NONE;
}

CTvxRecord* CBMatGeotRec::CreateReinforcementDataRecord() {
  const int model = Model();
  if (model == GEO_MODEL_PAD || model == GEO_MODEL_STRIP) return new CKGenArmSkjRec;
  return new CKGenArmTvxRec;
}

void CBMatGeotRec::OnUpdate(bool restoring) {
  CTvxRecordList* data = GetList334();
  // Restored or replaced materials and lists that already hold records keep what they have; only a
  // new, empty list is filled here.
  const bool fresh = !restoring && !IsBeingReplaced() && data && data->GetCount() == 0;
  // One record per concrete part (the base then appends none).
  if (fresh)
    for (int i = 0; i < (Model() == GEO_MODEL_PAD ? 3 : 2); ++i) data->Append(nullptr, 0, nullptr);
  CBMatEuroRec::OnUpdate(restoring);
  if (!fresh) return;
  // The kind is set after the base update. The first two records are marked as slab; only a pad
  // has a third, its column, which gets 0.
  for (int i = 0; i < data->GetCount(); ++i)
    if (auto* record = DynamicDowncast<CKGenArmTvxRec>(data->GetRecord(i))) record->SetSlabKind(i < 2 ? 1 : 0);
  StackPadDirections();
}

void CBMatGeotRec::StackPadDirections() {
  CTvxRecordList* data = GetList334();
  if (Model() != GEO_MODEL_PAD || !data || data->GetCount() < 2) return;
  auto* root = DynamicDowncast<CTvxRarovaKjor>(TekGetRunRecord(this));
  auto* pad = root ? DynamicDowncast<CGFundProblem>(root->GetProblem()) : nullptr;
  // The bars along the shorter side lie inside. Equal sides, or a problem that is no pad, make
  // record 1 the inner one.
  const bool xInside = pad && pad->m_width < pad->m_length;
  CTvxRecord* inner = data->GetRecord(xInside ? 0 : 1);
  CTvxRecord* outer = data->GetRecord(xInside ? 1 : 0);
  auto* innerData = DynamicDowncast<CKGenArmTvxRec>(inner);
  auto* outerData = DynamicDowncast<CKGenArmTvxRec>(outer);
  if (!innerData || !outerData) return;
  // The inner layer rests on the outer one: an outer bar of 16 with cover 50 gives the inner bars
  // a cover of 66.
  innerData->StoreFloat(outerData->m_bottomDiameter + outerData->m_bottomCover, CKGenArmTvxRec::colBottomCover);
  innerData->StoreFloat(outerData->m_topDiameter + outerData->m_topCover, CKGenArmTvxRec::colTopCover);
}

CTvxRecord* CBMatGeotRec::GetGenArmRecord(int listId) {
  CTvxRecordList* data = GetList334();
  if (!data) return nullptr;
  // Stays -1 for a list the wall does not know, so the caller gets null. Pads and the other models
  // send unknown lists to their last part instead.
  int index = -1;
  if (listId == 0) {
    index = 0;
  } else {
    switch (Model()) {
      case GEO_MODEL_WALL:
        if (listId == GEO_LIST_WALL_SLAB_BOTTOM || listId == GEO_LIST_WALL_SLAB_TOP) index = 0;
        if (listId == GEO_LIST_WALL_STEM_BACK || listId == GEO_LIST_WALL_STEM_FRONT) index = 1;
        break;
      case GEO_MODEL_PAD:
        index = (listId == GEO_LIST_BOTTOM_BARS || listId == GEO_LIST_TOP_BARS)       ? 0
                : (listId == GEO_LIST_BOTTOM_BARS_Z || listId == GEO_LIST_TOP_BARS_Z) ? 1
                                                                                      : 2;
        break;
      default: index = (listId == GEO_LIST_BOTTOM_BARS || listId == GEO_LIST_TOP_BARS) ? 0 : 1; break;
    }
  }
  return index >= 0 && index < data->GetCount() ? data->GetRecord(index) : nullptr;
}

void CBMatGeotRec::SyncFoundationCovers() {
  if (Model() != GEO_MODEL_PAD) return;
  auto* column = DynamicDowncast<CKGenArmTvxRec>(GetGenArmRecord(GEO_LIST_COLUMN_BARS));
  if (!column) return;
  // The column is reinforced alike on all faces, so the bottom values are the master and overwrite
  // top and side.
  column->StoreFloat(column->m_bottomDiameter, CKGenArmTvxRec::colTopDiameter);
  column->StoreFloat(column->m_bottomCover, CKGenArmTvxRec::colTopCover);
  column->StoreFloat(column->m_bottomCover, CKGenArmTvxRec::colSideCover);
}

void CBMatGeotRec::UpdateReinforcementCovers() {
  CTvxRecordList* data = GetList334();
  if (!data) return;
  // The stacking reads the outer record's cover, so it has to follow this loop.
  for (CTvxRecord* record : data->GetRecords()) ComputeReinforcementCovers(record);
  StackPadDirections();
}

bool CBMatGeotRec::AllowsCompressionReinforcement() {
  auto* first = DynamicDowncast<CKGenArmTvxRec>(GetGenArmRecord(0));
  return first && first->AllowsCompressionReinforcement();
}
