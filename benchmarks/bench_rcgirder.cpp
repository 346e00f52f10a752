// Time of the concrete beam's whole calculation: a three-span T-beam of
// 7.2, 8.4 and 7.2 m with a permanent and a variable load case and the EN
// 1990 combinations generated from them, its entered bars and stirrups
// checked ("Kontrollere"): statics, minimum and required reinforcement,
// section forces, capacity, crack and deflection checks, quantities,
// detailing rules and summaries. Editing reruns this, so it has to stay well
// under 100 ms.
#include <benchmark/benchmark.h>

#include "engine/concrete/geometry_beam.h"
#include "engine/statics/beam_builder.h"
#include "framework/records/document.h"
#include "programs/rcgirder/model/rcg_calc.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"

void tvx_strings_shared_link();

namespace {

struct TeeBeam {
  TeeBeam() {
    tvx_strings_shared_link();
    TvxDocumentApp().m_nDataVersion = RCG_DATA_VERSION;
    doc.SetFileVersion(RCG_DATA_VERSION);
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(1);
    CTvxRecordList* geometries = run->GetGeometries();
    CTvxRecord* tee = CTvxRecordList::GetAt(
        geometries->Append(geometries->CreateRecord(BET_GEOM_TEE, CTGeomTvxRec::colType), 0, nullptr));
    tee->StoreFloat(600, CBTBjeTGTvxRec::colLeft);
    tee->StoreFloat(600, CBTBjeTGTvxRec::colRight);
    CBeamBuilder b(run);
    const float lengths[] = {7200, 8400, 7200};
    for (float length : lengths) b.AddSpan(length);
    CLastKBRec* g = b.AddLoadCase("G", 1);
    CLastKBRec* q = b.AddLoadCase("Q", 2, true);
    for (int i = 0; i < 3; ++i) {
      CBeamBuilder::AddLoad(g, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 25);
      CBeamBuilder::AddLoad(q, BEAM_LOAD_UNIFORM, b.Span(i), 0, 0, 15);
    }
    b.GenerateCombinations();
    auto bars = [](CTvxRecordList* list, float diameter, int count, float level, float from, float to) {
      auto* bar = DynamicDowncast<CKLArmSKBRec>(CTvxRecordList::GetAt(list->Append(nullptr, 0, nullptr)));
      bar->SetBars(diameter, count, level, 0, from, to, 0, 1, 1);
    };
    bars(run->GetBottomBars(), 25, 4, 545, 0, 22800);
    bars(run->GetTopBars(), 20, 4, 55, 0, 22800);
    for (int i = 0; i < 3; ++i) {
      auto* stirrup =
          DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(run->GetStirrups()->Append(nullptr, 0, nullptr)));
      stirrup->SetRegion(b.Span(i), 10, 2, 35, 200, 0, lengths[i]);
    }
    choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
    choices->m_mode = 1;
  }
  ~TeeBeam() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  CTvxDocument doc;
  CBetBjelkeTvxRec* run = new CBetBjelkeTvxRec;
  CBetBjeBerRec* choices = nullptr;
};

void BM_RcgirderWholeCalculation(benchmark::State& state) {
  TeeBeam beam;
  int bits = 0;
  for (auto _ : state) {
    bits = beam.choices->RunCalculation();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["bits"] = bits;
}
BENCHMARK(BM_RcgirderWholeCalculation)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
