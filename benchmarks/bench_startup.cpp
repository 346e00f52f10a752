// What opening a beam document costs for its tree's pictures, on Qt's
// offscreen platform. Each document's tree made its two image lists (every
// picture looked up, the theme's among them, then scaled and marked) on
// every open; they are now made once per program and an open takes them.
// The first case times making them as every open did (with Qt's own caches
// already warm, so a first open costs more), the second what an open does
// now.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "beam/statics_ui/beam_tree.h"
#include "platform/ui/application.h"
#include "platform/ui/image_list.h"

void tvx_strings_shared_link();
void tvx_strings_beam_link();
void tvx_resources_shared_link();
void tvx_resources_beam_link();

namespace {

void BM_TreePicturesMadeAnew(benchmark::State& state) {
  for (auto _ : state) {
    CImageList marked, unmarked;
    BeamLoadTreeImages(marked, true);
    BeamLoadTreeImages(unmarked, false);
    benchmark::DoNotOptimize(marked.GetImageCount() + unmarked.GetImageCount());
  }
}

void BM_TreePicturesOfTheProgram(benchmark::State& state) {
  for (auto _ : state) {
    const int count = BeamTreeImages(true).GetImageCount() + BeamTreeImages(false).GetImageCount();
    benchmark::DoNotOptimize(count);
  }
}

BENCHMARK(BM_TreePicturesMadeAnew)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreePicturesOfTheProgram)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  tvx_strings_shared_link();
  tvx_strings_beam_link();
  tvx_resources_shared_link();
  tvx_resources_beam_link();
  TvxEnsureUiApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
