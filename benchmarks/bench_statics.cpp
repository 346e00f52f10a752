// Time of the whole calculation road (input check, statics, extremes, span
// summaries and deflections, as the calculate command runs it) of continuous
// beams of 2 to 200 equal spans of 6 m with three load cases (self-weight,
// imposed load, wind) and the generated EN 1990 combinations (3 ultimate and
// 5 serviceability): with whole-case rows, and with every row taken span by
// span (kind 2, pattern loading). Each beam is calculated once before the
// timed runs, as a user calculates again after an edit.
#include <benchmark/benchmark.h>

#include "framework/records/input_limits.h"
#include "tests/statics/generated_beam.h"

void tvx_strings_shared_link();

namespace {

void RunBeam(benchmark::State& state, bool bySpan) {
  genbeam::Options options;
  options.spans = static_cast<int>(state.range(0));
  options.bySpan = bySpan;
  genbeam::Beam beam(options);
  // The first run of a beam also makes its result sections and their
  // records; the timed runs are those of a beam calculated before.
  if (beam.Calculate() != (BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS)) state.SkipWithError("the run stopped");
  for (auto _ : state) {
    const int bits = beam.Calculate();
    if (bits != (BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS)) state.SkipWithError("the run stopped");
    benchmark::DoNotOptimize(bits);
  }
}

// The calculate command of the document, again after a first run (input
// check and run), and the run alone: what the check adds to a repeated
// calculation.
void RunCommand(benchmark::State& state, bool check) {
  genbeam::Options options;
  options.spans = static_cast<int>(state.range(0));
  options.bySpan = true;
  genbeam::Beam beam(options);
  constexpr int kBoth = BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS;
  if (beam.CalculateCommand() != kBoth) state.SkipWithError("the run stopped");
  for (auto _ : state) {
    const int bits = check ? beam.CalculateCommand() : beam.Calculate();
    if (bits != kBoth) state.SkipWithError("the run stopped");
    benchmark::DoNotOptimize(bits);
  }
}

void BM_BeamStatics(benchmark::State& state) { RunBeam(state, false); }
void BM_BeamStaticsBySpan(benchmark::State& state) { RunBeam(state, true); }

BENCHMARK(BM_BeamStatics)->Arg(2)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamStaticsBySpan)->Arg(2)->Arg(10)->Arg(30)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The input check alone, over the tree of a calculated beam.
void BM_BeamInputCheck(benchmark::State& state) {
  genbeam::Options options;
  options.spans = static_cast<int>(state.range(0));
  options.bySpan = true;
  genbeam::Beam beam(options);
  beam.CalculateCommand();
  for (auto _ : state) benchmark::DoNotOptimize(TvxFindValueOutsideLimits(beam.run).record);
}

void BM_BeamCalculateCommand(benchmark::State& state) { RunCommand(state, true); }
void BM_BeamRunWithoutCheck(benchmark::State& state) { RunCommand(state, false); }
// Spans 30 to 200: how the calculate command grows with the beam.
BENCHMARK(BM_BeamCalculateCommand)->Arg(30)->Arg(50)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamRunWithoutCheck)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamInputCheck)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tvx_strings_shared_link();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
