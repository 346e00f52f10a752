// Time of a printed page's text through the report player's page device on
// a PDF job (A4 at 600 dpi, Qt's offscreen platform), as tvxprint puts a
// report's pages: 60 lines of six texts each in two fonts (a bold label and
// normal values), the width of one text per line asked for right alignment,
// every text put left on its baseline.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/graphics/gdi/dc_print_device.h"
#include "platform/ui/application.h"
#include "platform/ui/dc.h"

void tvx_strings_shared_link();

namespace {

LOGFONT Font(int heightTenthsMm, int weight) {
  LOGFONT font;
  font.lfHeight = -heightTenthsMm;
  font.lfWeight = weight;
  std::strcpy(font.lfFaceName, "Arial");
  return font;
}

void BM_PrintPageOfText(benchmark::State& state) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "bench_print.pdf";
  CDC dc;
  if (!dc.CreatePdfDC(path.string(), 210, 297, false, 600) || dc.StartDoc("bench") <= 0) {
    state.SkipWithError("no PDF job");
    return;
  }
  dc.SetMapMode(MM_LOMETRIC);
  CTvxDCPrintDevice device(&dc);
  const int label = device.CreateFont(Font(35, 700));
  const int value = device.CreateFont(Font(30, 400));
  const std::string texts[] = {"Felt 12", "M = 123,45 kNm", "V = -67,8 kN", "x = 3,50 m", "w = 12,3 mm", "OK"};
  for (auto _ : state) {
    if (dc.StartPage() <= 0) state.SkipWithError("no page");
    for (int line = 0; line < 60; ++line) {
      const int y = -100 - line * 45;
      device.TextOut(100, y, label, RGB(0, 0, 0), texts[0]);
      for (int i = 1; i < 5; ++i) device.TextOut(100 + i * 350, y, value, RGB(0, 0, 0), texts[i]);
      const int width = device.GetTextWidth(value, texts[5]);
      device.TextOut(1900 - width, y, value, RGB(0, 0, 0), texts[5]);
    }
    dc.EndPage();
  }
  dc.EndDoc();
  std::filesystem::remove(path);
}

BENCHMARK(BM_PrintPageOfText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  tvx_strings_shared_link();
  TvxEnsureUiApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
