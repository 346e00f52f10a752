// Time of spanframe's statics report of continuous beams of 2 to 200 equal
// spans of 6 m (three load cases and the generated EN 1990 combinations,
// every row span by span) set against the calculation of the same beam, and
// of one paint of the moment envelope figure as the graphic view draws it:
// both label the curves, and the labels must keep clear of the curves and
// of each other without scanning the whole beam for every label.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "beam/statics_ui/beam_graphics_print.h"
#include "beam/statics_ui/beam_printout.h"
#include "beam/statics_ui/envelope.h"
#include "engine/statics/list_ids.h"
#include "framework/graphics/gdi/dc_drawing.h"
#include "framework/graphics/print_file.h"
#include "tests/statics/generated_beam.h"

void tvx_strings_shared_link();
void tvx_strings_beam_link();

namespace {

constexpr int kCalculated = BEAM_RESULT_STATICS | BEAM_RESULT_DEFLECTIONS;

std::unique_ptr<genbeam::Beam> CalculatedBeam(benchmark::State& state) {
  genbeam::Options options;
  options.spans = static_cast<int>(state.range(0));
  options.bySpan = true;
  auto beam = std::make_unique<genbeam::Beam>(options);
  if (beam->Calculate() != kCalculated) state.SkipWithError("the run stopped");
  beam->doc.SetCalcState(kCalculated);
  return beam;
}

// A calculation again of the calculated beam, as after an edit.
void BM_BeamCalculation(benchmark::State& state) {
  auto beam = CalculatedBeam(state);
  for (auto _ : state) benchmark::DoNotOptimize(beam->Calculate());
}

// The first calculation of a new beam, which also makes its result sections
// and records: what a report of a document just opened follows.
void BM_BeamFirstCalculation(benchmark::State& state) {
  genbeam::Options options;
  options.spans = static_cast<int>(state.range(0));
  options.bySpan = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto beam = std::make_unique<genbeam::Beam>(options);
    state.ResumeTiming();
    if (beam->Calculate() != kCalculated) state.SkipWithError("the run stopped");
    state.PauseTiming();
    beam.reset();
    state.ResumeTiming();
  }
}

void BM_BeamReport(benchmark::State& state) {
  auto beam = CalculatedBeam(state);
  for (auto _ : state) {
    std::unique_ptr<CHvnPrintFile> file = BeamPrintReport(beam->doc);
    if (!file) state.SkipWithError("no report");
    benchmark::DoNotOptimize(file.get());
  }
}

// The moment envelope on a picture of 1600 x 400 pixels, the whole beam in view.
void BM_EnvelopePaint(benchmark::State& state) {
  auto beam = CalculatedBeam(state);
  CMinMaxMomentFigure figure(TEK_LIST_SECTION_EXTREMES, 0, 0);
  figure.m_pDocument = &beam->doc;
  figure.BindData();
  CDC dc;
  CBitmap bitmap;
  dc.CreateCompatibleDC(nullptr);
  bitmap.CreateCompatibleBitmap(&dc, 1600, 400);
  dc.SelectObject(&bitmap);
  const float length = 6000.0f * static_cast<float>(state.range(0));
  for (auto _ : state) {
    CClientDCDrawing drawing;
    drawing.AttachDC(&dc, false);
    drawing.SetArea(1600, 400, false);
    drawing.GetMapping().SetWorld(-500, -2000, length + 1000, 4000);
    figure.Draw(&drawing);
  }
}

BENCHMARK(BM_BeamCalculation)->Arg(2)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamFirstCalculation)->Arg(2)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeamReport)->Arg(2)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopePaint)->Arg(2)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  tvx_strings_shared_link();
  tvx_strings_beam_link();
  BeamInstallPrintFigures();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
