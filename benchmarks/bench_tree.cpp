// Time of the record tree over a list of thousands of records on Qt's
// offscreen platform: filling a list item with one item per record, a record
// appended to the list and removed again (the tree follows one item at a
// time), opening the list's branch with a repaint, and stepping the
// selection from record to record (with the refresh of the old item's image
// that every selection sends the views).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/statics/beam_run_record.h"
#include "engine/statics/list_ids.h"
#include "engine/statics/loads.h"
#include "framework/records/framework_messages.h"
#include "framework/records/program_document.h"
#include "framework/records/record_list.h"
#include "framework/shell/tree_view.h"
#include "platform/ui/application.h"

namespace {

// A document with a list of load cases and a tree view showing it.
class TreeBench {
 public:
  explicit TreeBench(int records) : m_run(new CStatBjelkTvxRec) {
    m_doc.SetRootRecord(m_run);
    m_run->CreateChildLists();
    m_run->SetModelType(BEAM_MODEL_STATICS);
    m_list = m_run->GetLoadCases();
    while (m_list->GetCount() < records) {
      CTvxRecord* r = m_list->Add(true, 0, nullptr);
      r->SetString("Last " + std::to_string(m_list->GetCount()), 0, nullptr, CLastTvxRec::colName);
    }
    m_top.Create("TvxTop", "", WS_VISIBLE, {0, 0, 300, 700}, nullptr, 0);
    m_view.SetDocument(&m_doc);
    m_view.CreateView(&m_top, 1, {0, 0, 300, 700});
    m_top.GetWidget()->show();
    Fill(true);
  }
  ~TreeBench() {
    Tree().DeleteAllItems();
    m_view.DestroyWindow();
    m_top.DestroyWindow();
    CTvxDocumentModeScope closing(TVX_MODE_CLOSING);
    m_doc.SetRootRecord(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The list item and one item per record; `create` makes the records'
  // change views, else the ones made before are used (as a tree built again).
  void Fill(bool create) {
    CTreeItemRef item = Tree().InsertItem("Lasttilfeller", 28, 29, m_list->GetChangeView(0, false));
    m_listItem = item.GetHandle();
    auto* node = DynamicDowncast<CHvnListNode>(item.GetNode());
    if (!node) return;
    node->CreateSpreadInfo(m_list);
    node->SetLabelColumn(CLastTvxRec::colName, 0);
    node->Attach(32, create, 0, 3);
  }
  void Paint() {
    static QImage image(300, 700, QImage::Format_ARGB32_Premultiplied);
    m_view.GetWidget()->render(&image);
  }
  CTreeCtrlEx& Tree() { return m_view.GetTreeCtrl(); }
  CTreeViewEx& View() { return m_view; }
  CTvxRecordList* List() { return m_list; }
  HTREEITEM ListItem() const { return m_listItem; }

 private:
  CHvnDocument m_doc;
  CStatBjelkTvxRec* m_run;
  CTvxRecordList* m_list = nullptr;
  CWnd m_top;
  CTreeViewEx m_view;
  HTREEITEM m_listItem = nullptr;
};

void BM_TreeFill(benchmark::State& state) {
  TreeBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    bench.Tree().DeleteAllItems();
    state.ResumeTiming();
    bench.Fill(false);
  }
  if (bench.Tree().GetCount() != state.range(0) + 1) state.SkipWithError("items missing");
}

// The second argument 0 takes the tree away first: what the list's own
// insert and removal cost, for comparison.
void BM_TreeAppendAndRemove(benchmark::State& state) {
  TreeBench bench(static_cast<int>(state.range(0)));
  const bool withTree = state.range(1) != 0;
  if (!withTree) bench.Tree().DeleteAllItems();
  CTvxRecordList* list = bench.List();
  for (auto _ : state) {
    list->Add(true, 0, nullptr);
    list->RemoveIndex(list->GetCount() - 1, 0, nullptr);
  }
  if (withTree && bench.Tree().GetCount() != state.range(0) + 1) state.SkipWithError("items out of step");
}

void BM_TreeExpandAndCollapse(benchmark::State& state) {
  TreeBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.Tree().Expand(bench.ListItem(), TVE_EXPAND);
    bench.Paint();
    bench.Tree().Expand(bench.ListItem(), TVE_COLLAPSE);
    bench.Paint();
  }
}

void BM_TreeSelectNext(benchmark::State& state) {
  TreeBench bench(static_cast<int>(state.range(0)));
  CTreeCtrlEx& tree = bench.Tree();
  tree.Expand(bench.ListItem(), TVE_EXPAND);
  // From the middle of the list, where a search from the first record costs most.
  HTREEITEM item = tree.GetChildItem(bench.ListItem());
  for (int i = 0; i < state.range(0) / 2; ++i) item = tree.GetNextSiblingItem(item);
  for (auto _ : state) {
    HTREEITEM next = tree.GetNextSiblingItem(item);
    if (!next) next = tree.GetChildItem(bench.ListItem());
    CTvxChangeView* old = CTreeItemRef(item, &tree).GetChangeView();
    tree.SelectItem(next);
    bench.View().SendMessage(TVX_MSG_LIST_CHANGED, 1, reinterpret_cast<LPARAM>(old));
    bench.Paint();
    item = next;
  }
}

BENCHMARK(BM_TreeFill)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeAppendAndRemove)
    ->Args({1000, 1})
    ->Args({5000, 1})
    ->Args({1000, 0})
    ->Args({5000, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeExpandAndCollapse)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeSelectNext)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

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
