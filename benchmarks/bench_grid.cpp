// Time of the record grids' sheet over 10,000 rows on Qt's offscreen
// platform: opening (making the sheet and showing its first screen, which
// fetches only the rows shown), repainting what is shown, and scrolling a
// page at a time (each step fetches the rows that come into view).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/spread_sheet.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 8;

// Answers the fetch as a grid over records does: a text and a colour per cell.
class BenchSheet : public CSpreadSheet {
 public:
  void OnFetchRows(int firstRow, int rowsNeeded, int& rowsLoaded, short, bool&, bool&) override {
    for (int r = firstRow; r < firstRow + rowsNeeded && r <= kRows; ++r) {
      for (int c = 1; c <= kColumns; ++c) {
        SetLong(SPR_COL, c);
        SetLong(SPR_ROW, r);
        SetLong(SPR_BACK_COLOR, 0xFFFFFF);
        SetText(SPR_TEXT, std::to_string(r * 1000 + c) + ",5");
      }
      ++rowsLoaded;
    }
  }
};

// The offscreen platform exposes no window: the sheet paints into an image.
void Paint(BenchSheet& sheet) {
  static QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  sheet.GetWidget()->render(&image);
}

std::unique_ptr<BenchSheet> OpenSheet() {
  auto sheet = std::make_unique<BenchSheet>();
  sheet->CreateSheet(WS_VISIBLE, {0, 0, 800, 600}, nullptr, 1, kColumns);
  sheet->SetLong(SPR_ROW_COUNT, kRows);
  Paint(*sheet);
  return sheet;
}

void BM_GridOpen(benchmark::State& state) {
  for (auto _ : state) {
    auto sheet = OpenSheet();
    if (sheet->GetFetchedRowCount() == 0 || sheet->GetFetchedRowCount() > 100) state.SkipWithError("fetched badly");
    state.PauseTiming();
    sheet.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_GridRepaint(benchmark::State& state) {
  auto sheet = OpenSheet();
  for (auto _ : state) Paint(*sheet);
}

void BM_GridScrollPage(benchmark::State& state) {
  auto sheet = OpenSheet();
  int first = 0, last = 0;
  sheet->GetShownRows(first, last);
  const int page = last - first;
  int top = 1;
  for (auto _ : state) {
    top = top + page > kRows ? 1 : top + page;
    sheet->ScrollToRow(top);
    Paint(*sheet);
  }
}

BENCHMARK(BM_GridOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScrollPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TvxEnsureUiApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
