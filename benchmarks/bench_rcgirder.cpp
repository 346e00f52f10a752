// Time of the concrete beam's whole calculation of the example T-beam in
// three spans, its entered bars and stirrups checked ("Kontrollere"):
// statics, minimum and required reinforcement, section forces, capacity,
// crack and deflection checks, quantities, detailing rules and summaries; and
// the same with the reinforcement generated. Editing reruns this, so it has
// to stay well under 100 ms.
#include <benchmark/benchmark.h>

#include "engine/statics/beam_builder.h"
#include "framework/records/document.h"
#include "framework/records/input_limits.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"

void tvx_strings_shared_link();

namespace {

struct TeeBeam {
  explicit TeeBeam(int spans = 0) {
    tvx_strings_shared_link();
    TvxDocumentApp().m_nDataVersion = RCG_DATA_VERSION;
    doc.SetFileVersion(RCG_DATA_VERSION);
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(1);
    if (spans > 0)
      RcgBuildLongBeam(run, spans);
    else
      RcgBuildExampleBeam(run);
    choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
  }
  // The calculate command's road: the input check of the whole document,
  // then the run; 0 when the check refuses the document.
  int Calculate() { return TvxCheckInputLimits(run) ? choices->RunCalculation() : 0; }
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

// The same beam with its reinforcement computed ("Beregne"): every run
// generates the bars and stirrups anew, checks them and adds end anchorage.
void BM_RcgirderGeneratingCalculation(benchmark::State& state) {
  TeeBeam beam;
  beam.choices->m_mode = 0;
  int bits = 0;
  for (auto _ : state) {
    bits = beam.choices->RunCalculation();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["bits"] = bits;
}
BENCHMARK(BM_RcgirderGeneratingCalculation)->Unit(benchmark::kMillisecond);

// The check of a long beam calculated again unchanged, as editing does: the
// first run lays the sections and result records, the timed runs repeat it.
void BM_RcgirderLongBeamCheck(benchmark::State& state) {
  TeeBeam beam(static_cast<int>(state.range(0)));
  int bits = beam.Calculate();
  if (bits == 0) state.SkipWithError("the input check refuses the beam");
  for (auto _ : state) {
    bits = beam.Calculate();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["bits"] = bits;
}
BENCHMARK(BM_RcgirderLongBeamCheck)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
