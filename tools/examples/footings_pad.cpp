/*
 * Fills a new pad document with geometry and reinforcement, leaving loads and calculation options
 * to the caller. The geometry is stored first, then the bar data of the two directions, and last
 * the actual bottom layers. A failure part way returns false and leaves the values already stored
 * in place.
 */
#include "tools/examples/footings_pad.h"

#include <utility>

#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/pad_problem.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_document.h"

bool GeoBuildExamplePad(CTvxHemsyDoc& doc) {
  CTvxRarovaKjor* root = doc.GetRoot();
  auto* pad = DynamicDowncast<CGFundProblem>(doc.GetProblem());
  if (!root || !pad) return false;
  const std::pair<int, float> geometry[] = {
      {CGFundProblem::colWidth, 2000},      {CGFundProblem::colLength, 3000},
      {CGFundProblem::colColumnX, 1000},    {CGFundProblem::colColumnZ, 1500},
      {CGFundProblem::colColumnWidth, 400}, {CGFundProblem::colColumnThickness, 400},
      {CGFundProblem::colThickness, 600},   {CGFundProblem::colDepth, 1000}};
  for (const auto& [column, value] : geometry) pad->StoreFloat(value, column);
  const struct {
    int list;
    // The second layer rests on the first, so its cover is 50 + 16 = 66 mm. The top bars follow
    // the same rule below, with 50 + 12 = 62 mm.
    float cover, length, across;
  } layers[] = {{1041, 50, 2000, 3000}, {1043, 66, 3000, 2000}};
  for (const auto& l : layers) {
    auto* data = DynamicDowncast<CKGenArmTvxRec>(root->GetMaterialRecord()->GetGenArmRecord(l.list));
    if (!data) return false;
    data->StoreFloat(16, CKGenArmTvxRec::colBottomDiameter);
    data->StoreFloat(l.cover, CKGenArmTvxRec::colBottomCover);
    data->StoreFloat(12, CKGenArmTvxRec::colTopDiameter);
    data->StoreFloat(l.list == 1041 ? 50 : 62, CKGenArmTvxRec::colTopCover);
  }
  for (const auto& l : layers) {
    auto* layer =
        DynamicDowncast<CLArmFGeoRec>(CTvxRecordList::GetAt(pad->GetList(l.list)->Append(nullptr, 0, nullptr)));
    if (!layer) return false;
    // Bars of the first list are 2000 long and spread over 3000, which at 120 makes 25 spacings;
    // the second list swaps the two lengths.
    layer->SetValues(16, 0, l.cover, 120, 0, l.length, -1, 0.3f, 0.3f, 0, l.across);
  }
  return true;
}
