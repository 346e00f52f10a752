// Time of the concrete beam's whole calculation of the example T-beam in
// three spans, its entered bars and stirrups checked ("Kontrollere"):
// statics, minimum and required reinforcement, section forces, capacity,
// crack and deflection checks, quantities, detailing rules and summaries; and
// the same with the reinforcement generated. Editing reruns this, so it has
// to stay well under 100 ms.
#include <benchmark/benchmark.h>

#include "engine/statics/beam_builder.h"
#include "framework/records/document.h"
#include "programs/rcgirder/calculation/rcg_calc.h"
#include "programs/rcgirder/model/rcg_example.h"
#include "programs/rcgirder/model/rcg_reinforcement.h"
#include "programs/rcgirder/model/rcg_root.h"

void tvx_strings_shared_link();

namespace {

// The example's T-beam continued over `spans` spans: 7.2 m end spans and
// 8.4 m inner spans, the same loads and combinations; 4 Ø20 through at the
// bottom and 2 Ø20 at the top, 3 Ø20 more over each inner support and
// stirrups c/c 120 within 2 m of the inner supports, 200 elsewhere.
void BuildLongBeam(CBetBjelkeTvxRec* run, int spans) {
  RcgAddExampleSection(run);
  CBeamBuilder b(run);
  std::vector<float> supports{0};
  for (int i = 0; i < spans; ++i) {
    const float length = (i == 0 || i == spans - 1) ? 7200.f : 8400.f;
    b.AddSpan(length);
    supports.push_back(supports.back() + length);
  }
  RcgAddExampleLoads(b, spans);
  const auto bars = RcgAddExampleBars;
  const float end = supports.back();
  bars(run->GetBottomBars(), 4, 545, 50, end - 50, 1);
  bars(run->GetTopBars(), 2, 55, 50, end - 50, 1);
  for (int i = 1; i < spans; ++i) bars(run->GetTopBars(), 3, 55, supports[i] - 2800, supports[i] + 2800, 0);
  auto stirrups = [&](int span, float spacing, float from, float to) {
    auto* stirrup =
        DynamicDowncast<CKLArmBKBRec>(CTvxRecordList::GetAt(run->GetStirrups()->Append(nullptr, 0, nullptr)));
    stirrup->SetRegion(b.Span(span), 10, 2, 35, spacing, from, to);
  };
  for (int i = 0; i < spans; ++i) {
    const float length = supports[i + 1] - supports[i];
    const float from = i == 0 ? 0.f : 2000.f, to = i == spans - 1 ? length : length - 2000.f;
    if (from > 0) stirrups(i, 120, 0, from);
    stirrups(i, 200, from, to);
    if (to < length) stirrups(i, 120, to, length);
  }
  if (auto* choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0)))
    choices->m_mode = 1;
}

struct TeeBeam {
  explicit TeeBeam(int spans = 0) {
    tvx_strings_shared_link();
    TvxDocumentApp().m_nDataVersion = RCG_DATA_VERSION;
    doc.SetFileVersion(RCG_DATA_VERSION);
    doc.SetRootRecord(run);
    run->CreateChildLists();
    run->SetModelType(1);
    if (spans > 0)
      BuildLongBeam(run, spans);
    else
      RcgBuildExampleBeam(run);
    choices = DynamicDowncast<CBetBjeBerRec>(run->GetModelList(TEK_LIST_CALC_REQUEST)->GetRecord(0));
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
  int bits = beam.choices->RunCalculation();
  for (auto _ : state) {
    bits = beam.choices->RunCalculation();
    benchmark::DoNotOptimize(bits);
  }
  state.counters["bits"] = bits;
}
BENCHMARK(BM_RcgirderLongBeamCheck)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
