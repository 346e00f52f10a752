#include "programs/rcgirder/model/rcg_example.h"

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/beam_builder.h"
#include "programs/rcgirder/model/rcg_calc.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"

void RcgBuildExampleBeam(CBetBjelkeTvxRec* run) {
  CTvxRecordList* geometries = run->GetGeometries();
  CTvxRecord* tee = CTvxRecordList::GetAt(
      geometries->Append(geometries->CreateRecord(BET_GEOM_TEE, CTGeomTvxRec::colType), 0, nullptr));
  tee->StoreFloat(600, CBTBjeTGTvxRec::colLeft);
  tee->StoreFloat(600, CBTBjeTGTvxRec::colRight);
  CBeamBuilder b(run);
  const float lengths[] = {7200, 8400, 7200};
  for (float length : lengths) b.AddSpan(length);
  CLastKBRec* g = b.AddLoadCase("Egenlast", 1);
  CLastKBRec* q = b.AddLoadCase("Nyttelast", 2, true);
  for (int i = 0; i < 3; ++i) {
    CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 25);
    CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 15);
  }
  b.GenerateCombinations();
  auto bars = [](CTvxRecordList* list, float diameter, int count, float level, float to) {
    auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
    bar->SetBars(diameter, count, level, 0, 0, to, 0, 1, 1);
  };
  bars(run->GetBottomBars(), 25, 4, 545, 22800);
  bars(run->GetTopBars(), 20, 4, 55, 22800);
  for (int i = 0; i < 3; ++i) {
    auto* stirrup =
        DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(run->GetStirrups()->Append(nullptr, 0, nullptr)));
    stirrup->SetRegion(b.Span(i), 10, 2, 35, 200, 0, lengths[i]);
  }
  if (auto* choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0)))
    choices->m_mode = 1;
}
