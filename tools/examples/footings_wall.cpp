// The retaining wall example: a wall 3000 high on a slab 2000 x 500 with a
// toe of 500 and a stem of 300, sand behind and under it, a terrain load of
// 10 kN/m2 behind it; the bars laid in on its four faces are checked.
#include "engine/concrete/reinforcement_data.h"
#include "programs/footings/model/geo_combinations.h"
#include "programs/footings/model/load_cases.h"
#include "programs/footings/model/wall_problem.h"
#include "programs/footings/model/calc_options.h"
#include "programs/footings/model/subsoil.h"
#include "programs/footings/model/bar_layers.h"
#include "programs/footings/model/footing_material.h"
#include "programs/footings/model/footings_document.h"

bool BuildWallExample(CTvxHemsyDoc& doc) {
  CTvxRarovaKjor* root = doc.GetRoot();
  auto* wall = DynamicDowncast<CGStotteProblem>(doc.GetProblem());
  if (!root || !wall) return false;
  const std::pair<int, float> geometry[] = {
      {CGStotteProblem::colHeight, 3000},       {CGStotteProblem::colTerrainFront, 800},
      {CGStotteProblem::colWidth, 2000},        {CGStotteProblem::colToe, 500},
      {CGStotteProblem::colFootThickness, 300}, {CGStotteProblem::colTopThickness, 300},
      {CGStotteProblem::colSlabThickness, 500}};
  for (const auto& [column, value] : geometry) wall->StoreFloat(value, column);
  // Dense sand under the slab, fully rough against it, so that it holds the wall in sliding.
  if (CGJordUnderRec* soil = wall->GetSubsoil()) {
    soil->StoreFloat(0.8f, CGJordUnderRec::colTanPhi);
    soil->StoreFloat(1.0f, CGJordUnderRec::colRoughness);
  }
  // Bars 12 at cover 50 on the slab's bottom and the stem's back, 10 at 40 on the other faces.
  for (int list : {1047, 1049}) {
    auto* data = DynamicDowncast<CKGenArmTvxRec>(root->GetMaterialRecord()->GetGenArmRecord(list));
    if (!data) return false;
    data->StoreFloat(12, CKGenArmTvxRec::colBottomDiameter);
    data->StoreFloat(50, CKGenArmTvxRec::colBottomCover);
    data->StoreFloat(10, CKGenArmTvxRec::colTopDiameter);
    data->StoreFloat(40, CKGenArmTvxRec::colTopCover);
  }
  // Slab bottom 12 at 150, top 10 at 120; stem back 12 at 120, front 10 at 200.
  const struct {
    int list;
    float diameter, cover, spacing, length;
    float anchorEnd;
  } layers[] = {{1047, 12, 50, 150, 2000, 0.3f},
                {1048, 10, 40, 120, 2000, 0.3f},
                {1049, 12, 50, 120, 3000, 0},
                {1050, 10, 40, 200, 3000, 0}};
  for (const auto& l : layers) {
    auto* layer =
        DynamicDowncast<CLArmSGeoRec>(CTvxRecordList::GetAt(wall->GetList(l.list)->Append(nullptr, 0, nullptr)));
    if (!layer) return false;
    layer->SetValues(l.diameter, 0, l.cover, l.spacing, l.cover, l.length - l.cover, -1, 0.3f, l.anchorEnd);
  }
  auto* traffic = DynamicDowncast<CLastStotteRec>(
      CTvxRecordList::GetAt(wall->GetList(TEK_LIST_LOAD_CASES)->Append(nullptr, 0, nullptr)));
  if (!traffic) return false;
  traffic->StoreString("Trafikklast bak muren", CLastTvxRec::colName);
  traffic->StoreFloat(10, CLastStotteRec::colTerrain);
  const struct {
    int type;
    const char* name;
    float gamma, psi;
  } combinations[] = {{GEO_COMBINATION_EQU, "Velting", 1.5f, 1.0f},
                      {GEO_COMBINATION_GEO, "Grunnbrudd", 1.3f, 1.0f},
                      {GEO_COMBINATION_STR, "Brudd", 1.5f, 1.0f},
                      {GEO_COMBINATION_SLS, "Tilnærmet permanent", 1.0f, 0.6f}};
  for (const auto& k : combinations) {
    auto* c = DynamicDowncast<CKombGeoRec>(
        CTvxRecordList::GetAt(wall->GetList(TEK_LIST_COMBINATIONS)->Append(nullptr, 0, nullptr)));
    if (!c) return false;
    c->StoreInt(k.type, CKombTvxRec::colType);
    c->StoreString(k.name, CKombTvxRec::colName);
    auto* row = DynamicDowncast<CEnkKombTvxRec>(CTvxRecordList::GetAt(c->GetRows()->Append(nullptr, 0, nullptr)));
    row->StorePtr(traffic, CEnkKombTvxRec::colLoadCase);
    // Traffic is a variable load: favourable it is left out (gamma min 0).
    row->StoreInt(1, CEnkKombTvxRec::colKind);
    row->StoreFloat(k.gamma, CEnkKombTvxRec::colGammaMax);
    row->StoreFloat(0, CEnkKombTvxRec::colGammaMin);
    row->StoreFloat(k.psi, CEnkKombTvxRec::colPsi);
  }
  CRarovaBerRec* options = root->GetCalcOptions();
  if (!options) return false;
  for (int c = CRarovaBerRec::colStability; c <= CRarovaBerRec::colPunching; ++c) options->m_options[c] = 1;
  options->m_options[CRarovaBerRec::colColumn] = 0;
  options->m_options[CRarovaBerRec::colPunching] = 0;
  options->m_mode = GEO_MODE_CHECK;
  return true;
}
