// Time of one statics and deflection run of continuous beams of 2, 10 and
// 30 spans with the generated EN 1990 combinations (3 ULS and 5 SLS
// combinations over a permanent, an imposed and a wind load case).
#include <benchmark/benchmark.h>

#include "engine/statics/beam_run_record.h"
#include "engine/statics/beam_solver.h"
#include "engine/statics/combinations.h"
#include "framework/records/document.h"

void tvx_strings_shared_link();

namespace {

struct Beam {
  explicit Beam(int spans) : run(new CStatBjelkTvxRec) {
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(BEAM_MODEL_STATICS);
    run->GetGeometries()->Append(nullptr, 0, nullptr);
    for (int i = 0; i < spans; ++i) {
      auto* span = static_cast<CStavTvxElem*>(CTvxRecordList::GetAt(run->GetSpans()->Append(nullptr, 0, nullptr)));
      span->SetFloat(6000.0f, TVX_SET_FROM_CONTROL | TVX_SET_VALIDATE_AFTER, nullptr, CStavTvxElem::colLength);
    }
    struct CaseInput {
      const char* name;
      int category;
      int dominant;
      float q;
    };
    for (CaseInput input : {CaseInput{"G", 1, 0, 10.0f}, CaseInput{"A", 2, 1, 5.0f}, CaseInput{"W", 11, 1, 2.0f}}) {
      auto* loadCase =
          static_cast<CLastKBRec*>(CTvxRecordList::GetAt(run->GetLoadCases()->Append(nullptr, 0, nullptr)));
      loadCase->StoreString(input.name, CLastTvxRec::colName);
      loadCase->StoreInt(input.category, BEAM_CASE_CATEGORY);
      loadCase->StoreInt(input.dominant, BEAM_CASE_DOMINANT);
      for (CTvxRecord* span : run->GetSpans()->GetRecords()) {
        TvxPosition pos = loadCase->GetLoads()->Append(BeamCreateLoad(BEAM_LOAD_UNIFORM), 0, nullptr);
        CTvxRecord* load = CTvxRecordList::GetAt(pos);
        load->StorePtr(span, CEnkLastTvxRec::colMember);
        load->StoreFloat(input.q, CEnkLastTvxRec::colValue1);
      }
    }
    DynamicDowncast<CKombinasjonerKBList>(run->GetCombinations())->Generate(true, true);
    request = static_cast<CStaBjeBerRec*>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  }
  ~Beam() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }

  CTvxDocument doc;
  CStatBjelkTvxRec* run;
  CStaBjeBerRec* request = nullptr;
};

void BM_BeamStatics(benchmark::State& state) {
  Beam beam(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const int bits = beam.request->RunCalculation();
    if (bits != (BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS)) state.SkipWithError("the run stopped");
    benchmark::DoNotOptimize(bits);
  }
}
BENCHMARK(BM_BeamStatics)->Arg(2)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tvx_strings_shared_link();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
