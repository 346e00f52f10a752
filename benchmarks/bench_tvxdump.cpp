// Time of `tvxdump --calc` on the largest example (spanframe-laster.tvxj):
// the whole road (reading, the calculation and the JSON of the document
// with its results), and the dump of the same document already calculated
// (reading and the same JSON); their difference is what the calculation
// takes, the dump's time less the reading what the JSON takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>

#include "tools/tvxdump/tvxdump.h"

void tvx_strings_shared_link();

namespace {

// Output that goes nowhere, as a pipe to a reader that keeps up.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// What tvxdump prints: written straight to the stream where the dump can
// do that, else the text made whole, then printed.
template <class Out>
bool Calc(const std::string& path, Out& out, std::string& error) {
  if constexpr (requires(Out & o, std::string & e) { TvxCalcDocument(path, path, o, e); }) {
    return TvxCalcDocument(path, "", out, error);
  } else {
    std::string json;
    const bool ok = TvxCalcDocument(path, "", json, error);
    out << json;
    return ok;
  }
}
template <class Out>
bool Dump(const std::string& path, Out& out, std::string& error) {
  if constexpr (requires(Out & o, std::string & e) { TvxDumpDocument(path, path, o, e); }) {
    return TvxDumpDocument(path, "", out, error);
  } else {
    std::string json;
    const bool ok = TvxDumpDocument(path, "", json, error);
    out << json;
    return ok;
  }
}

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
  NullBuffer nowhere;
  std::ostream out(&nowhere);
  for (auto _ : state) {
    std::string error;
    if (!Calc(kExample, out, error)) state.SkipWithError(error.c_str());
  }
}

void BM_DumpCalculatedDocument(benchmark::State& state) {
  const std::string path = CalculatedCopy();
  if (path.empty()) state.SkipWithError("no calculated copy");
  NullBuffer nowhere;
  std::ostream out(&nowhere);
  for (auto _ : state) {
    std::string error;
    if (!Dump(path, out, error)) state.SkipWithError(error.c_str());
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
