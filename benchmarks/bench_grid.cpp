// Time of the record grids' sheet over 10,000 rows on Qt's offscreen
// platform: opening (making the sheet and showing its first screen, which
// fetches only the rows shown), repainting what is shown, and scrolling a
// page at a time (each step fetches the rows that come into view); the same
// for the record grid over a list of 10,000 records, whose cells are the
// records' display texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/records/document.h"
#include "framework/records/record.h"
#include "framework/records/record_list.h"
#include "framework/records/spread_info.h"
#include "framework/shell/spread_control.h"
#include "framework/shell/tvx_dialog.h"
#include "platform/ui/application.h"
#include "platform/ui/spread_sheet.h"
#include "platform/ui/ui_resources.h"

void tvx_strings_shared_link();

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

// ---- the record grid over a list of 10,000 records

// A row of the list: a count, a length and a name, each shown through its
// display text.
class BenchRow : public CTvxRecord {
  TVX_DECLARE_SERIAL(BenchRow)
 public:
  void DescribeColumns(CTvxDataExchange& dx) override {
    CTvxRecord::DescribeColumns(dx);
    AddIntCol(dx, &m_count, 0, {.format = "%i"});
    AddFloatCol(dx, &m_length, 1, {.format = "%.2f"});
    AddStringCol(dx, &m_name, 2, 0, 0, "");
  }
  int m_count = 0;
  float m_length = 0;
  std::string m_name;
};
TVX_IMPLEMENT_SERIAL(BenchRow, CTvxRecord, VERSIONABLE_SCHEMA | 1)

class BenchOwner : public CTvxRecord {
  TVX_DECLARE_SERIAL(BenchOwner)
 public:
  void CreateChildLists() override {
    m_pRows = new CTvxRecordList;
    m_pRows->SetOwned(true);
    m_pRows->SetMaxCount(kRows);
    AddChild(m_pRows);
  }
  CTvxRecord* CreateRecord(CTvxRecordList*, int, int) override { return new BenchRow; }
  CTvxRecordList* m_pRows = nullptr;
};
TVX_IMPLEMENT_SERIAL(BenchOwner, CTvxRecord, VERSIONABLE_SCHEMA | 1)

class BenchInfo : public CTvxSpreadInfo {
 public:
  void AttachSource(CTvxDataSource* source) override {
    CTvxSpreadInfo::AttachSource(source);
    SetMainSource(source);
    for (int c = 0; c < 3; ++c) SetColumn(c, c);
  }
};

// A document holding the 10,000 records, made once.
struct BenchDocument {
  BenchDocument() : owner(new BenchOwner) {
    doc.SetRootRecord(owner);
    owner->CreateChildLists();
    for (int i = 0; i < kRows; ++i) {
      auto* row = static_cast<BenchRow*>(owner->m_pRows->Add(true, 0, nullptr));
      row->m_count = i;
      row->m_length = 0.25f * static_cast<float>(i);
      row->m_name = "Rad " + std::to_string(i + 1);
    }
  }
  ~BenchDocument() {
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    doc.SetRootRecord(nullptr);
  }
  CTvxDocument doc;
  BenchOwner* owner;
};

BenchDocument& Records() {
  static BenchDocument* records = new BenchDocument;
  return *records;
}

constexpr UINT kBenchDialog = 7911;

// A dialog with one three-column record grid over the records.
struct RecordGrid {
  RecordGrid() : dialog(kBenchDialog, nullptr) {
    static const bool registered = TvxRegisterResourceText(
        "DIALOG 7911 0 0 400 300 \"Rader\"\n"
        "  CONTROL 2000 \"SPR32X30_SpreadSheet\" 0x50010000 \"3\" 5 5 390 290\n"
        "END\n");
    (void)registered;
    dialog.Create(nullptr);
    grid = dynamic_cast<CSpreadControl*>(dialog.GetFormData().FindSpreadControl(2000));
    info.AttachSource(Records().owner->m_pRows);
    grid->AttachInfo(&info);
    for (int c = 1; c <= 3; ++c) grid->SetColumn(c, -1, c - 1);
    grid->SendMessage(TVX_MSG_SHOW_VALUES, 0, 0);
    Paint();
  }
  ~RecordGrid() { dialog.DestroyWindow(); }
  void Paint() {
    static QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    grid->GetWidget()->render(&image);
  }
  CTvxDialog dialog;
  CSpreadControl* grid = nullptr;
  BenchInfo info;
};

void BM_RecordGridOpen(benchmark::State& state) {
  Records();
  for (auto _ : state) {
    auto grid = std::make_unique<RecordGrid>();
    if (!grid->grid || grid->grid->GetFetchedRowCount() == 0 || grid->grid->GetFetchedRowCount() > 100)
      state.SkipWithError("fetched badly");
    state.PauseTiming();
    grid.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_RecordGridRepaint(benchmark::State& state) {
  RecordGrid grid;
  for (auto _ : state) grid.Paint();
}

void BM_RecordGridScrollPage(benchmark::State& state) {
  RecordGrid grid;
  int first = 0, last = 0;
  grid.grid->GetShownRows(first, last);
  const int page = std::max(1, last - first);
  int top = 1;
  for (auto _ : state) {
    top = top + page > kRows ? 1 : top + page;
    grid.grid->ScrollToRow(top);
    grid.Paint();
  }
}

BENCHMARK(BM_RecordGridOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordGridRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordGridScrollPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TvxEnsureUiApplication();
  tvx_strings_shared_link();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
