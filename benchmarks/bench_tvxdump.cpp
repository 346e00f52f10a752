// Time of `tvxdump --calc` on the largest example (spanframe-laster.tvxj):
// the whole road (reading, the calculation and the JSON of the document
// with its results), and the dump of the same document already calculated
// (reading and the same JSON); their difference is what the calculation
// takes, the dump's time less the reading what the JSON takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();

namespace {

const std::string kExample = std::string(TVX_EXAMPLES_DIR) + "/spanframe-laster.tvxj";

// The example calculated and written as a document of its own.
std::string CalculatedCopy() {
  static const std::string path = [] {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_tvxdump_calculated.tvxj";
    std::string json, error;
    if (TvxCalcDocument(kExample, "", json, error) && TvxWriteDocument(json, file.string(), error))
      return file.string();
    std::fprintf(stderr, "bench_tvxdump: %s\n", error.c_str());
    return std::string();
  }();
  return path;
}

void BM_CalcDocument(benchmark::State& state) {
  for (auto _ : state) {
    std::string json, error;
    if (!TvxCalcDocument(kExample, "", json, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(json.data());
  }
}

void BM_DumpCalculatedDocument(benchmark::State& state) {
  const std::string path = CalculatedCopy();
  if (path.empty()) state.SkipWithError("no calculated copy");
  for (auto _ : state) {
    std::string json, error;
    if (!TvxDumpDocument(path, "", json, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(json.data());
  }
}

BENCHMARK(BM_CalcDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpCalculatedDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tvx_strings_shared_link();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(std::filesystem::temp_directory_path() / "bench_tvxdump_calculated.tvxj");
  return 0;
}
